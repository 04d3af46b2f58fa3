/*
 * Checks the map window: arrow geometry, drawing of cities and routes, and placing cities by
 * mouse. Maps are white bitmaps stored with their country, so any other colour in the result was
 * drawn by the window, and the tests judge it by single pixels or small areas. A city at (0, 0)
 * counts as not placed, which decides whether it and its route are drawn. UkazTrasu shows a route,
 * UkazMapu a bare map, and JdiNaStat opens the editing mode with the list of cities.
 */
#include "ui/teams/Mapa.h"

#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "platform/ui/DataGrid.h"
#include "support/TestData.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

namespace {

TEST(HrotSipky, HeadStrokesStartSixteenPixelsBackAlongTheLine)
{
    struct Case {
        int x1, y1, x2, y2;
        QPoint a, b;
    };
    // Each stroke starts 15 pixels along the line from its first point and 6 to the side, about 16
    // in all. Downwards from (100, 50) that gives y 65 and x 94 or 106. The order of a and b turns
    // with the direction, so going right to left swaps the two heights.
    const Case cases[] = {
        {100, 50, 100, 250, {94, 65}, {106, 65}},   // downwards
        {10, 10, 100, 10, {25, 16}, {25, 4}},       // left to right
        {100, 10, 10, 10, {85, 4}, {85, 16}},       // right to left
    };
    for (const Case& c : cases) {
        QPoint a, b;
        ASSERT_TRUE(HrotSipky(c.x1, c.y1, c.x2, c.y2, a, b));
        EXPECT_EQ(a, c.a) << c.x2 << "," << c.y2;
        EXPECT_EQ(b, c.b) << c.x2 << "," << c.y2;
    }
    QPoint a, b;
    // Two equal points have no direction, so there is no head and the result is false.
    EXPECT_FALSE(HrotSipky(40, 40, 40, 40, a, b));
}

// Returns the encoded bytes of a white picture, the form in which NAROD.Mapa holds a map.
QByteArray bmp(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return data;
}

class MapaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterMapa();
        cesko = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Mapa", bmp(300, 300)}}, "Kod");
        polsko = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Polsko")}, {"Mapa", bmp(200, 200)}}, "Kod");
        // Praha and Brno share x 100, so their route is a vertical line whose pixels are easy to
        // foretell. Zlín at (0, 0) is not placed, and Krakov lies in the other country.
        praha = mesto(cesko, "Praha", 100, 50, true);
        brno = mesto(cesko, "Brno", 100, 250, false);
        zlin = mesto(cesko, "Zlín", 0, 0, false);
        krakov = mesto(polsko, "Krakov", 50, 50, false);
    }
    void TearDown() override
    {
        // A window left in the registry would break the next test that expects none to exist yet.
        delete ExistingForm(MapaFormNumber);
        DataTest::TearDown();
    }
    int mesto(int stat, const char* jmeno, int x, int y, bool napis)
    {
        return put(db(), "Mesta", {{"Stat", stat}, {"Mesto", QString::fromUtf8(jmeno)}, {"MX", x}, {"MY", y},
                                   {"MNapis", napis}}, "Kod");
    }
    // The fixed format makes every pixel opaque, so colours can be compared directly with qRgb
    // values.
    static QImage img(const TFMapa& m) { return m.Obraz().toImage().convertToFormat(QImage::Format_RGB32); }
    static bool bila(const QImage& i, int x, int y) { return i.pixel(x, y) == qRgb(255, 255, 255); }
    // Whether anything is drawn within 5 pixels of the point.
    static bool kresleno(const QImage& i, int x, int y)
    {
        // Scans a square of 11 by 11 pixels, so the point must lie at least 5 pixels inside the
        // picture.
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (!bila(i, x + dx, y + dy))
                    return true;
        return false;
    }
    static bool vseBile(const QImage& i)
    {
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if (!bila(i, x, y))
                    return false;
        return true;
    }
    int cesko = 0, polsko = 0, praha = 0, brno = 0, zlin = 0, krakov = 0;
};

TEST_F(MapaTest, EnsureMapFormCreatedMakesOneWindow)
{
    EXPECT_TRUE(FormularNevytvoren(MapaFormNumber));
    QWidget* w = EnsureMapFormCreated();
    ASSERT_NE(dynamic_cast<TFMapa*>(w), nullptr);
    EXPECT_TRUE(FormularVytvoren(MapaFormNumber));
    EXPECT_EQ(EnsureMapFormCreated(), w);
    EXPECT_NE(dynamic_cast<TMapaOkno*>(w), nullptr);
}

TEST_F(MapaTest, RouteDrawsTheLineWithAHeadAtTheFirstCity)
{
    TFMapa m;   // never shown
    TMapaOkno& okno = m;
    okno.Prvni = praha;
    okno.Druhy = brno;
    okno.UkazTrasu();
    EXPECT_EQ(m.KodStatu, cesko);
    EXPECT_TRUE(m.PMes->isHidden());
    const QImage i = img(m);
    ASSERT_EQ(i.size(), QSize(300, 300));
    EXPECT_EQ(i.pixel(100, 150), QColor(Qt::yellow).rgb());   // the line
    EXPECT_EQ(i.pixel(100, 250), QColor(Qt::yellow).rgb());   // the second city, marked
    // The stroke runs from (94, 65) to the city at (100, 50). At y 58 it is 8 of 15 rows from the
    // city, so x is 100 - 6 * 8 / 15, about 97.
    EXPECT_EQ(i.pixel(97, 58), QColor(Qt::yellow).rgb());     // a stroke of the head
    EXPECT_TRUE(bila(i, 80, 150));
    m.resize(420, 360);
    m.show();
    QCoreApplication::processEvents();
    m.grab().save(TestPicture(QStringLiteral("mapa-trasa.png")));
}

