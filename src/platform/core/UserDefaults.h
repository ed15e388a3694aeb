#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/core/Date.h"

namespace bramblet {

// One stored value; monostate = absent.
using DefaultsValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, Date>;
using DefaultsDictionary = std::map<std::string, DefaultsValue, std::less<>>;

// The user's preferences: a key-value store with registered fallbacks. Registered values are
// never stored; a key without a stored value reads its registered one. Main thread only.
class UserDefaults {
 public:
  virtual ~UserDefaults() = default;

  virtual void registerDefaults(const DefaultsDictionary& defaults) = 0;
  // The stored value, else the registered one, else absent.
  virtual DefaultsValue object(std::string_view key) const = 0;
  // Stores `value`; an absent value removes the key.
  virtual void set(std::string_view key, DefaultsValue value) = 0;
  virtual void remove(std::string_view key) = 0;

  // Typed reads with the usual coercions: integer of a Bool is 0/1, of a double truncates, of
  // a numeric text parses it, else 0. Bool of a number is non-zero, of the texts "YES" /
  // "true" / a non-zero number true, else false. date is absent unless the value is a date.
  std::int64_t integer(std::string_view key) const;
  double doubleValue(std::string_view key) const;
  bool boolean(std::string_view key) const;
  std::optional<std::string> string(std::string_view key) const;
  std::optional<Date> date(std::string_view key) const;

  void setInteger(std::string_view key, std::int64_t value) { set(key, value); }
  void setDouble(std::string_view key, double value) { set(key, value); }
  void setBool(std::string_view key, bool value) { set(key, value); }
  void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
  // A present date is stored as a date; an absent one removes the key.
  void setDate(std::string_view key, std::optional<Date> value);
};

// Defaults held in memory only: tests, and the fallback when no file can be kept.
class InMemoryDefaults : public UserDefaults {
 public:
  InMemoryDefaults() = default;
  explicit InMemoryDefaults(DefaultsDictionary values) : values_(std::move(values)) {}

  void registerDefaults(const DefaultsDictionary& defaults) override;
  DefaultsValue object(std::string_view key) const override;
  void set(std::string_view key, DefaultsValue value) override;
  void remove(std::string_view key) override;

  // The stored values alone, without the registered ones.
  const DefaultsDictionary& values() const { return values_; }

 private:
  DefaultsDictionary registered_;
  DefaultsDictionary values_;
};

// Defaults kept in one JSON file, rewritten atomically at every change. Dates are stored as
// {"$date": seconds since 2001}. A file that cannot be read or parsed is kept aside
// (Files::keepAside) and the store starts empty; values of kinds this store does not know
// are kept in the file untouched.
class FileDefaults : public UserDefaults {
 public:
  explicit FileDefaults(std::filesystem::path file);
  ~FileDefaults() override;

  // $XDG_CONFIG_HOME/Bramblet/defaults.json (or ~/.config/...); absent when no folder resolves.
  static std::optional<std::filesystem::path> defaultPath();

  void registerDefaults(const DefaultsDictionary& defaults) override;
  DefaultsValue object(std::string_view key) const override;
  void set(std::string_view key, DefaultsValue value) override;
  void remove(std::string_view key) override;

  const std::filesystem::path& file() const { return file_; }
  // Where an unreadable file was kept aside (at load, else at the next write); empty when
  // none was.
  const std::filesystem::path& setAsidePath() const { return setAside_; }
  // The error of the latest failed write; the values stay in memory. Falsy after a success.
  std::error_code lastWriteError() const { return lastWriteError_; }

 private:
  void load();
  void save();
  void keepUnreadableAside();

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::error_code lastWriteError_;
  bool holdsUnreadable_ = false;  // the file could not be read, and is not kept aside yet
  InMemoryDefaults memory_;
  std::map<std::string, std::string, std::less<>> foreign_;  // key -> raw JSON text
};

}  // namespace bramblet
