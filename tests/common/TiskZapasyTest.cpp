/*
 * Prints the tipping window's match lists and compares what lands in a text file or on a recording
 * printer with the expected lines. A test usually fills one season, opens a list query in a fake
 * window, scripts the print dialog and then calls the print function; the script has to come first
 * because the dialog opens inside that call. Printing starts at the query's current row, so moving
 * the query decides where the list begins.
 */
#include "PrintSupport.h"

#include "common/Lookups.h"
#include "common/Odds.h"
#include "common/PackedFields.h"
#include "common/PredTisk.h"
#include "common/Preview.h"
#include "common/Rusit.h"
#include "common/SportPom.h"
#include "platform/text/Text.h"
#include "shell/Globals.h"
#include "shell/Sousede.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <map>

// googletest finds this overload by argument-dependent lookup, so it has to be in QString's own
// global namespace and not in the unnamed one below; failed comparisons then show readable text.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct FakeTipovani : QWidget, TTipovaniOkno {
    int sport = 1;
    int SoutezKodSport() override { return sport; }
};

// Decodes the CP1250 file and splits it at CRLF, dropping the empty piece after the last CRLF but
// keeping blank lines inside. A missing file and an empty one both give an empty list.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = ztext::fromCp1250(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines) {
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
    }
    return lines;
}

// Cells padded to their widths in characters, the last one's blanks cut as fileLines does.
QString cells(const QList<int>& widths, const QStringList& texts)
{
    QString s;
    for (int i = 0; i < texts.size(); ++i)
        s += texts[i].leftJustified(widths[i], QLatin1Char(' '), true);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Eight characters for each unit of width in the template saved by MatchListTest::SetUp: 1.5 gives
// 12, 0.25 gives 2.
const QList<int> ListWidths = {12, 4, 16, 2, 16, 16};

// The texts drawn on paper, one string per line (top to bottom), bold runs in [ ] and
// italic runs in / /.
QStringList drawnLines(const FixedPrinter& p)
{
    // The key is the page and then y cut to a whole number, so the map's own order gives the lines
    // from top to bottom, page after page.
    std::map<std::pair<int, int>, QList<DrawnText>> byLine;
    for (const DrawnText& t : p.texts)
        byLine[{t.page, int(t.y)}].append(t);
    QStringList out;
    for (auto& [key, texts] : byLine) {
        std::stable_sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
        QString line;
        bool bold = false, italic = false;
        for (const DrawnText& t : texts) {
            // Marks go in only where the style changes, so a closing one stands after the bar of
            // the styled text: a bold Alfa followed by a plain dash comes out as [Alfa|]-|.
            if (t.bold != bold) {
                line += t.bold ? QStringLiteral("[") : QStringLiteral("]");
                bold = t.bold;
            }
            if (t.italic != italic) {
                line += QStringLiteral("/");
                italic = t.italic;
            }
            line += t.text;
            // A plain text gets a bar after it even when it is a single character. A bold or
            // italic one needs at least two, so styled single letters run together.
            if (!t.bold && !t.italic)
                line += QLatin1Char('|');
            else if (t.text.size() > 1)
                line += QLatin1Char('|');
        }
        if (bold)
            line += QStringLiteral("]");
        out.append(line);
    }
    return out;
}

}  // namespace

class MatchPrintTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        env_ = std::make_unique<PrintEnvironment>(folder(), &printer);
        out_ = folder() + QStringLiteral("/out.txt");
    }
    void TearDown() override
    {
        // The environment was given the folder and the printer, so it goes before the base class
        // clears up. The globals would otherwise carry over into the next test.
        env_.reset();
        AsOfDateMode = false;
        AsOfDate = 0;
        CurrentPartCount = 0;
        OddsMainWindow.TedKancl = 0;
        DataTest::TearDown();
    }

    // The print dialog prints into the text file out.txt, overwriting it.
    void toFile(DialogResponder& r)
    {
        const QString file = out_;
        // Two answers are scripted: the dialog's handler picks the file target and confirms, and
        // the request for a file name gets out.txt. A window of another type fails the test
        // without a click.
        r.expectModal([](QWidget* w) {
             auto* d = qobject_cast<TPredTiskem*>(w);
             EXPECT_NE(d, nullptr);
             if (d) {
                 d->KamJdu->setCurrentIndex(KamSoubor);
                 d->Prepsat->setChecked(true);
                 d->BitBtn2->click();
             }
             return 0;
         }).expectSaveFile(file);
    }
    // The print dialog prints on paper, bold cells bold.
    static void toPaper(DialogResponder& r)
    {
        r.expectModal([](QWidget* w) {
            auto* d = qobject_cast<TPredTiskem*>(w);
            EXPECT_NE(d, nullptr);
            if (d) {
                d->CBTucne->setChecked(true);
                d->BitBtn2->click();
            }
            return 0;
        });
    }
    QStringList output() const { return fileLines(out_); }

    FixedPrinter printer;
    QString out_;

