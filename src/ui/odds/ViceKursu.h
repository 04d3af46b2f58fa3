#pragma once
// The odds window of one match: every bookmaker's odds (one row per bookmaker and odds type)
// with their change marks, event numbers and links, the history on demand, odds typed in by
// hand and their deletion. One class serves four windows: the main one (124), one bookmaker's
// (125), and the home and away team's (161, 162).
#include "domain/odds/ViceKursuData.h"
#include "platform/ui/TForm.h"
#include "ui/odds/OddsWindows.h"

#include <QPoint>
#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class StringGrid;
struct TSestavaZapasu;

inline constexpr int ViceKursuDomaciFormNumber = 161;
inline constexpr int ViceKursuHosteFormNumber = 162;

class TFViceKursu : public TForm, public TViceKursuOkno, public TJednaKancelarOkno {
    Q_OBJECT
public:
    // `cislo`: the window's registry number (124, 125, 161 or 162).
    explicit TFViceKursu(int cislo, QWidget* parent = nullptr);
    ~TFViceKursu() override;

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // TViceKursuOkno: the match detail pane with the odds grid and the market panel reloaded.
    void VypisSestavu() override;
    // The market analysis panel of match `Kod` for odds type `TypKursu` seen from `KodDom`.
    void ZobrazAnalyzu(int Kod, int TypKursu, int KodDom);
    // TJednaKancelarOkno
    void NastavJednuSazkovku(int kancelar) override;
    void NastavJakyTym(int Tym) override { JakyTym = Tym; }
    void NastavTXT(const QString& Text) override { TXT = Text; }

    // Loads match `Jaky` seen from team `DomaciTym` (0: its home team); an unknown match leaves
    // the window as it was.
    void NactiZapas(int Jaky, int DomaciTym);

    // Manual entry: a new bookmaker row, saving typed odds, deleting the selected posting.
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    // Switches.
    void VseKurClick();
    void KonKurClick();
    void KurTypClick();
    void CBVseClick();
    void MOdkazyClick();
    void MOddelitClick();
    void BMClick();
    void BNahoreClick();
    void SpecKClick();
    // Grid actions: column 0 opens that bookmaker in window 125; an odds cell drops the
    // user's tip on it or puts the match with those odds on the ticket.
    void SeznamKDblClickCell(int row, int col);
    void SpeedButton1Click();
    void SeznamKClickCell(int row, int col);
    void SeznamKAnchorClick(int row, int col, const QString& anchor);
    void BitBtn4Click();
    // Fills DraggedMatch for a drag from the current cell; false when there is nothing to drag.
    bool ZacniTah();

    // Commands and navigation.
    void ZVyslClick();
    void BPredClick();
    void BDalClick();
    void MJednaClick();
    void MVsechnyClick();
    void Kurz12Click();
    void ZDvojTipyClick();
    void MKartyClick();
    void WTipyDblClick();
    void StrelciVseDblClick();
    void Editovatzpas1Click();
    void TLClick();
    void Lupa1Click();
    void Otevtwebkancele1Click();
    void BUpdateClick();
    // Which commands can run: their windows registered, fresh odds installed.
    void PovolPrikazy();

    // Layout handlers of the pane.
    void PHodnResize();
    void PVysledekResize();

    int cislo() const { return cislo_; }

    // Public fields of the window.
    QString TXT;
    int JakyTym = 0;
    int Sazkovka = 0;
    int TedTyp = 0;
    bool JednaSazkovka = false;
    bool ProhTip = false;
    QPoint BodMys;
    int KodSouteze = 0;
    int SkD = 0, SkH = 0;
    QString Domaci, Hoste;
    double Datum = 0;
    bool Odehrano = false;
    bool PProdl = false;
    int Kolo = 0;
    int PoctyGolu = 0;

