#pragma once

#include <optional>

namespace bramblet {

// View and strip geometry in points: the origin is the top-left corner and y grows
// downwards. Screen geometry (origin bottom-left, y upwards) has its own type in the
// desktop layer; never mix the two.

struct Point {
  double x = 0;
  double y = 0;

  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  double width = 0;
  double height = 0;

  friend constexpr bool operator==(Size, Size) = default;
};

// A rectangle with a non-negative size; minY is its top edge, maxY its bottom edge.
// "No rectangle" (the starting point of a union of nothing) is std::nullopt, which is
// not the same as a rectangle of zero size: uniting with nothing gives the other one.
struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
  constexpr Rect(double x, double y, double width, double height)
      : origin{x, y}, size{width, height} {}

  constexpr double width() const { return size.width; }
  constexpr double height() const { return size.height; }
  constexpr double minX() const { return origin.x; }
  constexpr double minY() const { return origin.y; }
  constexpr double maxX() const { return origin.x + size.width; }
  constexpr double maxY() const { return origin.y + size.height; }
  constexpr double midX() const { return origin.x + size.width / 2; }
  constexpr double midY() const { return origin.y + size.height / 2; }

  constexpr Rect offsetBy(double dx, double dy) const {
    return Rect({origin.x + dx, origin.y + dy}, size);
  }

  constexpr Rect united(const Rect& other) const {
    const double left = minX() < other.minX() ? minX() : other.minX();
    const double top = minY() < other.minY() ? minY() : other.minY();
    const double right = maxX() > other.maxX() ? maxX() : other.maxX();
    const double bottom = maxY() > other.maxY() ? maxY() : other.maxY();
    return Rect(left, top, right - left, bottom - top);
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Union where the running result may still be "no rectangle".
constexpr Rect united(const std::optional<Rect>& soFar, const Rect& next) {
  return soFar ? soFar->united(next) : next;
}

}  // namespace bramblet
