#include "MotionSamples.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"
#include "platform/ui/Transaction.h"

namespace bramblet::ui::samples {
namespace {

const Animation kSlide = Animation::spring(0.3, 0.85);

Font inter(const char* face, double size) { return Font::custom(face, size); }

View segment(const std::string& title, int index, const Binding<int>& selection, Namespace space) {
  bool selected = selection() == index;
  View knob = selected ? RoundedRectangle(6)
                             .fill(Color::named("KnobFill"))
                             .shadow(Color::black().opacity(0.12), 1, 0, 1)
                             .matchedGeometryEffect("knob", space)
                       : View();
  return Text(title)
      .font(inter(selected ? "Inter-SemiBold" : "Inter-Medium", 12))
      .foregroundColor(Color::named(selected ? "InkPrimary" : "InkSecondary"))
      .frame({.maxWidth = kInfinity, .maxHeight = kInfinity})
      .background(knob)
      .contentShape(Rectangle())
      .onTapGesture([selection, index] { withAnimation(kSlide, [&] { selection.set(index); }); })
      .accessibilityLabel(title)
      .zIndex(selected ? -1 : 0);  // the knob slides under the other segment's title
}

View switcher(const Binding<int>& selection) {
  return WithNamespace([selection](Namespace space) {
    return HStack(VerticalAlignment::center, 0,
                  {segment("Pile", 0, selection, space), segment("History", 1, selection, space)})
        .padding(2)
        .frame(220, 28)
        .background(RoundedRectangle(7).fill(Color::named("TrackFill")));
  });
}

View toggle(const Binding<bool>& isOn, const std::string& label) {
  View knob = Circle()
                  .fill(Color::white())
                  .shadow(Color::black().opacity(isOn() ? 0 : 0.18), 0.5, 0, 0.5)
                  .frame(20, 20)
                  .padding(2);
  return ZStack(isOn() ? Alignment::trailing : Alignment::leading,
                {Capsule().fill(Color::named(isOn() ? "AccentColor" : "Hairline")), knob})
      .frame(42, 24)
      .contentShape(Capsule())
      .onTapGesture([isOn] { withAnimation(Animation::easeOut(0.15), [&] { isOn.set(!isOn()); }); })
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel(label)
      .accessibilityValue(isOn() ? "On" : "Off")
      .accessibilityAddTraits(AccessibilityTrait::button);
}

struct Switches {
  bool reminder = false;
  bool sounds = true;
};

View row(const std::string& title, const Binding<bool>& isOn) {
  return HStack({Text(title).font(inter("Inter-Medium", 13)), Spacer(), toggle(isOn, title)})
      .padding(Edge::horizontal, 16);
}

}  // namespace

View motionCard() {
  return Stateful<int>(0, [](const Binding<int>& tab) {
    return Stateful<Switches>(Switches{}, [tab](const Binding<Switches>& switches) {
      return VStack(
                 HorizontalAlignment::center, 14,
                 {switcher(tab), row("Night-before reminder", switches.field(&Switches::reminder)),
                  row("Truck sounds", switches.field(&Switches::sounds))})
          .padding(Edge::vertical, 16)
          .frame(328, 160)
          .background(RoundedRectangle(12).fill(Color::named("PileSurface")))
          .overlay(RoundedRectangle(12).strokeBorder(Color::named("Hairline"), 1))
          .frame(360, 192)
          .background(Color::named("PanelTint"))
          .foregroundColor(Color::named("InkPrimary"));
    });
  });
}

void playMotionCard(Scene& scene, double& now) {
  for (const char* label : {"History", "Night-before reminder"}) {
    QPointF at = Inspector(scene.tree()).label(label)->frame.center();
    scene.router().mouseDown(at);
    scene.router().mouseUp(at);
  }
  // The moment the knob's spring is half-way.
  AnimatedValue progress(0);
  progress.retarget(1, kSlide, 0);
  double low = 0, high = 0.3;
  for (int i = 0; i < 40; ++i)
    (progress.value((low + high) / 2) < 0.5 ? low : high) = (low + high) / 2;
  now += low;
  scene.rebuild();
}

}  // namespace bramblet::ui::samples
