#pragma once

#include <string>

#include "engine/Receipt.h"
#include "platform/core/Calendar.h"
#include "platform/ui/View.h"

namespace bramblet {

// A receipt drawn as till paper, 304 wide: the title, a header line, one row per file group
// between dashed rules, the TOTAL row, and either the "PICKED UP" stamp or, for the preview
// of the coming pickup, a footnote that nothing has gone yet. Dates are in `calendar`.
struct ReceiptCard {
  enum class Style { pickedUp, upcoming };

  Receipt receipt;
  Style style = Style::pickedUp;
  Calendar calendar = Calendar::current();

  ui::View body() const;

  // 80 + 20 per line, then 70 (stamp) or 116 (footnote).
  static double height(std::size_t lines, Style style);
  // "No. 0042 · Tue Mar 10 · 7:00 AM", or "No. 0042 · Pickup Tue Mar 10" for the preview.
  std::string headerLine() const;
  std::string accessibilityLabel() const;
};

}  // namespace bramblet
