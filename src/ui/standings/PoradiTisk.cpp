// The league table window's exports: printing the grid as shown, the HTML tables and the
// page of every group's table.
#include "ui/standings/Poradi.h"

#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/common/Kola.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "ui/common/Tisk.h"
#include "store/WebText.h"
#include "store/Seznamy.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "ui/standings/Krizova.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/common/Openers.h"
#include "ui/matches/MatchWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QLocale>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextStream>

// HTMLTabulka takes its column captions from here. A field left empty falls back to the Czech
// caption passed with it to text(), so the export works without any of these being filled in.
T_LANG_TXT ExportTexts;

namespace {

// The fallback is a UTF-8 literal from this source, hence fromUtf8, which keeps the accents in
// captions such as "Tým".
QString text(const QString& t, const char* vychozi) { return t.isEmpty() ? QString::fromUtf8(vychozi) : t; }

QString datum(int den) { return ztext::formatDate(den); }

}  // namespace

int TPoradiTymu::SloupecPodleNadpisu(const QString& Nadpis) const
{
    // The scan runs from the right, so of two columns with the same caption the rightmost one
    // wins.
    for (int c = Tabulka->colCount() - 1; c >= 0; --c)
        if (Tabulka->cells(c, 0) == Nadpis)
            return c;
    // Zero means "not found" as well as column 0. Callers that may meet a missing column therefore
    // test the result for zero before they read cells through it.
    return 0;
}

int TPoradiTymu::SloupecBodu() const { return SloupecPodleNadpisu(QStringLiteral("Body")); }

// The title is built from the window caption plus one suffix for each thing that narrows the
// table: the page, home or away, the date range and the round range. The standard page adds
// nothing. Both ranges can appear together, dates first.
QString TPoradiTymu::TitulekTisku() const
{
    const int s = StrankaIndex();
    QString t = Caption();
    switch (s) {
    case StrStandard: break;
    case StrSerie: t += QStringLiteral(" - podle série"); break;
    case StrDivaci: t += QStringLiteral(" - podle diváků"); break;
    case StrDivakuNaZapas: t += QStringLiteral(" - podle diváků / zápas"); break;
    // The half comes from the spin box, so with Polocas at 2 the title gains " - 2.".
    case StrPolovina: t += QStringLiteral(" - ") + QString::number(Polocas->value()) + QLatin1Char('.'); break;
    case StrDali1: t += QStringLiteral(" - dali první gól"); break;
    case StrDostali1: t += QStringLiteral(" - dostali první gól"); break;
    case StrFavorite: t += QStringLiteral(" - favorité"); break;
    case StrPrehled: t += QStringLiteral(" - přehled"); break;
    default: break;
    }
    // Index 1 of CBProstredi is home and 2 is away, while 0 covers both and leaves the title
    // alone. The composite report sets the same indexes.
    if (CBProstredi->currentIndex() == 1)
        t += QStringLiteral("- doma");
    else if (CBProstredi->currentIndex() == 2)
        t += QStringLiteral("- venku");
    if (OOmezDat)
        t += QStringLiteral(" (od %1 do %2)").arg(datum(OOdDat), datum(ODoDat));
    // Limits of rounds 3 to 7 give " (od 3. do 7. kola)".
    if (OOmezKol)
        t += QStringLiteral(" (od %1. do %2. kola)").arg(OOdKol).arg(ODoKol);
    return t;
}

