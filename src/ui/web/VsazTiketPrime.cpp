// Placements that put each item on the slip by an address or a script call and leave the rest
// to the user: the dispatch, the steps they share, and the members that call the slip directly.
#include "ui/web/VsazTiket.h"

#include "domain/web/Sazkovky.h"
#include "domain/web/VsazeniPrime.h"
#include "platform/net/Download.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/web/wwwin.h"

#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// A document path of the table as a script expression: frames from the window, the rest from
// the document.
QString dokumentCesta(const QString& cesta)
{
    // A path such as "frames.main.x" becomes "window.frames.main.x", while "forms[0].x" becomes
    // "document.forms[0].x".
    return (cesta.startsWith(QLatin1String("frames.")) ? QStringLiteral("window.") : QStringLiteral("document.")) + cesta;
}

// The ticket's stake as the ticket window shows it ("#.##", the system's decimal separator).
QString textVkladu(double v)
{
    return ztext::formatFloat(QStringLiteral("#.##"), v);
}

}  // namespace

// Looks Z.Metoda up by its text and runs the member found. False means the name has no entry here
// and nothing was done; true means only that the member ran, not that any item reached the slip.
bool TFVsazTik::PosliPrimo(const TZpusobVsazeni& Z, int IDKancl)
{
    using Metoda = void (TFVsazTik::*)(int);
    // Built once, on the first call, and shared by later ones. A placement has to be listed here
    // under the exact text of Z.Metoda to be reachable through this dispatch, and its member must
    // take just the bookmaker number.
    static const QHash<QString, Metoda> metody = {
        {QStringLiteral("PosliDoMilenia"), &TFVsazTik::PosliDoMilenia},
        {QStringLiteral("PosliDoBetWay"), &TFVsazTik::PosliDoBetWay},
        {QStringLiteral("PosliDoChance"), &TFVsazTik::PosliDoChance},
        {QStringLiteral("PosliDoDoxxBetu"), &TFVsazTik::PosliDoDoxxBetu},
        {QStringLiteral("PosliDoVictoryTip"), &TFVsazTik::PosliDoVictoryTip},
        {QStringLiteral("PosliDoSTS"), &TFVsazTik::PosliDoSTS},
        {QStringLiteral("PosliDoTotoMix"), &TFVsazTik::PosliDoTotoMix},
        {QStringLiteral("PosliDoWorldBet"), &TFVsazTik::PosliDoWorldBet},
        {QStringLiteral("PosliDoBet365"), &TFVsazTik::PosliDoBet365},
        {QStringLiteral("PosliDoGB"), &TFVsazTik::PosliDoGB},
        {QStringLiteral("PosliDoTiposu"), &TFVsazTik::PosliDoTiposu},
        {QStringLiteral("PosliDoBetfair"), &TFVsazTik::PosliDoBetfair},
        {QStringLiteral("PosliDoBetClic"), &TFVsazTik::PosliDoBetClic},
        {QStringLiteral("PosliDoNike"), &TFVsazTik::PosliDoNike},
        {QStringLiteral("PosliDoVixBet"), &TFVsazTik::PosliDoVixBet},
        {QStringLiteral("PosliDoLadbrokes"), &TFVsazTik::PosliDoLadbrokes},
        {QStringLiteral("PosliDoStartip"), &TFVsazTik::PosliDoStartip},
        {QStringLiteral("PosliDoBoyle"), &TFVsazTik::PosliDoBoyle},
        {QStringLiteral("PosliDoWillHill"), &TFVsazTik::PosliDoWillHill},
        {QStringLiteral("PosliDoStanJames"), &TFVsazTik::PosliDoStanJames},
        {QStringLiteral("PosliDoBet24"), &TFVsazTik::PosliDoBet24},
    };
    const auto it = metody.constFind(Z.Metoda);
    if (it == metody.cend())
        return false;
    (this->*it.value())(IDKancl);
    return true;
}

