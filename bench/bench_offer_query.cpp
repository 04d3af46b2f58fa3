// The offer display (ZobrazTipy) over 38,000 offered matches made from the German seasons, with
// ten criteria of the filter, beside the least raw sqlite3 that does its work: the row flags
// brought up to date by one UPDATE each (of the rows that change), and the SELECT with the same
// WHERE read whole once. Both must show the same matches in the same order, with the same
// columns, and leave the same flags before anything is timed.
#include "BenchData.h"
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendDotaz.h"
#include "domain/offer/NaVikendFiltr.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Radku = 38000;

struct Fixture : BenchDataFolder {
    GermanImport german;
    TFilterModel filtr;
    TVolbyNabidky volby;
    QString podminka;  // the condition in SQLite's dialect, for the raw side

    Fixture()
    {
        german.load(data, QStringLiteral(ZONDAL_BENCH_DATA "/germany-results.qz"));
        fillOffer();

        // Ten criteria over the columns the analysis run would have written.
        filtr.DomPosl = true, filtr.DomPoslKolik = 2;
        filtr.HosPosl = true, filtr.HosPoslKolik = 1;
        filtr.DDomPosl = true, filtr.DDomPoslKolik = 1;
        filtr.HHosPosl = true, filtr.HHosPoslKolik = 0;
        filtr.DomZapasu = true, filtr.DomZapasuK = 3;
        filtr.HosZapasu = true, filtr.HosZapasuK = 3;
        filtr.GDC = true, filtr.GDCJak = 0, filtr.GDCKolik = QStringLiteral("2,5");
        filtr.OGHC = true, filtr.OGHCJAK = 1, filtr.OGHCKOLIK = QStringLiteral("3,0");
        filtr.Kurz = true, filtr.KurzJaky = 0, filtr.KurzOd = QStringLiteral("1,2"), filtr.KurzDo = QStringLiteral("4");
        filtr.ZvyrazniZalozky();
        volby.PouzitFiltr = true;
        volby.JenKurzy = true;
        volby.RaditPodle = 1;
        podminka = zdb::translateLocalSql(
            QStringLiteral("Select * From TipVse Where ") + FiltrDoSQL(filtr, volby, session).Text + RazeniNabidky(volby),
            &data.DBZon);
    }

