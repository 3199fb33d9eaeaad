#pragma once
// The program's pictures, drawn in code.

#include <QIcon>
#include <QPixmap>

namespace zenovar {

QPixmap TrajectoryPicture();  // 199 x 148: the throw with t, h, S, V0 and the angle marked
QPixmap FormulaPicture();     // 277 x 222: the three formulas for S, h and t
QPixmap HelpPicture();        // 584 x 453: the help text
QIcon ProgramIcon();

}  // namespace zenovar
