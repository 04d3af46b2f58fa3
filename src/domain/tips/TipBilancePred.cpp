/*
 * Builds the tables shown about a fixture before it is played: both teams' balances this season
 * and last, the pair's latest meeting, and a tennis player's tournaments as text rows. The results
 * are read with SQL from the match table of the season's sport, and the team balances and the
 * latest meeting count only played matches dated before the given day. The season walk fills the
 * balances that the pre-match function gathers and the cell function turns into text. Several
 * functions also move the shared cursors of the session's competition and match tables, so a
 * caller must not rely on their position afterwards.
 */
#include "domain/tips/TipBilancePred.h"

#include "store/SportPom.h"
#include "store/Nastaveni.h"
#include "store/Dotaz.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"
#include "domain/tips/TipKursy.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>

namespace {

int sportSezony(zdb::Database& db, int sezona)
{
    return db.scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toInt();
}

// Adds one match to a balance from the team's own side: the goals are its scored and conceded, and
// the sign of vysledek gives win, draw or loss. Wins, draws and losses therefore always sum to the
// number of matches added.
void zapocti(StatistikaProstredi& b, int dali, int dostali, int body, int vysledek)
{
    ++b.Zapasu;
    b.Dali += dali;
    b.Dostali += dostali;
    b.Bodu += body;
    (vysledek == 0 ? b.Remiz : vysledek > 0 ? b.Vyher : b.Proher)++;
}

}  // namespace

// Walks one season's matches in date order and adds up both teams at once. In each array, index 0
// holds all matches, 1 those at home and 2 those away. The arrays are cleared first, so a season
// of 0 or less yields zeros. With limitKola above 0, only matches outside the play-off from rounds
// below it count, and prosleDatum is lowered to the earliest date found at or past that round;
// with 0, prosleDatum stays untouched.
void SpoctiBilanciSezony(Session& S, StatistikaProstredi (&dom)[3], StatistikaProstredi (&hos)[3], int sezona,
                         int domaci, int hoste, int limitKola, double den, double& prosleDatum)
{
    for (int i = 0; i < 3; ++i)
        dom[i] = hos[i] = StatistikaProstredi{};
    zdb::Database& db = S.RequireData().DBZon;
    if (sezona <= 0)
        return;
    TBodySouteze body;
    LoadCompetitionPoints(S, sezona, body);
    const QString tabulka = MatchTableOfSport(S, sportSezony(db, sezona));
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Datum, Kolo, PlayOff, Odehrano, KodDom, KodHos, GoluDomaci, "
                                                 "GoluHoste, Vysledek FROM %1 WHERE Soutez = ?1 "
                                                 "ORDER BY Datum, Cas, KodZapasu")
                                      .arg(zdb::Database::quoted(tabulka)));
    sqlite3_bind_int(st, 1, sezona);
    // Only whole days are compared, so a match on the fixture's own day never counts, even if it
    // started earlier.
    const double konec = std::floor(den);
    try {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double datum = sqlite3_column_double(st, 0);
            // The rows come sorted by date, so the first one on or after the limit day ends the
            // walk.
            if (std::floor(datum) >= konec)
                break;
            const int kolo = sqlite3_column_int(st, 1);
            const bool playOff = sqlite3_column_int(st, 2) != 0;
            // This must come before the skip below: an unplayed match, or one the round limit
            // leaves out, still sets the date on which the round was reached.
            if (limitKola > 0 && kolo >= limitKola && datum < prosleDatum)
                prosleDatum = datum;
            if ((limitKola > 0 && (kolo >= limitKola || playOff)) || !sqlite3_column_int(st, 3))
                continue;
            const int kd = sqlite3_column_int(st, 4), kh = sqlite3_column_int(st, 5);
            const int gd = sqlite3_column_int(st, 6), gh = sqlite3_column_int(st, 7);
            const TDBVysledek r = UnpackResult(PackedByte(st, 8));
            // Extra time and penalties count as a draw, with the final score in the goals.
            const int vysledek = r.Prodlouzeni || r.NaPenalty || gd == gh ? 0 : gd > gh ? 1 : -1;
            // A team may be at home here whichever side of the fixture it takes. A match between
            // the two teams counts for both, once through this loop and once through the one for
            // the away side.
            for (StatistikaProstredi* b : {kd == domaci ? dom : nullptr, kd == hoste ? hos : nullptr}) {
                if (!b)
                    continue;
                // Starts from zero for each match, because the same points are then added to both
                // the total and the environment balance.
                int16_t bodu = 0;
                PrictiBodyDomacim(bodu, r, body, gd, gh);
                zapocti(b[0], gd, gh, bodu, vysledek);
                zapocti(b[1], gd, gh, bodu, vysledek);
            }
            for (StatistikaProstredi* b : {kh == domaci ? dom : nullptr, kh == hoste ? hos : nullptr}) {
                if (!b)
                    continue;
                int16_t bodu = 0;
                PrictiBodyHostum(bodu, r, body, gd, gh);
                // The away team sees the match reversed: a 1:3 with vysledek -1 is booked as 3
                // scored, 1 conceded and a win.
                zapocti(b[0], gh, gd, bodu, -vysledek);
                zapocti(b[2], gh, gd, bodu, -vysledek);
            }
        }
    } catch (...) {
        // The loop may stop in the middle of the result set, so the statement is reset on both
        // ways out; otherwise it would stay active and hold its read open.
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
}

