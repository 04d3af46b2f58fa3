/*
 * Prints tables row by row to a printer, a PDF, a text file, the clipboard or a preview image.
 * PrintDocument drives a run: it shows the dialog, has NastavHodnoty1 load the template and work
 * out the geometry, takes rows from a callback, prints each with Print1Line and finishes with Vse.
 * Drawing positions are printer dots scaled by MerX and MerY, so the preview follows the same
 * layout as paper. CurrentPrintJob and PrintFinished outlive a call, which lets several documents
 * share one printer document until EndPrintJob or a document without DalsiDok closes it.
 */
#include "ui/common/Tisk.h"

#include "ui/common/PredTisk.h"
#include "ui/common/Preview.h"
#include "ui/common/ProTisk.h"
#include "ui/common/Rusit.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridView.h"
#include "platform/ui/WaitCursor.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

TTisk* CurrentPrintJob = nullptr;
// False from a successful beginDoc until Zrus. While it is false, the next PrintDocument keeps the
// job and goes on in the open printer document.
bool PrintFinished = true;
QString PrintTitleLine;
// WrapLine holds the words collected for the line being filled and WrapRest the text not yet
// placed. Both are global, so wrapped text carries over between calls of TiskniRadek.
QString WrapLine;
QString WrapRest;

namespace {

// The engine reckons 2.53 cm to the inch.
constexpr double CmPerInch = 2.53;
constexpr int ClipboardLimit = 20000;
const QString DocCrossTable = QStringLiteral("Křížová tabulka");
const QString DocPastMatches = QStringLiteral("Minulé zápasy");
const QString ColumnMatches = QStringLiteral("Zápasy");
const QString OpenError = QStringLiteral("Chyba při otevírání souboru pro tisk");

int rnd(double v) { return static_cast<int>(ztext::delphiRound(v)); }

PrintDevice*& installedDevice()
{
    // Null stands for the system device. The reference returned lets SetPrintDevice store into
    // this variable.
    static PrintDevice* device = nullptr;
    return device;
}

QtPrintDevice& systemDevice()
{
    // Built on first use rather than at program start, because a QPrinter needs the application
    // object to exist.
    static QtPrintDevice device;
    return device;
}

// ASCII letters folded, everything else as it is.
inline char16_t fold(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

}  // namespace

// ---------------------------------------------------------------- canvas and devices

void PainterCanvas::drawText(double x, double y, const QString& text, const PrintFont& font,
                             double sx, double sy, double clipRight)
{
    const bool scaled = sx != 1.0 || sy != 1.0;
    // Callers pass 1e9 as clipRight for "no clipping".
    const bool clip = clipRight < 1e8;
    if (scaled || clip)
        p_->save();
    // The rectangle is tall enough to cut only at the sides. It has to be set before translate and
    // scale, because clipRight is given in unscaled page units.
    if (clip)
        p_->setClipRect(QRectF(x, y - 1e4, std::max(0.0, clipRight - x), 2e4));
    // Setting the font is skipped when the painter already has it. That holds only for plain
    // drawing: restore() brings back the font from before save(), so the cached state is dropped
    // after scaled or clipped text.
    if (!fontSet_ || !(font.font == lastFont_) || scaled || clip) {
        p_->setFont(font.font);
        lastFont_ = font.font;
        fontSet_ = !(scaled || clip);
    }
    p_->setPen(font.color);
    if (scaled) {
        // With the origin at the text's top left corner, the ascent is scaled along with the
        // glyphs: an ascent of 40 at scale 0.25 puts the baseline 10 units below y.
        p_->translate(x, y);
        p_->scale(sx, sy);
        p_->drawText(QPointF(0, font.ascent), text);
    } else {
        p_->drawText(QPointF(x, y + font.ascent), text);
    }
    if (scaled || clip) {
        p_->restore();
        fontSet_ = false;
    }
}

void PainterCanvas::drawLine(int x1, int y1, int x2, int y2, int penWidth)
{
    // This replaces the painter's pen, which is why drawText sets its own colour on every call.
    p_->setPen(QPen(Qt::black, penWidth));
    p_->drawLine(x1, y1, x2, y2);
}

QSizeF PrintDevice::textSize(const QFont& font, const QString& text) const
{
    QFontMetricsF m(font);
    return {m.horizontalAdvance(text), m.height()};
}

double PrintDevice::textWidth(const QFontMetricsF& metrics, const QString& text) const
{
    return metrics.horizontalAdvance(text);
}

QtPrintDevice::QtPrintDevice()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!PrinterInstalled()) {
        // Without a printer the page is laid out as a PDF page.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(300);
    }
}

QtPrintDevice::~QtPrintDevice()
{
    if (painter_)
        painter_->end();
}

bool QtPrintDevice::available() const
{
    return PrinterInstalled();
}

int QtPrintDevice::pageWidth() const { return printer_->width(); }
int QtPrintDevice::pageHeight() const { return printer_->height(); }

int QtPrintDevice::dpiX() const
{
    // In landscape the two resolutions change places; it makes a difference only on printers whose
    // resolutions are unequal.
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? printer_->logicalDpiY()
                                                                          : printer_->logicalDpiX();
}

int QtPrintDevice::dpiY() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? printer_->logicalDpiX()
                                                                          : printer_->logicalDpiY();
}

void QtPrintDevice::setOutput(const QString& pdfFile)
{
    if (painter_)
        return;   // a continued document keeps its output
    if (!pdfFile.isEmpty()) {
        // The format is set explicitly, so a file name without the .pdf ending still produces a
        // PDF.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(300);
        printer_->setOutputFileName(pdfFile);
    } else if (PrinterInstalled()) {
        printer_->setOutputFileName({});
        printer_->setOutputFormat(QPrinter::NativeFormat);
    }
}

bool QtPrintDevice::beginDoc()
{
    aborted_ = false;
    painter_ = std::make_unique<QPainter>();
    // On failure the painter is dropped again, because its presence is what marks a document as
    // open in the other methods.
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        return false;
    }
    canvas_ = std::make_unique<PainterCanvas>(painter_.get());
    page_ = 1;
    return true;
}

void QtPrintDevice::newPage()
{
    // The count advances only when the printer accepted the page, so printed page numbers stay in
    // step with the paper.
    if (painter_ && printer_->newPage())
        ++page_;
}

void QtPrintDevice::endDoc()
{
    // The painter is ended first, then the canvas that points to it goes, then the painter itself.
    // Without an open document this does nothing harmful and may be repeated.
    if (painter_)
        painter_->end();
    canvas_.reset();
    painter_.reset();
}

void QtPrintDevice::abort()
{
    if (!painter_)
        return;
    printer_->abort();
    // Stays set until the next beginDoc, so the job goes on laying out its rows but neither draws
    // nor asks for new pages.
    aborted_ = true;
    endDoc();
}

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

