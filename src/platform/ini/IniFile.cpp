/*
 * Keeps an ini file in memory as a list of blocks, one per section header plus a leading one
 * without a header, and each block as its lines in order. load() decodes the bytes and parse()
 * fills the blocks; the readers go through find(), and the typed readers and writers convert to
 * and from the text that readString() and writeString() handle. A hash from folded section name to
 * block positions serves the lookups, so it has to be rebuilt whenever blocks are added or
 * removed. Lines nobody writes to keep their text as read, and save() joins the lines again.
 */
#include "platform/ini/IniFile.h"

#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <climits>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Windows trims only blanks and tabs, not every Unicode space.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return b == 0 && e == s.size() ? s : s.mid(b, e - b);
}

// Names passed in by callers get the same trimming and case folding that parse() applies to the
// stored `folded` fields; the two must stay alike or lookups miss.
QString fold(const QString& name)
{
    return trimBlanks(name).toCaseFolded();
}

// Keeps every write on one line of the file.
QString oneLine(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

// GetPrivateProfileInt-like: a leading decimal integer, or a whole hex number.
bool parseLeadingInt(const QString& text, int& out)
{
    const QString s = trimBlanks(text);
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    // A hex number goes to the converter whole, sign included, so it gets no leading-part reading
    // as decimals do: "12abc" is 12 by the loop below.
    if (i < n && (s[i] == QLatin1Char('$')
                  || (s[i] == QLatin1Char('0') && i + 1 < n
                      && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X')))))
        return ztext::tryStrToInt(s, out);
    const qsizetype digitsStart = i;
    long long v = 0;
    for (; i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9'; ++i) {
        v = v * 10 + (s[i].unicode() - '0');
        // The bound is one above INT_MAX so that "-2147483648" still passes; "2147483648" is
        // turned down by the range check after the sign is applied. Leaving here also keeps a long
        // run of digits from overflowing v.
        if (v > 2147483648LL)
            return false;
    }
    if (i == digitsStart)
        return false;
    if (s[0] == QLatin1Char('-'))
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    out = int(v);
    return true;
}

} // namespace

IniFile::IniFile(const QString& path)
{
    m_path = path;
    m_path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!m_path.isEmpty() && !QFileInfo::exists(m_path)) {
        // Names written for Windows may differ in case from the files on disk.
        const bool absolute = m_path.startsWith(QLatin1Char('/'));
        const QString base = absolute ? QStringLiteral("/") : QString();
        // The search starts at the root for an absolute path and at an empty base for a relative
        // one.
        QString found = ztext::findFileCaseInsensitive(base, m_path);
        if (found.isEmpty()) {
            // The file is not there under any case, but its folder may be: taking the folder as
            // spelled on disk lets a later save() create the file in it.
            const QFileInfo fi(m_path);
            const QString folder = ztext::findFileCaseInsensitive(base, fi.path());
            if (!folder.isEmpty())
                found = ztext::joinPath(folder, fi.fileName());
        }
        if (!found.isEmpty())
            m_path = found;
    }
    load();
}

void IniFile::clear()
{
    m_blocks.clear();
    m_sectionIndex.clear();
    m_bom = false;
    m_finalNewline = true;
    m_modified = false;
}

bool IniFile::load()
{
    // clear() leaves m_utf8 alone, so an encoding chosen with setUtf8() outlasts reloading a file
    // that is missing or pure ASCII.
    clear();
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        rebuildIndex();
        return false;
    }
    const QByteArray bytes = file.readAll();
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    m_bom = ztext::hasUtf8Bom(bytes);
    // An ASCII file fits either encoding: keep the one asked for.
    if (!ascii)
        m_utf8 = m_bom || ztext::isValidUtf8(bytes);
    else if (m_bom)
        m_utf8 = true;
    parse(ztext::decodeAnsiOrUtf8(bytes));
    return true;
}

void IniFile::parse(const QString& text)
{
    // This block is added even when it stays empty, so the line loop below has a block to append
    // to before any header is met.
    m_blocks.append(Block());   // lines before the first section
    m_finalNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    QStringList rows = text.split(QLatin1Char('\n'));
    // Splitting "a\n" gives "a" and an empty string after the last break; that one is no line of
    // the file, and keeping it would add a blank line at each save.
    if (m_finalNewline)
        rows.removeLast();
    for (QString& row : rows) {
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        qsizetype start = 0;
        while (start < row.size() && isBlank(row[start]))
            ++start;
        const QChar first = start < row.size() ? row[start] : QChar();
        if (first == QLatin1Char('[')) {
            // The last bracket closes the name, so "[a]b]" is the section "a]b". Text after it is
            // ignored for the name but stays in the header. Without a closing bracket the row
            // falls through and is treated as an ordinary line.
            const qsizetype close = row.lastIndexOf(QLatin1Char(']'));
            if (close > start) {
                Block b;
                b.hasHeader = true;
                b.header = row;
                b.name = trimBlanks(row.mid(start + 1, close - start - 1));
                b.folded = b.name.toCaseFolded();
                m_blocks.append(b);
                continue;
            }
        }
        Line line;
        line.text = row;
        if (first != QLatin1Char(';') && first != QLatin1Char('#') && !first.isNull()) {
            const qsizetype eq = row.indexOf(QLatin1Char('='), start);
            // A row that starts with '=' has no key and is kept as plain text. Only the first '='
            // splits, so "a=b=c" gives key "a" and value "b=c".
            if (eq > start) {
                const QString key = trimBlanks(row.mid(start, eq - start));
                if (!key.isEmpty()) {
                    line.key = key;
                    line.folded = key.toCaseFolded();
                    line.value = trimBlanks(row.mid(eq + 1));
                }
            }
        }
        m_blocks.last().lines.append(line);
    }
    rebuildIndex();
}

// Maps each folded name to its block positions in ascending order, which find() needs for "first
// occurrence wins" and eraseSection() for removing from the back. The block without a header is
// left out, so no section name reaches its lines.
void IniFile::rebuildIndex()
{
    m_sectionIndex.clear();
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].hasHeader)
            m_sectionIndex[m_blocks[i].folded].append(i);
    }
}