    // The last 38,000 matches as offered matches, with form counters and goal averages of each
    // team's earlier matches and odds that follow the two teams' form.
    void fillOffer()
    {
        zdb::Database& db = data.DBZon;
        struct Zapas { int kod, soutez, dom, hos, gd, gh; double datum; };
        std::vector<Zapas> zapasy;
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT KodZapasu, Soutez, KodDom, KodHos, GoluDomaci, GoluHoste, Datum FROM Zapasy "
                                "WHERE Odehrano ORDER BY Datum, KodZapasu"));
        q.open();
        for (; !q.eof(); q.next())
            zapasy.push_back({q.field(QStringLiteral("KodZapasu")).asInt(), q.field(QStringLiteral("Soutez")).asInt(),
                              q.field(QStringLiteral("KodDom")).asInt(), q.field(QStringLiteral("KodHos")).asInt(),
                              q.field(QStringLiteral("GoluDomaci")).asInt(), q.field(QStringLiteral("GoluHoste")).asInt(),
                              q.field(QStringLiteral("Datum")).asFloat()});
        struct Forma { std::deque<int> body, doma, venku, dali, dostali; };
        std::map<int, Forma> formy;
        auto push = [](std::deque<int>& d, int v, size_t n) {
            d.push_back(v);
            if (d.size() > n)
                d.pop_front();
        };
        auto vyhry = [](const std::deque<int>& d) { return int(std::count(d.begin(), d.end(), 3)); };
        auto prumer = [](const std::deque<int>& d) {
            int s = 0;
            for (int v : d) s += v;
            return d.empty() ? 0 : 100 * s / int(d.size());
        };
        zdb::Transaction tx(db);
        zdb::Table t(&db, QStringLiteral("TipVse"));
        t.open();
        const size_t od = zapasy.size() > size_t(Radku) ? zapasy.size() - Radku : 0;
        std::set<int> hlavicky;
        for (size_t i = 0; i < zapasy.size(); ++i) {
            const Zapas& z = zapasy[i];
            Forma& d = formy[z.dom];
            Forma& h = formy[z.hos];
            if (i >= od) {
                const QString soutez = QStringLiteral("%1@Liga %2").arg(z.soutez % 7).arg(z.soutez);
                if (hlavicky.insert(z.soutez).second) {
                    t.append();
                    t.field(QStringLiteral("Soutez")).setString(soutez);
                    t.field(QStringLiteral("Datum")).setFloat(z.datum);
                    t.field(QStringLiteral("Pom")).setInt(1);
                    t.field(QStringLiteral("KodZapasu")).setInt(-z.soutez);
                    t.field(QStringLiteral("KodSouteze")).setInt(z.soutez);
                    t.field(QStringLiteral("IDAnalyzy")).setInt(0);
                    t.post();
                }
                const int sila = vyhry(d.body) - vyhry(h.body);
                t.append();
                const std::pair<const char*, QVariant> pole[] = {
                    {"Soutez", soutez}, {"Datum", z.datum}, {"Pom", 2}, {"KodSouteze", z.soutez},
                    {"KodZapasu", z.kod}, {"KodDom", z.dom}, {"KodHos", z.hos}, {"GoluDOmaci", z.gd},
                    {"GoluH", z.gh}, {"GoluHoste", QString::number(z.gh)}, {"Odehrano", true}, {"IDAnalyzy", 0},
                    {"DVyh", vyhry(d.body)}, {"HVyh", vyhry(h.body)}, {"DDVyh", vyhry(d.doma)}, {"HVVyh", vyhry(h.venku)},
                    {"DZap", int(d.body.size())}, {"HZap", int(h.body.size())},
                    {"GDC", prumer(d.dali)}, {"OGDC", prumer(d.dostali)}, {"GHC", prumer(h.dali)}, {"OGHC", prumer(h.dostali)},
                    {"K1", 2.4 - 0.25 * sila}, {"K2", 2.9 + 0.3 * sila}, {"K0", 3.3}, {"Tip", sila >= 0 ? "1" : "2"}};
                for (const auto& [c, v] : pole)
                    t.field(QString::fromLatin1(c)).setValue(v);
                t.post();
            }
            const int bd = z.gd > z.gh ? 3 : z.gd == z.gh ? 1 : 0, bh = z.gh > z.gd ? 3 : z.gd == z.gh ? 1 : 0;
            push(d.body, bd, 5), push(d.doma, bd, 5), push(d.dali, z.gd, 10), push(d.dostali, z.gh, 10);
            push(h.body, bh, 5), push(h.venku, bh, 5), push(h.dali, z.gh, 10), push(h.dostali, z.gd, 10);
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

struct Ukazane {
    std::vector<int> kody;  // KodZapasu of the query's rows, in its order
    int sloupcu = 0;        // the query's columns
    std::vector<int> pom;   // Pom of the table's rows in rowid order
};

std::vector<int> pomTabulky(sqlite3* h)
{
    std::vector<int> r;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT Pom FROM TipVse ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        r.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    return r;
}

void exec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK)
        benchFail("raw statement failed: %s", err ? err : "?");
}

// The SELECT read whole and held as the values SQLite gives (numbers in 16-byte cells, texts'
// bytes in one buffer), as the layer's query holds it; the match codes of its rows. The holding
// memory is kept from run to run, so this side pays no allocation at all.
Ukazane select(sqlite3* h, const QByteArray& sql)
{
    Ukazane u;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        benchFail("raw query failed: %s", sqlite3_errmsg(h));
    const int cols = sqlite3_column_count(st);
    int kod = 0;
    for (int c = 0; c < cols; ++c)
        if (qstricmp(sqlite3_column_name(st, c), "KodZapasu") == 0)
            kod = c;
    struct Bunka {
        union { int64_t i; double f; };
        uint32_t delka;
        int typ;
    };
    static std::vector<Bunka> bunky;
    static std::string texty;
    bunky.clear();
    texty.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            Bunka b{};
            b.typ = sqlite3_column_type(st, c);
            switch (b.typ) {
            case SQLITE_INTEGER: b.i = sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: b.f = sqlite3_column_double(st, c); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
                b.i = int64_t(texty.size());
                b.delka = uint32_t(sqlite3_column_bytes(st, c));
                texty.append(p ? p : "", b.delka);
                break;
            }
            default: break;
            }
            bunky.push_back(b);
        }
        u.kody.push_back(sqlite3_column_int(st, kod));
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bunky.data());
    benchmark::DoNotOptimize(texty.data());
    u.sloupcu = cols;
    return u;
}

