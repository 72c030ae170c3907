// SPDX-License-Identifier: MIT
#include "zel/answers/labels.h"

#include <algorithm>
#include <charconv>

#include "guarded.h"
#include "zel/answers/escape.h"
#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/parts.h"

namespace zel::answers {
namespace {

// Prepares sheets of resistor labels: the page geometry, and the wording, colour bands and SMD
// codes of each label. labelSheet turns a sheet name and an optional size into a LabelSheet, in
// millimetres. labelsAnswer takes such a sheet with a choice of parts, builds one label per value
// in ascending order and counts the pages needed. labelLayout and bandColour stand apart from that
// path: they give the boxes within one label and the colours of its bands.
constexpr double kA4Width = 210, kA4Height = 297;

// Ignores case for ASCII letters only, so "GRID" matches "grid". The sizes are compared first
// because std::equal takes the length of the first range and would read past a shorter second one.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
               return lower(x) == lower(y);
           });
}

Refusal sheetRefusal(std::string message) {
    return {Input::Sheet, RefusalKind::Usage, std::move(message)};
}

// "50x20" or "50×20", whole or decimal millimetres.
std::optional<std::pair<double, double>> readSize(std::string_view text) {
    std::size_t cut = text.find('x');
    std::size_t skip = 1;
    // The multiplication sign takes two bytes in UTF-8, hence the skip of 2 where a plain x needs
    // 1.
    if (cut == std::string_view::npos) {
        cut = text.find("\u00d7");
        skip = 2;
    }
    if (cut == std::string_view::npos)
        return std::nullopt;
    const auto number = [](std::string_view t) -> std::optional<double> {
        double v = 0;
        // Only digits and points get through, since from_chars would also take a sign, an exponent
        // as in "1e2", or "inf".
        if (t.empty() || !std::all_of(t.begin(), t.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
            return std::nullopt;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text must be used up: "1.2.3" stops after 1.2 and is refused.
        if (error != std::errc() || end != t.data() + t.size())
            return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, cut)), h = number(text.substr(cut + skip));
    if (!w || !h)
        return std::nullopt;
    return std::pair(*w, *h);
}

} // namespace

SheetOrRefusal labelSheet(std::string_view name, std::optional<std::string_view> size) {
    SheetOrRefusal result;
    LabelSheet& s = result.sheet;
    // Checked before the name is looked up, so a size given with an unknown sheet gets this
    // refusal and not the one about the name.
    if (size && !sameName(name, "grid")) {
        result.refusal = sheetRefusal("'--label-size' goes with '--sheet grid'");
        return result;
    }
    if (sameName(name, "L7157")) {
        // The numbers run page size, columns and rows, label size, left and top margins, then the
        // pitch from one label to the next. Across, 6.4 + 2 × 66.6 + 64 + 6.4 = 210; down, 2 ×
        // 14.85 + 11 × 24.3 = 297.
        s = {"L7157",  "Avery L7157 (A4, 3 \u00d7 11 labels of 64 \u00d7 24.3 mm)",
             kA4Width, kA4Height,
             3,        11,
             64,       24.3,
             6.4,      14.85,
             66.6,     24.3};
    } else if (sameName(name, "5160")) {
        constexpr double inch = 25.4;
        // This sheet is specified in inches and converted here, so that all sheets share one unit.
        // Across, 0.1875 + 2 × 2.75 + 2.625 + 0.1875 = 8.5 in.
        s = {"5160",
             "Avery 5160 (Letter, 3 \u00d7 10 labels of 2.625 \u00d7 1 in)",
             8.5 * inch,
             11 * inch,
             3,
             10,
             2.625 * inch,
             1 * inch,
             0.1875 * inch,
             0.5 * inch,
             2.75 * inch,
             1 * inch};
    } else if (sameName(name, "grid")) {
        if (!size) {
            result.refusal = sheetRefusal("'--sheet grid' needs '--label-size WxH' in millimetres, "
                                          "such as 50x20");
            return result;
        }
        const auto wh = readSize(*size);
        // The limits come before the divisions below: they rule out a zero size, and even the
        // largest label, 190 by 270, still gives one column and one row.
        if (!wh || wh->first < 10 || wh->first > 190 || wh->second < 5 || wh->second > 270) {
            result.refusal = sheetRefusal(
                "the label size " + quoted(*size) +
                " is not WxH in millimetres, 10 to 190 wide and 5 to 270 high, such as 50x20");
            return result;
        }
        const auto [w, h] = *wh;
        // Taking 20 mm off the page leaves at least 10 mm free on each side, and the cast rounds
        // down to whole labels. A size of 50x20 gives 190 / 50 = 3 columns and 277 / 20 = 13 rows.
        const int columns = static_cast<int>((kA4Width - 20) / w);
        const int rows = static_cast<int>((kA4Height - 20) / h);
        // The grid is centred and its labels touch, the pitch being the label size. For 50x20 the
        // margins are (210 - 150) / 2 = 30 and (297 - 260) / 2 = 18.5.
        s = {"grid",
             "a grid on A4 of " + std::to_string(columns) + " \u00d7 " + std::to_string(rows) +
                 " labels",
             kA4Width,
             kA4Height,
             columns,
             rows,
             w,
             h,
             (kA4Width - columns * w) / 2,
             (kA4Height - rows * h) / 2,
             w,
             h};
    } else {
        result.refusal = sheetRefusal("unknown sheet " + quoted(name) +
                                      "; accepted: " + std::string(kSheetNames));
    }
    return result;
}