// Fills three balances per team: index 0 this season, 1 last season up to a comparable point, 2
// last season as a whole. With kola set, a non-zero round and no play-off, the comparable point is
// the same round; otherwise it is the date 365 days earlier, so for day 45000 last season counts
// up to the end of day 44634.
TBilancePredZapasem SpoctiBilanciPredZapasem(Session& S, int sezona, int domaci, int hoste, int kolo, bool playOff, double datum,
                                            bool kola, double dnes)
{
    TBilancePredZapasem v;
    // The starting value only ever gets smaller, and only in the call limited by round. In the
    // other cases the caller gets dnes back.
    v.ProsleDatum = dnes;
    SpoctiBilanciSezony(S, v.Dom[0], v.Hos[0], sezona, domaci, hoste, 0, datum, v.ProsleDatum);
    if (GoToCompetition(S, sezona)) {
        zdb::Table& s = S.Data->Souteze;
        v.MinulaSezona = CompetitionSeasonCode(S, s.field(QStringLiteral("Liga")).asInt(), s.field(QStringLiteral("Sout")).asInt(),
                                               s.field(QStringLiteral("Sezona")).asInt() - 1);
    }
    // A missing last season leaves its rows at zero.
    if (v.MinulaSezona > 0) {
        SpoctiBilanciSezony(S, v.Dom[2], v.Hos[2], v.MinulaSezona, domaci, hoste, 0, datum, v.ProsleDatum);
        if (kola && !playOff && kolo != 0)
            SpoctiBilanciSezony(S, v.Dom[1], v.Hos[1], v.MinulaSezona, domaci, hoste, kolo, datum, v.ProsleDatum);
        else
            SpoctiBilanciSezony(S, v.Dom[1], v.Hos[1], v.MinulaSezona, domaci, hoste, 0, datum - 365.0, v.ProsleDatum);
    }
    return v;
}

// Finds the pair's last played match before the day of den and returns its code, or 0 with text
// left unchanged. The season only selects the sport's table and the home-ground rule; the match
// itself may come from another season. The score in text is always seen from domaci, with P and NP
// marking extra time and penalties, for example "(5.3.24) 3:1P".
int PosledniVzajemnyZapas(Session& S, int sezona, int domaci, QString& text, double den, int hoste)
{
    zdb::Database& db = S.RequireData().DBZon;
    const int sport = sportSezony(db, sezona);
    const QString tabulka = zdb::Database::quoted(MatchTableOfSport(S, sport));
    // Looks up one order of the pair only, d at home and h away. The date is written only when a
    // match is found, so the caller must test the code before using it.
    auto posledni = [&](int d, int h, double& datum) {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, Datum FROM %1 WHERE KodDom = ?1 AND KodHos = ?2 "
                                                     "AND Odehrano AND Datum < ?3 ORDER BY Datum DESC, Cas DESC LIMIT 1")
                                          .arg(tabulka));
        sqlite3_bind_int(st, 1, d);
        sqlite3_bind_int(st, 2, h);
        sqlite3_bind_double(st, 3, std::floor(den));
        int kod = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            kod = sqlite3_column_int(st, 0);
            datum = sqlite3_column_double(st, 1);
        }
        sqlite3_reset(st);
        return kod;
    };
    double datum = 0, obracene = 0;
    int kod = posledni(domaci, hoste, datum);
    // These two sports skip the competition lookup; the others depend on its Prostredi flag. Where
    // home ground plays no part, a meeting with the sides reversed is as good as a direct one.
    bool bezDomaPudy = sport == 303 || sport == 306;
    if (!bezDomaPudy && GoToCompetition(S, sezona))
        bezDomaPudy = !S.Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
    if (bezDomaPudy) {
        const int k2 = posledni(hoste, domaci, obracene);
        // The reversed meeting wins only if it is strictly later or the only one; on equal dates
        // the direct one stays.
        if (k2 > 0 && (kod == 0 || obracene > datum))
            kod = k2;
    }
    if (kod == 0 || !S.Data->JdiNaZapas(kod))
        return 0;
    zdb::Table& z = S.Data->TabZapasy;
    // A reversed match has domaci stored as the away team, so its goals are swapped in the text: a
    // stored 1:3 reads 3:1.
    const bool poradi = z.field(QStringLiteral("KodDom")).asInt() == domaci;
    const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
    const TDBVysledek r = UnpackResult(PackedByte(z.field(QStringLiteral("Vysledek"))));
    text = QStringLiteral("(") + ztext::dayToDate(z.field(QStringLiteral("Datum")).asFloat()).toString(QStringLiteral("d.M.yy")) +
           QStringLiteral(") ") + QString::number(poradi ? gd : gh) + QLatin1Char(':') + QString::number(poradi ? gh : gd) +
           (r.Prodlouzeni ? QStringLiteral("P") : QString()) + (r.NaPenalty ? QStringLiteral("NP") : QString());
    return kod;
}

