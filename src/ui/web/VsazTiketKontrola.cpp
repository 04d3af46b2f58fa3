// Placements that read the bookmaker's slip back and compare it with the ticket before the user
// stakes: bwin, Fortuna, Sazka, Bet-At-Home, SportingBet, Unibet and Synot Tip.
#include "ui/web/VsazTiket.h"

#include "domain/web/KontrolaSlipu.h"
#include "domain/web/Sazkovky.h"
#include "domain/web/WebSazeni.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Jazyk.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/HtmlLines.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/common/WebText.h"
#include "ui/web/Sazkovky.h"
#include "ui/web/wwwin.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

// PosliDoSynotuNove tests this function before calling it, so when it was never set the number
// counts as empty and the phone step is passed over.
std::function<QString()> TelefonSynotTip;

namespace {

// For texts shown to the user only. Odds that go into a page's script or address pass through
// KursSTeckou instead, which writes them in the form the sites expect.
QString kurs00(double v) { return ztext::formatFloat(QStringLiteral("0.00"), v); }

// The stake as the ticket window shows it ("#.##").
QString textVkladu(double v) { return ztext::formatFloat(QStringLiteral("#.##"), v); }

// An item's line in the summary the check dialog shows: [prefix] home-away tip (odds).
QString radekPolozky(const QString& prefix, const TPolozkaTiketu& p)
{
    // The closing carriage return ends the line, so the placements build the whole summary by
    // appending one item after another behind the ticket's total odds.
    return prefix + p.Domaci + u'-' + p.Hoste + u' ' + p.Tip + QStringLiteral(" (") + kurs00(p.Kurs) + QStringLiteral(")\r");
}

// The match date and time of an item.
std::pair<double, double> datumACas(TData& d, int kodUdalosti)
{
    // A match that is not in TikZapas gives a zero date and time. For bwin that date lies before
    // today, so such an item counts as already started and is not added.
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT DATUM, Cas FROM TikZapas WHERE KODUDALOSTI = ?"));
    q.setParams({kodUdalosti});
    q.open();
    if (q.eof())
        return {0, 0};
    return {q.fieldAt(0).asFloat(), q.fieldAt(1).asFloat()};
}

// The bookmaker's identifiers of a match for a bet type (IDK.DB).
struct TIDKRadek {
    QHash<QString, QString> K;   // "K1", "K0", "K10", "K2", "K02", "K12"
    QString ID, ID1;
};
std::optional<TIDKRadek> idkRadek(TData& d, int zapas, int kancl, int sazka)
{
    // The row is found by match, bookmaker and bet type together. No row gives nullopt, and the
    // callers then skip the item.
    zdb::Query q(&d.DBZon);
    q.setSql(QStringLiteral("SELECT K1, K0, K10, K2, K02, K12, ID, ID1 FROM IDK WHERE Zapas = ? AND Kancelar = ? AND Sazka = ?"));
    q.setParams({zapas, kancl, sazka});
    q.open();
    if (q.eof())
        return std::nullopt;
    TIDKRadek r;
    // The names must stand in the same order as the columns of the SELECT, because the loop pairs
    // them by position: fields 0 to 5 are the K columns, 6 is ID and 7 is ID1. The hash lets
    // Bet-At-Home pick a column by the name its tip table gives.
    const char* sloupce[] = {"K1", "K0", "K10", "K2", "K02", "K12"};
    for (int i = 0; i < 6; ++i)
        r.K.insert(QLatin1String(sloupce[i]), q.fieldAt(i).asString());
    r.ID = q.fieldAt(6).asString();
    r.ID1 = q.fieldAt(7).asString();
    return r;
}

// The stakes of a system ticket's groups (A1, A2, ...).
QList<double> vkladySkupin(TData& d, int kodTiketu)
{
    // Builds the column names A1 to A16 for the query. In the returned list group g stands at
    // index g - 1, so A1 is at 0 and A16 at 15.
    QStringList sloupce;
    for (int i = 1; i <= 16; ++i)
        sloupce << QStringLiteral("A%1").arg(i);
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT ") + sloupce.join(QStringLiteral(", ")) + QStringLiteral(" FROM Tikety WHERE KODTIKETU = ?"));
    q.setParams({kodTiketu});
    q.open();
    QList<double> a;
    // The end of data is tested in the loop condition, so a ticket that is not in the table gives
    // an empty list instead of sixteen values. The caller therefore bounds its loop by the list's
    // size as well.
    for (int i = 0; i < 16 && !q.eof(); ++i)
        a.append(q.fieldAt(i).asFloat());
    return a;
}

QString siteHost(Session& S, const QString& kancelar)
{
    // A bookmaker without a row gives an empty host, so addresses built from the result would hold
    // only their path.
    const auto r = WebKancelar(S, kancelar);
    return r ? r->Host : QString();
}

// A script value as a quoted literal, or a bare identifier once it has passed the check.
QString bare(const QString& id) { return SafeScriptId(id) ? id : QString(); }

// The common start (the IDK table, the wait cursor) and the ticket; nullopt when it is gone.
std::optional<TTiketKVsazeni2> zacni(TFVsazTik& f)
{
    // Start runs before the ticket is read, so when the ticket is gone the cursor has to be put
    // back here; the callers just return on nullopt.
    f.Start();
    auto tiket = f.NactiTiket(f.KodTiketu);
    if (!tiket)
        SetDefaultCursor();
    return tiket;
}

TSlip prectiSlip(const zweb::ScriptResult& html, const QString& kancelar)
{
    // The HTML is cut into lines and searched with the bookmaker's own markers. A read that failed
    // gives a default slip and no error, so it is the comparison in KontrolaSlipu that decides
    // what happens next.
    return html.ok ? PrectiSlip(zweb::htmlLines(html.value.toString()), ZnackySlipu(kancelar)) : TSlip{};
}

}  // namespace

