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

// Where a window goes beside its owner without covering the owner's controls.
struct BesideOwner {
    QSize size;             // the frame size it would have
    QSize smallest;         // the smallest frame size it may be given to fit beside the owner
    QRect owner;            // the owner's frame
    QRect room;             // the free area of the screen
    QList<QRect> controls;  // the owner's controls, never to be covered while there is room
    int gap = 8;            // between the owner's frame and the window's
};

// The window's frame, the first of these that lies whole on the room:
//   1. at its size, to the right of the owner, else to its left, else below it;
//   2. the same, narrowed (for right and left) or lowered (below) to the room there, but no
//      smaller than `smallest`;
//   3. at its size (shrunk to the room only where the room is smaller) wherever on the room it
//      covers the least of the controls: the least total area of the controls it touches (a
//      control covered in part is as hidden as one covered whole), then the least area covered,
//      then the place nearest the owner's right.
// Beside the owner, the window's top is level with the owner's (below: its left with the
// owner's), moved only as far as the room needs.
QRect PlaceBesideOwner(const BesideOwner& place);

}  // namespace zenovar
