#pragma once

#include <filesystem>
#include <vector>

namespace bramblet {

// Plays a sound file once, fire and forget: nothing is returned and a failure is silent.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play(const std::filesystem::path& file) = 0;
};

class FakeSoundPlayer : public SoundPlayer {
 public:
  void play(const std::filesystem::path& file) override { played.push_back(file); }
  std::vector<std::filesystem::path> played;
};

}  // namespace bramblet
