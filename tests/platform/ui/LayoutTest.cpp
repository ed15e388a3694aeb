/*
 * These tests lay out small view trees in a window of known size and check where each view ends
 * up, with no scene or events. A LayoutTree is built from a view, a window size and the testing
 * environment, and an Inspector then finds elements by label or text and gives their frames in
 * window coordinates. Simple arrangements are rows of a table run by one parameterised test.
 * Separate tests cover alignment, text fitting, inherited environment and the identities that
 * views keep between trees.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTesting.h"
#include "platform/ui/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

// The label goes on outside the frame, so the frame looked up by name is exactly `width` by
// `height`, whatever space is offered.
View box(const char* name, double width, double height) {
  return Rectangle().frame(width, height).accessibilityLabel(name);
}

// With no frame of its own the rectangle takes all the space it is offered, so its size shows what
// the parent proposed.
View flexible(const char* name) { return Rectangle().accessibilityLabel(name); }

// `build` is a function so that the view is made inside the running test and not while the table
// is set up. Views without an entry in `frames` are not checked.
struct LayoutCase {
  const char* name;
  std::function<View()> build;
  QSizeF window;
  std::vector<std::pair<const char*, QRectF>> frames;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class UiLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutTable, FramesFollowTheProposalRules) {
  const LayoutCase& c = GetParam();
  LayoutTree tree(c.build(), c.window, testing::environment());
  Inspector inspector(tree);
  for (const auto& [label, expected] : c.frames) {
    auto element = inspector.label(label);
    // ASSERT ends the test here when a label is missing, before the lines below dereference the
    // element.
    ASSERT_TRUE(element) << label;
    EXPECT_NEAR(element->frame.x(), expected.x(), 0.01) << label;
    EXPECT_NEAR(element->frame.y(), expected.y(), 0.01) << label;
    EXPECT_NEAR(element->frame.width(), expected.width(), 0.01) << label;
    EXPECT_NEAR(element->frame.height(), expected.height(), 0.01) << label;
  }
}

// Expected frames are x, y, width, height. For the default spacing, two boxes of 10 with a gap of
// 8 are 28 tall, so centring in 100 starts them at 36 and puts the second at 36 + 10 + 8 = 54.
INSTANTIATE_TEST_SUITE_P(
    Trees, UiLayoutTable,
    ::testing::Values(
        LayoutCase{"RootIsCentred", [] { return box("a", 20, 10); }, {100, 50},
                   {{"a", {40, 20, 20, 10}}}},
        LayoutCase{"VStackDefaultSpacingIsEight",
                   [] { return VStack({box("a", 10, 10), box("b", 30, 10)}); }, {100, 100},
                   {{"a", {45, 36, 10, 10}}, {"b", {35, 54, 30, 10}}}},
        LayoutCase{"HStackSpacerPushesToTheEdges",
                   [] {
                     // The boxes use 50 of the 200 points and the space between them takes the
                     // other 150, so "b" starts at 170 and ends at the edge.
                     return HStack({box("a", 20, 10), Spacer(), box("b", 30, 10)})
                         .frame(200, 50);
                   },
                   {200, 50}, {{"a", {0, 20, 20, 10}}, {"b", {170, 20, 30, 10}}}},
        LayoutCase{"SpacerKeepsItsMinimumLength",
                   [] {
                     // The children need 60 + 8 + 60 = 128 points but get 100. The spacer does not
                     // shrink below 8, so "b" runs past the frame, and leading alignment keeps the
                     // whole overflow on the right.
                     return HStack(VerticalAlignment::top, 0,
                                   {box("a", 60, 10), Spacer(8).accessibilityLabel("s"),
                                    box("b", 60, 10)})
                         .frame(100, 10, Alignment::leading);
                   },
                   {100, 10}, {{"s", {60, 0, 8, 0}}, {"b", {68, 0, 60, 10}}}},
        LayoutCase{"FlexibleChildrenShareWhatIsLeft",
                   [] {
                     // The fixed box leaves 60 points, which the two flexible views split into 30
                     // each. They also fill the height of 20, while the box stays 10 tall and is
                     // centred at y 5.
                     return HStack(VerticalAlignment::center, 0,
                                   {box("a", 40, 10), flexible("b"), flexible("c")})
                         .frame(100, 20);
                   },
                   {100, 20}, {{"a", {0, 5, 40, 10}}, {"b", {40, 0, 30, 20}}, {"c", {70, 0, 30, 20}}}},
        LayoutCase{"FixedFrameInsideAFlexibleOne",
                   [] {
                     // The unlimited maximum stretches only the width, to 200. The height stays
                     // that of the box, 20, so the outer frame of 40 centres it at y 10.
                     return box("a", 50, 20)
                         .frame({.maxWidth = kInfinity, .alignment = Alignment::leading})
                         .accessibilityLabel("outer")
                         .frame(200, 40);
                   },
                   {200, 40}, {{"a", {0, 10, 50, 20}}, {"outer", {0, 10, 200, 20}}}},
        LayoutCase{"MinAndMaxWidthClampTheOffer",
                   [] {
                     // An offer of 200 is cut to the maximum of 80, and an offer of 30 is raised
                     // to the minimum of 50. The second view is then 20 wider than its frame, and
                     // leading alignment keeps it at x 0.
                     return VStack(HorizontalAlignment::leading, 0,
                                   {flexible("wide").frame({.minWidth = 50, .maxWidth = 80}).frame(
                                        200, 10, Alignment::leading),
                                    flexible("narrow").frame({.minWidth = 50, .maxWidth = 80}).frame(
                                        30, 10, Alignment::leading)});
                   },
                   {200, 20}, {{"wide", {0, 0, 80, 10}}, {"narrow", {0, 10, 50, 10}}}},
        LayoutCase{"PaddingInsideAFrame",
                   [] { return flexible("a").padding(10).frame(100, 60); }, {100, 60},
                   {{"a", {10, 10, 80, 40}}}},
        LayoutCase{"PaddingOnChosenEdges",
                   [] {
                     // Paddings on different edges add up: 16 from the left and 12 from the top,
                     // with nothing added on the other sides.
                     return ZStack(Alignment::topLeading,
                                   {box("a", 10, 10).padding(Edge::leading, 16).padding(Edge::top, 12)})
                         .frame(100, 100, Alignment::topLeading);
                   },
                   {100, 100}, {{"a", {16, 12, 10, 10}}}},
        LayoutCase{"OverlayIsSizedToTheViewItDecorates",
                   [] {
                     // Both overlays are placed within the 100 by 40 base. The flexible one fills
                     // it, and the badge's corner is at 100 - 10 = 90 and 40 - 10 = 30.
                     return box("base", 100, 40)
                         .overlay(flexible("cover"))
                         .overlay(box("badge", 10, 10), Alignment::bottomTrailing);
                   },
                   {100, 40},
                   {{"base", {0, 0, 100, 40}}, {"cover", {0, 0, 100, 40}}, {"badge", {90, 30, 10, 10}}}},
        LayoutCase{"BackgroundDoesNotChangeTheSize",
                   [] { return box("a", 30, 10).padding(5).background(flexible("bg")); }, {40, 20},
                   {{"bg", {0, 0, 40, 20}}, {"a", {5, 5, 30, 10}}}},
        LayoutCase{"OffsetMovesOnlyTheView",
                   [] {
                     // The stack still reserves the place of "a" before its offset, so "b" starts
                     // at y 10 and not at 13.
                     return VStack(HorizontalAlignment::leading, 0,
                                   {box("a", 10, 10).offset(5, 3), box("b", 10, 10)})
                         .frame(20, 20, Alignment::topLeading);
                   },
                   {20, 20}, {{"a", {5, 3, 10, 10}}, {"b", {0, 10, 10, 10}}}},
        LayoutCase{"PositionCentresTheViewOnAPoint",
                   [] { return box("a", 10, 20).position(30, 40).frame(100, 100); }, {100, 100},
                   {{"a", {25, 30, 10, 20}}}},
        LayoutCase{"ScaledToFitKeepsTheImageAspect",
                   [] {
                     // The image is twice as wide as it is tall, so the width of 100 sets the
                     // limit, the height becomes 50, and centring leaves 25 above it.
                     return Image("SampleBar").resizable().scaledToFit().accessibilityLabel("img").frame(
                         100, 100);
                   },
                   {100, 100}, {{"img", {0, 25, 100, 50}}}},
        LayoutCase{"AMinimumWidthUnderFixedSizeStretchesItsChild",
                   [] {
                     // The contents need only 30 + 6 + 8 = 44 points, but the minimum of 86 has to
                     // reach the stack as its width so that the spacer can grow to 48. The frame
                     // then runs from (200 - 86) / 2 = 57 to 143, and "c" starts 8 before its end,
                     // at 135.
                     return HStack(VerticalAlignment::center, 0,
                                   {box("t", 30, 16), Spacer(6), box("c", 8, 12)})
                         .frame({.minWidth = 86})
                         .fixedSize()
                         .accessibilityLabel("f");
                   },
                   {200, 40}, {{"f", {57, 12, 86, 16}}, {"c", {135, 14, 8, 12}}}},
        LayoutCase{"FixedSizeIgnoresTheOffer",
                   [] {
                     // The maximum caps the width at 30 although the box inside is 80 wide. The
                     // offer of 50 does not widen it, so it sits centred at x 10.
                     return box("a", 80, 10).frame({.maxWidth = 30}).fixedSize().accessibilityLabel(
                         "f").frame(50, 10);
                   },
                   {50, 10}, {{"f", {10, 0, 30, 10}}}}));

struct CornerCase {
  Alignment alignment;
  QPointF origin;
};

TEST(UiLayout, ZStackAlignsInEveryCorner) {
  // The large box makes the stack fill the window, so only the stack's own alignment moves the
  // small one. It has 90 points of play each way, which gives 0, 45 or 90.
  const CornerCase cases[] = {
      {Alignment::topLeading, {0, 0}},       {Alignment::top, {45, 0}},
      {Alignment::topTrailing, {90, 0}},     {Alignment::leading, {0, 45}},
      {Alignment::center, {45, 45}},         {Alignment::trailing, {90, 45}},
      {Alignment::bottomLeading, {0, 90}},   {Alignment::bottom, {45, 90}},
      {Alignment::bottomTrailing, {90, 90}},
  };
  for (const CornerCase& c : cases) {
    LayoutTree tree(ZStack(c.alignment, {box("big", 100, 100), box("small", 10, 10)}), {100, 100},
                    testing::environment());
    EXPECT_EQ(Inspector(tree).label("small")->frame.topLeft(), c.origin);
  }
}

TEST(UiLayout, StacksSkipEmptyViewsAndSpliceGroups) {
  // The empty view adds no gap and the group's children join the stack directly, so "b" is at 10 +
  // 4 = 14 and "c" at 28. An empty view counted as a child would push "b" to 18.
  View stack = VStack(HorizontalAlignment::leading, 4,
                      {box("a", 10, 10), View(), Group({box("b", 10, 10), box("c", 10, 10)})});
  LayoutTree tree(stack.frame(10, 100, Alignment::top), {10, 100}, testing::environment());
  Inspector inspector(tree);
  EXPECT_EQ(inspector.label("b")->frame.y(), 14);
  EXPECT_EQ(inspector.label("c")->frame.y(), 28);
}

TEST(UiLayout, TextTruncatesInANarrowFrame) {
  const char* title = "A title much too long for its frame";
  // The title starts with "A " and ends with "me", so the end that survives shows where the cut
  // was made: head loses the start, tail loses the end, and middle keeps both.
  for (TruncationMode mode : {TruncationMode::head, TruncationMode::middle, TruncationMode::tail}) {
    View text =
        Text(title).font(Font::custom("Inter-Regular", 13)).lineLimit(1).truncationMode(mode);
    LayoutTree tree(text.frame(90, 16, Alignment::leading), {90, 16}, testing::environment());
    // The lookup goes by the full title, while the element's `text` holds what is shown after the
    // cut.
    auto element = Inspector(tree).text(title);
    ASSERT_TRUE(element);
    EXPECT_LE(element->frame.width(), 90);
    QString shown = QString::fromStdString(element->text);
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << element->text;
    EXPECT_EQ(shown.startsWith("A "), mode != TruncationMode::head) << element->text;
    EXPECT_EQ(shown.endsWith("me"), mode != TruncationMode::tail) << element->text;
  }
}

TEST(UiLayout, TextWrapsWithLineSpacingAndStopsAtItsLineLimit) {
  Font font = Font::custom("Inter-Regular", 11);
  View text = Text("macOS will ask once if Bramblet can talk to Finder. It only reads the Trash.")
                  .font(font)
                  .lineSpacing(2);
  LayoutTree wrapped(text.frame(120, 200), {120, 200}, testing::environment());
  auto element = Inspector(wrapped).texts().front();
  // The string has no line breaks of its own, so each one in the shown text marks a wrap.
  int lines = int(QString::fromStdString(element.text).count('\n')) + 1;
  EXPECT_GT(lines, 2);
  // Line spacing goes between lines and not after the last: four lines would be four line heights
  // plus 3 * 2 = 6 points.
  EXPECT_NEAR(element.frame.height(), lines * font.lineHeight() + (lines - 1) * 2, 0.01);
  EXPECT_LE(element.frame.width(), 120);

  LayoutTree limited(text.lineLimit(2).frame(120, 200), {120, 200}, testing::environment());
  auto two = Inspector(limited).texts().front();
  // Two lines have one break between them, and the ellipsis shows that the rest was cut.
  EXPECT_EQ(QString::fromStdString(two.text).count('\n'), 1);
  EXPECT_TRUE(QString::fromStdString(two.text).endsWith(QChar(0x2026)));
}

TEST(UiLayout, MonospacedDigitsGiveEveryNumberOfALengthTheSameWidth) {
  auto width = [](const char* number, bool monospaced) {
    View text = Text(number).font(Font::custom("Inter-SemiBold", 14));
    if (monospaced) text = text.monospacedDigit();
    LayoutTree tree(text, {300, 40}, testing::environment());
    return Inspector(tree).text(number)->frame.width();
  };
  // This first check shows that the font's ordinary digits differ in width. Without it the next
  // check could pass even if monospacedDigit did nothing.
  EXPECT_NE(width("Found 111 items", false), width("Found 888 items", false));
  EXPECT_DOUBLE_EQ(width("Found 111 items", true), width("Found 888 items", true));
}

TEST(UiLayout, ASpacerLeavesALabelBesideItOnOneLine) {
  // A footer: a fixed control, a spacer and a label that fits the row but not half of it.
  const Font font = Font::custom("Inter-SemiBold", 13);
  const char* title = "Empty Trash now, please";
  // The toggle leaves 276 points at most. Shared evenly with the spacer, the label would get no
  // more than 138, or 106 inside its padding, and would wrap, so the spacer has to give way to it.
  View row = HStack(VerticalAlignment::center, std::nullopt,
                    {box("toggle", 52, 24), Spacer(), Text(title).font(font).padding(16)})
                 .frame(328, 60);
  LayoutTree tree(row, {328, 60}, testing::environment());
  auto label = Inspector(tree).text(title);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, title);  // neither wrapped nor cut
  EXPECT_NEAR(label->frame.right(), 328 - 16, 0.01);
}

TEST(UiLayout, TextShorterThanItsOfferTakesItsOwnWidth) {
  // The frame stretches across the window, but the text inside must report its own width, not the
  // 300 points on offer.
  LayoutTree tree(Text("Empty").frame({.maxWidth = kInfinity}), {300, 40}, testing::environment());
  auto element = Inspector(tree).text("Empty");
  EXPECT_LT(element->frame.width(), 60);
  EXPECT_EQ(element->text, "Empty");
}

TEST(UiLayout, EnvironmentReachesNestedViewsAndDisabledIsInherited) {
  // The flag is set on the stack and read from the text inside it, so it has to come down through
  // the environment.
  View tree = VStack({Text("inner").accessibilityLabel("t")}).disabled(true);
  LayoutTree laidOut(tree, {100, 100}, testing::environment());
  EXPECT_FALSE(Inspector(laidOut).text("inner")->enabled);
}

TEST(UiLayout, IdentityFollowsExplicitIdsNotPositions) {
  auto rows = [](std::vector<std::string> names) {
    std::vector<View> views;
    for (const std::string& name : names) {
      views.push_back(Text(name).id(name));
    }
    return VStack(views);
  };
  LayoutTree before(rows({"a", "b"}), {100, 100}, testing::environment());
  // Here "b" is the first row, where before it was the second. An identity based on position would
  // change, and one based on the id does not.
  LayoutTree after(rows({"b"}), {100, 100}, testing::environment());
  auto idOf = [](const LayoutTree& tree, const char* text) {
    return Inspector(tree).text(text)->placed->id;
  };
  EXPECT_EQ(idOf(before, "b"), idOf(after, "b"));
  EXPECT_NE(idOf(before, "a"), idOf(before, "b"));
}

TEST(UiLayout, AnOptionalViewComingAndGoingLeavesItsSiblingsIdentitiesAlone) {
  using Container = std::function<View(std::vector<View>)>;
  // The last container wraps the children in a group, since a group's children are spliced into
  // the stack and have to keep their identities there too.
  const Container containers[] = {
      [](std::vector<View> views) { return VStack(std::move(views)); },
      [](std::vector<View> views) { return HStack(std::move(views)); },
      [](std::vector<View> views) { return ZStack(std::move(views)); },
      [](std::vector<View> views) { return VStack({Group(std::move(views))}); },
  };
  for (const Container& container : containers) {
    auto idOfLast = [&](bool withMiddle) {
      // The empty view still takes the middle place in the list. If places were counted without
      // it, "last" would be third with the middle view and second without it, and its identity
      // would change.
      View middle = withMiddle ? Text("middle") : View();
      LayoutTree tree(container({Text("first"), middle, Text("last")}), {200, 100},
                      testing::environment());
      return Inspector(tree).text("last")->placed->id;
    };
    // This gives the identity of the middle place when it is filled, to compare with that of the
    // last view when it is empty.
    auto idOfMiddle = [&] {
      LayoutTree tree(container({Text("first"), Text("middle"), Text("last")}), {200, 100},
                      testing::environment());
      return Inspector(tree).text("middle")->placed->id;
    };
    EXPECT_EQ(idOfLast(true), idOfLast(false));
    EXPECT_NE(idOfLast(false), idOfMiddle());  // the last view never takes the middle one's state
  }
}

}  // namespace
}  // namespace bramblet::ui
