// The print engine on a 20,000-row, 6-column document against plain loops doing the same
// output: a text file, a PDF, and the last preview page against measuring every cell. Both text
// files must hold every row, and both PDFs must be written.
#include "BenchRatio.h"
#include "ui/common/ProTisk.h"
#include "ui/common/Rusit.h"
#include "store/SportPom.h"
#include "ui/common/Tisk.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Rows = 20000;
// The name the column layout is saved under. rowTemplate puts it into each row record, so the jobs
// in runEngine carry the same name as the layout stored by fixture.
const QString Doc = QStringLiteral("Bench");

// The width and alignment feed both sides: fixture stores them in the engine's layout, and the
// plain loops use them directly.
struct Column { const char* name; double cm; int align; };
const Column Columns[] = {{"Poř", 0.8, 1}, {"Tým", 4.0, 0}, {"Z", 0.8, 1},
                          {"Skóre", 1.6, 2}, {"B", 0.8, 1}, {"Poznámka", 3.0, 0}};
// Has to equal the number of entries in Columns and of cells in a row of texts, since the loops
// index both by it.
constexpr int ColumnCount = 6;

// Created by fixture and deleted at the end of main, after the last benchmark has read its output
// file back.
QTemporaryDir* folder = nullptr;
QList<QStringList> texts;

// The engine's X counts columns from 1 and Columns from 0, hence the i - 1. The titles set here
// serve as headings; runEngine later overwrites Nadpis with the cells.
TRadekTisku rowTemplate()
{
    TRadekTisku r;
    r.Nazev = Doc;
    r.Pocet = ColumnCount;
    for (int i = 1; i <= ColumnCount; ++i) {
        r.X[i].Sloupec = QString::fromUtf8(Columns[i - 1].name);
        r.X[i].Nadpis = r.X[i].Sloupec;
        r.X[i].Zobrazit = true;
    }
    return r;
}

// The folders and the layout file name have to be set before UlozTiskUdaje saves the layout.
void fixture()
{
    folder = new QTemporaryDir;
    QDir(folder->path()).mkpath(QStringLiteral("Konfig"));
    Ses().Folders.Data = folder->path();
    Ses().Folders.Program = folder->path();
    Ses().Settings.TiskSoubor = QStringLiteral("bench.tsk");
    TRadekTisku t = rowTemplate();
    for (int i = 1; i <= ColumnCount; ++i) {
        // The defaults go in first, so that the width and alignment set next are what remains.
        TTiskKomplet::Implicitne(t, i);
        t.X[i].Sirka = Columns[i - 1].cm;
        t.X[i].Zarovn = Columns[i - 1].align;
    }
    TTiskKomplet::UlozTiskUdaje(t);
    const QStringList teams{QStringLiteral("Sparta Praha"), QStringLiteral("Slavia Praha"),
                            QStringLiteral("Viktoria Plzeň"), QStringLiteral("Baník Ostrava"),
                            QStringLiteral("Žďár nad Sázavou"), QStringLiteral("Bohemians 1905")};
    // The cells repeat with different periods. Row 100 reads "101.", "Žďár nad Sázavou", "35",
    // "29:14", "10", "poznámka 100".
    for (int r = 0; r < Rows; ++r)
        texts.append({QStringLiteral("%1.").arg(r + 1), teams[r % teams.size()], QString::number(20 + r % 17),
                      QStringLiteral("%1:%2").arg(r % 71).arg(r % 43), QString::number(r % 90),
                      QStringLiteral("poznámka %1").arg(r % 1000)});
}

// Rows of a written text file: lines holding the last column's "poznámka".
double rowsOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        benchFail("%s was not written", qPrintable(file));
    double n = 0;
    // Searches for the plain ASCII start of the word, so the count does not depend on how the
    // accented letter after it is encoded.
    for (const QByteArray& line : f.readAll().split('\n'))
        n += line.contains("pozn");
    return n;
}

void requireWritten(const QString& file)
{
    // QFileInfo gives size 0 for a missing file, so this catches both a file never made and one
    // that is nearly empty.
    if (QFileInfo(file).size() < 1000)
        benchFail("%s was not written", qPrintable(file));
}

TVolbyTisku options()
{
    TVolbyTisku v;
    v.AutoSloupce = false;
    v.NSloupcu = 1;
    v.Zarovnani = 0;
    return v;
}

// Runs the whole document through a job; the preview stops before showing the window.
int runEngine(TVolbyTisku v, int page = 1)
{
    TTisk job;
    job.V = v;
    job.ChciStranu = page;
    // One record is used throughout: first with the titles, handed over as headings, then with the
    // cells of each row in turn.
    TRadekTisku co = rowTemplate();
    job.NastavHodnoty1(co);
    for (const QStringList& r : texts) {
        for (int i = 1; i <= ColumnCount; ++i)
            co.X[i].Nadpis = r[i - 1];
        job.Print1Line(co, false);
    }
    // The page reached after the last row, which is the page count; main uses it to ask for the
    // last page.
    const int pages = job.TedStrana;
    if (!v.Ukazka)
        job.Vse();
    return pages;
}

