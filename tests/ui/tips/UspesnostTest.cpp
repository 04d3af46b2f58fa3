// Success of tips per season (the user's rows, the list and its totals, re-tipping, trials of
// tip settings) and the choice of a tip setting for many seasons.
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "domain/matches/ZapasTipy.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/PoradiVypocet.h"
#include "platform/text/Text.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/FakeProgress.h"
#include "support/TestData.h"
#include "ui/tips/Uspesnos.h"
#include "ui/tips/VyberTip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <tuple>

namespace {

// Runs the success code against a real test database: helpers write seasons, tips and success rows
// straight into the tables, a test then calls the code or drives a window, and the results are
// read back by SQL or from the window's cells. The session's Teams and Matches point at buffers
// owned by the fixture while a test runs, so SetUp and TearDown have to swap them as a pair.
// Seasons must exist before tips or success rows, as the rows refer to a season's code.
class UspesnostTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The session's own pointers are kept because the next lines overwrite them with addresses
        // of fixture members.
        savedTeams_ = Ses().Teams;
        savedMatches_ = Ses().Matches;
        Ses().Teams = &tymy;
        Ses().Matches = &zapasy;
        // Called here and again in TearDown, so that matches remembered from one test don't enter
        // the calculation of the next.
        VypocetTabulky(session()).ZapomenZapasy();
        Ses().TipParametersStale = true;
        Ses().TipsChangedFrom = -1;
        // The lowest setting code of sport 301 serves as the default; sezona() gives it to seasons
        // of other sports too.
        nastaveni = db().scalar(QStringLiteral("SELECT min(Kod) FROM NastTip WHERE Sport = 301")).toInt();
    }
    void TearDown() override
    {
        VypocetTabulky(session()).ZapomenZapasy();
        Ses().TipsChangedFrom = -1;
        // The buffers die with the fixture, so the session has to get its old pointers back before
        // that or they would dangle.
        Ses().Teams = savedTeams_;
        Ses().Matches = savedMatches_;
        DataTest::TearDown();
    }
    // A season with tipping on and two teams; `zapasu` played matches.
    int sezona(const QString& nazev, int sport = 301, int rok = 2020, int zapasu = 0)
    {
        const int s = addSeason(sport, nazev, rok);
        db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = ?, Body = 310, Kola = 1, MaxDatum = ? WHERE \"Kod souteze\" = ?"),
                  {nastaveni, day(rok, 5, 1), s});
        if (zapasu > 0) {
            // Team names are built from the season's name, which keeps the teams of different
            // seasons apart.
            const int a = addTeam(nazev + QStringLiteral(" A"), s), b = addTeam(nazev + QStringLiteral(" B"), s);
            // Matches are a week apart from 1 March and the two teams swap sides each time. The
            // scores run 2:0, 3:1, 2:2, 3:0, 2:1, 3:2 and then repeat, so the side named first
            // never loses. Eight matches end on 19 April, still before the MaxDatum of 1 May.
            for (int i = 0; i < zapasu; ++i)
                addMatch(s, i % 2 ? a : b, i % 2 ? b : a, day(rok, 3, 1) + 7 * i, 2 + i % 2, i % 3, 1);
        }
        return s;
    }
    // A played match of the season with the own tip of the current group.
    void vlastniTip(int s, const char* tip, bool vyslo)
    {
        // The counter rises in the first name and is reused in the second, giving pairs such as X1
        // and Y1. Each tip thus gets new teams and a match of its own, even when a season has
        // several tips.
        const int a = addTeam(QStringLiteral("X%1").arg(++tymu_)), b = addTeam(QStringLiteral("Y%1").arg(tymu_));
        const int z = addMatch(s, a, b, day(2020, 4, 1), 1, 0);
        // Whether the tip came true is stored as the caller says and isn't worked out from the 1:0
        // score, so a tip "1" can be entered as lost.
        put(db(), "UserT", {{"U", 0}, {"Sablona", Ses().Choice.TipTemplate}, {"Zapas", z}, {"Sazka", DefaultOddsType(Ses())},
                            {"Tip", tip}, {"Vyslo", vyslo}, {"Odehrano", true}, {"S", s}});
    }
    void uspRadek(int s, int nast, int usp, int neusp)
    {
        // Only the overall counts and those of kind "1" are filled, with the same numbers. The
        // share is cut to a whole number, 8 and 2 giving 80, and a row without tips gets 0 instead
        // of a division by zero.
        put(db(), "UspSoutez", {{"Soutez", s}, {"NastTip", nast}, {"VseUsp", usp}, {"VseNeusp", neusp},
                                {"Usp1", usp}, {"NeUsp1", neusp}, {"VsePro", usp + neusp ? 100 * usp / (usp + neusp) : 0}});
    }
    QStringList nazvy(const TFiltrUspesnosti& f)
    {
        QVariantList p;
        zdb::Query q(&db());
        // Building the SQL also fills p, so the parameters can be handed over only after this
        // call. Names come back in the order of the query, which lets a test check sorting as well
        // as filtering.
        q.setSql(SqlUspesnosti(f, p));
        q.setParams(p);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(QStringLiteral("Nazev")).asString();
        return out;
    }
    // A copy of the default tip setting marked for testing.
    int testovaciNastaveni(const QString& nazev)
    {
        QStringList sloupce;
        zdb::Query q(&db());
        // The columns are read from the table itself, so the copy stays complete when NastTip
        // gains a column.
        q.setSql(QStringLiteral("SELECT name FROM pragma_table_info('NastTip')"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString c = q.fieldAt(0).asString();
            // These three get new values in the INSERT; leaving them in the list would name them
            // twice.
            if (c != QLatin1String("Kod") && c != QLatin1String("Nazev") && c != QLatin1String("Testovat"))
                sloupce << QLatin1Char('"') + c + QLatin1Char('"');
        }
        // The new row is inserted before the function returns, so a second call gets the next
        // higher code.
        const int kod = db().scalar(QStringLiteral("SELECT max(Kod) + 1 FROM NastTip")).toInt();
        // The column list replaces both places of %1. The first two parameters are the new code
        // and name, the third picks the row to copy.
        db().exec(QStringLiteral("INSERT INTO NastTip (Kod, Nazev, Testovat, %1) SELECT ?, ?, 1, %1 FROM NastTip WHERE Kod = ?")
                      .arg(sloupce.join(QLatin1Char(','))),
                  {kod, nazev, nastaveni});
        return kod;
    }
    QList<QVariantList> tipy(int s)
    {
        zdb::Query q(&db());
        // The fixed order by match code lets two snapshots of a season be compared row by row with
        // a plain ==.
        q.setSql(QStringLiteral("SELECT KodZapasu, Tip, Prognoza, Vyslo FROM Zapasy WHERE Soutez = ? ORDER BY KodZapasu"));
        q.setParams({s});
        q.open();
        QList<QVariantList> out;
        for (q.first(); !q.eof(); q.next())
            out << QVariantList{q.fieldAt(0).value(), q.fieldAt(1).value(), q.fieldAt(2).value(), q.fieldAt(3).value()};
        return out;
    }

    TBufTymy tymy{Ses()};
    TBufZapasy zapasy{Ses()};
    int nastaveni = 0;

private:
    TBufTymy* savedTeams_ = nullptr;
    TBufZapasy* savedMatches_ = nullptr;
    // Number of the last pair of teams made by vlastniTip().
    int tymu_ = 0;
};

}  // namespace

