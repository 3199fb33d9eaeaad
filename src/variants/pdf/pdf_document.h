// SPDX-License-Identifier: MIT
#pragma once
// A PDF of A4 pages made in memory with cairo, its text set by pango (fontconfig finds the fonts:
// DejaVu Serif and DejaVu Sans, which hold the Cyrillic letters and the subscripts), and a flow
// that puts blocks of text one under another, page after page.
//
//   PdfDocument pdf("Карточки");
//   TextStyle body{"DejaVu Serif", 11};
//   LayoutPtr layout = pdf.Layout(body, width, "Тело бросили …");
//   pdf.Draw(layout.get(), x, y);
//   pdf.NewPage();
//   std::string bytes = pdf.Finish();      // the whole file
//
//   PageFlow flow(pdf, margins);          // top to bottom, a new page when one is full
//   flow.Add(layout.get(), 6, /*keepTogether*/ true);
//
// Sizes are in points (1/72 inch); an A4 page is 595,28 × 841,89. A block kept together goes to
// the next page whole when it does not fit on this one; another block is split between its lines.
// Cairo stamps the file with the time it was made, so two runs differ in those bytes only.

#include <pango/pangocairo.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zenovar::variants::pdf {

inline constexpr double kA4Width = 595.28;
inline constexpr double kA4Height = 841.89;
inline constexpr double kMillimetre = 72 / 25.4;

struct LayoutUnref {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutUnref>;

struct TextStyle {
    const char* family = "DejaVu Serif";
    double size = 11;  // points
    bool bold = false;
};

class PdfDocument {
public:
    explicit PdfDocument(const std::string& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    cairo_t* cairo() const { return cr_; }
    // `text` set in `style`, wrapped at `width` points (plain text, no markup), its first
    // `boldBytes` bytes in bold.
    LayoutPtr Layout(const TextStyle& style, double width, std::string_view text,
                     std::size_t boldBytes = 0);
    double Height(PangoLayout* layout) const;
    void Draw(PangoLayout* layout, double x, double y);
    // Draws whatever every page has (a footer) on page `page`, when the page is done.
    void SetPageDecoration(std::function<void(PdfDocument&, int page)> decoration) {
        decoration_ = std::move(decoration);
    }
    void NewPage();
    int page() const { return page_; }
    // The file's bytes; the document takes no more drawing.
    std::string Finish();

private:
    static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length);

    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::function<void(PdfDocument&, int)> decoration_;
    int page_ = 1;
};

struct Margins {
    double left = 20 * kMillimetre;
    double right = 15 * kMillimetre;
    double top = 15 * kMillimetre;
    double bottom = 18 * kMillimetre;
};

class PageFlow {
public:
    PageFlow(PdfDocument& pdf, Margins margins);

    double width() const { return kA4Width - margins_.left - margins_.right; }
    // Draws `layout` `spaceBefore` points below what is there (not at the top of a page),
    // `indent` points right of the margin.
    void Add(PangoLayout* layout, double spaceBefore, bool keepTogether, double indent = 0);

private:
    void NextPage();

    PdfDocument& pdf_;
    Margins margins_;
    double y_;
    bool pageEmpty_ = true;
};

}  // namespace zenovar::variants::pdf