PrintDevice& PrinterDevice()
{
    PrintDevice* d = installedDevice();
    return d ? *d : systemDevice();
}

PrintDevice* SetPrintDevice(PrintDevice* device)
{
    // Taken before the change. When nothing was installed, this is the system device, so passing
    // the result back restores the earlier state. The caller keeps ownership of the device it
    // installs.
    PrintDevice* previous = &PrinterDevice();
    installedDevice() = device;
    return previous;
}

QPrinter* SystemPrinter()
{
    return systemDevice().printer();
}

// ---------------------------------------------------------------- free helpers

int DpiIndexX() { return PrinterDevice().dpiX(); }
int DpiIndexY() { return PrinterDevice().dpiY(); }
// At 300 dpi, 2.53 cm gives 300 dots and 1 cm gives 118.58, rounded to 119.
int CmToPrinterX(double cm) { return rnd(DpiIndexX() / CmPerInch * cm); }
int CmToPrinterY(double cm) { return rnd(DpiIndexY() / CmPerInch * cm); }

QString StripBoldMarks(const QString& text)
{
    if (!text.contains(QLatin1Char('^')))
        return text;
    QString t = text;
    t.remove(QLatin1Char('^'));
    return t;
}

// Blanks at both ends and the case of ASCII letters do not count: " Body" equals "BODY". Accented
// letters must match exactly, so "Č" and "č" differ.
bool SameColumnName(const QString& a, const QString& b)
{
    qsizetype ab = 0, ae = a.size(), bb = 0, be = b.size();
    while (ab < ae && a[ab] == u' ') ++ab;
    while (ae > ab && a[ae - 1] == u' ') --ae;
    while (bb < be && b[bb] == u' ') ++bb;
    while (be > bb && b[be - 1] == u' ') --be;
    if (ae - ab != be - bb)
        return false;
    for (qsizetype i = 0; i < ae - ab; ++i)
        if (fold(a[ab + i].unicode()) != fold(b[bb + i].unicode()))
            return false;
    return true;
}

// True only for a column that is shown. When the name occurs only on hidden columns the result is
// false, but pozice holds the last of them; without a match it is -1. Real columns start at 1,
// since the cells -2, -1 and 0 hold the formats of the title, the header and paragraphs.
bool FindTemplateColumn(const TRadekTisku& sablona, const QString& sloupec, int& pozice)
{
    pozice = -1;
    const int n = std::clamp(sablona.Pocet, 0, TRadekTisku::MaxColumns);
    for (int i = 1; i <= n; ++i) {
        if (!SameColumnName(sablona.X[i].Sloupec, sloupec))
            continue;
        pozice = i;
        if (sablona.X[i].Zobrazit)
            return true;
    }
    return false;
}

// A hidden column counts as present, which keeps a column the user has switched off from being
// added again as a missing one.
bool TemplateHasColumn(const TRadekTisku& sablona, const QString& sloupec)
{
    int p;
    FindTemplateColumn(sablona, sloupec, p);
    return p >= 0;
}

QString FitTextToWidth(const QString& text, int width, int alignment)
{
    if (alignment == 1)
        return PadTextLeft(text, width);
    if (alignment == 2) {
        if (text.size() >= width)
            return text.left(std::max(width, 0));
        // An odd blank goes in front: "abc" in width 8 gets 3 blanks before it and 2 after. Text
        // that is too long keeps its beginning.
        const qsizetype after = (width - text.size()) / 2;
        return QString(width - text.size() - after, QLatin1Char(' ')) + text
               + QString(after, QLatin1Char(' '));
    }
    return PadText(text, width);
}

// Closes a printer document left open by DalsiDok and frees the job. It may be called when there
// is no job.
void EndPrintJob()
{
    if (CurrentPrintJob && !PrintFinished)
        CurrentPrintJob->Zrus();
    delete CurrentPrintJob;
    CurrentPrintJob = nullptr;
    PrintFinished = true;
}

// ---------------------------------------------------------------- the job

TTisk::TTisk() = default;

TTisk::~TTisk()
{
    // The canvas points to the painter and the painter to the image, so they go in this order.
    // Closing the text output also writes what is still buffered.
    previewCanvas_.reset();
    previewPainter_.reset();
    closeTextOutput();
}

bool TTisk::drawing() const
{
    if (JeduDoSouboru || !KamTisknu)
        return false;
    // The preview lays out every page it reaches but draws only the one asked for. Code that moves
    // the position must therefore run whether or not this returns true, or later pages would
    // shift.
    if (DelamUkazku)
        return TedStrana == ChciStranu;
    return !PrinterDevice().aborted();
}

void TTisk::setAmount(double value)
{
    AmountPrinted = value;
    // The preview moves only AmountPrinted. SkutAmountPrinted keeps the place reached on paper, so
    // a preview between two joined documents does not disturb where the next one starts.
    if (!DelamUkazku)
        SkutAmountPrinted = value;
}

TTisk::FontSlot TTisk::makeFont(const TUlozFont& f, std::optional<bool> bold,
                                std::optional<bool> italic, bool dropUnderline)
{
    FontSlot s;
    QFont font(f.Name.isEmpty() ? QStringLiteral("Arial") : f.Name);
    // Pixel size in printer dots, so one font measures and draws alike on every target.
    const int points = f.Size > 0 ? f.Size : 8;
    // A size of 10 points at 300 dpi becomes 42 dots. The lower bound is there because Qt does not
    // accept a pixel size of 0.
    font.setPixelSize(std::max(1, rnd(points * double(PrinterDevice().dpiY()) / 72.0)));
    font.setBold(bold ? *bold : (f.Style & fsBold) != 0);
    font.setItalic(italic ? *italic : (f.Style & fsItalic) != 0);
    // The wish for an underline is remembered even when the font drops it, because the header then
    // gets a rule across the whole table instead.
    s.underline = (f.Style & fsUnderline) != 0;
    font.setUnderline(s.underline && !dropUnderline);
    font.setStrikeOut((f.Style & fsStrikeOut) != 0);
    s.pf.font = font;
    s.pf.color = ColorFromWin(f.Color);
    s.metrics = std::make_unique<QFontMetricsF>(font);
    s.pf.ascent = s.metrics->ascent();
    s.xwer = PrinterDevice().textSize(font, QStringLiteral("XWER")).height();
    s.height = s.xwer;   // every text of a font has the font's height
    return s;
}

