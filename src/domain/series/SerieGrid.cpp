// The series grid: columns, cells, sums and status lines per series type.
#include "domain/series/SerieGrid.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/TeamNames.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// A lone carriage return parts the lines of every status text built below.
const QString CR = QStringLiteral("\r");

// Both arguments are narrowed to int, so sums passed here have to stay within int range.
QString P(qint64 x, qint64 y) { return PercentText(int(x), int(y)); }
QString N(qint64 x) { return QString::number(x); }

// Middle value of a three-bin line, 0 when the id is not one.
int binMiddle(int id)
{
    // The middle value c stands for three bins: 0 to c-1, exactly c, and c+1 or more. Id 8 gives
    // 5, hence 0-4, 5 and 6+. Zero can mean "not such a line" because no entry has the middle 0.
    switch (id) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 8: return 5;
    case 9: return 6;
    case 10: return 7;
    case 14: return 8;
    case 15: return 9;
    case 16: return 10;
    default: return 0;
    }
}

// Whole part of a half line, 0 when the id is not one.
int halfLine(int id)
{
    static const int ids[] = {4, 5, 6, 11, 12, 13, 17, 18, 19, 20, 29, 30, 31, 32, 33, 34, 21, 22, 23, 24, 25, 26, 27, 28};
    static const int xs[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 55, 60, 65, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195};
    for (size_t i = 0; i < std::size(ids); ++i)
        if (ids[i] == id)
            return xs[i];
    return 0;
}

// Caption of a line in the picker. The ids of the two helpers do not overlap and 7 is in neither,
// so the order of the tests does not matter. Id 5 gives "-2.5 | +2.5"; an id unknown to all three
// gives an empty text.
QString lineText(int id)
{
    if (const int c = binMiddle(id))
        return QStringLiteral("0-%1 | %2 | %3+").arg(c - 1).arg(c).arg(c + 1);
    if (const int x = halfLine(id))
        return QStringLiteral("-%1.5 | +%1.5").arg(x);
    if (id == 7)
        return QStringLiteral("0 | 1-2 | 3-4 | 5-6 | 7+");
    return {};
}

// In series mode the cell holds "current / longest", otherwise a plain count. SerieSrovnej
// recognises the series form by its slash and splits there, so the two have to change together.
// The view v is 0 for all matches, 1 for home, 2 for away.
template <class T>
QString cell(const T& s, int v, bool serie)
{
    if (serie)
        return N(s.run(v)) + QStringLiteral(" / ") + N(s.longest(v));
    return N(s.count(v));
}

// Same two forms as cell, taken for part k of the match instead of the whole.
template <class T>
QString partCell(const T& s, int v, int k, bool serie)
{
    if (serie)
        return N(s.run(v, k)) + QStringLiteral(" / ") + N(s.longest(v, k));
    return N(s.count(v, k));
}

// Fewer than one match gives an empty text, which also keeps the division away from zero. Type 4
// can reach this when every match of a record lacks its part scores.
QString average(qint64 goals, qint64 matches)
{
    return matches < 1 ? QString() : ztext::formatFloat(QStringLiteral("0.00"), double(goals) / double(matches));
}

// Running sums over the accepted rows. The meaning of a slot depends on the series type: rowOf
// fills it and status reads it back, so both must agree on the index. Types 5 and 6 need the most
// slots, nine.
struct Soucty {
    qint64 S[10] = {};
    // The number of matches used as the base of the percentages; type 0 leaves it at zero and
    // takes the base from its own three sums.
    qint64 M = 0;
};

// The goal-line columns of type 1: the triplets, and the headings when asked for (the rows need
// only the triplets).
template <class R>
struct Linie {
    // Stays empty when goalLines is called without headings.
    QStringList heads;
    const TPoleSerieT<typename R::Counter>* fields[5] = {};
    int count = 0;
};

