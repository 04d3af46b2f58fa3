#pragma once
// The print template file and the print format editor. The file (Konfig/<TiskSoubor> in the
// data root, an INI file) keeps one section per document: its columns with their fonts,
// widths, indents, alignment, lines and header captions, and the title, header-row and
// paragraph formats. The editor lets the user change them and saves them.
#include "ui/common/PrintRecords.h"
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TEditN;
class QPushButton;
class StringGrid;
class QToolButton;
class QWidget;

// A numeric edit for centimetres with one decimal place.
TEditN* CentimetreEdit(QWidget* parent);

// Full path of the template file in use (Konfig/<GlobalSettings.TiskSoubor> in the data root).
QString PrintTemplateFile();

class TTiskKomplet : public TForm {
    Q_OBJECT
public:
    explicit TTiskKomplet(QWidget* parent = nullptr);
    ~TTiskKomplet() override;

    // Reads the section Kam.Nazev of the template file into Kam (a missing file or section
    // reads as an empty template).
    static void NactiTiskUdaje(TRadekTisku& Kam);
    // Writes Kam into its section of the template file.
    static void UlozTiskUdaje(const TRadekTisku& Kam);
    // Gives cell i the default format; column 1 gives the title, header and paragraph theirs too.
    static void Implicitne(TRadekTisku& Kam, int i);

    // Names the template being edited, reads it from the file with ZeSouboru, fills the grid.
    void Inicializuj(const QString& Nazev, bool ZeSouboru);

    void FormShow() override;
    void SeznamSelect();
    void ZobrazitZmena();
    void NadpisZmena();
    void SirkaZmena();
    void OdsazeniZmena();
    void ZarovnaniZmena();
    void CaraDoleZmena();
    void CaraVpravoZmena();
    void SirkaNahoru();
    void SirkaDolu();
    void OdsazeniNahoru();
    void OdsazeniDolu();
    void TXTFontClick();
    void ZapsatClick();
    void NeukladatClick();

    TRadekTisku MamTady;
    bool Nemen = false;
    bool Ulozit = false;

    StringGrid* Seznam = nullptr;
    QCheckBox* CBZobrazit = nullptr;
    QWidget* Panel = nullptr;
    QLineEdit* TXTNadpis = nullptr;
    TEditN* ESirka = nullptr;
    QToolButton* ESirkaNahoru = nullptr;
    QToolButton* ESirkaDolu = nullptr;
    TEditN* EOdsazeni = nullptr;
    QToolButton* EOdsazeniNahoru = nullptr;
    QToolButton* EOdsazeniDolu = nullptr;
    QComboBox* CBZarovnani = nullptr;
    QLabel* TXTFont = nullptr;
    QCheckBox* CBCaraDole = nullptr;
    QCheckBox* CBCaraVpravo = nullptr;
    QPushButton* BZapsat = nullptr;
    QPushButton* BNeukladat = nullptr;
    QPushButton* BPomoc = nullptr;

    // Grid rows from 1: row r shows cell r - 3.
    void selectRows(int first, int last);
    QString cellText(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();
    void fillRow(int row);
    void showCell(int cell);
    bool selectedRange(int& first, int& last) const;
    template <class F> void forSelected(F&& change);
};

// The editor, created on first use (form registry number 128).
TTiskKomplet& FormatEditor();
