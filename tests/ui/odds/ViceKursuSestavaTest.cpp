// The odds window's match pane, market panel, commands and grid actions, headless, with the
// neighbouring windows faked.
#include "ui/odds/ViceKursu.h"
#include "domain/odds/ViceKursuPrikazy.h"
#include "domain/odds/ViceKursuSestava.h"
#include "store/Odds.h"
#include "ui/odds/OddsWindows.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "ui/common/TiketZapas.h"
#include "ui/offer/OfferWindows.h"
#include "ui/series/SeriesWindows.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/matches/MatchWindows.h"
#include "platform/ui/TForm.h"
#include "ui/tips/Tip.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Takes the ticket window's place and writes down the calls it gets. Added items raise polozek, so
// the odds window finds an empty ticket before the first item and a filled one after it, which
// decides whether the ticket changes bookmaker. The test sets kancelar, nazev, tip and typSazky to
// describe the ticket to be found.
class FakeTikety : public QWidget, public TSeznamTiketuOkno {
public:
    void NastavBDnes(bool) override {}
    void PridejZapasT(double, double, int, const QString& Domaci, const QString& Hoste, int Tip, double Kurs,
                      int KodZapasu, int, int, int KodTyp) override
    {
        pridano.push_back({Tip, Kurs, KodZapasu, KodTyp});
        domaci = Domaci;
        hoste = Hoste;
        ++polozek;
    }
    int PocetPolozekTiketu() override { return polozek; }
    int KancelarAktTiketu() override { return kancelar; }
    QString NazevKancelareAktTiketu() override { return nazev; }
    void ZmenKancl(int Jakou, bool PtatSe) override
    {
        zmenaNa = Jakou;
        ptal = PtatSe;
    }
    bool AktualniPolozka(QString& Tip, int& TypSazky) override
    {
        Tip = tip;
        TypSazky = typSazky;
        return true;
    }
    void ZmenTipPolozky(const QString& Tip) override { tip = Tip; }
    struct Pridani { int tip; double kurs; int zapas, typ; };
    std::vector<Pridani> pridano;
    QString domaci, hoste, nazev, tip = QStringLiteral("1");
    int polozek = 0, kancelar = 0, zmenaNa = 0, typSazky = 1;
    // Starts true, so the false a test expects can come just from a ZmenKancl call.
    bool ptal = true;
};

class FakeSerie : public QWidget, public TSerieVSeOkno {
public:
    void Zobraz() override { ++zobrazeno; }
    void ZvolZeVsech(int p) override { zeVsech = p; }
    void ZvolTypSerie(int t, int c) override
    {
        typ = t;
        cast = c;
    }
    // The starting values lie outside the expected ones. cast begins at -2 because -1 is a real
    // answer, passed for an odds type that is not a part of the match.
    int zobrazeno = 0, zeVsech = -1, typ = -1, cast = -2;
};

class FakeNabidka : public QWidget, public TTipyNaVikendOkno {
public:
    double OdD() const override { return 0; }
    void ZmenSK(bool Znovu) override { zmeny += Znovu ? 1 : 0; }
    int zmeny = 0;
};

class FakeZadani : public TForm, public TFormZadaniZapOkno {
public:
    void ZnovuNactiTymy() override {}
    // Records the match looked for and answers with ma, so a test picks whether the entry window
    // finds it.
    bool JdiNaZapas(int KodZapasu) override
    {
        hledano = KodZapasu;
        return ma;
    }
    int hledano = 0;
    bool ma = false;
};

