/*
 * Lets the user gather seasons in a list and delete them from the database in one run, after which
 * the program is closed. Rows move between the available list, refilled from the sport and year
 * filters, and the chosen list, which the filters do not touch. A row is recognised by its text
 * when lists are compared and by the code in its user role when it is deleted. VymazatSouteze
 * drives the whole sequence: it shows the window modally, then looks at Vymazano to decide whether
 * the tables must be refreshed and the program ended.
 */
#include "ui/competitions/InstSout.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "domain/competitions/InstSout.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString Q(const char* s) { return QString::fromUtf8(s); }

constexpr int KodRole = Qt::UserRole;

// An exact match on the displayed text; the season code plays no part in it.
bool maText(const QListWidget* w, const QString& text)
{
    return !w->findItems(text, Qt::MatchExactly).isEmpty();
}

}  // namespace

TInstSouteze::TInstSouteze(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InstSouteze"));
    auto pojmenuj = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    CBSport = pojmenuj(new QComboBox(this), "CBSport");
    OdRoku = pojmenuj(new QSpinBox(this), "OdRoku");
    DoRoku = pojmenuj(new QSpinBox(this), "DoRoku");
    for (QSpinBox* s : {OdRoku, DoRoku})
        s->setRange(1800, 2079);
    auto* lOd = new QLabel(QStringLiteral("Od roku"), this);
    auto* lDo = new QLabel(QStringLiteral("Do roku"), this);
    lOd->setObjectName(QStringLiteral("LOdRoku"));
    lDo->setObjectName(QStringLiteral("LDoRoku"));
    LDostupne = pojmenuj(new QLabel(Q("Dostępne rozgrywki"), this), "LDostupne");
    LVybrane = pojmenuj(new QLabel(Q("Soutěže k SMAZÁNÍ"), this), "LVybrane");
    // Iterates over the addresses of the two members, so that each list is created and set up
    // identically and stored in its own pointer.
    for (QListWidget** l : {&Dostupne, &Vybrane}) {
        *l = new QListWidget(this);
        (*l)->setSortingEnabled(true);
        (*l)->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(*l, &QListWidget::itemDoubleClicked, this, &TInstSouteze::Presun);
    }
    pojmenuj(Dostupne, "Dostupne");
    pojmenuj(Vybrane, "Vybrane");
    BVyber = pojmenuj(new QPushButton(QStringLiteral(">"), this), "BVyber");
    BVyberVse = pojmenuj(new QPushButton(QStringLiteral(">>"), this), "BVyberVse");
    BOdeber = pojmenuj(new QPushButton(QStringLiteral("<"), this), "BOdeber");
    BOdeberVse = pojmenuj(new QPushButton(QStringLiteral("<<"), this), "BOdeberVse");
    BVyber->setToolTip(Q("Přesunout vybrané soutěže"));
    BVyberVse->setToolTip(Q("Přesunout všechny soutěže"));
    BOdeber->setToolTip(Q("Vrátit vybrané soutěže"));
    BOdeberVse->setToolTip(Q("Vrátit všechny soutěže"));
    Poznamka = pojmenuj(new QPlainTextEdit(this), "Poznamka");
    Poznamka->setReadOnly(true);
    BVymazat = pojmenuj(new QPushButton(Q("Vymazat soutěže"), this), "BVymazat");
    CBDoFiltru = pojmenuj(new QCheckBox(Q("Vymazané soutěže umístit do filtru pro aktualizace"), this), "CBDoFiltru");
    CBDoFiltru->setChecked(true);

    connect(CBSport, &QComboBox::activated, this, [this] { NaplnSeznam(); });
    for (QSpinBox* s : {OdRoku, DoRoku}) {
        // Changing a year only raises the flag; the query waits until editing ends. Stepping from
        // 1995 to 1998 gives three changes but one refill, and leaving an untouched box gives
        // none.
        connect(s, &QSpinBox::valueChanged, this, [this] { Zmena = true; });
        connect(s, &QSpinBox::editingFinished, this, [this] {
            if (Zmena)
                NaplnSeznam();
        });
    }
    connect(BVyber, &QPushButton::clicked, this, &TInstSouteze::BVyberClick);
    connect(BVyberVse, &QPushButton::clicked, this, &TInstSouteze::BVyberVseClick);
    connect(BOdeber, &QPushButton::clicked, this, &TInstSouteze::BOdeberClick);
    connect(BOdeberVse, &QPushButton::clicked, this, &TInstSouteze::BOdeberVseClick);
    connect(BVymazat, &QPushButton::clicked, this, &TInstSouteze::BVymazatClick);

    // Year boxes and the sport above the lists; the layout follows the window's size.
    lOd->setGeometry(10, 10, 60, 22);
    OdRoku->setGeometry(70, 10, 80, 22);
    lDo->setGeometry(160, 10, 60, 22);
    DoRoku->setGeometry(220, 10, 80, 22);
    CBSport->setGeometry(320, 10, 220, 22);
    resize(900, 600);
    FormCreate();
}

