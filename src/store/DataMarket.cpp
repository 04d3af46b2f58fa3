// The market summary of a match's odds: how many bookmakers quote it, average, highest and
// lowest odds, the favourite's and the outsider's odds against the market, the moves since the
// odds were first posted, and the best payouts (a sure bet above 100 %).
#include "store/DataVse.h"
#include "store/MarketSummary.h"
#include "platform/text/Warn.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "platform/db/Table.h"
#include "platform/db/Value.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QVariant>
#include <sqlite3.h>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

// Leg index of the outcomes 1, 0 and 2 by tip code.
constexpr int LegTips[3] = {1, 3, 5};

// Every percentage written below goes through delphiRound, so all whole-number columns share one
// rule for halves.
int round0(double x) { return static_cast<int>(ztext::delphiRound(static_cast<long double>(x))); }

// The furthest move or deviation found so far. A ratio of 1.0 means unchanged odds, so with the
// default start a candidate has to move away from 1 to be taken. Tip 0 means that nothing was
// found.
struct Extreme {
    double ratio = 1.0;
    int tip = 0;
    int bookmaker = 0;
    double odds = 0;
};

// What the pass gathers; reset as a whole when the line of a goal-line summary changes.
struct Gathered {
    // The arrays are indexed by tip code 1 to 6 and slot 0 stays unused. The 999 in lo stands for
    // no quote yet; the writer of the row turns it back into 0.
    double sum[7] = {}, hi[7] = {}, lo[7] = {999, 999, 999, 999, 999, 999, 999};
    int count[7] = {}, hiB[7] = {};
    // Per leg (1, 0, 2) the best odds after the bookmaker's fee, with the fee kept beside them so
    // that setPayouts can add it back.
    double legValue[3] = {}, legFee[3] = {};
    int legB[3] = {};
    double bestPayout = 0;
    int bestPayoutB = 0;
    // Counts groups of bookmaker and odds type that quote at least two of the three outcomes.
    int quotes = 0;
    Extreme least, greatest;
    // The chosen bookmaker's latest odds for tips 1 and 5, filled when the settings restrict the
    // comparison to that bookmaker.
    double C1 = 0, C2 = 0;
};

// The columns of Kancelare the pass needs. When known stays false the code has no row there, and
// its links are left out.
struct Bookmaker {
    bool known = false, hidden = false, excluded = false, noMoves = false;
    double fee = 0;
};

