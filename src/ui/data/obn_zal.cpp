/*
 * Lets the user pick one entry from a sorted list of backup folders. Each show starts from
 * "nothing chosen", and the result counts as chosen only when a selected row is taken with the
 * load button or a double click, so it has to be read before the window is shown again.
 */
#include "ui/data/obn_zal.h"

#include "platform/ui/PushButtons.h"
#include "store/Zalohy.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

TObnovaZal::TObnovaZal(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ObnovaZal"));
    setCaption(QStringLiteral("Odnowa za kopie"));
    resize(320, 360);
    auto* layout = new QVBoxLayout(this);
    Sezn = new QListWidget(this);
    Sezn->setObjectName(QStringLiteral("Sezn"));
    Sezn->setSortingEnabled(true);
    layout->addWidget(Sezn, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BitBtn1 = zui::AddPushButton(this, row, "BitBtn1", QStringLiteral("Wczytaj"), &TObnovaZal::BitBtn1Click);
    BitBtn2 = zui::AddPushButton(this, row, "BitBtn2", QStringLiteral("Wstecz"), &TObnovaZal::BitBtn2Click);
    layout->addLayout(row);
    connect(Sezn, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // BitBtn1Click reads the current row of the list, so the double-clicked one is made
        // current first.
        Sezn->setCurrentItem(item);
        BitBtn1Click();
    });
    FormCreate();
}

void TObnovaZal::FormShow()
{
    // Reset on every show, so the close box also means "nothing chosen".
    Vybr = -1;
    Odp.clear();
}

void TObnovaZal::NactiZalohy(const QString& slozkaZaloh)
{
    Sezn->clear();
    Sezn->addItems(UplneZalohy(slozkaZaloh));
}

void TObnovaZal::BitBtn1Click()
{
    // The current row can be unselected, so both are tested.
    QListWidgetItem* item = Sezn->currentItem();
    if (!item || !item->isSelected()) {
        Vybr = -1;
        Odp.clear();
    } else {
        Vybr = 1;
        Odp = item->text();
    }
    Close();
}

void TObnovaZal::BitBtn2Click()
{
    Vybr = -1;
    Close();
}
