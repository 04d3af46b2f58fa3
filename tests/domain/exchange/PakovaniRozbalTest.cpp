// Unpacking a pack's competitions into the main database: a pack of real Bundesliga matches
// written as a .vys, read back and unpacked into an empty database, then the identification of
// objects, the copy rules, a stop between seasons and packs that lack a table.
#include "domain/exchange/PakovaniRozbal.h"

#include "../../../bench/GermanResults.h"
#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/Pakovani.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SizeRules.h"
#include "platform/text/Text.h"

#include "support/FakeProgress.h"
#include "support/GermanPack.h"
#include "support/TestData.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <map>

namespace {

struct Answer {
    TOdpovedRozbaleni co = TOdpovedRozbaleni::Pridat;
    int kod = 0;
    bool addAll = false;
};

// Answers the run's questions from a script, kind by kind, and records them.
class ScriptedQuestions final : public IOtazkyRozbaleni {
public:
    TOdpovedDotazu Ztotozneni(const TDotazRozbaleni& d) override
    {
        asked << QStringLiteral("%1:%2").arg(int(d.Co)).arg(d.Nazev);
        Answer a;
        if (const auto it = byName.find(d.Nazev); it != byName.end())
            a = it->second;
        else if (const auto k = byKind.find(d.Co); k != byKind.end())
            a = k->second;
        if (a.addAll)
            PridatVseNove = true;
        return {a.co, a.kod};
    }
    TOdpovedRozbaleni JinyVysledek(const QString& zapas, const QString&) override
    {
        results << zapas;
        return resultAnswer;
    }
    std::map<QString, Answer> byName;
    std::map<TDelam, Answer> byKind;
    TOdpovedRozbaleni resultAnswer = TOdpovedRozbaleni::Ztotoznit;
    QStringList asked, results;
};

constexpr int PakSport = 50, PakSesk = 60, PakLiga = 70, PakSezona = 80;

class PakovaniRozbalTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        pak().ObnovZeSablon();
    }
    TDataPakovani& pak() { return session().Cache<TDataPakovani>(); }
    zdb::Database& pdb() { return pak().Pak(); }
    void ins(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        QStringList cols, qs;
        QVariantList vals;
        for (const auto& [c, v] : values) {
            cols << zdb::Database::quoted(QString::fromLatin1(c));
            qs << QStringLiteral("?");
            vals << v;
        }
        pdb().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QString::fromLatin1(table), cols.join(QLatin1Char(',')), qs.join(QLatin1Char(','))),
                   vals);
    }

    // Pack of the Bundesliga seasons `years` (real results), one pack season per year, with a
    // scorer, a line-up, a sending-off, officials, part scores and odds of every match.
    void buildPack(const QList<int>& years, int matchesPerSeason = 12)
    {
        ins("PSporty", {{"Sport", QStringLiteral("Fotbal")}, {"Kod", PakSport}, {"Remiza", true}});
        ins("PAKSESKU", {{"Nazev", QStringLiteral("Německo")}, {"KSport", PakSport}, {"Kod seskupeni", PakSesk}});
        ins("PakLigy", {{"Liga", QStringLiteral("Bundesliga")}, {"KodSportu", PakSport}, {"Kod ligy", PakLiga}, {"Seskupeni", PakSesk}});
        ins("PAKROZH", {{"Prijmeni", QStringLiteral("Stieler")}, {"Jmeno", QStringLiteral("Tobias")}, {"Liga", PakLiga},
                        {"Kod", 301}, {"Aktivni", false}});
        ins("PakDeleg", {{"Kod", 401}, {"Liga", PakLiga}, {"Prijmeni", QStringLiteral("Fröhlich")}, {"Aktivni", true}});
        const auto rows = GermanImport::csvRows(FixturePath(QStringLiteral("results-germany-1963-2024.csv.qz")));
        std::map<QString, int> teams;
        QSet<int> inLeague;
        int zapas = 1000, sezona = PakSezona, goal = 1;
        for (int year : years) {
            const QString name = QStringLiteral("Bundesliga %1/%2").arg(year).arg((year + 1) % 100, 2, 10, QLatin1Char('0'));
            ins("PakSout", {{"Nazev", name}, {"Kod souteze", sezona}, {"Liga", PakLiga}, {"KodSport", PakSport},
                            {"Sezona", year}, {"Body", 3}, {"DelkaSouteze", 2}, {"Komentar", QStringLiteral("Real")}});
            QSet<int> registered;
            int n = 0;
            for (const auto& r : rows) {
                if (r.season != year || r.division != 1 || n >= matchesPerSeason)
                    continue;
                int codes[2];
                for (int side = 0; side < 2; ++side) {
                    const QString t = side == 0 ? r.home : r.visitor;
                    if (!teams.count(t)) {
                        const int k = 100 + int(teams.size()) + 1;
                        teams[t] = k;
                        ins("PAKTYMSE", {{"Kod", k}, {"Seskupeni", PakSesk}, {"TYM", t}, {"Narodnost", 0}, {"Spec", 2}});
                        ins("PAKHRACI", {{"Kod", 2000 + k}, {"KodSport", PakSport}, {"Prijmeni", QStringLiteral("Hráč")},
                                         {"Jmeno", t.left(13)}, {"KodTymu", k}, {"Narozen", 1990}});
                    }
                    codes[side] = teams[t];
                    if (!registered.contains(codes[side])) {
                        registered.insert(codes[side]);
                        ins("PAKTYM", {{"Soutez", sezona}, {"KodTymu", codes[side]}, {"Misto", int(registered.size())}});
                        if (!inLeague.contains(codes[side]))
                            ins("PAKTYMLI", {{"KodLigy", PakLiga}, {"KodTymu", codes[side]}});
                        inLeague.insert(codes[side]);
                    }
                }
                const double d = ztext::toDayNumber(r.date);
                ++zapas;
                ++n;
                ins("pakZap", {{"Soutez", sezona}, {"Datum", d}, {"KodZapasu", zapas}, {"Kolo", n}, {"GoluDomaci", r.homeGoals},
                               {"GoluHoste", r.awayGoals}, {"KodDom", codes[0]}, {"KodHos", codes[1]}, {"Odehrano", true},
                               {"Tip", QStringLiteral("1")}});
                for (int g = 0; g < r.homeGoals; ++g)
                    ins("PAKGOLY", {{"Soutez", sezona}, {"Datum", d}, {"Zapas", zapas}, {"Tym", codes[0]}, {"Cas", 10 + g},
                                    {"Kod", goal++}, {"Strelec", 2000 + codes[0]}});
                for (int side = 0; side < 2; ++side)
                    ins("PAKSEST", {{"Soutez", sezona}, {"Datum", d}, {"Zapas", zapas}, {"Tym", codes[side]}, {"Pozice", 1},
                                    {"Kod", 7}, {"Hrac", 2000 + codes[side]}, {"Cas", 90}});
                ins("PAKVYL", {{"Datum", d}, {"Soutez", sezona}, {"KodZapasu", zapas}, {"Cas", 80}, {"Tym", codes[1]},
                               {"Hrac", 2000 + codes[1]}, {"Trest", 1}, {"Kod", 3}});
                ins("PAKRIZEN", {{"Zapas", zapas}, {"Hlavni", 301}, {"Delegat", 401}, {"Znamka", 7.5}});
                ins("PAKROZSI", {{"Zapas", zapas}, {"Kod", QStringLiteral("1")}, {"Prvni", 1}, {"Druha", 0}});
                ins("PakKursy", {{"KodSport", PakSport}, {"Kancelar", 5}, {"1", 1.8}, {"10", 1.2}, {"0", 3.4}, {"02", 1.7},
                                 {"2", 4.1}, {"Kod", zapas}});
            }
            ++sezona;
        }
    }
    QList<int> packSeasons()
    {
        QList<int> out;
        zdb::Query q(&pdb());
        q.setSql(QStringLiteral("SELECT \"Kod souteze\" FROM PakSout ORDER BY \"Kod souteze\""));
        for (q.open(); !q.eof(); q.next())
            out << q.fieldAt(0).asInt();
        return out;
    }
    TVysledekRozbaleni unpack(TVolbyRozbaleni v = {}, IOtazkyRozbaleni* q = nullptr, IProgress* pr = nullptr)
    {
        TPridatVse all;
        NoProgress none;
        return RozbalSouteze(*data, pak(), packSeasons(), v, q ? *q : all, pr ? *pr : none);
    }
    // Writes the pack tables as a .vys and reads it back as the unpack driver does.
    void throughFile()
    {
        // As another installation writes it: no local codes in it.
        QStringList tables;
        for (const TPakTabulka& t : PakTabulky()) {
            const QString n = PakJmenoTabulky(t);
            if (!pdb().tableExists(n))
                continue;
            tables << n;
            if (QString::fromLatin1(t.Sloupce).contains(QLatin1String("NovyKod")))
                pdb().exec(QStringLiteral("UPDATE %1 SET NovyKod = NULL").arg(n));
        }
        const QString file = folder() + QStringLiteral("/liga.vys");
        QString chyba;
        TZapisPaku co;
        co.Nazvy << QStringLiteral("Bundesliga");
        co.SHraci = true;
        ASSERT_TRUE(ZapisPak(pak(), file, tables, co, chyba)) << chyba.toStdString();
        TPakHlavicka h;
        ASSERT_TRUE(CtiHlavickuPaku(file, h, chyba)) << chyba.toStdString();
        TRozbaleniPaku r(pak());
        ASSERT_TRUE(r.Rozbal(file, h.ZacatekSouboru)) << r.Chyba.toStdString();
    }
    int main(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    int packInt(const QString& sql, const QVariantList& p = {}) { return pdb().scalar(sql, p).toInt(); }
};

}  // namespace

