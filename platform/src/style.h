// SPDX-License-Identifier: MIT
// The look of the dialogs' drop-down lists, on top of the host's style: the opened list is a
// plain list below the box, so that it keeps the height its template gives it, and the box's
// arrow is narrow enough to leave its text the room the template meant it to have.
#pragma once

#include <QStyle>

namespace zel::platform {

// One style for every drop-down list, made on first use on the running application's style
// and deleted with the application.
QStyle* dropDownStyle();

} // namespace zel::platform
