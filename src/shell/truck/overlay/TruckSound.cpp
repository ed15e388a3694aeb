/*
 * Picks the honk's sound file and plays it only when sounds are on and no microphone is in use,
 * checking both before it looks for the file.
 */
#include "shell/truck/overlay/TruckSound.h"

#include <array>
#include <string_view>

namespace bramblet::TruckSound {

void playHonk(bool enabled, SoundPlayer& player, const MicrophoneUsage& microphone,
              const Resources& resources) {
  if (!enabled || microphone.inputDeviceInUse()) return;
  if (const auto url = honkURL(resources)) player.play(*url);
}

std::optional<std::filesystem::path> honkURL(const Resources& resources) {
  constexpr std::array<std::string_view, 5> extensions = {"wav", "aif", "aiff", "m4a", "caf"};
  // The list's order is the preference: with both a wav and an m4a present, the wav wins.
  for (std::string_view extension : extensions) {
    if (auto url = resources.url("TruckHonk", extension, "sounds")) return url;
  }
  return std::nullopt;
}

}  // namespace bramblet::TruckSound
