#include "engine/PickupCoordinator.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/async/Weak.h"
#include "platform/core/Uuid.h"

namespace bramblet {

using Decision = PickupPlanner::Decision;

PickupCoordinator::PickupCoordinator(Dependencies dependencies)
    : schedule_(std::move(dependencies.schedule)),
      state_(std::move(dependencies.state)),
      monitor_(std::move(dependencies.monitor)),
      receipts_(std::move(dependencies.receipts)),
      emptier_(std::move(dependencies.emptier)),
      notifier_(std::move(dependencies.notifier)),
      isPaused_(std::move(dependencies.isPaused)),
      remindsNightBefore_(std::move(dependencies.remindsNightBefore)),
      isFirstRunComplete_(std::move(dependencies.isFirstRunComplete)),
      now_(std::move(dependencies.now)),
      calendar_(std::move(dependencies.calendar)),
      loop_(dependencies.loop),
      wakes_(std::move(dependencies.wakes)) {
  if (!schedule_ || !state_ || !monitor_ || !receipts_ || !emptier_ || !notifier_ || !isPaused_ ||
      !remindsNightBefore_ || !isFirstRunComplete_ || !now_ || !loop_) {
    throw std::invalid_argument("PickupCoordinator: a required dependency is missing");
  }
}

void PickupCoordinator::start() {
  correctHandledFromTheFuture(now_());
  auto checkSoon = weakly(weak_from_this(), [](PickupCoordinator& self) { self.requestCheck(); });
  timer_ = loop_->schedule(checkIntervalSeconds, true, checkSoon);
  if (wakes_) wakeObserver_ = wakes_->onWake(checkSoon);
  checkSoon();
}

void PickupCoordinator::requestCheck() {
  if (checking_) {
    recheckRequested_ = true;
    return;
  }
  spawn(*loop_, check());
}

Task<void> PickupCoordinator::check() { return runChecks(shared_from_this()); }

Task<void> PickupCoordinator::runChecks(std::shared_ptr<PickupCoordinator> self) {
  if (self->checking_) {
    auto waitForTurn = [self](Continuation<void> turn) {
      self->waitingChecks_.push_back(std::move(turn));
    };
    co_await suspendWith<void>(waitForTurn);
    co_return;
  }
  self->checking_ = true;
  std::vector<Continuation<void>> served;
  std::exception_ptr failure;
  while (true) {
    try {
      co_await checkOnce(self);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    for (Continuation<void>& waiter : served) waiter.resume();
    if (self->waitingChecks_.empty() && !self->recheckRequested_) break;
    served = std::exchange(self->waitingChecks_, {});
    self->recheckRequested_ = false;
  }
  self->checking_ = false;
  if (failure) std::rethrow_exception(failure);
}

Task<void> PickupCoordinator::checkOnce(std::shared_ptr<PickupCoordinator> self) {
  const Date now = self->now_();
  self->correctHandledFromTheFuture(now);
  const Decision decision = self->decide(now);
  switch (decision.kind) {
    case Decision::Kind::due:
      co_await carryOutDuePickup(self, decision.date);
      break;
    case Decision::Kind::skipped:
      self->recordSkip(decision.date);
      break;
    case Decision::Kind::wait:
      break;
  }
  self->updateNightBeforeReminder();
  self->checkOverLimit();
}

Task<void> PickupCoordinator::carryOutDuePickup(std::shared_ptr<PickupCoordinator> self,
                                                Date scheduled) {
  // The user is being asked about this very pickup.
  if (self->isPendingFor(scheduled)) co_return;
  co_await self->monitor_->refreshItems();
  // Reading can take long: a pause, a skip or another check's handling meanwhile wins.
  if (!self->isStillDue(scheduled)) co_return;
  if (self->monitor_->status.get().kind != TrashMonitor::Status::Kind::ready) co_return;
  const auto& items = self->monitor_->items.get();
  if (items.empty()) {
    self->markHandled(scheduled);
    co_return;
  }
  const ConfirmRequest request{.count = static_cast<std::int64_t>(items.size()),
                               .bytes = self->monitor_->summary.get().bytes,
                               .pickup = scheduled};
  ++self->pickupsFinishing_;
  const bool emptied = co_await empty(self, request);
  if (emptied) self->notifier_->post(self->pickedUpNotice(request));
  --self->pickupsFinishing_;
  self->resumeIfIdle();
}

Task<bool> PickupCoordinator::empty(std::shared_ptr<PickupCoordinator> self,
                                    ConfirmRequest request) {
  if (self->isEmptying.get()) co_return false;
  if (self->monitor_->status.get().kind == TrashMonitor::Status::Kind::failed) co_return false;
  self->isEmptying.set(true);
  // The items as the empty starts, for its receipt: kept, not copied.
  const auto items = self->monitor_->items.shared();
  const EmptyConfirmation confirmation{
      .count = request.count, .bytes = request.bytes, .at = self->now_()};
  self->confirmRequest.set(std::nullopt);
  self->playTruckRun();
  bool emptied = true;
  try {
    co_await self->emptier_->empty(confirmation);
  } catch (...) {
    // The message is not shown: the request comes back for the user to answer.
    emptied = false;
  }
  if (!emptied) {
    self->releaseTruck(false);
    self->confirmRequest.set(request);
    self->finishEmptying();
    co_return false;
  }
  self->finishEmpty(request, *items);
  co_await self->monitor_->refreshSummary();
  co_await self->monitor_->refreshItems();
  self->finishEmptying();
  co_return true;
}

void PickupCoordinator::finishEmptying() {
  isEmptying.set(false);
  resumeIfIdle();
}

void PickupCoordinator::finishEmpty(const ConfirmRequest& request,
                                    const std::vector<TrashItem>& items) {
  const Date at = now_();
  fileReceipt({.id = Uuid::random(),
               .number = receipts_->nextNumber(),
               .date = at,
               .kind = Receipt::Kind::pickedUp,
               .lines = Receipt::linesFor(items),
               .totalCount = request.count,
               .totalBytes = request.bytes,
               .nextPickup = schedule_->nextPickup(at, calendar_)});
  if (request.pickup) markHandled(*request.pickup);
  onPickedUp(request.pickup.has_value());
  state_->setShowsDot(true);
  notifier_->cancel(Notice::Kind::pickupReady);
  notifier_->cancel(Notice::Kind::overLimit);
  releaseTruck(true);
}

void PickupCoordinator::recordSkip(Date scheduled) {
  const TrashSummary left = monitor_->summary.get();
  fileReceipt({.id = Uuid::random(),
               .number = receipts_->nextNumber(),
               .date = scheduled,
               .kind = Receipt::Kind::skipped,
               .lines = {},
               .totalCount = left.count,
               .totalBytes = left.bytes,
               .nextPickup = schedule_->nextPickup(scheduled, calendar_)});
  markHandled(scheduled);
  state_->setSkipped(std::nullopt);
  state_->setShowsDot(true);
}

void PickupCoordinator::fileReceipt(Receipt receipt) {
  auto list = receipts_->receipts.get();
  list.insert(list.begin(), std::move(receipt));
  receipts_->receipts.set(std::move(list));
  receipts_->sortNewestFirst();
  receipts_->prune(now_());
  receipts_->save();
}

void PickupCoordinator::reviewNow() {
  // A request published during an empty would outlive it with the old totals, and
  // confirming it would empty again.
  if (isEmptying.get()) return;
  const TrashSummary summary = monitor_->summary.get();
  if (summary.count < 1) return;
  if (monitor_->status.get().kind == TrashMonitor::Status::Kind::failed) return;
  const auto& pending = confirmRequest.get();
  confirmRequest.set(ConfirmRequest{.count = summary.count,
                                    .bytes = summary.bytes,
                                    .pickup = pending ? pending->pickup : std::nullopt});
}

Task<void> PickupCoordinator::confirm() { return confirmPending(shared_from_this()); }

Task<void> PickupCoordinator::confirmPending(std::shared_ptr<PickupCoordinator> self) {
  const auto request = self->confirmRequest.get();
  if (!request) co_return;
  co_await empty(self, *request);
}

void PickupCoordinator::cancelConfirmation() {
  if (const auto& pending = confirmRequest.get(); pending && pending->pickup) {
    markHandled(*pending->pickup);
  }
  confirmRequest.set(std::nullopt);
  notifier_->cancel(Notice::Kind::pickupReady);
}

Task<void> PickupCoordinator::finishWork() { return waitForWork(weak_from_this()); }

Task<void> PickupCoordinator::waitForWork(std::weak_ptr<PickupCoordinator> weakSelf) {
  auto whenIdle = [weakSelf](Continuation<void> idle) {
    const auto self = weakSelf.lock();
    if (self && self->isWorking()) {
      self->idleWaiters_.push_back(std::move(idle));
    } else {
      idle.resume();
    }
  };
  while (true) {
    co_await suspendWith<void>(whenIdle);
    Task<void> delivered;
    if (const auto self = weakSelf.lock()) delivered = self->notifier_->delivered();
    if (!delivered.isValid()) co_return;
    co_await std::move(delivered);
    // Delivering takes turns of the loop, in which a check may have started another empty.
    const auto self = weakSelf.lock();
    if (!self || !self->isWorking()) co_return;
  }
}

bool PickupCoordinator::isWorking() const { return isEmptying.get() || pickupsFinishing_ > 0; }

void PickupCoordinator::resumeIfIdle() {
  if (isWorking()) return;
  for (Continuation<void>& waiter : std::exchange(idleWaiters_, {})) waiter.resume();
}

bool PickupCoordinator::isHeld() const { return isPaused_() || !isFirstRunComplete_(); }

Decision PickupCoordinator::decide(Date at) const {
  return PickupPlanner::decide(at, *schedule_, *state_, isHeld(), calendar_);
}

bool PickupCoordinator::isStillDue(Date scheduled) const {
  return decide(now_()) == Decision::due(scheduled) && !isPendingFor(scheduled);
}

bool PickupCoordinator::isPendingFor(Date scheduled) const {
  const auto& pending = confirmRequest.get();
  return pending && pending->pickup == scheduled;
}

void PickupCoordinator::markHandled(Date scheduled) {
  if (const auto handled = state_->lastHandled(); handled && *handled > scheduled) return;
  state_->setLastHandled(scheduled);
}

void PickupCoordinator::markMostRecentPickupHandled() { markMostRecentPickupHandled(now_()); }

void PickupCoordinator::markMostRecentPickupHandled(Date at) {
  const Date recent = PickupPlanner::mostRecentPickup(at, *schedule_, calendar_);
  if (const auto handled = state_->lastHandled(); handled && *handled >= recent && *handled <= at) {
    return;
  }
  state_->setLastHandled(recent);
}

void PickupCoordinator::correctHandledFromTheFuture(Date at) {
  if (const auto handled = state_->lastHandled(); handled && *handled > at) {
    markMostRecentPickupHandled(at);
  }
}

std::optional<Date> PickupCoordinator::upcomingPickup(Date at) const {
  const Date next = schedule_->nextPickup(at, calendar_);
  if (next > at) return next;
  return std::nullopt;
}

}  // namespace bramblet
