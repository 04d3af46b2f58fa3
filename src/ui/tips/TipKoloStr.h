#pragma once
// Page "Kolejka" of the tipping window: the round list over the round table, its sort menu,
// the interval box and the two panels counting the came-true tips.
#include "store/Odds.h"
#include "platform/db/Query.h"
#include "domain/tips/TipKolo.h"

#include <QWidget>
#include <functional>

class DataGrid;
class EmptyHint;
class QAction;
class QLabel;
class QMenu;
class TInterval;
struct GridCell;

class TStrKolo : public QWidget {
    Q_OBJECT
public:
    explicit TStrKolo(QWidget* parent = nullptr);

    // Shows the rows of the round table `tabulka` in the chosen order.
    void Otevri(zdb::Database& db, const QString& tabulka);
    // Shows a run's counters; the draw rows follow its Remizy.
    void ZobrazUspesnost(const TUspesnostKola& u);
    // What a run could not do covers the page; a run without a match in the interval says so
    // over the list. Empty texts uncover.
    void UkazStavBehu(const TUspesnostKola& u);
    // Came-true columns shown or hidden (BarvaTipy hides them).
    void UkazSloupceVysledku(bool ukazat);

    // Popup "RaditKolo".
    void Podleprognzy1Click();
    void Podledata1Click();
    void Tisk2Click();
    // The hint of a row (ZHint), empty for none.
    QString HintRadku(int radek);
    // The row's computed odds K1, K10, K0, K02, K2 (hidden, not grid columns): the current
    // bookmaker's odds of the match with TipKursy on, else zero. K12 is always zero.
    TSkutKursy KurzyRadku(int radek) const;

    TInterval* OmezeniDatumem = nullptr;
    DataGrid* Mrizka = nullptr;
    EmptyHint* ChybaBehu = nullptr;     // over the page
    EmptyHint* ZadnyZapas = nullptr;    // over the list
    zdb::Query TipKolo;
    QMenu* RaditKolo = nullptr;
    QAction *Podleprognzy1 = nullptr, *Podledata1 = nullptr, *Tisk2 = nullptr;
    QWidget *VysloPocitac = nullptr, *VysloVy = nullptr;
    // Per kind "1", "10", "0", "02", "2": came true, not, share (the program's "0" row is absent).
    QLabel* JaV[TUspesnostKola::Druhu] = {};
    QLabel* JaN[TUspesnostKola::Druhu] = {};
    QLabel* JaP[TUspesnostKola::Druhu] = {};
    QLabel* VyV[TUspesnostKola::Druhu] = {};
    QLabel* VyN[TUspesnostKola::Druhu] = {};
    QLabel* VyP[TUspesnostKola::Druhu] = {};
    QLabel *Vyslo = nullptr, *Nevyslo = nullptr, *ProVys = nullptr, *ProNev = nullptr;
    QLabel *TVyslo = nullptr, *TNevyslo = nullptr, *TProVys = nullptr, *TProNev = nullptr;
    // Competition name and interval for the print title.
    QString NazevSouteze;
    int Soutez = 0;  // the competition of the fixture list's current row (hints)

private:
    void otevriDotaz();
    void spoctiKurzy();
    void barvaBunky(int row, int col, GridCell& cell);
    QWidget* panel(const QString& jmeno, const QString& titulek, bool program);
    QString razeni_ = QStringLiteral("order by absprogn DESC");
    QString tabulka_ = QStringLiteral("TipKolo");
    zdb::Database* db_ = nullptr;
    QList<QWidget*> remizoveRadky_;
    std::vector<TSkutKursy> kurzy_;  // per row of TipKolo, filled at open
};
