/*
 * Counts tickets from their items and keeps their odds, fee, counts and profit in step with the
 * bookmaker and the results. SpoctiTiket is the centre: ZmenKancl and TlDopln first change the
 * items inside a transaction of their own, commit it, and then call SpoctiTiket, which opens
 * another one to store the figures. The item cursor PridatZap and the ticket cursor SeznamTik are
 * shared by these functions, so each use sets its own range. The totals at the end read the stored
 * ticket fields by SQL and see only what has been posted.
 */
#include "domain/tickets/TicketEvaluation.h"

#include "domain/tickets/TicketCodes.h"
#include "domain/tickets/TicketStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {

// Ticket fields.
const QString fKODTIKETU = QStringLiteral("KODTIKETU");
const QString fKancelar = QStringLiteral("Kancelar");
const QString fMP = QStringLiteral("MP");
const QString fNVklad = QStringLiteral("NVklad");
const QString fKURS = QStringLiteral("KURS");
const QString fZISK = QStringLiteral("ZISK");
const QString fBONIFIKACE = QStringLiteral("BONIFIKACE");
const QString fTypTiketu = QStringLiteral("TypTiketu");
const QString fSazka = QStringLiteral("Sazka");
const QString fZapasy = QStringLiteral("Zapasy");
const QString fKOMBINATOR = QStringLiteral("KOMBINATOR");
const QString fDatumPodani = QStringLiteral("DatumPodani");
const QString fPOCETUDALOSTI = QStringLiteral("POCETUDALOSTI");
const QString fKOLIKVYSLO = QStringLiteral("KOLIKVYSLO");
const QString fKOLIKNEVYSLO = QStringLiteral("KOLIKNEVYSLO");
// Item fields.
const QString fKODZAPASU = QStringLiteral("KODZAPASU");
const QString fSTAV = QStringLiteral("STAV");
const QString fTip = QStringLiteral("Tip");
const QString fTypSazky = QStringLiteral("TypSazky");
const QString fDATUM = QStringLiteral("DATUM");
const QString fCas = QStringLiteral("Cas");
const QString fKodD = QStringLiteral("KodD");
const QString fKodH = QStringLiteral("KodH");
const QString fDOMACI = QStringLiteral("DOMACI");
const QString fHOSTE = QStringLiteral("HOSTE");
const QString fCISLOUDALOSTI = QStringLiteral("CISLOUDALOSTI");
const QString fSOUTEZ = QStringLiteral("SOUTEZ");
const QString fPGolu = QStringLiteral("PGolu");

// An amount in a pattern with blanks between the digit groups; the blanks that the pattern
// leaves before the first digit are not shown.
QString castkaTextem(const QString& vzor, double castka)
{
    QString text = ztext::formatFloat(vzor, castka).trimmed();
    // The sign is taken off first because the pattern can leave blanks between it and the first
    // digit; it is put back at the end, so an amount of minus one half reads as minus, zero,
    // separator, five.
    const bool minus = text.startsWith(u'-');
    if (minus)
        text = text.mid(1).trimmed();
    // The pattern's digits are all optional: an amount below one keeps its zero.
    if (text.isEmpty() || text.startsWith(ztext::decimalSeparator()))
        text.prepend(QLatin1Char('0'));
    return minus ? QLatin1Char('-') + text : text;
}

double roundWhole(double x)
{
    return static_cast<double>(ztext::delphiRound(static_cast<long double>(x)));
}

// Sets a flag for the lifetime of the guard.
class TNastaveno {
public:
    // The destructor puts back the earlier value instead of false, so guards on the same flag can
    // be nested. The flag is held by reference and must outlive the guard.
    explicit TNastaveno(bool& f, bool hodnota = true) : f_(f), byl_(f) { f_ = hodnota; }
    ~TNastaveno() { f_ = byl_; }
    TNastaveno(const TNastaveno&) = delete;
    TNastaveno& operator=(const TNastaveno&) = delete;

private:
    bool& f_;
    bool byl_;
};

void upravuj(zdb::Table& t)
{
    if (!t.editing())
        t.edit();
}

// The second item cursor on the ticket's items (index ITiket).
zdb::Table& polozkyTiketu(TTicketStore& t, int kod)
{
    // The callers share this one cursor, and every call replaces its range. A loop over the items
    // of one ticket must therefore be finished before another ticket is asked for; the range stays
    // set afterwards.
    zdb::Table& p = t.PridatZap;
    p.setRange({kod}, {kod});
    p.first();
    return p;
}

QString jmenoKancelare(const TKancelarTiketu& k)
{
    if (!k.Znama)
        return QStringLiteral("---");
    return k.Nazev.isEmpty() ? QStringLiteral("???") : k.Nazev;
}

// The fee label, from the ticket as it is now.
void popisky(TTicketStore& t, TVysledekTiketu& v, bool specialni)
{
    zdb::Table& tik = t.TabSeznamTiketu;
    const double mp = tik.field(fMP).asFloat();
    const double zisk = tik.field(fZISK).asFloat();
    v.Poplatek.clear();
    // At a special bookmaker the fee is shown only for a ticket in profit; the label has already
    // been cleared.
    if (specialni && !(zisk > 0))
        return;
    // The fee is a share of the stake with 0.05 added to MP: a stake of 100 with MP 0 gives 5,
    // with MP 0.05 it gives 10.
    const double poplatek = (mp + 0.05) * tik.field(fNVklad).asFloat();
    if (poplatek > 0.001)
        v.Poplatek = QStringLiteral("+ ") + ztext::formatFloat(QStringLiteral("0.0"), poplatek);
}

}  // namespace

