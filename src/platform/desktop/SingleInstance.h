#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;

namespace bramblet {

// One running copy per user. The first launch holds an flock() on "bramblet.lock" in the
// user's runtime folder (the kernel lets go of it with the process, so a crash leaves nothing
// stale) and, only while it holds it, listens on the socket "bramblet.socket" beside it. A
// later launch asks that one to open its panel instead of starting again. The folder is the
// user's own (0700), so only the user's own programs can ask. Needs the application object.
class SingleInstance : public QObject {
 public:
  explicit SingleInstance(std::filesystem::path runtimeFolder = defaultRuntimeFolder());
  ~SingleInstance() override;

  // $XDG_RUNTIME_DIR, else Qt's private fallback for it.
  static std::filesystem::path defaultRuntimeFolder();

  // Takes the lock and starts listening; false when another process holds it (or the folder
  // cannot hold a lock, which is reported as the reason).
  bool acquire(std::string* failure = nullptr);
  // From a later launch: asks the running one to open its panel; true once it answered.
  bool askToOpenPanel(int timeoutMilliseconds = 3000) const;

  // Called on the main thread for every request of a later launch.
  std::function<void()> onOpenPanelRequest;

  std::filesystem::path lockPath() const { return folder_ / "bramblet.lock"; }
  std::filesystem::path socketPath() const { return folder_ / "bramblet.socket"; }

 private:
  void answer();

  std::filesystem::path folder_;
  int lockFd_ = -1;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace bramblet
