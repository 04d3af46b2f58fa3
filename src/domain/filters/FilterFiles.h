#pragma once
// Files of the filters folder read by the offer and the filter tools: the weights of a filter
// file and the team lists.
#include "domain/filters/FilterModel.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// `name` (a stored file name: TXTTym, UlozeneAnalyzy.Filtr, a group name) reduced to a bare file
// name and joined to `folder`; empty when nothing of a name is left (a path, "..", blanks).
QString FileInFiltersFolder(const QString& folder, const QString& name);

// What loading a filter file did.
struct TNacteniFiltru {
    bool Precten = true;              // false: the file exists but cannot be read; the model is unchanged
    QStringList Zpravy;               // messages for the user, in order
    QList<TFilterHandler> Obsluhy;    // the handler classes that fired, each once, in firing order
    TFilterReaction Reakce;           // what they asked of the window and the offer, together
    bool Spustil(TFilterHandler h) const { return Obsluhy.contains(h); }
};

// Reads a filter file into the model key by key in the file's reading order, each control set
// as the editor sets it (spins limited, an item outside a list leaves no choice, a radio button
// read true chooses it and clears its group, read false clears only itself). A control whose
// value changes runs its handler, so the model's ZnovuTipovat and ZmenitSouteze end as the
// editor's handlers leave them; ZmenaHodnot ends false and the highlights are refreshed.
// A missing file reads as an empty one (the defaults; "current" keys keep the state).
TNacteniFiltru NactiFiltr(const QString& path, TFilterModel& model);

// Writes every key of the model in Windows-1250 with CRLF line ends (UTF-8 only when a text
// holds a character outside that code page). False, with `chyba` set, when it cannot be written.
bool UlozFiltr(const QString& path, const TFilterModel& model, QString* chyba = nullptr);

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
