#pragma once

#include <vector>

#include "engine/Notifier.h"

namespace bramblet {

// An in-memory notifier for tests; the application never builds it. Tests read `posted` and
// `cancelled`, and call `onAction` themselves to play the user's answer.
class FakeNotifier : public Notifier {
 public:
  std::vector<Notice> posted;
  std::vector<Notice::Kind> cancelled;

  // Granted, at once.
  Task<bool> requestAuthorization() override;
  // Replaces any posted notice of the same kind.
  void post(const Notice& notice) override;
  // Records the kind and drops its posted notices.
  void cancel(Notice::Kind kind) override;

 private:
  void removePosted(Notice::Kind kind);
};

}  // namespace bramblet
