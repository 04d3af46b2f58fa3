/*
 * Edits the dates of one squad membership, or deletes it, on a table cursor that the caller has
 * already placed on the row. The Od and Do editors are bound to Kdy and DoKdy, while Ulozeno is a
 * free date that the two buttons copy into either field. Every way out settles the pending edit:
 * OK posts it, ZpetClick cancels it, and FormClose cancels whatever is left unless Zmena says the
 * change was accepted. The form uses the table without owning it.
 */
#include "ui/teams/HracKadr.h"
#include "store/SportPom.h"
#include "platform/text/Clock.h"

#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The date offered: the main window's DatumKadr, the Session's choice.
double& datumKadr()
{
    // Returned by reference, so FormClose can assign through it and the date outlives the dialog.
    return Ses().Choice.DatumKadr;
}

QDate naDatum(double den)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(den, y, m, d);
    return QDate(y, m, d);
}
}  // namespace

THracVKadru::THracVKadru(zdb::Table* hrali, QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("HracVKadru"));
    setCaption(QStringLiteral("Gracz na liście"));
    // With neither an argument nor a data module Hrali stays null, so the handlers test it before
    // use.
    Hrali = hrali ? hrali : (Ses().Data ? &Ses().Data->TabHrali : nullptr);
    auto* l = new QGridLayout(this);
    LTym = new QLabel(this);
    LTym->setObjectName(QStringLiteral("LTym"));
    LHrac = new QLabel(this);
    LHrac->setObjectName(QStringLiteral("LHrac"));
    l->addWidget(LTym, 0, 0, 1, 3);
    l->addWidget(LHrac, 1, 0, 1, 3);
    Od = new QDateEdit(this);
    Od->setObjectName(QStringLiteral("Od"));
    Do = new QDateEdit(this);
    Do->setObjectName(QStringLiteral("Do"));
    Ulozeno = new QDateEdit(this);
    Ulozeno->setObjectName(QStringLiteral("Ulozeno"));
    // All three editors share one format, without leading zeros: 5 March 2024 appears as 5.3.2024.
    for (QDateEdit* e : {Od, Do, Ulozeno}) {
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        e->setCalendarPopup(true);
    }
    l->addWidget(new QLabel(QStringLiteral("Od"), this), 2, 0);
    l->addWidget(Od, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("Do"), this), 3, 0);
    l->addWidget(Do, 3, 1);
    l->addWidget(Ulozeno, 4, 0);
    BOd = new QPushButton(QStringLiteral("Od"), this);
    BOd->setObjectName(QStringLiteral("BOd"));
    BDo = new QPushButton(QStringLiteral("Do"), this);
    BDo->setObjectName(QStringLiteral("BDo"));
    l->addWidget(BOd, 4, 1);
    l->addWidget(BDo, 4, 2);
    auto* b = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    BSmazat = new QPushButton(QStringLiteral("Usuń"), this);
    BSmazat->setObjectName(QStringLiteral("BSmazat"));
    for (QPushButton* p : {BOK, BZpet, BSmazat}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    l->addLayout(b, 5, 0, 1, 3);
    DSHrali = new zui::DataSource(Hrali, this);
    new zui::DBDateBinder(DSHrali, QStringLiteral("Kdy"), Od);
    new zui::DBDateBinder(DSHrali, QStringLiteral("DoKdy"), Do);
    connect(BOK, &QPushButton::clicked, this, &THracVKadru::OKClick);
    connect(BZpet, &QPushButton::clicked, this, &THracVKadru::ZpetClick);
    connect(BSmazat, &QPushButton::clicked, this, &THracVKadru::SmazatClick);
    connect(BOd, &QPushButton::clicked, this, &THracVKadru::DoOdClick);
    connect(BDo, &QPushButton::clicked, this, &THracVKadru::DoDoClick);
    setCancelButton(BZpet);
    FormCreate();
}

void THracVKadru::FormShow()
{
    // Cleared on each showing; a true value left from an earlier use would stop FormClose from
    // cancelling an abandoned edit.
    Zmena = false;
    // A value of zero or less means no date has been remembered yet, so the program's current day
    // is offered instead.
    if (datumKadr() > 0)
        Ulozeno->setDate(naDatum(datumKadr()));
    else
        Ulozeno->setDate(ztext::dateFromDayNumber(EffectiveToday(Ses())));
    DSHrali->notify();
}

void THracVKadru::FormClose(TCloseAction&)
{
    const QDate d = Ulozeno->date();
    // The picker's date is remembered whatever the value of Zmena, so the next membership starts
    // from it even after a cancelled edit.
    datumKadr() = ztext::encodeDate(d.year(), d.month(), d.day());
    // Closing any other way than "OK" keeps no date edit.
    if (!Zmena && Hrali && Hrali->editing())
        Hrali->cancel();
}

void THracVKadru::vlozDatum(const char* pole)
{
    // The row must be in edit mode before the field is written; if that is refused, nothing
    // changes.
    if (!Hrali || !DSHrali->startEdit())
        return;
    const QDate d = Ulozeno->date();
    // The field takes the date as a day number. The notify that follows lets the bound editor show
    // the new value.
    Hrali->field(QLatin1String(pole)).setFloat(ztext::encodeDate(d.year(), d.month(), d.day()));
    DSHrali->notify();
}

void THracVKadru::DoOdClick() { vlozDatum("Kdy"); }
void THracVKadru::DoDoClick() { vlozDatum("DoKdy"); }

void THracVKadru::OKClick()
{
    // The dates are written now, not left for the caller's next use of the table.
    try {
        // A post that returns false is cancelled just like one that throws, so the caller's table
        // does not come back in edit mode.
        if (Hrali && Hrali->editing() && !Hrali->post())
            Hrali->cancel();
    } catch (const zdb::DbError& e) {
        // Hrali cannot be null here, because only calls made through it can throw in this block.
        Hrali->cancel();
        ShowMessage(e.message());
    }
    Zmena = true;
    setModalResult(mrOk);
}

void THracVKadru::ZpetClick()
{
    // Cancelled before the modal result is set, so the caller already finds the row with its old
    // dates.
    if (Hrali && Hrali->editing())
        Hrali->cancel();
    setModalResult(mrCancel);
}

void THracVKadru::SmazatClick()
{
    // Returning without a modal result keeps the dialog open; a database error below does the
    // same, so the user can try again or leave.
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat hráče ze soupisky mužstva?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        if (Hrali && Hrali->active() && Hrali->hasRow())
            Hrali->remove();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    // A deletion ends with the same Zmena and mrOk as an accepted date change, so the caller
    // cannot tell the two apart from these and should not assume that the row still exists.
    Zmena = true;
    setModalResult(mrOk);
}
