/*
 * Opens match pages at bookmakers by running a plan of steps in a web window, and fills in and
 * sends a ticket at Fortuna by driving the site's pages. The OpenAt functions pass a name and
 * identifiers to OtevriUSazkovky, which gets the plan from PlanOtevreni and runs its steps in
 * order. The Fortuna part alternates between navigating, waiting and reading the page back as
 * lines, which small readers search for the event, odds and stake. A window can be closed during a
 * wait, so it is held in a QPointer and tested again afterwards. TWebOkna carries the current
 * window, the DoxxBet flag and the next ticket position between calls.
 */
#include "ui/web/Sazkovky.h"

#include "domain/web/Sazkovky.h"
#include "domain/web/WebSazeni.h"
#include "platform/text/Jazyk.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/HtmlLines.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/common/Rusit.h"
#include "ui/common/UrlLblU.h"
#include "ui/common/WebText.h"
#include "ui/web/kontrolaTiketu.h"
#include "ui/web/wwwin.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

namespace {

bool okno60() { return FormularVytvoren(WWWInfoFormNumber); }

// Runs one step on a window the caller has just found alive. Page addresses and, unless
// RestartVzdy is set, restarts are skipped when the web form no longer counts as created.
void spustKrok(Session& S, const TPlanOtevreni& p, const TKrokOtevreni& k, TWWWInfo* w)
{
    switch (k.Co) {
    case TKrokOtevreni::Restart:
        if (p.RestartVzdy || okno60()) {
            w->Stazeno = false;
            w->Cas->start();
        }
        break;
    case TKrokOtevreni::Adresa:
        if (okno60())
            w->Jdi(k.Text, false);
        break;
    case TKrokOtevreni::Skript:
        w->Jdi(QStringLiteral("javascript:") + k.Text, false);
        break;
    case TKrokOtevreni::Cekej:
        WaitScaled(S, k.Desetiny);
        break;
    case TKrokOtevreni::Stranka:
        CekejNaStranku(S);
        break;
    }
}

}  // namespace

TWWWInfo* OtevriUSazkovky(Session& S, const QString& clen, const QStringList& id)
{
    TWebOkna& okna = WebOkna(S);
    // A missing plan returns before the cursor or a window is touched, so a refused identifier has
    // no visible effect.
    const auto plan = PlanOtevreni(S, clen, id, SystemLanguageSlovak(), okna.DoxxBetPrvni);
    if (!plan)
        return nullptr;
    if (plan->Kurzor)
        SetWaitCursor();
    QPointer<TWWWInfo> w = qobject_cast<TWWWInfo*>(FindWebWindow(plan->Titul));
    if (w) {
        okna.WebPageWindow = w;
        w->Show();
        w->raise();
        w->activateWindow();
        // A window found again keeps the size the user gave it unless the plan insists; a new one
        // gets the plan's size and goes to the top left corner.
        if (plan->VelikostVzdy)
            w->resize(plan->Sirka, plan->Vyska);
    } else {
        w = NoveWebPageWindow(S);
        w->Show();
        w->resize(plan->Sirka, plan->Vyska);
        w->move(0, 0);
    }
    // A JenOkno plan only brings the window up: banner, captions and steps are all passed over.
    if (!plan->JenOkno) {
        if (!plan->Banner.isEmpty()) {
            w->POdkaz->setVisible(true);
            w->URLL->setCaption(plan->Banner);
            w->URLL->setUrl(plan->BannerOdkaz);
        }
        w->setCaption(plan->Titul);
        // The flag went into PlanOtevreni above; clearing it makes later plans start from false.
        if (plan->DoxxDomu)
            okna.DoxxBetPrvni = false;
        // The user may close the window while a step waits; the rest is then dropped.
        for (const TKrokOtevreni& k : plan->Kroky) {
            if (!w)
                break;
            spustKrok(S, *plan, k, w);
        }
        if (w && !plan->Konec.isEmpty())
            w->setCaption(plan->Konec);
    }
    if (plan->Kurzor)
        SetDefaultCursor();
    // Also nullptr when the window was closed while the steps ran, so a null result does not prove
    // that nothing was opened.
    return w;
}

