#include "panel/controls/ViewSwitcher.h"

#include <string>

#include "panel/controls/PanelControls.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Transaction.h"

namespace bramblet {
namespace {

using namespace ui;

// Only the selected tab draws it, so a change of tab inside an animation slides it across.
View knob(Namespace space) {
  return RoundedRectangle(6)
      .fill(Color::named("KnobFill"))
      .shadow(Color::black().opacity(0.12), 1, 0, 1)
      .matchedGeometryEffect("knob", space);
}

View segment(PanelViewTab tab, const Binding<PanelViewTab>& selection, Namespace space) {
  const bool selected = tab == selection.get();
  const std::string title(rawValue(tab));
  View label = Text(title)
                   .font(selected ? Typography::inter12Semibold() : Typography::inter12Medium())
                   .foregroundColor(Color::named(selected ? "InkPrimary" : "InkSecondary"))
                   .frame(FrameLimits{.maxWidth = kInfinity, .maxHeight = kInfinity})
                   .background(selected ? knob(space) : View())
                   .contentShape(Rectangle());
  auto choose = [tab, selection] {
    withAnimation(Animation::spring(0.3, 0.85, 0), [&] { selection.set(tab); });
  };
  return Button(label, plainButtonStyle(), choose)
      .accessibilityLabel(title)
      .accessibilityAddTraits(PanelControls::traitsFor(selected))
      // The knob rides in the selected segment; drawn beneath the others, it slides under
      // their titles instead of over them.
      .zIndex(selected ? -1 : 0);
}

}  // namespace

View ViewSwitcher(Binding<PanelViewTab> selection) {
  return WithNamespace([selection](Namespace space) {
    std::vector<View> segments;
    for (PanelViewTab tab : allPanelViewTabs) segments.push_back(segment(tab, selection, space));
    return HStack(VerticalAlignment::center, 0, std::move(segments))
        .padding(2)
        .frame(220, 28)
        .background(RoundedRectangle(7).fill(Color::named("TrackFill")));
  });
}

}  // namespace bramblet
