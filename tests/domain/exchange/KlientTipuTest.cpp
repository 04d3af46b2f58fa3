// The tips service client against the loopback SOAP responder: the signature, the upload and
// its confirmation, the permissions, the counts, the named tips and the tipster list.
#include "domain/exchange/KlientTipu.h"
#include "domain/exchange/SluzbyWeb.h"
#include "support/SoapResponder.h"
#include "support/TestData.h"

#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/TipDeletion.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drives the tips client over real SOAP calls to a local responder and checks both what was sent
// and what was stored. A test queues a reply or fault for a service method, calls the client, then
// reads the recorded calls and the UserT, TipyWeb and Uziv tables. Rozp rows link local matches,
// teams and the competition to the codes the service uses, so a match must get its code before the
// client can pair it. The clock is fixed during each test, and user identity is preset so that
// uploads need not ask for it.
class KlientTipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The fixed moment, noon, decides which matches have started, so it must be in force
        // before a test creates them.
        clock = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
        sport = addSport(QStringLiteral("Fotbal"));
        season = addSeason(sport, QStringLiteral("Liga"));
        // The first argument tells what the code belongs to: 3 the competition, 2 a team, 1 a
        // match.
        master(3, 502, season);
        int pak = 600;
        for (int i = 0; i < 8; ++i) {
            teams[i] = addTeam(QStringLiteral("Tym %1").arg(i), season);
            // Teams 0 to 7 get the codes 601 to 608, kept in teamMaster for building replies and
            // checking requests.
            master(2, ++pak, teams[i]);
            teamMaster[i] = pak;
        }
        k = std::make_unique<TKlientTipu>(session());
        k->Nastav({soap.host(), QStringLiteral("TESTKEY"), QStringLiteral("Z-77"), 3000});
        k->WEBIDUser = 9;
        k->WebNameUser = QStringLiteral("Jan K.");
    }
    void TearDown() override
    {
        // The client works on the session the base class provides, so it goes before the base is
        // torn down. Dropping the clock next ends the fixed time for later tests.
        k.reset();
        clock.reset();
        DataTest::TearDown();
    }

    void master(int co, int pak, int kod) { put(db(), "Rozp", {{"Co", co}, {"PakKod", pak}, {"Kod", kod}}); }
    // A match of two of the teams at a moment, with its master code.
    int match(int home, int away, double when, int pak)
    {
        // The day and the time are stored apart: the whole part of the moment is the date, the
        // fraction goes to Cas. A fraction of 0.25 is 6:00.
        const int m = addMatch(season, teams[home], teams[away], std::floor(when));
        db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {when - std::floor(when), m});
        master(1, pak, m);
        return m;
    }
    void ownTip(int m, const QString& t, bool sent, QVariant hodn = {}, const QString& koment = {})
    {
        // The tip goes through the store's own writing, and the flags are then set directly, so a
        // test can make a tip look sent without an upload. Without a hodn the column becomes NULL,
        // which is different from a rating of 0.
        data->ZapisUzTip(m, 1, t, 0, false, 0, false);
        db().exec(QStringLiteral("UPDATE UserT SET Odeslano = ?, Hodn = ?, K = ? WHERE U = 0 AND Zapas = ?"),
                  {sent, hodn, koment, m});
    }
    int sentCount() { return count(QStringLiteral("UserT"), QStringLiteral("U = 0 AND Odeslano = 1")); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    std::unique_ptr<ztext::FixedClock> clock;
    SoapResponder soap;
    std::unique_ptr<TKlientTipu> k;
    int sport = 0, season = 0;
    int teams[8] = {}, teamMaster[8] = {};
    const double zitra = Today() + 1.75;
};

}  // namespace