TEST_F(PakovaniRozbalTest, PackThroughFileUnpacksIntoEmptyDatabaseTableByTable)
{
    buildPack({2022, 2023});
    throughFile();
    const TVysledekRozbaleni r = unpack();
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    ASSERT_EQ(r.Souteze.size(), 2);
    EXPECT_FALSE(r.Preruseno);

    // Structure: one sport, grouping, league; seasons under fresh codes with their parameters.
    EXPECT_EQ(main(QStringLiteral("SELECT COUNT(*) FROM SPORTY WHERE Sport = 'Fotbal'")), 1);
    const int sport = main(QStringLiteral("SELECT Kod FROM SPORTY WHERE Sport = 'Fotbal'"));
    const int sesk = main(QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN WHERE Nazev = 'Německo'"));
    const int liga = main(QStringLiteral("SELECT \"Kod ligy\" FROM LIGY WHERE Liga = 'Bundesliga'"));
    EXPECT_EQ(packInt(QStringLiteral("SELECT NovyKod FROM PSporty WHERE Kod = ?"), {PakSport}), sport);
    EXPECT_EQ(packInt(QStringLiteral("SELECT NovyKod FROM PAKSESKU")), sesk);
    EXPECT_EQ(packInt(QStringLiteral("SELECT NovyKod FROM PakLigy")), liga);
    EXPECT_EQ(main(QStringLiteral("SELECT Seskupeni FROM LIGY WHERE \"Kod ligy\" = ?"), {liga}), sesk);
    for (int i = 0; i < 2; ++i) {
        const int s = r.Souteze[i];
        EXPECT_EQ(packInt(QStringLiteral("SELECT NovyKod FROM PakSout WHERE \"Kod souteze\" = ?"), {PakSezona + i}), s);
        EXPECT_EQ(main(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}), liga);
        EXPECT_EQ(main(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {s}), sport);
        EXPECT_EQ(main(QStringLiteral("SELECT Body FROM Souteze WHERE \"Kod souteze\" = ?"), {s}), 3);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Komentar FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toString(),
                  QStringLiteral("Real"));
    }

    // Every packed table, row by row, codes translated through NovyKod.
    const auto teamOf = [this](int p) { return packInt(QStringLiteral("SELECT NovyKod FROM PAKTYMSE WHERE Kod = ?"), {p}); };
    const auto matchOf = [this](int p) { return packInt(QStringLiteral("SELECT NovyKod FROM pakZap WHERE KodZapasu = ?"), {p}); };
    const auto playerOf = [this](int p) { return packInt(QStringLiteral("SELECT NovyKod FROM PAKHRACI WHERE Kod = ?"), {p}); };
    const auto seasonOf = [this](int p) { return packInt(QStringLiteral("SELECT NovyKod FROM PakSout WHERE \"Kod souteze\" = ?"), {p}); };
    zdb::Database& p = pdb();
    {
        zdb::Query q(&p);
        q.setSql(QStringLiteral("SELECT Kod, TYM FROM PAKTYMSE"));
        int n = 0;
        for (q.open(); !q.eof(); q.next(), ++n) {
            const int t = teamOf(q.field(QStringLiteral("Kod")).asInt());
            ASSERT_GT(t, 0);
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ? AND Seskupeni = ?"), {t, sesk}).toString(),
                      q.field(QStringLiteral("TYM")).asString());
            EXPECT_EQ(main(QStringLiteral("SELECT Kod FROM Rozp WHERE Co = 2 AND PakKod = ?"), {q.field(QStringLiteral("Kod")).asInt()}), t);
        }
        EXPECT_EQ(count(QStringLiteral("TYMSESK")), n);
    }
    {
        zdb::Query q(&p);
        q.setSql(QStringLiteral("SELECT * FROM pakZap"));
        int n = 0;
        for (q.open(); !q.eof(); q.next(), ++n) {
            const int m = matchOf(q.field(QStringLiteral("KodZapasu")).asInt());
            ASSERT_GT(m, 0);
            const QVariantList key{m};
            EXPECT_EQ(main(QStringLiteral("SELECT Soutez FROM Zapasy WHERE KodZapasu = ?"), key), seasonOf(q.field(QStringLiteral("Soutez")).asInt()));
            EXPECT_EQ(main(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), key), teamOf(q.field(QStringLiteral("KodDom")).asInt()));
            EXPECT_EQ(main(QStringLiteral("SELECT KodHos FROM Zapasy WHERE KodZapasu = ?"), key), teamOf(q.field(QStringLiteral("KodHos")).asInt()));
            EXPECT_EQ(main(QStringLiteral("SELECT GoluDomaci FROM Zapasy WHERE KodZapasu = ?"), key), q.field(QStringLiteral("GoluDomaci")).asInt());
            EXPECT_EQ(main(QStringLiteral("SELECT GoluHoste FROM Zapasy WHERE KodZapasu = ?"), key), q.field(QStringLiteral("GoluHoste")).asInt());
            EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT Datum FROM Zapasy WHERE KodZapasu = ?"), key).toDouble(),
                             q.field(QStringLiteral("Datum")).asFloat());
            EXPECT_EQ(main(QStringLiteral("SELECT COUNT(*) FROM Goly WHERE Zapas = ?"), key),
                      packInt(QStringLiteral("SELECT COUNT(*) FROM PAKGOLY WHERE Zapas = ?"), {q.field(QStringLiteral("KodZapasu")).asInt()}));
            EXPECT_EQ(main(QStringLiteral("SELECT COUNT(*) FROM Goly WHERE Zapas = ? AND Tym = ? AND Strelec = ?"),
                           {m, teamOf(q.field(QStringLiteral("KodDom")).asInt()), playerOf(2000 + q.field(QStringLiteral("KodDom")).asInt())}),
                      q.field(QStringLiteral("GoluDomaci")).asInt());
            EXPECT_EQ(main(QStringLiteral("SELECT COUNT(*) FROM SESTAVY WHERE Zapas = ?"), key), 2);
            EXPECT_EQ(main(QStringLiteral("SELECT Hrac FROM Vylouc WHERE KodZapasu = ?"), key),
                      playerOf(2000 + q.field(QStringLiteral("KodHos")).asInt()));
            EXPECT_EQ(main(QStringLiteral("SELECT Hlavni FROM RIZENO WHERE Zapas = ?"), key),
                      main(QStringLiteral("SELECT Kod FROM ROZHODCI WHERE Prijmeni = 'Stieler'")));
            EXPECT_EQ(main(QStringLiteral("SELECT Delegat FROM RIZENO WHERE Zapas = ?"), key),
                      main(QStringLiteral("SELECT ID_Delegata FROM Delegati WHERE Prijmeni = 'Fröhlich'")));
            EXPECT_EQ(main(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = ?"), key), 1);
            EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT \"0\" FROM Kursy WHERE Kod = ? AND Kancelar = 5"), key).toDouble(), 3.4);
        }
        EXPECT_EQ(count(QStringLiteral("Zapasy")), n);
        EXPECT_EQ(r.Zapasu, n);
    }
    EXPECT_EQ(count(QStringLiteral("Goly")), packInt(QStringLiteral("SELECT COUNT(*) FROM PAKGOLY")));
    EXPECT_EQ(count(QStringLiteral("SESTAVY")), packInt(QStringLiteral("SELECT COUNT(*) FROM PAKSEST")));
    EXPECT_EQ(count(QStringLiteral("Vylouc")), packInt(QStringLiteral("SELECT COUNT(*) FROM PAKVYL")));
    EXPECT_EQ(count(QStringLiteral("Tymy")), packInt(QStringLiteral("SELECT COUNT(*) FROM PAKTYM")));
    EXPECT_EQ(count(QStringLiteral("TymyLig")), packInt(QStringLiteral("SELECT COUNT(DISTINCT KodTymu) FROM PAKTYMLI")));
    EXPECT_EQ(count(QStringLiteral("HRACI")), packInt(QStringLiteral("SELECT COUNT(*) FROM PAKHRACI")));
    EXPECT_EQ(count(QStringLiteral("Kursy")), packInt(QStringLiteral("SELECT COUNT(*) FROM PakKursy")));
    // Goals numbered by the table itself: the pack's row numbers are not kept.
    EXPECT_EQ(main(QStringLiteral("SELECT COUNT(DISTINCT Kod) FROM Goly")), count(QStringLiteral("Goly")));
    EXPECT_EQ(main(QStringLiteral("SELECT COUNT(DISTINCT Kod) FROM SESTAVY")), count(QStringLiteral("SESTAVY")));
    // The seasons are to be computed again, their span from their matches.
    EXPECT_EQ(main(QStringLiteral("SELECT COUNT(*) FROM Souteze WHERE SpoctenaTabulka <> 0")), 0);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT MinDatum FROM Souteze WHERE \"Kod souteze\" = ?"), {r.Souteze[0]}).toDouble(),
                     db().scalar(QStringLiteral("SELECT MIN(Datum) FROM Zapasy WHERE Soutez = ?"), {r.Souteze[0]}).toDouble());

    // The same pack once more adds no row, whether the seasons are reloaded or kept.
    QMap<QString, int> before;
    const QStringList tables{"SPORTY", "SESKUPEN", "LIGY", "Souteze", "TYMSESK", "Tymy", "TymyLig", "HRACI", "Zapasy", "Goly",
                             "SESTAVY", "Vylouc", "RIZENO", "ROZSIR", "ROZHODCI", "Delegati", "Kursy", "Rozp"};
    for (const QString& t : tables)
        before[t] = count(t);
    for (bool keep : {false, true}) {
        throughFile();
        TVolbyRozbaleni v;
        v.OmezeniDat = keep;
        const TVysledekRozbaleni again = unpack(v);
        EXPECT_EQ(again.Souteze, r.Souteze) << keep;
        for (const QString& t : tables)
            EXPECT_EQ(count(t), before[t]) << t.toStdString() << " keep " << keep;
    }
}

