// What the offer analysis takes of an offered match beyond its teams' form: the head-to-head
// record, the balance against common opponents, the names with their marks, the heading of a
// competition, and the row turned round.
#include "domain/offer/NaVikendAnalyza.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QHash>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

// Works on percentages that can fall on a half: 12.5 becomes 12 and 37.5 becomes 38 in the default
// rounding mode, so a result may differ by one from the usual rounding up.
int zaokrouhli(double x)
{
    return static_cast<int>(std::nearbyint(x));  // halves to even
}

// A statement of the data module's database, reset when the scope ends.
struct Prikaz {
    sqlite3_stmt* st;
    Prikaz(Session& S, const QString& sql) : st(S.Data->DBZon.prepare(sql)) {}
    // sqlite3_reset rewinds the statement without finalizing it and keeps its bound values, so a
    // user of Prikaz has to bind every parameter before the first krok().
    ~Prikaz() { sqlite3_reset(st); }
    // A copy would hold the same statement, and the end of its scope would rewind it while the
    // other was still reading rows.
    Prikaz(const Prikaz&) = delete;
    Prikaz& operator=(const Prikaz&) = delete;
    // False ends a reading loop; it comes at the end of the rows and for any other step result
    // that is not a row.
    bool krok() { return sqlite3_step(st) == SQLITE_ROW; }
    // SQLite reads a NULL column as 0 here and in f(), so a query that must tell the two apart
    // needs coalesce or a check of the column type.
    int i(int c) const { return sqlite3_column_int(st, c); }
    double f(int c) const { return sqlite3_column_double(st, c); }
    QString t(int c) const
    {
        // A NULL column gives a null pointer, which fromUtf8 turns into a null QString.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    }
};

QString tabulka(const QString& t)
{
    // A table name cannot be bound as a parameter, so it goes into the SQL text as a quoted
    // identifier.
    return zdb::Database::quoted(t);
}

}  // namespace

// ---- head-to-head ------------------------------------------------------------------------------

