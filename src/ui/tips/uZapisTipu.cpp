/*
 * Edits one row of the user tips table, the tip that Zobraz last put into the window. Zobraz sets
 * Zapas and Uziv, najdi builds the row's key from them, and saving and deleting both go through
 * najdi; a Zapas below 1 makes both do nothing. Edits enable the save button, while loading and
 * saving disable it again. After a change the forum window is brought into line if it has the same
 * match selected, and saving announces tipsChanged when the user has picked an outcome.
 */
#include "ui/tips/uZapisTipu.h"

#include "domain/tips/uZapisTipu.h"
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "store/TipDeletion.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "store/Changes.h"
#include "store/Session.h"
#include "ui/exchange/ExchangeWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>

#include <cmath>

TFZapisTipu::TFZapisTipu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FZapisTipu"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCaption(QStringLiteral("-"));
    auto* g = new QGridLayout(this);
    CBTip = new QComboBox(this);
    CBTip->setObjectName(QStringLiteral("CBTip"));
    // These texts are stored in the Tip field as they stand and searched for again by Zobraz, so a
    // changed text would no longer match the rows already stored.
    CBTip->addItems({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("02"),
                     QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("?")});
    // No outcome chosen; BUlozitClick then leaves the Tip field alone.
    CBTip->setCurrentIndex(-1);
    K = new QPlainTextEdit(this);
    K->setObjectName(QStringLiteral("K"));
    K->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    K->installEventFilter(this);
    H = new QSlider(Qt::Horizontal, this);
    H->setObjectName(QStringLiteral("H"));
    H->setRange(1, 5);
    H->setSingleStep(1);
    H->setPageStep(1);
    H->setTickPosition(QSlider::TicksBelow);
    H->setValue(3);
    CBNeodesilat = new QCheckBox(QStringLiteral("Neodeslat"), this);
    CBNeodesilat->setObjectName(QStringLiteral("CBNeodesilat"));
    BUlozit = new QPushButton(QStringLiteral("Zapisać"), this);
    BUlozit->setObjectName(QStringLiteral("BUlozit"));
    BSmazat = new QPushButton(QStringLiteral("Usuń"), this);
    BSmazat->setObjectName(QStringLiteral("BSmazat"));
    g->addWidget(CBTip, 0, 0);
    g->addWidget(CBNeodesilat, 0, 1, 1, 2);
    g->addWidget(K, 1, 0, 1, 3);
    g->addWidget(H, 2, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Risk"), this), 3, 0, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Standard"), this), 3, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Jistota"), this), 3, 2, Qt::AlignRight);
    g->addWidget(BUlozit, 4, 0);
    g->addWidget(BSmazat, 4, 2);
    BUlozit->setEnabled(false);
    auto zmena = [this] { BUlozit->setEnabled(true); };
    // The slider sends valueChanged for changes made by code too, so code that sets it must
    // disable the save button afterwards. The other two signals come from the user only.
    connect(H, &QSlider::valueChanged, this, zmena);
    connect(CBNeodesilat, &QCheckBox::clicked, this, zmena);
    connect(CBTip, &QComboBox::activated, this, [this] {
        // Marks a change of the outcome itself, the only one that BUlozitClick announces to the
        // rest of the program.
        ZmenaTipu = true;
        BUlozit->setEnabled(true);
    });
    connect(BUlozit, &QPushButton::clicked, this, &TFZapisTipu::BUlozitClick);
    connect(BSmazat, &QPushButton::clicked, this, &TFZapisTipu::BSmazatClick);
    resize(240, 200);
}

TFZapisTipu::~TFZapisTipu()
{
    if (ExistingForm(ZapisTipuFormNumber) == this)
        OdznacFormular(ZapisTipuFormNumber);
}

bool TFZapisTipu::eventFilter(QObject* o, QEvent* e)
{
    if (o == K && e->type() == QEvent::KeyPress)
        BUlozit->setEnabled(true);
    // The key press is only observed and passed on, so the text box still receives it.
    return TForm::eventFilter(o, e);
}

void TFZapisTipu::FormShow()
{
    raise();
}

void TFZapisTipu::FormClose(TCloseAction& action)
{
    action = caFree;
    // Taken out of the registry at once, so that nobody looks up a window that is about to be
    // destroyed. The destructor repeats this for a form destroyed without closing.
    if (ExistingForm(ZapisTipuFormNumber) == this)
        OdznacFormular(ZapisTipuFormNumber);
}

