/*
 * Builds the match rows of one player or pair and computes the figures drawn from them.
 * ZapasyHrace reads the matches in two passes, home then away, and turns each into texts and sort
 * keys seen from the player's side. Its result is not in date order over both passes, so
 * SeradPodleData has to run before StatistikaKol, TurnajeHrace and DotaceGraf, which recognise a
 * tournament as a run of neighbouring rows with the same name. BilanceDvojic needs no order, and
 * PorovnejRadky compares two rows for a grid column.
 */
#include "domain/tennis/OTenis.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/ATPPoradi.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Turnaj {
    QString Nazev;       // with its surface
    int Povrch = 0;
    int Dotace = 0;
    // True when some entry of the tournament has a seed, which decides between "(-)" and "(?)". It
    // stays false when ladder ranks are shown.
    bool Nasazeni = false;
};

// The key goes out beside the text so that the column sorts by number: seed 3 gives "(3)" and 3,
// an unseeded player 100, and a tournament without seeds 101, which puts both after the seeds
// below 100.
QString seedText(int seed, bool hasSeeds, int& key)
{
    if (!hasSeeds) {
        key = 101;
        return QStringLiteral("(?)");
    }
    if (seed <= 0) {
        key = 100;
        return QStringLiteral("(-)");
    }
    key = seed;
    return QLatin1Char('(') + QString::number(seed) + QLatin1Char(')');
}

QString rankText(int rank, int& key)
{
    if (rank <= 0) {
        key = NeznamePoradi;
        return QStringLiteral("?");
    }
    key = rank;
    return QString::number(rank);
}

// Index of a round text among "1", "2", "3", "Osm", "Čtv", "Sem", "Fin"; -1 other.
int roundSlot(const QString& kolo)
{
    static const QStringList k = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),
                                  QStringLiteral("Osm"), QStringLiteral("Čtv"), QStringLiteral("Sem"),
                                  QStringLiteral("Fin")};
    return int(k.indexOf(kolo));
}

}  // namespace

QString KratkeDatum(double datum)
{
    // The day as the clock's day numbers give it (a time rounding to midnight is the next day),
    // without going through a date-time: the overview writes one per row.
    QDate d;
    if (std::isfinite(datum)) {
        double cely = std::trunc(datum);
        // The fraction is rounded to milliseconds: 45000.999999999 comes to 86400000 of them, a
        // full day, so it is written as day 45001, "16.3.23". Below zero the fraction runs away
        // from zero, hence the step of -1.
        if (std::llround(std::fabs(datum - cely) * 86400000.0) >= 86400000)
            cely += datum >= 0 ? 1 : -1;
        d = QDate(1899, 12, 30).addDays(qint64(cely));
    }
    char b[32];
    // A value that is not finite leaves the date invalid; its day, month and year are then 0 and
    // the text is "0.0.00".
    const int n = std::snprintf(b, sizeof b, "%d.%d.%02d", d.day(), d.month(), d.year() % 100);
    return QString::fromLatin1(b, n);
}

