// The evaluation of all tickets (settling the open items, recounting the changed tickets) and
// the small services around tickets and bets: the win in the bookmaker's currency, the nearest
// open item, display texts of odds types and the points a team was behind the leader.
#include "data/DataVse.h"

#include "common/FormRegistry.h"
#include "common/Lookups.h"
#include "common/Odds.h"
#include "common/PackedFields.h"
#include "common/SportPom.h"
#include "platform/text/Text.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "shell/Sousede.h"
#include "shell/Uvodni.h"

#include <QHash>
#include <sqlite3.h>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

// Ticket items (TikZapas.DB).
const QString fZTIKETU = QStringLiteral("ZTIKETU");
const QString fKODZAPASU = QStringLiteral("KODZAPASU");
const QString fKodD = QStringLiteral("KodD");
const QString fKodH = QStringLiteral("KodH");
const QString fSOUTEZ = QStringLiteral("SOUTEZ");
const QString fDATUM = QStringLiteral("DATUM");
const QString fTip = QStringLiteral("Tip");
const QString fTypSazky = QStringLiteral("TypSazky");
const QString fPGolu = QStringLiteral("PGolu");
const QString fSTAV = QStringLiteral("STAV");
const QString fKURS = QStringLiteral("KURS");
const QString fCISLOUDALOSTI = QStringLiteral("CISLOUDALOSTI");
// Tickets (Tikety.DB).
const QString fKODTIKETU = QStringLiteral("KODTIKETU");
const QString fKancelar = QStringLiteral("Kancelar");
const QString fZISK = QStringLiteral("ZISK");

// The result is a double again, so callers can scale around it: R(x * 100) / 100 keeps two
// decimals without an integer division.
double R(double x) { return static_cast<double>(ztext::delphiRound(static_cast<long double>(x))); }

// Every other state, the empty one included, counts as open and is evaluated again.
bool settled(const QString& stav) { return stav == u"A" || stav == u"N"; }

