// Placements that open the site and add each item by one script call or one address, run as
// one sequence over the member table; William Hill reads its slip back.
#include "ui/web/VsazTiket.h"

#include "domain/web/VsazeniPrime.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/HtmlLines.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/web/wwwin.h"

namespace {

// William Hill's slip: how many prices it lists and their product.
struct TWillHillTiket {
    // Stays 0 with the odds at 1.0, the neutral start of a product, when the slip lists no price.
    int Polozek = 0;
    double Kurs = 1.0;
};

// Counts at most one price per line and multiplies the prices: 1.50 and 2.00 give two items and
// 3.00.
TWillHillTiket willHillTiket(const QString& html)
{
    TWillHillTiket t;
    static const QString marker = QStringLiteral("<SPAN id=slip_sgl_price");
    for (const QString& line : zweb::htmlLines(html)) {
        const qsizetype at = zweb::markerEnd(line, marker);
        if (at < 0)
            continue;
        ++t.Polozek;
        const QString za = line.mid(at, 200);
        // The marker ends inside the tag, so the number starts after the next '>': from
        // "0>1.50</SPAN>" the parser gets "1.50</SPAN>".
        t.Kurs *= ParseDecimal(QStringView(za).mid(za.indexOf(u'>') + 1, 200));
    }
    return t;
}

// The stake as a page script takes it: a number with a decimal point.
QString vkladSkriptu(double v)
{
    QString s = QString::number(v, 'f', 2);
    // The test for the point keeps whole numbers intact: "100.00" shrinks to "100" and stops
    // there, while "12.50" becomes "12.5".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

}  // namespace

// These methods differ only in the table row they name. The result is dereferenced untested, so
// each name must match a row of the member table.
void TFVsazTik::PosliDoBetClic(int IDKancl) { posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoBetClic")), IDKancl); }
void TFVsazTik::PosliDoNike(int IDKancl) { posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoNike")), IDKancl); }
void TFVsazTik::PosliDoVixBet(int IDKancl) { posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoVixBet")), IDKancl); }
void TFVsazTik::PosliDoLadbrokes(int IDKancl)
{
    posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoLadbrokes")), IDKancl);
}
void TFVsazTik::PosliDoStartip(int IDKancl) { posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoStartip")), IDKancl); }
void TFVsazTik::PosliDoBoyle(int IDKancl) { posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoBoyle")), IDKancl); }
void TFVsazTik::PosliDoWillHill(int IDKancl)
{
    posliJednimVolanim(*JednoVolaniMetody(QStringLiteral("PosliDoWillHill")), IDKancl);
}

// Runs one table row in a fixed order: start page and pause, steps for a first or a repeated
// visit, PredVzdy, Polozka for each item, then Po. What the table cannot express is decided by
// m.Clen.
void TFVsazTik::posliJednimVolanim(const TJednoVolani& m, int IDKancl)
{
    TStavBehu& stav = StavBehu();
    const TWebKancelare host = HostVsazeni(S_, m.Nazev).value_or(TWebKancelare{});
    const auto tiket = NactiTiket(KodTiketu);
    // Values offered to every step of the run. Without a ticket the stake is empty and the type is
    // that of 0, and the opening steps still run.
    THodnoty spolecne = {{QStringLiteral("vklad"), tiket ? vkladSkriptu(tiket->NVklad) : QString()},
                         {QStringLiteral("typ"), VixbetTypTiketu(tiket ? tiket->TypTiketu : 0)}};

    otevriIDK();
    QPointer<TWWWInfo> w = m.Velikost860 ? okno860(m.Nazev) : noveOkno(m.Nazev);
    TKrokVsazeni start;
    start.Text = m.Start;
    start.Cekej = m.StartCekej;
    start.Restart = true;
    TKrokVsazeni pauza;
    pauza.Co = TKrokVsazeni::Pauza;
    pauza.Cekej = m.StartPauza;
    pauza.Stranka = false;
    spustKroky(w, host.Host, {start, pauza}, spolecne);

    // Points at the member's own flag in the shared state; null means that the member has no
    // separate steps for a first visit.
    bool* navstiveno = m.Clen == TJednoClen::Nike        ? &stav.NikeVisited
                       : m.Clen == TJednoClen::VixBet    ? &stav.VixbetVisited
                       : m.Clen == TJednoClen::Ladbrokes ? &stav.LadbrokesVisited
                       : m.Clen == TJednoClen::WillHill  ? &stav.WilliamHillVisited
                                                         : nullptr;
    if (navstiveno)
        spustKroky(w, host.Host, *navstiveno ? m.PoNavsteve : m.PrvniNavsteva, spolecne);
    spustKroky(w, host.Host, m.PredVzdy, spolecne);
    // Set only after the choice above, which needs the old value.
    if (navstiveno)
        *navstiveno = true;
    SetWaitCursor();

    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    int kolik = 0;
    QString souhrn;
    for (const TPolozkaTiketu& p : polozky) {
        const int typ = m.Typ1 ? 1 : p.TypSazky;
        if (m.Clen == TJednoClen::WillHill) {
            // Counted before the id lookup on purpose. With three items, one of them without an
            // id, kolik is 3 and the slip shows 2, so the comparison below notices the gap.
            ++kolik;
            souhrn += QStringLiteral("  ") + p.Domaci + u'-' + p.Hoste + u' ' + p.Tip + QStringLiteral(" (")
                + ztext::formatFloat(QStringLiteral("0.00"), p.Kurs) + QStringLiteral(")\r");
        }
        // Bankers of a system ticket never go to Vixbet's slip.
        if (m.Clen == TJednoClen::VixBet && p.Konstanta)
            continue;
        QString udalost;
        const QString sazka = idPolozky(p, IDKancl, typ, udalost);
        // A fresh copy for each item, so the pairs added below do not pile up from one item to the
        // next.
        THodnoty h = spolecne;
        h << qMakePair(QStringLiteral("id"), sazka) << qMakePair(QStringLiteral("udalost"), udalost);
        switch (m.Clen) {
        case TJednoClen::Nike: {
            const QString kod = NikeVysledek(p.Tip);
            // Each continue in this switch goes on to the next item of the loop. Nike needs the
            // event and a result code; the bet id may be empty.
            if (udalost.isEmpty() || kod.isEmpty())
                continue;
            h << qMakePair(QStringLiteral("vysledek"), kod);
            break;
        }
        case TJednoClen::Startip: {
            if (sazka.isEmpty() && udalost.isEmpty())
                continue;
            const auto [polozka, tipId] = StartipPolozka(sazka);
            h << qMakePair(QStringLiteral("polozka"), polozka) << qMakePair(QStringLiteral("tipid"), tipId);
            break;
        }
        case TJednoClen::Boyle: {
            const auto radek = radekIDK(p.KodZapasu, IDKancl, typ);
            // The row only decides whether the item is sent; its value is not added to h.
            if (sazka.isEmpty() || !radek || (*radek)[2].isEmpty())
                continue;
            break;
        }
        default:
            if (sazka.isEmpty())
                continue;
            break;
        }
        // After the window is closed the loop runs on to its end without sending anything.
        if (Okno60(w))
            spustKroky(w, host.Host, m.Polozka, h);
    }
    spustKroky(w, host.Host, m.Po, spolecne);

    if (m.Clen == TJednoClen::WillHill && Okno60(w) && tiket) {
        const zweb::ScriptResult r = w->Zobraz->elementHtml(QStringLiteral("slip"));
        // An unreadable slip ends the run here, without the comparison and without
        // FinishPlacement.
        if (!r.ok) {
            chybaStranky(w, m.Nazev, r.error);
            return;
        }
        const TWillHillTiket t = willHillTiket(r.value.toString());
        const bool polozkyOK = t.Polozek == kolik;
        const bool kursOK = OddsWithinTolerance(t.Kurs, OcekavanyKurs(*tiket), S_.Settings.AutoVsaditKurs);
        // The user is asked only on a mismatch: 2 when just the odds differ, 1 when the count
        // does, whatever the odds.
        if (!(polozkyOK && kursOK)
            && !CheckPlacedTicket(w, polozkyOK ? 2 : 1, ztext::formatFloat(QStringLiteral("0.00"), tiket->Kurs) + u'\r' + souhrn)) {
            FinishPlacement(w, m.Nazev);
            return;
        }
    }
    FinishPlacement(w, m.Nazev);
}
