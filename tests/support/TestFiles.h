#pragma once
// Small helpers for tests that read files and compare strings.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

// A file's bytes, or "<missing>" when it cannot be read (so a failed check says which).
inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Google Test prints a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
