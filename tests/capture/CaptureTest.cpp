// The capture controller over a fake camera, one clock tick at a time: the
// start delay and its countdown, the duration, the status text, the save
// step (".avi" added, existing names refused, a failed copy keeps the
// recording), fresh temporary names, release during the delay, a camera
// that fails while recording, and the "Capture" settings.
#include <gtest/gtest.h>

#include <map>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "capture/UnitCapture.h"
#include "tests/capture/FakeCamera.h"

namespace mlb {
namespace {

class Capture : public ::testing::Test {
 protected:
  Capture() : capture(camera, temp.path()) {
    capture.Message = [this](bool warning, const QStringList& text, const QString& path,
                             bool pathFirst) {
      const QString at = path.isEmpty() ? QString() : QStringLiteral("@") + path;
      messages << (warning ? QStringLiteral("! ") : QString()) +
                      (pathFirst ? at + QLatin1Char(' ') + text.join(QLatin1Char(' '))
                                 : text.join(QLatin1Char(' ')) +
                                       (at.isEmpty() ? at : QLatin1Char(' ') + at));
    };
    capture.AskSaveName = [this](const QString& proposed) {
      proposals << proposed;
      return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    capture.Beep = [this] { ++beeps; };
    capture.OnSaved = [this] { ++saved; };
    capture.OnNotSaved = [this] { ++notSaved; };
    capture.LastFolder = &lastFolder;
    camera.SelectDevice(0);
  }
  TFakeCamera camera;
  QTemporaryDir temp, target;
  TCapture capture;
  QStringList messages, proposals, answers;
  QString lastFolder;
  int beeps = 0, saved = 0, notSaved = 0;
};

TEST_F(Capture, DelayThenDuration) {
  capture.DelayOn = true;
  capture.StartDelay = 5;
  capture.DurationOn = true;
  capture.RecordDuration = 10;
  capture.ToggleRecording();
  EXPECT_FALSE(capture.IsRecording());
  EXPECT_TRUE(capture.ClockRunning());
  QStringList status;
  for (int t = 1; t <= 4; ++t) {
    capture.Tick();
    status << capture.StatusText();
  }
  EXPECT_EQ(status, QStringList({QStringLiteral("nahrávání začne za 4 sekund(u)"),
                                 QStringLiteral("nahrávání začne za 3 sekund(u)"),
                                 QStringLiteral("nahrávání začne za 2 sekund(u)"),
                                 QStringLiteral("nahrávání začne za 1 sekund(u)")}));
  EXPECT_FALSE(capture.IsRecording());
  capture.Tick();  // the fifth: beep and start
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(capture.IsRecording());
  camera.frames = 42;
  EXPECT_EQ(capture.StatusText(),
            QStringLiteral("Počet nahraných snímků: 42   Počet ztracených snímků: 0"));
  answers = {target.filePath(QStringLiteral("clip"))};
  for (int t = 6; t < 15; ++t) capture.Tick();
  EXPECT_TRUE(capture.IsRecording());
  // The recording ends on the stream's own time: 10 s at 30 frames/s.
  camera.frames = 299;
  capture.Tick();
  EXPECT_TRUE(capture.IsRecording());
  camera.frames = 300;
  capture.Tick();  // the sixteenth, with 300 frames written, stops
  EXPECT_FALSE(capture.IsRecording());
  EXPECT_FALSE(capture.ClockRunning());
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(capture.OutputFile, target.filePath(QStringLiteral("clip.avi")));  // ".avi" added
  EXPECT_TRUE(QFile::exists(capture.OutputFile));
  EXPECT_FALSE(QFile::exists(camera.file));  // the temporary file went with it
  EXPECT_EQ(lastFolder, target.path());
}

TEST_F(Capture, DurationOnlyAndNeither) {
  capture.DurationOn = true;
  capture.RecordDuration = 10;
  answers = {target.filePath(QStringLiteral("a.AVI"))};
  capture.ToggleRecording();
  EXPECT_TRUE(capture.IsRecording());
  // A camera that delivers nothing still ends, two seconds past the duration.
  for (int t = 1; t < 12; ++t) capture.Tick();
  EXPECT_TRUE(capture.IsRecording());
  capture.Tick();
  EXPECT_FALSE(capture.IsRecording());
  EXPECT_EQ(capture.OutputFile, target.filePath(QStringLiteral("a.AVI")));  // kept as typed
  // Neither: until the button is pressed again.
  capture.DurationOn = false;
  answers = {target.filePath(QStringLiteral("b.avi"))};
  capture.ToggleRecording();
  for (int t = 0; t < 100; ++t) capture.Tick();
  EXPECT_TRUE(capture.IsRecording());
  capture.ToggleRecording();
  EXPECT_FALSE(capture.IsRecording());
  EXPECT_EQ(saved, 2);
}

TEST_F(Capture, RecordingsThatCannotBeSavedAreKept) {
  // An earlier unsaved recording: its name is not reused, nor the file touched.
  QFile old(QDir(temp.path()).filePath(QStringLiteral("Záznam Motilab0.avi")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier");
  old.close();
  // An existing target is refused, then the copy fails (a file stands where
  // the folder should be): the recording stays, the user is told where.
  QFile existing(target.filePath(QStringLiteral("taken.avi")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  answers = {target.filePath(QStringLiteral("taken.avi")),
             target.filePath(QStringLiteral("taken.avi/inside.avi"))};
  capture.ToggleRecording();
  const QString recorded = camera.file;
  EXPECT_EQ(QFileInfo(recorded).fileName(), QStringLiteral("Záznam Motilab1.avi"));
  capture.ToggleRecording();
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(notSaved, 1);
  ASSERT_GE(messages.size(), 3);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("již existuje")));
  // The file that exists comes first in the message.
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("! @"))) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains(QStringLiteral("selhalo")));
  EXPECT_TRUE(messages[2].endsWith(QStringLiteral("@") + recorded));
  EXPECT_TRUE(QFile::exists(recorded));
  EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("taken.avi"))).size(), 0);
  // A cancelled save keeps it too; both are offered again later.
  answers.clear();
  capture.ToggleRecording();
  capture.ToggleRecording();
  EXPECT_EQ(capture.KeptRecordings().size(), 3);
  int asked = 0;
  capture.AskSaveKept = [&](const QString&) { return ++asked == 1; };
  answers = {target.filePath(QStringLiteral("earlier.avi"))};
  capture.OfferKept();
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(QFile::exists(target.filePath(QStringLiteral("earlier.avi"))));
  EXPECT_EQ(capture.KeptRecordings().size(), 2);
}

