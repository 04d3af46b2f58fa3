#pragma once
// The print engine. A window describes its printout as a row template and feeds it row by
// row; the engine lays the rows out in the columns of the document's print template and
// draws them on paper (or a PDF), on the preview's page image, or writes fixed-width text
// to a file or the clipboard. Positions are printer dots; the preview scales them by MerX/MerY.
#include "ui/common/PrintRecords.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GridView;
class QFile;
class QFontMetricsF;
class QPainter;
class QPrinter;

// A font as drawn: the printer font (pixel size in printer dots) and its colour.
struct PrintFont {
    QFont font;
    QColor color;
    double ascent = 0;
};

// Where text and lines are drawn. Coordinates are those of the target (printer dots on
// paper, image pixels in the preview); a font is scaled by (sx, sy) from printer dots.
class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;
    // Text with its top-left corner at (x, y), cut off right of `clipRight`.
    virtual void drawText(double x, double y, const QString& text, const PrintFont& font,
                          double sx, double sy, double clipRight) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, int penWidth) = 0;
};

// A canvas over a painter (the printer's, or one on the preview image).
class PainterCanvas final : public PrintCanvas {
public:
    explicit PainterCanvas(QPainter* painter) : p_(painter) {}
    void drawText(double x, double y, const QString& text, const PrintFont& font, double sx,
                  double sy, double clipRight) override;
    void drawLine(int x1, int y1, int x2, int y2, int penWidth) override;

private:
    QPainter* p_;
    QFont lastFont_;
    bool fontSet_ = false;
};

// The printer: page size and resolution, text measuring, and the printer document.
// The program uses one over QPrinter; tests plug in one with a fixed page and line height.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // False when there is nothing to print on (no printer installed).
    virtual bool available() const { return true; }
    virtual int pageWidth() const = 0;     // printable area in dots
    virtual int pageHeight() const = 0;
    virtual int dpiX() const = 0;          // DpiIndexX: horizontal dots per inch of the page as laid
    virtual int dpiY() const = 0;
    // Size of a text in the font, in printer dots.
    virtual QSizeF textSize(const QFont& font, const QString& text) const;
    virtual double textWidth(const QFontMetricsF& metrics, const QString& text) const;
    // Empty: the printer; else a PDF file of that name.
    virtual void setOutput(const QString& pdfFile) = 0;
    virtual bool beginDoc() = 0;            // false when the document cannot start
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void abort() = 0;
    virtual bool aborted() const = 0;
    virtual bool printing() const = 0;
    virtual int pageNumber() const = 0;     // current page of the open document, from 1
    virtual PrintCanvas* canvas() = 0;      // valid while the document is open
};

// The system printer through QPrinter (native or PDF).
class QtPrintDevice final : public PrintDevice {
public:
    QtPrintDevice();
    ~QtPrintDevice() override;
    QPrinter* printer() { return printer_.get(); }
    bool available() const override;
    int pageWidth() const override;
    int pageHeight() const override;
    int dpiX() const override;
    int dpiY() const override;
    void setOutput(const QString& pdfFile) override;
    bool beginDoc() override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    bool aborted() const override { return aborted_; }
    bool printing() const override { return painter_ != nullptr; }
    int pageNumber() const override { return page_; }
    PrintCanvas* canvas() override { return canvas_.get(); }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterCanvas> canvas_;
    bool aborted_ = false;
    int page_ = 0;
};

// True when at least one system printer is installed.
bool PrinterInstalled();
// The printer in use; SetPrintDevice replaces it (nullptr: the system printer) and returns
// the one it replaces. The device must outlive its use.
PrintDevice& PrinterDevice();
PrintDevice* SetPrintDevice(PrintDevice* device);
// The system printer's QPrinter (for the set-up dialogs).
QPrinter* SystemPrinter();

