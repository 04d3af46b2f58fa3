/*
 * Lets the user pair teams for a cup round and turns the filled rows into matches. Datum,
 * OdvDatum, Kolo, OdvKolo and Interval carry the state from one round to the next:
 * NastavDatumyPoharu copies them into the controls, VytvorRadkyPoharu then builds the rows, and
 * VytvorKoloPoharu reads the controls back, writes the matches and moves the fields on. While
 * teams are being picked, eventFilter and ObnovSeznamy keep a chosen team out of the other lists.
 */
#include "ui/matches/Los.h"

#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/Seznamy.h"
#include "ui/matches/DelejLos.h"
#include "ui/matches/HledejZ.h"
#include "domain/matches/ZapasUkladani.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "ui/common/GridLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const Faze[] = {"Finále", "Předkolo", "Semifinále", "Čtvrtfinále", "Osmifinále", "O umístění", "O udržení"};
// Paired with Faze by index, so both arrays must keep the same order and length. KodKolaZNazvu
// walks them with a fixed count of 7, which has to change with them.
const int KodyFazi[] = {KoloFinale, KoloPredkolo, KoloSemifinale, KoloCtvrtfinale, KoloOsmifinale, KoloOUmisteni,
                        KoloOUdrzeni};

QDateEdit* novyDatum(QWidget* rodic)
{
    auto* d = new QDateEdit(rodic);
    d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setMaximumDate(QDate(2200, 1, 1));
    d->setMinimumWidth(100);
    return d;
}

// A date picker with its spin button moving it by a day.
QWidget* sDnem(QDateEdit* d, QWidget* rodic)
{
    auto* w = new QWidget(rodic);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    d->setParent(w);
    l->addWidget(d);
    auto* s = new TSpinButton(w);
    l->addWidget(s);
    // The picker is the context object of both connections, so they end with it and the lambda
    // cannot reach a deleted picker.
    QObject::connect(s, &TSpinButton::topClick, d, [d] { d->setDate(d->date().addDays(1)); });
    QObject::connect(s, &TSpinButton::bottomClick, d, [d] { d->setDate(d->date().addDays(-1)); });
    return w;
}

QComboBox* novaFaze(QWidget* rodic)
{
    auto* c = new QComboBox(rodic);
    c->setEditable(true);
    for (const char* f : Faze)
        c->addItem(QString::fromUtf8(f));
    return c;
}

}  // namespace

// Stage names must match exactly, including case and spaces, while a number may have spaces around
// it: " 12 " gives 12, "-3" and "abc" give 0.
int KodKolaZNazvu(const QString& text)
{
    for (int i = 0; i < 7; ++i)
        if (text == QString::fromUtf8(Faze[i]))
            return KodyFazi[i];
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

TFRozlosovani::TFRozlosovani(TUkladaniZapasu& ukladani, QWidget* parent) : TForm(parent), u_(ukladani)
{
    setObjectName(QStringLiteral("FRozlosovani"));
    setCaption(QStringLiteral("Rozlosowanie"));
    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QGridLayout;
    DatumVse = novyDatum(this);
    DatumVse->setObjectName(QStringLiteral("DatumVse"));
    CBKolo = novaFaze(this);
    CBKolo->setObjectName(QStringLiteral("CBKolo"));
    CBOdv = new QCheckBox(QStringLiteral("Utwórz spotk.rewanżowe"), this);
    CBOdv->setObjectName(QStringLiteral("CBOdv"));
    DatumOdv = novyDatum(this);
    DatumOdv->setObjectName(QStringLiteral("DatumOdv"));
    KoloOdv = novaFaze(this);
    KoloOdv->setObjectName(QStringLiteral("KoloOdv"));
    DatDalsi = novyDatum(this);
    DatDalsi->setObjectName(QStringLiteral("DatDalsi"));
    horni->addWidget(new QLabel(QStringLiteral("Data meczu"), this), 0, 0);
    horni->addWidget(sDnem(DatumVse, this), 0, 1);
    horni->addWidget(new QLabel(QStringLiteral("Kolejka"), this), 0, 2);
    horni->addWidget(CBKolo, 0, 3);
    horni->addWidget(CBOdv, 1, 0);
    horni->addWidget(sDnem(DatumOdv, this), 1, 1);
    horni->addWidget(KoloOdv, 1, 3);
    horni->addWidget(new QLabel(QStringLiteral("Następna kolejka będzie"), this), 2, 0);
    horni->addWidget(sDnem(DatDalsi, this), 2, 1);
    hlavni->addLayout(horni);
    ScrollPan = new QScrollArea(this);
    ScrollPan->setObjectName(QStringLiteral("ScrollPan"));
    ScrollPan->setWidgetResizable(true);
    hlavni->addWidget(ScrollPan, 1);
    CBX = new QComboBox(this);
    CBX->setObjectName(QStringLiteral("CBX"));
    CBX->setVisible(false);
    auto* tlacitka = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Utwórz"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Wstecz"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    tlacitka->addStretch(1);
    tlacitka->addWidget(BitBtn1);
    tlacitka->addWidget(BitBtn2);
    hlavni->addLayout(tlacitka);
    setButtonModalResult(BitBtn2, mrCancel);
    setCancelButton(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { VytvorKoloPoharu(); });
    // A new common date overwrites the dates of the rows, including those set by hand. plnim_
    // keeps this from running while NastavDatumyPoharu fills the picker, when the fields are the
    // source and not the target.
    connect(DatumVse, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (plnim_)
            return;
        Datum = ztext::dateToDay(d);
        for (QDateEdit* r : Dat)
            r->setDate(d);
    });
    resize(440, 360);
    FormCreate();
}

