// The ticket window and the online placement: "Obstaw" hands the ticket to the placement window
// by the bookmaker's name (a recording fake stands in for it), asks about started matches, and
// the list of the series' tickets marked for placing.
#include "domain/tickets/TicketStore.h"
#include "domain/web/WebSazeni.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tickets/ZaznamVsazeni.h"
#include "ui/web/WebWindows.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QWidget>
#include <cmath>

namespace {

// Records the loads of the system sheet.
class ZaznamRozpisu : public QWidget, public TRozpisOkno {
public:
    // Starts at zero with each new form, so a value above zero means this very instance was told
    // to load.
    int Nacteno = 0;
    void Nacti() override { ++Nacteno; }
};

// Both forms reached from the ticket window are replaced by recorders through the form registry,
// so the tests read what was handed over instead of placing anything. Each test starts with one
// series, "Alfa", and adds its own bookmakers, tickets and items.
class SeznTikOnlineTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Run.PasswordRounds = 1000;
        session().Settings.TikSer = session().Settings.TikTik = 0;
        TicketFlags(session()) = TTicketFlags();
        // The factories must be in place before the first click, because the ticket window gets
        // its forms by number and would not meet the recorders otherwise.
        RegisterFormFactory(VsazTikFormNumber, [] { return new ZaznamVsazeni; });
        RegisterFormFactory(RozpisFormNumber, [] { return new ZaznamRozpisu; });
        serie = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Alfa")}}, "KodSerie");
    }
    void TearDown() override
    {
        // The form goes first, then its registry entry, then the factory. Deleting a null pointer
        // does nothing, so a test that never opened one of the forms passes through the same loop.
        for (int n : {VsazTikFormNumber, RozpisFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
            RegisterFormFactory(n, {});
        }
        TicketFlags(session()) = TTicketFlags();
        OddsTest::TearDown();
    }
    zdb::Database& tdb() { return data->DBTikety; }
    // Leaving s at 0 puts the ticket into the fixture's series. sazka is the mark for the placing
    // list and is off by default.
    int tiket(int kancl, int druh = 0, int sazka = 0, int s = 0)
    {
        return put(tdb(), "Tikety",
                   {{"Serie", s ? s : serie}, {"Kancelar", kancl}, {"NVklad", 100}, {"MP", 0.03}, {"BONIFIKACE", 1.0},
                    {"TypTiketu", druh}, {"Zapasy", true}, {"Sazka", sazka}, {"KURS", 2.5},
                    {"DatumPodani", std::floor(now())}},
                   "KODTIKETU");
    }
    // Send starts as false, so a later count of sent items shows only what the click changed.
    // DATUM is today's midnight for each item, so whether a match has started has to come from the
    // match row behind zapas.
    int polozka(int t, int zapas, const QString& domaci = QStringLiteral("Domácí"))
    {
        return put(tdb(), "TikZapas",
                   {{"ZTIKETU", t}, {"KURS", 1.5}, {"TypSazky", 1}, {"Tip", QStringLiteral("1")}, {"DATUM", std::floor(now())},
                    {"DOMACI", domaci}, {"HOSTE", QStringLiteral("Hosté")}, {"CISLOUDALOSTI", QStringLiteral("101")},
                    {"KODZAPASU", zapas}, {"Send", false}},
                   "KODUDALOSTI");
    }
    int odeslano(int t) { return tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ? AND Send"), {t}).toInt(); }
    // Null until the form has been opened, or if the registered form is not the recorder.
    ZaznamVsazeni* vsazeni() { return dynamic_cast<ZaznamVsazeni*>(ExistingForm(VsazTikFormNumber)); }
    int serie = 0;
};

}  // namespace

