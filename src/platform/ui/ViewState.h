#pragma once

#include <QColor>
#include <QRectF>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/EquatableValue.h"
#include "platform/ui/Node.h"

namespace bramblet::ui {

// One view's own state (see Stateful): the value lives in a typed subclass. `changed` lays
// the views out again after a write; it does nothing once the host is gone.
struct StateCell {
  virtual ~StateCell() = default;
  std::function<void()> changed;
};

// What a host keeps for the views it shows, under their identities: pressed and hovered
// looks, scroll offsets, the views' own state, animated values and frame requests. It
// survives rebuilds; an identity that leaves the tree loses its entries at the next
// `endLayout`.
class ViewState {
 public:
  ViewState();

  // Seconds on the host's monotonic clock, set before each layout.
  double now() const { return now_; }
  void setNow(double now) { now_ = now; }

  // The value of `key` under `id` after a layout asks for `target`; a new target is reached
  // by `animation` (none: at once).
  double animate(Identity id, const std::string& key, double target, const Animation& animation);
  // The same for `count` numbers that move together: targets in, what to show now out.
  void animate(Identity id, const std::string& key, double* values, std::size_t count,
               const Animation& animation);
  // A view's frame relative to its parent's, and a colour (premultiplied, so a fade from
  // clear does not pass through black).
  QRectF animateFrame(Identity id, const QRectF& target, const Animation& animation);
  QColor animateColor(Identity id, const std::string& key, const QColor& target,
                      const Animation& animation);

  std::optional<Identity> pressed;
  std::set<Identity> hovered;
  std::unordered_map<Identity, double> scrollOffsets;
  // Each scroll view's offset at its last layout and when it last changed: the indicator
  // shows while the content moves and fades out a moment after.
  struct ScrollMotion {
    double offset = 0;
    double movedAt = 0;
  };
  std::unordered_map<Identity, ScrollMotion> scrollMotions;

  // A value that starts at `from` and moves to `to` now (an inserted view's transition).
  double insert(Identity id, const std::string& key, double from, double to,
                const Animation& animation);
  // Whether a layout has finished before: views present at the first one are not inserted.
  bool hasLaidOut() const { return laidOut_; }

  // The state of the view at `id`, made by `make` when the identity has none of `type` yet.
  std::shared_ptr<StateCell> cell(Identity id, const std::type_info& type,
                                  const std::function<std::shared_ptr<StateCell>()>& make);
  // Run after a view's state is written (the scene lays the views out again).
  void setOnChange(std::function<void()> onChange) { *onChange_ = std::move(onChange); }

  // The value `id` showed at its last layout (none the first time); `value` from now on.
  std::optional<EquatableValue> exchangeValue(Identity id, EquatableValue value);
  // The frame shared by the views matched under `key` (one geometry, whichever view shows
  // it): it moves from where the last one was to `target` with `animation`.
  QRectF matchGeometry(Identity key, const QRectF& target, const Animation& animation);
  // Actions for after the layout (change actions): the scene runs them once it is done.
  void afterLayout(std::function<void()> action) { afterLayout_.push_back(std::move(action)); }
  std::vector<std::function<void()>> takeAfterLayout() { return std::exchange(afterLayout_, {}); }

  // Timelines ask for frames no further apart than `interval` seconds (0: every frame).
  void requestFrames(double interval);
  // Whether something moves (or a timeline asked) and the next frame is due in how long.
  std::optional<double> nextFrameInterval() const;

  // True the first time an identity is seen since it last left the tree.
  bool firstAppearance(Identity id);

  // Layout marks the identities it meets; `endLayout` forgets everything else.
  void beginLayout();
  void markLive(Identity id) { live_.insert(id); }
  void endLayout();

 private:
  struct TypedCell {
    const std::type_info* type;
    std::shared_ptr<StateCell> cell;
  };
  double now_ = 0;
  bool step(AnimatedValue& value, double target, const Animation& animation);
  QRectF stepRect(std::unordered_map<Identity, std::array<AnimatedValue, 4>>& rects, Identity id,
                  const QRectF& target, const Animation& animation);
  std::unordered_map<Identity, std::unordered_map<std::string, std::vector<AnimatedValue>>>
      animations_;
  std::unordered_map<Identity, std::array<AnimatedValue, 4>> frames_;
  std::unordered_map<Identity, std::array<AnimatedValue, 4>> matched_;
  std::unordered_map<Identity, EquatableValue> values_;
  std::vector<std::function<void()>> afterLayout_;
  std::unordered_map<Identity, TypedCell> cells_;
  std::shared_ptr<std::function<void()>> onChange_;
  std::optional<double> frameRequest_;
  std::unordered_set<Identity> live_;
  std::unordered_set<Identity> appeared_;
  bool laidOut_ = false;
};

}  // namespace bramblet::ui
