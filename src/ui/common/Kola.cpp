/*
 * Restricts a list to a span of rounds typed into two edits or moved by step buttons, with the
 * rounds held as texts and turned into numbers only for checks. Edits and buttons both end in the
 * two setters, which hold a round to the other edit and then to the limit on its own side, and
 * throw on text that is no whole number. The exit handler catches that, restores the edit and
 * shows the message; direct callers of the setters must catch it themselves. As in the date box, a
 * limit overwrites the chosen round, so limits come first.
 */
#include "ui/common/Kola.h"

#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

constexpr int EditHeight = 21;
constexpr int ButtonWidth = 15;
constexpr int ButtonHeight = 18;

const QString BadFirstRound = QStringLiteral("Počáteční kolo je nevyhovující");
const QString BadLastRound = QStringLiteral("Koncové kolo je nevyhovující");

// False for an empty text, for letters and for a number outside the range of int; value is then 0
// and must not be used as a round.
bool wholeNumber(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int top)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(2, top);
    l->resize(l->sizeHint());
    return l;
}

// The edit beside its label: one pixel higher, six pixels right of the label's width.
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QLabel* label)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(label->width() + 6, label->y() - 1, 20, EditHeight);
    return e;
}

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    // Centres the button on the edit's height: (21 - 18) / 2 = 1, one pixel below the edit's top.
    b->setGeometry(left, top + (EditHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
    return b;
}

}  // namespace

// The text is carried as UTF-8, which Zprava() decodes again, so the Czech letters of the messages
// survive the trip through what().
Vyjimka::Vyjimka(const QString& zprava) : std::runtime_error(zprava.toStdString()) {}

TKola::TKola(QWidget* parent) : TOmezeniBox(parent, 68, QStringLiteral("OmezitKolem"))
{
    // The blanks of the captions leave room for the step buttons left of the edits.
    TXTOd = makeLabel(this, QStringLiteral("TXTOd"), QStringLiteral("Od     "), Omezit->geometry().bottom() + 1 + 2);
    TXTDo = makeLabel(this, QStringLiteral("TXTDo"), QStringLiteral("Do     "), TXTOd->geometry().bottom() + 1 + 6);
    OdData = makeEdit(this, QStringLiteral("OdData"), TXTOd);
    DoData = makeEdit(this, QStringLiteral("DoData"), TXTDo);

    // Each edit stands between its two buttons: the left one ends where the edit begins, the right
    // one starts at the first column after it.
    Min = makeButton(this, QStringLiteral("Min"), QStringLiteral("<"), OdData->x() - ButtonWidth, OdData->y());
    LMin = makeButton(this, QStringLiteral("LMin"), QStringLiteral(">"), OdData->geometry().right() + 1, OdData->y());
    LMax = makeButton(this, QStringLiteral("LMax"), QStringLiteral("<"), DoData->x() - ButtonWidth, DoData->y());
    Max = makeButton(this, QStringLiteral("Max"), QStringLiteral(">"), DoData->geometry().right() + 1, DoData->y());

    setTabOrder(Omezit, OdData);
    setTabOrder(OdData, Min);
    setTabOrder(Min, DoData);
    setTabOrder(DoData, LMin);
    setTabOrder(LMin, LMax);
    setTabOrder(LMax, Max);

    setTitle(QStringLiteral("Omezit kola"));
    resize(SirkaBoxu(95), DoData->geometry().bottom() + 1 + 10);

    connect(OdData, &QLineEdit::editingFinished, this, &TKola::OdDataExit);
    connect(DoData, &QLineEdit::editingFinished, this, &TKola::DoDataExit);
    connect(Min, &QToolButton::clicked, this, &TKola::MinClick);
    connect(LMin, &QToolButton::clicked, this, &TKola::LMinClick);
    connect(LMax, &QToolButton::clicked, this, &TKola::LMaxClick);
    connect(Max, &QToolButton::clicked, this, &TKola::MaxClick);
}

void TKola::setControlsEnabled(bool on)
{
    // The casts give the braced list a single element type; without them the mix of edit and
    // button pointers would not compile.
    for (QWidget* w : {static_cast<QWidget*>(OdData), static_cast<QWidget*>(DoData),
                       static_cast<QWidget*>(Min), static_cast<QWidget*>(Max),
                       static_cast<QWidget*>(LMin), static_cast<QWidget*>(LMax)})
        w->setEnabled(on);
}

void TKola::Skryj()
{
    setControlsEnabled(false);
}

void TKola::Change()
{
    if (OnChange)
        OnChange(this);
}

QString TKola::OdKdy() const
{
    return Omez() ? FOdKdy : FMinimum;
}

QString TKola::DoKdy() const
{
    return Omez() ? FDoKdy : FMaximum;
}

// Replaces the chosen from-round too, without raising OnChange. A limit that is empty or no whole
// number does not hold back the setters or the step buttons.
void TKola::setMinimum(const QString& v)
{
    FMinimum = v;
    FOdKdy = v;
    OdData->setText(v);
}

