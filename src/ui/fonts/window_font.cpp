// SPDX-License-Identifier: MIT
#include "ui/fonts/window_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRawFont>

#include <cmath>
#include <optional>

namespace zenovar {

namespace {

// The font with or without fallback fonts merged in for the characters it lacks.
QFont WithMerging(QFont font, bool merging) {
    const int strategy = font.styleStrategy();
    font.setStyleStrategy(QFont::StyleStrategy(merging ? strategy & ~QFont::NoFontMerging
                                                       : strategy | QFont::NoFontMerging));
    return font;
}

bool HasEveryCharacter(const QRawFont& face, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (!face.supportsCharacter(c)) return false;
    }
    return true;
}

// What a user types: printable ASCII.
QString PrintableAscii() {
    QString text;
    for (char c = ' '; c < 0x7F; ++c) text += QLatin1Char(c);
    return text;
}

// A text's width from the face's own advances, without shaping (so without kerning).
qreal PlainWidth(const QRawFont& face, const QString& text) {
    qreal width = 0;
    for (const QPointF& advance : face.advancesForGlyphIndexes(face.glyphIndexesForString(text)))
        width += advance.x();
    return width;
}

// The captions' widths at one size.
struct Widths {
    int pixels;
    std::vector<qreal> of;
    // Fractional (unhinted) advances: the widths grow in proportion to the size.
    bool proportional = false;
};

// Exact widths, shaped as the labels draw them.
Widths Measure(QFont font, int pixels, const std::vector<Caption>& captions) {
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    // The font is loaded for all scripts at once when it stands alone. Loading it for the common
    // script first reuses what loading the system's font looked up already; for the script of
    // the first caption (Cyrillic) the lookup would be made again.
    metrics.ascent();
    Widths widths{pixels, {}};
    for (const Caption& caption : captions) {
        const qreal width = metrics.horizontalAdvance(caption.text);
        widths.of.push_back(width);
        widths.proportional = widths.proportional || width != std::floor(width);
    }
    return widths;
}

// A width in whole pixels is the exact one rounded.
bool Fits(const Widths& widths, const std::vector<Caption>& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (qRound(widths.of[i]) > captions[i].width) return false;
    }
    return true;
}

// Too wide beyond doubt at `pixels`, by the widths at another size taken in proportion: by more
// than the half pixel a width is rounded by, plus a 64th of a pixel per character for the
// rounding of each advance, twice over.
bool ClearlyTooWide(const Widths& widths, int pixels, const std::vector<Caption>& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const qreal slack = 1.0 + qreal(captions[i].text.size()) / 32;
        if (widths.of[i] * pixels / widths.pixels > captions[i].width + slack) return true;
    }
    return false;
}

}  // namespace

bool StandsAlone(const QFont& font) { return font.styleStrategy() & QFont::NoFontMerging; }

// Each size measured loads the font at that size, which costs more than the rest of the window,
// so sizes are not tried one by one. Where to start is judged from the captions' widths at the
// system's size: from the face's plain advances when the font stands alone (the face is loaded
// for any text field in any case), measured otherwise. Plain advances leave out kerning, so they
// only choose the first size to measure: the size chosen is always measured, and so is every
// larger size that its measured widths, taken in proportion, do not rule out beyond doubt. With
// whole-pixel (hinted) advances nothing is ruled out by proportion.
QFont WindowFont(const QFont& system, const std::vector<Caption>& captions,
                 const QStringList& otherTexts) {
    const QRawFont face = QRawFont::fromFont(system);
    bool alone = face.isValid() && HasEveryCharacter(face, PrintableAscii());
    for (const Caption& caption : captions) alone = alone && HasEveryCharacter(face, caption.text);
    for (const QString& text : otherTexts) alone = alone && HasEveryCharacter(face, text);
    QFont font = WithMerging(system, !alone);

    const int systemPixels = alone ? qRound(face.pixelSize()) : QFontInfo(system).pixelSize();
    if (systemPixels <= kSmallestWindowPixelSize) {
        font.setPixelSize(kSmallestWindowPixelSize);
        return font;
    }

    Widths start{systemPixels, {}};
    if (alone) {
        for (const Caption& caption : captions) {
            const qreal width = PlainWidth(face, caption.text);
            start.of.push_back(width);
            start.proportional = start.proportional || width != std::floor(width);
        }
    } else {
        start = Measure(font, systemPixels, captions);
        if (Fits(start, captions)) {
            font.setPixelSize(systemPixels);
            return font;
        }
    }

    // Down from the system's size to the first size that fits.
    std::optional<Widths> chosen;
    for (int pixels = systemPixels; pixels > kSmallestWindowPixelSize && !chosen; --pixels) {
        if (start.proportional && ClearlyTooWide(start, pixels, captions)) continue;
        if (!alone && pixels == systemPixels) continue;  // measured above
        Widths measured = Measure(font, pixels, captions);
        if (Fits(measured, captions)) chosen = std::move(measured);
    }
    if (!chosen) {
        font.setPixelSize(kSmallestWindowPixelSize);
        return font;
    }

    // Up again where the start was only estimated.
    if (alone) {
        const Widths anchor = *chosen;
        for (int larger = anchor.pixels + 1; larger <= systemPixels; ++larger) {
            if (anchor.proportional && ClearlyTooWide(anchor, larger, captions)) break;
            Widths measured = Measure(font, larger, captions);
            if (Fits(measured, captions)) chosen = std::move(measured);
        }
    }
    font.setPixelSize(chosen->pixels);
    return font;
}

void KeepForeignTextVisible(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QFont font = edit->font();
        if (!StandsAlone(font)) return;
        const QFontMetrics metrics(font);
        char32_t checked = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text.at(i).unicode();
            // The window's font stands alone only with every printable ASCII character, and
            // control characters are drawn by no font.
            if (c < 0x80) continue;
            const bool pair =
                QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (pair) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                ++i;
            }
            if (c == checked) continue;
            if (!metrics.inFontUcs4(c)) {
                edit->setFont(WithMerging(font, true));
                return;
            }
            checked = c;
        }
    });
}

}  // namespace zenovar