TEST_F(UspesnostTest, UserRowsCountKindsAndLeaveTwelveAndUnknownOut)
{
    // A gets five tips, B only a "12" and C none. The expected result is two rows, for A and B: a
    // season needs some tip of the user to get a row, even if that tip isn't counted.
    const int s1 = sezona(QStringLiteral("A"));
    const int s2 = sezona(QStringLiteral("B"));
    const int s3 = sezona(QStringLiteral("C"));
    vlastniTip(s1, "1", true);
    vlastniTip(s1, "1", false);
    vlastniTip(s1, "02", true);
    vlastniTip(s1, "12", true);
    vlastniTip(s1, "?", true);
    vlastniTip(s2, "12", true);
    Q_UNUSED(s3);
    uspRadek(s1, NastaveniUzivatele, 9, 9);  // an old row is replaced
    EXPECT_EQ(SpoctiUspesnostUzivatele(db(), Ses().Choice.TipTemplate, DefaultOddsType(Ses()), false), 2);
    EXPECT_EQ(count(QStringLiteral("UspSoutez"), QStringLiteral("NastTip = -1")), 2);
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT Tipnuto, VseUsp, VseNeusp, VsePro, Usp1, NeUsp1, Pro1, Usp02, Pro02, Pro10, Zapasu"
                            " FROM UspSoutez WHERE Soutez = ? AND NastTip = -1"));
    q.setParams({s1});
    q.open();
    ASSERT_FALSE(q.isEmpty());
    // Of the five tips in A, "12" and "?" drop out. That leaves "1" right, "1" wrong and "02"
    // right: three tips, two right and one wrong.
    EXPECT_EQ(q.fieldAt(0).asInt(), 3);
    EXPECT_EQ(q.fieldAt(1).asInt(), 2);
    EXPECT_EQ(q.fieldAt(2).asInt(), 1);
    // 2 of 3 is 66.7 %, so the share is rounded to the nearest whole number and not cut to 66.
    EXPECT_EQ(q.fieldAt(3).asInt(), 67);
    EXPECT_EQ(q.fieldAt(4).asInt(), 1);
    EXPECT_EQ(q.fieldAt(5).asInt(), 1);
    EXPECT_EQ(q.fieldAt(6).asInt(), 50);
    EXPECT_EQ(q.fieldAt(7).asInt(), 1);
    EXPECT_EQ(q.fieldAt(8).asInt(), 100);
    EXPECT_TRUE(q.fieldAt(9).isNull());   // no tip "10": no share
    EXPECT_TRUE(q.fieldAt(10).isNull());  // matches are the program's rows only
    // Only "12" tips: a row of zero counts whose shares stay empty.
    q.close();
    // The same SQL is opened again for the other season; only the parameter changes.
    q.setParams({s2});
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.fieldAt(0).asInt(), 0);
    EXPECT_TRUE(q.fieldAt(3).isNull());
    EXPECT_TRUE(q.fieldAt(6).isNull());
}

