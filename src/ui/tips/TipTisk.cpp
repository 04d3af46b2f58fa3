/*
 * Prints a grid as a titled document through PrintGrid, or a picture of a whole window through
 * QPainter, and reports with a bool whether the job went out.
 */
#include "ui/tips/TipTisk.h"

#include "ui/common/Tisk.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {
// Day 0 is 30 December 1899 and the cast drops the time of day, so 45292.75 is shown as 1 January
// 2024.
QString kratkeDatum(double den)
{
    return QLocale::system().toString(QDate(1899, 12, 30).addDays(qint64(den)), QLocale::ShortFormat);
}
}  // namespace

bool TiskniTipyKola(const DataGrid& mrizka, const QString& soutez, double od, double po)
{
    const QString titul =
        (QStringLiteral("Tipy - ") + soutez + QStringLiteral(" od ") + kratkeDatum(od) + QStringLiteral(" do ") +
         kratkeDatum(po))
            .left(150);
    return PrintGrid(mrizka, QStringLiteral("Tipy - kolo"), titul, false);
}

bool TiskniObrazOkna(QWidget& okno)
{
    QPrinter* tiskarna = PrinterInstalled() ? SystemPrinter() : nullptr;
    if (!tiskarna) {
        MessageDlg(QStringLiteral("Není nainstalována žádná tiskárna."), mtError, {mbOK});
        return false;
    }
    const QPixmap obraz = okno.grab();
    QPainter p;
    if (!p.begin(tiskarna)) {
        MessageDlg(QStringLiteral("Tisk se nepodařilo zahájit."), mtError, {mbOK});
        return false;
    }
    const QRect cil = p.viewport();
    // The picture fills one dimension of the page and keeps its proportions: 800 x 600 on a 4000 x
    // 5000 viewport becomes 4000 x 3000.
    const QSize velikost = obraz.size().scaled(cil.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(cil.topLeft(), velikost), obraz);
    p.end();
    return true;
}
