// SPDX-License-Identifier: MIT
#pragma once
// The main window's font.
//
// The window was drawn for a message font in which every caption fits the width it was drawn
// with. A wider system font would run the result labels over their fields, so the window keeps
// the system's font family and takes the largest size, up to the system's own (never below 9
// pixels), at which every caption fits.
//
// Where the system's font has every character of the window's own texts, the window uses that
// font on its own: Qt then loads one font engine for the window, where font merging would load
// one for every script in the texts (Cyrillic, Latin, the Greek of "α") and look up fallback
// fonts for each. A field whose text comes to hold a character the font lacks takes the font
// with fallbacks merged in (KeepForeignTextVisible).

#include <QFont>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <vector>

namespace zenovar {

inline constexpr int kSmallestWindowPixelSize = 9;

struct Caption {
    QString text;
    int width;  // the width the window was drawn with
};

// The window's font for the system's font `system`, the captions that must fit, and the other
// texts the window shows (buttons, list entries).
QFont WindowFont(const QFont& system, const std::vector<Caption>& captions,
                 const QStringList& otherTexts);

// Whether the font leaves out the fallback fonts that would show characters it lacks.
bool StandsAlone(const QFont& font);

// From now on, whenever the edit's text holds a character its font (standing alone) lacks, the
// edit takes the same font with fallbacks merged in, and keeps it.
void KeepForeignTextVisible(QLineEdit* edit);

// While it lives, the application's font is `font`, the window's, for the text Qt lays out while
// it makes a window's controls: a new line edit lays its empty text out in the application's
// font before it takes its own, which loads that font (a face and a size of it that nothing
// shows, with the lookup of its fallbacks: about 2 million instructions at start-up). The
// application's font is as it was afterwards.
class ApplicationFontWhileMakingControls {
public:
    explicit ApplicationFontWhileMakingControls(const QFont& font);
    ~ApplicationFontWhileMakingControls();
    ApplicationFontWhileMakingControls(const ApplicationFontWhileMakingControls&) = delete;
    ApplicationFontWhileMakingControls& operator=(const ApplicationFontWhileMakingControls&) =
        delete;

private:
    QFont application_;
};

}  // namespace zenovar
