#pragma once

#include <memory>
#include <typeinfo>

namespace bramblet::ui {

// Any value that can be compared for equality, for views that react when a value of the
// caller's type changes (value-scoped animations, change actions, keyframe triggers).
// Values of different types are never equal.
class EquatableValue {
 public:
  template <class T>
  explicit EquatableValue(T value)
      : value_(std::make_shared<const T>(std::move(value))),
        type_(&typeid(T)),
        equal_(&equalAs<T>) {}

  bool operator==(const EquatableValue& other) const {
    return sameType(other) && equal_(value_.get(), other.value_.get());
  }
  bool sameType(const EquatableValue& other) const { return *type_ == *other.type_; }

  // The value, when it is a T.
  template <class T>
  const T* as() const {
    return *type_ == typeid(T) ? static_cast<const T*>(value_.get()) : nullptr;
  }

 private:
  template <class T>
  static bool equalAs(const void* a, const void* b) {
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
  }

  std::shared_ptr<const void> value_;
  const std::type_info* type_;
  bool (*equal_)(const void*, const void*);
};

}  // namespace bramblet::ui
