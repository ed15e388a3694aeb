/*
 * Shows an illustration over its glow and plays a one-time entrance, driven by a single flag that
 * opacity, offset and scale all read.
 */
#include "onboarding/ArtView.h"

#include "onboarding/ArtGlow.h"
#include "onboarding/OnboardingMotion.h"
#include "platform/ui/Image.h"
#include "platform/ui/Stateful.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;

View artEntrance(const View& content, MotionMode motion) {
  // Reduced motion starts the flag as true, so the first frame is already the final one.
  return Stateful<bool>(motion == MotionMode::reduced, [content](const Binding<bool>& shown) {
    const bool in = shown.get();
    return content.opacity(in ? 1 : 0)
        .offset(0, in ? 0 : 14)
        .scaleEffect(in ? 1 : 0.94)
        .onAppear([shown] {
          // Content that is already shown has nothing to animate, whether through reduced motion
          // or a repeated appearance.
          if (shown.get()) return;
          withAnimation(OnboardingMotion::appear(), [&shown] { shown.set(true); });
        })
        .accessibilityHidden(true);
  });
}

View ArtView::body() const {
  const double side = art.side();
  View picture = Image(art.imageName()).resizable().frame(side, side);
  return artEntrance(ZStack({ArtGlow(art), picture}).frame(side, side), motion);
}

}  // namespace bramblet
