// Printouts that build their documents themselves: the tipping window's three match lists,
// the details of a match and the roster of a team.
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "ui/tips/TipWindows.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"

#include <cmath>

namespace {

const QString DocMatchList = QStringLiteral("Zápasy");
const QString DocMatchDetail = QStringLiteral("Detaily zápasu");
const QString DocRoster = QStringLiteral("Soupiska");
const QString ColSummary = QStringLiteral("Souhrn");
const QString ColPlayers = QStringLiteral("Hráči");

// Columns are counted from 1, so X[0] is not touched here. Nadpis starts as the column's own name,
// which gives the template its headings; the row code later replaces Nadpis with the text of a row
// and leaves Sloupec as it is.
void setColumn(TRadekTisku& Co, int i, const QString& name, bool shown = true)
{
    Co.X[i].Sloupec = name;
    Co.X[i].Nadpis = name;
    Co.X[i].Zobrazit = shown;
    Co.X[i].Tucne = false;
    Co.X[i].Kurziva = false;
}

// ---- match lists ----------------------------------------------------------------------------

void printMatchList(const QString& title, TTipovaniOkno* okno, zdb::Query TTipovaniOkno::*list)
{
    // A null window falls back to the one already open under TipovaniFormNumber. When there is
    // none either, the function returns before the wait cursor is set, so nothing has to be
    // undone.
    if (!okno)
        okno = ExistingFormAs<TTipovaniOkno>(TipovaniFormNumber);
    if (!okno)
        return;
    // The window's own query is walked, not a copy, so printing moves the row the list stands on.
    zdb::Query& q = okno->*list;
    SetWaitCursor();
    TRadekTisku Co;
    FillMatchListTemplate(Co);
    // Every run (each preview page again) starts from the row the list stood on.
    const int start = q.active() && !q.eof() ? q.recNo() : -1;
    const int sport = okno->SoutezKodSport();
    // One call supplies one match: true means r was filled, false ends the run. The lambda
    // captures locals by reference, so it is valid just for the length of this PrintDocument call.
    PrintDocument(Co, title, [&](int row, TRadekTisku& r, TTisk& job) {
        // The start is -1 when the query was closed or past its last row; the printout then has no
        // match rows.
        if (start < 0)
            return false;
        if (row == 0)
            q.moveTo(start);
        for (; !q.eof(); q.next()) {
            // Rows with Pom equal to 1 separate competitions. They go out as a bold-flagged
            // paragraph through the job, and the loop moves on within the same call, so a heading
            // never uses up a table row.
            if (q.field(QStringLiteral("Pom")).asInt() == 1) {
                job.TiskniOdstavec(CompetitionLabel(Ses(), q.field(QStringLiteral("Soutez")).asInt()), true);
                continue;
            }
            const double datum = q.field(QStringLiteral("Datum")).asFloat();
            const int gd = q.field(QStringLiteral("GoluDomaci")).asInt();
            const int gh = q.field(QStringLiteral("GoluHoste")).asInt();
            const int vysledek = PackedByte(q.field(QStringLiteral("Vysledek")));
            const bool odehrano = q.field(QStringLiteral("Odehrano")).asBool();
            QString vysl;
            // With sets, the text comes from Koment whether or not the match is marked as played.
            // Otherwise an unplayed match leaves the result column blank.
            if (okno->JsouTuSety)
                vysl = SetScoresText(q.field(QStringLiteral("Koment")), sport);
            else if (odehrano)
                vysl = QString::number(gd) + QLatin1Char(':') + QString::number(gh)
                       + ExtraTimeMark(AfterExtraTime(vysledek)) + PenaltiesMark(OnPenalties(vysledek));
            const QString texts[6] = {
                ztext::formatDate(datum),
                RoundAbbrev(q.field(QStringLiteral("Kolo")).asInt(), q.field(QStringLiteral("PlayOff")).asBool(), 0),
                TeamName(Ses(), q.field(QStringLiteral("KodDom")).asInt()),
                QStringLiteral("-"),
                TeamName(Ses(), q.field(QStringLiteral("KodHos")).asInt()),
                vysl};
            // texts counts from 0 and the columns from 1, so texts[5], the result, lands in X[6].
            // The styles are cleared as well, so that bold or italic set for one match cannot
            // carry over to the next if r is reused.
            for (int i = 1; i <= 6; ++i) {
                r.X[i].Nadpis = texts[i - 1];
                r.X[i].Kurziva = false;
                r.X[i].Tucne = false;
            }
            // The winner is set in bold: 3:1 marks column 3 (home), 1:2 marks column 5 (away). A
            // 2:2 draw, or a result reached after extra time or on penalties, puts both teams in
            // italics instead. Matches not before the as-of date stay plain, so the marking does
            // not run ahead of that date.
            if (odehrano && IsBeforeAsOfDate(Ses(), datum)) {
                if (AfterExtraTime(vysledek) || OnPenalties(vysledek) || gd == gh) {
                    r.X[3].Kurziva = true;
                    r.X[5].Kurziva = true;
                } else {
                    r.X[gd > gh ? 3 : 5].Tucne = true;
                }
            }
            // The return skips the loop's own q.next(), so the step is made here. Without it the
            // next call would print the same match again.
            q.next();
            return true;
        }
        return false;
    });
    SetDefaultCursor();
}

// ---- match details ----------------------------------------------------------------------------

struct TDetail {
    int Soutez = 0, KodZapasu = 0;
    bool VlastniDokument = false, RozhodciVeSloupcich = false, SestavyViditelne = false;
    // Both pointers borrow the caller's lists. A TDetail must therefore not outlive the call that
    // filled it.
    const QStringList* Sestavy = nullptr;
    const TCodedList* Strelci = nullptr;
    bool PoProdlouzeni = false, Odehrano = false;
    int GoluHoste = 0, GoluDomaci = 0;
    QString Hoste, Domaci;
    double Datum = 0;
    // Read before printing.
    bool nalezen = false;
    int kodDom = 0, kodHos = 0;
    // Stays 0 when the competition is not found. The EntryHas... tests take this value to decide
    // which parts of the match may be printed.
    int coZadat = 0;
    QString kdy;
};

// The match row, the recorded items of its season and the "Kdy" text.
void readMatch(TDetail& d)
{
    // Without open data nalezen stays false, and printSummary then prints nothing at all.
    if (!Ses().Data)
        return;
    // This moves the current record of TabZapasy; the fields below are read from that record, so
    // they are valid only when the match was found.
    d.nalezen = Ses().Data->JdiNaZapas(d.KodZapasu);
    double cas = 0;
    if (d.nalezen) {
        zdb::Table& z = Ses().Data->TabZapasy;
        d.kodDom = z.field(QStringLiteral("KodDom")).asInt();
        d.kodHos = z.field(QStringLiteral("KodHos")).asInt();
        cas = z.field(QStringLiteral("Cas")).asFloat();
    }
    // A time of 0 counts as not entered and gives an empty text, even with the time setting on.
    const QString time = Ses().Settings.ZapTCas && cas != 0 ? ztext::formatShortTime(cas) : QString();
    // The number goes before the time with a space between them. With a number but no time, the
    // text ends in that space.
    if (Ses().Settings.ZapTCisZap) {
        const QString cislo = Ses().Data->VratCisloUd(d.KodZapasu, CurrentBookmaker(Ses()), DefaultOddsType(Ses()), d.Datum);
        if (!cislo.isEmpty())
            d.kdy = cislo + QLatin1Char(' ');
    }
    d.kdy += time;
    // The recorded items of the match's own season.
    if (GoToCompetition(Ses(), d.Soutez))
        d.coZadat = Ses().Data->Souteze.field(QStringLiteral("CoZadat")).asInt();
}

// 254 is a marker and not a score, so it prints as X. The other marker, 255, is filtered out by
// scoreText before it gets here.
QString partValue(int v)
{
    return v == 254 ? QStringLiteral("X") : QString::number(v);
}

// "3:1", "P" in a document of its own, then the part scores in brackets.
QString scoreText(const TDetail& d)
{
    // An unplayed match gets an empty score and not 0:0.
    if (!d.Odehrano)
        return {};
    QString s = QString::number(d.GoluDomaci) + QLatin1Char(':') + QString::number(d.GoluHoste);
    if (d.VlastniDokument && d.PoProdlouzeni)
        s += QStringLiteral("P");
    // The brackets are left out when the setting is off, when the officials have columns of their
    // own, or when the competition records neither part results nor scorers.
    if (!Ses().Settings.ZapTPolocasy || d.RozhodciVeSloupcich
        || !(EntryHasPartResults(d.coZadat) || EntryHasScorers(d.coZadat)))
        return s;
    QString parts;
    for (int i = 1; i <= Ses().CurrentPartCount; ++i) {
        // A part is skipped when its lookup fails or either side is 255, and the separator is
        // added only between parts that were kept. A 3:1 with parts 1:0 and 2:1 gives "3:1 (1:0,
        // 2:1)"; if the first part is missing it gives "3:1 (2:1)".
        int home = -1, away = -1;
        if (!MatchPartScore(Ses(), d.KodZapasu, i, 255, home, away, 255) || home == 255 || away == 255)
            continue;
        if (!parts.isEmpty())
            parts += QStringLiteral(", ");
        parts += partValue(home) + QLatin1Char(':') + partValue(away);
    }
    if (!parts.isEmpty())
        s += QStringLiteral(" (") + parts + QLatin1Char(')');
    return s;
}

// Sets up the columns for both layouts: seven with the officials in columns, five without. Column
// 1 is hidden, not removed, when neither time nor number is wanted, so the fixed indexes used by
// setDetailTexts still hold.
void fillDetailRow(TRadekTisku& Co, const TDetail& d)
{
    Co.Nazev = DocMatchDetail;
    setColumn(Co, 1, QStringLiteral("Kdy"), Ses().Settings.ZapTCas || Ses().Settings.ZapTCisZap);
    setColumn(Co, 2, QStringLiteral("Domácí"));
    setColumn(Co, 3, QStringLiteral("Hosté"));
    setColumn(Co, 4, QStringLiteral("Skóre"));
    if (d.RozhodciVeSloupcich) {
        Co.Pocet = 7;
        setColumn(Co, 5, QStringLiteral("Rozhodčí"));
        setColumn(Co, 6, QStringLiteral("Delegát"));
        setColumn(Co, 7, QStringLiteral("Asistenti"));
    } else {
        Co.Pocet = 5;
        setColumn(Co, 5, ColSummary, false);   // only the width and font of the summary
    }
}

// Needs readMatch to have run, since kdy and the coZadat tested inside scoreText come from there.
// X[5] to X[7] are written just in the seven-column layout; in the other one X[5] is the hidden
// summary column.
void setDetailTexts(TRadekTisku& Co, const TDetail& d)
{
    Co.X[1].Nadpis = d.kdy;
    Co.X[2].Nadpis = d.Domaci;
    Co.X[3].Nadpis = QStringLiteral("- ") + d.Hoste;
    Co.X[4].Nadpis = scoreText(d);
    if (d.RozhodciVeSloupcich) {
        QString rozhodci, asistenti, delegat;
        MatchOfficialsText(Ses(), d.KodZapasu, true, false, rozhodci, asistenti, delegat);
        Co.X[5].Nadpis = rozhodci;
        Co.X[6].Nadpis = delegat;
        Co.X[7].Nadpis = asistenti;
    }
}

// A line-up line of a team: bold from its start to two characters past the team's name.
QString markedLineup(const QString& line, qsizetype at, const QString& name)
{
    // The two extra characters take in what follows the name, such as a colon and a space. For
    // "Praha: a, b" with the name at 0, end is 0 + 5 + 2 = 7 and the result is "   ^Praha: ^a, b".
    // The minimum keeps end inside a line that stops right after the name.
    const qsizetype end = std::min(line.size(), at + name.size() + 2);
    return QStringLiteral("   ^") + line.left(end) + QLatin1Char('^') + line.mid(end);
}

// Scorers, referees, attendance and line-ups, then the sendings-off.
void printSummary(TTisk& job, const TDetail& d)
{
    if (!d.nalezen)
        return;
    // The width is looked up by the column's name, which is why fillDetailRow adds the summary
    // column even though it is hidden.
    const double w = job.SirkaVPredloze(ColSummary);
    auto radek = [&](const QString& text) { job.TiskniRadek(DocMatchDetail, ColSummary, text, w); };
    if (!d.RozhodciVeSloupcich) {
        // Tells whether something has been printed yet. The referees and the attendance each put
        // ", " in front of themselves only then, and the closing empty text is sent only then.
        bool neco = false;
        if (d.Odehrano && Ses().Settings.ZapTStrelci && d.Strelci) {
            bool prvni = true;
            for (int i = 0; i < d.Strelci->count(); ++i) {
                // Kind 5 entries of the match entry's list are not goals.
                if (d.Strelci->Codes.value(i) == 5)
                    continue;
                // The first goal carries the heading and later ones a comma, so two goals are sent
                // as "   ^Branky:^ A" and ", B". A separate flag is needed because skipped kind 5
                // entries mean the first goal need not be at index 0.
                radek((prvni ? QStringLiteral("   ^Branky:^ ") : QStringLiteral(", ")) + d.Strelci->Texts[i]);
                prvni = false;
                neco = true;
            }
        }
        if (Ses().Settings.ZapTRozhodci && EntryHasReferees(d.coZadat)) {
            QString rozhodci, asistenti, delegat;
            if (MatchOfficialsText(Ses(), d.KodZapasu, true, true, rozhodci, asistenti, delegat)) {
                radek((neco ? QStringLiteral(", ") : QString()) + QStringLiteral("^Rozhodčí:^ ") + rozhodci
                      + delegat + asistenti);
                neco = true;
            }
        }
        if (d.Odehrano && Ses().Settings.ZapTDivaci && EntryHasAttendance(d.coZadat)) {
            // An attendance of 0 is treated as not recorded and prints nothing.
            if (const int divaku = MatchAttendance(Ses(), d.KodZapasu); divaku != 0) {
                radek((neco ? QStringLiteral(", ") : QString()) + QLatin1Char('^') + QString::number(divaku)
                      + QStringLiteral("^ diváků."));
                neco = true;
            }
        }
        if (neco)
            radek({});
        if (d.Odehrano && Ses().Settings.ZapTSestavy && d.SestavyViditelne && d.Sestavy) {
            for (const QString& line : *d.Sestavy) {
                // The home name is tried first. The isEmpty tests matter because indexOf finds an
                // empty string at position 0, so without them a missing team name would match
                // whatever line came along. A line with the away name gets an empty line before
                // it, which separates the two teams.
                if (const qsizetype at = line.indexOf(d.Domaci); !d.Domaci.isEmpty() && at >= 0) {
                    radek(markedLineup(line, at, d.Domaci));
                } else if (const qsizetype at2 = line.indexOf(d.Hoste); !d.Hoste.isEmpty() && at2 >= 0) {
                    radek({});
                    radek(markedLineup(line, at2, d.Hoste));
                } else {
                    radek(line);
                }
            }
            radek({});
        }
    }
    // Stands outside the block above, so sendings-off are printed in the officials layout too.
    // Ses().Data can be used without a test here because nalezen is set only after readMatch has
    // checked it.
    if (d.Odehrano && Ses().Settings.ZapTVylouceni && EntryHasSendingsOff(d.coZadat)) {
        TCodedList vylouceni;   // the main window's hidden list box in the original
        Ses().Data->VyplnVyloucene(vylouceni, d.Domaci, d.Hoste, d.kodDom, d.kodHos, d.Datum, d.Soutez, d.KodZapasu);
        if (vylouceni.count() > 0) {
            radek(QStringLiteral("^Vyloučení:^ ") + vylouceni.Texts.join(QStringLiteral(", ")));
            radek({});
        }
    }
}

// ---- roster -------------------------------------------------------------------------------------

// ", "-joined names of the team's current players; the players table keeps its index.
QString rosterText(int team)
{
    if (!Ses().Data)
        return {};
    zdb::Table& t = Ses().Data->TabHraci;
    QString list;
    try {
        if (!t.active())
            t.open();
    } catch (const std::exception&) {
        return {};
    }
    // Remembered before the switch below, so that the table can be handed back on the index it
    // had.
    const QString saved = t.indexName().left(20);
    try {
        // The loop stops at the first record of another team, so it relies on this index keeping a
        // team's players together. On another order it would end early and lose names.
        t.use(QStringLiteral("IKlub"));
        for (t.findNearest({team}); !t.eof() && t.field(QStringLiteral("KodTymu")).asInt() == team; t.next()) {
            // Players with anything in Stav are left out.
            if (!t.field(QStringLiteral("Stav")).asString().isEmpty())
                continue;
            const QString jmeno = t.field(QStringLiteral("Jmeno")).asString();
            const QString prijmeni = t.field(QStringLiteral("Prijmeni")).asString();
            list += QStringLiteral(", ") + (jmeno.isEmpty() ? prijmeni : jmeno + QLatin1Char(' ') + prijmeni);
        }
    } catch (const std::exception&) {
        // What was read so far is printed.
    }
    try {
        // Runs after a failed read as well. Its own try keeps a failure here from throwing away
        // the names already collected.
        t.use(saved);
    } catch (const std::exception&) {
    }
    // Each name was added with ", " in front, so ", A, B" becomes "A, B". An empty list stays
    // empty.
    return list.mid(2);
}

// Shared by both modes of TiskniSoupisku. A team with no names to print leaves no trace in the
// document, not even the heading.
void printRoster(TTisk& job, int team)
{
    const double w = job.SirkaVPredloze(ColPlayers);
    const QString list = rosterText(team);
    if (list.isEmpty())
        return;
    job.TiskniRadek(DocRoster, ColPlayers, QStringLiteral("   ^Ost.^: ") + list, w);
    job.TiskniRadek(DocRoster, ColPlayers, {}, w);
}

}  // namespace

