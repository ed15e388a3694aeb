#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Receipt.h"
#include "engine/StoreFile.h"
#include "platform/core/Date.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

namespace bramblet {

// The kept receipts, newest first once one was added in this run, stored in "receipts.json".
// The coordinator is its only writer: it inserts at index 0, then sorts, prunes and saves.
// Main thread only.
class ReceiptStore : public ObservableObject {
 public:
  // How long receipts are kept: 84 days.
  static constexpr double keepSeconds = 7'257'600;

  // Loads the file at `url` as it stands (neither sorted nor pruned); a missing or
  // undecodable file gives no receipts.
  explicit ReceiptStore(std::optional<std::filesystem::path> url = defaultURL());

  // <Application Support>/Bramblet/receipts.json; absent when there is no such folder.
  static std::optional<std::filesystem::path> defaultURL();

  Published<std::vector<Receipt>> receipts{*this};

  const std::optional<std::filesystem::path>& url() const { return file_.path(); }

  // The highest number plus one; 1 when there are none.
  std::int64_t nextNumber() const;
  // Later dates first; receipts of equal dates keep their order.
  void sortNewestFirst();
  // Drops receipts dated before now minus 84 days; one exactly at the bound stays.
  void prune(Date now);
  // Writes the whole list; failures are silent and leave the old file as it was.
  void save();

  // Where an unreadable file was kept before it was first written over; absent otherwise.
  const std::optional<std::filesystem::path>& keptAside() const { return file_.keptAside(); }

  // The file's format: a compact JSON array of receipt objects. decode is absent when a
  // required key is missing, a value has the wrong type or a kind is unknown.
  static std::string encode(const std::vector<Receipt>& receipts);
  static std::optional<std::vector<Receipt>> decode(std::string_view bytes);

 private:
  std::vector<Receipt> load();

  StoreFile file_;
};

}  // namespace bramblet
