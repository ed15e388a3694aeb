#pragma once

#include <functional>

#include "platform/observe/Subscription.h"

namespace bramblet {

// Tells when the computer has woken from sleep, on the main thread. The desktop provides the
// real source; the engine only listens.
class WakeSource {
 public:
  virtual ~WakeSource() = default;

  // Calls `callback` after every wake until the subscription goes away.
  virtual Subscription onWake(std::function<void()> callback) = 0;
};

}  // namespace bramblet
