// The odds load into the shown offer (the best of several bookmakers, empty odds, rows the
// bookmaker lists the other way round, change marks of swapped rows, the favourite as host),
// the odds-kind file and the texts of the odds-analysis panel.
#include "domain/offer/NaVikendKursy.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "support/OddsData.h"

#include <QDir>
#include <QFile>

namespace {

// One match on 2 March 2024, seen from the day before, with one bookmaker chosen. A test adds odds
// and a TipVse row, runs nacti and reads the columns the load wrote back through pole.
class KursyNabidkyTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        setNow(day(2024, 3, 1));
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        session().Choice.TedKancl = kancl;
        zapas = match(day(2024, 3, 2));
    }
    // The match's row of the shown analysis, teams as given.
    int radek(int dom, int hos, bool prohozeno = false)
    {
        return put(db(), "TipVse",
                   {{"IDAnalyzy", 0}, {"Pom", 2}, {"Soutez", QStringLiteral("01@Liga")}, {"Datum", day(2024, 3, 2)},
                    {"KodSouteze", season}, {"KodZapasu", zapas}, {"KodDom", dom}, {"KodHos", hos},
                    {"Prohozeno", prohozeno}, {"Odehrano", false}, {"Typ", 1}},
                   "Kod");
    }
    // Looks the row up by its match only, so a test must keep a single TipVse row for the match.
    QVariant pole(const char* sloupec)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM TipVse WHERE KodZapasu = ?").arg(QLatin1String(sloupec)),
                           {zapas});
    }
    TVysledekKursu nacti(TNastaveniKursu n = {})
    {
        return NactiKursyNabidky(session(), n);
    }
    int kancl = 0, zapas = 0;
};

TEST_F(KursyNabidkyTest, MultiTakesTheBestOddsPerOutcomeOfTheTickedBookmakers)
{
    // Fortuna is ticked below but gets no odds, so the load also meets a bookmaker with nothing to
    // offer.
    const int b2 = addBookmaker(QStringLiteral("Fortuna")), b3 = addBookmaker(QStringLiteral("Chance"));
    addOdds(zapas, kancl, 1, day(2024, 2, 28), odds(2.05, 3.30, 3.40));
    addOdds(zapas, b3, 1, day(2024, 2, 28), odds(2.10, 3.20, 3.60));
    radek(home, away);
    TNastaveniKursu n;
    n.Multi = true;
    n.MultiKancelare = {kancl, b2, b3};
    const TVysledekKursu v = nacti(n);
    EXPECT_EQ(v.Radku, 1);
    // Each outcome is picked on its own: 2.10 beats 2.05 and 3.60 beats 3.40, both from b3, while
    // 3.30 from kancl beats 3.20. The row thus mixes two bookmakers.
    EXPECT_DOUBLE_EQ(pole("K1").toDouble(), 2.10);
    EXPECT_DOUBLE_EQ(pole("K0").toDouble(), 3.30);
    EXPECT_DOUBLE_EQ(pole("K2").toDouble(), 3.60);
    // The last bookmaker asked (b3) is looked up without change marks.
    EXPECT_EQ(pole("Navyseni").toInt(), 0);
    // Odds were given for 1, 0 and 2 only; the double chance stays null and is not worked out from
    // them.
    EXPECT_TRUE(pole("K10").isNull());
}