// Chooses headings and triplets in one place, so a column and its heading cannot drift apart.
// build calls it once with headings on an empty record, and rowOf calls it without them for each
// row of type 1.
template <class R>
Linie<R> goalLines(const R& r, const TSerieZobrazeni& z, bool withHeads)
{
    Linie<R> l;
    // The heading comes as a callable, so its text is not even built when only the triplets are
    // wanted. The field is kept by address, not copied.
    auto add = [&l, withHeads](const auto& head, const auto& f) {
        if (withHeads)
            l.heads << head();
        l.fields[l.count++] = &f;
    };
    const int id = z.Linie;
    if (id == 0) {
        // The arrays start at -2: the whole-goal column reads line n - 1.
        const int n = std::clamp(z.MezSouctu, -1, TGolovaRadaT<uint8_t>::High);
        auto t = [n] { return N(n); };
        if (z.CeleBramky) {
            // With n = 2 the three columns are fewer than 2 (PodGolu[1]), exactly 2, and more than
            // 2. The half-line branch below has no exact column, since nothing can equal 2.5.
            add([&] { return QStringLiteral("-") + t() + QStringLiteral(" G"); }, r.PodGolu[n - 1]);
            add([&] { return t() + QStringLiteral(" G"); }, r.PresneG[n]);
            add([&] { return QStringLiteral("+") + t() + QStringLiteral(" G"); }, r.NadGolu[n]);
        } else {
            add([&] { return QStringLiteral("-") + t() + QStringLiteral(".5 G"); }, r.PodGolu[n]);
            add([&] { return QStringLiteral("+") + t() + QStringLiteral(".5 G"); }, r.NadGolu[n]);
        }
    } else if (const int c = binMiddle(id)) {
        // For c = 3 the columns are 0-2 from PodGolu[2], 3 from PresneG[3] and 4+ from NadGolu[3],
        // so each goal total falls into one bin only.
        add([c] { return QStringLiteral("0-%1 G").arg(c - 1); }, r.PodGolu[c - 1]);
        add([c] { return QStringLiteral("%1 G").arg(c); }, r.PresneG[c]);
        add([c] { return QStringLiteral("%1+ G").arg(c + 1); }, r.NadGolu[c]);
    } else if (const int x = halfLine(id)) {
        add([x] { return QStringLiteral("-%1.5 G").arg(x); }, r.PodGolu[x]);
        add([x] { return QStringLiteral("+%1.5 G").arg(x); }, r.NadGolu[x]);
    } else if (id == 7) {
        // The five bins meet without a gap: the last one, 7+, is "more than 6" and therefore reads
        // index 6.
        add([] { return QStringLiteral("0 G"); }, r.PresneG[0]);
        add([] { return QStringLiteral("1-2 G"); }, r.G12);
        add([] { return QStringLiteral("3-4 G"); }, r.G34);
        add([] { return QStringLiteral("5-6 G"); }, r.G56);
        add([] { return QStringLiteral("7+ G"); }, r.NadGolu[6]);
    } else {
        // Reached by any id not handled above, including the 99 that SerieGolovaLinie gives to the
        // odd/even entry.
        add([] { return QStringLiteral("Sudý"); }, r.Sudy);
        add([] { return QStringLiteral("Lichý"); }, r.Lichy);
    }
    return l;
}

// Headings of columns 1 onward; column 0, the name, is not among them. Their number and order have
// to match the cells rowOf appends for the same type. Only type 1 uses lineHeads.
QStringList headings(const TSerieZobrazeni& z, const QStringList& lineHeads)
{
    const QString n = N(z.MezSouctuH);
    switch (z.Typ) {
    case 0:
    case 4:
        return {QStringLiteral("Z"), QStringLiteral("+"), QStringLiteral("="), QStringLiteral("-"),
                z.Typ == 0 ? QStringLiteral("+= ") : QStringLiteral("+="), QStringLiteral("+-"), QStringLiteral("-="),
                QStringLiteral("Dali"), QStringLiteral("Dostali")};
    case 1:
        return QStringList{QStringLiteral("Z")} + lineHeads;
    case 2:
        return {QStringLiteral("Z"), QStringLiteral("Dali G"), QStringLiteral("NeDali G"), QStringLiteral("Dost G"),
                QStringLiteral("NeDost G"), QStringLiteral("První G")};
    case 3:
        return {QStringLiteral("Z"), QStringLiteral("+ 1"), QStringLiteral("+ 2+"), QStringLiteral("+ ") + n + QStringLiteral("+"),
                QStringLiteral("- 1"), QStringLiteral("- 2+"), QStringLiteral("- ") + n + QStringLiteral("+")};
    case 5:
        if (z.ViceGolu)
            return {QStringLiteral("Z"), QStringLiteral("1 > 2"), QStringLiteral("1 = 2"), QStringLiteral("1 < 2")};
        // Type 5 without ViceGolu shows the same nine combinations as type 6 and shares its
        // headings.
        [[fallthrough]];
    case 6:
        return {QStringLiteral("Z"), QStringLiteral("+ +"), QStringLiteral("+ ="), QStringLiteral("+ -"), QStringLiteral("= +"),
                QStringLiteral("= ="), QStringLiteral("= -"), QStringLiteral("- +"), QStringLiteral("- ="), QStringLiteral("- -")};
    case 7:
        return {QStringLiteral("Z"), QStringLiteral("+ +"), QStringLiteral("= ="), QStringLiteral("- -"),
                QStringLiteral("N + +"), QStringLiteral("N = ="), QStringLiteral("N - -")};
    default:
        // Type 8 has two cells, the run and its name, both without a heading.
        return {QString(), QString()};
    }
}

