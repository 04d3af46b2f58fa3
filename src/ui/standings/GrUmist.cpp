/*
 * Builds a chart of places on one stacked vertical scale, where each level takes a block of
 * positions below the levels above it, and prints chart views on a landscape page. The block sizes
 * in Pocty drive everything: VratMisto adds them to turn a place into a position, PopisekOsy
 * subtracts them again for the axis labels, and the view adds them up to find the borders it
 * draws. So the calls have an order: Vycisti, then PridejUroven for every season, then PridejBod,
 * and Dokonci last, which builds the axes from the final sizes.
 */
#include "ui/standings/GrUmist.h"

#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"
#include "store/Nastaveni.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Draws the level names and the double lines between levels over the finished chart.
class TPohledUrovni : public QChartView {
public:
    TPohledUrovni(QChart* chart, TGrafUmisteni* okno, QWidget* parent) : QChartView(chart, parent), okno_(okno) {}

protected:
    void drawForeground(QPainter* p, const QRectF& rect) override
    {
        // The base call comes first, so that the names and lines are painted over whatever it
        // draws.
        QChartView::drawForeground(p, rect);
        if (!okno_->Ser)
            return;
        const QRectF plocha = chart()->plotArea();
        // First position of the level being visited. With Pocty[1] = 16 and Pocty[2] = 18 it is 1
        // for level 1 and 17 for level 2, so their borders lie at 0.5 and 16.5, halfway between
        // two places.
        int a = 1;
        bool prvni = true;
        p->save();
        p->setPen(Qt::black);
        for (int i = 0; i <= 10; ++i) {
            const QString& nazev = okno_->TXTSouteze[size_t(i)];
            if (!nazev.isEmpty()) {
                const double y = chart()->mapToPosition(QPointF(0, a - 0.5), okno_->Ser).y();
                if (!prvni)
                    for (double d : {0.0, 2.0})
                        p->drawLine(QPointF(plocha.left(), y + d), QPointF(plocha.right(), y + d));
                prvni = false;
                p->save();
                const double sirka = p->fontMetrics().horizontalAdvance(nazev);
                // The turned text runs upwards from its origin, so the origin is moved down by the
                // text's width and the name ends just below the border of its level.
                p->translate(chart()->pos().x() + 14, y + sirka + 1);
                p->rotate(-90);
                p->drawText(QPointF(0, 0), nazev);
                p->restore();
            }
            // Counted for unnamed levels too, otherwise the borders below them would move up.
            a += okno_->Pocty[size_t(i)];
        }
        p->restore();
    }

private:
    TGrafUmisteni* okno_;
};

}  // namespace

TGrafUmisteni::TGrafUmisteni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("GrafUmisteni"));
    setCaption(QStringLiteral("Graf zajętych miejsc"));
    setWindowFlag(Qt::Window, true);
    Graf = new QChart;
    Graf->legend()->hide();
    Graf->setMargins(QMargins(24, 6, 6, 6));
    // The series must exist before the view is made: the view maps its borders through Ser.
    Ser = new QLineSeries(Graf);
    Ser->setPointsVisible(true);
    Ser1 = new QLineSeries(Graf);
    Ser2 = new QLineSeries(Graf);
    for (QLineSeries* s : {Ser, Ser1, Ser2})
        Graf->addSeries(s);
    Pohled = new TPohledUrovni(Graf, this, this);
    Pohled->setObjectName(QStringLiteral("Graf"));
    Pohled->setRenderHint(QPainter::Antialiasing);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Pohled);
    Menu = new QMenu(this);
    Menu->addAction(QStringLiteral("Druk"), this, [this] { Tisk(); });
    Pohled->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Pohled, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Menu->popup(Pohled->mapToGlobal(p)); });
    resize(700, 500);
    FormCreate();
}

void TGrafUmisteni::FormClose(TCloseAction& action) { action = caFree; }

// The points go together with the level sizes, because their positions were computed from those
// sizes.
void TGrafUmisteni::Vycisti()
{
    Pocty.fill(0);
    for (QString& t : TXTSouteze)
        t.clear();
    Soutezi = 0;
    Ser->clear();
    for (QLineSeries* s : {Ser1, Ser2}) {
        s->clear();
        s->setVisible(false);
    }
}

// Seasons of one level may differ in size and the largest wins: 16 teams and then 18 give 18. A
// level outside 0..10 is ignored, and Soutezi counts the named levels, not the calls.
void TGrafUmisteni::PridejUroven(int Uroven, int Tymu, const QString& Soutez)
{
    if (Uroven < 0 || Uroven > 10)
        return;
    const auto i = size_t(Uroven);
    Pocty[i] = std::max(Pocty[i], Tymu);
    if (TXTSouteze[i].isEmpty() && !Soutez.trimmed().isEmpty()) {
        TXTSouteze[i] = Soutez.trimmed();
        ++Soutezi;
    }
}

