/*
 * Keeps the list of odds kinds in a text file, loads the odds of the offered matches into TipVse
 * and makes the texts of the odds-analysis panel. The load takes each row through the odds
 * look-up, the score in the chosen kind, a possible exchange of host and guest and the write back,
 * and can count the row into the statistics. It borrows CurrentPartCount and BKursy of the session
 * and puts them back when it ends. The panel texts depend only on the column reader and the
 * bookmaker names passed in, and they too follow the Prohozeno mark of the row.
 */
#include "domain/offer/NaVikendKursy.h"

#include "domain/offer/NaVikendAnalyza.h"
#include "domain/offer/NaVikendStats.h"
#include "domain/standings/PoradiKDatu.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>

// ---- odd_list.txt ----------------------------------------------------------------------------

TSeznamDruhu ZakladniSeznamDruhu()
{
    TSeznamDruhu s;
    s.Polozky << TDruhKurzu{QStringLiteral("- kurs na zápas -"), 1};
    s.Vybrana = 0;
    return s;
}

// The file holds pairs of lines, a caption and then its code, with a star after the code of the
// selected item: "12*" is kind 12, selected. A file that cannot be opened or yields no item gives
// the basic list with the single kind 1.
TSeznamDruhu NactiSeznamDruhu(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return ZakladniSeznamDruhu();
    // Only this program writes the file, and marks it when it writes UTF-8.
    QString text = ztext::decodeAnsiOrMarkedUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList radky = text.split(QLatin1Char('\n'));
    // The line break that ends the file leaves one empty piece after the split, which is not a
    // caption.
    if (!radky.isEmpty() && radky.last().isEmpty())
        radky.removeLast();
    TSeznamDruhu s;
    // Stays -1 when no kept item carries the star, so the caller has to expect a list without a
    // selection.
    s.Vybrana = -1;
    for (int i = 0; i + 1 < radky.size(); i += 2) {
        const QString nazev = radky[i];
        QString kod = radky[i + 1];
        bool vybrat = false;
        if (kod.contains(QLatin1Char('*'))) {
            kod.chop(1);
            vybrat = true;
        }
        bool ok = false;
        const int k = kod.trimmed().toInt(&ok);
        if (!ok)
            break;  // the items before it stay
        // The pair is dropped only after its code was read, so a bad code ends the reading even
        // under a blank caption.
        if (nazev.trimmed().isEmpty())
            continue;
        s.Polozky << TDruhKurzu{nazev, k};
        // The index is taken from the list as built, not from the line number, because skipped
        // pairs would shift it.
        if (vybrat)
            s.Vybrana = int(s.Polozky.size()) - 1;
    }
    if (s.Polozky.isEmpty())
        return ZakladniSeznamDruhu();
    return s;
}

// A list of one item or none is not stored: the old file is removed and the result is true, and
// the next reading then falls back to the basic list.
bool ZapisSeznamDruhu(const QString& cesta, const TSeznamDruhu& s)
{
    QFile::remove(cesta);
    if (s.Polozky.size() <= 1)
        return true;
    QString text;
    for (int i = 0; i < s.Polozky.size(); ++i) {
        text += s.Polozky[i].Nazev + QStringLiteral("\r\n");
        text += QString::number(s.Polozky[i].Kod) + (i == s.Vybrana ? QStringLiteral("*") : QString()) +
                QStringLiteral("\r\n");
    }
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Windows-1250 as ever while every caption fits; a caption it cannot hold ("−½") makes it
    // UTF-8, which the reader tells by its byte order mark.
    const QByteArray b = ztext::encodeAnsiOrUtf8(text);
    return f.write(b) == b.size();
}

// ---- the odds load ---------------------------------------------------------------------------

