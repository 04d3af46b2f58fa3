#pragma once
// The success statistics of the shown offer: how the odds, the program's tips, the user's tips
// and the prognoses of the played matches turned out, counted into the statistics store of the
// success window, over the whole offer or cut into weeks or months.
#include <QString>
#include <functional>
#include <vector>

class Session;
struct TStatistikyNabidky;

// One shown row as the counting takes it (a TipVse row of the offer query).
struct TRadekStatistiky {
    int Pom = 0;
    int KodZapasu = 0;
    double Datum = 0;
    QString G1D, G1H;            // the score of the odds kind; empty: not known
    int GoluDOmaci = 0, GoluH = 0;
    double K[7] = {};            // by tip code 1..6: K1, K10, K0, K02, K2, K12; 0 empty
    QString Tip;
    bool Prohozeno = false;
};

// What the counting reads of the stored match and of the user's tip.
struct TZapasStatistiky {
    bool Nalezen = false;
    bool Odehrano = false;
    double Datum = 0;
    int GoluDomaci = 0, GoluHoste = 0;
    int Vysledek = 0;            // the packed result marks (extra time, penalties)
    int Prognoza = 0;
    int KodDom = 0, Kolo = 0, Det = 0;
    QString Tip;                 // the program's tip of the match
    bool Vyslo = false;          // it came true
    QString UzTip;               // the user's tip of the match in the odds kind
    bool UzVyslo = false;
};

// The match and the user's tip by keyed, prepared look-ups; one object per walk.
class TCteniZapasu {
public:
    TCteniZapasu(Session& S, int DruhKurzu);
    TZapasStatistiky operator()(int KodZapasu);

private:
    Session& S;
    int typ_ = 1;
    bool tenis_ = false;
    // Prepared once per walk: the match (of both tables) and the user's tip.
    struct sqlite3_stmt* zapasy_ = nullptr;
    struct sqlite3_stmt* zapast_ = nullptr;
    struct sqlite3_stmt* uzTip_ = nullptr;
};

// The outcome of a row from its own side: 1 home win, 0 draw, 2 away win, -1 not known.
int VysledekRadku(const TRadekStatistiky& r, const TZapasStatistiky& z, int DruhKurzu);

// Counts one row (step 4.3; with Prognozy also step 4.4). JakyChciKurs outside 0..5 leaves
// the results-by-odds counters untouched.
void PocitejRadek(Session& S, TStatistikyNabidky& s, const TRadekStatistiky& r, const TZapasStatistiky& z,
                  int DruhKurzu, int JakyChciKurs, bool Prognozy);

// A period's label: its number, "/" and the year of its first date.
QString PopisKousku(int Cislo, double PrvniDatum);
// The week (ISO 8601) or the month of a day number.
int CisloKousku(double Datum, bool PoMesicich);

// The walk of ProjedStats over rows in query order. In period mode a period is handed to
// `kousek` (label) before the store is emptied for the next one, and the last one at the end.
struct TNastaveniStatistik {
    int DruhKurzu = 1;
    int JakyChciKurs = 0;
    bool KouskujStats = false, PoMesicich = false;
    std::function<void(const QString& popis)> Kousek;
};
void ProjedStatistiky(Session& S, TStatistikyNabidky& s, const std::vector<TRadekStatistiky>& radky,
                      const TNastaveniStatistik& n);

// "Datum, " put into the ORDER BY of a query text (after its first " BY ") unless the first
// line already holds "ORDER BY Datum"; the text unchanged otherwise.
QString RazeniPodleData(const QString& sql);
