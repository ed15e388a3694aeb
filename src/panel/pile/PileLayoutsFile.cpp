#include "panel/pile/PileLayoutsFile.h"

#include "platform/core/Files.h"
#include "platform/core/Resources.h"

namespace bramblet {

std::optional<std::string> readPileLayoutsFile() {
  const auto file = Resources::main().url("PileLayouts", "json");
  if (!file) return std::nullopt;
  auto read = Files::readWholeFile(*file);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

}  // namespace bramblet
