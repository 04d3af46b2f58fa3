#pragma once
// The team calendar: one team's matches in every competition as a month calendar (each day
// with the competition's letter, the opponent and the result, coloured by the outcome from
// the team's side), the same matches as a list, and a page to pick another team.
#include "domain/matches/Kalend.h"
#include "platform/ui/TForm.h"
#include "ui/matches/MatchWindows.h"

#include <QDate>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class StringGrid;
struct GridCell;

class TKalendarTymu : public TForm, public TKalendarTymuOkno {
    Q_OBJECT
public:
    explicit TKalendarTymu(QWidget* parent = nullptr);
    ~TKalendarTymu() override;

    // One match of the team as the calendar reads it.
    using Zapas = TZapasKalendare;

    void Nacti() override;      // loads the team's matches (nothing when already loaded)
    void NakresliMesic();       // draws Mesic/Rok
    void PredchoziMesic();
    void DalsiMesic();
    void Dnes();                // back to today's month
    void FormClose(TCloseAction& action) override;
    void FormActivate() override { Nacti(); }

    // The text of a match in its day cell: "D"/"V", letter, "-", opponent, "?", result.
    QString TextZapasu(const Zapas& z) const;
    // The competition's letter in the legend ("A" when not found).
    QChar PismenoSouteze(int Soutez) const;

    int Mesic = 0, Rok = 0;
    int OdDat = 0, DoDat = 0, DatMin = 0, DatMax = 0;
    int MinSOut = -1, MinKodTymu = -1;
    std::vector<Zapas> Zapasy;  // the team's matches in the date window, by date

    QTabWidget* Stranky = nullptr;
    StringGrid* StrMesic = nullptr;
    QComboBox* CBTym = nullptr;
    QLabel* LDatum = nullptr;
    QLabel* LDoma = nullptr;
    QLabel* LVenku = nullptr;
    QPushButton* BPred = nullptr;
    QPushButton* BDal = nullptr;
    StringGrid* Prehled = nullptr;
    QListWidget* Tymy = nullptr;

private:
    void barvaDne(int row, int col, GridCell& cell) const;
    void nactiPrehled();
    void vyberTym();
    std::vector<int> souteze_;  // legend order
    bool prostredi_ = false;    // the season tells home and away apart
};

void RegisterKalendarTymuForm();
