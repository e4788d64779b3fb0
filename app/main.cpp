// Motilab: measuring motion on videos for physics lessons.
// Usage: motilab [FILE] [--zoom PERCENT] [--screenshot OUT.png] [--save-as OUT.mlb]
//                [--results table|time|trajectory|vectors|formulas
//                 [--key KEYS]... [--menu PATH]...]
// --zoom magnifies the opened video around its centre; --results opens the
// results window on a view after the checks of its button; --screenshot writes
// a picture of the window (of the results window with --results) once the
// file is open and quits; --key sends keys named as xdotool names them
// ("shift", "ctrl+a", "F1") to the focused graph of the results window, and
// --menu triggers a results-window menu item by its caption path
// ("Zobrazení/Číslovat body"), both in the order given, before the
// screenshot; --save-as saves the
// opened file as a project, as "Uložit" does, and quits. With --screenshot or
// --save-as no dialog waits: messages go to standard error, and the exit code
// is 0 on success, 1 when a warning was shown or the work failed, 2 for a
// wrong command line.
#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include "app/UnitKeyNames.h"
#include "app/UnitMainForm.h"
#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitPaths.h"
#include "results/UnitResForm.h"
#include "video/UnitVideo.h"

namespace {

// Takes "--name VALUE" out of the arguments; false when the option is given
// without its value.
bool TakeOption(QStringList& args, const QString& name, QString& value) {
  const int i = args.indexOf(name);
  if (i < 0) return true;
  if (i + 1 >= args.size()) return false;
  value = args[i + 1];
  args.remove(i, 2);
  return true;
}

// The file dialogs of a headless save: the save dialog answers the path of
// the command line, an open dialog is cancelled.
class TFixedSaveDialogs : public mlb::TFileDialogs {
 public:
  explicit TFixedSaveDialogs(QString path) : path_(std::move(path)) {}
  QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&, const QString&, const QString&) override {
    return path_;
  }

 private:
  QString path_;
};

