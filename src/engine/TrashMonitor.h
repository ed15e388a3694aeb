#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FirstSeenStore.h"
#include "engine/TrashItem.h"
#include "engine/TrashProvider.h"
#include "engine/TrashSummary.h"
#include "platform/async/RunLoop.h"
#include "platform/async/Task.h"
#include "platform/async/TimerHandle.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

namespace bramblet {

// The one object that knows what is in the Trash: polls a cheap summary every 180 seconds,
// reads the full item list on request, stamps first-seen dates and publishes the status of
// the latest read, the summary and the items. Main thread only; create it with
// std::make_shared (its tasks and its poll hold it by shared or weak pointer).
class TrashMonitor : public ObservableObject, public std::enable_shared_from_this<TrashMonitor> {
 public:
  // How the latest read went.
  struct Status {
    enum class Kind { failed, loading, ready, needsPermission, denied };

    Kind kind = Kind::loading;
    std::string message;  // what went wrong, for failed only

    static Status failed(std::string message) { return {Kind::failed, std::move(message)}; }
    static Status loading() { return {Kind::loading, {}}; }
    static Status ready() { return {Kind::ready, {}}; }
    static Status needsPermission() { return {Kind::needsPermission, {}}; }
    static Status denied() { return {Kind::denied, {}}; }

    friend bool operator==(const Status&, const Status&) = default;
  };

  static constexpr double pollSeconds = 180;

  TrashMonitor(std::shared_ptr<TrashProvider> provider, std::shared_ptr<FirstSeenStore> store,
               RunLoop& loop, Clock now, Calendar calendar);

  Published<Status> status{*this, Status::loading()};
  Published<TrashSummary> summary{*this};
  Published<std::vector<TrashItem>> items{*this};  // every item has a real firstSeen

  // Reads the summary at once (on the next turn), then every 180 seconds.
  void start();

  // Reads the summary and sets the status; never prompts for permission. A count of 0 also
  // empties the items. On failure summary and items keep their values.
  Task<void> refreshSummary();
  // Reads the items (which may show the permission prompt while undecided), then sets items,
  // summary and status.
  Task<void> refreshItems();
  // Asks the provider for permission, which may show the desktop's consent prompt; the
  // status follows at the next read.
  Task<AutomationPermission> requestPermission();
  // The provider's current permission, never showing a prompt.
  AutomationPermission permission() const;

  // Stamps first-seen dates on freshly read items (known ids keep their first date) and
  // publishes them.
  void apply(std::vector<TrashItem> freshItems);

  // Whole calendar days the oldest item has been in the can; absent with no items.
  std::optional<int> oldestItemAgeDays() const;

 private:
  static Task<void> readSummary(std::shared_ptr<TrashMonitor> self);
  static Task<void> readItems(std::shared_ptr<TrashMonitor> self);
  static Task<AutomationPermission> askPermission(std::shared_ptr<TrashMonitor> self);
  void publishFailure(std::exception_ptr error);

  std::shared_ptr<TrashProvider> provider_;
  std::shared_ptr<FirstSeenStore> store_;
  RunLoop& loop_;
  Clock now_;
  Calendar calendar_;
  TimerHandle timer_;
};

}  // namespace bramblet
