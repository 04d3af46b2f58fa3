/*
 * Evaluates combinator tickets: it loads a ticket and its items from SQLite, builds the bets that
 * follow from them, and sums stakes, highest possible winnings and actual winnings. Spocti enters
 * one of five modes through Generuj; each works on what OtevriTiket loaded and hands its profit to
 * UlozVysledek. In the combination modes GenerujKombinace goes level by level, generujAKO picks
 * elements recursively with dalsiPrvek, and a finished bet reaches sazka, which may pass it to
 * odesli. The totals are members shared by the modes, so Souhrn describes the latest run.
 * PocetKombinaci and AnalyzaChyb reuse the same recursion, switched by jenPocet_ and DelamTest.
 */
#include "domain/tickets/KombinatModel.h"

#include "domain/tickets/TicketEvaluation.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Odds.h"
#include "store/Session.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <sqlite3.h>

namespace {

const QString sA = QStringLiteral("A");
const QString sN = QStringLiteral("N");
const QString sOtaznik = QStringLiteral("?");
const QString sJedna = QStringLiteral("1");
const QString sNula = QStringLiteral("0");

// An empty state means the item is still open, and it passes as won here so that an open bet stays
// in play; Rozhodnuto tells the two cases apart.
bool vyhraStavu(const QString& stav) { return stav.isEmpty() || stav == sA || stav == sJedna; }
// The strict variant for Šift, Superšift and Falc: an open item does not count as won.
bool vyhranoUrcite(const QString& stav) { return stav == sA || stav == sJedna; }

QString textSloupce(sqlite3_stmt* st, int i)
{
    // A NULL column gives a null pointer and zero bytes, which becomes an empty string, so NULL
    // and blank text look the same to the callers.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i))
        .trimmed();
}

QString castka(const QString& vzor, double x) { return ztext::formatFloat(vzor, x); }

}  // namespace

// One element found by the step: its items [Prvni, Posledni], odds, outcome and size.
struct TKombinatorModel::TPrvek {
    // Both ends are inclusive. Outside MaxiKombi they are equal and Pocet is 1; a MaxiKombi group
    // can span several items. Aku comes from the first item alone.
    int Prvni = 0, Posledni = 0, Pocet = 0, Aku = 0;
    double Kurs = 1.0;
    bool Vyhra = true, Rozhodnuto = true;
};

TKombinatorModel::TKombinatorModel(Session& s)
    : S(s)
{
}

// Dropping the items makes the next PocetKombinaci read the ticket again, since it loads only when
// Polozky is empty.
void TKombinatorModel::Nacti()
{
    Nalezen = false;
    Polozky.clear();
}

void TKombinatorModel::Spocti() { Generuj(); }

QString TKombinatorModel::ZpravaNeodeslano(int cislo)
{
    return QStringLiteral("Tiket číslo %1 nebyl odeslán. Odesílání zastaveno.\rKombinátor můžete doodeslat později, "
                          "bylo nastaveno číslo prvního tiketu.")
        .arg(cislo);
}

bool TKombinatorModel::JeFortuna(const QString& kancelar)
{
    return kancelar == u"Fortuna" || kancelar == u"Fortuna SK" || kancelar == u"Fortuna HR" || kancelar == u"Fortuna PL";
}

// The result starts with a blank because odesli puts it directly behind the word "Fortuna"; a name
// without a country mark adds nothing.
QString TKombinatorModel::ZemeFortuny(const QString& kancelar)
{
    if (kancelar.contains(u"SK"))
        return QStringLiteral(" SK");
    if (kancelar.contains(u"HR"))
        return QStringLiteral(" HR");
    if (kancelar.contains(u"PL"))
        return QStringLiteral(" PL");
    return QString();
}

// OtevriTiket stores this result in ukazOznaceni_ before it builds the item labels, so a change of
// Maxik or of the ticket type reaches the labels only with the next load.
bool TKombinatorModel::UkazujeOznaceni() const
{
    const int t = Tiket.TypTiketu;
    return Maxik || t == 2 || t == 5 || t == 8 || t == 9;
}

void TKombinatorModel::zpracuj()
{
    if (Zpracuj)
        Zpracuj();
}

// Falls back from the group mark to the event number and then to the teams. The MaxiKombi branch
// of dalsiPrvek compares marks and numbers with this label, so it decides grouping as well as
// display.
QString TKombinatorModel::popisPolozky(const TKombinatorPolozka& p) const
{
    if (ukazOznaceni_ && !p.Oznaceni.isEmpty())
        return p.Oznaceni;
    if (!p.Cislo.isEmpty())
        return p.Cislo;
    return p.Tymy;
}

