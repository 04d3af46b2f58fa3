#pragma once
// The free note of a team, kept in its row of the team register.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

class QPlainTextEdit;
class QPushButton;
namespace zui { class DataSource; class DBMemoBinder; }

class TPoznamkyKTymu : public TForm, public TPoznamkyKTymuOkno {
    Q_OBJECT
public:
    explicit TPoznamkyKTymu(QWidget* parent = nullptr);
    ~TPoznamkyKTymu() override;
    void FormClose(TCloseAction& action) override;

    void PrejdiNaTym(int KodTymu) override;
    void ZapsatClick();   // "Zapisać"
    void SmazatClick();   // "Usuń": the changes are dropped

    zdb::Table TabTymy;   // TYMSESK on its key
    QPlainTextEdit* Poznamka = nullptr;
    QPushButton* BZapsat = nullptr;
    QPushButton* BSmazat = nullptr;
    zui::DataSource* DSTymy = nullptr;

private:
    zui::DBMemoBinder* memo_ = nullptr;
};

void RegisterPoznamkyKTymu();
