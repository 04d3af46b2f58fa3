#pragma once
// The totals of the placings window's listed rows: matches, wins, draws, losses, points and how
// often each play-off result was reached.
#include "platform/ui/TForm.h"

#include <vector>

class QGroupBox;
class QLabel;
struct TUmist;

class TInfoUmisteni : public TForm {
    Q_OBJECT
public:
    explicit TInfoUmisteni(QWidget* parent = nullptr);

    void FormClose(TCloseAction& action) override;
    // Fills the window for the team `Tym`; the draw line only with draws, the totals panel
    // not for a play-off-only season.
    void Ukaz(const TUmist& U, const QString& Tym, bool Remizy, bool JenPlayOff);

    QGroupBox* Celkem = nullptr;
    QGroupBox* Pavouk = nullptr;
    // Label rows "text value" of the two panels, in their order.
    std::vector<QLabel*> Radky, RadkyPavouka;
};
