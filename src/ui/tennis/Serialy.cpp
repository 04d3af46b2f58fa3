/*
 * Edits the rows of the Serial table in a grid with bound controls, next to two lists showing the
 * members of the current series and the entries that can still be added. Table events fill in new
 * rows, tidy rows before they are stored and ask before a delete. The changed signal of DSSerial
 * drives the lists: moving to another row reloads them through NaplnSeznamy, which takes the row's
 * key and kind from Info. TedLiga, TedSport and DleSportu must be set before the window is shown,
 * because FormShow chooses the filter from them. RegisterSerialy installs the function through
 * which other windows open this one.
 */
#include "ui/tennis/Serialy.h"
#include "store/SportPom.h"

#include "platform/db/Error.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/competitions/VyberBod.h"
#include "ui/tennis/TennisWindows.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Each item keeps its code in UserRole. Pridej and Odeber read the code from there, and it travels
// with the item when it moves to the other list.
void naplnSeznam(QListWidget* l, const std::vector<std::pair<QString, int>>& v)
{
    l->clear();
    for (const auto& [text, kod] : v) {
        auto* it = new QListWidgetItem(text, l);
        it->setData(Qt::UserRole, kod);
    }
}

}  // namespace

TFSerialy::TFSerialy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSerialy"));
    setCaption(QStringLiteral("Zawody"));
    resize(860, 480);
    // Without session data the table gets no database; FormShow then returns before trying to open
    // it.
    Serial.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Serial.setTableName(QStringLiteral("Serial"));
    Serial.setOwner(this);
    // TXTB exists only in memory: the text of the points scheme whose number is in Bodovani. A
    // number below 1 gives an empty text.
    Serial.addCalculatedField(QStringLiteral("TXTB"), zdb::FieldType::Text, 40);
    Serial.onCalcFields = [](zdb::Table& t) {
        const int b = t.field(QStringLiteral("Bodovani")).asInt();
        t.field(QStringLiteral("TXTB")).setString(b >= 1 && Ses().Data ? Ses().Data->VratBodovani(b) : QString());
    };
    Serial.onNewRecord = [this](zdb::Table& t) { novy(t); };
    Serial.beforePost = [this](zdb::Table& t) { predUlozenim(t); };
    Serial.beforeDelete = [this](zdb::Table& t) { predSmazanim(t); };

    auto* h = new QHBoxLayout(this);
    auto* levy = new QVBoxLayout;
    DSSerial = new zui::DataSource(&Serial, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Serial"), QStringLiteral("Nazwa"), 220, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("TXTB"), QStringLiteral("Punktacja"), 120, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Sezona"), QStringLiteral("Sezon"), 50, Qt::AlignRight, true, false, {}},
                        {QStringLiteral("Skupina"), QStringLiteral("Sk."), 30, Qt::AlignCenter, true, true, {}}});
    Mrizka->setEditable(true);
    levy->addWidget(Mrizka, 1);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSSerial);
    // The navigator's own question is switched off because predSmazanim already asks; otherwise
    // the user would have to confirm twice.
    Navigator->confirmDelete = false;
    levy->addWidget(Navigator);
    auto* vlastnosti = new QGridLayout;
    Mit = new QCheckBox(QStringLiteral("Miting"), this);
    Mit->setObjectName(QStringLiteral("Mit"));
    CBSez = new QCheckBox(QStringLiteral("Skupina"), this);
    CBSez->setObjectName(QStringLiteral("CBSez"));
    CBSez->setToolTip(QStringLiteral("Grupa zawodów złożona z innych zawodów"));
    Sezona = new QSpinBox(this);
    Sezona->setObjectName(QStringLiteral("Sezona"));
    // Starts at 0, unlike Sez below, so that a row without a season can be shown. predUlozenim
    // replaces the 0 when the row is a meeting.
    Sezona->setRange(0, 2200);
    LDatum = new QLabel(QStringLiteral("Data"), this);
    Datum = new QDateEdit(this);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    Datum->setMinimumDate(QDate(1800, 1, 1));
    // Qt shows the special text when the date equals the minimum, so 1 January 1800 appears as a
    // blank box.
    Datum->setSpecialValueText(QStringLiteral(" "));
    vlastnosti->addWidget(Mit, 0, 0);
    vlastnosti->addWidget(CBSez, 0, 1);
    vlastnosti->addWidget(new QLabel(QStringLiteral("Sezon"), this), 1, 0);
    vlastnosti->addWidget(Sezona, 1, 1);
    vlastnosti->addWidget(LDatum, 2, 0);
    vlastnosti->addWidget(Datum, 2, 1);
    levy->addLayout(vlastnosti);
    h->addLayout(levy, 3);
    new zui::DBCheckBinder(DSSerial, QStringLiteral("Mitink"), Mit);
    new zui::DBCheckBinder(DSSerial, QStringLiteral("Skupina"), CBSez);
    new zui::DBSpinBinder(DSSerial, QStringLiteral("Sezona"), Sezona);
    new zui::DBDateBinder(DSSerial, QStringLiteral("Datum"), Datum);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    auto* p = new QGridLayout(Panel);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(new QLabel(QStringLiteral("Wybrane zawody"), Panel), 0, 0);
    VSout = new QListWidget(Panel);
    VSout->setObjectName(QStringLiteral("VSout"));
    p->addWidget(VSout, 1, 0, 4, 1);
    auto* sezona = new QHBoxLayout;
    Sez = new QSpinBox(Panel);
    Sez->setObjectName(QStringLiteral("Sez"));
    Sez->setRange(1800, 2200);
    BitBtn1 = new QPushButton(QStringLiteral("Wczytaj"), Panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    sezona->addWidget(Sez);
    sezona->addWidget(BitBtn1);
    p->addLayout(sezona, 0, 2);
    BPridat = new QPushButton(QStringLiteral("<<"), Panel);
    BPridat->setObjectName(QStringLiteral("BPridat"));
    BPridat->setToolTip(QStringLiteral("Dodaj wybrane zawody"));
    BOdebrat = new QPushButton(QStringLiteral(">>"), Panel);
    BOdebrat->setObjectName(QStringLiteral("BOdebrat"));
    BOdebrat->setToolTip(QStringLiteral("Usuń wybrane zawody"));
    p->addWidget(BPridat, 2, 1);
    p->addWidget(BOdebrat, 3, 1);
    DSout = new QListWidget(Panel);
    DSout->setObjectName(QStringLiteral("DSout"));
    p->addWidget(DSout, 1, 2, 4, 1);
    BitBtn2 = new QPushButton(QStringLiteral("Punktacja"), Panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    p->addWidget(BitBtn2, 5, 0);
    h->addWidget(Panel, 4);

    connect(DSSerial, &zui::DataSource::changed, this, [this] {
        // The row counts as -1 while it is being edited or when there is none. On row 7, a
        // notification during an edit turns radek_ from 7 to -1, and the one after the post turns
        // it back to 7. Both reload the lists, so a changed kind of series is picked up.
        const qint64 r = Serial.active() && Serial.hasRow() && !Serial.editing() ? Serial.rowId() : -1;
        const bool mitink = Serial.active() && Serial.field(QStringLiteral("Mitink")).asBool();
        LDatum->setVisible(mitink);
        Datum->setVisible(mitink);
        // Notifications that leave the row the same must not reload the lists, or the user's
        // selection in them would be lost.
        if (r != radek_) {
            radek_ = r;
            NaplnSeznamy();
        }
    });
    // Reloads the lists for the season set in Sez, which does not reload them by itself when its
    // value changes.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { NaplnSeznamy(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BPridat, &QPushButton::clicked, this, [this] { Pridej(); });
    connect(BOdebrat, &QPushButton::clicked, this, [this] { Odeber(); });
    connect(DSout, &QListWidget::itemDoubleClicked, this, [this] { Pridej(); });
    connect(VSout, &QListWidget::itemDoubleClicked, this, [this] { Odeber(); });
    FormCreate();
}

TFSerialy::~TFSerialy() = default;

// The season of the competition the session's cursor stands on. Without an open table or a row it
// falls back to the year of the session's effective date.
int TFSerialy::sezonaTed() const
{
    zdb::Table* s = Ses().Choice.Souteze;
    return s && s->active() && s->hasRow() ? s->field(QStringLiteral("Sezona")).asInt() : ztext::dateFromDayNumber(EffectiveToday(Ses())).year();
}

void TFSerialy::FormShow()
{
    // In the per-sport mode there are no member lists: the panel is hidden and NaplnSeznamy
    // returns at once.
    Panel->setVisible(!DleSportu);
    Sez->setValue(sezonaTed());
    if (!Ses().Data)
        return;
    if (DleSportu)
        Serial.setFilter(QStringLiteral("Sport = ?"), {TedSport});
    else
        Serial.setFilter(QStringLiteral("Liga = ?"), {TedLiga});
    if (!Serial.active())
        Serial.open();
    Serial.first();
    Mrizka->setTable(&Serial);
    Mrizka->refresh();
    // -2 differs from any value the handler uses for "no row", so the notification below loads the
    // lists even for an empty table, where the row is -1.
    radek_ = -2;
    DSSerial->notify();
}

// Stores an edit still in progress before the table is closed. If the database refuses it, the
// edit is dropped so that the window can still close.
void TFSerialy::FormClose(TCloseAction&)
{
    try {
        if (Serial.editing())
            Serial.post();
    } catch (const zdb::DbError&) {
        Serial.cancel();
    }
    CloseFormTables(Ses(), this, {&Serial});
}

// A row still being inserted has no stored key yet, so it yields an untouched TSerialInfo, just as
// a missing row does. Pridej and Odeber refuse to work with a Kod of 0.
TSerialInfo TFSerialy::Info()
{
    TSerialInfo s;
    if (!Serial.active() || !Serial.hasRow() || Serial.state() == zdb::Table::State::Insert)
        return s;
    s.Kod = Serial.field(QStringLiteral("Kod")).asInt();
    s.Liga = Serial.field(QStringLiteral("Liga")).asInt();
    s.Sport = Serial.field(QStringLiteral("Sport")).asInt();
    s.Mitink = Serial.field(QStringLiteral("Mitink")).asBool();
    s.Skupina = Serial.field(QStringLiteral("Skupina")).asBool();
    s.MaNazev = !Serial.field(QStringLiteral("Serial")).asString().isEmpty();
    return s;
}

void TFSerialy::NaplnSeznamy()
{
    if (DleSportu)
        return;
    VSout->clear();
    DSout->clear();
    const TSerialInfo s = Info();
    const TClenoveSerialu c = SeznamySerialu(Ses(), s, Sez->value());
    naplnSeznam(VSout, c.Clenove);
    naplnSeznam(DSout, c.Dostupne);
    // A meeting's members come from the competitions themselves: nothing to choose.
    for (QWidget* w : {static_cast<QWidget*>(DSout), static_cast<QWidget*>(BPridat), static_cast<QWidget*>(BOdebrat)})
        w->setVisible(!s.Mitink);
}

// The membership is stored first and the item moved afterwards, so an exception from the store
// leaves both lists as they were. takeItem hands over ownership of the item and addItem takes it
// on, so nothing has to be deleted or queried again.
void TFSerialy::Pridej()
{
    QListWidgetItem* it = DSout->currentItem();
    const TSerialInfo s = Info();
    if (!it || s.Kod == 0 || s.Mitink)
        return;
    PridejClena(Ses(), s, it->data(Qt::UserRole).toInt());
    VSout->addItem(DSout->takeItem(DSout->row(it)));
}

void TFSerialy::Odeber()
{
    QListWidgetItem* it = VSout->currentItem();
    const TSerialInfo s = Info();
    if (!it || s.Kod == 0 || s.Mitink)
        return;
    const int clen = it->data(Qt::UserRole).toInt();
    // A plain series asks before removing a member, and returns without a question when the entry
    // is not a stored member. Removing from a group skips both checks.
    if (!s.Skupina) {
        if (!JeClenemSerialu(Ses(), s.Kod, clen) ||
            MessageDlg(QStringLiteral("Opravdu chcete vymazat soutěž ze seriálu?"), mtConfirmation, mbYesNo) != mrYes)
            return;
    }
    OdeberClena(Ses(), s, clen);
    DSout->addItem(VSout->takeItem(VSout->row(it)));
}

// Assigns a points scheme to the current row. Vybrano stays -1 when nothing was chosen, and then
// nothing is changed.
void TFSerialy::BitBtn2Click()
{
    if (!Serial.active() || !Serial.hasRow())
        return;
    TFVyberBodovani v;
    v.ShowModal();
    if (v.Vybrano == -1)
        return;
    try {
        // An edit already under way is continued, so its other pending changes are posted together
        // with the scheme.
        if (!Serial.editing())
            Serial.edit();
        Serial.field(QStringLiteral("Bodovani")).setInt(v.Vybrano);
        Serial.post();
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    // Read after the post, because predUlozenim may have cleared Mitink. Only a plain series has
    // its points written here; for a meeting or a group just the scheme number is stored.
    const TSerialInfo s = Info();
    if (!s.Mitink && !s.Skupina)
        BodujSerial(Ses(), s.Kod, v.Vybrano);
    // Makes the grid show the new scheme's text in the calculated column.
    Mrizka->refresh();
    DSSerial->notify();
}

// Gives a new row the opener's league and sport. The table is filtered by one of them, so a row
// without these values would not belong to the displayed set.
void TFSerialy::novy(zdb::Table& t)
{
    t.field(QStringLiteral("Liga")).setInt(TedLiga);
    t.field(QStringLiteral("Sport")).setInt(TedSport);
    t.field(QStringLiteral("Mitink")).setBool(false);
    t.field(QStringLiteral("Skupina")).setBool(false);
    t.field(QStringLiteral("Sezona")).setInt(sezonaTed());
}

// Settles the kind of the row before it is stored. A group cannot be a meeting as well: with both
// boxes ticked, Mitink is cleared and the method ends at the next test. A row that remains a
// meeting gets the current year for a season of 0 and today for a missing date.
void TFSerialy::predUlozenim(zdb::Table& t)
{
    if (t.field(QStringLiteral("Skupina")).asBool())
        t.field(QStringLiteral("Mitink")).setBool(false);
    if (!t.field(QStringLiteral("Mitink")).asBool())
        return;
    if (t.field(QStringLiteral("Sezona")).asInt() == 0)
        t.field(QStringLiteral("Sezona")).setInt(ztext::dateFromDayNumber(Today()).year());
    // An empty date can be either null or the number 0, so both are tested.
    if (t.field(QStringLiteral("Datum")).isNull() || t.field(QStringLiteral("Datum")).asFloat() == 0)
        t.field(QStringLiteral("Datum")).setDateTime(Today());
}

// The handler returns nothing, so a refusal is expressed by throwing: the exception stops the
// delete before the row is removed.
void TFSerialy::predSmazanim(zdb::Table&)
{
    if (MessageDlg(QStringLiteral("Opravdu chcete seriál smazat?"), mtConfirmation, mbYesNo) != mrYes)
        throw zdb::DbError(zdb::DbError::General, QStringLiteral("Seriál NEBYL smazán."));
}

void RegisterSerialy()
{
    // The fields are set between construction and ShowModal because FormShow reads them. With
    // DleSportu false the rows are filtered by league, and the sport serves only to fill new rows.
    UkazSerialy = [](int liga, int sport) {
        TFSerialy w;
        w.TedLiga = liga;
        w.TedSport = sport;
        w.DleSportu = false;
        w.ShowModal();
    };
}
