// SPDX-License-Identifier: MIT
#include "variants/pdf/cards_pdf.h"

#include "variants/pdf/pdf_document.h"
#include "variants/problem_text.h"

namespace zenovar::variants {

namespace {

using pdf::kA4Height;
using pdf::kA4Width;
using pdf::kMillimetre;

// The margin is around the whole grid of cards, and the padding is inside each card.
constexpr double kMargin = 10 * kMillimetre;
constexpr double kPadding = 5 * kMillimetre;
constexpr double kHeadingSize = 20;
constexpr double kTextSize = 12.5;
constexpr double kSmallestTextSize = 7;
constexpr double kGap = 3 * kMillimetre;  // between the number and the problem

// save and restore keep the grey colour, thin width and dash from applying to the text drawn
// afterwards.
void CutLines(cairo_t* cr, double x, double y, double width, double height) {
    static constexpr double kDash[] = {4, 3};
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 0.5);
    cairo_set_dash(cr, kDash, 2, 0);
    cairo_rectangle(cr, x, y, width, height);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

std::string CardsPdf(const VariantSet& set) {
    const VariantRequest& request = set.request.request;
    const std::string g(GravityText(*request.g));
    pdf::PdfDocument document("Карточки. " + set.request.title);
    // (595,28 − 2·28,35) / 2 ≈ 269,3 pt ≈ 95 mm wide and (841,89 − 2·28,35) / 4 ≈ 196,3 pt ≈ 69 mm
    // tall.
    const double cardWidth = (kA4Width - 2 * kMargin) / kCardColumns;
    const double cardHeight = (kA4Height - 2 * kMargin) / kCardRows;
    const double textWidth = cardWidth - 2 * kPadding;

    int onPage = 0;
    for (const Variant& variant : set.variants) {
        // A new page starts only when a ninth card actually follows, so no empty page is left at
        // the end.
        if (onPage == kCardColumns * kCardRows) {
            document.NewPage();
            onPage = 0;
        }
        // Cards fill a page row by row: onPage 5 goes to column 1, row 2.
        const double x = kMargin + (onPage % kCardColumns) * cardWidth;
        const double y = kMargin + (onPage / kCardColumns) * cardHeight;
        ++onPage;
        CutLines(document.cairo(), x, y, cardWidth, cardHeight);

        const pdf::LayoutPtr heading =
            document.Layout({"DejaVu Sans", kHeadingSize, true}, textWidth,
                            "Вариант " + std::to_string(variant.number));
        const double headingHeight = document.Height(heading.get());
        const double room = cardHeight - 2 * kPadding - headingHeight - kGap;
        const std::string problem = ProblemText(request.given, variant.given, g);
        double size = kTextSize;
        pdf::LayoutPtr text = document.Layout({"DejaVu Serif", size, false}, textWidth, problem);
        // The text shrinks by half a point from 12,5 down to 7. At 7 it is drawn even if it is
        // still taller than the room.
        while (document.Height(text.get()) > room && size > kSmallestTextSize) {
            size -= 0.5;
            text = document.Layout({"DejaVu Serif", size, false}, textWidth, problem);
        }
        document.Draw(heading.get(), x + kPadding, y + kPadding);
        document.Draw(text.get(), x + kPadding, y + kPadding + headingHeight + kGap);
    }
    return document.Finish();
}

}  // namespace zenovar::variants
