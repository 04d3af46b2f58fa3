/*
 * Prints match lists of the tipping window, match details and team rosters, and compares what
 * comes out with expected lines. A test puts rows into the test database, scripts the answers to
 * the modal dialogs and then calls the print function, since the dialogs open during that call.
 * Output goes either to a CP1250 text file, read back by fileLines, or to a printer object that
 * records the drawn texts, which drawnLines turns into marked strings. Column templates saved by
 * the fixtures fix the cell widths, and the shared session supplies the as-of date, the part count
 * and the settings that decide what is shown.
 */
#include "PrintSupport.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Preview.h"
#include "ui/common/Rusit.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "ui/tips/TipWindows.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <map>

namespace {

// Plays the tipping window for the print functions: a plain widget with the window's interface, so
// a test can fill the inherited queries and the JsouTuSety flag itself. The sport is a plain field
// because the interface asks for it through a virtual call.
struct FakeTipovani : QWidget, TTipovaniOkno {
    int sport = 1;
    int SoutezKodSport() override { return sport; }
};

// Reads a printed text file back as lines without their padding. A file that cannot be opened
// gives the same empty list as an empty file, so a test that cares about the difference has to
// check that the file exists.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = ztext::fromCp1250(f.readAll()).split(QStringLiteral("\r\n"));
    // The CRLF that ends the last line leaves one empty string after the split; just that one
    // goes. "a\r\n\r\n" splits into "a", "", "" and comes back as "a", "", so an empty line
    // printed at the end stays visible to the tests.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Trailing blanks are cell padding. Cutting them here and in cells lets the two sides be
    // compared without counting blanks.
    for (QString& l : lines) {
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
    }
    return lines;
}

// Cells padded to their widths in characters, the last one's blanks cut as fileLines does.
QString cells(const QList<int>& widths, const QStringList& texts)
{
    // The true passed to leftJustified also cuts a text longer than its column, as a fixed-width
    // cell must. With widths 12 and 4, "1.3.2025" gets four blanks and "1" gets three. There may
    // be fewer texts than widths but not more, since widths is indexed by the text's position.
    QString s;
    for (int i = 0; i < texts.size(); ++i)
        s += texts[i].leftJustified(widths[i], QLatin1Char(' '), true);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Eight characters for one unit of template width, in the column order of the "Zápasy" template:
// 1.5 gives 12, 0.5 gives 4, 2.0 gives 16 and 0.25 gives 2. A change in that template has to be
// repeated here.
const QList<int> ListWidths = {12, 4, 16, 2, 16, 16};

// The texts drawn on paper, one string per line (top to bottom), bold runs in [ ] and
// italic runs in / /.
QStringList drawnLines(const FixedPrinter& p)
{
    // The key is page first, then the vertical position cut to a whole number, so the map's own
    // order yields the lines from top to bottom across pages, and texts whose positions differ by
    // a fraction within one whole number still share a line.
    std::map<std::pair<int, int>, QList<DrawnText>> byLine;
    for (const DrawnText& t : p.texts)
        byLine[{t.page, int(t.y)}].append(t);
    QStringList out;
    for (auto& [key, texts] : byLine) {
        // Texts may be drawn in another order than they stand on the line, so they are sorted by
        // x; the stable sort keeps the drawing order where two start at the same x.
        std::stable_sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
        QString line;
        bool bold = false, italic = false;
        for (const DrawnText& t : texts) {
            // Marks are written where the style changes, not around each text, so neighbouring
            // bold texts share one pair of brackets. The closing mark comes before the next text,
            // after the bar of the previous one: bold "Alfa" followed by a plain "-" gives
            // "[Alfa|]-|".
            if (t.bold != bold) {
                line += t.bold ? QStringLiteral("[") : QStringLiteral("]");
                bold = t.bold;
            }
            if (t.italic != italic) {
                line += QStringLiteral("/");
                italic = t.italic;
            }
            line += t.text;
            // A bar ends each plain text, whatever its length, but a bold or italic text of a
            // single character gets none.
            if (!t.bold && !t.italic)
                line += QLatin1Char('|');
            else if (t.text.size() > 1)
                line += QLatin1Char('|');
        }
        // A line that ends in bold has no later text to trigger the closing bracket.
        if (bold)
            line += QStringLiteral("]");
        out.append(line);
    }
    return out;
}

}  // namespace