TFVsazTik::TStavBehu& TFVsazTik::StavBehu()
{
    // The state lives in the session's cache and is handed out by reference, so the item counters
    // that posliPrimo raises are still there at its next call.
    return S_.Cache<TStavBehu>();
}

// ---- steps shared by these placements ---------------------------------------------------------

void TFVsazTik::otevriIDK()
{
    // Does nothing when there is no data module or the table is already open, so it can be called
    // repeatedly.
    if (TData* d = S_.Data.get(); d && !d->IDK.active())
        d->IDK.open();
}

// Opens the identifier table before the window. The window is returned even when the Okno60 check
// fails, so callers have to check it again before using it.
TWWWInfo* TFVsazTik::okno860(const QString& Caption)
{
    otevriIDK();
    TWWWInfo* w = noveOkno(Caption);
    if (Okno60(w)) {
        w->resize(860, 600);
        w->Silent = true;
    }
    return w;
}

TWWWInfo* TFVsazTik::noveOkno(const QString& Caption)
{
    TWWWInfo* w = NoveWebPageWindow(S_);
    w->setCaption(Caption);
    w->Show();
    return w;
}

// Runs the steps in order on one window. The first failed step without Ignoruj stores its error in
// Chyba, if given, and ends the run with false. When the window is gone the steps are passed over
// but their waits still run, so true does not prove that every step was carried out. The pointer
// is taken by reference to the caller's QPointer, which turns null once the window is destroyed.
bool TFVsazTik::spustKroky(QPointer<TWWWInfo>& w, const QString& Host, const QList<TKrokVsazeni>& Kroky,
                           const THodnoty& Hodnoty, QString* Chyba)
{
    for (const TKrokVsazeni& k : Kroky) {
        // Steps reserved for automatic placing are left out whole, waits included, unless the user
        // has switched AutoVsadit on.
        if (k.JenAuto && !S_.Settings.AutoVsadit)
            continue;
        // Asked anew for each step, because the window may have been closed during the wait of the
        // previous one.
        if (Okno60(w)) {
            zweb::ScriptResult r;
            // Preset to success: only Nastav and Volej replace the result, so navigation steps and
            // pauses cannot end the run.
            r.ok = true;
            switch (k.Co) {
            case TKrokVsazeni::Adresa:
                // The last argument of VyplnKrok is true where the filled text becomes part of an
                // address and false where it becomes script.
                w->Jdi(Host + VyplnKrok(k.Text, Hodnoty, true), k.Restart);
                break;
            case TKrokVsazeni::Skript:
                // Jdi gets false as its restart argument for a script, so a step that asks for a
                // restart has the loaded flag cleared and the timer started here, before the
                // script runs.
                if (k.Restart) {
                    w->Stazeno = false;
                    w->Cas->start();
                }
                w->Jdi(QStringLiteral("javascript:") + VyplnKrok(k.Text, Hodnoty, false), false);
                break;
            case TKrokVsazeni::Ramec:
                // Only the named frame is sent to the new address; the address itself is built the
                // same way as for a whole page.
                w->Jdi(QStringLiteral("javascript:") + SkriptAdresaRamce(k.NazevRamce, Host + VyplnKrok(k.Text, Hodnoty, true)),
                       false);
                break;
            case TKrokVsazeni::Nastav: {
                QString vklad;
                // The stake is searched for by key in a list of pairs. With no such key it stays
                // empty, and with several the last one wins.
                for (const auto& [klic, hodnota] : Hodnoty)
                    if (klic == QLatin1String("vklad"))
                        vklad = hodnota;
                // ScriptString turns the stake into a script literal, and the trailing "true"
                // makes the script end in a fixed value instead of the assigned text.
                r = w->Zobraz->runScriptSync(dokumentCesta(k.Text) + QStringLiteral(".value = ") + ScriptString(vklad)
                                             + QStringLiteral(";true"));
                break;
            }
            case TKrokVsazeni::Volej:
                // callFunction gets frame paths without the window prefix: "frames.a.submit" first
                // becomes "window.frames.a.submit", then the 7 characters of "window." are cut off
                // again. Other paths keep "document.".
                r = w->Zobraz->callFunction(dokumentCesta(k.Text).mid(k.Text.startsWith(QLatin1String("frames.")) ? 7 : 0),
                                            {});
                // Leaves a trace in the log that the program, not the user, submitted the form.
                if (r.ok && k.JenAuto)
                    qInfo("Placement: the site's form %s was submitted by the program (AutoVsadit).",
                          qUtf8Printable(k.Text));
                break;
            case TKrokVsazeni::Pauza:
                break;
            }
            if (!r.ok && !k.Ignoruj) {
                if (Chyba)
                    *Chyba = r.error;
                return false;
            }
        }
        // The wait follows the step, giving the page time before the next one. For Pauza it is the
        // whole effect of the step.
        WaitScaled(S_, k.Cekej);
        if (k.Stranka)
            CekejNaStranku(S_);
    }
    return true;
}

