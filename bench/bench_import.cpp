// The update service's imports over real data, each beside a raw reference doing the same
// writes with prepared sqlite3 statements in one transaction:
//   ImportVysledku  a results file of every German league match 1963-2024, over those matches
//                   stored unplayed, against one prepared UPDATE per match;
//   ImportNabidky   six bookmakers x ten snapshots of every Premier League match of
//                   odds-england-premier-league.csv, against the import's steps in raw
//                   statements over the same file: the match by its key and its teams, the
//                   repeat check, the odds set sought on its whole key, the group's latest link
//                   and the INSERT of the link.
// Both sides must leave the same rows (for the offer also the same odds behind every link),
// checked once before anything is timed. Prints the ratios.
#include "BenchData.h"
#include "BenchRatio.h"
#include "GermanResults.h"
#include "domain/exchange/PakovaniImport.h"
#include "platform/db/Database.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/Session.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

// These three write a value at a byte offset in the machine's own byte order. memcpy is used
// because the offsets need not be aligned; the array must already be long enough, as nothing here
// extends it.
void put32(QByteArray& b, int off, int32_t v) { std::memcpy(b.data() + off, &v, 4); }
void putF32(QByteArray& b, int off, float v) { std::memcpy(b.data() + off, &v, 4); }
void putF64(QByteArray& b, int off, double v) { std::memcpy(b.data() + off, &v, 8); }

// For statements that return no rows: anything but SQLITE_DONE ends in benchFail. The reset makes
// the statement ready for the next bindings.
void step(sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        benchFail("%s: %s", sqlite3_sql(st), sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
}

// ---------------------------------------------------------------- results

struct Vysledek {
    // One played match as both sides write it. kdy holds the day in its whole part and the time of
    // day in its fraction; vysl is the outcome code worked out in ResultsFixture.
    int kod, dom, hos, gd, gh;
    double kdy;
    uint8_t vysl;
};

// The results are read into zapasy once, before anything wipes them. Both the file for
// ImportVysledku and the raw UPDATE are made from that list, so unplayed() can clear the table
// before every pass and nothing is lost.
struct ResultsFixture {
    GermanResults german{ZONDAL_BENCH_DATA "/../../tests/fixtures/results-germany-1963-2024.csv.qz"};
    std::vector<Vysledek> zapasy;
    QString soubor;

    ResultsFixture()
    {
        zdb::Database& db = german.data->DBZon;
        sqlite3* h = db.handle();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT KodZapasu, KodDom, KodHos, GoluDomaci, GoluHoste, Datum FROM Zapasy ORDER BY KodZapasu",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // 15.5 / 24 adds half past three in the afternoon as a fraction of a day, about
            // 0.6458, so that the time column has something to store. vysl starts at 0 and is set
            // on the next line.
            Vysledek v{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                       sqlite3_column_int(st, 3), sqlite3_column_int(st, 4), sqlite3_column_double(st, 5) + 15.5 / 24, 0};
            // The outcome code is 1 for a home win, 2 for an away win and 4 for a draw: 2:1 gives
            // 1, 0:1 gives 2 and 1:1 gives 4.
            v.vysl = v.gd > v.gh ? 1 : v.gd < v.gh ? 2 : 4;
            zapasy.push_back(v);
        }
        sqlite3_finalize(st);
        // A query that could not be prepared also ends here, because the loop above would then
        // have read no rows.
        benchRequire(zapasy.size() > 30000, "the German league matches");
        // The file is 160 zero bytes followed by one record of 80 bytes per match, so its size is
        // 160 + 80 times the number of matches.
        QByteArray b(160, '\0');
        for (const Vysledek& v : zapasy) {
            QByteArray r(80, '\0');
            r[0] = char(255);
            r[9] = char(255);
            r[1] = char(v.gd);
            r[8] = char(v.gh);
            // Match keys are written with 1000 added, as in the offer file: match 7 is stored as
            // 1007.
            put32(r, 4, v.kod + 1000);
            putF64(r, 16, v.kdy);
            r[25] = char(v.vysl);
            put32(r, 64, v.dom);
            put32(r, 76, v.hos);
            for (int i : {68, 70, 71, 72, 73, 74})
                r[i] = char(255);
            b += r;
        }
        soubor = german.dir.path() + QStringLiteral("/resultsD.rsl");
        QFile f(soubor);
        // A short write counts as a failure too, so a cut file cannot go on to the import.
        benchRequire(f.open(QIODevice::WriteOnly) && f.write(b) == b.size(), "the results file");
        german.session.Settings.PoAktTab = true;
    }

    // Puts the matches back to unplayed before each pass, which both benchmarks do with the clock
    // stopped. Without it, a later pass would write results that are already there. The second
    // update does the same for the season flags, so that what one pass changes does not carry over
    // to the next.
    void unplayed()
    {
        zdb::Database& db = german.data->DBZon;
        db.exec(QStringLiteral("UPDATE Zapasy SET Odehrano = 0, GoluDomaci = 0, GoluHoste = 0, Vysledek = NULL, Cas = 0, "
                               "Vyslo = 0"));
        db.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1, ZapsanoPoradi = 1, ZapsanPavouk = 1, "
                               "ProvedenaAnalyzaCelkem = 1, UpravaKdy = 0"));
    }

    void agree()
    {
        sqlite3* h = german.data->DBZon.handle();
        benchAgree("results played",
                   benchScalar(h, "SELECT count(*) FROM Zapasy WHERE Odehrano <> 0"));
        // Home goals weigh three times as much, so goals stored the wrong way round are noticed:
        // 2:1 gives 7 and 1:2 gives 5.
        benchAgree("results goals", benchScalar(h, "SELECT sum(GoluDomaci * 3 + GoluHoste) FROM Zapasy"));
        // Rounded because the fractions of a day are summed as floating point, where the last
        // digits are not worth comparing.
        benchAgree("results time", benchScalar(h, "SELECT round(sum(Cas), 3) FROM Zapasy"));
    }
};