TEST_F(UspesnostTest, ListFiltersAndOrders)
{
    const int a = sezona(QStringLiteral("Alfa liga"), 301, 2015);
    const int b = sezona(QStringLiteral("Beta liga"), 301, 2018);
    const int prazdna = sezona(QStringLiteral("Bez tipů"), 301, 2019);
    const int tenis = sezona(QStringLiteral("Tenis open"), 303, 2018);
    uspRadek(a, nastaveni, 8, 2);
    uspRadek(b, nastaveni, 5, 5);
    uspRadek(prazdna, nastaveni, 0, 0);
    uspRadek(tenis, nastaveni, 7, 3);
    TFiltrUspesnosti f;
    // The default filter drops both the season whose counts are zero and the season of sport 303.
    EXPECT_EQ(nazvy(f), (QStringList{QStringLiteral("Alfa liga"), QStringLiteral("Beta liga")}));
    f.Tenis = true;
    EXPECT_EQ(nazvy(f).size(), 3);
    f.Tenis = false;
    f.Razeni = 5;  // "Daty": every season, the latest first
    // With this order neither the zero counts nor the tennis switch removes a season, so all four
    // are listed and the one from 2019 comes first.
    EXPECT_EQ(nazvy(f).first(), QStringLiteral("Bez tipů"));
    EXPECT_EQ(nazvy(f).size(), 4);
    f.Razeni = 4;
    // From 2016 to 2020 Alfa (2015) falls out. The season of 2019 lies within the bounds but has
    // no counted tips, so Beta alone remains.
    f.Sezony = true;
    f.Sez = 2016;
    f.DoSez = 2020;
    EXPECT_EQ(nazvy(f), QStringList{QStringLiteral("Beta liga")});
    f.Sezony = false;
    // The user's rows are stored under the setting NastaveniUzivatele, and this test wrote rows of
    // the program's setting only.
    f.TipyUzivatele = true;
    EXPECT_TRUE(nazvy(f).isEmpty());
}