// Drives the odds window over a few rows written straight into the tables. The window does not see
// such a write by itself, so a test redraws with ukaz, VypisSestavu or NactiZapas after adding
// data.
class ViceKursuSestavaTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        QFile::remove(FormStorageFile());
        // K110 puts the double outcomes between the single ones, so the columns read 1, 10, 0, 02,
        // 2, 12. The column numbers in the double click tests rest on this order.
        Ses().Settings.K110 = true;
        Ses().Settings.VyskaDets = 0;
        Ses().Settings.ViceKL = Ses().Settings.ViceKH = 0;
        RegisterViceKursuForms();
    }
    void TearDown() override
    {
        // Both hooks may hold lambdas with references to a finished test's locals, so they are
        // cleared before anything else runs. The forms then go together with their factories,
        // fakes included, so the next test starts without them.
        XMLKursy = nullptr;
        OpenAtBookmaker = nullptr;
        for (int n : {124, 125, 161, 162, 135, 50, 132, 22, 11}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        QFile::remove(FormStorageFile());
        OddsTest::TearDown();
    }
    TFViceKursu* okno(int n = 124) { return dynamic_cast<TFViceKursu*>(EnsureForm(n)); }
    // Sets the match and the team it is seen from before VypisSestavu, which draws from both. The
    // registry hands back the same window within a test, so a second call redraws it and earlier
    // pointers stay valid.
    TFViceKursu* ukaz(int zapas, int domT, int n = 124)
    {
        TFViceKursu* w = okno(n);
        w->Zapas = zapas;
        w->DomT = domT;
        w->VypisSestavu();
        return w;
    }
    void coZadat(int bity)
    {
        db().exec(QStringLiteral("UPDATE Souteze SET CoZadat = ? WHERE \"Kod souteze\" = ?"), {bity, season});
    }
    // Stores the cards as one byte of bits, where 0x02 is counted under ČK on the tile. The player
    // code follows from pozice, so different positions give different players.
    void karta(int zapas, int tym, int karty, int pozice)
    {
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Tym", tym}, {"Karty", QByteArray(1, char(karty))},
                              {"Pozice", pozice}, {"Hrac", 100 + pozice}});
    }
    // A statistic has to be named in Hodn and also assigned to the season in STabHrac, here under
    // one and the same code. hodnota then supplies the values.
    void statistika(int co, const QString& zkratka)
    {
        put(db(), "Hodn", {{"Kod", co}, {"Zkratka", zkratka}, {"Nazev", zkratka}, {"KodSport", 1}});
        put(db(), "STabHrac", {{"Soutez", season}, {"Co", co}, {"SKod", co}, {"Ceho", 0}});
    }
    // With hrac -1 the value belongs to the whole team and feeds the tiles, otherwise to that
    // player.
    void hodnota(int co, int zapas, int hrac, int tym, double kolik)
    {
        put(db(), "TabHrac", {{"Co", co}, {"Zapas", zapas}, {"Hrac", hrac}, {"Tym", tym}, {"Kolik", kolik}});
    }
    int rowOfType(TFViceKursu* w, int typ)
    {
        for (int r = 1; r < w->SeznamK->rowCount(); ++r)
            if (w->SeznamK->objects(okTyp, r) == typ)
                return r;
        return -1;
    }
    // Creates the form at once after registering it, since commands such as editing the match are
    // enabled by a window that already exists.
    template <class T> T* fake(int n)
    {
        RegisterFormFactory(n, [] { return new T; });
        return dynamic_cast<T*>(EnsureForm(n));
    }
};

