#pragma once

#include <stdexcept>
#include <string>

namespace bramblet {

// A failure of the Trash reader: the file manager's own message, or not permitted to ask it.
// Thrown through tasks; two errors are equal when they are the same kind and, for `finder`,
// carry the same message.
class TrashProviderError : public std::runtime_error {
 public:
  enum class Kind { finder, notPermitted };

  static TrashProviderError finder(std::string message);
  static TrashProviderError notPermitted();

  Kind kind() const { return kind_; }
  // The file manager's message; empty for notPermitted.
  const std::string& message() const { return message_; }

  friend bool operator==(const TrashProviderError& a, const TrashProviderError& b) {
    return a.kind_ == b.kind_ && a.message_ == b.message_;
  }

 private:
  TrashProviderError(Kind kind, std::string message);

  Kind kind_;
  std::string message_;
};

}  // namespace bramblet
