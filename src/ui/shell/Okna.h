#pragma once
// The lists of open windows. The bar TSeznamOken holds one tab per title and sits across the
// top edge of the screen; the floating list TSezOken (unit SOken) holds one line per title.
// Either brings the windows of a title to the front. A desktop bar cannot reserve screen
// space here, so the bar is a frameless window that stays on top at the top edge.
#include "platform/ui/TForm.h"

#include <QStringList>

class QAction;
class QMenu;
class QTabBar;

// The title of a window as the lists show it: its caption up to the first " - ".
QString TitulOkna(const QString& caption);
// The titles of the windows that belong in a list, in a stable order and each once: visible
// top-level windows with a caption, not popups, not the two lists, no "TB97" in the title.
QStringList TitulyOtevrenychOken();
// Brings every visible window of the title to the front.
void UkazOknaTitulu(const QString& titul);

// The entries of one list, for the shared refresh.
class SeznamTitulu {
public:
    virtual ~SeznamTitulu() = default;
    virtual int pocet() const = 0;
    virtual QString text(int i) const = 0;
    virtual void pridej(const QString& titul) = 0;
    virtual void odeber(int i) = 0;
    virtual int vybrany() const = 0;
    virtual void vyber(int i) = 0;
};
// The refresh of either list: rebuilt only when a window's title is missing or the number of
// titles differs; then the active window's entry is selected. Returns whether it rebuilt.
bool NactiSeznamOken(SeznamTitulu& seznam);

class TSeznamOken : public TForm {
    Q_OBJECT
public:
    explicit TSeznamOken(QWidget* parent = nullptr);
    ~TSeznamOken() override;

    void FormShow() override;
    void FormActivate() override;

    void Nacti();
    // Puts the bar at the top edge of the available screen area with its height, thin while
    // hidden by auto-hide, and sets its stay-on-top style.
    void Aktualizuj();

    bool AutoHide() const { return autoHide_; }
    // Auto-hide set by code (the settings dialog), leaving ListaSchovavat alone.
    void NastavAutoHide(bool autoHide);
    bool Schovana() const { return schovana_; }
    int PocetPrestaveni = 0;   // how many times the list was rebuilt

    QTabBar* Zalozky = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MSchovat = nullptr;     // "Schować"
    QAction* MNaVrchu = nullptr;     // "Zawsze na górze"
    QAction* MUkazListu = nullptr;   // "Pokaż listę"

    void ZalozkyClick(int index);
    void MSchovatClick();
    void MNaVrchuClick();
    void MUkazListuClick();

    static constexpr int Vyska = 24;
    static constexpr int VyskaSchovane = 3;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void nastavZaskrtnuti();
    bool autoHide_ = false;
    bool schovana_ = false;
};

extern TSeznamOken* SeznamOken;

// Sets a window's stay-on-top style (a visible window is shown again with it).
void NastavNaVrchu(QWidget* okno, bool naVrchu);
// The main window's show: the floating list's style from ListaNaVrchu and, with ListaMuzu,
// the bar (Lista) or the floating list shown.
void UkazSeznamOken();
// The refresh of the list in use (nothing unless ListaMuzu).
void ObnovSeznamOken();
