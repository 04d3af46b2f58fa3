// The companion windows of match entry: goals by period, match values, the pitch picture of
// both line-ups, the calendar, line-ups for the tipping window and cards in a timeline.
#include <QString>
#include "support/TestPictures.h"

#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "ui/matches/HraciVZap.h"
#include "ui/matches/Infozap.h"
#include "ui/matches/Kalend.h"
#include "ui/matches/Rozest.h"
#include "ui/matches/Strelec.h"
#include "ui/matches/ZapasSestavy.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/matches/MatchWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/teams/Hriste.h"
#include "domain/teams/SestavaText.h"
#include "ui/teams/Sezhracu.h"
#include "ui/teams/ZadHodn.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalResults.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QCoreApplication>
#include <QEvent>

namespace {

// The default second of -1 marks a goal known by its minute alone; 0 is a real second, as in
// 40:00.
JedenGol gol(int strelec, int minuta, int sekunda = -1)
{
    JedenGol g;
    g.Strelec = strelec;
    g.Minuta = minuta;
    g.Sekunda = sekunda;
    return g;
}

// Gives the rows in list order, so a single comparison checks their number, order and text.
QStringList polozky(const QListWidget* s)
{
    QStringList t;
    for (int i = 0; i < s->count(); ++i)
        t << s->item(i)->text();
    return t;
}

// Adds a sport of two halves and 90 minutes, a match day and helpers that write players and
// line-ups straight to the database.
class ZapasInfo : public ZapasOknoFixture {
protected:
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        db().exec(QStringLiteral("UPDATE SPORTY SET Casti = 2, Doba = 90 WHERE Kod = ?"), {sport});
        den = day(2024, 4, 2);
    }
    void TearDown() override
    {
        // Windows and factories sit in a registry that outlives the fixture, so whatever a test
        // registered under these numbers is removed here, while the session and database are still
        // up. Deleting a null pointer is harmless when the window was not opened.
        for (int n : {InfoOZapaseFormNumber, RozestaveniHracuFormNumber, KalendarTymuFormNumber}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        ZapasOknoFixture::TearDown();
    }
    // Codes start at 901 and grow by one with each call. The club membership is dated 1 January
    // 2024, before the match day of 2 April, so the player already belongs to the club in these
    // matches.
    int hrac(const QString& prijmeni, const QString& jmeno, int klub)
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                            {"KodSport", sport}});
        put(db(), "HRALI", {{"KodTymu", klub}, {"Hrac", kod}, {"Kdy", day(2024, 1, 1)}});
        return kod;
    }
    // A line-up of a goalkeeper, a gap and the rest.
    void sestava(int zapas, int tym, const QStringList& jmena)
    {
        // Texts and codes run in parallel, index for index. The names Brankář and Obránce give
        // "Brankář, A", the gap, "Obránce, A" with codes 901, 0, 902 when they are the first
        // players of the test. Each name creates a new player, so repeating a name makes a second
        // one.
        QStringList t;
        QList<int> k;
        for (int i = 0; i < jmena.size(); ++i) {
            if (i == 1) {
                t << MezeraSestavy;
                k << 0;
            }
            k << hrac(jmena[i], QStringLiteral("A"), tym);
            t << jmena[i] + QStringLiteral(", A");
        }
        UlozSestavuTymu(db(), zapas, tym, season, den, 90, t, k, THriste());
    }
    double den = 0;
    int posledni = 900;
};

