#pragma once
// The knock-out bracket window (number 0): the layout of the bracket model on reusable labels
// and lines of the scroll area, with season moves, highlighting, seeding by drag and drop,
// seed marks, printing and the prize label.
#include "domain/tennis/PavoucekKresleni.h"
#include "platform/ui/TForm.h"
#include "ui/tennis/TennisWindows.h"

#include <QPointer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;
class QAction;
class QWidget;
class PrintDevice;

class TPavouk : public TForm, public TPavoukOkno {
    Q_OBJECT
public:
    explicit TPavouk(QWidget* parent = nullptr);
    ~TPavouk() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // Draws at once on screen.
    void Vykresli();
    // "Druk drabinki": asks for the pages, then prints on the printer (or a PDF file without one).
    void TiskClick();
    // Prints the last layout on `zarizeni` (into the PDF file `pdf` when given) over the given
    // number of pages, the title on the first; false when the document cannot start.
    bool Tiskni(PrintDevice& zarizeni, int stranek, const QString& pdf = {});
    void Vyznacit();
    void VyznacTym(int tym) override;
    void Prekresli();  // at once while the batch recompute runs, else through the timer
    void PrevezmiSoutez();
    void BUlozitClick();
    void ZadejNasazeni(int bunka);
    // Double click on cell i.
    void BunkaDoubleClick(int i);
    // After the sets of the result cell b were stored: the cell and its home team show the
    // stored match, the next round is made when due, and the next unplayed result follows.
    void PoZadaniSetu(int b, int zapas);
    // Swaps two slot cells (a drop of one on the other).
    void PresunSlot(int z, int na);

    // ---- controls ----
    QWidget* Plocha = nullptr;
    QScrollArea* Svitek = nullptr;
    QFrame* PDole = nullptr;
    QToolButton *Pred = nullptr, *Za = nullptr, *Kval = nullptr, *SpeedButton1 = nullptr;
    QCheckBox *Vyznac = nullptr, *NaZapasy = nullptr, *CBEdit = nullptr, *ZKurzy = nullptr, *CBZebr = nullptr;
    QComboBox *Tymy = nullptr, *JakaCast = nullptr;
    QSpinBox *ZobrazKol = nullptr, *PavSirka = nullptr;
    QPushButton* BUlozit = nullptr;
    QFrame* PanCasti = nullptr;
    QListWidget *NeNas = nullptr, *Dalsi = nullptr;
    QTimer* Cas = nullptr;
    QLabel *Napis = nullptr, *Dot = nullptr;
    QAction *Tiskpavouka1 = nullptr, *CelyList = nullptr, *ZNar = nullptr, *ZPar = nullptr, *MPlnaKolo = nullptr,
            *Npovda2 = nullptr;
    std::array<QLabel*, PocetSlotu> Nap{};
    std::array<QFrame*, PocetSlotu> Bev{};

    // ---- state ----
    TPavoukModel Model;
    TRozvrhPavouka Rozvrh;
    // The scale of the last print: printer dots per screen pixel.
    struct TMeritko {
        double X = 1, Y = 1;
    } Meritko;
    bool JenZapsat = false;
    int LastBracketCompetition = -1, LastBracketPart = -1, LastBracketRounds = 0;
    int NactSoutez = -1, NactLiga = -1;
    int VyplnenaCast = -1;
    int Tady = 0;
    int Zebr = -1;
    bool NemenCasti = false, NemenZobraz = false;
    int Vykresleno = 0;  // drawings made (tests count the timer's gathering)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // A cell's font as highlighted (bold italic), the widest it takes, and the cells' height.
    QFont pismoBunky() const;
    int vyskaBunky() const;
    void ukazDotaci();
    void posunDot();
    int indexBunky(QObject* o) const;
    void vyplnTymy();
    void vyplnCasti();
    void ZaPred(int smer);
    void KvalClick();
    int zvolenyTym() const;
    int dalsiVolny_ = 0;
};

void RegisterPavouk();
