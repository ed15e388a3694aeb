#pragma once

#include "engine/EmptyConfirmation.h"
#include "platform/async/Task.h"

namespace bramblet {

// Empties the whole Trash. Fails with TrashProviderError (finder, with a message), thrown
// through the task; the caller awaits it on the main thread. Tasks returned by an emptier
// must not outlive it.
class TrashEmptier {
 public:
  virtual ~TrashEmptier() = default;

  virtual Task<void> empty(EmptyConfirmation confirmation) = 0;
};

}  // namespace bramblet
