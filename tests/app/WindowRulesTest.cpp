// Rules of the main window around the pointing workflow: what the boxes show
// after a mode switch, navigation around a half-done scale, the answer of Esc
// in the questions, the file types offered, keys on other keyboard layouts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/UnitMessageDialog.h"
#include "common/UnitGraphUtils.h"
#include "common/UnitIniFile.h"
#include "common/UnitLanguage.h"
#include "common/UnitOptions.h"
#include "measurement/UnitData.h"
#include "results/UnitResForm.h"
#include "tests/app/WindowFixture.h"
#include "utility/UnitCalculatrice.h"
#include "utility/UnitFileSearch.h"

namespace mlb {
namespace {

TEST_F(Window, MarkCountBoxFollowsTheModeBothWays) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  for (int i = 0; i < 3; ++i) ClickView(100 + 30 * i, 200);
  EXPECT_EQ(BoxText("EditMarque"), QStringLiteral(" 3"));
  window.Button(QStringLiteral("ButtonModeTransparent"))->click();
  ASSERT_EQ(window.View().Mode(), mvTransparent);
  EXPECT_EQ(BoxText("EditMarque"), QStringLiteral(" 0"));
  window.Button(QStringLiteral("ButtonModeRepereFixe"))->click();
  EXPECT_EQ(BoxText("EditMarque"), QStringLiteral(" 3"));
}

// Navigation is off only while the active scale has exactly one point: a
// right press, Esc, Ctrl+A or the menu's undo bring it back.
TEST_F(Window, NavigationComesBackWhenTheFirstScalePointGoes) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  QToolButton* next = window.Button(QStringLiteral("ButtonVideoSucc"));
  const auto firstPoint = [&] {
    window.Button(QStringLiteral("ButtonOutilEchelle"))->click();
    ClickView(50, 300);
    BoxText("EditImage");  // lets the view paint
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(window.TrackBar()->isEnabled());
  };
  firstPoint();
  ClickView(50, 300, Qt::RightButton);
  BoxText("EditImage");
  EXPECT_TRUE(next->isEnabled());
  EXPECT_TRUE(window.TrackBar()->isEnabled());

  firstPoint();
  QTest::keyClick(&window.View(), Qt::Key_Escape);
  BoxText("EditImage");
  EXPECT_TRUE(next->isEnabled());

  firstPoint();
  QTest::keyClick(&window.View(), Qt::Key_A, Qt::ControlModifier);
  BoxText("EditImage");
  EXPECT_EQ(window.Data().Echelle().PointsNumber[skSingle], 0);
  EXPECT_TRUE(next->isEnabled());

  firstPoint();
  Action("MenuAffichage", "MenuAffichageAnnuler")->trigger();
  BoxText("EditImage");
  EXPECT_TRUE(next->isEnabled());
}

// Esc and the close box answer "Zrušit" in every question of the window, so
// neither saves, opens or quits anything.
TEST_F(Window, EscAndTheCloseBoxCancelTheQuestions) {
  guard.reset();  // the real dialog
  const auto answerByEsc = [] {
    QTimer::singleShot(0, [] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      QTest::keyClick(d, Qt::Key_Escape);
    });
  };
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  ClickView(100, 100);
  // The save-first question when opening another video.
  answerByEsc();
  EXPECT_FALSE(window.OpenVideoFile(Video("avi_rgb32.avi")));
  EXPECT_EQ(window.Data().MarkCount(), 1);
  EXPECT_TRUE(dialogs.answer.isEmpty());
  // The same question when closing the video.
  answerByEsc();
  window.CloseVideoFile();
  EXPECT_TRUE(window.View().Opened());
  // The quit question with a video, by Esc and by the close box.
  answerByEsc();
  EXPECT_FALSE(window.close());
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->close();
  });
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());

  // A box whose buttons all act ignores Esc; a one-button box answers "Ok".
  TMessage all(icConfirmation);
  all.AddButton(QStringLiteral("Uložit"), btEnregistrer)
      .AddButton(QStringLiteral("Konec"), btQuitter);
  EXPECT_EQ(all.CancelIndex(), -1);
  std::unique_ptr<QDialog> d = window.MessageBox().Build(all);
  d->show();
  QTest::keyClick(d.get(), Qt::Key_Escape);
  EXPECT_TRUE(d->isVisible());
  TMessage one(icWarning);
  one.AddButton(QStringLiteral("Ok"), btOk).AddParagraph(QStringLiteral("x"));
  EXPECT_EQ(one.CancelIndex(), 0);
}

