#include "app/UnitDialogKeys.h"

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include "common/UnitText.h"

namespace mlb {

namespace {

// A caption that is not drawn as plain text would show the "&".
bool PlainCaption(const QString& text) {
  return !text.isEmpty() && !Qt::mightBeRichText(text);
}

// The controls that carry a letter at one level of a dialog: those outside any
// page of a tab widget or stack below `root`. The pages are listed apart: only
// one of them is shown at a time, so each may use the letters again.
struct TLevel {
  QList<QTabBar*> tabs;
  QList<QAbstractButton*> buttons;
  QList<QLabel*> labels;
  QList<QGroupBox*> groups;
  QList<QWidget*> pages;
};

void Collect(QObject* parent, TLevel& level) {
  for (QObject* o : parent->children()) {
    if (auto* stack = qobject_cast<QStackedWidget*>(o)) {
      for (int i = 0; i < stack->count(); ++i) level.pages << stack->widget(i);
      continue;
    }
    if (auto* t = qobject_cast<QTabBar*>(o)) {
      level.tabs << t;
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
      // Tool buttons show pictures; their captions are not drawn.
      auto* tool = qobject_cast<QToolButton*>(b);
      if (!(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) && PlainCaption(b->text()))
        level.buttons << b;
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
      if (l->buddy() && l->textFormat() != Qt::RichText && PlainCaption(l->text()))
        level.labels << l;
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
      if (g->isCheckable() && PlainCaption(g->title())) level.groups << g;
    }
    Collect(o, level);
  }
}

// The caption with a letter not yet used; where every letter of it is taken,
// its first letter anyway (Alt+letter then moves between the controls that
// share it).
QString Lettered(const QString& caption, QSet<QChar>& used) {
  QString text = WithAccelerator(caption, used);
  if (text.contains(QLatin1Char('&'))) return text;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i].isLetterOrNumber()) return text.insert(i, QLatin1Char('&'));
  return text;
}

void AssignLevel(QObject* root, QSet<QChar> used) {
  TLevel level;
  Collect(root, level);
  // Every caption of the level, in the order the letters go: the pages'
  // tabs, the buttons, the boxes, the named fields.
  struct TCaption {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
  };
  std::vector<TCaption> captions;
  for (QTabBar* t : level.tabs)
    for (int i = 0; i < t->count(); ++i)
      captions.push_back(
          {[t, i] { return t->tabText(i); }, [t, i](const QString& c) { t->setTabText(i, c); }});
  for (QAbstractButton* b : level.buttons)
    captions.push_back({[b] { return b->text(); }, [b](const QString& c) { b->setText(c); }});
  for (QGroupBox* g : level.groups)
    captions.push_back({[g] { return g->title(); }, [g](const QString& c) { g->setTitle(c); }});
  for (QLabel* l : level.labels)
    captions.push_back({[l] { return l->text(); }, [l](const QString& c) { l->setText(c); }});
  // The letters captions already have are kept first, then the others get
  // theirs in turn.
  for (const TCaption& c : captions)
    if (c.get().contains(QLatin1Char('&'))) WithAccelerator(c.get(), used);
  for (const TCaption& c : captions) c.set(Lettered(c.get(), used));
  // Each page starts from the letters of the level that holds it.
  for (QWidget* page : level.pages) AssignLevel(page, used);
}

}  // namespace

void AssignDialogAccelerators(QWidget* window) {
  AssignLevel(window, {});
}

TDialogKeys::TDialogKeys(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

bool TDialogKeys::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Show)
    if (auto* d = qobject_cast<QDialog*>(o); d && d->isWindow()) AssignDialogAccelerators(d);
  return QObject::eventFilter(o, e);
}

}  // namespace mlb