// The host setting is asked over https unless it names its scheme, as the update service's
// address is; an empty one is the service's own.
TEST_F(KlientTipuTest, AHostWithoutASchemeIsAskedOverHttps)
{
    session().Folders.ConfigFile = folder() + QStringLiteral("/Zondal9.INI");
    const struct {
        // A missing key and an empty value are separate cases, and both must lead to the service's
        // own host.
        const char* setting;  // nullptr: no key
        const char* host;
    } cases[] = {
        {"tips.example.org", "https://tips.example.org"},
        {" tips.example.org:8080 ", "https://tips.example.org:8080"},
        {"http://plain.example.org", "http://plain.example.org"},
        {"HTTPS://x.example.org/", "HTTPS://x.example.org/"},
        {"", TipsServiceHost},
        {nullptr, TipsServiceHost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        // Starts from no file, or the host of the previous case would still be there when a case
        // writes none.
        QFile::remove(session().Folders.ConfigFile);
        IniFile ini(session().Folders.ConfigFile);
        if (c.setting)
            ini.writeString(QStringLiteral("WebTipy"), QStringLiteral("Host"), QString::fromLatin1(c.setting));
        ini.writeString(QStringLiteral("WebTipy"), QStringLiteral("ID"), QStringLiteral("Z-1"));
        ini.save();
        EXPECT_EQ(NactiNastaveniWebTipu(session()).Host, QString::fromLatin1(c.host));
    }
}

TEST(KlientTipuPodpis, ShortensTheDigestAsTheServiceDoes)
{
    // Each byte loses its leading zero: 0F 00 A1 05 becomes F, 0, A1, 5. The digest has no fixed
    // length for that reason, and a byte of 00 still leaves one digit.
    EXPECT_EQ(ZkratHash(QStringLiteral("0F00A105")), QStringLiteral("F0A15"));
    EXPECT_EQ(ZkratHash(QStringLiteral("000AF0")), QStringLiteral("0AF0"));
    const QString plny = QStringLiteral("A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6E7F8A9BA");
    // No byte here starts with a zero, so nothing is dropped.
    EXPECT_EQ(ZkratHash(plny), plny);
    const QString klic = QStringLiteral("00112233445566778899AABBCCDDEEFF00112233");
    const QString payload = QStringLiteral("<zondal_data_from_user> <id>Z-77</id>");
    // The signature is the SHA-1 of the key followed directly by the payload, in upper-case hex
    // before it is shortened.
    const QString hex = QString::fromLatin1(
        QCryptographicHash::hash((klic + payload).toLatin1(), QCryptographicHash::Sha1).toHex().toUpper());
    EXPECT_EQ(MakeSHA(klic, payload), ZkratHash(hex));
    // SHA-1 has 20 bytes, and each keeps at least one digit.
    EXPECT_GE(MakeSHA(klic, payload).size(), 20);
}

TEST(KlientTipuOdpovedi, ReportCountsAndElementCutting)
{
    struct Case {
        const char* report;
        int accepted, rejected;
    };
    // The first two lines are a heading: in the first case only c is accepted. The rejected count
    // takes in the "Rejected" line itself and what follows, so that line and d give 2. Without
    // that line nothing is accepted and every line counts as rejected.
    for (const Case& c : std::vector<Case>{{"a<br>b<br>c<br>Rejected<br>d<br>", 1, 2},
                                           {"h<br>h<br>Rejected<br>", 0, 1},
                                           {"x<br>y<br>", 0, 2},
                                           {"", 0, 0}}) {
        int a = -1, r = -1;
        SpoctiProtokol(QString::fromLatin1(c.report), a, r);
        EXPECT_EQ(a, c.accepted) << c.report;
        EXPECT_EQ(r, c.rejected) << c.report;
    }
    // An element ends at "/>", so the lone slash inside the quoted x does not cut it short, and
    // text between elements is skipped.
    const QStringList prvky =
        VyrezPrvky(QStringLiteral("<match ID=\"1\"/><match ID=\"2\" x=\"/\"/> junk <match ID=\"3\"/>"), QStringLiteral("<match "));
    EXPECT_EQ(prvky, QStringList({QStringLiteral("<match ID=\"1\"/>"), QStringLiteral("<match ID=\"2\" x=\"/\"/>"),
                                  QStringLiteral("<match ID=\"3\"/>")}));
    const QString dlouhy = QStringLiteral("<bet com=\"") + QString(600, QLatin1Char('a')) + QStringLiteral("\"/>");
    // An element is cut at 500 characters, however long its comment is.
    EXPECT_EQ(VyrezPrvky(dlouhy, QStringLiteral("<bet ")).first().size(), 500);
    // VyrezHlavu also changes its argument: the head is taken out and only the bets remain for the
    // next step.
    QString odpoved = QStringLiteral("<match home_team=\"5\" away_team=\"6\"><bet id_bet=\"1\"/>");
    EXPECT_EQ(VyrezHlavu(odpoved), QStringLiteral("<match home_team=\"5\" away_team=\"6\">"));
    EXPECT_EQ(odpoved, QStringLiteral("<bet id_bet=\"1\"/>"));
}

TEST_F(KlientTipuTest, UploadSendsTheDocumentAndMarksOnlyAfterTheReply)
{
    const int m1 = match(0, 1, zitra, 501), m2 = match(2, 3, zitra, 502), m3 = match(4, 5, zitra, 503),
              m4 = match(6, 7, zitra, 504);
    const int vzata = match(1, 0, zitra, 505);
    ownTip(vzata, QStringLiteral("1"), true);
    // Emptying a tip already sent leaves a note in the deletion file, because the service still
    // holds that tip and must be told.
    data->ZapisUzTip(vzata, 1, QString(), 0, false, 0, false);  // a withdrawal of a sent tip
    ASSERT_TRUE(QFile::exists(TipDeletionFile(session())));
    ownTip(m1, QStringLiteral("12"), false, 5);
    ownTip(m2, QStringLiteral("02"), false, 3, QString(305, QLatin1Char('k')));
    ownTip(m3, QStringLiteral("1"), false);
    ownTip(m4, QStringLiteral("0"), false, 2, QStringLiteral("no script here"));

    soap.fault(QStringLiteral("NactiTipy"), QStringLiteral("down"));
    int ok = -1, ne = -1;
    // A failed call must leave everything as it was, so that the same tips and the withdrawal go
    // out again with the next upload.
    EXPECT_THROW(k->TipyNaWeb(ok, ne), TChybaWebTipu);
    EXPECT_EQ(sentCount(), 0);
    EXPECT_TRUE(QFile::exists(TipDeletionFile(session())));

    soap.reply(QStringLiteral("NactiTipy"), QStringLiteral("a<br>b<br>c<br>Rejected<br>d<br>"));
    k->TipyNaWeb(ok, ne);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ne, 2);
    // All four tips are marked although the report accepts one: the marks follow the arrival of a
    // reply, not its counts. The withdrawal note may go at the same point.
    EXPECT_EQ(sentCount(), 4);
    EXPECT_FALSE(QFile::exists(TipDeletionFile(session())));

    const QList<SoapResponder::Call> calls = soap.calls();
    ASSERT_EQ(calls.size(), 2);
    // The failed upload sent exactly what the next one sent.
    EXPECT_EQ(calls[0].param(QStringLiteral("Vstup")), calls[1].param(QStringLiteral("Vstup")));
    const SoapResponder::Call& c = calls[1];
    EXPECT_EQ(c.path, QStringLiteral("/0/NactiTipy.asmx"));
    EXPECT_TRUE(c.action.endsWith(QStringLiteral("/ZondalTipy/Zondal/NactiTipy"))) << c.action.toStdString();
    const QString doc = c.param(QStringLiteral("Vstup"));
    // The signature covers the document exactly as sent, so changing it after signing would spoil
    // the match.
    EXPECT_EQ(c.param(QStringLiteral("SHAValue")), MakeSHA(QStringLiteral("TESTKEY"), doc));
    // The nick is URL-encoded inside the document: a space becomes a plus and the dot %2E.
    const QString zacatek = QStringLiteral(
        "<zondal_data_from_user> <ver>1.0</ver> <id>Z-77</id> <nick>Jan+K%2E</nick> <num>9</num> <matches> ");
    ASSERT_TRUE(doc.startsWith(zacatek)) << doc.toStdString();
    EXPECT_TRUE(doc.endsWith(QStringLiteral("</matches> </zondal_data_from_user>")));
    const QStringList hry = VyrezPrvky(doc, QStringLiteral("<game"));
    // Four tips and one withdrawal. The withdrawal comes first and carries strength 0.
    ASSERT_EQ(hry.size(), 5) << doc.toStdString();
    EXPECT_TRUE(hry[0].contains(QStringLiteral("id=\"505\"")));
    EXPECT_TRUE(hry[0].endsWith(QStringLiteral("sila=\"0\"/>")));
    // Finds a game by its master code. For an unknown code it returns an empty text, so the
    // expectations below fail instead of reading a wrong game.
    auto hra = [&](int pak) {
        for (const QString& h : hry)
            if (h.contains(QStringLiteral("id=\"%1\"").arg(pak)))
                return h;
        return QString();
    };
    // A tip on either team winning names no single team, so bteam repeats the tip.
    EXPECT_TRUE(hra(501).contains(QStringLiteral("bteam=\"12\" bet=\"12\"")));
    EXPECT_TRUE(hra(501).contains(QStringLiteral("sila=\"5\" />")));
    // The local "02" travels as "20", and bteam is the away team's code, here 604 for team 3.
    EXPECT_TRUE(hra(502).contains(QStringLiteral("bteam=\"%1\" bet=\"20\"").arg(teamMaster[3])));
    // The comment of 305 characters is cut to 300.
    EXPECT_TRUE(hra(502).contains(QStringLiteral("com=\"%1\" sila=\"0\"").arg(QString(300, QLatin1Char('k')))));
    // A NULL Hodn is sent as 0.
    EXPECT_TRUE(hra(503).contains(QStringLiteral("sila=\"0\"")));
    // A comment containing "script" is sent empty, while the tip itself still goes out.
    EXPECT_TRUE(hra(504).contains(QStringLiteral("com=\"\"")));
}

