#pragma once
// Goals by period of the match under the match entry window's cursor: the goal events split
// into the periods of the match and extra time, each period's caption with its home and away
// count. It stays on top and the entry window reloads it on every move while it is visible.
#include "platform/ui/TForm.h"

#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TFormZadaniZap;
struct TGolyZapasu;

inline constexpr int InfoOZapaseFormNumber = 36;

class TInfoOZapase : public TForm {
    Q_OBJECT
public:
    explicit TInfoOZapase(QWidget* parent = nullptr);
    ~TInfoOZapase() override;

    void FormClose(TCloseAction& action) override;

    // Reloads from the match entry window's current match.
    void Nacti();
    // The same for a match given by its parts: team names, the result text (goals and the
    // "P"/"NP" mark), the goal events and the sport with its format.
    void Nacti(const QString& dom, const QString& hos, const QString& vysledek, const TGolyZapasu& g, int sport,
               int casti, int minuty);
    // One goal line of team `Tym` into the period its time (`Sekundy`) falls in, counted for
    // the away side when `Co`.
    void PridejRadek(const QString& Tym, const QString& Hodnota);
    void DrukClick();   // the window itself to the printer

    QPointer<TFormZadaniZap> Zadani;   // the match entry window it follows
    bool Co = false;    // the line being added is the away team's
    int Sekundy = 0;    // its time in seconds

    // Regular periods in order, then extra time (the last entry).
    struct TObdobi {
        QLabel* Titulek = nullptr;
        QListWidget* Seznam = nullptr;
        int D = 0, H = 0;
    };
    std::vector<TObdobi> Obdobi;
    QListWidget *Prvni = nullptr, *Druha = nullptr, *Treti = nullptr, *Ctvrta = nullptr, *Prodlouzeni = nullptr;
    QLabel* Titulek = nullptr;
    QWidget* PanTlacitka = nullptr;
    QPushButton *BOK = nullptr, *BDruk = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pripravObdobi(int pocet);   // lists for `pocet` regular periods
    void rozvrhni(int casti);        // captions, visibility and heights
    int casti_ = 2, minuty_ = 90;
    QWidget* telo_ = nullptr;
};

void RegisterInfoOZapase();
