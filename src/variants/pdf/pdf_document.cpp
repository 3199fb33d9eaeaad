// SPDX-License-Identifier: MIT
#include "variants/pdf/pdf_document.h"

#include <cairo-pdf.h>

#include <stdexcept>

namespace zenovar::variants::pdf {

namespace {

// Pango measures in units of 1/PANGO_SCALE point.
double Points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

void Check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("the PDF could not be made: ") +
                                 cairo_status_to_string(status));
    }
}

}  // namespace

// Cairo's write callback, which appends to `bytes_`. An exception must not pass through cairo's C
// code, so it becomes CAIRO_STATUS_WRITE_ERROR. Cairo keeps that status on the surface, and Finish
// then throws.
cairo_status_t PdfDocument::Append(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps the address of `bytes_`, so the document must stay where it is. Copying is deleted,
// and no move is declared.
PdfDocument::PdfDocument(const std::string& title) {
    surface_ =
        cairo_pdf_surface_create_for_stream(&PdfDocument::Append, &bytes_, kA4Width, kA4Height);
    Check(cairo_surface_status(surface_));
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Зеновар");
    cr_ = cairo_create(surface_);
    // cairo_create returns an object even when it fails, so it is checked by status and destroyed
    // along with the surface.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("the PDF could not be made");
    }
}

// Finish sets both pointers to null, so after it the destructor frees nothing.
PdfDocument::~PdfDocument() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

LayoutPtr PdfDocument::Layout(const TextStyle& style, double width, std::string_view text,
                              std::size_t boldBytes) {
    LayoutPtr owned(pango_cairo_create_layout(cr_));
    PangoLayout* layout = owned.get();
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family);
    // The size is absolute, in device units, which on this surface are points.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Wraps at word boundaries and breaks inside a word only when the word alone is wider than
    // `width`.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // `boldBytes` is a byte offset into the UTF-8 text, not a count of characters.
    if (boldBytes > 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        PangoAttribute* bold = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
        bold->start_index = 0;
        bold->end_index = static_cast<guint>(boldBytes);
        pango_attr_list_insert(attributes, bold);
        pango_layout_set_attributes(layout, attributes);
        // The layout holds its own reference to the attribute list, so this reference is dropped
        // here.
        pango_attr_list_unref(attributes);
    }
    return owned;
}

double PdfDocument::Height(PangoLayout* layout) const {
    int width = 0;
    int height = 0;
    // Only the height is used. It is the logical height of all the wrapped lines.
    pango_layout_get_size(layout, &width, &height);
    return Points(height);
}

void PdfDocument::Draw(PangoLayout* layout, double x, double y) {
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout);
}

// The decoration is drawn before cairo_show_page ends the page. `page_` is the number of the page
// being drawn, starting at 1.
void PdfDocument::NewPage() {
    if (decoration_) decoration_(*this, page_);
    cairo_show_page(cr_);
    ++page_;
}

// The last page gets its decoration here, since NewPage never runs for it. Finishing the surface
// pushes the remaining bytes through Append. The status is read before the surface is destroyed,
// so a failure throws instead of returning a broken file.
std::string PdfDocument::Finish() {
    if (decoration_) decoration_(*this, page_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    Check(status);
    return std::move(bytes_);
}

PageFlow::PageFlow(PdfDocument& pdf, Margins margins)
    : pdf_(pdf), margins_(margins), y_(margins.top) {}

void PageFlow::NextPage() {
    pdf_.NewPage();
    y_ = margins_.top;
    pageEmpty_ = true;
}

void PageFlow::Add(PangoLayout* layout, double spaceBefore, bool keepTogether, double indent) {
    const double left = margins_.left + indent;
    const double bottom = kA4Height - margins_.bottom;
    const double height = pdf_.Height(layout);
    // No gap is added at the top of a fresh page.
    if (!pageEmpty_) y_ += spaceBefore;
    // A page is never abandoned while it is still empty, so a block taller than a whole page is
    // not pushed from page to page but falls through to be split.
    if (keepTogether && !pageEmpty_ && y_ + height > bottom) NextPage();
    if (y_ + height <= bottom) {
        pdf_.Draw(layout, left, y_);
        y_ += height;
        pageEmpty_ = false;
        return;
    }
    // Line by line, on as many pages as it takes.
    PangoLayoutIter* line = pango_layout_get_iter(layout);
    double shift = 0;  // the layout's y of the first line on this page, minus the page's y
    bool first = true;
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(line, nullptr, &logical);
        const double top = Points(logical.y);
        const double lineHeight = Points(logical.height);
        if (first) {
            shift = top - y_;
            first = false;
        }
        if (top - shift + lineHeight > bottom && !pageEmpty_) {
            NextPage();
            shift = top - y_;
        }
        const double baseline = Points(pango_layout_iter_get_baseline(line));
        // A single line is drawn from its baseline, not its top, so the baseline is moved by the
        // same shift.
        cairo_move_to(pdf_.cairo(), left, baseline - shift);
        pango_cairo_show_layout_line(pdf_.cairo(), pango_layout_iter_get_line_readonly(line));
        y_ = top - shift + lineHeight;
        pageEmpty_ = false;
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
}

}  // namespace zenovar::variants::pdf
