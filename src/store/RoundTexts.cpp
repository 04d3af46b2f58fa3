/*
 * Turns round numbers, periods, event times, round limits and result flags into Czech display
 * text, and converts some of them back. The functions keep no state. Round names and abbreviations
 * share one helper, while the event time functions share a packed code of 61 values per minute. A
 * result byte and score become flags seen from one team, and those flags are then turned into
 * words in a fixed order of priority.
 */
#include "store/RoundTexts.h"

#include "store/SportPom.h"

namespace {

// Play-off codes are tried first; anything the switch does not know falls through to the plain
// number.
QString stageText(int round, bool playOff, int place, bool abbrev)
{
    if (playOff) {
        switch (round) {
        case KoloPredkolo: return abbrev ? QStringLiteral("Pře") : QStringLiteral("Předkolo");
        case KoloFinale: return abbrev ? QStringLiteral("Fin") : QStringLiteral("Finále");
        case KoloSemifinale: return abbrev ? QStringLiteral("Sem") : QStringLiteral("Semifinále");
        case KoloCtvrtfinale: return abbrev ? QStringLiteral("Čtv") : QStringLiteral("Čtvrtfinále");
        case KoloOsmifinale: return abbrev ? QStringLiteral("Osm") : QStringLiteral("Osmifinále");
        case KoloOUmisteni:
            // With a known place the match is named by it: 3 gives "3.místo", or "3.mís" when
            // shortened. Place 0 means unknown and gives the general name.
            if (place != 0)
                return QString::number(place) + (abbrev ? QStringLiteral(".mís") : QStringLiteral(".místo"));
            return abbrev ? QStringLiteral("O um") : QStringLiteral("O umístění");
        case KoloOUdrzeni: return abbrev ? QStringLiteral("O ud") : QStringLiteral("O udržení");
        default: break;
        }
    }
    // Round 0 gets here only outside the play-off, where it has no text; in the play-off it was
    // already returned as the preliminary round.
    if (round == 0)
        return QString();
    return QString::number(round);
}

}  // namespace

QString RoundName(int round, bool playOff, int place)
{
    return stageText(round, playOff, place, false);
}

QString RoundAbbrev(int round, bool playOff, int place)
{
    return stageText(round, playOff, place, true);
}

QString RoundCaption(int round, bool playOff, int place)
{
    QString s = RoundName(round, playOff, place);
    // Named stages have codes of 0 or below, so only numbered rounds get the suffix: 5 becomes "5.
    // kolo".
    if (round > 0)
        s += QStringLiteral(". kolo");
    return s;
}

QString PeriodsCaption(int periods)
{
    switch (periods) {
    case 0:
    case 1: return QStringLiteral("část ?");
    case 2: return QStringLiteral("Poločasy");
    case 3: return QStringLiteral("Třetiny");
    case 4: return QStringLiteral("Čtvrtiny");
    case 9:
    case 10: return QStringLiteral("Směny");
    default: return QString();
    }
}

QString PeriodName(int period, int periods)
{
    // Tested before the switch, so a period past the regular count is extra time even when that
    // count has no name of its own.
    if (period > periods)
        return QStringLiteral("Prodloužení");
    QString name;
    switch (periods) {
    case 2: name = QStringLiteral("poločas"); break;
    case 3: name = QStringLiteral("třetina"); break;
    case 4: name = QStringLiteral("čtvrtina"); break;
    case 9:
    case 10: name = QStringLiteral("směna"); break;
    default: return QString();
    }
    return QString::number(period) + QStringLiteral(". ") + name;
}

// Unlike PeriodName, this has no extra time case, and a match of 0 or 1 parts yields a text for
// the whole.
QString PeriodPartName(int period, int periods)
{
    QString name;
    switch (periods) {
    case 0:
    case 1: return QStringLiteral("vše");
    case 2: name = QStringLiteral("polovina"); break;
    case 3: name = QStringLiteral("třetina"); break;
    case 4: name = QStringLiteral("čtvrtina"); break;
    case 9:
    case 10: name = QStringLiteral("směna"); break;
    default: return QString();
    }
    return QString::number(period) + QStringLiteral(". ") + name;
}

QString EventTimeText(int code)
{
    // Negative codes are no times (-1 none; goals without a time keep their order negated).
    if (code < 0)
        return QString();
    // Each minute takes 61 codes, one for "no seconds" and 60 for the seconds. Code 2745 is 45 *
    // 61 with remainder 0 and gives "45."; 2776 has remainder 31 and gives "45:30" with a trailing
    // space.
    const int minute = code / 61;
    const int r = code % 61;
    if (r == 0)
        return QString::number(minute) + QLatin1Char('.');
    return QString::number(minute) + QLatin1Char(':') + QString::number(r - 1).rightJustified(2, QLatin1Char('0')) +
           QLatin1Char(' ');
}

