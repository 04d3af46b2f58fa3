#pragma once
// The team summary window: one team's total, home and away record of the season as the
// league table computed it. Made anew by each "Podsum." command and freed on close.
#include "domain/standings/Infotym.h"
#include "platform/ui/TForm.h"

#include <QHash>

class QLabel;
class QGroupBox;
class QPushButton;
struct JedenTym;

class TInfoOTymu : public TForm {
    Q_OBJECT
public:
    explicit TInfoOTymu(QWidget* parent = nullptr);

    // Prostredi: home and away apart; Tipovat: strengths exist; Prodlouzeni: extra time.
    void ZobrazTym(const JedenTym& Tym, bool Prostredi, bool Tipovat, bool Prodlouzeni);
    void BitBtn1Click();

    QGroupBox* Celkem = nullptr;
    QGroupBox* Doma = nullptr;
    QGroupBox* Venku = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Value labels by name: panel letter and quantity ("CZap", "DVyhP", "VSko").
    QLabel* Hodnota(const QString& Jmeno) const { return hodnoty_.value(Jmeno); }
    // Row titles by panel letter and quantity (shown or hidden with their values).
    QLabel* Titulek(const QString& Jmeno) const { return titulky_.value(Jmeno); }

private:
    QHash<QString, QLabel*> hodnoty_, titulky_;
};
