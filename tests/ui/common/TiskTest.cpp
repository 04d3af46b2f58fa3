/*
 * Checks the printing of tables through TTisk to a printer, a text file and the clipboard. A test
 * usually stores a template of columns, fills the job's options and prints rows whose columns are
 * matched to the template by name. Printer output is read from the fixture's printer, which
 * records texts and lines with their positions; file and clipboard output is compared as text
 * after Vse has ended the job. The expected positions rest on the fixture's measures: 100 dots a
 * centimetre, 10 dots a character, 60 dots a line and margins of 100 dots.
 */
#include "PrintSupport.h"

#include "ui/common/ProTisk.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "support/DialogResponder.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

// A file that can't be opened gives the same empty result as an empty file, so a missing output
// shows up as a failed comparison.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Printed lines end with CR LF, so the split leaves one empty piece at the end. That one alone is
// dropped; blank lines that were printed, such as the two before an appended document, stay in the
// list.
QStringList fileLines(const QString& path)
{
    QStringList lines = ztext::fromCp1250(fileBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

TEST(PrintHelpers, ColumnNamesMatchTrimmedAndWithoutCaseOfAsciiLetters)
{
    EXPECT_TRUE(SameColumnName(QStringLiteral("  Kolo "), QStringLiteral("KOLO")));
    // The accented letter is the same on both sides, so this pair rests on the case of M alone.
    EXPECT_TRUE(SameColumnName(QStringLiteral("Tým"), QStringLiteral("TýM")));
    EXPECT_FALSE(SameColumnName(QStringLiteral("Kolo"), QStringLiteral("Kola")));
    EXPECT_FALSE(SameColumnName(QStringLiteral("Kolo"), QStringLiteral("Ko lo")));
}

TEST(PrintHelpers, FindTemplateColumnSkipsHiddenMatches)
{
    TRadekTisku t;
    // X is counted from 1 to Pocet. Column 2 isn't marked as shown, so the search for B has to go
    // on to column 3.
    t.Pocet = 3;
    t.X[1].Sloupec = QStringLiteral("A");
    t.X[2].Sloupec = QStringLiteral("B");
    t.X[3].Sloupec = QStringLiteral("B");
    t.X[1].Zobrazit = t.X[3].Zobrazit = true;
    int k = 0;
    EXPECT_TRUE(FindTemplateColumn(t, QStringLiteral("b"), k));
    EXPECT_EQ(k, 3);
    t.X[3].Zobrazit = false;
    EXPECT_FALSE(FindTemplateColumn(t, QStringLiteral("B"), k));
    EXPECT_EQ(k, 3);
    // A false result comes in two kinds: k names a column when the matches are all hidden, and is
    // -1 when the template has no such name.
    EXPECT_FALSE(FindTemplateColumn(t, QStringLiteral("C"), k));
    EXPECT_EQ(k, -1);
    // Both B columns are hidden by now, yet the name still counts as present.
    EXPECT_TRUE(TemplateHasColumn(t, QStringLiteral("B")));
    EXPECT_EQ(StripBoldMarks(QStringLiteral("^Ano^ ne")), QStringLiteral("Ano ne"));
}

TEST(PrintHelpers, TextIsFittedToItsWidth)
{
    struct Case { const char* text; int width; int align; const char* expected; };
    // Align 0 is left, 1 right and 2 centre. Centring "abc" in 6 leaves 3 spare blanks: 3 div 2 =
    // 1 goes after the text and 2 before. Text that is too long loses its end, whatever the
    // alignment.
    const Case cases[] = {
        {"abc", 6, 0, "abc   "}, {"abc", 6, 1, "   abc"}, {"abc", 6, 2, "  abc "},
        {"ab", 7, 2, "   ab  "}, {"abcdefgh", 4, 0, "abcd"}, {"abcdefgh", 4, 1, "abcd"},
        {"abcdefgh", 4, 2, "abcd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitTextToWidth(QString::fromUtf8(c.text), c.width, c.align), QString::fromUtf8(c.expected))
            << c.text << " " << c.width << " " << c.align;
}

TEST_F(PrintTest, TextFileCutsAndPadsCellsToEightCharactersACentimetre)
{
    // With both flags set the file opens with the title line, the heading, a blank line and the
    // captions. Two rows and the closing paragraph make it 7 lines.
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.5, 0}, {QStringLiteral("B"), 0.5, 1},
                                         {QStringLiteral("C"), 2.0, 2}},
                 true, true);
    PrintTitleLine = QStringLiteral("Tiket 7");
    TTisk job;
    job.V = options();
    // KamJdu picks the target: 1 is the text file, 2 the clipboard. Tests that leave it as
    // options() gives it print on the printer.
    job.V.KamJdu = 1;
    job.V.Prepsat = true;
    job.V.Soubor = path(QStringLiteral("out.txt"));
    job.V.Hlavicka = QStringLiteral("Žďár nad Sázavou");
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
              {{QStringLiteral("^Sparta^"), QStringLiteral("12"), QStringLiteral("abc")},
               {QStringLiteral("Bohemians Praha 1905"), QStringLiteral("123456"), QStringLiteral("x")}});
    job.TiskniOdstavec(QStringLiteral("^Konec^"), false);
    job.Vse();

    const QStringList lines = fileLines(path(QStringLiteral("out.txt")));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Tiket 7"));
    EXPECT_EQ(lines[1], QStringLiteral("Žďár nad Sázavou"));
    EXPECT_EQ(lines[2], QString());
    // Header captions: 12 + 4 + 16 characters; centre puts (w - length) div 2 blanks after.
    EXPECT_EQ(lines[3], QStringLiteral("A") + QString(11, u' ') + QStringLiteral("   B") + QString(8, u' ')
                            + QStringLiteral("C") + QString(7, u' '));
    // The bold marks are taken out before the cell is measured: Sparta counts 6 characters, not 8,
    // and gets 6 blanks to fill 12.
    EXPECT_EQ(lines[4], QStringLiteral("Sparta") + QString(6, u' ') + QStringLiteral("  12") + QString(7, u' ')
                            + QStringLiteral("abc") + QString(6, u' '));
    EXPECT_EQ(lines[5].size(), 32);
    // Nothing separates the cells, so a cut text runs straight into its neighbour: 12 characters
    // of the name, then 4 of the number.
    EXPECT_EQ(lines[5], QStringLiteral("Bohemians Pr1234") + QString(8, u' ') + QStringLiteral("x")
                            + QString(7, u' '));
    EXPECT_EQ(lines[6], QStringLiteral("Konec"));
    // Looks at the raw bytes, since fileLines has already decoded the text. Ž, ď and á take one
    // byte each in code page 1250, where UTF-8 would need two.
    EXPECT_TRUE(fileBytes(path(QStringLiteral("out.txt"))).contains(QByteArray("\x8e\xef\xe1r")));
}

