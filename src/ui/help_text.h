#pragma once
// The help window's text: its lines, with the three formulas set as fractions, laid out in the
// part of the picture the help window shows, and drawn as one picture when the window is first
// shown.

#include <QPixmap>

namespace zenovar {

// 584 x 453, grey italic text on white. Everything lies in the top-left 570 x 446, the part the
// help window shows: the largest text size (then the largest formula size) whose lines fit
// there, the lines spread a little over what is left of the height.
QPixmap HelpPicture();

}  // namespace zenovar