// Writes the match's TipVse row in one statement: an update of its row, or a new row (Pom 99
// with the teams of the match) when it has none.
void writeTipVseRow(TData& d, int match, bool cleared, const std::vector<std::pair<QString, QVariant>>& row)
{
    zdb::Database& db = d.DBZon;
    // A match may have several rows; the fixed order with LIMIT 1 makes every call pick the same
    // one.
    sqlite3_stmt* find = db.prepare(QStringLiteral(
        "SELECT rowid FROM TipVse WHERE KodZapasu = ?1 ORDER BY Soutez COLLATE CZ, Datum, Pom, Kod LIMIT 1"));
    sqlite3_bind_int(find, 1, match);
    const bool found = sqlite3_step(find) == SQLITE_ROW;
    const qint64 rowid = found ? sqlite3_column_int64(find, 0) : 0;
    // The rowid is copied out before the reset, because the column value can't be read afterwards.
    sqlite3_reset(find);
    if (found) {
        // The statement depends only on which of the two column lists is written.
        static QString sql[2];
        // The text is built on the first call and reused, so for a given value of cleared the row
        // must bring the same fields in the same order each time. A field put conditionally would
        // bind values to the wrong columns.
        QString& text = sql[cleared ? 1 : 0];
        if (text.isEmpty()) {
            QStringList sets;
            for (const auto& [field, value] : row)
                sets << zdb::Database::quoted(field) + QStringLiteral(" = ?");
            text = QStringLiteral("UPDATE TipVse SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", ")));
        }
        sqlite3_stmt* st = db.prepare(text);
        // Parameters count from 1 in the order of the SET list, and the rowid takes the last
        // place.
        int n = 1;
        for (const auto& [field, value] : row)
            zdb::Value::fromVariant(value).bind(st, n++);
        sqlite3_bind_int64(st, n, rowid);
        const int rc = sqlite3_step(st);
        // The reset comes before the check, so the prepared statement can be used again even when
        // the step failed.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            db.throwError(text, rc);
        // The UPDATE goes past the Table class, so the change is reported here by the table's
        // name.
        db.touch(QStringLiteral("tipvse"));
        return;
    }
    // Both team codes stay 0 when the match can't be found; the new row is written all the same.
    int kodDom = 0, kodHos = 0;
    if (d.JdiNaZapas(match)) {
        kodDom = d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
        kodHos = d.TabZapasy.field(QStringLiteral("KodHos")).asInt();
    }
    zdb::Table& tv = d.TabTipV.use();
    tv.append();
    tv.field(QStringLiteral("KodZapasu")).setInt(match);
    tv.field(QStringLiteral("Pom")).setInt(99);
    tv.field(QStringLiteral("KodDom")).setInt(kodDom);
    tv.field(QStringLiteral("KodHos")).setInt(kodHos);
    for (const auto& [field, value] : row)
        tv.field(field).setValue(value);
    tv.post();
}

bool isHandicapType(int t) { return t == 2 || t == 3 || t == 580 || t == 582 || t == 588 || t == 590; }

// The links of a match in key order with their odds sets, in one statement: the summary reads
// the first and last set of every group, and a keyed read per set costs more than the join.
std::vector<TLinkOdds> matchLinksWithOdds(Session& S, zdb::Database& db, const QString& table, int match)
{
    // The table name can't be a bound parameter, so it goes into the text quoted. The order
    // matters: gatherLinks relies on each bookmaker and type standing together with its oldest
    // link first. The LEFT JOIN keeps a link without an odds set; its NULL columns read as 0.0,
    // which the 0.9 limits later treat as not quoted.
    std::vector<TLinkOdds> links;
    const QString sql =
        QStringLiteral("SELECT k.Kancelar, k.Typ, k.Kdy, k.Kurs, o.\"1\", o.\"10\", o.\"0\", o.\"02\", o.\"2\", o.K12"
                       " FROM %1 k LEFT JOIN %2 o ON o.Kod = k.Kurs AND k.Kurs > 0 WHERE k.Zapas = ?1"
                       " ORDER BY k.Kancelar, k.Typ, k.Kdy, k.rowid")
            .arg(zdb::Database::quoted(table), S.CompactOddsTable ? QStringLiteral("Kurs") : QStringLiteral("Kursy"));
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, match);
    while (db.stepRow(st, sql)) {
        TLinkOdds l;
        // Kurs and Kdy are swapped between the SELECT and the struct, hence column 3 before column
        // 2.
        l.Link = TOddsLink{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 3),
                           sqlite3_column_double(st, 2)};
        // Columns 4 to 9 become tips 1 to 6, so tip 1 is "1", tip 3 is "0" and tip 5 is "2".
        for (int i = 1; i <= 6; ++i)
            l.Odds[i] = sqlite3_column_double(st, 3 + i);
        links.push_back(l);
    }
    sqlite3_reset(st);
    return links;
}

// Bookmakers are read once while Kancelare is not written.
std::map<int, Bookmaker> g_bookmakers;
TTableStamp g_bookmakersStamp;

// Call this before a pass, not during one: clearing the map would leave the references given out
// by bookmakerOf dangling.
void refreshBookmakers(TData& d)
{
    if (!StampStillValid(g_bookmakersStamp, d.DBZon, QStringLiteral("kancelare"))) {
        g_bookmakers.clear();
        g_bookmakersStamp = TakeTableStamp(d.DBZon, QStringLiteral("kancelare"));
    }
}

// The reference points into the map and stays valid while further bookmakers are added, as
// std::map doesn't move its entries. A miss moves TabKancelare to look the code up.
const Bookmaker& bookmakerOf(TData& d, int code)
{
    auto it = g_bookmakers.find(code);
    if (it != g_bookmakers.end())
        return it->second;
    Bookmaker bm;
    if (d.JdiNaKancelar(code)) {
        bm.known = true;
        // ManPopl is kept in hundredths of the odds: 5 gives a fee of 0.05.
        bm.fee = d.TabKancelare.field(QStringLiteral("ManPopl")).asInt() / 100.0;
        bm.hidden = d.TabKancelare.field(QStringLiteral("Nezobrazit")).asBool();
        bm.excluded = d.TabKancelare.field(QStringLiteral("NeAnalyza")).asBool();
        bm.noMoves = d.TabKancelare.field(QStringLiteral("NeNavyseni")).asBool();
    }
    // An unknown code is stored too, with known false, so it is looked up once until the map is
    // cleared.
    return g_bookmakers.emplace(code, bm).first->second;
}

