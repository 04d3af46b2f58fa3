// Sendings-off of the current match: the list below the editing strip and its buttons.
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "ui/matches/ZadVylou.h"
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

using namespace zapaspole;

// The list is emptied before the checks, so a form without a current match shows no rows left from
// the previous one. Each item carries the code of its sending-off under Qt::UserRole;
// EditVyloucenyClick and SmazVyloucenyClick read it back to address the stored row.
void TFormZadaniZap::VyplnVylouceni()
{
    Vylouceni->clear();
    if (!Ses().Data || !Zapasy.active() || !Zapasy.hasRow())
        return;
    const int dom = Zapasy.field(fKodDom).asInt(), hos = Zapasy.field(fKodHos).asInt();
    TCodedList seznam;
    Ses().Data->VyplnVyloucene(seznam, TeamName(Ses(), dom), TeamName(Ses(), hos), dom, hos, Zapasy.field(fDatum).asFloat(),
                         u->Sezona.Kod, Zapasy.field(fKodZapasu).asInt());
    for (int i = 0; i < seznam.count(); ++i) {
        auto* item = new QListWidgetItem(seznam.Texts[i]);
        item->setData(Qt::UserRole, seznam.Codes[i]);
        Vylouceni->addItem(item);
    }
}

namespace {

// Runs the dialog for a new (kod 0) or a stored sending-off and writes the row.
void zadejVyloucene(TFormZadaniZap& w, int tym, int kod)
{
    auto* d = EnsureFormAs<TZadaniVyloucenych>(ZadaniVyloucenychFormNumber);
    if (!d || !Ses().Data)
        return;
    zdb::Table& z = w.Zapasy;
    const int zapas = z.field(fKodZapasu).asInt();
    const double datum = z.field(fDatum).asFloat();
    d->Datum = datum;
    d->Soutez = w.u->Sezona.Kod;
    d->KodZapasu = zapas;
    d->KodSport = w.u->Sezona.Sport;
    d->JeZadatCas = true;
    // Starting values for a new sending-off. They are overwritten below only when a stored row is
    // found.
    d->JeHrac = -1;
    d->JePrestupek = -1;
    d->JeCas = 0;
    d->JeDelka = 0;
    zdb::Table& v = Ses().Data->TabVylouceni;
    // A successful search leaves TabVylouceni on the found row, so the reads below take its
    // fields. With kod 0 the search is skipped and the dialog opens with the starting values.
    const bool nalezen = kod > 0 && Ses().Data->NajdiVylouceni(kod, datum, d->Soutez, zapas);
    if (nalezen) {
        d->JeHrac = v.field(QStringLiteral("Hrac")).asInt();
        d->JePrestupek = v.field(QStringLiteral("Trest")).asInt();
        d->JeCas = v.field(QStringLiteral("Cas")).asInt();
        d->JeDelka = v.field(QStringLiteral("Doba")).asInt();
        // A negative Cas stands for a sending-off without a time. The write below keeps to this:
        // with JeZadatCas off it stores -1, whatever JeCas holds.
        d->JeZadatCas = d->JeCas >= 0;
        tym = v.field(QStringLiteral("Tym")).asInt();
    }
    d->KodTymu = tym;
    d->Tym = TeamName(Ses(), tym);
    d->ShowModal();
    if (d->Ulozit) {
        try {
            // The row is searched again because the table is shared and its position may have
            // changed while the dialog was open. If the row is no longer found, a new one is
            // appended.
            if (nalezen && Ses().Data->NajdiVylouceni(kod, datum, d->Soutez, zapas)) {
                v.edit();
            } else {
                v.append();
                v.field(QStringLiteral("KodZapasu")).setInt(zapas);
            }
            v.field(QStringLiteral("Soutez")).setInt(d->Soutez);
            v.field(QStringLiteral("Datum")).setFloat(datum);
            v.field(QStringLiteral("Tym")).setInt(tym);
            v.field(QStringLiteral("Hrac")).setInt(d->JeHrac);
            v.field(QStringLiteral("Cas")).setInt(d->JeZadatCas ? d->JeCas : -1);
            v.field(QStringLiteral("Trest")).setInt(d->JePrestupek);
            v.field(QStringLiteral("Doba")).setInt(d->JeDelka);
            v.post();
        } catch (const zdb::DbError& e) {
            // A failed post can leave the table in edit state, so the change is dropped before the
            // message is shown.
            if (v.editing())
                v.cancel();
            ShowMessage(e.message());
        }
    }
    w.VyplnVylouceni();
    delete d;
}

}  // namespace

void TFormZadaniZap::NovyVyloucenyClick(bool domaci)
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    zadejVyloucene(*this, Zapasy.field(domaci ? fKodDom : fKodHos).asInt(), 0);
}

void TFormZadaniZap::EditVyloucenyClick()
{
    if (!Vylouceni->currentItem() || !Zapasy.active() || !Zapasy.hasRow())
        return;
    // Team 0 is passed because a stored row found by its code supplies its own team.
    zadejVyloucene(*this, 0, Vylouceni->currentItem()->data(Qt::UserRole).toInt());
}

void TFormZadaniZap::SmazVyloucenyClick()
{
    QListWidgetItem* item = Vylouceni->currentItem();
    if (!item || !Ses().Data || !Zapasy.active() || !Zapasy.hasRow())
        return;
    try {
        Ses().Data->SmazVylouceni(item->data(Qt::UserRole).toInt(), Zapasy.field(fDatum).asFloat(), u->Sezona.Kod,
                            Zapasy.field(fKodZapasu).asInt());
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    // Reached only when the store deleted the row without an error, so the list stays in step with
    // it. takeItem hands over ownership of the item, hence the delete.
    delete Vylouceni->takeItem(Vylouceni->row(item));
}
