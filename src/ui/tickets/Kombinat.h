#pragma once
// The combinator window: the bets of a system ticket with their states and wins, the stakes
// per AKO level, the totals, the error analysis and the sending of the bets one by one. The
// computations are TKombinatorModel's; an evaluation uses the window unshown.
#include "domain/tickets/KombinatModel.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/tickets/TicketWindows.h"

#include <array>
#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class StringGrid;
namespace zui {
class DataSource;
class DBEditBinder;
}

class TKombinator : public TForm, public TKombinatorOkno {
    Q_OBJECT
public:
    explicit TKombinator(QWidget* parent = nullptr);
    ~TKombinator() override;

    // TKombinatorOkno
    void Aktivuj() override;
    void Button1Click() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void ZobrazVklady();
    void CheckBox1Click(int level);
    void CBVkladNaCelyClick();
    void SpeedButton1Click();
    void RVkladChange();
    void Button2Click();
    void BitBtn3Click();
    void BOdeslatClick();
    void SpeedButton2Click();
    void NastavNapovedu(int row);
    void AnalyzaChyb();

    // The model; its results after each run.
    TKombinatorModel& Model() { return *model_; }
    bool DelamTest() const { return model_->DelamTest; }
    bool EditujAKU = true;

    // Places one bet at the bookmaker's site; unset: through the placement window, and while
    // that window is not registered the sending command is not offered.
    std::function<bool(const TKombinatorOdeslani&)> Umisteni;

    zdb::Table TabSeznamTiketu;

    QGroupBox* KeKomb = nullptr;
    std::array<QLabel*, 17> AKU{};
    std::array<QLineEdit*, 17> DBAKU{};
    std::array<QCheckBox*, 17> CheckBox{};
    QLabel* VkladCelkem = nullptr;
    QLabel* MaxK = nullptr;
    QLabel* MaxZisk = nullptr;
    QLabel* MaxZiskZ = nullptr;
    QLabel* SkutVyhra = nullptr;
    QLabel* CelkovyZisk = nullptr;
    QLabel* RTXT = nullptr;
    QDoubleSpinBox* RVklad = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QCheckBox* CBVkladNaCely = nullptr;
    QLabel* DBVkl = nullptr;
    QCheckBox* HledatPodpurne = nullptr;
    QCheckBox* NazvyTymu = nullptr;
    QToolButton* BOdeslat = nullptr;
    QWidget* DetPoslat = nullptr;
    QSpinBox* PrvniTiket = nullptr;
    QSpinBox* KolikPoslat = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    StringGrid* SeznamAKO = nullptr;
    TForm* WAnalyza = nullptr;
    StringGrid* MChyby = nullptr;

private:
    void nastavModel();  // the ticket, the variant and the options onto the model
    void generuj();
    void zobrazVysledek();
    void nactiTiket();
    bool ulozTiket();
    void nastavPole(const QString& field, const QVariant& value);
    void zobrazOdeslani();
    std::function<bool(const TKombinatorOdeslani&)> umisteni() const;
    std::unique_ptr<TKombinatorModel> model_;
    std::vector<TKombinatorRadek> radky_;
    zui::DataSource* zdroj_ = nullptr;
    bool nastavujiRVklad_ = false;
};

void RegisterKombinator();
