/*
 * Sorts a span of grid rows in three stages: it reads the keys of the rows, orders row numbers by
 * those keys, and hands the finished order to the grid in one call. Execute checks the settings,
 * turns SortIndex into a list of keys, and fills one array of integers or byte strings for each
 * key of a known kind. The comparison then works on these arrays alone and does not read a cell
 * again. TextSortKey supplies the byte strings for text columns and can also be used without the
 * sorter.
 */
#include "ui/common/SASGVl.h"

#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QStringList>
#include <algorithm>
#include <numeric>
#include <string>
#include <unicode/ucol.h>
#include <vector>

namespace {

constexpr int MaxKeys = 10;
constexpr qint64 DashValue = 2147483647;   // a cell "-" sorts after every number

UCollator* czechCollator()
{
    // Opened on the first call and kept for the rest of the run. If opening fails the null is kept
    // as well, and TextSortKey then builds its key from the UTF-16 code units alone.
    static UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("cs_CZ", &status);
        if (U_FAILURE(status)) {
            if (c)
                ucol_close(c);
            return static_cast<UCollator*>(nullptr);
        }
        ucol_setStrength(c, UCOL_TERTIARY);   // case counts
        return c;
    }();
    return collator;
}

}  // namespace

// The collation key, then the text's UTF-16 code units, so that texts the collation holds
// equal still compare by their characters.
std::string TextSortKey(const QString& text)
{
    std::string out;
    if (UCollator* c = czechCollator()) {
        const auto* u = reinterpret_cast<const UChar*>(text.utf16());
        uint8_t buf[256];
        const int32_t n = ucol_getSortKey(c, u, int32_t(text.size()), buf, sizeof buf);
        // ucol_getSortKey returns the length the whole key needs, its closing zero included, even
        // when the buffer is too small. A key of 300 bytes gives n = 300 with buf unusable, so it
        // is fetched again into a string of that size.
        if (n <= int32_t(sizeof buf)) {
            out.assign(reinterpret_cast<const char*>(buf), size_t(n));
        } else {
            out.resize(size_t(n));
            ucol_getSortKey(c, u, int32_t(text.size()), reinterpret_cast<uint8_t*>(out.data()), n);
        }
    }
    out.append(reinterpret_cast<const char*>(text.utf16()), size_t(text.size()) * 2);
    return out;
}

namespace {

qint64 numberKey(const QString& cell)
{
    if (cell == QLatin1String("-"))
        return DashValue;
    QString digits;
    // Digits and minus signs are kept and the rest is dropped, so "1 250 b." is read as 1250 and
    // "2.5" as 25. Text that still does not convert counts as 0.
    for (QChar ch : cell)
        if (ch.isDigit() || ch == QLatin1Char('-'))
            digits += ch;
    int v = 0;
    return ztext::tryStrToInt(digits, v) ? v : 0;
}

struct Key {
    int kind = -1;   // ToSortType, -1 unset
    int col = 0;
};

}  // namespace

QString TSortAStringGridPlumo::errorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Ok");
    case 1: return QStringLiteral("No StringGrid given");
    case 2: return QStringLiteral("StartIndex is greater or equal to EndIndex");
    case 3: return QStringLiteral("StartIndex is less then 0");
    case 4: return QStringLiteral("StartIndex is greater then number of rows/columns in StringGrid");
    case 5: return QStringLiteral("EndIndex is greater then number of rows/columns in StringGrid");
    case 6: return QStringLiteral("Sort Index is less then 0");
    case 7: return QStringLiteral("Sort Index is greater then number of rows/columns in StringGrid");
    default: return QString();
    }
}

bool TSortAStringGridPlumo::Execute()
{
    ErrorCode = 0;
    // The order of the tests matters: the grid must be known to exist before its rows are counted.
    // A range of a single row already gives code 2, because the end has to lie beyond the start.
    if (!GridToSort)
        ErrorCode = 1;
    else if (StartIndex >= EndIndex)
        ErrorCode = 2;
    else if (StartIndex < 0)
        ErrorCode = 3;
    else if (StartIndex > GridToSort->rowCount() - 1)
        ErrorCode = 4;
    else if (EndIndex > GridToSort->rowCount() - 1)
        ErrorCode = 5;
    else if (SortIndex.isEmpty())
        ErrorCode = 6;
    ErrorText = errorText(ErrorCode);
    if (ErrorCode != 0) {
        if (ShowMessageOnError)
            MessageDlg(ErrorText, mtError, {mbOK});
        return false;
    }

    std::vector<Key> keys;
    for (const QString& part : SortIndex.split(QLatin1Char(','))) {
        // Parts after the tenth are dropped without being parsed, so a bad column number there
        // raises nothing.
        if (int(keys.size()) == MaxKeys)
            break;
        Key k;
        // The letter may be in either case. With any other letter the kind stays -1: the column
        // number must still convert, but the key is passed over when rows are compared.
        const QChar kind = part.isEmpty() ? QChar() : part.at(0).toUpper();
        if (kind == QLatin1Char('S'))
            k.kind = Character;
        else if (kind == QLatin1Char('N'))
            k.kind = Numeric;
        else if (kind == QLatin1Char('D'))
            k.kind = Date;
        if (!ztext::tryStrToInt(part.mid(1), k.col))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part.mid(1)));
        keys.push_back(k);
    }

    // Every key of every row first: a bad cell stops the sort before a row moves.
    const StringGrid& g = *GridToSort;
    const int n = EndIndex - StartIndex + 1;
    std::vector<std::vector<qint64>> numbers(keys.size());
    std::vector<std::vector<std::string>> texts(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const Key& key = keys[k];
        if (key.kind == Character) {
            texts[k].resize(size_t(n));
            for (int i = 0; i < n; ++i)
                texts[k][size_t(i)] = TextSortKey(g.cells(key.col, StartIndex + i));
        } else if (key.kind == Numeric || key.kind == Date) {
            numbers[k].resize(size_t(n));
            for (int i = 0; i < n; ++i) {
                const QString cell = g.cells(key.col, StartIndex + i);
                if (key.kind == Numeric) {
                    numbers[k][size_t(i)] = numberKey(cell);
                } else {
                    double day = 0;
                    if (!ztext::tryParseDate(cell, day))
                        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(cell));
                    // Whole days compare as integers; a date cell carries no time.
                    numbers[k][size_t(i)] = qint64(day);
                }
            }
        }
    }

    const bool desc = SortDirection == stDescending;
    auto less = [&](int a, int b) {
        // a and b are positions within the range, not grid rows. The first key that differs
        // decides, and later keys are looked at only on a tie.
        for (size_t k = 0; k < keys.size(); ++k) {
            if (keys[k].kind == Character) {
                // Under stDescending the original compares texts reversed and then reverses
                // the range, so texts end ascending either way.
                const int c = texts[k][size_t(a)].compare(texts[k][size_t(b)]);
                if (c != 0)
                    return c < 0;
            } else if (keys[k].kind >= 0) {
                // Both directions compare strictly, so equal values are never "less".
                // std::stable_sort needs that, and it is what keeps tied rows in their present
                // order.
                const qint64 x = numbers[k][size_t(a)], y = numbers[k][size_t(b)];
                if (x != y)
                    return desc ? x > y : x < y;
            }
        }
        return false;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    // Positions become grid rows. With StartIndex 2 and the ascending values 30, 10, 20, the
    // sorted positions 1, 2, 0 become the rows 3, 4, 2.
    for (int& o : order)
        o += StartIndex;
    GridToSort->permuteRows(StartIndex, order);
    return true;
}
