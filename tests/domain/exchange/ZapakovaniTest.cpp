// Packing local seasons into the pack tables, and a pack written and read back: the copy rules
// (registered teams, whole play-off rounds, marked names, doubles groupings, series with their
// ancestors, odds) and the run over a real Premier League season with its odds.
#include "domain/exchange/PakovaniZapak.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "platform/archive/Archive.h"
#include "platform/db/Database.h"
#include "store/Odds.h"
#include "store/Session.h"

#include "support/OddsData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace {

// The pack tables come from the session's cache, so each pak() call within a test reaches the same
// object, and what TZapakovani or Zapakuj wrote can be read back through packCount and packCodes.
class ZkPackTest : public OddsTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it makes the season whose sport is read on the next line.
        OddsTest::SetUp();
        sport = int(db().scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt());
        // Rebuilds the pack tables from their templates, so a test starts with none of its rows
        // packed.
        pak().ObnovZeSablon();
    }
    TDataPakovani& pak() { return session().Cache<TDataPakovani>(); }
    // With a condition the count goes to the table itself, so rows of a streamed table are seen
    // that way only after UlozProudy. The condition is pasted into the SQL and its values are
    // bound from params.
    int packCount(const char* table, const QString& where = {}, const QVariantList& params = {})
    {
        // The rows of a table the run streams are counted in its stream until they are posted.
        if (const TProudTabulky* s = pak().Proudem(QString::fromLatin1(table)); s && where.isEmpty())
            return int(s->Radku());
        QString sql = QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        return pak().Pak().scalar(sql, params).toInt();
    }
    // Takes the first column of each row as an integer, in the order the query asks for; a NULL
    // would read as 0. It sees posted rows only, so tests on streamed tables call UlozProudy
    // before it.
    QList<int> packCodes(const QString& sql)
    {
        QList<int> out;
        zdb::Database& p = pak().Pak();
        sqlite3_stmt* st = p.prepare(sql);
        while (p.stepRow(st, sql))
            out << sqlite3_column_int(st, 0);
        sqlite3_reset(st);
        return out;
    }
    // The Ctyrhry flag is what makes a grouping one of doubles pairs.
    int grouping(const QString& name, bool doubles = false)
    {
        return put(db(), "SESKUPEN", {{"Nazev", name}, {"KSport", sport}, {"Ctyrhry", doubles}}, "Kod seskupeni");
    }
    // Turns an existing match into one of play-off round kolo and hands its code back, so that it
    // can wrap match() in one expression. The tests use -2 for the semi-finals and -1 for the
    // final.
    int playOff(int m, int kolo)
    {
        db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1, Kolo = ? WHERE KodZapasu = ?"), {kolo, m});
        return m;
    }
    int sport = 0;
};

TEST_F(ZkPackTest, MatchWithAnUnregisteredTeamIsLeftOutAndNotCounted)
{
    // Added without a season, so the team exists but has no registration in the season packed
    // here.
    const int cizi = addTeam(QStringLiteral("Neregistrovaný"));
    const int m1 = match(day(2024, 3, 1));
    // The unregistered team is once the guest and once the host: either side is enough to leave
    // the match out.
    addMatch(season, home, cizi, day(2024, 3, 8));
    addMatch(season, cizi, away, day(2024, 3, 15));
    const int m4 = addMatch(season, away, home, day(2024, 3, 22));
    TZapakovani z(session(), pak());
    QList<int> kody;
    // With false the date limits are off and the zeros mean nothing; kody receives the codes of
    // the packed matches in their packing order.
    EXPECT_EQ(z.KopirujZapasyZapakovat(season, false, 0, 0, 0, &kody), 2);
    EXPECT_EQ(kody, (QList<int>{m1, m4}));
    // pakZap is streamed: without this step the query below would find the table still empty.
    pak().UlozProudy();
    EXPECT_EQ(packCodes(QStringLiteral("SELECT KodZapasu FROM pakZap ORDER BY Datum")), (QList<int>{m1, m4}));
    // Packed again over the posted rows: written and counted once more only in this call's
    // count, never twice.
    EXPECT_EQ(z.KopirujZapasyZapakovat(season, false, 0, 0, 0), 2);
    EXPECT_EQ(packCount("pakZap"), 2);
    pak().UlozProudy();
    EXPECT_EQ(packCodes(QStringLiteral("SELECT KodZapasu FROM pakZap ORDER BY rowid")), (QList<int>{m1, m4}));
}

