#pragma once

#include "platform/ui/View.h"

namespace bramblet {

// A white ring with a quarter arc that turns once every 0.7 seconds, every spinner in step;
// it fills the frame it is given.
ui::View ButtonSpinner();

}  // namespace bramblet
