/*
 * Keeps the program password as a digest record in one reserved row of TYMSESK and runs the dialog
 * that asks for passwords. Reading sorts the row into none, record, older plain text or damaged,
 * and the check at start and the change of password both work from that state. One dialog instance
 * serves plain password entry and the creation of a series: Vytvarim and JenHeslo have to be set
 * before it is shown, FormShow chooses the page from them, and the answer is left in MamHeslo,
 * Vytvorit and the edits.
 */
#include "ui/shell/Heslo.h"

#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TZadejHeslo* ZadejHeslo = nullptr;

namespace {

// The password row on the grouping index, or false when there is none.
bool najdiRadek(zdb::Table& t)
{
    // The index has to be chosen before findKey, which looks its value up in the active index. On
    // success the table stays on the row for the caller to read or edit; on failure it is open and
    // ready for an append.
    t.setIndexName(QStringLiteral("ISeskupeni"));
    t.open();
    return t.findKey({SeskupeniHesla});
}

void varuj(const QString& text)
{
    MessageDlg(text, mtWarning, {mbOK});
}

}  // namespace

QString ZpravaPoskozenehoHesla()
{
    return QStringLiteral("Uložené heslo programu je poškozené a nelze ho ověřit. Program se spustí bez hesla; "
                          "nastavte nové heslo v konfiguraci.");
}

TUlozeneHeslo NactiHesloProgramu(zdb::Database& db)
{
    // Starts as Zadne and stays so without a row, and also for a row whose two fields are empty,
    // which is what removing the password leaves.
    TUlozeneHeslo h;
    zdb::Table t(&db, QStringLiteral("TYMSESK"));
    if (!najdiRadek(t))
        return h;
    const QString tym = t.field(QStringLiteral("TYM")).asString();
    const QString memo = t.field(QStringLiteral("Poznamky")).asString();
    // Either sign is enough. When TYM holds the marker but the memo is unreadable, the state is
    // Poskozene; without the second test the marker itself would be taken for an old plain
    // password.
    if (JeZaznamHesla(memo) || tym == QLatin1String(ZnackaHesla)) {
        // Read, not derived: whether the record is sound needs no hashing.
        h.stav = ZaznamHeslaCitelny(memo) ? TUlozeneHeslo::Zaznam : TUlozeneHeslo::Poskozene;
        h.zaznam = memo;
    } else if (!tym.isEmpty()) {
        h.stav = TUlozeneHeslo::Stare;
        h.stare = tym;
    }
    return h;
}

bool OverHesloProgramu(zdb::Database& db, const QString& zadane)
{
    const TUlozeneHeslo h = NactiHesloProgramu(db);
    switch (h.stav) {
    case TUlozeneHeslo::Zaznam:
        return HesloOdpovida(h.zaznam, zadane);
    case TUlozeneHeslo::Stare:
        if (zadane != h.stare)
            return false;
        // Puts the marker over the plain text in TYM, so the next read finds a record and takes
        // the branch above.
        UlozHesloProgramu(db, zadane);
        return true;
    // With nothing to compare, the answer is false even when no password is set. Callers therefore
    // ask nastaveno() first, as both functions at the end do.
    case TUlozeneHeslo::Zadne:
    case TUlozeneHeslo::Poskozene:
        break;
    }
    return false;
}

void UlozHesloProgramu(zdb::Database& db, const QString& heslo)
{
    zdb::Table t(&db, QStringLiteral("TYMSESK"));
    // The reserved row is reused when it exists, so there is one password row; only a new one
    // needs its key set.
    if (najdiRadek(t)) {
        t.edit();
    } else {
        t.append();
        t.field(QStringLiteral("Seskupeni")).setInt(SeskupeniHesla);
    }
    // An empty password clears both fields but keeps the row. The two must change together: a
    // marker without its record would read as damaged.
    t.field(QStringLiteral("TYM")).setString(heslo.isEmpty() ? QString() : QString::fromLatin1(ZnackaHesla));
    t.field(QStringLiteral("Poznamky")).setString(heslo.isEmpty() ? QString() : ZaznamHesla(heslo, Ses().Run.PasswordRounds));
    t.post();
    t.close();
}

// ---------------------------------------------------------------- the dialog