TEST_F(ZapasInfo, GoalsByPeriodOfIceHockeyAndFourQuarters)
{
    const int hd = hrac(QStringLiteral("Domácí"), QStringLiteral("Jan"), a);
    const int hh = hrac(QStringLiteral("Hostující"), QStringLiteral("Petr"), b);
    TGolyZapasu g;
    // The first argument is the side, 0 home and 1 away. Three periods in 60 minutes are 20
    // minutes each and a period includes its closing second: 40:00 still counts in the second,
    // 40:01 in the third, and 61:00 is past 60 and goes to extra time.
    g.add(0, gol(hd, 5));
    g.add(0, gol(hd, 40, 0));
    g.add(1, gol(hh, 40, 0));
    g.add(1, gol(hh, 40, 1));
    g.add(0, gol(hd, 61, 0));
    TInfoOZapase w;
    EXPECT_EQ(w.Caption(), QStringLiteral("Informacja o meczu"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // The 3 periods and 60 minutes passed here decide the split, although the sport's own row says
    // 2 and 90.
    w.Nacti(QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("3:2P"), g, sport, 3, 60);
    EXPECT_EQ(w.Titulek->text(), QStringLiteral("Alfa vs. Beta  3:2P"));
    ASSERT_EQ(w.Obdobi.size(), 4u);
    EXPECT_EQ(w.Obdobi[0].Titulek->text(), QStringLiteral("1. třetina   (1:0)"));
    EXPECT_EQ(w.Obdobi[1].Titulek->text(), QStringLiteral("2. třetina   (1:1)"));
    EXPECT_EQ(w.Obdobi[2].Titulek->text(), QStringLiteral("3. třetina   (0:1)"));
    EXPECT_EQ(w.Obdobi[3].Titulek->text(), QStringLiteral("Prodloužení  (1:0)"));
    // Equal times: the away goal first.
    ASSERT_EQ(w.Druha->count(), 2);
    EXPECT_TRUE(w.Druha->item(0)->text().startsWith(QStringLiteral("Beta, 40:00 ")));
    EXPECT_TRUE(w.Druha->item(1)->text().startsWith(QStringLiteral("Alfa, 40:00 ")));
    EXPECT_TRUE(w.Treti->item(0)->text().startsWith(QStringLiteral("Beta, 40:01 ")));
    EXPECT_FALSE(w.Prodlouzeni->isHidden());
    // A list grows with its goals: two in the second period, one in the first.
    EXPECT_GT(w.Druha->height(), w.Prvni->height());
    w.grab().save(TestPicture(QStringLiteral("info-o-zapase.png")));

    // Four quarters of 12: a goal at 40:00 is in the fourth quarter, shown under its own caption.
    TGolyZapasu q;
    q.add(0, gol(hd, 40, 0));
    q.add(1, gol(hh, 30, 0));
    w.Nacti(QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("1:1"), q, sport, 4, 48);
    // Four quarters plus extra time, which keeps its place in Obdobi even when it has no goals and
    // is hidden. With 12 minutes a quarter, 30:00 falls between 24 and 36, the third.
    ASSERT_EQ(w.Obdobi.size(), 5u);
    ASSERT_NE(w.Ctvrta, nullptr);
    EXPECT_EQ(w.Ctvrta->count(), 1);
    EXPECT_EQ(w.Obdobi[3].Titulek->text(), QStringLiteral("4. čtvrtina   (1:0)"));
    EXPECT_EQ(w.Obdobi[2].Titulek->text(), QStringLiteral("3. čtvrtina   (0:1)"));
    EXPECT_TRUE(w.Prodlouzeni->isHidden());

    // Football without goals: halves, every count 0, no extra time.
    w.Nacti(QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("0:0"), TGolyZapasu(), sport, 2, 90);
    ASSERT_EQ(w.Obdobi.size(), 3u);
    EXPECT_EQ(w.Obdobi[0].Titulek->text(), QStringLiteral("1. poločas  (0:0)"));
    EXPECT_EQ(w.Obdobi[1].Titulek->text(), QStringLiteral("2. poločas   (0:0)"));
    // Nacti() rebuilds the periods for the new count, so a list pointer such as Treti or Ctvrta
    // has to be read again after each call.
    EXPECT_EQ(w.Treti, nullptr);
    EXPECT_TRUE(w.Obdobi[2].Titulek->isHidden());
}

TEST_F(ZapasInfo, GoalsByPeriodFollowTheEntryWindowAndPrintItself)
{
    const int zapas1 = addMatch(season, a, b, den, 2, 1, 1);
    addMatch(season, c, a, den + 7, 0, 0, 2);
    const int hd = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    // Cas holds the minute times 61 here: 610 shows as "10." in the first half, and 3050 is minute
    // 50 and counts in the second.
    for (int minuta : {10, 50})
        put(db(), "Goly", {{"Zapas", zapas1}, {"Cas", minuta * 61}, {"Tym", a}, {"Strelec", hd}, {"Soutez", season},
                           {"Datum", den}});
    RegisterInfoOZapase();
    TFormZadaniZap& w = otevriOkno();
    ASSERT_TRUE(w.Zapasy.locate(QStringLiteral("KodZapasu"), {zapas1}));
    w.ZobrazZapas();
    ASSERT_TRUE(w.MInfoOZapase->isEnabled());
    w.MInfoOZapase->trigger();
    auto* info = ExistingFormAs<TInfoOZapase>(InfoOZapaseFormNumber);
    ASSERT_NE(info, nullptr);
    // The score in the title is the match's own 2:1, although just two home goals are stored. The
    // caption of a half counts the stored goals, hence 1:0 for the second.
    EXPECT_EQ(info->Titulek->text(), QStringLiteral("Alfa vs. Beta  2:1"));
    EXPECT_EQ(polozky(info->Prvni), QStringList{QStringLiteral("Alfa, 10. J.Adam")});
    EXPECT_EQ(info->Obdobi[1].Titulek->text(), QStringLiteral("2. poločas   (1:0)"));

    // Moving to the next match reloads it while it is visible.
    w.Zapasy.next();
    // Moving the cursor is followed by ZobrazZapas(), which passes the new match on to the open
    // companion window.
    w.ZobrazZapas();
    EXPECT_EQ(info->Titulek->text(), QStringLiteral("Gama vs. Alfa  0:0"));
    EXPECT_EQ(info->Prvni->count(), 0);

    // "Druk" without a printer says so and gives the buttons back.
    DialogResponder dialogs;
    // The expected message has to be set up before the click, because the message comes up while
    // click() is still running.
    dialogs.expectMessage(QStringLiteral("tiskárna"));
    info->BDruk->click();
    EXPECT_FALSE(info->PanTlacitka->isHidden());

    // Closing the entry window closes it.
    w.ZavriInfoOkna();
    // The window is hidden and not deleted, so the pointer may still be read; TearDown() deletes
    // it.
    EXPECT_FALSE(info->isVisible());
}

TEST(TextHodnoty, ValuesAndTimes)
{
    // In time mode the two decimals are read as sixtieths written out, not as a fraction: 7.30
    // gives 7:30 and 12.05 gives 12:05. The text has a fixed width, 6 characters for times and 4
    // for numbers, padded with spaces or cut, so 123.25 ends as "123,".
    EXPECT_EQ(TextHodnoty(7.30, true), QStringLiteral("7:30  "));
    EXPECT_EQ(TextHodnoty(4, true), QStringLiteral("4:00  "));
    EXPECT_EQ(TextHodnoty(12.05, true), QStringLiteral("12:05 "));
    EXPECT_EQ(TextHodnoty(7.5, false), QStringLiteral("7,5 "));
    EXPECT_EQ(TextHodnoty(123.25, false), QStringLiteral("123,"));
}

// A kind of value has two codes: its own in the catalogue and SKod, under which the season uses
// it. Stored values refer to SKod, so druh() returns that one and hodnota() expects it.
class ZapasHodnoty : public ZapasInfo {
protected:
    // A kind of the sport, active in the season under SKod = kod + 100.
    int druh(int ceho, const QString& nazev, const QString& zkratka, bool aktivni = true)
    {
        // The database assigns the catalogue code, and put() hands it back. A code of 7 becomes
        // SKod 107, so the two cannot be mistaken for each other in a test this small.
        const int kod = put(db(), "Hodn", {{"Ceho", ceho}, {"Nazev", nazev}, {"Zkratka", zkratka}, {"KodSport", sport}},
                            "Kod");
        put(db(), "STabHrac", {{"Soutez", season}, {"Aktivni", aktivni}, {"Co", kod}, {"SKod", kod + 100}, {"Ceho", ceho}});
        return kod + 100;
    }
    // A value of the team as a whole is stored with player 0.
    void hodnota(int skod, int zapas, int tym, int hrac, double kolik)
    {
        put(db(), "TabHrac", {{"Co", skod}, {"Zapas", zapas}, {"Tym", tym}, {"Hrac", hrac}, {"Kolik", kolik}});
    }
};

TEST_F(ZapasHodnoty, ValuesOfATeamInAMatch)
{
    const int zapas = addMatch(season, a, b, den, 1, 0, 1);
    const int jiny = addMatch(season, b, a, den + 7, 1, 0, 2);
    const int adam = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int broz = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    const int drzeni = druh(2, QStringLiteral("Držení míče"), QStringLiteral("Drž"));
    const int znamka = druh(1, QStringLiteral("Známka"), QStringLiteral("Zn"));
    const int minuty = druh(1, QStringLiteral("Odehrané minuty"), QStringLiteral("Min"));
    druh(1, QStringLiteral("Fauly"), QStringLiteral("F"));   // no value: no sub-header
    const int neaktivni = druh(1, QStringLiteral("Střely"), QStringLiteral("S"), false);
    // Possession is a team kind, entered with 2 and without a player, and shows on one line. The
    // kinds entered with 1 belong to players and get a sub-header with a line for each player.
    hodnota(drzeni, zapas, a, 0, 55);
    hodnota(znamka, zapas, a, adam, 7.5);
    hodnota(znamka, zapas, a, broz, 6);
    hodnota(minuty, zapas, a, adam, 88.3);
    hodnota(neaktivni, zapas, a, adam, 3);
    // This value of the other team and the next one, of the other match, must both stay out of
    // Alfa's list, as must the inactive kind above.
    hodnota(znamka, zapas, b, 0, 5);
    hodnota(znamka, jiny, a, adam, 9);

    THraciVZapase w(nullptr);
    EXPECT_EQ(w.Caption(), QStringLiteral("Szczegóły meczu"));
    // The first character of a row marks its role: "!" the team's title, "`" a team value, "~" a
    // sub-header; player rows have none. Sorting goes by the full name and not by the
    // abbreviation: Držení, Odehrané, Známka. The played minutes are shown as time, so 88.3 reads
    // 88:30.
    w.ZobrazHodnHracu(w.HDom, season, zapas, a, QStringLiteral("Alfa"));
    // Kinds in the catalogue's name order; a kind's players show in reverse key order.
    EXPECT_EQ(polozky(w.HDom), (QStringList{QStringLiteral("!Alfa"), QStringLiteral("`55  Drž"), QStringLiteral("~Min"),
                                            QStringLiteral("88:30 J.Adam"), QStringLiteral("~Zn"),
                                            QStringLiteral("6   P.Brož"), QStringLiteral("7,5 J.Adam")}));
    w.HDom->resize(300, 200);
    w.resize(600, 300);
    w.grab().save(TestPicture(QStringLiteral("hodnoty-zapasu.png")));

    // Deleting the match's values takes both teams' and leaves the other match and the
    // inactive kind alone.
    SmazHodnHracu(session(), season, zapas);
    // Six values were stored for this match and five of them belong to active kinds; the one left
    // is that of the inactive kind.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM TabHrac WHERE Zapas = ?"), {zapas}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM TabHrac WHERE Zapas = ?"), {jiny}).toInt(), 1);
}

TEST_F(ZapasHodnoty, OcenaShowsTheWindowAndItsButtonsOpenTheRatings)
{
    const int zapas = addMatch(season, a, b, den, 1, 0, 1);
    int det = 0;
    // SetDetPlayersTables() changes det in place. The plain value is kept without the 4 so that
    // the end of the test can switch the ratings off and leave the players' tables on.
    SetDetPlayersTables(det, true);
    setSeason("Det", det | 4);   // players tables and match ratings
    TFormZadaniZap& w = otevriOkno();
    w.show();
    ASSERT_TRUE(w.Zapasy.locate(QStringLiteral("KodZapasu"), {zapas}));
    w.ZobrazZapas();
    ASSERT_TRUE(w.MOcena->isEnabled());
    EXPECT_FALSE(w.HraciVZapase->isVisible());
    w.MOcena->setChecked(true);
    ASSERT_TRUE(w.HraciVZapase->isVisible());
    // No values are stored for this match, so the list holds the team's title alone.
    EXPECT_EQ(polozky(w.HraciVZapase->HHos), QStringList{QStringLiteral("!Beta")});
    // The season has players' tables but no team tables, so one button is offered and the other is
    // hidden.
    EXPECT_FALSE(w.HraciVZapase->BDHraci->isHidden());
    EXPECT_TRUE(w.HraciVZapase->BDTym->isHidden());

    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget* okno) {
        // The handler returns a value, so ASSERT macros, which return nothing, cannot be used in
        // it; the null check below protects the reads instead.
        auto* d = dynamic_cast<TZadaniHodnoceni*>(okno);
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(d->JsouHraci);
            EXPECT_TRUE(d->KZapasu);
            EXPECT_EQ(d->IZapas, zapas);
            // The button on the away side was pressed, so the dialog has to carry b and not the
            // home team.
            EXPECT_EQ(d->ITymSout, b);
            EXPECT_EQ(d->INazevTymu, QStringLiteral("Beta"));
        }
        return int(mrCancel);
    });
    w.HraciVZapase->BHHraci->click();
    w.MOcena->setChecked(false);
    EXPECT_FALSE(w.HraciVZapase->isVisible());

    // A season without match ratings keeps it hidden.
    setSeason("Det", det);
    // The window takes the season's settings over in AktivujSoutez(), so a change in the table
    // needs this call before it shows.
    w.AktivujSoutez();
    w.MOcena->setChecked(true);
    w.ZobrazZapas();
    EXPECT_FALSE(w.HraciVZapase->isVisible());
    w.hide();
}

