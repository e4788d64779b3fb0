// The export files read back: text bytes (UTF-8, CRLF, tabs), the .xlsx and
// .ods cells (header text, numbers written with a decimal comma stored as
// numbers, "#Nombre!" and undefined as empty cells), failed writes that leave
// the good file alone, the forced extension's overwrite question, and the
// hand-over to the analysis program through a fake program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include "common/UnitMessageBox.h"
#include "common/UnitNumberFormat.h"
#include "results/UnitServeur.h"
#include "results/UnitSpreadsheet.h"

namespace mlb::results {
namespace {

QByteArray ZipEntry(const QString& archive, const char* name) {
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
  if (!z) return {};
  QByteArray out;
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0) {
    zip_file_t* f = zip_fopen(z, name, 0);
    if (f) {
      out.resize(static_cast<int>(st.size));
      zip_fread(f, out.data(), st.size);
      zip_fclose(f);
    }
  }
  zip_close(z);
  return out;
}

TMatriceStr Sample() {
  return {{QStringLiteral("Úhel (rad) :"), QStringLiteral("0,5")},
          {QStringLiteral("t"), QStringLiteral("x")},
          {QStringLiteral("s"), QStringLiteral("m")},
          {QStringLiteral("čas"), QStringLiteral("x-ová souřadnice")},
          {QStringLiteral("0"), QStringLiteral("1,25")},
          {QStringLiteral("0,04"), QStringLiteral("#Nombre!")},
          {QStringLiteral("0,08"), QString()}};
}

class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(QLatin1Char(','));
    ASSERT_TRUE(dir.isValid());
  }
  QString Path(const QString& name) { return dir.filePath(name); }
  QTemporaryDir dir;
  TRecordingMessageBox box;
  TMessageBoxGuard guard{&box};
};

