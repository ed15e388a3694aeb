// PanelView's frame: the settings page or the main layout with the layers over it, the
// header (can, title, status line, next-pickup chip, gear menu) and the footer.
#include <string>

#include "panel/PanelView.h"
#include "panel/controls/ButtonStyles.h"
#include "panel/controls/GearIcon.h"
#include "panel/controls/PanelControls.h"
#include "panel/controls/PileStyleToggle.h"
#include "panel/controls/Typography.h"
#include "panel/controls/ViewSwitcher.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {

using namespace ui;

namespace {

// PileSection.cpp repeats this size for its flies and its coordinates, so the two must change
// together.
constexpr double kPanelWidth = 360;
constexpr double kPanelHeight = 480;
// A panel left open re-reads its clock this often, as the tray's can does.
constexpr double kReevaluationSeconds = 60;

// Each kind of content is a view of its own: the one switched to stands in its place at once
// instead of taking over the frames and state of the views the other one had there.
std::string contentIdentity(PanelView::Content content) {
  // The strings are never shown; they only have to differ. Two kinds with the same string would
  // count as the same view and share its state.
  switch (content) {
    case PanelView::Content::history:
      return "history";
    case PanelView::Content::access:
      return "access";
    case PanelView::Content::error:
      return "error";
    case PanelView::Content::counting:
      return "counting";
    case PanelView::Content::empty:
      return "empty";
    case PanelView::Content::list:
      return "list";
    case PanelView::Content::pile:
      break;
  }
  return "pile";
}

// A full can and one at the curb share a picture. The return after the switch covers a value
// outside the listed states.
std::string headerImage(CanState state) {
  switch (state) {
    case CanState::empty:
      return "HeaderCanEmpty";
    case CanState::filling:
      return "HeaderCanAFew";
    case CanState::full:
    case CanState::atTheCurb:
      return "HeaderCanFull";
    case CanState::overflowing:
      return "HeaderCanOverflowing";
  }
  return "HeaderCanAFew";
}

}  // namespace

// The closure runs again at each tick, so whatever is built inside it, such as the chip's date and
// the ages of items, takes a fresh now(). The settings page returns early, which means the
// overlays are not built while it is showing.
View PanelView::body() const {
  return TimelineView(kReevaluationSeconds, false, [this](double) {
    if (showingSettings_) {
      return settingsPage().frame(kPanelWidth, kPanelHeight, Alignment::topLeading);
    }
    std::vector<View> layers = overlays();
    // The main layout goes in front of the vector because a ZStack draws its first child at the
    // back; appended, it would cover the pop-overs and the sheet.
    layers.insert(layers.begin(), mainLayout());
    return ZStack(Alignment::topLeading, std::move(layers))
        .frame(kPanelWidth, kPanelHeight, Alignment::topLeading);
  });
}

// PileSection::cardTop() depends on these heights. The content starts at 60 + 8 + the switcher +
// 11 + 1; with a switcher of 28 that is 108, and the section's own padding of 12 gives its 120.
// Changing the header, a padding or the rule here also shifts where the flies and an item's
// details appear.
View PanelView::mainLayout() const {
  PanelView& self = mutableSelf();
  const View content = tabContent().id(contentIdentity(contentKind()));
  return VStack(
             HorizontalAlignment::center, 0,
             {
                 HStack(VerticalAlignment::top, 0, {header()})
                     .padding(Edge::leading, 14)
                     .padding(Edge::trailing, 16)
                     .frame(FrameLimits{.maxHeight = kInfinity, .alignment = Alignment::top})
                     .frame(std::nullopt, 60),
                 ViewSwitcher(self.tabBinding()).padding(Edge::top, 8),
                 Rectangle()
                     .fill(Color::named("Hairline"))
                     .frame(std::nullopt, 1)
                     .padding(Edge::top, 11),
                 content.frame(FrameLimits{
                     .maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::top}),
                 footer(),
             })
      .frame(kPanelWidth, kPanelHeight)
      .background(Color::named("PanelTint"))
      .foregroundColor(Color::named("InkPrimary"));
}

