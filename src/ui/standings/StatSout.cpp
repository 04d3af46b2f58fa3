// The competition statistics window: the figures of the season chosen, its neighbours, the
// history grid and its printing.
#include "ui/standings/StatSout.h"
#include "ui/common/ObnovaOken.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "ui/common/PrintRecords.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/common/Openers.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// Shows the figures of one competition season and, on request, a history grid with one row per
// season. FormActivate takes the main window's current season, has V compute it and lets
// UkazStatistiku copy V's results into the labels and the results grid. PredchoziDalsi then moves
// KodSouteze and Sezona to a neighbouring season without touching the main window, so the two can
// differ until the next activation. V is shared by all these paths, so it has to hold the shown
// season, sorted, before anything is displayed from it.
TStatistikaSouteze::TStatistikaSouteze(QWidget* parent) : TForm(parent), V(Ses())
{
    setObjectName(QStringLiteral("StatistikaSouteze"));
    setCaption(QStringLiteral("Statystyka -"));
    setWindowFlag(Qt::Window, true);
    HelpContext = 7;
    vytvorOvladani();
    FormCreate();
    // The season's statistics are counted again when its matches were written while shown.
    ObnovujPoZmenach(this, ZmenaZapasu, [this](int) {
        if (isVisible())
            FormActivate();
    });
}

TStatistikaSouteze::~TStatistikaSouteze() = default;