int VzajemneZapasy(Session& S, const TVzajemneDotaz& d, int& PocetZap, int& Remizy, TVzajemneSoucty& Doma,
                   TVzajemneSoucty& Vse)
{
    // The outputs are cleared before the check of S.Data, so a caller gets zeros and not its old
    // values when there is no data module.
    PocetZap = 0;
    Remizy = 0;
    Doma = TVzajemneSoucty();
    Vse = TVzajemneSoucty();
    int remiz = 0, body = 0, maximum = 0;
    if (!S.Data)
        return 100;
    // Point schemes are kept by competition for the length of the call, so a competition met in
    // several matches is loaded once. References to the map's elements stay valid when it grows,
    // which lets the lambda return one.
    std::unordered_map<int, TBodySouteze> schemata;
    auto bodySouteze = [&](int soutez) -> const TBodySouteze& {
        auto it = schemata.find(soutez);
        if (it == schemata.end()) {
            TBodySouteze b;
            LoadCompetitionPoints(S, soutez, b);
            // Without UspesnostBody the competition's own points give way to a common scale of 2
            // for a win and 1 for a draw, so matches from competitions with different scoring
            // weigh the same.
            if (!d.UspesnostBody) {
                b.ZaVyhru = 2;
                b.ZaVyhruP = 1;
                b.ZaRemizu = 1;
                b.ZaProhru = 0;
            }
            it = schemata.emplace(soutez, b).first;
        }
        return it->second;
    };
    // A year counts as 365 days and one day is added: with Datum 45000 and VzajemneLet 2 the
    // window starts at 44269. Its upper end is exclusive, so the analysed match itself is not
    // counted.
    const double od = d.Datum - 1 - d.VzajemneLet * 365.0;
    // The parameters ?1 and ?2 are the stored home and away team; the two passes below use the
    // same text and only exchange these two values.
    const QString sql = QStringLiteral("SELECT Soutez, GoluDomaci, GoluHoste, Vysledek, KodZapasu FROM %1 "
                                       "WHERE KodDom = ?1 AND KodHos = ?2 AND Datum >= ?3 AND Datum < ?4 AND Odehrano "
                                       "ORDER BY Datum, Cas, KodZapasu")
                            .arg(tabulka(d.Tabulka));
    // Goals of a match; after extra time with goal criteria the score after regular time.
    auto goly = [&](const Prikaz& p, bool prodl, int& g1, int& g2) {
        g1 = p.i(1);
        g2 = p.i(2);
        if (d.SGoly && prodl) {
            int casti[24];
            int s1 = 0, s2 = 0;
            // Both steps must succeed: the part scores have to be readable and CheckPartScores has
            // to accept them against the final score before s1 and s2 replace it.
            if (ReadPartScores(S, p.i(4), casti) && CheckPartScores(g1, g2, casti, s1, s2)) {
                g1 = s1;
                g2 = s2;
            } else {
                // Without usable part scores the lower count stands for both teams, as the match
                // was level before it was prolonged: 4:3 becomes 3:3.
                g1 = g2 = std::min(g1, g2);
            }
        }
    };
    // The first pass takes matches with the analysed home team at home, the second those with the
    // venues exchanged. Doma is filled by the first pass only, Vse by both.
    for (int strana = 0; strana < 2; ++strana) {
        // The second query is run only when one of these options is on; otherwise Vse ends up
        // equal to Doma.
        if (strana == 1 && !(d.VzajVse || d.CBVzajemne || d.GV || d.GVD))
            break;
        Prikaz p(S, sql);
        sqlite3_bind_int(p.st, 1, strana == 0 ? d.Domaci : d.Hoste);
        sqlite3_bind_int(p.st, 2, strana == 0 ? d.Hoste : d.Domaci);
        sqlite3_bind_double(p.st, 3, od);
        sqlite3_bind_double(p.st, 4, d.Datum);
        while (p.krok()) {
            const int soutez = p.i(0);
            // The filter comes before any counter, so a match of another competition leaves no
            // trace in the count, the goals or the points.
            if (d.StejnaSoutez && soutez != d.Soutez)
                continue;
            const TBodySouteze& b = bodySouteze(soutez);
            const int r = PackedByte(p.st, 3);
            const bool prodl = AfterExtraTime(r) || OnPenalties(r);
            int g1, g2;
            goly(p, prodl, g1, g2);
            ++PocetZap;
            maximum += b.ZaVyhru;
            if (strana == 0) {
                // g1 is the analysed home team's.
                for (TVzajemneSoucty* s : {&Doma, &Vse}) {
                    s->GolyDomaci += g1;
                    s->GolyHoste += g2;
                }
                // A prolonged match is a draw in the tallies whatever its score, while the points
                // follow the score left by goly. On the common scale 3:2 earns ZaVyhruP, which is
                // 1; once goly has levelled it to 2:2 it earns ZaRemizu.
                if (prodl) {
                    body += g1 > g2 ? b.ZaVyhruP : g1 < g2 ? b.ZaProhruP : b.ZaRemizu;
                    ++remiz;
                    ++Doma.Remizy;
                    ++Vse.Remizy;
                } else if (g1 == g2) {
                    body += b.ZaRemizu;
                    ++remiz;
                    ++Doma.Remizy;
                    ++Vse.Remizy;
                } else if (g1 > g2) {
                    body += b.ZaVyhru;
                    ++Doma.Vyhry;
                    ++Vse.Vyhry;
                } else {
                    body += b.ZaProhru;
                    ++Doma.Prohry;
                    ++Vse.Prohry;
                }
            } else {
                // The analysed home team played away: the stored away goals are its own.
                Vse.GolyDomaci += g2;
                Vse.GolyHoste += g1;
                // Same order of cases as in the first pass, with g2 as the team's own goals. The
                // Vse tallies are always kept; points and the draw count are added only with
                // VzajVse.
                if (prodl) {
                    ++Vse.Remizy;
                    if (d.VzajVse) {
                        body += g2 > g1 ? b.ZaVyhruP : g2 < g1 ? b.ZaProhruP : b.ZaRemizu;
                        ++remiz;
                    }
                } else if (g1 == g2) {
                    ++Vse.Remizy;
                    if (d.VzajVse) {
                        body += b.ZaRemizu;
                        ++remiz;
                    }
                } else if (g2 > g1) {
                    ++Vse.Vyhry;
                    if (d.VzajVse)
                        body += b.ZaVyhru;
                } else {
                    ++Vse.Prohry;
                    if (d.VzajVse)
                        body += b.ZaProhru;
                }
            }
        }
    }
    // Draws become a percentage of the counted matches, 1 of 3 giving 33; with no match Remizy
    // stays 0.
    if (PocetZap >= 1)
        Remizy = zaokrouhli(remiz * 100.0 / PocetZap);
    // Points gained as a percentage of a win in every counted match. On the common scale a win and
    // a draw make 3 of 4, which is 75. With nothing counted the result is 100, so callers must
    // look at PocetZap to tell that from a full score.
    return maximum > 0 ? zaokrouhli(body * 100.0 / maximum) : 100;
}

