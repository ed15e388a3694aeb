/*
 * Works out where each moving part of the drawn menu bar stands at one moment, then draws it.
 * frame() turns the phase into positions, scales and opacities, while stillFrame() gives a fixed
 * end state. body() picks one of the two and hands it to content(), which adds the parts that stay
 * put. Nothing is kept between calls, so the same phase gives the same picture.
 */
#include "onboarding/MenuBarMock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "onboarding/CubicBezier.h"
#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

namespace {

double easeInOut(double x) { return cubicBezierValue(x, 0.42, 0, 0.58, 1); }
double quickOut(double x) { return cubicBezierValue(x, 0.22, 1, 0.36, 1); }
double linear(double x) { return cubicBezierValue(x, 0, 0, 1, 1); }

View barText(const std::string& text, FontWeight weight) {
  return Text(text)
      .font(Typography::inter(12, weight))
      .foregroundColor(OnboardingPalette::ink())
      .lineLimit(1)
      .fixedSize();
}

View templateIcon(const std::string& name, const Color& tint) {
  return Image(name)
      .renderingMode(ImageRenderingMode::template_)
      .resizable()
      .foregroundColor(tint)
      .frame(18, 18);
}

View menus() {
  struct Title {
    const char* text;
    double x;
  };
  // "Go" at 172 falls under the notch, which spans 170 to 274 and is drawn after the menus.
  const Title titles[] = {{"File", 63}, {"Edit", 96}, {"View", 131}, {"Go", 172}};
  std::vector<View> views = {barText("Finder", FontWeight::bold).offset(12, 6)};
  for (const Title& title : titles) {
    views.push_back(barText(title.text, FontWeight::regular).offset(title.x, 6));
  }
  return ZStack(Alignment::topLeading, std::move(views));
}

View battery() {
  const Color ink = OnboardingPalette::ink();
  return ZStack(Alignment::topLeading,
                {RoundedRectangle(3).strokeBorder(ink, 1.3).frame(20, 10),
                 RoundedRectangle(1).fill(ink).frame(11, 5).offset(2.5, 2.5)})
      .frame(20, 10, Alignment::topLeading);
}

}  // namespace

MenuBarMockFrame MenuBarMock::frame(double phase, bool repeated) {
  const double u = phase / loopSeconds;
  // Progress from 0 to 1 between fractions a and b of the loop, held at the ends outside them; b
  // must be greater than a. With a 3.6 s loop, p(0.16, 0.26) runs from 0.576 s to 0.936 s.
  auto p = [u](double a, double b) { return std::clamp((u - a) / (b - a), 0.0, 1.0); };
  // Rises to 1 before the sideways move starts at 0.26 and falls only once that ends at 0.56, so
  // the can travels fully raised.
  const double lift = easeInOut(p(0.16, 0.26)) - easeInOut(p(0.56, 0.64));
  MenuBarMockFrame f;
  f.canX = 280 + 52 * easeInOut(p(0.26, 0.56));
  f.canLift = -3 * lift;
  f.canScale = 1 + 0.18 * lift;
  // Each icon moves 26 points left as the can passes: at u = 0.41 the can is halfway, at 306, and
  // this icon has just cleared that place for 280.
  f.spotlightX = 306 - 26 * quickOut(p(0.33, 0.41));
  f.controlCenterX = 332 - 26 * quickOut(p(0.46, 0.54));
  // The fade-out hides the jump back to the start. Later loops fade in over 0.25 s (4 * phase
  // reaches 1); the first begins fully visible.
  f.fade = (1 - linear(p(0.90, 0.97))) * (repeated ? std::min(4 * phase, 1.0) : 1.0);
  f.ringOpacity = linear(p(0.63, 0.68)) * (1 - linear(p(0.68, 0.84)));
  f.ringScale = 1 + 0.4 * linear(p(0.68, 0.84));
  f.pathOpacity = linear(p(0.16, 0.26)) * (1 - linear(p(0.64, 0.72)));
  f.commandHeld = u >= 0.12 && u < 0.68;
  return f;
}

MenuBarMockFrame MenuBarMock::stillFrame() {
  // The positions equal those frame() ends on, but the ring and the arc are both fully opaque,
  // which the loop never shows together.
  return {.canX = 332,
          .canLift = 0,
          .canScale = 1,
          .spotlightX = 280,
          .controlCenterX = 306,
          .fade = 1,
          .ringOpacity = 1,
          .ringScale = 1,
          .pathOpacity = 1,
          .commandHeld = false};
}

View MenuBarMock::content(const MenuBarMockFrame& f) {
  const Color ink = OnboardingPalette::ink();
  const Color accent = OnboardingPalette::accent();
  // Later children draw over earlier ones, so the can passes in front of the icons. The ring
  // shares the dropped can's centre: 328 + 13 = 332 + 9 = 341.
  return ZStack(
      Alignment::topLeading,
      {RoundedRectangle(7).fill(OnboardingPalette::chip()).frame(470, 26), menus(),
       UnevenRoundedRectangle(CornerRadii{0, 0, 10, 10})
           .fill(Color::rgb8(10, 13, 10))
           .frame(104, 26)
           .offset(170, 0),
       Circle().fill(Color::rgb8(29, 42, 58)).frame(6, 6).offset(219, 9),
       templateIcon("OnboardingSpotlight", ink).opacity(f.fade).offset(f.spotlightX, 4),
       templateIcon("OnboardingControlCenter", ink).opacity(f.fade).offset(f.controlCenterX, 4),
       templateIcon("OnboardingWiFi", ink).offset(356, 4), battery().offset(382, 8),
       barText("Tue 9:41", FontWeight::medium).offset(411, 6),
       templateIcon("MenuCanFull", ink)
           .scaleEffect(f.canScale)
           .opacity(f.fade)
           .offset(f.canX, 4 + f.canLift),
       Circle()
           .strokeBorder(accent, 1.5)
           .frame(26, 26)
           .scaleEffect(f.ringScale)
           .opacity(f.ringOpacity)
           .offset(328, 0),
       Image("OnboardingDragPath")
           .renderingMode(ImageRenderingMode::template_)
           .resizable()
           .foregroundColor(accent)
           .frame(53.3, 13.3)
           .opacity(f.pathOpacity)
           .offset(288.35, -16.65)});
}

View MenuBarMock::body() const {
  const MenuBarMockFrame shown = phase ? frame(*phase, repeated) : stillFrame();
  return content(shown).frame(470, 26, Alignment::topLeading).accessibilityHidden(true);
}

}  // namespace bramblet