// A day fraction as "h:nn".
QString hoursText(double days)
{
    // Taking off the floor lets a full date with time be passed as well. Rounding to milliseconds
    // first keeps 0.25 at exactly 21600000, shown as 6:00, and the final modulo turns a fraction
    // that rounds up to a whole day into 0:00.
    long long ms = std::llround((days - std::floor(days)) * 86400000.0) % 86400000LL;
    return QStringLiteral("%1:%2").arg(ms / 3600000).arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Settles open items first and then recounts the tickets they belong to, working from the item
// list held in memory. The counters cover this run only: KolikAno and KolikNe the items that got a
// result now, TiketuAno, TiketuNe and ZiskCelkem the tickets recounted without an error. A ticket
// with no changed item adds nothing to them.
void TData::VyhodnotitTikety(int& KolikAno, int& KolikNe, int& TiketuAno, int& TiketuNe, double& ZiskCelkem,
                             int& TiketuChyba)
{
    EnsureForm(SeznamTiketuFormNumber);
    KolikAno = KolikNe = TiketuAno = TiketuNe = TiketuChyba = 0;
    ZiskCelkem = 0;
    std::vector<int> kody;  // tickets to recount, in the order met
    // Answers quickly whether a ticket is already listed; kody is kept beside it because a hash
    // set has no order.
    QSet<int> mezi;

    zdb::Table& tik = TabXTikety;
    zdb::Table& pol = TabTik;
    tik.use();
    const int def = DefaultOddsType();

    // Phase 1: settle the open items. Every item is read by one statement in the order of the
    // index "ITiket" (a ticket's items together, in the order of its recount); the open ones
    // are settled, and the changed ones written by one prepared statement each.
    struct TPolozka {
        int ticket;
        QString stav;
        double kurs;
        // Set in phase 1 when the item is written; phase 2 picks the tickets to recount by it.
        bool zmena = false;
    };
    struct TOtevrena {
        // An index stays valid while `polozky` grows during the read, whereas a pointer could be
        // left dangling when the vector moves its elements.
        size_t polozka;  // index into `polozky`
        qint64 rowid;
        int zapas, kodD, kodH, soutez, typ;
        double datum;
        QString tip, pGolu, cislo;
    };
    std::vector<TPolozka> polozky;
    std::vector<TOtevrena> otevrene;
    {
        // The reads below address the columns by position, from 0 for rowid to 12 for
        // CISLOUDALOSTI, so a change of this list must be carried over to them.
        const QString cti = QStringLiteral(
            "SELECT rowid, ZTIKETU, STAV, KURS, KODZAPASU, KodD, KodH, SOUTEZ, TypSazky, DATUM, Tip, PGolu,"
            " CISLOUDALOSTI FROM TikZapas ORDER BY ZTIKETU, OznaceniZap COLLATE CZNOCASE,"
            " CISLOUDALOSTI COLLATE CZNOCASE, KODUDALOSTI");
        sqlite3_stmt* st = DBTikety.prepare(cti);
        // A NULL column yields a null pointer and length 0, which become an empty string, so an
        // item with no STAV counts as open.
        auto text = [st](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
        };
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            polozky.push_back({sqlite3_column_int(st, 1), text(2), sqlite3_column_double(st, 3)});
            // Settled items stay in `polozky` although they are not evaluated again: the recount
            // needs the state and odds of all items of a ticket.
            if (settled(polozky.back().stav))
                continue;
            otevrene.push_back({polozky.size() - 1, sqlite3_column_int64(st, 0), sqlite3_column_int(st, 4),
                                sqlite3_column_int(st, 5), sqlite3_column_int(st, 6), sqlite3_column_int(st, 7),
                                sqlite3_column_int(st, 8), sqlite3_column_double(st, 9), text(10), text(11), text(12)});
        }
        sqlite3_reset(st);
        // The loop ends on an error as well as at the end of the data; only SQLITE_DONE means that
        // every item was read.
        if (rc != SQLITE_DONE)
            DBTikety.throwError(cti, rc);
    }
    // Saves a ticket lookup for each further item of the same ticket. A ticket that is not found
    // is remembered with bookmaker 0.
    QHash<int, int> kancelare;  // bookmaker of each ticket met
    {
        // One read transaction over the data tables instead of one per statement.
        zdb::Transaction cteni(DBZon);
        // All item updates become durable together. If an exception leaves this block before the
        // commit, none of them is kept.
        zdb::Transaction tx(DBTikety);
        const QString zapis = QStringLiteral("UPDATE TikZapas SET STAV = ?1, KURS = ?2, CISLOUDALOSTI = ?3 WHERE rowid = ?4");
        sqlite3_stmt* st = DBTikety.prepare(zapis);
        auto bindText = [st](int i, const QString& v) {
            // Empty text is stored as NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, which is
            // needed because the byte array is gone before the statement runs.
            if (v.isEmpty()) {
                sqlite3_bind_null(st, i);
            } else {
                const QByteArray u = v.toUtf8();
                sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            }
        };
        for (TOtevrena& o : otevrene) {
            TPolozka& p = polozky[o.polozka];
            auto kde = kancelare.constFind(p.ticket);
            if (kde == kancelare.constEnd())
                kde = kancelare.insert(p.ticket, tik.findKey({p.ticket}) ? tik.field(fKancelar).asInt() : 0);
            const int kancl = *kde;
            int vysl = 0;
            // Stands for "no new odds"; ZkontrolujZapas may overwrite it.
            double novy = -1;
            const QString r = ZkontrolujZapas(kancl, o.soutez, o.datum, o.zapas, o.kodD, o.kodH, o.tip, vysl, o.typ,
                                              o.pGolu, novy);
            // Nothing to write when the state is the same and no positive odds came back. An open
            // item whose state stays empty but which gets new odds of 1.0 goes on, and its ticket
            // is recounted.
            if (r == p.stav && novy <= 0)
                continue;
            p.zmena = true;
            // An empty result keeps the old state, yet the item is still written and marked as
            // changed.
            if (!r.isEmpty()) {
                p.stav = r;
                (r == u"A" ? KolikAno : KolikNe) += 1;
            }
            // The bound lies between the start value -1 and 0, so returned odds of 0 do replace
            // the old ones. Only when none were returned and the item has none of its own are the
            // bookmaker's odds looked up.
            if (novy > -0.5) {
                p.kurs = novy;
            } else if (p.kurs == 0 && JdiNaZapas(o.zapas)) {
                // Relies on JdiNaZapas in the condition above having moved TabZapasy to this
                // item's match.
                const bool domaci = o.kodD == TabZapasy.field(QStringLiteral("KodDom")).asInt();
                const double k = BookmakerTipOdds(domaci, o.zapas, kancl, TabZapasy.field(QStringLiteral("Datum")).asFloat(),
                                                  def, TipFromText(o.tip));
                if (k > 0)
                    p.kurs = k;
            }
            // A number already on the item is kept. A new one is cut to five characters, so
            // 1234567 would be stored as 12345.
            if (kancl > 0 && o.cislo.isEmpty())
                o.cislo = VratCisloUd(o.zapas, kancl, o.typ, o.datum).left(5);
            bindText(1, p.stav);
            sqlite3_bind_double(st, 2, p.kurs);
            bindText(3, o.cislo);
            sqlite3_bind_int64(st, 4, o.rowid);
            const int rc = sqlite3_step(st);
            // The reset makes the statement ready for the next item but keeps its bindings, which
            // is why all four values are bound anew each time.
            sqlite3_reset(st);
            if (rc != SQLITE_DONE)
                DBTikety.throwError(zapis, rc);
        }
        DBTikety.touch(QStringLiteral("tikzapas"));
        tx.commit();
        cteni.commit();
    }

    // Phase 2: recount every changed ticket, in the order of the walk, from its items as they
    // are now; a failed recount is undone.
    for (const TPolozka& p : polozky) {
        if (p.zmena && !mezi.contains(p.ticket)) {
            mezi.insert(p.ticket);
            kody.push_back(p.ticket);
        }
    }
    struct TSouhrn {
        int pocet = 0, vyslo = 0, nevyslo = 0;
        // Starts at 1 so that the first multiplication gives the odds of the first item.
        double soucin = 1.0;
    };
    QHash<int, TSouhrn> souhrny;
    for (const TPolozka& p : polozky) {
        if (!mezi.contains(p.ticket))
            continue;
        TSouhrn& s = souhrny[p.ticket];
        // Open items raise only this count, so a ticket with one of them can't reach vyslo ==
        // pocet.
        ++s.pocet;
        if (p.stav == u"A")
            ++s.vyslo;
        else if (p.stav == u"N")
            ++s.nevyslo;
        // Lost and open items are multiplied in too: odds of 1.5, 2.0 and 1.8 give 5.4, and a
        // single item with odds 0 makes the whole product 0.
        s.soucin *= p.kurs;
    }
    QStringList chybne;
    QString prvniChyba;
    {
        zdb::Transaction tx(DBTikety);
        for (const int kod : kody) {
            // A ticket missing from the table is passed over and is not reported as an error.
            if (!tik.findKey({kod}))
                continue;
            const TSouhrn s = souhrny.value(kod);
            const int pocet = s.pocet, vyslo = s.vyslo, nevyslo = s.nevyslo;
            // The bonus is a factor, not a percentage: 1.1 raises 5.4 to 5.94.
            const double soucin = s.soucin * tik.field(QStringLiteral("BONIFIKACE")).asFloat();

            const int druh = tik.field(QStringLiteral("TypTiketu")).asInt();
            // Types 0 and 6 are computed by formula and system tickets by the combinator. Type 7
            // gets neither: its counts are updated, its stored profit stays and enters the total,
            // and it counts as neither won nor lost.
            const bool system = druh != 0 && druh != 6 && druh != 7;
            // A formula ticket is written by its one post; a system ticket is also written by
            // the combinator, so its recount is undone as a whole when it fails.
            std::optional<zdb::Transaction> jeden;
            if (system)
                jeden.emplace(DBTikety);
            int ano = 0, ne = 0;
            try {
                tik.edit();
                // With Sazka equal to 2 the stored odds are left alone, and the profit below is
                // computed from them.
                if (tik.field(QStringLiteral("Sazka")).asInt() != 2) {
                    const double kurs = druh == 0 || druh == 6 ? R(soucin * 100) / 100 : 0;
                    // An infinite or undefined product is stored as 0.
                    tik.field(fKURS).setFloat(std::isfinite(kurs) ? kurs : 0);
                }
                tik.field(QStringLiteral("POCETUDALOSTI")).setInt(pocet);
                tik.field(QStringLiteral("KOLIKVYSLO")).setInt(vyslo);
                tik.field(QStringLiteral("KOLIKNEVYSLO")).setInt(nevyslo);
                const double vklad = tik.field(QStringLiteral("NVklad")).asFloat();
                const double mp = tik.field(QStringLiteral("MP")).asFloat();
                if (druh == 0 || druh == 6) {
                    if (pocet > 0 && vyslo == pocet) {
                        // The payout is rounded to whole units and the cost to one decimal, since
                        // 10 * mp + 10.5 is ten times the factor mp + 1.05 of the losing branch. A
                        // stake of 100 at odds 5.94 with mp = 0 gives 594 - 1050 / 10 = 489.
                        tik.field(fZISK).setFloat(R(vklad * tik.field(fKURS).asFloat()) - R(vklad * (10 * mp + 10.5)) / 10);
                        ano = 1;
                    } else if (nevyslo > 0) {
                        // One lost item decides the ticket even while others are open. A stake of
                        // 100 with mp = 0 gives -105.
                        tik.field(fZISK).setFloat(-(vklad * (mp + 1.05)));
                        ne = 1;
                    } else {
                        // Still undecided, so a profit left from an earlier count is cleared.
                        tik.field(fZISK).setFloat(0);
                    }
                } else if (system) {
                    // A system ticket: the combinator writes its profit into the ticket.
                    if (auto* k = EnsureFormAs<TKombinatorOkno>(KombinatorFormNumber)) {
                        // The flags are set for every ticket, false ones included, because the
                        // same window serves them all and would otherwise keep the type of the
                        // previous one.
                        k->CisloTiketu = kod;
                        k->Rozpis = druh == 3;
                        k->Sift = druh == 4;
                        k->Maxik = druh == 2;
                        k->SuperSift = druh == 5;
                        k->Falc = druh == 8;
                        // The new counts are posted before the combinator starts, as it works on
                        // the same ticket. Afterwards the row is read again to pick up the profit
                        // it wrote, and the edit is reopened for the common post below.
                        tik.post();
                        k->Aktivuj();
                        k->Button1Click();
                        tik.refresh();
                        tik.edit();
                    }
                    // The sign alone decides here: a system ticket with profit 0 is neither won
                    // nor lost.
                    const double zisk = tik.field(fZISK).asFloat();
                    ano = zisk > 0;
                    ne = zisk < 0;
                }
                tik.post();
                if (jeden) {
                    tik.refresh();
                    jeden->commit();
                }
            } catch (const std::exception& e) {
                // The pending edit is dropped first. For a formula ticket that is the whole undo,
                // as nothing has been posted yet.
                if (tik.editing())
                    tik.cancel();
                chybne << QString::number(kod);
                // Only the first message is kept for the dialog, while all failed ticket numbers
                // are listed. Vyj carries its own text; other exceptions are read as UTF-8.
                if (prvniChyba.isEmpty()) {
                    const Vyj* v = dynamic_cast<const Vyj*>(&e);
                    prvniChyba = v ? v->Zprava() : QString::fromUtf8(e.what());
                }
                continue;  // `jeden` rolls the ticket back
            }
            // Reached only after a successful recount, so failed tickets stay out of the totals.
            TiketuAno += ano;
            TiketuNe += ne;
            ZiskCelkem += tik.field(fZISK).asFloat();
        }
        tx.commit();
    }
    tik.close();
    pol.close();

    TiketuChyba = static_cast<int>(chybne.size());
    // Shown after the transaction has ended, so an open dialog does not hold it.
    if (TiketuChyba > 0)
        MessageDlg(QStringLiteral("Tikety %1 se nepodařilo přepočítat, zůstaly ve stavu před přepočtem.\r%2")
                       .arg(chybne.join(QStringLiteral(", ")), prvniChyba),
                   mtWarning, {mbOK});
}

