// Links as stored, ticket parameters, identifiers for page scripts, the odds tolerance, group
// letters, the bookmakers' sites and the queue of tickets to place.
#include "domain/web/WebSazeni.h"
#include "platform/ini/IniFile.h"
#include "support/TestData.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(WebLinksTest, StoredWithoutHttpAndFinalSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.example.org/klub/", "www.example.org/klub"},
        {"https://a.example/b/", "https://a.example/b"},
        {"ftp://x/http://y", "ftp://x/http://y"},
        {"  http://a.example  ", "a.example"},
        {"a.example//", "a.example/"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StoredLinkUrl(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TicketQueueTest, ParametersTypedByTheUser)
{
    // The first letter must be T or K in either case, and it is kept as typed. Characters that do
    // not belong to the number fall out, so "kx5" becomes k5, while a minus sign stays. A letter
    // alone gets the number 0, and any other beginning gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"t 7", "t7"}, {"K-3", "K-3"}, {"z9", ""}, {"T", "T0"}, {"kx5", "k5"}, {"T 2", "T2"}, {"k13", "k13"},
        {"x5", ""}, {"K", "K0"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TicketParameter(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Everything before the first semicolon is replaced. A line without one loses nothing: the
    // parameter is just put in front of it.
    EXPECT_EQ(StakeLineWithParam(QStringLiteral("T1;Vk 100;;2,00"), QStringLiteral("K3")), QStringLiteral("K3;Vk 100;;2,00"));
    EXPECT_EQ(StakeLineWithParam(QStringLiteral("no semicolon"), QStringLiteral("K3")), QStringLiteral("K3no semicolon"));
    // The header line and the stake line of a ticket are marked, an item line is not.
    EXPECT_TRUE(TucnyRadek(QStringLiteral("T 1;;;")));
    EXPECT_TRUE(TucnyRadek(QStringLiteral(";Vk 10")));
    EXPECT_FALSE(TucnyRadek(QStringLiteral("123 ;A - B;1;2,00")));
}

TEST(ScriptIdTest, OnlyPlainIdentifiersGoBareIntoScripts)
{
    // Letters, digits and a short set of signs are accepted. A quote, a bracket, a semicolon or a
    // space could end the value inside a script, so one of them is enough to refuse the id, and an
    // empty id is refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"12345", true}, {"a_b.c#d@e/f=g!h-i", true}, {"1');alert('x", false}, {"", false}, {"a b", false},
        {"x\"y", false}, {"a;b", false},
    };
    for (const auto& [id, ok] : cases)
        EXPECT_EQ(SafeScriptId(QString::fromUtf8(id)), ok) << id;
    // The limit is 200 characters, and 200 itself still passes.
    EXPECT_FALSE(SafeScriptId(QString(201, u'a')));
    EXPECT_TRUE(SafeScriptId(QString(200, u'a')));
    // Other texts are put in double quotes, where an apostrophe needs no change. A double quote
    // and a backslash each get a backslash before them, or they would end or alter the string.
    EXPECT_EQ(ScriptString(QStringLiteral("1');alert('x")), QStringLiteral("\"1');alert('x\""));
    EXPECT_EQ(ScriptString(QStringLiteral("a\"b\\")), QStringLiteral("\"a\\\"b\\\\\""));
}

TEST(PlacementCheckTest, OddsToleranceIsStrict)
{
    // The tolerance is a percentage of the second argument: 10 % of 8.00 is 0.80, and 0.79 either
    // way is within it.
    EXPECT_TRUE(OddsWithinTolerance(8.79, 8.00, 10));
    EXPECT_FALSE(OddsWithinTolerance(8.80, 8.00, 10));
    EXPECT_TRUE(OddsWithinTolerance(7.21, 8.00, 10));
    // The difference must be smaller than the tolerance, so at 0 % even equal odds fail. Odds of 0
    // fail for the same reason, as 10 % of 0 is 0.
    EXPECT_FALSE(OddsWithinTolerance(8.00, 8.00, 0));
    EXPECT_FALSE(OddsWithinTolerance(0, 0, 10));
}

TEST(PlacementCheckTest, GroupLettersFollowTheMarks)
{
    // Letters are given out in order and do not copy the marks: C, C, D, D becomes A, A, B, B. A
    // group is a run of equal neighbours, so a mark that returns after another one starts a new
    // group, as in A, B, A. Items without a mark each get a letter of their own, even side by
    // side.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"C", "C", "D", "D"}, {"A", "A", "B", "B"}},
        {{"A", "B", "A"}, {"A", "B", "C"}},
        {{"B", "B", "A"}, {"A", "A", "B"}},
        {{"", ""}, {"A", "B"}},
        {{"A", "", "A"}, {"A", "B", "C"}},
        {{}, {}},
    };
    for (const auto& [marks, letters] : cases) {
        const auto got = TicketGroupLetters(marks);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, letters) << marks.join(u',').toStdString();
    }
    // Twenty-seven different marks need one letter more than A to Z has, so there is no value
    // rather than a repeated letter. With the last mark removed, the 26 that remain end exactly at
    // Z.
    QStringList many;
    for (int i = 0; i < 27; ++i)
        many.append(QString::number(i));
    EXPECT_FALSE(TicketGroupLetters(many).has_value());
    many.removeLast();
    ASSERT_TRUE(TicketGroupLetters(many).has_value());
    EXPECT_EQ(TicketGroupLetters(many)->last(), QStringLiteral("Z"));
}

