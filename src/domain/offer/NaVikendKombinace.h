#pragma once
// Combining the saved analyses that fit the offer: how many of them chose each offered match
// and the sum of their filters' weights, narrowed by a filter group.
#include "domain/filters/FilterFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zdb { class Database; }

// "- Všechny -": every filter, no group.
extern const QString VsechnySkupiny;

struct TUlozenaAnalyza {  // a row of UlozeneAnalyzy
    int KodAnalyzy = 0;
    QString Filtr;
    QString Souteze;  // the competition choice it was saved for; empty for all
    double OdKdy = 0, DoKdy = 0;
    int TypK = 1;
};
QList<TUlozenaAnalyza> NactiUlozeneAnalyzy(zdb::Database& db);

struct TPouzitelnaAnalyza {  // JakeAnalyzy, JakeAnalyzy2 and VybraneFiltry in one line
    QString Filtr;
    int KodAnalyzy = 0;  // the newest saved analysis of the filter
    TVahyFiltru Vahy;
    bool Vybrana = true;
};

// What the window's offer gives the choice of analyses.
struct TNabidkaKombinace {
    QString FiltersFolder;
    bool CBNeFiltry = false;
    int DruhKurzu = 1;
    QString VyberSoutezi;    // caption of BVyberSoutezi
    bool FiltrSoutezi = false;
    double OdD = 0, DoD = 0;
};

struct TSkupinyFiltru {
    QStringList Skupiny;  // VsechnySkupiny first, then the .skf files
    QString Vybrana;      // the group selected
    QStringList SkF;      // its filters
    QList<TPouzitelnaAnalyza> Analyzy;
};

bool JeVeSkupineFiltru(const QString& Filtr, const QString& Skupina, const QStringList& SkF);
// NactiSkupinyFiltru: the groups (the one chosen before stays chosen when it is still there)
// and the usable analyses.
TSkupinyFiltru NactiSkupinyFiltru(const TNabidkaKombinace& n, const QString& PredchoziSkupina,
                                  const QList<TUlozenaAnalyza>& Ulozene);

// KolikratA, KolikratN and PlusMinus of one match from the analyses that chose it.
struct TKombinace {
    int KolikratA = 0, KolikratN = 0, PlusMinus = 0;
};
TKombinace KombinaceZapasu(const QList<TPouzitelnaAnalyza>& Analyzy, const QList<int>& Vybraly);

// SpoctiKombinaciFiltru: writes the three columns of every match row of TipVse from TipVseA;
// true when a usable analysis chose a match.
bool SpoctiKombinaciFiltru(zdb::Database& db, const QList<TPouzitelnaAnalyza>& Analyzy, bool CBNeFiltry);

// TextFiltruZapasu: the filters that chose a match, for the grid's hint and the notes.
QString TextFiltruZapasu(zdb::Database& db, int KodZapasu, const QList<TPouzitelnaAnalyza>& Analyzy,
                         bool CBNeFiltry, const QString& Sloupec56, const QString& Sloupec57);
