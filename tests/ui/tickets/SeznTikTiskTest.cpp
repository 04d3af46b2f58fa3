// The ticket window on paper: the current ticket by mode and kind with the bookmaker's header,
// the stake paragraphs, and the lottery company's betting form crossed on a printer, an image
// and a PDF alike; the system sheet's columns grouped by bookmaker.
#include "domain/tickets/TicketPrint.h"
#include "domain/tickets/TicketStore.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/PrintAnswers.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/PrintSupport.h"
#include "ui/common/StoredProperties.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/SeznTik.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace {

// Prints tickets through the ticket window and compares what reached a recording printer with what
// should stand on paper. The fixture supplies a series and a print environment bound to that
// printer; the tests insert a ticket with its items, select it with JdiNaTiket and call
// TiskTiketu. Dialog answers have to be queued before that call, because the dialogs open and are
// answered inside it. Tests that judge a second print on its own clear the recorded texts or lines
// first. The test outside the fixture draws the betting form straight onto an image and a PDF
// page.
class SeznTikTiskTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The separator is shared by the whole process, so it is saved here and put back in
        // TearDown. Expected texts such as "1.50" and "12.40" hold only with a dot.
        oddelovac_ = ztext::decimalSeparator();
        ztext::setDecimalSeparator(u'.');
        session().Settings.TikSer = session().Settings.TikTik = 0;
        TicketFlags(session()) = TTicketFlags();
        env_ = std::make_unique<PrintEnvironment>(folder(), &printer);
        serie = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Alfa")}}, "KodSerie");
    }
    void TearDown() override
    {
        // Undoes SetUp from the last step back: the print environment goes first, while the
        // printer it was given still exists, and the base fixture goes last.
        env_.reset();
        TicketFlags(session()) = TTicketFlags();
        ztext::setDecimalSeparator(oddelovac_);
        OddsTest::TearDown();
    }
    zdb::Database& tdb() { return data->DBTikety; }
    // Inserts a ticket into the fixture's series and returns its KODTIKETU. The stake is 100 and
    // the odds 2.25; a test that needs other values updates the row afterwards, before the window
    // reads it.
    int tiket(const QString& kancelar, int druh = 0)
    {
        return put(tdb(), "Tikety",
                   {{"Serie", serie}, {"Kancelar", addBookmaker(kancelar)}, {"NVklad", 100}, {"MP", 0.03},
                    {"BONIFIKACE", 1.0}, {"TypTiketu", druh}, {"Zapasy", true}, {"Sazka", 0}, {"KURS", 2.25},
                    {"DatumPodani", std::floor(now())}},
                   "KODTIKETU");
    }
    // Ties an item to its ticket through ZTIKETU. The odds are fixed at 1.5, which is where the
    // "1.50" looked for on paper comes from, and the visitors are always Slavia, so a test tells
    // items apart by code, tip, home team or group mark.
    void polozka(int t, const QString& cislo, const QString& tip, const QString& domaci = QStringLiteral("Sparta"),
                 const QString& znacka = {}, bool konstanta = false)
    {
        put(tdb(), "TikZapas",
            {{"ZTIKETU", t}, {"KURS", 1.5}, {"TypSazky", 1}, {"Tip", tip}, {"DATUM", std::floor(now())}, {"DOMACI", domaci},
             {"HOSTE", QStringLiteral("Slavia")}, {"CISLOUDALOSTI", cislo}, {"OznaceniZap", znacka}, {"KONSTANTA", konstanta}},
            "KODUDALOSTI");
    }
    // Keeps the order in which the printer recorded the texts; the stake test relies on that when
    // it looks at the last two.
    QStringList drawn() const
    {
        QStringList r;
        for (const DrawnText& t : printer.texts)
            r.append(t.text);
        return r;
    }
    // Builds the answer to the betting-form dialog. The button comes as a pointer to member, so
    // one helper serves all the choices. The shift is entered before the click, and the default 0
    // also overwrites a shift kept from an earlier print. The handler returns 0 whichever button
    // was pressed, so the choice has to reach the window through the click itself.
    static std::function<int(QWidget*)> sazka(QPushButton* TFTiskSazka::*tlacitko, double posX = 0)
    {
        return [tlacitko, posX](QWidget* w) {
            auto* d = dynamic_cast<TFTiskSazka*>(w);
            // An ASSERT macro cannot be used in a lambda that returns int, hence the expectation
            // followed by an explicit check before the pointer is used.
            EXPECT_NE(d, nullptr);
            if (d) {
                d->grab().save(TestPicture(QStringLiteral("tisk_sazky.png")));
                d->PosX->setValue(posX);
                (d->*tlacitko)->click();
                TCloseAction a = caHide;
                d->FormClose(a);
            }
            return 0;
        };
    }

    // Declared ahead of env_, which is given its address: members are destroyed in reverse order,
    // so the printer outlives the environment even if TearDown does not get to reset it.
    FixedPrinter printer;
    int serie = 0;