// Variants: 0 the template's font, 1 plus bold, 2 plus italic, 3 plus both; `plain` takes
// bold off (the start of a text with "^" marks) and the header's underline.
const TTisk::FontSlot& TTisk::fontFor(int cell, bool bold, bool italic, bool plain)
{
    const int variant = plain ? 0 : (bold ? 1 : 0) + (italic ? 2 : 0);
    // Each cell has four neighbouring slots, created on demand. The fonts sit behind pointers, so
    // a returned reference stays valid until NastavHodnoty1 clears the cache.
    auto& slot = fonts_[static_cast<size_t>((cell - TBunkyTisku::First) * 4 + variant)];
    if (!slot) {
        const TUlozFont& f = Predloha.X[cell].JFont;
        std::optional<bool> b, it;
        if (bold) b = true;
        if (italic) it = true;
        if (plain) { b = false; it = italic ? std::optional<bool>(true) : std::nullopt; }
        slot = std::make_unique<FontSlot>(makeFont(f, b, it, cell == -1));
    }
    return *slot;
}

double TTisk::widthOf(const FontSlot& f, const QString& text) const
{
    // The result is in unscaled printer dots; callers multiply it by MerX to get a width on the
    // target.
    return PrinterDevice().textWidth(*f.metrics, text);
}

int TTisk::columnOf(const TRadekTisku& Co, int i)
{
    const QString& name = Co.X[i].Sloupec;
    auto& cached = columnNames_[static_cast<size_t>(i - TBunkyTisku::First)];
    auto& pos = columnPos_[static_cast<size_t>(i - TBunkyTisku::First)];
    // The name is compared each time because TiskniRadek passes a row of its own, whose column 1
    // may carry another name than the document's. A hidden or missing column is cached as -1 too,
    // so the search is not repeated for every row.
    if (cached.isNull() || cached != name) {
        int k;
        pos = FindTemplateColumn(Predloha, name, k) ? k : -1;
        // A null name is stored as an empty one, because null in the cache means "not looked up
        // yet".
        cached = name.isNull() ? QStringLiteral("") : name;
    }
    return pos;
}

// Text output counts 8 characters to the centimetre and wants strictly fewer: 5 cm takes up to 39
// characters. Otherwise the width is measured in headerFont_, which the caller must have set.
bool TTisk::TextFitsColumn(const QString& text, double cm)
{
    if (JeduDoSouboru)
        return text.size() < rnd(cm * 8);
    return PixelsInInchx * cm / CmPerInch > widthOf(*headerFont_, text) * MerX;
}

int TTisk::alignedX(int cell, double tw) const
{
    // tw is already scaled. With OkrajX 100, Sirka 500 and tw 200, centred text starts at 250 and
    // right-aligned text at 400. Text wider than the table starts at its left edge.
    int x = OkrajX;
    const int z = Predloha.X[cell].Zarovn;
    if (z == 2)
        x = Sirka / 2 + OkrajX - rnd(tw) / 2;
    else if (z == 1)
        x = OkrajX + Sirka - rnd(tw);
    return std::max(x, OkrajX);
}

// ---------------------------------------------------------------- text output

void TTisk::openTextOutput()
{
    // The flag is set before the file is known to open, so the failure branch takes it back before
    // throwing.
    closeTextOutput();
    JeduDoSouboru = true;
    clipboard_ = V.KamJdu == 2;
    if (clipboard_) {
        clipboardBuffer_.clear();
        return;
    }
    auto f = std::make_unique<QFile>(V.Soubor);
    // An existing file is continued unless overwriting was chosen; two empty lines then separate
    // the new table from the old content.
    const bool append = !V.Prepsat && !V.Soubor.isEmpty() && f->exists();
    const QIODevice::OpenMode mode = append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
    if (V.Soubor.isEmpty() || !f->open(mode)) {
        JeduDoSouboru = false;
        throw Vyj(OpenError);
    }
    file_ = std::move(f);
    if (append) {
        writeLine({});
        writeLine({});
    }
}

void TTisk::writeLine(const QString& line)
{
    if (clipboard_) {
        // The line that crosses the limit is still added whole; Vse cuts the text to the exact
        // length.
        if (clipboardBuffer_.size() < ClipboardLimit)
            clipboardBuffer_ += line + QLatin1String("\r\n");
        return;
    }
    // Without a file the line is dropped. gatherLongestTexts relies on this to run the rows
    // without any output.
    if (!file_)
        return;
    fileBuffer_ += ztext::toCp1250(line);
    fileBuffer_ += "\r\n";
    // Lines are gathered and written in blocks of about 64 KB; closeTextOutput writes the
    // remainder.
    if (fileBuffer_.size() > (1 << 16)) {
        file_->write(fileBuffer_);
        fileBuffer_.clear();
    }
}

void TTisk::closeTextOutput()
{
    // Safe to call at any time, since without a file it only clears the buffer.
    if (file_) {
        if (!fileBuffer_.isEmpty())
            file_->write(fileBuffer_);
        file_->close();
        file_.reset();
    }
    fileBuffer_.clear();
}

// ---------------------------------------------------------------- beginning a document

void TTisk::addMissingColumns(const TRadekTisku& Co, bool& unformatted)
{
    // derived_ pairs a template column with the data column it was made for; deriveWidths needs
    // the list, so it has to run afterwards.
    derived_.clear();
    const bool pastSpecial = Co.Nazev == DocPastMatches && Co.Special;
    const int n = std::clamp(Co.Pocet, 0, TRadekTisku::MaxColumns);
    for (int i = 1; i <= n; ++i) {
        const TBunkaTisku& cell = Co.X[i];
        const bool has = TemplateHasColumn(Predloha, cell.Sloupec);
        // In tables with rules, columns from the third on count as match columns, and so does any
        // column the template knows as "Zápasy". In the special form of past matches every column
        // does.
        if (Cary && ((has && SameColumnName(cell.Sloupec, ColumnMatches)) || i > 2 || pastSpecial)) {
            // Cross-table columns take the format of "Zápasy" and their own captions.
            int k;
            FindTemplateColumn(Predloha, ColumnMatches, k);
            if (k < 0) {
                // Only the first such column gets the default format. It is then named "Zápasy",
                // so the search finds it for the following columns and they copy it.
                TTiskKomplet::Implicitne(Predloha, i);
                derived_.emplace_back(i, i);
                unformatted = true;
            } else if (k != i) {
                Predloha.X[i] = Predloha.X[k];
            }
            // Set after the copy, which would otherwise overwrite the caption with that of the
            // source column.
            Predloha.X[i].Nadpis = cell.Nadpis;
            Predloha.X[i].Sloupec = ColumnMatches;
            if (Predloha.Pocet < i)
                Predloha.Pocet = i;
            continue;
        }
        // With the template full, a further column is not added, and columnOf then leaves it out
        // of the print.
        if (has || pastSpecial || Predloha.Pocet >= TRadekTisku::MaxColumns)
            continue;
        const int p = ++Predloha.Pocet;
        Predloha.X[p].Sloupec = cell.Sloupec;
        TTiskKomplet::Implicitne(Predloha, p);
        derived_.emplace_back(p, i);
        unformatted = true;
    }
    // The special form of past matches takes the format of column 2 for every column from there
    // on, shown and under its own name, so columnOf can tell them apart again.
    if (pastSpecial) {
        Predloha.Pocet = n;
        for (int i = 2; i <= n; ++i) {
            Predloha.X[i] = Predloha.X[2];
            Predloha.X[i].Zobrazit = true;
            Predloha.X[i].Nadpis = Co.X[i].Nadpis;
            Predloha.X[i].Sloupec = Co.X[i].Sloupec;
        }
    }
}

