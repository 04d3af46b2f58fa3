/*
 * Translates competition settings and set scores between packed numbers, structures and text, and
 * adds up the points of a match. Set scores go through a table of codes per sport, supplied by an
 * installed provider; a score is parsed from text, looked up in both orders and stored as one to
 * four bytes in the set list of the match blob. Printing walks the same bytes, and the counting
 * functions then work on the printed kind of text. The provider is the only state shared between
 * calls, so it has to be installed before scores are coded or printed.
 */
#include "store/PointsAndSets.h"

#include <algorithm>

#include <climits>

// --- Points scheme and tie-break order ---------------------------------------------------

void RozbalBody(int packed, int sport, TBodySouteze& body)
{
    // Six two-bit values fill bits 0 to 11, from the ordinary win up to the ordinary loss. Bits 12
    // and 13 together select the scheme variant.
    const unsigned p = static_cast<unsigned>(packed) & 0xFFFF;
    body.ZaVyhru = p & 3;
    body.ZaVyhruP = (p >> 2) & 3;
    body.ZaVyhruNP = (p >> 4) & 3;
    body.ZaRemizu = (p >> 6) & 3;
    body.ZaProhruP = (p >> 8) & 3;
    body.ZaProhru = (p >> 10) & 3;
    body.BVolejbal = ((p >> 12) & 3) == 1;
    // Outside volleyball the same bit pattern means a win counts 4 points.
    if (sport != SportVolejbal && body.BVolejbal) {
        body.BVolejbal = false;
        body.ZaVyhru = 4;
    }
    body.BSvyc = (p >> 13) & 1;
    // Zero means "same as an ordinary win", so a special win worth no points cannot be expressed.
    if (body.ZaVyhruP == 0)
        body.ZaVyhruP = body.ZaVyhru;
    if (body.ZaVyhruNP == 0)
        body.ZaVyhruNP = body.ZaVyhru;
}

// Reads three-bit codes from the low end until a 0 or five codes. Co is filled from index 1; 17
// gives Co[1] = 1 and Co[2] = 2. Slots after Pocet keep their old contents.
void RozbalRozhoduje(int packed, TCoRozhoduje& order)
{
    order.Pocet = 0;
    unsigned v = static_cast<unsigned>(packed);
    while ((v & 7) != 0 && order.Pocet < 5) {
        ++order.Pocet;
        order.Co[order.Pocet] = static_cast<int>(v & 7);
        v >>= 3;
    }
}

// Reverse of RozbalBody. Wins of 3, 2 and 2, a draw of 1, an extra-time loss of 1 and a loss of 0
// pack to 3 + 8 + 32 + 64 + 256 = 363.
int ZabalBody(const TBodySouteze& body, int sport)
{
    auto two = [](int v) { return unsigned(std::clamp(v, 0, 3)); };
    // An extra-time or penalty win worth the ordinary win is stored as 0, so it follows a
    // 4-point win as well.
    auto win = [&](int v) { return v == body.ZaVyhru ? 0u : two(v); };
    // Four points are coded by bit 12 alone with bit 13 clear, so with BSvyc set a win is limited
    // to 3.
    const bool fourPoints = sport != SportVolejbal && body.ZaVyhru >= 4 && !body.BSvyc;
    unsigned p = fourPoints ? 0u : two(body.ZaVyhru);
    p |= win(body.ZaVyhruP) << 2;
    p |= win(body.ZaVyhruNP) << 4;
    p |= two(body.ZaRemizu) << 6;
    p |= two(body.ZaProhruP) << 8;
    p |= two(body.ZaProhru) << 10;
    if (body.BSvyc)
        p |= 1u << 13;
    else if (fourPoints || (sport == SportVolejbal && body.BVolejbal))
        p |= 1u << 12;
    return int(p);
}

int ZabalRozhoduje(const TCoRozhoduje& order)
{
    unsigned v = 0;
    for (int i = 1; i <= std::min(order.Pocet, 5); ++i) {
        const unsigned code = unsigned(order.Co[i]) & 7;
        // A zero code ends the list for the reader, so nothing after it could be read back.
        if (code == 0)
            break;
        v |= code << (3 * (i - 1));
    }
    return int(v);
}