TEST_F(KlientTipuTest, UploadWithoutTipsSendsAnEmptyList)
{
    k->WebNameUser = QStringLiteral("???");
    soap.reply(QStringLiteral("PosliJmeno"), QStringLiteral("<u ID_User=\"12\" NickName=\"Petr%20N\"/>"));
    soap.reply(QStringLiteral("NactiTipy"), QStringLiteral("a<br>b<br>Rejected<br>"));
    int ok = -1, ne = -1;
    k->TipyNaWeb(ok, ne);
    EXPECT_EQ(k->WEBIDUser, 12);
    EXPECT_EQ(k->WebNameUser, QStringLiteral("Petr N"));
    const QString doc = soap.calls().last().param(QStringLiteral("Vstup"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<num>12</num> <matches> </matches> </zondal_data_from_user>"))) << doc.toStdString();
    // For the name request the signed payload is the ID alone.
    EXPECT_EQ(soap.calls().first().param(QStringLiteral("SHAValue")), MakeSHA(QStringLiteral("TESTKEY"), QStringLiteral("Z-77")));
}

TEST_F(KlientTipuTest, PermissionsFollowTheThresholdsAndAreAskedOnce)
{
    QString zprava;
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("1"));
    // One tip is below the limit of 2, and the text for the user is filled only on refusal.
    EXPECT_FALSE(k->WebMuzuPrijimatTipy(&zprava));
    EXPECT_EQ(zprava, QStringLiteral("Aby bylo možné přijímat tipy, je nejprve nutné odeslat alespoň 2 tipů na příštích 8 dní."));
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("3"));
    zprava.clear();
    EXPECT_TRUE(k->WebMuzuPrijimatTipy(&zprava));
    EXPECT_TRUE(zprava.isEmpty());
    // The count of 3 passes the first limit but not the one of 5 for named tips, so the two
    // permissions are kept apart.
    EXPECT_FALSE(k->WebMuzuPrijimatTipyUser(&zprava));
    EXPECT_EQ(zprava, QStringLiteral("Aby bylo možné přijímat tipy jmenovitě od jednotlivých tipujících, je nejprve nutné "
                                     "odeslat alespoň 5 tipů na příštích 8 dní."));
    // A granted permission is remembered: the next question is answered without another call. The
    // refusal above was not kept, or the new count of 3 would not have helped.
    const int asked = soap.count(QStringLiteral("KolikTipu"));
    EXPECT_TRUE(k->WebMuzuPrijimatTipy(&zprava));
    EXPECT_EQ(soap.count(QStringLiteral("KolikTipu")), asked);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("Id_Zondal")), QStringLiteral("Z-77"));
    soap.raw(QStringLiteral("KolikTipu"), 200, "nonsense");
    // The named permission has not been granted yet, so it is asked for again, and a reply that is
    // no number must throw rather than pass as zero tips.
    EXPECT_THROW(k->WebMuzuPrijimatTipyUser(&zprava), TChybaWebTipu);
}

