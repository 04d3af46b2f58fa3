// The offer out of the window: printed through the print engine (also into a text file), and
// the selected matches onto the current ticket.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendBarvy.h"
#include "domain/offer/NaVikendRadky.h"
#include "domain/tickets/TicketEvaluation.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"
#include "ui/tickets/TicketWindows.h"

#include <QComboBox>
#include <QHeaderView>

namespace {

namespace S = SloupecNabidky;

// Rows printed into a file leave out matches dated on or before 1 January 2007.
constexpr double HraniceSouboru = 39083;  // 1.1.2007

}  // namespace

void TTipyNaVikend::Tisk1Click()
{
    if (!model_)
        return;
    SetWaitCursor();
    const QString hlavicka = QStringLiteral("Všechny tipy od %1 do %2").arg(ztext::formatDate(OdD()), ztext::formatDate(DoD()));
    const int poradi = RaditPodle->currentIndex();
    // For sort orders 0 and 3 the competition gets no column of its own; in the other orders it is
    // printed as column 1 and the grid's columns start at 2.
    const bool soutez = poradi != 0 && poradi != 3;
    // The grid's columns as shown, in display order.
    QList<int> sloupce;
    const QHeaderView* h = Mrizka->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!Mrizka->isColumnHidden(c))
            sloupce << c;
    }
    const int prvni = soutez ? 2 : 1;
    // Cuts the list so that the last printed column does not pass MaxColumns: with the competition
    // column in front, one grid column fewer fits. Columns on the right are the ones dropped.
    if (sloupce.size() + prvni - 1 > TRadekTisku::MaxColumns)
        sloupce.resize(TRadekTisku::MaxColumns - prvni + 1);
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Všechny zápasy");
    Co.Pocet = int(sloupce.size()) + (soutez ? 1 : 0);
    auto bunka = [&Co](int i, const QString& nazev) {
        Co.X[i].Sloupec = nazev;
        Co.X[i].Nadpis = nazev;
        Co.X[i].Zobrazit = true;
        Co.X[i].Kurziva = false;
        Co.X[i].Tucne = false;
    };
    if (soutez)
        bunka(1, QStringLiteral("Soutěž"));
    for (int i = 0; i < sloupce.size(); ++i)
        bunka(prvni + i, Mrizka->headerText(sloupce[i]).trimmed());
    const bool K110 = Ses().Settings.K110;
    int radek = 0;  // the last grid data row handed out
    PrintDocument(Co, hlavicka, [&](int row, TRadekTisku& r, TTisk& job) {
        // Row 0 starts the walk over, so a repeated pass through the document begins again at the
        // first grid row.
        if (row == 0) {
            radek = 0;
            // A template whose away column has no width gets a usable one.
            for (int i = 1; i <= job.Predloha.Pocet; ++i)
                if (SameColumnName(job.Predloha.X[i].Sloupec, QStringLiteral("Hosté")) && job.Predloha.X[i].Sirka < 1)
                    job.Predloha.X[i].Sirka = 2.5;
        }
        // Each call moves on until it finds a match to print, so headings and left-out matches do
        // not end the document; false is returned once the rows run out. The counter is 1-based
        // while Radek takes a 0-based index.
        while (++radek <= model_->rowCount()) {
            const TRadekMrizky& g = model_->Radek(radek - 1);
            // A heading row becomes a paragraph of its own and takes up no table row.
            if (g.Texty[S::Pom] == QLatin1String("1")) {
                job.TiskniOdstavec(g.Texty[S::Soutez], false);
                continue;
            }
            if (job.JeduDoSouboru && ztext::parseDate(g.Texty[S::Datum], 0) <= HraniceSouboru)
                continue;
            if (soutez) {
                r.X[1].Nadpis = g.Texty[S::Soutez];
                r.X[1].Tucne = r.X[1].Kurziva = false;
            }
            const TZnackyTisku z = ZnackyTiskuRadku(g.Texty[S::GoluDOmaci], g.Texty[S::GoluHoste]);
            // Vysledek counts from 1 and 0 means no result; -1 then matches no column, so no odds
            // are printed bold.
            const int kurz = z.Vysledek ? SloupecKurzu(z.Vysledek - 1, K110) : -1;
            for (int i = 0; i < sloupce.size(); ++i) {
                const int c = sloupce[i];
                TBunkaTisku& b = r.X[prvni + i];
                // Cell texts may hold markup for the grid, which is removed for paper; a cell left
                // with just "web" is printed empty.
                QString t = StripTags(g.Texty[c]);
                if (t == QLatin1String("web"))
                    t.clear();
                b.Nadpis = t;
                b.Tucne = (c == S::Domaci && z.DomTucne) || (c == S::Hoste && z.HosTucne) || c == kurz;
                b.Kurziva = (c == S::Domaci || c == S::Hoste) && z.Kurziva;
            }
            return true;
        }
        return false;
    });
    SetDefaultCursor();
}

void TTipyNaVikend::Button2Click()
{
    Session& ses = Ses();
    if (!model_ || !ses.Data)
        return;
    TTicketFlags& priznaky = TicketFlags(ses);
    const bool prepocitavat = priznaky.TicketAutoEvaluate;
    // Automatic evaluation is held off while matches are added, so the ticket is calculated once
    // at the end and not after each match.
    priznaky.TicketAutoEvaluate = false;
    bool pridano = false;
    for (int radek : Mrizka->selectedRows()) {
        if (radek < 1)
            continue;
        TZapasNabidky r;
        // Just rows with Pom 2 or -2 go onto the ticket; a selected heading or other row is passed
        // over.
        if (!radekTipVse(radek, r) || (r.Pom != 2 && r.Pom != -2))
            continue;
        // The user's own tip comes first and the program's Tip steps in when it is blank or "-".
        // With VasTip "-" and Tip "10" the ticket gets 10, at the odds of that outcome.
        QString tip = r.VasTip.left(5);
        if (tip.trimmed().isEmpty() || tip == QLatin1String("-"))
            tip = r.Tip.left(5);
        const int kod = BasicTipCode(tip);
        if (r.Typ == 0)
            r.Typ = 1;
        pridejNaTiket(r, kod, r.KursTipu(kod));
        pridano = true;
    }
    priznaky.TicketAutoEvaluate = prepocitavat;
    if (!pridano)
        return;
    // The ticket is recalculated just if its window exists. A failure here is ignored because the
    // matches have already been added.
    try {
        if (auto* t = ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber))
            t->SpoctiTiket(true);
    } catch (const std::exception&) {
    }
}
