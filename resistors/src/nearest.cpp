// SPDX-License-Identifier: MIT
#include "zel/resistors/nearest.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace zel {

StandardValues nearestStandard(const Decimal& ohms, const SeriesDecade& series) {
    if (ohms.isZero())
        throw std::invalid_argument("a standard value is looked for a resistance of zero");
    if (series.values.empty())
        throw std::invalid_argument("a series without values");
    static const Decimal one("1", 0), ten("1", 1);
    const std::int64_t decade = ohms.magnitude();
    std::optional<Decimal> below, above;
    for (const std::string_view text : series.values) {
        const std::optional<Decimal> value = parsePlainDecimal(text);
        if (!value || *value < one || *value >= ten ||
            value->digits().size() > static_cast<std::size_t>(series.figures))
            throw std::invalid_argument("not a series value: " + std::string(text));
        // The decades below and above catch the neighbours across a decade edge.
        for (std::int64_t k = decade - 1; k <= decade + 1; ++k) {
            const Decimal candidate = value->timesPowerOfTen(k);
            if (candidate <= ohms && (!below || candidate > *below))
                below = candidate;
            if (candidate >= ohms && (!above || candidate < *above))
                above = candidate;
        }
    }
    const bool belowNearer = distance(ohms, *below) < distance(*above, ohms);
    return {belowNearer ? *below : *above, *below, *above};
}

} // namespace zel
