// SPDX-License-Identifier: MIT
#pragma once
// Where the main window's own windows go on the screen. Every rectangle here is a window's frame
// (its outer edges, title bar and borders included) or an area of the screen, in screen
// coordinates; `room` is the free area of the screen (without panels and docks).

#include <QList>
#include <QRect>
#include <QSize>

namespace zenovar {

// The frame moved the least distance that puts it whole on `room`, after shrinking it to room's
// width or height where it is wider or higher. A frame already on `room` stays as it is.
// clang-format off
//   room 0,0 1280x1024:  frame 739,146 575x471  -> 705,146 575x471  (34 pixels to the left)
//                        frame 100,100 575x471  -> unchanged
//   room 0,0 1024x768:   frame 739,600 575x471  -> 449,297 575x471
//   room 0,0 500x400:    frame 739,146 575x471  -> 0,0 500x400
// clang-format on
QRect FitOnRoom(const QRect& frame, const QRect& room);

// The same for a window whose contents scroll where it is made smaller than they are: where the
// frame is shrunk to the room's height (width), it is widened (heightened) by `scrollBar`, the
// room the scroll bar takes, as far as the room allows, so that the contents scroll one way
// only where they can.
// clang-format off
//   scrollBar 16, the main window's frame 407,8 574x686 (a 1-pixel border, a 20-pixel title bar):
//     room 0,0 1280x1024:  unchanged
//     room 0,0 1024x768:   unchanged
//     room 0,0 1024x600:   407,0 590x600   (moved up 8 pixels, 86 lower, 16 wider)
//     room 0,0 800x600:    210,0 590x600
//     room 0,0 960x540:    370,0 590x540   (1920x1080 at twice the scale)
//     room 0,0 560x400:    0,0 560x400     (scrolled both ways)
// clang-format on
QRect FitScrolledOnRoom(const QRect& frame, const QRect& room, int scrollBar);

// Where a window goes beside its owner without covering the owner's controls.
struct BesideOwner {
    QSize size;             // the frame size it would have
    QSize smallest;         // the smallest frame size it may be given to fit beside the owner
    QRect owner;            // the owner's frame
    QRect room;             // the free area of the screen
    QList<QRect> controls;  // never to be covered while there is room: the owner's controls
                            // and its title bar with the window manager's buttons
    int gap = 8;            // between the owner's frame and the window's
};

// The window's frame, the first of these that lies whole on the room:
//   1. at its size, to the right of the owner, else to its left, else below it;
//   2. the same, narrowed (for right and left) or lowered (below) to the room there, but no
//      smaller than `smallest`;
//   3. anywhere on the room clear of every control (over the owner, as when it fills the
//      screen), as large as there is room for up to its size but no smaller than `smallest`:
//      the largest such frame, then the one nearest the owner's right;
//   4. at its size (shrunk to the room only where the room is smaller) wherever on the room it
//      covers the least of the controls: the least total area of the controls it touches (a
//      control covered in part is as hidden as one covered whole), then the least area covered,
//      then the place nearest the owner's right.
// Beside the owner, the window's top is level with the owner's (below: its left with the
// owner's), moved only as far as the room needs.
// clang-format off
//   room 0,0 1024x768, the owner maximized on it, its title bar 0,0 1024x21, its controls in
//   its client area from 1,21 (the right-most ending at 560), size 622x481, smallest 362x261:
//     -> 561,21 463x481   (right of the controls, narrowed; under the title bar)
//   the same on 1366x768  -> 561,21 622x481
// clang-format on
QRect PlaceBesideOwner(const BesideOwner& place);

// The frame grown downwards, keeping its top, towards `height`, as far as the room and the
// obstacles below it allow; never made lower.
//   frame 989,8 622x481, height 700, room 0,0 1920x1080, nothing below  -> 989,8 622x700
//   the same with a control at 1000,600 100x20                          -> 989,8 622x592
QRect GrowDown(const QRect& frame, int height, const QRect& room, const QList<QRect>& obstacles);

}  // namespace zenovar
