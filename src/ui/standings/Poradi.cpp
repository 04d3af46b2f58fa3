// The league table window: layout, computation requests and the grid's look.
#include "ui/standings/Poradi.h"
#include "ui/common/ObnovaOken.h"
#include "ui/common/SeasonStep.h"
#include "platform/text/Text.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "ui/common/WindowPlacement.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "ui/matches/Kalend.h"
#include "ui/matches/VyberZap.h"
#include "ui/matches/Zaptymu.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "domain/standings/PoradiHodnoceni.h"
#include "domain/standings/PoradiKDatu.h"
#include "store/Nastaveni.h"
#include "ui/standings/BilanceSout.h"
#include "ui/standings/DvaProti.h"
#include "ui/matches/PrehlVysl.h"
#include "ui/standings/Grafy.h"
#include "ui/standings/Historic.h"
#include "ui/standings/TabSerialu.h"
#include "ui/standings/Umisten.h"
#include "ui/standings/Krizova.h"
#include "ui/standings/Porstrel.h"
#include "ui/standings/OSez.h"
#include "ui/standings/StatSout.h"
#include "ui/standings/SezTymu.h"
#include "ui/standings/ZadPoradi.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/tennis/TennisWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Holds the league table window, which computes a competition's standings and shows them in
// several views. FormActivate loads the season into Sezona, sets up the view and filter lists and
// ends in AktualTabulka. That method decides by view what has to be computed into the team buffer
// BufPomTymy, and then ZobrazTabulku sets the columns, sorts and writes the rows. TedSpocteno says
// that the buffer holds a finished table, and it is cleared where a view fills the buffer
// differently. nastavKontext has to run before a computation, because it copies the controls into
// the shared context. This pointer is the program's single window.
TPoradiTymu* jedineOkno = nullptr;

const QColor kVybrany(165, 185, 217);

QString cislo(int v) { return QString::number(v); }

// "# ###": thousands separated by a blank.
QString tisice(long long v)
{
    // The sign is taken off first so that it is not counted among the digits, and is put back at
    // the end. Blanks go in from the right: 1234567 becomes 1234 567 and then 1 234 567, while 999
    // gets none because the loop starts at 0.
    QString s = QString::number(std::llabs(v));
    for (int i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(' '));
    return v < 0 ? QLatin1Char('-') + s : s;
}

QString dveDesetinna(double v) { return ztext::formatFloat(QStringLiteral("0.00"), v); }

}  // namespace

