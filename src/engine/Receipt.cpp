#include "engine/Receipt.h"

#include <algorithm>

namespace bramblet {

namespace {

struct GroupLine {
  PileKindGroup group;
  Receipt::Line line;
};

}  // namespace

std::vector<Receipt::Line> Receipt::linesFor(const std::vector<TrashItem>& items) {
  std::vector<GroupLine> byGroup;  // at most five groups: a vector beats a map
  for (const TrashItem& item : items) {
    PileKindGroup itemGroup = group(item.kind);
    std::int64_t bytes = item.bytes.value_or(0);
    auto found = std::find_if(byGroup.begin(), byGroup.end(),
                              [itemGroup](const GroupLine& g) { return g.group == itemGroup; });
    if (found != byGroup.end()) {
      found->line.count += 1;
      found->line.bytes += bytes;
    } else {
      std::string label(receiptLabel(itemGroup).value_or("Other"));
      byGroup.push_back({itemGroup, {std::move(label), 1, bytes}});
    }
  }
  std::stable_sort(byGroup.begin(), byGroup.end(), [](const GroupLine& a, const GroupLine& b) {
    return a.line.bytes > b.line.bytes;
  });
  std::vector<Line> lines;
  lines.reserve(byGroup.size());
  for (auto& g : byGroup) lines.push_back(std::move(g.line));
  return lines;
}

std::string_view rawValue(Receipt::Kind kind) {
  switch (kind) {
    case Receipt::Kind::pickedUp:
      return "pickedUp";
    case Receipt::Kind::skipped:
      return "skipped";
  }
  return "pickedUp";
}

template <>
std::optional<Receipt::Kind> fromRawValue<Receipt::Kind>(std::string_view raw) {
  constexpr Receipt::Kind allKinds[] = {Receipt::Kind::pickedUp, Receipt::Kind::skipped};
  return caseWithRawValue(allKinds, raw);
}

}  // namespace bramblet
