#pragma once

#include <functional>
#include <vector>

#include "engine/TrashEmptier.h"

namespace bramblet {

// Records empties in memory for tests; never fails and never touches the Trash.
class FakeTrashEmptier : public TrashEmptier {
 public:
  std::vector<EmptyConfirmation> confirmations;
  std::function<void()> onEmpty;

  // Appends the confirmation, then calls onEmpty when set.
  Task<void> empty(EmptyConfirmation confirmation) override;
};

}  // namespace bramblet