// What a summary is asked about: the odds type and the match (as the match table has it).
struct MarketMatch {
    int T = 1;
    int matchCode = 0, kodHos = 0;
    double matchDate = 0;
};

// One pass over the links of the match, group by group (bookmaker and odds type). `main`: the
// current links (not the archive).
void gatherLinks(TData& d, const MarketMatch& m, const std::vector<TLinkOdds>& links, bool main, Gathered& g,
                 bool& sawLinks)
{
    Session& S = d.S;
    const int T = m.T;
    const TNastaveni& s = S.Settings;
    // With ZmenaOdecet the ratios compare the win without the stake. Odds going from 2.00 to 1.50
    // give 0.75 normally, but 0.50 / 1.00 = 0.50 with the stake taken off.
    const double b = s.ZmenaOdecet ? 1.0 : 0.0;
    const int C = CurrentBookmaker(S);
    const bool chosenOnly = s.JenAktKancelar || s.ZKombi;
    int skipB = -1;
    size_t end = 0;
    for (size_t i = 0; i < links.size(); i = end) {
        // Set before any filter, so a match whose links are all skipped still counts as having
        // links, and KursyNaZapas doesn't turn to the archive for it.
        sawLinks = true;
        const TOddsLink& first = links[i].Link;
        const int kanc = first.Kancelar;
        const int typ = first.Typ;
        // Moves end to the first link of the next group; the outer loop goes on from there, so a
        // continue below skips a whole group.
        for (end = i + 1; end < links.size() && links[end].Link.Kancelar == kanc && links[end].Link.Typ == typ; ++end) {
        }
        const TOddsLink& last = links[end - 1].Link;
        // Besides the asked type, the win odds are taken in for types 0 and 1 when TakeVyhra is
        // set.
        if (kanc == skipB || !(typ == T || (typ == WinOddsType && T <= 1 && s.TakeVyhra)))
            continue;
        if (main && isHandicapType(T)) {
            // The bookmaker lists the match the other way round.
            d.VratCisloUd(m.matchCode, kanc, typ, m.matchDate);
            if (d.UdalostDomaci == m.kodHos && m.kodHos != 0)
                continue;
        }
        if (main && (T == 51 || T == 52)) {
            d.VratCisloUd(m.matchCode, kanc, typ, m.matchDate);
            // The first line met becomes the line of the summary, and groups on another line are
            // left out, since odds on different lines can't be averaged together.
            const QString line = BetLineText(S.LastEventDetail);
            if (d.DatMinDet.isEmpty()) {
                d.DatMinDet = line;
            } else if (d.DatMinDet != line) {
                if (T == 52 || d.DatMinDet.contains(QLatin1Char('.')) || !S.LastEventDetail.contains(QLatin1Char('.')))
                    continue;
                // A whole line gives way to the first line with a decimal point.
                d.DatMinDet = line;
                // What was gathered so far belongs to the dropped line and must not mix with the
                // new one.
                g = Gathered();
            }
        }
        const Bookmaker& bm = bookmakerOf(d, kanc);
        if (!bm.known)
            continue;
        // Hidden bookmakers are left out everywhere, excluded ones just from the current links.
        // Remembering the code skips their further groups without another lookup.
        if (bm.hidden || (main && bm.excluded)) {
            skipB = kanc;
            continue;
        }

        // First and latest odds of the group.
        const TSkutKursy& F = links[i].Odds;
        const TSkutKursy& L = links[end - 1].Odds;

        // Taken before the test for two outcomes, so the chosen bookmaker's odds are known even
        // when its group isn't counted in the market.
        if (chosenOnly && kanc == C) {
            g.C1 = L.K1;
            g.C2 = L.K2;
        }
        // A move needs two different times in the group. JenAktKancelar limits the moves to the
        // chosen bookmaker; ZKombi alone doesn't.
        if (!bm.noMoves && last.Kdy != first.Kdy && (!s.JenAktKancelar || kanc == C)) {
            // This i is a tip code and hides the group index; F and L were bound before it.
            for (int i = 1; i <= 6; ++i) {
                if (s.Zmena12 && i != 1 && i != 5)
                    continue;
                // Both ends must be quoted and the divisor positive: with the stake taken off,
                // first odds of 1.00 would divide by zero.
                if (!(L[i] > 0.9 && F[i] > 0.9 && F[i] - b > 0.00001))
                    continue;
                const double r = (L[i] - b) / (F[i] - b);
                // The strict comparison keeps the bookmaker found first when two moves are equal.
                if (r < g.least.ratio)
                    g.least = Extreme{r, i, kanc, L[i]};
                if (r > g.greatest.ratio)
                    g.greatest = Extreme{r, i, kanc, L[i]};
            }
        }
        // Counts the outcomes 1, 0 and 2 that are quoted; double chances don't help a group to
        // qualify.
        const int offered = (L.K1 > 0.9) + (L.K0 > 0.9) + (L.K2 > 0.9);
        if (offered >= 2) {
            ++g.quotes;
            // An outcome 0 that isn't quoted carries no fee.
            const double p = MarketPayout(L, bm.fee, L.K0 < 0.9 ? 0 : bm.fee, bm.fee);
            if (p > g.bestPayout) {
                g.bestPayout = p;
                g.bestPayoutB = kanc;
            }
            for (int i = 1; i <= 6; ++i) {
                if (L[i] <= 0.9)
                    continue;
                g.sum[i] += L[i];
                ++g.count[i];
                if (L[i] > g.hi[i]) {
                    g.hi[i] = L[i];
                    g.hiB[i] = kanc;
                }
                if (L[i] < g.lo[i])
                    g.lo[i] = L[i];
            }
            for (int leg = 0; leg < 3; ++leg) {
                const double v = L[LegTips[leg]];
                // Legs compete after the fee: 2.10 with a fee of 0.05 is worth 2.05 and loses to
                // 2.08 without one.
                if (v > 0.9 && v - bm.fee > g.legValue[leg]) {
                    g.legValue[leg] = v - bm.fee;
                    g.legB[leg] = kanc;
                    g.legFee[leg] = bm.fee;
                }
            }
        }
    }
}

