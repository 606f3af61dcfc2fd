// Program texts between the core (Windows-1252, lines ended by CR LF) and
// the editor's text boxes (Unicode, one line per block).
#pragma once

#include <QtCore/QString>
#include <string>

namespace mandibax {

// CR LF, a lone CR and a lone LF all end a line.
QString program_text_to_qt(const std::string& text);
// Lines joined by CR LF; characters the code page cannot hold become "?".
std::string program_text_from_qt(const QString& text);

// "Line: " and the number with thousands separators ("Line: 1,234").
QString line_indicator_text(int line);

// A message of the core for a message box: file names in it are the file
// system's (UTF-8), the rest is the game's code page.
QString message_text(const std::string& text);

}  // namespace mandibax
