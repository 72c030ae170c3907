// SPDX-License-Identifier: MIT
// Names for assistive technology, from a template's static texts.
#pragma once

#include <QString>

#include "zel/resources/format.h"

namespace zel::platform {

// The name of a control without text of its own: the static text that labels it, or empty.
QString labelFor(const zel::res::DialogTemplate& t, const zel::res::ControlTemplate& c);

// What a drop-down list is for, for assistive technology, which reads a list's current item as
// its name: the captions below it inside the frame that holds it ("Standard 1% Resistors");
// else the static text on its row's left: that text itself when nothing stands between, and
// "<text> unit" when an entry field does, since such a list picks the unit of the field
// beside it ("Volts unit"). Empty when nothing describes it.
QString descriptionFor(const zel::res::DialogTemplate& t, const zel::res::ControlTemplate& c);

} // namespace zel::platform
