#pragma once
// The tipping window's four match lists (MDom, MHos, MSpolu, MSoup): their rows as a model
// and the delegate that paints them as VzhledRadku describes each row.
#include "domain/tips/TipSeznamy.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

// A list's hint for its current row: the last mutual match and both teams' last matches
// (empty with ZHint off and on heading rows).
QString HintSeznamu(const TRadekZapasu& r);

// The rows of one list after its row filter, for the grid.
class TModelZapasu : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void Nastav(std::vector<TRadekZapasu> radky);
    const std::vector<TRadekZapasu>& Radky() const { return radky_; }
    const TRadekZapasu* Radek(int i) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TRadekZapasu> radky_;
};

// Paints the rows of one list through VzhledRadku.
class TZapasyDelegate : public QStyledItemDelegate {
public:
    TZapasyDelegate(std::function<TKontextSeznamu()> kontext, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<TKontextSeznamu()> kontext_;
};
