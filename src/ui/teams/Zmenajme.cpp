/*
 * Edits the other names a team used, each with its dates, directly in the ZMENJMEN table through a
 * grid and a navigator. The caller sets KodTymu and Tym, and FormShow narrows the table to that
 * team. Rows are posted as the user works; closing settles the last open row, then brings the
 * team's Jmeno flag and the record of duplicate names into line with the table. That follow-up has
 * to run before the table is closed.
 */
#include "ui/teams/Zmenajme.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TJineNazvy::TJineNazvy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("JineNazvy"));
    setCaption(QStringLiteral("Zmień nazwę zespołu"));
    resize(420, 300);
    TabZmeny.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    TabZmeny.setTableName(QStringLiteral("ZMENJMEN"));
    TabZmeny.setOwner(this);
    // A new row gets the team's code at once; without it the row would fall outside the range set
    // in FormShow.
    TabZmeny.onNewRecord = [this](zdb::Table& t) { t.field(QStringLiteral("KodTymu")).setInt(KodTymu); };
    // Both dates are required: a row without them is refused and dropped.
    TabZmeny.beforePost = [this](zdb::Table& t) {
        if (!t.field(QStringLiteral("OdKdy")).isNull() && !t.field(QStringLiteral("DoKdy")).isNull())
            return;
        MessageDlg(QStringLiteral("Záznam není možné uložit. Zkontrolujte, zda jsou zadány oba datumy."), mtError, {mbOK});
        // The table is still inside post() here, so the cancel waits for the event loop, until
        // Abort has ended the post. With this as context, the call is dropped if the window is
        // deleted first.
        QTimer::singleShot(0, this, [this] { zahod(); });
        throw zdb::Abort();
    };
    auto* l = new QVBoxLayout(this);
    TXTTym = new QLabel(this);
    TXTTym->setObjectName(QStringLiteral("TXTTym"));
    QFont f = TXTTym->font();
    f.setBold(true);
    TXTTym->setFont(f);
    l->addWidget(TXTTym);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Nove"), QStringLiteral("Nazwa zespołu"), 200, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("OdKdy"), QStringLiteral("Od kiedy"), 80, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("DoKdy"), QStringLiteral("Do kiedy"), 80, Qt::AlignLeft, true, false, {}}});
    Mrizka->setEditable(true);
    ApplyDBGridLook(*Mrizka);
    l->addWidget(Mrizka, 1);
    DSZmeny = new zui::DataSource(&TabZmeny, this);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSZmeny);
    l->addWidget(Navigator);
    FormCreate();
}

void TJineNazvy::zahod()
{
    // By the time the delayed call runs, the edit may already be over, for example cancelled by
    // FormClose.
    if (!TabZmeny.editing())
        return;
    TabZmeny.cancel();
    Mrizka->refresh();
    DSZmeny->notify();
}

TJineNazvy::~TJineNazvy()
{
    if (ExistingForm(JineNazvyFormNumber) == this)
        OdznacFormular(JineNazvyFormNumber);
}

void TJineNazvy::FormShow()
{
    if (!Ses().Data)
        return;
    TXTTym->setText(Tym);
    if (!TabZmeny.active())
        TabZmeny.open();
    // Set at each showing, because the window may come back for another team while the table is
    // still open.
    TabZmeny.setRange({KodTymu}, {KodTymu});
    TabZmeny.first();
    Mrizka->setTable(&TabZmeny);
    Mrizka->refresh();
    DSZmeny->notify();
}

void TJineNazvy::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Acts when the visible window loses activation, not when it gains it. A database error is
    // swallowed, so switching windows is not interrupted.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && Ses().Data) {
        try {
            Ses().Data->SaveDataInForm(this);
        } catch (const zdb::DbError&) {
        }
    }
}

void TJineNazvy::FormClose(TCloseAction& action)
{
    if (!Ses().Data)
        return;
    try {
        // A half-entered row is posted if it can be; if the post is refused or fails, the row is
        // dropped and closing goes on.
        if (TabZmeny.editing() && !TabZmeny.post())
            TabZmeny.cancel();
    } catch (const zdb::DbError&) {
        TabZmeny.cancel();
    }
    // The name comes from the row the grid stands on, so it must be read before the table is
    // closed below. No row gives an empty name, and then no duplicate is recorded.
    const QString nazev = TabZmeny.active() && TabZmeny.hasRow() ? TabZmeny.field(QStringLiteral("Nove")).asString() : QString();
    try {
        const bool maJine = Ses().Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM ZMENJMEN WHERE KodTymu = ?"), {KodTymu})
                                .toInt()
                            > 0;
        zdb::Table& t = Ses().Data->TabTymySes.use();
        if (t.findKey({KodTymu})) {
            if (maJine && !nazev.isEmpty()) {
                // Recorded under the team's own grouping, also without the groupings window.
                Ses().Data->NovyDupl(2, nazev, TeamGrouping(Ses(), KodTymu), KodTymu, true);
                zdb::Table& d = Ses().Data->Dupl;
                // Puvodne is changed only if Dupl really stands on the row with this name, so that
                // no other record is touched.
                if (d.hasRow() && d.field(QStringLiteral("Nazev")).asString() == nazev) {
                    d.edit();
                    d.field(QStringLiteral("Puvodne")).setBool(false);
                    if (!d.post())
                        d.cancel();
                }
            }
            // The flag tells whether the team has any other name. It is written only when it
            // differs, which spares a post at each closing.
            if (t.field(QStringLiteral("Jmeno")).asBool() != maJine) {
                t.edit();
                t.field(QStringLiteral("Jmeno")).setBool(maJine);
                if (!t.post())
                    t.cancel();
            }
        }
    } catch (const zdb::DbError&) {
        // These tables belong to the session and outlive the window, so neither may be left in the
        // middle of an edit after an error.
        for (zdb::Table* x : {&Ses().Data->TabTymySes, &Ses().Data->Dupl})
            if (x->editing())
                x->cancel();
    }
    if (Ses().Teams)
        Ses().Teams->ZrusTymy();
    CloseFormTables(Ses(), this, {&TabZmeny});
    // With UvolnitOkna set the window is freed on closing; otherwise the action stays as it was
    // passed in.
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterJineNazvy()
{
    RegisterFormFactory(JineNazvyFormNumber, [] { return new TJineNazvy; });
}
