#pragma once
// Competition lists (".sout") as the list manager edits them: the lines of a list and the
// file written back, and the check that keeps a user's name a bare file name of the filters folder.
#include <QString>
#include <QStringList>

// The path of `name` + `ext` in `folder` (an existing file whose name differs only in letter case
// when there is one), or empty when the name is blank or names a path
// (a separator or "..").
QString BezpecnyNazevSouboru(const QString& folder, const QString& name, const QString& ext);
// The message shown when such a name is refused.
QString ZpravaNeplatnyNazev(const QString& name);

// The lines of a list file (Windows-1250 or UTF-8), without blank ones; a missing file has none.
QStringList NactiRadkySeznamu(const QString& path);
// Writes the lines in Windows-1250, each ended by CR LF, no byte-order mark. False with `chyba`.
bool UlozRadkySeznamu(const QString& path, const QStringList& radky, QString* chyba = nullptr);
