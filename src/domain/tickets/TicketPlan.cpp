/*
 * Splits and builds the text lines of a ticket plan, writes them as ticket items, and prices the
 * whole plan at bookmakers. The text helpers cut a line at its first two dashes. Both writing and
 * pricing take the tip from that text but look the odds up by match code, bookmaker and odds type.
 * ZapisPlanNaTiket works through the store's current ticket and handles errors line by line, so
 * one bad line does not end the run. KurzyVsechKancelari calls KursPlanuUKancelare for one
 * bookmaker after another and ranks the results.
 */
#include "domain/tickets/TicketPlan.h"

#include "domain/tickets/TicketAdding.h"
#include "domain/tickets/TicketStore.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <sqlite3.h>

#include <algorithm>
#include <unordered_set>

QString TipRadku(const QString& radek)
{
    const int p = radek.indexOf(QLatin1Char('-'));
    if (p < 0)
        return QString();
    // For "1.85 - 10 - Home-Away" the first dash is at 5, so four characters from 7 give "10 -".
    // The cut at the next dash and the trim leave "10".
    QString t = radek.mid(p + 2, 4);
    const int k = t.indexOf(QLatin1Char('-'));
    if (k >= 0)
        t.truncate(k);
    return t.trimmed();
}

double KursRadku(const QString& radek)
{
    QString t = radek.section(QLatin1Char('-'), 0, 0).trimmed();
    if (t.startsWith(QLatin1Char('_')))
        t = t.mid(1).trimmed();
    // "?" becomes 0, the same value TextRadku turns back into "?".
    if (t.isEmpty() || t.startsWith(QLatin1Char('?')))
        return 0;
    return ParseDecimal(t);
}

QString JmenaRadku(const QString& radek)
{
    const int p = radek.indexOf(QLatin1Char('-'));
    // Only the second dash ends the tip, so later dashes stay in the result and "Home-Away" comes
    // back whole.
    const int q = p < 0 ? -1 : radek.indexOf(QLatin1Char('-'), p + 1);
    if (q < 0)
        return QString();
    QString j = radek.mid(q + 1);
    while (j.startsWith(QLatin1Char(' ')))
        j.remove(0, 1);
    return j;
}

QString TextRadku(double kurs, int tip, const QString& jmena)
{
    // The "_" mark of a special bet is not added here; a caller that wants one has to put it in
    // front.
    const QString k = kurs != 0 ? ztext::formatFloat(QStringLiteral("0.00"), kurs) : QStringLiteral("?");
    return k + QStringLiteral(" - ") + TipToText(tip) + QStringLiteral(" - ") + jmena;
}

