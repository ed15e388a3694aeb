#include "engine/FinderTrashProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/PileKind.h"
#include "engine/TrashProviderError.h"

namespace bramblet {
namespace {

constexpr std::string_view noAnswer = "Finder didn't answer";
constexpr std::string_view sizingTail =
    "}\n"
    "    try\n"
    "        tell application \"Finder\"\n"
    "            set t to item (contents of i) of trash\n"
    "            set u to URL of t\n"
    "            set f to t as alias\n"
    "        end tell\n"
    "        try\n"
    "            set s to size of (info for f)\n"
    "        on error\n"
    "            set s to -1\n"
    "        end try\n"
    "        set end of out to {u, s}\n"
    "    end try\n"
    "end repeat\n"
    "return out";

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

// Calls `visit` with each element of a list reply, by the rules of descriptorList, without
// gathering them first.
template <class Visit>
void forEachElement(const std::optional<Descriptor>& reply, Visit visit) {
  if (!reply) return;
  if (reply->descriptorType() != Descriptor::listType) {
    visit(*reply);
    return;
  }
  const int count = reply->numberOfItems();
  for (int index = 1; index <= count; ++index) {
    if (const auto item = reply->atIndex(index)) visit(*item);
  }
}

// Each element of a list reply read with `read`.
template <class Read>
auto elementsOf(const std::optional<Descriptor>& reply, Read read) {
  std::vector<std::invoke_result_t<Read, const Descriptor&>> values;
  if (reply) values.reserve(static_cast<std::size_t>(std::max(reply->numberOfItems(), 1)));
  forEachElement(reply, [&](const Descriptor& element) { values.push_back(read(element)); });
  return values;
}

// Views into the reply's texts, which the reply keeps alive: most are only looked up, and
// the rest are copied once, into their items.
std::vector<std::string_view> texts(const std::optional<Descriptor>& reply) {
  return elementsOf(reply, [](const Descriptor& e) { return e.stringView().value_or(""); });
}

std::vector<std::optional<std::int64_t>> sizes(const std::optional<Descriptor>& reply) {
  return elementsOf(reply, &FinderTrashProvider::readSize);
}

std::vector<TypeCode> typeCodes(const std::optional<Descriptor>& reply) {
  return elementsOf(reply, [](const Descriptor& e) { return e.typeCodeValue(); });
}

AutomationPermission permissionFor(std::int32_t status) {
  switch (status) {
    case ScriptHost::permissionGranted:
      return AutomationPermission::granted;
    case ScriptHost::permissionWouldRequireConsent:
      return AutomationPermission::notDetermined;
    case ScriptHost::permissionNotPermitted:
      return AutomationPermission::denied;
    default:
      return AutomationPermission::unavailable;
  }
}

}  // namespace

const std::string FinderTrashProvider::summaryScript =
    "tell application \"Finder\"\n"
    "    set n to count items of trash\n"
    "    if n is 0 then return {0, {}, {}}\n"
    "    return {n, URL of every item of trash, size of every item of trash}\n"
    "end tell";

const std::string FinderTrashProvider::itemsScript =
    "tell application \"Finder\"\n"
    "    if (count items of trash) is 0 then return {{}, {}, {}, {}, {}}\n"
    "    return {URL of every item of trash, name of every item of trash, size of every item of "
    "trash, \u00ac\n"
    "        kind of every item of trash, class of every item of trash}\n"
    "end tell";

FinderTrashProvider::FinderTrashProvider(std::shared_ptr<ScriptHost> host)
    : host_(host), state_(std::make_shared<ReadState>(ReadState{std::move(host), {}})) {}

AutomationPermission FinderTrashProvider::permission() const { return permission(*host_, false); }

template <class Operation>
auto FinderTrashProvider::onQueue(Operation operation) -> Task<decltype(operation())> {
  co_return co_await queue_.run(operation);
}

Task<AutomationPermission> FinderTrashProvider::requestPermission() {
  auto ask = [host = host_] { return permission(*host, true); };
  return onQueue(std::move(ask));
}

Task<TrashSummary> FinderTrashProvider::summary() {
  auto fetch = [state = state_] { return state->fetchSummary(); };
  return onQueue(std::move(fetch));
}

Task<std::vector<TrashItem>> FinderTrashProvider::items() {
  auto fetch = [state = state_] { return state->fetchItems(); };
  return onQueue(std::move(fetch));
}

AutomationPermission FinderTrashProvider::permission(ScriptHost& host, bool ask) {
  const auto target = host.targetForBundleIdentifier(fileManagerBundleIdentifier);
  if (!target) return AutomationPermission::unavailable;
  return permissionFor(
      host.determinePermission(*target, ScriptHost::anyEvent, ScriptHost::anyEvent, ask));
}

Descriptor FinderTrashProvider::runScript(ScriptHost& host, std::string_view source) {
  if (!host.compile(source)) throw TrashProviderError::finder(std::string(noAnswer));
  ScriptResult result = host.run(source);
  if (result.reply && !result.errorInfo) return std::move(*result.reply);
  if (!result.errorInfo) throw TrashProviderError::finder(std::string(noAnswer));
  if (result.errorInfo->number == ScriptHost::permissionNotPermitted) {
    throw TrashProviderError::notPermitted();
  }
  // A blank message would leave the user with an empty error line.
  const auto& message = result.errorInfo->message;
  throw TrashProviderError::finder(message && !message->empty() ? *message : std::string(noAnswer));
}

std::vector<Descriptor> FinderTrashProvider::descriptorList(
    const std::optional<Descriptor>& descriptor) {
  return elementsOf(descriptor, [](const Descriptor& element) { return element; });
}

std::optional<std::int64_t> FinderTrashProvider::readSize(const Descriptor& element) {
  if (element.descriptorType() == Descriptor::typeCodeType &&
      element.typeCodeValue() == Descriptor::missingValueCode) {
    return std::nullopt;
  }
  const double value = std::trunc(element.doubleValue());
  // 2^63 is exact as a double; anything from there on (or NaN, or an infinity) does not fit.
  constexpr double limit = 9223372036854775808.0;
  if (!std::isfinite(value) || value >= limit || value < -limit) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::string FinderTrashProvider::sizeScript(const std::vector<std::size_t>& positions) {
  std::string script = "set out to {}\nrepeat with i in {";
  for (std::size_t n = 0; n < positions.size(); ++n) {
    if (n > 0) script += ", ";
    script += std::to_string(positions[n] + 1);
  }
  script += sizingTail;
  return script;
}

TrashSummary FinderTrashProvider::ReadState::fetchSummary() {
  const Descriptor reply = runScript(*host, summaryScript);
  const auto countElement = reply.atIndex(1);
  const auto urls = texts(reply.atIndex(2));
  const auto resolved = resolveSizes(sizes(reply.atIndex(3)), urls);
  std::int64_t bytes = 0;
  for (std::int64_t size : resolved) bytes = saturatingAdd(bytes, size);
  // The count is the file manager's own, even when the URL list came back shorter.
  // Resolution leaves no size unknown, so the summary is never still counting.
  return TrashSummary{
      .count = countElement ? countElement->int32Value() : 0, .bytes = bytes, .isCounting = false};
}

std::vector<TrashItem> FinderTrashProvider::ReadState::fetchItems() {
  const Descriptor reply = runScript(*host, itemsScript);
  const auto urls = texts(reply.atIndex(1));
  const auto names = texts(reply.atIndex(2));
  const auto resolved = resolveSizes(sizes(reply.atIndex(3)), urls);
  const auto kinds = texts(reply.atIndex(4));
  const auto classes = typeCodes(reply.atIndex(5));
  std::vector<TrashItem> items(urls.size());
  for (std::size_t i = 0; i < urls.size(); ++i) {
    TrashItem& item = items[i];
    item.id = urls[i];
    if (i < names.size()) item.name = names[i];
    const bool isFolder = i < classes.size() && classes[i] == folderClass;
    if (i < resolved.size()) item.bytes = resolved[i];
    item.kind = classify(item.name, isFolder);
    if (i < kinds.size()) item.kindLabel = kinds[i];
  }
  return items;
}

std::vector<std::int64_t> FinderTrashProvider::ReadState::resolveSizes(
    const std::vector<std::optional<std::int64_t>>& sizes,
    const std::vector<std::string_view>& urls) {
  pruneCache(urls);
  const auto first = applyCachedSizes(sizes, urls);
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (!first[i]) missing.push_back(i);
  }
  if (!missing.empty()) measureSizes(missing);

  std::vector<std::int64_t> resolved;
  resolved.reserve(urls.size());
  for (std::size_t i = 0; i < urls.size(); ++i) {
    if (first[i]) {
      resolved.push_back(*first[i]);
    } else {
      const auto cached = sizeCache.find(urls[i]);
      resolved.push_back(cached != sizeCache.end() ? cached->second : 0);
    }
  }
  return resolved;
}

// Keeps the entries whose URL is still in the Trash. Looks each URL up in the cache rather
// than hashing a set of all of them: the cache is small, the Trash may be large.
void FinderTrashProvider::ReadState::pruneCache(const std::vector<std::string_view>& urls) {
  if (sizeCache.empty()) return;
  std::unordered_set<const std::string*> present;
  for (const std::string_view url : urls) {
    if (const auto cached = sizeCache.find(url); cached != sizeCache.end()) {
      present.insert(&cached->first);
    }
  }
  std::erase_if(sizeCache, [&](const auto& entry) { return !present.contains(&entry.first); });
}

std::vector<std::optional<std::int64_t>> FinderTrashProvider::ReadState::applyCachedSizes(
    const std::vector<std::optional<std::int64_t>>& sizes,
    const std::vector<std::string_view>& urls) const {
  std::vector<std::optional<std::int64_t>> first;
  first.reserve(urls.size());
  for (std::size_t i = 0; i < urls.size(); ++i) {
    if (i < sizes.size() && sizes[i]) {
      first.push_back(sizes[i]);
    } else if (const auto cached = sizeCache.find(urls[i]); cached != sizeCache.end()) {
      first.push_back(cached->second);
    } else {
      first.push_back(std::nullopt);
    }
  }
  return first;
}

// Each measured size is stored under the URL that came back with it, so it cannot land on
// the wrong item when the Trash changed between the two scripts. A failed run measures
// nothing; those items read as 0 this time and are measured again next time.
void FinderTrashProvider::ReadState::measureSizes(const std::vector<std::size_t>& positions) {
  std::optional<Descriptor> reply;
  try {
    reply = runScript(*host, sizeScript(positions));
  } catch (const TrashProviderError&) {
    return;
  }
  for (const Descriptor& pair : descriptorList(reply)) {
    const auto url = pair.atIndex(1);
    const auto measured = pair.atIndex(2);
    if (!url || !url->stringValue() || !measured) continue;
    // The script's -1 (the information could not be read) and the missing value count as 0.
    const std::int64_t size = readSize(*measured).value_or(0);
    sizeCache.insert_or_assign(*url->stringValue(), size < 1 ? 0 : size);
  }
}

}  // namespace bramblet