TEST_F(PakovaniRozbalTest, TranslatedGroupingNameIsRecordedAsItsOtherName)
{
    QDir().mkpath(session().Folders.Pack);
    QFile f(session().Folders.Pack + QStringLiteral("/names.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#Německo\n\nDeutschland\n-\n");
    f.close();
    buildPack({2022}, 2);
    ins("PAKSESKU", {{"Nazev", QStringLiteral("Rakousko")}, {"KSport", PakSport}, {"Kod seskupeni", PakSesk + 1}});
    unpack();
    const int sesk = main(QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN WHERE Nazev = 'Deutschland'"));
    ASSERT_GT(sesk, 0);
    EXPECT_EQ(main(QStringLiteral("SELECT COUNT(*) FROM Dupl WHERE Co = 4 AND Nazev = 'Německo' AND Kod1 = ?"), {sesk}), 1);
    // Only what the seasons use comes over; an untranslated name leaves no other name.
    EXPECT_EQ(count(QStringLiteral("SESKUPEN"), QStringLiteral("Nazev = 'Rakousko'")), 0);
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 4")), 1);
}

TEST_F(PakovaniRozbalTest, IdentifiedLeagueMapsOntoTheLocalOne)
{
    const int fotbal = addSport(QStringLiteral("Fotbal"));
    const int local = addLeague(QStringLiteral("1. Bundesliga"), fotbal);
    buildPack({2022}, 2);
    ScriptedQuestions q;
    q.byKind[DelLiga] = {TOdpovedRozbaleni::Ztotoznit, local};
    TVolbyRozbaleni v;
    v.PridatVseNove = false;
    const TVysledekRozbaleni r = unpack(v, &q);
    ASSERT_EQ(r.Souteze.size(), 1);
    EXPECT_EQ(count(QStringLiteral("LIGY")), 1);
    EXPECT_EQ(packInt(QStringLiteral("SELECT NovyKod FROM PakLigy")), local);
    EXPECT_EQ(main(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {r.Souteze[0]}), local);
    // Grouping, league and season asked; teams of a new grouping are added without asking.
    EXPECT_EQ(q.asked.size(), 3) << q.asked.join(QLatin1Char(',')).toStdString();
}

TEST_F(PakovaniRozbalTest, AddEverythingStopsTheQuestions)
{
    buildPack({2022, 2023}, 2);
    ScriptedQuestions q;
    q.byKind[DelSeskupeni] = {TOdpovedRozbaleni::Pridat, 0, true};
    TVolbyRozbaleni v;
    v.PridatVseNove = false;
    const TVysledekRozbaleni r = unpack(v, &q);
    EXPECT_EQ(q.asked.size(), 1);
    EXPECT_TRUE(q.PridatVseNove);
    EXPECT_EQ(r.Souteze.size(), 2);
}

TEST_F(PakovaniRozbalTest, StopAtTheSecondSeasonsQuestionWritesNothingAStopWhileWritingKeepsWholeSeasons)
{
    buildPack({2021, 2022, 2023}, 4);
    ScriptedQuestions q;
    q.byName[QStringLiteral("Bundesliga 2022/23")] = {TOdpovedRozbaleni::Prerusit};
    TVolbyRozbaleni v;
    v.PridatVseNove = false;
    const auto before = DatabaseRows(db());
    const TVysledekRozbaleni r = unpack(v, &q);
    EXPECT_TRUE(r.Preruseno);
    EXPECT_TRUE(r.Souteze.isEmpty());
    EXPECT_TRUE(DatabaseRows(db()) == before);
    EXPECT_EQ(packInt(QStringLiteral("SELECT COUNT(*) FROM pakZap WHERE NovyKod > 0")), 0);

    // A stop between seasons ends the run before the next one; the seasons written stay whole.
    FakeProgress stop;
    stop.stopAfter = 1;  // asked before each season: the first passes
    const TVysledekRozbaleni r2 = unpack({}, nullptr, &stop);
    EXPECT_TRUE(r2.Preruseno);
    ASSERT_EQ(r2.Souteze.size(), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 4);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez <> ?"), {r2.Souteze[0]}), 0);
    EXPECT_EQ(packInt(QStringLiteral("SELECT COUNT(*) FROM pakZap WHERE NovyKod > 0")), 4);
}

TEST_F(PakovaniRozbalTest, RefusedLeagueSkipsItsSeasonWithItsRows)
{
    buildPack({2022}, 3);
    ScriptedQuestions q;
    q.byKind[DelLiga] = {TOdpovedRozbaleni::Vynechat};
    TVolbyRozbaleni v;
    v.PridatVseNove = false;
    const TVysledekRozbaleni r = unpack(v, &q);
    EXPECT_FALSE(r.Preruseno);
    EXPECT_TRUE(r.Souteze.isEmpty());
    EXPECT_EQ(r.Vynechane, QStringList{QStringLiteral("Bundesliga 2022/23")});
    for (const char* t : {"LIGY", "Souteze", "Zapasy", "Goly", "TYMSESK"})
        EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
}

TEST_F(PakovaniRozbalTest, PackWithoutGoalsUnpacksTheRest)
{
    buildPack({2022}, 3);
    pdb().dropTable(QStringLiteral("PAKGOLY"));
    const TVysledekRozbaleni r = unpack();
    ASSERT_EQ(r.Souteze.size(), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 3);
    EXPECT_EQ(count(QStringLiteral("SESTAVY")), 6);
    EXPECT_GT(count(QStringLiteral("HRACI")), 0);
}

// A pack whose file holds a column wider than the main table: a value the table cannot hold is
// refused with the table's words and takes the whole run back, wherever the run meets it.
TEST_F(PakovaniRozbalTest, PackValueTheTableCannotHoldIsRefusedAndTheRunTakenBack)
{
    struct Case {
        const char* table;
        const char* update;  // of the second season's pack rows
    };
    const Case cases[] = {
        {"Zapasy", "UPDATE pakZap SET Kolo = 40000 WHERE Soutez = ?"},
        {"Goly", "UPDATE PAKGOLY SET Cas = -32769 WHERE Soutez = ?"},
        {"SESTAVY", "UPDATE PAKSEST SET KMin = 32768 WHERE Soutez = ?"},
        {"Vylouc", "UPDATE PAKVYL SET Trest = 99999 WHERE Soutez = ?"},
        {"Tymy", "UPDATE PAKTYM SET Misto = 70000 WHERE Soutez = ?"},
    };
    const auto before = DatabaseRows(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        pak().ObnovZeSablon();
        buildPack({2022, 2023}, 3);
        {
            zdb::SizesCheckedInCode wide(pdb());
            pdb().exec(QString::fromLatin1(c.update), {PakSezona + 1});
        }
        const TVysledekRozbaleni r = unpack();
        EXPECT_TRUE(r.Chyba.startsWith(QStringLiteral("Hodnota se nevejde do pole tabulky %1.").arg(QLatin1String(c.table))))
            << r.Chyba.toStdString();
        EXPECT_TRUE(r.Souteze.isEmpty());
        EXPECT_TRUE(DatabaseRows(db()) == before);
    }
}

// The seasons are written without the size triggers: their structure rows are fitted to the
// columns in code all the same. A team name longer than the local column is cut (and kept whole
// where the column holds it); a roster's shirt number past a short field is refused with the
// table's words and takes the run back.
TEST_F(PakovaniRozbalTest, SeasonStructureRowsAreFittedToTheirColumns)
{
    buildPack({2022}, 2);
    const QString dlouhy = QStringLiteral("Klub ") + QString(43, QChar(u'Ř'));
    const int tym = pdb().scalar(QStringLiteral("SELECT min(KodTymu) FROM PAKTYM")).toInt();
    pdb().exec(QStringLiteral("UPDATE PAKTYMSE SET TYM = ? WHERE Kod = ?"), {dlouhy, tym});
    const TVysledekRozbaleni r = unpack();
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TYMSESK WHERE TYM = ?"), {dlouhy.left(45)}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TXT FROM Rozp WHERE Co = 2 AND PakKod = ?"), {tym}).toString(), dlouhy);

    pak().ObnovZeSablon();
    buildPack({2023}, 2);
    {
        zdb::SizesCheckedInCode wide(pdb());
        pdb().exec(QStringLiteral("INSERT INTO PAKHRALI (KodTymu, Hrac, Kdy, Dres) SELECT KodTymu, 2000 + KodTymu, 45000, 40000 "
                                  "FROM PAKTYM"));
    }
    const auto before = DatabaseRows(db());
    const TVysledekRozbaleni r2 = unpack();
    EXPECT_TRUE(r2.Chyba.startsWith(QStringLiteral("Hodnota se nevejde do pole tabulky HRALI."))) << r2.Chyba.toStdString();
    EXPECT_TRUE(r2.Souteze.isEmpty());
    EXPECT_TRUE(DatabaseRows(db()) == before);
}

