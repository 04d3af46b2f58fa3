#pragma once
// The final ranking of a season decided by a final order (races, tournaments, meetings): place,
// participant, result text and points per row of Poradi.db, points per place from the points
// scheme of the season's series, and the season's team list kept in step.
#include "domain/standings/ZadPoradi.h"
#include "platform/ui/TForm.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class DataGrid;
namespace zdb {
class Table;
}
namespace zui {
class DataSource;
class DBMemoBinder;
}

class TFZadPoradi : public TForm {
    Q_OBJECT
public:
    explicit TFZadPoradi(QWidget* parent = nullptr);
    ~TFZadPoradi() override;

    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void NaplnKdo();
    void BPridatClick();
    // Deletes the current row with the participant's season row.
    void SmazRadek();
    // Points for a place from the series' scheme; 0 when the place has none.
    double BodyZaMisto(int Misto) const;
    int Soutez() const;

    QSpinBox* EPor = nullptr;
    QComboBox* EKdo = nullptr;
    QLineEdit* EVysl = nullptr;
    QLineEdit* EBody = nullptr;
    QPushButton* BPridat = nullptr;
    QComboBox* Vyber = nullptr;
    DataGrid* Mriz = nullptr;
    QWidget* PanPozn = nullptr;
    QPlainTextEdit* Poznamka = nullptr;
    QPlainTextEdit* Komentar = nullptr;
    QAction* Pozn = nullptr;
    QAction* MSmazat = nullptr;

    bool Staje = false;
    std::unique_ptr<zdb::Table> Poradi;

private:
    void predUlozenim(zdb::Table& t);
    void otevri();
    int radku() const;
    std::unique_ptr<zui::DataSource> zdroj_;
    zui::DBMemoBinder* poznamka_ = nullptr;
    int komentarSoutez_ = 0;
};

void RegisterZadPoradiForm();