QString MinZapas(Session& S, const QString& Tabulka, int Dom, int Hos, double Datum)
{
    // The HTML space is the answer when no earlier match is found, so the result is never an empty
    // string.
    QString vysl = QStringLiteral("&nbsp;");
    if (!S.Data)
        return vysl;
    Prikaz p(S, QStringLiteral("SELECT GoluDomaci, GoluHoste, Vysledek, Datum FROM %1 WHERE KodDom = ?1 AND "
                               "KodHos = ?2 AND Odehrano AND Datum < ?3 ORDER BY Datum DESC, Cas DESC, KodZapasu DESC")
                    .arg(tabulka(Tabulka)));
    sqlite3_bind_int(p.st, 1, Dom);
    sqlite3_bind_int(p.st, 2, Hos);
    sqlite3_bind_double(p.st, 3, Datum);
    QStringList skore;
    // At most two results are collected, newest first. The size is tested before the step, so no
    // further row is read once two are held.
    while (skore.size() < 2 && p.krok()) {
        // A match rejected here does not use up one of the two places; the loop goes on to the
        // next older one.
        if (!IsBeforeAsOfDate(S, p.f(3)))
            continue;
        const int r = PackedByte(p.st, 2);
        // Builds a text such as 3:2P or 3:2NP, and two results are joined as "3:2P, 1:0" with the
        // newer one in front.
        skore << QString::number(p.i(0)) + QLatin1Char(':') + QString::number(p.i(1)) +
                     (AfterExtraTime(r) ? QStringLiteral("P") : QString()) +
                     (OnPenalties(r) ? QStringLiteral("NP") : QString());
    }
    if (!skore.isEmpty())
        vysl = skore.join(QStringLiteral(", "));
    return vysl;
}

// ---- common opponents --------------------------------------------------------------------------

namespace {

// A record seen from one team's side. SpoctiProti keeps one for each opponent and then adds up the
// wins, draws and losses of the shared opponents in two more.
struct Bilance {
    int zapasu = 0, vyhry = 0, remizy = 0, prohry = 0, dali = 0, dostali = 0;
};

// An unknown competition or a NULL surface gives 0. Code 4 is folded into 1, so competitions with
// either code pass as the same surface in SpoctiProti.
int povrchSouteze(Session& S, int soutez)
{
    Prikaz p(S, QStringLiteral("SELECT KPovrch FROM Souteze WHERE \"Kod souteze\" = ?1"));
    sqlite3_bind_int(p.st, 1, soutez);
    const int k = p.krok() ? p.i(0) : 0;
    return k == 4 ? 1 : k;
}

}  // namespace

