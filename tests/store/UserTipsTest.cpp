// The user's tips: storing, withdrawing (delete.tmp), the exchange of sides, the default tip
// settings and the upload list of the tips web service.
#include "support/TestData.h"

#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the tip calls of the data module against a pinned clock and a match with known master
// codes, so whole upload entries can be compared letter by letter. Tips go in through ZapisUzTip,
// directly or by way of tip(), and come back through UzTip, table counts, VratTipyXML and the
// deletion file. An upload takes two calls: VratTipyXML builds the list and fills a
// TTipyKOdeslani, from which PotvrdOdeslaniTipu settles those tips and deletions. The template
// number in the session decides which tips are seen, so TearDown restores it.
class UserTipsTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Must precede matchAt, which is given times relative to Today(). At noon, Now() plus or
        // minus one minute stays on the same day.
        clock = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
        sport = addSport(QStringLiteral("Fotbal"));
        season = addSeason(sport, QStringLiteral("Liga"));
        home = addTeam(QStringLiteral("Domaci"), season);
        away = addTeam(QStringLiteral("Hoste"), season);
        zapas = matchAt(Today() + 1);
        // Co is 1 for a match, 3 for a season and 2 for a team. The four PakKod values reappear as
        // id, comp, h and a in the game entries.
        master(1, 501, zapas);
        master(3, 502, season);
        master(2, 503, home);
        master(2, 504, away);
    }
    void TearDown() override
    {
        Ses().Choice.TipTemplate = sablona;
        clock.reset();
        DataTest::TearDown();
    }

    // Splits a day number into the date and the time of day: noon has the fraction 0.5, which goes
    // to Cas. The new match has no Rozp row until master() is called for it.
    int matchAt(double when)
    {
        const int m = addMatch(season, home, away, std::floor(when));
        db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {when - std::floor(when), m});
        return m;
    }
    void master(int co, int pak, int kod) { put(db(), "Rozp", {{"Co", co}, {"PakKod", pak}, {"Kod", kod}}); }
    // A tip row as the tipping windows leave it.
    void tip(int m, const QString& t, int sazka = 1, std::initializer_list<std::pair<const char*, QVariant>> more = {})
    {
        // The row has to exist before the updates. Their WHERE names no template, so extra columns
        // also reach other templates' rows with the same match and bet type.
        data->ZapisUzTip(m, sazka, t, 0, false, 0, false);
        for (const auto& [f, v] : more)
            db().exec(QStringLiteral("UPDATE UserT SET %1 = ? WHERE Zapas = ? AND Sazka = ?").arg(QLatin1String(f)),
                      {v, m, sazka});
    }
    QByteArray deletionFile()
    {
        QFile f(TipDeletionFile(Ses()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<ztext::FixedClock> clock;
    const int sablona = Ses().Choice.TipTemplate;
    int sport = 0, season = 0, home = 0, away = 0, zapas = 0;
};

}  // namespace

TEST_F(UserTipsTest, StoresReadsAndEvaluatesTips)
{
    bool vysel = true;
    EXPECT_EQ(data->UzTip(zapas, 1, vysel), QStringLiteral(" "));
    EXPECT_TRUE(vysel);  // left as the caller set it

    data->ZapisUzTip(zapas, 1, QStringLiteral("1"), 0, false, 0, false);
    // Season and teams were not passed in; the stored row must have taken them from the match.
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 0 AND Zapas = ? AND S = ? AND D = ? AND H = ?"),
                    {zapas, season, home, away}),
              1);
    vysel = true;
    EXPECT_EQ(data->UzTip(zapas, 1, vysel), QStringLiteral("1"));
    EXPECT_FALSE(vysel);
    // Another template sees nothing.
    Ses().Choice.TipTemplate = sablona + 3;
    EXPECT_EQ(data->UzTip(zapas, 1, vysel), QStringLiteral(" "));
    Ses().Choice.TipTemplate = sablona;

    // Re-evaluating all rows of the played match keeps every tip and writes its evaluation.
    data->ZapisUzTip(zapas, 2, QStringLiteral("2"), 0, false, 0, false);
    const int vysl = 1;
    // Bet type 0 with the last argument true addresses both rows. The empty text deletes nothing
    // here, unlike in a call with that argument false.
    data->ZapisUzTip(zapas, 0, QString(), vysl, true, 0, true);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Odehrano = 1")), 2);
    const QString t1 = TipResultText(vysl, u"1", true, 0), t2 = TipResultText(vysl, u"2", true, 0);
    // Two different texts cannot both be True, so a flag that is set for whatever tip fails one of
    // the checks below.
    EXPECT_NE(t1, t2);
    vysel = false;
    EXPECT_EQ(data->UzTip(zapas, 1, vysel), QStringLiteral("1"));
    EXPECT_EQ(vysel, t1 == QLatin1String("True"));
    data->UzTip(zapas, 2, vysel);
    EXPECT_EQ(vysel, t2 == QLatin1String("True"));
}

