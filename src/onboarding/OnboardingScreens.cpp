/*
 * Builds the view tree for whichever first-run screen is asked for. body() picks one builder per
 * screen, and the builders place an illustration and texts at fixed offsets in one stack aligned
 * to the top left, with the local helpers wrapping the text styles. Schedule and model values are
 * read while the tree is built, so a change shows only once the screen is built again. Controls
 * write straight to the schedule through callbacks that own copies of what they use, because the
 * OnboardingScreens value that made them may be gone when they run.
 */
#include "onboarding/OnboardingScreens.h"

#include <algorithm>
#include <cctype>

#include "onboarding/ArtView.h"
#include "onboarding/DayChip.h"
#include "onboarding/FigmaText.h"
#include "onboarding/FoundCard.h"
#include "onboarding/MenuBarStep.h"
#include "onboarding/OnboardingMotion.h"
#include "onboarding/OnboardingPalette.h"
#include "onboarding/SizeArtView.h"
#include "onboarding/SizeChip.h"
#include "onboarding/StaggerIn.h"
#include "onboarding/TimePopup.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;
using Screen = OnboardingModel::Screen;

namespace {

// Works byte by byte. The parameter is unsigned char because std::toupper is undefined for
// negative values other than EOF, which bytes beyond ASCII become where char is signed.
std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

View title(const std::string& text, double x, double y) {
  return FigmaText::title(text).body().offset(x, y);
}

View bodyText(const std::string& text, double x, double y) {
  return FigmaText::body(text).body().offset(x, y);
}

// The capitals are made here, so callers pass ordinary text: "All set" is drawn as "ALL SET".
View eyebrow(const std::string& text, double x, double y) {
  return FigmaText::eyebrow(upperCased(text)).body().offset(x, y);
}

View screen(std::vector<View> children) {
  return ZStack(Alignment::topLeading, std::move(children));
}

}  // namespace

std::optional<int> OnboardingScreens::dayChip(int weekday) {
  // Turns the Sunday-first weekday into a Monday-first chip index: Monday 2 gives 7 % 7 = 0,
  // Saturday 7 gives 12 % 7 = 5 and Sunday 1 gives 6.
  const int chip = (weekday + 5) % 7;
  if (chip < 0) return std::nullopt;
  return chip;
}

// Inverse of dayChip() for chips 0 to 6: chip 0 gives 1 % 7 + 1 = 2 (Monday), and chip 6 wraps
// round to 0 + 1 = 1 (Sunday).
int OnboardingScreens::weekdayOfChip(int chip) { return (chip + 1) % 7 + 1; }

View OnboardingScreens::body(Screen shown) const {
  switch (shown) {
    case Screen::welcome:
      return welcome();
    case Screen::pickupDay:
      return pickupDay();
    case Screen::sizeLimit:
      return sizeLimit();
    case Screen::check:
      return check();
    case Screen::found:
      return found();
    case Screen::denied:
      return denied();
    case Screen::unavailable:
      return unavailable();
    case Screen::menuBar:
      return MenuBarStep{motion}.body();
    case Screen::allSet:
      return allSet();
  }
  // Reached only by a value outside the cases above. With no default label, compilers that warn
  // about incomplete switches can point out a newly added screen.
  return welcome();
}

View OnboardingScreens::welcome() const {
  return screen({ArtView{OnboardingArt::truck(), motion}.body().offset(185, 78),
                 eyebrow("Bramblet", 40, 246), title("Your Mac has a trash can.", 40, 266),
                 bodyText("When's the last time you took it out? Bramblet picks it up once a "
                          "week, so you never have to think about it.",
                          70, 310)});
}

View OnboardingScreens::pickupDay() const {
  std::vector<View> children{
      ArtView{OnboardingArt::empty(), motion}.body().offset(208, 58),
      title("Choose your pickup day.", 40, 175),
      bodyText("The truck comes once a week. Pick a quiet time when your Mac is usually awake.", 70,
               219)};
  // An empty optional compares unequal to each index below, so a weekday without a chip leaves the
  // whole row unlit.
  const std::optional<int> lit = dayChip(schedule->weekday());
  for (int i = 0; i < 7; ++i) {
    const Day& day = days[i];
    DayChip chip{day.letter, day.name, lit == i,
                 [schedule = schedule, i] { schedule->setWeekday(weekdayOfChip(i)); }};
    // The chips start 48 apart from x = 96, so the last one, i = 6, starts at 96 + 288 = 384. The
    // index is also the chip's place in the staggered entrance.
    children.push_back(StaggerIn(chip.body(), i, motion).offset(96 + 48 * i, 279));
  }
  View label = Text("Pickup time")
                   .font(Typography::inter(13, FontWeight::medium))
                   .foregroundColor(OnboardingPalette::sub())
                   .fixedSize()
                   .frame(80, std::nullopt, Alignment::trailing);
  // Label and popup share place 7, after chips 0 to 6, so they come in together as one row.
  children.push_back(StaggerIn(label, 7, motion).offset(166, 342));
  TimePopup popup{schedule->hour(), schedule->minute(), [schedule = schedule](int h, int m) {
                    schedule->setHour(h);
                    schedule->setMinute(m);
                  }};
  children.push_back(StaggerIn(popup.body(), 7, motion).offset(254, 335));
  return screen(std::move(children));
}

