// SPDX-License-Identifier: MIT
// --labels: a sheet of labels for the drawer, drawn with cairo into a PDF (as many pages as
// the labels need) or an SVG of the first sheet. cairo rather than the window's toolkit: the
// command line stays free of it, and cairo writes both forms and embeds the fonts it uses.
#if ZEL_LABELS
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#endif
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "zel/answers/escape.h"
#include "zel/answers/labels.h"
#include "zel/cli/modes.h"
#include "zel/cli/networks.h"

namespace zel::cli {
namespace {

#if ZEL_LABELS
// cairo is loaded when labels are drawn, not linked: linked, it and the twenty libraries it
// brings are loaded at every start of the program, which then takes two and a half times as
// long for every other tool.
#define ZEL_CAIRO_FUNCTIONS(F) \
    F(cairo_clip) F(cairo_create) F(cairo_destroy) F(cairo_fill) F(cairo_font_extents) \
    F(cairo_line_to) F(cairo_move_to) F(cairo_pdf_surface_create_for_stream) \
    F(cairo_pdf_surface_set_metadata) F(cairo_rectangle) F(cairo_restore) F(cairo_save) \
    F(cairo_scale) F(cairo_select_font_face) F(cairo_set_font_size) F(cairo_set_line_width) \
    F(cairo_set_source_rgb) F(cairo_show_page) F(cairo_show_text) F(cairo_status) \
    F(cairo_status_to_string) F(cairo_stroke) F(cairo_surface_destroy) F(cairo_surface_finish) \
    F(cairo_surface_status) F(cairo_svg_surface_create_for_stream) \
    F(cairo_svg_surface_set_document_unit) F(cairo_text_extents) F(cairo_translate)

// Draws resistor labels onto sheets and writes them to one file. runLabels checks the request,
// asks the answers library for the sheet and labels, and makes sure cairo loads before drawSheets
// calls it through the shared `cairo` pointer. drawSheets first measures all labels with
// smallSizes, so the small texts share one size, then has drawLabel paint each in its own cell.
// cairo's output gathers in a string, which writeWhole puts on disk only when the drawing has
// succeeded.
struct Cairo {
// decltype only reads the type from cairo's header and never evaluates the name, so the members
// match the real signatures without making the program link to the library.
#define ZEL_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    ZEL_CAIRO_FUNCTIONS(ZEL_CAIRO_POINTER)
#undef ZEL_CAIRO_POINTER
};

// cairo's functions, or none when its library cannot be loaded.
const Cairo* loadCairo() {
    // A static local, so the library is looked for once and a failure is remembered as well as a
    // success. The handle is never closed, which keeps the function pointers valid until the
    // process ends.
    static const std::optional<Cairo> loaded = []() -> std::optional<Cairo> {
        // RTLD_NOW resolves the library's symbols here, so a broken installation fails as a load
        // error and not in the middle of a drawing. RTLD_LOCAL keeps its names out of the lookups
        // of other libraries.
        void* library = ::dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        Cairo c;
        bool all = true;
// `#name` is the text dlsym looks up and `c.name` the member of the same name, so the list of
// functions is the only place to add one. A single missing function, as in an older cairo, makes
// the whole library count as absent.
#define ZEL_CAIRO_LOOK_UP(name)                                                                    \
    c.name = reinterpret_cast<decltype(c.name)>(::dlsym(library, #name));                         \
    all = all && c.name != nullptr;
        ZEL_CAIRO_FUNCTIONS(ZEL_CAIRO_LOOK_UP)
#undef ZEL_CAIRO_LOOK_UP
        if (!all)
            return std::nullopt;
        return c;
    }();
    // Points into the static above, so callers may keep it.
    return loaded ? &*loaded : nullptr;
}

// The functions the drawing below calls, set by drawSheets.
const Cairo* cairo = nullptr;

constexpr double kPointsPerMm = 72 / 25.4;
constexpr const char* kFace = "DejaVu Sans";

// cairo's write callback: `closure` is the string handed over when the surface was created, which
// must therefore outlive the surface.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

enum class Align { Left, Centre };

// `text` as large as fits `box` (at most `most`), its ink and its advance within it; the size
// it takes. Drawn unless `measure`.
double fitText(cairo_t* cr, const std::string& text, const answers::Box& box, bool bold,
               Align align, double most = 1e9, bool measure = false) {
    // Empty text has no extents to divide by. Returning `most` leaves the running minimum of
    // smallSizes as it was.
    if (text.empty())
        return most;
    cairo->cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // Measured at size 1, the extents are factors that only need multiplying by the final size.
    cairo->cairo_set_font_size(cr, 1);
    cairo_font_extents_t font;
    cairo->cairo_font_extents(cr, &font);
    cairo_text_extents_t ink;
    cairo->cairo_text_extents(cr, text.c_str(), &ink);
    // Ink may start left of the origin or reach past the advance, as slanted or wide glyphs do.
    // Taking the wider of ink and advance on each side keeps both within the box; the same is done
    // for height with the font's ascent and descent.
    const double left = std::min(0.0, ink.x_bearing);
    const double right = std::max(ink.x_advance, ink.x_bearing + ink.width);
    const double top = std::max(font.ascent, -ink.y_bearing);
    const double bottom = std::max(font.descent, ink.y_bearing + ink.height);
    // The tightest of height, width and cap wins. In a box 20 wide and 6 high, a text 5 wide and
    // 1.2 high at size 1 could be 4 by width and 5 by height, so it gets 4.
    const double size = std::min({box.height / (top + bottom), box.width / (right - left), most});
    if (measure)
        return size;
    cairo->cairo_set_font_size(cr, size);
    const double width = (right - left) * size;
    const double x = align == Align::Centre ? box.x + (box.width - width) / 2 : box.x;
    // The move sets the baseline origin, not a corner. `left` is zero or negative, so subtracting
    // it shifts the origin right until the ink starts at x. Vertically, a box 10 high with top
    // 0.9, bottom 0.3 and size 5 has text 6 high, 2 spare above it, and its baseline at 2 + 4.5 =
    // 6.5.
    cairo->cairo_move_to(cr, x - left * size,
                  box.y + (box.height - (top + bottom) * size) / 2 + top * size);
    cairo->cairo_show_text(cr, text.c_str());
    return size;
}

// Rgb counts to 255 and cairo to 1: 143 becomes about 0.56.
void setColour(cairo_t* cr, answers::Rgb c) {
    cairo->cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void rectangle(cairo_t* cr, const answers::Box& b) {
    cairo->cairo_rectangle(cr, b.x, b.y, b.width, b.height);
}

// The sizes of the small texts: one for all labels of a sheet, the largest that fits each.
struct SmallSizes {
    // So large that it sets no limit: the first text measured replaces it.
    double codes = 1e9, note = 1e9;
};

// Each call passes the smallest size so far as the cap, so the result can only shrink. All labels
// are measured, even those beyond the first sheet that an SVG leaves out.
SmallSizes smallSizes(cairo_t* cr, const std::vector<answers::Label>& labels, double width,
                      double height) {
    SmallSizes sizes;
    for (const answers::Label& label : labels) {
        // The layout depends on the number of bands, so labels of one sheet can have different
        // boxes and each must be measured in its own.
        const answers::LabelLayout l = answers::labelLayout(width, height, label.bands.size());
        sizes.codes = fitText(cr, label.codes, l.codes, false, Align::Left, sizes.codes, true);
        sizes.note = fitText(cr, label.note, l.note, false, Align::Left, sizes.note, true);
    }
    return sizes;
}

// Works in millimetres from the label's own top left corner; drawSheets has moved the origin
// there.
void drawLabel(cairo_t* cr, const answers::Label& label, double width, double height,
               const SmallSizes& sizes) {
    const answers::LabelLayout l = answers::labelLayout(width, height, label.bands.size());
    cairo->cairo_set_source_rgb(cr, 0, 0, 0);
    // The value has no shared cap: each one is as large as its own box allows.
    fitText(cr, label.value, l.value, true, Align::Centre);
    cairo->cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    fitText(cr, label.codes, l.codes, false, Align::Left, sizes.codes);
    fitText(cr, label.note, l.note, false, Align::Left, sizes.note);
    if (label.bands.empty())
        return;
    // The line widths follow the drawing's height: at 5 mm the lead is 0.3 mm thick and the
    // outline below 0.1 mm.
    const double line = l.drawing.height * 0.06;
    cairo->cairo_set_line_width(cr, line);
    cairo->cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    // The lead runs the whole width and is painted first, so that the body covers its middle and
    // only the two ends show.
    cairo->cairo_move_to(cr, l.drawing.x + line / 2, l.leadY);
    cairo->cairo_line_to(cr, l.drawing.x + l.drawing.width - line / 2, l.leadY);
    cairo->cairo_stroke(cr);
    // Carbon film beige for four bands, metal film blue for five.
    setColour(cr,
              label.bands.size() >= 5 ? answers::Rgb{143, 180, 217} : answers::Rgb{222, 200, 150});
    rectangle(cr, l.body);
    cairo->cairo_fill(cr);
    // `l.bands` runs parallel to `label.bands`, since the layout was made for that many bands.
    for (std::size_t i = 0; i < label.bands.size(); ++i) {
        setColour(cr, answers::bandColour(label.bands[i]));
        rectangle(cr, l.bands[i]);
        cairo->cairo_fill(cr);
    }
    // A hairline round the body and its bands, so that a white or silver band shows on paper.
    cairo->cairo_set_line_width(cr, line / 3);
    cairo->cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    // A stroke lies half on each side of its path. Half the hairline's width, line / 6, moves the
    // path in so that the outline ends at the body's edge.
    const double in = line / 6;
    cairo->cairo_rectangle(cr, l.body.x + in, l.body.y + in, l.body.width - 2 * in,
                    l.body.height - 2 * in);
    cairo->cairo_stroke(cr);
}

// The pages in `bytes`: every sheet for a PDF, the first for an SVG.
std::string drawSheets(const answers::LabelsAnswer& answer, bool svg) {
    cairo = loadCairo(); // runLabels has seen that it loads
    std::string bytes;
    const answers::LabelSheet& s = answer.sheet;
    cairo_surface_t* surface =
        svg ? cairo->cairo_svg_surface_create_for_stream(append, &bytes, s.pageWidth * kPointsPerMm,
                                                  s.pageHeight * kPointsPerMm)
            : cairo->cairo_pdf_surface_create_for_stream(append, &bytes, s.pageWidth * kPointsPerMm,
                                                  s.pageHeight * kPointsPerMm);
    if (!svg)
        cairo->cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                       ("Resistor labels, " + s.title).c_str());
    else
        cairo->cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_MM);
    cairo_t* cr = cairo->cairo_create(surface);
    // From here on all coordinates and font sizes are in millimetres, the unit of the sheet's
    // measures.
    cairo->cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    const std::size_t per = static_cast<std::size_t>(s.perSheet());
    const std::size_t count = svg ? std::min(per, answer.labels.size()) : answer.labels.size();
    const SmallSizes sizes = smallSizes(cr, answer.labels, s.labelWidth, s.labelHeight);
    for (std::size_t i = 0; i < count; ++i) {
        // A new page starts before the first label of the next sheet, not after the last of a full
        // one, so a full last sheet is not followed by a blank page. With 21 to a sheet, label 21,
        // counted from 0, opens page two.
        if (i > 0 && i % per == 0)
            cairo->cairo_show_page(cr);
        // Cells fill row by row. With 21 labels in 3 columns, label 28 is at 7 on its sheet:
        // column 1, row 2.
        const std::size_t at = i % per;
        const int column = static_cast<int>(at % static_cast<std::size_t>(s.columns));
        const int row = static_cast<int>(at / static_cast<std::size_t>(s.columns));
        // Translation and clip both add to what is there, so each label must start from the saved
        // state. Without the restore the next label would be shifted twice and clipped to nothing.
        cairo->cairo_save(cr);
        cairo->cairo_translate(cr, s.left + column * s.pitchX, s.top + row * s.pitchY);
        cairo->cairo_rectangle(cr, 0, 0, s.labelWidth, s.labelHeight);
        cairo->cairo_clip(cr); // the layout keeps inside; the clip makes it certain
        drawLabel(cr, answer.labels[i], s.labelWidth, s.labelHeight, sizes);
        cairo->cairo_restore(cr);
    }
    cairo->cairo_show_page(cr);
    // A cairo context keeps its first error and ignores later calls, so one look after all drawing
    // is enough. It has to come before the context is destroyed.
    const cairo_status_t status = cairo->cairo_status(cr);
    cairo->cairo_destroy(cr);
    // Finishing makes cairo write out what remains through `append`, so `bytes` is complete only
    // after it. The surface's status can still be read then, but not after its destruction.
    cairo->cairo_surface_finish(surface);
    const cairo_status_t finished = cairo->cairo_surface_status(surface);
    cairo->cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            std::string("drawing the labels failed: ") +
            cairo->cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : finished));
    return bytes;
}
#else
// Lets runLabels compile without cairo; it returns before reaching this call.
std::string drawSheets(const answers::LabelsAnswer&, bool) {
    return {};
}
#endif

// `bytes` into `path` whole or not at all: written beside it, then renamed over it.
std::string writeWhole(const std::string& path, const std::string& bytes) {
    // In the same directory, hence on the same file system, where rename replaces the old file in
    // one step. Until then a file already at `path` is untouched.
    const std::string partial = path + ".part";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::strerror(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept before close and unlink, which may change errno.
            const std::string error = std::strerror(errno);
            ::close(fd);
            ::unlink(partial.c_str());
            return error;
        }
        // write may take only part of what it is given; the loop goes on from there.
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so a failing close stops the rename.
    if (::close(fd) != 0 || ::rename(partial.c_str(), path.c_str()) != 0) {
        const std::string error = std::strerror(errno);
        ::unlink(partial.c_str());
        return error;
    }
    return {};
}

} // namespace