// A packed match carries the user's tip of the current template and default bet type; any
// other tip (template, bet type, another user) leaves it blank.
TEST_F(ZkPackTest, MatchCarriesTheDefaultTipOfTheCurrentTemplate)
{
    // The tip has to agree in three things at once. m1 agrees in all of them, while m2 differs
    // only in the template, m3 only in the bet type and m4 only in the user, so a failure shows
    // which condition was dropped.
    const int typ = DefaultOddsType(session());
    const int sablona = session().Choice.TipTemplate;
    const int m1 = match(day(2024, 3, 1)), m2 = match(day(2024, 3, 8)), m3 = match(day(2024, 3, 15));
    const int m4 = match(day(2024, 3, 22));
    const auto tip = [&](int zapas, int sabl, int sazka, int u, const QVariant& t) {
        db().exec(QStringLiteral("INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip) VALUES (?, ?, ?, ?, ?)"),
                  {u, sabl, zapas, sazka, t});
    };
    tip(m1, sablona, typ, 0, QStringLiteral("1"));
    tip(m2, sablona + 1, typ, 0, QStringLiteral("2"));
    tip(m3, sablona, typ + 1, 0, QStringLiteral("X"));
    tip(m4, sablona, typ, 7, QStringLiteral("0"));
    TZapakovani z(session(), pak());
    z.KopirujZapasyZapakovat(season, false, 0, 0, 0);
    pak().UlozProudy();
    QStringList tipy;
    zdb::Database& p = pak().Pak();
    const QString sql = QStringLiteral("SELECT Tip FROM pakZap WHERE KodZapasu = ?");
    for (int m : {m1, m2, m3, m4})
        tipy << p.scalar(sql, {m}).toString();
    // A missing tip is packed as a single space, not as NULL or an empty text.
    EXPECT_EQ(tipy, (QStringList{QStringLiteral("1"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
}

TEST_F(ZkPackTest, RangeStartingInsidePlayOffRoundPacksTheWholeRound)
{
    // An ordinary match before the play-off; a range that begins with it must not be widened
    // backwards.
    const int liga = match(day(2024, 4, 1));
    const int semi1 = playOff(match(day(2024, 5, 1)), -2);
    const int semi2 = playOff(match(day(2024, 5, 3)), -2);
    const int finale = playOff(match(day(2024, 5, 10)), -1);
    struct Case {
        QDate od, doKdy;
        QList<int> expected;
    };
    // Only the start is moved. A range from 2.5. falls between the semi-finals of 1.5. and 3.5.
    // and steps back to 1.5., whereas a range ending on 2.5. does not reach forward to 3.5. The
    // last case holds no match of its own dates and still packs the first semi-final.
    const QList<Case> cases = {
        {{2024, 5, 2}, {2024, 5, 31}, {semi1, semi2, finale}},  // starts after the first semi-final
        {{2024, 5, 5}, {2024, 5, 31}, {finale}},                // the final is a round of its own
        {{2024, 4, 2}, {2024, 5, 2}, {semi1}},                  // ends inside the round
        {{2024, 3, 1}, {2024, 4, 30}, {liga}},                  // a league match starts: no step back
        {{2024, 5, 2}, {2024, 5, 2}, {semi1}},                  // the round's start, even before the range
    };
    for (const Case& c : cases) {
        // The cases share one pack, so it is rebuilt and a new TZapakovani made for each;
        // otherwise matches packed for one case would still be there for the next.
        pak().ObnovZeSablon();
        TZapakovani z(session(), pak());
        QList<int> kody;
        // Here true switches the limits on; both are day numbers and the end day is included, as
        // the case ending on 10.5. or later shows with the final.
        z.KopirujZapasyZapakovat(season, true, day(c.od.year(), c.od.month(), c.od.day()),
                                 day(c.doKdy.year(), c.doKdy.month(), c.doKdy.day()), 0, &kody);
        EXPECT_EQ(kody, c.expected) << c.od.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(ZkPackTest, PlayerIsPackedUnderHisMarkedNameSplitAtTheFirstSemicolon)
{
    struct Case {
        int kod;
        QString prijmeni, jmeno, oznacene;
        QString packedSurname, packedFirstName;
    };
    // Only the first semicolon splits: "Starý;Josef;ml." gives Starý and "Josef;ml.". A marked
    // name without a semicolon replaces the whole name, so player 503 ends with an empty first
    // name and does not keep Franz. Player 502 has no marked name and keeps his own.
    const QList<Case> cases = {
        {501, QStringLiteral("Nový"), QStringLiteral("Jan"), QStringLiteral("Starý;Josef;ml."), QStringLiteral("Starý"),
         QStringLiteral("Josef;ml.")},
        {502, QStringLiteral("Dvořák"), QStringLiteral("Petr"), {}, QStringLiteral("Dvořák"), QStringLiteral("Petr")},
        {503, QStringLiteral("Kaiser"), QStringLiteral("Franz"), QStringLiteral("Beckenbauer"), QStringLiteral("Beckenbauer"),
         QString()},
    };
    for (const Case& c : cases) {
        put(db(), "HRACI", {{"Kod", c.kod}, {"Prijmeni", c.prijmeni}, {"Jmeno", c.jmeno}, {"KodSport", sport},
                            {"DNarozen", day(1990, 1, 1)}});
        // The marked name is the Dupl row with Puvodne true, tied to the player by Co = 1 and his
        // code in Kod1.
        if (!c.oznacene.isEmpty())
            put(db(), "Dupl", {{"Co", 1}, {"Kod1", c.kod}, {"Kod2", 0}, {"Puvodne", true}, {"Nazev", c.oznacene}});
        // An alternative name that is not the marked one never counts.
        put(db(), "Dupl", {{"Co", 1}, {"Kod1", c.kod}, {"Kod2", 0}, {"Puvodne", false}, {"Nazev", QStringLiteral("Jiný;Jméno")}});
    }
    TZapakovani z(session(), pak());
    for (const Case& c : cases) {
        z.KopirujHraceZapakovat(c.kod);
        // Read as text, so a NULL and an empty first name would compare alike.
        EXPECT_EQ(pak().Pak().scalar(QStringLiteral("SELECT Prijmeni FROM PAKHRACI WHERE Kod = ?"), {c.kod}).toString(),
                  c.packedSurname);
        EXPECT_EQ(pak().Pak().scalar(QStringLiteral("SELECT Jmeno FROM PAKHRACI WHERE Kod = ?"), {c.kod}).toString(),
                  c.packedFirstName);
    }
    // The birth date is not packed.
    EXPECT_EQ(packCount("PAKHRACI", QStringLiteral("DNarozen IS NOT NULL")), 0);
}

TEST_F(ZkPackTest, DoublesGroupingPacksItsPlayersGroupingsOnceAndLeavesOthersOut)
{
    // The test reaches the players' groupings only through the pairs: Mix is the one grouping
    // asked for, Muži and Ženy have to follow from it, and Junioři, which no pair touches, must
    // stay out.
    const int muzi = grouping(QStringLiteral("Muži")), zeny = grouping(QStringLiteral("Ženy"));
    const int jini = grouping(QStringLiteral("Junioři"));
    const int mix = grouping(QStringLiteral("Mix"), true);
    const int m1 = addTeam(QStringLiteral("Novák"), 0, muzi), m2 = addTeam(QStringLiteral("Svoboda"), 0, muzi);
    const int z1 = addTeam(QStringLiteral("Nová"), 0, zeny);
    addTeam(QStringLiteral("Malý"), 0, jini);
    // A pair is itself a team of the doubles grouping; its Ctyrhry row names the two players. The
    // first pair joins a man and a woman, the second two men, so Muži is reached three times and
    // may be packed only once.
    const int p1 = addTeam(QStringLiteral("Novák/Nová"), 0, mix), p2 = addTeam(QStringLiteral("Svoboda/Novák"), 0, mix);
    // A team of the doubles grouping with no Ctyrhry row leads to no players, yet it is packed
    // along with the others.
    addTeam(QStringLiteral("Bez dvojice"), 0, mix);
    put(db(), "Ctyrhry", {{"KodDvojky", p1}, {"Prvni", m1}, {"Druhy", z1}});
    put(db(), "Ctyrhry", {{"KodDvojky", p2}, {"Prvni", m2}, {"Druhy", m1}});
    TZapakovani z(session(), pak());
    // Returns true only when the grouping was added now. The calls at the end of the test show
    // false for one already packed and for a code that does not exist.
    ASSERT_TRUE(z.PridejSeskupeni(mix));
    z.KopirujTymySeskupeniZapakovat(mix, true);
    EXPECT_EQ(packCodes(QStringLiteral("SELECT \"Kod seskupeni\" FROM PAKSESKU ORDER BY 1")),
              (QList<int>{muzi, zeny, mix}));
    for (int g : {muzi, zeny, mix})  // every team of each, once
        EXPECT_EQ(packCount("PAKTYMSE", QStringLiteral("Seskupeni = ?"), {g}), count(QStringLiteral("TYMSESK"),
                                                                                    QStringLiteral("Seskupeni = ?"), {g}));
    // Both pairs and their three players, each a single row, although Novák plays in both pairs.
    EXPECT_EQ(packCount("PAKTYMSE", QStringLiteral("Kod IN (?, ?, ?, ?, ?)"), {m1, m2, z1, p1, p2}), 5);
    EXPECT_EQ(packCount("PAKTYMSE", QStringLiteral("Seskupeni = ?"), {jini}), 0);
    // Pair rows are packed by their own operation only, once.
    EXPECT_EQ(packCount("PAKCTYR"), 0);
    // Called twice for the same pair to show that the repeat adds no second row.
    z.KopirujCtyrhryZapakovat(p1);
    z.KopirujCtyrhryZapakovat(p1);
    EXPECT_EQ(packCount("PAKCTYR"), 1);
    EXPECT_FALSE(z.PridejSeskupeni(muzi));     // packed already
    EXPECT_FALSE(z.PridejSeskupeni(999999));  // unknown here
    EXPECT_EQ(packCount("PAKTYMSE", QStringLiteral("Pokec <> 0")), 0);
}

TEST_F(ZkPackTest, SeriesPackedTwiceIsWrittenOnceWithItsAncestors)
{
    // A chain linked upwards by Nad: Čechy lies under Evropa and Evropa under Svět. Jinde belongs
    // to the same sport but not to the chain, so it shows that a series is not packed merely for
    // its sport.
    const int svet = put(db(), "Serial", {{"Serial", QStringLiteral("Svět")}, {"Sport", sport}}, "Kod");
    const int evropa = put(db(), "Serial", {{"Serial", QStringLiteral("Evropa")}, {"Sport", sport}, {"Nad", svet}}, "Kod");
    const int cechy = put(db(), "Serial", {{"Serial", QStringLiteral("Čechy")}, {"Sport", sport}, {"Nad", evropa}}, "Kod");
    put(db(), "Serial", {{"Serial", QStringLiteral("Jinde")}, {"Sport", sport}}, "Kod");
    put(db(), "SerialSout", {{"Kod", cechy}, {"Soutez", season}});
    // Mitink is a second link from the season to the series beside SerialSout, so the same series
    // is reached by two ways.
    db().exec(QStringLiteral("UPDATE Souteze SET Mitink = ? WHERE \"Kod souteze\" = ?"), {cechy, season});
    TZapakovani z(session(), pak());
    // The series is asked for through the season, then directly, and the closing step then runs
    // twice. None of these repeats may write a row again.
    z.KopirujSoutezeZapakovat(season);  // the meeting's series comes with the season
    z.KopirujSerialZapakovat(cechy);
    z.ZapakujSerialS();
    z.ZapakujSerialS();
    // Ancestors are found by walking Nad up from Čechy, which gives three rows and not four.
    EXPECT_EQ(packCodes(QStringLiteral("SELECT Kod FROM PSerial ORDER BY Kod")), (QList<int>{svet, evropa, cechy}));
    EXPECT_EQ(packCount("PSerialSout"), 1);
    // The parent is kept under its code here, so the packed rows still form the same chain.
    EXPECT_EQ(pak().Pak().scalar(QStringLiteral("SELECT Nad FROM PSerial WHERE Kod = ?"), {cechy}).toInt(), evropa);
}

TEST_F(ZkPackTest, OddsOfMatchWithoutOddsWriteNothing)
{
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    // Chosen before the packing object is made, and the same bookmaker that the odds below are
    // stored for.
    session().Choice.TedKancl = kancl;
    const int s = match(day(2024, 3, 2)), bez = match(day(2024, 3, 9));
    addOdds(s, kancl, 1, day(2024, 3, 1), odds(1.85, 3.4, 4.2, 1.25, 1.9));
    TZapakovani z(session(), pak());
    // ZapakujKurz is called here outside a whole run, so the sport is set by hand; the packed row
    // has to carry it as KodSport.
    z.KodPismeno = sport;
    // Neither a match without odds nor the match code 0 may leave an empty row behind.
    z.ZapakujKurz(bez, day(2024, 3, 9));
    z.ZapakujKurz(0, day(2024, 3, 9));
    EXPECT_EQ(packCount("PAKKURSY"), 0);
    // The second call meets the row just written and must not add another.
    z.ZapakujKurz(s, day(2024, 3, 2));
    z.ZapakujKurz(s, day(2024, 3, 2));
    ASSERT_EQ(packCount("PAKKURSY"), 1);
    zdb::Database& p = pak().Pak();
    // The columns are named by digits and need the quotes: a bare 1 in the query would be the
    // number 1 and not the odds. 1.85 is the first value given to odds() and 1.9 the last.
    EXPECT_DOUBLE_EQ(p.scalar(QStringLiteral("SELECT \"1\" FROM PAKKURSY WHERE Kod = ?"), {s}).toDouble(), 1.85);
    EXPECT_DOUBLE_EQ(p.scalar(QStringLiteral("SELECT \"02\" FROM PAKKURSY WHERE Kod = ?"), {s}).toDouble(), 1.9);
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT KodSport FROM PAKKURSY WHERE Kod = ?"), {s}).toInt(), sport);
}

// Every row of a pack table, in one order, as texts.
QStringList zkRows(zdb::Database& db, const QString& table)
{
    QStringList cols;
    // The columns come from the definition and not from the database, so two databases are asked
    // for the same columns in the same order.
    for (const zdb::ColumnDef& c : PakDefinice(*NajdiPakTabulku(table)).columns)
        cols << zdb::Database::quoted(c.name);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(cols.join(','), zdb::Database::quoted(table));
    QStringList out;
    sqlite3_stmt* st = db.prepare(sql);
    while (db.stepRow(st, table)) {
        QStringList r;
        for (int i = 0; i < cols.size(); ++i) {
            zdb::Value v;
            v.loadColumn(st, i);
            // A NULL gets a sign of its own to differ from an empty text, and binary values are
            // given in hex so that the comparison sees each byte.
            r << (v.isNull() ? QStringLiteral("∅") : v.type == zdb::Value::Blob ? QString::fromLatin1(v.toBytes().toHex())
                                                                               : v.toString());
        }
        out << r.join('|');
    }
    sqlite3_reset(st);
    return out;
}

// The packed tables written as `vys` and read back into the pack tables of another
// installation under `dir`; every written table must come back row for row.
std::unique_ptr<TDataPakovani> zkWrittenAndReadBack(TDataPakovani& pak, const TVysledekZapakovani& v, const TZapisPaku& co,
                                                    const QTemporaryDir& dir, const QString& vys, Session& jina,
                                                    TPakHlavicka& h)
{
    // One message serves all the steps: each runs only if those before it succeeded, so the text
    // reported belongs to the step that failed.
    QString chyba;
    if (!ZapisPak(pak, vys, v.Tabulky, co, chyba) || !CtiHlavickuPaku(vys, h, chyba)) {
        ADD_FAILURE() << chyba.toStdString();
        return nullptr;
    }
    // The streamed rows posted, to compare every table here with what was read there.
    pak.UlozProudy();
    // The other session gets a data folder of its own before its pack tables are made, so the two
    // sets of pack tables do not share files. PackTemplate is derived from that folder and has to
    // exist.
    jina.Folders.SetDataFolder(dir.filePath(QStringLiteral("jinde")));
    QDir().mkpath(jina.Folders.PackTemplate);
    auto cteni = std::make_unique<TDataPakovani>(jina);
    const QString slozka = dir.filePath(QStringLiteral("soubory"));
    QDir().mkpath(slozka);
    // The packed files begin where the header says, so the header has to be read before they can
    // be taken out; the tables are then loaded from the folder they were unpacked into.
    if (!VybalSoubory(vys, slozka, h.ZacatekSouboru, chyba) || !NactiPakTabulky(*cteni, slozka, chyba)) {
        ADD_FAILURE() << chyba.toStdString();
        return nullptr;
    }
    // Each written table is compared even after one has failed, and the message names the table
    // that differs.
    for (const QString& t : v.Tabulky)
        EXPECT_EQ(zkRows(cteni->Pak(), t), zkRows(pak.Pak(), t)) << t.toStdString();
    // The session and the folder belong to the caller and have to outlast the returned tables. A
    // null result means that a failure has already been reported.
    return cteni;
}

TEST_F(ZkPackTest, PremierLeagueSeasonPackedWrittenAndReadBackUnchanged)
{
    // The clock stands after the end of the 2006/07 season, so its matches lie in the past.
    setNow(day(2007, 6, 1));
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    session().Choice.TedKancl = kancl;
    const int epl = addSeason(sport, QStringLiteral("Premier League"), 2006);
    addEplSeason(epl, kancl, 99, true);
    const int anglie = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Anglie")}, {"KSport", sport}}, "Kod seskupeni");
    // The season's teams are moved into one grouping, which makes the expected PAKSESKU count
    // exactly 1.
    db().exec(QStringLiteral("UPDATE TYMSESK SET Seskupeni = ? WHERE Kod IN (SELECT KodTymu FROM Tymy WHERE Soutez = ?)"),
              {anglie, epl});
    // The earliest match carries the goal, the line-up and the referee, so each detail table is
    // expected to hold a known number of rows.
    const int prvni = db().scalar(QStringLiteral("SELECT KodZapasu FROM Zapasy WHERE Soutez = ? ORDER BY Datum, KodZapasu"),
                                  {epl}).toInt();
    const int dom = db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {prvni}).toInt();
    put(db(), "HRACI", {{"Kod", 9}, {"Prijmeni", QStringLiteral("Drogba")}, {"Jmeno", QStringLiteral("Didier")},
                        {"KodSport", sport}, {"KodTymu", dom}});
    put(db(), "Goly", {{"Zapas", prvni}, {"Cas", 23}, {"Tym", dom}, {"Strelec", 9}, {"Soutez", epl}, {"Datum", day(2006, 8, 19)}});
    put(db(), "SESTAVY", {{"Zapas", prvni}, {"Pozice", 1}, {"Hrac", 9}, {"Tym", dom}, {"Soutez", epl}});
    put(db(), "ROZHODCI", {{"Kod", 7}, {"Prijmeni", QStringLiteral("Webb")}, {"Jmeno", QStringLiteral("Howard")}, {"Aktivni", false}});
    put(db(), "RIZENO", {{"Zapas", prvni}, {"Hlavni", 7}});
    // A marked name for the season: Co = 3, the season in Kod1 and its sport in Kod2. The pack is
    // then titled Premiership, while the progress text still gives the season's own name.
    put(db(), "Dupl", {{"Co", 3}, {"Kod1", epl}, {"Kod2", sport}, {"Puvodne", true}, {"Nazev", QStringLiteral("Premiership")}});

    TNastaveniZapakovani n;
    n.Souteze = {epl};
    // Asks for the players' data as well; the goal, line-up and player rows counted below depend
    // on it.
    n.IHrace = true;
    QStringList info;
    TPrubehZapakovani pr;
    pr.Info = [&info](const QString& t, int, int) { info << t; };
    const TVysledekZapakovani v = Zapakuj(session(), pak(), n, pr);
    EXPECT_FALSE(v.Preruseno);
    EXPECT_EQ(v.Soutezi, 1);
    // Twenty teams playing each other home and away: 20 × 19 = 380.
    EXPECT_EQ(v.Zapasu, 380);
    EXPECT_EQ(v.Nazvy, QStringList{QStringLiteral("Premiership")});
    EXPECT_EQ(info, QStringList{QStringLiteral("Premier League")});
    EXPECT_EQ(packCount("PAKTYM"), 20);
    // Counted against the local table and not against 20, because the grouping goes whole.
    EXPECT_EQ(packCount("PAKTYMSE"), count(QStringLiteral("TYMSESK"), QStringLiteral("Seskupeni = ?"), {anglie}));
    EXPECT_EQ(packCount("PAKSESKU"), 1);
    EXPECT_EQ(packCount("PAKKURSY"), 380);
    EXPECT_EQ(packCount("PAKGOLY"), 1);
    // The player is both scorer and member of the line-up, yet has one row.
    EXPECT_EQ(packCount("PAKHRACI"), 1);
    EXPECT_EQ(packCount("PAKROZH"), 1);
    EXPECT_EQ(packCount("PSporty"), 1);
    EXPECT_EQ(packCount("PKancelare"), 1);
    EXPECT_EQ(packCount("PAKSEZN"), 1);
    for (const char* t : {"pakZap", "PakSout", "PAKKURSY", "PSporty", "PAKSEZN", "PAKTYMSE", "PAKGOLY", "PAKRIZEN"})
        EXPECT_TRUE(v.Tabulky.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    // Ladders were not asked for in the settings, so their table must not be listed for writing.
    EXPECT_FALSE(v.Tabulky.contains(QStringLiteral("PAKZEBR"), Qt::CaseInsensitive));

    // Written as .vys and .vsl, read back into another pack database.
    QTemporaryDir dir;
    const QString vys = dir.filePath(QStringLiteral("epl.vys"));
    TZapisPaku co;
    co.Nazvy = v.Nazvy;
    // SHraci decides the format that the header reports below; Vsl has the .vsl archive written
    // next to the .vys.
    co.SHraci = true;
    co.Vsl = true;
    TPakHlavicka h;
    Session jina;
    ASSERT_NE(zkWrittenAndReadBack(pak(), v, co, dir, vys, jina, h), nullptr);
    EXPECT_EQ(h.Format, PakFormatSHraci);
    EXPECT_EQ(h.Nazvy, v.Nazvy);
    // No date limits were set, so the pack must not be marked as limited.
    EXPECT_FALSE(h.Omezeno());
    // Every packed match as it stands here.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(KodZapasu || ':' || KodDom || '-' || KodHos || '=' || GoluDomaci "
                                         "|| ':' || GoluHoste, ',') FROM (SELECT * FROM Zapasy WHERE Soutez = ? "
                                         "ORDER BY KodZapasu)"),
                          {epl}),
              pak().Pak().scalar(QStringLiteral("SELECT group_concat(KodZapasu || ':' || KodDom || '-' || KodHos || '=' || "
                                                "GoluDomaci || ':' || GoluHoste, ',') FROM (SELECT * FROM pakZap "
                                                "ORDER BY KodZapasu)")));

    const QString rozbaleno = dir.filePath(QStringLiteral("rar"));
    // The archive holds the .vys under its own name; once extracted it has to equal the file
    // written directly, byte for byte.
    ASSERT_TRUE(zarch::Extract(CestaVsl(vys), rozbaleno).ok());
    QFile a(vys), b(rozbaleno + QStringLiteral("/epl.vys"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

// The matches' goals, line-ups and sendings-off go table by table in one pass each: their rows
// come in the order of the matches (date, time, code) and within one match of its key, with every
// value; the pack tables keep their size checks after the run.
TEST_F(ZkPackTest, MatchDetailsComeInMatchOrderWithEveryValue)
{
    const int s = addSeason(sport, QStringLiteral("Liga detailů"), 2010);
    // Both teams are registered in the season; a match with an unregistered one would be left out.
    const int a = addTeam(QStringLiteral("Alfa"), s), b = addTeam(QStringLiteral("Beta"), s);
    // Codes against dates: the later match has the lower code.
    const int pozdeji = addMatch(s, a, b, day(2010, 9, 2), 1, 0);
    const int drive = addMatch(s, b, a, day(2010, 9, 1), 2, 2);
    // The goals go in against the expected order: the later match first, and within the earlier
    // match minute 70 before minute 12.
    put(db(), "Goly", {{"Zapas", pozdeji}, {"Cas", 80}, {"Tym", a}, {"Strelec", 5}, {"As1", 6}, {"Jak", QByteArray("P")}, {"Soutez", s}});
    put(db(), "Goly", {{"Zapas", drive}, {"Cas", 70}, {"Tym", a}, {"Strelec", 3}, {"Soutez", s}});
    put(db(), "Goly", {{"Zapas", drive}, {"Cas", 12}, {"Tym", b}, {"Strelec", 4}, {"Soutez", s}});
    // 32767 is the largest value a 16-bit short holds and has to come through unchanged.
    put(db(), "SESTAVY", {{"Zapas", pozdeji}, {"Pozice", 2}, {"Hrac", 5}, {"Tym", a}, {"Cas", 90}, {"KMin", 32767}, {"Soutez", s}});
    put(db(), "SESTAVY", {{"Zapas", drive}, {"Pozice", 11}, {"Hrac", 3}, {"Tym", a}, {"ZaKoho", 8}, {"Soutez", s}});
    put(db(), "Vylouc", {{"KodZapasu", drive}, {"Hrac", 4}, {"Cas", 44}, {"Trest", 2}, {"Tym", b}, {"Soutez", s}});

    TNastaveniZapakovani n;
    n.Souteze = {s};
    n.IHrace = true;
    const TVysledekZapakovani v = Zapakuj(session(), pak(), n);
    EXPECT_EQ(v.Zapasu, 2);
    // The queries below read the tables, and the size check tried by the UPDATE needs a posted row
    // to fail on.
    pak().UlozProudy();
    zdb::Database& p = pak().Pak();
    // Reading by rowid shows the order of writing: the earlier match with minutes 12 and 70, then
    // the later one with 80. COALESCE is needed because joining a NULL makes the whole text NULL,
    // and group_concat would then skip that row.
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT group_concat(Zapas || ':' || Cas || ':' || Tym || ':' || Strelec || ':' || "
                                      "COALESCE(As1, '-') || ':' || COALESCE(CAST(Jak AS TEXT), '-'), ',') FROM "
                                      "(SELECT * FROM PAKGOLY ORDER BY rowid)")).toString(),
              QStringLiteral("%1:12:%2:4:-:-,%1:70:%3:3:-:-,%4:80:%3:5:6:P").arg(drive).arg(b).arg(a).arg(pozdeji));
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT group_concat(Zapas || ':' || Pozice || ':' || Hrac || ':' || COALESCE(ZaKoho, '-') "
                                      "|| ':' || COALESCE(KMin, '-'), ',') FROM (SELECT * FROM PAKSEST ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("%1:11:3:8:-,%2:2:5:-:32767").arg(drive).arg(pozdeji));
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT KodZapasu || ':' || Hrac || ':' || Trest FROM PAKVYL")).toString(),
              QStringLiteral("%1:4:2").arg(drive));
    // 40000 and 99999 do not fit a short; the table itself has to refuse them even after the run
    // has filled it.
    EXPECT_THROW(p.exec(QStringLiteral("UPDATE PAKSEST SET KMin = 40000")), zdb::DbError);
    EXPECT_THROW(p.exec(QStringLiteral("INSERT INTO PAKGOLY (Zapas, Cas) VALUES (1, 99999)")), zdb::DbError);
}

TEST_F(ZkPackTest, StopBetweenSeasonsLeavesThePackEmpty)
{
    const int druha = addSeason(sport, QStringLiteral("Druhá liga"), 2024);
    // One match in the first season, so there is something to be thrown away when the run stops.
    match(day(2024, 3, 1));
    TNastaveniZapakovani n;
    n.Souteze = {season, druha};
    TPrubehZapakovani pr;
    int dotazu = 0;
    // Answers true to the second question only, which lets the first season through and stops the
    // run before the second.
    pr.Prerusit = [&dotazu] { return ++dotazu == 2; };
    const TVysledekZapakovani v = Zapakuj(session(), pak(), n, pr);
    EXPECT_TRUE(v.Preruseno);
    // What the first season had packed is gone too: a stopped run leaves no partial pack.
    EXPECT_EQ(packCount("PakSout"), 0);
    EXPECT_EQ(packCount("pakZap"), 0);
}

// Two of a ladder's three snapshots packed on their own: their ladder and rows, the league with
// its sport, and the ranked players' grouping; nothing of the other snapshot or ladder.
TEST_F(ZkPackTest, ChosenLadderSnapshotsPackedWrittenAndReadBack)
{
    const int liga = addLeague(QStringLiteral("ATP"), sport);
    const int muzi = grouping(QStringLiteral("Tenis - muži"));
    const int zeny = grouping(QStringLiteral("Tenis - ženy"));
    const int nadal = addTeam(QStringLiteral("Nadal, Rafael"), 0, muzi);
    const int federer = addTeam(QStringLiteral("Federer, Roger"), 0, muzi);
    // Ranked only in the snapshot that is not chosen. No ladder row may mention him, but he is
    // still packed as a member of the ranked players' grouping.
    const int murray = addTeam(QStringLiteral("Murray, Andy"), 0, muzi);
    const int swiatek = addTeam(QStringLiteral("Świątek, Iga"), 0, zeny);
    const int atp = addLadder(liga, QStringLiteral("ATP"));
    // A second ladder of the same league, with a snapshot on the same day as s1: neither the
    // league nor the date may draw it in.
    const int wta = addLadder(liga, QStringLiteral("WTA"));
    const int s1 = addLadderSnapshot(atp, day(2025, 3, 3));
    const int s2 = addLadderSnapshot(atp, day(2025, 3, 10));
    const int s3 = addLadderSnapshot(atp, day(2025, 3, 17));
    const int w1 = addLadderSnapshot(wta, day(2025, 3, 3));
    addLadderRank(s1, nadal, 1, 900);
    addLadderRank(s1, federer, 2, 800);
    addLadderRank(s2, murray, 1, 950);
    addLadderRank(s3, federer, 1, 1000);
    addLadderRank(s3, nadal, 2, 990);
    addLadderRank(w1, swiatek, 1, 1200);

    // The snapshots are given in reverse to show that the order of choosing does not matter; the
    // checks below sort by Serie.
    const TVysledekZapakovani v = ZapakujSnimky(session(), pak(), {s3, s1});
    EXPECT_EQ(v.Snimku, 2);
    EXPECT_EQ(v.Nazvy, QStringList{QStringLiteral("ATP")});
    EXPECT_EQ(packCodes(QStringLiteral("SELECT Kod FROM PAKSZEBR")), QList<int>{atp});
    EXPECT_EQ(packCodes(QStringLiteral("SELECT Serie FROM PAKZDAT ORDER BY Serie")), (QList<int>{s1, s3}));
    // Snapshot s1 gives Nadal and Federer, s3 gives Federer and Nadal; Murray from s2 is missing.
    EXPECT_EQ(packCodes(QStringLiteral("SELECT KodTymu FROM PAKZEBR ORDER BY Serie, Poradi")),
              (QList<int>{nadal, federer, federer, nadal}));
    EXPECT_EQ(packCodes(QStringLiteral("SELECT \"Kod ligy\" FROM PakLigy")), QList<int>{liga});
    EXPECT_EQ(packCodes(QStringLiteral("SELECT Kod FROM PSporty")), QList<int>{sport});
    EXPECT_EQ(packCount("PAKSESKU", QStringLiteral("\"Kod seskupeni\" = ?"), {muzi}), 1);
    // The whole grouping of the ranked players goes, the other grouping's players do not.
    EXPECT_EQ(packCodes(QStringLiteral("SELECT Kod FROM PAKTYMSE WHERE Kod IN (%1, %2, %3, %4) ORDER BY Kod")
                            .arg(nadal).arg(federer).arg(murray).arg(swiatek)),
              (QList<int>{nadal, federer, murray}));
    EXPECT_EQ(packCount("PakSout"), 0);
    EXPECT_EQ(packCount("pakZap"), 0);
    for (const char* t : {"PAKSZEBR", "PAKZDAT", "PAKZEBR", "PakLigy", "PSporty", "PAKTYMSE"})
        EXPECT_TRUE(v.Tabulky.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;

    QTemporaryDir dir;
    const QString vys = dir.filePath(QStringLiteral("atp.vys"));
    TZapisPaku co;
    co.Nazvy = v.Nazvy;
    TPakHlavicka h;
    // Declared before the tables read back, so it is destroyed after them.
    Session jina;
    const std::unique_ptr<TDataPakovani> cteni = zkWrittenAndReadBack(pak(), v, co, dir, vys, jina, h);
    ASSERT_NE(cteni, nullptr);
    EXPECT_EQ(h.Nazvy, v.Nazvy);
    // The points are cast to whole numbers because SQLite would write a real as 900.0.
    EXPECT_EQ(cteni->Pak().scalar(QStringLiteral("SELECT group_concat(Serie || ':' || KodTymu || ':' || Poradi || ':' || CAST(Body AS INTEGER)) "
                                                 "FROM (SELECT * FROM PAKZEBR ORDER BY Serie, Poradi)")).toString(),
              QStringLiteral("%1:%2:1:900,%1:%3:2:800,%4:%3:1:1000,%4:%2:2:990").arg(s1).arg(nadal).arg(federer).arg(s3));
}

// Snapshots deleted meanwhile leave nothing to write.
TEST_F(ZkPackTest, VanishedSnapshotsPackNothing)
{
    // No snapshot has this code, so the run finds nothing and still returns a regular result.
    const TVysledekZapakovani v = ZapakujSnimky(session(), pak(), {4242});
    EXPECT_EQ(v.Snimku, 0);
    EXPECT_TRUE(v.Nazvy.isEmpty());
    EXPECT_EQ(packCount("PAKSZEBR"), 0);
}

}  // namespace

// The files of the streamed tables are the very bytes the pack database's tables would have
// written: the same rows posted with INSERT OR IGNORE in the run's order (matches by season and
// date, each match's rows in key order) and written from the tables. A season packed twice
// repeats every key of its rows; a second season and a comment (the blob file) come along.
TEST_F(ZkPackTest, StreamedFilesEqualTheFilesOfTheSameRowsPostedToThePackTables)
{
    // Both seasons are played by the same two teams, registered in the second one by hand.
    const int s1 = addSeason(sport, QStringLiteral("Liga A"), 2011), s2 = addSeason(sport, QStringLiteral("Liga B"), 2012);
    const int a = addTeam(QStringLiteral("Alfa"), s1), b = addTeam(QStringLiteral("Beta"), s1);
    put(db(), "Tymy", {{"Soutez", s2}, {"KodTymu", a}});
    put(db(), "Tymy", {{"Soutez", s2}, {"KodTymu", b}});
    QList<int> zapasy;
    // Matches 0 to 2 belong to the first season and are played on 10, 9 and 8 September 2011;
    // match 3 belongs to the second and is played on 7 September 2012.
    for (int i = 0; i < 4; ++i) {
        const int s = i < 3 ? s1 : s2;
        // The later match has the lower code: the run's order is the date's.
        const int m = addMatch(s, i % 2 ? b : a, i % 2 ? a : b, day(2011 + i / 3, 9, 10 - i), 2, i);
        zapasy << m;
        // Only match 1 has a comment, over 300 characters long, and the others have NULL, so both
        // forms pass through the files.
        db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ?, Koment = ? WHERE KodZapasu = ?"),
                  {0.25 + i / 100.0, i == 1 ? QVariant(QStringLiteral("Hráno za deště; %1").arg(QString(300, QLatin1Char('x')))) : QVariant(), m});
        // Minutes 80, 60 and 40 are stored falling, against the key order in which they have to be
        // written. The optional fields are filled in some rows and left empty in others.
        for (int g = 0; g < 3; ++g)
            put(db(), "Goly", {{"Zapas", m}, {"Cas", 80 - 20 * g}, {"Tym", g ? a : b}, {"Strelec", 10 + g}, {"As1", g == 1 ? QVariant(20) : QVariant()},
                               {"Jak", QByteArray(g == 2 ? "P" : "")}, {"Soutez", s}, {"Datum", day(2011 + i / 3, 9, 10 - i)}});
        // Positions too go in falling, from 4 to 1. The row with l = 3 has no date and thus an
        // incomplete key, which matters when the season is packed again.
        for (int l = 0; l < 4; ++l)
            put(db(), "SESTAVY", {{"Zapas", m}, {"Pozice", 4 - l}, {"Hrac", 30 + l}, {"Tym", l % 2 ? a : b}, {"ZaKoho", l == 3 ? QVariant(31) : QVariant()},
                                  {"Cas", 90}, {"KMin", l == 0 ? QVariant(-32767) : QVariant(l)}, {"Soutez", s},
                                  {"Datum", l == 3 ? QVariant() : QVariant(day(2011, 9, 1))}});
        put(db(), "Vylouc", {{"KodZapasu", m}, {"Hrac", 30 + i}, {"Cas", 44}, {"Trest", 2}, {"Tym", a}, {"Soutez", s}});
        // Rows of a match never packed lie among the packed ones: a goal between two matches'
        // goals, and so many line-up rows that the first season's line-ups are read row by row.
        put(db(), "Goly", {{"Zapas", 999999}, {"Cas", i}, {"Tym", a}, {"Strelec", 50}, {"Soutez", s}});
        // Thirty foreign rows in the first season stand against twelve of its own matches; the
        // second season gets none.
        for (int l = 0; l < (i < 3 ? 10 : 0); ++l)
            put(db(), "SESTAVY", {{"Zapas", 999999}, {"Pozice", l}, {"Hrac", 60}, {"Tym", a}, {"Soutez", s}});
    }

    TNastaveniZapakovani n;
    // The first season is named twice on purpose. It is counted twice in Soutezi, while its keyed
    // rows must not be doubled.
    n.Souteze = {s1, s2, s1};
    n.IHrace = true;
    const TVysledekZapakovani v = Zapakuj(session(), pak(), n);
    EXPECT_EQ(v.Soutezi, 3);
    const QStringList proudy = {QStringLiteral("pakZap"), QStringLiteral("PAKGOLY"), QStringLiteral("PAKSEST"), QStringLiteral("PAKVYL")};
    QHash<QString, zdb::px::ParadoxWriter::Files> streamed;
    // The files have to be taken now: UlozProudy further down posts the rows and ends the streams.
    for (const QString& t : proudy) {
        ASSERT_NE(pak().Proudem(t), nullptr) << t.toStdString();
        streamed.insert(t, pak().Proudem(t)->Soubory());
    }
    EXPECT_EQ(pak().Proudem(QStringLiteral("PAKGOLY"))->Radku(), 12);  // the repeated season adds no row
    // The players of the packed line-ups; player 60, who stands only in the foreign match, is
    // absent.
    EXPECT_EQ(pak().Proudem(QStringLiteral("PAKSEST"))->Kody(), (QSet<int>{30, 31, 32, 33}));
    // Four matches with one sending-off each, and the first season's three once more: 4 + 3 = 7.
    EXPECT_EQ(packCount("PAKVYL"), 7);  // no key: every row

    QTemporaryDir dir;
    // Saves a pack table to a file and returns the bytes of the file and of its blob file. Both
    // are deleted afterwards, so a later call cannot read a leftover blob file; a table without
    // one gives empty bytes.
    const auto written = [&](const QString& t) {
        const QString cesta = dir.filePath(QString::fromLatin1(NajdiPakTabulku(t)->Soubor));
        zdb::px::saveFromTable(pak().Pak(), t, cesta);
        QFile f(cesta), m(zdb::px::blobFilePath(cesta));
        const zdb::px::ParadoxWriter::Files out{f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                                                m.open(QIODevice::ReadOnly) ? m.readAll() : QByteArray()};
        QFile::remove(cesta);
        QFile::remove(zdb::px::blobFilePath(cesta));
        return out;
    };
    // The sizes are compared first for a readable message; the contents are compared as plain
    // truth values, which keeps whole files out of the output.
    const auto same = [&](const QString& t) {
        const zdb::px::ParadoxWriter::Files w = written(t);
        EXPECT_EQ(w.db.size(), streamed[t].db.size()) << t.toStdString();
        EXPECT_TRUE(w.db == streamed[t].db) << t.toStdString();
        EXPECT_TRUE(w.mb == streamed[t].mb) << t.toStdString();
    };
    // Makes sure that the comparison of blob files is not merely one of two empty ones.
    EXPECT_FALSE(streamed[QStringLiteral("pakZap")].mb.isEmpty());

    // The rows the run names posted by plain SQL, season by season as the run packs them.
    zdb::Database& p = pak().Pak();
    // The columns that source and target share by name, whatever the case, in the target's order.
    // NovyKod is left out and so stays unset in the posted rows.
    const auto sdilene = [&](const QString& zdroj, const QString& cil) {
        QStringList out;
        for (const zdb::ColumnDef& c : p.columns(cil))
            for (const zdb::ColumnDef& m : db().columns(zdroj))
                if (c.name.compare(m.name, Qt::CaseInsensitive) == 0 && c.name != QLatin1String("NovyKod"))
                    out << zdb::Database::quoted(c.name);
        return out.join(QLatin1Char(','));
    };
    // Copies the rows chosen by kde, whose single placeholder takes hodnota, from the local table
    // into the pack table. navic names one more target column and navicHodnota the SQL expression
    // that fills it; both go last in their lists so that the values line up. Without cols the
    // shared columns are used.
    const auto posli = [&](const QString& zdroj, const QString& cil, const QString& kde, const QVariant& hodnota,
                           const QString& navic = {}, const QString& navicHodnota = {}, QString cols = {}) {
        if (cols.isEmpty())
            cols = sdilene(zdroj, cil);
        // The rows are first read to the end, and only then inserted into the other database.
        QList<QVariantList> radky;
        sqlite3_stmt* st = db().prepare(QStringLiteral("SELECT %1%2 FROM %3 WHERE %4")
                                            .arg(cols, navicHodnota.isEmpty() ? QString() : QLatin1Char(',') + navicHodnota, zdroj, kde));
        zdb::Value::fromVariant(hodnota).bind(st, 1);
        while (db().stepRow(st, zdroj)) {
            QVariantList r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                zdb::Value x;
                x.loadColumn(st, i);
                r << x.toVariant();
            }
            radky << r;
        }
        sqlite3_reset(st);
        for (const QVariantList& r : std::as_const(radky))
            p.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (%2%3) VALUES (%4)")
                       .arg(cil, cols, navic.isEmpty() ? QString() : QLatin1Char(',') + navic,
                            QStringList(r.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   r);
    };
    // Empties the tables that UlozProudy filled and builds them again from the local data. The
    // repeated season is posted again as well, so it is INSERT OR IGNORE that drops its keyed
    // rows, just as the stream has to.
    const auto postRows = [&] {
        for (const QString& t : proudy)
            p.exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (int s : n.Souteze) {
            // Holds the codes of the season's matches in the run's order, which the detail tables
            // then follow match by match.
            QList<int> sezony;
            const QString zapasySezony = QStringLiteral("Soutez = ? ORDER BY Datum, Cas, KodZapasu");
            // A match's columns, its tip (none here) a space.
            posli(QStringLiteral("Zapasy"), QStringLiteral("pakZap"), zapasySezony, s, QStringLiteral("Tip"), QStringLiteral("' '"),
                  QStringLiteral("Soutez,Datum,KodZapasu,Kolo,GoluDomaci,GoluHoste,Prognoza,KodDom,KodHos,Vysledek,Casti,"
                                 "Odehrano,PlayOff,Cas,Det,Koment"));
            sqlite3_stmt* st = db().prepare(QStringLiteral("SELECT KodZapasu FROM Zapasy WHERE ") + zapasySezony);
            sqlite3_bind_int(st, 1, s);
            while (db().stepRow(st, QStringLiteral("Zapasy")))
                sezony << sqlite3_column_int(st, 0);
            sqlite3_reset(st);
            // Each match's rows in the order of their table's key.
            for (const auto& [zdroj, cil, kde] : {std::tuple{"Goly", "PAKGOLY", "Zapas = ? ORDER BY Cas, Kod"},
                                                  std::tuple{"SESTAVY", "PAKSEST", "Zapas = ? ORDER BY Pozice, Kod"},
                                                  std::tuple{"Vylouc", "PAKVYL", "KodZapasu = ? ORDER BY Kod"}})
                for (int m : std::as_const(sezony))
                    posli(QString::fromLatin1(zdroj), QString::fromLatin1(cil), QString::fromLatin1(kde), m);
        }
    };
    // Posted by the stream itself, and by plain SQL: the same files both ways.
    pak().UlozProudy();
    // Once posted, the table no longer has a stream, and from here on packCount reads the
    // database.
    EXPECT_EQ(pak().Proudem(QStringLiteral("pakZap")), nullptr);
    for (const QString& t : proudy)
        same(t);
    postRows();
    // Four matches with four rows each make 16; the three undated rows of the first season come in
    // again with its repeat, which makes 19.
    EXPECT_EQ(packCount("PAKSEST"), 19);  // a row without a date is never a repeat
    for (const QString& t : proudy)
        same(t);
}

// A streamed row's values are those the pack table would store: numbers written as texts turned
// into numbers, whole reals into integers, numbers into texts, texts cut to their width, a repeat
// of a key in another form left out, and a short that does not fit refused.
TEST_F(ZkPackTest, StreamedValuesAreStoredAsThePackTableStoresThem)
{
    const TPakTabulka& pakZap = *NajdiPakTabulku(QStringLiteral("pakZap"));
    // A stream of its own beside the pack's, so the same rows can go to it and, by SQL, to the
    // table without meeting.
    TProudTabulky proud(pak().Pak(), pakZap);
    struct Case {
        QVariant soutez, datum, kod, kolo, tip;
    };
    const QList<Case> cases = {
        {1, 20000.0, 5, 3, QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("20001"), QStringLiteral(" 6 "), 3.0, QStringLiteral("10X")},
        {1, 20000, QStringLiteral("5"), 7, QStringLiteral("2")},  // the first row's key again
        {1.5, QStringLiteral("abc"), QStringLiteral("+7"), QVariant(), 12},
        {3, QStringLiteral("1e2"), 8.0, -5, 2.5},
        {QVariant(), 20000.0, 5, 1, QStringLiteral("ž")},  // no key: never a repeat
        {QVariant(), 20000.0, 5, 1, QStringLiteral("ž")},
    };
    const QStringList cols = {QStringLiteral("Soutez"), QStringLiteral("Datum"), QStringLiteral("KodZapasu"), QStringLiteral("Kolo"),
                              QStringLiteral("Tip")};
    zdb::Database& p = pak().Pak();
    int taken = 0;
    for (const Case& c : cases) {
        const QVariantList hodnoty = {c.soutez, c.datum, c.kod, c.kolo, c.tip};
        // The row has a place for each column of the stream, and Pole finds the place by name;
        // columns not named in cols keep the default value.
        std::vector<zdb::Value> radek(size_t(proud.Sloupce().size()));
        for (int i = 0; i < cols.size(); ++i)
            radek[size_t(proud.Pole(cols[i]))] = zdb::Value::fromVariant(hodnoty[i]);
        // Pridej tells whether the row was taken; a repeated key gives false and does not raise an
        // error.
        taken += proud.Pridej(radek) ? 1 : 0;
        p.exec(QStringLiteral("INSERT OR IGNORE INTO pakZap (Soutez, Datum, KodZapasu, Kolo, Tip) VALUES (?, ?, ?, ?, ?)"), hodnoty);
    }
    // Seven rows are offered and the third is dropped: its text "5" becomes the number 5 and so
    // repeats the key of the first. The last two are identical, but without Soutez they have no
    // full key and both stay.
    EXPECT_EQ(taken, 6);
    EXPECT_EQ(packCodes(QStringLiteral("SELECT count(*) FROM pakZap")), QList<int>{6});
    // The texts " 6 " and "+7" become integers, while 1.5 stays a real. Tip is two characters
    // wide: "10X" is cut to 10, and 2.5 turned into text is cut to "2.".
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT group_concat(typeof(Soutez) || typeof(KodZapasu) || ':' || Tip, ',') FROM pakZap")).toString().toStdString(),
              QStringLiteral("integerinteger:1,integerinteger:10,realinteger:12,integerinteger:2.,nullinteger:ž,nullinteger:ž").toStdString());
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("pakZap.DB"));
    zdb::px::saveFromTable(p, QStringLiteral("pakZap"), cesta);
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The typed values agree by the checks above; equal bytes show that the stream writes them to
    // the file in the same way.
    EXPECT_TRUE(f.readAll() == proud.Soubory().db);

    // A short out of its range: refused both ways, nothing taken.
    std::vector<zdb::Value> radek(size_t(proud.Sloupce().size()));
    // Only Kolo is set here: 40000 is over 32767, and a cut or wrapped value must not get in.
    radek[size_t(proud.Pole(QStringLiteral("Kolo")))] = zdb::Value::fromVariant(40000);
    EXPECT_THROW(proud.Pridej(radek), zdb::DbError);
    EXPECT_THROW(p.exec(QStringLiteral("INSERT OR IGNORE INTO pakZap (Kolo) VALUES (40000)")), zdb::DbError);
    // The refused row has left no trace: the count is still that of the six rows taken.
    EXPECT_EQ(proud.Radku(), 6);
}