// Undoes what odkazTymu does to a name, so that a link cell gives back the bare name for display
// and for JmenoRadku.
QString NazevZBunky(const QString& Bunka)
{
    // Only a link carries markup (and its name escaped); a plain name is kept as it is.
    if (!Bunka.startsWith(QStringLiteral("<a href=")))
        return Bunka;
    QString t = StripTags(Bunka);
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // Ampersands are restored last, because the escaped forms of the other signs begin with one. A
    // name that itself contains such an escape code would otherwise be decoded twice and come out
    // changed.
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// Gives the long text for a column header, used as the hint over the header row. The keys must
// match the texts written by NastavSloupce exactly; a header without an entry, such as Tým, is
// returned unchanged.
QString PopisSloupce(const QString& Nadpis)
{
    static const QHash<QString, QString> popisy = {
        {QStringLiteral("."), QStringLiteral("Pořadí")},
        {QStringLiteral("Záp"), QStringLiteral("Zápasů")},
        {QStringLiteral("++"), QStringLiteral("Výher v řadě")},
        {QStringLiteral("Ne -"), QStringLiteral("Neproher v řadě")},
        {QStringLiteral("=="), QStringLiteral("Remíz v řadě")},
        {QStringLiteral("Ne ="), QStringLiteral("Neremíz v řadě")},
        {QStringLiteral("Ne +"), QStringLiteral("Nevýher v řadě")},
        {QStringLiteral("--"), QStringLiteral("Proher v řadě")},
        {QStringLiteral("Nedost"), QStringLiteral("Nedostali v řadě gól")},
        {QStringLiteral("Nedal"), QStringLiteral("Nedali v řadě gól")},
        {QStringLiteral("Prav"), QStringLiteral("Body pravdy")},
        {QStringLiteral("Vy"), QStringLiteral("Úsp. tipů uživatele")},
        {QStringLiteral("T Poč"), QStringLiteral("Úsp. tipů programu")},
        {QStringLiteral("+"), QStringLiteral("výher")},
        {QStringLiteral("-"), QStringLiteral("proher")},
        {QStringLiteral("="), QStringLiteral("remíz")},
        {QStringLiteral("Div./z."), QStringLiteral("Diváků / zápas")},
        {QStringLiteral("C+"), QStringLiteral("výher celkem")},
        {QStringLiteral("C-"), QStringLiteral("proher celkem")},
        {QStringLiteral("C="), QStringLiteral("remíz celkem")},
        {QStringLiteral("D+"), QStringLiteral("výher doma")},
        {QStringLiteral("D-"), QStringLiteral("proher doma")},
        {QStringLiteral("D="), QStringLiteral("remíz doma")},
        {QStringLiteral("V+"), QStringLiteral("výher venku")},
        {QStringLiteral("V-"), QStringLiteral("proher venku")},
        {QStringLiteral("V="), QStringLiteral("remíz venku")},
        {QStringLiteral("Dost"), QStringLiteral("Dostali")},
        {QStringLiteral("Dali"), QStringLiteral("Dali")},
        {QStringLiteral("+P"), QStringLiteral("Výher v prodloužení")},
        {QStringLiteral("-P"), QStringLiteral("Proher v prodloužení")},
        {QStringLiteral("Úsp."), QStringLiteral("Úspěšnost")},
    };
    return popisy.value(Nadpis, Nadpis);
}

// Null before CreateLeagueTableWindow has run and after DestroyLeagueTableWindow.
TPoradiTymu* LeagueTableWindow() { return jedineOkno; }

// ---- creation -------------------------------------------------------------------------------

TPoradiTymu::TPoradiTymu(QWidget* parent) : TForm(parent), BufPomTymy(std::make_unique<TBufTymy>(Ses()))
{
    setObjectName(QStringLiteral("PoradiTymu"));
    setCaption(QStringLiteral("Tabelka"));
    setWindowFlag(Qt::Window, true);
    // Actions come first, then controls, and FormCreate last: it sets check marks on the actions
    // and adjusts the visibility of controls, so both groups must exist by then.
    vytvorAkce();
    vytvorOvladani();
    FormCreate();
}

TPoradiTymu::~TPoradiTymu()
{
    // The two pointers are cleared only if they refer to this object, so destroying a different
    // instance leaves the registered window in place.
    if (jedineOkno == this)
        jedineOkno = nullptr;
    if (PoradiTymuOkno == static_cast<TPoradiTymuOkno*>(this))
        PoradiTymuOkno = nullptr;
}

// Creates the actions, connects them and builds the popup menu from them. The menu uses the same
// action objects that the rest of the class reads, so a check mark or an enabled state set in code
// shows in the menu at once.
void TPoradiTymu::vytvorAkce()
{
    // Fills the member passed by reference. Captions are decoded as UTF-8 because they contain
    // Polish letters, while the object names are plain ASCII.
    auto akce = [this](QAction*& a, const char* jmeno, const char* text, bool zaskrt = false) {
        a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(zaskrt);
        return a;
    };
    akce(AZobrazitUspesnost, "AZobrazitUspesnost", "Skuteczność", true);
    akce(ABodyPravdy, "ABodyPravdy", "Punkty pravdy", true);
    akce(AZobrazitProdlouzeni, "AZobrazitProdlouzeni", "Dogrywka", true);
    akce(AZobrazSilu, "AZobrazSilu", "Siła", true);
    akce(AZobrazNehrajici, "AZobrazNehrajici", "Nie grający");
    akce(AZobrazTipy, "AZobrazTipy", "Typy", true);
    akce(AZobrazMinSezonu, "AZobrazMinSezonu", "Między sobą", true);
    akce(CBPoslZap, "CBPoslZap", "Ostatnie mecze", true);
    akce(CBPrumer, "CBPrumer", "Średnia", true);
    akce(CBIProti, "CBIProti", "I przeciw zespołowi (*)", true);
    akce(MaxSerie, "MaxSerie", "Maksymalna seria", true);
    akce(NejSerie, "NejSerie", "Najdłużsa seria", true);
    akce(ATabulkaPlayOff, "ATabulkaPlayOff", "Tabelka play-off", true);
    akce(APavouk, "APavouk", "Drabinka");
    akce(AKrizovaTabulka, "AKrizovaTabulka", "Tabelka krzyżowa");
    akce(AVybratZapasy, "AVybratZapasy", "Wybierz spotkania");
    // MTC is used from index 1 to 4, so the index is also the number handed to TabulkaCasti when
    // the action is triggered. The captions are left empty here.
    for (int k = 1; k <= 4; ++k) {
        MTC[k] = new QAction(this);
        MTC[k]->setObjectName(QStringLiteral("MTC%1").arg(k));
    }
    akce(MTCela, "MTCela", "Całe rozgrywki");
    akce(AVybratTymy, "AVybratTymy", "Wybierz zespoły");
    akce(MZapasy, "MZapasy", "Spotkania");
    akce(MProtiVsem, "MProtiVsem", "Przeciw wszystkim");
    akce(MKalendar, "MKalendar", "Kalendarz");
    akce(MShrnuti, "MShrnuti", "Podsum.");
    akce(Sestava1, "Sestava1", "Skład");
    akce(Poznmky1, "Poznmky1", "Notatki");
    akce(APrubeh, "APrubeh", "Miejsca w tabelce");
    akce(ASerial, "ASerial", "Zawody");
    akce(MOdkazy, "MOdkazy", "Pokaż strony", true);
    akce(Osouti1, "Osouti1", "O rozgrywce");
    akce(Otmu1, "Otmu1", "O zespole");
    akce(Natiskrnu1, "Natiskrnu1", "Druk tabelky");
    akce(Sestava2, "Sestava2", "Skład");
    akce(AZavrit, "AZavrit", "Zamknij");

    // For these switches a redisplay is enough. They leave TedSpocteno alone, so a table that is
    // already computed is used again in the standard view.
    auto prekresli = [this] { AktualTabulka(); };
    for (QAction* a : {AZobrazitUspesnost, ABodyPravdy, AZobrazSilu, AZobrazNehrajici, AZobrazTipy,
                       AZobrazMinSezonu, CBPoslZap, CBPrumer, MaxSerie, NejSerie})
        connect(a, &QAction::triggered, this, prekresli);
    connect(MOdkazy, &QAction::triggered, this, prekresli);
    // This switch is passed to SpoctiHodnoceniTymu and so changes the ratings themselves. Clearing
    // TedSpocteno makes AktualTabulka compute the table again before it draws.
    connect(CBIProti, &QAction::triggered, this, [this] {
        TedSpocteno = false;
        AktualTabulka();
    });
    // Unlike the switches above, this one goes into the context as ZobrazitProdlouzeni, so the
    // table is computed again before it is drawn.
    connect(AZobrazitProdlouzeni, &QAction::triggered, this, [this] {
        prepocitej();
        AktualTabulka();
    });
    // prepocitej reads this action to choose between PLAYO and NORMALNE, hence the new
    // computation. NePlay makes the handler return while Inicializuj sets the action for a season.
    connect(ATabulkaPlayOff, &QAction::triggered, this, [this] {
        if (NePlay)
            return;
        prepocitej();
        AktualTabulka();
    });
    connect(AVybratZapasy, &QAction::triggered, this, [this] { UkazOmezZapasy(true); });
    for (int k = 1; k <= 4; ++k)
        connect(MTC[k], &QAction::triggered, this, [this, k] { TabulkaCasti(k); });
    connect(MTCela, &QAction::triggered, this, [this] { MTCelaClick(); });
    connect(MZapasy, &QAction::triggered, this, [this] { MZapasyClick(); });
    connect(MProtiVsem, &QAction::triggered, this, [this] { MProtiVsemClick(); });
    connect(MKalendar, &QAction::triggered, this, [this] { MKalendarClick(); });
    connect(MShrnuti, &QAction::triggered, this, [this] { MShrnutiClick(); });
    connect(Sestava1, &QAction::triggered, this, [this] { Sestava1Click(); });
    connect(Poznmky1, &QAction::triggered, this, [this] { Poznmky1Click(); });
    connect(APavouk, &QAction::triggered, this, [this] { APavoukClick(); });
    connect(ASerial, &QAction::triggered, this, [this] { ASerialClick(); });
    connect(Otmu1, &QAction::triggered, this, [this] { Otmu1Click(); });
    connect(Osouti1, &QAction::triggered, this, [this] { Osouti1Click(); });
    connect(APrubeh, &QAction::triggered, this, [this] { BPrubehClick(); });
    connect(AZavrit, &QAction::triggered, this, [this] { Close(); });
    connect(Natiskrnu1, &QAction::triggered, this, [this] { TlTiskClick(); });
    // Report, team picker and cross table.
    connect(Sestava2, &QAction::triggered, this, [this] { Sestava2Click(); });
    connect(AVybratTymy, &QAction::triggered, this, [this] { AVybratTymyClick(); });
    connect(AKrizovaTabulka, &QAction::triggered, this, [this] { AKrizovaTabulkaClick(); });

    PopAB = new QMenu(this);
    PopAB->setObjectName(QStringLiteral("PopAB"));
    QMenu* zobrazit = PopAB->addMenu(QStringLiteral("Pokaż"));
    QMenu* kolumny = zobrazit->addMenu(QStringLiteral("Kolumny"));
    for (QAction* a : {AZobrazitUspesnost, ABodyPravdy, AZobrazitProdlouzeni, AZobrazSilu, AZobrazTipy,
                       AZobrazMinSezonu, CBPoslZap, MaxSerie, NejSerie, CBPrumer, CBIProti})
        kolumny->addAction(a);
    zobrazit->addAction(AZobrazNehrajici);
    zobrazit->addAction(ATabulkaPlayOff);
    zobrazit->addAction(APavouk);
    zobrazit->addAction(AKrizovaTabulka);
    zobrazit->addAction(AVybratZapasy);
    QMenu* casti = zobrazit->addMenu(QStringLiteral("Tabelka części"));
    for (int k = 1; k <= 4; ++k)
        casti->addAction(MTC[k]);
    casti->addAction(MTCela);
    zobrazit->addAction(AVybratTymy);
    zobrazit->addAction(APrubeh);
    zobrazit->addAction(ASerial);
    QMenu* tym = PopAB->addMenu(QStringLiteral("Zespół"));
    for (QAction* a : {MZapasy, MProtiVsem, MKalendar, MShrnuti, Sestava1, Poznmky1})
        tym->addAction(a);
    QMenu* internet = PopAB->addMenu(QStringLiteral("Internet"));
    for (QAction* a : {MOdkazy, Osouti1, Otmu1})
        internet->addAction(a);
    QMenu* druk = PopAB->addMenu(QStringLiteral("Druk"));
    druk->addAction(Natiskrnu1);
    druk->addAction(Sestava2);
    vytvorAkceSestavy(druk);
    PopAB->addSeparator();
    PopAB->addAction(AZavrit);
    addActions(PopAB->actions());
}

// Builds the window from top to bottom: the bar with the view controls, the grid, and the bar with
// the group filter. The grid hooks and the connections of the combos and spin boxes follow at the
// end, once the controls they use exist.
void TPoradiTymu::vytvorOvladani()
{
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h1 = new QHBoxLayout(Panel1);
    h1->setContentsMargins(2, 2, 2, 2);
    BitBtn1 = new QToolButton(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("≡"));
    connect(BitBtn1, &QToolButton::clicked, this, [this] { PopAB->popup(QCursor::pos()); });
    CBStranky = new QComboBox(Panel1);
    CBStranky->setObjectName(QStringLiteral("CBStranky"));
    // StrankaIndex is a position in this list and is compared with the Str constants, so the order
    // matters. FormActivate keeps these nine entries and replaces whatever follows them.
    CBStranky->addItems({QStringLiteral("Standard"), QStringLiteral("Serie"), QStringLiteral("Widzowie"),
                         QStringLiteral("Widzów/mecz"), QStringLiteral("Połowy"), QStringLiteral("Dali 1.gol"),
                         QStringLiteral("Otrzymali 1.gol"), QStringLiteral("Faworyci"), QStringLiteral("Przegląd")});
    CBProstredi = new QComboBox(Panel1);
    CBProstredi->setObjectName(QStringLiteral("CBProstredi"));
    // The position serves as an index into a team's Bil records, so the order total, home, away
    // must stay. NaplnProstredi replaces the entries once the season is known.
    CBProstredi->addItems({QStringLiteral("W sumie"), QStringLiteral("U siebie"), QStringLiteral("Na wyj.")});
    Pred = SeasonStepButton(Panel1, false);
    Za = SeasonStepButton(Panel1, true);
    TXTCastHry = new QLabel(QStringLiteral("Część meczu :"), Panel1);
    TXTCastHry->setObjectName(QStringLiteral("TXTCastHry"));
    Polocas = new QSpinBox(Panel1);
    Polocas->setObjectName(QStringLiteral("Polocas"));
    Polocas->setRange(1, 5);
    PanFav = new QWidget(Panel1);
    PanFav->setObjectName(QStringLiteral("PanFav"));
    auto* hf = new QHBoxLayout(PanFav);
    hf->setContentsMargins(0, 0, 0, 0);
    FTed = new QSpinBox(PanFav);
    FTed->setObjectName(QStringLiteral("FTed"));
    FTed->setRange(1, 10);
    FCasti = new QSpinBox(PanFav);
    FCasti->setObjectName(QStringLiteral("FCasti"));
    FCasti->setRange(1, 10);
    hf->addWidget(FTed);
    hf->addWidget(new QLabel(QStringLiteral("/"), PanFav));
    hf->addWidget(FCasti);
    CBHodn = new QComboBox(Panel1);
    CBHodn->setObjectName(QStringLiteral("CBHodn"));
    CBHodn->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, CBStranky, CBProstredi, Pred, Za, TXTCastHry, Polocas,
                                                     PanFav, CBHodn})
        h1->addWidget(w);
    h1->addStretch();
    hlavni->addWidget(Panel1);

    Tabulka = new StringGrid(this);
    Tabulka->setObjectName(QStringLiteral("Tabulka"));
    Tabulka->setColCount(13);
    Tabulka->setRowCount(2);
    Tabulka->setFixedRows(1);
    Tabulka->setFixedCols(0);
    Tabulka->setRowSelect(true);
    // Several rows can be marked at once, which OznacTym needs when it adds a row to the
    // selection.
    Tabulka->setMultiSelect(true);
    Tabulka->setMouseTracking(true);
    Tabulka->setColumnFitsText(1);   // team names are never cut
    hlavni->addWidget(Tabulka, 1);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    auto* h2 = new QHBoxLayout(Panel);
    h2->setContentsMargins(2, 2, 2, 2);
    SpeedButton1 = new QToolButton(Panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("T"));
    SpeedButton1->setToolTip(QStringLiteral("Pokaż tabelki grup w HTML"));
    Filtry = new QComboBox(Panel);
    Filtry->setObjectName(QStringLiteral("Filtry"));
    MeziSebou = new QCheckBox(QStringLiteral("Między sobą"), Panel);
    MeziSebou->setObjectName(QStringLiteral("MeziSebou"));
    MeziSebou->setEnabled(false);
    JenCast = new QCheckBox(QStringLiteral("Część"), Panel);
    JenCast->setObjectName(QStringLiteral("JenCast"));
    JenCast->hide();
    h2->addWidget(SpeedButton1);
    h2->addWidget(Filtry, 1);
    h2->addWidget(MeziSebou);
    h2->addWidget(JenCast);
    hlavni->addWidget(Panel);

    // Grid hooks.
    Tabulka->onGetCellColor = [this](int row, int col, GridCell& cell) { barvaBunky(row, col, cell); };
    Tabulka->onGetCellGradient = [this](int row, int col, GridCell& cell) {
        Q_UNUSED(col);
        if (row == 0) {
            if (Ses().Settings.BarvyZondal)
                cell.gradientFrom = cell.gradientTo = QColor(51, 51, 51);
            return;
        }
        // Marked rows get the blue pair regardless of the AnoGradient setting; the mirror pair
        // repeats the two colours in reverse order.
        if (row == Tabulka->row() || Tabulka->isRowSelected(row)) {
            cell.gradientFrom = QColor(182, 202, 234);
            cell.gradientTo = kVybrany;
            cell.mirrorFrom = kVybrany;
            cell.mirrorTo = QColor(182, 202, 234);
        } else if (Ses().Settings.AnoGradient) {
            cell.mirrorFrom = ColorFromWin(Ses().Colours.Gradient1);
            cell.mirrorTo = ColorFromWin(Ses().Colours.Gradient2);
        }
    };
    Tabulka->onGetAlignment = [this](int row, int col, Qt::Alignment& a) {
        if (row == 0) {
            a = Qt::AlignCenter;
            return;
        }
        // Alignment follows the header text and not the column number, because optional columns
        // move the later ones. Goals against are left-aligned so that their colon stands right
        // next to the right-aligned goals for.
        const QString h = Tabulka->cells(col, 0);
        if (h == QStringLiteral("Tým") || h == QStringLiteral("Dost") || h == QStringLiteral("DDost") ||
            h == QStringLiteral("VDost"))
            a = Qt::AlignLeft | Qt::AlignVCenter;
        else
            a = Qt::AlignRight | Qt::AlignVCenter;
        // In this view the last six columns hold the recent results; barvaBunky uses the same test
        // to colour them.
        if (StrankaIndex() == StrStandard && CBPoslZap->isChecked() && col >= Tabulka->colCount() - 6)
            a = Qt::AlignCenter;
    };
    // This hook gets the column first, while the colour, gradient, alignment and hint hooks get
    // the row first. The cell itself keeps its link text, and just the shown text is reduced to
    // the name.
    Tabulka->onGetDisplText = [this](int col, int row, QString& text) {
        if (col == 1 && row > 0)
            text = NazevZBunky(text);
    };
    Tabulka->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        kresliZony(p, col, row, r);
    };
    Tabulka->onGridHint = [this](int row, int col, QString& hint) {
        if (row == 0) {
            hint = PopisSloupce(Tabulka->cells(col, 0));
            return;
        }
        hint.clear();
        const int kod = VybranyTym() ? int(Tabulka->objects(1, row)) : int(Tabulka->objects(1, row));
        if (!Panel->isVisible() || Tabulka->cells(1, row).isEmpty() || !Ses().Data || kod <= 0)
            return;
        // Lists the groups of this season that contain the team, one per line, leaving out the
        // group now chosen in Filtry.
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT s.Skupina FROM Skupiny s JOIN SkupTymy t ON t.KodSkupiny = s.Kod "
                                "WHERE s.Soutez = ? AND t.KodTymu = ? ORDER BY s.Soutez, s.Skupina"));
        q.setParams({Soutez(), kod});
        q.open();
        QStringList jmena;
        for (; !q.eof(); q.next()) {
            const QString s = q.field(QStringLiteral("Skupina")).asString();
            if (s != Filtry->currentText())
                jmena << s;
        }
        hint = jmena.join(QStringLiteral("\n\r")).trimmed();
    };
    Tabulka->onCanSort = [this](int col, bool& canSort) {
        // The grid is told not to sort by itself. TabulkaCanSort stores the column and redraws, so
        // the order comes from the table calculation and the row numbers are written after the
        // sort.
        canSort = false;
        TabulkaCanSort(col);
    };
    Tabulka->onDblClickCell = [this](int row, int) {
        if (row > 0)
            MZapasyClick();
    };
    Tabulka->onClickCell = [this](int row, int col) {
        // The hook gives a cell but no pointer position, so the position is taken from the global
        // cursor and turned into grid coordinates for NadOdkazem.
        if (col == 1 && row > 0 && MOdkazy->isChecked() && NadOdkazem(row, Tabulka->mapFromGlobal(QCursor::pos()).x()))
            Otmu1Click();
    };

    // Connected after the lists and ranges were filled above, so that filling them calls no
    // handler. Later code that changes the view or environment combo sets NezobrazujTymy to keep
    // these two handlers quiet.
    connect(CBStranky, &QComboBox::currentIndexChanged, this, [this] {
        if (!NezobrazujTymy)
            CBStrankyChange();
    });
    connect(CBProstredi, &QComboBox::currentIndexChanged, this, [this] {
        if (!NezobrazujTymy)
            CBProstrediChange();
    });
    connect(Polocas, &QSpinBox::valueChanged, this, [this] { PolocasChange(); });
    connect(FTed, &QSpinBox::valueChanged, this, [this] { FavorityChange(); });
    connect(FCasti, &QSpinBox::valueChanged, this, [this] { FavorityChange(); });
    connect(Filtry, &QComboBox::currentIndexChanged, this, [this] { FiltryChange(); });
    connect(MeziSebou, &QCheckBox::clicked, this, [this] { FiltryChange(); });
    connect(JenCast, &QCheckBox::clicked, this, [this] { FiltryChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Pred, &QToolButton::clicked, this, [this] { PredZa(-1); });
    connect(Za, &QToolButton::clicked, this, [this] { PredZa(1); });
    resize(520, 420);
    // Matches or tips written anywhere: computed again at once when shown, else when next shown.
    ObnovujPoZmenach(this, ZmenaZapasu | ZmenaTipu, [this](int) {
        // Prepocti makes FormActivate run the full computation even though the season is still the
        // one in MinSoutez.
        Prepocti = true;
        if (isVisible())
            FormActivate();
    });
}

