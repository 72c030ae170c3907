#include "window_flags.h"

#include "zel/platform/types.h"

namespace zel::platform {

Qt::WindowFlags windowFlagsFor(std::uint32_t style, Qt::WindowType kind) {
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Top-level windows only: for children these bits are the group and tab-stop bits.
    if (style & WS_SYSMENU && style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_SYSMENU && style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace zel::platform
