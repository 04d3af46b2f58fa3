// Placements that open a page of the event or its market for each item before they add it:
// Gamebookers, Tipos and Betfair through event pages, Stan James and Bet24 through market pages.
#include "ui/web/VsazTiket.h"

#include "domain/web/VsazeniPrime.h"
#include "platform/text/Clock.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/web/wwwin.h"

namespace {

// Lets a step be written on one line in the lists below. The defaults fit a plain page step, so
// scripts and pauses pass stranka as false where they need it.
TKrokVsazeni krok(TKrokVsazeni::Druh co, const QString& text, double cekej, bool stranka = true, bool restart = false)
{
    TKrokVsazeni k;
    k.Co = co;
    k.Text = text;
    k.Cekej = cekej;
    k.Stranka = stranka;
    k.Restart = restart;
    return k;
}

// A name that HostVsazeni does not find gives the Host of a default-built record, not an error, so
// the callers go on without a check of their own.
QString host(Session& S, const char* nazev)
{
    return HostVsazeni(S, QLatin1String(nazev)).value_or(TWebKancelare{}).Host;
}

}  // namespace

// ---- event pages ------------------------------------------------------------------------------

void TFVsazTik::PosliDoGB(int IDKancl)
{
    Start();
    // The whole record is kept because the first page needs Partner as well as Host. The league
    // pages use the second host, while the intro page and the addToSlip calls use this one.
    const auto site = HostVsazeni(S_, QStringLiteral("Gamebookers")).value_or(TWebKancelare{});
    const QString secure = host(S_, "Gamebookers secure");
    const auto tiket = NactiTiket(KodTiketu);
    // Without a ticket the list is empty: the loop does nothing and FinishPlacement gets a null
    // window.
    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    // The ticket window that sent the ticket may be closed meanwhile; that ends the run.
    const bool sTiketem = FormularVytvoren(SeznamTiketuFormNumber);
    QPointer<TWWWInfo> w;
    // Kept apart from w, which turns null when the window is destroyed. Testing w alone would open
    // a second window after the user had closed the first.
    bool otevreno = false;
    bool prvniStranka = true;
    // The pair of the last league page. It starts empty, so the first item with a sport or a
    // league loads its page.
    QString sport, liga;
    for (const TPolozkaTiketu& p : polozky) {
        if (S_.Run.Closing)
            break;
        QString udalost;
        QString sazka = GbSazka(idPolozky(p, IDKancl, p.TypSazky, udalost));
        const auto radek = radekIDK(p.KodZapasu, IDKancl, p.TypSazky);
        const auto [s, l] = GbSportLiga(radek ? (*radek)[2] : QString());
        // Matches that have begun are not sent.
        if (GbZacal(p.Datum, p.CasZapasu, Now()))
            sazka.clear();
        // A match that has begun ends here too, its id having been cleared above. The test comes
        // before the window is opened, so a ticket with nothing to send opens none. The id goes
        // bare into addToSlip({id}), hence SafeScriptId.
        if (sazka.isEmpty() || !SafeScriptId(sazka))
            continue;
        if (!otevreno) {
            otevreno = true;
            w = noveOkno(QStringLiteral("Gamebookers"));
            if (Okno60(w)) {
                w->resize(800, 500);
                w->move(0, 0);
            }
            spustKroky(w, site.Host,
                       {krok(TKrokVsazeni::Adresa, QStringLiteral("/cgi-bin/intro.cgi?l=en&pid={partner}"), 4, true, true),
                        krok(TKrokVsazeni::Adresa, QStringLiteral("/cgi-bin/bf.cgi?l=en&Sid=3893&Etid=10"), 3, true, true)},
                       {{QStringLiteral("partner"), site.Partner}});
        }
        // Cleared for each item, also when the league page is not loaded again, so that the flag
        // left by the previous item does not count for this one.
        if (Okno60(w))
            w->Stazeno = false;
        // Only the last pair is remembered. Items of leagues A, A, B, A load three pages, so items
        // of one league should follow each other.
        if (s != sport || l != liga) {
            if (Okno60(w))
                w->Stazeno = false;
            QList<TKrokVsazeni> kroky = {
                krok(TKrokVsazeni::Adresa, QStringLiteral("/betfinder.action?sport={sport}&league={liga}"), 4)};
            // Runs with the first league page only. Later pages come after items have been sent by
            // addToSlip, and the script must not run between them.
            if (prvniStranka)
                kroky << krok(TKrokVsazeni::Skript, QStringLiteral("empty();"), 1, false);
            spustKroky(w, secure, kroky, {{QStringLiteral("sport"), s}, {QStringLiteral("liga"), l}});
            prvniStranka = false;
            sport = s;
            liga = l;
        }
        // Asked again after the page steps, which take time. A run begun without that window has
        // sTiketem false and is not ended here.
        if (sTiketem && !FormularVytvoren(SeznamTiketuFormNumber))
            break;
        spustKroky(w, site.Host, {krok(TKrokVsazeni::Skript, QStringLiteral(" addToSlip({id});"), 2, false)},
                   {{QStringLiteral("id"), sazka}});
    }
    CekejNaStranku(S_);
    FinishPlacement(otevreno ? w.data() : nullptr, QStringLiteral("Gamebookers"));
}

