/*
 * Keeps the ladder as plain text items in a list, each holding name, points and rank in one
 * string, and lets a delegate split that string into three columns when it paints. Callers fill
 * the list with Vymaz, then Pridej for each player, then Serad. NajdiClick stops at the first
 * match, so it depends on that sorted order.
 */
#include "ui/tennis/ZebrJmen.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The name left, the points ending 40 pixels before the right edge, the rank in the last 40.
class TriCasti : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A copy, because the option arrives const and its text is emptied below.
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // The item's own text: the view's copy has its line feed turned into a line separator.
        const QString text = index.data(Qt::DisplayRole).toString();
        // With no text the style draws just the background, selection and focus; the three parts
        // are then painted over it.
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        // For "Nowak\t120\n3" the tab is at 5 and the line feed at 9, so the parts are "Nowak",
        // "120 " and "3. ".
        const int tab = text.indexOf(QLatin1Char('\t'));
        const int lf = text.indexOf(QLatin1Char('\n'));
        const QString jmeno = text.left(tab);
        const QString body = text.mid(tab + 1, lf - tab - 1) + QLatin1Char(' ');
        const QString poradi = text.mid(lf + 1) + QStringLiteral(". ");
        p->save();
        p->setPen(o.state & QStyle::State_Selected ? o.palette.highlightedText().color() : o.palette.text().color());
        const QRect r = o.rect.adjusted(2, 0, 0, 0);
        p->drawText(r.adjusted(0, 0, -120, 0), Qt::AlignLeft | Qt::AlignVCenter, jmeno);
        p->drawText(QRect(r.right() - 140, r.top(), 100, r.height()), Qt::AlignRight | Qt::AlignVCenter, body);
        p->drawText(QRect(r.right() - 40, r.top(), 40, r.height()), Qt::AlignRight | Qt::AlignVCenter, poradi);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // One text line plus 4 pixels; the line feed inside the item would otherwise make the row
        // two lines high.
        return QSize(option.rect.width(), option.fontMetrics.height() + 4);
    }
};

}  // namespace

TZebricekDleJmen::TZebricekDleJmen(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZebrJmen"));
    setCaption(QStringLiteral("Drabinka graczy według alfabetu"));
    HelpContext = 103;
    resize(380, 520);
    auto* l = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    Hledat = new QLineEdit(this);
    Hledat->setObjectName(QStringLiteral("Hledat"));
    Najdi = new QPushButton(QStringLiteral("Znajdź"), this);
    Najdi->setObjectName(QStringLiteral("Najdi"));
    h->addWidget(Hledat, 1);
    h->addWidget(Najdi);
    l->addLayout(h);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    // A view does not own its delegate, so the list is made its parent and deletes it.
    Seznam->setItemDelegate(new TriCasti(Seznam));
    l->addWidget(Seznam, 1);
    connect(Hledat, &QLineEdit::textEdited, this, [this] { Najdi->setDefault(true); });
    connect(Hledat, &QLineEdit::returnPressed, this, [this] { NajdiClick(); });
    connect(Najdi, &QPushButton::clicked, this, [this] { NajdiClick(); });
    FormCreate();
}

void TZebricekDleJmen::Vymaz()
{
    Seznam->clear();
}

void TZebricekDleJmen::Pridej(const QString& jmeno, const QString& body, const QString& poradi)
{
    Seznam->addItem(jmeno + QLatin1Char('\t') + body + QLatin1Char('\n') + poradi);
}

// Sorts copies of the item texts and refills the list, which also drops the current row. Pridej
// appends at the end, so this must run after the last of them.
void TZebricekDleJmen::Serad()
{
    QStringList texty;
    for (int i = 0; i < Seznam->count(); ++i)
        texty << Seznam->item(i)->text();
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texty.begin(), texty.end(), [&](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    Seznam->clear();
    Seznam->addItems(texty);
}

// Compares just as many leading characters as were typed. With Adamek, Kowal and Nowak, typing "l"
// selects Nowak, since "a" and "k" sort below it. Empty text matches the first row; text beyond
// the last name leaves the selection alone.
void TZebricekDleJmen::NajdiClick()
{
    Hledat->setFocus();
    const QString hledane = Hledat->text().toLower();
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 0; i < Seznam->count(); ++i) {
        // The list is sorted: the first name whose beginning is not below the text.
        const QString zacatek = Seznam->item(i)->text().left(hledane.size()).toLower();
        if (c.compare(zacatek, hledane) >= 0) {
            Seznam->setCurrentRow(i);
            return;
        }
    }
}