std::vector<TZapasHrace> ZapasyHrace(Session& S, const TObdobiHrace& o)
{
    std::vector<TZapasHrace> rows;
    if (!S.Data || o.Kod <= 0)
        return rows;
    zdb::Database& db = S.Data->DBZon;
    // A table name cannot be bound as a parameter, so it is quoted and put into the SQL text,
    // while the values are bound.
    const QString tabulka = zdb::Database::quoted(MatchTableOfSport(S, o.Sport));
    QHash<int, Turnaj> turnaje;
    QHash<int, QString> jmena;
    QHash<int, QString> povrchy;
    QHash<int, QString> zkratky;
    const bool narodnosti = S.Settings.NarTen;
    // Without a ladder the rank is 0, which rankText shows as "?" and sorts last.
    auto poradi = [&](int kdo, double kdy) {
        return o.Zebr == -1 || !S.Ladders ? 0 : S.Ladders->VratPoradi(o.Zebr, kdo, kdy);
    };
    // The seed shown for a player: 0 without an entry or for a qualifier mark (900 and up).
    auto nasazeni = [](int v) { return v >= 0 && v < 900 ? v : 0; };
    // Texts repeated over many rows are made once.
    QHash<int, QString> kola;
    // The round and the play-off flag share one key: round 3 gives 6, or 7 in the play-off. The
    // returned reference points into the hash and holds only until the next insertion, so the
    // caller copies it at once.
    auto kolo = [&](int k, bool playOff) -> const QString& {
        const int klic = k * 2 + (playOff ? 1 : 0);
        auto it = kola.find(klic);
        if (it == kola.end())
            it = kola.insert(klic, RoundAbbrev(k, playOff, 0));
        return *it;
    };
    QHash<int, std::pair<QString, int>> nasazeniTexty;
    auto nasText = [&](int seed, bool hasSeeds, int& key) -> const QString& {
        // Tournaments without seeds share the key -1, which no seed can take because nasazeni()
        // never gives a negative number. The sort key is cached with the text, so a hit sets `key`
        // too.
        const int klic = hasSeeds ? seed : -1;
        auto it = nasazeniTexty.find(klic);
        if (it == nasazeniTexty.end()) {
            int k = 0;
            QString t = seedText(seed, hasSeeds, k);
            it = nasazeniTexty.insert(klic, {t, k});
        }
        key = it->second;
        return it->first;
    };
    QHash<int, QString> dotace;

    // The end is moved to 23:59:59 of the last day, so that matches with a time on that day are
    // still read.
    const double od = std::floor(o.DatOd), doKdy = std::floor(o.DatDo) + 0.99999;
    {
        // The rows are large: room for all of them is taken once, not grown row by row.
        const QString pocet = QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE KodDom = ?1 AND Datum >= ?2 AND Datum <= ?3)"
                                             " + (SELECT count(*) FROM %1 WHERE KodHos = ?1 AND Datum >= ?2 AND Datum <= ?3)")
                                  .arg(tabulka);
        sqlite3_stmt* st = db.prepare(pocet);
        sqlite3_bind_int(st, 1, o.Kod);
        sqlite3_bind_double(st, 2, od);
        sqlite3_bind_double(st, 3, doKdy);
        // The count ignores the surface filter, so it is an upper bound; without it the rows are
        // still read and the vector grows as needed.
        if (db.stepRow(st, pocet))
            rows.reserve(size_t(sqlite3_column_int64(st, 0)));
        sqlite3_reset(st);
    }
    // The player's own seed or rank follows the rows as they are listed, over both passes.
    int predchozi = -1;
    QString vlastni;
    int vlastniKlic = 0;
    for (int pruchod = 0; pruchod < 2; ++pruchod) {
        const bool doma = pruchod == 0;
        const QString jeho = doma ? QStringLiteral("KodDom") : QStringLiteral("KodHos");
        // The two passes differ only in which column is the player's and which the opponent's; the
        // joins below follow these names, so the column numbers mean the same in both.
        const QString souper = doma ? QStringLiteral("KodHos") : QStringLiteral("KodDom");
        // One range read of the player's index with the tournament and both seeds joined in,
        // in the index's order (its fields, then the primary key's).
        const QString sql =
            QStringLiteral("SELECT z.KodZapasu, z.Datum, z.Kolo, z.GoluDomaci, z.GoluHoste, z.Odehrano, z.PlayOff,"
                           " z.Koment, z.Soutez, z.KodDom, z.KodHos, s.Nazev, s.KPovrch, s.Dotace, n.VychSilaD, m.VychSilaD, %4,"
                           " t.Kod IS NOT NULL, t.TYM, t.Narodnost, g.Ctyrhry"
                           " FROM %1 z LEFT JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
                           " LEFT JOIN TYMSESK t ON t.Kod = z.%3 LEFT JOIN SESKUPEN g ON g.\"Kod seskupeni\" = t.Seskupeni"
                           " LEFT JOIN Tymy n ON n.Soutez = z.Soutez AND n.KodTymu = z.%3"
                           " LEFT JOIN Tymy m ON m.Soutez = z.Soutez AND m.KodTymu = z.%2"
                           " WHERE z.%2 = ?1 AND z.Datum >= ?2 AND z.Datum <= ?3 ORDER BY z.%2, z.Datum, z.Cas, z.KodZapasu")
                .arg(tabulka, jeho, souper,
                     o.CoZ == 0 ? QStringLiteral("EXISTS (SELECT 1 FROM Tymy x WHERE x.Soutez = z.Soutez AND x.VychSilaD > 0)")
                                : QStringLiteral("0"));
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_bind_int(st, 1, o.Kod);
        sqlite3_bind_double(st, 2, od);
        sqlite3_bind_double(st, 3, doKdy);
        // The text is copied out here because SQLite's pointer ends with the next step. A null
        // column gives an empty text.
        auto text = [st](int col) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                     sqlite3_column_bytes(st, col));
        };
        // The opponent's name as TeamName gives it, from the joined entry: "---" for an unknown
        // player, his country's abbreviation when the setting asks, the pair's name for doubles.
        auto jmeno = [&](int kod) -> const QString& {
            auto it = jmena.find(kod);
            if (it != jmena.end())
                return *it;
            QString j = QStringLiteral("---");
            if (sqlite3_column_int(st, 17)) {
                j = text(18);
                const int narodnost = sqlite3_column_int(st, 19);
                if (narodnost > 0 && narodnosti) {
                    auto z = zkratky.find(narodnost);
                    if (z == zkratky.end())
                        z = zkratky.insert(narodnost, S.Data->VratZkratkuStatu(narodnost));
                    j += QStringLiteral(" (") + *z + QLatin1Char(')');
                }
                // A doubles pair's name replaces the whole text, including a country put on just
                // above.
                if (sqlite3_column_int(st, 20))
                    j = S.Data->VratDvojici(kod);
            }
            return *jmena.insert(kod, j);
        };
        while (db.stepRow(st, sql)) {
            const int soutez = sqlite3_column_int(st, 8);
            // The tournament's name, surface, prize and seeding are the same on each of its rows,
            // so the first one fills the entry for both passes.
            auto ti = turnaje.find(soutez);
            if (ti == turnaje.end()) {
                // A tournament missing from Souteze reads as nulls: no name, surface or prize.
                Turnaj t;
                t.Nazev = text(11);
                t.Povrch = sqlite3_column_int(st, 12);
                t.Dotace = sqlite3_column_int(st, 13);
                if (t.Povrch > 0) {
                    if (!povrchy.contains(t.Povrch))
                        povrchy.insert(t.Povrch, S.Data->VratPovrch(t.Povrch));
                    const QString p = povrchy.value(t.Povrch);
                    if (!p.isEmpty())
                        t.Nazev += QStringLiteral(" (") + p + QLatin1Char(')');
                }
                t.Nasazeni = sqlite3_column_int(st, 16) != 0;
                ti = turnaje.insert(soutez, t);
            }
            const Turnaj& t = *ti;
            // A match of unknown surface has code 0 and is kept only when 0 is among the chosen
            // surfaces.
            if (!o.VsechnyPovrchy && !o.Povrchy.contains(t.Povrch))
                continue;
            TZapasHrace r;
            r.KodZapasu = sqlite3_column_int(st, 0);
            r.Datum = sqlite3_column_double(st, 1);
            r.KodDom = sqlite3_column_int(st, 9);
            r.Doma = doma;
            r.Souper = doma ? sqlite3_column_int(st, 10) : r.KodDom;
            r.Odehrano = sqlite3_column_int(st, 5) != 0;
            r.Kolo = sqlite3_column_int(st, 2);
            r.PlayOff = sqlite3_column_int(st, 6) != 0;
            r.Soutez = soutez;
            r.Povrch = t.Povrch;
            r.Dotace = t.Dotace;
            r.TDatum = KratkeDatum(r.Datum);
            // Whole days are subtracted, so yesterday is -1 at whatever hour the match was played.
            r.DenKlic = int(std::floor(r.Datum) - std::floor(o.Dnes));
            r.TKolo = kolo(r.Kolo, r.PlayOff);
            // Negative play-off rounds are raised by 200 and keep their order among themselves: -3
            // gives 197 and -1 gives 199, behind the ordinary rounds with lower numbers.
            r.KoloKlic = r.PlayOff && r.Kolo < 0 ? r.Kolo + 200 : r.Kolo;
            r.TSouper = o.Predto + jmeno(r.Souper);
            // An unplayed match keeps -1 in both set counts, and that is how StatistikaKol tells
            // it from a 0:0.
            if (r.Odehrano) {
                const int d = sqlite3_column_int(st, 3), h = sqlite3_column_int(st, 4);
                r.Sety = doma ? d : h;
                r.SetySoupere = doma ? h : d;
                r.TSkore = QString::number(r.Sety) + QLatin1Char(':') + QString::number(r.SetySoupere);
                r.Vyhra = r.Sety > r.SetySoupere;
            } else {
                r.TSkore = QStringLiteral(":");
            }
            const int delka = sqlite3_column_bytes(st, 7);
            if (delka > 0) {
                // The bytes are not copied: the array only wraps SQLite's buffer, which holds
                // until the next step, so it must not outlive this row.
                const QByteArray koment = QByteArray::fromRawData(
                    static_cast<const char*>(sqlite3_column_blob(st, 7)), delka);
                r.TSety = doma ? SetScoresText(koment, o.Sport) : SetScoresTextMirrored(koment, o.Sport);
            } else {
                r.TSety = doma ? SetScoresText(QByteArray(), o.Sport) : SetScoresTextMirrored(QByteArray(), o.Sport);
            }
            // The player's own value is worked out only when the tournament changes. In ladder
            // mode he therefore keeps the rank from the date of the first listed row of the run,
            // while the opponent's rank is looked up for each match's date.
            if (soutez != predchozi) {
                predchozi = soutez;
                if (o.CoZ == 1)
                    vlastni = rankText(poradi(o.Kod, r.Datum), vlastniKlic);
                else
                    vlastni = nasText(nasazeni(sqlite3_column_int(st, 15)), t.Nasazeni, vlastniKlic);
            }
            r.TNas = vlastni;
            r.NasKlic = vlastniKlic;
            if (o.CoZ == 1)
                r.TSoup = rankText(poradi(r.Souper, r.Datum), r.SoupKlic);
            else
                r.TSoup = nasText(nasazeni(sqlite3_column_int(st, 14)), t.Nasazeni, r.SoupKlic);
            r.TTurnaj = t.Nazev;
            if (t.Dotace > 0) {
                auto di = dotace.find(t.Dotace);
                if (di == dotace.end())
                    di = dotace.insert(t.Dotace, QString::number(t.Dotace) + QLatin1Char('$'));
                r.TDotace = *di;
            }
            r.TDvojice = o.Dvojice;
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

void SeradPodleData(std::vector<TZapasHrace>& rows)
{
    // The rows are large: their order is found on indexes and each row moved once.
    std::vector<size_t> poradi(rows.size());
    for (size_t i = 0; i < poradi.size(); ++i)
        poradi[i] = i;
    // Equal dates fall back to the match code, so the order of the two passes does not show in the
    // result.
    std::stable_sort(poradi.begin(), poradi.end(), [&rows](size_t a, size_t b) {
        const TZapasHrace &x = rows[a], &y = rows[b];
        if (x.Datum != y.Datum)
            return x.Datum < y.Datum;
        return x.KodZapasu < y.KodZapasu;
    });
    // Row i takes the row at poradi[i]: each cycle of the permutation is walked once, in place.
    for (size_t i = 0; i < poradi.size(); ++i) {
        if (poradi[i] == i)
            continue;
        TZapasHrace volny = std::move(rows[i]);
        size_t j = i;
        // The gap left by the row set aside is filled from its source, and the gap moves there.
        // With rows C, A, B and poradi 1, 2, 0, C is set aside, A moves to 0, B to 1, and C lands
        // at 2. Each filled place is marked as its own source, so the outer loop passes over it
        // later.
        while (poradi[j] != i) {
            const size_t k = poradi[j];
            rows[j] = std::move(rows[k]);
            poradi[j] = j;
            j = k;
        }
        rows[j] = std::move(volny);
        poradi[j] = j;
    }
}

QStringList PopiskyKolace()
{
    // The order has to match the indexes of Kolac in StatistikaKol: six rounds, the lost final,
    // the title.
    return {QStringLiteral("V 1.kole "), QStringLiteral("V 2.kole "), QStringLiteral("V 3.kole "),
            QStringLiteral("V 1/8 "),    QStringLiteral("V 1/4 "),    QStringLiteral("V 1/2 "),
            QStringLiteral("Ve Finále "), QStringLiteral("Vítěz ")};
}

// Needs the rows in date order, because the last row of a tournament's run tells how far he got.
// Rounds are recognised by their text; others count towards wins and losses but towards no round.
TStatistikaKol StatistikaKol(const std::vector<TZapasHrace>& rows)
{
    TStatistikaKol s;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TZapasHrace& r = rows[i];
        // Unplayed matches carry -1 and are left out; an equal score is neither a win nor a loss.
        if (r.Sety >= 0) {
            if (r.Sety > r.SetySoupere)
                ++s.Vyher;
            else if (r.Sety < r.SetySoupere)
                ++s.Proher;
        }
        const int k = roundSlot(r.TKolo);
        if (k >= 0)
            ++s.Zapasu[size_t(k)];
        // A run ends where the tournament's name changes or the rows end, so two tournaments of
        // the same name in direct succession count as one.
        const bool posledni = i + 1 == rows.size() || rows[i + 1].TTurnaj != r.TTurnaj;
        if (!posledni || k < 0)
            continue;
        // In the final the score decides between winner and beaten finalist, and an unplayed one
        // counts as neither. In the other rounds the last row alone marks the exit.
        if (k == 6) {
            if (r.Sety >= 0 && r.Sety > r.SetySoupere)
                ++s.Vitez;
            else if (r.Sety >= 0 && r.Sety < r.SetySoupere)
                ++s.Finale;
        } else {
            ++s.Vypadl[size_t(k)];
        }
    }
    auto radek = [&](const QString& popis, int pocet, int zapasu) {
        QString t = popis + QString::number(pocet);
        // The percentage is of the matches of that round, so 1 exit in 3 matches adds " (33%)".
        // Without matches it is left out, which also avoids dividing by zero.
        if (zapasu != 0)
            t += QStringLiteral(" (") + QString::number(int(ztext::delphiRound(100.0 * pocet / zapasu))) + QStringLiteral("%)");
        return t;
    };
    s.Radky << QStringLiteral("výher : ") + QString::number(s.Vyher)
            << QStringLiteral("proher : ") + QString::number(s.Proher)
            << radek(QStringLiteral("Vítěz : "), s.Vitez, s.Zapasu[6])
            << radek(QStringLiteral("Finále : "), s.Finale, s.Zapasu[6])
            << radek(QStringLiteral("1/2 : "), s.Vypadl[5], s.Zapasu[5])
            << radek(QStringLiteral("1/4 : "), s.Vypadl[4], s.Zapasu[4])
            << radek(QStringLiteral("1/8 : "), s.Vypadl[3], s.Zapasu[3])
            << radek(QStringLiteral("3.kolo: "), s.Vypadl[2], s.Zapasu[2])
            << radek(QStringLiteral("2.kolo: "), s.Vypadl[1], s.Zapasu[1])
            << radek(QStringLiteral("1.kolo: "), s.Vypadl[0], s.Zapasu[0]);

    // Where he drops out: each round's share of what the earlier rounds left.
    auto podil = [](int a, int b) { return b == 0 ? 0.0 : double(a) / b; };
    std::array<double, 8> v{};
    double soucet = 0;
    for (size_t k = 0; k < 6; ++k) {
        // With 4 exits in 10 first-round matches the slice is 0.4; 3 exits in 6 second-round
        // matches then take half of the remaining 0.6, which is 0.3. A round without matches takes
        // nothing and leaves its share to the later ones.
        v[k] = podil(s.Vypadl[k], s.Zapasu[k]) * (1 - soucet);
        soucet += v[k];
    }
    v[6] = podil(s.Finale, s.Zapasu[6]) * (1 - soucet);
    // Lost and won finals split the same remainder, so `soucet` must not grow between these two
    // lines.
    v[7] = podil(s.Vitez, s.Zapasu[6]) * (1 - soucet);
    for (size_t k = 0; k < 8; ++k)
        s.Kolac[k] = int(ztext::delphiRound(v[k] * 100));
    return s;
}

