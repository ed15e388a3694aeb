#pragma once

#include "platform/observe/Publisher.h"
#include "platform/observe/Subject.h"

namespace bramblet {

// Base of the model objects views observe. objectWillChange() fires before every change of
// one of the object's Published fields (they are constructed with the object as owner), so a
// view that rebuilds on a later turn (receiveOn) reads the new values. Not copyable or movable:
// its fields point back at it.
class ObservableObject {
 public:
  ObservableObject() = default;
  ObservableObject(const ObservableObject&) = delete;
  ObservableObject& operator=(const ObservableObject&) = delete;
  virtual ~ObservableObject() = default;

  Publisher<Unit> objectWillChange() const { return willChange_.publisher(); }
  // For changes that do not go through a Published field.
  void sendWillChange() { willChange_.send(Unit{}); }

 private:
  Subject<Unit> willChange_;
};

}  // namespace bramblet