// Each team's matches are tallied by opponent, and only opponents found in both tallies are
// summed. Direct matches between the two teams drop out by themselves, because neither team is its
// own opponent.
TProti SpoctiProti(Session& S, const TProtiDotaz& d)
{
    TProti r;
    if (!S.Data)
        return r;
    const int povrch = povrchSouteze(S, d.Soutez);
    // Start of the window: the whole day of ProtiKdy, or the match day less 30 days for each
    // month. With Datum 45000.75 and 6 months that is 45000 - 180 = 44820.
    const double od = d.ProtiOdKdy ? std::floor(d.ProtiKdy) : std::floor(d.Datum) - d.ProtiKolikMesicu * 30.0;
    const double doDne = std::floor(d.Datum);
    // Surfaces by competition, shared by both tally calls, so a competition is looked up once for
    // the two teams together.
    std::unordered_map<int, int> povrchy;
    auto tally = [&](int tym) {
        std::unordered_map<int, Bilance> b;
        // The match day itself is left out.
        Prikaz p(S, QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Soutez, Datum FROM %1 "
                                   "WHERE (KodDom = ?1 OR KodHos = ?1) AND Datum >= ?2 AND Datum < ?3 AND Odehrano")
                        .arg(tabulka(d.Tabulka)));
        sqlite3_bind_int(p.st, 1, tym);
        sqlite3_bind_double(p.st, 2, od);
        sqlite3_bind_double(p.st, 3, doDne);
        // The rows are copied out before they are judged, so the queries of povrchSouteze do not
        // run between two steps of this statement. The entry data[k] is the date belonging to
        // radky[k]; both must be filled together.
        std::vector<std::array<int, 5>> radky;
        std::vector<double> data;
        while (p.krok()) {
            radky.push_back({p.i(0), p.i(1), p.i(2), p.i(3), p.i(4)});
            data.push_back(p.f(5));
        }
        for (size_t k = 0; k < radky.size(); ++k) {
            const auto& z = radky[k];
            if (d.StejnyPovrch) {
                auto it = povrchy.find(z[4]);
                if (it == povrchy.end())
                    it = povrchy.emplace(z[4], povrchSouteze(S, z[4])).first;
                if (it->second != povrch)
                    continue;
            }
            if (!IsBeforeAsOfDate(S, data[k]))
                continue;
            // Turns the row to the side of tym: a stored 1:3 with tym as the away team gives f = 3
            // and a = 1, hence a win.
            const bool doma = z[0] == tym;
            const int souper = doma ? z[1] : z[0];
            const int f = doma ? z[2] : z[3], a = doma ? z[3] : z[2];
            Bilance& x = b[souper];
            ++x.zapasu;
            x.dali += f;
            x.dostali += a;
            if (f > a)
                ++x.vyhry;
            else if (f == a)
                ++x.remizy;
            else
                ++x.prohry;
        }
        return b;
    };
    const auto dom = tally(d.Domaci);
    const auto hos = tally(d.Hoste);
    Bilance sd, sh;
    // Only opponents present in both maps count. PSouperu is the number of such opponents, not of
    // matches, and an opponent met more often weighs more in the sums.
    for (const auto& [souper, bd] : dom) {
        const auto it = hos.find(souper);
        if (it == hos.end())
            continue;
        ++r.PSouperu;
        sd.vyhry += bd.vyhry;
        sd.remizy += bd.remizy;
        sd.prohry += bd.prohry;
        sh.vyhry += it->second.vyhry;
        sh.remizy += it->second.remizy;
        sh.prohry += it->second.prohry;
    }
    auto procent = [](const Bilance& b) {
        const int n = b.vyhry + b.remizy + b.prohry;
        // A draw is worth half a win: 3 wins, 1 draw and 1 loss give 3.5 * 100 / 5 = 70. The
        // factor 0.5 also keeps the division in floating point. No matches give 0.
        return n >= 1 ? zaokrouhli((b.vyhry + 0.5 * b.remizy) * 100 / n) : 0;
    };
    r.ProtiD = procent(sd);
    r.ProtiH = procent(sh);
    return r;
}

// A positive ProtiRozdil speaks for the home team, and both limits are inclusive. With MezProti 15
// and MinZap 3, a difference of 20 over 4 opponents gives "1", -15 over 3 gives "2", and 20 over 2
// gives the blank. With MezProti 0 an even balance gives "1", since that test comes first.
QString TipProti(int ProtiRozdil, int PSouperu, int MezProti, int MinZap)
{
    if (ProtiRozdil >= MezProti && PSouperu >= MinZap)
        return QStringLiteral("1");
    if (ProtiRozdil <= -MezProti && PSouperu >= MinZap)
        return QStringLiteral("2");
    return QStringLiteral(" ");
}