// Tells whether a separating line belongs under this grid row. Zones are counted as places in the
// points order, so they mean something only while the grid is sorted by "Body", the team choice is
// hidden, home and away are taken together and the page is the standard or the overview one.
bool TPoradiTymu::CaraPoRadku(int Radek) const
{
    if (Tabulka->cells(Setrizeno, 0) != QStringLiteral("Body") || VyberTymuViditelny ||
        CBProstredi->currentIndex() != 0 || (StrankaIndex() != StrStandard && StrankaIndex() != StrPrehled))
        return false;
    // The number of teams comes from the session's list when that list is loaded for this
    // competition, otherwise from the window's own buffer. The lower zones are counted back from
    // it, so a list of another competition would put their lines in the wrong place.
    const int n = Ses().Teams && Ses().Teams->NactenyTymyZeSouteze == Soutez() ? Ses().Teams->TymuSOuteze
                                                                                : BufPomTymy->TymuSOuteze;
    const TTableZones& z = Ses().Choice.TableZones;
    // Upper zones count from the top, lower ones from the bottom. With 16 teams, Postup 1, UEFA 4,
    // Baraz 1 and Sestup 2 the lines fall under rows 1, 5, 13 and 14. A zero Postup gives row 0,
    // which no team row matches.
    return Radek == z.Postup || Radek == z.Postup + z.UEFA || Radek == n - z.Sestup - z.Baraz || Radek == n - z.Sestup;
}

// Builds the column layout for printing from the grid as it stands now. The row texts are put in
// later by RadekTisku, so the grid must already have its final columns when this is called.
TRadekTisku TPoradiTymu::SablonaTisku() const
{
    TRadekTisku co;
    co.Nazev = QStringLiteral("Tabulka soutěže");
    // Columns beyond MaxColumns are left out of the print, which keeps the writes below inside X.
    co.Pocet = std::min(Tabulka->colCount(), TRadekTisku::MaxColumns);
    for (int c = 0; c < co.Pocet; ++c) {
        // The cells of X are used from 1, the grid's columns from 0, so grid column c goes to X[c
        // + 1]. RadekTisku uses the same shift.
        TBunkaTisku& b = co.X[c + 1];
        // Both fields start with the header. RadekTisku then overwrites Nadpis with the row's
        // text, while Sloupec keeps the header.
        b.Sloupec = b.Nadpis = Tabulka->cells(c, 0);
        b.Zobrazit = true;
        b.Zarovn = PrintAlignment(Tabulka->cellAlignment(c, 1));
    }
    return co;
}

// Copies one grid row into the layout from SablonaTisku. Rows count from 1 because row 0 holds the
// headers. False for a row outside the grid is the signal that ends the printing loops.
bool TPoradiTymu::RadekTisku(int Radek, TRadekTisku& Co) const
{
    if (Radek < 1 || Radek >= Tabulka->rowCount())
        return false;
    for (int c = 0; c < Co.Pocet; ++c) {
        TBunkaTisku& b = Co.X[c + 1];
        const QString t = Tabulka->cells(c, Radek);
        // Column 1 holds the team, and its cell text goes through NazevZBunky before printing; the
        // other columns are printed as they stand.
        b.Nadpis = c == 1 ? NazevZBunky(t) : t;
        b.Kurziva = b.Tucne = false;
    }
    return true;
}

void TPoradiTymu::TlTiskClick()
{
    // A zone line follows its row: it is printed before the next row.
    PrintDocument(SablonaTisku(), TitulekTisku(), [this](int row, TRadekTisku& co, TTisk& job) {
        // The print job counts rows from 0, the grid from 1 below its header.
        const int radek = row + 1;
        // The line is checked before the row is fetched, so the call that runs past the last row
        // can still draw a line due under that row before false ends the print.
        if (radek > 1 && CaraPoRadku(radek - 1))
            job.TiskniCaru();
        return RadekTisku(radek, co);
    });
}

