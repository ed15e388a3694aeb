#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/ReduceMotionSetting.h"

namespace bramblet {

// Reduce motion from the desktop: an override for tests and demos first
// (BRAMBLET_REDUCE_MOTION=1 or 0), then KDE's animation speed (AnimationDurationFactor 0 in
// kdeglobals) on KDE, else GNOME's org.gnome.desktop.interface enable-animations where that
// schema is installed. Off when none of them says anything. Changes of KDE's file and of
// GNOME's key are told through onChange (on the main thread, from the event loop).
class DesktopReduceMotion : public ReduceMotionSetting {
 public:
  struct Sources {
    std::optional<std::string> override;  // "1"/"true"/"yes" or "0"/"false"/"no"
    bool isKde = false;
    std::filesystem::path kdeGlobals;
    // Where GNOME's settings are read from instead of dconf (tests use a key file); empty: dconf.
    std::filesystem::path gnomeKeyfile;

    static Sources fromEnvironment();
  };

  explicit DesktopReduceMotion(Sources sources = Sources::fromEnvironment());
  ~DesktopReduceMotion() override;

  bool isOn() const override;
  Subscription onChange(std::function<void()> callback) override;

  static std::optional<bool> parseOverride(const std::string& text);
  // AnimationDurationFactor in the [KDE] group of a kdeglobals file; absent when not set.
  static std::optional<double> kdeAnimationFactor(const std::filesystem::path& kdeGlobals);

 private:
  struct Gnome;
  struct Kde;
  Sources sources_;
  CallbackList<> changes_;  // outlives gnome_ and kde_, whose handlers point at it
  std::unique_ptr<Gnome> gnome_;
  std::unique_ptr<Kde> kde_;
};

}  // namespace bramblet