TEST_F(MapaTest, RouteWithAnUnplacedCityShowsTheBareMap)
{
    TFMapa m;
    m.Prvni = praha;
    m.Druhy = zlin;
    m.UkazTrasu();
    const QImage i = img(m);
    ASSERT_EQ(i.size(), QSize(300, 300));
    // Praha has a place, but with the other end missing not even that city may be drawn.
    EXPECT_TRUE(vseBile(i));
}

TEST_F(MapaTest, RouteAcrossCountriesShowsTheSecondCountry)
{
    TFMapa m;
    m.Prvni = praha;
    m.Druhy = krakov;
    m.UkazTrasu();
    EXPECT_EQ(m.KodStatu, polsko);
    // The two maps differ in size, so 200 by 200 proves that the picture changed along with the
    // country.
    EXPECT_EQ(m.Obraz().size(), QSize(200, 200));
}

TEST_F(MapaTest, CoincidingPointsDrawTheCitiesButNoLine)
{
    const int druha = mesto(cesko, "Smíchov", 100, 50, false);
    TFMapa m;
    m.UkazMapu(cesko);
    m.Spoj(praha, druha, true);
    const QImage i = img(m);
    EXPECT_TRUE(kresleno(i, 100, 50));
    // Nothing beyond the circle and the label below right of it.
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            // The circle reaches 5 pixels around (100, 50), so columns below 95 and rows below 45
            // must stay white. To the right of it only rows from 53 on may hold the label.
            if (x < 95 || y < 45 || (x > 105 && y < 53)) {
                ASSERT_TRUE(bila(i, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(MapaTest, CityAtOriginIsNotDrawnAndSpojKeepsTheCountry)
{
    TFMapa m;
    m.UkazMapu(cesko);
    m.KresliMesto(0, 0, QStringLiteral("Zlín"), true);
    EXPECT_TRUE(vseBile(img(m)));
    m.Spoj(praha, krakov, true);   // another country: nothing
    EXPECT_EQ(m.KodStatu, cesko);
    EXPECT_TRUE(vseBile(img(m)));
    // With the last argument false the line is black, whereas the route's is yellow.
    m.Spoj(praha, brno, false);
    EXPECT_EQ(img(m).pixel(100, 150), qRgb(0, 0, 0));
}

TEST_F(MapaTest, EditModeListsTheCitiesAndPlacesOneByDoubleClick)
{
    TFMapa m;
    m.JdiNaStat(cesko);
    EXPECT_FALSE(m.PMes->isHidden());
    EXPECT_EQ(m.Mesta->recordCount(), 3);
    EXPECT_TRUE(kresleno(img(m), 100, 50));   // placed cities drawn
    // The double click places the current record, so Zlín has to be made current first.
    ASSERT_TRUE(m.TabMesta.locate(QStringLiteral("Kod"), {zlin}));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 60), QPointF(40, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m.DBObr, &move);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(40, 60), QPointF(40, 60), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // sendEvent returns after the handler has run, so the new position can be read at once. The
    // point is stored unscaled, as 40 and 60.
    QCoreApplication::sendEvent(m.DBObr, &dbl);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MX FROM Mesta WHERE Kod = ?"), {zlin}).toInt(), 40);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MY FROM Mesta WHERE Kod = ?"), {zlin}).toInt(), 60);
    EXPECT_TRUE(kresleno(img(m), 40, 60));
    // Removal writes the place back to 0, the mark of a city not placed, and its circle must
    // vanish from the picture.
    m.UsunZMapyClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MX FROM Mesta WHERE Kod = ?"), {zlin}).toInt(), 0);
    EXPECT_FALSE(kresleno(img(m), 40, 60));
    // A new city belongs to the country shown.
    ASSERT_TRUE(m.Mesta->appendRecord([](zdb::Table& t) { t.field(QStringLiteral("Mesto")).setString(QStringLiteral("Ostrava")); }));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Stat FROM Mesta WHERE Mesto = 'Ostrava'")).toInt(), cesko);
}

TEST_F(MapaTest, AMapThatDoesNotDecodeLeavesThePictureEmpty)
{
    db().exec(QStringLiteral("UPDATE NAROD SET Mapa = ? WHERE Kod = ?"), {QByteArray("not a picture"), cesko});
    TFMapa m;
    m.JdiNaStat(cesko);
    // Praha and Brno still have places, so drawing has to cope with an empty picture, and the list
    // of three cities must load all the same.
    EXPECT_TRUE(m.Obraz().isNull());
    EXPECT_EQ(m.Mesta->recordCount(), 3);
}

}  // namespace
