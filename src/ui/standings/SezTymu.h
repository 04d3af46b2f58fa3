#pragma once
// The team picker "Zespoły": a multi-select list of the season's teams whose selection limits
// the cross table's series view or the league table. The competitions editor has a bracket
// model of the same original name, so this window lives in the unit's namespace.
#include "platform/ui/TForm.h"

#include <QList>

class QListWidget;
class QPushButton;
class QToolButton;
class TBufTymy;

namespace SezTymu {

class TSeznamTymu : public TForm {
    Q_OBJECT
public:
    explicit TSeznamTymu(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Fills the list with the buffer's in-season teams, all selected.
    void Napln(TBufTymy& Tymy);
    // Codes of the selected teams.
    QList<int> Vybrane() const;
    bool JeVybran(int KodTymu) const;
    void VybratVse(bool Ano);
    // "Użyj": the selection is in force; its user is refreshed.
    void PouzijClick();

    QListWidget* Seznam = nullptr;
    QPushButton* BPouzij = nullptr;
    QToolButton* BVse = nullptr;
    QToolButton* BNic = nullptr;

    bool pouzij = false;
    bool KPoradi = false;
    int KodSouteze = 0;

protected:
    void changeEvent(QEvent* event) override;

private:
    void obnovUzivatele(bool Zavira);
};

// The one picker (nullptr until first asked for).
TSeznamTymu* Okno();
TSeznamTymu* VytvorOkno();
void ZrusOkno();

}  // namespace SezTymu
