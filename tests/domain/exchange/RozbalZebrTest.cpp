// A pack of ladder snapshots alone (as the ladder window packs chosen dates), written as a .vys,
// read back by another installation and unpacked there: the ladder with its dates and rows,
// players identified or added with their grouping, questions before any write, a repeated
// unpack, a league left out.
#include "domain/exchange/PakovaniRozbalZebr.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/PakovaniZapak.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include "support/FakeProgress.h"
#include "support/OtherInstallation.h"
#include "support/TestData.h"

#include <QDir>
#include <map>

namespace {

// Another installation with its own data folder and pack tables.
struct JinaInstalace : OtherInstallation {
    int pocet(const char* tabulka) { return db().scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabulka)).toInt(); }
};

// Answers by kind, records each question and whether a transaction was open when it came.
class ZebrOtazky final : public IOtazkyRozbaleni {
public:
    explicit ZebrOtazky(zdb::Database& db) : db_(db) {}
    TOdpovedDotazu Ztotozneni(const TDotazRozbaleni& d) override
    {
        polozene << QStringLiteral("%1:%2").arg(int(d.Co)).arg(d.Nazev);
        vTransakci = vTransakci || db_.inTransaction();
        const auto it = odpovedi.find(d.Co);
        return it == odpovedi.end() ? TOdpovedDotazu{} : it->second;
    }
    TOdpovedRozbaleni JinyVysledek(const QString&, const QString&) override { return TOdpovedRozbaleni::Ztotoznit; }
    std::map<TDelam, TOdpovedDotazu> odpovedi;
    QStringList polozene;
    bool vTransakci = false;

private:
    zdb::Database& db_;
};

class RozbalZebrTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Squash"));
        // The league's grouping (code 1, as addLeague gives it), then the players' own.
        put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Squash - svět")}, {"KSport", sport}, {"Kod seskupeni", 1}});
        muzi = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Squash - muži")}, {"KSport", sport}}, "Kod seskupeni");
        liga = addLeague(QStringLiteral("PSA World Tour"), sport);
        for (const char* jmeno : {"Farag, Ali", "Elias, Diego", "Gawad, Karim", "Coll, Paul"})
            hraci << addTeam(QString::fromUtf8(jmeno), 0, muzi);
        zebricek = addLadder(liga, QStringLiteral("PSA"));
        const int s1 = addLadderSnapshot(zebricek, day(2025, 1, 6));
        const int s2 = addLadderSnapshot(zebricek, day(2025, 2, 3));
        const int s3 = addLadderSnapshot(zebricek, day(2025, 3, 3));
        snimky = {s1, s2, s3};
        addLadderRank(s1, hraci[0], 1, 2250.5);
        addLadderRank(s1, hraci[1], 2, 1900);
        addLadderRank(s1, hraci[2], 3, 1500);
        addLadderRank(s2, hraci[1], 1, 2300);
        addLadderRank(s2, hraci[0], 2, 2200);
        addLadderRank(s3, hraci[3], 1, 2400);
        addLadderRank(s3, hraci[1], 2, 2350);
        addLadderRank(s3, hraci[2], 3, 1000);
    }

    // The ladder's snapshots packed here, written as a .vys and read into `cil`'s pack tables as
    // the unpack driver reads a pack.
    void doJineInstalace(JinaInstalace& cil)
    {
        const TVysledekZapakovani v = ZapakujSnimky(session(), session().Cache<TDataPakovani>(), snimky);
        ASSERT_EQ(v.Snimku, 3);
        zapisAPrecti(cil, v);
    }
    // What is packed here written as a .vys and read into `cil`'s pack tables.
    void zapisAPrecti(JinaInstalace& cil, const TVysledekZapakovani& v)
    {
        TDataPakovani& pak = session().Cache<TDataPakovani>();
        const QString soubor = folder() + QStringLiteral("/psa.vys");
        QString chyba;
        TZapisPaku co;
        co.Nazvy = v.Nazvy;
        ASSERT_TRUE(ZapisPak(pak, soubor, v.Tabulky, co, chyba)) << chyba.toStdString();
        TPakHlavicka h;
        ASSERT_TRUE(CtiHlavickuPaku(soubor, h, chyba)) << chyba.toStdString();
        TRozbaleniPaku r(*cil.pak);
        ASSERT_TRUE(r.Rozbal(soubor, h.ZacatekSouboru)) << r.Chyba.toStdString();
    }
    // The pack's ladders as the pack window lists them, unpacked.
    TVysledekRozbaleni rozbal(JinaInstalace& cil, IOtazkyRozbaleni& otazky, bool pridatVse = true)
    {
        QList<int> kody;
        for (const TPolozkaSeznamu& p : SeznamZebrickuPaku(cil.S, *cil.pak, {})) {
            EXPECT_TRUE(p.Zebricek);
            kody << p.Kod;
        }
        EXPECT_EQ(kody.size(), 1);
        TVolbyRozbaleni v;
        v.PridatVseNove = pridatVse;
        NoProgress nic;
        return RozbalSouteze(*cil.S.Data, *cil.pak, {}, kody, v, otazky, nic);
    }
    // Rows of the ladder named PSA: date, team as `tym` names it, rank, points.
    static QStringList radky(zdb::Database& d, const QString& tym)
    {
        QStringList out;
        zdb::Query q(&d);
        q.setSql(QStringLiteral("SELECT d.Datum, %1, r.Poradi, r.Body FROM Zebricek r JOIN ZebrDat d ON d.Serie = r.Serie "
                                "JOIN SeznZebr z ON z.Kod = d.Kod WHERE z.Nazev = 'PSA' ORDER BY d.Datum, r.Poradi")
                     .arg(tym));
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(q.fieldAt(0).asFloat()).arg(q.fieldAt(1).asString()).arg(q.fieldAt(2).asInt())
                       .arg(q.fieldAt(3).asFloat());
        return out;
    }
    QStringList puvodniRadky() { return radky(db(), QStringLiteral("r.KodTymu")); }
    // There: each team given as the code it had here, through the team's Rozp row.
    static QStringList prelozeneRadky(JinaInstalace& cil)
    {
        return radky(cil.db(), QStringLiteral("(SELECT p.PakKod FROM Rozp p WHERE p.Co = 2 AND p.Kod = r.KodTymu)"));
    }

    int sport = 0, muzi = 0, liga = 0, zebricek = 0;
    QList<int> hraci, snimky;
};

}  // namespace

