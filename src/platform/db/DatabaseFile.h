#pragma once
// What the database file of a folder is, found without changing anything, so that start-up
// can say exactly what is wrong before the table layer opens (and would create) it.
#include <QString>

namespace zdb {

struct DatabaseFileState {
    enum Kind {
        Missing,     // no database file yet
        New,         // an empty SQLite file that no program has marked as its own
        Ours,        // a database of this program
        Foreign,     // an SQLite database of another program
        Damaged,     // not an SQLite database, or one SQLite cannot read
        ReadOnly,    // a database (ours or new) that cannot be written
        Unreadable   // the file cannot be read at all
    };
    Kind kind = Missing;
    QString file;    // the database file's path
    QString detail;  // SQLite's or the system's words, when there are any

    bool usable() const { return kind == Missing || kind == New || kind == Ours; }
};

// Inspects `<folder>/zondal.sqlite`.
DatabaseFileState inspectDatabaseFile(const QString& folder);

// The user's message for a state that is not usable (empty for a usable one).
QString databaseFileProblem(const DatabaseFileState& state);

}  // namespace zdb
