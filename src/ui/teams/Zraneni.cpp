/*
 * Edits one injury record in a small dialog: the start and end dates, the injury type and a
 * description. The constructor ties the four inputs to the caller's table through one shared data
 * source, FormShow fills the type list, and OKClick writes the row. The table must outlive the
 * window, since just a pointer to it is kept.
 */
#include "ui/teams/Zraneni.h"

#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "store/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>

TFZraneni::TFZraneni(zdb::Table* zraneni, QWidget* parent) : TForm(parent), TabZran(zraneni)
{
    setObjectName(QStringLiteral("FZraneni"));
    setCaption(QStringLiteral("Kontuzjowani gracze"));
    auto* l = new QFormLayout(this);
    OdKdy = new QDateEdit(this);
    OdKdy->setObjectName(QStringLiteral("OdKdy"));
    DoKdy = new QDateEdit(this);
    DoKdy->setObjectName(QStringLiteral("DoKdy"));
    for (QDateEdit* e : {OdKdy, DoKdy}) {
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        e->setCalendarPopup(true);
    }
    Zraneni = new QComboBox(this);
    Zraneni->setObjectName(QStringLiteral("Zraneni"));
    Popis = new QPlainTextEdit(this);
    Popis->setObjectName(QStringLiteral("Popis"));
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    l->addRow(QStringLiteral("Od kiedy"), OdKdy);
    l->addRow(QStringLiteral("Do kiedy"), DoKdy);
    l->addRow(QStringLiteral("Kontuzje"), Zraneni);
    l->addRow(QStringLiteral("Popis"), Popis);
    l->addRow(BOK);
    DSZran = new zui::DataSource(TabZran, this);
    new zui::DBDateBinder(DSZran, QStringLiteral("OdKdy"), OdKdy);
    new zui::DBDateBinder(DSZran, QStringLiteral("DoKdy"), DoKdy);
    typy_ = new zui::DBLookupComboBinder(DSZran, QStringLiteral("Zraneni"), Zraneni);
    new zui::DBMemoBinder(DSZran, QStringLiteral("Popis"), Popis);
    connect(BOK, &QPushButton::clicked, this, &TFZraneni::OKClick);
    FormCreate();
}

void TFZraneni::FormShow()
{
    // The injury types by name.
    QStringList texty;
    // Runs parallel to texty: the type at position i has its code at position i, so both lists
    // must grow together.
    QVariantList kody;
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Kod, Zraneni FROM typ_zran ORDER BY Zraneni"));
        q.open();
        for (; !q.eof(); q.next()) {
            texty << q.field(QStringLiteral("Zraneni")).asString();
            kody << q.field(QStringLiteral("Kod")).asInt();
        }
    }
    typy_->setItems(texty, kody);
    // The items must be in place before this call, so that the binder can match the row's stored
    // code to a name.
    DSZran->notify();
}

void TFZraneni::OKClick()
{
    // The memo is written when it loses the focus; flush it before the post.
    for (auto* b : findChildren<zui::DBMemoBinder*>())
        b->flush();
    try {
        // A post that returns false or throws ends in a cancel, so a refused row is not left
        // pending; the dialog then closes with mrOk all the same.
        if (TabZran && TabZran->editing() && !TabZran->post())
            TabZran->cancel();
    } catch (const zdb::DbError&) {
        TabZran->cancel();
    }
    setModalResult(mrOk);
}
