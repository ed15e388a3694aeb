#pragma once

#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace bramblet::testing {

// A dbus-daemon of the test's own: anyone may own any name and call anything, and no service
// is ever activated, so no real desktop service (notification server, file manager) can start.
// Throws std::runtime_error when it cannot be started.
class PrivateBus {
 public:
  PrivateBus();
  const std::string& address() const { return address_; }

 private:
  TempDir dir_;
  std::unique_ptr<ChildProcess> daemon_;
  std::string address_;
};

}  // namespace bramblet::testing
