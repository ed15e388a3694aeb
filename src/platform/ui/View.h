#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Environment.h"
#include "platform/ui/EquatableValue.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyboardShortcut.h"
#include "platform/ui/Node.h"

namespace bramblet::ui {

class Shape;

// The scope of matched geometries (see View::matchedGeometryEffect), made by WithNamespace.
struct Namespace {
  Identity id = 0;
};

struct FrameLimits {
  std::optional<double> minWidth{};
  std::optional<double> idealWidth{};
  std::optional<double> maxWidth{};
  std::optional<double> minHeight{};
  std::optional<double> idealHeight{};
  std::optional<double> maxHeight{};
  Alignment alignment = Alignment::center;
};

enum class ContentMode { fit, fill };

namespace AccessibilityTrait {
enum Set : std::uint32_t {
  none = 0,
  button = 1,
  selected = 2,
  header = 4,
  image = 8,
  staticText = 16,
  adjustable = 32,
  // A container shown over the rest (a sheet): while it shows, only what is inside it is
  // in the accessible tree.
  modal = 64,
};
}
using AccessibilityTraits = std::uint32_t;

// How an accessibility element treats the elements inside it.
enum class AccessibilityChildren { contain, combine, ignore };

// An immutable view tree built by functions. Every modifier returns a new view that wraps
// this one; nodes are shared, never changed. A default-constructed View is empty: it takes
// no room and no spacing in a stack. Main thread only.
//
//   View chevron = Image::system("chevron.down").font(Font::system(8, FontWeight::bold));
//   View chip = HStack(VerticalAlignment::center, 4, {Text(label), chevron})
//                   .font(Font::custom("Inter-SemiBold", 11))
//                   .frame(std::nullopt, 13)
//                   .padding(Edge::horizontal, 8)
//                   .padding(Edge::vertical, 4)
//                   .background(RoundedRectangle(10).fill(Color::named("WarnFill")))
//                   .contentShape(Rectangle())
//                   .onTapGesture([this] { showSchedule(); });
class View {
 public:
  View() = default;
  explicit View(NodePtr node) : node_(std::move(node)) {}
  const NodePtr& node() const { return node_; }
  bool isEmpty() const { return node_ == nullptr; }

  // Layout.
  View padding(double amount) const;
  View padding(Edge::Set edges, double amount) const;
  View padding(const EdgeInsets& insets) const;
  View frame(std::optional<double> width, std::optional<double> height,
             Alignment alignment = Alignment::center) const;
  View frame(const FrameLimits& limits) const;
  View fixedSize(bool horizontal = true, bool vertical = true) const;
  View offset(double x, double y) const;
  View position(double x, double y) const;
  View overlay(const View& content, Alignment alignment = Alignment::center) const;
  View background(const View& content, Alignment alignment = Alignment::center) const;
  View background(const Color& color) const;
  View aspectRatio(std::optional<double> ratio, ContentMode mode) const;
  View scaledToFit() const { return aspectRatio(std::nullopt, ContentMode::fit); }
  View scaledToFill() const { return aspectRatio(std::nullopt, ContentMode::fill); }
  View id(std::string identifier) const;
  // The frame of geometry `id` in `space`, shared with every view that names it: when one
  // such view leaves and another appears (a tab's knob moving to the new tab, say), the
  // new one starts where the old one was and moves to its own place with the change's
  // animation.
  View matchedGeometryEffect(const std::string& id, Namespace space) const;

  // Values handed down to everything inside.
  View font(const Font& font) const;
  View foregroundColor(const Color& color) const;
  View lineLimit(std::optional<int> lines) const;
  View truncationMode(TruncationMode mode) const;
  View multilineTextAlignment(TextAlignment alignment) const;
  View lineSpacing(double spacing) const;
  View tracking(double tracking) const;
  // Digits of equal width, so a changing number keeps its place.
  View monospacedDigit() const;
  View disabled(bool disabled) const;
  View environment(std::function<void(Environment&)> change) const;