void TStatistikaSouteze::vytvorOvladani()
{
    auto* hlavni = new QVBoxLayout(this);
    auto popisek = [this](const char* jmeno, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(jmeno));
        return l;
    };
    auto* horni = new QHBoxLayout;
    Pred = new QToolButton(this);
    Pred->setObjectName(QStringLiteral("Pred"));
    Pred->setText(QStringLiteral("<"));
    Za = new QToolButton(this);
    Za->setObjectName(QStringLiteral("Za"));
    Za->setText(QStringLiteral(">"));
    BSezona = new QPushButton(QStringLiteral("Sezon"), this);
    BSezona->setObjectName(QStringLiteral("BSezona"));
    BSezona->hide();
    BitBtn3 = new QPushButton(QStringLiteral("?"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    horni->addWidget(Pred);
    horni->addWidget(Za);
    horni->addStretch();
    horni->addWidget(BSezona);
    horni->addWidget(BitBtn3);
    hlavni->addLayout(horni);

    auto* cisla = new QGridLayout;
    LZapasu = popisek("LZapasu");
    LGolu = popisek("LGolu");
    LGoluNaZapas = popisek("LGoluNaZapas");
    LPrumSkore = popisek("LPrumSkore");
    LRemizPopis = popisek("LRemizPopis", QStringLiteral("Remis"));
    LRemiz = popisek("LRemiz");
    TXTNejVit = popisek("TXTNejVit");
    TXTNejGol = popisek("TXTNejGol");
    // One entry per row of the figures grid. The null caption marks the draws row, which uses the
    // LRemizPopis member instead of an anonymous label, because FormActivate has to hide that
    // caption together with its value.
    const std::pair<const char*, QLabel*> radky[] = {
        {"Spotkań", LZapasu},        {"Bramek", LGolu},          {"Bramek na spotkanie", LGoluNaZapas},
        {"Średni wynik", LPrumSkore}, {nullptr, LRemiz},         {"Najwyższe zwycięstwo", TXTNejVit},
        {"Najwięcej bramek", TXTNejGol}};
    int r = 0;
    for (const auto& [text, l] : radky) {
        cisla->addWidget(text ? new QLabel(QString::fromUtf8(text), this) : LRemizPopis, r, 0);
        cisla->addWidget(l, r++, 1);
    }
    // The values take the room the captions leave: the matches named there are long.
    cisla->setColumnStretch(1, 1);
    hlavni->addLayout(cisla);
    // QLabel has no double-click signal, so both labels send their events through eventFilter,
    // which opens the match they name.
    TXTNejVit->installEventFilter(this);
    TXTNejGol->installEventFilter(this);

    auto* poradi = new QHBoxLayout;
    PodleCetnosti = new QRadioButton(QStringLiteral("Według tego jak często"), this);
    PodleCetnosti->setObjectName(QStringLiteral("PodleCetnosti"));
    PodleCetnosti->setChecked(true);
    PodleVysledku = new QRadioButton(QStringLiteral("Według wyników"), this);
    PodleVysledku->setObjectName(QStringLiteral("PodleVysledku"));
    poradi->addWidget(PodleCetnosti);
    poradi->addWidget(PodleVysledku);
    hlavni->addLayout(poradi);
    TXTVysledky = new StringGrid(this);
    TXTVysledky->setObjectName(QStringLiteral("TXTVysledky"));
    TXTVysledky->setColCount(2);
    TXTVysledky->setRowCount(1);
    TXTVysledky->setFixedRows(0);
    TXTVysledky->setFixedCols(0);
    TXTVysledky->setRowSelect(true);
    hlavni->addWidget(TXTVysledky, 1);

    auto* historie = new QGroupBox(QStringLiteral("Historia"), this);
    PHistorie = historie;
    PHistorie->setObjectName(QStringLiteral("PHistorie"));
    auto* hl = new QVBoxLayout(historie);
    StrHistorie = new StringGrid(this);
    StrHistorie->setObjectName(QStringLiteral("StrHistorie"));
    StrHistorie->setColCount(4);
    StrHistorie->setRowCount(2);
    StrHistorie->setFixedRows(1);
    nastavHistorii();
    Button1 = new QPushButton(QStringLiteral("Skalkul."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BitBtn1 = new QPushButton(QStringLiteral("Druk"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* hb = new QHBoxLayout;
    hb->addWidget(Button1);
    hb->addWidget(BitBtn1);
    hl->addWidget(StrHistorie, 1);
    hl->addLayout(hb);
    hlavni->addWidget(historie, 1);
    resize(520, 640);

    connect(Pred, &QToolButton::clicked, this, [this] { PredchoziDalsi(-1); });
    connect(Za, &QToolButton::clicked, this, [this] { PredchoziDalsi(1); });
    // The clicked signal comes only from the button the user presses. With toggled, the button
    // losing its mark would report too and PodleClick would run twice for one choice.
    connect(PodleCetnosti, &QRadioButton::clicked, this, [this] { PodleClick(); });
    connect(PodleVysledku, &QRadioButton::clicked, this, [this] { PodleClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { SpoctiHistoriiClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { TiskClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [] { zui::requestHelp(7); });
    connect(BSezona, &QPushButton::clicked, this, [] {
        if (QWidget* w = EnsureForm(110))
            w->show();
    });
}

// Brings the history back to its header and one empty row. Row 1 is blanked as well, so that no
// figures of an earlier calculation stay under the header.
void TStatistikaSouteze::nastavHistorii()
{
    StrHistorie->setRowCount(2);
    const QStringList h{QStringLiteral("Rok"), QStringLiteral("Gólů / z."), QStringLiteral("Prům. sk."), QStringLiteral("% remíz")};
    for (int c = 0; c < 4; ++c) {
        StrHistorie->setCell(c, 0, h[c]);
        StrHistorie->setCell(c, 1, QString());
    }
}

// The hook that supplies the current season may not be set; 0 then stands for no season.
int TStatistikaSouteze::soutez() const { return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0; }

// Runs on activation and also after matches were written while the window is visible. Each run
// returns to the main window's season, so a neighbour reached with the arrow buttons is left.
void TStatistikaSouteze::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    ApplyGridLook(*StrHistorie);
    const int kod = soutez();
    const TSezonaStat s = NactiSezonuStatistiky(Ses(), kod);
    // The history is offered only for sports without players, while the draw figures depend on the
    // season's tip0 flag.
    PHistorie->setVisible(!SportHasPlayers(Ses(), s.sport));
    LRemiz->setVisible(s.tip0);
    LRemizPopis->setVisible(s.tip0);
    // The history is costly to count and is made only on request, so it is cleared just when the
    // current season has changed. Coming back to the window with the same season keeps it.
    if (kod != posledniHistorie_) {
        posledniHistorie_ = kod;
        nastavHistorii();
    }
    Sezona = s.sezona;
    KodSouteze = kod;
    V.SpoctiStatistikuSezony(KodSouteze, true, s.prodlJeRemiza);
    PodleCetnosti->setChecked(true);
    UkazStatistiku();
}

// The grid keeps at least one row, and that row is blanked first: with no results it stays empty
// instead of showing the previous season's first result. With results, the loop overwrites it.
void TStatistikaSouteze::UkazVysledky()
{
    TXTVysledky->setRowCount(std::max<int>(1, static_cast<int>(V.Vysledky.size())));
    TXTVysledky->setCell(0, 0, QString());
    TXTVysledky->setCell(1, 0, QString());
    for (size_t i = 0; i < V.Vysledky.size(); ++i) {
        TXTVysledky->setCell(0, static_cast<int>(i), V.Vysledky[i].first);
        TXTVysledky->setCell(1, static_cast<int>(i), V.Vysledky[i].second);
    }
}

// Only displays what V holds, so the season must have been computed, and its results sorted,
// beforehand.
void TStatistikaSouteze::UkazStatistiku()
{
    setCaption(QStringLiteral("Statistika - ") + CompetitionName(Ses(), KodSouteze));
    UkazVysledky();
    // Turns a match code into a text such as "A - B 3:1". A code of 0 or less, closed data or a
    // match no longer in the table gives an empty text, which clears the label.
    auto zapas = [](int kod) -> QString {
        if (kod <= 0 || !Ses().Data)
            return {};
        int kd = 0, kh = 0, gd = 0, gh = 0;
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, GoluHoste FROM Zapasy WHERE KodZapasu = ?"));
        q.setParams({kod});
        q.open();
        if (q.eof())
            return {};
        kd = q.field(QStringLiteral("KodDom")).asInt();
        kh = q.field(QStringLiteral("KodHos")).asInt();
        gd = q.field(QStringLiteral("GoluDomaci")).asInt();
        gh = q.field(QStringLiteral("GoluHoste")).asInt();
        return TeamName(Ses(), kd) + QStringLiteral(" - ") + TeamName(Ses(), kh) + QStringLiteral(" %1:%2").arg(gd).arg(gh);
    };
    TXTNejVit->setText(zapas(V.Stat.NejRozdilKod));
    TXTNejGol->setText(zapas(V.Stat.NejGoluKod));
    const TStatSouteze& s = V.Stat;
    // Without a match the labels are cleared, otherwise the figures of the season shown before
    // would remain.
    if (s.Zapasu >= 1) {
        LZapasu->setText(QString::number(s.Zapasu));
        // The total adds three separate counters: 30, 20 and 5 give 55.
        LGolu->setText(QString::number(s.GoluDom + s.GoluHos + s.GoluC));
        LGoluNaZapas->setText(V.TextGoluNaZapas());
        LPrumSkore->setText(s.GoluDom >= 1 ? V.TextPrumSkore() : QString());
        LRemiz->setText(V.TextRemiz());
    } else {
        for (QLabel* l : {LZapasu, LGolu, LGoluNaZapas, LPrumSkore, LRemiz})
            l->clear();
    }
}

// Kam is -1 or 1 and is added to the season number: from 2010, -1 looks for 2009 in the same
// league and competition. If that season does not exist, the method returns before changing Sezona
// or KodSouteze, so the display stays consistent. A gap is not jumped over; the step simply has no
// effect.
void TStatistikaSouteze::PredchoziDalsi(int Kam)
{
    const TSezonaStat s = NactiSezonuStatistiky(Ses(), KodSouteze);
    const int kod = CompetitionSeasonCode(Ses(), s.liga, s.sout, Sezona + Kam);
    if (kod <= 0)
        return;
    Sezona += Kam;
    KodSouteze = kod;
    // The prodlJeRemiza setting is read again for the new season, since it may differ from that of
    // the season being left.
    V.SpoctiStatistikuSezony(KodSouteze, true, NactiSezonuStatistiky(Ses(), kod).prodlJeRemiza);
    V.PodleCetnosti = PodleCetnosti->isChecked();
    V.SetridVysledky();
    UkazStatistiku();
}

// Changes only the order of the results already computed. The season is not counted again and the
// labels stay as they are.
void TStatistikaSouteze::PodleClick()
{
    V.PodleCetnosti = PodleCetnosti->isChecked();
    V.SetridVysledky();
    UkazVysledky();
}

// Counts the history of the shown season's competition and then restores the shown season. The
// wait cursor is put on a stack by Qt, so a return added between setting and restoring it would
// leave it on for the whole application.
void TStatistikaSouteze::SpoctiHistoriiClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSezonaStat s = NactiSezonuStatistiky(Ses(), KodSouteze);
    nastavHistorii();
    const auto radky = V.SpoctiHistorii(s.liga, s.sout, s.prodlJeRemiza, Sezona, KodSouteze);
    // One row is added for the header, so 5 seasons need 6 rows. An empty history still gets 2,
    // the header and a blank row.
    StrHistorie->setRowCount(std::max<int>(2, static_cast<int>(radky.size()) + 1));
    for (size_t i = 0; i < radky.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        StrHistorie->setCell(0, r, QString::number(radky[i].Rok));
        StrHistorie->setCell(1, r, radky[i].Golu);
        StrHistorie->setCell(2, r, radky[i].Skore);
        StrHistorie->setCell(3, r, radky[i].Remiz);
    }
    // The history was counted with the same V, so the shown season is computed and sorted again.
    // That way the labels and the double-click on a match refer to KodSouteze and not to a season
    // from the history.
    V.SpoctiStatistikuSezony(KodSouteze, true, s.prodlJeRemiza);
    V.PodleCetnosti = PodleCetnosti->isChecked();
    V.SetridVysledky();
    UkazStatistiku();
    QApplication::restoreOverrideCursor();
}

// Prints the history grid, not the figures above it. Column titles come from the grid's header row
// and the document title from the window caption.
void TStatistikaSouteze::TiskClick()
{
    TRadekTisku co;
    co.Nazev = QStringLiteral("Statistika soutěže");
    co.Pocet = 4;
    for (int c = 0; c < 4; ++c) {
        // Print cells are numbered from 1 and grid columns from 0, so column 0 goes to X[1] and
        // column 3 to X[4].
        TBunkaTisku& b = co.X[c + 1];
        b.Sloupec = b.Nadpis = StrHistorie->cells(c, 0);
        b.Zobrazit = true;
    }
    // Supplies one printed line per call. Printed row 0 is grid row 1, because the header is
    // skipped; with 6 grid rows, rows 0 to 4 are printed and row 5 returns false to end the
    // document.
    PrintDocument(co, Caption(), [this](int row, TRadekTisku& r, TTisk&) {
        if (row + 1 >= StrHistorie->rowCount())
            return false;
        for (int c = 0; c < 4; ++c) {
            TBunkaTisku& b = r.X[c + 1];
            b.Nadpis = StrHistorie->cells(c, row + 1);
            b.Kurziva = b.Tucne = false;
        }
        return true;
    });
}

// A double-click on one of the two match labels counts as handled even when there is no match to
// open. Other events go on to TForm.
bool TStatistikaSouteze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == TXTNejVit || watched == TXTNejGol)) {
        const int kod = watched == TXTNejVit ? V.Stat.NejRozdilKod : V.Stat.NejGoluKod;
        if (kod > 0)
            ShowMatchOdds(Ses(), kod, 0);
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// The UvolnitOkna setting decides the window's life. A hidden window keeps its counted history for
// the next showing, while a freed one starts again with an empty grid.
void TStatistikaSouteze::FormClose(TCloseAction& action) { action = Ses().Settings.UvolnitOkna ? caFree : caHide; }

void RegisterStatistikaSoutezeForm()
{
    RegisterFormFactory(StatistikaSoutezeFormNumber, [] { return new TStatistikaSouteze; });
}
