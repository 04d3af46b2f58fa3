#pragma once
// Unpacking the competitions of an extracted pack into the main database.
//
// The run (RozbalSouteze) is a check step and a do step.
//  1. The check step writes nothing. It decides every object the chosen seasons and ladders
//     bring, and asks every question, in this order: groupings, leagues and competition series
//     (an object is identified with a local one of the same name or an alternative name of Dupl,
//     else the window is asked, unless PridatVseNove, to identify it, add it or leave it out);
//     then each season (the season itself, its teams, parts and groups, and for a kept season
//     the matches whose result differs from the local one); then the ladders
//     (PakovaniRozbalZebr.h). Each team is decided once for the whole run. A team of a season
//     that is here already is asked about even with PridatVseNove when that season has teams
//     no team of the pack accounts for: it may be one of them under another name. A stop at any
//     question ends the run with both databases as they were.
//  2. The do step writes the decisions in one transaction over the main database and the pack
//     database (NovyKod): nationalities, sports, groupings, leagues, series, referees, rating
//     kinds and stables; then each season (the season, its teams with their Rozp rows, players,
//     matches, goals, line-ups, sendings-off, officials, part scores, rosters, ratings, odds,
//     event numbers, placings, series links; marked for recomputing), then each ladder. A
//     failure takes back the whole run (a savepoint per season would make every row's statement
//     journal walk the season's pages); a stop is honoured between seasons and ladders and keeps
//     those written whole.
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