// The flags belong to the session and are handed out by reference, so a flag set during one count
// is seen by every other caller on that session.
TTicketFlags& TicketFlags(Session& S)
{
    return S.Cache<TTicketFlags>();
}

// ---------------------------------------------------------------- one ticket

TVysledekTiketu SpoctiTiket(TTicketStore& t, bool Editovat)
{
    // Works in two passes: the items are counted and their odds multiplied, then, with Editovat,
    // the ticket's fields are worked out and posted in one transaction. Without Editovat the
    // counts are fresh while odds, profit and fee are those the ticket holds. Spocteno stays unset
    // when the ticket was not counted at all, and Ulozeno is set only after the commit.
    TVysledekTiketu v;
    Session& S = t.S;
    TTicketFlags& f = TicketFlags(S);
    zdb::Table& tik = t.TabSeznamTiketu;
    if (f.TicketEvaluationRunning || f.TicketWindowBusy || !t.TabTiket.active() || !tik.active())
        return v;
    // A ticket still being entered has no row yet but is in edit state, and it is counted too.
    if (!tik.hasRow() && !tik.editing())
        return v;
    const int druh = tik.field(fTypTiketu).asInt();
    // Tickets without items get their profit from Trafiony or Nietrafiony, and a count of no items
    // must not overwrite it.
    if (druh == DruhNehodnoceny || !tik.field(fZapasy).asBool())
        return v;

    const int kod = t.KodTiketu();
    const int kancl = tik.field(fKancelar).asInt();
    const double bonifikace = tik.field(fBONIFIKACE).asFloat();
    const bool specialni = SpecialniKancelar(KancelarTiketu(S, kancl).Nazev, bonifikace);

    TData& d = S.RequireData();
    TPocetPolozek p;
    int aku = 1;
    for (zdb::Table& i = polozkyTiketu(t, kod); !i.eof(); i.next()) {
        // The call is made for its side effect: it leaves the number for this item in UdalostAKU,
        // and the returned event number is dropped. The ticket takes the largest one, so items
        // with 1, 3 and 2 give "3 AKU".
        d.VratCisloUd(i.field(fKODZAPASU).asInt(), kancl, i.field(fTypSazky).asInt(), i.field(fDATUM).asFloat());
        aku = std::max(aku, d.UdalostAKU);
        ++p.Pocet;
        const QString stav = i.field(fSTAV).asString();
        // An item that has neither won nor lost is counted in Pocet alone, which is how an open
        // item shows up in the totals.
        if (PolozkaVyhrala(stav))
            ++p.Vyslo;
        else if (PolozkaProhrala(stav))
            ++p.Nevyslo;
        p.Soucin *= i.field(fKURS).asFloat();
    }
    v.Spocteno = true;
    v.Pocet = p.Pocet;
    v.Vyslo = p.Vyslo;
    v.Nevyslo = p.Nevyslo;
    if (aku > 1)
        v.AKU = QStringLiteral("%1 AKU").arg(aku);

    // A ticket without a code yet has no stored row to update, so only the counts are returned for
    // it.
    if (Editovat && kod > 0) {
        zdb::Database& db = *tik.database();
        try {
            // The transaction is local to the try block. When something throws, it has ended
            // without a commit before the handler below runs, so the refresh there reads the
            // ticket as it was.
            zdb::Transaction tx(db);
            upravuj(tik);
            // With Sazka 2 the odds on the ticket are kept. Otherwise an accumulator or series
            // ticket gets the product of its items' odds times the bonus, and the other kinds get
            // 0.
            if (tik.field(fSazka).asInt() != 2)
                tik.field(fKURS).setFloat(druh == DruhAku || druh == DruhSerie ? KursAkumulatoru(p.Soucin * bonifikace)
                                                                               : 0);
            tik.field(fPOCETUDALOSTI).setInt(p.Pocet);
            tik.field(fKOLIKVYSLO).setInt(p.Vyslo);
            tik.field(fKOLIKNEVYSLO).setInt(p.Nevyslo);
            if (druh == DruhAku || druh == DruhSerie) {
                // The odds are read back from the field, so the profit also follows odds that were
                // kept because of Sazka 2.
                const double kurs = tik.field(fKURS).asFloat(), vklad = tik.field(fNVklad).asFloat();
                const double mp = tik.field(fMP).asFloat();
                const bool pulky = BookmakerRoundsToHalves(S, kancl);
                tik.field(fZISK).setFloat(ZiskAkumulatoru(kurs, vklad, mp, p, specialni, pulky));
                // The save gives a special bookmaker's ticket its fee once it is in profit (and
                // takes it back when it is not): the profit follows the fee it will be stored with.
                const double mpPoUlozeni = t.MPPredUlozenim(tik);
                if (mpPoUlozeni != mp)
                    tik.field(fZISK).setFloat(ZiskAkumulatoru(kurs, vklad, mpPoUlozeni, p, specialni, pulky));
            } else if (druh == DruhKatalog) {
                if (t.Rozpis) {
                    // The sheet is told which ticket to work on, and the ticket is posted before
                    // Nacti runs. Afterwards the row is refreshed and put back into edit state,
                    // because the common post further down needs an open edit.
                    t.Rozpis->CisloTiketu = kod;
                    TNastaveno jen(t.Rozpis->JenVysledky, t.ZmenaDruhu);
                    {
                        TNastaveno n(t.NeposilejSemZnovu);
                        tik.post();
                    }
                    t.Rozpis->Nacti();
                    tik.refresh();
                    tik.edit();
                } else {
                    // The message does not stop the save: the item counts are still posted, and
                    // the profit stays as it was.
                    v.Zprava = QStringLiteral("Systémový list není k dispozici: zisk tiketu %1 nebyl přepočítán.").arg(kod);
                }
            } else if (SystemovyDruh(druh)) {
                // While the combinator is on screen its settings are left alone and the profit is
                // not touched; the ticket is still posted with its counts.
                if (t.KombinatorViditelny && t.KombinatorViditelny()) {
                    // The user works in the combinator.
                } else if (TKombinatorVypocet* k = t.Kombinator) {
                    k->CisloTiketu = kod;
                    // All the kind flags are written each time, because the same object serves
                    // ticket after ticket and would otherwise keep the kind of the previous one.
                    k->Rozpis = druh == DruhRozpis;
                    k->Maxik = druh == DruhMaxiKombi;
                    k->Sift = druh == DruhSift;
                    k->SuperSift = druh == DruhSuperSift;
                    k->Falc = druh == DruhFalc;
                    TNastaveno jen(f.KombinatorJenVysledky, t.ZmenaDruhu);
                    // While this is set, a call of SpoctiTiket that comes out of Nacti or Spocti
                    // returns at its first check and does not start a second count inside this
                    // one.
                    TNastaveno bezi(f.TicketEvaluationRunning);
                    {
                        TNastaveno n(t.NeposilejSemZnovu);
                        tik.post();
                    }
                    k->Nacti();
                    k->Spocti();
                    tik.refresh();
                    tik.edit();
                } else {
                    v.Zprava = QStringLiteral("Kombinátor není k dispozici: zisk tiketu %1 nebyl přepočítán.").arg(kod);
                }
            }
            {
                TNastaveno n(t.NeposilejSemZnovu);
                tik.post();
            }
            tx.commit();
            v.Ulozeno = true;
        } catch (const std::exception& e) {
            // An open edit is dropped before the refresh, so half-calculated values do not stay on
            // the ticket. The error is not thrown on: the caller finds it in Zprava, with Ulozeno
            // left unset.
            if (tik.editing())
                tik.cancel();
            const Vyj* vyj = dynamic_cast<const Vyj*>(&e);
            v.Zprava = QStringLiteral("Tiket %1 se nepodařilo uložit, zůstal ve stavu před výpočtem.\r%2")
                           .arg(kod)
                           .arg(vyj ? vyj->Zprava() : QString::fromUtf8(e.what()));
            tik.refresh();
        }
    }
    // Read from the ticket after the commit or the refresh, so a failed save shows the stored
    // figures and not the ones that were lost.
    v.Kurs = tik.field(fKURS).asFloat();
    v.Zisk = tik.field(fZISK).asFloat();
    v.MP = tik.field(fMP).asFloat();
    popisky(t, v, specialni);
    UkazPotencialniZisk(t, v);
    return v;
}

