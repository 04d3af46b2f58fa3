/*
 * Adds up the figures of match officials over one or more seasons and replaces the contents of
 * TABROZ with them. SpoctiTabulkuRozhodcich drives one Vypocet: pridejSoutez runs for each season
 * and adds to the people's rows held in memory, then zapis works out the averages and writes
 * everything. The card data is reloaded per season, while the people, their names and their counts
 * last for the whole run. The remaining functions choose the seasons to cover and pair the sort
 * items with their SQL order.
 */
#include "domain/teams/Tabroz.h"

#include "domain/teams/RozhodciSpolecne.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

enum class Role { Hlavni, Asistent, Delegat };

// One row of the work table; an unset figure stays empty in the table.
struct Osoba {
    QString jmeno;
    int kod = 0;
    bool delegat = false;
    std::optional<int> zapasu, zapAsis, dom, rem, hos, zkdom, zkhos, ckdom, ckhos, zapZnamka;
    std::optional<double> minimum, maximum, prumer, soucet, zkNaZap, ckNaZap;
};

// Adding 0 has an effect too: it turns an unset figure into a stored 0.
void pricti(std::optional<int>& v, int n) { v = v.value_or(0) + n; }

struct Karty {
    int zkDom = 0, zkHos = 0, ckDom = 0, ckHos = 0;
};

class Vypocet {
public:
    // Members are initialised in the order they are declared, so db_ has to stay ahead of the two
    // registers that are read through it.
    explicit Vypocet(Session& S)
        : S_(S), db_(S.RequireData().DBZon), rozhodci_(NactiRozhodci(db_)), delegati_(NactiDelegaty(db_)) {}

    void pridejSoutez(int soutez);
    void zapis();

private:
    Osoba* osoba(int kod, Role role);
    int kartovySloupec(int soutez, const QString& zkratka);
    void nactiKarty(int soutez);
    Karty kartyZapasu(int zapas, int dom, int hos) const;
    void pocitej(Osoba& o, double znamka, const Karty& k, int gd, int gh);

    Session& S_;
    zdb::Database& db_;
    TJmenaOsob rozhodci_, delegati_;
    // Grows while matches are read, so podleKodu_ keeps indexes rather than pointers.
    std::vector<Osoba> osoby_;
    std::unordered_map<qint64, size_t> podleKodu_;   // code * 2 + delegate flag
    QSet<QString> jmena_;
    // Cards of the season being added: from the card columns, or from the line-ups.
    bool zeSloupcu_ = false;
    int kzk_ = -1, kck_ = -1;
    QHash<QString, int> sloupce_;                    // "column;match;team" -> number
    QHash<int, std::vector<std::pair<int, int>>> sestavy_;   // match -> (team, cards byte)
};

// Finds the person's row or appends a new one. The returned pointer holds only until the next call
// that appends. Main referees and assistants share a row per code, but a delegate has his own:
// code 7 gives key 14 as a referee and 15 as a delegate.
Osoba* Vypocet::osoba(int kod, Role role)
{
    const bool delegat = role == Role::Delegat;
    const qint64 klic = qint64(kod) * 2 + (delegat ? 1 : 0);
    if (const auto it = podleKodu_.find(klic); it != podleKodu_.end())
        return &osoby_[it->second];
    const TJmenaOsob& register_ = delegat ? delegati_ : rozhodci_;
    const auto r = register_.constFind(kod);
    if (r == register_.constEnd())
        return nullptr;   // not in the register: skipped
    QString jmeno = JmenoOsoby(r->first, r->second);
    // A namesake gets a suffix from the role in which he first turned up, and keeps it when he
    // later serves in another.
    if (jmena_.contains(jmeno))
        jmeno += role == Role::Hlavni ? QStringLiteral("(R)")
                 : role == Role::Asistent ? QStringLiteral(" (R)") : QStringLiteral(" (D)");
    jmena_.insert(jmeno);
    Osoba o;
    o.jmeno = jmeno;
    o.kod = kod;
    o.delegat = delegat;
    podleKodu_.emplace(klic, osoby_.size());
    osoby_.push_back(std::move(o));
    return &osoby_.back();
}

