// Tipsport, Sazka and Tipos: opening their sites with an emptied ticket, and the Tipsport
// placement.
#include "ui/web/VsazTiket.h"

#include "domain/web/WebSazeni.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/common/WebText.h"
#include "ui/web/wwwin.h"

#include <QTimer>

namespace {

QString siteStart(Session& S, const QString& name)
{
    // An office that is not found gives an empty address.
    const auto row = WebKancelar(S, name);
    return row ? row->Host + row->Vstup : QString();
}

// The stake as the site's script takes it: a number with a decimal point ("#.##").
QString stakeText(double v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

}  // namespace

// Reuses an open window with this title only under AutoVsadit, otherwise makes a new one. Kroky
// and Cekani are paired by index, so Cekani needs at least as many entries. The result is null if
// the window was closed during the steps.
TWWWInfo* TFVsazTik::otevriSazkovku(const QString& Titul, const QString& Start, double Cekej, const QStringList& Kroky,
                                    const QList<double>& Cekani, const QString& Vyprazdni, bool Prvni)
{
    QPointer<TWWWInfo> w;
    bool novy = false;
    // A window with the same title but of another class gives null from the cast, and a new one is
    // made.
    if (S_.Settings.AutoVsadit)
        w = qobject_cast<TWWWInfo*>(FindWebWindow(Titul));
    if (w) {
        WebOkna(S_).WebPageWindow = w;
        w->raise();
        w->activateWindow();
    } else {
        w = NoveWebPageWindow(S_);
        novy = true;
        if (FormularVytvoren(WWWInfoFormNumber)) {
            w->resize(880, 600);
            w->move(0, 0);
            w->setCaption(Titul);
        }
    }
    w->Show();
    // Each step acts on this window while it is open; the page-loaded flag is left as it is.
    auto krok = [this, &w](const QString& adresa, double cekej) {
        // w is captured by reference, so this sees a window closed during an earlier step; it is
        // tested again below because the wait may outlast it.
        if (!w)
            return;
        w->Jdi(adresa, false);
        WaitScaled(S_, cekej);
        if (w)
            CekejNaStranku(S_);
    };
    // A reused window skips the start page unless Prvni asks for it; the emptying step after this
    // block is run in both cases.
    if (novy || Prvni) {
        krok(Start, Cekej);
        for (int i = 0; i < Kroky.size(); ++i)
            krok(Kroky[i], Cekani[i]);
    }
    krok(Vyprazdni, 1);
    return w;
}

TWWWInfo* TFVsazTik::OtevriTipsport(bool Prvni, bool Slovensko, bool Polsko)
{
    // Polsko wins if both flags are set. The title made from the suffix is also the name under
    // which the site's address is looked up.
    const QString pripona = Polsko ? QStringLiteral(" PL") : Slovensko ? QStringLiteral(" SK") : QString();
    const QString titul = QStringLiteral("Tipsport") + pripona;
    return otevriSazkovku(titul, siteStart(S_, titul), 5.5,
                          {QStringLiteral("javascript:competitionSelectorFrame.selectAllChkbx();"),
                           QStringLiteral("javascript:competitionSelectorFrame.FilterForm.filterFormViewSelected.click();")},
                          {1, 3}, QStringLiteral("javascript:frames.webtipTicketFrame.TicketClearForm.submit();"), Prvni);
}

TWWWInfo* TFVsazTik::OtevriSazku(bool Prvni)
{
    // No steps between the start page and the emptying, hence the two empty lists.
    return otevriSazkovku(QStringLiteral("Sazka"), siteStart(S_, QStringLiteral("Sazka")), 5, {}, {},
                          QStringLiteral("javascript:ClearCoupon();"), Prvni);
}

TWWWInfo* TFVsazTik::OtevriTipos(bool Prvni)
{
    return otevriSazkovku(QStringLiteral("Tipos"), siteStart(S_, QStringLiteral("Tipos")), 5, {}, {},
                          QStringLiteral("javascript:ClearCoupon();"), Prvni);
}

void TFVsazTik::PosliDoTipsportu(int IDKancl, bool Slovensko, bool Polsko)
{
    Start();
    const auto tiket = NactiTiket(KodTiketu);
    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    // Also covers a missing ticket, which leaves the list empty; from here on tiket can be
    // dereferenced.
    if (polozky.isEmpty()) {
        SetDefaultCursor();
        return;
    }
    const int druh = tiket->TypTiketu;
    const bool kombi = druh == 1 || druh == 2;
    std::optional<QStringList> skupiny = QStringList();
    if (druh == 2) {
        QStringList znacky;
        for (const TPolozkaTiketu& p : polozky)
            znacky.append(p.OznaceniZap);
        // One letter for each item, in the order of polozky. This is done before any window opens,
        // so a refused ticket leaves the site untouched.
        skupiny = TicketGroupLetters(znacky);
        if (!skupiny) {
            SetDefaultCursor();
            MessageDlg(QStringLiteral("Tiket má více než 26 skupin, Tipsport jej nepřijme. Nic nebylo odesláno."), mtError,
                       {mbOK});
            return;
        }
    }
    const QString nazev = Polsko ? QStringLiteral("Tipsport PL") : Slovensko ? QStringLiteral("Tipsport SK")
                                                                            : QStringLiteral("Tipsport");
    QString souhrn;
    int kolik = 0;
    double ocekavany = 1.0;
    QPointer<TWWWInfo> okno;
    bool otevreno = false;
    for (const TPolozkaTiketu& p : polozky) {
        QString udalost;
        const QString sazka = LookUpBetId(p, IDKancl, udalost);
        // The count, summary and odds take in items without an id as well, because the page is
        // compared with the whole ticket. With odds 1.50 and 2.00 and the second id missing, 2
        // items at 3.00 are expected and the page shows 1.
        ++kolik;
        souhrn += p.Domaci + u'-' + p.Hoste + u' ' + p.Tip + QStringLiteral(" (")
            + ztext::formatFloat(QStringLiteral("0.00"), p.Kurs) + QStringLiteral(")\r");
        ocekavany *= p.Kurs;
        if (sazka.isEmpty())
            continue;
        if (!otevreno) {
            // Passing true loads the start page even in a reused window. If no item has an id,
            // nothing is opened.
            okno = OtevriTipsport(true, Slovensko, Polsko);
            otevreno = true;
        }
        if (Okno60(okno)) {
            // Jdi with false does not touch this flag, so it is cleared by hand before the script
            // is sent.
            okno->Stazeno = false;
            okno->Cas->start();
            okno->Jdi(QStringLiteral("javascript:webtipBodyFrame.addEventToTicket(") + ScriptString(udalost) + u','
                          + ScriptString(sazka) + QStringLiteral(");"),
                      false);
            WaitScaled(S_, 2.5);
        }
    }
    // Only the window this placement opened or reused is acted on.
    if (!okno) {
        SetDefaultCursor();
        return;
    }
    if (Okno60(okno) && okno->isVisible()) {
        // void(0) keeps the browser from replacing the page with the value of the call.
        NavigateAndWait(okno, QStringLiteral("javascript:frames.webtipTicketFrame.fillAmount(") + stakeText(tiket->NVklad)
                                  + QStringLiteral(");void(0);"),
                        1, false);
        if (!okno)
            return;
        const TPrectenyTiket r = SavePageHtml(okno, {QStringLiteral("webtipTicketFrame")},
                                              QStringLiteral("<SPAN class=bOpportunityName"),
                                              QStringLiteral("<TD class=bOdd colSpan=3>"));
        // The run stops before the switch to KOMBI, as it does when the user turns down a mismatch
        // below.
        if (!r.ok) {
            FinishPlacement(okno, nazev);
            MessageDlg(QStringLiteral("Tiket na stránce Tipsportu nelze přečíst: ") + r.chyba, mtError, {mbOK});
            return;
        }
        const bool polozkyOK = r.polozek == kolik;
        // For types 1 and 2 the odds are not compared, only the number of items.
        const bool kursOK = kombi || OddsWithinTolerance(r.kurs, ocekavany, S_.Settings.AutoVsaditKurs);
        if (!(polozkyOK && kursOK)) {
            const QString jakTik = ztext::formatFloat(QStringLiteral("0.00"), ocekavany) + u'\r' + souhrn;
            if (!CheckPlacedTicket(okno, polozkyOK ? 2 : 1, jakTik)) {
                FinishPlacement(okno, nazev);
                return;
            }
        }
    }
    if (Okno60(okno) && okno->isVisible() && kombi) {
        // The ticket type is switched first and the groups are assigned after it. The loop tests
        // okno each time, since every call waits and the window may go meanwhile.
        NavigateAndWait(okno, QStringLiteral("javascript:frames.webtipTicketFrame.changeTicketType('KOMBI');"), 3, false);
        for (int i = 0; i < polozky.size() && okno; ++i) {
            const TPolozkaTiketu& p = polozky[i];
            // For type 1 only the bankers get a group.
            if (druh == 1 && !p.Konstanta)
                continue;
            QString udalost;
            const QString sazka = LookUpBetId(p, IDKancl, udalost);
            if (sazka.isEmpty())
                continue;
            // skupiny is filled for type 2 only. Type 1 never indexes it, because the items that
            // get this far are all bankers and take "K". For type 2, i fits both lists.
            const QString skupina = p.Konstanta ? QStringLiteral("K") : (*skupiny)[i];
            NavigateAndWait(okno, QStringLiteral("javascript:frames.webtipTicketFrame.changeGroup(") + udalost + u','
                                      + sazka + QStringLiteral(",'") + skupina + QStringLiteral("');"),
                            1.2, false);
        }
    }
    // okno may be null by now if the window was closed during the group calls.
    FinishPlacement(okno, nazev);
}
