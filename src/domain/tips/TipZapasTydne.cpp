/*
 * Builds an HTML page as one string and saves it. ZapasTydneText appends the head, then four
 * framed sections in a fixed order, each opened by zacniOddil and closed by ukonciOddil, and fills
 * them from the rows, positions and balances in its argument; only names and the as-of-date test
 * come from the session. ZapisZapasTydne takes that text afterwards and encodes it, so its
 * encoding and the charset named in the page head have to stay the same.
 */
#include "domain/tips/TipZapasTydne.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString Nl = QStringLiteral("\r\n");
const QString Mezera = QStringLiteral("<td class=nic>&nbsp;</td>");

QString esc(const QString& s) { return s.toHtmlEscaped(); }

// The penalty mark wins over the extra-time mark, so a match with both flags shows only NP.
QString znacka(int vysledek)
{
    const TDBVysledek v = UnpackResult(vysledek);
    return v.NaPenalty ? QStringLiteral("NP") : v.Prodlouzeni ? QStringLiteral("P") : QString();
}

// Leaves five elements open: the div, the outer table that draws the frame, its row and cell, and
// the inner table. The caller adds whole rows and then has to call ukonciOddil.
void zacniOddil(QString& o, const QString& nadpis)
{
    o += QStringLiteral("<p class=v>") + esc(nadpis) + QStringLiteral("</p>") + Nl;
    o += QStringLiteral("<div align=center>") + Nl;
    o += QStringLiteral("<table border=1 cellpadding=0 cellspacing=0 bordercolor=#000000 bordercolordark=#000000 "
                        "bordercolorlight=#008080>") + Nl;
    o += QStringLiteral("<tr>") + Nl + QStringLiteral("<td>") + Nl;
    o += QStringLiteral("<table border=0 cellpadding=2 cellspacing=0  width=100%>") + Nl;
}

void ukonciOddil(QString& o, bool cara)
{
    // Innermost first, the reverse of the order in which zacniOddil opened them.
    for (const char* t : {"</table>", "</td>", "</tr>", "</table>", "</div>"})
        o += QString::fromLatin1(t) + Nl;
    if (cara)
        o += QStringLiteral("<hr>") + Nl;
}

// One row of a team's list: a competition heading or a match with the list's team's result.
QString bunkySeznamu(Session& S, const TRadekZapasu& r, int tym)
{
    // Pom 1 marks a heading; its cell spans the four columns (date, home, away, result) that a
    // match fills, which keeps the other team's half of the row in line.
    if (r.Pom == 1)
        return QStringLiteral("<td class=sout colspan=4>") + esc(CompetitionName(S, r.Soutez)) + QStringLiteral("</td>");
    QString o = QStringLiteral("<td class=dar>") + ztext::formatDate(r.Datum) + QStringLiteral("</td>");
    o += QStringLiteral("<td class=ar>") + esc(TeamName(S, r.D)) + QStringLiteral("</td>");
    o += QStringLiteral("<td class=al>- ") + esc(TeamName(S, r.H)) + QStringLiteral("</td>");
    // A negative score means there is none to show; the empty cell is still written to keep the
    // column count.
    if (!r.Odehrano || r.GD < 0 || r.GH < 0)
        return o + QStringLiteral("<td class=ac></td>");
    // The class is seen from the list's team while the text keeps the home:away order: a 1:3 with
    // the team as visitors gives mych 3, jejich 1 and class vyh, yet prints 1:3.
    const int mych = r.D == tym ? r.GD : r.GH, jejich = r.D == tym ? r.GH : r.GD;
    const QString trida = mych > jejich ? QStringLiteral("vyh") : mych < jejich ? QStringLiteral("pro") : QStringLiteral("ac");
    return o + QStringLiteral("<td class=") + trida + QLatin1Char('>') + QString::number(r.GD) + QLatin1Char(':') +
           QString::number(r.GH) + znacka(r.Vysledek) + QStringLiteral("</td>");
}

// The six flags in the page's order with their series index and verb.
struct TPriznak {
    int serie;
    const char16_t* sloveso;
};
// The series index is not the row's position: the third row reads index 4, so index and verb have
// to move together when rows are reordered.
const TPriznak Priznaky[6] = {{0, u" vyhráli"},  {1, u" neprohráli"}, {4, u" remizovali"},
                              {5, u" neremizovali"}, {2, u" nevyhráli"}, {3, u" prohráli"}};

QString bunkySerie(const TBilanceTymu& b, const TPriznak& p)
{
    const QString sl = QString::fromUtf16(p.sloveso);
    // NejOkno names the window row to quote; a slot outside 1 to DelkaOken prints 0 instead of
    // indexing Okna.
    const int slot = b.NejOkno[p.serie];
    const int k = slot >= 1 && slot <= DelkaOken ? b.Okna[slot][OknoPriznaku[p.serie]] : 0;
    return QStringLiteral("<td class=al>") + QString::number(b.Serie[p.serie]) + sl + QStringLiteral("</td>") +
           QStringLiteral("<td class=al>") + QString::number(b.NejDelka[p.serie]) + QStringLiteral(" posledních - ") +
           QString::number(k) + QLatin1Char('x') + sl + QStringLiteral("</td>");
}

