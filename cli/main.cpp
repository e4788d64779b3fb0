// mlbtool: the headless command-line program of Motilab. Scripts, benchmarks
// and acceptance checks drive the program through it without a display.
#include <cstdio>
#include <cstring>

#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTextStream>

#include "cli/Commands.h"
#include "common/UnitLanguage.h"
#include "common/UnitPaths.h"

namespace {

// The commands' syntax as written, each with what it does in the interface
// language.
void PrintHelp(QTextStream& out) {
  // One help entry pairs the command's syntax with its description.
  struct TCommandHelp {
    const char* synopsis;
    const char* text;
  };
  // QT_TRANSLATE_NOOP only marks each text for translation in the "Motilab" context and leaves the
  // source text here. mlb::Tr translates it when the help is printed. A synopsis may hold its own
  // line breaks and indentation for long syntax.
  static const TCommandHelp commands[] = {
      {"demo [--smooth none|speed|acceleration|both]",
       QT_TRANSLATE_NOOP("Motilab",
                         "označí simulovaný hod (míček vržený rychlostí 4 m/s pod úhlem 60°,\n"
                         "natočený při 25 snímcích/s) v datech měření a vypíše jeho polohy,\n"
                         "rychlosti a zrychlení")},
      {"eval [--degrees] \"EXPRESSION\"",
       QT_TRANSLATE_NOOP("Motilab",
                         "vyhodnotí výraz podle pravidel kalkulačky (čísla, pi, + - * / ^,\n"
                         "SIN COS TAN ARCSIN ARCCOS ARCTAN LN LOG EXP ABS SQRT; radiány,\n"
                         "s --degrees stupně)")},
      {"fit MODEL FILE.tsv\n  fit MODEL FILE.mlb --quantity Q --point N [--size WIDTHxHEIGHT]",
       QT_TRANSLATE_NOOP("Motilab",
                         "proloží model (affine, constant, exponential, parabola, proportional,\n"
                         "sine, sine-exp, sine-lin) dvěma sloupci oddělenými tabulátorem (t, y)\n"
                         "nebo veličinou Q (x, y, vx, v, ...) bodu N projektu; vypíše rovnici,\n"
                         "parametry, stav a statistiku")},
      {"table FILE.mlb [--frame fixed|transparent] [--smooth none|speed|acceleration|both]\n"
       "        [--size WIDTHxHEIGHT] [--formulas [--constant NAME=VALUE [--unit U]]...\n"
       "        [--add FORMULA [--unit U] [--comment C]]... [--delete NAME]...\n"
       "        [--project OUT.mlb]]",
       QT_TRANSLATE_NOOP("Motilab",
                         "vypíše tabulku výsledků (nebo tabulku vzorců) projektu jako řádky\n"
                         "oddělené tabulátorem, které jdou do schránky; s --formulas se nejprve\n"
                         "přidají nebo smažou konstanty a vzorce (zkontrolované jako v okně\n"
                         "vzorců; odmítnutý ukončí běh chybou) a --project s nimi zapíše projekt")},
      {"probe FILE [--framework vfw|ds|ffmpeg]",
       QT_TRANSLATE_NOOP("Motilab",
                         "rozhraní, které video otevře, počet snímků, velikost, frekvence,\n"
                         "délka a komentář videa")},
      {"frame FILE N OUT.png [--framework ...]",
       QT_TRANSLATE_NOOP("Motilab", "zapíše snímek N (od 0) jako obrázek")},
      {"frames FILE [--framework ...]",
       QT_TRANSLATE_NOOP("Motilab", "dekóduje postupně všechny snímky a vypíše snímky za sekundu")},
      {"render FILE.mlb N OUT.png [--zoom 100..800] [--video FILE] [--window]",
       QT_TRANSLATE_NOOP("Motilab",
                         "zapíše snímek N (od 0) videa projektu s měřením (značky, osy, vrstva)\n"
                         "tak, jak ho ukazuje zobrazení (--window: celý ovládací prvek,\n"
                         "posuvníky a lupa)")},
      {"plot FILE.mlb OUT.png|OUT.svg --view time|trajectory|vectors\n"
       "       [--quantity x|y|vx|vy|v|ax|ay|a|O|R|w] [--point N] [--model NAME]\n"
       "       [--frame fixed|transparent] [--image] [--width W --height H] [--size WxH]",
       QT_TRANSLATE_NOOP("Motilab",
                         "nakreslí graf okna výsledků: veličinu v závislosti na čase, trajektorie\n"
                         "nebo trajektorie s vektory rychlosti (v) či zrychlení (a) (--image:\n"
                         "za nimi snímek videa); --model proloží modelem jeden bod a vypíše ho")},
      {"export FILE.mlb OUT.txt|xlsx|ods|csv|svg|png|pdf [--view table|time|trajectory|vectors]\n"
       "       [--quantity Q --point N] [--frame fixed|transparent]\n"
       "       [--smooth none|speed|acceleration|both] [--size WxH]",
       QT_TRANSLATE_NOOP("Motilab",
                         "soubory exportů okna výsledků: tabulka jako text, sešit Excelu nebo\n"
                         "OpenDocument; graf jako SVG, PNG nebo stránka PDF")},
      {"write-video FILE.(mlb|avi|mp4...) OUT.avi [--framework vfw|ds|ffmpeg]\n"
       "       [--codec mjpg|ENCODER|mpeg4|none] [--size WxH | --crop L,T,R,B] [--blank-missing]",
       QT_TRANSLATE_NOOP("Motilab",
                         "zapíše ponechané snímky videa projektu (jeho střih: vynechané snímky,\n"
                         "časové posuny) nebo videa jako soubor AVI s jeho přesnou frekvencí")},
      {"track VIDEO --frame F (--circle CX,CY,R | --polygon X1,Y1,X2,Y2,...) [--to LAST]\n"
       "       [--step K] [--radius R] [--forbid X1,Y1,...]... [--fix FRAME:X,Y]...\n"
       "       [--project OUT.mlb]",
       QT_TRANSLATE_NOOP("Motilab",
                         "sleduje předmět uvnitř obrysu (pixely snímku) od snímku F: řádek na\n"
                         "snímek: snímek, x, y (desetiny), shoda; snímek, kde předmět nebyl\n"
                         "nalezen: snímek, -, -, shoda; --fix dá předmět na snímku FRAME na\n"
                         "místo X,Y a sleduje od něj dál")},
      {"calibrate FILE.mlb --rect X1,Y1,...,X4,Y4 --rect-size W,H [--line X,Y,...]... [--k1 K]\n"
       "       --out OUT.mlb",
       QT_TRANSLATE_NOOP("Motilab",
                         "kalibrace roviny (obdélník v rovině pohybu, rovné hrany pro objektiv)\n"
                         "zapsaná do kopie projektu; rohy v libovolném pořadí, šířka W patří\n"
                         "straně nejbližší vodorovné, výška H druhé; -1 < k1 < 1")},
      {"timing VIDEO [--times] [--project OUT.mlb]",
       QT_TRANSLATE_NOOP("Motilab",
                         "frekvence časové mřížky snímků, frekvence zpomaleného záznamu,\n"
                         "chybějící a opakované snímky; --times: čas každého ponechaného snímku\n"
                         "s opravami; --project: projekt s použitými opravami")},
      {"capture OUT.avi --device NAME|test [--seconds S] [--delay D] [--size WxH] [--rate R]\n"
       "       [--codec raw|mjpeg|mpeg4] [--set CONTROL=VALUE]...   |   capture --list",
       QT_TRANSLATE_NOOP("Motilab",
                         "nahrává z kamery jako režim zachytávání (test: vytvořený obraz);\n"
                         "záznam, který nelze uložit, se ponechá (\"kept: CESTA\")")},
      {"to-images VIDEO|FILE.mlb OUT.bmp [--size WxH]",
       QT_TRANSLATE_NOOP("Motilab",
                         "ponechané snímky jako očíslované obrázky BMP (OUT_000.bmp ...)")},
      {"from-images FIRST_PICTURE OUT.avi --rate R [--framework vfw|ds|ffmpeg] [--codec NAME|none]",
       QT_TRANSLATE_NOOP(
           "Motilab", "obrázek a jeho očíslovaní následovníci jako video (obrázky se jen čtou)")},
      {"make-sample FRAMES_DIR PROJECT.mlb [PROJECT_EN.mlb]",
       QT_TRANSLATE_NOOP("Motilab",
                         "nakreslí ukázkový pokus (vržený míček a metrovou tyč) jako obrázky\n"
                         "a zapíše jeho změřený projekt")},
      {"project-info FILE.mlb",
       QT_TRANSLATE_NOOP("Motilab",
                         "vypíše, co soubor projektu obsahuje: video, dobu snímku, body a\n"
                         "značky, měřítko, počátek, úhel osy, vzorce")},
      {"--help", QT_TRANSLATE_NOOP("Motilab", "zobrazí tuto nápovědu")},
      {"--version", QT_TRANSLATE_NOOP("Motilab", "zobrazí verzi")},
  };
  // Every description line is indented by 18 spaces under its synopsis.
  const QString indent(18, QLatin1Char(' '));
  out << mlb::Tr("Použití: mlbtool PŘÍKAZ [VOLBY]") << "\n\n"
      << mlb::Tr("Nástroj příkazové řádky programu Motilab: výsledky měření bez obrazovky.")
      << "\n\n"
      << mlb::Tr("Příkazy:") << "\n";
  // Each entry prints its synopsis two spaces in. The translated text is then split at line
  // breaks, so translators control the wrapping.
  for (const TCommandHelp& c : commands) {
    out << "  " << c.synopsis << "\n";
    for (const QString& line : mlb::Tr(c.text).split(QLatin1Char('\n')))
      out << indent << line << "\n";
  }
}

}  // namespace