void TTisk::deriveWidths(const TRadekTisku& Co)
{
    // As wide as the longest text or the caption, whichever is wider, indented from both edges
    // so that a right-aligned column never touches a left-aligned neighbour: a first print
    // shows every text whole without asking for a format.
    constexpr double Odsazeni = 0.1, Mezera = 0.3;
    const double teckyNaCm = PrinterDevice().dpiX() / CmPerInch;
    for (const auto& [k, i] : derived_) {
        TBunkaTisku& col = Predloha.X[k];
        const QString text = StripBoldMarks(Co.X[i].MaxDelka);
        const QString& titulek = col.Nadpis;
        double cm;
        if (JeduDoSouboru) {
            // Converts characters back to centimetres at 8 to one, with a spare character: a
            // longest text of 15 gives 2.0 cm, which Print1Line turns into 16 places.
            cm = (std::max(text.size(), titulek.size()) + 1) / 8.0;
        } else {
            // The text is measured in bold so that bold cells fit as well, and the caption in the
            // header's font. At 300 dpi a width of 237 dots gives about 2.0 cm, and the added 0.3
            // covers the 0.1 indent on both sides with a little to spare.
            const double w =
                std::max(widthOf(fontFor(k, true, false), text), widthOf(fontFor(-1, false, false), titulek));
            cm = w / teckyNaCm + Mezera;
        }
        col.Sirka = cm;
        col.Odsazeni = JeduDoSouboru ? 0.0 : Odsazeni;
        col.Zarovn = std::clamp(Co.X[i].Zarovn, 0, 2);
    }
}

// Repeats on a throwaway job the template steps of NastavHodnoty1, so the format editor starts
// from the defaults the print uses. The two must stay in step.
TRadekTisku TTisk::TemplateWithDefaults(const TRadekTisku& Co)
{
    TTisk job;
    job.Cary = Co.Nazev == DocCrossTable || Co.Nazev == DocPastMatches;
    job.Predloha.Nazev = Co.Nazev;
    TTiskKomplet::NactiTiskUdaje(job.Predloha);
    bool unformatted = false;
    job.addMissingColumns(Co, unformatted);
    job.deriveWidths(Co);
    return job.Predloha;
}

bool TTisk::NastavHodnoty1(const TRadekTisku& Co)
{
    // Prepares one run from V and Co: the target, template, geometry and cancel box, then the
    // title and header. It throws Vyj when the output cannot be opened.
    SetWaitCursor();
    PrintDevice& dev = PrinterDevice();
    Cary = Co.Nazev == DocCrossTable || Co.Nazev == DocPastMatches;
    TedStrana = 1;
    DelamUkazku = V.Ukazka;
    JeduDoSouboru = false;
    clipboard_ = false;
    // headerFont_ points into fonts_, so the two are reset together. The column cache goes too,
    // because the template is loaded afresh below.
    fonts_ = {};
    headerFont_ = nullptr;
    columnNames_ = {};
    pageNumbered_ = 0;

    if (!DelamUkazku && (V.KamJdu == 1 || V.KamJdu == 2))
        openTextOutput();

    // Starts where the last printed document stopped; a preview or a new printer document replaces
    // this with the top margin further down.
    AmountPrinted = SkutAmountPrinted;

    if (DelamUkazku) {
        if (!PreviewImage) {
            ownImage_ = QImage(600, 900, QImage::Format_RGB32);
            PreviewImage = &ownImage_;
        }
        // The old painter has to let go of the image before the image is filled and painted again.
        previewCanvas_.reset();
        previewPainter_.reset();
        PreviewImage->fill(Qt::white);
        previewPainter_ = std::make_unique<QPainter>(PreviewImage);
        previewPainter_->setRenderHint(QPainter::TextAntialiasing);
        previewCanvas_ = std::make_unique<PainterCanvas>(previewPainter_.get());
        KamTisknu = previewCanvas_.get();
        // Image pixels per printer dot: an image 600 wide for a page of 2400 dots gives 0.25. The
        // lower bound guards against a page size of 0.
        MerX = double(PreviewImage->width()) / std::max(1, dev.pageWidth());
        MerY = double(PreviewImage->height()) / std::max(1, dev.pageHeight());
    } else {
        MerX = MerY = 1.0;
        // In a continued document this is the open canvas. For a new one it is fetched again after
        // beginDoc, which creates it.
        if (!JeduDoSouboru)
            KamTisknu = dev.canvas();
    }

    Predloha = TRadekTisku{};
    Predloha.Nazev = Co.Nazev;
    TTiskKomplet::NactiTiskUdaje(Predloha);

    // Columns without a saved format print at once in a default derived from their texts;
    // the print dialog and the preview offer the format editor for them.
    bool unformatted = false;
    // Both calls need JeduDoSouboru settled, and they come before the table width is summed,
    // because they add columns and set their widths.
    addMissingColumns(Co, unformatted);
    deriveWidths(Co);

    Okr = rnd(CmToPrinterX(V.OkrajX) * MerX);
    OkrajY = rnd(CmToPrinterY(V.OkrajY) * MerY);
    DolniOkr = rnd(CmToPrinterY(V.DolniO) * MerY);
    PravyOkr = rnd(CmToPrinterX(V.PravyO) * MerX);

    if (DelamUkazku) {
        AmountPrinted = OkrajY;
    } else if (!JeduDoSouboru && PrintFinished) {
        // Target 3 writes a PDF to the chosen file; 1 and 2 were handled as text above, and the
        // rest goes to the printer.
        dev.setOutput(V.KamJdu == 3 ? V.Soubor : QString());
        if (!dev.beginDoc()) {
            SetDefaultCursor();
            throw Vyj(OpenError);
        }
        KamTisknu = dev.canvas();
        SkutAmountPrinted = AmountPrinted = OkrajY;
        // From here on a failure has to end the document; PrintDocument's handler looks at this
        // flag.
        PrintFinished = false;
    }

    // The preview lays out with the printer's own resolution, scaled to the image.
    if (DelamUkazku) {
        PixelsInInchx = rnd(dev.dpiX() * MerX);
        // V.Mezera is extra space in centimetres, turned into dots here and added to the height of
        // each line.
        TenthsOfInchPixelsY = rnd(V.Mezera * dev.dpiY() / CmPerInch * MerY);
    } else if (!JeduDoSouboru) {
        PixelsInInchx = dev.dpiX();
        TenthsOfInchPixelsY = rnd(dev.dpiY() / CmPerInch * V.Mezera);
    } else {
        PixelsInInchx = dev.dpiX();
    }

    const int n = std::clamp(Co.Pocet, 0, TRadekTisku::MaxColumns);
    // These columns take their width from the longest text supplied with the document, plus 0.1
    // cm, in place of the template's width.
    if (Co.Nazev == DocPastMatches && Co.Special) {
        for (int i = 1; i <= n; ++i) {
            if (!Co.X[i].Zobrazit || Co.X[i].MaxDelka.isEmpty())
                continue;
            const int k = columnOf(Co, i);
            if (k < 0)
                continue;
            if (JeduDoSouboru) {
                Predloha.X[k].Sirka = Co.X[i].MaxDelka.size() / 8.0 + 0.1;
            } else {
                const FontSlot& f = fontFor(k, false, false);
                Predloha.X[k].Sirka = widthOf(f, Co.X[i].MaxDelka) / (dev.dpiX() / CmPerInch) + 0.1;
            }
        }
    }

    long long sum = 0;
    for (int i = 1; i <= n; ++i) {
        if (!Co.X[i].Zobrazit)
            continue;
        const int k = columnOf(Co, i);
        // Each column is rounded on its own, just as Print1Line does, so the sum meets the right
        // edge of the last column. At 300 dpi, 2 cm and 3 cm give 237 + 356 = 593 dots.
        if (k >= 0)
            sum += rnd(PixelsInInchx * Predloha.X[k].Sirka / CmPerInch);
    }
    // About one centimetre is added to the columns, which also keeps neighbouring blocks apart;
    // the 593 dots above become 712. The total is never 0, as it is used as a divisor below.
    Sirka = static_cast<int>(sum == 0 ? 1 : sum) + rnd(PixelsInInchx / CmPerInch);
    TiskneSeSloupec = 1;

    int bloky = std::clamp(V.NSloupcu, 1, 5);
    if (!JeduDoSouboru && V.AutoSloupce) {
        // Automatic mode puts as many whole tables side by side as fit between the margins: 2000
        // free dots and a width of 712 give 2. The result goes back into V, because breakPage
        // reads the count there.
        const double volno = dev.pageWidth() * MerX - Okr - PravyOkr;
        if (Sirka > 0 && volno > 0)
            bloky = std::max(1, static_cast<int>(std::trunc(volno / Sirka)));
        V.NSloupcu = bloky;
    }

    const int sirkaStrany = rnd(dev.pageWidth() * MerX);
    if (bloky < 2) {
        PosunX = 0;
        switch (V.Zarovnani) {
        case 0: OkrajX = Okr; break;
        case 2: OkrajX = sirkaStrany - Sirka - PravyOkr; break;
        default: OkrajX = sirkaStrany / 2 + Okr - Sirka / 2; break;
        }
    } else {
        // The distance between the starts of neighbouring blocks. On a page of 2400 dots with
        // margins of 100, two blocks give 1100; a centred table 700 wide then starts at 100 + 550
        // - 350 = 300, and the second at 1400.
        PosunX = rnd((dev.pageWidth() * MerX - Okr - PravyOkr) / bloky);
        switch (V.Zarovnani) {
        case 0: OkrajX = Okr; break;
        case 2: OkrajX = Okr + PosunX - Sirka; break;
        default: OkrajX = Okr + PosunX / 2 - Sirka / 2; break;
        }
    }
    // A table wider than the page starts at its left edge and loses its right side, not its first
    // columns.
    if (OkrajX < 0)
        OkrajX = 0;
    // breakPage moves OkrajX from block to block and returns to this value on a new page.
    PuvodneX = OkrajX;

    Hlavicka = V.Hlavicka.left(150);
    if (!DelamUkazku) {
        CancelBox().Ukaz(QStringLiteral("Zrušit tisk"), QStringLiteral("Probíhá tisk..."));
        // Lets the box appear before the rows begin to keep the program busy.
        QCoreApplication::processEvents();
    }

    // Taken before the title is printed, because breakPage returns here for the next block and
    // prints the title again.
    StartY = rnd(AmountPrinted);
    if (!Hlavicka.isEmpty())
        PrintTitleBlock();
    PrintHeaderRow(Co);
    return true;
}

