/*
 * Checks how player places on a pitch picture are scaled, kept and drawn. Points of a picture of
 * any size are stored on a common scale of 0 to 255 and turned back into pixels for the label
 * being painted. The first tests need no database; the drawing tests do, because player names and
 * the sport behind the picture come from its tables.
 */
#include "ui/teams/Hriste.h"

#include "store/Session.h"
#include "support/TestData.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

TEST(HristeScale, PointsOfAPictureFollowTheScale)
{
    THriste h;
    const QSize obr(640, 480);
    h.NovaPozice(obr, 160, 120, 0, 7);
    ASSERT_EQ(h.Pozice().size(), 1u);
    // 160 of 640 and 120 of 480 are both a quarter, so each becomes 64, and 64 * 256 + 64 is
    // 16448.
    EXPECT_EQ(h.Pozice()[0].x * 256 + h.Pozice()[0].y, 16448);
    h.NovaPozice(obr, 639, 479, 0, 8);
    // 639 * 256 / 640 is 255.6 and would round to 256, so the result must be held at 255, the end
    // of the scale.
    EXPECT_EQ(h.VratPozici(8)->x, 255);
    EXPECT_EQ(h.VratPozici(8)->y, 255);
    // Halves go to even: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(NaStupnici(5, 512), 2);
    EXPECT_EQ(NaStupnici(7, 512), 4);
}

TEST(HristeScale, TopLeftCornerIsNotAPlace)
{
    THriste h;
    h.PridejPozici(1, 0, 0, 4);
    EXPECT_TRUE(h.Pozice().empty());
    h.PridejPozici(1, 0, 0, 5);
    EXPECT_EQ(h.Pozice().size(), 1u);
}

TEST(HristeScale, PlacingTwiceMovesAndKeepsTheSlot)
{
    THriste h;
    h.PridejPozici(1, 3, 10, 10);
    h.PridejPozici(2, 0, 20, 20);
    // Player 1 is placed again with line-up number 9, yet only the point may change: the number
    // stays 3 and the index 0. Removal likewise keeps the slot and sets its key to -1, so the
    // other indexes do not shift.
    h.PridejPozici(1, 9, 30, 40);
    ASSERT_EQ(h.Pozice().size(), 2u);
    EXPECT_EQ(h.Pozice()[0].KodHrace, 1);
    EXPECT_EQ(h.Pozice()[0].x, 30);
    EXPECT_EQ(h.Pozice()[0].VSestave, 3);
    EXPECT_TRUE(h.SmazPoziciHrace(1));
    EXPECT_FALSE(h.SmazPoziciHrace(1));
    EXPECT_EQ(h.Pozice()[0].KodHrace, -1);
    EXPECT_EQ(h.Pozice().size(), 2u);
    h.SmazPozice();
    EXPECT_TRUE(h.Pozice().empty());
}

TEST(HristeScale, DrawingPointsHomeAndAway)
{
    // 64 is a quarter of the scale. At home that is a quarter of the width, 159; away the pitch is
    // turned round, giving three quarters, 479.
    EXPECT_EQ(BodPozice(640, 480, 64, 64, true), QPoint(159, 119));
    EXPECT_EQ(BodPozice(640, 480, 64, 64, false), QPoint(479, 359));
    // (0, 128) away: right edge, mirrored height.
    EXPECT_EQ(BodPozice(640, 480, 0, 128, false), QPoint(639, 239));
}

class HristeKresleni : public DataTest {};

TEST_F(HristeKresleni, SportWithoutAPictureKeepsTheOldOneAndWritesNames)
{
    const int sport = addSport(QStringLiteral("Bez obrázku"));
    const int hrac = put(db(), "HRACI", {{"Kod", 5}, {"Prijmeni", QStringLiteral("Černý")}, {"Jmeno", QStringLiteral("Pavel")}},
                         "Kod");
    QLabel l;
    QPixmap zelena(320, 240);
    zelena.fill(Qt::darkGreen);
    l.setPixmap(zelena);
    THriste h;
    h.PridejPozici(hrac, 0, 128, 128);
    h.PridejPozici(99, 2, 64, 200);
    h.ZobrazPozice(&l, true, sport);
    const QImage img = l.pixmap().toImage();
    ASSERT_EQ(img.size(), QSize(320, 240));
    // The place (128, 128) is the middle, pixel (160, 120), so the name falls in this rectangle.
    // Dark green has a grey value of 64, so only light text passes 200.
    int svetle = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 220; ++x)
            if (qGray(img.pixel(x, y)) > 200)
                ++svetle;
    EXPECT_GT(svetle, 10);  // the white outline of the name
    img.save(TestPicture(QStringLiteral("hriste.png")));
    // Redrawing after a move starts from the clean picture: the old place is green again.
    h.PridejPozici(hrac, 0, 30, 30);
    h.ZobrazPozice(&l, true, sport);
    const QImage znovu = l.pixmap().toImage();
    int zbylo = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 220; ++x)
            if (qGray(znovu.pixel(x, y)) > 200)
                ++zbylo;
    EXPECT_EQ(zbylo, 0);
    EXPECT_EQ(THriste::Popis({99, 2, 1, 1}).right(3), QStringLiteral("(2)"));
}

TEST_F(HristeKresleni, SportPictureIsFoundWhateverItsCase)
{
    const int sport = addSport(QStringLiteral("Kopaná"));
    QDir().mkpath(Ses().Folders.Pictures);
    QImage obr(64, 32, QImage::Format_RGB32);
    obr.fill(Qt::blue);
    ASSERT_TRUE(obr.save(Ses().Folders.Pictures + QStringLiteral("/KOPANÁ.bmp"), "BMP"));
    QLabel l;
    THriste h;
    h.ZobrazPozice(&l, false, sport);
    EXPECT_EQ(l.pixmap().size(), QSize(64, 32));
    // A sport name that is no single file name gives no picture.
    for (const QString& jmeno : {QStringLiteral("../Kopaná"), QStringLiteral("Kop..aná"), QStringLiteral("a\\b")}) {
        const int divny = addSport(jmeno);
        EXPECT_TRUE(THriste::ObrazekSportu(divny).isEmpty()) << jmeno.toStdString();
        QLabel prazdny;
        h.ZobrazPozice(&prazdny, true, divny);
        EXPECT_TRUE(prazdny.pixmap().isNull());
    }
}

}  // namespace
