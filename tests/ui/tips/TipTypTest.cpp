// Page "Typ": the pair's prediction, the result text, the user's tip and the odds as a quick
// ticket.
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "store/Session.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/PoradiVypocet.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipTyp.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// The fixture gives the session its own team and match buffers and seeds a season in which Alfa
// beats Beta every time, so the direction of a prediction is known. The first tests call
// `TipniDvojici` directly and, where there is a result, pass it to a free-standing `TStrTip`. The
// later ones open the whole tipping window through `otevri` and check what a click stores or asks.
// `TearDown` has to undo the global state in order: windows first, then factories and callbacks,
// and the session's buffers last.
class TipTypTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        savedTeams_ = Ses().Teams;
        savedMatches_ = Ses().Matches;
        Ses().Teams = &tymy;
        Ses().Matches = &zapasy;
        // Matches remembered by the standings calculation are dropped once the new buffers are in
        // place, so that results of an earlier test do not enter the predictions. `TearDown` does
        // the same before it puts the old buffers back.
        VypocetTabulky(session()).ZapomenZapasy();
        Ses().TipsChangedFrom = -1;
        Ses().TipParametersStale = true;
        // The season gets the lowest-numbered tip setting of sport 301, so the test does not
        // depend on a fixed code.
        const int nast = db().scalar(QStringLiteral("SELECT min(Kod) FROM NastTip WHERE Sport = 301")).toInt();
        db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = ?, Body = 310 WHERE \"Kod souteze\" = ?"), {nast, season});
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        // Eight played matches: at home Alfa wins 2:0 at 40, 33, 26 and 19 days back, and away it
        // wins 1:0 at 37, 30, 23 and 16 days back.
        for (int i = 0; i < 4; ++i) {
            addMatch(season, alfa, beta, now() - 40 + 7 * i, 2, 0);
            addMatch(season, beta, alfa, now() - 37 + 7 * i, 0, 1);
        }
    }
    void TearDown() override
    {
        for (int n : {TipovaniFormNumber, Tipovani2FormNumber}) {
            // The windows go first, while the competition table and the buffers they were opened
            // with still exist. Deleting is harmless when a test opened none.
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        RegisterFormFactory(TipovaniFormNumber, {});
        RegisterFormFactory(Tipovani2FormNumber, {});
        // A test may have stored a lambda here that refers to its own local variable, so it must
        // not outlive that test.
        PridejZapasNaKupon = nullptr;
        souteze.close();
        VypocetTabulky(session()).ZapomenZapasy();
        Ses().TipsChangedFrom = -1;
        // The session points at members of this fixture, which are destroyed with it, so the saved
        // pointers must be back before that happens.
        Ses().Teams = savedTeams_;
        Ses().Matches = savedMatches_;
        OddsTest::TearDown();
    }
    TTipovani* otevri(int jdiNa = -1)
    {
        // Registered on every call, since `TearDown` leaves both form numbers with an empty
        // factory.
        RegisterTipovaniForms();
        souteze.setDatabase(&db());
        souteze.setTableName(QStringLiteral("Souteze"));
        return OtevriTipovani(TipovaniFormNumber, souteze, season, jdiNa, false, false);
    }

    TBufTymy tymy{Ses()};
    TBufZapasy zapasy{Ses()};
    zdb::Table souteze;
    int kancl = 0, alfa = 0, beta = 0;

private:
    TBufTymy* savedTeams_ = nullptr;
    TBufZapasy* savedMatches_ = nullptr;
};

}  // namespace

TEST_F(TipTypTest, PairChosenByHandIsPredictedOnTheDateAndNotPlayed)
{
    TVstupDvojice v;
    v.Soutez = season;
    v.Domaci = beta;
    v.Hoste = alfa;
    // The date lies after all the seeded matches, so all eight can count towards the prediction.
    v.DoDatumu = now() + 3;
    const TPredpovedDvojice p = TipniDvojici(v, zapasy, tymy, VypocetTabulky(session()));
    EXPECT_TRUE(p.Spocteno);
    EXPECT_FALSE(p.Tenis);
    EXPECT_TRUE(p.UkazVysledek);
    EXPECT_EQ(p.Vysledek, QStringLiteral("Nehráno"));
    // Alfa won every match: the prediction favours the away side.
    EXPECT_LT(p.KPro, 0);
    // A pair built for the prediction is no buffered match: nothing is to be written back.
    EXPECT_EQ(Ses().TipsChangedFrom, -1);
    for (JedenZapas* z = zapasy.PrvniZapas(); z; z = z->DalsiZapVPoradi)
        EXPECT_FALSE(z->Zmenen);

    TStrTip strana;
    // The page is filled from the prediction alone, with no tipping window around it.
    strana.Zobraz(p);
    EXPECT_EQ(strana.KPro->text(), QString::number(p.KPro));
    EXPECT_EQ(strana.TDSil->text(), QString::number(p.DCSila));
    EXPECT_EQ(strana.TXTVysledek->text(), QStringLiteral("Nehráno"));
}

TEST_F(TipTypTest, RowMatchMissingFromTheBufferShowsNoPrediction)
{
    TVstupDvojice v;
    v.Soutez = season;
    // Both teams are valid and have a history, but the input names a match of a list row. A code
    // that the buffer does not hold must give no prediction instead of falling back on the pair.
    v.KodZapasu = 999999;
    v.ZapasRadku = v.PoradiRadku = true;
    v.Domaci = alfa;
    v.Hoste = beta;
    EXPECT_FALSE(TipniDvojici(v, zapasy, tymy, VypocetTabulky(session())).Spocteno);
}

