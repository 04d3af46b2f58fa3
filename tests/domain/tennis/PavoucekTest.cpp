/*
 * Checks the elimination bracket from stored seed positions to the finished drawing, using rows in
 * a test database. The fixture writes a season with its teams and matches, gives the model just
 * the season, sport and length, and then either loads single rounds or draws the whole bracket.
 * season() has to run before the other helpers, because teams and queries are tied to the season
 * it sets up. Results are checked at both ends: in the cells the drawing returns and in the Pavouk
 * column it writes back to the teams.
 */
#include "support/BracketData.h"

#include "domain/tennis/PavoucekKresleni.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"

#include <QMap>
#include <set>

namespace {

class BracketModelTest : public BracketDataTest {
protected:
    int season(int sport, int delka = 0)
    {
        playOffSeason(sport, QStringLiteral("Turnaj"), 2024);
        db().exec(QStringLiteral("UPDATE Souteze SET DelkaSouteze = ? WHERE \"Kod souteze\" = ?"), {delka, s});
        return s;
    }
    int team(const QString& name) { return addTeam(name, s); }
    // The slot is converted by HodnotaNasazeni before it is stored, so slot 8 becomes 1012, while
    // the seed mark goes unchanged into the second column.
    void place(int tym, int slot, int seed = 0)
    {
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = ?, VychSilaD = ? WHERE Soutez = ? AND KodTymu = ?"),
                  {HodnotaNasazeni(slot), seed, s, tym});
    }
    TPavoukModel model(int sport, int delka = 0)
    {
        // The length is set by hand and not read from the season row, so a test must pass the same
        // delka here and to season().
        TPavoukModel m(session());
        m.PKodSouteze = s;
        m.PSport = sport;
        m.PDelkaSouteze = delka;
        return m;
    }
    TRozvrhPavouka draw(TPavoukModel& m, TNastaveniPavouka n = {})
    {
        // The tests change rows directly in SQL, so the session's teams and matches are dropped
        // before the draw and it works from the current rows. The model is taken by reference
        // because tests read back what the draw sets in it.
        session().Teams->ZrusTymy();
        session().Matches->ZrusZapasy();
        return VykresliPavouka(m, n);
    }
    int pavouk(int tym)
    {
        return db().scalar(QStringLiteral("SELECT Pavouk FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {s, tym}).toInt();
    }
    // The reference points into m.Seznam, so it must not be used after another NactiKolo on the
    // same model. A missing team is a non-fatal failure, and the static empty entry gives the
    // caller something valid to read afterwards.
    const TVyslTymu& entry(const TPavoukModel& m, int tym)
    {
        for (const TVyslTymu& e : m.Seznam)
            if (e.KodTymu == tym)
                return e;
        static TVyslTymu none;
        ADD_FAILURE() << "no entry of " << tym;
        return none;
    }
    // An 8-player draw: quarter-finals, semi-finals and the final all played, lower code winning.
    std::vector<int> eightPlayed(bool finalPlayed = true)
    {
        std::vector<int> t;
        for (int i = 0; i < 8; ++i)
            t.push_back(team(QStringLiteral("Hráč %1").arg(i)));
        // Rounds count down to the final: -3 is the quarter-finals, -2 the semi-finals and -1 the
        // final. Neighbours meet here and the even index wins 2:0, which leaves t[0], t[2], t[4]
        // and t[6].
        for (int i = 0; i < 4; ++i)
            match(t[2 * i], t[2 * i + 1], -3, 2, 0, 1);
        match(t[0], t[2], -2, 2, 1, 2);
        match(t[4], t[6], -2, 2, 1, 2);
        if (finalPlayed)
            match(t[0], t[4], -1, 2, 0, 3);
        else
            match(t[0], t[4], -1, -1, -1, 3);
        return t;
    }
};

TEST(BracketPlacement, StoredValuesMapToSlots)
{
    // Stored values advance by one and a half per slot, so slot 2 is 1003, slot 4 is 1006 and slot
    // 8 is 1012. An odd slot falls between two whole numbers, and reading accepts either
    // neighbour: 1004 and 1005 both mean slot 3.
    const std::vector<std::pair<int, int>> cases = {{1000, 0}, {1001, 1}, {1002, 1}, {1003, 2}, {1004, 3}, {1005, 3},
                                                    {1006, 4}, {1007, 5}, {1009, 6}, {1010, 7}, {1011, 7}, {1012, 8}};
    for (auto [v, slot] : cases)
        EXPECT_EQ(PoziceNasazeni(v - 1000), slot) << v;
    // Whichever neighbour the writer picks for an odd slot, reading it back must return the same
    // slot.
    for (int slot = 0; slot < 1025; ++slot)
        EXPECT_EQ(PoziceNasazeni(HodnotaNasazeni(slot) - 1000), slot);
}

TEST(BracketSeedAnswer, Marks)
{
    // Unreadable or empty text gives 0, but a negative number gives no value at all, so a caller
    // must keep "no seed" apart from "answer refused".
    const std::vector<std::pair<QString, std::optional<int>>> cases = {
        {"q", 900}, {"Q", 900}, {"wc", 901}, {"LL", 902}, {"7", 7}, {"12", 12}, {"abc", 0}, {"x", 0}, {"", 0},
        {"-3", std::nullopt}};
    for (const auto& [answer, mark] : cases)
        EXPECT_EQ(NasazeniZOdpovedi(answer), mark) << answer.toStdString();
}

TEST_F(BracketModelTest, SavingSlotWritesBothStrengths)
{
    season(303, 16);
    const int a = team("A");
    // Slot 8 is stored as 1000 + 8 * 1.5 = 1012, in the initial and the final strength alike.
    ASSERT_TRUE(ZapisUmisteni(session(), s, a, 8));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSilaV FROM Tymy WHERE KodTymu = ?"), {a}).toInt(), 1012);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KoncSilaV FROM Tymy WHERE KodTymu = ?"), {a}).toInt(), 1012);
    EXPECT_FALSE(ZapisUmisteni(session(), s, a + 100, 1));
    ASSERT_TRUE(ZapisNasazeni(session(), s, a, 902));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSilaD FROM Tymy WHERE KodTymu = ?"), {a}).toInt(), 902);
}

