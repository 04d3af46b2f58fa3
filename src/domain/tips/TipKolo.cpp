/*
 * Predicts a season's matches within a range of days, stores them as rows of a round table and
 * counts the tips that came true. Spust drives a run: it loads the season and its tipping
 * settings, makes both buffers hold that season, computes the standings if asked, passes the
 * collected matches through tipniZapas and radek, and saves radky_ with zapis. SpoctiUspesnost
 * then counts from the finished rows alone, so the tip texts and the words "Ano" and "Ne" in a row
 * must stay as it expects them.
 */
#include "domain/tips/TipKolo.h"

#include "store/Lookups.h"
#include "store/TeamNames.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "domain/standings/PoradiInterni.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/ATPPoradi.h"
#include "store/Changes.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"


#include <algorithm>

namespace {
// The limit covers the whole text, with the place, brackets and dash.
constexpr int DelkaTextuTymu = 30;
}

int VysledekRadkuKola(const QString& golyDomacich, const QString& golyHosti)
{
    bool ok = false;
    const int d = golyDomacich.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    // The guests' text must be exactly ": " and a number for the goals to decide. "3" with ": 2"
    // gives 1, but "3" with ": 2P" differs from the rebuilt ": 2" and gives 0.
    const int h = FirstIntInText(golyHosti);
    if (golyHosti != QStringLiteral(": ") + QString::number(h))
        return 0;  // "P" or "NP": decided after a draw
    return d > h ? 1 : d < h ? 2 : 0;
}

QString TabulkaKola(bool druheOkno)
{
    return druheOkno ? QStringLiteral("TipKolo_19") : QStringLiteral("TipKolo");
}

namespace {
// The table as the definition wants it: every column of its type and at least its width, the
// row id and the indexes. Completing the schema drops every prepared statement of the
// connection, so a run over a complete table must not ask for it.
bool tabulkaKolaUplna(const zdb::Database& db, const zdb::TableDef& def)
{
    const zdb::TableDef* have = db.definition(def.name);
    if (!have || have->primaryKey.isEmpty() != def.primaryKey.isEmpty())
        return false;
    // Only shortfalls count: extra columns, extra indexes and wider texts in the existing table
    // are accepted.
    for (const zdb::ColumnDef& c : def.columns) {
        const zdb::ColumnDef* h = have->column(c.name);
        if (!h || h->type != c.type)
            return false;
        if (c.type == zdb::FieldType::AutoInc && have->rowIdColumn.compare(c.name, Qt::CaseInsensitive) != 0)
            return false;
        // A text column without a stated size counts as 20 wide, on both sides of the comparison.
        auto sirka = [](const zdb::ColumnDef& x) { return x.size > 0 ? x.size : 20; };
        if (c.type == zdb::FieldType::Text && sirka(*h) < sirka(c))
            return false;
    }
    for (const zdb::IndexDef& i : def.indexes)
        if (!have->index(i.name))
            return false;
    return true;
}
}  // namespace

void ZajistiTabulkuKola(zdb::Database& db, const QString& tabulka)
{
    // Both round tables share the TipKolo definition and differ only in name, so a column added
    // there reaches both.
    zdb::TableDef def = SchemaDef(QStringLiteral("TipKolo"));
    def.name = tabulka;
    if (!tabulkaKolaUplna(db, def))
        db.ensureTable(def);
}

void SpocitejProAnalyzu(TVypocetTabulky& vypocet, TBufTymy& tymy, int soutez)
{
    TPredejGraf graf;
    vypocet.SpocitejTabulku(-2, tymy, soutez, true, true, true, TOmezDatum{}, TOmezKolo{}, graf, false, false, false, 0,
                            0);
}

int PodilProcent(long long cast, long long celek)
{
    // The zero test prevents a division by zero. Halves go to the even number, so 1 of 8 (12.5)
    // gives 12.
    if (celek == 0)
        return 0;
    // Extended precision as the program computes it: 23 of 40 gives 58, not 57.
    const long double q = static_cast<long double>(cast) / static_cast<long double>(celek) * 100.0L;
    return static_cast<int>(ztext::delphiRound(q));
}

QString PodilText(int vyslo, int nevyslo)
{
    if (vyslo + nevyslo <= 0)
        return {};
    return QString::number(PodilProcent(vyslo, vyslo + nevyslo)) + QLatin1Char('%');
}

// ---------------------------------------------------------------- counters

int TUspesnostKola::Druh(const QString& tip)
{
    // The position here is the index into the JaV, JaN, VyV and VyN arrays. SpoctiUspesnost relies
    // on "0" being at 2, so the order cannot be changed alone.
    static const char* const druhy[Druhu] = {"1", "10", "0", "02", "2"};
    const QString t = tip.trimmed();
    for (int i = 0; i < Druhu; ++i)
        if (t == QLatin1String(druhy[i]))
            return i;
    return -1;
}