TEST_F(KlientTipuTest, CountsAreStoredInLocalOrientationWithoutTheOwnTip)
{
    // Each match is one situation: the same team order, the reversed order, an own tip not sent, a
    // count made up of the own tip alone, a match already started, and an unreadable count.
    const int stejny = match(0, 1, zitra, 501), krizem = match(2, 3, zitra, 502), neposlany = match(4, 5, zitra, 503),
              nula = match(6, 7, zitra, 504), zacal = match(1, 0, Today() - 1, 505), x = match(3, 2, zitra, 506);
    ownTip(stejny, QStringLiteral("10"), true, 4);
    ownTip(krizem, QStringLiteral("10"), true, 0);
    ownTip(neposlany, QStringLiteral("1"), false, 5);
    ownTip(nula, QStringLiteral("1"), true);
    // An older stored count, which has to disappear once the own tip is taken off the new one.
    put(db(), "TipyWeb", {{"S", season}, {"Z", nula}, {"T", 1}, {"Q1", 4}});
    put(db(), "TipyWeb", {{"S", season}, {"Z", zacal}, {"T", 1}, {"Q1", 9}});
    // h and a are indexes of teams, so swapping them in a call makes the service list the match
    // the other way round.
    auto prvek = [&](int id, int h, int a, const QString& t, const QString& tail = QStringLiteral("com=\"1\" sil=\"2\" id_bet=\"1\"")) {
        return QStringLiteral("<match ID=\"%1\" Comp=\"502\" H=\"%2\" A=\"%3\" %4 %5/>")
            .arg(id).arg(teamMaster[h]).arg(teamMaster[a]).arg(t, tail);
    };
    // These add up to 11 tips, so 10 remain once a sent own tip is taken off.
    const QString counts = QStringLiteral("t1=\"1\" t10=\"3\" t0=\"0\" t02=\"2\" t2=\"4\" t12=\"1\"");
    const QString jen1 = QStringLiteral("t1=\"1\" t10=\"0\" t0=\"0\" t02=\"0\" t2=\"0\" t12=\"0\"");
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("2"));
    soap.reply(QStringLiteral("VsechnyTipy"),
               prvek(501, 0, 1, counts) + prvek(502, 3, 2, counts) + prvek(503, 4, 5, jen1) + prvek(504, 6, 7, jen1)
                   + prvek(505, 1, 0, counts) + prvek(506, 3, 2, QStringLiteral("t1=\"x\" t10=\"0\" t0=\"2\" t02=\"0\" t2=\"0\" t12=\"0\""))
                   + QStringLiteral("<match ID=\"abc\" Comp=\"502\" H=\"601\" A=\"602\" %1 id_bet=\"1\"/>").arg(counts)
                   + prvek(501, 0, 1, counts, QStringLiteral("com=\"0\" sil=\"0\" id_bet=\"2\"")));
    int z = -1, t = -1, kom = -1, h = -1;
    k->TipyZWebu(z, t, kom, h);
    auto q = [&](int m) {
        QList<int> v;
        for (const char* c : {"Q1", "Q10", "Q0", "Q02", "Q2", "Q12", "K", "H"})
            v << value(QStringLiteral("SELECT %1 FROM TipyWeb WHERE S = ? AND Z = ? AND T = 1").arg(QLatin1String(c)),
                       {season, m}).toInt();
        return v;
    };
    // The own tip was rated, so one rating also leaves the sum of ratings: sil 2 becomes H 1.
    EXPECT_EQ(q(stejny), QList<int>({1, 2, 0, 2, 4, 1, 1, 1}));   // own "10" out of t10, rated
    // Reversing swaps Q1 with Q2 and Q10 with Q02. The own rating of 0 does not count as one, so H
    // stays 2.
    EXPECT_EQ(q(krizem), QList<int>({4, 1, 0, 3, 1, 1, 1, 2}));   // Q1 = t2, own "10" out of t02
    // The own tip was not sent, so the service cannot have counted it and nothing is taken off.
    EXPECT_EQ(q(neposlany), QList<int>({1, 0, 0, 0, 0, 0, 1, 2}));
    // 1 - 1 leaves no tips, so the old row is removed rather than kept with zeros.
    EXPECT_EQ(count(QStringLiteral("TipyWeb"), QStringLiteral("Z = ?"), {nula}), 0);
    EXPECT_EQ(q(zacal), QList<int>({1, 3, 0, 2, 4, 1, 1, 2}));    // started: updated
    // An unreadable t1 becomes 0, and the rest of the match is still used.
    EXPECT_EQ(q(x), QList<int>({0, 0, 2, 0, 0, 0, 1, 2}));
    EXPECT_EQ(value(QStringLiteral("SELECT D FROM TipyWeb WHERE Z = ?"), {krizem}).toInt(), teams[2]);
    // The started match is stored but left out of all four totals, and the removed one adds
    // nothing: stejny, krizem, neposlany and x remain.
    EXPECT_EQ(z, 4);
    EXPECT_EQ(t, 10 + 10 + 1 + 2);
    EXPECT_EQ(kom, 4);
    EXPECT_EQ(h, 1 + 2 + 2 + 2);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("ID_Comp")), QStringLiteral("-1"));
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("id_user")), QStringLiteral("9"));
}