TEST_F(BracketModelTest, TwoLeggedTieGoesByAwayGoals)
{
    season(301);
    const int a = team("A"), b = team("B");
    // A wins 3:1 at home and loses 0:2 away, so both teams total 3:3 with one win each. B scored
    // once away and A did not, which decides the tie for B.
    match(a, b, -2, 3, 1, 1);
    match(b, a, -2, 2, 0, 5);
    TPavoukModel m = model(301);
    session().Matches->NactiZapasy(s);
    ASSERT_TRUE(m.NactiKolo(-2));
    ASSERT_EQ(m.Seznam.size(), 2u);
    // These references end with the NactiKolo(-1) call below, which empties the list even though
    // it finds no match.
    const TVyslTymu &ea = entry(m, a), &eb = entry(m, b);
    for (const TVyslTymu* e : {&ea, &eb}) {
        EXPECT_EQ(e->Vyher, 1);
        EXPECT_EQ(e->Proher, 1);
        EXPECT_EQ(e->Dali, 3);
        EXPECT_EQ(e->Dostali, 3);
    }
    EXPECT_EQ(eb.DaliVenku, 1);
    EXPECT_EQ(ea.DaliVenku, 0);
    EXPECT_TRUE(eb.Vyhrali);
    EXPECT_FALSE(ea.Vyhrali);
    EXPECT_EQ(ea.Sety, QStringLiteral("3:1D,0:2V"));
    EXPECT_FALSE(m.NactiKolo(-1));
    EXPECT_TRUE(m.Seznam.empty());
}

TEST_F(BracketModelTest, DrawnFinalGoesByNoteOrSmallerCode)
{
    season(301);
    const int a = team("A"), b = team("B");
    const int f = match(a, b, -1, 2, 2);
    // The note is read with the home side first, so 5:6 gives the drawn final to B, the away team.
    db().exec(QStringLiteral("UPDATE Zapasy SET Koment = ? WHERE KodZapasu = ?"),
              {WriteMatchBlob(TVyslTenis{}, QStringLiteral("5:6"), 0), f});
    TPavoukModel m = model(301);
    session().Matches->NactiZapasy(s);
    ASSERT_TRUE(m.NactiKolo(-1));
    EXPECT_FALSE(entry(m, a).VyhraVPoznamce);
    EXPECT_TRUE(entry(m, b).VyhraVPoznamce);
    EXPECT_FALSE(BranoVpravo(m.Seznam, entry(m, a)));
    EXPECT_TRUE(BranoVpravo(m.Seznam, entry(m, b)));

    // The same final without a note.
    season(301);
    const int c = team("C"), d = team("D");
    // The team created second plays at home here, so neither creation order nor home advantage can
    // stand in for the rule about the smaller code.
    match(d, c, -1, 2, 2);
    TPavoukModel bez = model(301);
    // The earlier part of the test has already loaded matches of another season, so they are
    // dropped before this season's are loaded.
    session().Matches->ZrusZapasy();
    session().Matches->NactiZapasy(s);
    ASSERT_TRUE(bez.NactiKolo(-1));
    const int mensi = std::min(c, d);
    for (const TVyslTymu& e : bez.Seznam)
        EXPECT_EQ(BranoVpravo(bez.Seznam, e), e.KodTymu == mensi);
}

