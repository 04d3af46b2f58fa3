#pragma once
// Bit fields and tagged structures packed into single columns of the match, line-up and
// season tables, and the tip codes. Free functions without state; the byte and word
// variants are pure, the field variants read, change and write back one column.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace zdb { class Field; }
struct sqlite3_stmt;

// The unpacked result byte (Zapasy.Vysledek).
struct TDBVysledek {
    bool Prodlouzeni = false;  // decided after extra time
    bool NaPenalty = false;    // decided on penalties
    bool Odehrano = false;     // outcome code is not 0
    uint8_t Vysledek = 0;      // 0 not played, 1 home win, 2 away win, 4 draw
};

// The tips of one match: the program's, the user's and the opposing tipster's.
struct TDBTip {
    uint8_t Zondal = 0;
    uint8_t Vy = 0;
    uint8_t Proti = 0;
    bool ZondalVyslo = false;
    bool VyVyslo = false;
    bool ProtiVyslo = false;
};

// The stage of a match.
struct TDBCast {
    bool PlayOff = false;
    int Cast = 0;  // season part from Zapasy.Casti, 0 none
};

// Set-score codes of a match (tag 1 of the match blob).
struct TVyslTenis {
    static constexpr int Kapacita = 30;
    uint8_t Pocet = 0;
    uint8_t Co[Kapacita] = {};
};

// --- One-byte byte columns -------------------------------------------------------------
// Zapasy.Vysledek and Casti, Goly.Jak, SESTAVY.Karty. The program writes one byte; every reader
// goes through PackedByte, which also takes a number (its low byte) as older rows and SQL hold
// it. A null or empty column reads as 0.
uint8_t ByteOfVariant(const QByteArray& value);
QByteArray ByteVariant(uint8_t b);
uint8_t PackedByte(const zdb::Field& field);
uint8_t PackedByte(sqlite3_stmt* st, int column);  // a column of a raw statement's current row
void SetPackedByte(zdb::Field& field, uint8_t b);

// --- Result byte (ResultBits) ----------------------------------------------------------
inline bool AfterExtraTime(int r) { return (r & 0x08) != 0; }
inline bool OnPenalties(int r) { return (r & 0x10) != 0; }
inline int ResultCode(int r) { return r & 0x07; }
inline bool HasLineup(int r) { return (r & 0x40) != 0; }
inline TDBVysledek UnpackResult(int r)
{
    TDBVysledek v;
    v.Prodlouzeni = AfterExtraTime(r);
    v.NaPenalty = OnPenalties(r);
    v.Vysledek = static_cast<uint8_t>(ResultCode(r));
    v.Odehrano = v.Vysledek != 0;
    return v;
}
void SetAfterExtraTime(uint8_t& r, bool on);
void SetOnPenalties(uint8_t& r, bool on);
void SetHasLineup(uint8_t& r, bool on);
void SetResultCode(uint8_t& r, int code);  // bits 3 to 7 kept
void SetAfterExtraTime(zdb::Field& vysledek, bool on);
void SetOnPenalties(zdb::Field& vysledek, bool on);
void SetHasLineup(zdb::Field& vysledek, bool on);
void SetResultCode(zdb::Field& vysledek, int code);

// --- Cards byte (CardsByte, SESTAVY.Karty) ---------------------------------------------
inline bool HasYellowCard(int k) { return (k & 0x01) != 0; }
inline bool HasRedCard(int k) { return (k & 0x02) != 0; }
inline bool HasTwoYellows(int k) { return (k & 0x80) != 0; }
inline int PlayerMarkValue(int k) { return (k >> 2) & 0x1F; }  // the mark doubled
inline void SetYellowCard(uint8_t& k) { k |= 0x01; }
inline void SetRedCard(uint8_t& k) { k |= 0x02; }
inline void SetTwoYellows(uint8_t& k) { k |= 0x80; }
void SetPlayerMark(uint8_t& k, int mark);  // mark limited to 0..31
void SetYellowCard(zdb::Field& karty);
void SetRedCard(zdb::Field& karty);
void SetTwoYellows(zdb::Field& karty);
void SetPlayerMark(zdb::Field& karty, int mark);
// The text after a player's name: empty for 0, else the mark halved as " [6]" or " 6".
QString MarkText(int markValue, bool bracketed);

// --- Halves of a short integer (SESTAVY.Cas) -------------------------------------------
inline int LowByte(int v) { return v & 0xFF; }
inline int HighByte(int v) { return (v >> 8) & 0xFF; }
inline void SetLowByte(int& v, int b) { v = static_cast<int16_t>((v & 0xFF00) | (b & 0xFF)); }
inline void SetHighByte(int& v, int b) { v = static_cast<int16_t>(((b & 0xFF) << 8) | (v & 0xFF)); }
int LowByte(const zdb::Field& field);
int HighByte(const zdb::Field& field);
void SetLowByte(zdb::Field& field, int b);
void SetHighByte(zdb::Field& field, int b);

