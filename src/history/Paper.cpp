/*
 * Builds the receipt paper and, as separate views, the stripe, title and header line that go with
 * it. Paper takes its outline from PerforatedPaper and lays ReflectorStripe over its top edge
 * itself, while the two text lines are left for the caller to place. They share one width, so they
 * line up when stacked at the same x.
 */
#include "history/Paper.h"

#include "history/PerforatedPaper.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

namespace {
constexpr double kWidth = 304;
// Thirteen bars of 24 make 312, 8 more than the paper, so the stripe reaches the right edge with
// no gap.
constexpr int kStripeBars = 13;
constexpr double kBarWidth = 24;
constexpr double kBarHeight = 4;
constexpr double kCornerRadius = 3;
}  // namespace

ui::View Paper(double height, double biteHeight) {
  using namespace ui;
  return PerforatedPaper::shape(biteHeight, kCornerRadius)
      .fill(Color::named("ReceiptPaper"))
      .shadow(Color::black().opacity(0.08), 1.5, 0, 1)
      .frame(kWidth, height)
      .overlay(ReflectorStripe(), Alignment::top);
}

ui::View ReflectorStripe() {
  using namespace ui;
  std::vector<View> bars;
  for (int bar = 0; bar < kStripeBars; ++bar) {
    bars.push_back(Rectangle()
                       .fill(Color::named(bar % 2 == 0 ? "StripeRed" : "ReflectorWhite"))
                       .frame(kBarWidth, kBarHeight));
  }
  // Leading alignment keeps the first bar whole and lets the 8 spare points run past the right
  // edge, where the clip removes them.
  return HStack(VerticalAlignment::center, 0, std::move(bars))
      .frame(kWidth, kBarHeight, Alignment::leading)
      // Cut to the paper's rounded top corners, so they still show under the stripe.
      .clipShape(UnevenRoundedRectangle(CornerRadii{kCornerRadius, kCornerRadius, 0, 0}))
      .accessibilityHidden(true);
}

ui::View PaperTitle() {
  using namespace ui;
  return Text("BRAMBLET SANITATION")
      .font(Typography::plexMono(12, FontWeight::medium))
      .foregroundColor(Color::named("ReceiptInk"))
      .lineLimit(1)
      .frame(kWidth, 16);
}

ui::View PaperHeaderLine(const std::string& text) {
  using namespace ui;
  return Text(text)
      .font(Typography::plexMono(10, FontWeight::regular))
      .foregroundColor(Color::named("ReceiptMuted"))
      .lineLimit(1)
      .frame(kWidth, 13);
}

}  // namespace bramblet
