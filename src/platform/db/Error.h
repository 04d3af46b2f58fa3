#pragma once
#include <QString>
#include <stdexcept>

namespace zdb {

// Errors of the table layer. `what()` is a Czech message fit for the user.
class DbError : public std::runtime_error {
public:
    enum Kind { General, KeyViolation, NotADatabase, CannotOpen, NoSuchTable, NoSuchField,
                NoSuchIndex, Sql, NotEditing, Busy,
                RecordDeleted,  // the row a cursor stood on was deleted meanwhile
                ReadOnly,       // the database file cannot be written
                BadValue,       // a value that does not fit its field
                NotOpen,        // work asked of data that is not open
                Full };         // the disk (or the database file's size limit) is full
    DbError(Kind kind, const QString& message);
    Kind kind() const { return kind_; }
    // An error every further step of a run would meet too (busy, damaged, full, read-only or
    // closed data): a run over many items stops at it instead of skipping the item.
    bool stopsRun() const
    {
        return kind_ == Busy || kind_ == NotADatabase || kind_ == Full || kind_ == ReadOnly || kind_ == NotOpen;
    }
    QString message() const { return QString::fromUtf8(what()); }
private:
    Kind kind_;
};

// Thrown by an event handler to veto a post or a delete (the original's Abort).
// post() and remove() catch it; it never leaves them.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace zdb