namespace {

// The columns the load reads and writes of a row that is not mirrored.
const char* const CtenaPole[] = {"KodZapasu", "Typ",     "Datum", "Cas",  "GoluDOmaci", "GoluH", "GoluHoste",
                                 "KodSouteze", "KodDom", "KodHos", "Prohozeno", "PDom", "PHos", "Odehrano",
                                 "Tip",        "K1",     "K10",   "K0",   "K02",        "K2",    "K12",
                                 "JinaKancl",  "G1D",    "G1H",   "DalsiKursy", "KodUd", "Detail", "Navyseni"};
// Each of these is also in CtenaPole, so the row has a value for it. The order here sets the order
// of the placeholders in the partial UPDATE and of the values bound to it.
const char* const ZapisovanaPole[] = {"Typ", "JinaKancl", "G1D",    "G1H", "DalsiKursy", "KodUd", "Detail", "Navyseni",
                                      "K1",  "K10",       "K0",     "K02", "K2",         "K12",   "Prohozeno",
                                      "PDom", "PHos"};
// Indexed by outcome 1 to 6 like TSkutKursy; index 0 is unused.
const char* const KurzovaPole[7] = {nullptr, "K1", "K10", "K0", "K02", "K2", "K12"};

QString joinPole(const char* const* p, size_t n, const QString& sep, const QString& suffix)
{
    QStringList l;
    for (size_t i = 0; i < n; ++i)
        l << zdb::Database::quoted(QString::fromLatin1(p[i])) + suffix;
    return l.join(sep);
}

// Exchanges two bits of a mask.
int prohodBity(int z, int a, int b)
{
    // Both bits are remembered before they are cleared, then each is set in the other's place:
    // mask 5 with bits 1 and 2 becomes 6, bit 4 being left alone.
    const bool ma = z & a, mb = z & b;
    z &= ~(a | b);
    return z | (ma ? b : 0) | (mb ? a : 0);
}

// The defaults stand for a competition with no row in Souteze, which therefore does not count as
// neutral ground.
struct Soutez {
    int sport = 0;
    bool prostredi = true;
};

}  // namespace

