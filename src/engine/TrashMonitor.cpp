#include "engine/TrashMonitor.h"

#include <algorithm>
#include <exception>

#include "engine/TrashProviderError.h"
#include "platform/async/Weak.h"

namespace bramblet {

TrashMonitor::TrashMonitor(std::shared_ptr<TrashProvider> provider,
                           std::shared_ptr<FirstSeenStore> store, RunLoop& loop, Clock now,
                           Calendar calendar)
    : provider_(std::move(provider)),
      store_(std::move(store)),
      loop_(loop),
      now_(std::move(now)),
      calendar_(std::move(calendar)) {}

void TrashMonitor::start() {
  timer_.invalidate();
  auto refresh = [](std::shared_ptr<TrashMonitor> monitor) { return monitor->refreshSummary(); };
  std::weak_ptr<TrashMonitor> weak = weak_from_this();
  timer_ = loop_.schedule(pollSeconds, true,
                          [&loop = loop_, weak, refresh] { spawnWeakly(loop, weak, refresh); });
  spawnWeakly(loop_, weak, refresh);
}

Task<void> TrashMonitor::refreshSummary() { return readSummary(shared_from_this()); }

Task<void> TrashMonitor::refreshItems() { return readItems(shared_from_this()); }

Task<AutomationPermission> TrashMonitor::requestPermission() {
  return askPermission(shared_from_this());
}

AutomationPermission TrashMonitor::permission() const { return provider_->permission(); }

// Holds the monitor, and so its provider, until the answer is in.
Task<AutomationPermission> TrashMonitor::askPermission(std::shared_ptr<TrashMonitor> self) {
  co_return co_await self->provider_->requestPermission();
}

Task<void> TrashMonitor::readSummary(std::shared_ptr<TrashMonitor> self) {
  switch (self->provider_->permission()) {
    case AutomationPermission::notDetermined:
      self->status.set(Status::needsPermission());
      co_return;
    case AutomationPermission::denied:
      self->status.set(Status::denied());
      co_return;
    case AutomationPermission::granted:
    case AutomationPermission::unavailable:
      break;
  }
  std::exception_ptr failure;
  try {
    TrashSummary read = co_await self->provider_->summary();
    self->summary.set(read);
    if (read.count == 0) self->apply({});
    self->status.set(Status::ready());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) self->publishFailure(failure);
}

Task<void> TrashMonitor::readItems(std::shared_ptr<TrashMonitor> self) {
  if (self->provider_->permission() == AutomationPermission::denied) {
    self->status.set(Status::denied());
    co_return;
  }
  std::exception_ptr failure;
  try {
    std::vector<TrashItem> read = co_await self->provider_->items();
    self->apply(std::move(read));
    TrashSummary totals{.count = static_cast<std::int64_t>(self->items.get().size())};
    for (const TrashItem& item : self->items.get()) {
      if (item.bytes) {
        totals.bytes += *item.bytes;
      } else {
        totals.isCounting = true;
      }
    }
    self->summary.set(totals);
    self->status.set(Status::ready());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) self->publishFailure(failure);
}

void TrashMonitor::publishFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const TrashProviderError& providerError) {
    if (providerError.kind() == TrashProviderError::Kind::notPermitted) {
      status.set(Status::denied());
    } else {
      status.set(Status::failed(providerError.what()));
    }
  } catch (const std::exception& other) {
    status.set(Status::failed(other.what()));
  } catch (...) {
    status.set(Status::failed("The Trash could not be read."));
  }
}

void TrashMonitor::apply(std::vector<TrashItem> freshItems) {
  std::vector<std::string> ids;
  ids.reserve(freshItems.size());
  for (const TrashItem& item : freshItems) ids.push_back(item.id);
  Date now = now_();
  const FirstSeenStore::Dates& dates = store_->merge(ids, now);
  for (TrashItem& item : freshItems) {
    if (item.firstSeen != Date::distantPast()) continue;
    const Date* known = dates.find(item.id);
    item.firstSeen = known != nullptr ? *known : now;
  }
  items.set(std::move(freshItems));
}

std::optional<int> TrashMonitor::oldestItemAgeDays() const {
  const auto& list = items.get();
  if (list.empty()) return std::nullopt;
  // The day difference only grows as its start moves back, so the earliest date gives the
  // largest: one calendar sum instead of one per item (the pile asks at every frame).
  const auto earliest = std::min_element(
      list.begin(), list.end(),
      [](const TrashItem& a, const TrashItem& b) { return a.firstSeen < b.firstSeen; });
  return std::max(0, calendar_.daysBetween(earliest->firstSeen, now_()).value_or(0));
}

}  // namespace bramblet
