#pragma once

#include "platform/desktop/SoundPlayer.h"

struct ca_context;

namespace bramblet {

// Event sounds through libcanberra, which plays them asynchronously on the desktop's sound
// system. Without one (no sound card, no server) play does nothing.
class CanberraSoundPlayer : public SoundPlayer {
 public:
  CanberraSoundPlayer();
  ~CanberraSoundPlayer() override;
  CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
  CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

  void play(const std::filesystem::path& file) override;

 private:
  bool ensureContext();
  ca_context* context_ = nullptr;
};

}  // namespace bramblet
