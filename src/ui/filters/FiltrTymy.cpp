/*
 * Moves teams between two lists, the current grouping's teams on the left and the chosen ones on
 * the right, and keeps the chosen ones as pairs of grouping and team codes in a file of the
 * filters folder. The codes travel as item data on the list lines, so the visible names serve for
 * display, sorting and spotting teams already chosen. A caller sets SFiltr before showing the
 * form, because FormShow loads that file, and afterwards reads OK and SFiltr. OK turns true only
 * once a save has succeeded.
 */
#include "ui/filters/FiltrTymy.h"

#include "domain/filters/FilterFiles.h"
#include "domain/filters/FiltrSout.h"
#include "domain/filters/FiltrTymy.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString T(const char* s) { return QString::fromUtf8(s); }
// Lines of Seznam carry both roles. Lines of LSeznam carry the team code alone, since their
// grouping is the one current in the combo box.
constexpr int SeskupeniRole = Qt::UserRole;
constexpr int TymRole = Qt::UserRole + 1;
const QString Filtr = QStringLiteral("Spis zespołów|*.tym");
}  // namespace

TFiltrTymy::TFiltrTymy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FiltrTymy"));
    setCaption(T("Spis zespołów dla filtru"));
    HelpContext = 19;
    resize(600, 440);
    auto* g = new QGridLayout(this);
    Seskupeni = new QComboBox(this);
    Seskupeni->setObjectName(QStringLiteral("Seskupeni"));
    Seskupeni->setMaxVisibleItems(15);
    LSeznam = new QListWidget(this);
    LSeznam->setObjectName(QStringLiteral("LSeznam"));
    // Both lists sort themselves, so a new line lands at its place by name and not at the end. No
    // code may rely on the row at which it added an item.
    LSeznam->setSortingEnabled(true);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setSortingEnabled(true);
    Seznam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IncAllBtn = new QToolButton(this);
    IncAllBtn->setObjectName(QStringLiteral("IncAllBtn"));
    IncAllBtn->setText(QStringLiteral(">>"));
    IncAllBtn->setToolTip(T("Dodaj do rozgrywek wszystkie zespoły"));
    ExAllBtn = new QToolButton(this);
    ExAllBtn->setObjectName(QStringLiteral("ExAllBtn"));
    ExAllBtn->setText(QStringLiteral("<<"));
    ExAllBtn->setToolTip(T("Usunąć wszystkie zespoły z rozgrywki"));
    g->addWidget(Seskupeni, 0, 0);
    g->addWidget(LSeznam, 1, 0);
    auto* stred = new QVBoxLayout;
    stred->addStretch(1);
    stred->addWidget(IncAllBtn);
    stred->addWidget(ExAllBtn);
    stred->addStretch(1);
    g->addLayout(stred, 1, 1);
    TXTSoubor = new QLabel(QStringLiteral("Plik :"), this);
    TXTSoubor->setObjectName(QStringLiteral("TXTSoubor"));
    g->addWidget(TXTSoubor, 0, 2);
    g->addWidget(Seznam, 1, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    auto tlacitko = [this](const char* jmeno, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setToolTip(hint);
        return b;
    };
    BNahraj = tlacitko("BNahraj", T("Wgrać"), T("Wgrać"));
    BUloz = tlacitko("BUloz", T("Zapisać"), T("Zapisać"));
    BPomoc = tlacitko("BPomoc", QStringLiteral("Pomoc"), QString());
    auto* r = new QHBoxLayout;
    r->addWidget(BNahraj);
    r->addWidget(BUloz);
    r->addStretch(1);
    r->addWidget(BPomoc);
    g->addLayout(r, 2, 0, 1, 3);
    // The activated signal comes from a choice by the user, not from setCurrentIndex; code that
    // sets the index itself has to call SeskupeniChange, as FormShow does.
    connect(Seskupeni, &QComboBox::activated, this, [this] { SeskupeniChange(); });
    connect(LSeznam, &QListWidget::itemDoubleClicked, this, [this] { Pridej(); });
    connect(IncAllBtn, &QToolButton::clicked, this, [this] { Pridej(); });
    connect(Seznam, &QListWidget::itemDoubleClicked, this, [this] { Odeber(); });
    connect(ExAllBtn, &QToolButton::clicked, this, [this] { Odeber(); });
    connect(BNahraj, &QPushButton::clicked, this, [this] { NahrajClick(); });
    connect(BUloz, &QPushButton::clicked, this, [this] { UlozClick(); });
    connect(BPomoc, &QPushButton::clicked, this, [this] { zui::requestHelp(HelpContext); });
}

