/*
 * Edits named filters, each a set of competitions of one sport, by moving competitions between the
 * list of available ones and the grid of members. Choosing a sport refills the filters, and
 * choosing a filter refills both lists. The filter box carries the state the rest depends on: its
 * item data is the filter's code, negated when the filter is hidden, and Sport and Filtr read the
 * current choice back from the boxes. Changes are written through the domain functions at once, so
 * there is no save step, and the members are then queried again.
 */
#include "ui/competitions/Souvisi.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "domain/competitions/Souvisi.h"
#include "platform/db/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// Item data slot holding the competition's code; the visible text serves only for display and
// sorting.
constexpr int KodRole = Qt::UserRole;

}  // namespace

TFSouvisi::TFSouvisi(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSouvisi"));
    setCaption(QStringLiteral("Wybór rozgrywek"));
    HelpContext = 73;
    resize(720, 480);
    if (Ses().Data)
        QPodobn.setDatabase(&Ses().Data->DBZon);
    QPodobn.setOwner(this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    CBSport = new QComboBox(this);
    CBSport->setObjectName(QStringLiteral("CBSport"));
    top->addWidget(CBSport);
    top->addWidget(new QLabel(QStringLiteral("Filtr"), this));
    CBVybr = new QComboBox(this);
    CBVybr->setObjectName(QStringLiteral("CBVybr"));
    top->addWidget(CBVybr, 1);
    BNovy = zui::AddPushButton(this, top, "BNovy", QStringLiteral("+"), &TFSouvisi::BNovyClick);
    BNovy->setToolTip(QStringLiteral("Dodaj nowy filtr"));
    BEdit = zui::AddPushButton(this, top, "BEdit", QStringLiteral("E"), &TFSouvisi::BEditClick);
    BEdit->setToolTip(QStringLiteral("Edytacja nazwy filtru"));
    BSmazat = zui::AddPushButton(this, top, "BSmazat", QStringLiteral("-"), &TFSouvisi::BSmazatClick);
    BSmazat->setToolTip(QStringLiteral("Smazání filtru"));
    CBZobrazit = new QCheckBox(QStringLiteral("Pokaż"), this);
    CBZobrazit->setObjectName(QStringLiteral("CBZobrazit"));
    top->addWidget(CBZobrazit);
    layout->addLayout(top);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Dostępne rozgrywki"), this));
    SeznSout = new QListWidget(this);
    SeznSout->setObjectName(QStringLiteral("SeznSout"));
    SeznSout->setSortingEnabled(true);
    SeznSout->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(SeznSout, 1);
    lists->addLayout(left, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    BPridej = new QPushButton(QStringLiteral("→"), this);
    BPridej->setObjectName(QStringLiteral("BPridej"));
    BOdeber = new QPushButton(QStringLiteral("←"), this);
    BOdeber->setObjectName(QStringLiteral("BOdeber"));
    arrows->addWidget(BPridej);
    arrows->addWidget(BOdeber);
    arrows->addStretch(1);
    lists->addLayout(arrows);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Wybrane zawody"), this));
    Cleny = new DataGrid(this);
    Cleny->setObjectName(QStringLiteral("Cleny"));
    Cleny->setColumns({{QStringLiteral("Zeme"), QStringLiteral("Kraj"), 45, Qt::AlignLeft, true, true, {}},
                       {QStringLiteral("Nazev"), QStringLiteral("Nazwa"), 240, Qt::AlignLeft, true, true, {}}});
    Cleny->setSelectionBehavior(QAbstractItemView::SelectRows);
    Cleny->setMultiSelect(true);
    right->addWidget(Cleny, 1);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);
    PodleLig = new QCheckBox(QStringLiteral("Według lig"), this);
    PodleLig->setObjectName(QStringLiteral("PodleLig"));
    layout->addWidget(PodleLig);

    // The activated signal comes only from the user's choice, not from setCurrentIndex. Code that
    // changes a box itself therefore has to call the refill methods too.
    connect(CBSport, &QComboBox::activated, this, [this] {
        NaplnFiltry();
        NaplnDostupne();
    });
    connect(CBVybr, &QComboBox::activated, this, [this] {
        ZobrazClenyFiltru();
        NaplnDostupne();
    });
    connect(CBZobrazit, &QCheckBox::clicked, this, &TFSouvisi::CBZobrazitClick);
    connect(BPridej, &QPushButton::clicked, this, &TFSouvisi::PridejDoFiltru);
    // The lambda drops the bool that clicked carries; connected directly, it would be passed on as
    // `vse`.
    connect(BOdeber, &QPushButton::clicked, this, [this] { OdeberZFiltru(); });
    connect(SeznSout, &QListWidget::itemDoubleClicked, this, &TFSouvisi::PridejDoFiltru);
    Cleny->onDblClickCell = [this](int, int) { OdeberZFiltru(); };
    connect(PodleLig, &QCheckBox::clicked, this, [this] {
        NaplnDostupne();
        ZobrazClenyFiltru();
    });
    FormCreate();
}

TFSouvisi::~TFSouvisi()
{
    if (ExistingForm(SouvisiFormNumber) == this)
        OdznacFormular(SouvisiFormNumber);
}

int TFSouvisi::Sport() const
{
    return CBSport->currentIndex() >= 0 ? CBSport->currentData().toInt() : 0;
}

// Strips the sign that marks a hidden filter, so both 7 and -7 give filter 7. Callers take 0 as no
// filter chosen; code that needs the shown state reads the item data directly.
int TFSouvisi::Filtr() const
{
    return CBVybr->currentIndex() >= 0 ? std::abs(CBVybr->currentData().toInt()) : 0;
}

void TFSouvisi::FormShow()
{
    if (!Ses().Data || CBSport->count() > 0)
        return;
    TCodedList sporty;
    Ses().Data->NactiSporty(sporty, false);
    FillComboBox(CBSport, sporty);
    if (CBSport->count() > 0)
        CBSport->setCurrentIndex(0);
    NaplnFiltry();
}

// Rebuilds the filter box and keeps the position, not the filter. With three filters and the last
// one (index 2) deleted, two remain, 2 is out of range and the first is chosen. The index is read
// before clear(), which resets it.
void TFSouvisi::NaplnFiltry()
{
    const int i = CBVybr->currentIndex();
    CBVybr->clear();
    for (const TFiltrSoutezi& f : FiltrySportu(Ses(), Sport()))
        CBVybr->addItem(f.Nazev, f.Zobrazit ? f.Kod : -f.Kod);
    // With no filter left the grid is detached and the query closed, but SeznSout is deliberately
    // left as it is; BSmazatClick relies on that.
    if (CBVybr->count() == 0) {
        Cleny->setQuery(nullptr);
        QPodobn.close();
        return;
    }
    CBVybr->setCurrentIndex(i >= 0 && i < CBVybr->count() ? i : 0);
    ZobrazClenyFiltru();
    NaplnDostupne();
}

// Runs the member query again for the chosen filter. The grid lets go of the query before it is
// closed and gets it back only once it is open, so it is never attached to a closed one here.
void TFSouvisi::ZobrazClenyFiltru()
{
    Cleny->setQuery(nullptr);
    QPodobn.close();
    if (Filtr() <= 0)
        return;
    // While NeEditZ is set, CBZobrazitClick returns at once, so showing the stored state cannot be
    // taken for a change by the user. The state is the sign of the item data: 7 ticks the box, -7
    // clears it.
    NeEditZ = true;
    CBZobrazit->setChecked(CBVybr->currentData().toInt() > 0);
    NeEditZ = false;
    // The country column is shown only with PodleLig, the same switch that is passed to Text() for
    // the available list, so both sides follow one setting.
    if (PodleLig->isChecked())
        Cleny->unhideColumn(0);
    else
        Cleny->hideColumn(0);
    QPodobn.setSql(DotazClenuFiltru());
    QPodobn.setParams({Filtr()});
    QPodobn.open();
    Cleny->setQuery(&QPodobn);
    Cleny->refresh();
}

// Lists the sport's competitions that are not in the chosen filter. The list is cleared first, so
// without a filter it ends up empty.
void TFSouvisi::NaplnDostupne()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SeznSout->clear();
    if (Filtr() > 0) {
        const bool zeme = PodleLig->isChecked();
        for (const TSoutezFiltru& s : SoutezeMimoFiltr(Ses(), Sport(), Filtr())) {
            auto* item = new QListWidgetItem(s.Text(zeme));
            item->setData(KodRole, s.Kod);
            SeznSout->addItem(item);
        }
    }
    QApplication::restoreOverrideCursor();
}