// Column 1 with the matches lacking part scores.
template <class R>
QString matchesWithMissing(const R& r, int v)
{
    // Gives for example "12(-3)" for 12 matches of which 3 lack part scores. SerieProcenta parses
    // this text again and takes 9 as its base, so the form with the minus matters.
    QString t = N(r.Zapasu[v]);
    if (r.ChybiCastiHry[v] >= 1)
        t += QStringLiteral("(-") + N(r.ChybiCastiHry[v]) + QStringLiteral(")");
    return t;
}

// Type 8: the longest-running series of the record.
template <class R>
QStringList longestRun(const R& r, const TSerieZobrazeni& z, int v)
{
    qint64 best = -1, cur = 0, lng = 0;
    QString name;
    bool any = false;
    // Keeps the best candidate so far. The comparison is strict, so on a tie the series offered
    // first stays, and a run of 0 is never taken. With 3 / 5 for wins and 4 / 4 for draws, RadMax
    // picks the wins by 5 over 4; without it the draws win by 4 over 3.
    auto take = [&](const QString& n, qint64 run, qint64 longest) {
        const qint64 cmp = z.RadMax ? longest : run;
        if (cmp > (any ? best : 0)) {
            best = cmp;
            cur = run;
            lng = longest;
            name = n;
            any = true;
        }
    };
    auto t = [&](const QString& n, const auto& f) { take(n, f.run(v), f.longest(v)); };
    t(QStringLiteral("výher"), r.Vyher);
    t(QStringLiteral("remíz"), r.Remiz);
    t(QStringLiteral("proher"), r.Proher);
    t(QStringLiteral("Nevýher"), r.NeVyher);
    if (!z.Sport300)
        t(QStringLiteral("Neremíz"), r.NeRemiz);
    t(QStringLiteral("Neproher"), r.NeProher);
    t(QStringLiteral("NeDali"), r.NeDaliGol);
    t(QStringLiteral("Nedostali"), r.NeDostaliGol);
    // The series of the four parts compete with those of the whole match; the prefix, such as "2)
    // ", tells which part the winner came from.
    for (int k = 1; k <= 4; ++k) {
        const QString p = N(k) + QStringLiteral(") ");
        auto c = [&](const QString& n, const auto& f) { take(p + n, f.run(v, k), f.longest(v, k)); };
        c(QStringLiteral("výher"), r.CastVyhra);
        c(QStringLiteral("proher"), r.CastProhra);
        c(QStringLiteral("remíz"), r.CastRemiza);
        c(QStringLiteral("Nevýher"), r.CastNeVyhra);
        c(QStringLiteral("Neproher"), r.CastNeProhra);
        if (!z.Sport300)
            c(QStringLiteral("Neremíz"), r.CastNeRemiza);
    }
    // When no series is running or was ever recorded, this gives "0 / 0" and an empty name.
    return {N(cur) + QStringLiteral(" / ") + N(lng), name};
}