// The players-table column of the season that holds the cards of the kind, -1 when none.
int Vypocet::kartovySloupec(int soutez, const QString& zkratka)
{
    // Two lookups: the abbreviation and the season's sport give the kind, then the kind gives the
    // season's column. Either one missing means -1.
    const QVariant druh = db_.scalar(
        QStringLiteral("SELECT Kod FROM Hodn WHERE KodSport = ? AND Zkratka = ? ORDER BY Ceho, Nazev LIMIT 1"),
        {CompetitionSport(S_, soutez), zkratka});
    if (!druh.isValid() || druh.isNull())
        return -1;
    const QVariant sloupec = db_.scalar(
        QStringLiteral("SELECT SKod FROM STabHrac WHERE Soutez = ? AND Co = ? ORDER BY Ceho LIMIT 1"),
        {soutez, druh});
    return sloupec.isValid() && !sloupec.isNull() ? sloupec.toInt() : -1;
}

void Vypocet::nactiKarty(int soutez)
{
    sloupce_.clear();
    sestavy_.clear();
    kzk_ = kartovySloupec(soutez, QStringLiteral("ŽK"));
    kck_ = kartovySloupec(soutez, QStringLiteral("ČK"));
    // Both columns are needed. With only one of them, yellow and red cards alike come from the
    // line-ups, so the two sources are not mixed within a season.
    zeSloupcu_ = kzk_ >= 0 && kck_ >= 0;
    zdb::Query q(&db_);
    if (zeSloupcu_) {
        // The first row of each column, match and team counts, as a keyed search finds it.
        q.setSql(QStringLiteral("SELECT T.Co, T.Zapas, T.Tym, T.Kolik FROM TabHrac T "
                                "JOIN Zapasy Z ON Z.KodZapasu = T.Zapas "
                                "WHERE Z.Soutez = ? AND T.Co IN (?, ?) ORDER BY T.Co, T.Zapas, T.Tym, T.Hrac"));
        q.setParams({soutez, kzk_, kck_});
        q.open();
        for (; !q.eof(); q.next()) {
            const QString klic = QStringLiteral("%1;%2;%3")
                                     .arg(q.fieldAt(0).asInt()).arg(q.fieldAt(1).asInt()).arg(q.fieldAt(2).asInt());
            if (!sloupce_.contains(klic))
                sloupce_.insert(klic, static_cast<int>(q.fieldAt(3).asFloat()));
        }
        return;
    }
    q.setSql(QStringLiteral("SELECT S.Zapas, S.Tym, S.Karty FROM SESTAVY S "
                            "JOIN Zapasy Z ON Z.KodZapasu = S.Zapas WHERE Z.Soutez = ?"));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next())
        sestavy_[q.fieldAt(0).asInt()].emplace_back(q.fieldAt(1).asInt(), PackedByte(q.fieldAt(2)));
}

Karty Vypocet::kartyZapasu(int zapas, int dom, int hos) const
{
    Karty k;
    if (zeSloupcu_) {
        auto cti = [&](int sloupec, int tym) {
            return sloupce_.value(QStringLiteral("%1;%2;%3").arg(sloupec).arg(zapas).arg(tym), 0);
        };
        k.zkDom = cti(kzk_, dom);
        k.zkHos = cti(kzk_, hos);
        k.ckDom = cti(kck_, dom);
        k.ckHos = cti(kck_, hos);
        return k;
    }
    for (const auto& [tym, karty] : sestavy_.value(zapas)) {
        // Two yellows count as 2 and a red is added separately: a home player with both adds 2 to
        // zkDom and 1 to ckDom. Any team code other than the home one counts as away.
        const int zlute = HasTwoYellows(karty) ? 2 : HasYellowCard(karty) ? 1 : 0;
        const int cervene = HasRedCard(karty) ? 1 : 0;
        (tym == dom ? k.zkDom : k.zkHos) += zlute;
        (tym == dom ? k.ckDom : k.ckHos) += cervene;
    }
    return k;
}

