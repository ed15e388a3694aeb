#include "engine/PileKindGroup.h"

namespace bramblet {

std::string_view rawValue(PileKindGroup group) {
  switch (group) {
    case PileKindGroup::all:
      return "All";
    case PileKindGroup::docs:
      return "Docs";
    case PileKindGroup::images:
      return "Images";
    case PileKindGroup::video:
      return "Video";
    case PileKindGroup::apps:
      return "Apps";
    case PileKindGroup::other:
      return "Other";
  }
  return "Other";
}

template <>
std::optional<PileKindGroup> fromRawValue<PileKindGroup>(std::string_view raw) {
  return caseWithRawValue(allPileKindGroups, raw);
}

std::optional<std::string_view> receiptLabel(PileKindGroup group) {
  switch (group) {
    case PileKindGroup::all:
      return std::nullopt;
    case PileKindGroup::docs:
      return "Documents";
    default:
      return rawValue(group);
  }
}

}  // namespace bramblet
