// A project opened and saved again through the window keeps what the window
// does not edit itself: the user's formulas and constants, the edit records
// of hidden frames and time shifts, and every real exactly.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/UnitIniFile.h"
#include "common/UnitNumberFormat.h"
#include "graphs/UnitGModele.h"
#include "kinematics/UnitFormules.h"
#include "measurement/UnitData.h"
#include "models/UnitModeles.h"
#include "models/UnitUserModel.h"
#include "results/UnitBoiteModele.h"
#include "results/UnitResForm.h"
#include "tests/app/WindowFixture.h"
#include "video/UnitVideo.h"

namespace mlb {
namespace {

// A project of the 30-frame fixture video with two formulas, two constants
// (a value and an expression), hidden frames 3 and 4 and a shift of frame 5.
QString WriteProjectText(const QString& path, const QString& video) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  QString t = QStringLiteral(
      "[Main]\nVersion=340000\nVideoFileName=%1\n"
      "[Data]\nRequiredDuration=0,04\nFramesNumberBetweenTwoMarks=1\n"
      "OriginePointsNumber_Grid=1\nOrigineCurrentXCoordinate_Grid=0.1\n"
      "OrigineCurrentYCoordinate_Grid=0.9\nXAxisAngle_Grid=0.1\n"
      "ScalePointsNumber=2\nScalePoint1XCoordinate=0,1\nScalePoint1YCoordinate=0,5\n"
      "ScalePoint2XCoordinate=0,7\nScalePoint2YCoordinate=0,5\nScaleLength=1\n"
      "MarksNumberPerFrame_Grid=1\nMarksContainersNumber_Grid=1\n"
      "MarksContainerFrameNumber_Grid_0=6\nMarksContainerMarkNumber_Grid_0=0\n"
      "MarksContainerMarksNumber_Grid_0=1\nMarkOrderNumber_Grid_0_0=0\n"
      "MarkXCoordinate_Grid_0_0=0.333333333333333314829616256247\n"
      "MarkYCoordinate_Grid_0_0=0,7\n"
      "[Video]\nImageNumber=6\nMarkingMode=0\n"
      "[Montage]\nVisibleImagesNumber=30\n");
  t = t.arg(video);
  for (int i = 0; i < 30; ++i)
    t += QStringLiteral("IsVisibleImage_%1=%2\n").arg(i).arg(i == 3 || i == 4 ? 0 : 1);
  t += QStringLiteral("TimeShiftsNumber=30\n");
  for (int i = 0; i < 30; ++i) t += QStringLiteral("TimeShift_%1=%2\n").arg(i).arg(i == 5 ? 2 : 0);
  t += QStringLiteral(
      "[Formules]\nFormulesNumber=2\nConstantesNumber=2\n"
      "[Record]\n"
      "RecordFormuleIdentifier_0=Ek\nRecordFormulePhrase_0=0,5*m*v^2\n"
      "RecordFormuleComment_0=kinetická energie\nRecordFormuleUnit_0=J\n"
      "RecordFormuleIdentifier_1=p\nRecordFormulePhrase_1=m*v\n"
      "RecordFormuleComment_1=hybnost\nRecordFormuleUnit_1=kg.m/s\n"
      "RecordConstIdentifier_0=m\nRecordConstIndex_0=0\nRecordConstValue_0=0,25\n"
      "RecordConstUnit_0=kg\n"
      "RecordConstIdentifier_1=m2\nRecordConstIndex_1=0\nRecordConstValue_1==2*m\n"
      "RecordConstUnit_1=kg\n");
  f.write(t.toUtf8());
  return path;
}

// The keys of a section, with both decimal separators read as one.
QStringList Section(const TIniFile& ini, const QString& section) {
  QStringList out;
  for (const QString& key : ini.Keys(section))
    out << key + QLatin1Char('=') + NormalizeDecimalSeparators(ini.ReadString(section, key, {}));
  return out;
}

TEST_F(Window, SavingKeepsFormulasConstantsAndTheEditRecords) {
  const QString original =
      WriteProjectText(dir.filePath(QStringLiteral("a.mlb")), Video("avi_rgb24.avi"));
  ASSERT_TRUE(window.LoadProjectFile(original));
  // The project's edit takes effect: frames 3 and 4 are left out, frame 5's
  // place on the time line is moved.
  EXPECT_EQ(window.View().VisibleCount(), 28);
  EXPECT_EQ(window.View().TimeShift(5), 2);
  EXPECT_EQ(window.Formulas().Count(), 2);
  EXPECT_EQ(window.Formulas().ConstantCount(), 2);
  const QString saved = dir.filePath(QStringLiteral("b.mlb"));
  dialogs.answer = saved;
  ASSERT_TRUE(window.SaveProjectFile());

  TIniFile a, b;
  ASSERT_TRUE(a.LoadFromFile(original));
  ASSERT_TRUE(b.LoadFromFile(saved));
  for (const char* s : {"Montage", "Formules", "Record"})
    EXPECT_EQ(Section(b, QLatin1String(s)), Section(a, QLatin1String(s))) << s;
  // Reals read back exactly, whatever digits they were written with.
  EXPECT_EQ(b.ReadFloat(QStringLiteral("Data"), QStringLiteral("MarkXCoordinate_Grid_0_0"), 0),
            1.0 / 3.0);
  EXPECT_EQ(b.ReadFloat(QStringLiteral("Data"), QStringLiteral("XAxisAngle_Grid"), 0), 0.1);

  // A video opened afterwards starts without the edit records; the formulas
  // stay with the window until another project replaces them.
  box.answers = {2};  // the save-first question: "Pokračovat"
  ASSERT_TRUE(window.OpenVideoFile(Video("avi_rgb32.avi")));
  dialogs.answer = dir.filePath(QStringLiteral("c.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  TIniFile c;
  ASSERT_TRUE(c.LoadFromFile(dialogs.answer));
  // The edit starts over with the new video: every frame kept, no shift.
  const int frames = window.View().Frames();
  EXPECT_EQ(c.ReadInteger(QStringLiteral("Montage"), QStringLiteral("TimeShiftsNumber"), -1),
            frames);
  EXPECT_EQ(c.ReadInteger(QStringLiteral("Montage"), QStringLiteral("VisibleImagesNumber"), -1),
            frames);
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(c.ReadInteger(QStringLiteral("Montage"), QStringLiteral("TimeShift_%1").arg(i), -1),
              0);
    EXPECT_TRUE(
        c.ReadBool(QStringLiteral("Montage"), QStringLiteral("IsVisibleImage_%1").arg(i), false));
  }
  EXPECT_EQ(c.ReadInteger(QStringLiteral("Formules"), QStringLiteral("FormulesNumber"), -1), 2);
}

// The frame period of a video survives saving and reopening exactly, so the
// time dialog still sees the video's own period.
TEST_F(Window, ReopenedProjectKeepsTheVideosPeriod) {
  ASSERT_TRUE(window.OpenVideoFile(Video("mov_mjpeg.mov")));  // 30 frames/s
  const double period = window.Data().RequiredDuration();
  EXPECT_EQ(period, window.View().FrameDuration());
  dialogs.answer = dir.filePath(QStringLiteral("p.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  box.answers = {2};
  window.CloseVideoFile();
  ASSERT_TRUE(window.LoadProjectFile(dialogs.answer));
  EXPECT_EQ(window.Data().RequiredDuration(), period);
}

// A project of the 30-frame fixture video with a ball thrown over 12 frames.
QString WriteThrow(const QString& path, const QString& video) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  QString t = QStringLiteral(
                  "[Main]\nVersion=340000\nVideoFileName=%1\n"
                  "[Data]\nRequiredDuration=0.04\nFramesNumberBetweenTwoMarks=1\n"
                  "OriginePointsNumber_Grid=1\nOrigineCurrentXCoordinate_Grid=0.1\n"
                  "OrigineCurrentYCoordinate_Grid=0.9\n"
                  "ScalePointsNumber=2\nScalePoint1XCoordinate=0.1\nScalePoint1YCoordinate=0.5\n"
                  "ScalePoint2XCoordinate=0.7\nScalePoint2YCoordinate=0.5\nScaleLength=1\n"
                  "MarksNumberPerFrame_Grid=1\nSystemNamesNumber_Grid=1\nSystemName_Grid_0=míček\n"
                  "MarksContainersNumber_Grid=12\n")
                  .arg(video);
  for (int i = 0; i < 12; ++i)
    t += QStringLiteral(
             "MarksContainerFrameNumber_Grid_%1=%1\nMarksContainerMarkNumber_Grid_%1=%1\n"
             "MarksContainerMarksNumber_Grid_%1=1\nMarkOrderNumber_Grid_%1_0=0\n"
             "MarkXCoordinate_Grid_%1_0=%2\nMarkYCoordinate_Grid_%1_0=%3\n")
             .arg(i)
             .arg(0.1 + 0.05 * i)
             .arg(0.9 - 0.08 * i + 0.006 * i * i);
  t += QStringLiteral("[Video]\nImageNumber=0\nMarkingMode=0\n");
  f.write(t.toUtf8());
  return path;
}

// The user's model kept in the project: its equation, start values and
// fitted parameters; opened again it is fitted without asking.
TEST_F(Window, TheUsersModelIsPartOfTheProject) {
  const QString original =
      WriteThrow(dir.filePath(QStringLiteral("u.mlb")), Video("avi_rgb24.avi"));
  ASSERT_TRUE(window.LoadProjectFile(original));
  ASSERT_TRUE(window.ResultsCommand(1, false));
  results::TResForm& f = window.ResultsWindow();
  f.AnswerUserModel = [](results::TBoiteModele& box) {
    QLineEdit* edit = box.EquationBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("x = p + q*t"));
    QTest::mouseClick(box.FitButton(), Qt::LeftButton);
    return box.result() == QDialog::Accepted;
  };
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonModeleUtilisateur")), Qt::LeftButton);
  ASSERT_TRUE(f.Tool(QStringLiteral("ButtonModeleUtilisateur"))->isChecked());
  const TDoubleDynArray params = f.GraphCourant()->Courbe(0).Modele->Actif()->Params();
  ASSERT_EQ(params.size(), 2u);
  dialogs.answer = dir.filePath(QStringLiteral("user.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(dialogs.answer));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Resultats"), QStringLiteral("ModelType"), 9), 3);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Resultats"), QStringLiteral("UserModel"), {}),
            QStringLiteral("x = p + q*t"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Resultats"), QStringLiteral("UserModelStart"), {}),
            QStringLiteral("1;1"));
  // Another run: nothing of the user's model in memory.
  graph::TGModele::UserModel() = {};
  TMainForm other(dir.filePath(QStringLiteral("Motilab2.ini")));
  TMessageBoxGuard messages(&box);
  other.SetFileDialogs(&dialogs);
  ASSERT_TRUE(other.LoadProjectFile(dialogs.answer));
  ASSERT_TRUE(other.ResultsCommand(1, false));
  // (had the window been asked, its modal run would wait here)
  results::TResForm& o = other.ResultsWindow();
  ASSERT_TRUE(o.Tool(QStringLiteral("ButtonModeleUtilisateur"))->isChecked());
  const TDoubleDynArray back = o.GraphCourant()->Courbe(0).Modele->Actif()->Params();
  ASSERT_EQ(back.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_NEAR(back[i], params[i], 1e-9 * (1 + std::abs(params[i]))) << i;
  EXPECT_EQ(o.UserModels.value(0), QStringLiteral("x = p + q*t"));
}

// A fitted model saved with the project is the fit again when reopened: its
// parameters keep their uncertainties (a model adjusted by hand has none).
TEST_F(Window, AFittedModelKeepsItsUncertaintiesWhenReopened) {
  const QString original =
      WriteThrow(dir.filePath(QStringLiteral("t.mlb")), Video("avi_rgb24.avi"));
  ASSERT_TRUE(window.LoadProjectFile(original));
  ASSERT_TRUE(window.ResultsCommand(1, false));
  results::TResForm& f = window.ResultsWindow();
  QComboBox* quantity = f.Choice(0);
  quantity->setFocus();
  QTest::keyClick(quantity, Qt::Key_Down);  // "Y-ová souřadnice"
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonModeleParabole")), Qt::LeftButton);
  ASSERT_NE(f.GraphCourant()->Courbe(0).Modele, nullptr);
  const QString fitted = f.GraphCourant()->Courbe(0).Modele->Equation().join(QLatin1Char('\n'));
  ASSERT_TRUE(fitted.contains(QString::fromUtf8("±"))) << fitted.toStdString();
  dialogs.answer = dir.filePath(QStringLiteral("saved.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());

  TMainForm other(dir.filePath(QStringLiteral("Motilab2.ini")));
  TMessageBoxGuard messages(&box);
  other.SetFileDialogs(&dialogs);
  ASSERT_TRUE(other.LoadProjectFile(dialogs.answer));
  ASSERT_TRUE(other.ResultsCommand(1, false));
  results::TResForm& o = other.ResultsWindow();
  ASSERT_TRUE(o.Tool(QStringLiteral("ButtonModeleParabole"))->isChecked());
  ASSERT_NE(o.GraphCourant()->Courbe(0).Modele, nullptr);
  EXPECT_EQ(o.GraphCourant()->Courbe(0).Modele->Equation().join(QLatin1Char('\n')), fitted);
}

// What the student left in the results window comes back with the project:
// the quantity, the model with its parameters, the zoom and the figures.
TEST_F(Window, TheResultsWindowIsPartOfTheProject) {
  const QString original =
      WriteThrow(dir.filePath(QStringLiteral("t.mlb")), Video("avi_rgb24.avi"));
  ASSERT_TRUE(window.LoadProjectFile(original));
  ASSERT_TRUE(window.ResultsCommand(2, false));  // trajectories
  results::TResForm& f = window.ResultsWindow();
  graph::TGraph* g = f.GraphCourant();
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonSegment")), Qt::LeftButton);
  const QRect r = g->PlotRect();
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, r.center());
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, r.center() + QPoint(60, -40));
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonZoom")), Qt::LeftButton);
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, r.center() + QPoint(10, 10));
  ASSERT_EQ(g->FigureCount(), 1);
  const graph::TLimites zoomed = g->Limites();
  const QString figure = g->FiguresText().front();
  // The time view on y with a parabola.
  ASSERT_TRUE(window.ResultsCommand(1, false));
  QComboBox* quantity = f.Choice(0);
  quantity->setFocus();
  QTest::keyClick(quantity, Qt::Key_Down);  // "Y-ová souřadnice"
  QTest::mouseClick(f.Tool(QStringLiteral("ButtonModeleParabole")), Qt::LeftButton);
  ASSERT_NE(f.GraphCourant()->Courbe(0).Modele, nullptr);
  // Adjusted by hand away from the fit.
  f.GraphCourant()->Courbe(0).Modele->Actif()->SetParam(2, -5.25);
  const TDoubleDynArray params = f.GraphCourant()->Courbe(0).Modele->Actif()->Params();
  // (The value goes through the curve's handles: equal to rounding.)
  ASSERT_NEAR(params[2], -5.25, 1e-12);
  dialogs.answer = dir.filePath(QStringLiteral("saved.mlb"));
  ASSERT_TRUE(window.SaveProjectFile());
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(dialogs.answer));
  ASSERT_TRUE(ini.SectionExists(QStringLiteral("Resultats")));
  EXPECT_NEAR(ini.ReadString(QStringLiteral("Resultats"), QStringLiteral("ModelParams"), {})
                  .split(';')
                  .value(2)
                  .toDouble(),
              -5.25, 1e-12);

