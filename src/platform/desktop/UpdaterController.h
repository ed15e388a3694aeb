#pragma once

namespace bramblet {

// The application-update service: started once at launch; checks when the user asks.
class UpdaterController {
 public:
  virtual ~UpdaterController() = default;
  virtual void startUpdater() = 0;
  virtual void checkForUpdates() = 0;
};

class FakeUpdaterController : public UpdaterController {
 public:
  void startUpdater() override { ++starts; }
  void checkForUpdates() override { ++checks; }
  int starts = 0;
  int checks = 0;
};

}  // namespace bramblet
