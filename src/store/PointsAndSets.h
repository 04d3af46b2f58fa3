#pragma once
// The packed points scheme and tie-break order of a season, points per match, the outcome
// of a score, and set scores (tennis, volleyball...) kept as codes of Sety.DB.
#include "store/PackedFields.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class Session;

namespace zdb { class Field; }

// --- Points scheme (PointsSchemeBits, Souteze.Body) -------------------------------------
struct TBodySouteze {
    uint8_t ZaVyhru = 0;
    uint8_t ZaVyhruP = 0;   // after extra time
    uint8_t ZaVyhruNP = 0;  // on penalties
    uint8_t ZaRemizu = 0;
    uint8_t ZaProhruP = 0;  // loss after extra time or on penalties
    uint8_t ZaProhru = 0;
    bool BVolejbal = false; // a 3:2 winner gets one point less, a 2:3 loser one more
    bool BSvyc = false;
};

constexpr int SportVolejbal = 307;

void RozbalBody(int packed, int sport, TBodySouteze& body);
// The inverse of RozbalBody for every scheme the parameters dialog can hold: wins after extra
// time or on penalties equal to an ordinary win are stored as 0, other values above 3 are cut
// to 3. A 4-point win (not for volleyball) cannot go with BSvyc: BSvyc wins and the win is 3.
int ZabalBody(const TBodySouteze& body, int sport);
// The points scheme of a competition season (positions the data module's Souteze on it);
// `body` stays as it was when the season is unknown.
void LoadCompetitionPoints(Session& S, int competition, TBodySouteze& body);

// --- Tie-break order (TieBreakCodes, Souteze.Hodnoceni) ---------------------------------
// Criteria: 1 head-to-head, 2 goal difference, 3 goals scored, 4 wins.
struct TCoRozhoduje {
    int Pocet = 0;
    bool VzajemneVenku = false;  // set by the caller from the season's options
    int Co[6] = {};              // slots 1..Pocet (slot 0 unused)
};

void RozbalRozhoduje(int packed, TCoRozhoduje& order);
// The inverse of RozbalRozhoduje: codes Co[1..Pocet] up to the first 0, at most five.
int ZabalRozhoduje(const TCoRozhoduje& order);

// --- Qualification link and match format (QualificationFormatBits, Souteze.JeKval) -------
struct TFormatZapasu {
    int Vazba = 0;          // 0 none, 1 has a qualification, 2 is a qualification (SoutKval)
    int Casti = 0;          // parts of a match, 0-7 (only with JinaDoba)
    int Minuty = 0;         // minutes of a match, 0-2047 (only with JinaDoba)
    bool JinaDoba = false;  // the season's own format overrides the sport's
    bool operator==(const TFormatZapasu&) const = default;
};
TFormatZapasu RozbalJeKval(int jeKval);
// An override with neither parts nor minutes has nothing to store and is dropped.
int ZabalJeKval(const TFormatZapasu& format);

// --- Points of one match ----------------------------------------------------------------
int PrictiBodyDomacim(int16_t& points, const TDBVysledek& result, const TBodySouteze& body, int homeGoals,
                      int awayGoals);
int PrictiBodyHostum(int16_t& points, const TDBVysledek& result, const TBodySouteze& body, int homeGoals,
                     int awayGoals);

// Writes the outcome code of a score into the result byte (a correct tip set by hand in the
// detail word decides).
void SetMatchOutcome(uint8_t& result, int homeGoals, int awayGoals, int detailWord);
void SetMatchOutcome(zdb::Field& vysledek, int homeGoals, int awayGoals, int detailWord);

// --- Set codes of a sport (Sety.DB) -----------------------------------------------------
struct TSetRow {
    int Kod = 0;  // 1..127
    int Dom = 0;
    int Hos = 0;
    bool TieBreak = false;
};

// The rows of one sport in code order.
struct TSetCodes {
    std::vector<TSetRow> Rows;
    const TSetRow* byCode(int kod) const;
    const TSetRow* byScore(int dom, int hos) const;  // the first row in code order
};

// Where the set codes of a sport come from; the data module installs the reader of Sety.DB.
// The provider must return a reference that stays valid until it is called again.
using TSetCodesProvider = std::function<const TSetCodes&(int sport)>;
void InstallSetCodesProvider(TSetCodesProvider provider);
const TSetCodes& SetCodesOfSport(int sport);

// Set-score bytes of TVyslTenis.
enum : uint8_t { SetReversed = 128, SetRetired = 253, SetTieBreak = 254, SetExplicit = 255, TieBreakUnknown = 255 };

int SetCodeOfScore(int sport, int homeGames, int awayGames, bool& isTieBreak);  // 255 when none
bool SetScoreByCode(int sport, int code, int& homeGames, int& awayGames);

// The typed set texts of a match.
struct TTextySetu {
    bool Skrec = false;  // retired
    int Pocet = 0;       // number of sets, up to 5
    QString Sety[5];
};

bool IsOpeningBracket(QChar c);
bool IsClosingBracket(QChar c);
// The two numbers of a set text; -1 where missing. Bracket mode reads the tie-break points.
std::pair<int, int> ParseSetNumbers(QStringView text, bool bracketMode);
// The bytes of one set text (0 to 4); returns their count.
int PackSetScoreText(int sport, QStringView text, uint8_t out[4]);
void AppendSetScore(int sport, TVyslTenis& entries, QStringView text);
void PackSetScoreTexts(int sport, TVyslTenis& entries, const TTextySetu& texts);

// "6-4, 7-6 (7-5) skr."; stops at the first byte that is no code of the sport.
QString SetScoresText(const TVyslTenis& entries, int sport, bool mirrored = false);
QString SetScoresText(const QByteArray& blob, int sport);
QString SetScoresTextMirrored(const QByteArray& blob, int sport);
QString SetScoresText(const zdb::Field& blobField, int sport);
QString SetScoresTextMirrored(const zdb::Field& blobField, int sport);

QString SetsWonText(QStringView setText);  // "6-4, 3-6, 7-6 (7-5)" -> "2:1"
void SumSetGames(const QString& setText, int& homeGames, int& awayGames);
