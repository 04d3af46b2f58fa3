#pragma once
// The tips forum (TFForum, "FForum", number 156): the user's nickname, sending the own tips,
// receiving the counts and the named tips of the others, the tipster list with favourites,
// ignored tipsters and success statistics, the tree of received tips and the tree of own tips
// to send. The tipster page lives in uForumUzivatele.cpp, the received tips in uForumPrijate.cpp.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QPoint>
#include <QString>

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the forum keeps for the whole program run.
struct TForumBeh {
    bool IdentitaNactena = false;  // the user's web identity has been fetched
    bool SeznamNacten = false;     // the tipster list has been fetched on a show
};

// Node data of the outcomes: 1, 10, 100 ("0"), 20 ("02"), 2, 12.
int CisloTipu(const QString& tip);
QString TipCisla(int cislo);

class TFForum : public TForm, public TForumTipuOkno {
    Q_OBJECT
public:
    explicit TFForum(QWidget* parent = nullptr);
    ~TFForum() override;

    // TForumTipuOkno
    int VybranyZapas() const override;
    bool Neodesilat() const override;
    void SmazVybranou() override;
    void PrepisVybranou(const QString& Text) override;
    void UkazTipujiciho(int IdWeb) override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // The window as a whole.
    void ZobrazJmeno();
    void Prejmenuj();                 // double click on the status bar
    void BitBtn1Click();              // send
    void BUzivClick();                // the tipster list
    void BitBtn2Click();              // the counts
    void PrijmiOdUzivatelu(bool Vsichni);  // BitBtn4 (favourites) and BVsi (all)
    void BitBtn6Click();              // the statistics
    void BNejviceClick();
    void PPageChange();
    void Deaktivace();

    // The page of tips to send.
    void ZobrazKOdeslani();
    void SKOdeslaniClick(QTreeWidgetItem* item);
    void RozbalVse(QTreeWidget* strom, bool Rozbalit);
    // The tree's pop-up: open or close every item.
    QMenu* MenuRozbaleni(QTreeWidget* strom, const char* jmeno);
    // The received tip selected in the tree: its tip code and match; false when none is.
    bool VybranyPrijatyTip(QString& tip, int& zapas) const;

    // The tipster page.
    void FiltrUzivatelu();
    void SpocitejUspesnost();
    void SpocitejMojeUspesnost();
    void ZmenaSledovani(bool Sledovani);   // keeps the two boxes from both being ticked
    void UlozUpravu();                     // posts a pending grid edit; a failure drops it
    void MUpdateClick(int Zaznam);         // the row's "update" button
    void MDblClick(int Zaznam);
    void BBilClick();

    // The page of received tips.
    void ZobrazPrijate();
    void ZmenaFiltruPrijatych();
    void CBUserChange();
    void SPrijateDblClick(QTreeWidgetItem* item, const QPoint& Misto);
    void BitBtn3Click();              // "Własny typ"
    void BTiketClick();               // "Na kupon"
    // Makes sure CBUser holds the tipster; refills it when not.
    void ZajistiTipujiciho(int IdWeb);
    void NaplnCBUser();

    QString Panel(int i) const;
    void SetPanel(int i, const QString& text);

    // Window state.
    bool VyplnujuSouteze = true;
    bool UzPrijate = false;
    bool BylJsemPryc = false;
    QPoint PosledniMys;   // the last mouse position over the received tips

    QStatusBar* SB = nullptr;
    QLabel* SBPanely[3] = {};
    QTabWidget* PPage = nullptr;
    QWidget *PUsers = nullptr, *PPrijate = nullptr, *PKOdeslani = nullptr, *TabSheet1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BUziv = nullptr, *BitBtn2 = nullptr, *BitBtn4 = nullptr, *BVsi = nullptr,
                *BitBtn6 = nullptr, *BNejvice = nullptr;

    // Tipsters.
    zdb::Table WUsr;
    DataGrid* M = nullptr;
    QTableWidget* MJa = nullptr;
    QComboBox* CBVyberUsers = nullptr;
    QCheckBox *CBSledovani = nullptr, *CBIgnorovani = nullptr, *CBUspesnost = nullptr, *CBProfit = nullptr,
              *CBZisk = nullptr;
    QSpinBox *VUspesnost = nullptr, *VProfit = nullptr, *VZisk = nullptr;
    QPushButton* BBil = nullptr;

    // Received tips.
    QTreeWidget* SPrijate = nullptr;
    QCheckBox *JenSeJmeny = nullptr, *VyssiOdhad = nullptr, *CBMinimalne = nullptr, *CBIStarsi = nullptr,
              *CBKomentar = nullptr, *CBMoje = nullptr, *CBDo = nullptr;
    QSpinBox* KolikTipu = nullptr;
    QDateEdit *CBOdKdy = nullptr, *DoKdy = nullptr;
    QComboBox *CBSport = nullptr, *CBSouteze = nullptr, *CBUser = nullptr;
    QPushButton *BitBtn3 = nullptr, *BTiket = nullptr;
    QMenu* MPrijate = nullptr;

    // Tips to send.
    QTreeWidget* SKOdeslani = nullptr;
    QRadioButton *TPVsechny = nullptr, *TPNeodeslane = nullptr, *TPOdeslane = nullptr, *TPNeodesila = nullptr;
    QMenu* MKOdeslani = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QWidget* vytvorUzivatele();
    QWidget* vytvorPrijate();
    QWidget* vytvorKOdeslani();
    void pripravWUsr();
    void zobrazMujRadek(const struct TMojeStatistika& m);
    void obnovM();
    void zobrazNoveTipy(int kolik);
    void naplnPrijate();
    bool ignorPost_ = false;   // a post of an ignored tipster runs in a transaction
    bool plnimCBUser_ = false;
};

void RegisterForum();
