#include "shell/truck/TruckRunFrame.h"

namespace bramblet {
namespace {

constexpr std::array<std::string_view, TruckRunFrame::allPhases.size()> phaseNames = {
    "driveIn", "parked", "lift", "shake", "setDown", "pullAway", "done"};

}  // namespace

std::string_view rawValue(TruckRunFrame::Phase phase) {
  return phaseNames.at(static_cast<std::size_t>(phase));
}

template <>
std::optional<TruckRunFrame::Phase> fromRawValue<TruckRunFrame::Phase>(std::string_view raw) {
  return caseWithRawValue(TruckRunFrame::allPhases, raw);
}

}  // namespace bramblet