// Sets the tip of every TipVse row again from the stored difference and number of opponents, with
// the same limits as TipProti, and judges the tips of played matches. All rows are read first and
// written afterwards, so the table is not changed under the running query.
void NatipujProti(Session& S, int MezProti, int MinZap)
{
    if (!S.Data)
        return;
    zdb::Database& db = S.Data->DBZon;
    if (!db.tableExists(QStringLiteral("TipVse")))
        return;
    struct Zmena {
        qint64 kod;
        QString tip;
        QVariant vyslo;
    };
    std::vector<Zmena> zmeny;
    {
        Prikaz p(S, QStringLiteral("SELECT Kod, coalesce(ProtiRozdil, 0), coalesce(PSouperu, 0), coalesce(GoluHoste, ''), "
                                   "coalesce(GoluDOmaci, 0), coalesce(GoluH, 0), coalesce(Odehrano, 0), ProtiVyslo "
                                   "FROM TipVse"));
        while (p.krok()) {
            // The letter P in the away goals' text marks extra time or penalties. Such a match
            // counts as undecided even though its goals differ, so a tip on either team fails: 2:1
            // makes tip "1" an "Ano", 2:1P makes it a "Ne".
            const bool nerozhodnuto = p.t(3).contains(QLatin1Char('P')) || p.i(4) == p.i(5);
            Zmena z{sqlite3_column_int64(p.st, 0), QString(), QVariant()};
            // The stored verdict is the starting value, with NULL kept as NULL, so a branch below
            // that sets no verdict writes the old one back.
            if (sqlite3_column_type(p.st, 7) != SQLITE_NULL)
                z.vyslo = p.t(7);
            const bool odehrano = p.i(6) != 0;
            if (p.i(1) >= MezProti && p.i(2) >= MinZap) {
                z.tip = QStringLiteral("1");
                if (odehrano)
                    z.vyslo = p.i(5) >= p.i(4) || nerozhodnuto ? QStringLiteral("Ne") : QStringLiteral("Ano");
            } else if (p.i(1) > -MezProti || p.i(2) < MinZap) {
                // Reached when the difference lies between the limits or there are too few
                // opponents; what remains for the last branch is a difference of at most -MezProti
                // with enough of them.
                z.tip = QStringLiteral(" ");
            } else {
                z.tip = QStringLiteral("2");
                if (odehrano)
                    z.vyslo = p.i(4) >= p.i(5) || nerozhodnuto ? QStringLiteral("Ne") : QStringLiteral("Ano");
            }
            zmeny.push_back(std::move(z));
        }
    }
    // One transaction covers all updates, so they do not have to be committed row by row.
    zdb::Transaction tx(db);
    for (const Zmena& z : zmeny)
        db.exec(QStringLiteral("UPDATE TipVse SET TipProti = ?, ProtiVyslo = ? WHERE Kod = ?"), {z.tip, z.vyslo, z.kod});
    tx.commit();
    db.touch(QStringLiteral("TipVse"));
}

// ---- the row ----------------------------------------------------------------------------------

namespace {

// ASCII case folded: the column names are plain ASCII.
inline unsigned char maleAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The columns' names and an open-addressing table over them, hashed without case: rows are
// filled by name many times per match, so a look-up neither allocates nor folds a copy.
struct Sloupce {
    // The position of a name in jmena is also its position in male and in the hodnoty_ of every
    // TRadekTipVse; the three must stay in step.
    QStringList jmena;
    std::vector<QByteArray> male;  // lower-case names, by index
    // Must be a power of two, because the mask Slotu - 1 takes the place of a division when a slot
    // is chosen.
    static constexpr size_t Slotu = 1024;
    // Holds an index into jmena, or -1 for a free slot.
    std::array<int, Slotu> sloty;

    // Each byte is folded before it is mixed in, so "KodDom" and "KODDOM" start at the same slot.
    // The arithmetic is unsigned and may wrap.
    static quint32 hash(const char* s)
    {
        quint32 h = 2166136261u;
        for (; *s; ++s)
            h = (h ^ maleAscii(static_cast<unsigned char>(*s))) * 16777619u;
        return h;
    }

    Sloupce()
    {
        sloty.fill(-1);
        for (const zdb::ColumnDef& c : SchemaDef(QStringLiteral("TipVse")).columns) {
            // The key Kod gets no place in the row, so set() and get() cannot be used with it.
            if (c.name.compare(QLatin1String("Kod"), Qt::CaseInsensitive) == 0)
                continue;
            const int i = static_cast<int>(jmena.size());
            jmena << c.name;
            male.push_back(c.name.toLower().toLatin1());
            size_t k = hash(male.back().constData()) & (Slotu - 1);
            // On a collision the next free slot is taken, wrapping at the end of the table; najdi
            // walks the same path.
            while (sloty[k] >= 0)
                k = (k + 1) & (Slotu - 1);
            sloty[k] = i;
        }
        // Keeping the table less than half full leaves free slots, which najdi needs to end its
        // search for an unknown name.
        Q_ASSERT(jmena.size() * 2 < qsizetype(Slotu));
    }