TEST_F(RozbalZebrTest, LadderOnlyPackUnpackedIntoAnEmptyDatabase)
{
    JinaInstalace cil;
    session().MakeCurrent();
    doJineInstalace(cil);
    ASSERT_EQ(cil.pak->Pak().scalar(QStringLiteral("SELECT count(*) FROM PakSout")).toInt(), 0);
    const int tymu = cil.pocet("TYMSESK");
    ZebrOtazky otazky(cil.db());
    const TVysledekRozbaleni r = rozbal(cil, otazky);
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    EXPECT_FALSE(r.Preruseno);
    EXPECT_TRUE(r.Vynechane.isEmpty());
    ASSERT_EQ(r.Zebricky.size(), 1);

    // The ladder in a new league of the sport there, its three dates and every row, the teams
    // translated to new codes.
    const int nova = r.Zebricky[0];
    const int novaLiga = cil.db().scalar(QStringLiteral("SELECT Liga FROM SeznZebr WHERE Kod = ?"), {nova}).toInt();
    EXPECT_EQ(cil.db().scalar(QStringLiteral("SELECT l.Liga || '/' || s.Sport FROM LIGY l JOIN SPORTY s ON s.Kod = l.KodSportu "
                                             "WHERE l.\"Kod ligy\" = ?"),
                              {novaLiga})
                  .toString(),
              QStringLiteral("PSA World Tour/Squash"));
    EXPECT_EQ(cil.db().scalar(QStringLiteral("SELECT group_concat(Datum) FROM (SELECT Datum FROM ZebrDat WHERE Kod = ? ORDER BY Datum)"),
                              {nova}),
              db().scalar(QStringLiteral("SELECT group_concat(Datum) FROM (SELECT Datum FROM ZebrDat WHERE Kod = ? ORDER BY Datum)"),
                          {zebricek}));
    EXPECT_EQ(prelozeneRadky(cil), puvodniRadky());
    EXPECT_EQ(puvodniRadky().size(), 8);
    // The players were added into the grouping, which came with them.
    EXPECT_EQ(cil.pocet("TYMSESK"), tymu + 4);
    EXPECT_EQ(radky(cil.db(), QStringLiteral("(SELECT t.TYM || '@' || g.Nazev FROM TYMSESK t JOIN SESKUPEN g "
                                             "ON g.\"Kod seskupeni\" = t.Seskupeni WHERE t.Kod = r.KodTymu)")),
              radky(db(), QStringLiteral("(SELECT t.TYM || '@' || g.Nazev FROM TYMSESK t JOIN SESKUPEN g "
                                         "ON g.\"Kod seskupeni\" = t.Seskupeni WHERE t.Kod = r.KodTymu)")));
    EXPECT_TRUE(otazky.polozene.isEmpty());

    // The same pack once more, read anew (no local codes in it): nothing added.
    QMap<QString, int> pred;
    for (const char* t : {"SeznZebr", "ZebrDat", "Zebricek", "TYMSESK", "SESKUPEN", "LIGY", "SPORTY", "Rozp"})
        pred[QString::fromLatin1(t)] = cil.pocet(t);
    doJineInstalace(cil);
    const TVysledekRozbaleni znovu = rozbal(cil, otazky);
    EXPECT_EQ(znovu.Zebricky, r.Zebricky);
    for (auto it = pred.constBegin(); it != pred.constEnd(); ++it)
        EXPECT_EQ(cil.pocet(it.key().toLatin1().constData()), it.value()) << it.key().toStdString();
    EXPECT_EQ(prelozeneRadky(cil), puvodniRadky());
}