// The order of the titles must match the texts array in printMatchList, because both are placed by
// index alone.
void FillMatchListTemplate(TRadekTisku& Co)
{
    Co.Nazev = DocMatchList;
    Co.Pocet = 6;
    const QString titles[6] = {QStringLiteral("Datum"), QStringLiteral("Kolo"), QStringLiteral("Domácí"),
                               QStringLiteral("-"), QStringLiteral("Hosté"), QStringLiteral("Výsl.")};
    for (int i = 1; i <= 6; ++i)
        setColumn(Co, i, titles[i - 1]);
}

void PrintHomeTeamMatches(const QString& title, TTipovaniOkno* okno)
{
    // The three public functions differ only in which query member of the window they pass on.
    printMatchList(title, okno, &TTipovaniOkno::QDom);
}

void PrintAwayTeamMatches(const QString& title, TTipovaniOkno* okno)
{
    printMatchList(title, okno, &TTipovaniOkno::QHos);
}

void PrintMutualMatches(const QString& title, TTipovaniOkno* okno)
{
    printMatchList(title, okno, &TTipovaniOkno::QSpolu);
}

// Prints one match either as a document of its own or as a further entry in the print job already
// running. Both ways use the same row texts and summary; they differ in who supplies the job and
// in how the match is closed off.
void TiskniDetailZapasu(int Soutez, int KodZapasu, bool VlastniDokument, bool RozhodciVeSloupcich,
                        bool SestavyViditelne, const QStringList& Sestavy, const TCodedList& Strelci1,
                        const TCodedList& Strelci2, bool PoProdlouzeni, bool Odehrano, int GoluHoste,
                        int GoluDomaci, const QString& Hoste, const QString& Domaci, double Datum)
{
    (void)Strelci1;   // callers pass the same list twice; the second is read
    TDetail d;
    d.Soutez = Soutez;
    d.KodZapasu = KodZapasu;
    d.VlastniDokument = VlastniDokument;
    // The officials' columns exist only inside a running job; a document of its own ignores the
    // request and names them in the summary.
    d.RozhodciVeSloupcich = !VlastniDokument && RozhodciVeSloupcich;
    d.SestavyViditelne = SestavyViditelne;
    d.Sestavy = &Sestavy;
    d.Strelci = &Strelci2;
    d.PoProdlouzeni = PoProdlouzeni;
    d.Odehrano = Odehrano;
    d.GoluHoste = GoluHoste;
    d.GoluDomaci = GoluDomaci;
    d.Hoste = Hoste;
    d.Domaci = Domaci;
    d.Datum = Datum;
    // Must come before the texts are set, because it fills in the time, the team codes and the
    // recorded items they depend on.
    readMatch(d);

    TRadekTisku Co;
    fillDetailRow(Co, d);
    if (VlastniDokument) {
        PrintDocument(Co, QString(), [&](int row, TRadekTisku& r, TTisk& job) {
            // The first call fills the single table row. The second prints the summary below it
            // and returns false to end the document.
            if (row == 0) {
                setDetailTexts(r, d);
                return true;
            }
            printSummary(job, d);
            if (job.JeduDoSouboru)
                job.TiskniOdstavec({}, false);   // an empty line after the match
            return false;
        });
        return;
    }
    // Without a running job there is nothing to add to, so the call does nothing.
    if (!CurrentPrintJob)
        return;
    TTisk& job = *CurrentPrintJob;
    setDetailTexts(Co, d);
    job.Print1Line(Co, false);
    printSummary(job, d);
    // With officials in columns no line is drawn, so successive matches follow one another as rows
    // of one table.
    if (!d.RozhodciVeSloupcich) {
        if (job.JeduDoSouboru)
            job.TiskniOdstavec({}, false);
        else
            job.TiskniCaru();
    }
}

void TiskniSoupisku(bool VlastniDokument, const QString& Titul, int KodTymu)
{
    SetWaitCursor();
    if (!VlastniDokument) {
        if (CurrentPrintJob)
            printRoster(*CurrentPrintJob, KodTymu);
        SetDefaultCursor();
        return;
    }
    TRadekTisku Co;
    Co.Nazev = DocRoster;
    Co.Pocet = 1;
    setColumn(Co, 1, ColPlayers);
    // The table has no rows: the first call prints the whole roster through the job and ends the
    // run. The template column is there to give the text its width.
    PrintDocument(Co, Titul, [&](int, TRadekTisku&, TTisk& job) {
        printRoster(job, KodTymu);
        return false;
    });
    SetDefaultCursor();
}