// Writes the grid as it is at this moment, so the caller must first choose the group, venue or
// part and have the table computed. The outer table carries the border and the inner one the
// cells. ZvyraznitHTML, XT1 and XT2 decide which rows are bold.
void TPoradiTymu::HTMLTabulka(QTextStream& f, const QString& Titulek, bool PlnaSirka)
{
    const T_LANG_TXT& t = ExportTexts;
    // Team names and captions may hold characters such as & or <, so each text goes through this
    // before it enters the page.
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    f << "<div align=center>\n" << "<p class=v>" << e(Titulek) << "\n";
    f << "<table border=1 cellpadding=0 cellspacing=0 bordercolor=#000000 bordercolordark=#000000 "
         "bordercolorlight=#008080 width="
      << (PlnaSirka ? "100%" : "90%") << ">\n";
    f << "<tr>\n<td>\n<table border=0 cellpadding=2 cellspacing=0  width=100%>\n<tr>\n";
    // Searches from column 2, past the rank and the team. Zero means the grid has no "+P", and
    // then neither optional header is written.
    const int sloupecPlusP = [&] {
        for (int c = 2; c < Tabulka->colCount(); ++c)
            if (Tabulka->cells(c, 0) == QStringLiteral("+P"))
                return c;
        return 0;
    }();
    QString hlavicka = QStringLiteral("<th></th><th>%1</th><th>%2</th><th>+</th><th>=</th><th>-</th>")
                           .arg(e(text(t.TAB_Tym, "Tým")), e(text(t.TAB_Zap, "Záp")));
    if (sloupecPlusP)
        hlavicka += QStringLiteral("<th>+P</th><th>-P</th>");
    hlavicka += QStringLiteral("<th>%1</th><th>%2</th><th>%3</th>")
                    .arg(e(text(t.TAB_Dali, "Dali")), e(text(t.TAB_Dost, "Dost")), e(text(t.TAB_Bodu, "Body")));
    f << hlavicka << "\n</tr>\n";
    // The columns are looked up by caption because their places shift with what the grid shows.
    // For a missing one of "=", "-", "Dali", "Dost" or "Body" an empty cell is written, so the
    // cells stay under their headers; "+P" and "-P" cells are left out altogether.
    const int cRem = SloupecPodleNadpisu(QStringLiteral("="));
    const int cPro = SloupecPodleNadpisu(QStringLiteral("-"));
    const int cVP = SloupecPodleNadpisu(QStringLiteral("+P"));
    const int cPP = SloupecPodleNadpisu(QStringLiteral("-P"));
    const int cDali = SloupecPodleNadpisu(QStringLiteral("Dali"));
    const int cDost = SloupecPodleNadpisu(QStringLiteral("Dost"));
    const int cBody = SloupecBodu();
    for (int i = 1; i < Tabulka->rowCount(); ++i) {
        // The first letter of the cell class alternates by row, a for odd and b for even, and the
        // second is c, r or l by column. Row 3 thus uses ac, ar and al.
        const bool licha = i % 2 == 1;
        const QString ac = licha ? QStringLiteral("ac") : QStringLiteral("bc");
        const QString ar = licha ? QStringLiteral("ar") : QStringLiteral("br");
        const QString al = licha ? QStringLiteral("al") : QStringLiteral("bl");
        const int kod = int(Tabulka->objects(1, i));
        // A row without a team code is never bold. Without that test it would match XT2, which
        // stays zero when the selected rows share one team.
        const bool tucne = ZvyraznitHTML && kod != 0 && (kod == XT1 || kod == XT2);
        auto bunka = [&](const QString& trida, const QString& obsah) {
            f << "<td class=" << trida << ">" << (tucne ? "<b>" : "") << e(obsah) << (tucne ? "</b>" : "") << "</td>\n";
        };
        f << "<tr>\n";
        bunka(ar, Tabulka->cells(0, i));
        bunka(al, JmenoRadku(i));
        bunka(ac, Tabulka->cells(2, i));
        bunka(ac, Tabulka->cells(3, i));
        bunka(ac, cRem ? Tabulka->cells(cRem, i) : QString());
        bunka(ac, cPro ? Tabulka->cells(cPro, i) : QString());
        if (cVP)
            bunka(ac, Tabulka->cells(cVP, i));
        if (cPP)
            bunka(ac, Tabulka->cells(cPP, i));
        bunka(ar, cDali ? Tabulka->cells(cDali, i) : QString());
        QString dost = cDost ? Tabulka->cells(cDost, i) : QString();
        // The score is split over two cells, such as "30" and ":12". A space goes in after the
        // colon, so ":12" is written as ": 12".
        if (dost.startsWith(QLatin1Char(':')))
            dost = QStringLiteral(": ") + dost.mid(1, 20);
        bunka(al, dost);
        bunka(ac, cBody ? Tabulka->cells(cBody, i) : QString());
        f << "</tr>\n";
    }
    f << "</table>\n</td>\n</tr>\n</table>\n</div>\n</p>\n";
}

