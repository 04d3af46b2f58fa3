// The match-of-the-week page: its sections, classes, escaping, series texts, the limits of its
// lists and the Windows-1250 file.
#include "platform/text/Text.h"
#include "support/TestData.h"
#include "domain/tips/TipZapasTydne.h"

#include <QDir>
#include <QFile>

namespace {

// Renders the page from a TZapasTydne filled by hand and searches the HTML for the expected cells.
// SetUp stores the sport, the season and three teams in the test database and puts the names and
// codes of the pair into z. Each test adds its lists or balances to z before it calls
// ZapasTydneText. The last test writes the page to a file and reads the raw bytes back.
class TipZapasTydneTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        season = addSeason(sport, QStringLiteral("Liga"));
        a = addTeam(QStringLiteral("A&B <Praha>"), season);
        b = addTeam(QStringLiteral("Beta"), season);
        c = addTeam(QStringLiteral("Gama"), season);
        z.Domaci = QStringLiteral("A&B <Praha>");
        z.Hoste = QStringLiteral("Beta");
        z.Datum = QStringLiteral("15.3.2025");
        z.KodDomacich = a;
        z.KodHostu = b;
    }
    TRadekZapasu zapas(int d, int h, int gd, int gh, double datum, int vysledek = 0)
    {
        TRadekZapasu r;
        r.Pom = 2;
        r.D = d;
        r.H = h;
        r.GD = gd;
        r.GH = gh;
        // Negative home goals make the row an unplayed fixture, so zapas(a, b, -1, -1, d) needs no
        // separate flag.
        r.Odehrano = gd >= 0;
        r.Datum = datum;
        r.Vysledek = vysledek;
        r.Soutez = season;
        return r;
    }
    int sport = 0, season = 0, a = 0, b = 0, c = 0;
    TZapasTydne z;
};

}  // namespace

TEST_F(TipZapasTydneTest, ListsClassesEscapingAndPenalties)
{
    const double d = day(2025, 3, 1);
    TRadekZapasu hlavicka;
    hlavicka.Pom = 1;
    hlavicka.Soutez = season;
    z.Dom = {hlavicka, zapas(a, c, 2, 0, d), zapas(c, a, 1, 1, d + 7), zapas(a, c, 0, 3, d + 14),
             zapas(c, a, 2, 2, d + 21, 0x18)};
    z.Hos = {hlavicka, zapas(b, c, 1, 0, d), zapas(c, b, 1, 0, d + 7)};
    // Index 0 holds the season header, so the positions point at the last match: 4 in Dom, 2 in
    // Hos.
    z.PoziceDom = int(z.Dom.size()) - 1;
    z.PoziceHos = int(z.Hos.size()) - 1;
    const QString t = ZapasTydneText(session(), z);
    EXPECT_TRUE(t.startsWith(QStringLiteral("<html>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("<title>Zápas týdne </title>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<td class=ztymy>A&amp;B &lt;Praha&gt; - Beta</td>")));
    EXPECT_FALSE(t.contains(QStringLiteral("<Praha>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<td class=sout colspan=4>Liga</td>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<td class=vyh>2:0</td>")));  // A won at home
    EXPECT_TRUE(t.contains(QStringLiteral("<td class=ac>1:1</td>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<td class=pro>1:0</td>")));  // Beta lost away
    // The lists run side by side as far as the shorter allows.
    EXPECT_FALSE(t.contains(QStringLiteral("0:3")));
    // With two matches in Hos only the first two rows of Dom appeared. Two more bring out the
    // third and fourth, 0:3 and 2:2, although PoziceHos stays 2.
    z.Hos.push_back(zapas(b, c, 0, 0, d + 8));
    z.Hos.push_back(zapas(b, c, 0, 0, d + 9));
    const QString delsi = ZapasTydneText(session(), z);
    EXPECT_TRUE(delsi.contains(QStringLiteral("<td class=pro>0:3</td>")));
    // The result code 0x18 adds NP to the score, and the row keeps the class of a draw.
    EXPECT_TRUE(delsi.contains(QStringLiteral("<td class=ac>2:2NP</td>")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("</body></html>\r\n")));
}

TEST_F(TipZapasTydneTest, SeriesTextsAndTheMutualLimit)
{
    TBilanceTymu& celkem = z.BilanceDom[0];
    celkem.Serie[1] = 4;       // not lost
    // NejOkno picks the window (3), NejDelka gives its length in the text (6), and the count is
    // read from Okna under the same window: "6 posledních - 5x". All three must agree on index 1.
    celkem.NejOkno[1] = 3;
    celkem.NejDelka[1] = 6;
    celkem.Okna[3][OknoPriznaku[1]] = 5;
    const QString t0 = ZapasTydneText(session(), z);
    EXPECT_TRUE(t0.contains(QStringLiteral("<td class=al>4 neprohráli</td><td class=al>6 posledních - 5x neprohráli</td>")));
    EXPECT_TRUE(t0.contains(QStringLiteral("<td width=\"40\" class=nic>&nbsp;</td>")));
    const double d = day(2020, 1, 1);
    for (int i = 0; i < 30; ++i)
        z.Spolu.push_back(zapas(i % 2 ? a : b, i % 2 ? b : a, i % 3, 1, d + i));
    z.Spolu.push_back(zapas(a, b, -1, -1, d + 40));
    // Rows 0 to 29 are played and row 30 is the unplayed fixture itself.
    z.PoziceSpolu = 30;
    const QString t = ZapasTydneText(session(), z);
    const qsizetype vzajemne = t.indexOf(QStringLiteral("vs. Beta"));
    // Without the heading the index would be -1 and the count below would not start at the mutual
    // list.
    ASSERT_GT(vzajemne, 0);
    EXPECT_EQ(t.mid(vzajemne).count(QStringLiteral("<td class=dar>")), 19);
    EXPECT_TRUE(t.contains(QStringLiteral("<strong>Beta</strong>")));
}

TEST_F(TipZapasTydneTest, FileIsWindows1250AndAFailedWriteSaysSo)
{
    const QString soubor = folder() + QStringLiteral("/Zapas.htm");
    QString chyba;
    ASSERT_TRUE(ZapisZapasTydne(soubor, ZapasTydneText(session(), z), chyba));
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bajty = f.readAll();
    // In Windows-1250 á and ý are the single bytes E1 and FD. The literal is split because the d
    // of "dne" is a hex digit and would be read as part of the escape.
    const qsizetype i = bajty.indexOf("Z\xE1pas t\xFD" "dne");
    EXPECT_GT(i, 0);
    // The folder "chybi" was not created, so the file cannot be opened.
    EXPECT_FALSE(ZapisZapasTydne(folder() + QStringLiteral("/chybi/Zapas.htm"), QStringLiteral("x"), chyba));
    EXPECT_FALSE(chyba.isEmpty());
}
