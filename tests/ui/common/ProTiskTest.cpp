/*
 * Tests how print templates are kept in the INI file and edited in the template dialog. The file
 * tests save a record through TTiskKomplet, then look at the raw keys or load the section into a
 * fresh record, which shows rounding and recoding on the way. The editor test opens a saved
 * template, drives the controls as a user would, and compares the grid, the record in memory and
 * the file. Each test works in the temporary folder set up by PrintTest.
 */
#include "PrintSupport.h"

#include "ui/common/EditNew.h"
#include "ui/common/ProTisk.h"
#include "platform/ini/IniFile.h"
#include "support/DialogResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include "platform/ui/StringGrid.h"
#include <QToolButton>

namespace {

// Both helpers go to the template file of the current test's folder, so what they return has been
// through the file and is not the record that was saved.
class TemplateFileTest : public PrintTest {
protected:
    IniFile file() const { return IniFile(PrintTemplateFile()); }
    static TRadekTisku load(const QString& doc)
    {
        TRadekTisku t;
        // The document name selects the section to read, so it has to be set before the call.
        t.Nazev = doc;
        TTiskKomplet::NactiTiskUdaje(t);
        return t;
    }
};

}  // namespace

TEST_F(TemplateFileTest, WritesCaptionsWidthsAndAlignmentAsTheFileKeepsThem)
{
    TRadekTisku t;
    t.Nazev = QStringLiteral("Tabulka");
    t.Pocet = 3;
    t.X[1].Sloupec = QStringLiteral("Kolo");
    // Defaults come first in each column; the explicit width and alignment after them would
    // otherwise be lost.
    TTiskKomplet::Implicitne(t, 1);
    t.X[1].Sirka = 0.75;
    t.X[1].Zarovn = 1;   // right
    t.X[2].Sloupec = QStringLiteral("Prázdný");
    TTiskKomplet::Implicitne(t, 2);
    t.X[2].Nadpis.clear();
    t.X[2].Sirka = 0.25;
    t.X[3].Sloupec = QStringLiteral("Z");
    TTiskKomplet::Implicitne(t, 3);
    t.X[3].Nadpis = QStringLiteral("Q");
    t.X[3].Sirka = 1.25;
    t.X[3].Odsazeni = 0.3;
    TTiskKomplet::UlozTiskUdaje(t);

    const IniFile ini = file();
    const QString s = QStringLiteral("Tabulka");
    EXPECT_EQ(ini.readString(s, QStringLiteral("Pocet")), QStringLiteral("3"));
    // Captions are stored between two X characters, so an empty one is written as XX and stays
    // distinct from a key that is absent.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Na1")), QStringLiteral("XKoloX"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Na2")), QStringLiteral("XX"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Na3")), QStringLiteral("XQX"));
    // Widths are stored as whole tenths of a centimetre, with halves going to the even number:
    // 0.75 gives 7.5 and then 8, 0.25 gives 2.5 and then 2, 1.25 gives 12.5 and then 12.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Si1")), QStringLiteral("8"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Si2")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Si3")), QStringLiteral("12"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Od3")), QStringLiteral("3"));
    // The file swaps two alignment codes: right is 1 in the record but 2 in the file, and centre
    // is 2 in the record but 1 in the file. Reading swaps them back, as the checks on the loaded
    // record show.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Za1")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Za-2")), QStringLiteral("1"));   // centre title
    // Keys are the prefix and the cell number, with a minus sign for the title and header.
    for (const char* k : {"Sl-2", "Na0", "Si3", "CP-1", "ch3"})
        EXPECT_NE(ini.readString(s, QString::fromLatin1(k), QStringLiteral("?")), QStringLiteral("?")) << k;
    // Only cells up to Pocet are written, so three columns leave no key for a fourth.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Si4"), QStringLiteral("?")), QStringLiteral("?"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("tu-2")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("XZ1")), QStringLiteral("1"));

    const TRadekTisku back = load(QStringLiteral("Tabulka"));
    EXPECT_EQ(back.Pocet, 3);
    EXPECT_EQ(back.X[1].Nadpis, QStringLiteral("Kolo"));
    EXPECT_EQ(back.X[2].Nadpis, QString());
    EXPECT_EQ(back.X[3].Nadpis, QStringLiteral("Q"));
    EXPECT_EQ(back.X[1].Zarovn, 1);
    EXPECT_EQ(back.X[-2].Zarovn, 2);
    // The rounding to tenths is permanent: 0.75 was saved as 8 and comes back as 0.8, not as the
    // width first set.
    EXPECT_DOUBLE_EQ(back.X[1].Sirka, 0.8);
    EXPECT_DOUBLE_EQ(back.X[3].Sirka, 1.2);
    EXPECT_DOUBLE_EQ(back.X[3].Odsazeni, 0.3);
    EXPECT_EQ(back.X[-1].JFont.Style, fsBold | fsItalic | fsUnderline);
    EXPECT_EQ(back.X[1].JFont, t.X[1].JFont);
}

