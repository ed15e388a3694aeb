#include "engine/TrashItem.h"

namespace {

void combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t std::hash<bramblet::TrashItem>::operator()(
    const bramblet::TrashItem& item) const noexcept {
  std::size_t seed = std::hash<std::string>{}(item.id);
  combine(seed, std::hash<std::string>{}(item.name));
  combine(seed, std::hash<std::optional<std::int64_t>>{}(item.bytes));
  combine(seed, std::hash<bramblet::PileKind>{}(item.kind));
  combine(seed, std::hash<std::string>{}(item.kindLabel));
  combine(seed, std::hash<double>{}(item.firstSeen.timeIntervalSinceReferenceDate()));
  combine(seed, std::hash<std::optional<std::string>>{}(item.origin));
  return seed;
}
