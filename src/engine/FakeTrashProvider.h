#pragma once

#include <optional>
#include <vector>

#include "engine/TrashProvider.h"
#include "engine/TrashProviderError.h"

namespace bramblet {

// An in-memory Trash for tests; the application never builds it. Tests set the fields
// directly and read the fetch counters.
class FakeTrashProvider : public TrashProvider {
 public:
  std::vector<TrashItem> trashItems;
  AutomationPermission permissionState = AutomationPermission::granted;
  bool counting = false;
  std::optional<TrashProviderError> readError;
  int summaryFetches = 0;
  int itemFetches = 0;

  AutomationPermission permission() const override { return permissionState; }
  // notDetermined becomes granted; any other state stays as it is.
  Task<AutomationPermission> requestPermission() override;
  // Each read counts itself, then fails with notPermitted unless granted, then with
  // readError when set.
  Task<TrashSummary> summary() override;
  Task<std::vector<TrashItem>> items() override;

 private:
  void checkReadable() const;
};

}  // namespace bramblet
