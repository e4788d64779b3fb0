/*
 * Builds the rich text of the video properties window from a TVideoProperties and shows it in a
 * fixed-size, read-only modal dialog. Html escapes the file name and every line of text, and
 * Execute needs no more than Html's result.
 */
#include "utility/UnitBoiteProprietes.h"

#include <QDialog>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"

namespace mlb {

namespace {
// "%.3g": three significant digits.
QString ThreeDigits(double v) {
  return FormatGeneral(v, 3, 0);
}
}  // namespace

QString TBoiteProprietes::Html(const TVideoProperties& p) {
  // Each line is escaped on its own, so characters such as "<" in a codec name stay text.
  auto line = [](const QString& text) {
    return QStringLiteral("- ") + text.toHtmlEscaped() + "<br>";
  };
  QString h = QStringLiteral("<p align=\"center\"><b>") + Tr("Informace o videosouboru") +
              QStringLiteral("</b></p>");
  h += QStringLiteral("<p>&nbsp;<br><font color=\"#0000ff\">") + p.fileName.toHtmlEscaped() +
       QStringLiteral("</font><br>&nbsp;<br><font color=\"#000000\">");
  h += line(Tr("Počet obrázků za sekundu : ") + ThreeDigits(p.frameRate));
  h += line(Tr("Šířka obrazu v pixelech : %1").arg(p.frameWidth));
  h += line(Tr("Výška obrazu v pixelech : %1").arg(p.frameHeight));
  h += line(Tr("Celkový počet obrázků : %1").arg(p.frameCount));
  // The length is the number of frames times the duration of one: 250 frames of 0.04 s give "10
  // s".
  h += line(Tr("Délka sekvence : ") + ThreeDigits(p.frameCount * p.frameDuration) +
            QStringLiteral(" s"));
  // Which decoder reads the file: what a teacher needs when a video looks wrong.
  h += line(Tr("Dekódováno : ") + p.framework +
            (p.codec.isEmpty() ? QString() : QStringLiteral(", ") + p.codec));
  return h + QStringLiteral("</font></p>");
}

bool TBoiteProprietes::Execute(const TVideoProperties& p, QWidget* parent) {
  // With a zero frame duration no window is built and nothing is shown.
  if (p.frameDuration == 0) return false;
  QDialog d(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  d.setObjectName(QStringLiteral("BoiteProprietes"));
  d.setWindowTitle(Tr("Vlastnosti"));
  d.setFixedSize(320, 250);
  if (parent) d.setFont(parent->font());
  auto* layout = new QVBoxLayout(&d);
  layout->setContentsMargins(12, 14, 12, 14);
  auto* text = new QTextEdit(&d);
  text->setReadOnly(true);
  QPalette pal = text->palette();
  // The text area takes the tooltip background colour, which sets it apart from the dialog.
  pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
  text->setPalette(pal);
  text->setHtml(Html(p));
  layout->addWidget(text);
  // exec blocks until the window is closed. The result is false however it was closed.
  d.exec();
  return false;
}

}  // namespace mlb