TEST_F(KlientTipuTest, BadCountRepliesStoreNothing)
{
    match(0, 1, zitra, 501);
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("9"));
    for (const QByteArray& body : {QByteArray(), QByteArray("no xml at all")}) {
        soap.raw(QStringLiteral("VsechnyTipy"), 200, body);
        int z = -1, t = -1, kom = -1, h = -1;
        k->TipyZWebu(z, t, kom, h);
        // The totals are set to zero even when the reply is useless, so a caller never sees the -1
        // it started with.
        EXPECT_EQ(z + t + kom + h, 0);
        EXPECT_EQ(count(QStringLiteral("TipyWeb")), 0);
    }
    QString zprava;
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("1"));
    // k already holds its permission and would not ask again, so a fresh client is needed to meet
    // the refusal.
    TKlientTipu novy(session());
    novy.Nastav(k->Nastaveni());
    int z = -1, t = -1, kom = -1, h = -1;
    novy.TipyZWebu(z, t, kom, h, &zprava);
    EXPECT_FALSE(zprava.isEmpty());
    // Still the two calls from the loop: a refused client does not ask for the counts.
    EXPECT_EQ(soap.count(QStringLiteral("VsechnyTipy")), 2);
}

TEST_F(KlientTipuTest, NamedTipsOfAMatch)
{
    const int m = match(0, 1, zitra, 501);
    // Tips of an ignored tipster are not stored, yet his name is brought up to date.
    put(db(), "Uziv", {{"ID", 30}, {"Name", QStringLiteral("Stary")}, {"Ignor", true}});
    // User 77 is absent from the reply, so this stored tip must be gone afterwards.
    put(db(), "UserT", {{"U", 77}, {"Sablona", -1}, {"Zapas", m}, {"Sazka", 1}, {"Tip", QStringLiteral("1")}});
    ownTip(m, QStringLiteral("2"), true);
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("5"));
    auto bet = [](int u, const char* name, const char* tip, const char* sila = "4") {
        return QStringLiteral("<bet id_bet=\"1\" user_ID=\"%1\" name=\"%2\" tip=\"%3\" com=\"Dobr%C3+tip\" sila=\"%4\" />")
            .arg(u).arg(QLatin1String(name), QLatin1String(tip), QLatin1String(sila));
    };
    const QString hlava = QStringLiteral("<match home_team=\"%1\" away_team=\"%2\">");
    // The bet of user 9 is the user's own under the web ID and must not come in as a tipster's.
    // The last bet has no numeric user ID and is skipped.
    soap.reply(QStringLiteral("TipyKZapasu"), hlava.arg(teamMaster[0]).arg(teamMaster[1]) + bet(9, "Ja", "1") + bet(30, "Novy", "1")
                                                  + bet(31, "Karel+B", "20") + bet(32, "Zdenek", "10", "x")
                                                  + QStringLiteral("<bet id_bet=\"1\" user_ID=\"q\" name=\"Q\" tip=\"1\"/>"));
    k->TipyZWebuZapas(m);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDMatch")), QStringLiteral("501"));
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDuser")), QStringLiteral("-1"));
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 77")), 0);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 9 OR U = 30")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Uziv WHERE ID = 30")).toString(), QStringLiteral("Novy"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Uziv WHERE ID = 31")).toString(), QStringLiteral("Karel B"));
    // The service's "20" is stored in the local spelling "02".
    EXPECT_EQ(value(QStringLiteral("SELECT Tip FROM UserT WHERE U = 31")).toString(), QStringLiteral("02"));
    EXPECT_EQ(value(QStringLiteral("SELECT Hodn FROM UserT WHERE U = 31")).toInt(), 4);
    // An unreadable strength is stored as -1, and the tip is kept.
    EXPECT_EQ(value(QStringLiteral("SELECT Hodn FROM UserT WHERE U = 32")).toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("SELECT Sablona FROM UserT WHERE U = 31")).toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("SELECT D FROM UserT WHERE U = 31")).toInt(), teams[0]);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 0")), 1);  // the own tip stays

    // The server's order crossed: the tips are mirrored.
    soap.reply(QStringLiteral("TipyKZapasu"), hlava.arg(teamMaster[1]).arg(teamMaster[0]) + bet(31, "Karel", "1") + bet(32, "Zdenek", "10"));
    k->TipyZWebuZapas(m);
    // With the teams swapped, "1" becomes "2" and "10" becomes "02".
    EXPECT_EQ(value(QStringLiteral("SELECT Tip FROM UserT WHERE U = 31")).toString(), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT Tip FROM UserT WHERE U = 32")).toString(), QStringLiteral("02"));
    // Teams that do not fit leave the stored tips.
    soap.reply(QStringLiteral("TipyKZapasu"), hlava.arg(teamMaster[4]).arg(teamMaster[0]));
    k->TipyZWebuZapas(m);
    // The tips of 31 and 32 survive, so the teams are checked before anything is deleted.
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U > 0")), 2);
}

