/*
 * Maintains the list of leagues and, when Volba is set, lets the user pick one. The controls work
 * on TabLigy's current row. FormShow fills the country list and goes on to FormActivate, which
 * fills the sports, opens the table and calls FiltrujLigy to show one sport or all.
 * FiltrujSeskupeni follows the current row and offers the groupings of its sport. New rows come
 * through PridatClick, which raises Pridavam so that beforePost lets the insert pass. BVybratClick
 * leaves its answer in Vybrano and Liga before closing.
 */
#include "ui/competitions/Nazligy.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/competitions/VyberSout.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString fKod = QStringLiteral("Kod ligy");
const QString fLiga = QStringLiteral("Liga");

}  // namespace

TNazevLigy::TNazevLigy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("NazevLigy"));
    setCaption(QStringLiteral("Lista lig"));
    HelpContext = 30;
    resize(560, 480);
    if (Ses().Data) {
        TabLigy.setDatabase(&Ses().Data->DBZon);
        TabLigy.setTableName(QStringLiteral("LIGY"));
    }
    TabLigy.setOwner(this);
    TabLigy.addCalculatedField(QStringLiteral("St"), zdb::FieldType::Text, 3);
    TabLigy.addCalculatedField(QStringLiteral("Sesk"), zdb::FieldType::Text, 50);
    // St and Sesk turn the stored codes into text for the grid: the country's abbreviation and the
    // grouping's name. A grouping code of 0 or below gives an empty cell.
    TabLigy.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("St")).setString(Ses().Data->VratZkratkuStatu(t.field(QStringLiteral("Stat")).asInt()));
        const int s = t.field(QStringLiteral("Seskupeni")).asInt();
        t.field(QStringLiteral("Sesk")).setString(s > 0 ? GroupingName(Ses(), s) : QString());
    };
    // A new league takes the sport chosen in CBSporty, even while the list shows all sports.
    TabLigy.onNewRecord = [this](zdb::Table& t) { t.field(QStringLiteral("KodSportu")).setInt(VybranySport()); };
    // Rows come only from "Dodaj".
    TabLigy.beforePost = [this](zdb::Table& t) {
        if (t.state() == zdb::Table::State::Insert && !Pridavam)
            throw zdb::Abort();
    };
    // A league whose name was emptied goes.
    TabLigy.afterPost = [](zdb::Table& t) {
        if (t.field(fLiga).asString().trimmed().isEmpty())
            t.remove();
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    TXTNazev = new QLineEdit(this);
    TXTNazev->setObjectName(QStringLiteral("TXTNazev"));
    TXTNazev->setMaxLength(50);
    top->addWidget(TXTNazev, 1);
    Pridat = new QPushButton(QStringLiteral("Dodaj"), this);
    Pridat->setObjectName(QStringLiteral("Pridat"));
    top->addWidget(Pridat);
    connect(Pridat, &QPushButton::clicked, this, [this] { PridatClick(); });
    CBSporty = new QComboBox(this);
    CBSporty->setObjectName(QStringLiteral("CBSporty"));
    top->addWidget(CBSporty);
    KeSportu = new QCheckBox(QStringLiteral("Tylko do wybranego sportu"), this);
    KeSportu->setObjectName(QStringLiteral("KeSportu"));
    KeSportu->setChecked(true);
    top->addWidget(KeSportu);
    layout->addLayout(top);

    DSLigy = new zui::DataSource(&TabLigy, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{fLiga, QStringLiteral("Liga"), 240, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("St"), QStringLiteral("Państwo"), 60, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Sesk"), QStringLiteral("Zestawienie"), 160, Qt::AlignLeft, true, true, {}}});
    Mrizka->setEditable(true);
    layout->addWidget(Mrizka, 1);

    auto* lookups = new QGridLayout;
    LStat = new QLabel(QStringLiteral("Państwo"), this);
    LStat->setObjectName(QStringLiteral("LStat"));
    // QLabel has no double click signal, so the event is caught in eventFilter.
    LStat->installEventFilter(this);
    LCStat = new QComboBox(this);
    LCStat->setObjectName(QStringLiteral("LCStat"));
    LCSesk = new QComboBox(this);
    LCSesk->setObjectName(QStringLiteral("LCSesk"));
    lookups->addWidget(LStat, 0, 0);
    lookups->addWidget(LCStat, 0, 1);
    lookups->addWidget(new QLabel(QStringLiteral("Zestawienie"), this), 1, 0);
    lookups->addWidget(LCSesk, 1, 1);
    layout->addLayout(lookups);
    statBinder_ = new zui::DBLookupComboBinder(DSLigy, QStringLiteral("Stat"), LCStat);
    seskBinder_ = new zui::DBLookupComboBinder(DSLigy, QStringLiteral("Seskupeni"), LCSesk);
    // Both combos share this handler, which posts a choice at once. If the post fails the edit is
    // cancelled and the row keeps its stored codes. The refresh is needed because the grid shows
    // the calculated names and not the fields that were changed.
    statBinder_->onChange = seskBinder_->onChange = [this] {
        try {
            if (TabLigy.editing() && !TabLigy.post())
                TabLigy.cancel();
        } catch (const zdb::DbError& e) {
            TabLigy.cancel();
            ShowMessage(e.message());
        }
        Mrizka->refresh();
    };

    auto* bottom = new QHBoxLayout;
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSLigy);
    // Smazat asks its own question, so the navigator's would be a second one.
    Navigator->confirmDelete = false;
    Navigator->setVisibleButtons({zui::DBNavigator::nbFirst, zui::DBNavigator::nbPrior, zui::DBNavigator::nbNext,
                                  zui::DBNavigator::nbLast, zui::DBNavigator::nbDelete});
    // Delete is handed to Smazat, and false keeps the navigator from deleting the row itself.
    Navigator->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbDelete)
            return true;
        Smazat();
        return false;
    };
    Navigator->onClick = [this](zui::DBNavigator::Button) { FiltrujSeskupeni(); };
    bottom->addWidget(Navigator);
    bottom->addStretch(1);
    BZawody = zui::AddPushButton(this, bottom, "BZawody", QStringLiteral("Zawody"), &TNazevLigy::BZawodyClick);
    BRozgr = zui::AddPushButton(this, bottom, "BRozgr", QStringLiteral("Rozgr."), &TNazevLigy::BRozgrClick);
    BVybrat = zui::AddPushButton(this, bottom, "BVybrat", QStringLiteral("OK"), &TNazevLigy::BVybratClick);
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    BZpet->setAutoDefault(false);
    bottom->addWidget(BZpet);
    connect(BZpet, &QPushButton::clicked, this, [this] {
        Vybrano = false;
        Close();
    });
    // Hidden until FormShow, which shows them according to Volba; Volba therefore has to be set
    // before the window is shown.
    for (QPushButton* b : {BVybrat, BZpet})
        b->setVisible(false);
    layout->addLayout(bottom);

    // Both signals come only from the user's action. Changes made in code, such as setCurrentIndex
    // in FormActivate or setChecked in PridatClick, do not filter the list, so those methods call
    // FiltrujLigy themselves.
    connect(CBSporty, &QComboBox::activated, this, &TNazevLigy::FiltrujLigy);
    connect(KeSportu, &QCheckBox::clicked, this, &TNazevLigy::FiltrujLigy);
    connect(DSLigy, &zui::DataSource::changed, this, &TNazevLigy::FiltrujSeskupeni);
    FormCreate();
}

