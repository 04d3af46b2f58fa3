#pragma once
// Team lists (".tym") as the team-list window writes them; FilterFiles.h reads them.
#include <QList>
#include <QPair>
#include <QString>

// The pairs (grouping code, team code) as little-endian 32-bit integers, in the given order.
// False with `chyba` when the file cannot be written.
bool UlozSeznamTymu(const QString& path, const QList<QPair<int, int>>& dvojice, QString* chyba = nullptr);
