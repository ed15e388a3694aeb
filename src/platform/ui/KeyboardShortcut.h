#pragma once

#include <QKeySequence>
#include <Qt>

namespace bramblet::ui {

// A key and modifiers. `command` is the platform's menu modifier: Control here.
struct KeyboardShortcut {
  int key = 0;  // a Qt::Key
  bool command = false;
  bool shift = false;
  bool option = false;
  static KeyboardShortcut escape() { return {Qt::Key_Escape}; }
  static KeyboardShortcut commandKey(int key) { return {key, true}; }
  bool matches(int key, Qt::KeyboardModifiers modifiers) const;
  QKeySequence sequence() const;
};

}  // namespace bramblet::ui