private:
    QChar oddelovac_;
    std::unique_ptr<PrintEnvironment> env_;
};

}  // namespace

TEST_F(SeznTikTiskTest, SazkaAsksHowToPrint)
{
    DialogResponder dialogs;
    // The bookmaker's name Sazka is what brings up the betting-form dialog; tickets of other
    // bookmakers in these tests get a yes/no question instead.
    const int t = tiket(QStringLiteral("Sazka"));
    polozka(t, QStringLiteral("128"), QStringLiteral("10"));
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    dialogs.expectModal(sazka(&TFTiskSazka::BNetisknout));
    w.TiskTiketu();
    EXPECT_EQ(printer.documents, 0);
    EXPECT_TRUE(printer.texts.isEmpty());

    // Answers are chained in the order the dialogs open: first the way of printing, then the print
    // dialog. The refusal above queued no print dialog, as nothing was to be printed.
    dialogs.expectModal(sazka(&TFTiskSazka::BKody)).expectModal(PrintToPrinter());
    w.TiskTiketu();
    const QStringList d = drawn();
    // QStringList::contains compares whole strings, so the code 128 and the tip 10 must each be
    // drawn as a text of its own.
    EXPECT_TRUE(d.contains(QStringLiteral("128"))) << d.join(u'|').toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("10")));
    EXPECT_FALSE(d.contains(QStringLiteral("Sparta")));
    EXPECT_FALSE(d.contains(QStringLiteral("1.50")));
    w.close();
}

