#pragma once

#include <functional>

#include "platform/desktop/CallbackList.h"

namespace bramblet {

// The desktop's "reduce motion" accessibility setting, read each time it is asked.
class ReduceMotionSetting {
 public:
  virtual ~ReduceMotionSetting() = default;
  virtual bool isOn() const = 0;
  // Called when the desktop tells of a change (where it does; otherwise never).
  virtual Subscription onChange(std::function<void()> callback) = 0;
};

class FakeReduceMotion : public ReduceMotionSetting {
 public:
  bool isOn() const override { return on; }
  Subscription onChange(std::function<void()> callback) override {
    return changes.add(std::move(callback));
  }
  void set(bool value) {
    on = value;
    changes.call();
  }

  bool on = false;
  CallbackList<> changes;
};

}  // namespace bramblet