class ZapasRozestaveni : public ZapasInfo {
protected:
    // Prepares what the pitch window needs: the recorded items in the season, a pitch picture
    // named after the sport, and the window's factory, which the TearDown() of ZapasInfo removes
    // again.
    void SetUp() override
    {
        ZapasInfo::SetUp();
        setSeason("CoZadat", 4 | (1 << 8));   // line-ups and players
        QDir().mkpath(Ses().Folders.Pictures);
        // A plain dark green pitch has a grey value of 64, far below the 200 the test counts as
        // light, so each light pixel was drawn on top of it.
        QImage obr(256, 256, QImage::Format_RGB32);
        obr.fill(Qt::darkGreen);
        ASSERT_TRUE(obr.save(Ses().Folders.Pictures + QStringLiteral("/Kopaná.bmp"), "BMP"));
        RegisterRozestaveniHracu();
    }
};

TEST_F(ZapasRozestaveni, BothLineUpsOnOnePictureRedrawnOnEveryMove)
{
    const int zapas1 = addMatch(season, a, b, den, 1, 0, 1);
    const int zapas2 = addMatch(season, c, a, den + 7, 0, 0, 2);
    sestava(zapas1, a, {QStringLiteral("Brankář"), QStringLiteral("Obránce"), QStringLiteral("Útočník")});
    sestava(zapas1, b, {QStringLiteral("Gólman"), QStringLiteral("Záložník")});
    TFormZadaniZap& w = otevriOkno();
    ASSERT_TRUE(w.MRozestaveni->isEnabled());
    ASSERT_TRUE(w.Zapasy.locate(QStringLiteral("KodZapasu"), {zapas1}));
    w.ZobrazZapas();
    w.MRozestaveni->trigger();
    auto* r = ExistingFormAs<TRozestaveniHracu>(RozestaveniHracuFormNumber);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Caption(), QStringLiteral("Rozestawienie graczy"));
    ASSERT_FALSE(r->ObrHriste->pixmap().isNull());
    // Kept as an image of its own, because the label's pixmap is replaced with every redraw.
    const QImage prvni = r->ObrHriste->pixmap().toImage();
    r->grab().save(TestPicture(QStringLiteral("rozestaveni.png")));
    // The home goalkeeper near the bottom, the away one near the top.
    auto svetlych = [](const QImage& img, int od, int po) {
        // Counts light pixels in rows od to po - 1. The picture is 256 rows high, so 240 to 256 is
        // the bottom strip, 0 to 16 the top one, and 0 to 256 the whole pitch.
        int n = 0;
        for (int y = od; y < po; ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) > 200 ? 1 : 0;
        return n;
    };
    EXPECT_GT(svetlych(prvni, 240, 256), 0);
    EXPECT_GT(svetlych(prvni, 0, 16), 0);

    // Drawing the same match again gives the same picture: nothing piles up.
    w.ZobrazZapas();
    EXPECT_EQ(r->ObrHriste->pixmap().toImage(), prvni);
    // A match without line-ups leaves the clean pitch.
    ASSERT_TRUE(w.Zapasy.locate(QStringLiteral("KodZapasu"), {zapas2}));
    w.ZobrazZapas();
    EXPECT_EQ(svetlych(r->ObrHriste->pixmap().toImage(), 0, 256), 0);
    // A line-up entered there is drawn at once.
    hrac(QStringLiteral("Nový"), QStringLiteral("Jan"), c);
    // The modal player list is opened through the registry too, so its factory has to be there
    // before the line-up command runs.
    RegisterSeznamHracu();
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget* okno) {
        auto* v = dynamic_cast<TSeznamHracu*>(okno);
        EXPECT_NE(v, nullptr);
        if (v) {
            // Team c has a single player, the one just added, so row 0 is that player.
            v->PretahniDoSestavy(0, -1);
            v->BOK->click();
        }
        return 0;
    });
    w.ZadejSestavuDomacich();
    // ZobrazZapas() is not called by the test in between: entering the line-up has to redraw the
    // picture by itself.
    EXPECT_GT(svetlych(r->ObrHriste->pixmap().toImage(), 230, 256), 0);
    // This number is not in the list of ZapasInfo::TearDown(), so the test removes the window and
    // its factory here.
    delete ExistingForm(SeznamHracuFormNumber);
    RegisterFormFactory(SeznamHracuFormNumber, {});

    // Closing frees the window and its registry mark.
    r->Close();
    // Close() leaves the deletion to a deferred event, and no event loop runs here to deliver it.
    // After this call r is dangling and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(RozestaveniHracuFormNumber), nullptr);
}