// Turns the method name from the bookmaker table into a call. True says that a method of this
// group was run, not that the ticket was placed; an unknown name runs nothing and gives false, so
// the caller can try another group.
bool TFVsazTik::PosliSKontrolou(const TZpusobVsazeni& Z, int IDKancl)
{
    using Metoda = void (TFVsazTik::*)(int);
    // Built once, at the first call. A new placement of this kind must be entered here under
    // exactly the name the table uses, and it must take the bookmaker's number as its only
    // parameter.
    static const QHash<QString, Metoda> metody = {
        {QStringLiteral("PosliDoBAW"), &TFVsazTik::PosliDoBAW},
        {QStringLiteral("PosliDoFortunySK"), &TFVsazTik::PosliDoFortunySK},
        {QStringLiteral("PosliDoFortunyHR"), &TFVsazTik::PosliDoFortunyHR},
        {QStringLiteral("PosliDoProfesjonalu"), &TFVsazTik::PosliDoProfesjonalu},
        {QStringLiteral("PosliDoSazky"), &TFVsazTik::PosliDoSazky},
        {QStringLiteral("PosliDoBetAtHome"), &TFVsazTik::PosliDoBetAtHome},
        {QStringLiteral("PosliDoSportingBet"), &TFVsazTik::PosliDoSportingBet},
        {QStringLiteral("PosliDoUnibet"), &TFVsazTik::PosliDoUnibet},
        {QStringLiteral("PosliDoSynotuNove"), &TFVsazTik::PosliDoSynotuNove},
    };
    // Handled apart from the table because PosliDoFortuny also takes the country code and so does
    // not fit the member pointer type. The empty code stands for the Czech site.
    if (Z.Metoda == QLatin1String("PosliDoFortuny")) {
        PosliDoFortuny(QString(), IDKancl);
        return true;
    }
    const auto m = metody.constFind(Z.Metoda);
    if (m == metody.constEnd())
        return false;
    (this->*m.value())(IDKancl);
    return true;
}

// Tip is the whole number that KodSkore makes of a score, not the score's text. bwin splits the
// returned text into an event and a bet identifier with RozdelIDK, while Unibet uses it whole.
QString TFVsazTik::SpecialniIDK(int Zapas, int Kancelar, int Typ, int Tip)
{
    // The latest row of the key (the primary index ends with the time).
    zdb::Query q(&S_.RequireData().DBZon);
    q.setSql(QStringLiteral("SELECT IDK FROM SpKurs WHERE Zapas = ? AND Kancelar = ? AND Typ = ? AND Tip = ?"
                            " ORDER BY Kdy DESC LIMIT 1"));
    q.setParams({Zapas, Kancelar, Typ, Tip});
    q.open();
    return q.eof() ? QString() : q.fieldAt(0).asString();
}

bool TFVsazTik::KontrolaSlipu(TWWWInfo* Okno, const TSlip& Slip, int Poslano, double Ocekavany, bool KursVzdy,
                              const QString& JakTik, bool JenViditelne)
{
    // Poslano also counts items that were skipped for want of an identifier, so a skipped item
    // shows up as a difference. With three items of which one had no bet id, Poslano is 3 and the
    // slip holds 2, and the user is asked.
    const bool polozkyOK = Slip.Polozek == Poslano;
    const bool kursOK = KursVzdy || OddsWithinTolerance(Slip.Kurs, Ocekavany, S_.Settings.AutoVsaditKurs);
    // A matching slip returns true without looking at the window, so a caller that goes on to
    // write a stake has to test the window itself.
    if (polozkyOK && kursOK)
        return true;
    if (!Okno60(Okno))
        return false;
    // With JenViditelne a hidden window lets a differing slip through without a question. bwin
    // therefore tests the visibility again before it writes the stake.
    if (JenViditelne && !Okno->isVisible())
        return true;
    // Type 1 reports a wrong number of items and type 2 wrong odds only. When both differ the
    // number of items wins.
    return CheckPlacedTicket(Okno, polozkyOK ? 2 : 1, JakTik);
}

// ---------------------------------------------------------------- bwin

TWWWInfo* TFVsazTik::Otevribwin()
{
    // A guarded pointer, since the window can be closed during the waits below; it then becomes
    // null and the second navigation is left out.
    QPointer<TWWWInfo> w;
    // Without AutoVsadit no open window is looked for, so each call makes a new one.
    if (S_.Settings.AutoVsadit)
        w = qobject_cast<TWWWInfo*>(FindWebWindow(QStringLiteral("bwin")));
    if (w) {
        // The reused window must become the shared WebPageWindow, because VymazTiketbwin takes its
        // window from there and not from a parameter.
        WebOkna(S_).WebPageWindow = w;
        OznacFormular(WWWInfoFormNumber);
        w->raise();
        w->activateWindow();
    } else {
        w = NoveWebPageWindow(S_);
        w->setCaption(QStringLiteral("bwin"));
        w->Show();
        w->Stazeno = false;
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int sirka = screen ? screen->geometry().width() : 1280;
        // On a screen 1280 wide the window gets the full 1150; on one 1024 wide it gets 924, which
        // leaves a margin of 100.
        w->resize(sirka < 1150 ? sirka - 100 : 1150, 550);
        w->move(0, 0);
    }
    const QString host = siteHost(S_, QStringLiteral("bwin"));
    w->Cas->start();
    w->Stazeno = false;
    w->Jdi(host + u'/', false);
    WaitScaled(S_, 3);
    if (w)
        w->Jdi(host + QStringLiteral("/en/sportsbook.aspx"), false);
    WaitScaled(S_, 7);
    return w;
}

void TFVsazTik::VymazTiketbwin()
{
    // Works on the shared window that Otevribwin set. The slip lives in the frame BetSlipIframe1,
    // so the sportsbook page must be loaded before this runs. The wait is kept even when the
    // window is gone.
    QPointer<TWWWInfo> w = WebOkna(S_).WebPageWindow.data();
    if (Okno60(w)) {
        w->Stazeno = false;
        w->Cas->start();
        w->Jdi(QStringLiteral("javascript:BetSlipIframe1.DoAction('removeall')"), false);
    }
    WaitScaled(S_, 7);
}

