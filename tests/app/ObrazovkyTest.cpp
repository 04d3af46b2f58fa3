// The main windows as a user first meets them: each opened through the program's own command
// over three German first-division seasons, grabbed at 1280 x 800 and looked at as a picture
// shows it: it fits the screen, nothing reaches past its edges, no named text is cut.
#include "NemeckyProgram.h"
#include "support/TestData.h"
#include "support/TestPictures.h"
#include "support/DialogResponder.h"
#include "support/TestPaths.h"
#include "support/WindowCheck.h"
#include "../../bench/GermanResults.h"

#include "app/Konfig.h"
#include "app/Start.h"
#include "app/Uvodni.h"
#include "platform/text/Clock.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/GridView.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Preview.h"
#include "ui/common/Tisk.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/SeznZap.h"
#include "ui/standings/Poradi.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tennis/OTurnaji.h"
#include "store/PackedFields.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <map>
#include <QtCharts/QChartView>
#include <QListWidget>
#include <QGraphicsTextItem>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QScreen>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <functional>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class ObrazovkyTest : public NemeckyProgramTest<DataTest> {
protected:
    // The window as opened fits the screen; at 1280 x 800 nothing reaches past it and no
    // named control cuts its text. The picture goes to the build folder and to /tmp.
    void prohlednout(QWidget* okno, const QString& jmeno, const QStringList& ovladace = {})
    {
        ASSERT_NE(okno, nullptr) << jmeno.toStdString();
        QCoreApplication::processEvents();
        const QRect obrazovka = okno->screen()->availableGeometry();
        EXPECT_LE(okno->frameGeometry().width(), obrazovka.width()) << jmeno.toStdString();
        EXPECT_LE(okno->frameGeometry().height(), obrazovka.height()) << jmeno.toStdString();
        EXPECT_TRUE(obrazovka.contains(okno->frameGeometry().topLeft())) << jmeno.toStdString();
        if (okno->isWindow())
            vyplnObrazovku(okno);
        const QImage obraz = okno->grab().toImage();
        const QString slozka = BuildFolder() + QStringLiteral("/obrazovky");
        QDir().mkpath(slozka);
        // Encoded once, with light compression: packing each picture hard cost more than the window.
        const QString soubor = QStringLiteral("%1/%2.png").arg(slozka, jmeno);
        obraz.save(soubor, "PNG", 80);
        const QString kopie = TestPicture(QStringLiteral("obrazovka_%1.png").arg(jmeno));
        QFile::remove(kopie);
        QFile::copy(soubor, kopie);
        EXPECT_EQ(ObrPresahujici(okno), QStringList()) << jmeno.toStdString();
        for (const QString& o : ovladace) {
            QWidget* w = okno->findChild<QWidget*>(o);
            ASSERT_NE(w, nullptr) << jmeno.toStdString() << " " << o.toStdString();
            EXPECT_FALSE(ObrOrezano(w)) << jmeno.toStdString() << " " << o.toStdString() << " is " << w->width()
                                       << " wide for " << w->minimumSizeHint().width();
        }
    }

    ztext::FixedClock hodiny{QDateTime(Dnes, QTime(10, 0))};
    DialogResponder dialogy;
};

TEST_F(ObrazovkyTest, MainWindowWithTheTree)
{
    prohlednout(uvod.get(), QStringLiteral("hlavni"));
}

