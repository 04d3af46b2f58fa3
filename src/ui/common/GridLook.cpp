/*
 * Styles grids from the session settings and gives helpers for aligned text, list selections,
 * saved fonts and combo boxes. The two look functions run the same font and header steps, set
 * their own selection colours and finish with applyLook. The text drawing functions get their x
 * from a matching function that takes alignment 0 as left, 1 as right and 2 as centre. Row shading
 * and gradients read the settings anew on each call.
 */
#include "ui/common/GridLook.h"
#include "store/Lookups.h"

#include <QComboBox>

#include "store/WebText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>

namespace {

// Steps the two looks share: font, row height, dark gradient fixed cells.
void applyCommonLook(GridView& grid)
{
    // An empty name or a size of 0 in the settings keeps what the grid's font already has.
    QFont f = grid.font();
    if (!Ses().Settings.FontTabulky.Name.isEmpty())
        f.setFamily(Ses().Settings.FontTabulky.Name);
    if (Ses().Settings.FontTabulky.Size > 0)
        f.setPointSize(Ses().Settings.FontTabulky.Size);
    grid.setFont(f);
    // Must be read before fixedFontSet is set below. If no header font was set, the first run
    // copies the grid font, and later runs keep that family and only follow the size.
    QFont fixed = grid.look().fixedFontSet ? grid.look().fixedFont : grid.font();
    fixed.setPointSize(f.pointSize());
    fixed.setBold(false);
    fixed.setItalic(false);
    fixed.setUnderline(false);
    fixed.setStrikeOut(false);

    // QFontInfo gives the real pixel height even though the font is set in points; 13 pixels make
    // a row of 20.
    grid.setDefaultRowHeight(QFontInfo(f).pixelSize() + 7);

    GridLookColors& l = grid.look();
    l.fixedFont = fixed;
    l.fixedFontSet = true;
    l.fixedFontColor = ColorFromWin(0xFFFFFF);
    l.fixedColor = ColorFromWin(0x666666);
    l.fixedGradientFrom = ColorFromWin(0x333333);
    l.fixedGradientTo = ColorFromWin(0x666666);
}

}  // namespace

void ApplyGridLook(GridView& grid)
{
    applyCommonLook(grid);
    GridLookColors& l = grid.look();
    // Invalid colours clear any that ApplyDBGridLook set on the same grid before.
    l.selectionColor = QColor();
    l.selectionColorTo = QColor();
    l.selectionTextColor = Qt::black;
    l.activeCellColor = QColor();
    l.activeCellColorTo = QColor();
    l.showSelection = false;
    grid.applyLook();
}

void ApplyDBGridLook(GridView& grid)
{
    applyCommonLook(grid);
    GridLookColors& l = grid.look();
    l.activeCellColor = ColorFromWin(0xFCEBDC);
    l.activeCellColorTo = ColorFromWin(0xFCDBC1);
    l.selectionColor = ColorFromWin(0xEACAB6);
    l.selectionColorTo = ColorFromWin(0xFCDBC1);
    l.selectionTextColor = Qt::black;
    l.showSelection = true;
    grid.applyLook();
}

void AutoSizeGridColumns(StringGrid& grid)
{
    const QFontMetrics fm(grid.font());
    for (int c = 0; c < grid.colCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QString t = grid.cells(c, r);
            // Column 1 is measured without its tags, so markup does not widen it.
            widest = std::max(widest, fm.horizontalAdvance(c == 1 ? StripTags(t) : t));
        }
        const int w = grid.colWidth(c);
        // The gap between the two limits leaves small differences alone. With a widest text of 50,
        // a width of 40 or 70 becomes 56, while 56 to 58 stay. Columns whose text is 10 pixels or
        // less are never narrowed.
        if (w < widest + 6)
            grid.setColWidth(c, widest + 6);
        else if (w > widest + 8 && widest > 10)
            grid.setColWidth(c, widest + 6);
    }
}

// In a width of 100, a text of 40 starts 30 pixels from the left edge when centred and 56 when
// right aligned, which leaves 4 free. A text wider than the cell starts at its left edge plus 1,
// so its beginning stays visible.
int FieldTextLeft(const QRect& rect, int textWidth, int alignment)
{
    const int w = rect.width();
    int offset = alignment == 2 ? w / 2 - textWidth / 2 - 1 : alignment == 1 ? w - textWidth - 5 : 0;
    return rect.left() + std::max(0, offset) + 1;
}

// Same scheme with other margins: for width 100 and text 40, left starts at 2, centre at 31 and
// right at 59.
int CellTextLeft(const QRect& rect, int textWidth, int alignment)
{
    const int w = rect.width();
    int offset = alignment == 2 ? w / 2 - textWidth / 2 - 1 : alignment == 1 ? w - textWidth - 3 : 0;
    return rect.left() + std::max(0, offset) + 2;
}

// Right aligned text ends flush with the edge here: width 100 and text 40 start at 60. Too wide a
// text starts at rect.left() for centre and right.
int AlignedTextLeft(const QRect& rect, int textWidth, int alignment)
{
    if (alignment == 2)
        return rect.left() + std::max(0, rect.width() / 2 - textWidth / 2);
    if (alignment == 1)
        return std::max(rect.left(), rect.left() + rect.width() - textWidth);
    return rect.left() + 1;
}