void Vypocet::pocitej(Osoba& o, double znamka, const Karty& k, int gd, int gh)
{
    pricti(o.zapasu, 1);
    // The match counts even without a mark, but only a mark above 0 enters the sum and the
    // extremes. Marks 7.5, 0 and 8 give 3 matches, 2 of them marked, sum 15.5, minimum 7.5 and
    // maximum 8.
    if (znamka > 0) {
        pricti(o.zapZnamka, 1);
        o.soucet = o.soucet.value_or(0) + znamka;
        if (znamka > o.maximum.value_or(0))
            o.maximum = znamka;
        // An unset minimum reads as 0. Testing that first takes the first mark and keeps the
        // comparison from dereferencing an empty value.
        if (o.minimum.value_or(0) == 0 || *o.minimum > znamka)
            o.minimum = znamka;
    }
    pricti(o.zkdom, k.zkDom);
    pricti(o.zkhos, k.zkHos);
    pricti(o.ckdom, k.ckDom);
    pricti(o.ckhos, k.ckHos);
    if (gd > gh)
        pricti(o.dom, 1);
    else if (gd == gh)
        pricti(o.rem, 1);
    else
        pricti(o.hos, 1);
}

void Vypocet::pridejSoutez(int soutez)
{
    // Must come before the matches are read: kartyZapasu looks into the card maps of this season.
    nactiKarty(soutez);
    zdb::Query q(&db_);
    // The order by date decides whose row comes first and so which namesake gets the suffix.
    // Matches without a RIZENO row drop out in the join.
    q.setSql(QStringLiteral("SELECT R.Zapas, R.Hlavni, R.Prvni, R.Druhy, R.Znamka, R.Delegat, R.Hlavni2, "
                            "Z.Odehrano, Z.Datum, Z.GoluDomaci, Z.GoluHoste, Z.KodDom, Z.KodHos "
                            "FROM Zapasy Z JOIN RIZENO R ON R.Zapas = Z.KodZapasu "
                            "WHERE Z.Soutez = ? ORDER BY Z.Datum, Z.Cas, Z.KodZapasu"));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next()) {
        const int zapas = q.fieldAt(0).asInt();
        const int hlavni = q.fieldAt(1).asInt(), prvni = q.fieldAt(2).asInt(), druhy = q.fieldAt(3).asInt();
        const double znamka = q.fieldAt(4).asFloat();
        const int delegat = q.fieldAt(5).asInt(), hlavni2 = q.fieldAt(6).asInt();
        // Unplayed matches and those after the as-of date make the people's rows, no counts.
        const bool pocitat = q.fieldAt(7).asBool() && IsBeforeAsOfDate(S_, q.fieldAt(8).asFloat());
        const int gd = q.fieldAt(9).asInt(), gh = q.fieldAt(10).asInt();
        const Karty k = pocitat ? kartyZapasu(zapas, q.fieldAt(11).asInt(), q.fieldAt(12).asInt()) : Karty{};

        // Creates the main referee's row ahead of the others of the match, although he is counted
        // last. The pointer serves only as a sign that he is in the register, since rows added
        // below may move the vector.
        Osoba* hlavniRadek = hlavni > 0 ? osoba(hlavni, Role::Hlavni) : nullptr;
        // Rows are found again by code: appending may move them.
        auto pocitejNa = [&](int kod, Role role) {
            if (Osoba* o = osoba(kod, role); o && pocitat)
                pocitej(*o, znamka, k, gd, gh);
        };
        if (hlavni2 > 0)
            pocitejNa(hlavni2, Role::Hlavni);
        // Assistants gain only the assisted-match count; marks, cards and results do not touch
        // their rows.
        for (int asistent : {prvni, druhy})
            if (asistent > 0)
                if (Osoba* o = osoba(asistent, Role::Asistent); o && pocitat)
                    pricti(o->zapAsis, 1);
        if (delegat != 0)
            pocitejNa(delegat, Role::Delegat);
        if (hlavniRadek)
            pocitejNa(hlavni, Role::Hlavni);
    }
}

