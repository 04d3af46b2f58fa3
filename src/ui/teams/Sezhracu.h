#pragma once
// The line-up picker of one team in one match: the team's available players on the left, the
// line-up on the right (entry texts of teams/SestavaText.h) and the pitch with their places.
// The caller fills it, shows it modally and reads VybrHraci and PozHriste back after OK.
#include "platform/ui/TForm.h"
#include "ui/teams/Hriste.h"

#include <QLabel>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

// A card panel: a click gives a card, a double-click switches its "X" mode.
class TPanelKarty : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick, onDblClick;
    bool JeX() const { return text() == QLatin1String("X"); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

inline constexpr int SeznamHracuFormNumber = 47;

class TSeznamHracu : public TForm {
    Q_OBJECT
public:
    explicit TSeznamHracu(QWidget* parent = nullptr);
    ~TSeznamHracu() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void FormDeactivate();

    // ---- fields ----
    int KodTymu = 0;       // the side whose line-up is composed
    double JeDatum = 0;    // the match date
    int NactenTym = 0;     // the side NactiHrace loaded
    int KodZapasu = 0;     // the match being entered ("Ost. spotkanie" starts before it)
    int MX = 0, MY = 0;    // last mouse press in the available list
    bool Ulozit = false;
    THriste PozHriste;

    // Places the line-up's players on the pitch (the match entry's automatic placement);
    // "Rozmieścić" stays disabled while it is not installed.
    static std::function<void(TSeznamHracu&)> Rozmistit;

    // ---- operations ----
    // The side's squad of the match day, else its club players; both lists cleared.
    void NactiHrace(int Kod);
    // Moves the player `Kdo` from the available list (his code replaces Kodik there) to the end
    // of the line-up as Pred + Kdo + Vic and selects the entry.
    void VyberHrace(const QString& Pred, const QString& Kdo, const QString& Vic, int Kodik);
    // The side's stored line-up of a match with its pitch places; JenZaklad: the starters
    // only, without prefix, mark and cards (the gap lines come too).
    void NactiSestavu(int zapas, bool JenZaklad);
    // Every line-up entry back to the available list.
    void VratDoSeznamu();
    void ZobrazPocet();
    int KodPolozky(const QListWidgetItem* item) const;
    QStringList TextySestavy() const;
    QList<int> KodySestavy() const;

    // ---- handlers (drag and drop, keys, buttons) ----
    void DostHraciDblClick();
    void PretahniDoSestavy(int zDostupnych, int naRadek);   // -1: append
    void PretahniVSestave(int zRadku, int naRadek);         // -1: append
    void VratZeSestavy(int radek);                          // drop on the available list, Delete
    void PretahniNaHriste(int x, int y);                    // the selected entry's place
    void BMezeraClick();                                    // ">"
    void KlavesaSestavy(int key, const QString& text);      // "-", digits, Delete
    void BMinClick();
    void ZlutaKarta(bool dve);
    void CervenaKarta();
    void PrepniX(TPanelKarty* panel);                       // double-click on a card panel
    void VybrHraciDblClick();
    void LHodnoceniClick(const QString& polozka);
    void BPodstClick();
    void BSmazatClick();                                    // "<<", asks first
    void BOstatniClick();                                   // the side's previous match
    void BNovyClick();
    void BRozmistitClick();
    void UkRozClick();
    void JesteJednouClick();                                // "Gracz jeszcze raz"
    void MinutaUZKClick();                                  // "Minuta u ŽK"
    void ZobrazHriste();

    // ---- controls ----
    QListWidget* DostHraci = nullptr;
    QListWidget* VybrHraci = nullptr;
    QPushButton *BOK = nullptr, *BCancel = nullptr, *BPodst = nullptr, *BOstatni = nullptr, *BRozmistit = nullptr,
                *BNovy = nullptr, *BMezera = nullptr, *BSmazat = nullptr, *BMin = nullptr;
    QToolButton* UkRoz = nullptr;
    TPanelKarty *Zluta = nullptr, *ZK2 = nullptr, *Cervena = nullptr;
    QWidget* PanKarty = nullptr;
    QSpinBox* Minuta = nullptr;
    QListWidget* LHodnoceni = nullptr;
    QLabel *LNotatnik = nullptr, *LSport = nullptr, *Hracu = nullptr;
    QWidget* PanHriste = nullptr;
    QLabel* Hriste = nullptr;
    QMenu* PopupSestava = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pridejDostupneho(const QString& text, int kod);
    void vyberRadek(int radek);
    void upravVybrany(const std::function<QString(const QString&)>& zmena);
    int sport() const;
    QPixmap obrazek_;   // the pitch picture without names (blank when the file is missing)
};

void RegisterSeznamHracu();
