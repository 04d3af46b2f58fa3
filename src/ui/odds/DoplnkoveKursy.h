#pragma once
// The special bets of one match at one bookmaker (goal lines, half-time bets...), with a
// switch to the other bookmakers that offer such bets and adding the selected bet to the ticket.
#include "platform/ui/TForm.h"
#include "ui/odds/OddsWindows.h"

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class StringGrid;

inline constexpr int TiketyFormNumber = 50;

class TFSpecialniKursy : public TForm, public TSpecialniKursyOkno {
    Q_OBJECT
public:
    explicit TFSpecialniKursy(QWidget* parent = nullptr);
    ~TFSpecialniKursy() override;

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // TSpecialniKursyOkno: fills the window from Zapas, Kancl and TXT.
    void Zobraz() override;
    void CBKanclChange();
    // Adds the selected bet to the ticket (double click, "T"); nothing while the ticket is not up.
    void PridejNaTiket();
    void BNahoreClick();

    bool Prohod = false;
    QString CisloUdTiket;   // the event code all listed bets share, else empty

    StringGrid* SeznamK = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Panel2Text = nullptr;   // the panel's caption "Nie wprowadzono"
    QLabel* Nadpis = nullptr;
    QComboBox* CBKancl = nullptr;
    QToolButton *SpeedButton1 = nullptr, *BNahore = nullptr;

private:
    bool plneni_ = false;
};

void RegisterSpecialniKursyForm();
