/*
 * Edits filter groups, each stored as a .skf file of filter names in the filters folder. The combo
 * box chooses a group, and NaplnSeznamy divides the folder's .flt filters into those inside it and
 * those outside it. Moving names changes only the two lists; the group file is written when
 * BSaveClick runs. Deleting and renaming act on the file at once, while a new group is just a
 * combo entry until it is saved. Closing hides the form, so FormShow reads the groups again at the
 * next showing.
 */
#include "ui/filters/SkupFiltr.h"

#include "domain/filters/SkupinyFiltru.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QStringList texty(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Both lists are divided with this one test, so a filter whose case differs between the group file
// and the folder is still found inside the group and is not offered a second time as available.
bool obsahuje(const QStringList& l, const QString& s)
{
    return l.contains(s, Qt::CaseInsensitive);
}

}  // namespace

TFSkupFiltr::TFSkupFiltr(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSkupFiltr"));
    setCaption(QStringLiteral("Grupa filtrów"));
    resize(520, 400);
    auto* lay = new QVBoxLayout(this);
    CBSkupiny = new QComboBox(this);
    CBSkupiny->setObjectName(QStringLiteral("CBSkupiny"));
    CBSkupiny->setMaxVisibleItems(15);
    lay->addWidget(CBSkupiny);

    auto* mriz = new QGridLayout;
    mriz->addWidget(new QLabel(QStringLiteral("Dostupné filtry"), this), 0, 0);
    mriz->addWidget(new QLabel(QStringLiteral("Filtry ve skupině"), this), 0, 2);
    auto seznam = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return l;
    };
    LDostupne = seznam("LDostupne");
    LVybrane = seznam("LVybrane");
    mriz->addWidget(LDostupne, 1, 0);
    mriz->addWidget(LVybrane, 1, 2);
    auto* stred = new QVBoxLayout;
    // The button goes back through the reference to the member pointer, so the members are set
    // before the connects below use them.
    auto sipka = [this, stred](QToolButton*& b, const char* name, const char* text, const QString& hint) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setToolTip(hint);
        stred->addWidget(b);
    };
    stred->addStretch();
    sipka(IncludeBtn, "IncludeBtn", ">", QStringLiteral("Přidat vybrané filty"));
    sipka(IncAllBtn, "IncAllBtn", ">>", QStringLiteral("Přidat všechny filtry"));
    sipka(ExcludeBtn, "ExcludeBtn", "<", QStringLiteral("Odebrat vybrané filtry"));
    sipka(ExAllBtn, "ExAllBtn", "<<", QStringLiteral("Odebrat všechny filtry"));
    stred->addStretch();
    mriz->addLayout(stred, 1, 1);
    lay->addLayout(mriz, 1);

    auto* dole = new QHBoxLayout;
    auto tlacitko = [this, dole](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        dole->addWidget(b);
    };
    tlacitko(BNova, "BNova", QStringLiteral("Nowa"));
    tlacitko(BUsun, "BUsun", QStringLiteral("Usuń"));
    tlacitko(BNazev, "BNazev", QStringLiteral("Nazwa"));
    tlacitko(BSave, "BSave", QStringLiteral("Zapisać"));
    tlacitko(BFiltry, "BFiltry", QStringLiteral("Filtry"));
    lay->addLayout(dole);
    BSave->setEnabled(false);

    connect(IncludeBtn, &QToolButton::clicked, this, &TFSkupFiltr::IncludeBtnClick);
    connect(IncAllBtn, &QToolButton::clicked, this, &TFSkupFiltr::IncAllBtnClick);
    connect(ExcludeBtn, &QToolButton::clicked, this, &TFSkupFiltr::ExcludeBtnClick);
    connect(ExAllBtn, &QToolButton::clicked, this, &TFSkupFiltr::ExAllBtnClick);
    // A double click runs the same slot as the arrow button, so it moves the whole selection of
    // that list and not just the item under the mouse.
    connect(LDostupne, &QListWidget::itemDoubleClicked, this, &TFSkupFiltr::IncludeBtnClick);
    connect(LVybrane, &QListWidget::itemDoubleClicked, this, &TFSkupFiltr::ExcludeBtnClick);
    connect(BNova, &QPushButton::clicked, this, &TFSkupFiltr::NovaClick);
    connect(BUsun, &QPushButton::clicked, this, &TFSkupFiltr::UsunClick);
    connect(BNazev, &QPushButton::clicked, this, &TFSkupFiltr::NazevClick);
    connect(BSave, &QPushButton::clicked, this, &TFSkupFiltr::BSaveClick);
    connect(BFiltry, &QPushButton::clicked, this, &TFSkupFiltr::FiltryClick);
    // QComboBox::activated comes only from the user's choice. Code that calls setCurrentIndex must
    // therefore call NaplnSeznamy itself, as the methods below do.
    connect(CBSkupiny, &QComboBox::activated, this, [this] { NaplnSeznamy(); });
    FormCreate();
}

