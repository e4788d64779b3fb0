/*
 * Shows the program's local HTML help pages in a dialog whose Zpět and Obsah buttons drive the
 * text browser's own history and home page. Only one window is kept, in a guarded pointer, and it
 * is made the first time help is asked for. ShowHelpWindow gives OpenHelp a callback that loads
 * the chosen page. The window is shown, raised and activated only when that page loads with some
 * text.
 */
#include "utility/UnitBoiteAide.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitPaths.h"

namespace mlb {

namespace {

// A QPointer turns null when the dialog is destroyed, so the next request makes a new window
// instead of using a dangling one.
QPointer<TBoiteAide> helpWindow;

}  // namespace

TBoiteAide::TBoiteAide(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BoiteAide"));
  setWindowTitle(Tr("Nápověda Motilab"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto* l = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* back = new QPushButton(Tr("Zpět"), this);
  back->setObjectName(QStringLiteral("ButtonZpet"));
  back->setToolTip(Tr("Předchozí stránka nápovědy"));
  auto* home = new QPushButton(Tr("Obsah"), this);
  home->setObjectName(QStringLiteral("ButtonObsah"));
  home->setToolTip(Tr("Začátek nápovědy"));
  bar->addWidget(back);
  bar->addWidget(home);
  bar->addStretch(1);
  l->addLayout(bar);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("TextBrowser"));
  // Pages and anchors of the help open here; addresses on the web go to the
  // desktop's browser.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);
  l->addWidget(browser_, 1);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(home, &QPushButton::clicked, browser_, &QTextBrowser::home);
  // The back button follows the browser's history; it starts disabled because a fresh browser has
  // no earlier page.
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  back->setEnabled(false);
  resize(860, 680);
}

bool TBoiteAide::Open(const QString& page) {
  if (!QFileInfo(page).isReadable()) return false;
  // The page's own folder becomes the search path, so relative pictures and links in it resolve.
  browser_->setSearchPaths({QFileInfo(page).absolutePath()});
  browser_->setSource(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
  // A page that is readable but shows no text still counts as a failure.
  return !browser_->toPlainText().isEmpty();
}

bool ShowHelpWindow(QWidget* parent) {
  // The page is chosen and a missing or unreadable one said as for any help.
  return OpenHelp([parent](const QString& page) {
    // When Open fails the callback returns false and the window stays hidden.
    if (!helpWindow) helpWindow = new TBoiteAide(parent);
    if (!helpWindow->Open(page)) return false;
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
    return true;
  });
}

TBoiteAide* HelpWindow() {
  return helpWindow;
}

}  // namespace mlb
