#pragma once
// Page "Seria, notatki" of the tipping window: the fixture's note, both teams' result strips
// over the loaded season and the two before it, and how their current runs went on before.
#include "domain/common/TeamBalance.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zdb { class Database; }

// The series lines of one balance record: for the flags won, not lost, lost, not won and, with
// draws, drawn and decided, "Po sérii L <run>: Xx <went on>, Yx <ended>" from the remembered
// windows of its last 250 matches.
QStringList TextSerie(const TBilanceTymu& b, bool remizy);

// One strip cell: "+", "0", "-" at home, "+V", "0V", "-V" away; the match code.
struct TBunkaPrehledu {
    QString Text;
    int Zapas = 0;
};
// The team's played matches of one season in the season's order.
std::vector<TBunkaPrehledu> RadekPrehledu(zdb::Database& db, const QString& tabulkaZapasu, int tym, int soutez);

// The characters of a note that Windows-1250 cannot store, each once.
QString ZnakyMimoCp1250(const QString& text);