TEST_F(Export, TextLinesAreUtf8WithCrLf) {
  ASSERT_TRUE(WriteTextLines({QStringLiteral("t\tx"), QStringLiteral("čas\t1,5")}, Path("a.txt")));
  QFile f(Path("a.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("t\tx\r\n") + QStringLiteral("čas\t1,5").toUtf8() + "\r\n");
}

TEST_F(Export, OdsCellsAreTypedAndMimetypeComesFirstUncompressed) {
  ASSERT_TRUE(WriteOds(Sample(), Path("a.ods")));
  EXPECT_EQ(ZipEntry(Path("a.ods"), "mimetype"),
            QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
  // The first entry, stored: its bytes stand at offset 38 of the file.
  QFile f(Path("a.ods"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().mid(30, 8), QByteArray("mimetype"));
  const QByteArray content = ZipEntry(Path("a.ods"), "content.xml");
  EXPECT_TRUE(content.contains("table:name=\"Motilab\""));
  EXPECT_TRUE(content.contains("office:value-type=\"float\" office:value=\"1.25\""));
  EXPECT_TRUE(content.contains("office:value-type=\"float\" office:value=\"0.5\""));  // angle
  EXPECT_TRUE(content.contains(QStringLiteral("<text:p>x-ová souřadnice</text:p>").toUtf8()));
  EXPECT_FALSE(content.contains("Nombre"));
  EXPECT_TRUE(content.contains("office:value=\"0.04\"/><table:table-cell/>"));
}

TEST_F(Export, XlsxCellsAreNumbersAndTheSheetIsNamed) {
  ASSERT_TRUE(WriteXlsx(Sample(), Path("a.xlsx")));
  const QByteArray workbook = ZipEntry(Path("a.xlsx"), "xl/workbook.xml");
  EXPECT_TRUE(workbook.contains("name=\"Motilab\""));
  const QByteArray sheet = ZipEntry(Path("a.xlsx"), "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(sheet.contains("<c r=\"B5\"><v>1.25</v></c>"));
  EXPECT_TRUE(sheet.contains("<c r=\"B1\"><v>0.5</v></c>"));
  EXPECT_FALSE(sheet.contains("r=\"B6\""));                 // "#Nombre!" is an empty cell
  EXPECT_TRUE(sheet.contains("r=\"A2\" t=\"inlineStr\""));  // header rows are text
  // A one-column matrix.
  ASSERT_TRUE(
      WriteXlsx({{QStringLiteral("t")}, {}, {}, {}, {QStringLiteral("2,5")}}, Path("b.xlsx")));
  EXPECT_TRUE(ZipEntry(Path("b.xlsx"), "xl/worksheets/sheet1.xml").contains("<v>2.5</v>"));
}

TEST_F(Export, AFailedWriteLeavesTheGoodFile) {
  ASSERT_TRUE(WriteOds(Sample(), Path("good.ods")));
  const QByteArray before =
      QFile(Path("good.ods")).exists() ? ZipEntry(Path("good.ods"), "content.xml") : QByteArray();
  // A file standing where the folder should be.
  QFile blocker(Path("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QString why;
  EXPECT_FALSE(WriteOds(Sample(), Path("file/x.ods"), &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_FALSE(WriteXlsx(Sample(), Path("file/x.xlsx")));
  EXPECT_FALSE(WriteTextLines({QStringLiteral("a")}, Path("file/x.txt")));
  EXPECT_EQ(ZipEntry(Path("good.ods"), "content.xml"), before);
  // No temporary file is left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(Export, ForcedExtensionAsksBeforeReplacing) {
  TServeur s;
  s.Lignes = {QStringLiteral("t"), QStringLiteral("0")};
  s.ChooseTextFile = [this](const QString&) { return Path("data.csv"); };
  ASSERT_TRUE(s.ExporterTexte(QString()));
  EXPECT_TRUE(QFile::exists(Path("data.txt")));
  EXPECT_FALSE(QFile::exists(Path("data.csv")));
  // Again: data.txt exists; "Zrušit" keeps it.
  s.Lignes = {QStringLiteral("other")};
  box.shown.clear();
  box.answers = {0};
  EXPECT_FALSE(s.ExporterTexte(QString()));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("Chcete jej přepsat?")));
  QFile f(Path("data.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("t\r\n0\r\n"));
  EXPECT_EQ(ForceExtension(QStringLiteral("/a/graf.wmf"), QStringLiteral("bmp")),
            QStringLiteral("/a/graf.bmp"));
  EXPECT_EQ(ForceExtension(QStringLiteral("/a.b/graf"), QStringLiteral("svg")),
            QStringLiteral("/a.b/graf.svg"));
}

TEST_F(Export, SpreadsheetNoProgramTellsWhereTheFileIs) {
  TServeur s;
  s.TempFolder = dir.path();
  s.OpenFile = [](const QString&) { return false; };
  // The desktop cannot open it: a spreadsheet program on the PATH does.
  QStringList started;
  s.FindProgram = [](const QString& name) {
    return name == QLatin1String("soffice") ? QStringLiteral("/opt/office/soffice") : QString();
  };
  s.StartProgram = [&](const QString& program, const QStringList& args) {
    started << program << args;
    return true;
  };
  box.shown.clear();
  EXPECT_TRUE(s.ExporterTableur(Sample(), false));
  EXPECT_TRUE(box.shown.empty());
  ASSERT_EQ(started.size(), 3);
  EXPECT_EQ(started[0], QStringLiteral("/opt/office/soffice"));
  EXPECT_EQ(started[1], QStringLiteral("--calc"));
  EXPECT_EQ(started[2], s.LastFile());
  // None at all: the user is told where the file is.
  s.FindProgram = [](const QString&) { return QString(); };
  box.shown.clear();
  EXPECT_FALSE(s.ExporterTableur(Sample(), true));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(s.LastFile()));
  EXPECT_TRUE(QFile::exists(s.LastFile()));
  EXPECT_TRUE(s.LastFile().endsWith(QStringLiteral(".xlsx")));
  // By default the hand-over lands in the user's private folder, readable
  // by the user alone, under a name nobody can guess.
  QTemporaryDir runtime;
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  TServeur d;
  d.OpenFile = [](const QString&) { return true; };
  ASSERT_TRUE(d.ExporterTableur(Sample(), false));
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
  EXPECT_TRUE(d.LastFile().startsWith(runtime.path() + QStringLiteral("/motilab/Motilab_")));
  EXPECT_EQ(QFileInfo(d.LastFile()).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  EXPECT_GT(QFileInfo(d.LastFile()).size(), 0);
}

TEST_F(Export, AnalysisProgramHandOver) {
  // A fake program that records it was started.
  const QString program = Path("Regressi.EXE");
  const QString marker = Path("started");
  {
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
  }
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QString stored = program;
  TServeur s;
  s.ReadRegressiPath = [&] { return stored; };
  s.WriteRegressiPath = [&](const QString& p) { stored = p; };
  auto lines = [] {
    return QStringList{
        QStringLiteral("exe"),     QStringLiteral("date"),     QStringLiteral("angle"),
        QStringLiteral("t\tx\ty"), QStringLiteral("s\tm\tm"),  QStringLiteral("a\tb\tc"),
        QStringLiteral("0\t1\t2"), QStringLiteral("0,1\t\t3"), QStringLiteral("0,2\t\t\t")};
  };
  // 16 columns pass without a question; "Nahradit" fills the empty values.
  s.Lignes = lines();
  box.shown.clear();
  box.answers = {1};
  ASSERT_TRUE(s.LancerRegressi(16));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(
      box.shown[0].Text().startsWith(QStringLiteral("Tabulka obsahuje nedefinované hodnoty.")));
  EXPECT_EQ(s.Lignes[7], QStringLiteral("0,1\t0\t3"));
  EXPECT_EQ(s.Lignes[8], QStringLiteral("0,2\t0\t0\t"));
  EXPECT_TRUE(s.Lignes[1].isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
  // 17 columns ask; "Zrušit" stops.
  s.Lignes = lines();
  box.shown.clear();
  box.answers = {0};
  EXPECT_FALSE(s.LancerRegressi(17));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("(> 16)")));
  // A wrong stored path is erased and the search is offered: "Ok" opens it,
  // "Zrušit" does not.
  int searches = 0;
  s.SearchRegressi = [&] { ++searches; };
  for (int answer : {1, 0}) {
    stored = Path("notthere/Regressi.exe");
    box.shown.clear();
    box.answers = {answer};
    EXPECT_FALSE(s.LancerRegressi(3));
    EXPECT_TRUE(stored.isEmpty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].Text().contains(QStringLiteral("není možné najít program Regressi")));
  }
  EXPECT_EQ(searches, 1);
}

}  // namespace
}  // namespace mlb::results
