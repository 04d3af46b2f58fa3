#pragma once
// The fixture list of the tipping window without its widgets: what one row shows (teams
// swapped as the current bookmaker lists the event, result, odds, tips, marks), computed for
// the whole loaded season at once from a few range reads and kept per match until that
// match, the bookmaker or a setting changes.
#include "store/Odds.h"

#include <QString>
#include <QStringList>
#include <array>
#include <unordered_map>

class Session;

namespace zdb { class Table; class Database; }

// The season's fields the list depends on.
struct TLosSezona {
    int Kod = 0;
    int KodSport = 0;
    int Liga = 0;
    int Sezona = 0;
    bool Kola = false, PlayOff = false, JenPlayOff = false;
    bool Tip0 = false, Prodlouzeni = false;
    int Det = 0;
    int StatId = 0;  // the main window's country of the competition (0 unknown)
};

// The window's switches the rows depend on (menus and the current bookmaker).
struct TLosVolby {
    bool MOdkazy = true;      // "web" marks and bookmaker pages
    bool MCasti = true;       // part scores
    bool CBJinaKancl = false; // odds of another bookmaker when the current one has none
    int Kancelar = 0;         // the current bookmaker
    QString LKancelar;        // its name
};

// One row as the list shows it. Odds by tip code 1..6 (1, 10, 0, 02, 2, 12), already in the
// shown orientation; 0 = no odds.
struct TLosRadek {
    int KodZapasu = 0, KodDom = 0, KodHos = 0;
    double Datum = 0, Cas = 0;
    QString Den, CDat, CCas, PlKolo, CisloUd, Dom, Hos, Vysl, Cast, Progn, TTip, TVy;
    double K[7] = {0, 0, 0, 0, 0, 0, 0};
    int Navyseni = 0;
    bool DalsiKK = false, JinaKancl = false;
    int V = 255;   // 1 left team won, 2 right team won, 0 draw, 255 not played (yet)
    bool Derby = false, Vyslo = false, VysloVy = false, Prohozeno = false, Byl = false;
    bool WebOdkaz = false;  // the bookmaker has a page of the match (the "web" mark's rule)
    int NarD1 = 0, NarD2 = 0, NarH1 = 0, NarH2 = 0;
    int tkolik = 0, tjaky = 0;
    // Stored fields the row was computed from: a change recomputes it.
    QString otisk;
};

// ---- pure rules (tested one by one) ----
// The web tipsters' favourite of counts Q1, Q0, Q2, Q10, Q02, Q12: position 1..6 and count.
void WebFavourite(const int (&q)[6], bool swapped, int& tjaky, int& tkolik);
// "h:a", away first when swapped, "P" after extra time, "NP" after penalties.
QString FixtureResultText(int home, int away, bool swapped, bool extraTime, bool penalties);
// V of a played match seen from the left team.
int FixtureOutcome(int home, int away, bool swapped, bool extraTimeOrPenalties);
// What the "web" mark needs of a match at a bookmaker.
struct TWebFakta {
    bool cisUd = false;        // a CisUd.DB row (match, bookmaker, type 1)
    QString cisUdDetail;
    bool idk = false;          // an IDK.DB row (match, bookmaker, bet type 1)
    QString idkId;
    QString bwinId1;           // IDK ID1 as bwin's lookup gives it
    bool eventToday = false;   // an event number looked up with today's date
};
bool WebMarkRule(const QString& bookmaker, const TWebFakta& f);
// bwin's ID1 after its first "/" (the whole text without one).
QString BwinIdPart(const QString& id1);

// The team label of the list (PopisTymu).
struct TPopisKontext {
    bool ZobrPohary = false, LevTen = false, SpecTen = false, NarTen = false;
    int Liga = 0, Sport = 0, Sezona = 0;
    bool JenPlayOff = false;
};
QString PopisTymu(Session& S, int team, const TPopisKontext& k);
bool IsCupOfCountries(int league);

// ---- the list of one season ----
class TLosVypocet {
public:
    explicit TLosVypocet(Session& S) : S(S) {}
    Session& S;  // whose data the rows are computed from

    // Reads what every row needs for the season of `matchTable` in a few range reads.
    void Nacti(zdb::Database& db, const QString& matchTable, const TLosSezona& s, const TLosVolby& v);
    bool Nacteno() const { return nacteno_; }
    void Zrus();
    // The row the cursor stands on: from the cache while its stored fields are unchanged.
    const TLosRadek& Radek(zdb::Table& row);
    // Cached row of a match (nullptr when not computed).
    const TLosRadek* Najdi(int kodZapasu) const;
    // The user's tip of a match changed: its row is computed again when next read.
    void ZneplatniZapas(int kodZapasu);
    // Number of rows computed (not served from the cache) since the load.
    int Spocteno() const { return spocteno_; }
    // Computes every row of the table's range at once (the cursor's position is kept).
    void SpoctiVse(zdb::Table& t);

    TLosSezona Sezona;
    TLosVolby Volby;
    TPopisKontext Popis;

private:
    TLosRadek spocti(zdb::Table& row);
    QString stitek(int team);
    struct TTymInfo { bool nacten = false; QString popis; int nar1 = 0, nar2 = 0; QString seed; };
    struct TUdalost { QString cislo; int d = 0; bool cisUd = false; QString detail; };
    struct TIdk { QString id, id1; };
    struct TUzTip { QString tip; bool vyslo = false; };
    struct TKurzy { TSkutKursy k; bool dalsi = false; };
    bool nacteno_ = false;
    int spocteno_ = 0;
    std::unordered_map<int, TUdalost> udalosti_;
    std::unordered_map<int, TIdk> idk_;
    std::unordered_map<int, TUzTip> uzTipy_;
    std::unordered_map<int, std::array<int, 6>> webTipy_;
    std::unordered_map<int, TKurzy> kurzy_;
    std::unordered_map<int, TTymInfo> tymy_;
    std::unordered_map<int, int> nasazeni_;   // team -> seed (start strength at home)
    std::unordered_map<int, TLosRadek> radky_;
};
