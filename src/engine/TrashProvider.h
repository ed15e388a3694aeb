#pragma once

#include <vector>

#include "engine/AutomationPermission.h"
#include "engine/TrashItem.h"
#include "engine/TrashSummary.h"
#include "platform/async/Task.h"

namespace bramblet {

// Reads the Trash. The reads fail with TrashProviderError (thrown through the task);
// requestPermission never fails. Tasks returned by a provider must not outlive it: callers
// hold the provider by shared_ptr.
class TrashProvider {
 public:
  virtual ~TrashProvider() = default;

  // The current permission, never showing a prompt.
  virtual AutomationPermission permission() const = 0;
  // The permission after asking, which may show the desktop's consent prompt.
  virtual Task<AutomationPermission> requestPermission() = 0;
  virtual Task<TrashSummary> summary() = 0;
  // The Trash's items in the file manager's order.
  virtual Task<std::vector<TrashItem>> items() = 0;
};

}  // namespace bramblet
