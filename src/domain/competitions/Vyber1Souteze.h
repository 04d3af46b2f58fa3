#pragma once
// The season picker's filter: sport, years, league and whether qualifications are meant.
#include <QString>
#include <QVariantList>

class Session;

struct TFiltrSezon {
    int Sport = 0;          // 0 any sport
    int Od = 0, Do = 0;     // the years, both included
    int Liga = 0;           // 0 or less any league
    int Kval = 0;           // 0 no condition, 1 qualifications only, 2 no qualifications
    // The statement's parameters, in its order.
    QVariantList Parametry() const;
};

// The seasons of the filter by name, with the columns the picker shows and returns.
QString DotazSezonFiltru();
// How many seasons of the filter sort below `nazev`: the row to start at.
int SezonPredNazvem(Session& S, const TFiltrSezon& filtr, const QString& nazev);
