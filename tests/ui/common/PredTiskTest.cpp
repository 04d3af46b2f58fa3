/*
 * Drives the print command from its dialog through preview, format editor and output to a printer,
 * text file or PDF. The modal windows are answered by scripts queued in a DialogResponder before
 * PrintDocument is called; the scripts click the buttons that close a window or open the next one.
 * Rows come from a producer that is asked for index 0, 1, 2 and so on until it returns false, and
 * a preview or a print asks for them anew. Most tests look at the fixture's recording printer,
 * while those that need real output switch to the real device with SetPrintDevice(nullptr).
 */
#include "PrintSupport.h"

#include "ui/common/EditNew.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Preview.h"
#include "ui/common/ProTisk.h"
#include "ui/common/Rusit.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#ifdef ZONDAL_HAVE_QTPDF
#include <QPdfDocument>
#include <QPdfSelection>
#endif

namespace {

// Rows "r0".."r<n-1>" of a one-column document; counts the runs.
PrintRowProducer rowsOf(int n, int* runs)
{
    // Index 0 marks the beginning of a pass, so runs tells how often the document was produced.
    // The pointer may be null when a test does not care; otherwise the counter has to outlive the
    // producer.
    return [n, runs](int i, TRadekTisku& Co, TTisk&) {
        if (i == 0 && runs)
            ++*runs;
        if (i >= n)
            return false;
        Co.X[1].Nadpis = QStringLiteral("r%1").arg(i);
        return true;
    };
}

// Turns a script for one window class into the general handler the responder takes.
template <class W>
std::function<int(QWidget*)> drive(std::function<void(W*)> script)
{
    return [script](QWidget* w) {
        // A window of another class gives null. The failure names the class that really opened and
        // the script is skipped, so no foreign window is touched.
        W* window = qobject_cast<W*>(w);
        EXPECT_NE(window, nullptr) << zui::windowClassName(w).toStdString();
        if (window)
            script(window);
        // The result carries no answer here; the scripts close their windows by clicking.
        return 0;
    };
}

}  // namespace

class PrintDialogTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // Column "A" gets a saved format, so the tests do not run into the handling of unformatted
        // columns, which has a test of its own.
        saveTemplate(QStringLiteral("Doc"), {{QStringLiteral("A"), 2.0, 0}});
    }
    TRadekTisku doc() const { return row(QStringLiteral("Doc"), {QStringLiteral("A")}); }
};

// Closing the preview leads back to the print dialog, hence the second TPredTiskem in the queue.
// There BitBtn4 opens the preview and BitBtn2 prints.
TEST_F(PrintDialogTest, PrintAfterPreviewRunsTheDocumentTwice)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) {
                 EXPECT_EQ(d->TXTDokument->text(), QStringLiteral("Doc"));
                 EXPECT_EQ(d->ENadpis->text(), QStringLiteral("Titul"));
                 EXPECT_EQ(d->TXTPredloha->text(), QStringLiteral("standard.tsk"));
                 d->BitBtn4->click();
             }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            EXPECT_EQ(p->TXTStrana->text(), QStringLiteral("Strana 1 (celkem 1)"));
            p->BZavrit->click();
        }))
        .expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn2->click(); }));
    int runs = 0;
    EXPECT_TRUE(PrintDocument(doc(), QStringLiteral("Titul"), rowsOf(3, &runs)));
    // One pass for the preview and one for the printer, while the printer itself sees a single
    // document.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.ended, 1);
    EXPECT_NE(printer.find(QStringLiteral("r2")), nullptr);
    EXPECT_TRUE(PrintFinished);
}

// Leaving the dialog with BitBtn3 returns false before a single row is asked for.
TEST_F(PrintDialogTest, BackPrintsNothing)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn3->click(); }));
    int runs = 0;
    EXPECT_FALSE(PrintDocument(doc(), {}, rowsOf(3, &runs)));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(printer.documents, 0);
}

