#pragma once
// The numbering dialog that starts the draw of a round-robin schedule (domain/matches/DelejLos.h).
#include "domain/matches/DelejLos.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <QVector>

class QMenu;
class QSpinBox;
class QPushButton;
class StringGrid;
class TUkladaniZapasu;

inline constexpr int UdelejLosFormNumber = 98;

// The numbering dialog: every team of the season gets its Berger number, optionally a home day
// and its own kick-off time; "Bergerowe tabelki" goes on to the round dates.
class TUdelejLos : public TForm {
    Q_OBJECT
public:
    explicit TUdelejLos(QWidget* parent = nullptr);
    ~TUdelejLos() override;

    int Soutez = 0;                         // set by the opener
    TUkladaniZapasu* Ukladani = nullptr;    // the match entry's rules that create the matches

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void NactiTymyLosu();
    int VratKodCisla(int Cislo) const;      // -1 none
    QString VratTymCisla(int Cislo) const;  // empty none
    int VratRadkuTymu(int Tym) const;       // -1 not listed
    bool CislaJsouPlatna() const;           // every number cell reads as an integer
    QVector<TTymLosu> TymyLosu() const;     // the numbered teams with their days and times
    void CislaAbecedne();                   // "Numery alfabetycznie"
    void CisloDvojklik(int row);            // the largest number + 1 while below the row count
    void NastavDen(int row, int den);       // 1 Sunday .. 7 Saturday, 0 none
    bool KlavesaMrize(QKeyEvent* k);        // day cell: letters open the menu, Backspace/space clear
    void CislaZPrvnichKol();                // "Dane z meczu"
    void BergerClick();                     // "Bergerowe tabelki"
    void NapoClick();
    void ZpetClick();

    StringGrid* StrTymy = nullptr;
    QSpinBox *Prvni = nullptr, *Druhe = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *Zpet = nullptr, *Napo = nullptr;
    QMenu* MenuDnu = nullptr;
    bool MuzuCas = false;                   // the season records kick-off times

private:
    QVector<QPair<QString, int>> tymy_;     // names in order with their codes; row = index + 1
};

void RegisterLosForms();
