#pragma once

#include <memory>
#include <string_view>

#include "engine/Notifier.h"
#include "engine/TrashEmptier.h"
#include "engine/TrashProvider.h"
#include "engine/WakeSource.h"
#include "onboarding/OnboardingWindowController.h"
#include "platform/async/RunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/desktop/LoginItemService.h"
#include "platform/desktop/UpdaterController.h"
#include "shell/StatusItemController.h"

namespace bramblet {

// The platform pieces start-up makes, one call each, in the order start-up needs them: the
// desktop implements them, tests hand in fakes and watch the order.
class AppServices {
 public:
  virtual ~AppServices() = default;

  virtual UserDefaults& defaults() = 0;
  virtual RunLoop& loop() = 0;
  virtual Clock clock() = 0;
  virtual Calendar calendar() = 0;

  // The application's fonts, registered once; a window that draws before start-up asks for
  // them registers them first.
  virtual void registerFonts() = 0;
  virtual std::shared_ptr<TrashProvider> makeTrashProvider() = 0;
  virtual std::unique_ptr<UpdaterController> makeUpdater() = 0;
  virtual std::shared_ptr<Notifier> makeNotifier() = 0;
  virtual std::shared_ptr<TrashEmptier> makeEmptier() = 0;
  virtual std::shared_ptr<WakeSource> makeWakeSource() = 0;
  virtual std::unique_ptr<LoginItemService> makeLoginItem() = 0;
  // The status item, panel window and the rest the can is shown with; `quit` is the panel's
  // way out.
  virtual StatusItemController::Desktop makeShellDesktop(std::function<void()> quit) = 0;
  // The first run's window and what it opens addresses with.
  virtual OnboardingWindowController::Desktop makeOnboardingDesktop() = 0;

  // One line to the system log.
  virtual void log(std::string_view line) = 0;
  // Ends the event loop: the process exits.
  virtual void terminate() = 0;
};

}  // namespace bramblet
