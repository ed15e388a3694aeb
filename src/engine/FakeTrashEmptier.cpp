#include "engine/FakeTrashEmptier.h"

namespace bramblet {

Task<void> FakeTrashEmptier::empty(EmptyConfirmation confirmation) {
  confirmations.push_back(confirmation);
  if (onEmpty) onEmpty();
  co_return;
}

}  // namespace bramblet