// Replaces the ticket and all its items. Returns false when the ticket does not exist, with Tiket
// reset to defaults and Polozky empty; database errors are thrown.
bool TKombinatorModel::OtevriTiket()
{
    TData& d = *S.Data;
    zdb::Database& db = d.DBTikety;
    Polozky.clear();
    // The items are built anew, so the values that nactiAku and nactiOdeslani store in them must
    // be fetched again.
    akuNacteno_ = odeslaniNacteno_ = false;
    Nalezen = false;
    {
        QString sql = QStringLiteral(
            "SELECT KODTIKETU, Kancelar, TypTiketu, VVklad, KolikT, KURS, ZISK, BONIFIKACE, NVklad, MP");
        for (int i = 1; i <= 16; ++i)
            sql += QStringLiteral(", A%1").arg(i);
        sql += QStringLiteral(" FROM Tikety WHERE KODTIKETU = ?");
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_bind_int(st, 1, CisloTiketu);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            Nalezen = true;
            TKombinatorTiket& t = Tiket;
            t.Kod = sqlite3_column_int(st, 0);
            t.Kancelar = sqlite3_column_int(st, 1);
            t.TypTiketu = sqlite3_column_int(st, 2);
            t.VVklad = sqlite3_column_int(st, 3);
            t.KolikT = sqlite3_column_int(st, 4);
            t.Kurs = sqlite3_column_double(st, 5);
            t.Zisk = sqlite3_column_double(st, 6);
            t.Bonifikace = sqlite3_column_double(st, 7);
            t.NVklad = sqlite3_column_double(st, 8);
            t.MP = sqlite3_column_double(st, 9);
            // The ten fixed columns take indexes 0 to 9, so A1 is read from column 10 and A16 from
            // column 25. A column added to the SELECT before them shifts this offset.
            for (int i = 1; i <= 16; ++i)
                t.A[i] = sqlite3_column_double(st, 9 + i);
        }
        // The reset comes before the error check so that the statement is not left in the middle
        // of a step when throwError leaves the method.
        sqlite3_reset(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            db.throwError(sql, rc);
    }
    if (!Nalezen) {
        Tiket = TKombinatorTiket();
        return false;
    }
    pulky_ = BookmakerRoundsToHalves(S, Tiket.Kancelar);
    NazevKancelare = d.VratKancelar(Tiket.Kancelar);
    // Must be set before the items are read, because popisPolozky uses it for each label.
    ukazOznaceni_ = UkazujeOznaceni();

    // The order of the index "ITiket": group mark, event number (as the collation orders them).
    // Without the marks: as the items stand once their marks are cleared.
    const QString sql = QStringLiteral(
        "SELECT KODUDALOSTI, KODZAPASU, KodD, TypSazky, ODAKO, KONSTANTA, KURS, DATUM, DOMACI, HOSTE, Tip, STAV,"
        " %1, CISLOUDALOSTI FROM TikZapas WHERE ZTIKETU = ?"
        " ORDER BY %1 COLLATE CZNOCASE, CISLOUDALOSTI COLLATE CZNOCASE, KODUDALOSTI")
        .arg(bezZnacek_ ? QStringLiteral("NULL") : QStringLiteral("OznaceniZap"));
    // The mark placeholder stands in both the column list and the ORDER BY, so with bezZnacek_ the
    // items carry no mark and are also sorted without it. KODUDALOSTI settles the order of items
    // with equal mark and number.
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, CisloTiketu);
    // Maps a match code to a dense index from zero, so that uzito_ can be a plain array with one
    // counter for each match.
    QHash<int, int> zapasy;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        TKombinatorPolozka p;
        p.Kod = sqlite3_column_int(st, 0);
        p.Zapas = sqlite3_column_int(st, 1);
        p.KodD = sqlite3_column_int(st, 2);
        p.TypSazky = sqlite3_column_int(st, 3);
        p.OdAko = sqlite3_column_int(st, 4);
        p.Konstanta = sqlite3_column_int(st, 5) != 0;
        p.Kurs = sqlite3_column_double(st, 6);
        p.Datum = sqlite3_column_double(st, 7);
        p.Domaci = textSloupce(st, 8);
        p.Hoste = textSloupce(st, 9);
        p.Tip = textSloupce(st, 10);
        p.Stav = textSloupce(st, 11);
        p.Oznaceni = textSloupce(st, 12);
        p.Cislo = textSloupce(st, 13);
        p.Rozhodnuto = !p.Stav.isEmpty();
        p.Vyhra = vyhraStavu(p.Stav);
        // A repeated match gets its old index back: codes 7, 9, 7 give 0, 1, 0. Items without a
        // positive match code keep the default index and are not entered in the map.
        if (p.Zapas > 0)
            p.ZapasIdx = *zapasy.insert(p.Zapas, zapasy.value(p.Zapas, static_cast<int>(zapasy.size())));
        p.Tymy = p.Domaci + u'-' + p.Hoste + QStringLiteral(" (") + p.Tip + u')';
        // Needs Oznaceni, Cislo and Tymy filled in first.
        p.Popis = popisPolozky(p);
        Polozky.push_back(std::move(p));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);
    zapasu_ = static_cast<int>(zapasy.size());
    return true;
}

// Fills nekonstantnich_[i] with an upper bound on the elements that can still start at item i or
// later. generujAKO uses it to cut hopeless branches, so a value that is too low would lose bets,
// while one that is too high only costs time.
void TKombinatorModel::spoctiKandidaty()
{
    // A MaxiKombi group takes its whole run of one mark, so a run gives one element at most: only
    // its last non-constant item counts. Items without a mark may each start an element.
    const bool skupiny = Maxik && ukazOznaceni_;
    const size_t n = Polozky.size();
    // The extra zero at the end is needed because generujAKO also looks up position n, after the
    // last item has been taken.
    nekonstantnich_.assign(n + 1, 0);
    for (size_t i = n; i-- > 0;) {
        const TKombinatorPolozka& x = Polozky[i];
        bool zacatek = !x.Konstanta;
        // With group marks a, a, b and no constants, the first a finds a later non-constant a and
        // does not count, so the array becomes 2, 2, 1, 0.
        if (zacatek && skupiny && !x.Oznaceni.isEmpty())
            for (size_t j = i + 1; j < n && Polozky[j].Oznaceni == x.Oznaceni && zacatek; ++j)
                zacatek = Polozky[j].Konstanta;
        nekonstantnich_[i] = nekonstantnich_[i + 1] + (zacatek ? 1 : 0);
    }
}

// Loads the lowest number of items a bet must have for an event. dalsiPrvek compares it with the
// bet size, so this must run before any walk through the combinations.
void TKombinatorModel::nactiAku()
{
    if (akuNacteno_)
        return;
    akuNacteno_ = true;
    for (TKombinatorPolozka& p : Polozky) {
        S.Data->VratCisloUd(p.Zapas, Tiket.Kancelar, p.TypSazky, p.Datum);
        // VratCisloUd leaves its result in the shared UdalostAKU, so it has to be read before the
        // next call. Negative values become 0, which puts no limit on the bet.
        p.Aku = std::max(0, S.Data->UdalostAKU);
    }
}

// Prepares the code and the text line of each item once, so that odesli only has to join them for
// each bet. GenerujKombinace calls it only when bets are to be sent.
void TKombinatorModel::nactiOdeslani()
{
    if (odeslaniNacteno_)
        return;
    odeslaniNacteno_ = true;
    for (TKombinatorPolozka& p : Polozky) {
        QString kod;
        p.KodOdeslani = S.Data->VratIDK(p.Zapas, p.KodD, Tiket.Kancelar, p.TypSazky, p.Tip, kod) + u'@';
        p.RadekOdeslani = p.Cislo + QStringLiteral("  ") + p.Domaci + u'-' + p.Hoste + QStringLiteral("  ") + p.Tip +
                          QStringLiteral(" (") + castka(QStringLiteral("0.00"), p.Kurs) + QStringLiteral(")\r");
    }
}

void TKombinatorModel::radek(const QString& stav, const QString& text)
{
    if (Radky)
        Radky->push_back({stav, text});
}

// ---- the combinations

