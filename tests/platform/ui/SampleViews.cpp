#include "SampleViews.h"

#include <numbers>

#include "MotionSamples.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui::samples {
namespace {

Font inter(const char* face, double size) { return Font::custom(face, size); }

View chip(const std::string& text) {
  return HStack(VerticalAlignment::center, 4,
                {Text(text), Image::system("chevron.down").font(Font::system(8, FontWeight::bold))})
      .font(inter("Inter-SemiBold", 11))
      .foregroundColor(Color::named("ChipText"))
      .frame(std::nullopt, 13)
      .padding(Edge::horizontal, 8)
      .padding(Edge::vertical, 4)
      .background(RoundedRectangle(10).fill(Color::named("GreenSoft")))
      .contentShape(Rectangle())
      .onTapGesture([] {})
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel("Next pickup: Thursday at 9:00 AM")
      .accessibilityAddTraits(AccessibilityTrait::button);
}

// The panel's primary button look: 1, 0.85 pressed, 0.35 disabled (disabled wins).
ButtonStyle primaryStyle() {
  return [](const View& label, const ButtonConfiguration& configuration) {
    double opacity = !configuration.enabled ? 0.35 : configuration.pressed ? 0.85 : 1;
    return label.font(inter("Inter-SemiBold", 13))
        .foregroundColor(Color::white())
        .padding(Edge::horizontal, 16)
        .frame(std::nullopt, 32)
        .background(RoundedRectangle(7).fill(Color::named("AccentColor")))
        .opacity(opacity);
  };
}

View primaryButton(
    const std::string& title, std::function<void()> action = [] {}) {
  return Button(title, primaryStyle(), std::move(action));
}

View spinner() {
  return Circle()
      .trim(0, 0.75)
      .stroke(Color::named("AccentColor"), StrokeStyle{.lineWidth = 2, .cap = LineCap::round})
      .padding(2)
      .rotationEffect(std::numbers::pi / 3)
      .frame(24, 24)
      .accessibilityLabel("Counting");
}

}  // namespace

View sampleCard() {
  View card =
      ZStack(Alignment::top, {Ellipse()
                                  .fill(Color::rgb8(31, 26, 20, 0.2))
                                  .frame(72, 13)
                                  .blur(2.5)
                                  .padding(Edge::top, 145),
                              Image("SampleCan")
                                  .resizable()
                                  .scaledToFit()
                                  .frame(100, 100)
                                  .padding(Edge::top, 61)
                                  .accessibilityHidden(true),
                              Text("Squeaky clean.")
                                  .font(inter("Inter-SemiBold", 15))
                                  .frame(std::nullopt, 18)
                                  .padding(Edge::top, 175),
                              Text("Nothing in the can. The truck comes Thursday at 9:00 AM.")
                                  .font(inter("Inter-Regular", 11))
                                  .foregroundColor(Color::named("InkSecondary"))
                                  .lineLimit(1)
                                  .frame(std::nullopt, 13)
                                  .padding(Edge::horizontal, 8)
                                  .padding(Edge::top, 199),
                              HStack({chip("Pickup Thursday"), Spacer(), spinner()})
                                  .padding(Edge::horizontal, 16)
                                  .padding(Edge::top, 14),
                              primaryButton("Empty Trash now").padding(Edge::top, 222)})
          .frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::top})
          .frame(328, 268)
          .background(RoundedRectangle(12).fill(Color::named("PileSurface")))
          .overlay(RoundedRectangle(12).strokeBorder(Color::named("Hairline"), 1));
  return card.shadow(Color::black().opacity(0.12), 6, 0, 3)
      .padding(16)
      .frame(360, 300)
      .background(Color::named("PanelTint"))
      .foregroundColor(Color::named("InkPrimary"));
}

View materialSheet() {
  View card =
      ZStack(Alignment::top,
             {ZStack({RoundedRectangle(14).fill(Material::regular),
                      RoundedRectangle(14).fill(Color::named("PopoverFill"))})
                  .compositingGroup()
                  .shadow(Color::black().opacity(0.25), 16, 0, 12),
              Text("Send the truck now?").font(inter("Inter-SemiBold", 15)).padding(Edge::top, 40),
              Text("3 items, 12 MB leave for good. You can\u2019t put them back after this.")
                  .font(inter("Inter-Regular", 12))
                  .foregroundColor(Color::named("InkSecondary"))
                  .multilineTextAlignment(TextAlignment::center)
                  .frame(248, 30, Alignment::top)
                  .padding(Edge::top, 66),
              primaryButton("Empty Trash now").padding(Edge::top, 116)})
          .frame(296, 176);
  return ZStack(Alignment::topLeading,
                {sampleCard(), Rectangle().fill(Color::black().opacity(0.28)).frame(360, 300),
                 card.padding(Edge::leading, 32).padding(Edge::top, 56)})
      .frame(360, 300, Alignment::topLeading)
      .foregroundColor(Color::named("InkPrimary"));
}

View counter(int count, std::function<void()> add) {
  return VStack(HorizontalAlignment::center, 12,
                {Text("Count: " + std::to_string(count)).font(inter("Inter-SemiBold", 15)),
                 primaryButton("Add one", std::move(add)).accessibilityLabel("Add one")})
      .frame(240, 140)
      .background(Color::named("PanelTint"))
      .foregroundColor(Color::named("InkPrimary"));
}

const std::vector<Sample>& all() {
  static const std::vector<Sample> samples = {
      {"sample-card", {360, 300}, sampleCard},
      {"material-sheet", {360, 300}, materialSheet},
      {"counter", {240, 140}, [] { return counter(3, [] {}); }},
      {"motion-card", {360, 192}, motionCard, playMotionCard},
  };
  return samples;
}

const Sample* find(const std::string& name) {
  for (const Sample& sample : all()) {
    if (sample.name == name) return &sample;
  }
  return nullptr;
}

}  // namespace bramblet::ui::samples
