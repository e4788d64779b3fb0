// Keys named as xdotool names them ("shift", "ctrl+a", "x", "F1", "Left",
// "space", "Return"), pressed and released on the widget that has the focus
// in a window, as a user's keyboard would: the headless "--key" door.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace mlb {

struct TKeyName {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// One key with its modifiers ("ctrl+shift+Left"); false for a name it does
// not know.
bool ParseKeyName(const QString& name, TKeyName& out);
// Presses and releases each of the space-separated keys on the focus widget
// of `window` (the window itself when none); a popup menu a key opens is
// closed again. False, with the unknown name in `error`, when a name is not
// a key; nothing is sent then.
bool SendKeyNames(QWidget& window, const QString& names, QString* error = nullptr);

}  // namespace mlb
