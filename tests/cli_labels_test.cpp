// SPDX-License-Identifier: MIT
// Label sheets as a printer gets them: the PDF renders (pdftoppm), every value is text in it
// (pdftotext) and within its label, the bands have their colours where the layout puts them,
// the file passes qpdf --check, and the SVG is well-formed XML (xmllint).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_dir.h"
#include "zel/answers/labels.h"

namespace {

using zel::test::cli;
using zel::test::runProcess;
using zel::test::TempDir;
using Args = std::vector<std::string>;

// Reads in binary so that the PPM's pixel bytes come back unchanged. A file that cannot be opened
// gives an empty string, which then fails the caller's check on the contents.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opening for reading is the test, so a file that is there but unreadable counts as absent.
bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

// The longest texts: 4- and 5-band values with three prefixes, the smallest and largest values.
constexpr const char* kDrawer = "# the widest labels\n0R01 3\n1T\n976M 12\n1.02k 1000000\n"
                                "4k7 25\n100 0\n9.1G\n";
// In the order of kDrawer's lines: 0R01 is shown as 10 mΩ, 4k7 as 4.7 kΩ. The drawer's comment
// line gives no label and a count of 0 still gives one, which makes seven.
const std::vector<std::string> kValues{"10 m\u2126",  "1 T\u2126",  "976 M\u2126", "1.02 k\u2126",
                                       "4.7 k\u2126", "100 \u2126", "9.1 G\u2126"};

TEST(CliLabels, APdfOfEverySheetRendersAndHoldsEveryValueWithinItsLabel) {
    const TempDir dir;
    const std::string drawer = dir.file("drawer.txt", kDrawer);
    // In these argument lists sheet[1] is the sheet's name and sheet[3], where present, the label
    // size; the code below relies on the positions. The PDF is named after the sheet, so the runs
    // do not overwrite one another's.
    for (const Args& sheet : {Args{"--sheet", "L7157"}, Args{"--sheet", "5160"},
                              Args{"--sheet", "grid", "--label-size", "38x12"}}) {
        SCOPED_TRACE(sheet[1]);
        const std::string pdf = dir.path() + "/labels-" + sheet[1] + ".pdf";
        Args args{"--labels", "--stock", drawer, "--output", pdf};
        args.insert(args.end(), sheet.begin(), sheet.end());
        const auto r = cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "7 labels on 1 sheet of " + sheet[1] + " in '" + pdf + "'\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(runProcess("/usr/bin/qpdf", {"--check", pdf}).status, 0);
        // 50 dpi is enough here because the images are not looked at, just the exit status.
        const auto png =
            runProcess("/usr/bin/pdftoppm", {"-r", "50", "-png", pdf, dir.path() + "/page"});
        EXPECT_EQ(png.status, 0) << png.err;

        // Each word's box, in points: inside the label its middle lies in.
        const auto box = runProcess("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
        ASSERT_EQ(box.status, 0) << box.err;
        // The geometry is looked up with the name and size the program was given, so a changed
        // margin or pitch in the library moves the expectation with it. What is tested is that
        // text stays inside its label, not the sheet's measurements.
        const zel::answers::LabelSheet s =
            zel::answers::labelSheet(sheet[1],
                                     sheet.size() > 2 ? std::optional(sheet[3]) : std::nullopt)
                .sheet;
        // Points in a millimetre, about 2.835: pdftotext gives boxes in points, the sheet is
        // measured in millimetres. A coordinate of 72 points becomes 25.4 mm.
        const double mm = 72 / 25.4;
        const std::regex word(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">");
        std::size_t words = 0;
        for (std::sregex_iterator w(box.out.begin(), box.out.end(), word), end; w != end; ++w) {
            const double x0 = std::stod((*w)[1]) / mm, y0 = std::stod((*w)[2]) / mm;
            const double x1 = std::stod((*w)[3]) / mm, y1 = std::stod((*w)[4]) / mm;
            // The middle picks the label, since an edge close to the border could round into the
            // neighbour. A middle 1.5 pitches to the right of s.left gives floor(1.5) = 1, the
            // second column, whose left side is s.left + 1 * s.pitchX. Rows work the same way,
            // downwards from s.top.
            const int column = static_cast<int>(std::floor(((x0 + x1) / 2 - s.left) / s.pitchX));
            const int row = static_cast<int>(std::floor(((y0 + y1) / 2 - s.top) / s.pitchY));
            const double left = s.left + column * s.pitchX, top = s.top + row * s.pitchY;
            // The far edges are checked against the label's own width and height, not the pitch,
            // so text that runs into a gap between labels fails. The 0.01 mm absorbs rounding in
            // the printed coordinates.
            EXPECT_GE(x0, left - 0.01) << w->str();
            EXPECT_LE(x1, left + s.labelWidth + 0.01) << w->str();
            EXPECT_GE(y0, top - 0.01) << w->str();
            EXPECT_LE(y1, top + s.labelHeight + 0.01) << w->str();
            ++words;
        }
        // Guards the loop above, which would pass without checking anything if the pattern matched
        // nothing. The values make 14 words by themselves, number and unit apart, so more than 20
        // needs other texts on the labels too.
        EXPECT_GT(words, 20u);
        const auto text = runProcess("/usr/bin/pdftotext", {"-raw", pdf, "-"});
        for (const std::string& value : kValues)
            EXPECT_NE(text.out.find(value), std::string::npos) << value << " in\n" << text.out;
        // The count comes from the line "1.02k 1000000", the printed code from 4k7: 47 followed by
        // 2 zeros.
        EXPECT_NE(text.out.find("1000000 in stock"), std::string::npos);
        EXPECT_NE(text.out.find("SMD 472"), std::string::npos);
    }
}

// A rendered label: each band's colour at the middle of the place the layout gives it.
TEST(CliLabels, TheBandsHaveTheirColoursAtTheirPlaces) {
    const TempDir dir;
    const std::string pdf = dir.path() + "/bands.pdf";
    // 4.7k: yellow violet red gold; 97.6k: white violet blue red brown.
    const auto r = cli({"--labels", "--stock", dir.file("d.txt", "4k7\n97.6k\n"), "--output", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    // Used both for rendering and for turning millimetres into pixels; if the two differed, the
    // samples would land beside the bands.
    constexpr int dpi = 300;
    ASSERT_EQ(runProcess("/usr/bin/pdftoppm", {"-r", std::to_string(dpi), "-f", "1", "-l", "1", pdf,
                                               dir.path() + "/page"})
                  .status,
              0);
    const std::string ppm = readFile(dir.path() + "/page-1.ppm");
    std::istringstream header(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    ASSERT_EQ(magic, "P6");
    // tellg() stands just after the last digit of the maximum. A single whitespace byte follows it
    // in a binary PPM, then the pixels. Skipping whitespace in general could swallow pixel bytes
    // that look like it.
    const std::size_t pixels = static_cast<std::size_t>(header.tellg()) + 1;
    // Rows run from the top of the page, three bytes a pixel. A point 25.4 mm across and 50.8 mm
    // down is x = 300, y = 600, so its red byte is at pixels + 3 * (600 * width + 300). The page's
    // edge is not checked: pass points on the sheet.
    const auto pixel = [&](double xMm, double yMm) {
        const auto x = static_cast<std::size_t>(xMm / 25.4 * dpi);
        const auto y = static_cast<std::size_t>(yMm / 25.4 * dpi);
        const std::size_t at = pixels + 3 * (y * static_cast<std::size_t>(width) + x);
        // char may be signed, so a byte such as 0xFF has to be cast to become 255 and not -1.
        return zel::answers::Rgb{static_cast<std::uint8_t>(ppm[at]),
                                 static_cast<std::uint8_t>(ppm[at + 1]),
                                 static_cast<std::uint8_t>(ppm[at + 2])};
    };
    const zel::answers::LabelSheet s = zel::answers::labelSheet("L7157", std::nullopt).sheet;
    // index is the column in the top row, in the order of the stock lines: x0 below adds that many
    // pitches while y0 stays at the top margin.
    const struct {
        int index;
        std::vector<std::string_view> bands;
    } labels[] = {{0, {"yellow", "violet", "red", "gold"}},
                  {1, {"white", "violet", "blue", "red", "brown"}}};
    for (const auto& label : labels) {
        const zel::answers::LabelLayout l =
            zel::answers::labelLayout(s.labelWidth, s.labelHeight, label.bands.size());
        const double x0 = s.left + label.index * s.pitchX, y0 = s.top;
        for (std::size_t i = 0; i < label.bands.size(); ++i) {
            SCOPED_TRACE(std::string(label.bands[i]));
            const zel::answers::Box& b = l.bands[i];
            const zel::answers::Rgb want = zel::answers::bandColour(label.bands[i]);
            // Boxes are relative to the label's corner, hence x0 and y0. The middle keeps the
            // sample away from blended pixels at the band's edges.
            const zel::answers::Rgb got = pixel(x0 + b.x + b.width / 2, y0 + b.y + b.height / 2);
            EXPECT_NEAR(got.r, want.r, 8);
            EXPECT_NEAR(got.g, want.g, 8);
            EXPECT_NEAR(got.b, want.b, 8);
        }
        // Between the bands, the body.
        const zel::answers::Box& first = l.bands[0];
        // 1.3 widths from the band's left side is 0.3 widths past its right side: a band 2 mm wide
        // starting at 5 mm ends at 7 mm and is sampled at 7.6 mm.
        const zel::answers::Rgb body =
            pixel(x0 + first.x + first.width * 1.3, y0 + first.y + first.height / 2);
        EXPECT_NE(body, zel::answers::bandColour(label.bands[0]));
    }
}

TEST(CliLabels, AnSvgOfOneSheetIsWellFormed) {
    const TempDir dir;
    const std::string svg = dir.path() + "/sheet.svg";
    // Five decades of 12 values and the closing 1M make the 61. Status 1 goes with a file that was
    // written but lacks some labels.
    const auto r = cli({"--labels", "--series", "E12", "--range", "10..1M", "--output", svg});
    // 61 values, a sheet of 33: the SVG holds the first sheet, and says so.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "33 labels on 1 sheet of L7157 in '" + svg + "'\n");
    EXPECT_EQ(r.err, "zelcalc-cli: the SVG holds one sheet, the first 33 of 61 labels; a PDF "
                     "holds them all\n");
    EXPECT_EQ(runProcess("/usr/bin/xmllint", {"--noout", svg}).status, 0);
    EXPECT_NE(readFile(svg).find("<svg"), std::string::npos);
    const std::string pdf = dir.path() + "/e12.pdf";
    // The PDF puts the remaining 61 - 33 = 28 labels on a second sheet, so nothing is left out and
    // the status is 0.
    ASSERT_EQ(cli({"--labels", "--series", "E12", "--range", "10..1M", "--output", pdf}).status, 0);
    const auto info = runProcess("/usr/bin/pdfinfo", {pdf});
    EXPECT_TRUE(std::regex_search(info.out, std::regex("\nPages: +2\n"))) << info.out;
}

// What cannot be labelled is one line, and no file is written.
TEST(CliLabels, BadInputWritesNothing) {
    const TempDir dir;
    const std::string out = dir.path() + "/never.pdf";
    // The header counts as row 1, so the negative count is in row 2.
    const std::string bad = dir.file("bad.csv", "Value,Qty\n4k7,-2\n");
    const struct {
        Args args;
        std::string err;
    } cases[] = {
        {{"--labels", "--stock", bad, "--output", out},
         "zelcalc-cli: '" + bad + "' row 2: the count \"-2\" is negative\n"},
        {{"--labels", "--stock", dir.path(), "--output", out},
         "zelcalc-cli: cannot read '" + dir.path() + "': Is a directory\n"},
        {{"--labels", "--series", "E6", "--sheet", "L7160", "--output", out},
         zel::test::usageError("unknown sheet \"L7160\"; accepted: L7157, 5160, grid")},
        {{"--labels", "--series", "E6", "--sheet", "grid", "--label-size", "5x5", "--output", out},
         zel::test::usageError("the label size \"5x5\" is not WxH in millimetres, 10 to 190 wide "
                               "and 5 to 270 high, such as 50x20")},
        {{"--labels", "--series", "E6"},
         zel::test::usageError("'--labels' needs '--output FILE.pdf' or '--output FILE.svg'")},
        {{"--labels", "--series", "E6", "--output", dir.path() + "/x.png"},
         zel::test::usageError("the file of '--output' must end in .pdf or .svg, not '" +
                               dir.path() + "/x.png'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(exists(out));
    }
    // No file can be created in /proc, even by root, so the write fails whoever runs the test. The
    // system's reason at the end of the message is left open.
    const auto noRoom = cli({"--labels", "--series", "E6", "--output", "/proc/labels.pdf"});
    EXPECT_EQ(noRoom.status, 2);
    EXPECT_EQ(noRoom.err.rfind("zelcalc-cli: cannot write '/proc/labels.pdf': ", 0), 0u)
        << noRoom.err;
}

// The layout keeps every piece inside the label, at every size a sheet may have.
TEST(CliLabels, TheLayoutStaysInsideTheLabel) {
    // The last four sizes are the corners of what --label-size accepts, 10 to 190 by 5 to 270 mm.
    // The first entry spells out std::pair because the type of the list is deduced from it.
    for (const auto& [w, h] : {std::pair{64.0, 24.3},
                               {66.675, 25.4},
                               {10.0, 5.0},
                               {190.0, 270.0},
                               {10.0, 270.0},
                               {190.0, 5.0}})
        for (std::size_t bands : {0u, 3u, 4u, 5u, 6u}) {
            const zel::answers::LabelLayout l = zel::answers::labelLayout(w, h, bands);
            std::vector<zel::answers::Box> boxes{l.value, l.drawing, l.codes, l.note, l.body};
            boxes.insert(boxes.end(), l.bands.begin(), l.bands.end());
            // The comparisons are strict, so a box may not even touch the label's edge. This holds
            // for the drawing, codes and body with 0 bands too: a box left at the origin would
            // fail.
            for (const zel::answers::Box& b : boxes) {
                EXPECT_GT(b.x, 0);
                EXPECT_GT(b.y, 0);
                EXPECT_LT(b.x + b.width, w);
                EXPECT_LT(b.y + b.height, h);
            }
            // Bands are held to the body across the label. The 1e-9 covers rounding where the last
            // band ends exactly at the body's end.
            for (const zel::answers::Box& b : l.bands) {
                EXPECT_GE(b.x, l.body.x);
                EXPECT_LE(b.x + b.width, l.body.x + l.body.width + 1e-9);
            }
        }
}

} // namespace
