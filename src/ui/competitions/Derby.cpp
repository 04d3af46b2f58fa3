/*
 * Shows the teams that share one derby number within a grouping, with arrows stepping to the
 * neighbouring numbers, and edits the register of stables belonging to one sport. The derby window
 * keeps its position in Sesk and Der, and each step goes through ZobrazDerby, which rebuilds the
 * list from the domain query. The stables window works directly on its own table through a grid
 * and a navigator, limited to the sport in TedSport. That sport has to be set before the window is
 * shown, because the range and the default of new rows are both taken from it.
 */
#include "ui/competitions/Derby.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "domain/competitions/Derby.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFDerby::TFDerby(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FDerby"));
    setCaption(QStringLiteral("Grupa dla sp.derbowych"));
    resize(280, 320);
    auto* l = new QVBoxLayout(this);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setSortingEnabled(true);
    l->addWidget(Seznam, 1);
    auto* b = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("<"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral(">"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // In a dialog an auto-default button can be pressed by Enter; switching this off leaves all
    // three to deliberate clicks.
    for (QPushButton* p : {SpeedButton1, SpeedButton2, BitBtn1}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    l->addLayout(b);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFDerby::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFDerby::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFDerby::Close);
    FormCreate();
}

TFDerby::~TFDerby()
{
    // Only the instance that the registry holds under this number withdraws the entry. A second
    // window made directly must leave the registered one reachable when it is destroyed.
    if (ExistingForm(DerbyFormNumber) == this)
        OdznacFormular(DerbyFormNumber);
}

void TFDerby::FormClose(TCloseAction& action)
{
    // Without the setting, action keeps the value the caller passed in. With it, the window goes
    // away on closing, and the destructor then clears the registry entry.
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void TFDerby::ZobrazDerby(int Seskupeni, int Derby)
{
    // The position is stored before the data check because both arrow handlers start from Sesk and
    // Der.
    Sesk = Seskupeni;
    Der = Derby;
    Seznam->clear();
    if (!Ses().Data)
        return;
    for (const auto& [kod, tym] : TymyDerby(Ses(), Seskupeni, Derby)) {
        // The item is created without a parent; the list takes ownership in addItem. As the list
        // sorts itself, the order in which the query returns the teams does not matter.
        auto* i = new QListWidgetItem(tym);
        i->setData(Qt::UserRole, kod);
        Seznam->addItem(i);
    }
    setWindowTitle(Caption());
}

void TFDerby::SpeedButton1Click()
{
    // From number 3 this shows 2 even when 2 has no members; at 1 nothing is reloaded.
    if (Der > 1)
        ZobrazDerby(Sesk, Der - 1);
}

void TFDerby::SpeedButton2Click()
{
    // Whether the next number exists is found out by showing it: from 4 it loads 5, and if the
    // list comes out empty it loads 4 again, which also restores Der. A number without members
    // therefore ends the walk upward.
    const int byl = Der;
    ZobrazDerby(Sesk, Der + 1);
    if (Seznam->count() == 0)
        ZobrazDerby(Sesk, byl);
}

// ---------------------------------------------------------------- stables

TFStaj::TFStaj(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FStaj"));
    setCaption(QStringLiteral("Zespoły"));
    resize(320, 360);
    Staje.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Staje.setTableName(QStringLiteral("Staje"));
    Staje.setOwner(this);
    // TedSport is read when a row is added, not here, so it may be set after construction. A row
    // with another sport would fall outside the range set in FormActivate and not appear in the
    // grid.
    Staje.onNewRecord = [this](zdb::Table& t) { t.field(QStringLiteral("Sport")).setInt(TedSport); };
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("Staj"), QStringLiteral("Zespół"), 260, Qt::AlignLeft, true, false, {}}});
    DBGrid1->setEditable(true);
    l->addWidget(DBGrid1, 1);
    auto* b = new QHBoxLayout;
    DSStaje = new zui::DataSource(&Staje, this);
    DBNavigator1 = new zui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DSStaje);
    // A new stable is named at once; the grid cannot show a row that is not stored.
    DBNavigator1->beforeAction = [this](zui::DBNavigator::Button btn) {
        if (btn != zui::DBNavigator::nbInsert)
            return true;
        // Returning false on every path suppresses the navigator's own insert. A cancelled or
        // blank entry adds nothing; otherwise the trimmed name is stored and onNewRecord supplies
        // the sport.
        QString nazev;
        if (InputQuery(Caption(), QStringLiteral("Zespół"), nazev) && !nazev.trimmed().isEmpty())
            DBGrid1->appendRecord([&](zdb::Table& t) { t.field(QStringLiteral("Staj")).setString(nazev.trimmed()); });
        return false;
    };
    DBNavigator1->onClick = [this](zui::DBNavigator::Button) { DBGrid1->refresh(); };
    b->addWidget(DBNavigator1);
    b->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    b->addWidget(BitBtn1);
    l->addLayout(b);
    FormCreate();
}

void TFStaj::FormActivate()
{
    // Runs on showing as well as on activation, so it must stand repetition: the table is opened
    // only once, while the range is set anew and picks up a changed TedSport.
    if (!Ses().Data)
        return;
    if (!Staje.active())
        Staje.open();
    // The primary index begins with the sport: the sport's stables are one range.
    Staje.setIndexName(QString());
    // Equal bounds select a single sport: with TedSport 3 only rows whose index begins with 3
    // remain. The index has to be chosen first, since the range applies to its leading field.
    Staje.setRange({TedSport}, {TedSport});
    Staje.first();
    DBGrid1->setTable(&Staje);
    DBGrid1->refresh();
    DSStaje->notify();
}

void TFStaj::FormClose(TCloseAction&)
{
    // The groupings editor offers these stables in a chooser, so an editor that already exists is
    // told to read them again. None is created for this purpose.
    if (auto* sesk = ExistingFormAs<TZadaniSeskupeniOkno>(ZadaniSeskupeniFormNumber))
        sesk->NactiStaje();
    CloseFormTables(Ses(), this, {&Staje});
}

void RegisterDerbyForm()
{
    RegisterFormFactory(DerbyFormNumber, [] { return new TFDerby; });
}