int TFZapisTipu::sablona() const
{
    // Tips with a user number below 1 are filed under the session's current tip group, those of
    // other users under the fixed value -1.
    return Uziv < 1 ? Ses().Choice.TipTemplate : -1;
}

bool TFZapisTipu::najdi(zdb::Table& t)
{
    t.use();
    // The key is U, Sablona, Zapas and Sazka, in that order; BUlozitClick fills the same four
    // fields in a new row, with Sazka 1.
    return t.findKey({Uziv, sablona(), Zapas, 1});
}

void TFZapisTipu::Zobraz(int Z, int U, int Hodn, const QString& Tip, const QString& Koment, bool NePoslat)
{
    if (isHidden())
        show();
    ZmenaTipu = false;
    H->setEnabled(true);
    CBNeodesilat->setEnabled(true);
    Zapas = Z;
    Uziv = U;
    if (Ses().Data && Ses().Data->JdiNaZapas(Z)) {
        zdb::Table& z = Ses().Data->TabZapasy;
        // Each name is cut to 25 characters, which keeps the caption to 51 at most.
        setCaption(TeamName(Ses(), z.field(QStringLiteral("KodDom")).asInt()).left(25) + QLatin1Char('-') +
                   TeamName(Ses(), z.field(QStringLiteral("KodHos")).asInt()).left(25));
    }
    // An unknown or empty outcome gives index -1, which clears the selection.
    CBTip->setCurrentIndex(CBTip->findText(Tip));
    K->clear();
    if (!Koment.trimmed().isEmpty())
        K->appendPlainText(Koment.trimmed());
    // A value outside 1 to 5 becomes the middle one: 0 gives 3, where the slider alone would clamp
    // it to 1.
    H->setValue(Hodn < 1 || Hodn > 5 ? 3 : Hodn);
    CBNeodesilat->setChecked(NePoslat);
    // Vyprazdni hides the comment box, so it has to be brought back here.
    K->show();
    BSmazat->setEnabled(true);
    // Must stay after H->setValue, whose signal may just have enabled the button.
    BUlozit->setEnabled(false);
}

void TFZapisTipu::Vyprazdni()
{
    if (isHidden())
        show();
    // Without a match number both button handlers return at once.
    Zapas = 0;
    K->clear();
    K->hide();
    BUlozit->setEnabled(false);
    BSmazat->setEnabled(false);
    CBNeodesilat->setEnabled(false);
    H->setValue(3);
    H->setEnabled(false);
    // Needed a second time: moving the slider from 5 back to 3, for example, sends valueChanged,
    // which enables the button again.
    BUlozit->setEnabled(false);
}

