#pragma once
// The injury editor over one row of Zraneni.DB (the player window's current injury).
#include "platform/ui/TForm.h"

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
namespace zdb { class Table; }
namespace zui { class DataSource; class DBLookupComboBinder; }

class TFZraneni : public TForm {
    Q_OBJECT
public:
    explicit TFZraneni(zdb::Table* zraneni, QWidget* parent = nullptr);
    void FormShow() override;
    void OKClick();

    zdb::Table* TabZran = nullptr;
    QDateEdit* OdKdy = nullptr;
    QDateEdit* DoKdy = nullptr;
    QComboBox* Zraneni = nullptr;   // "Kontuzje": the injury types by name
    QPlainTextEdit* Popis = nullptr;
    QPushButton* BOK = nullptr;
    zui::DataSource* DSZran = nullptr;

private:
    zui::DBLookupComboBinder* typy_ = nullptr;
};
