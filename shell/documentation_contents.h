// The contents lists of the documentation viewers: each title opens its
// section of help2.rtf (how to play) or help.rtf (the language reference).
#pragma once

#include <QtCore/QStringList>

namespace mandibax {

inline constexpr const char* kHowToPlayFile = "help2.rtf";
inline constexpr const char* kLanguageFile = "help.rtf";
// Loaded into the help panel when it closes, which lets the large document go.
inline constexpr const char* kHoldFile = "hold.txt";

// The help panel's list starts with this entry.
inline constexpr const char* kTableOfContents = "Table of Contents";
// The language window's list shows this until a title is chosen.
inline constexpr const char* kLanguageListPrompt = "Table of contents";

QStringList how_to_play_titles();
QStringList language_titles();

}  // namespace mandibax