// Clears the slip, adds the items one by one through the page's script, reads the slip's frame
// back and writes the stake if the check lets it. The bet itself is not submitted; that stays with
// the user.
void TFVsazTik::PosliDoBAW(int IDKancl)
{
    const auto tiket = zacni(*this);
    if (!tiket)
        return;
    TData& d = S_.RequireData();
    const QList<TPolozkaTiketu> polozky = ItemsToSend(tiket->Kod);
    QPointer<TWWWInfo> w = Otevribwin();
    SetWaitCursor();
    QString seznam;
    int poslano = 0;
    bool pridano = false;
    for (const TPolozkaTiketu& p : polozky) {
        // Closing or hiding the window ends the sending. The items not reached are then missing
        // from both poslano and the summary.
        if (!Okno60(w) || !w->isVisible())
            break;
        // The slip is cleared just once: poslano is still 0 only in the first pass, and it rises
        // right after this even if the first item is then skipped.
        if (poslano == 0)
            VymazTiketbwin();
        seznam += radekPolozky(p.CisloUdalosti + QStringLiteral("  "), p);
        ++poslano;
        QString udalost, sazka;
        // A correct score such as 2:1 has no row among the ordinary identifiers, so its score code
        // is looked up in the special odds. Both parts go into the script call without quotes, and
        // if either fails SafeScriptId the bet id is cleared and the item is skipped.
        if (p.TypSazky == 34 && p.Tip.contains(u':')) {
            if (const auto klic = KodSkore(p.Tip, u':')) {
                RozdelIDK(SpecialniIDK(p.KodZapasu, tiket->Kancelar, 34, *klic), udalost, sazka);
                if (!SafeScriptId(udalost) || !SafeScriptId(sazka))
                    sazka.clear();
            }
        } else {
            sazka = LookUpBetId(p, IDKancl, udalost);
        }
        // Keeps the part before the first slash: 123/456 becomes 123, and an identifier without a
        // slash stays as it is.
        udalost = udalost.section(u'/', 0, 0);
        // A match that has started is not added.
        const auto [datum, cas] = datumACas(d, p.KodUdalosti);
        // A match of today with cas 0.75 counts as started once Now() - Today() is above 0.75; at
        // exactly 0.75 it is still added. An earlier date always counts as started.
        const bool zacal = datum < Today() || (datum == Today() && Now() - Today() > cas);
        if (sazka.isEmpty() || zacal)
            continue;
        if (Okno60(w)) {
            w->Cas->start();
            w->Stazeno = false;
            w->Jdi(QStringLiteral("javascript:AddBetSlipInfo('") + KursSTeckou(p.Kurs) + QStringLiteral("', ") + udalost
                       + QStringLiteral(", ") + sazka + QStringLiteral(", 'True', 0, 0)"),
                   false);
        }
        WaitScaled(S_, 2.5);
        WaitScaled(S_, 0.5);
        // Unlike poslano, this is set only for an item that got past the skips above. The stake
        // below needs both, so nothing is staked when every item was skipped.
        pridano = true;
    }
    WaitScaled(S_, 3);
    const bool system = tiket->TypTiketu == 1 || tiket->TypTiketu == 2;
    TSlip slip;
    // The slip is read before the switch to system mode below, so the markers always meet the slip
    // in the mode in which the items were added.
    if (Okno60(w) && w->isVisible())
        slip = prectiSlip(w->Zobraz->frameBodyHtml({QStringLiteral("BetSlipIframe1")}), QStringLiteral("bwin"));
    if (system && Okno60(w) && w->isVisible()) {
        w->Jdi(QStringLiteral("javascript:frames.BetSlipIframe1.ChangeBetMode('system');void(0);"), false);
        WaitScaled(S_, 1);
    }
    const QString jakTik = kurs00(tiket->Kurs) + u'\r' + seznam;
    // The window is tested again after the check because the dialog waits for the user, who may
    // close or hide the window meanwhile. For a system ticket only the number of items is
    // compared, as its odds count as correct.
    if (KontrolaSlipu(w, slip, poslano, OcekavanyKurs(*tiket), system, jakTik, true) && poslano > 0 && pridano
        && Okno60(w) && w->isVisible()) {
        w->Zobraz->runScriptSync(QStringLiteral("frames.BetSlipIframe1.document.getElementById('BetSlip1_BetSlipInfoControl1_Stake').value = ")
                                 + ScriptString(textVkladu(tiket->NVklad)));
        WaitScaled(S_, 2);
    }
    FinishPlacement(w, QStringLiteral("bwin"));
}

// ---------------------------------------------------------------- Fortuna

void TFVsazTik::PosliDoFortunySK(int IDKancl) { PosliDoFortuny(QStringLiteral("SK"), IDKancl); }
void TFVsazTik::PosliDoFortunyHR(int IDKancl) { PosliDoFortuny(QStringLiteral("HR"), IDKancl); }
void TFVsazTik::PosliDoProfesjonalu(int IDKancl) { PosliDoFortuny(QStringLiteral("PL"), IDKancl); }

