// SPDX-License-Identifier: MIT
// Text crosses into Qt here: Windows-1252 bytes on our side, QString on Qt's.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace zel::platform {

QString fromWindows1252(std::string_view bytes);
// A character outside Windows-1252 becomes '?', one for each character.
std::string toWindows1252(const QString& text);

} // namespace zel::platform
