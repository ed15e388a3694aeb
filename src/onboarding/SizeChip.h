#pragma once

#include <functional>

#include "platform/ui/View.h"

namespace bramblet {

// A 76 x 44 size-limit button ("5 GB"), filled in the accent when chosen.
struct SizeChip {
  int gb = 0;
  bool selected = false;
  std::function<void()> action;

  ui::View body() const;
};

}  // namespace bramblet