TEST_F(ObrazovkyTest, LeagueTable)
{
    uvod->TlTabClick();
    QWidget* okno = dynamic_cast<QWidget*>(PoradiTymuOkno);
    prohlednout(okno, QStringLiteral("tabulka"));
    auto* g = okno->findChild<GridView*>(QStringLiteral("Tabulka"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(ObrOrezaneBunky(*g, 1), QStringList());
}

TEST_F(ObrazovkyTest, MatchEntry)
{
    uvod->TlZapClick();
    QWidget* okno = ExistingForm(11);
    prohlednout(okno, QStringLiteral("zapasy"), {QStringLiteral("datum")});
    // The strip's step buttons stand beside their edits, never over them.
    for (const char* jmeno : {"datum", "GoluDomaci", "GoluHoste", "Kolo"}) {
        QWidget* pole = okno->findChild<QWidget*>(QString::fromLatin1(jmeno));
        ASSERT_NE(pole, nullptr) << jmeno;
        const QRect r(pole->mapTo(okno, QPoint(0, 0)), pole->size());
        for (auto* s : okno->findChildren<TSpinButton*>()) {
            if (s->isVisible()) {
                EXPECT_FALSE(QRect(s->mapTo(okno, QPoint(0, 0)), s->size()).intersects(r))
                    << jmeno << " under " << qPrintable(s->objectName());
            }
        }
    }
}

TEST_F(ObrazovkyTest, MatchList)
{
    uvod->TlVseClick();
    prohlednout(ExistingForm(31), QStringLiteral("seznam_zapasu"));
}

// The same seasons with a club under the whole name the program's packs give it, the widest
// name of the league.
class ObrazovkyDlouhaJmenaTest : public ObrazovkyTest {
protected:
    void pridejData() override
    {
        db().exec(QStringLiteral("UPDATE TYMSESK SET TYM = 'Borussia Mönchengladbach' WHERE TYM = 'Bor. Monchengladbach'"));
        ASSERT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("TYM = 'Borussia Mönchengladbach'"), {}), 1);
    }
};

TEST_F(ObrazovkyDlouhaJmenaTest, MatchListShowsTheWholeScoreAtItsDefaultSize)
{
    uvod->TlVseClick();
    auto* okno = ExistingFormAs<TSeznamZapasu>(31);
    ASSERT_NE(okno, nullptr);
    QCoreApplication::processEvents();
    GridView* g = okno->Mriz;
    const QRect obrazovka = okno->screen()->availableGeometry();
    EXPECT_LE(okno->frameGeometry().width(), obrazovka.width());
    // Every column up to the away goals lies whole in the grid's view, and none of them is empty.
    for (int c = 0; c <= 6; ++c) {
        if (g->isColumnHiddenAt(c))
            continue;
        EXPECT_LE(g->columnViewportPosition(c) + g->colWidth(c), g->viewport()->width()) << g->headerText(c).toStdString();
        bool text = !g->headerText(c).isEmpty();
        for (int r = g->gridRowOffset(); r < g->gridRowCount() && !text; ++r)
            text = !g->displayText(c, r).isEmpty();
        EXPECT_TRUE(text) << "column " << c << " is empty";
    }
    EXPECT_EQ(ObrNecitelneBunky(*g).join(QLatin1Char('\n')).toStdString(), "");
    if (const QString kam = TestPicturesAsked(); !kam.isEmpty())
        okno->grab().save(kam + QStringLiteral("/seznam_zapasu_vychozi.png"));
}