TEST_F(SeznTikTiskTest, CodesAndTipsOnlyOrTheFullList)
{
    DialogResponder dialogs;
    const int t = tiket(QStringLiteral("Tipsport"), DruhMaxiKombi);
    // The marks A and B put the two items into different groups, which gives the separating line
    // something to separate.
    polozka(t, QStringLiteral("301"), QStringLiteral("1"), QStringLiteral("Sparta"), QStringLiteral("A"));
    polozka(t, QStringLiteral("302"), QStringLiteral("2"), QStringLiteral("Baník"), QStringLiteral("B"));
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    dialogs.expectMessage(QStringLiteral("Chcete vytisknout jen čísla zápasů a tipy ?"), mrYes).expectModal(PrintToPrinter());
    w.TiskTiketu();
    QStringList d = drawn();
    for (const char* s : {"301", "302", "A", "B", "1", "2"})
        EXPECT_TRUE(d.contains(QString::fromUtf8(s))) << s;
    for (const char* s : {"Sparta", "Baník", "Slavia", "1.50"})
        EXPECT_FALSE(d.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(d.contains(QStringLiteral("MaxiKombi")));
    // A line between the two groups.
    const int cary = int(printer.lines.size());

    printer.texts.clear();
    printer.lines.clear();
    // Part of the question is enough to match it; the full wording was checked at the first print.
    dialogs.expectMessage(QStringLiteral("jen čísla"), mrNo).expectModal(PrintToPrinter());
    w.TiskTiketu();
    d = drawn();
    EXPECT_TRUE(d.contains(QStringLiteral("Sparta")));
    EXPECT_TRUE(d.contains(QStringLiteral("1.50")));
    // The answer changes what is written about each match, not the ruling: the full list must draw
    // as many lines as the short one did.
    EXPECT_EQ(int(printer.lines.size()), cary);
    w.close();
}

TEST_F(SeznTikTiskTest, TitlesByKindUnderTheBookmakersHeader)
{
    DialogResponder dialogs;
    // Saved under the bookmaker's name before the window prints; the Fortuna ticket further down
    // has no such line and must come out without one.
    ASSERT_TRUE(UlozHlavickuTisku(session(), QStringLiteral("Tipsport"), QStringLiteral("Pobočka 12, Brno")));
    const int falc = tiket(QStringLiteral("Tipsport"), DruhFalc);
    polozka(falc, QStringLiteral("5"), QStringLiteral("1"));
    TSeznamTiketu w;
    w.JdiNaTiket(serie, falc);
    dialogs.expectMessage(QStringLiteral("jen čísla"), mrYes).expectModal(PrintToPrinter());
    w.TiskTiketu();
    const DrawnText* hlavicka = printer.find(QStringLiteral("Pobočka 12, Brno"));
    const DrawnText* titul = printer.find(QStringLiteral("Falc"));
    ASSERT_TRUE(hlavicka && titul);
    // A smaller y lies higher on the page.
    EXPECT_LT(hlavicka->y, titul->y);
    // The title line is a shared variable. It has to be empty again after the print, or Tipsport's
    // header could carry over to the next ticket.
    EXPECT_TRUE(PrintTitleLine.isEmpty());

    printer.texts.clear();
    const int katalog = put(tdb(), "Tikety",
                            {{"Serie", serie}, {"Kancelar", addBookmaker(QStringLiteral("Fortuna"))}, {"NVklad", 10},
                             {"TypTiketu", DruhKatalog}, {"DatumPodani", std::floor(now())}},
                            "KODTIKETU");
    polozka(katalog, QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("Sparta"), QStringLiteral("01"));
    w.JdiNaTiket(serie, katalog);
    dialogs.expectMessage(QStringLiteral("jen čísla"), mrYes).expectModal(PrintToPrinter());
    w.TiskTiketu();
    EXPECT_NE(printer.find(QStringLiteral("Tiket")), nullptr);
    EXPECT_EQ(printer.find(QStringLiteral("Pobočka 12, Brno")), nullptr);
    w.close();
}

TEST_F(SeznTikTiskTest, TheStakeEndsACombinatorTicket)
{
    DialogResponder dialogs;
    // The closing stake paragraphs are asked for by this setting, so it must be on before the
    // print.
    session().Settings.TiskVklad = true;
    const int t = tiket(QStringLiteral("Tipsport"), DruhKombinator);
    for (const char* c : {"11", "12", "13"})
        polozka(t, QString::fromLatin1(c), QStringLiteral("1"));
    // A2 = 20 is what the last paragraph shows as "2 ... 20": the number from the column's name,
    // then the amount stored in it.
    tdb().exec(QStringLiteral("UPDATE Tikety SET A2 = 20 WHERE KODTIKETU = ?"), {t});
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    dialogs.expectMessage(QStringLiteral("jen čísla"), mrYes).expectModal(PrintToPrinter());
    w.TiskTiketu();
    const QStringList d = drawn();
    // With fewer than two texts the start position of the slice below would be negative, so the
    // test stops here.
    ASSERT_GE(d.size(), 2);
    EXPECT_EQ(d.mid(d.size() - 2), (QStringList{QStringLiteral("Vklad ..."), QStringLiteral("2 ... 20")}));
    w.close();
}

TEST_F(SeznTikTiskTest, TheBettingFormIsCrossedOnThePrinter)
{
    DialogResponder dialogs;
    const int t = tiket(QStringLiteral("Sazka"));
    polozka(t, QStringLiteral("128"), QStringLiteral("10"));
    tdb().exec(QStringLiteral("UPDATE Tikety SET NVklad = 730 WHERE KODTIKETU = ?"), {t});
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    dialogs.expectModal(sazka(&TFTiskSazka::BSazenka));
    w.TiskTiketu();
    // One document begun and one ended, with no print dialog queued: the betting form goes to the
    // printer directly, unlike the list of codes.
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.ended, 1);
    // Three digits, two tip boxes and three stake boxes, two strokes each.
    EXPECT_EQ(printer.lines.size(), 2 * (3 + 2 + 3));
    const DrawnLine& prvni = printer.lines.first();
    EXPECT_EQ(prvni.width, 2);
    // Positions are in centimetres. The first box has its corner at 1.31 and 2.55, and the stroke
    // starts 0.01 inside it; the conversion uses the printer's own resolution, so the check does
    // not depend on one dpi value.
    EXPECT_EQ(prvni.x1, SazenkaPixelX(1.31 + 0.01, printer.dpi));
    EXPECT_EQ(prvni.y1, SazenkaPixelY(2.55 + 0.01, printer.dpi));

    // The shift kept by the dialog moves every cross.
    printer.lines.clear();
    dialogs.expectModal(sazka(&TFTiskSazka::BSazenka, 0.2));
    w.TiskTiketu();
    ASSERT_EQ(printer.lines.size(), 16);
    // A shift of 0.2 cm moves the first box from 1.31 to 1.51.
    EXPECT_EQ(printer.lines.first().x1, SazenkaPixelX(1.51 + 0.01, printer.dpi));
    EXPECT_DOUBLE_EQ(TFTiskSazka::UlozenyPosun().first, 0.2);

    // A tip that is no whole number refuses the form.
    polozka(t, QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("Baník"));
    printer.lines.clear();
    dialogs.expectModal(sazka(&TFTiskSazka::BSazenka))
        .expectMessage(QStringLiteral("Sázenku nelze vytisknout: tip \"x\" položky 2 (Baník - Slavia)"));
    w.TiskTiketu();
    EXPECT_TRUE(printer.lines.isEmpty());
    // Still the two documents of the earlier prints; the refused form must not start a third.
    EXPECT_EQ(printer.documents, 2);
    w.close();
}