void TFVsazTik::PosliDoTiposu(int IDKancl)
{
    // A reference, so TiposVisited set below is kept in the shared state and not in a copy that
    // ends with this call.
    TStavBehu& stav = StavBehu();
    Start();
    const QString site = host(S_, "Tipos");
    const QString kurzy = host(S_, "Tipos odds");
    const auto tiket = NactiTiket(KodTiketu);
    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    QPointer<TWWWInfo> w;
    bool otevreno = false;
    for (const TPolozkaTiketu& p : polozky) {
        QString udalost;
        int typ = p.TypSazky;
        QString sazka = idPolozky(p, IDKancl, typ, udalost);
        // A bet of type 1 without an id is tried once more as type 50. The changed typ is also
        // used for the IDK row, so the id and the event number come from the same type.
        if (sazka.isEmpty() && typ == 1) {
            typ = 50;
            sazka = idPolozky(p, IDKancl, typ, udalost);
        }
        const auto radek = radekIDK(p.KodZapasu, IDKancl, typ);
        const QString event = radek ? (*radek)[2] : QString();
        if (sazka.isEmpty() || !SafeScriptId(event))
            continue;
        if (!otevreno) {
            otevreno = true;
            w = noveOkno(QStringLiteral("Tipos"));
            if (Okno60(w)) {
                w->resize(880, 600);
                w->move(0, 0);
            }
            QList<TKrokVsazeni> kroky = {krok(TKrokVsazeni::Adresa, QStringLiteral("/"), 5, true, true)};
            // The coupon is reset only if the flag was set before this window. The flag is set
            // after the steps, since this test needs its old value.
            if (stav.TiposVisited)
                kroky << krok(TKrokVsazeni::Skript, QStringLiteral("ResetCoupon();"), 2);
            spustKroky(w, site, kroky, {});
            stav.TiposVisited = true;
        }
        // A closed window ends the loop for good, because otevreno stays true and no other is
        // opened. The closing waits and FinishPlacement still run.
        if (!Okno60(w))
            break;
        // The odds page must be in place before its body is read below; the half-unit pause gives
        // it a little more time after loading.
        spustKroky(w, kurzy,
                   {krok(TKrokVsazeni::Adresa, QStringLiteral("/Odds.aspx?e={e}"), 3, true, true),
                    krok(TKrokVsazeni::Pauza, {}, 0.5, false)},
                   {{QStringLiteral("e"), event}});
        if (!Okno60(w))
            break;
        const zweb::ScriptResult html = w->Zobraz->bodyHtml();
        const QString prvek = TiposPrvek(html.value.toString(), event, sazka);
        // When the body could not be read, that result is passed on as the click's result, so one
        // branch below reports either failure with its own error.
        const zweb::ScriptResult klik = html.ok ? w->Zobraz->clickElement(prvek) : html;
        // Leaves the method at once: the remaining items are not tried and FinishPlacement is not
        // called.
        if (!klik.ok) {
            chybaStranky(w, QStringLiteral("Tipos"), klik.error);
            return;
        }
        // Lets the click take effect before the next item's address replaces the page.
        spustKroky(w, site, {krok(TKrokVsazeni::Pauza, {}, 1)}, {});
        CekejNaStranku(S_);
    }
    WaitScaled(S_, 3);
    CekejNaStranku(S_);
    FinishPlacement(otevreno ? w.data() : nullptr, QStringLiteral("Tipos"));
}

