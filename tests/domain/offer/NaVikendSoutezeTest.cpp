// The offer's competition lists and the test of one competition season.
#include "domain/offer/NaVikendSouteze.h"
#include "domain/filters/FilterModel.h"
#include "platform/text/Text.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

namespace {

// Seeds two competitions, writes list files into the session's filter folder and reads them back
// through RozeberFiltrSoutezi, which turns lines of text into sets of sport and competition codes.
// A second test asks NazvySeznamuSoutezi for the names of the lists in the same folder. The last
// test needs neither files nor database: it hands ready-made lists, filters and competitions to
// ProjdeSoutez, row by row, and compares the verdicts.
class NaVikendSoutezeTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        slozka = session().Folders.Filters;
        QDir().mkpath(slozka);
        put(db(), "Sout", {{"Liga", 1}, {"Nazev", "1. Bundesliga"}, {"Kod", 7}});
        put(db(), "Sout", {{"Liga", 2}, {"Nazev", "Extraliga"}, {"Kod", 8}});
    }
    // Writes the bytes exactly as given, so the caller chooses the encoding. The file is flushed
    // and closed when f goes out of scope, before the caller can read the returned path.
    QString soubor(const QString& jmeno, const QByteArray& obsah)
    {
        const QString cesta = slozka + QLatin1Char('/') + jmeno + QStringLiteral(".sout");
        QFile f(cesta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
        return cesta;
    }
    QString sportu(int kod) { return db().scalar(QStringLiteral("SELECT Sport FROM SPORTY WHERE Kod = ?"), {kod}).toString(); }
    QString slozka;
};

TEST_F(NaVikendSoutezeTest, ListLinesAdmitSportsAndCompetitionsTheDatabaseKnows)
{
    // Two of the five lines count: the whole sport 302 and the pair 301 / 1. Bundesliga. An
    // unknown competition, an unknown sport and a known competition under an unknown sport are
    // dropped, so code 8 of Extraliga stays out.
    const QByteArray obsah = ("Sport: " + sportu(302) + "\r\n" + sportu(301) + " / 1. Bundesliga\r\n"
                              + sportu(301) + " / Neznámá liga\r\nSport: Curling\r\nNeznámý sport / Extraliga\r\n")
                                 .toUtf8();
    const TSeznamSoutezi s = RozeberFiltrSoutezi(db(), soubor(QStringLiteral("Moje"), obsah), 99);
    EXPECT_EQ(s.MuzuSporty, QSet<int>{302});
    EXPECT_EQ(s.MuzuSouteze, QSet<int>{7});
    // Names that are not found are skipped without being reported as an error.
    EXPECT_TRUE(s.Chyba.isEmpty());

    // Windows-1250 lists of older installations read the same.
    const TSeznamSoutezi s1250 = RozeberFiltrSoutezi(db(), soubor(QStringLiteral("Stara"), ztext::toCp1250(QString::fromUtf8(obsah))), 99);
    EXPECT_EQ(s1250.MuzuSouteze, QSet<int>{7});

    // The main window's competition, and a missing file that admits nothing.
    EXPECT_EQ(RozeberFiltrSoutezi(db(), slozka + QLatin1Char('/') + SoutezZUvodnihoOkna + QStringLiteral(".sout"), 42).MuzuSouteze,
              QSet<int>{42});
    // 42 is passed again but not admitted: the file name, not the argument, decides whether the
    // main window's competition counts.
    const TSeznamSoutezi nic = RozeberFiltrSoutezi(db(), slozka + QStringLiteral("/Neni.sout"), 42);
    EXPECT_TRUE(nic.MuzuSporty.isEmpty() && nic.MuzuSouteze.isEmpty());
}

TEST_F(NaVikendSoutezeTest, ListNamesStartWithTheMainWindowsCompetition)
{
    EXPECT_EQ(NazvySeznamuSoutezi(slozka), QStringList{SoutezZUvodnihoOkna});
    soubor(QStringLiteral("Zimní"), "");
    soubor(QStringLiteral("Akce"), "");
    // Written as Zimní, then Akce, yet listed alphabetically after the fixed first entry and
    // without the extension.
    EXPECT_EQ(NazvySeznamuSoutezi(slozka), (QStringList{SoutezZUvodnihoOkna, QStringLiteral("Akce"), QStringLiteral("Zimní")}));
}

