// Accelerator letters for every dialog the program shows: its tabs, buttons,
// check boxes, radio buttons and the labels that name an input field get the
// first free letter of their caption (Alt+letter), as the menus do. The
// captions keep their text; letters a caption already has are kept.
#pragma once

#include <QObject>

class QWidget;

namespace mlb {

// Gives the letters to the controls of `window` now.
void AssignDialogAccelerators(QWidget* window);

// Watches the application's windows and gives each dialog its letters
// whenever it is shown (controls added since get theirs too).
class TDialogKeys : public QObject {
 public:
  explicit TDialogKeys(QObject* parent);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace mlb
