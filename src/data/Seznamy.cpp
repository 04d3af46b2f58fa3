#include "data/Seznamy.h"

#include <stdexcept>

TBufTymy* TeamsBuffer = nullptr;
std::function<void(JedenTym&, bool)> ResetLoadedTeamStatistics;

namespace {
[[noreturn]] void chybi() { throw std::logic_error("TBufTymy: not built yet"); }
}

TBufTymy::TBufTymy() = default;
TBufTymy::~TBufTymy() = default;
void TBufTymy::ZrusTymy() { chybi(); }
void TBufTymy::ZrusTymyZeSezony() { chybi(); }
int TBufTymy::VratIndexKodu(int) { chybi(); }
int TBufTymy::VratIndexJmena(const QString&) { chybi(); }
JedenTym* TBufTymy::VratInfoOTymuPodleKodu(int) const { chybi(); }
void TBufTymy::NactiTymy(int) { chybi(); }
void TBufTymy::NactiTymySkup(int, int) { chybi(); }
void TBufTymy::OznacTymySkup(int, int) { chybi(); }
QString TBufTymy::VratDalsiTymSouteze(bool, bool, int&) { chybi(); }
QString TBufTymy::VratJmenoTymu(int) const { chybi(); }
QString TBufTymy::VratJmenoTymuSout(int, int) { chybi(); }
QString TBufTymy::VratJmenoTymASout(int, int, int) { chybi(); }
QString TBufTymy::VratJmenoTym(int, int) { chybi(); }
void TBufTymy::ZapisPoradiTymu(int, bool) { chybi(); }
bool TBufTymy::VratJmenoZDoby(int, QString&, double) { chybi(); }
void TBufTymy::VyplnCBox(QComboBox*) { chybi(); }
void TBufTymy::pripoj(JedenTym*) { chybi(); }
void TBufTymy::oznacSkupinu(int) { chybi(); }
void RangeSeasonTeams(zdb::Table&, int) { chybi(); }
void FillCompetitionTeams(TCodedList&, TBufTymy&) { chybi(); }
