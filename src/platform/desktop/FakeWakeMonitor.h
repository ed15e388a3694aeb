#pragma once

#include <functional>

#include "engine/WakeSource.h"
#include "platform/desktop/CallbackList.h"

namespace bramblet {

// Wakes on request, for tests of what listens to the desktop's wake source.
class FakeWakeMonitor : public WakeSource {
 public:
  Subscription onWake(std::function<void()> callback) override {
    return wakes.add(std::move(callback));
  }
  void wake() const { wakes.call(); }
  CallbackList<> wakes;
};

}  // namespace bramblet
