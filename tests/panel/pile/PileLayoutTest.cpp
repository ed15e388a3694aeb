/*
 * Checks how pile compositions are read from JSON and how their shadows adapt to the slots in use.
 * The decoding tests wrap small layout texts in a complete file and expect either all layouts or
 * no result at all. The shadow tests skip JSON and build a row of slots directly, then compare the
 * main and contact ovals for a given set of occupied slot indices. A last test covers the slot
 * queries and the conversion between layout names and their raw values.
 */
#include <gtest/gtest.h>

#include <string>

#include "panel/pile/PileLayout.h"

namespace bramblet {
namespace {

using Oval = PileLayout::Oval;
using Slot = PileLayout::Slot;

// The half unit in cy and the negative rotation show that fractions and signs survive decoding.
const std::string goodSlot =
    R"({"kind": "photo", "cx": 100, "cy": 50.5, "size": 60, "rotation": -12, "filler": false})";
// This string is built from the slot text above. Both are initialised at namespace scope in order
// of definition, so the slot has to stay first.
const std::string goodLayout = R"({"width": 328, "height": 200, "shadow": {"x": 10, "y": 180,
    "w": 300, "h": 18}, "contactShadows": [{"x": 1, "y": 2, "w": 3, "h": 4}], "slots": [)" +
                               goodSlot + "]}";

// Only the first layout varies and the other two stay valid, so a rejected file can be blamed on
// the text passed in.
std::string fileWith(const std::string& fewLayout) {
  return R"({"few": )" + fewLayout + R"(, "full": )" + goodLayout + R"(, "overflowing": )" +
         goodLayout + "}";
}

TEST(PileLayoutDecodeTest, ReadsEveryField) {
  const auto layouts = PileLayout::decode(fileWith(goodLayout));
  ASSERT_TRUE(layouts);
  ASSERT_EQ(layouts->size(), 3u);
  const PileLayout& few = layouts->at("few");
  EXPECT_EQ(few.width, 328);
  EXPECT_EQ(few.height, 200);
  EXPECT_EQ(few.shadow, (Oval{10, 180, 300, 18}));
  EXPECT_EQ(few.contactShadows, (std::vector<Oval>{{1, 2, 3, 4}}));
  EXPECT_EQ(few.slots, (std::vector<Slot>{{PileKind::photo, 100, 50.5, 60, -12, false}}));
}

TEST(PileLayoutDecodeTest, AcceptsWhatTheFormatAllows) {
  struct Case {
    const char* what;
    std::string layout;
    std::optional<Oval> shadow;
  };
  // An absent shadow and an explicit null both decode to no shadow. Unknown keys are skipped at
  // the layout level and inside an oval.
  const Case cases[] = {
      {"no shadow", R"({"width": 1, "height": 2, "contactShadows": [], "slots": []})", {}},
      {"null shadow",
       R"({"width": 1, "height": 2, "shadow": null, "contactShadows": [], "slots": []})",
       {}},
      {"unknown keys",
       R"({"width": 1, "height": 2, "colour": "red", "contactShadows": [],
           "shadow": {"x": 0, "y": 0, "w": 5.5, "h": 1, "blur": 3}, "slots": []})",
       Oval{0, 0, 5.5, 1}},
  };
  for (const auto& c : cases) {
    const auto layouts = PileLayout::decode(fileWith(c.layout));
    ASSERT_TRUE(layouts) << c.what;
    EXPECT_EQ(layouts->at("few").shadow, c.shadow) << c.what;
    EXPECT_TRUE(layouts->at("few").slots.empty()) << c.what;
  }
}

// Decoding does not insist on the three usual names. A caller has to check that a name is present
// before using it, because a successful result may lack it.
TEST(PileLayoutDecodeTest, ExtraMembersAreDecodedAndAMissingNameIsJustAbsent) {
  const auto extra = PileLayout::decode(R"({"few": )" + goodLayout + R"(, "full": )" + goodLayout +
                                        R"(, "spare": )" + goodLayout + "}");
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->count("spare"), 1u);
  EXPECT_EQ(extra->count("overflowing"), 0u);
}

