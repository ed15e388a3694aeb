#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Animation.h"

namespace bramblet::ui {

// The context of one change: the animation that whatever it changes moves with. A change
// made inside `withAnimation` (from a button, a timer, a task or a model callback) marks
// the hosts it touches; when the change is done they are laid out again at once under the
// transaction, so its animation cannot be lost to, or taken by, an unrelated rebuild such
// as a timeline's next frame. Main thread only.
class Transaction {
 public:
  std::optional<Animation> animation;
  bool disablesAnimations = false;

  // The transaction whose change is running, if any.
  static Transaction* current();

  // Asks for `rebuild` to run once, when the change is done; `owner` keeps it to once.
  void enlist(const void* owner, std::function<void(const Transaction&)> rebuild);

  // Runs `change` under `transaction`, then the rebuilds it enlisted.
  static void run(Transaction transaction, const std::function<void()>& change);

 private:
  struct Enlisted {
    const void* owner;
    std::function<void(const Transaction&)> rebuild;
  };
  std::vector<Enlisted> enlisted_;
};

// The changes made by `change` animate with `animation` (Animation::standard() without one).
void withAnimation(const Animation& animation, const std::function<void()>& change);
void withAnimation(const std::function<void()>& change);
// The changes made by `change` jump, even where a view names an animation of its own.
void withoutAnimation(const std::function<void()>& change);

}  // namespace bramblet::ui