TZadejHeslo::TZadejHeslo(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadejHeslo"));
    setCaption(QStringLiteral("Seria kuponów"));
    auto* hlavni = new QVBoxLayout(this);
    Stranky = new QStackedWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    hlavni->addWidget(Stranky);

    auto edit = [](QWidget* strana, QBoxLayout* sloupec, const char* jmeno, bool heslo) {
        auto* e = new QLineEdit(strana);
        e->setObjectName(QLatin1String(jmeno));
        if (heslo)
            e->setEchoMode(QLineEdit::Password);
        sloupec->addWidget(e);
        return e;
    };
    auto tlacitka = [this](QBoxLayout* sloupec) {
        auto* radek = new QHBoxLayout;
        sloupec->addLayout(radek);
        return radek;
    };

    StrHeslo = new QWidget(Stranky);
    StrHeslo->setObjectName(QStringLiteral("StrHeslo"));
    auto* h = new QVBoxLayout(StrHeslo);
    Label1 = new QLabel(QStringLiteral("Wpisz hasło:"), StrHeslo);
    h->addWidget(Label1);
    Maska = edit(StrHeslo, h, "Maska", true);
    TXT1 = new QLabel(QStringLiteral("Jeszcze raz:"), StrHeslo);
    TXT1->setObjectName(QStringLiteral("TXT1"));
    h->addWidget(TXT1);
    Maska1 = edit(StrHeslo, h, "Maska1", true);
    QBoxLayout* radek = tlacitka(h);
    BitBtn1 = zui::AddPushButton(this, radek, "BitBtn1", QStringLiteral("OK"), &TZadejHeslo::BitBtn1Click);
    BitBtn2 = zui::AddPushButton(this, radek, "BitBtn2", QStringLiteral("Wstecz"), &TZadejHeslo::BitBtn2Click);
    Stranky->addWidget(StrHeslo);

    StrNova = new QWidget(Stranky);
    StrNova->setObjectName(QStringLiteral("StrNova"));
    StrNova->setWindowTitle(QStringLiteral("Serie "));
    auto* n = new QVBoxLayout(StrNova);
    n->addWidget(new QLabel(QStringLiteral("Nazwa nowej serii"), StrNova));
    Nazev = edit(StrNova, n, "Nazev", false);
    n->addWidget(new QLabel(QStringLiteral("Dostęp do serii może być chroniony:"), StrNova));
    Button1 = zui::AddPushButton(this, tlacitka(n), "Button1", QStringLiteral("Hasło ..."), &TZadejHeslo::Button1Click);
    radek = tlacitka(n);
    BitBtn3 = zui::AddPushButton(this, radek, "BitBtn3", QStringLiteral("OK"), &TZadejHeslo::BitBtn3Click);
    BitBtn4 = zui::AddPushButton(this, radek, "BitBtn4", QStringLiteral("Wstecz"), &TZadejHeslo::BitBtn4Click);
    Stranky->addWidget(StrNova);

    // Enter in an edit presses the page's "OK".
    connect(Maska, &QLineEdit::returnPressed, BitBtn1, &QPushButton::click);
    connect(Maska1, &QLineEdit::returnPressed, BitBtn1, &QPushButton::click);
    connect(Nazev, &QLineEdit::returnPressed, BitBtn3, &QPushButton::click);
    FormCreate();
}

void TZadejHeslo::FormShow()
{
    Maska->clear();
    Maska1->clear();
    // Reset at each showing, so closing the dialog without any button counts as no password given.
    MamHeslo = false;
    // Modes 2 and 3 both show the second entry; plain entry hides it together with its label.
    const bool sKontrolou = Vytvarim;
    Maska1->setVisible(sKontrolou);
    TXT1->setVisible(sKontrolou);
    if (sKontrolou)
        Nazev->clear();
    // A new series starts on the name page. The password page is reached only through Button1, so
    // MamHeslo stays false for a series without a password.
    if (mode2()) {
        Vytvorit = false;
        Stranky->setCurrentWidget(StrNova);
        Nazev->setFocus();
        return;
    }
    Stranky->setCurrentWidget(StrHeslo);
    Maska->setFocus();
}

void TZadejHeslo::BitBtn1Click()
{
    // Outside mode 2 the password page is the whole dialog, so "OK" ends it.
    if (!mode2()) {
        MamHeslo = true;
        setModalResult(mrOk);
        return;
    }
    // For a new series a confirmed password only leads back to the name page. Two empty entries
    // agree as well, so MamHeslo can be true with an empty Maska.
    if (Maska1->text() != Maska->text()) {
        MessageDlg(QStringLiteral("Kontrolní heslo bylo špatně zadáno !"), mtWarning, {mbOK});
        Maska->setFocus();
        return;
    }
    MamHeslo = true;
    Stranky->setCurrentWidget(StrNova);
}