// A paging button closes the preview and the command opens it again on the page in ChciStranu, so
// the queue holds one script for each showing.
TEST_F(PrintDialogTest, PreviewPagingIsClampedToTheDocument)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn4->click(); }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            EXPECT_EQ(p->TXTStrana->text(), QStringLiteral("Strana 1 (celkem 5)"));
            // The wanted page stays 1, but the preview is still shown again, which is why the next
            // script also starts on page 1.
            p->BPredchozi->click();   // no page before the first
            EXPECT_EQ(p->ChciStranu, 1);
        }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) { p->BDalsi->click(); }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            EXPECT_EQ(p->TXTStrana->text(), QStringLiteral("Strana 2 (celkem 5)"));
            // The spin box holds the number of pages as its maximum, so 9 becomes 5.
            p->JdiStrana->setValue(9);
            EXPECT_EQ(p->JdiStrana->value(), 5);
            p->BUkaz->click();
        }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            EXPECT_EQ(p->TXTStrana->text(), QStringLiteral("Strana 5 (celkem 5)"));
            p->BDalsi->click();
            EXPECT_EQ(p->ChciStranu, 5);
        }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) { p->BZavrit->click(); }))
        .expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn3->click(); }));
    // Two blocks of 12 rows make 24 a page: four full pages take 96 of the 110 rows and the fifth
    // takes the other 14.
    int runs = 0;
    // Two automatic column blocks of 12 rows a page.
    PrintDocument(doc(), {}, rowsOf(110, &runs));
    // The document is produced again for each showing: page 1, page 1 after the step back, page 2,
    // page 5, and page 5 after the step forward.
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(printer.documents, 0);   // a preview never starts the printer
}

TEST_F(PrintDialogTest, DestinationChangesAndACancelledSaveFallsBackToThePrinter)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([&](TPredTiskem* d) {
                 // This opens the save dialog at once, inside the running script. The first queued
                 // answer is an empty path, a cancelled save, so the destination goes back to the
                 // printer and the overwrite box stays hidden.
                 d->KamJdu->setCurrentIndex(KamSoubor);
                 EXPECT_EQ(d->KamJdu->currentIndex(), KamTiskarna);
                 EXPECT_TRUE(d->Prepsat->isHidden());
                 // The clipboard needs no save dialog: it goes through a fixed temporary file that
                 // may be overwritten.
                 d->KamJdu->setCurrentIndex(KamSchranka);
                 EXPECT_EQ(d->TXTSoubor->text(), QStringLiteral("clipboard.tmp"));
                 EXPECT_TRUE(d->Prepsat->isChecked());
                 // The second answer is "vystup" without an extension; the dialog completes it to
                 // "vystup.txt".
                 d->KamJdu->setCurrentIndex(KamSoubor);
                 EXPECT_EQ(d->TXTSoubor->text(), path(QStringLiteral("vystup.txt")));
                 EXPECT_FALSE(d->Prepsat->isHidden());
                 d->Prepsat->setChecked(true);
                 d->BitBtn2->click();
             }))
        .expectSaveFile({})
        .expectSaveFile(path(QStringLiteral("vystup")));
    EXPECT_TRUE(PrintDocument(doc(), {}, rowsOf(2, nullptr)));
    // The file on disk carries the completed name, so the extension is used for the output and not
    // just displayed.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("vystup.txt"))));
    EXPECT_EQ(responder.messages()[1].filter, QStringLiteral("TXT pliky|*.txt"));
    // Destination and overwrite are remembered for the next run of the program.
    const IniFile storage(FormStorageFile());
    EXPECT_EQ(storage.readInteger(QStringLiteral("TPredTiskem"), QStringLiteral("KamJdu")), KamSoubor);
    EXPECT_TRUE(storage.readBool(QStringLiteral("TPredTiskem"), QStringLiteral("Prepsat")));
}

// The dialog is left without printing, and the typed values still have to reach both the settings
// in memory and the configuration file.
TEST_F(PrintDialogTest, TypedMarginsReachTheSettingsFile)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) {
        // The fields show and take a decimal comma, with 1,0 as the starting margin.
        EXPECT_EQ(d->OkrajX->text(), QStringLiteral("1,0"));
        d->OkrajX->setText(QStringLiteral("2,5"));
        d->DolniO->setText(QStringLiteral("1,5"));
        d->Mezera->setText(QStringLiteral("0,2"));
        d->CBZarovnani->setCurrentIndex(2);
        d->BitBtn3->click();
    }));
    PrintDocument(doc(), {}, rowsOf(1, nullptr));
    EXPECT_DOUBLE_EQ(Ses().Settings.OkrajX, 2.5);
    EXPECT_DOUBLE_EQ(Ses().Settings.DolniO, 1.5);
    EXPECT_EQ(Ses().Settings.ZarovnaniStranky, 2);
    const IniFile ini(Ses().Folders.ConfigFile);
    // Lengths are stored as whole tenths: 2,5 becomes 25, 1,5 becomes 15 and 0,2 becomes 2. The
    // alignment is an index and is stored unscaled. The untouched margin Y is written too, as 10
    // for 1,0.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tisk"), QStringLiteral("Okraj X")), 25);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tisk"), QStringLiteral("DolniO")), 15);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tisk"), QStringLiteral("Mezera mezi radky")), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tisk"), QStringLiteral("Zarovnani stranky")), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tisk"), QStringLiteral("Okraj Y")), 10);
}