// Goes through the offer rows of one analysis (Pom 2 or -2) within a single transaction. Each row
// is worked on in memory as a TRadekTipVse and written once at the end, so the steps build on each
// other's values and their order matters.
TVysledekKursu NactiKursyNabidky(Session& S, const TNastaveniKursu& n)
{
    TVysledekKursu v;
    TData& D = S.RequireData();
    zdb::Database& db = D.DBZon;
    const int K = n.Druh;

    const uint8_t casti = S.CurrentPartCount;
    const std::map<int, int> bkursy = S.BKursy;
    S.CurrentPartCount = 4;
    // The session values go back on every way out of the function, an exception included.
    auto obnov = qScopeGuard([&] {
        S.CurrentPartCount = casti;
        S.BKursy = bkursy;
    });
    if (n.Statistiky)
        n.Statistiky->Vynuluj();
    // Emptied so that the kinds handed back at the end hold nothing from before this load.
    if (n.NactiKursy)
        S.BKursy.clear();

    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kod, ") + joinPole(CtenaPole, std::size(CtenaPole), QStringLiteral(", "), QString()) +
             QStringLiteral(" FROM TipVse WHERE IDAnalyzy = ? AND Pom IN (2, -2) ORDER BY Kod"));
    q.setParams({n.VybranaAnalyza});
    q.open();
    // Two updates are prepared: the short one for rows that were not mirrored, and the one over
    // all columns for mirrored rows, where an exchange of the teams reaches beyond the columns
    // read here.
    const QString castecne = QStringLiteral("UPDATE TipVse SET ") +
                             joinPole(ZapisovanaPole, std::size(ZapisovanaPole), QStringLiteral(", "), QStringLiteral(" = ?")) +
                             QStringLiteral(" WHERE Kod = ?");
    QStringList vse;
    for (const QString& c : TRadekTipVse::sloupce())
        vse << zdb::Database::quoted(c) + QStringLiteral(" = ?");
    const QString cele = QStringLiteral("UPDATE TipVse SET ") + vse.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Kod = ?");
    const QString celeCteni = QStringLiteral("SELECT * FROM TipVse WHERE Kod = ?");

    std::map<int, Soutez> souteze;
    // Each competition is read once, when first asked for. The returned reference stays valid
    // because a std::map does not move its items when others are added.
    auto soutez = [&](int kod) -> const Soutez& {
        auto it = souteze.find(kod);
        if (it == souteze.end()) {
            Soutez s;
            zdb::Query sq(&db);
            sq.setSql(QStringLiteral("SELECT KodSport, Prostredi FROM Souteze WHERE [Kod souteze] = ?"));
            sq.setParams({kod});
            sq.open();
            if (!sq.eof()) {
                s.sport = sq.field(QStringLiteral("KodSport")).asInt();
                s.prostredi = sq.field(QStringLiteral("Prostredi")).asBool();
            }
            it = souteze.emplace(kod, s).first;
        }
        return it->second;
    };
    TCteniZapasu cti(S, K);

    zdb::Transaction tx(db);
    for (q.first(); !q.eof(); q.next()) {
        const int kod = q.field(QStringLiteral("Kod")).asInt();
        TRadekTipVse r;
        for (const char* p : CtenaPole)
            r.set(p, q.field(QString::fromLatin1(p)).value());
        bool cely = false;
        // Exchanges host and guest in the row. The first call fetches the remaining columns and
        // marks the row for the full update; a second call for the same row only mirrors it again.
        auto zrcadli = [&](const TProhozeni& p) {
            if (!cely) {
                zdb::Query c(&db);
                c.setSql(celeCteni);
                c.setParams({kod});
                c.open();
                // The whole row, with what this load has set so far kept.
                QVariantList zmenene;
                // Set aside first, because the loop below overwrites every column with its stored
                // value.
                for (const char* p : CtenaPole)
                    zmenene << r.get(p);
                for (const QString& s : TRadekTipVse::sloupce())
                    r.set(s.toLatin1().constData(), c.field(s).value());
                for (size_t i = 0; i < std::size(CtenaPole); ++i)
                    r.set(CtenaPole[i], zmenene[qsizetype(i)]);
                cely = true;
            }
            ProhodDomaciHoste(S, r, p);
            r.set("Prohozeno", !r.get("Prohozeno").toBool());
            ++v.Prohozeno;
        };
        ++v.Radku;
        const int zapas = r.cislo("KodZapasu");
        const double datum = r.get("Datum").toDouble();
        const double kdy = datum + r.get("Cas").toDouble();
        // The row carries the requested kind while its score is worked out; the kind really used
        // replaces it further down.
        if (r.cislo("Typ") != K)
            r.set("Typ", K);

        // Odds O and change marks Z.
        TSkutKursy O;
        int Z = 0;
        bool jinaKancl = false;
        // Keeps the highest price of each outcome by itself, so the six may come from different
        // bookmakers: 2.10 and 2.25 give 2.25.
        auto nejlepsi = [&](const TSkutKursy& x) {
            for (int t = 1; t <= 6; ++t)
                O[t] = std::max(O[t], x[t]);
        };
        // The note of further odds kinds comes from the look-ups that take it.
        bool dalsi = false;
        // For a kind above 1, kind 0 is looked up as well, only for the note of further kinds.
        // OtherOddsTypes has to be read before the next look-up, which may set it anew.
        if (n.NactiKursy && K > 1) {
            if (n.Multi) {
                for (int b : n.MultiKancelare) {
                    BookmakerMatchOdds(S, zapas, b, 0, datum, true);
                    dalsi = dalsi || S.OtherOddsTypes;
                    nejlepsi(BookmakerMatchOdds(S, zapas, b, K, datum, false));
                }
            } else {
                TSkutKursy zaklad;
                MatchOddsWithChanges(S, zapas, 0, kdy, false, true, zaklad);
                dalsi = S.OtherOddsTypes;
                Z = MatchOddsWithChanges(S, zapas, K, kdy, false, false, O);
            }
        } else if (n.Multi) {
            for (int b : n.MultiKancelare) {
                nejlepsi(BookmakerMatchOdds(S, zapas, b, K, datum, n.NactiKursy));
                dalsi = n.NactiKursy ? dalsi || S.OtherOddsTypes : S.OtherOddsTypes;
            }
        } else {
            Z = MatchOddsWithChanges(S, zapas, K, kdy, true, n.NactiKursy, O);
            dalsi = S.OtherOddsTypes;
            // A price under 0.1 means none was found. The row is marked JinaKancl only when the
            // substitute has both a 1 and a 2.
            if (n.CBKursyZJine && O.K1 < 0.1) {
                O = FirstBookmakerMatchOdds(S, zapas);
                jinaKancl = O.K1 > 0.1 && O.K2 > 0.1;
            }
        }
        // With several bookmakers the requested kind is stored; otherwise the one the session
        // reports as used.
        const int pouzityTyp = n.Multi ? K : S.UsedOddsType;
        // Cleared so that a row without an event detail does not take over that of the row before.
        S.LastEventDetail.clear();
        const QString udalost = D.VratCisloUd(zapas, CurrentBookmaker(S), K, datum);
        const QString detail = S.LastEventDetail;
        const int udalostDomaci = D.UdalostDomaci;

        // The score in the odds kind.
        const TZapasStatistiky z = cti(zapas);
        int H = r.cislo("GoluDOmaci"), A = r.cislo("GoluH");
        VysledekTypuKursu(S, r.get("Odehrano").toBool(), zapas, ScoreTextAfterExtraTime(r.text("GoluHoste")), H, A, K,
                          detail);
        r.set("JinaKancl", jinaKancl);
        if (r.cislo("Typ") > 1) {
            // A -1 on either side means there is no score in this kind, so both fields become
            // null. On a swapped row the goals go in crosswise: 2:1 is stored as G1D 1 and G1H 2.
            if (H == -1 || A == -1) {
                r.set("G1D", QVariant());
                r.set("G1H", QVariant());
            } else if (r.get("Prohozeno").toBool()) {
                r.set("G1D", A);
                r.set("G1H", H);
            } else {
                r.set("G1D", H);
                r.set("G1H", A);
            }
        }
        r.set("DalsiKursy", dalsi ? 1 : 0);
        r.set("KodUd", udalost.isEmpty() ? QVariant() : QVariant(udalost));
        r.set("Detail", detail);

        TDetZapas det;
        D.ZiskejDetZapasu(z.Det, det);
        TProhozeni p;
        p.CBNasazeni = n.CBNasazeni;
        p.CBPoradiTymu = n.CBPoradiTymu;
        p.RozdAbsolutne = n.RozdAbsolutne;
        p.PoProdlouzeni = AfterExtraTime(z.Vysledek);
        p.NaPenalty = OnPenalties(z.Vysledek);
        p.Kontumace = det.Kontumace;
        p.Neutralni = det.Neutralni;
        // The bookmaker lists the match the other way round.
        if (udalostDomaci > 0 && r.cislo("KodHos") == udalostDomaci)
            zrcadli(p);

        // The odds and marks were looked up in the match's own order and are turned to suit the
        // row. This has to follow the mirroring above, which may just have changed Prohozeno.
        // Outcomes 0 and 12 are the same from both sides and stay. In the marks the bits trade
        // places in pairs, so 9 (1 + 8) becomes 18 (2 + 16).
        if (r.get("Prohozeno").toBool()) {
            std::swap(O.K1, O.K2);
            std::swap(O.K10, O.K02);
            Z = prohodBity(Z, 1, 2);
            Z = prohodBity(Z, 8, 16);
            Z = prohodBity(Z, 64, 128);
            Z = prohodBity(Z, 512, 1024);
        }
        r.set("Navyseni", Z);
        r.set("Typ", pouzityTyp);
        // Values up to 0.9 are no real odds and are stored as null, also clearing an older price
        // in the row.
        for (int t = 1; t <= 6; ++t)
            r.set(KurzovaPole[t], O[t] > 0.9 ? QVariant(O[t]) : QVariant());

        // The favourite as host.
        if (n.OtocFavority) {
            const Soutez& s = soutez(r.cislo("KodSouteze"));
            // The favourite is moved to the host's place only where the home ground does not
            // matter: in these two sports, in a competition without Prostredi, or in a match
            // marked NH.
            const bool naNeutralu = s.sport == 303 || s.sport == 306 || !s.prostredi ||
                                    r.text("GoluHoste").contains(QLatin1String("NH"));
            if (naNeutralu) {
                const double k1 = r.get("K1").toDouble(), k2 = r.get("K2").toDouble();
                // The lower price marks the favourite: with K1 2.80 and K2 1.50 the guest is
                // favoured and the row is mirrored. A missing K1 reads as 0 and never leads to
                // this.
                if (k2 > 0.5 && k1 > k2) {
                    zrcadli(p);
                } else if (k2 < 0.5) {
                    // Without a price for the guest the table places decide, a smaller number
                    // being better: host 8th and guest 3rd means mirroring.
                    const int pd = r.cislo("PDom"), ph = r.cislo("PHos");
                    if (pd > 0 && ph < pd) {
                        zrcadli(p);
                    } else if (pd == 0) {
                        // The row has no place for the host, so both places are looked up as of
                        // the day before the match and the round before it. Only places above 0
                        // are stored, and they are set before a possible mirroring so that it
                        // works on the completed row.
                        int md = 0, mh = 0;
                        VratporadiTymuS(S, r.cislo("KodSouteze"), r.cislo("KodDom"), datum - 1, z.Kolo - 1, md);
                        VratporadiTymuS(S, r.cislo("KodSouteze"), r.cislo("KodHos"), datum - 1, z.Kolo - 1, mh);
                        if (md > 0)
                            r.set("PDom", md);
                        if (mh > 0)
                            r.set("PHos", mh);
                        if (mh < md)
                            zrcadli(p);
                    }
                }
            }
        }
        // The match itself has the last word: the row is swapped exactly when the match's host is
        // the row's guest, whatever the toggling above left behind.
        if (z.Nalezen)
            r.set("Prohozeno", z.KodDom == r.cislo("KodHos"));

        // The values must follow the order of TRadekTipVse::sloupce(), from which the statement
        // was built, with the row's Kod last for the WHERE.
        if (cely) {
            QVariantList h;
            for (const QVariant& x : r.hodnoty())
                h << x;
            h << kod;
            db.exec(cele, h);
        } else {
            QVariantList h;
            for (const char* c : ZapisovanaPole)
                h << r.get(c);
            h << kod;
            db.exec(castecne, h);
        }

        // The row as now stored counts into the statistics.
        if (n.Statistiky && z.Odehrano && (O.K1 != 0 || O.K2 != 0)) {
            TRadekStatistiky rs;
            rs.Pom = 2;
            rs.KodZapasu = zapas;
            rs.Datum = datum;
            rs.G1D = r.text("G1D");
            rs.G1H = r.text("G1H");
            rs.GoluDOmaci = r.cislo("GoluDOmaci");
            rs.GoluH = r.cislo("GoluH");
            for (int t = 1; t <= 6; ++t)
                rs.K[t] = r.get(KurzovaPole[t]).toDouble();
            rs.Tip = r.text("Tip");
            rs.Prohozeno = r.get("Prohozeno").toBool();
            PocitejRadek(S, *n.Statistiky, rs, z, K, n.JakyChciKurs, false);
        }
    }
    tx.commit();
    db.touch(QStringLiteral("TipVse"));
    // Copied here because the guard restores the former BKursy as the function returns.
    if (n.NactiKursy)
        v.DruhyKurzu = S.BKursy;
    return v;
}