// Adds the selected competitions to the filter. An item leaves the available list only when the
// domain call reports success, so a refused one stays there, still selected. Deleting a
// QListWidgetItem also takes it out of its list.
void TFSouvisi::PridejDoFiltru()
{
    const int filtr = Filtr();
    const QList<QListWidgetItem*> vybrane = SeznSout->selectedItems();
    if (filtr <= 0 || vybrane.isEmpty())
        return;
    for (int i = int(vybrane.size()) - 1; i >= 0; --i) {
        if (::PridejDoFiltru(Ses(), filtr, vybrane[i]->data(KodRole).toInt()))
            delete vybrane[i];
    }
    ZobrazClenyFiltru();
}

// Takes members out of the filter and puts them back among the available ones. With `vse` it takes
// every record, otherwise the selected rows, or the current record when none is selected.
void TFSouvisi::OdeberZFiltru(bool vse)
{
    const int filtr = Filtr();
    if (filtr <= 0 || !QPodobn.active())
        return;
    QList<int> zaznamy;
    if (vse) {
        for (int r = 0; r < QPodobn.recordCount(); ++r)
            zaznamy << r;
    } else {
        // Selected rows are grid rows, while moveTo wants record numbers. With an offset of 1,
        // grid row 3 is record 2.
        for (int row : Cleny->selectedRows())
            zaznamy << row - Cleny->gridRowOffset();
        if (zaznamy.isEmpty() && Cleny->currentRecord() >= 0)
            zaznamy << Cleny->currentRecord();
    }
    const bool zeme = PodleLig->isChecked();
    // Record numbers are collected beforehand and refer to the result now open. The query is run
    // again only after the loop, so removing one member does not shift the numbers of the next.
    for (int r : zaznamy) {
        if (!QPodobn.moveTo(r))
            continue;
        const TSoutezFiltru s{QPodobn.field(QStringLiteral("Kod")).asInt(), QPodobn.field(QStringLiteral("Nazev")).asString(),
                              QPodobn.field(QStringLiteral("Zeme")).asString()};
        auto* item = new QListWidgetItem(s.Text(zeme));
        item->setData(KodRole, s.Kod);
        SeznSout->addItem(item);
        ::OdeberZFiltru(Ses(), filtr, s.Kod);
    }
    ZobrazClenyFiltru();
}