// Returns 0 when all labels are written, 1 when an SVG left some out, and 2 when the request is
// refused or something fails. Nothing is written to disk until every check has passed.
int runLabels(const Request& request) {
#if !ZEL_LABELS
    say("zelcalc-cli: this zelcalc-cli was built without cairo, and draws no labels");
    return 2;
#endif
    if (request.stock && (request.series || request.range))
        return usageError(std::string("'--stock' does not go with '") +
                          (request.series ? "--series" : "--range") + "'");
    if (!request.output)
        return usageError("'--labels' needs '--output FILE.pdf' or '--output FILE.svg'");
    const std::string path(*request.output);
    // The length test refuses a bare ".svg", which has no name before the ending. The comparison
    // minds case, so "a.SVG" is refused too.
    const bool svg = path.size() > 4 && path.ends_with(".svg");
    if (!svg && !(path.size() > 4 && path.ends_with(".pdf")))
        return usageError("the file of '--output' must end in .pdf or .svg, not " +
                          answers::quoted(path, '\''));
    const answers::SheetOrRefusal sheet =
        answers::labelSheet(request.sheet.value_or("L7157"), request.labelSize);
    if (sheet.refusal)
        return refused(sheet.refusal);
    std::optional<answers::Stock> stock;
    const answers::LabelsAnswer answer = answers::labelsAnswer(
        choiceOf({request.series, request.range, request.stock}, stock), sheet.sheet);
    if (!answer.ok())
        return refused(answer.refusal);
#if ZEL_LABELS
    // drawSheets uses the loaded functions without testing them, so this has to come first.
    if (!loadCairo()) {
        say("zelcalc-cli: labels are drawn with cairo, whose library (libcairo2) cannot be "
            "loaded: install libcairo2");
        return 2;
    }
#endif
    const std::string bytes = drawSheets(answer, svg);
    if (const std::string error = writeWhole(path, bytes); !error.empty()) {
        say("zelcalc-cli: cannot write " + answers::quoted(path, '\'') + ": " + error);
        return 2;
    }
    const std::size_t per = static_cast<std::size_t>(sheet.sheet.perSheet());
    // Must count as drawSheets does, or the message would not match the file. For 80 labels at 65
    // a sheet, a PDF tells of 80 labels on 2 sheets and an SVG of 65 on 1.
    const std::size_t labels = svg ? std::min(per, answer.labels.size()) : answer.labels.size();
    const std::size_t sheets = svg ? 1 : answer.sheets;
    const std::string told = std::to_string(labels) + (labels == 1 ? " label on " : " labels on ") +
                             std::to_string(sheets) + (sheets == 1 ? " sheet of " : " sheets of ") +
                             sheet.sheet.name + " in " + answers::quoted(path, '\'') + "\n";
    // The file is already in place here; a failed standard output still makes the exit status 2.
    if (printText(told) != 0)
        return 2;
    if (svg && answer.labels.size() > per) {
        say("zelcalc-cli: the SVG holds one sheet, the first " + std::to_string(per) + " of " +
            std::to_string(answer.labels.size()) + " labels; a PDF holds them all");
        return 1;
    }
    return 0;
}

} // namespace zel::cli