TEST_F(PrintDialogTest, WithoutAPrinterTheDialogOffersAPdf)
{
    // Set before the command runs, so the print button finds no printer and asks its question.
    // Answering mrYes leads on to the save dialog for the PDF.
    printer.installed = false;
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn2->click(); }))
        .expectMessage(QStringLiteral("Není nainstalována žádná tiskárna"), mrYes)
        .expectSaveFile(path(QStringLiteral("tisk.pdf")));
    EXPECT_TRUE(PrintDocument(doc(), {}, rowsOf(2, nullptr)));
    EXPECT_EQ(printer.output, path(QStringLiteral("tisk.pdf")));
    // The dialog object stays alive after the command, so its combo box can still be read: the
    // destination has moved to PDF.
    EXPECT_EQ(PrintDialog().KamJdu->currentIndex(), KamPdf);
}

TEST_F(PrintDialogTest, CancelBoxStopsTheRowsAndEndsTheJob)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn2->click(); }));
    // Starts at -1 so that a producer that is never called could not pass for one stopped at a
    // row.
    int last = -1;
    PrintDocument(doc(), {}, [&](int i, TRadekTisku& Co, TTisk&) {
        EXPECT_TRUE(CancelBox().isVisible());
        EXPECT_EQ(CancelBox().Tlacitko->text(), QStringLiteral("Zrušit tisk"));
        // The click comes from inside the producer, as it would from a user while rows are being
        // printed. Row 5 is still delivered, but row 6 must not be asked for.
        if (i == 5)
            CancelBox().Tlacitko->click();
        last = i;
        Co.X[1].Nadpis = QStringLiteral("r%1").arg(i);
        // Ends the document at row 100 if the cancellation has no effect, so the test fails
        // instead of running on.
        return i < 100;
    });
    EXPECT_EQ(last, 5);
    // The job is aborted on the printer and still counts as finished, so a later print can start.
    // The box is hidden again but keeps Zruseno set for whoever asks afterwards.
    EXPECT_TRUE(printer.wasAborted);
    EXPECT_TRUE(PrintFinished);
    EXPECT_FALSE(CancelBox().isVisible());
    EXPECT_TRUE(CancelBox().Zruseno);
}

// The folder in the path does not exist, so opening the file fails after the dialog has closed.
// The command reports it, returns false and still leaves PrintFinished set, as no job is open.
TEST_F(PrintDialogTest, UnopenableFileShowsTheMessage)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) {
                 d->KamJdu->setCurrentIndex(KamSoubor);
                 d->BitBtn2->click();
             }))
        .expectSaveFile(QStringLiteral("/nonexistent-folder/x.txt"))
        .expectMessage(QStringLiteral("Chyba při otevírání souboru pro tisk"));
    EXPECT_FALSE(PrintDocument(doc(), {}, rowsOf(2, nullptr)));
    EXPECT_TRUE(PrintFinished);
}

TEST_F(PrintDialogTest, FormatButtonOpensTheEditorOnTheDocument)
{
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) {
                 // The editor is modal and opens within this click. Its script, queued second,
                 // runs to the end before BitBtn3 is clicked here.
                 d->BitBtn5->click();
                 d->BitBtn3->click();
             }))
        .expectModal(drive<TTiskKomplet>([](TTiskKomplet* e) {
            EXPECT_EQ(e->Caption(), QStringLiteral("Nastavení tisku - Doc"));
            EXPECT_EQ(e->MamTady.Pocet, 1);
            e->BNeukladat->click();
        }));
    PrintDocument(doc(), {}, rowsOf(1, nullptr));
}

