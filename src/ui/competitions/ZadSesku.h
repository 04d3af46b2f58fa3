#pragma once
// The groupings editor: groupings (registers of the teams or players of a sport) and their
// members, with renaming, guarded deletion, merging, inactive players, derby groups, stables
// and cities. Its work on the data is in domain/competitions/ZadSeskuData.h.
#include "domain/competitions/ZadSeskuData.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QString>
#include <QStringList>
#include <functional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace zui { class DataSource; class DBNavigator; class DBLookupComboBinder; }

// ---- the editor's steps that talk to the user -------------------------------------------------

// The checks before a member is deleted: seasons, placings, the ranking ladder and, for a player,
// the pairs he is in (the user may delete the pair). Messages are shown; false when refused.
// `ptatSe`: ask "Chcete opravdu smazat ...".
bool MuzeSmazatClena(int kod, const QString& jmeno, bool hraci, bool ptatSe);

// The second half of a merge, as one transaction: the replaced name recorded as a former name
// of the kept member, every reference moved (ZtotozniTymy), the replaced member deleted after
// its checks. On a refusal or an error nothing stays and the user is told. True when done.
bool DokonciZtotozneni(int kept, int keptGrouping, int replaced, const QString& replacedName);

// ---- the groupings editor window -------------------------------------------------------------

class TZadaniSeskupeni : public TForm, public TZadaniSeskupeniOkno {
    Q_OBJECT
public:
    explicit TZadaniSeskupeni(QWidget* parent = nullptr);
    ~TZadaniSeskupeni() override;

    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate();
    void FormClose(TCloseAction& action) override;

    // TZadaniSeskupeniOkno (Sport is JakySport, ZUvodni is ZUvodniho)
    void NajdiSeskupeni(const QString& Jake) override;
    void ZnovuZobrazTymy() override;
    void NactiStaje() override;

    bool NajdiVSoutezichTym(int KodTymu, bool Zamen, const QString& Zamena, QString& TXTSoutez);
    void ZtotozniTymy(int NKodTymu, int StKodTymu);
    void VyberStaj();
    void NastavViditelnost();
    void NastavMesta();
    void NaplnSeznamSeskupeni();
    void ZmenaSeskupeni();
    void FiltrujSport();
    void ZalozSeskupeni();

    // ---- state ----
    int& JakySport = Sport;
    bool& ZUvodniho = ZUvodni;
    int MinS = -1;
    QString Predtym;
    int PredKod = 0, PredSeskKod = 0, PredDerby = 0;
    QString SeskupeniPred;
    bool ZmenenNazev = false, ZmenaNazvu = false, Ulozeno = false, UlozenoS = false;
    bool NeptejSeNaVymaz = false, NeptejSeNaSmazani = false, NezapisujNazevTymu = false;
    bool Nic = false, Zavri = false, NemenSeskupeni = false, LokalD = false;
    bool Ztotoznuji = false;
    QString ZTym;
    int ZSeskupeni = 0, ZKodTymu = 0;
    QString KlavesyDerby;   // the letters typed towards the derby export
    static inline const QString HesloDerby = QStringLiteral("DRBY");

    // ---- tables ----
    zdb::Table Seskupen;   // SESKUPEN, primary index; calculated Sp
    zdb::Table Tymy;       // TYMSESK on ISeskup; calculated StatZkr (the column "Stat"; the table has a field Stat), KS, JeM, Pozn, Sp
    zdb::Table Ctyrhry;    // CTYRHRY
    zdb::Table Mesta;      // cities of the grouping's state
    zdb::Table Narod;      // countries for the nationality and state lookups

    // ---- controls ----
    QComboBox* CBHledej = nullptr;
    QCheckBox* JenSesk = nullptr;
    zui::DBNavigator* DBNavigator2 = nullptr;
    QLineEdit* EditNazev = nullptr;
    QPlainTextEdit* EditKoment = nullptr;
    QCheckBox* JsouHraci = nullptr;
    QCheckBox* CBctyrhry = nullptr;
    QCheckBox* JsouStaje = nullptr;
    QComboBox* RStat = nullptr;
    QPushButton* TlCtyrhry = nullptr;
    QPushButton* BNeaktivni = nullptr;
    QPushButton* TlSeskNar = nullptr;
    QPushButton* BMapa = nullptr;
    QLabel* CelkemTymu = nullptr;
    DataGrid* Mrizka = nullptr;
    QMenu* PopupMrizka = nullptr;
    QAction* MZtotoznit = nullptr;   // "Utożsamić z ..."
    zui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* Najdi = nullptr;
    QPushButton* BNajit = nullptr;
    QWidget* PanZeme = nullptr;
    QCheckBox* TXTNarodnost = nullptr;
    QComboBox* VybNar = nullptr;
    QPushButton* BNar = nullptr;
    QComboBox* UMesto = nullptr;
    QPushButton* BMes = nullptr;
    QWidget* PanKlub = nullptr;
    QComboBox* CBStaj = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    zui::DataSource* DSSeskupen = nullptr;
    zui::DataSource* DSTymy = nullptr;

    // ---- handlers ----
    void CBHledejChange();
    void JenSeskClick();
    void JsouHraciClick();
    void JsouStajeClick();
    void RStatChange();
    void TlCtyrhryClick();
    void BNeaktivniClick();
    void TlSeskNarClick();
    void BMapaClick();
    void BitBtn1Click();
    void BNajitClick();
    void TXTNarodnostClick();
    void BNarClick();
    void BMesClick();
    void CBStajChange();
    void SpeedButton2Click();
    void MZtotoznitClick();    // "Utożsamić z ..."
    void MrizkaDblClick();
    void ZmenaClena();         // the current member changed
    // A key typed while the window is active (before its controls); true when used.
    bool KlavesaDerby(const QString& text);

    int KodSeskupeni();        // the current grouping, 0 none
    int KodClena();            // the current member, 0 none
    bool JsouToHraci();
    bool JsouToCtyrhry();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vytvorOvladace();
    void nastavUdalosti();
    void obnovPocet();
    void vyberSeskupeniVSeznamu();
    void zapamatujClena();
    void nactiStaty();
    void nactiMesta();
    bool clenNovyNazev(const QString& text);   // the name check of a typed member name
    void spustModalne(QWidget* w);
    zui::DBLookupComboBinder* StatBinder = nullptr;
    zui::DBLookupComboBinder* NarBinder = nullptr;
    zui::DBLookupComboBinder* MestoBinder = nullptr;
};

// ---- the new-grouping dialog (number 9) -------------------------------------------------------

inline constexpr int NazevSeskupeniFormNumber = 9;

class TNazevSeskupeni : public TForm {
    Q_OBJECT
public:
    explicit TNazevSeskupeni(QWidget* parent = nullptr);
    void FormShow() override;
    QComboBox* SeznamSportu = nullptr;
    QLineEdit* Nazev = nullptr;
    QPushButton* BUtvorit = nullptr;   // "Utwórz"
    QPushButton* BZpet = nullptr;      // "Wstecz"
    int KSport = 0;
    int PredchoziSport = 0;
};

void RegisterZadaniSeskupeni();
