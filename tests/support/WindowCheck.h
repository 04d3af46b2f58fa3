#pragma once
// What a picture of a window shows at a glance, as checks: widgets reaching past the window's
// edges, controls whose text needs more room than they have, grid cells whose text is cut.
#include "platform/ui/GridView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

// Widgets reaching past the window's right or bottom edge; what a scroll area holds is
// allowed to be larger than its viewport.
inline QStringList ObrPresahujici(QWidget* okno)
{
    QStringList r;
    const QRect plocha = okno->rect();
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(okno) || w->window() != okno)
            continue;   // hidden, or in a window of its own (the window list)
        // A scroll area places and clips its own parts (the viewport, the bars, a grid's fixed
        // columns laid over it).
        bool posouvany = false;
        for (QWidget* p = w->parentWidget(); p && p != okno; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p))
                posouvany = true;
        if (posouvany)
            continue;
        const QRect g(w->mapTo(okno, QPoint(0, 0)), w->size());
        if (g.right() > plocha.right() + 1 || g.bottom() > plocha.bottom() + 1)
            r << QStringLiteral("%1 %2 (%3,%4 %5x%6)")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
    }
    return r;
}

// A control whose text needs more room than it has: labels, buttons, check boxes, combo
// boxes and spin and date fields ask for their text's width in their size hint.
inline bool ObrOrezano(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w); l && (l->text().isEmpty() || !l->pixmap().isNull()))
        return false;
    // A wrapping label needs the height of its lines at its width.
    if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap())
        return l->height() < l->heightForWidth(l->width());
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty())
        return false;
    // A combo box's hint is its longest item's by the policy it adjusts by; what it shows is
    // its current text in its edit field.
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(cb);
        o.editable = cb->isEditable();
        o.frame = cb->hasFrame();
        const QRect pole = cb->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, cb);
        return pole.width() < cb->fontMetrics().horizontalAdvance(cb->currentText());
    }
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractSpinBox*>(w)
        && !qobject_cast<QComboBox*>(w))
        return false;
    // A push button's hint asks for the style's least width of a button, not for its text; a
    // tool button's its frame's margins; a flat button draws no frame.
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->width() < b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + (b->isFlat() ? 2 : 8);
    if (auto* b = qobject_cast<QToolButton*>(w); b && b->icon().isNull())
        return b->width() < b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 6;
    return w->width() < w->minimumSizeHint().width();
}

// The visible controls of a window that cut their text, by object name (or class).
inline QStringList ObrOrezaneOvladace(QWidget* okno)
{
    QStringList r;
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (w->isVisibleTo(okno) && w->window() == okno && ObrOrezano(w))
            r << QStringLiteral("%1 \"%2\" %3 < %4")
                     .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                     .arg(qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                          : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                          : qobject_cast<QComboBox*>(w)       ? qobject_cast<QComboBox*>(w)->currentText()
                                                              : QString())
                     .arg(w->width())
                     .arg(w->minimumSizeHint().width());
    }
    return r;
}

// The texts of a grid column that do not fit it, by the room the grid paints them in: a
// caption 3 pixels in from each side (or upwards along a high header), a cell 2 pixels in and
// past its column's indent. `shown`: only the rows the grid shows now (a grid that fits its
// columns to the rows in sight fits the others as they scroll in).
inline QStringList ObrOrezaneBunky(GridView& g, int col, bool shown = false)
{
    QStringList r;
    int first = 0, last = g.gridRowCount() - 1;
    if (shown) {
        const int top = g.rowAt(0), bottom = g.rowAt(g.viewport()->height() - 1);
        first = top < 0 ? g.gridRowCount() : g.gridRowOf(top);
        last = bottom < 0 ? g.gridRowCount() - 1 : g.gridRowOf(bottom);
    }
    for (int row = 0; row < g.gridRowCount(); ++row) {
        if (row >= g.gridRowOffset() && (row < first || row > last))
            continue;
        const GridCell look = g.cellLook(col, row);
        const bool hlavicka = row == 0 && g.gridRowOffset() > 0;
        const QString t = hlavicka ? g.headerText(col) : g.displayText(col, row);
        int misto = g.colWidth(col) - 4 - (look.state.fixed || row < g.gridRowOffset() ? 0 : g.columnIndent(col));
        if (hlavicka)
            misto = g.verticalHeaderText() && col >= g.frozenColumns() ? g.horizontalHeader()->height() - 6
                                                                      : g.colWidth(col) - 6;
        if (QFontMetrics(look.font).horizontalAdvance(t) > misto)
            r << t;
    }
    return r;
}

