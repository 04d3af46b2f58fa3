/*
 * Compares two teams before a match and fills the balance window with the outcome.
 * SpoctiBilanciSezony gathers both teams' figures in one pass over a season,
 * SpoctiBilanciPredZapasem runs it for three periods, and TTipovani::BilancePredZapasem adds table
 * places and the last mutual match before the grids are written. The date prosleDatum may be
 * lowered on the way and then serves the lookup of last season's places. Separate routines list a
 * tennis player's tournaments and open a second tipping window stacked under the first.
 */
#include "tips/TipBilancePred.h"

#include "common/SportPom.h"
#include "platform/ui/StringGrid.h"
#include "shell/Nastaveni.h"
#include "standings/uBilance.h"
#include "tips/Tip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include "common/FormRegistry.h"

#include "common/Lookups.h"
#include "common/PackedFields.h"
#include "common/PointsAndSets.h"
#include "common/RoundTexts.h"
#include "common/TableUtils.h"
#include "data/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "tips/TipKursy.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>

namespace {

int sportSezony(zdb::Database& db, int sezona)
{
    return db.scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toInt();
}

// Goals and result must already be turned to the team's side. Only the sign of vysledek matters,
// so callers negate it for the away team.
void zapocti(StatistikaProstredi& b, int dali, int dostali, int body, int vysledek)
{
    ++b.Zapasu;
    b.Dali += dali;
    b.Dostali += dostali;
    b.Bodu += body;
    (vysledek == 0 ? b.Remiz : vysledek > 0 ? b.Vyher : b.Proher)++;
}

}  // namespace

// Index 0 of each array takes all matches of the team, 1 those at home and 2 those away. The
// arrays are reset first, so without Data or with a season of 0 or less they come back as zeros. A
// limitKola of 0 means no limit by round. prosleDatum is an in-out value that this function can
// only lower.
void SpoctiBilanciSezony(StatistikaProstredi (&dom)[3], StatistikaProstredi (&hos)[3], int sezona, int domaci,
                         int hoste, int limitKola, double den, double& prosleDatum)
{
    for (int i = 0; i < 3; ++i)
        dom[i] = hos[i] = StatistikaProstredi{};
    if (!Data || sezona <= 0)
        return;
    zdb::Database& db = Data->DBZon;
    TBodySouteze body;
    LoadCompetitionPoints(sezona, body);
    const QString tabulka = MatchTableOfSport(sportSezony(db, sezona));
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Datum, Kolo, PlayOff, Odehrano, KodDom, KodHos, GoluDomaci, "
                                                 "GoluHoste, Vysledek FROM %1 WHERE Soutez = ?1 "
                                                 "ORDER BY Datum, Cas, KodZapasu")
                                      .arg(zdb::Database::quoted(tabulka)));
    sqlite3_bind_int(st, 1, sezona);
    const double konec = std::floor(den);
    try {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double datum = sqlite3_column_double(st, 0);
            // The rows come in date order, so the first match on the day of den ends the walk, and
            // nothing played on that day counts.
            if (std::floor(datum) >= konec)
                break;
            const int kolo = sqlite3_column_int(st, 1);
            const bool playOff = sqlite3_column_int(st, 2) != 0;
            // Finds the earliest match of the limiting round or a later one. It stands before the
            // test of Odehrano, so unplayed matches set the date too. With limitKola 10 and
            // matches of round 10 on days 45010 and 45012, a later prosleDatum falls to 45010.
            if (limitKola > 0 && kolo >= limitKola && datum < prosleDatum)
                prosleDatum = datum;
            // Under a round limit play-off matches are left out whatever their round number;
            // without a limit they count like the others.
            if ((limitKola > 0 && (kolo >= limitKola || playOff)) || !sqlite3_column_int(st, 3))
                continue;
            const int kd = sqlite3_column_int(st, 4), kh = sqlite3_column_int(st, 5);
            const int gd = sqlite3_column_int(st, 6), gh = sqlite3_column_int(st, 7);
            const TDBVysledek r = UnpackResult(BajtVysledku(st, 8));
            // Extra time and penalties count as a draw, with the final score in the goals.
            const int vysledek = r.Prodlouzeni || r.NaPenalty || gd == gh ? 0 : gd > gh ? 1 : -1;
            // Both teams are tested, because a mutual match belongs to each of them. This loop
            // takes the row from its home side, the next one from its away side with goals and
            // result turned round.
            for (StatistikaProstredi* b : {kd == domaci ? dom : nullptr, kd == hoste ? hos : nullptr}) {
                if (!b)
                    continue;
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
                zapocti(b[0], gh, gd, bodu, -vysledek);
                zapocti(b[2], gh, gd, bodu, -vysledek);
            }
        }
    } catch (...) {
        // An exception from the point counting must not leave the statement half read.
        sqlite3_reset(st);
        throw;
    }
    // The break above can stop in the middle of the rows, and SQLite keeps the read open until the
    // statement is reset.
    sqlite3_reset(st);
}

