// Settlement of one ticket bet against the stored match: the basic odds type (outcomes and
// goal tips) and the special odds types known by code or by the beginning of their name.
// Nothing is written; the caller stores the state and the effective odds.
#include "store/DataVse.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataFields.h"
#include "store/Session.h"

#include <cmath>
#include <span>

using namespace datafields;

namespace {

const QString sA = QStringLiteral("A");
const QString sN = QStringLiteral("N");
const QString iKod = QStringLiteral("IKod");

// The stored match of a bet, read once, in the bet's orientation.
struct TZapasSazky {
    bool nalezen = false;
    bool obracene = false;    // the stored home team is the bet's away team
    bool tymySazky = false;   // the bet's two teams, in either orientation
    bool odehrano = false;
    int kod = 0;
    int H = 0, A = 0;         // stored goals
    int h = 0, a = 0;         // the bet's home and away goals
    int vysledek = 0;         // result byte
    double datum = 0;

    bool level() const { return H == A; }
    bool late() const { return AfterExtraTime(vysledek) || OnPenalties(vysledek); }
    // Played, the bet's teams, and not after the as-of date.
    bool checked(Session& S) const { return nalezen && odehrano && tymySazky && IsBeforeAsOfDate(S, datum); }
};

TZapasSazky readMatch(zdb::Table& z, int kodDom, int kodHos)
{
    TZapasSazky m;
    m.nalezen = true;
    m.kod = intOf(z, fKodZapasu);
    const int d = intOf(z, fKodDom), o = intOf(z, fKodHos);
    m.obracene = o == kodDom && d == kodHos;
    m.tymySazky = m.obracene || (d == kodDom && o == kodHos);
    m.odehrano = z.field(fOdehrano).asBool();
    m.H = intOf(z, fGoluDomaci);
    m.A = intOf(z, fGoluHoste);
    m.h = m.obracene ? m.A : m.H;
    m.a = m.obracene ? m.H : m.A;
    m.vysledek = PackedByte(z.field(fVysledek));
    m.datum = z.field(fDatum).asFloat();
    return m;
}

QString wonIf(bool condition) { return condition ? sA : sN; }

// The outcome rule on a pair of goals in the bet's orientation.
QString outcome(int g, int x, const QString& tip)
{
    if (tip == u"1") return wonIf(g > x);
    if (tip == u"10") return wonIf(g >= x);
    if (tip == u"0") return wonIf(g == x);
    if (tip == u"02") return wonIf(g <= x);
    if (tip == u"2") return wonIf(g < x);
    if (tip == u"12") return wonIf(g != x);
    return QString();
}

// Goals of one of the first three parts from the match's ROZSIR row of kind "1"; false when
// there is no such row.
bool partGoals(Session& S, int match, const QString& column, bool obracene, int& g, int& x)
{
    zdb::Table& r = S.Data->TabRozsir.use();
    if (!r.findKey({match, QStringLiteral("1")}))
        return false;
    const int v = r.field(column).asInt();
    g = HighByte(v);
    x = LowByte(v);
    if (obracene)
        std::swap(g, x);
    return true;
}

// A number written between one leading and one trailing character ("<2.5>"), or plain when it
// starts with a digit; either decimal separator; 0 when unreadable (`readable` tells which).
double realOf(QString text, bool plainWhenDigit, bool* readable = nullptr)
{
    text = text.trimmed();
    if (!(plainWhenDigit && !text.isEmpty() && text[0].isDigit()))
        text = text.mid(1, text.size() - 2);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (readable)
        *readable = ok;
    return ok ? v : 0;
}

// The range form "<lo;hi>": false when the text has no ";".
bool rangeOf(const QString& detail, int& lo, int& hi)
{
    const qsizetype semi = detail.indexOf(QLatin1Char(';'));
    if (semi < 0)
        return false;
    qsizetype close = detail.indexOf(QLatin1Char('>'), semi);
    if (close < 0)
        close = detail.size();
    lo = StrToIntOrZero(detail.mid(1, semi - 1));
    hi = StrToIntOrZero(detail.mid(semi + 1, close - semi - 1));
    return true;
}

// Goals of the regular time: the part sums when they are stored and fit the score, else the
// score less the goal that decided an extra time or a shoot-out.
int regularTimeGoals(Session& S, const TZapasSazky& m)
{
    int parts[24], hs = 0, as = 0;
    if (ReadPartScores(S, m.kod, parts) && CheckPartScores(m.H, m.A, parts, hs, as))
        return hs + as;
    return m.H + m.A - (m.late() && !m.level() ? 1 : 0);
}

bool goalBandWon(int type, int n)
{
    switch (type) {
    case 22: return n == 0;
    case 45: return n <= 2;
    case 18: return n <= 5;
    case 21: return n <= 6;
    case 23: return n == 1 || n == 2;
    case 46: return n >= 3;
    case 24: return n == 3 || n == 4;
    case 26: return n == 5;
    case 25: return n == 5 || n == 6;
    case 27: return n == 6;
    case 19: return n >= 6;
    case 20: return n >= 7;
    default: return false;
    }
}

// One evaluation of an Asian handicap at line x (the handicap of the stored home team):
// 1 stored home ahead, 2 stored away ahead, 0 level (refund).
int asianSide(const TZapasSazky& m, double x)
{
    long long home, away;
    if (x >= 0) {
        home = static_cast<long long>(std::trunc(10.0 * m.H + 10.0 * x));
        away = 10LL * m.A;
    } else {
        home = 10LL * m.H;
        away = static_cast<long long>(std::trunc(10.0 * m.A - 10.0 * x));
    }
    return home > away ? 1 : home < away ? 2 : 0;
}

}  // namespace

