#pragma once
// What the pack window lists: the competitions of an unpacked pack (unpack mode) or the local
// seasons (pack mode), with the sport, year and date choices and the unpack filter; the sports
// to choose from; the bookmaker map of unpacking.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>

class Session;
class TDataPakovani;

// The main window's unpack state, kept in the Session (S.Cache<TStavRozpakovani>()).
struct TStavRozpakovani {
    bool PouzitF = false;             // use the unpack filter
    bool OmezeniDat = false;          // keep the matches of a competition instead of reloading it
    bool FiltrPodleZkracene = false;  // list only the competitions of NoveSout
    QStringList NoveSout;             // codes as texts
};

struct TPolozkaSeznamu {
    QString Text;
    int Kod = 0;
    bool Zebricek = false;  // a ranking ladder of the pack (PAKSZEBR code), not a season
};

// The choices a listing takes.
struct TVyberSeznamu {
    int Sport = 0;             // pack code (unpack mode) or local code (pack mode); 0 = "- Všechny -"
    bool Omezit = false;       // the date interval restricts
    double OdKdy = 0, DoKdy = 0;
    int OdRoku = 0, DoRoku = 0;  // pack mode
    QSet<int> Vybrane;         // codes already selected: never offered again
    QSet<int> VybraneZebricky; // the same of ladders
    bool PouzitF = false;
    QStringList LFiltr, LFiltrPouze;
    bool FiltrPodleZkracene = false;
    QStringList NoveSout;
};

inline constexpr int DelkaNazvuSeznamu = 140;

// Whether the span [zacatek, konec] meets [od, do]: it starts inside, ends inside or spans it.
bool PrekryvaInterval(double zacatek, double konec, double od, double doKdy);

// The competitions of the unpacked pack (PakSout with Sezona > 1800), translated; sorted.
QList<TPolozkaSeznamu> SeznamSoutezPaku(Session& S, TDataPakovani& D, const TVyberSeznamu& v);
// The local seasons of the years OdRoku..DoRoku (and those of two- and three-year seasons that
// started up to three years before OdRoku); sorted.
QList<TPolozkaSeznamu> SeznamMistnichSoutezi(Session& S, const TVyberSeznamu& v);
// The sports to choose from: the pack's (their pack codes; a name the local Dupl kind 11 knows
// in language 1 shows as the local sport's name) or the local ones.
QList<TPolozkaSeznamu> SportyPaku(Session& S, TDataPakovani& D);
QList<TPolozkaSeznamu> MistniSporty(Session& S);
// Local bookmaker code by pack bookmaker code, from Rozp rows of kind 99 (any code).
std::map<int, int> SeznamKancelari(Session& S);
