// The commands of mlbtool.
#pragma once

#include <cstddef>
#include <functional>

#include <QStringList>
#include <QTextStream>

#include "common/UnitLanguage.h"

namespace mlb::graph {
class TGraph;
}

namespace mlb::cli {

// The frame cache of the commands: they go through a video once (frames,
// probe, timing, tracking, writing) or read a frame or two, so a few frames
// are enough and the memory stays small whatever the clip's length.
inline constexpr std::size_t kStreamingCache = std::size_t{24} << 20;

// The messages every command gives, in the interface language; a synopsis is
// the command's own syntax and stays as written.
inline QString Usage(const char* synopsis) {
  return Tr("použití: %1").arg(QString::fromUtf8(synopsis));
}
inline QString BadArgument(const QString& arg) {
  return Tr("chybný argument \"%1\"").arg(arg);
}
inline QString UnexpectedArgument(const QString& arg) {
  return Tr("neočekávaný argument \"%1\"").arg(arg);
}

// Points a simulated throw through the measurement data and prints its kinematics.
int RunDemo(const QStringList& args, QTextStream& out, QTextStream& err);

// Prints what a project file holds; non-zero when it cannot be read.
int RunProjectInfo(const QStringList& args, QTextStream& out, QTextStream& err);

// Fits a model to two columns of a text file or to a quantity of a project.
int RunFit(const QStringList& args, QTextStream& out, QTextStream& err);

// Evaluates an expression with the calculator's rules.
int RunEval(const QStringList& args, QTextStream& out, QTextStream& err);

// Prints a project's result table (or formula table) as the export lines.
int RunTable(const QStringList& args, QTextStream& out, QTextStream& err);

// The frame sources: what a video holds, one frame to a picture, every frame in order.
int RunProbe(QStringList args, QTextStream& out, QTextStream& err);
int RunFrame(QStringList args, QTextStream& out, QTextStream& err);
int RunFrames(QStringList args, QTextStream& out, QTextStream& err);

// A project's video at frame N with the measurement drawn over it, to a picture.
int RunRender(QStringList args, QTextStream& out, QTextStream& err);

// The bundled sample experiment: its frames as pictures and its project.
// mlbtool plot: a results graph as PNG or SVG.
int RunPlot(const QStringList& args, QTextStream& out, QTextStream& err);
// The graph of a project's view, built from plot's arguments (project,
// output, options) and handed to `write` with the view's title.
using TGraphWriter =
    std::function<bool(graph::TGraph& g, const QString& title, const QString& path)>;
int PlotGraph(const QStringList& args, QTextStream& out, QTextStream& err, const char* usage,
              const QStringList& formats, const TGraphWriter& write);
// mlbtool write-video: the kept frames of a video or project as an AVI file.
int RunWriteVideo(const QStringList& args, QTextStream& out, QTextStream& err);
// Automatic tracking of one object from a contour.
int RunTrack(const QStringList& args, QTextStream& out, QTextStream& err);
int RunTiming(const QStringList& args, QTextStream& out, QTextStream& err);
int RunCalibrate(const QStringList& args, QTextStream& out, QTextStream& err);
// A recording from a camera, as the capture mode makes it.
int RunCapture(const QStringList& args, QTextStream& out, QTextStream& err);
// mlbtool to-images / from-images: the kept frames as BMP pictures; pictures
// (and their numbered successors) as an AVI file.
int RunToImages(const QStringList& args, QTextStream& out, QTextStream& err);
int RunFromImages(const QStringList& args, QTextStream& out, QTextStream& err);
// mlbtool export: the files of the results window's exports.
int RunExport(const QStringList& args, QTextStream& out, QTextStream& err);

int RunMakeSample(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace mlb::cli