// The cells of one record (columns 1 onward) and its sums; false when the record is skipped.
template <class R>
bool rowOf(const R& r, const TSerieZobrazeni& z, int v, QStringList& c, Soucty& s)
{
    const bool ser = z.Serie;
    switch (z.Typ) {
    case 0:
        // The match count has to be the first cell, because SerieProcenta takes its base from
        // there.
        c << N(r.Zapasu[v]) << cell(r.Vyher, v, ser) << cell(r.Remiz, v, ser) << cell(r.Proher, v, ser)
          << cell(r.NeProher, v, ser) << cell(r.NeRemiz, v, ser) << cell(r.NeVyher, v, ser);
        // Goals are stored in blocks of seven per view, slot 0 being the whole match and slot k
        // part k. Series mode shows goals per match, count mode the totals.
        if (ser)
            c << average(r.Dali[7 * v], r.Zapasu[v]) << average(r.Dostali[7 * v], r.Zapasu[v]);
        else
            c << N(r.Dali[7 * v]) << N(r.Dostali[7 * v]);
        // The sums ignore the displayed view: slot 0 holds home wins, slot 1 away wins, slot 2
        // home draws. Status prints them in the order 0, 2, 1.
        s.S[0] += r.Vyher.count(1);
        s.S[1] += r.Vyher.count(2);
        s.S[2] += r.Remiz.count(1);
        return true;
    case 1: {
        const Linie<R> l = goalLines(r, z, false);
        c.reserve(l.count + 1);
        c << N(r.Zapasu[v]);
        for (int i = 0; i < l.count; ++i)
            c << cell(*l.fields[i], v, ser);
        // In the view of all matches the sums use the home view, so that a match between two
        // listed teams counts once and not once for each side. The base is taken from the same
        // view.
        const int u = v == 0 ? 1 : v;
        for (int i = 0; i < l.count; ++i)
            s.S[i] += l.fields[i]->count(u);
        s.M += r.Zapasu[u];
        return true;
    }
    case 2: {
        // The test comes before anything is added to the sums, so a skipped record affects neither
        // the rows nor the status line.
        if (z.NeChybi && r.ChybiStrelci[1] != 0)
            return false;
        QString prvni = cell(r.PrvniGol, v, ser);
        if (!ser && r.ChybiStrelci[v] >= 1)
            prvni += QStringLiteral(" (-") + N(r.ChybiStrelci[v]) + QStringLiteral(")");
        c << N(r.Zapasu[v]) << cell(r.DaliGol, v, ser) << cell(r.NeDaliGol, v, ser) << cell(r.DostaliGol, v, ser)
          << cell(r.NeDostaliGol, v, ser) << prvni;
        s.S[0] += r.DaliGol.count(1);
        s.S[1] += r.NeDaliGol.count(1);
        s.S[2] += r.DostaliGol.count(1);
        s.S[3] += r.NeDostaliGol.count(1);
        s.S[4] += r.PrvniGol.count(1);
        s.S[5] += r.ChybiStrelci[1];
        s.M += r.Zapasu[1];
        return true;
    }
    case 3:
        c << N(r.Zapasu[v]) << cell(r.HV1, v, ser) << cell(r.H01, v, ser) << cell(r.H02, v, ser) << cell(r.HP1, v, ser)
          << cell(r.H10, v, ser) << cell(r.H20, v, ser);
        s.S[0] += r.HV1.count(1);
        s.S[1] += r.H01.count(1);
        s.S[2] += r.H02.count(1);
        s.S[3] += r.HP1.count(1);
        s.S[4] += r.H10.count(1);
        s.S[5] += r.H20.count(1);
        s.M += r.Zapasu[1];
        return true;
    case 4: {
        if (z.NeChybi && r.ChybiCastiHry[v] != 0)
            return false;
        const int k = z.CastZapasu;
        c << matchesWithMissing(r, v) << partCell(r.CastVyhra, v, k, ser) << partCell(r.CastRemiza, v, k, ser)
          << partCell(r.CastProhra, v, k, ser) << partCell(r.CastNeProhra, v, k, ser)
          << partCell(r.CastNeRemiza, v, k, ser) << partCell(r.CastNeVyhra, v, k, ser);
        // Matches that have part scores: with 12 played and 3 lacking them, the goal average is
        // divided by 9.
        const qint64 base = qint64(r.Zapasu[v]) - r.ChybiCastiHry[v];
        if (ser)
            c << average(r.Dali[7 * v + k], base) << average(r.Dostali[7 * v + k], base);
        else
            c << N(r.Dali[7 * v + k]) << N(r.Dostali[7 * v + k]);
        s.S[0] += r.CastVyhra.count(1, k);
        s.S[1] += r.CastRemiza.count(1, k);
        s.S[2] += r.CastProhra.count(1, k);
        s.M += qint64(r.Zapasu[1]) - r.ChybiCastiHry[1];
        return true;
    }
    case 5:
    case 6:
    case 7: {
        if (z.NeChybi && r.ChybiCastiHry[v] != 0)
            return false;
        // The order in f decides both the column and the sum slot, so it must follow the headings
        // of the type.
        c << matchesWithMissing(r, v);
        std::vector<const TPoleSerieT<typename R::Counter>*> f;
        if (z.Typ == 5 && z.ViceGolu)
            f = {&r.PolDD, &r.PolRR, &r.PolHH};
        else if (z.Typ == 5)
            f = {&r.PolDD, &r.PolDR, &r.PolDH, &r.PolRD, &r.PolRR, &r.PolRH, &r.PolHD, &r.PolHR, &r.PolHH};
        else if (z.Typ == 6)
            f = {&r.PZDD, &r.PZDR, &r.PZDH, &r.PZRD, &r.PZRR, &r.PZRH, &r.PZHD, &r.PZHR, &r.PZHH};
        else
            f = {&r.Dvojita1, &r.Dvojita0, &r.Dvojita2, &r.DvojitaNe1, &r.DvojitaNe0, &r.DvojitaNe2};
        for (const auto* p : f)
            c << cell(*p, v, ser);
        // The three equal-letter series go to slots 0, 4 and 8, the places they also have in the
        // nine-series list, and status reads them there.
        if (z.Typ == 5 && z.ViceGolu) {
            s.S[0] += r.PolDD.count(1);
            s.S[4] += r.PolRR.count(1);
            s.S[8] += r.PolHH.count(1);
        } else {
            for (size_t i = 0; i < f.size(); ++i)
                s.S[i] += f[i]->count(1);
        }
        s.M += qint64(r.Zapasu[1]) - r.ChybiCastiHry[1];
        return true;
    }
    default:
        c << longestRun(r, z, v);
        return true;
    }
}