TEST(SeznTikSazenka, CrossesOnAnImageAtTheBoxCentres)
{
    // 254 dots per inch: 100 pixels a centimetre.
    QImage obraz(1000, 1500, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    // 10000 dots a metre times 0.0254 gives 254 an inch. The picture then measures 10 by 15 cm,
    // enough for the lowest row checked, at 13.62 cm.
    obraz.setDotsPerMeterX(10000);
    obraz.setDotsPerMeterY(10000);
    // Takes the corner of a box and looks 0.145 cm further right and down, where the two strokes
    // of a cross meet: corner 1.31 is read at 1.455. The threshold of 128 also accepts a pixel
    // that is dark but not fully black.
    auto cerna = [&obraz](double x, double y) {
        const QColor c = obraz.pixelColor(SazenkaPixelX(x + 0.145, 254), SazenkaPixelY(y + 0.145, 254));
        return c.lightness() < 128;
    };
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&obraz);
        PainterCanvas platno(&p);
        KresliSazenku(platno, 254, 254, KrizkySazenky(1250, {128, 5}, {10, 2}));
    }
    // Eleven crosses: five for code 128 with tip 10, two for code 5 with tip 2 in the row at
    // 3.345, and four for the stake 1250 in the row at 13.62.
    for (auto [x, y] : {std::pair{1.31, 2.55}, {3.82, 2.55}, {6.71, 2.959596}, {7.92, 2.55}, {8.38, 2.55}, {0.9, 3.345},
                        {8.79, 3.345}, {7.92, 13.62}, {7.1, 13.62}, {5.88, 13.62}, {4.61, 13.62}})
        EXPECT_TRUE(cerna(x, y)) << x << " " << y;
    // Boxes that must stay empty. 8.79 is crossed in the second row and 7.92 in the first, so a
    // mark put in the wrong row shows up here.
    for (auto [x, y] : {std::pair{8.79, 2.55}, {7.51, 13.62}, {5.46, 13.62}, {7.92, 3.345}})
        EXPECT_FALSE(cerna(x, y)) << x << " " << y;

    // The same function draws on a PDF page.
    const QString pdf = QDir::temp().filePath(QStringLiteral("sazenka_test.pdf"));
    {
        // The resolution is set before the painter starts and then handed to the drawing function,
        // so centimetres convert to the page's own units. The painter, declared later, is
        // destroyed before the writer, and the file is measured after both are gone.
        QPdfWriter w(pdf);
        w.setResolution(300);
        QPainter p(&w);
        PainterCanvas platno(&p);
        KresliSazenku(platno, w.resolution(), w.resolution(), KrizkySazenky(730, {128}, {10}));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QFile::remove(pdf);
}

