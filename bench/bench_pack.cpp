// Packing the result of the generated pack (100,000 matches with 300,000 goals and 700,000
// line-up rows, unpacked into an empty database) back to Paradox files: the pack run of every
// season with its players, written as a .vys, against a raw SELECT walk of the same rows of the
// main tables, in the same run.
#include "PackBench.h"
#include "domain/exchange/PakovaniZapak.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

using namespace packbench;

// The main tables the pack carries and the pack table each goes to.
struct Pair {
    const char* main;
    const char* pack;
};
const Pair Pairs[] = {{"Souteze", "PakSout"}, {"TYMSESK", "PAKTYMSE"}, {"Tymy", "PAKTYM"}, {"HRACI", "PAKHRACI"},
                      {"Zapasy", "pakZap"},   {"Goly", "PAKGOLY"},     {"SESTAVY", "PAKSEST"}};

struct PackBenchData {
    std::unique_ptr<BenchDataFolder> folder;
    TNastaveniZapakovani settings;
    QString out;
    std::vector<QByteArray> walks;  // the reference's SELECT of each pair
};

PackBenchData& bench();

// The rows of a pack table after a run: streamed, or in the pack database.
double packedRows(TDataPakovani& P, const char* table)
{
    if (const TProudTabulky* s = P.Proudem(QString::fromLatin1(table)))
        return double(s->Radku());
    const std::string sql = std::string("SELECT count(*) FROM ") + table;
    return benchScalar(P.Pak().handle(), sql.c_str());
}

void packOnce(PackBenchData& b)
{
    Session& S = b.folder->session;
    TDataPakovani& P = S.Cache<TDataPakovani>();
    const TVysledekZapakovani v = Zapakuj(S, P, b.settings);
    if (v.Soutezi != Seasons || v.Zapasu != Matches)
        benchFail("pack run: %d seasons, %d matches", v.Soutezi, v.Zapasu);
    TZapisPaku co;
    co.Nazvy = v.Nazvy;
    co.SHraci = true;
    QString chyba;
    if (!ZapisPak(P, b.out, v.Tabulky, co, chyba))
        benchFail("pack written: %s", qPrintable(chyba));
}

PackBenchData& bench()
{
    static PackBenchData* b = nullptr;
    if (b)
        return *b;
    b = new PackBenchData;
    b->folder = std::make_unique<BenchDataFolder>();
    Session& S = b->folder->session;
    TDataPakovani& P = S.Cache<TDataPakovani>();
    generatePack(P);
    const QString vys = b->folder->dir.filePath(QStringLiteral("generated.vys"));
    const qint64 payload = writePack(P, vys);
    const TVysledekRozbaleni v = unpack(b->folder->data, P, vys, payload);
    b->settings.Souteze = v.Souteze;
    b->settings.IHrace = true;
    b->out = b->folder->dir.filePath(QStringLiteral("packed.vys"));
    zdb::Database& db = b->folder->data.DBZon;
    benchRows(db.handle(), "SELECT count(*) FROM Zapasy", Matches, Matches);
    benchRows(db.handle(), "SELECT count(*) FROM Goly", Matches * GoalsPerMatch, Matches * GoalsPerMatch);
    benchRows(db.handle(), "SELECT count(*) FROM SESTAVY", Matches * LineupPerMatch, Matches * LineupPerMatch);
    // The reference reads the columns the pack table takes from its main table.
    for (const Pair& p : Pairs) {
        QStringList cols;
        const QList<zdb::ColumnDef> main = db.columns(QString::fromLatin1(p.main));
        for (const zdb::ColumnDef& c : P.Pak().columns(QString::fromLatin1(p.pack))) {
            if (c.name.compare(QLatin1String("NovyKod"), Qt::CaseInsensitive) == 0 || zdb::Database::isHiddenRowId(c.name))
                continue;
            for (const zdb::ColumnDef& m : main)
                if (m.name.compare(c.name, Qt::CaseInsensitive) == 0)
                    cols << zdb::Database::quoted(m.name);
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), QString::fromLatin1(p.main));
        // Players go with the goals and line-ups that name them: the reference reads those.
        if (qstrcmp(p.main, "HRACI") == 0) {
            QStringList named;
            sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Strelec FROM Goly UNION SELECT As1 FROM Goly UNION SELECT As2 FROM Goly "
                                                         "UNION SELECT Hrac FROM SESTAVY UNION SELECT ZaKoho FROM SESTAVY"));
            while (sqlite3_step(st) == SQLITE_ROW)
                named << QString::number(sqlite3_column_int(st, 0));
            sqlite3_reset(st);
            sql += QStringLiteral(" WHERE Kod IN (%1)").arg(named.join(QLatin1Char(',')));
        }
        b->walks.push_back(sql.toUtf8());
    }
    // One pack run, its row counts checked against the main tables before anything is timed.
    packOnce(*b);
    for (size_t i = 0; i < b->walks.size(); ++i) {
        const std::string walked = "SELECT count(*) FROM (" + b->walks[i].toStdString() + ")";
        const double packed = packedRows(P, Pairs[i].pack);
        if (packed != benchScalar(db.handle(), walked.c_str()))
            benchFail("set-up: %s holds %.0f rows, %s others", Pairs[i].pack, packed, Pairs[i].main);
        benchAgree(std::string("rows ") + Pairs[i].main, packed);
    }
    return *b;
}

void Pack(benchmark::State& state)
{
    PackBenchData& b = bench();
    for (auto _ : state)
        packOnce(b);
    for (const Pair& p : Pairs)
        benchAgree(std::string("rows ") + p.main, packedRows(b.folder->session.Cache<TDataPakovani>(), p.pack));
}

void RawWalk(benchmark::State& state)
{
    PackBenchData& b = bench();
    sqlite3* h = b.folder->data.DBZon.handle();
    std::vector<double> counts(b.walks.size());
    for (auto _ : state) {
        for (size_t i = 0; i < b.walks.size(); ++i) {
            Prikaz st(h, b.walks[i].constData());
            const int n = sqlite3_column_count(st.st);
            std::vector<zdb::Value> row(static_cast<size_t>(n));
            double rows = 0;
            while (sqlite3_step(st.st) == SQLITE_ROW) {
                for (int c = 0; c < n; ++c)
                    row[size_t(c)].loadColumn(st.st, c);
                ++rows;
            }
            counts[i] = rows;
        }
    }
    for (size_t i = 0; i < b.walks.size(); ++i)
        benchAgree(std::string("rows ") + Pairs[i].main, counts[i]);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Five rounds: this machine has slower minutes, which three single runs a side can catch.
    BenchSuite suite(argv[0], 5);
    suite.add("pack run", Pack).add("raw select walk", RawWalk);
    suite.ratio("pack to Paradox / raw walk of its rows", "pack run", "raw select walk", 4.0);
    return suite.run(argc, argv);
}