// Stores a size only if the art has a can for it; another value leaves the schedule as it was. The
// chips are made from that same list, so their values pass.
void OnboardingScreens::chooseSize(int gb) const {
  if (std::find(std::begin(OnboardingArt::sizes), std::end(OnboardingArt::sizes), gb) ==
      std::end(OnboardingArt::sizes)) {
    return;
  }
  // Under full motion the size is stored without a surrounding animation, since the can picture
  // brings its own for a change of selection. Otherwise the whole update runs inside the reduced
  // animation.
  if (motion == MotionMode::full) {
    schedule->setSizeLimitGB(gb);
    return;
  }
  withAnimation(OnboardingMotion::reduced(), [&] { schedule->setSizeLimitGB(gb); });
}

View OnboardingScreens::sizeLimit() const {
  // Read once, so the picture and the lit chip agree within one build.
  const int limit = schedule->sizeLimitGB();
  std::vector<View> children{
      SizeArtView{limit, motion}.body().offset(195, 42), title("How full is too full?", 40, 190),
      bodyText("Bramblet nudges you when the can goes past this limit. Nothing gets emptied "
               "early unless you say so.",
               70, 234)};
  int k = 0;
  for (int gb : OnboardingArt::sizes) {
    // The callback holds a copy of this whole value, and with it the schedule and the motion mode
    // that chooseSize() needs.
    SizeChip chip{gb, gb == limit, [screens = *this, gb] { screens.chooseSize(gb); }};
    children.push_back(StaggerIn(chip.body(), k, motion).offset(96 + 84 * k, 296));
    ++k;
  }
  // At 440 wide and placed at x = 40, the note leaves 40 free on either side of the 520-wide
  // content area.
  const FigmaText note{"You can also set an item count in Settings.",
                       Typography::inter(12, FontWeight::regular),
                       14.53125,
                       std::nullopt,
                       OnboardingPalette::sub(),
                       440,
                       TextAlignment::center,
                       0};
  children.push_back(StaggerIn(note.body().frame(440, std::nullopt), 4, motion).offset(40, 354));
  return screen(std::move(children));
}

View OnboardingScreens::check() const {
  return screen({ArtView{OnboardingArt::bag(), motion}.body().offset(200, 97),
                 title("Let's peek in your can.", 40, 227),
                 bodyText("Bramblet asks Finder what’s in your Trash. macOS will ask once. Click "
                          "Allow and you’re set.",
                          70, 271)});
}

View OnboardingScreens::found() const {
  return screen(
      {ArtView{OnboardingArt::can(schedule->sizeLimitGB()), motion}.body().offset(195, 51),
       title("Found your can.", 40, 199),
       bodyText("Here is what is waiting for the truck. You can look through it any time from "
                "the menu bar.",
                70, 243),
       StaggerIn(FoundCard{model->check.get(), motion}.body(), 0, motion).offset(110, 303)});
}

// The bag keeps the offset it has on the check screen, here and in unavailable(), so the picture
// holds its place when the check fails; only the texts sit 12 lower.
View OnboardingScreens::denied() const {
  return screen({ArtView{OnboardingArt::bag(), motion}.body().offset(200, 97),
                 title("Finder said no.", 40, 239),
                 bodyText("No problem. Turn on Finder for Bramblet in System Settings, under "
                          "Privacy & Security, then Automation.",
                          70, 283)});
}

View OnboardingScreens::unavailable() const {
  return screen({ArtView{OnboardingArt::bag(), motion}.body().offset(200, 97),
                 title("Finder isn’t answering.", 40, 239),
                 bodyText("Bramblet looks in your can through Finder. Open Finder, then try again.",
                          70, 283)});
}

// Asks the clock and the calendar on each call, so a screen rebuilt later describes the pickup
// from that later moment.
std::string OnboardingScreens::firstPickupText() const {
  return "First pickup is " + schedule->description(now(), calendar()) +
         ". The can lives in your menu bar and fills up as the week goes on.";
}

View OnboardingScreens::allSet() const {
  return screen({ArtView{OnboardingArt::truck(), motion}.body().offset(185, 64),
                 eyebrow("All set", 40, 232), title("You're on the route.", 40, 252),
                 bodyText(firstPickupText(), 70, 296)});
}

}  // namespace bramblet
