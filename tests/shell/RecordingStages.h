#pragma once

#include <vector>

#include "shell/flies/overlay/FlyStage.h"
#include "shell/truck/overlay/TruckRunStage.h"

namespace bramblet::testing {

// The truck run's strip, remembering what it was asked to show.
class RecordingTruckStage : public TruckRunStage {
 public:
  void show(const TruckRunRenderer::Palette& palette, const ScreenRect& frame) override {
    shown = true;
    ++shows;
    shownPalette = palette;
    shownFrame = frame;
  }
  // Keeps the whole sequence of frames, so a test can follow a run from start to end.
  void render(const TruckRunFrame& frame) override { frames.push_back(frame); }
  void setPalette(const TruckRunRenderer::Palette& palette) override { shownPalette = palette; }
  void hide() override { shown = false; }

  bool shown = false;
  int shows = 0;
  TruckRunRenderer::Palette shownPalette;
  ScreenRect shownFrame;
  std::vector<TruckRunFrame> frames;
};

// The flies' window, remembering what it was asked to show.
class RecordingFlyStage : public FlyStage {
 public:
  void show(const QColor& colour, const ScreenRect& frame) override {
    shown = true;
    dotColor = colour;
    shownFrame = frame;
  }
  void render(const std::vector<FlyPose>& poses) override {
    // Unlike the truck's strip, only the latest poses are kept; the counter tells how often they
    // were drawn.
    rendered = poses;
    ++renders;
  }
  void hide() override { shown = false; }
  void setClickTargets(const std::vector<Point>& centres) override { targets = centres; }

  bool shown = false;
  QColor dotColor;
  ScreenRect shownFrame;
  std::vector<FlyPose> rendered;
  int renders = 0;
  std::vector<Point> targets;
};

}  // namespace bramblet::testing