// The first argument chooses the command. The process exit code is the command's return value,
// with 2 for usage errors and unknown commands.
int main(int argc, char** argv) {
  // Rendering paints with the widgets' fonts and needs a GUI application; it
  // runs on the offscreen platform when there is no display.
  const bool gui =
      argc > 1 &&
      (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "make-sample") == 0 ||
       std::strcmp(argv[1], "plot") == 0 || std::strcmp(argv[1], "export") == 0);
  // The offscreen platform is chosen only when no platform is set and neither an X nor a Wayland
  // display is available. It has to be set before the QApplication below is constructed, because
  // the platform is picked then.
  if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // A single application object is held through the base class, so GUI and non-GUI commands share
  // the code that follows. It lives until main returns.
  std::unique_ptr<QCoreApplication> app;
  // Only the commands that paint get a QApplication; the others run with a QCoreApplication.
  if (gui)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  // These names are set before any command runs.
  QCoreApplication::setApplicationName(QStringLiteral("mlbtool"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MOTILAB_VERSION));
  // Texts for people in the interface language (MOTILAB_LANG, the settings'
  // choice, the system locale), as in the program.
  mlb::InstallLanguage(mlb::ChooseLanguage(qEnvironmentVariable("MOTILAB_LANG"),
                                           mlb::LanguageSetting(mlb::SettingsFile()),
                                           QLocale::system().name()));
  // These wrap stdout and stderr. QTextStream buffers, and its destructor flushes when main
  // returns.
  QTextStream out(stdout);
  QTextStream err(stderr);
  // The program name is dropped, so args[0] is the command name.
  const QStringList args = QCoreApplication::arguments().mid(1);
  // No arguments prints the help and exits with 2. An explicit --help or -h prints the same and
  // exits with 0.
  if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
    PrintHelp(out);
    return args.isEmpty() ? 2 : 0;
  }
  // The version printed is the same MOTILAB_VERSION set as the application version above.
  if (args[0] == QLatin1String("--version")) {
    out << "mlbtool (Motilab) " << MOTILAB_VERSION << "\n";
    return 0;
  }
  // Each command receives only the arguments after its name and returns the exit code. A command
  // name matches exactly and case-sensitively.
  if (args[0] == QLatin1String("demo")) return mlb::cli::RunDemo(args.mid(1), out, err);
  if (args[0] == QLatin1String("fit")) return mlb::cli::RunFit(args.mid(1), out, err);
  if (args[0] == QLatin1String("eval")) return mlb::cli::RunEval(args.mid(1), out, err);
  if (args[0] == QLatin1String("table")) return mlb::cli::RunTable(args.mid(1), out, err);
  if (args[0] == QLatin1String("probe")) return mlb::cli::RunProbe(args.mid(1), out, err);
  if (args[0] == QLatin1String("frame")) return mlb::cli::RunFrame(args.mid(1), out, err);
  if (args[0] == QLatin1String("frames")) return mlb::cli::RunFrames(args.mid(1), out, err);
  // make-sample is also among the commands given a GUI application above, along with render, plot
  // and export.
  if (args[0] == QLatin1String("make-sample"))
    return mlb::cli::RunMakeSample(args.mid(1), out, err);
  if (args[0] == QLatin1String("render")) return mlb::cli::RunRender(args.mid(1), out, err);
  if (args[0] == QLatin1String("plot")) return mlb::cli::RunPlot(args.mid(1), out, err);
  if (args[0] == QLatin1String("export")) return mlb::cli::RunExport(args.mid(1), out, err);
  if (args[0] == QLatin1String("write-video"))
    return mlb::cli::RunWriteVideo(args.mid(1), out, err);
  if (args[0] == QLatin1String("track")) return mlb::cli::RunTrack(args.mid(1), out, err);
  if (args[0] == QLatin1String("timing")) return mlb::cli::RunTiming(args.mid(1), out, err);
  if (args[0] == QLatin1String("calibrate")) return mlb::cli::RunCalibrate(args.mid(1), out, err);
  if (args[0] == QLatin1String("capture")) return mlb::cli::RunCapture(args.mid(1), out, err);
  if (args[0] == QLatin1String("to-images")) return mlb::cli::RunToImages(args.mid(1), out, err);
  if (args[0] == QLatin1String("from-images"))
    return mlb::cli::RunFromImages(args.mid(1), out, err);
  if (args[0] == QLatin1String("project-info"))
    return mlb::cli::RunProjectInfo(args.mid(1), out, err);
  // Any other first argument is an unknown command: it gets the pointer to --help and exit code 2.
  err << "mlbtool: " << mlb::Tr("neznámý příkaz \"%1\"; viz mlbtool --help").arg(args[0]) << "\n";
  return 2;
}
