#pragma once
// The sports register: sports with their defaults, goal kinds, player positions, surfaces and
// the sports' tip profiles.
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

// ---- plain functions -------------------------------------------------------------------------

// The class letters of a profile in the order of the class tabs, with their tab captions.
inline constexpr std::array<char, 9> TridyTipu = {'A', 'B', 'C', 'D', 'R', 'V', 'X', 'Y', 'Z'};
extern const std::array<const char*, 9> ZalozkyTrid;

// Writes the defaults of a tip profile into the row in edit state (RGolu left as it is).
void ZapisImplicitniTipovani(zdb::Table& nastTip, int sport);
// Puts the profile into edit state (a new row when none stands there) and writes the defaults.
void NastavImplicitniTipovani(zdb::Table& nastTip, int sport);
// Adds a sport with the new-row defaults and its first profile "Nové nastavení"; one
// transaction. Returns the new code, or 0 with `chyba` set (an empty name).
int PridejSport(const QString& nazev, QString* chyba = nullptr);
// The class bounds of a profile row do not fall strictly (AGolu > BGolu > ... > ZGolu).
bool SpatneRozdilyGolu(const zdb::Table& nastTip);
// The seasons tipped with the profile are analysed again.
void ZneplatniAnalyzy(int profil);
// Why a sport cannot be deleted (a league, season or grouping names it); empty when nothing does.
QString ProcNelzeSmazatSport(int sport);
// Deletes the sport with its profiles, goal kinds and positions; one transaction.
void SmazSport(int sport);
// The named parameters of a profile and Tenis (never Kod, Sport, Nazev, Komentar).
QStringList ParametryProfilu();
QVariantList HodnotyProfilu(int profil);
void ZapisHodnotyProfilu(int profil, const QVariantList& hodnoty);
// Gives the profile to every season of the sport's doubles leagues (2722, 2723); returns how many.
int SablonaProDvojice(int sport, int profil);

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