// Short lines stay on one line in a box of a sensible width; a long
// paragraph wraps within the text column.
TEST_F(Window, MessageBoxesKeepShortLinesWhole) {
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddParagraph(QStringLiteral("Není možné otevřít tento videosoubor."))
      .AddParagraph(QString(40, QLatin1Char('x')).repeated(1) + QStringLiteral(" ") +
                    QStringLiteral("slovo ").repeated(40));
  std::unique_ptr<QDialog> d = window.MessageBox().Build(m);
  d->show();
  QApplication::processEvents();
  EXPECT_GE(d->width(), 300);
  const QList<QLabel*> labels = d->findChildren<QLabel*>();
  QLabel* shortLine = nullptr;
  QLabel* longLine = nullptr;
  for (QLabel* l : labels) {
    if (l->text().startsWith(QStringLiteral("Není"))) shortLine = l;
    if (l->text().contains(QStringLiteral("slovo"))) longLine = l;
  }
  ASSERT_TRUE(shortLine && longLine);
  const int lineHeight = shortLine->fontMetrics().height();
  EXPECT_LT(shortLine->height(), 2 * lineHeight);
  EXPECT_GE(longLine->height(), 2 * lineHeight);
  EXPECT_LE(longLine->width(), 480);
}

TEST_F(Window, PhoneVideosAndAllFilesInTheOpenDialogAndTheRecentList) {
  for (const char* ext : {"mp4", "M4V", "mkv", "3gp", "webm", "mts", "avi", "wmv"})
    EXPECT_EQ(TMainForm::FileKind(QStringLiteral("a.") + QLatin1String(ext)), 0) << ext;
  // A recent .mp4 entry opens the video.
  const QString mp4 = Video("mp4_h264.mp4");
  window.Recent().Files = {mp4};
  QAction* entry = nullptr;
  QMenu* recent = window.Menu(QStringLiteral("MenuFichierRecent"));
  window.UpdateMenu(window.Menu(QStringLiteral("MenuFichier")));
  ASSERT_FALSE(recent->actions().isEmpty());
  entry = recent->actions().front();
  entry->trigger();
  EXPECT_TRUE(window.View().Opened());
  EXPECT_EQ(window.View().FileName(), mp4);

  // The open dialog offers the phone types, and a project chosen through
  // "all files" opens as a project.
  dialogs.answer = dir.filePath(QStringLiteral("p.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  box.answers = {2};
  window.CloseVideoFile();
  QStringList offered;
  QTimer::singleShot(0, [&] {
    auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(fd, nullptr);
    offered = fd->nameFilters();
    fd->selectNameFilter(offered.value(2));
    fd->selectFile(dialogs.answer);
    QMetaObject::invokeMethod(fd, "accept");
  });
  window.ShowOpenDialog(false);
  ASSERT_EQ(offered.size(), 3);
  EXPECT_TRUE(offered[0].contains(QStringLiteral("*.mp4")));
  EXPECT_TRUE(offered[0].contains(QStringLiteral("*.mts")));
  EXPECT_TRUE(offered[0].startsWith(QStringLiteral("Videosoubor (*.avi *.mpg")));
  EXPECT_EQ(offered[2], QStringLiteral("Všechny soubory (*)"));
  EXPECT_TRUE(window.View().Opened());
  EXPECT_EQ(window.Recent().Files.front(), dialogs.answer);
}

// The digit row and "-" by their place on a Czech keyboard: "+" (the 1 key)
// recolours point 1, the "-" key (typing "=") shrinks the overlay.
TEST_F(Window, KeysByTheirPlaceOnACzechKeyboard) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  const auto press = [&](int key, quint32 scan, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, scan, 0, 0, text);
    QApplication::sendEvent(&window.View(), &e);
  };
  const TColor before = window.Data().MarkColor(0);
  press(Qt::Key_Plus, 10, QStringLiteral("+"));
  EXPECT_NE(window.Data().MarkColor(0), before);
  window.Button(QStringLiteral("ButtonModeTransparent"))->click();
  const double width = window.Data().Transparent().LayerWidth;
  press(Qt::Key_Equal, 20, QStringLiteral("="));
  EXPECT_LT(window.Data().Transparent().LayerWidth, width);
}