TEST_F(PrintDialogTest, UnformattedDocumentOffersItsDerivedFormatInTheDialogAndThePreview)
{
    // "Nový" has no saved format: its longest text "r11" (3 characters) sizes it.
    TRadekTisku co = row(QStringLiteral("Doc"), {QStringLiteral("A"), QStringLiteral("Nový")});
    // Twelve rows, "r0" to "r11", so no text in the second column is longer than three characters.
    auto radky = [](int i, TRadekTisku& Co, TTisk&) {
        if (i >= 12)
            return false;
        Co.X[1].Nadpis = QStringLiteral("a");
        Co.X[2].Nadpis = QStringLiteral("r%1").arg(i);
        return true;
    };
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) {
                 // The editor is visited first and closed with BNeukladat, without saving, so the
                 // second column still has no stored format when the preview opens.
                 d->BitBtn5->click();
                 d->BitBtn4->click();
             }))
        .expectModal(drive<TTiskKomplet>([](TTiskKomplet* e) {
            ASSERT_EQ(e->MamTady.Pocet, 2);
            EXPECT_EQ(e->MamTady.X[2].Sloupec, QStringLiteral("Nový"));
            // The heading is longer than the rows' texts: its four characters of 10 dots give the
            // 0.4.
            EXPECT_DOUBLE_EQ(e->MamTady.X[2].Sirka, 0.4 + 0.3);   // "Nový": 4 characters of 10 dots
            e->BNeukladat->click();
        }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            // The preview offers its format button for this document. ASSERT_TRUE returns from the
            // script alone.
            ASSERT_TRUE(p->BFormat->isVisibleTo(p));
            p->BFormat->click();
        }))
        .expectModal(drive<TTiskKomplet>([](TTiskKomplet* e) {
            ASSERT_EQ(e->MamTady.Pocet, 2);
            // A width unlike the derived one, so that the preview's next showing proves that the
            // saved format was read and not derived again.
            e->MamTady.X[2].Sirka = 3.0;
            e->BZapsat->click();
        }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            // The same page again, now in the saved format.
            EXPECT_EQ(CurrentPrintJob->Predloha.X[2].Sirka, 3.0);
            p->BZavrit->click();
        }))
        .expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn3->click(); }));
    PrintDocument(co, {}, radky);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    // Reads the format back by the document's name alone. Two columns show that the derived one
    // was stored beside "A".
    TRadekTisku stored;
    stored.Nazev = QStringLiteral("Doc");
    TTiskKomplet::NactiTiskUdaje(stored);
    EXPECT_EQ(stored.Pocet, 2);
    // The preview window outlives the command, so the callback has to be removed; otherwise it
    // would refer to a print that is over.
    EXPECT_FALSE(PreviewWindow().onFormat);   // offered only during the print command
}

#ifdef ZONDAL_HAVE_QTPDF

namespace {

// Gives the text of a page, with pages counted from 0.
QString pdfText(QPdfDocument& pdf, int page)
{
    return pdf.getAllText(page).text();
}

}  // namespace

class PdfTest : public PrintDialogTest {
protected:
    void SetUp() override
    {
        PrintDialogTest::SetUp();
        // Comes after the base SetUp, so that this choice of device is the last one made.
        SetPrintDevice(nullptr);   // the real printer, writing a PDF
    }
};

TEST_F(PdfTest, LongDocumentFillsTheExpectedPages)
{
    TTisk job;
    job.V = options();
    // The job is run directly, without the dialog, so destination and file are filled in by hand.
    job.V.KamJdu = KamPdf;
    job.V.Soubor = path(QStringLiteral("dlouhy.pdf"));
    QList<QStringList> rows;
    for (int i = 1; i <= 150; ++i)
        rows.append({QStringLiteral("Row %1").arg(i)});
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), rows);
    // Line height and free height are read while the job is still open, since Vse() ends it.
    const double lh = job.LineHeight;
    const double free = PrinterDevice().pageHeight() - job.DolniOkr - job.OkrajY;
    job.Vse();
    ASSERT_GT(lh, 0);
    // Rows per page: the first row whose end leaves less than two lines breaks the page.
    int perPage = 1;
    // With a line of 100 and 1050 free, the count grows while (perPage + 2) * 100 is below 1050
    // and stops at 9. After nine rows 150 is left, less than two lines.
    while ((perPage + 2) * lh < free)
        ++perPage;
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path(QStringLiteral("dlouhy.pdf"))), QPdfDocument::Error::None);
    // Integer division gives the full pages and the 1 adds the last, partly filled one: at 40 rows
    // a page, 150 rows make 3 + 1 pages.
    EXPECT_EQ(pdf.pageCount(), 150 / perPage + 1);
    // An assertion that stops the test, because page index 1 is read below.
    ASSERT_GE(pdf.pageCount(), 2);
    const QString first = pdfText(pdf, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Row 1")));
    EXPECT_TRUE(first.contains(QStringLiteral("Row %1").arg(perPage)));
    // The row after the break must be missing here and present on the next page, which fixes the
    // break to one exact row.
    EXPECT_FALSE(first.contains(QStringLiteral("Row %1").arg(perPage + 1)));
    EXPECT_TRUE(pdfText(pdf, 1).contains(QStringLiteral("Row %1").arg(perPage + 1)));
    EXPECT_TRUE(pdfText(pdf, pdf.pageCount() - 1).contains(QStringLiteral("Row 150")));
}