TEST_F(UserTipsTest, WithdrawingSentTipsAppendsDeletionEntries)
{
    // Never sent: the row goes and delete.tmp is not touched.
    tip(zapas, QStringLiteral("1"));
    // The single space that UzTip returns for no tip withdraws a tip just as an empty string does.
    data->ZapisUzTip(zapas, 1, QStringLiteral(" "), 0, false, 0, false);
    EXPECT_EQ(count(QStringLiteral("UserT")), 0);
    EXPECT_FALSE(QFile::exists(TipDeletionFile(Ses())));

    const int druhy = matchAt(Today() + 2);
    tip(zapas, QStringLiteral("1"), 1, {{"Odeslano", true}});
    tip(druhy, QStringLiteral("2"), 1, {{"Odeslano", true}});
    data->ZapisUzTip(zapas, 1, QString(), 0, false, 0, false);
    data->ZapisUzTip(druhy, 1, QString(), 0, false, 0, false);
    EXPECT_EQ(count(QStringLiteral("UserT")), 0);
    const QByteArray e1 = "<game id=\"501\" comp=\"502\" h=\"503\" a=\"504\" bet_id=\"1\" bteam=\"-1\" bet=\"-1\" com=\"\" sila=\"0\"/>";
    // This match has no Rozp row, so its id is 0, while the season and the teams still get their
    // codes.
    const QByteArray e2 = "<game id=\"0\" comp=\"502\" h=\"503\" a=\"504\" bet_id=\"1\" bteam=\"-1\" bet=\"-1\" com=\"\" sila=\"0\"/>";
    EXPECT_EQ(deletionFile(), e1 + e2);

    // The pending deletions lead the upload list; confirming the upload removes them.
    TData::TTipyKOdeslani odeslane;
    EXPECT_EQ(data->VratTipyXML(&odeslane), QString::fromLatin1(e1 + e2));
    data->PotvrdOdeslaniTipu(odeslane);
    EXPECT_FALSE(QFile::exists(TipDeletionFile(Ses())));
}

TEST_F(UserTipsTest, AWithdrawalThatCannotBeRecordedKeepsTheRow)
{
    tip(zapas, QStringLiteral("1"), 1, {{"Odeslano", true}});
    ASSERT_TRUE(QDir().mkdir(TipDeletionFile(Ses())));  // a folder in the way
    // The row must survive a failed record: without it nothing would be left from which the
    // withdrawal could be repeated.
    EXPECT_THROW(data->ZapisUzTip(zapas, 1, QString(), 0, false, 0, false), Vyj);
    EXPECT_EQ(count(QStringLiteral("UserT")), 1);
}

TEST_F(UserTipsTest, UploadListsSendableTipsOnly)
{
    // Hodn goes out as sila and K as com. The ampersand becomes an underscore and that is encoded,
    // so x&y arrives as x%5Fy.
    tip(zapas, QStringLiteral("1"), 1, {{"Hodn", 5}, {"K", QStringLiteral("x&y")}});
    const int m0 = matchAt(Now() + 1.0 / 1440);   // starts in a minute: sent
    tip(m0, QStringLiteral("0"), 0, {{"Hodn", 3}});
    const int m02 = matchAt(Today() + 3);
    tip(m02, QStringLiteral("02"));
    const int m12 = matchAt(Today() + 3);
    tip(m12, QStringLiteral("12"));
    master(1, 601, m0);
    master(1, 602, m02);
    master(1, 603, m12);
    // Left out: odds type 2, no master code, a started match, NeOdeslat, another template.
    tip(zapas, QStringLiteral("2"), 2);
    tip(matchAt(Today() + 1), QStringLiteral("1"));
    const int zacal = matchAt(Now() - 1.0 / 1440);
    // With a master code in place, the start a minute ago is what keeps this match off the list.
    master(1, 604, zacal);
    tip(zacal, QStringLiteral("1"));
    const int nechci = matchAt(Today() + 1);
    master(1, 605, nechci);
    tip(nechci, QStringLiteral("1"), 1, {{"NeOdeslat", true}});
    Ses().Choice.TipTemplate = sablona + 4;
    tip(m02, QStringLiteral("1"));
    Ses().Choice.TipTemplate = sablona;

    TData::TTipyKOdeslani odeslane;
    const QString xml = data->VratTipyXML(&odeslane);
    const QString spolecne = QStringLiteral(" comp=\"502\" h=\"503\" a=\"504\" bet_id=\"1\"");
    // Earlier matches come first: today's 601, tomorrow's 501, then the two in three days. Tip 1
    // gives the home code with bet 1 and 02 the away code with bet 20, while 0 and 12 stand in
    // both attributes themselves.
    EXPECT_EQ(xml, QStringLiteral("<game id=\"601\"") + spolecne + QStringLiteral(" bteam=\"0\" bet=\"0\" com=\"\" sila=\"0\" />")
                       + QStringLiteral("<game id=\"501\"") + spolecne
                       + QStringLiteral(" bteam=\"503\" bet=\"1\" com=\"x%5Fy\" sila=\"5\" />")
                       + QStringLiteral("<game id=\"602\"") + spolecne
                       + QStringLiteral(" bteam=\"504\" bet=\"20\" com=\"\" sila=\"0\" />")
                       + QStringLiteral("<game id=\"603\"") + spolecne
                       + QStringLiteral(" bteam=\"12\" bet=\"12\" com=\"\" sila=\"0\" />"));
    // Building the list marks nothing; confirming marks exactly the listed rows.
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Odeslano = 1")), 0);
    EXPECT_EQ(odeslane.Radky.size(), 4u);
    data->PotvrdOdeslaniTipu(odeslane);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Odeslano = 1")), 4);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Odeslano = 1 AND Zapas = ? AND Sablona = ?"), {m02, sablona + 4}), 0);
}