namespace {
int soucet(const int (&a)[TUspesnostKola::Druhu])
{
    int s = 0;
    for (int x : a)
        s += x;
    return s;
}
}  // namespace

int TUspesnostKola::JaVyslo() const { return soucet(JaV); }
int TUspesnostKola::JaNevyslo() const { return soucet(JaN); }
int TUspesnostKola::VyVyslo() const { return soucet(VyV); }
int TUspesnostKola::VyNevyslo() const { return soucet(VyN); }

QString TUspesnostKola::PodilVysloText(int vyslo, int nevyslo)
{
    return PodilText(vyslo, nevyslo);
}

QString TUspesnostKola::PodilNevysloText(int vyslo, int nevyslo)
{
    if (vyslo + nevyslo <= 0)
        return {};
    // Taken as the complement of the rounded share, so that the two texts add up to 100: 23 of 40
    // gives "58%" and "42%".
    return QString::number(100 - PodilProcent(vyslo, vyslo + nevyslo)) + QLatin1Char('%');
}

// ---------------------------------------------------------------- texts

QString TNatipovaniKola::TextGoluHosti(int goly, bool prodlouzeni, bool penalty)
{
    QString s = QStringLiteral(": ") + QString::number(goly);
    // Penalties are tested first, so a match with both marks gets "NP". VysledekRadkuKola
    // recognises these suffixes by comparing the whole text, so the ": " prefix must match there
    // too.
    if (penalty)
        s += QStringLiteral("NP");
    else if (prodlouzeni)
        s += QLatin1Char('P');
    return s;
}

QString TNatipovaniKola::TextDomacich(const QString& jmeno, const QString& misto)
{
    // The place stands last, so a long name can push it past the cut. In TextHosti it stands
    // before the name and the name is shortened instead.
    return (misto.isEmpty() ? jmeno : jmeno + QStringLiteral(" (") + misto + QLatin1Char(')')).left(DelkaTextuTymu);
}

QString TNatipovaniKola::TextHosti(const QString& jmeno, const QString& misto)
{
    const QString s = misto.isEmpty() ? QStringLiteral("- ") + jmeno
                                      : QStringLiteral("- (") + misto + QStringLiteral(") ") + jmeno;
    return s.left(DelkaTextuTymu);
}

// ---------------------------------------------------------------- the run

struct TNatipovaniKola::Sezona {
    TSezonaTabulky S;
    int Povrch = 0;
    bool Tenis = false;
    int Zebricek = -1;
};

TNatipovaniKola::TNatipovaniKola(Session& S, zdb::Database& db, TBufZapasy& zapasy, TBufTymy& tymy,
                                 TVypocetTabulky& vypocet)
    : S(S), db_(db), zapasy_(zapasy), tymy_(tymy), v_(vypocet)
{
}

// Fills the prediction and the program's tip in the match record itself, from where radek reads
// them. Other sports go through the standings engine; tennis takes both from TipniTenis and does
// the bookkeeping here.
void TNatipovaniKola::tipniZapas(const Sezona& s, JedenZapas& z)
{
    if (!s.Tenis) {
        v_.AnalyzujZapas(s.S, true, &z);  // the season as the run read it
        return;
    }
    uint8_t tip = 0;
    z.Prognoza = S.Data->TipniTenis(s.S.Liga, z.KodZapasu, z.Domaci, z.Hoste, z.Datum, s.Povrch, tip);
    z.Tipy.Zondal = tip;
    // A tennis tip comes true only when the tipped side has more goals; equal goals make it false
    // for either tip.
    z.Tipy.ZondalVyslo = (z.GolD > z.GolH && tip == Tip1) || (z.GolH > z.GolD && tip == Tip2);
    // Saved like the other sports' predictions: the record and its twin marked changed.
    z.Zmenen = true;
    // TipsChangedFrom keeps the earliest date whose tips changed, with -1 for none yet, so it may
    // only be lowered here.
    if (S.TipsChangedFrom == -1 || z.Datum < S.TipsChangedFrom)
        S.TipsChangedFrom = z.Datum;
    // The second record of the same match gets the same values, so that both sides agree. The self
    // test skips a record linked to itself.
    if (JedenZapas* d = z.Souper; d && d != &z) {
        d->Prognoza = z.Prognoza;
        d->Tipy.Zondal = z.Tipy.Zondal;
        d->Tipy.ZondalVyslo = z.Tipy.ZondalVyslo;
        d->Zmenen = true;
    }
}

