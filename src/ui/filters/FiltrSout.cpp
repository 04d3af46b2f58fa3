/*
 * Manages named lists of sports and competitions, each kept as a text file in the filters folder,
 * and provides the modal picker that edits them. The manager shows the file names on the left and
 * the lines of the chosen file on the right. A change goes from those lines into the picker, comes
 * back as a new set of lines and is written to the file at once. The manager reaches the picker
 * only through the VytvorFiltrSpSo factory, which has to be set before the manager is built.
 */
#include "ui/filters/FiltrSout.h"

#include "domain/filters/FiltrSout.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/offer/NaVikend.h"

#include <QCheckBox>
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
const QString T(const char* s) { return QString::fromUtf8(s); }
// Used both to build a path and to cut the name out of a file name, so it must agree with the
// pattern in FormShow.
const QString Pripona = QStringLiteral(".sout");

// Ignores case, so "Liga A" and "liga a" count as the same entry. It guards the names of filters
// as well as the picker's chosen lines.
bool obsahuje(const QListWidget* l, const QString& text)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

// ---- the list manager ---------------------------------------------------------------------------

TFiltrSouteze::TFiltrSouteze(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FiltrSouteze"));
    setCaption(T("Filtry sportów/rozgrywek"));
    HelpContext = 18;
    resize(640, 420);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(T("Spis filtrów"), this), 0, 0);
    g->addWidget(new QLabel(T("Spis sportów/ rozgrywek"), this), 0, 1);
    SeznamFilt = new QListWidget(this);
    SeznamFilt->setObjectName(QStringLiteral("SeznamFilt"));
    // Sorting puts a new item at its place in the order, not at the end, so the code follows items
    // by pointer or current row.
    SeznamFilt->setSortingEnabled(true);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setSortingEnabled(true);
    g->addWidget(SeznamFilt, 1, 0);
    g->addWidget(Seznam, 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 2);
    auto tlacitko = [this](const char* jmeno, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setToolTip(hint);
        return b;
    };
    BNovy = tlacitko("BNovy", T("Nowy"), T("Utwórz nowy filtr"));
    BSmaz = tlacitko("BSmaz", T("Usuń"), T("Usuń filtr"));
    BUloz = tlacitko("BUloz", T("Zapisz"), T("Zapisz zmiany w filtrze"));
    BZmen = tlacitko("BZmen", T("Zmień filtr"), QString());
    BZavrit = tlacitko("BZavrit", T("Zamknij"), QString());
    BPomoc = tlacitko("BPomoc", QStringLiteral("Pomoc"), QString());
    auto* r = new QHBoxLayout;
    for (QPushButton* b : {BNovy, BSmaz, BUloz, BZmen})
        r->addWidget(b);
    r->addStretch(1);
    r->addWidget(BZavrit);
    r->addWidget(BPomoc);
    g->addLayout(r, 2, 0, 1, 2);
    // Checked only once, here: a factory set later would not enable the button of a window already
    // built.
    BZmen->setEnabled(bool(VytvorFiltrSpSo));
    connect(SeznamFilt, &QListWidget::itemClicked, this, [this] { NactiRadky(); });
    connect(SeznamFilt, &QListWidget::itemDoubleClicked, this, [this] { NactiRadky(); });
    connect(Seznam, &QListWidget::itemDoubleClicked, this, [this] { NactiRadky(); });
    connect(BNovy, &QPushButton::clicked, this, [this] { NovyClick(); });
    connect(BSmaz, &QPushButton::clicked, this, [this] { SmazClick(); });
    connect(BUloz, &QPushButton::clicked, this, [this] { UlozClick(); });
    connect(BZmen, &QPushButton::clicked, this, [this] { ZmenClick(); });
    connect(BZavrit, &QPushButton::clicked, this, [this] { Close(); });
    connect(BPomoc, &QPushButton::clicked, this, [this] { zui::requestHelp(HelpContext); });
}

// Gives the number back only if the registry still holds this very window, so another instance
// registered under it is left alone.
TFiltrSouteze::~TFiltrSouteze()
{
    if (ExistingForm(FiltrSoutezeFormNumber) == this)
        OdznacFormular(FiltrSoutezeFormNumber);
}

// Builds the path of a filter's file. The callers take an empty result as a name that cannot be
// used.
QString TFiltrSouteze::cesta(const QString& nazev) const
{
    return BezpecnyNazevSouboru(Ses().Folders.Filters, nazev, Pripona);
}

