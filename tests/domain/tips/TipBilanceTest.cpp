// The criteria, tennis statistics and last-matches summaries of the balance engine.
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "support/TestData.h"
#include "domain/tips/TipBilance.h"

namespace {

// A number text in the program's decimal separator.
QString d(const char* text)
{
    // Every dot becomes the separator, so "1.8:1.2 (= 3.0)" changes in three places. A dot that
    // must stay, as in "Prům. ", is kept outside the call.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), ztext::decimalSeparator());
}

// Builds a row in memory, so a test can feed the engine without storing matches. A negative home
// score makes the match unplayed; the tennis tests set Soutez, Kolo and Koment afterwards.
TRadekZapasu radek(int dom, int hos, double datum, int gd, int gh, int vysledek, int kod)
{
    TRadekZapasu r;
    r.Pom = 2;
    r.D = dom;
    r.H = hos;
    r.Datum = datum;
    r.GD = gd;
    r.GH = gh;
    r.Odehrano = gd >= 0;
    r.Vysledek = vysledek;
    r.KodZapasu = kod;
    r.Soutez = 1;
    return r;
}

constexpr int T = 10, A = 20;
// Bits of the result byte, joined with |. The outcome belongs to the home side: with T away, Vyhra
// | Prodl is a loss of T after extra time.
constexpr int Vyhra = 1, Prohra = 2, Remiza = 4, Prodl = 8;

}  // namespace

TEST(TipKriteria, OddsEqualsComparesInHundredths)
{
    // Each case holds the comparison mode, the match's odds and the expected answer for wanted
    // odds of 2.50. Mode 0 takes equal odds, mode 1 takes 2.50 but not 2.49, and mode 2 takes a
    // band of nine hundredths either way, so 2.41 and 2.59 are in while 2.40 and 2.60 are out.
    struct {
        int jak;
        double kurz;
        bool ano;
    } pripady[] = {{2, 2.41, true}, {2, 2.59, true}, {2, 2.40, false}, {2, 2.60, false}, {2, 2.50, true},
                   {0, 2.50, true}, {0, 2.51, false}, {1, 2.50, true}, {1, 2.49, false}};
    for (const auto& p : pripady)
        EXPECT_EQ(KurzVyhovuje(p.jak, 2.50, p.kurz), p.ano) << p.jak << " " << p.kurz;
    // Odds of 1.80 take 1.71 to 1.89: the lower bound is inclusive, 1.70 is out.
    EXPECT_TRUE(KurzVyhovuje(2, 1.80, 1.71));
    EXPECT_TRUE(KurzVyhovuje(2, 1.80, 1.89));
    EXPECT_FALSE(KurzVyhovuje(2, 1.80, 1.70));
}

TEST(TipKriteria, ExtraTimeScoreCountsAsLevel)
{
    Session ses;  // no data folder: the computation needs only its settings
    TRadekZapasu r = radek(T, A, 45000, 3, 2, Vyhra | Prodl, 1);
    int gd, gh;
    GolyProKriteria(r, gd, gh);
    EXPECT_EQ(gd - gh, 0);
    EXPECT_EQ(gd + gh, 4);
    TKriteria k;
    k.Aktivni = true;
    k.Stranka = TStrankaKriterii::RozdilBranek;
    EXPECT_TRUE(RadekVyhovuje(ses, k, r, T));
    // The stored 3:2 has a difference of 1 and would fall into this range. The row is refused
    // because the extra-time goal is taken off first: 2:2, difference 0, sum 4.
    k.BRozOd = 1;
    k.BRozDo = 3;
    EXPECT_FALSE(RadekVyhovuje(ses, k, r, T));
    EXPECT_EQ(TipKriteria(0, false), Tip2);
    EXPECT_EQ(TipKriteria(3, false), Tip02);
}