// A pack whose file holds the matches' local codes in a short field: a code past it is refused.
TEST_F(PakovaniRozbalTest, LocalMatchCodeTheShortPackFieldCannotHoldIsRefused)
{
    buildPack({2022}, 2);
    zdb::TableDef def = *pdb().definition(QStringLiteral("pakZap"));
    for (zdb::ColumnDef& c : def.columns)
        if (c.name == QLatin1String("NovyKod"))
            c.type = zdb::FieldType::Short;
    pdb().copyTable(QStringLiteral("pakZap"), QStringLiteral("pakZapKopie"));
    pdb().dropTable(QStringLiteral("pakZap"));
    pdb().ensureTable(def);
    pdb().exec(QStringLiteral("INSERT INTO pakZap SELECT * FROM pakZapKopie"));
    db().exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Zapasy'"));
    db().exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Zapasy', 40000)"));
    const auto before = DatabaseRows(db());
    const TVysledekRozbaleni r = unpack();
    EXPECT_TRUE(r.Chyba.startsWith(QStringLiteral("Hodnota se nevejde do pole tabulky pakZap."))) << r.Chyba.toStdString();
    EXPECT_TRUE(DatabaseRows(db()) == before);
}

// Texts longer than their column are cut to it, as local SQL cuts them.
TEST_F(PakovaniRozbalTest, PackTextLongerThanItsColumnIsCut)
{
    buildPack({2022}, 2);
    {
        zdb::SizesCheckedInCode wide(pdb());
        pdb().exec(QStringLiteral("UPDATE pakZap SET Tip = 'ščř' WHERE KodZapasu = 1001"));
        pdb().exec(QStringLiteral("UPDATE pakZap SET Tip = 'X2X' WHERE KodZapasu = 1002"));
    }
    const TVysledekRozbaleni r = unpack();
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(Tip, '|') FROM (SELECT Tip FROM Zapasy ORDER BY Kolo)")).toString(),
              QStringLiteral("šč|X2"));
}