// Base for the print tests: sets up the print environment around a recording printer, scripts the
// print dialog for file or paper, and clears the session values that the tests change.
class MatchPrintTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Needs the base set-up first, because the environment and the output path both use the
        // test's folder.
        env_ = std::make_unique<PrintEnvironment>(folder(), &printer);
        out_ = folder() + QStringLiteral("/out.txt");
    }
    void TearDown() override
    {
        // The environment holds a pointer to the printer and works in the test's folder, so it
        // goes before the base class tears its data down.
        env_.reset();
        // These values live in the shared session and would otherwise carry over: an as-of date
        // left on would change the marking of matches in the next test.
        Ses().AsOfDateMode = false;
        Ses().AsOfDate = 0;
        Ses().CurrentPartCount = 0;
        Ses().Choice.TedKancl = 0;
        DataTest::TearDown();
    }

    // The print dialog prints into the text file out.txt, overwriting it.
    void toFile(DialogResponder& r)
    {
        const QString file = out_;
        // EXPECT with a following check is used because an ASSERT returns without a value and
        // would not compile in a handler that returns an int.
        r.expectModal([](QWidget* w) {
             auto* d = qobject_cast<TPredTiskem*>(w);
             EXPECT_NE(d, nullptr);
             if (d) {
                 // Through the printer, so that the file is asked for also in a second print.
                 d->KamJdu->setCurrentIndex(KamTiskarna);
                 // A combo box reports a change only when the index really differs, so selecting
                 // the file entry while it is already current would not bring up the file question
                 // that expectSaveFile is there to answer.
                 d->KamJdu->setCurrentIndex(KamSoubor);
                 // Tests that print twice use the same path; with overwriting on, output() shows
                 // the second print alone.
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
                // Without bold switched on in the dialog, drawnLines would have no bold runs to
                // show and the bracket marks could not be checked.
                d->CBTucne->setChecked(true);
                d->BitBtn2->click();
            }
            return 0;
        });
    }
    QStringList output() const { return fileLines(out_); }

    // Declared before env_, which points to it: members are destroyed in reverse order, so the
    // printer outlives the environment even without the reset in TearDown.
    FixedPrinter printer;
    QString out_;

private:
    std::unique_ptr<PrintEnvironment> env_;
};

// ---- the tipping window's match lists ----------------------------------------------------------

class MatchListTest : public MatchPrintTest {
protected:
    // Saves the six-column template that ListWidths mirrors and adds the one competition that the
    // matches belong to, whose name becomes the heading in the list.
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
        // The addMatch helper takes neither flags nor a blob, so a match that needs them is looked
        // up again by its new code and edited; a plain match skips the second write.
        if (flags || !blob.isEmpty()) {
            zdb::Table t(&db(), QStringLiteral("Zapasy"));
            t.open();
            t.use(QStringLiteral("IKod"));
            EXPECT_TRUE(t.findKey({m}));
            t.edit();
            // The flags go in as one packed byte. In the printed score 8 comes out as "P" after
            // the goals and 16 as "NP".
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
        q.setDatabase(&db());
        // The first half makes one heading row for a competition, marked by Pom = 1 and dated one
        // day before its earliest match. Ordering by the third column, Datum, therefore puts it on
        // top: with a first match on 1.3.2025 the heading is dated 28.2.2025. Both halves must
        // keep the same columns in the same order, since UNION ALL matches them by position.
        q.setSql(QStringLiteral(
            "SELECT 1 AS Pom, Soutez, MIN(Datum) - 1 AS Datum, 0 AS PlayOff, 0 AS Kolo, 0 AS KodDom, 0 AS KodHos,"
            " 0 AS GoluDomaci, 0 AS GoluHoste, NULL AS Vysledek, 0 AS Odehrano, NULL AS Koment"
            " FROM Zapasy GROUP BY Soutez"
            " UNION ALL SELECT 0, Soutez, Datum, PlayOff, Kolo, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek,"
            " Odehrano, Koment FROM Zapasy ORDER BY 3"));
        q.open();
    }
    // One match for each kind of result: home win, draw, win in extra time, win on penalties, away
    // win and not played. Round 6 is left free for the match that the as-of-date test adds.
    void basicMatches()
    {
        match(QStringLiteral("Alfa"), QStringLiteral("Beta"), {2025, 3, 1}, 3, 1, 1);
        match(QStringLiteral("Gama"), QStringLiteral("Delta"), {2025, 3, 8}, 2, 2, 2);
        match(QStringLiteral("Epsilon"), QStringLiteral("Zeta"), {2025, 3, 15}, 2, 1, 3, 8);
        match(QStringLiteral("Eta"), QStringLiteral("Theta"), {2025, 3, 22}, 1, 2, 4, 16);
        match(QStringLiteral("Iota"), QStringLiteral("Kappa"), {2025, 3, 29}, 0, 2, 5);
        // Goals of -1 on both sides stand for a match without a result; its score cell is printed
        // empty.
        match(QStringLiteral("Nu"), QStringLiteral("Xi"), {2025, 4, 12}, -1, -1, 7);
    }

    // Set by SetUp before a match can be added, since match() files its rows under this
    // competition.
    int season = 0;
    FakeTipovani okno;
};

