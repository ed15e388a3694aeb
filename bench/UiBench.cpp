/*
 * Times how long the UI library takes to build, lay out and paint sample views in memory, using
 * Google Benchmark. Small functions compose a sample panel and card; drawFrames rebuilds such a
 * view on every iteration and paints it, while the sheet card benchmarks keep one tree and time
 * its painting alone. Two more isolate a stage: one only lays the panel out, the other only blurs
 * a shadow. Each benchmark reaches environment() before its timed loop, since the first call
 * creates the Qt application and loads fonts and assets.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Blur.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"

namespace {

using namespace bramblet::ui;

// The first call does the set-up and later calls return the same object, so the benchmarks can run
// in any order or alone. The application comes first, then the fonts, then the asset catalogue.
Environment& environment() {
  // Qt keeps a reference to argc and uses argv for as long as the application lives, so all three
  // are static.
  static int argc = 1;
  static char name[] = "bramblet-bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    // Must precede the application, which picks its platform plugin when constructed. The final 0
    // keeps a value already set by the caller.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* created = new QGuiApplication(argc, argv);
    Fonts::registerBundled(bramblet::Resources::main());
    return created;
  }();
  (void)app;
  static Environment env = [] {
    Environment e;
    e.assets = AssetCatalog::load(bramblet::Resources::main().folder("assets"));
    return e;
  }();
  return env;
}

Font inter(const char* face, double size) { return Font::custom(face, size); }

// One tab of the switch. The unbounded frame lets the label fill the space it is offered: two tabs
// in a 220 point track with 2 points of padding get (220 - 4) / 2 = 108 points each.
View segment(const char* title, bool selected) {
  View label = Text(title)
                   .font(inter(selected ? "Inter-SemiBold" : "Inter-Medium", 12))
                   .foregroundColor(Color::named(selected ? "InkPrimary" : "InkSecondary"))
                   .frame({.maxWidth = kInfinity, .maxHeight = kInfinity});
  if (!selected) return label;
  return label.background(RoundedRectangle(6)
                              .fill(Color::named("KnobFill"))
                              .shadow(Color::black().opacity(0.12), 1, 0, 1));
}

// One list row, each part placed by offset from the top left corner of a fixed 328 x 44 box. The
// size column (240 + 88) and the separator (34 + 294) both end at 328, the right edge. The index
// makes the name, and so the id, unique within the list.
View row(int index, bool separator) {
  std::string name = "Quarterly report draft " + std::to_string(index) + ".pdf";
  return ZStack(Alignment::topLeading,
                {Image("SampleCan").resizable().frame(26, 26).offset(-2, 9),
                 Text(name)
                     .font(inter("Inter-Medium", 13))
                     .lineLimit(1)
                     .truncationMode(TruncationMode::middle)
                     .frame(200, 16, Alignment::leading)
                     .offset(34, 5),
                 Text("In the can " + std::to_string(index) + " days · Document")
                     .font(inter("Inter-Regular", 11))
                     .foregroundColor(Color::named("InkSecondary"))
                     .lineLimit(1)
                     .frame(200, 13, Alignment::leading)
                     .offset(34, 24),
                 Text(std::to_string(100 + index * 37) + " KB")
                     .font(Font::custom("IBMPlexMono", 12))
                     .frame(88, 16, Alignment::trailing)
                     .offset(240, 13),
                 separator ? Rectangle().fill(Color::named("Hairline")).frame(294, 1).offset(34, 43)
                           : View()})
      .frame(328, 44, Alignment::topLeading)
      .id(name);
}

// About the can panel's size: header, tabs, filter chips, eight list rows, footer; with
// `cardShadow` the list is a card casting a shadow as the pile card does.
View panel(bool cardShadow = false) {
  std::vector<View> rows;
  // Only the last row goes without a separator. The eight rows are 8 * 44 = 352 points tall but
  // the list below clips at 220, so five show (220 / 44) while the tree still holds all eight.
  for (int i = 0; i < 8; ++i) rows.push_back(row(i, i < 7));
  std::vector<View> chips;
  for (const char* chip : {"All", "Docs", "Images", "Video", "Apps", "Other"}) {
    // The corner radius is half the chip's height of 21, which makes the ends fully round.
    chips.push_back(
        Text(chip)
            .font(inter("Inter-Regular", 11))
            .frame(50, 21)
            .background(RoundedRectangle(10.5).strokeBorder(Color::named("Hairline"), 1)));
  }
  // The spacer pushes the pick-up chip to the right edge. Everything is aligned to the top, so
  // each top padding is a distance from the header's upper edge.
  View header =
      HStack(VerticalAlignment::top, 0,
             {Image("SampleCan").resizable().scaledToFit().frame(28, 28).padding(Edge::top, 14),
              VStack(HorizontalAlignment::leading, 0,
                     {Text("Bramblet").font(inter("Inter-SemiBold", 15)).frame(std::nullopt, 18),
                      Text("12 items · 1.4 GB")
                          .font(inter("Inter-Regular", 11))
                          .foregroundColor(Color::named("InkSecondary"))
                          .frame(std::nullopt, 13)
                          .padding(Edge::top, 2)})
                  .padding(Edge::top, 12)
                  .padding(Edge::leading, 8),
              Spacer(8),
              HStack(VerticalAlignment::center, 4,
                     {Text("Pickup Thursday"),
                      Image::system("chevron.down").font(Font::system(8, FontWeight::bold))})
                  .font(inter("Inter-SemiBold", 11))
                  .foregroundColor(Color::named("ChipText"))
                  .frame(std::nullopt, 13)
                  .padding(Edge::horizontal, 8)
                  .padding(Edge::vertical, 4)
                  .background(RoundedRectangle(10).fill(Color::named("GreenSoft")))
                  .padding(Edge::top, 19)})
          .padding(Edge::leading, 14)
          .padding(Edge::trailing, 16)
          .frame({.maxHeight = kInfinity, .alignment = Alignment::top})
          .frame(std::nullopt, 60);
  View tabs =
      HStack(VerticalAlignment::center, 0, {segment("Pile", true), segment("History", false)})
          .padding(2)
          .frame(220, 28)
          .background(RoundedRectangle(7).fill(Color::named("TrackFill")))
          .padding(Edge::top, 8);
  View list = VStack(HorizontalAlignment::leading, 0,
                     {Text("Sort: Size").font(inter("Inter-Medium", 12)).frame(std::nullopt, 15),
                      HStack(VerticalAlignment::center, 6, chips)
                          .frame(std::nullopt, 21)
                          .padding(Edge::top, 11),
                      VStack(HorizontalAlignment::center, 0, rows)
                          .frame(std::nullopt, 220, Alignment::top)
                          .clipped()
                          .padding(Edge::top, 5)})
                  .padding(Edge::top, 12);
  // The background and shadow go on before the horizontal padding added below, so the margin stays
  // outside the card, which is 360 - 32 = 328 points wide.
  if (cardShadow) {
    list = list.background(RoundedRectangle(12).fill(Color::named("PanelTint")))
               .shadow(Color::black().opacity(0.12), 6, 0, 3);
  }
  list = list.padding(Edge::horizontal, 16);
  View footer = VStack(
      HorizontalAlignment::center, 0,
      {Rectangle().fill(Color::named("Hairline")).frame(std::nullopt, 1),
       HStack({Spacer(), Text("Empty Trash now")
                             .font(inter("Inter-SemiBold", 13))
                             .foregroundColor(Color::white())
                             .padding(Edge::horizontal, 16)
                             .frame(std::nullopt, 32)
                             .background(RoundedRectangle(7).fill(Color::named("AccentColor")))})
           .padding(Edge::horizontal, 16)
           .frame(std::nullopt, 47)});
  // The fixed parts take 60 (header) + 36 (tabs) + 12 (hairline) + 48 (footer) = 156 points, which
  // leaves 324 for the list. The ink colour set here reaches the texts that choose none of their
  // own, such as the file names.
  return VStack(HorizontalAlignment::center, 0,
                {header, tabs,
                 Rectangle()
                     .fill(Color::named("Hairline"))
                     .frame(std::nullopt, 1)
                     .padding(Edge::top, 11),
                 list.frame({.maxHeight = kInfinity, .alignment = Alignment::top}), footer})
      .frame(360, 480)
      .background(Color::named("PanelTint"))
      .foregroundColor(Color::named("InkPrimary"));
}

// Counts the node itself and everything below it, so a leaf gives 1.
int countNodes(const Placed& placed) {
  int count = 1;
  for (const Placed& child : placed.children) count += countNodes(child);
  return count;
}

// Build, lay out and draw a tree of `size` points at scale 2, as every frame does.
void drawFrames(benchmark::State& state, const std::function<View()>& view, QSize size) {
  Environment& env = environment();
  // Two pixels per point: a 360 x 480 view is painted into 720 x 960 pixels.
  QImage target(size * 2, QImage::Format_ARGB32_Premultiplied);
  int nodes = 0;
  for (auto _ : state) {
    // The view and its tree are made anew inside the timed loop, so composing and layout are part
    // of the figure.
    LayoutTree tree(view(), QSizeF(size), env);
    // Without this the translucent parts, such as shadows, would build up over the previous frame.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.scale(2, 2);
    tree.draw(painter, target.rect());
    painter.end();
    // Counted here because the tree lives for one iteration only; the value is kept for the report
    // after the loop.
    nodes = countNodes(tree.root());
  }
  state.counters["nodes"] = nodes;
}

void BM_UiPanelFrame(benchmark::State& state) {
  drawFrames(state, [] { return panel(); }, {360, 480});
}
BENCHMARK(BM_UiPanelFrame)->Unit(benchmark::kMillisecond);

void BM_UiPanelFrameWithCardShadow(benchmark::State& state) {
  drawFrames(state, [] { return panel(true); }, {360, 480});
}
BENCHMARK(BM_UiPanelFrameWithCardShadow)->Unit(benchmark::kMillisecond);

// The pile card's size: 328 x 268 points, corner radius 12.
View card() {
  // The padding gives the shadow room: 328 + 2 * 16 = 360 and 268 + 2 * 16 = 300, the size of the
  // image it is drawn into.
  return RoundedRectangle(12).fill(Color::white()).frame(328, 268).padding(16).frame(360, 300);
}

// An unchanged card drawn frame after frame: its shadow comes from the cache after the first.
void BM_UiCardShadowCached(benchmark::State& state) {
  drawFrames(state, [] { return card().shadow(Color::black().opacity(0.12), 6, 0, 3); },
             {360, 300});
}
BENCHMARK(BM_UiCardShadowCached)->Unit(benchmark::kMillisecond);

// The same card without its shadow, to tell what the shadow itself costs.
void BM_UiCardNoShadow(benchmark::State& state) { drawFrames(state, card, {360, 300}); }
BENCHMARK(BM_UiCardNoShadow)->Unit(benchmark::kMillisecond);

// A first shadow: the card's layer at scale 2 (its shape grown by the shadow's margin,
// 708 x 588 pixels) blurred at a standard deviation of 3 points.
void BM_UiCardShadowUncached(benchmark::State& state) {
  // Called for its side effect alone, so that the application exists before the snapshot is
  // painted.
  environment();
  View shape = RoundedRectangle(12).fill(Color::white()).frame(328, 268);
  // 13 points of margin on each side give 354 x 294 points, doubled to 708 x 588 pixels. The shape
  // uses no named colour, so it is painted without the asset catalogue.
  QImage layer = snapshot(shape.padding(13).frame(354, 294), {354, 294}, 2);
  // Black at the 0.12 opacity of the other card benchmarks: 0.12 * 255 = 30.6, rounded to 31.
  QColor color(0, 0, 0, 31);
  for (auto _ : state) benchmark::DoNotOptimize(Blur::shadow(layer, color, 6).constBits());
  state.counters["pixels"] = layer.width() * layer.height();
}
BENCHMARK(BM_UiCardShadowUncached)->Unit(benchmark::kMillisecond);

// The confirmation sheet's card (296 x 176 points at 2x): the regular material and its tint,
// grouped and shadowed, over a backdrop that is the same on every frame or changes on every
// frame (a moving disc, and a pixel that differs every time), so that its blur is never
// reused. The backdrop is copied in outside the timing.
void drawSheetCardFrames(benchmark::State& state, bool changing) {
  Environment& env = environment();
  const QSizeF size(296, 176);
  // Grouping comes before the shadow so that the material and the tint cast one shadow together,
  // not one each.
  View card = ZStack({RoundedRectangle(14).fill(Material::regular),
                      RoundedRectangle(14).fill(Color::rgb8(252, 250, 246, 0.95))})
                  .compositingGroup()
                  .shadow(Color::black().opacity(0.25), 16, 0, 12);
  // Built once, before the loop, so layout is not in the figure.
  LayoutTree tree(card, size, env);
  std::vector<QImage> backdrops;
  // The disc starts at x = 20 and moves 50 points per backdrop: 20, 70, 120 and 170.
  for (int i = 0; i < (changing ? 4 : 1); ++i) {
    backdrops.push_back(snapshot(
        ZStack(Alignment::topLeading,
               {Rectangle().fill(Color::rgb8(247, 243, 236)),
                Circle().fill(Color::rgb8(42, 127, 69)).frame(90, 90).offset(20 + 50 * i, 40)}),
        size, 2, env));
  }
  // A deep copy with the size and format of the backdrops, which is what lets the loop copy raw
  // bytes into it.
  QImage target = backdrops[0].copy();
  std::size_t frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QImage& backdrop = backdrops[frame++ % backdrops.size()];
    // Restores the backdrop under the card, since the previous iteration painted over it.
    std::memcpy(target.bits(), backdrop.constBits(), std::size_t(backdrop.sizeInBytes()));
    // Red and green count the frames: the counter has already advanced, so the first frame writes
    // (1, 0) and the 256th (0, 1). A value comes back only after 65536 frames.
    if (changing) target.setPixel(0, 0, qRgb(int(frame % 256), int(frame / 256 % 256), 0));
    state.ResumeTiming();
    // The painter is destroyed at the end of each iteration, so painting has ended before the next
    // copy writes to the image.
    QPainter painter(&target);
    painter.scale(2, 2);
    tree.draw(painter, target.rect());
  }
  state.SetLabel("blur radius " + std::to_string(int(materialBlurRadius(Material::regular))) +
                 " pt");
}

void BM_UiSheetCardMaterialOverAChangingBackdrop(benchmark::State& state) {
  drawSheetCardFrames(state, true);
}
BENCHMARK(BM_UiSheetCardMaterialOverAChangingBackdrop)->Unit(benchmark::kMillisecond);

void BM_UiSheetCardMaterialOverAStillBackdrop(benchmark::State& state) {
  drawSheetCardFrames(state, false);
}
BENCHMARK(BM_UiSheetCardMaterialOverAStillBackdrop)->Unit(benchmark::kMillisecond);

// Builds and lays out the same panel as BM_UiPanelFrame without painting it; the gap between the
// two is mostly the cost of drawing.
void BM_UiPanelLayoutOnly(benchmark::State& state) {
  Environment& env = environment();
  for (auto _ : state) {
    LayoutTree tree(panel(), {360, 480}, env);
    // Using a result of the layout keeps the compiler from dropping the work.
    benchmark::DoNotOptimize(tree.root().children.size());
  }
}
BENCHMARK(BM_UiPanelLayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace
