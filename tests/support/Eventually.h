#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace bramblet::testing {

// Asks `done` until it holds or the time is up: for what another process does in its own time.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace bramblet::testing