TEST_F(PakovaniRozbalTest, CopyRules)
{
    buildPack({2022}, 2);
    // An inactive referee becomes active.
    unpack();
    EXPECT_EQ(main(QStringLiteral("SELECT Aktivni FROM ROZHODCI WHERE Prijmeni = 'Stieler'")), 1);
    // The surface speciality only with the setting.
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Spec = 2")), 0);
}

TEST_F(PakovaniRozbalTest, SpecialityCopiedWithTheSetting)
{
    buildPack({2022}, 2);
    TVolbyRozbaleni v;
    v.SpecNacitatAkt = true;
    unpack(v);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Spec = 2")), count(QStringLiteral("TYMSESK")));
}

TEST_F(PakovaniRozbalTest, NewGroupingOfPairAnsweredFromTheCacheAfterTheTableMoved)
{
    ins("PAKSESKU", {{"Nazev", QStringLiteral("ATP")}, {"KSport", PakSport}, {"Kod seskupeni", 9}, {"NovyKod", 19}});
    ins("PAKTYMSE", {{"Kod", 5}, {"Seskupeni", 9}, {"TYM", QStringLiteral("Federer")}, {"NovyKod", 55}});
    ins("PAKTYMSE", {{"Kod", 6}, {"Seskupeni", 9}, {"TYM", QStringLiteral("Nadal")}});
    TPrekladPaku L(pak(), db());
    int sesk = -1, kod = -1;
    EXPECT_TRUE(L.VratNoveSeskupeni(9, 5, sesk, kod));
    EXPECT_EQ(kod, 55);
    EXPECT_EQ(sesk, 0);
    pdb().exec(QStringLiteral("UPDATE PAKTYMSE SET NovyKod = 77 WHERE Kod = 5"));
    EXPECT_TRUE(L.VratNoveSeskupeni(9, 5, sesk, kod));
    EXPECT_EQ(kod, 55);
    // A team without a new code: its own code and its grouping's new code; the cache is gone.
    EXPECT_FALSE(L.VratNoveSeskupeni(9, 6, sesk, kod));
    EXPECT_EQ(kod, 6);
    EXPECT_EQ(sesk, 19);
    EXPECT_TRUE(L.VratNoveSeskupeni(9, 5, sesk, kod));
    EXPECT_EQ(kod, 77);
    EXPECT_EQ(L.VratNovyKodRozhodciho(0), 0);
    EXPECT_EQ(L.VratNovyKodCasti(1, 0), 0);
    EXPECT_EQ(L.VratNLigu(12345), 0);
}

