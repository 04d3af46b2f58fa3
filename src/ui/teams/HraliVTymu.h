#pragma once
// The squad of one team over a date interval: the memberships that overlap it, their end
// dates, nominations for the current season, transfers and a print. Its two date pickers are
// also the squad period of the club window.
#include "domain/teams/HraliVTymuVypocet.h"
#include "platform/db/Query.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

#include <QSet>
#include <vector>

class DataGrid;
class QAction;
class QCheckBox;
class QDateEdit;
class QMenu;
class QPushButton;

inline constexpr int HraliFormNumber = 146;

// The first and last match day of the main window's current season; false without one.
bool ObdobiAktualniSouteze(double& Od, double& Do);
// The main window's current season (0 none).
int AktualniSoutez();

class TFHrali : public TForm, public THraliOkno {
    Q_OBJECT
public:
    explicit TFHrali(QWidget* parent = nullptr);
    ~TFHrali() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void UpgSQL() override;
    // Activation for the team in `Tym`: a new team takes the interval OdKdy..DoKdy.
    void Aktivuj();
    void FiltrovatClick();     // "Filtrować"
    void DnesClick();          // "Dzisiaj"
    void VRozgrywceClick();    // "W rozgrywce"
    void TransferClick();      // "Transfer"
    void OZespoleClick();      // "O zespole"
    void OGraczuClick();       // "O graczu"
    void NominaceClick();      // "Nominacja" toggled
    void MrizkaDblClick();
    void ZakoncitPred();       // "Zakończ przed"
    void NaNeurcito();         // "Na czas nieokreślony"
    void StejneNaNeurcito();   // "Przy tych samych na czas nieokreślony"
    void VsichniZakoncitPred(); // "U wszystkich zakończyć przed"
    void Tisk();               // "Druk"
    void NactiNominaci();
    void PrepniNominaci();
    void UpravClenstvi();      // the membership editor on the row

    double OdKdy = 0, DoKdy = 0;
    int MinTym = -1;
    QSet<int> LNom;            // nominated players while "Nominacja" is checked

    zdb::Query QHrali;
    DataGrid* Mrizka = nullptr;
    QDateEdit* OdD = nullptr;
    QDateEdit* DoD = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "Filtrować"
    QPushButton* BitBtn2 = nullptr;   // "Dzisiaj"
    QPushButton* BitBtn5 = nullptr;   // "W rozgrywce"
    QPushButton* BitBtn3 = nullptr;   // "Transfer"
    QPushButton* BitBtn4 = nullptr;   // "O zespole"
    QPushButton* BitBtn6 = nullptr;   // "O graczu"
    QCheckBox* Ihned = nullptr;       // "Zaraz zmień"
    QCheckBox* PodlePostu = nullptr;  // "Według klasyfikacji"
    QCheckBox* CBNominace = nullptr;  // "Nominacja"
    QMenu* Menu = nullptr;
    QAction* Ohri1 = nullptr;
    QAction* Uvechukonit1 = nullptr;
    QAction* Naneurito1 = nullptr;
    QAction* Ustejnchnaneur1 = nullptr;
    QAction* Uvechukonitped1 = nullptr;
    QAction* isk1 = nullptr;

    // The membership code, player and end of the list's current row (0 when none).
    int KodRadku() const;
    int HracRadku() const;
    double DoKdyRadku() const;
    void NastavObdobi(double Od, double Do);   // both pickers
    const std::vector<int>& hraciRadku() const { return hraciRadku_; }   // player of each row

private:
    void ObnovKlub();
    void nactiVlastnosti();
    void ulozVlastnosti();
    // Sets DoKdy of the memberships (null: open) and rebuilds the list.
    void nastavKonec(const QList<int>& kody, const QVariant& konec);
    QList<int> vypsaneKody(double jenKonec = -1) const;
    std::vector<int> hraciRadku_;   // the player of each listed row
};

void RegisterHraliForm();
