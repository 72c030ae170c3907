// SPDX-License-Identifier: MIT
#include "labels.h"

#include <QStringList>

#include <algorithm>
#include <vector>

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

bool isFrame(const ControlTemplate& c) {
    const auto type = c.style & zel::res::SS_TYPEMASK;
    return c.kind == ControlClass::Static && type == zel::res::SS_BLACKFRAME;
}

bool encloses(const ControlTemplate& outer, const ControlTemplate& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The text a static shows, without its mnemonic marks and a closing colon.
QString plainText(const ControlTemplate& s) {
    QString name = fromWindows1252(s.text);
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

// A closed drop-down list is one line tall, like an entry field; its template height also
// holds the opened list.
constexpr int kClosedListUnits = 12;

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
    return plainText(*best);
}

QString descriptionFor(const zel::res::DialogTemplate& t, const ControlTemplate& c) {
    // The smallest frame around the closed list, and the captions under it inside that frame.
    ControlTemplate closed = c;
    closed.cy = std::min(c.cy, kClosedListUnits);
    const ControlTemplate* frame = nullptr;
    for (const ControlTemplate& f : t.controls)
        if (isFrame(f) && encloses(f, closed) && (!frame || f.cx * f.cy < frame->cx * frame->cy))
            frame = &f;
    if (frame) {
        std::vector<const ControlTemplate*> captions;
        for (const ControlTemplate& s : t.controls)
            if (isStaticText(s) && encloses(*frame, s) && s.y > c.y &&
                overlaps(s.x, s.cx, c.x, c.cx))
                captions.push_back(&s);
        std::stable_sort(captions.begin(), captions.end(),
                         [](auto* a, auto* b) { return a->y < b->y; });
        QStringList words;
        for (const ControlTemplate* s : captions)
            words << plainText(*s);
        if (!captions.empty())
            return words.join(QLatin1Char(' '));
    }

    // The nearest static text on the row's left, and whether an entry field stands between.
    const ControlTemplate* label = nullptr;
    for (const ControlTemplate& s : t.controls)
        if (isStaticText(s) && s.x + s.cx <= c.x && overlaps(s.y, s.cy, c.y, kClosedListUnits) &&
            (!label || s.x > label->x))
            label = &s;
    if (!label)
        return {};
    const bool acrossAField = std::any_of(t.controls.begin(), t.controls.end(), [&](auto& k) {
        const bool field = k.kind == ControlClass::Edit ||
                           (k.kind == ControlClass::ComboBox &&
                            (k.style & zel::res::CBS_TYPEMASK) == zel::res::CBS_SIMPLE);
        return field && k.x >= label->x + label->cx && k.x + k.cx <= c.x &&
               overlaps(k.y, k.cy, c.y, kClosedListUnits);
    });
    return acrossAField ? plainText(*label) + QStringLiteral(" unit") : plainText(*label);
}

} // namespace zel::platform
