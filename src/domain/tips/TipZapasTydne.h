#pragma once
// The tipping window's match-of-the-week page: an HTML page about the selected pair (both
// teams' last matches, their result series overall and at home / away, their last mutual
// matches) written as Zapas.htm in the data folder.
#include "domain/common/TeamBalance.h"
#include "domain/tips/TipZapasy.h"

#include <QString>
#include <vector>

class Session;

// What the page shows: the pair's names and the fixture's date, the team lists and the mutual
// matches with the row each list stands on, and both teams' balances.
struct TZapasTydne {
    QString Domaci, Hoste;
    QString Datum;
    std::vector<TRadekZapasu> Dom, Hos, Spolu;
    int PoziceDom = 0, PoziceHos = 0, PoziceSpolu = 0;
    int KodDomacich = 0, KodHostu = 0;  // the list's own team
    TBilanceProstredi BilanceDom, BilanceHos;
};

// The page's text, lines ending in CR LF; every name and text escaped.
QString ZapasTydneText(Session& S, const TZapasTydne& z);
// Writes the page into `soubor` in Windows-1250; false with the system's message in `chyba`.
bool ZapisZapasTydne(const QString& soubor, const QString& text, QString& chyba);
