#pragma once
// The match list of the current season: every match of the season's buffer under the chosen
// restrictions (team, venue, group, part, dates, rounds, outcome, tip success), counted by
// outcome, with the tip summary, printing, links to the bookmakers' pages and a drag onto the
// ticket. It reads the buffers only and never writes a match.
#include "domain/matches/SeznZap.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TForm.h"
#include "ui/matches/MatchWindows.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>

class EmptyHint;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QWidget;
struct JedenZapas;

inline constexpr int SeznamZapasuHelp = 10;

enum TTypSeznamu { Vse, Doma, Venku, Dohromady, DvaSouperi };

struct TypSeznamuZapasu {
    double OdKdy = 0;
    double DoKdy = 0;
    TTypSeznamu Typ = Vse;
    union {
        int Tym1 = 0;
        int Tym;   // the team of the kinds other than DvaSouperi
    };
    int Tym2 = 0;
};

// The list shows odds (the state of "Kursy" while the window is prepared, shown or active).
extern bool MatchListOdds;

// A match put on the current ticket (TUvod.PridejZapasSpec's arguments).
struct TPridejZapas {
    int Soutez = 0, TypKursu = 0, KodHos = 0, KodDom = 0, Zapas = 0, Tip = 0;
    QString Domaci, Hoste;
    double Kurs = 0, Cas = 0, Datum = 0;
    // A special bet: its event code and, when its outcome is not a number, the outcome's text
    // (the main window's CisloUdTiket and TipTiket while the item is added).
    QString CisloUdTiket, TipTiket;
};
// The main window's ticket installs it; unset, "Na kupon" does nothing.
extern std::function<void(const TPridejZapas&)> PridejZapasNaTiket;

class TSouhrnTipu;

class TSeznamZapasu : public TForm, public TSeznamZapasuOkno {
    Q_OBJECT
public:
    explicit TSeznamZapasu(QWidget* parent = nullptr);
    ~TSeznamZapasu() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // ---- interface ----
    void Inicializuj();
    void NactiDoSeznamu();
    void OmezZapasy();
    void OmezZapasyVyber(bool omezDat, bool omezKol, int odDat, int doDat, int odKol, int doKol);
    // The limits of the restriction window (its date box; its round box when it has one).
    void OmezZapasyVyber() override;
    // The openers: the list of one team (restriction combo `omez`), from the league table with
    // its limits, from the tips windows with the user-tip buttons pressed.
    void UkazTym(const QString& jmeno, int kod, int omez);
    void ZTabulky(const QString& jmeno, int kod, int omez, bool omezDat, int odDat, int doDat, int horniDatum,
                  bool omezKol, int odKol, int doKol) override;
    void NastavRank(bool Ano) override;
    void UkazTipy(const QString& jmeno, int kod) override;
    void DoSestavy(bool Dalsi) override;
    void TiskZap(bool Vybrane);
    void TiskDetailu(bool SRozhodcimi);
    void ObnovSeznam();
    void NastavSloupce();
    void UkazSouhrnTipu();
    void NastavPoradiKurzu();

    // Commands.
    void PredSezona();
    void DalsiSezona();
    void KvalClick();
    void ZmensiClick();
    void TabulkaClick();
    void KurzyZapasu(bool dvojklik);
    void NaKuponClick();
    void TymChange();
    void OmezChange();
    void CastChange();

    // ---- state ----
    int KodTymu = 0;
    bool OOmezDat = false;
    int OOdDat = 0, ODoDat = 0, OMinDat = 0, OMaxDat = 0;
    bool OOmezKol = false;
    int OOdKol = 0, ODoKol = 0, OMinKOl = 0, OMaxKol = 0;
    int MinSoutez = 0;
    bool DalsiKolo = false, NePlay = false, Neomezuj = false, NemenKazdyZapas = false;
    bool TedJsemUkazoval = false, JeDatum = false, JeCas = false;
    QString LKancelar, TXTSoutez;
    int MysX = 0, MysY = 0;
    int SlKurzy = -1, SlK0 = 1, SlK2 = 2, SlK10 = 3, SlK02 = 4, SlK12 = 5;
    int SlTipy = -1, SlPozn = -1, SlSety = -1, SlBodRozdil = -1, SlCasti = -1;
    int PZap = 0, PDom = 0, PRem = 0, PHos = 0, PDomP = 0, PHosP = 0, PDal = 0, PDos = 0;
    TypSeznamuZapasu TypSeznamu;
    TSezonaSeznamu Sezona;
    TTipStats Uspesnost{};
    QList<int> KodyZapasu;   // match code of grid row r at r - 1