// Adds each item by an address, checks that the site took it, sets the ticket's mode and groups,
// and then fills the stakes on the main page. A code other than the empty one, SK, HR or PL
// returns before anything is started. The ticket is not submitted here.
void TFVsazTik::PosliDoFortuny(const QString& lg, int IDKancl)
{
    // The country sites the combinator drives too: the same host rows and ticket paths.
    if (!lg.isEmpty() && lg != QLatin1String("SK") && lg != QLatin1String("HR") && lg != QLatin1String("PL"))
        return;
    // The code chooses the whole set of site data: SK gives the key "Fortuna SK", and the result
    // supplies the caption's ending, the bookmaker whose host is read and the path of the ticket
    // pages.
    const TFortunaTiket f = FortunaTiket(lg.isEmpty() ? QStringLiteral("Fortuna") : QStringLiteral("Fortuna ") + lg);
    const QString titul = QStringLiteral("Fortuna") + f.Pripona;
    const QString host = siteHost(S_, f.Kancelar);
    const QString tiketAdresa = host + f.Tiket;
    const auto tiket = zacni(*this);
    if (!tiket)
        return;
    TData& d = S_.RequireData();
    const QList<TPolozkaTiketu> polozky = ItemsToSend(tiket->Kod);
    QPointer<TWWWInfo> w;
    // The waits run even when the window is already closed, so the window has to be tested again
    // after each call.
    auto jdi = [&](const QString& adresa, double cekej) {
        if (Okno60(w))
            w->Jdi(adresa, false);
        WaitScaled(S_, cekej);
        CekejNaStranku(S_);
    };
    // Gets an entry for each item reached, also for one without a bet id, whose first field is
    // then false. FortunaSkupiny can so tell which items really went to the site.
    QList<TFortunaPolozka> skupiny;
    QString chybne;
    int pridano = 0;
    bool nepotvrzeno = false;
    // The team names in S_.Choice are shared by the whole program and are overwritten for each
    // item, so the old values are kept and put back after the loop. Leave the loop with break, not
    // return, or the last item's names would stay there.
    const QString dom0 = S_.Choice.SpSazkaIDDom, hos0 = S_.Choice.SpSazkaIDHos;
    for (const TPolozkaTiketu& p : polozky) {
        if (S_.Run.Closing)
            break;
        // Special offers are found by the teams' names and the event number.
        S_.Choice.SpSazkaIDDom = p.Domaci;
        S_.Choice.SpSazkaIDHos = p.Hoste;
        QString kod = p.CisloUdalosti;
        QString sazka = d.VratIDK(p.KodZapasu, p.KodD, IDKancl, p.TypSazky, p.Tip, kod);
        if (!SafeScriptId(sazka))
            sazka.clear();
        const QString udalost = p.CisloUdalosti;
        skupiny.append({!sazka.isEmpty(), p.Konstanta, p.OznaceniZap});
        if (sazka.isEmpty())
            continue;
        // The window is made only when the first item with a usable bet id turns up, so a ticket
        // with nothing to send opens none.
        if (!w) {
            w = NoveWebPageWindow(S_);
            w->setCaption(titul);
            w->Show();
            w->Silent = true;
            if (Okno60(w)) {
                w->resize(600, 500);
                w->move(0, 0);
            }
        }
        if (!Okno60(w))
            break;
        // The odds go with the identifiers, so the site learns at what price the item was chosen.
        // The address is put together by QUrlQuery, which takes care of the separators between the
        // values.
        QUrl pridej(tiketAdresa + QStringLiteral("/index$5335-addBet.html"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("action"), QStringLiteral("update_ticket"));
        q.addQueryItem(QStringLiteral("info_id"), udalost);
        q.addQueryItem(QStringLiteral("odds_id"), sazka);
        q.addQueryItem(QStringLiteral("value"), KursSTeckou(p.Kurs));
        pridej.setQuery(q);
        const QString pridejText = pridej.toString(QUrl::FullyEncoded);
        const QString nahled = tiketAdresa + QStringLiteral("/index$5335-updatePopupTicket.html?ticket_id=1&action=update_ticket");
        w->Stazeno = false;
        w->Cas->start();
        w->Silent = false;
        jdi(pridejText, 2.5);
        jdi(nahled, 1.2);
        // The clear button belongs to the ticket page, so that page must already be showing, which
        // is why the item is added and the preview opened first. Clearing removes this item too,
        // hence the second round. Later items must not come here, or they would wipe the ones
        // before them.
        if (pridano == 0) {
            // Items left from an earlier visit go; the first item is added again.
            jdi(QStringLiteral("javascript:document.forms[0].clear.click();void(0);"), 1);
            jdi(pridejText, 3.2);
            jdi(nahled, 1.2);
        }
        ++pridano;
        if (!Okno60(w))
            break;
        // One item the site did not take ends the whole placement before any mode or stake is set,
        // so an incomplete ticket is never prepared for staking.
        if (!FortunaConfirmItem(w, udalost)) {
            chybne += u'\n' + p.Domaci + QStringLiteral(" - ") + p.Hoste;
            nepotvrzeno = true;
            break;
        }
    }
    S_.Choice.SpSazkaIDDom = dom0;
    S_.Choice.SpSazkaIDHos = hos0;
    if (nepotvrzeno) {
        SetDefaultCursor();
        MessageDlg(QStringLiteral("Nelze přidat tip na tiket!") + chybne, mtError, {mbOK});
        return;
    }
    const TFortunaSkupiny s = FortunaSkupiny(tiket->TypTiketu, skupiny);
    // A negative Rezim means there is no mode to set, and the form is left as it is.
    if (pridano > 0 && Okno60(w) && s.Rezim >= 0) {
        const QString rezim = QStringLiteral("javascript:document.forms[0].mode.selectedIndex=%1;void(0);").arg(s.Rezim);
        const QString setBetValue = QStringLiteral("javascript:document.forms[0].setBetValue.click();void(0);");
        // Differs from jdi in that it does not wait for the page, so the steps below add
        // CekejNaStranku themselves where it is wanted.
        auto skript = [&](const QString& adresa, double cekej) {
            if (Okno60(w))
                w->Jdi(adresa, false);
            WaitScaled(S_, cekej);
        };
        const int druh = tiket->TypTiketu;
        skript(rezim, 1);
        skript(setBetValue, druh == 2 ? 2 : 1);
        for (const TFortunaVolba& v : s.Volby) {
            const QString prvek = QStringLiteral("document.forms[0].elements[%1]").arg(v.Prvek);
            // A negative Index means the last option, whose position only the page knows, so the
            // expression is left for the page to work out. For element 5 the text becomes
            // (document.forms[0].elements[5].options.length-1).
            const QString index = v.Index < 0 ? QStringLiteral("(") + prvek + QStringLiteral(".options.length-1)")
                                              : QString::number(v.Index);
            skript(QStringLiteral("javascript:") + prvek + QStringLiteral(".selectedIndex=") + index + QStringLiteral(";void(0);"),
                   druh == 8 ? 0.4 : 0.5);
            if (druh != 8)
                CekejNaStranku(S_);
        }
        // The form is confirmed again after the groups are chosen: type 2 sets the mode once more
        // and then the values, type 8 only the values, and the other types just wait.
        if (druh == 2) {
            skript(rezim, 1);
            skript(setBetValue, 0);
            CekejNaStranku(S_);
            WaitScaled(S_, 1.5);
        } else if (druh == 8) {
            skript(setBetValue, 0);
            CekejNaStranku(S_);
            WaitScaled(S_, 0.5);
            WaitScaled(S_, 0.5);
        } else {
            CekejNaStranku(S_);
            WaitScaled(S_, 0.5);
        }
    }
    if (Okno60(w) && w->isVisible()) {
        WaitScaled(S_, 2.5);
        // The stake fields and the recount button used below are looked for on the site's main
        // page, not on the ticket pages, so the window has to go there first.
        jdi(host + u'/', 3);
        if (Okno60(w) && (tiket->TypTiketu == 1 || tiket->TypTiketu == 2)) {
            const QList<double> a = vkladySkupin(d, tiket->Kod);
            // The field names count from 0 and the groups from 1: group 3 takes a[2], the column
            // A3, and writes it to summary_bet_value_1_2. Both limits are needed, since the list
            // is empty when the ticket's row is gone.
            for (int g = 1; g <= s.Skupin && g <= a.size(); ++g) {
                if (Okno60(w))
                    w->Zobraz->setElementValue(QStringLiteral("summary_bet_value_1_%1").arg(g - 1), FortunaStakeText(a[g - 1]));
                WaitScaled(S_, 0.4);
            }
        } else if (Okno60(w)) {
            w->Zobraz->setElementValue(QStringLiteral("summary_bet_value_1_0"), FortunaStakeText(tiket->NVklad));
        }
        WaitScaled(S_, 1);
        // The recount comes after all the stakes are in, so the page's totals take in every group.
        if (Okno60(w))
            w->Zobraz->clickElement(QStringLiteral("summary-1-recount"));
        WaitScaled(S_, 1);
        if (Okno60(w))
            w->resize(1000, w->height());
    }
    SetDefaultCursor();
    if (Okno60(w) && pridano > 0)
        w->setCaption(titul + QStringLiteral(" - OK"));
}

// ---------------------------------------------------------------- Sazka

void TFVsazTik::PosliDoSazky(int IDKancl)
{
    const auto tiket = zacni(*this);
    if (!tiket)
        return;
    const QList<TPolozkaTiketu> polozky = ItemsToSend(tiket->Kod);
    // Looks an item up as if it were of another bet type. It works on a copy, so the ticket's own
    // item keeps its type for the later steps.
    auto sazkaTypu = [&](const TPolozkaTiketu& p, int typ) {
        TPolozkaTiketu q = p;
        q.TypSazky = typ;
        QString udalost;
        return LookUpBetId(q, IDKancl, udalost);
    };
    QString seznam;
    int poslano = 0;
    QList<std::pair<TPolozkaTiketu, QString>> sazky;
    for (const TPolozkaTiketu& p : polozky) {
        ++poslano;
        seznam += radekPolozky(QString(), p);
        QString udalost;
        QString sazka = LookUpBetId(p, IDKancl, udalost);
        // An item of type 1 without an identifier is tried once more as type 50. If that fails too
        // it stays out of sazky but remains counted in poslano, so the check reports it.
        if (sazka.isEmpty() && p.TypSazky == 1)
            sazka = sazkaTypu(p, 50);
        if (!sazka.isEmpty())
            sazky.append({p, sazka});
    }
    const QString host = siteHost(S_, QStringLiteral("Sazka"));
    QPointer<TWWWInfo> w;
    if (!sazky.isEmpty()) {
        w = NoveWebPageWindow(S_);
        w->setCaption(QStringLiteral("Sazka"));
        w->Show();
        w->resize(880, 600);
        w->move(0, 0);
        NavigateAndWait(w, host + u'/', 5);
        TWebOkna& okna = WebOkna(S_);
        // The coupon is cleared only when the shared state says the site was opened before in this
        // run of the program.
        if (okna.SazkaVisited && Okno60(w))
            NavigateAndWait(w, QStringLiteral("javascript:ClearCoupon();"), 2, false);
        okna.SazkaVisited = true;
    }
    for (const auto& [p, sazka] : sazky) {
        if (!Okno60(w))
            break;
        QString radek;
        // The row is the part of the bet id before the first underscore. Type 1 has it in its own
        // id, while other types take it from the match's type 1 bet; type 50 falls back to its own
        // id when there is none.
        if (p.TypSazky == 1) {
            radek = sazka.section(u'_', 0, 0);
        } else {
            radek = sazkaTypu(p, 1).section(u'_', 0, 0);
            if (radek.isEmpty() && p.TypSazky == 50)
                radek = sazka.section(u'_', 0, 0);
        }
        QUrl detail(host + QStringLiteral("/RowDetail.aspx"));
        QUrlQuery q;
        // The address wants the row without its first character: from an id such as r123_1 the row
        // is r123 and rowid gets 123.
        q.addQueryItem(QStringLiteral("rowid"), radek.mid(1));
        detail.setQuery(q);
        NavigateAndWait(w, detail.toString(QUrl::FullyEncoded), 3);
        if (!Okno60(w))
            break;
        // The item's detail page must be loaded first, as rc is a function of that page. It gets
        // the whole bet id, not just the row.
        NavigateAndWait(w, QStringLiteral("javascript:rc(") + ScriptString(sazka) + QStringLiteral(");"), 1, false);
        CekejNaStranku(S_);
    }
    if (w) {
        WaitScaled(S_, 3);
        CekejNaStranku(S_);
        // The stake goes in before the check.
        if (Okno60(w))
            w->Zobraz->setElementValue(QStringLiteral("amount"), textVkladu(tiket->NVklad));
        CekejNaStranku(S_);
        if (Okno60(w)) {
            const TSlip slip = prectiSlip(w->Zobraz->elementHtml(QStringLiteral("CouponControlContent")), QStringLiteral("Sazka"));
            // The stake is already in the coupon and no step but the finish follows, so the answer
            // is not used.
            KontrolaSlipu(w, slip, poslano, OcekavanyKurs(*tiket), false, kurs00(tiket->Kurs) + u'\r' + seznam, true);
        }
    }
    FinishPlacement(w, QStringLiteral("Sazka"));
}

// ---------------------------------------------------------------- Bet-At-Home

void TFVsazTik::PosliDoBetAtHome(int IDKancl)
{
    const auto tiket = zacni(*this);
    if (!tiket)
        return;
    TData& d = S_.RequireData();
    const QList<TPolozkaTiketu> polozky = ItemsToSend(tiket->Kod);
    QPointer<TWWWInfo> w = NoveWebPageWindow(S_);
    w->setCaption(QStringLiteral("Bet-At-Home"));
    w->Show();
    const auto row = WebKancelar(S_, QStringLiteral("Bet-At-Home"));
    QUrl vstup((row ? row->Host : QString()) + QStringLiteral("/affiliate.aspx"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("aid"), row ? row->Partner : QString());
    vstup.setQuery(q);
    NavigateAndWait(w, vstup.toString(QUrl::FullyEncoded) + u'&' + BetAtHomeJazyk(SystemLanguageSlovak()), 6.5);
    // The removal runs before the first item, so that items left in the site's slip from an
    // earlier visit do not count in the check.
    if (Okno60(w))
        w->Zobraz->callFunction(QStringLiteral("frames.FrameBetslip.f_BetslipShortCut"), {QStringLiteral("removeall")});
    WaitScaled(S_, 1);
    QString seznam;
    int poslano = 0;
    for (const TPolozkaTiketu& p : polozky) {
        seznam += radekPolozky(p.CisloUdalosti + QStringLiteral("  "), p);
        ++poslano;
        // The row read is always that of bet type 1, whatever the item's type; the tip alone
        // decides which of its K columns holds the identifier.
        const auto r = idkRadek(d, p.KodZapasu, IDKancl, 1);
        const auto tip = BetAtHomeTip(p.Tip);
        // A tip the site's table does not list has nothing to send.
        if (!r || !tip)
            continue;
        // The order of the arguments is fixed by the site's function. The last one carries its own
        // apostrophes inside the text, so a code 1 arrives as '1' with the quotes.
        if (Okno60(w))
            w->Zobraz->callFunction(QStringLiteral("frames.FrameContent.f_addToBetslip"),
                                    {QStringLiteral("this"), r->K.value(tip->Sloupec), KursSTeckou(p.Kurs),
                                     p.Domaci + QStringLiteral(" - ") + p.Hoste, tip->Strana, r->ID, QStringLiteral("True"), 3,
                                     QStringLiteral("Tip"), u'\'' + tip->Kod + u'\''});
        WaitScaled(S_, 0.75);
        CekejNaStranku(S_);
    }
    // The combination tab for a ticket of two or more items.
    if (polozky.size() >= 2 && Okno60(w)) {
        w->Zobraz->callFunction(QStringLiteral("frames.FrameBetslip.f_tabClicked"), {QStringLiteral("tabK")});
        WaitScaled(S_, 0.5);
        CekejNaStranku(S_);
    }
    if (Okno60(w)) {
        const TSlip slip = prectiSlip(w->Zobraz->frameBodyHtml({QStringLiteral("FrameBetslip")}), QStringLiteral("Bet-At-Home"));
        // The last argument is false, so the question is asked even when the window is hidden. The
        // stake is written only after a match or the user's consent.
        if (KontrolaSlipu(w, slip, poslano, OcekavanyKurs(*tiket), false, kurs00(tiket->Kurs) + u'\r' + seznam, false)) {
            const QString vklad = ScriptString(textVkladu(tiket->NVklad));
            // The slip has two stake fields, each with its own setter. A value written by a script
            // does not raise the page's change event, so the setter is called right after it to
            // let the page take the stake over.
            for (const char* pole : {"fK_stakePerRow", "fE_stakePerRowInput"}) {
                if (!Okno60(w))
                    break;
                const QString id = QLatin1String(pole);
                const QString funkce = id == QLatin1String("fK_stakePerRow") ? QStringLiteral("fK_setStakePerRow")
                                                                             : QStringLiteral("fE_setStakePerRowInput");
                w->Zobraz->runScriptSync(QStringLiteral("(function(){var f = frames.FrameBetslip; f.document.getElementById('%1').value = %2;"
                                                        " f.%3(f.document.frmMain.%1);})()")
                                             .arg(id, vklad, funkce));
            }
        }
    }
    FinishPlacement(w, QStringLiteral("Bet-At-Home"));
}

// ---------------------------------------------------------------- SportingBet

void TFVsazTik::PosliDoSportingBet(int IDKancl)
{
    const auto tiket = zacni(*this);
    if (!tiket)
        return;
    TData& d = S_.RequireData();
    QString seznam;
    int poslano = 0;
    struct TSazka {
        TPolozkaTiketu p;
        QString sazka;
        TIDKRadek radek;
    };
    QList<TSazka> sazky;
    // All identifiers are found before the window opens, so a ticket with nothing to send does not
    // load the site at all.
    for (const TPolozkaTiketu& p : ItemsToSend(tiket->Kod)) {
        if (S_.Run.Closing)
            break;
        QString udalost;
        const QString sazka = LookUpBetId(p, IDKancl, udalost);
        seznam += radekPolozky(QStringLiteral("  "), p);
        ++poslano;
        const auto r = idkRadek(d, p.KodZapasu, IDKancl, p.TypSazky);
        // The tip becomes part of an element's name in the script below, so it must pass the same
        // check as an identifier. The row is needed as well, since the event's address is built
        // from it.
        if (!sazka.isEmpty() && r && SafeScriptId(p.Tip))
            sazky.append({p, sazka, *r});
    }
    const auto row = WebKancelar(S_, QStringLiteral("SportingBet"));
    const QString host = row ? row->Host : QString();
    QPointer<TWWWInfo> w;
    if (!sazky.isEmpty()) {
        w = NoveWebPageWindow(S_);
        w->setCaption(QStringLiteral("SportingBet"));
        w->Show();
        w->resize(1000, 500);
        w->move(0, 0);
        w->Stazeno = false;
        QUrl klik(host + QStringLiteral("/processing/clickthrgh.asp"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("btag"), row ? row->Partner : QString());
        klik.setQuery(q);
        NavigateAndWait(w, klik.toString(QUrl::FullyEncoded), 4);
        WaitScaled(S_, 5);
        CekejNaStranku(S_);
        if (Okno60(w))
            w->Jdi(QStringLiteral("javascript:control.betBasket.removeAll();"), false);
        WaitScaled(S_, 1);
    }
    for (const TSazka& s : sazky) {
        if (!Okno60(w))
            break;
        // ID1 may hold a group and an event joined by a slash: 12/345 gives group 12 and event
        // 345. Without a slash the whole value is the group.
        const QString skupina = s.radek.ID1.contains(u'/') ? s.radek.ID1.section(u'/', 0, 0) : s.radek.ID1;
        // An empty event number still goes as "eventNo=".
        const QString udalost = s.radek.ID1.contains(u'/') ? s.radek.ID1.section(u'/', 1) : QStringLiteral("");
        QUrl akce(host + QStringLiteral("/t/eventbrowsing/sportsAction.aspx"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("sportGroupIds"), skupina);
        q.addQueryItem(QStringLiteral("action"), QStringLiteral("EVALLMARKETS"));
        q.addQueryItem(QStringLiteral("ecNo"), s.radek.ID);
        q.addQueryItem(QStringLiteral("sportNo"), skupina);
        q.addQueryItem(QStringLiteral("eventNo"), udalost);
        q.addQueryItem(QStringLiteral("setOddsFormat"), QStringLiteral("EU"));
        akce.setQuery(q);
        NavigateAndWait(w, akce.toString(QUrl::FullyEncoded), 6.5);
        if (!Okno60(w))
            break;
        w->Stazeno = false;
        // The name of the page's selection is made of the bet id and the tip: for bet 777 and tip
        // 1 the script clicks bk_777_mk_sel1. The event page must be open for that element to
        // exist.
        w->Jdi(QStringLiteral("javascript:bk_") + s.sazka + QStringLiteral("_mk_sel") + s.p.Tip + QStringLiteral(".click();"), false);
        WaitScaled(S_, 2);
    }
    if (w) {
        // Returns to the main page, where the basket is read. This placement fills in no stake;
        // that is left to the user.
        NavigateAndWait(w, host + u'/', 10);
        if (Okno60(w)) {
            const TSlip slip = prectiSlip(w->Zobraz->elementHtml(QStringLiteral("betBasket")), QStringLiteral("SportingBet"));
            KontrolaSlipu(w, slip, poslano, OcekavanyKurs(*tiket), false, kurs00(tiket->Kurs) + u'\r' + seznam, false);
        }
    }
    FinishPlacement(w, QStringLiteral("SportingBet"));
}

// ---------------------------------------------------------------- Unibet

void TFVsazTik::PosliDoUnibet(int IDKancl)
{
    // Opens the identifier table itself instead of going through zacni, so the wait cursor is not
    // yet on and a missing ticket can simply return.
    if (TData* d = S_.Data.get(); d && !d->IDK.active())
        d->IDK.open();
    const auto tiket = NactiTiket(KodTiketu);
    if (!tiket)
        return;
    const QString host = siteHost(S_, QStringLiteral("Unibet"));
    QPointer<TWWWInfo> w = NoveWebPageWindow(S_);
    w->setCaption(QStringLiteral("Unibet"));
    w->Show();
    NavigateAndWait(w, host + QStringLiteral("/betting"), 15);
    if (Okno60(w))
        NavigateAndWait(w, QStringLiteral("javascript:showBetOffers('1');"), 5, false);
    TWebOkna& okna = WebOkna(S_);
    if (okna.UnibetVisited && Okno60(w))
        NavigateAndWait(w, QStringLiteral("javascript:resetCoupon();"), 2, false);
    okna.UnibetVisited = true;
    SetWaitCursor();
    QString seznam;
    int poslano = 0;
    for (const TPolozkaTiketu& p : ItemsToSend(tiket->Kod)) {
        seznam += radekPolozky(QStringLiteral("  "), p);
        ++poslano;
        QString sazka;
        // Correct scores are read with a dash here, as in 2-1, while bwin reads them with a colon.
        // The identifier found goes through bare, which empties it when it may not stand unquoted
        // in a script.
        if (p.TypSazky != 34) {
            QString udalost;
            sazka = LookUpBetId(p, IDKancl, udalost);
        } else if (const auto klic = KodSkore(p.Tip, u'-')) {
            sazka = bare(SpecialniIDK(p.KodZapasu, tiket->Kancelar, p.TypSazky, *klic));
        } else {
            qWarning("Unibet: the exact-score tip of match %d is not two whole numbers; the item is skipped.", p.KodZapasu);
        }
        // The 1.50 is the same for every item and is not the ticket's price; the real odds come in
        // only when the slip is read back and compared.
        if (!sazka.isEmpty() && Okno60(w))
            NavigateAndWait(w, QStringLiteral("javascript:CouponForm.addOutcome(") + sazka + QStringLiteral(",1.50);"), 1.5, false);
    }
    WaitScaled(S_, 3);
    CekejNaStranku(S_);
    if (Okno60(w))
        NavigateAndWait(w, host + QStringLiteral("/betting"), 5);
    if (Okno60(w)) {
        const TSlip slip = prectiSlip(w->Zobraz->bodyHtml(), QStringLiteral("Unibet"));
        KontrolaSlipu(w, slip, poslano, OcekavanyKurs(*tiket), false, kurs00(tiket->Kurs) + u'\r' + seznam, false);
    }
    FinishPlacement(w, QStringLiteral("Unibet"));
}

// ---------------------------------------------------------------- Synot Tip

void TFVsazTik::PosliDoSynotuNove(int IDKancl)
{
    const auto tiket = NactiTiket(KodTiketu);
    if (!tiket)
        return;
    TData& d = S_.RequireData();
    const QList<TPolozkaTiketu> polozky = ItemsToSend(tiket->Kod);
    // Tested before the window opens, so a ticket that is too long leaves the site and the cursor
    // untouched.
    if (polozky.size() > SynotMaxPolozek) {
        MessageDlg(QStringLiteral("Tiket má více než %1 zápasů, Synot Tip jej nepřijme. Nic nebylo odesláno.").arg(SynotMaxPolozek),
                   mtError, {mbOK});
        return;
    }
    if (!d.IDK.active())
        d.IDK.open();
    QPointer<TWWWInfo> w = NoveWebPageWindow(S_);
    w->setCaption(QStringLiteral("Synot Tip"));
    w->Show();
    const QString host = siteHost(S_, QStringLiteral("Synot Tip"));
    NavigateAndWait(w, host + QStringLiteral("/sazka-tip-kodem/"), 11);
    auto skript = [&](const QString& adresa, double cekej) {
        if (Okno60(w))
            w->Jdi(QStringLiteral("javascript:") + adresa, false);
        WaitScaled(S_, cekej);
        CekejNaStranku(S_);
    };
    // The order matters: the old ticket is emptied, a new one is begun and its kind is set, all
    // before the first item goes in. Kinds 1 and 2 are system tickets and get mode 1, the rest
    // mode 0.
    skript(QStringLiteral("sazkaSmazObsahTiketu(false);"), 1);
    skript(QStringLiteral("sazkaNastavNovyTiketNove();void(0);"), 1);
    SetWaitCursor();
    const int druh = tiket->TypTiketu;
    const bool system = druh == 1 || druh == 2;
    skript(QStringLiteral("sazkaZmenSazenku(%1);").arg(system ? 1 : 0), 1.5);

    const QString formular = QStringLiteral("document.sazka_pridat_tip_kodem_form.");
    // The old tip is emptied before the new code goes in, so a code never stands beside the tip of
    // the item before it. The tip follows only after a longer wait.
    auto vyplnPolozku = [&](const QString& kod, const QString& tip) {
        skript(formular + QStringLiteral("sazka_tip.value='';void(0);"), 0.5);
        skript(formular + QStringLiteral("sazka_kod.value=") + ScriptString(kod) + QStringLiteral(";void(0);"), 1.5);
        skript(formular + QStringLiteral("sazka_tip.value=") + ScriptString(tip) + QStringLiteral(";void(0);"), 0.5);
    };
    auto kodPolozky = [&](const TPolozkaTiketu& p) {
        return d.VratCisloUd(p.KodZapasu, IDKancl, p.TypSazky, datumACas(d, p.KodUdalosti).first);
    };
    QStringList kody;
    QString seznam;
    QString predchozi;
    for (const TPolozkaTiketu& p : polozky) {
        const QString kod = p.TypSazky == 34 ? p.CisloUdalosti : kodPolozky(p);
        // Takes the code of each item, bankers and items without a code included, because
        // PrectiSynotSlip gets this list to decide whether everything is on the slip.
        kody.append(kod);
        seznam += radekPolozky(p.CisloUdalosti + QStringLiteral("  "), p);
        if (p.Konstanta)
            continue;
        if (!kod.isEmpty() && Okno60(w)) {
            vyplnPolozku(kod, p.Tip);
            // The group field depends on the item's mark and on the mark before it, so the items
            // must be sent in the ticket's order and predchozi kept up to date after each one.
            if (system)
                skript(formular + SynotSkupina(druh, p.OznaceniZap, predchozi) + QStringLiteral(".checked='true';void(0);"), 0.5);
            skript(QStringLiteral("sazkaPridejTipZKodu();"), 3.2);
        }
        predchozi = p.OznaceniZap;
    }
    // Bankers of a system ticket come after the groups.
    if (system) {
        for (const TPolozkaTiketu& p : polozky) {
            if (!p.Konstanta)
                continue;
            const QString kod = kodPolozky(p);
            if (!kod.isEmpty() && Okno60(w)) {
                vyplnPolozku(kod, p.Tip);
                skript(formular + QStringLiteral("typ_skupiny_3.checked='true';void(0);"), 0.5);
                predchozi.clear();
                skript(QStringLiteral("sazkaPridejTipZKodu();"), 1.5);
            }
            predchozi = p.OznaceniZap;
        }
    }
    WaitScaled(S_, 1);
    CekejNaStranku(S_);

    // The read-back; a slip that cannot be read skips the check and never lets the ticket go
    // automatically.
    bool precteno = false, vseOK = false, telefon = false;
    if (Okno60(w)) {
        // When the slip's element is missing the script fails or gives no text. The block below is
        // then skipped and precteno stays false, which rules out the automatic submission.
        const zweb::ScriptResult html = w->Zobraz->runScriptSync(QStringLiteral("document.getElementById('sazenka_obsah').innerHTML"));
        if (html.ok && html.value.typeId() == QMetaType::QString) {
            precteno = true;
            const TSynotSlip slip = PrectiSynotSlip(zweb::htmlLines(html.value.toString()), kody);
            telefon = slip.Telefon;
            // Odds are compared only for type 0; for the other types it is enough that all items
            // were found.
            const bool kursOK = druh != 0 || OddsWithinTolerance(slip.Kurs, tiket->Kurs, S_.Settings.AutoVsaditKurs);
            vseOK = slip.VseNalezeno && kursOK;
            if (!vseOK) {
                if (!CheckPlacedTicket(w, slip.VseNalezeno ? 2 : 1, kurs00(tiket->Kurs) + u'\r' + seznam)) {
                    FinishPlacement(w, QStringLiteral("Synot Tip"));
                    return;
                }
                // The user's consent counts the same as a matching slip, so with AutoVsadit on a
                // ticket confirmed in the dialog can still be submitted below.
                vseOK = true;
            }
        }
    }
    if (Okno60(w) && w->isVisible()) {
        if (telefon) {
            // The number is asked for only after the slip showed that the site wants it. An empty
            // number leaves the site's field alone.
            const QString cislo = TelefonSynotTip ? TelefonSynotTip() : QString();
            if (!cislo.isEmpty())
                skript(QStringLiteral("sazkaAktualizujCisloTelefonu(") + ScriptString(SynotTelefon(cislo)) + u')', 1);
        }
        // A system ticket gets no stake here: only the site's slip box is shown and the user fills
        // in the groups. The others get their stake and then a recount, which must follow it.
        if (system) {
            WaitScaled(S_, 2);
            CekejNaStranku(S_);
            if (Okno60(w))
                w->Jdi(QStringLiteral("javascript:ukazSideBoxSazenky();"), false);
        } else if (Okno60(w) && w->isVisible()) {
            skript(QStringLiteral("document.sazka_form.sazka_castka.value=") + ScriptString(textVkladu(tiket->NVklad))
                       + QStringLiteral(";void(0);"),
                   1);
            skript(QStringLiteral("prepocitejVklad(true);void(0);"), 1);
            // The one place among these placements that submits a bet. It needs all of this
            // together: no phone request, type 0, AutoVsadit on, a slip that was read and matched
            // or was confirmed, and a window still open. Weakening any condition could stake real
            // money without a check.
            if (!telefon && druh == 0 && S_.Settings.AutoVsadit && precteno && vseOK && Okno60(w)) {
                qInfo("Synot Tip: ticket %d submitted automatically.", tiket->Kod);
                skript(QStringLiteral("sazkaVsadTiket();void(0);"), 2);
            }
        }
    }
    FinishPlacement(w, QStringLiteral("Synot Tip"));
}