TEST_F(ZapasRozestaveni, CommandFollowsTheRecordedItems)
{
    // Drops the players bit and keeps the line-ups. The factory is registered in SetUp(), so the
    // command is off because of the season's items alone.
    setSeason("CoZadat", 4);
    TFormZadaniZap& w = otevriOkno();
    EXPECT_FALSE(w.MRozestaveni->isEnabled());
}

TEST_F(ZapasInfo, CalendarOfTheHomeTeam)
{
    const int zapas = addMatch(season, b, a, den, 1, 0, 1);
    // The calendar's factory is not registered yet, which is enough to disable the command. The
    // entry window is then opened anew, because it is the second window that is expected to see
    // the factory.
    EXPECT_FALSE(otevriOkno().MKalendar->isEnabled());
    RegisterKalendarTymuForm();
    TFormZadaniZap& w2 = otevriOkno();
    ASSERT_TRUE(w2.MKalendar->isEnabled());
    ASSERT_TRUE(w2.Zapasy.locate(QStringLiteral("KodZapasu"), {zapas}));
    w2.MKalendar->trigger();
    auto* k = ExistingFormAs<TKalendarTymu>(KalendarTymuFormNumber);
    ASSERT_NE(k, nullptr);
    // The match is Beta at home to Alfa, so b shows that the home side is taken and not simply the
    // first team of the season.
    EXPECT_EQ(k->KodTymu, b);
    EXPECT_EQ(k->Tym, QStringLiteral("Beta"));
    EXPECT_EQ(k->KSoutezi, season);
    EXPECT_EQ(k->Caption(), QStringLiteral("Kalendář - Beta"));
    EXPECT_TRUE(k->isVisible());
}