TEST(TipKriteria, GoalsPageOnlyReportsAndOddsPageDropsMatchesWithoutOdds)
{
    Session ses;  // no data folder: the computation needs only its settings
    std::vector<TRadekZapasu> radky;
    // 12 played matches; three of them with more than two goals.
    for (int i = 0; i < 12; ++i) {
        const int goly = i < 3 ? 3 : 1;
        radky.push_back(radek(i % 2 ? T : A, i % 2 ? A : T, 45000 + i, goly, 0, Vyhra, i + 1));
    }
    TKriteria kr;
    kr.Aktivni = true;
    kr.Stranka = TStrankaKriterii::IlostBranek;
    kr.BJak = 4;  // "<="
    kr.BOd = 2;
    TKontextBilance k;
    k.Tym = T;
    k.Soutez = 1;
    k.DoDatumu = 46000;
    k.Kriteria = &kr;
    TBilanceVysledek v = SpoctiTym(ses, radky, k);
    // The goals page leaves the balance whole and puts its finding in the label: 9 matches with
    // one goal satisfy "<= 2", and 9 of 12 is 75%.
    EXPECT_EQ(v.Bilance[0].Zapasu, 12);
    EXPECT_EQ(v.VyberText, QStringLiteral("9 (75%) zápasů z 12 vyhovuje výběru"));

    kr.Stranka = TStrankaKriterii::Kurs;
    kr.KJak = 0;
    kr.EK = 10;
    // Odds of 0.0 stand for none. Match 5 therefore leaves the balance itself, and 11 of 12 is
    // 91.67%, shown as 92%. The context holds a pointer to kr, so the new page takes effect
    // without setting k again.
    kr.Kurz = [](const TRadekZapasu& r, int) { return r.KodZapasu == 5 ? 0.0 : 1.9; };
    v = SpoctiTym(ses, radky, k);
    EXPECT_EQ(v.Bilance[0].Zapasu, 11);
    EXPECT_EQ(v.VyberText, QStringLiteral("11 (92%) zápasů z 12 vyhovuje výběru"));

    // No played match: no label.
    for (auto& r : radky)
        r.Odehrano = false;
    EXPECT_TRUE(SpoctiTym(ses, radky, k).VyberText.isEmpty());
}

TEST(TipKriteria, PartModeCountsThePartsScore)
{
    Session ses;  // no data folder: the computation needs only its settings
    std::vector<TRadekZapasu> radky = {radek(T, A, 45000, 3, 0, Vyhra, 1), radek(T, A, 45001, 1, 0, Vyhra, 2)};
    TKriteria kr;
    kr.Aktivni = true;
    kr.Stranka = TStrankaKriterii::CastZapasu;
    kr.HCast = 5;
    // The first half: 0:1 in match 1, not entered in match 2.
    kr.SkoreCasti = [](int zapas, int, int& d, int& h) {
        // Both full results are wins of T, so the single loss expected below can come from the
        // part's score alone. The -1:-1 of match 2 drops it from the balance instead of counting
        // as a 0:0 draw.
        d = zapas == 1 ? 0 : -1;
        h = zapas == 1 ? 1 : -1;
    };
    TKontextBilance k;
    k.Tym = T;
    k.DoDatumu = 46000;
    k.Kriteria = &kr;
    const TBilanceVysledek v = SpoctiTym(ses, radky, k);
    EXPECT_EQ(v.Bilance[0].Zapasu, 1);
    EXPECT_EQ(v.Bilance[0].Proher, 1);
    EXPECT_EQ(v.Bilance[0].Dostali, 1);
}

TEST(TipPosledni, TextsWithAndWithoutDraws)
{
    TBilanceTymu b;
    ResetBilanceTymu(b);
    b.Zapasu = 5;
    b.Vyher = 2;
    b.Remiz = 1;
    b.Proher = 1;
    b.ProherP = 1;
    b.Dali = 9;
    b.Dostali = 6;
    // The averages divide by all 5 matches: 9 / 5 = 1.8 and 6 / 5 = 1.2, together 3.0. The bracket
    // holds ProherP. With no matches, as in the last case, the averages are left out.
    EXPECT_EQ(TextPoslednich(b, true), QStringLiteral("2+   1=   1(1)-   9:6,  Prům. ") + d("1.8:1.2 (= 3.0)"));
    EXPECT_EQ(TextPoslednich(b, false), QStringLiteral("2+   1(1)-   9:6,  Prům. ") + d("1.8:1.2 (= 3.0)"));
    TBilanceTymu prazdna;
    ResetBilanceTymu(prazdna);
    EXPECT_EQ(TextPoslednich(prazdna, true), QStringLiteral("0+   0=   0-   0:0"));
}

