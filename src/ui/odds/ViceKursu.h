#pragma once
// The odds window of one match: every bookmaker's odds (one row per bookmaker and odds type)
// with their change marks, event numbers and links, the history on demand, odds typed in by
// hand and their deletion. One class serves four windows: the main one (124), one bookmaker's
// (125), and the home and away team's (161, 162).
#include "domain/odds/ViceKursuData.h"
#include "platform/ui/TForm.h"
#include "ui/odds/OddsWindows.h"

#include <QPoint>

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QPushButton;
class QToolButton;
class StringGrid;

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

    // TViceKursuOkno: reloads the odds (the match detail pane comes with its own window part).
    void VypisSestavu() override;
    // TJednaKancelarOkno
    void NastavJednuSazkovku(int kancelar) override;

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
    // Double click in column 0: that bookmaker in window 125.
    void SeznamKDblClickCell(int row, int col);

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

    int cislo_;
};

// Registers the four instances' factories.
void RegisterViceKursuForms();