// Each line takes three neighbouring slots, one line per first outcome. The base is the line's own
// total, or all matches with ProcCelk: sums 6, 3 and 1 make the first share 6 of 10, but 6 of 40
// when M is 40. The headings already end with the caption of the first number.
QString partsStatus(const TSerieZobrazeni& z, const Soucty& s, const QString heads[3])
{
    QString t;
    for (int line = 0; line < 3; ++line) {
        const qint64* x = s.S + 3 * line;
        const qint64 b = z.ProcCelk ? s.M : x[0] + x[1] + x[2];
        if (line)
            t += CR;
        t += heads[line] + N(x[0]) + QStringLiteral(" (") + P(x[0], b) + QStringLiteral(") --- ") + QStringLiteral("Remíza: ")
             + N(x[1]) + QStringLiteral(" (") + P(x[1], b) + QStringLiteral(") ---  Hosté: ") + N(x[2]) + QStringLiteral(" (")
             + P(x[2], b) + QStringLiteral(")");
    }
    return t;
}

// Builds the text under the grid from the sums alone, so it does not depend on whether the cells
// hold counts, series or percentages.
QString status(const TSerieZobrazeni& z, const Soucty& s, const QStringList& heads, int cols)
{
    const qint64* S = s.S;
    const qint64 M = s.M;
    auto part = [](const QString& h, qint64 x, qint64 base) {
        return h + QStringLiteral(": ") + N(x) + QStringLiteral(" (") + P(x, base) + QStringLiteral(")");
    };
    const QString sep = QStringLiteral(" --- ");
    switch (z.Typ) {
    case 0: {
        // Home wins, draws and away wins make up the whole, so their total serves as the base.
        const qint64 T = S[0] + S[1] + S[2];
        return CR + part(QStringLiteral("Domácí"), S[0], T) + sep + part(QStringLiteral("Remíza"), S[2], T) + sep
               + part(QStringLiteral("Hosté"), S[1], T);
    }
    case 1: {
        // heads[0] is "Z": column n is heads[n - 1].
        QString t = QStringLiteral("Počet gólů v jednom zápase") + CR + part(heads.value(1), S[0], M) + sep
                    + part(heads.value(2), S[1], M);
        // The column count includes the name and "Z", so 5 columns mean three goal lines and 7
        // mean five. Without these tests an absent line would be printed with an empty caption.
        if (cols >= 5)
            t += sep + part(heads.value(3), S[2], M);
        if (cols >= 6)
            t += CR + sep + part(heads.value(4), S[3], M);
        if (cols >= 7)
            t += sep + part(heads.value(5), S[4], M);
        return t;
    }
    case 2: {
        const QString rest = part(QStringLiteral("Dali gól"), S[0], M) + sep + part(QStringLiteral("NeDali gól"), S[1], M) + CR
                             + part(QStringLiteral("Dostali gól"), S[2], M) + sep + part(QStringLiteral("Nedostali gól"), S[3], M);
        // The share of first goals leaves out the matches whose scorers are missing (S[5]). With
        // no first goal at all the caption is dropped, on the same condition by which build
        // removes the column.
        if (S[4] != 0)
            return QStringLiteral("Statistika DOMÁCÍCH ... Dali první gól: ") + N(S[4]) + QStringLiteral(" (") + P(S[4], M - S[5])
                   + QStringLiteral(")") + CR + rest;
        return QStringLiteral("Statistika DOMÁCÍCH ") + CR + rest;
    }
    case 3: {
        const QString n = N(z.MezSouctuH);
        return QStringLiteral("VÝHRA domácích ... ") + part(QStringLiteral("O 1 gól"), S[0], M) + sep
               + part(QStringLiteral("O 2 a více gólů"), S[1], M) + sep + part(QStringLiteral("O ") + n + QStringLiteral(" a více gólů"), S[2], M)
               + CR + QStringLiteral("PROHRA domácích ... ") + part(QStringLiteral("O 1 gól"), S[3], M) + sep
               + part(QStringLiteral("O 2 a více gólů"), S[4], M) + sep + part(QStringLiteral("O ") + n + QStringLiteral(" a více gólů"), S[5], M);
    }
    case 4:
        return QStringLiteral("Statistika v ") + N(z.CastZapasu) + QStringLiteral(". části zápasu") + CR
               + part(QStringLiteral("Domácí"), S[0], M) + sep + part(QStringLiteral("Remíza"), S[1], M) + sep
               + part(QStringLiteral("Hosté"), S[2], M);
    case 5:
        if (z.ViceGolu)
            return QStringLiteral("V jakém poločase celkem více gólů: 1 > 2 ... ") + N(S[0]) + QStringLiteral(" (") + P(S[0], M)
                   + QStringLiteral(")") + CR + QStringLiteral("1 = 2 ... ") + N(S[4]) + QStringLiteral(" (") + P(S[4], M)
                   + QStringLiteral(")") + CR + QStringLiteral("1 < 2 ...  ") + N(S[8]) + QStringLiteral(" (") + P(S[8], M)
                   + QStringLiteral(")");
        {
            const QString h[3] = {QStringLiteral("1. DOMÁCÍ + 2. ... Domácí: "), QStringLiteral("1. REMÍZA + 2. ... Domácí: "),
                                  QStringLiteral("1. HOSTÉ + 2. ... Domácí: ")};
            return partsStatus(z, s, h);
        }
    case 6: {
        const QString h[3] = {QStringLiteral("Pokud 1. DOMÁCÍ, pak celkem ... Domácí: "),
                              QStringLiteral("Pokud 1. REMÍZA, pak celkem ... Domácí: "),
                              QStringLiteral("Pokud 1. HOSTÉ, pak celkem ... Domácí: ")};
        return partsStatus(z, s, h);
    }
    case 7:
        // The part or the whole match: the sums of the six series over the home view.
        return part(QStringLiteral("+ +"), S[0], M) + sep + part(QStringLiteral("= ="), S[1], M) + sep
               + part(QStringLiteral("- -"), S[2], M) + CR + part(QStringLiteral("N + +"), S[3], M) + sep
               + part(QStringLiteral("N = ="), S[4], M) + sep + part(QStringLiteral("N - -"), S[5], M);
    default:
        return {};
    }
}

