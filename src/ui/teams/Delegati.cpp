/*
 * Lets the user edit the match delegates of the current league in a grid over the Delegati table.
 * Showing or activating the form runs NactiDelegaty, which opens the table when needed, narrows it
 * to one league and binds the grid to it. A new row takes its league from the same
 * RozhodciAktualniLiga call that sets the range, so it belongs to the list being shown. FormClose
 * detaches the grid before the table goes to CloseFormTables, and the next showing attaches it
 * again.
 */
#include "ui/teams/Delegati.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/teams/RozhodciSpolecne.h"
#include "ui/teams/orozhodc.h"

#include <QVBoxLayout>

TFDelegati::TFDelegati(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FDelegati"));
    setCaption(QStringLiteral("Delegaci"));
    resize(420, 420);
    if (Ses().Data)
        Delegati.setDatabase(&Ses().Data->DBZon);
    Delegati.setTableName(QStringLiteral("Delegati"));
    Delegati.setOwner(this);
    // The league is asked for when a row is created, not when the form is built, so a league
    // changed in between is respected.
    Delegati.onNewRecord = [](zdb::Table& t) { t.field(QStringLiteral("Liga")).setInt(RozhodciAktualniLiga(Ses())); };

    auto* sloupec = new QVBoxLayout(this);
    DataSource1 = new zui::DataSource(&Delegati, this);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("Prijmeni"), QStringLiteral("Nazwisko"), 170, Qt::AlignLeft, true, false, {}},
                         {QStringLiteral("Jmeno"), QStringLiteral("Imię"), 130, Qt::AlignLeft, true, false, {}},
                         {QStringLiteral("Aktivni"), QStringLiteral("Akt"), 36, Qt::AlignHCenter, true, false,
                          {QStringLiteral("T"), QStringLiteral("N")}}});
    DBGrid1->setEditable(true);
    sloupec->addWidget(DBGrid1, 1);
    DBNavigator1 = new zui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DataSource1);
    DBNavigator1->onClick = [this](zui::DBNavigator::Button) { DBGrid1->refresh(); };
    sloupec->addWidget(DBNavigator1);
    DBGrid1->onDblClickCell = [this](int row, int) {
        // Only rows from gridRowOffset() on hold records, so a double click above them, on the
        // header, must not open anything.
        if (row >= DBGrid1->gridRowOffset())
            DBGrid1DblClick();
    };
    CenterFormOnScreen(this);
    FormCreate();
}

TFDelegati::~TFDelegati()
{
    // The number is released only if it still points to this instance; another form registered
    // under it must stay registered.
    if (ExistingForm(DelegatiFormNumber) == this)
        OdznacFormular(DelegatiFormNumber);
}

void TFDelegati::NactiDelegaty()
{
    if (!Ses().Data || Ses().Run.Closing)
        return;
    try {
        // The index and the text handler are set only when the table is opened; later calls just
        // move the range. A null Aktivni shows as empty text, otherwise T or N, the same two
        // values the grid column offers.
        if (!Delegati.active()) {
            Delegati.open();
            Delegati.setIndexName(QStringLiteral("ILPrijmeni"));
            Delegati.field(QStringLiteral("Aktivni")).onGetText = [](const zdb::Field& f) {
                return f.isNull() ? QString() : f.asBool() ? QStringLiteral("T") : QStringLiteral("N");
            };
        }
        // Both ends of the range carry the same key, so league 3 gives {3} to {3} and only that
        // league's rows stay. It is worked out again on each call, so returning to the window
        // picks up a changed league.
        const int liga = RozhodciAktualniLiga(Ses());
        Delegati.setRange({liga}, {liga});
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    DBGrid1->setTable(&Delegati);
    DBGrid1->refresh();
    DataSource1->notify();
}

void TFDelegati::FormShow()
{
    NactiDelegaty();
}

void TFDelegati::FormActivate()
{
    NactiDelegaty();
}

void TFDelegati::DBGrid1DblClick()
{
    // ID_Delegata is read from the current row, so the table has to be open and standing on one.
    if (Delegati.active() && Delegati.hasRow())
        UkazORozhodcim(-10, Delegati.field(QStringLiteral("ID_Delegata")).asInt());
}

void TFDelegati::FormClose(TCloseAction& action)
{
    DBGrid1->setTable(nullptr);
    CloseFormTables(Ses(), this, {&Delegati});
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}