TNazevLigy::~TNazevLigy()
{
    if (ExistingForm(NazevLigyFormNumber) == this)
        OdznacFormular(NazevLigyFormNumber);
}

// With no sport in the combo the answer is 0, which PridatClick recognises by testing for a code
// above 0.
int TNazevLigy::VybranySport() const
{
    return CBSporty->currentIndex() >= 0 ? CBSporty->currentData().toInt() : 0;
}

bool TNazevLigy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LStat && event->type() == QEvent::MouseButtonDblClick) {
        UkazNarodnosti();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TNazevLigy::FormShow()
{
    Vybrano = false;
    for (QPushButton* b : {BVybrat, BZpet})
        b->setVisible(Volba);
    if (!Ses().Data)
        return;
    TCodedList staty;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Narodnost, Kod FROM NAROD ORDER BY Narodnost COLLATE CZNOCASE"));
    q.open();
    // The first entry pairs "---" with code 0, so the user can take a country off a league again.
    // Texts and values must stay the same length, as they are matched by position.
    QStringList texts{QStringLiteral("---")};
    QVariantList values{0};
    for (; !q.eof(); q.next()) {
        texts << q.field(QStringLiteral("Narodnost")).asString();
        values << q.field(QStringLiteral("Kod")).asInt();
    }
    statBinder_->setItems(texts, values);
    FormActivate();
}

// The sports are loaded only while the combo is empty, so coming back to the window keeps the
// user's choice. The filter runs each time and puts the table on its first row.
void TNazevLigy::FormActivate()
{
    if (!Ses().Data)
        return;
    if (CBSporty->count() == 0) {
        TCodedList sporty;
        Ses().Data->NactiSporty(sporty, false);
        FillComboBox(CBSporty, sporty);
        const int i = CBSporty->findData(SportPred);
        // SportPred is preselected when it is in the list, otherwise the first sport, and nothing
        // when the list is empty. With three sports and SportPred not among them, findData gives
        // -1 and the index becomes 0.
        CBSporty->setCurrentIndex(i >= 0 ? i : (CBSporty->count() > 0 ? 0 : -1));
    }
    if (!TabLigy.active())
        TabLigy.open();
    FiltrujLigy();
}

// Equal lower and upper bounds limit the list to one sport: sport 3 gives the range {3} to {3}. A
// range works on the index in force, so ISport is set before it. The full list uses the same index
// with the range cancelled.
void TNazevLigy::FiltrujLigy()
{
    if (!TabLigy.active())
        return;
    if (KeSportu->isChecked()) {
        TabLigy.setIndexName(QStringLiteral("ISport"));
        TabLigy.setRange({VybranySport()}, {VybranySport()});
    } else {
        TabLigy.cancelRange();
        TabLigy.setIndexName(QStringLiteral("ISport"));
    }
    TabLigy.first();
    Mrizka->setTable(&TabLigy);
    Mrizka->refresh();
    DSLigy->notify();
}

// Reloads the groupings only when the current row's sport differs from the one loaded last: moving
// between two leagues of sport 3 runs no query. seskSport_ starts at -1, so the first row with a
// sport loads the list. A row without a sport leaves the list as it is.
void TNazevLigy::FiltrujSeskupeni()
{
    if (!TabLigy.active() || !TabLigy.hasRow())
        return;
    const int sport = TabLigy.field(QStringLiteral("KodSportu")).asInt();
    if (sport <= 0 || sport == seskSport_)
        return;
    seskSport_ = sport;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ? ORDER BY Nazev COLLATE CZNOCASE"));
    q.setParams({sport});
    q.open();
    QStringList texts{QStringLiteral("---")};
    QVariantList values{0};
    for (; !q.eof(); q.next()) {
        texts << q.field(QStringLiteral("Nazev")).asString();
        values << q.field(QStringLiteral("Kod seskupeni")).asInt();
    }
    seskBinder_->setItems(texts, values);
}

// ProcNelzePridatLigu answers with the reason for refusing the name, or with an empty text when it
// may be added. A blank name is turned down without a message.
bool TNazevLigy::PridatClick()
{
    const QString nazev = TXTNazev->text().trimmed();
    if (nazev.isEmpty())
        return false;
    const QString proc = ProcNelzePridatLigu(Ses(), nazev, VybranySport());
    if (!proc.isEmpty()) {
        if (VybranySport() > 0) {
            // The user sees every league with the name taken.
            KeSportu->setChecked(false);
            FiltrujLigy();
        }
        MessageDlg(proc, mtWarning, {mbOK});
        return false;
    }
    Novy = true;
    // Raised before the post, which beforePost would abort otherwise, and lowered after the catch,
    // so that a refused row also leaves inserts blocked again.
    Pridavam = true;
    try {
        TabLigy.append();
        TabLigy.field(fLiga).setString(nazev);
        if (!TabLigy.post())
            TabLigy.cancel();
    } catch (const zdb::DbError& e) {
        TabLigy.cancel();
        ShowMessage(e.message());
    }
    Pridavam = false;
    Novy = false;
    TXTNazev->clear();
    // The code is read before FiltrujLigy, which moves to the first row; locate then brings the
    // table back to the new league.
    const int kod = TabLigy.hasRow() ? TabLigy.field(fKod).asInt() : 0;
    FiltrujLigy();
    TabLigy.locate(fKod, {kod});
    Mrizka->sync();
    return true;
}

// The user confirms first, then ProcNelzeSmazatLigu is asked; a non-empty text is the reason for
// refusing and is shown. Any answer other than OK keeps the league.
bool TNazevLigy::Smazat()
{
    if (!TabLigy.active() || !TabLigy.hasRow())
        return false;
    const int kod = TabLigy.field(fKod).asInt();
    const QString nazev = TabLigy.field(fLiga).asString();
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat ligu %1 ?").arg(nazev), mtConfirmation, {mbNo, mbOK}) != mrOk)
        return false;
    const QString proc = ProcNelzeSmazatLigu(Ses(), kod);
    if (!proc.isEmpty()) {
        MessageDlg(proc, mtWarning, {mbOK});
        return false;
    }
    try {
        TabLigy.remove();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return false;
    }
    Mrizka->refresh();
    return true;
}

void TNazevLigy::BZawodyClick()
{
    // UkazSerialy is a hook that may be unset; the button then does nothing.
    if (UkazSerialy && TabLigy.hasRow())
        UkazSerialy(TabLigy.field(fKod).asInt(), TabLigy.field(QStringLiteral("KodSportu")).asInt());
}

void TNazevLigy::BRozgrClick()
{
    if (!TabLigy.hasRow())
        return;
    // The window lives on the stack for the modal call only, and its choice is not read: here it
    // serves for viewing the league's competitions.
    TFVyberSouteze okno;
    okno.Liga = TabLigy.field(fKod).asInt();
    okno.Ukaz = 0;
    okno.ShowModal();
}

// A pending edit is settled first. Posting a row with an emptied name removes it through
// afterPost, so hasRow is tested again before the code is read. With no usable code the window
// stays open and no choice is reported.
void TNazevLigy::BVybratClick()
{
    if (!TabLigy.active() || !TabLigy.hasRow())
        return;
    try {
        if (TabLigy.editing() && !TabLigy.post())
            TabLigy.cancel();
    } catch (const zdb::DbError&) {
        TabLigy.cancel();
    }
    const int kod = TabLigy.hasRow() ? TabLigy.field(fKod).asInt() : 0;
    if (kod <= 0)
        return;
    Vybrano = true;
    Liga = kod;
    Close();
}

// A pending edit is posted or cancelled first, then the grid is detached before the table under it
// closes. caFree destroys the window, so the next opening starts from a new one.
void TNazevLigy::FormClose(TCloseAction& action)
{
    try {
        if (TabLigy.editing() && !TabLigy.post())
            TabLigy.cancel();
        Ses().Data->SaveDataInForm(this);
    } catch (const zdb::DbError&) {
    }
    Mrizka->setTable(nullptr);
    TabLigy.close();
    DSLigy->notify();
    action = caFree;
}

void RegisterNazevLigy()
{
    RegisterFormFactory(NazevLigyFormNumber, [] { return new TNazevLigy; });
}
