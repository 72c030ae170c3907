// The classic style bits of a top-level window as Qt window flags.
#pragma once

#include <Qt>

#include <cstdint>

namespace zel::platform {

Qt::WindowFlags windowFlagsFor(std::uint32_t style, Qt::WindowType kind);

} // namespace zel::platform
