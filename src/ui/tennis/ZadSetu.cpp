/*
 * Shows and edits the sets of one match, with a row of boxes for each side and a retirement box
 * for each. The opener sets KZap before showing the window; FormShow then decides how many sets
 * are offered and Nacti fills the boxes. UlozSety collects the texts, stores them and closes the
 * window, leaving the outcome in Ulozeno. An event filter on the boxes adds keyboard control and
 * refreshes the bold type that marks the winner of a set.
 */
#include "ui/tennis/ZadSetu.h"

#include "domain/tennis/ZadSetu.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/SeznZapa.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/matches/MatchWindows.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TZadaniSetu::TZadaniSetu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadSetu"));
    auto* l = new QVBoxLayout(this);
    PanTenis = new QFrame(this);
    PanTenis->setObjectName(QStringLiteral("PanTenis"));
    PanTenis->setAutoFillBackground(true);
    auto* g = new QGridLayout(PanTenis);
    // Arrays count from 0 but the object names from 1, so TenD[0] is called TenD1. The home side
    // is in the upper row and the away side in the lower one.
    for (int i = 0; i < 5; ++i) {
        TenD[i] = new QLineEdit(PanTenis);
        TenD[i]->setObjectName(QStringLiteral("TenD%1").arg(i + 1));
        TenH[i] = new QLineEdit(PanTenis);
        TenH[i]->setObjectName(QStringLiteral("TenH%1").arg(i + 1));
        for (QLineEdit* e : {TenD[i], TenH[i]}) {
            e->setFixedWidth(56);
            e->setAlignment(Qt::AlignCenter);
            e->installEventFilter(this);
        }
        g->addWidget(TenD[i], 0, i);
        g->addWidget(TenH[i], 1, i);
    }
    SkrD = new QCheckBox(PanTenis);
    SkrD->setObjectName(QStringLiteral("SkrD"));
    SkrH = new QCheckBox(PanTenis);
    SkrH->setObjectName(QStringLiteral("SkrH"));
    // The retirement boxes get the same filter as the edits, so Enter and D work from them as
    // well.
    for (QCheckBox* c : {SkrD, SkrH}) {
        c->setToolTip(QStringLiteral("Skrecz"));
        c->installEventFilter(this);
    }
    g->addWidget(SkrD, 0, 5);
    g->addWidget(SkrH, 1, 5);
    g->setColumnStretch(6, 1);
    l->addWidget(PanTenis);
    l->addStretch(1);
    // Checking one retirement box clears the other.
    connect(SkrD, &QCheckBox::toggled, this, [this](bool on) { if (on) SkrH->setChecked(false); });
    connect(SkrH, &QCheckBox::toggled, this, [this](bool on) { if (on) SkrD->setChecked(false); });
    auto* b = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Enter is used to step through the boxes, so neither button may become the one that a Qt
    // dialog presses on Enter.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b);
    setCancelButton(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { UlozSety(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Ulozeno = false;
        setModalResult(mrCancel);
    });
    FormCreate();
}

int TZadaniSetu::sport() const
{
    return Ses().Choice.SoutezSport;
}

void TZadaniSetu::FormShow()
{
    // Best of three sets: no fourth and fifth set.
    const bool pet = !(Ses().Matches && Ses().Matches->NaSetu == 2);
    // Only the sets at index 3 and 4 are switched. They stay visible when the session has no
    // Matches object, and are set on each showing because the window may be reused for another
    // match.
    for (int i = 3; i < 5; ++i) {
        TenD[i]->setVisible(pet);
        TenH[i]->setVisible(pet);
    }
    QPalette p = PanTenis->palette();
    p.setColor(QPalette::Window, zui::colorFromVcl(Ses().Colours.Sety));
    PanTenis->setPalette(p);
    Nacti();
    TenD[0]->setFocus();
    // Clears the result of an earlier showing, so that the opener does not take it for the present
    // one.
    Ulozeno = false;
}

// Sets the bigger number in bold: with 6 and 4 the home box is bold, with 6 and 6 neither is. A
// box without a digit is never bold, whatever number its text yields.
void TZadaniSetu::tucne(int set)
{
    const int d = FirstIntInText(TenD[set]->text());
    const int h = FirstIntInText(TenH[set]->text());
    auto nastav = [](QLineEdit* e, bool on) {
        QFont f = e->font();
        f.setBold(on);
        e->setFont(f);
    };
    nastav(TenD[set], ContainsDigit(TenD[set]->text()) && d > h);
    nastav(TenH[set], ContainsDigit(TenH[set]->text()) && h > d);
}

// A database error leaves zapas false and is treated like a match that was not found: the set
// boxes and the caption become empty.
void TZadaniSetu::Nacti()
{
    TSetyZapasu sety;
    bool zapas = false;
    int dom = 0, hos = 0;
    try {
        zapas = NactiSetyZapasu(Ses(), KZap, sport(), sety, &dom, &hos);
    } catch (const zdb::DbError&) {
    }
    for (int i = 0; i < 5; ++i) {
        TenD[i]->setText(zapas ? sety.D[i] : QString());
        TenH[i]->setText(zapas ? sety.H[i] : QString());
        // The bold type normally follows a loss of focus, which setText does not cause, so it is
        // worked out here.
        tucne(i);
    }
    SkrD->setChecked(sety.SkrD);
    SkrH->setChecked(sety.SkrH);
    setCaption(zapas ? TeamName(Ses(), dom) + QStringLiteral(" - ") + TeamName(Ses(), hos) : QString());
}

void TZadaniSetu::UlozSety()
{
    TSetyZapasu sety;
    // isHidden tells whether the box itself was hidden by FormShow. isVisible would also be false
    // whenever the window is not on screen, and all sets would be dropped.
    for (int i = 0; i < 5; ++i) {
        // Hidden sets do not count.
        sety.D[i] = !TenD[i]->isHidden() ? TenD[i]->text() : QString();
        sety.H[i] = !TenH[i]->isHidden() ? TenH[i]->text() : QString();
    }
    sety.SkrD = SkrD->isChecked();
    sety.SkrH = SkrH->isChecked();
    // An open match entry must not post its own pending edit over the stored sets.
    if (auto* zadani = ExistingFormAs<TFormZadaniZapOkno>(FormZadaniZapFormNumber))
        zadani->ZrusZmenyZapasu();
    try {
        Ulozeno = UlozSetyZapasu(Ses(), KZap, sety, sport());
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        Ulozeno = false;
    }
    // Storing puts the winner at home, so the sides may have changed places. The widgets are
    // refilled from sety to agree with what was stored.
    if (Ulozeno) {
        for (int i = 0; i < 5; ++i) {
            TenD[i]->setText(sety.D[i]);
            TenH[i]->setText(sety.H[i]);
        }
        SkrD->setChecked(sety.SkrD);
        SkrH->setChecked(sety.SkrH);
    }
    // Closes the window in either case; after a failed store the opener gets the same mrCancel as
    // from Anuluj.
    setModalResult(Ulozeno ? mrOk : mrCancel);
}

bool TZadaniSetu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Both the main Enter key and the keypad one move to the next box. Returning true consumes
        // the key, so it goes no further.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // D stores the sets from any of the filtered boxes, which means the letter cannot be typed
        // into them.
        if (k->key() == Qt::Key_D) {
            UlozSety();
            return true;
        }
    }
    // Only observed: the event goes on to the base class, as the box still has to handle its own
    // loss of focus.
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 5; ++i)
            if (watched == TenD[i] || watched == TenH[i])
                tucne(i);
    }
    return TForm::eventFilter(watched, event);
}
