#include "ui/tips/TipZapasTydne.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "ui/tips/Tip.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString Nl = QStringLiteral("\r\n");
const QString Mezera = QStringLiteral("<td class=nic>&nbsp;</td>");

QString esc(const QString& s) { return s.toHtmlEscaped(); }

QString znacka(int vysledek)
{
    const TDBVysledek v = UnpackResult(vysledek);
    return v.NaPenalty ? QStringLiteral("NP") : v.Prodlouzeni ? QStringLiteral("P") : QString();
}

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
    for (const char* t : {"</table>", "</td>", "</tr>", "</table>", "</div>"})
        o += QString::fromLatin1(t) + Nl;
    if (cara)
        o += QStringLiteral("<hr>") + Nl;
}

// One row of a team's list: a competition heading or a match with the list's team's result.
QString bunkySeznamu(const TRadekZapasu& r, int tym)
{
    if (r.Pom == 1)
        return QStringLiteral("<td class=sout colspan=4>") + esc(CompetitionName(Ses(), r.Soutez)) + QStringLiteral("</td>");
    QString o = QStringLiteral("<td class=dar>") + ztext::formatDate(r.Datum) + QStringLiteral("</td>");
    o += QStringLiteral("<td class=ar>") + esc(TeamName(Ses(), r.D)) + QStringLiteral("</td>");
    o += QStringLiteral("<td class=al>- ") + esc(TeamName(Ses(), r.H)) + QStringLiteral("</td>");
    if (!r.Odehrano || r.GD < 0 || r.GH < 0)
        return o + QStringLiteral("<td class=ac></td>");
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
const TPriznak Priznaky[6] = {{0, u" vyhráli"},  {1, u" neprohráli"}, {4, u" remizovali"},
                              {5, u" neremizovali"}, {2, u" nevyhráli"}, {3, u" prohráli"}};

QString bunkySerie(const TBilanceTymu& b, const TPriznak& p)
{
    const QString sl = QString::fromUtf16(p.sloveso);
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

QString ZapasTydneText(const TZapasTydne& z)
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
    size_t d = size_t(std::max(0, z.PoziceDom - 20)), h = size_t(std::max(0, z.PoziceHos - 20));
    for (int n = 0; n < 20 && d < z.Dom.size() && h < z.Hos.size(); ++n, ++d, ++h)
        o += QStringLiteral("<tr>") + bunkySeznamu(z.Dom[d], z.KodDomacich) + Mezera +
             bunkySeznamu(z.Hos[h], z.KodHostu) + QStringLiteral("</tr>") + Nl;
    ukonciOddil(o, true);

    oddilSerii(o, QStringLiteral("Série z posledních zápasů obou týmů (celkem)"), H, A, z.BilanceDom[0], z.BilanceHos[0],
               true);
    oddilSerii(o, QStringLiteral("Série z posledních zápasů doma a venku"), H, A, z.BilanceDom[1], z.BilanceHos[2], false);

    // The last mutual matches.
    zacniOddil(o, QStringLiteral("Poslední vzájemné zápasy obou týmů"));
    o += QStringLiteral("<tr><td class=t colspan=4>") + esc(H) + QStringLiteral(" vs. ") + esc(A) +
         QStringLiteral("</td></tr>") + Nl;
    int zapsano = 0;
    for (size_t s = size_t(std::max(0, z.PoziceSpolu - 20)); s < z.Spolu.size() && zapsano < 19; ++s) {
        const TRadekZapasu& r = z.Spolu[s];
        if (r.Pom != 2 || !r.Odehrano || r.GD < 0 || r.GH < 0 || !IsBeforeAsOfDate(Ses(), r.Datum))
            continue;
        auto jmeno = [](int kod, bool vyhral) {
            const QString n = esc(TeamName(Ses(), kod));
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
    if (!f.open(QIODevice::WriteOnly) || f.write(ztext::toCp1250(text)) < 0 || !f.commit()) {
        chyba = f.errorString();
        return false;
    }
    return true;
}

bool TKlavesyZapasuTydne::Stisk(QChar c)
{
    static const QChar poradi[4] = {u'H', u'T', u'M', u'L'};
    if (c == u'H') {
        stav_ = 1;
        return false;
    }
    if (stav_ == 4 && c == u'L')
        return true;
    if (stav_ >= 1 && stav_ <= 3 && c == poradi[stav_]) {
        ++stav_;
        return stav_ == 4;
    }
    stav_ = 0;
    return false;
}

// ---------------------------------------------------------------- the tipping window's page writer

namespace {
// The key sequence H, T, M, L typed anywhere in the window (the window previews its keys).
class TKlavesyOkna : public QObject {
public:
    TKlavesyOkna(TTipovani* okno) : QObject(okno), okno_(okno) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // The event reaches the focus widget first and its parents after it: count it once.
        QWidget* fokus = QApplication::focusWidget();
        const bool tady = fokus && fokus->window() == okno_ ? obj == fokus : obj == okno_;
        if (!tady)
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.size() == 1 && klavesy_.Stisk(t[0]))
            okno_->ZapasTydneHTML();
        return false;
    }

private:
    TTipovani* okno_;
    TKlavesyZapasuTydne klavesy_;
};
}  // namespace

void TTipovani::vytvorZapasTydne()
{
    ZS = new QPushButton(QStringLiteral("Z"), this);
    ZS->setObjectName(QStringLiteral("ZS"));
    ZS->hide();
    connect(ZS, &QPushButton::clicked, this, [this] { ZapasTydneHTML(); });
    new TKlavesyOkna(this);
}

bool TTipovani::ZapasTydneHTML()
{
    const TLosRadek* r = AktualniRadek();
    if (!r || !Zapasy)
        return false;
    TZapasTydne z;
    z.Domaci = r->Dom;
    z.Hoste = r->Hos;
    z.Datum = ztext::formatDate(r->Datum);
    z.KodDomacich = kodBoxu(Domaci);
    z.KodHostu = kodBoxu(Hoste);
    // All seasons for the page; the user's choice and both lists come back afterwards.
    const bool jenAktualni = JenAktualni->isChecked();
    JenAktualni->setChecked(false);
    ZmenaDomacich();
    ZmenaHostu();
    try {
        z.Dom = Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Dom")));
        z.Hos = Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Hos")));
        if (MamZobrSpolu)
            z.Spolu = Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Spolu")));
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "match of the week:" << e.what();
    }
    z.PoziceDom = int(z.Dom.size()) - 1;
    z.PoziceHos = int(z.Hos.size()) - 1;
    z.PoziceSpolu = int(z.Spolu.size()) - 1;
    z.BilanceDom = BilanceDom.Bilance;
    z.BilanceHos = BilanceHos.Bilance;
    JenAktualni->setChecked(jenAktualni);
    ZmenaDomacich();
    ZmenaHostu();
    QString chyba;
    if (!ZapisZapasTydne(Ses().Folders.Data + QStringLiteral("/Zapas.htm"), ZapasTydneText(z), chyba)) {
        MessageDlg(chyba, mtError, {mbOK});
        return false;
    }
    return true;
}
