/*
 * Shows and edits the penalties of one sport in a grid and a navigator that share the table
 * Tresty. KodSport must be set before FormShow, which opens the table and limits it to that sport.
 * FormClose posts a pending edit, lifts the limit and only hides the form, so the next showing can
 * use another sport.
 */
#include "ui/matches/Fauly.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"

#include <QPushButton>
#include <QVBoxLayout>

TSeznamPrestupku::TSeznamPrestupku(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznamPrestupku"));
    setCaption(QStringLiteral("Lista kar"));
    resize(360, 360);
    Tresty.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Tresty.setTableName(QStringLiteral("TRESTY"));
    Tresty.setOwner(this);
    // Stamps the sport on each new record; without it the row would fall outside the range set in
    // FormShow.
    Tresty.onNewRecord = [this](zdb::Table& t) { t.field(QStringLiteral("KodSport")).setInt(KodSport); };
    auto* l = new QVBoxLayout(this);
    DSTresty = new zui::DataSource(&Tresty, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Vylouceni"), QStringLiteral("Faul"), 220, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Minut"), QStringLiteral("Czas kary"), 70, Qt::AlignRight, true, false, {}}});
    Mrizka->setEditable(true);
    l->addWidget(Mrizka, 1);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSTresty);
    Navigator->onClick = [this](zui::DBNavigator::Button) { Mrizka->refresh(); };
    l->addWidget(Navigator);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    l->addWidget(BOK, 0, Qt::AlignRight);
    connect(BOK, &QPushButton::clicked, this, [this] { Close(); });
    FormCreate();
}

TSeznamPrestupku::~TSeznamPrestupku()
{
    // Only the registered instance may clear the registry entry; destroying another one must leave
    // it alone.
    if (ExistingForm(SeznamPrestupkuFormNumber) == this)
        OdznacFormular(SeznamPrestupkuFormNumber);
}

void TSeznamPrestupku::FormShow()
{
    if (!Ses().Data)
        return;
    try {
        // The table stays open between showings, so only the range is renewed each time.
        if (!Tresty.active())
            Tresty.open();
        // Every name of the sport (a prefix range, not up to "Ž").
        Tresty.setRange({KodSport}, {KodSport});
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    Mrizka->setTable(&Tresty);
    Mrizka->refresh();
    DSTresty->notify();
}

void TSeznamPrestupku::FormClose(TCloseAction& action)
{
    try {
        // An edit still in progress is written before the range is lifted.
        if (Tresty.active() && Tresty.editing())
            Tresty.post();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    if (Tresty.active())
        Tresty.cancelRange();
    action = caHide;
}
