// The core keeps its texts in Windows-1252; Qt speaks Unicode.
#pragma once

#include <QtCore/QString>
#include <string>

namespace mandibax {

QString to_qt(const std::string& windows1252);
// Characters the code page cannot hold become "?".
std::string from_qt(const QString& text);

}  // namespace mandibax