TEST_F(PrintTest, AppendedDocumentStartsWithTwoEmptyLines)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 0}});
    // The first run creates the file and starts on its first line; the second finds text there and
    // puts the two blank lines ahead of its own.
    for (int run = 0; run < 2; ++run) {
        TTisk job;
        job.V = options();
        job.V.KamJdu = 1;
        job.V.Soubor = path(QStringLiteral("out.txt"));
        printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {{QStringLiteral("r%1").arg(run)}});
        job.Vse();
    }
    EXPECT_EQ(fileLines(path(QStringLiteral("out.txt"))),
              (QStringList{QStringLiteral("r0      "), QString(), QString(), QStringLiteral("r1      ")}));
}

TEST_F(PrintTest, UnopenableOutputFileRaisesTheMessageAndPrintsNothing)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 0}});
    TTisk job;
    job.V = options();
    job.V.KamJdu = 1;
    job.V.Soubor = path(QStringLiteral("no/such/folder/out.txt"));
    try {
        // The file is opened while the job is being set up, so the error comes from this call,
        // before a row is printed.
        job.NastavHodnoty1(row(QStringLiteral("Doc"), {QStringLiteral("A")}));
        FAIL() << "no error";
    } catch (const Vyj& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Chyba při otevírání souboru pro tisk"));
    }
    EXPECT_FALSE(job.JeduDoSouboru);
    EXPECT_TRUE(printer.texts.isEmpty());
}

