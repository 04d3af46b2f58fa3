// The pre-match balance window.
#include "ui/standings/uBilance.h"

#include "ui/common/GridLook.h"
#include "store/Odds.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/common/Openers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

// Builds balance windows and coordinates those open at the same time. Each window enters itself in
// a shared list when constructed and leaves it when destroyed, and the two buttons walk that list
// to close windows. FBilance points to the window meant for the next balance, and the static
// cascade position, moved on by each show, is shared by the instances.
TFBilance* FBilance = nullptr;
int TFBilance::CascadeTop = 0;
int TFBilance::CascadeLeft = 0;

namespace {

// The guarded pointers turn null when their window is deleted, so a copy of this list can be
// walked while windows close.
QList<QPointer<TFBilance>>& okna()
{
    static QList<QPointer<TFBilance>> vsechna;
    return vsechna;
}

// The row count includes the fixed header, so 7 leaves six data rows and 5 leaves four. The grid's
// own accessors take the column first, while its callbacks receive the row first.
void nastavMrizku(StringGrid* g, int radku)
{
    g->setColCount(7);
    g->setRowCount(radku);
    g->setFixedRows(1);
    g->setRowSelect(true);
    g->setColWidth(0, 68);
    for (int c = 1; c < 7; ++c)
        g->setColWidth(c, 40);
    g->onGetCellColor = [g](int row, int col, GridCell& cell) {
        Q_UNUSED(col);
        // A data row is bold when the object stored in its first cell is 111; whoever fills the
        // grid sets that mark.
        if (row > 0 && g->objects(0, row) == 111)
            cell.font.setBold(true);
    };
    g->onGetAlignment = [](int row, int col, Qt::Alignment& a) {
        Q_UNUSED(row);
        if (col >= 1 && col <= 3)
            a = Qt::AlignCenter;
        else if (col >= 4)
            a = Qt::AlignRight | Qt::AlignVCenter;
    };
    // The narrow columns can cut a text off, so the hint repeats the whole cell.
    g->onGridHint = [g](int row, int col, QString& hint) { hint = g->cells(col, row); };
}

}  // namespace

TFBilance::TFBilance(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FBilance"));
    setCaption(QStringLiteral("Bilans przed meczem"));
    setWindowFlags(Qt::Tool);
    auto* l = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    BOkno = new QToolButton(this);
    BOkno->setObjectName(QStringLiteral("BOkno"));
    BOkno->setText(QStringLiteral("1"));
    BOkno->setToolTip(QStringLiteral("Tylko jedno okno bilansu"));
    BOkno->setCheckable(true);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("-"));
    SpeedButton1->setToolTip(QStringLiteral("Zamknij"));
    MinZ = new QLabel(this);
    MinZ->setObjectName(QStringLiteral("MinZ"));
    MinZ->setAutoFillBackground(true);
    QPalette p = MinZ->palette();
    p.setColor(QPalette::Window, Qt::red);
    MinZ->setPalette(p);
    // QLabel has no double-click signal, so the event is caught in eventFilter().
    MinZ->installEventFilter(this);
    horni->addWidget(MinZ, 1);
    horni->addWidget(BOkno);
    horni->addWidget(SpeedButton1);
    l->addLayout(horni);
    LD = new QLabel(this);
    LD->setObjectName(QStringLiteral("LD"));
    LD->setAlignment(Qt::AlignCenter);
    BD = new StringGrid(this);
    BD->setObjectName(QStringLiteral("BD"));
    nastavMrizku(BD, 7);
    LH = new QLabel(this);
    LH->setObjectName(QStringLiteral("LH"));
    LH->setAlignment(Qt::AlignCenter);
    BH = new StringGrid(this);
    BH->setObjectName(QStringLiteral("BH"));
    nastavMrizku(BH, 5);
    l->addWidget(LD);
    l->addWidget(BD, 7);
    l->addWidget(LH);
    l->addWidget(BH, 5);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BOkno, &QToolButton::clicked, this, [this] { BOknoClick(); });
    resize(360, 330);
    okna().append(this);
    FormCreate();
}

TFBilance::~TFBilance()
{
    // Clearing FBilance when it is this window keeps the global from pointing at a deleted object.
    okna().removeAll(this);
    if (FBilance == this)
        FBilance = nullptr;
}

void TFBilance::FormShow()
{
    ApplyGridLook(*BD);
    ApplyGridLook(*BH);
    // setChecked() does not emit clicked, so restoring the button closes no windows.
    BOkno->setChecked(Ses().Settings.Bil1Okno);
    move(CascadeLeft, CascadeTop);
    CascadeTop += 5;
    CascadeLeft += 5;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect r = s ? s->geometry() : QRect(0, 0, 1024, 768);
    // Top and left wrap separately. On a screen 1080 high with a window of 330 the last top used
    // is 750; the next step gives 755, which exceeds 750 and returns to 0.
    if (CascadeTop > r.height() - height())
        CascadeTop = 0;
    if (CascadeLeft > r.width() - width())
        CascadeLeft = 0;
}

void TFBilance::SpeedButton1Click()
{
    // Works on a copy, because closing a window may destroy it, and its destructor changes the
    // original list.
    for (const QPointer<TFBilance>& o : QList<QPointer<TFBilance>>(okna()))
        if (o && o->isVisible())
            o->Close();
}

void TFBilance::BOknoClick()
{
    for (const QPointer<TFBilance>& o : QList<QPointer<TFBilance>>(okna()))
        if (o && o != this && o->isVisible())
            o->Close();
    // The choice is saved for later windows. The others are closed whether the button was just
    // pressed or released.
    Ses().Settings.Bil1Okno = BOkno->isChecked();
    FBilance = this;
}

void TFBilance::MinZDblClick()
{
    if (MinZTag > 0)
        ShowMatchOdds(Ses(), MinZTag, 0);
}

bool TFBilance::eventFilter(QObject* o, QEvent* e)
{
    if (o == MinZ && e->type() == QEvent::MouseButtonDblClick) {
        MinZDblClick();
        return true;
    }
    return TForm::eventFilter(o, e);
}
