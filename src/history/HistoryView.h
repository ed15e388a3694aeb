#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Receipt.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// The History tab (360 x 324): the hero receipt (the coming pickup's preview, else the
// newest receipt), then the earlier receipts as dated rows, or an empty card when there is
// nothing to show. It keeps no state: the panel builds it afresh from the store's receipts,
// its clock and its preview. Its shared texts are used by the panel's empty card and the
// receipts too.
//
//   HistoryView{receipts.receipts.get(), panel.now(), panel.upcomingReceipt()}.body()
struct HistoryView {
  std::vector<Receipt> receipts;  // newest first
  Date now;
  std::optional<Receipt> upcoming;
  Calendar calendar = Calendar::current();

  ui::View body() const;

  // The preview as a card of the coming pickup, a skipped week as a slip, else a receipt.
  ui::View heroCard(const Receipt& receipt) const;
  // Everything below the hero: all receipts under a preview, else all but the newest.
  std::vector<Receipt> earlierReceipts() const;
  static ui::View emptyCard();

  // "No pickups yet", "Last pickup today", "Last pickup yesterday" or "Last pickup Mar 3".
  static std::string lastPickupLine(const std::vector<Receipt>& receipts, Date now,
                                    const Calendar& calendar);

  // A receipt's size: "1.0 GB" and up with one decimal, smaller sizes as the file sizes read.
  static std::string sizeText(std::int64_t bytes);

  // `date` in the calendar's locale and zone from a template of fields ("EEE", "MMMd", ...).
  static std::string formatDate(Date date, std::string_view skeleton, const Calendar& calendar);

 private:
  ui::View receiptColumn() const;
  ui::View earlierList(const std::vector<Receipt>& earlier) const;
};

}  // namespace bramblet