// --- Recorded items (RecordedItemsBits, Souteze.CoZadat) -------------------------------
inline bool EntryHasScorers(int c) { return (c >> 1) & 1; }
inline bool EntryHasLineups(int c) { return (c >> 2) & 1; }
inline bool EntryHasSendingsOff(int c) { return (c >> 3) & 1; }
inline bool EntryHasReferees(int c) { return (c >> 4) & 1; }
inline bool EntryMayEndOnPenalties(int c) { return (c >> 5) & 1; }
inline bool EntryHasPartResults(int c) { return (c >> 6) & 1; }
inline bool EntryHasAttendance(int c) { return (c >> 7) & 1; }
inline bool EntryHasPlayers(int c) { return (c >> 8) & 1; }
inline bool EntryHasPlayerRatings(int c) { return (c >> 9) & 1; }
inline bool EntryRatingsFromDaily(int c) { return (c >> 10) & 1; }
inline bool EntryHasGoalMinutes(int c) { return (c >> 11) & 1; }
inline bool EntryHasAssists(int c) { return (c >> 12) & 1; }
inline bool EntryHasGoalActions(int c) { return (c >> 13) & 1; }
// Sets or clears bit 8; bit 15 is always cleared.
void SetEntryHasPlayers(int& coZadat, bool on);

// --- Season options (SeasonOptionBits, Souteze.Det) ------------------------------------
inline bool DetPlayersTables(int d) { return d & 1; }
inline bool DetTeamRatings(int d) { return (d >> 1) & 1; }
inline bool DetMatchRatings(int d) { return (d >> 2) & 1; }
inline bool DetTwoMainReferees(int d) { return (d >> 3) & 1; }
inline bool DetScoreAfterExtraTime(int d) { return (d >> 4) & 1; }
inline bool DetKickOffTime(int d) { return (d >> 5) & 1; }
inline bool DetTimesInSeconds(int d) { return (d >> 6) & 1; }
inline bool ExtraTimeOnlyInPlayOff(int d) { return (d >> 8) & 1; }
inline bool AwayGoalsInHeadToHead(int d) { return (d >> 9) & 1; }
// Sets or clears bit 0; bit 31 is always cleared.
void SetDetPlayersTables(int& det, bool on);

// --- Match detail (MatchDetailBits, low byte of Zapasy.Det) ----------------------------
// The tip code set by hand as correct regardless of the score: 0 none, 1, 3 or 5.
inline int CorrectTipOfDetail(int det)
{
    switch (det & 0x18) {
    case 0x08: return 1;
    case 0x10: return 3;
    case 0x18: return 5;
    default: return 0;
    }
}

// --- Goal time (Goly.Cas) ---------------------------------------------------------------
// A goal without a time keeps its order number negated.
void StoreNegated(zdb::Field& field, int orderNumber);
inline int NegatedOrOne(int v) { return v < -1 ? -v : 1; }

// --- Tip codes --------------------------------------------------------------------------
enum : int { TipNone = 0, Tip1 = 1, Tip10 = 2, Tip0 = 3, Tip02 = 4, Tip2 = 5, Tip12 = 6, TipUndecided = 20 };
QString TipToText(int code);              // " " for 0 and unknown codes
int TipFromText(QStringView text);        // "-" 0, "+" 5, unknown 0
int TicketTipFromText(QStringView text);  // "-" 1, "+" 5 (sides of a line bet)
bool TipCameTrue(int result, QStringView tip, bool played, int detail);
QString TipResultText(int result, QStringView tip, bool played, int detail);  // "True", "False" or ""

// --- Match blob (MatchBlob, Zapasy.Koment) ----------------------------------------------
// Reads the tagged entries; a blob that ends inside an entry gives what was read so far,
// a set entry longer than TVyslTenis holds is rejected (skipped).
void ReadMatchBlob(const QByteArray& blob, TVyslTenis& sets, QString& note, int& value);
QByteArray WriteMatchBlob(const TVyslTenis& sets, const QString& note, int value);
void ReadMatchBlob(const zdb::Field& field, TVyslTenis& sets, QString& note, int& value);
void WriteMatchBlob(zdb::Field& field, const TVyslTenis& sets, const QString& note, int value);
// Only the set scores of a blob, without the note (per-match walks).
void ReadMatchBlobSets(const QByteArray& blob, TVyslTenis& sets);
// Only the place number (tag 3).
int ReadMatchBlobValue(const QByteArray& blob);
