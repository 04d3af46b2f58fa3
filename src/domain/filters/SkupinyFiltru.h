#pragma once
// Filter groups (.skf) and the names of the filters folder as the editor lists them.
#include <QString>
#include <QStringList>

// One filter name per line; Windows-1250 or UTF-8; empty lines dropped. A missing or unreadable
// file is an empty group.
QStringList NactiSkupinuFiltru(const QString& path);
// Writes the names one per line with CR LF in Windows-1250 (UTF-8 when a name holds a character
// outside it), replacing the file. False, with `chyba` set, when it cannot be written.
bool UlozSkupinuFiltru(const QString& path, const QStringList& nazvy, QString* chyba = nullptr);

// Display names of the folder's files with the extension `pripona` ("flt", "skf"), letter case
// of the extension ignored, sorted with letter case ignored.
QStringList NazvyVeSlozce(const QString& folder, const QString& pripona);
// Sorts names alphabetically with letter case ignored.
void SeradNazvy(QStringList& nazvy);
// A name the user typed for a filter or group: not empty and no path separator, no "..".
bool PlatnyNazevSouboru(const QString& nazev);