// Bits 0 and 1 hold Vazba, 2 to 4 the parts and 5 to 15 the minutes. Example: 1449 = 1 + (2 << 2)
// + (45 << 5) means Vazba 1, two parts, 45 minutes.
TFormatZapasu RozbalJeKval(int jeKval)
{
    const unsigned v = unsigned(jeKval) & 0xFFFF;
    TFormatZapasu f;
    f.Vazba = (v & 3) == 3 ? 0 : int(v & 3);
    // Any bit from 2 up makes the value above 3: parts or minutes are then given.
    f.JinaDoba = v > 3;
    if (f.JinaDoba) {
        f.Casti = int((v >> 2) & 7);
        f.Minuty = int(v >> 5);
    }
    return f;
}

int ZabalJeKval(const TFormatZapasu& format)
{
    unsigned v = (format.Vazba == 1 || format.Vazba == 2) ? unsigned(format.Vazba) : 0u;
    // The limits match the field widths, three and eleven bits, so no value runs into its
    // neighbour. With both at 0 the flag JinaDoba is lost on reading back.
    if (format.JinaDoba)
        v |= unsigned(std::clamp(format.Casti, 0, 7)) << 2 | unsigned(std::clamp(format.Minuty, 0, 2047)) << 5;
    return int(v);
}

// --- Points of one match ----------------------------------------------------------------

namespace {

// Returns the change actually made after narrowing to 16 bits, not the amount asked for.
int addPoints(int16_t& points, int add)
{
    const int16_t old = points;
    points = static_cast<int16_t>(points + add);
    return points - old;
}

}  // namespace

int PrictiBodyDomacim(int16_t& points, const TDBVysledek& r, const TBodySouteze& b, int homeGoals, int awayGoals)
{
    int add = 0;
    switch (r.Vysledek) {
    case 1:
        // Penalties are tested first, so a match with both flags set is paid as a penalty win.
        add = r.NaPenalty ? b.ZaVyhruNP : (r.Prodlouzeni ? b.ZaVyhruP : b.ZaVyhru);
        // A 3-2 volleyball win gives one point to the loser: a scheme of 3 and 0 becomes 2 and 1.
        // The losing branch adds the matching point.
        if (b.BVolejbal && homeGoals == 3 && awayGoals == 2)
            add -= 1;
        break;
    case 4:
        add = b.ZaRemizu;
        break;
    case 2:
        add = (r.Prodlouzeni || r.NaPenalty) ? b.ZaProhruP : b.ZaProhru;
        if (b.BVolejbal && homeGoals == 2 && awayGoals == 3)
            add += 1;
        break;
    default:
        break;
    }
    return addPoints(points, add);
}

// Mirror of PrictiBodyDomacim with codes 1 and 2 exchanged. The goals are still passed home first.
int PrictiBodyHostum(int16_t& points, const TDBVysledek& r, const TBodySouteze& b, int homeGoals, int awayGoals)
{
    int add = 0;
    switch (r.Vysledek) {
    case 2:
        add = r.NaPenalty ? b.ZaVyhruNP : (r.Prodlouzeni ? b.ZaVyhruP : b.ZaVyhru);
        if (b.BVolejbal && homeGoals == 2 && awayGoals == 3)
            add -= 1;
        break;
    case 4:
        add = b.ZaRemizu;
        break;
    case 1:
        add = (r.Prodlouzeni || r.NaPenalty) ? b.ZaProhruP : b.ZaProhru;
        if (b.BVolejbal && homeGoals == 3 && awayGoals == 2)
            add += 1;
        break;
    default:
        break;
    }
    return addPoints(points, add);
}

// Tip 3 in the detail maps to result code 4, the draw. Every path gives a nonzero code, so even
// 0-0 marks the match as played; call it only when there is a score. The other bits of the result
// byte are kept.
void SetMatchOutcome(uint8_t& result, int homeGoals, int awayGoals, int detailWord)
{
    int code;
    switch (CorrectTipOfDetail(detailWord)) {
    case 1: code = 1; break;
    case 3: code = 4; break;
    case 5: code = 2; break;
    default: code = homeGoals > awayGoals ? 1 : (homeGoals < awayGoals ? 2 : 4); break;
    }
    SetResultCode(result, code);
}

// --- Set codes ----------------------------------------------------------------------------