// A link planted under the next recording's name is never followed: the
// recording takes another name, created for its owner alone.
TEST_F(Capture, APlantedLinkIsNeverFollowed) {
  const QString victim = target.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(
      QFile::link(victim, QDir(temp.path()).filePath(QStringLiteral("Záznam Motilab0.avi"))));
  capture.ToggleRecording();
  EXPECT_EQ(QFileInfo(camera.file).fileName(), QStringLiteral("Záznam Motilab1.avi"));
  EXPECT_FALSE(QFileInfo::exists(victim));
  EXPECT_EQ(
      QFileInfo(camera.file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
      QFileDevice::Permissions());
  answers.clear();
  capture.ToggleRecording();
  EXPECT_FALSE(QFileInfo::exists(victim));
}

TEST_F(Capture, ReleaseDuringTheDelayAndAFailingCamera) {
  capture.DelayOn = true;
  capture.StartDelay = 3;
  capture.ToggleRecording();
  capture.Tick();
  capture.Release();
  EXPECT_FALSE(capture.ClockRunning());
  for (int t = 0; t < 5; ++t) capture.Tick();  // a stray tick starts nothing
  EXPECT_EQ(camera.starts, 0);
  // A start that fails is tried again at the next tick.
  capture.DelayOn = false;
  capture.DurationOn = true;
  capture.RecordDuration = 20;
  camera.failStart = true;
  capture.ToggleRecording();
  EXPECT_EQ(camera.starts, 1);
  camera.failStart = false;
  capture.Tick();
  EXPECT_TRUE(capture.IsRecording());
  // The camera unplugged while recording: the recording ends and is offered.
  answers = {target.filePath(QStringLiteral("unplugged.avi"))};
  camera.error = QStringLiteral("Could not read from resource.");
  capture.Tick();
  EXPECT_FALSE(capture.IsRecording());
  EXPECT_FALSE(capture.ClockRunning());
  EXPECT_TRUE(QFile::exists(target.filePath(QStringLiteral("unplugged.avi"))));
  EXPECT_TRUE(messages.last().contains(QStringLiteral("odpojeno")));
  EXPECT_FALSE(camera.previewing);
}

TEST_F(Capture, SettingsRoundTripAndMessages) {
  std::map<QString, QString> ini{
      {QStringLiteral("Device"), QStringLiteral("laptop camera")},
      {QStringLiteral("Format"), QStringLiteral("1280x720, 30 fps, MJPEG")},
      {QStringLiteral("Codec"), QStringLiteral("MPEG-4")}};
  capture.ReadSetting = [&](const QString& k) { return ini[k]; };
  capture.WriteSetting = [&](const QString& k, const QString& v) { ini[k] = v; };
  capture.ApplyPendingSettings();
  EXPECT_EQ(camera.device, 1);  // the name compared ignoring case
  EXPECT_EQ(camera.format, 1);
  EXPECT_EQ(camera.codec, 1);
  camera.SelectDevice(0);
  camera.SelectCodec(-1);
  capture.SaveSettings();
  EXPECT_EQ(ini[QStringLiteral("Device")], QStringLiteral("USB Camera"));
  EXPECT_EQ(ini[QStringLiteral("Format")], QStringLiteral("640x480, 30 fps"));
  EXPECT_EQ(ini[QStringLiteral("Codec")], QString());
  EXPECT_EQ(ini[QStringLiteral("Framework")], QStringLiteral("1"));
  // A saved device that is gone: none chosen; no camera at all: the message.
  TFakeCamera other;
  TCapture c2(other, temp.path());
  c2.ReadSetting = [](const QString& k) {
    return k == QLatin1String("Device") ? QStringLiteral("Gone") : QString();
  };
  c2.ApplyPendingSettings();
  EXPECT_FALSE(c2.HasDevice());
  QStringList shown;
  c2.Message = [&](bool, const QStringList& t, const QString&, bool) { shown << t.join(' '); };
  EXPECT_FALSE(c2.StartPreview());
  other.names.clear();
  EXPECT_FALSE(c2.StartPreview());
  EXPECT_EQ(shown,
            QStringList({QStringLiteral("Není vybráno žádné zařízení pro nahrávání videa."),
                         QStringLiteral("Žádné zařízení pro nahrávání videa nebylo detekováno.")}));
}

}  // namespace
}  // namespace mlb