TEST_F(ZapasInfo, LineUpForTheTippingWindow)
{
    const int odehrany = addMatch(season, a, b, den, 1, 0, 1);
    const int jiny = addMatch(season, c, b, den + 3, 2, 2, 1);
    // Goals of -1 mean a match not played yet. It is a week after the first one, with the match of
    // c and b in between.
    const int budouci = addMatch(season, b, a, den + 7, -1, -1, 2);
    sestava(odehrany, a, {QStringLiteral("Brankář"), QStringLiteral("Obránce")});
    sestava(jiny, c, {QStringLiteral("Cizí")});
    TFormZadaniZap& w = otevriOkno();
    QListWidget seznam;
    // A played match: the line-up in it.
    w.NactiSestavyDoTipu(a, &seznam, odehrany);
    EXPECT_EQ(polozky(&seznam), (QStringList{QStringLiteral("Brankář, A"), MezeraSestavy, QStringLiteral("Obránce, A")}));
    // Not played yet: the team's last match before it (not the other teams' match in between).
    seznam.addItem(QStringLiteral("staré"));
    // The list is replaced and not extended: three rows, with the stale one gone.
    w.NactiSestavyDoTipu(a, &seznam, budouci);
    EXPECT_EQ(seznam.count(), 3);
    EXPECT_EQ(seznam.item(0)->text(), QStringLiteral("Brankář, A"));
    // Another team's walk back passes the matches it did not play.
    w.NactiSestavyDoTipu(c, &seznam, budouci);
    EXPECT_EQ(polozky(&seznam), QStringList{QStringLiteral("Cizí, A")});
    // An unknown match: nothing.
    w.NactiSestavyDoTipu(a, &seznam, budouci + 100);
    // The earlier rows are cleared as well, so an unknown match does not leave another match's
    // line-up on show.
    EXPECT_EQ(seznam.count(), 0);
}