// The record at a position of a list, as stored.
template <class List>
const auto& zaznamNa(const List& list, int position)
{
    using R = std::remove_cvref_t<decltype(const_cast<List&>(list).Zaznam())>;
    // The record type is deduced from the list's own Zaznam, which is named only inside decltype
    // and never called here. RecordAt must therefore point to a record stored in exactly that
    // layout. Positions run from 1 to RecordCount.
    return *reinterpret_cast<const R*>(list.RecordAt(position));
}

// Shared by teams and competitions. Records without matches are removed first, then each pass
// turns records into rows while the sums grow, and only after the last pass are the columns,
// status and percentages settled, since they depend on the complete sums. The name callable
// supplies the text of column 0.
template <class List, class Name>
TSerieMrizka build(List& list, const TSerieZobrazeni& z, const TSerieRozlozeni& l, bool souteze, Name name)
{
    TSerieMrizka m;
    // This deletes from the caller's list, not from a copy. Next is skipped after Delete because
    // the loop counts on the cursor then standing on the following record.
    if (l.JenSZapasy) {
        list.First();
        while (!list.FEoF) {
            if (list.Zaznam().Zapasu[0] == 0)
                list.Delete();
            else
                list.Next();
        }
    }
    // One pass, or three in the two-team layout: all, home team at home, away team away.
    const int passes = l.DvaTymy ? 3 : 1;
    Soucty s;
    // Headings do not depend on any data, so an empty record is enough to obtain them, even when
    // the list has no rows.
    static const TTymSerieZaznam empty{};
    QStringList heads = headings(z, goalLines(empty, z, true).heads);
    for (int p = 1; p <= passes; ++p) {
        // Passes 1, 2 and 3 use views 0, 1 and 2; the ordinary single pass uses the view chosen in
        // the layout.
        const int v = l.DvaTymy ? p - 1 : l.Prostredi;
        // The stored records are read in place: loading each into the list's fields would copy
        // thousands of bytes per row.
        for (int i = 1; i <= list.RecordCount(); ++i) {
            const auto& r = zaznamNa(list, i);
            if (l.JenSZapasy && r.Zapasu[0] < 1)
                continue;
            if (!souteze && l.DvaTymy) {
                const int k = r.Kod;
                // Pass 1 keeps both teams, pass 2 only Tym1 and pass 3 only Tym2. Competition
                // lists are not filtered and repeat all their records in each pass.
                if ((p == 1 && k != l.Tym1 && k != l.Tym2) || (p == 2 && k != l.Tym1) || (p == 3 && k != l.Tym2))
                    continue;
            }
            TSerieRadek row;
            if (!rowOf(r, z, v, row.Bunky, s))
                continue;
            row.Jmeno = name(r);
            if (p == 2)
                row.Jmeno += QStringLiteral(" Doma");
            else if (p == 3)
                row.Jmeno += QStringLiteral(" Venku");
            // A competition row stands for no team, so its team code is 0.
            row.Kod = souteze ? 0 : r.Kod;
            row.Soutez = r.Soutez;
            m.Radky.push_back(std::move(row));
        }
    }
    m.Sloupcu = int(heads.size()) + 1;
    // No first goal in any row: the last column goes. Six columns remain, the name, "Z" and four
    // counts, and the heading and each row's last cell are removed together to keep them aligned.
    if (z.Typ == 2 && s.S[4] == 0) {
        m.Sloupcu = 6;
        heads.removeLast();
        for (TSerieRadek& r : m.Radky)
            r.Bunky.removeLast();
    }
    m.Nadpisy = heads;
    m.Stav = status(z, s, heads, m.Sloupcu);
    // Without draws, column 3 (=) is empty of meaning and 5 to 7 only repeat others: "+=" equals
    // the wins, "-=" the losses and "+-" all matches.
    if (!souteze && z.Typ == 0 && s.S[2] == 0)
        m.Skryte = {7, 6, 5, 3};
    // Percentages need plain counts, so series mode and type 8, whose cells read "current /
    // longest", are left out.
    if (!z.Serie && z.Procenta && z.Typ != 8)
        SerieProcenta(m, z.Typ, souteze);
    return m;
}

