/*
 * Shows the teams of one group in an editable grid, so that the points stored with each can be
 * corrected or a row deleted. The opener sets Skupina first; Otevri then opens SkupTymy, narrows
 * it to that group and hands it to the grid. Grid, navigator and BZapsatClick all work on this one
 * table object, so an edit begun in the grid is the one posted or cancelled by the buttons.
 * FormClose detaches the grid and closes the table, and the next FormShow sets both up again.
 */
#include "ui/competitions/SkupBody.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

TFSkupBody::TFSkupBody(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSkupBody"));
    setCaption(QStringLiteral("Punkty zespołów w grupie"));
    resize(300, 360);

    if (Ses().Data) {
        SkupTymy.setDatabase(&Ses().Data->DBZon);
        SkupTymy.setTableName(QStringLiteral("Skuptymy"));
    }
    SkupTymy.setOwner(this);
    SkupTymy.addCalculatedField(QStringLiteral("Tym"), zdb::FieldType::Text, 40);
    // The name is looked up from KodTymu for each row, so the table itself needs to hold only the
    // team's code.
    SkupTymy.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("Tym")).setString(TeamName(Ses(), t.field(QStringLiteral("KodTymu")).asInt()));
    };

    auto* layout = new QVBoxLayout(this);
    DataSource1 = new zui::DataSource(&SkupTymy, this);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("Tym"), QStringLiteral("Zespół"), 170, Qt::AlignLeft, true, true, {}},
                         {QStringLiteral("Bodu"), QStringLiteral("Punkty"), 60, Qt::AlignRight, true, false, {}}});
    DBGrid1->setEditable(true);
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    // Rows come from the groups panel of the competitions editor; here they are only changed
    // or deleted (a new row here would have no team).
    DBNavigator1 = new zui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DataSource1);
    DBNavigator1->setVisibleButtons({zui::DBNavigator::nbDelete, zui::DBNavigator::nbPost, zui::DBNavigator::nbCancel});
    DBNavigator1->onClick = [this](zui::DBNavigator::Button) { DBGrid1->refresh(); };
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    BZapsat = new QPushButton(QStringLiteral("Zapisać"), this);
    BZapsat->setObjectName(QStringLiteral("BZapsat"));
    bottom->addWidget(BZapsat);
    layout->addLayout(bottom);
    connect(BZapsat, &QPushButton::clicked, this, &TFSkupBody::BZapsatClick);
    FormCreate();
}

TFSkupBody::~TFSkupBody()
{
    // Only the instance registered under this number may clear the registration; another one being
    // destroyed leaves it alone.
    if (ExistingForm(SkupBodyFormNumber) == this)
        OdznacFormular(SkupBodyFormNumber);
}

void TFSkupBody::Otevri()
{
    // The constructor sets a database only when the session has its data, so without it the form
    // stays empty.
    if (!SkupTymy.database())
        return;
    if (!SkupTymy.active())
        SkupTymy.open();
    // The bounds cover two key fields: group 12 gives (12, 0) to (12, INT_MAX), which is every row
    // of that group whose second key is not negative. Skupina is read here, so changing it later
    // has no effect until Otevri runs again.
    SkupTymy.setRange({Skupina, 0}, {Skupina, INT_MAX});
    SkupTymy.first();
    DBGrid1->setTable(&SkupTymy);
    DBGrid1->refresh();
    DataSource1->notify();
}

void TFSkupBody::FormShow()
{
    Otevri();
}

void TFSkupBody::BZapsatClick()
{
    try {
        // A post that returns false is treated like one that throws: the edit is cancelled, so no
        // pending change is left when FormClose closes the table.
        if (SkupTymy.active() && SkupTymy.editing() && !SkupTymy.post())
            SkupTymy.cancel();
    } catch (const zdb::DbError&) {
        // The pending change is dropped; the window closes either way.
        SkupTymy.cancel();
    }
    Close();
}

void TFSkupBody::FormClose(TCloseAction& action)
{
    DBGrid1->setTable(nullptr);
    SkupTymy.close();
    DataSource1->notify();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void RegisterSkupBodyForm()
{
    RegisterFormFactory(SkupBodyFormNumber, [] { return new TFSkupBody; });
}
