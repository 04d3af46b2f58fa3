#pragma once
// The live ticket: the games of a live-score page (Livesport or Synot Tip) read from the page's
// lines, each ticket item's tip judged against its game's score, and the item's state written
// into the ticket's items ("1" coming true, "0" failing, "A" won, "N" lost).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TData;

// One game of a live-score page.
struct TLiveHra {
    QString Id;       // Livesport: "g_" followed by the site's id
    int Cislo = 0;    // Synot Tip: the match number of the site's check box
    int Dom = -1;     // -1: not read
    int Hos = -1;
    QString Stav;     // the site's status ("2. poločas", "Konec", ...)
    QString Cas;      // Synot Tip: the minute shown
};

// Livesport's games: the body of the frame `livescoreContent` as lines.
QList<TLiveHra> ParseLivesport(const QStringList& lines);
// Synot Tip's matches: the page's body as lines. A block whose number is no whole number is
// passed by.
QList<TLiveHra> ParseSynotLive(const QStringList& lines);

// Whether a status ends the game, and whether it stands for a draw at the end of regular time.
bool LiveKonec(bool livesport, const QString& stav);
bool LiveRemizaPoRadneDobe(bool livesport, const QString& stav);

// Whether the tip comes true with this score; nullopt without a tip.
std::optional<bool> LiveTipVychazi(const QString& tip, int dom, int hos);

// Check states of an item: 0 not judged, 11/9 running and coming true/failing, 111/109 over
// and won/lost; 100 and more are final.
inline constexpr int LiveBezi = 11, LiveNevychazi = 9, LiveVyslo = 111, LiveNevyslo = 109;

// One ticket item of the live-score window's tables.
struct TLivePolozka {
    QString IDSS;     // Livesport: the game's identifier
    int IDs = 0;      // Synot Tip: the match number, negative when the site swaps home and away
    QString Chci;     // the tip in the page's orientation
    QString Zobraz;   // the tip as the ticket shows it
    int ZapTiket = 0; // the item's KODUDALOSTI
    int Vyslo = 0;
};

// Judges every game of the page that stands on the ticket and records it (final states are
// never changed); returns the messages of running items whose tip currently fails.
QStringList ZpracujLiveStranku(TData& d, bool livesport, const QStringList& lines, QList<TLivePolozka>& polozky);