// The payouts: at one bookmaker, and with each leg at the bookmaker paying most.
void setPayouts(TData& d, const Gathered& g)
{
    // Payouts are in per cent, so 0.95 becomes 95.
    d.MaxVynos1 = round0(g.bestPayout * 100);
    d.KMaxVynos1 = g.bestPayoutB;
    TSkutKursy legs;
    for (int leg = 0; leg < 3; ++leg) {
        const double v = g.legValue[leg] < 1 ? 0 : g.legValue[leg];
        // The fee is added back because MarketPayout gets the quoted odds and the fees separately:
        // 2.05 + 0.05 gives 2.10 again. A leg nobody quotes stays 0.
        legs[LegTips[leg]] = v + g.legFee[leg];
    }
    d.VynosVse = MarketPayout(legs, g.legFee[0], g.legFee[1], g.legFee[2]) * 100;
    d.MaxVynosVse = round0(d.VynosVse);
    // The combined payout isn't reported below the best single bookmaker; in that case all three
    // legs name that bookmaker.
    if (d.MaxVynosVse < d.MaxVynos1) {
        d.MaxVynosVse = d.MaxVynos1;
        d.VynosVse = g.bestPayout * 100;
        d.KMaxV1 = d.KMaxV0 = d.KMaxV2 = d.KMaxVynos1;
    } else {
        d.KMaxV1 = g.legB[0];
        d.KMaxV0 = g.legB[1];
        d.KMaxV2 = g.legB[2];
    }
}

// A group counts only with two of the three outcomes, so one counted group is already enough.
bool quotedEnough(const Gathered& g) { return g.count[1] + g.count[3] + g.count[5] >= 2; }

}  // namespace

// Works on links the caller has read, which must be ordered as in matchLinksWithOdds, and leaves
// the results in members of d without writing a row. With too few quotes, or an error while
// gathering, MaxVynosVse and VynosVse stay 0.
void MarketPayoutsFromLinks(TData& d, int TypKursu, int KodZapasu, double Datum, int KodHos,
                            const std::vector<TLinkOdds>& links)
{
    d.MaxVynosVse = 0;
    d.VynosVse = 0;
    d.DatMinDet.clear();
    try {
        refreshBookmakers(d);
        Gathered g;
        bool sawLinks = false;
        gatherLinks(d, MarketMatch{TypKursu == 0 ? 1 : TypKursu, KodZapasu, KodHos, Datum}, links, true, g, sawLinks);
        if (quotedEnough(g))
            setPayouts(d, g);
    } catch (...) {
        WarnIgnored("MarketPayoutsFromLinks");
    }
}