// Reads the folder again on each show, so files added or removed meanwhile are noticed.
void TFiltrSouteze::FormShow()
{
    SeznamFilt->clear();
    const QDir dir(Ses().Folders.Filters);
    // The extension is cut off by length: "Moje.sout" has nine characters, less five leaves
    // "Moje".
    for (const QString& f : dir.entryList({QStringLiteral("*.sout")}, QDir::Files))
        SeznamFilt->addItem(f.left(f.size() - Pripona.size()));
    if (SeznamFilt->count() > 0)
        SeznamFilt->setCurrentRow(0);
    // Selecting a row from code does not emit itemClicked, so the lines have to be loaded here.
    NactiRadky();
}

// Fills the right list from the current filter's file. It is cleared first, so no selection or an
// unusable name leaves it empty.
void TFiltrSouteze::NactiRadky()
{
    Seznam->clear();
    if (!SeznamFilt->currentItem())
        return;
    const QString c = cesta(SeznamFilt->currentItem()->text());
    if (!c.isEmpty())
        Seznam->addItems(NactiRadkySeznamu(c));
}

void TFiltrSouteze::UlozClick()
{
    if (!SeznamFilt->currentItem()) {
        MessageDlg(T("Není vybrán žádný filtr k uložení."), mtError, {mbOK});
        return;
    }
    const QString c = cesta(SeznamFilt->currentItem()->text());
    QStringList radky;
    for (int i = 0; i < Seznam->count(); ++i)
        radky << Seznam->item(i)->text();
    QString chyba;
    // Two failures share one box: an empty path gives the message about the name, a failed write
    // gives the text in chyba.
    if (c.isEmpty() || !UlozRadkySeznamu(c, radky, &chyba))
        MessageDlg(c.isEmpty() ? ZpravaNeplatnyNazev(SeznamFilt->currentItem()->text()) : chyba, mtError, {mbOK});
}

// Adds the name to the list and goes straight to the picker; the file is written only when the
// picker is confirmed. A blank name or one already listed, in whatever case, ends it silently.
void TFiltrSouteze::NovyClick()
{
    QString nazev;
    if (!InputQuery(T("Nový filtr"), T("Zadejte název nového filtru"), nazev))
        return;
    nazev = nazev.trimmed();
    if (nazev.isEmpty() || obsahuje(SeznamFilt, nazev))
        return;
    if (cesta(nazev).isEmpty()) {
        MessageDlg(ZpravaNeplatnyNazev(nazev), mtError, {mbOK});
        return;
    }
    // ZmenClick starts the picker from these lines and works on the current item, so the list is
    // emptied and the new item made current before the call.
    Seznam->clear();
    auto* i = new QListWidgetItem(nazev, SeznamFilt);
    SeznamFilt->setCurrentItem(i);
    novy_ = true;
    ZmenClick();
}

// Runs the picker over the current lines and, when it is confirmed, saves the result directly,
// without the save button.
void TFiltrSouteze::ZmenClick()
{
    if (!SeznamFilt->currentItem()) {
        MessageDlg(T("Není vybrán žádný filtr k editaci."), mtError, {mbOK});
        return;
    }
    if (!VytvorFiltrSpSo)
        return;
    const QString nazev = SeznamFilt->currentItem()->text();
    QList<TRadekFiltru> radky;
    // The file holds only texts, so the codes are not known here and 0 is passed; only the texts
    // are used on return.
    for (int i = 0; i < Seznam->count(); ++i)
        radky << TRadekFiltru{Seznam->item(i)->text(), 0};
    std::unique_ptr<TFiltrSpSoOkno> picker = VytvorFiltrSpSo();
    if (auto* w = dynamic_cast<QWidget*>(picker.get()))
        w->setWindowTitle(nazev);
    if (picker->Vyber(radky)) {
        Seznam->clear();
        QStringList texty;
        for (const TRadekFiltru& r : radky)
            Seznam->addItem(r.Text);
        // Read back from the list widget and not from radky, so the file gets the lines in the
        // sorted order shown.
        for (int i = 0; i < Seznam->count(); ++i)
            texty << Seznam->item(i)->text();
        QString chyba;
        if (!UlozRadkySeznamu(cesta(nazev), texty, &chyba))
            MessageDlg(chyba, mtError, {mbOK});
        else if (novy_)
            Ses().Settings.FiltrSouteze = nazev;
    }
    // Reset whether the picker was confirmed or cancelled, so a later edit of an existing filter
    // does not make it the one in the settings.
    novy_ = false;
}