  // Opened by another program run: the window shows what was left.
  TMainForm other(dir.filePath(QStringLiteral("Motilab2.ini")));
  TMessageBoxGuard messages(&box);  // the second window installed its own
  other.SetFileDialogs(&dialogs);
  ASSERT_TRUE(other.LoadProjectFile(dialogs.answer));
  // Each view opened from the main window, the window hidden before each.
  ASSERT_TRUE(other.ResultsCommand(2, false));
  results::TResForm& o = other.ResultsWindow();
  EXPECT_EQ(o.GraphCourant()->FigureCount(), 1);
  EXPECT_EQ(o.GraphCourant()->FiguresText().value(0), figure);
  EXPECT_EQ(o.GraphCourant()->Limites(), zoomed);
  o.hide();
  ASSERT_TRUE(other.ResultsCommand(1, false));
  EXPECT_EQ(o.Choice(0)->currentData().toInt(), grY);
  ASSERT_TRUE(o.Tool(QStringLiteral("ButtonModeleParabole"))->isChecked());
  ASSERT_NE(o.GraphCourant()->Courbe(0).Modele, nullptr);
  const TDoubleDynArray back = o.GraphCourant()->Courbe(0).Modele->Actif()->Params();
  ASSERT_EQ(back.size(), params.size());
  for (std::size_t i = 0; i < params.size(); ++i) EXPECT_NEAR(back[i], params[i], 1e-12) << i;
  o.hide();