TEST_F(PakovaniRozbalTest, KeptSeasonAsksAboutAnotherResult)
{
    buildPack({2022}, 3);
    unpack();
    const int first = packInt(QStringLiteral("SELECT MIN(KodZapasu) FROM pakZap"));
    const int local = packInt(QStringLiteral("SELECT NovyKod FROM pakZap WHERE KodZapasu = ?"), {first});
    db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = 9, Tip = '2' WHERE KodZapasu = ?"), {local});
    throughFile();  // a fresh pack
    ScriptedQuestions q;
    q.resultAnswer = TOdpovedRozbaleni::Pridat;  // keep the local result
    TVolbyRozbaleni v;
    v.PridatVseNove = false;
    v.OmezeniDat = true;
    v.NechatZapasy = true;
    unpack(v, &q);
    EXPECT_EQ(q.results.size(), 1);
    EXPECT_EQ(main(QStringLiteral("SELECT GoluDomaci FROM Zapasy WHERE KodZapasu = ?"), {local}), 9);
    q.resultAnswer = TOdpovedRozbaleni::Ztotoznit;  // take the pack's
    throughFile();
    unpack(v, &q);
    EXPECT_NE(main(QStringLiteral("SELECT GoluDomaci FROM Zapasy WHERE KodZapasu = ?"), {local}), 9);
    // The match kept its code and, with the tips kept, the user's tip.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM Zapasy WHERE KodZapasu = ?"), {local}).toString(), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 3);
}

