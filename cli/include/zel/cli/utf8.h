// SPDX-License-Identifier: MIT
// UTF-8 checks shared with the tools window, under the CLI's names.
#pragma once

#include "zel/answers/utf8.h"

namespace zel::cli {

using answers::decodeUtf8;
using answers::fieldText;
using answers::hasControlCharacter;
using answers::isDisruptive;
using answers::isValidUtf8;
using answers::Utf8Char;

} // namespace zel::cli
