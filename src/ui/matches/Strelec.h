#pragma once
// One goal event of one side: scorer, assists, minute and second (or a number of goals when the
// season records no minutes) and the kind of goal. The caller takes the outputs when Ulozit.
#include "platform/ui/TForm.h"

#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

inline constexpr int ZadaniStrelcuFormNumber = 49;

class TZadaniStrelcu : public TForm {
    Q_OBJECT
public:
    explicit TZadaniStrelcu(QWidget* parent = nullptr);
    ~TZadaniStrelcu() override;

    void FormShow() override;

    // ---- inputs and outputs ----
    int KodSouteze = 0;   // the season whose flags apply (0: the main window's current one)
    int KodTymu = 0, KodSoupere = 0;
    double JeDatum = 0;
    bool UzJe = false;
    int UzJeKde = 0;
    int Str = 0, As1 = 0, As2 = 0;
    int Minut = 0, Sekund = -1, Pocet = 1;
    uint8_t PadnulAkce = 0;
    QString Strel, Asist1, Asist2;
    bool Ulozit = false;
    // internal
    bool JeCas = false, UkazatAsist = false, BylVlastni = false;

    void NaplnHrace();       // the player lists for the selected basic action
    void ZakladniAkceChange();
    void BitBtn1Click();     // confirm
    void BitBtn2Click();     // cancel
    // "Dodaj nowego gracza": the club window on the scoring team, then the lists again with the
    // chosen names kept. Disabled while the club window is not registered.
    void NowyGraczClick();
    QAction* DodajGracza = nullptr;

    QSpinBox* Minuta = nullptr;
    QSpinBox* Sekunda = nullptr;
    QComboBox *Strelec = nullptr, *Asistence1 = nullptr, *Asistence2 = nullptr;
    QComboBox *ZakladniAkce = nullptr, *DalsiAkce = nullptr;
    QLabel* LJak = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

private:
    int sport() const;
    int soutez() const;
    bool vlastniVybran() const;
    void naplnSeznam(QComboBox* c, const QList<QPair<QString, int>>& polozky, const QString& prvni);
    static void vyberKod(QComboBox* c, int kod);
};

void RegisterZadaniStrelcu();
