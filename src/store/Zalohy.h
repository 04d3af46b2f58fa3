#pragma once
// Backups of the data: folders named by the moment they were made in `Zaloha` of the data
// root, each holding the databases of `Data` and `Tikety`. A backup is written into a folder
// beside `Zaloha` and moved in only when both databases are complete and pass the check, so
// `Zaloha` never holds a half-made one; what a killed backup left there goes at the next start.
#include <QString>
#include <QStringList>

namespace zdb { class Database; }

// The folder name of a backup made at `kdy` (a day number): "yyyy_mm_dd__hh_nn_ss".
QString JmenoZalohy(double kdy);
// Backs both databases up online into `zalohy`/<name>/Data and /Tikety; a name already taken
// gets "_2", "_3"... Returns the backup folder; raises zdb::DbError naming the cause when it
// fails (nothing is left in `zalohy` then).
QString ZalohujDatabaze(zdb::Database& data, zdb::Database& tikety, const QString& zalohy, double kdy);
// Where backups of `zalohy` are made: beside it (beside its target when it is a link, so that
// the finished backup is renamed within one disk).
QString RozpracovaneZalohy(const QString& zalohy);
// Removes what killed backups left beside `zalohy`.
void UklidRozpracovanychZaloh(const QString& zalohy);
// `slozka` is a complete backup: a folder (not a link) whose Data and Tikety each hold a
// database file that is not cut short.
bool UplnaZaloha(const QString& slozka);
// The names of the complete backups in `zalohy` (names beginning with "." left out), sorted.
QStringList UplneZalohy(const QString& zalohy);
