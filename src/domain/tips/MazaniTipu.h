#pragma once
// Deleting user tips in bulk (a tip group, the summary's deletes, the clean-up of empty tips):
// every deleted tip that the tips service already received gets its deletion entry in delete.tmp.
#include <QString>
#include <QVariantList>

class Session;

namespace zdb {
class Database;
}

// Deletes the rows of UserT that meet `podminka` (an SQL condition over UserT's columns with
// `?` for the bound `parametry`) in one transaction; the entries of the sent ones are appended
// first. A file that cannot be written raises Vyj and deletes nothing. Returns the rows deleted.
int SmazUzivatelskeTipy(Session& S, zdb::Database& db, const QString& podminka, const QVariantList& parametry);
