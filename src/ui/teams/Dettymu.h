#pragma once
// A team's details: crest, jersey, foundation year, stadium capacity and seat.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace zui { class DataSource; }

class TDetailyOTymu : public TForm, public TDetailyClenaOkno {
    Q_OBJECT
public:
    explicit TDetailyOTymu(QWidget* parent = nullptr);
    ~TDetailyOTymu() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void Najdi() override;
    // A picture file into the field ("Znak" or "Dres"); a file that does not decode changes nothing.
    bool NactiObrazek(const QString& pole, const QString& soubor);
    void SmazObrazek(const QString& pole);   // "Usuń"
    void Uloz();                            // posts the row; a failure is ignored

    zdb::Table InfoTym;   // INFOTYM
    QLabel* TXTTym = nullptr;
    QLabel* Znak = nullptr;
    QLabel* Dres = nullptr;
    QSpinBox* Zalozeni = nullptr;   // "Rok powstania"
    QSpinBox* Divaku = nullptr;     // "Pojemność stadionu"
    QLineEdit* Sidlo = nullptr;     // "Siedziba"
    QPushButton* BJineNazvy = nullptr;   // "Inne nazwy"
    QPushButton* BInternet = nullptr;
    QPushButton* BPoznamky = nullptr;    // "Notatki"
    QPushButton* BOK = nullptr;
    zui::DataSource* DSInfo = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void zobrazObrazky();
    void vyberObrazek(const QString& pole);
};

void RegisterDetailyOTymu();
