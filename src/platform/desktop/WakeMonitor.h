#pragma once

#include <functional>

#include "platform/desktop/CallbackList.h"

namespace bramblet {

// Tells when the computer has woken from sleep, on the main thread.
class WakeMonitor {
 public:
  virtual ~WakeMonitor() = default;
  virtual Subscription onWake(std::function<void()> callback) = 0;
};

class FakeWakeMonitor : public WakeMonitor {
 public:
  Subscription onWake(std::function<void()> callback) override {
    return wakes.add(std::move(callback));
  }
  void wake() const { wakes.call(); }
  CallbackList<> wakes;
};

}  // namespace bramblet
