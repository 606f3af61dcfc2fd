// Golden texts: kept under tests/golden with LF line ends for reading; the
// game writes them with CR LF.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace mandibax::test {

inline std::string withCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline std::string withLf(const std::string& crlf) {
    std::string out;
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) out += crlf[i];
    return out;
}

inline std::string goldenText(const std::string& name) {
    return withCrLf(readFile(std::string(MANDIBAX_SOURCE_DIR) + "/tests/golden/" + name));
}

// On a mismatch the actual text is left beside the temporary files for a diff.
inline void expectGolden(const std::string& name, const std::string& actual) {
    std::string expected = goldenText(name);
    if (actual == expected) return;
    std::string path = makeTempFolder() + "/" + name;
    writeFile(path, withLf(actual));
    ADD_FAILURE() << "text differs from golden " << name << "; actual written to " << path;
}

}  // namespace mandibax::test
