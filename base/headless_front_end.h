// The front end of Text Mode, mandibax-cli and the tests: draws nothing,
// remembers the messages it was asked to show and answers questions from
// what it was given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/front_end.h"

namespace mandibax {

class HeadlessFrontEnd : public FrontEnd {
public:
    void messageBox(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        bool masked) override;
    void yield() override { ++yields; }
    bool showsLabels() const override { return labelsShown; }

    std::vector<std::string> messages;
    // The answer to every text-input box; empty text when not given.
    std::optional<std::string> inputAnswer = std::string();
    long long yields = 0;
    // On, since front ends built on this one may log labels; mandibax-cli
    // turns it off, having nowhere to show them.
    bool labelsShown = true;
};

}  // namespace mandibax