TEST_F(Window, ClosingTheVideoClearsThePointingHint) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  EXPECT_FALSE(window.View().statusTip().isEmpty());
  window.statusBar()->showMessage(window.View().statusTip());
  box.answers = {2};
  window.CloseVideoFile();
  EXPECT_TRUE(window.View().statusTip().isEmpty());
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}

TEST_F(Window, AnalysisProgramSearchKeepsTheFoundPath) {
  // The search the export offers when the analysis program is not known:
  // modal, limited to its name, the file opened is stored, not opened.
  QTemporaryDir tree;
  ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("programs/reg")));
  const QString program = QDir(tree.path()).filePath(QStringLiteral("programs/reg/REGRESSI.EXE"));
  for (const QString& f : {program, QDir(tree.path()).filePath(QStringLiteral("other.avi"))}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  window.AnswerFileSearch = [&](TFileSearch& s) {
    s.SetStartFolder(tree.path());
    s.Search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.Running(); }, 10000));
    ASSERT_EQ(s.List()->topLevelItemCount(), 1);
    s.List()->setCurrentItem(s.List()->topLevelItem(0));
    s.Choose();
  };
  window.SearchRegressi();
  EXPECT_EQ(QFileInfo(window.RegressiPath()).canonicalFilePath(),
            QFileInfo(program).canonicalFilePath());
  EXPECT_FALSE(window.View().Opened());
}

TEST_F(Window, OneCalculatorShownOverModalWindows) {
  TCalculatrice& first = window.ShowCalculator();
  first.HideOnDeactivate = false;
  EXPECT_EQ(first.parentWidget(), &window);
  // Over a modal window it becomes that window's child (so it takes the
  // keys), the same calculator with its history.
  auto over = std::make_unique<QDialog>(&window);
  TCalculatrice& again = window.ShowCalculator(over.get());
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.parentWidget(), over.get());
  EXPECT_TRUE(again.isWindow());
  // That window gone (and the calculator with it): a new one is made.
  over.reset();
  TCalculatrice& fresh = window.ShowCalculator();
  EXPECT_EQ(fresh.parentWidget(), &window);
  EXPECT_TRUE(fresh.isVisible());
}

TEST_F(Window, EveryButtonShowsAPicture) {
  // A button without a picture is an empty square in its bar.
  int buttons = 0;
  for (QToolButton* b : window.findChildren<QToolButton*>()) {
    if (b->objectName().isEmpty() || !b->objectName().startsWith(QLatin1String("Button"))) continue;
    ++buttons;
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
  }
  EXPECT_GT(buttons, 40);
}

TEST_F(Window, NamesButtonOnlyWhilePointing) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  QToolButton* names = window.Button(QStringLiteral("ButtonOutilNom"));
  ASSERT_NE(names, nullptr);
  EXPECT_FALSE(names->isHidden());
  window.Button(QStringLiteral("ButtonModeMontage"))->click();
  ASSERT_EQ(window.View().Mode(), mvMontage);
  EXPECT_TRUE(names->isHidden());
  window.Button(QStringLiteral("ButtonModeTransparent"))->click();
  EXPECT_FALSE(names->isHidden());
}

}  // namespace
}  // namespace mlb