void TPoradiTymu::FormCreate()
{
    OOmezDat = OOmezKol = false;
    // The value -1 differs from a real season code, so the first FormActivate finds a change and
    // computes.
    MinSoutez = -1;
    VypocetTabulky(Ses()).NaposledPolocasy = 2;
    TedSpocteno = FSpocteny = Nepocitej = false;
    // These four switches are read here, at creation, and written back by FormDeactivate. Showing
    // the window again does not read them anew, unlike TabMinS in FormShow.
    AZobrazitUspesnost->setChecked(Ses().Settings.UkazUspesnost);
    ABodyPravdy->setChecked(Ses().Settings.UkazPravdu);
    AZobrazSilu->setChecked(Ses().Settings.UkazSilu);
    AZobrazitProdlouzeni->setChecked(Ses().Settings.UkazProdlouzeni);
    CBPoslZap->setChecked(true);
    if (Tag == 1)
        Panel->hide();
    nastavStrankoveOvladani();
}

// Prepares the look, the saved placement and the starting view, but computes nothing; FormActivate
// fills the table.
void TPoradiTymu::FormShow()
{
    ApplyGridLook(*Tabulka);
    // The separate colour scheme is laid over the look applied above, so it has to come after
    // ApplyGridLook. The record is changed in place, and applyLook then makes the change take
    // effect.
    if (Ses().Settings.BarvyZondal) {
        GridLookColors& l = Tabulka->look();
        l.fixedColor = l.fixedGradientFrom = l.fixedGradientTo = QColor(51, 51, 51);
        l.fixedFontColor = Qt::white;
        l.selectionColor = QColor(204, 255, 51);
        l.selectionTextColor = QColor(0, 102, 0);
        Tabulka->applyLook();
    }
    LoadFormPlacement(*this, QStringLiteral("PoradiTymu"));
    // An empty font name keeps the grid's font as it is, and a size of zero or less keeps its
    // point size.
    if (!Ses().Settings.FontTabulky.Name.isEmpty()) {
        QFont f = Tabulka->font();
        f.setFamily(Ses().Settings.FontTabulky.Name);
        if (Ses().Settings.FontTabulky.Size > 0)
            f.setPointSize(Ses().Settings.FontTabulky.Size);
        Tabulka->setFont(f);
    }
    AZobrazMinSezonu->setChecked(Ses().Settings.TabMinS);
    nactiVolbySestavy();
    // The match picker is brought back only if it already exists, is hidden, and a limit on dates
    // or rounds is in force.
    if (auto* v = ExistingForm(VyberZapasuFormNumber); v && v->isHidden() && (OOmezDat || OOmezKol))
        v->show();
    // A chosen group means that the buffer was filled with that group's teams. As the filter goes
    // back to its first entry below, the season is forgotten here, which forces a new computation
    // in FormActivate.
    if (Filtry->currentIndex() > 0)
        MinSoutez = -1;
    // The flag keeps the handlers of the view and environment combos from running while both are
    // reset. The last call of the method then brings the dependent controls into line with the
    // first view.
    NezobrazujTymy = true;
    if (Filtry->count() > 0)
        Filtry->setCurrentIndex(0);
    CBStranky->setCurrentIndex(0);
    if (CBProstredi->currentIndex() < 0)
        CBProstredi->setCurrentIndex(0);
    NezobrazujTymy = false;
    nastavStrankoveOvladani();
}

// Writes the switches back to the shared settings. FormClose calls it too, so closing stores them
// even if no deactivation came before.
void TPoradiTymu::FormDeactivate()
{
    ulozVolbySestavy();
    Ses().Settings.TabMinS = AZobrazMinSezonu->isChecked();
    Ses().Settings.UkazUspesnost = AZobrazitUspesnost->isChecked();
    Ses().Settings.UkazPravdu = ABodyPravdy->isChecked();
    Ses().Settings.UkazSilu = AZobrazSilu->isChecked();
    Ses().Settings.UkazProdlouzeni = AZobrazitProdlouzeni->isChecked();
}

void TPoradiTymu::FormClose(TCloseAction& action)
{
    Q_UNUSED(action);
    if (OOmezDat)
        VypniOmezeniDatumu();
    FormDeactivate();
    SaveFormPlacement(*this, QStringLiteral("PoradiTymu"));
    // A pinned season ends with the window: with Odkud at 0, Soutez asks the AktualniSoutez
    // callback again, unless TedZnovuOdkud is set.
    Odkud = 0;
    if (SezTymu::TSeznamTymu* v = SezTymu::Okno(); v && v->isVisible())
        v->Close();
    // NastavSloupce loads widths under the same key when it next sets the columns, provided MaxSir
    // is off.
    SaveGridColumnWidths(*Tabulka, QStringLiteral("Tabulka"));
}

void TPoradiTymu::Show()
{
    TForm::Show();
}

// ---- which season, which view ---------------------------------------------------------------

int TPoradiTymu::Soutez() const
{
    // A season pinned through Odkud or TedZnovuOdkud wins, provided ZobrazenaSoutez is positive.
    // Otherwise the callback is asked, and without a callback ZobrazenaSoutez is returned even if
    // it is not positive. SpoctiTabulku, SpocitaniTabulky and AktualTabulka therefore refuse codes
    // of 0 or less.
    if ((Odkud != 0 || TedZnovuOdkud != 0) && ZobrazenaSoutez > 0)
        return ZobrazenaSoutez;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : ZobrazenaSoutez;
}

int TPoradiTymu::StrankaIndex() const { return CBStranky->currentIndex(); }
// These two views are recognised by caption, because their position depends on whether the ratings
// entry is present. A caption changed in FormActivate has to be changed here as well.
bool TPoradiTymu::JeStrankaPosledni() const { return CBStranky->currentText() == QStringLiteral("Poslední"); }
bool TPoradiTymu::JeStrankaHodnoceni() const { return CBStranky->currentText() == QStringLiteral("Hodnocení"); }

// Shows the controls that belong to the current view and hides the others. Code that changes the
// view while the combo's handler is muted has to call it afterwards.
void TPoradiTymu::nastavStrankoveOvladani()
{
    const int s = StrankaIndex();
    PanFav->setVisible(s == StrFavorite);
    MaxSerie->setVisible(s == StrSerie);
    NejSerie->setVisible(s == StrSerie);
    TXTCastHry->setVisible(s == StrPolovina);
    Polocas->setVisible(s == StrPolovina);
    CBPoslZap->setVisible(s == StrStandard);
    CBPrumer->setVisible(JeStrankaHodnoceni());
    CBIProti->setVisible(JeStrankaHodnoceni());
}

// Copies the state of the controls into the context shared with the table calculation. The context
// is first replaced by values from the settings, so nothing written to it earlier survives except
// the date function. It has to run again before a computation or a sort, or these would work with
// old choices.
void TPoradiTymu::nastavKontext()
{
    TKontextTabulky& k = VypocetTabulky(Ses()).Kontext;
    // The date function does not come from the controls or settings, so it is carried across the
    // assignment that replaces the whole context.
    const auto dnes = k.Dnes;
    k = KontextZNastaveni(Ses());
    k.Dnes = dnes;
    k.SkupinaViditelna = !Panel->isHidden();
    k.SkupinaIndex = std::max(0, Filtry->currentIndex());
    k.SkupinPolozek = Filtry->count();
    k.SkupinaText = Filtry->currentText();
    // With no current entry the part is -2, the same value SpoctiTabulku starts from when no group
    // is chosen.
    k.SkupinaCast = Filtry->currentIndex() >= 0 ? Filtry->currentData().toInt() : -2;
    k.MeziSebou = MeziSebou->isChecked();
    k.JenCast = JenCast->isChecked();
    k.ATabulkaPlayOff = ATabulkaPlayOff->isChecked();
    k.Prostredi = std::max(0, CBProstredi->currentIndex());
    k.Stranka = StrankaIndex();
    k.StrankaText = CBStranky->currentText();
    // A last-results header ("1" to "6") sorts by the seventh column from the end.
    if (Setrizeno > 0 && Setrizeno < Tabulka->colCount() && Tabulka->colCount() > 7) {
        const QString h = Tabulka->cells(Setrizeno, 0);
        // In the plain layout with 15 columns the results stand in columns 9 to 14, and 15 - 7
        // gives 8, which is the Body column.
        if (h.size() == 1 && h[0] >= QLatin1Char('1') && h[0] <= QLatin1Char('6'))
            Setrizeno = Tabulka->colCount() - 7;
    }
    // The calculation gets the header text and not the index, because the index of a column varies
    // with the layout. Without a valid sort column it gets Body.
    k.Setrizeno = Setrizeno > 0 && Setrizeno < Tabulka->colCount() ? Tabulka->cells(Setrizeno, 0)
                                                                      : QStringLiteral("Body");
    // A checked but disabled switch does not count: FormActivate disables it for a season without
    // overtime and leaves the check mark alone.
    k.ZobrazitProdlouzeni = AZobrazitProdlouzeni->isChecked() && AZobrazitProdlouzeni->isEnabled();
    k.MaxSerie = MaxSerie->isChecked();
    k.CBPrumer = CBPrumer->isChecked();
    k.HlavniSoutez = Soutez();
    k.ODatum = {OOmezDat, OOdDat, ODoDat};
    k.OKolo = {OOmezKol, OOdKol, ODoKol};
}

// ---- computation ----------------------------------------------------------------------------

int TPoradiTymu::ZkusJinouSoutez()
{
    // Gives the code of the chosen group, or -1 for the first entry, for no selection, without a
    // database, or if the name is not found. As a side effect it shows or hides JenCast according
    // to the group's BodyZCasti.
    if (Filtry->currentIndex() <= 0 || !Ses().Data)
        return -1;
    const QVariant v = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Kod FROM Skupiny WHERE Soutez = ? AND Skupina = ?"),
                                          {Soutez(), Filtry->currentText()});
    if (!v.isValid() || v.isNull())
        return -1;
    const QVariant body = Ses().Data->DBZon.scalar(QStringLiteral("SELECT BodyZCasti FROM Skupiny WHERE Kod = ?"), {v});
    JenCast->setVisible(body.toInt() != 0);
    return v.toInt();
}