// Writes one page with the table of each group in the filter. With two or more rows selected in
// the grid, it keeps to the groups that hold both chosen teams and prints those teams bold. The
// result is false when the file could not be opened or committed.
bool TPoradiTymu::ZapisStrankuSkupin(const QString& Soubor)
{
    const QList<int> vybrane = Tabulka->selectedRows();
    XT1 = XT2 = 0;
    ZvyraznitHTML = false;
    if (vybrane.size() > 1) {
        // The first selected row gives XT1, and the last selected row with a different team gives
        // XT2. With rows A, B and C selected the pair is A and C.
        XT1 = int(Tabulka->objects(1, vybrane.first()));
        for (int r : vybrane)
            if (int(Tabulka->objects(1, r)) != XT1)
                XT2 = int(Tabulka->objects(1, r));
        ZvyraznitHTML = true;
    }
    // The new page goes to a temporary file that replaces the target on commit, so leaving early
    // keeps the previous page. Opening it before the loop also means that an unwritable target is
    // reported before any group is computed.
    QSaveFile soubor(Soubor);
    if (!soubor.open(QIODevice::WriteOnly)) {
        MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(Soubor), soubor.errorString()),
                   mtError, {mbOK});
        ZvyraznitHTML = false;
        return false;
    }
    QString html;
    QTextStream f(&html);
    f << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"><title>"
      << Sezona.Nazev.toHtmlEscaped() << "</title><link rel=\"StyleSheet\" href=\"css.css\" type=\"text/css\"></head><body>\n";
    const int puvodni = Filtry->currentIndex();
    int zapsano = 0;
    // Entry 0 is left out of the loop and serves as the fallback below.
    for (int i = 1; i < Filtry->count(); ++i) {
        if (ZvyraznitHTML && !JsouTymyVeSkupine(Filtry->itemText(i), XT1, XT2))
            continue;
        Filtry->setCurrentIndex(i);  // computes and shows the group's table
        HTMLTabulka(f, Filtry->itemText(i), true);
        ++zapsano;
    }
    // No group holds both teams, so the table of filter entry 0 is written instead of an empty
    // page.
    if (ZvyraznitHTML && zapsano == 0 && Filtry->count() > 0) {
        Filtry->setCurrentIndex(0);
        // Choosing the index that is already current sends no change signal. When the filter stood
        // at 0 from the start, the table has to be computed by a direct call.
        if (puvodni == 0)
            FiltryChange();
        HTMLTabulka(f, Filtry->itemText(0), true);
    }
    f << "</body></html>\n";
    // The stream buffers its text; without the flush the end of the page could be missing from
    // html when it is converted.
    f.flush();
    // The bytes must match the windows-1250 charset declared in the page's head.
    soubor.write(ztext::toCp1250(html));
    const bool ok = soubor.commit();
    if (!ok)
        MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(Soubor), soubor.errorString()),
                   mtError, {mbOK});
    // Cleared so that a later HTMLTabulka from the composite report does not print these teams
    // bold.
    ZvyraznitHTML = false;
    return ok;
}

void TPoradiTymu::SpeedButton1Click()
{
    const QString soubor = Ses().Folders.Data + QStringLiteral("/tab.htm");
    if (!ZapisStrankuSkupin(soubor))
        return;
    // The web-page window shows it once it exists.
    if (ZobrazStranku)
        ZobrazStranku(QStringLiteral("file://") + soubor);
}

// ---- composite report -----------------------------------------------------------------------

