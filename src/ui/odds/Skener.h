#pragma once
// The shared frame of the odds scanners and of the withdrawn-odds list: a date range, the
// criteria of the window, "Pokaż" (scan), "OK" (close), and the result grid whose rows name one
// match each, with the match, its competition and a bookmaker as hidden objects. The scan runs
// on the first activation after each opening; the window is freed when closed.
#include "domain/odds/Skenery.h"
#include "platform/ui/TForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class StringGrid;
enum class GridSortDirection;

// Registry numbers of the scanner windows.
inline constexpr int ZmenyKursuFormNumber = 149;
inline constexpr int ValueBetFormNumber = 151;
inline constexpr int SureBetFormNumber = 152;
inline constexpr int StazeneKursyFormNumber = 154;

class TSkener : public TForm {
    Q_OBJECT
public:
    // How a column sorts, aligns and first sorts.
    enum class Format { Text, Cislo, Procenta };
    struct Sloupec {
        QString Nadpis;
        int Sirka = 80;
        Format Razeni = Format::Text;
        Qt::Alignment Zarovnani = Qt::AlignLeft;
        bool Sestupne = false;
    };

    // Which bookmaker chooser the window has.
    enum class Vyber { Zadny, SVsemi, Jen };
    // `cislo`: the registry number.
    TSkener(int cislo, const QString& jmeno, const QString& titulek, const std::vector<Sloupec>& sloupce,
            const QStringList& ulozene, Vyber kancelare, QWidget* parent = nullptr);
    ~TSkener() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // The scan with the current criteria, shown in the grid.
    void Zobraz();
    void BitBtn1Click() { Zobraz(); }
    void BitBtn2Click() { Close(); }

    // The bookmaker chooser: "-- Všechny --" and every shown bookmaker.
    void NaplnKancelare();

    // Commands on the selected row.
    void UkazKurzyKancelare();
    void UkazVsechnyKurzy();
    void UkazOknoTipy();

    // The chooser's bookmaker (0: all).
    int VybranaKancelar() const;
    // The data row selected (0: none).
    int VybranyRadek() const;
    TSkenerObdobi Obdobi() const;
    QString Hint(int row) const;

    bool Aktivace = false;
    QDateEdit *OdD = nullptr, *DoD = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QComboBox* CBSK = nullptr;
    QCheckBox* CBVsechny = nullptr;
    StringGrid* Mrizka = nullptr;

protected:
    // The window's own scan.
    virtual std::vector<TSkenerRadek> Skenuj(IProgress* p) = 0;
    // The team treated as home by the odds windows (0 its own home team).
    virtual int DomaciTym(int zapas) const { return 0; }
    // Before the odds of all bookmakers open.
    virtual void PredVsemiKurzy(int row) {}
    // The sort after a scan: column and direction.
    virtual int RadiciSloupec() const { return 1; }
    // The column whose double click opens which command; the default: bookmaker column `b`,
    // odds column `k`, the rest the tipping window.
    void DvojKlik(int col, int b, int k);

    // Layout: criteria above the grid, buttons below it.
    QVBoxLayout* Kriteria = nullptr;
    QHBoxLayout* Tlacitka = nullptr;
    QWidget* Dole = nullptr;
    void nactiVlastnosti();
    void ulozVlastnosti();

private:
    void vyplnMrizku(const std::vector<TSkenerRadek>& rows);
    void razeni(int col, GridSortDirection d);
    int cislo_;
    std::vector<Sloupec> sloupce_;
    QStringList ulozene_;
    bool ulozeno_ = false;
};

// The bookmaker chooser's pair kept consistent (the odds-change window).
void SpojKancelare(TSkener& okno);
