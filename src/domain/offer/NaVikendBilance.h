#pragma once
// The two summaries of the rows the offer shows: how the program's, the user's and the opposing
// tips of the played matches came true, and the shares of home wins, draws and away wins with
// how favourites and outsiders fared. The window writes the texts into its labels by name.
#include "domain/common/TipStats.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace zdb {
class Query;
}

// The columns of one shown row that the summaries read.
struct TRadekVyhodnoceni {
    int Pom = 0;
    bool Odehrano = false;
    QString Tip, Vyslo, VasTip, VysloVam, TipProti, ProtiVyslo;
    QVariant GoluDOmaci, GoluH, G1D, G1H;  // null when empty
    QString GoluHoste;                      // the typed away score ("2p" after extra time)
    double K1 = 0, K2 = 0;
};
// Every row of the open query, from its first; the query is left on its first row.
std::vector<TRadekVyhodnoceni> NactiRadkyVyhodnoceni(zdb::Query& q);

struct TVyhodnoceniTipu {
    int Zapasu = 0;  // rows with Pom 2 or -2
    TTipStats Stats{};
    bool UkazMrizku = false;     // Mrizka: some match is shown
    bool UkazVy = false;         // VysloVy: the user tipped a played match
    bool UkazProti = false;      // PProtiStejnym: opposing tips counted, shown by the filter and the offer
    QHash<QString, QString> Texty;  // label name -> text, "CelkemZapasu" included
};
TVyhodnoceniTipu SpoctiVyhodnoceni(const std::vector<TRadekVyhodnoceni>& radky, bool CBUkazProti, bool PouzitFiltr);

struct TBilanceNabidky {
    int Dom = 0, Rem = 0, Hos = 0;
    int FV = 0, FR = 0, FP = 0, FG = 0;  // favourite wins, draws, defeats, wins by two or more
    int OV = 0, OR = 0, OP = 0, OG = 0;  // outsider wins, draws, defeats, defeats by two or more
    QHash<QString, QString> Texty;       // label name -> text ("" empties the label)
};
// `DruhKurzu` is the odds kind shown (1 the basic kind); `KFavorit` and `KOutsider` the limits.
TBilanceNabidky SpoctiBil(const std::vector<TRadekVyhodnoceni>& radky, int DruhKurzu, double KFavorit, double KOutsider);

// SpoctiZapasy: rows with Pom 2 or -2.
int SpoctiZapasy(const std::vector<TRadekVyhodnoceni>& radky);