bool TKombinatorModel::dalsiPrvek(int od, int zbyva, int polozekVSazce, TPrvek& p)
{
    // Looks for the next element at or after od and fills p. False makes the loop in generujAKO
    // end at this depth; it does not merely skip one candidate.
    const int n = static_cast<int>(Polozky.size());
    const int k = uroven_;
    // With HledatPodpurne a match may occur only once in a bet; uzito_ holds the matches of the
    // elements chosen so far.
    auto naPouzitem = [this](const TKombinatorPolozka& x) {
        return HledatPodpurne && x.ZapasIdx >= 0 && uzito_[static_cast<size_t>(x.ZapasIdx)] > 0;
    };
    int i = od;
    if (i >= n)
        return false;
    if (Maxik) {
        // The first run of one group mark that no item keeps out of this level or bet.
        bool nalezeno = false;
        for (int j = i; j < n && !nalezeno;) {
            int r = j;
            bool pouzitelny = true;
            while (r < n && Polozky[static_cast<size_t>(r)].Oznaceni == Polozky[static_cast<size_t>(j)].Oznaceni) {
                const TKombinatorPolozka& x = Polozky[static_cast<size_t>(r)];
                // OdAko is the lowest level at which an item may be used: with OdAko 3 it is left
                // out of singles and doubles. One such item, or one on a used match, rules out the
                // whole run.
                if (k < x.OdAko || naPouzitem(x))
                    pouzitelny = false;
                ++r;
            }
            if (pouzitelny) {
                i = j;
                nalezeno = true;
            }
            j = r;
        }
        if (!nalezeno)
            return false;
    }
    // Constants cannot start an element. Their odds are already in KursKonstant, and counting them
    // here would apply them twice.
    while (i < n) {
        const TKombinatorPolozka& x = Polozky[static_cast<size_t>(i)];
        if (!x.Konstanta && x.OdAko <= k && !naPouzitem(x))
            break;
        ++i;
    }
    if (i >= n)
        return false;
    const TKombinatorPolozka& prvni = Polozky[static_cast<size_t>(i)];
    auto vysledekTestu = [this](const TKombinatorPolozka& x) {
        // An item that belongs to no tested event counts as won, so it cannot spoil a simulated
        // bet.
        return x.Udalost < 0 || x.Udalost >= static_cast<int>(TestVysla.size()) || TestVysla[static_cast<size_t>(x.Udalost)];
    };
    p.Prvni = p.Posledni = i;
    p.Aku = prvni.Aku;
    p.Pocet = 1;
    if (!Maxik) {
        p.Kurs = prvni.Kurs;
        p.Rozhodnuto = prvni.Rozhodnuto;
        p.Vyhra = DelamTest ? vysledekTestu(prvni) : prvni.Vyhra;
    } else {
        // The whole group: its items while they carry the element's label. A group in the test
        // mode takes the simulated outcome of its key alone; it is settled when all its items are.
        const QString& popis = prvni.Popis;
        p.Kurs = 1.0;
        p.Vyhra = DelamTest ? vysledekTestu(prvni) : true;
        p.Rozhodnuto = true;
        p.Pocet = 0;
        for (int m = i; m < n; ++m) {
            const TKombinatorPolozka& x = Polozky[static_cast<size_t>(m)];
            // An item without a mark also joins when its event number equals the label, which is
            // how groups form when the first item has no mark and is labelled by its number.
            if (m > i && x.Oznaceni != popis && !(x.Oznaceni.isEmpty() && x.Cislo == popis))
                break;
            if (x.ZapasIdx >= 0) {
                if (naPouzitem(x))
                    return false;
                // The elements chosen earlier are covered by uzito_, but this group is not entered
                // there yet, so its own items are compared with each other here.
                for (int q = i; q < m; ++q)
                    if (Polozky[static_cast<size_t>(q)].ZapasIdx == x.ZapasIdx)
                        return false;
            }
            p.Kurs *= x.Kurs;
            if (!DelamTest && !x.Vyhra)
                p.Vyhra = false;
            // A group is settled only when its last open item is, so one open item keeps the whole
            // bet open.
            p.Rozhodnuto = p.Rozhodnuto && x.Rozhodnuto;
            ++p.Pocet;
            p.Posledni = m;
        }
    }
    // The last element of a bet ends the choice when the bet is too short for its event.
    if (zbyva == 1 && polozekVSazce + p.Pocet < p.Aku)
        return false;
    return true;
}

// Names each element by its first item only, so a MaxiKombi group appears once however many items
// it has.
QString TKombinatorModel::popisSazky() const
{
    QString s;
    s.reserve(static_cast<qsizetype>(cesta_.size()) * 8);
    for (size_t e = 0; e < cesta_.size(); ++e) {
        if (e > 0)
            s += QStringLiteral(", ");
        const TKombinatorPolozka& x = Polozky[static_cast<size_t>(cesta_[e])];
        s += NazvyTymu ? x.Tymy : x.Popis;
    }
    return s;
}

// Sends one bet when its number lies in the window from PrvniTiket up to, but not including,
// PrvniTiket + KolikPoslat: with 5 and 3 the bets 5, 6 and 7 go out.
void TKombinatorModel::odesli(double K)
{
    const int t = cisloSazky_;
    if (!DelamDoSynotu || !ByloOK || !Umisti || !JeFortuna(NazevKancelare) || t < PrvniTiket ||
        t >= PrvniTiket + KolikPoslat)
        return;
    TKombinatorOdeslani o;
    // The constants belong to each bet, so their codes come first; the items of the chosen
    // elements follow, groups in full.
    o.Kody = KonstKodSynot;
    o.Radky = KonstVratKodTXT;
    for (size_t e = 0; e < cesta_.size(); ++e) {
        for (int i = cesta_[e]; i <= cestaKonec_[e]; ++i) {
            o.Kody += Polozky[static_cast<size_t>(i)].KodOdeslani;
            o.Radky += Polozky[static_cast<size_t>(i)].RadekOdeslani;
        }
    }
    if (o.Kody.isEmpty())
        return;
    o.Kancelar = NazevKancelare;
    o.Vklad = VkladAKO;
    o.Kurs = K * KursKonstant;
    o.Cislo = t;
    o.Popisek = QStringLiteral("%1/%2 Fortuna%3 - OK").arg(t).arg(CelkemTiketu).arg(ZemeFortuny(NazevKancelare));
    ByloOK = Umisti(o);
    // After a refusal ByloOK holds back the remaining bets of the run, while their rows and totals
    // are still computed. Moving PrvniTiket to the refused number lets a later run resume there.
    // GenerujKombinace does not raise ByloOK again.
    if (!ByloOK) {
        NeodeslanyTiket = t;
        PrvniTiket = t;
    }
}

