#pragma once
// The stored search tasks (table Ukol) as their editor shows them: the defaults of a new task,
// the group restriction and the totals of the active tasks' filter weights.
#include <QList>
#include <QString>
#include <QStringList>

// The label of a new task in a table of `pocet` tasks.
QString NazevNovehoUkolu(int pocet);

// A group file (".skf") in alphabetical order, as the task editor's menu lists it.
QStringList NactiSkupinuSerazenou(const QString& path);

// Whether a task is shown: no restriction, a blank group caption, or its filter in the group.
bool UkolVeSkupine(const QString& filtr, bool omezeni, const QString& skupina, const QStringList& filtry);

struct TUkolKSouctu {
    QString Filtr;
    bool Chci = false;
};
struct TSouctyUkolu {
    int Aktivnich = 0, Zobrazenych = 0;
    int Plus = 0, Minus = 0;
    QString Celkem() const;  // "Celkem: a / n"
    QString Vaha() const;    // "Váha: +p / m"
};
// The weights of the active tasks' filter files in `slozka` (a missing file counts +1 and -1).
TSouctyUkolu SouctyUkolu(const QString& slozka, const QList<TUkolKSouctu>& ukoly);