bool IniFile::save()
{
    QString text;
    bool firstLine = true;
    // Line breaks go between lines, not after them, so that the last line gets one only when
    // m_finalNewline asks for it. An ini without lines gives an empty file.
    auto add = [&](const QString& line) {
        if (!firstLine)
            text += QLatin1String("\r\n");
        text += line;
        firstLine = false;
    };
    for (const Block& b : m_blocks) {
        if (b.hasHeader)
            add(b.header);
        for (const Line& l : b.lines)
            add(l.text);
    }
    if (!firstLine && m_finalNewline)
        text += QLatin1String("\r\n");

    QByteArray bytes;
    if (m_utf8) {
        if (m_bom)
            bytes = "\xEF\xBB\xBF";
        bytes += text.toUtf8();
    } else {
        // A character Windows-1250 cannot hold makes the file UTF-8 with a byte order mark,
        // which every reader here accepts.
        bool utf8 = false;
        bytes = ztext::encodeAnsiOrUtf8(text, &utf8);
        if (utf8) {
            m_utf8 = true;
            m_bom = true;
        }
    }
    if (m_path.isEmpty())
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // Cleared only after the commit has succeeded, so a failed save leaves the changes marked as
    // unsaved.
    m_modified = false;
    return true;
}

// A change of encoding counts as a modification because the bytes on disk would differ even with
// the same text.
void IniFile::setUtf8(bool on)
{
    if (m_utf8 != on) {
        m_utf8 = on;
        m_modified = true;
    }
}

// An unknown section gives an empty list, so the callers' loops simply do nothing.
QList<int> IniFile::blocksOf(const QString& section) const
{
    return m_sectionIndex.value(fold(section));
}

// The pointer aims into m_blocks and holds only until the lines or blocks change; the readers use
// it at once and do not keep it.
const IniFile::Line* IniFile::find(const QString& section, const QString& key) const
{
    const QString k = fold(key);
    if (k.isEmpty())
        return nullptr;
    for (int bi : blocksOf(section)) {
        for (const Line& l : m_blocks[bi].lines) {
            if (!l.key.isEmpty() && l.folded == k)
                return &l;
        }
    }
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const Line* l = find(section, key);
    return l ? l->value : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString k = trimBlanks(oneLine(key));
    if (k.isEmpty())
        return;
    const QString v = trimBlanks(oneLine(value));
    const QString folded = k.toCaseFolded();
    const QList<int> blocks = blocksOf(section);
    for (int bi : blocks) {
        for (Line& l : m_blocks[bi].lines) {
            if (!l.key.isEmpty() && l.folded == folded) {
                // Writing the value already there leaves the line's spacing and the modified flag
                // untouched. A real change rebuilds the line as key=value with the key spelled as
                // in the file, dropping blanks around the '='.
                if (l.value != v) {
                    l.value = v;
                    l.text = l.key + QLatin1Char('=') + v;
                    m_modified = true;
                }
                return;
            }
        }
    }
    Line line;
    line.key = k;
    line.folded = folded;
    line.value = v;
    line.text = k + QLatin1Char('=') + v;
    m_modified = true;
    if (!blocks.isEmpty()) {
        // After the section's last non-blank line, so blank lines that part it
        // from the next section stay below.
        QList<Line>& lines = m_blocks[blocks.first()].lines;
        // For the lines "a=1", "", "" the index goes from 3 down to 1, and the new key lands right
        // below "a=1". When the section occurs twice, the first occurrence gets the key.
        qsizetype at = lines.size();
        while (at > 0 && trimBlanks(lines[at - 1].text).isEmpty())
            --at;
        lines.insert(at, line);
        return;
    }
    const QString name = trimBlanks(oneLine(section));
    // A blank line before a new section, unless the file is empty or already
    // ends with one.
    Block& last = m_blocks.isEmpty() ? m_blocks.emplaceBack() : m_blocks.last();
    // Only a lone leading block without lines counts as empty. A last section that has a header
    // but no lines still gets the blank line, so two headers do not touch.
    const bool empty = !last.hasHeader && last.lines.isEmpty() && m_blocks.size() == 1;
    if (!empty && (last.lines.isEmpty() || !trimBlanks(last.lines.last().text).isEmpty()))
        last.lines.append(Line());
    Block b;
    b.hasHeader = true;
    b.name = name;
    b.folded = name.toCaseFolded();
    b.header = QLatin1Char('[') + name + QLatin1Char(']');
    b.lines.append(line);
    m_blocks.append(b);
    m_finalNewline = true;
    // Needed because a block was added; the earlier returns changed lines only, and the index
    // holds block positions, not line positions.
    rebuildIndex();
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const Line* l = find(section, key);
    int v;
    // v has no value until the parse succeeds, so the order of the && matters; the date and time
    // readers below rely on the same pattern.
    return l && parseLeadingInt(l->value, v) ? v : def;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const Line* l = find(section, key);
    if (!l)
        return def;
    int v;
    // Numbers are tried first, so "2" and "1x" are true and "0x0" is false. A number out of range
    // fails here, matches none of the words and ends as the default.
    if (parseLeadingInt(l->value, v))
        return v != 0;
    const QString s = l->value.toLower();
    if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("on"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("off"))
        return false;
    return def;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    const Line* l = find(section, key);
    return l ? ztext::strToFloatStrictDef(l->value, def) : def;
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    writeString(section, key, ztext::floatToStr(value));
}

