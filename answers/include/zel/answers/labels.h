// SPDX-License-Identifier: MIT
// Labels for the drawer, as data, the same for the command line and the tools window: the
// sheets they are printed on, what each label says (the value in large type, its colour bands,
// its printed codes, the count in the drawer) and where each piece goes on the label. The front
// ends draw it with their own library and fit each text into its box, so nothing crosses a
// label's edge.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zel/answers/parts.h"
#include "zel/answers/refusal.h"
#include "zel/resistors/decimal.h"

namespace zel::answers {

// A sheet of labels; lengths in millimetres, from the page's top left corner.
struct LabelSheet {
    std::string name;  // as --sheet takes it: "L7157", "5160", "grid"
    std::string title; // "Avery L7157 (A4, 3 × 11, 64 × 24.3 mm)"
    double pageWidth = 0, pageHeight = 0;
    int columns = 0, rows = 0;
    double labelWidth = 0, labelHeight = 0;
    double left = 0, top = 0;      // of the first label
    double pitchX = 0, pitchY = 0; // from one label to the next
    int perSheet() const { return columns * rows; }
};

// The sheets by name, case-insensitive: "L7157", "5160", and "grid", an A4 page of labels of
// `size` ("50x20", millimetres, each 10 to 190 wide and 5 to 270 high); none for any other
// name, or a grid without a size it can take (the refusal says why).
struct SheetOrRefusal {
    LabelSheet sheet;
    Refusal refusal; // of Input::Sheet
};
SheetOrRefusal labelSheet(std::string_view name, std::optional<std::string_view> size);
// "L7157, 5160, grid", for messages.
inline constexpr std::string_view kSheetNames = "L7157, 5160, grid";

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a band's name stands for on a label.
Rgb bandColour(std::string_view name);

struct Label {
    Decimal ohms;
    std::string value;                   // "4.7 kΩ", "10 mΩ", "1 TΩ"
    std::vector<std::string_view> bands; // 4 for E3 to E24 values, 5 for E48 to E192; none when
                                         // the code cannot express the value
    std::string codes;                   // "SMD 472  4701", "SMD 4R7", "SMD 01C  1000  100"
    std::string note;                    // "25 in stock", "E24 ±5%"
};

// A box on a label, in millimetres from its top left corner.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// Where the pieces go on a label of `width` × `height` mm: all inside it, with a margin.
struct LabelLayout {
    Box value, drawing, codes, note;
    Box body;               // the resistor's body within the drawing
    std::vector<Box> bands; // the bands on the body, for `bandCount` bands
    double leadY = 0;       // the leads' height, from the body to the drawing's ends
};
LabelLayout labelLayout(double width, double height, std::size_t bandCount);

struct LabelsAnswer {
    LabelSheet sheet;
    std::vector<Label> labels; // rising by value
    std::size_t sheets = 0;
    Refusal refusal;
    bool ok() const { return !refusal; }
};

// A label for each value of the choice: each value of a stock (also one out of stock), with its
// count where the stock gives counts, or each value of a series within a range.
LabelsAnswer labelsAnswer(const PartsChoice& choice, const LabelSheet& sheet);

// The value as a label shows it: "4.7 kΩ", "470 Ω", "0.47 Ω", "10 mΩ", "1 TΩ".
std::string labelValue(const Decimal& ohms);

} // namespace zel::answers
