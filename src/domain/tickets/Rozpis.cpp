/*
 * Splits a ticket into the columns of a betting system and keeps its places, stakes, odds and
 * profit in step with the database. Loading builds everything in one direction: items become
 * numbered places, places fill the system's columns, stakes and placements from `rv` join the
 * columns by number, and the totals are written back to the ticket. Edits of states, places and
 * the system go to the database first and then load again; stakes go from the columns in memory to
 * `rv` and are read back. The last class passes a recount to one of two other models by the
 * ticket's kind.
 */
#include "domain/tickets/Rozpis.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/Odds.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "domain/tickets/Rozpisy.h"
#include "domain/tickets/TicketStore.h"
#include "store/TicketRules.h"

#include <QMap>
#include <algorithm>
#include <map>

namespace {

const QString MistaOddelovac = QStringLiteral(" / \r ");

// Markers are sorted as text in SQL, so the leading zero matters: "02" comes before "10", while
// "2" would come after it.
QString dvojcifernaZnacka(int n) { return TwoDigitText(QString::number(n)); }

// The place number of a marker ("01", "1"); 0 when it is none.
int cisloZnacky(const QString& znacka)
{
    bool ok = false;
    const int n = znacka.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The state of a place after one more item's state.
int dalsiStav(int stav, const QString& s)
{
    // A loss is final and an open item cannot be undone by a later win: a win, an open item and
    // another win give 1, 0, 0. The value -1 gives way to the first item's result.
    if (PolozkaProhrala(s))
        return 2;
    if (PolozkaVyhrala(s) && (stav == -1 || stav == 1))
        return 1;
    if (stav == -1 || stav == 1)
        return 0;
    return stav;
}

QString castka(const QString& vzor, double x) { return CastkaRozpisu(vzor, x); }

// A stake as its cell shows it; a stake of 0 is a stake ("0"), unlike an empty cell.
QString vkladText(double v)
{
    const QString t = CastkaRozpisu(QStringLiteral("#.##"), v);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

}  // namespace

QString CastkaRozpisu(const QString& vzor, double x)
{
    // Patterns with blanks, such as "### ###.##", may leave some before the digits. They are cut
    // at both ends and after a minus sign, so "-  12" becomes "-12"; an empty result reads "0".
    QString t = ztext::formatFloat(vzor, x).trimmed();
    if (t.startsWith(u'-'))
        t = u'-' + t.mid(1).trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

TRozpisModel::TRozpisModel(Session& S) : S(S) {}

// Rounds by the rule of the ticket's bookmaker. nactiTiket looks the rule up, so a ticket must be
// read before amounts are rounded.
double TRozpisModel::R(double x) const { return RoundAmount(halves_, x); }

// Reads the ticket's own fields and its bookmaker's rounding rule and name. When the ticket does
// not exist, it returns false and the fields keep the values of the ticket read before, so callers
// must stop there.
bool TRozpisModel::nactiTiket()
{
    zdb::Query q(&S.RequireData().DBTikety);
    q.setSql(QStringLiteral(
        "SELECT Kancelar, RK, MP, A1, KOLIKNEVYSLO, DatumPodani FROM Tikety WHERE KODTIKETU = ?"));
    q.setParams({CisloTiketu});
    q.open();
    Nalezen = !q.eof();
    if (!Nalezen)
        return false;
    Kancelar = q.field(QStringLiteral("Kancelar")).asInt();
    RK = q.field(QStringLiteral("RK")).asInt();
    MP = q.field(QStringLiteral("MP")).asFloat();
    A1 = q.field(QStringLiteral("A1")).asFloat();
    KolikNevyslo = q.field(QStringLiteral("KOLIKNEVYSLO")).asInt();
    DatumPodani = q.field(QStringLiteral("DatumPodani")).asFloat();
    halves_ = BookmakerRoundsToHalves(S, Kancelar);
    NazevKancelare = S.RequireData().VratKancelar(Kancelar);
    return true;
}

// KODUDALOSTI as the last sort key makes the order the same on each load; the numbers given to
// unmarked items and the order of texts within a place depend on it. Marker and state are trimmed
// because they are compared exactly later.
std::vector<TRozpisModel::TPolozkaRozpisu> TRozpisModel::nactiPolozky()
{
    // The order of the index "ITiket": marker, event number.
    zdb::Query q(&S.RequireData().DBTikety);
    q.setSql(QStringLiteral(
        "SELECT KODUDALOSTI, KONSTANTA, OznaceniZap, DOMACI, HOSTE, Tip, STAV, KURS FROM TikZapas WHERE ZTIKETU = ?"
        " ORDER BY OznaceniZap COLLATE CZNOCASE, CISLOUDALOSTI COLLATE CZNOCASE, KODUDALOSTI"));
    q.setParams({CisloTiketu});
    q.open();
    std::vector<TPolozkaRozpisu> r;
    for (; !q.eof(); q.next()) {
        TPolozkaRozpisu p;
        p.Kod = q.field(QStringLiteral("KODUDALOSTI")).asInt();
        p.Konstanta = q.field(QStringLiteral("KONSTANTA")).asBool();
        p.Znacka = q.field(QStringLiteral("OznaceniZap")).asString().trimmed();
        p.Domaci = q.field(QStringLiteral("DOMACI")).asString();
        p.Hoste = q.field(QStringLiteral("HOSTE")).asString();
        p.Tip = q.field(QStringLiteral("Tip")).asString();
        p.Stav = q.field(QStringLiteral("STAV")).asString().trimmed();
        p.Kurs = q.field(QStringLiteral("KURS")).asFloat();
        r.push_back(std::move(p));
    }
    return r;
}

void TRozpisModel::ulozZnacku(int kodPolozky, const QString& znacka)
{
    S.RequireData().DBTikety.exec(QStringLiteral("UPDATE TikZapas SET OznaceniZap = ? WHERE KODUDALOSTI = ?"),
                                  {znacka, kodPolozky});
}

// ---------------------------------------------------------------- loading

void TRozpisModel::Nacti()
{
    // All results are cleared before the first query, so each early return below leaves an empty
    // or partly filled model and nothing of the previous ticket's columns.
    Mista.clear();
    Sloupce.clear();
    KKonst = 1.0;
    SystemNacten = Paticky = false;
    Chyb = 0;
    Bil.clear();
    SBil.clear();
    LTipu.clear();
    Poplatek.clear();
    Zprava.clear();
    if (!nactiTiket())
        return;
    zdb::Database& db = S.RequireData().DBTikety;
    std::vector<TPolozkaRozpisu> polozky = nactiPolozky();

    // Items are counted, not places, since each unmarked item needs a place of its own. This
    // bounds the number of places before any marker is written; on the early return Mista stays
    // empty and only Zprava tells why.
    int nekonstantnich = 0;
    for (const TPolozkaRozpisu& p : polozky)
        nekonstantnich += p.Konstanta ? 0 : 1;
    if (nekonstantnich > MaxMistRozpisu) {
        Zprava = QStringLiteral("Tiket má %1 zápasů mimo konstanty; rozpis jich pojme nejvýše %2.")
                     .arg(nekonstantnich)
                     .arg(MaxMistRozpisu);
        return;
    }

    // Constants carry "99"; an item without a place (or with one out of range) gets the next
    // free place; the places are then numbered 1..P without gaps. Changed markers are stored.
    {
        zdb::Transaction tx(db);
        // Items with the same marker share a place. Markers 02, 02, 05 and an empty one give the
        // keys 2, 5 and 6, which become 1, 1, 2 and 3. The map is sorted, so renumbering keeps the
        // places' order.
        std::map<int, int> nalezena;  // place number as read -> new number
        for (const TPolozkaRozpisu& p : polozky) {
            const int n = cisloZnacky(p.Znacka);
            if (!p.Konstanta && n >= 1 && n <= MaxMistRozpisu)
                nalezena[n] = 0;
        }
        // Starts above the highest marker read, so an unmarked item cannot fall into an existing
        // place. The number may pass MaxMistRozpisu for a while; the renumbering below brings it
        // back into range.
        int dalsi = nalezena.empty() ? 1 : nalezena.rbegin()->first + 1;
        std::vector<int> misto(polozky.size(), 0);
        for (size_t i = 0; i < polozky.size(); ++i) {
            const TPolozkaRozpisu& p = polozky[i];
            if (p.Konstanta)
                continue;
            const int n = cisloZnacky(p.Znacka);
            if (n >= 1 && n <= MaxMistRozpisu) {
                misto[i] = n;
            } else {
                misto[i] = dalsi;
                nalezena[dalsi++] = 0;
            }
        }
        int k = 0;
        for (auto& [stare, nove] : nalezena)
            nove = ++k;
        for (size_t i = 0; i < polozky.size(); ++i) {
            TPolozkaRozpisu& p = polozky[i];
            const QString znacka = p.Konstanta ? QStringLiteral("99") : dvojcifernaZnacka(nalezena[misto[i]]);
            if (p.Znacka != znacka) {
                // With JenVysledky the stored markers stay as they are, but the copy in memory is
                // still normalized, because the code below indexes Mista by it.
                if (!JenVysledky)
                    ulozZnacku(p.Kod, znacka);
                p.Znacka = znacka;
            }
        }
        tx.commit();
    }

    // The highest marker equals the number of places only because the numbering has no gaps.
    // Constants get no place; their odds multiply into KKonst, which applies to every computed
    // column.
    int pocetMist = 0;
    for (const TPolozkaRozpisu& p : polozky) {
        if (p.Konstanta)
            KKonst *= p.Kurs;
        else
            pocetMist = std::max(pocetMist, cisloZnacky(p.Znacka));
    }
    Mista.assign(pocetMist, TMistoRozpisu());
    for (const TPolozkaRozpisu& p : polozky) {
        if (p.Konstanta)
            continue;
        TMistoRozpisu& m = Mista[cisloZnacky(p.Znacka) - 1];
        // The odds of items sharing a place multiply: 1.50 and 2.00 make 3.00. The system then
        // treats the place as a single tip.
        m.K *= p.Kurs;
        m.Stav = dalsiStav(m.Stav, p.Stav);
        if (!m.Text.isEmpty())
            m.Text += MistaOddelovac;
        m.Text += p.Domaci + u'-' + p.Hoste;
        if (!m.Tipy.isEmpty())
            m.Tipy += u',';
        m.Tipy = (m.Tipy + p.Tip).left(15);
        // These counters count items, while Stav is one result for the whole place. The column
        // filters and hints use the counters, the totals use Stav.
        if (p.Stav == u"A")
            ++m.Vyslo;
        else if (p.Stav == u"N")
            ++m.Nevyslo;
        else if (p.Stav.isEmpty())
            ++m.Zbyva;
        else if (p.Stav == u"1" || p.Stav == u"2")
            ++m.ZbyvaHrajeSe;
    }
    // Constants belong to each bet, so their states are folded into every place after its own
    // items. One lost constant on a ticket of five places makes all five lost and Chyb 5.
    for (TMistoRozpisu& m : Mista) {
        for (const TPolozkaRozpisu& p : polozky)
            if (p.Konstanta)
                m.Stav = dalsiStav(m.Stav, p.Stav);
        if (m.Stav == 2)
            ++Chyb;
    }

    // A ticket without a system keeps its places but has no columns, and the return comes before
    // the totals, so its stake and profit in the database are not touched.
    if (RK == 0)
        return;

    // The system's columns: a new column whenever the column number changes.
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM Rozpis WHERE Kod = ?"));
        q.setParams({RK});
        q.open();
        SystemNacten = q.field(QStringLiteral("N")).asInt() > 0;
    }
    if (SystemNacten) {
        // The flags of a column are indexed from 0, the places from 1.
        for (const std::vector<bool>& sloupec : SloupceRozpisu(S, RK, P(), 0)) {
            TSloupecRozpisu& s = Sloupce.emplace_back();
            for (int i = 1; i <= P(); ++i)
                if (sloupec[i - 1])
                    s.Mista.nastav(i);
        }
    } else {
        Sloupce.emplace_back();  // one empty column keeps the stakes of `rv`
    }

    // Stakes and placements from `rv`.
    std::map<int, std::pair<double, int>> vklady;  // Sl -> stake, bookmaker
    // Sl is the column number from 1, so index c below looks up c + 1. Rows for columns the system
    // does not have are read but not used.
    std::map<int, double> kurzySK;
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Sl, NVklad, SK, Kurs FROM rv WHERE KodT = ?"));
        q.setParams({CisloTiketu});
        q.open();
        for (; !q.eof(); q.next()) {
            const int sl = q.field(QStringLiteral("Sl")).asInt();
            vklady[sl] = {q.field(QStringLiteral("NVklad")).asFloat(), q.field(QStringLiteral("SK")).asInt()};
            kurzySK[sl] = q.field(QStringLiteral("Kurs")).asFloat();
        }
    }
    for (int c = 0; c < static_cast<int>(Sloupce.size()); ++c) {
        TSloupecRozpisu& s = Sloupce[c];
        // The ticket's common stake stands in for a column without a row in `rv`; a stored 0 stays
        // 0. Nothing is saved to `rv` here.
        s.Vklad = vkladText(Vkl);
        const auto v = vklady.find(c + 1);
        if (v != vklady.end()) {
            s.Vklad = vkladText(v->second.first);
            // A bookmaker code of at least 1 marks the column as placed, with its own bookmaker
            // and odds. One such column is enough to set Paticky.
            if (v->second.second >= 1) {
                s.SK = v->second.second;
                s.KursSK = kurzySK[c + 1];
                s.KancelarSK = S.RequireData().VratKancelar(s.SK);
                Paticky = true;
            }
        }
        if (SystemNacten) {
            s.Kurs = kursSloupce(s);
            s.KursText = castka(QStringLiteral("0.00"), s.Kurs);
        }
    }
    SpoctiSouhrn();
}

// Odds recorded with a placement win over computed ones, provided they are above 1; the 0 stored
// for an unplaced column falls through. Otherwise the constants and the column's places multiply:
// 1.20, 1.50 and 2.00 give 3.60.
double TRozpisModel::kursSloupce(const TSloupecRozpisu& s) const
{
    if (s.SK >= 1 && s.KursSK >= 1.0001)
        return s.KursSK;
    double k = KKonst;
    for (int i = 1; i <= P(); ++i)
        if (s.Mista.ma(i))
            k *= Mista[i - 1].K;
    return k;
}

// ---------------------------------------------------------------- totals

void TRozpisModel::SpoctiSouhrn()
{
    // Counts for each place how many columns contain it.
    for (int i = 1; i <= P(); ++i) {
        int n = 0;
        for (const TSloupecRozpisu& s : Sloupce)
            n += s.Mista.ma(i) ? 1 : 0;
        Mista[i - 1].Pouzito = n;
    }
    LTipu = QStringLiteral("Tipů: %1").arg(P());
    if (RK == 0 || Sloupce.empty())
        return;
    double sumaKurzu = 0, vklad = 0, maxZisk = 0, zisk = 0;
    for (const TSloupecRozpisu& s : Sloupce) {
        // The totals use the texts as shown, so the odds enter with two decimals, not with the
        // full precision of Kurs.
        const double o = ParseDecimal(s.KursText), v = ParseDecimal(s.Vklad);
        sumaKurzu += o;
        vklad += v;
        // Cost is the stake with its fee, (MP + 1.05) times the stake, rounded at ten times its
        // size for a finer step. With MP 0.05 and stake 100 it is R(1100) / 10 = 110; at odds 3.00
        // and factor 1 the net win is 300 - 110 = 190.
        const double naklad = R((10 * MP + 10.5) * v) / 10;
        const double vyhra = R(PolskyTiket * o * v) - naklad;
        maxZisk += vyhra;
        // Only a column whose places are all won brings its win; an open place costs the full
        // amount, like a lost one. With the numbers above, one won and one open column give 190 -
        // 110 = 80.
        bool vyhral = !s.Mista.prazdna();
        for (int i = 1; i <= P() && vyhral; ++i)
            if (s.Mista.ma(i) && Mista[i - 1].Stav != 1)
                vyhral = false;
        zisk += vyhral ? vyhra : -naklad;
    }
    // While the ticket's KOLIKNEVYSLO is 0, a negative result is kept as 0, so the cost of columns
    // still open does not appear as a loss.
    if (KolikNevyslo == 0 && zisk < 0)
        zisk = 0;
    // Adding the cost back to the net wins gives the gross win per unit staked: (110 + 190) / 100
    // = 3.00 for the column above. The test keeps a ticket without stakes from dividing by zero.
    if (vklad > 0)
        Bil = QStringLiteral("Celkový kurs: ") + castka(QStringLiteral("0.00"), ((MP + 1.05) * vklad + maxZisk) / vklad)
            + QStringLiteral(";  Maximální zisk: ") + castka(QStringLiteral("### ### ###.##"), R(maxZisk));
    else
        Bil = QStringLiteral("Celkový kurs: chybí vklady");
    SBil = QStringLiteral("Vklad celkem: ") + castka(QStringLiteral("### ###.##"), vklad)
         + QStringLiteral("; Skutečný zisk: ") + castka(QStringLiteral("### ### ###.##"), R(zisk));

    // The fee part follows the ticket's own save rule; a recount for the kind tabs keeps the
    // fee the ticket has.
    double mp = MP;
    // MPTiketu takes the profit as an input, so the fee part can be settled only after the loop
    // over the columns.
    const TKancelarTiketu k = KancelarTiketu(S, Kancelar);
    if (!JenVysledky && DatumPodani > PosledniDenStarehoPoplatku && Kancelar > 0) {
        double bonifikace = 1.0;
        zdb::Query q(&S.RequireData().DBTikety);
        q.setSql(QStringLiteral("SELECT BONIFIKACE FROM Tikety WHERE KODTIKETU = ?"));
        q.setParams({CisloTiketu});
        q.open();
        if (!q.eof())
            bonifikace = q.field(QStringLiteral("BONIFIKACE")).asFloat();
        mp = MPTiketu(k, bonifikace, zisk, MP);
    }
    Poplatek = QStringLiteral("+ ") + ztext::formatFloat(QStringLiteral("0.0"), vklad * (mp + 0.05));
    // KURS receives the sum of the columns' odds, so 3.00 and 2.00 are stored as 5.00. A recount
    // with JenVysledky leaves NVklad alone. MP changes in memory only after the update succeeds; a
    // failed one leaves its message in Zprava.
    try {
        if (JenVysledky)
            S.RequireData().DBTikety.exec(QStringLiteral("UPDATE Tikety SET ZISK = ?, KURS = ?, MP = ? WHERE KODTIKETU = ?"),
                                          {zisk, sumaKurzu, mp, CisloTiketu});
        else
            S.RequireData().DBTikety.exec(
                QStringLiteral("UPDATE Tikety SET NVklad = ?, ZISK = ?, KURS = ?, MP = ? WHERE KODTIKETU = ?"),
                {vklad, zisk, sumaKurzu, mp, CisloTiketu});
        MP = mp;
    } catch (const std::exception& e) {
        Zprava = QString::fromUtf8(e.what());
    }
}

// ---------------------------------------------------------------- stakes

void TRozpisModel::Spocitat()
{
    // Replaces the stored stakes with those in memory, so the model must hold this ticket's
    // columns when it is called: rows without a matching column are gone afterwards. Placements
    // are written again from the columns, since the delete removes them too.
    zdb::Database& db = S.RequireData().DBTikety;
    QStringList chyby;
    {
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM rv WHERE KodT = ? AND Sl >= 1"), {CisloTiketu});
        for (int c = 0; c < static_cast<int>(Sloupce.size()); ++c) {
            const TSloupecRozpisu& s = Sloupce[c];
            // An empty cell gets no row, so the reload shows the ticket's common stake in it. The
            // same happens to a text that is not a number, but that one is reported.
            if (s.Vklad.trimmed().isEmpty())
                continue;
            double v = 0;
            if (!ztext::tryStrToFloat(s.Vklad, v)) {
                chyby << QStringLiteral("%1: \"%2\"").arg(c + 1).arg(s.Vklad);
                continue;
            }
            try {
                db.exec(QStringLiteral("INSERT INTO rv (KodT, Sl, NVklad, SK, Kurs) VALUES (?, ?, ?, ?, ?)"),
                        {CisloTiketu, c + 1, v, s.SK > 0 ? s.SK : 0, s.SK > 0 ? s.KursSK : 0.0});
            } catch (const std::exception& e) {
                // A column that fails is only noted; the others are still stored and committed.
                chyby << QStringLiteral("%1: %2").arg(c + 1).arg(QString::fromUtf8(e.what()));
            }
        }
        tx.commit();
    }
    Nacti();
    // Set after the reload because Nacti clears Zprava.
    if (!chyby.isEmpty())
        Zprava = QStringLiteral("Vklad sloupce se nepodařilo uložit:\r") + chyby.join(u'\r');
}

void TRozpisModel::NastavVklad(int sloupec, const QString& text)
{
    // Columns count from 1. The text is taken as typed; Spocitat checks it and stores all columns,
    // not just this one.
    if (sloupec < 1 || sloupec > static_cast<int>(Sloupce.size()))
        return;
    Sloupce[sloupec - 1].Vklad = text;
    Spocitat();
}

void TRozpisModel::NastavVsechnyVklady(double vklad)
{
    for (TSloupecRozpisu& s : Sloupce)
        s.Vklad = vkladText(vklad);
    Spocitat();
}

// ---------------------------------------------------------------- the system choice

std::vector<TNabidkaRozpisu> TRozpisModel::NactiNabidkuRozpisu() const
{
    // Offers only systems made for exactly the present number of places, so the ticket must be
    // loaded first. A system with AKO 1 is listed only if its guarantee is at least 1. An entry
    // reads like "3 AKO, výhra i při 1 chybě, 12 tiketů".
    std::vector<TNabidkaRozpisu> r;
    zdb::Query q(&S.RequireData().DBTikety);
    q.setSql(QStringLiteral("SELECT Kod, AKO, Garance, Sloupcu FROM Rozpis WHERE PocetSP = ?"
                            " AND (AKO > 1 OR (AKO = 1 AND Garance >= 1)) ORDER BY PocetSP, AKO, Garance, Kod"));
    q.setParams({P()});
    q.open();
    for (; !q.eof(); q.next()) {
        const int g = q.field(QStringLiteral("Garance")).asInt();
        r.push_back({q.field(QStringLiteral("Kod")).asInt(),
                     QStringLiteral("%1 AKO, výhra i při %2%3, %4 tiketů")
                         .arg(q.field(QStringLiteral("AKO")).asInt())
                         .arg(g)
                         .arg(g == 1 ? QStringLiteral(" chybě") : QStringLiteral(" chybách"))
                         .arg(q.field(QStringLiteral("Sloupcu")).asInt())});
    }
    return r;
}

QString TRozpisModel::PopisRozpisu(int kod) const
{
    return S.RequireData().DBTikety.scalar(QStringLiteral("SELECT Popis FROM Rozpis WHERE Kod = ?"), {kod}).toString();
}

void TRozpisModel::ZmenRozpis(int kod)
{
    // The order matters: Nacti builds the new system's columns and takes over stakes by column
    // number, then Spocitat stores them. Going from 10 columns to 6 drops rows 7 to 10; going from
    // 6 to 10 fills the new ones with the common stake.
    S.RequireData().DBTikety.exec(QStringLiteral("UPDATE Tikety SET RK = ? WHERE KODTIKETU = ?"), {kod, CisloTiketu});
    Nacti();
    Spocitat();
}

// ---------------------------------------------------------------- places

void TRozpisModel::PrepniStav(int misto)
{
    // The place's first item decides and all its items get the same new state: with "A" and "N" in
    // that order, both become "N". A state outside the table, an empty one included, is not
    // switched but is still copied to the whole place.
    zdb::Database& db = S.RequireData().DBTikety;
    const QString znacka = dvojcifernaZnacka(misto);
    const QString s = db.scalar(QStringLiteral("SELECT STAV FROM TikZapas WHERE ZTIKETU = ? AND OznaceniZap = ?"
                                               " ORDER BY CISLOUDALOSTI COLLATE CZNOCASE, KODUDALOSTI LIMIT 1"),
                                {CisloTiketu, znacka})
                          .toString()
                          .trimmed();
    static const QMap<QString, QString> prepni{
        {QStringLiteral("A"), QStringLiteral("N")},
        {QStringLiteral("N"), QStringLiteral("A")},
        {QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("0"), QStringLiteral("1")}};
    db.exec(QStringLiteral("UPDATE TikZapas SET STAV = ? WHERE ZTIKETU = ? AND OznaceniZap = ?"),
            {prepni.value(s, s), CisloTiketu, znacka});
    Nacti();
}

void TRozpisModel::PrecislujMisto(int od, int kam)
{
    // Moves all items of a place at once. If the target number is taken, the two places merge, so
    // a swap has to free it first. The caller reloads.
    const QString z = od == 99 ? QStringLiteral("99") : dvojcifernaZnacka(od);
    const QString na = kam == 99 ? QStringLiteral("99") : dvojcifernaZnacka(kam);
    S.RequireData().DBTikety.exec(QStringLiteral("UPDATE TikZapas SET OznaceniZap = ? WHERE ZTIKETU = ? AND OznaceniZap = ?"),
                                  {na, CisloTiketu, z});
}

bool TRozpisModel::Presun(int odkud, int cil)
{
    if (odkud < 1 || cil < 1 || odkud > P() || cil > P() || odkud == cil)
        return false;
    // A swap through the spare marker 99: for 2 and 3, 2 goes to 99, 3 to 2, then 99 to 3.
    // Constants carry 99 as well and move along in the last step; Nacti knows them by their
    // KONSTANTA flag and not by the marker.
    zdb::Transaction tx(S.RequireData().DBTikety);
    PrecislujMisto(odkud, 99);
    PrecislujMisto(cil, odkud);
    PrecislujMisto(99, cil);
    // Committed before the reload, which opens a transaction of its own.
    tx.commit();
    Nacti();  // the constants take "99" again
    return true;
}

void TRozpisModel::MistoDolu(int misto)
{
    // The last place has no neighbour below and Presun refuses; the model is then reloaded here,
    // so the caller gets fresh data either way.
    if (!Presun(misto, misto + 1))
        Nacti();
}

void TRozpisModel::MistoNahoru(int misto)
{
    // For place 1 the target would be 0, which Presun refuses.
    if (!Presun(misto, misto - 1))
        Nacti();
}

// ---------------------------------------------------------------- display

bool TRozpisModel::Prohrava(int sloupec) const
{
    // The column must exist; the index is not checked. Stav already contains the constants, so a
    // lost constant makes every column with a place losing.
    const TSloupecRozpisu& s = Sloupce[sloupec - 1];
    for (int i = 1; i <= P(); ++i)
        if (s.Mista.ma(i) && Mista[i - 1].Stav == 2)
            return true;
    return false;
}

bool TRozpisModel::Zobrazen(int sloupec, TFiltrSloupcu filtr) const
{
    if (filtr == TFiltrSloupcu::Vsechny)
        return true;
    const TSloupecRozpisu& s = Sloupce[sloupec - 1];
    // Sums the items of the column's places; constants are not among these counters. Items being
    // played count as open.
    int prohra = 0, otevreno = 0;
    for (int i = 1; i <= P(); ++i)
        if (s.Mista.ma(i)) {
            prohra += Mista[i - 1].Nevyslo;
            otevreno += Mista[i - 1].Zbyva + Mista[i - 1].ZbyvaHrajeSe;
        }
    // One lost item puts a column under Prohravajici even if others are open. A column without a
    // loss and with exactly one open item passes both Cekajici and SPoslednim.
    switch (filtr) {
    case TFiltrSloupcu::Vyhravajici: return prohra == 0 && otevreno == 0;
    case TFiltrSloupcu::Cekajici: return prohra == 0 && otevreno > 0;
    case TFiltrSloupcu::SPoslednim: return prohra == 0 && otevreno == 1;
    case TFiltrSloupcu::Prohravajici: return prohra > 0;
    default: return true;
    }
}

// Gross win from the shown odds and stake, without the cost that the totals deduct: 2.50 and 20
// give 50 before the bookmaker's formatting. The column must exist.
QString TRozpisModel::Vyhra(int sloupec) const
{
    const TSloupecRozpisu& s = Sloupce[sloupec - 1];
    return AmountTextForBookmaker(S, Kancelar, ParseDecimal(s.KursText) * ParseDecimal(s.Vklad));
}

QString TRozpisModel::HintSloupce(int sloupec) const
{
    if (sloupec < 1 || sloupec > static_cast<int>(Sloupce.size()))
        return {};
    const TSloupecRozpisu& s = Sloupce[sloupec - 1];
    // The three texts go into one arg() call, so a percent sign in a typed stake is not taken for
    // a placeholder.
    QString h = QStringLiteral("%1) Kurs tiketu: %2, Vklad: %3\rMožná výhra: %4")
                    .arg(sloupec)
                    .arg(s.KursText, s.Vklad, Vyhra(sloupec));
    int ko = 0, live = 0, otevreno = 0, ok = 0;
    for (int i = 1; i <= P(); ++i)
        if (s.Mista.ma(i)) {
            ko += Mista[i - 1].Nevyslo;
            live += Mista[i - 1].ZbyvaHrajeSe;
            otevreno += Mista[i - 1].Zbyva;
            ok += Mista[i - 1].Vyslo;
        }
    // Only counts above zero get a line, set off from the heading by a blank line; the numbers are
    // items, not places.
    QStringList radky;
    if (ko > 0)
        radky << QStringLiteral("%1  KO").arg(ko);
    if (live > 0)
        radky << QStringLiteral("%1  live").arg(live);
    if (otevreno > 0)
        radky << QStringLiteral("%1  ???").arg(otevreno);
    if (ok > 0)
        radky << QStringLiteral("%1  OK").arg(ok);
    if (!radky.isEmpty())
        h += QStringLiteral("\r\r") + radky.join(u'\r');
    return h;
}

// ---------------------------------------------------------------- the recount service

void TSystemovyVypocet::Nacti()
{
    // The kind is read anew on each load and remembered, because Spocti relies on it. A catalogue
    // ticket is handled by this load alone.
    katalog_ = S.RequireData()
                   .DBTikety.scalar(QStringLiteral("SELECT TypTiketu FROM Tikety WHERE KODTIKETU = ?"), {CisloTiketu})
                   .toInt()
             == DruhKatalog;
    if (katalog_) {
        if (Katalog) {
            Katalog->CisloTiketu = CisloTiketu;
            Katalog->Nacti();
        }
        return;
    }
    if (Kombinator) {
        // The variant flags are copied at this moment; a later change reaches the combinator only
        // through another Nacti. A model that is not set is skipped.
        Kombinator->CisloTiketu = CisloTiketu;
        Kombinator->Rozpis = Rozpis;
        Kombinator->Sift = Sift;
        Kombinator->SuperSift = SuperSift;
        Kombinator->Falc = Falc;
        Kombinator->Maxik = Maxik;
        Kombinator->Nacti();
    }
}

void TSystemovyVypocet::Spocti()
{
    // Needs Nacti first, which chooses the model and hands it the ticket number. For a catalogue
    // ticket nothing is left to do here.
    if (!katalog_ && Kombinator)
        Kombinator->Spocti();
}