// The first index of Dom and Hos is the period: 0 this season up to the match, 1 last season up to
// the comparable point, 2 last season with everything before datum. The comparable point is the
// same round when the season goes by rounds, otherwise the date 365 days earlier, so 45292 becomes
// 44927.
TBilancePredZapasem SpoctiBilanciPredZapasem(int sezona, int domaci, int hoste, int kolo, bool playOff, double datum,
                                            bool kola, double dnes)
{
    TBilancePredZapasem v;
    v.ProsleDatum = dnes;
    // With a round limit of 0 the pass leaves ProsleDatum as it is, so only the round-limited pass
    // below can move it from dnes.
    SpoctiBilanciSezony(v.Dom[0], v.Hos[0], sezona, domaci, hoste, 0, datum, v.ProsleDatum);
    if (GoToCompetition(sezona)) {
        zdb::Table& s = Data->Souteze;
        // Last season is the same Liga and Sout with Sezona lowered by one. These fields are read
        // from the row GoToCompetition has found, so its success is tested first.
        v.MinulaSezona = CompetitionSeasonCode(s.field(QStringLiteral("Liga")).asInt(), s.field(QStringLiteral("Sout")).asInt(),
                                               s.field(QStringLiteral("Sezona")).asInt() - 1);
    }
    // A missing last season leaves its rows at zero.
    if (v.MinulaSezona > 0) {
        SpoctiBilanciSezony(v.Dom[2], v.Hos[2], v.MinulaSezona, domaci, hoste, 0, datum, v.ProsleDatum);
        // A play-off match or round 0 gives no round to compare with, so these cases fall back to
        // the date.
        if (kola && !playOff && kolo != 0)
            SpoctiBilanciSezony(v.Dom[1], v.Hos[1], v.MinulaSezona, domaci, hoste, kolo, datum, v.ProsleDatum);
        else
            SpoctiBilanciSezony(v.Dom[1], v.Hos[1], v.MinulaSezona, domaci, hoste, 0, datum - 365.0, v.ProsleDatum);
    }
    return v;
}