// Returns the item's identifier for the page, or an empty string when the item must be skipped.
// Udalost goes both ways: the caller's value reaches VratIDK only with SUdalosti, otherwise it is
// cleared first so that a leftover cannot influence the lookup.
QString TFVsazTik::idPolozky(const TPolozkaTiketu& p, int IDKancl, int TypSazky, QString& Udalost, bool SUdalosti,
                             bool BezApostrofu)
{
    if (!SUdalosti)
        Udalost.clear();
    QString sazka = S_.RequireData().VratIDK(p.KodZapasu, p.KodD, IDKancl, TypSazky, p.Tip, Udalost);
    // Apostrophes go before the check below, so the text checked is exactly the text returned.
    if (BezApostrofu)
        sazka.remove(u'\'');
    // Identifiers come from update files and go into page scripts.
    if ((!sazka.isEmpty() && !SafeScriptId(sazka)) || (!Udalost.isEmpty() && !SafeScriptId(Udalost))) {
        qWarning("Placement: the identifiers of match %d are not safe for a page script; the item is skipped.",
                 p.KodZapasu);
        // Both values are cleared even if only one failed: callers test the returned identifier,
        // and the rejected event must not travel on.
        Udalost.clear();
        sazka.clear();
    }
    return sazka;
}

std::optional<QStringList> TFVsazTik::radekIDK(int Zapas, int IDKancl, int TypSazky)
{
    TData& d = S_.RequireData();
    zdb::Table& t = d.IDK.use();
    if (!t.findKey({Zapas, IDKancl, TypSazky}))
        return std::nullopt;
    QStringList r;
    // Callers pick the values by position, so this order is fixed: 0 is K1, 1 is K12, 2 is ID and
    // 3 is ID1.
    for (const char* f : {"K1", "K12", "ID", "ID1"})
        r << t.field(QString::fromLatin1(f)).asString();
    return r;
}

// A missing row and a blank detail look the same to the caller: both give an empty string.
QString TFVsazTik::detailCisUd(int Zapas, int IDKancl, int Typ)
{
    zdb::Table& t = S_.RequireData().TabCU.use();
    return t.findKey({Zapas, IDKancl, Typ}) ? t.field(QStringLiteral("Detail")).asString().trimmed() : QString();
}

void TFVsazTik::chybaStranky(TWWWInfo* Okno, const QString& Name, const QString& Chyba)
{
    // The placement is finished first, because the message box holds this call until the user
    // answers.
    FinishPlacement(Okno, Name);
    MessageDlg(Name + QStringLiteral(": stránka sázkové kanceláře nemá očekávaný prvek (") + Chyba
                   + QStringLiteral("). Další zápasy nebyly odeslány."),
               mtError, {mbOK});
}

// ---- direct slip calls ------------------------------------------------------------------------

