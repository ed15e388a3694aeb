#pragma once

#include <string>
#include <vector>

#include "engine/Receipt.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

namespace bramblet::testing {

// A receipt with `lines` groups of shrinking size, numbered and dated as given.
inline Receipt receiptWith(int lines, std::int64_t number, Date date,
                           Receipt::Kind kind = Receipt::Kind::pickedUp) {
  static const char* const groups[] = {"Documents", "Images", "Video", "Apps", "Other"};
  Receipt receipt;
  receipt.id = Uuid::random();
  receipt.number = number;
  receipt.date = date;
  receipt.kind = kind;
  for (int i = 0; i < lines; ++i) {
    const std::int64_t bytes = 1'000'000'000LL * (lines - i) + 240'000'000LL * i;
    // Past five lines the names repeat with a number, so every row can be told apart.
    std::string group = groups[i % 5];
    if (i >= 5) group += " " + std::to_string(i / 5 + 1);
    receipt.lines.push_back({group, 3 + i * 7, bytes});
    receipt.totalCount += 3 + i * 7;
    receipt.totalBytes += bytes;
  }
  return receipt;
}

}  // namespace bramblet::testing