const TSetRow* TSetCodes::byCode(int kod) const
{
    for (const TSetRow& r : Rows)
        if (r.Kod == kod)
            return &r;
    return nullptr;
}

// Matches the given order only; callers wanting 4-6 found as 6-4 must ask again with the numbers
// exchanged. The limit of 127 leaves the upper byte values for reversed codes and marks.
const TSetRow* TSetCodes::byScore(int dom, int hos) const
{
    for (const TSetRow& r : Rows)
        if (r.Dom == dom && r.Hos == hos && r.Kod >= 1 && r.Kod <= 127)
            return &r;
    return nullptr;
}

namespace {

TSetCodesProvider& provider()
{
    // Built on first use, so installing a provider does not depend on the order of static
    // initialisation.
    static TSetCodesProvider p;
    return p;
}

}  // namespace

void InstallSetCodesProvider(TSetCodesProvider p)
{
    provider() = std::move(p);
}

const TSetCodes& SetCodesOfSport(int sport)
{
    static const TSetCodes empty;
    return provider() ? provider()(sport) : empty;
}

// Tries the given order only. A score listed just the other way round yields SetExplicit here,
// while PackSetScoreText would find its reversed code.
int SetCodeOfScore(int sport, int homeGames, int awayGames, bool& isTieBreak)
{
    isTieBreak = false;
    const TSetRow* r = SetCodesOfSport(sport).byScore(homeGames, awayGames);
    if (!r)
        return SetExplicit;
    isTieBreak = r->TieBreak;
    return r->Kod;
}

// The outputs stay untouched when the code is not in the table.
bool SetScoreByCode(int sport, int code, int& homeGames, int& awayGames)
{
    const TSetRow* r = SetCodesOfSport(sport).byCode(code);
    if (!r)
        return false;
    homeGames = r->Dom;
    awayGames = r->Hos;
    return true;
}

// --- Set texts ----------------------------------------------------------------------------

bool IsOpeningBracket(QChar c)
{
    return c == u'(' || c == u'[' || c == u'{';
}

bool IsClosingBracket(QChar c)
{
    return c == u')' || c == u']' || c == u'}';
}