void TFRozlosovani::FormShow()
{
    // The dates must come first, because new rows take their date from DatumVse.
    NastavDatumyPoharu();
    VytvorRadkyPoharu();
}

void TFRozlosovani::NastavDatumyPoharu()
{
    plnim_ = true;
    // Datum and OdvDatum are day numbers; floor drops a time of day before the conversion to a
    // date.
    DatumVse->setDate(ztext::dayToDate(std::floor(Datum)));
    DatumOdv->setDate(ztext::dayToDate(std::floor(OdvDatum)));
    CBKolo->setEditText(RoundName(Kolo, true, 0));
    KoloOdv->setEditText(RoundName(OdvKolo, true, 0));
    // Counted from the picker and not from Datum, so DatumVse has to be set before this line.
    DatDalsi->setDate(DatumVse->date().addDays(Interval));
    plnim_ = false;
}

void TFRozlosovani::VytvorRadkyPoharu()
{
    // The scroll area owns the rows' widget; a new one replaces (and frees) the old one.
    D.clear();
    H.clear();
    Dat.clear();
    // The old lists are deleted later, by setWidget. Emptying the vectors and this set first
    // leaves no pointer to them behind.
    zmenene_.clear();
    CBX->clear();
    if (Ses().Teams) {
        // The teams are read again only when the shared team table holds another season than the
        // one being drawn.
        if (Ses().Teams->NactenyTymyZeSouteze != u_.Sezona.Kod)
            Ses().Teams->NactiTymy(u_.Sezona.Kod);
        TCodedList tymy;
        FillCompetitionTeams(tymy, *Ses().Teams);
        FillComboBox(CBX, tymy);
    }
    // Two teams make a row, so 11 teams give 5 rows and one team is left over. Without a team
    // table CBX stays empty and no row is built.
    PocetTymu = CBX->count();
    // The rows stop at MaxRadku; a larger season gets no more pairs.
    PocetZapasu = std::min(PocetTymu / 2, MaxRadku);
    auto* radky = new QWidget;
    auto* mriz = new QGridLayout(radky);
    mriz->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < PocetZapasu; ++i) {
        for (int s = 0; s < 2; ++s) {
            auto* c = new QComboBox(radky);
            c->setObjectName(QStringLiteral("%1%2").arg(s == 0 ? QLatin1Char('D') : QLatin1Char('H')).arg(i + 1));
            c->setMaxVisibleItems(20);
            c->setFixedWidth(145);
            c->installEventFilter(this);
            // Only marks the list as changed. The rebuild waits for the loss of focus, so the
            // lists are not refilled while the user is still choosing.
            connect(c, &QComboBox::currentIndexChanged, this, [this, c] { zmenene_.insert(c); });
            mriz->addWidget(c, i, s);
            (s == 0 ? D : H) << c;
        }
        auto* d = novyDatum(radky);
        d->setObjectName(QStringLiteral("Dat%1").arg(i + 1));
        d->setDate(DatumVse->date());
        mriz->addWidget(sDnem(d, radky), i, 2);
        Dat << d;
    }
    mriz->setRowStretch(PocetZapasu, 1);
    ObnovSeznamy();
    zmenene_.clear();
    ScrollPan->setWidget(radky);
}

