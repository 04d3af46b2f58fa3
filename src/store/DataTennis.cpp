// The data module's tennis methods: the program's tip for a match from the players' form, their
// mutual matches and their ladder places; surface specialists; extra results and first sets.
#include "store/DataVse.h"

#include "store/DataFields.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/ATPPoradi.h"
#include "store/PovrchoviHraci.h"

#include <sqlite3.h>

#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>

using namespace datafields;

namespace {

// The surfaces of seasons, kept while Souteze.DB is not written (a walk meets the same
// seasons again and again, and so do the calls for the players of one offer).
class TPovrchy {
public:
    int of(Session& S, int soutez)
    {
        // One changed stamp drops the whole cache, because it does not tell which season was
        // written.
        if (!StampStillValid(stamp_, S.Data->DBZon, QStringLiteral("souteze"))) {
            povrch_.clear();
            stamp_ = TakeTableStamp(S.Data->DBZon, QStringLiteral("souteze"));
        }
        const auto it = povrch_.find(soutez);
        if (it != povrch_.end())
            return it->second;
        // A season that is not found is remembered as -1, so it is not searched for again. A miss
        // moves the cursor of Souteze, a hit in the cache does not.
        const int p = GoToCompetition(S, soutez) ? S.Data->Souteze.field(QStringLiteral("KPovrch")).asInt() : -1;
        povrch_.emplace(soutez, p);
        return p;
    }

private:
    std::unordered_map<int, int> povrch_;
    TTableStamp stamp_;
};

// A win ratio of the tip from A's and B's wins and matches. The overall ratios treat values
// below 0.001 as zero (`tolerant`), the surface ratios only an exact zero.
double ratio(int wA, int mA, int wB, int mB, double minZap, double maxPom, bool tolerant)
{
    const auto nonzero = [tolerant](double v) { return tolerant ? std::fabs(v) >= 0.001 : v != 0; };
    double pA = 0, pB = 0;
    // Both players need enough matches. If one has too few, both shares stay 0 and the result is
    // the neutral 1.
    if (mA >= minZap && mB >= minZap) {
        // With a minimum of zero a player without matches gets this far, so the division needs its
        // own check.
        if (mA > 0)
            pA = double(wA) / mA;
        if (mB > 0)
            pB = double(wB) / mB;
    }
    // Shares of 8/10 and 4/10 give 0.8 / 0.4 = 2. When only A has wins the quotient would be
    // infinite, and maxPom stands in for it.
    double f = nonzero(pB) ? pA / pB : nonzero(pA) ? maxPom : 1;
    // When only B has wins the quotient is 0, and it becomes 1 / maxPom, the mirror of the case
    // above. The check on maxPom prevents a division by zero.
    if (f == 0 && nonzero(maxPom))
        f = 1 / maxPom;
    return f;
}

// Weighting of R by a mutual balance of wins.
double mutual(double r, int wins, int losses, double weight, const TParTenisu& p)
{
    // Too few decided mutual matches leave R unchanged.
    if (wins + losses < p.TMinZap)
        return r;
    // Without losses the ratio is TMaxPom and without wins its reciprocal. With R = 100, three
    // wins, one loss and a weight of 0.2 the result is 0.8 * 100 + 0.2 * 3 * 100 = 140.
    const double m = losses == 0 ? p.TMaxPom : wins == 0 ? 1 / p.TMaxPom : double(wins) / losses;
    return (1 - weight) * r + weight * m * r;
}

// A code without a letter gives an empty string, and VratSpec and CTSpec test for that.
QString specLetter(int kod)
{
    switch (kod) {
    case 2: return QStringLiteral("A");
    case 4: return QStringLiteral("R");
    case 99: return QStringLiteral("U");
    default: return {};
    }
}

}  // namespace

// ---- the tennis tip --------------------------------------------------------------------------

void TData::NactiParTenisu()
{
    // Reads from the row on which TabNastTip stands, so JdiNaTipSouteze has to find it first. The
    // four weights are stored in percent and become fractions, 25 turning into 0.25. TMaxPom,
    // TMinZap and T1 are taken as they are.
    zdb::Table& t = TabNastTip;
    const auto f = [&](const char* n) { return t.field(QString::fromLatin1(n)).asFloat(); };
    ParTenisu.TVU = f("TVU") / 100;
    ParTenisu.TVUP = f("TVUP") / 100;
    ParTenisu.TB = f("TB") / 100;
    ParTenisu.TBP = f("TBP") / 100;
    ParTenisu.TMaxPom = f("TMaxPom");
    ParTenisu.TMinZap = f("TMinZap");
    ParTenisu.T1 = t.field(QStringLiteral("T1")).asInt();
}