TEST_F(UserTipsTest, LongCommentsAreCutAndEncoded)
{
    // The comment has 302 characters and is cut to 300: 299 letters and the space, which is
    // encoded as a plus sign.
    tip(zapas, QStringLiteral("1"), 1, {{"K", QString(299, QLatin1Char('a')) + QStringLiteral(" bc")}});
    const QString xml = data->VratTipyXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("com=\"") + QString(299, QLatin1Char('a')) + QStringLiteral("+\""))) << xml.toStdString();
}

TEST_F(UserTipsTest, ConfirmingKeepsDeletionsAddedDuringTheUpload)
{
    tip(zapas, QStringLiteral("1"), 1, {{"Odeslano", true}});
    data->ZapisUzTip(zapas, 1, QString(), 0, false, 0, false);
    TData::TTipyKOdeslani odeslane;
    data->VratTipyXML(&odeslane);
    const QByteArray prvni = deletionFile();
    AppendTipDeletion(Ses(), 7, 8, 9, 10);
    // What stands behind the listed part is the late entry alone; it has to wait for the next
    // upload.
    const QByteArray pozdejsi = deletionFile().mid(prvni.size());
    data->PotvrdOdeslaniTipu(odeslane);
    EXPECT_EQ(deletionFile(), pozdejsi);
}

TEST_F(UserTipsTest, AnUnreadableDeletionFileGivesNoList)
{
    ASSERT_TRUE(QDir().mkdir(TipDeletionFile(Ses())));
    // A sendable tip is there, so a list without the deletions could be built; the call must throw
    // instead.
    tip(zapas, QStringLiteral("1"));
    EXPECT_THROW(data->VratTipyXML(), Vyj);
}

TEST_F(UserTipsTest, ExchangeOfSidesMirrorsTipsOnce)
{
    tip(zapas, QStringLiteral("1"), 1);
    tip(zapas, QStringLiteral("02"), 2);
    tip(zapas, QStringLiteral("0"), 3);
    tip(zapas, QStringLiteral("12"), 4);
    db().exec(QStringLiteral("UPDATE Zapasy SET KodDom = ?, KodHos = ? WHERE KodZapasu = ?"), {away, home, zapas});
    // The second round must change nothing, or a repeated call would turn mirrored tips back. 1
    // becomes 2 and 02 becomes 10, whereas 0 and 12 are symmetrical and keep their old D and H.
    for (int i = 0; i < 2; ++i) {
        data->ProhodUzTip(zapas);
        EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Sazka = 1 AND Tip = '2' AND D = ? AND H = ?"), {away, home}), 1);
        EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Sazka = 2 AND Tip = '10' AND D = ?"), {away}), 1);
        EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("Sazka IN (3, 4) AND D = ? AND H = ?"), {home, away}), 2);
    }
}

TEST_F(UserTipsTest, DefaultTipSettings)
{
    const int s = addSport(QStringLiteral("Tenis"));
    db().exec(QStringLiteral("DELETE FROM NastTip WHERE Sport = ?"), {s});
    EXPECT_EQ(data->VratDefTipovani(s, 0), 0);
    const auto set = [&](const QString& nazev) {
        return put(db(), "NastTip", {{"Sport", s}, {"Nazev", nazev}}, "Kod");
    };
    const int a = set(QStringLiteral("Dvouhra"));
    const int vychozi = set(QStringLiteral("Standard - výchozí"));
    const int ctyrhra = set(QStringLiteral("Čtyřhra"));
    const int b = set(QStringLiteral("Jiná"));
    EXPECT_EQ(data->VratDefTipovani(s, 2723), ctyrhra);
    EXPECT_EQ(data->VratDefTipovani(s, 2722), ctyrhra);
    EXPECT_EQ(data->VratDefTipovani(s, 1), vychozi);
    db().exec(QStringLiteral("DELETE FROM NastTip WHERE Kod = ?"), {vychozi});
    // With the default gone, the last set added is chosen, not the first and not Čtyřhra.
    EXPECT_EQ(data->VratDefTipovani(s, 1), b);
    (void)a;
}
