/*
 * Every text-input box gets the stored inputAnswer, whatever the prompt, title or masking.
 */
#include "base/headless_front_end.h"

namespace mandibax {

std::optional<std::string> HeadlessFrontEnd::inputBox(const std::string&, const std::string&,
                                                      bool) {
    return inputAnswer;
}

}  // namespace mandibax
