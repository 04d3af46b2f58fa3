#pragma once
// Printouts of the tipping window's pages.
#include <QString>

class DataGrid;
class QWidget;

// The round list as the document "Tipy - kolo", titled with the competition and the interval
// (day numbers). False when nothing was printed.
bool TiskniTipyKola(const DataGrid& mrizka, const QString& soutez, double od, double po);
// The image of a window on the printer; false (with a message) when no printer is there.
bool TiskniObrazOkna(QWidget& okno);
