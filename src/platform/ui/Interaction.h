#pragma once

#include <QPointF>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

// Input, scrolling, animation and timelines: what views offer beyond drawing.
namespace bramblet::ui {

struct ButtonConfiguration {
  bool pressed = false;  // never true while disabled
  bool enabled = true;
};
// Draws a button from its label and state (a button style).
using ButtonStyle =
    std::function<View(const View& label, const ButtonConfiguration& configuration)>;
// The label as it is, without chrome.
ButtonStyle plainButtonStyle();

View Button(const View& label, ButtonStyle style, std::function<void()> action);
View Button(const std::string& title, ButtonStyle style, std::function<void()> action);

// A vertical scroll view: its content gets its ideal height and scrolls inside the frame.
// Its indicator, when shown, appears while the content scrolls and fades out after.
View ScrollView(const View& content, bool showsIndicators = true);

// A view rebuilt from the host's clock: every `minimumInterval` seconds at most (0: every
// display frame) while not `paused`; the view gets the time in seconds.
View TimelineView(double minimumInterval, bool paused, std::function<View(double time)> content);

// A number that moves to `target` by `animation` (or by the rebuild's transaction when
// absent) and the view built from its current value. The layout around it uses the view
// built from the target, so only the content moves.
View Animated(const std::string& key, double target, std::optional<Animation> animation,
              std::function<View(double value)> content);

// How a view enters or leaves: from (or to) an offset and an opacity, with an animation.
struct Transition {
  QPointF offset;
  double opacity = 1;
  Animation animation = Animation::none();
  static Transition fade(const Animation& animation) { return {{0, 0}, 0, animation}; }
  static Transition move(QPointF offset, const Animation& animation) {
    return {offset, 1, animation};
  }
};

// Drawing-only helper for animated colours.
Color mix(const Color& from, const Color& to, double fraction, const Environment& env);

}  // namespace bramblet::ui
