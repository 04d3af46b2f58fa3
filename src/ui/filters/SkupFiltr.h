#pragma once
// The filter groups: the groups of the filters folder (.skf), the filters of the chosen group
// and those outside it, moved between the two lists and saved. Made at start and kept.
#include "platform/ui/TForm.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

class TFSkupFiltr final : public TForm {
    Q_OBJECT
public:
    explicit TFSkupFiltr(QWidget* parent = nullptr);

    void NactiSkupiny();      // the group names, the first chosen, the lists filled
    void NaplnSeznamy();      // the two lists of the chosen group
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void NovaClick();
    void UsunClick();
    void NazevClick();
    void BSaveClick();
    void FiltryClick();

    QComboBox* CBSkupiny = nullptr;
    QListWidget *LDostupne = nullptr, *LVybrane = nullptr;
    QToolButton *IncludeBtn = nullptr, *IncAllBtn = nullptr, *ExcludeBtn = nullptr, *ExAllBtn = nullptr;
    QPushButton *BNova = nullptr, *BUsun = nullptr, *BNazev = nullptr, *BSave = nullptr, *BFiltry = nullptr;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    QString slozka() const;
    void presun(QListWidget* z, QListWidget* do_, bool vse);
    void serad(QListWidget* l);
};