TEST_F(BracketModelTest, SeedingSizesFollowTheLength)
{
    // The draw grows to the next power of two: 12 players need 16 slots and 4 rounds, 40 need 64
    // slots and 6 rounds.
    for (auto [delka, kol, sloty] : std::vector<std::tuple<int, int, int>>{{12, 4, 16}, {40, 6, 64}, {24, 5, 32}}) {
        season(303, delka);
        const int a = team("A");
        place(a, 0);
        TPavoukModel m = model(303, delka);
        const TRozvrhPavouka r = draw(m);
        EXPECT_TRUE(r.Nasazeni) << delka;
        EXPECT_EQ(m.Kol, kol) << delka;
        EXPECT_EQ(m.MaBytTymu, sloty) << delka;
        // The Slot flags must add up to the length itself and not to the enlarged draw, so 12
        // players give 12 and not 16.
        int bunky = 0;
        for (const TBunkaPavouka& b : r.Bunky)
            bunky += b.Slot;
        EXPECT_EQ(bunky, delka);
    }
}

TEST_F(BracketModelTest, EightPlayerDrawColumnsAndPositions)
{
    season(301);
    const std::vector<int> t = eightPlayed();
    TPavoukModel m = model(301);
    TNastaveniPavouka n;
    n.Vyska = 12;
    const TRozvrhPavouka r = draw(m, n);
    ASSERT_TRUE(r.Zprava.isEmpty());
    // QMap iterates by ascending x, so the columns come out from the first round to the winner and
    // can be matched with pocty by position.
    QMap<int, std::vector<int>> sloupce;  // x -> ys of team cells
    for (const TBunkaPavouka& b : r.Bunky)
        if (!b.Vysledek)
            sloupce[b.x].push_back(b.y);
    ASSERT_EQ(sloupce.size(), 4);
    const std::vector<int> pocty = {8, 4, 2, 1};
    int i = 0;
    for (auto it = sloupce.begin(); it != sloupce.end(); ++it, ++i) {
        ASSERT_EQ(static_cast<int>(it->size()), pocty[i]);
        // y = round(k s) + m - 7 for the column's n and e
        const double e = std::trunc(std::ldexp(1.0, 3) / 2 * n.Vyska);
        // With a height of 12, e is 48. Eight cells get mm 6 and a step of 12, so y runs from -1
        // to 83; two cells get mm 24 and a step of 48, giving 17 and 65; the single winner lands
        // on 41.
        const int nn = pocty[i];
        const int mm = static_cast<int>(std::lround(e / nn));
        const double ss = nn > 1 ? (2 * e - 2 * mm) / (nn - 1) : 0;
        std::vector<int> ys = *it;
        std::sort(ys.begin(), ys.end());
        for (int k = 0; k < nn; ++k)
            EXPECT_EQ(ys[k], static_cast<int>(std::lround(k * ss)) + mm - 7) << i << " " << k;
    }
    // The written value is -1000 plus the number of rounds still missing to the title: 3 for a
    // quarter-final loser, 2 for a semi-final loser, 1 for the beaten finalist and 0 for the
    // winner.
    EXPECT_EQ(pavouk(t[1]), -997);
    EXPECT_EQ(pavouk(t[2]), -998);
    EXPECT_EQ(pavouk(t[4]), -999);
    EXPECT_EQ(pavouk(t[0]), -1000);
    EXPECT_TRUE(m.PZapsanPavouk);
}

