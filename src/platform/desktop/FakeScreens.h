#pragma once

#include "platform/desktop/CallbackList.h"
#include "platform/desktop/Screens.h"

namespace bramblet {

class FakeScreens : public Screens {
 public:
  std::vector<ScreenInfo> screens() const override { return all; }
  ScreenPoint mouseLocation() const override { return mouse; }
  Subscription onChange(std::function<void()> callback) override {
    return changes.add(std::move(callback));
  }
  // Replaces the arrangement and tells the subscribers, as a display change would.
  void change(std::vector<ScreenInfo> screens) {
    all = std::move(screens);
    changes.call();
  }

  std::vector<ScreenInfo> all;
  ScreenPoint mouse;
  CallbackList<> changes;
};

}  // namespace bramblet
