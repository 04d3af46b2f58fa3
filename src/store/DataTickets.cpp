// The evaluation of all tickets (settling the open items, recounting the changed tickets) and
// the small services around tickets and bets: the win in the bookmaker's currency, the nearest
// open item, display texts of odds types and the points a team was behind the leader.
#include "store/DataVse.h"

#include "store/Lookups.h"
#include "platform/db/BlockWriter.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/TicketRules.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {

// Ticket items (TikZapas.DB).
const QString fZTIKETU = QStringLiteral("ZTIKETU");
const QString fKODZAPASU = QStringLiteral("KODZAPASU");
const QString fDATUM = QStringLiteral("DATUM");
const QString fSTAV = QStringLiteral("STAV");
// Tickets have a column of this name as well, and the recount of system tickets uses this constant
// for it.
const QString fKURS = QStringLiteral("KURS");
// Tickets (Tikety.DB).
const QString fZISK = QStringLiteral("ZISK");

double R(double x) { return static_cast<double>(ztext::delphiRound(static_cast<long double>(x))); }

constexpr int Blok = 400;  // rows written by one statement

// Any other state, the empty one included, means that the item is still open.
bool settled(const QString& stav) { return stav == u"A" || stav == u"N"; }

// A day fraction as "h:nn".
QString hoursText(double days)
{
    // The whole days are dropped, so a full date and time gives its time of day: 0.0625 is "1:30".
    // The remainder after 86400000 turns a fraction rounded up to a full day into "0:00". Seconds
    // are cut off, not rounded.
    long long ms = std::llround((days - std::floor(days)) * 86400000.0) % 86400000LL;
    return QStringLiteral("%1:%2").arg(ms / 3600000).arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Settles the open items in a first phase and recounts the tickets they belong to in a second.
// KolikAno and KolikNe count items settled by this call, the ticket counters and ZiskCelkem cover
// the recounted tickets. The first phase is committed by itself, so a failed recount does not undo
// the settled items. Kombinator may be null.
void TData::VyhodnotitTikety(int& KolikAno, int& KolikNe, int& TiketuAno, int& TiketuNe, double& ZiskCelkem,
                             int& TiketuChyba, QString& Chyba, TKombinatorVypocet* Kombinator)
{
    Chyba.clear();
    KolikAno = KolikNe = TiketuAno = TiketuNe = TiketuChyba = 0;
    ZiskCelkem = 0;
    std::vector<int> kody;  // tickets to recount, in the order met
    // Holds the same tickets as `kody` and answers quickly whether one is already there.
    QSet<int> mezi;

    zdb::Table& tik = TabXTikety;
    zdb::Table& pol = TabTik;
    tik.use();
    // The default odds type is asked for once here, because it serves the odds lookups of all
    // items.
    const int def = DefaultOddsType(S);

    // Phase 1: settle the open items. Every item is read by one statement in the order of the
    // index "ITiket" (a ticket's items together, in the order of its recount); the open ones
    // are settled, and the changed ones written by one prepared statement each.
    struct TPolozka {
        int ticket;
        QString stav;
        double kurs;
        // Set as soon as an item gets a new state or odds. The second phase recounts only tickets
        // with at least one such item.
        bool zmena = false;
    };
    struct TOtevrena {
        size_t polozka;  // index into `polozky`
        qint64 rowid;
        int zapas, kodD, kodH, soutez, typ;
        double datum;
        QString tip, pGolu, cislo;
    };
    // Settled items are kept here too, because the recount needs all items of a ticket. The open
    // ones refer to this list by index, which stays valid when the vector grows and moves its
    // contents.
    std::vector<TPolozka> polozky;
    std::vector<TOtevrena> otevrene;
    {
        const QString cti = QStringLiteral(
            "SELECT rowid, ZTIKETU, STAV, KURS, KODZAPASU, KodD, KodH, SOUTEZ, TypSazky, DATUM, Tip, PGolu,"
            " CISLOUDALOSTI FROM TikZapas ORDER BY ZTIKETU, OznaceniZap COLLATE CZNOCASE,"
            " CISLOUDALOSTI COLLATE CZNOCASE, KODUDALOSTI");
        // The count only sizes the vectors in advance.
        const int pocet = DBTikety.scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt();
        polozky.reserve(static_cast<size_t>(pocet));
        otevrene.reserve(static_cast<size_t>(pocet));
        sqlite3_stmt* st = DBTikety.prepare(cti);
        auto text = [st](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
        };
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // The column numbers follow the select list above, and so does the order of the fields
            // in both structs. A column added in the middle shifts all of them.
            polozky.push_back({sqlite3_column_int(st, 1), text(2), sqlite3_column_double(st, 3)});
            if (settled(polozky.back().stav))
                continue;
            otevrene.push_back({polozky.size() - 1, sqlite3_column_int64(st, 0), sqlite3_column_int(st, 4),
                                sqlite3_column_int(st, 5), sqlite3_column_int(st, 6), sqlite3_column_int(st, 7),
                                sqlite3_column_int(st, 8), sqlite3_column_double(st, 9), text(10), text(11), text(12)});
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            DBTikety.throwError(cti, rc);
    }
    // What the recount needs of each ticket met, read when its first open item is settled.
    struct TTiket {
        // The order of these fields matches the initialiser used when a ticket is read, except
        // that the rowid comes last here and first in the select.
        int kancelar = 0, sazka = 0, druh = 0;
        double vklad = 0, mp = 0, bonifikace = 0, kurs = 0, zisk = 0;
        qint64 rowid = 0;  // 0: no such ticket
    };
    QHash<int, TTiket> tikety;
    const QString ctiTiket = QStringLiteral(
        "SELECT rowid, Kancelar, Sazka, TypTiketu, NVklad, MP, BONIFIKACE, KURS, ZISK FROM Tikety WHERE KODTIKETU = ?");
    {
        // One read transaction over the data tables instead of one per statement.
        zdb::Transaction cteni(DBZon);
        zdb::Transaction tx(DBTikety);
        // Only the columns that change are written: the odds and the event number are index
        // columns, and an index is rewritten whenever one of its columns is set. Items whose
        // state alone changes (nearly all) are written in blocks by one statement each.
        auto zapis = [](bool kurs, bool cislo) {
            // The parameters are numbered so that the text can leave some out while the others
            // keep their numbers. The caller can then bind all four values whichever variant it
            // gets.
            return QStringLiteral("UPDATE TikZapas SET STAV = ?1%1%2 WHERE rowid = ?4")
                .arg(kurs ? QStringLiteral(", KURS = ?2") : QString(), cislo ? QStringLiteral(", CISLOUDALOSTI = ?3") : QString());
        };
        // An empty text is stored as NULL. The UTF-8 buffer ends with its block, so SQLite has to
        // make its own copy, which SQLITE_TRANSIENT asks for.
        auto bindText = [](sqlite3_stmt* st, int i, const QString& v) {
            if (v.isEmpty()) {
                sqlite3_bind_null(st, i);
            } else {
                const QByteArray u = v.toUtf8();
                sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            }
        };
        // The statement is reset before the result is examined, so it can be used again after an
        // error as well.
        auto run = [this](sqlite3_stmt* st, const QString& sql) {
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            if (rc != SQLITE_DONE)
                DBTikety.throwError(sql, rc);
        };
        // Items are settled match by match: the items of one match then find its row as the
        // last one read, instead of searching the match table for every item.
        std::vector<size_t> poradi(otevrene.size());
        for (size_t i = 0; i < poradi.size(); ++i)
            poradi[i] = i;
        // Only positions are sorted, because `otevrene` keeps the order of the tickets. The sort
        // is stable, so items of one match stay in that order.
        std::stable_sort(poradi.begin(), poradi.end(),
                         [&](size_t a, size_t b) { return otevrene[a].zapas < otevrene[b].zapas; });
        // New states, written in the order of the rows after the pass.
        std::vector<std::pair<qint64, const QString*>> noveStavy;
        noveStavy.reserve(otevrene.size());
        for (const size_t i : poradi) {
            TOtevrena& o = otevrene[i];
            TPolozka& p = polozky[o.polozka];
            auto kde = tikety.constFind(p.ticket);
            if (kde == tikety.constEnd()) {
                // A ticket is read when its first open item comes up and then kept for its further
                // items and for the recount. A missing one is kept too, with rowid 0, so it is not
                // searched for again.
                sqlite3_stmt* st = DBTikety.prepare(ctiTiket);
                sqlite3_bind_int(st, 1, p.ticket);
                TTiket t;
                const int rc = sqlite3_step(st);
                if (rc == SQLITE_ROW)
                    t = {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2), sqlite3_column_int(st, 3),
                         sqlite3_column_double(st, 4), sqlite3_column_double(st, 5), sqlite3_column_double(st, 6),
                         sqlite3_column_double(st, 7), sqlite3_column_double(st, 8), sqlite3_column_int64(st, 0)};
                sqlite3_reset(st);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    DBTikety.throwError(ctiTiket, rc);
                kde = tikety.insert(p.ticket, t);
            }
            const int kancl = kde->kancelar;
            int vysl = 0;
            // -1 stands for no new odds, and the check may replace it.
            double novy = -1;
            const QString r = ZkontrolujZapas(kancl, o.soutez, o.datum, o.zapas, o.kodD, o.kodH, o.tip, vysl, o.typ,
                                              o.pGolu, novy);
            // Without a new state or positive new odds the item is finished, and it does not cause
            // a recount of its ticket.
            if (r == p.stav && novy <= 0)
                continue;
            p.zmena = true;
            // An empty answer keeps the old state and is not counted, but new odds that came with
            // it are still taken over below.
            if (!r.isEmpty()) {
                p.stav = r;
                (r == u"A" ? KolikAno : KolikNe) += 1;
            }
            // The old values are kept so that the update below can leave out columns that did not
            // change.
            const double kurs = p.kurs;
            const QString cislo = o.cislo;
            // Values from 0 upwards replace the odds, so a returned 0 is stored when the state has
            // changed too. The initial -1 does not get through.
            if (novy > -0.5) {
                p.kurs = novy;
            } else if (p.kurs == 0 && JdiNaZapas(o.zapas)) {
                // The item's team order may differ from the match's, so the item's first team is
                // compared with the match's home team.
                const bool domaci = o.kodD == TabZapasy.field(QStringLiteral("KodDom")).asInt();
                const double k = BookmakerTipOdds(S, domaci, o.zapas, kancl, TabZapasy.field(QStringLiteral("Datum")).asFloat(),
                                                  def, TipFromText(o.tip));
                // Odds that cannot be found leave the item at 0.
                if (k > 0)
                    p.kurs = k;
            }
            // A number is looked up only if the item has none and the ticket has a bookmaker. It
            // is cut to five characters.
            if (kancl > 0 && o.cislo.isEmpty())
                o.cislo = VratCisloUd(o.zapas, kancl, o.typ, o.datum).left(5);
            // An exact comparison is right here: unless new odds were assigned, `p.kurs` is still
            // the very value copied above.
            if (p.kurs == kurs && o.cislo == cislo) {
                // The pointer refers to the state inside `polozky`. It stays valid because that
                // vector no longer grows once the items have been read.
                noveStavy.emplace_back(o.rowid, &p.stav);
                continue;
            }
            const QString sql = zapis(p.kurs != kurs, o.cislo != cislo);
            sqlite3_stmt* st = DBTikety.prepare(sql);
            // Binding a number that the text leaves out is allowed, as SQLite sizes the parameter
            // list by the highest number used, here 4.
            bindText(st, 1, p.stav);
            sqlite3_bind_double(st, 2, p.kurs);
            bindText(st, 3, o.cislo);
            sqlite3_bind_int64(st, 4, o.rowid);
            run(st, sql);
        }
        // The pairs are ordered by rowid. Rowids do not repeat, so the pointers do not affect the
        // order.
        std::sort(noveStavy.begin(), noveStavy.end());
        // SQLite names the columns of a VALUES list column1, column2 and so on. Here the first is
        // the rowid and the second the new state, which the loop below adds in the same order.
        zdb::BlockWriter stavy(DBTikety, QStringLiteral("UPDATE TikZapas SET STAV = v.column2 FROM (VALUES "), 2,
                               QStringLiteral(") AS v WHERE TikZapas.rowid = v.column1"), Blok);
        for (const auto& [rowid, stav] : noveStavy) {
            stavy.addInt(rowid);
            if (stav->isEmpty())
                stavy.addNull();
            else
                stavy.addText(*stav);
            stavy.endRow();
        }
        // Writes the last block, which may have fewer rows than Blok. It has to come before the
        // commit.
        stavy.flush();
        DBTikety.touch(QStringLiteral("tikzapas"));
        tx.commit();
        cteni.commit();
    }

    // Phase 2: recount every changed ticket, in the order of the walk, from its items as they
    // are now; a failed recount is undone, and reported once after the pass.
    for (const TPolozka& p : polozky) {
        // A ticket enters the list with its first changed item, so the list follows the order of
        // the walk and has no duplicates.
        if (p.zmena && !mezi.contains(p.ticket)) {
            mezi.insert(p.ticket);
            kody.push_back(p.ticket);
        }
    }
    struct TSouhrn {
        int pocet = 0, vyslo = 0, nevyslo = 0;
        // The product starts at 1, so the first item's odds are taken over unchanged.
        double soucin = 1.0;
    };
    QHash<int, TSouhrn> souhrny;
    for (const TPolozka& p : polozky) {
        if (!mezi.contains(p.ticket))
            continue;
        TSouhrn& s = souhrny[p.ticket];
        ++s.pocet;
        // An item that is neither won nor lost raises only the number of items. Its odds still go
        // into the product: 1.5 and 2.0 give 3.0 whatever their states.
        if (PolozkaVyhrala(p.stav))
            ++s.vyslo;
        else if (PolozkaProhrala(p.stav))
            ++s.nevyslo;
        s.soucin *= p.kurs;
    }
    QStringList chybne;
    QString prvniChyba;
    // The codes of all failed tickets are collected, but only the first error text is kept. The
    // program's own exception type carries its message as a QString, while others give it through
    // what().
    auto selhal = [&](int kod, const std::exception& e) {
        chybne << QString::number(kod);
        if (prvniChyba.isEmpty()) {
            const Vyj* v = dynamic_cast<const Vyj*>(&e);
            prvniChyba = v ? v->Zprava() : QString::fromUtf8(e.what());
        }
    };
    {
        zdb::Transaction tx(DBTikety);
        // Sets the same columns as the block statement below, so a ticket gets the same values
        // whichever way it is written. Both lists have to be changed together.
        const QString zapisTiketu = QStringLiteral(
            "UPDATE Tikety SET KURS = ?, POCETUDALOSTI = ?, KOLIKVYSLO = ?, KOLIKNEVYSLO = ?, ZISK = ? WHERE rowid = ?");
        // Recounted accumulators are written in blocks by one statement each; a block that fails
        // is written again ticket by ticket, so that only the tickets that fail are reported.
        struct TPrepocet {
            int kod;
            qint64 rowid;
            double kurs;
            int pocet, vyslo, nevyslo;
            double zisk;
            // These are 0 or 1 and are added to the totals only after the ticket has been written,
            // so a failed one does not appear there.
            int ano, ne;
        };
        std::vector<TPrepocet> blok;
        QHash<int, std::pair<QString, bool>> kancelare;  // name and rounding to halves per bookmaker
        auto zapisBlok = [&] {
            if (blok.empty())
                return;
            bool zapsano = false;
            {
                // The inner braces end this transaction before the single writes begin. If the
                // block failed, its rows have been rolled back by then.
                zdb::Transaction b(DBTikety);
                try {
                    zdb::BlockWriter w(DBTikety,
                                       QStringLiteral("UPDATE Tikety SET KURS = v.column2, POCETUDALOSTI = v.column3,"
                                                      " KOLIKVYSLO = v.column4, KOLIKNEVYSLO = v.column5, ZISK = v.column6"
                                                      " FROM (VALUES "),
                                       6, QStringLiteral(") AS v WHERE Tikety.rowid = v.column1"), Blok);
                    for (const TPrepocet& r : blok) {
                        w.addInt(r.rowid).addFloat(r.kurs).addInt(r.pocet).addInt(r.vyslo).addInt(r.nevyslo).addFloat(r.zisk);
                        w.endRow();
                    }
                    w.flush();
                    b.commit();
                    zapsano = true;
                } catch (const std::exception&) {
                }
            }
            for (const TPrepocet& r : blok) {
                // After a successful block the loop only adds up the totals. Otherwise each ticket
                // is tried alone, and one that fails is reported and left out of them.
                if (!zapsano) {
                    try {
                        DBTikety.exec(zapisTiketu, {r.kurs, r.pocet, r.vyslo, r.nevyslo, r.zisk, r.rowid});
                    } catch (const std::exception& e) {
                        selhal(r.kod, e);  // the one statement changed nothing
                        continue;
                    }
                }
                TiketuAno += r.ano;
                TiketuNe += r.ne;
                ZiskCelkem += r.zisk;
            }
            blok.clear();
        };
        for (const int kod : kody) {
            const TTiket t = tikety.value(kod);
            // Items can refer to a ticket that does not exist, and then there is nothing to
            // recount.
            if (t.rowid == 0)
                continue;
            const TSouhrn s = souhrny.value(kod);
            const double soucin = s.soucin * t.bonifikace;
            // Kinds 0, 6 and 7 are worked out by formula, any other kind goes through the
            // combinator.
            const bool system = t.druh != 0 && t.druh != 6 && t.druh != 7;
            if (!system) {
                // An accumulator or series ticket by formula, written by one statement.
                double kurs = t.kurs, zisk = t.zisk;
                int ano = 0, ne = 0;
                // Where `sazka` is 2 the stored odds are kept. Otherwise kind 7 gets 0 and the
                // rest the product of the odds times the bonus.
                if (t.sazka != 2)
                    kurs = t.druh == 7 ? 0 : KursAkumulatoru(soucin);
                // Kind 7 keeps its stored profit and counts as neither won nor lost, but its item
                // counts are still renewed.
                if (t.druh != 7) {
                    // The product is passed on without the bonus, unlike the one from which the
                    // odds above are made.
                    const TPocetPolozek p{s.pocet, s.vyslo, s.nevyslo, s.soucin};
                    auto k = kancelare.constFind(t.kancelar);
                    if (k == kancelare.constEnd())
                        k = kancelare.insert(t.kancelar, {KancelarTiketu(S, t.kancelar).Nazev,
                                                          BookmakerRoundsToHalves(S, t.kancelar)});
                    const bool specialni = SpecialniKancelar(k->first, t.bonifikace);
                    zisk = ZiskAkumulatoru(kurs, t.vklad, t.mp, p, specialni, k->second);
                    // A ticket of three items is won with three wins and lost with at least one
                    // loss. Two wins and an open item make it neither.
                    ano = p.Pocet > 0 && p.Vyslo == p.Pocet;
                    ne = !ano && p.Nevyslo > 0;
                }
                blok.push_back({kod, t.rowid, kurs, s.pocet, s.vyslo, s.nevyslo, zisk, ano, ne});
                // The list is emptied at the size of one statement, so a failure makes no more
                // than this many tickets be written singly.
                if (blok.size() == Blok)
                    zapisBlok();
                continue;
            }
            zapisBlok();  // tickets are written and reported in their order
            // A system ticket: the combinator writes its profit into the ticket, so the recount
            // is undone as a whole when it fails.
            zdb::Transaction jeden(DBTikety);
            try {
                // Leaving the loop step here ends `jeden` without a commit, and nothing has been
                // changed by then.
                if (!tik.findKey({kod}))
                    continue;
                tik.edit();
                // Stored odds survive only where `sazka` is 2, as with the accumulators. A system
                // ticket has no single product of odds to put there.
                if (t.sazka != 2)
                    tik.field(fKURS).setFloat(0);
                tik.field(QStringLiteral("POCETUDALOSTI")).setInt(s.pocet);
                tik.field(QStringLiteral("KOLIKVYSLO")).setInt(s.vyslo);
                tik.field(QStringLiteral("KOLIKNEVYSLO")).setInt(s.nevyslo);
                if (TKombinatorVypocet* k = Kombinator) {
                    // At most one of the five flags is true, depending on the kind of the ticket.
                    // All are assigned each time, so nothing is left over from the previous
                    // ticket.
                    k->CisloTiketu = kod;
                    k->Rozpis = t.druh == 3;
                    k->Sift = t.druh == 4;
                    k->Maxik = t.druh == 2;
                    k->SuperSift = t.druh == 5;
                    k->Falc = t.druh == 8;
                    // The row is posted before the combinator starts, so it works with the new
                    // counts. The refresh afterwards fetches the profit it has written, and the
                    // new edit lets both branches end in the same post.
                    tik.post();
                    k->Nacti();
                    k->Spocti();
                    tik.refresh();
                    tik.edit();
                }
                tik.post();
                tik.refresh();
                jeden.commit();
            } catch (const std::exception& e) {
                // An edit still open would stay on the table and get in the way of the next
                // ticket, so it is dropped first.
                if (tik.editing())
                    tik.cancel();
                selhal(kod, e);
                continue;  // `jeden` rolls the ticket back
            }
            // The profit comes from the row just read again. A ticket with a profit of exactly 0
            // counts as neither won nor lost.
            const double zisk = tik.field(fZISK).asFloat();
            TiketuAno += zisk > 0;
            TiketuNe += zisk < 0;
            ZiskCelkem += zisk;
        }
        // Writes the tickets gathered since the last full block or system ticket, still before the
        // commit.
        zapisBlok();
        tx.commit();
    }
    tik.close();
    pol.close();

    // Each code was added once, so the size of the list is the number of failed tickets. Without
    // failures Chyba stays empty.
    TiketuChyba = static_cast<int>(chybne.size());
    if (TiketuChyba > 0)
        Chyba = QStringLiteral("Tikety %1 se nepodařilo přepočítat, zůstaly ve stavu před přepočtem.\r%2")
                    .arg(chybne.join(QStringLiteral(", ")), prvniChyba);
}

