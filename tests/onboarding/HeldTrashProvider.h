#pragma once

#include <utility>
#include <vector>

#include "engine/TrashProvider.h"
#include "engine/TrashProviderError.h"
#include "platform/async/Continuation.h"

namespace bramblet::testing {

// A provider whose answers wait until the test releases them, and which counts what it was
// asked. The permission request waits while `holdsPermission`, the reads while `holdsReads`;
// a read fails with `readError` when set.
class HeldTrashProvider : public TrashProvider {
 public:
  AutomationPermission current = AutomationPermission::granted;  // permission()
  AutomationPermission answer = AutomationPermission::granted;   // requestPermission()
  std::vector<TrashItem> trash;
  std::optional<TrashProviderError> readError;
  bool holdsPermission = true;
  bool holdsReads = false;

  int permissionRequests = 0;
  int summaryReads = 0;
  int itemReads = 0;

  AutomationPermission permission() const override { return current; }

  Task<AutomationPermission> requestPermission() override {
    ++permissionRequests;
    if (!holdsPermission) co_return answer;
    auto keep = [this](Continuation<void> c) { waitingPermission_.push_back(std::move(c)); };
    co_await suspendWith<void>(keep);
    co_return answer;
  }

  Task<TrashSummary> summary() override {
    ++summaryReads;
    co_await waitForRelease();
    if (readError) throw *readError;
    TrashSummary read{static_cast<std::int64_t>(trash.size()), 0, false};
    for (const TrashItem& item : trash) read.bytes += item.bytes.value_or(0);
    co_return read;
  }

  Task<std::vector<TrashItem>> items() override {
    ++itemReads;
    co_await waitForRelease();
    if (readError) throw *readError;
    co_return trash;
  }

  // Lets every waiting permission request answer `answer` (as it stands then).
  void releasePermission() { releaseAll(waitingPermission_); }
  // Lets every waiting read go on.
  void releaseReads() { releaseAll(waitingReads_); }
  std::size_t waitingReads() const { return waitingReads_.size(); }

 private:
  Task<void> waitForRelease() {
    if (!holdsReads) co_return;
    auto keep = [this](Continuation<void> c) { waitingReads_.push_back(std::move(c)); };
    co_await suspendWith<void>(keep);
  }
  static void releaseAll(std::vector<Continuation<void>>& waiting) {
    for (Continuation<void>& c : std::exchange(waiting, {})) c.resume();
  }

  std::vector<Continuation<void>> waitingPermission_;
  std::vector<Continuation<void>> waitingReads_;
};

}  // namespace bramblet::testing