TEST_F(TemplateFileTest, MissingSectionReadsAsAnEmptyTemplateWithTheReadingDefaults)
{
    const TRadekTisku t = load(QStringLiteral("Nikde"));
    EXPECT_EQ(t.Pocet, 0);
    // The title, header and paragraph cells are filled even with no columns. These reading
    // defaults differ from those of Implicitne: the title gets size 8 and left alignment here, but
    // size 11 and centring there.
    for (int i : {-2, -1, 0}) {
        EXPECT_EQ(t.X[i].Sloupec, QStringLiteral("x"));
        EXPECT_EQ(t.X[i].Nadpis, QStringLiteral("x"));
        EXPECT_TRUE(t.X[i].Zobrazit);
        EXPECT_EQ(t.X[i].JFont.Name, QStringLiteral("Arial"));
        EXPECT_EQ(t.X[i].JFont.Size, 8);
        EXPECT_EQ(t.X[i].JFont.Charset, 238);
        EXPECT_DOUBLE_EQ(t.X[i].Sirka, 1.0);
        EXPECT_EQ(t.X[i].Zarovn, 0);
    }
}

TEST_F(TemplateFileTest, ColumnCountOutsideTheTemplateIsClamped)
{
    struct Case { const char* count; int expected; };
    // The count is limited to the cells that exist: 500 becomes 160, the last valid index, and a
    // negative or non-numeric count becomes 0. Without the limit, a loop up to Pocet would run
    // into the out-of-range exception of the cell array.
    for (const Case c : {Case{"500", 160}, Case{"-4", 0}, Case{"nonsense", 0}}) {
        IniFile ini(PrintTemplateFile());
        ini.writeString(QStringLiteral("Doc"), QStringLiteral("Pocet"), QString::fromLatin1(c.count));
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(load(QStringLiteral("Doc")).Pocet, c.expected) << c.count;
    }
}

TEST_F(TemplateFileTest, AllMatchesDropsTheAwayTeamColumnOnReading)
{
    saveTemplate(QStringLiteral("Všechny zápasy"), {{QStringLiteral("Datum"), 1.0, 0}, {QStringLiteral("- Hosté"), 2.0, 0},
                                                     {QStringLiteral("Skóre"), 3.0, 0}});
    TRadekTisku t = load(QStringLiteral("Všechny zápasy"));
    // The later columns close the gap: the third one moves to cell 2 and brings its width of 3.0
    // along, and the count falls from 3 to 2. The rule depends on the document name.
    EXPECT_EQ(t.Pocet, 2);
    EXPECT_EQ(t.X[1].Sloupec, QStringLiteral("Datum"));
    EXPECT_EQ(t.X[2].Sloupec, QStringLiteral("Skóre"));
    EXPECT_DOUBLE_EQ(t.X[2].Sirka, 3.0);
    // Another document keeps such a column.
    saveTemplate(QStringLiteral("Jiný"), {{QStringLiteral("- Hosté"), 2.0, 0}, {QStringLiteral("Skóre"), 3.0, 0}});
    EXPECT_EQ(load(QStringLiteral("Jiný")).Pocet, 2);
}

