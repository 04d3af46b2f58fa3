#pragma once
// TVyberSoutez: identifies an incoming season, competition, league, grouping, member, part, group
// or ladder with an existing one (OK, VratKod/VratN), adds it as new (Retry) or stops (Abort).
#include "domain/exchange/Ztotsout.h"
#include "platform/ui/TForm.h"

class QLabel;
class QListWidget;
class QPushButton;

inline constexpr int VyberSoutezFormNumber = 1;

class TVyberSoutez : public TForm {
    Q_OBJECT
public:
    explicit TVyberSoutez(QWidget* parent = nullptr);
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // Fills the list of the kind's objects and preselects the nearest one.
    void NaplnSeznam();
    void ZtotClick();
    void JineSeskClick();
    void TotoSeskClick();
    void OpravitClick();

    // Set by the caller.
    TDelam CoDelam = DelSoutez;
    QString Napis;
    int KSport = 0;
    int Sezona = 0;
    int KodSeskupeni = 0;
    // Results.
    int VratKod = 0;
    QString VratN;

    QListWidget* SZtotSout = nullptr;
    QLabel* Textik = nullptr;
    QLabel* Soutez = nullptr;
    QPushButton* Nerozp = nullptr;
    QPushButton* Ztot = nullptr;
    QPushButton* Pridat = nullptr;
    QPushButton* JineSesk = nullptr;
    QPushButton* TotoSesk = nullptr;
    QPushButton* Opravit = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    void obnovZtot();
    bool naplneno_ = false;
    int plneni_ = 0;
};

void RegisterVyberSoutez();
