/*
 * Lets the user choose a scoring scheme, no scheme at all, or leave without a decision, with the
 * answer left in Vybrano. The list is the session's shared TabBodovani, not a table of its own, so
 * Otevri resets its index and range each time before attaching the grid. It runs on show, on
 * activation and after the scheme editor. Closing detaches the grid but leaves the table open.
 */
#include "ui/competitions/VyberBod.h"

#include "ui/competitions/LigaBody.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TFVyberBodovani::TFVyberBodovani(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FVyberBodovani"));
    setCaption(QStringLiteral("Wybór punktacji"));
    resize(340, 380);
    auto* layout = new QVBoxLayout(this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Bodovani"), QStringLiteral("Punktacja"), 280, Qt::AlignLeft, true, true, {}}});
    Mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Mrizka->onDblClickCell = [this](int, int) { BVybratClick(); };
    layout->addWidget(Mrizka, 1);
    auto* buttons = new QHBoxLayout;
    BVybrat = zui::AddPushButton(this, buttons, "BVybrat", QStringLiteral("Wybrać"), &TFVyberBodovani::BVybratClick);
    BZadne = zui::AddPushButton(this, buttons, "BZadne", QStringLiteral("Żadne"), &TFVyberBodovani::BZadneClick);
    BZpet = zui::AddPushButton(this, buttons, "BZpet", QStringLiteral("Wstecz"), &TFVyberBodovani::BZpetClick);
    BOpravit = zui::AddPushButton(this, buttons, "BOpravit", QStringLiteral("Poprawić ..."),
                                  &TFVyberBodovani::BOpravitClick);
    layout->addLayout(buttons);
    FormCreate();
}

TFVyberBodovani::~TFVyberBodovani() = default;

void TFVyberBodovani::FormShow()
{
    // Starts as cancelled, so closing the window without a button also gives -1.
    Vybrano = -1;
    Otevri();
}

void TFVyberBodovani::FormActivate()
{
    Otevri();
}

void TFVyberBodovani::Otevri()
{
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabBodovani;
    try {
        if (!t.active())
            t.open();
        // Other users of the shared table may have left an index or a range on it; a leftover
        // range would hide part of the schemes.
        t.setIndexName(QString());
        t.cancelRange();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    Mrizka->enableControls();
    Mrizka->setTable(&t);
    Mrizka->refresh();
}

void TFVyberBodovani::BVybratClick()
{
    zdb::Table& t = Ses().Data->TabBodovani;
    if (!t.active() || !t.hasRow())
        return;
    // The choice is the shared table's current row, so it is read before Close().
    Vybrano = t.field(QStringLiteral("Kod")).asInt();
    Close();
}

void TFVyberBodovani::BZadneClick()
{
    Vybrano = 0;
    Close();
}

void TFVyberBodovani::BZpetClick()
{
    Vybrano = -1;
    Close();
}

// The editor runs modally and is deleted afterwards. Otevri then sets index and range again and
// refreshes the grid, so changed schemes appear.
void TFVyberBodovani::BOpravitClick()
{
    auto* okno = new TFBodyLiga(this);
    okno->ShowModal();
    delete okno;
    Otevri();
}

void TFVyberBodovani::FormClose(TCloseAction& action)
{
    // Otevri enables the controls again when the form is next shown. Hiding instead of freeing
    // keeps the object, so its opener can still read Vybrano.
    Mrizka->disableControls();
    Mrizka->setTable(nullptr);
    action = caHide;
}