void TInstSouteze::FormShow()
{
    // Reset on each showing, so that a result left from an earlier use cannot make VymazatSouteze
    // close the program.
    Vymazano = false;
    setCaption(Q("Výběr soutěží k smazání"));
    LVybrane->setText(Q("Soutěže k SMAZÁNÍ"));
    BVymazat->setText(Q("Vymazat soutěže"));
    Poznamka->setPlainText(Q(" Zde můžete vybrat soutěže, které chcete z programu vymazat. Můžete například chtít "
                             "ušetřit místo na disku nebo pro vás nemusí být některé soutěže zajímavé.\n\n"
                             " Pro odebrání soutěží z programu stiskněte tlačítko VYMAZAT SOUTĚŽE"));
    Adr = Ses().Folders.Program;
    setWindowState(windowState() | Qt::WindowMaximized);
    rozmisti();
    // Setting the initial years is not an edit by the user, so the signals that would raise Zmena
    // are held back.
    OdRoku->blockSignals(true);
    DoRoku->blockSignals(true);
    OdRoku->setValue(1850);
    DoRoku->setValue(ztext::dateFromDayNumber(Today()).year());
    OdRoku->blockSignals(false);
    DoRoku->blockSignals(false);
    CBSport->clear();
    // The entry for all sports carries 0, and NaplnSeznam passes that value on as the sport.
    CBSport->addItem(Q("- Všechny -"), 0);
    if (Ses().Data && Ses().Data->Connected()) {
        for (const auto& [kod, nazev] : SportyKSmazani(Ses()))
            CBSport->addItem(nazev, kod);
    }
    CBSport->setCurrentIndex(0);
    // CBSport reacts to activated, which is emitted only for a user's choice, so selecting the
    // first entry in code fills nothing and the list has to be filled explicitly.
    NaplnSeznam();
}

void TInstSouteze::NaplnSeznam()
{
    // Cleared before the query, so that the next editingFinished does not repeat it without a new
    // change.
    Zmena = false;
    Dostupne->clear();
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    SetWaitCursor();
    for (const TSoutezKSmazani& sezona : SoutezeKSmazani(Ses(), CBSport->currentData().toInt(), OdRoku->value(),
                                                          DoRoku->value())) {
        // A season already chosen is left out, otherwise a change of filter would offer it a
        // second time.
        if (maText(Vybrane, sezona.Text))
            continue;
        auto* item = new QListWidgetItem(sezona.Text);
        item->setData(KodRole, sezona.Kod);
        Dostupne->addItem(item);
    }
    SetDefaultCursor();
}

// Moves the selected rows, or the whole list, from z to kam. The pointers are collected beforehand
// because each takeItem shifts the rows behind it; the row is therefore looked up again for every
// item. A season returned to the available list stays visible there until the next refill, even
// when it does not fit the current filters.
void TInstSouteze::presun(QListWidget* z, QListWidget* kam, bool jenVybrane)
{
    const QList<QListWidgetItem*> polozky = jenVybrane ? z->selectedItems() : z->findItems(QString(), Qt::MatchContains);
    for (QListWidgetItem* i : polozky) {
        // takeItem gives up ownership, so the item must either be added to the other list or
        // deleted. It is deleted when that list already shows the same text.
        QListWidgetItem* vzato = z->takeItem(z->row(i));
        if (maText(kam, vzato->text()))
            delete vzato;
        else
            kam->addItem(vzato);
    }
}

void TInstSouteze::Presun(QListWidgetItem* item)
{
    if (!item)
        return;
    QListWidget* z = item->listWidget();
    // The direction follows from the list that holds the item, so one slot serves double clicks in
    // both lists.
    QListWidget* kam = z == Dostupne ? Vybrane : Dostupne;
    QListWidgetItem* vzato = z->takeItem(z->row(item));
    if (maText(kam, vzato->text()))
        delete vzato;
    else
        kam->addItem(vzato);
}

void TInstSouteze::BVyberClick() { presun(Dostupne, Vybrane, true); }

void TInstSouteze::BVyberVseClick()
{
    if (MessageDlg(Q("Opravdu chcete přesunout všechny soutěže?"), mtConfirmation, mbYesNo) == mrYes)
        presun(Dostupne, Vybrane, false);
}

void TInstSouteze::BOdeberClick() { presun(Vybrane, Dostupne, true); }

void TInstSouteze::BOdeberVseClick() { presun(Vybrane, Dostupne, false); }