// Gives five cells in fixed order: matches, "wins - draws - losses", goals, points, and points per
// match. 21 points from 10 matches average 2.1, shown to two decimals; without matches the last
// cell is empty, which also avoids dividing by zero.
QStringList BunkyBilance(const StatistikaProstredi& b)
{
    return {QString::number(b.Zapasu),
            QString::number(b.Vyher) + QStringLiteral(" - ") + QString::number(b.Remiz) + QStringLiteral(" - ") +
                QString::number(b.Proher),
            QString::number(b.Dali) + QLatin1Char(':') + QString::number(b.Dostali), QString::number(b.Bodu),
            b.Zapasu < 1 ? QString() : ztext::formatFloat(QStringLiteral("0.00"), double(b.Bodu) / b.Zapasu)};
}

// ---------------------------------------------------------------- tennis balance

namespace {

struct TZapasTenisu {
    int Kod = 0, Soutez = 0, D = 0, H = 0, Kolo = 0;
    bool PlayOff = false;
    double Datum = 0;
    QByteArray Koment;
};

// The condition kde goes into the SQL as it stands, so it must be built from fixed text with its
// values bound through parametry in the order of their numbers. The oldest match comes first, so a
// limit of 1 gives the earliest; 0 means no limit.
std::vector<TZapasTenisu> zapasyTenisu(zdb::Database& db, const QString& tabulka, const QString& kde,
                                       const QVariantList& parametry, int limit = 0)
{
    TDotaz q(db,
             QStringLiteral("SELECT KodZapasu, Soutez, KodDom, KodHos, Kolo, PlayOff, Datum, Koment "
                            "FROM %1 WHERE %2 ORDER BY Datum, Cas, KodZapasu%3")
                 .arg(zdb::Database::quoted(tabulka), kde,
                      limit > 0 ? QStringLiteral(" LIMIT ") + QString::number(limit) : QString()),
             parametry);
    std::vector<TZapasTenisu> v;
    while (q.dalsi()) {
        TZapasTenisu z;
        z.Kod = q.cislo(0);
        z.Soutez = q.cislo(1);
        z.D = q.cislo(2);
        z.H = q.cislo(3);
        z.Kolo = q.cislo(4);
        z.PlayOff = q.cislo(5) != 0;
        z.Datum = q.realne(6);
        z.Koment = q.bajty(7);
        v.push_back(std::move(z));
    }
    return v;
}

bool jeKvalifikace(zdb::Database& db, int soutez)
{
    return RozbalJeKval(db.scalar(QStringLiteral("SELECT JeKval FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez}).toInt())
               .Vazba == 2;
}

}  // namespace

// Returns heading rows, each followed by the player's matches: the linked and last year's
// tournaments, then one match from the tournament after this one. An unknown season gives an empty
// list. Without misto, the column for the opponent's place stays empty.
std::vector<TRadekTenisu> BilanceTenisuHrace(Session& S, int sezona, int hrac,
                                            const std::function<int(int souper, double den)>& misto)
{
    std::vector<TRadekTenisu> radky;
    zdb::Database& db = S.RequireData().DBZon;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodSport, SoutKval, JeKval, Liga, Sout, Sezona, MinDatum "
                                                 "FROM Souteze WHERE \"Kod souteze\" = ?1"));
    sqlite3_bind_int(st, 1, sezona);
    const bool nalezena = sqlite3_step(st) == SQLITE_ROW;
    const int sport = nalezena ? sqlite3_column_int(st, 0) : 0;
    const int soutKval = nalezena ? sqlite3_column_int(st, 1) : 0;
    const bool kvalifikace = nalezena && RozbalJeKval(sqlite3_column_int(st, 2)).Vazba == 2;
    const int liga = nalezena ? sqlite3_column_int(st, 3) : 0, sout = nalezena ? sqlite3_column_int(st, 4) : 0;
    const int rocnik = nalezena ? sqlite3_column_int(st, 5) : 0;
    const double start = nalezena ? std::floor(sqlite3_column_double(st, 6)) : 0;
    sqlite3_reset(st);
    if (!nalezena)
        return radky;
    const int loni = CompetitionSeasonCode(S, liga, sout, rocnik - 1);
    // A qualifying competition swaps the two, so the "Q" section always holds qualifying matches.
    const int spojena = kvalifikace ? loni : soutKval;
    const int minuly = kvalifikace ? soutKval : loni;
    const QString tabulka = MatchTableOfSport(S, sport);

    auto oddil = [&](int soutez, double datum, const QString& predpona) {
        TRadekTenisu r;
        r.Oddil = true;
        r.Text[0] = predpona + CompetitionName(S, soutez);
        r.Text[1] = ztext::formatDate(datum);
        radky.push_back(r);
    };
    auto zapas = [&](const TZapasTenisu& z, bool q) {
        TRadekTenisu r;
        r.Zapas = z.Kod;
        // The set scores are stored from the winner's side, so they are turned round for a player
        // who lost.
        const bool vyhral = z.D == hrac;  // the winner is stored at home
        const int souper = vyhral ? z.H : z.D;
        r.Text[0] = (vyhral ? QStringLiteral("+") : QStringLiteral("-")) + TeamName(S, souper);
        const QString sety = SetScoresText(z.Koment, sport);
        r.Text[1] = vyhral ? sety : SwapScoreNumbers(sety);
        r.Text[2] = (q ? QStringLiteral("Q") : QString()) + RoundAbbrev(z.Kolo, z.PlayOff, ReadMatchBlobValue(z.Koment));
        // The place is asked for the day before the match, so that its own result cannot affect
        // it.
        const int p = misto ? misto(souper, z.Datum - 1) : 0;
        if (p > 0)
            r.Text[3] = QString::number(p);
        radky.push_back(r);
    };
    auto turnaj = [&](int soutez, bool q) {
        if (soutez <= 0)
            return;
        bool prvni = true;
        // The heading is added with the first match found, so a tournament the player did not
        // enter leaves no trace.
        for (const TZapasTenisu& z : zapasyTenisu(db, tabulka, QStringLiteral("Soutez = ?1 AND (KodDom = ?2 OR KodHos = ?2)"),
                                                  {soutez, hrac})) {
            if (prvni)
                oddil(soutez, z.Datum, QString());
            prvni = false;
            zapas(z, q);
        }
    };
    turnaj(spojena, true);
    turnaj(minuly, false);

    // The following tournament: matches after the start day and before start + 50 days,
    // outside both tournaments above.
    const QString okno = QStringLiteral(" AND Datum >= ?2 AND Datum < ?3 AND Soutez <> ?4 AND Soutez <> ?5");
    // One list serves both queries, with ?1 as the player. For a start on day 45000 the window
    // runs from 45001 up to, but not including, 45050.
    const QVariantList param{hrac, start + 1, start + 50, spojena, minuly};
    std::vector<TZapasTenisu> finale =
        zapasyTenisu(db, tabulka, QStringLiteral("KodDom = ?1 AND Kolo = -1") + okno, param, 1);
    const std::vector<TZapasTenisu> prohra = zapasyTenisu(db, tabulka, QStringLiteral("KodHos = ?1") + okno, param, 1);
    // Two candidates compete: the earliest win in round -1 and the earliest defeat in any round.
    // The earlier one is shown, the win also on equal dates, and its heading gets "++". If neither
    // exists, no section is added.
    if (!finale.empty() && (prohra.empty() || finale[0].Datum <= prohra[0].Datum)) {
        oddil(finale[0].Soutez, finale[0].Datum, QStringLiteral("++"));
        zapas(finale[0], jeKvalifikace(db, finale[0].Soutez));
    } else if (!prohra.empty()) {
        oddil(prohra[0].Soutez, prohra[0].Datum, QString());
        zapas(prohra[0], jeKvalifikace(db, prohra[0].Soutez));
    }
    return radky;
}