QString TFSkupFiltr::slozka() const { return Ses().Folders.Filters; }

void TFSkupFiltr::FormShow() { NactiSkupiny(); }

void TFSkupFiltr::NactiSkupiny()
{
    CBSkupiny->clear();
    CBSkupiny->addItems(NazvyVeSlozce(slozka(), QStringLiteral("skf")));
    // With no group in the folder the index is -1, on which NaplnSeznamy leaves both lists empty
    // and the other handlers return early.
    CBSkupiny->setCurrentIndex(CBSkupiny->count() > 0 ? 0 : -1);
    NaplnSeznamy();
}

// Reads the chosen group from its file again, so moves that were not saved are dropped whenever
// this runs.
void TFSkupFiltr::NaplnSeznamy()
{
    LDostupne->clear();
    LVybrane->clear();
    // The lists are about to match the file, so there is nothing to save until presun changes
    // them.
    BSave->setEnabled(false);
    if (CBSkupiny->currentIndex() < 0)
        return;
    const QString dir = slozka();
    const QStringList filtry = NazvyVeSlozce(dir, QStringLiteral("flt"));
    QStringList vybrane;
    // A name whose filter file is missing is dropped; letter case is ignored as Windows does.
    for (const QString& n : NactiSkupinuFiltru(dir + QLatin1Char('/') + CBSkupiny->currentText() + QStringLiteral(".skf")))
        if (obsahuje(filtry, n))
            vybrane << n;
    LVybrane->addItems(vybrane);
    serad(LVybrane);
    for (const QString& n : filtry)
        if (!obsahuje(vybrane, n))
            LDostupne->addItem(n);
    serad(LDostupne);
}

// The names are sorted outside the widget so that the order is that of SeradNazvy. Refilling the
// list also clears its selection.
void TFSkupFiltr::serad(QListWidget* l)
{
    QStringList t = texty(l);
    SeradNazvy(t);
    l->clear();
    l->addItems(t);
}

// Moves the selected rows, or all of them with `vse`, from `z` to `do_`. Nothing is written to
// disk here; BSave is enabled so that the user can do it.
void TFSkupFiltr::presun(QListWidget* z, QListWidget* do_, bool vse)
{
    // Runs from the end because takeItem shifts the rows after the taken one. With rows 1 and 2 of
    // three selected, 2 goes first and 1 keeps its index. The reversed order of arrival does not
    // matter, as both lists are sorted afterwards.
    for (int i = z->count() - 1; i >= 0; --i)
        if (vse || z->item(i)->isSelected())
            do_->addItem(z->takeItem(i)->text());
    serad(z);
    serad(do_);
    BSave->setEnabled(true);
}

void TFSkupFiltr::IncludeBtnClick() { presun(LDostupne, LVybrane, false); }
void TFSkupFiltr::IncAllBtnClick() { presun(LDostupne, LVybrane, true); }
void TFSkupFiltr::ExcludeBtnClick() { presun(LVybrane, LDostupne, false); }
void TFSkupFiltr::ExAllBtnClick() { presun(LVybrane, LDostupne, true); }