// Receives a complete bet. K is the product of the odds of its elements without the constants, and
// vyslo and rozhodnuto hold only if they hold for all its elements.
void TKombinatorModel::sazka(double K, bool vyslo, bool rozhodnuto)
{
    ++pocetSazek_;
    // PocetKombinaci needs just the count, so no money, row or total may be touched here.
    if (jenPocet_)
        return;
    // An open item leaves vyslo true, so a real win also needs all elements settled and all
    // constants won. Until then the row shows a question mark.
    const bool vyhrana = vyslo && rozhodnuto && KonstantyVysly == sJedna;
    const QString& stav = !vyslo ? sN : (vyhrana ? sA : sOtaznik);
    // The total odds are rounded to hundredths before they are multiplied by the stake, and the
    // amount is rounded again; swapping these steps changes the winnings.
    const double W = Zaokrouhli(RoundToHundredths(K * KursKonstant) * VkladAKO);
    if (DelamTest) {
        // The full cost of the bet is the stake plus a share of MP + 0.05. With MP 0 and stake 100
        // it is 105, so a bet paying 300 adds 195 and a lost one takes away 105.
        const double F = Zaokrouhli((Tiket.MP + 1.05) * VkladAKO);
        if (vyslo) {
            ++PocetVyslych;
            TestovanaVyhra += W - F;
        } else {
            TestovanaVyhra -= F;
        }
    } else {
        // Numbers the bets from 1 in the order they are generated. The sending window relies on
        // this order being the same in a later run.
        ++cisloSazky_;
        if (Radky) {
            QString text = castka(QStringLiteral("0.#"), W);
            text += QStringLiteral("  = ");
            text += popisSazky();
            Radky->push_back({stav, std::move(text)});
        }
        if (DelamDoSynotu)
            odesli(K);
    }
    // Takes in lost bets too, so MaxVyhra is the sum for the case that every generated bet wins.
    MaxVyhra += W;
    if (vyhrana)
        SkutecnaVyhra += W;
}

// Picks zbyva more elements from position od on, depth first. Positions only grow, so no set of
// elements comes up twice: three single items on level 2 give 1+2, 1+3 and 2+3.
void TKombinatorModel::generujAKO(int zbyva, double K, int od, bool vyslo, bool rozhodnuto, int polozek)
{
    if (zbyva == 0) {
        sazka(K, vyslo, rozhodnuto);
        return;
    }
    // Fewer candidates than places left: no bet can come of this prefix, so it is not walked.
    TPrvek p;
    int pozice = od;
    // In that example the bounds are 3, 2, 1, 0, so at the third item one candidate is left for
    // two places and the outer loop stops.
    while (nekonstantnich_[static_cast<size_t>(pozice)] >= zbyva && !zastaveno() && dalsiPrvek(pozice, zbyva, polozek, p)) {
        // The callback runs on every 500th element taken; zastaveno is asked again before the next
        // one is chosen.
        if (++poc % 500 == 0)
            zpracuj();
        // Counters are used instead of flags because without HledatPodpurne one match can be in
        // the bet several times; undoing one element must not release the others.
        for (int i = p.Prvni; i <= p.Posledni; ++i)
            if (const int z = Polozky[static_cast<size_t>(i)].ZapasIdx; z >= 0)
                ++uzito_[static_cast<size_t>(z)];
        cesta_.push_back(p.Prvni);
        cestaKonec_.push_back(p.Posledni);
        generujAKO(zbyva - 1, K * p.Kurs, p.Posledni + 1, vyslo && p.Vyhra, rozhodnuto && p.Rozhodnuto,
                   polozek + p.Pocet);
        // The path and the match counters must be restored exactly before the next sibling is
        // tried, or its bets would contain leftovers of this branch.
        cesta_.pop_back();
        cestaKonec_.pop_back();
        for (int i = p.Prvni; i <= p.Posledni; ++i)
            if (const int z = Polozky[static_cast<size_t>(i)].ZapasIdx; z >= 0)
                --uzito_[static_cast<size_t>(z)];
        pozice = p.Posledni + 1;
    }
}

// Computes the constants, then all levels that have a stake. With nacist false it works on the
// items already in memory, which the error analysis depends on.
void TKombinatorModel::GenerujKombinace(bool nacist)
{
    if (!DelamTest) {
        // A stop left from an earlier use of the cancel box does not end this run.
        if (Zruseno)
            *Zruseno = false;
        cisloSazky_ = 0;
        NeodeslanyTiket = 0;
        if (Radky)
            Radky->clear();
    }
    VsechnyOdehrany = true;
    CelkovyVklad = 0;
    if (nacist && !OtevriTiket())
        return;
    nactiAku();
    if (DelamDoSynotu)
        nactiOdeslani();
    // In Superšift, Bonifikace serves as the stake of a pair, as GenerujSuperSift shows, so it
    // must not multiply the odds here.
    KursKonstant = SuperSift ? 1.0 : Tiket.Bonifikace;
    // Has three values: "1" while all constants are won, empty when one is open, "0" once one is
    // lost. Zero is final, so a later open constant cannot turn it back.
    KonstantyVysly = sJedna;
    KonstKodSynot.clear();
    KonstVratKodTXT.clear();

    int n = 0;
    QString predchozi;
    for (const TKombinatorPolozka& p : Polozky) {
        if (zastaveno())
            break;
        if (p.Konstanta) {
            KursKonstant *= p.Kurs;
            if (DelamDoSynotu) {
                KonstKodSynot += p.KodOdeslani;
                KonstVratKodTXT += p.RadekOdeslani;
            }
            if (p.Stav == sN || p.Stav == sNula)
                KonstantyVysly = sNula;
            else if (p.Stav.isEmpty() && KonstantyVysly != sNula)
                KonstantyVysly.clear();
        } else if (!Maxik) {
            ++n;
        } else if (p.Oznaceni != predchozi) {
            // In MaxiKombi neighbouring items with the same mark count once: marks a, a, b make
            // two elements, so the highest level is 2.
            ++n;
            predchozi = p.Oznaceni;
        }
        if (p.Stav.isEmpty())
            VsechnyOdehrany = false;
    }
    PocetPrvku = n;
    PocetNaUrovni.fill(0);
    MaxVyhra = 0;
    SkutecnaVyhra = 0;
    uzito_.assign(static_cast<size_t>(zapasu_), 0);
    spoctiKandidaty();
    cesta_.clear();
    cestaKonec_.clear();
    // A path has at most 16 elements, because levels above 16 get no stake and are not walked.
    cesta_.reserve(17);
    cestaKonec_.reserve(17);
    for (int k = 1; k <= n; ++k) {
        // A[k] is the stake of one bet made of k elements; a zero stake switches the level off.
        VkladAKO = k <= 16 ? Tiket.A[static_cast<size_t>(k)] : 0;
        // Here the total NVklad is split evenly among KolikT bets: 100 over 4 bets gives 25 each.
        // A[k] then only says whether the level is played.
        if (Tiket.VVklad == 1 && VkladAKO > 0 && Tiket.KolikT >= 1)
            VkladAKO = Tiket.NVklad * 1.0 / Tiket.KolikT;
        if (VkladAKO != 0 && (DelamTest || !zastaveno())) {
            uroven_ = k;
            pocetSazek_ = 0;
            // PolskyTiket enters as the starting factor of the odds. A lost constant starts the
            // walk with vyslo false, so all bets of the run are lost.
            generujAKO(k, PolskyTiket, 0, KonstantyVysly != sNula, true, 0);
            CelkovyVklad += pocetSazek_ * VkladAKO;
            if (k <= 16)
                PocetNaUrovni[static_cast<size_t>(k)] = pocetSazek_;
            if (!DelamTest)
                zpracuj();
        }
    }
    // A test run must not store simulated results, and Superšift saves later, once
    // GenerujSuperSift has added its pairs.
    if (!DelamTest && !SuperSift)
        UlozVysledek();
}

