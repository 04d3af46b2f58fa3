#pragma once
// What the identification dialog lists and does: the existing objects of one kind that an
// incoming season, competition, league, grouping, member, part, group or ladder may be, the
// preselected one, another grouping's members, and the correction of a member's name.
#include <QList>
#include <QString>
#include <QStringList>

class TData;
namespace zdb {
class Database;
}

enum TDelam { DelSoutez, DelSout, DelLiga, DelSeskupeni, DelTymSeskupeni, DelCasti, DelSkupiny, DelZebricek };

struct TTextyZtotozneni {
    QString Nadpis;  // the dialog's caption
    QString Vyzva;   // the prompt above the list
};
TTextyZtotozneni TextyZtotozneni(TDelam co);

struct TPolozkaZtot {
    QString Nazev;
    int Kod = 0;
};

// What the list of a kind depends on.
struct TZadaniZtot {
    TDelam CoDelam = DelSoutez;
    int KSport = 0;
    int Sezona = 0;        // seasons: the year (the list holds that year's and the one before)
    int KodSeskupeni = 0;  // members: the grouping; parts and groups: the season
    int NovyKodLigy = 0;   // competitions: the league the incoming one is placed in
};

// The existing objects of the kind, sorted by name (ignoring case).
QList<TPolozkaZtot> SeznamZtotozneni(zdb::Database& db, const TZadaniZtot& z);
// The preselected row of the sorted names for the incoming `napis`: walking from the top, the
// row before the first whose upper-case name is not below the upper-case `napis`; -1 when the
// first row already is not below it; the last row when none is.
int PredvybranyRadek(const QStringList& nazvy, const QString& napis);
// The names of the sport's groupings, sorted.
QStringList SeskupeniSportu(zdb::Database& db, int KSport);
// The code of the sport's grouping of that name, 0 when none.
int KodSeskupeniSportu(zdb::Database& db, int KSport, const QString& nazev);
// Renames the member `stary` of grouping `KodSeskupeni` to `novy` and records `novy` as its
// other name (Dupl kind 2). The member's code; 0 (nothing changed) when there is no such member.
int OpravClenaSeskupeni(TData& D, int KodSeskupeni, const QString& stary, const QString& novy);
