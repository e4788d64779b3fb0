/*
 * Tests how a measurement travels through a project file. CaptureProject turns TData into
 * TProjectData, WriteProject puts that into a TIniFile, ReadProject reads it back with checks and
 * a count of what is missing, and ApplyProject restores a TData. ExpectSameProject compares two
 * TProjectData by their written text. Later tests go through TProjectFiles with the Host and
 * Dialogs fakes below, covering saving, loading, finding a moved video, old line-per-value files,
 * cut or damaged files and failed writes. The fixture's recording message box takes the user's
 * answers from box.answers and keeps what was shown in box.shown.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitPalette.h"
#include "common/UnitSafeFile.h"
#include "measurement/UnitData.h"
#include "measurement/UnitMlb.h"
#include "measurement/UnitProject.h"
#include "tests/support/FakeView.h"

namespace mlb {
namespace {

using test::FakeView;
using test::Px;

// A file that cannot be opened reads as empty text, which the comparisons in the tests then
// report.
QString ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

// ASSERT_TRUE in a void helper leaves only the helper. The calling test goes on, so a failed open
// shows up in its later checks.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A measurement using every part of the project file.
void BuildMeasurement(TData& data, FakeView& view) {
  // Starts from an empty measurement, whatever the fixture held.
  data.Reset();
  data.SetRequiredDuration(1.0 / 30);
  data.SetFramesNumberBetweenTwoMarks(2);
  data.SetMarksNumberPerFrame(3);
  // Colours are set for points 1 and 2 only; point 0 keeps its default.
  data.SetMarkColor(1, 0x00AA11);
  data.SetMarkColor(2, 0x123456);
  data.SetPointName(0, QStringLiteral("míček"));
  data.SetPointName(2, QStringLiteral("Žlutý vozík"));
  data.ElementColor = 0x00FF00;
  data.SetTool(otEchelle);
  // Two presses with the scale tool give the single scale its two ends and 0.75 m. The horizontal
  // scale is filled in directly with two points and 1.5 m.
  data.Echelle().LeftPress({100, 100});
  data.Echelle().LeftPress({300, 140});
  data.Echelle().SetLength(skSingle, 0.75);
  data.Echelle().Points[skHoriz] = {TPointD{0.1, 0.2}, TPointD{0.6, 0.2}};
  data.Echelle().PointsNumber[skHoriz] = 2;
  data.Echelle().Length[skHoriz] = 1.5;
  data.SetTool(otOrigine);
  data.RepereFixe().LeftPress({200, 300});
  data.SetAxisAngle(0.25);
  data.SetDirectY(false);
  data.SetTool(otMarque);
  // Four frames 10, 12, 14 and 16, two apart as set above, with three points each except point 1
  // on frame 14. That gives 4 × 3 - 1 = 11 marks, the count checked after the round trip; frame 16
  // reappears as the stale key in a later test.
  for (int f = 0; f < 4; ++f) {
    view.current = 10 + 2 * f;
    for (int k = 0; k < 3; ++k)
      if (!(f == 2 && k == 1)) {
        data.SetCurrentMarkOrderNumber(k);
        data.PlaceMark(Px(view, 0.1 + 0.1 * k + 0.01 * f, 0.3 + 0.05 * f));
      }
  }
  // Leaves order number 1 current, which the round trip checks comes back.
  data.SetCurrentMarkOrderNumber(1);
  view.mode = mvTransparent;
  data.SetTool(otTsp);
  TTransparent& t = data.Transparent();
  // On each of frames 40..42 the layer's origin is dragged from where it is to a new place and one
  // mark is pressed. This gives the three origins and three marks checked after the round trip.
  for (int f = 0; f < 3; ++f) {
    view.current = 40 + f;
    t.LeftPress(view.NormalizedToScreen(t.CurrentOrigin()));
    t.Move(Px(view, 0.3 + 0.05 * f, 0.6));
    t.Release();
    t.LeftPress(Px(view, 0.4 + 0.05 * f, 0.5));
  }
  t.Shrink();
  data.SetPointName(1, QStringLiteral("vlak"));
  // Ends in fixed-axes mode on frame 12, which a later load has to restore through the host.
  view.mode = mvRepereFixe;
  data.SetTool(otMarque);
  view.current = 12;
}

// Adds the video name, montage, formulas and constants. They are set on the captured data both
// before saving and after reloading, so round trips cover them; the second constant is kept as its
// text =2*9,81.
TProjectData WithExtras(TProjectData p) {
  p.videoFileName = QStringLiteral("/videos/pokus á.avi");
  p.visibleImages = {true, false, true};
  p.timeShifts = {0, 0, 1};
  p.formulas = {{QStringLiteral("E"), QStringLiteral("0,5*m*v^2"), QStringLiteral("energie"),
                 QStringLiteral("J")}};
  p.constants = {{QStringLiteral("m"), QString(), QStringLiteral("0,2"), QStringLiteral("kg")},
                 {QStringLiteral("g2"), QString(), QStringLiteral("=2*9,81"), QString()}};
  return p;
}

// Both sides go through the same writer, so every stored field counts. The std::string output
// shows the differing keys on failure.
void ExpectSameProject(const TProjectData& a, const TProjectData& b) {
  TIniFile x, y;
  WriteProject(x, a);
  WriteProject(y, b);
  EXPECT_EQ(x.ToText().toStdString(), y.ToText().toStdString());
}

class ProjectFile : public ::testing::Test {
 protected:
  // Every expected number in this file uses a comma, so the separator is set before each test.
  ProjectFile() : data(&view) { SetDecimalSeparator(QLatin1Char(',')); }
  FakeView view{200, 640, 480};
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
  TData data;
};

TEST_F(ProjectFile, RoundTripKeepsTheWholeMeasurement) {
  BuildMeasurement(data, view);
  const TProjectData saved = WithExtras(CaptureProject(data));
  TIniFile ini;
  WriteProject(ini, saved);
  TIniFile reread;
  reread.LoadFromText(ini.ToText());
  TProjectData loaded;
  QString why;
  ASSERT_TRUE(ReadProject(reread, loaded, &why)) << why.toStdString();
  ExpectSameProject(saved, loaded);

  FakeView view2{200, 640, 480};
  TData other(&view2);
  ApplyProject(other, loaded);
  TProjectData again = WithExtras(CaptureProject(other));
  // The frame number is copied so that the comparison leaves out which frame view2 shows.
  again.imageNumber = saved.imageNumber;
  ExpectSameProject(saved, again);
  // The numbers are those of the measurement, not only the records.
  EXPECT_EQ(other.FixedStore().MarkCount(), 11);
  EXPECT_EQ(other.PointName(2), QStringLiteral("Žlutý vozík"));
  EXPECT_EQ(other.MarkColor(2), 0x123456u);
  EXPECT_EQ(other.FixedStore().CurrentMarkOrderNumber(), 1);
  EXPECT_EQ(other.TransparentStore().MarkCount(), 3);
  EXPECT_EQ(other.Transparent().Origins().size(), 3u);
  EXPECT_NEAR(other.GetScaleFactors().x, data.GetScaleFactors().x, 1e-12);
  EXPECT_FALSE(other.RepereFixe().DirectYAxisDirection);
  // Applying a project leaves all four histories empty.
  for (int h = 0; h < 4; ++h) EXPECT_EQ(other.History(h).Count(), 0u);
  EXPECT_EQ(other.GetMarkMatrices().X, data.GetMarkMatrices().X);
}

// A scale left with only its first end placed is not stored as a scale.
TEST_F(ProjectFile, AHalfDefinedScaleIsNotStored) {
  data.Reset();
  data.Echelle().LeftPress({100, 100});
  // One press sets one end; capturing then stores 0 points, and only the second press makes it 2.
  ASSERT_EQ(data.Echelle().PointsNumber[skSingle], 1);
  EXPECT_EQ(CaptureProject(data).scalePointsNumber[skSingle], 0);
  data.Echelle().LeftPress({300, 100});
  EXPECT_EQ(CaptureProject(data).scalePointsNumber[skSingle], 2);
}

// The keys and their order, written by hand from the file layout.
TEST_F(ProjectFile, SmallProjectMatchesTheLayoutKeyByKey) {
  data.Reset();
  data.SetRequiredDuration(0.04);
  view.current = 5;
  data.PlaceMark(Px(view, 0.25, 0.5));
  TProjectData p = CaptureProject(data);
  p.videoFileName = QStringLiteral("/v/a.avi");
  p.imageNumber = 6;
  TIniFile ini;
  WriteProject(ini, p);
  // The whole text is compared, so any change in key names, order, sections or number format
  // breaks this test. The mark coordinates 0,25 and 0,5 are the normalized place given to Px.
  const char* expected =
      "[Main]\nVersion=340000\nVideoFileName=/v/a.avi\n"
      "[Data]\nRequiredDuration=0,04\nFramesNumberBetweenTwoMarks=1\nMarkColorsNumber=1\n"
      "MarkColor_0=255\nElementColor=65535\nElementSize=0\n"
      "DirectYAxisDirection_Grid=1\nDirectXAxisDirection_Grid=1\n"
      "OrigineCurrentXCoordinate_Grid=0\nOrigineCurrentYCoordinate_Grid=0\n"
      "OriginePointsNumber_Grid=0\nXAxisAngle_Grid=0\nYAxisAngle_Grid=1,5707963267948966\n"
      "DirectYAxisDirection_Layer=1\nDirectXAxisDirection_Layer=1\n"
      "OrigineCurrentXCoordinate_Layer=0\nOrigineCurrentYCoordinate_Layer=0\n"
      "LayerStage=1\nLayerWidth=0,5\nLayerHeight=0,5\nOriginePositionsNumber_Layer=0\n"
      "ScalePointsNumber=0\nScalePoint1XCoordinate=0\nScalePoint1YCoordinate=0\n"
      "ScalePoint2XCoordinate=0\nScalePoint2YCoordinate=0\nScaleLength=0\n"
      "ScaleHorizPointsNumber=0\nScaleHorizPoint1XCoordinate=0\nScaleHorizPoint1YCoordinate=0\n"
      "ScaleHorizPoint2XCoordinate=0\nScaleHorizPoint2YCoordinate=0\nScaleHorizLength=0\n"
      "ScaleVertPointsNumber=0\nScaleVertPoint1XCoordinate=0\nScaleVertPoint1YCoordinate=0\n"
      "ScaleVertPoint2XCoordinate=0\nScaleVertPoint2YCoordinate=0\nScaleVertLength=0\n"
      "MarksNumberPosition_Grid=1\nMarksIsAllDrawn_Grid=1\nMarksNumberToDraw_Grid=1\n"
      "CurrentMarkOrderNumber_Grid=0\nMarksNumberPerFrame_Grid=1\nSystemNamesNumber_Grid=1\n"
      "SystemName_Grid_0=bodu číslo1\nMarksContainersNumber_Grid=1\n"
      "MarksContainerFrameNumber_Grid_0=5\nMarksContainerMarkNumber_Grid_0=0\n"
      "MarksContainerMarksNumber_Grid_0=1\nMarkOrderNumber_Grid_0_0=0\n"
      "MarkXCoordinate_Grid_0_0=0,25\nMarkYCoordinate_Grid_0_0=0,5\n"
      "MarksNumberPosition_Layer=1\nMarksIsAllDrawn_Layer=1\nMarksNumberToDraw_Layer=1\n"
      "CurrentMarkOrderNumber_Layer=0\nMarksNumberPerFrame_Layer=1\nSystemNamesNumber_Layer=2\n"
      "SystemName_Layer_0=bodu číslo1\nSystemName_Layer_1=bodu číslo2\n"
      "MarksContainersNumber_Layer=0\n"
      "[Video]\nImageNumber=6\nMarkingMode=0\n"
      "[Montage]\nVisibleImagesNumber=1\nIsVisibleImage_0=1\nTimeShiftsNumber=0\n"
      "[Formules]\nFormulesNumber=0\nConstantesNumber=0\n";
  EXPECT_EQ(ini.ToText().toStdString(), expected);
}

TEST_F(ProjectFile, ReadsEitherDecimalSeparatorAndAppliesDefaults) {
  for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
    // The text mixes 0.02 and 1,5, and both must read correctly under either separator setting.
    SetDecimalSeparator(sep);
    TIniFile ini;
    ini.LoadFromText(QStringLiteral(
        "[Main]\nVersion=340000\n[Data]\nRequiredDuration=0.02\nMarksNumberPerFrame_Grid=3\n"
        "MarkColorsNumber=3\nMarkColor_1=255\nMarkColor_2=65280\nScaleLength=1,5\n"
        "LayerStage=1\n"));
    TProjectData p;
    ASSERT_TRUE(ReadProject(ini, p));
    EXPECT_DOUBLE_EQ(p.requiredDuration, 0.02);
    EXPECT_DOUBLE_EQ(p.scaleLength[skSingle], 1.5);
    EXPECT_FALSE(p.transparentMode);  // "MarkingMode" missing
    ApplyProject(data, p);
    EXPECT_EQ(data.Transparent().LayerStage(), 0);  // "LayerStage" 1 is stage 0
    EXPECT_EQ(data.MarkColor(0), PaletteColor(0));  // MarkColor_0 missing: palette
    EXPECT_EQ(data.MarkColor(1), 255u);
    EXPECT_EQ(data.MarkColor(2), 65280u);
    // Three default names for the three points declared by MarksNumberPerFrame_Grid.
    EXPECT_EQ(data.FixedStore().Names.size(), 3);
    // With no origin stored, the fixed axes' origin x comes out as 0.5.
    EXPECT_NEAR(data.RepereFixe().CurrentOrigin().x, 0.5, 1e-12);
  }
  // The separator is a process-wide setting, so it is restored here and later tests get a comma
  // again.
  SetDecimalSeparator(QLatin1Char(','));
}

// Damaged files: the load fails (or repairs where it safely can).
TEST_F(ProjectFile, DamagedContentIsRefusedOrRepaired) {
  // One container on frame 3, holding one mark of order 1, with two points per frame; each case
  // below edits one piece of this text.
  const QString base = QStringLiteral(
      "[Main]\nVersion=340000\n[Data]\nRequiredDuration=0,04\nMarksNumberPerFrame_Grid=2\n"
      "MarksContainersNumber_Grid=1\nMarksContainerFrameNumber_Grid_0=3\n"
      "MarksContainerMarksNumber_Grid_0=1\nMarkOrderNumber_Grid_0_0=1\n"
      "MarkXCoordinate_Grid_0_0=0,5\nMarkYCoordinate_Grid_0_0=0,5\n"
      "[Formules]\nFormulesNumber=0\nConstantesNumber=0\n");
  struct Case {
    const char* name;
    QString from, to;
    bool loads;
    QString incomplete;  // what a file that loads says it lacks
  };
  // A short pattern may hit the end of a longer key: "Frame_Grid=2" ends
  // MarksNumberPerFrame_Grid=2, and "Number_Grid_0_0=1" ends MarkOrderNumber_Grid_0_0=1. With two
  // points an order of 2 is out of range. 100000000 listed containers with one present leave
  // 99999999 missing.
  const Case cases[] = {
      {"intact", {}, {}, true, {}},
      {"no frame period", QStringLiteral("RequiredDuration=0,04\n"), QString(), false, {}},
      {"empty frame period", QStringLiteral("=0,04"), QStringLiteral("="), false, {}},
      {"zero frame period", QStringLiteral("=0,04"), QStringLiteral("=0"), false, {}},
      {"nan",
       QStringLiteral("XCoordinate_Grid_0_0=0,5"),
       QStringLiteral("XCoordinate_Grid_0_0=nan"),
       false,
       {}},
      {"inf",
       QStringLiteral("YCoordinate_Grid_0_0=0,5"),
       QStringLiteral("YCoordinate_Grid_0_0=inf"),
       false,
       {}},
      {"not a number",
       QStringLiteral("XCoordinate_Grid_0_0=0,5"),
       QStringLiteral("XCoordinate_Grid_0_0=abc"),
       false,
       {}},
      {"negative points",
       QStringLiteral("Frame_Grid=2"),
       QStringLiteral("Frame_Grid=-2"),
       false,
       {}},
      {"order out of range",
       QStringLiteral("Number_Grid_0_0=1"),
       QStringLiteral("Number_Grid_0_0=2"),
       false,
       {}},
      {"negative order",
       QStringLiteral("Number_Grid_0_0=1"),
       QStringLiteral("Number_Grid_0_0=-1"),
       false,
       {}},
      // Counts beyond what the file holds: read as far as it goes, and said.
      {"absurd containers", QStringLiteral("ContainersNumber_Grid=1"),
       QStringLiteral("ContainersNumber_Grid=100000000"), true,
       QStringLiteral("Soubor projektu je neúplný: chybí 99999999 snímků se značkami.")},
      {"absurd marks", QStringLiteral("MarksNumber_Grid_0=1"),
       QStringLiteral("MarksNumber_Grid_0=99999"), true,
       QStringLiteral("Soubor projektu je neúplný: chybí 99998 značek.")},
      {"cut before the formulas",
       QStringLiteral("[Formules]\nFormulesNumber=0\nConstantesNumber=0\n"), QString(), true,
       QStringLiteral("Soubor projektu je neúplný: chybí konec souboru.")},
      {"negative count",
       QStringLiteral("ContainersNumber_Grid=1"),
       QStringLiteral("ContainersNumber_Grid=-1"),
       false,
       {}},
      {"two marks of one order",
       QStringLiteral("MarksNumber_Grid_0=1\n"),
       QStringLiteral("MarksNumber_Grid_0=2\nMarkOrderNumber_Grid_0_1=1\n"
                      "MarkXCoordinate_Grid_0_1=0,2\nMarkYCoordinate_Grid_0_1=0,2\n"),
       false,
       {}},
      {"negative frame",
       QStringLiteral("FrameNumber_Grid_0=3"),
       QStringLiteral("FrameNumber_Grid_0=-3"),
       false,
       {}},
  };
  for (const Case& c : cases) {
    QString text = base;
    // An empty from keeps the base text; an empty to deletes what from matched.
    if (!c.from.isEmpty()) text.replace(c.from, c.to);
    TIniFile ini;
    ini.LoadFromText(text);
    TProjectData p;
    QString why;
    // Refused cases expect incomplete to stay empty and why to carry a reason.
    EXPECT_EQ(ReadProject(ini, p, &why), c.loads) << c.name;
    EXPECT_EQ(p.incomplete, c.incomplete) << c.name;
    if (!c.loads) {
      EXPECT_FALSE(why.isEmpty()) << c.name;
    }
  }
  // The reasons are for people, in Czech.
  QString text = base;
  text.replace(QStringLiteral("FrameNumber_Grid_0=3"), QStringLiteral("FrameNumber_Grid_0=-3"));
  TIniFile negative;
  negative.LoadFromText(text);
  TProjectData refused;
  QString why;
  EXPECT_FALSE(ReadProject(negative, refused, &why));
  EXPECT_EQ(why, QStringLiteral("snímek -3 je v souboru uveden dvakrát nebo má záporné číslo"));
  // Repairs: fewer names than points get the defaults; an order number out of
  // range wraps to 0.
  TIniFile ini;
  ini.LoadFromText(QString(base).replace(
      QStringLiteral("[Formules]"), QStringLiteral("SystemNamesNumber_Grid=1\nSystemName_Grid_0=A\n"
                                                   "CurrentMarkOrderNumber_Grid=7\n[Formules]")));
  TProjectData p;
  ASSERT_TRUE(ReadProject(ini, p));
  ApplyProject(data, p);
  EXPECT_EQ(data.FixedStore().Names,
            (QStringList{QStringLiteral("A"), QStringLiteral("bodu číslo2")}));
  EXPECT_EQ(data.FixedStore().CurrentMarkOrderNumber(), 0);
}

// The old layout is written to disk, opened with TMlb, converted in place, and then read through
// the same ReadProject as new files. The colour lines read 3 = K + 1, so K is 2, then element
// colour 65535, then the two mark colours 255 and 65280 checked below.
TEST_F(ProjectFile, OldFormatIsConvertedOnceAndThenReadAsProfile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.mlb"));
  // The old layout, one value per line.
  const char* old =
      "C:\\video\\kyvadlo.avi\n0,04\n"           // video, frame period
      "1\nEk\n0,5*v^2\nkinetic\nJ\n"             // one formula
      "0\n"                                      // no constant
      "Rep\nSaisir\n"                            // marking mode, layer stage
      "2\n1\n7\n"                                // N, current order, image number
      "3\n65535\n255\n65280\n"                   // K+1 colours, element colour, K colours
      "2\nkulička\nvozík\n"                      // fixed names
      "2\nbodu číslo1\nbodu číslo2\n"            // transparent names
      "1*\nx\n0\n"                               // fixed directions
      "1\n0,5\n0,5\n0\n1,5707963267949\n"        // origin, angles
      "a\na\na\na\na\na\na\na\na\n"              // 9 lines skipped
      "1\n"                                      // transparent y direction
      "s\ns\ns\ns\ns\n0,4\n0,3\ns\ns\n"          // skip 5, width, height, skip 2
      "0,45\n0,55\n"                             // transparent origin
      "2\ns\ns\n0,4\n0,6\n"                      // P+1 origins, skip 2, one origin
      "2\n0,1\n0,2\n0,6\n0,2\n"                  // single scale points
      "0,5\n"                                    // scale length, no separate scales
      "s\n1\n1\n"                                // skip, all drawn, number to draw
      "1\n4\n0\n2\n0\n0,3\n0,4\n1\n0,35\n0,4\n"  // one fixed container of 2 marks
      "s\n1\n1\n"                                // transparent store settings
      "1\n9\n0\n1\n0\n0,05\n-0,1\n"              // one transparent container
      "2\n1\n0\n"                                // visibility
      "0\n";                                     // time shifts
  WriteAll(path, QByteArray(old));
  TMlb mlb;
  ASSERT_TRUE(mlb.Open(path));
  ASSERT_TRUE(mlb.ConvertOldFormat());
  TProjectData p;
  QString why;
  ASSERT_TRUE(ReadProject(mlb.Ini(), p, &why)) << why.toStdString();
  mlb.Close();
  EXPECT_EQ(p.videoFileName, QStringLiteral("C:\\video\\kyvadlo.avi"));
  EXPECT_DOUBLE_EQ(p.requiredDuration, 0.04);
  ASSERT_EQ(p.formulas.size(), 1u);
  EXPECT_EQ(p.formulas[0].phrase, QStringLiteral("0,5*v^2"));
  EXPECT_EQ(p.grid.marksNumberPerFrame, 2);
  EXPECT_EQ(p.imageNumber, 7);
  EXPECT_EQ(p.markColors, (TColorDynArray{255, 65280}));
  EXPECT_EQ(p.grid.names, (QStringList{QStringLiteral("kulička"), QStringLiteral("vozík")}));
  EXPECT_TRUE(p.gridDirectY);
  EXPECT_FALSE(p.gridDirectX);
  EXPECT_EQ(p.originePointsNumber, 1);
  EXPECT_DOUBLE_EQ(p.layerWidth, 0.4);
  ASSERT_EQ(p.origins.size(), 1u);
  EXPECT_DOUBLE_EQ(p.origins[0].position.y, 0.6);
  EXPECT_EQ(p.origins[0].frameNumber, 9);  // from the transparent container's frame
  EXPECT_DOUBLE_EQ(p.scaleLength[skSingle], 0.5);
  ASSERT_EQ(p.grid.containers.size(), 1u);
  EXPECT_EQ(p.grid.containers[0].frameNumber, 4);
  ASSERT_EQ(p.grid.containers[0].marks.size(), 2u);
  EXPECT_DOUBLE_EQ(p.grid.containers[0].marks[1].position.x, 0.35);
  EXPECT_EQ(p.visibleImages, (std::vector<bool>{true, false}));
  // Rewritten once: a second open finds the version and reads the same.
  const QString text = ReadAll(path);
  EXPECT_TRUE(text.startsWith(QStringLiteral("C:\\video\\kyvadlo.avi\n")));
  // The rewritten file keeps the video path as its first line and gains a version key. A second
  // open and conversion must then leave it byte for byte.
  EXPECT_TRUE(text.contains(QStringLiteral("Version=334000")));
  ASSERT_TRUE(mlb.Open(path));
  ASSERT_TRUE(mlb.ConvertOldFormat());
  EXPECT_EQ(ReadAll(path), text);
  mlb.Close();
  // A file that is neither: refused and left as it was.
  const QString junk = dir.filePath(QStringLiteral("junk.mlb"));
  WriteAll(junk, "hello\nworld\n");
  ASSERT_TRUE(mlb.Open(junk));
  EXPECT_FALSE(mlb.ConvertOldFormat());
  mlb.Close();
  // A refused conversion leaves the file's bytes as they were.
  EXPECT_EQ(ReadAll(junk), QStringLiteral("hello\nworld\n"));
}

// The user's side: a fake main window and file dialogs.
class Host : public TProjectHost {
 public:
  // The host only records what TProjectFiles asks of it: the video opened, the frame and mode
  // applied to the fake view, the montage, and how many loads finished.
  explicit Host(FakeView& v) : view(v) {}
  FakeView& view;
  QString video;
  bool opened = false;
  bool openFails = false;
  int loadedCount = 0;
  std::vector<bool> montage;
  bool VideoOpened() const override { return opened; }
  QString VideoFileName() const override { return video; }
  bool OpenVideo(const QString& path) override {
    if (openFails) return false;
    video = path;
    opened = true;
    return true;
  }
  void CloseVideo() override { opened = false; }
  void ApplyView(int frame, bool transparent) override {
    view.current = frame;
    view.mode = transparent ? mvTransparent : mvRepereFixe;
  }
  void ApplyMontage(const std::vector<bool>& visible, const std::vector<int>&) override {
    montage = visible;
  }
  void ProjectLoaded() override { ++loadedCount; }
  QString recent;
  QString readOnly;  // a folder taken as read-only
  QString RecentFolder() const override { return recent; }
  // The folder named in readOnly is reported unwritable; any other folder goes to the base class's
  // test.
  bool FolderWritable(const QString& folder) const override {
    return folder != readOnly && TProjectHost::FolderWritable(folder);
  }
};

class Dialogs : public TFileDialogs {
 public:
  QStringList answers;
  QStringList proposals;
  // Each dialog records the proposed name and takes the next queued answer; an empty queue answers
  // with an empty name.
  QString OpenFileName(const QString&, const QString& proposed, const QString&) override {
    proposals << proposed;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }
  QString SaveFileName(const QString&, const QString& proposed, const QString&,
                       const QString&) override {
    proposals << proposed;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }
};

TEST_F(ProjectFile, SaveAndLoadThroughTheUserSteps) {
  QTemporaryDir dir;
  const QString video = dir.filePath(QStringLiteral("pokus.avi"));
  WriteAll(video, "not really a video");
  Host host(view);
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);

  // Refused before any dialog because no video is open, with the message checked next.
  EXPECT_FALSE(files.SaveProject());  // no video yet
  EXPECT_EQ(box.shown.back().Text(), QStringLiteral("Nejprve otevřete videosoubor."));
  host.OpenVideo(video);
  BuildMeasurement(data, view);
  const TProjectData before = CaptureProject(data);
  // The answer has no extension; the saved file gets .mlb, as checked below.
  dialogs.answers << dir.filePath(QStringLiteral("mereni"));  // gets ".mlb"
  ASSERT_TRUE(files.SaveProject());
  const QString project = dir.filePath(QStringLiteral("mereni.mlb"));
  EXPECT_TRUE(QFile::exists(project));
  // The proposal is the video's base name, then _1_, today's date as ddMMyyyy, and .mlb.
  EXPECT_TRUE(dialogs.proposals.back().endsWith(
      QStringLiteral("pokus_1_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
      QStringLiteral(".mlb")));
  EXPECT_EQ(box.shown.back().Lines()[0].text, QStringLiteral("Soubor byl úspěšně uložen:"));

  // A video in a folder that cannot take a file: the name is proposed in the
  // folder used last, or in the home folder when none was used.
  QTemporaryDir other;
  // No answers are queued for these saves, so the dialogs come back empty; only the proposed names
  // are checked.
  host.readOnly = dir.path();
  host.recent = other.path();
  files.SaveProject();
  EXPECT_TRUE(dialogs.proposals.back().startsWith(other.path() + QStringLiteral("/pokus_1_")));
  host.recent.clear();
  files.SaveProject();
  EXPECT_TRUE(dialogs.proposals.back().startsWith(QDir::homePath() + QStringLiteral("/pokus_")));
  host.readOnly.clear();

  // Saving again over it asks first; "Zrušit" keeps the file.
  dialogs.answers << project;
  // The project's own name is queued as the answer, so the save meets the overwrite question,
  // answered 0.
  box.answers = {0};
  EXPECT_FALSE(files.SaveProject());

  // Load into a fresh measurement.
  data.Reset();
  // Loading goes through the host: it counts one load and moves the view back to frame 12, as
  // BuildMeasurement left it.
  ASSERT_TRUE(files.LoadProject(project));
  EXPECT_EQ(host.loadedCount, 1);
  EXPECT_EQ(view.current, 12);
  TProjectData after = CaptureProject(data);
  ExpectSameProject(before, after);

  // A damaged copy leaves the measurement as it was.
  const QString damaged = dir.filePath(QStringLiteral("damaged.mlb"));
  QString text = ReadAll(project);
  // Order 9 is out of range for three points, so the load fails and the measurement still captures
  // as it did before.
  text.replace(QStringLiteral("MarkOrderNumber_Grid_0_1=1"),
               QStringLiteral("MarkOrderNumber_Grid_0_1=9"));
  WriteAll(damaged, text.toUtf8());
  EXPECT_FALSE(files.LoadProject(damaged));
  // The message is the file path, a blank line, the general read error, then ReadProject's reason.
  EXPECT_EQ(box.shown.back().Text(),
            damaged + QStringLiteral("\n\nChyba čtení souboru.\nznačka 9 snímku 10 je mimo "
                                     "rozsah nebo je uvedena dvakrát"));
  ExpectSameProject(before, CaptureProject(data));

  // A missing project file.
  EXPECT_FALSE(files.LoadProject(dir.filePath(QStringLiteral("none.mlb"))));
  EXPECT_TRUE(
      box.shown.back().Text().contains(QStringLiteral("Není možné otevřít soubor záchrany.")));
}

TEST_F(ProjectFile, MovedVideoIsFoundAgainAndWrittenBack) {
  QTemporaryDir dir;
  const QString moved = dir.filePath(QStringLiteral("elsewhere/pokus.avi"));
  QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
  WriteAll(moved, "v");
  const QString project = dir.filePath(QStringLiteral("p.mlb"));
  data.Reset();
  data.SetRequiredDuration(0.04);
  TProjectData p = CaptureProject(data);
  p.videoFileName = dir.filePath(QStringLiteral("pokus.avi"));  // no longer there
  TIniFile ini;
  WriteProject(ini, p);
  ASSERT_TRUE(ini.SaveToFile(project));

  Host host(view);
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);
  // The question about the missing video is answered 1 ("Vyhledat"). The dialog then returns the
  // moved file, and the project's VideoFileName is rewritten to it.
  box.answers = {1};  // "Vyhledat"
  dialogs.answers << moved;
  ASSERT_TRUE(files.LoadProject(project));
  // The search proposes the video's file name without its old folder.
  EXPECT_EQ(dialogs.proposals.back(), QStringLiteral("pokus.avi"));
  EXPECT_EQ(host.video, moved);
  TIniFile reread;
  ASSERT_TRUE(reread.LoadFromFile(project));
  EXPECT_EQ(reread.ReadString(QStringLiteral("Main"), QStringLiteral("VideoFileName"), {}), moved);

  // A Windows path: the search proposes the file's name alone, and choosing
  // a file of that name asks nothing more.
  p.videoFileName = QStringLiteral("C:\\videos\\pokus.avi");
  TIniFile windows;
  WriteProject(windows, p);
  ASSERT_TRUE(windows.SaveToFile(project));
  box.shown.clear();
  box.answers = {1};
  dialogs.answers << moved;
  ASSERT_TRUE(files.LoadProject(project));
  EXPECT_EQ(dialogs.proposals.back(), QStringLiteral("pokus.avi"));
  // Only the search question was shown; no second question follows the choice.
  EXPECT_EQ(box.shown.size(), 1u);

  // "Zrušit" in the search question abandons the load.
  p.videoFileName = dir.filePath(QStringLiteral("gone.avi"));
  TIniFile ini2;
  WriteProject(ini2, p);
  ASSERT_TRUE(ini2.SaveToFile(project));
  box.answers = {0};
  EXPECT_FALSE(files.LoadProject(project));
}

// A folder copied elsewhere with its project and video (or a Windows path):
// the video beside the project is taken without a question, and the project
// file is left as it was (it may be read-only).
TEST_F(ProjectFile, VideoBesideAMovedProjectIsFoundWithoutAsking) {
  QTemporaryDir dir;
  const QString video = dir.filePath(QStringLiteral("hod.avi"));
  WriteAll(video, "v");
  const QString project = dir.filePath(QStringLiteral("hod.mlb"));
  data.Reset();
  data.SetRequiredDuration(0.04);
  TProjectData p = CaptureProject(data);
  p.videoFileName = QStringLiteral("C:\\Dokumenty\\fyzika\\hod.avi");
  TIniFile ini;
  WriteProject(ini, p);
  ASSERT_TRUE(ini.SaveToFile(project));
  const QString before = ReadAll(project);
  Host host(view);
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);
  ASSERT_TRUE(files.LoadProject(project));
  // The stored Windows path's file name is found next to the project, with no message shown and
  // the project file unchanged.
  EXPECT_EQ(host.video, video);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(ReadAll(project), before);
  // A bare name (as the installed sample stores it) is the project's
  // neighbour, not a file of that name in the folder the program runs in.
  QTemporaryDir elsewhere;
  WriteAll(elsewhere.filePath(QStringLiteral("hod.avi")), "other");
  const QString started = QDir::currentPath();
  // The working folder holds another hod.avi. It is restored before any ASSERT, so a failed load
  // cannot leave later tests in the wrong folder.
  QDir::setCurrent(elsewhere.path());
  p.videoFileName = QStringLiteral("hod.avi");
  TIniFile bare;
  WriteProject(bare, p);
  ASSERT_TRUE(bare.SaveToFile(project));
  host.video.clear();
  const bool loaded = files.LoadProject(project);
  QDir::setCurrent(started);
  ASSERT_TRUE(loaded);
  // Compared as absolute paths, so the form of path the host received does not matter.
  EXPECT_EQ(QFileInfo(host.video).absoluteFilePath(), QFileInfo(video).absoluteFilePath());
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(ProjectFile, ShorterSaveOverLongerLeavesStaleKeysThatAreNeverRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.mlb"));
  Host host(view);
  host.opened = true;
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);
  BuildMeasurement(data, view);
  // The first save, with four containers from BuildMeasurement, goes to a file that is not yet the
  // project's own. After SetFileName, the second save updates that file in place.
  ASSERT_TRUE(files.SaveProjectTo(path));
  files.SetFileName(path);  // the project's own file from now on
  data.Reset();
  data.SetRequiredDuration(0.04);
  view.current = 1;
  data.PlaceMark(Px(view, 0.5, 0.5));
  ASSERT_TRUE(files.SaveProjectTo(path));
  const QString text = ReadAll(path);
  // Container index 3 from the first save, frame 16, stays in the file, but the counts written by
  // the second save make reading stop at one container.
  EXPECT_TRUE(text.contains(QStringLiteral("MarksContainerFrameNumber_Grid_3=16")));  // stale
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(path));
  TProjectData p;
  ASSERT_TRUE(ReadProject(ini, p));
  EXPECT_EQ(p.grid.containers.size(), 1u);
  EXPECT_EQ(p.grid.marksNumberPerFrame, 1);
}

TEST_F(ProjectFile, IncompleteTextCountsInCzech) {
  using M = std::array<long long, 7>;
  struct Case {
    M missing;
    bool end;
    QString text;
  };
  const Case cases[] = {
      {M{}, false, QString()},
      {M{0, 0, 0, 0, 0, 2, 1}, false,
       QStringLiteral("Soubor projektu je neúplný: chybí 2 vzorce a 1 konstanta.")},
      {M{1, 5, 3, 0, 0, 1, 5}, true,
       QStringLiteral("Soubor projektu je neúplný: chybí 1 název bodu, 5 snímků se značkami, "
                      "3 značky, 1 vzorec, 5 konstant a konec souboru.")},
      {M{0, 0, 0, 2, 22, 0, 0}, false,
       QStringLiteral("Soubor projektu je neúplný: chybí 2 polohy průsvitky a 22 údajů střihu.")},
  };
  for (const Case& c : cases) EXPECT_EQ(IncompleteText(c.missing, c.end), c.text);
}

// A project cut after any line opens with what it holds and says what is
// missing, or is refused with a reason: never taken silently as complete.
TEST_F(ProjectFile, ACutFileIsNeverTakenAsComplete) {
  BuildMeasurement(data, view);
  // A second formula is added so that a cut can also fall between the two formula records.
  TProjectData full = WithExtras(CaptureProject(data));
  full.formulas.push_back(
      {QStringLiteral("F2"), QStringLiteral("E*2"), QStringLiteral("dvojnásobek"), QString()});
  TIniFile ini;
  WriteProject(ini, full);
  const QStringList lines = ini.ToText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  TProjectData whole;
  TIniFile complete;
  complete.LoadFromText(ini.ToText());
  ASSERT_TRUE(ReadProject(complete, whole));
  EXPECT_TRUE(whole.incomplete.isEmpty());
  int silent = 0, told = 0;
  // Each cut keeps the first cut lines of the written text with a closing newline; cut 1 keeps
  // only the [Main] heading.
  for (int cut = 1; cut < lines.size(); ++cut) {
    TIniFile part;
    part.LoadFromText(lines.mid(0, cut).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    TProjectData p;
    QString why;
    if (!ReadProject(part, p, &why)) {
      EXPECT_FALSE(why.isEmpty()) << cut;
      continue;
    }
    if (p.incomplete.isEmpty()) {
      ++silent;
      ADD_FAILURE() << "cut after line " << cut << " (" << lines[cut - 1].toStdString()
                    << ") taken as complete";
    } else {
      ++told;
    }
  }
  EXPECT_EQ(silent, 0);
  EXPECT_GT(told, 0);
  // Cut inside the records: the marks stay, the lost records are counted.
  const int firstConstantUnit =
      static_cast<int>(lines.indexOf(QStringLiteral("RecordConstUnit_0=kg")));
  ASSERT_GT(firstConstantUnit, 0);
  // indexOf gives -1 for a missing key, which the ASSERT_GT checks catch before the slicing.
  const int lastFormulaKey =
      static_cast<int>(lines.indexOf(QStringLiteral("RecordFormuleIdentifier_1=F2")));
  ASSERT_GT(lastFormulaKey, 0);
  TIniFile part;
  part.LoadFromText(lines.mid(0, lastFormulaKey + 1).join(QLatin1Char('\n')));
  TProjectData p;
  ASSERT_TRUE(ReadProject(part, p));
  EXPECT_EQ(p.grid.containers.size(), whole.grid.containers.size());
  EXPECT_EQ(p.formulas.size(), 1u);
  // Cut after the second formula's identifier, its record is incomplete. One formula is kept, and
  // it is counted missing together with both constants.
  EXPECT_EQ(p.incomplete,
            QStringLiteral("Soubor projektu je neúplný: chybí 1 vzorec a 2 konstanty."));
}

// Opening a cut file through the user's steps: loaded, and the user is told.
TEST_F(ProjectFile, ACutFileOpensAndTellsTheUser) {
  QTemporaryDir dir;
  const QString video = dir.filePath(QStringLiteral("pokus.avi"));
  WriteAll(video, "v");
  BuildMeasurement(data, view);
  TProjectData p = WithExtras(CaptureProject(data));
  p.videoFileName = video;
  TIniFile ini;
  WriteProject(ini, p);
  QString text = ini.ToText();
  // Cutting at the second constant's identifier keeps the first constant whole, so exactly one
  // constant is missing.
  text.truncate(text.indexOf(QStringLiteral("RecordConstIdentifier_1")));
  const QString project = dir.filePath(QStringLiteral("cut.mlb"));
  WriteAll(project, text.toUtf8());
  Host host(view);
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);
  data.Reset();
  ASSERT_TRUE(files.LoadProject(project));
  EXPECT_EQ(CaptureProject(data).grid.containers.size(), p.grid.containers.size());
  ASSERT_FALSE(box.shown.empty());
  // An incomplete file loads with an information message, not an error.
  EXPECT_EQ(box.shown.back().Icon(), icInformation);
  EXPECT_EQ(box.shown.back().Text(),
            project + QStringLiteral("\n\nSoubor projektu je neúplný: chybí 1 konstanta."));
  // The cut file is left as it was.
  EXPECT_EQ(ReadAll(project), text);
}

// Saving over a file that is not the project's own replaces it whole: what
// another project or a video held never ends up in the new project. Saving
// back to the project's own file updates it in place, but what the user
// removed (a plane calibration) goes from the file too.
TEST_F(ProjectFile, SavingReplacesOtherFilesAndDropsWhatWasRemoved) {
  QTemporaryDir dir;
  Host host(view);
  host.opened = true;
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);
  data.Reset();
  data.SetRequiredDuration(0.04);
  view.current = 1;
  data.PlaceMark(Px(view, 0.5, 0.5));
  TCalibration c;
  c.corners = {TPointD{100, 400}, TPointD{500, 400}, TPointD{480, 100}, TPointD{120, 100}};
  c.width = 2;
  c.height = 1.5;
  c.pictureWidth = 640;
  c.pictureHeight = 480;

  // Another project with a calibration and formulas, and a "video".
  const QString other = dir.filePath(QStringLiteral("jiny.mlb"));
  TProjectData otherProject = WithExtras(CaptureProject(data));
  otherProject.calibration = c;
  TIniFile otherIni;
  WriteProject(otherIni, otherProject);
  ASSERT_TRUE(otherIni.SaveToFile(other));
  const QString videoTarget = dir.filePath(QStringLiteral("pokus.avi"));
  // This target begins with RIFF bytes followed by filler, a file that is not a project.
  WriteAll(videoTarget, QByteArray("RIFF\x10\0\0\0AVI LIST") + QByteArray(64, '\x01'));
  // Saving over either file leaves none of its content. There is no calibration section or formula
  // record from the other project and no RIFF bytes, and reading the result back finds neither.
  for (const QString& target : {other, videoTarget}) {
    ASSERT_TRUE(files.SaveProjectTo(target));
    const QString saved = ReadAll(target);
    EXPECT_FALSE(saved.contains(QStringLiteral("[Kalibrace]"))) << target.toStdString();
    EXPECT_FALSE(saved.contains(QStringLiteral("RecordFormule"))) << target.toStdString();
    EXPECT_FALSE(saved.contains(QStringLiteral("RIFF"))) << target.toStdString();
    TIniFile back;
    ASSERT_TRUE(back.LoadFromFile(target));
    TProjectData p;
    ASSERT_TRUE(ReadProject(back, p));
    EXPECT_FALSE(p.calibration.has_value());
    EXPECT_TRUE(p.formulas.empty());
  }

  // The project's own file: saved with a calibration, the calibration
  // removed, saved again: it stays removed.
  const QString own = dir.filePath(QStringLiteral("vlastni.mlb"));
  ASSERT_TRUE(data.SetCalibration(c));
  ASSERT_TRUE(files.SaveProjectTo(own));
  // SetFileName makes this the project's own file, so the next save updates it in place; the
  // calibration section must still disappear once ClearCalibration has removed it.
  files.SetFileName(own);
  EXPECT_TRUE(ReadAll(own).contains(QStringLiteral("[Kalibrace]")));
  data.ClearCalibration();
  ASSERT_TRUE(files.SaveProjectTo(own));
  EXPECT_FALSE(ReadAll(own).contains(QStringLiteral("[Kalibrace]")));
  TIniFile back;
  ASSERT_TRUE(back.LoadFromFile(own));
  TProjectData p;
  ASSERT_TRUE(ReadProject(back, p));
  EXPECT_FALSE(p.calibration.has_value());
}

// A write that fails (a full disk) leaves the project whole and says why;
// the folder's problem is named too.
TEST_F(ProjectFile, AFailedSaveKeepsTheOldProjectAndSaysWhy) {
  QTemporaryDir dir;
  const QString video = dir.filePath(QStringLiteral("pokus.avi"));
  WriteAll(video, "v");
  Host host(view);
  host.OpenVideo(video);
  Dialogs dialogs;
  TProjectFiles files(data, host, dialogs);
  BuildMeasurement(data, view);
  const QString project = dir.filePath(QStringLiteral("hod.mlb"));
  dialogs.answers << project;
  ASSERT_TRUE(files.SaveProject());
  const QString before = ReadAll(project);
  view.current = 30;
  data.PlaceMark(Px(view, 0.7, 0.7));
  {
    // Every write made through the hook fails as on a full disk. The hook is cleared inside the
    // block, before the checks, so later writes in this test succeed.
    SetWriteHookForTests([](int, const char*, std::size_t) -> long {
      errno = ENOSPC;
      return -1;
    });
    dialogs.answers << project;
    // The overwrite question is answered 1, "Ok", so the failing write is reached.
    box.answers = {1};  // overwrite: "Ok"
    EXPECT_FALSE(files.SaveProject());
    SetWriteHookForTests({});
  }
  // The failed save leaves the earlier file text unchanged.
  EXPECT_EQ(ReadAll(project), before);
  EXPECT_EQ(box.shown.back().Text(),
            project + QStringLiteral("\nUkládání souboru selhalo.\nNa disku není dost místa."));
  // A file standing where the folder should be.
  WriteAll(dir.filePath(QStringLiteral("soubor")), "x");
  // The folder part of this path is an existing file, so the save fails with a message naming that
  // problem.
  dialogs.answers << dir.filePath(QStringLiteral("soubor/hod.mlb"));
  EXPECT_FALSE(files.SaveProject());
  EXPECT_TRUE(box.shown.back().Text().endsWith(
      QStringLiteral("Uložení souboru selhalo.\nOvěřte, že cíl není chráněn proti zápisu.\n"
                     "V cestě k souboru stojí soubor tam, kde má být složka.")));
}

}  // namespace
}  // namespace mlb