TEST_F(SeznTikTiskTest, TheOverviewPrintsTheTicketListAsShown)
{
    DialogResponder dialogs;
    const int a = tiket(QStringLiteral("Tipsport"));
    polozka(a, QStringLiteral("5"), QStringLiteral("1"));
    const int b = tiket(QStringLiteral("Fortuna"));
    polozka(b, QStringLiteral("6"), QStringLiteral("2"));
    // Lifts the second ticket's odds above 10, so the overview has one value to show, 12.4 as
    // "12.40", beside one left blank.
    tdb().exec(QStringLiteral("UPDATE Tikety SET KURS = 12.4 WHERE KODTIKETU = ?"), {b});
    TSeznamTiketu w;
    w.JdiNaTiket(serie, a);
    w.BSeznam->setChecked(true);
    // No question in list mode: the overview goes straight to the print dialog.
    dialogs.expectModal(PrintToPrinter());
    w.TiskTiketu();
    EXPECT_EQ(printer.documents, 1);
    const QStringList d = drawn();
    for (const char* s : {"Přehled tiketů", "Tipsport", "Fortuna", "12.40"})
        EXPECT_TRUE(d.contains(QString::fromUtf8(s))) << s << " in " << d.join(u'|').toStdString();
    // Total odds below 10 print as the grid shows them: empty.
    EXPECT_FALSE(d.contains(QStringLiteral("2.25")));
    // Items are not part of the overview; a line closes it.
    EXPECT_FALSE(d.contains(QStringLiteral("Sparta")));
    EXPECT_FALSE(printer.lines.isEmpty());
    w.close();
}

TEST_F(SeznTikTiskTest, TheHeaderDialogKeepsALinePerBookmaker)
{
    DialogResponder dialogs;
    const int t = tiket(QStringLiteral("Tipsport"));
    polozka(t, QStringLiteral("5"), QStringLiteral("1"));
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    EXPECT_EQ(w.SpeedButton17->text(), QStringLiteral("Ustawienie druku"));
    // The prompt must name the bookmaker of the current ticket, since the line is stored for that
    // bookmaker alone.
    dialogs.expectInput(QStringLiteral("Pobočka 7, Ostrava"), true, QStringLiteral("ze sázkové kanceláře Tipsport"));
    w.SpeedButton17->click();
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Tipsport")), QStringLiteral("Pobočka 7, Ostrava"));
    EXPECT_TRUE(NactiHlavickuTisku(session(), QStringLiteral("Fortuna")).isEmpty());
    // Cancelled, the line stays.
    dialogs.expectInput(QStringLiteral("jiná"), false);
    w.SpeedButton17->click();
    EXPECT_EQ(NactiHlavickuTisku(session(), QStringLiteral("Tipsport")), QStringLiteral("Pobočka 7, Ostrava"));
    // It stands above the ticket's title when printed.
    dialogs.expectMessage(QStringLiteral("jen čísla"), mrYes).expectModal(PrintToPrinter());
    w.TiskTiketu();
    const DrawnText* hlavicka = printer.find(QStringLiteral("Pobočka 7, Ostrava"));
    const DrawnText* titul = printer.find(QStringLiteral("AKU"));
    ASSERT_TRUE(hlavicka && titul);
    EXPECT_LT(hlavicka->y, titul->y);

    // A file that cannot be written says so.
    const QString soubor = SouborHlavicekTisku(session());
    // A folder is put in place of the header file, so opening it for writing fails whatever rights
    // the test runs with. The file has to be removed first, or the folder could not be created.
    QFile::remove(soubor);
    ASSERT_TRUE(QDir().mkpath(soubor));
    dialogs.expectInput(QStringLiteral("Nová"), true).expectMessage(QStringLiteral("Hlavičku nelze uložit do "));
    w.SpeedButton17->click();
    // Checks here that the error message really appeared, before the blocking folder is cleared
    // away.
    dialogs.verify();
    QDir(soubor).removeRecursively();
    w.close();
}
