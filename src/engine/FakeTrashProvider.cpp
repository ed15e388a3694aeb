#include "engine/FakeTrashProvider.h"

namespace bramblet {

Task<AutomationPermission> FakeTrashProvider::requestPermission() {
  if (permissionState == AutomationPermission::notDetermined) {
    permissionState = AutomationPermission::granted;
  }
  co_return permissionState;
}

Task<TrashSummary> FakeTrashProvider::summary() {
  ++summaryFetches;
  checkReadable();
  TrashSummary summary{
      .count = static_cast<std::int64_t>(trashItems.size()), .bytes = 0, .isCounting = counting};
  for (const TrashItem& item : trashItems) {
    if (item.bytes) {
      summary.bytes += *item.bytes;
    } else {
      summary.isCounting = true;
    }
  }
  co_return summary;
}

Task<std::vector<TrashItem>> FakeTrashProvider::items() {
  ++itemFetches;
  checkReadable();
  co_return trashItems;
}

void FakeTrashProvider::checkReadable() const {
  if (permissionState != AutomationPermission::granted) throw TrashProviderError::notPermitted();
  if (readError) throw *readError;
}

}  // namespace bramblet
