#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "SampleViews.h"
#include "UiTesting.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Host.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

std::vector<std::pair<std::string, AccessibilityTraits>> describe(const LayoutTree& tree) {
  std::vector<std::pair<std::string, AccessibilityTraits>> out;
  for (const AccessibleElement& element : accessibilityElements(tree)) {
    out.emplace_back(element.label, element.traits);
  }
  return out;
}

TEST(UiAccessibility, SampleCardListsItsLabelsAndRoles) {
  LayoutTree tree(samples::sampleCard(), {360, 300}, testing::environment());
  using T = AccessibilityTrait::Set;
  std::vector<std::pair<std::string, AccessibilityTraits>> expected = {
      {"Squeaky clean.", T::staticText},
      {"Nothing in the can. The truck comes Thursday at 9:00 AM.", T::staticText},
      {"Next pickup: Thursday at 9:00 AM", T::button},
      {"Counting", T::none},
      {"Empty Trash now", T::button},
  };
  EXPECT_EQ(describe(tree), expected);
}

TEST(UiAccessibility, AModalContainerHidesEverythingOutsideItWhileItShows) {
  auto panel = [](bool confirming, bool sheetHidden) {
    View sheet =
        ZStack(
            Alignment::topLeading,
            {Rectangle()
                 .fill(Color::black().opacity(0.28))
                 .onTapGesture([] {})
                 .accessibilityHidden(true),
             VStack({Text("Send the truck now?").accessibilityAddTraits(AccessibilityTrait::header),
                     Button("Cancel", plainButtonStyle(), [] {})})
                 .accessibilityElement(AccessibilityChildren::contain)
                 .accessibilityLabel("Send the truck now?")
                 .accessibilityAddTraits(AccessibilityTrait::modal)})
            .accessibilityHidden(sheetHidden);
    return ZStack({VStack({Text("Bramblet"), Button("Empty Trash now", plainButtonStyle(), [] {})}),
                   confirming ? sheet : View()});
  };
  using T = AccessibilityTrait::Set;
  std::vector<std::pair<std::string, AccessibilityTraits>> withSheet = {
      {"Send the truck now?", T::modal},
      {"Send the truck now?", T::staticText | T::header},
      {"Cancel", T::button},
  };
  std::vector<std::pair<std::string, AccessibilityTraits>> panelOnly = {
      {"Bramblet", T::staticText},
      {"Empty Trash now", T::button},
  };
  auto elements = [&](bool confirming, bool sheetHidden) {
    return describe(LayoutTree(panel(confirming, sheetHidden), {360, 480}, testing::environment()));
  };
  EXPECT_EQ(elements(true, false), withSheet);
  EXPECT_EQ(elements(false, false), panelOnly);
  EXPECT_EQ(elements(true, true), panelOnly);  // a hidden modal container hides nothing
}

TEST(UiAccessibility, HiddenViewsDropOutAndCombinedElementsJoinTheirChildren) {
  View row =
      HStack({Text("Report.pdf"), Text("12 KB"), Image("SampleCan").accessibilityHidden(true)})
          .accessibilityElement(AccessibilityChildren::combine);
  View ignored = HStack({Text("4"), Text("items")})
                     .accessibilityElement(AccessibilityChildren::ignore)
                     .accessibilityLabel("Four items");
  LayoutTree tree(VStack({row, ignored, Text("gone").hidden()}), {300, 100},
                  testing::environment());
  auto elements = accessibilityElements(tree);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].label, "Report.pdf, 12 KB");
  EXPECT_EQ(elements[1].label, "Four items");
}

TEST(UiAccessibility, ContainersKeepTheirChildrenAsSeparateElements) {
  int sent = 0;
  View card =
      VStack({Text("12 items · 1.4 GB"), Button("Empty", plainButtonStyle(), [&] { ++sent; })})
          .accessibilityElement(AccessibilityChildren::contain)
          .accessibilityLabel("Send the truck now?");
  LayoutTree tree(card, {200, 100}, testing::environment());
  using T = AccessibilityTrait::Set;
  std::vector<std::pair<std::string, AccessibilityTraits>> expected = {
      {"Send the truck now?", T::none},
      {"12 items · 1.4 GB", T::staticText},
      {"Empty", T::button},
  };
  ASSERT_EQ(describe(tree), expected);
  accessibilityElements(tree)[2].action();
  EXPECT_EQ(sent, 1);
}

TEST(UiAccessibility, ButtonsCarryTheirDefaultActionAndDisabledOnesNone) {
  int pressed = 0;
  View buttons =
      VStack({Button("Go", plainButtonStyle(), [&] { ++pressed; }),
              Button("Stop", plainButtonStyle(), [&] { ++pressed; }).disabled(true),
              Text("7:00 AM")
                  .accessibilityElement(AccessibilityChildren::ignore)
                  .accessibilityLabel("Pickup time")
                  .accessibilityValue("7:00 AM")
                  .accessibilityAdjustableAction([&](bool up) { pressed += up ? 10 : -10; })});
  LayoutTree tree(buttons, {200, 200}, testing::environment());
  auto elements = accessibilityElements(tree);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].traits, AccessibilityTrait::button);
  ASSERT_TRUE(elements[0].action);
  elements[0].action();
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(elements[1].action);
  EXPECT_FALSE(elements[1].enabled);
  EXPECT_EQ(elements[2].value, "7:00 AM");
  EXPECT_TRUE(elements[2].traits & AccessibilityTrait::adjustable);
  elements[2].adjust(true);
  EXPECT_EQ(pressed, 11);
}

TEST(UiAccessibility, HostExposesElementsThroughQtAccessibility) {
  int pressed = 0;
  Host host(
      [&] {
        return VStack({Text("Bramblet"), Button("Check my can", plainButtonStyle(), [&] {
                                           ++pressed;
                                         }).accessibilityAddTraits(AccessibilityTrait::selected)});
      },
      testing::environment(), {200, 100}, Host::Chrome::titled);
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&host);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(QAccessible::Name), "Bramblet");
  EXPECT_EQ(root->child(0)->role(), QAccessible::StaticText);
  QAccessibleInterface* button = root->child(1);
  EXPECT_EQ(button->text(QAccessible::Name), "Check my can");
  EXPECT_EQ(button->role(), QAccessible::Button);
  EXPECT_TRUE(button->state().selected);
  EXPECT_EQ(root->indexOfChild(button), 1);
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace bramblet::ui