double TData::MenaVyhra(double Castka, int Kancelar)
{
    QString stat;
    if (JdiNaKancelar(Kancelar))
        stat = TabKancelare.field(QStringLiteral("Stat")).asString().trimmed();
    // Whole units, with halves going up: if R takes 2.5 down to 2, the remaining 0.5 exceeds
    // 0.49999 and the result is 3.
    if (stat == u"CZE" || stat == u"PLK") {
        double r = R(Castka);
        if (Castka - r > 0.49999)
            r += 1;
        return r;
    }
    if (stat == u"SVK") {
        // Rounds to the nearest half. 2.3 becomes 2, is 0.3 short and goes to 2.5; 2.6 becomes 3,
        // is 0.4 over and comes down to 2.5; 2.2 stays at 2.
        double r = R(Castka);
        if (r - Castka < -0.25)
            r += 0.5;
        for (int i = 0; i < 2; ++i)
            if (r - Castka > 0.25)
                r -= 0.5;
        return r;
    }
    // Also used when the bookmaker is not found, as stat is then empty: 12.347 gives 12.35.
    return R(Castka * 100) / 100;
}

QString TData::NejblizsiNaTiketu(int& Serie, int& Tiket, QString& Hint)
{
    const double ted = Now();
    const double limit = std::floor(Today() + 3);
    double nejlepsi = 999.0;
    QString vysledek;
    int zapas = 0;
    double vykop = 0;
    try {
        zdb::Table& pol = TabTik.use(QStringLiteral("IDatum"));
        bool stop = false;
        // DATUM of the item only bounds the walk, from four days back to the limit; the start time
        // that is compared comes from the match.
        for (pol.findNearest({Today() - 4}); !pol.eof() && !stop && pol.field(fDATUM).asFloat() < limit; pol.next()) {
            const int kod = pol.field(fKODZAPASU).asInt();
            if (settled(pol.field(fSTAV).asString()) || kod <= 0 || !JdiNaZapas(kod))
                continue;
            // The day comes from Datum and only the fraction from Cas. Day 45000 with 0.75 gives
            // 45000.75, which at 45000.5 is 0.25 ahead and reads 6:00.
            const double v = std::floor(TabZapasy.field(QStringLiteral("Datum")).asFloat())
                + std::fmod(TabZapasy.field(QStringLiteral("Cas")).asFloat(), 1.0);
            const double diff = v - ted;
            QString text;
            if (diff >= 0 && diff < nejlepsi && diff < 2) {
                nejlepsi = diff;
                text = QStringLiteral("Za ") + hoursText(diff);
            } else if (diff < 0 && diff > -0.25) {
                // A match begun less than six hours ago wins over any upcoming one found before
                // and ends the walk. The difference is negated because hoursText would turn -0.125
                // into 21:00 instead of 3:00.
                text = QStringLiteral("Před ") + hoursText(-diff);
                stop = true;
            } else {
                continue;
            }
            vysledek = text;
            zapas = kod;
            vykop = v;
            // Overwritten with each better candidate, so the last one accepted is returned. Serie
            // is 0 if its ticket can't be found.
            Tiket = pol.field(fZTIKETU).asInt();
            zdb::Table& tik = TabXTikety.use();
            Serie = tik.findKey({Tiket}) ? tik.field(QStringLiteral("Serie")).asInt() : 0;
        }
    } catch (const std::exception&) {
    }
    if (vysledek.isEmpty()) {
        // Serie = -1 tells the caller that no match was found; Tiket is left as it came in.
        Serie = -1;
        Hint = QStringLiteral("Tikety zobrazíte dvojklikem");
        return QString::fromUtf8(TiketyButtonCaption);
    }
    const QDate den = zui::dateFromDayNumber(vykop);
    int dom = 0, hos = 0;
    // The walk may have moved TabZapasy on to later matches, so the chosen one is looked up again
    // before its teams are read.
    if (JdiNaZapas(zapas)) {
        dom = TabZapasy.field(QStringLiteral("KodDom")).asInt();
        hos = TabZapasy.field(QStringLiteral("KodHos")).asInt();
    }
    Hint = QStringLiteral("%1.%2 %3 %4 - %5\n\n.. nejbližší zápas na tiketu. Dvojklikem zobrazíte tiket.")
               .arg(den.day())
               .arg(den.month())
               .arg(hoursText(vykop), TeamName(dom), TeamName(hos));
    return vysledek;
}

