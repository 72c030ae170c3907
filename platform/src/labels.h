// Names for assistive technology, from a template's static texts.
#pragma once

#include <QString>

#include "zel/resources/format.h"

namespace zel::platform {

// The name of a control without text of its own: the static text that labels it, or empty.
QString labelFor(const zel::res::DialogTemplate& t, const zel::res::ControlTemplate& c);

} // namespace zel::platform