TEST_F(PakovaniRozbalTest, BookmakerMapOfAnyCode)
{
    db().exec(QStringLiteral("INSERT INTO Rozp (Co, PakKod, Kod) VALUES (99, 5, 17), (99, 4711, 3)"));
    buildPack({2022}, 2);
    TVolbyRozbaleni v;
    v.SeznKancl = SeznamKancelari(session());
    EXPECT_EQ(v.SeznKancl.at(4711), 3);
    unpack(v);
    EXPECT_EQ(count(QStringLiteral("Kursy"), QStringLiteral("Kancelar = 17")), 2);
    EXPECT_EQ(count(QStringLiteral("Kursy"), QStringLiteral("Kancelar = 5")), 0);
}

namespace {

// Answers from a list, one per question in the order asked; a question past the list fails.
class QuestionsInTurn final : public IOtazkyRozbaleni {
public:
    TOdpovedDotazu Ztotozneni(const TDotazRozbaleni& d) override
    {
        asked << QStringLiteral("%1:%2").arg(int(d.Co)).arg(d.Nazev);
        return next();
    }
    TOdpovedRozbaleni JinyVysledek(const QString& zapas, const QString&) override
    {
        asked << QStringLiteral("result:") + zapas;
        return next().Co;
    }
    QList<TOdpovedDotazu> answers;
    QStringList asked;

private:
    TOdpovedDotazu next()
    {
        if (answers.isEmpty()) {
            ADD_FAILURE() << "unexpected question " << asked.last().toStdString();
            return {TOdpovedRozbaleni::Prerusit, 0};
        }
        return answers.takeFirst();
    }
};

// A pack of two real Bundesliga seasons made here by the pack run, unpacked back into the same
// database after the user renamed a team here (the pack still calls it by its old name).
class RealPackUnpackTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        german.load(*data);
        const QString file = folder() + QStringLiteral("/bundesliga.vys");
        start = german.pack(session(), file);
        bayern = main(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM = 'Bayern Munchen'"));
        ASSERT_GT(bayern, 0);
        db().exec(QStringLiteral("UPDATE TYMSESK SET TYM = 'FC Bayern München' WHERE Kod = ?"), {bayern});
        TRozbaleniPaku r(pak());
        ASSERT_TRUE(r.Rozbal(file, start)) << r.Chyba.toStdString();
    }
    TDataPakovani& pak() { return session().Cache<TDataPakovani>(); }
    int main(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    TVysledekRozbaleni unpack(TVolbyRozbaleni v, IOtazkyRozbaleni& q)
    {
        QList<int> seasons;
        zdb::Query s(&pak().Pak());
        s.setSql(QStringLiteral("SELECT \"Kod souteze\" FROM PakSout ORDER BY Sezona"));
        for (s.open(); !s.eof(); s.next())
            seasons << s.fieldAt(0).asInt();
        NoProgress none;
        return RozbalSouteze(*data, pak(), seasons, v, q, none);
    }
    int bayernMatches(int season)
    {
        return main(QStringLiteral("SELECT COUNT(*) FROM Zapasy WHERE Soutez = ? AND ? IN (KodDom, KodHos)"), {season, bayern});
    }
    GermanSeasonsPack german;
    qint64 start = 0;
    int bayern = 0;
};

}  // namespace