    // ---- controls ----
    QMenuBar* Menu = nullptr;
    QMenu *MPokaz = nullptr, *MDruk = nullptr;
    QAction *MKursy = nullptr, *MPodporky = nullptr, *MTypy = nullptr, *MSouhrn = nullptr;
    QAction *MCasti = nullptr, *MPolovina = nullptr, *MPozn = nullptr, *MRank = nullptr;
    QAction *MRozdil = nullptr, *MNeodehrane = nullptr, *MOdkaz = nullptr, *MPlayOff = nullptr;
    QAction *MPosledni = nullptr, *MBarevne = nullptr, *MFiltr = nullptr, *MDetaily = nullptr;
    QAction *MTabulka = nullptr, *MZmensi = nullptr, *MSpis = nullptr, *MSeDetaily = nullptr;
    QAction *MRozhodci = nullptr, *MZavrit = nullptr;
    QComboBox *CBTymy = nullptr, *CBOmez = nullptr, *CBSkupiny = nullptr;
    QWidget *PSkupiny = nullptr, *PBok = nullptr;
    QPushButton *BPred = nullptr, *BDal = nullptr, *BKval = nullptr, *BNaKupon = nullptr;
    QPushButton *BZapasu = nullptr, *BRemis = nullptr, *BDomaci = nullptr, *BHoste = nullptr;
    QPushButton *BDomaciP = nullptr, *BHosteP = nullptr, *BSkore = nullptr, *BNaZapas = nullptr;
    QPushButton *BProgOK = nullptr, *BProgKO = nullptr, *BVyOK = nullptr, *BVyKO = nullptr;
    QCheckBox* CHCast = nullptr;
    QSpinBox* SECast = nullptr;
    QLabel* LPrumKurs = nullptr;
    StringGrid* Mriz = nullptr;
    EmptyHint* PrazdnyStav = nullptr;   // over the grid while it lists no match
    TSouhrnTipu* Souhrn = nullptr;

    // The row's match code (0 for no data row).
    int KodZapasuRadku(int row) const;
    // Part mode: "Část spotkania" checked.
    bool RezimCasti() const;
    // The current season's code (the main window's selection).
    static int AktualniSoutez();

    // The grid's mouse: position, hand cursor and clicks on the bookmaker links.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAction* volba(const QString& text, bool checked, void (TSeznamZapasu::*handler)());
    void sloupceAZnovu();
    // Widens the window, within the screen, until the grid shows the score of its rows whole.
    void ukazSkore();
    void prejdiNaSezonu(int kam);
    void kurzyClick();
    void podporkyClick();
    void typyClick();
    void souhrnClick();
    void playOffClick();
    void posledniClick();
    void vyplnRadek(const JedenZapas& z, StringGrid::Row& r, bool odehrano, bool castMode, int gd, int gh,
                    double& soucetRemiz, int& pocetRemiz);
    void nactiCasti();
    void nastavTlacitka();
    void hlidejVylucne(QPushButton* b);
    // Mouse and painting hooks of the grid (display file).
    void napojMriz();
    void vyberRadku(int row);
    bool jeOdkaz(int col, int row, bool proPodtrzeni) const;
    void klikNaOdkaz(int col, int row);
    int vybranyRadek() const;

    // A team's place and points in the stored table of a date and round (false: none). Each
    // snapshot met is read whole once per rebuild.
    bool poradi(int tym, int datum, int kolo, bool bezDal, int& misto, int& bodu);
    QHash<quint64, QHash<int, std::pair<int, int>>> snimky_;
    QHash<int, std::array<int, 24>> casti_;   // part scores of the season's matches
    int castiSoutez_ = -1;
    int vyska_ = 0;   // height before shrinking
    bool pripraveno_ = false;
};

// The floating tip summary.
class TSouhrnTipu : public QWidget {
    Q_OBJECT
public:
    explicit TSouhrnTipu(QWidget* parent = nullptr);
    void Ukaz(const TSouhrnTipuTexty& t);
    void setDruhyViditelne(bool on);
    QLabel *LOK[2] = {}, *LKO[2] = {}, *LPOK[2] = {}, *LPKO[2] = {};
    QLabel* LDruh[2][6][3] = {};
    QWidget *PUzivatel = nullptr, *PDruhy[2] = {};
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The first show sizes it to its texts and puts it inside the list's top right corner.
    void showEvent(QShowEvent* e) override;

private:
    bool umisteno_ = false;
};

void RegisterSeznamZapasuForm();
