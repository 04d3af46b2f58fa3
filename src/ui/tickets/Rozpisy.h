#pragma once
// The catalogue of bet systems: the list of systems with their description, a navigator, the
// grid of marks of the current system's columns, and the exchange of ".roz" files.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

#include <vector>

class DataGrid;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class StringGrid;
namespace zui {
class DataSource;
class DBNavigator;
}

inline constexpr int RozpisyFormNumber = 130;

class TFRozpisy : public TForm {
    Q_OBJECT
public:
    explicit TFRozpisy(QWidget* parent = nullptr);
    ~TFRozpisy() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void Zobraz();
    void UlozSloupce();
    void MRozpisDblClickCell(int row, int col);
    void SpeedButton1Click();
    void BUlozitClick();
    void BitBtn1Click();  // export
    void ImportClick();

    zdb::Table TabRozpisy;
    bool NeptejSe = false;

    DataGrid* MSeznam = nullptr;
    QPlainTextEdit* Popis = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    StringGrid* MRozpis = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* BUlozit = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Import = nullptr;

private:
    void predVymazanim(zdb::Table& t);
    void predUlozenim(zdb::Table& t);
    void poZmene();
    int pocetSP() const;
    zui::DataSource* zdroj_ = nullptr;
    int kod_ = -1;
};

void RegisterRozpisy();
