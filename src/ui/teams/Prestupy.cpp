/*
 * Lists the transfers of the Prestupy table in an editable grid, with player and team names worked
 * out from the codes in each row. FormShow opens the table, sorts it by its date index and puts
 * the cursor on the last row before the grid is attached. Edits are saved when the window loses
 * activation, and FormClose hands the table over for closing. The other way to change data here is
 * VymazatClick, which deletes the current row after a question.
 */
#include "ui/teams/Prestupy.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TPrestupyHracu::TPrestupyHracu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("PrestupyHracu"));
    setCaption(QStringLiteral("Transfery graczy"));
    resize(640, 480);
    // The database may be null when there is no session data; FormShow returns early in that case
    // and never opens the table.
    Prestupy.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Prestupy.setTableName(QStringLiteral("Prestupy"));
    Prestupy.setOwner(this);
    // Gracz and Zespol are not columns of the stored table; onCalcFields below fills them for each
    // row, so both have to be written on every call.
    Prestupy.addCalculatedField(QStringLiteral("Gracz"), zdb::FieldType::Text, 50);
    Prestupy.addCalculatedField(QStringLiteral("Zespol"), zdb::FieldType::Text, 110);
    Prestupy.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("Gracz")).setString(Ses().Data ? Ses().Data->VratHrace(t.field(QStringLiteral("Kod")).asInt(), true) : QString());
        // Codes 5 and 9 give the two team names joined by " -> ". When both codes are equal there
        // is no move between teams to show, and the text stays empty.
        const int od = t.field(QStringLiteral("OdKod")).asInt();
        const int kam = t.field(QStringLiteral("KamKod")).asInt();
        t.field(QStringLiteral("Zespol")).setString(od == kam ? QString() : TeamName(Ses(), od) + QStringLiteral(" -> ") + TeamName(Ses(), kam));
    };
    auto* l = new QVBoxLayout(this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Gracz"), QStringLiteral("Gracz"), 170, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Zespol"), QStringLiteral("Zespół"), 170, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Zapsano"), QStringLiteral("Kiedy"), 75, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Hostovani"), QStringLiteral("Host."), 40, Qt::AlignCenter, true, false, {}},
                        {QStringLiteral("PriAktualizaci"), QStringLiteral("Akt."), 40, Qt::AlignCenter, true, false, {}},
                        {QStringLiteral("NaRoku"), QStringLiteral("Let"), 40, Qt::AlignRight, true, false, {}},
                        {QStringLiteral("ZaKolik"), QStringLiteral("Cena"), 60, Qt::AlignRight, true, false, {}}});
    Mrizka->setEditable(true);
    Mrizka->setRowSelect(true);
    // OtevriHrace is a static hook that stays empty until it is installed, so it is tested before
    // the call. The row is tested too, because Kod is read from the current record.
    Mrizka->onDblClickCell = [this](int, int) {
        if (OtevriHrace && Prestupy.active() && Prestupy.hasRow())
            OtevriHrace(Prestupy.field(QStringLiteral("Kod")).asInt());
    };
    l->addWidget(Mrizka, 1);
    auto* b = new QHBoxLayout;
    Vymazat = new QPushButton(QStringLiteral("Usuń transfer"), this);
    Vymazat->setObjectName(QStringLiteral("Vymazat"));
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    for (QPushButton* p : {Vymazat, BOK}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    // The stretch goes in at index 1, between the two buttons, which keeps the delete button at
    // the left edge and OK at the right.
    b->insertStretch(1, 1);
    l->addLayout(b);
    connect(Vymazat, &QPushButton::clicked, this, &TPrestupyHracu::VymazatClick);
    connect(BOK, &QPushButton::clicked, this, &TPrestupyHracu::Close);
    FormCreate();
}

TPrestupyHracu::~TPrestupyHracu()
{
    if (ExistingForm(PrestupyHracuFormNumber) == this)
        OdznacFormular(PrestupyHracuFormNumber);
}

void TPrestupyHracu::FormShow()
{
    if (!Ses().Data)
        return;
    if (!Prestupy.active())
        Prestupy.open();
    // Both flags are shown as the letters T and N, whatever text the field would give by itself.
    for (const char* f : {"Hostovani", "PriAktualizaci"})
        Prestupy.field(QLatin1String(f)).onGetText = [](const zdb::Field& x) {
            return x.asBool() ? QStringLiteral("T") : QStringLiteral("N");
        };
    // The index has to be set before last(): only in date order is the last row the newest
    // transfer.
    Prestupy.setIndexName(QStringLiteral("Idatum"));
    Prestupy.last();
    Mrizka->setTable(&Prestupy);
    Mrizka->refresh();
}

void TPrestupyHracu::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Saves just when activation is lost while the window is still visible; a window already
    // hidden is left to FormClose. A DbError from this save is not reported to the user.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && Ses().Data) {
        try {
            Ses().Data->SaveDataInForm(this);
        } catch (const zdb::DbError&) {
        }
    }
}

void TPrestupyHracu::FormClose(TCloseAction& action)
{
    // With UvolnitOkna on, the window is also freed, and the destructor then takes it out of the
    // registry.
    CloseFormTables(Ses(), this, {&Prestupy});
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void TPrestupyHracu::VymazatClick()
{
    if (!Prestupy.active() || !Prestupy.hasRow())
        return;
    // Any answer other than yes leaves the row untouched. The deletion goes through the grid,
    // which holds the same table.
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat přestup?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    Mrizka->deleteCurrent();
}

void RegisterPrestupyHracu()
{
    RegisterFormFactory(PrestupyHracuFormNumber, [] { return new TPrestupyHracu; });
}