void TZadejHeslo::BitBtn2Click()
{
    // Withdraws a password confirmed earlier in the same showing too; in mode 2 the user can still
    // create the series without one.
    MamHeslo = false;
    if (mode2())
        Stranky->setCurrentWidget(StrNova);
    else
        setModalResult(mrCancel);
}

void TZadejHeslo::Button1Click()
{
    Maska->clear();
    Maska1->clear();
    Stranky->setCurrentWidget(StrHeslo);
    Maska->setFocus();
}

void TZadejHeslo::BitBtn3Click()
{
    // A missing name ends the dialog like a cancel; it does not return to the edit.
    if (Nazev->text().isEmpty()) {
        MessageDlg(QStringLiteral("Je nutno zadat název nové série !"), mtError, {mbOK});
        Vytvorit = false;
        setModalResult(mrCancel);
        return;
    }
    Vytvorit = true;
    setModalResult(mrOk);
}

void TZadejHeslo::BitBtn4Click()
{
    Vytvorit = false;
    setModalResult(mrCancel);
}

bool TZadejHeslo::ZeptejSe(const QString& caption, QString& heslo)
{
    // Both flags are set because the instance is shared and may last have served a new series.
    Vytvarim = false;
    JenHeslo = false;
    setCaption(caption);
    Maska->clear();
    ShowModal();
    // Filled after a cancel as well; only the return value tells whether the text was confirmed.
    // MamHeslo is fresh, since showing the dialog runs FormShow.
    heslo = Maska->text();
    return MamHeslo;
}

TZadejHeslo* DialogHesla()
{
    if (!ZadejHeslo) {
        // A dialog of its own (no owner window): it is asked before and after the main window.
        ZadejHeslo = new TZadejHeslo(nullptr);
        // Clears the global pointer when the dialog is destroyed, so the next call makes a new one
        // and does not return a dangling pointer.
        QObject::connect(ZadejHeslo, &QObject::destroyed, [] { ZadejHeslo = nullptr; });
    }
    return ZadejHeslo;
}

bool KontrolaHeslaPriStartu(zdb::Database& db)
{
    const TUlozeneHeslo ulozene = NactiHesloProgramu(db);
    if (ulozene.stav == TUlozeneHeslo::Poskozene) {
        varuj(ZpravaPoskozenehoHesla());
        return true;
    }
    if (!ulozene.nastaveno())
        return true;
    // Override cursors form a stack and each restore takes off one, so the loop runs until none,
    // such as a wait cursor, covers the dialog.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    TZadejHeslo* dialog = DialogHesla();
    for (;;) {
        QString zadane;
        if (!dialog->ZeptejSe(QStringLiteral("Zadejte heslo k programu."), zadane)) {
            Ses().Run.Closing = true;
            return false;
        }
        // A wrong password starts another round with an empty edit; the loop ends only on a match
        // or when the user gives up.
        if (OverHesloProgramu(db, zadane))
            return true;
    }
}

void NastavHesloProgramu(zdb::Database& db)
{
    const QString nezmeneno = QStringLiteral("Heslo nebylo změněno");
    TZadejHeslo* dialog = DialogHesla();
    const TUlozeneHeslo ulozene = NactiHesloProgramu(db);
    QString soucasne;
    // The order of the conditions matters: with no password set nothing is asked, and a cancelled
    // question is never checked.
    if (ulozene.nastaveno() &&
        (!dialog->ZeptejSe(QStringLiteral("Zadejte současné heslo k programu."), soucasne) ||
         !OverHesloProgramu(db, soucasne))) {
        varuj(nezmeneno);
        return;
    }
    QString prvni, druhe;
    // A cancel at the first question skips the second. Two empty entries agree, and storing them
    // removes the password.
    if (!dialog->ZeptejSe(QStringLiteral("Zadejte heslo k programu."), prvni) ||
        !dialog->ZeptejSe(QStringLiteral("Zadejte znovu heslo k programu."), druhe) || prvni != druhe) {
        varuj(nezmeneno);
        return;
    }
    UlozHesloProgramu(db, prvni);
}