void DecodeEventTime(int code, int& minute, int& second)
{
    if (code < 0) {
        minute = 0;
        // The value -2 marks a missing time and stays distinct from -1, which means a minute
        // without seconds.
        second = -2;
        return;
    }
    minute = code / 61;
    second = code % 61 - 1;
}

int EncodeEventTime(int minute, int second)
{
    if (second == -2)
        return 0;
    // Second -1 cancels the added 1: minute 45 alone gives 2745, and 45:30 gives 2776.
    return minute * 61 + second + 1;
}

int RoundLimitFromText(QStringView text)
{
    // The comparison is exact and must stay in step with the wording RoundLimitText writes, or the
    // limit would not survive a round trip.
    if (text == u"Do konce")
        return -1;
    return FirstIntInText(text);
}

QString RoundLimitText(int limit)
{
    return limit == -1 ? QStringLiteral("Do konce") : QString::number(limit);
}

int ResultKindFlags(int resultByte, int homeGoals, int awayGoals, bool fromHomeSide, bool hasHomeSide)
{
    using namespace DruhVysledku;
    int f = hasHomeSide ? 0 : BezDomacich;
    // Bits 1, 2 and 4 are the same outcome codes that ResultFromScore stores.
    const bool homeWin = resultByte & 1;
    const bool draw = resultByte & 4;
    const bool awayWin = resultByte & 2;
    if (fromHomeSide) {
        if (homeWin) f += VyhraDoma;
        else if (draw) f += RemizaDoma;
        else if (awayWin) f += ProhraDoma;
    } else if (hasHomeSide) {
        // Seen from the away team the outcome is mirrored: a home win is its away loss.
        if (homeWin) f += ProhraVenku;
        else if (draw) f += RemizaVenku;
        else if (awayWin) f += VyhraVenku;
    } else {
        // With no home side, the second team's result is mirrored too but kept in the home flags;
        // BezDomacich tells ResultKindText to leave out the venue.
        if (homeWin) f += ProhraDoma;
        else if (draw) f += RemizaDoma;
        else if (awayWin) f += VyhraDoma;
    }
    if (resultByte & 8) f += PoProdlouzeni;
    if (resultByte & 16) f += NaPenalty;
    if (fromHomeSide) {
        // Scored and conceded follow the chosen side. A 0:2 loss seen from the home side gives
        // ProhraDoma 4 plus NedalGol 256, so 260.
        if (homeGoals == 0) f += NedalGol;
        if (awayGoals == 0) f += NedostalGol;
    } else {
        if (awayGoals == 0) f += NedalGol;
        if (homeGoals == 0) f += NedostalGol;
    }
    return f;
}

QString ResultKindText(int flags)
{
    using namespace DruhVysledku;
    // The first match decides, so if several outcome flags are set, a win is named before a draw
    // and a draw before a loss.
    if (flags & BezDomacich) {
        if (flags & (VyhraDoma | VyhraVenku)) return QStringLiteral("výhra");
        if (flags & (RemizaDoma | RemizaVenku)) return QStringLiteral("remíza");
        if (flags & (ProhraDoma | ProhraVenku)) return QStringLiteral("prohra");
    } else {
        if (flags & VyhraDoma) return QStringLiteral("výhra doma");
        if (flags & VyhraVenku) return QStringLiteral("výhra venku");
        if (flags & RemizaDoma) return QStringLiteral("remíza doma");
        if (flags & RemizaVenku) return QStringLiteral("remíza venku");
        if (flags & ProhraDoma) return QStringLiteral("prohra doma");
        if (flags & ProhraVenku) return QStringLiteral("prohra venku");
    }
    // Reached only when no outcome flag matched, with or without a home side.
    if (flags & NehranoDoma) return QStringLiteral("nehráno doma");
    if (flags & NehranoVenku) return QStringLiteral("nehráno venku");
    return QStringLiteral("nehráno");
}

QString ExtraTimeMark(bool afterExtraTime)
{
    return afterExtraTime ? QStringLiteral("P") : QString();
}

QString ExtraTimeFlagText(bool afterExtraTime)
{
    return afterExtraTime ? QStringLiteral("P") : QString();
}

QString PenaltiesMark(bool onPenalties)
{
    return onPenalties ? QStringLiteral("NP") : QString();
}

// Marks the match as played in normal time, clearing earlier extra time and penalty marks. The
// outcome is 1 for 2:1, 2 for 1:2 and 4 for 1:1.
void ResultFromScore(int homeGoals, int awayGoals, TDBVysledek& result)
{
    result.Prodlouzeni = false;
    result.NaPenalty = false;
    result.Odehrano = true;
    result.Vysledek = homeGoals > awayGoals ? 1 : (homeGoals < awayGoals ? 2 : 4);
}
