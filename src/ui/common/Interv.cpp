/*
 * Restricts a list to a span of days with two radio buttons and two date pickers, keeping the
 * chosen ends and the limits as day numbers beside the widgets. The base box turns the checking of
 * a button into a virtual handler call; the interval box answers it by switching the pickers and
 * raising its callback when the range in force changes. Edits arrive through the exit handlers,
 * which hand the day to the setters, and these check it against the other picker and then against
 * the limit. Setting a limit overwrites the chosen end on that side, so limits have to be set
 * before a chosen range.
 */
#include "ui/common/Interv.h"

#include "platform/text/Clock.h"

#include <QDateEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int RadioHeight = 17;
const QDate FirstAllowedDate(1800, 1, 1);
const QDate LastAllowedDate(2200, 1, 1);

// Cuts off the time of day, so 45000.75 becomes 45000 and two moments of one day compare equal in
// sameDay.
double wholeDay(double d)
{
    return std::trunc(d);
}

bool sameDay(double a, double b)
{
    return wholeDay(a) == wholeDay(b);
}

double pickerDay(const QDateEdit* picker)
{
    return ztext::toDayNumber(picker->date());
}

void setPickerDay(QDateEdit* picker, double d)
{
    picker->setDate(ztext::dateFromDayNumber(wholeDay(d)));
}

QDateEdit* makePicker(QWidget* parent, const QString& name, int top)
{
    auto* p = new QDateEdit(parent);
    p->setObjectName(name);
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    p->setDateRange(FirstAllowedDate, LastAllowedDate);
    p->setDate(ztext::clockNow().date());
    // As wide as the widest date needs at the box's font: the hint measures the range's ends
    // ("1.1.1800"), which are narrower than a two-digit day and month.
    const QFontMetrics fm(p->font());
    const QString format = p->displayFormat();
    const int kraje = std::max(fm.horizontalAdvance(FirstAllowedDate.toString(format)),
                               fm.horizontalAdvance(LastAllowedDate.toString(format)));
    // The hint also holds the frame and the drop-down button; swapping only the text part keeps
    // that room around the wider date.
    const int sirka = p->sizeHint().width() - kraje + fm.horizontalAdvance(QDate(2000, 12, 28).toString(format));
    p->setGeometry(7, top, std::max(82, sirka), 20);
    return p;
}

}  // namespace

TOmezeniBox::TOmezeniBox(QWidget* parent, int neomezitWidth, const QString& omezitName) : QGroupBox(parent)
{
    // The small font of the original box, so the texts fit its fixed sizes.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    // The buttons sit below the caption and are as wide as their texts need at this font.
    const int top = std::max(15, QFontMetrics(f).height() + 4);
    Neomezit = new QRadioButton(QStringLiteral("Neomezit"), this);
    Neomezit->setObjectName(QStringLiteral("Neomezit"));
    const int vyska = std::max(RadioHeight, QFontMetrics(f).height() + 2);
    Neomezit->setGeometry(20, top, std::max(neomezitWidth, Neomezit->sizeHint().width()), vyska);
    // Checked before the connects below: the handlers are pure virtual in this class and must not
    // run while its constructor does.
    Neomezit->setChecked(true);

    Omezit = new QRadioButton(QStringLiteral("Omezit"), this);
    Omezit->setObjectName(omezitName);
    Omezit->setGeometry(20, top + vyska, std::max(70, Omezit->sizeHint().width()), vyska);
    setTabOrder(Neomezit, Omezit);

    // Checking a button, by the user or through Omez, runs its handler.
    connect(Neomezit, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            NeomezitClick();
    });
    connect(Omezit, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OmezitClick();
    });
}

int TOmezeniBox::SirkaBoxu(int nejmene) const
{
    return std::max({nejmene, Neomezit->geometry().right() + 5, Omezit->geometry().right() + 5});
}

bool TOmezeniBox::Omez() const
{
    return Omezit->isChecked();
}

// Qt does not let the checked button of an exclusive pair be unchecked directly. For false the
// first call therefore does nothing and the second one switches; for true the first call switches
// both and the second finds nothing to do. Either way one handler runs, once.
void TOmezeniBox::setOmez(bool value)
{
    if (value == Omez())
        return;
    Omezit->setChecked(value);
    Neomezit->setChecked(!value);
}

