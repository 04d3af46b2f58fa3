#pragma once
// A player's personal details (number 57): photo, birth date and place, left hand, weight,
// height, serve speed and injuries; and the players born on the same day.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
namespace zui { class DataSource; }

class TDetailyOTenisu : public TForm, public TDetailyClenaOkno {
    Q_OBJECT
public:
    explicit TDetailyOTenisu(QWidget* parent = nullptr);
    ~TDetailyOTenisu() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void Najdi() override;
    // The picture from a file; a file that is no picture gives a message and changes nothing.
    bool NactiFotku(const QString& soubor);
    void FotkaDblClick();
    void SmazFotku();            // "Usuń"
    void StejneDatum();          // "Jednakowa data urodzenia"
    void Uloz();                 // posts an edited row; a failure leaves it in edit state

    zdb::Table Infoteni;
    QLabel* TXTTym = nullptr;
    QLabel* Fotka = nullptr;
    QCheckBox* Levak = nullptr;
    QDateEdit* Narozen = nullptr;
    QLineEdit* MistoNar = nullptr;
    QSpinBox *Vaha = nullptr, *Vyska = nullptr, *Podani = nullptr;
    QPlainTextEdit* Zraneni = nullptr;
    QPushButton *BOK = nullptr, *BPoznamky = nullptr, *BInternet = nullptr;
    zui::DataSource* DSInfo = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void zobrazFotku();
};

void RegisterDetailyOTenisu();
