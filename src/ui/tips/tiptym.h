#pragma once
// Tips by team (TFTipTym, "FTipTym", number 155): the user's own tips of one tip group counted
// per team, for or against it, by the side the tip backs and by whether that side was the
// favourite or the outsider by its odds.
#include "platform/ui/TForm.h"
#include "domain/tips/tiptym.h"
#include "ui/tips/SouctyTipu.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
namespace zdb {
class Database;
}

inline constexpr int TipTymFormNumber = 155;

struct TParametryTipuTymu {
    int Skupina = 0;
    bool JenJednaSoutez = false;
    int JakaSoutez = 0;
    double OdKdy = 0, DoKdy = 0;  // DoKdy: the upper limit, the as-of date applied
    bool NaTym = true;            // "Na zespoł", else "Przeciw zespołowi"
    double KFavorit = 1.5, KOutsider = 2.5;
};

// The odds of the home (true) or away side's win of a tip row's match at its date.
using TKursStrany = std::function<double(int zapas, double datum, bool domaci)>;
// The win odds of the side through TipOdds (odds type 0).
double KursStranyTipu(int zapas, double datum, bool domaci);

// Counts the played own tips of the group in the range per team.
TSouctyTipu SeberTipyTymu(zdb::Database& db, const TParametryTipuTymu& p,
                          const TKursStrany& kurs = KursStranyTipu);

class StringGrid;

class TFTipTym : public TForm {
    Q_OBJECT
public:
    explicit TFTipTym(QWidget* parent = nullptr);
    ~TFTipTym() override;
    void FormShow() override;

    void NactiSablony(int Vyber);
    void SeberTipyTymu();
    void UkazZapasyTymu(int Radek);
    TParametryTipuTymu Parametry() const;

    bool JenJednaSoutez = false;
    int JakaSoutez = 0;

    QDateEdit *OdKdy = nullptr, *DoKdy = nullptr;
    QDoubleSpinBox *KFavorit = nullptr, *KOutsider = nullptr;
    QRadioButton *RBNaTym = nullptr, *RBProtiTymu = nullptr;
    QComboBox* SeznamSablon = nullptr;
    StringGrid* Mrizka = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

protected:
    void FormClose(TCloseAction& action) override;

private:
    void nactiVolby();
    void ulozVolby() const;
    int vybranyRadek() const;  // a data row with a name, else 0
};

void RegisterTipTym();
