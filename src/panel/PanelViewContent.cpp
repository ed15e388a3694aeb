// PanelView's content area: what fills it by precedence, the four state cards with the bars
// or stats under them, the History tab and the settings page, and the place the pile takes.
#include "history/HistoryView.h"
#include "panel/PanelView.h"
#include "panel/PileSection.h"
#include "panel/Spinner.h"
#include "panel/TrashListView.h"
#include "panel/controls/ButtonStyles.h"
#include "panel/controls/Typography.h"
#include "platform/async/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "settings/SettingsPanelView.h"

namespace bramblet {

using namespace ui;

namespace {

// Horizontal padding elsewhere stands 16 in from each side, which is where this width leaves the
// card when it is centred in the 360-wide panel: (360 - 328) / 2 = 16.
constexpr double kCardWidth = 328;
constexpr double kCardHeight = 268;
constexpr double kCountingCardHeight = 274;

// The frame the four state cards share: 328 wide, the content at its top, on the pile's
// surface with a hairline border, 12 under the content area's top.
View card(const View& content, double height) {
  // The unbounded frame comes first because it pins the content to the top; the fixed frame alone
  // would centre it. The padding comes last so the 12 stays outside the surface and its border.
  return content
      .frame(
          FrameLimits{.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::top})
      .frame(kCardWidth, height)
      .background(RoundedRectangle(12).fill(Color::named("PileSurface")))
      .overlay(RoundedRectangle(12).strokeBorder(Color::named("Hairline"), 1))
      .padding(Edge::top, 12);
}

View secondaryText(const std::string& text) {
  return Text(text)
      .font(Typography::inter11Regular())
      .foregroundColor(Color::named("InkSecondary"));
}

// The picture is hidden from accessibility because the title beside it already tells the state. In
// the stacked cards it comes first, so top is its distance from the card's upper edge.
View cardPicture(const std::string& name, double side, double top) {
  return Image(name)
      .resizable()
      .frame(side, side)
      .padding(Edge::top, top)
      .accessibilityHidden(true);
}

// The fixed height keeps the offsets of the rows below independent of the font's own line height.
View cardTitle(const std::string& text, const Font& font, double height) {
  return Text(text).font(font).frame(std::nullopt, height).padding(Edge::top, 12);
}

// The monitor is taken by value, so the coroutine's frame shares ownership of it and it stays
// alive across each co_await, even if the panel goes away meanwhile.
Task<void> askThenRead(std::shared_ptr<TrashMonitor> monitor) {
  co_await monitor->requestPermission();
  // This must follow the permission request and come before the status test below: a status other
  // than ready after this read ends the task without asking for the items.
  co_await monitor->refreshSummary();
  // The periodic read fetches only the summary: read the items now that they can be seen.
  if (monitor->status.get().kind == TrashMonitor::Status::Kind::ready) {
    co_await monitor->refreshItems();
  }
}

// Shares ownership of the monitor as askThenRead does, but goes on to the items whatever status
// the summary read leaves.
Task<void> readAgain(std::shared_ptr<TrashMonitor> monitor) {
  co_await monitor->refreshSummary();
  co_await monitor->refreshItems();
}

}  // namespace

// The order of the tests is the precedence. History wins even without access, since it draws on
// receipts and not on the Trash. Access and failure come before the count, so a failed read with a
// count of 0 gives the error card and not the empty one.
PanelView::Content PanelView::contentKind() const {
  if (tab_ == Tab::history) return Content::history;
  if (needsAccess()) return Content::access;
  if (statusIs(TrashMonitor::Status::Kind::failed)) return Content::error;
  if (isCounting()) return Content::counting;
  // A zero means an empty Trash only here, once missing access, a failed read and a count under
  // way have been ruled out.
  if (monitor_->summary.get().count == 0) return Content::empty;
  if (pileStyle_ == PileStyle::list) return Content::list;
  return Content::pile;
}

// The spacing between a card and what is under it is 0, so the gap comes from the lower view's own
// top padding of 12. The switch has no default: a kind added to Content but not handled here would
// end up as the pile.
View PanelView::tabContent() const {
  auto withUnder = [](View top, View under) {
    return VStack(HorizontalAlignment::center, 0, {std::move(top), std::move(under)});
  };
  switch (contentKind()) {
    case Content::history:
      return historyTab();
    case Content::access:
      return withUnder(permissionWrapper(), placeholderBars());
    case Content::error:
      return withUnder(errorCard(), placeholderBars());
    case Content::counting:
      return withUnder(countingCard(), placeholderBars());
    case Content::empty:
      // The count is written out because contentKind() has already found it to be 0; the label on
      // the right comes from the receipts of past pickups.
      return withUnder(emptyCard(),
                       statRow("0 items", HistoryView::lastPickupLine(receipts_->receipts.get(),
                                                                      now(), calendar())));
    case Content::list:
      return trashList().padding(Edge::top, 12);
    case Content::pile:
      break;
  }
  return pileSection();
}

View PanelView::permissionWrapper() const { return card(permissionCard(), kCardHeight); }

// Anything needsAccess() covers other than a denial gets the wording of a first request. From the
// card's top the picture spans 52 to 124, the title 136 to 152, and the text starts at 158.
View PanelView::permissionCard() const {
  const bool denied = statusIs(TrashMonitor::Status::Kind::denied);
  return VStack(
      HorizontalAlignment::center, 0,
      {
          cardPicture("PanelCanEmpty", 72, 52),
          cardTitle(denied ? "Bramblet can’t see your Trash" : "Let Bramblet check your can",
                    Typography::inter13Semibold(), 16),
          secondaryText(denied ? "Turn on Finder for Bramblet in System Settings ›\n"
                                 "Privacy & Security › Automation."
                               : "macOS will ask once if Bramblet can talk to Finder.\n"
                                 "It only reads what’s in the Trash.")
              .multilineTextAlignment(TextAlignment::center)
              .lineSpacing(2)
              .padding(Edge::top, 6),
          Button(denied ? "Open System Settings" : "Check my can", PrimaryButtonStyle(),
                 [this] { permissionAction(); })
              .padding(Edge::top, 16),
      });
}

// The status is read again at the click, so the action follows the present state even if the card
// was built earlier. After a denial the way on is System Settings; otherwise the task asks and
// then reads. Keep this test the same as the one that picks the button's label.
void PanelView::permissionAction() const {
  if (statusIs(TrashMonitor::Status::Kind::denied)) {
    actions_.openAutomationSettings();
    return;
  }
  startTask(askThenRead(monitor_));
}

View PanelView::errorCard() const {
  return card(VStack(HorizontalAlignment::center, 0,
                     {
                         cardPicture("HeaderCanAFew", 72, 60),
                         cardTitle("Couldn’t read the can", Typography::inter13Semibold(), 16),
                         secondaryText("Finder didn’t answer. Trying again shortly.")
                             .multilineTextAlignment(TextAlignment::center)
                             .padding(Edge::top, 6),
                         Button("Try again", PrimaryButtonStyle(), [this] { retryAction(); })
                             .padding(Edge::top, 14),
                     }),
              kCardHeight);
}

void PanelView::retryAction() const { startTask(readAgain(monitor_)); }

// The offsets add up from the card's top: the spinner spans 103 to 127, the title 139 to 156 and
// the note 159 to 172.
View PanelView::countingCard() const {
  return card(VStack(HorizontalAlignment::center, 0,
                     {
                         Spinner().frame(24, 24).padding(Edge::top, 103),
                         cardTitle("Counting what’s in the can",
                                   Typography::inter(14, FontWeight::semibold), 17),
                         secondaryText("Finder can be slow with big folders.")
                             .frame(std::nullopt, 13)
                             .padding(Edge::top, 3),
                     }),
              kCountingCardHeight);
}

// The layers are all aligned to the top of a ZStack, so each top padding is a distance from the
// card's edge and changing one moves no other. They run back to front: the ellipse, 145 to 158,
// must precede the can, 61 to 161, to lie beneath it as a shadow.
View PanelView::emptyCard() const {
  const std::string line =
      "Nothing in the can. The truck comes " + schedule_->description(now(), calendar()) + ".";
  return card(ZStack(Alignment::top,
                     {
                         Ellipse()
                             .fill(Color::rgb8(31, 26, 20, 0.2))
                             .frame(72, 13)
                             .blur(2.5)
                             .padding(Edge::top, 145),
                         cardPicture("PanelCanEmpty", 100, 61),
                         Text("Squeaky clean.")
                             .font(Typography::inter15Semibold())
                             .frame(std::nullopt, 18)
                             .padding(Edge::top, 175),
                         secondaryText(line)
                             .multilineTextAlignment(TextAlignment::center)
                             .lineLimit(1)
                             .frame(std::nullopt, 13)
                             .padding(Edge::horizontal, 8)
                             .padding(Edge::top, 199),
                     }),
              kCardHeight);
}

// Uses the same insets as statRow, so the bars hold the place where the figures stand once there
// is something to count.
View PanelView::placeholderBars() {
  auto bar = [](double width) {
    return Capsule().fill(Color::named("TrackFill")).frame(width, 10);
  };
  return HStack(VerticalAlignment::center, std::nullopt, {bar(120), Spacer(), bar(80)})
      .padding(Edge::horizontal, 16)
      .padding(Edge::top, 12);
}

// Shared by the empty card and the pile's figures. The label is 13 high and pushed down by 1 to
// sit beside the 16-high value; an empty label leaves the value standing alone.
View PanelView::statRow(const std::string& value, const std::string& label) {
  return HStack(VerticalAlignment::top, std::nullopt,
                {
                    Text(value).font(Typography::inter13Medium()).frame(std::nullopt, 16),
                    Spacer(),
                    secondaryText(label).frame(std::nullopt, 13).padding(Edge::top, 1),
                })
      .frame(std::nullopt, 16)
      .padding(Edge::horizontal, 16)
      .padding(Edge::top, 12);
}

// The task is moved into the loop and no handle is kept, so the caller can neither wait for it nor
// cancel it. Whatever the task needs must therefore be owned by the task itself.
void PanelView::startTask(Task<void> task) const { spawn(loop_, std::move(task)); }

View PanelView::trashList() const {
  return TrashListView(listItems(), now(), actions_.openTrashInFinder, calendar(), menu_).body();
}

// Built on first use and then handed back unchanged until listItems_ is cleared, so redrawing the
// list does not wrap the items anew each time.
std::shared_ptr<const TrashListItems> PanelView::listItems() const {
  if (!listItems_) listItems_ = std::make_shared<const TrashListItems>(monitor_->items.shared());
  return listItems_;
}

// The closures hold the panel by reference and by this, so the panel must outlive the page it
// builds.
View PanelView::settingsPage() const {
  PanelView& self = mutableSelf();
  return SettingsPanelView(
             schedule_, settings_, [&self] { self.setShowingSettings(false); },
             [this] { togglePause(); }, calendar(), menu_)
      .body();
}

// Reads the setting at the click instead of capturing it, so the settings page and the schedule
// pop-over can share it and neither acts on an old value.
void PanelView::togglePause() const { settings_->setIsPaused(!settings_->isPaused()); }

View PanelView::historyTab() const {
  return HistoryView{receipts_->receipts.get(), now(), upcomingReceipt(), calendar()}.body();
}

// The section is a temporary made for each build, while the placement cache belongs to the panel.
// That is what lets placements last from one redraw to the next.
View PanelView::pileSection() const { return PileSection(mutableSelf(), *pilePlacements_).body(); }

}  // namespace bramblet