// ---------------------------------------------------------------- title, header, rows

void TTisk::PrintTitleBlock()
{
    if (!Predloha.X[-2].Zobrazit)
        return;
    if (JeduDoSouboru) {
        if (!PrintTitleLine.isEmpty())
            writeLine(PrintTitleLine);
        writeLine(Hlavicka);
        writeLine({});
        return;
    }
    const FontSlot& f = fontFor(-2, false, false);
    const double h = f.height * MerY + 4 + TenthsOfInchPixelsY;
    const bool kresli = drawing();
    for (const QString& t : {PrintTitleLine, Hlavicka}) {
        if (&t == &PrintTitleLine && t.isEmpty())
            continue;
        if (kresli)
            KamTisknu->drawText(alignedX(-2, widthOf(f, t) * MerX), rnd(AmountPrinted), t, f.pf,
                                MerX, MerY, 1e9);
        // Moves on even when the page is not drawn, so that the rows below land in the same place
        // on every run.
        moveAmount(h);
    }
}

void TTisk::PrintHeaderRow(const TRadekTisku& Co)
{
    if (!Predloha.X[-1].Zobrazit)
        return;
    if (JeduDoSouboru) {
        Print1Line(Co, true);
        return;
    }
    if (Cary)
        TiskniCaru();
    headerFont_ = &fontFor(-1, false, false);
    const double h = headerFont_->xwer * MerY + TenthsOfInchPixelsY;
    const double pred = AmountPrinted;
    Print1Line(Co, true);
    // Print1Line has moved the position already. It is set anew from where the header began, so
    // the height is not counted twice.
    setAmount(pred + h);
    if (headerFont_->underline)
        TiskniCaru();
}

void TTisk::drawMarked(double x, double y, const QString& text, int cell, bool italic,
                       double clipRight)
{
    // "^" switches bold on and off; the text starts without bold.
    bool bold = false;
    QString run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        const FontSlot& f = bold ? fontFor(cell, true, italic) : fontFor(cell, false, italic, true);
        KamTisknu->drawText(x, y, run, f.pf, MerX, MerY, clipRight);
        x += widthOf(f, run) * MerX;
        run.clear();
    };
    for (QChar c : text) {
        if (c == u'^') {
            // The pending run must be drawn before the switch, or it would take the new weight.
            flush();
            bold = !bold;
        } else {
            run += c;
        }
    }
    flush();
}