TEST_F(ObrazovkyDlouhaJmenaTest, LeagueTableShowsItsLastResultsAtItsDefaultSize)
{
    uvod->TlTabClick();
    QWidget* okno = dynamic_cast<QWidget*>(PoradiTymuOkno);
    ASSERT_NE(okno, nullptr);
    QCoreApplication::processEvents();
    auto* g = okno->findChild<GridView*>(QStringLiteral("Tabulka"));
    ASSERT_NE(g, nullptr);
    if (const QString kam = TestPicturesAsked(); !kam.isEmpty())
        okno->grab().save(kam + QStringLiteral("/tabulka_vychozi.png"));
    // Every column lies whole in the grid's view.
    for (int c : g->shownColumns())
        EXPECT_LE(g->columnViewportPosition(c) + g->colWidth(c), g->viewport()->width())
            << c << " " << g->headerText(c).toStdString() << " in a window " << okno->width() << " wide";
    EXPECT_EQ(ObrNecitelneBunky(*g).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(ObrazovkyTest, CrossTable)
{
    uvod->TlKriClick();
    QWidget* okno = ExistingForm(20);
    prohlednout(okno, QStringLiteral("krizova"));
}

TEST_F(ObrazovkyTest, PlayersTables)
{
    uvod->TlStrClick();
    prohlednout(ExistingForm(33), QStringLiteral("strelci"));
}

TEST_F(ObrazovkyTest, Club)
{
    uvod->MOTymechClick();
    prohlednout(ExistingForm(90), QStringLiteral("tymy"));
}

TEST_F(ObrazovkyTest, Player)
{
    zdb::Database& db = data->DBZon;
    const int tym = db.scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM LIKE 'Bayern%'")).toInt();
    db.exec(QStringLiteral("INSERT INTO HRACI (Kod, Prijmeni, Jmeno, KodTymu, KodSport, Stav) VALUES (9, 'Kane', 'Harry', ?, 301, '')"),
            {tym});
    QWidget* okno = EnsureForm(OHraciFormNumber);
    auto* hrac = dynamic_cast<TOHraciOkno*>(okno);
    ASSERT_NE(hrac, nullptr);
    hrac->UkazHrace(9, false);
    if (!okno->isVisible())
        okno->show();
    prohlednout(okno, QStringLiteral("hrac"));
}

TEST_F(ObrazovkyTest, SportsEditor)
{
    uvod->TlSpoClick();
    QWidget* okno = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != uvod.get() && QString::fromLatin1(w->metaObject()->className()) == QLatin1String("TZadaniSportu"))
            okno = w;
    ASSERT_NE(okno, nullptr);
    // It opens at its own size, well inside the screen: the tennis panel of the tipping page
    // waits hidden until a tennis profile is chosen.
    const QRect ekran = okno->screen()->availableGeometry();
    EXPECT_LE(okno->height(), ekran.height() * 3 / 4);
    EXPECT_GT(okno->y(), ekran.y());
    prohlednout(okno, QStringLiteral("sporty"));
}

TEST_F(ObrazovkyTest, NamedControlsHoldTheirLongestTextsAtTheDefaultFont)
{
    // A date of two-digit day and month, the longest team name of the seasons.
    const QString datum = QStringLiteral("28.12.2024"), kratce = QStringLiteral("28.12."),
                  tym = QStringLiteral("Bor. Monchengladbach"), tabulkaTym = QStringLiteral("RasenBallsport Leipzig (-)");
    struct Pripad {
        std::function<QWidget*()> okno;
        const char* ovladac;
        int sloupec;   // of a grid; -2 - n: the header caption of column n; -1: no grid
        QString text;
    };
    auto tabulka = [this] { uvod->TlTabClick(); return dynamic_cast<QWidget*>(PoradiTymuOkno); };
    auto krizova = [this] { uvod->TlKriClick(); return ExistingForm(20); };
    auto zapasy = [this] { uvod->TlZapClick(); return ExistingForm(11); };
    auto tipovani = [this] { uvod->TlTipClick(); return ExistingForm(18); };
    auto seznam = [this] { uvod->TlVseClick(); return ExistingForm(31); };
    auto naStranu = [](QWidget* okno, const char* strana) {
        auto* stranky = okno->findChild<QTabWidget*>(QStringLiteral("Stranky"));
        stranky->setCurrentWidget(okno->findChild<QWidget*>(QString::fromLatin1(strana)));
    };
    const Pripad pripady[] = {
        {tabulka, "Tabulka", 1, tabulkaTym},
        {krizova, "Tabulka", -2 - 7, tym},
        {krizova, "Tabulka", -2 - 13, QStringLiteral("RasenBallsport Leipzig")},
        {krizova, "Tabulka", 0, tym},
        {zapasy, "Mriz", 1, QStringLiteral("23.8.2024")},
        {zapasy, "Mriz", 1, datum},
        {zapasy, "Mriz", 3, tym},
        {zapasy, "CBDomaci", -1, tym},
        {zapasy, "datum", -1, datum},
        {seznam, "Mriz", 3, tym},
        {seznam, "Mriz", 4, tym},
        {tipovani, "SezX", 0, QStringLiteral("Út")},
        {[&] { QWidget* o = tipovani(); naStranu(o, "StrProti"); return o; }, "GProti", 1, tym},
        {[&] { QWidget* o = tipovani(); naStranu(o, "StrKolo"); return o; }, "Mrizka", 1, QStringLiteral("RasenBallsport Leipzig (6)")},
        {[&] { QWidget* o = tipovani(); naStranu(o, "StrKolo"); return o; }, "Mrizka", 2, QStringLiteral("- (12) Werder Bremen")},
        {tipovani, "SezX", 1, kratce},
        {tipovani, "SezX", 5, tym},
        {tipovani, "SezX", 7, tym},
        {tipovani, "Domaci", -1, tym},
        {tipovani, "Neomezit", -1, QStringLiteral("Neomezit")},
    };
    for (const Pripad& p : pripady) {
        QWidget* okno = p.okno();
        ASSERT_NE(okno, nullptr) << p.ovladac;
        QCoreApplication::processEvents();
        vyplnObrazovku(okno);
        QCoreApplication::processEvents();
        QWidget* w = okno->findChild<QWidget*>(QString::fromLatin1(p.ovladac));
        ASSERT_NE(w, nullptr) << p.ovladac;
        const auto [misto, text] = ObrMistoATextu(w, p.sloupec, p.text);
        EXPECT_GE(misto, text) << okno->objectName().toStdString() << " " << p.ovladac << " " << p.sloupec << " "
                               << p.text.toStdString();
    }
}

TEST_F(ObrazovkyTest, TippingPages)
{
    uvod->TlTipClick();
    QWidget* okno = ExistingForm(18);
    ASSERT_NE(okno, nullptr);
    auto* stranky = okno->findChild<QTabWidget*>(QStringLiteral("Stranky"));
    ASSERT_NE(stranky, nullptr);
    // The pages show the pair of the day's match, not empty boxes.
    auto* domaci = okno->findChild<QComboBox*>(QStringLiteral("Domaci"));
    ASSERT_NE(domaci, nullptr);
    EXPECT_GE(domaci->currentIndex(), 0);
    for (int i = 0; i < stranky->count(); ++i) {
        if (!stranky->isTabEnabled(i) || !stranky->isTabVisible(i))
            continue;
        dialogy.allowAnyMessage();
        stranky->setCurrentIndex(i);
        prohlednout(okno, QStringLiteral("tipovani_%1").arg(stranky->widget(i)->objectName()));
    }
}

TEST_F(ObrazovkyTest, PastFixturesOpenWhereTheResultsAre)
{
    uvod->TlTipClick();
    auto* okno = dynamic_cast<TTipovani*>(ExistingForm(18));
    ASSERT_NE(okno, nullptr);
    okno->Stranky->setCurrentWidget(okno->StrMinule);
    // A user's history reaching back further than the database does.
    for (const int odRoku : {1990, 2008, 2023}) {
        okno->NOdRoku->setValue(odRoku);
        okno->Button10->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(ObrPrazdnaMrizka(*okno->MinKola)) << odRoku;
        EXPECT_FALSE(ObrPrazdnoVPohledu(*okno->MinKola)) << odRoku;
    }
}

TEST_F(ObrazovkyTest, Settings)
{
    prohlednout(UkazKonfiguraci(), QStringLiteral("nastaveni"));
}

TEST_F(ObrazovkyTest, PrintPreview)
{
    uvod->TlTabClick();
    QWidget* tabulka = dynamic_cast<QWidget*>(PoradiTymuOkno);
    ASSERT_NE(tabulka, nullptr);
    dialogy.expectModal([](QWidget* w) {
                if (auto* d = qobject_cast<TPredTiskem*>(w))
                    d->BitBtn4->click();
                return 0;
            })
        .expectModal([this](QWidget* w) {
            prohlednout(w, QStringLiteral("nahled"), {QStringLiteral("TXTStrana")});
            if (auto* p = qobject_cast<TUkazkaPredTiskem*>(w))
                p->BZavrit->click();
            return 0;
        })
        .expectModal([](QWidget* w) {
            if (auto* d = qobject_cast<TPredTiskem*>(w))
                d->BitBtn3->click();
            return 0;
        });
    auto* poradi = dynamic_cast<TPoradiTymu*>(tabulka);
    ASSERT_NE(poradi, nullptr);
    poradi->TlTiskClick();
    dialogy.verify();
}


// A season without a match: the tipping pages and the match list say so instead of
// showing zero counts and empty boxes; the same windows over a played season show no hint.
TEST_F(ObrazovkyTest, EmptySeasonShowsAHintInsteadOfZeros)
{
    auto napoveda = [](QWidget* okno) -> QString {
        auto* h = okno ? okno->findChild<EmptyHint*>(QStringLiteral("PrazdnyStav")) : nullptr;
        return h && h->isVisibleTo(okno) ? h->text() : QString();
    };
    dialogy.allowAnyMessage();
    uvod->TlTipClick();
    EXPECT_EQ(napoveda(ExistingForm(18)), QString());
    uvod->TlVseClick();
    EXPECT_EQ(napoveda(ExistingForm(31)), QString());

    zdb::Database& db = data->DBZon;
    const int prazdna = starsi;
    db.exec(QStringLiteral("DELETE FROM Zapasy WHERE Soutez = ?"), {prazdna});
    uvod->PrejdiNaSoutezKod(prazdna);
    QCoreApplication::processEvents();
    uvod->TlTipClick();
    QWidget* tip = ExistingForm(18);
    EXPECT_TRUE(napoveda(tip).contains(QStringLiteral("nejsou žádné zápasy"))) << napoveda(tip).toStdString();
    // Turning the pages keeps the hint on top of each of them.
    auto* stranky = tip->findChild<QTabWidget*>(QStringLiteral("Stranky"));
    stranky->setCurrentIndex(stranky->count() - 1);
    auto* h = tip->findChild<EmptyHint*>(QStringLiteral("PrazdnyStav"));
    EXPECT_EQ(h->parentWidget()->children().last(), h);
    prohlednout(tip, QStringLiteral("tipovani_prazdna"));
    ExistingForm(31)->close();
    uvod->TlVseClick();
    EXPECT_TRUE(napoveda(ExistingForm(31)).contains(QStringLiteral("nejsou žádné zápasy")));

    // Back on the played season the hints go.
    uvod->PrejdiNaSoutezKod(sezona);
    QCoreApplication::processEvents();
    uvod->TlTipClick();
    EXPECT_EQ(napoveda(ExistingForm(18)), QString());
}

// The round page of a season whose tip setting is missing says why nothing was tipped; with
// the setting there it lists the week's matches.
TEST_F(ObrazovkyTest, RoundPageSaysWhenTheTipSettingIsMissing)
{
    auto stav = [](QWidget* stranka) {
        QStringList r;
        for (auto* h : stranka->findChildren<EmptyHint*>())
            if (h->isVisibleTo(stranka))
                r << h->text();
        return r.join(QLatin1Char('|'));
    };
    zdb::Database& db = data->DBZon;
    const int nastaveni = db.scalar(QStringLiteral("SELECT Tipovani FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toInt();
    db.exec(QStringLiteral("DELETE FROM NastTip WHERE Kod = ?"), {nastaveni});
    dialogy.allowAnyMessage();
    uvod->TlTipClick();
    QWidget* okno = ExistingForm(18);
    auto* stranky = okno->findChild<QTabWidget*>(QStringLiteral("Stranky"));
    QWidget* kolo = okno->findChild<QWidget*>(QStringLiteral("StrKolo"));
    stranky->setCurrentWidget(kolo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stav(kolo).contains(QStringLiteral("neexistuje"))) << stav(kolo).toStdString();
    prohlednout(okno, QStringLiteral("tipovani_kolo_bez_nastaveni"));
}

// Tables that cannot be brought up to date before tipping are said, not passed over.
TEST_F(ObrazovkyTest, TippingSaysWhenTheTablesCannotBeRecomputed)
{
    zdb::Database& db = data->DBZon;
    db.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0"));
    db.exec(QStringLiteral("CREATE TRIGGER NelzeZapsat BEFORE INSERT ON TabDat BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    dialogy.allowAnyMessage();
    uvod->TlTipClick();
    QWidget* okno = ExistingForm(18);
    auto* stranky = okno->findChild<QTabWidget*>(QStringLiteral("Stranky"));
    stranky->setCurrentWidget(okno->findChild<QWidget*>(QStringLiteral("StrTip")));
    QCoreApplication::processEvents();
    QStringList texty;
    for (const auto& m : dialogy.messages())
        texty << m.text;
    EXPECT_TRUE(texty.join(QLatin1Char('|')).contains(QStringLiteral("nepodařilo přepočítat"))) << texty.join(QLatin1Char('|')).toStdString();
}

// The tournament window as the main window's table button opens it on a knock-out season of a
// tennis tournament held in three years: the winners of its editions and the seeds' chart.
class TurnajOknoTest : public NemeckyProgramTest<DataTest> {
protected:
    void pridejData() override
    {
        for (int kod : {301, 303})
            if (count(QStringLiteral("SPORTY"), QStringLiteral("Kod = ?"), {kod}) == 0)
                put(db(), "SPORTY", {{"Kod", kod}, {"Sport", kod == 303 ? QStringLiteral("Tenis - ženy") : QStringLiteral("Fotbal")}});
        db().exec(QStringLiteral("UPDATE SPORTY SET NasazujeSe = (Kod = 303)"));
        const int liga = addLeague(QStringLiteral("Australian Open"), 303);
        // The finals of the Australian Open's women's singles, the winner at home.
        const struct {
            int rok;
            const char *vitezka, *finalistka;
        } finale[] = {{2022, "Barty, Ashleigh", "Collins, Danielle"},
                      {2023, "Sabalenka, Aryna", "Rybakina, Elena"},
                      {2024, "Sabalenka, Aryna", "Zheng, Qinwen"}};
        std::map<QString, int> hracky;
        for (const auto& f : finale) {
            const int s = addSeason(303, QStringLiteral("Australian Open %1").arg(f.rok), f.rok, liga);
            db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 1, Sout = 7 WHERE \"Kod souteze\" = ?"), {s});
            int kody[2];
            int i = 0;
            for (const char* j : {f.vitezka, f.finalistka}) {
                const QString jmeno = QString::fromUtf8(j);
                if (!hracky.count(jmeno))
                    hracky[jmeno] = addTeam(jmeno);
                kody[i++] = hracky[jmeno];
                put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", hracky[jmeno]}});
            }
            const int m = addMatch(s, kody[0], kody[1], day(f.rok, 1, 27), 2, 0, -1);
            db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1, Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(static_cast<uint8_t>(1)), m});
            tenis = s;
        }
        // The last eight of 2024 with their seeds: Sabalenka 2, Gauff 4, Krejčíková 9, Zheng 12.
        const int s = tenis;
        auto hracka = [&](const char* j, int nasazeni) {
            const QString jmeno = QString::fromUtf8(j);
            if (!hracky.count(jmeno)) {
                hracky[jmeno] = addTeam(jmeno);
                put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", hracky[jmeno]}});
            }
            if (nasazeni)
                db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = ? WHERE Soutez = ? AND KodTymu = ?"),
                          {nasazeni, s, hracky[jmeno]});
            return hracky[jmeno];
        };
        auto hraj = [&](int d, int h, int kolo, int den) {
            const int m = addMatch(s, d, h, day(2024, 1, den), 2, 0, kolo);
            db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1, Vysledek = ? WHERE KodZapasu = ?"),
                      {ByteVariant(static_cast<uint8_t>(1)), m});
        };
        const int sabalenka = hracka("Sabalenka, Aryna", 2), zheng = hracka("Zheng, Qinwen", 12);
        const int gauff = hracka("Gauff, Coco", 4), yastremska = hracka("Yastremska, Dayana", 0);
        hraj(sabalenka, hracka("Krejčíková, Barbora", 9), -3, 23);
        hraj(gauff, hracka("Kostyuk, Marta", 0), -3, 23);
        hraj(zheng, hracka("Kalinskaya, Anna", 0), -3, 24);
        hraj(yastremska, hracka("Nosková, Linda", 0), -3, 24);
        hraj(sabalenka, gauff, -2, 25);
        hraj(zheng, yastremska, -2, 25);
    }
    int tenis = 0;
};

