#pragma once
// Why an offered match is shown: each active criterion of the match filter, worded from the
// filter's own captions, items and values, beside what the analysis stored for the match; and
// the hint of an offer row with competition, round, odds, success rates, web tips and the
// tasks and filters that chose the match.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Session;
class TFilterModel;

struct TRadekStavuFiltru {
    QString Text, Hodnota;
    bool Nadpis = false;  // a heading (its value empty)
};
// The groups of active criteria with their headings, in the filter editor's order. `Pole`
// gives the displayed text of a TipVse column of the match, `Cislo` its integer value.
QList<TRadekStavuFiltru> StavFiltruZapasu(const TFilterModel& f, const std::function<QString(const QString&)>& Pole,
                                          const std::function<int(const QString&)>& Cislo);

// The cells of an offer grid row the hint reads.
struct TRadekHintu {
    QString Soutez;      // column 29
    QString KodUd;       // column 2, the event number
    QStringList Kurzy;   // columns 21 to 26 as the grid arranges them (K12 last)
    QString KolikratA;   // column 56
    int KodZapasu = 0, KodSouteze = 0;
};
struct TVolbyHintu {
    int VybranaAnalyza = 0;
    bool ZHint = false;
    // The search-tasks window's tasks (their KodUkol) while it is made and "V nabídce" is ticked.
    bool Ukoly = false;
    QList<int> KodyUkolu;
    // The saved filters that chose the match (TextFiltruZapasu), asked only when KolikratA is set.
    std::function<QString()> TextFiltru;
};
// The hint; lines parted by a carriage return. Empty when the match is not in TipVse.
QString HintRadkuNabidky(Session& S, const TRadekHintu& g, const TVolbyHintu& v);