TEST_F(TipTypTest, TennisSettingWritesOneValueIntoThePredictionLabels)
{
    // The setting belongs to sport 301 like the season, so it is the `Tenis` flag of the setting,
    // not the sport, that switches the calculation.
    const int ten = put(db(), "NastTip", {{"Sport", 301}, {"Nazev", "Tenis"}, {"Tenis", true}, {"T1", 1}}, "Kod");
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = ? WHERE \"Kod souteze\" = ?"), {ten, season});
    const int zebr = addLadder(CompetitionLeague(Ses(), season));
    // The ladder snapshot is dated long before the match, so it is in force on the match day. Alfa
    // at rank 1 against Beta at 41 makes "1" the expected tip.
    const int snimek = addLadderSnapshot(zebr, day(1990, 1, 1));
    addLadderRank(snimek, alfa, 1);
    addLadderRank(snimek, beta, 41);
    const int z = addMatch(season, alfa, beta, now() + 2);
    TVstupDvojice v;
    v.Soutez = season;
    v.KodZapasu = z;
    v.ZapasRadku = v.PoradiRadku = true;
    v.Domaci = alfa;
    v.Hoste = beta;
    v.DoDatumu = now() + 2;
    const TPredpovedDvojice p = TipniDvojici(v, zapasy, tymy, VypocetTabulky(session()));
    ASSERT_TRUE(p.Tenis);
    TStrTip strana;
    strana.Zobraz(p);
    EXPECT_NE(strana.KPro->text(), QStringLiteral("0"));
    // This calculation yields a single number, so the three labels must agree, and it must not be
    // zero for the agreement to mean anything.
    EXPECT_EQ(strana.CPro->text(), strana.KPro->text());
    EXPECT_EQ(strana.DProg->text(), strana.KPro->text());
    EXPECT_EQ(strana.TXTTip->text(), QStringLiteral("1"));
    EXPECT_EQ(strana.TXTVysledek->text(), QStringLiteral("Nehráno"));
}

TEST_F(TipTypTest, SwappedRowOddsDoubleClickStoresTheMirroredTip)
{
    DialogResponder dialogs;
    const int z = addMatch(season, alfa, beta, now() + 1);
    addOdds(z, kancl, 1, now() - 3, odds(1.50, 3.80, 6.20, 1.10, 2.40));
    // The bookmaker lists Beta as the home side although the match is stored as Alfa - Beta. That
    // is what turns the row round.
    put(db(), "CislaUd", {{"Zapas", z}, {"Kancelar", kancl}, {"Cislo", 123}, {"D", beta}});
    put(db(), "UserT", {{"U", 0}, {"Sablona", Ses().Choice.TipTemplate}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "1"}});
    TZapasNaKupon naKupon;
    PridejZapasNaKupon = [&](const TZapasNaKupon& k) { naKupon = k; };
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrTip);
    ASSERT_TRUE(t->AktualniRadek() && t->AktualniRadek()->Prohozeno);
    t->Stranky->setCurrentWidget(t->StrTip);
    t->StrankyChange();
    // The shown row: Beta - Alfa with the user's "1" shown as "2" and the odds as shown.
    EXPECT_TRUE(t->StrTip->TipVy->isVisibleTo(t->StrTip));
    EXPECT_EQ(t->StrTip->TipVy->currentText(), QStringLiteral("2"));
    // The stored odds are 1.50 for Alfa, 3.80 for the draw and 6.20 for Beta. With Beta shown
    // first, the price under "1" is 6.20.
    EXPECT_EQ(t->StrTip->Kurz[Tip1]->text(), QStringLiteral("6,20"));
    EXPECT_TRUE(t->StrTip->Kurzy->isVisibleTo(t->StrTip));
    EXPECT_FALSE(t->StrTip->KPro->text().isEmpty());

    t->KurzyDblClick(Tip10);
    bool vyslo = false;
    // "10" on the shown row means Beta or a draw. In the stored order Beta is the away side, so
    // the tip is saved as "02" and replaces the "1" put in above.
    EXPECT_EQ(Ses().Data->UzTip(z, 0, vyslo), QStringLiteral("02"));
    EXPECT_EQ(naKupon.KodZapasu, z);
    // The ticket, unlike the stored tip, keeps the order on screen: Beta at home and the tip "10"
    // as clicked.
    EXPECT_EQ(naKupon.KodDom, beta);
    EXPECT_EQ(naKupon.KodHos, alfa);
    EXPECT_EQ(naKupon.Tip, Tip10);
    EXPECT_EQ(naKupon.TypKurzu, 0);
    t->StrTip->resize(900, 600);
    t->StrTip->grab().save(TestPicture(QStringLiteral("tiptyp.png")));
}

TEST_F(TipTypTest, PrintingTheWindowAsksFirst)
{
    DialogResponder dialogs;
    TTipovani* t = otevri();
    ASSERT_TRUE(t);
    // The question is answered with No, and `Panel1` must still be visible afterwards.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vytisknout obsah tohoto okna ?"), mrNo);
    t->Button7Click();
    EXPECT_TRUE(t->Panel1->isVisibleTo(t));
}