    // Controls.
    QFrame* PanKur = nullptr;
    StringGrid* SeznamK = nullptr;
    QFrame* PPodKur = nullptr;
    QFrame* Dole = nullptr;   // its "Tag" property holds the type of "Tylko takie kursy"
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BM = nullptr, *SpecK = nullptr;
    QToolButton* BNahore = nullptr;
    QCheckBox* CBVse = nullptr;
    QMenu* PMenu = nullptr;
    QAction *VseKur = nullptr, *KonKur = nullptr, *KurTyp = nullptr, *MJedna = nullptr, *MVsechny = nullptr,
            *Otevtwebkancele1 = nullptr, *MOdkazy = nullptr, *Editovatzpas1 = nullptr, *MOddelit = nullptr,
            *ZDvojTipy = nullptr, *Kurz12 = nullptr, *Lupa1 = nullptr;

    // The match detail pane.
    QFrame* PanSout = nullptr;
    QLabel* LPanSout = nullptr;   // the title line (the panel's caption)
    QToolButton *BPred = nullptr, *BDal = nullptr;
    QFrame *PVysledek = nullptr, *Hor = nullptr, *PHodn = nullptr, *PanSes = nullptr, *PZadani = nullptr;
    QLabel* Soup = nullptr;
    QSpinBox *GD = nullptr, *GH = nullptr;
    QLabel* DV = nullptr;
    QPushButton *TL = nullptr, *Tl1 = nullptr;
    QCheckBox* PP = nullptr;
    std::array<QLabel*, 10> LL{};
    QTreeWidget* LHrac = nullptr;
    QListWidget* StrelciVse = nullptr;
    QMenu* MK = nullptr;
    QAction* MKarty = nullptr;
    QScrollArea* Scroll = nullptr;
    QPlainTextEdit* Sestavy = nullptr;
    QLabel* PDole = nullptr;
    // The market analysis panel.
    QFrame* PAnalyza = nullptr;
    QLabel *LMaxOdchylka = nullptr, *LKO = nullptr, *LMaxOdchylkaV = nullptr, *LKOV = nullptr,
           *LMaxOdchylkaHist = nullptr, *LKMaxH = nullptr, *LMinOdchylkaHist = nullptr, *LKMinH = nullptr,
           *LHlad1 = nullptr, *LHladVse = nullptr, *LVypsano = nullptr, *LPrumKurs = nullptr,
           *LMaxKursy = nullptr, *LMinKursy = nullptr, *WTipy = nullptr;
    // Switches and commands.
    QToolButton *ZVysl = nullptr, *ZKurs = nullptr, *ZAnal = nullptr, *BUpdate = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn4 = nullptr;

    int doleTag() const;
    void setDoleTag(int tag);

private:
    bool domaciNeboHoste() const { return cislo_ == ViceKursuDomaciFormNumber || cislo_ == ViceKursuHosteFormNumber; }
    int sloupcuKurzu() const;
    int tipSloupce(int col) const;          // tip code 1..6 of an odds column
    void zahlavi();                          // header texts by K110
    void viditelnostSloupcu(bool remizy);
    void nactiVlastnosti();
    void ulozVlastnosti();
    // Grid hooks.
    void barvaBunky(int row, int col, struct GridCell& cell);
    void kresliBunku(class QPainter& p, int col, int row, const QRect& r);
    void hint(int row, int col, QString& text);
    void rawCompare(int col, int row1, int row2, int& result);
    double nejvyssi(int col) const;
    // Builders of the window's parts (ViceKursuAnalyza.cpp, ViceKursuSestava.cpp, ViceKursuPrikazy.cpp).
    void vytvorAnalyzu();
    void vytvorSestavu();
    void vytvorPrikazy();
    void ukazSestavu(const TSestavaZapasu& v);
    void ukazDlazdice(const TSestavaZapasu& v);
    void vysky();
    // Grows the window to show every row of the grid and whole labels, within the screen.
    void velikostPodleObsahu();
    void jinyZapas(int kod);
    void otevriKancelar(bool jedna, int kancelar);
    // The outcome text ("1", "10", ...) of an odds column for the grid actions.
    QString tipSloupceAkce(int col) const;
    // The ticket bookmaker switch and the Synot Tip codes after a match went onto the ticket.
    void poPridaniNaTiket(int kancelar);

    int cislo_;
};

// Registers the four instances' factories.
void RegisterViceKursuForms();