// Turns a match into a table row and must run after tipniZapas, whose prediction it copies.
TRadekKola TNatipovaniKola::radek(const Sezona& s, const JedenZapas& z)
{
    TRadekKola r;
    r.Datum = z.Datum;
    r.KodZapasu = z.KodZapasu;
    r.KD = z.Domaci;
    r.KH = z.Hoste;
    r.VasTip = TipToText(z.Tipy.Vy);
    r.Prognoza = z.Prognoza;
    r.Tip = TipToText(z.Tipy.Zondal);
    // Goals and verdicts are filled only for a played match before the as-of date. Otherwise Goly
    // stays false and both verdicts stay empty, which keeps the row out of the counters.
    if (z.Vysledek.Odehrano && IsBeforeAsOfDate(S, z.Datum)) {
        r.Goly = true;
        r.GoluDomaci = z.GolD;
        r.GoluHoste = TextGoluHosti(z.GolH, z.Vysledek.Prodlouzeni, z.Vysledek.NaPenalty);
        if (z.Tipy.Zondal != 0)
            r.Vyslo = z.Tipy.ZondalVyslo ? QStringLiteral("Ano") : QStringLiteral("Ne");
        if (z.Tipy.VyVyslo)
            r.VysloVam = QStringLiteral("Ano");
        else if (z.Tipy.Vy != 0)
            r.VysloVam = QStringLiteral("Ne");
    }
    if (s.Zebricek != -1) {
        r.Domaci = S.Ladders->VratSeZebrickem(s.Zebricek, z.Domaci, z.Datum).left(DelkaTextuTymu);
        r.Hoste = S.Ladders->VratSeZebrickem(s.Zebricek, z.Hoste, z.Datum).left(DelkaTextuTymu);
    } else {
        auto misto = [&](int kod) {
            int vrat = 0;
            // The place is taken a day and a round earlier, so that the match's own result does
            // not affect the place shown beside it.
            VratporadiTymuS(S, s.S.Kod, kod, z.Datum - 1, z.Kolo - 1, vrat);
            return vrat > 0 ? QString::number(vrat) : QString();
        };
        auto jmeno = [&](int kod) {
            // Names come from the run's single read, and the team buffer serves only codes missing
            // there.
            auto it = jmena_.constFind(kod);
            return it != jmena_.constEnd() ? *it : tymy_.VratJmenoTymu(kod);
        };
        r.Domaci = TextDomacich(jmeno(z.Domaci), misto(z.Domaci));
        r.Hoste = TextHosti(jmeno(z.Hoste), misto(z.Hoste));
    }
    return r;
}

// Runs the whole round in a fixed order: settings, buffers, standings, matches, table, counters.
// On an unknown season or missing tipping settings it returns with Chyba set and no match tipped.
TUspesnostKola TNatipovaniKola::Spust(const TNastaveniKola& n)
{
    TUspesnostKola u;
    radky_.clear();
    S.RequireData();
    Sezona s;
    if (!NactiSezonu(S, n.Soutez, s.S)) {
        u.Chyba = QStringLiteral("Soutěž %1 neexistuje.").arg(n.Soutez);
        // Writing the empty row list clears the table, so a failed run does not leave the previous
        // round's rows on show. The other error return does the same.
        zapis(n.Tabulka);
        return u;
    }
    s.Povrch = S.Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
    u.Remizy = s.S.Tip0 || s.S.Prodlouzeni;
    if (!S.Data->JdiNaTipSouteze(s.S.Tipovani)) {
        u.Chyba = QStringLiteral("Soutěž „%1“ má nastavení tipování %2, které neexistuje; zápasy nebyly natipovány.")
                      .arg(s.S.Nazev)
                      .arg(s.S.Tipovani);
        zapis(n.Tabulka);
        S.Changed.problemFound(u.Chyba, 1);
        return u;
    }
    // The tennis flag is read from the tipping settings that JdiNaTipSouteze has just looked up,
    // so that call has to come first.
    s.Tenis = S.Data->TabNastTip.field(QStringLiteral("Tenis")).asBool();
    if (s.Tenis)
        S.Data->NactiParTenisu();
    s.Zebricek = S.Ladders->JeZebricek(s.S.Liga);

    if (zapasy_.NactenyZapasyZeSouteze != n.Soutez)
        zapasy_.NactiZapasy(n.Soutez);
    if (tymy_.NactenyTymyZeSouteze != n.Soutez)
        tymy_.NactiTymy(n.Soutez);
    if (n.SpocitatTabulku && !s.Tenis)
        SpocitejProAnalyzu(v_, tymy_, n.Soutez);
    // The prediction reads this season's buffers whichever the last computation used.
    v_.Zapasy = &zapasy_;
    v_.Tymy = &tymy_;

    // The asked interval is narrowed to the dates the buffer holds. If they do not overlap, od
    // ends above po, the loop does not run and the table is left empty.
    const int od = std::max(n.OdDne, zapasy_.ZapMinDatumNeod);
    const int po = std::min(n.DoDne, zapasy_.ZapMaxDatumNeod);
    // One transaction over the run: the place and name look-ups of every match then share one
    // read of the database instead of taking and dropping its lock each time.
    zdb::Transaction tx(db_);
    std::vector<JedenZapas*> zapasy;
    for (int d = od; d <= po; ++d)
        for (JedenZapas* z = zapasy_.VratPrvniZdatum(d); z; z = z->DalsiDatum)
            if (z->Datum == d)
                zapasy.push_back(z);
    // The team names of the round by one read, not a look-up per match.
    jmena_.clear();
    // Ladder texts come ready from VratSeZebrickem, so names are read only for competitions
    // without a ladder.
    if (s.Zebricek == -1) {
        std::vector<int> kody;
        kody.reserve(2 * zapasy.size());
        for (const JedenZapas* z : zapasy) {
            kody.push_back(z->Domaci);
            kody.push_back(z->Hoste);
        }
        jmena_ = TeamNames(S, kody);
    }
    radky_.reserve(zapasy.size());
    for (JedenZapas* z : zapasy) {
        tipniZapas(s, *z);
        radky_.push_back(radek(s, *z));
    }
    zapis(n.Tabulka);
    tx.commit();
    // The next assignment replaces the whole of u, and SpoctiUspesnost cannot know Remizy from the
    // rows, so it is carried over.
    const bool remizy = u.Remizy;
    u = SpoctiUspesnost(radky_);
    u.Remizy = remizy;
    return u;
}