void TFVsazTik::PosliDoBetfair(int IDKancl)
{
    Start();
    const QString site = host(S_, "Betfair");
    const auto tiket = NactiTiket(KodTiketu);
    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    QPointer<TWWWInfo> w;
    for (const TPolozkaTiketu& p : polozky) {
        // The market is looked up as type 1 whatever the item's own type. The steps only open the
        // market page; none of them selects the tip.
        const QString trh = detailCisUd(p.KodZapasu, IDKancl, 1);
        if (trh.isEmpty() || !SafeScriptId(trh))
            continue;
        // A window of its own for each item; the earlier ones stay open.
        w = noveOkno(QStringLiteral("Betfair"));
        spustKroky(w, site,
                   {krok(TKrokVsazeni::Adresa,
                         QStringLiteral("/Index.do?mi={trh}&ex=1&origin=MRL&") + QStringLiteral("&pi.localeId=cz&pi.regionId=GBR&target=sports"),
                         3, true, true)},
                   {{QStringLiteral("trh"), trh}});
    }
    // w holds the window of the last item opened, or null if no item had a usable market number.
    FinishPlacement(w, QStringLiteral("Betfair"));
}

// ---- market pages -----------------------------------------------------------------------------

void TFVsazTik::PosliDoStanJames(int IDKancl)
{
    TStavBehu& stav = StavBehu();
    const QString site = host(S_, "Stan James");
    const auto tiket = NactiTiket(KodTiketu);
    // Opened before the items are looked at, so the window appears even for a ticket with nothing
    // to send.
    QPointer<TWWWInfo> w = okno860(QStringLiteral("Stan James"));
    spustKroky(w, site,
               {krok(TKrokVsazeni::Adresa, QStringLiteral("/betslip/incasp/updateBS.asp?cAction=remall&sBackTo=/betslip/index.asp"),
                     6, true, true)},
               {});
    SetWaitCursor();
    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    for (const TPolozkaTiketu& p : polozky) {
        QString udalost;
        const QString sazka = idPolozky(p, IDKancl, p.TypSazky, udalost);
        const auto vyber = StanJamesVyber(sazka);
        if (sazka.isEmpty() || !vyber)
            continue;
        QString trh = detailCisUd(p.KodZapasu, IDKancl, p.TypSazky);
        // A type above 1 without a market number of its own falls back to that of type 1; type 1
        // would only repeat the same lookup.
        if (trh.isEmpty() && p.TypSazky > 1)
            trh = detailCisUd(p.KodZapasu, IDKancl, 1);
        // The double chances take the market from the IDK row.
        if (p.Tip.size() == 2) {
            // For a two-character tip this replaces whatever was found above, even with an empty
            // text when there is no row.
            const auto radek = radekIDK(p.KodZapasu, IDKancl, p.TypSazky);
            trh = radek ? (*radek)[2] : QString();
        }
        if (!trh.isEmpty() && !SafeScriptId(trh))
            continue;
        const auto argument = StanJamesTrh(trh, *vyber);
        if (!trh.isEmpty() && !argument)
            continue;
        // The order matters: the market page holds the box that the second step ticks and the
        // third hands to AddOne. One pass waits 3.9 + 1.3 + 4 = 9.2 units.
        const QList<TKrokVsazeni> kroky = {
            krok(TKrokVsazeni::Adresa, QStringLiteral("/betting/?nIDMk={trh}"), 3.9),
            krok(TKrokVsazeni::Skript, QStringLiteral("sportc.BS_seldataCP{v}.checked=true;void(this);"), 1.3),
            krok(TKrokVsazeni::Skript, QStringLiteral("BOPage.AddOne(sportc.BS_seldataCP{v},{v},'CP',{a});void(0);"), 4)};
        const THodnoty h = {{QStringLiteral("trh"), trh}, {QStringLiteral("v"), *vyber},
                            {QStringLiteral("a"), argument.value_or(QString())}};
        if (!trh.isEmpty() && Okno60(w))
            spustKroky(w, site, kroky, h);
        // The first item of a run is selected twice.
        if (!stav.StanJamesVisited && Okno60(w))
            spustKroky(w, site, kroky, h);
        // Set in the shared state after the first item that gets this far, so the items after it
        // go through the steps once.
        stav.StanJamesVisited = true;
    }
    SetDefaultCursor();
    if (Okno60(w))
        w->Jdi(site + QStringLiteral("/betslip/"));
    FinishPlacement(w, QStringLiteral("Stan James"));
}