QString TData::VratPrekladSazky(int TypSazky)
{
    // Built once, on the first call. The keys must equal the stored TypKurzu to the character,
    // spaces included. Some names share a text: 1.5, 2.5 and 3.5 goals in a half differ only in
    // the key.
    static const QHash<QString, QString> preklad = {
        {QStringLiteral("1) G=1.5"), QStringLiteral("1.pol. počet branek")},
        {QStringLiteral("1) G=2.5"), QStringLiteral("1.pol. počet branek")},
        {QStringLiteral("1) G=3.5"), QStringLiteral("1.pol. počet branek")},
        {QStringLiteral("2) G=1.5"), QStringLiteral("2.pol. počet branek")},
        {QStringLiteral("2) G=2.5"), QStringLiteral("2.pol. počet branek")},
        {QStringLiteral("2) G=3.5"), QStringLiteral("2.pol. počet branek")},
        {QStringLiteral("1) 1 / ?"), QStringLiteral("1.pol. domácí / celkem")},
        {QStringLiteral("1) X / ?"), QStringLiteral("1.pol. remíza / celkem")},
        {QStringLiteral("1) 2 / ?"), QStringLiteral("1.pol. hosté / celkem")},
        {QStringLiteral("1) G1?"), QStringLiteral("dá 1.tým gól v 1.pol.?")},
        {QStringLiteral("1) G2?"), QStringLiteral("dá 2.tým gól v 1.pol.?")},
        {QStringLiteral("2) G1?"), QStringLiteral("dá 1.tým gól v 2.pol.?")},
        {QStringLiteral("2) G2?"), QStringLiteral("dá 2.tým gól v 2.pol.?")},
        {QStringLiteral("G1=1.5"), QStringLiteral("1.tým gólů <1.5>")},
        {QStringLiteral("G1=2.5"), QStringLiteral("1.tým gólů <2.5>")},
        {QStringLiteral("G1=3.5"), QStringLiteral("1.tým gólů <3.5>")},
        {QStringLiteral("G2=1.5"), QStringLiteral("2.tým gólů <1.5>")},
        {QStringLiteral("G2=2.5"), QStringLiteral("2.tým gólů <2.5>")},
        {QStringLiteral("G2=3.5"), QStringLiteral("2.tým gólů <3.5>")},
        {QStringLiteral("G 1) <?> 2)"), QStringLiteral("poločas s více góly")},
        {QStringLiteral("1) G?"), QStringLiteral("padne branka v 1.pol.?")},
        {QStringLiteral("2) G?"), QStringLiteral("padne branka v 2.pol.?")},
        {QStringLiteral("1)+2) G1?"), QStringLiteral("dá 1.tým branku v obou pol.?")},
        {QStringLiteral("1)+2) G2?"), QStringLiteral("dá 2.tým branku v obou pol.?")},
        {QStringLiteral("1.G min. -27/28+/ -"), QStringLiteral("Kdy padne 1. branka: 1.-27.min / bez branky / 28.min+")},
        {QStringLiteral("1) 1.G?"), QStringLiteral("1. branka v 1. poločase")},
        {QStringLiteral("2) 1.G?"), QStringLiteral("1. branka v 2. poločase")},
    };
    try {
        if (!TabTypK.use(QStringLiteral("IKod")).findKey({TypSazky}))
            return QString();
        const QString nazev = TabTypK.field(QStringLiteral("TypKurzu")).asString();
        // A name without a translation is returned unchanged; an unknown code or a database error
        // gives an empty string.
        return preklad.value(nazev, nazev);
    } catch (const std::exception&) {
        return QString();
    }
}

