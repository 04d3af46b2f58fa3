#pragma once
// The user-tip summary (TFVyhodnoceniTipu, "FVyhodnoceniTipu", number 147): played tips of a date
// range per competition, hits, misses and share overall and per tip kind, either the user's own
// tips of one tip group or the tips of the web tips service's users.
#include "platform/ui/TForm.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/SouctyTipu.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class StringGrid;
namespace zdb {
class Database;
}

struct TParametrySouhrnu {
    bool Moje = true;      // own tips of the group, else the web users' tips
    int Skupina = 0;
    int Uzivatel = 0;      // web user; 0 all of them
    double OdKdy = 0, DoKdy = 0;  // DoKdy: the upper limit, the as-of date applied
};

// The summary per competition; one grouped scan of UserT.
TSouctyTipu SeberTipy(zdb::Database& db, const TParametrySouhrnu& p);

// Every user tip whose outcome is "-" or empty goes (sent ones recorded for the service).
void SmazPrazdneTipy(zdb::Database& db);
// The own tips of a group with a match date in the range, optionally only of one competition's
// seasons (soutez > 0); sent ones recorded for the service. Returns the rows deleted.
int SmazTipySkupiny(zdb::Database& db, int skupina, double odKdy, double doKdy, int soutez = 0);

class TFVyhodnoceniTipu : public TForm, public TVyhodnoceniTipuOkno {
    Q_OBJECT
public:
    explicit TFVyhodnoceniTipu(QWidget* parent = nullptr);
    ~TFVyhodnoceniTipu() override;
    void FormShow() override;

    void SeberTipy();
    void NactiSablony(int Vyber) override;
    void NactiUsers();
    void UkazZapasySouteze(int Radek);
    void VyberMojeTipy(double OdKdy, double DoKdy) override;
    TParametrySouhrnu Parametry() const;
    void RBMojeClick();
    void RBOstatniClick();
    void BTymyClick(bool vSouteziRadku);
    void BitBtn5Click();  // "Usuń typy w grupie"
    void BitBtn6Click();  // "Usuń typy w rozgrywce"

    QDateEdit *OdKdy = nullptr, *DoKdy = nullptr;
    QRadioButton *RBMoje = nullptr, *RBOstatni = nullptr;
    QWidget *PJa = nullptr, *PUzivatele = nullptr;
    QComboBox *SeznamSablon = nullptr, *CBUsers = nullptr;
    QCheckBox* CBSledovani = nullptr;
    StringGrid* Mrizka = nullptr;
    QPushButton *BitBtn1 = nullptr, *BTipyVSout = nullptr, *BTymy = nullptr, *BTymyVSoutezi = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn5 = nullptr, *BitBtn6 = nullptr;

protected:
    void FormClose(TCloseAction& action) override;

private:
    void nactiVolby();
    void ulozVolby() const;
    void ukazPanely(bool moje);
    int vybranyRadek() const;  // a data row with a name, else 0
};

void RegisterVyhodnoceniTipu();