    int najdi(const char* jmeno) const
    {
        // Starts at the name's slot and goes on until the name is found or a free slot proves that
        // it is absent.
        for (size_t k = hash(jmeno) & (Slotu - 1); sloty[k] >= 0; k = (k + 1) & (Slotu - 1)) {
            const char* a = male[static_cast<size_t>(sloty[k])].constData();
            const char* b = jmeno;
            while (*a && *a == static_cast<char>(maleAscii(static_cast<unsigned char>(*b)))) {
                ++a;
                ++b;
            }
            // Both strings must end together; otherwise "DV" would match the beginning of "DVyh".
            if (!*a && !*b)
                return sloty[k];
        }
        return -1;
    }
};

const Sloupce& sloupceTipVse()
{
    // Built at the first call and then kept for the rest of the run, so all rows share one order
    // of columns.
    static const Sloupce s;
    return s;
}

// The name must be a TipVse column other than Kod. A misspelt one stops a debug build here and
// shows the name.
int indexSloupce(const char* jmeno)
{
    const int i = sloupceTipVse().najdi(jmeno);
    Q_ASSERT_X(i >= 0, "TRadekTipVse", jmeno);
    return i;
}

}  // namespace

// Starts with one null value for each column, in the order given by sloupce().
TRadekTipVse::TRadekTipVse() : hodnoty_(sloupceTipVse().jmena.size()) {}

const QStringList& TRadekTipVse::sloupce()
{
    return sloupceTipVse().jmena;
}

void TRadekTipVse::set(const char* sloupec, const QVariant& v)
{
    hodnoty_[indexSloupce(sloupec)] = v;
}

QVariant TRadekTipVse::get(const char* sloupec) const
{
    return hodnoty_[indexSloupce(sloupec)];
}

// An unset value reads as 0; where that matters, ask prazdny() first, as ProhodDomaciHoste does.
int TRadekTipVse::cislo(const char* sloupec) const
{
    return get(sloupec).toInt();
}

QString TRadekTipVse::text(const char* sloupec) const
{
    return get(sloupec).toString();
}

bool TRadekTipVse::prazdny(const char* sloupec) const
{
    return get(sloupec).isNull();
}

// Exchanges the values whatever they are, nulls included, so a second call with the same names
// restores the row.
void TRadekTipVse::prohod(const char* a, const char* b)
{
    std::swap(hodnoty_[indexSloupce(a)], hodnoty_[indexSloupce(b)]);
}

void TRadekTipVse::clear()
{
    // Only the values are emptied; the length stays, because the column indexes must remain valid.
    for (QVariant& v : hodnoty_)
        v = QVariant();
}

// ---- names and headings ----------------------------------------------------------------------

QString JmenoSeZnackami(Session& S, int Tym, int Soutez, bool CBNasazeni, int* Vyska)
{
    QString jmeno = TeamName(S, Tym);
    if (!S.Data)
        return jmeno;
    // A team without a positive Narodnost, or without a TYMSESK row, keeps its plain name, and
    // neither the marks nor the height are looked up.
    int narodnost = 0;
    {
        Prikaz p(S, QStringLiteral("SELECT Narodnost FROM TYMSESK WHERE Kod = ?1"));
        sqlite3_bind_int(p.st, 1, Tym);
        if (p.krok())
            narodnost = p.i(0);
    }
    if (narodnost <= 0)
        return jmeno;
    {
        Prikaz p(S, QStringLiteral("SELECT Levak, Vyska FROM Infoteni WHERE KodTymu = ?1"));
        sqlite3_bind_int(p.st, 1, Tym);
        if (p.krok()) {
            if (p.i(0))
                jmeno += QStringLiteral(" /LH/");
            // The height is written only when it is known. The caller has to preset the variable,
            // and may pass null if it does not want the height.
            if (Vyska && p.i(1) > 0)
                *Vyska = p.i(1);
        }
    }
    // The seeding belongs to a team within one competition, hence both keys. It follows the /LH/
    // mark, and a value of 0 or less adds nothing.
    if (CBNasazeni) {
        Prikaz p(S, QStringLiteral("SELECT VychSilaD FROM Tymy WHERE Soutez = ?1 AND KodTymu = ?2"));
        sqlite3_bind_int(p.st, 1, Soutez);
        sqlite3_bind_int(p.st, 2, Tym);
        if (p.krok() && p.i(0) > 0)
            jmeno += QStringLiteral(" [") + SeedText(p.i(0)) + QLatin1Char(']');
    }
    return jmeno;
}

