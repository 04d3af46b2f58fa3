#pragma once
// Printing and exporting the tipping window's analysis: the match-of-the-week page, an HTML
// page about the selected pair (both teams' last matches, their result series overall and at
// home / away, their last mutual matches) written as Zapas.htm in the data folder.
#include "domain/common/TeamBalance.h"
#include "domain/tips/TipZapasy.h"

#include <QString>
#include <vector>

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
QString ZapasTydneText(const TZapasTydne& z);
// Writes the page into `soubor` in Windows-1250; false with the system's message in `chyba`.
bool ZapisZapasTydne(const QString& soubor, const QString& text, QString& chyba);

// The key sequence H, T, M, L: H always starts it, T, M and L must each follow the letter
// before; after a completed sequence another L completes it again.
class TKlavesyZapasuTydne {
public:
    // True when this key completes the sequence.
    bool Stisk(QChar c);

private:
    int stav_ = 0;
};