// Fills in what the ticket would bring if it won. Only accumulator and series tickets outside the
// combinator have one common set of odds to work with; for the others NaVic is false and the text
// is empty.
void UkazPotencialniZisk(TTicketStore& t, TVysledekTiketu& v)
{
    zdb::Table& tik = t.TabSeznamTiketu;
    const int druh = tik.field(fTypTiketu).asInt();
    v.NaVic = false;
    v.PotZisk.clear();
    if ((druh != DruhAku && druh != DruhSerie) || tik.field(fKOMBINATOR).asBool())
        return;
    const int kancl = tik.field(fKancelar).asInt();
    const double vklad = tik.field(fNVklad).asFloat(), mp = tik.field(fMP).asFloat();
    // The cost is rounded at ten times its size and then divided, which keeps a tenth that
    // rounding the plain amount could lose. A stake of 100 with MP 0 gives 100 * 10.5 = 1050, so
    // 105.
    const double naklad = RoundAmountForBookmaker(t.S, kancl, vklad * (mp * 10 + 10.5)) / 10;
    const double pot = RoundAmountForBookmaker(t.S, kancl, tik.field(fKURS).asFloat() * vklad * PolskyTiket) - naklad;
    v.NaVic = true;
    v.PotZisk = QStringLiteral("Pot.zisk : ") + castkaTextem(QStringLiteral("### ### ###.##"), pot);
}

// ---------------------------------------------------------------- the bookmaker of a ticket