// The players are there already (in a grouping of the same name and sport): they are identified,
// and the questions (asked now: not everything new is added) all come before a write.
TEST_F(RozbalZebrTest, PlayersThereAlreadyAreIdentifiedNotDuplicated)
{
    JinaInstalace cil;
    session().MakeCurrent();
    const int squash = put(cil.db(), "SPORTY", {{"Sport", QStringLiteral("Squash")}}, "Kod");
    const int skupina = put(cil.db(), "SESKUPEN", {{"Nazev", QStringLiteral("Squash - muži")}, {"KSport", squash}}, "Kod seskupeni");
    QList<int> tam;
    for (const char* jmeno : {"Coll, Paul", "Elias, Diego", "Farag, Ali", "Gawad, Karim"})
        tam << put(cil.db(), "TYMSESK", {{"TYM", QString::fromUtf8(jmeno)}, {"Seskupeni", skupina}}, "Kod");
    doJineInstalace(cil);
    const int tymu = cil.pocet("TYMSESK");
    ZebrOtazky otazky(cil.db());
    const TVysledekRozbaleni r = rozbal(cil, otazky, false);
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    ASSERT_EQ(r.Zebricky.size(), 1);
    EXPECT_EQ(cil.pocet("TYMSESK"), tymu);
    EXPECT_EQ(cil.db().scalar(QStringLiteral("SELECT count(*) FROM SESKUPEN WHERE Nazev = 'Squash - muži'")).toInt(), 1);
    // Every row points at the players that were there.
    EXPECT_EQ(cil.db().scalar(QStringLiteral("SELECT count(*) FROM Zebricek WHERE KodTymu IN (?, ?, ?, ?)"),
                              {tam[0], tam[1], tam[2], tam[3]})
                  .toInt(),
              8);
    EXPECT_EQ(prelozeneRadky(cil), puvodniRadky());
    // The league and the ladder were new there: asked about, never inside a transaction.
    EXPECT_TRUE(otazky.polozene.contains(QStringLiteral("%1:PSA World Tour").arg(int(DelLiga)))) << otazky.polozene.join(',').toStdString();
    EXPECT_TRUE(otazky.polozene.contains(QStringLiteral("%1:PSA").arg(int(DelZebricek))));
    EXPECT_FALSE(otazky.vTransakci);
}

