#pragma once
// Values of a season's rating kinds: one row per player of a side (or per team), one column per
// active kind, for one match or for the whole season (match -1).
#include "platform/ui/TForm.h"

#include <vector>

class QPushButton;
class StringGrid;

class TZadaniHodnoceni : public TForm {
    Q_OBJECT
public:
    explicit TZadaniHodnoceni(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // ---- inputs ----
    bool JsouHraci = true;   // rows are players (else teams)
    bool KZapasu = true;     // values of one match (else of the whole season)
    int ISoutez = 0;
    int IZapas = -1;
    int ITym = 0;            // the side whose players make the rows
    int ITymSout = 0;        // the side the values belong to; -1 with team rows of the whole season
    int ISesk = 0;           // set by some callers, not used
    QString INazevTymu;

    bool Editovano = false;
    bool Ulozit = false;

    // ---- operations ----
    void NaplnHrace();
    void NaplnTymy();
    void NactiHodnoceni();
    // False when a cell was refused (nothing is then stored).
    bool UlozHodnoceni();
    void SirkaSloupcu();
    void BOKClick();
    void BZpetClick();       // "Wstecz"
    // The kind (STabHrac.SKod) of a value column.
    int KodSloupce(int col) const;

    StringGrid* Plocha = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BZpet = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TDruh { int SKod; QString Zkratka; };
    std::vector<TDruh> aktivniDruhy() const;   // the season's active kinds in catalogue order
    void zapisRadky(std::vector<std::pair<QString, int>> radky);
    int ceho() const { return JsouHraci ? 1 : 2; }
    bool vsechnyTymy() const { return !JsouHraci && ITymSout == -1; }
    std::vector<int> sloupce_;   // SKod of columns 1, 2, ...
};
