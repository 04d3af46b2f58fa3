// The overview of seasons window: the choice of one year or the past seasons, and the list.
#include "ui/common/SeasonStep.h"
#include "ui/standings/OSez.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>

// Runs a window that lists season summaries as styled text lines in a one-column grid. A check box
// switches between the past seasons and a single year, which the year box and its two step buttons
// choose. SestavPrehled hands these choices and the current competition to TPrehledSezon and
// copies the finished lines into Radky, and zobraz puts them into the grid. The first character of
// a line stays in its cell, where the grid hooks read it to choose colours and alignment. MinSout
// remembers the competition on show, so that FormActivate rebuilds the list only after a change.
TOSezone::TOSezone(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("OSezone"));
    setCaption(QStringLiteral("Przegląd"));
    setWindowFlag(Qt::Window, true);
    vytvorOvladani();
    FormCreate();
}

TOSezone::~TOSezone() = default;

void TOSezone::vytvorOvladani()
{
    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    JSezona = new QCheckBox(QStringLiteral("1 sezon"), this);
    JSezona->setObjectName(QStringLiteral("JSezona"));
    PSez = new QWidget(this);
    PSez->setObjectName(QStringLiteral("PSez"));
    auto* ps = new QHBoxLayout(PSez);
    ps->setContentsMargins(0, 0, 0, 0);
    Pred = SeasonStepButton(PSez, false);
    OdSez = new QSpinBox(PSez);
    OdSez->setObjectName(QStringLiteral("OdSez"));
    OdSez->setRange(1850, 2200);
    DoSez = new QLabel(PSez);
    DoSez->setObjectName(QStringLiteral("DoSez"));
    Za = SeasonStepButton(PSez, true);
    BitBtn2 = new QPushButton(QStringLiteral("Pokaż"), PSez);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QWidget* w : std::initializer_list<QWidget*>{Pred, OdSez, DoSez, Za, BitBtn2})
        ps->addWidget(w);
    PSez->hide();
    horni->addWidget(JSezona);
    horni->addWidget(PSez);
    horni->addStretch();
    hlavni->addLayout(horni);
    Seznam = new StringGrid(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setColCount(1);
    Seznam->setRowCount(1);
    Seznam->setFixedRows(0);
    Seznam->setFixedCols(0);
    Seznam->setRowSelect(true);
    hlavni->addWidget(Seznam, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    hlavni->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(420, 600);

    // The clicked signal comes from the user and not from setChecked, so code that sets the box
    // has to rebuild the list itself.
    connect(JSezona, &QCheckBox::clicked, this, [this] {
        PSez->setVisible(JSezona->isChecked());
        SestavPrehled();
    });
    // A season is shown by both its years: 1998 in the box gives / 1999 beside it. Changing the
    // number does not rebuild the list; the step buttons and BitBtn2 do that.
    connect(OdSez, &QSpinBox::valueChanged, this, [this](int rok) { DoSez->setText(QStringLiteral("/ %1").arg(rok + 1)); });
    // The box keeps to its range, so at 1850 the year stays as it is and the list is built again
    // for it.
    connect(Pred, &QToolButton::clicked, this, [this] {
        OdSez->setValue(OdSez->value() - 1);
        SestavPrehled();
    });
    connect(Za, &QToolButton::clicked, this, [this] {
        OdSez->setValue(OdSez->value() + 1);
        SestavPrehled();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SestavPrehled(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });

    // The first character styles the line and is not shown.
    auto styl = [](const QString& t) { return t.isEmpty() ? QChar() : t.front(); };
    // Takes the style character off the shown text alone; the cell keeps it for the two hooks
    // below. A line that begins with another character is shown whole.
    Seznam->onGetDisplText = [styl](int, int, QString& text) {
        const QChar c = styl(text);
        if (c == QLatin1Char('~') || c == QLatin1Char('@') || c == QLatin1Char('!') || c == QLatin1Char('#'))
            text = text.mid(1);
    };
    // This hook gets the row first, while cells takes the column first. Selected rows return early
    // and keep the grid's own selection colours.
    Seznam->onGetCellColor = [this, styl](int row, int, GridCell& cell) {
        if (cell.state.selected)
            return;
        const QChar c = styl(Seznam->cells(0, row));
        const TBarvy& b = Ses().Colours;
        // Both gradient ends are cleared so that the plain background colour is what shows.
        auto barvy = [&cell](int pozadi, int text) {
            cell.background = zui::colorFromVcl(pozadi);
            cell.fontColor = zui::colorFromVcl(text);
            cell.gradientFrom = cell.gradientTo = QColor();
        };
        if (c == QLatin1Char('~')) {
            barvy(b.PNazevSouteze, b.NazevSouteze);
            cell.font.setBold(true);
        } else if (c == QLatin1Char('@')) {
            barvy(b.PozadiMistra, b.TextMistra);
        } else if (c == QLatin1Char('!')) {
            barvy(b.PozadiUEFA, b.TextUEFA);
        } else if (c == QLatin1Char('#')) {
            barvy(b.PozadiSestupujiciho, b.TextSestupujiciho);
        }
    };
    Seznam->onGetAlignment = [this, styl](int row, int, Qt::Alignment& a) {
        a = styl(Seznam->cells(0, row)) == QLatin1Char('~') ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };
}

// With no callback set the answer is 0, so the callers need no test of their own.
int TOSezone::soutez() const { return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0; }

void TOSezone::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    Seznam->setColWidth(0, std::max(40, Seznam->width() - 22));
}

void TOSezone::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stored before the list is built, so that an activation after the show finds the same
    // competition and does not build it a second time.
    MinSout = soutez();
    PSez->setVisible(JSezona->isChecked());
    Seznam->setColWidth(0, std::max(40, Seznam->width() - 22));
    const TSezonaPrehledu s = NactiSezonuPrehledu(Ses(), MinSout);
    OdSez->setValue(s.sezona > 0 ? s.sezona : OdSez->value());
    // The label is set by hand because valueChanged is not emitted when the box already holds this
    // year.
    DoSez->setText(QStringLiteral("/ %1").arg(OdSez->value() + 1));
    QApplication::restoreOverrideCursor();
    SestavPrehled();
}

void TOSezone::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    if (soutez() != MinSout) {
        MinSout = soutez();
        SestavPrehled();
    }
}

void TOSezone::FormClose(TCloseAction& action) { action = Ses().Settings.UvolnitOkna ? caFree : caHide; }

void TOSezone::zobraz()
{
    Seznam->beginUpdate();
    // One row stays even for an empty list, and its cell is emptied first so that no line of the
    // former list remains.
    Seznam->setRowCount(std::max<int>(1, static_cast<int>(Radky.size())));
    Seznam->setCell(0, 0, QString());
    for (int i = 0; i < Radky.size(); ++i)
        Seznam->setCell(0, i, Radky[i]);
    Seznam->endUpdate();
}

void TOSezone::SestavPrehled()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TPrehledSezon p(Ses());
    p.Sestav(soutez(), JSezona->isChecked(), OdSez->value());
    Radky = p.Radky;
    JeTenis = p.JeTenis;
    // An empty title leaves the former caption in place.
    if (!p.Titulek.isEmpty())
        setCaption(p.Titulek);
    zobraz();
    QApplication::restoreOverrideCursor();
}

void RegisterOSezoneForm()
{
    RegisterFormFactory(OSezoneFormNumber, [] { return new TOSezone; });
}