// What the print dialog chose for the run: its controls' values, part of what the print engine
// is given.
struct TVolbyTisku {
    int KamJdu = 0;              // 0 printer, 1 file, 2 clipboard, 3 PDF
    QString Soubor;              // output file (text file or PDF)
    bool Prepsat = false;        // overwrite the text file instead of appending
    bool Ukazka = false;         // preview
    QString Hlavicka;            // title
    bool CisloStranky = false;   // page numbers
    bool CaraZa = false;         // rule after the document
    bool DalsiDok = false;       // another document follows on the same paper
    bool Tucne = true;           // cells marked bold print bold
    bool AutoSloupce = true;     // as many column blocks as fit
    int NSloupcu = 1;            // column blocks, 1 to 5
    int Zarovnani = 1;           // page alignment 0 left, 1 centre, 2 right
    // Margins and line spacing in cm (the settings' OkrajX, OkrajY, PravyO, DolniO, Mezera).
    double OkrajX = 1.0, OkrajY = 1.0, PravyO = 1.0, DolniO = 1.0, Mezera = 0.0;
};

// The print job. A new job starts with every field zero, false or empty.
class TTisk {
public:
    bool Cary = false;
    int StartY = 0;
    int Okr = 0;
    QString Hlavicka;
    double LineHeight = 0;
    double SkutAmountPrinted = 0;
    int TenthsOfInchPixelsY = 0;
    int PuvodneX = 0;
    int PosunX = 0;
    int TiskneSeSloupec = 0;
    PrintCanvas* KamTisknu = nullptr;
    int Sirka = 0;
    bool JeduDoSouboru = false;
    double MerX = 0, MerY = 0;
    int OkrajX = 0;
    int OkrajY = 0;
    int PravyOkr = 0;
    int DolniOkr = 0;
    int PixelsInInchx = 0;
    int TedStrana = 0;
    TRadekTisku Predloha;
    bool DelamUkazku = false;
    int ChciStranu = 0;
    double AmountPrinted = 0;

    // The dialog's choices for this run; taken from the print dialog when it exists.
    TVolbyTisku V;
    // The preview draws here (the preview window's page image when it exists).
    QImage* PreviewImage = nullptr;

    TTisk();
    ~TTisk();
    TTisk(const TTisk&) = delete;
    TTisk& operator=(const TTisk&) = delete;

    bool NastavHodnoty1(const TRadekTisku& Co);
    void Print1Line(const TRadekTisku& Co, bool NAdpisy);
    void TiskniOdstavec(const QString& TXT, bool Cara);
    void TiskniRadek(const QString& Nazev, const QString& Sloupec, const QString& TXT, double XSirka);
    void TiskniCaru();
    void NovySloupec(const TRadekTisku& Co);
    double SirkaVPredloze(const QString& Co) const;
    void Vse();
    void Zrus();

    bool TextFitsColumn(const QString& text, double cm);

    // The document's template as a job would use it: the saved formats, and columns the
    // template lacks with the default format and widths from their longest texts (the row
    // cells' MaxDelka) and their captions.
    static TRadekTisku TemplateWithDefaults(const TRadekTisku& Co);
    // The text written to the clipboard by the last clipboard run.
    QString ClipboardText() const { return clipboardText_; }

private:
    struct FontSlot {
        PrintFont pf;
        std::unique_ptr<QFontMetricsF> metrics;
        double xwer = 0;        // height of "XWER" in printer dots
        double height = 0;      // text height in printer dots
        bool underline = false;
    };

    const FontSlot& fontFor(int cell, bool bold, bool italic, bool plain = false);
    FontSlot makeFont(const TUlozFont& f, std::optional<bool> bold, std::optional<bool> italic,
                      bool dropUnderline);
    double widthOf(const FontSlot& f, const QString& text) const;
    void setAmount(double value);
    void moveAmount(double delta) { setAmount(AmountPrinted + delta); }
    bool drawing() const;
    void drawMarked(double x, double y, const QString& text, int cell, bool italic, double clipRight);
    void PrintTitleBlock();
    void PrintHeaderRow(const TRadekTisku& Co);
    void PrintPageNumber();
    void breakPage(const TRadekTisku& Co, bool pageNumber);
    void writeLine(const QString& line);
    void openTextOutput();
    void closeTextOutput();
    int columnOf(const TRadekTisku& Co, int i);
    void addMissingColumns(const TRadekTisku& Co, bool& unformatted);
    void deriveWidths(const TRadekTisku& Co);
    int alignedX(int cell, double textWidth) const;

