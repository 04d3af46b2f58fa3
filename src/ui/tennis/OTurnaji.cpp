/*
 * Shows the winners of a tournament's past editions beside a bar chart for the chosen edition, and
 * opens that edition's bracket. Zobraz reads the session's current competition, fills the list and
 * draws the chart through BNasazeniClick. The list items carry the edition codes, which both
 * buttons read back. The chart's minimum width follows its labels, and rozsirNaGraf then widens
 * the window to match.
 */
#include "ui/tennis/OTurnaji.h"

#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/shell/Napoveda.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QValueAxis>
#include <QVBoxLayout>

TInfoOTurnaji::TInfoOTurnaji(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InfoOTurnaji"));
    setCaption(QStringLiteral("Informacja o turnieju"));
    resize(640, 400);
    auto* radek = new QHBoxLayout(this);
    auto* levy = new QVBoxLayout;
    levy->addWidget(new QLabel(QStringLiteral("Zwycięscy ostatnich lat"), this));
    Vitezove = new QListWidget(this);
    Vitezove->setObjectName(QStringLiteral("Vitezove"));
    levy->addWidget(Vitezove, 1);
    auto* tl = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Drabinka"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BNasazeni = new QPushButton(QStringLiteral("Rozstawieni"), this);
    BNasazeni->setObjectName(QStringLiteral("BNasazeni"));
    Pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    Pomoc->setObjectName(QStringLiteral("Pomoc"));
    tl->addWidget(BitBtn1);
    tl->addWidget(BNasazeni);
    tl->addWidget(Pomoc);
    levy->addLayout(tl);
    radek->addLayout(levy);
    auto* graf = new QChart;
    graf->setTitle(QStringLiteral("Skuteczność rozstawionych graczy"));
    graf->legend()->hide();
    SUsp = new QBarSeries(graf);
    SUsp->setObjectName(QStringLiteral("SUsp"));
    graf->addSeries(SUsp);
    UspNasazeni = new QChartView(graf, this);
    UspNasazeni->setObjectName(QStringLiteral("UspNasazeni"));
    UspNasazeni->setMinimumWidth(380);
    radek->addWidget(UspNasazeni, 1);
    connect(BNasazeni, &QPushButton::clicked, this, [this] { BNasazeniClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Pomoc, &QPushButton::clicked, this, [] {
        if (Napoveda)
            Napoveda->UkazTema(25);
    });
}

// Without a current row nothing changes, and soutez_ keeps its value; while that is still 0,
// FormShow tries again on the next showing.
void TInfoOTurnaji::Zobraz()
{
    zdb::Table* s = Ses().Choice.Souteze;
    if (!s || !s->hasRow())
        return;
    soutez_ = s->field(QStringLiteral("Kod souteze")).asInt();
    const int sport = s->field(QStringLiteral("KodSport")).asInt();
    Vitezove->clear();
    for (const TEdiceTurnaje& e : VitezoveTurnaje(Ses(), s->field(QStringLiteral("Liga")).asInt(),
                                                  s->field(QStringLiteral("Sout")).asInt(),
                                                  s->field(QStringLiteral("Sezona")).asInt())) {
        // The constructor puts the item into the list, which then owns it. The code under UserRole
        // is what BNasazeniClick and BitBtn1Click use, so the text may change freely.
        auto* it = new QListWidgetItem(e.Text(), Vitezove);
        it->setData(Qt::UserRole, e.Kod);
    }
    if (Vitezove->count())
        Vitezove->setCurrentRow(0);
    BNasazeniClick();
    const bool tenis = sport == 303 || sport == 306;
    UspNasazeni->setVisible(tenis);
    BNasazeni->setVisible(tenis);
    if (!tenis && width() > 200)
        resize(200, height());
    // Undoes the narrowing done for other sports: a window left at 200 px goes back to 640 when a
    // tennis competition is shown.
    if (tenis && width() < 400)
        resize(640, height());
    // The call inside BNasazeniClick came before the chart's visibility was set, and rozsirNaGraf
    // ignores a hidden chart, so the widening is repeated here.
    if (tenis)
        rozsirNaGraf();
    setCaption(QStringLiteral("Informace o turnaji - ") + NazevBezSezony(s->field(QStringLiteral("Nazev")).asString()));
}

void TInfoOTurnaji::FormShow()
{
    if (soutez_ == 0)
        Zobraz();
}

void TInfoOTurnaji::BNasazeniClick()
{
    // With an empty list the chart falls back to the competition the window was opened for.
    const int kod = Vitezove->currentItem() ? Vitezove->currentItem()->data(Qt::UserRole).toInt() : soutez_;
    SUsp->clear();
    QChart* graf = UspNasazeni->chart();
    // removeAxis hands the axis back to the caller, so it must be deleted here. Without this step
    // each click would add another pair of axes.
    for (QAbstractAxis* a : graf->axes())
        graf->removeAxis(a), delete a;
    Sloupce = UspechNasazenych(Ses(), kod);
    auto* sada = new QBarSet(QStringLiteral("%"));
    QStringList popisy;
    for (const TUspechKola& u : Sloupce) {
        *sada << u.Hodnota;
        popisy << u.Popis;
    }
    SUsp->append(sada);
    auto* x = new QBarCategoryAxis;
    x->append(popisy);
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    graf->addAxis(x, Qt::AlignBottom);
    graf->addAxis(y, Qt::AlignLeft);
    SUsp->attachAxis(x);
    SUsp->attachAxis(y);
    // Each bar gets the room of its label, which the axis would otherwise elide (it keeps a
    // label whole only in about twice its width).
    const QFontMetrics fm(x->labelsFont());
    int popis = 0;
    for (const QString& p : popisy)
        popis = std::max(popis, fm.horizontalAdvance(p));
    // Seven labels, the widest 40 px, give 7 * (2 * 40 + 20) + 100 = 800 px; few or short labels
    // stay at 380.
    const int sirka = std::max(380, int(popisy.size()) * (2 * popis + 20) + 100);
    UspNasazeni->setMinimumWidth(sirka);
    rozsirNaGraf();
}

void TInfoOTurnaji::rozsirNaGraf()
{
    if (UspNasazeni->isHidden())
        return;
    const int potreba = minimumSizeHint().width();
    if (width() >= potreba)
        return;
    int nejvic = potreba;
    // The frame's borders count against the screen too: with 1280 px available and 2 px of
    // borders, the content gets at most 1278.
    if (const QScreen* o = screen())
        nejvic = std::min(potreba, o->availableGeometry().width() - (frameGeometry().width() - width()));
    resize(std::max(width(), nejvic), height());
}

void TInfoOTurnaji::BitBtn1Click()
{
    if (!Vitezove->currentItem() || !Ses().Data)
        return;
    const int kod = Vitezove->currentItem()->data(Qt::UserRole).toInt();
    if (!GoToCompetition(Ses(), kod))
        return;
    QWidget* w = EnsureForm(PavoukFormNumber);
    auto* p = dynamic_cast<TPavoukOkno*>(w);
    if (!p)
        return;
    zdb::Table& s = Ses().Data->Souteze;
    FillBracketFromSeason(*p, s);
    // Both flags must be set before the window is activated. With JeduZUvodniho off, the bracket's
    // FormActivate keeps the fields just filled instead of taking the session's chosen row;
    // Predelat makes it reload the teams even if this competition is already loaded.
    p->JeduZUvodniho = false;
    p->Predelat = true;
    w->show();
    w->activateWindow();
}

void RegisterInfoOTurnaji()
{
    RegisterFormFactory(InfoOTurnajiFormNumber, [] { return new TInfoOTurnaji; });
}
