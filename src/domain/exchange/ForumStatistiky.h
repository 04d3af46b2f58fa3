#pragma once
// The tips forum's statistics of the tipsters and of the user's own uploaded tips, computed from
// the received and own tips in UserT once the matches are played, with odds from the local odds
// tables; the filter of the tipster list; the removal of an ignored tipster's tips.
#include <QString>
#include <QVariantList>

class Session;

// Name of the Uziv row with ID 0, which holds the statistics of the user's own uploaded tips.
inline const QString JmenoMychTipu = QStringLiteral("\"MNOU ODESLANÉ\"");

// One Uziv row's statistics as written.
struct TStatistikaTipu {
    int Usp = -1;        // success in per cent, -1 none
    int Z = 0, A = 0;    // evaluated tips and hits
    int Ceka = 0;        // tips on matches not yet played
    bool MaSK = false;   // SK is empty without a counted bet
    double SK = 0;       // average profit of a bet of 100
    int BB = 0;          // average profit of a bet that wins 100
};

// The own row (ID 0) after the computation, for the one-row grid above the tipster list.
struct TMojeStatistika {
    QString Name;
    double Kdy = 0, KdyNacteno = 0;
    TStatistikaTipu Stat;
};

// Recomputes the own row; the row is created when missing.
TMojeStatistika SpocitejMojeUspesnost(Session& S);
// Recomputes every tipster (and the own row, which it returns) in one walk of UserT and one
// transaction: the handling fee of the current bookmaker lowers the profit, stored odds are
// completed, stale received tips and stale uploaded own tips are deleted.
TMojeStatistika SpocitejUspesnost(Session& S);

// The odds of a played tip that has none stored: the current bookmaker's odds of type 1, else
// the match's last link of type 0 or 1 (in KursZap, then in its archive). 0 when none.
double KurzProStatistiku(Session& S, int Zapas, double Datum, const QString& Tip);

// The filter of the tipster list.
struct TFiltrUzivatelu {
    int Obdobi = 0;            // 0 all, 1 the last hour, 2 six hours, 3 a day, 4 seven days
    bool JenSledovani = false;
    bool JenIgnorovani = false;
    bool Uspesnost = false;
    int MinUspesnost = 70;
    bool Profit = false;
    double MinProfit = 0;
    bool Zisk = false;
    int MinZisk = 0;
};
// The condition over Uziv with its bound values, for a moment `Ted`.
void PodminkaUzivatelu(const TFiltrUzivatelu& f, double Ted, QString& Podminka, QVariantList& Hodnoty);

// Deletes every received tip of a tipster; returns the rows deleted.
int SmazPrijateTipy(Session& S, int U);