  // The same window loading the project without the section: nothing stays.
  box.answers = {2};
  ASSERT_TRUE(window.LoadProjectFile(original));
  ASSERT_TRUE(window.ResultsCommand(2, false));
  EXPECT_EQ(f.GraphCourant()->FigureCount(), 0);
  ASSERT_TRUE(window.ResultsCommand(1, false));
  EXPECT_EQ(f.Choice(0)->currentData().toInt(), grX);
  EXPECT_FALSE(f.Tool(QStringLiteral("ButtonModeleParabole"))->isChecked());
  // Damaged values are skipped, the rest is read.
  ini.WriteString(QStringLiteral("Resultats"), QStringLiteral("Window_1"), QStringLiteral("1;x;3"));
  ini.WriteString(QStringLiteral("Resultats"), QStringLiteral("Figure_1_0"),
                  QStringLiteral("7;-1;0;2;nan"));
  ini.WriteString(QStringLiteral("Resultats"), QStringLiteral("ModelParams"),
                  QStringLiteral("a;b"));
  ASSERT_TRUE(ini.SaveToFile(dialogs.answer));
  box.answers = {2};
  ASSERT_TRUE(window.LoadProjectFile(dialogs.answer));
  ASSERT_TRUE(window.ResultsCommand(1, false));
  EXPECT_EQ(f.Choice(0)->currentData().toInt(), grY);
  EXPECT_FALSE(f.Tool(QStringLiteral("ButtonModeleParabole"))->isChecked());
  ASSERT_TRUE(window.ResultsCommand(2, false));
  EXPECT_EQ(f.GraphCourant()->FigureCount(), 0);
  f.hide();
}