void TInstSouteze::BVymazatClick()
{
    if (Vybrane->count() == 0 || !Ses().Data || !Ses().Data->Connected())
        return;
    // The second question appears only after a yes to the first; any other answer to either leaves
    // the data untouched.
    if (MessageDlg(Q("Opravdu chcete vymazat z programu %1 soutěží ?").arg(Vybrane->count()), mtConfirmation, mbYesNo)
            != mrYes
        || MessageDlg(Q("Tato operace může nějaký čas trvat. Pokračovat ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const bool doFiltru = CBDoFiltru->isChecked();
    // The filter is read once, handed to every deletion and written once after the loop.
    QStringList filtr;
    if (doFiltru) {
        // A filter file that cannot be read stops everything before a season is deleted.
        const QFileInfo soubor(UnpackFilterPath(Ses()));
        // A file that does not exist is no obstacle; only one that exists but is not a readable
        // regular file stops the run.
        if (soubor.exists() && (!soubor.isFile() || !soubor.isReadable())) {
            MessageDlg(Q("Soubor %1 nelze přečíst; nic nebylo smazáno.").arg(soubor.filePath()), mtError, {mbOK});
            return;
        }
        filtr = ReadUnpackFilter(Ses());
    }
    // Set before the first deletion, so even a run that is cut short counts as one that changed
    // the data.
    Vymazano = true;
    SetWaitCursor();
    for (int i = 0; i < Vybrane->count(); ++i) {
        QListWidgetItem* item = Vybrane->item(i);
        const int kod = item->data(KodRole).toInt();
        // Rows finished earlier carry code 0 and are passed over, so pressing the button again
        // does not delete the same season twice.
        if (kod <= 0)
            continue;
        item->setText(item->text() + QStringLiteral(" - OK"));
        VymazSezonu(Ses(), kod, doFiltru ? &filtr : nullptr);
        item->setData(KodRole, 0);
        // Handles pending events between deletions so that the window can repaint during a long
        // run.
        QCoreApplication::processEvents();
    }
    // By now the seasons are gone; a failed write is only reported and undoes nothing.
    if (doFiltru && !WriteUnpackFilter(Ses(), filtr))
        MessageDlg(Q("Soubor %1 nelze zapsat.").arg(UnpackFilterPath(Ses())), mtError, {mbOK});
    SetDefaultCursor();
    MessageDlg(Q("Operace byla dokončena."), mtInformation, {mbOK});
}

void TInstSouteze::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    rozmisti();
}

// Places everything that depends on the window's size. At 900 by 600 the lists are 420 wide,
// spanning 10 to 430 and 470 to 890, and the 40 pixel buttons exactly fill the gap around the
// centre at 450. The lists are 370 high, and the note below them starts at 440.
void TInstSouteze::rozmisti()
{
    const int w = width();
    const int h = height();
    // The lower limit of 100 keeps a list usable in a narrow window; below a width of 260 it takes
    // effect.
    const int sirka = std::max(100, w / 2 - 30);
    const int horni = 60, dole = 170;
    Dostupne->setGeometry(10, horni, sirka, h - horni - dole);
    Vybrane->setGeometry(w - 10 - sirka, horni, sirka, h - horni - dole);
    // Centring uses the label's width, so it must first be fitted to its current text, which
    // FormShow may have replaced.
    LDostupne->adjustSize();
    LVybrane->adjustSize();
    LDostupne->move(10 + (sirka - LDostupne->width()) / 2, horni - 20);
    LVybrane->move(w - 10 - sirka + (sirka - LVybrane->width()) / 2, horni - 20);
    const int stred = w / 2;
    int y = horni + 20;
    for (QPushButton* b : {BVyber, BVyberVse, BOdeber, BOdeberVse}) {
        b->setGeometry(stred - 20, y, 40, 26);
        y += 34;
    }
    Poznamka->setGeometry(10, h - dole + 10, w - 20, 100);
    BVymazat->adjustSize();
    BVymazat->move(stred - 20 - BVymazat->width(), h - 50);
    CBDoFiltru->adjustSize();
    CBDoFiltru->move(stred + 20, h - 46);
}

void RegisterInstSoutezeForm()
{
    RegisterFormFactory(InstSoutezeFormNumber, [] { return new TInstSouteze; });
}

void VymazatSouteze()
{
    auto* okno = EnsureFormAs<TInstSouteze>(InstSoutezeFormNumber);
    if (!okno)
        return;
    okno->Doplnit = false;
    okno->ShowModal();
    if (!okno->Vymazano)
        return;
    // Tables that stayed open may still hold the deleted seasons, so both are read again. The
    // second one is reached through a pointer that may be null.
    if (Ses().Data && Ses().Data->Souteze.active())
        Ses().Data->Souteze.refresh();
    if (zdb::Table* s = Ses().Choice.Souteze; s && s->active())
        s->refresh();
    MessageDlg(Q("Vybrané soutěže byly vymazány.\nAby se zmenšila velikost souborů na disku, spusťte\nÚdržba / Zmenšení."),
               mtInformation, {mbOK});
    SetDefaultCursor();
    MessageDlg(Q("Teď je nutné program restartovat."), mtInformation, {mbOK});
    // The flag has to be set before the hook runs, since the hook may begin closing at once. When
    // no hook is installed, only the message asks for the restart.
    Ses().Run.CloseWithoutAsking = true;
    if (Ses().Navigator.ZavriProgram)
        Ses().Navigator.ZavriProgram();
}