TFiltrTymy::~TFiltrTymy()
{
    // The registry mark is cleared only if it belongs to this instance, so destroying another copy
    // of the form does not unregister the one in use.
    if (ExistingForm(FiltrTymyFormNumber) == this)
        OdznacFormular(FiltrTymyFormNumber);
}

QPair<int, int> TFiltrTymy::Dvojice(const QListWidgetItem* i)
{
    return {i->data(SeskupeniRole).toInt(), i->data(TymRole).toInt()};
}

void TFiltrTymy::FormShow()
{
    // Reset at each showing, so a result left from an earlier save cannot be taken for this one.
    OK = false;
    Seskupeni->clear();
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Nazev, [Kod seskupeni] FROM SESKUPEN ORDER BY Nazev"));
        q.open();
        for (; !q.eof(); q.next())
            Seskupeni->addItem(q.field(QStringLiteral("Nazev")).asString(), q.field(QStringLiteral("Kod seskupeni")).asInt());
    }
    if (Seskupeni->count() > 0)
        Seskupeni->setCurrentIndex(0);
    // Called even when there is no grouping, because it then empties LSeznam of the lines of an
    // earlier showing.
    SeskupeniChange();
    if (!SFiltr.isEmpty())
        Nahraj();
}

void TFiltrTymy::FormClose(TCloseAction&) { Seznam->clear(); }

