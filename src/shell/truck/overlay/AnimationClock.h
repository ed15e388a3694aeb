#pragma once

#include <functional>

namespace bramblet {

// What drives an animation's frames: a tick callback called at the clock's rate from start()
// until stop(). The frames themselves come from pure functions of time.
class AnimationClock {
 public:
  virtual ~AnimationClock() = default;
  virtual void start(std::function<void()> tick) = 0;
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
};

}  // namespace bramblet
