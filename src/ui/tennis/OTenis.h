/*
 * Declares a form with a tab widget and three match grids, each paired with a vector of rows.
 * naplnMrizku takes a grid together with its vector, and radek leads from a grid row back to a
 * match record. Because the grids refer to elements of the vectors, a vector must not grow, shrink
 * or be sorted while its grid still shows the old rows; the two have to be refilled together. The
 * widget pointers are public and start as null, so none may be used before it has been created.
 */
#pragma once
// The player overview (number 89): one player's (or pair's) matches in a period with seeds or
// ladder ranks, how far he gets in tournaments, his tournaments, matches per prize class and
// his doubles over all pairs.
#include "domain/tennis/OTenis.h"
#include "platform/ui/TForm.h"
#include "ui/tennis/TennisWindows.h"

#include <array>
#include <vector>

class QBarSeries;
class QButtonGroup;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class StringGrid;

// The second base lets code that holds just a QWidget find this interface with dynamic_cast. The
// bracket form does so with the window it opens for a player: it casts to TTenisHraciOkno and sets
// Vybrat before showing it.
class TOTenistovi : public TForm, public TTenisHraciOkno {
    Q_OBJECT
public:
    explicit TOTenistovi(QWidget* parent = nullptr);
    ~TOTenistovi() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    int KodVSeskupeni = 0;
    QString Jmeno;
    int TedKodVSeskupeni = 0;
    int BPKod = 0, BDKod = 0;
    int Zebr = -1;
    bool Zmena = true, ZmenaCt = true, ZmenaTur = true, ZmenaGraf = true;
    std::array<int, 5> PTurnaju{}, PZapasu{};
    QString Predto;

    QTabWidget* Strana = nullptr;
    QWidget *StrObdobi = nullptr, *StrUtkani = nullptr, *StrTurnaje = nullptr, *StrGraf = nullptr,
            *StrCtyrhry = nullptr;
    QComboBox* CBHrac = nullptr;
    QCheckBox* Vse = nullptr;
    QDateEdit *DatOd = nullptr, *DatDo = nullptr;
    QButtonGroup* CoZ = nullptr;
    QLabel* NaZebr = nullptr;
    QPushButton *Button2 = nullptr, *BPrvni = nullptr, *BDruhy = nullptr, *BDvojice = nullptr;
    StringGrid* Zapasy = nullptr;
    QListWidget* ListBilance = nullptr;
    QPushButton *Button1 = nullptr, *BitBtn3 = nullptr;
    StringGrid* ZapTurnaje = nullptr;
    QListWidget* KTurnaju = nullptr;
    QPushButton* BitBtn5 = nullptr;
    std::array<QSpinBox*, 5> D{};
    QPushButton* BitBtn2 = nullptr;
    QChartView* Graf = nullptr;
    QBarSeries* SDotace = nullptr;
    QListWidget* SeznamDvojic = nullptr;
    QLabel *DBil = nullptr, *DBil1 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    StringGrid* ZapCtyrhry = nullptr;
    QListWidget* SPov = nullptr;
    QPushButton* BPouzit = nullptr;

    // The rows of the three grids (the grids' rows point into these).
    std::vector<TZapasHrace> RadkyZapasu;   // date order
    std::vector<TZapasHrace> RadkyTurnaju;
    std::vector<TZapasHrace> RadkyCtyrher;
    TStatistikaKol Statistika;

    void NaplnHrace();
    void ZvolHrace();
    void BPouzitClick();
    void StranaChange();
    void VyplnZapasy();
    void VyplnTurnaje();
    void VyplnGraf();
    void VyplnDvojice();
    void VyplnCtyrhry();
    void Button1Click();
    void Button2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void DblKlik(StringGrid* grid, int row, int col);
    void NastavVse(bool graf = true);

private:
    TObdobiHrace obdobi(int kod) const;
    void ukazKod(int kod, const QString& nazev);
    void naplnMrizku(StringGrid* g, std::vector<TZapasHrace>& rows, bool turnaje);
    // The result is a pointer to a const record, so a caller may read the match but not change it,
    // and must drop the pointer before the grid's vector is refilled.
    const TZapasHrace* radek(StringGrid* g, int row) const;
    void vypisSirky(StringGrid* g, bool turnaje);
    bool nastavuji_ = false;
};

void RegisterOTenistovi();