TEST_F(KlientTipuTest, TipsOfATipsterKeepThoseOfStartedMatches)
{
    // 0.25 of a day is 6:00, before the fixed noon, so this match has started.
    const int zacal = match(0, 1, Today() + 0.25, 501), pozdeji = match(2, 3, zitra, 502), dalsi = match(4, 5, zitra, 503);
    put(db(), "Uziv", {{"ID", 40}, {"Name", QStringLiteral("Eva")}, {"Kdy", Today() - 0.5}});
    for (int m : {zacal, pozdeji})
        put(db(), "UserT", {{"U", 40}, {"Sablona", -1}, {"Zapas", m}, {"Sazka", 1}, {"Tip", QStringLiteral("1")}, {"Dat", Today()}});
    // The first bet names the teams in reverse, so its "20" ends up as "10" below. Match 999 is
    // unknown here and the third bet has id_bet 2, so one tip is stored.
    soap.reply(QStringLiteral("TipyKZapasu"),
               QStringLiteral("<match Name=\"Eva+N\"><bet id=\"503\" h=\"%1\" a=\"%2\" tip=\"20\" com=\"\" sila=\"2\" id_bet=\"1\"/>"
                              "<bet id=\"999\" h=\"%1\" a=\"%2\" tip=\"1\" id_bet=\"1\"/>"
                              "<bet id=\"503\" h=\"%2\" a=\"%1\" tip=\"1\" id_bet=\"2\"/>")
                   .arg(teamMaster[5]).arg(teamMaster[4]));
    EXPECT_EQ(k->TipyZWebuUzivatel(40), 1);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDuser")), QStringLiteral("40"));
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 40 AND Zapas = ?"), {zacal}), 1);
    // This match is still to come and is missing from the reply, so the tip counts as withdrawn.
    // The tip on the started match stays although it is missing too.
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 40 AND Zapas = ?"), {pozdeji}), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Tip FROM UserT WHERE U = 40 AND Zapas = ?"), {dalsi}).toString(), QStringLiteral("10"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Uziv WHERE ID = 40")).toString(), QStringLiteral("Eva N"));
    // The time of reading is set just past the tipster's Kdy, by about a hundredth of a second,
    // not to the current moment.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT KdyNacteno FROM Uziv WHERE ID = 40")).toDouble(), Today() - 0.5 + 0.0000001);
    // 0 is the user's own row, for which nothing is fetched.
    EXPECT_EQ(k->TipyZWebuUzivatel(0), 0);
    soap.fault(QStringLiteral("TipyKZapasu"), QStringLiteral("down"));
    // Here a fault gives 0 instead of an exception, unlike the upload and the tipster list.
    EXPECT_EQ(k->TipyZWebuUzivatel(40), 0);
}

