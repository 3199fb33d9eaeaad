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

// The largest frame no larger than `place.size` and no smaller than `place.smallest` that lies
// on the room clear of every control, nearest the owner's right where several are as large.
std::optional<QRect> LargestClearPlace(const BesideOwner& place) {
    const QRect& room = place.room;
    const QSize size = place.size.boundedTo(room.size());
    const QSize smallest = place.smallest.boundedTo(size);
    const QPoint preferred(place.owner.right() + place.gap + 1, place.owner.top());
    // A clear place as large as it can be has its left and top edges on the room's edges or
    // against a control.
    std::vector<int> lefts = {room.left(), preferred.x()};
    std::vector<int> tops = {room.top(), preferred.y()};
    for (const QRect& control : place.controls) {
        lefts.push_back(control.right() + 1);
        tops.push_back(control.bottom() + 1);
    }
    using Score = std::tuple<std::int64_t, std::int64_t>;  // area (more is better), distance
    std::optional<Score> best;
    std::optional<QRect> chosen;
    for (int left : lefts) {
        if (left < room.left() || left + smallest.width() - 1 > room.right()) continue;
        for (int top : tops) {
            if (top < room.top() || top + smallest.height() - 1 > room.bottom()) continue;
            // Each width that ends at the room's edge or against a control, with the greatest
            // height it leaves clear.
            std::vector<int> widths = {std::min(size.width(), room.right() - left + 1)};
            for (const QRect& control : place.controls)
                if (control.left() > left)
                    widths.push_back(std::min(widths[0], control.left() - left));
            for (int width : widths) {
                if (width < smallest.width()) continue;
                int height = std::min(size.height(), room.bottom() - top + 1);
                for (const QRect& control : place.controls) {
                    if (control.right() < left || control.left() > left + width - 1) continue;
                    if (control.bottom() < top) continue;
                    height = std::min(height, std::max(0, control.top() - top));
                }
                if (height < smallest.height()) continue;
                const QRect candidate(left, top, width, height);
                const QPoint away = candidate.topLeft() - preferred;
                const Score score{
                    -std::int64_t(width) * height,
                    std::int64_t(away.x()) * away.x() + std::int64_t(away.y()) * away.y()};
                if (!best || score < *best) {
                    best = score;
                    chosen = candidate;
                }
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

QRect FitScrolledOnRoom(const QRect& frame, const QRect& room, int scrollBar) {
    if (room.contains(frame)) return frame;
    QSize size = frame.size().boundedTo(room.size());
    const bool scrollsDown = size.height() < frame.height();
    if (scrollsDown) size.setWidth(std::min(size.width() + scrollBar, room.width()));
    if (size.width() < frame.width() && !scrollsDown)
        size.setHeight(std::min(size.height() + scrollBar, room.height()));
    return FitOnRoom(QRect(frame.topLeft(), size), room);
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
    if (const std::optional<QRect> frame = LargestClearPlace(place)) return *frame;
    return LeastCovering(place);
}

QRect GrowDown(const QRect& frame, int height, const QRect& room, const QList<QRect>& obstacles) {
    int bottom = std::min(frame.top() + height - 1, room.bottom());
    for (const QRect& obstacle : obstacles) {
        if (obstacle.right() < frame.left() || obstacle.left() > frame.right()) continue;
        if (obstacle.top() > frame.bottom()) bottom = std::min(bottom, obstacle.top() - 1);
    }
    QRect grown = frame;
    grown.setBottom(std::max(frame.bottom(), bottom));
    return grown;
}

}  // namespace zenovar