    std::unique_ptr<QFile> file_;
    QByteArray fileBuffer_;
    QString clipboardBuffer_;
    QString clipboardText_;
    bool clipboard_ = false;
    std::unique_ptr<QPainter> previewPainter_;
    std::unique_ptr<PainterCanvas> previewCanvas_;
    QImage ownImage_;
    std::array<std::unique_ptr<FontSlot>, (TBunkyTisku::Count) * 4> fonts_{};
    const FontSlot* headerFont_ = nullptr;
    std::array<QString, TBunkyTisku::Count> columnNames_{};
    std::array<int, TBunkyTisku::Count> columnPos_{};
    int pageNumbered_ = 0;      // page whose number is drawn already
    // Template columns that took the default format: (template position, row cell).
    std::vector<std::pair<int, int>> derived_;
};

extern TTisk* CurrentPrintJob;
extern bool PrintFinished;
extern QString PrintTitleLine;
extern QString WrapLine;
extern QString WrapRest;

int DpiIndexX();
int DpiIndexY();
int CmToPrinterX(double cm);
int CmToPrinterY(double cm);
QString StripBoldMarks(const QString& text);
// The first printed template column whose name matches; false with the last hidden match,
// or with -1 when nothing matches.
bool FindTemplateColumn(const TRadekTisku& sablona, const QString& sloupec, int& pozice);
bool TemplateHasColumn(const TRadekTisku& sablona, const QString& sloupec);
// Names match after trimming blanks, ASCII letters without regard to case.
bool SameColumnName(const QString& a, const QString& b);
// A text cut or padded to `width` characters with the alignment (0 left, 1 right, 2 centre).
QString FitTextToWidth(const QString& text, int width, int alignment);

// Ends an open job (the main window's close-down and the settings window call it).
void EndPrintJob();

// Produces the rows of a document: fills the cells' texts (Nadpis), Tucne and Kurziva of
// row `row` into `Co` and returns true, or returns false after the last row. It may print
// paragraphs, rules and wrapped text through `job` before filling the row.
using PrintRowProducer = std::function<bool(int row, TRadekTisku& Co, TTisk& job)>;

// The calling order of every print command: a new job when none is open, the print dialog,
// then the rows through the engine until the dialog's loop ends or the cancel box is pressed.
// `Co` holds the document name and its columns. A document whose template lacks some of its
// columns is read once beforehand for their longest texts, which size those columns.
// Returns false when nothing was printed.
bool PrintDocument(TRadekTisku Co, const QString& title, const PrintRowProducer& rows);

// A grid's alignment as a print column's (0 left, 1 right, 2 centre).
int PrintAlignment(Qt::Alignment alignment);

// Prints a grid as the document `document`: one column per shown grid column (its header
// caption as the column's name and caption), the rows in the grid's order, and with
// `cellStyles` the bold and italic of each cell as the grid draws it.
bool PrintGrid(const GridView& grid, const QString& document, const QString& title,
               bool cellStyles = true);

// ---- match lists, match details and rosters (TiskZapasy.cpp) ----
struct TCodedList;
class TTipovaniOkno;

// The row template "Zápasy" of a team's match list: date, round, home, "-", away, result.
void FillMatchListTemplate(TRadekTisku& Co);
// The tipping window's lists of the home team's, the away team's and the mutual matches, each
// from its query's current row to its end; `okno` nullptr: the tipping window of number 18.
void PrintHomeTeamMatches(const QString& title, TTipovaniOkno* okno = nullptr);
void PrintAwayTeamMatches(const QString& title, TTipovaniOkno* okno = nullptr);
void PrintMutualMatches(const QString& title, TTipovaniOkno* okno = nullptr);

// The details of a match "Detaily zápasu": a document of its own with the print dialog, or
// (VlastniDokument false) rows of the job in progress, then with the officials as columns
// and no summary when RozhodciVeSloupcich. Sestavy: the line-up text, a line per team and
// part; the scorers: each entry's text with its kind as its code (the second list is read).
void TiskniDetailZapasu(int Soutez, int KodZapasu, bool VlastniDokument, bool RozhodciVeSloupcich,
                        bool SestavyViditelne, const QStringList& Sestavy, const TCodedList& Strelci1,
                        const TCodedList& Strelci2, bool PoProdlouzeni, bool Odehrano, int GoluHoste,
                        int GoluDomaci, const QString& Hoste, const QString& Domaci, double Datum);
// The roster "Soupiska" of a team: its current players (empty Stav), first name and surname.
// VlastniDokument false prints into the job in progress without the dialog.
void TiskniSoupisku(bool VlastniDokument, const QString& Titul, int KodTymu);
