#pragma once
// The batch run of filters (window 66, "Wszystkie filtry"): every filter file of the filters
// folder in a list; the chosen ones are run one after another over a new analysis of the
// offer, each leaving its statistics and a saved analysis.
#include "platform/ui/TForm.h"

class QListWidget;
class QPushButton;

inline constexpr int VsechnyFiltryFormNumber = 66;

class TVsechnyFiltry : public TForm {
    Q_OBJECT
public:
    explicit TVsechnyFiltry(QWidget* parent = nullptr);
    ~TVsechnyFiltry() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void BitBtn2Click();  // "Wybrane"
    void BUlozClick();    // "Uloženo"
    void BitBtn4Click();  // "Podsum."
    void SeznamDblClick();

    QListWidget* Seznam = nullptr;
    QPushButton *BitBtn2 = nullptr, *BUloz = nullptr, *BitBtn4 = nullptr, *BitBtn3 = nullptr, *BitBtn5 = nullptr;
};

void RegisterVsechFiltry();