bool TGrafUmisteni::MaUrovne() const
{
    int suma = 0;
    for (int p : Pocty)
        suma += p;
    return suma > 0;
}

// With 16 places in level 1 and none in level 0, place 3 of level 2 is 16 + 3 = 19. The sum uses
// the sizes known at the time of the call, and the limit of 11 keeps it inside the array.
int TGrafUmisteni::VratMisto(int Uroven, int Misto) const
{
    int r = Misto;
    for (int i = 0; i < std::min(Uroven, 11); ++i)
        r += Pocty[size_t(i)];
    return r;
}

// Reverses VratMisto: 19 loses the 16 places of level 1 and gives "3". The comparison is strict so
// that 16 itself stays the last place of level 1; empty levels subtract nothing.
QString TGrafUmisteni::PopisekOsy(int Hodnota) const
{
    int v = Hodnota;
    for (int i = 0; i <= 10; ++i)
        if (v > Pocty[size_t(i)])
            v -= Pocty[size_t(i)];
        else
            break;
    return QString::number(v);
}

void TGrafUmisteni::PridejBod(int Sezona, int Uroven, int Misto)
{
    Ser->append(Sezona, VratMisto(Uroven, Misto));
}

void TGrafUmisteni::Dokonci(const QString& Titulek)
{
    int celkem = 0;
    for (int p : Pocty)
        celkem += p;
    // A removed axis belongs to the caller, so it has to be deleted here.
    for (QAbstractAxis* a : Graf->axes()) {
        Graf->removeAxis(a);
        delete a;
    }
    // Category labels must differ: a place of level i carries i zero-width spaces.
    auto* y = new QCategoryAxis;
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setReverse(true);
    // A label every fifth place (and the first of each level), so that the labels fit.
    y->setStartValue(0);
    // Level 1 with 16 places is labelled at 1, 5, 10 and 15, and level 2 starts again with "1" at
    // position 17. The values must rise, as QCategoryAxis refuses a category that does not end
    // above the last one.
    for (int i = 0, v = 1; i <= 10; ++i)
        for (int m = 1; m <= Pocty[size_t(i)]; ++m, ++v)
            if (m == 1 || m % 5 == 0)
                y->append(PopisekOsy(v) + QString(i, QChar(0x200B)), v);
    // At least 2, so that a scale of one place or none still has a height.
    y->setRange(1, std::max(celkem, 2));
    QFont f = y->labelsFont();
    f.setPointSize(7);
    y->setLabelsFont(f);
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%d"));
    // One free year on both sides: a single season 2010 gives 2009 to 2011. The years are searched
    // because the points may come in any order.
    if (Ser->count() > 0) {
        double od = Ser->at(0).x(), po = od;
        for (const QPointF& b : Ser->points()) {
            od = std::min(od, b.x());
            po = std::max(po, b.x());
        }
        x->setRange(od - 1, po + 1);
    }
    Graf->addAxis(y, Qt::AlignLeft);
    Graf->addAxis(x, Qt::AlignBottom);
    for (QLineSeries* s : {Ser, Ser1, Ser2}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    setCaption(Titulek);
}

bool TGrafUmisteni::Tisk(const QString& Pdf) { return TiskniNaSirku(Pohled, Pdf); }

// An empty Pdf means the system printer. The result is false when there is no printer or painting
// cannot start on it.
bool TiskniNaSirku(QChartView* Co, const QString& Pdf)
{
    QPrinter pdf(QPrinter::HighResolution);
    QPrinter* tiskarna = &pdf;
    if (Pdf.isEmpty()) {
        tiskarna = SystemPrinter();
        if (!tiskarna || !PrinterInstalled())
            return false;
    } else {
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(Pdf);
    }
    // Set before painting begins, so that the painter's viewport below is already the landscape
    // page.
    tiskarna->setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(tiskarna))
        return false;
    // The views draw their own labels in the painter's font. Given in points it would be sized
    // by the printer's dots, far larger than the chart drawn around it: give it in screen pixels.
    QFont pismo = Co->font();
    pismo.setPixelSize(QFontInfo(Co->font()).pixelSize());
    p.setFont(pismo);
    // Rendering the view also runs its drawForeground, so names and marks drawn there get printed
    // too.
    Co->render(&p, p.viewport(), Co->viewport()->rect());
    p.end();
    return true;
}
