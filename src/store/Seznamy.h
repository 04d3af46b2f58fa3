#pragma once
// The teams of one competition season in memory (TBufTymy): names as shown in that season,
// grouping, derby number, nationality, place and bracket position, and a statistics block per
// team. Records are hashed by code and by name into 100 buckets; chains keep loading order.
#include "store/StatistikaTymu.h"

#include <QHash>
#include <QString>
#include <array>
#include <deque>
#include <functional>

class Session;

struct TCodedList;
namespace zdb { class Table; }

class TBufTymy {
public:
    static constexpr int PocetPrihradek = 100;
    static constexpr int DelkaNazvu = 40;

    // One bucket: the heads of its name chain and of its code chain (and their ends, so that
    // appending keeps loading order without a walk).
    struct TPrihradka {
        JedenTym* Jmeno = nullptr;
        JedenTym* Kod = nullptr;
        JedenTym* PosledniJmeno = nullptr;
        JedenTym* PosledniKod = nullptr;
    };

    explicit TBufTymy(Session& s);
    Session& S;
    ~TBufTymy();
    TBufTymy(const TBufTymy&) = delete;
    TBufTymy& operator=(const TBufTymy&) = delete;

    // ---- fields ----
    std::array<TPrihradka, PocetPrihradek + 1> TabProTymyAKody;  // buckets 1..100; 0 unused
    int Index = -1;               // bucket of the iterator
    JedenTym* Ukaz = nullptr;     // record of the iterator
    bool PoInicializaci = false;  // the iterator was just reset
    bool NezmenenNazev = true;    // no team of the loaded season bears a dated name
    int MinSout = -1, MinLiga = -1;
    int TymuSOuteze = 0;
    int NactenyTymyZeSouteze = -1;
    int NactenyTymyZLigy = -1;
    int JSeskupeni = -1;          // grouping shared by all loaded teams; 0 mixed, -1 none loaded

    // ---- methods ----
    void ZrusTymy();
    // Keeps the records, drops their statistics and season flags (the season tree was rebuilt).
    void ZrusTymyZeSezony();

    static int VratIndexKodu(int Kod);                 // (Kod mod 100) + 1; 0 for a negative code
    static int VratIndexJmena(const QString& Jmeno);   // 0 for an empty name
    JedenTym* VratInfoOTymuPodleKodu(int Kod) const;

    void NactiTymy(int KodS);
    void NactiTymySkup(int KodSkup, int KodS);
    void OznacTymySkup(int KodSkup, int KodS);

    // Iterator in bucket order, each bucket along its code chain. With Inicializovat it
    // resets and returns "OK" with KT 0; at the end an empty name and KT 0.
    QString VratDalsiTymSouteze(bool Inicializovat, bool VSezone, int& KT);

    QString VratJmenoTymu(int Kod) const;
    // Raises Vyj "Tým <kód> nebyl nalezen" for a code missing from the loaded season.
    QString VratJmenoTymuSout(int Soutez, int Kod);
    // Names for narrow columns (surname and initial under PlnaKolo for rounds other than 1).
    QString VratJmenoTymASout(int Soutez, int Kod, int Kolo);
    QString VratJmenoTym(int Kod, int Kolo);

    void ZapisPoradiTymu(int Soutez, bool PisPoradi);
    // The name the team bore at Kdy (ZMENJMEN.DB); Jmeno keeps the caller's value when none.
    bool VratJmenoZDoby(int KodTymu, QString& Jmeno, double Kdy);

    // Every record in loading order, not along a bucket's chain: for callers that visit all.
    const std::deque<JedenTym>& Zaznamy() const { return zaznamy_; }

private:
    void pripoj(JedenTym* t);
    void oznacSkupinu(int KodSkup);
    std::deque<JedenTym> zaznamy_;
    std::deque<StatistikaTymu> statistiky_;
    // Whether a grouping registers doubles pairs, kept while the groupings table is unchanged:
    // loading season after season looks the same groupings up again.
    QHash<int, bool> ctyrhry_;
    quint64 ctyrhryStamp_ = 0;
};

// The Session's instance: Session::Teams, made by CreateBuffers.

// Ranges a season-teams cursor (Tymy.DB, primary index) on one season and goes to its first
// row: TUvod::PomTymyRan over the main window's table, or the data module's without it.
void RangeSeasonTeams(zdb::Table& tymy, int Soutez);

// The in-season teams of the buffer's season, each with its code.
void FillCompetitionTeams(TCodedList& list, TBufTymy& buffer);
