#pragma once
// Players born on the same day as another, and the text file that lists them.
#include <QString>
#include <QStringList>

class Session;

// Names of the players of INFOTENI.DB whose birth date falls on the day of `kodTymu`'s (an empty
// date counts as day 0), him left out, unknown players skipped; sorted.
QStringList StejneNarozeni(Session& S, int kodTymu);

// Rewrites the file in Windows-1250: the title line, an empty line, one name per line, every
// line ended. False when it cannot be written.
bool ZapisStejneNarozeni(const QString& path, const QString& titulek, const QStringList& jmena);