// The time graph's zoom comes back too, with and without a model on it.
TEST_F(Window, TheTimeGraphZoomIsPartOfTheProject) {
  const QString original =
      WriteThrow(dir.filePath(QStringLiteral("t.mlb")), Video("avi_rgb24.avi"));
  for (const bool model : {false, true}) {
    SCOPED_TRACE(model);
    ASSERT_TRUE(window.LoadProjectFile(original));
    ASSERT_TRUE(window.ResultsCommand(1, false));
    results::TResForm& f = window.ResultsWindow();
    if (model) QTest::mouseClick(f.Tool(QStringLiteral("ButtonModeleParabole")), Qt::LeftButton);
    graph::TGraph* g = f.GraphCourant();
    const graph::TLimites full = g->Limites();
    QTest::mouseClick(f.Tool(QStringLiteral("ButtonZoom")), Qt::LeftButton);
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->PlotRect().center() + QPoint(10, 10));
    const graph::TLimites zoomed = g->Limites();
    ASSERT_NE(zoomed, full);
    dialogs.answer = dir.filePath(model ? QStringLiteral("zm.mlb") : QStringLiteral("z.mlb"));
    ASSERT_TRUE(window.SaveProjectFile());
    f.hide();
    TMainForm other(dir.filePath(QStringLiteral("Motilab2.ini")));
    TMessageBoxGuard messages(&box);
    other.SetFileDialogs(&dialogs);
    ASSERT_TRUE(other.LoadProjectFile(dialogs.answer));
    ASSERT_TRUE(other.ResultsCommand(1, false));
    EXPECT_EQ(other.ResultsWindow().GraphCourant()->Limites(), zoomed);
    other.ResultsWindow().hide();
    // Reopened in the same window with the results window open.
    ASSERT_TRUE(window.ResultsCommand(1, false));
    box.answers = {2};
    ASSERT_TRUE(window.LoadProjectFile(dialogs.answer));
    EXPECT_EQ(f.GraphCourant()->Limites(), zoomed);
    f.hide();
  }
}

}  // namespace
}  // namespace mlb