TEST(VlozKarty, CardsGoBeforeTheFirstLineOfTheirMinute)
{
    const std::vector<TRadekOsy> osa = {
        {QStringLiteral("  1. poločas 1:0"), 5, 0}, {QStringLiteral("^1:0^/12. //A"), 1, 1},
        {QStringLiteral("  2. poločas 0:1"), 5, 0}, {QStringLiteral("^1:1^/70. //B"), 2, 2},
    };
    // Objekt carries side and colour of a card as one negative number: -100 for home, -200 for
    // away, and one lower for a red card, so an away red is -201. Events in the axis above have
    // positive numbers.
    struct Pripad { bool domaci, cervena; int minuta; int misto; int objekt; QString text; };
    // Positions refer to the axis above: 0 first half, 1 goal at 12, 2 second half, 3 goal at 70.
    // Minute 5 goes to 1, ahead of the goal; 12 also to 1, ahead of the goal of its own minute; 44
    // to 2, closing the first half before the next caption; 60 to 3, after that caption; 89 to 4,
    // the end.
    const Pripad pripady[] = {
        {true, false, 5, 1, -100, QStringLiteral("ŽK/5./ /X/ /")},
        {false, true, 12, 1, -201, QStringLiteral("ČK/12./ /X/ /")},
        {true, false, 44, 2, -100, QStringLiteral("ŽK/44./ /X/ /")},
        {true, true, 60, 3, -101, QStringLiteral("ČK/60./ /X/ /")},
        {false, false, 89, 4, -200, QStringLiteral("ŽK/89./ /X/ /")},
    };
    // Each case starts from the same untouched axis of four lines, so one card makes five.
    for (const Pripad& p : pripady) {
        const std::vector<TRadekOsy> s = VlozKarty(osa, {{p.domaci, p.cervena, p.minuta, QStringLiteral("X")}});
        ASSERT_EQ(s.size(), 5u);
        EXPECT_EQ(s[p.misto].Text, p.text) << p.minuta;
        EXPECT_EQ(s[p.misto].Objekt, p.objekt);
        EXPECT_EQ(s[p.misto].Strana, 0);
    }
    // Two cards of one minute keep their order.
    const std::vector<TRadekOsy> dve = VlozKarty(osa, {{true, false, 70, QStringLiteral("P")}, {false, false, 70, QStringLiteral("Q")}});
    // Both cards go in front of the goal of minute 70, which moves from index 3 to 5.
    EXPECT_TRUE(dve[3].Text.contains(QStringLiteral("/P/")));
    EXPECT_TRUE(dve[4].Text.contains(QStringLiteral("/Q/")));
    EXPECT_EQ(dve[5].Objekt, 2);
}