// Gathers the links, builds the list of column values and writes it at the end, so an error on the
// way leaves the stored row as it was. The payouts and the line also stay in the members for the
// caller.
void TData::KursyNaZapas(int TypKursu, int KodZapasu, double Datum)
{
    MaxVynosVse = 0;
    VynosVse = 0;
    DatMinDet.clear();
    MarketMatch m;
    m.T = TypKursu == 0 ? 1 : TypKursu;
    const TNastaveni& s = S.Settings;
    const double b = s.ZmenaOdecet ? 1.0 : 0.0;
    const int C = CurrentBookmaker(S);
    const bool chosenOnly = s.JenAktKancelar || s.ZKombi;
    Gathered g;
    bool sawLinks = false;

    m.matchCode = KodZapasu;
    m.matchDate = Datum;
    try {
        // The current row of TabZapasy, if there is one, supplies the code, date and away team for
        // the event lookups. The links are still read, and the row still written, by the KodZapasu
        // passed in.
        if (TabZapasy.active() && TabZapasy.hasRow()) {
            m.matchCode = TabZapasy.field(QStringLiteral("KodZapasu")).asInt();
            m.matchDate = TabZapasy.field(QStringLiteral("Datum")).asFloat();
            m.kodHos = TabZapasy.field(QStringLiteral("KodHos")).asInt();
        }
    } catch (...) {
        WarnIgnored("KursyNaZapas");
    }
    refreshBookmakers(*this);
    auto pass = [&](const std::vector<TLinkOdds>& links, bool main) { gatherLinks(*this, m, links, main, g, sawLinks); };

    // The row is gathered first and written in one post.
    std::vector<std::pair<QString, QVariant>> row;
    auto put = [&](const QString& field, const QVariant& value) { row.emplace_back(field, value); };
    const QVariant empty;
    try {
        pass(matchLinksWithOdds(S, DBZon, QStringLiteral("KursZap"), KodZapasu), true);
        // The archive is a fallback for matches at least OddsArchiveDays old that have no current
        // link at all.
        if (!sawLinks && S.OddsArchivePresent && Today() - Datum >= OddsArchiveDays) {
            bool archive = false;
            try {
                // Opened and closed just to learn whether the archive can be used; the reading
                // goes through its own statement. A failure leaves archive false.
                archive = OpenArchiveTable(OldKursZap);
                OldKursZap.close();
            } catch (...) {
                WarnIgnored("KursyNaZapas");
            }
            if (archive)
                pass(matchLinksWithOdds(S, DBZon, QStringLiteral("KursZapOLD"), KodZapasu), false);
        }

        const bool few = !quotedEnough(g);
        // Too few quotes: figures of an earlier summary are overwritten with zeros, empty texts
        // and empty values instead of staying in the row.
        if (few) {
            for (const char* f : {"MaxOdchylkaHist", "MinOdchylkaHist", "MaxOdchylka", "MaxOdchylkaV",
                                  "KMaxOdchylkaHist", "KMinOdchylkaHist", "KMaxOdchylka", "KMaxOdchylkaV", "Vypsano"})
                put(QString::fromLatin1(f), 0);
            for (const char* f : {"TipMaxOdchylkaHist", "TipMinOdchylkaHist", "TipMaxOdchylka", "TipMaxOdchylkaV"})
                put(QString::fromLatin1(f), QString());
            for (int i = 1; i <= 6; ++i) {
                const QString suffix = TipToText(i);
                for (const char* p : {"P", "M", "N"})
                    put(QString::fromLatin1(p) + suffix, empty);
            }
            for (const char* f : {"MaxVynos1", "KMaxVynos1", "MaxVynosVse", "KMaxV1", "KMaxV0", "KMaxV2"})
                put(QString::fromLatin1(f), empty);
        } else {
            // Moves since first posted.
            const double greatest = std::min(g.greatest.ratio, 320.0);
            // A ratio within 0.001 of 1 counts as no move, and then the tip and bookmaker are
            // blanked as well. A ratio of 1.25 is written as 25.
            const bool rose = std::abs(greatest - 1) > 0.001;
            put(QStringLiteral("MaxOdchylkaHist"), rose ? round0((greatest - 1) * 100) : 0);
            put(QStringLiteral("TipMaxOdchylkaHist"), rose ? TipToText(g.greatest.tip) : QString());
            put(QStringLiteral("KMaxOdchylkaHist"), rose ? g.greatest.bookmaker : 0);
            const bool fell = std::abs(1 - g.least.ratio) > 0.001;
            // A fall is written as a positive number: 0.80 gives 20.
            put(QStringLiteral("MinOdchylkaHist"), fell ? round0((1 - g.least.ratio) * 100) : 0);
            put(QStringLiteral("TipMinOdchylkaHist"), fell ? TipToText(g.least.tip) : QString());
            put(QStringLiteral("KMinOdchylkaHist"), fell ? g.least.bookmaker : 0);
            put(QStringLiteral("KKMaxOdchylkaHist"), g.greatest.odds);
            put(QStringLiteral("KKMinOdchylkaHist"), g.least.odds);

            // Divides by the count, so callers must first make sure that the tip has a quote.
            auto average = [&](int i) { return g.sum[i] / g.count[i]; };
            for (int i = 1; i <= 6; ++i)
                put(QStringLiteral("P") + TipToText(i), g.count[i] > 0 ? QVariant(average(i)) : empty);

            // Favourite and outsider: the compared odds against the market average.
            Extreme fav{0}, out{0};
            for (int i : {1, 5}) {
                const int other = i == 1 ? 5 : 1;
                // Without a quote on the other side there is no favourite to tell.
                if (g.count[i] <= 1 || g.sum[i] <= 0.9 || g.count[other] == 0)
                    continue;
                const double a = average(i);
                // Compares the chosen bookmaker's odds when the settings ask for it, otherwise the
                // highest on the market.
                const double c = chosenOnly ? (i == 1 ? g.C1 : g.C2) : g.hi[i];
                const int cb = chosenOnly ? C : g.hiB[i];
                if (c <= 0.9 || std::abs(a - b) < 1e-9)
                    continue;
                // Highest odds of 2.20 against an average of 2.00 give 1.10, or 1.20 / 1.00 = 1.20
                // with the stake taken off.
                const double r = (c - b) / (a - b);
                if ((r > fav.ratio || r > out.ratio) && std::abs(c - a) > 0.001 && a > 0) {
                    // The side with the lower average is the favourite. With equal averages
                    // neither side is, and both compete for the outsider's place.
                    const bool favourite = i == 1 ? average(5) > average(1) : average(5) < average(1);
                    if (r > fav.ratio && favourite)
                        fav = Extreme{r, i, cb, c};
                    else if (r > out.ratio)
                        out = Extreme{r, i, cb, c};
                }
            }
            put(QStringLiteral("MaxOdchylka"), fav.tip ? round0((fav.ratio - 1) * 100) : 0);
            put(QStringLiteral("TipMaxOdchylka"), fav.tip ? TipToText(fav.tip) : QString());
            put(QStringLiteral("KMaxOdchylka"), fav.tip ? fav.bookmaker : 0);
            put(QStringLiteral("KKMaxOdchylka"), fav.odds);
            put(QStringLiteral("MaxOdchylkaV"), out.tip ? round0((out.ratio - 1) * 100) : 0);
            put(QStringLiteral("TipMaxOdchylkaV"), out.tip ? TipToText(out.tip) : QString());
            put(QStringLiteral("KMaxOdchylkaV"), out.tip ? out.bookmaker : 0);
            put(QStringLiteral("KKMaxOdchylkaV"), out.odds);

            // Fills the payout members, which the lines below copy into the row, so it has to come
            // first.
            setPayouts(*this, g);
            put(QStringLiteral("MaxVynos1"), MaxVynos1);
            put(QStringLiteral("KMaxVynos1"), KMaxVynos1);
            put(QStringLiteral("MaxVynosVse"), MaxVynosVse);
            put(QStringLiteral("KMaxV1"), KMaxV1);
            put(QStringLiteral("KMaxV0"), KMaxV0);
            put(QStringLiteral("KMaxV2"), KMaxV2);
            for (int i = 1; i <= 6; ++i) {
                put(QStringLiteral("M") + TipToText(i), g.hi[i]);
                // Turns the 999 starting value of a tip without quotes into 0.
                put(QStringLiteral("N") + TipToText(i), g.lo[i] > 900 ? 0.0 : g.lo[i]);
            }
            put(QStringLiteral("Vypsano"), g.quotes);
        }

        // With JenHladinu set the caller gets the members alone and TipVse isn't touched.
        if (!JenHladinu)
            writeTipVseRow(*this, KodZapasu, few, row);
    } catch (...) {
        // Drops a new row that was begun but not posted, so the table doesn't stay in edit mode.
        if (TabTipV.editing())
            TabTipV.cancel();
    }
    // Stands outside the main try block so that the index is set back after a failure too.
    try {
        TabTipV.setIndexName(QString());
    } catch (...) {
        WarnIgnored("KursyNaZapas");
    }
}
