/*
 * Places the looping demonstration, its key cap and the texts on the screen, and turns elapsed
 * time into a loop phase. body() feeds each timeline tick through demonstration(), which asks
 * loopTime() for the phase and hands it to the mock.
 */
#include "onboarding/MenuBarStep.h"

#include <cmath>

#include "onboarding/CommandKeyHint.h"
#include "onboarding/FigmaText.h"
#include "onboarding/MenuBarMock.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Stateful.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;

namespace {

// The loop waits this long after the screen first shows.
constexpr double kLead = 0.5;

}  // namespace

MenuBarStep::LoopTime MenuBarStep::loopTime(double seconds) {
  // Clamping keeps the phase at 0 during the lead, where fmod would give a negative one. At 0.3 s
  // the phase is 0; at 4.5 s, x is 4.0, so the phase is 0.4 and repeated is true.
  const double x = seconds - kLead;
  return {std::fmod(std::max(x, 0.0), MenuBarMock::loopSeconds), x >= MenuBarMock::loopSeconds};
}

View MenuBarStep::demonstration(std::optional<double> seconds) {
  std::optional<double> phase;
  bool repeated = false;
  bool commandHeld = false;
  if (seconds) {
    const LoopTime loop = loopTime(*seconds);
    phase = loop.phase;
    repeated = loop.repeated;
    // Taken from the same frame the mock draws, so the key cap and the can stay in step.
    commandHeld = MenuBarMock::frame(loop.phase, loop.repeated).commandHeld;
  }
  return ZStack(Alignment::topLeading, {MenuBarMock{phase, repeated}.body().offset(25, 150),
                                        CommandKeyHint{commandHeld}.body().offset(230, 188)});
}

View MenuBarStep::body() const {
  View moving = motion == MotionMode::reduced
                    ? demonstration(std::nullopt)
                    : TimelineView(0, false, [](double time) {
                        // The state holds the first tick's time as the start, so later ticks
                        // measure from there.
                        return Stateful<double>(std::function<double()>([time] { return time; }),
                                                [time](const Binding<double>& start) {
                                                  return demonstration(time - start.get());
                                                });
                      });
  // Under reduced motion this starts as true, so the picture is in place at once and onAppear
  // returns without animating.
  View rising = Stateful<bool>(motion == MotionMode::reduced, [moving](const Binding<bool>& shown) {
    const bool in = shown.get();
    return moving.opacity(in ? 1 : 0).offset(0, in ? 0 : 10).onAppear([shown] {
      if (shown.get()) return;
      withAnimation(Animation::timingCurve(0.22, 1, 0.36, 1, 0.42).delay(0.08),
                    [&shown] { shown.set(true); });
    });
  });
  return ZStack(Alignment::topLeading,
                {rising, FigmaText::title("Keep the can in sight.").body().offset(40, 238),
                 FigmaText::body("Hold ⌘ and drag the can to the right side of the menu bar, so "
                                 "the notch can’t hide it.")
                     .body()
                     .offset(70, 282)});
}

}  // namespace bramblet
