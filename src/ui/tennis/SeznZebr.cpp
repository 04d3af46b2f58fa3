#include "ui/tennis/SeznZebr.h"

#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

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
    FormCreate();
}

void TSezDatu::FormShow()
{
    Mrizka->refresh();
}

void TSezDatu::FormClose(TCloseAction& action)
{
    action = caFree;
}
