#pragma once
// The downloaded special offers of the current bookmaker from today on: the offer kinds with
// their item counts, the items of the chosen kind with up to six odds, and a double click on an
// odds cell that puts the bet on the current ticket.
#include "domain/odds/KursyKData.h"
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class StringGrid;

class TFKursyK : public TForm {
    Q_OBJECT
public:
    explicit TFKursyK(QWidget* parent = nullptr);

    void FormShow() override;

    // The kind list, and the first kind shown. The caller sets JenSport and JenSoutez and shows
    // the window first.
    void Zobraz();
    void ZobrazNabidku(int IDNabidka);
    // The bet under the grid's current cell onto the current ticket (only while the ticket
    // window is shown).
    void PridejNaTiket();
    void SeznamKDblClickCell(int row, int col);
    void LNabidkyClick();

    bool JenSport = false;
    bool JenSoutez = false;

    QListWidget* LNabidky = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* PCo = nullptr;
    StringGrid* SeznamK = nullptr;
    QCheckBox *CBSport = nullptr, *CBSoutez = nullptr;
    QComboBox* Sporty = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    int kancelar() const;
    int vybranyDruh() const;
};