namespace mlb {
namespace {

// Every label and tool tip of a window whose text came from hostile data:
// the markup must show as typed (plain text), never be interpreted.
void ExpectShownAsTyped(QWidget* root, const QString& where) {
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all << root;
  for (QWidget* w : all) {
    if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(QStringLiteral("<img"))) {
      EXPECT_EQ(l->textFormat(), Qt::PlainText)
          << where.toStdString() << ": " << l->text().left(80).toStdString();
    }
    EXPECT_FALSE(w->toolTip().contains(QStringLiteral("<img")))
        << where.toStdString() << ": " << w->toolTip().left(80).toStdString();
  }
}

// Texts from a file (paths, names, comments, formulas, units) with markup
// in them are shown as typed, and a path of 100 000 characters is shortened
// in one step.
TEST_F(Window, TextsFromAFileShowAsTyped) {
  const QString hostile = QStringLiteral("<b>tučně</b><img src=\"/dev/zero\">");
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddPath(QStringLiteral("/skola/") + hostile + QStringLiteral(".avi"))
      .AddPath(QStringLiteral("/skola/") + QString(100000, QLatin1Char('a')) +
               QStringLiteral("/hod.avi"))
      .AddParagraph(hostile)
      .AddItem(hostile);
  std::unique_ptr<QDialog> d = window.MessageBox().Build(m);
  d->show();
  QApplication::processEvents();
  ExpectShownAsTyped(d.get(), QStringLiteral("message box"));
  for (QLabel* l : d->findChildren<QLabel*>()) EXPECT_LE(l->width(), 600);
  d->close();

  const QString sample = QStringLiteral(MOTILAB_SAMPLE_DIR "/hod.mlb");
  if (!QFileInfo::exists(sample)) GTEST_SKIP() << "no sample (ffmpeg missing at build)";
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(sample));
  ini.WriteString(QStringLiteral("Data"), QStringLiteral("SystemName_Grid_0"), hostile);
  ini.WriteString(QStringLiteral("Record"), QStringLiteral("RecordFormuleComment_0"), hostile);
  ini.WriteString(QStringLiteral("Record"), QStringLiteral("RecordFormuleUnit_0"), hostile);
  ini.WriteString(QStringLiteral("Record"), QStringLiteral("RecordConstUnit_0"), hostile);
  const QString project = dir.filePath(QStringLiteral("<b>x<img src=\"a.png\">.mlb"));
  ASSERT_TRUE(ini.SaveToFile(project));
  ASSERT_TRUE(window.LoadProjectFile(project));
  for (QMenu* menu : window.findChildren<QMenu*>()) window.UpdateMenu(menu);
  ExpectShownAsTyped(&window, QStringLiteral("main window"));
  for (int v = 0; v < 5; ++v) {
    ASSERT_TRUE(window.ResultsCommand(v, false)) << v;
    QApplication::processEvents();
    ExpectShownAsTyped(&window.ResultsWindow(), QStringLiteral("results %1").arg(v));
  }
}

}  // namespace
}  // namespace mlb

namespace mlb {
namespace {

// A box that ticks "Nezobrazovat tento dialog" and answers "Pokračovat".
class TTickingBox : public TMessageBox {
 public:
  int asked = 0;

 protected:
  int DoShow(TMessage& m) override {
    if (!m.Text().contains(QStringLiteral("přednastaveno"))) return 0;
    ++asked;
    m.SetCheckBoxChecked(true);
    return 2;  // "Pokračovat"
  }
};

// "Nezobrazovat tento dialog" on the point-names question holds in this run
// and in the next one.
TEST_F(Window, PointNamesQuestionTurnedOffStaysOff) {
  const QString settings = dir.filePath(QStringLiteral("names/Motilab.ini"));
  QDir().mkpath(dir.filePath(QStringLiteral("names")));
  // The sample with its point under the default name.
  const QString sample = QStringLiteral(MOTILAB_SAMPLE_DIR "/hod.mlb");
  if (!QFileInfo::exists(sample)) GTEST_SKIP() << "no sample (ffmpeg missing at build)";
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(sample));
  ini.WriteString(QStringLiteral("Data"), QStringLiteral("SystemName_Grid_0"),
                  QStringLiteral("bodu číslo1"));
  const QString project = dir.filePath(QStringLiteral("names/hod.mlb"));
  ASSERT_TRUE(ini.SaveToFile(project));
  TTickingBox ticking;
  const auto measure = [&](TMainForm& w) {
    TMessageBoxGuard guard(&ticking);
    w.Options().SetBool(QStringLiteral("CheckBox38ChangeDefaultObjectsName_Checked"), true);
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(w.LoadProjectFile(project));
    w.ResultsCommand(0, false);
    w.ResultsCommand(0, false);
  };
  {
    TMainForm first(settings);
    measure(first);
    EXPECT_EQ(ticking.asked, 1);
  }
  {
    TMainForm next(settings);
    measure(next);
    EXPECT_EQ(ticking.asked, 1) << "asked again after a new start";
  }
}

}  // namespace
}  // namespace mlb

