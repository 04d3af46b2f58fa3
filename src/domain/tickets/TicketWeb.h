#pragma once
// Bookmaker pages and live views of tickets without the browser: the home-page address of a
// bookmaker by its name, the live page of a sport, the live id map ls.dat, and what the live
// pages list. Everything that comes from outside is checked here before it reaches a script.
#include <QString>
#include <QStringList>
#include <QList>
#include <optional>

class Session;

// The home page of a bookmaker named `nazev` (exact); empty when the name is not in the table.
// `slovensky`: the system language is Slovak.
QString AdresaWebuKancelare(Session& S, const QString& nazev, bool slovensky);

// The live-score service and Synot Tip's live page; both can be set in the configuration file,
// section "WebKancelare", keys "LiveScoreHost" and "SynotTipHost".
QString LiveScoreAdresa(Session& S);
QString SynotLiveAdresa(Session& S);

// The live page of a sport: its address, an empty optional for a sport without one.
std::optional<QString> LiveStrankaSportu(Session& S, int sport, const QString& nazevSouteze);

// ls.dat: match code ";" game id "@" further text. Lines whose code is no number, or whose id
// fails the identifier check, are left out.
struct TLiveMapa {
    QStringList LS1, LS2;
    // The game id of a match (the text before "@"); empty when the match is not in the map.
    QString Id(int kodZapasu) const;
};
TLiveMapa NactiLiveMapu(const QString& soubor);
QString SouborLiveMapy(Session& S);   // DataFolder/data/ls.dat

// Game ids of the live page's own list: rows "<TR id=g_..." (a blank or ">" ends the id).
QStringList HryLiveStranky(const QString& html);

// Entries of Synot Tip's live page ("name=lsm_" and the id). False in `ok` when an id is no
// whole number.
QList<qint64> SynotIdLiveStranky(const QString& html, bool& ok);

// A match of a competition is shown live when it began less than 3 h 30 min ago (or begins
// later) and is not played.
bool ZapasLive(double start, double ted, bool odehrano);
