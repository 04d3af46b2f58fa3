// The bracket's write-only pass over 300 knock-out seasons of 64 players (rounds 1 and 2, then the
// round of 16 to the final, the lower code winning every tie), as the stale-standings run does it: each season's teams and matches
// loaded, the positions computed and written. Beside it a plain loop over the same matches read by
// one raw query that gives each player's furthest round and whether it won there, writing the same
// positions. Both sides must leave the same sum of positions. Prints the ratio.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/tennis/PavoucekKresleni.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

constexpr int Seasons = 300, Players = 64, Sport = 301;
// In playing order. 64 players halve six times, so the six entries, the loop bound in Fixture and
// Players have to change together.
constexpr int Rounds[] = {1, 2, -4, -3, -2, -1};
constexpr double FirstDay = 45000;

// The one database that both benchmarks work on. Each pass calls reset before its work, and agree
// checks what the last pass left behind.
struct Fixture {
    BenchDataFolder folder;
    std::vector<int> seasons;

    Fixture()
    {
        sqlite3* h = folder.data.DBZon.handle();
        // The seeding runs in one explicit transaction, which spares a commit for each of the tens
        // of thousands of inserts.
        benchExec(h, "BEGIN");
        benchExec(h, "INSERT OR IGNORE INTO SPORTY (Kod, Sport) VALUES (301, 'Piłka')");
        // The sport's row may exist already, in which case the insert above is ignored; the update
        // sets the flag either way. The literal 301 must equal Sport.
        benchExec(h, "UPDATE SPORTY SET NasazujeSe = 0 WHERE Kod = 301");
        Prikaz liga(h, "INSERT INTO LIGY (Liga, KodSportu, Seskupeni) VALUES (?, ?, 1)");
        Prikaz sezona(h, "INSERT INTO Souteze (Nazev, Liga, KodSport, Sezona, JenPlayOff, Prostredi) "
                         "VALUES (?, ?, ?, 2024, 1, 1)");
        Prikaz tym(h, "INSERT INTO TYMSESK (TYM, Seskupeni, Aktivni) VALUES (?, 1, 1)");
        Prikaz vSezone(h, "INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)");
        Prikaz zapas(h, "INSERT INTO Zapasy (Soutez, KodDom, KodHos, Datum, Kolo, Odehrano, GoluDomaci, "
                        "GoluHoste, PlayOff, Vysledek) VALUES (?, ?, ?, ?, ?, 1, 2, 0, 1, X'01')");
        // Runs a bound insert and makes it ready for the next row. The reset is required, because
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        auto step = [h](Prikaz& p) {
            if (sqlite3_step(p.st) != SQLITE_DONE)
                benchFail("insert: %s", sqlite3_errmsg(h));
            p.reset();
        };
        for (int s = 0; s < Seasons; ++s) {
            const QByteArray nazev = QStringLiteral("Turnaj %1").arg(s).toUtf8();
            sqlite3_bind_text(liga.st, 1, nazev.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(liga.st, 2, Sport);
            step(liga);
            // The row id has to be read before the next insert on this connection replaces it; the
            // season and player codes below are obtained the same way.
            const int kodLigy = int(sqlite3_last_insert_rowid(h));
            sqlite3_bind_text(sezona.st, 1, nazev.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(sezona.st, 2, kodLigy);
            sqlite3_bind_int(sezona.st, 3, Sport);
            step(sezona);
            const int soutez = int(sqlite3_last_insert_rowid(h));
            seasons.push_back(soutez);
            // Codes of the players still in the tournament, in ascending order because they are
            // inserted one after another. Taking the first of each pair keeps that order in later
            // rounds.
            std::vector<int> kola;
            for (int p = 0; p < Players; ++p) {
                const QByteArray jmeno = QStringLiteral("Hráč %1-%2").arg(s).arg(p).toUtf8();
                sqlite3_bind_text(tym.st, 1, jmeno.constData(), -1, SQLITE_TRANSIENT);
                step(tym);
                const int kod = int(sqlite3_last_insert_rowid(h));
                sqlite3_bind_int(vSezone.st, 1, soutez);
                sqlite3_bind_int(vSezone.st, 2, kod);
                step(vSezone);
                kola.push_back(kod);
            }
            // The first round pairs neighbours; the home player (the lower code) goes through.
            for (int ik = 0; ik < 6; ++ik) {
                const int k = Rounds[ik];
                std::vector<int> dal;
                for (size_t i = 0; i + 1 < kola.size(); i += 2) {
                    sqlite3_bind_int(zapas.st, 1, soutez);
                    sqlite3_bind_int(zapas.st, 2, kola[i]);
                    sqlite3_bind_int(zapas.st, 3, kola[i + 1]);
                    // Rounds of a season are a tenth of a day apart, so season 0 runs from 45000.0
                    // to 45000.5 and the playing order also shows in the dates.
                    sqlite3_bind_double(zapas.st, 4, FirstDay + s + ik * 0.1);
                    sqlite3_bind_int(zapas.st, 5, k);
                    step(zapas);
                    dal.push_back(kola[i]);
                }
                // The winners become the next round's field: 64, 32, 16, 8, 4, 2, and finally one
                // player.
                kola.swap(dal);
            }
        }
        benchExec(h, "COMMIT");
        benchRows(h, "SELECT count(*) FROM Tymy", Seasons * Players, Seasons * Players);
        // Each match eliminates one player, so a season has 32 + 16 + 8 + 4 + 2 + 1 = 63 matches.
        // Equal lower and upper limits make the check exact.
        benchRows(h, "SELECT count(*) FROM Zapasy", Seasons * (Players - 1), Seasons * (Players - 1));
        // WriteOnlyPass uses the session's Teams and Matches, so they must exist before the first
        // timed pass.
        if (!Ses().Teams)
            Ses().CreateBuffers();
    }

    // Clears the positions and the written marks, so that neither side can pass the checks on what
    // the other left.
    void reset()
    {
        benchExec(folder.data.DBZon.handle(), "UPDATE Tymy SET Pavouk = 0");
        benchExec(folder.data.DBZon.handle(), "UPDATE Souteze SET ZapsanPavouk = 0");
    }

    // Sum of the written positions and the number of seasons marked as written.
    void agree(const char* what)
    {
        sqlite3* h = folder.data.DBZon.handle();
        // Only the winner of the final gets -1000, its loser gets -999, so there must be one such
        // row per season.
        benchRows(h, "SELECT count(*) FROM Tymy WHERE Pavouk = -1000", Seasons, Seasons);
        // By the raw side's rule a season adds up to 32 * -101 + 16 * -102 + 8 * -996 + 4 * -997 +
        // 2 * -998 - 999 - 1000 = -20815.
        benchAgree("position sum", benchScalar(h, "SELECT sum(Pavouk) FROM Tymy"));
        benchAgree("written seasons", benchScalar(h, "SELECT count(*) FROM Souteze WHERE ZapsanPavouk"));
        Q_UNUSED(what);
    }
};

Fixture& fixture()
{
    // Built on the first call and then shared, so both sides measure the same rows.
    static Fixture f;
    return f;
}

void WriteOnlyPass(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        for (int s : f.seasons) {
            // These two calls come before every season and lie inside the timed part, so their
            // cost counts as work.
            Ses().Teams->ZrusTymy();
            Ses().Matches->ZrusZapasy();
            if (!ZapisPavoukSezony(Ses(), s))
                benchFail("season %d wrote no bracket", s);
        }
    }
    f.agree("work");
}

// Lost in play-off round k (-4 .. -1) is -1000 - k, in a numbered round k -100 - k; the winner of
// the final -1000.
void RawFurthestRound(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        benchExec(h, "BEGIN");
        {
            // Each match yields two rows, one per player. The highest negative round is the
            // furthest play-off round: a player with rounds 1, 2, -4 and -3 gets -3, while the
            // plain maximum would give 2.
            Prikaz cti(h, "SELECT Soutez, Tym, max(CASE WHEN Kolo < 0 THEN Kolo END), max(Kolo), "
                          "max(Kolo = -1 AND Vyhral) FROM ("
                          " SELECT Soutez, KodDom AS Tym, Kolo, GoluDomaci > GoluHoste AS Vyhral FROM Zapasy"
                          "  WHERE PlayOff AND Odehrano"
                          " UNION ALL SELECT Soutez, KodHos, Kolo, GoluHoste > GoluDomaci FROM Zapasy"
                          "  WHERE PlayOff AND Odehrano) GROUP BY Soutez, Tym");
            Prikaz pis(h, "UPDATE Tymy SET Pavouk = ? WHERE Soutez = ? AND KodTymu = ?");
            Prikaz oznac(h, "UPDATE Souteze SET ZapsanPavouk = 1 WHERE \"Kod souteze\" = ?");
            int posledni = 0;
            while (sqlite3_step(cti.st) == SQLITE_ROW) {
                const int soutez = sqlite3_column_int(cti.st, 0);
                // NULL means the player never reached a negative round. The type has to be tested,
                // since reading NULL as an integer gives 0.
                const bool playOff = sqlite3_column_type(cti.st, 2) != SQLITE_NULL;
                // A loser in round 2 gets -102, a loser in round -4 gets -996, and the final's
                // winner is caught first, before it could get -999.
                const int pozice = sqlite3_column_int(cti.st, 4) ? -1000
                                   : playOff ? -1000 - sqlite3_column_int(cti.st, 2)
                                             : -100 - sqlite3_column_int(cti.st, 3);
                sqlite3_bind_int(pis.st, 1, pozice);
                sqlite3_bind_int(pis.st, 2, soutez);
                sqlite3_bind_int(pis.st, 3, sqlite3_column_int(cti.st, 1));
                sqlite3_step(pis.st);
                pis.reset();
                // Marks a season when its first row arrives rather than once per player; 0 works
                // as the start value because the generated codes begin at 1.
                if (soutez != posledni) {
                    sqlite3_bind_int(oznac.st, 1, soutez);
                    sqlite3_step(oznac.st);
                    oznac.reset();
                    posledni = soutez;
                }
            }
        }
        // The inner block has ended by now, so all three statements are finalized before the
        // commit.
        benchExec(h, "COMMIT");
    }
    f.agree("reference");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Builds the database before any benchmark starts, which keeps the seeding out of the first
    // measurement.
    fixture();
    BenchSuite suite(argv[0]);
    // The reference runs first in each repetition, so its results are the ones the other side is
    // compared with. The ratio passes when the work takes at most 3 times as long.
    suite.add("RawFurthestRound", RawFurthestRound)
        .add("WriteOnlyPass", WriteOnlyPass)
        .ratio("bracket write-only pass", "WriteOnlyPass", "RawFurthestRound", 3);
    return suite.run(argc, argv);
}
