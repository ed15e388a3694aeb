/*
 * Builds a row of one button per pile style, each comparing its own style with the binding to
 * choose its ink, highlight and traits. A click writes the style into the binding, and the look
 * follows from the next build.
 */
#include "panel/controls/PileStyleToggle.h"

#include "panel/controls/HeapIcon.h"
#include "panel/controls/ListIcon.h"
#include "panel/controls/PanelControls.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {
namespace {

using namespace ui;

View segment(PanelViewPileStyle style, const Binding<PanelViewPileStyle>& selection) {
  const bool selected = style == selection.get();
  const bool heap = style == PanelViewPileStyle::heap;
  const Shape glyph = heap ? HeapIcon::shape() : ListIcon::shape();
  View highlight = RoundedRectangle(5)
                       .fill(Color::named("KnobFill"))
                       .shadow(Color::black().opacity(0.12), 1, 0, 1);
  // The glyph's frame is square because both icons take their unit from the width alone. The
  // rectangular content shape makes the whole 24 x 20 segment clickable, not just the inked parts.
  View label = glyph.fill(Color::named(selected ? "InkPrimary" : "InkSecondary"))
                   .frame(14, 14)
                   .frame(24, 20)
                   .background(selected ? highlight : View())
                   .contentShape(Rectangle());
  return Button(label, plainButtonStyle(), [style, selection] { selection.set(style); })
      .accessibilityLabel(heap ? "Pile view" : "List view")
      .accessibilityAddTraits(PanelControls::traitsFor(selected));
}

}  // namespace

View PileStyleToggle(Binding<PanelViewPileStyle> selection) {
  std::vector<View> segments;
  for (PanelViewPileStyle style : allPanelViewPileStyles) {
    segments.push_back(segment(style, selection));
  }
  // Two segments of 24 x 20 and 2 points of padding make 52 x 24.
  return HStack(VerticalAlignment::center, 0, std::move(segments))
      .padding(2)
      .frame(52, 24)
      .background(RoundedRectangle(7).fill(Color::named("Hairline")));
}

}  // namespace bramblet