View PanelView::header() const {
  // The icon is drawn in outline: its whole square takes the click, not only its strokes.
  View gear =
      Button(
          GearIcon::body().foregroundColor(Color::named("InkSecondary")).contentShape(Rectangle()),
          plainButtonStyle(), [this] { showPanelMenu(); })
          .help("Settings")
          .accessibilityLabel("Settings");
  // The row is aligned to the top, so each child sets its own height with a top padding. The chip
  // is 21 high, 13 of text and 4 above and below, and spans 19 to 40. The spacer keeps at least 8
  // between the title and the chip.
  return Group({
      canPicture(),
      titleColumn(),
      Spacer(8),
      nextPickupChip().padding(Edge::top, 19),
      gear.padding(Edge::top, 20).padding(Edge::leading, 8),
  });
}

View PanelView::canPicture() const {
  const CanState state = canState();
  const CanState shown = displayed(state, state, statusIs(TrashMonitor::Status::Kind::failed));
  return Image(headerImage(shown))
      .resizable()
      .scaledToFit()
      .frame(28, 28)
      .padding(Edge::top, 14)
      .accessibilityHidden(true);
}

View PanelView::titleColumn() const {
  return VStack(HorizontalAlignment::leading, 0,
                {
                    Text("Bramblet")
                        .font(Typography::inter15Semibold())
                        .frame(std::nullopt, 18, Alignment::leading),
                    statusLine().padding(Edge::top, 2),
                })
      .padding(Edge::top, 12)
      .padding(Edge::leading, 8);
}

View PanelView::statusLine() const {
  return Text(statusText())
      .font(Typography::inter11Regular())
      .foregroundColor(Color::named("InkSecondary"))
      .lineLimit(1)
      .frame(std::nullopt, 13, Alignment::leading);
}

// The first match wins. Today's pickup comes before the count, so with three new items in the can
// after a pickup the line still says what was picked up today. Access and failure come before
// both, since the count cannot be relied on then.
std::string PanelView::statusText() const {
  if (needsAccess()) return "Can't see the Trash";
  if (statusIs(TrashMonitor::Status::Kind::failed)) return "Couldn't read the can";
  if (const auto receipt = pickedUpToday()) {
    return "Picked up " + ByteCount::fileStyle(receipt->totalBytes) + " today";
  }
  if (isCounting()) return "Counting…";
  const TrashSummary& summary = monitor_->summary.get();
  if (summary.count == 0) return "Empty";
  return summaryText(summary);
}

// Takes the singular for exactly 1, so 0 and 2 both read "items". The header and the pile's
// figures both use it, which keeps their wording the same.
std::string PanelView::summaryText(const TrashSummary& summary) {
  return std::to_string(summary.count) + (summary.count == 1 ? " item · " : " items · ") +
         ByteCount::fileStyle(summary.bytes);
}

// A count under way does not turn the chip to its warning look, even if the can's state is already
// overflowing.
bool PanelView::chipWarns() const { return canState() == CanState::overflowing && !isCounting(); }

// A pause hides a skip, and a skip hides the warning. The warning names the limit that was passed
// and not the present amount: an amount of 5 reads "Over 5 GB" for a size limit and "Over 5 items"
// for a count.
std::string PanelView::chipText() const {
  if (settings_->isPaused()) return "Paused";
  if (pickup_->isUpcomingSkipped()) return "Skipping this week";
  if (chipWarns()) {
    const auto limit = schedule_->exceededLimit(monitor_->summary.get().bytes);
    return "Over " + std::to_string(limit.amount) + (limit.isSize ? " GB" : " items");
  }
  return schedule_->shortLabel(now(), calendar());
}

// Speaks a full sentence where the chip shows a short label; over the limit it is the same title
// the pile's banner carries.
std::string PanelView::chipAccessibilityLabel() const {
  if (chipWarns()) return overLimitText();
  return "Next pickup: " + schedule_->description(now(), calendar());
}

std::string PanelView::overLimitText() const {
  return schedule_->overLimitTitle(monitor_->summary.get().bytes);
}

