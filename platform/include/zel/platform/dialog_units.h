// SPDX-License-Identifier: MIT
// Dialog units: a template's positions and sizes, a quarter of the dialog font's average
// character width across and an eighth of its height down, rounded to the nearest pixel.
#pragma once

namespace zel::platform {

struct DialogUnits {
    int baseX; // the average character width, in pixels
    int baseY; // the character height, in pixels

    constexpr int x(int units) const { return scale(units, baseX, 4); }
    constexpr int y(int units) const { return scale(units, baseY, 8); }

private:
    static constexpr int scale(int units, int base, int per) {
        const long product = static_cast<long>(units) * base;
        return static_cast<int>((product + (product >= 0 ? per / 2 : -per / 2)) / per);
    }
};

} // namespace zel::platform
