#pragma once
// The common look of the program's grids, automatic column widths, aligned cell texts,
// list-box helpers, stored fonts and the alignment choice lists of the print format editor.
// Alignments: 0 left, 1 right, 2 centre.
#include "ui/common/PrintRecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class GridView;
class StringGrid;
class QListWidget;
class QPainter;
class QRect;
struct GridCell;
class QComboBox;
struct TCodedList;

// Look of a sortable string grid: table font, row height, dark gradient fixed cells, no
// visible selection.
void ApplyGridLook(GridView& grid);

// Clears the box and adds the items, each with its code as item data.
void FillComboBox(QComboBox* box, const TCodedList& items);
// The same fixed cells for a data-aware grid, with a coloured active cell and selection.
void ApplyDBGridLook(GridView& grid);

// List grids: odd rows on the `PozSud` background while `VybSud` is on, unless selected or
// focused (installs the grid's cell colour hook).
void PruhujRadky(GridView& grid);

// The row gradient of the analysis grids: the selected row light to darker blue with the
// mirror back; other rows the user's gradient colours while AnoGradient is on.
void GradientRadku(GridCell& cell, bool vybrany);

// Widens every column to its widest text + 6 and shrinks one wider than that + 8 (texts of
// column 1 measured without their tags).
void AutoSizeGridColumns(StringGrid& grid);

// Left edge where each drawing routine puts a text of width textWidth into rect.
int FieldTextLeft(const QRect& rect, int textWidth, int alignment);
int CellTextLeft(const QRect& rect, int textWidth, int alignment);
int AlignedTextLeft(const QRect& rect, int textWidth, int alignment);
// Draw the text aligned in the rectangle (clipped, one pixel below its top)...
void DrawFieldText(QPainter& painter, int fieldAlignment, const QRect& rect, const QString& text);
void DrawCellText(QPainter& painter, const QString& text, const QRect& rect, int alignment);
// ...or with its baseline at y, unclipped.
void DrawAlignedText(int alignment, QPainter& painter, const QRect& rect, const QString& text, int y);

// Empties every cell of the row that is not fixed.
void ClearGridRow(StringGrid& grid, int row);

// List boxes; an item's code is its Qt::UserRole data.
int FirstSelectedIndex(const QListWidget& list);
// Moves the selected items, last first, into `into` as (text, code) and deletes them.
void MoveSelectedItems(QListWidget& list, QList<QPair<QString, QVariant>>& into);
void SelectListBoxItem(QListWidget& list, int index);

// Stored fonts.
void ApplySavedFont(const TUlozFont& saved, QFont& font, QColor* color = nullptr);
void SaveFontSettings(const QFont& font, const QColor& color, TUlozFont& saved);

// "Vlevo", "Vpravo", "Doprostřed"; another value gives `current` back.
QString AlignmentName(int alignment, const QString& current = {});
// Choice lists hold "Vlevo", "Doprostřed", "Vpravo": both map 0<->0, 1<->2, 2<->1.
int AlignmentFromChoice(int choice, int def);
int SwapSide(int alignment, int def);
