#pragma once
// The floating list of open windows, the other form of TSeznamOken (unit Okna).
#include "platform/ui/TForm.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;

class TSezOken : public TForm {
    Q_OBJECT
public:
    explicit TSezOken(QWidget* parent = nullptr);
    ~TSezOken() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void Nacti();
    int PocetPrestaveni = 0;   // how many times the list was rebuilt

    QListWidget* Seznam = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MNaVrchu = nullptr;     // "Zawsze na górze"
    QAction* MUkazListu = nullptr;   // "Pokaż listwę"

    void SeznamDblClick(QListWidgetItem* item);
    void MNaVrchuClick();
    void MUkazListuClick();
};

extern TSezOken* SezOken;