// The heading row becomes an empty line and the competition's name, outside the column grid, while
// the matches fill the six columns. The last match has no score, so its line ends after the away
// team.
TEST_F(MatchListTest, TextFileHasTheHeadingAsAParagraphAndEveryMatchAsARow)
{
    basicMatches();
    openList(okno.QDom);
    DialogResponder responder;
    toFile(responder);
    PrintHomeTeamMatches(QStringLiteral("Alfa"), &okno);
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
    // Printing walks the window's own query and leaves it at the end, so a caller that needs the
    // list again has to reposition it.
    EXPECT_TRUE(okno.QDom.eof());
}

// A winner in normal time is bold; a draw and a match decided in extra time or on penalties have
// both teams italic, even though the latter has a winner. Past the as-of date the marking stops
// while the score is still printed.
TEST_F(MatchListTest, WinnersBoldLevelAndDecidedMatchesItalicNothingAfterTheAsOfDate)
{
    basicMatches();
    // Played on 5.4.2025, after the as-of date of 1.4.2025. A 3:0 would make Lambda bold, so its
    // plain line shows that the date is respected.
    match(QStringLiteral("Lambda"), QStringLiteral("Mu"), {2025, 4, 5}, 3, 0, 6);
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2025, 4, 1);
    openList(okno.QHos);
    DialogResponder responder;
    toPaper(responder);
    PrintAwayTeamMatches(QStringLiteral("Beta"), &okno);
    const QStringList lines = drawnLines(printer);
    // Returns the first drawn line that contains the text, or an empty string, so a match that was
    // not printed fails its comparison and does not break the test off.
    auto lineWith = [&](const QString& team) {
        for (const QString& l : lines)
            if (l.contains(team))
                return l;
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("Alfa")), QStringLiteral("1.3.2025|1|[Alfa|]-|Beta|3:1|"));
    EXPECT_EQ(lineWith(QStringLiteral("Gama")), QStringLiteral("8.3.2025|2|/Gama|/-|/Delta|/2:2|"));
    EXPECT_EQ(lineWith(QStringLiteral("Epsilon")), QStringLiteral("15.3.2025|3|/Epsilon|/-|/Zeta|/2:1P|"));
    EXPECT_EQ(lineWith(QStringLiteral("Theta")), QStringLiteral("22.3.2025|4|/Eta|/-|/Theta|/1:2NP|"));
    EXPECT_EQ(lineWith(QStringLiteral("Kappa")), QStringLiteral("29.3.2025|5|Iota|-|[Kappa|]0:2|"));
    EXPECT_EQ(lineWith(QStringLiteral("Lambda")), QStringLiteral("5.4.2025|6|Lambda|-|Mu|3:0|"));
    EXPECT_EQ(lineWith(QStringLiteral("Xi")), QStringLiteral("12.4.2025|7|Nu|-|Xi|"));
    // Checks the name as part of the line, leaving open what marks or texts stand before it.
    EXPECT_TRUE(lineWith(QStringLiteral("1. liga")).contains(QStringLiteral("1. liga|")));
}

// With sets switched on in the window, the last column shows the games of the sets taken from the
// match's blob, not the 2:1 stored as its result.
TEST_F(MatchListTest, SetScoresWhenTheWindowShowsSets)
{
    TVyslTenis sety;
    // A 255 opens a set and the two bytes after it are the games of the home and the away side, so
    // these nine bytes read 6-4, 3-6, 7-5. Pocet grows with each byte and ends as the number of
    // bytes used.
    for (uint8_t b : {255, 6, 4, 255, 3, 6, 255, 7, 5})
        sety.Co[sety.Pocet++] = b;
    match(QStringLiteral("Federer"), QStringLiteral("Nadal"), {2025, 3, 1}, 2, 1, 1, 0,
          WriteMatchBlob(sety, QString(), 0));
    okno.JsouTuSety = true;
    okno.sport = 303;
    openList(okno.QSpolu);
    // Printing starts at the row where the query stands. Past the heading row, the output is the
    // match line alone, without the empty line and the competition's name.
    okno.QSpolu.next();   // from the match row on: no heading
    DialogResponder responder;
    toFile(responder);
    PrintMutualMatches(QStringLiteral("Federer vs. Nadal"), &okno);
    EXPECT_EQ(output(), QStringList{cells(ListWidths, {QStringLiteral("1.3.2025"), QStringLiteral("1"),
                                                       QStringLiteral("Federer"), QStringLiteral("-"),
                                                       QStringLiteral("Nadal"), QStringLiteral("6-4, 3-6, 7-5")})});
}