TEST_F(PdfTest, ContinuedDocumentsShareOnePdfTheSecondBelowTheFirst)
{
    TTisk job;
    job.V = options();
    job.V.KamJdu = KamPdf;
    job.V.Soubor = path(QStringLiteral("dva.pdf"));
    // Announces a further document, so Vse() keeps the job and its PDF open and PrintFinished
    // stays false.
    job.V.DalsiDok = true;
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}),
              {{QStringLiteral("Prvni 1")}, {QStringLiteral("Prvni 2")}});
    job.Vse();
    EXPECT_FALSE(PrintFinished);
    // The height used so far. The second document has to continue from it, so the value must have
    // grown after its row is printed.
    const double after = job.SkutAmountPrinted;
    // Has to be cleared before the second Vse(), which then closes the file; the PDF can be loaded
    // only after that.
    job.V.DalsiDok = false;
    printRows(job, row(QStringLiteral("Doc"), {QStringLiteral("A")}), {{QStringLiteral("Druhy 1")}});
    EXPECT_GT(job.SkutAmountPrinted, after);
    job.Vse();
    EXPECT_TRUE(PrintFinished);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path(QStringLiteral("dva.pdf"))), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString text = pdfText(pdf, 0);
    const qsizetype first = text.indexOf(QStringLiteral("Prvni 2"));
    const qsizetype second = text.indexOf(QStringLiteral("Druhy 1"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Both texts are seven characters long, so the selection covers exactly the searched words.
    const QRectF a = pdf.getSelectionAtIndex(0, int(first), 7).boundingRectangle();
    const QRectF b = pdf.getSelectionAtIndex(0, int(second), 7).boundingRectangle();
    // The vertical coordinate grows downwards, so the second text has to start below the end of
    // the first. The 1 allows for rectangles that slightly overlap.
    EXPECT_GT(b.top(), a.bottom() - 1);
}

#endif

TEST_F(PrintDialogTest, PreviewShowsTheFirstPage)
{
    // The page is laid out for the real device here, since the picture should look like a real
    // print.
    SetPrintDevice(nullptr);
    TRadekTisku t = saveTemplate(QStringLiteral("Tabulka"),
                                 {{QStringLiteral("Poř"), 0.8, 1}, {QStringLiteral("Tým"), 4.0, 0},
                                  {QStringLiteral("Z"), 0.8, 1}, {QStringLiteral("Skóre"), 1.6, 2},
                                  {QStringLiteral("B"), 0.8, 1}},
                                 true, true);
    // saveTemplate has already stored the format, so the changed copy has to be saved again for
    // the line right of the last column to take effect. Columns in X count from 1.
    t.X[5].CaraVpravo = true;
    TTiskKomplet::UlozTiskUdaje(t);
    const QStringList teams{QStringLiteral("Sparta Praha"), QStringLiteral("Slavia Praha"),
                            QStringLiteral("Viktoria Plzeň"), QStringLiteral("Baník Ostrava"),
                            QStringLiteral("Sigma Olomouc"), QStringLiteral("Bohemians 1905")};
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) {
                 d->CBCisloStranky->setChecked(true);
                 d->BitBtn4->click();
             }))
        .expectModal(drive<TUkazkaPredTiskem>([](TUkazkaPredTiskem* p) {
            p->grab().save(TestPicture(QStringLiteral("zondal_preview_page1.png")));
            // Something was drawn on the white page.
            const QImage img = p->Obraz;
            // Samples every second pixel in both directions and counts the dark ones. The limit of
            // 100 tells a drawn table from an empty page without depending on the font.
            int dark = 0;
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2)
                    dark += qGray(img.pixel(x, y)) < 128;
            EXPECT_GT(dark, 100);
            p->BZavrit->click();
        }))
        .expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn3->click(); }));
    PrintDocument(row(QStringLiteral("Tabulka"), {QStringLiteral("Poř"), QStringLiteral("Tým"), QStringLiteral("Z"),
                                                 QStringLiteral("Skóre"), QStringLiteral("B")}),
                  QStringLiteral("1. liga 2024/25"), [&](int i, TRadekTisku& Co, TTisk&) {
                      // Has to come before teams[i] is read, as the producer is also asked for the
                      // index after the last team.
                      if (i >= teams.size())
                          return false;
                      Co.X[1].Nadpis = QStringLiteral("%1.").arg(i + 1);
                      Co.X[2].Nadpis = teams[i];
                      Co.X[3].Nadpis = QString::number(30);
                      // Made-up figures that fall from row to row: the first team gets 60:20 and
                      // 70 points, the sixth 25:35 and 25 points.
                      Co.X[4].Nadpis = QStringLiteral("%1:%2").arg(60 - i * 7).arg(20 + i * 3);
                      Co.X[5].Nadpis = QString::number(70 - i * 9);
                      Co.X[2].Tucne = i == 0;
                      return true;
                  });
}