TUspesnostKola TNatipovaniKola::SpoctiUspesnost(const std::vector<TRadekKola>& radky)
{
    TUspesnostKola u;
    u.Radku = int(radky.size());
    for (const TRadekKola& r : radky) {
        const int ja = TUspesnostKola::Druh(r.Tip);
        // Index 2 is the program's "0", which is skipped here; a "0" tipped by the user does count
        // below. A row with an empty verdict adds to neither array, though Radku includes it.
        if (ja >= 0 && ja != 2) {
            if (r.Vyslo == QLatin1String("Ano"))
                ++u.JaV[ja];
            else if (r.Vyslo == QLatin1String("Ne"))
                ++u.JaN[ja];
        }
        const int vy = TUspesnostKola::Druh(r.VasTip);
        if (vy >= 0) {
            if (r.VysloVam == QLatin1String("Ano"))
                ++u.VyV[vy];
            else if (r.VysloVam == QLatin1String("Ne"))
                ++u.VyN[vy];
        }
    }
    return u;
}

// Replaces the whole content of the table with radky_. Deleting and inserting share one
// transaction, so the old rows do not vanish without the new ones.
void TNatipovaniKola::zapis(const QString& tabulka)
{
    ZajistiTabulkuKola(db_, tabulka);
    zdb::Transaction tx(db_);
    const QString jmeno = zdb::Database::quoted(tabulka);
    db_.exec(QStringLiteral("DELETE FROM %1").arg(jmeno));
    // Many rows to a table with checks: a statement per block of rows, not per row.
    zdb::BlockWriter w(db_,
                       QStringLiteral("INSERT INTO %1 (Datum, Domaci, Hoste, Prognoza, Tip, AbsProgn, Vyslo, VasTip, VysloVam,"
                                      " GoluDOmaci, GoluHoste, KodZapasu, KD, KH) VALUES ")
                           .arg(jmeno),
                       14);
    for (const TRadekKola& r : radky_) {
        w.addFloat(r.Datum).addText(r.Domaci).addText(r.Hoste).addInt(r.Prognoza).addText(r.Tip);
        w.addInt(std::abs(r.Prognoza)).addText(r.Vyslo).addText(r.VasTip).addText(r.VysloVam);
        // Without a shown result both goal columns become NULL, so that an unplayed match is not
        // mistaken for 0 goals.
        if (r.Goly)
            w.addInt(r.GoluDomaci).addText(r.GoluHoste);
        else
            w.addNull().addNull();
        w.addInt(r.KodZapasu).addInt(r.KD).addInt(r.KH);
        w.endRow();
    }
    // The last block may be incomplete, so it has to be sent before the commit.
    w.flush();
    tx.commit();
    db_.touch(tabulka);
}
