/*
 * Tests the panel's controls one by one: their sizes, drawn colours, answers to clicks and keys,
 * and what a screen reader is told. Most run in a ControlHost with a Bound value behind the
 * control, so a click writes through the binding, the host rebuilds, and the test reads both the
 * value and the new tree. The Bound is declared before its host and linked to it afterwards, since
 * the host already builds the control while it is constructed. The sliding knob is tested in a
 * bare Scene instead, where the test sets the clock.
 */
#include <gtest/gtest.h>

#include "ControlHost.h"
#include "panel/controls/ButtonStyles.h"
#include "panel/controls/CalloutShape.h"
#include "panel/controls/GreenSwitch.h"
#include "panel/controls/PanelControls.h"
#include "panel/controls/PileStyleToggle.h"
#include "panel/controls/PopoverCard.h"
#include "panel/controls/PopupField.h"
#include "panel/controls/ShortcutButton.h"
#include "panel/controls/Typography.h"
#include "panel/controls/ViewSwitcher.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Scene.h"

namespace bramblet {
namespace {

using testing::ControlHost;
using ui::AccessibilityTrait::button;
using ui::AccessibilityTrait::selected;

// A value a control edits, with a binding that counts writes and asks for a rebuild.
template <class T>
struct Bound {
  explicit Bound(T initial) : value(initial) {}
  // Both closures hold this, so the Bound must stay where it is and outlive every control that
  // uses the binding.
  ui::Binding<T> binding() {
    return {[this] { return value; },
            [this](const T& v) {
              value = v;
              ++writes;
              if (host) host->host().setNeedsRebuild();
            }};
  }
  T value;
  // Counts writes even when the value stays the same, which is how a repeated choice is noticed.
  int writes = 0;
  // Null until the test sets it; before that a write changes the value but asks for no rebuild.
  ControlHost* host = nullptr;
};

// Mixes channel by channel: black over white at 0.85 gives 255 - 216.75, rounded to 38. The ink's
// own alpha is ignored, so a translucent ink needs it passed as the opacity.
QColor over(const QColor& ink, double opacity, const QColor& below = Qt::white) {
  auto mix = [&](int a, int b) { return qRound(b + (a - b) * opacity); };
  return QColor(mix(ink.red(), below.red()), mix(ink.green(), below.green()),
                mix(ink.blue(), below.blue()));
}

// A difference of 2 per channel passes and 3 fails, which leaves room for rounding in the
// blending.
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
         std::abs(a.blue() - b.blue()) <= 2;
}

// Resolved in the same environment the hosts draw with, so the expected colour has the same
// appearance as the drawn one.
QColor named(const char* name) {
  return ui::Color::named(name).resolve(ui::testing::environment());
}

TEST(Controls, ButtonStylesHaveTheirSizes) {
  const std::string longLabel = "A label far too long for a small button";
  const struct {
    const char* name;
    ui::ButtonStyle style;
    std::string title;
    std::optional<double> width;  // absent: the label's width plus 16 either side
    double height;
    bool cut;
  } cases[] = {
      {"primary", PrimaryButtonStyle(), "Empty Trash now", std::nullopt, 32, false},
      {"primary long", PrimaryButtonStyle(), longLabel, std::nullopt, 32, false},
      {"solid", SolidSmallButtonStyle(96), "Empty", 96, 26, false},
      {"solid long", SolidSmallButtonStyle(96), longLabel, 96, 26, true},
      {"soft long", SoftButtonStyle(110), longLabel, 110, 26, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControlHost shown(
        [&] { return ui::Button(c.title, c.style, [] {}).accessibilityLabel("button"); },
        {400, 60});
    auto frame = shown.labelled("button")->frame;
    // Found by its full title even when the drawn text is cut; the element's own text then tells
    // the two apart.
    auto label = shown.text(c.title);
    ASSERT_TRUE(label);
    EXPECT_EQ(frame.height(), c.height);
    // A primary button grows with its label, so one 100 wide gives 132. The small styles keep the
    // width they were made with.
    EXPECT_EQ(frame.width(), c.width.value_or(label->frame.width() + 32));
    EXPECT_EQ(label->text != c.title, c.cut);
  }
}

TEST(Controls, PressedAndDisabledLooksAreOpacitiesAndDisabledTakesNoClick) {
  const QColor accent = named("AccentColor");
  const QColor soft = named("GreenSoft");
  // Disabled wins over pressed: that case expects 0.35, not 0.85 and not the two multiplied.
  const struct {
    const char* name;
    ui::ButtonStyle style;
    QColor fill;
    bool enabled;
    bool pressed;
    double opacity;
  } cases[] = {
      {"primary", PrimaryButtonStyle(), accent, true, false, 1},
      {"primary pressed", PrimaryButtonStyle(), accent, true, true, 0.85},
      {"primary disabled", PrimaryButtonStyle(), accent, false, false, 0.35},
      {"primary disabled pressed", PrimaryButtonStyle(), accent, false, true, 0.35},
      {"solid pressed", SolidSmallButtonStyle(80), accent, true, true, 0.85},
      {"soft pressed", SoftButtonStyle(80), soft, true, true, 0.7},
      {"soft disabled", SoftButtonStyle(80), soft, false, false, 0.35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    ControlHost shown([&] {
      return ui::Button("Go", c.style, [&] { ++clicks; })
          .disabled(!c.enabled)
          .accessibilityLabel("button");
    });
    const QRectF frame = shown.labelled("button")->frame;
    const QPointF corner = frame.topLeft() + QPointF(4, frame.height() / 2);  // clear of text
    if (c.pressed) {
      shown.press(frame.center());
      // A press alone doesn't settle, so without this the button would still be drawn in its
      // normal look.
      shown.settle();
    }
    EXPECT_TRUE(near(shown.render().pixelColor(corner.toPoint()), over(c.fill, c.opacity)))
        << shown.render().pixelColor(corner.toPoint()).name().toStdString();
    // In the pressed cases this completes the first click. In the others no press came before it,
    // so it must count for nothing.
    shown.release(frame.center());
    shown.click(frame.center());
    // An enabled button ends with 2 clicks if it was held first and 1 if not; a disabled one ends
    // with 0 either way.
    EXPECT_EQ(clicks, c.enabled ? (c.pressed ? 2 : 1) : 0);
  }
}

TEST(Controls, ALinkTakesClicksOnItsWholeRectangleAndHasNoDisabledLook) {
  int clicks = 0;
  ControlHost shown([&] {
    return ui::Button(
               "Pause service",
               LinkButtonStyle(ui::Color::named("InkSecondary"), Typography::inter13Medium()),
               [&] { ++clicks; })
        .accessibilityLabel("link");
  });
  const QRectF frame = shown.labelled("link")->frame;
  shown.click({frame.left() + 1, frame.top() + 1});  // a transparent corner of the label
  EXPECT_EQ(clicks, 1);
  auto element = shown.element("link");
  ASSERT_TRUE(element);
  // Compared whole, so any further trait would fail too.
  EXPECT_EQ(element->traits, button);
}

TEST(Controls, TheGreenSwitchTogglesByTapAnimatedAndByScreenReaderAtOnce) {
  Bound<bool> on(false);
  ControlHost shown([&] { return GreenSwitch(on.binding(), "Night-before reminder"); });
  on.host = &shown;
  auto element = shown.element("Night-before reminder");
  ASSERT_TRUE(element);
  EXPECT_EQ(element->frame, QRectF(0, 0, 42, 24));
  EXPECT_EQ(element->value, "Off");
  EXPECT_TRUE(element->traits & button);
  // Off: the knob is white at the leading end, the track shows at the trailing end.
  QImage off = shown.render();
  EXPECT_EQ(off.pixelColor(12, 12), QColor(Qt::white));
  // The track colour is translucent, so its own alpha serves as the opacity over white.
  EXPECT_TRUE(near(off.pixelColor(34, 12), over(named("Hairline"), named("Hairline").alphaF())));

  shown.click({40, 12});  // the capsule's far end is part of it
  EXPECT_TRUE(on.value);
  EXPECT_TRUE(shown.host().scene().state().nextFrameInterval());  // the knob slides

  // Nothing settles between the two actions, so the second must work from the value the first has
  // just written: true, false, true.
  shown.element("Night-before reminder")->action();
  EXPECT_FALSE(on.value);
  shown.element("Night-before reminder")->action();
  EXPECT_TRUE(on.value);
  shown.settle();
  EXPECT_EQ(shown.element("Night-before reminder")->value, "On");
  // An absent interval means no animation is waiting for a frame.
  EXPECT_FALSE(shown.host().scene().state().nextFrameInterval());  // jumped
  QImage now = shown.render();
  // The mirror image of the off state in a width of 42: the knob's point moves from 12 to 30 and
  // the track's from 34 to 8.
  EXPECT_EQ(now.pixelColor(30, 12), QColor(Qt::white));
  EXPECT_TRUE(near(now.pixelColor(8, 12), named("AccentColor")));
}

TEST(Controls, AShortcutButtonTakesNoRoomIsInvisibleAndAnswersItsKey) {
  int escapes = 0;
  ControlHost shown([&] {
    return ui::HStack(
        ui::VerticalAlignment::top, 0,
        {ShortcutButton(ui::KeyboardShortcut::escape(), [&] { ++escapes; }), ui::Text("after")});
  });
  // The shortcut button comes first in a stack without spacing, so any width of its own would push
  // the text to the right.
  EXPECT_EQ(shown.text("after")->frame.topLeft(), QPointF(0, 0));
  // The one element is the text; the button must not be announced.
  EXPECT_EQ(ui::accessibilityElements(shown.host().scene().tree()).size(), 1u);
  // The key goes to the host, not to the button, so no focus is needed.
  shown.key(Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
}

TEST(Controls, TheViewSwitcherSlidesBetweenItsTabs) {
  Bound<PanelViewTab> tab(PanelViewTab::pile);
  ControlHost shown([&] { return ViewSwitcher(tab.binding()); });
  tab.host = &shown;
  const struct {
    const char* label;
    // Two segments of 108 with a margin of 2 fill 220 by 28: the first ends at 110, where the
    // second starts, and that one ends at 218.
    QRectF frame;
  } segments[] = {{"Pile", {2, 2, 108, 24}}, {"History", {110, 2, 108, 24}}};
  for (const auto& s : segments) EXPECT_EQ(shown.element(s.label)->frame, s.frame);
  EXPECT_EQ(shown.element("Pile")->traits, button | selected);
  EXPECT_EQ(shown.element("History")->traits, button);

  shown.click({215, 24});  // the segment's corner, clear of its title
  EXPECT_EQ(tab.value, PanelViewTab::history);
  EXPECT_EQ(shown.element("History")->traits, button | selected);
  EXPECT_EQ(shown.element("Pile")->traits, button);
  shown.click({215, 24});  // again: the same value written, nothing else
  EXPECT_EQ(tab.writes, 2);
  EXPECT_EQ(tab.value, PanelViewTab::history);
}

TEST(Controls, TheSwitchersKnobSlidesToTheTappedTab) {
  PanelViewTab tab = PanelViewTab::pile;
  double now = 0;
  // The binding needs the scene and the scene's body needs the binding, so the pointer is filled
  // in once the scene exists and before the first click.
  ui::Scene* shown = nullptr;
  ui::Binding<PanelViewTab> binding([&] { return tab; },
                                    [&](const PanelViewTab& value) {
                                      tab = value;
                                      shown->setNeedsRebuild();
                                    });
  ui::Scene scene([&] { return ViewSwitcher(binding); }, ui::testing::environment(), {220, 28},
                  [&] { return now; });
  shown = &scene;
  scene.rebuild();
  // At scale 1 a point is a pixel. The comparison is exact, so the sampled spot must be plain
  // knob, clear of titles and edges.
  auto knobAt = [&](int x) {
    return ui::snapshot(scene.tree(), 1).pixelColor(x, 6) == named("KnobFill");
  };
  EXPECT_TRUE(knobAt(100));
  EXPECT_FALSE(knobAt(200));
  // The centre of the second segment: 110 + 54 across, 2 + 12 down.
  scene.router().mouseDown({164, 14});
  scene.router().mouseUp({164, 14});
  now = 0.08;  // about half-way along the spring
  scene.rebuild();
  EXPECT_EQ(tab, PanelViewTab::history);
  // The knob is 108 wide and starts at 2, so after moving by d it covers 2 + d to 110 + d. While d
  // is under 90 it still lies over 100 and hasn't reached 200. A knob that jumped the full 108
  // would fail both checks.
  EXPECT_TRUE(knobAt(100));
  EXPECT_FALSE(knobAt(200));
  now = 2;
  scene.rebuild();
  EXPECT_FALSE(knobAt(100));
  EXPECT_TRUE(knobAt(200));
}

TEST(Controls, ThePileStyleToggleKeepsItsSegmentsAndJumps) {
  Bound<PanelViewPileStyle> style(PanelViewPileStyle::heap);
  ControlHost shown([&] { return PileStyleToggle(style.binding()); });
  style.host = &shown;
  EXPECT_EQ(shown.element("Pile view")->frame, QRectF(2, 2, 24, 20));
  EXPECT_EQ(shown.element("List view")->frame, QRectF(26, 2, 24, 20));
  EXPECT_EQ(shown.element("Pile view")->traits, button | selected);
  // Near the far corner of the second segment, which spans 26 to 50 across and 2 to 22 down.
  shown.click({48, 20});
  EXPECT_EQ(style.value, PanelViewPileStyle::list);
  EXPECT_EQ(shown.element("List view")->traits, button | selected);
  // Unlike the view switcher, this control asks for no further frame after a tap.
  EXPECT_FALSE(shown.host().scene().state().nextFrameInterval());
}

TEST(Controls, APopupFieldOffersItsOptionsAtThePointerWithTheCurrentOneChecked) {
  auto menu = std::make_shared<FakePopupMenu>();
  Bound<int> limit(5);
  std::function<std::string(const int&)> title = [](const int& gb) {
    return std::to_string(gb) + " GB";
  };
  ControlHost shown([&] {
    return PopupField<int>({1, 5, 10, 20}, limit.binding(), title, 62, "Size limit", menu);
  });
  limit.host = &shown;
  auto field = shown.element("Size limit");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->value, "5 GB");
  EXPECT_EQ(field->traits, button);
  EXPECT_EQ(field->frame, QRectF(0, 0, 62, 28));

  // The steps build on one another: each starts from the value and the write count the one before
  // it left.
  const struct {
    std::optional<std::size_t> choice;
    int value;
    int writes;
  } steps[] = {
      {std::nullopt, 5, 0},  // dismissed
      {2, 10, 1},
      {2, 10, 2},  // the checked one again: written again
  };
  for (const auto& step : steps) {
    // Must be set before the click, as the menu is answered during it; no choice stands for
    // closing the menu.
    menu->choice = step.choice;
    shown.click({60, 26});
    ASSERT_EQ(menu->shown.size(), 4u);
    EXPECT_EQ(menu->shown[1].title, "5 GB");
    // No item is lined up with the field, so the menu opens at the pointer.
    EXPECT_FALSE(menu->positionedItem);
    EXPECT_EQ(limit.value, step.value);
    EXPECT_EQ(limit.writes, step.writes);
  }
  // These entries come from the third opening, when the value was already 10. The second opening
  // still had its check on 5, since a menu is filled before the choice is made.
  EXPECT_TRUE(menu->shown[2].checked);
  EXPECT_FALSE(menu->shown[1].checked);
  EXPECT_EQ(shown.element("Size limit")->value, "10 GB");
}

TEST(Controls, APopupFieldGrowsForALongTitleAndKeepsItsChevronsAtTheEnd) {
  const struct {
    std::string text;
    double minWidth;
    bool wider;
  } cases[] = {{"5 GB", 62, false}, {"1000 items and then some", 92, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The minimum width is a floor, not a fixed size: the short title leaves the field at 62, the
    // long one pushes it past 92.
    ControlHost shown(
        [&] { return PopupFieldLabel(c.text, c.minWidth).accessibilityLabel("field"); });
    const QRectF field = shown.labelled("field")->frame;
    const QRectF text = shown.text(c.text)->frame;
    EXPECT_EQ(field.height(), 28);
    EXPECT_EQ(field.width() > c.minWidth, c.wider);
    EXPECT_GE(field.width(), c.minWidth);
    EXPECT_EQ(text.left(), 10);
    EXPECT_EQ(shown.text(c.text)->text, c.text);  // never cut
    // The up chevron's apex: 12 points in from the trailing edge, 2 below the 12-high glyph's
    // top, which is centred in the field.
    QImage image = shown.render(2);
    // For the field 62 wide, (62 - 12) * 2 is pixel 100. Down, the glyph's top is at (28 - 12) / 2
    // = 8, and 2 more make 10 points, or pixel 20.
    EXPECT_LT(image.pixelColor(qRound((field.right() - 12) * 2), 20).lightness(), 200);
  }
}

TEST(Controls, TheCalloutCaretSitsOnItsEdgeAndIsNeverMoved) {
  const QRectF rect(10, 20, 240, 100);
  // The outline runs half a point inside the rectangle, so its top is 20.5 and the tip 9 above
  // that, at 11.5. The caret's x counts from the rectangle's left edge: 10 + 120 is 130. At 0 the
  // tip stays at 10 and the caret's base reaches out to 1, beyond the card, instead of being
  // pushed inwards.
  const struct {
    double caretX;
    VerticalEdge edge;
    QPointF tip;
    QRectF bounds;
  } cases[] = {
      {120, VerticalEdge::top, {130, 11.5}, QRectF(QPointF(10.5, 11.5), QPointF(249.5, 119.5))},
      {120, VerticalEdge::bottom, {130, 128.5}, QRectF(QPointF(10.5, 20.5), QPointF(249.5, 128.5))},
      {0, VerticalEdge::top, {10, 11.5}, QRectF(QPointF(1, 11.5), QPointF(249.5, 119.5))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caretX);
    QPainterPath path = CalloutShape{c.caretX, c.edge, 12}.path(rect);
    EXPECT_EQ(path.boundingRect(), c.bounds);
    bool tipFound = false;
    // The tip must be a point of the path itself; matching bounds alone would not show where along
    // the edge it sits.
    for (int i = 0; i < path.elementCount(); ++i) tipFound |= QPointF(path.elementAt(i)) == c.tip;
    EXPECT_TRUE(tipFound);
  }
}

TEST(Controls, APopoverCardIsExactlyItsSizeWithItsContentAtTheCorner) {
  ControlHost shown(
      [] {
        return PopoverCard({240, 120}, 120, VerticalEdge::top, ui::Text("Inside"))
            .padding(ui::Edge::top, 12)
            .accessibilityLabel("card");
      },
      {300, 160});
  // 132 is the card's 120 plus the padding of 12, so the caret adds nothing to the layout.
  EXPECT_EQ(shown.labelled("card")->frame, QRectF(0, 0, 240, 132));
  EXPECT_EQ(shown.text("Inside")->frame.topLeft(), QPointF(0, 12));
}

TEST(Controls, MenuItemsRunTheirClosureAndChoicesCheckTheCurrentOne) {
  std::vector<std::string> chosen;
  std::function<std::string(const std::string&)> title = [](const std::string& s) { return s; };
  std::function<void(const std::string&)> choose = [&](const std::string& s) {
    chosen.push_back(s);
  };
  // The check goes to the entry equal to the current value, here the second of three.
  auto items =
      PanelControls::choiceItems<std::string>({"Size", "Oldest", "Name"}, "Oldest", title, choose);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::vector<bool>({items[0].checked, items[1].checked, items[2].checked}),
            std::vector<bool>({false, true, false}));
  // Handlers are called directly, so no menu has to open.
  items[2].handler();
  EXPECT_EQ(chosen, std::vector<std::string>{"Name"});
  // The list still holds Name at this point, so finding it empty afterwards proves that the
  // closure ran.
  auto quit = PanelControls::ClosureMenuItem("Quit Bramblet", "q", [&] { chosen.clear(); });
  EXPECT_EQ(quit.keyEquivalent, "q");
  quit.handler();
  EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace bramblet