TEST_F(KlientTipuTest, TipsterListCountsNewerTips)
{
    const double kdy = ztext::toDayNumber(QDateTime(QDate(2026, 5, 9), QTime(18, 30, 0)));
    put(db(), "Uziv", {{"ID", 50}, {"Name", QStringLiteral("Ota")}, {"Kdy", kdy}});
    put(db(), "Uziv", {{"ID", 51}, {"Name", QStringLiteral("Iva")}, {"Kdy", kdy}});
    put(db(), "Uziv", {{"ID", 0}, {"Name", QStringLiteral("Ja")}, {"Kdy", 1.0}});
    // The first time equals the stored one and is not newer; the second is a minute later and is
    // the one counted. ID 9 is the user and gets no row, an unreadable ID is skipped, and a new
    // tipster with an unreadable time is added but not counted.
    soap.reply(QStringLiteral("Uzivatele"),
               QStringLiteral("<user nick=\"Ota+X\" ID=\"50\" last=\"9.5.2026 18:30:00\"/>"
                              "<user nick=\"Iva\" ID=\"51\" last=\"9.5.2026 18:31:00\"/>"
                              "<user nick=\"Ja\" ID=\"9\" last=\"10.5.2026 10:00:00\"/>"
                              "<user nick=\"Bad\" ID=\"x\" last=\"10.5.2026 10:00:00\"/>"
                              "<user nick=\"Nova\" ID=\"52\" last=\"neni datum\"/>"));
    EXPECT_EQ(k->WebUzivatele(), 1);
    // Without a newer time the new nick is not taken over either.
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Uziv WHERE ID = 50")).toString(), QStringLiteral("Ota"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Uziv WHERE ID = 52")).toString(), QStringLiteral("Nova"));
    EXPECT_EQ(count(QStringLiteral("Uziv"), QStringLiteral("ID = 9")), 0);
    // The user's entry in the list must not move the time in row 0.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Kdy FROM Uziv WHERE ID = 0")).toDouble(), 1.0);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDSoutez")), QStringLiteral("-1"));
    soap.fault(QStringLiteral("Uzivatele"), QStringLiteral("down"));
    EXPECT_THROW(k->WebUzivatele(), TChybaWebTipu);
}