TEST(TipPosledni, LastMatchesSkipTheFixtureAndLaterDays)
{
    Session ses;  // no data folder: the computation needs only its settings
    std::vector<TRadekZapasu> radky = {
        radek(T, A, 45000, 2, 0, Vyhra, 1),       // home win
        radek(A, T, 45001, 1, 1, Remiza, 2),      // away draw
        radek(A, T, 45002, 0, 3, Prohra, 3),      // away win
        radek(T, A, 45003, 1, 2, Prohra, 4),      // home loss
        radek(A, T, 45004, 2, 1, Vyhra | Prodl, 5),  // away, lost after extra time
        radek(T, A, 45005, 5, 0, Vyhra, 6),       // the fixture itself, played
        radek(T, A, 45010, 5, 0, Vyhra, 7),       // after the date
    };
    // The fixture is dated 45005, before the limit 45006, so its code 6 is what keeps it out;
    // match 7 falls out by its date. Goals are turned to T's side in away rows: 2 + 1 + 3 + 1 + 1
    // = 8 for and 0 + 1 + 0 + 2 + 2 = 5 against.
    TPosledniZapasy p = SpoctiPosledniZapasy(ses, radky, T, true, 10, 45006, 6);
    EXPECT_EQ(p.Celkem.Zapasu, 5);
    EXPECT_EQ(p.Celkem.Vyher, 2);
    EXPECT_EQ(p.Celkem.Remiz, 1);
    EXPECT_EQ(p.Celkem.Proher, 1);
    EXPECT_EQ(p.Celkem.ProherP, 1);
    EXPECT_EQ(p.Celkem.Dali, 8);
    EXPECT_EQ(p.Celkem.Dostali, 5);
    EXPECT_EQ(p.Prostredi.Zapasu, 2);
    // N = 2: all-matches stops at 2, home keeps collecting older home matches.
    p = SpoctiPosledniZapasy(ses, radky, T, true, 2, 45006, 6);
    EXPECT_EQ(p.Celkem.Zapasu, 2);
    EXPECT_EQ(p.Prostredi.Zapasu, 2);
    // One goal from match 4 and two from match 1, although match 1 is not among the last two
    // matches.
    EXPECT_EQ(p.Prostredi.Dali, 3);
    // The away team's own environment is away.
    p = SpoctiPosledniZapasy(ses, radky, T, false, 10, 45006, 6);
    EXPECT_EQ(p.Prostredi.Zapasu, 3);
}

namespace {

class TipTenisTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Tenis"));
        turnaj = addSeason(sport, QStringLiteral("Turnaj"));
        kval = addSeason(sport, QStringLiteral("Turnaj Q"));
        sql(QStringLiteral("UPDATE Souteze SET KPovrch = 1, Kola = 1 WHERE \"Kod souteze\" IN (?, ?)"), {turnaj, kval});
        sql(QStringLiteral("UPDATE Souteze SET JeKval = 2 WHERE \"Kod souteze\" = ?"), {kval});
    }
    void sql(const QString& text, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }
    // Packs set scores into the blob that a row carries in Koment. The record starts zeroed
    // because each AppendSetScore adds one set to it.
    QByteArray sety(std::initializer_list<const char*> texty)
    {
        TVyslTenis e{};
        for (const char* t : texty)
            AppendSetScore(306, e, QString::fromLatin1(t));
        return WriteMatchBlob(e, QString(), 0);
    }
    int sport = 0, turnaj = 0, kval = 0;
};

}  // namespace