TEST(PileLayoutDecodeTest, AnyBadMemberRejectsTheWholeFile) {
  // Only the filler flag is left out, so its absence is the sole reason for rejection: the flag
  // has no default in the file format.
  const std::string slotWithout =
      R"({"kind": "photo", "cx": 1, "cy": 1, "size": 40, "rotation": 0})";
  auto layoutWithSlot = [](const std::string& slot) {
    return R"({"width": 1, "height": 2, "contactShadows": [], "slots": [)" + slot + "]}";
  };
  struct Case {
    const char* what;
    std::string file;
  };
  // Types are not converted: text is no number, 0 is not false and true is not a size. Kind names
  // are case-sensitive, so "Photo" fails where "photo" is accepted. The shadow may be null, but
  // the slot and contact lists must be present as arrays. A broken extra layout rejects the file
  // even though its name is not one of the usual three.
  const Case cases[] = {
      {"malformed JSON", R"({"few": )"},
      {"not an object", "[]"},
      {"a layout that is not an object", fileWith("3")},
      {"missing width", fileWith(R"({"height": 2, "contactShadows": [], "slots": []})")},
      {"width as text",
       fileWith(R"({"width": "1", "height": 2, "contactShadows": [], "slots": []})")},
      {"number too large for a double",
       fileWith(R"({"width": 1e999, "height": 2, "contactShadows": [], "slots": []})")},
      {"null slots", fileWith(R"({"width": 1, "height": 2, "contactShadows": [], "slots": null})")},
      {"missing slots", fileWith(R"({"width": 1, "height": 2, "contactShadows": []})")},
      {"null contact shadows",
       fileWith(R"({"width": 1, "height": 2, "contactShadows": null, "slots": []})")},
      {"missing contact shadows", fileWith(R"({"width": 1, "height": 2, "slots": []})")},
      {"shadow of the wrong type",
       fileWith(R"({"width": 1, "height": 2, "shadow": [], "contactShadows": [], "slots": []})")},
      {"shadow without h", fileWith(R"({"width": 1, "height": 2, "shadow": {"x": 0, "y": 0, "w": 1},
                    "contactShadows": [], "slots": []})")},
      {"contact oval with a null",
       fileWith(R"({"width": 1, "height": 2, "contactShadows": [{"x": 0, "y": 0, "w": 1,
                    "h": null}], "slots": []})")},
      {"slot without filler", fileWith(layoutWithSlot(slotWithout))},
      {"filler as a number", fileWith(layoutWithSlot(R"({"kind": "photo", "cx": 1, "cy": 1,
                                       "size": 40, "rotation": 0, "filler": 0})"))},
      {"size as a boolean", fileWith(layoutWithSlot(R"({"kind": "photo", "cx": 1, "cy": 1,
                                      "size": true, "rotation": 0, "filler": false})"))},
      {"unknown kind", fileWith(layoutWithSlot(R"({"kind": "Photo", "cx": 1, "cy": 1,
                                 "size": 40, "rotation": 0, "filler": false})"))},
      {"a bad fourth member", R"({"few": )" + goodLayout + R"(, "full": )" + goodLayout +
                                  R"(, "overflowing": )" + goodLayout + R"(, "spare": {}})"},
      {"nested far too deep", std::string(100000, '[')},
  };
  for (const auto& c : cases) EXPECT_FALSE(PileLayout::decode(c.file)) << c.what;
}

// Four real slots side by side, 40 wide each, spanning x 20 ... 180.
PileLayout row(bool withFiller, std::vector<Oval> contacts) {
  PileLayout layout;
  layout.width = 200;
  layout.height = 100;
  layout.shadow = Oval{10, 80, 180, 12};
  layout.contactShadows = std::move(contacts);
  // The filler flag is omitted here and defaults to false, so these four are real slots.
  for (double cx : {40, 80, 120, 160}) layout.slots.push_back({PileKind::photo, cx, 60, 40, 0});
  // The filler goes last, which keeps indices 0 to 3 pointing at the same real slots with or
  // without it.
  if (withFiller) layout.slots.push_back({PileKind::appleCore, 100, 30, 40, 0, true});
  return layout;
}

TEST(PileLayoutShadowsTest, FollowTheOccupiedSlots) {
  // These ovals are centred on x 40 and x 115. Slot 2 is centred on 120, so it takes the second
  // one, 5 away instead of 80.
  const std::vector<Oval> designed{{30, 75, 20, 5}, {100, 75, 30, 5}};
  struct Case {
    const char* what;
    PileLayout layout;
    std::set<std::size_t> occupied;
    PileLayout::Shadows expected;
  };
  // Without a filler, the main shadow loses at each end what the occupied slots no longer cover.
  // Slots 1 and 3 span 60 to 180 of the full 20 to 180, so 40 goes from the left: x 10 becomes 50
  // and width 180 becomes 140. A slot without a designed contact gets its own, 24 wide for a size
  // of 40, so slot 1 at 80 starts at 68. In the case of equals both ovals are centred on x 40, and
  // their different heights do not matter.
  const Case cases[] = {
      {"nothing occupied", row(false, designed), {}, {}},
      {"nothing occupied with a filler", row(true, designed), {}, {}},
      {"a filler keeps the designed shadows",
       row(true, designed),
       {3},
       {Oval{10, 80, 180, 12}, designed}},
      {"one slot: its contact only", row(false, designed), {2}, {{}, {designed[1]}}},
      {"nearest designed oval, first of equals",
       row(false, {{30, 75, 20, 5}, {30, 70, 20, 9}}),
       {0, 1},
       {Oval{10, 80, 100, 12}, {{30, 75, 20, 5}, {30, 75, 20, 5}}}},
      {"no designed contacts: one under each slot",
       row(false, {}),
       {1, 3},
       {Oval{50, 80, 140, 12}, {{68, 72.8, 24, 6}, {148, 72.8, 24, 6}}}},
      {"all occupied: the designed main shadow",
       row(false, {}),
       {0, 1, 2, 3},
       {Oval{10, 80, 180, 12},
        {{28, 72.8, 24, 6}, {68, 72.8, 24, 6}, {108, 72.8, 24, 6}, {148, 72.8, 24, 6}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.layout.shadows(c.occupied), c.expected) << c.what;
}

TEST(PileLayoutShadowsTest, ATrimmedMainShadowOfNoWidthIsNotDrawn) {
  // A short designed shadow: 20 points in from each end of the slots' span.
  for (const double w : {120.0, 80.0, 60.0}) {
    PileLayout layout = row(false, {});
    layout.shadow = Oval{40, 80, w, 12};
    // Occupying the two left slots trims 80 from the right: 120 - 80 = 40 left, 80 gives 0,
    // 60 gives -20.
    const auto main = layout.shadows({0, 1}).main;
    // The left edge stays at 40 because the leftmost slot is occupied. A width of exactly zero
    // counts as nothing to draw, just like a negative one.
    if (w - 80 > 0) {
      EXPECT_EQ(main, (Oval{40, 80, w - 80, 12}));
    } else {
      EXPECT_FALSE(main) << w;
    }
  }
}

TEST(PileLayoutTest, RealSlotsKeepFileOrderAndNamesHaveRawValues) {
  const auto layout = row(true, {});
  EXPECT_TRUE(layout.hasFiller());
  EXPECT_FALSE(row(false, {}).hasFiller());
  ASSERT_EQ(layout.realSlots().size(), 4u);
  // The row has five slots with its filler, and the fourth real one is still the slot at 160, so
  // leaving out the filler does not reorder the rest.
  EXPECT_EQ(layout.realSlots()[3].cx, 160);
  for (const auto name :
       {PileLayout::Name::few, PileLayout::Name::full, PileLayout::Name::overflowing}) {
    // Each name must survive the trip to its raw value and back. The capitalised "Few" below gives
    // no name, so the lookup is case-sensitive.
    EXPECT_EQ(fromRawValue<PileLayout::Name>(rawValue(name)), name);
  }
  EXPECT_FALSE(fromRawValue<PileLayout::Name>("Few"));
}

}  // namespace
}  // namespace bramblet
