/*
 * Counts how past matches ended when their odds lay near a query's reference odds, and turns those
 * counts back into odds. SpoctiKursy walks the requested seasons, loads one season's odds into a
 * map, then reads its played matches and hands the ones within tolerance to zapocti, which keeps a
 * list and its three counters in step. Bilance and Kursy later format these counters. Without a
 * connected database the result is three empty lists.
 */
#include "domain/tips/TipKursy.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Session.h"


#include <sqlite3.h>

#include <cmath>
#include <unordered_map>

// Ten matches with four hits give 10 / 4 = 2.50, the odds at which backing that outcome each time
// would have broken even.
double SpoctenyKurs(int pocet, int kolik)
{
    return kolik == 0 ? 0.0 : double(pocet) / double(kolik);
}

QString TKursySeznam::Bilance() const
{
    return QStringLiteral("%1 - %2 - %3").arg(Vyhry).arg(Remizy).arg(Prohry);
}

QString TKursySeznam::Kursy() const
{
    if (Polozky.empty())
        return {};
    const int t = Vyhry + Remizy + Prohry;
    // With 5 home wins, 3 draws and 2 away wins t is 10, so 1 gives 2.00, 10 gives 10 / 8 = 1.25,
    // 0 gives 3.33, 02 gives 2.00 and 2 gives 5.00.
    auto k = [t](int kolik) { return ztext::formatFloat(QStringLiteral("0.00"), SpoctenyKurs(t, kolik)); };
    const QString odd = QStringLiteral("   -   ");
    return QStringLiteral("1 : ") + k(Vyhry) + odd + QStringLiteral("10 : ") + k(Vyhry + Remizy) + odd +
           QStringLiteral("0 : ") + k(Remizy) + odd + QStringLiteral("02 : ") + k(Prohry + Remizy) + odd +
           QStringLiteral("2 : ") + k(Prohry);
}

namespace {

void zapocti(TKursySeznam& s, const TKursyPolozka& p, int vysledek)
{
    s.Polozky.push_back(p);
    (vysledek == 1 ? s.Vyhry : vysledek == 0 ? s.Remizy : s.Prohry)++;
}

// Season code of the competition's season number; 0 when there is none.
int kodSezony(zdb::Database& db, int sout, int sezona)
{
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Sout = ?1 AND Sezona = ?2 "
                                                 "ORDER BY \"Kod souteze\" LIMIT 1"));
    sqlite3_bind_int(st, 1, sout);
    sqlite3_bind_int(st, 2, sezona);
    int kod = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        kod = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    return kod;
}

}  // namespace

TKursyVysledek SpoctiKursy(Session& S, const TKursyDotaz& d)
{
    TKursyVysledek v;
    if (!S.RequireData().Connected())
        return v;
    zdb::Database& db = S.Data->DBZon;
    const int n = d.Sezon > 1 ? d.Sezon : 1;
    const QString tabulka = MatchTableOfSport(S, d.KodSport);
    const double doDne = std::floor(d.DoDatumu);
    const QString sql = QStringLiteral("SELECT KodZapasu, Datum, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek "
                                       "FROM %1 WHERE Soutez = ?1 AND Odehrano ORDER BY Datum, Cas, KodZapasu")
                            .arg(zdb::Database::quoted(tabulka));
    std::unordered_map<int, TSkutKursy> kursy;
    // Oldest season first: season number 12 with three seasons reads 10, 11 and 12, so the lists
    // run by season and then by date.
    for (int k = n; k >= 1; --k) {
        const int sezona = kodSezony(db, d.Sout, d.Sezona - k + 1);
        if (sezona == 0)
            continue;
        // The season's odds in one statement, then its played matches in index order.
        kursy.clear();
        LatestOddsOfSeason(S, tabulka, sezona, 0, [&](int zapas, const TSkutKursy& o, bool, bool) { kursy[zapas] = o; });
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_bind_int(st, 1, sezona);
        try {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int kod = sqlite3_column_int(st, 0);
                const double datum = sqlite3_column_double(st, 1);
                if (std::floor(datum) > doDne || kod == d.Zapas || !IsBeforeAsOfDate(S, datum))
                    continue;
                const auto it = kursy.find(kod);
                const TSkutKursy o = it == kursy.end() ? TSkutKursy() : it->second;
                bool vyhovuje = true;
                // Tip codes start at 1, the reference arrays at 0. The extra 0.001 absorbs the
                // rounding of doubles, so 1.85 still matches 1.80 at a tolerance of 0.05.
                for (int i = 0; i < 5 && vyhovuje; ++i)
                    if (d.Pouzit[i] && std::fabs(o[i + 1] - d.Ref[i]) > d.Odchylka + 0.001)
                        vyhovuje = false;
                if (!vyhovuje)
                    continue;
                const int dom = sqlite3_column_int(st, 2), hos = sqlite3_column_int(st, 3);
                const int gd = sqlite3_column_int(st, 4), gh = sqlite3_column_int(st, 5);
                const int r = PackedByte(st, 6);
                TKursyPolozka p;
                p.KodZapasu = kod;
                p.Text = TeamName(S, dom) + QStringLiteral(" - ") + TeamName(S, hos) + QLatin1Char(' ') + QString::number(gd) +
                         QLatin1Char(':') + QString::number(gh) + ExtraTimeMark(AfterExtraTime(r)) +
                         PenaltiesMark(OnPenalties(r));
                // A match that went beyond normal time counts as a draw whatever its goals: 3:2
                // after extra time gives 0, a plain 3:2 gives 1.
                const int vysledek = AfterExtraTime(r) || OnPenalties(r) || gd == gh ? 0 : gd > gh ? 1 : 2;
                // The lists overlap: an earlier match of the same pair at the same ground lands in
                // all three.
                if (dom == d.Domaci)
                    zapocti(v.Tym, p, vysledek);
                if (hos == d.Hoste)
                    zapocti(v.HTym, p, vysledek);
                zapocti(v.Vse, p, vysledek);
            }
        } catch (...) {
            sqlite3_reset(st);
            throw;
        }
        sqlite3_reset(st);
    }
    return v;
}