namespace {
void drawClipped(QPainter& p, const QRect& rect, int x, const QString& text)
{
    p.save();
    p.setClipRect(rect);
    // drawText takes the baseline, so the ascent is added to the top. save and restore keep the
    // clip from affecting later drawing.
    p.drawText(QPoint(x, rect.top() + 1 + p.fontMetrics().ascent()), text);
    p.restore();
}
}  // namespace

void DrawFieldText(QPainter& painter, int fieldAlignment, const QRect& rect, const QString& text)
{
    drawClipped(painter, rect, FieldTextLeft(rect, painter.fontMetrics().horizontalAdvance(text), fieldAlignment), text);
}

void DrawCellText(QPainter& painter, const QString& text, const QRect& rect, int alignment)
{
    drawClipped(painter, rect, CellTextLeft(rect, painter.fontMetrics().horizontalAdvance(text), alignment), text);
}

// Here y is the baseline chosen by the caller, and nothing is clipped, so a long text can run past
// rect.
void DrawAlignedText(int alignment, QPainter& painter, const QRect& rect, const QString& text, int y)
{
    painter.drawText(QPoint(AlignedTextLeft(rect, painter.fontMetrics().horizontalAdvance(text), alignment), y), text);
}

void ClearGridRow(StringGrid& grid, int row)
{
    for (int c = 0; c < grid.colCount(); ++c)
        if (!grid.isFixedCell(c, row))
            grid.setCell(c, row, QString());
}

int FirstSelectedIndex(const QListWidget& list)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            return i;
    return -1;
}

// Goes from the end because takeItem shifts the rows after the taken one. Items are therefore
// appended bottom first: selected rows 1 and 3 arrive as 3, then 1. takeItem hands over ownership,
// so the item is deleted once its text and data are copied.
void MoveSelectedItems(QListWidget& list, QList<QPair<QString, QVariant>>& into)
{
    for (int i = list.count() - 1; i >= 0; --i) {
        if (!list.item(i)->isSelected())
            continue;
        QListWidgetItem* item = list.takeItem(i);
        into.append({item->text(), item->data(Qt::UserRole)});
        delete item;
    }
}

void SelectListBoxItem(QListWidget& list, int index)
{
    list.setFocus();
    // std::clamp needs a lower bound not above the upper one, so an empty list has to leave before
    // it.
    if (list.count() == 0)
        return;
    index = std::clamp(index, 0, list.count() - 1);
    // In the two multiple modes the row is added to the selection; otherwise it replaces it.
    list.setCurrentRow(index, list.selectionMode() == QAbstractItemView::MultiSelection
                                      || list.selectionMode() == QAbstractItemView::ExtendedSelection
                                  ? QItemSelectionModel::Select
                                  : QItemSelectionModel::ClearAndSelect);
}

void ApplySavedFont(const TUlozFont& saved, QFont& font, QColor* color)
{
    saved.applyTo(font);
    if (color)
        *color = saved.color();
}

void SaveFontSettings(const QFont& font, const QColor& color, TUlozFont& saved)
{
    // The old Charset is passed along because neither the font nor the colour supplies one.
    saved = TUlozFont::from(font, color, saved.Charset);
}

QString AlignmentName(int alignment, const QString& current)
{
    switch (alignment) {
    case 0: return QStringLiteral("Vlevo");
    case 1: return QStringLiteral("Vpravo");
    case 2: return QStringLiteral("Doprostřed");
    default: return current;
    }
}

// Choices run left, centre, right, while the codes run left, right, centre, so 1 and 2 change
// places. Other choices give def.
int AlignmentFromChoice(int choice, int def)
{
    switch (choice) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return def;
    }
}

int SwapSide(int alignment, int def)
{
    // The choice mapping is its own inverse, so it also serves to swap codes 1 and 2; left stays
    // left.
    return AlignmentFromChoice(alignment, def);
}

void PruhujRadky(GridView& grid)
{
    // Replaces any handler set before. Rows with an odd index get the colour, while fixed,
    // selected and focused cells keep their own.
    grid.onGetCellColor = [](int row, int, GridCell& cell) {
        if (!Ses().Settings.VybSud || cell.state.fixed || cell.state.selected || cell.state.focused)
            return;
        if (row % 2 == 1)
            cell.background = ColorFromWin(Ses().Colours.PozSud);
    };
}

// A selected row gets its gradient even with AnoGradient off; other cells are then left untouched.
// cell.background must be set before the call, since the gradient starts from it, or from white if
// it is invalid.
void GradientRadku(GridCell& cell, bool vybrany)
{
    if (vybrany) {
        cell.gradientFrom = QColor(182, 202, 234);
        cell.gradientTo = QColor(165, 185, 217);
        cell.mirrorFrom = QColor(165, 185, 217);
        cell.mirrorTo = QColor(182, 202, 234);
    } else if (Ses().Settings.AnoGradient) {
        cell.gradientFrom = cell.background.isValid() ? cell.background : QColor(Qt::white);
        cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
        cell.mirrorFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
        cell.mirrorTo = cell.gradientFrom;
    }
}

void FillComboBox(QComboBox* box, const TCodedList& items)
{
    if (!box)
        return;
    // Clearing first keeps repeated calls from doubling the items. Each code is stored as the
    // item's user data, so currentData() returns it.
    box->clear();
    for (int i = 0; i < items.count(); ++i)
        box->addItem(items.Texts[i], items.Codes[i]);
}
