// The series grid of 5,000 team records, type 1 (the own goal line) in the percent view, beside a
// plain loop building the same names and cell texts from one name query; and a 5,000-record
// series file written and read back, beside raw writes and reads of the same bytes. Both sides of
// each pair must agree on what they built. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "domain/series/SerieGrid.h"
#include "domain/series/SerieSoubor.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Records = 5000;

// The folder is declared first, so it is destroyed last, after the lists and buffers built on top
// of it.
struct Fixture {
    BenchDataFolder folder;
    std::unique_ptr<TTymSerie> list = std::make_unique<TTymSerie>(false);
    std::vector<TTymSerieZaznam> records;
    std::vector<char> bytes;  // the records as the file holds them
    // What each side reads into, kept from run to run as the window keeps its series list.
    TTymSerie back{false};
    std::vector<char> rawBack;
    QString path, rawPath;

    Fixture()
    {
        sqlite3* h = folder.data.DBZon.handle();
        benchExec(h, "BEGIN");
        {
            // The block ends the prepared statement's life before the COMMIT below.
            Prikaz tym(h, "INSERT INTO TYMSESK (TYM, Seskupeni, Aktivni) VALUES (?, 1, 1)");
            for (int i = 0; i < Records; ++i) {
                const QByteArray jmeno = QStringLiteral("Tým %1").arg(i).toUtf8();
                // The UTF-8 buffer dies at the end of each round, so SQLITE_TRANSIENT makes SQLite
                // take its own copy.
                sqlite3_bind_text(tym.st, 1, jmeno.constData(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(tym.st) != SQLITE_DONE)
                    benchFail("insert: %s", sqlite3_errmsg(h));
                tym.reset();
            }
        }
        benchExec(h, "COMMIT");
        benchRows(h, "SELECT count(*) FROM TYMSESK", Records);
        // The fixed seed gives the same records in each run, so ratios from different runs compare
        // like with like.
        std::mt19937 rng(5);
        // Draws from 0 to most inclusive; zero matches give zero without touching the generator.
        // At most 19 + 19 = 38 matches occur, so the result fits a byte.
        auto count = [&rng](int most) { return uint8_t(most > 0 ? rng() % (most + 1) : 0); };
        for (int i = 0; i < Records; ++i) {
            TTymSerieZaznam r{};
            // The codes 1 to 5000 have to meet the Kod values of the rows inserted above, since
            // both sides look the names up by them.
            r.Kod = i + 1;
            r.Soutez = 4000 + i % 7;
            r.Zapasu[1] = int(rng() % 20);
            // Each 50th record has no matches in this part. Where the other part is also drawn as
            // 0, the total is 0 and the percent cells have no base to divide by.
            r.Zapasu[2] = i % 50 == 0 ? 0 : int(rng() % 20);
            r.Zapasu[0] = r.Zapasu[1] + r.Zapasu[2];
            for (int n = -2; n <= 30; ++n)
                for (int v = 0; v < 3; ++v) {
                    r.NadGolu[n].B[3 * v] = count(r.Zapasu[v]);
                    // Over and under share out the same matches: with 12 matches and 5 over the
                    // line, 7 are under. The percentages of a line therefore rest on a consistent
                    // base.
                    r.PodGolu[n].B[3 * v] = uint8_t(r.Zapasu[v] - r.NadGolu[n].B[3 * v]);
                    r.PresneG[n].B[3 * v + 2] = count(5);
                }
            r.Remiz.B[0] = count(r.Zapasu[0]);
            records.push_back(r);
            // Append opens the new record, the assignment fills it and Post stores it; the order
            // matters, as Zaznam() refers to the current record.
            list->Append();
            list->Zaznam() = r;
            list->Post();
        }
        benchRequire(list->RecordCount() == Records, "the series list");
        // One flat buffer, record i starting at i * SerieZaznamBajtu, so that the raw side writes
        // ready bytes and spends no time on encoding.
        bytes.resize(size_t(Records) * SerieZaznamBajtu);
        for (int i = 0; i < Records; ++i)
            SerieZaznamDoBajtu(records[size_t(i)], bytes.data() + size_t(i) * SerieZaznamBajtu);
        path = folder.dir.path() + QStringLiteral("/s1_a.zdl");
        rawPath = folder.dir.path() + QStringLiteral("/raw.zdl");
    }
};

// Built on the first call and shared by the four benchmarks. main calls it before the suite runs,
// which keeps the setup out of the times.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The plain loop repeats these choices by hand: its n = 3 stands for the 3 set here, and its
// percent sign for Procenta. A change here needs the same change there.
TSerieZobrazeni typeOnePercent()
{
    TSerieZobrazeni z;
    z.Typ = 1;
    z.Procenta = true;
    z.Linie = 0;
    z.MezSouctu = 3;
    return z;
}

// What a grid holds: rows, cells and a sum over the rows' texts (the list keeps its own order).
void agreeGrid(const std::vector<QString>& names, const std::vector<QStringList>& rows)
{
    // Each row gets its own hash and the hashes are added, so two sides holding the same rows in a
    // different order still agree.
    qint64 sum = 0, cells = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        qint64 h = 0;
        for (QChar c : names[i])
            h = (h * 31 + c.unicode()) % 1000000007;
        for (const QString& t : rows[i]) {
            ++cells;
            // The separator keeps cell borders in the hash: the cells "1" and "23" differ from
            // "12" and "3".
            h = (h * 31 + '|') % 1000000007;
            for (QChar c : t)
                h = (h * 31 + c.unicode()) % 1000000007;
        }
        // The modulus keeps the sum below 2^53, so the conversion to double for the comparison is
        // exact.
        sum = (sum + h) % 1000000007;
    }
    benchAgree("grid rows", double(rows.size()));
    benchAgree("grid cells", double(cells));
    benchAgree("grid text", double(sum));
}

void SeriesGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    const TSerieZobrazeni z = typeOnePercent();
    TSerieMrizka m;
    for (auto _ : state) {
        m = SerieTymy(Ses(), *f.list, z, TSerieRozlozeni{});
        benchmark::DoNotOptimize(m.Radky.data());
    }
    // The last grid is unpacked after the loop, so the copying is not timed.
    std::vector<QString> names;
    std::vector<QStringList> rows;
    for (const TSerieRadek& r : m.Radky) {
        names.push_back(r.Jmeno);
        rows.push_back(r.Bunky);
    }
    agreeGrid(names, rows);
}

// The matches, then each goal line's count as a rounded percentage of them.
void PlainGridLoop(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.folder.data.DBZon.handle();
    std::vector<QString> names;
    std::vector<QStringList> rows;
    for (auto _ : state) {
        // The names are read anew in each round, because the query is part of the work being
        // compared.
        QHash<int, QString> jmena;
        {
            Prikaz cti(h, "SELECT Kod, TYM FROM TYMSESK");
            // The text pointer holds only until the next step; fromUtf8 copies it in time.
            while (sqlite3_step(cti.st) == SQLITE_ROW)
                jmena.insert(sqlite3_column_int(cti.st, 0),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cti.st, 1))));
        }
        names.clear();
        rows.clear();
        const int n = 3;
        for (const TTymSerieZaznam& r : f.records) {
            names.push_back(jmena.value(r.Kod, QStringLiteral("---")));
            const int base = r.Zapasu[0];
            QStringList c{QString::number(base)};
            // Under comes before over, the cell order the grid must match. With 12 matches, 7
            // under give 58.33 and "58%", 5 over give 41.67 and "42%". nearbyint takes a half to
            // the even number by default, so 1 of 8 (12.5) shows "12%". Without matches the cells
            // stay empty.
            for (int value : {int(r.PodGolu[n].count(0)), int(r.NadGolu[n].count(0))})
                c << (base <= 0 ? QString()
                                : QString::number(std::nearbyint(double(value) * 100.0 / double(base))) + QLatin1Char('%'));
            rows.push_back(c);
        }
        benchmark::DoNotOptimize(rows.data());
    }
    agreeGrid(names, rows);
}

void SeriesFile(benchmark::State& state)
{
    Fixture& f = fixture();
    TTymSerie& back = f.back;
    for (auto _ : state) {
        QString chyba;
        // The write must come first in each round: the read below takes the same path.
        if (!UlozSerie(*f.list, f.path, chyba))
            benchFail("series file: %s", qPrintable(chyba));
        const TSerieNacteni n = NactiSerie(back, f.path);
        if (!n.Chyba.isEmpty())
            benchFail("series file: %s", qPrintable(n.Chyba));
    }
    // The list left by the last round is checked outside the timing. The codes 1 to 5000 must add
    // up to 12,502,500, so a lost or doubled record shows.
    qint64 kody = 0, nad = 0;
    for (back.First(); !back.FEoF; back.Next()) {
        kody += back.Kod;
        nad += back.NadGolu[3].count(0);
    }
    // The raw side compares the same figure, so the series file must be exactly as long as the
    // bare records.
    benchAgree("file size", double(QFile(f.path).size()));
    benchAgree("file codes", double(kody));
    benchAgree("file line 3", double(nad));
}

void RawFileBytes(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray name = f.rawPath.toLocal8Bit();
    std::vector<char>& back = f.rawBack;
    for (auto _ : state) {
        FILE* out = std::fopen(name.constData(), "wb");
        benchRequire(out != nullptr, "the raw file");
        for (int i = 0; i < Records; ++i)
            std::fwrite(f.bytes.data() + size_t(i) * SerieZaznamBajtu, 1, SerieZaznamBajtu, out);
        // Closing flushes the buffered bytes; the read that follows opens the file by name and
        // would otherwise miss the tail.
        std::fclose(out);
        FILE* in = std::fopen(name.constData(), "rb");
        benchRequire(in != nullptr, "the raw file");
        back.assign(f.bytes.size(), 0);
        // Both directions go record by record, not in one block, and a short read ends the
        // benchmark.
        for (int i = 0; i < Records; ++i)
            if (std::fread(back.data() + size_t(i) * SerieZaznamBajtu, 1, SerieZaznamBajtu, in) != size_t(SerieZaznamBajtu))
                benchFail("raw read");
        std::fclose(in);
    }
    qint64 kody = 0, nad = 0;
    for (int i = 0; i < Records; ++i) {
        // Decoding happens here, after the timed loop, only to compare the contents.
        TTymSerieZaznam r{};
        SerieZaznamZBajtu(back.data() + size_t(i) * SerieZaznamBajtu, r);
        kody += r.Kod;
        nad += r.NadGolu[3].count(0);
    }
    benchAgree("file size", double(QFile(f.rawPath).size()));
    benchAgree("file codes", double(kody));
    benchAgree("file line 3", double(nad));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Needs the application object above it, and comes before the run so that no benchmark pays
    // for the setup.
    fixture();
    BenchSuite suite(argv[0]);
    suite.add("PlainGridLoop", PlainGridLoop, 3)
        .add("SeriesGrid", SeriesGrid, 3)
        .add("RawFileBytes", RawFileBytes, 3)
        .add("SeriesFile", SeriesFile, 3)
        .ratio("series grid type 1 percent", "SeriesGrid", "PlainGridLoop", 3)
        .ratio("series file write and read", "SeriesFile", "RawFileBytes", 2);
    return suite.run(argc, argv);
}
