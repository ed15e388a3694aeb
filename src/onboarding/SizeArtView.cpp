/*
 * Stacks one can picture per size over a glow and shows the selected one. A change of selection
 * fades the pictures and, under full motion, raises a counter kept for the new size; that counter
 * triggers the can's hop. The counters live in Stateful, so they outlast the short-lived
 * SizeArtView values.
 */
#include "onboarding/SizeArtView.h"

#include <vector>

#include "onboarding/ArtGlow.h"
#include "onboarding/ArtView.h"
#include "onboarding/OnboardingArt.h"
#include "onboarding/OnboardingMotion.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyframes.h"
#include "platform/ui/Stateful.h"

namespace bramblet {

using namespace ui;

namespace {

constexpr double kSide = 130;

// How many times each size was chosen while the view lived; a change starts that can's hop.
using Rises = std::map<int, int>;

// The zero-length first keyframes jump to the start, 6 down at scale 0.96. The can then overshoots
// to -2 and 1.01 and settles at 0 and 1, in 0.216 + 0.144 = 0.36 altogether; both tracks share
// these times.
std::vector<std::pair<double SizeArtView::Pose::*, KeyframeTrack>> hop() {
  using Pose = SizeArtView::Pose;
  return {{&Pose::y, KeyframeTrack({Keyframe::linear(6, 0), Keyframe::cubic(-2, 0.216),
                                    Keyframe::cubic(0, 0.144)})},
          {&Pose::scale, KeyframeTrack({Keyframe::linear(0.96, 0), Keyframe::cubic(1.01, 0.216),
                                        Keyframe::cubic(1, 0.144)})}};
}

View sizeCan(int gb, int selected, int rises, MotionMode motion) {
  const bool chosen = gb == selected;
  const Animation change = motion == MotionMode::reduced ? OnboardingMotion::reduced()
                           : chosen                      ? OnboardingMotion::choose()
                                                         : OnboardingMotion::fade();
  // The fade's animation wraps the picture only: around the hop it would carry the
  // keyframes' moves too.
  View picture = Image(OnboardingArt::can(gb).imageName())
                     .resizable()
                     .frame(kSide, kSide)
                     .opacity(chosen ? 1 : 0)
                     .animation(change, selected);
  return KeyframeAnimator<SizeArtView::Pose>(
      SizeArtView::Pose{}, rises, hop(), [picture](const SizeArtView::Pose& pose) {
        // Scaling from the bottom edge keeps the can's foot on the baseline offset by pose.y.
        return picture.offset(0, pose.y).scaleEffect(pose.scale, UnitPoint::bottom);
      });
}

}  // namespace

View SizeArtView::body() const {
  // Copied to locals because the builder below can run after this value is gone.
  const int chosen = selected;
  const MotionMode mode = motion;
  return Stateful<Rises>(Rises{}, [chosen, mode](const Binding<Rises>& rises) {
    std::vector<View> layers = {ArtGlow(OnboardingArt::can(chosen))};
    const Rises counts = rises.get();
    for (int gb : OnboardingArt::sizes) {
      const auto found = counts.find(gb);
      // A size not chosen since the view appeared counts 0, so the can selected at first does not
      // hop.
      layers.push_back(sizeCan(gb, chosen, found == counts.end() ? 0 : found->second, mode));
    }
    View cans = ZStack(std::move(layers))
                    .frame(kSide, kSide)
                    .onChange(chosen, [rises, mode](const int&, const int& now) {
                      if (mode != MotionMode::full) return;
                      Rises next = rises.get();
                      // Counting up gives a fresh trigger each time: choosing A, B, then A again
                      // takes A from 0 to 1, and only A's can hops.
                      ++next[now];
                      rises.set(next);
                    });
    return artEntrance(cans, mode);
  });
}

}  // namespace bramblet