Ukazane raw(Fixture& f)
{
    sqlite3* h = f.data.DBZon.handle();
    const QByteArray dotaz = f.podminka.toUtf8();
    const qsizetype where = f.podminka.indexOf(QStringLiteral(" Where ")) + 7;
    const qsizetype order = f.podminka.lastIndexOf(QStringLiteral(" ORDER BY"));
    const QByteArray cond = f.podminka.mid(where, order - where).toUtf8();
    exec(h, "BEGIN");
    exec(h, "UPDATE TipVse SET PoslZap = 1 WHERE PoslZap IS NULL OR PoslZap <> 1");
    exec(h, "UPDATE TipVse SET Pom = 1 WHERE Pom = 3");
    // A match row is shown (Pom 2) when the condition holds, else hidden (-2).
    exec(h, ("UPDATE TipVse SET Pom = -Pom WHERE IDAnalyzy = 0 AND (Pom = 2 OR Pom = -2) AND (Pom = 2) <> coalesce((" + cond
             + "), 0)").constData());
    exec(h, "COMMIT");
    return select(h, dotaz);
}

Ukazane layer(Fixture& f)
{
    TStavZobrazeni stav;
    static zdb::Query q;  // the offer window keeps its query and opens it again
    const TVysledekZobrazeni r = ZobrazTipy(f.filtr, f.volby, 0, f.session, q, stav);
    if (!r.Otevreno)
        benchFail("ZobrazTipy failed: %s", qPrintable(r.Zpravy.join(u'\n')));
    Ukazane u;
    for (q.first(); !q.eof(); q.next())
        u.kody.push_back(q.field(QStringLiteral("KodZapasu")).asInt());
    u.sloupcu = q.fieldCount();
    return u;
}

// One side of the pair, timed; both report how many rows they showed.
template <Ukazane (*Strana)(Fixture&)>
void Zobrazeni(benchmark::State& state)
{
    Fixture& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = Strana(f).kody.size();
    benchAgree("shown", double(n));
    state.counters["shown"] = double(n);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    Fixture& f = fixture();
    sqlite3* h = f.data.DBZon.handle();
    // Both sides must show the same matches in the same order, with the same columns, and leave
    // the same row flags: each from the flags the other left, and from flags all wrong.
    for (const char* pred : {"UPDATE TipVse SET Pom = -2 WHERE Pom = 2", "UPDATE TipVse SET Pom = -Pom WHERE Pom IN (2, -2)"}) {
        exec(h, pred);
        Ukazane a = layer(f);
        a.pom = pomTabulky(h);
        exec(h, pred);
        Ukazane b = raw(f);
        b.pom = pomTabulky(h);
        if (a.kody != b.kody || a.sloupcu != b.sloupcu || a.pom != b.pom || a.kody.empty())
            benchFail("the layer and the raw side differ: %zu and %zu rows shown, %d and %d columns", a.kody.size(),
                      b.kody.size(), a.sloupcu, b.sloupcu);
    }
    const Ukazane b = raw(f);
    std::printf("%d offered rows, %zu shown\n", int(pomTabulky(h).size()), b.kody.size());
    suite.add("RawOfferQuery", Zobrazeni<raw>, 5).add("LayerOfferQuery", Zobrazeni<layer>, 5);
    suite.ratio("OfferDisplayVsRaw", "LayerOfferQuery", "RawOfferQuery", 1.5);
    return suite.run(argc, argv);
}