TEST_F(PrintTest, ClipboardGetsTheTextWithoutATemporaryFile)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 1}});
    TTisk job;
    job.V = options();
    job.V.KamJdu = 2;
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {{QStringLiteral("1")}, {QStringLiteral("22")}});
    job.Vse();
    // The layout is that of the text file: 1 cm gives 8 characters, right-aligned here, and the
    // last line ends with CR LF too.
    EXPECT_EQ(job.ClipboardText(), QStringLiteral("       1\r\n      22\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), job.ClipboardText());
    EXPECT_FALSE(QFile::exists(QStringLiteral("clipboard.tmp")));
}

TEST_F(PrintTest, ClipboardTextIsCappedAtTwentyThousandCharacters)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 10.0, 0}});
    TTisk job;
    job.V = options();
    job.V.KamJdu = 2;
    QList<QStringList> rows;
    for (int i = 0; i < 400; ++i)
        rows.append({QStringLiteral("row %1").arg(i)});
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), rows);
    job.Vse();
    // A row takes 80 characters and CR LF, so 400 rows would come to 32800. The cut counts
    // characters, not lines: 243 whole rows make 19926, and the next one is broken off.
    EXPECT_EQ(job.ClipboardText().size(), 20000);
}

TEST_F(PrintTest, HiddenTemplateColumnIsSkippedWithoutMovingTheOthers)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 0, QStringLiteral("A"), false},
                                         {QStringLiteral("B"), 1.0, 0}, {QStringLiteral("C"), 1.0, 0}});
    TTisk job;
    job.V = options();
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("  a "), QStringLiteral("B"), QStringLiteral("c")}),
              {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}});
    EXPECT_EQ(printer.find(QStringLiteral("x")), nullptr);
    ASSERT_NE(printer.find(QStringLiteral("y")), nullptr);
    ASSERT_NE(printer.find(QStringLiteral("z")), nullptr);
    // Values belong to columns by position in the request, so hiding A drops x, and y still lands
    // in B. B moves up to the left margin, as a hidden column takes no room.
    EXPECT_EQ(printer.find(QStringLiteral("y"))->x, 100);
    EXPECT_EQ(printer.find(QStringLiteral("z"))->x, 200);
    // A print width of the shown columns plus 1 cm.
    EXPECT_EQ(job.Sirka, 300);
}

TEST_F(PrintTest, TemplateWithoutPrintedColumnIsOneDotPlusOneCentimetreWide)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 3.0, 0, QStringLiteral("A"), false}});
    TTisk job;
    job.V = options();
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {});
    // The 3 cm of the hidden column don't count. One dot stands in for a sum of zero, and the
    // usual centimetre is added: 1 + 100.
    EXPECT_EQ(job.Sirka, 101);
}

TEST_F(PrintTest, UnknownColumnIsAppendedWithTheWidthOfItsLongestTextAndPrintedAtOnce)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 0}});
    DialogResponder responder;   // no message and no format editor
    TRadekTisku Co = row(QStringLiteral("Doc"), {QStringLiteral("A"), QStringLiteral("Nový")});
    // The new column has no stored width, so it is measured by this text, whatever the rows hold.
    Co.X[2].MaxDelka = QStringLiteral("a long text");
    Co.X[2].Zarovn = 1;
    TTisk job;
    job.V = options();
    printRows(job, Co, {{QStringLiteral("a1"), QStringLiteral("n1")}});
    ASSERT_EQ(job.Predloha.Pocet, 2);
    EXPECT_EQ(job.Predloha.X[2].Sloupec, QStringLiteral("Nový"));
    // 11 characters of 10 dots, 100 dots a centimetre, 0.1 cm from either edge and 0.2 cm
    // more to the next column.
    EXPECT_DOUBLE_EQ(job.Predloha.X[2].Sirka, 1.1 + 0.3);
    EXPECT_DOUBLE_EQ(job.Predloha.X[2].Odsazeni, 0.1);
    EXPECT_EQ(job.Predloha.X[2].Zarovn, 1);
    ASSERT_NE(printer.find(QStringLiteral("n1")), nullptr);
    // The column starts after the margin and column A, 100 + 100, and is 140 dots wide. Taking off
    // the 10-dot inset and the 20 dots of "n1" gives 310.
    EXPECT_EQ(printer.find(QStringLiteral("n1"))->x, 200 + 140 - 10 - 20);   // right-aligned in its column
    EXPECT_TRUE(responder.messages().isEmpty());

    // Nothing was saved: the template keeps its one column.
    TRadekTisku stored;
    stored.Nazev = QStringLiteral("Doc");
    TTiskKomplet::NactiTiskUdaje(stored);
    EXPECT_EQ(stored.Pocet, 1);
}

