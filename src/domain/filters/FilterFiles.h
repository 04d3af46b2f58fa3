#pragma once
// Files of the filters folder read by the offer and the filter tools: the weights of a filter
// file and the team lists.
#include <QList>
#include <QPair>
#include <QString>

// `name` (a stored file name: TXTTym, UlozeneAnalyzy.Filtr, a group name) reduced to a bare file
// name and joined to `folder`; empty when nothing of a name is left (a path, "..", blanks).
QString FileInFiltersFolder(const QString& folder, const QString& name);

// Section "Celkem" of a filter file: the weight of a match the filter chose and of one it did not.
struct TVahyFiltru {
    int Plus = 1;
    int Minus = -1;
};
// A missing or damaged file, or a key that is no number, gives the defaults.
TVahyFiltru VahyFiltru(const QString& path);

// A team list (.tym): little-endian 32-bit integers in pairs (grouping code, team code).
struct TSeznamTymu {
    QList<QPair<int, int>> Dvojice;  // in file order
    bool Existuje = false;           // the file was found
    bool Precten = false;            // ... and could be read
    bool Poskozen = false;           // its length is no multiple of 8: the whole pairs are kept
    QList<int> Tymy() const;         // the team codes, each once, in file order
};
TSeznamTymu NactiSeznamTymu(const QString& path);