// Prepares the controls for a season before its table is computed. It loads a season record of its
// own, because FormActivate fills Sezona only after the computation. The match buffer it reads has
// been filled by SpocitaniTabulky just before.
void TPoradiTymu::Inicializuj()
{
    const int kod = Soutez();
    TSezonaTabulky s;
    NactiSezonu(Ses(), kod, s);
    MShrnuti->setEnabled(true);
    ABodyPravdy->setEnabled(s.Prostredi);
    // The switch is cleared as well as disabled, because NastavSloupce looks at the check mark and
    // not at the enabled state.
    if (!s.Prostredi)
        ABodyPravdy->setChecked(false);
    NezobrazujTymy = true;
    Polocas->setValue(1);
    NePlay = true;
    // A season with nothing but a play-off has the switch set and locked. One that has a play-off
    // as well leaves the choice to the user and starts unchecked. One without a play-off has it
    // cleared and locked.
    if (s.JenPlayOff) {
        APavouk->setEnabled(FormFactoryRegistered(PavoukFormNumber));
        ATabulkaPlayOff->setEnabled(true);
        ATabulkaPlayOff->setChecked(true);
        ATabulkaPlayOff->setEnabled(false);
    } else if (s.PlayOff) {
        APavouk->setEnabled(FormFactoryRegistered(PavoukFormNumber));
        ATabulkaPlayOff->setEnabled(true);
        ATabulkaPlayOff->setChecked(false);
    } else {
        ATabulkaPlayOff->setChecked(false);
        ATabulkaPlayOff->setEnabled(false);
        APavouk->setEnabled(false);
    }
    NePlay = false;
    TBufZapasy* zapasy = Ses().Matches;
    // The first entry carries -3 if the loaded matches belong to this season and JenVCasti is off,
    // otherwise -2. SpoctiTabulku applies the same rule when no group is chosen, so the two have
    // to be changed together.
    const bool bezCasti = zapasy && zapasy->NactenyZapasyZeSouteze == kod && !zapasy->JenVCasti;
    const QString puvodni = Filtry->currentText();
    Filtry->clear();
    Filtry->addItem(QStringLiteral("Všechny týmy"), bezCasti ? -3 : -2);
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Skupina, KCasti FROM Skupiny WHERE Soutez = ? ORDER BY Soutez, Skupina"));
        q.setParams({kod});
        q.open();
        for (; !q.eof(); q.next())
            Filtry->addItem(q.field(QStringLiteral("Skupina")).asString(), q.field(QStringLiteral("KCasti")).asInt());
    }
    // The former group is chosen again if the same season is being prepared and a group of that
    // name still exists. A different season starts at the first entry, even if it has a group with
    // the same name.
    const int znovu = Filtry->findText(puvodni);
    Filtry->setCurrentIndex(MinPripravena == kod && znovu > 0 ? znovu : 0);
    // Without groups the first entry stands alone and there is nothing to choose, so the bar is
    // hidden. Other methods take a hidden bar to mean that no group filter applies.
    Panel->setVisible(Tag != 1 && Filtry->count() > 1);
    NaplnProstredi(s.Prostredi, CBProstredi->currentIndex());
    // A different season drops the limits on dates and rounds and takes fresh bounds from the
    // loaded matches, or zeros if none are loaded for it. Preparing the same season again keeps
    // the limits in force.
    if (MinPripravena != kod) {
        OOmezDat = OOmezKol = false;
        if (zapasy && zapasy->NactenyZapasyZeSouteze == kod) {
            OOdDat = zapasy->ZapMinDatum;
            ODoDat = zapasy->ZapMaxDatum;
            OOdKol = zapasy->ZapMinKolo;
            ODoKol = zapasy->ZapMaxKolo;
        } else {
            OOdDat = ODoDat = OOdKol = ODoKol = 0;
        }
        MinPripravena = kod;
    }
    NezobrazujTymy = false;
}

// Fills BufPomTymy with teams and computes the table into it. With Zobraz false nothing is drawn
// and the caller has to redraw. A KONCOVA_SILA request or a code of 0 or less returns at once and
// leaves buffer and flags as they were.
void TPoradiTymu::SpoctiTabulku(SpocteniTabulky Jak, bool Zobraz, int KodSouteze)
{
    if (Jak == KONCOVA_SILA || KodSouteze <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without an active limit the round bounds are zeroed before nastavKontext copies them, so
    // that no old bounds reach the calculation.
    if (!OOmezKol)
        OOdKol = ODoKol = 0;
    nastavKontext();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    // For a picked set of teams the buffer has already been loaded and marked by UkazTabVybrane,
    // and loading it again would lose the marks. Otherwise it is declared to hold no season and is
    // filled with the chosen group or with the whole season.
    if (!VyberTymuViditelny) {
        BufPomTymy->NactenyTymyZeSouteze = -1;
        const int skup = ZkusJinouSoutez();
        if (skup > 0)
            BufPomTymy->NactiTymySkup(skup, KodSouteze);
        else
            BufPomTymy->NactiTymy(KodSouteze);
    }
    // A chosen group brings its own part number from Filtry. Without one the part is -3 if this
    // season's matches are loaded and JenVCasti is off, and -2 otherwise.
    int jakaCast = -2;
    if (!Panel->isHidden() && Filtry->count() > 1 && Filtry->currentIndex() > 0)
        jakaCast = Filtry->currentData().toInt();
    else if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze == KodSouteze && !Ses().Matches->JenVCasti)
        jakaCast = -3;
    const bool tipovat = Ses().Settings.TabTipovat && !v.Kontext.NeTipujTabulku;
    TPredejGraf graf;
    v.SpocitejTabulku(jakaCast, *BufPomTymy, KodSouteze, false, tipovat, Jak == PLAYO, v.Kontext.ODatum,
                      v.Kontext.OKolo, graf, true, false, false, 0, 0);
    TedSpocteno = true;
    if (Zobraz)
        ZobrazTabulku(*BufPomTymy, Sezona.Prodlouzeni);
    QApplication::restoreOverrideCursor();
}

// Loads the shared team and match buffers if they hold another season, prepares the controls and
// computes. Loading comes first because Inicializuj takes the date and round bounds from the match
// buffer.
void TPoradiTymu::SpocitaniTabulky(bool Zobraz, bool JenPlayOff, int KodSouteze)
{
    if (Ses().Run.Closing || KodSouteze <= 0)
        return;
    if (Ses().Teams && Ses().Teams->NactenyTymyZeSouteze != KodSouteze)
        Ses().Teams->NactiTymy(KodSouteze);
    if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze != KodSouteze)
        Ses().Matches->NactiZapasy(KodSouteze);
    Inicializuj();
    SpoctiTabulku(JenPlayOff ? PLAYO : NORMALNE, Zobraz, KodSouteze);
}

// Computes without drawing, because the callers either go on to AktualTabulka or are already
// inside it.
void TPoradiTymu::prepocitej()
{
    SpoctiTabulku(ATabulkaPlayOff->isChecked() ? PLAYO : NORMALNE, false, Soutez());
}

// Computes the table for the favourites view from the pair in FTed and FCasti. Unlike
// SpoctiTabulku it resets the teams first, passes -2 as the part whatever the group, and reports
// its result through FSpocteny instead of TedSpocteno.
void TPoradiTymu::SpoctiFavority(bool Zobraz)
{
    const int kod = Soutez();
    // The view is refused for a season with neither rounds nor dates: the window goes back to the
    // first view and nothing is computed here.
    if (!Sezona.Kola && !Sezona.ZadatDatum) {
        CBStranky->setCurrentIndex(0);
        PanFav->hide();
        return;
    }
    nastavKontext();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    BufPomTymy->NactenyTymyZeSouteze = -1;
    const int skup = ZkusJinouSoutez();
    if (skup > 0)
        BufPomTymy->NactiTymySkup(skup, kod);
    else
        BufPomTymy->NactiTymy(kod);
    v.ResetAllTeams(*BufPomTymy);
    TPredejGraf graf;
    v.SpocitejTabulku(-2, *BufPomTymy, kod, false, true, false, v.Kontext.ODatum, v.Kontext.OKolo, graf, false, false,
                      true, FTed->value(), FCasti->value());
    FSpocteny = true;
    if (Zobraz)
        ZobrazTabulku(*BufPomTymy, Sezona.Prodlouzeni);
}

// Brings the whole window into line with the current season. The full computation runs if the
// season has changed or Prepocti is set, unless Nepocitej blocks it. If it does not run,
// TedSpocteno stays cleared, and AktualTabulka at the end computes again in the views that test
// that flag.
void TPoradiTymu::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    const int kod = Soutez();
    if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze != kod)
        Ses().Matches->ZrusZapasy();
    // Cleared before the computation below, which sets it again. In the other order AktualTabulka
    // would compute the same table a second time.
    TedSpocteno = false;
    if (!Nepocitej && (Prepocti || kod != MinSoutez)) {
        Prepocti = false;
        BufPomTymy->ZrusTymy();
        FSpocteny = false;
        SpocitaniTabulky(false, ATabulkaPlayOff->isChecked(), kod);
        MinSoutez = kod;
    }
    NactiSezonu(Ses(), kod, Sezona);
    setCaption(QStringLiteral("Tabulka - ") + Sezona.Nazev);
    AZobrazSilu->setEnabled(Sezona.Tipovat);
    AZobrazTipy->setEnabled(Sezona.Tipovat);
    if (!Sezona.Tipovat) {
        AZobrazSilu->setChecked(false);
        AZobrazTipy->setChecked(false);
    }
    AZobrazitProdlouzeni->setEnabled(Sezona.Prodlouzeni);
    // The view list: item 4 named after the sport's periods, ratings when recorded, "Poslední".
    NezobrazujTymy = true;
    // The position is kept while the list is rebuilt and clamped afterwards. With the ratings
    // entry there are 11 entries and Poslední is at 10; if the ratings are gone there are 10, and
    // the clamp turns 10 into 9, which is Poslední again.
    const int stranka = CBStranky->currentIndex();
    while (CBStranky->count() > 9)
        CBStranky->removeItem(9);
    DecodeMatchFormat(Ses(), 0);
    NactiDruhyHodnoceni();
    // The entry appears if NactiDruhyHodnoceni found stored ratings, or for sport 302 if
    // EntryHasScorers holds for the season.
    if (CBHodn->count() > 0 || (EntryHasScorers(Sezona.CoZadat) && Sezona.Sport == 302))
        CBStranky->addItem(QStringLiteral("Hodnocení"));
    CBStranky->addItem(QStringLiteral("Poslední"));
    CBStranky->setCurrentIndex(std::clamp(stranka, 0, CBStranky->count() - 1));
    NezobrazujTymy = false;
    ASerial->setVisible(Ses().Data && Ses().Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM SerialSout WHERE Soutez = ?"),
                                                   {kod}).toInt() > 0);
    NastavDostupnost();
    UkazOmezZapasy(false);
    // A season marked NeZapasy is held at the first environment entry. In the overview view the
    // choice is locked as well, since that view shows home, away and total side by side.
    if (Sezona.NeZapasy) {
        CBProstredi->setCurrentIndex(0);
        CBProstredi->setEnabled(false);
    } else {
        CBProstredi->setEnabled(StrankaIndex() != StrPrehled);
    }
    nastavStrankoveOvladani();
    NastavTabulkyCasti();
    AktualTabulka();
    prizpusobVelikost();
}

void TPoradiTymu::prizpusobVelikost()
{
    // The names' column takes its widest name (with its mark) before the window is measured.
    Tabulka->fitColumns();
    int sirka = 0;
    for (int c = 0; c < Tabulka->colCount(); ++c)
        sirka += Tabulka->colWidth(c) + 1;
    // The space around the grid is kept, and the grid's own width is replaced by the sum of its
    // columns. A window of 520 with a grid of 516 and columns adding up to 600 becomes 520 + 600 -
    // 516 + 5 = 609.
    int w = width() + sirka - Tabulka->width() + 5;
    int h = (Tabulka->defaultRowHeight() + 1) * Tabulka->rowCount() + height() - Tabulka->height() + 4;
    const QScreen* obrazovka = screen() ? screen() : QGuiApplication::primaryScreen();
    const int vyska = obrazovka ? obrazovka->availableGeometry().height() : 768;
    // A table too tall for the screen is cut to 30 pixels less than the usable height. Its rows
    // then no longer fit at once, so the width grows by 22 to leave room for the vertical scroll
    // bar.
    if (h > vyska - 30) {
        h = vyska - 30;
        w += 22;
    }
    resize(std::max(w, 200), std::max(h, 100));
}

