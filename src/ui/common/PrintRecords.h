#pragma once
// Records with which windows describe a printout and the print template file stores its look:
// a stored font, the format of one cell or column, and a row template of up to 160 columns.
#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <stdexcept>

// Font styles as the bits of the original's style set (bold first).
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Windows colour number (red in bits 0-7, green 8-15, blue 16-23) to and from QColor.
inline QColor ColorFromWin(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
inline int ColorToWin(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// A stored font.
struct TUlozFont {
    QString Name;
    int Charset = 238;   // Windows character set; 238 is Central European (kept, Qt has none)
    int Size = 0;        // points
    int Style = 0;       // TFontStyle bits
    int Color = 0;       // Windows colour number

    // Name, size and style onto a font (the colour goes with a pen or palette).
    void applyTo(QFont& font) const
    {
        if (!Name.isEmpty())
            font.setFamily(Name);
        if (Size > 0)
            font.setPointSize(Size);
        font.setBold(Style & fsBold);
        font.setItalic(Style & fsItalic);
        font.setUnderline(Style & fsUnderline);
        font.setStrikeOut(Style & fsStrikeOut);
    }
    QFont toQFont() const
    {
        QFont f;
        applyTo(f);
        return f;
    }
    QColor color() const { return ColorFromWin(Color); }

    static TUlozFont from(const QFont& font, const QColor& color = Qt::black, int charset = 238)
    {
        TUlozFont u;
        u.Name = font.family();
        u.Charset = charset;
        u.Size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
        u.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0)
                  | (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
        u.Color = ColorToWin(color);
        return u;
    }
    bool operator==(const TUlozFont&) const = default;
};

// The format of one cell (in a caller's row) or one column (in a template).
struct TBunkaTisku {
    bool Kurziva = false;    // row: this cell in italic
    bool Tucne = false;      // row: this cell in bold (while the print dialog's bold option is on)
    bool Zobrazit = false;   // row: the cell is present; template: the column is printed
    QString MaxDelka;        // row: the longest text of the column
    QString Sloupec;         // column name, the key between a row cell and its template column
    QString Nadpis;          // row: the cell's text (the caption at the start of a job); template: header
    TUlozFont JFont;         // template: font of the column
    int Zarovn = 0;          // template: 0 left, 1 right, 2 centre; row: the alignment a
                             // column the template lacks starts with
    double Odsazeni = 0;     // template: indent in cm (from the right edge when right-aligned)
    double Sirka = 0;        // template: column width in cm
    bool CaraDole = false;   // template: line under the cell
    bool CaraVpravo = false; // template: line on the right edge
    bool operator==(const TBunkaTisku&) const = default;
};

// Cells indexed from -2 to 160: -2 title, -1 header row, 0 paragraph, 1..160 the columns.
class TBunkyTisku {
public:
    static constexpr int First = -2;
    static constexpr int Last = 160;
    static constexpr int Count = Last - First + 1;

    TBunkaTisku& operator[](int i) { return cells_[slot(i)]; }
    const TBunkaTisku& operator[](int i) const { return cells_[slot(i)]; }
    bool operator==(const TBunkyTisku&) const = default;

private:
    static size_t slot(int i)
    {
        if (i < First || i > Last)
            throw std::out_of_range("print cell index out of range");
        return static_cast<size_t>(i - First);
    }
    std::array<TBunkaTisku, Count> cells_{};
};

// A row template: a window's row of cells, or a document's template (the engine's Predloha).
struct TRadekTisku {
    static constexpr int MaxColumns = TBunkyTisku::Last;

    int Pocet = 0;         // columns in use
    QString Nazev;         // document name; names the template section
    bool Special = false;  // layout flag read only for the document "Minulé zápasy"
    TBunkyTisku X;
    bool operator==(const TRadekTisku&) const = default;
};