TEST_F(PrintTest, ColumnWithoutTextsIsAsWideAsItsCaption)
{
    DialogResponder responder;
    // No template is saved for Nic, so both columns are made from the request: "A" has 1 character
    // and "Caption" 7, at 0.1 cm each plus the fixed 0.3 cm.
    TRadekTisku Co = row(QStringLiteral("Nic"), {QStringLiteral("A"), QStringLiteral("Caption")});
    TTisk job;
    job.V = options();
    EXPECT_TRUE(job.NastavHodnoty1(Co));
    EXPECT_DOUBLE_EQ(job.Predloha.X[1].Sirka, 0.1 + 0.3);
    EXPECT_DOUBLE_EQ(job.Predloha.X[2].Sirka, 0.7 + 0.3);
    EXPECT_EQ(printer.documents, 1);

    // A text file counts characters: the longest text and one blank.
    TTisk text;
    text.V = options();
    text.V.KamJdu = 1;
    text.V.Soubor = path(QStringLiteral("out.txt"));
    Co.X[1].MaxDelka = QStringLiteral("12345");
    EXPECT_TRUE(text.NastavHodnoty1(Co));
    // Five characters and the blank make 6, and the file has 8 characters to a centimetre, so the
    // width is 0.75 cm.
    EXPECT_DOUBLE_EQ(text.Predloha.X[1].Sirka, 6 / 8.0);
    text.Vse();
}

TEST_F(PrintTest, PageBreaksKeepRoomForTwoMoreLines)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 2.0, 0}});
    TTisk job;
    job.V = options();
    QList<QStringList> rows;
    for (int i = 1; i <= 30; ++i)
        rows.append({QStringLiteral("r%1").arg(i)});
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), rows);
    EXPECT_EQ(printer.find(QStringLiteral("r1"))->y, 100);
    // Row 12 starts at 760. Two more lines from 820 would end at 940, past the bottom margin at
    // 900, so row 13 opens the next page. With 12 rows a page, row 25 is the first on page 3.
    EXPECT_EQ(printer.find(QStringLiteral("r12"))->page, 1);
    EXPECT_EQ(printer.find(QStringLiteral("r12"))->y, 100 + 11 * 60);
    EXPECT_EQ(printer.find(QStringLiteral("r13"))->page, 2);
    EXPECT_EQ(printer.find(QStringLiteral("r13"))->y, 100);
    EXPECT_EQ(printer.find(QStringLiteral("r25"))->page, 3);
}

TEST_F(PrintTest, AutomaticBlocksFillTopToBottomThenLeftToRight)
{
    printer.width = 2400;
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 6.0, 0}});
    TTisk job;
    job.V = options();
    job.V.AutoSloupce = true;
    QList<QStringList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({QStringLiteral("r%1").arg(i)});
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), rows);
    // 6 cm and the extra centimetre make a block of 700 dots. The 2200 dots between the margins
    // hold three of them, and 2200 div 3 = 733 is the step from one block to the next, hence 100,
    // 833 and 1566.
    EXPECT_EQ(job.Sirka, 700);
    EXPECT_EQ(job.V.NSloupcu, 3);
    EXPECT_EQ(job.PosunX, 733);
    struct Where { const char* text; int page; int x; int y; };
    for (const Where& w : {Where{"r1", 1, 100, 100}, Where{"r12", 1, 100, 760}, Where{"r13", 1, 833, 100},
                           Where{"r25", 1, 1566, 100}, Where{"r36", 1, 1566, 760}, Where{"r37", 2, 100, 100}}) {
        const DrawnText* t = printer.find(QString::fromLatin1(w.text));
        ASSERT_NE(t, nullptr) << w.text;
        EXPECT_EQ(t->page, w.page) << w.text;
        EXPECT_EQ(t->x, w.x) << w.text;
        EXPECT_EQ(t->y, w.y) << w.text;
    }
}

TEST_F(PrintTest, PageAlignmentPlacesTheTable)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 3.0, 0}});
    struct Case { int align; int x; };
    // Print width 400 on a 1000-dot page with 100-dot margins.
    for (const Case c : {Case{0, 100}, Case{1, 400}, Case{2, 500}}) {
        // Each round draws the same text, so the earlier ones are cleared first; otherwise the
        // look-up could meet the text of the round before.
        printer.texts.clear();
        TTisk job;
        job.V = options();
        job.V.Zarovnani = c.align;
        printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {{QStringLiteral("t")}});
        EXPECT_EQ(job.OkrajX, c.x) << c.align;
        EXPECT_EQ(printer.find(QStringLiteral("t"))->x, c.x) << c.align;
        job.Zrus();
    }
}