namespace {

const QString SekceSestavy = QStringLiteral("PoradiTymu");

QString souborNastaveni() { return ztext::joinPath(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini")); }

// Switches the restriction window's round and date limits off and applies it.
void vypniOmezeni()
{
    // The cast gives null when the window does not exist or is of another type; there are then no
    // limits to switch off here.
    auto* v = dynamic_cast<TVyberZapasuOkno*>(ExistingForm(VyberZapasuFormNumber));
    if (!v)
        return;
    if (TInterval* d = v->OmezeniDatumem())
        d->setOmez(false);
    if (TKola* k = v->OmezeniKol())
        k->setOmez(false);
    v->Aplikuj();
}

const char* const HlavickaHTML = "<head><link rel=\"StyleSheet\" href=\"css.css\" type=\"text/css\"></head><body>";

}  // namespace

void TPoradiTymu::vytvorAkceSestavy(QMenu* Druk)
{
    QMenu* m = Druk->addMenu(QStringLiteral("Skład - zawartość"));
    // The action is returned through the reference into the window's member. Its object name is
    // also the key in the settings file, so renaming it would lose the user's stored choice.
    auto akce = [&](QAction*& a, const char* jmeno, const char* text) {
        a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(true);
    };
    akce(MPoslK, "MPoslK", "Ostatnia kolejka");
    akce(MDKolo, "MDKolo", "Następna kolejka");
    akce(MSCelkem, "MSCelkem", "W sumie");
    akce(MSDoma, "MSDoma", "U siebie");
    akce(MSVenku, "MSVenku", "Na wyj.");
    akce(MSCasti, "MSCasti", "Części");
    akce(MKrizova, "MKrizova", "Tabelka krzyżowa");
    m->addSeparator();
    akce(TVHTML, "TVHTML", "Tabelki w HTML");
    akce(HTMLH, "HTMLH", "Nagłówek HTML");
    MSCelkem->setChecked(true);
}

void TPoradiTymu::nactiVolbySestavy()
{
    const IniFile ini(souborNastaveni());
    // The present state is passed as the default, so a key missing from the file leaves the action
    // as it was. The actions must exist by now, which makes vytvorAkceSestavy the first step.
    for (QAction* a : {MPoslK, MDKolo, MSCelkem, MSDoma, MSVenku, MSCasti, MKrizova, TVHTML, HTMLH})
        a->setChecked(ini.readBool(SekceSestavy, a->objectName(), a->isChecked()));
}

void TPoradiTymu::ulozVolbySestavy() const
{
    IniFile ini(souborNastaveni());
    // This list must name the same actions as the one in nactiVolbySestavy, otherwise a choice
    // would be saved and not read back, or the reverse.
    for (QAction* a : {MPoslK, MDKolo, MSCelkem, MSDoma, MSVenku, MSCasti, MKrizova, TVHTML, HTMLH})
        ini.writeBool(SekceSestavy, a->objectName(), a->isChecked());
    ini.save();
}

// Prints the report from the standard page with ABodyPravdy off, whatever the user had set. That
// switch and the venue are remembered first and put back before the last AktualTabulka, so the
// window ends with a table computed from the user's own values.
void TPoradiTymu::Sestava2Click()
{
    const bool pravdy = ABodyPravdy->isChecked();
    ABodyPravdy->setChecked(false);
    const int prostredi = CBProstredi->currentIndex();
    CBStranky->setCurrentIndex(StrStandard);
    AktualTabulka();
    TiskniSestavu();
    CBProstredi->setCurrentIndex(prostredi);
    ABodyPravdy->setChecked(pravdy);
    vypniOmezeni();
    TedSpocteno = false;
    AktualTabulka();
}

void TPoradiTymu::TiskniRadkyTabulky(TRadekTisku Co, TTisk& Job)
{
    // Runs until RadekTisku refuses a row. Co is a copy, so overwriting its texts row by row
    // leaves the caller's layout untouched.
    for (int i = 1; RadekTisku(i, Co); ++i) {
        Job.Print1Line(Co, false);
        if (CaraPoRadku(i))
            Job.TiskniCaru();
    }
}

// Rebuilds the report file in place: its old contents are read first, the chosen tables are
// appended as HTML and everything is written back under the same name. Each table is computed in
// the window itself, so the venue and part shown change along the way.
bool TPoradiTymu::SestavaDoHTML(const QString& Soubor)
{
    // The report so far (the match lists printed into it) goes inside <pre>.
    QByteArray obsah;
    if (HTMLH->isChecked())
        obsah += QByteArray("<html>\n") + HlavickaHTML + "\n";
    obsah += "<pre>\n";
    QFile stary(Soubor);
    if (stary.open(QIODevice::ReadOnly)) {
        // The old bytes are taken over unconverted; only the new tables go through toCp1250
        // further down.
        obsah += stary.readAll();
        if (!obsah.endsWith('\n'))
            obsah += '\n';
        obsah += "</pre>\n";
        stary.close();
    }
    QString html;
    QTextStream f(&html);
    // The venue has to be set and the table computed before HTMLTabulka, because that method reads
    // nothing but the grid and its own settings.
    auto tabulka = [&](int prostredi, const QString& titulek) {
        CBProstredi->setCurrentIndex(prostredi);
        AktualTabulka();
        HTMLTabulka(f, titulek, false);
    };
    if (MSCelkem->isChecked())
        tabulka(0, QStringLiteral("Tabulka"));
    if (MSDoma->isChecked())
        tabulka(1, QStringLiteral("Tabulka - doma"));
    if (MSVenku->isChecked())
        tabulka(2, QStringLiteral("Tabulka - venku"));
    if (MSCasti->isChecked()) {
        // The parts cover home and away together, and the away table above may have left the venue
        // at 2.
        CBProstredi->setCurrentIndex(0);
        for (int k = 1; k <= 4; ++k)
            if (MTC[k]->isVisible()) {
                TabulkaCasti(k);
                AktualTabulka();
                HTMLTabulka(f, MTC[k]->text(), false);
            }
    }
    f.flush();
    obsah += ztext::toCp1250(html);
    // Written beside the report and renamed over it: a failed write leaves the old one whole.
    QSaveFile soubor(Soubor);
    // The tests run left to right, so commit is reached only after the whole text was accepted. A
    // short write counts as a failure.
    if (!soubor.open(QIODevice::WriteOnly) || soubor.write(obsah) != obsah.size() || !soubor.commit()) {
        MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(Soubor), soubor.errorString()),
                   mtError, {mbOK});
        return false;
    }
    return true;
}