TEST_F(TemplateFileTest, DefaultsOfColumnOneGiveTitleHeaderAndParagraphTheirsToo)
{
    TRadekTisku t;
    t.X[1].Sloupec = QStringLiteral("Tým");
    t.X[-2].Sloupec = QStringLiteral("x");
    // The call for column 1 also resets cells -2, -1 and 0, so code that sets those cells must do
    // it afterwards.
    TTiskKomplet::Implicitne(t, 1);
    EXPECT_EQ(t.X[1].Nadpis, QStringLiteral("Tým"));
    EXPECT_DOUBLE_EQ(t.X[1].Sirka, 0.5);
    EXPECT_EQ(t.X[1].JFont.Size, 8);
    EXPECT_EQ(t.X[1].JFont.Style, 0);
    struct Case { int cell; int size; int style; int align; };
    for (const Case c : {Case{-2, 11, fsBold, 2}, Case{-1, 8, fsBold | fsItalic | fsUnderline, 0},
                         Case{0, 9, fsBold | fsItalic, 2}}) {
        EXPECT_TRUE(t.X[c.cell].Zobrazit) << c.cell;
        EXPECT_EQ(t.X[c.cell].JFont.Size, c.size) << c.cell;
        EXPECT_EQ(t.X[c.cell].JFont.Style, c.style) << c.cell;
        EXPECT_EQ(t.X[c.cell].Zarovn, c.align) << c.cell;
        EXPECT_EQ(t.X[c.cell].JFont.Name, QStringLiteral("Arial"));
    }
    // Column 2 leaves the others alone.
    t.X[-2].JFont.Size = 20;
    // If this call reset the title as well, the size of 20 would drop back to 11.
    TTiskKomplet::Implicitne(t, 2);
    EXPECT_EQ(t.X[-2].JFont.Size, 20);
}