TInterval::TInterval(QWidget* parent) : TOmezeniBox(parent, 70, QStringLiteral("OmezitDatumem"))
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of 2.
    // With the smallest button sizes (top 15, height 17) the second button ends at row 48 and this
    // picker starts at 51, the next at 73.
    OdData = makePicker(this, QStringLiteral("OdData"), Omezit->geometry().bottom() + 1 + 2);
    DoData = makePicker(this, QStringLiteral("DoData"), OdData->y() + 22);

    setTabOrder(Omezit, OdData);
    setTabOrder(OdData, DoData);

    setTitle(QStringLiteral("Omezit datum"));
    resize(std::max(SirkaBoxu(96), DoData->geometry().right() + 1 + 7), DoData->geometry().bottom() + 1 + 3);

    connect(OdData, &QDateEdit::editingFinished, this, &TInterval::OdDataExit);
    connect(DoData, &QDateEdit::editingFinished, this, &TInterval::DoDataExit);
}

void TInterval::setPickersEnabled(bool on)
{
    OdData->setEnabled(on);
    DoData->setEnabled(on);
}

void TInterval::Skryj()
{
    setPickersEnabled(false);
}

void TInterval::Change()
{
    if (OnChange)
        OnChange(this);
}

double TInterval::OdKdy() const
{
    return wholeDay(Omez() ? FOdKdy : FMinimum);
}

double TInterval::DoKdy() const
{
    return wholeDay(Omez() ? FDoKdy : FMaximum);
}

// Drops a from-day chosen earlier and does not raise OnChange.
void TInterval::setMinimum(double d)
{
    if (d <= 0)
        return;
    FMinimum = d;
    FOdKdy = d;
    setPickerDay(OdData, d);
}

void TInterval::setMaximum(double d)
{
    if (d <= 0)
        return;
    FMaximum = d;
    FDoKdy = d;
    setPickerDay(DoData, d);
}

// The to-picker limits d first and the minimum has the last word: with the to-picker on day 100
// and a minimum of 90, 105 is stored as 100 and 80 as 90. Only the correction to the minimum
// raises OnChange here; a plain store is silent.
void TInterval::setOdKdy(double d)
{
    if (pickerDay(DoData) < wholeDay(d)) {
        d = pickerDay(DoData);
        setPickerDay(OdData, d);
    } else {
        setPickerDay(OdData, d);
    }
    FOdKdy = d;
    // Below 10 no real first date is set.
    if (wholeDay(d) < wholeDay(FMinimum) && FMinimum > 10) {
        setPickerDay(OdData, FMinimum);
        FOdKdy = FMinimum;
        Change();
    }
}

// Mirror of setOdKdy: with the from-picker on day 90 and a maximum of 100, 85 is stored as 90 and
// 120 as 100.
void TInterval::setDoKdy(double d)
{
    if (pickerDay(OdData) > wholeDay(d)) {
        d = pickerDay(OdData);
        setPickerDay(DoData, d);
    } else {
        setPickerDay(DoData, d);
    }
    FDoKdy = d;
    if (wholeDay(d) > wholeDay(FMaximum) && FMaximum > 10) {
        setPickerDay(DoData, FMaximum);
        FDoKdy = FMaximum;
        Change();
    }
}

void TInterval::NeomezitClick()
{
    setPickersEnabled(false);
    // The stored days are compared, not OdKdy() and DoKdy(): Neomezit is already checked here, so
    // those would return the limits and no change would ever be seen.
    if (!(sameDay(FOdKdy, FMinimum) && sameDay(FDoKdy, FMaximum)))
        Change();
}

void TInterval::OmezitClick()
{
    setPickersEnabled(true);
    // Omezit is checked by now, so the getters give the stored days. A stored range equal to the
    // limits shows the same list as before and raises nothing.
    if (!(sameDay(OdKdy(), FMinimum) && sameDay(DoKdy(), FMaximum)))
        Change();
}

void TInterval::OdDataExit()
{
    // Leaving the picker without picking another day ends here, so the owner does not reload for
    // nothing.
    if (!sameDay(pickerDay(OdData), OdKdy())) {
        setOdKdy(pickerDay(OdData));
        Change();
    }
}

void TInterval::DoDataExit()
{
    if (!sameDay(pickerDay(DoData), DoKdy())) {
        setDoKdy(pickerDay(DoData));
        Change();
    }
}