namespace {

inline bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
inline bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Digits from i on as a number (capped so that overlong runs stay out of range).
int readNumber(QStringView t, qsizetype& i)
{
    long long v = 0;
    while (i < t.size() && isDigit(t[i])) {
        // Once v reaches the cap it stops growing, but the digits are still consumed, so i ends
        // after the whole run.
        if (v < INT_MAX)
            v = v * 10 + (t[i].unicode() - u'0');
        ++i;
    }
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Past the closing bracket of the bracket that opens at i (the end when unclosed).
qsizetype skipBracket(QStringView t, qsizetype i)
{
    ++i;
    while (i < t.size() && !IsClosingBracket(t[i]))
        ++i;
    return i < t.size() ? i + 1 : i;
}

// The second number from i on; -1 when missing, -2 when a letter comes first.
int secondNumber(QStringView t, qsizetype i, bool skipBrackets)
{
    while (i < t.size()) {
        const QChar c = t[i];
        // A letter between the two numbers makes the text unusable as a score, which is kept apart
        // from a number that is simply missing.
        if (isLetter(c))
            return -2;
        if (skipBrackets && IsOpeningBracket(c)) {
            i = skipBracket(t, i);
            continue;
        }
        if (isDigit(c))
            return readNumber(t, i);
        ++i;
    }
    return -1;
}

}  // namespace

// Without bracketMode it reads the two numbers outside brackets, with it the numbers inside them.
// "7(7)-6(5)" gives {7, 6} and then {7, 5}. A missing number is -1.
std::pair<int, int> ParseSetNumbers(QStringView t, bool bracketMode)
{
    qsizetype i = 0;
    if (!bracketMode) {
        while (i < t.size() && !isDigit(t[i])) {
            if (IsOpeningBracket(t[i]))
                i = skipBracket(t, i);
            else
                ++i;
        }
        if (i >= t.size())
            return {-1, -1};
        const int first = readNumber(t, i);
        const int second = secondNumber(t, i, true);
        if (second == -2)
            return {-1, -1};
        return {first, second};
    }
    while (i < t.size() && !IsOpeningBracket(t[i]))
        ++i;
    while (i < t.size() && !isDigit(t[i]))
        ++i;
    if (i >= t.size())
        return {-1, -1};
    const int first = readNumber(t, i);
    qsizetype next = i;
    while (next < t.size() && !IsOpeningBracket(t[next]))
        ++next;
    // Only a closing bracket or so follows: one tie-break number (the loser's points).
    if (next - i <= 2)
        return {-1, first};
    const int second = secondNumber(t, next, false);
    if (second == -2)
        return {-1, -1};
    return {first, second};
}

// Returns the bytes written to out: 0 for an unusable text, 1 for a bare code, 3 for a score
// spelled out, 4 for a code with its tie-break.
int PackSetScoreText(int sport, QStringView text, uint8_t out[4])
{
    const auto [home, away] = ParseSetNumbers(text, false);
    if (home < 0 || away < 0)
        return 0;
    const TSetCodes& codes = SetCodesOfSport(sport);
    const TSetRow* row = codes.byScore(home, away);
    bool reversed = false;
    if (!row) {
        row = codes.byScore(away, home);
        reversed = true;
        // A reversed code must stay below the marks 253 to 255.
        if (row && row->Kod + SetReversed >= SetRetired)
            row = nullptr;
    }
    if (!row) {
        if (home > 255 || away > 255)
            return 0;
        out[0] = SetExplicit;
        out[1] = static_cast<uint8_t>(home);
        out[2] = static_cast<uint8_t>(away);
        return 3;
    }
    out[0] = static_cast<uint8_t>(reversed ? row->Kod + SetReversed : row->Kod);
    if (!row->TieBreak)
        return 1;
    auto [tbHome, tbAway] = ParseSetNumbers(text, true);
    // A number over 254 counts as not given; if the other one is usable, it is then treated as a
    // single number.
    if (tbHome > 254)
        tbHome = -1;
    if (tbAway > 254)
        tbAway = -1;
    if (tbHome < 0 && tbAway < 0)
        return 1;
    if (tbHome < 0 || tbAway < 0) {
        // A single number is the loser's points.
        const int known = tbHome < 0 ? tbAway : tbHome;
        // The side with fewer games lost the set, so "7-6 (5)" puts 5 on the away side and marks
        // the home side unknown. Tie-break numbers keep the order of the text even if the set code
        // is reversed.
        if (home < away) {
            tbHome = known;
            tbAway = TieBreakUnknown;
        } else {
            tbHome = TieBreakUnknown;
            tbAway = known;
        }
    }
    out[1] = SetTieBreak;
    out[2] = static_cast<uint8_t>(tbHome);
    out[3] = static_cast<uint8_t>(tbAway);
    return 4;
}

void AppendSetScore(int sport, TVyslTenis& entries, QStringView text)
{
    uint8_t bytes[4];
    const int n = PackSetScoreText(sport, text, bytes);
    // A set that does not fit whole is dropped, so a multi-byte entry is never split.
    if (entries.Pocet + n > TVyslTenis::Kapacita)
        return;
    for (int i = 0; i < n; ++i)
        entries.Co[entries.Pocet++] = bytes[i];
}

// Appends to what entries already holds, so start with Pocet at 0 for a new match. Five sets of
// four bytes plus the mark take 21 of the 30 places.
void PackSetScoreTexts(int sport, TVyslTenis& entries, const TTextySetu& texts)
{
    const int count = std::min(std::max(texts.Pocet, 0), 5);
    for (int i = 0; i < count; ++i)
        AppendSetScore(sport, entries, texts.Sety[i]);
    if (texts.Skrec && entries.Pocet < TVyslTenis::Kapacita)
        entries.Co[entries.Pocet++] = SetRetired;
}

// Each entry's first byte decides how many bytes it takes. A code outside the table, an unknown
// mark or a cut-off entry ends the walk, and the text built so far is returned.
QString SetScoresText(const TVyslTenis& e, int sport, bool mirrored)
{
    const TSetCodes& codes = SetCodesOfSport(sport);
    QString s;
    bool first = true;
    auto addSet = [&](int h, int a) {
        if (!first)
            s += QStringLiteral(", ");
        first = false;
        if (mirrored)
            std::swap(h, a);
        s += QString::number(h) + QLatin1Char('-') + QString::number(a);
    };
    const int n = std::min<int>(e.Pocet, TVyslTenis::Kapacita);
    int i = 0;
    while (i < n) {
        const int b = e.Co[i];
        if (b >= 1 && b < SetReversed) {
            const TSetRow* r = codes.byCode(b);
            if (!r)
                break;
            addSet(r->Dom, r->Hos);
            ++i;
        } else if (b >= SetReversed && b < SetRetired) {
            const TSetRow* r = codes.byCode(b - SetReversed);
            if (!r)
                break;
            addSet(r->Hos, r->Dom);
            ++i;
        } else if (b == SetExplicit) {
            if (i + 2 >= n)
                break;
            addSet(e.Co[i + 1], e.Co[i + 2]);
            i += 3;
        } else if (b == SetTieBreak) {
            if (i + 2 >= n)
                break;
            // Tie-break numbers bypass addSet, so they are exchanged here too. They add no comma
            // because they belong to the set before: "7-6 (5)" mirrored reads "6-7 (5)".
            int h = e.Co[i + 1], a = e.Co[i + 2];
            if (mirrored)
                std::swap(h, a);
            if (h != TieBreakUnknown && a != TieBreakUnknown)
                s += QStringLiteral(" (") + QString::number(h) + QLatin1Char('-') + QString::number(a) + QLatin1Char(')');
            else if (h != TieBreakUnknown)
                s += QStringLiteral(" (") + QString::number(h) + QLatin1Char(')');
            else if (a != TieBreakUnknown)
                s += QStringLiteral(" (") + QString::number(a) + QLatin1Char(')');
            i += 3;
        } else if (b == SetRetired) {
            s += QStringLiteral(" skr.");
            ++i;
        } else {
            break;
        }
    }
    return s;
}

QString SetScoresText(const QByteArray& blob, int sport)
{
    TVyslTenis e;
    ReadMatchBlobSets(blob, e);
    return SetScoresText(e, sport, false);
}

QString SetScoresTextMirrored(const QByteArray& blob, int sport)
{
    TVyslTenis e;
    ReadMatchBlobSets(blob, e);
    return SetScoresText(e, sport, true);
}

// Pairs up the numbers and skips round brackets before a pair: "6-4, 6-7 (5), 7-5" gives "2:1".
// Level pairs count for neither side, and a last number without a partner is ignored.
QString SetsWonText(QStringView t)
{
    int home = 0, away = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c == u'(') {
            const qsizetype j = t.indexOf(u')', i);
            i = j < 0 ? t.size() : j + 1;
            continue;
        }
        if (!isDigit(c)) {
            ++i;
            continue;
        }
        const int a = readNumber(t, i);
        while (i < t.size() && !isDigit(t[i]))
            ++i;
        if (i >= t.size())
            break;
        const int b = readNumber(t, i);
        if (a > b)
            ++home;
        else if (a < b)
            ++away;
    }
    return QString::number(home) + QLatin1Char(':') + QString::number(away);
}