// Counts the bets on levels 1 to n, at most 16, by the same walk as the real run, so the limits on
// matches and bet size are respected. Items already loaded are reused; call Nacti first to count a
// changed ticket.
int TKombinatorModel::PocetKombinaci(int n)
{
    if (Polozky.empty() && !OtevriTiket())
        return 0;
    nactiAku();
    uzito_.assign(static_cast<size_t>(zapasu_), 0);
    spoctiKandidaty();
    cesta_.clear();
    cestaKonec_.clear();
    jenPocet_ = true;
    int soucet = 0;
    for (int k = 1; k <= std::min(n, 16); ++k) {
        // Only levels whose stake rounds to at least 1 are counted.
        if (ztext::delphiRound(Tiket.A[static_cast<size_t>(k)]) <= 0)
            continue;
        uroven_ = k;
        pocetSazek_ = 0;
        generujAKO(k, 1.0, 0, true, true, 0);
        soucet += pocetSazek_;
    }
    jenPocet_ = false;
    return soucet;
}

// ---- totals and the write-back

TKombinatorSouhrn TKombinatorModel::Souhrn() const
{
    const double mp = Tiket.MP;
    // The cost is the total stake times MP + 1.05, scaled by ten for the rounding and back
    // afterwards: with MP 0 and stakes of 100, 10.5 * 100 / 10 = 105. UlozVysledek uses the same
    // formula, so the two must change together.
    const double C = Zaokrouhli((mp * 10 + 10.5) * CelkovyVklad) / 10;
    TKombinatorSouhrn s;
    s.VkladCelkem = QStringLiteral("Vklad celkem: ") + castka(QStringLiteral("#.##"), CelkovyVklad) + QStringLiteral(" + ") +
                    castka(QStringLiteral("0.00"), (mp + 0.05) * CelkovyVklad);
    s.MaxZisk = QStringLiteral("Maximální výhra: ") + castka(QStringLiteral("0.##"), MaxVyhra);
    if (Rozpis)
        s.MaxZisk += QStringLiteral(", min.: ") + castka(QStringLiteral("0.#"), MinVyhra);
    s.MaxZiskZ = QStringLiteral("Maximální zisk: ") + castka(QStringLiteral("0.##"), MaxVyhra - C);
    // Without stakes the text takes the place of a division by zero.
    s.MaxK = CelkovyVklad > 0 ? QStringLiteral("Celkový kurs: ") + castka(QStringLiteral("0.##"), MaxVyhra / CelkovyVklad)
                              : QStringLiteral("Celkový kurs: chybí vklady");
    s.SkutVyhra = QStringLiteral("Skutečná výhra: ") + castka(QStringLiteral("0.#"), SkutecnaVyhra);
    s.CelkovyZisk = QStringLiteral("Celkový zisk: ") + castka(QStringLiteral("0.##"), SkutecnaVyhra - C);
    return s;
}

void TKombinatorModel::UlozVysledek()
{
    if (!Nalezen)
        return;
    const double C = Zaokrouhli((Tiket.MP * 10 + 10.5) * CelkovyVklad) / 10;
    double zisk = SkutecnaVyhra - C;
    if (!VsechnyOdehrany && zisk <= 0)
        zisk = 0;  // while items are open a loss is not yet a loss
    zdb::Database& db = S.Data->DBTikety;
    zdb::Transaction tx(db);
    // The total stake is written only when the ticket does not prescribe it and more than the
    // results may be stored; otherwise NVklad stays as the user has it.
    if (Tiket.VVklad == 0 && !TicketFlags(S).KombinatorJenVysledky) {
        Tiket.NVklad = Zaokrouhli(CelkovyVklad);
        db.exec(QStringLiteral("UPDATE Tikety SET NVklad = ?, KURS = 0, ZISK = ? WHERE KODTIKETU = ?"),
                {Tiket.NVklad, zisk, Tiket.Kod});
    } else {
        db.exec(QStringLiteral("UPDATE Tikety SET KURS = 0, ZISK = ? WHERE KODTIKETU = ?"), {zisk, Tiket.Kod});
    }
    tx.commit();
    // The copy in memory takes over the stored odds and profit only after the commit.
    Tiket.Kurs = 0;
    Tiket.Zisk = zisk;
}

void TKombinatorModel::Generuj()
{
    // The order decides when several switches are on: Falc wins over Rozpis, then Sift, then
    // SuperSift.
    if (Falc)
        GenerujFalc();
    else if (Rozpis)
        GenerujRozpis();
    else if (Sift)
        GenerujSift();
    else if (SuperSift) {
        // The combinations run first because they load the ticket and reset the totals, to which
        // the Superšift pairs are then added.
        GenerujKombinace();
        if (Nalezen)
            GenerujSuperSift();
    } else
        GenerujKombinace();
}

// ---- the sheet, Šift, Superšift and Falc