TEST_F(PrintTest, CellAlignmentAndIndent)
{
    TRadekTisku t = saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("L"), 2.0, 0}, {QStringLiteral("R"), 2.0, 1},
                                                         {QStringLiteral("C"), 2.0, 2}});
    t.X[1].Odsazeni = 0.3;
    t.X[2].Odsazeni = 0.2;
    // The indents are set after saveTemplate has stored the record, so it is stored once more for
    // the job to read them. The columns start at 100, 300 and 500, each 200 dots wide.
    TTiskKomplet::UlozTiskUdaje(t);
    TTisk job;
    job.V = options();
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C")}),
              {{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("efgh")}});
    EXPECT_EQ(printer.find(QStringLiteral("ab"))->x, 130);   // indent from the left edge
    EXPECT_EQ(printer.find(QStringLiteral("cd"))->x, 460);   // right edge 500 - 20 - indent 20
    EXPECT_EQ(printer.find(QStringLiteral("efgh"))->x, 580); // centre of 500..700 less half of 40
}

TEST_F(PrintTest, CrossTableColumnsTakeTheMatchesFormatWithTheirOwnCaptions)
{
    saveTemplate(QStringLiteral("Křížová tabulka"),
                 {{QStringLiteral("Poř"), 1.0, 0}, {QStringLiteral("Tým"), 3.0, 0}, {QStringLiteral("Zápasy"), 1.5, 2}},
                 false, true);
    // Zápasy is asked for three times but stands once in the template. Each request becomes a
    // column of its own with that width and alignment, which makes 5 columns out of 3.
    TRadekTisku co = row(QStringLiteral("Křížová tabulka"),
                         {QStringLiteral("Poř"), QStringLiteral("Tým"), QStringLiteral("Zápasy"),
                          QStringLiteral("Zápasy"), QStringLiteral("Zápasy")});
    co.X[3].Nadpis = QStringLiteral("SPA");
    co.X[4].Nadpis = QStringLiteral("SLA");
    co.X[5].Nadpis = QStringLiteral("BAN");
    TTisk job;
    job.V = options();
    printRows(job, co, {{QStringLiteral("1."), QStringLiteral("Sparta"), QStringLiteral("*"),
                         QStringLiteral("2:1"), QStringLiteral("0:0")}});
    EXPECT_TRUE(job.Cary);
    EXPECT_EQ(job.Predloha.Pocet, 5);
    // Each team column is 150 dots wide, centred, after 100 + 100 + 300.
    EXPECT_EQ(printer.find(QStringLiteral("SPA"))->x, 500 + 75 - 15);
    EXPECT_EQ(printer.find(QStringLiteral("SLA"))->x, 650 + 75 - 15);
    EXPECT_EQ(printer.find(QStringLiteral("BAN"))->x, 800 + 75 - 15);
    EXPECT_EQ(printer.find(QStringLiteral("0:0"))->x, 800 + 75 - 15);
    // Grid mode frames the cells.
    int frames = 0;
    // Counts the vertical lines at 950, the right edge of the last column: 800 + 150.
    for (const DrawnLine& l : printer.lines)
        frames += l.x1 == l.x2 && l.x1 == 950;
    EXPECT_GE(frames, 2);
}

TEST_F(PrintTest, HeaderCaptionRunsOverOneEmptyCaptionedColumnAtMost)
{
    struct Case { QString second; QString third; double clip; };
    // The caption has 21 characters, so from 100 it would reach 310. That is past the end of B at
    // 300, so the first case really tests that it stops there.
    const Case cases[] = {
        {QString(), QString(), 300},            // over B only, not over C too
        {QStringLiteral("b"), QString(), 200},  // B has a caption: cut at A's edge
    };
    for (const Case& c : cases) {
        printer.texts.clear();
        saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 0, QStringLiteral("Velmi dlouhý nadpis A")},
                                             {QStringLiteral("B"), 1.0, 0, c.second},
                                             {QStringLiteral("C"), 1.0, 0, c.third}},
                     false, true);
        TTisk job;
        job.V = options();
        printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), {});
        const DrawnText* h = printer.find(QStringLiteral("Velmi dlouhý nadpis A"));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->clipRight, c.clip) << c.second.toStdString();
        job.Zrus();
    }
}

