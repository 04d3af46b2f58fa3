/*
 * Prepares texts about a team's form: how earlier runs ended compared with the current one, a
 * season's results as signs, and the note characters that cp1250 would lose. The three public
 * functions are independent of each other. TextSerie needs only the counters and circular windows
 * of a balance record, while RadekPrehledu reads the match table.
 */
#include "domain/tips/TipInfo.h"

#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Text.h"

#include <QSet>

namespace {

struct TSlovaSerie {
    int priznak;           // window byte
    const char* serie;
    const char* pokracovala;
    const char* skoncila;
};

// Flags in the order of the lines: won, not lost, lost, not won, drawn, decided.
const TSlovaSerie slova[6] = {
    {0, "výher", "výhra", "nevýhra"},     {3, "neproher", "neprohra", "prohra"},
    {1, "proher", "prohra", "neprohra"},  {2, "nevýher", "nevýhra", "výhra"},
    {4, "remíz", "remíza", "neremíza"},   {5, "neremíz", "neremíza", "remíza"},
};

// The window slot counting the flags of the last k matches.
int slot(const TBilanceTymu& b, int k)
{
    // Slots are numbered from 1 and wrap: k = 1 gives Pozice itself, and with 250 slots and Pozice
    // 250, k = 2 gives slot 1.
    return (b.Pozice + k - 2) % DelkaOken + 1;
}

}  // namespace

QStringList TextSerie(const TBilanceTymu& b, bool remizy)
{
    QStringList out;
    const int pamet = std::min<int>(b.Zapasu, DelkaOken);
    for (int i = 0; i < 6; ++i) {
        if (i >= 4 && !remizy)
            break;
        const TSlovaSerie& s = slova[i];
        int poradi = 0;
        // Serie is ordered like OknoPriznaku, while the windows are indexed by the flag byte
        // itself. The search has no end test, so each priznak in slova must occur in OknoPriznaku.
        while (OknoPriznaku[poradi] != s.priznak)
            ++poradi;
        const int L = b.Serie[poradi];
        if (L <= 0)
            continue;
        int x = 0, y = 0;
        // A run that covers all the team's matches has nothing before it to compare with, so both
        // counts stay 0.
        if (L < b.Zapasu) {
            // The flag of each remembered match, oldest first, from the windows' differences.
            std::vector<bool> priznaky(static_cast<size_t>(pamet));
            int predchozi = 0;
            for (int k = 1; k <= pamet; ++k) {
                const int soucet = b.Okna[slot(b, k)][s.priznak];
                // Sums over the last k and k - 1 matches differ by the flag of the k-th latest
                // match. Sums 1, 2, 2 mean set, set, not set, counting back from the latest.
                priznaky[size_t(pamet - k)] = soucet - predchozi > 0;
                predchozi = soucet;
            }
            int delka = 0;
            for (bool p : priznaky) {
                if (p) {
                    ++delka;
                    continue;
                }
                // A run is counted only when an unset flag closes it, so the current run at the
                // end is left out. With L = 2, flags 1 1 0 1 1 1 0 1 1 give y = 1 for the first
                // run and x = 1 for the second.
                if (delka > L)
                    ++x;
                else if (delka == L)
                    ++y;
                delka = 0;
            }
        }
        const QString zacatek = QStringLiteral("Po sérii %1 %2: ").arg(L).arg(QString::fromUtf8(s.serie));
        if (x + y == 0)
            out << zacatek + QStringLiteral("dosud nenastalo");
        else
            out << zacatek + QStringLiteral("%1x %2, %3x %4")
                                 .arg(x)
                                 .arg(QString::fromUtf8(s.pokracovala))
                                 .arg(y)
                                 .arg(QString::fromUtf8(s.skoncila));
    }
    return out;
}

std::vector<TBunkaPrehledu> RadekPrehledu(zdb::Database& db, const QString& tabulkaZapasu, int tym, int soutez)
{
    std::vector<TBunkaPrehledu> out;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, KodDom, GoluDomaci, GoluHoste, Vysledek FROM %1"
                                                 " WHERE Soutez = ?1 AND (KodDom = ?2 OR KodHos = ?2) AND Odehrano"
                                                 " ORDER BY Datum, Cas, KodZapasu")
                                      .arg(zdb::Database::quoted(tabulkaZapasu)));
    sqlite3_bind_int(st, 1, soutez);
    sqlite3_bind_int(st, 2, tym);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const bool doma = sqlite3_column_int(st, 1) == tym;
        const int gd = sqlite3_column_int(st, 2), gh = sqlite3_column_int(st, 3);
        const int vysledek = PackedByte(st, 4);
        QString t;
        // A match that went past normal time counts as a draw whatever its final goals.
        if (AfterExtraTime(vysledek) || OnPenalties(vysledek) || gd == gh)
            t = QStringLiteral("0");
        else
            t = (gd > gh) == doma ? QStringLiteral("+") : QStringLiteral("-");
        if (!doma)
            t += QLatin1Char('V');
        out.push_back({t, sqlite3_column_int(st, 0)});
    }
    sqlite3_reset(st);
    return out;
}

QString ZnakyMimoCp1250(const QString& text)
{
    QString out;
    QSet<QChar> videne;
    for (const QChar c : text) {
        if (c.unicode() < 128 || videne.contains(c))
            continue;
        // A character is storable when it survives the trip to cp1250 and back unchanged. Only
        // failing ones enter videne, so storable ones are tested again at each occurrence.
        if (ztext::fromCp1250(ztext::toCp1250(QString(c))) != QString(c)) {
            videne.insert(c);
            out += c;
        }
    }
    return out;
}
