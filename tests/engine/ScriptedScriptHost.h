#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/ManualRunLoop.h"
#include "platform/async/Task.h"
#include "platform/finder/ScriptHost.h"

namespace bramblet::testing {

inline ScriptResult reply(Descriptor descriptor) { return {std::move(descriptor), std::nullopt}; }
inline ScriptResult scriptError(std::optional<int> number, std::optional<std::string> message) {
  return {std::nullopt, ScriptErrorInfo{number, std::move(message)}};
}
inline Descriptor texts(const std::vector<std::string>& values) {
  std::vector<Descriptor> items;
  for (const auto& value : values) items.push_back(Descriptor::text(value));
  return Descriptor::list(std::move(items));
}

// A file manager that answers from a script: `answer` gets every source that compiles and
// may run on any thread. Records what it was asked, and on which thread.
class ScriptedScriptHost : public ScriptHost {
 public:
  std::function<ScriptResult(const std::string& source)> answer = [](const std::string&) {
    return reply(Descriptor::null());
  };
  bool compiles = true;
  bool hasTarget = true;
  std::int32_t permissionStatus = permissionGranted;

  struct Call {
    std::string what;  // the source, or "permission"
    bool ask = false;
    std::thread::id thread;
  };

  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::string> sources() const {
    std::vector<std::string> result;
    for (const Call& call : calls()) {
      if (call.what != "permission") result.push_back(call.what);
    }
    return result;
  }

  bool compile(std::string_view) override { return compiles; }
  ScriptResult run(std::string_view source) override {
    record({std::string(source), false, std::this_thread::get_id()});
    if (!compiles) return scriptError(-2740, "syntax error");
    return answer(std::string(source));
  }
  std::optional<Descriptor> targetForBundleIdentifier(std::string_view bundleIdentifier) override {
    if (!hasTarget) return std::nullopt;
    return Descriptor::applicationBundleIdentifier(std::string(bundleIdentifier));
  }
  std::int32_t determinePermission(const Descriptor& target, TypeCode eventClass, TypeCode eventID,
                                   bool ask) override {
    const bool wellFormed =
        target.stringValue() == "com.apple.finder" && eventClass == anyEvent && eventID == anyEvent;
    record({"permission", ask, std::this_thread::get_id()});
    return wellFormed ? permissionStatus : -1;
  }

 private:
  void record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// Runs a task whose work goes to a real worker thread: turns the loop until the task is done.
template <class T>
T awaitTask(ManualRunLoop& loop, Task<T> task) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  spawn(loop, detail::captureOutcome(std::move(task), outcome));
  if (!loop.runUntil([&] { return outcome->value || outcome->error; })) {
    throw std::logic_error("the task did not finish");
  }
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace bramblet::testing