// ---- redisplay ------------------------------------------------------------------------------

void TPoradiTymu::AktualTabulka()
{
    // This is the central redisplay: it reloads Sezona, computes what the current view needs and
    // draws. Without a valid season it returns and leaves the grid as it is.
    const int kod = Soutez();
    if (kod <= 0)
        return;
    NactiSezonu(Ses(), kod, Sezona);
    // Decides whether the series view fills its draw columns; a season with overtime fills them
    // even if its own Tip0 is off.
    Tip0 = Sezona.Tip0 || Sezona.Prodlouzeni;
    VypocetTabulky(Ses()).Kontext.Tip0 = Ses().Settings.Tip0;
    const int s = StrankaIndex();
    const int filtrCast = !Panel->isHidden() && Filtry->count() >= 2 ? Filtry->currentData().toInt() : 0;
    // Attendance is added to teams that already have a table, so the table has to be ready before
    // SpoctiDivaky runs.
    if (s == StrDivaci || s == StrDivakuNaZapas) {
        if (!TedSpocteno)
            prepocitej();
        SpoctiDivaky();
    } else if (s == StrPolovina) {
        // The part table goes into the same team buffer, so the buffer can no longer pass for a
        // normal table. With the flag cleared, the next view that needs one computes it afresh.
        // The first-goal views below do the same.
        TedSpocteno = false;
        nastavKontext();
        VypocetTabulky(Ses()).TabulkaCasti(*BufPomTymy, kod, Polocas->value(), filtrCast);
    } else if (s == StrDali1 || s == StrDostali1) {
        nastavKontext();
        VypocetTabulky(Ses()).TabulkaPrvnihoGolu(*BufPomTymy, kod, s);
        TedSpocteno = false;
    } else if (s == StrFavorite && !FSpocteny) {
        // SpoctiFavority draws by itself or switches to another view, hence the return. Once
        // FSpocteny is set this branch is skipped and the buffer is drawn as it stands.
        TedSpocteno = false;
        SpoctiFavority(true);
        return;
    } else if (JeStrankaHodnoceni()) {
        // An averaged rating is divided by the matches played, so the table with its match counts
        // has to come before the ratings.
        if (!TedSpocteno)
            prepocitej();
        SpoctiHodnoceniTymu();
    } else if (s == StrStandard || s == StrSerie || s == StrPrehled || JeStrankaPosledni()) {
        if (!TedSpocteno)
            prepocitej();
    }
    // CoRozh has to be filled from the season before ZobrazTabulku, which passes it to
    // SeradTabulku.
    RozbalRozhoduje(Sezona.Hodnoceni, CoRozh);
    CoRozh.VzajemneVenku = Sezona.Det != 0;
    ZobrazTabulku(*BufPomTymy, Sezona.Prodlouzeni);
}

void TPoradiTymu::NaplnProstredi(bool Prostredi, int Index)
{
    // The former state of the flag is restored at the end instead of simply clearing it, because
    // Inicializuj calls this while it is muting the combos itself.
    const bool ticho = NezobrazujTymy;
    NezobrazujTymy = true;
    CBProstredi->clear();
    if (Prostredi)
        CBProstredi->addItems({QStringLiteral("Celkem"), QStringLiteral("Doma"), QStringLiteral("Venku")});
    else
        CBProstredi->addItem(QStringLiteral("Celkem"));
    // When the list shrinks from three entries to one, a former index of 2 is clamped to 0.
    CBProstredi->setCurrentIndex(std::clamp(Index, 0, CBProstredi->count() - 1));
    NezobrazujTymy = ticho;
}

// Fills the list and selects the entry without drawing; the cleared flag makes the next redisplay
// compute the table again.
void TPoradiTymu::NastavProstredi(int Prostredi)
{
    TSezonaTabulky s;
    NactiSezonu(Ses(), Soutez(), s);
    NaplnProstredi(s.Prostredi, Prostredi);
    TedSpocteno = false;
}

void TPoradiTymu::TabulkaCanSort(int Sloupec)
{
    // Column 0 holds the row numbers and is no sort key. In the Poslední view the columns after 8
    // repeat headers such as 4V, and since sorting goes by header text they could not be told
    // apart.
    if (Sloupec <= 0 || (JeStrankaPosledni() && Sloupec > 8))
        return;
    Setrizeno = Sloupec;
    AktualTabulka();
}