TEST_F(ViceKursuSestavaTest, TilesCardsAndTeamStatistics)
{
    const int z = addMatch(season, home, away, now() - 3, 1, 0);
    karta(z, away, 0x02, 1);
    karta(z, away, 0x02, 2);
    TFViceKursu* w = ukaz(z, home);
    ASSERT_FALSE(w->PHodn->isHidden());
    EXPECT_EQ(w->LL[0]->text(), QStringLiteral(" ČK\r\n0 : 2"));
    EXPECT_EQ(w->LL[0]->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(w->LL[0]->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_TRUE(w->LL[1]->isHidden());

    // Twelve team statistics: ten tiles; 1230 after 1229 changes places with it.
    const int z2 = addMatch(season, home, away, now() - 2, 2, 2);
    // The codes run from 500 to 509, then 1229 and 1230, with home values 1 to 12 and away values
    // 20 to 31, so a tile or side out of place shows in the text.
    for (int i = 0; i < 12; ++i) {
        const int co = i == 10 ? 1229 : i == 11 ? 1230 : 500 + i;
        statistika(co, QStringLiteral("S%1").arg(co));
        hodnota(co, z2, -1, home, i + 1);
        hodnota(co, z2, -1, away, 20 + i);
    }
    w = ukaz(z2, home);
    int videt = 0;
    for (QLabel* l : w->LL)
        videt += l->isHidden() ? 0 : 1;
    EXPECT_EQ(videt, 10);
    EXPECT_EQ(w->LL[0]->text(), QStringLiteral("S500\r\n1 : 20"));
    // The loader is asked directly because the window shows ten tiles out of twelve. The pair that
    // changes places sits at indexes 10 and 11, out of view.
    const TSestavaZapasu v = NactiSestavu(Ses(), z2, home);
    ASSERT_EQ(v.Dlazdice.size(), 12u);
    EXPECT_EQ(v.Dlazdice[10].Kod, 1230);
    EXPECT_EQ(v.Dlazdice[11].Kod, 1229);
}

TEST_F(ViceKursuSestavaTest, PlayerStatisticsWithMinutesAndSaves)
{
    const int z = addMatch(season, home, away, now() - 3, 1, 0);
    statistika(1, QStringLiteral("Minut"));
    statistika(2, QStringLiteral("Střel"));
    statistika(3, QStringLiteral("Obdr"));
    // The decimals of the minutes are seconds as written, not a fraction of a minute: 63.4 stands
    // for 63:40 and 90.05 for 90:05.
    hodnota(1, z, 7, home, 63.4);
    hodnota(2, z, 7, home, 8);
    hodnota(3, z, 7, home, 2);
    hodnota(1, z, 9, away, 90.05);
    TFViceKursu* w = ukaz(z, home);
    ASSERT_FALSE(w->LHrac->isHidden());
    ASSERT_EQ(w->LHrac->topLevelItemCount(), 3);
    const QString radek = w->LHrac->topLevelItem(0)->data(0, Qt::UserRole).toString();
    // Saves come from shots and goals conceded: (8 - 2) / 8 = 75%. Player 9 has neither, so his
    // row ends without a percentage instead of dividing by zero. Two players make three items, the
    // middle one standing between the teams.
    EXPECT_TRUE(radek.endsWith(QStringLiteral("@63:40@8@2@75%"))) << radek.toStdString();
    EXPECT_TRUE(w->LHrac->topLevelItem(2)->data(0, Qt::UserRole).toString().endsWith(QStringLiteral("@90:05@0@0")));
    EXPECT_EQ(w->LHrac->headerItem()->text(4), QStringLiteral("%"));
    EXPECT_EQ(MinutyHrace(45.3), QStringLiteral("45:30"));
}

TEST_F(ViceKursuSestavaTest, GoalListResultEntryAndSides)
{
    coZadat(2);   // scorers
    const int jednaNula = addMatch(season, home, away, now() - 3, 1, 0);
    const int nulaNula = addMatch(season, home, away, now() - 4, 0, 0);
    // No scorers are stored for either match: StrelciVse is hidden at 1:0 and shows at 0:0, where
    // there is no goal to enter.
    EXPECT_TRUE(ukaz(jednaNula, home)->StrelciVse->isHidden());
    EXPECT_FALSE(ukaz(nulaNula, home)->StrelciVse->isHidden());

    // A past match without a score brings up the quick result entry, while one still to come shows
    // neither the entry nor Soup.
    const int minuly = addMatch(season, home, away, now() - 1);
    TFViceKursu* w = ukaz(minuly, home);
    EXPECT_FALSE(w->PZadani->isHidden());
    EXPECT_TRUE(w->StrelciVse->isHidden());
    const int budouci = addMatch(season, home, away, now() + 3);
    w = ukaz(budouci, home);
    EXPECT_TRUE(w->PZadani->isHidden());
    EXPECT_TRUE(w->Soup->isHidden());

    // From the away side: names, goals and part scores the other way round.
    coZadat(64);
    // Two numbers packed into one field, 2 from bit 2 up and 45 from bit 5 up, which makes 8 +
    // 1440 = 1448.
    db().exec(QStringLiteral("UPDATE Souteze SET JeKval = ? WHERE \"Kod souteze\" = ?"), {(2 << 2) | (45 << 5), season});
    const int z = addMatch(season, home, away, now() - 5, 2, 1);
    // The first part's score is one number with the home goals in the high byte: 2 * 256 + 0 = 512
    // is 2:0, which the away side reads as 0:2.
    put(db(), "ROZSIR", {{"Zapas", z}, {"Kod", QStringLiteral("1")}, {"Prvni", 2 * 256 + 0}, {"Druha", 0}});
    w = ukaz(z, away);
    EXPECT_TRUE(w->LPanSout->text().startsWith(QStringLiteral("Hosté - Domácí 1:2 (0:2")))
        << w->LPanSout->text().toStdString();
    EXPECT_EQ(w->SkD, 1);
    EXPECT_EQ(w->SkH, 2);

    // A match in neither table leaves the pane as it was.
    const QString titulek = w->LPanSout->text();
    w->Zapas = 987654;
    w->VypisSestavu();
    EXPECT_EQ(w->LPanSout->text(), titulek);
}

TEST_F(ViceKursuSestavaTest, PaneAndPanelScreenshot)
{
    const int a = addBookmaker(QStringLiteral("Alfa")), b = addBookmaker(QStringLiteral("Beta"));
    const int z = addMatch(season, home, away, now() - 3, 2, 1);
    addOdds(z, a, 1, now() - 6, odds(2.1, 3.2, 3.5));
    addOdds(z, b, 1, now() - 6, odds(2.0, 3.4, 3.9));
    karta(z, home, 0x01, 1);
    statistika(1, QStringLiteral("Minut"));
    statistika(2, QStringLiteral("Střel"));
    statistika(3, QStringLiteral("Obdr"));
    statistika(600, QStringLiteral("Rohy"));
    hodnota(600, z, -1, home, 7);
    hodnota(600, z, -1, away, 3);
    // Three players with 5, 6 and 7 shots and 0, 1 and 2 goals conceded, so their saves differ:
    // 100%, 83% and 71%.
    for (int h = 1; h <= 3; ++h) {
        hodnota(1, z, h, home, 90);
        hodnota(2, z, h, home, 4 + h);
        hodnota(3, z, h, home, h - 1);
    }
    put(db(), "TipyWeb", {{"Z", z}, {"T", 1}, {"S", 1}, {"Q1", 12}, {"Q10", 3}, {"Q0", 4}, {"Q02", 1}, {"Q2", 5}});
    TFViceKursu* w = ukaz(z, home);
    EXPECT_TRUE(w->WTipy->text().startsWith(QStringLiteral("1 - 12x     10 - 3x")));
    EXPECT_FALSE(w->LPrumKurs->text().isEmpty());
    EXPECT_EQ(w->LVypsano->text(), QStringLiteral("2x"));
    w->resize(1280, 800);
    w->show();
    w->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().toImage().save(TestPicture(QStringLiteral("h78-vicekursu.png"))));
    w->hide();
    // A failing web-tips lookup empties the line.
    db().exec(QStringLiteral("DROP TABLE TipyWeb"));
    w->VypisSestavu();
    EXPECT_TRUE(w->WTipy->text().isEmpty());
}

TEST_F(ViceKursuSestavaTest, MarketPanelFromTheSummaryRow)
{
    const int z = match(now() + 2);
    TFViceKursu* w = ukaz(z, home);
    for (QLabel* l : {w->LPrumKurs, w->LMaxKursy, w->LMinKursy, w->LHlad1, w->LHladVse, w->LVypsano})
        EXPECT_TRUE(l->text().isEmpty());
    const int a = addBookmaker(QStringLiteral("Alfa")), b = addBookmaker(QStringLiteral("Beta"));
    // Draw odds of 0 make this a two-way market, and the panel leaves the draw out. Home averages
    // (2.1 + 1.9) / 2 = 2.00 and away (2.0 + 2.2) / 2 = 2.10. From the away side the two change
    // places.
    addOdds(z, a, 1, now() - 1, odds(2.1, 0, 2.0));
    addOdds(z, b, 1, now() - 1, odds(1.9, 0, 2.2));
    w->ZobrazAnalyzu(z, 1, home);
    EXPECT_EQ(w->LPrumKurs->text(), QStringLiteral("2,00 - 2,10"));
    EXPECT_EQ(w->LMaxKursy->text().count(QStringLiteral(" - ")), 1);
    w->ZobrazAnalyzu(z, 1, away);
    EXPECT_EQ(w->LPrumKurs->text(), QStringLiteral("2,10 - 2,00"));
    EXPECT_EQ(w->DomT, away);
}

TEST_F(ViceKursuSestavaTest, HeightsNavigationSeriesAndQuickResult)
{
    const int z = addMatch(season, home, away, now() - 1);
    TFViceKursu* w = ukaz(z, home);
    w->ZKurs->setChecked(false);
    w->ZVysl->setChecked(false);
    w->ZVyslClick();
    // A panel with a set maximum counts with that height, one without a limit with its size hint.
    // QWIDGETSIZE_MAX is Qt's mark for no limit.
    auto vyska = [](QWidget* p) { return p->maximumHeight() < QWIDGETSIZE_MAX ? p->maximumHeight() : p->sizeHint().height(); };
    EXPECT_EQ(w->height(), vyska(w->PAnalyza) + vyska(w->Dole) + vyska(w->PanSout) + 30);
    w->ZKurs->setChecked(true);
    // At 5000 pixels high the window cannot fit below y = 300, so the handler has to move it to
    // the top edge.
    w->move(0, 300);
    w->resize(w->width(), 5000);
    w->ZVyslClick();
    EXPECT_EQ(w->y(), 0);

    // The result series on the row's odds type.
    auto* serie = fake<FakeSerie>(SerieVSeFormNumber);
    const int a = addBookmaker(QStringLiteral("Alfa"));
    addOddsType(16, QStringLiteral("3. část"));
    addOddsType(52, QStringLiteral("Góly"));
    addOdds(z, a, 16, now() - 2, odds(2.5, 2.8, 2.9));
    addOdds(z, a, 52, now() - 2, odds(1.8, 0, 1.9));
    // The series window appeared after w was first drawn, so the commands are worked out anew. The
    // grid is then reloaded too, because the odds are newer than its rows.
    w->PovolPrikazy();
    ASSERT_TRUE(w->Lupa1->isEnabled());
    w->NactiZapas(z, home);
    w->SeznamK->setCurrentCell(1, rowOfType(w, 16));
    w->Lupa1Click();
    // Type 16 is a part of the match and passes that part, 3. Type 52 below is not, so cast goes
    // to -1.
    EXPECT_EQ(serie->typ, 4);
    EXPECT_EQ(serie->cast, 3);
    EXPECT_EQ(serie->zeVsech, 1);
    EXPECT_EQ(serie->Tym1, home);
    EXPECT_EQ(serie->Rezim, 2);
    w->SeznamK->setCurrentCell(1, rowOfType(w, 52));
    w->Lupa1Click();
    EXPECT_EQ(serie->typ, 1);
    EXPECT_EQ(serie->cast, -1);

    // A quick result 3:1: played, home win, both tips evaluated, the pane rebuilt.
    db().exec(QStringLiteral("UPDATE Zapasy SET Tip = '1' WHERE KodZapasu = ?"), {z});
    // There are now two tips on a home win, the match's own in Zapasy and the user's in UserT. The
    // 3:1 has to mark both as won.
    data->ZapisUzTip(z, DefaultOddsType(Ses()), QStringLiteral("1"), 0, false, 0, false);
    w->ZVysl->setChecked(true);
    w->VypisSestavu();
    ASSERT_FALSE(w->PZadani->isHidden());
    w->GD->setValue(3);
    w->GH->setValue(1);
    w->TLClick();
    // The fields are read from the table's current row, so it is moved to the match before they
    // are checked.
    ASSERT_TRUE(data->JdiNaZapas(z));
    EXPECT_TRUE(data->TabZapasy.field(QStringLiteral("Odehrano")).asBool());
    EXPECT_EQ(data->TabZapasy.field(QStringLiteral("GoluDomaci")).asInt(), 3);
    EXPECT_TRUE(data->TabZapasy.field(QStringLiteral("Vyslo")).asBool());
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Zapas = ? AND Vyslo = 1"), {z}), 1);
    EXPECT_TRUE(w->PZadani->isHidden());
    EXPECT_TRUE(w->LPanSout->text().contains(QStringLiteral("3:1")));

    // The previous match of the walked team.
    const int pred = addMatch(season, away, home, now() - 8, 0, 1);
    TFViceKursu* d = okno(ViceKursuDomaciFormNumber);
    // The walk follows the team in JakyTym, not the side it plays: this team is at home in z and
    // away in the match eight days before now.
    d->JakyTym = home;
    d->Zapas = z;
    d->DomT = home;
    d->VypisSestavu();
    d->JakyTym = home;
    d->BPredClick();
    EXPECT_EQ(d->Zapas, pred);
    EXPECT_EQ(d->JakyTym, home);
    d->BPredClick();   // none before: nothing happens
    EXPECT_EQ(d->Zapas, pred);
}

TEST_F(ViceKursuSestavaTest, GridActionsTipsTicketsAndLinks)
{
    auto* tikety = fake<FakeTikety>(SeznamTiketuFormNumber);
    const int a = addBookmaker(QStringLiteral("Synot Tip")), b = addBookmaker(QStringLiteral("Tipsport PL"));
    const int z = match(now() + 2);
    addOdds(z, a, 1, now() - 1, odds(2.1, 3.2, 3.5));
    addOdds(z, b, 1, now() - 1, odds(2.0, 3.3, 3.6));
    TFViceKursu* w = ukaz(z, home);
    int ra = -1;
    for (int r = 1; r < w->SeznamK->rowCount(); ++r)
        if (w->SeznamK->objects(okKancelar, r) == a)
            ra = r;
    ASSERT_GT(ra, 0);
    const int typ = int(w->SeznamK->objects(okTyp, ra));
    bool vysel = false;

    // The user's own tip under the cell: the double click takes it back.
    data->ZapisUzTip(z, typ, QStringLiteral("1"), 0, false, 0, false);
    w->SeznamKDblClickCell(ra, 1);
    EXPECT_EQ(data->UzTip(z, typ, vysel).trimmed(), QString());
    EXPECT_TRUE(tikety->pridano.empty());
    // Now it goes on the ticket; the first item of another bookmaker switches the ticket.
    tikety->kancelar = b;
    w->SeznamKDblClickCell(ra, 1);
    ASSERT_EQ(tikety->pridano.size(), 1u);
    EXPECT_EQ(tikety->pridano[0].tip, 1);
    EXPECT_DOUBLE_EQ(tikety->pridano[0].kurs, 2.1);
    // The ticket belonged to b but was still empty, so it changes to a without a question to the
    // user.
    EXPECT_EQ(tikety->zmenaNa, a);
    EXPECT_FALSE(tikety->ptal);
    tikety->zmenaNa = 0;
    w->SeznamKDblClickCell(ra, 1);
    EXPECT_EQ(tikety->zmenaNa, 0);   // the second item does not

    // Under "Synot Tip" a bet of type 993 takes its own codes.
    tikety->nazev = QStringLiteral("Synot Tip");
    tikety->tip = QStringLiteral("0");
    tikety->typSazky = 993;
    w->SeznamKDblClickCell(ra, 2);
    EXPECT_EQ(tikety->tip, QStringLiteral("4"));

    // From the away team's side column 1 is the away win.
    w = ukaz(z, away);
    w->SeznamKDblClickCell(ra, 1);
    // Column 1 now means the match's away win, so outcome 5 and the bookmaker's 3.5 go on the
    // ticket, not 1 and 2.1. The row ra still holds, since the turn swaps columns, not rows.
    EXPECT_EQ(tikety->pridano.back().tip, 5);
    EXPECT_DOUBLE_EQ(tikety->pridano.back().kurs, 3.5);

    // A drag carries the match with the current column's outcome from the shown side.
    w->SeznamK->setCurrentCell(1, ra);
    ASSERT_TRUE(w->ZacniTah());
    EXPECT_EQ(DraggedMatch.Kod, z);
    EXPECT_EQ(DraggedMatch.Tip, 5);
    EXPECT_EQ(DraggedMatch.TypKursu, typ);
    // The names stay in the match's own order although the window shows it from the away side, and
    // the outcome 5 above is given in that order too.
    EXPECT_EQ(DraggedMatch.Domaci, QStringLiteral("Domácí"));

    // Links: without an event number "Tipsport PL" opens nothing; Gamebookers takes K1, ID, ID1.
    std::vector<TOdkazSazkovky> otevreno;
    OpenAtBookmaker = [&](const TOdkazSazkovky& o) { otevreno.push_back(o); };
    w->SeznamKAnchorClick(ra, 1, QStringLiteral("Tipsport PL"));
    EXPECT_TRUE(otevreno.empty());
    const int g = addBookmaker(QStringLiteral("Gamebookers"));
    // The link is built from this row's identifiers in the order K1, ID, ID1. Asked with b's code
    // there is no such row, so the same bookmaker name opens nothing.
    put(db(), "IDK", {{"Zapas", z}, {"Kancelar", g}, {"Sazka", 1}, {"K1", QStringLiteral("k1")},
                      {"ID", QStringLiteral("id")}, {"ID1", QStringLiteral("id1")}});
    const TOdkazKurzu o = OdkazKurzu(Ses(), QStringLiteral("Gamebookers"), z, g, 1, now());
    EXPECT_TRUE(o.Otevrit);
    EXPECT_EQ(o.Oper, QStringLiteral("Gamebookers"));
    EXPECT_EQ(o.Id, (QStringList{"k1", "id", "id1"}));
    EXPECT_FALSE(OdkazKurzu(Ses(), QStringLiteral("Gamebookers"), z, b, 1, now()).Otevrit);
}

TEST_F(ViceKursuSestavaTest, FreshOddsThroughTheMainWindowsLoader)
{
    const int z = match(now() + 2);
    TFViceKursu* w = ukaz(z, home);
    w->PovolPrikazy();
    EXPECT_FALSE(w->BUpdate->isEnabled());
    EXPECT_TRUE(w->BUpdate->toolTip().contains(QStringLiteral("nie jest dostępne")));

    auto* nabidka = fake<FakeNabidka>(22);
    nabidka->show();
    const int a = addBookmaker(QStringLiteral("Alfa"));
    int volano = 0;
    // Acts as the main window's loader: it adds odds to the database and returns. The odds window
    // has to reload by itself for the new bookmaker's row to appear.
    XMLKursy = [&] {
        ++volano;
        addOdds(z, a, 1, now() - 0.1, odds(1.5, 4.0, 6.0));
    };
    w->PovolPrikazy();
    ASSERT_TRUE(w->BUpdate->isEnabled());
    w->BUpdate->click();
    EXPECT_EQ(volano, 1);
    EXPECT_EQ(nabidka->zmeny, 1);
    bool maRadek = false;
    for (int r = 1; r < w->SeznamK->rowCount(); ++r)
        maRadek = maRadek || w->SeznamK->objects(okKancelar, r) == a;
    EXPECT_TRUE(maRadek);
    nabidka->hide();
}

}  // namespace

