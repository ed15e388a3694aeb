#pragma once

#include "platform/ui/View.h"

namespace bramblet {

// "⌘ + drag": the key cap, 28 high and never narrower than that, lights up in the accent
// while the Command key would be held. Read as "Hold Command and drag".
struct CommandKeyHint {
  bool on = false;

  ui::View body() const;
};

}  // namespace bramblet