double IniFile::readDate(const QString& section, const QString& key, double def) const
{
    const Line* l = find(section, key);
    double d;
    return l && ztext::tryParseDate(l->value, d) ? d : def;
}

void IniFile::writeDate(const QString& section, const QString& key, double day)
{
    writeString(section, key, ztext::formatDate(day));
}

double IniFile::readDateTime(const QString& section, const QString& key, double def) const
{
    const Line* l = find(section, key);
    double d;
    return l && ztext::tryParseDateTime(l->value, d) ? d : def;
}

void IniFile::writeDateTime(const QString& section, const QString& key, double day)
{
    writeString(section, key, ztext::formatDateTime(day));
}

double IniFile::readTime(const QString& section, const QString& key, double def) const
{
    const Line* l = find(section, key);
    double d;
    return l && ztext::tryParseTime(l->value, d) ? d : def;
}

void IniFile::writeTime(const QString& section, const QString& key, double time)
{
    writeString(section, key, ztext::formatTime(time));
}

// Lists sections that hold only comments too, although sectionExists() denies those.
QStringList IniFile::sections() const
{
    QStringList out;
    QSet<QString> seen;
    for (const Block& b : m_blocks) {
        if (b.hasHeader && !seen.contains(b.folded)) {
            seen.insert(b.folded);
            out.append(b.name);
        }
    }
    return out;
}

QList<QPair<QString, QString>> IniFile::sectionValues(const QString& section) const
{
    QList<QPair<QString, QString>> out;
    // Skipping folded keys already seen, across all blocks of the section, lists the same value
    // for a key that find() would return.
    QSet<QString> seen;
    for (int bi : blocksOf(section)) {
        for (const Line& l : m_blocks[bi].lines) {
            if (!l.key.isEmpty() && !seen.contains(l.folded)) {
                seen.insert(l.folded);
                out.append({l.key, l.value});
            }
        }
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    for (const auto& kv : sectionValues(section))
        out.append(kv.first);
    return out;
}

bool IniFile::sectionExists(const QString& section) const
{
    for (int bi : blocksOf(section)) {
        for (const Line& l : m_blocks[bi].lines) {
            if (!l.key.isEmpty())
                return true;
        }
    }
    return false;
}

// Tests for the line and not for its text, so a key with an empty value, as in "a=", exists.
bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return find(section, key) != nullptr;
}

void IniFile::eraseSection(const QString& section)
{
    const QList<int> blocks = blocksOf(section);
    if (blocks.isEmpty())
        return;
    // Removed from the back: with blocks 1 and 3, taking out 1 first would shift the other to
    // position 2 and the wrong block would go. Comments inside a block go with it.
    for (auto it = blocks.crbegin(); it != blocks.crend(); ++it)
        m_blocks.removeAt(*it);
    m_modified = true;
    rebuildIndex();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const QString k = fold(key);
    if (k.isEmpty())
        return;
    for (int bi : blocksOf(section)) {
        QList<Line>& lines = m_blocks[bi].lines;
        const qsizetype before = lines.size();
        // Each duplicate of the key goes, in every block of the section; otherwise a later one,
        // hidden until now, would become the value that find() returns.
        lines.removeIf([&k](const Line& l) { return !l.key.isEmpty() && l.folded == k; });
        if (lines.size() != before)
            m_modified = true;
    }
}
