// Program texts are Windows-1252 bytes; terminals and editors around the
// game speak UTF-8. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) travel as the control characters of the same
// number, so every byte survives a trip through UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mandibax {

bool is_valid_utf8(std::string_view text);

// Valid UTF-8 text as Windows-1252. False at the first character the code
// page cannot hold: `bad` is its code point, `offset` its byte offset.
bool utf8_to_windows1252(std::string_view utf8, std::string& out, char32_t& bad, size_t& offset);

std::string windows1252_to_utf8(std::string_view text);

}  // namespace mandibax
