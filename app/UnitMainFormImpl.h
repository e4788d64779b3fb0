// The main window's controls by name and the helpers that make them, shared
// by the files of the main window (the editing and tracking modes add their
// own buttons and menu items with them).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/UnitMainForm.h"

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace mlb {

// A hint "short|long": the short part is the tooltip, the long part goes to
// the status bar.
void SetHint(QWidget* w, const QString& hint);

struct TMainForm::Impl {
  explicit Impl(TMainForm* f) : form(f) {}
  TMainForm* form;
  QWidget* client = nullptr;
  QWidget* modeBar = nullptr;
  QWidget* toolBar = nullptr;
  QWidget* resultsBar = nullptr;
  QWidget* panel = nullptr;
  std::map<QString, QToolButton*> buttons;
  std::vector<QToolButton*> toolGroup;  // at most one pressed
  std::map<QString, QLineEdit*> boxes;
  std::map<QString, QMenu*> menus;
  std::map<QString, QAction*> actions;
  QMenu* popup = nullptr;

  QToolButton* AddButton(QWidget* parent, const QString& name, const QString& icon,
                         const QString& hint, bool checkable);
  // A menu of the menu bar (no parent) or a submenu; its items are updated
  // before it shows.
  QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption);
  QAction* AddItem(QMenu* m, const QString& name, const QString& caption,
                   std::function<void()> act);
  // Checkable items prefix0, prefix1 … of which one is checked.
  void AddRadios(QMenu* m, const QString& prefix, const QStringList& captions,
                 std::function<void(int)> act);
  // Visibility, enabled and checked state of an item or a submenu.
  void Set(const QString& name, bool visible, bool enabled);
  void Check(const QString& name, bool on);
  void Sub(const QString& name, bool visible, bool enabled);
};

}  // namespace mlb