void TFiltrTymy::SeskupeniChange()
{
    LSeznam->clear();
    if (!Ses().Data || Seskupeni->currentIndex() < 0)
        return;
    // Chosen names are gathered in lower case, so the match ignores letter case: with "Slavia" in
    // Seznam, a team "SLAVIA" is not offered. The match is by name alone, so a choice made under
    // one grouping also hides a team of the same name in another.
    QSet<QString> vybrane;
    for (int i = 0; i < Seznam->count(); ++i)
        vybrane.insert(Seznam->item(i)->text().toLower());
    zdb::Query q(&Ses().Data->DBZon);
    // Names that sort after "Ž" are never offered.
    q.setSql(QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ? ORDER BY TYM"));
    q.setParams({Seskupeni->currentData().toInt()});
    q.open();
    const QString mez = T("Ž");
    for (; !q.eof(); q.next()) {
        const QString tym = q.field(QStringLiteral("TYM")).asString();
        if (vybrane.contains(tym.toLower()) || QString::localeAwareCompare(tym, mez) > 0)
            continue;
        auto* i = new QListWidgetItem(tym, LSeznam);
        i->setData(TymRole, q.field(QStringLiteral("Kod")).asInt());
    }
}

// Moves the selected lines to Seznam and stamps each with the current grouping, which LSeznam does
// not store. The loop runs from the last row down, because takeItem shifts the rows below the
// removed one and an upward loop would skip a line.
void TFiltrTymy::Pridej()
{
    const int sesk = Seskupeni->currentData().toInt();
    for (int i = LSeznam->count() - 1; i >= 0; --i) {
        QListWidgetItem* it = LSeznam->item(i);
        if (!it->isSelected())
            continue;
        auto* n = new QListWidgetItem(it->text(), Seznam);
        n->setData(SeskupeniRole, sesk);
        n->setData(TymRole, it->data(TymRole));
        // takeItem hands ownership to the caller, so the line must be deleted here; its text and
        // team code have been copied by then.
        delete LSeznam->takeItem(i);
    }
}

void TFiltrTymy::Odeber()
{
    const int sesk = Seskupeni->currentData().toInt();
    for (int i = Seznam->count() - 1; i >= 0; --i) {
        QListWidgetItem* it = Seznam->item(i);
        if (!it->isSelected())
            continue;
        // A team goes back to the left list only if it came from the grouping shown there. One
        // from another grouping just leaves Seznam and is offered again when SeskupeniChange next
        // fills the list for its grouping.
        if (Dvojice(it).first == sesk) {
            auto* n = new QListWidgetItem(it->text(), LSeznam);
            n->setData(TymRole, Dvojice(it).second);
        }
        delete Seznam->takeItem(i);
    }
}

void TFiltrTymy::Nahraj()
{
    Seznam->clear();
    TXTSoubor->setText(QStringLiteral("Soubor: ") + SFiltr);
    // An empty path means the name was refused. Then, or when no such file exists, the right list
    // stays empty and no message appears.
    const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, SFiltr, QString());
    if (cesta.isEmpty() || !QFileInfo(cesta).isFile())
        return;
    const TSeznamTymu s = NactiSeznamTymu(cesta);
    for (const auto& d : s.Dvojice) {
        auto* i = new QListWidgetItem(TeamNameWithCountry(Ses(), d.second), Seznam);
        i->setData(SeskupeniRole, d.first);
        i->setData(TymRole, d.second);
    }
    // Pairs read from a damaged file stay in the list and the user is told it is incomplete. The
    // second message is for a file that exists but could not be read.
    if (s.Poskozen)
        MessageDlg(T("Soubor %1 je poškozený: načteny byly jen jeho celé dvojice.").arg(SFiltr), mtError, {mbOK});
    else if (s.Existuje && !s.Precten)
        MessageDlg(T("Soubor %1 nelze přečíst.").arg(SFiltr), mtError, {mbOK});
}

void TFiltrTymy::NahrajClick()
{
    const QString vybrany = OpenFileDialog(QString(), Ses().Folders.Filters, Filtr);
    if (vybrany.isEmpty())
        return;
    SFiltr = QFileInfo(vybrany).fileName();
    Nahraj();
}

void TFiltrTymy::UlozClick()
{
    QString vybrany = SaveFileDialog(QString(), Ses().Folders.Filters, Filtr, SFiltr);
    if (vybrany.isEmpty())
        return;
    QString nazev = QFileInfo(vybrany).fileName();
    // Only a name with no suffix gets one: "liga" becomes "liga.tym", while "liga.txt" is kept as
    // typed.
    if (QFileInfo(nazev).suffix().isEmpty())
        nazev += QStringLiteral(".tym");
    // Always into the filters folder, whatever folder the dialog chose.
    const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, nazev, QString());
    if (cesta.isEmpty()) {
        MessageDlg(ZpravaNeplatnyNazev(nazev), mtError, {mbOK});
        return;
    }
    SFiltr = nazev;
    TXTSoubor->setText(QStringLiteral("Soubor: ") + SFiltr);
    // The pairs are collected in the order Seznam shows, which is by name. This has to happen
    // before Close, since FormClose empties the list.
    QList<QPair<int, int>> dvojice;
    for (int i = 0; i < Seznam->count(); ++i)
        dvojice << Dvojice(Seznam->item(i));
    QString chyba;
    // After a failed write the form stays open with its list intact and OK still false, so the
    // user can try again.
    if (!UlozSeznamTymu(cesta, dvojice, &chyba)) {
        MessageDlg(chyba, mtError, {mbOK});
        return;
    }
    OK = true;
    setModalResult(mrOk);
    Close();
}

void RegisterFiltrTymy()
{
    RegisterFormFactory(FiltrTymyFormNumber, [] { return new TFiltrTymy; });
}
