// mlbtool: the headless command-line program of Motilab. Scripts, benchmarks
// and acceptance checks drive the program through it without a display.
#include <cstdio>
#include <cstring>

#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QTextStream>
#include <QLocale>

#include "cli/Commands.h"
#include "common/UnitLanguage.h"
#include "common/UnitPaths.h"

namespace {

void PrintHelp(QTextStream& out) {
  out << "Usage: mlbtool COMMAND [OPTIONS]\n"
         "\n"
         "Motilab's command-line tool: measurement results without a display.\n"
         "\n"
         "Commands:\n"
         "  demo [--smooth none|speed|acceleration|both]\n"
         "                  point a simulated throw (a ball launched at 4 m/s, 60 degrees,\n"
         "                  filmed at 25 frames/s) through the measurement data and print\n"
         "                  its positions, velocities and accelerations\n"
         "  eval [--degrees] \"EXPRESSION\"\n"
         "                  evaluate an expression with the calculator's rules (numbers,\n"
         "                  pi, + - * / ^, SIN COS TAN ARCSIN ARCCOS ARCTAN LN LOG EXP\n"
         "                  ABS SQRT; radians unless --degrees)\n"
         "  fit MODEL FILE.tsv\n"
         "  fit MODEL FILE.mlb --quantity Q --point N [--size WIDTHxHEIGHT]\n"
         "                  fit a model (affine, constant, exponential, parabola,\n"
         "                  proportional, sine, sine-exp, sine-lin) to two tab-separated\n"
         "                  columns (t, y) or to quantity Q (x, y, vx, v, ...) of point N\n"
         "                  of a project; prints the equation, the parameters, the status\n"
         "                  and the statistics\n"
         "  table FILE.mlb [--frame fixed|transparent] [--smooth none|speed|acceleration|both]\n"
         "        [--size WIDTHxHEIGHT] [--formulas [--constant NAME=VALUE [--unit U]]...\n"
         "        [--add FORMULA [--unit U] [--comment C]]... [--delete NAME]...\n"
         "        [--project OUT.mlb]]\n"
         "                  print the result table (or the formula table) of a project as\n"
         "                  the tab-separated lines copied to the clipboard; with --formulas,\n"
         "                  constants and formulas are added or deleted first (checked as\n"
         "                  the formula window checks them; a refused one fails the run)\n"
         "                  and --project writes the project with them\n"
         "  probe FILE [--framework vfw|ds|ffmpeg]\n"
         "                  the framework that opens a video, its frame count, size,\n"
         "                  rate, duration and comment\n"
         "  frame FILE N OUT.png [--framework ...]\n"
         "                  write frame N (from 0) as a picture\n"
         "  frames FILE [--framework ...]\n"
         "                  decode every frame in order and report frames per second\n"
         "  render FILE.mlb N OUT.png [--zoom 100..800] [--video FILE] [--window]\n"
         "                  write frame N (from 0) of a project's video with its\n"
         "                  measurement (marks, axes, overlay) drawn as the view shows it\n"
         "                  (--window: the whole control, scroll bars and magnifier)\n"
         "  plot FILE.mlb OUT.png|OUT.svg --view time|trajectory|vectors\n"
         "       [--quantity x|y|vx|vy|v|ax|ay|a|O|R|w] [--point N] [--model NAME]\n"
         "       [--frame fixed|transparent] [--image] [--width W --height H] [--size WxH]\n"
         "                  draw a graph of the results window: a quantity against time,\n"
         "                  the trajectories, or the trajectories with their velocity (v)\n"
         "                  or acceleration (a) vectors (--image: the video frame behind\n"
         "                  them); --model fits a model to one point and prints it\n"
         "  export FILE.mlb OUT.txt|xlsx|ods|csv|svg|png|pdf [--view table|time|trajectory|vectors]\n"
         "       [--quantity Q --point N] [--frame fixed|transparent]\n"
         "       [--smooth none|speed|acceleration|both] [--size WxH]\n"
         "                  the files of the results window's exports: the table as text,\n"
         "                  Excel or OpenDocument spreadsheet; a graph as SVG, PNG or a PDF page\n"
         "  write-video FILE.(mlb|avi|mp4...) OUT.avi [--framework vfw|ds|ffmpeg]\n"
         "       [--codec mjpg|ENCODER|mpeg4|none] [--size WxH | --crop L,T,R,B] "
         "[--blank-missing]\n"
         "                  write the kept frames of a project's video (its edit: left-out\n"
         "                  frames, time shifts) or of a video as an AVI file at its exact rate\n"
         "  track VIDEO --frame F (--circle CX,CY,R | --polygon X1,Y1,X2,Y2,...) [--to LAST]\n"
         "       [--step K] [--radius R] [--forbid X1,Y1,...]... [--project OUT.mlb]\n"
         "                  follow the object inside the contour (frame pixels) from frame F:\n"
         "                  one line per frame: frame, x, y (tenths), the match's score;\n"
         "                  a frame where it was not found: frame, -, -, score\n"
         "  calibrate FILE.mlb --rect X1,Y1,...,X4,Y4 --rect-size W,H [--line X,Y,...]... [--k1 K]\n"
         "       --out OUT.mlb\n"
         "                  a plane calibration (a rectangle in the plane of motion, straight\n"
         "                  edges for the lens) written into a copy of the project\n"
         "  timing VIDEO [--times] [--project OUT.mlb]\n"
         "                  the rate of the frames' time grid, a slow-motion capture rate,\n"
         "                  missing and repeated frames; --times: each kept frame's time with\n"
         "                  the corrections; --project: a project with them applied\n"
         "  capture OUT.avi --device NAME|test [--seconds S] [--delay D] [--size WxH] [--rate R]\n"
         "       [--codec raw|mjpeg|mpeg4] [--set CONTROL=VALUE]...   |   capture --list\n"
         "                  record from a camera as the capture mode does (test: a generated\n"
         "                  picture); a recording that cannot be saved is kept (\"kept: PATH\")\n"
         "  to-images VIDEO|FILE.mlb OUT.bmp [--size WxH]\n"
         "                  the kept frames as numbered BMP pictures (OUT_000.bmp ...)\n"
         "  from-images FIRST_PICTURE OUT.avi --rate R [--framework vfw|ds|ffmpeg] [--codec "
         "NAME|none]\n"
         "                  a picture and its numbered successors as a video (the pictures\n"
         "                  are only read)\n"
         "  make-sample FRAMES_DIR PROJECT.mlb\n"
         "                  draw the sample experiment (a thrown ball and a 1 m bar) as\n"
         "                  pictures and write its measured project\n"
         "  project-info FILE.mlb\n"
         "                  print what a project file holds: video, frame period, points\n"
         "                  and marks, scale, origin, axis angle, formulas\n"
         "  --help          show this help\n"
         "  --version       show the version\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Rendering paints with the widgets' fonts and needs a GUI application; it
  // runs on the offscreen platform when there is no display.
  const bool gui =
      argc > 1 &&
      (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "make-sample") == 0 ||
       std::strcmp(argv[1], "plot") == 0 || std::strcmp(argv[1], "export") == 0);
  if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app;
  if (gui)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("mlbtool"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MOTILAB_VERSION));
  // Texts for people in the interface language (MOTILAB_LANG, the settings'
  // choice, the system locale), as in the program.
  mlb::InstallLanguage(mlb::ChooseLanguage(qEnvironmentVariable("MOTILAB_LANG"),
                                           mlb::LanguageSetting(mlb::SettingsFile()),
                                           QLocale::system().name()));
  QTextStream out(stdout);
  QTextStream err(stderr);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
    PrintHelp(out);
    return args.isEmpty() ? 2 : 0;
  }
  if (args[0] == QLatin1String("--version")) {
    out << "mlbtool (Motilab) " << MOTILAB_VERSION << "\n";
    return 0;
  }
  if (args[0] == QLatin1String("demo")) return mlb::cli::RunDemo(args.mid(1), out, err);
  if (args[0] == QLatin1String("fit")) return mlb::cli::RunFit(args.mid(1), out, err);
  if (args[0] == QLatin1String("eval")) return mlb::cli::RunEval(args.mid(1), out, err);
  if (args[0] == QLatin1String("table")) return mlb::cli::RunTable(args.mid(1), out, err);
  if (args[0] == QLatin1String("probe")) return mlb::cli::RunProbe(args.mid(1), out, err);
  if (args[0] == QLatin1String("frame")) return mlb::cli::RunFrame(args.mid(1), out, err);
  if (args[0] == QLatin1String("frames")) return mlb::cli::RunFrames(args.mid(1), out, err);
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
  err << "mlbtool: unknown command \"" << args[0] << "\"; see mlbtool --help\n";
  return 2;
}