void TFZapisTipu::BUlozitClick()
{
    if (Zapas < 1 || !Ses().Data)
        return;
    zdb::Table& z = Ses().Data->TabZapasy;
    // Also moves TabZapasy to the match; all reads through z below depend on that position and on
    // this result.
    const bool mamZapas = Ses().Data->JdiNaZapas(Zapas);
    zdb::Table& t = Ses().Data->TabUzTipy;
    if (!t.active())
        t.open();
    if (najdi(t)) {
        t.edit();
    } else {
        // A new row takes its season, teams and date from the match; without it nothing is stored.
        if (!mamZapas)
            return;
        t.append();
        t.field(QStringLiteral("U")).setInt(Uziv);
        t.field(QStringLiteral("Sablona")).setInt(sablona());
        t.field(QStringLiteral("Zapas")).setInt(Zapas);
        t.field(QStringLiteral("Sazka")).setInt(1);
        t.field(QStringLiteral("S")).setInt(z.field(QStringLiteral("Soutez")).asInt());
        t.field(QStringLiteral("D")).setInt(z.field(QStringLiteral("KodDom")).asInt());
        t.field(QStringLiteral("H")).setInt(z.field(QStringLiteral("KodHos")).asInt());
        // Only the day is kept: 45000.75 is stored as 45000.
        t.field(QStringLiteral("Dat")).setFloat(std::floor(z.field(QStringLiteral("Datum")).asFloat()));
        t.field(QStringLiteral("Odehrano")).setBool(z.field(QStringLiteral("Odehrano")).asBool());
    }
    t.field(QStringLiteral("NeOdeslat")).setBool(CBNeodesilat->isChecked());
    // With nothing selected an existing row keeps its outcome.
    if (CBTip->currentIndex() >= 0)
        t.field(QStringLiteral("Tip")).setString(CBTip->currentText());
    // The comment's lines joined without a separator.
    QString koment;
    for (QTextBlock b = K->document()->begin(); b.isValid(); b = b.next())
        koment += b.text();
    t.field(QStringLiteral("K")).setString(koment.trimmed());
    t.field(QStringLiteral("Hodn")).setInt(H->value());
    t.post();

    if (auto* forum = dynamic_cast<TForumTipuOkno*>(ExistingForm(ForumTipuFormNumber));
        forum && forum->VybranyZapas() == Zapas) {
        // The forum window works with one setting of the do-not-send flag. A tip whose flag now
        // differs no longer belongs there and is taken out instead of rewritten.
        if (CBNeodesilat->isChecked() != forum->Neodesilat()) {
            forum->SmazVybranou();
        } else if (mamZapas) {
            // Read back from the row, not from the list, because the list may have no selection
            // while the row still has its outcome.
            const QString tip = t.field(QStringLiteral("Tip")).asString();
            const double datum = z.field(QStringLiteral("Datum")).asFloat();
            const double kurs = TipOdds(Ses(), true, Zapas, 1, datum, TipFromText(tip));
            forum->PrepisVybranou(TextTipuProForum(datum, TeamName(Ses(), z.field(QStringLiteral("KodDom")).asInt()),
                                                   TeamName(Ses(), z.field(QStringLiteral("KodHos")).asInt()), tip, kurs,
                                                   H->value(), koment.trimmed()));
        }
    }
    // A save that changed only the comment, the risk or the flag sends no signal.
    if (ZmenaTipu)
        emit Ses().Changed.tipsChanged();
    BUlozit->setEnabled(false);
}

void TFZapisTipu::BSmazatClick()
{
    if (Zapas < 1 || !Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabUzTipy;
    if (!t.active())
        t.open();
    if (najdi(t)) {
        // A sent tip needs its deletion recorded before the row goes. An unsent one is removed
        // straight away.
        if (t.field(QStringLiteral("Odeslano")).asBool()) {
            try {
                // The match's own season and teams; the row's copies when the match is gone.
                int s = t.field(QStringLiteral("S")).asInt(), d = t.field(QStringLiteral("D")).asInt(),
                    h = t.field(QStringLiteral("H")).asInt();
                if (Ses().Data->JdiNaZapas(Zapas)) {
                    zdb::Table& z = Ses().Data->TabZapasy;
                    s = z.field(QStringLiteral("Soutez")).asInt();
                    d = z.field(QStringLiteral("KodDom")).asInt();
                    h = z.field(QStringLiteral("KodHos")).asInt();
                }
                AppendTipDeletions(Ses(), {{Zapas, s, d, h}}, true);
            } catch (const std::exception& e) {
                // The tip stays until its deletion can reach the tips service.
                ShowMessage(QString::fromUtf8(e.what()));
                // Leaves the row, the window and the forum as they were, so the deletion can be
                // tried again.
                return;
            }
        }
        t.remove();
    }
    // Done even when no row was found, so the forum does not keep showing the match's tip.
    if (auto* forum = dynamic_cast<TForumTipuOkno*>(ExistingForm(ForumTipuFormNumber));
        forum && forum->VybranyZapas() == Zapas)
        forum->SmazVybranou();
    // The window stays open but is tied to no tip, so another click on either button does nothing
    // until Zobraz is called again.
    Zapas = 0;
    setCaption(QStringLiteral("-"));
    K->clear();
    H->setValue(3);
}

TFZapisTipu* OknoZapisuTipu(bool vytvorit)
{
    // With vytvorit false only a window that already exists is returned. The cast passes a null
    // pointer through, so callers must be ready for one.
    QWidget* w = vytvorit ? EnsureForm(ZapisTipuFormNumber) : ExistingForm(ZapisTipuFormNumber);
    return qobject_cast<TFZapisTipu*>(w);
}

void RegisterZapisTipu()
{
    RegisterFormFactory(ZapisTipuFormNumber, [] { return new TFZapisTipu; });
}