// Besides the file, clears the two places that may still name the filter: the offer window's
// button and the settings.
void TFiltrSouteze::SmazClick()
{
    if (!SeznamFilt->currentItem())
        return;
    const QString nazev = SeznamFilt->currentItem()->text();
    if (MessageDlg(T("Opravdu chcete smazat filtr \"%1\" ?").arg(nazev), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const QString c = cesta(nazev);
    if (!c.isEmpty())
        QFile::remove(c);
    // Only a window that already exists is touched; deleting a filter does not open the offer.
    if (auto* n = ExistingFormAs<TTipyNaVikend>(TipyNaVikendFormNumber))
        if (n->BVyberSoutezi->text() == nazev)
            n->BVyberSoutezi->setText(QString());
    if (Ses().Settings.FiltrSouteze == nazev)
        Ses().Settings.FiltrSouteze.clear();
    delete SeznamFilt->takeItem(SeznamFilt->currentRow());
    // The removal has moved the current row, so the lines of the filter now current are loaded.
    NactiRadky();
}

// ---- the picker ---------------------------------------------------------------------------------

TFFiltrSpSo::TFFiltrSpSo(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FFiltrSpSo"));
    setCaption(T("Wybierz sport / rozgrywki"));
    resize(760, 440);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(T("Sport"), this), 0, 0);
    g->addWidget(new QLabel(T("Rozgr."), this), 0, 1);
    g->addWidget(new QLabel(T("Wybrane"), this), 0, 2);
    Sp = new QListWidget(this);
    Sp->setObjectName(QStringLiteral("Sp"));
    S = new StringGrid(this);
    S->setObjectName(QStringLiteral("S"));
    S->setColCount(2);
    S->setRowCount(1);
    // Row 0 is the heading, so data rows start at 1; DodajRozgrywke relies on this.
    S->setFixedRows(1);
    S->setCell(0, 0, QStringLiteral("Zeme"));
    S->setCell(1, 0, QStringLiteral("Nazev"));
    S->setRowSelect(true);
    S->setMultiSelect(true);
    S->setStretchColumn(1);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setSortingEnabled(true);
    Seznam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->addWidget(Sp, 1, 0);
    g->addWidget(S, 1, 1);
    g->addWidget(Seznam, 1, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 2);
    CBLigy = new QCheckBox(T("Według lig"), this);
    CBLigy->setObjectName(QStringLiteral("CBLigy"));
    auto tlacitko = [this](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        return b;
    };
    BSport = tlacitko("BSport", QStringLiteral("Dodaj sport"));
    BRozgrywka = tlacitko("BRozgrywka", T("Dodaj rozgrywkę"));
    BUsun = tlacitko("BUsun", T("Usuń pozycję"));
    BOK = tlacitko("BOK", QStringLiteral("OK"));
    BCancel = tlacitko("BCancel", QStringLiteral("Anuluj"));
    auto* r = new QHBoxLayout;
    r->addWidget(CBLigy);
    r->addWidget(BSport);
    r->addWidget(BRozgrywka);
    r->addWidget(BUsun);
    r->addStretch(1);
    r->addWidget(BOK);
    r->addWidget(BCancel);
    g->addLayout(r, 2, 0, 1, 3);
    connect(Sp, &QListWidget::currentRowChanged, this, [this] { ZmenaSportu(); });
    connect(CBLigy, &QCheckBox::clicked, this, [this] { ZmenaSportu(); });
    connect(Sp, &QListWidget::itemDoubleClicked, this, [this] { DodajSport(); });
    S->onDblClickCell = [this](int, int) { DodajRozgrywke(); };
    connect(Seznam, &QListWidget::itemDoubleClicked, this, [this] { UsunPozycje(); });
    connect(BSport, &QPushButton::clicked, this, [this] { DodajSport(); });
    connect(BRozgrywka, &QPushButton::clicked, this, [this] { DodajRozgrywke(); });
    connect(BUsun, &QPushButton::clicked, this, [this] { UsunPozycje(); });
    // Pridat carries the decision to Vyber: 2 confirms, anything else is treated as cancelled.
    connect(BOK, &QPushButton::clicked, this, [this] {
        Pridat = 2;
        setModalResult(mrOk);
    });
    connect(BCancel, &QPushButton::clicked, this, [this] {
        Pridat = 0;
        setModalResult(mrCancel);
    });
    // Comes after the check box exists and has its name, since the property is found by it.
    // Restoring the tick does not emit clicked, so no query runs yet.
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), {QStringLiteral("CBLigy.Checked")});
}

TFFiltrSpSo::~TFFiltrSpSo()
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), {QStringLiteral("CBLigy.Checked")});
    ini.save();
}

// Loads the caller's lines, runs the window modally and returns the final list. Unless it was
// confirmed, radky stays exactly as it was passed.
bool TFFiltrSpSo::Vyber(QList<TRadekFiltru>& radky)
{
    Seznam->clear();
    for (const TRadekFiltru& r : radky)
        Pridej(r.Text, r.Kod);
    RunModal(this);
    if (Pridat != 2)
        return false;
    radky.clear();
    for (int i = 0; i < Seznam->count(); ++i)
        radky << TRadekFiltru{Seznam->item(i)->text(), Seznam->item(i)->data(Qt::UserRole).toInt()};
    return true;
}