// Computes a strength figure around 100 from ladder places, mutual matches and form, and turns it
// into a signed number. A positive result favours Dom, a negative one Hos. When either name is
// "---" the result is 0 and Tip keeps the value it had.
int TData::TipniTenis(int Liga, int KodZap, int Dom, int Hos, double Dat, int KPovrch, uint8_t& Tip)
{
    const TParTenisu& p = ParTenisu;
    // The player with the lower code is always A in the calculation, so a match entered the other
    // way round gives the same figure with the opposite sign.
    const bool otoceno = Hos < Dom;
    const int a = otoceno ? Hos : Dom;
    const int b = otoceno ? Dom : Hos;
    if (TeamName(S, a) == QLatin1String("---") || TeamName(S, b) == QLatin1String("---"))
        return 0;
    // A place of 0 means that none is known. It stays so when the league has no ladder.
    int rA = 0, rB = 0;
    const int zebr = S.Ladders->JeZebricek(Liga);
    if (zebr != -1) {
        rA = S.Ladders->VratPoradi(zebr, a, Dat);
        rB = S.Ladders->VratPoradi(zebr, b, Dat);
    }
    TUspPovrch ua, ub;
    VratProcHrace(a, KodZap, Dat, KPovrch, ua);
    VratProcHrace(b, KodZap, Dat, KPovrch, ub);
    TBilS bil;
    VratBilSpolu(a, b, KodZap, Dat, KPovrch, bil);

    const double f1 = ratio(ua.Celkem[0], ua.ZCelkem[0], ub.Celkem[0], ub.ZCelkem[0], p.TMinZap, p.TMaxPom, true);
    const double f2 = ratio(ua.Celkem[1], ua.ZCelkem[1], ub.Celkem[1], ub.ZCelkem[1], p.TMinZap, p.TMaxPom, true);
    const double f3 = ratio(ua.Povrch[0], ua.ZPovrch[0], ub.Povrch[0], ub.ZPovrch[0], p.TMinZap, p.TMaxPom, false);
    const double f4 = ratio(ua.Povrch[1], ua.ZPovrch[1], ub.Povrch[1], ub.ZPovrch[1], p.TMinZap, p.TMaxPom, false);

    // A on place 10 against B on place 50 starts at 100 + 40 / 4 = 110. If either place is missing
    // the start is an even 100.
    double r = rA > 0 && rB > 0 ? 100 + (rB - rA) / 4.0 : 100;
    r = mutual(r, bil.Dom, bil.Hos, p.TB, p);
    r = mutual(r, bil.Povrch[0], bil.Povrch[1], p.TBP, p);
    // Multiplies the figure by (1 - weight) + weight * f. With a weight of 0.4 and a ratio of 1.5
    // that is 0.6 + 0.6 = 1.2. A ratio close to zero is left out, as it would only cut the figure
    // down.
    const auto form = [&](double weight, double f) {
        if (f > 0.001)
            r = (1 - weight) * r + weight * f * r;
    };
    // Results of the whole period have the full weights, overall and on the surface, and those of
    // the last 60 days a sixth of them. Each step is a multiplication, so apart from rounding
    // their order does not matter.
    form(p.TVU, f1);
    form(p.TVUP, f3);
    form(p.TVU / 6, f2);
    form(p.TVUP / 6, f4);

    // Makes the scale symmetric around 100: a figure of 125 gives 100 - 100 / 1.25 = 20, and its
    // counterpart 80 gives -20. The upper side approaches 100 but does not reach it.
    const double s = r > 100 ? 100 - 100 / (r / 100) : r - 100;
    const int d = static_cast<int>(ztext::roundHalfEven(s));
    // The threshold itself is not enough for a tip. With T1 = 10 a result of 10 gives none and 11
    // gives Tip1.
    Tip = d > p.T1 ? Tip1 : d < -p.T1 ? Tip2 : TipNone;
    if (!otoceno)
        return d;
    // Back from A and B to the caller's Dom and Hos: the tip changes sides and the number its
    // sign.
    Tip = Tip == Tip1 ? uint8_t(Tip2) : Tip == Tip2 ? uint8_t(Tip1) : Tip;
    return -d;
}

