#include "panel/pile/PileLayoutsFile.h"

#include "platform/core/Files.h"

namespace bramblet {

std::optional<std::string> readPileLayoutsFile() {
  auto read =
      Files::readWholeFile(std::filesystem::path(BRAMBLET_RESOURCES_DIR) / "PileLayouts.json");
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

}  // namespace bramblet