// A league left out skips its ladder with all it would bring; a ladder left out likewise.
TEST_F(RozbalZebrTest, LeagueOrLadderLeftOutSkipsTheLadder)
{
    for (TDelam odmitnute : {DelLiga, DelZebricek}) {
        JinaInstalace cil;
        session().MakeCurrent();
        doJineInstalace(cil);
        const int tymu = cil.pocet("TYMSESK"), lig = cil.pocet("LIGY");
        ZebrOtazky otazky(cil.db());
        otazky.odpovedi[odmitnute] = {TOdpovedRozbaleni::Vynechat, 0};
        const TVysledekRozbaleni r = rozbal(cil, otazky, false);
        EXPECT_TRUE(r.Chyba.isEmpty());
        EXPECT_TRUE(r.Zebricky.isEmpty());
        EXPECT_EQ(r.Vynechane, QStringList{QStringLiteral("PSA")});
        EXPECT_EQ(cil.pocet("SeznZebr"), 0);
        EXPECT_EQ(cil.pocet("ZebrDat"), 0);
        EXPECT_EQ(cil.pocet("Zebricek"), 0);
        EXPECT_EQ(cil.pocet("TYMSESK"), tymu);
        // The league's grouping is settled before the league (as for seasons); the players' is not.
        EXPECT_EQ(cil.db().scalar(QStringLiteral("SELECT count(*) FROM SESKUPEN WHERE Nazev = 'Squash - muži'")).toInt(), 0);
        EXPECT_EQ(cil.pocet("LIGY"), lig + (odmitnute == DelLiga ? 0 : 1));
        // Nothing asked after the refusal.
        EXPECT_TRUE(otazky.polozene.last().startsWith(QString::number(int(odmitnute)))) << otazky.polozene.join(',').toStdString();
    }
}

// Listing: the ladder by its league's sport, the span of its dates, and not once chosen.
TEST_F(RozbalZebrTest, ListingFollowsSportDatesAndChoice)
{
    TDataPakovani& pak = session().Cache<TDataPakovani>();
    ZapakujSnimky(session(), pak, snimky);
    const auto kody = [&](const TVyberSeznamu& v) {
        QStringList out;
        for (const TPolozkaSeznamu& p : SeznamZebrickuPaku(session(), pak, v))
            out << QStringLiteral("%1=%2").arg(p.Kod).arg(p.Text);
        return out;
    };
    const QString psa = QStringLiteral("%1=Žebříček: PSA (6.1.2025 - 3.3.2025)").arg(zebricek);
    EXPECT_EQ(kody({}), QStringList{psa});
    TVyberSeznamu v;
    v.Sport = sport;
    EXPECT_EQ(kody(v), QStringList{psa});
    v.Sport = sport + 1000;
    EXPECT_TRUE(kody(v).isEmpty());
    v = {};
    v.Omezit = true;
    v.OdKdy = day(2025, 2, 10);
    v.DoKdy = day(2025, 2, 20);
    EXPECT_EQ(kody(v), QStringList{psa});
    v.OdKdy = day(2025, 4, 1);
    v.DoKdy = day(2025, 4, 30);
    EXPECT_TRUE(kody(v).isEmpty());
    v = {};
    v.VybraneZebricky.insert(zebricek);
    EXPECT_TRUE(kody(v).isEmpty());
    // A season of the same code chosen does not hide the ladder.
    v = {};
    v.Vybrane.insert(zebricek);
    EXPECT_EQ(kody(v), QStringList{psa});
}

// A pack of a season with the ladders of its league (the pack run's "Žebříčky") unpacks as it
// always did: the ladder comes after the season, without being chosen on its own.
TEST_F(RozbalZebrTest, SeasonPackBringsTheLaddersOfItsLeague)
{
    const int sezona = addSeason(sport, QStringLiteral("PSA World Tour 2025"), 2025, liga);
    for (int h : hraci)
        put(db(), "Tymy", {{"Soutez", sezona}, {"KodTymu", h}});
    addMatch(sezona, hraci[0], hraci[1], day(2025, 2, 1), 3, 1);
    TDataPakovani& pak = session().Cache<TDataPakovani>();
    TNastaveniZapakovani n;
    n.Souteze = {sezona};
    n.Zebricky = true;
    const TVysledekZapakovani v = Zapakuj(session(), pak, n);
    ASSERT_EQ(v.Soutezi, 1);
    JinaInstalace cil;
    session().MakeCurrent();
    zapisAPrecti(cil, v);

    TPridatVse vse;
    NoProgress nic;
    const TVysledekRozbaleni r = RozbalSouteze(*cil.S.Data, *cil.pak, {sezona}, {}, vse, nic);
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    EXPECT_EQ(r.Souteze.size(), 1);
    EXPECT_EQ(r.Zebricky.size(), 1);
    EXPECT_EQ(cil.pocet("Zapasy"), 1);
    EXPECT_EQ(prelozeneRadky(cil), puvodniRadky());
    // The season's players are the ladder's: no second copy of them.
    EXPECT_EQ(cil.db().scalar(QStringLiteral("SELECT count(*) FROM TYMSESK WHERE TYM = 'Farag, Ali'")).toInt(), 1);
}