void TFVsazTik::PosliDoBet24(int IDKancl)
{
    const QString site = host(S_, "Bet24");
    const auto tiket = NactiTiket(KodTiketu);
    QPointer<TWWWInfo> w = okno860(QStringLiteral("Bet24"));
    // The item scripts below reach into frames[3], so the main frame page has to be loaded before
    // the first item.
    spustKroky(w, site,
               {krok(TKrokVsazeni::Adresa, QStringLiteral("/"), 2, false, true),
                krok(TKrokVsazeni::Adresa, QStringLiteral("/bet24NetWeb/index.jsp?page=main_frm"), 6, true, true),
                krok(TKrokVsazeni::Pauza, {}, 4, false)},
               {});
    SetWaitCursor();
    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    for (const TPolozkaTiketu& p : polozky) {
        QString udalost;
        const QString sazka = idPolozky(p, IDKancl, p.TypSazky, udalost, false, true);
        // Either of the two is enough to go on; an item is dropped only when both are missing.
        if (sazka.isEmpty() && udalost.isEmpty())
            continue;
        const auto radek = radekIDK(p.KodZapasu, IDKancl, p.TypSazky);
        QString trh = radek ? (*radek)[2] : QString();
        QString event = radek ? (*radek)[3] : QString();
        QString extra;
        // The column may hold "event/extra": "123/45" gives event 123 and extra 45. Only the first
        // slash splits, and extra must be taken before event is cut.
        if (const qsizetype i = event.indexOf(u'/'); i >= 0) {
            extra = event.mid(i + 1);
            event = event.left(i);
        }
        if ((!trh.isEmpty() && !SafeScriptId(trh)) || (!event.isEmpty() && !SafeScriptId(event))
            || (!extra.isEmpty() && !SafeScriptId(extra)))
            continue;
        if (Bet24DvojitaSance(p.Tip) && !trh.isEmpty()) {
            // A market number that is no whole number skips only this item.
            bool ok = false;
            // ok has to be tested because toInt gives 0 on failure, which would turn into market 1
            // below.
            const int n = trh.toInt(&ok);
            if (!ok)
                continue;
            // Double chances use the next market number, 410 becoming 411. The page address and
            // the click below both take the raised number.
            trh = QString::number(n + 1);
        }
        if (trh.isEmpty() || !Okno60(w))
            continue;
        const TBet24Volba volba = Bet24Volba(p.TypSazky, p.Tip, sazka);
        // An empty extra value goes as an empty text, so that the call stays whole.
        const QString ex = extra.isEmpty() ? QStringLiteral("''") : extra;
        // An empty Moznost selects GameClicked, which carries the bet id; otherwise
        // onWinnerClicked carries the option and the odds instead. The values are joined in here,
        // so the steps get an empty value list.
        const QString klik = volba.Moznost.isEmpty()
            ? QStringLiteral("GameClicked(frames,leftFrame,'','") + trh + QStringLiteral("', '") + volba.Tip
                + QStringLiteral("','") + event + QStringLiteral("',true, ") + ex + QStringLiteral(",'") + sazka
                + QStringLiteral("',false);")
            : QStringLiteral("frames[3].frames[0].onWinnerClicked(frames,'") + trh + QStringLiteral("','") + volba.Moznost
                + QStringLiteral("','2','") + event + QStringLiteral("','") + volba.Tip + QStringLiteral("', ") + ex
                + u',' + Bet24Kurs(p.Kurs) + QStringLiteral(");");
        // The game list is loaded into the inner frame first, since onWinnerClicked is called in
        // that very frame.
        spustKroky(w, site,
                   {krok(TKrokVsazeni::Skript,
                         QStringLiteral("frames[3].frames[0].location.href='games.jsp?EventID=") + event
                             + QStringLiteral("&count=1&g=") + trh + QStringLiteral("';void(0);"),
                         3.5),
                    krok(TKrokVsazeni::Skript, klik, 1.3)},
                   {});
    }
    FinishPlacement(w, QStringLiteral("Bet24"));
}
