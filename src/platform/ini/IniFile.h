#pragma once

// INI file with Windows semantics, kept in memory.
//
// - Section and key names compare ignoring case (Unicode case folding, so
//   "KŘÍŽOVÁ TABULKA" finds "Křížová tabulka") and ignoring surrounding blanks.
// - A value is everything after the first '=' with surrounding blanks and tabs
//   trimmed; no quotes are removed and nothing is unescaped.
// - Comments (';' or '#' first), blank lines and lines that are neither keys nor
//   sections stay where they are; section and key order is kept. A new key goes
//   after the last non-blank line of its section, a new section at the end.
//   When a section appears twice, lookups see the first occurrence of a key.
// - The file is read as UTF-8 (byte order mark, or valid UTF-8 with non-ASCII
//   bytes) or else Windows-1250, and saved the same way with CRLF line ends. A
//   file that was not UTF-8 and a new file are saved in Windows-1250, unless
//   they hold a character outside that code page: then they are saved in UTF-8
//   with a byte order mark, so nothing is lost. setUtf8(true) saves UTF-8.
//
// Writes change memory only: call save() (or updateFile()) to write the file.
// Line breaks inside written names and values become blanks, so one write can
// never turn into several lines.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile
{
public:
    // Loads the file when it exists. When `path` does not exist as written, an
    // existing file whose name differs only in case in the same folder is used.
    // A missing or unreadable file gives an empty ini; a damaged one loads
    // whatever lines it holds.
    explicit IniFile(const QString& path);

    // Reads the file again, dropping unsaved changes. False (and an empty ini)
    // when it cannot be read.
    bool load();
    // Writes the whole file atomically; false when it cannot be written. The
    // folder must exist.
    bool save();
    bool updateFile() { return save(); }

    QString fileName() const { return m_path; }
    bool modified() const { return m_modified; }
    bool utf8() const { return m_utf8; }
    void setUtf8(bool on);

    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    void writeString(const QString& section, const QString& key, const QString& value);

    // Leading decimal integer ("12abc" gives 12) or hex "0x1F" / "$1F"; anything
    // else, an empty value or an overflow gives the default.
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    void writeInteger(const QString& section, const QString& key, int value);

    // Integers as above (any value but 0 is true), else true/false, yes/no,
    // on/off ignoring case; anything else gives the default. Written "1"/"0".
    bool readBool(const QString& section, const QString& key, bool def = false) const;
    void writeBool(const QString& section, const QString& key, bool value);

    // Delphi StrToFloat/FloatToStr with the current decimal separator
    // (ztext::decimalSeparator()): with ',' the text "1.5" does not parse and
    // gives the default, as in the original program.
    double readFloat(const QString& section, const QString& key, double def = 0.0) const;
    void writeFloat(const QString& section, const QString& key, double value);

    // Day numbers; dates as "d.M.yyyy", date-times as "d.M.yyyy h:mm:ss" (the
    // time left out at midnight), times as "h:mm:ss". An empty or unparsable
    // value gives the default.
    double readDate(const QString& section, const QString& key, double def = 0.0) const;
    void writeDate(const QString& section, const QString& key, double day);
    double readDateTime(const QString& section, const QString& key, double def = 0.0) const;
    void writeDateTime(const QString& section, const QString& key, double day);
    double readTime(const QString& section, const QString& key, double def = 0.0) const;
    void writeTime(const QString& section, const QString& key, double time);

    // Section names as first written in the file, each once.
    QStringList sections() const;
    // Keys of a section in file order, each once.
    QStringList keys(const QString& section) const;
    QList<QPair<QString, QString>> sectionValues(const QString& section) const;
    // As Delphi's TIniFile: a section exists when it holds at least one key.
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    struct Line
    {
        QString text;      // the line as read or last written
        QString key;       // empty for anything but key=value lines
        QString folded;    // key after trimming and case folding
        QString value;
    };
    struct Block
    {
        QString name;      // empty name and !hasHeader: lines before the first section
        QString folded;
        bool hasHeader = false;
        QString header;    // the header line as read
        QList<Line> lines;
    };

    void parse(const QString& text);
    void clear();
    void rebuildIndex();
    const Line* find(const QString& section, const QString& key) const;
    QList<int> blocksOf(const QString& section) const;

    QString m_path;
    QList<Block> m_blocks;
    QHash<QString, QList<int>> m_sectionIndex;   // folded name -> blocks in file order
    bool m_utf8 = false;
    bool m_bom = false;
    bool m_finalNewline = true;
    bool m_modified = false;
};