void TKombinatorModel::rozepisUdalosti(const QString& predchozi, const QString& text, double vklad, bool rozhodnuto,
                                       double kurs, bool vyslo)
{
    // Takes one tip from each event and goes on to the next event number, so two events with two
    // tips each give 4 rows. The items must be ordered by number, since the search takes the first
    // one greater than predchozi.
    const int n = static_cast<int>(Polozky.size());
    int i = 0;
    while (i < n && !(Polozky[static_cast<size_t>(i)].Cislo > predchozi))
        ++i;
    // No event is left, so the choice is complete and becomes one row with its own stake.
    if (i >= n) {
        const QString& stav = !rozhodnuto ? sOtaznik : (vyslo ? sA : sN);
        const double vyhra = Zaokrouhli(RoundToHundredths(kurs * Tiket.Bonifikace) * vklad);
        if (Radky)
            radek(stav, castka(QStringLiteral("#.##"), vyhra) + QStringLiteral("  = ") + text);
        CelkovyVklad += vklad;
        MaxVyhra = std::max(MaxVyhra, vyhra);
        // Zero means that no minimum has been stored yet.
        if (vyhra < MinVyhra || MinVyhra == 0)
            MinVyhra = vyhra;
        if (rozhodnuto && vyslo)
            SkutecnaVyhra += vyhra;
        if (!rozhodnuto)
            VsechnyOdehrany = false;
        return;
    }
    const TKombinatorPolozka& a = Polozky[static_cast<size_t>(i)];
    const QString& E = a.Cislo;
    const QString carka = text.isEmpty() ? QString() : QStringLiteral(", ");
    {
        const QString popis = NazvyTymu ? a.Domaci + u'-' + a.Hoste : E;
        // In the sheet, a non-zero OdAko of this first tip is an amount added to the stake carried
        // so far: 20 on the first event and 30 on the second give 50. With zero the row falls back
        // to RVklad.
        const double zaklad = text.isEmpty() ? 0 : vklad;
        rozepisUdalosti(E, text + carka + popis + QStringLiteral(" (tip ") + a.Tip + u')',
                        a.OdAko != 0 ? zaklad + a.OdAko : RVklad, rozhodnuto && a.Rozhodnuto, kurs * a.Kurs,
                        vyslo && a.Vyhra);
    }
    if (i + 1 < n && Polozky[static_cast<size_t>(i + 1)].Cislo == E) {
        // The event's second tip; a third one is never used.
        const TKombinatorPolozka& b = Polozky[static_cast<size_t>(i + 1)];
        rozepisUdalosti(E, text + carka + E + QStringLiteral(" (tip ") + b.Tip + u')', b.OdAko != 0 ? b.OdAko : RVklad,
                        rozhodnuto && b.Rozhodnuto, kurs * b.Kurs, vyslo && b.Vyhra);
    }
}

// Common start of Rozpis, Šift and Falc. The totals are cleared before the load, so a ticket that
// is not found leaves zeros and no old rows.
bool TKombinatorModel::zacniSystem()
{
    VsechnyOdehrany = true;
    CelkovyVklad = SkutecnaVyhra = MaxVyhra = MinVyhra = 0;
    if (Radky)
        Radky->clear();
    if (!OtevriTiket())
        return false;
    RVklad = Tiket.A[1];
    return true;
}

void TKombinatorModel::GenerujRozpis()
{
    if (!zacniSystem())
        return;
    // The sheet takes the items in event-number order: their group marks go for good, unless
    // only the results are wanted (then the order is taken without the marks).
    if (std::any_of(Polozky.begin(), Polozky.end(), [](const TKombinatorPolozka& p) { return !p.Oznaceni.isEmpty(); })) {
        // Both ways load the items again, because their order and labels depend on the marks. The
        // first leaves the database alone; bezZnacek_ is lowered right after so that later loads
        // see the marks.
        if (TicketFlags(S).KombinatorJenVysledky) {
            bezZnacek_ = true;
            OtevriTiket();
            bezZnacek_ = false;
        } else {
            S.Data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET OznaceniZap = NULL WHERE ZTIKETU = ?"), {CisloTiketu});
            OtevriTiket();
        }
    }
    // Starts from neutral values: settled, won and odds 1, which each chosen tip can only narrow
    // or multiply.
    rozepisUdalosti(QString(), QString(), 0, true, 1.0, true);
    if (!DelamTest)
        UlozVysledek();
}

// Winnings of a pair played in both orders with stake S each. The first bet gives back its stake,
// which moves to the second. With S 50 and odds 2 and 3, a win of A alone gives 100 - 50 = 50, and
// a win of both gives 200 + 200 = 400.
double TKombinatorModel::VyhraSiftu(bool A, bool B, double kA, double kB, double S) const
{
    double v = 0;
    if (A) {
        v += Zaokrouhli(S * kA) - S;
        if (B)
            v += Zaokrouhli(S * kB);
    }
    if (B) {
        v += Zaokrouhli(S * kB) - S;
        if (A)
            v += Zaokrouhli(S * kA);
    }
    return v;
}

void TKombinatorModel::GenerujSift()
{
    if (!zacniSystem())
        return;
    // Half of the stake goes on each order of the two items. Only the first two items of the
    // ticket take part.
    const double c = RVklad * 0.5;
    CelkovyVklad = 2 * c;
    // There is no pair to play, so only the stake counts and the ticket is settled when its items
    // are; an empty ticket counts as settled.
    if (Polozky.size() < 2) {
        VsechnyOdehrany = std::all_of(Polozky.begin(), Polozky.end(), [](const TKombinatorPolozka& p) { return p.Rozhodnuto; });
        if (!DelamTest)
            UlozVysledek();
        return;
    }
    struct TStrana {
        bool rozhodnuto, vyhra;
        double k;
        QString stav, popis;
    };
    auto strana = [this](const TKombinatorPolozka& p) {
        TStrana s;
        s.rozhodnuto = p.Rozhodnuto;
        s.vyhra = s.rozhodnuto && vyhranoUrcite(p.Stav);
        s.k = RoundToHundredths(p.Kurs);
        s.stav = s.vyhra ? sA : (s.rozhodnuto ? sN : sOtaznik);
        s.popis = NazvyTymu ? p.Domaci + u'-' + p.Hoste + u' ' + p.Tip : (p.Oznaceni.isEmpty() ? p.Cislo : p.Oznaceni);
        return s;
    };
    const TStrana F = strana(Polozky[0]), G = strana(Polozky[1]);
    VsechnyOdehrany = F.rozhodnuto && G.rozhodnuto;
    // The first bet of an order: its stake c is taken off the winnings because it goes on to the
    // second bet.
    auto prvni = [&](const TStrana& x) {
        const double v = Zaokrouhli(x.k * c - c);
        if (Radky)
            radek(x.stav, castka(QStringLiteral("0.##"), v) + QStringLiteral("  = (") + x.popis + QStringLiteral(") ") +
                              castka(QStringLiteral("0.00"), x.k) + QStringLiteral(" * ") + castka(QStringLiteral("#.##"), c) +
                              QStringLiteral(" - ") + castka(QStringLiteral("#.##"), c));
        return v;
    };
    // The second bet is played only after the first has won, so its row is open while the first is
    // open and lost when the first is lost.
    auto druhy = [&](const TStrana& pred, const TStrana& x) {
        const double v = Zaokrouhli(x.k * c);
        if (Radky)
            radek(!pred.rozhodnuto ? sOtaznik : (!pred.vyhra ? sN : x.stav),
                  QStringLiteral("...") + castka(QStringLiteral("0.##"), v) + QStringLiteral("  = (") + x.popis +
                      QStringLiteral(") ") + castka(QStringLiteral("0.00"), x.k) + QStringLiteral(" * ") +
                      castka(QStringLiteral("#.##"), c));
        return v;
    };
    // With a stake of 100 and odds 2 and 3 the four rows are 50, 150, 100 and 100, so MaxVyhra is
    // 400, the same as VyhraSiftu gives for two wins.
    double v = prvni(F);
    MaxVyhra = v;
    if (F.vyhra)
        SkutecnaVyhra = v;
    v = druhy(F, G);
    MaxVyhra += v;
    if (F.vyhra && G.vyhra)
        SkutecnaVyhra += v;
    v = prvni(G);
    MaxVyhra += v;
    if (G.vyhra)
        SkutecnaVyhra += v;
    v = druhy(G, F);
    MaxVyhra += v;
    if (G.vyhra && F.vyhra)
        SkutecnaVyhra += v;
    if (!DelamTest)
        UlozVysledek();
}

