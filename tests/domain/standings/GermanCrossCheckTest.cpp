// Every final table of the German first and second divisions 1963-2024, computed and ranked by
// the engine, against a reference the test computes straight from the file.
#include "domain/standings/StandingsFixture.h"

#include "../../../bench/GermanResults.h"
#include "store/Odds.h"
#include "support/TestPaths.h"
#include "store/Session.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

struct Radek {
    int zapasu = 0, vyher = 0, remiz = 0, proher = 0, dali = 0, dostali = 0, body = 0;
    // Zero or negative: minus the number of teams ranked above this one in the mutual table. Teams
    // with no rival on the same points keep 0.
    long long h2h = 0;
};

struct Zapas {
    int dom, hos, gd, gh;
};

// One season of the file: its matches and each team's record.
struct Sezona {
    int rok = 0;
    std::vector<Zapas> zapasy;
    std::map<int, Radek> tymy;
};

const QString Soubor = QStringLiteral("results-germany-1963-2024.csv.qz");

// Keyed by season and division, the same key as imp.seasons. The import must already be loaded,
// since at() throws for a team name it does not know.
std::map<std::pair<int, int>, Sezona> nactiReferenci(const GermanImport& imp)
{
    std::map<std::pair<int, int>, Sezona> r;
    for (const GermanImport::CsvRow& row : GermanImport::csvRows(FixturePath(Soubor))) {
        Sezona& s = r[{row.season, row.division}];
        s.rok = row.season;
        s.zapasy.push_back({imp.teamByName.at(row.home), imp.teamByName.at(row.visitor), row.homeGoals, row.awayGoals});
    }
    return r;
}

// Adds to the rows it is given, so it serves both the full table and the small mutual tables. A
// draw is worth 1 point under either win value.
void secti(std::map<int, Radek>& tymy, const std::vector<Zapas>& zapasy, int zaVyhru)
{
    for (const Zapas& z : zapasy) {
        // The reference d stays valid when the next line inserts the visitor, because std::map
        // does not move its elements.
        Radek& d = tymy[z.dom];
        Radek& h = tymy[z.hos];
        ++d.zapasu;
        ++h.zapasu;
        d.dali += z.gd;
        d.dostali += z.gh;
        h.dali += z.gh;
        h.dostali += z.gd;
        if (z.gd > z.gh) {
            ++d.vyher;
            ++h.proher;
            d.body += zaVyhru;
        } else if (z.gd < z.gh) {
            ++h.vyher;
            ++d.proher;
            h.body += zaVyhru;
        } else {
            ++d.remiz;
            ++h.remiz;
            ++d.body;
            ++h.body;
        }
    }
}

using Klic = std::tuple<int, long long, int, int>;  // points, head-to-head, difference, goals

// Head-to-head values: among teams level on points, the order of their mutual table.
void vzajemne(Sezona& s, int zaVyhru)
{
    // Groups teams by final points, so secti must have filled the season's rows first.
    std::map<int, std::vector<int>> podleBodu;
    for (const auto& [kod, r] : s.tymy)
        podleBodu[r.body].push_back(kod);
    for (const auto& [body, skupina] : podleBodu) {
        if (skupina.size() < 2)
            continue;
        std::vector<Zapas> mezi;
        for (const Zapas& z : s.zapasy)
            if (std::count(skupina.begin(), skupina.end(), z.dom) && std::count(skupina.begin(), skupina.end(), z.hos))
                mezi.push_back(z);
        std::map<int, Radek> mini;
        // Creates a zero row for every team of the group, even one without a match among them.
        for (int k : skupina)
            mini[k];
        secti(mini, mezi, zaVyhru);
        auto klic = [&](int k) {
            const Radek& r = mini[k];
            return std::make_tuple(r.body, r.dali - r.dostali, r.dali);
        };
        // Counts the teams strictly better by points, difference and goals. Mutual points of 6, 3
        // and 3, with the last two equal in the rest, give 0, -1 and -1. The minus sign makes a
        // larger value better, as in the other parts of Klic.
        for (int k : skupina) {
            long long lepsich = 0;
            for (int j : skupina)
                lepsich += klic(j) > klic(k);
            s.tymy[k].h2h = -lepsich;
        }
    }
}

