// The print layout: picture sizing and handles, the proportional resize
// table, the two quick layouts, the double mode, moving and resizing with the
// mouse on the page view, and the PDF page.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "results/UnitImprimer.h"

namespace mlb::results {
namespace {

TContGraphic Placed() {
  TContGraphic g;
  g.Ppi = 96;
  g.SetPixels(QSize(960, 480));  // 25.4 cm x 12.7 cm at scale 1
  g.Position = QPoint(2000, 3000);
  return g;
}

TEST(Print, SizingKeepsProportionsAndHandlesSitOnTheCorners) {
  TContGraphic g = Placed();
  EXPECT_EQ(g.Largeur, 25400);
  EXPECT_EQ(g.Hauteur, 12700);
  g.SetLargeur(17000);
  EXPECT_EQ(g.Hauteur, 8500);
  EXPECT_NEAR(g.EchelleImage, 17000.0 / 25400, 1e-12);
  EXPECT_EQ(g.Coin(3).center(), QPoint(2000 + 17000, 3000 + 8500));
  EXPECT_EQ(g.Bord(1), QRect(QPoint(2600, 2400), QPoint(2000 + 17000 - 600, 3600)));
  EXPECT_TRUE(g.TrouvePoignee(QPoint(2001, 3001)));
  EXPECT_EQ(g.CoinActif, 1);
  EXPECT_TRUE(g.TrouvePoignee(QPoint(10000, 3000)));
  EXPECT_EQ(g.BordActif, 1);
  EXPECT_FALSE(g.TrouvePoignee(QPoint(10000, 7000)));
}

TEST(Print, ResizeFramesFollowTheTable) {
  TContGraphic g = Placed();
  g.SetLargeur(20000);  // w 20000, h 10000, rho 2, sigma 0.5
  const int x = 2000, y = 3000, w = 20000, h = 10000;
  struct Case {
    int corner, side;
    QPoint mouse;
    QRect frame;
  };
  const Case cases[] = {
      // corner 1: x - X = 1000 > (y - Y) * 2 = 200 -> l = X, t = y - 500
      {1, 0, {1000, 2900}, QRect(QPoint(1000, 2500), QPoint(x + w, y + h))},
      // corner 1 otherwise: l = x - (y - Y) * 2 = x - 2000, t = Y
      {1, 0, {1900, 2000}, QRect(QPoint(0, 2000), QPoint(x + w, y + h))},
      // corner 3: X - x - w = 1000 > (Y - y - h) * 2 = 0 -> r = X, b = y + h + 500
      {3, 0, {23000, 13000}, QRect(QPoint(x, y), QPoint(23000, 13500))},
      // side 2 (right): e = (X - x - w) * 0.5 / 2 = 500
      {0, 2, {24000, 8000}, QRect(QPoint(x, y - 500), QPoint(24000, y + h + 500))},
      // side 3 (bottom): e = (Y - y - h) * 2 / 2 = 1000
      {0, 3, {10000, 14000}, QRect(QPoint(x - 1000, y), QPoint(x + w + 1000, 14000))},
  };
  for (const Case& c : cases) {
    g.CoinActif = c.corner;
    g.BordActif = c.side;
    EXPECT_EQ(g.Cadre(c.mouse), c.frame) << c.corner << "/" << c.side;
  }
}

TEST(Print, QuickLayoutsAndDoubleMode) {
  TPrintLayout l;
  l.SetGraphic(QImage(960, 480, QImage::Format_RGB32));
  // "Nahoru": portrait, the width between the margins, centred, below the title.
  EXPECT_FALSE(l.Landscape());
  EXPECT_EQ(l.Picture.Largeur, 21000 - 4000);
  EXPECT_EQ(l.Picture.Position, QPoint(2000, l.DecalageHaut()));
  EXPECT_EQ(l.DecalageHaut(), 3675);
  // "Celá stránka": landscape, limited by the height here.
  l.CelaStranka();
  EXPECT_TRUE(l.Landscape());
  EXPECT_LE(l.Picture.Largeur, 29700 - 4000);
  EXPECT_LE(l.Picture.Position.y() + l.Picture.Hauteur, 21000 - 2500 - 1000 + 1);
  // Double: two copies, the second ends DecalageHaut above the bottom edge.
  l.Nahoru();
  l.Double = true;
  const auto copies = l.Copies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1].y() + l.Picture.Hauteur, l.PageHeight() - l.DecalageHaut());
  // A picture too tall to fit twice is made smaller first.
  TPrintLayout tall;
  tall.SetGraphic(QImage(480, 960, QImage::Format_RGB32));
  tall.Double = true;
  const auto two = tall.Copies();
  EXPECT_EQ(tall.Picture.Hauteur, tall.PageHeight() / 2 - tall.DecalageHaut());
  EXPECT_EQ(two[1].y() + tall.Picture.Hauteur, tall.PageHeight() - tall.DecalageHaut());
}

TEST(Print, MouseMovesAndResizesOnThePageAndThePdfHasOnePage) {
  TBoiteImprimer box;
  QImage picture(960, 480, QImage::Format_RGB32);
  picture.fill(Qt::red);
  box.SetGraphic(picture);
  box.Layout().Titre = QStringLiteral("Trajektorie");
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  TPageView* page = box.Page();
  TContGraphic& g = box.Layout().Picture;
  // Move by dragging the middle of the picture 10 mm to the right.
  const QPoint start = g.Rect().center();
  const QPointF from = page->ToWidget(start), to = page->ToWidget(start + QPoint(1000, 0));
  QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, from.toPoint());
  QTest::mouseMove(page, to.toPoint());
  QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, to.toPoint());
  // Within two screen pixels at the preview's zoom.
  const double pixel = 2540.0 * 100 / (page->logicalDpiX() * page->Zoom());
  EXPECT_NEAR(g.Position.x(), 2000 + 1000, 2 * pixel);
  // Resize by the bottom-right corner: the width shrinks, proportions kept.
  const int before = g.Largeur;
  const QPointF corner = page->ToWidget(g.Coin(3).center());
  const QPointF inside = page->ToWidget(g.Coin(3).center() - QPoint(3000, 1500));
  QTest::mouseMove(page, corner.toPoint());
  QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, corner.toPoint());
  QTest::mouseMove(page, inside.toPoint());
  QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, inside.toPoint());
  EXPECT_LT(g.Largeur, before);
  EXPECT_NEAR(static_cast<double>(g.Largeur) / g.Hauteur, 2.0, 0.01);
  // The page: a red picture below the title, white around it.
  QImage shot(page->size(), QImage::Format_RGB32);
  page->render(&shot);
  EXPECT_EQ(shot.pixelColor(page->ToWidget(g.Rect().center()).toPoint()), QColor(Qt::red));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
  ASSERT_TRUE(box.Layout().WritePdf(pdf));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
  if (qEnvironmentVariableIsSet("MOTILAB_SHOT")) shot.save(qEnvironmentVariable("MOTILAB_SHOT"));
}

}  // namespace
}  // namespace mlb::results