void TTisk::Print1Line(const TRadekTisku& Co, bool NAdpisy)
{
    const int n = std::clamp(Co.Pocet, 0, TRadekTisku::MaxColumns);
    if (JeduDoSouboru) {
        QString line;
        for (int i = 1; i <= n; ++i) {
            if (!Co.X[i].Zobrazit)
                continue;
            const int k = columnOf(Co, i);
            if (k < 0)
                continue;
            // Match columns share one template name, so k is the same for all of them; their
            // captions are therefore read at the column's own index.
            const QString& text = NAdpisy ? Predloha.X[Cary ? i : k].Nadpis : Co.X[i].Nadpis;
            line += FitTextToWidth(StripBoldMarks(text), rnd(Predloha.X[k].Sirka * 8),
                                   Predloha.X[k].Zarovn);
        }
        writeLine(line);
        return;
    }

    int x = OkrajX;
    const int top = rnd(AmountPrinted);
    // Grows to the tallest cell seen so far in the row.
    LineHeight = 0;
    const bool kresli = drawing();
    if (!headerFont_)
        headerFont_ = &fontFor(-1, false, false);

    for (int i = 1; i <= n; ++i) {
        const TBunkaTisku& cell = Co.X[i];
        if (!cell.Zobrazit)
            continue;
        const int k = columnOf(Co, i);
        if (k < 0)
            continue;
        const TBunkaTisku& col = Predloha.X[k];
        const QString& text = NAdpisy ? Predloha.X[Cary ? i : k].Nadpis : cell.Nadpis;
        const int r = x + rnd(PixelsInInchx * col.Sirka / CmPerInch);
        const int d = rnd(PixelsInInchx * col.Odsazeni / CmPerInch);
        // Bold needs both the print option and the cell's own flag, while italic follows the cell
        // alone.
        const bool bold = !NAdpisy && V.Tucne && cell.Tucne;
        const bool italic = !NAdpisy && cell.Kurziva;
        const FontSlot& f = NAdpisy ? *headerFont_ : fontFor(k, bold, italic);
        LineHeight = std::max(LineHeight, f.xwer * MerY + TenthsOfInchPixelsY);

        const bool marked = text.contains(QLatin1Char('^'));
        double tw = 0;
        // Measuring is slow, so a left-aligned data cell that will not be drawn is not measured.
        if (col.Zarovn != 0 || NAdpisy || kresli)
            tw = (text.isEmpty() ? 0.0 : widthOf(f, marked ? StripBoldMarks(text) : text)) * MerX;
        int start = x + d;
        // For a cell from 100 to 300 with indent 12 and text 50 wide, right alignment starts at
        // 238 and centring at 175. Right-aligned text that does not fit starts at the left, so
        // that clipping cuts its end and not its beginning.
        if (col.Zarovn == 1 && tw < r - x)
            start = r - rnd(tw) - d;
        else if (col.Zarovn == 2)
            start = (r - x) / 2 + x - rnd(tw) / 2;
        if (start < x)
            start = x;

        int right = r;
        if (NAdpisy && start + tw > r && i < n) {
            // A wide caption may run over the next column when that one has no caption.
            const TBunkaTisku& next = Co.X[i + 1];
            const int kn = next.Zobrazit ? columnOf(Co, i + 1) : -1;
            if (kn >= 0 && Predloha.X[Cary ? i + 1 : kn].Nadpis.isEmpty())
                right = r + rnd(PixelsInInchx * Predloha.X[kn].Sirka / CmPerInch);
        }

        if (kresli) {
            const int bottom = top + rnd(LineHeight);
            if (Cary) {
                KamTisknu->drawLine(x, top, x, bottom, 1);
                KamTisknu->drawLine(r, top, r, bottom, 1);
            }
            if (col.CaraVpravo)
                KamTisknu->drawLine(r, top - 1, r, bottom + 1, 1);
            if (col.CaraDole)
                KamTisknu->drawLine(x, bottom, r, bottom, 1);
            if (!text.isEmpty()) {
                // Clipping is asked for only when the text runs over, since it costs the canvas a
                // save and restore for each text.
                const double clip = start + tw > right ? right : 1e9;
                if (marked && !NAdpisy)
                    drawMarked(start, top, text, k, italic, clip);
                else
                    KamTisknu->drawText(start, top, marked ? StripBoldMarks(text) : text, f.pf,
                                        MerX, MerY, clip);
            }
        }
        x = r;
    }

    moveAmount(LineHeight);
    // A new page or block starts when two more rows of this height would not fit: with a height of
    // 3300, a bottom margin of 100 and rows of 50, that is from position 3100. Header rows skip
    // the test, because breakPage prints the header itself and would otherwise call itself again.
    if (!NAdpisy && 2 * LineHeight + AmountPrinted >= PrinterDevice().pageHeight() * MerY - DolniOkr)
        breakPage(Co, true);
}

void TTisk::PrintPageNumber()
{
    const int strana = DelamUkazku ? TedStrana : PrinterDevice().pageNumber();
    // Vse and Zrus can both ask for the number of the same page; remembering the last one numbered
    // keeps it from being drawn twice.
    if (strana == pageNumbered_ || !drawing())
        return;
    pageNumbered_ = strana;
    const QString t = QLatin1Char('-') + QString::number(strana) + QLatin1Char('-');
    const FontSlot& f = headerFont_ ? *headerFont_ : fontFor(-1, false, false);
    PrintDevice& dev = PrinterDevice();
    const int x = rnd(dev.pageWidth() * MerX) / 2 - rnd(widthOf(f, t) * MerX) / 2;
    const int y = rnd(dev.pageHeight() * MerY) - rnd(LineHeight);
    KamTisknu->drawText(x, y, t, f.pf, MerX, MerY, 1e9);
}

void TTisk::breakPage(const TRadekTisku& Co, bool pageNumber)
{
    setAmount(StartY);
    // While blocks are left on this page the table goes on to the right. With DalsiDok set it
    // always takes a new page, since another document is to follow below.
    if (TiskneSeSloupec < V.NSloupcu && !V.DalsiDok) {
        ++TiskneSeSloupec;
        OkrajX += PosunX;
    } else {
        if (pageNumber && V.CisloStranky)
            PrintPageNumber();
        // The preview has no device pages and only counts them; the count later tells Vse how many
        // pages there are.
        if (DelamUkazku)
            ++TedStrana;
        else if (!PrinterDevice().aborted())
            PrinterDevice().newPage();
        TiskneSeSloupec = 1;
        OkrajX = PuvodneX;
        setAmount(OkrajY);
    }
    if (!Hlavicka.isEmpty())
        PrintTitleBlock();
    PrintHeaderRow(Co);
}

void TTisk::NovySloupec(const TRadekTisku& Co)
{
    // Lets a row callback force a break; no page number is printed for it, and text output has no
    // pages to break.
    if (!JeduDoSouboru)
        breakPage(Co, false);
}

void TTisk::TiskniCaru()
{
    if (JeduDoSouboru) {
        writeLine({});
        return;
    }
    if (!drawing())
        return;
    // The rule spans the table width at the present position and does not move it.
    const int y = rnd(AmountPrinted);
    KamTisknu->drawLine(OkrajX, y, OkrajX + Sirka, y, 2);
}

