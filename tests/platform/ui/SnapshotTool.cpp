// bramblet-snapshot: renders a named example view to a PNG so people can look at it.
//   bramblet-snapshot --list
//   bramblet-snapshot NAME OUTPUT.png [--scale N] [--dark]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SampleViews.h"
#include "UiTesting.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Scene.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: bramblet-snapshot --list | NAME OUTPUT.png [--scale N] [--dark]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bramblet::ui;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  Fonts::registerBundled(bramblet::Resources::main());
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const auto& sample : samples::all()) std::printf("%s\n", sample.name.c_str());
    return 0;
  }
  if (argc < 3) return usage();
  const samples::Sample* sample = samples::find(argv[1]);
  if (sample == nullptr) {
    std::fprintf(stderr, "bramblet-snapshot: no example named \"%s\" (try --list)\n", argv[1]);
    return 2;
  }
  double scale = 2;
  Environment env = testing::environment();
  for (int i = 3; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--dark") {
      env.colorScheme = ColorScheme::dark;
    } else if (option == "--scale" && i + 1 < argc) {
      scale = std::atof(argv[++i]);
    } else {
      return usage();
    }
  }
  if (scale <= 0 || scale > 8) return usage();
  QImage image;
  if (sample->play) {
    double now = 0;
    Scene scene(sample->build, env, sample->size, [&now] { return now; });
    sample->play(scene, now);
    image = snapshot(scene.tree(), scale);
  } else {
    image = snapshot(sample->build(), sample->size, scale, env);
  }
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "bramblet-snapshot: could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