  // Drawing.
  View opacity(double opacity) const;
  View compositingGroup() const;
  View shadow(const Color& color, double radius, double x = 0, double y = 0) const;
  View blur(double radius) const;
  View brightness(double amount) const;
  View rotationEffect(double radians, UnitPoint anchor = UnitPoint::center) const;
  View scaleEffect(double scale, UnitPoint anchor = UnitPoint::center) const;
  View scaleEffect(double x, double y, UnitPoint anchor = UnitPoint::center) const;
  View clipped() const;
  View clipShape(const Shape& shape) const;
  View hidden(bool hidden = true) const;
  // Draws (and hit-tests) this view in front of its siblings with a lower index.
  View zIndex(double index) const;

  // Input. Taps and hovers reach the front-most view under the pointer that draws there
  // (or whose content shape covers it); disabled views take no taps.
  View onTapGesture(std::function<void()> action) const;
  View onHover(std::function<void(bool inside)> action) const;
  View contentShape(const Shape& shape) const;
  View allowsHitTesting(bool enabled) const;
  View help(std::string tooltip) const;
  // Runs `action` for the shortcut; the front-most view binding a key gets it.
  View keyboardShortcut(KeyboardShortcut shortcut, std::function<void()> action) const;
  // Animates the view in when it is inserted into a shown tree and out (still drawn, no
  // longer hit) when it leaves; give it an explicit id so a new value is a new view.
  View transition(const struct Transition& insertion, const struct Transition& removal) const;
  // Runs once, on a later turn, when the view first appears in its host.
  View onAppear(std::function<void()> action) const;
  // Runs `action` after a layout in which `value` differs from the last one (never for the
  // first value).
  template <class T>
  View onChange(
      const T& value,
      std::type_identity_t<std::function<void(const T& old, const T& now)>> action) const {
    return onChangeOf(EquatableValue(value),
                      [action](const EquatableValue& old, const EquatableValue& now) {
                        action(*old.as<T>(), *now.as<T>());
                      });
  }

  // Animation. Changes inside this view move with `animation` (none: they jump) in a
  // layout where `value` differs from the last one, with no transaction needed; in other
  // layouts they keep the transaction's animation.
  template <class T>
  View animation(std::optional<Animation> animation, const T& value) const {
    return animationOn(std::move(animation), EquatableValue(value));
  }

  // Accessibility.
  View accessibilityLabel(std::string label) const;
  View accessibilityValue(std::string value) const;
  View accessibilityHidden(bool hidden) const;
  View accessibilityAddTraits(AccessibilityTraits traits) const;
  View accessibilityElement(AccessibilityChildren children) const;
  View accessibilityAction(std::function<void()> action) const;
  View accessibilityAdjustableAction(std::function<void(bool increment)> action) const;

 private:
  View onChangeOf(EquatableValue value,
                  std::function<void(const EquatableValue&, const EquatableValue&)> action) const;
  View animationOn(std::optional<Animation> animation, EquatableValue value) const;

  NodePtr node_;
};

View EmptyView();
// Children of a group are spliced into the stack that holds it (a loop's rows, say).
View Group(std::vector<View> children);
View VStack(std::vector<View> children);
View VStack(HorizontalAlignment alignment, std::optional<double> spacing,
            std::vector<View> children);
View HStack(std::vector<View> children);
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
View ZStack(std::vector<View> children);
View ZStack(Alignment alignment, std::vector<View> children);
// Grows along its stack's axis; nullopt means the default spacing.
View Spacer(std::optional<double> minLength = std::nullopt);
View Text(std::string text);
// Custom drawing in the view's own coordinates (origin at its top-left, in points).
View Canvas(std::function<void(QPainter&, const QSizeF&, const Environment&)> draw);
// A view built from the environment it is shown in (reduce motion, window visibility ...).
View EnvironmentReader(std::function<View(const Environment&)> content);
// A view with a namespace of its own for matched geometries, kept under its identity.
View WithNamespace(std::function<View(Namespace space)> content);

inline constexpr double kDefaultSpacing = 8;

}  // namespace bramblet::ui