// Puts the report together: first the match lists, then the chosen tables, either as HTML added to
// the job's file or as sections of one printed document, and lastly the cross table if the print
// went to a file.
void TPoradiTymu::TiskniSestavu()
{
    if (MPoslK->isChecked() || MDKolo->isChecked()) {
        // DoSestavy is asked for the last round with false and for the next round with true, in
        // that order.
        if (auto* s = EnsureFormAs<TSeznamZapasuOkno>(SeznamZapasuFormNumber)) {
            s->NastavRank(Ses().Settings.ZobrPoradi);
            if (MPoslK->isChecked())
                s->DoSestavy(false);
            if (MDKolo->isChecked())
                s->DoSestavy(true);
        }
    }
    // A job still open, for instance one begun by the match lists, is continued so that everything
    // lands in one document. A finished job is deleted and replaced; deleting a null pointer is
    // harmless.
    if (PrintFinished || !CurrentPrintJob) {
        delete CurrentPrintJob;
        CurrentPrintJob = new TTisk;
        PrintFinished = false;
    }
    TedSpocteno = false;
    if (TVHTML->isChecked()) {
        // The default name is used only when the job does not carry a file name yet.
        if (CurrentPrintJob->V.Soubor.isEmpty())
            CurrentPrintJob->V.Soubor = Ses().Folders.Data + QStringLiteral("/tabulka.htm");
        SestavaDoHTML(CurrentPrintJob->V.Soubor);
        return;
    }
    // Printing: each chosen table under its paragraph, in one document.
    struct Oddil {
        QString Text;
        // Index to set in CBProstredi: 0 together, 1 home, 2 away.
        int Prostredi;
        int Cast;  // 0 the whole season, else the part's action
    };
    std::vector<Oddil> oddily;
    if (MSCelkem->isChecked())
        oddily.push_back({QStringLiteral("Celkem"), 0, 0});
    if (MSDoma->isChecked())
        oddily.push_back({QStringLiteral("Doma"), 1, 0});
    if (MSVenku->isChecked())
        oddily.push_back({QStringLiteral("Venku"), 2, 0});
    if (MSCasti->isChecked())
        for (int k = 1; k <= 4; ++k)
            if (MTC[k]->isVisible())
                oddily.push_back({MTC[k]->text(), 0, k});
    // These two survive between the callback's calls: the section in print and the last grid row
    // handed out in it. Zero for radek means that the section has not been started.
    size_t oddil = 0;
    int radek = 0;
    const bool vytisteno = PrintDocument(SablonaTisku(), Sezona.Nazev, [&](int row, TRadekTisku& co, TTisk& job) {
        // Row 0 marks the start of a pass, so the sections begin again from the first one.
        if (row == 0) {
            oddil = 0;
            radek = 0;
        }
        // Moves on to the next section within the same call when one runs out. With two tables of
        // 16 rows, calls 0 to 15 give the first table; call 16 finds no row 17, opens the second
        // section and returns its row 1.
        while (oddil < oddily.size()) {
            if (radek == 0) {
                const Oddil& o = oddily[oddil];
                CBProstredi->setCurrentIndex(o.Prostredi);
                if (o.Cast > 0)
                    TabulkaCasti(o.Cast);
                // The grid is computed before the heading is printed and before CaraPoRadku and
                // RadekTisku read it for this section.
                AktualTabulka();
                job.TiskniOdstavec(o.Text, true);
            }
            ++radek;
            // Checked also on the step past the last row, so a line due under that row is drawn
            // before the next heading.
            if (radek > 1 && CaraPoRadku(radek - 1))
                job.TiskniCaru();
            if (RadekTisku(radek, co))
                return true;
            ++oddil;
            radek = 0;
        }
        return false;
    });
    CBProstredi->setCurrentIndex(0);
    vypniOmezeni();
    // The cross table follows the report written to a file.
    if (vytisteno && MKrizova->isChecked() && CurrentPrintJob && CurrentPrintJob->V.KamJdu == 1 &&
        !CurrentPrintJob->V.Soubor.isEmpty()) {
        const QString soubor = CurrentPrintJob->V.Soubor;
        // The printed text becomes the <pre> part of an HTML page, rewritten under its own name,
        // and the cross table is then added to that same file.
        QByteArray obsah = QByteArray("<html>\n") + HlavickaHTML + "\n<pre>\n";
        QFile stary(soubor);
        if (stary.open(QIODevice::ReadOnly)) {
            obsah += stary.readAll();
            stary.close();
        }
        obsah += "\n</pre>\n";
        QSaveFile novy(soubor);
        if (!novy.open(QIODevice::WriteOnly) || novy.write(obsah) != obsah.size() || !novy.commit()) {
            MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(soubor), novy.errorString()),
                       mtError, {mbOK});
            return;
        }
        if (auto* k = EnsureFormAs<TKrizovaTabulka>(KrizovaTabulkaFormNumber)) {
            k->Show();
            k->Aktivuj();
            const bool ok = k->DoHTML(soubor, false, true);
            k->Close();
            // The closing tags are appended last, after DoHTML has succeeded, and only with the
            // HTML header option ticked.
            if (ok && HTMLH->isChecked()) {
                QFile konec(soubor);
                if (konec.open(QIODevice::Append))
                    konec.write("</body>\n</html>\n");
            }
        }
    }
    HideOddsWindow();
}
