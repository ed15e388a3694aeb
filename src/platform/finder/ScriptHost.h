#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/finder/Descriptor.h"
#include "platform/finder/TypeCode.h"

namespace bramblet {

// What a failed script reports; either part may be missing.
struct ScriptErrorInfo {
  std::optional<int> number;
  std::optional<std::string> message;

  friend bool operator==(const ScriptErrorInfo&, const ScriptErrorInfo&) = default;
};

// The outcome of executing a script. A script may give a reply, error information, both
// (callers treat that as a failure) or neither.
struct ScriptResult {
  std::optional<Descriptor> reply;
  std::optional<ScriptErrorInfo> errorInfo;
};

// Runs script source against the file manager and answers whether the application may
// automate it. Implementations may be called from several threads at once.
class ScriptHost {
 public:
  // Permission answers of determinePermission.
  static constexpr std::int32_t permissionGranted = 0;
  static constexpr std::int32_t permissionWouldRequireConsent = -1744;
  static constexpr std::int32_t permissionNotPermitted = -1743;
  static constexpr std::int32_t applicationNotRunning = -600;
  // The event class or ID that stands for any.
  static constexpr TypeCode anyEvent{"****"};

  virtual ~ScriptHost() = default;

  // Whether the source can be made into a script at all.
  virtual bool compile(std::string_view source) = 0;
  // Compiles and executes the source; a source that does not compile gives error
  // information only.
  virtual ScriptResult run(std::string_view source) = 0;

  // The target descriptor for an application's bundle identifier; absent when none can be
  // made.
  virtual std::optional<Descriptor> targetForBundleIdentifier(
      std::string_view bundleIdentifier) = 0;
  // Whether events of the class and ID may be sent to the target, asking the user only when
  // askUserIfNeeded is set: one of the permission answers above, or another status.
  virtual std::int32_t determinePermission(const Descriptor& target, TypeCode eventClass,
                                           TypeCode eventID, bool askUserIfNeeded) = 0;
};

}  // namespace bramblet
