#pragma once
// Line-ups of a match: the picker's lines stored as SESTAVY rows, the line-up text of the
// memo, and the automatic placing of a line-up on the pitch picture.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

class QLabel;
struct TGolyZapasu;
class THriste;
namespace zdb { class Database; }

// Replaces one side's line-up of the match by the picker's lines (texts with the players'
// codes) in one transaction; a line whose code is not in HRACI is skipped. `delka` is the
// match length, the leaving minute of a player who played to the end.
void UlozSestavuTymu(zdb::Database& db, int zapas, int tym, int soutez, double datum, int delka,
                     const QStringList& texty, const QList<int>& kody, const THriste& pozice);

// One side's line of the line-up memo ("Alfa: J. Adam, P. Brož – (58. K. Cibulka)."), empty when
// the side has no line-up.
QString TextSestavyTymu(zdb::Database& db, int zapas, int tym, const QString& nazev);

// Places the players of a line-up list (gap lines separate the formation rows, the first row is
// the goalkeeper; substitutes are not placed) on the picture shown in `Kam`. `Plna`: one side
// on the whole pitch (the places are cleared first); `NajitJmena`: the names are looked up.
void RozhodHrace(THriste& PozH, QLabel* Kam, const QStringList& texty, const QList<int>& kody, bool Domaci,
                 bool Plna, bool NajitJmena, int sport);

// Parts and minutes of a match of the season: its own format, else its sport's.
void FormatZapasuSezony(int soutez, int& casti, int& minuty);

// Installs RozhodHrace as the line-up picker's "Rozmieścić".
void InstallPickerPlacement();

// One line of the goal-event timeline: fields separated by "/", the running score between "^".
// Objekt: 1 home, 2 away event, 999 an event without time, 5 a period line; Strana: the side
// of an event line (0 other lines).
struct TRadekOsy {
    QString Text;
    int Objekt = 0;
    int Strana = 0;
};
// The events of both sides merged by time with the period lines.
std::vector<TRadekOsy> CasovaOsa(const TGolyZapasu& g, int sport, int casti, int minuty, bool asistence);
// A card in a timeline: a yellow card with a known minute or a red card.
struct TKartaOsy {
    bool Domaci = true;
    bool Cervena = false;
    int Minuta = 0;
    QString Jmeno;
};
// The match's cards from its line-up rows, in one read.
std::vector<TKartaOsy> KartyZapasu(zdb::Database& db, int zapas, int kodDom);
// The timeline with each card before the first line of its minute or later (period lines stand
// at 0, 45 and 90); card objects -100/-101 home yellow/red, -200/-201 away.
std::vector<TRadekOsy> VlozKarty(const std::vector<TRadekOsy>& osa, const std::vector<TKartaOsy>& karty);
// An odds window is up with its cards item checked.
bool KartyVOknechKurzu();
// One side's events (1 home, 2 away), one line each.
QStringList StrelciStrany(const TGolyZapasu& g, int strana, int sport);

// Draws the timeline's lines: period lines silver and centred, the fields of an event line in
// columns, away events blue.
class StrelciDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
