#pragma once
// Helpers every window uses around its data work: the wait cursor, closing a window's tables,
// forcing an edit state, copying and deleting the files and tables of the data folders,
// emptying a table, waiting while the window stays alive, rebuilding the primary indexes of
// the filter work tables, flushing the busiest tables, deleting a match's satellite rows and
// switching a match-table cursor between the match table and the separate tennis table.
//
// Tables live in one database per folder, so a table "file" <name>.DB of a data folder is the
// table <name> of that folder's database: such files exist, are copied and deleted as tables.
#include <QString>
#include <functional>
#include <initializer_list>

class Session;

class QObject;
namespace zdb { class Query; class Table; }


// ---- closing and editing ---------------------------------------------------------------
// Makes the cached changes of the window's tables durable (TData::SaveDataInForm), then flushes
// and closes the window's own table and query components in the order given (the window's
// component order). Failures are swallowed.
void CloseFormTables(Session& S, QObject* form, std::initializer_list<zdb::Table*> tables = {},
                     std::initializer_list<zdb::Query*> queries = {});
void EnsureTableEditState(zdb::Table& table);
void EnsureEditState(zdb::Table* table);  // the table behind a data-aware control; nullptr: nothing
// A row being inserted that holds nothing but `key`: a window that offers an empty row for a
// record stores it only once something is filled in, so that looking writes nothing.
bool InsertedRowIsEmpty(zdb::Table& table, const QString& key);
void EmptyTableSafe(zdb::Table& table);
// Always false: callers issue their CREATE INDEX and ignore the failure of an existing index.
bool HasIndexOnFields(zdb::Table& table, const QString& fieldList);

// ---- files and tables of the data folders ------------------------------------------------
// Masks are Windows masks (*, ?), matched ignoring case.
void DeleteFilesKeepTemplate(Session& S, const QString& folder, const QString& mask);
bool CopyFileBuffered(Session& S, const QString& source, const QString& target);
// `copying` (when given) gets the name of each file before it is copied.
void CopyFolderFiles(Session& S, const QString& sourceFolder, const QString& targetFolder,
                     const std::function<void(const QString&)>& copying = {});
void CopyTableFiles(Session& S, const QString& sourceFolder, const QString& targetFolder);
int FolderSizeKB(Session& S, const QString& folder, const QString& mask);

// The aliases are the Session's folders; nothing is registered anywhere.
void RecreateAliases();

// ---- waiting -----------------------------------------------------------------------------
// Waits tenths x 100 ms x GlobalSettings.CekejJak (raised to 2 when below) while window
// messages are processed.
void WaitScaled(Session& S, double tenths);

// ---- indexes and flushing ----------------------------------------------------------------
void RebuildTipIndexes(Session& S);
void FlushMainTables(Session& S);

// ---- satellite rows of a match -----------------------------------------------------------
void DeleteMatchLineups(Session& S, int match, int team);  // team -1: every line-up row of the match
void DeleteMatchExclusions(Session& S, int match);
void DeleteMatchOfficials(Session& S, int match);

// ---- match table choice --------------------------------------------------------------------
// With the separate tennis table in use (TennisTableMode), points the cursor at ZapasT for the
// tennis sports 303 and 306 and at Zapasy otherwise.
void UseMatchTableOfCompetition(Session& S, zdb::Table& table, int competition);
void UseMatchTableOfSport(Session& S, zdb::Table& table, int sport);
// The name of the match table that UseMatchTableOfSport would choose.
QString MatchTableOfSport(Session& S, int sport);
