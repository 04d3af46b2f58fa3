// The match entry's doors to whole rounds: the quick entry of a round's results and the
// round-robin draw.
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"

#include "ui/FormRegistry.h"
#include "ui/matches/DelejLos.h"
#include "ui/matches/HledejZ.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"

#include <QGroupBox>
#include <QRadioButton>

#include <cmath>

using namespace zapaspole;

void TFormZadaniZap::VyplnZadaniKola(TVyplnKolo Jak, double ADatum, int AKolo)
{
    const TSezonaZapasu s = sezonaOkna();
    if (s.Kod <= 0)
        return;
    SpustZadaniKola(s, Jak, ADatum, AKolo, u->ProgramovyTip, s.SpoctenaTabulka);
}

// The integer form: Od becomes the date and Do the round, and Jak must be the number of a
// TVyplnKolo value.
void TFormZadaniZap::VyplnZadaniKola(int Jak, int Od, int Do)
{
    VyplnZadaniKola(static_cast<TVyplnKolo>(Jak), double(Od), Do);
}

void TFormZadaniZap::ZadejVysledkyOd()
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    u->ByloEditovano = true;
    TJdiNa* d = EnsureJdiNa();
    d->setCaption(QStringLiteral("Zadání výsledků"));
    d->Nadpis->setTitle(QStringLiteral("Ze kdy zadat výsledky ?"));
    d->PlayOff = u->Sezona.PlayOff;
    // Only the whole part of the date is offered, for example 45000.75 becomes 45000.
    d->Datum = std::floor(Zapasy.field(fDatum).asFloat());
    d->Kolo = Zapasy.field(fKolo).asInt();
    d->JeKolo = u->Sezona.Kola;
    d->JeDatum = true;
    const bool ok = d->Spust() == mrOk;
    d->setCaption(QStringLiteral("Jdi na"));
    if (ok) {
        // The date decides when it was chosen or when the season has no rounds. Otherwise the
        // entry goes by round and the date is passed as 0.
        if (d->JdiDatum->isChecked() || !d->JeKolo)
            VyplnZadaniKola(DATUMEM, d->Datum, 0);
        else
            VyplnZadaniKola(KOLEM, 0.0, d->Kolo);
    }
    Zapasy.refresh();
    Mriz->refresh();
    ZobrazZapas();
    VyberNazvy();
}

void TFormZadaniZap::BergerClick()
{
    if (!Zapasy.active())
        return;
    auto* los = EnsureFormAs<TUdelejLos>(UdelejLosFormNumber);
    if (!los)
        return;
    // The grid's controls stay off while the dialog is open. Both the normal path and the catch
    // must switch them on again, or an exception would leave the grid disabled.
    Mriz->disableControls();
    los->Soutez = u->Sezona.Kod;
    los->Ukladani = u.get();
    try {
        los->ShowModal();
    } catch (...) {
        Mriz->enableControls();
        throw;
    }
    Mriz->enableControls();
    // The table is reread first, since the grid and the match details are drawn from it.
    Zapasy.refresh();
    Mriz->refresh();
    ZobrazZapas();
    VyberNazvy();
}