TEST_F(SeznTikOnlineTest, EveryNameOfTheTableReachesItsOperation)
{
    DialogResponder dialogs;
    // The placement table of the ticket window, as data.
    const QList<std::pair<QString, QString>> tabulka = {
        {"bwin", "PosliDoBAW"},          {"Vixbet", "PosliDoVixBet"},        {"Ladbrokes", "PosliDoLadbrokes"},
        {"Chance", "PosliDoChance"},     {"Sazka", "PosliDoSazky"},          {"Tipos", "PosliDoTiposu"},
        {"Tipsport", "PosliDoTipsportu"}, {"Tipsport SK", "PosliDoTipsportu"}, {"Tipsport PL", "PosliDoTipsportu"},
        {"Gamebookers", "PosliDoGB"},    {"Toto-Mix", "PosliDoTotoMix"},     {"Milenium", "PosliDoMilenia"},
        {"DoxxBet", "PosliDoDoxxBetu"},  {"Startip", "PosliDoStartip"},      {"Fortuna", "PosliDoFortuny"},
        {"Fortuna PL", "PosliDoProfesjonalu"}, {"William Hill", "PosliDoWillHill"}, {"Nike", "PosliDoNike"},
        {"Betfair", "PosliDoBetfair"},   {"Victory Tip", "PosliDoVictoryTip"}, {"Bet-At-Home", "PosliDoBetAtHome"},
        {"SportingBet", "PosliDoSportingBet"}, {"Stan James", "PosliDoStanJames"}, {"BetClic", "PosliDoBetClic"},
        {"Betway", "PosliDoBetWay"},     {"STS", "PosliDoSTS"},              {"Bet24", "PosliDoBet24"},
        {"Unibet", "PosliDoUnibet"},     {"Bet365", "PosliDoBet365"},        {"WorldBet", "PosliDoWorldBet"},
        {"Fortuna SK", "PosliDoFortunySK"}, {"Fortuna HR", "PosliDoFortunyHR"}, {"Synot Tip", "PosliDoSynotuNove"}};
    TSeznamTiketu w;
    // One match a day ahead serves all the tickets, so no question about a started match gets in
    // the way.
    const int zapas = match(now() + 1);
    for (const auto& [nazev, metoda] : tabulka) {
        const int k = addBookmaker(nazev);
        const int t = tiket(k);
        polozka(t, zapas);
        w.JdiNaTiket(serie, t);
        w.BOznacitClick();
        ASSERT_NE(vsazeni(), nullptr);
        // The record reads name|bookmaker key|ticket key, so bwin with keys 7 and 9 would give
        // "bwin|7|9". value(0) yields an empty string when nothing was recorded, which fails the
        // comparison instead of crashing.
        EXPECT_EQ(vsazeni()->Volani.value(0), QStringLiteral("%1|%2|%3").arg(nazev).arg(k).arg(t)) << nazev.toStdString();
        const auto z = ZpusobVsazeni(nazev);
        ASSERT_TRUE(z) << nazev.toStdString();
        EXPECT_EQ(z->Metoda, metoda) << nazev.toStdString();
        // The three Tipsport names share one operation and differ only in these two flags. Fortuna
        // SK and Fortuna PL have operations of their own, so both flags stay false for them.
        EXPECT_EQ(z->Slovensko, nazev == QLatin1String("Tipsport SK"));
        EXPECT_EQ(z->Polsko, nazev == QLatin1String("Tipsport PL"));
        // The expected rate is read back from the ticket row, not taken from the 2.5 it was
        // created with, so the check follows whatever is stored.
        EXPECT_DOUBLE_EQ(vsazeni()->Kurs, tdb().scalar(QStringLiteral("SELECT KURS FROM Tikety WHERE KODTIKETU = ?"), {t}).toDouble());
        EXPECT_EQ(odeslano(t), 1);
        // The recorder outlives the row; without clearing, value(0) would still be the call of the
        // previous bookmaker.
        vsazeni()->Volani.clear();
    }
    w.close();
}

TEST_F(SeznTikOnlineTest, AStartedMatchIsAskedOnceAndNoSendsNothing)
{
    DialogResponder dialogs;
    const int k = addBookmaker(QStringLiteral("Tipsport"));
    const int t = tiket(k);
    // Times are in days: 0.1 back is 2.4 hours ago and 0.2 back is 4.8 hours ago. The third match
    // is still to come.
    polozka(t, match(now() - 0.1), QStringLiteral("Sparta"));
    polozka(t, match(now() - 0.2), QStringLiteral("Baník"));
    polozka(t, match(now() + 1));
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    dialogs.expectMessage(QStringLiteral("dle záznamu v Zondalu již začal."), mrNo);
    w.BOznacitClick();
    // One No stops the whole ticket, including the item whose match has not started.
    EXPECT_EQ(odeslano(t), 0);
    EXPECT_TRUE(vsazeni()->Volani.isEmpty());
    // Yes for the first started match: no further question, all items sent.
    dialogs.expectMessage(QStringLiteral("Zápas \"Sparta - Hosté\""), mrYes);
    w.BOznacitClick();
    // Nothing pending proves that the Sparta question was really asked. The three sent items
    // include Baník, which had started too but got no question of its own.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(odeslano(t), 3);
    EXPECT_EQ(vsazeni()->Volani.size(), 1);
    w.close();
}

