// A project opened and saved again through the window keeps what the window
// does not edit itself: the user's formulas and constants, the edit records
// of hidden frames and time shifts, and every real exactly.
#include <gtest/gtest.h>

#include <QFile>

#include "common/UnitIniFile.h"
#include "common/UnitNumberFormat.h"
#include "kinematics/UnitFormules.h"
#include "measurement/UnitData.h"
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

}  // namespace
}  // namespace mlb
