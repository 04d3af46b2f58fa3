// The cross table's results entry (typed results saved as matches of the season), its HTML
// table, printing and the import panel that fills the grid from a pasted cross table.
#include "ui/standings/Krizova.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "domain/matches/ZapasUkladani.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace {

// Cells are compared with this text and the next one whole, leading spaces included, so a change
// of spacing here or in the grid breaks the match.
const QString Diagonala = QStringLiteral("  *");
const QString Venku = QStringLiteral("   venku");

// The site named in the header cell of the exported table.
const QString WebZondalu = QStringLiteral("https://www.zondal.cz");

}  // namespace

// ---- saving the grid as matches ----------------------------------------------------------------

void TKrizovaTabulka::MUlozitClick()
{
    // Collects the date, the round and the choice to delete into the Vytvor fields, which
    // UlozZapasyZKrizove reads. Nothing is stored before the last question is answered with yes.
    if (MessageDlg(QStringLiteral("Chcete uložit zápasy z křížové tabulky?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const int rok = Sezona().Sezona;
    // The first of January of the season is the default date, kept when the season asks for no
    // date or the prompt is cancelled. The year is raised to at least 1, so a season of 0 still
    // gives a date.
    VytvorDatum = ztext::encodeDate(std::max(rok, 1), 1, 1);
    if (Sezona().ZadatDatum) {
        QString t = ztext::formatDate(Today());
        if (InputQuery(QStringLiteral("Zadání data"), QStringLiteral("Zadejte den, kdy se zápasy hrají"), t)) {
            double d = 0;
            if (!ztext::tryParseDate(t.trimmed(), d)) {
                MessageDlg(QStringLiteral("Neplatný datum"), mtError, {mbOK});
                return;
            }
            // The whole part of the value is the day, so any time of day is dropped.
            VytvorDatum = std::trunc(d);
        }
    }
    VytvorKolo = 1;
    if (Sezona().Kola) {
        QString t = QStringLiteral("1");
        if (InputQuery(QStringLiteral("Zadání kola"), QStringLiteral("Zadejte kolo, kdy se zápasy hrají"), t)) {
            if (!ztext::tryStrToInt(t.trimmed(), VytvorKolo)) {
                // The field may have been touched by the failed parse, so it goes back to round 1
                // before leaving.
                VytvorKolo = 1;
                MessageDlg(QStringLiteral("Neplatné kolo"), mtError, {mbOK});
                return;
            }
        }
    }
    // This answer also decides which cells are gathered: with no, cells that already hold a match
    // are left out; with OK, they are saved again from their text.
    VytvorSmazat = MessageDlg(QStringLiteral("Mají se vymazat existující zápasy v soutěži?"), mtConfirmation,
                              {mbNo, mbOK}) == mrOk;
    if (MessageDlg(QStringLiteral("Všechny zápasy budou uloženy do jednoho kola a jednoho dne. Opravdu chcete zápasy uložit?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The first call only checks the scores and reports an unreadable one; the second gathers the
    // same cells again and writes them.
    if (UlozZapasyZKrizove(false))
        UlozZapasyZKrizove(true);
    // Reached after a rejected score as well as after a save, but not when one of the questions
    // above ended the command.
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
    MinSoutez = 0;
}

// Gathers the cells as matches, row team at home and column team away, and has them checked
// together before any is written. With Ulozit false it stops after the check. It returns false
// when there is no data or a score cannot be read.
bool TKrizovaTabulka::UlozZapasyZKrizove(bool Ulozit)
{
    if (!Ses().Data)
        return false;
    const TSezonaTabulky& s = Sezona();
    std::vector<TZapasZKrizove> zapasy;
    std::vector<QString> nazvy;
    for (int p = 1; p <= Tymu && p < Tabulka->rowCount(); ++p)
        for (int i = 1; i < Tabulka->colCount(); ++i) {
            // The diagonal is a team against itself. Without Prostredi only the cells right of it
            // count, so each pair is taken once: four teams give 6 cells instead of 12.
            if (i == p || (!s.Prostredi && i <= p))
                continue;
            const QString text = Tabulka->cells(i, p);
            // A nonzero object marks a cell that already stands for a stored match; taking it
            // without deleting the old matches would store that match twice.
            if (Tabulka->objects(i, p) != 0 && !VytvorSmazat)
                continue;
            if (text.endsWith(QLatin1Char('.')))  // a fixture's date, not a score
                continue;
            // Row 0 and column 0 carry the team codes as their objects. Both lists grow together,
            // so the index returned by the check finds the match and its name alike.
            zapasy.push_back({int(Tabulka->objects(0, p)), int(Tabulka->objects(i, 0)), text});
            nazvy.push_back(Tabulka->cells(0, p) + QStringLiteral(" - ") + Tabulka->cells(i, 0));
        }
    const int spatny = NectitelnyZapasZKrizove(zapasy);
    if (spatny >= 0) {
        MessageDlg(QStringLiteral("Zápas ") + nazvy[size_t(spatny)] + QStringLiteral(" nemohl skončit ") +
                       zapasy[size_t(spatny)].Text,
                   mtError, {mbOK});
        return false;
    }
    if (!Ulozit)
        return true;
    TUlozeniKrizove u;
    u.Soutez = Soutez();
    // isHidden tells whether the box itself was hidden, whatever the state of its window, so the
    // chosen part is used whenever the box is offered; otherwise the part is 0.
    u.Cast = !CBSkupina->isHidden() ? CBSkupina->currentData().toInt() : 0;
    u.Datum = VytvorDatum;
    u.Kolo = VytvorKolo;
    u.Smazat = VytvorSmazat;
    // Dated cells were skipped above and so are not among the matches to be written; without this
    // set of their objects the deletion would take them too. The whole grid is scanned here, both
    // sides of the diagonal.
    if (VytvorSmazat)
        // Fixtures whose cells still show their date stay.
        for (int p = 1; p < Tabulka->rowCount(); ++p)
            for (int i = 1; i < Tabulka->colCount(); ++i) {
                const QString t = Tabulka->cells(i, p);
                if (!t.isEmpty() && t.endsWith(QLatin1Char('.')) && Tabulka->objects(i, p) > 0)
                    u.Zustanou.insert(int(Tabulka->objects(i, p)));
            }
    ::UlozZapasyZKrizove(Ses(), s, u, zapasy);
    if (SousedeSoutezi.PrepoctiTabulku)
        SousedeSoutezi.PrepoctiTabulku();
    return true;
}

// ---- HTML -------------------------------------------------------------------------------------

bool TKrizovaTabulka::DoHTML(const QString& Soubor, bool IBody, bool Pridat)
{
    // Numbers are written by the export itself.
    const bool cislovat = CislovatTymy->isChecked();
    // The numbers are part of the team names in the grid, so the grid is refilled without them
    // while it is read. The page is built in memory with no return on the way, so the option is
    // always restored below.
    if (cislovat) {
        CislovatTymy->setChecked(false);
        VyplnTabulku();
    }
    const bool dva = Rad2->isChecked();
    const bool datumy = MDatum->isChecked();
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    QString html;
    QTextStream f(&html);
    if (Pridat)
        f << "\n\n";
    const QString nazev = e(Sezona().Nazev);
    if (IBody) {
        f << "<html>\n"
          << "<HEAD> <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n"
          << "<link rel=\"StyleSheet\" href=\"css.css\" type=\"text/css\"></HEAD>\n"
          << "<p class=l>" << nazev << "</p>\n"
          << "<BODY background=\"pozadi.gif\" LINK=\"#0000ff\" VLINK=\"#800080\">\n"
          << "<p class=v>" << nazev << "</p>\n";
    }
    f << "<div align=center>\n"
      << "<table border=1 cellpadding=2 cellspacing=0 bordercolor=#000000 bordercolordark=#000000 "
         "bordercolorlight=#008080>\n"
      << "<tr>\n"
      << "<td colspan=\"2\" bgcolor=\"#C0C0C0\"><p\n"
      << "\t\talign=\"center\"><a href=\"" << WebZondalu << "\"><font size=\"2\"\n"
      << "\t\tface=\"Arial\"><em><strong>Zondal</strong></em></font></a></p></td>\n";
    for (int n = 1; n < Tabulka->colCount(); ++n)
        f << "<td class=ic>" << n << "</td>\n";
    f << "</tr>\n";
    for (int i = 1; i < Tabulka->rowCount(); ++i) {
        f << "<tr>\n";
        // With two rows per team only the odd rows get a number: rows 1, 2, 3, 4 show 1, blank, 2,
        // blank.
        const QString cislo = !dva ? QString::number(i) : i % 2 == 1 ? QString::number((i + 1) / 2) : QStringLiteral("&nbsp;");
        f << "<td class=ir>" << cislo << "</td>\n";
        const QString tym = Tabulka->cells(0, i);
        f << "<td class=kt>" << (tym == Venku ? QStringLiteral("venku") : e(tym)) << "</td>\n";
        for (int c = 1; c < Tabulka->colCount(); ++c) {
            const QString t = Tabulka->cells(c, i);
            // The full stop at the end tells a date from a score, and it gets its own style only
            // while dates are switched on.
            if (datumy && t.endsWith(QLatin1Char('.')))
                f << "<td class=dt>" << e(t) << "</td>\n";
            else if (t == Diagonala)
                f << "<td class=kx>*</td>\n";
            else
                f << "<td class=k>" << (t.isEmpty() ? QStringLiteral("&nbsp;") : e(t)) << "</td>\n";
        }
        f << "</tr>\n";
    }
    f << "</table>\n</div>\n";
    if (IBody)
        f << "</body></html>\n";
    f.flush();
    if (cislovat) {
        CislovatTymy->setChecked(true);
        VyplnTabulku();
    }
    // The encoding has to agree with the charset named in the page header above.
    const QByteArray bajty = ztext::toCp1250(html);
    auto chyba = [&](const QString& duvod) {
        MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(Soubor), duvod), mtError,
                   {mbOK});
        return false;
    };
    // Appending adds to the existing file directly, so the protection of the replacing branch
    // below does not apply here.
    if (Pridat) {
        QFile soubor(Soubor);
        if (!soubor.open(QIODevice::Append) || soubor.write(bajty) != bajty.size())
            return chyba(soubor.errorString());
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. An earlier
    // write error makes commit fail, so the result of write needs no test of its own.
    QSaveFile soubor(Soubor);
    if (!soubor.open(QIODevice::WriteOnly))
        return chyba(soubor.errorString());
    soubor.write(bajty);
    if (!soubor.commit())
        return chyba(soubor.errorString());
    return true;
}

void TKrizovaTabulka::HTMLClick(bool Cela)
{
    const QString soubor = SaveFileDialog(QStringLiteral("Plik HTML dla tabelki krzyżowej"), QString(),
                                          QStringLiteral("Pliki HTML|*.htm;*.html"));
    if (soubor.isEmpty())
        return;
    QString jmeno = soubor;
    // A name typed without an extension gets one: "tabulka" becomes "tabulka.htm".
    if (QFileInfo(jmeno).suffix().isEmpty())
        jmeno += QStringLiteral(".htm");
    DoHTML(jmeno, Cela, false);
}

// ---- printing ---------------------------------------------------------------------------------

void TKrizovaTabulka::TiskClick()
{
    int od = 1, po = Tabulka->colCount() - 1;
    if (JeSerie()) {
        QString t = QStringLiteral("1-%1").arg(po);
        if (!InputQuery(QStringLiteral("Tisk série"), QStringLiteral("Jaké sloupce se mají vytisknout?"), t))
            return;
        // The range is split at the first hyphen, so "3-8" gives columns 3 and 8; a single number
        // is refused.
        const int pomlcka = t.indexOf(QLatin1Char('-'));
        int a = 0, b = 0;
        if (pomlcka < 0 || !ztext::tryStrToInt(t.left(pomlcka).trimmed(), a) ||
            !ztext::tryStrToInt(t.mid(pomlcka + 1).trimmed(), b)) {
            MessageDlg(QStringLiteral("Chybně zadáno (je nutno použít pomlčku)."), mtError, {mbOK});
            return;
        }
        // Limits outside the grid are pulled in: with ten result columns "0-99" prints 1 to 10.
        od = std::max(1, a);
        po = std::min(b, Tabulka->colCount() - 1);
    }
    TRadekTisku co;
    co.Nazev = QStringLiteral("Křížová tabulka");
    co.Pocet = std::min(Tabulka->colCount(), TRadekTisku::MaxColumns);
    co.X[1].Sloupec = QStringLiteral("Tým");
    co.X[1].Nadpis = QStringLiteral("Tým");
    co.X[1].Zobrazit = true;
    // Print column 1 holds the team, so the first chosen grid column goes to 2: with od = 5,
    // column 7 lands in 4. Columns past MaxColumns are left out, and the row callback must use the
    // same offset.
    for (int k = od; k <= po && k + 2 - od < TRadekTisku::MaxColumns + 1; ++k) {
        TBunkaTisku& b = co.X[k + 2 - od];
        b.Sloupec = QStringLiteral("Zápasy");
        b.Nadpis = Tabulka->cells(k, 0);
        b.Zobrazit = true;
    }
    PrintDocument(co, Sezona().Nazev, [this, od, po](int row, TRadekTisku& r, TTisk& job) {
        // Print rows count from 0 while grid row 0 is the heading; returning false past the last
        // row ends the data.
        const int i = row + 1;
        if (i >= Tabulka->rowCount())
            return false;
        if (i == 1)
            job.TiskniCaru();
        r.X[1].Nadpis = Tabulka->cells(0, i);
        for (int k = od; k <= po && k + 2 - od < TRadekTisku::MaxColumns + 1; ++k) {
            TBunkaTisku& b = r.X[k + 2 - od];
            const QString t = Tabulka->cells(k, i);
            b.Nadpis = t == Diagonala ? QString() : t;
            b.Kurziva = b.Tucne = false;
        }
        if (i > 1)
            job.TiskniCaru();
        return true;
    });
}

// ---- import panel -----------------------------------------------------------------------------

void TKrizovaTabulka::BUspClick()
{
    // Puts the teams in the order of the pasted lines, which BKrizClick relies on because it fills
    // rows by position. Rows before cil are already placed; a line without a matching team uses up
    // no place.
    int cil = 1;
    const QStringList radky = Kriz->toPlainText().split(QLatin1Char('\n'));
    static const QRegularExpression uvod(QStringLiteral("^[0-9. ]*"));
    for (QString l : radky) {
        l.remove(uvod);
        int d = 0;
        while (d < l.size() && !l.at(d).isDigit())
            ++d;
        // The name is what stands between the leading place number and the first digit, trimmed of
        // separators: "3. Lhota | 2:1" gives "Lhota".
        QString jmeno = l.left(d);
        auto okraj = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('|') || c == QLatin1Char('*') || c == QLatin1Char('-'); };
        while (!jmeno.isEmpty() && okraj(jmeno.front()))
            jmeno.remove(0, 1);
        while (!jmeno.isEmpty() && okraj(jmeno.back()))
            jmeno.chop(1);
        if (jmeno.isEmpty() || cil >= Tabulka->rowCount())
            continue;
        int nalezen = 0;
        // The search starts at cil so that a team already placed is not moved again. Either name
        // may contain the other, which lets a shortened name match a full one.
        for (int r = cil; r < Tabulka->rowCount() && !nalezen; ++r) {
            const QString t = Tabulka->cells(0, r).trimmed();
            if (t.contains(jmeno, Qt::CaseInsensitive) || jmeno.contains(t, Qt::CaseInsensitive))
                nalezen = r;
        }
        if (!nalezen) {
            // Only when no row matches in full are the first six characters tried, so a looser
            // match cannot win over a better one further down.
            const QString sest = jmeno.left(6);
            for (int r = cil; r < Tabulka->rowCount() && !nalezen; ++r) {
                const QString t = Tabulka->cells(0, r).trimmed();
                if (t.contains(sest, Qt::CaseInsensitive) || jmeno.contains(t.left(6), Qt::CaseInsensitive))
                    nalezen = r;
            }
        }
        if (nalezen) {
            // Rows and columns are swapped together to keep the table square; the displaced team
            // moves to the found place and can still be matched by a later line.
            prohod(cil, nalezen);
            ++cil;
        }
    }
}

void TKrizovaTabulka::BKrizClick()
{
    int radek = 0;
    static const QRegularExpression cisla(QStringLiteral("\\d+"));
    for (const QString& l : Kriz->toPlainText().split(QLatin1Char('\n'))) {
        // The numbers after the team's name: leading place numbers and dots are not scores.
        QString t = l;
        t.remove(QRegularExpression(QStringLiteral("^[0-9. ]*")));
        int d = 0;
        while (d < t.size() && !t.at(d).isDigit())
            ++d;
        QList<int> n;
        for (auto it = cisla.globalMatch(t.mid(d)); it.hasNext();)
            n.append(it.next().captured().toInt());
        // Lines without numbers, such as headings, do not advance the row, so the nth line with
        // numbers fills row n.
        if (n.isEmpty())
            continue;
        ++radek;
        if (radek >= Tabulka->rowCount())
            break;
        int k = 0;
        // Numbers are used in pairs and the diagonal takes none: in row 2, "1 2 3 1" gives 1:2 in
        // column 1 and 3:1 in column 3. Numbers left after the last column, such as totals, are
        // ignored, as is an unpaired one.
        for (int c = 1; c < Tabulka->colCount() && k + 1 < n.size(); ++c) {
            if (c == radek)
                continue;
            Tabulka->setCell(c, radek, QStringLiteral("%1:%2").arg(n[k]).arg(n[k + 1]));
            k += 2;
        }
    }
}
