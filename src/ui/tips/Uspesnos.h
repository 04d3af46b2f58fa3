#pragma once
// Success of tips per competition season: the rows of UspSoutez (the program's per tip
// setting, the user's own tips under -1), their totals, the re-tipping of listed seasons and
// the trial of the settings marked for testing; the window TUspesnostTipu (number 23) lists them.
#include "platform/ui/TForm.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <QVariantList>

class DataGrid;
class IProgress;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
namespace zdb {
class Database;
}

inline constexpr int UspesnostTipuFormNumber = 23;
inline constexpr int NastaveniUzivatele = -1;  // UspSoutez.NastTip of the user's own tips

// Rewrites the user's rows of UspSoutez from the own tips of a tip group and odds type on
// played matches (also of ZapasT when tennis matches are kept apart), one row per season with
// a counted tip kind; a kind without tips keeps an empty share. Returns the rows written.
int SpoctiUspesnostUzivatele(zdb::Database& db, int sablona, int typKurzu, bool tenisSamost);

// What the tips list shows.
struct TFiltrUspesnosti {
    bool TipyUzivatele = false;
    int Nastaveni = 0;          // one tip setting, 0 every one
    int Sout = 0;               // only the seasons of this competition, 0 all
    int Razeni = 4;             // RaditDle's item: 0 "Typ 1" .. 8 "Rozgrywek"
    int Sport = 0;              // 0 all sports
    bool Tenis = false;         // the chosen sport's name begins with "Tenis"
    bool Sezony = false;
    int Sez = 2004, DoSez = 2005;
};
// The statement of the tips list with its bound values.
QString SqlUspesnosti(const TFiltrUspesnosti& f, QVariantList& parametry);

// Sums of the listed rows per kind "1", "10", "0", "02", "2" and in all.
struct TSouctyUspesnosti {
    static constexpr int Druhu = 5;
    long long Usp[Druhu] = {}, NeUsp[Druhu] = {};
    long long VseUsp = 0, VseNeusp = 0;
    // "r%", or "-" when the kind has no tip.
    static QString Podil(long long usp, long long neusp);
};
// Walks the open tips list from its first row and back to it.
TSouctyUspesnosti SectiUspesnost(zdb::Query& q);

// Re-tips the seasons one by one until the progress reports an interrupt; returns how many
// were re-tipped.
int ZnovuNatipujSouteze(const QList<int>& souteze, IProgress* prubeh);
// Tries every setting of the season's sport marked "Testovat": the season's Tipovani set to it
// and the season re-tipped (each run stores its success). Afterwards Tipovani is set back to
// `puvodni` and the season re-tipped with it, also when a run failed. Returns the settings tried.
int TestujNastaveni(int soutez, int puvodni);

// ---- the window ----
class TUspesnostTipu : public TForm {
    Q_OBJECT
public:
    explicit TUspesnostTipu(QWidget* parent = nullptr);
    ~TUspesnostTipu() override;

    void ZobrazUspesnost();
    void ZobrazVysledkySoutezi();
    void PrepniZobrazeni();
    void NactiNastaveni();
    void TestujNastaveni();
    // Handlers (public: tests drive them as the controls do).
    void SezChange();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void CBTipUzClick();
    TFiltrUspesnosti Filtr() const;

    bool Nez = false, NactenySporty = false, NemenSport = false;
    int PametSoutez = -1;
    QWidget *PanTip = nullptr, *PanVysl = nullptr;
    QComboBox *Sport = nullptr, *CBNast = nullptr, *Sp = nullptr;
    QButtonGroup *RaditDle = nullptr, *RaditPodle = nullptr;
    QCheckBox *Od = nullptr, *JednaSoutez = nullptr, *CBTipUz = nullptr, *Sezona = nullptr;
    QSpinBox *Sez = nullptr, *DoSez = nullptr, *Jaka = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *Button1 = nullptr,
                *Button2 = nullptr, *Vysl = nullptr;
    // Totals panel rows "1", "10", "02", "2", "0", "Wsz.": came true, not, share.
    QLabel* Souhrn[6][3] = {};
    DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    zdb::Query Tipy, Vysledky;
    TSouctyUspesnosti Soucty;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

private:
    void vytvorOvladace();
    int sportVyberu(const QComboBox* box) const;
};

void RegisterUspesnostForms();
