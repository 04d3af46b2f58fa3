#pragma once
// The drop-out chart of the player overview (number 88): a pie of the rounds where the player
// leaves his tournaments.
#include "platform/ui/TForm.h"

#include <array>

class QChartView;
class QPieSeries;

inline constexpr int BilanceTenisFormNumber = 88;

class TBilanceTenis : public TForm {
    Q_OBJECT
public:
    explicit TBilanceTenis(QWidget* parent = nullptr);
    // The eight slices in per cent, in the order of PopiskyKolace.
    void Nastav(const std::array<int, 8>& hodnoty);

    QChartView* Graf = nullptr;
    QPieSeries* SPst = nullptr;
};

void RegisterBilanceTenis();
