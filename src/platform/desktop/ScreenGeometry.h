#pragma once

#include <algorithm>

namespace bramblet {

// Screen positions in points with the origin at the bottom-left corner of the main screen and
// y growing upwards: the coordinates the status item, panel and overlay formulas are written in.
// Only ScreenCoordinates converts them to Qt's top-down coordinates.
struct ScreenPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct ScreenRect {
  ScreenPoint origin;  // the bottom-left corner
  ScreenSize size;

  constexpr double minX() const { return origin.x; }
  constexpr double maxX() const { return origin.x + size.width; }
  constexpr double midX() const { return origin.x + size.width / 2; }
  constexpr double minY() const { return origin.y; }
  constexpr double maxY() const { return origin.y + size.height; }
  constexpr double midY() const { return origin.y + size.height / 2; }
  constexpr double width() const { return size.width; }
  constexpr double height() const { return size.height; }
  constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  constexpr bool contains(ScreenPoint p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  constexpr double intersectionArea(const ScreenRect& other) const {
    const double w = std::min(maxX(), other.maxX()) - std::max(minX(), other.minX());
    const double h = std::min(maxY(), other.maxY()) - std::max(minY(), other.minY());
    return w > 0 && h > 0 ? w * h : 0;
  }

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

constexpr ScreenRect makeScreenRect(double x, double y, double width, double height) {
  return ScreenRect{{x, y}, {width, height}};
}

}  // namespace bramblet