TEST_F(TipTenisTest, SetsFirstSetsTieBreaksGamesAndRounds)
{
    TRadekZapasu vyhra = radek(T, A, 45000, 2, 0, Vyhra, 1);
    vyhra.Soutez = turnaj;
    vyhra.Koment = sety({"6-3", "7-6 (9-7)"});
    vyhra.Kolo = 1;
    TRadekZapasu prohra = radek(A, T, 45001, 2, 0, Vyhra, 2);
    prohra.Soutez = turnaj;
    prohra.Koment = sety({"6-4", "6-2"});
    prohra.Kolo = 3;
    TRadekZapasu kvalifikace = radek(T, A, 44990, 2, 1, Vyhra, 3);
    kvalifikace.Soutez = kval;
    kvalifikace.Kolo = 2;
    kvalifikace.Odehrano = false;  // not counted in the sets, still in the rounds table
    TKontextBilance k;
    k.Tym = T;
    k.Sport = 306;
    k.DoDatumu = 46000;
    k.TenisPanel = true;
    k.JsouTuSety = true;
    const TBilanceVysledek v = SpoctiTym(session(), {kvalifikace, vyhra, prohra}, k);
    const TTenisTexty t = TextyTenisu(v.Tenis);
    // T won 2:0 at home and lost 0:2 away. The first sets are 6-3 and, from T's side, 4-6, hence
    // 1:1. The match with the first set won was won and the other was lost, hence 100% and 0%.
    EXPECT_EQ(t.Titulek, QStringLiteral("(2:0 1) (2:1 0) (0:2 1) (1:2 0) "));
    EXPECT_TRUE(t.Hint.startsWith(QStringLiteral("Výsledky\r(2:0 ... 1x)  (2:1 ... 0x) \r(0:2 ... 1x)")));
    EXPECT_EQ(t.PrvniSet, QStringLiteral("1. set   1:1 ... 50% : 50%; +1. set -> 100% celkem; -1. set -> 0% celkem;"));
    EXPECT_EQ(t.Tiebreak, QStringLiteral("; tiebreak: 1/0 (100%)"));
    // T has 6 + 7 + 4 + 2 = 19 games and the opponent 3 + 6 + 6 + 6 = 21, so 9.5 and 10.5 over two
    // matches. The unplayed qualifying match adds nothing.
    EXPECT_EQ(t.Gemy, QStringLiteral(";  Prům.gamy: ") + d("9.5:10.5") + QStringLiteral(" ... ") + d("20.0"));

    const TBunkyTenisu b = BunkyTenisu(v.Tenis, [](int p) { return QStringLiteral("P%1").arg(p); }, false, 1);
    // Cells are indexed by column and then row: row 0 holds the headings and column 0 the labels.
    EXPECT_EQ(b.Text[1][0], QStringLiteral("Q"));
    EXPECT_EQ(b.Text[1][1], QStringLiteral("0/1"));   // the qualifying match in column "Q"
    EXPECT_EQ(b.Text[2][1], QStringLiteral("1/1"));   // round 1 won
    EXPECT_EQ(b.Objekt[2][1], 100);
    for (int c = 3; c <= 7; ++c)
        EXPECT_TRUE(b.Text[c][1].isEmpty()) << c;  // round 3 nowhere
    EXPECT_EQ(b.Text[2][5], QStringLiteral("1/1"));
    EXPECT_EQ(b.Text[0][5], QStringLiteral("Celkem"));
    EXPECT_EQ(b.Objekt[2][0], 2);  // the fixture's round column
}

TEST_F(TipTenisTest, NoFirstSetGivesEmptyCaption)
{
    TTenisStat s;
    // One match that ended 1:0 in sets, with no first set recorded. The 1:0 entry appears after
    // the best-of-three ones, which are listed even when zero.
    s.Sety[1][0] = 1;
    const TTenisTexty t = TextyTenisu(s);
    EXPECT_TRUE(t.PrvniSet.isEmpty());
    EXPECT_TRUE(t.Titulek.endsWith(QStringLiteral(" (1:0 1) ")));
    EXPECT_TRUE(t.Hint.endsWith(QStringLiteral("\r(1:0 ... 1x)  ")));
}