QString ZmenKancl(TTicketStore& t, int Jakou, bool Polozky)
{
    // Moves the current ticket to another bookmaker and, with Polozky, turns its items into that
    // bookmaker's terms. A code of 0 or less changes nothing and returns an empty text. Errors
    // inside the transaction are thrown on to the caller.
    if (Jakou <= 0)
        return QString();
    Session& S = t.S;
    TData& d = S.RequireData();
    zdb::Table& tik = t.TabSeznamTiketu;
    zdb::Table& pol = t.TabTiket;
    const TKancelarTiketu k = KancelarTiketu(S, Jakou);
    {
        zdb::Transaction tx(*tik.database());
        try {
            upravuj(tik);
            tik.field(fKancelar).setInt(Jakou);
            // The fee is worked out anew only for a known bookmaker; otherwise the ticket keeps
            // the one it has.
            if (k.Znama)
                tik.field(fMP).setFloat(MPTiketu(k, tik.field(fBONIFIKACE).asFloat(), tik.field(fZISK).asFloat(),
                                                  tik.field(fMP).asFloat()));
            {
                TNastaveno n(t.NeposilejSemZnovu);
                tik.post();
            }
            if (Polozky) {
                // Held for the whole loop, because the ticket is counted once at the end, after
                // all its items have changed.
                TNastaveno n(t.NepocitatTiket);
                t.ObnovPolozky();
                // Row ids first: a new event number moves the item in the index order.
                for (const qint64 r : pol.rowIds()) {
                    if (!pol.gotoRowId(r))
                        continue;
                    pol.edit();
                    const int typ = pol.field(fTypSazky).asInt();
                    const QString cislo =
                        d.VratCisloUd(pol.field(fKODZAPASU).asInt(), Jakou, typ, pol.field(fDATUM).asFloat());
                    // UdalostDomaci is set by the VratCisloUd call just above, so it has to be
                    // read before any other event number is looked up.
                    const int domaci = d.UdalostDomaci;
                    const QString tip = pol.field(fTip).asString();
                    // The bookmaker lists as home team the one the item has as guest. An item of
                    // teams 12 and 34 where the bookmaker's home team is 34 becomes 34 and 12,
                    // with names swapped and the tip mirrored, so the bet stays the same. The test
                    // for at least 1 keeps two missing codes of 0 from looking like a match.
                    if (domaci >= 1 && domaci == pol.field(fKodH).asInt()) {
                        const int kodD = pol.field(fKodD).asInt();
                        const QString jmenoD = pol.field(fDOMACI).asString();
                        pol.field(fKodD).setInt(pol.field(fKodH).asInt());
                        pol.field(fKodH).setInt(kodD);
                        pol.field(fDOMACI).setString(pol.field(fHOSTE).asString());
                        pol.field(fHOSTE).setString(jmenoD);
                        t.ZmenTip(MirrorTipText(tip));
                    } else {
                        // The tip itself does not change, but it still goes through ZmenTip so
                        // that its rule runs under the new bookmaker.
                        t.ZmenTip(tip);
                    }
                    // Items of type 10 keep the event number they have.
                    if (typ != 10)
                        pol.field(fCISLOUDALOSTI).setString(cislo);
                    pol.post();
                }
            }
            tx.commit();
        } catch (...) {
            // Both cursors leave edit state before the error goes on; an edit left open would be
            // continued by the next call of upravuj.
            if (pol.editing())
                pol.cancel();
            if (tik.editing())
                tik.cancel();
            throw;
        }
    }
    // The transaction has been closed by the end of its block, as SpoctiTiket opens one of its
    // own. The items are reloaded first because their order can have changed.
    t.ObnovPolozky();
    SpoctiTiket(t, true);
    return jmenoKancelare(k);
}

// Gives the tickets of the current series the current ticket's bookmaker and returns how many were
// changed; those already there are skipped and not counted. Either all of them change or none,
// since one error leaves the transaction uncommitted. Profits are not counted again here.
int SeriiDoKancelare(TTicketStore& t)
{
    const int kod = t.KodTiketu();
    if (kod <= 0)
        return 0;
    const int kancl = t.TabSeznamTiketu.field(fKancelar).asInt();
    zdb::Table& sez = t.SeznamTik;
    int zmeneno = 0;
    {
        zdb::Transaction tx(*sez.database());
        sez.setRange({t.KodSerie()}, {t.KodSerie()});
        try {
            for (const qint64 r : sez.rowIds()) {
                if (!sez.gotoRowId(r) || sez.field(fKancelar).asInt() == kancl)
                    continue;
                sez.edit();
                sez.field(fKancelar).setInt(kancl);
                // The fee is asked for after the new bookmaker is in the row, since it is worked
                // out from that row.
                sez.field(fMP).setFloat(t.MPPredUlozenim(sez));
                sez.post();
                ++zmeneno;
            }
        } catch (...) {
            if (sez.editing())
                sez.cancel();
            // SeznamTik is shared, so its range is removed on the error path as well as after the
            // loop.
            sez.cancelRange();
            throw;
        }
        sez.cancelRange();
        tx.commit();
    }
    t.TabSeznamTiketu.refresh();
    if (t.ObnovSoucty)
        t.ObnovSoucty();
    return zmeneno;
}

// ---------------------------------------------------------------- settling the day