TEST(PlacementCheckTest, MethodsByBookmakerName)
{
    const auto cz = ZpusobVsazeni(QStringLiteral("Tipsport"));
    ASSERT_TRUE(cz);
    EXPECT_EQ(cz->Metoda, QStringLiteral("PosliDoTipsportu"));
    EXPECT_FALSE(cz->Slovensko || cz->Polsko);
    // The country at the end of the name sets a flag of its own; the plain name above has neither
    // flag.
    EXPECT_TRUE(ZpusobVsazeni(QStringLiteral("Tipsport SK"))->Slovensko);
    EXPECT_TRUE(ZpusobVsazeni(QStringLiteral("Tipsport PL"))->Polsko);
    EXPECT_EQ(ZpusobVsazeni(QStringLiteral("Fortuna PL"))->Lg, QStringLiteral("PL"));
    EXPECT_EQ(ZpusobVsazeni(QStringLiteral("Synot Tip"))->Metoda, QStringLiteral("PosliDoSynotuNove"));
    // An unknown bookmaker gives no value, so the result must be tested before it is used.
    EXPECT_FALSE(ZpusobVsazeni(QStringLiteral("Neznámá")));
}

class WebSazeniDataTest : public DataTest {};

// Hosts are settings: a row of the settings file replaces the placeholder, the rest stays.
TEST_F(WebSazeniDataTest, BookmakerHostsComeFromTheSettings)
{
    Session& S = session();
    // The settings are moved into the test's own folder, so that writing them below touches no
    // others.
    S.Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
    // The folder has to exist before the settings file can be saved into it.
    QDir().mkpath(folder() + QStringLiteral("/Konfig"));
    // No settings file has been written yet, so the built-in host is used.
    EXPECT_EQ(WebKancelar(S, QStringLiteral("Tipsport"))->Host, QString::fromLatin1(TipsportHostCz));
    IniFile ini(S.Folders.ConfigFile);
    // The value ends with a slash on purpose. Joined with the entry path below, it must still give
    // exactly one slash between them.
    ini.writeString(QStringLiteral("WebKancelare"), QStringLiteral("TipsportPLHost"), QStringLiteral("http://127.0.0.1:8080/"));
    ASSERT_TRUE(ini.save());
    // The bookmaker is asked for again after saving, and the new host is seen without a restart or
    // a reload of the session.
    const auto pl = WebKancelar(S, QStringLiteral("Tipsport PL"));
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->Host + pl->Vstup, QStringLiteral("http://127.0.0.1:8080/webtip-sandbox"));
    EXPECT_FALSE(WebKancelar(S, QStringLiteral("Nikdo")));
    // The country is accepted in small letters; one that has no site gives an empty address.
    const QString fortuna = FortunaSearchUrl(S, QStringLiteral("sk"), QStringLiteral("123"));
    EXPECT_EQ(fortuna, QStringLiteral("https://www.ifortuna.sk/sk/vyhladavanie/index$4763.html?searchValue=123&area=bets"));
    EXPECT_TRUE(FortunaSearchUrl(S, QStringLiteral("DE"), QStringLiteral("1")).isEmpty());
}