void TKola::setMaximum(const QString& v)
{
    FMaximum = v;
    FDoKdy = v;
    DoData->setText(v);
}

// With "10" in the to-edit and a minimum of "3", "12" is stored as "10" and "1" as "3". Only the
// correction to the minimum raises OnChange here.
void TKola::setOdKdy(const QString& value)
{
    const QString v = value == QLatin1String("X") ? QStringLiteral("0") : value;
    int od = 0;
    // Thrown before any member or edit is touched, so the old round is still there for the caller
    // to show again.
    if (!wholeNumber(v, od))
        throw Vyjimka(BadFirstRound);
    int doKola = 0;
    // Without a readable to-round there is nothing to compare with, so the text is taken as it is
    // and the minimum is not checked either.
    if (!wholeNumber(DoData->text(), doKola)) {
        OdData->setText(v);
        FOdKdy = v;
        return;
    }
    FOdKdy = doKola < od ? DoData->text() : v;
    OdData->setText(FOdKdy);
    int minimum = 0;
    if (!FMinimum.isEmpty() && wholeNumber(FMinimum, minimum) && FOdKdy.toInt() < minimum) {
        FOdKdy = FMinimum;
        OdData->setText(FOdKdy);
        Change();
    }
}

// Mirror of setOdKdy: with "5" in the from-edit and a maximum of "30", "2" is stored as "5" and
// "40" as "30". If the from-edit holds no whole number, the text is stored unchecked.
void TKola::setDoKdy(const QString& v)
{
    int doKola = 0;
    if (!wholeNumber(v, doKola))
        throw Vyjimka(BadLastRound);
    int od = 0;
    if (!wholeNumber(OdData->text(), od)) {
        DoData->setText(v);
        FDoKdy = v;
        return;
    }
    FDoKdy = doKola < od ? OdData->text() : v;
    DoData->setText(FDoKdy);
    int maximum = 0;
    if (!FMaximum.isEmpty() && wholeNumber(FMaximum, maximum) && FDoKdy.toInt() > maximum) {
        FDoKdy = FMaximum;
        DoData->setText(FDoKdy);
        Change();
    }
}

void TKola::NeomezitClick()
{
    setControlsEnabled(false);
    // Uses the stored rounds because OdKdy() and DoKdy() already return the limits once Neomezit
    // is checked. The comparison is by text, so "01" and "1" count as different.
    if (!(FOdKdy == FMinimum && FDoKdy == FMaximum))
        Change();
}

void TKola::OmezitClick()
{
    setControlsEnabled(true);
    if (!(OdKdy() == FMinimum && DoKdy() == FMaximum))
        Change();
}

void TKola::editExit(bool from)
{
    QLineEdit* edit = from ? OdData : DoData;
    const QString text = edit->text();
    // An edit left unchanged stops here, before the setters and OnChange.
    if (text == (from ? OdKdy() : DoKdy()))
        return;
    try {
        if (from)
            setOdKdy(text);
        else
            setDoKdy(text);
    } catch (const Vyjimka& e) {
        // The stored round stays; so does what the edit showed before.
        edit->setText(from ? FOdKdy : FDoKdy);
        // Shown after the text is restored: the dialog takes the focus, and should the edit then
        // report its end of editing again, the restored text matches the stored round and no
        // second message follows.
        MessageDlg(e.Zprava(), mtError, {mbOK});
        return;
    }
    Change();
}

void TKola::OdDataExit()
{
    editExit(true);
}

void TKola::DoDataExit()
{
    editExit(false);
}

// Moves the number in the edit by delta without passing limit: from 4 with delta -1 and limit 3 it
// gives 3, and a further click does nothing. An edit without a whole number is left alone.
void TKola::step(bool from, int delta, const QString& limit)
{
    QLineEdit* edit = from ? OdData : DoData;
    int kolo = 0;
    if (!wholeNumber(edit->text(), kolo))
        return;
    int mez = 0;
    const bool hasLimit = !limit.isEmpty() && wholeNumber(limit, mez);
    if (hasLimit && kolo == mez)
        return;
    kolo += delta;
    // Reached when the edit stood beyond the limit: 1 with delta -1 and limit 3 becomes 0 and is
    // then set to 3.
    if (hasLimit && (delta < 0 ? kolo < mez : kolo > mez))
        kolo = mez;
    if (from)
        setOdKdy(QString::number(kolo));
    else
        setDoKdy(QString::number(kolo));
    Change();
}

void TKola::MinClick()
{
    step(true, -1, FMinimum);
}

void TKola::LMinClick()
{
    // The maximum is only the outer bound; setOdKdy also holds the result to the to-round, so 5
    // stepped up beside a to-round of 5 stays 5.
    step(true, +1, FMaximum);
}

void TKola::LMaxClick()
{
    // Likewise setDoKdy keeps the lowered to-round from falling below the from-round.
    step(false, -1, FMinimum);
}

void TKola::MaxClick()
{
    step(false, +1, FMaximum);
}