// These openers differ only in the name and the identifiers they pass. The order of the
// identifiers matters, as the plan receives them as a plain list. The result is dropped, so a
// refusal is silent.
void OpenAtBetfair(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Betfair"), {id}); }
void OpenAtBetAtHome(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("BetAtHome"), {id}); }
void OpenAtSazka(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Sazka"), {id}); }
void OpenAtTipos(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Tipos"), {id}); }
void OpenAtFortuna(Session& S, const QString& country, const QString& id)
{
    OtevriUSazkovky(S, QStringLiteral("Fortuna"), {country, id});
}
void OpenAtUnibet(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Unibet"), {id}); }
void OpenAtStanJames(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("StanJames"), {id}); }
void OpenAtBetClic(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("BetClic"), {id}); }
void OpenAtBwin(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Bwin"), {id}); }
void OpenAtDoxxBet(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("DoxxBet"), {id}); }
void OpenAtTipsportPL(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("TipsportPL"), {id}); }
void OpenAtVictoryTip(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("VictoryTip"), {id}); }
void OpenAtSTS(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("STS"), {id}); }
void OpenAtSynotTip(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("SynotTip"), {id}); }
void OpenAtChance(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Chance"), {id}); }
void OpenAtWilliamHill(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("WilliamHill"), {id}); }
void OpenAtSportingBet(Session& S, const QString& a, const QString& b)
{
    OtevriUSazkovky(S, QStringLiteral("SportingBet"), {a, b});
}
void OpenAtInterwetten(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Interwetten"), {id}); }
void OpenAtExpekt(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Expekt"), {id}); }
void OpenAtGamebookers(Session& S, const QString& k1, const QString& id, const QString& id1)
{
    OtevriUSazkovky(S, QStringLiteral("Gamebookers"), {k1, id, id1});
}
void OpenAtWorldBet(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("WorldBet"), {id}); }
void OpenAtBet365(Session& S, const QString& a, const QString& b) { OtevriUSazkovky(S, QStringLiteral("Bet365"), {a, b}); }
void OpenAtBoylesports(Session& S, const QString& id) { OtevriUSazkovky(S, QStringLiteral("Boylesports"), {id}); }
void OpenAtBet24(Session& S, const QString& a, const QString& b) { OtevriUSazkovky(S, QStringLiteral("Bet24"), {a, b}); }

void InstallBookmakerOpeners()
{
    // The session is looked up at each call, so the hook can be installed before a session is
    // needed.
    OpenAtBookmaker = [](const TOdkazSazkovky& o) { OtevriUSazkovky(Ses(), o.Oper, o.Id); };
}

// ---------------------------------------------------------------- Fortuna

std::optional<QStringList> FortunaPageLines(TWWWInfo* w)
{
    // A hidden window counts as unreadable, just like a missing one.
    if (!w || !w->isVisible())
        return std::nullopt;
    const zweb::ScriptResult html = w->Zobraz->bodyHtml();
    if (!html.ok)
        return std::nullopt;
    return zweb::htmlLines(html.value.toString());
}

bool FortunaTicketHasEvent(const QStringList& lines, const QString& eventNumber)
{
    // An empty number would turn the marker into an empty cell, which could match an unrelated
    // part of the page.
    if (eventNumber.isEmpty())
        return false;
    // The cell's tags belong to the marker, so event 12 is not found in a cell holding 112 or 123.
    const QString marker = QStringLiteral("<TD>") + eventNumber + QStringLiteral("</TD>");
    for (const QString& line : lines)
        if (zweb::hasMarker(line, marker))
            return true;
    return false;
}

// A page that cannot be read counts as an item that did not arrive.
bool FortunaConfirmItem(TWWWInfo* w, const QString& eventNumber)
{
    const auto lines = FortunaPageLines(w);
    return lines && FortunaTicketHasEvent(*lines, eventNumber);
}

// The first line with either label decides: if no positive number can be read after it, the search
// ends with nullopt instead of trying a later label.
std::optional<double> FortunaTotalOdds(const QStringList& lines)
{
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!zweb::hasMarker(lines[i], QStringLiteral("Celkový kur")) && !zweb::hasMarker(lines[i], QStringLiteral("kowity</")))
            continue;
        // The next line of text (our split leaves blank lines where the page had line breaks).
        qsizetype n = i + 1;
        // Stops at the last line at the latest, so the index stays in range even when only blank
        // lines follow.
        while (n + 1 < lines.size() && lines[n].trimmed().isEmpty())
            ++n;
        const QString& next = lines[n];
        const qsizetype gt = next.indexOf(u'>');
        if (gt < 0)
            return std::nullopt;
        // If the first closing bracket is followed by 12 and then an opening bracket, the text is
        // 12.
        const QString text = next.mid(gt + 1, 20).section(u'<', 0, 0).trimmed();
        double v = 0;
        if (text.isEmpty() || !ztext::tryStrToFloat(text, v) || v <= 0)
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

// The first line with the field decides. Unlike the total odds, a value of zero is accepted as
// read.
std::optional<double> FortunaStake(const QStringList& lines)
{
    for (const QString& line : lines) {
        const qsizetype at = zweb::markerEnd(line, QStringLiteral("summary_bet_value_1_0 value="));
        if (at < 0)
            continue;
        // Ten characters after the marker are enough to look at: a quoted 100 followed by a
        // closing bracket loses its quotes, is cut at the bracket and leaves 100.
        QString text = line.mid(at, 10).trimmed();
        text.remove(u'"');
        text = text.section(u'>', 0, 0).trimmed();
        double v = 0;
        if (text.isEmpty() || !ztext::tryStrToFloat(text, v))
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

QString FortunaStakeText(double stake)
{
    return ztext::formatFloat(QStringLiteral("#.##"), stake);
}

namespace {

bool lineWith(const QStringList& lines, const QString& marker)
{
    for (const QString& l : lines)
        if (zweb::hasMarker(l, marker))
            return true;
    return false;
}

// Zrusit may be null, and then only the closing of the program counts as a cancel.
bool zruseno(Session& S) { return (Zrusit && Zrusit->Zruseno) || S.Run.Closing; }

// The cascade of placement windows: each a little right and down from the last.
void dalsiPozice(TWebOkna& o)
{
    // Called after a window has been placed, so it prepares the position of the next one. On a
    // 1280 by 800 screen, (5, 690) becomes (10, 710); 710 is past 700, so the next window goes to
    // (60, 0). Past 1180 across, the cascade starts again at 5.
    o.TiketPosX += 5;
    o.TiketPosY += 20;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1280, 800);
    if (o.TiketPosY > screen.height() - 100) {
        o.TiketPosY = 0;
        o.TiketPosX += 50;
        if (o.TiketPosX > screen.width() - 100)
            o.TiketPosX = 5;
    }
}

}  // namespace

// Runs in fixed phases: check the identifiers, open a window, add and confirm the items, compare
// the odds, enter and compare the stake, then accept or save. Failures in the odds or stake phase
// only clear ok and the run goes on to the save branch; the last line then still gives false.
bool PlaceTicketAtFortuna(Session& S, const QString& kancelar, const QString& oddsIds, const QString& items,
                          double stake, double expectedOdds)
{
    const TFortunaTiket f = FortunaTiket(kancelar);
    const auto host = WebKancelar(S, f.Kancelar);
    if (!host)
        return false;
    // Identifiers from update files go into the addresses: every one is checked first.
    QStringList bets = oddsIds.split(u'@');
    // The closing "@" leaves an empty last piece: "11@12@" splits into 11, 12 and an empty string,
    // and only that last one is dropped.
    if (!bets.isEmpty() && bets.last().isEmpty())
        bets.removeLast();
    // Each item line starts with its event number and a blank.
    QStringList events;
    for (const QString& l : items.split(u'\r'))
        events << l.trimmed().section(u' ', 0, 0);
    // Bets and events are paired by position. More events than bets is normal, because the
    // carriage return after the last item yields an empty extra one.
    if (bets.isEmpty() || events.size() < bets.size())
        return false;
    // Runs before a window is made, so a refused identifier leaves nothing on the screen.
    for (qsizetype i = 0; i < bets.size(); ++i)
        if (!SafeScriptId(bets[i]) || !SafeScriptId(events[i]))
            return false;

    TWebOkna& okna = WebOkna(S);
    QPointer<TWWWInfo> w = NoveWebPageWindow(S);
    w->setCaption(QStringLiteral("Fortuna") + f.Pripona);
    w->Show();
    w->setGeometry(okna.TiketPosX, okna.TiketPosY, 500, 500);
    dalsiPozice(okna);

    // Puts the window into its loading state before a navigation. Like jdi, it does nothing once
    // the window is gone, so the calls can follow one another without tests between them.
    auto priprav = [&] {
        if (!w)
            return;
        w->Stazeno = false;
        w->Cas->start();
        w->Silent = true;
    };
    auto jdi = [&](const QString& adresa, double cekej) {
        if (!w)
            return;
        w->Jdi(adresa, false);
        WaitScaled(S, cekej);
        CekejNaStranku(S);
    };
    const QString tiket = host->Host + f.Tiket;
    priprav();
    // The ticket page and then the f.Vymaz address are visited before the first item is added.
    jdi(tiket, 3.0);
    jdi(host->Host + f.Vymaz, 3.0);

    bool nalezeno = true;
    // One item per round: add it, load the ticket page again, look for its event number. The first
    // item not found ends the loop, so later ones are not sent.
    for (qsizetype i = 0; i < bets.size() && nalezeno && w; ++i) {
        priprav();
        QUrl add(tiket + QStringLiteral("/index$5335-addBet.html"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("action"), QStringLiteral("update_ticket"));
        q.addQueryItem(QStringLiteral("info_id"), events[i]);
        q.addQueryItem(QStringLiteral("odds_id"), bets[i]);
        q.addQueryItem(QStringLiteral("value"), QLatin1String(FortunaAddBetValue));
        add.setQuery(q);
        jdi(add.toString(QUrl::FullyEncoded), 1.5);
        jdi(tiket + QStringLiteral("/index$5335-updatePopupTicket.html?ticket_id=1&action=update_ticket"), 1.2);
        nalezeno = FortunaConfirmItem(w, events[i]);
    }
    if (!nalezeno || !w || zruseno(S))
        return false;

    // The text handed to the user checks: the expected odds with two decimals, then the items, so
    // 4.5 starts it as "4.50".
    const QString jakTik = ztext::formatFloat(QStringLiteral("0.00"), expectedOdds) + QStringLiteral("\r") + items;
    // Total odds: a page that cannot be read, or without them, is not accepted.
    bool ok = false;
    if (const auto page = FortunaPageLines(w)) {
        if (const auto kurs = FortunaTotalOdds(*page)) {
            // Odds within the tolerance pass without a question; otherwise the answer to check 2
            // decides.
            ok = OddsWithinTolerance(*kurs, expectedOdds, S.Settings.AutoVsaditKurs);
            if (!ok)
                ok = KontrolaVedleOkna(w, 2, jakTik, false, true);
        }
    }
    // The window may have been closed while the user check was open.
    if (!w)
        return false;
    WaitScaled(S, 1.1);
    CekejNaStranku(S);
    jdi(host->Host + QStringLiteral("/"), 3.0);

    // Stake and recount.
    if (w) {
        // The stake must be in the field before the recount is clicked, and the page is read only
        // after both.
        if (!w->Zobraz->setElementValue(QStringLiteral("summary_bet_value_1_0"), FortunaStakeText(stake)).ok)
            ok = false;
        WaitScaled(S, 1.0);
        if (w)
            w->Zobraz->clickElement(QStringLiteral("summary-1-recount"));
        WaitScaled(S, 1.0);
    }
    // The stake check: a stake that cannot be read fails it.
    bool prijmout = false;
    const auto page = FortunaPageLines(w);
    if (!page) {
        ok = false;
    } else {
        // Remembers whether the page offers the accept element at all; without it the ticket can
        // only be saved.
        prijmout = lineWith(*page, QStringLiteral("summary-1-accept"));
        const auto vklad = FortunaStake(*page);
        if (!vklad)
            ok = false;
        else if (std::abs(*vklad - stake) > 0.005 && !KontrolaVedleOkna(w, 3, jakTik, false, true))
            ok = false;
    }

    bool vysledek = false;
    if (S.Settings.AutoVsadit && prijmout && ok && nalezeno && w && w->isVisible()) {
        const zweb::ScriptResult a = w->Zobraz->clickElement(QStringLiteral("summary-1-accept"));
        WaitScaled(S, 1.5);
        CekejNaStranku(S);
        // Accepting takes two clicks. The second is made only if the first one worked, the window
        // outlived the wait and nothing was cancelled, and its result alone makes the placement a
        // success.
        if (a.ok && w && !zruseno(S)) {
            const zweb::ScriptResult c = w->Zobraz->clickElement(QStringLiteral("potvrd_tiket"));
            WaitScaled(S, 1.0);
            CekejNaStranku(S);
            vysledek = c.ok;
        }
    } else if (w && !zruseno(S)) {
        w->Zobraz->clickElement(QStringLiteral("summary-1-save"));
        WaitScaled(S, 1.5);
        CekejNaStranku(S);
        if (const auto saved = FortunaPageLines(w)) {
            // The first telling line decides: an INFO notice is a success, an on-line remark
            // leaves it to the user in check 4. With neither, the saved ticket counts as not
            // placed.
            for (const QString& l : *saved) {
                if (zweb::hasMarker(l, QStringLiteral("<DIV class=\"ticket_notice ticket_notice_INFO\">"))) {
                    vysledek = true;
                    break;
                }
                if (zweb::hasMarker(l, QStringLiteral("on-line.")) || zweb::hasMarker(l, QStringLiteral("tiket_online_poznamka"))) {
                    vysledek = KontrolaVedleOkna(w, 4, jakTik, false, true);
                    break;
                }
            }
        }
    }
    return ok && vysledek;
}
