/*
 * Lays out an item's details as fixed layers inside a callout card. body collects the layers, adds
 * the origin line only when there is one, and wraps the result in a PopoverCard whose caret
 * position is given from outside. The days in detailLine are counted against the stored now and
 * calendar, so a card does not age until it is rebuilt.
 */
#include "panel/ItemPopover.h"

#include "engine/PileKind.h"
#include "panel/TrashRow.h"
#include "panel/controls/AbsoluteLayout.h"
#include "panel/controls/ButtonStyles.h"
#include "panel/controls/PopoverCard.h"
#include "panel/controls/Typography.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"

namespace bramblet {

using namespace ui;

namespace {

// The column starts 8 past the picture (14 + 36 + 8 = 58) and ends 14 before the card's right edge
// (58 + 168 = 226 of 240).
constexpr double kTextLeft = 58;
constexpr double kTextWidth = 168;

// A line of the text column: one line, at most 168 wide.
View textLine(const std::string& text, const Font& font, double height, TruncationMode truncation) {
  return Text(text)
      .font(font)
      .lineLimit(1)
      .truncationMode(truncation)
      .frame(FrameLimits{.maxWidth = kTextWidth, .alignment = Alignment::leading})
      .frame(std::nullopt, height);
}

View secondaryLine(const std::string& text, TruncationMode truncation) {
  return textLine(text, Typography::inter11Regular(), 13, truncation)
      .foregroundColor(Color::named("InkSecondary"));
}

// A missing action is replaced by one that does nothing, because calling an empty std::function
// throws; the button is disabled as well.
View softButton(const std::string& title, double width, const std::function<void()>& action) {
  return Button(
             title, SoftButtonStyle(width), action ? action : [] {})
      .disabled(!action);
}

}  // namespace

View ItemPopover::body() const {
  std::vector<AbsoluteLayer> layers{
      {Image(imageName(item.kind))
           .resizable()
           .scaledToFit()
           .frame(36, 36)
           .accessibilityHidden(true),
       14, 14},
      // Names and folders keep their ends, where they differ most.
      {textLine(item.name, Typography::inter13Semibold(), 16, TruncationMode::middle), kTextLeft,
       14},
      {secondaryLine(detailLine(), TruncationMode::tail), kTextLeft, 33},
  };
  // Without an origin the line is left out and the buttons keep their place at 78.
  if (item.origin)
    layers.push_back(
        {secondaryLine("From " + *item.origin, TruncationMode::middle), kTextLeft, 48});
  layers.push_back({softButton("Restore", 100, onRestore), 14, 78});
  layers.push_back({softButton("Show in Finder", 104, onShowInFinder), 122, 78});
  const View content =
      AbsoluteLayout(std::move(layers), width, height).foregroundColor(Color::named("InkPrimary"));
  return PopoverCard({width, height}, caretX, caretEdge, content)
      .accessibilityElement(AccessibilityChildren::contain)
      .accessibilityLabel(item.name);
}

std::string ItemPopover::detailLine() const {
  // An unknown size must not read as zero bytes, so it gets a word of its own.
  const std::string size = item.bytes ? ByteCount::fileStyle(*item.bytes) : "Sizing…";
  const int days = TrashRow::daysInCan(item, now, calendar);
  return size + " · In the can " + std::to_string(days) + (days == 1 ? " day" : " days");
}

}  // namespace bramblet
