/*
 * Edits the date, number and kick-off time of each round and passes them to the draw. The values
 * live in the arrays Datumy, Kola and Casy, indexed by round; the ten rows of widgets are a window
 * onto them that starts at PrvniKolo. ObnovRadkyKol copies the arrays to the widgets, user edits
 * go straight back, and plnim_ keeps the first direction from setting off the second. Soutez,
 * MamKol, Tymy, Berger and Ukladani must be set before the dialog is shown, since FormShow and the
 * drawing read them.
 */
#include "ui/matches/DatKol.h"

#include "ui/FormRegistry.h"
#include "ui/matches/LosUkaz.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDatumyKol::TDatumyKol(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DatumyKol"));
    setCaption(QStringLiteral("Daty kolejek"));
    HelpContext = 13;
    // One element more than the number of rounds, 151 for 150, so that a round's number is its
    // index.
    Datumy.resize(MaxKol + 1);
    Kola.resize(MaxKol + 1);
    Casy.resize(MaxKol + 1);
    auto* hlavni = new QVBoxLayout(this);
    auto spin = [this](const char* jmeno, int od, int doo) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(jmeno));
        s->setRange(od, doo);
        return s;
    };
    auto popis = [this](const QString& t) { return new QLabel(t, this); };
    // The field accepts more rounds than the arrays hold, so UkazRadekKola, KolaLosu and the edit
    // handlers each limit the index to MaxKol.
    Kol = spin("Kol", 1, 999);
    Spolu = spin("Spolu", 1, 20);
    OdKola = spin("OdKola", 1, MaxKol);
    Dnech = spin("Dnech", 0, 365);
    VytvoritOd = spin("VytvoritOd", 1, MaxKol);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(popis(QStringLiteral("Ilość kolejek:")));
    r1->addWidget(Kol);
    r1->addSpacing(12);
    r1->addWidget(popis(QStringLiteral("Każdy z każdym")));
    r1->addWidget(Spolu);
    r1->addWidget(popis(QStringLiteral("x")));
    r1->addStretch(1);
    hlavni->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(popis(QStringLiteral("Od")));
    r2->addWidget(OdKola);
    r2->addWidget(popis(QStringLiteral(".kolejki po")));
    r2->addWidget(Dnech);
    r2->addWidget(popis(QStringLiteral("dnech")));
    Prov = new QPushButton(QStringLiteral("Zrobić"), this);
    Prov->setObjectName(QStringLiteral("Prov"));
    r2->addWidget(Prov);
    r2->addStretch(1);
    hlavni->addLayout(r2);

    auto* mriz = new QGridLayout;
    for (int n = 0; n < 10; ++n) {
        KoloN[n] = new QLabel(this);
        KoloN[n]->setObjectName(QStringLiteral("Kolo%1").arg(n + 1));
        NKolo[n] = spin("", -6, 9999);
        NKolo[n]->setObjectName(QStringLiteral("NKolo%1").arg(n + 1));
        DatumN[n] = new QDateEdit(this);
        DatumN[n]->setObjectName(QStringLiteral("Datum%1").arg(n + 1));
        DatumN[n]->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        DatumN[n]->setCalendarPopup(true);
        DatumN[n]->setMinimumDate(QDate(1900, 1, 1));
        DatumN[n]->setMaximumDate(QDate(2200, 1, 1));
        CasN[n] = new QLineEdit(this);
        CasN[n]->setObjectName(QStringLiteral("Cas%1").arg(n + 1));
        CasN[n]->setMaxLength(10);
        CasN[n]->setFixedWidth(60);
        for (QWidget* w : {static_cast<QWidget*>(KoloN[n]), static_cast<QWidget*>(NKolo[n]), static_cast<QWidget*>(DatumN[n]),
                           static_cast<QWidget*>(CasN[n])})
            w->setProperty("Tag", n);
        mriz->addWidget(KoloN[n], n, 0);
        mriz->addWidget(NKolo[n], n, 1);
        mriz->addWidget(DatumN[n], n, 2);
        mriz->addWidget(CasN[n], n, 3);
        // Edits go into the arrays at once.
        connect(NKolo[n], &QSpinBox::valueChanged, this, [this, n](int v) {
            if (!plnim_ && PrvniKolo + n <= MaxKol)
                Kola[PrvniKolo + n] = v;
        });
        connect(DatumN[n], &QDateEdit::dateChanged, this, [this, n](const QDate& d) {
            if (!plnim_ && PrvniKolo + n <= MaxKol)
                Datumy[PrvniKolo + n] = ztext::dateToDay(d);
        });
        connect(CasN[n], &QLineEdit::textEdited, this, [this, n](const QString& t) {
            if (!plnim_ && PrvniKolo + n <= MaxKol)
                Casy[PrvniKolo + n] = t.left(10);
        });
    }
    hlavni->addLayout(mriz);

    auto* r3 = new QHBoxLayout;
    r3->addWidget(popis(QStringLiteral("Utwórz od")));
    r3->addWidget(VytvoritOd);
    r3->addWidget(popis(QStringLiteral(".kolejki")));
    r3->addStretch(1);
    hlavni->addLayout(r3);
    auto* tl = new QHBoxLayout;
    Predch = zui::AddPushButton(this, tl, "Predch", QStringLiteral("Ostatnia"), &TDatumyKol::PredchClick);
    Dal = zui::AddPushButton(this, tl, "Dal", QStringLiteral("Następne"), &TDatumyKol::DalClick);
    tl->addStretch(1);
    Vytv = zui::AddPushButton(this, tl, "Vytv", QStringLiteral("Utwórz"), &TDatumyKol::VytvClick);
    Napo = zui::AddPushButton(this, tl, "Napo", QStringLiteral("Pomoc"), &TDatumyKol::NapoClick);
    Zpet = zui::AddPushButton(this, tl, "Zpet", QStringLiteral("Wstecz"), &TDatumyKol::ZpetClick);
    hlavni->addLayout(tl);
    setCancelButton(Zpet);

    // Each cycle adds MamKol rounds: with 7 rounds to a cycle, 2 cycles give 14.
    connect(Spolu, &QSpinBox::valueChanged, this, [this](int v) {
        if (plnim_)
            return;
        Kol->setValue(v * MamKol);
        // Kol sends no signal when its value stays the same, so the rows are refreshed here as
        // well.
        ObnovRadkyKol();
    });
    connect(Kol, &QSpinBox::valueChanged, this, [this] {
        if (!plnim_)
            ObnovRadkyKol();
    });
    connect(Prov, &QPushButton::clicked, this, [this] { PrepocitejDatumy(OdKola->value()); });
    FormCreate();
}