void TFFiltrSpSo::FormShow()
{
    // Reset on each show, so closing the window without a button counts as a cancel and an earlier
    // confirmation is not reused.
    Pridat = 0;
    if (width() < 600)
        resize(640, height());
    Sp->clear();
    if (!Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Kod, Sport FROM SPORTY ORDER BY Sport"));
    q.open();
    for (; !q.eof(); q.next()) {
        auto* i = new QListWidgetItem(q.field(QStringLiteral("Sport")).asString(), Sp);
        i->setData(Qt::UserRole, q.field(QStringLiteral("Kod")).asInt());
    }
    // Moving to the first sport emits currentRowChanged, which fills the competition grid through
    // ZmenaSportu.
    if (Sp->count() > 0)
        Sp->setCurrentRow(0);
}

// Fills the grid with the current sport's competitions. With the box ticked they are ordered by
// league and the country column appears; otherwise they go by name alone. With no sport selected
// the grid is emptied.
void TFFiltrSpSo::ZmenaSportu()
{
    const bool ligy = CBLigy->isChecked();
    S->setColWidth(0, ligy ? 40 : 0);
    S->setColumnHidden(0, !ligy);
    std::vector<StringGrid::Row> radky;
    if (Sp->currentItem() && Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        // The order is one of two fixed texts put into the statement; the sport's code is bound as
        // a parameter.
        q.setSql(QStringLiteral("SELECT LIGY.Liga, LIGY.Stat, Sout.Nazev, Sout.Kod FROM Sout, LIGY WHERE Sout.Liga = LIGY.[Kod ligy] "
                                "AND LIGY.KodSportu = ? ORDER BY %1")
                     .arg(ligy ? QStringLiteral("LIGY.Liga, Sout.Nazev") : QStringLiteral("Sout.Nazev")));
        q.setParams({Sp->currentItem()->data(Qt::UserRole).toInt()});
        q.open();
        for (; !q.eof(); q.next()) {
            StringGrid::Row r;
            r.cells = {ligy ? Ses().Data->VratZkratkuStatu(q.field(QStringLiteral("Stat")).asInt()) : QString(),
                       q.field(QStringLiteral("Nazev")).asString()};
            // The competition's code travels with the name cell, in column 1, where DodajRozgrywke
            // reads it.
            r.objects = {0, q.field(QStringLiteral("Kod")).asInt()};
            radky.push_back(std::move(r));
        }
    }
    S->setDataRows(std::move(radky));
}

// Skips a text already listed, so the entry that came first keeps its code.
void TFFiltrSpSo::Pridej(const QString& Text, int Kod_)
{
    if (obsahuje(Seznam, Text))
        return;
    auto* i = new QListWidgetItem(Text, Seznam);
    i->setData(Qt::UserRole, Kod_);
}

void TFFiltrSpSo::DodajSport()
{
    QListWidgetItem* s = Sp->currentItem();
    if (!s)
        return;
    Kod = s->data(Qt::UserRole).toInt();
    TXT = QStringLiteral("Sport: ") + s->text();
    Pridej(TXT, Kod);
}

// Adds each selected competition as sport, " / " and name: "Hokej" with "Liga A" gives "Hokej /
// Liga A". After several rows Kod and TXT hold the last one.
void TFFiltrSpSo::DodajRozgrywke()
{
    QListWidgetItem* s = Sp->currentItem();
    if (!s)
        return;
    QList<int> radky = S->selectedRows();
    // With nothing selected the grid's current row is used, provided it is not the heading.
    if (radky.isEmpty() && S->row() >= 1)
        radky << S->row();
    for (int r : radky) {
        if (r < 1 || r >= S->rowCount())
            continue;
        Kod = int(S->objects(1, r));
        TXT = s->text() + QStringLiteral(" / ") + S->cells(1, r);
        Pridej(TXT, Kod);
    }
}

// Goes from the end so that a removal does not shift rows still to be checked: with rows 1 and 2
// selected, 2 goes first and 1 keeps its index.
void TFFiltrSpSo::UsunPozycje()
{
    for (int i = Seznam->count() - 1; i >= 0; --i)
        if (Seznam->item(i)->isSelected())
            delete Seznam->takeItem(i);
}

// Sets the picker's factory along with the manager's, so that a manager built afterwards finds it
// and enables its edit button.
void RegisterFiltrSout()
{
    RegisterFormFactory(FiltrSoutezeFormNumber, [] { return new TFiltrSouteze; });
    VytvorFiltrSpSo = [] { return std::make_unique<TFFiltrSpSo>(); };
}