namespace {

bool segmentToInt(QStringView s, int& out)
{
    s = s.trimmed();
    // Nine digits at most keep the sum below the limit of a 32-bit int.
    if (s.isEmpty() || s.size() > 9)
        return false;
    int v = 0;
    for (QChar c : s) {
        if (!isDigit(c))
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    out = v;
    return true;
}

}  // namespace

// For "7-6 (5), 6-4" the totals are 13 and 10. The first malformed piece ends the sum, and what
// was added before it stays in the outputs.
void SumSetGames(const QString& setText, int& homeGames, int& awayGames)
{
    homeGames = 0;
    awayGames = 0;
    // The extra comma lets the last set end like the others.
    QString s = setText + QLatin1Char(',');
    for (;;) {
        const qsizetype dash = s.indexOf(u'-');
        if (dash < 0)
            return;
        int n = 0;
        if (!segmentToInt(QStringView(s).left(dash), n))
            return;
        homeGames += n;
        s.remove(0, dash + 1);
        const qsizetype comma = s.indexOf(u',');
        if (comma < 0)
            return;
        const qsizetype blank = s.indexOf(u' ');
        // Cutting at a blank before the comma leaves out a tie-break or other remark after the
        // away games.
        const qsizetype end = (blank >= 0 && blank < comma) ? blank : comma;
        if (!segmentToInt(QStringView(s).left(end), n))
            return;
        awayGames += n;
        s = s.mid(comma + 1).trimmed();
    }
}