namespace {

TEST_F(ViceKursuSestavaTest, EditingTheMatchNeedsItsSeasonInTheMatchEntry)
{
    const int z = match(now() + 2);
    TFViceKursu* w = ukaz(z, home);
    w->PovolPrikazy();
    EXPECT_FALSE(w->Editovatzpas1->isEnabled());
    auto* zadani = fake<FakeZadani>(FormZadaniZapFormNumber);
    w->PovolPrikazy();
    ASSERT_TRUE(w->Editovatzpas1->isEnabled());
    DialogResponder r;
    // Announced before the click because the message comes up inside the handler. With ma still
    // false the entry window does not find the match, so it must stay hidden.
    r.expectMessage(QStringLiteral("Soutěž není vybrána v Úvodním okně."));
    w->Editovatzpas1Click();
    EXPECT_EQ(zadani->hledano, z);
    EXPECT_FALSE(zadani->isVisible());
    zadani->ma = true;
    w->Editovatzpas1Click();
    EXPECT_TRUE(zadani->isVisible());
    zadani->hide();
}

}  // namespace

namespace {

TEST_F(ViceKursuSestavaTest, SpecialOddsNameTheBookmakersHomeSideFirst)
{
    const int a = addBookmaker(QStringLiteral("Alfa"));
    const int z = match(now() + 2);
    addOdds(z, a, 1, now() - 1, odds(2.1, 3.2, 3.5));
    // D holds the away team here, so this bookmaker lists the sides in reverse. The heading
    // follows the bookmaker's order, Hosté first, though the window shows the match from the home
    // side.
    put(db(), "SpKurs", {{"Zapas", z}, {"Kancelar", a}, {"Typ", 1}, {"Tip", 1}, {"Kdy", now() - 1}, {"Kurs", 1.5},
                         {"D", away}});
    TFViceKursu* w = ukaz(z, home);
    w->SeznamK->setCurrentCell(1, 1);
    w->SpecKClick();
    auto* s = dynamic_cast<TSpecialniKursyOkno*>(ExistingForm(SpecialniKursyFormNumber));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TXT, QStringLiteral("Hosté - Domácí"));
    EXPECT_EQ(s->Kancl, a);
}

}  // namespace