TEST_F(ZapasInfo, CardsOfAMatchFromItsLineUps)
{
    const int zapas = addMatch(season, a, b, den, 1, 0, 1);
    const int adam = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int broz = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    const int cech = hrac(QStringLiteral("Čech"), QStringLiteral("Ota"), b);
    const int dan = hrac(QStringLiteral("Dan"), QStringLiteral("Ivo"), b);
    // The cards are read from the brackets in the line-up text, and the minute is accepted with a
    // dot, "31.", or without one, "77". The list of codes has to match the lines one for one.
    UlozSestavuTymu(db(), zapas, a, season, den, 90,
                    {QStringLiteral("Adam, Jan (ŽK 31.)"), QStringLiteral("Brož, Petr (ŽK)")}, {adam, broz}, THriste());
    UlozSestavuTymu(db(), zapas, b, season, den, 90, {QStringLiteral("Čech, Ota (ČK 77)"), QStringLiteral("Dan, Ivo")},
                    {cech, dan}, THriste());
    // The last argument names the home team; players of the other team come out with Domaci false.
    // The name is turned round, from "Adam, Jan" to "J.Adam".
    const std::vector<TKartaOsy> k = KartyZapasu(db(), zapas, a);
    ASSERT_EQ(k.size(), 2u);   // the yellow card without a minute is left out
    EXPECT_TRUE(k[0].Domaci);
    EXPECT_FALSE(k[0].Cervena);
    EXPECT_EQ(k[0].Minuta, 31);
    EXPECT_EQ(k[0].Jmeno, QStringLiteral("J.Adam"));
    EXPECT_FALSE(k[1].Domaci);
    EXPECT_TRUE(k[1].Cervena);
    EXPECT_EQ(k[1].Minuta, 77);

    // Into a list of another window: after the events before it, tagged for the drawing.
    TFormZadaniZap& w = otevriOkno();
    QListWidget seznam;
    // An event of minute 50 lies between the cards of 31 and 77, so one has to go before it and
    // one after it.
    auto* udalost = new QListWidgetItem(QStringLiteral("^1:0^/50. //J.Adam"));
    udalost->setData(Qt::UserRole, 1);
    udalost->setData(Qt::UserRole + 1, 1);
    seznam.addItem(udalost);
    w.VlozKartyDoPrehledu(&seznam, zapas);
    EXPECT_EQ(polozky(&seznam), (QStringList{QStringLiteral("ŽK/31./ /J.Adam/ /"), QStringLiteral("^1:0^/50. //J.Adam"),
                                             QStringLiteral("ČK/77./ /O.Čech/ /")}));
    // The first user role of a row holds the same number as Objekt above. The next check shows
    // that the event which was there before keeps its own data after the insertion.
    EXPECT_EQ(seznam.item(2)->data(Qt::UserRole).toInt(), -201);
    EXPECT_EQ(seznam.item(1)->data(Qt::UserRole + 1).toInt(), 1);
}

// The club window as far as the scorer dialog uses it.
class KlubDvojnik : public TForm, public TOTymuOkno {
public:
    std::function<void()> PriZobrazeni;
    int Aktivovano = 0;
    // Counts the calls, so the test can tell that the dialog activated the club window exactly
    // once.
    void Aktivuj() override { ++Aktivovano; }
};