Rgb bandColour(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        Rgb rgb;
    } kColours[] = {
        {"black", {0, 0, 0}},       {"brown", {122, 74, 30}},   {"red", {215, 38, 30}},
        {"orange", {242, 140, 28}}, {"yellow", {245, 211, 21}}, {"green", {46, 158, 62}},
        {"blue", {42, 91, 215}},    {"violet", {138, 63, 198}}, {"grey", {140, 140, 140}},
        {"white", {255, 255, 255}}, {"gold", {201, 162, 39}},   {"silver", {192, 192, 192}},
        {"pink", {244, 166, 192}},
    };
    for (const auto& c : kColours)
        if (c.name == name)
            return c.rgb;
    // A name not in the table gets a middle grey, a little darker than the band colour "grey",
    // instead of failing. Names must match exactly, in lower case.
    return {128, 128, 128};
}

std::string labelValue(const Decimal& ohms) {
    static constexpr struct {
        std::int64_t power;
        std::string_view prefix;
    } kPrefixes[] = {{12, "T"}, {9, "G"}, {6, "M"}, {3, "k"}, {-1, ""}, {-3, "m"}};
    const std::int64_t magnitude = ohms.magnitude();
    // The rows run from large to small and the first that fits wins; the last takes whatever is
    // smaller. So 4700 reads as 4.7 with k, and 0.047 as 47 with m.
    for (const auto& p : kPrefixes)
        if (magnitude >= p.power || p.power == -3) {
            // The row with -1 is only a threshold, not a scale: it lets 0.47 stay 0.47 ohms
            // instead of becoming 470 with m, so its shift is 0.
            const std::int64_t shift = p.power < 0 && p.power != -3 ? 0 : p.power;
            std::string text = ohms.timesPowerOfTen(-shift).text();
            return text.append(1, ' ').append(p.prefix).append("\u2126");
        }
    return ohms.text();
}