// Counts a player's matches and wins before the tipped match. In each pair of counters index 0
// covers the whole period and index 1 the last 60 days. The Povrch and ZPovrch pairs take only
// matches on the surface Pov.
void TData::VratProcHrace(int Hrac, int KodZap, double Datum, int Pov, TUspPovrch& UspP)
{
    UspP = TUspPovrch{};
    // The matches of the 199 days before the tipped match's day: one index range on IDom and
    // one on IHos, reading only the columns the counts need. The sums do not depend on the
    // order, so the two sides need no merging.
    const double den = std::floor(Datum);
    UseMatchTableOfSport(S, TabZap, 303);
    // The texts of the two statements, made again only when the match table changes.
    static QString tabulka, dotazy[2];
    if (tabulka != TabZap.tableName()) {
        tabulka = TabZap.tableName();
        // The two goal columns change places in the second statement. Column 4 therefore holds the
        // player's own goals and column 5 the opponent's in both, and one test for a win serves
        // both sides.
        for (int i = 0; i < 2; ++i)
            dotazy[i] = QStringLiteral("SELECT Datum, KodZapasu, Soutez, Odehrano, %1, %2 FROM %3"
                                       " WHERE %4 = ?1 AND Datum >= ?2 AND Datum < ?3")
                            .arg(i == 0 ? QStringLiteral("GoluDomaci") : QStringLiteral("GoluHoste"),
                                 i == 0 ? QStringLiteral("GoluHoste") : QStringLiteral("GoluDomaci"),
                                 zdb::Database::quoted(tabulka), i == 0 ? fKodDom : fKodHos);
    }
    TPovrchy& povrch = S.Cache<TPovrchy>();
    for (const bool doma : {true, false}) {
        const QString& sql = dotazy[doma ? 0 : 1];
        sqlite3_stmt* st = DBZon.prepare(sql);
        sqlite3_bind_int(st, 1, Hrac);
        // The lower bound is included and the upper one is not, so matches on the day of the
        // tipped match do not count.
        sqlite3_bind_double(st, 2, den - 199);
        sqlite3_bind_double(st, 3, den);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 1) == KodZap)
                continue;
            const double datum = sqlite3_column_double(st, 0);
            // A win needs a played match, more goals than the opponent and a date before the as-of
            // date. Without it the match still goes into the number of matches.
            const bool vyhra = sqlite3_column_int(st, 3) != 0 && sqlite3_column_int(st, 4) > sqlite3_column_int(st, 5)
                            && IsBeforeAsOfDate(S, datum);
            // The 60 days run from the exact time in Datum, not from the start of its day as the
            // query bounds do.
            const bool nedavny = Datum - 60 < datum;
            UspP.ZCelkem[0]++;
            if (nedavny)
                UspP.ZCelkem[1]++;
            if (vyhra) {
                UspP.Celkem[0]++;
                if (nedavny)
                    UspP.Celkem[1]++;
            }
            if (povrch.of(S, sqlite3_column_int(st, 2)) == Pov) {
                UspP.ZPovrch[0]++;
                if (vyhra)
                    UspP.Povrch[0]++;
                if (nedavny) {
                    UspP.ZPovrch[1]++;
                    if (vyhra)
                        UspP.Povrch[1]++;
                }
            }
        }
        // The reset comes before the error check, so the statement is released even when the walk
        // ended with an error. Any end other than SQLITE_DONE is then reported.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            DBZon.throwError(sql, rc);
    }
}

// Counts the wins of both players in their mutual matches, whoever was at home. Unlike the form in
// VratProcHrace it has no lower date limit.
void TData::VratBilSpolu(int Dom, int Hos, int KodZap, double Dat, int Pov, TBilS& BilS)
{
    BilS = TBilS{};
    zdb::Table& t = TabZap;
    UseMatchTableOfSport(S, t, 303);
    t.use(QStringLiteral("ISp"));
    TPovrchy& povrch = S.Cache<TPovrchy>();
    for (const bool obracene : {false, true}) {
        // The index is searched by home and away player, so the pair is walked once in each order.
        const int d = obracene ? Hos : Dom, h = obracene ? Dom : Hos;
        for (t.findNearest({d, h}); !t.eof() && intOf(t, fKodDom) == d && intOf(t, fKodHos) == h; t.next()) {
            // Later matches and the tipped match itself must not influence the tip.
            if (t.field(fDatum).asFloat() > Dat || intOf(t, fKodZapasu) == KodZap)
                continue;
            const int r = ResultCode(PackedByte(t.field(QStringLiteral("Vysledek"))));
            const bool naPovrchu = povrch.of(S, intOf(t, fSoutez)) == Pov;
            // Wins of Dom go to Dom and Povrch[0], those of Hos to Hos and Povrch[1].
            int vitez = r & 1 ? 1 : r & 2 ? 2 : 0;
            // In the second pass the home player is Hos, so a home win, 1, becomes 2 and an away
            // win, 2, becomes 1.
            if (obracene && vitez != 0)
                vitez = 3 - vitez;
            if (vitez == 1) {
                BilS.Dom++;
                if (naPovrchu)
                    BilS.Povrch[0]++;
            } else if (vitez == 2) {
                BilS.Hos++;
                if (naPovrchu)
                    BilS.Povrch[1]++;
            } else {
                BilS.Rem++;
            }
        }
    }
}

