// The data module's structure lookups: countries, stables, series, parts of a season, the
// diary, filters, new teams, ranking texts and doubles pairs.
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/ATPPoradi.h"
#include "store/Nastaveni.h"
#include "store/TeamNames.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

namespace {

// Checks the lookups that turn codes into texts and back, fill lists for windows, and compose
// names and ranking texts. Rows are written straight into the database and then read through the
// module, so its cursors have to see changes made behind them. A code that does not exist mostly
// gives an empty text or 0 and no error. Lists pair a text with its code at the same position.
// Some lookups also leave a module table positioned or restricted for the caller, so the order of
// calls matters for the diary and the ladder.
class DataLookupsTest : public DataTest {
protected:
    // Starts each test with short names and no country. Tests that need the other forms switch the
    // settings themselves, after this has run.
    void SetUp() override
    {
        DataTest::SetUp();
        Ses().Settings.NarTen = false;
        Ses().Settings.UplnaJ = false;
    }
};

}  // namespace

// The two directions are not mirror images. ROM and JAP are shown as ROU and JPN, but the search
// by abbreviation takes the stored form, so JAP is what finds Japan.
TEST_F(DataLookupsTest, CountriesByCodeAndAbbreviation)
{
    const int rom = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Rumunsko")}, {"Zkratka", QStringLiteral("ROM")}}, "Kod");
    const int jap = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Japonsko")}, {"Zkratka", QStringLiteral("JAP")}}, "Kod");
    const int cze = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}}, "Kod");
    EXPECT_EQ(data->VratZkratkuStatu(rom), QStringLiteral("ROU"));
    EXPECT_EQ(data->VratZkratkuStatu(jap), QStringLiteral("JPN"));
    EXPECT_EQ(data->VratZkratkuStatu(cze), QStringLiteral("CZE"));
    EXPECT_EQ(data->VratZkratkuStatu(9999), QString());
    EXPECT_EQ(data->VratStat(cze), QStringLiteral("Česko"));
    EXPECT_EQ(data->VratIDStatu(QStringLiteral("JAP")), jap);
    EXPECT_EQ(data->VratIDStatu(QStringLiteral("CZE")), cze);
    EXPECT_EQ(data->VratIDStatu(QStringLiteral("XXX")), 0);

    // A changed abbreviation is seen at once, also while the cursor stands on the country.
    EXPECT_EQ(data->VratIDStatu(QStringLiteral("CZE")), cze);
    // The change goes through a second cursor while the module's own one still stands on the
    // country. Answering from that remembered row would keep finding CZE after it has become CZ1.
    zdb::Table t(&db(), QStringLiteral("NAROD"));
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("Kod"), {cze}));
    t.edit();
    t.field(QStringLiteral("Zkratka")).setString(QStringLiteral("CZ1"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(data->VratIDStatu(QStringLiteral("CZE")), 0);
    EXPECT_EQ(data->VratIDStatu(QStringLiteral("CZ1")), cze);
    EXPECT_EQ(data->VratZkratkuStatu(cze), QStringLiteral("CZ1"));
}

TEST_F(DataLookupsTest, NamesOfSmallRegisters)
{
    const int staj = put(db(), "Staje", {{"Staj", QStringLiteral("Ferrari")}, {"Sport", 1}}, "Kod");
    const int serial = put(db(), "Serial", {{"Serial", QStringLiteral("Formule 1")}}, "Kod");
    const int bod = put(db(), "Bodovani", {{"Bodovani", QStringLiteral("F1 2010")}}, "Kod");
    const int povrch = put(db(), "Povrchy", {{"Povrch", QStringLiteral("Tráva")}, {"Zkratka", QStringLiteral("T")}}, "Kod");
    const int post = put(db(), "Posty", {{"Sport", 1}, {"Post", QStringLiteral("Brankář")}, {"Zkratka", QStringLiteral("B")},
                                          {"Poradi", 2}, {"Pozice", QStringLiteral("G")}}, "Kod");
    // Created after the goalkeeper but with the lower Poradi, so the lists below can show that
    // they are ordered by Poradi and not by code.
    const int post2 = put(db(), "Posty", {{"Sport", 1}, {"Post", QStringLiteral("Obránce")}, {"Poradi", 1},
                                           {"Pozice", QStringLiteral("D")}}, "Kod");
    put(db(), "Posty", {{"Sport", 2}, {"Post", QStringLiteral("Jiný")}, {"Poradi", 1}});

    EXPECT_EQ(data->VratStaj(staj), QStringLiteral("Ferrari"));
    // Code 0 stands for "none" and gives an empty text, just like an unknown code.
    EXPECT_EQ(data->VratStaj(0), QString());
    EXPECT_EQ(data->VratSerial(serial), QStringLiteral("Formule 1"));
    EXPECT_EQ(data->VratBodovani(bod), QStringLiteral("F1 2010"));
    EXPECT_EQ(data->VratPovrch(povrch), QStringLiteral("Tráva"));
    EXPECT_EQ(data->VratZPovrchu(povrch), QStringLiteral("T"));
    EXPECT_EQ(data->VratPovrch(9999), QString());
    EXPECT_EQ(data->VratPost(post), QStringLiteral("Brankář"));
    EXPECT_EQ(data->VratPostZ(post), QStringLiteral("B"));

    TCodedList list;
    data->NactiPosty(1, false, list);
    EXPECT_EQ(list.Texts, (QStringList{QStringLiteral("Obránce"), QStringLiteral("Brankář")}));
    EXPECT_EQ(list.Codes, (QList<int>{post2, post}));
    // The second argument switches the texts from the post's name to its Pozice, not to its
    // Zkratka. The same list is filled again, and two entries mean that the earlier content was
    // replaced.
    data->NactiPosty(1, true, list);
    EXPECT_EQ(list.Texts, (QStringList{QStringLiteral("D"), QStringLiteral("G")}));

    data->NactiPovrchy(list);
    EXPECT_TRUE(list.Texts.contains(QStringLiteral("Tráva")));

    data->NactiSporty(list, true);
    ASSERT_GT(list.count(), 1);
    // The flag adds an "all" entry at the end with code 0, which no window may take for a real
    // sport.
    EXPECT_EQ(list.Texts.last(), QStringLiteral("- Všechny -"));
    EXPECT_EQ(list.Codes.last(), 0);
    // NactiSporty leaves the sports table closed, so code that goes on to use that table directly
    // has to open it first.
    EXPECT_FALSE(data->TabSporty.active());
    EXPECT_FALSE(SportName(Ses(), list.Codes.first()).isEmpty());  // the lookups open it again
}

// Tests the limit from both sides: a link to series 89 does not count, a link to 90 does, and a
// season without a link is in no series.
TEST_F(DataLookupsTest, SeriesMembershipNeedsASeriesAbove89)
{
    put(db(), "SerialSout", {{"Kod", 89}, {"Soutez", 10}});
    put(db(), "SerialSout", {{"Kod", 90}, {"Soutez", 11}});
    EXPECT_FALSE(data->JeVSerialu(10));
    EXPECT_TRUE(data->JeVSerialu(11));
    EXPECT_FALSE(data->JeVSerialu(12));
}

TEST_F(DataLookupsTest, NextPartCodeAndPartsOfASeason)
{
    EXPECT_EQ(data->VratKodDalsiCasti(50), 1);
    put(db(), "Casti", {{"KodSouteze", 50}, {"Cast", QStringLiteral("Základní část")}, {"Kod", 4}});
    put(db(), "Casti", {{"KodSouteze", 50}, {"Cast", QStringLiteral("Play-off")}, {"Kod", 2}});
    put(db(), "Casti", {{"KodSouteze", 51}, {"Cast", QStringLiteral("Jiná")}, {"Kod", 9}});
    // One above the highest code of that season: codes 4 and 2 give 5. Counting the parts would
    // give 3, and code 9 of season 51 must not be considered.
    EXPECT_EQ(data->VratKodDalsiCasti(50), 5);
    TCodedList casti;
    // An entry from earlier use, which VyplnCasti has to remove before it fills the list.
    casti.add(QStringLiteral("stale"), 99);
    data->VyplnCasti(casti, 50);
    ASSERT_EQ(casti.count(), 2);
    EXPECT_EQ(casti.Texts[0], QStringLiteral("Play-off"));
    EXPECT_EQ(casti.Codes[0], 2);
    EXPECT_EQ(casti.Texts[1], QStringLiteral("Základní část"));
    Ses().Run.Closing = true;
    // While the program is closing the same call gives 0 and not 5, so a caller must not store the
    // result as a part code without checking it.
    EXPECT_EQ(data->VratKodDalsiCasti(50), 0);
}

TEST_F(DataLookupsTest, DiaryFindsTheNearestEntryNotShown)
{
    const double d1 = day(2024, 1, 1), d2 = day(2024, 1, 5), d3 = day(2024, 1, 9);
    put(db(), "Diar", {{"Datum", d1}, {"Zobrazeno", false}});
    put(db(), "Diar", {{"Datum", d2}, {"Zobrazeno", true}});
    put(db(), "Diar", {{"Datum", d3}, {"Zobrazeno", true}});

    // Without JdiPred the date has to match exactly and an entry already shown still counts: 5
    // January is found, 6 January is not.
    EXPECT_TRUE(data->DiarJeNeco(d2, false));
    EXPECT_FALSE(data->DiarJeNeco(day(2024, 1, 6), false));
    // With JdiPred an entry already shown does not count; the walk goes back to d1.
    EXPECT_TRUE(data->DiarJeNeco(d3, true));
    // The lookup leaves the diary table on the entry it found, and the caller reads the entry from
    // there.
    EXPECT_EQ(data->TabDiar.field(QStringLiteral("Datum")).asFloat(), d1);
    EXPECT_TRUE(data->DiarJeNeco(d1, true));
    // The walk goes backwards in time, so a date before the first entry has nothing left to find.
    EXPECT_FALSE(data->DiarJeNeco(day(2023, 12, 1), true));
    EXPECT_TRUE(data->DiarJeNeco(day(2025, 1, 1), true));  // past the end: back from the last entry

    zdb::Table t(&db(), QStringLiteral("Diar"));
    t.open();
    t.first();
    t.edit();
    t.field(QStringLiteral("Zobrazeno")).setBool(true);
    t.post();
    // All three entries are now shown, so the call that reached d1 before has to walk past it and
    // fail.
    EXPECT_FALSE(data->DiarJeNeco(d3, true));
}

TEST_F(DataLookupsTest, FilterCodesAndNewTeams)
{
    // Looks the name up and creates the filter if it is missing, so asking for a code can write to
    // the table.
    const int kod = data->VratKodFiltru(QStringLiteral("Favorité doma"));
    EXPECT_GT(kod, 0);
    EXPECT_EQ(data->VratKodFiltru(QStringLiteral("Favorité doma")), kod);
    EXPECT_NE(data->VratKodFiltru(QStringLiteral("Jiný")), kod);
    // A name of 50 characters must be found again on the second call. If the search and the stored
    // text differed in length, each call would add another filter; the count of 3 for five calls
    // rules that out.
    const QString longName(50, QLatin1Char('x'));
    const int dlouhy = data->VratKodFiltru(longName);
    EXPECT_EQ(data->VratKodFiltru(longName), dlouhy);
    EXPECT_EQ(count(QStringLiteral("Filtry")), 3);

    int novy = -5;
    // Caught by hand because the message is checked as well as the type. The -5 in novy shows that
    // the refusal comes before the output is written.
    try {
        data->NajdiNovyTym(-1, QStringLiteral("Alfa"), novy);
        ADD_FAILURE() << "a wrongly identified team is refused";
    } catch (const Vyj& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Nepovolen pokus o vložení chybně určeného týmu."));
    }
    EXPECT_EQ(novy, -5);
    data->NajdiNovyTym(3, QStringLiteral("Alfa"), novy);
    EXPECT_GT(novy, 0);
    int znovu = 0;
    // A team is identified by grouping and name together: "Alfa" in grouping 3 gives the same code
    // again, while "Alfa" in grouping 4 becomes a new team.
    data->NajdiNovyTym(3, QStringLiteral("Alfa"), znovu);
    EXPECT_EQ(znovu, novy);
    data->NajdiNovyTym(4, QStringLiteral("Alfa"), znovu);
    EXPECT_NE(znovu, novy);
    EXPECT_EQ(TeamGrouping(Ses(), novy), 3);
}

TEST_F(DataLookupsTest, PlayersAndPairsWithTheirCountries)
{
    const int cze = put(db(), "NAROD", {{"Zkratka", QStringLiteral("CZE")}}, "Kod");
    const int svk = put(db(), "NAROD", {{"Zkratka", QStringLiteral("SVK")}}, "Kod");
    const int a = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Novák, Jan")}, {"Narodnost", cze}}, "Kod");
    const int b = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Hrubý, Petr")}, {"Narodnost", svk}}, "Kod");
    const int pair = put(db(), "TYMSESK", {{"TYM", QStringLiteral("x")}}, "Kod");
    put(db(), "Ctyrhry", {{"KodDvojky", pair}, {"Prvni", a}, {"Druhy", b}});

    EXPECT_EQ(data->VratTymSesk1(a), QStringLiteral("Novák J."));
    // The settings take effect on the next call: NarTen appends the country in brackets, and
    // UplnaJ below replaces the initial by the full name.
    Ses().Settings.NarTen = true;
    EXPECT_EQ(data->VratTymSesk1(a), QStringLiteral("Novák J.(CZE)"));
    Ses().Settings.UplnaJ = true;
    EXPECT_EQ(data->VratDvojici(pair), QStringLiteral("Novák, Jan(CZE) / Hrubý, Petr(SVK)"));
    EXPECT_EQ(data->VratDvojici(a), QString());
    EXPECT_EQ(data->VratTymSesk1(9999), QString());

    // The -9 values reveal whether the outputs were written. The function returns true for a
    // single player too and then leaves them alone, so a caller has to initialise both and cannot
    // read the result as "this is a pair".
    int n1 = -9, n2 = -9;
    EXPECT_TRUE(data->VratDvojiciNarodnost(a, n1, n2));  // no pair: left as they were
    EXPECT_EQ(n1, -9);
    EXPECT_TRUE(data->VratDvojiciNarodnost(pair, n1, n2));
    EXPECT_EQ(n1, cze);
    EXPECT_EQ(n2, svk);

    const int zebr = addLadder(7);
    const int snimek = addLadderSnapshot(zebr, 44900);
    addLadderRank(snimek, a, 12);
    addLadderRank(snimek, b, 40);
    // The snapshot is dated 44900, before the requested day 45000, so its places apply. They
    // appear in the order of the pair, 12 for the first player and 40 for the second.
    EXPECT_EQ(data->VratDvojiciSPor(zebr, pair, 45000), QStringLiteral(" (12 / 40) "));
    EXPECT_EQ(data->VratDvojiciSPor(zebr, a, 45000), QString());
}

// The names of a whole list read at once are TeamName's, across more codes than one statement takes.
TEST_F(DataLookupsTest, ManyTeamNamesAtOnceAreTeamNames)
{
    const int cze = put(db(), "NAROD", {{"Zkratka", QStringLiteral("CZE")}}, "Kod");
    const int rom = put(db(), "NAROD", {{"Zkratka", QStringLiteral("ROM")}}, "Kod");
    const int doubles = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Čtyřhry")}, {"Ctyrhry", true}}, "Kod seskupeni");
    const int a = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Novák, Jan")}, {"Narodnost", cze}}, "Kod");
    const int b = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Ionescu, Ion")}, {"Narodnost", rom}}, "Kod");
    const int pair = put(db(), "TYMSESK", {{"TYM", QStringLiteral("x")}, {"Seskupeni", doubles}}, "Kod");
    put(db(), "Ctyrhry", {{"KodDvojky", pair}, {"Prvni", a}, {"Druhy", b}});
    // Mixes the awkward cases: an unknown code, a pair whose name is built from its players, and
    // one code asked twice. With the 450 teams below that makes 455 codes but 454 names, the
    // unknown one included.
    std::vector<int> codes{b, 99999, pair, a, a};
    // Wraps the 450 inserts in one transaction, so they are not committed one by one.
    db().begin();
    for (int i = 0; i < 450; ++i)
        codes.push_back(put(db(), "TYMSESK", {{"TYM", QStringLiteral("Tým %1").arg(i)}, {"Narodnost", i % 3 ? cze : 0}}, "Kod"));
    db().commit();
    for (bool narTen : {false, true}) {
        // Both ways of reading names depend on this setting, so they are compared with and without
        // countries. Every third of the added teams has no country, which covers the missing
        // abbreviation too.
        Ses().Settings.NarTen = narTen;
        const QHash<int, QString> names = TeamNames(Ses(), codes);
        EXPECT_EQ(names.size(), int(codes.size()) - 1);  // a code asked twice is one name
        for (int c : codes)
            EXPECT_EQ(names.value(c), TeamName(Ses(), c)) << c << " " << narTen;
        EXPECT_EQ(names.value(99999), QStringLiteral("---"));
    }
    EXPECT_EQ(TeamNames(Ses(), {}).size(), 0);
}

TEST_F(DataLookupsTest, StoredPairNamesAreRebuiltAndLogged)
{
    const int doubles = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Čtyřhry")}, {"Ctyrhry", true}}, "Kod seskupeni");
    const int a = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Novák, Jan")}, {"Seskupeni", 99}}, "Kod");
    const int b = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Adam, Petr")}, {"Seskupeni", 99}}, "Kod");
    const int pair = put(db(), "TYMSESK", {{"TYM", QStringLiteral("stary")}, {"Seskupeni", doubles}}, "Kod");
    const int good = put(db(), "TYMSESK", {{"TYM", QStringLiteral("Adam P. / Novák J.")}, {"Seskupeni", doubles}}, "Kod");
    // Stored as Novák, Adam, yet the rebuilt name starts with Adam. The order of the name comes
    // from the players' names, not from Prvni and Druhy, so both pairs end up with the same text.
    put(db(), "Ctyrhry", {{"KodDvojky", pair}, {"Prvni", a}, {"Druhy", b}});
    put(db(), "Ctyrhry", {{"KodDvojky", good}, {"Prvni", b}, {"Druhy", a}});

    data->ObnovCtyrhry();
    EXPECT_EQ(TeamPlainName(Ses(), pair), QStringLiteral("Adam P. / Novák J."));
    EXPECT_EQ(TeamPlainName(Ses(), good), QStringLiteral("Adam P. / Novák J."));
    QFile log(Ses().Folders.Data + QStringLiteral("/dupl.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line per changed pair: the new name, four dashes, the old name, in code page 1250 with
    // CRLF. The second pair already had the right name and must not be logged.
    EXPECT_EQ(ztext::fromCp1250(log.readAll()), QStringLiteral("Adam P. / Novák J. ---- stary\r\n"));
}

TEST_F(DataLookupsTest, LadderLimitsAndRankingText)
{
    const int liga = 7;
    const int ladder = put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", QStringLiteral("ATP")}}, "Kod");
    const int otherLadder = put(db(), "SeznZebr", {{"Liga", 8}, {"Nazev", QStringLiteral("WTA")}}, "Kod");
    const int e1 = put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2020, 3, 2)}}, "Serie");
    const int e2 = put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2021, 5, 3)}}, "Serie");
    const int e3 = put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2022, 1, 4)}}, "Serie");
    const int eo = put(db(), "ZebrDat", {{"Kod", otherLadder}, {"Datum", day(2022, 1, 4)}}, "Serie");
    const int kdo = 501;
    put(db(), "Zebricek", {{"Serie", e1}, {"KodTymu", kdo}, {"Poradi", 9}});
    put(db(), "Zebricek", {{"Serie", e2}, {"KodTymu", kdo}, {"Poradi", 4}});
    put(db(), "Zebricek", {{"Serie", e3}, {"KodTymu", kdo}, {"Poradi", 4}});
    // Place 1 in the ladder of another league on the same date as e3. If the ladders were mixed
    // up, it would become the best place in the ranking text.
    put(db(), "Zebricek", {{"Serie", eo}, {"KodTymu", kdo}, {"Poradi", 1}});
    put(db(), "Zebricek", {{"Serie", e3}, {"KodTymu", 502}, {"Poradi", 1}});

    // Restricts the editions to one ladder and stops on the newest, e3. OmezZebricek then narrows
    // the places to the edition the table stands on, so it has to be called second; e3 holds two
    // players.
    data->OmezDatumZebr(ladder);
    EXPECT_EQ(data->TabZebrDat.field(QStringLiteral("Serie")).asInt(), e3);
    data->OmezZebricek();
    EXPECT_EQ(data->TabZebricek.recordCount(), 2);
    // Of the editions of 2020, 2021 and 2022 the two from 1 January 2021 onwards remain.
    data->OmezDatumZebrOd(ladder, day(2021, 1, 1));
    EXPECT_EQ(data->TabZebrDat.recordCount(), 2);

    // The ranking text goes by the current year. With the clock fixed in June 2024 the year-ends
    // run back from 2023; with the real clock the expected text would change every year.
    ztext::FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    // Later snapshots: year-end places 2023: 7, 2022: 5, 2021: 5 (listed once), 2020: 9 (the
    // first snapshot); today 6.
    put(db(), "Zebricek", {{"Serie", put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2021, 6, 1)}}, "Serie")},
                           {"KodTymu", kdo}, {"Poradi", 5}});
    put(db(), "Zebricek", {{"Serie", put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2022, 9, 1)}}, "Serie")},
                           {"KodTymu", kdo}, {"Poradi", 5}});
    put(db(), "Zebricek", {{"Serie", put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2023, 9, 1)}}, "Serie")},
                           {"KodTymu", kdo}, {"Poradi", 7}});
    put(db(), "Zebricek", {{"Serie", put(db(), "ZebrDat", {{"Kod", ladder}, {"Datum", day(2024, 3, 1)}}, "Serie")},
                           {"KodTymu", kdo}, {"Poradi", 6}});
    QString hint;
    // The text gives the current place, the best one with its date, and then the year-end places
    // going back. In 2022 the player was 4th in January and 5th in September, so the year counts
    // as 5 and the 4 appears as the best place.
    const QString text = data->ZebTen(liga, kdo, hint);
    // The best place 4, reached last on 4.1.22 (an equal place later keeps the later date).
    EXPECT_EQ(text, QStringLiteral("6. - [4. - 4.1.22] - 7. - 5. - 9."));
    // The hint spells out the same places one per line. The year 2021 is missing because its place
    // equals that of 2022, the later year, which is the one kept.
    EXPECT_EQ(hint, QStringLiteral("Umístění na žebříčku dvouher\n6. ... aktuální\n4. ... 4.1.22 ... TOP\n"
                                   "7. ... 2023\n5. ... 2022\n9. ... 2020\n"));
    // ZebTen works on the shared ladder table and has to give it back with its tag at 0 and no
    // index chosen, whatever it used in between.
    EXPECT_EQ(data->TabZebricekTag, 0);
    EXPECT_TRUE(data->TabZebricek.indexName().isEmpty());

    // A league without a ladder has no ranking text.
    EXPECT_EQ(data->ZebTen(99, kdo, hint), QString());
    // hint still held the text of the previous call, so it has to be emptied and not just left
    // alone.
    EXPECT_EQ(hint, QString());
}