TEST_F(UspesnostTest, WindowTotalsUserViewAndSeasonBounds)
{
    DialogResponder dialogs;
    const int a = sezona(QStringLiteral("Alfa"), 301, 2015);
    const int b = sezona(QStringLiteral("Beta"), 301, 2016);
    // The kinds add up to the totals: 23 + 0 right and 10 + 7 wrong make 23 and 17.
    put(db(), "UspSoutez", {{"Soutez", a}, {"NastTip", nastaveni}, {"VseUsp", 23}, {"VseNeusp", 17}, {"Usp1", 23},
                            {"NeUsp1", 10}, {"Usp2", 0}, {"NeUsp2", 7}});
    put(db(), "UspSoutez", {{"Soutez", b}, {"NastTip", nastaveni}, {"VseUsp", 0}, {"VseNeusp", 0}});
    vlastniTip(b, "1", true);
    TUspesnostTipu w;
    w.FormActivate();
    w.ZobrazUspesnost();
    // Beta's row holds only zeros and isn't listed.
    EXPECT_EQ(w.Tipy.recordCount(), 1);
    // Rows "1", "10", "02", "2", "0", "Wsz.".
    EXPECT_EQ(w.Souhrn[0][0]->text(), QStringLiteral("23"));
    // 23 of 33 is 69.7 %, shown as 70%.
    EXPECT_EQ(w.Souhrn[0][2]->text(), QStringLiteral("70%"));
    // A kind without any tip shows a dash, while kind "2" with 0 right of 7 shows a real 0%.
    EXPECT_EQ(w.Souhrn[1][2]->text(), QStringLiteral("-"));
    EXPECT_EQ(w.Souhrn[3][2]->text(), QStringLiteral("0%"));
    // 23 of 40 is 57.5 %, which rounds up.
    EXPECT_EQ(w.Souhrn[5][2]->text(), QStringLiteral("58%"));
    // The user's own tips appear once they are summed up.
    w.CBTipUz->setChecked(true);
    w.CBTipUzClick();
    // Ticking the box only switches to the user's stored rows. None exist until Button2Click sums
    // up the tip entered for Beta.
    EXPECT_EQ(w.Tipy.recordCount(), 0);
    w.Button2Click();
    EXPECT_EQ(w.Tipy.recordCount(), 1);
    EXPECT_EQ(w.DBGrid1->rawText(0, 1), QStringLiteral("Beta"));
    EXPECT_EQ(w.DBGrid1->rawText(w.DBGrid1->columnOf(QStringLiteral("VsePro")), 1), QStringLiteral("100%"));
    // A from-season above the to-season follows it.
    w.Od->setChecked(true);
    // The upper bound goes in first, so that the 2019 set next is above it and gets pulled down to
    // 2016.
    w.DoSez->setValue(2016);
    w.Sez->setValue(2019);
    EXPECT_EQ(w.Sez->value(), 2016);
    // The count of matches.
    dialogs.expectMessage(QStringLiteral("V Zondalu je celkem 1 zápasů."));
    // The one match is the one vlastniTip() added; both seasons were made without any.
    w.Button1Click();
    // Results view and back.
    w.PrepniZobrazeni();
    // The window was never shown, so visibility is asked relative to it. The caption then offers
    // the way back, to the tips.
    EXPECT_TRUE(w.PanVysl->isVisibleTo(&w));
    EXPECT_EQ(w.Vysl->text(), QStringLiteral("Tipy"));
    w.PrepniZobrazeni();
    EXPECT_TRUE(w.PanTip->isVisibleTo(&w));
    w.resize(1000, 500);
    w.grab().save(TestPicture(QStringLiteral("uspesnost.png")));
}

