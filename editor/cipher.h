// The cipher of program files. Players pass programs on without showing their
// text; the key phrase and the output alphabet are part of the file format,
// so they never change between builds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mandibax {

// The key phrase every program file is enciphered with. It only hides the
// text from casual reading; it guards nothing.
inline constexpr std::string_view kCipherKeyPhrase = "SwArM mArCh OvEr ReD dUnEs";

// 100 distinct characters, none a digit or a blank; character i stands for
// the two-digit number i (00..99). Windows-1252 bytes: 73 printable ASCII
// characters (none of <>&"'`\|^~% that mail programs and shells like to
// touch) and 27 from 0xC0..0xDA.
inline constexpr std::string_view kCipherAlphabet =
    "!#$()*+,-./:;=?@"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "[]_"
    "abcdefghijklmnopqrstuvwxyz"
    "{}"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA";

// Each plain byte plus the key byte in step with it becomes three digits;
// every two digits become one alphabet character, an odd last digit stays a
// digit. Returns `plain` unchanged when the key is empty.
std::string encipher(std::string_view plain, std::string_view key = kCipherKeyPhrase);

// The reverse. Returns `cipher` unchanged when it is not a cipher text of
// this key (a foreign character, a digit count that is not a multiple of
// three, a code outside 0..255).
std::string decipher(std::string_view cipher, std::string_view key = kCipherKeyPhrase);
// The same, telling a failure apart: nothing when `cipher` does not decipher.
std::optional<std::string> try_decipher(std::string_view cipher, std::string_view key = kCipherKeyPhrase);

}  // namespace mandibax