// The room a control has for a text in `col` of a grid (-2: the header caption) or in the
// control itself, against the text's width in the font it is shown in.
inline std::pair<int, int> ObrMistoATextu(QWidget* w, int col, const QString& text)
{
    if (auto* g = qobject_cast<GridView*>(w)) {
        const bool hlavicka = col < 0;
        const int c = hlavicka ? -col - 2 : col;
        const QFont f = g->cellLook(c, hlavicka ? 0 : g->gridRowOffset()).font;
        const int sirka = QFontMetrics(f).horizontalAdvance(text);
        if (hlavicka && g->verticalHeaderText())
            return {g->horizontalHeader()->height() - 8, sirka};
        return {g->colWidth(c) - (hlavicka ? 6 : 4), sirka};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == text)
        return {b->width(), b->sizeHint().width()};   // the indicator and the text
    const int sirka = w->fontMetrics().horizontalAdvance(text);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(cb);
        o.editable = cb->isEditable();
        o.frame = cb->hasFrame();
        return {cb->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, cb).width(), sirka};
    }
    if (auto* le = w->findChild<QLineEdit*>()) {
        const QMargins m = le->textMargins();
        return {le->contentsRect().width() - m.left() - m.right() - 4, sirka};
    }
    return {w->contentsRect().width(), sirka};
}

// The columns of a grid shown now whose texts do not fit them: "column caption: text", the
// first cut text of each.
inline QStringList ObrOrezaneSloupce(GridView& g, bool shown = false)
{
    QStringList r;
    for (int col : g.shownColumns()) {
        const QStringList cut = ObrOrezaneBunky(g, col, shown);
        if (!cut.isEmpty())
            r << QStringLiteral("column %1 \"%2\": \"%3\" in %4 px")
                     .arg(col)
                     .arg(g.headerText(col), cut.first())
                     .arg(g.colWidth(col));
    }
    return r;
}

// A grid that shows no text below its captions.
inline bool ObrPrazdnaMrizka(GridView& g)
{
    const QList<int> cols = g.shownColumns();
    for (int row = g.gridRowOffset(); row < g.gridRowCount(); ++row)
        for (int col : cols)
            if (!g.displayText(col, row).trimmed().isEmpty())
                return false;
    return true;
}

// Where a window's frame leaves the screen's available area: empty when it lies inside.
inline QString ObrMimoObrazovku(QWidget* okno)
{
    const QRect plocha = okno->screen()->availableGeometry();
    const QRect ramec = okno->frameGeometry();
    if (plocha.contains(ramec))
        return {};
    return QStringLiteral("frame %1,%2 %3x%4 outside the screen %5x%6")
        .arg(ramec.x())
        .arg(ramec.y())
        .arg(ramec.width())
        .arg(ramec.height())
        .arg(plocha.width())
        .arg(plocha.height());
}

// --- What a widget paints, as the user sees it: texts and shapes where they land.

// One text (or, with an empty text, one filled shape) a widget painted: where, and the clip
// of the painter there (null: none).
struct ObrTah {
    QString text;
    QRectF misto;
    QRectF orez;
    // What of it can be seen.
    QRectF videt() const { return orez.isNull() ? misto : misto & orez; }
};

// A paint engine that draws nothing and keeps the texts and filled polygons, in the device's
// coordinates. It claims every feature, so the painter hands it what it was given unchanged.
class ObrZaznamEngine : public QPaintEngine {
public:
    ObrZaznamEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF* body, int n, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            return;
        QPolygonF p;
        for (int i = 0; i < n; ++i)
            p << body[i];
        pridej(QString(), p.boundingRect());
    }
    void drawPolygon(const QPoint* body, int n, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            return;
        QPolygonF p;
        for (int i = 0; i < n; ++i)
            p << QPointF(body[i]);
        pridej(QString(), p.boundingRect());
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        if (!ti.text().trimmed().isEmpty())
            pridej(ti.text(), QRectF(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent()));
    }
    std::vector<ObrTah> tahy;

private:
    void pridej(const QString& t, const QRectF& r)
    {
        const QTransform m = state->transform();
        QRectF orez;
        if (painter() && painter()->hasClipping())
            orez = m.mapRect(painter()->clipBoundingRect());
        tahy.push_back({t, m.mapRect(r), orez});
    }
};

