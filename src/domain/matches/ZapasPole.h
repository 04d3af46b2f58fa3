/*
 * Gathers the match tables' field names in one namespace, so that code working with match rows
 * shares one spelling. The common names are taken over from datafields; the others are defined
 * here as inline constants, one object for the whole program.
 */
#pragma once
// Field names of the match tables as the match entry's units use them.
#include "store/DataFields.h"

namespace zapaspole {
using datafields::fCas;
using datafields::fDatum;
using datafields::fGoluDomaci;
using datafields::fGoluHoste;
using datafields::fKodDom;
using datafields::fKodHos;
using datafields::fKodZapasu;
using datafields::fKolo;
using datafields::fOdehrano;
using datafields::fSoutez;
using datafields::fVysledek;
inline const QString fPrognoza = QStringLiteral("Prognoza");
inline const QString fKoment = QStringLiteral("Koment");
inline const QString fCasti = QStringLiteral("Casti");
inline const QString fPlayOff = QStringLiteral("PlayOff");
inline const QString fTip = QStringLiteral("Tip");
inline const QString fVyslo = QStringLiteral("Vyslo");
inline const QString fDet = QStringLiteral("Det");
}  // namespace zapaspole