TEST_F(SeznTikOnlineTest, AnUnknownNameMarksTheItemsAndPlacesNothing)
{
    DialogResponder dialogs;
    const int t = tiket(addBookmaker(QStringLiteral("Neznámá sázkovka")));
    polozka(t, match(now() + 1));
    polozka(t, match(now() + 1));
    TSeznamTiketu w;
    w.JdiNaTiket(serie, t);
    w.BOznacitClick();
    // Marking the items does not depend on a placement operation being found for the name.
    EXPECT_EQ(odeslano(t), 2);
    EXPECT_TRUE(vsazeni()->Volani.isEmpty());
    w.close();
}

TEST_F(SeznTikOnlineTest, ACatalogueTicketAtChanceOpensItsSheet)
{
    DialogResponder dialogs;
    for (const char* nazev : {"Chance", "Fortuna", "Tipsport"}) {
        const int t = tiket(addBookmaker(QString::fromLatin1(nazev)), DruhKatalog);
        polozka(t, match(now() + 1));
        TSeznamTiketu w;
        w.JdiNaTiket(serie, t);
        w.BOznacitClick();
        auto* r = dynamic_cast<ZaznamRozpisu*>(ExistingForm(RozpisFormNumber));
        // Tipsport is the counterexample: its catalogue ticket takes the ordinary way to the
        // placement window. QByteArray makes this a comparison of text, not of pointers.
        const bool sheet = QByteArray(nazev) != "Tipsport";
        EXPECT_EQ(r != nullptr && r->Nacteno > 0, sheet) << nazev;
        EXPECT_EQ(vsazeni()->Volani.size(), sheet ? 0 : 1) << nazev;
        if (r) {
            EXPECT_EQ(r->CisloTiketu, t);
        }
        // A sheet left open would still be found in the next round and make Tipsport look as if it
        // had loaded one.
        delete ExistingForm(RozpisFormNumber);
        OdznacFormular(RozpisFormNumber);
        vsazeni()->Volani.clear();
        w.close();
    }
}

TEST_F(SeznTikOnlineTest, TheListShowsTheMarkedTicketsOfTheCurrentSeries)
{
    DialogResponder dialogs;
    const int k = addBookmaker(QStringLiteral("Tipsport"));
    const int jina = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Beta")}}, "KodSerie");
    const int komb = tiket(k, DruhKombinator, 1);
    for (int i = 0; i < 4; ++i)
        polozka(komb, match(now() + 1));
    // The filled A2 and A4 come back as "K24" in the list, and 20 + 5 matches the stake of 25
    // shown there.
    tdb().exec(QStringLiteral("UPDATE Tikety SET A2 = 20, A4 = 5, NVklad = 25 WHERE KODTIKETU = ?"), {komb});
    // This ticket and the next must stay out of the list: one is unmarked, the other is marked but
    // belongs to the second series.
    tiket(k, 0, 0);
    tiket(k, 0, 1, jina);
    TSeznamTiketu w;
    w.resize(1280, 800);
    w.Show();
    w.JdiNaTiket(serie, komb);
    w.grab().save(TestPicture(QStringLiteral("kupony_obstaw.png")));
    EXPECT_EQ(w.PocetAkoPozic(), 4);
    w.ZobrazKVsazeni();
    ZaznamVsazeni* v = vsazeni();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->Serie, serie);
    ASSERT_EQ(v->Fronta.Tikety.size(), 1);
    EXPECT_EQ(v->Fronta.Tikety[0].Param, QStringLiteral("K24"));
    EXPECT_EQ(v->Fronta.Radky.size(), 6);
    EXPECT_TRUE(v->Fronta.Radky.last().startsWith(QStringLiteral("K24;Vk 25, PV"))) << v->Fronta.Radky.last().toStdString();
    EXPECT_TRUE(v->Fronta.Souhrn.startsWith(QStringLiteral("Vklad: 25,  max. výhra: "))) << v->Fronta.Souhrn.toStdString();

    // The check item marks and clears the ticket for the list.
    const int druhy = tiket(k);
    w.JdiNaTiket(serie, druhy);
    ASSERT_NE(w.MSazka, nullptr);
    // The open list follows each trigger by itself, going from one ticket to two and back, with no
    // further call of ZobrazKVsazeni.
    w.MSazka->trigger();
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Sazka FROM Tikety WHERE KODTIKETU = ?"), {druhy}).toInt(), 1);
    EXPECT_EQ(v->Fronta.Tikety.size(), 2);
    w.MSazka->trigger();
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Sazka FROM Tikety WHERE KODTIKETU = ?"), {druhy}).toInt(), 0);
    EXPECT_EQ(v->Fronta.Tikety.size(), 1);
    w.close();
}