QString NadpisSouteze(Session& S, int KodSouteze)
{
    if (!S.Data)
        return QString();
    int sport = 0, sout = 0, povrch = 0, dotace = 0;
    QString kNazvu, stat;
    {
        Prikaz p(S, QStringLiteral("SELECT KodSport, Sout, coalesce(KPovrch, 0), coalesce(Dotace, 0), "
                                   "coalesce(KNazvu, ''), coalesce(Stat, '') FROM Souteze WHERE \"Kod souteze\" = ?1"));
        sqlite3_bind_int(p.st, 1, KodSouteze);
        // An unknown competition gives an empty heading, not one with blank parts.
        if (!p.krok())
            return QString();
        sport = p.i(0);
        sout = p.i(1);
        povrch = p.i(2);
        dotace = p.i(3);
        kNazvu = p.t(4).trimmed();
        stat = p.t(5).trimmed();
    }
    const QString Sp = povrch > 0 ? S.Data->VratPovrch(povrch) : QString();
    const QString D = QString::number(dotace);
    QString ozdoba;
    // Prize money and surface share one pair of brackets. With 500, surface "Clay", name "Open"
    // and state "CZ" the steps build " ($500, Clay)", then " Open ($500, Clay)", then " Open
    // ($500, Clay) (CZ)".
    if (dotace < 1)
        ozdoba = Sp.isEmpty() ? QString() : QLatin1Char('(') + Sp + QLatin1Char(')');
    else
        ozdoba = Sp.isEmpty() ? QStringLiteral(" ($") + D + QLatin1Char(')')
                              : QStringLiteral(" ($") + D + QStringLiteral(", ") + Sp + QLatin1Char(')');
    if (!kNazvu.isEmpty())
        ozdoba = QLatin1Char(' ') + kNazvu + ozdoba;
    if (!stat.isEmpty())
        ozdoba += QStringLiteral(" (") + stat + QLatin1Char(')');
    return SportOrderText(S, sport) + QLatin1Char('@') + S.Data->VratSout(sout) + ozdoba;
}

// ---- home and away exchanged -----------------------------------------------------------------

