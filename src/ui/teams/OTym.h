#pragma once
// The club window: one team's players (an editable grid), the squad of a period by playing
// position with shirt numbers and pitch places, the club's transfers and injuries, and the
// commands that keep the squad (status, memberships, transfers, merging, renaming).
#include "domain/teams/OTymVypocet.h"
#include "store/Lookups.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"
#include "ui/teams/Hriste.h"

#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class DataGrid;
class Session;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QToolButton;
class TFHrali;
namespace zui { class DataSource; class DBLookupComboBinder; class DBNavigator; }

// Headings bold and centred on the button face, players from the left edge.
class TKresliSoupisku : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TOTymu : public TForm, public TOTymuOkno {
    Q_OBJECT
public:
    explicit TOTymu(QWidget* parent = nullptr);
    ~TOTymu() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // ---- frame and pages
    void Aktivuj() override;
    void NastavTym();
    void CBTymChange();
    void ObnovStranku();
    void NastavMrizku();
    void NactiHraceSez();
    void NactiPostyPrestupu();
    void NactiPrestupy();
    void NactiZraneni();
    void TlIntClick();
    void TiskSoupisky();       // "Druk" on the team panel
    void TiskPrestupu();       // "Druk" on the transfers page
    // The player window on the player, its goals page (Statistika) or its details page.
    static void UkazHrace(int Kod, bool Statistika);
    // Installed by the player window's unit; unset, its commands stay disabled.
    static inline std::function<void(int Kod, bool Statistika)> OtevriHrace;

    // ---- squad maintenance
    bool UdelejPrestup();
    void TlacAktClick();       // "Hraje"/"Nehraje"
    void ZakoncilClick();      // "Zakończył"
    void TlacSoupClick();      // "Skład"
    void TlacPrestClick();     // "Transfer"
    void ZpracujHrace();       // grid double click / Enter
    bool PrepniNaSoupisce();
    void ZacniZtotozneni();    // "Utożsamić graczy"
    void AktivniPodleSoupisky();   // "Aktywny według listy"
    void PridatNarodnost();    // "Dodać narodowość"
    void NajdiHrace();
    void LHraciDblClick();
    // A digit or Backspace on the squad list's player item; false when the key is not used.
    bool LHraciKlavesa(int key);
    void ZvolPost(int index);  // the position combo's choice
    void UkazCBPost(int top);
    void NastavTlacitkoAktivni();

    // ---- pitch
    void HristeClick();        // "Boisko"
    void VyberChange();
    void NactiPozice();
    void ZobrazHriste();
    // A squad list item dropped at a point of the pitch picture; false when refused.
    bool PustNaHriste(int Objekt, const QPoint& bod);
    void UlozitClick();        // "Zapisać"

    // The period OdD..DoD of the squad-over-time window.
    void Obdobi(double& Od, double& Do) const;
    TFHrali* Hrali() const;
    int KodHraceRadku();       // the players grid's current player (0 none)

    THriste PozHriste;
    int MinKlub = 0;

    zdb::Table TH;             // HRACI with calculated Tym and P
    zdb::Query QPrest, QZran;

    QWidget* PanSoutez = nullptr;
    QComboBox* CBTym = nullptr;
    QPushButton* TlInt = nullptr;     // "Internet"
    QPushButton* BitBtn4 = nullptr;   // "Druk"
    QTabWidget* Strana = nullptr;
    QWidget* StrSestava = nullptr;
    QWidget* StrPrestupy = nullptr;
    QWidget* StrZran = nullptr;

    DataGrid* Mrizka = nullptr;
    zui::DataSource* DSTH = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QCheckBox* JenKlub = nullptr;     // "Zespoł"
    QLineEdit* Najdi = nullptr;
    QPushButton* TlNajdi = nullptr;   // "Znajdź"
    QComboBox* CBPost = nullptr;
    QComboBox* CBNarodnost = nullptr;
    QPushButton* TlacAkt = nullptr;   // "Aktywny" / "Hraje" / "Nehraje"
    QPushButton* BitBtn1 = nullptr;   // "Zakończył"
    QPushButton* TlacSoup = nullptr;  // "Skład"
    QPushButton* TlacPrest = nullptr; // "Transfer"
    QMenu* DOHraci = nullptr;
    QAction* MSH = nullptr;
    QAction* MDH = nullptr;
    QAction* Ztotonithre1 = nullptr;
    QAction* Nesoup1 = nullptr;
    QAction* Piaditnrodnost1 = nullptr;
    QAction* MNar = nullptr;

    QWidget* PanSes = nullptr;
    QComboBox* Vyber = nullptr;       // "W zespole", "Skład"
    QCheckBox* Hriste = nullptr;      // "Boisko"
    QToolButton* SpeedButton2 = nullptr;  // "Obn."
    QListWidget* LHraci = nullptr;
    QWidget* PodHristem = nullptr;
    QLabel* ObrHriste = nullptr;
    QPushButton* Ulozit = nullptr;    // "Zapisać"

    QTabBar* JakyPost = nullptr;
    QRadioButton* DoKlubu = nullptr;
    QRadioButton* ZKlubu = nullptr;
    QRadioButton* Vsechny = nullptr;
    QCheckBox* PodleDatumu = nullptr;
    DataGrid* MrizkaPrest = nullptr;
    QPushButton* BitBtn3 = nullptr;   // "Druk" of the transfers
    DataGrid* MrizkaZran = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void vytvorSestavu();
    void vytvorPrestupy();
    void vytvorZraneni();
    void nactiVlastnosti();
    void ulozVlastnosti();
    void prepniStav(const QString& zJakeho, const QString& naJaky);
    bool postRadek();
    void beforePost(zdb::Table& t);
    void afterPost(zdb::Table& t);
    bool jenKlub() const;       // the grid lists only the club

    bool Nemen = false, NemenTH = false;
    int PredKod = 0;
    QString PredPrijmeni, PredJmeno;
    bool Pridan = false;
    bool Ztotoznuju = false;
    int ZtotKod = 0;
    QString ZtotPrijmeni, ZtotJmeno;
    QSet<int> odebrani_;        // players taken off the pitch since it was loaded
    std::vector<QString> prestTexty_;
    std::vector<bool> prestTucne_;
    std::vector<QString> zranTexty_;
    zui::DBLookupComboBinder* narodnost_ = nullptr;
};

void RegisterOTymuForm();

// Merges player B into A and tells the user why not when it is refused or fails; true when done.
bool ZtotozniHraceSeZpravou(Session& S, int A, int B);
