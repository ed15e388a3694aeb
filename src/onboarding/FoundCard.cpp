/*
 * Shows how much was found in the can, counting up from zero when the card appears. The body
 * method supplies the time since the first frame, progress eases it to a value from 0 to 1, and
 * card scales the count and size by that value through foundLine. Under reduced motion the
 * timeline is skipped and the final figures appear at once.
 */
#include "onboarding/FoundCard.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "onboarding/OnboardingPalette.h"
#include "panel/controls/Typography.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"

namespace bramblet {

using namespace ui;

namespace {

constexpr double kGigabyte = 1'000'000'000.0;

std::string oldestLine(int days) {
  return "Oldest item: " + std::to_string(days) + (days == 1 ? " day" : " days");
}

}  // namespace

double FoundCard::progress(double seconds) {
  // Nothing moves for 0.2 seconds, then the count runs for 0.6 and slows towards the end: at 0.5
  // seconds u is 0.5 and the result is 1 - 0.125 = 0.875.
  const double u = std::clamp((seconds - 0.2) / 0.6, 0.0, 1.0);
  return 1 - std::pow(1 - u, 3);
}

std::string FoundCard::foundLine(std::int64_t count, std::int64_t bytes, double progress) {
  // Tests the final count, not the scaled one, so a can with items starts at 0 items instead of
  // being called empty.
  if (count == 0) return "Your can is empty";
  // Rounded to the nearest whole item: 8 items at 0.875 show as 7, and at progress 1 the count is
  // exact.
  const auto n = std::llround(static_cast<double>(count) * progress);
  // The unit follows the final size, so the count-up never switches between the two forms.
  const std::string size =
      bytes < 1'000'000'000
          ? ByteCount::fileStyle(static_cast<std::int64_t>(static_cast<double>(bytes) * progress))
          : ByteCount::gigabytesText(progress * static_cast<double>(bytes) / kGigabyte);
  return "Found " + std::to_string(n) + (n == 1 ? " item" : " items") + " \u00B7 " + size;
}

View FoundCard::card(double progress) const {
  const bool granted = check.kind == OnboardingModel::FinderCheck::Kind::granted;
  // Without a granted check both figures are 0, so the summary is not read and foundLine takes its
  // empty form.
  const std::int64_t count = granted ? check.summary.count : 0;
  const std::int64_t bytes = granted ? check.summary.bytes : 0;
  std::vector<View> layers = {RoundedRectangle(12).fill(OnboardingPalette::chip()).frame(300, 56),
                              Text(foundLine(count, bytes, progress))
                                  .font(Typography::inter(14, FontWeight::semibold))
                                  .monospacedDigit()
                                  .foregroundColor(OnboardingPalette::ink())
                                  .fixedSize()
                                  .offset(0, 9)};
  if (granted && check.oldestDays) {
    layers.push_back(Text(oldestLine(*check.oldestDays))
                         .font(Typography::inter(12, FontWeight::regular))
                         .foregroundColor(OnboardingPalette::sub())
                         .fixedSize()
                         .offset(0, 29));
  }
  return ZStack(Alignment::top, std::move(layers))
      .frame(300, 56, Alignment::top)
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel(foundLine(count, bytes, 1));
}

View FoundCard::body() const {
  if (motion == MotionMode::reduced) return card(1);
  // The closure keeps its own copy of the card, as it runs again for later frames after this call
  // has returned.
  return TimelineView(0, false, [card = *this](double time) {
    // The state keeps the time of the first frame as the start, so the count begins at 0 on the
    // timeline's running clock; later frames subtract that stored value.
    return Stateful<double>(std::function<double()>([time] { return time; }),
                            [card, time](const Binding<double>& start) {
                              return card.card(progress(time - start.get()));
                            });
  });
}

}  // namespace bramblet