namespace {

// Asks for a filter name; an empty one is refused with a message.
bool nazevFiltru(const QString& prompt, QString& nazev)
{
    if (!InputQuery(QStringLiteral("Název skupiny soutěží"), prompt, nazev))
        return false;
    // Trimming comes before the cut to 50 characters, so leading spaces do not use up the length
    // and a name of spaces alone counts as empty.
    nazev = nazev.trimmed().left(50);
    if (nazev.isEmpty()) {
        MessageDlg(QStringLiteral("Název skupiny soutěží nesmí být prázdný."), mtWarning, {mbOK});
        return false;
    }
    return true;
}

}  // namespace

void TFSouvisi::BNovyClick()
{
    QString nazev;
    if (!nazevFiltru(QStringLiteral("Zadejte název nové skupiny soutěží"), nazev))
        return;
    try {
        NovyFiltr(Ses(), nazev, Sport());
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    // NaplnFiltry returns to the old position, so the new filter is then looked up by its name and
    // the lists are filled once more for it.
    NaplnFiltry();
    CBVybr->setCurrentIndex(CBVybr->findText(nazev));
    ZobrazClenyFiltru();
    NaplnDostupne();
}

void TFSouvisi::BEditClick()
{
    if (Filtr() <= 0)
        return;
    QString nazev = CBVybr->currentText();
    if (!nazevFiltru(QStringLiteral("Zadejte nový název skupiny soutěží"), nazev))
        return;
    try {
        PrejmenujFiltr(Ses(), Filtr(), nazev);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    NaplnFiltry();
}

void TFSouvisi::BSmazatClick()
{
    const int filtr = Filtr();
    if (filtr <= 0)
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat filtr \"%1\"?").arg(CBVybr->currentText()), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // The members are removed first, while the filter still exists and is still the chosen one,
    // which puts them back in the available list. Only then is the filter itself deleted, by the
    // code saved at the start.
    OdeberZFiltru(true);
    SmazFiltr(Ses(), filtr);
    // The competitions given back stay listed when no filter is left.
    NaplnFiltry();
}

void TFSouvisi::CBZobrazitClick()
{
    if (NeEditZ || Filtr() <= 0)
        return;
    const bool on = CBZobrazit->isChecked();
    try {
        ZobrazFiltr(Ses(), Filtr(), on);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    // Keeps the sign in step with the stored state without reloading the box: switching filter 7
    // off turns its data into -7, and choosing it again later shows the box cleared.
    CBVybr->setItemData(CBVybr->currentIndex(), on ? Filtr() : -Filtr());
}

void TFSouvisi::FormClose(TCloseAction& action)
{
    Cleny->setQuery(nullptr);
    QPodobn.close();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void RegisterSouvisi()
{
    RegisterFormFactory(SouvisiFormNumber, [] { return new TFSouvisi; });
}