// The number after the first "-" of a text (0 when none).
int afterMinus(const QString& t)
{
    // Reading starts behind the minus, so "12(-3)" yields a positive 3 that callers subtract.
    const int i = t.indexOf(QLatin1Char('-'));
    return i < 0 ? 0 : FirstIntInText(QStringView(t).mid(i + 1));
}

}  // namespace

std::vector<std::pair<QString, int>> SerieGolovaLinie(int sport)
{
    std::vector<int> ids;
    // The order of the ids is the order in the picker. Each id must be known to lineText, or its
    // entry would have no caption.
    switch (sport) {
    case 300: ids = {33, 34, 21, 22, 23, 24, 25, 26, 27, 28}; break;
    case 301: ids = {1, 2, 3, 4, 5, 6, 7}; break;
    case 302: ids = {3, 8, 9, 10, 11, 12, 13, 7}; break;
    case 305: ids = {14, 15, 16, 17, 18, 19, 20}; break;
    case 308: ids = {29, 30, 31, 32}; break;
    default:
        ids = {1, 2, 3, 7, 8, 9, 10, 14, 15, 16, 4, 5, 6, 11, 12, 13, 17, 18, 19, 20, 29, 30, 31, 32, 33, 34,
               21, 22, 23, 24, 25, 26, 27, 28};
    }
    // Id 0 leads goalLines to the limit set by the user, and the closing 99 falls through to its
    // odd/even branch.
    std::vector<std::pair<QString, int>> r{{QStringLiteral("Nastavené"), 0}};
    for (int id : ids)
        r.emplace_back(lineText(id), id);
    r.emplace_back(QStringLiteral("Sudý / lichý"), 99);
    return r;
}

TSerieMrizka SerieTymy(Session& S, TTymSerie& list, const TSerieZobrazeni& z, const TSerieRozlozeni& l)
{
    // The names of every team of the list in one read, not one look-up per row.
    std::vector<int> kody;
    // The codes are gathered before build deletes anything, so some names may be read for records
    // that get no row.
    kody.reserve(size_t(list.RecordCount()));
    for (int i = 1; i <= list.RecordCount(); ++i)
        kody.push_back(zaznamNa(list, i).Kod);
    const QHash<int, QString> jmena = TeamNames(S, kody);
    // The lambda holds jmena by reference, which is enough because build uses it only during the
    // call. A code without a name shows as "---".
    return build(list, z, l, false, [&jmena](const TTymSerieZaznam& r) { return jmena.value(r.Kod, QStringLiteral("---")); });
}

