#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Resources.h"
#include "platform/desktop/MicrophoneUsage.h"
#include "platform/desktop/SoundPlayer.h"

// The honk that goes with a truck run.
namespace bramblet::TruckSound {

// Plays the honk once, unless `enabled` is off or a microphone is recording (a honk in
// somebody's call or recording would be rude). Without the sound file nothing plays.
void playHonk(bool enabled, SoundPlayer& player, const MicrophoneUsage& microphone,
              const Resources& resources);

// The first of sounds/TruckHonk.wav, .aif, .aiff, .m4a and .caf that exists.
std::optional<std::filesystem::path> honkURL(const Resources& resources);

}  // namespace bramblet::TruckSound
