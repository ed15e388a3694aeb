#pragma once

#include <optional>
#include <string>

namespace bramblet {

// The bytes of the application's "PileLayouts.json" resource; absent when it cannot be read.
std::optional<std::string> readPileLayoutsFile();

}  // namespace bramblet
