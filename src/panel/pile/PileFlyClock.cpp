#include "panel/pile/PileFlyClock.h"

#include <algorithm>
#include <memory>

#include "platform/ui/DynamicNode.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ViewState.h"

namespace bramblet {

namespace {

// Kept under the clock's identity for as long as it stays in the tree.
struct ClockState : ui::StateCell {
  double appeared = 0;  // the time origin, on the host's clock
  PileLayout::Name layout = PileLayout::Name::few;
  bool onScreen = false;

  void restartClock(double now) { appeared = now; }
};

}  // namespace

PileFlyClock::PileFlyClock(bool enabled, PileLayout::Name layout, Content content)
    : enabled_(enabled), layout_(layout), content_(std::move(content)) {}

ui::View PileFlyClock::body() const {
  return ui::View(std::make_shared<ui::DynamicNode>(
      [enabled = enabled_, layout = layout_, content = content_](const ui::LayoutContext& context,
                                                                 const ui::Environment& env) {
        // A clock first seen starts at once; offscreen (no host) every layout is a first one.
        auto make = [&] {
          auto state = std::make_shared<ClockState>();
          state->restartClock(context.time);
          state->layout = layout;
          state->onScreen = env.windowVisible;
          return state;
        };
        auto state = context.state ? std::static_pointer_cast<ClockState>(
                                         context.state->cell(context.id, typeid(ClockState), make))
                                   : make();
        if (state->layout != layout) {
          state->layout = layout;
          state->restartClock(context.time);
        }
        if (env.windowVisible && !state->onScreen) state->restartClock(context.time);
        state->onScreen = env.windowVisible;

        const bool running = enabled && state->onScreen;
        const double origin = state->appeared;
        return ui::TimelineView(frameInterval, !running, [content, running, origin](double now) {
          return content(running ? std::optional(std::max(now - origin, 0.0)) : std::nullopt);
        });
      }));
}

}  // namespace bramblet
