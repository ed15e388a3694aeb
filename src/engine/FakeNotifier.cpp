#include "engine/FakeNotifier.h"

namespace bramblet {

Task<bool> FakeNotifier::requestAuthorization() { co_return true; }

void FakeNotifier::post(const Notice& notice) {
  removePosted(notice.kind);
  posted.push_back(notice);
}

void FakeNotifier::cancel(Notice::Kind kind) {
  cancelled.push_back(kind);
  removePosted(kind);
}

void FakeNotifier::removePosted(Notice::Kind kind) {
  std::erase_if(posted, [kind](const Notice& notice) { return notice.kind == kind; });
}

}  // namespace bramblet