// Nothing is left to print, yet the dialog is still answered, the file is created and the job is
// reported as finished.
TEST_F(MatchListTest, AListAtItsEndGivesAnEmptyJob)
{
    basicMatches();
    openList(okno.QDom);
    okno.QDom.last();
    // Stepping on from the last row is what puts the query at its end; last() alone would leave
    // one match to print.
    okno.QDom.next();
    ASSERT_TRUE(okno.QDom.eof());
    DialogResponder responder;
    toFile(responder);
    PrintHomeTeamMatches(QStringLiteral("Alfa"), &okno);
    // Has to be checked separately, because output() is empty for a file that does not exist as
    // well.
    EXPECT_TRUE(QFile::exists(out_));
    EXPECT_TRUE(output().isEmpty());
    EXPECT_TRUE(PrintFinished);
}

// A cancel during printing takes effect between rows: the row being drawn is in the output, the
// following match is not. The job still closes in order, with the printer aborted, PrintFinished
// set and the cancel box hidden.
TEST_F(MatchListTest, CancelStopsTheRowsAndTheJobStillEnds)
{
    basicMatches();
    openList(okno.QDom);
    // The hook runs while the job is drawing, which lets the test press the cancel button at a
    // known text, in the second match.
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

// The preview reads through the same query as the print after it. Continuing where the preview
// stopped would lose Alfa, and going back to the first row would bring in the heading; the print
// has to return to the row that was current at the call.
TEST_F(MatchListTest, PrintAfterPreviewStartsAgainFromTheListsRow)
{
    basicMatches();
    openList(okno.QDom);
    okno.QDom.next();   // the first match
    DialogResponder responder;
    // Three modal windows are answered in this order: the print dialog, where the preview is asked
    // for, the preview, which is closed, and the print dialog again, which now prints on paper.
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
    EXPECT_NE(printer.find(QStringLiteral("Alfa")), nullptr);
    EXPECT_NE(printer.find(QStringLiteral("Xi")), nullptr);
    EXPECT_EQ(printer.find(QStringLiteral("1. liga")), nullptr);
}

// The window argument is left at its default. The call must return without opening a dialog and
// leave PrintFinished set, so that nobody waits for a job that was not started.
TEST_F(MatchListTest, WithoutTheTippingWindowNothingHappens)
{
    PrintHomeTeamMatches(QStringLiteral("Alfa"));   // no dialog is scripted: none may come
    EXPECT_TRUE(PrintFinished);
}

// ---- match details and rosters -----------------------------------------------------------------

class MatchDetailTest : public MatchPrintTest {
protected:
    // Switches every summary setting used here on and files one match, Alfa against Beta, 3:1.
    // Tests then take single settings away or add records with fullRecord.
    void SetUp() override
    {
        MatchPrintTest::SetUp();
        PrintTest::saveTemplate(QStringLiteral("Detaily zápasu"),
                                {{QStringLiteral("Kdy"), 1.5}, {QStringLiteral("Domácí"), 2.0},
                                 {QStringLiteral("Hosté"), 2.0}, {QStringLiteral("Skóre"), 2.5},
                                 {QStringLiteral("Souhrn"), 12.0}, {QStringLiteral("Rozhodčí"), 1.5},
                                 {QStringLiteral("Delegát"), 1.5}, {QStringLiteral("Asistenti"), 2.0}});
        PrintTest::saveTemplate(QStringLiteral("Soupiska"), {{QStringLiteral("Hráči"), 6.0}}, true, true);
        // Showing a part takes the setting here as well as the data: the match also needs the
        // records that fullRecord writes, and the competition must have the matching bits in
        // CoZadat.
        Ses().Settings.ZapTCas = Ses().Settings.ZapTCisZap = true;
        Ses().Settings.ZapTPolocasy = Ses().Settings.ZapTStrelci = Ses().Settings.ZapTRozhodci = true;
        Ses().Settings.ZapTDivaci = Ses().Settings.ZapTSestavy = Ses().Settings.ZapTVylouceni = true;
        // The same 3 is passed to ZapisCisloUd in fullRecord, which files the event number 4711
        // under it.
        Ses().Choice.TedKancl = 3;
        // Two parts are expected in the score, as in "(1:0, 2:1)"; the part-score test raises this
        // to 5.
        Ses().CurrentPartCount = 2;
        season = addSeason(1, QStringLiteral("1. liga"));
        zdb::Table s(&db(), QStringLiteral("Souteze"));
        s.open();
        EXPECT_TRUE(s.findKey({season}));
        s.edit();
        // Part results, scorers, referees, attendance and sendings-off are recorded.
        s.field(QStringLiteral("CoZadat")).setInt(2 | 8 | 16 | 64 | 128);
        s.post();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        zapas = addMatch(season, alfa, beta, day(2025, 3, 1), 3, 1, 4);
        zdb::Table z(&db(), QStringLiteral("Zapasy"));
        z.open();
        z.use(QStringLiteral("IKod"));
        EXPECT_TRUE(z.findKey({zapas}));
        z.edit();
        z.field(QStringLiteral("Cas")).setFloat(ztext::encodeTime(18, 30, 0));
        z.post();
        // The number is the kind of entry. Those with 1 are listed after "Branky:", while the one
        // with 5 serves as a counterexample and must not turn up among the scorers.
        strelci.add(QStringLiteral("Novák 12."), 1);
        strelci.add(QStringLiteral("žlutá: Malý"), 5);
        strelci.add(QStringLiteral("Dvořák 55."), 1);
        sestavy = QStringList{QStringLiteral("Alfa: Novák, Svoboda"), QStringLiteral("střídání: Černý"),
                              QStringLiteral("Beta: Dvořák, Malý")};
    }
    // Adds what the summary draws on beyond the match row: event number, part results, attendance,
    // referee and one sending-off. Tests that leave it out check how the summary shrinks.
    void fullRecord()
    {
        data->ZapisCisloUd(zapas, 3, 0, QStringLiteral("4711"));
        // A part's result is packed into one number, home side in the high byte and away side in
        // the low one: 1 << 8 = 256 is 1:0 and (2 << 8) | 1 = 513 is 2:1. The row with Kod "1"
        // holds the parts; the one with Kod "2" holds the attendance in Prvni.
        put(db(), "ROZSIR", {{"Zapas", zapas}, {"Kod", QStringLiteral("1")}, {"Prvni", 1 << 8}, {"Druha", (2 << 8) | 1}});
        put(db(), "ROZSIR", {{"Zapas", zapas}, {"Kod", QStringLiteral("2")}, {"Prvni", 12500}});
        put(db(), "ROZHODCI", {{"Prijmeni", QStringLiteral("Hrubý")}, {"Kod", 5}});
        // The referee is linked by code, so this 5 has to match the Kod given to Hrubý in the line
        // before.
        put(db(), "RIZENO", {{"Zapas", zapas}, {"Hlavni", 5}});
        put(db(), "HRACI", {{"Kod", 70}, {"Prijmeni", QStringLiteral("Kolář")}, {"Jmeno", QStringLiteral("Jan")},
                            {"KodSport", 1}});
        // The key of the new row is taken from its "Kod" column, because the sending-off below
        // refers to the offence by that code.
        const int trest = put(db(), "TRESTY", {{"Vylouceni", QStringLiteral("hrubost")}, {"KodSport", 1}}, "Kod");
        // Printed as "80.J.Kolář (Alf) na 2 za hrubost": a Cas of 80 * 61 = 4880 comes out as 80,
        // the first name is cut to its initial and the team to three letters.
        put(db(), "Vylouc", {{"KodZapasu", zapas}, {"Hrac", 70}, {"Cas", 80 * 61}, {"Trest", trest}, {"Doba", 2},
                             {"Tym", alfa}, {"Soutez", season}});
    }
    // Prints one match as a document of its own. A match of 0 means the fixture's match, and an
    // unplayed one passes 0 goals for both sides.
    void printOwn(bool played = true, int match = 0, bool extraTime = true)
    {
        // The away side comes first in the arguments: 1 and 3 with "Beta" and "Alfa" are printed
        // as Alfa - Beta 3:1. Swapping them would turn the result round.
        TiskniDetailZapasu(season, match ? match : zapas, true, false, true, sestavy, strelci, strelci,
                           extraTime, played, played ? 1 : 0, played ? 3 : 0, QStringLiteral("Beta"),
                           QStringLiteral("Alfa"), day(2025, 3, 1));
    }
    // The widths follow the template at eight characters a unit, 1.5, 2.0, 2.0 and 2.5 giving 12,
    // 16, 16 and 20. The dash belongs to the away team's cell and takes two of its sixteen
    // characters.
    static QString row(const QString& kdy, const QString& score)
    {
        return cells({12, 16, 16, 20}, {kdy, QStringLiteral("Alfa"), QStringLiteral("- Beta"), score});
    }
    // The row without "Kdy" (neither time nor event number chosen).
    static QString rowWithoutKdy(const QString& score)
    {
        // With neither time nor number chosen the first column is dropped, not left blank, so the
        // line starts with the home team.
        return cells({16, 16, 20}, {QStringLiteral("Alfa"), QStringLiteral("- Beta"), score});
    }

    int season = 0, alfa = 0, beta = 0, zapas = 0;
    TCodedList strelci;
    QStringList sestavy;
};

// The event number and the time share the first cell, the extra-time flag adds the "P", and the
// part results follow in brackets. The yellow card is not among the scorers, and an empty line
// closes the match.
TEST_F(MatchDetailTest, OwnDocumentWithEveryPartOfTheSummary)
{
    fullRecord();
    DialogResponder responder;
    toFile(responder);
    printOwn();
    const QStringList expected = {
        row(QStringLiteral("4711 18:30"), QStringLiteral("3:1P (1:0, 2:1)")),
        QStringLiteral("   Branky: Novák 12., Dvořák 55., Rozhodčí: Hrubý, 12500 diváků."),
        QStringLiteral("   Alfa: Novák, Svobodastřídání: Černý"),
        QStringLiteral("   Beta: Dvořák, Malý"),
        QStringLiteral("Vyloučení: 80.J.Kolář (Alf) na 2 za hrubost"),
        QString(),
    };
    EXPECT_EQ(output(), expected);
}

TEST_F(MatchDetailTest, SummaryMarksOnPaper)
{
    fullRecord();
    DialogResponder responder;
    toPaper(responder);
    printOwn();
    const QStringList lines = drawnLines(printer);
    // Stops the test before the indexing below if fewer than five lines were drawn.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("4711 18:30|Alfa|- Beta|3:1P (1:0, 2:1)|"));
    QString summary = lines[1];
    // The summary may be drawn as several texts on a line, each followed by a bar. Dropping the
    // bars checks the wording and the bold runs without tying the test to where the text is split.
    summary.remove(QLatin1Char('|'));
    EXPECT_EQ(summary, QStringLiteral("   [Branky:] Novák 12., Dvořák 55., [Rozhodčí:] Hrubý, [12500] diváků."));
    QString home = lines[2];
    home.remove(QLatin1Char('|'));
    EXPECT_EQ(home, QStringLiteral("   [Alfa: ]Novák, Svobodastřídání: Černý"));
    QString away = lines[3];
    away.remove(QLatin1Char('|'));
    EXPECT_EQ(away, QStringLiteral("   [Beta: ]Dvořák, Malý"));
    QString off = lines[4];
    off.remove(QLatin1Char('|'));
    EXPECT_TRUE(off.startsWith(QStringLiteral("[Vyloučení:] 80.J.Kolář"))) << off.toStdString();
}

// The two highest byte values are special: 254 is an unknown side, shown as X, and 255 a side that
// was not entered, which drops the whole part.
TEST_F(MatchDetailTest, PartSidesUnknownShowXAndNotEnteredAreLeftOut)
{
    // (254 << 8) | 1 gives "X:1". (255 << 8) | 2 = 65282 is cast to 16 bits and becomes -254, the
    // signed form with the same two bytes; its home side is 255, so the second part does not
    // appear.
    put(db(), "ROZSIR", {{"Zapas", zapas}, {"Kod", QStringLiteral("1")}, {"Prvni", (254 << 8) | 1},
                         {"Druha", int16_t((255 << 8) | 2)}});
    Ses().Settings.ZapTCisZap = false;
    DialogResponder responder;
    toFile(responder);
    printOwn(true, 0, false);
    const QStringList lines = output();
    ASSERT_FALSE(lines.isEmpty());
    // No event number and no "P"; the summary has the scorers only.
    EXPECT_EQ(lines[0], row(QStringLiteral("18:30"), QStringLiteral("3:1 (X:1)")));
    EXPECT_EQ(lines[1], QStringLiteral("   Branky: Novák 12., Dvořák 55."));
}

// Goals, parts, attendance and the sending-off are on record, but without a result they stay out;
// just the referee is printed, without the indent that the scorers' line has.
TEST_F(MatchDetailTest, UnplayedMatchPrintsAnEmptyScoreAndOnlyTheReferees)
{
    fullRecord();
    Ses().Settings.ZapTCas = false;
    DialogResponder responder;
    toFile(responder);
    printOwn(false);
    // The carets are removed before comparing, so the expected text is simply "Rozhodčí: Hrubý".
    EXPECT_EQ(output(), (QStringList{row(QStringLiteral("4711"), QString()),
                                     QStringLiteral("^Rozhodčí:^ Hrubý").remove(QLatin1Char('^')), QString()}));
}

// Without fullRecord there are no rows for parts, officials or attendance, and the summary leaves
// out their labels as well as their values.
TEST_F(MatchDetailTest, MissingMatchOfficialsAttendanceAndPartsLeaveTheirPartsOut)
{
    Ses().Settings.ZapTCas = Ses().Settings.ZapTCisZap = false;
    DialogResponder responder;
    toFile(responder);
    printOwn(true, 0, false);
    const QStringList found = output();
    // value() gives an empty string beyond the end of the list, so a short output fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(found.value(0), rowWithoutKdy(QStringLiteral("3:1")));
    EXPECT_EQ(found.value(1), QStringLiteral("   Branky: Novák 12., Dvořák 55."));

    // A match that cannot be found: the row as given, nothing else.
    DialogResponder again;
    toFile(again);
    // No match has this code, so there is no record to build a summary from: teams and score come
    // from the arguments, while the scorers are dropped although they were passed.
    printOwn(true, zapas + 1000, false);
    EXPECT_EQ(output(), (QStringList{rowWithoutKdy(QStringLiteral("3:1")), QString()}));
}

// Adds two matches to a job that the test itself opens, so no dialog is scripted. The first has
// the officials in columns of their own, the second carries them in the summary.
TEST_F(MatchDetailTest, RowsOfAJobInProgressWithOfficialsAsColumns)
{
    fullRecord();
    put(db(), "Delegati", {{"Prijmeni", QStringLiteral("Šmíd")}});
    zdb::Table r(&db(), QStringLiteral("RIZENO"));
    r.open();
    ASSERT_TRUE(r.findKey({zapas}));
    r.edit();
    r.field(QStringLiteral("Delegat")).setInt(1);
    // The same referee code 5 again, so Hrubý appears both as referee and in the assistants'
    // column.
    r.field(QStringLiteral("Prvni")).setInt(5);
    r.post();

    TRadekTisku Co = PrintTest::row(QStringLiteral("Detaily zápasu"),
                                    {QStringLiteral("Kdy"), QStringLiteral("Domácí"), QStringLiteral("Hosté"),
                                     QStringLiteral("Skóre"), QStringLiteral("Rozhodčí"), QStringLiteral("Delegát"),
                                     QStringLiteral("Asistenti")});
    // TiskniDetailZapasu, when told that it does not own the document, adds its rows to this
    // shared job, so the job must be set up with target, file and columns before the first call.
    CurrentPrintJob = new TTisk;
    CurrentPrintJob->V = PrintTest::options();
    CurrentPrintJob->V.KamJdu = KamSoubor;
    CurrentPrintJob->V.Prepsat = true;
    CurrentPrintJob->V.Soubor = out_;
    ASSERT_TRUE(CurrentPrintJob->NastavHodnoty1(Co));
    TiskniDetailZapasu(season, zapas, false, true, true, sestavy, strelci, strelci, true, true, 1, 3,
                       QStringLiteral("Beta"), QStringLiteral("Alfa"), day(2025, 3, 1));
    // Without officials as columns: the summary, an empty line after the match.
    TiskniDetailZapasu(season, zapas, false, false, false, sestavy, strelci, strelci, true, true, 1, 3,
                       QStringLiteral("Beta"), QStringLiteral("Alfa"), day(2025, 3, 1));
    // Finishes the job; the file is read after this call.
    CurrentPrintJob->Vse();
    const QStringList lines = output();
    ASSERT_GE(lines.size(), 3);
    // Seven cells; no "P" and no part scores within a job in progress with officials as columns.
    EXPECT_EQ(lines[0], cells({12, 16, 16, 20, 12, 12, 16},
                              {QStringLiteral("4711 18:30"), QStringLiteral("Alfa"), QStringLiteral("- Beta"),
                               QStringLiteral("3:1"), QStringLiteral("Hrubý"), QStringLiteral("(Šmíd)"),
                               QStringLiteral("Hrubý")}));
    // With officials as columns the sending-off follows the row directly, and the next match
    // begins on the very next line. The second call adds an empty line after its match.
    EXPECT_EQ(lines[1], QStringLiteral("Vyloučení: 80.J.Kolář (Alf) na 2 za hrubost"));
    EXPECT_EQ(lines[2], row(QStringLiteral("4711 18:30"), QStringLiteral("3:1 (1:0, 2:1)")));
    EXPECT_EQ(lines.mid(3), (QStringList{QStringLiteral("   Branky: Novák 12., Dvořák 55., Rozhodčí: Hrubý (Šmíd), "
                                                        "Hrubý, 12500 diváků."),
                                         QStringLiteral("Vyloučení: 80.J.Kolář (Alf) na 2 za hrubost"), QString()}));
}

// Of four players two are listed: Starý has Stav "X" and Cizí plays for the other team. Pelé has
// no first name and is printed without a stray blank in front.
TEST_F(MatchDetailTest, RosterListsCurrentPlayersAndKeepsTheIndex)
{
    put(db(), "HRACI", {{"Kod", 1}, {"Prijmeni", QStringLiteral("Novák")}, {"Jmeno", QStringLiteral("Jan")},
                        {"KodTymu", alfa}, {"KodSport", 1}});
    put(db(), "HRACI", {{"Kod", 2}, {"Prijmeni", QStringLiteral("Pelé")}, {"KodTymu", alfa}, {"KodSport", 1}});
    put(db(), "HRACI", {{"Kod", 3}, {"Prijmeni", QStringLiteral("Starý")}, {"Jmeno", QStringLiteral("Petr")},
                        {"KodTymu", alfa}, {"Stav", QStringLiteral("X")}, {"KodSport", 1}});
    put(db(), "HRACI", {{"Kod", 4}, {"Prijmeni", QStringLiteral("Cizí")}, {"KodTymu", beta}, {"KodSport", 1}});
    // Puts the shared player table on a known index, so that the check after printing shows that
    // the roster put back whatever order it chose for itself.
    data->TabHraci.use(QStringLiteral("IKod"));
    DialogResponder responder;
    toFile(responder);
    TiskniSoupisku(true, QStringLiteral("Soupiska Alfa"), alfa);
    EXPECT_EQ(output(), (QStringList{QStringLiteral("Soupiska Alfa"), QString(), QStringLiteral("Hráči"),
                                     QStringLiteral("   Ost.: Jan Novák, Pelé")}));
    EXPECT_EQ(data->TabHraci.indexName(), QStringLiteral("IKod"));

    DialogResponder again;
    toFile(again);
    // No team has this code: title and column heading are still printed, with no player line below
    // them.
    TiskniSoupisku(true, QStringLiteral("Soupiska Gama"), beta + 100);
    EXPECT_EQ(output(), (QStringList{QStringLiteral("Soupiska Gama"), QString(), QStringLiteral("Hráči")}));
}

// Parts 1 to 4 are the columns Prvni, Druha, Treti and Ctvrta of the row with Kod "1"; part 5
// starts the next row, Kod "A", and part 9 would need a row "B".
TEST_F(MatchDetailTest, PartScoreOfAMatchFromItsRows)
{
    put(db(), "ROZSIR", {{"Zapas", zapas}, {"Kod", QStringLiteral("1")}, {"Prvni", 1 << 8},
                         {"Druha", int16_t((254 << 8) | 1)}, {"Treti", int16_t((255 << 8) | 255)}, {"Ctvrta", 0}});
    put(db(), "ROZSIR", {{"Zapas", zapas}, {"Kod", QStringLiteral("A")}, {"Prvni", (3 << 8) | 2}});
    Ses().CurrentPartCount = 5;
    // The two limits are the highest value accepted for a side, and ok is the expected return
    // value.
    struct Case { int part, homeMax, awayMax; bool ok; int home, away; };
    // A side above its limit makes the result false but the values are still delivered: part 5 is
    // 3:2, so a home limit of 2 refuses it, and so does an away limit of 1. Limits of 255 let even
    // the special values 254 and 255 through.
    const Case cases[] = {
        {1, 255, 255, true, 1, 0},   {2, 255, 255, true, 254, 1}, {3, 255, 255, true, 255, 255},
        {5, 255, 255, true, 3, 2},   {5, 2, 255, false, 3, 2},    {5, 3, 1, false, 3, 2},
        {6, 255, 255, false, 0, 0},  // beyond the current number of parts
        {9, 255, 255, false, -1, -1},  // no row of kind "B"
    };
    for (const Case& c : cases) {
        // Starting from 0 shows that the -1 for a row not found is really written by the function.
        int home = 0, away = 0;
        EXPECT_EQ(MatchPartScore(Ses(), zapas, c.part, c.homeMax, home, away, c.awayMax), c.ok) << c.part;
        EXPECT_EQ(home, c.home) << c.part;
        EXPECT_EQ(away, c.away) << c.part;
    }
    int home = 0, away = 0;
    // A match without rows behaves like a missing part row: false, with both sides -1.
    EXPECT_FALSE(MatchPartScore(Ses(), zapas + 1, 1, 255, home, away, 255));
    EXPECT_EQ(home, -1);
    EXPECT_EQ(away, -1);
}

// A failing read ends the player list quietly: title and heading are printed, no player follows,
// and the table's index is still put back for its other users.
TEST_F(MatchDetailTest, RosterKeepsTheIndexWhenAReadFails)
{
    put(db(), "HRACI", {{"Kod", 1}, {"Prijmeni", QStringLiteral("Novák")}, {"KodTymu", alfa}, {"KodSport", 1}});
    // Reading a player's row fails: a column the roster reads is gone from under the open cursor.
    data->TabHraci.use(QStringLiteral("IKod"));
    // Done after the table is open, so the failure comes while the roster is being read, not when
    // the table is opened.
    db().exec(QStringLiteral("ALTER TABLE HRACI RENAME COLUMN Stav TO Stav2"));
    DialogResponder responder;
    toFile(responder);
    TiskniSoupisku(true, QStringLiteral("Soupiska Alfa"), alfa);
    EXPECT_EQ(output(), (QStringList{QStringLiteral("Soupiska Alfa"), QString(), QStringLiteral("Hráči")}));
    EXPECT_EQ(data->TabHraci.indexName(), QStringLiteral("IKod"));
}
