#pragma once
// The internet links of a team, a player or a competition: an editable list of addresses that
// open in the web-page window (or the external browser).
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/web/WebWindows.h"

class QPushButton;
class DataGrid;
class Session;

class TOdkazyInt : public TForm, public TOdkazyIntOkno {
    Q_OBJECT
public:
    explicit TOdkazyInt(Session& S, QWidget* parent = nullptr);
    ~TOdkazyInt() override;

    DataGrid* Mriz = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    zdb::Table TOdk;

    // TOdkazyIntOkno (Titul is the object's name of the caption)
    void Zobraz(bool Klikej) override;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void changeEvent(QEvent* e) override;

private:
    void postPending();
    Session& S_;
};

void RegisterOdkazyForm();
