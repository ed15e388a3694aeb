/*
 * Plays an entrance once by keeping a shown flag, which starts true under reduced motion so that
 * nothing moves.
 */
#include "onboarding/StaggerIn.h"

#include "platform/ui/Stateful.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;

View StaggerIn(const View& content, int index, MotionMode motion) {
  return Stateful<bool>(
      motion == MotionMode::reduced, [content, index](const Binding<bool>& shown) {
        const bool in = shown.get();
        return content.opacity(in ? 1 : 0).offset(0, in ? 0 : 8).onAppear([shown, index] {
          if (shown.get()) return;
          // Index 0 starts after 0.14 s, index 4 after 0.14 + 4 * 0.035 = 0.28 s.
          const Animation enter =
              Animation::timingCurve(0.22, 1, 0.36, 1, 0.38).delay(0.14 + 0.035 * index);
          withAnimation(enter, [&shown] { shown.set(true); });
        });
      });
}

}  // namespace bramblet
