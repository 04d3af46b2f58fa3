// Goals by period of the current match of match entry.
#include "ui/matches/Infozap.h"

#include "domain/matches/Infozap.h"
#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"
#include "ui/matches/ZapasSestavy.h"
#include "store/Nastaveni.h"
#include "ui/matches/MatchWindows.h"
#include "store/UvodniGoly.h"
#include "ui/tips/TipTisk.h"
#include "store/Session.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace zapaspole;

// Splits the goals of a match into its periods and shows each period as a captioned list, with
// extra time last. The Nacti without arguments collects the names, result and format from the
// match entry window and passes them to the other Nacti, which merges the goals of both sides by
// time. PridejRadek puts each line into its period and counts it, and rozvrhni then writes the
// captions and fits the heights. Co and Sekundy pass the side and time to PridejRadek, so they
// must be set before each call. The constructor prepares two periods and extra time, so the lists
// exist before the first load.
TInfoOZapase::TInfoOZapase(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InfoOZapase"));
    setCaption(QStringLiteral("Informacja o meczu"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(0);
    Titulek = new QLabel(this);
    Titulek->setObjectName(QStringLiteral("Titulek"));
    Titulek->setAlignment(Qt::AlignCenter);
    QFont f = Titulek->font();
    f.setBold(true);
    Titulek->setFont(f);
    Titulek->setMinimumWidth(320);
    l->addWidget(Titulek);
    telo_ = new QWidget(this);
    (new QVBoxLayout(telo_))->setContentsMargins(0, 0, 0, 0);
    telo_->layout()->setSpacing(0);
    l->addWidget(telo_);
    PanTlacitka = new QWidget(this);
    PanTlacitka->setObjectName(QStringLiteral("PanTlacitka"));
    auto* t = new QHBoxLayout(PanTlacitka);
    t->setContentsMargins(0, 4, 0, 0);
    BOK = new QPushButton(QStringLiteral("OK"), PanTlacitka);
    BOK->setObjectName(QStringLiteral("BOK"));
    BDruk = new QPushButton(QStringLiteral("Druk"), PanTlacitka);
    BDruk->setObjectName(QStringLiteral("BDruk"));
    t->addStretch(1);
    t->addWidget(BOK);
    t->addWidget(BDruk);
    l->addWidget(PanTlacitka);
    connect(BOK, &QPushButton::clicked, this, [this] { Close(); });
    connect(BDruk, &QPushButton::clicked, this, &TInfoOZapase::DrukClick);
    pripravObdobi(2);
    FormCreate();
}

TInfoOZapase::~TInfoOZapase()
{
    if (ExistingForm(InfoOZapaseFormNumber) == this)
        OdznacFormular(InfoOZapaseFormNumber);
}

// The window is signed off before it is freed, so the registry does not keep a pointer to it.
// Without UvolnitOkna the action stays as the caller set it.
void TInfoOZapase::FormClose(TCloseAction& action)
{
    if (Ses().Settings.UvolnitOkna) {
        OdznacFormular(InfoOZapaseFormNumber);
        action = caFree;
    }
}

// Makes pocet + 1 entries, the last one for extra time. Other methods rely on that: Obdobi.back()
// is extra time, and size() - 1 is the number of regular periods.
void TInfoOZapase::pripravObdobi(int pocet)
{
    // Regular periods plus the extra time, kept when the count is the same.
    if (int(Obdobi.size()) == pocet + 1)
        return;
    // Deleting a widget also takes it out of its layout and its parent, so the new lists can
    // simply be added to telo_ afterwards.
    for (TObdobi& o : Obdobi) {
        delete o.Titulek;
        delete o.Seznam;
    }
    Obdobi.clear();
    static const char* const jmena[] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    static const char* const titulky[] = {"TR1", "TR2", "TR3", "TR4"};
    for (int i = 0; i <= pocet; ++i) {
        const bool prodl = i == pocet;
        TObdobi o;
        o.Titulek = new QLabel(telo_);
        o.Titulek->setObjectName(prodl ? QStringLiteral("Prod")
                                       : i < 4 ? QLatin1String(titulky[i]) : QStringLiteral("TR%1").arg(i + 1));
        o.Titulek->setFrameShape(QFrame::Panel);
        o.Titulek->setFrameShadow(QFrame::Raised);
        o.Seznam = new QListWidget(telo_);
        o.Seznam->setObjectName(prodl ? QStringLiteral("Prodlouzeni")
                                      : i < 4 ? QLatin1String(jmena[i]) : QStringLiteral("Obdobi%1").arg(i + 1));
        o.Seznam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The filter lets eventFilter see when a list loses focus.
        o.Seznam->installEventFilter(this);
        telo_->layout()->addWidget(o.Titulek);
        telo_->layout()->addWidget(o.Seznam);
        Obdobi.push_back(o);
    }
    // Gives null for a period that does not exist, and leaves out the last entry because that is
    // extra time. With two periods Obdobi has 3 entries, so Prvni and Druha are set while Treti
    // and Ctvrta become null and do not point to deleted lists.
    auto seznam = [this](int i) { return i < int(Obdobi.size()) - 1 ? Obdobi[i].Seznam : nullptr; };
    Prvni = seznam(0);
    Druha = seznam(1);
    Treti = seznam(2);
    Ctvrta = seznam(3);
    Prodlouzeni = Obdobi.back().Seznam;
}

bool TInfoOZapase::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a list clears its selection.
    if (event->type() == QEvent::FocusOut)
        if (auto* s = qobject_cast<QListWidget*>(watched))
            s->clearSelection();
    return TForm::eventFilter(watched, event);
}

// Uses the entry window it was given, or else the registered one. Without an open table and a
// current row it returns early and the window keeps what it shows.
void TInfoOZapase::Nacti()
{
    TFormZadaniZap* z = Zadani ? Zadani.data() : ExistingFormAs<TFormZadaniZap>(FormZadaniZapFormNumber);
    if (!z || !z->Zapasy.active() || !z->Zapasy.hasRow())
        return;
    // The goals come from the edit fields of the entry window, not from the table, while the marks
    // after them come from the stored result field.
    QString vysledek = z->EGoluDomaci->text().trimmed() + QLatin1Char(':') + z->EGoluHoste->text().trimmed();
    const int detail = PackedByte(z->Zapasy.field(fVysledek));
    if (AfterExtraTime(detail))
        vysledek += QLatin1Char('P');
    if (OnPenalties(detail))
        vysledek += QStringLiteral("NP");
    int casti = 0, minuty = 0;
    FormatZapasuSezony(z->u->Sezona.Kod, casti, minuty);
    Nacti(z->CBDomaci->currentText(), z->CBHoste->currentText(), vysledek, Ses().Goals, z->u->Sezona.Sport, casti,
          minuty);
}

void TInfoOZapase::Nacti(const QString& dom, const QString& hos, const QString& vysledek, const TGolyZapasu& g,
                         int sport, int casti, int minuty)
{
    // The format is stored first because PridejRadek reads casti_ and minuty_ to find the period
    // of each goal.
    casti_ = casti;
    minuty_ = minuty;
    // At least two regular lists are kept, even for a format with fewer periods.
    pripravObdobi(std::max(2, casti));
    for (TObdobi& o : Obdobi) {
        o.D = o.H = 0;
        o.Seznam->clear();
    }
    Titulek->setText(dom + QStringLiteral(" vs. ") + hos + QStringLiteral("  ") + vysledek);
    // Both sides in time order; on equal times the away event first.
    const QStringList radky[2] = {StrelciStrany(g, 1, sport), StrelciStrany(g, 2, sport)};
    // Gives the time of a goal in seconds for sorting and for the choice of period. A Sekunda of
    // -2 counts as time 0, and other negative seconds count as none: minute 23 with second -1
    // gives 23 * 60 + 0 = 1380.
    auto cas = [&](int s, int i) {
        const JedenGol& x = g.Goly[s][i];
        if (x.Sekunda == -2)
            return 0;
        return x.Minuta * 60 + std::max(0, x.Sekunda);
    };
    const int n[2] = {int(g.Goly[0].size()), int(g.Goly[1].size())};
    int i[2] = {0, 0};
    // Merges the two sides, relying on each being in time order already. While both have goals
    // left the earlier one is taken, and once one side runs out the rest of the other follows.
    while (i[0] < n[0] || i[1] < n[1]) {
        int s;
        if (i[0] < n[0] && i[1] < n[1])
            s = cas(0, i[0]) < cas(1, i[1]) ? 0 : 1;
        else
            s = i[0] < n[0] ? 0 : 1;
        // Co and Sekundy are inputs of PridejRadek and must match the goal being added.
        Co = s == 1;
        Sekundy = cas(s, i[s]);
        // The line texts are matched to the goals by index; value() gives an empty string if there
        // are fewer texts than goals.
        PridejRadek(s == 0 ? dom : hos, radky[s].value(i[s]));
        ++i[s];
    }
    rozvrhni(casti);
}

// ObdobiGolu counts periods from 1, and 0 or a number beyond the regular ones means the last list.
// With two periods, 1 goes to Obdobi[0], 2 to Obdobi[1], and 0 or 3 to extra time.
void TInfoOZapase::PridejRadek(const QString& Tym, const QString& Hodnota)
{
    if (Obdobi.empty())
        return;
    const int c = ObdobiGolu(Sekundy, casti_, minuty_);
    TObdobi& o = c == 0 || c >= int(Obdobi.size()) ? Obdobi.back() : Obdobi[c - 1];
    o.Seznam->addItem(Tym + QStringLiteral(", ") + Hodnota);
    (Co ? o.H : o.D) += 1;
}

// Has to run after all goals are added, since captions take the D and H counts and heights take
// the number of lines. One home goal and no away goal in a period gives a caption ending in
// "(1:0)".
void TInfoOZapase::rozvrhni(int casti)
{
    const int pravidelnych = int(Obdobi.size()) - 1;
    for (int i = 0; i < pravidelnych; ++i) {
        TObdobi& o = Obdobi[i];
        QString nazev;
        if (casti == 2)
            nazev = PeriodName(i + 1, 2) + (i == 0 ? QStringLiteral("  (") : QStringLiteral("   ("));
        else if (casti >= 3)
            nazev = (PeriodName(i + 1, casti).isEmpty() ? QString::number(i + 1) + QLatin1Char('.')
                                                        : PeriodName(i + 1, casti))
                    + QStringLiteral("   (");
        if (!nazev.isEmpty())
            o.Titulek->setText(nazev + QString::number(o.D) + QLatin1Char(':') + QString::number(o.H)
                               + QLatin1Char(')'));
        else if (o.Titulek->text().isEmpty())
            o.Titulek->setText(PeriodName(i + 1, 2));
    }
    TObdobi& p = Obdobi.back();
    p.Titulek->setText(QStringLiteral("Prodloužení  (") + QString::number(p.D) + QLatin1Char(':')
                       + QString::number(p.H) + QLatin1Char(')'));
    // Extra time is shown just when a goal fell into it.
    const bool prodl = p.Seznam->count() > 0;
    p.Titulek->setVisible(prodl);
    p.Seznam->setVisible(prodl);
    // Each list exactly as high as its lines; the window follows.
    for (TObdobi& o : Obdobi) {
        // An empty list has no row to measure and sizeHintForRow gives -1, so the font height
        // stands in.
        const int radek = o.Seznam->sizeHintForRow(0) > 0 ? o.Seznam->sizeHintForRow(0)
                                                          : o.Seznam->fontMetrics().height() + 2;
        // The frame is added at top and bottom: 3 lines of 17 pixels with a 1 pixel frame make 53.
        o.Seznam->setFixedHeight(radek * o.Seznam->count() + 2 * o.Seznam->frameWidth());
    }
    // The inner panel is resized first, so the window takes its size from the new heights.
    telo_->adjustSize();
    adjustSize();
}

// Prints the window as an image on a white background. The buttons are hidden for the time of
// printing and shown again afterwards, together with the old palette.
void TInfoOZapase::DrukClick()
{
    PanTlacitka->setVisible(false);
    const QPalette puvodni = palette();
    QPalette bila = puvodni;
    bila.setColor(QPalette::Window, Qt::white);
    setPalette(bila);
    setAutoFillBackground(true);
    // repaint() draws at once, while update() would wait for the event loop and the image could be
    // taken before the change.
    repaint();
    TiskniObrazOkna(*this);
    setPalette(puvodni);
    PanTlacitka->setVisible(true);
}

void RegisterInfoOZapase()
{
    RegisterFormFactory(InfoOZapaseFormNumber, [] { return new TInfoOZapase; });
}
