// SPDX-License-Identifier: MIT
#include "variants/pdf/answers_pdf.h"

#include "solver/school_form.h"
#include "variants/pdf/pdf_document.h"
#include "variants/variant_answers.h"

namespace zenovar::variants {

namespace {

using pdf::kA4Height;
using pdf::kA4Width;
using pdf::kMillimetre;

// Headings use the sans face and the body the serif face. The command line uses the monospace face
// so it can be copied as typed.
constexpr pdf::TextStyle kTitle{"DejaVu Sans", 16, true};
constexpr pdf::TextStyle kSubtitle{"DejaVu Sans", 11, false};
constexpr pdf::TextStyle kSmall{"DejaVu Sans", 8.5, false};
constexpr pdf::TextStyle kCommand{"DejaVu Sans Mono", 8.5, false};
constexpr pdf::TextStyle kBody{"DejaVu Serif", 11, false};
constexpr pdf::TextStyle kSolution{"DejaVu Serif", 9.5, false};

// Installed as the page decoration, so PdfDocument calls it as each page ends and once at Finish.
// The layout spans the whole page width and is centred, which puts the number in the middle of the
// foot. The colour is set back to black because cairo's source is shared state and later text
// would otherwise come out grey.
void PageNumber(pdf::PdfDocument& document, int page) {
    const pdf::LayoutPtr number =
        document.Layout(kSmall, kA4Width, "— " + std::to_string(page) + " —");
    pango_layout_set_alignment(number.get(), PANGO_ALIGN_CENTER);
    cairo_set_source_rgb(document.cairo(), 0.4, 0.4, 0.4);
    document.Draw(number.get(), 0, kA4Height - 12 * kMillimetre);
    cairo_set_source_rgb(document.cairo(), 0, 0, 0);
}

}  // namespace

std::string AnswersPdf(const VariantSet& set, bool solutions) {
    const VariantRequest& request = set.request.request;
    pdf::PdfDocument document("Ответы. " + set.request.title);
    document.SetPageDecoration(PageNumber);
    // The flow starts on an empty page, so the title's spaceBefore of 0 is skipped anyway, and
    // each later block adds its own gap.
    pdf::PageFlow flow(document, pdf::Margins{});

    flow.Add(document.Layout(kTitle, flow.width(), "Ответы").get(), 0, true);
    flow.Add(document.Layout(kSubtitle, flow.width(), set.request.title).get(), 4, true);
    flow.Add(document.Layout(kSmall, flow.width(), RequestDescription(set.request)).get(), 4, true);
    flow.Add(document.Layout(kCommand, flow.width(), CommandLineOf(set.request)).get(), 2, true);

    for (const Variant& variant : set.variants) {
        const std::string heading = "Вариант " + std::to_string(variant.number);
        const std::string text = heading + "\nДано: " + GivensText(request.given, variant.given) +
                                 "\nОтвет: " + AnswersText(variant.solution, request.digits);
        // heading.size() counts bytes, which is what Layout's boldBytes expects for UTF-8 text, so
        // exactly "Вариант N" is set bold. The whole block is kept together.
        flow.Add(document.Layout(kBody, flow.width(), text, heading.size()).get(), 12, true);
        // The solution is not kept together, so it may split across pages. It is narrowed by the
        // same indent it is moved right by, so its right edge matches the block above.
        if (solutions) {
            const std::string worked = SchoolForm(variant.solution, request.digits);
            constexpr double kIndent = 6 * kMillimetre;
            flow.Add(document.Layout(kSolution, flow.width() - kIndent, worked).get(), 6, false,
                     kIndent);
        }
    }
    return document.Finish();
}

}  // namespace zenovar::variants