void TTisk::TiskniOdstavec(const QString& TXT, bool Cara)
{
    if (JeduDoSouboru) {
        if (Cara)
            writeLine({});
        writeLine(StripBoldMarks(TXT));
        return;
    }
    const FontSlot& f = fontFor(0, false, false);
    const double h = f.xwer * MerY + TenthsOfInchPixelsY;
    if (Cara)
        TiskniCaru();
    if (drawing()) {
        const QString plain = StripBoldMarks(TXT);
        const int x = alignedX(0, widthOf(f, plain) * MerX);
        if (plain.size() != TXT.size())
            drawMarked(x, rnd(AmountPrinted), TXT, 0, false, 1e9);
        else
            KamTisknu->drawText(x, rnd(AmountPrinted), TXT, f.pf, MerX, MerY, 1e9);
    }
    // The height is added whether or not the text was drawn, to keep the preview's pages aligned.
    moveAmount(h);
    if (Cara)
        TiskniCaru();
}

void TTisk::TiskniRadek(const QString& Nazev, const QString& Sloupec, const QString& TXT,
                        double XSirka)
{
    // Columns narrower than half a centimetre are not printed this way, and the text passed is
    // dropped.
    if (XSirka < 0.5)
        return;
    WrapRest += TXT;
    TRadekTisku Co;
    Co.Nazev = Nazev;
    Co.Pocet = 1;
    Co.X[1].Sloupec = Sloupec;
    Co.X[1].Zobrazit = true;
    auto tiskni = [&](const QString& t) {
        Co.X[1].Nadpis = t;
        Print1Line(Co, false);
    };
    // An empty text ends the paragraph and prints what has been collected, even if that is an
    // empty line.
    if (TXT.isEmpty()) {
        tiskni(WrapLine + WrapRest);
        WrapLine.clear();
        WrapRest.clear();
        return;
    }
    // Measure in the column's font.
    const int k = columnOf(Co, 1);
    // TextFitsColumn measures in headerFont_, so the column's font is lent to it for the loop and
    // the header's font put back at the end.
    const FontSlot* saved = headerFont_;
    if (!JeduDoSouboru)
        headerFont_ = &fontFor(k >= 0 ? k : 0, false, false);
    // Takes one word at a time with its blank. If 12 characters fit, "jedna dva tri" prints "jedna
    // dva " and leaves "tri" in WrapLine for the next call. Each pass either uses up text or
    // empties WrapLine, so the loop ends.
    while (!WrapRest.isEmpty()) {
        qsizetype blank = WrapRest.indexOf(QLatin1Char(' '));
        const qsizetype len = blank < 0 ? WrapRest.size() : blank + 1;
        const QString candidate = WrapLine + WrapRest.left(len);
        if (TextFitsColumn(candidate, XSirka)) {
            WrapLine = candidate;
            WrapRest.remove(0, len);
        } else if (WrapLine.isEmpty()) {
            // A word wider than the column gets a line of its own, cut at the column's edge.
            tiskni(WrapRest.left(len));
            WrapRest.remove(0, len);
        } else {
            tiskni(WrapLine);
            WrapLine.clear();
        }
    }
    headerFont_ = saved;
}

double TTisk::SirkaVPredloze(const QString& Co) const
{
    const int n = std::clamp(Predloha.Pocet, 0, TRadekTisku::MaxColumns);
    for (int i = 1; i <= n; ++i)
        if (SameColumnName(Predloha.X[i].Sloupec, Co))
            return Predloha.X[i].Sirka;
    // A column the template lacks counts as 1 cm wide; a hidden one still gives its stored width.
    return 1.0;
}

// ---------------------------------------------------------------- finishing

void TTisk::Vse()
{
    SetDefaultCursor();
    if (JeduDoSouboru) {
        if (clipboard_) {
            clipboardText_ = clipboardBuffer_.left(ClipboardLimit);
            clipboardBuffer_.clear();
            if (QGuiApplication::clipboard())
                QGuiApplication::clipboard()->setText(clipboardText_);
        }
        closeTextOutput();
    } else {
        if (V.CaraZa) {
            TiskniCaru();
            moveAmount(LineHeight);
        }
        if (V.CisloStranky)
            PrintPageNumber();
    }

    if (DelamUkazku) {
        // Painting has to end before the image is handed to the window.
        previewCanvas_.reset();
        previewPainter_.reset();
        KamTisknu = nullptr;
        TUkazkaPredTiskem& okno = PreviewWindow();
        if (ChciStranu < 1 || ChciStranu > TedStrana) {
            // A page outside the document: lay it out again for the nearest page.
            ChciStranu = std::clamp(ChciStranu, 1, std::max(1, TedStrana));
            okno.DalsiUkazka = true;
            if (PredTiskem)
                PredTiskem->Dal = true;
            return;
        }
        okno.Ukaz(*PreviewImage, ChciStranu, TedStrana);
        // Set while the window was open, for another page or a changed format; the loop in
        // PrintDocument then repeats the run.
        if (okno.DalsiUkazka) {
            ChciStranu = okno.ChciStranu;
            if (PredTiskem)
                PredTiskem->Dal = true;
        }
    } else if (!JeduDoSouboru) {
        if (!V.DalsiDok) {
            Zrus();
        } else if (TiskneSeSloupec > 1) {
            // Another document follows, but this one ended in a later block, so it moves to a new
            // page. From the first block the next document simply continues below.
            if (!PrinterDevice().aborted())
                PrinterDevice().newPage();
            TiskneSeSloupec = 1;
            OkrajX = PuvodneX;
            setAmount(StartY);
        }
    }
}

void TTisk::Zrus()
{
    // The page number needs the canvas, which endDoc destroys, so it comes first.
    if (!JeduDoSouboru && !DelamUkazku && KamTisknu && V.CisloStranky)
        PrintPageNumber();
    if (!JeduDoSouboru && !DelamUkazku && !PrintFinished)
        PrinterDevice().endDoc();
    // The canvas is gone with the document, and a null target makes drawing() false for any later
    // call.
    KamTisknu = nullptr;
    closeTextOutput();
    PrintFinished = true;
    if (Zrusit)
        Zrusit->Close();
}

// ---------------------------------------------------------------- the calling order