TEST_F(BracketModelTest, UnplayedFinalShowsHomeFinalistAndQuestionMarks)
{
    season(301);
    const std::vector<int> t = eightPlayed(false);
    TPavoukModel m = model(301);
    const TRozvrhPavouka r = draw(m);
    int vpravo = INT_MIN;
    // Result cells are left out of the search, since the column wanted is the rightmost one that
    // holds teams.
    for (const TBunkaPavouka& b : r.Bunky)
        vpravo = std::max(vpravo, b.Vysledek ? INT_MIN : b.x);
    std::vector<int> tymyVpravo;
    for (const TBunkaPavouka& b : r.Bunky)
        if (!b.Vysledek && b.x == vpravo)
            tymyVpravo.push_back(b.Tag);
    EXPECT_EQ(tymyVpravo, std::vector<int>{t[0]});
    int otazniky = 0;
    for (const TBunkaPavouka& b : r.Bunky)
        otazniky += b.Vysledek && b.Text == QStringLiteral("???");
    EXPECT_EQ(otazniky, 1);
}

TEST_F(BracketModelTest, CellHeightShiftsCells)
{
    season(301);
    eightPlayed();
    TPavoukModel m = model(301);
    TNastaveniPavouka n;
    n.Vyska = 12;
    // Returns how far the winner's cell is shifted from trunc(4 * height) - 7. At height 12 that
    // base is 41 and the shift is 0; at 15 the base is 53 and the cell sits at 51.
    auto prvni = [&](int vyska) {
        n.Vyska = vyska;
        m.PZapsanPavouk = true;
        const TRozvrhPavouka r = draw(m, n);
        // the winner's cell sits at the height's middle
        for (const TBunkaPavouka& b : r.Bunky)
            if (b.Uzel == 1)
                return b.y - static_cast<int>(std::trunc(4.0 * vyska)) + 7;
        // A value that no expectation below uses, so a drawing without the winner's cell fails the
        // test.
        return 99;
    };
    EXPECT_EQ(prvni(12), 0);
    EXPECT_EQ(prvni(13), -1);
    EXPECT_EQ(prvni(14), -1);
    EXPECT_EQ(prvni(15), -2);
}

TEST_F(BracketModelTest, RoundsShownTwoDrawsTheLastTwoAndTheWinner)
{
    season(301);
    eightPlayed();
    TPavoukModel m = model(301);
    TNastaveniPavouka n;
    n.ZachovatKola = true;
    n.ZobrazMax = 3;
    n.ZobrazKol = 2;
    const TRozvrhPavouka r = draw(m, n);
    std::set<int> xs;
    for (const TBunkaPavouka& b : r.Bunky)
        if (!b.Vysledek)
            xs.insert(b.x);
    // Two rounds give two columns of teams, the semi-finalists and the finalists, and the winner
    // adds the third.
    EXPECT_EQ(xs.size(), 3u);
    EXPECT_EQ(*xs.begin(), 10);
    EXPECT_EQ(r.ZobrazKol, 2);
}

TEST_F(BracketModelTest, WriteOnlyPassCreatesNoCellAndMarksTheSeason)
{
    season(301);
    const std::vector<int> t = eightPlayed();
    TPavoukModel m = model(301);
    TNastaveniPavouka n;
    n.JenZapsat = true;
    const TRozvrhPavouka r = draw(m, n);
    EXPECT_TRUE(r.Bunky.empty());
    EXPECT_TRUE(r.Cary.empty());
    EXPECT_EQ(pavouk(t[0]), -1000);

    // Clearing the column first proves that the values checked below come from ZapisPavoukSezony
    // and not from the draw above.
    db().exec(QStringLiteral("UPDATE Tymy SET Pavouk = 0"));
    session().Teams->ZrusTymy();
    ASSERT_TRUE(ZapisPavoukSezony(session(), s));
    EXPECT_EQ(pavouk(t[3]), -997);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ZapsanPavouk FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toBool());
}

TEST_F(BracketModelTest, BadInputMessages)
{
    season(301);
    TPavoukModel m = model(301);
    EXPECT_TRUE(draw(m).BezTymu);  // no teams: nothing drawn
    const int a = team("A"), b = team("B");
    // Teams without a match give a message and no cells. The test adds one missing thing at a
    // time, so the next call gets past this check and reaches the following one.
    TRozvrhPavouka r = draw(m);
    EXPECT_EQ(r.Zprava, ZpravaBezZapasu);
    EXPECT_TRUE(r.Bunky.empty());
    const int z = addMatch(s, a, b, day(2024, 3, 1), 1, 0, 1);
    db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 0 WHERE \"Kod souteze\" = ?"), {s});
    Q_UNUSED(z);
    r = draw(m);
    EXPECT_EQ(r.Zprava, ZpravaBezPlayOff);
}

}  // namespace