TEST_F(PrintTest, BoldMarksSwitchBoldAndAreNotDrawn)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 5.0, 0}});
    TTisk job;
    job.V = options();
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {{QStringLiteral("ab^cd^ef")}});
    // The cell is drawn in pieces, one for each change of weight. The second starts at 120, right
    // after the 20 dots of "ab", so the mark itself takes no room.
    ASSERT_EQ(printer.texts.size(), 3);
    EXPECT_EQ(printer.texts[0].text, QStringLiteral("ab"));
    EXPECT_FALSE(printer.texts[0].bold);
    EXPECT_EQ(printer.texts[1].text, QStringLiteral("cd"));
    EXPECT_TRUE(printer.texts[1].bold);
    EXPECT_EQ(printer.texts[1].x, 120);
    EXPECT_EQ(printer.texts[2].text, QStringLiteral("ef"));
    EXPECT_FALSE(printer.texts[2].bold);
}

TEST_F(PrintTest, WrappedTextPutsAWideWordOnALineOfItsOwn)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("Text"), 1.0, 0}});
    TTisk job;
    job.V = options();
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("Text")}), {});
    // 1 cm holds fewer than 10 characters of 10 dots.
    job.TiskniRadek(QStringLiteral("Doc"), QStringLiteral("Text"), QStringLiteral("ab cd Nepřehlédnutelný ef"), 1.0);
    // An empty text draws nothing: the list below holds the three pieces of the first call alone.
    job.TiskniRadek(QStringLiteral("Doc"), QStringLiteral("Text"), QString(), 1.0);
    EXPECT_EQ(printer.textsOn(1), (QStringList{QStringLiteral("ab cd "), QStringLiteral("Nepřehlédnutelný "),
                                               QStringLiteral("ef")}));
    // The word isn't broken even though it is wider than the column; what runs past the right edge
    // at 200 is clipped.
    EXPECT_EQ(printer.find(QStringLiteral("Nepřehlédnutelný "))->clipRight, 200);
    // Nothing may be left over from the wrapping, or it could turn up in the next wrapped text.
    EXPECT_TRUE(WrapLine.isEmpty());
    EXPECT_TRUE(WrapRest.isEmpty());
}

TEST_F(PrintTest, ParagraphRuleAndPageNumbers)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 2.0, 0}});
    TTisk job;
    job.V = options();
    job.V.CisloStranky = true;
    QList<QStringList> rows;
    for (int i = 1; i <= 13; ++i)
        rows.append({QStringLiteral("r%1").arg(i)});
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), rows);
    job.TiskniOdstavec(QStringLiteral("Pozn."), true);
    job.Vse();
    // Twelve rows fill page 1, so row 13 is alone on page 2 at 100 and the paragraph follows one
    // line lower, at 160. The page number stands on the last 60 dots of the page, below the rows.
    EXPECT_EQ(printer.find(QStringLiteral("-1-"))->page, 1);
    EXPECT_EQ(printer.find(QStringLiteral("-1-"))->y, 1000 - 60);
    EXPECT_EQ(printer.find(QStringLiteral("-2-"))->page, 2);
    EXPECT_EQ(printer.find(QStringLiteral("Pozn."))->y, 160);
    int rules = 0;
    for (const DrawnLine& l : printer.lines)
        rules += l.width == 2;
    EXPECT_EQ(rules, 2);
    EXPECT_TRUE(PrintFinished);
    // Vse closes the printer document once, although it ran over two pages.
    EXPECT_EQ(printer.ended, 1);
}

TEST_F(PrintTest, SirkaVPredlozeOfAnUnknownColumnIsOneCentimetre)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 2.5, 0}});
    TTisk job;
    job.V = options();
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {});
    // The width comes back in centimetres, as stored, and the name is matched without outer blanks
    // or case. An unknown name gets 1.0 instead of an error.
    EXPECT_EQ(job.SirkaVPredloze(QStringLiteral(" a ")), 2.5);
    EXPECT_EQ(job.SirkaVPredloze(QStringLiteral("X")), 1.0);
}