// ---- extra results and the first set --------------------------------------------------------

namespace {

// Calls `f` with the kind and both numbers of each extra-result row of the match, in key order.
template <class F>
void forExtraResults(TData& d, int kodZap, F f)
{
    zdb::Table& t = d.TabRozsir;
    t.use();
    // The walk ends at the first row of another match. It continues from the table's cursor, so
    // `f` must not move TabRozsir.
    for (t.findNearest({kodZap}); !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == kodZap; t.next())
        f(t.field(QStringLiteral("Kod")).asString(), t.field(QStringLiteral("Prvni")).asInt(),
          t.field(QStringLiteral("Druha")).asInt());
}

}  // namespace

// Each row of kind "6" adds its numbers with a blank in front, for example " 4 : 3". A match
// without such a row gives an empty string.
QString TData::VratVyslPenalt(int KodZap)
{
    QString s;
    forExtraResults(*this, KodZap, [&](const QString& kod, int a, int b) {
        if (kod == QLatin1String("6"))
            s += QStringLiteral(" %1 : %2").arg(a).arg(b);
    });
    return s;
}

// Puts a letter behind each result of kind "5", "6" or "7" and leaves out the other kinds. Rows of
// kind "5" with 1 and 0 and kind "6" with 4 and 3 give "1:0P 4:3N".
QString TData::VratVyslPP(int KodZap)
{
    QStringList kusy;
    forExtraResults(*this, KodZap, [&](const QString& kod, int a, int b) {
        const QString znak = kod == QLatin1String("5") ? QStringLiteral("P")
            : kod == QLatin1String("6")                ? QStringLiteral("N")
            : kod == QLatin1String("7")                ? QStringLiteral("O")
                                                       : QString();
        if (!znak.isEmpty())
            kusy << QStringLiteral("%1:%2").arg(a).arg(b) + znak;
    });
    return kusy.join(QLatin1Char(' '));
}

// Both results stay -1 when the match is not found or its text does not begin with a set score.
void TData::VratPrvniSet(int KodZapasu, int& PGD, int& PGH)
{
    PGD = -1;
    PGH = -1;
    if (!JdiNaZapas(KodZapasu))
        return;
    const QString sety = SetScoresText(TabZapasy.field(QStringLiteral("Koment")), 303);
    if (sety.size() <= 2 || !sety[0].isDigit())
        return;
    // One digit is read for each side, at the first and third character, so a text beginning "6:4"
    // gives 6 and 4. A third character that is not a digit counts as 0.
    PGD = sety[0].digitValue();
    PGH = sety[2].isDigit() ? sety[2].digitValue() : 0;
}

// ---- surface specialists ------------------------------------------------------------------------