TTurnajeHrace TurnajeHrace(Session& S, const std::vector<TZapasHrace>& rows)
{
    TTurnajeHrace t;
    QMap<int, int> pocty;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A row followed by another of the same tournament is skipped, so with rows in date order
        // the latest match stands for the tournament.
        if (i + 1 < rows.size() && rows[i + 1].TTurnaj == rows[i].TTurnaj)
            continue;
        t.Radky.push_back(rows[i]);
        if (rows[i].Povrch > 0)
            ++pocty[rows[i].Povrch];
    }
    for (auto it = pocty.cbegin(); it != pocty.cend(); ++it) {
        // Without a data module no surface has a name, so the counts stay empty while the rows are
        // still returned.
        const QString nazev = S.Data ? S.Data->VratPovrch(it.key()) : QString();
        if (!nazev.isEmpty())
            t.Povrchy << nazev + QStringLiteral(": ") + QString::number(it.value());
    }
    t.Povrchy.sort();
    return t;
}

TDotaceGraf DotaceGraf(const std::vector<TZapasHrace>& rows, const std::array<int, 5>& meze)
{
    TDotaceGraf g;
    // The first bound that is not exceeded decides, so the bounds must ascend. With bounds
    // starting 50 and 150, a prize of 50 falls in class 0 and 51 in class 1; an unknown prize has
    // no class.
    auto trida = [&](int dotace) {
        if (dotace <= 0)
            return -1;
        for (int i = 0; i < 4; ++i)
            if (dotace <= meze[size_t(i)])
                return i;
        return 4;
    };
    QString predchozi;
    bool prvni = true;
    for (const TZapasHrace& r : rows) {
        const int k = trida(r.Dotace);
        // `prvni` makes the first row count as a new tournament even when its name is empty like
        // the starting value. The name is remembered before rows without a prize are skipped, so
        // such rows also end a run.
        const bool novy = prvni || r.TTurnaj != predchozi;
        prvni = false;
        predchozi = r.TTurnaj;
        if (k < 0)
            continue;
        if (novy)
            ++g.PTurnaju[size_t(k)];
        ++g.PZapasu[size_t(k)];
    }
    for (size_t i = 0; i < 5; ++i) {
        const int t = g.PTurnaju[i];
        // The bar is the average number of matches per tournament: 7 matches in 2 tournaments give
        // 3.5 with the label "(2 t.)". A class without tournaments gets 0 and an empty label.
        g.Hodnoty[i] = t > 0 ? double(g.PZapasu[i]) / t : 0;
        g.Popisky << (t > 0 ? QLatin1Char('(') + QString::number(t) + QStringLiteral(" t.)") : QString());
        // Each class starts one above the previous bound. The fifth bound serves only this label,
        // as the top class takes everything above the fourth.
        const int od = i == 0 ? 1 : meze[i - 1] + 1;
        g.Osa << QLatin1Char('$') + QString::number(od) + QStringLiteral(" - ") + QString::number(meze[i]);
    }
    return g;
}