// Takes every "--key KEYS" and "--menu PATH" out of the arguments, in their
// order; false when one is given without its value.
bool TakeActions(QStringList& args, QList<QPair<QString, QString>>& actions) {
  for (int i = 0; i < args.size();) {
    if (args[i] != QLatin1String("--key") && args[i] != QLatin1String("--menu")) {
      ++i;
      continue;
    }
    if (i + 1 >= args.size()) return false;
    actions.append({args[i], args[i + 1]});
    args.remove(i, 2);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The runs that only write a file (or print) need no display.
  bool writesOnly = false;
  for (int i = 1; i < argc; ++i)
    writesOnly |= qstrcmp(argv[i], "--save-as") == 0 || qstrcmp(argv[i], "--screenshot") == 0 ||
                  qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0 ||
                  qstrcmp(argv[i], "--version") == 0;
  if (writesOnly && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Motilab"));
  QApplication::setApplicationVersion(QStringLiteral(MOTILAB_VERSION));
  // The interface language: MOTILAB_LANG, then the settings' choice, then
  // the system locale.
  mlb::InstallLanguage(mlb::ChooseLanguage(qEnvironmentVariable("MOTILAB_LANG"),
                                           mlb::LanguageSetting(mlb::SettingsFile()),
                                           QLocale::system().name()));
  // Spreadsheets handed over by runs that have ended go now.
  mlb::RemoveStaleTempFiles();
  QStringList args = QApplication::arguments().mid(1);
  // The options, or the version, printed; no window opens.
  if (args.contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << "motilab " << MOTILAB_VERSION << Qt::endl;
    return 0;
  }
  if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
    QTextStream out(stdout);
    out << mlb::Tr("Použití: motilab [SOUBOR] [volby]") << "\n\n"
        << mlb::Tr("SOUBOR: video nebo projekt (*.mlb), který se otevře.") << "\n\n";
    const std::pair<const char*, const char*> options[] = {
        {QT_TRANSLATE_NOOP("Motilab", "--zoom PROCENTA"),
         QT_TRANSLATE_NOOP("Motilab", "zvětší otevřené video kolem středu")},
        {"--results table|time|trajectory|vectors|formulas",
         QT_TRANSLATE_NOOP("Motilab", "otevře okno výsledků v tomto zobrazení")},
        {QT_TRANSLATE_NOOP("Motilab", "--key KLÁVESY"),
         QT_TRANSLATE_NOOP("Motilab", "pošle klávesy grafu okna výsledků (s --results)")},
        {QT_TRANSLATE_NOOP("Motilab", "--menu CESTA"),
         QT_TRANSLATE_NOOP("Motilab", "vybere položku nabídky okna výsledků (s --results)")},
        {QT_TRANSLATE_NOOP("Motilab", "--window NÁZEV"),
         QT_TRANSLATE_NOOP("Motilab", "ukáže jedno z oken programu")},
        {QT_TRANSLATE_NOOP("Motilab", "--screenshot VÝSTUP.png"),
         QT_TRANSLATE_NOOP("Motilab", "uloží obrázek okna a skončí (bez dialogů)")},
        {QT_TRANSLATE_NOOP("Motilab", "--save-as VÝSTUP.mlb"),
         QT_TRANSLATE_NOOP("Motilab", "uloží otevřený soubor jako projekt a skončí (bez dialogů)")},
        {"--version", QT_TRANSLATE_NOOP("Motilab", "zobrazí verzi")},
        {"--help", QT_TRANSLATE_NOOP("Motilab", "zobrazí tuto nápovědu")},
    };
    for (const auto& [option, text] : options)
      out << "  " << mlb::Tr(option) << "\n      " << mlb::Tr(text) << "\n";
    out << "\n"
        << mlb::Tr(
               "S --screenshot nebo --save-as jdou zprávy na standardní chybový výstup; "
               "návratový kód je 0 při úspěchu, 1 po varování nebo selhání, 2 pro chybný "
               "příkaz.")
        << "\n"
        << mlb::Tr("NÁZEV okna: %1").arg(mlb::TMainForm::WindowNames().join(QStringLiteral(", ")))
        << Qt::endl;
    return 0;
  }
  QString screenshot, saveAs, zoomText, resultsView, windowName;
  const QStringList viewNames = {QStringLiteral("table"), QStringLiteral("time"),
                                 QStringLiteral("trajectory"), QStringLiteral("vectors"),
                                 QStringLiteral("formulas")};
  QList<QPair<QString, QString>> actions;
  if (!TakeActions(args, actions) ||
      !TakeOption(args, QStringLiteral("--screenshot"), screenshot) ||
      !TakeOption(args, QStringLiteral("--save-as"), saveAs) ||
      !TakeOption(args, QStringLiteral("--zoom"), zoomText) ||
      !TakeOption(args, QStringLiteral("--results"), resultsView) ||
      !TakeOption(args, QStringLiteral("--window"), windowName) || args.size() > 1 ||
      (!windowName.isEmpty() && !mlb::TMainForm::WindowNames().contains(windowName)) ||
      (!saveAs.isEmpty() && args.isEmpty()) ||
      (!resultsView.isEmpty() && (args.isEmpty() || !viewNames.contains(resultsView))) ||
      (!actions.isEmpty() && resultsView.isEmpty())) {
    QTextStream(stderr) << "usage: motilab [FILE] [--zoom PERCENT] [--screenshot OUT.png] "
                           "[--save-as OUT.mlb] [--results table|time|trajectory|vectors|formulas "
                           "[--key KEYS]... [--menu PATH]...] "
                           "[--window "
                        << mlb::TMainForm::WindowNames().join(QLatin1Char('|')) << "]" << Qt::endl;
    return 2;
  }
  const int zoom = zoomText.toInt();
  const bool headless = !screenshot.isEmpty() || !saveAs.isEmpty();
  mlb::TStreamMessageBox messages;
  mlb::TMainForm window(QString(), nullptr, headless ? &messages : nullptr);
  TFixedSaveDialogs saveDialogs(saveAs);
  if (!saveAs.isEmpty()) window.SetFileDialogs(&saveDialogs);
  // A headless run ends before a background check would: its outcome must
  // not depend on timing (mlbtool timing is the door for the check).
  window.CheckFrameTimes = !headless;
  window.show();
  // The command line is read once the window is shown.
  QTimer::singleShot(0, &window, [&] {
    // Work left unsaved by a run that did not end is offered back first.
    if (!headless) window.OfferRecovery();
    const bool opened = window.OpenFromCommandLine(args);
    if (zoom > 100 && window.View().Opened())
      window.View().SetZoomAt(zoom, window.View().width() / 2, window.View().height() / 2);
    bool ok = args.isEmpty() || opened;
    if (!saveAs.isEmpty()) ok = ok && window.SaveProjectFile();
    // The results window on a view, after the checks of its button.
    const bool results = !resultsView.isEmpty();
    if (results && ok)
      ok = window.ResultsCommand(static_cast<int>(viewNames.indexOf(resultsView)), !headless);
    // Keys and menu items on the results window, as a user gives them.
    if (results && ok) {
      mlb::results::TResForm& form = window.ResultsWindow();
      for (const auto& [kind, value] : actions) {
        QString error;
        const bool done = kind == QLatin1String("--key") ? mlb::SendKeyNames(form, value, &error)
                                                         : form.TriggerMenu(value, &error);
        if (!done) {
          QTextStream(stderr) << (kind == QLatin1String("--key") ? "unknown key: "
                                                                 : "no such menu item here: ")
                              << error << Qt::endl;
          QApplication::exit(2);
          return;
        }
      }
    }
    // One of the program's windows, shown without waiting on it.
    QWidget* shown = nullptr;
    if (!windowName.isEmpty() && ok) {
      shown = window.ShowWindow(windowName);
      ok = shown != nullptr;
      if (!ok) QTextStream(stderr) << windowName << ": cannot be shown now" << Qt::endl;
    }
    if (screenshot.isEmpty()) {
      if (headless) QApplication::exit(ok && !messages.warned ? 0 : 1);
      return;
    }
    QTimer::singleShot(500, &window, [&window, &messages, screenshot, ok, results, shown] {
      const bool saved = (shown           ? shown->grab()
                          : results && ok ? window.ResultsWindow().grab()
                                          : window.grab())
                             .save(screenshot);
      if (!saved) QTextStream(stderr) << "cannot write " << screenshot << Qt::endl;
      QApplication::exit(ok && saved && !messages.warned ? 0 : 1);
    });
  });
  return QApplication::exec();
}