// Returns the code of the latest played match of the pair before the day of den, or 0 with text
// left untouched. The score is written from the side of domaci: a match they won 1:3 away after
// extra time on 5 March 2024 reads "(5.3.24) 3:1P".
int PosledniVzajemnyZapas(int sezona, int domaci, QString& text, double den, int hoste)
{
    if (!Data)
        return 0;
    zdb::Database& db = Data->DBZon;
    const int sport = sportSezony(db, sezona);
    const QString tabulka = zdb::Database::quoted(MatchTableOfSport(sport));
    auto posledni = [&](int d, int h, double& datum) {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, Datum FROM %1 WHERE KodDom = ?1 AND KodHos = ?2 "
                                                     "AND Odehrano AND Datum < ?3 ORDER BY Datum DESC, Cas DESC LIMIT 1")
                                          .arg(tabulka));
        sqlite3_bind_int(st, 1, d);
        sqlite3_bind_int(st, 2, h);
        // The time is cut off, so a mutual match on the very day of den is not found.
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
    bool bezDomaPudy = sport == 303 || sport == 306;
    if (!bezDomaPudy && GoToCompetition(sezona))
        bezDomaPudy = !Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
    // The reverse fixture is considered only where the home ground does not matter: for the two
    // tennis codes and for competitions with Prostredi unset.
    if (bezDomaPudy) {
        const int k2 = posledni(hoste, domaci, obracene);
        // The later of the two matches wins; at an equal date and time the one with domaci at home
        // is kept.
        if (k2 > 0 && (kod == 0 || obracene > datum))
            kod = k2;
    }
    if (kod == 0 || !Data->JdiNaZapas(kod))
        return 0;
    zdb::Table& z = Data->TabZapasy;
    // The found match may be the reverse fixture, so the order of the goals is decided by who was
    // at home in it.
    const bool poradi = z.field(QStringLiteral("KodDom")).asInt() == domaci;
    const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
    const TDBVysledek r = UnpackResult(PackedByte(z.field(QStringLiteral("Vysledek"))));
    text = QStringLiteral("(") + ztext::dayToDate(z.field(QStringLiteral("Datum")).asFloat()).toString(QStringLiteral("d.M.yy")) +
           QStringLiteral(") ") + QString::number(poradi ? gd : gh) + QLatin1Char(':') + QString::number(poradi ? gh : gd) +
           (r.Prodlouzeni ? QStringLiteral("P") : QString()) + (r.NaPenalty ? QStringLiteral("NP") : QString());
    return kod;
}

// Returns five cells in the order of grid columns 1 to 5: matches, wins - draws - losses, goals,
// points and points per match. 18 points from 10 matches average 1.80. Without matches the average
// is left blank, which also avoids a division by zero.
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

// The condition kde is put into the SQL as text and carries its own numbered placeholders;
// parametry are bound to them in order, the first to ?1. Rows come from the oldest, so a limit of
// 1 yields the earliest match, and a limit of 0 reads them all.
std::vector<TZapasTenisu> zapasyTenisu(zdb::Database& db, const QString& tabulka, const QString& kde,
                                       const QVariantList& parametry, int limit = 0)
{
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, Soutez, KodDom, KodHos, Kolo, PlayOff, Datum, Koment "
                                                 "FROM %1 WHERE %2 ORDER BY Datum, Cas, KodZapasu%3")
                                      .arg(zdb::Database::quoted(tabulka), kde,
                                           limit > 0 ? QStringLiteral(" LIMIT ") + QString::number(limit) : QString()));
    for (int i = 0; i < parametry.size(); ++i) {
        // The type of the variant decides the binding. A day number has to arrive as a double,
        // since bound as an integer it would lose its time of day.
        if (parametry[i].typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, parametry[i].toDouble());
        else
            sqlite3_bind_int(st, i + 1, parametry[i].toInt());
    }
    std::vector<TZapasTenisu> v;
    while (sqlite3_step(st) == SQLITE_ROW) {
        TZapasTenisu z;
        z.Kod = sqlite3_column_int(st, 0);
        z.Soutez = sqlite3_column_int(st, 1);
        z.D = sqlite3_column_int(st, 2);
        z.H = sqlite3_column_int(st, 3);
        z.Kolo = sqlite3_column_int(st, 4);
        z.PlayOff = sqlite3_column_int(st, 5) != 0;
        z.Datum = sqlite3_column_double(st, 6);
        // SQLite returns null for a NULL or empty blob, and Koment then stays empty. The bytes are
        // copied because SQLite's buffer is valid only until the next step or reset.
        if (const void* b = sqlite3_column_blob(st, 7))
            z.Koment = QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, 7));
        v.push_back(std::move(z));
    }
    sqlite3_reset(st);
    return v;
}

