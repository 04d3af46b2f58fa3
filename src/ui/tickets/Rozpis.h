#pragma once
// The system-sheet window of a catalogue-system ticket: places in rows, the system's columns,
// the stakes row and the placed-at footer; stake entry, state toggles, place moves by arrows
// and dragging, the column filter, and the two tool windows of the error analysis and the won
// columns. Everything is computed by TRozpisModel; every edit is stored and then reloaded.
#include "domain/tickets/Rozpis.h"
#include "platform/ui/TForm.h"
#include "ui/tickets/TicketWindows.h"

#include <memory>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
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
    std::unique_ptr<TRozpisModel> model_;
    bool nemenPopis_ = false;
};

void RegisterRozpis();