TEST_F(TurnajOknoTest, TableButtonListsTheWinnersOfPastEditions)
{
    DialogResponder dialogy;
    dialogy.allowAnyMessage(mrOk);
    uvod->PrejdiNaSoutezKod(tenis);
    uvod->TlTabClick();
    auto* w = dynamic_cast<TInfoOTurnaji*>(ExistingForm(InfoOTurnajiFormNumber));
    ASSERT_NE(w, nullptr);
    QStringList edice;
    for (int i = 0; i < w->Vitezove->count(); ++i)
        edice << w->Vitezove->item(i)->text();
    EXPECT_EQ(edice.join(QLatin1Char('|')).toStdString(),
              "2024 - Sabalenka, Aryna (2)|2023 - Sabalenka, Aryna|2022 - Barty, Ashleigh");
    ASSERT_EQ(w->Sloupce.size(), 3u);
    w->resize(w->size().boundedTo(QSize(1280, 800)));
    QCoreApplication::processEvents();
    // The chart's round labels are whole, not elided.
    QStringList popisy;
    for (QGraphicsItem* i : w->UspNasazeni->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i); t && t->isVisible())
            popisy << t->toPlainText();
    for (const char* p : {"Čtv 3 z 4", "Sem 2 z 3", "Fin 1 z 2"})
        EXPECT_TRUE(popisy.contains(QString::fromUtf8(p))) << p << " in " << popisy.join(QLatin1Char('|')).toStdString();
    EXPECT_LE(w->frameGeometry().width(), w->screen()->availableGeometry().width());
    w->grab().save(TestPicture(QStringLiteral("turnaj.png")));
}