View PanelView::nextPickupChip() const {
  // Read once for both colours, so the ink and the fill cannot disagree within one build.
  const bool warn = chipWarns();
  View label =
      HStack(VerticalAlignment::center, 4,
             {
                 Text(chipText()),
                 Image::system("chevron.down").font(Font::system(8, FontWeight::bold)),
             })
          .font(Typography::inter11Semibold())
          .foregroundColor(Color::named(warn ? "WarnChipText" : "ChipText"))
          .lineLimit(1)
          .frame(std::nullopt, 13)
          .padding(Edge::horizontal, 8)
          .padding(Edge::vertical, 4)
          .background(RoundedRectangle(10).fill(Color::named(warn ? "WarnFill" : "ChipFill")))
          .contentShape(Rectangle());
  PanelView& self = mutableSelf();
  // Ignoring the children keeps the short text and the chevron from being read out. The chip then
  // stands as a single element, so its label and its button trait are set by hand.
  return Button(label, plainButtonStyle(), [&self] { self.setShowingSchedule(true); })
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel(chipAccessibilityLabel())
      .accessibilityAddTraits(AccessibilityTrait::button);
}

// The list is put together each time the menu opens, so it follows the actions set at that moment.
std::vector<PopupMenuItem> PanelView::panelMenuItems() const {
  PanelView& self = mutableSelf();
  std::vector<PopupMenuItem> items;
  items.push_back(
      PanelControls::ClosureMenuItem("Settings…", ",", [&self] { self.setShowingSettings(true); }));
  // Without a handler the entry is left out instead of being shown with nothing to do.
  if (actions_.checkForUpdates) {
    items.push_back(
        PanelControls::ClosureMenuItem("Check for Updates…", "", actions_.checkForUpdates));
  }
  items.push_back(PopupMenuItem::separator());
  items.push_back(PanelControls::ClosureMenuItem("Quit Bramblet", "q", [this] { quit(); }));
  return items;
}

void PanelView::showPanelMenu() const { menu_->popUp(panelMenuItems()); }

void PanelView::quit() const {
  if (actions_.quit) actions_.quit();
}

// One rule for the footer's button, its click and the banner's Empty button. It needs a handler,
// at least one item, a finished read that did not fail, and no empty already running. A condition
// added here reaches all three places.
bool PanelView::canEmptyNow() const {
  return actions_.emptyNow && monitor_->summary.get().count > 0 && !needsAccess() &&
         !isCounting() && !statusIs(TrashMonitor::Status::Kind::failed) &&
         !pickup_->isEmptying.get();
}

View PanelView::footer() const {
  return VStack(HorizontalAlignment::center, 0,
                {
                    Rectangle().fill(Color::named("Hairline")).frame(std::nullopt, 1),
                    footerRow(),
                });
}

View PanelView::footerRow() const {
  PanelView& self = mutableSelf();
  // The count is not tested, so the toggle also stays for an empty can. It goes while counting,
  // without access or after a failed read, when a card takes the place of both pile and list.
  const bool showsToggle = tab_ == Tab::pile && !isCounting() && !needsAccess() &&
                           !statusIs(TrashMonitor::Status::Kind::failed);
  // The empty View stands in for a hidden toggle, and the spacer keeps the main button at the
  // trailing edge either way.
  return HStack(VerticalAlignment::center, std::nullopt,
                {
                    showsToggle ? PileStyleToggle(self.pileStyleBinding()) : View(),
                    Spacer(),
                    primaryButton(),
                })
      .padding(Edge::horizontal, 16)
      .frame(std::nullopt, 47);
}

// On the History tab the button leads to the settings once a pickup has been made today. In the
// other cases it empties the Trash, greyed out while canEmptyNow() is false.
View PanelView::primaryButton() const {
  PanelView& self = mutableSelf();
  if (tab_ == Tab::history && pickedUpToday()) {
    return Button("Change schedule", PrimaryButtonStyle(),
                  [&self] { self.setShowingSettings(true); });
  }
  return Button("Empty Trash now", PrimaryButtonStyle(),
                [this] {
                  // Checked again: the tree may be older than the empty that has just begun.
                  if (canEmptyNow()) actions_.emptyNow();
                })
      .disabled(!canEmptyNow());
}

}  // namespace bramblet