TEST_F(KursyNabidkyTest, OddsOfNinetyHundredthsOrLessAreStoredEmpty)
{
    // 0.9 is the limit itself and still counts as empty. Just that outcome is dropped; the other
    // two are stored.
    addOdds(zapas, kancl, 1, day(2024, 2, 28), odds(0.9, 3.0, 4.0));
    radek(home, away);
    nacti();
    EXPECT_TRUE(pole("K1").isNull());
    EXPECT_DOUBLE_EQ(pole("K0").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(pole("K2").toDouble(), 4.0);
}

TEST_F(KursyNabidkyTest, ARowTheBookmakerListsReversedIsMirroredOnceOnly)
{
    addOdds(zapas, kancl, 1, day(2024, 2, 28), odds(1.60, 3.5, 5.0));
    // D names the team this bookmaker lists first. Here it is the visiting team, which is what
    // makes the load turn the row; Cislo comes back as KodUd.
    put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", kancl}, {"Cislo", 77}, {"D", away}});
    radek(home, away);
    const TVysledekKursu v = nacti();
    EXPECT_EQ(v.Prohozeno, 1);
    EXPECT_EQ(pole("KodDom").toInt(), away);
    EXPECT_EQ(pole("KodHos").toInt(), home);
    EXPECT_TRUE(pole("Prohozeno").toBool());
    // The odds follow the row's sides.
    EXPECT_DOUBLE_EQ(pole("K1").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(pole("K2").toDouble(), 1.60);
    EXPECT_EQ(pole("KodUd").toString(), QStringLiteral("77"));

    // The row now stands in the bookmaker's order, so a second load has nothing to turn. A load
    // that swapped on each run would put the home team back first and 1.60 back into K1.
    EXPECT_EQ(nacti().Prohozeno, 0);
    EXPECT_EQ(pole("KodDom").toInt(), away);
    EXPECT_DOUBLE_EQ(pole("K1").toDouble(), 5.0);
}

// The home odds rise from 1.80 to 2.00, but the row has the away team first. The 2.00 therefore
// belongs in K2, and the mark has to move along with it, to 2.
TEST_F(KursyNabidkyTest, OnASwappedRowARiseOfTheHomeOddsBecomesTheRiseOfTheAwayOdds)
{
    session().Settings.SipkaUKursu = true;
    session().Settings.PorovnatKPuvodnimu = true;
    // Two records of different days are needed: without the older 1.80 there is nothing the 2.00
    // could have risen from.
    addOdds(zapas, kancl, 1, day(2024, 2, 20), odds(1.80, 3.4, 4.2));
    addOdds(zapas, kancl, 1, day(2024, 2, 28), odds(2.00, 3.4, 4.2));
    // No CislaUd row exists here, so nothing tells the load to turn the row. It stays swapped as
    // stored, and the last check confirms the flag.
    radek(away, home, true);
    nacti();
    EXPECT_EQ(pole("Navyseni").toInt(), 2);
    EXPECT_DOUBLE_EQ(pole("K2").toDouble(), 2.00);
    EXPECT_DOUBLE_EQ(pole("K1").toDouble(), 4.2);
    EXPECT_TRUE(pole("Prohozeno").toBool());
}

// The away team is the favourite (1.9 against 3.8), so turning would put it first. That happens
// with Prostredi 0, while with Prostredi 1 the row keeps its home team.
TEST_F(KursyNabidkyTest, FavouriteTurningLeavesAMatchOnHomeGroundsAlone)
{
    addOdds(zapas, kancl, 1, day(2024, 2, 28), odds(3.8, 3.4, 1.9));
    struct Pripad {
        bool prostredi;
        int domaciPo;
    };
    for (const Pripad p : {Pripad{true, home}, Pripad{false, away}}) {
        // Adds the value of the case to a failure message, as both cases run through the same
        // checks.
        SCOPED_TRACE(p.prostredi);
        // Each case starts from a fresh row. The old one would give pole two rows for the match to
        // choose from.
        db().exec(QStringLiteral("DELETE FROM TipVse"));
        db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = ? WHERE [Kod souteze] = ?"), {p.prostredi, season});
        radek(home, away);
        TNastaveniKursu n;
        n.OtocFavority = true;
        nacti(n);
        EXPECT_EQ(pole("KodDom").toInt(), p.domaciPo);
    }
}

TEST_F(KursyNabidkyTest, ThePartCountComesBackAlsoWhenTheLoadFails)
{
    // Set before the load, so that the checks can tell the caller's value being put back, on the
    // normal way out and on an exception.
    session().CurrentPartCount = 2;
    radek(home, away);
    nacti();
    EXPECT_EQ(session().CurrentPartCount, 2);
    // Without its table the load must throw, which leads through the error path.
    db().dropTable(QStringLiteral("TipVse"));
    EXPECT_ANY_THROW(nacti());
    EXPECT_EQ(session().CurrentPartCount, 2);
}

TEST_F(KursyNabidkyTest, APlayedRowWithOddsIsCountedIntoTheStatistics)
{
    // The result goes into the match and, below, into the offer row as well, because radek writes
    // the row as not played.
    db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = 2, GoluHoste = 0, Odehrano = 1 WHERE KodZapasu = ?"),
              {zapas});
    addOdds(zapas, kancl, 1, day(2024, 2, 28), odds(1.50, 4.00, 6.50));
    radek(home, away);
    db().exec(QStringLiteral("UPDATE TipVse SET Odehrano = 1, GoluDOmaci = 2, GoluH = 0, GoluHoste = '0'"));
    TStatistikyNabidky s;
    s.KrokKurzu = 0.1;
    TNastaveniKursu n;
    // Only a pointer is handed over, so s has to outlive the call to nacti.
    n.Statistiky = &s;
    nacti(n);
    // With a step of 0.1 the index is the number of steps above 1: the winning 1.50 gives 0.5 /
    // 0.1 = 5. The losing 6.50 lies 55 steps above and is found at 40.
    EXPECT_EQ(s.NavratnostKurzu[1][5].Vyslo, 1);
    EXPECT_EQ(s.NavratnostKurzu[5][40].Nevyslo, 1);
    // The load counts no prognosis.
    int prognozy = 0;
    for (const auto& p : s.VysledkyPrognoz)
        prognozy += p[0] + p[1] + p[2];
    EXPECT_EQ(prognozy, 0);
}

// ---------------------------------------------------------------- odd_list.txt

class SeznamDruhuTest : public ::testing::Test {
protected:
    QString cesta() const { return dir.filePath(QStringLiteral("odd_list.txt")); }
    // Opening for writing empties the file, so each call replaces what the last one left. The file
    // is closed on return and can be read by its path at once.
    void zapis(const QByteArray& b)
    {
        QFile f(cesta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // A missing file and an empty one both give an empty array; whether the file exists has to be
    // checked separately.
    QByteArray obsah()
    {
        QFile f(cesta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(SeznamDruhuTest, ThreeItemsWithTheMarkedOneChosenAreWrittenBackByteForByte)
{
    // Each item takes two lines, the caption and then the code; a star behind the code marks the
    // chosen one. The star after 9 is on the third item, hence Vybrana 2.
    const QByteArray puvodni =
        ztext::toCp1250(QStringLiteral("- kurs na zápas -\r\n1\r\nGóly\r\n52\r\n1. poł.\r\n9*\r\n"));
    zapis(puvodni);
    const TSeznamDruhu s = NactiSeznamDruhu(cesta());
    ASSERT_EQ(s.Polozky.size(), 3);
    EXPECT_EQ(s.Polozky[1].Nazev, QStringLiteral("Góly"));
    EXPECT_EQ(s.Polozky[1].Kod, 52);
    EXPECT_EQ(s.Polozky[2].Nazev, QStringLiteral("1. poł."));
    EXPECT_EQ(s.Vybrana, 2);
    ASSERT_TRUE(ZapisSeznamDruhu(cesta(), s));
    EXPECT_EQ(obsah(), puvodni);
    // The same file in UTF-8 behind its mark, as this program writes UTF-8, reads alike.
    zapis("\xEF\xBB\xBF" + QStringLiteral("- kurs na zápas -\r\n1\r\nGóly\r\n52\r\n1. poł.\r\n9*\r\n").toUtf8());
    EXPECT_EQ(NactiSeznamDruhu(cesta()).Polozky[2].Nazev, QStringLiteral("1. poł."));
}

// A Windows-1250 caption whose bytes happen to form valid UTF-8 ("Ă©" is C3 A9, the UTF-8 of "é")
// reads back as written: a file without the mark is Windows-1250.
TEST_F(SeznamDruhuTest, AWindows1250FileThatLooksLikeUtf8ReadsAsWritten)
{
    TSeznamDruhu s;
    s.Polozky << TDruhKurzu{QStringLiteral("Gol Ă© 1"), 52} << TDruhKurzu{QStringLiteral("Handicap"), 7};
    s.Vybrana = 1;
    ASSERT_TRUE(ZapisSeznamDruhu(cesta(), s));
    // These two checks secure the premise: no mark, yet valid UTF-8. A reader that went by
    // validity would give "é" in place of "Ă©" and fail below.
    ASSERT_FALSE(ztext::hasUtf8Bom(obsah()));
    ASSERT_TRUE(ztext::isValidUtf8(obsah()));
    const TSeznamDruhu zpet = NactiSeznamDruhu(cesta());
    ASSERT_EQ(zpet.Polozky.size(), 2);
    EXPECT_EQ(zpet.Polozky[0].Nazev, QStringLiteral("Gol Ă© 1"));
    EXPECT_EQ(zpet.Vybrana, 1);
    ASSERT_TRUE(ZapisSeznamDruhu(cesta(), zpet));
    EXPECT_EQ(obsah(), QByteArray("Gol \xC3\xA9 1\r\n52\r\nHandicap\r\n7*\r\n"));
}

TEST_F(SeznamDruhuTest, ACaptionOutsideWindows1250IsWrittenInUtf8AndReadsBack)
{
    TSeznamDruhu s = ZakladniSeznamDruhu();
    // Neither the minus sign (U+2212) nor "½" exists in Windows-1250. One such caption switches
    // the whole file to UTF-8, including "1. poł.", which would fit.
    s.Polozky << TDruhKurzu{QStringLiteral("Handicap −½ (AH)"), 53} << TDruhKurzu{QStringLiteral("1. poł."), 9};
    s.Vybrana = 1;
    ASSERT_TRUE(ZapisSeznamDruhu(cesta(), s));
    EXPECT_TRUE(ztext::hasUtf8Bom(obsah()));
    const TSeznamDruhu zpet = NactiSeznamDruhu(cesta());
    ASSERT_EQ(zpet.Polozky.size(), 3);
    EXPECT_EQ(zpet.Polozky[1].Nazev, QStringLiteral("Handicap −½ (AH)"));
    EXPECT_EQ(zpet.Polozky[1].Kod, 53);
    EXPECT_EQ(zpet.Polozky[2].Nazev, QStringLiteral("1. poł."));
    EXPECT_EQ(zpet.Vybrana, 1);
    // Once the caption is gone the file is Windows-1250 again.
    s.Polozky.removeAt(1);
    // Vybrana is a plain index that removeAt does not adjust. Left at 1 it would now mark "1.
    // poł.".
    s.Vybrana = 0;
    ASSERT_TRUE(ZapisSeznamDruhu(cesta(), s));
    EXPECT_EQ(obsah(), ztext::toCp1250(QStringLiteral("- kurs na zápas -\r\n1*\r\n1. poł.\r\n9\r\n")));
}

// A code that is not a number ends the reading, so Handicap behind "5x" is lost. An item with a
// blank caption is skipped alone, and its star goes with it, so nothing is chosen (-1). If no item
// remains, the basic one is given and is chosen (0).
TEST_F(SeznamDruhuTest, BadLinesAndSmallListsAsTheRulesSay)
{
    struct Pripad {
        const char* text;
        QStringList nazvy;
        int vybrana;
    };
    const Pripad pripady[] = {
        {"- kurs na zápas -\r\n1\r\nGóly\r\n5x\r\nHandicap\r\n7\r\n", {"- kurs na zápas -"}, -1},
        {"- kurs na zápas -\r\n1\r\n \r\n52*\r\nHandicap\r\n7\r\n", {"- kurs na zápas -", "Handicap"}, -1},
        {"Góly\r\nx\r\n", {"- kurs na zápas -"}, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        // The literals are UTF-8 in the source, while a file without the mark is read as
        // Windows-1250.
        zapis(ztext::toCp1250(QString::fromUtf8(p.text)));
        const TSeznamDruhu s = NactiSeznamDruhu(cesta());
        QStringList nazvy;
        for (const TDruhKurzu& d : s.Polozky)
            nazvy << d.Nazev;
        EXPECT_EQ(nazvy, p.nazvy);
        EXPECT_EQ(s.Vybrana, p.vybrana);
    }
    // Only the basic item: no file remains.
    ASSERT_TRUE(ZapisSeznamDruhu(cesta(), ZakladniSeznamDruhu()));
    EXPECT_FALSE(QFile::exists(cesta()));
    // A missing file gives the basic item.
    const TSeznamDruhu s = NactiSeznamDruhu(cesta());
    ASSERT_EQ(s.Polozky.size(), 1);
    EXPECT_EQ(s.Polozky[0].Kod, 1);
    EXPECT_EQ(s.Vybrana, 0);
}

// ---------------------------------------------------------------- the odds-analysis panel

TTextyAnalyzyKurzu panelKurzu(const QVariantMap& m, bool K110 = true)
{
    return TextyAnalyzyKurzu([&m](const char* c) { return m.value(QString::fromLatin1(c)); }, K110,
                             [](int k) { return k == 7 ? QStringLiteral("Bookmaker Name X") : QStringLiteral("B%1").arg(k); });
}

// P holds the averages, M the highest and N the lowest odds; the rest of the key is the outcome.
QVariantMap trhZapasu()
{
    return {{"P1", 2.40}, {"P10", 1.40}, {"P0", 3.20}, {"P02", 1.55}, {"P2", 3.00},
            {"M1", 2.60}, {"M10", 1.45}, {"M0", 3.35}, {"M02", 1.60}, {"M2", 3.30},
            {"N1", 2.20}, {"N10", 1.35}, {"N0", 3.00}, {"N02", 1.50}, {"N2", 2.80}};
}

TEST(PanelAnalyzyKurzu, ListsMarkAndMirrorTheOddsAsTheGridShowsThem)
{
    TTextyAnalyzyKurzu t = panelKurzu(trhZapasu());
    // The marks agree with a bound of the average times the sum of the reciprocal averages for 1,
    // 0 and 2, here about 1.0625. 2.60 is above 2.55 and 3.30 above 3.19, but 3.35 stays below
    // 3.40.
    EXPECT_EQ(t.LMaxKursy, QStringLiteral(">2,60 - 1,45 - 3,35 - 1,60 - >3,30"));
    EXPECT_EQ(t.LPrumKurs, QStringLiteral("2,40 - 1,40 - 3,20 - 1,55 - 3,00"));
    // Without K110 the double chances come last: 1, 0, 2, 10, 02.
    EXPECT_EQ(panelKurzu(trhZapasu(), false).LMinKursy, QStringLiteral("2,20 - 3,00 - 2,80 - 1,35 - 1,50"));
    QVariantMap m = trhZapasu();
    // On a swapped row the whole line is reversed, which exchanges 1 with 2 and 10 with 02.
    m["Prohozeno"] = true;
    EXPECT_EQ(panelKurzu(m).LPrumKurs, QStringLiteral("3,00 - 1,55 - 3,20 - 1,40 - 2,40"));
    // Without averages the three odds lines are empty; the deviations stay.
    m = trhZapasu();
    // An average of 0.5 counts as none. It also empties the lines of the highest and lowest odds,
    // although their own values are still there.
    m["P1"] = 0.5;
    m["MaxOdchylka"] = 12;
    m["TipMaxOdchylka"] = QStringLiteral("1");
    m["KKMaxOdchylka"] = 2.75;
    m["KMaxOdchylka"] = 3;
    t = panelKurzu(m);
    EXPECT_TRUE(t.LPrumKurs.isEmpty());
    EXPECT_TRUE(t.LMaxKursy.isEmpty());
    EXPECT_TRUE(t.LMinKursy.isEmpty());
    EXPECT_EQ(t.LMaxOdchylka, QStringLiteral("12%"));
    // The tip, the odds of that deviation and, in brackets, the bookmaker whose code is in
    // KMaxOdchylka.
    EXPECT_EQ(t.LKO, QStringLiteral("1 - 2,75 (B3)"));
    // Two-way, averages 2.00 each: 2.01 is marked, 2.00 is not.
    const TTextyAnalyzyKurzu d = panelKurzu({{"P1", 2.0}, {"P2", 2.0}, {"M1", 2.01}, {"M2", 2.0}, {"N1", 1.9}, {"N2", 1.9}});
    EXPECT_EQ(d.LMaxKursy, QStringLiteral(">2,01 - 2,00"));
}

TEST(PanelAnalyzyKurzu, BestOddsLineNamesCutAndColour)
{
    QVariantMap m = trhZapasu();
    m["MaxVynosVse"] = 101;
    m["KMaxV1"] = 7;
    m["KMaxV0"] = 1;
    m["KMaxV2"] = 2;
    m["MaxVynos1"] = 97;
    m["KMaxVynos1"] = 7;
    m["Vypsano"] = 5;
    TTextyAnalyzyKurzu t = panelKurzu(m);
    // Where three names share the line, each is cut to 12 characters; the single name in LHlad1 is
    // shown whole.
    EXPECT_EQ(t.LHladVse, QStringLiteral("101%  (Bookmaker Na - B1 - B2)"));
    EXPECT_EQ(t.LHlad1, QStringLiteral("97%  (Bookmaker Name X)"));
    EXPECT_TRUE(t.HladVseCervene);
    EXPECT_EQ(t.LVypsano, QStringLiteral("5x"));
    // Red starts above 100, so exactly 100 is not red. With the row swapped, the bookmakers of 1
    // and 2 change places too.
    m["MaxVynosVse"] = 100;
    m["Prohozeno"] = true;
    t = panelKurzu(m);
    EXPECT_FALSE(t.HladVseCervene);
    EXPECT_EQ(t.LHladVse, QStringLiteral("100%  (B2 - B1 - Bookmaker Na)"));
}

}  // namespace