// ---- the odds-analysis panel -----------------------------------------------------------------

namespace {

// "0.00" with the program's decimal separator, as the odds are shown everywhere in the offer.
QString f2(double x)
{
    return ztext::formatFloat(QStringLiteral("0.00"), x);
}

}  // namespace

// pole returns a column of the row by name and kancelar the name of a bookmaker by its code. K110
// picks the order of the five outcomes: 1, 10, 0, 02, 2 when set, otherwise 1, 0, 2, 10, 02.
TTextyAnalyzyKurzu TextyAnalyzyKurzu(const std::function<QVariant(const char*)>& pole, bool K110,
                                     const std::function<QString(int)>& kancelar)
{
    TTextyAnalyzyKurzu t;
    auto d = [&](const char* c) { return pole(c).toDouble(); };
    auto i = [&](const char* c) { return pole(c).toInt(); };
    const bool prohozeno = pole("Prohozeno").toBool();
    // Five values by outcome (0: 1, 1: 10, 2: 0, 3: 02, 4: 2), in the grid's order, mirrored on a
    // swapped row; two-way lists only 1 and 2.
    auto seznam = [&](const char* predpona, bool triCesty, const QString* znacky) {
        static const char* const pripony[5] = {"1", "10", "0", "02", "2"};
        static const int zrcadlo[5] = {4, 3, 2, 1, 0};
        const int poradi110[5] = {0, 1, 2, 3, 4}, poradi[5] = {0, 2, 4, 1, 3};
        auto hodnota = [&](int o) {
            // Value and mark are taken from the same mirrored outcome, so a ">" stays with its
            // price: on a swapped row the first place shows column 2 together with the mark of 2.
            const int z = prohozeno ? zrcadlo[o] : o;
            const QByteArray jmeno = QByteArray(predpona) + pripony[z];
            return (znacky ? znacky[z] : QString()) + f2(d(jmeno.constData()));
        };
        QStringList l;
        if (triCesty) {
            for (int k = 0; k < 5; ++k)
                l << hodnota(K110 ? poradi110[k] : poradi[k]);
        } else {
            l << hodnota(0) << hodnota(4);
        }
        return l.join(QStringLiteral(" - "));
    };
    const double P1 = d("P1"), P0 = d("P0"), P2 = d("P2");
    // Without an average price for 1 the three lists stay empty.
    if (P1 >= 1.0) {
        t.LPrumKurs = seznam("P", P0 >= 1.0, nullptr);
        QString znacky[5];
        if (d("M0") < 1.0) {
            if (P1 > 0.5 && P2 > 0.5) {
                // s is the sum of the inverse average prices, so P * s is the average price with
                // the bookmakers' margin taken out. With P1 2.00 and P2 1.80, s is about 1.056 and
                // the limit for 1 about 2.11: a maximum of 2.15 gets the mark, 2.10 does not.
                const double s = 1 / P1 + 1 / P2;
                if (d("M1") > P1 * s)
                    znacky[0] = QStringLiteral(">");
                if (d("M2") > P2 * s)
                    znacky[4] = QStringLiteral(">");
            }
        } else if (P1 > 0.5 && P0 > 0.5 && P2 > 0.5) {
            // The same test over three outcomes. The 10 and 02 prices never get a mark, as they
            // overlap with the others.
            const double s = 1 / P1 + 1 / P0 + 1 / P2;
            if (d("M1") > P1 * s)
                znacky[0] = QStringLiteral(">");
            if (d("M0") > P0 * s)
                znacky[2] = QStringLiteral(">");
            if (d("M2") > P2 * s)
                znacky[4] = QStringLiteral(">");
        }
        t.LMaxKursy = seznam("M", d("M0") >= 1.0, znacky);
        t.LMinKursy = seznam("N", d("N0") >= 1.0, nullptr);
    }
    // One column name leads to four: for MaxOdchylka the percentage is in that column, the tip in
    // TipMaxOdchylka, the odds in KKMaxOdchylka and the bookmaker in KMaxOdchylka. The percentage
    // shows only above 0, while the detail depends on the tip alone.
    auto odchylka = [&](const char* sloupec, QString& procento, QString& detail) {
        const QByteArray s(sloupec);
        const int x = i(s.constData());
        procento = x > 0 ? QString::number(x) + QLatin1Char('%') : QString();
        QString tip = pole(QByteArray("Tip" + s).constData()).toString();
        if (tip.isEmpty()) {
            detail.clear();
            return;
        }
        // The tip is stored in the match's own order and has to be turned like the prices.
        if (prohozeno)
            tip = MirrorTipText(tip);
        detail = tip + QStringLiteral(" - ") + f2(d(QByteArray("KK" + s).constData())) + QStringLiteral(" (") +
                 kancelar(i(QByteArray("K" + s).constData())) + QLatin1Char(')');
    };
    odchylka("MaxOdchylka", t.LMaxOdchylka, t.LKO);
    odchylka("MaxOdchylkaV", t.LMaxOdchylkaV, t.LKOV);
    odchylka("MaxOdchylkaHist", t.LMaxOdchylkaHist, t.LKMaxH);
    odchylka("MinOdchylkaHist", t.LMinOdchylkaHist, t.LKMinH);
    if (i("MaxVynos1") > 0)
        t.LHlad1 = QString::number(i("MaxVynos1")) + QStringLiteral("%  (") + kancelar(i("KMaxVynos1")) + QLatin1Char(')');
    const int vse = i("MaxVynosVse");
    if (vse > 0) {
        QList<int> k;
        // An average draw price under 1 means a two-way bet, which has no bookmaker for the middle
        // outcome.
        if (P0 < 1.0)
            k = {i("KMaxV1"), i("KMaxV2")};
        else
            k = {i("KMaxV1"), i("KMaxV0"), i("KMaxV2")};
        // Reversed so that the names stand in the order of the teams as shown; the draw stays in
        // the middle.
        if (prohozeno)
            std::reverse(k.begin(), k.end());
        QStringList jmena;
        for (int b : k)
            jmena << kancelar(b).left(12);
        t.LHladVse = QString::number(vse) + QStringLiteral("%  (") + jmena.join(QStringLiteral(" - ")) + QLatin1Char(')');
    }
    // Red starts above 100, so exactly 100% is still shown in the normal colour.
    t.HladVseCervene = vse > 100;
    if (i("Vypsano") > 0)
        t.LVypsano = QString::number(i("Vypsano")) + QLatin1Char('x');
    return t;
}
