#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace bramblet::Files {

// Reads an environment variable; absent when unset. Tests pass their own.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
Environment processEnvironment();

// Where the application's data files live: $XDG_DATA_HOME, else ~/.local/share. Absent when
// neither resolves (relative values are ignored, as the XDG rules say).
std::optional<std::filesystem::path> applicationSupportFolder(
    const Environment& environment = processEnvironment());

// Where settings live: $XDG_CONFIG_HOME, else ~/.config. Absent when neither resolves.
std::optional<std::filesystem::path> configFolder(
    const Environment& environment = processEnvironment());

// Replaces `file` with `bytes` so that a reader sees either the old or the new content,
// never a mix: a temporary file in the same folder, flushed, renamed over `file`, then the
// folder flushed. On failure `file` is untouched and the error is returned (falsy on
// success). The folder must exist.
[[nodiscard]] std::error_code writeAtomically(const std::filesystem::path& file,
                                              std::string_view bytes);

// Where failed saves are told: "Bramblet: couldn't save <file>: <reason>", each file and
// reason once, so a save that fails again every minute is told once. Nothing is told before
// the application sets the log; setting it starts afresh.
void setSaveFailureLog(std::function<void(std::string_view line)> log);
// Tells a failed save of `file`; a falsy `error` is no failure.
void reportSaveFailure(const std::filesystem::path& file, std::error_code error);

// Moves a store's file that could not be read out of the way of the store's next write, so
// that the user can still have it: to "<file>.unreadable", else "<file>.unreadable-2", "-3",
// ..., never over anything already standing at such a name, whatever it is. The new path;
// absent without an error when the file is gone already, absent with the error when it could
// not be moved (then the store writes over it all the same: new data is not lost for an old
// file).
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                               std::error_code& error);
// How many names keepAside tries before it gives up.
inline constexpr int keepAsideNames = 1000;

// Files we read whole are small; anything larger than this is not ours to load.
inline constexpr std::uintmax_t defaultReadLimit = 16 * 1024 * 1024;

enum class ReadStatus { ok, missing, tooLarge, failed };

struct ReadResult {
  ReadStatus status = ReadStatus::failed;
  std::string bytes;      // the content when ok
  std::error_code error;  // why, when failed
  bool ok() const { return status == ReadStatus::ok; }
};

// The whole content of a regular file, refused (tooLarge) beyond maxBytes without reading it.
ReadResult readWholeFile(const std::filesystem::path& file,
                         std::uintmax_t maxBytes = defaultReadLimit);

}  // namespace bramblet::Files