// The queue: queued and sent tickets of the series, a dashed line between tickets, header
// lines, item lines and the stake line two above the next header.
TEST_F(WebSazeniDataTest, QueueListsTheSeriesTicketsWithTheirLines)
{
    // Tickets hold only the bookmaker's code, so this row is what the queue gets the name from.
    const int synot = put(db(), "Kancelare", {{"Kancelar", "Synot Tip"}}, "Kod");
    // Sazka decides whether a ticket waits in the queue: 1 does, 0 does not.
    auto ticket = [&](int serie, int sazka, double vklad, double kurs) {
        return put(data->DBTikety, "Tikety",
                   {{"Kancelar", synot}, {"Serie", serie}, {"Sazka", sazka}, {"NVklad", vklad}, {"KURS", kurs}},
                   "KODTIKETU");
    };
    const int t1 = ticket(1, 1, 100, 2.5);
    // This ticket has the right series but is not queued, and the next one is queued in another
    // series. Neither may appear, nor take a number from the tickets that do.
    ticket(1, 0, 50, 3);
    ticket(2, 1, 50, 3);
    const int t2 = ticket(1, 1, 20, 4);
    // Two items for the first ticket and one for the second, so that the positions of the header
    // lines cannot be equally spaced by chance.
    for (const auto& [t, c, d, h] : {std::tuple{t1, "101", "Sparta", "Slavia"}, {t1, "102", "Baník", "Zlín"},
                                     {t2, "201", "Brno", "Jablonec"}})
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", t}, {"CISLOUDALOSTI", c}, {"DOMACI", d}, {"HOSTE", h}, {"Tip", "1"}, {"KURS", 1.6},
             {"DATUM", day(2026, 12, 20)}});
    const TFrontaKVsazeni f = SestavFrontu(session(), 1);
    ASSERT_EQ(f.Tikety.size(), 2);
    EXPECT_EQ(f.Tikety[0].Kod, t1);
    EXPECT_EQ(f.Tikety[1].Kod, t2);
    EXPECT_EQ(f.Tikety[0].Kancelar, QStringLiteral("Synot Tip"));
    // The ticket's row was stored without a date, so this one comes from its items.
    EXPECT_EQ(f.Tikety[0].Datum, day(2026, 12, 20));
    // The first ticket takes a header, two items and a stake line, rows 0 to 3, and the dashes
    // take row 4. The second therefore starts at 5 and ends at 7, with no dashes after it, which
    // makes 8 rows.
    EXPECT_EQ(f.KdeRadek, (QList<int>{0, 5}));
    ASSERT_EQ(f.Radky.size(), 8);
    EXPECT_EQ(f.Radky[0], QStringLiteral("T 1;;;"));
    // The item's odds 1.6 are written with two decimals and a comma, so this line depends on the
    // program's separator.
    EXPECT_EQ(f.Radky[1], QStringLiteral("101 ;Sparta - Slavia;1;1,60"));
    // Only the two ends are compared, the stake and the ticket's odds, which leaves the text
    // between them free to change.
    EXPECT_TRUE(f.Radky[3].startsWith(QStringLiteral(";Vk 100")));
    EXPECT_TRUE(f.Radky[3].endsWith(QStringLiteral(";;2,50")));
    EXPECT_TRUE(f.Radky[4].startsWith(QStringLiteral("---")));
    EXPECT_EQ(f.Radky[5], QStringLiteral("T 2;;;"));
    EXPECT_TRUE(f.Radky[7].startsWith(QStringLiteral(";Vk 20")));
    // The stakes add up to 100 + 20 = 120. The highest win is the sum of stake times odds: 100 ×
    // 2.5 + 20 × 4 = 330.
    EXPECT_TRUE(f.Souhrn.startsWith(QStringLiteral("Vklad: 120,  max. výhra: 330")));
}

}  // namespace
