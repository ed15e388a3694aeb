#pragma once

#include <memory>

#include "platform/finder/FinderScript.h"
#include "platform/finder/MimeKinds.h"
#include "platform/finder/ScriptHost.h"
#include "platform/finder/TrashInfoCache.h"
#include "platform/finder/TrashRoots.h"

namespace bramblet {

// Stands in for the file manager on Linux: answers the application's Trash scripts from the
// user's freedesktop.org trash folders, and grants automation (there is no per-application
// consent for this here). Any other script fails to compile. Keeps only the names of its
// info files between runs (TrashInfoCache), so reads and an empty may run on different
// threads at once.
class LinuxScriptHost : public ScriptHost {
 public:
  static constexpr std::string_view fileManagerBundleIdentifier = "com.apple.finder";
  // Errors: a source that is none of the scripts, and a Trash that could not be read or
  // emptied.
  static constexpr int syntaxError = -2740;
  static constexpr int eventFailed = -10000;

  explicit LinuxScriptHost(TrashRoots roots = TrashRoots::current());

  bool compile(std::string_view source) override;
  ScriptResult run(std::string_view source) override;
  std::optional<Descriptor> targetForBundleIdentifier(std::string_view bundleIdentifier) override;
  std::int32_t determinePermission(const Descriptor& target, TypeCode eventClass, TypeCode eventID,
                                   bool askUserIfNeeded) override;

 private:
  ScriptResult answer(const FinderScript& script);
  Descriptor summary() const;
  Descriptor items();
  Descriptor sizes(const std::vector<std::int64_t>& positions) const;
  ScriptResult emptyTrash() const;

  TrashRoots roots_;
  MimeKinds kinds_;
  TrashInfoCache names_;
};

}  // namespace bramblet
