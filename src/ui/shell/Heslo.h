#pragma once
// The password dialog (program password, a new ticket series and a series password) and the
// program password, kept as a salted digest in the reserved row of TYMSESK (Seskupeni -2).
#include "platform/ui/TForm.h"
#include "store/Hesla.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace zdb { class Database; }

// ---------------------------------------------------------------- the program password
inline constexpr int SeskupeniHesla = -2;

struct TUlozeneHeslo {
    enum Stav { Zadne, Zaznam, Stare, Poskozene };
    Stav stav = Zadne;
    QString zaznam;   // the digest record (Zaznam)
    QString stare;    // the plain text older data kept in TYM (Stare)
    bool nastaveno() const { return stav == Zaznam || stav == Stare; }
};

TUlozeneHeslo NactiHesloProgramu(zdb::Database& db);
// True when `zadane` is the program password. A plain text of older data that matches is
// replaced by a digest record at once.
bool OverHesloProgramu(zdb::Database& db, const QString& zadane);
// Stores a digest of `heslo` in the row (appended when missing); an empty text removes the
// password.
void UlozHesloProgramu(zdb::Database& db, const QString& heslo);

// The message shown when the stored record cannot be read.
QString ZpravaPoskozenehoHesla();

// ---------------------------------------------------------------- the dialog
class TZadejHeslo : public TForm {
    Q_OBJECT
public:
    explicit TZadejHeslo(QWidget* parent = nullptr);

    // The caller's mode: Vytvarim false = entry (1); Vytvarim and not JenHeslo = new series (2);
    // both = password only with a check entry (3).
    bool Vytvarim = false;
    bool JenHeslo = false;
    bool MamHeslo = false;   // a password was confirmed with "OK"
    bool Vytvorit = false;   // "OK" on the series page with a name

    QStackedWidget* Stranky = nullptr;
    QWidget* StrHeslo = nullptr;
    QWidget* StrNova = nullptr;
    QLabel* Label1 = nullptr;     // "Wpisz hasło:"
    QLabel* TXT1 = nullptr;       // "Jeszcze raz:"
    QLineEdit* Maska = nullptr;
    QLineEdit* Maska1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "OK"
    QPushButton* BitBtn2 = nullptr;   // "Wstecz"
    QLineEdit* Nazev = nullptr;
    QPushButton* Button1 = nullptr;   // "Hasło ..."
    QPushButton* BitBtn3 = nullptr;   // "OK"
    QPushButton* BitBtn4 = nullptr;   // "Wstecz"

    // Prepares the pages for the mode. Runs when the dialog is shown: an activation later in
    // the same showing would wipe what the user typed.
    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();
    void BitBtn3Click();
    void BitBtn4Click();

    // Mode 1 with a caption and an empty edit; true when "OK" was pressed, the text in `heslo`.
    bool ZeptejSe(const QString& caption, QString& heslo);

private:
    bool mode2() const { return Vytvarim && !JenHeslo; }
};

// The dialog, made once (owned by the main window when it exists) and reused.
extern TZadejHeslo* ZadejHeslo;
TZadejHeslo* DialogHesla();

// The check when the main window is shown: false when the user gave up ("Wstecz"), and then
// ProgramClosing is set. A damaged record is reported and counts as no password.
bool KontrolaHeslaPriStartu(zdb::Database& db);
// "Hasło do programu": asks for the current password when one is set, then for the new one
// twice; stores it only when both entries agree.
void NastavHesloProgramu(zdb::Database& db);