// Draws the given buffer: clears the old rows, sets the columns for the view, settles the sort
// column, sorts, and writes one row for each team that passes the filter. The grid is held in an
// update throughout, so that the half-built state is not painted.
void TPoradiTymu::ZobrazTabulku(TBufTymy& Tymy, bool Prodlouzeni)
{
    Q_UNUSED(Prodlouzeni);
    Tabulka->beginUpdate();
    Tabulka->setRowCount(std::max(2, Tymy.TymuSOuteze + 1));
    OdOznac();
    // Texts and objects are cleared while the old columns still stand, because the new layout may
    // leave cells unwritten that held values before.
    for (int r = 1; r < Tabulka->rowCount(); ++r)
        for (int c = 0; c < Tabulka->colCount(); ++c) {
            Tabulka->setCell(c, r, QString());
            Tabulka->setObject(c, r, 0);
        }
    // The header text has to be saved before NastavSloupce rewrites the header row.
    const QString staryNadpis = Setrizeno > 0 && Setrizeno < Tabulka->colCount() ? Tabulka->cells(Setrizeno, 0)
                                                                                   : QString();
    int P = 0, Q = 0;
    NastavSloupce(P, Q);
    // The sort column follows its header; else "Body", "x" or "++" (any column of three).
    if (!staryNadpis.isEmpty()) {
        // The search goes from right to left and stops at the first match, so of several equal
        // headers the rightmost one wins.
        for (int c = Tabulka->colCount() - 1; c >= 1; --c)
            if (Tabulka->cells(c, 0) == staryNadpis) {
                Setrizeno = c;
                break;
            }
        // The old number now belongs to a different header, so it is dropped and the default below
        // is chosen. A number past the new last column leads to the default as well.
        if (Setrizeno < Tabulka->colCount() && Tabulka->cells(Setrizeno, 0) != staryNadpis)
            Setrizeno = 0;
    }
    if (Setrizeno <= 0 || Setrizeno >= Tabulka->colCount()) {
        Setrizeno = 1;
        // The loop goes on after a match, so the last fitting column wins. With three columns that
        // is column 2 whatever its header, and if nothing fits column 1 remains.
        for (int c = 1; c < Tabulka->colCount(); ++c) {
            const QString h = Tabulka->cells(c, 0);
            if (Tabulka->colCount() == 3 || h == QStringLiteral("Body") || h == QStringLiteral("x") ||
                h == QStringLiteral("++"))
                Setrizeno = c;
        }
    }
    // Set again here because the sort column may just have changed and the context carries its
    // header to SeradTabulku.
    nastavKontext();
    TVypocetTabulky& v = VypocetTabulky(Ses());
    v.SeradTabulku(Tymy, CoRozh, true, true);
    std::vector<int> poradi;  // team codes in table order
    // The ratings order is laid over the normal ranking, so teams with equal ratings keep their
    // order from the table.
    if (JeStrankaHodnoceni()) {
        seradPodleHodnoceni();
    }
    for (const PomRadek& r : v.PomGrid)
        poradi.push_back(r.Kod);
    // Code of the same competition one season earlier, from which ZapisRadekTymu takes the mark
    // behind the name. It stays 0 if the switch is off, and then no mark is added.
    int minSezona = 0;
    if (AZobrazMinSezonu->isChecked())
        minSezona = CompetitionSeasonCode(Ses(), Sezona.Liga, Sezona.Sout, Sezona.Sezona - 1);
    // The teams of a chosen group are marked in the buffer so that the row filter below can test
    // VeSkupine. Without a group the value is -1 and the test is skipped.
    const int skupina = Filtry->currentIndex() > 0 ? ZkusJinouSoutez() : -1;
    if (skupina > 0)
        Tymy.OznacTymySkup(skupina, Tymy.NactenyTymyZeSouteze);
    const int env = std::clamp(CBProstredi->currentIndex(), 0, 2);
    // Rows: the ranking's places; teams it left out (forced places) by their place.
    std::vector<std::pair<int, JedenTym*>> radky;
    // Collects the teams with their sort keys. In the ratings view the key is the position in the
    // sorted ranking plus one; otherwise, or if the ranking lacks the team, it is the place stored
    // for the chosen environment. Teams without statistics are left out.
    ZaTymy(Tymy, [&](JedenTym& t) {
        if (!TymSeStatistikou(t))
            return;
        const StatistikaProstredi& B = t.Statistika->Bil[env];
        if (skupina > 0 && !t.VeSkupine &&
            !(Sezona.Sout == 32772 && Sezona.Sezona == 2006 && Filtry->currentIndex() == 1 && B.Zapasu > 0))
            return;
        const auto it = std::find(poradi.begin(), poradi.end(), t.Kod);
        const int klic = JeStrankaHodnoceni() && it != poradi.end() ? int(it - poradi.begin()) + 1 : B.Poradi;
        radky.push_back({klic, &t});
    });
    // The sort is stable, so teams that share a place stay in the order in which they were
    // collected.
    std::stable_sort(radky.begin(), radky.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int radek = 0;
    for (const auto& [klic, t] : radky) {
        ++radek;
        if (radek >= Tabulka->rowCount())
            Tabulka->setRowCount(radek + 1);
        ZapisRadekTymu(*t->Statistika, t->Statistika->Bil[env], radek, t->Nazev, t->Kod, minSezona, P, Q);
    }
    RadkuTymu = radek;
    // The first row count was an estimate from TymuSOuteze. Now the surplus rows are cut off,
    // while one row below the header remains even if no team was written.
    Tabulka->setRowCount(std::max(2, radek + 1));
    // The numbers count the rows shown and not the stored places, so a filtered group starts at 1
    // and teams sharing a place get consecutive numbers.
    for (int r = 1; r < Tabulka->rowCount(); ++r)
        Tabulka->setCell(0, r, QString::number(r) + QLatin1Char('.'));
    // Automatic widths can be measured only now that the rows are filled. With MaxSir off,
    // NastavSloupce has already loaded the stored widths.
    if (Ses().Settings.MaxSir)
        AutoSizeGridColumns(*Tabulka);
    Tabulka->endUpdate();
    Tabulka->viewport()->update();
}

void TPoradiTymu::seradPodleHodnoceni()
{
    TVypocetTabulky& v = VypocetTabulky(Ses());
    // Rating 1 stands in column 2, so the rating's number is the column less one. With the name
    // column as sort column k is 0, and the normal ranking stays untouched.
    const int k = Setrizeno - 1;
    if (k < 1 || k > PocetHodn)
        return;
    const int env = std::clamp(CBProstredi->currentIndex(), 0, 2);
    // A team without ratings, or with a list too short for this one, counts as 0. With averages
    // on, the sum is divided by the matches in the chosen environment: 15 in 6 matches gives 2.5,
    // and no matches gives 0 instead of a division by zero.
    auto hodnota = [&](int kod) {
        const auto it = Hodnoceni.constFind(kod);
        if (it == Hodnoceni.constEnd() || int(it->at(env).size()) < k)
            return 0.0;
        double h = it->at(env)[size_t(k - 1)];
        if (CBPrumer->isChecked()) {
            JedenTym* t = BufPomTymy->VratInfoOTymuPodleKodu(kod);
            const int z = t && t->Statistika ? t->Statistika->Bil[env].Zapasu : 0;
            h = z > 0 ? h / z : 0;
        }
        return h;
    };
    // HodnVzest is indexed from 1 like the rating numbers, while the list of values per team
    // starts at 0, hence the k - 1 above.
    const bool vzestupne = HodnVzest[size_t(k)];
    std::stable_sort(v.PomGrid.begin(), v.PomGrid.end(), [&](const PomRadek& a, const PomRadek& b) {
        return vzestupne ? hodnota(a.Kod) < hodnota(b.Kod) : hodnota(a.Kod) > hodnota(b.Kod);
    });
}

// Sets headers and widths for the view and hands P and Q back for ZapisRadekTymu, which subtracts
// them to find its columns. P is 2 while the two overtime columns are absent and Q is 1 while the
// Síla column is absent; the standard layout lowers them to 0 when the columns are shown.
void TPoradiTymu::NastavSloupce(int& P, int& Q)
{
    const int s = StrankaIndex();
    const QFontMetrics fm(Tabulka->font());
    auto sirka = [&](const char* t) { return fm.horizontalAdvance(QString::fromLatin1(t)) + 4; };
    QStringList h;
    QList<int> w;
    P = 2;
    Q = 1;
    if (JeStrankaPosledni()) {
        // Columns 0 to 8 hold the total and 9 to 11 the last six matches. Home with its last four
        // takes 12 to 19, and away likewise 20 to 27. ZapisRadekTymu writes by these numbers, so
        // both places have to change together.
        h = {".", "Tým", "Záp", "+", "=", "-", "Dali", "Dost", "Body", "6V", "6R", "6P", "D+", "D=", "D-", "DDali",
             "DDost", "4V", "4R", "4P", "V+", "V=", "V-", "VDali", "VDost", "4V", "4R", "4P"};
        for (int c = 0; c < h.size(); ++c)
            w << (c < 2 ? 30 : 23);
        w[2] = 45;
        // These are the three columns of goals against, which need more room for their colon.
        w[7] = w[16] = w[24] = 30;
    } else if (JeStrankaHodnoceni()) {
        h = {QStringLiteral("."), QStringLiteral("Tým")};
        w = {30, 35};
        // Rating k goes into column k + 1; the rating arrays are read from index 1.
        for (int k = 1; k <= PocetHodn; ++k) {
            h << TXTHodn[size_t(k)];
            w << (JeReal[size_t(k)] ? 90 : 60);
        }
    } else if (s == StrSerie && NejSerie->isChecked()) {
        h = {".", "Tým", "x", "série", "#"};
        w = {30, 120, 30, 90, 30};
    } else if (s == StrSerie) {
        h = {".", "Tým", "Záp", "++", "Ne -", "==", "Ne =", "Ne +", "--", "Nedost", "Nedal", "#"};
        for (int c = 0; c < h.size(); ++c)
            w << (c < 2 ? 30 : 30);
    } else if (s == StrPolovina || s == StrDali1 || s == StrDostali1) {
        h = {".", "Tým", "Záp", "+", "=", "-", "Dali", "Dost", "Úsp.", "Body"};
        for (int c = 0; c < h.size(); ++c)
            w << 22;
        w[6] = w[9] = sirka("888 ");
        w[7] = sirka(":888 ");
        w[8] = sirka("100%");
    } else if (s == StrPrehled) {
        h = {".", "Tým", "D+", "D=", "D-", "V+", "V=", "V-", "C+", "C=", "C-", "Body"};
        for (int c = 0; c < h.size(); ++c)
            w << 23;
        // Columns 5 and 8 open the away and the total group, and their extra width sets the groups
        // apart.
        w[5] = w[8] = 35;
    } else {
        // The standard layout with its optional columns.
        const bool prodl = Sezona.Prodlouzeni && AZobrazitProdlouzeni->isChecked();
        const bool usp = AZobrazitUspesnost->isChecked();
        // Three environment entries mean that the season distinguishes home and away, and the
        // column appears for the total alone. ZapisRadekTymu repeats this condition; if the two
        // differed, the cells after it would slip by one column.
        const bool prav = CBProstredi->currentIndex() == 0 && CBProstredi->count() == 3 && ABodyPravdy->isChecked();
        const bool sila = Sezona.Tipovat && Sezona.ZadatDatum && AZobrazSilu->isChecked();
        P = prodl ? 0 : 2;
        Q = sila ? 0 : 1;
        h = {".", "Tým", "Záp", "+", "=", "-"};
        if (prodl)
            h << QStringLiteral("+P") << QStringLiteral("-P");
        h << QStringLiteral("Dali") << QStringLiteral("Dost");
        const int poDost = h.size();
        if (usp)
            h << QStringLiteral("Úsp.");
        if (prav)
            h << QStringLiteral("Prav");
        if (sila)
            h << QStringLiteral("Síla");
        h << QStringLiteral("Body");
        if (AZobrazTipy->isChecked() && AZobrazTipy->isEnabled())
            h << QStringLiteral("T Poč") << QStringLiteral("Vy");
        if (s == StrDivaci)
            h << QStringLiteral("Diváků");
        if (s == StrDivakuNaZapas)
            h << QStringLiteral("Div./z.");
        if (s == StrStandard && CBPoslZap->isChecked())
            for (int i = 1; i <= 6; ++i)
                h << QString::number(i);
        for (int c = 0; c < h.size(); ++c)
            w << 22;
        w[0] = 30;
        w[1] = 120;
        // The goals are looked up by header, because the overtime columns push them from column 6
        // to column 8.
        const int dali = h.indexOf(QStringLiteral("Dali"));
        w[dali] = sirka("888 ");
        w[dali + 1] = sirka(":888 ");
        const int dalsi[] = {33, 27, 27};
        // The widths go to whatever follows Dost, so with the optional columns off the first one
        // falls to Body. Columns with a fixed width of their own are corrected in the loop below.
        for (int i = 0; i < 3 && poDost + i < h.size(); ++i)
            w[poDost + i] = dalsi[i];
        for (int c = 0; c < h.size(); ++c) {
            const QString& x = h[c];
            if (x == QStringLiteral("+P") || x == QStringLiteral("-P"))
                w[c] = 19;
            else if (x == QStringLiteral("T Poč") || x == QStringLiteral("Vy"))
                w[c] = 22;
            else if (x == QStringLiteral("Diváků") || x == QStringLiteral("Div./z."))
                w[c] = 40;
            else if (x.size() == 1 && x[0].isDigit())
                w[c] = 8;
        }
    }
    if (w.size() > 1 && w[1] < 100 && !JeStrankaHodnoceni())
        w[1] = 120;
    Tabulka->setColCount(int(h.size()));
    for (int c = 0; c < h.size(); ++c) {
        Tabulka->setCell(c, 0, h[c]);
        // In the ratings view the header cell also carries the rating's id from IDHodn; in the
        // other views its object is 0.
        Tabulka->setObject(c, 0, JeStrankaHodnoceni() && c >= 2 ? IDHodn[size_t(c - 1)] : 0);
        // The default widths were measured for a smaller font: a header always fits.
        Tabulka->setColWidth(c, std::max(w[c], fm.horizontalAdvance(h[c]) + 8));
    }
    if (!Ses().Settings.MaxSir)
        LoadGridColumnWidths(*Tabulka, QStringLiteral("Tabulka"));
}

// Returns the plain name unless links are switched on and an address is stored for the team. The
// query runs once for each row written while links are on.
QString TPoradiTymu::odkazTymu(int Kod, const QString& Nazev) const
{
    if (!MOdkazy->isChecked() || !Ses().Data)
        return Nazev;
    const QVariant url = Ses().Data->DBZon.scalar(
        QStringLiteral("SELECT URL FROM Odkazy WHERE Co = 1 AND Kod = ? ORDER BY Co, Kod, ID LIMIT 1"), {Kod});
    QString adresa = url.toString().trimmed();
    if (adresa.isEmpty())
        return Nazev;
    // Imported packs bring the addresses: only web addresses become links, and escaped. An
    // address without a scheme gets "http://"; any other scheme stays plain text.
    static const QRegularExpression schema(QStringLiteral("^([A-Za-z][A-Za-z0-9+-]*):"));
    // The pattern allows no dot in a scheme, so a dotted host name followed by a port is not
    // mistaken for one and gets the prefix below.
    const QRegularExpressionMatch m = schema.match(adresa);
    if (m.hasMatch()) {
        const QString jake = m.captured(1).toLower();
        if (jake != QStringLiteral("http") && jake != QStringLiteral("https"))
            return Nazev;
    } else {
        adresa = QStringLiteral("http://") + adresa;
    }
    // NazevZBunky recognises a link by how this text begins, so a change to the opening has to be
    // made there too.
    return QStringLiteral("<a href=\"") + adresa.toHtmlEscaped() + QStringLiteral("\">") + Nazev.toHtmlEscaped() +
           QStringLiteral("</a>");
}

void TPoradiTymu::ZapisRadekTymu(const StatistikaTymu& Stat, const StatistikaProstredi& B, int Radek,
                                 const QString& Nazev, int Kod, int MinSezona, int P, int Q)
{
    QString jmeno = odkazTymu(Kod, Nazev);
    if (MinSezona > 0 && Ses().Data) {
        // The mark is the team's place in the season before. A - is turned into + if this
        // competition has level 2 or a higher number and the team played in a better one then. An
        // empty mark adds nothing to the name.
        QString znacka = Ses().Data->VratPoradiTymuK(MinSezona, Kod);
        if (znacka == QStringLiteral("-") && Sezona.Uroven >= 2 &&
            Ses().Data->BylVLepsiSoutezi(Sezona.Liga, Sezona.Sezona - 1, Kod, Sezona.Uroven))
            znacka = QStringLiteral("+");
        if (!znacka.isEmpty())
            jmeno += QStringLiteral(" (") + znacka + QLatin1Char(')');
    }
    // A column number outside the current layout is ignored, so such a value is dropped and the
    // grid is left alone.
    auto bunka = [&](int c, const QString& t) {
        if (c >= 0 && c < Tabulka->colCount()) {
            Tabulka->setCell(c, Radek, t);
            Tabulka->setObject(c, Radek, c);
        }
    };
    // Cells carry their column number as object. Column 1 gets the team code instead, by which
    // OznacTym and VratIdxVTabulce find the row.
    for (int c = 0; c < Tabulka->colCount(); ++c)
        Tabulka->setObject(c, Radek, c);
    Tabulka->setCell(1, Radek, jmeno);
    Tabulka->setObject(1, Radek, Kod);
    const int s = StrankaIndex();
    // P is 0 only if NastavSloupce has put in the two overtime columns, so it doubles as the sign
    // for them.
    const bool prodlouzeni = P == 0;
    // OdlisPP is false here, so wins and defeats in overtime are counted in V and Pr with the
    // ordinary ones.
    auto vratPosl = [&](int kde, int kolik, int& V, int& R, int& Pr) {
        int vp = 0, pp = 0, dal = 0, dos = 0;
        VratPoslTymu(false, kde, kolik, Kod, V, R, Pr, vp, pp, dal, dos, -1, -1);
    };
    if (JeStrankaPosledni()) {
        const StatistikaProstredi* b = Stat.Bil;
        const QStringList c = {cislo(b[0].Zapasu), cislo(b[0].Vyher), cislo(b[0].Remiz), cislo(b[0].Proher),
                               cislo(b[0].Dali), QStringLiteral(": ") + cislo(b[0].Dostali), cislo(b[0].Bodu)};
        for (int i = 0; i < c.size(); ++i)
            bunka(2 + i, c[i]);
        int V, R, Pr;
        vratPosl(0, 6, V, R, Pr);
        bunka(9, cislo(V));
        bunka(10, cislo(R));
        bunka(11, cislo(Pr));
        for (int e = 1; e <= 2; ++e) {
            // Home starts at column 12 and away at column 20, matching the header list in
            // NastavSloupce; the same index e also tells VratPoslTymu which matches to take.
            const int z = e == 1 ? 12 : 20;
            bunka(z, cislo(b[e].Vyher));
            bunka(z + 1, cislo(b[e].Remiz));
            bunka(z + 2, cislo(b[e].Proher));
            bunka(z + 3, cislo(b[e].Dali));
            bunka(z + 4, QStringLiteral(": ") + cislo(b[e].Dostali));
            vratPosl(e, 4, V, R, Pr);
            bunka(z + 5, cislo(V));
            bunka(z + 6, cislo(R));
            bunka(z + 7, cislo(Pr));
        }
        return;
    }
    if (JeStrankaHodnoceni()) {
        const int env = std::clamp(CBProstredi->currentIndex(), 0, 2);
        const auto it = Hodnoceni.constFind(Kod);
        for (int k = 1; k <= PocetHodn; ++k) {
            // A rating the team has no value for counts as 0. A team without matches shows 0
            // whatever its list holds, which also keeps the average from dividing by zero.
            double h = it != Hodnoceni.constEnd() && int(it->at(env).size()) >= k ? it->at(env)[size_t(k - 1)] : 0;
            QString t;
            if (B.Zapasu == 0)
                t = QStringLiteral("0");
            else if (CBPrumer->isChecked())
                t = dveDesetinna(h / B.Zapasu);
            else
                t = JeReal[size_t(k)] ? dveDesetinna(h) : QString::number(qRound64(h));
            bunka(k + 1, t);
        }
        return;
    }
    // Looks up the team's place on the context's date, or today if no date function is set. It
    // also leaves the place in PomPoradi of the team's own record, although the record came in as
    // const. A place of 0 gives an empty cell.
    auto poradiDnes = [&]() {
        int misto = 0;
        if (Ses().Data)
            misto = VratPoradiTymu(Ses(), Soutez(), Kod, VypocetTabulky(Ses()).Kontext.Dnes ? VypocetTabulky(Ses()).Kontext.Dnes()
                                                                                       : Today(),
                                         999, true);
        const_cast<StatistikaProstredi&>(B).PomPoradi = static_cast<int16_t>(misto);
        return misto > 0 ? cislo(misto) : QString();
    };
    if (s == StrSerie && NejSerie->isChecked()) {
        bunka(2, cislo(B.NejdelsiSerie) + QStringLiteral(" x"));
        // The order settles ties. If the longest series is 4 and both the winning and the unbeaten
        // run are 4, the text names the wins because they come first.
        const std::pair<uint8_t, const char*> serie[] = {
            {B.SerieVyher, "vyhráli"}, {B.SerieBezProhry, "neprohráli"}, {B.SerieRemiz, "remizovali"},
            {B.SerieBezRemizy, "neremizovali"}, {B.SerieBezVyhry, "nevyhráli"}, {B.SerieProher, "prohráli"}};
        QString text;
        for (const auto& [hodnota, jmenoSerie] : serie)
            if (hodnota == B.NejdelsiSerie) {
                text = QString::fromUtf8(jmenoSerie);
                break;
            }
        bunka(3, text);
        bunka(4, poradiDnes());
        return;
    }
    if (s == StrSerie) {
        // Shows the running series and the longest one together, such as 3/7.
        auto serie = [](int cur, int max) { return cislo(cur) + QLatin1Char('/') + cislo(max); };
        bunka(2, cislo(B.Zapasu));
        bunka(3, serie(B.SerieVyher, B.MaxSerieVyher));
        bunka(4, serie(B.SerieBezProhry, B.MaxSerieBezProhry));
        bunka(5, Tip0 ? serie(B.SerieRemiz, B.MaxSerieRemiz) : QString());
        bunka(6, Tip0 ? serie(B.SerieBezRemizy, B.MaxSerieBezRemizy) : QString());
        bunka(7, serie(B.SerieBezVyhry, B.MaxSerieBezVyhry));
        bunka(8, serie(B.SerieProher, B.MaxSerieProher));
        bunka(9, serie(B.SerieNedostali, B.MaxSerieNedostali));
        bunka(10, serie(B.SerieNedali, B.MaxSerieNedali));
        bunka(11, poradiDnes());
        return;
    }
    if (s == StrPolovina || s == StrDali1 || s == StrDostali1) {
        // The number of matches is summed from the three results of the part and not taken from
        // Zapasu, so the two can differ.
        bunka(2, cislo(B.CastVyher + B.CastRemiz + B.CastProher));
        bunka(3, cislo(B.CastVyher));
        bunka(4, cislo(B.CastRemiz));
        bunka(5, cislo(B.CastProher));
        bunka(6, cislo(B.CastDali));
        bunka(7, QStringLiteral(":") + cislo(B.CastDostali));
        bunka(8, cislo(B.CastUspesnost) + QLatin1Char('%'));
        bunka(9, cislo(B.CastBodu));
        return;
    }
    if (s == StrPrehled) {
        const StatistikaProstredi* b = Stat.Bil;
        int c = 2;
        // Home, away, total: the order of the D, V and C headers in NastavSloupce.
        for (int e : {1, 2, 0}) {
            bunka(c++, cislo(b[e].Vyher));
            bunka(c++, cislo(b[e].Remiz));
            bunka(c++, cislo(b[e].Proher));
        }
        bunka(c, cislo(b[0].Bodu));
        return;
    }
    // Standard layout: the optional columns shift the later ones left.
    const bool usp = AZobrazitUspesnost->isChecked();
    const bool prav = CBProstredi->currentIndex() == 0 && CBProstredi->count() == 3 && ABodyPravdy->isChecked();
    // Like Q, u and pr are 1 for a hidden column, so subtracting them moves the later columns left
    // by one each.
    const int u = usp ? 0 : 1;
    const int pr = prav ? 0 : 1;
    const bool jakoRemiza = VypocetTabulky(Ses()).ProdlouzeniJeRemiza || Sezona.ProdlouzeniJeRemiza;
    bunka(2, cislo(B.Zapasu));
    // With the overtime columns shown, overtime wins stand in column 6 and are left out here. With
    // them hidden they are added to the wins, unless overtime counts as a draw. Defeats below
    // follow the same rule.
    bunka(3, cislo(prodlouzeni || jakoRemiza ? B.Vyher : B.Vyher + B.VyherP + B.VyherPJakoRemiz));
    // With the overtime columns shown, draws that were decided in overtime move there: 5 draws
    // with 1 such win and 2 such defeats leave 2. If the season's Tip0 is off the cell stays
    // empty.
    bunka(4, !Sezona.Tip0 ? QString()
                          : cislo(prodlouzeni ? B.Remiz - B.VyherPJakoRemiz - B.ProherPJakoRemiz : B.Remiz));
    bunka(5, cislo(prodlouzeni || jakoRemiza ? B.Proher : B.Proher + B.ProherP + B.ProherPJakoRemiz));
    if (prodlouzeni) {
        bunka(6, cislo(B.VyherP + B.VyherPJakoRemiz));
        bunka(7, cislo(B.ProherP + B.ProherPJakoRemiz));
    }
    bunka(8 - P, cislo(B.Dali));
    bunka(9 - P, QStringLiteral(":") + cislo(B.Dostali));
    if (usp)
        bunka(10 - P, cislo(B.Uspesnost) + QLatin1Char('%'));
    if (prav)
        bunka(11 - P - u, (B.BodyPravdy > 0 ? QStringLiteral("+") : QString()) + cislo(B.BodyPravdy));
    if (Q == 0)
        bunka(12 - P - u - pr, cislo(B.Sila));
    // With the optional columns hidden this is 13 - 2 - 1 - 1 - 1 = 8. With overtime and the
    // success rate shown it is 13 - 0 - 0 - 1 - 1 = 11.
    const int body = 13 - P - u - pr - Q;
    bunka(body, cislo(B.Bodu));
    int dalsi = body + 1;
    if (AZobrazTipy->isChecked() && AZobrazTipy->isEnabled()) {
        bunka(dalsi++, cislo(B.UspProgramu) + QLatin1Char('%'));
        bunka(dalsi++, cislo(B.UspUziv) + QLatin1Char('%'));
    }
    if (s == StrDivaci)
        bunka(dalsi, tisice(B.Divaku));
    // The average is cut to a whole number, so 5000 spectators in 3 matches show as 1 666. Without
    // matches the cell stays empty.
    if (s == StrDivakuNaZapas)
        bunka(dalsi, B.Zapasu > 0 ? tisice(B.Divaku / B.Zapasu) : QString());
    if (s == StrStandard && CBPoslZap->isChecked()) {
        int V, R, Pr, VyhP, ProP, Dal, Dos;
        VratPoslTymu(false, 0, 6, Kod, V, R, Pr, VyhP, ProP, Dal, Dos, -1, -1);
        for (int i = 1; i <= 6; ++i) {
            // With 15 columns result 1 goes into column 9 and result 6 into column 14.
            const int c = Tabulka->colCount() - 7 + i;
            QString t;
            if (XV[i])
                t = QStringLiteral("+");
            else if (XR[i])
                t = QStringLiteral("=");
            else if (XP[i])
                t = QStringLiteral("-");
            else if (XPProP[i])
                t = QStringLiteral("-P");
            else if (XPVyhP[i])
                t = QStringLiteral("+P");
            Tabulka->setCell(c, Radek, t);
            // An object other than 0 marks a match not played at home, and barvaBunky paints such
            // cells grey. A place without a match gets one too, but its text is empty, which
            // barvaBunky tests as well.
            Tabulka->setObject(c, Radek, XDom[i] ? 0 : i);
        }
    }
}

// Leaves the last matches of the team's chain in the X arrays, from index 1 on, and sums the first
// Kolik of them into the output values. Kde is 0 for home and away together, 1 for home, and
// another value for away. A further call overwrites the arrays, so the caller has to read them
// before asking for the next team.
void TPoradiTymu::VratPoslTymu(bool OdlisPP, int Kde, int Kolik, int KodTymu, int& V, int& R, int& P, int& VyhP,
                               int& ProP, int& Dal, int& Dos, int ChciCast, int ChciCast1)
{
    XV.fill(0);
    XR.fill(0);
    XP.fill(0);
    XPVyhP.fill(0);
    XPProP.fill(0);
    XDal.fill(0);
    XDos.fill(0);
    XDom.fill(false);
    V = R = P = VyhP = ProP = Dal = Dos = 0;
    // The value -1 stands for the part in LastPlayedPart. A match passes if its part equals either
    // of the two arguments.
    if (ChciCast == -1)
        ChciCast = Ses().LastPlayedPart;
    if (ChciCast1 == -1)
        ChciCast1 = Ses().LastPlayedPart;
    TBufZapasy* buf = &VypocetTabulky(Ses()).BufferSezony(Soutez());
    // In this competition a match counts whatever part it belongs to.
    const bool kazdaCast = Sezona.Sout == 32717;
    for (JedenZapas* z = buf->VratPrvniZTym(KodTymu); z; z = z->DalsiTym) {
        const bool doma = z->Domaci == KodTymu;
        const bool venku = z->Hoste == KodTymu;
        if (!(Kde == 0 ? (doma || venku) : Kde == 1 ? doma : venku))
            continue;
        // Unplayed matches and those that fail the as-of date test are left out, so the results
        // agree with a table seen on an earlier day.
        if (!z->Vysledek.Odehrano || !IsBeforeAsOfDate(Ses(), z->Datum))
            continue;
        if (!kazdaCast && z->Cast.Cast != ChciCast && z->Cast.Cast != ChciCast1)
            continue;
        // Moves the entries up by one and drops the one at the end, so the match visited last in
        // the chain ends up at index 1. Index 0 is not used.
        for (auto* a : {&XV, &XR, &XP, &XPVyhP, &XPProP, &XDal, &XDos}) {
            std::copy_backward(a->begin() + 1, a->end() - 1, a->end());
            (*a)[1] = 0;
        }
        std::copy_backward(XDom.begin() + 1, XDom.end() - 1, XDom.end());
        const int dali = doma ? z->GolD : z->GolH;
        const int dostali = doma ? z->GolH : z->GolD;
        XDal[1] = dali;
        XDos[1] = dostali;
        XDom[1] = doma;
        const bool prodl = z->Vysledek.Prodlouzeni || z->Vysledek.NaPenalty;
        // With OdlisPP set, results from overtime or penalties go into arrays of their own;
        // without it they count as ordinary wins and defeats. A level score is a draw in either
        // case.
        if (dali > dostali)
            (OdlisPP && prodl ? XPVyhP : XV)[1] = 1;
        else if (dali == dostali)
            XR[1] = 1;
        else
            (OdlisPP && prodl ? XPProP : XP)[1] = 1;
    }
    // A larger Kolik is cut to 10. Places that no match has filled hold 0 and add nothing to the
    // sums.
    const int n = std::min(Kolik, 10);
    for (int i = 1; i <= n; ++i) {
        V += XV[i];
        R += XR[i];
        P += XP[i];
        VyhP += XPVyhP[i];
        ProP += XPProP[i];
        Dal += XDal[i];
        Dos += XDos[i];
    }
}

// ---- colours, zones, marking ----------------------------------------------------------------

void TPoradiTymu::barvaBunky(int row, int col, GridCell& cell) const
{
    if (row == 0) {
        cell.fontColor = QColor(255, 255, 255);
        // The sort column stands out in the header; its gradient is cleared so that the plain red
        // shows.
        if (col == Setrizeno) {
            cell.background = QColor(255, 0, 0);
            cell.fontColor = QColor(255, 255, 0);
            cell.gradientFrom = cell.gradientTo = QColor();
        }
        return;
    }
    cell.fontColor = Qt::black;
    cell.background = row == Tabulka->row() || Tabulka->isRowSelected(row) ? kVybrany
                                                                            : QGuiApplication::palette().color(QPalette::Base);
    if (col == Setrizeno)
        cell.font.setBold(true);
    // ZapisRadekTymu gives a result an object other than 0 if the match was not at home. The test
    // for text keeps the cells of teams with fewer than six matches plain.
    if (StrankaIndex() == StrStandard && CBPoslZap->isChecked() && col >= Tabulka->colCount() - 6 &&
        !Tabulka->cells(col, row).isEmpty() && Tabulka->objects(col, row) != 0) {
        cell.background = QColor(128, 128, 128);
        cell.fontColor = QColor(255, 255, 255);
    }
}

// Gives the rows that have a zone line under them, in ascending order. The list is empty for a
// picked set of teams, for the home and away tables, while a season with groups shows them mixed,
// and in views other than the standard one and the overview.
QList<int> TPoradiTymu::ZonoveRadky() const
{
    QList<int> r;
    if (VyberTymuViditelny || CBProstredi->currentIndex() > 0)
        return r;
    if (Filtry->count() > 1 && Filtry->currentIndex() == 0 && !Panel->isHidden())
        return r;
    const int s = StrankaIndex();
    if (s != StrStandard && s != StrPrehled)
        return r;
    if (Panel->isHidden() || Filtry->currentIndex() < 1 || (SkupinaUp <= 0 && SkupinaDown <= 0)) {
        // The number of teams comes from the shared list if that holds this season, because
        // BufPomTymy may have been filled with a single group.
        const int n = Ses().Teams && Ses().Teams->NactenyTymyZeSouteze == Soutez() ? Ses().Teams->TymuSOuteze
                                                                                    : BufPomTymy->TymuSOuteze;
        const TTableZones& z = Ses().Choice.TableZones;
        // With 16 teams, Postup 1, UEFA 3, Baraz 1 and Sestup 2 the lines fall under rows 1, 4, 13
        // and 14. Values of 0 or less and repeated values are dropped, so an empty zone adds no
        // line.
        for (int x : {z.Postup, z.Postup + z.UEFA, n - z.Sestup - z.Baraz, n - z.Sestup})
            if (x > 0 && !r.contains(x))
                r << x;
    } else {
        // Counted from the rows on show: 5 rows including the header with SkupinaDown 1 give row
        // 3, so the line runs above the last team.
        if (SkupinaDown > 0)
            r << Tabulka->rowCount() - 1 - SkupinaDown;
        if (SkupinaUp > 0)
            r << SkupinaUp;
    }
    std::sort(r.begin(), r.end());
    return r;
}

void TPoradiTymu::kresliZony(QPainter& p, int col, int row, const QRect& r)
{
    Q_UNUSED(col);
    if (row <= 0)
        return;
    const QList<int> zony = ZonoveRadky();
    // The painter is saved and restored so that this pen does not carry over into whatever is
    // painted next.
    p.save();
    p.setPen(QPen(Qt::black, 1));
    // The line is drawn at the bottom of the zone row and again at the top of the row below, so it
    // remains when one of the two is repainted without the other.
    if (zony.contains(row))
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (zony.contains(row - 1))
        p.drawLine(r.topLeft(), r.topRight());
    p.restore();
}

void TPoradiTymu::OdOznac()
{
    Tabulka->clearRowSelection();
}

// Adds the team's row to the selection and makes it the current row. Rows marked earlier are not
// cleared here; OdOznac does that.
void TPoradiTymu::OznacTym(int KodTymu)
{
    int posledni = 0;
    for (int r = 1; r < Tabulka->rowCount(); ++r)
        if (Tabulka->objects(1, r) == KodTymu && !Tabulka->cells(1, r).isEmpty()) {
            Tabulka->selectRow(r, true);
            posledni = r;
        }
    if (posledni > 0 && Tabulka->row() != posledni) {
        Tabulka->setCurrentCell(std::max(0, Tabulka->col()), posledni);
        // Selected once more after the move, so that the row is marked whatever the change of the
        // current cell did to the selection.
        Tabulka->selectRow(posledni, true);
    }
}

// Returns 0, the number of the header row, if the team is not shown, so 0 means not found.
int TPoradiTymu::VratIdxVTabulce(int Kod) const
{
    int posledni = 0;
    for (int r = 1; r < Tabulka->rowCount(); ++r)
        if (Tabulka->objects(1, r) == Kod && !Tabulka->cells(1, r).isEmpty())
            posledni = r;
    return posledni;
}

// Cuts off the mark that ZapisRadekTymu appends, together with the blank before it: in Name (3)
// the bracket is at 5, and the first 4 characters give Name. With the switch off no mark was added
// and the text is returned whole.
QString TPoradiTymu::BezPoradi(const QString& TXT) const
{
    if (!AZobrazMinSezonu->isChecked())
        return TXT;
    const int i = TXT.lastIndexOf(QLatin1Char('('));
    return i > 0 ? TXT.left(i - 1) : TXT;
}

QString TPoradiTymu::JmenoRadku(int Radek) const
{
    if (Radek <= 0 || Radek >= Tabulka->rowCount())
        return {};
    // The link is unwrapped first, because the mark stands behind it, outside the linked name.
    return BezPoradi(NazevZBunky(Tabulka->cells(1, Radek)));
}

bool TPoradiTymu::JsouTymyVeSkupine(const QString& Skupina, int T1, int T2)
{
    if (!Ses().Data)
        return false;
    const QVariant kod = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Kod FROM Skupiny WHERE Soutez = ? AND Skupina = ?"),
                                            {Soutez(), Skupina});
    if (!kod.isValid() || kod.isNull())
        return false;
    const int n = Ses().Data->DBZon
                      .scalar(QStringLiteral("SELECT COUNT(DISTINCT KodTymu) FROM SkupTymy WHERE KodSkupiny = ? AND "
                                             "KodTymu IN (?, ?)"),
                              {kod, T1, T2})
                      .toInt();
    // The query counts different teams, so asking for the same team twice has to find 1 and not 2.
    return n == (T1 == T2 ? 1 : 2);
}

