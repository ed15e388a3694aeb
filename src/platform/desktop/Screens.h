#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/ScreenGeometry.h"
#include "platform/observe/Subscription.h"

namespace bramblet {

struct ScreenInfo {
  std::string name;
  ScreenRect frame;
  ScreenRect visibleFrame;  // less the panels and docks that reserve room at the edges
  friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// The screens (y-up coordinates), the pointer, and word of changes to either arrangement.
class Screens {
 public:
  virtual ~Screens() = default;
  // The main screen first; empty when there is none.
  virtual std::vector<ScreenInfo> screens() const = 0;
  virtual ScreenPoint mouseLocation() const = 0;
  // Screens added, removed, moved or resized, or their visible frames changed.
  virtual Subscription onChange(std::function<void()> callback) = 0;

  std::optional<ScreenInfo> mainScreen() const;
  // The screen that holds most of the rectangle; absent when it lies on none.
  std::optional<ScreenInfo> screenContaining(const ScreenRect& rect) const;
};

}  // namespace bramblet
