// mlbtool capture: a recording made as the capture mode makes it (the same
// controller: temporary file in the settings folder, delay, duration, the
// save step), for scripts and acceptance checks; --list shows the cameras,
// their formats and their own settings, --set changes one of those before
// the recording.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "backends/gstreamer/UnitDSCapture.h"
#include "capture/UnitCapture.h"
#include "cli/Commands.h"
#include "common/UnitPaths.h"

namespace mlb::cli {

// Returns 2 for bad syntax, 1 when the camera, format, control or recording fails, and 0 only when
// the capture controller reports the file saved. The device is picked by exact name, then the
// first format matching --size and --rate, then the --set controls, then the codec. The recording
// itself is driven by the controller's callbacks inside the Qt event loop.
int RunCapture(const QStringList& args, QTextStream& out, QTextStream& err) {
  const char* usage =
      "mlbtool capture OUT.avi --device NAME|test [--seconds S] [--delay D] "
      "[--size WxH] [--rate R] [--codec raw|mjpeg|mpeg4] [--set CONTROL=VALUE]...\n"
      "       mlbtool capture --list\n";
  QString output, device, codec = QStringLiteral("mjpeg");
  double seconds = 3, rate = 0;
  int delay = 0;
  QSize size;
  bool list = false;
  QList<std::pair<quint32, int>> settings;
  // Each option takes the next argument as its value and skips it through the ++i at the end of
  // the loop. --list and the first bare argument take only themselves; a second bare argument is
  // reported as a bad argument.
  for (int i = 0; i < args.size(); ++i) {
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    bool ok = true;
    if (args[i] == QLatin1String("--list")) {
      list = true;
      continue;
    }
    if (!args[i].startsWith(QLatin1String("--")) && output.isEmpty()) {
      output = args[i];
      continue;
    }
    // A missing value (the option is last) and an empty value are both refused before the option's
    // name is even matched.
    if (next.isEmpty())
      ok = false;
    else if (args[i] == QLatin1String("--device"))
      device = next;
    else if (args[i] == QLatin1String("--seconds"))
      seconds = next.toDouble(&ok), ok = ok && seconds >= 1;
    else if (args[i] == QLatin1String("--delay"))
      delay = next.toInt(&ok), ok = ok && delay >= 0;
    else if (args[i] == QLatin1String("--rate"))
      rate = next.toDouble(&ok), ok = ok && rate > 0;
    else if (args[i] == QLatin1String("--codec"))
      codec = next.toLower();
    else if (args[i] == QLatin1String("--set")) {
      const QStringList kv = next.split(QLatin1Char('='));
      bool idOk = false, valueOk = false;
      // The id is read with base 0, so "0x980900=10" gives id 0x980900 and value 10. Anything but
      // exactly one '=' leaves both flags false and fails; the pair pushed below is never used
      // then, because the command returns at once.
      const quint32 id = kv.size() == 2 ? kv[0].toUInt(&idOk, 0) : 0;
      const int value = kv.size() == 2 ? kv[1].toInt(&valueOk) : 0;
      ok = idOk && valueOk;
      settings.push_back({id, value});
    } else if (args[i] == QLatin1String("--size")) {
      const QStringList wh = next.split(QLatin1Char('x'));
      // "640x480" gives QSize(640, 480); a part that is not a number becomes 0, the size is empty
      // and the option is refused.
      size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
      ok = size.isValid() && !size.isEmpty();
    } else
      ok = false;
    if (!ok) {
      err << "mlbtool capture: " << BadArgument(args[i]) << "\n" << Usage(usage);
      return 2;
    }
    ++i;
  }
  // The variable is set before the camera object is made and its device list read, so that both
  // see it.
  if (device == QLatin1String("test")) qputenv("MOTILAB_TEST_CAMERA", "1");
  TDSCapture camera;
  const QStringList devices = camera.Devices();
  // --list ignores the output and device. Each device is selected in turn, because the formats and
  // controls printed belong to the selected device. The codec line is prefixed with "raw", the
  // choice that is not in the codec list.
  if (list) {
    for (int i = 0; i < devices.size(); ++i) {
      out << devices[i] << "\n";
      camera.SelectDevice(i);
      for (const TCaptureFormat& f : camera.Formats()) out << "\t" << f.Text() << "\n";
      for (const TCaptureControl& c : camera.Controls())
        out << "\tcontrol " << c.id << " \"" << c.name << "\" " << c.minimum << ".." << c.maximum
            << " default " << c.defaultValue << " value " << c.value
            << (c.inactive ? " inactive" : "") << "\n";
    }
    out << "codecs\traw " << camera.Codecs().join(QLatin1Char(',')) << "\n";
    return 0;
  }
  if (output.isEmpty() || device.isEmpty()) {
    err << Usage(usage);
    return 2;
  }
  // "test" stands for the test camera's own name; any other device must match a listed name
  // exactly.
  const QString name = device == QLatin1String("test") ? TDSCapture::TestCameraName() : device;
  const int index = static_cast<int>(devices.indexOf(name));
  if (index < 0 || !camera.SelectDevice(index)) {
    err << "mlbtool capture: " << Tr("kamera \"%1\" není (viz mlbtool capture --list)").arg(name)
        << "\n";
    return 1;
  }
  const QList<TCaptureFormat> formats = camera.Formats();
  // With no --size and no --rate, the first format is kept. When nothing matches, the index also
  // stays 0, so the test below checks the kept format again. For example, --rate 30 against
  // formats at 25 and 29.97: 29.97 is 0.03 away, not under 0.01, so the command fails.
  int format = formats.isEmpty() ? -1 : 0;
  for (int i = 0; i < formats.size(); ++i)
    if ((!size.isValid() || QSize(formats[i].width, formats[i].height) == size) &&
        (rate <= 0 || std::abs(formats[i].rate - rate) < 0.01)) {
      format = i;
      break;
    }
  if (format < 0 ||
      (size.isValid() && QSize(formats[format].width, formats[format].height) != size) ||
      (rate > 0 && std::abs(formats[format].rate - rate) >= 0.01)) {
    err << "mlbtool capture: " << Tr("kamera tento formát nemá (viz mlbtool capture --list)")
        << "\n";
    return 1;
  }
  camera.SelectFormat(format);
  // Controls are applied after the format is chosen, in command-line order, and the first refusal
  // stops the command with the camera's reason.
  for (const auto& [id, value] : settings) {
    QString why;
    if (!camera.SetControl(id, value, &why)) {
      err << "mlbtool capture: " << Tr("ovládací prvek %1 = %2: %3").arg(id).arg(value).arg(why)
          << "\n";
      return 1;
    }
  }
  const QStringList codecs = camera.Codecs();
  // raw selects codec index -1; the other two are looked up by their listed names in the camera's
  // codec list.
  if (codec == QLatin1String("raw"))
    camera.SelectCodec(-1);
  else if (codec == QLatin1String("mjpeg") || codec == QLatin1String("mpeg4"))
    camera.SelectCodec(static_cast<int>(codecs.indexOf(codec == QLatin1String("mjpeg")
                                                           ? QStringLiteral("Motion JPEG")
                                                           : QStringLiteral("MPEG-4"))));
  else {
    err << Usage(usage);
    return 2;
  }
  const QString folder = SettingsFolder();
  // The temporary recording goes to the settings folder, or to a private temporary folder when
  // there is no settings folder.
  TCapture capture(camera, folder.isEmpty() ? PrivateTempFolder() : folder);
  capture.DelayOn = delay > 0;
  capture.StartDelay = delay;
  capture.DurationOn = true;
  // The value is rounded half away from zero: 2.5 s records 3 s. --seconds is at least 1, so the
  // duration is too.
  capture.RecordDuration = static_cast<int>(std::lround(seconds));
  bool asked = false;
  // The first request for a name is answered with OUT; a second request can only follow a refusal,
  // and the empty answer ends the save.
  capture.AskSaveName = [&](const QString&) {
    if (asked) return QString();  // a second question: the name was refused
    asked = true;
    return output;
  };
  capture.Message = [&](bool, const QStringList& text, const QString& path, bool) {
    err << "mlbtool capture: " << text.join(QLatin1Char(' ')).trimmed();
    if (!path.isEmpty()) err << " " << path;
    err << "\n";
  };
  bool saved = false, done = false;
  // These flags are only read by the watch timer below and by the result check after the loop.
  capture.OnSaved = [&] { saved = done = true; };
  capture.OnNotSaved = [&] { done = true; };
  capture.OnTick = [&] { err << capture.StatusText() << "\n"; };
  // The list of kept recordings is taken before recording, so that after a failed save only the
  // files this run left behind are printed.
  if (!capture.StartPreview()) return 1;
  const QStringList keptBefore = capture.KeptRecordings();
  capture.ToggleRecording();
  // A clock that is not running after the toggle means neither the delay nor the recording
  // started.
  if (!capture.ClockRunning()) return 1;
  QTimer watch;
  watch.setInterval(50);
  // Polled every 50 ms: the loop ends once a save outcome arrives, or once the clock has stopped
  // with no recording in progress.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (done || (!capture.ClockRunning() && !capture.IsRecording())) QCoreApplication::exit(0);
  });
  watch.start();
  QCoreApplication::exec();
  // The counts are read before Release, while the camera still holds them.
  const std::int64_t written = camera.FramesWritten(), dropped = camera.FramesDropped();
  capture.Release();
  if (!saved) {
    for (const QString& f : capture.KeptRecordings())
      if (!keptBefore.contains(f)) out << "kept: " << f << "\n";
    return 1;
  }
  out << "frames\t" << written << "\ndropped\t" << dropped << "\nfile\t" << capture.OutputFile
      << "\n";
  return 0;
}

}  // namespace mlb::cli
