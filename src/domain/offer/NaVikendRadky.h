#pragma once
// What the offer grid's commands need of one offered match: its TipVse row, the outcome of an
// odds column, the marks of a printed row, the results of the offer split into periods and the
// deletion of matches with everything that hangs on them.
#include <QList>
#include <QString>
#include <array>
#include <vector>

class Session;
struct TObdobiVysledku;
namespace zdb {
class Database;
class Query;
}

// One match row of TipVse as the commands read it.
struct TZapasNabidky {
    int KodZapasu = 0, KodSouteze = 0, KodDom = 0, KodHos = 0, Pom = 0, Typ = 0;
    double Datum = 0, Cas = 0;
    QString Domaci, Hoste, VasTip, Tip;
    bool Odehrano = false, Prohozeno = false;
    std::array<double, 6> K{};  // K1, K10, K0, K02, K2, K12
    // The odds of a tip code (1 to 6); 0 for any other code.
    double KursTipu(int tip) const { return tip >= 1 && tip <= 6 ? K[size_t(tip - 1)] : 0; }
};
// The row of a match in TipVse: of analysis `analyza`, or of any analysis when it is below 0.
bool NactiRadekNabidky(zdb::Database& db, int kodZapasu, int analyza, TZapasNabidky& r);

// The tip code (1 to 6) of an odds column of the grid (21 to 26, arranged by K110); 0 for any
// other column. Without double chances (ZKDvoj unticked) "10", "02" and "12" give 0 too.
int TipSloupceKurzu(int sloupec, bool K110, bool dvojite = true);

// A user's tip or, when it says nothing ("-", blank or empty), the program's.
QString TipRadku(const QString& vasTip, const QString& tip);

// The marks of a printed match row: who won, by the goals as typed (the away text may carry
// "P" or "p" for a result after extra time).
struct TZnackyTisku {
    bool DomTucne = false, HosTucne = false, Kurziva = false;
    int Vysledek = 0;  // tip code of the outcome: 1 home win, 3 draw, 5 away win; 0 not played
};
TZnackyTisku ZnackyTiskuRadku(const QString& goluDomaci, const QString& goluHoste);

// The results of the shown offer by periods of `Dni` days counted back from its last day.
struct TNastaveniObdobi {
    int Dni = 7;
    double DoD = 0;         // the offer's last day
    int DruhKurzu = 1;      // above 1: the outcome of the special kind (G1D:G1H)
    double KFavorit = 1.5;  // odds at or below make a favourite
};
struct TVysledekObdobi {
    bool Spocteno = false;
    int Min = 0, Max = 0, Pocet = 0;
};
// Walks the offer query twice (the range of days, then the played matches) and fills
// `obdobi` from the latest period back. Nothing is computed for a period length below 1 or
// for 3660 periods and more.
TVysledekObdobi SpoctiVysledkyObdobi(zdb::Query& q, const TNastaveniObdobi& n, std::vector<TObdobiVysledku>& obdobi);

// The favourite of a match by its odds "1" and "2": 1 home, 2 away, 0 none.
int FavoritZapasu(double K1, double K2, double KFavorit);

// Deletes matches from the database: what hangs on each (goals, line-ups, officials and the
// rest), its odds links, event numbers and user tips, and the match, all in one transaction.
// Returns the number of matches deleted; throws, and keeps everything, when one fails.
int SmazZapasyNabidky(Session& S, const QList<int>& kody);