TEST_F(UspesnostTest, ResultsViewAveragesFollowTheDecimalSeparator)
{
    DialogResponder dialogs;
    const int a = sezona(QStringLiteral("Alfa"), 301, 2015);
    // 12 matches with 38 goals: 3.2 a match; 2.1 scored and 1.1 conceded at home.
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 1, Vyher = 7, Remiz = 2, Proher = 3, Dali = 25, Dostali = 13,"
                             " ZDal = 2.1, ZDos = 1.1 WHERE \"Kod souteze\" = ?"),
              {a});
    // The separator is global to the program, so the value found here is put back at the end.
    const QChar puvodni = ztext::decimalSeparator();
    for (const auto& [oddelovac, pGol, zDal, zDos] :
         {std::tuple{u',', "3,2", "2,1", ": 1,1"}, std::tuple{u'.', "3.2", "2.1", ": 1.1"}}) {
        // It's set before the window is made, and each round uses a new window, so no text
        // formatted with the previous separator is left in the grid.
        ztext::setDecimalSeparator(QChar(oddelovac));
        TUspesnostTipu w;
        w.FormActivate();
        w.PrepniZobrazeni();
        ASSERT_TRUE(w.PanVysl->isVisibleTo(&w));
        ASSERT_EQ(w.DBGrid2->recordCount(), 1);
        EXPECT_EQ(w.DBGrid2->rawText(w.DBGrid2->columnOf(QStringLiteral("PGol")), 1), QString::fromLatin1(pGol));
        EXPECT_EQ(w.DBGrid2->rawText(w.DBGrid2->columnOf(QStringLiteral("ZDal")), 1), QString::fromLatin1(zDal));
        EXPECT_EQ(w.DBGrid2->rawText(w.DBGrid2->columnOf(QStringLiteral("ZDos")), 1), QString::fromLatin1(zDos));
    }
    ztext::setDecimalSeparator(puvodni);
}

TEST_F(UspesnostTest, RetippingRunStopsWhenInterruptedKeepingWhatIsDone)
{
    QList<int> souteze;
    for (int i = 0; i < 4; ++i)
        souteze << sezona(QStringLiteral("S%1").arg(i), 301, 2010 + i, 4);
    // The flag is cleared for all seasons, so that afterwards it marks exactly those the run has
    // re-tipped.
    db().exec(QStringLiteral("UPDATE Souteze SET ZmenaVeSportu = 0"));
    FakeProgress p;
    p.stopAfter = 2;
    EXPECT_EQ(ZnovuNatipujSouteze(souteze, &p), 2);
    // The progress range is the length of the whole list, even though the run ends after two.
    EXPECT_EQ(p.maximum1, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ZmenaVeSportu FROM Souteze WHERE \"Kod souteze\" = ?"),
                              {souteze[i]}).toBool(),
                  i < 2)
            << i;
}

TEST_F(UspesnostTest, RetippingAsksWithTheNumberOfListedSeasons)
{
    const int a = sezona(QStringLiteral("Alfa"), 301, 2015, 2);
    uspRadek(a, nastaveni, 1, 1);
    DialogResponder dialogs;
    TUspesnostTipu w;
    w.ZobrazUspesnost();
    dialogs.expectMessage(QStringLiteral("Opravdu chcete znovu natipovat 1 soutěží?"), mrNo);
    // With the flag cleared beforehand, a season re-tipped in spite of the "No" would show as
    // changed.
    db().exec(QStringLiteral("UPDATE Souteze SET ZmenaVeSportu = 0"));
    w.BitBtn1Click();
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT ZmenaVeSportu FROM Souteze")).toBool());
}

