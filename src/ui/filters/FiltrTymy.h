#pragma once
// The team list of a filter (window 67, "Spis zespołów dla filtru"): teams taken from the
// groupings into a list saved as a ".tym" file of the filters folder.
#include "platform/ui/TForm.h"

#include <QPair>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

inline constexpr int FiltrTymyFormNumber = 67;

class TFiltrTymy : public TForm {
    Q_OBJECT
public:
    explicit TFiltrTymy(QWidget* parent = nullptr);
    ~TFiltrTymy() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void SeskupeniChange();  // the grouping's teams not chosen yet
    void Pridej();           // double click on LSeznam and IncAllBtn
    void Odeber();           // double click on Seznam and ExAllBtn
    void Nahraj();           // SFiltr's file
    void NahrajClick();      // the load button
    void UlozClick();        // the save button

    QString SFiltr;
    bool OK = false;

    QComboBox* Seskupeni = nullptr;
    QListWidget *LSeznam = nullptr, *Seznam = nullptr;
    QToolButton *IncAllBtn = nullptr, *ExAllBtn = nullptr;
    QLabel* TXTSoubor = nullptr;
    QPushButton *BNahraj = nullptr, *BUloz = nullptr, *BPomoc = nullptr;

    // The pair (grouping, team) of a line of Seznam.
    static QPair<int, int> Dvojice(const class QListWidgetItem* i);
};

void RegisterFiltrTymy();
