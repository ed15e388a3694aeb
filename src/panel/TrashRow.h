#pragma once

#include <string>

#include "engine/PileKind.h"
#include "engine/TrashItem.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// One 328 x 44 row of the list: the item's picture, its name, how long it has been in the
// can and what kind of file it is, and its size. It takes no clicks and has no hover look:
// details open from the drawn heap only.
struct TrashRow {
  static constexpr double width = 328;
  static constexpr double height = 44;

  TrashItem item;
  Date now;
  bool showsSeparator = false;
  Calendar calendar = Calendar::current();

  ui::View body() const;

  // "In the can 3 days · Image".
  std::string subtitle() const;
  // The size as file sizes read, or "…" while it is not known.
  std::string sizeText() const;

  // The kind of file in a word or two ("Document", "Image", "Folder" ...).
  static std::string kindText(PileKind kind);
  // Whole days from the item's first sighting to `now`: 0 when none or fewer.
  static int daysInCan(const TrashItem& item, Date now, const Calendar& calendar);
};

}  // namespace bramblet