TEST_F(TemplateFileTest, DamagedFileGivesTheDefaults)
{
    QFile f(PrintTemplateFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x00\xff garbage [[[ \n=== \nPocet=\n", 30);
    f.close();
    DialogResponder responder;   // the default format prints without asking
    TTisk job;
    job.V = options();
    // The job must start despite the unreadable template, and the row's own text must still reach
    // the printer.
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {{QStringLiteral("a")}});
    EXPECT_NE(printer.find(QStringLiteral("a")), nullptr);
}

TEST_F(TemplateFileTest, EditorShowsTheCellsAndChangesEverySelectedRow)
{
    saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 1.0, 0}, {QStringLiteral("B"), 2.0, 1},
                                         {QStringLiteral("C"), 1.5, 2, QStringLiteral("Cé")}}, true, true);
    TTiskKomplet editor;
    editor.Inicializuj(QStringLiteral("Doc"), true);
    EXPECT_EQ(editor.Caption(), QStringLiteral("Nastavení tisku - Doc"));
    // Grid row and cell number differ by 3: row 1 is cell -2, row 3 is cell 0 and row 6 is cell 3.
    // The row numbers used below follow from this.
    ASSERT_EQ(editor.Seznam->rowCount(), 7);   // the caption row and six cells
    EXPECT_EQ(editor.cellText(0, 5), QStringLiteral("Tisk"));
    EXPECT_EQ(editor.cellText(1, 0), QStringLiteral("Nadpis"));
    EXPECT_EQ(editor.cellText(2, 0), QStringLiteral("Záhlaví"));
    EXPECT_EQ(editor.cellText(3, 0), QStringLiteral("Odstavec"));
    // The caption is added in brackets after the column name, here because C was saved with a
    // different caption.
    EXPECT_EQ(editor.cellText(6, 0), QStringLiteral("C (Cé)"));
    EXPECT_EQ(editor.cellText(5, 1), QStringLiteral("2,0 cm"));
    EXPECT_EQ(editor.cellText(1, 1), QString());
    EXPECT_EQ(editor.cellText(2, 2), QStringLiteral("0,0 cm"));
    EXPECT_EQ(editor.cellText(5, 3), QStringLiteral("Vpravo"));
    EXPECT_EQ(editor.cellText(6, 3), QStringLiteral("Doprostřed"));
    EXPECT_EQ(editor.cellText(6, 4), QStringLiteral("Arial"));
    EXPECT_EQ(editor.cellText(6, 5), QStringLiteral("Ano"));

    // The title row: no caption or width.
    EXPECT_FALSE(editor.ESirka->isEnabled());
    EXPECT_FALSE(editor.EOdsazeni->isEnabled());
    editor.selectRows(2, 2);
    EXPECT_TRUE(editor.EOdsazeni->isEnabled());
    EXPECT_FALSE(editor.TXTNadpis->isEnabled());

    // Rows 4 to 6 (columns A to C): one width for all, captions and alignments kept.
    editor.selectRows(4, 6);
    // With several rows selected, the edit fields show the values of the first one.
    EXPECT_EQ(editor.TXTNadpis->text(), QStringLiteral("A"));
    editor.ESirka->setText(QStringLiteral("2,5"));
    // The step is added to the text in the field, and the result goes to every selected row: 2,5
    // becomes 2.6 for all three. Stepping each column's own width would have given 1.1, 2.1 and
    // 1.6.
    editor.ESirkaNahoru->click();
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(editor.MamTady.X[i].Sirka, 2.6) << i;
    // Only the changed property is copied to the selection; the other fields on show belong to
    // column A and must not spread to B and C.
    EXPECT_EQ(editor.MamTady.X[3].Nadpis, QStringLiteral("Cé"));
    EXPECT_EQ(editor.MamTady.X[2].Zarovn, 1);
    EXPECT_EQ(editor.cellText(6, 1), QStringLiteral("2,6 cm"));
    editor.CBCaraDole->setChecked(true);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(editor.MamTady.X[i].CaraDole);
    EXPECT_FALSE(editor.MamTady.X[0].CaraDole);

    // Down at the bottom of the range.
    editor.selectRows(4, 4);
    editor.ESirka->setText(QStringLiteral("0,1"));
    // One step down from 0,1 would reach zero, but the width stops at its minimum of 0,5. The
    // other field may go down to 0,0.
    editor.ESirkaDolu->click();
    EXPECT_EQ(editor.ESirka->text(), QStringLiteral("0,5"));
    editor.EOdsazeni->setText(QStringLiteral("0,1"));
    editor.EOdsazeniDolu->click();
    EXPECT_EQ(editor.EOdsazeni->text(), QStringLiteral("0,0"));
    // The list has centre in second place, so index 1 maps to alignment 2 in the record, not to 1.
    editor.CBZarovnani->setCurrentIndex(1);
    EXPECT_EQ(editor.MamTady.X[1].Zarovn, 2);
    editor.CBZobrazit->setChecked(false);
    EXPECT_EQ(editor.cellText(4, 5), QStringLiteral("Ne"));
    EXPECT_TRUE(editor.Panel->isHidden());

    // The font dialog's choice goes to the selected rows.
    DialogResponder responder;
    QFont chosen(QStringLiteral("DejaVu Serif"), 12);
    chosen.setBold(true);
    // The answer has to be queued before the click that opens the font dialog.
    responder.expectFont(chosen);
    editor.selectRows(5, 6);
    editor.TXTFontClick();
    EXPECT_EQ(editor.MamTady.X[2].JFont.Name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(editor.MamTady.X[3].JFont.Size, 12);
    EXPECT_EQ(editor.MamTady.X[3].JFont.Style, fsBold);
    // Rows 5 and 6 are cells 2 and 3, so column 1 lies outside the selection and keeps its font.
    EXPECT_EQ(editor.MamTady.X[1].JFont.Name, QStringLiteral("Arial"));

    // Nothing reaches the file before saving.
    EXPECT_DOUBLE_EQ(load(QStringLiteral("Doc")).X[1].Sirka, 1.0);
    editor.ZapsatClick();
    EXPECT_TRUE(editor.Ulozit);
    const TRadekTisku saved = load(QStringLiteral("Doc"));
    EXPECT_DOUBLE_EQ(saved.X[2].Sirka, 2.6);
    EXPECT_EQ(saved.X[3].JFont.Name, QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(saved.X[1].Zobrazit);
}
