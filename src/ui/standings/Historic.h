#pragma once
// The all-time table window: the build of domain/standings/Historic shown in a chosen order,
// block and grouping, and printed.
#include "domain/standings/Historic.h"
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class DataGrid;

inline constexpr int HistorickaTabulkaFormNumber = 27;

class THistorickaTabulka : public TForm {
    Q_OBJECT
public:
    explicit THistorickaTabulka(QWidget* parent = nullptr);
    ~THistorickaTabulka() override;

    void FormActivate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void SpoctiHistorickouTabulku();
    void UkazHistorickouTabulku();
    void NactiSeskupeniHistorie();
    void RaditPodleChange();
    void ZLigyClick();
    void OmezClick();
    void BitBtn2Click();
    void CBPlayOffClick();
    void SeskupeniClick();
    void BitBtn1Click();
    // The print header for the chosen order, block and surface.
    QString TitulekTisku() const;

    QComboBox* RaditPodle = nullptr;
    QComboBox* Pocitat = nullptr;
    QCheckBox* ZLigy = nullptr;
    QLabel* LPovrchy = nullptr;
    QComboBox* Povrchy = nullptr;
    QGroupBox* ORoky = nullptr;
    QCheckBox* Omez = nullptr;
    QSpinBox* OdRoku = nullptr;
    QSpinBox* DoRoku = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QCheckBox* CBPlayOff = nullptr;
    QCheckBox* Seskupeni = nullptr;
    QComboBox* Seskup = nullptr;
    QPushButton* BitBtn1 = nullptr;
    DataGrid* Mrizka = nullptr;
    zdb::Query Dotaz;

    bool Prodlouzeni = false, Prostredi = false, Remiza = false, Neukazuj = false;
    bool ZmenaOd = false, ZmenaDo = false;
    bool Tenis = false;
    // The progress of the build; unset: the cancel box.
    IProgress* Prubeh = nullptr;
    TVysledekHistorie Posledni;

private:
    int soutez() const;
    TVolbyHistorie volby() const;
    void nastavSloupce();
    void ulozVolby() const;
};

void RegisterHistorickaTabulkaForm();
// The competition name of the last build (cleared when the program ends).
void ZapomenPosledniHistorii();