TZapisPlanu ZapisPlanNaTiket(TTicketStore& t, const std::vector<TRadekPlanu>& radky)
{
    TZapisPlanu v;
    Session& S = t.S;
    TData& d = S.RequireData();
    zdb::Table& p = t.TabTiket;
    const int kancl = t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt();
    // Match codes already on the ticket, gathered before anything is added. Codes join the set
    // after a successful post, so a match that stands twice in the plan is written once. A skipped
    // line counts neither as written nor as failed.
    std::unordered_set<int> naTiketu;
    for (p.first(); !p.eof(); p.next())
        naTiketu.insert(p.field(QStringLiteral("KODZAPASU")).asInt());
    // This type serves the event number and the fallback tip; the odds themselves are asked for
    // with the line's own TypKursu.
    const int typ = DefaultOddsType(S);
    for (size_t i = 0; i < radky.size(); ++i) {
        const TRadekPlanu& r = radky[i];
        if (naTiketu.count(r.Kod))
            continue;
        try {
            int kodD = 0, kodH = 0, soutez = 0;
            double datum = Today(), cas = 0;
            QString zapasTip;
            if (r.Kod != 0) {
                // The throw ends in the catch of the same pass, before a row has been appended, so
                // it just raises Chyb.
                if (!d.JdiNaZapas(r.Kod))
                    throw std::runtime_error("match");
                zdb::Table& z = d.TabZapasy;
                soutez = z.field(QStringLiteral("Soutez")).asInt();
                datum = z.field(QStringLiteral("Datum")).asFloat();
                cas = z.field(QStringLiteral("Cas")).asFloat();
                MistniZacatek(S, datum, cas, !z.field(QStringLiteral("Cas")).isNull());
                kodD = z.field(QStringLiteral("KodDom")).asInt();
                kodH = z.field(QStringLiteral("KodHos")).asInt();
                zapasTip = z.field(QStringLiteral("Tip")).asString();
            }
            QString cislo;
            bool obracene = false;
            if (r.Kod != 0) {
                // The ticket's own bookmaker is asked for the event number first, and the
                // session's current one if that gives none.
                if (kancl > 0)
                    cislo = d.VratCisloUd(r.Kod, kancl, typ, datum);
                if (cislo.isEmpty())
                    cislo = d.VratCisloUd(r.Kod, CurrentBookmaker(S), typ, datum);
                // UdalostDomaci is read after the number lookup and counts only if a number was
                // found. The item is reversed when that home team is the match's away team; an
                // unknown away team (0) never reverses it.
                obracene = !cislo.isEmpty() && kodH != 0 && kodH == d.UdalostDomaci;
            }
            // PridejPolozku first saves a ticket that is still being inserted, then appends the
            // row, so the item has a ticket code to belong to.
            t.PridejPolozku();
            p.field(QStringLiteral("OznaceniZap")).setString(TwoDigitText(QString::number(i + 1)));
            p.field(QStringLiteral("SOUTEZ")).setInt(soutez);
            p.field(QStringLiteral("DATUM")).setFloat(datum);
            if (r.Kod != 0)
                p.field(QStringLiteral("Cas")).setFloat(cas);
            if (!cislo.isEmpty())
                p.field(QStringLiteral("CISLOUDALOSTI")).setString(cislo);
            if (r.Kod != 0) {
                p.field(QStringLiteral("DOMACI")).setString(TeamName(S, obracene ? kodH : kodD));
                p.field(QStringLiteral("HOSTE")).setString(TeamName(S, obracene ? kodD : kodH));
            } else {
                // Without a match the teams come from the line's text, split at the first dash:
                // "Home-Away" gives Home and Away. With no dash the whole text is the home side.
                const QString jmena = JmenaRadku(r.Text);
                const int pomlcka = jmena.indexOf(QLatin1Char('-'));
                p.field(QStringLiteral("DOMACI")).setString(pomlcka < 0 ? jmena : jmena.left(pomlcka));
                p.field(QStringLiteral("HOSTE")).setString(pomlcka < 0 ? QString() : jmena.mid(pomlcka + 1).left(255));
            }
            // A line's tip is in the match's own order, as the grids drag it: its odds are the
            // match's odds of that outcome, and a reversed item only mirrors the tip.
            const QString tipRadku = TipRadku(r.Text);
            QString tip;
            double kurs = 0;
            if (r.Text.startsWith(QLatin1Char('_'))) {
                const int typSazky = r.TypKursu;
                // A new item starts with the default odds type, so a special bet has to set its
                // own.
                p.field(QStringLiteral("TypSazky")).setInt(typSazky);
                kurs = BookmakerTipOdds(S, true, r.Kod, kancl, datum, typSazky, TipFromText(tipRadku));
                tip = tipRadku;
            } else {
                // The tip is sought in three places in turn: the line, UzTip for the match, and
                // the match record's Tip. A code of 0 means not found and moves on to the next.
                int kodTipu = TipFromText(tipRadku);
                if (kodTipu == 0 && r.Kod != 0) {
                    bool vysel = false;
                    kodTipu = TipFromText(d.UzTip(r.Kod, typ, vysel));
                }
                if (kodTipu == 0)
                    kodTipu = TipFromText(zapasTip);
                tip = TipToText(kodTipu);
                kurs = BookmakerTipOdds(S, true, r.Kod, kancl, datum, r.TypKursu, kodTipu);
            }
            // Below 0.5 the bookmaker has no usable odds, so the number written in the line is
            // taken; a line with "?" then gives 0.
            if (kurs < 0.5)
                kurs = KursRadku(r.Text);
            p.field(QStringLiteral("KURS")).setFloat(kurs);
            p.field(QStringLiteral("KODZAPASU")).setInt(r.Kod);
            p.field(QStringLiteral("KONSTANTA")).setBool(false);
            if (r.Kod != 0) {
                // The codes must be exchanged together with the names above, because ZmenTip later
                // compares KodD with the match's home team to learn which way round the item is.
                p.field(QStringLiteral("KodD")).setInt(obracene ? kodH : kodD);
                p.field(QStringLiteral("KodH")).setInt(obracene ? kodD : kodH);
                if (obracene)
                    tip = ZrcadlenyTipPolozky(tip);
            }
            // The tip is mirrored after the odds lookup, which needed it in the match's order. The
            // store's before-save hook may still change it and then look up the odds again.
            p.field(QStringLiteral("Tip")).setString(tip);
            // A refused post is turned into an exception so that the handler below cancels the row
            // and counts it.
            if (!p.post())
                throw std::runtime_error("post");
            naTiketu.insert(r.Kod);
            ++v.Zapsano;
        } catch (const std::exception&) {
            // The unfinished row has to go before the next line appends its own.
            if (p.editing())
                p.cancel();
            ++v.Chyb;
        }
    }
    return v;
}

