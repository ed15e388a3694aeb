#pragma once

#include <filesystem>

#include "platform/desktop/MicrophoneUsage.h"

namespace bramblet {

// True while any ALSA capture substream is running: some
// <root>/card*/pcm*c/sub*/status reads "state: RUNNING". False on any failure to read them.
// Sound servers keep their capture stream open only while someone records, so this also sees
// recordings made through PulseAudio or PipeWire.
class AlsaMicrophoneUsage : public MicrophoneUsage {
 public:
  explicit AlsaMicrophoneUsage(std::filesystem::path root = "/proc/asound");
  bool inputDeviceInUse() const override;

 private:
  std::filesystem::path root_;
};

}  // namespace bramblet