void TFVsazTik::PosliDoMilenia(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoMilenia")), IDKancl); }
// The name passed by each of these members must have an entry behind PrimeVsazeniMetody, since the
// result is dereferenced directly.
void TFVsazTik::PosliDoBetWay(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoBetWay")), IDKancl); }
void TFVsazTik::PosliDoChance(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoChance")), IDKancl); }
void TFVsazTik::PosliDoDoxxBetu(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoDoxxBetu")), IDKancl); }
void TFVsazTik::PosliDoVictoryTip(int IDKancl)
{
    posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoVictoryTip")), IDKancl);
}
void TFVsazTik::PosliDoSTS(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoSTS")), IDKancl); }
void TFVsazTik::PosliDoTotoMix(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoTotoMix")), IDKancl); }
void TFVsazTik::PosliDoWorldBet(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoWorldBet")), IDKancl); }
void TFVsazTik::PosliDoBet365(int IDKancl) { posliPrimo(*PrimeVsazeniMetody(QStringLiteral("PosliDoBet365")), IDKancl); }

// One routine for all the sites, driven by the record m. The window opens either at once
// (OtevritPrvni) or with the first item that passes its checks. Each item then has its identifiers
// looked up and put into the placeholder values, and the steps of m.Polozka run with them. The
// stake steps come once at the end, followed by the caption or the closing of the window.
void TFVsazTik::posliPrimo(const TPrimeVsazeni& m, int IDKancl)
{
    TStavBehu& stav = StavBehu();
    Start();
    const TWebKancelare host = HostVsazeni(S_, m.Nazev).value_or(TWebKancelare{});
    // If the ticket cannot be read, the stake is empty and the item list below is empty too, so no
    // item is sent.
    const auto tiket = NactiTiket(KodTiketu);
    const THodnoty spolecne = {{QStringLiteral("partner"), host.Partner},
                               {QStringLiteral("vklad"), tiket ? textVkladu(tiket->NVklad) : QString()}};

    // STS: the positions of the events in the site's offer, read before any window opens.
    TStsNabidka nabidka;
    if (m.Clen == TPrimyClen::STS) {
        // The temporary file serves only to obtain a unique name. It is closed and removed at
        // once, so the download creates the file itself.
        QTemporaryFile docasny(S_.Folders.Data + QStringLiteral("/dat-XXXXXX.tmp"));
        QString soubor;
        if (docasny.open()) {
            soubor = docasny.fileName();
            docasny.close();
            QFile::remove(soubor);
        }
        const QString adresa = host.Host + QStringLiteral("/dl/_ofnb_last.csv");
        // StahniSoubor, when set, takes the place of the built-in download. Without a file name
        // neither is tried and the offer counts as not downloaded.
        const bool stazeno = !soubor.isEmpty()
            && (StahniSoubor ? StahniSoubor(adresa, soubor) : znet::downloadToFile(QUrl(adresa), soubor).ok());
        QFile f(soubor);
        if (stazeno && f.open(QIODevice::ReadOnly)) {
            nabidka = NactiStsNabidku(QString::fromUtf8(f.readAll()));
            f.close();
        } else {
            nabidka.Chyba = QStringLiteral("Nabídku STS (") + adresa + QStringLiteral(") nelze stáhnout.");
        }
        // Removed before the error check, so the early return leaves no file behind either.
        QFile::remove(soubor);
        if (!nabidka.Chyba.isEmpty()) {
            SetDefaultCursor();
            MessageDlg(nabidka.Chyba + QStringLiteral(" Tiket nebyl odeslán."), mtError, {mbOK});
            return;
        }
    }

    QPointer<TWWWInfo> w;
    // Remembers that a window was opened even after w has turned null, so a call opens at most one
    // window.
    bool otevreno = false;
    auto velikost = [&] {
        // A width of zero in the record means the window keeps its own size and position.
        if (Okno60(w) && m.Sirka > 0) {
            w->resize(m.Sirka, m.Vyska);
            w->move(0, 0);
        }
    };
    auto otevri = [&] {
        w = noveOkno(m.Nazev);
        otevreno = true;
        if (m.Velikost == TPrimeVsazeni::PredStartem)
            velikost();
        // Items left on the slip by earlier calls. Milenium has its own counter and the other
        // sites would share the second one, which matters only for records that ask for emptying.
        int& citac = m.Clen == TPrimyClen::Milenium ? stav.MileniumCouponItems : stav.DoxxBetTicketItems;
        // With Opakuj the emptying steps run once per counted item, so a counter of 3 gives three
        // runs; JednouKdyzVic runs them once for any count above zero. Both reset the counter, and
        // both come before the start steps.
        if (m.Vyprazdneni == TPrimeVsazeni::Opakuj) {
            for (int i = 0; i < citac; ++i)
                spustKroky(w, host.Host, m.Vyprazdni, spolecne);
            citac = 0;
        } else if (m.Vyprazdneni == TPrimeVsazeni::JednouKdyzVic && citac > 0) {
            spustKroky(w, host.Host, m.Vyprazdni, spolecne);
            citac = 0;
        }
        spustKroky(w, host.Host, m.Start, spolecne);
        if (m.Velikost == TPrimeVsazeni::PoStartu)
            velikost();
    };
    if (m.OtevritPrvni) {
        otevri();
        if (m.Clen == TPrimyClen::WorldBet && !(Okno60(w) && w->isVisible())) {
            SetDefaultCursor();
            return;
        }
    }

    const QList<TPolozkaTiketu> polozky = tiket ? ItemsToSend(tiket->Kod) : QList<TPolozkaTiketu>();
    int odeslano = 0;
    for (const TPolozkaTiketu& p : polozky) {
        if (m.OtevritPrvni && !Okno60(w))
            break;   // the window was closed: nothing more to send
        // A fresh copy for each item, so values added for one never reach the next.
        THodnoty h = spolecne;
        QString udalost;
        QString sazka;
        QString cislo;
        std::optional<QStringList> radek;
        const TVysledekTipu vysledek = VysledekTipu(p.Tip);
        // Used by the sites whose branch below requires the tip to pass the identifier check,
        // DoxxBet and TotoMix.
        const bool tipOK = SafeScriptId(p.Tip);
        switch (m.Clen) {
        case TPrimyClen::Milenium:
        case TPrimyClen::Betway:
        case TPrimyClen::DoxxBet:
            sazka = idPolozky(p, IDKancl, p.TypSazky, udalost);
            // The continue belongs to the item loop, not the switch: a skipped item opens no
            // window, is not counted and runs no steps.
            if (sazka.isEmpty() || (m.Clen == TPrimyClen::DoxxBet && !tipOK))
                continue;
            break;
        case TPrimyClen::Chance:
            // Items without an IDK row are found among the special odds by the event number and
            // the team names.
            S_.Choice.SpSazkaIDDom = p.Domaci;
            S_.Choice.SpSazkaIDHos = p.Hoste;
            // Filled in beforehand because the call below passes true for SUdalosti, which lets
            // the event number take part in the lookup.
            udalost = p.CisloUdalosti;
            sazka = idPolozky(p, IDKancl, p.TypSazky, udalost, true);
            if (sazka.isEmpty())
                continue;
            break;
        case TPrimyClen::Bet365: {
            sazka = idPolozky(p, IDKancl, p.TypSazky, udalost);
            if (sazka.isEmpty())
                continue;
            radek = radekIDK(p.KodZapasu, IDKancl, p.TypSazky);
            // The selection is composed from ID1, K12 and ID, in that order, following the
            // positions set by radekIDK.
            const QString vyber = radek ? Bet365Vyber((*radek)[3], (*radek)[1], (*radek)[2]) : QString();
            if (!SafeScriptId(vyber))
                continue;
            h << qMakePair(QStringLiteral("vyber"), vyber)
              << qMakePair(QStringLiteral("sazka"), Bet365Sazka(sazka, udalost));
            break;
        }
        case TPrimyClen::VictoryTip:
        case TPrimyClen::STS: {
            cislo = S_.RequireData().VratCisloUd(p.KodZapasu, IDKancl, p.TypSazky, p.Datum).trimmed();
            const QString kod = m.Clen == TPrimyClen::STS ? vysledek.Sts : vysledek.VictoryTip;
            // A tip the site has no outcome for is not sent.
            if (cislo.isEmpty() || kod.isEmpty() || !SafeScriptId(cislo))
                continue;
            h << qMakePair(QStringLiteral("vysledek"), kod);
            if (m.Clen == TPrimyClen::STS) {
                bool ok = false;
                // The site addresses an event by its zero-based place in the offer: with events
                // 501, 502 and 777, number 777 gives 2. The ok flag is needed as well, because a
                // failed conversion yields 0, which could match an entry.
                const qsizetype pozice = nabidka.Udalosti.indexOf(cislo.toLongLong(&ok));
                if (!ok || pozice < 0)
                    continue;
                h << qMakePair(QStringLiteral("pozice"), QString::number(pozice));
            }
            break;
        }
        case TPrimyClen::TotoMix:
            cislo = S_.RequireData().VratCisloUd(p.KodZapasu, IDKancl, p.TypSazky, p.Datum).trimmed();
            radek = radekIDK(p.KodZapasu, IDKancl, p.TypSazky);
            // All three parts are required: the event number, K1 from the identifier row and the
            // tip. If one is missing or fails its check, the item is left out.
            if (cislo.isEmpty() || !radek || !SafeScriptId(cislo) || !SafeScriptId((*radek)[0]) || !tipOK)
                continue;
            break;
        case TPrimyClen::WorldBet:
            radek = radekIDK(p.KodZapasu, IDKancl, p.TypSazky);
            if (!radek || !SafeScriptId((*radek)[0]) || vysledek.WorldBetSloupec.isEmpty())
                continue;
            h << qMakePair(QStringLiteral("sloupec"), vysledek.WorldBetSloupec)
              << qMakePair(QStringLiteral("popis"), vysledek.WorldBetPopis)
              << qMakePair(QStringLiteral("kurs"), QString::number(WorldBetKurs(p.Kurs)));
            break;
        }
        // These keys are added for every site; those the site's branch did not fill carry an empty
        // string.
        h << qMakePair(QStringLiteral("id"), sazka) << qMakePair(QStringLiteral("tip"), p.Tip)
          << qMakePair(QStringLiteral("cislo"), cislo) << qMakePair(QStringLiteral("k1"), radek ? (*radek)[0] : QString());
        // Opening this late means that no window appears when every item was skipped.
        if (!otevreno)
            otevri();
        // Runs once, ahead of the first item sent, and already with that item's values.
        if (odeslano == 0)
            spustKroky(w, host.Host, m.PredPrvni, h);
        if (m.Vyprazdneni != TPrimeVsazeni::Zadny) {
            int& citac = m.Clen == TPrimyClen::Milenium ? stav.MileniumCouponItems : stav.DoxxBetTicketItems;
            // Counted before the steps run and kept in the session state, so the next opening
            // knows how much to empty. The limit also bounds how often Opakuj repeats.
            if (citac < MaxPolozekNaKuponu)
                ++citac;
        }
        spustKroky(w, host.Host, m.Polozka, h);
        ++odeslano;
    }
    // The stake belongs to the whole ticket, so the common values are enough, and it is left out
    // when nothing was sent.
    if (odeslano > 0)
        spustKroky(w, host.Host, m.Vklad, spolecne);

    // This ending is also reached when no item was sent. Zavrit does not go through
    // FinishPlacement, so it restores the cursor itself.
    switch (m.Titulek) {
    case TPrimeVsazeni::KdyzOtevreno:
    case TPrimeVsazeni::Vzdy:
        // Only the window this call opened gets the caption.
        FinishPlacement(otevreno ? w.data() : nullptr, m.Nazev);
        break;
    case TPrimeVsazeni::Zavrit:
        // Only the window this call opened is closed.
        if (otevreno && Okno60(w))
            w->Close();
        SetDefaultCursor();
        break;
    }
}