namespace {

// The longest text of each column the document's template lacks, from one run of the rows on
// a job that writes nothing, so that those columns can take their widths from it.
void gatherLongestTexts(TRadekTisku& Co, const PrintRowProducer& rows)
{
    TRadekTisku sablona;
    sablona.Nazev = Co.Nazev;
    TTiskKomplet::NactiTiskUdaje(sablona);
    const bool cary = Co.Nazev == DocCrossTable || Co.Nazev == DocPastMatches;
    const int n = std::clamp(Co.Pocet, 0, TRadekTisku::MaxColumns);
    std::vector<bool> chybi(size_t(n) + 1, false);
    bool nekterySloupec = false;
    for (int i = 1; i <= n; ++i) {
        // Looked up under the shared name, since that is where addMissingColumns takes the format
        // of these columns from.
        const bool ma = TemplateHasColumn(sablona, cary && i > 2 ? ColumnMatches : Co.X[i].Sloupec);
        // A longest text supplied by the caller is kept and not gathered again.
        chybi[size_t(i)] = !ma && Co.X[i].MaxDelka.isEmpty();
        nekterySloupec = nekterySloupec || chybi[size_t(i)];
    }
    if (!nekterySloupec)
        return;
    TTisk nic;   // lays out nothing: a text job without a file
    nic.JeduDoSouboru = true;
    // The callback may wrap text through the job, which changes these globals, so they are put
    // back after the trial run.
    const QString line = WrapLine, rest = WrapRest;
    // This font only decides which text is the longest; the real width is measured later by
    // deriveWidths.
    const QFontMetricsF m(QFont(QStringLiteral("Arial"), 8));
    std::vector<double> sirky(size_t(n) + 1, -1);
    // The rows write into a copy, so Co keeps its contents and receives only the longest texts.
    TRadekTisku r = Co;
    constexpr int MaxRadku = 20000;
    // The callback is started from row 0 here and again for every preview and print, so it must be
    // able to begin anew. The limit bounds this trial run only.
    for (int row = 0; row < MaxRadku && rows(row, r, nic); ++row)
        for (int i = 1; i <= n; ++i) {
            if (!chybi[size_t(i)])
                continue;
            const double w = m.horizontalAdvance(StripBoldMarks(r.X[i].Nadpis));
            if (w > sirky[size_t(i)]) {
                sirky[size_t(i)] = w;
                Co.X[i].MaxDelka = r.X[i].Nadpis;
            }
        }
    WrapLine = line;
    WrapRest = rest;
}

}  // namespace

bool PrintDocument(TRadekTisku Co, const QString& title, const PrintRowProducer& rows)
{
    // A finished job is replaced. One with an open printer document is kept, so that this document
    // follows the last one in it.
    if (PrintFinished || !CurrentPrintJob) {
        delete CurrentPrintJob;
        CurrentPrintJob = new TTisk;
    }
    gatherLongestTexts(Co, rows);
    TPredTiskem& dialog = PrintDialog();
    TUkazkaPredTiskem& preview = PreviewWindow();
    dialog.Inicializuj(Co, title);
    // The preview's format button: the editor on the template as printed, and after saving
    // the same page again in the new format.
    preview.onFormat = [&Co, &preview] {
        TTiskKomplet& editor = FormatEditor();
        editor.MamTady = TTisk::TemplateWithDefaults(Co);
        editor.Inicializuj(Co.Nazev, false);
        editor.ShowModal();
        if (editor.Ulozit) {
            preview.DalsiUkazka = true;
            preview.Close();
        }
    };
    // The handler refers to Co and preview in this call, so it must be removed on every way out,
    // exceptions included.
    struct ZapomenFormat {
        TUkazkaPredTiskem& p;
        ~ZapomenFormat() { p.onFormat = nullptr; }
    } zapomen{preview};
    bool printed = false;
    try {
        // The dialog decides whether to go on. With Dal false and Tisknout true the run below is
        // the last, unless Vse sets Dal again after a preview.
        while (dialog.Dal) {
            if (!preview.DalsiUkazka) {
                dialog.ShowModal();
                if (!dialog.Dal && !dialog.Tisknout)
                    break;
            }
            preview.DalsiUkazka = false;
            // Needed for previews above all: they do not call Ukaz, so an earlier cancellation
            // would stop them before the first row.
            CancelBox().Zruseno = false;
            TTisk& job = *CurrentPrintJob;
            job.V = dialog.Volby();
            job.PreviewImage = &preview.Obraz;
            if (!job.NastavHodnoty1(Co))
                break;
            // Gives the dialog the count that automatic mode worked out, for its next showing.
            dialog.setColumnBlocks(job.V.NSloupcu);
            // Cancelling takes effect between rows. Vse still runs afterwards, so the document is
            // closed properly with the rows printed so far.
            for (int row = 0; !CancelBox().Zruseno; ++row) {
                if (!rows(row, Co, job))
                    break;
                job.Print1Line(Co, false);
            }
            job.Vse();
            printed = true;
        }
    } catch (const Vyj& e) {
        SetDefaultCursor();
        // Zrus ends the printer document if one was opened; after a failed beginDoc there is none.
        if (CurrentPrintJob && !PrintFinished)
            CurrentPrintJob->Zrus();
        CancelBox().Close();
        MessageDlg(e.Zprava(), mtError, {mbOK});
        return false;
    }
    SetDefaultCursor();
    CancelBox().Close();
    return printed;
}

int PrintAlignment(Qt::Alignment alignment)
{
    // The codes are those of Zarovn: 0 left, 1 right, 2 centred. Right is tested first and wins if
    // both flags are set.
    return alignment & Qt::AlignRight ? 1 : alignment & Qt::AlignHCenter ? 2 : 0;
}

bool PrintGrid(const GridView& grid, const QString& document, const QString& title, bool cellStyles)
{
    QList<int> columns = grid.shownColumns();
    if (columns.size() > TRadekTisku::MaxColumns)
        columns.resize(TRadekTisku::MaxColumns);
    TRadekTisku Co;
    Co.Nazev = document;
    Co.Pocet = int(columns.size());
    for (int i = 1; i <= Co.Pocet; ++i) {
        QString name = grid.headerText(columns[i - 1]).trimmed();
        // Templates find columns by name, so a column without a caption needs one: grid column 2
        // becomes "Sloupec 3".
        if (name.isEmpty())
            name = QStringLiteral("Sloupec %1").arg(columns[i - 1] + 1);
        Co.X[i].Sloupec = name;
        Co.X[i].Nadpis = name;
        Co.X[i].Zobrazit = true;
        // The alignment of the first data row stands for the whole column.
        Co.X[i].Zarovn = PrintAlignment(grid.cellAlignment(columns[i - 1], grid.gridRowOffset()));
    }
    const int first = grid.gridRowOffset();
    return PrintDocument(Co, title, [&](int row, TRadekTisku& r, TTisk&) {
        // Row 0 is the first row below the grid's header: with an offset of 1 it reads grid row 1.
        // The row number is the only state, so the callback can be run again from the start.
        const int g = first + row;
        if (g >= grid.gridRowCount())
            return false;
        for (int i = 1; i <= r.Pocet; ++i) {
            const int c = columns[i - 1];
            r.X[i].Nadpis = grid.displayText(c, g);
            if (cellStyles) {
                const QFont f = grid.cellLook(c, g).font;
                r.X[i].Tucne = f.bold();
                r.X[i].Kurziva = f.italic();
            }
        }
        return true;
    });
}
