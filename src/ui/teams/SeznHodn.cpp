/*
 * Edits one sport's rating kinds in a grid bound to the table Hodn and hands the picked codes to a
 * caller. FormShow opens the table once and narrows it to KodSport and to player or team kinds, so
 * the caller sets KodSport and Hrace before showing the form. New rows get the same two keys, and
 * a delete from the navigator first passes KontrolaSmazani. OK and Wstecz settle a pending edit
 * and set Ulozit, after which the caller can read VybraneKody.
 */
#include "ui/teams/SeznHodn.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A null flag gives an empty cell, so a value never entered can be told from a stored "N".
QString textTN(const zdb::Field& f)
{
    return f.isNull() ? QString() : f.asBool() ? QStringLiteral("T") : QStringLiteral("N");
}

}  // namespace

TSeznamHodnoceni::TSeznamHodnoceni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznamHodnoceni"));
    setCaption(QStringLiteral("Spis ocen"));
    resize(520, 400);
    Hodn.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Hodn.setTableName(QStringLiteral("Hodn"));
    Hodn.setOwner(this);
    // A new row takes both key fields of the range set in FormShow; without them it would fall
    // outside the range and vanish from the grid. Hrace and KodSport are read at insert time, not
    // when the form is built.
    Hodn.onNewRecord = [this](zdb::Table& t) {
        t.field(QStringLiteral("Ceho")).setInt(Hrace ? 1 : 2);
        t.field(QStringLiteral("KodSport")).setInt(KodSport);
    };

    auto* l = new QVBoxLayout(this);
    DSHodn = new zui::DataSource(&Hodn, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    const QStringList tn{QStringLiteral("T"), QStringLiteral("N")};
    Mrizka->setColumns({{QStringLiteral("Nazev"), QStringLiteral("Nazwa"), 200, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Zkratka"), QStringLiteral("Zkratka"), 70, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("PocitatPrumer"), QStringLiteral("Do średniej"), 70, Qt::AlignHCenter, true,
                         false, tn},
                        {QStringLiteral("Brankar"), QStringLiteral("Bramkarze"), 70, Qt::AlignHCenter, true, false, tn},
                        {QStringLiteral("Vzestupne"), QStringLiteral("Vzest."), 50, Qt::AlignHCenter, true, false, tn}});
    Mrizka->setEditable(true);
    Mrizka->setRowSelect(true);
    Mrizka->setMultiSelect(true);
    l->addWidget(Mrizka, 1);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSHodn);
    // Only the delete button is checked. The refusal arrives as a Vyj exception, which ends here
    // as a message and a false result.
    Navigator->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbDelete)
            return true;
        try {
            KontrolaSmazani();
        } catch (const Vyj& e) {
            ShowMessage(e.Zprava());
            return false;
        }
        return true;
    };
    Navigator->onClick = [this](zui::DBNavigator::Button) { Mrizka->refresh(); };
    l->addWidget(Navigator);
    auto* radek = new QHBoxLayout;
    radek->addStretch(1);
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    radek->addWidget(BOK);
    radek->addWidget(BZpet);
    l->addLayout(radek);
    setCancelButton(BZpet);
    connect(BOK, &QPushButton::clicked, this, [this] {
        try {
            // The pending edit is posted first. When the database rejects it, the window stays
            // open with the row still to be corrected, and Ulozit is not set.
            if (Hodn.active() && Hodn.editing())
                Hodn.post();
        } catch (const zdb::DbError& e) {
            ShowMessage(e.message());
            return;
        }
        Ulozit = true;
        setModalResult(mrOk);
    });
    connect(BZpet, &QPushButton::clicked, this, [this] {
        // This drops only the row being edited; rows posted earlier are not taken back.
        if (Hodn.active() && Hodn.editing())
            Hodn.cancel();
        Ulozit = false;
        setModalResult(mrCancel);
    });
    FormCreate();
}

TSeznamHodnoceni::~TSeznamHodnoceni()
{
    // The number is released only when this very object is registered under it, so destroying a
    // second instance leaves the registered one in place.
    if (ExistingForm(SeznamHodnoceniFormNumber) == this)
        OdznacFormular(SeznamHodnoceniFormNumber);
}

void TSeznamHodnoceni::FormShow()
{
    Ulozit = false;
    if (!Ses().Data)
        return;
    try {
        // The form may be shown repeatedly: the table is opened and its flag texts attached once,
        // while the range is set at each show because the sport or the kind may have changed.
        if (!Hodn.active()) {
            Hodn.open();
            for (const char* f : {"PocitatPrumer", "Brankar", "Vzestupne"})
                Hodn.field(QLatin1String(f)).onGetText = textTN;
        }
        // Every name of the sport's kinds belongs to the range (a prefix range, not up to "Ž").
        const int ceho = Hrace ? 1 : 2;
        Hodn.setRange({KodSport, ceho}, {KodSport, ceho});
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    Mrizka->setTable(&Hodn);
    // These two flags are shown for player kinds only; Vzestupne stays visible for team kinds too.
    for (const char* f : {"PocitatPrumer", "Brankar"})
        Mrizka->setColumnHidden(Mrizka->columnOf(QLatin1String(f)), !Hrace);
    Mrizka->refresh();
    DSHodn->notify();
}

QList<int> TSeznamHodnoceni::VybraneKody()
{
    // Selected grid rows are turned into table rows by subtracting the grid's row offset, then
    // sorted, because the selection model promises no order. With an offset of 1, selected rows 3
    // and 1 become 0 and 2, and the codes come back in that order.
    QList<int> kody;
    if (!Hodn.active())
        return kody;
    std::vector<int> radky;
    for (const QModelIndex& i : Mrizka->selectionModel()->selectedRows())
        if (i.row() >= Mrizka->gridRowOffset())
            radky.push_back(i.row() - Mrizka->gridRowOffset());
    std::sort(radky.begin(), radky.end());
    if (radky.empty()) {
        if (Hodn.hasRow())
            kody << Hodn.field(QStringLiteral("Kod")).asInt();
        return kody;
    }
    // A second table object does the lookups, so the current row of Hodn does not move. A row id
    // that is no longer found is skipped.
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("Hodn"));
    t.open();
    for (int r : radky)
        if (t.gotoRowId(Mrizka->rowIdAt(r)))
            kody << t.field(QStringLiteral("Kod")).asInt();
    return kody;
}

void TSeznamHodnoceni::KontrolaSmazani()
{
    if (!Ses().Data || !Hodn.active() || !Hodn.hasRow())
        return;
    // One use is enough to refuse; the ordering makes the message name the lowest Soutez that uses
    // the kind.
    const QVariant soutez = Ses().Data->DBZon.scalar(
        QStringLiteral("SELECT Soutez FROM STabHrac WHERE Co = ? ORDER BY Soutez, Ceho, Co LIMIT 1"),
        {Hodn.field(QStringLiteral("Kod")).asInt()});
    if (soutez.isValid())
        throw Vyj(QStringLiteral("Hodnocení nelze smazat - je použito v soutěži \"") + CompetitionName(Ses(), soutez.toInt())
                  + QLatin1Char('"'));
}

void TSeznamHodnoceni::FormClose(TCloseAction& action)
{
    if (Ses().Data && Hodn.active())
        Ses().Data->SaveDataInForm(this);
    // The form is hidden rather than freed, so Ulozit and the selection can still be read after it
    // closes.
    action = caHide;
}

void RegisterSeznamHodnoceni()
{
    RegisterFormFactory(SeznamHodnoceniFormNumber, [] { return new TSeznamHodnoceni; });
}