QString SettleBasicBet(Session& S, const QString& Tip, const QString& PGolu)
{
    zdb::Table& z = S.Data->TabZapasy;
    if (!z.field(fOdehrano).asBool() || !IsBeforeAsOfDate(S, z.field(fDatum).asFloat()))
        return QString();
    const int v = PackedByte(z.field(fVysledek));
    const int r = ResultCode(v);
    const bool late = AfterExtraTime(v) || OnPenalties(v);
    if (Tip == u"1") return wonIf(r == 1 && !late);
    if (Tip == u"10") return wonIf(r == 1 || late || r == 4);
    if (Tip == u"0") return wonIf(late || r == 4);
    if (Tip == u"02") return wonIf(late || r == 4 || r == 2);
    if (Tip == u"2") return wonIf(r == 2 && !late);
    if (Tip == u"12") return wonIf(!late && r != 4);
    if (Tip == u"G" || Tip == u"g") {
        const int c = intOf(z, fGoluDomaci) + intOf(z, fGoluHoste);
        const qsizetype dash = PGolu.indexOf(QLatin1Char('-'));
        if (dash >= 0)
            return wonIf(c >= FirstIntInText(PGolu) && c <= FirstIntInText(PGolu.mid(dash + 1, 3)));
        if (PGolu.contains(QLatin1Char('+')))
            return wonIf(c >= FirstIntInText(PGolu));
        return wonIf(c == FirstIntInText(PGolu));
    }
    return sN;
}

QString TData::VratDetailSazky(int Zapas, int Kancl, int TypT)
{
    try {
        zdb::Table& t = TabCU;
        if (!t.active() || !t.indexName().isEmpty())
            t.use();
        if (t.findKey({Zapas, Kancl, TypT}))
            return t.field(QStringLiteral("Detail")).asString();
    } catch (const std::exception&) {
    }
    return QString();
}

