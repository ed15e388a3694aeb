#pragma once

#include <any>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/ui/Animation.h"
#include "platform/ui/Node.h"

namespace bramblet::ui {

// What a host keeps for the views it shows, under their identities: pressed and hovered
// looks, scroll offsets, animated values and frame requests. It survives rebuilds; an
// identity that leaves the tree loses its entries at the next `endLayout`.
class ViewState {
 public:
  // Seconds on the host's monotonic clock, set before each layout.
  double now() const { return now_; }
  void setNow(double now) { now_ = now; }

  // The animation that value changes in the next rebuild use when their view names none.
  void setTransaction(std::optional<Animation> animation, bool disablesAnimations);
  std::optional<Animation> transactionAnimation() const { return transaction_; }
  bool disablesAnimations() const { return disablesAnimations_; }

  // The value of `key` under `id` after a rebuild asks for `target`.
  double animate(Identity id, const std::string& key, double target,
                 const std::optional<Animation>& own);

  std::optional<Identity> pressed;
  std::set<Identity> hovered;
  std::unordered_map<Identity, double> scrollOffsets;

  // A value that starts at `from` and moves to `to` now (an inserted view's transition).
  double insert(Identity id, const std::string& key, double from, double to,
                const Animation& animation);
  // Whether a layout has finished before: views present at the first one are not inserted.
  bool hasLaidOut() const { return laidOut_; }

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
  double now_ = 0;
  std::optional<Animation> transaction_;
  bool disablesAnimations_ = false;
  std::unordered_map<Identity, std::unordered_map<std::string, AnimatedValue>> animations_;
  std::optional<double> frameRequest_;
  std::unordered_set<Identity> live_;
  std::unordered_set<Identity> appeared_;
  bool laidOut_ = false;
};

}  // namespace bramblet::ui