void TextEngine(benchmark::State& state)
{
    TVolbyTisku v = options();
    v.KamJdu = 1;
    v.Prepsat = true;
    // Each pass writes the same file again, and the rows are counted once after the loop, outside
    // the timing.
    v.Soubor = folder->filePath(QStringLiteral("engine.txt"));
    for (auto _ : state)
        runEngine(v);
    benchAgree("text rows", rowsOf(v.Soubor));
}

void TextPlain(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(folder->filePath(QStringLiteral("plain.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray out;
        for (const QStringList& r : texts) {
            QString line;
            for (int i = 0; i < ColumnCount; ++i) {
                // Eight characters to a centimetre: 0.8 cm gives 6.4, rounded to 6, and 4.0 cm
                // gives 32.
                const int w = static_cast<int>(ztext::delphiRound(Columns[i].cm * 8));
                line += FitTextToWidth(r[i], w, Columns[i].align);
            }
            out += ztext::toCp1250(line);
            out += "\r\n";
        }
        // The document is gathered in memory and written in one call. f closes at the end of the
        // pass, so rowsOf finds the complete file.
        f.write(out);
    }
    benchAgree("text rows", rowsOf(folder->filePath(QStringLiteral("plain.txt"))));
}

void PdfEngine(benchmark::State& state)
{
    TVolbyTisku v = options();
    v.KamJdu = 3;
    v.Soubor = folder->filePath(QStringLiteral("engine.pdf"));
    for (auto _ : state)
        runEngine(v);
    requireWritten(v.Soubor);
}

void PdfPlain(benchmark::State& state)
{
    // Positions and fonts worked out before the timing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setOutputFileName(folder->filePath(QStringLiteral("plain.pdf")));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(33);
    const QFontMetricsF fm(font);
    const double lh = fm.height();
    double xs[ColumnCount];
    double x = 118;
    for (int i = 0; i < ColumnCount; ++i) {
        xs[i] = x;
        x += 300 * Columns[i].cm / 2.53;
    }
    // Leaves two line heights free above the lower margin, so a row that starts just short of this
    // limit still fits on the page.
    const double bottom = printer.height() - 118 - 2 * lh;
    for (auto _ : state) {
        // A painter per pass: its end() finishes the PDF, and the next pass starts the document
        // afresh under the same file name.
        QPainter p(&printer);
        p.setFont(font);
        double y = 118;
        for (const QStringList& r : texts) {
            // drawText takes the baseline, so the ascent is added to the top of the line.
            for (int i = 0; i < ColumnCount; ++i)
                p.drawText(QPointF(xs[i], y + fm.ascent()), r[i]);
            y += lh;
            if (y >= bottom) {
                printer.newPage();
                y = 118;
            }
        }
        p.end();
    }
    requireWritten(folder->filePath(QStringLiteral("plain.pdf")));
}

// Set by main from a trial run before the suite starts.
int lastPage = 1;

void PreviewEngine(benchmark::State& state)
{
    TVolbyTisku v = options();
    v.Ukazka = true;
    // Asks for the last page, so the engine has to lay out the 20,000 rows before it.
    for (auto _ : state)
        runEngine(v, lastPage);
}

void MeasurePlain(benchmark::State& state)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(33);
    for (auto _ : state) {
        const QFontMetricsF fm(font);
        double sum = 0;
        for (const QStringList& r : texts)
            for (const QString& t : r)
                sum += fm.horizontalAdvance(t);
        // Keeps the compiler from dropping the measuring of 120,000 cells, whose sum is not used
        // otherwise.
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is made, so this has to come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    BenchSuite suite(argv[0]);
    fixture();
    {
        // A trial preview of page 1 that only finds out the number of pages.
        TVolbyTisku v = options();
        v.Ukazka = true;
        lastPage = runEngine(v, 1);
    }
    benchRequire(lastPage > 100, "a document of more than a hundred pages");
    std::printf("%d pages\n", lastPage);
    suite.add("TextPlain", TextPlain, 3).add("TextEngine", TextEngine, 3);
    suite.add("PdfPlain", PdfPlain, 2).add("PdfEngine", PdfEngine, 2);
    suite.add("MeasurePlain", MeasurePlain, 3).add("PreviewEngine", PreviewEngine, 3);
    suite.ratio("PrintText", "TextEngine", "TextPlain", 2);
    suite.ratio("PrintPdf", "PdfEngine", "PdfPlain", 2);
    suite.ratio("PrintLastPreviewPage", "PreviewEngine", "MeasurePlain", 3);
    // The result is kept so that the clean-up can run before returning, while app still exists.
    const int rc = suite.run(argc, argv);
    delete Zrusit;
    delete folder;
    return rc;
}
