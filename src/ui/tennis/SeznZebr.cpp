/*
 * Provides two small list windows, one for ladders and one for a ladder's dates, each a
 * single-column grid over a table passed in by the caller. The grids work on that very table, so
 * it must outlive the window. The dates window also turns the selected rows into snapshot numbers
 * and passes them to the pack window through the form registry.
 */
#include "ui/tennis/SeznZebr.h"

#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "store/DataVse.h"
#include "store/Dotaz.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QAction>
#include <QEvent>
#include <QVBoxLayout>

namespace {

// Creates the layout and grid for both windows. The grid receives the table's address and not a
// copy, while the window becomes the grid's Qt parent and deletes it.
DataGrid* mrizka(QWidget* okno, zdb::Table& t, const DataGridColumn& sloupec)
{
    auto* l = new QVBoxLayout(okno);
    auto* g = new DataGrid(okno);
    g->setObjectName(QStringLiteral("Mrizka"));
    g->setColumns({sloupec});
    ApplyDBGridLook(*g);
    g->setTable(&t);
    l->addWidget(g);
    return g;
}

}  // namespace

TSezZebr::TSezZebr(zdb::Table& zebricky, QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznZebr"));
    setCaption(QStringLiteral("Spis drabinek"));
    HelpContext = 82;
    resize(260, 300);
    Mrizka = mrizka(this, zebricky, {QStringLiteral("Nazev"), QStringLiteral("Nazwa"), 220, Qt::AlignCenter, true, true, {}});
    FormCreate();
}

void TSezZebr::FormShow()
{
    Mrizka->refresh();
}

void TSezZebr::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // ActivationChange arrives both on gaining and on losing activation; the second test picks the
    // loss. Data is then saved as the user moves to another window, and a database error is
    // swallowed here so that it does not escape from the Qt event handler.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && Ses().Data) {
        try {
            Ses().Data->SaveDataInForm(this);
        } catch (const zdb::DbError&) {
        }
    }
}

TSezDatu::TSezDatu(zdb::Table& snimky, QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznDat"));
    setCaption(QStringLiteral("Spis dat"));
    HelpContext = 83;
    resize(200, 300);
    Mrizka = mrizka(this, snimky, {QStringLiteral("Datum"), QStringLiteral("Data"), 120, Qt::AlignCenter, true, true, {}});
    Mrizka->setRowSelect(true);
    Mrizka->setMultiSelect(true);
    Spakovat = new QAction(QStringLiteral("Spakować wybrane"), this);
    Spakovat->setObjectName(QStringLiteral("Spakovat"));
    // With this policy Qt builds the context menu from the actions added to the grid itself.
    Mrizka->setContextMenuPolicy(Qt::ActionsContextMenu);
    Mrizka->addAction(Spakovat);
    connect(Spakovat, &QAction::triggered, this, [this] { SpakovatClick(); });
    FormCreate();
}

void TSezDatu::FormShow()
{
    Mrizka->refresh();
    // Offered once the pack window is there.
    const bool umi = FormFactoryRegistered(PakovaniFormNumber);
    Spakovat->setEnabled(umi);
    Spakovat->setToolTip(umi ? QString() : QStringLiteral("Pakowanie dat drabinki nie jest jeszcze dostępne"));
}

QList<int> TSezDatu::VybraneSnimky() const
{
    QList<int> radky = Mrizka->selectedRows();
    // selectedRows counts grid rows, while currentRecord counts records, so the offset is added
    // here and taken off again in the loop. With an offset of 1, record 4 is put in as row 5 and
    // read back as 4.
    if (radky.isEmpty() && Mrizka->currentRecord() >= 0)
        radky.append(Mrizka->currentRecord() + Mrizka->gridRowOffset());
    QList<int> serie;
    zdb::Table* t = Mrizka->table();
    if (!t || !t->database())
        return serie;
    for (int r : radky) {
        const qint64 id = Mrizka->rowIdAt(r - Mrizka->gridRowOffset());
        // A row whose record is no longer found is left out, so the result can be shorter than the
        // selection.
        TDotaz q(*t->database(), QStringLiteral("SELECT Serie FROM ZebrDat WHERE rowid = ?1"), {id});
        if (q.dalsi())
            serie.append(q.cislo(0));
    }
    return serie;
}

void TSezDatu::SpakovatClick()
{
    // The registration is tested here too, since the method is public and can be called without
    // the menu action that FormShow disables.
    const QList<int> serie = VybraneSnimky();
    if (serie.isEmpty() || !FormFactoryRegistered(PakovaniFormNumber))
        return;
    if (TPakovaniOkno* okno = EnsureFormAs<TPakovaniOkno>(PakovaniFormNumber))
        okno->ZapakujSnimky(serie);
}

void TSezDatu::FormClose(TCloseAction& action)
{
    // Requests that the window be freed on closing, so pointers to it must not be used afterwards.
    action = caFree;
}