TEST_F(StandingsTest, GermanLeaguesMatchAReferenceFromTheFile)
{
    // The session is shared state, so the setting is remembered here and put back at the end of
    // the test.
    const bool odds = session().OddsIntoMatchBuffer;
    session().OddsIntoMatchBuffer = false;
    GermanImport imp;
    imp.loadCsv(*data, FixturePath(Soubor));
    imp.prepareLeagueTables(*data, 26);
    ASSERT_EQ(imp.seasonCodes.size(), 121u);
    auto reference = nactiReferenci(imp);
    for (auto& [klic, sez] : reference) {
        const int zaVyhru = sez.rok <= 1994 ? 2 : 3;
        // Order matters: the mutual tables are built from the points summed here.
        secti(sez.tymy, sez.zapasy, zaVyhru);
        vzajemne(sez, zaVyhru);
    }
    int porovnano = 0;
    for (const auto& [klic, kod] : imp.seasons) {
        const Sezona& sez = reference.at(klic);
        SCOPED_TRACE(QStringLiteral("%1 tier %2").arg(klic.first).arg(klic.second).toStdString());
        tymy.NactenyTymyZeSouteze = -1;
        tymy.NactiTymy(kod);
        v->SpoctiCelouSezonu(tymy, kod);
        for (const auto& [tym, r] : sez.tymy) {
            const StatistikaProstredi& B = tymy.VratInfoOTymuPodleKodu(tym)->Statistika->Bil[0];
            // Compares the whole record before any ranking, so a wrong sum stops the test and is
            // not reported as a wrong place.
            ASSERT_EQ(std::make_tuple(B.Zapasu, B.Vyher, B.Remiz, B.Proher, B.Dali, B.Dostali, B.Bodu),
                      std::make_tuple(r.zapasu, r.vyher, r.remiz, r.proher, r.dali, r.dostali, r.body))
                << tymy.VratJmenoTymu(tym).toStdString();
        }
        // Both orders are made from the same computed blocks; only the sorting is repeated.
        for (const bool sVzajemnymi : {false, true}) {
            TCoRozhoduje co;
            RozbalRozhoduje(sVzajemnymi ? 209 : 26, co);
            v->SeradTabulku(tymy, co, true, false);
            auto klicTymu = [&](const Radek& r) {
                // Without head-to-head the second part is 0 for everyone, so a tie on points falls
                // through to goal difference and then goals.
                return Klic(r.body, sVzajemnymi ? r.h2h : 0, r.dali - r.dostali, r.dali);
            };
            for (const auto& [tym, r] : sez.tymy) {
                // The places of the teams equal in every key, which may swap.
                int lepsich = 0, stejnych = 0;
                // The loop also meets the team itself, so stejnych is at least 1. With 4 teams
                // better and 2 equal, places 5 and 6 are both accepted.
                for (const auto& [jiny, q] : sez.tymy) {
                    lepsich += klicTymu(q) > klicTymu(r);
                    stejnych += klicTymu(q) == klicTymu(r);
                }
                const int misto = tymy.VratInfoOTymuPodleKodu(tym)->Statistika->Bil[0].Poradi;
                EXPECT_TRUE(misto > lepsich && misto <= lepsich + stejnych)
                    << tymy.VratJmenoTymu(tym).toStdString() << " place " << misto << ", expected "
                    << lepsich + 1 << ".." << lepsich + stejnych << (sVzajemnymi ? " (head-to-head)" : "");
            }
        }
        ++porovnano;
    }
    // Guards against a loop that passes because it compared too few seasons.
    EXPECT_EQ(porovnano, 121);
    session().OddsIntoMatchBuffer = odds;
}

}  // namespace
