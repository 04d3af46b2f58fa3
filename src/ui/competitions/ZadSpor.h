#pragma once
// The sports register: sports with their defaults, goal kinds, player positions, surfaces and
// the sports' tip profiles. Its work on the data is in domain/competitions/ZadSpor.h.
#include "domain/competitions/ZadSpor.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>

class DataGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QWidget;
namespace zui { class DataSource; class DBNavigator; }

inline constexpr int ZadaniSportuFormNumber = 14;

// ---- the window ------------------------------------------------------------------------------

class TZadaniSportu : public TForm {
    Q_OBJECT
public:
    explicit TZadaniSportu(QWidget* parent = nullptr);
    ~TZadaniSportu() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    bool UzPredat = false;
    bool Vlozeno = false;
    bool Ten = false;
    QVariantList Hodnoty;   // held by "Odbierz"

    zdb::Table TabSporty, TabAkce, TabPosty, TabPovrchy, TabNastTip;
    zui::DataSource *DSSporty = nullptr, *DSAkce = nullptr, *DSPosty = nullptr, *DSPovrchy = nullptr,
                    *DSNastTip = nullptr;

    QTabWidget* Stranky = nullptr;
    DataGrid* GSporty = nullptr;
    QLineEdit* ENovy = nullptr;
    QPushButton* BDodaj = nullptr;          // "&Dodaj"
    QLabel* Obrazek = nullptr;
    QPushButton* BObrazek = nullptr;        // "Wczytaj z pliku ..."
    QPushButton* BSmazObrazek = nullptr;
    zui::DBNavigator* NavSporty = nullptr;
    std::array<QLineEdit*, 6> Akce{};       // the basic goal kinds 1-6
    QPushButton* BZapsatAkce = nullptr;     // "Zapisać"
    DataGrid* GAkce = nullptr;
    DataGrid* GPosty = nullptr;
    QCheckBox* CBPovrchy = nullptr;         // "Wpisz nawierzchnie"
    QWidget* PanelPovrchu = nullptr;
    DataGrid* GPovrchy = nullptr;
    QPushButton* BPovrchObrazek = nullptr;  // "Wczytaj"
    DataGrid* GNastTip = nullptr;
    zui::DBNavigator* NavNastTip = nullptr;
    QTabBar* Tridy = nullptr;
    QSpinBox *TDomaci = nullptr, *THoste = nullptr, *TGolu = nullptr;
    QWidget* PanelTipu = nullptr;           // the tips group and the class tabs
    QWidget* PanelTenisu = nullptr;
    QCheckBox* CBTenis = nullptr;           // "Według tenisa"
    QPushButton *BImplicitne = nullptr, *BDublovat = nullptr, *BOdebrat = nullptr, *BRozgr = nullptr,
                *BSablona = nullptr, *BNotatki = nullptr;

    int Sport();                 // the current sport's code, 0 none
    int Profil();                // the current profile's code, 0 none
    bool DodajClick();
    void ZmenaSportu();
    void NactiAkce();
    void ZapsatAkceClick();
    bool NactiObrazek(const QString& soubor);   // false (said) when the file is no picture
    void SmazObrazekClick();
    void ZmenaTridy(int index);
    void ZmenaProfilu();
    void ImplicitneClick();
    void DublovatClick();
    void OdebratClick();
    void RozgrClick();
    void SablonaClick();
    bool SmazatSport();          // the navigator's delete

private:
    void nactiTridu();
    void zapisTridu(int co, int hodnota);
    void pripravTabulky();
    QList<QPair<QSpinBox*, QString>> parametry_;
};

void RegisterZadaniSportu();