TEST_F(PrintDialogTest, PrintGridPrintsTheShownColumnsInGridOrder)
{
    StringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(4);
    // Row 0 supplies the column names by which the saved format is found, so its texts have to
    // match those given to saveTemplate.
    grid.setRowTexts(0, {QStringLiteral("Tým"), QStringLiteral("Skryto"), QStringLiteral("Body")});
    grid.setRowTexts(1, {QStringLiteral("Sparta"), QStringLiteral("x1"), QStringLiteral("70")});
    grid.setRowTexts(2, {QStringLiteral("Slavia"), QStringLiteral("x2"), QStringLiteral("61")});
    grid.setRowTexts(3, {QStringLiteral("Plzeň"), QStringLiteral("x3"), QStringLiteral("52")});
    grid.hideColumn(1);
    // The grid's colouring callback is consulted for printing too: the bold set for the first body
    // cell has to show up on paper.
    grid.onGetCellColor = [](int row, int col, GridCell& cell) {
        if (row == 1 && col == 0)
            cell.font.setBold(true);
    };
    saveTemplate(QStringLiteral("Mřížka"), {{QStringLiteral("Tým"), 3.0, 0}, {QStringLiteral("Body"), 1.0, 1}});
    DialogResponder responder;
    responder.expectModal(drive<TPredTiskem>([](TPredTiskem* d) { d->BitBtn2->click(); }));
    EXPECT_TRUE(PrintGrid(grid, QStringLiteral("Mřížka"), QStringLiteral("Tabulka")));
    // Row by row in grid order, with the texts of the hidden middle column left out.
    EXPECT_EQ(printer.textsOn(1), (QStringList{QStringLiteral("Sparta"), QStringLiteral("70"),
                                               QStringLiteral("Slavia"), QStringLiteral("61"),
                                               QStringLiteral("Plzeň"), QStringLiteral("52")}));
    EXPECT_TRUE(printer.find(QStringLiteral("Sparta"))->bold);
    EXPECT_FALSE(printer.find(QStringLiteral("Slavia"))->bold);
    // Neighbouring rows lie 60 printer dots apart.
    EXPECT_EQ(printer.find(QStringLiteral("Slavia"))->y - printer.find(QStringLiteral("Sparta"))->y, 60);
    EXPECT_EQ(printer.find(QStringLiteral("x1")), nullptr);
}

TEST(PrintHelp, HelpButtonsAskForTheirTopics)
{
    std::vector<int> topics;
    // The hook is global and writes into a local vector, so the former one is kept and put back
    // before topics goes out of scope.
    const zui::HelpHook before = zui::setHelpHook([&topics](int t) { topics.push_back(t); });
    {
        // The inner block destroys both windows while the test's hook is still installed. The
        // dialog asks for topic 39 and the editor for 48, in the order of the clicks.
        TPredTiskem dialog;
        dialog.BitBtn7->click();
        TTiskKomplet editor;
        editor.BPomoc->click();
    }
    zui::setHelpHook(before);
    EXPECT_EQ(topics, (std::vector<int>{39, 48}));
}
