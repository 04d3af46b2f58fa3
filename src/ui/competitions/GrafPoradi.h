#pragma once
// A team's table position after every stored snapshot of a season, as a line chart.
class QChart;

// Fills the chart's first series ("Pořadí", made when the chart has none) with one point per
// snapshot of the season in which the team stands, on a reversed axis from 1 to the season's
// number of teams. The x axis names each point by its round ("7.k.") when the main window's
// current season is played in rounds, else by the snapshot's date.
void ChartTeamPositions(QChart* chart, int season, int team);
