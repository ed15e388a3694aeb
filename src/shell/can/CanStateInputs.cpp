#include "shell/can/CanStateInputs.h"

#include <algorithm>

namespace bramblet {
namespace {

constexpr FlySwarm::Cadence threeFlies{3};

}  // namespace

std::optional<double> fillRatio(const CanStateInputs& inputs) {
  std::optional<double> ratio;
  if (inputs.sizeLimitGB > 0) {
    ratio =
        static_cast<double>(inputs.totalBytes) / (static_cast<double>(inputs.sizeLimitGB) * 1e9);
  }
  if (inputs.itemLimit > 0) {
    const double items = static_cast<double>(inputs.count) / static_cast<double>(inputs.itemLimit);
    ratio = ratio ? std::max(*ratio, items) : items;
  }
  return ratio;
}

CanState canState(const CanStateInputs& inputs) {
  if (inputs.count < 1) return CanState::empty;
  if (inputs.isNightBefore) return CanState::atTheCurb;
  const auto ratio = fillRatio(inputs);
  if (!ratio) return CanState::filling;
  if (*ratio > 1) return CanState::overflowing;
  return *ratio >= 0.75 ? CanState::full : CanState::filling;
}

std::optional<FlySwarm::Cadence> flyCadence(const CanStateInputs& inputs) {
  if (inputs.count < 1) return std::nullopt;
  if (inputs.isNightBefore) return threeFlies;
  const auto ratio = fillRatio(inputs);
  if (ratio && *ratio >= 0.8) return threeFlies;
  return std::nullopt;
}

}  // namespace bramblet
