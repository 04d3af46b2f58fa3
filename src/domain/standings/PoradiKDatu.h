#pragma once
// A team's table place at a date: from the season's per-date table snapshots (stored first by
// the league-table engine when they are missing), or from the league's ladder (play-off-only
// seasons, tennis, the first NeKol rounds). The data module remembers what the last season
// asked decides.
#include <QString>

class Session;

#include <functional>

// The lookup with the step that brings a season's snapshots up to date when they were not yet
// brought up to date (the league-table engine's ZapisTabulky unless another is given).
class TPoradiKDatu {
public:
    explicit TPoradiKDatu(Session& s, std::function<void(int KodSouteze)> ulozTabulky = {});
    // 0 when unknown.
    int Vrat(int KodSouteze, int KodTymu, double Datum, int Kolo, bool VzdyBezDal);

private:
    Session& S;
    std::function<void(int)> ulozTabulky_;
};

// 0 when unknown.
int VratPoradiTymu(Session& S, int KodSouteze, int KodTymu, double Datum, int Kolo, bool VzdyBezDal);
QString VratporadiTymuS(Session& S, int KodSouteze, int KodTymu, double Datum, int Kolo, int& Vrat);     // " (n)"
QString VratporadiTymuPred(Session& S, int KodSouteze, int KodTymu, double Datum, int Kolo, int& Vrat);  // "(n) "
// Points behind the leader in the table before the day (places beyond KMesicu included).
int ZtrataNa(Session& S, int KodSouteze, int KodTymu, double Datum);