TSerieMrizka SerieSouteze(Session& S, TTymSerieSoutez& list, const TSerieZobrazeni& z, const TSerieRozlozeni& l)
{
    return build(list, z, l, true, [&S](const TTymSerieSoutezZaznam& r) { return CompetitionName(S, r.Soutez); });
}

// Rewrites the counts in place as shares of the first cell, which itself stays a count. It may run
// only once on a grid: a second run would read "67%" as the count 67.
void SerieProcenta(TSerieMrizka& m, int typ, bool souteze)
{
    // A single team row keeps its counts, while one competition row is already converted.
    if (m.Radky.size() < (souteze ? 1u : 2u))
        return;
    for (TSerieRadek& r : m.Radky) {
        if (r.Bunky.isEmpty())
            continue;
        const QString& z = r.Bunky[0];
        // "12(-3)" gives 12 - 3 = 9, so a count of 6 in this row becomes 67%.
        int base = FirstIntInText(z) - afterMinus(z);
        // Bunky[i] is column i + 1.
        for (int i = 1; i < r.Bunky.size(); ++i) {
            // Columns 8 and 9 of these types hold goals, which are not a share of the matches.
            if ((typ == 0 || typ == 4) && i + 1 >= 8)
                continue;
            QString& c = r.Bunky[i];
            if (c.isEmpty())
                continue;
            int value = FirstIntInText(c);
            if (c.contains(QLatin1Char('-'))) {
                const int minus = afterMinus(c);
                value -= minus;
                base -= minus;
            }
            // A base of zero or less clears the cell instead of dividing. For competitions a zero
            // count is blanked too, whereas a team row shows 0%.
            if (base <= 0 || (souteze && value <= 0))
                c.clear();
            else
                c = QString::number(std::nearbyint(double(value) * 100.0 / double(base))) + QLatin1Char('%');
        }
    }
}

// Orders two cells as -1, 0 or 1. The form of a decides the comparison: series, percentage, whole
// number, else text. Empty cells come before filled ones and equal each other.
int SerieSrovnej(const QString& a, const QString& b, bool radMax)
{
    if (a.isEmpty() && b.isEmpty())
        return 0;
    if (b.isEmpty())
        return 1;
    if (a.isEmpty())
        return -1;
    // Fallback whenever the expected numbers cannot be read; letter case is ignored and the order
    // follows the locale.
    auto text = [&] { return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0 ? -1 : (QString::localeAwareCompare(a.toLower(), b.toLower()) > 0 ? 1 : 0); };
    auto num = [](const QString& t, bool& ok) { return t.trimmed().toLongLong(&ok); };
    auto cmp = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    bool ok1 = true, ok2 = true;
    if (a.contains(QLatin1Char('/'))) {
        auto parts = [&](const QString& t, qint64& cur, qint64& lng) {
            const int i = t.indexOf(QLatin1Char('/'));
            bool o1 = false, o2 = false;
            cur = num(t.left(i), o1);
            lng = num(t.mid(i + 1), o2);
            return i >= 0 && o1 && o2;
        };
        qint64 ca = 0, la = 0, cb = 0, lb = 0;
        // A slash alone proves nothing, as a name may contain one; unless both texts split into
        // two whole numbers, they are compared as text.
        if (!parts(a, ca, la) || !parts(b, cb, lb))
            return text();
        // "3 / 7" comes before "4 / 5" by the current run, but after it with radMax, where 7 meets
        // 5. The other number decides only on a tie.
        const int p = radMax ? cmp(la, lb) : cmp(ca, cb);
        if (p != 0)
            return p;
        return radMax ? cmp(ca, cb) : cmp(la, lb);
    }
    if (a.contains(QLatin1Char('%'))) {
        const qint64 x = num(a.left(a.indexOf(QLatin1Char('%'))), ok1);
        const int j = b.indexOf(QLatin1Char('%'));
        // The second cell may lack the percent sign and is then read whole. Comparing numbers puts
        // 9% before 10%, which text order would not.
        const qint64 y = num(j < 0 ? b : b.left(j), ok2);
        return ok1 && ok2 ? cmp(x, y) : text();
    }
    const QString ta = a.trimmed(), tb = b.trimmed();
    // A leading digit on both sides only makes a number likely; if anything but digits follows,
    // the conversion fails and text order applies.
    if (!ta.isEmpty() && !tb.isEmpty() && ta[0].isDigit() && tb[0].isDigit()) {
        const qint64 x = num(ta, ok1), y = num(tb, ok2);
        return ok1 && ok2 ? cmp(x, y) : text();
    }
    return text();
}
