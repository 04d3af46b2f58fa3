#pragma once
// The team matches window: every played match of one team in the season, opponent by
// opponent, each result from the team's side and coloured by its outcome, with a summary of
// wins, draws, losses, goals and points against each opponent.
#include "platform/ui/TForm.h"
#include "ui/matches/MatchWindows.h"

class QPagedPaintDevice;
class QPushButton;
class QToolButton;
class StringGrid;
struct GridCell;

class TZapasyTymu : public TForm, public TZapasyTymuOkno {
    Q_OBJECT
public:
    explicit TZapasyTymu(QWidget* parent = nullptr);
    ~TZapasyTymu() override;

    void Zobraz() override;
    int NajdiRadek(const QString& Text) const;
    // Asks, then prints on the printer; TiskniNa lays the grid out on any paged device,
    // fitted to the page width with page breaks, and returns the number of pages.
    void TiskniMrizku();
    int TiskniNa(QPagedPaintDevice& Zarizeni);
    void PredClick();
    void ZaClick();
    void FormClose(TCloseAction& action) override;

    // Moves the main window to the previous (-1) or next (+1) season; unset: the main window's.
    std::function<void(int Kam)> PrejdiNaSoutez;

    StringGrid* Tabulka = nullptr;
    QToolButton* Pred = nullptr;
    QToolButton* Za = nullptr;
    QPushButton* Button1 = nullptr;

private:
    int sezona() const;
    void barva(int row, int col, GridCell& cell) const;
};

// The result of a match from the shown team's side: "2:1 D", "3:2PNP D", "1:1NP V".
QString VysledekZeStranyTymu(int GolD, int GolH, bool Prodlouzeni, bool NaPenalty, bool Doma);
// The summary text of one opponent's row: wins, draws, losses, goals and points.
QString SouhrnProtiSouperi(int Vyhry, int Remizy, int Prohry, int Dali, int Dostali, int Body);

void RegisterZapasyTymuForm();
