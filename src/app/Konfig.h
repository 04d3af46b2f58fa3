#pragma once
// The settings dialog: eight pages over GlobalSettings, GlobalColours and ResultColours. It keeps
// no copy of the settings; each control is bound to its field by one table row that says when
// the control writes it (at once, on "OK", at close, when the edit is left).
#include "platform/ui/TForm.h"
#include "store/Nastaveni.h"

#include <span>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TEditN;

inline constexpr int KonfiguraceFormNumber = 25;

enum class TKdyZapsat : unsigned char { Hned, OK, Zavreni, Opusteni };
enum class TDruhOvladace : unsigned char {
    Zaskrtnuti,   // check box: a Boolean field
    Prepinac,     // radio button: a Boolean field (checked = true) or an Int field (its value)
    Cislo,        // spin edit: an Int field
    CisloN,       // numeric edit TEditN: an Int field
    Desetiny,     // spin edit with one decimal: an Int field in tenths
    Text,         // line edit: a string field
    Vyber,        // combo box: an Int field holding the item index
};

// One control of the dialog and the field it edits.
struct TVazbaKonfigurace {
    int strana = 0;                    // page index
    const char* jmeno = nullptr;       // object name
    const char* popis = "";            // caption
    TDruhOvladace druh = TDruhOvladace::Zaskrtnuti;
    TOdkazNastaveni (*pole)(TCileNastaveni&) = nullptr;
    TKdyZapsat kdy = TKdyZapsat::Hned;
    bool obracene = false;             // a check box or radio button shows the field inverted
    int od = 0, po = 0;                // spin range; for an Int radio button `od` is its value
    const char* skupina = nullptr;     // group box title (radio buttons of a group share it)
    bool skryty = false;               // on the form, never visible
    bool vychozi = false;              // radio button checked when no button of its group matches
};

// A colour sample with the buttons that choose its text and its background colour.
struct TBarvaKonfigurace {
    int strana = 0;
    const char* skupina = nullptr;
    const char* popis = "";
    const char* tlacitkoTextu = nullptr;
    TOdkazNastaveni (*text)(TCileNastaveni&) = nullptr;
    const char* tlacitkoPozadi = nullptr;
    TOdkazNastaveni (*pozadi)(TCileNastaveni&) = nullptr;
    bool skryty = false;
};

std::span<const TVazbaKonfigurace> VazbyKonfigurace();
// The records the dialog edits, for resolving the rows' field references.
TCileNastaveni CileKonfigurace();
std::span<const TBarvaKonfigurace> BarvyKonfigurace();

class TKonfigurace : public TForm {
    Q_OBJECT
public:
    explicit TKonfigurace(QWidget* parent = nullptr);

    bool NeOd = false;   // the dialog itself fills the separator edit

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabAktualizace = nullptr;
    QPushButton* BitBtn1 = nullptr;    // "OK"
    QPushButton* BitBtn2 = nullptr;    // "Pomoc"
    QPushButton* Button2 = nullptr;    // "Standard"
    QPushButton* Button1 = nullptr;    // "Hasło do programu"
    QPushButton* Button4 = nullptr;    // "Telefon pro Synot Tip"
    QPushButton* Tiskni = nullptr;     // "Wydrukuj wszystko"
    QPushButton* Prohlizec = nullptr;  // the browser's path; opens the file dialog
    QLineEdit* Oddel = nullptr;
    QLabel* Adresar = nullptr;
    QLabel* VPamet = nullptr;
    QLabel* VzorTabulky = nullptr;     // font samples
    QLabel* VzorTisku = nullptr;

    // The control of a table row, by its object name.
    template <class T> T* ovladac(const char* jmeno) const { return findChild<T*>(QLatin1String(jmeno)); }

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void TiskniClick();
    void ProhlizecClick();
    void OddelChange();
    void ListaClick();
    void WEBZjistovatClick();

    // Selects a page (0 is "Aktualizacja").
    void ZobrazStranku(int strana);
    // Loads every control from the records.
    void Nacti();

private:
    void vytvorOvladace();
    void zapis(TKdyZapsat kdy);
    void vyberBarvu(int* barva);
    void nactiRadek(const TVazbaKonfigurace& v);
    void vyberPismo(TPismo& pismo, QLabel* vzor);
    void ukazBarvy();
};

// The free physical memory as the memory label shows it.
QString PopisPameti();
// The three files "Standard" deletes: the configuration file, the form storage file of the
// program folder and the grid column file of the data folder.
QStringList SouboryStandardu();
// Registers the dialog's factory with the form registry.
void RegisterKonfiguraceForm();
// Opens the dialog (made when missing, starting on "Aktualizacja"); `aktualizace` selects that
// page also in a dialog already open.
TKonfigurace* UkazKonfiguraci(bool aktualizace = false);