private:
    std::unique_ptr<PrintEnvironment> env_;
};

// ---- the tipping window's match lists ----------------------------------------------------------

class MatchListTest : public MatchPrintTest {
protected:
    void SetUp() override
    {
        MatchPrintTest::SetUp();
        PrintTest::saveTemplate(QStringLiteral("Zápasy"),
                                {{QStringLiteral("Datum"), 1.5}, {QStringLiteral("Kolo"), 0.5},
                                 {QStringLiteral("Domácí"), 2.0}, {QStringLiteral("-"), 0.25},
                                 {QStringLiteral("Hosté"), 2.0}, {QStringLiteral("Výsl."), 2.0}});
        season = addSeason(1, QStringLiteral("1. liga"));
    }
    // A match between two new teams; `flags` are the extra-time (8) and penalties (16) bits.
    int match(const QString& home, const QString& away, QDate date, int gd, int gh, int kolo,
              int flags = 0, const QByteArray& blob = {})
    {
        const int m = addMatch(season, addTeam(home), addTeam(away), day(date.year(), date.month(), date.day()),
                               gd, gh, kolo);
        // addMatch is given neither the result bits nor the comment blob, so the row is looked up
        // again by its code and edited. Bit 8 prints a 2:1 as 2:1P, bit 16 a 1:2 as 1:2NP.
        if (flags || !blob.isEmpty()) {
            zdb::Table t(&db(), QStringLiteral("Zapasy"));
            t.open();
            t.use(QStringLiteral("IKod"));
            EXPECT_TRUE(t.findKey({m}));
            t.edit();
            if (flags)
                SetPackedByte(t.field(QStringLiteral("Vysledek")), uint8_t(flags));
            if (!blob.isEmpty())
                t.field(QStringLiteral("Koment")).setBytes(blob);
            t.post();
        }
        return m;
    }
    // The list query: a competition heading row before the season's matches, in date order.
    void openList(zdb::Query& q)
    {
        // The heading row is dated one day before the season's earliest match, so sorting by the
        // third column, Datum, puts it on top: with a first match on 1 March 2025 it gets 28
        // February. Pom is 1 in the heading and 0 in the matches; 0 and NULL fill the heading's
        // other columns because both halves of a UNION need the same number.
        q.setDatabase(&db());
        q.setSql(QStringLiteral(
            "SELECT 1 AS Pom, Soutez, MIN(Datum) - 1 AS Datum, 0 AS PlayOff, 0 AS Kolo, 0 AS KodDom, 0 AS KodHos,"
            " 0 AS GoluDomaci, 0 AS GoluHoste, NULL AS Vysledek, 0 AS Odehrano, NULL AS Koment"
            " FROM Zapasy GROUP BY Soutez"
            " UNION ALL SELECT 0, Soutez, Datum, PlayOff, Kolo, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek,"
            " Odehrano, Koment FROM Zapasy ORDER BY 3"));
        q.open();
    }
    // One match for each outcome the tests tell apart: home win, draw, extra time, penalties, away
    // win and, with -1:-1, no result yet. Round 6 is left free for the match that the as-of test
    // adds.
    void basicMatches()
    {
        match(QStringLiteral("Alfa"), QStringLiteral("Beta"), {2025, 3, 1}, 3, 1, 1);
        match(QStringLiteral("Gama"), QStringLiteral("Delta"), {2025, 3, 8}, 2, 2, 2);
        match(QStringLiteral("Epsilon"), QStringLiteral("Zeta"), {2025, 3, 15}, 2, 1, 3, 8);
        match(QStringLiteral("Eta"), QStringLiteral("Theta"), {2025, 3, 22}, 1, 2, 4, 16);
        match(QStringLiteral("Iota"), QStringLiteral("Kappa"), {2025, 3, 29}, 0, 2, 5);
        match(QStringLiteral("Nu"), QStringLiteral("Xi"), {2025, 4, 12}, -1, -1, 7);
    }