TEST_F(UspesnostTest, TestingSettingsRestoresTheSeasonAndItsTips)
{
    const int s = sezona(QStringLiteral("Liga"), 301, 2020, 8);
    const int t1 = testovaciNastaveni(QStringLiteral("Zkouška 1"));
    const int t2 = testovaciNastaveni(QStringLiteral("Zkouška 2"));
    // Two settings are marked for testing. The season's own one isn't counted in the result, yet
    // it gets a success row as well, as the loop below checks.
    EXPECT_EQ(TestujNastaveni(s, nastaveni), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tipovani FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt(),
              nastaveni);
    for (int n : {t1, t2, nastaveni})
        EXPECT_EQ(count(QStringLiteral("UspSoutez"), QStringLiteral("Soutez = ? AND NastTip = ?"), {s, n}), 1) << n;
    // Re-tipping with the restored setting must give the same tips, so the trials may not leave
    // the season with tips that differ from its own setting's.
    const auto poTestu = tipy(s);
    ZnovuNatipuj(session(), s);
    EXPECT_EQ(tipy(s), poTestu);
}

TEST_F(UspesnostTest, SettingForTheWholeSportAndDeclinedQuestion)
{
    DialogResponder dialogs;
    const int a = sezona(QStringLiteral("A"), 301, 2020);
    const int b = sezona(QStringLiteral("B"), 301, 2021);
    const int jiny = sezona(QStringLiteral("Jiný"), 302, 2021);
    const int nove = testovaciNastaveni(QStringLiteral("Nové"));
    // Every flag starts opposite to the value expected later, so the check in the loop can't pass
    // unless the setting was really written together with the flags.
    db().exec(QStringLiteral("UPDATE Souteze SET ZmenaVeSportu = 0, ProvedenaAnalyzaCelkem = 1, ZapasyPoAnalyze = 1"));
    // Season A stands in the grids under its league and competition.
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {a}).toInt();
    const int sout = put(db(), "Sout", {{"Liga", liga}, {"Nazev", "Rozgrywka"}}, "Kod");
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, a});
    TFVyberTip d;
    // The window takes the sport, the setting and its name from these fields, which are filled
    // before FormShow.
    d.KodSport = 301;
    d.KNast = nove;
    d.Nast = QStringLiteral("Nové");
    d.FormShow();
    EXPECT_EQ(d.LNast->text(), QStringLiteral("Nové"));
    dialogs.expectMessage(QStringLiteral("pro všechny sezóny sportu"), mrNo);
    // A declined question returns 0 and leaves every season with its old setting.
    EXPECT_EQ(d.BitBtn1Click(), 0);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Tipovani = ?"), {nove}), 0);
    dialogs.expectMessage(QStringLiteral("pro všechny sezóny sportu"), mrYes);
    // The result is the number of seasons changed: both of sport 301, while the season of sport
    // 302 keeps its setting.
    EXPECT_EQ(d.BitBtn1Click(), 2);
    for (int s : {a, b}) {
        EXPECT_EQ(count(QStringLiteral("Souteze"),
                        QStringLiteral("\"Kod souteze\" = ? AND Tipovani = ? AND ZmenaVeSportu = 1"
                                       " AND ProvedenaAnalyzaCelkem = 0 AND ZapasyPoAnalyze = 0"),
                        {s, nove}),
                  1);
    }
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ? AND Tipovani = ?"), {jiny, nove}), 0);
    // One season: the grid's current season only.
    ASSERT_GT(d.Mrizka->recordCount(), 0);
    dialogs.expectMessage(QStringLiteral("pro soutěž"), mrYes);
    // The season counts as changed though it already has this setting from the previous step.
    EXPECT_EQ(d.BitBtn4Click(), 1);
    EXPECT_EQ(d.Mrizka->rawText(0, 1), QStringLiteral("A"));
    TCloseAction zavrit = caNone;
    d.FormClose(zavrit);
}
