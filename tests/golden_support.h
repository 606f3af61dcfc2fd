// Golden texts: kept under tests/golden with LF line ends for reading; the
// game writes them with CR LF.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace mandibax::test {

inline std::string with_cr_lf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline std::string with_lf(const std::string& crlf) {
    std::string out;
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) out += crlf[i];
    return out;
}

inline std::string golden_text(const std::string& name) {
    return with_cr_lf(read_file(std::string(MANDIBAX_SOURCE_DIR) + "/tests/golden/" + name));
}

// On a mismatch the actual text is left beside the temporary files for a diff.
inline void expect_golden(const std::string& name, const std::string& actual) {
    std::string expected = golden_text(name);
    if (actual == expected) return;
    std::string path = make_temp_folder() + "/" + name;
    write_file(path, with_lf(actual));
    ADD_FAILURE() << "text differs from golden " << name << "; actual written to " << path;
}

}  // namespace mandibax::test
