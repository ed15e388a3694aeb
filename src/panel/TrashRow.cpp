/*
 * Lays out one row by fixed offsets from its top-left corner and works out the texts it shows.
 * body() takes the second line from subtitle(), which joins daysInCan() and kindText(), and the
 * right column from sizeText(). Nothing is measured: long texts are cut to their frames.
 */
#include "panel/TrashRow.h"

#include <algorithm>

#include "panel/controls/Typography.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

View TrashRow::body() const {
  // The text column runs from 34 to 234 and the size column from 240 to 328, so they cannot
  // overlap. The name is cut in the middle, which keeps the file extension readable.
  std::vector<View> layers = {
      Image(imageName(item.kind)).resizable().frame(26, 26).offset(-2, 9).accessibilityHidden(true),
      Text(item.name)
          .font(Typography::inter13Medium())
          .lineLimit(1)
          .truncationMode(TruncationMode::middle)
          .frame(200, 16, Alignment::leading)
          .offset(34, 5),
      Text(subtitle())
          .font(Typography::inter11Regular())
          .foregroundColor(Color::named("InkSecondary"))
          .lineLimit(1)
          .frame(200, 13, Alignment::leading)
          .offset(34, 24),
      Text(sizeText())
          .font(Typography::plexMono(12, FontWeight::regular))
          .lineLimit(1)
          .frame(88, 16, Alignment::trailing)
          .offset(240, 13),
  };
  // Starts under the text and ends at the right edge (34 + 294 = 328), on the row's last point (43
  // + 1 = 44).
  if (showsSeparator) {
    layers.push_back(Rectangle().fill(Color::named("Hairline")).frame(294, 1).offset(34, 43));
  }
  return ZStack(Alignment::topLeading, std::move(layers))
      .frame(width, height, Alignment::topLeading)
      .accessibilityElement(AccessibilityChildren::combine)
      .allowsHitTesting(false);
}

std::string TrashRow::subtitle() const {
  const int days = daysInCan(item, now, calendar);
  return "In the can " + std::to_string(days) + (days == 1 ? " day" : " days") + " · " +
         kindText(item.kind);
}

std::string TrashRow::sizeText() const {
  // A known size of 0 is still formatted as a size; the ellipsis is for a missing one only.
  return item.bytes ? ByteCount::fileStyle(*item.bytes) : "…";
}

std::string TrashRow::kindText(PileKind kind) {
  switch (kind) {
    case PileKind::document:
      return "Document";
    case PileKind::installerBox:
      return "App installer";
    case PileKind::movie:
      return "Video";
    case PileKind::music:
      return "Audio";
    case PileKind::photo:
    case PileKind::screenshot:
    case PileKind::photoPocket:
    case PileKind::photoCat:
      return "Image";
    case PileKind::spreadsheet:
      return "Spreadsheet";
    case PileKind::zipArchive:
      return "Archive";
    case PileKind::cardboard:
      // Kinds without a case of their own, including ones added later, read as "File".
      return "Folder";
    default:
      return "File";
  }
}

// Both a day count the calendar can't give and a first sighting later than `now`, as after the
// clock was set back, come out as 0.
int TrashRow::daysInCan(const TrashItem& item, Date now, const Calendar& calendar) {
  return std::max(calendar.daysBetween(item.firstSeen, now).value_or(0), 0);
}

}  // namespace bramblet
