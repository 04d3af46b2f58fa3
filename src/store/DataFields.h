#pragma once
// Field names and small readers shared by the data module's match and player methods.
#include "platform/db/Table.h"

#include <QString>
#include <cmath>

namespace datafields {

inline const QString fKod = QStringLiteral("Kod");
inline const QString fKodZapasu = QStringLiteral("KodZapasu");
inline const QString fKodDom = QStringLiteral("KodDom");
inline const QString fKodHos = QStringLiteral("KodHos");
inline const QString fGoluDomaci = QStringLiteral("GoluDomaci");
inline const QString fGoluHoste = QStringLiteral("GoluHoste");
inline const QString fDatum = QStringLiteral("Datum");
inline const QString fCas = QStringLiteral("Cas");
inline const QString fKolo = QStringLiteral("Kolo");
inline const QString fSoutez = QStringLiteral("Soutez");
inline const QString fOdehrano = QStringLiteral("Odehrano");
inline const QString fVysledek = QStringLiteral("Vysledek");
inline const QString fKodTymu = QStringLiteral("KodTymu");

inline int intOf(zdb::Table& t, const QString& f)
{
    return t.field(f).asInt();
}

// The date of the current row without its time.
inline double dayOf(zdb::Table& t)
{
    return std::floor(t.field(fDatum).asFloat());
}

// Codes above this one are tennis matches, kept in ZapasT in tennis mode.
inline constexpr int LastNonTennisMatchCode = 799999999;

}  // namespace datafields