// Rounds a win by the country of the bookmaker. If the bookmaker is not found the country stays
// empty and the amount is rounded to hundredths.
double TData::MenaVyhra(double Castka, int Kancelar)
{
    QString stat;
    if (JdiNaKancelar(Kancelar))
        stat = TabKancelare.field(QStringLiteral("Stat")).asString().trimmed();
    if (stat == u"CZE" || stat == u"PLK") {
        double r = R(Castka);
        // Lifts a half that was rounded down to an even number: 10.5 first gives 10 and then 11,
        // while 11.5 is already 12. The limit just below 0.5 allows for inexact fractions.
        if (Castka - r > 0.49999)
            r += 1;
        return r;
    }
    if (stat == u"SVK") {
        double r = R(Castka);
        // The result goes to the nearest half. For 10.3 the rounded 10 is 0.3 too low and becomes
        // 10.5, while for 10.7 the rounded 11 is 0.3 too high and comes down to 10.5.
        if (r - Castka < -0.25)
            r += 0.5;
        for (int i = 0; i < 2; ++i)
            if (r - Castka > 0.25)
                r -= 0.5;
        return r;
    }
    return R(Castka * 100) / 100;
}

// Finds the open ticket item whose match is nearest and returns a text with the time left or gone.
// Serie, Tiket and Hint describe the same item. With no such item Serie is -1, Tiket keeps its
// value and the button's usual caption is returned.
QString TData::NejblizsiNaTiketu(int& Serie, int& Tiket, QString& Hint)
{
    const double ted = Now();
    const double limit = std::floor(Today() + 3);
    double nejlepsi = 999.0;
    QString vysledek;
    int zapas = 0;
    double vykop = 0;
    // An error ends the search but not the method. What was found up to then is still shown.
    try {
        zdb::Table& pol = TabTik.use(QStringLiteral("IDatum"));
        bool stop = false;
        // The walk follows the items' dates from four days back and ends before the day three days
        // ahead, or as soon as a match that has just started is found.
        for (pol.findNearest({Today() - 4}); !pol.eof() && !stop && pol.field(fDATUM).asFloat() < limit; pol.next()) {
            const int kod = pol.field(fKODZAPASU).asInt();
            if (settled(pol.field(fSTAV).asString()) || kod <= 0 || !JdiNaZapas(kod))
                continue;
            // The kick-off is put together from the day in Datum and the time of day in Cas, so a
            // time in the one or a date in the other does no harm.
            const double v = std::floor(TabZapasy.field(QStringLiteral("Datum")).asFloat())
                + std::fmod(TabZapasy.field(QStringLiteral("Cas")).asFloat(), 1.0);
            const double diff = v - ted;
            QString text;
            // A coming match counts if it starts within two days and sooner than the best one so
            // far.
            if (diff >= 0 && diff < nejlepsi && diff < 2) {
                nejlepsi = diff;
                text = QStringLiteral("Za ") + hoursText(diff);
            } else if (diff < 0 && diff > -0.25) {
                // A match that began less than a quarter of a day, six hours, ago replaces any
                // coming match found before and ends the search.
                text = QStringLiteral("Před ") + hoursText(-diff);
                stop = true;
            } else {
                continue;
            }
            vysledek = text;
            zapas = kod;
            vykop = v;
            Tiket = pol.field(fZTIKETU).asInt();
            zdb::Table& tik = TabXTikety.use();
            // A ticket that is not found gives series 0, unlike the -1 that means no item at all.
            Serie = tik.findKey({Tiket}) ? tik.field(QStringLiteral("Serie")).asInt() : 0;
        }
    } catch (const std::exception&) {
    }
    if (vysledek.isEmpty()) {
        Serie = -1;
        Hint = QStringLiteral("Tikety zobrazíte dvojklikem");
        return QString::fromUtf8(TiketyButtonCaption);
    }
    const QDate den = ztext::dateFromDayNumber(vykop);
    int dom = 0, hos = 0;
    // The match is looked up again because the walk may have moved TabZapasy on to other matches
    // after the chosen one.
    if (JdiNaZapas(zapas)) {
        dom = TabZapasy.field(QStringLiteral("KodDom")).asInt();
        hos = TabZapasy.field(QStringLiteral("KodHos")).asInt();
    }
    // The time and both names are filled in by one call, so a percent sign inside a team's name is
    // not taken for another place to fill.
    Hint = QStringLiteral("%1.%2 %3 %4 - %5\n\n.. nejbližší zápas na tiketu. Dvojklikem zobrazíte tiket.")
               .arg(den.day())
               .arg(den.month())
               .arg(hoursText(vykop), TeamName(S, dom), TeamName(S, hos));
    return vysledek;
}

QString TData::VratPrekladSazky(int TypSazky)
{
    // Built at the first call and then kept. A key must equal the stored TypKurzu character by
    // character, blanks included.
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
        // A name without a translation is returned as it is stored. An unknown code or a failed
        // lookup gives an empty string instead.
        return preklad.value(nazev, nazev);
    } catch (const std::exception&) {
        return QString();
    }
}