TVysledekTiketu TlDopln(TTicketStore& t)
{
    // Settles the tickets of the current ticket's series and day: the results, odds, event numbers
    // and dates of the items are filled in within one transaction, then each ticket is counted.
    // Returns the result of the current ticket with the messages of the others in front. Without a
    // ticket or items it returns an empty result.
    Session& S = t.S;
    TData& d = S.RequireData();
    const int aktualni = t.KodTiketu();
    if (aktualni <= 0 || t.TabTiket.isEmpty())
        return {};
    // The loop below reaches the items through another cursor, so a change still open in the grid
    // has to be posted first.
    if (t.TabTiket.editing())
        t.TabTiket.post();
    const int serie = t.KodSerie();
    const double den = t.TabSeznamTiketu.field(fDatumPodani).asFloat();
    struct TTiketDne {
        int kod, kancelar, druh;
    };
    // The day's tickets are copied into a list first, so the ranges can be set anew and the
    // current ticket changed while the list is worked through.
    std::vector<TTiketDne> tikety;
    zdb::Table& sez = t.SeznamTik;
    sez.setRange({serie, den}, {serie, den});
    for (sez.first(); !sez.eof(); sez.next())
        tikety.push_back({sez.field(fKODTIKETU).asInt(), sez.field(fKancelar).asInt(), sez.field(fTypTiketu).asInt()});
    sez.cancelRange();

    const int def = DefaultOddsType(S);
    const double dnes = Today();
    {
        zdb::Transaction tx(*sez.database());
        for (const TTiketDne& tk : tikety) {
            zdb::Table& p = t.PridatZap;
            p.setRange({tk.kod}, {tk.kod});
            // The row ids are taken before the loop because the posts change dates and event
            // numbers, which could move an item within the order being walked.
            for (const qint64 r : p.rowIds()) {
                if (!p.gotoRowId(r))
                    continue;
                const int zapas = p.field(fKODZAPASU).asInt();
                const int typ = p.field(fTypSazky).asInt();
                const QString tip = p.field(fTip).asString();
                int vysl = 0;
                // The value -1 means that the check supplied no odds. The test against -0.5 below
                // avoids comparing floating numbers for equality and lets odds of 0 through as a
                // real value.
                double novy = -1;
                const QString stav = d.ZkontrolujZapas(tk.kancelar, p.field(fSOUTEZ).asInt(), p.field(fDATUM).asFloat(),
                                                       zapas, p.field(fKodD).asInt(), p.field(fKodH).asInt(), tip, vysl,
                                                       typ, p.field(fPGolu).asString(), novy);
                p.edit();
                // A ticket of the unevaluated kind stores the result number as its state. For the
                // others an empty answer clears the state only when the item is dated today or
                // later; an older item keeps the state it has.
                if (tk.druh == DruhNehodnoceny)
                    p.field(fSTAV).setString(QString::number(vysl));
                else if (!stav.isEmpty())
                    p.field(fSTAV).setString(stav);
                else if (p.field(fDATUM).asFloat() >= dnes)
                    p.field(fSTAV).setString(QString());
                const bool zapasExistuje = d.JdiNaZapas(zapas);
                if (novy > -0.5) {
                    p.field(fKURS).setFloat(novy);
                } else if (p.field(fKURS).asFloat() == 0 && zapasExistuje) {
                    const bool domaci = p.field(fKodD).asInt() == d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
                    const double k = BookmakerTipOdds(S, domaci, zapas, tk.kancelar,
                                                      d.TabZapasy.field(QStringLiteral("Datum")).asFloat(), def,
                                                      TipFromText(tip));
                    if (k > 0)
                        p.field(fKURS).setFloat(k);
                }
                // Only a missing number is looked up; one already on the item is kept.
                if (tk.kancelar > 0 && p.field(fCISLOUDALOSTI).asString().isEmpty())
                    p.field(fCISLOUDALOSTI).setString(d.VratCisloUd(zapas, tk.kancelar, typ, p.field(fDATUM).asFloat()));
                // An item still without a state follows its match when that was moved by at most
                // two days: an item of day 100 takes day 102 but not 103. A match without a
                // kick-off, time 0, leaves the item's time as it is.
                if (p.field(fSTAV).asString().isEmpty() && d.JdiNaZapas(zapas)) {
                    const double datum = d.TabZapasy.field(QStringLiteral("Datum")).asFloat();
                    const double cas = d.TabZapasy.field(QStringLiteral("Cas")).asFloat();
                    if (std::fabs(p.field(fDATUM).asFloat() - datum) <= 2) {
                        p.field(fDATUM).setFloat(datum);
                        if (cas != 0)
                            p.field(fCas).setFloat(cas);
                    }
                }
                p.post();
                // With VlozTip a basic tip also becomes the user's tip of the match, but only
                // where UzTip answers "-". The match is sought again after that call, so that the
                // result fields come from its row.
                if (S.Settings.VlozTip && zapas > 0 && ZakladniTip(tip) && (typ == 0 || typ == 1) &&
                    d.JdiNaZapas(zapas)) {
                    bool vyslo = false;
                    if (d.UzTip(zapas, typ, vyslo) == u"-") {
                        d.JdiNaZapas(zapas);
                        d.ZapisUzTip(zapas, typ, tip, d.TabZapasy.field(QStringLiteral("Vysledek")).asInt(),
                                     d.TabZapasy.field(QStringLiteral("Odehrano")).asBool(),
                                     d.TabZapasy.field(QStringLiteral("Det")).asInt(), false);
                    }
                }
            }
        }
        tx.commit();
    }
    // Every ticket of the day is counted again, the current one last.
    TVysledekTiketu v;
    for (const TTiketDne& tk : tikety) {
        // The current ticket is left for last, so that it is the selected one again at the end and
        // its figures are the ones returned. A ticket that cannot be selected is passed over.
        if (tk.kod == aktualni || !t.VyberTiket(tk.kod))
            continue;
        const TVysledekTiketu jiny = SpoctiTiket(t, true);
        if (!jiny.Zprava.isEmpty())
            v.Zprava += jiny.Zprava + QLatin1Char('\r');
    }
    t.VyberTiket(aktualni);
    // The messages collected so far are put aside because the next line replaces the whole result.
    const QString zpravy = v.Zprava;
    v = SpoctiTiket(t, true);
    v.Zprava = zpravy + v.Zprava;
    if (t.ObnovSoucty)
        t.ObnovSoucty();
    return v;
}