// Adds one shift for each pair of non-constant items, so four such items give six. It builds on
// the totals left by GenerujKombinace and must not clear them.
void TKombinatorModel::GenerujSuperSift()
{
    const double S2 = Zaokrouhli(Tiket.Bonifikace / 2);
    RVklad = Zaokrouhli(Tiket.Bonifikace);
    if (Radky) {
        radek(QString(), QString());
        radek(QString(), QStringLiteral(" --------- Šifty --------- "));
        radek(QString(), QString());
    }
    const int n = static_cast<int>(Polozky.size());
    auto popis = [](const TKombinatorPolozka& p) { return p.Oznaceni.isEmpty() ? p.Cislo : p.Oznaceni; };
    for (int i = 0; i < n - 1; ++i) {
        const TKombinatorPolozka& a = Polozky[static_cast<size_t>(i)];
        if (a.Konstanta)
            continue;
        const double ki = RoundToHundredths(a.Kurs);
        const bool vi = vyhranoUrcite(a.Stav);
        for (int j = i + 1; j < n; ++j) {
            const TKombinatorPolozka& b = Polozky[static_cast<size_t>(j)];
            if (b.Konstanta)
                continue;
            const double kj = RoundToHundredths(b.Kurs);
            CelkovyVklad += RVklad;
            // The first call assumes that both items win and feeds the maximum; the second uses
            // the known states and feeds the actual winnings.
            const double M = VyhraSiftu(true, true, ki, kj, S2);
            MaxVyhra += M;
            const double V = VyhraSiftu(vi, vyhranoUrcite(b.Stav), ki, kj, S2);
            SkutecnaVyhra += V;
            if (Radky) {
                // While both items are open the row shows what the pair could bring; once one is
                // settled it shows what has been won so far.
                const double ukaz = !a.Rozhodnuto && !b.Rozhodnuto ? M : V;
                radek(a.Rozhodnuto && b.Rozhodnuto ? sA : sOtaznik,
                      castka(QStringLiteral("#.##"), Zaokrouhli(ukaz)) + QStringLiteral("  = ") + popis(a) +
                          QStringLiteral(", ") + (NazvyTymu ? b.Domaci + u'-' + b.Hoste + u' ' + b.Tip : popis(b)));
            }
        }
    }
    if (!DelamTest)
        UlozVysledek();
}

// Plays the groups one after another: half of a group's winnings is kept and the other half is the
// stake of the next, and the last group pays in full. If MenaVyhra leaves amounts unchanged, stake
// 100 with odds 2 and 3 keeps 100, stakes 100 again and ends with 100 + 300 = 400.
void TKombinatorModel::GenerujFalc()
{
    if (!zacniSystem())
        return;
    double s = RVklad;
    CelkovyVklad = s;
    double T = 0;
    QString klic = QStringLiteral("XaXX");
    bool skupina = false;
    bool vyslo = true, rozhodnuto = true;
    double kurs = 1.0;
    // Closes the current group, so it has to run before the odds and state of the next group
    // overwrite the shared variables.
    auto uzavri = [&](bool posledni) {
        kurs = ztext::roundHalfEven(kurs, 2);
        const double w = S.Data->MenaVyhra(kurs * s, Tiket.Kancelar);
        const double h = posledni ? w : w / 2;
        T += h;
        const QString& stav = !rozhodnuto ? sOtaznik : (vyslo ? sA : sN);
        if (Radky)
            radek(stav, klic + QStringLiteral(" - Vkl: ") + castka(QStringLiteral("0.#"), s) + QStringLiteral(" ,  Výh: ") +
                            castka(QStringLiteral("0.#"), h) + QStringLiteral(" , Celkem: ") + castka(QStringLiteral("0.#"), T) +
                            u' ');
        if (!posledni)
            s = ztext::roundHalfEven(kurs * s / 2, 2);
        // T grows with lost and open groups too, but is copied only while the chain is unbroken,
        // so SkutecnaVyhra stays at the last group that won.
        if (vyslo)
            SkutecnaVyhra = T;
    };
    for (const TKombinatorPolozka& p : Polozky) {
        // The label in klic is a mark or, for an item without one, its event number, so
        // neighbouring items with the same number also form a group. skupina keeps the starting
        // value of klic from matching.
        const bool patri = skupina && ((!p.Oznaceni.isEmpty() && p.Oznaceni == klic) || (p.Oznaceni.isEmpty() && p.Cislo == klic));
        if (patri) {
            kurs *= p.Kurs;
            rozhodnuto = rozhodnuto && p.Rozhodnuto;
        } else {
            if (skupina)
                uzavri(false);
            skupina = true;
            klic = p.Oznaceni.isEmpty() ? p.Cislo : p.Oznaceni;
            kurs = p.Kurs;
            // Settled is tracked for each group separately, whereas vyslo carries over the whole
            // chain.
            rozhodnuto = p.Rozhodnuto;
        }
        // After a lost or open group no later group counts as won.
        vyslo = vyslo && rozhodnuto && vyhranoUrcite(p.Stav);
        if (!rozhodnuto)
            VsechnyOdehrany = false;
    }
    if (skupina)
        uzavri(true);
    MaxVyhra = S.Data->MenaVyhra(T, Tiket.Kancelar);
    if (!DelamTest)
        UlozVysledek();
}

// ---- error analysis