    int season = 0;
    FakeTipovani okno;
};

TEST_F(MatchListTest, TextFileHasTheHeadingAsAParagraphAndEveryMatchAsARow)
{
    basicMatches();
    openList(okno.QDom);
    DialogResponder responder;
    toFile(responder);
    PrintHomeTeamMatches(QStringLiteral("Alfa"), &okno);
    // The heading is a blank line and the season's name, outside the columns. The unplayed match
    // has no result, so its row ends at the away team once the padding is cut.
    const QStringList expected = {
        QString(),
        QStringLiteral("1. liga"),
        cells(ListWidths, {QStringLiteral("1.3.2025"), QStringLiteral("1"), QStringLiteral("Alfa"), QStringLiteral("-"),
                           QStringLiteral("Beta"), QStringLiteral("3:1")}),
        cells(ListWidths, {QStringLiteral("8.3.2025"), QStringLiteral("2"), QStringLiteral("Gama"), QStringLiteral("-"),
                           QStringLiteral("Delta"), QStringLiteral("2:2")}),
        cells(ListWidths, {QStringLiteral("15.3.2025"), QStringLiteral("3"), QStringLiteral("Epsilon"),
                           QStringLiteral("-"), QStringLiteral("Zeta"), QStringLiteral("2:1P")}),
        cells(ListWidths, {QStringLiteral("22.3.2025"), QStringLiteral("4"), QStringLiteral("Eta"), QStringLiteral("-"),
                           QStringLiteral("Theta"), QStringLiteral("1:2NP")}),
        cells(ListWidths, {QStringLiteral("29.3.2025"), QStringLiteral("5"), QStringLiteral("Iota"), QStringLiteral("-"),
                           QStringLiteral("Kappa"), QStringLiteral("0:2")}),
        cells(ListWidths, {QStringLiteral("12.4.2025"), QStringLiteral("7"), QStringLiteral("Nu"), QStringLiteral("-"),
                           QStringLiteral("Xi"), QString()}),
    };
    EXPECT_EQ(output(), expected);
    EXPECT_TRUE(okno.QDom.eof());
}

TEST_F(MatchListTest, WinnersBoldLevelAndDecidedMatchesItalicNothingAfterTheAsOfDate)
{
    basicMatches();
    match(QStringLiteral("Lambda"), QStringLiteral("Mu"), {2025, 4, 5}, 3, 0, 6);
    AsOfDateMode = true;
    // Lambda's 3:0 on 5 April lies after this date, so the score is printed but the winner stays
    // plain; the matches up to 29 March get their styles.
    AsOfDate = day(2025, 4, 1);
    openList(okno.QHos);
    DialogResponder responder;
    toPaper(responder);
    PrintAwayTeamMatches(QStringLiteral("Beta"), &okno);
    const QStringList lines = drawnLines(printer);
    auto lineWith = [&](const QString& team) {
        for (const QString& l : lines)
            if (l.contains(team))
                return l;
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("Alfa")), QStringLiteral("1.3.2025|1|[Alfa|]-|Beta|3:1|"));
    EXPECT_EQ(lineWith(QStringLiteral("Gama")), QStringLiteral("8.3.2025|2|/Gama|/-|/Delta|/2:2|"));
    // The 2:1 has a winner, yet it took extra time: both names are italic and neither is bold, as
    // with the draw above and the penalties below.
    EXPECT_EQ(lineWith(QStringLiteral("Epsilon")), QStringLiteral("15.3.2025|3|/Epsilon|/-|/Zeta|/2:1P|"));
    EXPECT_EQ(lineWith(QStringLiteral("Theta")), QStringLiteral("22.3.2025|4|/Eta|/-|/Theta|/1:2NP|"));
    EXPECT_EQ(lineWith(QStringLiteral("Kappa")), QStringLiteral("29.3.2025|5|Iota|-|[Kappa|]0:2|"));
    EXPECT_EQ(lineWith(QStringLiteral("Lambda")), QStringLiteral("5.4.2025|6|Lambda|-|Mu|3:0|"));
    EXPECT_EQ(lineWith(QStringLiteral("Xi")), QStringLiteral("12.4.2025|7|Nu|-|Xi|"));
    EXPECT_TRUE(lineWith(QStringLiteral("1. liga")).contains(QStringLiteral("1. liga|")));
}

