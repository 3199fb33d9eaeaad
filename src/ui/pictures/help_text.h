// SPDX-License-Identifier: MIT
#pragma once
// The help window's text: its lines, with the three formulas set as fractions, laid out in the
// part of the picture the help window shows, and drawn as one picture when the window is first
// shown.

#include <QFont>
#include <QPixmap>
#include <QString>

namespace zenovar {

// 584 x 453, grey italic text on white. Everything lies in the top-left 570 x 446, the part the
// help window shows: the largest text size (then the largest formula size) whose lines fit
// there, with the formulas' sub- and superscripts at least kSmallestScriptPixels high, the lines
// spread a little over what is left of the height. Drawn at a device pixel ratio: `ratio` times
// the pixels each way for a screen of that ratio.
QPixmap HelpPicture(qreal ratio = 1);

inline constexpr int kSmallestScriptPixels = 9;

// The fonts of the help picture: its text, its formulas (their scripts: FormulaScriptFont of it).
struct HelpFonts {
    QFont text;
    QFont formula;
};
HelpFonts HelpPictureFonts();

// The same text for screen readers: its lines run together with blanks, the formulas in the
// place they are drawn as plain text ("S = ϑ0² / g · sin 2α; h = ϑ0² / (2g) · sin²α;
// t = 2·ϑ0·sin α / g."), so that it begins "Программа "Зеновар" предназначена для решения задач
// школьного курса физики ...".
QString HelpTextToRead();

}  // namespace zenovar
