#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <limits>
#include <optional>

namespace bramblet::ui {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

enum class Axis { none, horizontal, vertical };

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::center;
  VerticalAlignment vertical = VerticalAlignment::center;

  static const Alignment topLeading, top, topTrailing, leading, center, trailing, bottomLeading,
      bottom, bottomTrailing;

  // Where a child of `child` size goes inside `bounds`.
  QPointF place(const QSizeF& child, const QRectF& bounds) const;
  bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading,
                                                 VerticalAlignment::top};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing,
                                                  VerticalAlignment::top};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading,
                                              VerticalAlignment::center};
inline constexpr Alignment Alignment::center{HorizontalAlignment::center,
                                             VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing,
                                               VerticalAlignment::center};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading,
                                                    VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center,
                                             VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing,
                                                     VerticalAlignment::bottom};

// A point relative to a view's own frame: (0, 0) top-leading, (1, 1) bottom-trailing.
struct UnitPoint {
  double x = 0.5;
  double y = 0.5;
  static const UnitPoint center, topLeading, top, leading, trailing, bottom;
  QPointF in(const QRectF& rect) const {
    return {rect.x() + x * rect.width(), rect.y() + y * rect.height()};
  }
  bool operator==(const UnitPoint&) const = default;
};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::topLeading{0, 0};
inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};

namespace Edge {
enum Set : std::uint8_t {
  top = 1,
  leading = 2,
  bottom = 4,
  trailing = 8,
  horizontal = leading | trailing,
  vertical = top | bottom,
  all = horizontal | vertical,
};
}

struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;
  static EdgeInsets on(Edge::Set edges, double amount);
  double horizontal() const { return leading + trailing; }
  double vertical() const { return top + bottom; }
  bool operator==(const EdgeInsets&) const = default;
};

// A parent's offer: nullopt asks for the ideal size, 0 for the minimum, infinity for the maximum.
struct ProposedSize {
  std::optional<double> width;
  std::optional<double> height;

  static ProposedSize of(const QSizeF& size) { return {size.width(), size.height()}; }
  static ProposedSize unspecified() { return {}; }
  std::optional<double> along(Axis axis) const { return axis == Axis::horizontal ? width : height; }
  bool operator==(const ProposedSize&) const = default;
};

}  // namespace bramblet::ui
