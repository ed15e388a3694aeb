#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace bramblet {

// One row of a receipt: a file group (or "TOTAL"), its count and its bytes.
struct ReceiptRow {
  std::string name;
  std::int64_t count = 0;
  std::int64_t bytes = 0;
};

// Rows of 272 x 14, one every 20 points, in fixed columns of IBM Plex Mono 11: the name cut
// to 150 points at x 0, the count ending at x 184, the size ending at x 272. The TOTAL row
// is set in the medium face with its count as dark as the names; item lines have quieter
// counts. One canvas draws only the rows in view, so a receipt of hundreds of lines (a
// hand-edited file) still scrolls smoothly.
ui::View ReceiptRows(std::vector<ReceiptRow> rows, bool total);

// A row begins every 20 points and is 14 high.
inline constexpr double kReceiptRowPitch = 20;
inline constexpr double kReceiptRowHeight = 14;

}  // namespace bramblet