// The list, the tennis options and the result shares, one case per row.
TEST(NaVikendSoutezeTestCase, CompetitionTest)
{
    TSeznamSoutezi hokej;
    hokej.MuzuSporty = {302};
    // The three closing numbers are the home, draw and away shares in per cent: 49.6 + 28.5 + 21.9
    // = 100.
    const TSoutezKTestu fotbal{301, 7, 1, 0, 0, true, 49.6, 28.5, 21.9};
    const TSoutezKTestu hokejSoutez{302, 9, 5, 0, 0, true, 50.0, 30.0, 20.0};
    // Prize money defaults to 100, above the least of 25, so a row that tests surface or doubles
    // is not refused for money.
    auto tenis = [](int sport, int liga, int povrch, int dotace = 100) {
        return TSoutezKTestu{sport, 20, liga, dotace, povrch, false, 0, 0, 0};
    };
    auto filtr = [](auto uprav) {
        TFilterModel f;
        uprav(f);
        return f;
    };
    const TFilterModel bezFiltru;
    const TFilterModel jenTvrdy = filtr([](TFilterModel& f) {
        f.FiltrovatTenis = true;
        f.CBAntuka = f.CBHala = f.CBTrava = false;
        f.CBTvrdy = true;
    });
    const TFilterModel jenAntuka = filtr([](TFilterModel& f) {
        f.FiltrovatTenis = true;
        f.CBTvrdy = f.CBHala = f.CBTrava = false;
        f.CBAntuka = true;
    });
    const TFilterModel tenisJen = filtr([](TFilterModel& f) { f.FiltrovatTenis = f.TenisJen = true; });
    // Jak 0 asks for at least the given share: 50.0 passes, and 49.6 is not rounded up to 50.
    const TFilterModel domaciAspon50 = filtr([](TFilterModel& f) {
        f.SoutezVysledky = f.SVyslDomaci = true;
        f.SVyslDomaciJak = 0;
        f.SVyslDomaciKolik = 50;
    });
    const TFilterModel remizaPod30 = filtr([](TFilterModel& f) {
        f.SoutezVysledky = f.SVyslRemiza = true;
        f.SVyslRemizaJak = 1;
        f.SVyslRemizaKolik = 30;
    });
    const TFilterModel hosteMinula = filtr([](TFilterModel& f) {
        f.SoutezVysledky = f.SVyslHoste = true;
        f.SVyslLetosni = false;
        f.SVyslMinula = true;
    });
    // A home share of 60 would meet the minimum of 50, so the refusal has to come from the false
    // flag.
    const TSoutezKTestu neutralni{301, 7, 1, 0, 0, false, 60, 20, 20};
    struct Pripad {
        const char* co;
        const TSeznamSoutezi& seznam;
        // The first flag puts the list in force, the second the filter; with a flag off, its part
        // is ignored.
        TVolbySoutezi volby;
        const TFilterModel& filtr;
        TSoutezKTestu letos;
        std::optional<TSoutezKTestu> minula;
        bool projde;
    };
    const TSeznamSoutezi zadny;
    // Several rows differ from a neighbour in one value, which pins the cause of the verdict: on
    // clay, surface 2 passes with prize money 100 and fails with 20, or with 2722 in place of
    // 2724.
    const Pripad pripady[] = {
        {"sport list admits its sport", hokej, {true, false}, bezFiltru, hokejSoutez, {}, true},
        {"sport list refuses others", hokej, {true, false}, bezFiltru, fotbal, {}, false},
        {"list not in force", hokej, {false, false}, bezFiltru, fotbal, {}, true},
        {"surface 4 with hard only", zadny, {false, true}, jenTvrdy, tenis(306, 2724, 4), {}, true},
        {"surface 1 with hard only", zadny, {false, true}, jenTvrdy, tenis(306, 2724, 1), {}, false},
        {"no surface with hard only", zadny, {false, true}, jenTvrdy, tenis(306, 2724, 0), {}, false},
        {"clay only: surface 2", zadny, {false, true}, jenAntuka, tenis(303, 2724, 2), {}, true},
        {"clay only: surface 4", zadny, {false, true}, jenAntuka, tenis(303, 2724, 4), {}, false},
        {"tennis options unused without the filter", zadny, {false, false}, jenAntuka, tenis(303, 2724, 4), {}, true},
        {"prize money below the least (25 by default)", zadny, {false, true}, jenAntuka, tenis(303, 2724, 2, 20), {}, false},
        {"doubles not allowed by default", zadny, {false, true}, jenAntuka, tenis(303, 2722, 2), {}, false},
        {"tennis only refuses football", zadny, {false, true}, tenisJen, fotbal, {}, false},
        {"home share 49.6 below 50", zadny, {false, true}, domaciAspon50, fotbal, {}, false},
        {"home share 50.0 reaches 50", zadny, {false, true}, domaciAspon50, hokejSoutez, {}, true},
        {"draw share 28.5 below 30", zadny, {false, true}, remizaPod30, fotbal, {}, true},
        {"draw share 30 not below 30", zadny, {false, true}, remizaPod30, hokejSoutez, {}, false},
        {"neutral venue with a home criterion", zadny, {false, true}, domaciAspon50, neutralni, {}, false},
        {"previous season missing", zadny, {false, true}, hosteMinula, fotbal, {}, false},
        {"previous season's share as a whole number", zadny, {false, true}, hosteMinula, fotbal,
         TSoutezKTestu{301, 7, 1, 0, 0, true, 40, 10, 50.9}, true},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(ProjdeSoutez(p.seznam, p.volby, p.filtr, p.letos, p.minula), p.projde) << p.co;
}

}  // namespace