ResultsFixture& results()
{
    static ResultsFixture f;
    return f;
}

void RawResults(benchmark::State& state)
{
    ResultsFixture& f = results();
    // This program holds two fixtures, each with its own session, and main builds both before any
    // benchmark runs. Each benchmark therefore makes its own session current first.
    f.german.session.MakeCurrent();
    sqlite3* h = f.german.data->DBZon.handle();
    for (auto _ : state) {
        state.PauseTiming();
        f.unplayed();
        state.ResumeTiming();
        // One transaction covers all the updates, otherwise each would commit on its own. Opening
        // it, preparing the statement and committing all fall within the measured time.
        zdb::Transaction tx(f.german.data->DBZon);
        sqlite3_stmt* st = nullptr;
        // The teams are part of the condition, so a row with the right key but other teams is left
        // alone. An UPDATE that finds no row still ends in SQLITE_DONE; such a miss shows only in
        // agree().
        sqlite3_prepare_v2(h,
                           "UPDATE Zapasy SET Datum = ?, Cas = ?, Odehrano = 1, GoluDomaci = ?, GoluHoste = ?, Vysledek = ?, "
                           "Vyslo = 0 WHERE KodZapasu = ? AND KodDom = ? AND KodHos = ?",
                           -1, &st, nullptr);
        for (const Vysledek& v : f.zapasy) {
            // The whole part goes to Datum and the rest to Cas: 38000.6458 becomes 38000 and
            // 0.6458.
            const double den = std::trunc(v.kdy);
            sqlite3_bind_double(st, 1, den);
            sqlite3_bind_double(st, 2, v.kdy - den);
            sqlite3_bind_int(st, 3, v.gd);
            sqlite3_bind_int(st, 4, v.gh);
            sqlite3_bind_blob(st, 5, &v.vysl, 1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 6, v.kod);
            sqlite3_bind_int(st, 7, v.dom);
            sqlite3_bind_int(st, 8, v.hos);
            step(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }
    f.agree();
}

void LayerResults(benchmark::State& state)
{
    ResultsFixture& f = results();
    f.german.session.MakeCurrent();
    for (auto _ : state) {
        state.PauseTiming();
        f.unplayed();
        state.ResumeTiming();
        int nacteno = 0, nove = 0;
        bool prepocet = false;
        TPakovaniImport(f.german.session).ImportVysledku(f.soubor, nacteno, nove, prepocet);
        // Every match must be updated in every pass, and the import must also ask for the tables
        // to be recomputed; otherwise the pass did less work than the one it is compared with.
        if (nacteno != int(f.zapasy.size()) || !prepocet)
            benchFail("ImportVysledku updated %d of %d matches", nacteno, int(f.zapasy.size()));
    }
    f.agree();
}

// ---------------------------------------------------------------- offer

constexpr int Kancelari = 6;
// With six bookmakers this makes 60 odds records for each match.
constexpr int Snimku = 10;

// One match of the offer with its base odds; k1, k0 and k2 end up in the columns "1", "0" and "2".
// kod counts from 1 in the order of the file.
struct Nabidka {
    int kod, dom, hos;
    double datum;
    double k1, k0, k2;
};

// Stores the matches, writes them with their odds to a file and imports that file once. zaznamu
// counts the odds records written, and every later import on either side has to store exactly that
// many links.
struct OfferFixture {
    BenchDataFolder folder;
    std::vector<Nabidka> zapasy;
    QString soubor;
    int zaznamu = 0;

    OfferFixture()
    {
        zdb::Database& db = folder.data.DBZon;
        QFile f(QStringLiteral(ZONDAL_BENCH_DATA "/odds-england-premier-league.csv"));
        benchRequire(f.open(QIODevice::ReadOnly | QIODevice::Text), "bench/data/odds-england-premier-league.csv");
        QTextStream in(&f);
        in.readLine();
        std::map<QString, int> tymy;
        zdb::Transaction tx(db);
        for (int k = 1; k <= Kancelari; ++k)
            db.exec(QStringLiteral("INSERT INTO Kancelare (Kod, Kancelar) VALUES (?, ?)"), {k, QStringLiteral("K%1").arg(k)});
        // The sport here has to agree with the file, where the match record holds 1 and the reader
        // adds 300 to get 301.
        db.exec(QStringLiteral("INSERT INTO Souteze (\"Kod souteze\", Nazev, KodSport, Sezona) VALUES (1, 'EPL', 301, 2005)"));
        while (!in.atEnd()) {
            const QStringList c = in.readLine().split(QLatin1Char(','));
            if (c.size() < 9)
                continue;
            // Cuts off the quotation marks around a text field; the odds in the fields from 6 on
            // are read without it.
            auto txt = [&](int i) { return c[i].mid(1, c[i].size() - 2); };
            // Teams are numbered in the order they first appear. emplace does not replace an
            // existing entry, so a known name gets its old number back.
            auto tym = [&](const QString& n) { return tymy.emplace(n, int(tymy.size()) + 1).first->second; };
            // Values in braces are evaluated from left to right, so a new home team is numbered
            // before a new away team. The date is made up from the season and the second field:
            // season 2006 and 3 give 38500 + 365 + 21 = 38886. It is a whole number, which fits
            // the Cas of 0 stored below.
            Nabidka z{int(zapasy.size()) + 1, tym(txt(2)), tym(txt(3)),
                      38500.0 + 365 * (txt(0).left(4).toInt() - 2005) + 7 * txt(1).toInt(), c[6].toDouble(), c[7].toDouble(),
                      c[8].toDouble()};
            db.exec(QStringLiteral("INSERT INTO Zapasy (KodZapasu, Soutez, KodDom, KodHos, Datum, Cas) VALUES (?, 1, ?, ?, ?, 0)"),
                    {z.kod, z.dom, z.hos, z.datum});
            zapasy.push_back(z);
        }
        tx.commit();
        benchRequire(zapasy.size() > 5000, "the Premier League matches");

        QByteArray b;
        for (const Nabidka& z : zapasy) {
            // A match record is a tag byte of 2 and 32 bytes of data. Offsets here include the
            // tag, so they are one higher than in rawOfferImport: the key is at 5 here and at 4
            // there.
            QByteArray m(33, '\0');
            m[0] = 2;
            put32(m, 1, z.hos);
            put32(m, 5, z.kod + 1000);
            put32(m, 13, z.dom);
            putF64(m, 17, z.datum);
            m[26] = 1;  // football
            b += m;
            for (int k = 1; k <= Kancelari; ++k)
                for (int s = 0; s < Snimku; ++s) {
                    QByteArray r(73, '\0');
                    r[0] = 1;
                    // The factor runs from 1.01 (k = 1, s = 0) to 1.078 (k = 6, s = 9). The odds
                    // have to change between snapshots, because a snapshot equal to the group's
                    // latest link is not stored and the count would fall short of zaznamu.
                    const double posun = 1 + 0.01 * k + 0.002 * s;  // every snapshot differs
                    putF32(r, 1 + 0, float(z.k2 * posun));
                    // Snapshots of one bookmaker lie a quarter of a day apart, starting about five
                    // days before the match. That is far more than the two minutes within which a
                    // snapshot is taken for a repeat.
                    putF64(r, 1 + 8, z.datum - 5 + s * 0.25 + k * 0.01);
                    put32(r, 1 + 16, k);
                    putF32(r, 1 + 32, float(z.k0 * posun));
                    putF32(r, 1 + 40, float(z.k1 / posun));
                    r[1 + 44] = 1;
                    put32(r, 1 + 48, 1);
                    b += r;
                    ++zaznamu;
                }
        }
        soubor = folder.dir.path() + QStringLiteral("/xbook_0.odds");
        QFile out(soubor);
        benchRequire(out.open(QIODevice::WriteOnly) && out.write(b) == b.size(), "the offer file");
        // The odds sets exist on both sides: the import adds them once, before anything is timed.
        int nacteno = 0, nove = 0;
        TPakovaniImport(folder.session).ImportNabidky(QString(), soubor, 0, nacteno, nove);
        benchRequire(nacteno == zaznamu, "the first offer import");
    }
};

void rawOfferImport(OfferFixture& f);
void agreeOffer(sqlite3* h, const char* what);

// Both sides store the same links over the same odds sets once before anything is timed.
OfferFixture& offer()
{
    static OfferFixture f;
    // The static makes this check run once, on the first call and after f is built. It compares
    // what the import left, deletes the links, lets the raw side store them again and compares
    // once more.
    static const bool checked = [] {
        zdb::Database& db = f.folder.data.DBZon;
        agreeOffer(db.handle(), "offer");
        // Only the links go. The odds sets stay, so the raw side finds the same set codes, which
        // agreeOffer compares.
        db.exec(QStringLiteral("DELETE FROM KursZap"));
        rawOfferImport(f);
        agreeOffer(db.handle(), "offer");
        return true;
    }();
    (void)checked;
    return f;
}

// What both sides stored: the links, the odds sets, and the odds behind every link.
void agreeOffer(sqlite3* h, const char* what)
{
    const std::string w(what);
    benchAgreeRows(h, w, {"KursZap", "Kursy"});
    benchAgree(w + " links", benchScalar(h, "SELECT sum(Zapas * 7 + Kancelar) + round(sum(Kdy), 3) FROM KursZap"));
    // Weighting each code by match and bookmaker shows when two links have exchanged their odds
    // sets. The + 1 keeps matches divisible by 13 from getting weight zero in the first term.
    benchAgree(w + " odds codes", benchScalar(h, "SELECT total(Kurs * (Zapas % 13 + 1) + Kurs * Kancelar) FROM KursZap"));
    benchAgree(w + " links without odds",
               benchScalar(h, "SELECT count(*) FROM KursZap z WHERE NOT EXISTS (SELECT 1 FROM Kursy k WHERE k.Kod = z.Kurs)"));
    // Each odds column has its own weight, so odds put in the wrong column change the total. The
    // column names must be quoted in SQL, since a bare 1 or 10 would be read as a number.
    benchAgree(w + " odds behind the links",
               benchScalar(h, "SELECT round(total((k.\"1\" * 3 + k.\"10\" * 5 + k.\"0\" * 7 + k.\"02\" * 11 + k.\"2\" * 13 "
                              "+ k.K12 * 17) * (z.Zapas % 7 + z.Kancelar)), 3) FROM KursZap z JOIN Kursy k ON k.Kod = z.Kurs"));
}

// Counterparts of the put functions: memcpy again, because a field can start at any byte of the
// file.
float f32At(const char* p) { float v; std::memcpy(&v, p, 4); return v; }
double f64At(const char* p) { double v; std::memcpy(&v, p, 8); return v; }
int32_t i32At(const char* p) { int32_t v; std::memcpy(&v, p, 4); return v; }

// The import's work in raw statements over the same file: each match record finds its match by
// key and checks its teams; each odds record of an accepted match puts its date right once, skips
// a repeat of a stored snapshot (the first link of its group at or after two minutes before it),
// seeks its odds set on the set's whole key (added when missing), skips odds equal to the
// group's latest link and stores the link.
void rawOfferImport(OfferFixture& f)
{
    // The caller must have emptied KursZap, because the check at the end expects every snapshot of
    // the file to be stored as a new link.
    zdb::Database& db = f.folder.data.DBZon;
    sqlite3* h = db.handle();
    QFile in(f.soubor);
    if (!in.open(QIODevice::ReadOnly))
        benchFail("the offer file");
    const QByteArray obsah = in.readAll();
    zdb::Transaction tx(db);
    Prikaz zapas(h, "SELECT KodDom, KodHos, Datum, Cas FROM Zapasy WHERE KodZapasu = ?");
    Prikaz datum(h, "UPDATE Zapasy SET Datum = ?, Cas = ? WHERE KodZapasu = ?");
    Prikaz opakovani(h, "SELECT Kdy FROM KursZap WHERE Zapas = ? AND Kancelar = ? AND Typ = ? AND Kdy >= ? ORDER BY Kdy LIMIT 1");
    // The first rows at or after the odds on the set's key, compared within a thousandth as the
    // import compares them; rows that differ only in K12 stand between, at most three are read.
    Prikaz sada(h, "SELECT KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", K12, Kod FROM Kursy "
                   "WHERE (KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\") >= (?1, 1, ?2, ?3, ?4, ?5, ?6) "
                   "ORDER BY KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", Kod LIMIT 3");
    // Kancelar is the fixed value 1 both here and in the search, so a set does not depend on the
    // bookmaker; the bookmaker stands only in the link.
    Prikaz novaSada(h, "INSERT INTO Kursy (KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", K12) VALUES (?, 1, ?, ?, ?, ?, ?, ?)");
    Prikaz posledni(h, "SELECT Kurs FROM KursZap WHERE Zapas = ? AND Kancelar = ? AND Typ = ? ORDER BY Kdy DESC LIMIT 1");
    Prikaz vloz(h, "INSERT OR IGNORE INTO KursZap (Zapas, Kancelar, Typ, Kurs, Kdy) VALUES (?, ?, ?, ?, ?)");
    // Two minutes as a fraction of a day, about 0.00139, the unit in which Kdy is kept.
    constexpr double Rozdil = 2.0 / (24 * 60);
    const char* p = obsah.constData();
    const qsizetype n = obsah.size();
    qsizetype pos = 0;
    // These values are set by a match record and hold for all odds records after it, up to the
    // next match record. Odds that come before any match record are skipped, as prijat starts
    // false.
    bool prijat = false, datumOvereno = false;
    int kod = 0, sport = 0;
    double den = 0, cas = 0;
    int stored = 0;
    while (pos < n) {
        const uint8_t tag = static_cast<uint8_t>(p[pos++]);
        if (tag == 2) {
            const char* r = p + pos;
            pos += 32;
            kod = i32At(r + 4) - 1000;
            const int hos = i32At(r), dom = i32At(r + 12);
            const double kdy = f64At(r + 16);
            den = std::trunc(kdy);
            cas = kdy - den;
            sport = static_cast<uint8_t>(r[25]) + 300;
            sqlite3_bind_int(zapas.st, 1, kod);
            prijat = false;
            datumOvereno = false;
            if (sqlite3_step(zapas.st) == SQLITE_ROW) {
                const int d = sqlite3_column_int(zapas.st, 0), hh = sqlite3_column_int(zapas.st, 1);
                // The teams may also stand the other way round, so a match with home and away
                // exchanged is still accepted.
                prijat = (d == dom && hh == hos) || (d == hos && hh == dom);
                // The stored day must be equal and the time within 0.0000001 of a day, which is
                // under a hundredth of a second. Only when one of them differs does the next odds
                // record write the date.
                datumOvereno = std::abs(sqlite3_column_double(zapas.st, 3) - cas) <= 0.0000001
                            && sqlite3_column_double(zapas.st, 2) == den;
            }
            zapas.reset();
        } else if (tag == 1) {
            const char* r = p + pos;
            // The position moves on before any check, because each continue below relies on it
            // already standing at the next tag.
            pos += 72;
            if (!prijat)
                continue;
            if (!datumOvereno) {
                datumOvereno = true;
                sqlite3_bind_double(datum.st, 1, den);
                sqlite3_bind_double(datum.st, 2, cas);
                sqlite3_bind_int(datum.st, 3, kod);
                step(datum.st);
            }
            const double kdy = f64At(r + 8);
            const int kancelar = i32At(r + 16), typ = i32At(r + 48);
            sqlite3_bind_int(opakovani.st, 1, kod);
            sqlite3_bind_int(opakovani.st, 2, kancelar);
            sqlite3_bind_int(opakovani.st, 3, typ);
            sqlite3_bind_double(opakovani.st, 4, kdy - Rozdil);
            // Kdy rises in this query, so the first row is enough. A link at 12:01 makes a
            // snapshot of 12:00 a repeat; when the first link is at 12:06 it does not. The column
            // has to be read before the reset.
            const bool opakuje = sqlite3_step(opakovani.st) == SQLITE_ROW
                              && std::abs(sqlite3_column_double(opakovani.st, 0) - kdy) < Rozdil;
            opakovani.reset();
            if (opakuje)
                continue;
            // "1", "10", "0", "02", "2", "12" in thousandths.
            double o[6] = {f32At(r + 40), f32At(r + 4), f32At(r + 32), f32At(r + 36), f32At(r + 0), f32At(r + 64)};
            for (double& x : o)
                RoundToThousandths(x);
            // A snapshot with none of the first five odds above 0.5 holds no odds and is skipped;
            // the sixth, K12, does not count here.
            if (o[0] <= 0.5 && o[1] <= 0.5 && o[2] <= 0.5 && o[3] <= 0.5 && o[4] <= 0.5)
                continue;
            sqlite3_bind_int(sada.st, 1, sport);
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_double(sada.st, 2 + i, o[i]);
            int kurs = 0;
            while (kurs == 0 && sqlite3_step(sada.st) == SQLITE_ROW) {
                // Rows come in key order from the sought odds upwards, so the first one that
                // differs in sport, Kancelar or the five odds ends the search. A row that differs
                // only in K12 lets it go on to the next.
                bool stejne = sqlite3_column_int(sada.st, 0) == sport && sqlite3_column_int(sada.st, 1) == 1;
                for (int i = 0; i < 5 && stejne; ++i)
                    stejne = FloatsEqual(sqlite3_column_double(sada.st, 2 + i), o[i]);
                if (!stejne)
                    break;
                if (FloatsEqual(sqlite3_column_double(sada.st, 7), o[5]))
                    kurs = sqlite3_column_int(sada.st, 8);
            }
            sada.reset();
            if (kurs == 0) {
                sqlite3_bind_int(novaSada.st, 1, sport);
                for (int i = 0; i < 6; ++i)
                    sqlite3_bind_double(novaSada.st, 2 + i, o[i]);
                step(novaSada.st);
                kurs = int(sqlite3_last_insert_rowid(h));
            }
            sqlite3_bind_int(posledni.st, 1, kod);
            sqlite3_bind_int(posledni.st, 2, kancelar);
            sqlite3_bind_int(posledni.st, 3, typ);
            // Only the link with the latest time counts: unchanged odds add no link, but odds that
            // return to an earlier set after a change do.
            const bool stejny = sqlite3_step(posledni.st) == SQLITE_ROW && sqlite3_column_int(posledni.st, 0) == kurs;
            posledni.reset();
            if (stejny)
                continue;
            sqlite3_bind_int(vloz.st, 1, kod);
            sqlite3_bind_int(vloz.st, 2, kancelar);
            sqlite3_bind_int(vloz.st, 3, typ);
            sqlite3_bind_int(vloz.st, 4, kurs);
            sqlite3_bind_double(vloz.st, 5, kdy);
            step(vloz.st);
            // INSERT OR IGNORE passes over a row that breaks a unique key without an error. Such a
            // row adds 0 here and shows up in the count below.
            stored += sqlite3_changes(h);
        } else if (tag == 11) {
            pos += 4;
        }
    }
    tx.commit();
    if (stored != f.zaznamu)
        benchFail("the raw import stored %d of %d snapshots", stored, f.zaznamu);
}

void RawOffer(benchmark::State& state)
{
    OfferFixture& f = offer();
    f.folder.session.MakeCurrent();
    zdb::Database& db = f.folder.data.DBZon;
    for (auto _ : state) {
        state.PauseTiming();
        // The links are deleted with the clock stopped, while the odds sets remain. What is
        // measured is therefore finding sets and storing links, not filling Kursy.
        db.exec(QStringLiteral("DELETE FROM KursZap"));
        state.ResumeTiming();
        rawOfferImport(f);
    }
    agreeOffer(db.handle(), "offer");
}

void LayerOffer(benchmark::State& state)
{
    OfferFixture& f = offer();
    f.folder.session.MakeCurrent();
    zdb::Database& db = f.folder.data.DBZon;
    for (auto _ : state) {
        state.PauseTiming();
        db.exec(QStringLiteral("DELETE FROM KursZap"));
        state.ResumeTiming();
        int nacteno = 0, nove = 0;
        TPakovaniImport(f.folder.session).ImportNabidky(QString(), f.soubor, 0, nacteno, nove);
        // The same number is demanded as from the raw side, so neither can gain time by skipping
        // snapshots.
        if (nacteno != f.zaznamu)
            benchFail("ImportNabidky stored %d of %d snapshots", nacteno, f.zaznamu);
    }
    agreeOffer(db.handle(), "offer");
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is created, since Qt picks its platform plugin in that
    // constructor; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    results();
    suite.add("RawResults", RawResults).add("LayerResults", LayerResults);
    suite.ratio("ImportVysledku", "LayerResults", "RawResults", 2);
    offer();
    // Each pass runs the two sides in turns, in alternating order.
    suite.addAlternating("RawOffer", RawOffer, "LayerOffer", LayerOffer, 1);
    suite.ratio("ImportNabidky", "LayerOffer", "RawOffer", 1.2);
    return suite.run(argc, argv);
}