// Opened through the window registry instead of the table button, the window shows the
// tournament of the current season all the same.
TEST_F(TurnajOknoTest, OpenedWithoutTheTableButtonShowsTheCurrentTournament)
{
    uvod->PrejdiNaSoutezKod(tenis);
    QWidget* okno = EnsureForm(InfoOTurnajiFormNumber);
    auto* w = dynamic_cast<TInfoOTurnaji*>(okno);
    ASSERT_NE(w, nullptr);
    okno->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Vitezove->count(), 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Informace o turnaji - Australian Open "));
}

// "Rozgrywka" with the tree on the left and the offer docked on the right keeps the window on
// a 1280 x 800 screen once a season is chosen; the offer's competition button and the grid's
// team names show whole.
TEST_F(ObrazovkyTest, CompetitionArrangementKeepsTheWindowOnTheScreen)
{
    uvod->VzhledSouteze->trigger();
    uvod->PrejdiNaSoutezKod(sezona);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    prohlednout(uvod.get(), QStringLiteral("hlavni_rozgrywka"), {QStringLiteral("BVyberSoutezi")});
    auto* g = uvod->findChild<GridView*>(QStringLiteral("Mrizka"));
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->gridRowCount(), 1);
    EXPECT_EQ(ObrOrezaneSloupce(*g), QStringList());
}

}  // namespace