std::vector<int> DvojiceHrace(Session& S, int hrac)
{
    std::vector<int> v;
    if (!S.Data)
        return v;
    zdb::Table c(&S.Data->DBZon, QStringLiteral("Ctyrhry"));
    for (const char* ix : {"IHrac1", "IHrac2"}) {
        // The index is chosen before the range, whose bounds are values of that index's field.
        c.use(QString::fromLatin1(ix));
        c.setRange({hrac}, {hrac});
        for (c.first(); !c.eof(); c.next())
            v.push_back(c.field(QStringLiteral("KodDvojky")).asInt());
    }
    return v;
}

void BilanceDvojic(const std::vector<TZapasHrace>& rows, int& vyhry, int& hrano)
{
    // Both counts start from zero here, so a caller adding up several pairs has to sum them
    // itself.
    vyhry = hrano = 0;
    for (const TZapasHrace& r : rows) {
        if (!r.Odehrano)
            continue;
        ++hrano;
        if (r.Vyhra)
            ++vyhry;
    }
}

namespace {

int cmp(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }
int cmpText(const QString& a, const QString& b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

int PorovnejRadky(const TZapasHrace& a, const TZapasHrace& b, int col, bool turnaje, bool poradi)
{
    // The tournaments grid shows the prize in column 7 and the tournament in column 8.
    if (turnaje && (col == 7 || col == 8))
        col = col == 7 ? 8 : 7;
    switch (col) {
    case 0:
        return a.Datum < b.Datum ? -1 : a.Datum > b.Datum ? 1 : 0;
    case 1:
        if (int c = cmp(a.KoloKlic, b.KoloKlic))
            return c;
        return cmp(a.DenKlic, b.DenKlic);
    case 2:
        if (int c = cmpText(a.TSouper, b.TSouper))
            return c;
        return cmp(a.DenKlic, b.DenKlic);
    // Score and sets are compared as displayed text, with no second key for equal ones.
    case 3: return QString::localeAwareCompare(a.TSkore, b.TSkore);
    case 4: return QString::localeAwareCompare(a.TSety, b.TSety);
    case 5:
    case 6: {
        const int ka = col == 5 ? a.NasKlic : a.SoupKlic, kb = col == 5 ? b.NasKlic : b.SoupKlic;
        if (int c = cmp(ka, kb))
            return c;
        // Equal seeds are ordered by day; with `poradi` set, equal keys are left equal.
        return poradi ? 0 : cmp(a.DenKlic, b.DenKlic);
    }
    case 7:
        if (int c = cmpText(a.TTurnaj, b.TTurnaj))
            return c;
        return cmp(a.KoloKlic, b.KoloKlic);
    case 8:
        // The tournaments grid compares prizes as numbers, the matches grid as text, where "1000$"
        // comes before "200$".
        if (turnaje) {
            if (int c = cmp(a.Dotace, b.Dotace))
                return c;
        } else if (int c = cmpText(a.TDotace, b.TDotace)) {
            return c;
        }
        return cmp(a.DenKlic, b.DenKlic);
    case 9: return cmpText(a.TDvojice, b.TDvojice);
    default: return 0;
    }
}
