#pragma once

#include <QGuiApplication>
#include <cstdlib>

#include "panel/controls/Typography.h"
#include "platform/core/Resources.h"
#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Environment.h"

namespace bramblet::bench {

// An offscreen application (unless the benchmark made its own) with the program's fonts
// registered and an environment holding its asset catalogue, made once for every benchmark
// that draws views.
inline const ui::Environment& viewEnvironment() {
  static int argc = 1;
  static char name[] = "bramblet-bench";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(argc, argv);
  }
  static const ui::Environment env = [] {
    Typography::registerFonts();
    ui::Environment e;
    e.assets = ui::AssetCatalog::load(Resources::main().folder("assets"));
    return e;
  }();
  return env;
}

}  // namespace bramblet::bench
