#pragma once
// A team chosen through its grouping (the transfer dialog asks for the club).
#include "platform/ui/TForm.h"

class QComboBox;
class QListWidget;
class QPushButton;

class TFZvolTym : public TForm {
    Q_OBJECT
public:
    explicit TFZvolTym(QWidget* parent = nullptr);
    void FormShow() override;
    void NactiTymySkupiny();   // the active teams of the chosen grouping, sorted
    void OKClick();

    int PuvTym = 0;    // team to preselect (0 none)
    int PuvSesk = 0;   // grouping to preselect when no team is given
    int ZvolTym = 0;   // chosen team, 0 none
    bool Zadny = false;       // "no team" was chosen
    bool Neukladej = false;
    int Sport = 0;     // the groupings offered are those of this sport (0: the current season's)

    QComboBox* Seskupeni = nullptr;
    QListWidget* Tymy = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BZpet = nullptr;    // "Wstecz"
    QPushButton* BZadny = nullptr;   // "Żaden"
};