TEST_F(ZapasInfo, NewPlayerFromTheScorerDialog)
{
    const int adam = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    RegisterZadaniStrelcu();
    auto* d = EnsureFormAs<TZadaniStrelcu>(ZadaniStrelcuFormNumber);
    ASSERT_NE(d, nullptr);
    d->KodSouteze = season;
    d->KodTymu = a;
    d->KodSoupere = b;
    // The dialog is not shown on screen here: its season, teams and date are filled in first and
    // FormShow() is then called by hand.
    d->JeDatum = den;
    d->FormShow();
    EXPECT_EQ(d->DodajGracza->text(), QStringLiteral("Dodaj nowego gracza"));
    // Without a factory for the club window there is nothing to open, so the action is off.
    // FormShow() checks this again, which is why it is called a second time after the
    // registration.
    EXPECT_FALSE(d->DodajGracza->isEnabled());

    KlubDvojnik* klub = nullptr;
    // The factory writes to a local variable of this test, so it must be unregistered before the
    // test returns, as happens at the end.
    RegisterFormFactory(OTymuFormNumber, [&klub] { return klub = new KlubDvojnik; });
    d->FormShow();
    ASSERT_TRUE(d->DodajGracza->isEnabled());
    // A player is chosen beforehand, to show that refilling the list after the club window closes
    // keeps the selection.
    d->Strelec->setCurrentIndex(d->Strelec->findData(adam));
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget* okno) {
        auto* o = dynamic_cast<TOTymuOkno*>(okno);
        EXPECT_TRUE(o && o->JednaSOutez);
        EXPECT_EQ(o ? o->KodSport : 0, sport);
        // Plays the user's part: the player is written to the database while the club window is
        // open, and the dialog has to find him once it returns mrOk.
        hrac(QStringLiteral("Nováček"), QStringLiteral("Karel"), a);
        return int(mrOk);
    });
    d->DodajGracza->trigger();
    ASSERT_NE(klub, nullptr);
    EXPECT_EQ(klub->Aktivovano, 1);
    // findText() gives -1 for a missing text, so 0 or more means the new player is in the list.
    EXPECT_GE(d->Strelec->findText(QStringLiteral("Nováček, Karel")), 0);
    EXPECT_EQ(d->Strelec->currentData().toInt(), adam);
    delete ExistingForm(OTymuFormNumber);
    RegisterFormFactory(OTymuFormNumber, {});
    delete ExistingForm(ZadaniStrelcuFormNumber);
    RegisterFormFactory(ZadaniStrelcuFormNumber, {});
}

}  // namespace

namespace {

// The tests here change the session's settings, which last longer than one test, so the whole set
// is copied after the base SetUp() and put back at the end.
class ZapasPanely : public ZapasInfo {
protected:
    void SetUp() override
    {
        ZapasInfo::SetUp();
        puvodni_ = Ses().Settings;
    }
    void TearDown() override
    {
        Ses().Settings = puvodni_;
        ZapasInfo::TearDown();
    }
    TNastaveni puvodni_;
};

TEST_F(ZapasPanely, StripAndPanelsOnSplittersWithStoredHeights)
{
    // Both heights are stored before the window is built, since the splitters are expected to
    // start from them.
    Ses().Settings.FZPanHorni = 230;
    Ses().Settings.FZPanSes = 90;
    Ses().Settings.Sestavy = true;
    setSeason("CoZadat", 2 | 4);   // scorers and line-ups
    TFormZadaniZap& w = otevriOkno();
    ASSERT_NE(w.PosHorni, nullptr);
    EXPECT_NE(w.findChild<QSplitterHandle*>(QStringLiteral("PosVyl")), nullptr);
    EXPECT_NE(w.findChild<QSplitterHandle*>(QStringLiteral("PosPozn")), nullptr);
    w.resize(900, 800);
    w.show();
    // Splitter sizes are settled once the pending show and layout events have run, so they are
    // read after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.PosHorni->sizes().value(0), 230);
    // The grid's parent is the lower splitter. The line-up panel shares it with the grid, so its
    // height is looked up by its index there.
    auto* spodni = qobject_cast<QSplitter*>(w.Mriz->parentWidget());
    ASSERT_NE(spodni, nullptr);
    ASSERT_TRUE(w.PanSes->isVisible());
    EXPECT_EQ(spodni->sizes().value(spodni->indexOf(w.PanSes)), 90);

    // A higher strip gives the notebook the height.
    w.MStrelci->setChecked(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.Stranky->isVisible());
    const int predtim = w.Stranky->height();
    // Moves 100 pixels from the lower pane to the upper one and keeps their sum, so the window
    // itself does not change size. The check below accepts a gain of 90 or more.
    w.PosHorni->setSizes({w.PosHorni->sizes().value(0) + 100, w.PosHorni->sizes().value(1) - 100});
    QCoreApplication::processEvents();
    EXPECT_GE(w.Stranky->height(), predtim + 90);
    w.hide();
}

}  // namespace