// The margin is 8% of the shorter side. Inside it the value takes the upper 50%, a gap 6% and the
// lower row 44%, which adds up to the full height. A label of 50 by 20 has a margin of 1.6, and
// its lower row runs from 11.008 to 18.4.
LabelLayout labelLayout(double width, double height, std::size_t bandCount) {
    LabelLayout l;
    const double margin = std::min(width, height) * 0.08;
    const double inner = width - 2 * margin, tall = height - 2 * margin;
    l.value = {margin, margin, inner, tall * 0.5};
    const double lower = margin + tall * 0.56, lowerHeight = tall * 0.44;
    l.drawing = {margin, lower, inner * 0.46, lowerHeight};
    l.codes = {margin + inner * 0.5, lower, inner * 0.5, lowerHeight * 0.5};
    l.note = {margin + inner * 0.5, lower + lowerHeight * 0.5, inner * 0.5, lowerHeight * 0.5};
    const Box& d = l.drawing;
    // The body is the middle 72% of the drawing, leaving 14% on each side for the leads.
    l.body = {d.x + d.width * 0.14, d.y, d.width * 0.72, d.height};
    l.leadY = d.y + d.height / 2;
    // One step is the width of a band. Four bands divide the body into 10 steps.
    const double step = l.body.width / (2 * static_cast<double>(bandCount) + 2);
    for (std::size_t i = 0; i < bandCount; ++i) {
        // The tolerance band stands apart at the right end.
        const bool last = i + 1 == bandCount && bandCount >= 4;
        // With four bands the first three start at 1, 2.6 and 4.2 steps and the last at 8, where
        // even spacing would put it at 5.8. With three or fewer, all are evenly spaced.
        const double x = last ? l.body.x + l.body.width - 2 * step
                              : l.body.x + (1 + 1.6 * static_cast<double>(i)) * step;
        l.bands.push_back({x, l.body.y, step, l.body.height});
    }
    return l;
}

LabelsAnswer labelsAnswer(const PartsChoice& choice, const LabelSheet& sheet) {
    return guarded<LabelsAnswer>([&] {
        LabelsAnswer answer;
        answer.sheet = sheet;
        PartsOrRefusal chosen = choosePartsFor(choice, kCombineRange, kMaxParts);
        if (!chosen.ok()) {
            answer.refusal = std::move(chosen.refusal);
            return answer;
        }
        // A count of none means that the parts carry no counts, which the note below treats
        // differently from a count of 0.
        std::vector<std::pair<Decimal, std::optional<std::uint64_t>>> values;
        for (std::size_t i = 0; i < chosen.parts.size(); ++i)
            values.emplace_back(chosen.parts[i], chosen.counts.empty()
                                                     ? std::nullopt
                                                     : std::optional(chosen.counts[i]));
        // Values out of stock come in a list of their own and still get a label, noted as "0 in
        // stock". They are added before the sort so that they fall into place by value.
        for (const Decimal& out : chosen.outOfStock)
            values.emplace_back(out, std::uint64_t{0});
        std::sort(values.begin(), values.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const res::Series* series = choice.stock ? nullptr : &seriesOrE96(choice.series);
        for (const auto& [ohms, count] : values) {
            Label label;
            label.ohms = ohms;
            label.value = labelValue(ohms);
            const std::size_t figures = ohms.digits().size();
            // A value of more than three digits gets no bands at all.
            ColourCode bands = figures <= 2   ? colourBands(ohms, 2, 50)
                               : figures == 3 ? colourBands(ohms, 3, 10)
                                              : ColourCode{};
            label.bands.assign(bands.begin(), bands.end());
            const SmdCodes codes = smdCodes(ohms, e96Values());
            // Codes that do not exist for the value are empty and skipped. The first one brings
            // the "SMD " prefix and the others two spaces, so 4700 ohms reads "SMD 472  4701".
            for (const std::string& code : {codes.threeDigit, codes.fourDigit, codes.eia96})
                if (!code.empty())
                    label.codes.append(label.codes.empty() ? "SMD " : "  ").append(code);
            // An unlimited count is not printed, and as series is null for a stock, such a label
            // has an empty note. A series gives its name and tolerance; the exponent -1 turns
            // permille into percent, 5 into 0.5.
            if (count && *count != kUnlimited)
                label.note = std::to_string(*count) + " in stock";
            else if (series)
                label.note =
                    std::string(series->name) +
                    (series->tolerancePermille
                         ? " \u00b1" +
                               Decimal::fromInteger(
                                   static_cast<std::uint64_t>(series->tolerancePermille), -1)
                                   .text() +
                               "%"
                         : std::string());
            answer.labels.push_back(std::move(label));
        }
        const std::size_t per = static_cast<std::size_t>(sheet.perSheet());
        // Rounds up: 34 labels at 33 per sheet make (34 + 32) / 33 = 2 sheets, and no labels make
        // none. The sheet must hold at least one label, or this divides by zero.
        answer.sheets = (answer.labels.size() + per - 1) / per;
        return answer;
    });
}

} // namespace zel::answers