void Vypocet::zapis()
{
    for (Osoba& o : osoby_) {
        // The average covers marked matches alone: 15.5 over 2 marks is 7.75, whatever the number
        // of matches.
        if (o.zapZnamka.value_or(0) != 0)
            o.prumer = *o.soucet / *o.zapZnamka;
        const int n = o.zapasu.value_or(0);
        if (n != 0) {
            for (auto* v : {&o.dom, &o.rem, &o.hos})
                pricti(*v, 0);
            // Counted without any mark: the mark columns read 0.
            for (auto* v : {&o.minimum, &o.maximum, &o.prumer})
                *v = v->value_or(0);
            // n is not 0 in this branch, so it can divide: 3 home and 2 away yellows in 2 matches
            // give 2.5.
            o.zkNaZap = double(o.zkdom.value_or(0) + o.zkhos.value_or(0)) / n;
            o.ckNaZap = double(o.ckdom.value_or(0) + o.ckhos.value_or(0)) / n;
        } else {
            // People who only assisted, or whose matches were not counted, get 0 matches and keep
            // their other unset figures empty.
            o.zapasu = 0;
        }
    }
    auto v = [](const auto& x) { return x ? QVariant(*x) : QVariant(); };
    zdb::Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM TABROZ"));
    for (const Osoba& o : osoby_)
        db_.exec(QStringLiteral("INSERT INTO TABROZ (Rozhodci, Kod, Delegat, Zapasu, ZapAsis, Minimum, Maximum, "
                                "Prumer, Dom, Rem, Hos, Zkdom, Zkhos, Ckdom, Ckhos, Soucet, ZapZnamka, ZkNaZap, "
                                "CkNaZap) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 {o.jmeno, o.kod, o.delegat, v(o.zapasu), v(o.zapAsis), v(o.minimum), v(o.maximum), v(o.prumer),
                  v(o.dom), v(o.rem), v(o.hos), v(o.zkdom), v(o.zkhos), v(o.ckdom), v(o.ckhos), v(o.soucet),
                  v(o.zapZnamka), v(o.zkNaZap), v(o.ckNaZap)});
    tx.commit();
    db_.touch(QStringLiteral("TABROZ"));
}

}  // namespace

void SpoctiTabulkuRozhodcich(Session& S, const QList<int>& souteze)
{
    // One Vypocet for all seasons makes the figures add up across them; an empty list still
    // empties the table.
    Vypocet v(S);
    for (int s : souteze)
        v.pridejSoutez(s);
    v.zapis();
}

QList<int> SoutezeTabulkyRozhodcich(Session& S, int soutez, bool zLigy)
{
    if (!zLigy)
        return {soutez};
    QList<int> r;
    zdb::Query q(&S.RequireData().DBZon);
    // IS also matches NULL with NULL, so seasons without a league or label still find each other;
    // with = they would be lost, the asked season included.
    q.setSql(QStringLiteral("SELECT S.\"Kod souteze\" FROM Souteze S JOIN Souteze A "
                            "ON S.Sezona IS A.Sezona AND S.Liga IS A.Liga "
                            "WHERE A.\"Kod souteze\" = ? ORDER BY S.\"Kod souteze\""));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next())
        r << q.fieldAt(0).asInt();
    return r;
}

const QStringList& RazeniRozhodcich()
{
    // PoradiRozhodcich takes a position in this list, so the items and its array must be changed
    // together.
    static const QStringList polozky = {
        QStringLiteral("Oceny"), QStringLiteral("Minima"), QStringLiteral("Maksym"), QStringLiteral("Spotkań"),
        QStringLiteral("Gospod."), QStringLiteral("Remisy"), QStringLiteral("Goście"),
        QStringLiteral("ŻK Gospodarze"), QStringLiteral("ŻK Goście"), QStringLiteral("ŻK/spotkanie"),
        QStringLiteral("CzK Gospodarze"), QStringLiteral("CzK Goście"), QStringLiteral("CzK/spotkanie"),
        QStringLiteral("Imię")};
    return polozky;
}

QString PoradiRozhodcich(int polozka)
{
    static const char* const poradi[] = {"Prumer DESC", "Minimum DESC", "MAximum DESC", "Zapasu DESC",
                                         "Dom DESC", "Rem DESC", "Hos DESC", "ZKDom DESC", "ZKHos DESC",
                                         "ZKNaZap DESC", "CKDom DESC", "CKHos DESC", "CKNaZap DESC"};
    // Item 9, "ŻK/spotkanie", gives "ZKNaZap DESC"; the last item, 13, lies past the end of the
    // array and gives the empty order.
    return polozka >= 0 && polozka < int(std::size(poradi)) ? QString::fromLatin1(poradi[polozka]) : QString();
}