TDatumyKol::~TDatumyKol()
{
    if (ExistingForm(DatumyKolFormNumber) == this)
        OdznacFormular(DatumyKolFormNumber);
}

// Each showing starts afresh: one cycle, weekly rounds from today, and the edits of an earlier
// showing are overwritten.
void TDatumyKol::FormShow()
{
    MuzuCas = false;
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Det FROM Souteze WHERE \"Kod souteze\" = ?"));
        q.setParams({Soutez});
        q.open();
        MuzuCas = !q.eof() && DetKickOffTime(q.fieldAt(0).asInt());
    }
    for (QLineEdit* c : CasN)
        c->setVisible(MuzuCas);
    // Without the flag each setValue would refresh the rows, and Spolu would set Kol, while the
    // fields are half filled.
    plnim_ = true;
    Kol->setValue(MamKol);
    Spolu->setValue(1);
    Dnech->setValue(7);
    VytvoritOd->setValue(1);
    OdKola->setValue(1);
    plnim_ = false;
    PrvniKolo = 1;
    // Runs after Dnech is set, because the dates are computed from its value; 0 asks for round 1
    // to be seeded as well.
    PrepocitejDatumy(0);
}

void TDatumyKol::DalClick()
{
    // Moves on only if the next page has a round to show. With 14 rounds page 1 leads to 11, and
    // there the button does nothing, as 21 is over 14.
    if (PrvniKolo + 10 <= Kol->value()) {
        PrvniKolo += 10;
        ObnovRadkyKol();
    }
}

void TDatumyKol::PredchClick()
{
    if (PrvniKolo - 10 > 0) {
        PrvniKolo -= 10;
        ObnovRadkyKol();
    }
}

void TDatumyKol::NapoClick() { zui::requestHelp(HelpContext); }

void TDatumyKol::ZpetClick()
{
    if (Modal())
        setModalResult(mrCancel);
    else
        Close();
}

void TDatumyKol::FormClose(TCloseAction& action)
{
    if (Ses().Settings.UvolnitOkna) {
        // Taken out of the registry before it is freed, so that the next request does not get a
        // window about to disappear. With the setting off, action keeps the value the caller gave
        // it.
        OdznacFormular(DatumyKolFormNumber);
        action = caFree;
    }
}

