/*
 * Compares the columns of a loaded sheet across bookmakers, stores where a column is placed and
 * marks its items for sending. The model must be loaded first, then Nacti copies the ticket's
 * items and sizes the odds table by items and bookmakers. KursSloupce and NejlepsiKancelare fill
 * that table on demand, so repeated questions don't go back to the store. After another load of
 * the model Nacti has to run again, because places and columns are matched by number.
 */
#include "domain/tickets/RozpisKancelare.h"

#include "domain/tickets/Rozpis.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"

std::vector<TKancelarRozpisu> KancelareRozpisu(Session& S)
{
    std::vector<TKancelarRozpisu> r;
    zdb::Query q(&S.RequireData().DBZon);
    // A NULL in Nezobrazit counts as shown, a NULL in Sazim as not betting there. The order by Kod
    // also decides ties in NejlepsiKancelare.
    q.setSql(QStringLiteral("SELECT Kod, Kancelar, ManPopl FROM Kancelare"
                            " WHERE coalesce(Nezobrazit, 0) = 0 AND coalesce(Sazim, 0) <> 0 ORDER BY Kod"));
    q.open();
    for (; !q.eof(); q.next())
        r.push_back({q.fieldAt(0).asInt(), TData::ZobrazenyNazevKancelare(q.fieldAt(1).asString()), q.fieldAt(2).asInt()});
    return r;
}

TKancelareRozpisu::TKancelareRozpisu(TRozpisModel& m) : M(m) {}

void TKancelareRozpisu::Nacti()
{
    polozky_.clear();
    jineKurzy_.clear();
    cteni_ = 0;
    // One slot more than there are places, so a place number is the index itself; slot 0 stays
    // empty.
    mista_.assign(size_t(M.P()) + 1, {});
    kancelare_ = KancelareRozpisu(M.S);
    TData& d = M.S.RequireData();
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT OznaceniZap, KONSTANTA, KODZAPASU, KodD, DATUM, TypSazky, Tip FROM TikZapas"
                            " WHERE ZTIKETU = ? ORDER BY ZTIKETU, OznaceniZap, CISLOUDALOSTI, KODUDALOSTI"));
    q.setParams({M.CisloTiketu});
    q.open();
    std::vector<int> domaci;
    for (; !q.eof(); q.next()) {
        TPolozka p;
        const int misto = q.fieldAt(0).asString().toInt();
        // Constants and markers outside 1..P get place 0 and join no column here; text that is no
        // number converts to 0 and ends the same way.
        p.Misto = q.fieldAt(1).asBool() || misto < 1 || misto > M.P() ? 0 : misto;
        p.Zapas = q.fieldAt(2).asInt();
        p.Datum = q.fieldAt(4).asFloat();
        p.Typ = q.fieldAt(5).asInt();
        p.Tip = TipFromText(q.fieldAt(6).asString());
        domaci.push_back(q.fieldAt(3).asInt());
        polozky_.push_back(p);
        if (p.Misto > 0)
            mista_[size_t(p.Misto)].push_back(polozky_.size() - 1);
    }
    q.close();
    for (std::size_t i = 0; i < polozky_.size(); ++i) {
        TPolozka& p = polozky_[i];
        p.Nalezen = d.JdiNaZapas(p.Zapas);
        // KodDom is read from the row of TabZapasy that JdiNaZapas has just found, so the two
        // calls must stay together for each item.
        p.Domaci = p.Nalezen && domaci[i] == d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
    }
    kurzy_.assign(polozky_.size() * kancelare_.size(), -1.0);
}

// Reads an odds value at first use. Since only a negative cell means unread, a 0 is kept and not
// asked for again. With 5 bookmakers, item 2 at bookmaker 3 sits at 2 x 5 + 3 = 13.
double TKancelareRozpisu::kursB(std::size_t i, std::size_t b)
{
    double& k = kurzy_[i * kancelare_.size() + b];
    if (k < 0) {
        const TPolozka& p = polozky_[i];
        ++cteni_;
        k = BookmakerTipOdds(M.S, p.Domaci, p.Zapas, kancelare_[b].Kod, p.Datum, p.Typ, p.Tip);
    }
    return k;
}

double TKancelareRozpisu::kurs(std::size_t i, int SK)
{
    for (std::size_t b = 0; b < kancelare_.size(); ++b)
        if (kancelare_[b].Kod == SK)
            return kursB(i, b);
    // The item index takes the upper 32 bits and SK the lower; the cast to unsigned keeps a
    // negative SK from spreading its sign over the index.
    const long long klic = (static_cast<long long>(i) << 32) | static_cast<unsigned>(SK);
    const auto it = jineKurzy_.find(klic);
    if (it != jineKurzy_.end())
        return it->second;
    const TPolozka& p = polozky_[i];
    ++cteni_;
    const double k = BookmakerTipOdds(M.S, p.Domaci, p.Zapas, SK, p.Datum, p.Typ, p.Tip);
    jineKurzy_.emplace(klic, k);
    return k;
}