// ---------------------------------------------------------------- tickets without items

void Trafiony(TTicketStore& t)
{
    // Sets the profit of a winning ticket that has no items: the return, from the odds typed on
    // it, less the stake with its fee. Each part is rounded for the bookmaker separately. With a
    // stake of 200 and MP 0.05 the cost is (0.5 + 10.5) * 200 / 10 = 220. The ticket is left in
    // edit state, not posted.
    zdb::Table& tik = t.TabSeznamTiketu;
    if (tik.field(fZapasy).asBool() || tik.field(fTypTiketu).asInt() == DruhNehodnoceny)
        return;
    upravuj(tik);
    const int kancl = tik.field(fKancelar).asInt();
    const double vklad = tik.field(fNVklad).asFloat(), mp = tik.field(fMP).asFloat();
    tik.field(fZISK).setFloat(RoundAmountForBookmaker(t.S, kancl, vklad * tik.field(fKURS).asFloat() * PolskyTiket) -
                              RoundAmountForBookmaker(t.S, kancl, (mp * 10 + 10.5) * vklad) / 10);
}

// The losing counterpart: the profit becomes minus the stake with its fee. A ticket with items is
// not touched, and the change is left unposted.
void Nietrafiony(TTicketStore& t)
{
    zdb::Table& tik = t.TabSeznamTiketu;
    if (tik.field(fZapasy).asBool())
        return;
    upravuj(tik);
    tik.field(fZISK).setFloat(-VkladSPoplatkem(tik.field(fNVklad).asFloat(), tik.field(fMP).asFloat()));
}

// ---------------------------------------------------------------- series bet

QString JmenoSerie(TTicketStore& t, bool domaci)
{
    // Takes the name from the ticket's first item, empty when there is none. The shared item
    // cursor is moved by this.
    zdb::Table& p = polozkyTiketu(t, t.KodTiketu());
    return p.eof() ? QString() : p.field(domaci ? fDOMACI : fHOSTE).asString();
}

// Works out the stake that makes up the running loss of a series on one team and adds the profit
// `cil`. It goes through the series up to the current ticket's day and counts only tickets with
// exactly one item. On any obstacle Chyba is filled and Ok stays unset.
TVkladSerie VkladSerie(TTicketStore& t, const QString& jmeno, int cil)
{
    TVkladSerie r;
    const int kod = t.KodTiketu();
    if (kod <= 0 || polozkyTiketu(t, kod).recordCount() != 1) {
        r.Chyba = QStringLiteral("Na tiketu musí být právě JEDEN zápas.");
        return r;
    }
    zdb::Table& tik = t.TabSeznamTiketu;
    zdb::Table& sez = t.SeznamTik;
    // Starting at 1 leaves out tickets with no date. The current ticket falls within the range
    // too, but while its item is open it adds nothing.
    sez.setRange({t.KodSerie(), 1.0}, {t.KodSerie(), tik.field(fDatumPodani).asFloat()});
    for (sez.first(); !sez.eof(); sez.next()) {
        zdb::Table& p = polozkyTiketu(t, sez.field(fKODTIKETU).asInt());
        if (p.eof() || p.recordCount() != 1)
            continue;
        // An empty name takes every ticket with a single item, whatever its teams.
        if (!jmeno.isEmpty() && p.field(fDOMACI).asString() != jmeno && p.field(fHOSTE).asString() != jmeno)
            continue;
        const QString stav = p.field(fSTAV).asString();
        const double vklad = sez.field(fNVklad).asFloat(), mp = sez.field(fMP).asFloat();
        if (PolozkaProhrala(stav)) {
            r.Celkem -= VkladSPoplatkem(vklad, mp);
            r.Prubezne -= VkladSPoplatkem(vklad, mp);
        } else if (PolozkaVyhrala(stav)) {
            // The net win per unit staked is the odds less the stake with its fee, 1.05 + MP.
            const double h = (sez.field(fKURS).asFloat() - 1.05 - mp) * vklad * PolskyTiket;
            r.Celkem += h;
            // Prubezne holds only the loss not yet won back and never rises above zero. From -300
            // a win of 200 leaves -100, while a win of 400 gives 0 and the surplus shows in Celkem
            // alone.
            r.Prubezne = -r.Prubezne > h ? r.Prubezne + h : 0;
        }
    }
    sez.cancelRange();
    const double kurs = tik.field(fKURS).asFloat();
    if (kurs == 0) {
        r.Chyba = QStringLiteral("Tiket musí mít zadán kurs - uložte aktuální tiket");
        return r;
    }
    const double delitel = kurs - 1.05 - tik.field(fMP).asFloat();
    // Odds that do not exceed the cost per unit can never win a loss back; written this way the
    // test also stops a value that is not a number.
    if (!(delitel > 0)) {
        r.Chyba = QStringLiteral("Při kurzu %1 nelze vklad série spočítat: kurz musí převyšovat 1,05 a poplatek.")
                      .arg(ztext::formatFloat(QStringLiteral("0.00"), kurs));
        return r;
    }
    // With a target of 1000, a running loss of -300, odds 2.05 and MP 0 the divisor is 1, so the
    // stake is 1300.
    r.Vklad = roundWhole((cil - r.Prubezne) / delitel);
    r.Ok = true;
    r.Otazka = QStringLiteral("Na tým %1 je k celkové výhře %2 v sérii nutné vsadit %3. Momentální stav je %4. "
                              "Celkový stav je %5.")
                   .arg(jmeno)
                   .arg(cil)
                   .arg(r.Vklad)
                   .arg(roundWhole(r.Prubezne))
                   .arg(roundWhole(r.Celkem));
    return r;
}

