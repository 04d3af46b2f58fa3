#pragma once
// Points a team brings into a season's table, or the seeding of a tournament's players and
// their places in the draw bracket.
#include "domain/competitions/BodyNaviPavouk.h"
#include "platform/ui/TForm.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QString>
#include <QStringList>
#include <vector>

class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QWidget;
class StringGrid;

// ---- the window --------------------------------------------------------------------------

class TZadaniBodu : public TForm, public TZadaniBoduOkno {
    Q_OBJECT
public:
    explicit TZadaniBodu(QWidget* parent = nullptr);
    ~TZadaniBodu() override;

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    bool PtejSe = true;
    int ProKolikHracu = 0;
    std::vector<TTymSezony> Tymy;   // the season's teams in name order
    TPavoukBodu Pavouk;                 // ZobrPavouk's rows
    TPavoukBodu Volni;                  // Seznam's rows

    StringGrid* Mrizka = nullptr;
    QWidget* PanelPavouka = nullptr;
    QWidget* PanelHracu = nullptr;
    QListWidget* ZobrPavouk = nullptr;
    QListWidget* Seznam = nullptr;
    QSpinBox* Graczy = nullptr;
    QPushButton* BZapsat = nullptr;     // "Zapisać"
    QPushButton* BZrusit = nullptr;     // "Usuń"
    QPushButton* BVynulovat = nullptr;  // "Wyzerować"
    QPushButton* BSpocti = nullptr;     // seed count
    QPushButton* BNahoru = nullptr;
    QPushButton* BDolu = nullptr;
    QPushButton* BPlus = nullptr;
    QPushButton* BMinus = nullptr;
    QPushButton* BNovy = nullptr;       // a new empty bracket
    QMenu* PopupPavouk = nullptr;       // "Usuń"

    // Fills the grid, the list and the bracket (the show handler's work).
    void Nacti();
    bool Zapis();                 // "Zapisać"; false when the cells were refused
    void BVynulovatClick();
    void MrizkaDblClick(int col, int row);
    void BSpoctiClick();
    void MSmazatPavoukaClick();
    void SeznamDblClick();
    void BNahoruClick();
    void BDoluClick();
    void BPlusClick();
    void BMinusClick();
    void VytvorNovyPavouk();     // VytvorPavouka with the question
    // The end of a drag: from the list (fromRow -1 for the list's current item) or a bracket
    // row onto a bracket row, or a bracket row onto the list (toRow -1).
    bool Pretahni(bool zeSeznamu, int fromRow, int toRow);

    // Shows Pavouk and Volni again.
    void zobrazPavouka();

private:
    void ulozBody();
    void ulozNasazeni();
    std::vector<QStringList> bunky() const;
};

void RegisterZadaniBodu();
