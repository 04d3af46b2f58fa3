#pragma once
// The sure-bet finder: matches whose best odds of different bookmakers, one per outcome, pay
// out more than the stakes, for the odds types chosen in the "Sázky" menu.
#include "ui/odds/Skener.h"

#include <array>

class QAction;
class QMenu;

class TFSureBet : public TSkener {
    Q_OBJECT
public:
    explicit TFSureBet(QWidget* parent = nullptr);

    void BSazkyClick();
    void MrizkaDblClickCell(int row, int col);
    TSureBetNastaveni Nastaveni() const;

    // The market summary the scan asks (empty: the data module's); tests replace it.
    TSureBetSouhrn Souhrn;

    QPushButton* BSazky = nullptr;
    QMenu* PM = nullptr;
    QAction *M0 = nullptr, *M9 = nullptr, *M14 = nullptr, *M8 = nullptr, *M13 = nullptr, *M52 = nullptr,
            *M51 = nullptr, *N1 = nullptr, *N2 = nullptr;

protected:
    std::vector<TSkenerRadek> Skenuj(IProgress* p) override;
    void PredVsemiKurzy(int row) override;
};

void RegisterSureBet();
