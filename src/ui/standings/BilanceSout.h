#pragma once
// The balance of a season round by round: home wins, draws and away wins of every round, the
// season's shares of the three and the average odds of each outcome at the current bookmaker;
// optionally of one part of the match.
#include "domain/standings/BilanceSout.h"
#include "platform/ui/TForm.h"

#include <array>
#include <functional>

class QCheckBox;
class QSpinBox;
class QToolButton;
class StringGrid;

inline constexpr int BilanceSoutFormNumber = 153;

class TFBilanceSout : public TForm {
    Q_OBJECT
public:
    explicit TFBilanceSout(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void ProjedSoutez(int Kod);
    void PredClick();
    void ZaClick();
    void PrvniCastClick();

    int KodS = 0;
    StringGrid* Mrizka = nullptr;
    QToolButton* Pred = nullptr;
    QToolButton* Za = nullptr;
    QCheckBox* PrvniCast = nullptr;
    QSpinBox* CHry = nullptr;
    // Odds of a tip (1, 3, 5) of a match at the current bookmaker; unset: the odds tables.
    std::function<double(int Zapas, double Datum, int Tip)> KurzTipu;

private:
    void jinaSezona(int Kam);
};

void RegisterBilanceSoutForm();