TEST_F(MatchListTest, SetScoresWhenTheWindowShowsSets)
{
    TVyslTenis sety;
    // Three bytes make a set, 255 and then the games of the two players, so 255, 6, 4 prints as
    // 6-4. Pocet ends at nine for the three sets.
    for (uint8_t b : {255, 6, 4, 255, 3, 6, 255, 7, 5})
        sety.Co[sety.Pocet++] = b;
    match(QStringLiteral("Federer"), QStringLiteral("Nadal"), {2025, 3, 1}, 2, 1, 1, 0,
          WriteMatchBlob(sety, QString(), 0));
    okno.JsouTuSety = true;
    okno.sport = 303;
    openList(okno.QSpolu);
    okno.QSpolu.next();   // from the match row on: no heading
    DialogResponder responder;
    toFile(responder);
    PrintMutualMatches(QStringLiteral("Federer vs. Nadal"), &okno);
    EXPECT_EQ(output(), QStringList{cells(ListWidths, {QStringLiteral("1.3.2025"), QStringLiteral("1"),
                                                       QStringLiteral("Federer"), QStringLiteral("-"),
                                                       QStringLiteral("Nadal"), QStringLiteral("6-4, 3-6, 7-5")})});
}

TEST_F(MatchListTest, AListAtItsEndGivesAnEmptyJob)
{
    basicMatches();
    openList(okno.QDom);
    okno.QDom.last();
    okno.QDom.next();
    ASSERT_TRUE(okno.QDom.eof());
    DialogResponder responder;
    toFile(responder);
    PrintHomeTeamMatches(QStringLiteral("Alfa"), &okno);
    // output() would be empty for a missing file too, so this is what shows that the job made one.
    EXPECT_TRUE(QFile::exists(out_));
    EXPECT_TRUE(output().isEmpty());
    EXPECT_TRUE(PrintFinished);
}

TEST_F(MatchListTest, CancelStopsTheRowsAndTheJobStillEnds)
{
    basicMatches();
    openList(okno.QDom);
    // Cancel is clicked while the second match is being drawn, at its away team. Delta is still
    // recorded, but the third match with Epsilon is not reached.
    printer.onText = [](const QString& text) {
        if (text == QStringLiteral("Delta"))
            CancelBox().Tlacitko->click();
    };
    DialogResponder responder;
    toPaper(responder);
    PrintHomeTeamMatches(QStringLiteral("Alfa"), &okno);
    EXPECT_NE(printer.find(QStringLiteral("Delta")), nullptr);
    EXPECT_EQ(printer.find(QStringLiteral("Epsilon")), nullptr);
    EXPECT_TRUE(printer.wasAborted);
    EXPECT_TRUE(PrintFinished);
    EXPECT_FALSE(CancelBox().isVisible());
}

TEST_F(MatchListTest, PrintAfterPreviewStartsAgainFromTheListsRow)
{
    basicMatches();
    openList(okno.QDom);
    okno.QDom.next();   // the first match
    DialogResponder responder;
    // Three windows come in turn: the print dialog, where BitBtn4 leads to the preview, then the
    // preview, which is closed, and the print dialog once more, now printing on paper.
    responder
        .expectModal([](QWidget* w) {
            qobject_cast<TPredTiskem*>(w)->BitBtn4->click();
            return 0;
        })
        .expectModal([](QWidget* w) {
            qobject_cast<TUkazkaPredTiskem*>(w)->BZavrit->click();
            return 0;
        });
    toPaper(responder);
    PrintHomeTeamMatches(QStringLiteral("Alfa"), &okno);
    // Alfa shows that printing began at the row where the list stood at the call, Xi that it ran
    // to the end, and the absent heading that it did not go back to the query's first row.
    EXPECT_NE(printer.find(QStringLiteral("Alfa")), nullptr);
    EXPECT_NE(printer.find(QStringLiteral("Xi")), nullptr);
    EXPECT_EQ(printer.find(QStringLiteral("1. liga")), nullptr);
}

TEST_F(MatchListTest, WithoutTheTippingWindowNothingHappens)
{
    PrintHomeTeamMatches(QStringLiteral("Alfa"));   // no dialog is scripted: none may come
    EXPECT_TRUE(PrintFinished);
}