double TKancelareRozpisu::KursSloupce(int Sl, int SK)
{
    if (Sl < 1 || Sl > int(M.Sloupce.size()))
        return 0;
    const TMaskaMist& mista = M.Sloupce[size_t(Sl - 1)].Mista;
    double k = M.KKonst;
    for (int p = 1; p < int(mista_.size()); ++p) {
        if (!mista.ma(p))
            continue;
        // An item whose match was not found is left out of the product, while odds of 0 make the
        // whole column 0.
        for (std::size_t i : mista_[size_t(p)])
            if (polozky_[i].Nalezen)
                k *= kurs(i, SK);
    }
    return k;
}

std::vector<TNejlepsiKancelar> TKancelareRozpisu::NejlepsiKancelare(double& Rozdil)
{
    Rozdil = 0;
    const bool pulky = BookmakerRoundsToHalves(M.S, M.Kancelar);
    std::vector<TNejlepsiKancelar> r(M.Sloupce.size());
    std::vector<std::size_t> polozky;
    for (std::size_t c = 0; c < M.Sloupce.size(); ++c) {
        const TSloupecRozpisu& s = M.Sloupce[c];
        // The column's items whose match is known (constants take no part).
        polozky.clear();
        for (int p = 1; p < int(mista_.size()); ++p)
            if (s.Mista.ma(p))
                for (std::size_t i : mista_[size_t(p)])
                    if (polozky_[i].Nalezen)
                        polozky.push_back(i);
        double nejlepsi = 0;
        TNejlepsiKancelar& n = r[c];
        for (std::size_t b = 0; b < kancelare_.size(); ++b) {
            const TKancelarRozpisu& k = kancelare_[b];
            // This bookmaker competes only for columns with at most one known item.
            if (polozky.size() > 1 && k.Nazev == QLatin1String("Betfair"))
                continue;
            double soucin = 1.0;
            bool ok = true;
            for (std::size_t i : polozky) {
                const double o = kursB(i, b);
                if (o <= 0) {
                    ok = false;
                    break;
                }
                soucin *= o;
            }
            // The fee lowers the rank, not the odds reported: a product of 2.50 with ManPopl 5
            // ranks as 2.45, behind 2.47 without a fee, yet `Kurs` would be 2.50. The product of a
            // column without known items stays 1.0 and is refused below; on a tie the earlier
            // bookmaker stays.
            const double hodnota = soucin - k.ManPopl / 100.0;
            if (ok && soucin > 1.0 && hodnota > nejlepsi) {
                nejlepsi = hodnota;
                n.Kurs = soucin;
                n.Kod = k.Kod;
                n.Nazev = k.Nazev;
            }
        }
        // The column's odds include the constants, so the best odds take them too.
        if (nejlepsi > 0)
            Rozdil += RoundAmount(pulky, ParseDecimal(s.Vklad) * (n.Kurs * M.KKonst - ParseDecimal(s.KursText)));
    }
    return r;
}

bool TKancelareRozpisu::UlozKancelar(int Sl, int SK, double Kurs)
{
    zdb::Database& db = M.S.RequireData().DBTikety;
    const int n = db.exec(QStringLiteral("UPDATE rv SET SK = ?, Kurs = ? WHERE KodT = ? AND Sl = ?"),
                          {SK, Kurs, M.CisloTiketu, Sl});
    if (n > 0)
        db.touch(QStringLiteral("rv"));
    return n > 0;
}

void OznacSloupecKOdeslani(Session& S, int tiket, const TMaskaMist& mista, int pocetMist)
{
    zdb::Database& db = S.RequireData().DBTikety;
    {
        zdb::Transaction tx(db);
        // Resets every item first, which clears the marks of a column chosen earlier; a NULL in
        // KONSTANTA counts as 0. Sharing one transaction with the marks below keeps a half-marked
        // ticket from being stored.
        db.exec(QStringLiteral("UPDATE TikZapas SET Send = coalesce(KONSTANTA, 0) WHERE ZTIKETU = ?"), {tiket});
        for (int p = 1; p <= pocetMist; ++p)
            if (mista.ma(p))
                db.exec(QStringLiteral("UPDATE TikZapas SET Send = 1 WHERE ZTIKETU = ? AND OznaceniZap = ?"),
                        {tiket, TwoDigitText(QString::number(p))});
        tx.commit();
    }
    db.touch(QStringLiteral("tikzapas"));
}
