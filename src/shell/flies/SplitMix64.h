#pragma once

#include <cstdint>

namespace bramblet {

// The published SplitMix64 generator. Animations take their randomness from it, keyed by a
// fixed seed and an index, so the same inputs always give the same motion. All arithmetic
// is on unsigned 64-bit values and wraps.
class SplitMix64 {
 public:
  static constexpr std::uint64_t gamma = 0x9E3779B97F4A7C15ull;

  constexpr explicit SplitMix64(std::uint64_t state) : state_(state) {}

  constexpr std::uint64_t next() {
    state_ += gamma;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A draw in [0, 1) from the top 53 bits.
  constexpr double nextUnit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

}  // namespace bramblet
