/*
 * Shows a small tool window with one row of texts per bookmaker and sorts the amounts by value.
 * The constructor sets up the columns and the sort rules, and Napln may then be called any number
 * of times: it starts again from a header and one blank row, and it alone decides whether the
 * window appears or hides.
 */
#include "ui/tickets/SazkKancl.h"

#include "platform/ui/StringGrid.h"
#include "ui/FormRegistry.h"
#include "ui/common/WindowPlacement.h"

#include <QVBoxLayout>

TFSazkKancl::TFSazkKancl(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSazkKancl"));
    setCaption(QStringLiteral("Kupony w spółkach bukmacherskich"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Mrizka = new StringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColCount(3);
    Mrizka->setRowCount(2);
    Mrizka->setFixedRows(1);
    Mrizka->setColWidth(0, 120);
    Mrizka->setColWidth(1, 80);
    Mrizka->setColWidth(2, 80);
    Mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Mrizka->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    // The amounts sort by value: their digit groups are separated by blanks.
    Mrizka->onGetFormat = [](int col, GridSortFormat& f) {
        f = col == 0 ? GridSortFormat::Alphabetic : GridSortFormat::Custom;
    };
    Mrizka->onCustomCompare = [](const QString& a, const QString& b, int& result) {
        // Blanks go and the decimal comma becomes a point before parsing, so "1 250,50" compares
        // as 1250.5 and sorts after "980,00". A text that is no number counts as 0.
        const double x = QString(a).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const double y = QString(b).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        result = x < y ? -1 : x > y ? 1 : 0;
    };
    l->addWidget(Mrizka);
    resize(120 + 80 + 80 + 24, 160);
    setPlacementStore(&ConfigPlacement(), QStringLiteral("FSazkKancl"));
    FormCreate();
}

TFSazkKancl::~TFSazkKancl()
{
    OdznacFormular(SazkKanclFormNumber);
}

void TFSazkKancl::Napln(const std::vector<QStringList>& radky)
{
    Mrizka->beginUpdate();
    Mrizka->setRowCount(2);
    Mrizka->setCell(1, 0, QStringLiteral("Vsazeno"));
    Mrizka->setCell(2, 0, QStringLiteral("Zisk"));
    Mrizka->clearRow(1);
    for (const QStringList& r : radky) {
        // The last row is always the blank one to fill. Two entries take the count from 2 to 3 and
        // then 4, and the spare row is cut off below, leaving 3.
        const int posledni = Mrizka->rowCount() - 1;
        Mrizka->setRowTexts(posledni, r);
        Mrizka->setRowCount(posledni + 2);
    }
    Mrizka->endUpdate();
    if (Mrizka->rowCount() < 3) {
        hide();
        return;
    }
    Mrizka->setRowCount(Mrizka->rowCount() - 1);
    resize(width(), Mrizka->rowCount() * (Mrizka->defaultRowHeight() + 1) + 46);
    Show();
}

void RegisterSazkKancl()
{
    RegisterFormFactory(SazkKanclFormNumber, [] { return new TFSazkKancl; });
}