double KursPlanuUKancelare(Session& S, const std::vector<TRadekPlanu>& radky, int kancelar, double dnes)
{
    double soucin = 1.0;
    for (const TRadekPlanu& r : radky) {
        // Unlike the writing, pricing has no fallback to the odds in the text or to another tip:
        // one line without odds makes the whole product 0.
        const double k = BookmakerTipOdds(S, true, r.Kod, kancelar, dnes, r.TypKursu, TipFromText(TipRadku(r.Text)));
        if (k <= 1.0001)
            return 0;
        soucin *= k;
    }
    // Odds of 1.85 and 2.00 give 3.70. An empty plan gives 1.0, which KurzyVsechKancelari leaves
    // out.
    return soucin;
}

std::vector<TKursKancelare> KurzyVsechKancelari(Session& S, const std::vector<TRadekPlanu>& radky, double dnes)
{
    std::vector<TKursKancelare> v;
    zdb::Database& db = S.RequireData().DBZon;
    // The coalesce makes a NULL in Nezobrazit count as shown.
    const QString sql = QStringLiteral("SELECT Kod, Kancelar FROM Kancelare WHERE coalesce(Nezobrazit, 0) = 0 ORDER BY Kod");
    std::vector<std::pair<int, QString>> kancelare;
    {
        sqlite3_stmt* st = db.prepare(sql);
        while (db.stepRow(st, sql)) {
            // SQLite returns a null pointer for a NULL name, and the text is valid only until the
            // next step, so it is copied at once. The list is complete before pricing starts, so
            // no odds are looked up while this statement is being stepped.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            kancelare.emplace_back(sqlite3_column_int(st, 0), t ? QString::fromUtf8(t) : QString());
        }
    }
    for (const auto& [kod, nazev] : kancelare) {
        // The limit counts bookmakers that have a product, so those without odds do not use up
        // places. It applies in the order of Kod, before the sorting.
        if (v.size() >= 150)
            break;
        const double k = KursPlanuUKancelare(S, radky, kod, dnes);
        if (k > 1.0001)
            v.push_back({kod, nazev, k});
    }
    std::stable_sort(v.begin(), v.end(), [](const TKursKancelare& a, const TKursKancelare& b) { return a.Kurs > b.Kurs; });
    return v;
}