TEST_F(KlientTipuTest, NicknameOfTheUser)
{
    struct Case {
        const char* reply;
        int id;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{"<x ID_User=\"14\" NickName=\"Jan%20K\"/>", 14, "Jan K"},
                                           {"<x ID_User=\"14\" NickName=\"Z-77\"/>", 14, "???"},
                                           {"<x ID_User=\"-1\" NickName=\"Jan\"/>", -1, "???"},
                                           {"<x ID_User=\"a\" NickName=\"Jan\"/>", -1, "???"}}) {
        soap.reply(QStringLiteral("PosliJmeno"), QString::fromLatin1(c.reply));
        k->UserWeb();
        EXPECT_EQ(k->WEBIDUser, c.id) << c.reply;
        EXPECT_EQ(k->WebNameUser, QString::fromLatin1(c.name)) << c.reply;
    }
    soap.fault(QStringLiteral("PosliJmeno"), QStringLiteral("down"));
    k->WEBIDUser = 5;
    k->UserWeb();
    // A fault does not throw here, but the old ID must not survive it.
    EXPECT_EQ(k->WEBIDUser, -1);

    QString zprava;
    // The reply is a sentence, and its wording decides between a taken name and success.
    soap.reply(QStringLiteral("ZmenJmeno"), QStringLiteral("Jméno již používá někdo"));
    EXPECT_FALSE(k->WebZmenJmeno(QStringLiteral("Jan <K>"), &zprava));
    EXPECT_EQ(zprava, QStringLiteral("Zadané jméno již používá jiný uživatel!"));
    const SoapResponder::Call c = soap.calls().last();
    // The angle brackets are replaced by hyphens before encoding, which then turns them into %2D.
    EXPECT_EQ(c.param(QStringLiteral("NoveJmeno")), QStringLiteral("Jan+%2DK%2D"));
    // The payload is the ID joined with the name as encoded, with nothing between them.
    EXPECT_EQ(c.param(QStringLiteral("SHAValue")), MakeSHA(QStringLiteral("TESTKEY"), QStringLiteral("Z-77Jan+%2DK%2D")));
    zprava.clear();
    soap.reply(QStringLiteral("ZmenJmeno"), QStringLiteral("Jméno bylo změněno"));
    EXPECT_TRUE(k->WebZmenJmeno(QStringLiteral("Jan"), &zprava));
    EXPECT_TRUE(zprava.isEmpty());
    soap.fault(QStringLiteral("ZmenJmeno"), QStringLiteral("down"));
    // A failed call reports that the name was not changed and does not throw.
    EXPECT_FALSE(k->WebZmenJmeno(QStringLiteral("Jan"), &zprava));
}
