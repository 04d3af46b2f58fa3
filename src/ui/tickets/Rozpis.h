#pragma once
// The system-sheet window of a catalogue-system ticket: places in rows, the system's columns,
// the stakes row and the placed-at footer; stake entry, state toggles, place moves by arrows
// and dragging, the column filter, and the two tool windows of the error analysis and the won
// columns. Everything is computed by TRozpisModel; every edit is stored and then reloaded.
#include "domain/tickets/Rozpis.h"
#include "platform/ui/TForm.h"
#include "ui/tickets/TicketWindows.h"

#include <memory>
#include <vector>

class QAction;
class QListWidget;
class TKancelareRozpisu;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class StringGrid;
struct GridCell;

class TFRozpis : public TForm, public TRozpisOkno {
    Q_OBJECT
public:
    explicit TFRozpis(QWidget* parent = nullptr);
    ~TFRozpis() override;

    // TRozpisOkno
    void Nacti() override;
    void Spocitat();

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void NactiNabidkuRozpisu();
    void NastavPopisRozpisu();
    void CBPopisChange();
    void BitBtn1Click();
    void ZadejVklad();
    void SpeedButton1Click();
    void MRozpisClickCell(int row, int col);
    bool MRozpisKeyPress(QChar key);
    // Dragging a place: the place row under the drag's start, whether a drop there is taken,
    // and the drop.
    void MRozpisStartDrag(int row);
    bool MRozpisDragOver(int col, int row) const;
    void MRozpisDragDrop(int col, int row);
    void FiltrujSloupce();
    void MProhravajiciClick();
    void BMClick();
    void UkazAnalyzuChyb();
    void UkazUhodnute();
    QString MRozpisGridHint(int row, int col) const;

    // ---- where the columns are placed (the bookmaker footer rows)
    void BKdeClick();
    void PrepniPaticky();
    void NejlepsiKancelare();
    double KursSloupce(int Sl, int SK);
    void NactiMenuKancelari();
    void KanclClick(QAction* Polozka);
    void MRozpisDblClickCell(int row, int col);
    void VymazRadek(int row);
    void NactiKancelareKOdeslani();
    void BWebClick();
    void SpeedButton2Click();
    void BOdeslatClick();
    // The print of every column as a ticket of its own.
    void BitBtn2Click();
    bool Paticky() const;
    double Rozdil = 0;
    int SloupecMenu = 0;
    // Columns handed to the placement one by one (flags from column 1).
    std::vector<bool> TedPoslat;
    int KolikTedPoslat = 0, KolikPoslat = 0, PrvniTiketRozpis = 0;
    QMenu* MKancl = nullptr;
    QWidget* PMultiOdeslat = nullptr;
    QListWidget* PoslatKancelare = nullptr;
    QToolButton* BWeb = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* BOdeslat = nullptr;
    QToolButton* BitBtn2 = nullptr;

    TRozpisModel& Model() { return *model_; }
    int PresunDrag = -1;
    int MysX = 0, MysY = 0;

    StringGrid* MRozpis = nullptr;
    QDoubleSpinBox* Vkl = nullptr;
    QSpinBox* JakySloupec = nullptr;
    QComboBox* CBPopis = nullptr;
    QLabel* LTipu = nullptr;
    QLabel* Bil = nullptr;
    QLabel* SBil = nullptr;
    QLabel* Popisek = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* BM = nullptr;
    QToolButton* BKde = nullptr;
    QToolButton* CBChyby = nullptr;
    QToolButton* CBUhodnute = nullptr;
    QMenu* MZobrazit = nullptr;
    QAction *MVsechny = nullptr, *MVyhravajici = nullptr, *MCekajici = nullptr, *MSPoslednim = nullptr,
            *MProhravajici = nullptr;
    TForm* WAnalyza = nullptr;
    StringGrid* MChyby = nullptr;
    TForm* WUhodnute = nullptr;
    StringGrid* MUhodnute = nullptr;

    // The row of the stakes and the first system column.
    int RadekVkladu() const;
    static constexpr int PrvniSloupec = 3;

private:
    void zobraz();
    TFiltrSloupcu filtr() const;
    void barvaBunky(StringGrid* grid, int row, int col, GridCell& cell) const;
    void gradientBunky(StringGrid* grid, int row, int col, GridCell& cell) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void vytvorKancelare(QLayout* panel, QLayout* dolni);
    void ulozSloupec(int col, int SK, double Kurs);
    void prevezmiNejlepsi(int col);
    void odeslatSloupce();
    std::unique_ptr<TRozpisModel> model_;
    std::unique_ptr<TKancelareRozpisu> kancelare_;
    bool nemenPopis_ = false;
};

void RegisterRozpis();