QString TData::Specialiste(const QList<int>& Ligy)
{
    // Wins per surface code 0..6 of every player met.
    std::unordered_map<int, std::array<int, 7>> vyhry;
    // Room is reserved in advance so that the map is not rebuilt again and again while it grows.
    vyhry.reserve(4096);
    // The seasons of the classified leagues with their surfaces.
    std::vector<std::pair<int, int>> souteze;
    {
        zdb::Table& s = Souteze;
        // The index used before is remembered and set again after the walk. The cursor's place is
        // not restored.
        const QString puvodni = s.active() ? s.indexName() : QString();
        s.use(QStringLiteral("ILiga"));
        for (int liga : Ligy) {
            // The seasons of one league lie together in this index. A league given twice in Ligy
            // would be walked twice and its wins counted double.
            for (s.findNearest({liga}); !s.eof() && s.field(QStringLiteral("Liga")).asInt() == liga; s.next())
                souteze.emplace_back(s.field(QStringLiteral("Kod souteze")).asInt(),
                                     s.field(QStringLiteral("KPovrch")).asInt());
        }
        s.setIndexName(puvodni);
    }
    zdb::Table& t = TabZapasy;
    // This comes before the table's name is read, because the statement below has to be built for
    // the match table of this sport.
    UseMatchTableOfSport(S, t, 303);
    t.use(QStringLiteral("ISoutez"));
    t.cancelRange();
    // Each season's matches by one statement in the order of the index: only three fields of
    // every match are read.
    const QString zapasy = DBZon.actualTableName(t.tableName());
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE Soutez = ? ORDER BY Soutez, Datum, Cas")
                            .arg(fOdehrano, fKodDom, fKodHos, zdb::Database::quoted(zapasy));
    for (const auto& [soutez, povrch] : souteze) {
        sqlite3_stmt* st = DBZon.prepare(sql);
        sqlite3_bind_int(st, 1, soutez);
        while (DBZon.stepRow(st, zapasy)) {
            // Only a played match has a winner, stored at home.
            if (sqlite3_column_int(st, 0) == 0)
                continue;
            // A player met for the first time gets a row of seven zeros here. A surface outside 0
            // to 6 adds no win, but the player is still classified.
            auto& dom = vyhry[sqlite3_column_int(st, 1)];
            if (povrch >= 0 && povrch < 7)
                dom[povrch]++;
            // The loser is entered too, with no wins if not yet known, so that players who never
            // won are also classified.
            vyhry.try_emplace(sqlite3_column_int(st, 2));
        }
        sqlite3_reset(st);
    }

    SpecA = SpecR = SpecU = 0;
    const TMezeSpecialisty meze{S.Settings.SpecKoefRychly, S.Settings.SpecKoefAntuka};
    {
        zdb::Transaction tx(DBZon);
        for (const auto& [hrac, w] : vyhry) {
            // Wins on surface 2 are weighed against those on 1, 3 and 4 together. Surfaces 0, 5
            // and 6 are counted above but do not enter the classification.
            const int kind = KlasifikujSpecialistu(w[2], w[1] + w[3] + w[4], meze);
            ++(kind == SpecRychly ? SpecR : kind == SpecAntuka ? SpecA : SpecU);
            // The edit works on the row where TTS stands, so the lookup has to come right before
            // it. A player for whom it returns nothing is part of the totals, but no kind is
            // stored.
            if (!VratTymSesk1(hrac).isEmpty()) {
                TTS.edit();
                TTS.field(QStringLiteral("Spec")).setInt(kind);
                TTS.post();
            }
        }
        tx.commit();
    }
    return QStringLiteral("Bylo nalezeno: %1 \"univerzálů\",\r%2 antukových specialistů a\r%3 specialistů na tvrdé povrchy.")
        .arg(SpecU)
        .arg(SpecA)
        .arg(SpecR);
}

QString TData::VratSpecialistu(int Kod)
{
    // TeamName is called both to reject an unknown player and to bring TabTymySes to the player's
    // row, from which Spec is read next.
    if (TeamName(S, Kod) == QLatin1String("---"))
        return QString();
    return specLetter(TabTymySes.field(QStringLiteral("Spec")).asInt());
}

// Takes a specialist code, not a player's code. With both flags set, the letter A becomes " (A)",
// since the brackets are added before the blank.
QString TData::VratSpec(int Kod, bool Zavorka, bool Mezera)
{
    QString s = specLetter(Kod);
    if (s.isEmpty())
        return s;
    if (Zavorka)
        s = QLatin1Char('(') + s + QLatin1Char(')');
    if (Mezera)
        s.prepend(QLatin1Char(' '));
    return s;
}

QString TData::TXTTenSpec(int i)
{
    return specLetter(i);
}

// Joins the letters of the two players of a doubles pair, the first player's in front, for example
// "AR". The result is empty when the pair is not found or the second player has no letter.
QString TData::CTSpec(int Kod)
{
    zdb::Table& t = PomCtyrhry.use();
    if (!t.findKey({Kod}))
        return QString();
    const int prvni = intOf(t, QStringLiteral("Prvni"));
    const int druhy = intOf(t, QStringLiteral("Druhy"));
    const QString s2 = VratSpecialistu(druhy);
    if (s2.isEmpty())
        return QString();
    return VratSpecialistu(prvni) + s2;
}
