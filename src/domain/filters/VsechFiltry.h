#pragma once
// The batch run of filters: each chosen filter file loaded, applied to a new analysis of the
// offer, its statistics stored and the run's rows kept as a saved analysis. The offer and the
// filter come through TNabidkaFiltru, so that tests give a double.
#include <QString>

namespace zdb {
class Database;
}

// The offer and its filter as the batch run drives them.
class TNabidkaFiltru {
public:
    virtual ~TNabidkaFiltru() = default;
    virtual void Nahraj(const QString& SouborFiltru) = 0;  // a filter file of the filters folder
    // The filter applied after a new analysis of the offer; the matches that passed.
    virtual int Pouzij() = 0;
    virtual void UlozVyslFiltru() = 0;
    virtual QString SeznamSoutezi() const = 0;  // the caption of the offer's competition-list button
    virtual double OdKdy() const = 0;
    virtual double DoKdy() const = 0;
};

// An item's text without the result suffix (everything from " (nalezeno " on).
QString BezVysledku(const QString& polozka);
// "<file> (nalezeno <n> zápasů)".
QString SVysledkem(const QString& soubor, int nalezeno);
// The filter's name: the file name cut at its first ".flt".
QString NazevFiltru(const QString& soubor);

struct TBehFiltru {
    int Nalezeno = 0;
    int KodAnalyzy = 0;
};
// One filter of a batch: loaded, applied, statistics stored, the rows kept (without Pom -2 and 3)
// as the analysis "<zacatek> (<name>)" of day `dnes`.
TBehFiltru SpustFiltr(zdb::Database& db, TNabidkaFiltru& nabidka, const QString& soubor, const QString& zacatek,
                      double dnes);
