#include "platform/ui/Transaction.h"

#include <algorithm>

namespace bramblet::ui {
namespace {

Transaction*& running() {
  static Transaction* transaction = nullptr;
  return transaction;
}

}  // namespace

Transaction* Transaction::current() { return running(); }

void Transaction::enlist(const void* owner, std::function<void(const Transaction&)> rebuild) {
  bool known = std::any_of(enlisted_.begin(), enlisted_.end(),
                           [owner](const Enlisted& entry) { return entry.owner == owner; });
  if (!known) enlisted_.push_back({owner, std::move(rebuild)});
}

void Transaction::run(Transaction transaction, const std::function<void()>& change) {
  Transaction* outer = running();
  running() = &transaction;
  try {
    change();
  } catch (...) {
    running() = outer;
    throw;
  }
  // The rebuilds run outside the transaction: what they start (appear actions, say) is a
  // change of its own.
  running() = outer;
  for (const Enlisted& entry : transaction.enlisted_) entry.rebuild(transaction);
}

void withAnimation(const Animation& animation, const std::function<void()>& change) {
  Transaction transaction;
  transaction.animation = animation;
  Transaction::run(std::move(transaction), change);
}

void withAnimation(const std::function<void()>& change) {
  withAnimation(Animation::standard(), change);
}

void withoutAnimation(const std::function<void()>& change) {
  Transaction transaction;
  transaction.disablesAnimations = true;
  Transaction::run(std::move(transaction), change);
}

}  // namespace bramblet::ui