// Recomputes the rounds after Od from round Od and keeps those before it. Od below 1 first fills
// round 1 with today, number 1 and the season's usual time. Edits made to later rounds are lost.
void TDatumyKol::PrepocitejDatumy(int Od)
{
    if (Od < 1) {
        Datumy[1] = Today();
        Kola[1] = 1;
        Casy[1].clear();
        if (Ses().Data) {
            const QVariant cas = Ses().Data->DBZon.scalar(QStringLiteral("SELECT CasZac FROM Souteze WHERE \"Kod souteze\" = ?"),
                                                    {Soutez});
            if (!cas.isNull())
                Casy[1] = CasHNN(cas.toDouble());
        }
        Od = 1;
    }
    Od = std::min(Od, int(MaxKol));
    // Runs to MaxKol and not to Kol, so rounds that appear when Kol is raised already have values.
    for (int i = Od + 1; i <= MaxKol; ++i) {
        // Counted from round Od: with Od = 3 and 7 days, round 5 falls 14 days after round 3.
        Datumy[i] = Datumy[Od] + Dnech->value() * (i - Od);
        Kola[i] = Kola[i - 1] + 1;
        Casy[i] = Casy[i - 1];
    }
    ObnovRadkyKol();
}

void TDatumyKol::ObnovRadkyKol()
{
    for (int n = 0; n < 10; ++n)
        UkazRadekKola(n);
}

void TDatumyKol::UkazRadekKola(int N)
{
    const int k = PrvniKolo + N;
    // Rows past the last round, or past the end of the arrays, are hidden and not filled; the last
    // page may be partly empty.
    const bool vidim = k <= Kol->value() && k <= MaxKol;
    for (QWidget* w : {static_cast<QWidget*>(KoloN[N]), static_cast<QWidget*>(NKolo[N]), static_cast<QWidget*>(DatumN[N])})
        w->setVisible(vidim);
    CasN[N]->setVisible(vidim && MuzuCas);
    if (!vidim)
        return;
    // Filling fires the change signals, and a widget may clamp a value to its range; with the flag
    // set the array keeps its own value.
    plnim_ = true;
    KoloN[N]->setText(QStringLiteral("%1. kolo").arg(k));
    NKolo[N]->setValue(Kola[k]);
    DatumN[N]->setDate(ztext::dayToDate(Datumy[k]));
    CasN[N]->setText(Casy[k]);
    plnim_ = false;
}

TKolaLosu TDatumyKol::KolaLosu() const
{
    TKolaLosu k;
    k.MamKol = MamKol;
    k.Kol = std::min(Kol->value(), int(MaxKol));
    k.VytvoritOd = VytvoritOd->value();
    k.MuzuCas = MuzuCas;
    // Element 0 is copied too, so the indices stay the same as in the dialog: 14 rounds give 15
    // elements.
    k.Datumy = Datumy.mid(0, k.Kol + 1);
    k.Kola = Kola.mid(0, k.Kol + 1);
    k.Casy = Casy.mid(0, k.Kol + 1);
    return k;
}

QStringList TDatumyKol::SestavBergera(bool Ukazka)
{
    if (!Berger)
        return {};
    const TKolaLosu k = KolaLosu();
    // The leading :: picks the free function; without it the name would mean this method.
    const QVector<TZapasLosu> zapasy = ::SestavBergera(Tymy, k);
    if (Ukazka)
        return NahledLosu(zapasy, k);
    // Creation without a store set writes nothing, and it returns an empty list either way.
    if (Ukladani)
        VytvorZapasyLosu(*Ukladani, Soutez, zapasy);
    return {};
}

void TDatumyKol::VytvClick()
{
    // Nothing is drawn from a numbering with gaps or repeats, or beyond the rounds kept.
    if (!CislaLosuPlatna(Tymy, Kol->value())) {
        MessageDlg(QStringLiteral("Jsou špatně přiřazena čísla týmům!"), mtError, {mbOK});
        return;
    }
    auto* ukazka = EnsureFormAs<TLosUkazka>(LosUkazkaFormNumber);
    if (!ukazka)
        return;
    ukazka->SLos->clear();
    // The schedule is built once for the preview and again for the creation. The preview is modal,
    // so the fields cannot be edited between the two.
    ukazka->SLos->addItems(SestavBergera(true));
    ukazka->ShowModal();
    if (!ukazka->Vytvorit)
        return;
    try {
        SestavBergera(false);
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        // After a database error the dialog stays open with its dates intact.
        return;
    }
    if (Modal())
        setModalResult(mrOk);
    else
        Close();
}
