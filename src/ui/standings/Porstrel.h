#pragma once
// The players tables window: points, goalkeepers, sendings-off, teams and ratings of the
// main window's season (or of all its competition's seasons from a year), with filters,
// column choice, sorting, find, printing and the HTML fragments.
#include "platform/ui/TForm.h"
#include "domain/standings/PorstrelVypocet.h"

#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QToolButton;
class StringGrid;

inline constexpr int TabulkaStrelcuFormNumber = 33;

// One column of the column register.
struct TZobrazit {
    QString Nadpis;   // caption, also the column's identity
    int Sloupec = -1; // grid column it was last placed at
    int Sirka = 0;
    bool Muzu = false;   // makes sense in the view with the season's data
    bool Videt = false;  // chosen by the user
};

class TTabulkaStrelcu : public TForm {
    Q_OBJECT
public:
    explicit TTabulkaStrelcu(QWidget* parent = nullptr);
    ~TTabulkaStrelcu() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // Grid column of a register caption, -1 when not placed.
    int SloupecMriz(const QString& Ceho) const;
    // The HTML fragments Kam + ".htm" (and Kam + "_tt.htm"); false when a file cannot be
    // written (the error is shown).
    bool ExpTulim(const QString& Kam);

    void PripravZobrazeni();
    void ZobrazHrace();
    void UrciSloupce();
    void VychoziRazeni();
    void SeradMrizku();
    void TabSetChange();
    void NactiZobrazeni();
    void UlozZobrazeni();
    void NactiVolbuSloupcu();
    void BNajitClick();
    void Button2Click();       // the player window of the selected row
    void Tiskni1Click();
    QString TitulekTisku() const;
    void PlayOffClick();
    void Prepocitej();         // the refresh buttons and ZaKlub: count again
    void CBRaditChange();
    QString Pohled() const;    // caption of the selected tab
    TPohledStrelcu JakyPohled() const;
    // The path of Konfig/ZobrHrac.dat in the data folder.
    static QString SouborZobrazeni();

    TPorstrel V;  // the computation and its lists

    // ---- controls ----
    QTabBar* TabSet = nullptr;
    QTabWidget* Stranky = nullptr;
    StringGrid* Tab = nullptr;
    QLabel *LGolu = nullptr, *LAsist = nullptr, *LZlute = nullptr, *LCervene = nullptr;
    QCheckBox* ZaKlub = nullptr;
    QCheckBox *JenZTymu = nullptr, *VybTymu = nullptr, *PodlePostu = nullptr, *ZeZeme = nullptr, *VybStatu = nullptr;
    QComboBox *Tymy = nullptr, *CBPost = nullptr, *Narodnost = nullptr;
    QLineEdit* ENajit = nullptr;
    QPushButton* BNajit = nullptr;
    QGroupBox* PlayOff = nullptr;
    QRadioButton *PlayOffVse = nullptr, *PlayOffBez = nullptr, *PlayOffJen = nullptr;
    QCheckBox* CBZeVsech = nullptr;
    QLabel *LOd = nullptr, *LDo = nullptr;
    QDateEdit *Od = nullptr, *Do = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QWidget* StrUstavit = nullptr;  // page "Ustawiać"
    QLabel* LRadit = nullptr;
    QComboBox* CBRadit = nullptr;
    QCheckBox *CBPrumer = nullptr, *CBZobrazitVse = nullptr;
    QListWidget* CoZ = nullptr;
    QPushButton *BPouzit = nullptr, *BitBtn5 = nullptr;
    QCheckBox* VsechnyHrace = nullptr;
    QSpinBox* KolikHracu = nullptr;
    QLabel* LGraczy = nullptr;
    QPushButton* Tiskni1 = nullptr;
    QCheckBox* HistTab = nullptr;
    QSpinBox* OdRoku = nullptr;
    QToolButton* SpeedButton2 = nullptr;

    // ---- state ----
    std::vector<TZobrazit> Zobrazit;  // the column register
    bool Nezobrazuj = false, Zobrazeno = false, Znova = true, NeberKlik = false;
    int SloupecRazeni = 4;
    int MinSezona = -1;         // season and tab of the last preparation
    QString MinPohled;
    QString Z_GOL = QStringLiteral("Gólů");
    int cUspesnostZasahu = -1, cGoluNaZapas = -1;
    double Goly = 0, Asistence = 0;  // totals of the last fill
    int KartyZ = 0, KartyC = 0;

private:
    void vytvorOvladani();
    void nactiTymy();
    void nactiNarodnosti();
    void procistiNarodnosti();
    void nactiPosty();
    void umistiSloupec(const QString& nadpis, int& sloupec, int sirka);
    void rozlozSloupce();
    int pocetSloupcu() const;
    TZobrazit* zaznam(const QString& nadpis);
    bool videt(const QString& nadpis) const;
    void nastavNastaveni();
    void spocti();
    void napis(int radek, const QString& nadpis, const QString& text);
    void prekresli();
    QString napoveda(int sloupec) const;
    int vybranyTym() const;
    int vybranaZeme() const;
    int vybranyPost() const;
    int soutez() const;
};

void RegisterTabulkaStrelcuForm();
