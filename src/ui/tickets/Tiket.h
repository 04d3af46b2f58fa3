#pragma once
// The ticket plan: a small stay-on-top window collecting matches dragged from the match grids
// of other windows (and from other plans), with the odds of each line at the plan's bookmaker,
// the combined odds, their comparison at all bookmakers ("K") and the writing of the lines onto
// a new or the current ticket ("N", "+"). A new plan per use; it frees itself when closed.
#include "domain/tickets/TicketPlan.h"
#include "platform/ui/TForm.h"

#include <QListWidget>
#include <vector>

class QMenu;
class QMimeData;
class QToolButton;
class StringGrid;
class TFTiket;

// The list of a plan's lines (Tag 99): drag source and target.
class TSeznamPlanu : public QListWidget {
    Q_OBJECT
public:
    explicit TSeznamPlanu(TFTiket* plan, QWidget* parent);
    int Tag = 99;
    TFTiket* Plan() const { return plan_; }
    // The row a drop at `pos` goes before (-1: appended).
    int RadekProPad(const QPoint& pos) const;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void startDrag(Qt::DropActions actions) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool prijme(QDropEvent* e) const;
    TFTiket* plan_;
};

class TFTiket : public TForm {
    Q_OBJECT
public:
    explicit TFTiket(QWidget* parent = nullptr);
    ~TFTiket() override;

    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate();
    void FormClose(TCloseAction& action) override;

    // ---- drops
    // A drag is taken from another plan's list with a selected line, or from the match grids
    // of the windows that fill DraggedMatch while they exist.
    bool LTiketDragOver(QObject* source) const;
    // DraggedMatch dropped before line `pred` (-1 appended).
    void LTiketDragDrop(int pred);
    // The selected line of `jiny` moved here before line `pred`.
    void PresunZPlanu(TFTiket* jiny, int pred);
    // The selected line's code and odds type into DraggedMatch; the drag's data.
    QMimeData* LTiketStartDrag();
    void LTiketEndDrag();

    // ---- keys and clicks
    void SmazRadek();                 // Delete
    void LTiketKeyPress(QChar key);   // "1", "0", "2", "3", "4": the tip of the selected line
    void LTiketClick();
    void LTiketDblClick();
    void SpeedButton1Click(bool novy);   // "N" (new ticket) and "+" (current ticket)
    void SpeedButton3Click();            // "T"
    void TlTestClick(bool down);         // "K"
    void SKursyDblClick(int row);
    void Pojmenovattiket1Click();

    // ---- operations
    void ZobrazKurs();
    void PrepoctiK();
    int VratTypKodu(int Kod) const;
    static QString TipRadku(const QString& radek);
    void NastavTipRadku(int i, int tip);
    void KurzyVsechKancelari();
    void UpravVysku();
    void SrovnejKody();

    // The lines with their codes and odds types.
    std::vector<TRadekPlanu> Radky() const;
    int KodRadku(int i) const;
    int TypuT() const { return int(KodyT.size()); }

    TSeznamPlanu* LTiket = nullptr;
    QWidget* Celkem = nullptr;
    StringGrid* SKursy = nullptr;
    QMenu* PopupKursy = nullptr;
    QAction* Pojmenovattiket1 = nullptr;
    QToolButton* BNovy = nullptr;     // "N"
    QToolButton* BPridat = nullptr;   // "+"
    QToolButton* SpeedButton3 = nullptr;  // "T"
    QToolButton* TlTest = nullptr;    // "K"

    std::vector<int> KodyT, TypyT;
    int JakaKancelar = 0;
    double CKurs = 1.0;
    bool Sesunout = false;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void pridejKod(int kod, int typ);
    void vlozRadek(int pred, const QString& text, int kod);
    void nastavVyskuKursu(int radku);
};

// Matches may be dragged onto a plan while a plan is shown: sets TicketDragEnabled.
void PovolTahNaTiket();
