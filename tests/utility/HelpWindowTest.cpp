// The help window shows the program's HTML pages inside the program: a link
// to another page and a picture beside the page work.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "utility/UnitBoiteAide.h"

namespace mlb {
namespace {

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(HelpWindow, PagesLinksAndPicturesInsideTheProgram) {
  QTemporaryDir dir;
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("obr.png"))));
  WriteText(dir.filePath(QStringLiteral("Help_cz.html")),
            "<html><body><h1>Motilab</h1><p><a href=\"dalsi.html\">Další</a></p>"
            "<img src=\"obr.png\"></body></html>");
  WriteText(dir.filePath(QStringLiteral("dalsi.html")),
            "<html><body><h1>Druhá stránka</h1></body></html>");
  TBoiteAide w;
  ASSERT_TRUE(w.Open(dir.filePath(QStringLiteral("Help_cz.html"))));
  w.show();
  QTextBrowser* b = w.Browser();
  EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Motilab")));
  // The picture is found beside the page.
  const QVariant image =
      b->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("obr.png")));
  EXPECT_TRUE(image.isValid());
  // The link opens the next page inside the window; "Zpět" comes back.
  b->setSource(QUrl(QStringLiteral("dalsi.html")));
  EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Druhá stránka")));
  auto* back = w.findChild<QPushButton*>(QStringLiteral("ButtonZpet"));
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Motilab")));
  // A page that cannot be read: refused.
  EXPECT_FALSE(w.Open(dir.filePath(QStringLiteral("nic.html"))));
}

}  // namespace
}  // namespace mlb
