#pragma once
// The goal statistics of a competition season (matches, goals, averages, draws, the biggest
// win and the highest-scoring match, the frequency of each score) and their history year by
// year, without a window. A season's figures are kept in SoutSpoc.DB while its UpravaKdy does
// not change.
#include <QString>
#include <utility>
#include <vector>

class Session;

// What the statistics read of a season's row in Souteze.
struct TSezonaStat {
    bool nalezena = false;
    int liga = 0, sout = 0, sezona = 0;
    bool neZapasy = false, prodlJeRemiza = false, tip0 = false;
    double upravaKdy = 0;
    int sport = 0;
};
TSezonaStat NactiSezonuStatistiky(Session& S, int Kod);

struct TStatSouteze {
    int GoluDom = 0, GoluHos = 0, GoluC = 0;
    int Zapasu = 0, Remiz = 0;
    int NejRozdil = 0, NejRozdilKod = -1;
    int NejGolu = 0, NejGoluKod = -1;
};

// One distinct final score and how often it came.
struct TVysledekSouteze {
    int Dom = 0, Hos = 0, Pocet = 0;
};

// The figures of one season, without a window.
class TVypocetStatistiky {
public:
    explicit TVypocetStatistiky(Session& S) : S(S) {}

    Session& S;  // whose data the figures are read from and stored in
    TStatSouteze Stat;
    std::vector<TVysledekSouteze> SeznamVysledku;  // in the order first met
    // The score list as shown: score text "d:h" and count "nx", sorted.
    std::vector<std::pair<QString, QString>> Vysledky;
    bool PodleCetnosti = true;
    bool ZUlozenych = false;  // the last figures came from SoutSpoc.DB

    // Figures of a season; with Vzdy false the stored ones are taken while still valid.
    void SpoctiStatistikuSezony(int KodS, bool Vzdy, bool ProdlJeRemiza);
    void SetridVysledky();
    // The stored time of the figures (now when none); the figures stored or read back.
    double StatistikaUlozena(int KodS) const;
    bool NactiStatistiku(int KodS);
    void UlozStatistiku(int KodS, double Kdy);
    void VynulujStatistiku();

    // Texts of the figures; empty without matches.
    QString TextGoluNaZapas() const;
    QString TextPrumSkore() const;
    QString TextRemiz() const;
    // One history row: year, goals a match, average score, share of draws.
    struct TRadekHistorie {
        int Rok = 0;
        QString Golu, Skore, Remiz;
    };
    // The shown season and the earlier ones of the same league and series (up to four
    // missing years bridged), sorted by year.
    std::vector<TRadekHistorie> SpoctiHistorii(int Liga, int Sout, bool ProdlJeRemiza, int Rok, int KodS);

private:
    void pridejVysledek(int d, int h);
};
