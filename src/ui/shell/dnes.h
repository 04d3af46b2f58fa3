#pragma once
// The day summary of tickets: how many tickets and tips of a day came true, failed or are
// open, the stake, the open stake, the winnings and the profit. The ticket list makes it,
// fills its labels, places it and shows or closes it; the window computes nothing.
#include "platform/ui/TForm.h"

#include <QRect>

class QLabel;

// The money format of the summary and the ticket list: "### ### ###.0".
QString FormatPenezDne(double castka);
// Where the summary goes when shown: width 95 but at least its minimum, kept on the screen
// (a left or top edge beyond the screen's extent less 10 puts the far edge on the screen's).
QRect UmisteniDnesni(const QRect& geometrie, int minimalniSirka, const QRect& obrazovka);

class TDnesni : public TForm {
    Q_OBJECT
public:
    explicit TDnesni(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    static constexpr int MinimalniSirka = 130;

    QLabel* Tiketu = nullptr;
    QLabel* TiketuVyslo = nullptr;
    QLabel* TiketuNevyslo = nullptr;
    QLabel* TiketuZbyva = nullptr;
    QLabel* Tipu = nullptr;
    QLabel* TipuVyslo = nullptr;
    QLabel* TipuNevyslo = nullptr;
    QLabel* TipuZbyva = nullptr;
    QLabel* Vsazeno = nullptr;
    QLabel* ZbyvaKC = nullptr;
    QLabel* Vyhra = nullptr;
    QLabel* Zisk = nullptr;
};
