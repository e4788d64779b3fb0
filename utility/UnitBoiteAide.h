// The help window: the program's HTML help pages shown inside the program,
// with their links and pictures working, so that no browser is needed.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace mlb {

class TBoiteAide : public QDialog {
 public:
  explicit TBoiteAide(QWidget* parent = nullptr);
  // Shows `page` (a local HTML file); false when it cannot be read.
  bool Open(const QString& page);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

// The help page of the program in the one help window (made at first use);
// a message names the folders searched when there is no page. False then.
bool ShowHelpWindow(QWidget* parent = nullptr);
// The help window, when it was shown once.
TBoiteAide* HelpWindow();

}  // namespace mlb
