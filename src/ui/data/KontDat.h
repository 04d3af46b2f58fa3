#pragma once
// The data integrity check: fourteen checks of the links between the tables, each walking its
// table and reporting (and, in a repair run, mending) rows that point nowhere. The check is a
// plain class the window TKontrolaDat drives; it logs through OnLine and reports its progress
// through OnProgress, where the window keeps itself alive.
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TData;
class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
namespace zdb { class Table; }

inline constexpr int KontrolaDatFormNumber = 113;
inline constexpr int PocetKontrol = 14;

class TIntegrityCheck {
public:
    explicit TIntegrityCheck(TData& data);

    // The list items and the log names of the checked tables, in list order.
    static const QStringList& NazvyKontrol();
    static const QStringList& NazvySouboru();
    static const QString FatalniRadek;

    std::array<bool, PocetKontrol> Zapnuto{};  // which checks run (all by default)
    bool Opravovat = false;                    // repair run: without it nothing is changed
    bool Stopka = false;                       // the running check finishes, later ones are skipped
    int CChyb = 0, CVarovani = 0, COpr = 0;
    QStringList Hlaseni;                       // the log

    // Every log line as it is added; the progress "row of count" at rows 1, 1001, 2001...
    std::function<void(const QString&)> OnLine;
    std::function<void(int row, int count)> OnProgress;

    // One run: counters and log cleared, duplicate master-code mappings (repair runs only),
    // the ticked checks in list order and the final summary.
    void Run();
    // "Zastavit": logs the stop and sets Stopka.
    void Zastav();

private:
    struct Lookups;
    void pridej(const QString& line);
    void souhrn(int chyb, int varovani);
    void kontrola(int i, const std::function<void(int& chyb, int& varovani)>& telo);
    // Walks the table from its first row; `kolo` returns true when it deleted the current row,
    // which leaves the cursor on the following row for the next round.
    void projdi(zdb::Table& t, const std::function<bool()>& kolo);
    bool smaz(zdb::Table& t, const QString& radek, bool pocitat = true);
    void smazDuplicitniMapovani();

    void k0Souteze(int& E, int& W);
    void k1TymSesk(int& E, int& W);
    void k2TymyLig(int& E, int& W);
    void k3Tymy(int& E, int& W);
    void k4Zapasy(int& E, int& W);
    void k5Goly(int& E, int& W);
    void k6Sestavy(int& E, int& W);
    void k7Vylouc(int& E, int& W);
    void k8Rizeno(int& E, int& W);
    void k9Ctyrhry(int& E, int& W);
    void k10Zebricek(int& E, int& W);
    void k11SkupTymy(int& E, int& W);
    void k12Rozsir(int& E, int& W);
    void k13Hrali(int& E, int& W);
    void zapasyTabulky(const QString& tabulka, bool tenisova, int& E);

    TData& data_;
};

// The window of the check (form 113).
class TKontrolaDat : public TForm {
    Q_OBJECT
public:
    explicit TKontrolaDat(QWidget* parent = nullptr);
    ~TKontrolaDat() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;
    void changeEvent(QEvent* event) override;

    QPushButton* TlKont = nullptr;   // "Kontrola danych"
    QPushButton* TlZpet = nullptr;   // "Wstecz"
    QPushButton* BitBtn3 = nullptr;  // "Zastavit"
    QPushButton* BitBtn4 = nullptr;  // "Do pliku"
    QPushButton* BitBtn5 = nullptr;  // "Pomoc"
    QPushButton* BitBtn6 = nullptr;  // "Wybierz wsz."
    QPushButton* BitBtn7 = nullptr;  // "Znieś wszystko"
    QStackedWidget* Str = nullptr;   // pages "Prvni" (options) and "Druha" (log)
    QWidget* Prvni = nullptr;
    QWidget* Druha = nullptr;
    QListWidget* Seznam = nullptr;   // the fourteen checks
    QMenu* SeznamMenu = nullptr;
    QAction* Vybratve1 = nullptr;    // "Wybierz wsz."
    QCheckBox* Opravovat = nullptr;  // "Poprawić błędy"
    QListWidget* Hlaseni = nullptr;  // the log
    QStatusBar* Pata = nullptr;

    bool Stopka = false;
    int CChyb = 0, CVarovani = 0, COpr = 0;

    void TlKontClick();
    void TlZpetClick();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();

    // The check of the running run (nullptr between runs); tests hook its progress.
    TIntegrityCheck* Kontrola() { return kontrola_; }
    // Called with every check made by a run before it starts.
    std::function<void(TIntegrityCheck&)> PredBehem;

private:
    void nastavVse(bool zapnout);
    TIntegrityCheck* kontrola_ = nullptr;
};

// Registers the window's factory (number 113).
void RegisterKontrolaDatForm();
// Saves log lines as a Windows-1250 text file; false when it cannot be written.
bool UlozHlaseni(const QStringList& radky, const QString& soubor);
