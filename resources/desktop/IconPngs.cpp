// Build tool: draws the program's icon (motilab.svg) as the PNG sizes of the
// freedesktop icon theme, for menus and file managers that do not read SVG.
//   motilab_icon_pngs ICON.svg OUT_DIR SIZE...
// writes OUT_DIR/SIZExSIZE/apps/motilab.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: motilab_icon_pngs ICON.svg OUT_DIR SIZE...\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "%s: not a readable SVG picture\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = QByteArray(argv[i]).toInt();
    if (size <= 0) return 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/motilab.png"))) {
      std::fprintf(stderr, "%s: cannot write the %d px picture\n", qPrintable(folder), size);
      return 1;
    }
  }
  return 0;
}
