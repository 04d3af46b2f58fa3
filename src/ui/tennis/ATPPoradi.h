#pragma once
// The ranking ladder window: the ladder of the current season's league, its dated snapshots and
// the ranks and points of the players in each; lists, search, printing and a player's chart.
// Made by the main window at start and kept to the end; the rank lookups of the Session
// close it when it is open.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

#include <QPointer>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class TGrafZebricek;
class TSezDatu;
class TSezZebr;
class TZebricekDleJmen;
namespace zui { class DataSource; class DBNavigator; class FieldBinder; }

class TATPPoradiOkno : public TForm {
    Q_OBJECT
public:
    explicit TATPPoradiOkno(QWidget* parent = nullptr);
    ~TATPPoradiOkno() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // The ladder list of the league (SeznZebr); snapshots and rows are the data module's
    // TabZebrDat and TabZebricek.
    zdb::Table TabSezZeb;

    QMenuBar* Menu = nullptr;
    QLineEdit* DBEdit3 = nullptr;  // the ladder's name
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLineEdit* DBEdit4 = nullptr;  // the snapshot's date
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    DataGrid* Mrizka = nullptr;
    QComboBox* CBSeskupen = nullptr;
    QComboBox* Jmeno = nullptr;
    QLineEdit* DBBodu = nullptr;
    QLineEdit* DBPordi = nullptr;
    QPushButton* Dalsi = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    QCheckBox* Grafy = nullptr;
    QPushButton* TlUkaz = nullptr;
    QPushButton* Zapsat = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* EHrac = nullptr;
    QPushButton* BNajit = nullptr;
    zui::DataSource* DSSez = nullptr;
    zui::DataSource* DSDat = nullptr;
    zui::DataSource* DSZeb = nullptr;

    bool Mazu = false;
    bool ZJmena = false;
    bool Zmena = false;
    int Liga = 0;      // the league and player name another window charts (VyplnGraf with Tady false)
    QString Hrac;

    void NactiSeskupeni();
    void NactiHrace();
    void NastavJmeno();
    void SmazRadky();
    void UkazGraf();
    void VyplnGraf(int KodTymu, bool Tady);

    // The handlers of the controls.
    void BitBtn2Click();  // new ladder
    void BitBtn3Click();  // delete the ladder
    void BitBtn4Click();  // new date
    void BitBtn5Click();  // delete the date
    void BitBtn6Click();
    void BitBtn7Click();
    void DalsiClick();
    void JmenoChange();
    void GrafyClick();
    void ZapsatClick();
    void Button1Click();
    void BNajitClick();
    void TiskClick();

    // The ladder and snapshot shown (0 without one).
    int KodZebricku();
    int SerieSnimku();
    QString NazevZebricku();
    QString DatumSnimku();

    QPointer<TGrafZebricek> Graf;
    QPointer<TSezZebr> SeznamZebricku;
    QPointer<TSezDatu> SeznamDat;
    QPointer<TZebricekDleJmen> DleJmen;

    // Called when the chart window closes.
    void GrafZavren();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void otevri();
    void omezSnimky();
    void omezRadky();
    void zmenaRadku();
    void obnov();
    void povolRadky(bool on);
    bool muzeEditovat();
    int kodZebr_ = -1, serie_ = -1, tym_ = -1;
    bool nastavuji_ = false;
};