void oddilSerii(QString& o, const QString& nadpis, const QString& h, const QString& a, const TBilanceTymu& bh,
                const TBilanceTymu& ba, bool uvozovky)
{
    zacniOddil(o, nadpis);
    o += QStringLiteral("<tr><td class=t colspan=2>") + esc(h) + QStringLiteral("</td><td width=40 class=nic>&nbsp;</td>") +
         QStringLiteral("<td class=t colspan=2>") + esc(a) + QStringLiteral("</td></tr>") + Nl;
    const QString sl = QStringLiteral("<td class=sl>Poslední zápasy</td><td class=sl>Série</td>");
    o += QStringLiteral("<tr>") + sl +
         (uvozovky ? QStringLiteral("<td width=\"40\" class=nic>&nbsp;</td>") : QStringLiteral("<td width=40 class=nic>&nbsp;</td>")) +
         sl + QStringLiteral("</tr>") + Nl;
    for (const TPriznak& p : Priznaky)
        o += QStringLiteral("<tr>") + bunkySerie(bh, p) + Mezera + bunkySerie(ba, p) + QStringLiteral("</tr>") + Nl;
    ukonciOddil(o, true);
}

}  // namespace

QString ZapasTydneText(Session& S, const TZapasTydne& z)
{
    const QString H = z.Domaci, A = z.Hoste;
    QString o;
    o += QStringLiteral("<html>") + Nl;
    o += QStringLiteral("<head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">") + Nl;
    o += QStringLiteral("<title>Zápas týdne </title>") + Nl;
    o += QStringLiteral("<link rel=\"StyleSheet\" href=\"css.css\" type=\"text/css\">") + Nl + QStringLiteral("</head>") + Nl;
    o += QStringLiteral("<body background=\"pozadi.gif\">") + Nl;
    o += QStringLiteral("<center><table border=0 cellpadding=0 cellspacing=0><tr><td class=ztymy>") + esc(H) +
         QStringLiteral(" - ") + esc(A) + QStringLiteral("</td></tr><tr><td class=zdat>") + esc(z.Datum) +
         QStringLiteral("</td></tr></table></center>") + Nl;

    // The last matches of both teams side by side.
    zacniOddil(o, QStringLiteral("Poslední odehrané zápasy obou týmů"));
    o += QStringLiteral("<tr><td class=t colspan=4>") + esc(H) + QStringLiteral("</td><td width=40 class=nic>&nbsp;</td>") +
         QStringLiteral("<td class=t colspan=4>") + esc(A) + QStringLiteral("</td></tr>") + Nl;
    // Both lists start 20 rows before their position, or at row 0 when the position is lower: 50
    // gives rows 30 to 49, 12 starts at 0. The rows are paired, so the section ends with the
    // shorter list.
    size_t d = size_t(std::max(0, z.PoziceDom - 20)), h = size_t(std::max(0, z.PoziceHos - 20));
    for (int n = 0; n < 20 && d < z.Dom.size() && h < z.Hos.size(); ++n, ++d, ++h)
        o += QStringLiteral("<tr>") + bunkySeznamu(S, z.Dom[d], z.KodDomacich) + Mezera +
             bunkySeznamu(S, z.Hos[h], z.KodHostu) + QStringLiteral("</tr>") + Nl;
    ukonciOddil(o, true);

    oddilSerii(o, QStringLiteral("Série z posledních zápasů obou týmů (celkem)"), H, A, z.BilanceDom[0], z.BilanceHos[0],
               true);
    oddilSerii(o, QStringLiteral("Série z posledních zápasů doma a venku"), H, A, z.BilanceDom[1], z.BilanceHos[2], false);

    // The last mutual matches.
    zacniOddil(o, QStringLiteral("Poslední vzájemné zápasy obou týmů"));
    o += QStringLiteral("<tr><td class=t colspan=4>") + esc(H) + QStringLiteral(" vs. ") + esc(A) +
         QStringLiteral("</td></tr>") + Nl;
    int zapsano = 0;
    // The start is again 20 rows back, but only written matches count towards the limit of 19;
    // headings and skipped matches do not.
    for (size_t s = size_t(std::max(0, z.PoziceSpolu - 20)); s < z.Spolu.size() && zapsano < 19; ++s) {
        const TRadekZapasu& r = z.Spolu[s];
        if (r.Pom != 2 || !r.Odehrano || r.GD < 0 || r.GH < 0 || !IsBeforeAsOfDate(S, r.Datum))
            continue;
        // A draw passes false for both teams, so neither name is bold.
        auto jmeno = [&S](int kod, bool vyhral) {
            const QString n = esc(TeamName(S, kod));
            return QStringLiteral("<td class=al>") + (vyhral ? QStringLiteral("<strong>") + n + QStringLiteral("</strong>") : n) +
                   QStringLiteral("</td>");
        };
        o += QStringLiteral("<tr><td class=dar>") + ztext::formatDate(r.Datum) + QStringLiteral("</td>") +
             jmeno(r.D, r.GD > r.GH) + jmeno(r.H, r.GH > r.GD) +
             (r.GD != r.GH ? QStringLiteral("<td class=vyh>") : QStringLiteral("<td class=al>")) + QString::number(r.GD) +
             QLatin1Char(':') + QString::number(r.GH) + znacka(r.Vysledek) + QStringLiteral("</td></tr>") + Nl;
        ++zapsano;
    }
    ukonciOddil(o, false);
    o += QStringLiteral("</body></html>") + Nl;
    return o;
}

bool ZapisZapasTydne(const QString& soubor, const QString& text, QString& chyba)
{
    QSaveFile f(soubor);
    // The steps run left to right and stop at the first failure. QSaveFile replaces the target
    // only in commit, so a failed open or write leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(ztext::toCp1250(text)) < 0 || !f.commit()) {
        chyba = f.errorString();
        return false;
    }
    return true;
}
