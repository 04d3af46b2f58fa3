/*
 * Sets up the match buffer's globals and its method bodies. Apart from the defaulted constructor
 * and destructor, the methods end in chybi(), which throws std::logic_error, so a caller gets an
 * exception and never a result. MatchesBuffer starts null and has to be assigned before it is
 * used.
 */
#include "data/SeznZapa.h"

#include <stdexcept>

TBufZapasy* MatchesBuffer = nullptr;
int LastPlayedPart = 0;
bool RegularMatchPlayed = false;
double TipsChangedFrom = -1;

namespace {
// [[noreturn]] lets the methods with a return type end in this call without a return statement.
[[noreturn]] void chybi() { throw std::logic_error("TBufZapasy: not built yet"); }
}

TBufZapasy::TBufZapasy() = default;
TBufZapasy::~TBufZapasy() = default;
void TBufZapasy::VynulujZapMinAMax() { chybi(); }
void TBufZapasy::ZrusZapasy() { chybi(); }
int TBufZapasy::VratIndexDatumu(int) { chybi(); }
int TBufZapasy::VratIndexKodu(int) { chybi(); }
int TBufZapasy::VratIndexKola(int) { chybi(); }
JedenZapas* TBufZapasy::VratPrvniZKod(int) const { chybi(); }
JedenZapas* TBufZapasy::VratPrvniZdatum(int) const { chybi(); }
JedenZapas* TBufZapasy::VratPrvniZKolo(int) const { chybi(); }
JedenZapas* TBufZapasy::VratPrvniZTym(int) const { chybi(); }
JedenZapas* TBufZapasy::VratZapasPodleKodu(int) const { chybi(); }
void TBufZapasy::NactiZapasy(int, TBufZapasy*) { chybi(); }
void TBufZapasy::NactiZapasyK(int, TBufZapasy*) { chybi(); }
JakSeHraje TBufZapasy::VysledekZapasu(const JedenZapas*) { chybi(); }
void TBufZapasy::ZapisTipyDoSouboru(int) { chybi(); }
JedenZapas* TBufZapasy::novy() { chybi(); }
void TBufZapasy::zarad(JedenZapas*) { chybi(); }
void TBufZapasy::nactiZTabulky(int) { chybi(); }
void TBufZapasy::kopiruj(const TBufZapasy&) { chybi(); }
void TBufZapasy::dokonci() { chybi(); }
