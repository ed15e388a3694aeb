#pragma once

#include <functional>
#include <optional>

#include "panel/pile/PileLayout.h"
#include "platform/ui/View.h"

namespace bramblet {

// The time the pile's flies move on: seconds since the pile appeared, since its composition
// last changed or since the panel was last shown again, so the flies fade in afresh each
// time. It draws no frames while the panel is hidden or no flies are wanted.
class PileFlyClock {
 public:
  // Builds the content for the fly time, absent while the flies should not move.
  using Content = std::function<ui::View(std::optional<double> time)>;

  static constexpr double frameInterval = 1.0 / 30;

  PileFlyClock(bool enabled, PileLayout::Name layout, Content content);

  ui::View body() const;

 private:
  bool enabled_;
  PileLayout::Name layout_;
  Content content_;
};

}  // namespace bramblet