int TData::ZtrataNa(int KodSouteze, int KodTymu, double Datum)
{
    // A reference, so that the switch is turned off and later restored in the same object,
    // whichever of the two is in use.
    bool& neomezuj = Uvod ? Uvod->NeomezujPoradi : UvodStandIn.NeomezujPoradi;
    const bool puvodne = neomezuj;
    neomezuj = false;
    int vysledek = 0;
    try {
        // Asks for the table as of the day before Datum. The call also has to leave TabSeznTab and
        // TabTabDat on the rows it used, since they are read next.
        if (VratPoradiTymu(KodSouteze, KodTymu, Datum - 1, 0, true) >= 1) {
            zdb::Table& td = TabTabDat;
            const int tabulka = TabSeznTab.field(QStringLiteral("Kod")).asInt();
            // The place may come from a ladder: only a row of the stored table counts.
            if (td.hasRow() && td.field(QStringLiteral("Kod")).asInt() == tabulka
                && td.field(QStringLiteral("KodTymu")).asInt() == KodTymu) {
                // Read before the range is set, because the walk moves the cursor away from the
                // team's row.
                const int body = td.field(QStringLiteral("Bodu")).asInt();
                td.setRange({tabulka}, {tabulka});
                for (td.first(); !td.eof(); td.next()) {
                    if (td.field(QStringLiteral("Poradi")).asInt() == 1) {
                        // A leader with 40 points and a team with 33 give 7. The leader itself
                        // gets 0, the same value as a team without a usable place.
                        vysledek = td.field(QStringLiteral("Bodu")).asInt() - body;
                        break;
                    }
                }
                // TabTabDat is shared, so the range is lifted again; the break above leads here
                // too.
                td.cancelRange();
            }
        }
    } catch (const std::exception&) {
        vysledek = 0;
    }
    // Reached after an error as well, because the handler above does not rethrow standard
    // exceptions.
    neomezuj = puvodne;
    return vysledek;
}
