#pragma once
// Texts of rounds and knock-out stages, periods, event times, round limits and result
// kinds; conversions between a score and the packed result.
#include "store/PackedFields.h"

#include <QString>

// Play-off stages (round numbers of play-off matches).
enum : int { KoloPredkolo = 0, KoloFinale = -1, KoloSemifinale = -2, KoloCtvrtfinale = -3, KoloOsmifinale = -4,
             KoloOUmisteni = -5, KoloOUdrzeni = -6 };

QString RoundName(int round, bool playOff, int place);
QString RoundAbbrev(int round, bool playOff, int place);
QString RoundCaption(int round, bool playOff, int place);

QString PeriodsCaption(int periods);
QString PeriodName(int period, int periods);
QString PeriodPartName(int period, int periods);

// Event time code: minute * 61 + second + 1; second -1 means no seconds, code -1 no time.
QString EventTimeText(int code);
void DecodeEventTime(int code, int& minute, int& second);
int EncodeEventTime(int minute, int second);

// Round limit: a round number, or -1 "Do konce" (up to the last round).
int RoundLimitFromText(QStringView text);
QString RoundLimitText(int limit);

// Result-kind flags of a match seen from one team.
namespace DruhVysledku {
enum : int {
    VyhraDoma = 1, RemizaDoma = 2, ProhraDoma = 4, VyhraVenku = 8, RemizaVenku = 16, ProhraVenku = 32,
    PoProdlouzeni = 64, NaPenalty = 128, NedalGol = 256, NedostalGol = 512, BezDomacich = 2048,
    NehranoDoma = 4096, NehranoVenku = 8192
};
}  // namespace DruhVysledku
int ResultKindFlags(int resultByte, int homeGoals, int awayGoals, bool fromHomeSide, bool hasHomeSide);
QString ResultKindText(int flags);

// Score marks: "P" after extra time, "NP" on penalties.
QString ExtraTimeMark(bool afterExtraTime);
QString ExtraTimeFlagText(bool afterExtraTime);
QString PenaltiesMark(bool onPenalties);
// Pass the flag (AfterExtraTime(r)), not the result byte.
QString ExtraTimeMark(int) = delete;
QString ExtraTimeFlagText(int) = delete;
QString PenaltiesMark(int) = delete;

void ResultFromScore(int homeGoals, int awayGoals, TDBVysledek& result);
