// The main window on the offscreen platform with its message boxes, value
// entries and file dialogs answered by fakes, shared by the window tests.
#pragma once

#include <memory>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/UnitMainForm.h"
#include "common/UnitMessageBox.h"
#include "video/UnitVideo.h"

namespace mlb {

inline QString Video(const char* name) {
  return qEnvironmentVariable("MOTILAB_TEST_VIDEOS") + QLatin1Char('/') + QLatin1String(name);
}

class SaveAs : public TFileDialogs {
 public:
  QString answer;
  // Answers given first, one per dialog, before `answer`.
  QStringList answers;
  QStringList titles;
  QString Next(const QString& title) {
    titles << title;
    return answers.isEmpty() ? answer : answers.takeFirst();
  }
  QString OpenFileName(const QString& title, const QString&, const QString&) override {
    return Next(title);
  }
  QString SaveFileName(const QString& title, const QString&, const QString&,
                       const QString&) override {
    return Next(title);
  }
};

class Window : public ::testing::Test {
 protected:
  Window() : window(dir.filePath(QStringLiteral("Motilab.ini"))) {
    guard = std::make_unique<TMessageBoxGuard>(&box);
    window.resize(1000, 700);
    window.show();
    window.SetFileDialogs(&dialogs);
    window.AskValue = [this](TBoiteValeur& b) {
      asked << b.TypeSaisie();
      return b.Validate(nextValue);
    };
  }
  // A click on the view at a view pixel, through the widget's events.
  void ClickView(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&window.View(), button, Qt::NoModifier, QPoint(x, y));
  }
  QString BoxText(const char* name) {
    QApplication::processEvents();
    window.View().repaint();
    return window.Box(QLatin1String(name))->text();
  }
  QAction* Action(const char* menu, const char* name) {
    QMenu* m = window.Menu(QLatin1String(menu));
    window.UpdateMenu(m);
    for (QAction* a : m->actions())
      if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
  }

  QTemporaryDir dir;
  TMainForm window;
  TRecordingMessageBox box;
  std::unique_ptr<TMessageBoxGuard> guard;
  SaveAs dialogs;
  QString nextValue = QStringLiteral("0.5");
  QList<int> asked;
};

}  // namespace mlb
