// SPDX-License-Identifier: MIT
#include "ui/fonts/window_font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>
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

// The font's size in pixels, as Qt resolves a size in points, without loading the font.
int PixelsOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    return qRound(font.pointSizeF() * dpi / 72);
}

// The size to measure first: the largest at which every caption would fit were its letters as
// wide as kTypicalAdvance of the size, the average advance of Cyrillic and Latin text in the
// common sans faces (DejaVu Sans, Liberation Sans, Noto Sans: 0.52 to 0.6).
constexpr qreal kTypicalAdvance = 0.6;
int FirstSizeToMeasure(const std::vector<Caption>& captions) {
    qreal pixels = std::numeric_limits<qreal>::max();
    for (const Caption& caption : captions)
        pixels = std::min(pixels, caption.width / (caption.text.size() * kTypicalAdvance));
    return static_cast<int>(pixels);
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
// so sizes are not tried one by one from the system's size down: the first size measured is
// the one the captions' lengths suggest (FirstSizeToMeasure), at which the font is loaded once
// for everything, whether it stands alone included; then larger sizes up to the system's as long
// as the measured widths, taken in proportion, do not rule them out beyond doubt, or smaller
// ones until one fits. With whole-pixel (hinted) advances nothing is ruled out by proportion.
// No size is loaded that the window does not end up with, where the first guess is right.
QFont WindowFont(const QFont& system, const std::vector<Caption>& captions,
                 const QStringList& otherTexts) {
    const int systemPixels = PixelsOf(system);
    const int first = std::clamp(FirstSizeToMeasure(captions), kSmallestWindowPixelSize + 1,
                                 std::max(systemPixels, kSmallestWindowPixelSize + 1));
    // The face at the first size, standing alone: whether it has every character of the texts.
    QFont font = WithMerging(system, false);
    font.setPixelSize(systemPixels <= kSmallestWindowPixelSize ? kSmallestWindowPixelSize : first);
    const QRawFont face = QRawFont::fromFont(font);
    bool alone = face.isValid() && HasEveryCharacter(face, PrintableAscii());
    for (const Caption& caption : captions) alone = alone && HasEveryCharacter(face, caption.text);
    for (const QString& text : otherTexts) alone = alone && HasEveryCharacter(face, text);
    font = WithMerging(font, !alone);
    if (systemPixels <= kSmallestWindowPixelSize) return font;

    std::optional<Widths> chosen;
    const Widths measured = Measure(font, first, captions);
    if (Fits(measured, captions)) {
        chosen = measured;
        // Up to the system's size.
        for (int larger = first + 1; larger <= systemPixels; ++larger) {
            if (chosen->proportional && ClearlyTooWide(*chosen, larger, captions)) break;
            Widths wider = Measure(font, larger, captions);
            if (Fits(wider, captions)) chosen = std::move(wider);
        }
    } else {
        // Down to the first size that fits.
        for (int smaller = first - 1; smaller > kSmallestWindowPixelSize && !chosen; --smaller) {
            if (measured.proportional && ClearlyTooWide(measured, smaller, captions)) continue;
            Widths narrower = Measure(font, smaller, captions);
            if (Fits(narrower, captions)) chosen = std::move(narrower);
        }
    }
    font.setPixelSize(chosen ? chosen->pixels : kSmallestWindowPixelSize);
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

ApplicationFontWhileMakingControls::ApplicationFontWhileMakingControls(const QFont& font)
    : application_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
}

ApplicationFontWhileMakingControls::~ApplicationFontWhileMakingControls() {
    QGuiApplication::setFont(application_);
}

}  // namespace zenovar
