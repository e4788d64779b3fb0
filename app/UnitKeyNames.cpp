/*
 * Turns key names into synthetic key presses and releases sent to the focus widget of a window.
 * ParseKeyName splits a name at "+": every part before the last must be a modifier name that
 * ModifierKey knows. The last part is then tried in turn as a lone modifier, a named key from the
 * table, F1 to F35, a single character, and finally as a name that QKeySequence understands.
 * SendKeyNames parses every name before sending any, so one bad name sends nothing. Each key is
 * then pressed and released, with a timer closing any popup that opens, and pending events run
 * before the next key.
 */
#include "app/UnitKeyNames.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace mlb {

namespace {

// Maps a lowercase modifier name to its Qt key code and sets `modifier`. For any other name it
// returns 0 with NoModifier, so callers use the result as a truth test. Names are compared
// exactly, so callers lowercase first.
int ModifierKey(const QString& lower, Qt::KeyboardModifier& modifier) {
  if (lower == QLatin1String("ctrl") || lower == QLatin1String("control") ||
      lower == QLatin1String("control_l") || lower == QLatin1String("control_r")) {
    modifier = Qt::ControlModifier;
    return Qt::Key_Control;
  }
  if (lower == QLatin1String("shift") || lower == QLatin1String("shift_l") ||
      lower == QLatin1String("shift_r")) {
    modifier = Qt::ShiftModifier;
    return Qt::Key_Shift;
  }
  if (lower == QLatin1String("alt") || lower == QLatin1String("alt_l") ||
      lower == QLatin1String("alt_r")) {
    modifier = Qt::AltModifier;
    return Qt::Key_Alt;
  }
  if (lower == QLatin1String("super") || lower == QLatin1String("meta") ||
      lower == QLatin1String("super_l") || lower == QLatin1String("super_r")) {
    modifier = Qt::MetaModifier;
    return Qt::Key_Meta;
  }
  modifier = Qt::NoModifier;
  return 0;
}

}  // namespace