// Every question comes before anything is written: a stop at any of them, however the seasons are
// to be treated, leaves every row of every table as it was.
TEST_F(RealPackUnpackTest, StopAtAnyQuestionLeavesTheDatabaseAsItWas)
{
    // The second season was renamed here too, and a result of each season differs here.
    db().exec(QStringLiteral("UPDATE Souteze SET Nazev = 'Bundesliga 2023/24' WHERE \"Kod souteze\" = ?"), {german.bundesliga[1]});
    for (int s : german.bundesliga)
        db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = GoluDomaci + 5 WHERE KodZapasu = "
                                 "(SELECT MIN(KodZapasu) FROM Zapasy WHERE Soutez = ? AND ? NOT IN (KodDom, KodHos))"),
                  {s, bayern});
    const auto before = DatabaseRows(db());
    const TOdpovedDotazu add{TOdpovedRozbaleni::Pridat, 0}, stop{TOdpovedRozbaleni::Prerusit, 0};
    const TOdpovedDotazu second{TOdpovedRozbaleni::Ztotoznit, german.bundesliga[1]};
    struct Case {
        bool keep;  // the seasons kept (only the pack's changes taken) or reloaded whole
        QList<TOdpovedDotazu> before;  // the answers before the stop
        QString kind;                  // the question stopped at
    };
    // Reloaded: the team, then the second season. Kept: the team, the first season's other
    // result (the local one kept), the second season (identified), its other result.
    const Case cases[] = {{false, {}, QStringLiteral("4:Bayern Munchen")},
                          {false, {add}, QStringLiteral("0:1. Bundesliga 2023")},
                          {true, {}, QStringLiteral("4:Bayern Munchen")},
                          {true, {add}, QStringLiteral("result:")},
                          {true, {add, add}, QStringLiteral("0:1. Bundesliga 2023")},
                          {true, {add, add, second}, QStringLiteral("result:")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + (c.keep ? " kept" : " reloaded"));
        QuestionsInTurn q;
        q.answers = c.before;
        q.answers << stop;
        TVolbyRozbaleni v;
        v.PridatVseNove = false;
        v.OmezeniDat = c.keep;
        const TVysledekRozbaleni r = unpack(v, q);
        EXPECT_TRUE(r.Preruseno);
        EXPECT_TRUE(r.Souteze.isEmpty());
        ASSERT_EQ(q.asked.size(), c.before.size() + 1) << q.asked.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(q.asked.last().startsWith(c.kind)) << q.asked.last().toStdString();
        EXPECT_TRUE(DatabaseRows(db()) == before);
        EXPECT_EQ(bayernMatches(german.bundesliga[0]), 34);
    }
}

// The renamed team identified with the local one: no team is added, its 34 matches of each season
// stay its own, and the next pack finds it without a question.
TEST_F(RealPackUnpackTest, IdentifiedTeamKeepsItsMatchesAndIsKnownNextTime)
{
    const int teams = count(QStringLiteral("TYMSESK"));
    for (bool addAll : {false, true}) {
        SCOPED_TRACE(addAll ? "everything new added" : "asked");
        db().exec(QStringLiteral("DELETE FROM Rozp WHERE Co = 2"));  // what the first round remembered
        QuestionsInTurn q;
        q.answers << TOdpovedDotazu{TOdpovedRozbaleni::Ztotoznit, bayern};
        TVolbyRozbaleni v;
        v.PridatVseNove = addAll;
        const TVysledekRozbaleni r = unpack(v, q);
        ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
        EXPECT_FALSE(r.Preruseno);
        // Asked once for both seasons, even when everything new is added: the season is here
        // and has a team the pack's teams leave over.
        EXPECT_EQ(q.asked, QStringList{QStringLiteral("4:Bayern Munchen")});
        EXPECT_EQ(r.Souteze, german.bundesliga);
        EXPECT_EQ(count(QStringLiteral("TYMSESK")), teams);
        for (int s : german.bundesliga) {
            EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {s}), 306);
            EXPECT_EQ(bayernMatches(s), 34);
            EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {s}), 18);
        }
        EXPECT_EQ(main(QStringLiteral("SELECT Kod FROM Rozp WHERE Co = 2 AND PakKod = ?"), {bayern}), bayern);
        // Read afresh, the pack asks nothing any more.
        TRozbaleniPaku again(pak());
        ASSERT_TRUE(again.Rozbal(folder() + QStringLiteral("/bundesliga.vys"), start));
    }
    QuestionsInTurn none;
    TVolbyRozbaleni v;
    v.PridatVseNove = false;
    EXPECT_EQ(unpack(v, none).Souteze, german.bundesliga);
    EXPECT_TRUE(none.asked.isEmpty()) << none.asked.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), teams);
}

// Added as a new team, the renamed one comes once for both seasons, and the local one loses its
// matches of the reloaded seasons to it.
TEST_F(RealPackUnpackTest, TeamAddedAsNewIsAddedOnce)
{
    const int teams = count(QStringLiteral("TYMSESK"));
    QuestionsInTurn q;
    q.answers << TOdpovedDotazu{TOdpovedRozbaleni::Pridat, 0};
    TVolbyRozbaleni v;
    const TVysledekRozbaleni r = unpack(v, q);
    EXPECT_EQ(q.asked.size(), 1);
    ASSERT_EQ(r.Souteze, german.bundesliga);
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), teams + 1);
    const int added = main(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM = 'Bayern Munchen'"));
    for (int s : german.bundesliga) {
        EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {s}), 306);
        EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND ? IN (KodDom, KodHos)"), {s, added}), 34);
        EXPECT_EQ(bayernMatches(s), 0);
    }
}

// A failure while the second season is written takes the whole run back: the first season,
// deleted and loaded again by then, is as it was. (The failure comes from a unique index that
// the second season's new matches break: the seasons are written without triggers.)
TEST_F(RealPackUnpackTest, FailureWhileWritingLeavesTheDatabaseAsItWas)
{
    const int posledni = main(QStringLiteral("SELECT max(KodZapasu) FROM Zapasy"));
    db().exec(QStringLiteral("CREATE UNIQUE INDEX selhani ON Zapasy (Soutez) WHERE Soutez = %1 AND KodZapasu > %2")
                  .arg(german.bundesliga[1])
                  .arg(posledni));
    const auto before = DatabaseRows(db());
    QuestionsInTurn q;
    q.answers << TOdpovedDotazu{TOdpovedRozbaleni::Ztotoznit, bayern};
    const TVysledekRozbaleni r = unpack({}, q);
    db().exec(QStringLiteral("DROP INDEX selhani"));
    EXPECT_FALSE(r.Chyba.isEmpty());
    EXPECT_TRUE(r.Souteze.isEmpty());
    EXPECT_TRUE(DatabaseRows(db()) == before);
}
