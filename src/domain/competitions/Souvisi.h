#pragma once
// Competition filters: named sets of related competitions of one sport, kept in SeznPod (the
// filters) and Podobn (their members).
#include <QList>
#include <QString>

class Session;

struct TFiltrSoutezi {
    int Kod = 0;
    QString Nazev;
    bool Zobrazit = false;
};

struct TSoutezFiltru {
    int Kod = 0;       // Sout
    QString Nazev;
    QString Zeme;      // the league's country abbreviation
    // The list text: with `podleLig` the country first ("ENG / Premier League").
    QString Text(bool podleLig) const;
};

// The filters of the sport by name.
QList<TFiltrSoutezi> FiltrySportu(Session& S, int sport);
// The competitions of the sport outside the filter, and the filter's members by name.
QList<TSoutezFiltru> SoutezeMimoFiltr(Session& S, int sport, int filtr);
QList<TSoutezFiltru> ClenoveFiltru(Session& S, int filtr);
// The members' statement (one parameter: the filter) with the columns Nazev, Kod and Zeme, for
// a grid over a query.
QString DotazClenuFiltru();

// Adds the competition to the filter; false when it is a member already.
bool PridejDoFiltru(Session& S, int filtr, int sout);
void OdeberZFiltru(Session& S, int filtr, int sout);
// A new shown filter of the sport, renaming, showing or hiding and deleting one with its
// members. A refused write throws zdb::DbError.
void NovyFiltr(Session& S, const QString& nazev, int sport);
void PrejmenujFiltr(Session& S, int filtr, const QString& nazev);
void ZobrazFiltr(Session& S, int filtr, bool zobrazit);
void SmazFiltr(Session& S, int filtr);
