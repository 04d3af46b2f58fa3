#pragma once
// The season leaf of a built competition tree, for the tree and options tests.
#include "app/UvodniStrom.h"

#include <QStandardItemModel>

// The first leaf below a top node whose data is the season code `kod`; null when none.
inline QStandardItem* ListSouteze(QStandardItemModel* model, int kod)
{
    std::vector<QStandardItem*> fronta;
    for (int i = model->rowCount() - 1; i >= 0; --i)
        fronta.push_back(model->item(i));
    while (!fronta.empty()) {
        QStandardItem* it = fronta.back();
        fronta.pop_back();
        if (it->data(RoleDataUzlu).toInt() == kod && !it->hasChildren() && it->parent())
            return it;
        for (int i = it->rowCount() - 1; i >= 0; --i)
            fronta.push_back(it->child(i));
    }
    return nullptr;
}