// ---------------------------------------------------------------- best odds

std::vector<std::pair<double, QString>> NejlepsiKurzy(TTicketStore& t)
{
    // For each bookmaker that is not hidden, multiplies its odds for all the ticket's tips and
    // returns the products with the bookmakers' names, highest first. The items are read into a
    // list once, before the loop over bookmakers, so the look-ups there do not depend on where the
    // cursors stand.
    Session& S = t.S;
    TData& d = S.RequireData();
    struct TPolozka {
        int zapas, typ, tip;
        bool domaci;
        double datum;
    };
    std::vector<TPolozka> polozky;
    for (zdb::Table& p = polozkyTiketu(t, t.KodTiketu()); !p.eof(); p.next()) {
        const int zapas = p.field(fKODZAPASU).asInt();
        TPolozka i{zapas, p.field(fTypSazky).asInt(), TipFromText(p.field(fTip).asString()), false, 0};
        if (d.JdiNaZapas(zapas)) {
            i.domaci = p.field(fKodD).asInt() == d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
            i.datum = d.TabZapasy.field(QStringLiteral("Datum")).asFloat();
        } else {
            // One item without a stored match rules out every bookmaker, since its odds count as 0
            // below and the result comes out empty.
            i.zapas = 0;
        }
        polozky.push_back(i);
    }
    std::vector<std::pair<double, QString>> vysledek;
    zdb::Table kancelare(&d.DBZon, QStringLiteral("Kancelare"));
    kancelare.open();
    // The limit of 50 is applied in table order, before the sort.
    for (kancelare.first(); !kancelare.eof() && vysledek.size() < 50; kancelare.next()) {
        if (kancelare.field(QStringLiteral("Nezobrazit")).asBool())
            continue;
        const int kancl = kancelare.field(QStringLiteral("Kod")).asInt();
        double soucin = 1;
        for (const TPolozka& i : polozky) {
            const double k = i.zapas > 0 ? BookmakerTipOdds(S, i.domaci, i.zapas, kancl, i.datum, i.typ, i.tip) : 0;
            // Odds of 1 or less count as not offered, and a single such tip drops the bookmaker,
            // because its product could not be compared with the others. Odds of 1.5 and 2 give 3.
            if (k <= 1.0001) {
                soucin = 0;
                break;
            }
            soucin *= k;
        }
        // A ticket without items leaves the product at 1, so it lists nobody.
        if (soucin > 1.0001)
            vysledek.emplace_back(soucin, kancelare.field(QStringLiteral("Kancelar")).asString());
    }
    // The stable sort keeps bookmakers with equal products in table order.
    std::stable_sort(vysledek.begin(), vysledek.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return vysledek;
}

QString NejlepsiKurzyText(const std::vector<std::pair<double, QString>>& kurzy)
{
    if (kurzy.empty())
        return QStringLiteral("Chybí nějaký kurs / tip");
    QStringList radky;
    for (const auto& [soucin, nazev] : kurzy)
        radky << ztext::formatFloat(QStringLiteral("0.00"), soucin) + QStringLiteral(" - ") + nazev;
    return radky.join(QLatin1Char('\r'));
}

// ---------------------------------------------------------------- totals

QString CastkaVeVzoru(const QString& vzor, double castka)
{
    return castkaTextem(vzor, castka);
}

QString CastkaSouctu(double castka)
{
    return castkaTextem(QStringLiteral("### ### ###.0"), castka);
}

// The texts carry no labels, so their order is what gives them meaning: total, remaining, won and
// lost for the tickets, the same for the tips, then the amounts staked, in play, returned and
// gained. A change of order must be matched wherever they are shown.
QStringList TSouctyTiketu::Texty() const
{
    return {QString::number(Tiketu),    QString::number(TiketuZbyva()), QString::number(TiketuVyslo),
            QString::number(TiketuNevyslo), QString::number(Tipu),      QString::number(TipuZbyva()),
            QString::number(TipuVyslo), QString::number(TipuNevyslo),   CastkaSouctu(Vsazeno),
            CastkaSouctu(ZbyvaKC),      CastkaSouctu(Vyhra),            CastkaSouctu(Zisk)};
}

QString ZiskCelkemText(const TSouctyTiketu& s)
{
    return QStringLiteral("Zisk celkem: ") + CastkaSouctu(s.Zisk);
}

namespace {

enum class TRozsahSouctu { Den, Serie, Vse };

// The three summaries count alike, so that one series shows the same figures in each: what a
// settled ticket returned is its profit plus what it cost, an open ticket's cost is still in
// play, and so returns - (staked - in play) = profit. Kind 7 is never evaluated and counts in
// none of them.
TSouctyTiketu soucty(Session& S, TRozsahSouctu rozsah, int serie, double den)
{
    TSouctyTiketu s;
    zdb::Database& db = S.RequireData().DBTikety;
    // The coalesce keeps tickets whose kind is NULL; the comparison alone would not be true for
    // them and they would drop out.
    QString sql = QStringLiteral("SELECT POCETUDALOSTI, KOLIKVYSLO, KOLIKNEVYSLO, ZISK, NVklad, MP FROM Tikety "
                                 "WHERE coalesce(TypTiketu, 0) <> 7 AND ");
    switch (rozsah) {
    case TRozsahSouctu::Den:
        sql += QStringLiteral("Serie = ?1 AND DatumPodani = ?2");
        break;
    case TRozsahSouctu::Serie:
        // Beginning at 1 leaves out tickets stored with date 0.
        sql += QStringLiteral("Serie = ?1 AND DatumPodani BETWEEN 1 AND ?3");
        break;
    case TRozsahSouctu::Vse:
        // Tickets count only while their series is still listed in TIKSERIE.
        sql += QStringLiteral("Serie IN (SELECT KodSerie FROM TIKSERIE)");
        break;
    }
    sqlite3_stmt* st = db.prepare(sql);
    // The numbered parameters let two scopes share the binds: the day reads ?1 and ?2, the series
    // ?1 and ?3. A bind that the statement does not use has no effect, and the scope over
    // everything takes none.
    if (rozsah != TRozsahSouctu::Vse) {
        sqlite3_bind_int(st, 1, serie);
        sqlite3_bind_double(st, 2, den);
        sqlite3_bind_double(st, 3, LatestDate);
    }
    try {
        while (db.stepRow(st, sql)) {
            const int pocet = sqlite3_column_int(st, 0), vyslo = sqlite3_column_int(st, 1),
                      nevyslo = sqlite3_column_int(st, 2);
            const double zisk = sqlite3_column_double(st, 3), vklad = sqlite3_column_double(st, 4),
                         mp = sqlite3_column_double(st, 5);
            const double naklad = VkladSPoplatkem(vklad, mp);
            ++s.Tiketu;
            s.Vsazeno += naklad;
            // The win is tested first because a system ticket can be in profit with an item lost:
            // two of three items right and a profit of 50 counts as won. With a profit of -20 and
            // a cost of 105 the same ticket is lost but still returned 85. With nothing lost and
            // results outstanding it stays open.
            if ((pocet > 0 && vyslo == pocet) || zisk > 0) {
                ++s.TiketuVyslo;
                s.Vyhra += zisk + naklad;
            } else if (nevyslo > 0 || (pocet == 0 && zisk < 0)) {
                ++s.TiketuNevyslo;
                s.Vyhra += zisk + naklad;
            } else {
                s.ZbyvaKC += naklad;
                s.Vyhra += zisk;  // nothing while it is open
            }
            s.Tipu += pocet;
            s.TipuVyslo += vyslo;
            s.TipuNevyslo += nevyslo;
            s.Zisk += zisk;
        }
    } catch (...) {
        // The statement is reset on both paths, since one left in the middle of its rows would
        // keep its read of the database open.
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
    return s;
}

}  // namespace

// Without a current ticket there is no day to sum, and all the figures are the defaults of an
// empty result.
TSouctyTiketu SouctyDne(TTicketStore& t)
{
    if (t.KodTiketu() <= 0)
        return {};
    return soucty(t.S, TRozsahSouctu::Den, t.KodSerie(), t.TabSeznamTiketu.field(fDatumPodani).asFloat());
}

// The date argument is not used for this scope, so 0 is passed.
TSouctyTiketu SouctySerie(TTicketStore& t)
{
    return soucty(t.S, TRozsahSouctu::Serie, t.KodSerie(), 0);
}

TSouctyTiketu SouctyVsech(Session& S)
{
    return soucty(S, TRozsahSouctu::Vse, 0, 0);
}