// Computes the table for a picked set of teams. It loads the whole season, marks the picked teams
// through VSezone, and sets VyberTymuViditelny for the call so that SpoctiTabulku keeps this
// buffer. The flag is put back before the redisplay, which in the standard view uses the buffer as
// it is because TedSpocteno is set.
void TPoradiTymu::UkazTabVybrane(const QList<int>& Vybrane)
{
    const int kod = Soutez();
    BufPomTymy->NactenyTymyZeSouteze = -1;
    BufPomTymy->NactiTymy(kod);
    ZaTymy(*BufPomTymy, [&](JedenTym& t) { t.VSezone = Vybrane.contains(t.Kod); });
    const bool byl = VyberTymuViditelny;
    VyberTymuViditelny = true;
    SpoctiTabulku(ATabulkaPlayOff->isChecked() ? PLAYO : NORMALNE, false, kod);
    VyberTymuViditelny = byl;
    AktualTabulka();
}

// ---- attendance and ratings -----------------------------------------------------------------

void TPoradiTymu::SpoctiDivaky()
{
    // Takes the part of the chosen entry while the group bar is in use, else 0. The limit on
    // rounds is passed along too, and the leading colons on the call pick the free function of the
    // same name.
    const int cast = !Panel->isHidden() && Filtry->count() >= 2 ? Filtry->currentData().toInt() : 0;
    ::SpoctiDivaky(Ses(), *BufPomTymy, Soutez(), cast, OOmezKol, OOdKol, ODoKol);
}

