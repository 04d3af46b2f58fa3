#pragma once
// The schema of the program's tables as data: every table of the data folder and of the
// tickets folder with its columns, primary key and named indexes. Installation, the check of
// older data folders and the index catalogue VYTVOR are all built from these definitions.
#include "platform/db/Schema.h"
#include <QList>
#include <QString>

namespace zdb { class Database; }

// Folder (alias) a table lives in.
enum class TSchemaFolder { Data, Tikety };

// When a table comes into being.
enum class TSchemaCreate {
    Install,   // created by the installation and completed when a data folder is opened
    OnDemand   // its existence means something (tennis table, compact odds, odds archive):
               // created only by the code that decides to
};

struct TSchemaTable {
    zdb::TableDef def;
    QString soubor;          // file name as the catalogue knows it, e.g. "Zapasy.DB"
    TSchemaFolder folder = TSchemaFolder::Data;
    TSchemaCreate create = TSchemaCreate::Install;
};

// One column of the compact column lists ("Kod A", "Nazev T50"); raises zdb::DbError on
// anything it does not understand.
zdb::ColumnDef ParseSchemaColumn(const QString& columnText);

// Every table, in catalogue order.
const QList<TSchemaTable>& SchemaTables();
// A table by its name or its file name ("Zapasy", "zapasy.db"), ignoring case; nullptr when unknown.
const TSchemaTable* FindSchemaTable(const QString& name);
// The definition of a known table; raises zdb::DbError(NoSuchTable) for an unknown name.
const zdb::TableDef& SchemaDef(const QString& name);

// Creates a table (or adds its missing columns and indexes) from its definition.
void EnsureSchemaTable(zdb::Database& db, const QString& name);
// True when the table exists with every column, the primary key and the indexes of its definition.
bool SchemaTableComplete(const zdb::Database& db, const QString& name);

// Brings a folder up to the schema: every Install table of that folder is created or completed;
// an OnDemand table is completed only when it exists. Nothing is ever dropped.
void CompleteDatabase(zdb::Database& db, TSchemaFolder folder);

// The index catalogue VYTVOR ("vytvor.db" of the data folder): one row per data file with its
// primary key and up to six secondary indexes, rewritten from the definitions.
inline constexpr const char* IndexCatalogueTable = "Vytvor";
void FillIndexCatalogue(zdb::Database& data);

// Base rows of a new installation (sports, set codes, odds type, tip settings, tip group).
// Rows that exist already are left alone.
void SeedBaseRows(zdb::Database& data);

// Installs an empty data folder and tickets folder: every table and index, the catalogue and
// the base rows, in one transaction per folder. Opening an existing database only completes it.
void InstallDatabase(const QString& tablesFolder, const QString& ticketsFolder);