namespace mlb {
namespace {

// With the keyboard alone: Alt and a letter open a menu, the usual
// shortcuts are named in the menus, PgDn/PgUp/End/Home step through the
// frames from the picture (which has the focus).
TEST_F(Window, KeyboardReachesMenusAndFrames) {
  for (QAction* a : window.menuBar()->actions()) {
    if (a->isSeparator()) continue;
    EXPECT_TRUE(a->text().contains(QLatin1Char('&'))) << a->text().toStdString();
  }
  QAction* save = Action("MenuFichier", "MenuFichierEnregistrer");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_TRUE(save->text().contains(QLatin1Char('&')));
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  window.activateWindow();
  window.View().setFocus();
  QApplication::processEvents();
  ASSERT_EQ(window.View().VisibleIndex(), 0);
  QTest::keyClick(&window.View(), Qt::Key_PageDown);
  QTest::keyClick(&window.View(), Qt::Key_PageDown);
  EXPECT_EQ(window.View().VisibleIndex(), 2);
  QTest::keyClick(&window.View(), Qt::Key_PageUp);
  EXPECT_EQ(window.View().VisibleIndex(), 1);
  QTest::keyClick(&window.View(), Qt::Key_End);
  EXPECT_EQ(window.View().VisibleIndex(), window.View().VisibleCount() - 1);
  QTest::keyClick(&window.View(), Qt::Key_Home);
  EXPECT_EQ(window.View().VisibleIndex(), 0);
  // Tab reaches the tool and view buttons; message boxes' buttons have
  // accelerator letters too.
  EXPECT_TRUE(window.Button(QStringLiteral("ButtonOutilMarque"))->focusPolicy() & Qt::TabFocus);
  TMessage question(icConfirmation);
  question.AddButton(QStringLiteral("Uložit"), btEnregistrer)
      .AddButton(QStringLiteral("Zrušit"), btAnnuler)
      .AddParagraph(QStringLiteral("?"));
  std::unique_ptr<QDialog> d = window.MessageBox().Build(question);
  EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("button0"))->text(),
            QStringLiteral("&Uložit"));
  EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("button1"))->text(),
            QStringLiteral("&Zrušit"));
  // Ctrl+S saves, through the save dialog.
  dialogs.answer = dir.filePath(QStringLiteral("klavesnice.mlb"));
  QTest::keyClick(&window.View(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo::exists(dialogs.answer));
}

// The dialogs opened from the menus are worked with the keyboard: every
// caption of a page, button and box has its letter, and Alt+letter works.
TEST_F(Window, DialogsHaveAcceleratorLetters) {
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb24.avi")));
  window.activateWindow();
  struct Case {
    const char* menu;
    const char* item;
    const char* control;  // a radio button or named field to reach by its letter
  };
  const Case cases[] = {{"MenuAffichage", "MenuAffichageOptions", kLanguageKey},
                        {"MenuMesures", "MenuMesuresTemps", "other"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      seen = true;
      // The dialog closes whatever the checks find.
      const auto close = qScopeGuard([d] { d->done(QDialog::Rejected); });
      int captions = 0;
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || !b->isVisibleTo(d)) continue;
        if (auto* t = qobject_cast<QToolButton*>(b);
            t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
          continue;
        ++captions;
        EXPECT_TRUE(b->text().contains(QLatin1Char('&'))) << b->text().toStdString();
      }
      EXPECT_GT(captions, 1);
      for (QTabBar* t : d->findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
          EXPECT_TRUE(t->tabText(i).contains(QLatin1Char('&'))) << t->tabText(i).toStdString();
      // Alt and the letter choose the radio button, or take the keys to the
      // field the caption names.
      auto* target = d->findChild<QWidget*>(QLatin1String(c.control));
      ASSERT_NE(target, nullptr);
      // (the page that holds it shown, as a click on its tab does)
      for (QWidget* w = target; w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
          stack->setCurrentWidget(w);
      ASSERT_TRUE(target->isVisible());
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(target)) text = b->text();
      for (QLabel* l : d->findChildren<QLabel*>())
        if (l->buddy() == target) text = l->text();
      ASSERT_TRUE(text.contains(QLatin1Char('&'))) << text.toStdString();
      const QChar letter = text.at(text.indexOf(QLatin1Char('&')) + 1).toUpper();
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : d;
      ASSERT_NE(focus, target);
      QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(letter.unicode()), QString(letter.toLower()),
                          Qt::AltModifier);
      if (auto* b = qobject_cast<QAbstractButton*>(target))
        QTRY_VERIFY_WITH_TIMEOUT(b->isChecked(), 2000);
      else
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), target, 2000);
    });
    Action(c.menu, c.item)->trigger();
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace mlb
