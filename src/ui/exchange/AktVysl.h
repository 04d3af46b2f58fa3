#pragma once
// TAktualizaceVysledku ("Aktualizacja wyników", number 69): loads the update files of a folder
// (the download window's day folder, a folder of the command line, an update CD) through the
// competition window's pack driver, shows the update's information and installs a new program
// file found with it.
#include "platform/ui/TForm.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class Session;

// The folder of the running program (replaceable for tests).
extern std::function<QString()> SlozkaProgramu;

// InovujEXE of the update window: installs the program file found in `KdeJsou` (Disketa: an
// update CD whose change notes are shown first and which asks before using it; Ticho: no closing
// notice). True when the updater was started and the program is to end.
bool InovujProgram(Session& S, const QString& KdeJsou, bool Disketa, bool Ticho);

// What the window asks of the main window.
struct TUvodAktualizace {
    std::function<void()> Prepocitej;                  // re-tipping and tables after a load
    std::function<bool()> MuzuZondalEXE;               // a program file may be offered
    std::function<void(bool)> NastavMuzuZondalEXE;
    std::function<void()> PoZkracene;                  // the last-update label after a short update
    // The download window run unattended (TUvod::Stahni): the complete update of the last `Dni`
    // days, 0 the fixtures, -1 the clubs' squads, -30 the monthly file.
    std::function<void(int Dni)> Stahni;
};

class TAktualizaceVysledku : public TForm, public TAktualizaceVysledkuOkno {
    Q_OBJECT
public:
    explicit TAktualizaceVysledku(Session& S, QWidget* parent = nullptr);
    ~TAktualizaceVysledku() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    QStackedWidget* Strana = nullptr;
    // page 0
    QPushButton* TlInfo = nullptr;
    QPushButton* TlZkracena = nullptr;
    QPushButton* TlNast = nullptr;
    QPushButton* BInternet = nullptr;     // "Wgraj z Internetu"
    QPushButton* BCD = nullptr;           // "Wgraj z CD-ROMu"
    QPushButton* BJedenSoubor = nullptr;  // "Wczytaj jeden plik"
    QPushButton* BSpakovat = nullptr;     // "Spakować rozgrywki"
    QPushButton* BPrehled = nullptr;      // "Przegląd aktualizacji"
    QPushButton* BSmazat = nullptr;       // "Usuń stare pliki VSL"
    QPushButton* BDetaily = nullptr;      // "Wczytaj szcz. o klubach i tenisistach"
    QPushButton* BInstalace = nullptr;    // "INSTALACJA ONLINE"
    QPushButton* BAktVse = nullptr;       // "Aktualizuj wszystko"
    QLabel* LMocSoub = nullptr;
    // page 1
    QListWidget* Soubory = nullptr;
    QCheckBox* Rychla = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Wczytaj"
    QPushButton* Vse = nullptr;      // "Wsz."
    QPushButton* BitBtn4 = nullptr;  // "Wstecz"
    // page 2
    QListWidget* SeznamHotovo = nullptr;
    QPushButton* BitBtn5 = nullptr;  // "OK"
    // page 3
    QLabel *TXTDatum = nullptr, *TXTPoradi = nullptr, *TXTDalsi = nullptr, *TXTEXE = nullptr;
    QComboBox* CDDisk = nullptr;     // the folder (mount point) of the update CD
    QPushButton* BitBtn2 = nullptr;  // "Informacje"
    QPlainTextEdit* CDSoubor = nullptr;
    QPushButton* BNove = nullptr;
    QPushButton* BNovaVerze = nullptr;
    QPushButton* BitBtn7 = nullptr;  // "OK"
    QPushButton* BitBtn8 = nullptr;  // "Wstecz" (hidden)

    QString KdeJsou, Soubor, CDSlozka;
    bool Dal = false, Konec = false;
    TUvodAktualizace Uvod;
    // The unpacking of one file through the competition window's driver; replaceable for tests.
    // True when the file is loaded (nothing cancelled, stopped or failed).
    std::function<bool(const QString& Soubor, bool NeukazujSeznam)> Rozbal;

    // TAktualizaceVysledkuOkno
    void NactiAdresar(const QString& Slozka) override;
    void NactiAdresar(bool Disketa, bool Stazeno, const QString& Cesta) override;
    void VseClick() override;
    void BitBtn1Click();
    void UkazVelikostAktualizaci();
    void NactiInfoCD();
    void BNoveClick();
    void BNovaVerzeClick();
    void TlZkracenaClick();
    void BCDClick();
    void BJedenSouborClick();
    void BSpakovatClick();
    void BPrehledClick();
    void BSmazatClick();
    void BDetailyClick();
    void BInstalaceClick();
    void BAktVseClick();

private:
    void kopirujCD(const QString& cd, const QString& cesta);
    void povolPrikazy();
    void nacti(const QStringList& soubory);
    void ctiInfo(const QString& cesta);
    Session& S_;
    bool zaviram_ = false;
    bool nacteno_ = false;
};

// Registers the window's factory; each new window gets the main window's hooks.
void RegisterAktualizaceVysledku(TUvodAktualizace Uvod);
