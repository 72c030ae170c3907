#include "labels.h"

#include <algorithm>

#include "text.h"

namespace zel::platform {
namespace {

using zel::res::ControlClass;
using zel::res::ControlTemplate;

bool isStaticText(const ControlTemplate& c) {
    const auto type = c.style & zel::res::SS_TYPEMASK;
    return c.kind == ControlClass::Static && !c.text.empty() &&
           (type == zel::res::SS_LEFT || type == zel::res::SS_CENTER || type == zel::res::SS_RIGHT);
}

bool overlaps(int a, int aLength, int b, int bLength) {
    return a < b + bLength && b < a + aLength;
}

} // namespace

// The nearest static text on the control's left in the same row, else the nearest one above
// it, with no other control in between. This holds whatever the template order.
QString labelFor(const zel::res::DialogTemplate& t, const ControlTemplate& c) {
    const ControlTemplate* best = nullptr;
    int bestGap = 0;
    auto consider = [&](bool sameRow) {
        for (const ControlTemplate& s : t.controls) {
            if (!isStaticText(s))
                continue;
            const int gap = sameRow ? c.x - (s.x + s.cx) : c.y - (s.y + s.cy);
            const bool aligned =
                sameRow ? overlaps(s.y, s.cy, c.y, c.cy) : overlaps(s.x, s.cx, c.x, c.cx);
            if (!aligned || gap < 0 || (best && gap >= bestGap))
                continue;
            const bool blocked = std::any_of(t.controls.begin(), t.controls.end(), [&](auto& k) {
                if (&k == &c || k.kind == ControlClass::Static)
                    return false;
                return sameRow ? overlaps(k.y, k.cy, c.y, c.cy) && k.x >= s.x + s.cx &&
                                     k.x + k.cx <= c.x
                               : overlaps(k.x, k.cx, c.x, c.cx) && k.y >= s.y + s.cy &&
                                     k.y + k.cy <= c.y;
            });
            if (!blocked)
                best = &s, bestGap = gap;
        }
    };
    consider(true);
    if (!best)
        consider(false);
    if (!best)
        return {};
    QString name = fromWindows1252(best->text);
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

} // namespace zel::platform
