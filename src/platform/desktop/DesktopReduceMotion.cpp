#define G_SETTINGS_ENABLE_BACKEND
#include "platform/desktop/DesktopReduceMotion.h"

#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <QFileSystemWatcher>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace bramblet {

namespace {

constexpr const char* gnomeSchema = "org.gnome.desktop.interface";
constexpr const char* gnomeKey = "enable-animations";

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::filesystem::path configHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::filesystem::path(home) / ".config";
  }
  return {};
}

}  // namespace

// GNOME's setting, held open so that reads are cheap and changes arrive through GLib's main
// context (which Qt's event loop runs on Linux).
struct DesktopReduceMotion::Gnome {
  GSettings* settings = nullptr;
  gulong handler = 0;

  explicit Gnome(const std::filesystem::path& keyfile) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, gnomeSchema, TRUE) : nullptr;
    if (!schema) return;
    if (g_settings_schema_has_key(schema, gnomeKey)) {
      GSettingsBackend* backend =
          keyfile.empty() ? nullptr : g_keyfile_settings_backend_new(keyfile.c_str(), "/", nullptr);
      settings = g_settings_new_full(schema, backend, nullptr);
      if (backend) g_object_unref(backend);
    }
    g_settings_schema_unref(schema);
  }
  ~Gnome() {
    if (!settings) return;
    if (handler) g_signal_handler_disconnect(settings, handler);
    g_object_unref(settings);
  }
  Gnome(const Gnome&) = delete;
  Gnome& operator=(const Gnome&) = delete;

  std::optional<bool> reduceMotion() const {
    if (!settings) return std::nullopt;
    return !g_settings_get_boolean(settings, gnomeKey);
  }

  static void changed(GSettings*, gchar*, gpointer list) {
    static_cast<CallbackList<>*>(list)->call();
  }
  void notify(CallbackList<>& list) {
    if (settings && !handler) {
      handler =
          g_signal_connect(settings, "changed::enable-animations", G_CALLBACK(changed), &list);
    }
  }
};

// KDE's file, watched once someone listens. KDE saves it by replacing it, which a watch on the
// file alone would miss, so its folder is watched too; other settings in the same file change
// more often, so only a change of the answer is told.
struct DesktopReduceMotion::Kde {
  QFileSystemWatcher watcher;
  bool last;

  Kde(const DesktopReduceMotion& setting, CallbackList<>& list) : last(setting.isOn()) {
    const QString file = QString::fromStdString(setting.sources_.kdeGlobals.string());
    const QString folder =
        QString::fromStdString(setting.sources_.kdeGlobals.parent_path().string());
    watcher.addPath(folder);
    watcher.addPath(file);
    auto look = [this, &setting, &list, file] {
      if (!watcher.files().contains(file)) watcher.addPath(file);
      const bool now = setting.isOn();
      if (now == last) return;
      last = now;
      list.call();
    };
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &watcher, look);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &watcher, look);
  }
};

DesktopReduceMotion::Sources DesktopReduceMotion::Sources::fromEnvironment() {
  Sources sources;
  if (const char* value = std::getenv("BRAMBLET_REDUCE_MOTION")) sources.override = value;
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  sources.isKde = desktop && std::string(desktop).find("KDE") != std::string::npos;
  if (const auto config = configHome(); !config.empty()) sources.kdeGlobals = config / "kdeglobals";
  return sources;
}

DesktopReduceMotion::DesktopReduceMotion(Sources sources) : sources_(std::move(sources)) {
  if (!sources_.isKde) gnome_ = std::make_unique<Gnome>(sources_.gnomeKeyfile);
}

DesktopReduceMotion::~DesktopReduceMotion() = default;

std::optional<bool> DesktopReduceMotion::parseOverride(const std::string& text) {
  const std::string value = lowercase(trimmed(text));
  if (value == "1" || value == "true" || value == "yes") return true;
  if (value == "0" || value == "false" || value == "no") return false;
  return std::nullopt;
}

std::optional<double> DesktopReduceMotion::kdeAnimationFactor(
    const std::filesystem::path& kdeGlobals) {
  std::ifstream in(kdeGlobals);
  bool inKdeGroup = false;
  for (std::string line; std::getline(in, line);) {
    line = trimmed(line);
    if (!line.empty() && line.front() == '[') {
      inKdeGroup = line == "[KDE]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inKdeGroup || equals == std::string::npos) continue;
    if (trimmed(line.substr(0, equals)) != "AnimationDurationFactor") continue;
    const std::string value = trimmed(line.substr(equals + 1));
    char* end = nullptr;
    const double factor = std::strtod(value.c_str(), &end);
    if (!value.empty() && end == value.c_str() + value.size()) return factor;
  }
  return std::nullopt;
}

bool DesktopReduceMotion::isOn() const {
  if (sources_.override) {
    if (const auto forced = parseOverride(*sources_.override)) return *forced;
  }
  if (sources_.isKde) {
    const auto factor = kdeAnimationFactor(sources_.kdeGlobals);
    return factor && *factor == 0;
  }
  return gnome_ && gnome_->reduceMotion().value_or(false);
}

Subscription DesktopReduceMotion::onChange(std::function<void()> callback) {
  if (gnome_) gnome_->notify(changes_);
  if (sources_.isKde && !kde_ && !sources_.kdeGlobals.empty()) {
    kde_ = std::make_unique<Kde>(*this, changes_);
  }
  return changes_.add(std::move(callback));
}

}  // namespace bramblet
