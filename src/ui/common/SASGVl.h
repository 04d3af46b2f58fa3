#pragma once
// Sorts a range of rows of a string grid by up to ten key columns, each compared as text,
// number or date ("N1,S0": by column 1 as numbers, then column 0 as text).
#include <QPointer>
#include <QString>
#include <stdexcept>

#include <string>

class StringGrid;

// Sort key of a text in the locale's case-sensitive order (Czech); keys compare as bytes.
std::string TextSortKey(const QString& text);

// A text that is not the number or date it should be (the original's conversion error).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class TSortAStringGridPlumo {
public:
    enum ToSortType { Character, Numeric, Date };
    enum SortDirType { stAscending, stDescending };
    enum SortHow { Column, Row };

    TSortAStringGridPlumo() = default;

    QPointer<StringGrid> GridToSort;   // cleared when the grid goes away
    int StartIndex = 0;
    int EndIndex = 0;
    QString SortIndex;
    ToSortType SortType = Character;   // kept; each key's kind comes from SortIndex
    bool CaseSensitiv = false;         // kept; texts always compare with case
    SortDirType SortDirection = stAscending;
    SortHow HowToSort = Row;
    bool ShowMessageOnError = false;

    int ErrorCode = 0;
    QString ErrorText;

    // Sorts rows StartIndex..EndIndex. False with ErrorCode/ErrorText on bad settings; a
    // column number or a date cell that does not convert raises EConvertError before any
    // row moves. Text keys end ascending also under stDescending; equal keys keep their order.
    bool Execute();

    static QString errorText(int code);
};