void ProhodDomaciHoste(Session& S, TRadekTipVse& r, const TProhozeni& p)
{
    // Columns that trade places when the teams do. No name occurs in two pairs, so the order of
    // the swaps does not matter; a new pair has to keep to that. Of the odds, 1 goes with 2 and 10
    // with 02.
    static const char* const dvojice[][2] = {
        {"PGDDC", "PGDHC"}, {"PGDDD", "PGDHV"}, {"PGSDC", "PGSHC"}, {"PGSDD", "PGSHV"}, {"GKDC", "GKHC"},
        {"GKDD", "GKHV"}, {"GKSDC", "GKSHC"}, {"GKSDD", "GKSHV"}, {"CZDC", "CZHC"}, {"CZDD", "CZHV"},
        {"DCSoucG", "HCSoucG"}, {"DDSoucG", "HVSoucG"}, {"XDMax", "DMax"}, {"XDDMax", "DDMax"}, {"XHMax", "HMax"},
        {"XHHMax", "HHMax"}, {"VkaD", "VkaH"}, {"GDC", "GHC"}, {"OGDC", "OGHC"}, {"GDD", "GHV"}, {"OGDD", "OGHV"},
        {"VV", "VP"}, {"VDV", "VDP"}, {"FavDC", "FavHC"}, {"FavDD", "FavHV"}, {"OutDC", "OutHC"},
        {"OutDD", "OutHV"}, {"DZap", "HZap"}, {"DV", "HV"}, {"DR", "HR"}, {"DP", "HP"}, {"DDZap", "VHZap"},
        // The goal counters over all matches take the values of the team now in their place
        // measured with that place's criteria, which their companions hold.
        {"DCDalG", "DNeRem"}, {"HCDalG", "DNePr"}, {"DCDosG", "DNeVyh"}, {"HCDosG", "DRem"},
        {"SpecD", "SpecH"}, {"KodDom", "KodHos"}, {"PDom", "PHos"}, {"GoluDOmaci", "GoluH"},
        {"ProtiD", "ProtiH"}, {"K1", "K2"}, {"K10", "K02"}, {"PorDom", "PorHos"},
        {"DVyh", "HPro"}, {"DPro", "HVyh"}, {"DDVyh", "HVPro"}, {"DDPro", "HVVyh"}, {"DDNePr", "HVNePr"},
        {"DDRem", "HVRem"}, {"DDNeRem", "HVNeRem"}, {"DDNeVyh", "HVNeVyh"},
        {"KMaxV1", "KMaxV2"}, {"P1", "P2"}, {"P10", "P02"}, {"M1", "M2"}, {"M10", "M02"}, {"N1", "N2"},
        {"N10", "N02"}, {"DUspC", "HUspC"}, {"DUspD", "HUspV"}, {"DDDalG", "HVDalG"}, {"DDDosG", "HVDosG"},
        {"ZtrataPrvniDom", "ZtrataPrvniHos"}, {"DalDC", "DalHC"}, {"DalDD", "DalHV"}};
    for (const auto& d : dvojice)
        r.prohod(d[0], d[1]);
    // 3 - x turns 1 into 2 and 2 into 1; any other value names neither team and is left alone.
    if (r.cislo("Favorit") == 1 || r.cislo("Favorit") == 2)
        r.set("Favorit", 3 - r.cislo("Favorit"));
    // From here on KodDom and KodHos are already exchanged. The names are built afresh from them,
    // and a height found on the way replaces the swapped one.
    const int soutez = r.cislo("KodSouteze");
    for (const bool domaci : {false, true}) {
        const int tym = r.cislo(domaci ? "KodDom" : "KodHos");
        int vyska = 0;
        r.set(domaci ? "Domaci" : "Hoste", JmenoSeZnackami(S, tym, soutez, p.CBNasazeni, &vyska));
        if (vyska > 0)
            r.set(domaci ? "VkaD" : "VkaH", vyska);
    }
    // Has to follow the building of the names, which would overwrite the positions. They stand on
    // the inner sides: the home name ends in " (3)", the away name begins with "(5) ".
    if (p.CBPoradiTymu) {
        if (r.cislo("PDom") > 0)
            r.set("Domaci", r.text("Domaci") + QStringLiteral(" (") + QString::number(r.cislo("PDom")) + QLatin1Char(')'));
        if (r.cislo("PHos") > 0)
            r.set("Hoste", QLatin1Char('(') + QString::number(r.cislo("PHos")) + QStringLiteral(") ") + r.text("Hoste"));
    }
    // The away goals' text carries the marks of the whole match, so it is rebuilt from the swapped
    // number and not exchanged: 2 after extra time becomes "2P". NatipujProti looks for that P.
    if (!r.prazdny("GoluH"))
        r.set("GoluHoste", QString::number(r.cislo("GoluH")) + (p.PoProdlouzeni ? QStringLiteral("P") : QString()) +
                               (p.NaPenalty ? QStringLiteral("NP") : QString()) +
                               (p.Kontumace ? QStringLiteral("K") : QString()) +
                               (p.Neutralni ? QStringLiteral("NH") : QString()));
    // An unset value must stay unset; cislo() would read it as 0 and set() would store that as a
    // real difference.
    auto zaporne = [&](const char* s) {
        if (!r.prazdny(s))
            r.set(s, -r.cislo(s));
    };
    auto zrcadlo = [&](const char* s) {
        if (!r.prazdny(s))
            r.set(s, MirrorTipText(r.text(s)));
    };
    zaporne("ProtiRozdil");
    zrcadlo("TipProti");
    // No prognosis stays no prognosis.
    if (r.cislo("Prognoza") != -9898)
        zaporne("Prognoza");
    zrcadlo("Tip");
    zrcadlo("VasTip");
    // The head-to-head percentage passes to the other team as its complement, 70 becoming 30.
    if (!r.prazdny("Vzajemne"))
        r.set("Vzajemne", 100 - r.cislo("Vzajemne"));
    zrcadlo("TipMaxOdchylka");
    zrcadlo("TipMaxOdchylkaHist");
    zrcadlo("TipMinOdchylkaHist");
    zrcadlo("TipMaxOdchylkaV");
    // Differences kept as absolute values have no direction, so they are the same for both orders
    // of the teams.
    if (!p.RozdAbsolutne) {
        zaporne("RozdilBodu");
        zaporne("RozdilUmisteni");
        zaporne("RozdilUsp");
    }
}
