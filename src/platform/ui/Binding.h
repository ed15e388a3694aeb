#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace bramblet::ui {

// A two-way reference to a value someone else owns (a model property, a view's state): a
// control reads it and writes it back without knowing where it lives. Copies refer to the
// same value. Main thread only.
//
//   Binding<int> weekday([&schedule] { return schedule.weekday(); },
//                        [&schedule](const int& day) { schedule.setWeekday(day); });
//   Binding<bool> isOn = settings.field(&Settings::nightBeforeReminder);
template <class T>
class Binding {
 public:
  using Get = std::function<T()>;
  using Set = std::function<void(const T&)>;

  Binding(Get get, Set set) : get_(std::move(get)), set_(std::move(set)) {}

  // Always `value`; writes are dropped (previews, read-only places).
  static Binding constant(T value) {
    auto held = std::make_shared<const T>(std::move(value));
    return Binding([held] { return *held; }, [](const T&) {});
  }

  T get() const { return get_(); }
  T operator()() const { return get_(); }
  void set(const T& value) const { set_(value); }

  // A binding to one field of the value: reading reads the field, writing stores the whole
  // value with that field changed.
  template <class Field, class Whole = T>
  requires std::is_class_v<Whole> Binding<Field> field(Field Whole::*member)
  const {
    Binding self = *this;
    return Binding<Field>([self, member] { return self.get().*member; },
                          [self, member](const Field& value) {
                            T whole = self.get();
                            whole.*member = value;
                            self.set(whole);
                          });
  }

  // A binding seen through a conversion each way (an enumeration as its index, say).
  template <class U>
  Binding<U> map(std::function<U(const T&)> read, std::function<T(const U&)> write) const {
    Binding self = *this;
    return Binding<U>([self, read] { return read(self.get()); },
                      [self, write](const U& value) { self.set(write(value)); });
  }

 private:
  Get get_;
  Set set_;
};

}  // namespace bramblet::ui
