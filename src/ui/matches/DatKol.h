#pragma once
// The round dates of a round-robin draw: how many rounds, their dates, numbers and kick-off
// times, ten rounds a page; "Utwórz" previews the schedule and creates it.
#include "ui/matches/DelejLos.h"
#include "platform/ui/TForm.h"

#include <QVector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

inline constexpr int DatumyKolFormNumber = 97;

class TDatumyKol : public TForm {
    Q_OBJECT
public:
    static constexpr int MaxKol = 150;
    explicit TDatumyKol(QWidget* parent = nullptr);
    ~TDatumyKol() override;

    // Index 1..MaxKol (element 0 unused).
    QVector<double> Datumy;
    QVector<int> Kola;
    QVector<QString> Casy;
    int PrvniKolo = 1;          // index of the page's first round
    bool MuzuCas = false;       // the season records kick-off times
    int Tymu = 0;               // numbered teams
    int MamKol = 0;             // rounds of one cycle (odd)
    bool Berger = false;        // nothing is drawn without it
    // Set by the numbering dialog.
    QVector<TTymLosu> Tymy;
    int Soutez = 0;
    TUkladaniZapasu* Ukladani = nullptr;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void PrepocitejDatumy(int Od);
    void ObnovRadkyKol();
    void UkazRadekKola(int N);          // row N (0..9) of the page
    TKolaLosu KolaLosu() const;         // what the schedule reads
    // The preview (true) or the creation (false); returns the preview's lines or the matches
    // created (as text count).
    QStringList SestavBergera(bool Ukazka);
    void VytvClick();                   // "Utwórz": the preview, then the matches
    void DalClick();                    // "Następne": the next ten rounds
    void PredchClick();                 // "Ostatnia": the ten before
    void NapoClick();
    void ZpetClick();

    QSpinBox *Kol = nullptr, *Spolu = nullptr, *OdKola = nullptr, *Dnech = nullptr, *VytvoritOd = nullptr;
    QPushButton *Predch = nullptr, *Dal = nullptr, *Prov = nullptr, *Vytv = nullptr, *Zpet = nullptr, *Napo = nullptr;
    QLabel* KoloN[10] = {};
    QSpinBox* NKolo[10] = {};
    QDateEdit* DatumN[10] = {};
    QLineEdit* CasN[10] = {};

private:
    bool plnim_ = false;
};