bool jeKvalifikace(zdb::Database& db, int soutez)
{
    return RozbalJeKval(db.scalar(QStringLiteral("SELECT JeKval FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez}).toInt())
               .Vazba == 2;
}

}  // namespace

// Builds a flat list in which a section row with Oddil set is followed by the player's matches of
// that tournament. The "Q" section comes first, then the plain one, then at most one match from
// the following tournament. Without Data or an existing season the list is empty, and without a
// misto function the places stay blank.
std::vector<TRadekTenisu> BilanceTenisuHrace(int sezona, int hrac,
                                            const std::function<int(int souper, double den)>& misto)
{
    std::vector<TRadekTenisu> radky;
    if (!Data || !GoToCompetition(sezona))
        return radky;
    zdb::Database& db = Data->DBZon;
    zdb::Table& s = Data->Souteze;
    const int sport = s.field(QStringLiteral("KodSport")).asInt();
    const int soutKval = s.field(QStringLiteral("SoutKval")).asInt();
    const bool kvalifikace = RozbalJeKval(s.field(QStringLiteral("JeKval")).asInt()).Vazba == 2;
    const int loni = CompetitionSeasonCode(s.field(QStringLiteral("Liga")).asInt(), s.field(QStringLiteral("Sout")).asInt(),
                                           s.field(QStringLiteral("Sezona")).asInt() - 1);
    const double start = std::floor(s.field(QStringLiteral("MinDatum")).asFloat());
    // A qualifying competition swaps the two, so the "Q" section always holds qualifying matches.
    const int spojena = kvalifikace ? loni : soutKval;
    // In a qualifying competition the "Q" section is last season's run of the same competition and
    // the plain one is SoutKval; in other competitions it is the reverse.
    const int minuly = kvalifikace ? soutKval : loni;
    const QString tabulka = MatchTableOfSport(sport);

    auto oddil = [&](int soutez, double datum, const QString& predpona) {
        TRadekTenisu r;
        r.Oddil = true;
        r.Text[0] = predpona + CompetitionName(soutez);
        r.Text[1] = ztext::formatDate(datum);
        radky.push_back(r);
    };
    auto zapas = [&](const TZapasTenisu& z, bool q) {
        TRadekTenisu r;
        r.Zapas = z.Kod;
        const bool vyhral = z.D == hrac;  // the winner is stored at home
        const int souper = vyhral ? z.H : z.D;
        r.Text[0] = (vyhral ? QStringLiteral("+") : QStringLiteral("-")) + TeamName(souper);
        const QString sety = SetScoresText(z.Koment, sport);
        // The set scores are kept from the winner's side, so a lost match has its numbers swapped:
        // a set of 6:4 reads 4:6 for this player.
        r.Text[1] = vyhral ? sety : SwapScoreNumbers(sety);
        r.Text[2] = (q ? QStringLiteral("Q") : QString()) + RoundAbbrev(z.Kolo, z.PlayOff, ReadMatchBlobValue(z.Koment));
        // The place is asked for one day before the match, not for its own date.
        const int p = misto ? misto(souper, z.Datum - 1) : 0;
        if (p > 0)
            r.Text[3] = QString::number(p);
        radky.push_back(r);
    };
    auto turnaj = [&](int soutez, bool q) {
        if (soutez <= 0)
            return;
        bool prvni = true;
        // Placeholder ?2 occurs twice in the condition, so one bound player code covers both sides
        // of the match.
        for (const TZapasTenisu& z : zapasyTenisu(db, tabulka, QStringLiteral("Soutez = ?1 AND (KodDom = ?2 OR KodHos = ?2)"),
                                                  {soutez, hrac})) {
            // The section row is added with the first match and bears its date, so a tournament
            // without this player leaves no empty section.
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
    // The order matches ?1 to ?5 of the queries below. A start of 45292 gives a window from 45293
    // up to, but not including, 45342, so a match in the evening of the start day stays out.
    const QVariantList param{hrac, start + 1, start + 50, spojena, minuly};
    std::vector<TZapasTenisu> finale =
        zapasyTenisu(db, tabulka, QStringLiteral("KodDom = ?1 AND Kolo = -1") + okno, param, 1);
    const std::vector<TZapasTenisu> prohra = zapasyTenisu(db, tabulka, QStringLiteral("KodHos = ?1") + okno, param, 1);
    // As winners are stored at home, the first query finds a won match of round -1 and the second
    // the player's earliest loss. The earlier of the two is listed, and on equal dates the won
    // one. When both are empty, nothing is added.
    if (!finale.empty() && (prohra.empty() || finale[0].Datum <= prohra[0].Datum)) {
        oddil(finale[0].Soutez, finale[0].Datum, QStringLiteral("++"));
        zapas(finale[0], jeKvalifikace(db, finale[0].Soutez));
    } else if (!prohra.empty()) {
        oddil(prohra[0].Soutez, prohra[0].Datum, QString());
        zapas(prohra[0], jeKvalifikace(db, prohra[0].Soutez));
    }
    return radky;
}

// ---------------------------------------------------------------- the tipping window's balance

namespace {
const char* const NazvyRadku[7] = {"", "Celkem", "-před rokem", "-min.sezóna", "", "-před rokem", "-min.sezóna"};

// Both grids share this layout: rows 1 to 3 hold the overall balance for the three periods, rows 4
// to 6 the same periods for prostredi alone, which is 1 for home and 2 for away.
void naplnMrizku(StringGrid* g, const StatistikaProstredi (&b)[3][3], int prostredi, const QString& datum,
                 const int (&poradi)[3], bool domaci)
{
    g->setColCount(7);
    g->setRowCount(7);
    g->setFixedRows(1);
    const int sirky[7] = {68, 25, 70, 50, 25, 35, 20};
    for (int c = 0; c < 7; ++c)
        g->setColWidth(c, sirky[c]);
    g->setRowTexts(0, {domaci ? datum : QString(), QStringLiteral("Z"), QStringLiteral("Bilance"), QStringLiteral("Skóre"),
                       QStringLiteral("B"), QStringLiteral("B/Záp"), QStringLiteral("#")});
    for (int r = 1; r < 7; ++r) {
        // Row 5, for example, gives (5 - 1) % 3 = 1, the earlier part of last season, and being
        // below row 3 it takes the home or away figures.
        const int obdobi = (r - 1) % 3;
        const StatistikaProstredi& s = b[obdobi][r <= 3 ? 0 : prostredi];
        QStringList t{r == 4 ? (domaci ? QStringLiteral("Doma") : QStringLiteral("Venku"))
                             : QString::fromUtf8(NazvyRadku[r])};
        t << BunkyBilance(s);
        // Places belong to the overall rows only, and a place below 1 means there is none to show.
        t << (r <= 3 && poradi[obdobi] >= 1 ? QString::number(poradi[obdobi]) : QString());
        g->setRowTexts(r, t);
        g->setObject(0, r, r == 1 || r == 4 ? 111 : 0);
    }
}
}  // namespace

void TTipovani::BilancePredZapasem(int sezona, int domaci, int hoste, int kolo, bool playOff, double datum)
{
    try {
        if (sezona_.KodSport == 303 || sezona_.KodSport == 306) {
            // The tennis balance is not built; the last mutual match is still looked up.
            qCInfo(lcTipovani) << "tennis balance not available";
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor on every way out of the block, also when an exception
        // leaves it for the handler below.
        struct Kurzor {
            ~Kurzor() { QApplication::restoreOverrideCursor(); }
        } kurzor;
        ProsleDatum = std::floor(EffectiveToday());
        // With Bil1Okno set, one window is reused for as long as FBilance points to it; otherwise
        // each call creates another and FBilance follows the newest.
        if (!GlobalSettings.Bil1Okno || !FBilance)
            FBilance = new TFBilance;
        TFBilance* okno = FBilance;
        const TBilancePredZapasem v =
            SpoctiBilanciPredZapasem(sezona, domaci, hoste, kolo, playOff, datum, sezonaBool("Kola"), ProsleDatum);
        // Today's date went in as the starting value, and the member now takes over what the
        // round-limited pass may have lowered it to.
        ProsleDatum = v.ProsleDatum;
        okno->Show();
        okno->LD->setText(TeamName(domaci));
        okno->LH->setText(TeamName(hoste));
        okno->setCaption(QStringLiteral("Bilance před zápasem"));
        // Fills the places in the same order of periods as Dom and Hos, so that naplnMrizku can
        // use one index for both. Without a last season the last two are 0 and their cells stay
        // blank.
        auto mista = [&](int tym, int (&p)[3]) {
            p[0] = Data->VratPoradiTymu(sezona, tym, datum - 1, kolo - 1, true);
            p[1] = v.MinulaSezona > 0 ? Data->VratPoradiTymu(v.MinulaSezona, tym, v.ProsleDatum, kolo, true) : 0;
            p[2] = v.MinulaSezona > 0 ? Data->VratPoradiTymu(v.MinulaSezona, tym, datum, kolo, true) : 0;
        };
        int pd[3] = {}, ph[3] = {};
        mista(domaci, pd);
        mista(hoste, ph);
        naplnMrizku(okno->BD, v.Dom, 1, ztext::formatDate(datum), pd, true);
        naplnMrizku(okno->BH, v.Hos, 2, ztext::formatDate(datum), ph, false);
        // A reused window still holds the mutual match of the previous pair, which has to go even
        // when no new one is found.
        okno->MinZ->clear();
        okno->MinZTag = 0;
        QString text;
        const int zapas = PosledniVzajemnyZapas(sezona, domaci, text, datum, hoste);
        if (zapas >= 1) {
            okno->MinZ->setText(text);
            okno->MinZTag = zapas;
        }
    } catch (const std::exception& e) {
        // Quietly ended for the user; what was filled stays.
        qCWarning(lcTipovani) << "balance before the match:" << e.what();
    }
}

void TTipovani::Bilance4Click()
{
    const TLosRadek* r = AktualniRadek();
    if (!r)
        return;
    // For a row with Prohozeno set the two codes change places, so its KodHos is passed as domaci.
    // Round and play-off are read where TabLos stands and the rest from r, so both must refer to
    // the same row.
    BilancePredZapasem(sezona_.Kod, r->Prohozeno ? r->KodHos : r->KodDom, r->Prohozeno ? r->KodDom : r->KodHos,
                       TabLos.field(QStringLiteral("Kolo")).asInt(), TabLos.field(QStringLiteral("PlayOff")).asBool(),
                       r->Datum);
}

void TTipovani::Analzazpasu3Click()
{
    if (const TLosRadek* r = AktualniRadek())
        OtevriAnalyzuZapasu(sezona_.Kod, r->KodZapasu);
}

// Returns the second window, or null without Data or when it could not be opened. If there is no
// separate first window, the second is returned without being moved or resized.
TTipovani* OtevriAnalyzuZapasu(int sezona, int zapas)
{
    if (!Data)
        return nullptr;
    // The second window loads its season afresh on the match.
    TTipovani* druhe = OtevriTipovani(Tipovani2FormNumber, Data->SoutPom1, sezona, zapas, true, true);
    if (!druhe)
        return nullptr;
    // Lets pending events run before the sizes are read. The first window is looked up only
    // afterwards, because those events may close it.
    QCoreApplication::processEvents();
    TTipovani* prvni = ExistingFormAs<TTipovani>(TipovaniFormNumber);
    if (!prvni || prvni == druhe)
        return druhe;
    // Stacked: the first on top, each at most half the screen high, the second below it; both
    // at the smaller left edge with the larger width.
    const QScreen* obrazovka = prvni->screen() ? prvni->screen() : QGuiApplication::primaryScreen();
    // Without a screen a plain 1024 by 768 area stands in, so the arithmetic below still has
    // usable numbers.
    const QRect s = obrazovka ? obrazovka->availableGeometry() : QRect(0, 0, 1024, 768);
    for (TTipovani* w : {prvni, druhe})
        if (w->height() > s.height() / 2)
            w->resize(w->width(), s.height() / 2);
    // The common left edge and width are taken before either window moves, since each step below
    // changes the values they come from.
    const int vlevo = std::min(prvni->x(), druhe->x());
    const int sirka = std::max(prvni->width(), druhe->width());
    prvni->move(vlevo, s.top());
    prvni->resize(sirka, prvni->height());
    // frameGeometry includes the title bar and borders, which height() does not. With the area
    // starting at 0 and a first frame 570 high, the second window goes to 571.
    druhe->move(vlevo, s.top() + prvni->frameGeometry().height() + 1);
    druhe->resize(sirka, druhe->height());
    return druhe;
}