int TKombinatorModel::NactiUdalosti()
{
    // MaxiKombi: a group of non-constant items is one event (constants join the event before
    // them); otherwise every item is one.
    TestUdalosti.clear();
    // The starting value differs from an empty mark, so a first group without a mark still opens
    // an event.
    QString predchozi = QStringLiteral("q");
    int i = -1;
    for (const TKombinatorPolozka& p : Polozky) {
        if (!Maxik || (!p.Konstanta && p.Oznaceni != predchozi)) {
            ++i;
            TestUdalosti.push_back({});
        }
        if (Maxik && !p.Konstanta)
            predchozi = p.Oznaceni;
        // A constant standing before the first event belongs to none.
        if (i < 0)
            continue;
        TTestUdalost& u = TestUdalosti[static_cast<size_t>(i)];
        if (p.Konstanta)
            u.Konstanta = true;
        u.Kurz *= p.Kurs;
        u.Klic = Maxik ? p.Oznaceni : p.Oznaceni + QString::number(p.Kod);
    }
    QHash<QString, int> podleKlice;
    // Going backwards lets the earlier event overwrite the later one in the map.
    for (int j = static_cast<int>(TestUdalosti.size()) - 1; j >= 0; --j)
        podleKlice.insert(TestUdalosti[static_cast<size_t>(j)].Klic, j);  // the first of equal keys
    for (TKombinatorPolozka& p : Polozky)
        p.Udalost = podleKlice.value(Maxik ? p.Oznaceni : p.Oznaceni + QString::number(p.Kod), -1);
    TestVysla.assign(TestUdalosti.size(), 1);
    return static_cast<int>(TestUdalosti.size());
}

// Runs the combinations once with the outcomes in TestVysla. DelamTest keeps the run from saving,
// clearing rows or sending, but the totals such as MaxVyhra and CelkovyVklad are still rewritten.
void TKombinatorModel::TestujVysledek(double& vysledek, int& vyslo)
{
    PocetVyslych = 0;
    TestovanaVyhra = 0;
    DelamTest = true;
    auto* radky = Radky;
    Radky = nullptr;
    // Must not load the ticket again: that would replace the items and lose the event indexes set
    // by NactiUdalosti.
    GenerujKombinace(false);
    Radky = radky;
    DelamTest = false;
    vysledek = TestovanaVyhra;
    vyslo = PocetVyslych;
}

void TKombinatorModel::TestujChyby(int e, const std::vector<int>& nejvyssi, const std::vector<int>& nejnizsi)
{
    if (zastaveno())
        return;
    // Tries two cases for e wrong events, the highest odds and the lowest odds, and widens the
    // ranges by both results. The caller sets the starting bounds.
    for (const std::vector<int>* chybne : {&nejvyssi, &nejnizsi}) {
        std::fill(TestVysla.begin(), TestVysla.end(), 1);
        bool konstanta = false;
        for (int j = 0; j < e && j < static_cast<int>(chybne->size()); ++j) {
            const size_t idx = static_cast<size_t>((*chybne)[static_cast<size_t>(j)]);
            TestVysla[idx] = 0;
            konstanta = konstanta || TestUdalosti[idx].Konstanta;
        }
        if (konstanta)
            std::fill(TestVysla.begin(), TestVysla.end(), 0);  // a wrong constant loses every bet
        double r = 0;
        int w = 0;
        TestujVysledek(r, w);
        MaxVyslo = std::max(MaxVyslo, w);
        MinVyslo = std::min(MinVyslo, w);
        IMaxZisk = std::max(IMaxZisk, r);
        MinZisk = std::min(MinZisk, r);
    }
}

// Returns one row for each number of wrong events: the number, the range of profit, the range of
// winning bets and a verdict. It stops at the first number with which no bet wins.
std::vector<QStringList> TKombinatorModel::AnalyzaChyb()
{
    std::vector<QStringList> radky;
    if (!OtevriTiket())
        return radky;
    nactiAku();
    // With an empty ticket this is -1 and stays so, the loop does not run and the result is empty.
    int E = static_cast<int>(Polozky.size()) - 1;
    const int n = NactiUdalosti();
    JePocetUdalosti = n;
    if (n >= E)
        E = n - 1;
    const QString vzor = QStringLiteral("### ###.##");
    // The pattern's blank stands between groups of digits, never after the sign.
    auto zisk = [&](double x) {
        const double r = Zaokrouhli(x);
        const QString t = castka(vzor, std::abs(r)).trimmed();
        // The sign is put in front by hand, except for a formatted zero, which would otherwise
        // read "-0".
        return r < 0 && t != u"0" ? u'-' + t : t;
    };
    bool konec = false;
    for (int e = 0; e <= E && !konec && !zastaveno(); ++e) {
        // The e events with the lowest and with the highest odds above 0.9 go wrong.
        auto vyber = [&](bool nejnizsi) {
            std::vector<double> pom;
            pom.reserve(TestUdalosti.size());
            for (const TTestUdalost& u : TestUdalosti)
                pom.push_back(u.Kurz);
            std::vector<int> vybrane;
            for (int j = 0; j < e; ++j) {
                int kde = -1;
                double mez = nejnizsi ? 9999.0 : 0.0;
                for (int i = 0; i < n; ++i) {
                    const double k = pom[static_cast<size_t>(i)];
                    if (k > 0.9 && (nejnizsi ? k < mez : k > mez)) {
                        mez = k;
                        kde = i;
                    }
                }
                if (kde < 0)
                    break;  // fewer events above 0.9 than wrong ones
                // For odds 1.5, 3 and 2 with e = 2, the lowest are events 0 and 2, the highest 1
                // and 2. The chosen one is overwritten with -1 so that the next pass skips it;
                // among equal odds the earlier event is taken.
                vybrane.push_back(kde);
                pom[static_cast<size_t>(kde)] = -1.0;
            }
            return vybrane;
        };
        const std::vector<int> nejnizsi = vyber(true), nejvyssi = vyber(false);
        // The bounds start reversed so that the first tested result replaces them.
        MinZisk = 2147483647.0;
        IMaxZisk = -2147483646.0;
        MaxVyslo = 0;
        MinVyslo = INT_MAX;
        TestujChyby(e, nejvyssi, nejnizsi);
        if (MaxVyslo < 1) {
            konec = true;
            break;
        }
        QStringList r;
        r << QString::number(e);
        // When both ends round to the same whole number, one value is shown instead of a range.
        if (ztext::delphiRound(MinZisk) == ztext::delphiRound(IMaxZisk))
            r << zisk(MinZisk);
        else
            r << zisk(MinZisk) + QStringLiteral(" až ") + zisk(IMaxZisk);
        r << (MinVyslo == MaxVyslo ? QString::number(MinVyslo) : QStringLiteral("%1 až %2").arg(MinVyslo).arg(MaxVyslo));
        if (MinVyslo >= 1 && MinZisk > 0)
            r << QStringLiteral("jistý zisk");
        else if (MaxVyslo >= 1 && IMaxZisk > 0)
            r << QStringLiteral("nejistý zisk");
        else
            r << QStringLiteral("jistá ztráta");
        radky.push_back(r);
    }
    // Closes the table for this and all higher numbers of wrong events, with the lowest profit of
    // the last tested step.
    if (konec)
        radky.push_back({QStringLiteral("více"), zisk(MinZisk), QStringLiteral("0"), QStringLiteral("jistá ztráta")});
    return radky;
}