QString TData::ZkontrolujZapas(int Kancl, int Soutez, double Datum, int KodZapasu, int KodDom, int KodHos,
                               const QString& Tip, int& VratVysl, int TypT, const QString& PGolu,
                               double& NovyKurs)
{
    NovyKurs = -1.0;
    VratVysl = 0;
    const QString zrcadlo = MirrorTipText(Tip);
    if (!GoToCompetition(S, Soutez))
        return QString();
    zdb::Table& z = TabZapasy;
    UseMatchTableOfCompetition(S, z, Soutez);
    if (!z.active() || z.indexName() != iKod || z.hasRange())
        z.use(iKod);
    TZapasSazky m;
    // Bets on one match often follow each other: the row found last is used while unchanged.
    if (OnFreshRow(z, fKodZapasu, KodZapasu, zapasRow_)) {
        m = readMatch(z, KodDom, KodHos);
    } else if (z.findKey({KodZapasu})) {
        zapasRow_ = MarkRow(z);
        m = readMatch(z, KodDom, KodHos);
    }

    const int def = DefaultOddsType(S);
    if (TypT == 0 || TypT == def) {
        // The bet's result code in its own orientation.
        auto settle = [&](bool obracene) {
            QString r = SettleBasicBet(S, obracene ? zrcadlo : Tip, PGolu);
            if (r.isEmpty())
                return r;
            VratVysl = ResultCode(PackedByte(z.field(fVysledek))) % 7;
            if (obracene && (VratVysl == 1 || VratVysl == 2))
                VratVysl = 3 - VratVysl;
            return r;
        };
        if (m.nalezen && m.tymySazky)
            return settle(m.obracene);
        // The pair's match within four days of the bet, in either orientation.
        QString vysledek;
        bool nalezeno = false;
        z.setIndexName(QStringLiteral("ISp"));
        for (int otocit = 0; otocit < 2 && !nalezeno; ++otocit) {
            const int dom = otocit ? KodHos : KodDom, hos = otocit ? KodDom : KodHos;
            for (z.findNearest({dom, hos}); !z.eof() && intOf(z, fKodDom) == dom && intOf(z, fKodHos) == hos; z.next()) {
                const double d = dayOf(z);
                if (d > Datum + 4)
                    break;
                if (d < Datum - 4)
                    continue;
                nalezeno = true;
                vysledek = settle(otocit != 0);
                break;
            }
        }
        z.setIndexName(iKod);
        return vysledek;
    }

    const QString nazev = VratTypKPure(TypT);
    const bool ok = m.checked(S);
    const bool level = m.level(), late = m.late();
    const int h = m.h, a = m.a;
    auto tipOdds = [&](int tip) { return BookmakerTipOdds(S, true, KodZapasu, Kancl, m.datum, TypT, tip); };

    // 1-3: draw no bet and its one-sided forms.
    if (TypT == 980) {
        if (!ok) return QString();
        if (level || late) {
            NovyKurs = 1.0;
            return sA;
        }
        if (Tip == u"1") return wonIf(h > a);
        if (Tip == u"2") return wonIf(a > h);
        return QString();
    }
    if (TypT == 981 || TypT == 982) {
        if (!ok) return QString();
        if (level || late)
            return wonIf(Tip == u"0");
        const bool domaci = h > a;
        if (Tip == u"1") {
            if (domaci && TypT == 981)
                NovyKurs = 1.0;
            return wonIf(domaci);
        }
        if (Tip == u"2") {
            if (!domaci && TypT == 982)
                NovyKurs = 1.0;
            return wonIf(!domaci);
        }
        return Tip == u"0" ? sN : QString();
    }
    // 4-6: goals in one of the first three parts.
    if (TypT >= 983 && TypT <= 991) {
        int parts[24];
        if (!ReadPartScores(S, KodZapasu, parts))
            return QString();
        const int cast = (TypT - 983) % 3;
        const double line = 1.5 + (TypT - 983) / 3;
        if (parts[cast] < 0 || parts[12 + cast] < 0)
            return QString();
        const int n = parts[cast] + parts[12 + cast];
        if (Tip == u"1") return wonIf(n < line);
        if (Tip == u"2") return wonIf(n > line);
        return QString();
    }
    // 7: goal bands of the regular time.
    if ((TypT >= 18 && TypT <= 27) || TypT == 45 || TypT == 46) {
        if (!ok) return QString();
        return wonIf(goalBandWon(TypT, regularTimeGoals(S, m)));
    }
    // 8: handicap or range on the full score.
    if (TypT == 51 || nazev.startsWith(QLatin1String("H "))) {
        if (!ok) return QString();
        const bool podleJmena = nazev.startsWith(QLatin1String("H "));
        const QString detail = podleJmena ? QString() : VratDetailSazky(KodZapasu, Kancl, TypT);
        int lo = 0, hi = 0;
        if (rangeOf(detail, lo, hi)) {
            if (Tip != u"1" && Tip != u"2")
                return QString();
            const int n = std::clamp(m.H + m.A, std::min(lo, hi), std::max(lo, hi));
            if (hi == lo) {
                // A range of one value decides nothing: the stake comes back.
                NovyKurs = 1.0;
                return sA;
            }
            const double podil = Tip == u"1" ? double(hi - n) / (hi - lo) : double(n - lo) / (hi - lo);
            NovyKurs = std::max(0.0, tipOdds(Tip == u"1" ? 7 : 8) * podil);
            return sA;
        }
        QString text = podleJmena ? nazev.mid(2, 10) : detail;
        text.remove(QLatin1Char('<'));
        text.remove(QLatin1Char('>'));
        const double L = ParseDecimal(text.trimmed());
        const int d = h - a;
        // At d equal to the line only the draw of the handicap wins.
        if (FloatsEqual(d, L)) return wonIf(Tip == u"0");
        if (Tip == u"1") return wonIf(d > L);
        if (Tip == u"2") return wonIf(d < L);
        return sN;
    }
    // 9: goal line on the full score.
    if (TypT == 52 || nazev.startsWith(QLatin1String("G="))) {
        if (!ok) return QString();
        const QString text = nazev.startsWith(QLatin1String("G=")) ? nazev.mid(2, 10) : VratDetailSazky(KodZapasu, Kancl, TypT);
        if (text.trimmed().isEmpty())
            return QString();
        const double line = realOf(text, true);
        const int n = m.H + m.A;
        if (Tip == u"1" || Tip == u"P" || Tip == u"-") return wonIf(n < line);
        if (Tip == u"2" || Tip == u"N" || Tip == u"+") return wonIf(n > line);
        return QString();
    }
    // 10, 11: goal bands of the full score, per tip [lo, hi] (hi -1: no upper bound).
    if (TypT == 55 || TypT == 54) {
        struct TPasmo { QStringView tip; int lo, hi; };
        static const TPasmo p55[] = {{u"1", 0, 1}, {u"0", 2, 3}, {u"2", 4, -1}, {u"10", 4, 5}, {u"02", 6, -1}};
        static const TPasmo p54[] = {{u"1", 0, 4}, {u"0", 5, 6}, {u"2", 7, -1}};
        if (!ok) return QString();
        const int n = m.H + m.A;
        const auto pasma = TypT == 55 ? std::span<const TPasmo>(p55) : std::span<const TPasmo>(p54);
        for (const TPasmo& p : pasma)
            if (Tip == p.tip)
                return wonIf(n >= p.lo && (p.hi < 0 || n <= p.hi));
        return QString();
    }
    // 12: Asian handicap, quarter lines as two half bets. A type named "AH +1.75" carries its
    // line, sign included, in its name; type 53 in the bookmaker's detail ("<+1,75>").
    const bool ahPodleJmena = nazev.startsWith(QLatin1String("AH "));
    if (TypT == 53 || ahPodleJmena) {
        if (!ok) return QString();
        QString text;
        if (ahPodleJmena) {
            text = nazev.mid(3, 20).trimmed();
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        } else {
            text = VratDetailSazky(KodZapasu, Kancl, TypT);
            if (text.isEmpty())
                return QString();
        }
        bool cteno = false;
        const double L = ahPodleJmena ? ParseDecimal(text) : realOf(text, false, &cteno);
        if (ahPodleJmena)
            cteno = ContainsDigit(text);
        double L1 = L;
        bool ctvrt = false;
        if (text.contains(QLatin1String(",75"))) {
            L1 = L > 0 ? L + 0.25 : L - 0.25;
            ctvrt = true;
        } else if (text.contains(QLatin1String(",25"))) {
            L1 = L > 0 ? L - 0.25 : L + 0.25;
            ctvrt = true;
        }
        // The tip backing the stored home team.
        const QString domaciTip = m.obracene ? QStringLiteral("2") : QStringLiteral("1");
        const QString hosteTip = m.obracene ? QStringLiteral("1") : QStringLiteral("2");
        // 'A' won, 'N' lost, 'R' refunded, 0 no result. Line 0 is the level line (draw no
        // bet); an unreadable line also reads as 0 and decides nothing.
        auto evaluate = [&](double x, bool nulaPlati) -> char {
            if (x == 0 && !nulaPlati) return 0;
            const int side = asianSide(m, x);
            if (side == 0) return 'R';
            if (Tip != u"1" && Tip != u"2") return 0;
            return (Tip == (side == 1 ? domaciTip : hosteTip)) ? 'A' : 'N';
        };
        const char prvni = evaluate(L1, ctvrt || cteno);
        if (!ctvrt) {
            if (prvni == 'R') NovyKurs = 1.0;
            return prvni == 0 ? QString() : prvni == 'N' ? sN : sA;
        }
        const char druhy = evaluate(L, false);
        if (prvni == 'R' && druhy == 'N') {
            NovyKurs = 0.5;  // half refunded, half lost
            return sA;
        }
        if (prvni == 'R' && druhy == 'A') {
            // Half won, half refunded, at the odds of the side the bet is on: the stored odds
            // are the stored match's, so a bet in the other orientation reads them mirrored.
            const double k = BookmakerTipOdds(S, !m.obracene, KodZapasu, Kancl, m.datum, TypT, TipFromText(Tip));
            NovyKurs = (k - 1) / 2 + 1;
            return sA;
        }
        if (prvni == 'R' && druhy == 'R') {
            NovyKurs = 1.0;
            return sA;
        }
        return druhy == 0 ? QString() : druhy == 'N' ? sN : sA;
    }
    // 13: range on the regular-time goals.
    if (TypT == 32) {
        if (!ok) return QString();
        const QString detail = VratDetailSazky(KodZapasu, Kancl, TypT);
        int lo = 0, hi = 0;
        if (detail.isEmpty() || !rangeOf(detail, lo, hi) || (Tip != u"1" && Tip != u"2"))
            return QString();
        const int n = std::clamp(m.H + m.A - (late && !level ? 1 : 0), std::min(lo, hi), std::max(lo, hi));
        const bool pod = Tip == u"1";
        const double k = tipOdds(pod ? 7 : 8);
        double v;
        if (n == lo)
            v = pod ? k : 0;
        else if (n == hi)
            v = pod ? 0 : k;
        else
            v = k * (pod ? hi - n : n - lo) / (hi - lo);
        NovyKurs = std::max(0.0, v);
        return sA;
    }
    // 14, 15: whether a side scores; winner without a draw.
    if (TypT == 12 || TypT == 50) {
        if (!ok) return QString();
        if (Tip == u"1") return wonIf(TypT == 12 ? h > 0 : h > a);
        if (Tip == u"2") return wonIf(TypT == 12 ? a > 0 : a > h);
        return QString();
    }
    // 16-19: results of the first parts, and first part with the match outcome; part scores
    // of a match not marked played (a match under way) decide nothing yet.
    if (TypT == 8 || TypT == 9 || TypT == 14 || TypT == 15 || TypT == 16) {
        if (!ok) return QString();
        const QString column = TypT <= 9 ? QStringLiteral("Prvni") : TypT == 16 ? QStringLiteral("Treti") : QStringLiteral("Druha");
        int g = 0, x = 0;
        if (!partGoals(S, KodZapasu, column, m.obracene, g, x))
            return QString();
        return outcome(g, x, Tip);
    }
    if (TypT >= 992 && TypT <= 994) {
        int f = 0, x = 0;
        if (!ok || !partGoals(S, KodZapasu, QStringLiteral("Prvni"), m.obracene, f, x))
            return QString();
        const int o = level || late ? 0 : h > a ? 1 : 2;
        const bool cast = TypT == 992 ? f < x : TypT == 993 ? f == x : f > x;
        const bool tip = (Tip == u"1" && o == 1) || (Tip == u"0" && o == 0) || (Tip == u"2" && o == 2);
        return wonIf(cast && tip);
    }
    // 20: goal handicaps and total 6.
    if (TypT >= 2 && TypT <= 6) {
        if (!ok) return QString();
        if (TypT == 6) {
            const int T = m.H + m.A;
            if (Tip == u"1") return wonIf(T < 6);
            if (Tip == u"10") return wonIf(T <= 6);
            if (Tip == u"0") return wonIf(T == 6);
            if (Tip == u"02") return wonIf(T >= 6);
            if (Tip == u"2") return wonIf(T > 6);
            return QString();  // other tips give no result
        }
        const int g = h + (TypT == 2 ? 1 : TypT == 4 ? 2 : 0);
        const int x = a + (TypT == 3 ? 1 : TypT == 5 ? 2 : 0);
        return outcome(g, x, Tip);
    }
    return QString();
}
