// The match list's printouts: the list as shown, and the listed matches with their details
// under round and date headings.
#include "ui/matches/SeznZap.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "ui/common/Rusit.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/WebText.h"
#include "store/SeznZapa.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>

namespace {

// X is filled from index 1, so a zero-based grid column c goes to X[c + 1]. Bold and italic start
// off, and the row callback of TiskZap turns them on per row.
void bunka(TRadekTisku& Co, int i, const QString& nazev, bool zobrazit, const QString& nadpis)
{
    Co.X[i].Nadpis = nadpis;
    Co.X[i].Sloupec = nazev;
    Co.X[i].Zobrazit = zobrazit;
    Co.X[i].Kurziva = false;
    Co.X[i].Tucne = false;
}

}  // namespace

void TSeznamZapasu::TiskZap(bool Vybrane)
{
    (void)Vybrane;   // every row is printed
    QString titul = Sezona.Nazev;
    // Index 0 means no team restriction, so the title is the season name alone. Index 2, for
    // example, gives the season, the team and " Doma".
    const int omez = CBOmez->currentIndex();
    if (omez != 0) {
        titul += QLatin1Char(' ') + CBTymy->currentText();
        if (omez == 2)
            titul += QStringLiteral(" Doma");
        else if (omez == 3)
            titul += QStringLiteral(" Venku");
    }
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Zápasy soutěže");
    // A grid wider than the printed row's capacity is cut at MaxColumns, so code that marks a
    // column must check that it still exists.
    Co.Pocet = std::min(Mriz->colCount(), int(TRadekTisku::MaxColumns));
    for (int c = 0; c < Co.Pocet; ++c)
        bunka(Co, c + 1, Mriz->cells(c, 0), true, Mriz->cells(c, 0));
    const int kurzy = MKursy->isChecked() ? SlKurzy : -1;
    // The callback's row counts from 0 while grid row 0 holds the headings, hence g = row + 1.
    // Returning false reports that no row is left.
    PrintDocument(Co, titul, [&](int row, TRadekTisku& r, TTisk&) {
        const int g = row + 1;
        if (g >= Mriz->rowCount())
            return false;
        for (int c = 0; c < r.Pocet; ++c) {
            r.X[c + 1].Nadpis = StripTags(Mriz->cells(c, g));
            r.X[c + 1].Tucne = false;
            r.X[c + 1].Kurziva = false;
        }
        // Grid columns 5 and 6 hold the home and away score as text. The teams in grid columns 3
        // and 4 are X[4] and X[5] here.
        const QString sd = Mriz->cells(5, g), sh = Mriz->cells(6, g);
        const int h = FirstIntInText(sd), a = FirstIntInText(sh);
        const bool prodl = sh.contains(QLatin1Char('P'));
        if (!sd.isEmpty() && h > a)
            r.X[4].Tucne = true;
        if (!sd.isEmpty() && h < a)
            r.X[5].Tucne = true;
        // Two empty scores also compare equal, so the test on sh keeps unplayed matches out of
        // italics. With "2" and "1P" the home team is bold and both names are italic.
        if ((h == a && !sh.isEmpty()) || prodl) {
            r.X[4].Kurziva = true;
            r.X[5].Kurziva = true;
        }
        if (kurzy >= 0 && !sd.isEmpty()) {
            const int vysl = RowOutcome(sd, sh);
            // The outcome picks one of the odds columns: 1 the first, 4 the one at SlK0, otherwise
            // the one at SlK2. The result is a zero-based grid column, so the printed cell is sl +
            // 1, skipped if it was cut off above.
            const int sl = kurzy + (vysl == 1 ? 0 : vysl == 4 ? SlK0 : SlK2);
            if (sl + 1 <= r.Pocet)
                r.X[sl + 1].Tucne = true;
        }
        return true;
    });
}

void TSeznamZapasu::TiskDetailu(bool SRozhodcimi)
{
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Detaily zápasu");
    Co.Pocet = 8;
    bunka(Co, 1, QStringLiteral("Kdy"), Ses().Settings.ZapTCas || Ses().Settings.ZapTCisZap, QStringLiteral("Kdy"));
    bunka(Co, 2, QStringLiteral("Domácí"), true, QStringLiteral("Domácí"));
    bunka(Co, 3, QStringLiteral("Hosté"), true, QStringLiteral("Hosté"));
    bunka(Co, 4, QStringLiteral("Skóre"), true, QStringLiteral("Skóre"));
    bunka(Co, 5, QStringLiteral("Souhrn"), false, QString());
    bunka(Co, 6, QStringLiteral("Rozhodčí"), SRozhodcimi, QStringLiteral("Rozhodčí"));
    bunka(Co, 7, QStringLiteral("Delegát"), SRozhodcimi, QStringLiteral("Delegát"));
    bunka(Co, 8, QStringLiteral("Asistenti"), SRozhodcimi, QStringLiteral("Asistenti"));
    // The whole printout is written straight to the job during the first call. Returning false in
    // every case means that no table rows follow.
    PrintDocument(Co, QString(), [&](int row, TRadekTisku&, TTisk& job) {
        if (row > 0)
            return false;
        // Forces a heading above the first printed match even when its round and date are both 0,
        // the same as the starting values.
        bool prvni = true;
        int kolo = 0, datum = 0;
        const QStringList sestavy;
        const TCodedList strelci;
        for (int g = 1; g < Mriz->rowCount() && !CancelBox().Zruseno; ++g) {
            const int kod = KodZapasuRadku(g);
            const JedenZapas* z = Ses().Matches ? Ses().Matches->VratZapasPodleKodu(kod) : nullptr;
            if (!z)
                continue;
            // Matches are taken in grid order, so a round and date that come back later in the
            // list get their heading again.
            if (prvni || z->Kolo != kolo || z->Datum != datum) {
                QString nadpis;
                if (z->Kolo > 0)
                    nadpis = QString::number(z->Kolo) + QStringLiteral(". kolo");
                if (z->Datum > 0) {
                    if (!nadpis.isEmpty())
                        nadpis += QStringLiteral(", ");
                    nadpis += ztext::formatDate(z->Datum);
                }
                job.TiskniOdstavec(nadpis, true);
                prvni = false;
                kolo = z->Kolo;
                datum = z->Datum;
            }
            // A stored result counts as played only if the match also lies before the as-of date.
            const bool odehrano = z->Vysledek.Odehrano && IsBeforeAsOfDate(Ses(), z->Datum);
            TiskniDetailZapasu(Sezona.Kod, kod, false, SRozhodcimi, false, sestavy, strelci, strelci,
                               z->Vysledek.Prodlouzeni, odehrano, z->GolH, z->GolD, TeamName(Ses(), z->Hoste),
                               TeamName(Ses(), z->Domaci), z->Datum);
        }
        return false;
    });
}