// The two calls report "nothing" differently: a league without a ladder gives -1, a player without
// a place gives 0. A check for 0 would therefore let a missing ladder through.
TEST_F(DataLookupsTest, DefaultLadderOfALeagueComesFromTheLadderList)
{
    const int ladder = put(db(), "SeznZebr", {{"Liga", 7}, {"Nazev", QStringLiteral("ATP")}}, "Kod");
    EXPECT_EQ(Ses().Ladders->JeZebricek(7), ladder);
    EXPECT_EQ(Ses().Ladders->JeZebricek(8), -1);
    EXPECT_EQ(Ses().Ladders->VratPoradi(ladder, 1, 45000), 0);
}

TEST_F(DataLookupsTest, TranslationGoesThroughNamesFile)
{
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    QDir().mkpath(Ses().Folders.Pack);
    QFile f(Ses().Folders.Pack + QStringLiteral("/names.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A line starting with # holds the name to be replaced, and the replacement comes from the
    // lines under it. The match covers the beginning of the text: in "Alfa B" the "Alfa" is
    // exchanged and the "B" is kept.
    f.write("#Alfa\n\nAlfa Beta\n-\n");
    // Closed before the lookup, so that the buffered text is on disk when the module reads the
    // file.
    f.close();
    EXPECT_EQ(data->VratVJazyku(QStringLiteral("Alfa B")), QStringLiteral("Alfa Beta B"));
    // The same text comes back unchanged here although the file has an entry for its beginning, so
    // the two calls cannot be swapped for each other.
    EXPECT_EQ(data->VratSoutTedJaz(QStringLiteral("Alfa B")), QStringLiteral("Alfa B"));
}
