#pragma once
// A match at a bookmaker's site in the web-page window: the openers OpenAtBetfair ...
// OpenAtBet24, all run from one table of steps (domain/web/Sazkovky), the hook the match list,
// match entry, offer and tipping windows call, and the placement of a system ticket's
// combination at Fortuna.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Session;
class TWWWInfo;

// A page of a match at its bookmaker: the opener and the identifiers it takes, as the link
// table (OdkazKancelare) decides them.
struct TOdkazSazkovky {
    QString Oper;          // the opener without "OpenAt": "Betfair", "BetAtHome", "Fortuna", ...
    QStringList Id;        // one to three identifiers; for Fortuna the country first
};
// The openers behind the bookmaker links; unset, nothing opens (InstallBookmakerOpeners sets it).
inline std::function<void(const TOdkazSazkovky&)> OpenAtBookmaker;
void InstallBookmakerOpeners();

// Runs an opener: finds the web window captioned with the bookmaker's name or makes one, and
// runs the opener's steps. Returns the window, nullptr when nothing was opened (unknown opener,
// an identifier that fails the check, Chance without an event number).
TWWWInfo* OtevriUSazkovky(Session& S, const QString& clen, const QStringList& id);

void OpenAtBetfair(Session& S, const QString& id);
void OpenAtBetAtHome(Session& S, const QString& id);
void OpenAtSazka(Session& S, const QString& id);
void OpenAtTipos(Session& S, const QString& id);
void OpenAtFortuna(Session& S, const QString& country, const QString& id);
void OpenAtUnibet(Session& S, const QString& id);
void OpenAtStanJames(Session& S, const QString& id);
void OpenAtBetClic(Session& S, const QString& id);
void OpenAtBwin(Session& S, const QString& id);
void OpenAtDoxxBet(Session& S, const QString& id);
void OpenAtTipsportPL(Session& S, const QString& id);
void OpenAtVictoryTip(Session& S, const QString& id);
void OpenAtSTS(Session& S, const QString& id);
void OpenAtSynotTip(Session& S, const QString& id);
void OpenAtChance(Session& S, const QString& id);
void OpenAtWilliamHill(Session& S, const QString& id);
void OpenAtSportingBet(Session& S, const QString& a, const QString& b);
void OpenAtInterwetten(Session& S, const QString& id);
void OpenAtExpekt(Session& S, const QString& id);
void OpenAtGamebookers(Session& S, const QString& k1, const QString& id, const QString& id1);
void OpenAtWorldBet(Session& S, const QString& id);
void OpenAtBet365(Session& S, const QString& a, const QString& b);
void OpenAtBoylesports(Session& S, const QString& id);
void OpenAtBet24(Session& S, const QString& a, const QString& b);

// ---- Fortuna ----------------------------------------------------------------------------------
// The page's HTML as lines, read from the browser into memory; nullopt when it cannot be read.
std::optional<QStringList> FortunaPageLines(TWWWInfo* w);
// Whether the site's ticket on the page lists the event number (a cell holding just it).
bool FortunaTicketHasEvent(const QStringList& lines, const QString& eventNumber);
// The item check of a placement: reads the window's page and looks for the event number.
bool FortunaConfirmItem(TWWWInfo* w, const QString& eventNumber);
// The total odds on the page: the line after the one holding "Celkový kur" or "kowity</", its
// text after the first ">" (20 characters at most) up to the next "<". nullopt when none.
std::optional<double> FortunaTotalOdds(const QStringList& lines);
// The stake field's value on the page; nullopt when the field is not there.
std::optional<double> FortunaStake(const QStringList& lines);
// The stake as the site's field takes it ("#.##").
QString FortunaStakeText(double stake);

// Places one combination at Fortuna's site (the bookmaker name chooses the country site):
// `oddsIds` the bet of each item followed by "@", `items` a line per item starting with its
// event number and a blank, each ended by a carriage return. True when the ticket was accepted
// on the site, or saved and the site says so or the user confirmed it; false otherwise, and
// always false when an item did not arrive or the odds or stake were not accepted.
bool PlaceTicketAtFortuna(Session& S, const QString& kancelar, const QString& oddsIds, const QString& items,
                          double stake, double expectedOdds);
