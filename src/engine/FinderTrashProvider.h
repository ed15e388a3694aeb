#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/TrashProvider.h"
#include "platform/async/SerialQueue.h"
#include "platform/finder/Descriptor.h"
#include "platform/finder/ScriptHost.h"

namespace bramblet {

// Reads the Trash by sending the file manager scripts through a ScriptHost and reading the
// reply descriptors. Every script and every permission request that may prompt runs on a
// private serial queue, one at a time; tasks resume on the main run loop.
class FinderTrashProvider : public TrashProvider {
 public:
  static constexpr std::string_view queueLabel = "com.korvane.bramblet.finder";
  static constexpr std::string_view fileManagerBundleIdentifier = "com.apple.finder";
  static constexpr TypeCode folderClass{"cfol"};

  static const std::string summaryScript;
  static const std::string itemsScript;

  explicit FinderTrashProvider(std::shared_ptr<ScriptHost> host);

  // Asks on the calling thread, never prompting.
  AutomationPermission permission() const override;
  Task<AutomationPermission> requestPermission() override;
  Task<TrashSummary> summary() override;
  Task<std::vector<TrashItem>> items() override;

  // The permission to automate the file manager, prompting only when `ask` is set.
  static AutomationPermission permission(ScriptHost& host, bool ask);
  // Compiles and runs the source; throws TrashProviderError for every kind of failure.
  static Descriptor runScript(ScriptHost& host, std::string_view source);
  // The items of a list reply; a lone value as a list of one; nothing for no reply.
  static std::vector<Descriptor> descriptorList(const std::optional<Descriptor>& descriptor);
  // A size element: absent for the missing value and for anything that is not a finite
  // number within 64 bits; otherwise truncated toward zero.
  static std::optional<std::int64_t> readSize(const Descriptor& element);
  // Measures the items at these 0-based positions, one script for all of them.
  static std::string sizeScript(const std::vector<std::size_t>& positions);

 private:
  // Finds URLs given as views without copying them into a key.
  struct UrlHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  // Touched only by jobs on queue_.
  struct ReadState {
    std::shared_ptr<ScriptHost> host;
    std::unordered_map<std::string, std::int64_t, UrlHash, std::equal_to<>> sizeCache;

    TrashSummary fetchSummary();
    std::vector<TrashItem> fetchItems();
    // URLs are views into the reply they came with.
    std::vector<std::int64_t> resolveSizes(const std::vector<std::optional<std::int64_t>>& sizes,
                                           const std::vector<std::string_view>& urls);
    void pruneCache(const std::vector<std::string_view>& urls);
    std::vector<std::optional<std::int64_t>> applyCachedSizes(
        const std::vector<std::optional<std::int64_t>>& sizes,
        const std::vector<std::string_view>& urls) const;
    void measureSizes(const std::vector<std::size_t>& positions);
  };

  template <class Operation>
  auto onQueue(Operation operation) -> Task<decltype(operation())>;

  std::shared_ptr<ScriptHost> host_;
  std::shared_ptr<ReadState> state_;
  // Last, so it is stopped (its running job finished) before anything it uses goes away.
  SerialQueue queue_{std::string(queueLabel)};
};

}  // namespace bramblet