void TFSkupFiltr::NovaClick()
{
    QString nazev;
    if (!InputQuery(QStringLiteral("Nowa"), QStringLiteral("Zadejte název nové skupiny"), nazev))
        return;
    nazev = nazev.trimmed();
    if (nazev.isEmpty())
        return;
    if (!PlatnyNazevSouboru(nazev)) {
        MessageDlg(QStringLiteral("Název skupiny \"%1\" nelze použít.").arg(nazev), mtError, {mbOK});
        return;
    }
    // MatchFixedString ignores letter case, so entering "liga" when "Liga" exists selects that
    // group instead of adding a second entry for it.
    const int je = CBSkupiny->findText(nazev, Qt::MatchFixedString);
    if (je < 0)
        CBSkupiny->addItem(nazev);
    // A new entry was appended, so it has the last index. BSave stays disabled after NaplnSeznamy
    // until an arrow is used.
    CBSkupiny->setCurrentIndex(je < 0 ? CBSkupiny->count() - 1 : je);
    NaplnSeznamy();
}

void TFSkupFiltr::UsunClick()
{
    if (CBSkupiny->currentIndex() < 0)
        return;
    const QString nazev = CBSkupiny->currentText();
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat skupinu filtrů \"%1\" ?").arg(nazev), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    const QString soubor = slozka() + QLatin1Char('/') + nazev + QStringLiteral(".skf");
    // A group that was never saved has no file, and then just its entry is removed. If an existing
    // file cannot be deleted, the entry stays too.
    if (QFileInfo::exists(soubor) && !QFile::remove(soubor)) {
        MessageDlg(QStringLiteral("Skupinu filtrů \"%1\" se nepodařilo smazat.").arg(nazev), mtError, {mbOK});
        return;
    }
    CBSkupiny->removeItem(CBSkupiny->currentIndex());
    CBSkupiny->setCurrentIndex(CBSkupiny->count() > 0 ? 0 : -1);
    NaplnSeznamy();
}

void TFSkupFiltr::NazevClick()
{
    if (CBSkupiny->currentIndex() < 0)
        return;
    const QString stary = CBSkupiny->currentText();
    QString novy = stary;
    if (!InputQuery(QStringLiteral("Změna názvu"), QStringLiteral("Zadejte nový název pro skupinu\r") + stary, novy))
        return;
    novy = novy.trimmed();
    // The lookup ignores letter case and also finds the group's own entry, so a change from "Liga"
    // to "LIGA" ends here without a message.
    if (novy.isEmpty() || novy == stary || CBSkupiny->findText(novy, Qt::MatchFixedString) >= 0)
        return;
    if (!PlatnyNazevSouboru(novy)) {
        MessageDlg(QStringLiteral("Název skupiny \"%1\" nelze použít.").arg(novy), mtError, {mbOK});
        return;
    }
    const QString dir = slozka() + QLatin1Char('/');
    const QString z = dir + stary + QStringLiteral(".skf");
    // QFile::rename does not overwrite an existing target but fails, which leads to the message
    // and leaves the entry with its old name. An unsaved group has no file to rename.
    if (QFileInfo::exists(z) && !QFile::rename(z, dir + novy + QStringLiteral(".skf"))) {
        MessageDlg(QStringLiteral("Skupinu filtrů \"%1\" se nepodařilo přejmenovat.").arg(stary), mtError, {mbOK});
        return;
    }
    // The lists are not read again, so moves not yet saved survive the renaming and will be saved
    // under the new name.
    CBSkupiny->setItemText(CBSkupiny->currentIndex(), novy);
}

void TFSkupFiltr::BSaveClick()
{
    if (CBSkupiny->currentIndex() < 0)
        return;
    QString chyba;
    if (!UlozSkupinuFiltru(slozka() + QLatin1Char('/') + CBSkupiny->currentText() + QStringLiteral(".skf"),
                           texty(LVybrane), &chyba)) {
        MessageDlg(QStringLiteral("Skupinu filtrů se nepodařilo uložit.\n%1").arg(chyba), mtError, {mbOK});
        return;
    }
    // Reached only after a successful save; on failure the button stays enabled and the user can
    // try again.
    BSave->setEnabled(false);
}

void TFSkupFiltr::FiltryClick()
{
    if (auto* f = EnsureForm(FiltrZapasuFormNumber))
        f->show();
}

void TFSkupFiltr::FormClose(TCloseAction& action)
{
    // The match filter window is refreshed only if it already exists. An exception from it is
    // swallowed so that it cannot stop this form from closing.
    try {
        if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
            f->NactiFiltry();
    } catch (...) {
    }
    action = caHide;
}