// Fills CBHodn with the ratings of this sport that have stored rows for the season. It reads
// Sezona, so the season must be loaded before, and FormActivate uses the resulting count to decide
// on the ratings entry.
void TPoradiTymu::NactiDruhyHodnoceni()
{
    CBHodn->clear();
    if (!Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT h.Kod, h.Nazev FROM Hodn h WHERE h.KodSport = ? AND EXISTS (SELECT 1 FROM STabHrac s "
                            "WHERE s.Co = h.Kod AND s.Soutez = ? AND s.Ceho = 2) ORDER BY h.Nazev"));
    q.setParams({Sezona.Sport, Sezona.Kod});
    q.open();
    for (; !q.eof(); q.next())
        CBHodn->addItem(q.field(QStringLiteral("Nazev")).asString(), q.field(QStringLiteral("Kod")).asInt());
    if (CBHodn->count() > 0) {
        CBHodn->setCurrentIndex(0);
        CBHodn->setToolTip(CBHodn->itemText(0));
    }
}

void TPoradiTymu::SpoctiHodnoceniTymu()
{
    // The free function does the work, and its results are moved into the members that
    // NastavSloupce, seradPodleHodnoceni and ZapisRadekTymu read. In the ratings view it therefore
    // has to run before ZobrazTabulku.
    THodnoceniTymu h = ::SpoctiHodnoceniTymu(Ses(), Sezona, *BufPomTymy, CBIProti->isChecked());
    PocetHodn = h.PocetHodn;
    IDHodn = std::move(h.IDHodn);
    TXTHodn = std::move(h.TXTHodn);
    JeReal = std::move(h.JeReal);
    HodnVzest = std::move(h.HodnVzest);
    Hodnoceni = std::move(h.Hodnoceni);
    if (!h.Znacka.isEmpty())
        setCaption(h.Znacka);
}

// ---- the program's one window ---------------------------------------------------------------

void CreateLeagueTableWindow(QWidget* owner)
{
    // A second call returns here, so the existing window, the callback and the registrations stay
    // as they are.
    if (jedineOkno)
        return;
    jedineOkno = new TPoradiTymu(owner);
    PoradiTymuOkno = jedineOkno;
    // The callback just raises the flag, and the table is computed at the next FormActivate. Its
    // null test covers a window that has been destroyed while the callback is still set.
    SousedeSoutezi.PrepoctiTabulku = [] {
        if (jedineOkno)
            jedineOkno->Prepocti = true;
    };
    RegisterLeagueTableForms();
}

void DestroyLeagueTableWindow()
{
    // The callback is removed together with the window, and clearing both pointers lets
    // CreateLeagueTableWindow build a new window later.
    delete jedineOkno;
    jedineOkno = nullptr;
    PoradiTymuOkno = nullptr;
    SousedeSoutezi.PrepoctiTabulku = nullptr;
}

// Runs when the league table window is created, so the windows opened from it have their factories
// by then. The form under PavoukFormNumber is not among these, which is why Inicializuj asks
// whether it is registered before enabling its action.
void RegisterLeagueTableForms()
{
    RegisterVyberZapasuForm();
    RegisterZapasyTymuForm();
    RegisterKalendarTymuForm();
    RegisterKrizovaTabulkaForm();
    RegisterBilanceSoutForm();
    RegisterDvaProtiForm();
    RegisterZadPoradiForm();
    RegisterTabulkaStrelcuForm();
    RegisterStatistikaSoutezeForm();
    RegisterOSezoneForm();
    // The long view: all-time table, placings, season charts.
    RegisterHistorickaTabulkaForm();
    RegisterUmisteniForm();
    RegisterGrafyForm();
    RegisterPrehlVyslForm();
    RegisterTabSerialuForm();
}
