#pragma once

#include <functional>
#include <string>

#include "platform/ui/View.h"

namespace bramblet {

// A round 40-point weekday button showing one letter, filled in the accent when chosen.
struct DayChip {
  std::string letter;
  std::string name;  // the weekday's full name, read by assistive technologies
  bool selected = false;
  std::function<void()> action;

  ui::View body() const;
};

}  // namespace bramblet
