#include "platform/desktop/CanberraSoundPlayer.h"

#include <canberra.h>

namespace bramblet {

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer() {
  if (context_) ca_context_destroy(context_);
}

// The context is opened on first use and again after a failure, so a sound system that starts
// later is still picked up.
bool CanberraSoundPlayer::ensureContext() {
  if (context_) return true;
  ca_context* context = nullptr;
  if (ca_context_create(&context) != CA_SUCCESS) return false;
  ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Bramblet", CA_PROP_APPLICATION_ID,
                          "com.korvane.bramblet", nullptr);
  if (ca_context_open(context) != CA_SUCCESS) {
    ca_context_destroy(context);
    return false;
  }
  context_ = context;
  return true;
}

void CanberraSoundPlayer::play(const std::filesystem::path& file) {
  if (file.empty() || !ensureContext()) return;
  ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, file.c_str(), CA_PROP_MEDIA_ROLE, "event",
                  nullptr);
}

}  // namespace bramblet