bool ParseKeyName(const QString& name, TKeyName& out) {
  // Resetting first means a refused name leaves no key, modifiers or text from an earlier call in
  // `out`.
  out = TKeyName();
  const QStringList parts = name.split(QLatin1Char('+'));
  // An empty part is refused, so "ctrl++" (parts "ctrl", "", "") and "+" alone fail. A plus key is
  // only reached through the name "plus".
  if (name.isEmpty() || parts.contains(QString())) return false;
  // Every part but the last must be a modifier: "ctrl+shift+Left" collects Control|Shift, then
  // looks up "Left".
  for (int i = 0; i + 1 < parts.size(); ++i) {
    Qt::KeyboardModifier m;
    if (!ModifierKey(parts[i].toLower(), m)) return false;
    out.modifiers |= m;
  }
  const QString last = parts.back();
  const QString lower = last.toLower();
  Qt::KeyboardModifier m;
  if (const int key = ModifierKey(lower, m)) {
    // A modifier pressed alone carries itself as a modifier, as X sends it.
    out.key = key;
    out.modifiers |= m;
    return true;
  }
  static const std::pair<const char*, int> named[] = {
      {"return", Qt::Key_Return},  {"enter", Qt::Key_Enter},     {"kp_enter", Qt::Key_Enter},
      {"escape", Qt::Key_Escape},  {"esc", Qt::Key_Escape},      {"space", Qt::Key_Space},
      {"tab", Qt::Key_Tab},        {"backspace", Qt::Key_Backspace},
      {"delete", Qt::Key_Delete},  {"insert", Qt::Key_Insert},   {"home", Qt::Key_Home},
      {"end", Qt::Key_End},        {"prior", Qt::Key_PageUp},    {"page_up", Qt::Key_PageUp},
      {"next", Qt::Key_PageDown},  {"page_down", Qt::Key_PageDown},
      {"left", Qt::Key_Left},      {"right", Qt::Key_Right},     {"up", Qt::Key_Up},
      {"down", Qt::Key_Down},      {"menu", Qt::Key_Menu},       {"caps_lock", Qt::Key_CapsLock},
      {"num_lock", Qt::Key_NumLock}, {"print", Qt::Key_Print},   {"pause", Qt::Key_Pause},
      {"plus", Qt::Key_Plus},      {"minus", Qt::Key_Minus},     {"comma", Qt::Key_Comma},
      {"period", Qt::Key_Period},  {"slash", Qt::Key_Slash},     {"equal", Qt::Key_Equal},
  };
  for (const auto& [n, key] : named)
    if (lower == QLatin1String(n)) {
      out.key = key;
      // Keys that type a character also carry it as event text, so a text field inserts it. The
      // other named keys carry no text.
      if (key == Qt::Key_Space) out.text = QStringLiteral(" ");
      if (key == Qt::Key_Plus) out.text = QStringLiteral("+");
      if (key == Qt::Key_Minus) out.text = QStringLiteral("-");
      if (key == Qt::Key_Comma) out.text = QStringLiteral(",");
      if (key == Qt::Key_Period) out.text = QStringLiteral(".");
      if (key == Qt::Key_Slash) out.text = QStringLiteral("/");
      if (key == Qt::Key_Equal) out.text = QStringLiteral("=");
      return true;
    }
  // "F" or "f" followed by 1 to 35 gives a function key: "F12" gives Key_F1 + 11. "F0", "F36" or
  // "Fx" fall through to the checks below.
  if (last.size() >= 2 && (last[0] == QLatin1Char('F') || last[0] == QLatin1Char('f'))) {
    bool ok = false;
    const int n = last.mid(1).toInt(&ok);
    if (ok && n >= 1 && n <= 35) {
      out.key = Qt::Key_F1 + n - 1;
      return true;
    }
  }
  // One character: the key code is its uppercase value, so "a" and "A" name the same key. The text
  // follows Shift ("shift+a" types "A") and is dropped when Ctrl, Alt or Meta is held.
  if (last.size() == 1) {
    const QChar c = last[0];
    out.key = c.toUpper().unicode();
    out.text = (out.modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
    if (out.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) out.text.clear();
    return true;
  }
  // Last resort: Qt's own key names. The name is accepted only when it gives exactly one known
  // key, and any modifiers written in it are added.
  const QKeySequence seq = QKeySequence::fromString(last);
  if (seq.count() == 1 && seq[0].key() != Qt::Key_unknown) {
    out.key = seq[0].key();
    out.modifiers |= seq[0].keyboardModifiers();
    return true;
  }
  return false;
}

bool SendKeyNames(QWidget& window, const QString& names, QString* error) {
  std::vector<TKeyName> keys;
  // All names are parsed before anything is sent. Repeated spaces give empty parts, which are
  // skipped.
  for (const QString& n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    TKeyName k;
    if (!ParseKeyName(n, k)) {
      if (error) *error = n;
      return false;
    }
    keys.push_back(k);
  }
  for (const TKeyName& k : keys) {
    // A key may open a popup menu that waits for the user: it is closed
    // again once it shows.
    QTimer closer;
    closer.setInterval(50);
    // A popup menu runs its own event loop inside sendEvent. This timer fires within that loop
    // every 50 ms and closes the active popup, so the call returns. The timer is local to the
    // iteration and stops with it.
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    closer.start();
    // The QPointer turns null if the press deletes the focus widget, for instance by closing a
    // dialog. The release then goes to the window instead.
    QPointer<QWidget> target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QApplication::sendEvent(target, &press);
    if (!target) target = &window;
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QApplication::sendEvent(target, &release);
    // Repaints and queued signals run before the next key, so each key meets the state the
    // previous one left.
    QApplication::processEvents();
  }
  return true;
}

}  // namespace mlb
