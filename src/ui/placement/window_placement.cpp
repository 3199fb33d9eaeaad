// SPDX-License-Identifier: MIT
#include "ui/placement/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace zenovar {

namespace {

// The start that keeps a span of `length` from `start` inside [low, high] (inclusive), moving it
// the least; a span longer than the range starts at `low`.
int Clamp(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length + 1));
}

std::int64_t Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : std::int64_t(rect.width()) * rect.height();
}

// The frame of `size` to the right of, to the left of or below the owner, if the room has space
// for at least `smallest` there; it is as large as `size` where the room allows.
enum class Side { Right, Left, Below };

std::optional<QRect> Beside(const BesideOwner& place, Side side, QSize size) {
    const QRect& owner = place.owner;
    const QRect& room = place.room;
    int space = 0;  // across the side: width for right and left, height below
    switch (side) {
        case Side::Right:
            space = room.right() - (owner.right() + place.gap);
            break;
        case Side::Left:
            space = (owner.left() - place.gap) - room.left();
            break;
        case Side::Below:
            space = room.bottom() - (owner.bottom() + place.gap);
            break;
    }
    QSize frame = size.boundedTo(room.size());
    if (side == Side::Below) {
        frame.setHeight(std::min(frame.height(), space));
        if (frame.height() < place.smallest.height()) return std::nullopt;
        if (frame.width() < place.smallest.width()) return std::nullopt;
        const int left = Clamp(owner.left(), frame.width(), room.left(), room.right());
        return QRect(QPoint(left, owner.bottom() + place.gap + 1), frame);
    }
    frame.setWidth(std::min(frame.width(), space));
    if (frame.width() < place.smallest.width()) return std::nullopt;
    if (frame.height() < place.smallest.height()) return std::nullopt;
    const int top = Clamp(owner.top(), frame.height(), room.top(), room.bottom());
    const int left = side == Side::Right ? owner.right() + place.gap + 1
                                         : owner.left() - place.gap - frame.width();
    return QRect(QPoint(left, top), frame);
}

// Where the window covers the least of the controls, at its size shrunk to the room.
QRect LeastCovering(const BesideOwner& place) {
    const QRect& room = place.room;
    const QSize frame = place.size.boundedTo(room.size());
    // The best places have each edge on the room's edge or against a control's edge.
    std::vector<int> lefts = {room.left(), room.right() - frame.width() + 1,
                              place.owner.right() + place.gap + 1};
    std::vector<int> tops = {room.top(), room.bottom() - frame.height() + 1, place.owner.top()};
    for (const QRect& control : place.controls) {
        lefts.push_back(control.right() + 1);
        lefts.push_back(control.left() - frame.width());
        tops.push_back(control.bottom() + 1);
        tops.push_back(control.top() - frame.height());
    }
    const QPoint preferred(place.owner.right() + place.gap + 1, place.owner.top());

    using Score = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    Score best{std::numeric_limits<std::int64_t>::max(), 0, 0};
    QRect chosen(QPoint(Clamp(preferred.x(), frame.width(), room.left(), room.right()),
                        Clamp(preferred.y(), frame.height(), room.top(), room.bottom())),
                 frame);
    for (int left : lefts) {
        for (int top : tops) {
            const QRect candidate(QPoint(Clamp(left, frame.width(), room.left(), room.right()),
                                         Clamp(top, frame.height(), room.top(), room.bottom())),
                                  frame);
            std::int64_t touched = 0;
            std::int64_t covered = 0;
            for (const QRect& control : place.controls) {
                const std::int64_t overlap = Area(candidate.intersected(control));
                if (overlap == 0) continue;
                touched += Area(control);
                covered += overlap;
            }
            const QPoint away = candidate.topLeft() - preferred;
            const Score score{
                touched, covered,
                std::int64_t(away.x()) * away.x() + std::int64_t(away.y()) * away.y()};
            if (score < best) {
                best = score;
                chosen = candidate;
            }
        }
    }
    return chosen;
}

}  // namespace

QRect FitOnRoom(const QRect& frame, const QRect& room) {
    const QSize size = frame.size().boundedTo(room.size());
    return QRect(QPoint(Clamp(frame.left(), size.width(), room.left(), room.right()),
                        Clamp(frame.top(), size.height(), room.top(), room.bottom())),
                 size);
}

QRect PlaceBesideOwner(const BesideOwner& place) {
    const Side sides[] = {Side::Right, Side::Left, Side::Below};
    // At its size first, then as small as it may be made.
    for (const QSize smallest : {place.size, place.smallest.boundedTo(place.size)}) {
        BesideOwner sized = place;
        sized.smallest = smallest;
        for (Side side : sides)
            if (const std::optional<QRect> frame = Beside(sized, side, place.size)) return *frame;
    }
    return LeastCovering(place);
}

}  // namespace zenovar
