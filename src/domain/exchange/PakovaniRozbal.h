#pragma once
// Unpacking the competitions of an extracted pack into the main database.
//
// The run (RozbalSouteze), in this order:
//  1. Nationalities are identified by name (ZtotozniNarodnosti).
//  2. Before the first season, each kind in its own small transaction: sports (by name, then the
//     sport names of Dupl kind 11; an unknown sport is added), groupings, leagues, competition
//     series, race series, referees, delegates, stables and rating kinds that the chosen seasons
//     use. An object is identified with a local one of the same name (or an alternative name of
//     Dupl), else the window is asked (unless PridatVseNove) to identify it with an existing
//     object, to add it, or to leave it out; the answer's code is the object's NovyKod.
//  3. Each season, on its own:
//     a. every question first (the season itself, its teams, parts and groups, and the matches
//        whose result differs from the local one), while no transaction is open;
//     b. then one transaction on the main database (and one on the pack database for NovyKod)
//        writes the season, its teams (Tymy, TymyLig, TYMSESK with their Rozp rows), players,
//        matches, goals, line-ups, sendings-off, officials, part scores, rosters, ratings,
//        odds, event numbers, placings and series links; the season is marked for recomputing.
//        A failure or a stop asked while it is written rolls both back: nothing of the season
//        stays. The pack is read through its own connection, outside that transaction.
//     A stop is honoured between seasons; a season whose league was left out is skipped.
//  4. Ranking ladders, after the seasons (their teams are known then): those chosen, or those of
//     the leagues the seasons brought; each settles its own league and players (PakovaniRozbalZebr.h).
// Questions go to the window through IOtazkyRozbaleni; nothing here shows a dialog.
#include "domain/exchange/Ztotsout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

class IProgress;
class TData;
class TDataPakovani;
namespace zdb {
class Database;
}

// The look-ups of pack codes (the pack window's in the original): each answers 0 (or an empty
// text) when nothing is found.
class TPrekladPaku {
public:
    TPrekladPaku(TDataPakovani& P, zdb::Database& mistni);
    int NKodPakSport(int Kod);
    int StKodPakSport(const QString& Sp);
    QString VratPakSport(int Kod);
    int VratNLigu(int Kod);
    int VratNSouteze(int Kod);
    int VratNovyKodSeskupeni(int Kod);
    int VratNovyKodTymuVS(int StaryKod);
    int VratNovyKodRozhodciho(int Stary);
    int VratNovyKodDelegata(int Stary);
    int VratNovyKodCasti(int Soutez, int Stary);
    // The team's new code (NOveSesk 0, true) or, for a team without one, its old code and the
    // new code of its grouping (false). The last successful pair is answered from a cache.
    bool VratNoveSeskupeni(int StSesk, int StKod, int& NOveSesk, int& NovyKod);
    void ZapomenCache();

private:
    int novy(const QString& sql, int kod);
    TDataPakovani& P_;
    zdb::Database& db_;
    bool cacheOk_ = false;
    int cacheSesk_ = 0, cacheKod_ = 0, cacheNovy_ = 0;
    int castSoutez_ = 0, castKod_ = 0, castNovy_ = 0;
};

// The options of the approval dialog and of the pack window.
struct TVolbyRozbaleni {
    bool PridatVseNove = true;  // add every new object without asking
    bool NechatZapasy = false;  // keep the user's tips of replaced matches
    bool NechatKurzy = false;   // keep the local odds of a match
    bool NechatSestavy = false; // keep the local line-ups of a match
    bool OmezeniDat = false;    // keep the season: only its matches inside the pack's range are replaced
    double OdDat = 0, DoDat = 0;  // the pack's range (0, 0: not limited)
    bool SpecNacitatAkt = false;
    std::map<int, int> SeznKancl;  // local bookmaker by pack bookmaker
};

enum class TOdpovedRozbaleni { Pridat, Ztotoznit, Vynechat, Prerusit };

// One object of the pack without a local counterpart.
struct TDotazRozbaleni {
    TDelam Co = DelSoutez;
    QString Nazev;      // the object's name in the pack
    QString Soutez;     // the season it belongs to, when it belongs to one
    int KSport = 0, Sezona = 0;
    int KodSeskupeni = 0;  // members: the local grouping; parts and groups: the local season
    int NovyKodLigy = 0;
};
struct TOdpovedDotazu {
    TOdpovedRozbaleni Co = TOdpovedRozbaleni::Pridat;
    int Kod = 0;  // Ztotoznit: the local object
};

class IOtazkyRozbaleni {
public:
    virtual ~IOtazkyRozbaleni() = default;
    virtual TOdpovedDotazu Ztotozneni(const TDotazRozbaleni& d) = 0;
    // A match of a kept season whose result in the pack differs from the local one:
    // Ztotoznit = take the pack's result, Pridat = keep the local one, Prerusit = stop.
    virtual TOdpovedRozbaleni JinyVysledek(const QString& zapas, const QString& soutez) = 0;
    // Set after an answer that asks to add everything new from now on.
    bool PridatVseNove = false;
};

// Answers every question with "add" (and every other result with "take the pack's").
class TPridatVse final : public IOtazkyRozbaleni {
public:
    TOdpovedDotazu Ztotozneni(const TDotazRozbaleni&) override { return {}; }
    TOdpovedRozbaleni JinyVysledek(const QString&, const QString&) override { return TOdpovedRozbaleni::Ztotoznit; }
};

struct TVysledekRozbaleni {
    QList<int> Souteze;        // local codes of the seasons unpacked (to recompute)
    QStringList Vynechane;     // seasons skipped (their league or the season left out)
    int Zapasu = 0;            // matches written
    bool Preruseno = false;
    QString Chyba;             // the failure that ended a season, when one did
    QList<int> Zebricky;       // local codes of the ladders written
};

// Unpacks the pack seasons `souteze` (pack codes, in order).
TVysledekRozbaleni RozbalSouteze(TData& D, TDataPakovani& P, const QList<int>& souteze, TVolbyRozbaleni volby,
                                 IOtazkyRozbaleni& otazky, IProgress& prubeh);
// The same, and then the pack ladders `zebricky` (PAKSZEBR codes) chosen on their own; the form
// above unpacks the ladders of the leagues its seasons bring.
TVysledekRozbaleni RozbalSouteze(TData& D, TDataPakovani& P, const QList<int>& souteze, const QList<int>& zebricky,
                                 TVolbyRozbaleni volby, IOtazkyRozbaleni& otazky, IProgress& prubeh);