// Every list: the empty item first, then in the order of CBX its own team and the teams no
// other list holds.
void TFRozlosovani::ObnovSeznamy()
{
    // The first pass collects the teams in use, the second refills the lists against that set, so
    // the result does not depend on the order of the lists. With teams 1 to 4 and the first row
    // set to 1 and 2, its home list offers 1, 3 and 4, and the lists of an empty row offer 3 and
    // 4.
    QSet<int> vybrane;
    for (QComboBox* c : D + H)
        if (c->currentData().toInt() > 0)
            vybrane.insert(c->currentData().toInt());
    for (QComboBox* c : D + H) {
        const int moje = c->currentData().toInt();
        // Clearing and refilling change the current index; without the blocker the rebuild itself
        // would mark the lists as changed.
        const QSignalBlocker b(c);
        c->clear();
        c->addItem(QString(), 0);
        for (int i = 0; i < CBX->count(); ++i) {
            const int kod = CBX->itemData(i).toInt();
            if (!vybrane.contains(kod) || kod == moje)
                c->addItem(CBX->itemText(i), kod);
        }
        // A list just created has no data, which reads as 0 and so selects the empty item. The
        // same item is the fallback when the team is not found.
        c->setCurrentIndex(std::max(0, c->findData(moje)));
    }
}

bool TFRozlosovani::eventFilter(QObject* o, QEvent* e)
{
    // A changed team list that loses the focus (not to its own pop-up) rebuilds the lists.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        auto* c = qobject_cast<QComboBox*>(o);
        // remove is true only for a list changed since the last rebuild it caused, so merely
        // tabbing through the rows rebuilds nothing.
        if (c && zmenene_.remove(c))
            ObnovSeznamy();
    }
    return TForm::eventFilter(o, e);
}

int TFRozlosovani::VytvorKoloPoharu()
{
    // Both texts are taken once, before NastavDatumyPoharu overwrites the two round boxes at the
    // end.
    const QString kolo = CBKolo->currentText(), odvKolo = KoloOdv->currentText();
    QVector<TZapasLosu> zapasy;
    for (int i = 0; i < PocetZapasu; ++i) {
        const int dom = D[i]->currentData().toInt(), hos = H[i]->currentData().toInt();
        // A row with one or both teams empty is skipped; it yields neither a match nor a return
        // leg.
        if (dom <= 0 || hos <= 0)
            continue;
        TZapasLosu z;
        z.Domaci = dom;
        z.Hoste = hos;
        z.Datum = ztext::dateToDay(Dat[i]->date());
        z.Kolo = KodKolaZNazvu(kolo);
        // PlayOff is derived from the round text, not from the code stored in Kolo: it is set when
        // the first number read from the text is 0.
        z.PlayOff = FirstIntInText(kolo) == 0;
        zapasy << z;
        if (CBOdv->isChecked()) {
            // The first leg is already copied into the vector, so z can be reused. A row 5 - 9
            // gives 5 - 9 on the date of the row and 9 - 5 on the common DatumOdv.
            std::swap(z.Domaci, z.Hoste);
            z.Datum = ztext::dateToDay(DatumOdv->date());
            z.Kolo = KodKolaZNazvu(odvKolo);
            z.PlayOff = FirstIntInText(odvKolo) == 0;
            zapasy << z;
        }
    }
    const int pocet = VytvorZapasyLosu(u_, u_.Sezona.Kod, zapasy);
    // The next round.
    Kolo = KodKolaZNazvu(kolo) + 1;
    // The gap chosen by the user becomes the new Interval and also shifts the return legs. With
    // the round on 1 March, the next on 8 March and the returns on 4 March, Interval is 7, Datum
    // becomes 8 March, OdvDatum 11 March, and NastavDatumyPoharu then proposes 15 March as the
    // following round. The pickers must be read before that call resets them.
    Interval = int(DatumVse->date().daysTo(DatDalsi->date()));
    Datum = ztext::dateToDay(DatDalsi->date());
    OdvDatum = ztext::dateToDay(DatumOdv->date()) + Interval;
    OdvKolo = KodKolaZNazvu(odvKolo) + 1;
    NastavDatumyPoharu();
    VytvorRadkyPoharu();
    return pocet;
}
