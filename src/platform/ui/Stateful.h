#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/ui/Binding.h"
#include "platform/ui/DynamicNode.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {

template <class T>
struct TypedStateCell : StateCell {
  explicit TypedStateCell(T initial) : value(std::move(initial)) {}
  T value;
};

// A view with state of its own, kept under the view's identity: made by `initial` when the
// view first appears, kept across rebuilds, dropped when the view leaves the tree (coming
// back starts afresh). `body` builds the view from a binding to it; writing the binding
// lays the host out again (under the transaction of the write, if any). Offscreen, without
// a host, every layout starts from `initial`.
//
//   View StaggerIn(View content, int index) {
//     return Stateful<bool>(false, [content, index](const Binding<bool>& shown) {
//       return content.opacity(shown() ? 1 : 0).offset(0, shown() ? 0 : 8).onAppear([shown] {
//         withAnimation(enter(index), [&] { shown.set(true); });
//       });
//     });
//   }
template <class T>
View Stateful(std::function<T()> initial, std::function<View(const Binding<T>&)> body) {
  return View(std::make_shared<DynamicNode>(
      [initial, body](const LayoutContext& context, const Environment&) {
        auto make = [&initial] { return std::make_shared<TypedStateCell<T>>(initial()); };
        std::shared_ptr<TypedStateCell<T>> cell =
            context.state ? std::static_pointer_cast<TypedStateCell<T>>(
                                context.state->cell(context.id, typeid(T), make))
                          : make();
        Binding<T> binding([cell] { return cell->value; },
                           [cell](const T& value) {
                             cell->value = value;
                             if (cell->changed) cell->changed();
                           });
        return body(binding);
      }));
}

template <class T>
View Stateful(T initial, std::function<View(const Binding<T>&)> body) {
  return Stateful<T>(std::function<T()>([initial] { return initial; }), std::move(body));
}

}  // namespace bramblet::ui
