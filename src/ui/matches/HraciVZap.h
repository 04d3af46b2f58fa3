#pragma once
// The match values window: the team values and player values (ratings and statistics) of both
// teams in the match entry window's current match, with buttons to enter them. Created with the
// match entry window and living as long as it.
#include "domain/matches/HraciVZapVypocet.h"
#include "platform/ui/TForm.h"

#include <QStyledItemDelegate>

class QListWidget;
class QPushButton;
class TFormZadaniZap;

inline constexpr int HraciVZapaseFormNumber = 141;

class THraciVZapase : public TForm {
    Q_OBJECT
public:
    explicit THraciVZapase(TFormZadaniZap* zadani, QWidget* parent = nullptr);
    ~THraciVZapase() override;

    void FormActivate() override;

    // Both lists for the entry window's current match; empty while that window is hidden.
    void Zobraz();
    // The values of team ITymSout in match IZapas of season ISoutez into Kam: "!" the team,
    // "`" a team value, "~" a player value kind, then its player values.
    void ZobrazHodnHracu(QListWidget* Kam, int ISoutez, int IZapas, int ITymSout, const QString& Tym);
    // The ratings dialog for a side (domaci) on its players or on the team.
    void ZadejHodnoty(bool domaci, bool hraci);

    TFormZadaniZap* Zadani = nullptr;
    QListWidget *HDom = nullptr, *HHos = nullptr;
    QPushButton *BDHraci = nullptr, *BHHraci = nullptr, *BDTym = nullptr, *BHTym = nullptr;
};

// Draws the lines of the match values lists by their first-character markers.
class HodnotyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