// A device of a widget's size and resolution that keeps what the widget paints on it.
class ObrZaznam : public QPaintDevice {
public:
    explicit ObrZaznam(QWidget* w) : w_(w) { w->render(this); }
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<ObrTah>& tahy() const { return engine_.tahy; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return w_->width();
        case PdmHeight: return w_->height();
        case PdmWidthMM: return w_->widthMM();
        case PdmHeightMM: return w_->heightMM();
        case PdmNumColors: return w_->colorCount();
        case PdmDepth: return w_->depth();
        case PdmDpiX: return w_->logicalDpiX();
        case PdmDpiY: return w_->logicalDpiY();
        case PdmPhysicalDpiX: return w_->physicalDpiX();
        case PdmPhysicalDpiY: return w_->physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QWidget* w_;
    mutable ObrZaznamEngine engine_;
};

// The texts of one painted area that cannot be read whole: cut by their clip or elided ("…"),
// running past the cell they start in (`bunka`: the cell's rectangle at a point, null outside
// every cell), run into another text, or with a shape drawn over them (`tvary`: a header's
// sort arrow). One finding a line, naming the texts.
inline QStringList ObrNecitelne(const std::vector<ObrTah>& tahy, const std::function<QRect(QPointF)>& bunka, bool tvary)
{
    QStringList r;
    std::vector<const ObrTah*> texty;
    for (const ObrTah& t : tahy)
        if (!t.text.isEmpty())
            texty.push_back(&t);
    for (const ObrTah* t : texty) {
        const QRectF m = t->misto;
        if (t->text.contains(QChar(0x2026)))
            r << QStringLiteral("\"%1\" is elided").arg(t->text);
        else if (!t->orez.isNull() && (m.right() > t->orez.right() + 1 || m.left() < t->orez.left() - 1))
            r << QStringLiteral("\"%1\" is cut: %2 px in %3 px").arg(t->text).arg(qRound(m.width())).arg(qRound(t->orez.width()));
        else if (const QRect b = bunka(QPointF(m.left() + 1, m.center().y())); !b.isNull() && m.right() > b.right() + 2)
            r << QStringLiteral("\"%1\" runs past its cell: %2 px in %3 px").arg(t->text).arg(qRound(m.width())).arg(b.width());
    }
    // Texts of one line whose seen parts meet.
    for (size_t i = 0; i < texty.size(); ++i)
        for (size_t j = i + 1; j < texty.size(); ++j) {
            const QRectF a = texty[i]->videt(), b = texty[j]->videt();
            const double vodorovne = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
            const double svisle = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            if (vodorovne > 1 && svisle > std::min(a.height(), b.height()) / 2)
                r << QStringLiteral("\"%1\" runs into \"%2\"").arg(texty[i]->text, texty[j]->text);
        }
    if (tvary)
        for (const ObrTah& s : tahy)
            if (s.text.isEmpty())
                for (const ObrTah* t : texty)
                    if ((s.videt() & t->videt()).width() > 0.5)
                        r << QStringLiteral("a mark is drawn over \"%1\"").arg(t->text);
    return r;
}

// The cells of an item view, and the captions of its header, that the user cannot read whole,
// as they are painted now.
inline QStringList ObrNecitelneBunky(QAbstractItemView& v)
{
    QStringList r;
    const ObrZaznam bunky(v.viewport());
    r << ObrNecitelne(bunky.tahy(),
                      [&v](QPointF p) {
                          const QModelIndex i = v.indexAt(p.toPoint());
                          return i.isValid() ? v.visualRect(i) : QRect();
                      },
                      false);
    if (auto* t = qobject_cast<QTableView*>(&v); t && t->horizontalHeader()->isVisible()) {
        QHeaderView* h = t->horizontalHeader();
        const ObrZaznam hlavicka(h->viewport());
        r << ObrNecitelne(hlavicka.tahy(),
                          [h](QPointF p) {
                              const int s = h->logicalIndexAt(p.toPoint());
                              return s < 0 ? QRect() : QRect(h->sectionViewportPosition(s), 0, h->sectionSize(s), h->height());
                          },
                          true);
    }
    return r;
}

// A grid whose data cells in view are all empty while cells out of view hold text: the user
// sees an empty pane over data scrolled away.
inline bool ObrPrazdnoVPohledu(GridView& g)
{
    const QRect v = g.viewport()->rect();
    bool vPohledu = false, mimo = false;
    for (int row = g.gridRowOffset(); row < g.gridRowCount(); ++row) {
        const int y = g.rowViewportPosition(g.modelRowOf(row));
        for (int col : g.shownColumns()) {
            if (g.isFixedCell(col, row) || g.displayText(col, row).trimmed().isEmpty())
                continue;
            const QRect bunka(g.columnViewportPosition(col), y, g.colWidth(col), g.rowHeight(g.modelRowOf(row)));
            (v.intersects(bunka) ? vPohledu : mimo) = true;
        }
    }
    return mimo && !vPohledu;
}
