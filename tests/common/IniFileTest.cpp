/*
 * Exercises TIniFile on text and on files. Lookups ignore case, while stored names keep their
 * spelling and order. Writes change lines in place and leave comments and other lines where they
 * were. A legacy-encoded file is read and then saved back as UTF-8, a real written with WriteFloat
 * reads back as the identical double, and loads or saves on bad paths return false with an error
 * text.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include "common/UnitIniFile.h"
#include "common/UnitNumberFormat.h"

namespace mlb {
namespace {

// The stray line before any section is ignored, and CRLF and LF endings mix freely. Spaces around
// keys and values are trimmed and surrounding quotes dropped. The first of two equal keys wins,
// and "0,04" reads with a comma separator. "0x1F" reads as 31, a non-number falls back to the
// default, and Keys lists names as spelled, in file order.
TEST(IniFile, ReadsCaseInsensitivelyAndTrimsAsWindowsDoes) {
  TIniFile ini;
  ini.LoadFromText(
      QStringLiteral("stray line before any section\n"
                     "[Main]\r\n"
                     "  Version = 3 \r\n"
                     "; a comment\n"
                     "Name= \"bodu číslo1\" \n"
                     "Name=second occurrence ignored\n"
                     "[Video]\n"
                     "FileName=/tmp/a b.avi\n"
                     "Delay=0,04\n"
                     "Hex=0x1F\n"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("version"), 0), 3);
  EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("NAME"), {}),
            QStringLiteral("bodu číslo1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Video"), QStringLiteral("FileName"), {}),
            QStringLiteral("/tmp/a b.avi"));
  EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("Video"), QStringLiteral("Delay"), 0), 0.04);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Video"), QStringLiteral("Hex"), 0), 31);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Video"), QStringLiteral("FileName"), -5), -5);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Nope"), QStringLiteral("x"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_EQ(ini.Keys(QStringLiteral("main")),
            (QStringList{QStringLiteral("Version"), QStringLiteral("Name")}));
}

// Writing "Y" replaces the existing y line where it stands (2 becomes 20). The new key "w" goes at
// the end of [A], before [B], a missing section is added at the end of the text, and true is
// written as 1. Deleting x leaves the comment line in place.
TEST(IniFile, UpdatesInPlaceKeepingOtherLinesAndOrder) {
  TIniFile ini;
  ini.LoadFromText(QStringLiteral("[A]\nx=1\n; note\ny=2\n[B]\nz=3\n"));
  ini.WriteInteger(QStringLiteral("a"), QStringLiteral("Y"), 20);
  ini.WriteString(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("new"));
  ini.WriteBool(QStringLiteral("C"), QStringLiteral("flag"), true);
  EXPECT_EQ(ini.ToText(), QStringLiteral("[A]\nx=1\n; note\ny=20\nw=new\n[B]\nz=3\n[C]\nflag=1\n"));
  ini.DeleteKey(QStringLiteral("A"), QStringLiteral("x"));
  ini.EraseSection(QStringLiteral("b"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("B")));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("y"), 0), 20);
  EXPECT_EQ(ini.ToText(), QStringLiteral("[A]\n; note\ny=20\nw=new\n[C]\nflag=1\n"));
}

// Text saved in a legacy encoding loads as the same Unicode string, and after the save its bytes
// are UTF-8. A save into a missing folder fails and fills `error`; a load of a missing file fails
// too.
TEST(IniFile, ReadsWindows1250AndWritesUtf8Atomically) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("old.mlb"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "[Grid]\nSystemName0=Šíp čočky" in Windows-1250.
    f.write(QByteArray("[Grid]\r\nSystemName0=\x8a\xedp \xe8o\xe8ky\r\n"));
  }
  TIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(path));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Grid"), QStringLiteral("SystemName0"), {}),
            QStringLiteral("Šíp čočky"));
  ini.WriteFloat(QStringLiteral("Grid"), QStringLiteral("Length"), 0.5);
  ASSERT_TRUE(ini.SaveToFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray saved = f.readAll();
  EXPECT_TRUE(saved.contains("SystemName0=\xc5\xa0\xc3\xadp"));  // UTF-8 now
  TIniFile again;
  ASSERT_TRUE(again.LoadFromFile(path));
  EXPECT_DOUBLE_EQ(again.ReadFloat(QStringLiteral("grid"), QStringLiteral("length"), 0), 0.5);
  // A save into a folder that does not exist fails and reports it.
  QString error;
  EXPECT_FALSE(ini.SaveToFile(dir.filePath(QStringLiteral("missing/x.mlb")), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(again.LoadFromFile(dir.filePath(QStringLiteral("none.mlb")), &error));
}

// Reals are written in the general form with as few digits as read back to
// the same double; plain values keep their short form.
TEST(IniFile, RealsReadBackExactly) {
  // Each value is written and read back under the same key, and the text stays within 24
  // characters.
  TIniFile ini;
  for (const double v :
       {1.0 / 30.0, 1.0 / 3.0, 0.1, 2.0 / 3.0 * 1e-7, 1e300 / 7.0, -M_PI, 0.5, 25.0, 1.0 / 29.97}) {
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("v"), v);
    const QString text = ini.ReadString(QStringLiteral("S"), QStringLiteral("v"), {});
    // This compares exactly, not within a tolerance, so the written digits must restore the very
    // same double.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("v"), 0), v) << text.toStdString();
    EXPECT_LE(text.size(), 24);
  }
  // Both sides pass through NormalizeDecimalSeparators, so the check holds whichever separator
  // WriteFloat uses.
  ini.WriteFloat(QStringLiteral("S"), QStringLiteral("v"), 0.04);
  EXPECT_EQ(
      NormalizeDecimalSeparators(ini.ReadString(QStringLiteral("S"), QStringLiteral("v"), {})),
      NormalizeDecimalSeparators(QStringLiteral("0.04")));
}

}  // namespace
}  // namespace mlb
