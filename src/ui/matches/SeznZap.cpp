/*
 * Lists the matches of the current season in a grid, narrowed by team, group, round, date,
 * outcome, part and tip, with counters, odds and a tip summary beside it. Inicializuj reads the
 * season's settings and limits and refills the boxes, then OmezZapasy walks the match buffer in
 * date order, filters, lets vyplnRadek fill the rows and sums the counters. Filter controls lead
 * back to OmezZapasy, which builds the rows anew. MinSoutez holds the season prepared and
 * ZnovuTiskni asks for a redraw; ObnovSeznam reads both to choose between full preparation, a
 * redraw and nothing. NastavSloupce has to run before rows are filled, since it assigns the column
 * numbers they are written to.
 */
#include "ui/matches/SeznZap.h"
#include "ui/common/ObnovaOken.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Interv.h"
#include "ui/common/Kola.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "ui/common/Openers.h"
#include "ui/odds/OddsOpeners.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/common/WindowPlacement.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "domain/standings/PoradiKDatu.h"
#include "store/Nastaveni.h"
#include "store/NastaveniTipu.h"
#include "platform/ui/WaitCursor.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// Follows the menu mark for odds when the list is prepared, shown or activated, and is cleared
// when the window closes or is destroyed. kurzyClick compares it with the mark to decide whether
// the matches must be read again.
bool MatchListOdds = false;

namespace {

// The entry for all teams is added with code 0, so KodTymu == 0 means that no team is chosen.
const QString AllTeams = QStringLiteral("--- Všechny ---");
const QString AllGroups = QStringLiteral("--- Vše ---");
const QString StoreSection = QStringLiteral("SeznamZapasu");

QString settingsPath()
{
    return ztext::joinPath(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini"));
}

// A date in a Delphi date pattern of d, dd, m, mm, yy, yyyy and literal text.
QString formatDatePattern(const QString& pattern, double day)
{
    if (pattern.isEmpty())
        return ztext::formatDate(day);
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(day, y, m, d);
    QString out;
    // A run of the same letter, in either case, is taken as one piece and its length picks the
    // form. For day 7 of month 3, "d.m." gives 7.3. and "dd.mm." gives 07.03.; the year 1998 is
    // written 98 for one or two y and in full from three on. Other characters are copied as they
    // stand.
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        if (c == QLatin1Char('d'))
            out += n >= 2 ? QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) : QString::number(d);
        else if (c == QLatin1Char('m'))
            out += n >= 2 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m);
        else if (c == QLatin1Char('y'))
            out += n >= 3 ? QString::number(y) : QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0'));
        else
            out += pattern.mid(i, n);
        i += n;
    }
    return out;
}

// The time is a fraction of a day: 0.3125 gives 7:30. The hour is not padded and the seconds are
// dropped.
QString timeText(double cas)
{
    int h = 0, m = 0, s = 0, ms = 0;
    ztext::decodeTime(cas, h, m, s, ms);
    return QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, QLatin1Char('0'));
}

QPushButton* tlacitko(const QString& text, QWidget* parent, const QString& name, bool checkable = false)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCheckable(checkable);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- tip summary window

TSouhrnTipu::TSouhrnTipu(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("SouhrnTipu"));
    setWindowTitle(QStringLiteral("Podsumowanie typów"));
    auto* lay = new QVBoxLayout(this);
    static const char* const kinds[6] = {"1", "10", "0", "02", "2", "12"};
    for (int k = 0; k < 2; ++k) {
        auto* box = new QGroupBox(k == 0 ? QStringLiteral("Program") : QStringLiteral("Twoje typy"), this);
        auto* g = new QGridLayout(box);
        g->addWidget(new QLabel(QStringLiteral("OK"), box), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("KO"), box), 1, 0);
        LOK[k] = new QLabel(box);
        LKO[k] = new QLabel(box);
        LPOK[k] = new QLabel(box);
        LPKO[k] = new QLabel(box);
        g->addWidget(LOK[k], 0, 1);
        g->addWidget(LPOK[k], 0, 2);
        g->addWidget(LKO[k], 1, 1);
        g->addWidget(LPKO[k], 1, 2);
        PDruhy[k] = new QWidget(box);
        auto* gd = new QGridLayout(PDruhy[k]);
        gd->setContentsMargins(0, 0, 0, 0);
        // The program's box has no row for the last kind, 12, so LDruh[0][5] gets no label here.
        // That is why Ukaz tests the pointer before setting a text.
        const int n = k == 0 ? 5 : 6;
        for (int d = 0; d < n; ++d) {
            gd->addWidget(new QLabel(QString::fromLatin1(kinds[d]), PDruhy[k]), d, 0);
            for (int c = 0; c < 3; ++c) {
                LDruh[k][d][c] = new QLabel(PDruhy[k]);
                LDruh[k][d][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gd->addWidget(LDruh[k][d][c], d, c + 1);
            }
        }
        g->addWidget(PDruhy[k], 2, 0, 1, 3);
        lay->addWidget(box);
        if (k == 1)
            PUzivatel = box;
    }
}

void TSouhrnTipu::Ukaz(const TSouhrnTipuTexty& t)
{
    for (int k = 0; k < 2; ++k) {
        LOK[k]->setText(t.OK[k]);
        LKO[k]->setText(t.KO[k]);
        LPOK[k]->setText(t.POK[k]);
        LPKO[k]->setText(t.PKO[k]);
        for (int d = 0; d < 6; ++d)
            for (int c = 0; c < 3; ++c)
                if (LDruh[k][d][c])
                    LDruh[k][d][c]->setText(t.Druh[k][d][c]);
    }
    PUzivatel->setVisible(t.UzivatelViditelny);
}

void TSouhrnTipu::setDruhyViditelne(bool on)
{
    PDruhy[0]->setVisible(on);
    PDruhy[1]->setVisible(on);
}

void TSouhrnTipu::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The window is placed once, at its first showing; later it stays where the user left it.
    if (umisteno_)
        return;
    umisteno_ = true;
    adjustSize();
    const QWidget* seznam = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* s = seznam ? seznam->screen() : screen();
    if (!seznam || !s)
        return;
    const QRect plocha = s->availableGeometry();
    const QRect okno = seznam->geometry();
    // Starts inside the list's top right corner, then moves onto the screen. With the list's right
    // edge at 1900 and a width of 300 the left edge would be 1584; on a screen ending at 1279 it
    // is pulled back to 980. Left and top are corrected last, so a window larger than the screen
    // still shows its top left corner.
    QRect r(QPoint(okno.right() - width() - 16, okno.top() + 60), size());
    r.moveRight(std::min(r.right(), plocha.right()));
    r.moveBottom(std::min(r.bottom(), plocha.bottom()));
    r.moveLeft(std::max(r.left(), plocha.left()));
    r.moveTop(std::max(r.top(), plocha.top()));
    move(r.topLeft());
}

// Reached when the window is closed, not when it is merely hidden. The list uses onClose to take
// the mark off its menu item, so hiding the summary from the list leaves that mark as it was.
void TSouhrnTipu::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (onClose)
        onClose();
}

// ---------------------------------------------------------------- the window

TSeznamZapasu::TSeznamZapasu(QWidget* parent) : TForm(parent)
{
    // A season loaded into a matches buffer makes the list redraw.
    connect(&Ses().Changed, &Changes::seasonLoaded, this, [this] { ZnovuTiskni = true; });
    // Matches written anywhere prepare the list anew; tips and odds only draw it again. At once
    // when it is shown, else when it is next shown.
    ObnovujPoZmenach(this, ZmenaZapasu | ZmenaTipu | ZmenaKurzu, [this](int prislo) {
        // With -1 the stored season no longer agrees with the current one, so the next ObnovSeznam
        // goes through Inicializuj instead of a plain redraw.
        if (prislo & ZmenaZapasu)
            MinSoutez = -1;
        // The odds shown come with the buffered matches.
        if ((prislo & ZmenaKurzu) && MKursy->isChecked() && Ses().Matches)
            Ses().Matches->ZrusZapasy();
        ZnovuTiskni = true;
        if (isVisible())
            FormActivate();
    });
    setObjectName(QStringLiteral("SeznamZapasu"));
    setCaption(QStringLiteral("Spis spotkań"));
    HelpContext = SeznamZapasuHelp;
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    resize(860, 520);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    Menu = new QMenuBar(this);
    lay->setMenuBar(Menu);
    MPokaz = Menu->addMenu(QStringLiteral("Pokaż"));
    MKursy = volba(QStringLiteral("Kursy"), true, &TSeznamZapasu::kurzyClick);
    MPodporky = volba(QStringLiteral("Kursy na podpórki"), false, &TSeznamZapasu::podporkyClick);
    MTypy = volba(QStringLiteral("Typy"), true, &TSeznamZapasu::typyClick);
    MSouhrn = volba(QStringLiteral("Podsumowanie typów"), true, &TSeznamZapasu::souhrnClick);
    MCasti = volba(QStringLiteral("Części spotkania"), false, &TSeznamZapasu::sloupceAZnovu);
    MPolovina = volba(QStringLiteral("Tylko 1. połowę"), false, &TSeznamZapasu::sloupceAZnovu);
    MPozn = volba(QStringLiteral("Notatki"), false, &TSeznamZapasu::sloupceAZnovu);
    MRank = volba(QStringLiteral("Rank."), false, &TSeznamZapasu::OmezZapasy);
    MRozdil = volba(QStringLiteral("Rozd. punktów"), false, &TSeznamZapasu::OmezZapasy);
    MNeodehrane = volba(QStringLiteral("Nie odegrane"), true, &TSeznamZapasu::OmezZapasy);
    // This mark and the one for coloured results change how cells are painted and not what they
    // hold, so a repaint of the viewport is enough and the rows need not be built again.
    MOdkaz = volba(QStringLiteral("Odnośnik do Internetu"), false, nullptr);
    connect(MOdkaz, &QAction::triggered, this, [this] { Mriz->viewport()->update(); });
    MPlayOff = volba(QStringLiteral("Play-off"), false, &TSeznamZapasu::playOffClick);
    MPosledni = volba(QStringLiteral("Tylko ostatnią kolejkę"), false, &TSeznamZapasu::posledniClick);
    MBarevne = volba(QStringLiteral("Wyniki kolorowo"), true, nullptr);
    connect(MBarevne, &QAction::triggered, this, [this] { Mriz->viewport()->update(); });
    MPokaz->addSeparator();
    MFiltr = MPokaz->addAction(QStringLiteral("Filtr spotkań"));
    MDetaily = MPokaz->addAction(QStringLiteral("Szczegóły o meczach"));
    connect(MDetaily, &QAction::triggered, this, [this] { KurzyZapasu(false); });
    // The odds window (TFViceKursu) registered at start-up.
    MDetaily->setEnabled(FormFactoryRegistered(ViceKursuFormNumber));
    MTabulka = MPokaz->addAction(QStringLiteral("Tabelka rozgrywki"));
    connect(MTabulka, &QAction::triggered, this, &TSeznamZapasu::TabulkaClick);
    MZmensi = MPokaz->addAction(QStringLiteral("Zmenšit"));
    connect(MZmensi, &QAction::triggered, this, &TSeznamZapasu::ZmensiClick);
    MDruk = Menu->addMenu(QStringLiteral("Druk"));
    MSpis = MDruk->addAction(QStringLiteral("Spis spotkań"));
    connect(MSpis, &QAction::triggered, this, [this] { TiskZap(false); });
    MSeDetaily = MDruk->addAction(QStringLiteral("Ze szczegółami"));
    connect(MSeDetaily, &QAction::triggered, this, [this] { TiskDetailu(false); });
    MRozhodci = MDruk->addAction(QStringLiteral("Sędzia"));
    connect(MRozhodci, &QAction::triggered, this, [this] { TiskDetailu(true); });
    MZavrit = Menu->addAction(QStringLiteral("Zamknij"));
    connect(MZavrit, &QAction::triggered, this, &TForm::Close);
    // The restriction dialog is the league table's (number 99); it opens only when it exists.
    MFiltr->setEnabled(FormFactoryRegistered(VyberZapasuFormNumber));
    connect(MFiltr, &QAction::triggered, this, [] {
        if (auto* v = EnsureFormAs<TVyberZapasuOkno>(VyberZapasuFormNumber)) {
            v->Odkud = 1;
            // EnsureFormAs returns the dialog through its interface type, so showing it takes a
            // cast across to its widget side.
            if (auto* w = dynamic_cast<QWidget*>(v))
                w->show();
        }
    });

    // Top strip: seasons, team and restriction, ticket.
    auto* top = new QHBoxLayout;
    BPred = tlacitko(QStringLiteral("<"), this, QStringLiteral("BPred"));
    BPred->setToolTip(QStringLiteral("Ostatni sezon"));
    BDal = tlacitko(QStringLiteral(">"), this, QStringLiteral("BDal"));
    BDal->setToolTip(QStringLiteral("Następny sezon"));
    BKval = tlacitko(QStringLiteral("Q"), this, QStringLiteral("BKval"));
    CBTymy = new QComboBox(this);
    CBTymy->setObjectName(QStringLiteral("CBTymy"));
    CBTymy->setMinimumWidth(200);
    CBOmez = new QComboBox(this);
    CBOmez->setObjectName(QStringLiteral("CBOmez"));
    CBOmez->addItems({QStringLiteral("Wszystkie w rozgrywce"), QStringLiteral("Tylko wybrany zespół"),
                      QStringLiteral("Zespół u siebie"), QStringLiteral("Zespół na wyjeździe")});
    BNaKupon = tlacitko(QStringLiteral("Na kupon"), this, QStringLiteral("BNaKupon"));
    top->addWidget(BPred);
    top->addWidget(BDal);
    top->addWidget(BKval);
    top->addWidget(CBTymy, 1);
    top->addWidget(CBOmez);
    top->addWidget(BNaKupon);
    lay->addLayout(top);

    auto* mid = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Mriz = new StringGrid(this);
    Mriz->setObjectName(QStringLiteral("Mriz"));
    // The seven basic columns are round, date, time, home, away and the two scores; the first
    // three are fixed. Further columns are appended by NastavSloupce, so code may rely on the
    // numbers 0 to 6.
    Mriz->setColCount(7);
    Mriz->setFixedRows(1);
    Mriz->setFixedCols(3);
    Mriz->setRowSelect(true);
    PrazdnyStav = new EmptyHint(Mriz->viewport());
    left->addWidget(Mriz, 1);
    PSkupiny = new QWidget(this);
    auto* ls = new QHBoxLayout(PSkupiny);
    ls->setContentsMargins(0, 0, 0, 0);
    CBSkupiny = new QComboBox(PSkupiny);
    CBSkupiny->setObjectName(QStringLiteral("CBSkupiny"));
    ls->addWidget(new QLabel(QStringLiteral("Grupa:"), PSkupiny));
    ls->addWidget(CBSkupiny, 1);
    PSkupiny->setVisible(false);
    left->addWidget(PSkupiny);
    mid->addLayout(left, 1);

    // Side panel: counters and outcome filters, part, tip filters.
    PBok = new QWidget(this);
    PBok->setObjectName(QStringLiteral("PBok"));
    auto* side = new QVBoxLayout(PBok);
    side->setContentsMargins(0, 0, 0, 0);
    BZapasu = tlacitko(QStringLiteral("Spotkań :"), PBok, QStringLiteral("BZapasu"));
    BDomaci = tlacitko(QStringLiteral("Gospodarze :"), PBok, QStringLiteral("BDomaci"), true);
    BDomaciP = tlacitko(QStringLiteral("Gospod. w P. :"), PBok, QStringLiteral("BDomaciP"), true);
    BRemis = tlacitko(QStringLiteral("Remis :"), PBok, QStringLiteral("BRemis"), true);
    BHoste = tlacitko(QStringLiteral("Goście:"), PBok, QStringLiteral("BHoste"), true);
    BHosteP = tlacitko(QStringLiteral("Goście w P."), PBok, QStringLiteral("BHosteP"), true);
    BSkore = tlacitko(QStringLiteral("Bramki"), PBok, QStringLiteral("BSkore"));
    BNaZapas = tlacitko(QStringLiteral("Na mecz"), PBok, QStringLiteral("BNaZapas"));
    for (QPushButton* b : {BZapasu, BDomaci, BDomaciP, BRemis, BHoste, BHosteP, BSkore, BNaZapas})
        side->addWidget(b);
    // The other outcome buttons are released before the list is built, because OmezZapasy reads
    // them one after another and takes the first that is pressed.
    for (QPushButton* b : {BDomaci, BDomaciP, BRemis, BHoste, BHosteP})
        connect(b, &QPushButton::clicked, this, [this, b] {
            hlidejVylucne(b);
            OmezZapasy();
        });
    CHCast = new QCheckBox(QStringLiteral("Część spotkania"), PBok);
    CHCast->setObjectName(QStringLiteral("CHCast"));
    SECast = new QSpinBox(PBok);
    SECast->setObjectName(QStringLiteral("SECast"));
    SECast->setRange(1, 4);
    side->addWidget(CHCast);
    side->addWidget(SECast);
    connect(CHCast, &QCheckBox::clicked, this, &TSeznamZapasu::OmezZapasy);
    connect(SECast, &QSpinBox::valueChanged, this, &TSeznamZapasu::CastChange);
    auto* tipy = new QGroupBox(QStringLiteral("Tylko wytypowane mecze"), PBok);
    auto* gt = new QGridLayout(tipy);
    BProgOK = tlacitko(QStringLiteral("OK"), tipy, QStringLiteral("BProgOK"), true);
    BProgKO = tlacitko(QStringLiteral("KO"), tipy, QStringLiteral("BProgKO"), true);
    BVyOK = tlacitko(QStringLiteral("OK"), tipy, QStringLiteral("BVyOK"), true);
    BVyKO = tlacitko(QStringLiteral("KO"), tipy, QStringLiteral("BVyKO"), true);
    gt->addWidget(new QLabel(QStringLiteral("Program"), tipy), 0, 0);
    gt->addWidget(BProgOK, 0, 1);
    gt->addWidget(BProgKO, 0, 2);
    gt->addWidget(new QLabel(QStringLiteral("Twoje typy"), tipy), 1, 0);
    gt->addWidget(BVyOK, 1, 1);
    gt->addWidget(BVyKO, 1, 2);
    // clicked is sent for the user's presses and not for setChecked, so UkazTipy can press two of
    // these buttons and build the list once afterwards.
    for (QPushButton* b : {BProgOK, BProgKO, BVyOK, BVyKO})
        connect(b, &QPushButton::clicked, this, &TSeznamZapasu::OmezZapasy);
    side->addWidget(tipy);
    LPrumKurs = new QLabel(PBok);
    LPrumKurs->setObjectName(QStringLiteral("LPrumKurs"));
    LPrumKurs->setWordWrap(true);
    side->addWidget(LPrumKurs);
    side->addStretch(1);
    mid->addWidget(PBok);
    lay->addLayout(mid, 1);

    Souhrn = new TSouhrnTipu(this);
    Souhrn->onClose = [this] { MSouhrn->setChecked(false); };

    // activated reports the user's choice alone. The setCurrentIndex calls in this class therefore
    // change the boxes without starting another rebuild, and each such place has to see to KodTymu
    // and the list itself.
    connect(CBTymy, &QComboBox::activated, this, &TSeznamZapasu::TymChange);
    connect(CBOmez, &QComboBox::activated, this, &TSeznamZapasu::OmezChange);
    connect(CBSkupiny, &QComboBox::activated, this, &TSeznamZapasu::OmezZapasy);
    connect(BPred, &QPushButton::clicked, this, &TSeznamZapasu::PredSezona);
    connect(BDal, &QPushButton::clicked, this, &TSeznamZapasu::DalsiSezona);
    connect(BKval, &QPushButton::clicked, this, &TSeznamZapasu::KvalClick);
    connect(BNaKupon, &QPushButton::clicked, this, &TSeznamZapasu::NaKuponClick);

    // Stored check marks and the side panel.
    const IniFile ini(settingsPath());
    // The marks are stored under the visible text of their menu items, so changing a text loses
    // the user's stored choice. FormClose writes the same actions; one added here has to be added
    // there as well.
    const QList<QAction*> ulozene = {MKursy, MPodporky, MTypy, MPlayOff, MRank, MSouhrn, MBarevne,
                                     MRozdil, MCasti, MPolovina, MPozn};
    for (QAction* a : ulozene)
        a->setChecked(ini.readBool(StoreSection, a->text(), a->isChecked()));
    PBok->setVisible(ini.readBool(StoreSection, QStringLiteral("PBok"), true));
    MZmensi->setText(PBok->isVisible() ? QStringLiteral("Zmenšit") : QStringLiteral("Zvětšit"));

    napojMriz();
    ClearTipStats(Uspesnost);
    FormCreate();
}

TSeznamZapasu::~TSeznamZapasu()
{
    MatchListOdds = false;
    // The entry is struck off only when it belongs to this window; another instance may be the
    // registered one.
    if (ExistingForm(SeznamZapasuFormNumber) == this)
        OdznacFormular(SeznamZapasuFormNumber);
}

// Adds a checkable item to the view menu. The handler hangs on triggered, which setChecked does
// not send, so marks can be restored or corrected by code without running it. A null handler
// leaves the connection to the caller.
QAction* TSeznamZapasu::volba(const QString& text, bool checked, void (TSeznamZapasu::*handler)())
{
    QAction* a = MPokaz->addAction(text);
    a->setCheckable(true);
    a->setChecked(checked);
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    return a;
}

// Without the neighbours' hook there is no current season and the result is 0; the loading of
// buffers is guarded by soutez > 0 for that reason.
int TSeznamZapasu::AktualniSoutez()
{
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

bool TSeznamZapasu::RezimCasti() const
{
    return CHCast->isChecked();
}

// Row 0 holds the headings, so grid row 1 belongs to KodyZapasu[0]. The heading, a negative row
// and a row past the end give 0, which the callers read as no match.
int TSeznamZapasu::KodZapasuRadku(int row) const
{
    return row >= 1 && row - 1 < KodyZapasu.size() ? KodyZapasu[row - 1] : 0;
}

int TSeznamZapasu::vybranyRadek() const
{
    return Mriz->row();
}

// Keeps at most one of the five outcome buttons pressed. Releasing a button returns at once, so
// all of them may be up, which means no restriction by outcome.
void TSeznamZapasu::hlidejVylucne(QPushButton* b)
{
    if (!b->isChecked())
        return;
    for (QPushButton* o : {BDomaci, BDomaciP, BRemis, BHoste, BHosteP})
        if (o != b)
            o->setChecked(false);
}

// ---------------------------------------------------------------- columns

void TSeznamZapasu::NastavPoradiKurzu()
{
    // Offsets are counted from SlKurzy; the home win stays at 0 and needs no field. The plain
    // order is 1, 0, 2, 10, 02, 12, and with K110 it is 1, 10, 0, 02, 2, 12. When three columns
    // are shown, draw and away win must hold offsets 1 and 2, so K110 counts only with all six.
    if (!MPodporky->isChecked()) {
        SlK0 = 1;
        SlK2 = 2;
        SlK10 = 3;
        SlK02 = 4;
        SlK12 = 5;
    } else if (Ses().Settings.K110) {
        SlK10 = 1;
        SlK0 = 2;
        SlK02 = 3;
        SlK2 = 4;
        SlK12 = 5;
    } else {
        SlK0 = 1;
        SlK2 = 2;
        SlK10 = 3;
        SlK02 = 4;
        SlK12 = 5;
    }
}

// Builds the headings from the season and the menu marks and notes where each optional column
// landed; -1 means it is absent. A season with sets, three odds columns and tips, but without
// parts and point differences, gets SlSety = 7, SlKurzy = 8 and SlTipy = 11.
void TSeznamZapasu::NastavSloupce()
{
    MKursy->setEnabled(true);
    const QFontMetrics fm(Mriz->font());
    QStringList hlavicky = {Sezona.Kola || Sezona.PlayOff ? QStringLiteral("Kolo") : QString(),
                            Sezona.ZadatDatum ? QStringLiteral("Datum") : QString(),
                            JeCas ? QStringLiteral("Čas") : QString(), QStringLiteral("Domácí"),
                            QStringLiteral("Hosté"), QStringLiteral("GD"), QStringLiteral("GH")};
    // -1 leaves the width alone here; the team columns are fitted to their text further down.
    QList<int> sirky = {35, 40, 40, -1, -1, 35, 35};
    SlCasti = SlSety = SlBodRozdil = SlKurzy = SlTipy = SlPozn = -1;
    auto pridej = [&](const QString& h, int w) {
        hlavicky.append(h);
        sirky.append(w);
        return int(hlavicky.size()) - 1;
    };
    // The part column grows with the number of parts: two parts take 60 pixels, four take 110.
    // With the first half alone 35 are enough.
    if (EntryHasPartResults(Sezona.CoZadat) && MCasti->isChecked())
        SlCasti = pridej(QStringLiteral("..."), MPolovina->isChecked() ? 35 : 25 * int(Ses().CurrentPartCount) + 10);
    if (SportHasSets(Ses(), Sezona.KodSport) && !Sezona.NezadavatTenis)
        SlSety = pridej(QStringLiteral("Sety"), 5 * fm.horizontalAdvance(QStringLiteral("6:3 ")));
    if (MRozdil->isChecked())
        SlBodRozdil = pridej(QStringLiteral("BRozd"), fm.horizontalAdvance(QStringLiteral("-888")) + 4);
    NastavPoradiKurzu();
    if (MKursy->isChecked()) {
        const int w = fm.horizontalAdvance(QStringLiteral("+10,00")) + 2;
        const int n = MPodporky->isChecked() ? 6 : 3;
        SlKurzy = int(hlavicky.size());
        // The headings are put in by offset and appended afterwards, so they follow the order
        // chosen by NastavPoradiKurzu. The offsets for 10, 02 and 12 may lie beyond a list of
        // three, hence the test for six.
        QStringList h(n);
        h[0] = QStringLiteral(" 1");
        h[SlK0] = QStringLiteral(" 0");
        h[SlK2] = QStringLiteral(" 2");
        if (n == 6) {
            h[SlK10] = QStringLiteral(" 10");
            h[SlK02] = QStringLiteral(" 02");
            h[SlK12] = QStringLiteral(" 12");
        }
        for (const QString& t : h)
            pridej(t, w);
    }
    // The three tip columns must stay side by side: vyplnRadek reaches them as SlTipy, SlTipy + 1
    // and SlTipy + 2.
    if (MTypy->isChecked() && MTypy->isEnabled()) {
        const int w = fm.horizontalAdvance(QStringLiteral("-100")) + 4;
        SlTipy = pridej(QStringLiteral("Prgn"), w);
        pridej(QStringLiteral("Tr"), w);
        pridej(QStringLiteral("Vy"), w);
    }
    if (MPozn->isChecked())
        SlPozn = pridej(QStringLiteral("Pozn."), 40);

    Mriz->beginUpdate();
    Mriz->setColCount(int(hlavicky.size()));
    for (int c = 0; c < hlavicky.size(); ++c) {
        Mriz->setCell(c, 0, hlavicky[c]);
        if (sirky[c] > 0)
            Mriz->setColWidth(c, sirky[c]);
    }
    Mriz->endUpdate();
    // A round, date or time column of a season that keeps none would stand empty.
    const bool prazdne[3] = {hlavicky[0].isEmpty(), hlavicky[1].isEmpty(), hlavicky[2].isEmpty()};
    for (int c = 0; c < 3; ++c)
        prazdne[c] ? Mriz->hideColumn(c) : Mriz->unhideColumn(c);
    for (int c : {3, 4})
        Mriz->setColumnFitsText(c);   // team names are never cut
    if (Mriz->colWidth(4) < Mriz->colWidth(3))
        Mriz->setColWidth(4, Mriz->colWidth(3));
    // The notes column takes the width left over. Its own 40 pixels are already part of the sum
    // and are added back: a grid 800 wide with columns of 600 has 800 - 21 - 600 = 179 free, so
    // the column becomes 219.
    if (SlPozn >= 0) {
        int soucet = 0;
        for (int c = 0; c < Mriz->colCount(); ++c)
            soucet += Mriz->colWidth(c);
        const int volno = Mriz->width() - 21 - soucet;
        if (volno > 0)
            Mriz->setColWidth(SlPozn, 40 + volno);
    }
}

void TSeznamZapasu::sloupceAZnovu()
{
    NastavSloupce();
    OmezZapasy();
}

// ---------------------------------------------------------------- preparing

void TSeznamZapasu::Inicializuj()
{
    MatchListOdds = MKursy->isChecked();
    const int soutez = AktualniSoutez();
    // The season is read before the rest, because the groups, the columns, the buttons and the
    // limits below depend on it.
    NactiSezonuSeznamu(Ses(), soutez, Sezona);
    TXTSoutez = Sezona.Nazev;

    TCodedList skupiny;
    ListCompetitionGroups(Ses(), skupiny, soutez);
    CBSkupiny->clear();
    for (int i = 0; i < skupiny.count(); ++i)
        CBSkupiny->addItem(skupiny.Texts[i], skupiny.Codes[i]);
    CBSkupiny->addItem(AllGroups, 0);
    CBSkupiny->setCurrentIndex(0);
    PSkupiny->setVisible(CBSkupiny->count() > 1);

    const bool casti = EntryHasPartResults(Sezona.CoZadat);
    MCasti->setEnabled(casti);
    MPolovina->setEnabled(casti);
    Souhrn->setDruhyViditelne(Sezona.Prostredi);

    // The two low bits decide: 0 hides the button, 1 offers the qualification, 2 and 3 the main
    // competition. KvalClick goes to Sezona.SoutKval in either direction.
    if ((Sezona.JeKval & 3) != 0) {
        BKval->setVisible(true);
        const bool q = (Sezona.JeKval & 3) == 1;
        BKval->setText(q ? QStringLiteral("Q") : QStringLiteral("H"));
        BKval->setToolTip(q ? QStringLiteral("Zobrazit kvalifikaci") : QStringLiteral("Zobrazit hlavní soutěž"));
    } else {
        BKval->setVisible(false);
    }
    JeDatum = Sezona.ZadatDatum;
    JeCas = DetKickOffTime(Sezona.Det);
    // A limit by date, and below it one by round, may come from the season shown before. It is
    // dropped when this season keeps no such value, since it would filter by a field that is not
    // entered.
    if (!JeDatum)
        OOmezDat = false;
    MPosledni->setEnabled(Sezona.Kola);
    if (!Sezona.Kola)
        OOmezKol = false;

    // While NePlay is set playOffClick does nothing, so the changes to the play-off mark cannot
    // start a rebuild before limits and teams are ready.
    NePlay = true;
    NastavSloupce();
    // A season without a play-off has the mark off and locked, one that is nothing but a play-off
    // has it on and locked, and a mixed season starts with it on and leaves the choice to the
    // user.
    if (!Sezona.PlayOff && !Sezona.JenPlayOff) {
        MPlayOff->setChecked(false);
        MPlayOff->setEnabled(false);
    } else {
        MPlayOff->setEnabled(!Sezona.JenPlayOff);
        MPlayOff->setChecked(true);
    }
    NePlay = false;

    BDomaci->setVisible(Sezona.Prostredi);
    BHoste->setVisible(Sezona.Prostredi);
    BDomaciP->setVisible(Sezona.Prostredi && Sezona.Prodlouzeni);
    BHosteP->setVisible(Sezona.Prostredi && Sezona.Prodlouzeni);

    // From here on ObnovSeznam takes this season as prepared. The limits come from the match
    // buffer; without a buffer the earlier ones remain.
    MinSoutez = soutez;
    if (Ses().Matches) {
        OMinDat = Ses().Matches->ZapMinDatumNeod;
        OMaxDat = Ses().Matches->ZapMaxDatumNeod;
        OMinKOl = Ses().Matches->ZapMinKolo;
        OMaxKol = Ses().Matches->ZapMaxKoloN;
    }
    OOdDat = OMinDat;
    ODoDat = OMaxDat;
    OOdKol = OMinKOl;
    ODoKol = OMaxKol;

    // The chosen team is kept by its name across the refill, so it stays selected when the new
    // season has it too. Otherwise both boxes return to the whole season.
    const QString tym = CBTymy->currentText().left(50);
    NactiDoSeznamu();
    const int i = CBTymy->findText(tym);
    if (i >= 0) {
        CBTymy->setCurrentIndex(i);
    } else {
        CBTymy->setCurrentIndex(0);
        CBOmez->setCurrentIndex(0);
    }
    KodTymu = CBTymy->currentData().toInt();
    // Until this is set OmezZapasy returns at once, so controls touched before the first
    // preparation cannot list a season that is not loaded.
    pripraveno_ = true;
    OmezZapasy();
    // ZTabulky can prepare the list while it is hidden; the test for visibility keeps the summary
    // from appearing without it.
    const bool typy = MTypy->isChecked() && MTypy->isEnabled() && Sezona.Tipovat;
    Souhrn->setVisible(typy && MSouhrn->isChecked() && isVisible());
}

void TSeznamZapasu::NactiDoSeznamu()
{
    const QString tym = CBTymy->currentText().left(40);
    TCodedList tymy;
    if (Ses().Teams)
        FillCompetitionTeams(tymy, *Ses().Teams);
    // An index is sorted instead of the list, so that each name stays with its code. The entry for
    // all teams is added ahead of the sorted ones and keeps position 0.
    std::vector<int> poradi(size_t(tymy.count()));
    for (int i = 0; i < tymy.count(); ++i)
        poradi[size_t(i)] = i;
    std::stable_sort(poradi.begin(), poradi.end(), [&](int a, int b) {
        return QString::localeAwareCompare(tymy.Texts[a], tymy.Texts[b]) < 0;
    });
    CBTymy->clear();
    CBTymy->addItem(AllTeams, 0);
    for (int i : poradi)
        CBTymy->addItem(tymy.Texts[i], tymy.Codes[i]);
    const int i = tym.isEmpty() ? -1 : CBTymy->findText(tym);
    if (i >= 0) {
        CBTymy->setCurrentIndex(i);
    } else {
        CBTymy->setCurrentIndex(0);
        CBOmez->setCurrentIndex(0);
    }
    KodTymu = CBTymy->currentData().toInt();
}

void TSeznamZapasu::nactiCasti()
{
    // castiSoutez_ names the season whose part scores are in casti_, so filtering the same season
    // again costs no query.
    if (castiSoutez_ == Sezona.Kod || !Ses().Data || !Ses().Data->Connected())
        return;
    casti_.clear();
    castiSoutez_ = Sezona.Kod;
    // All part-score rows of the season's matches in one read.
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral(
        "SELECT r.Zapas, r.Kod, r.Prvni, r.Druha, r.Treti, r.Ctvrta FROM ROZSIR r"
        " JOIN Zapasy z ON z.KodZapasu = r.Zapas WHERE z.Soutez = ? AND r.Kod IN ('1', 'A', 'B')"));
    q.setParams({Sezona.Kod});
    q.open();
    // The rows of one match arrive separately, one for each code. je notes which of them came, and
    // an absent one is handed on as a null pointer instead of unset numbers.
    struct Radky {
        int v[3][4];
        bool je[3] = {false, false, false};
    };
    QHash<int, Radky> radky;
    for (; !q.eof(); q.next()) {
        Radky& r = radky[q.fieldAt(0).asInt()];
        const QString kod = q.fieldAt(1).asString();
        // The query lets three codes through, so what is neither 1 nor A is B.
        const int k = kod == QLatin1String("1") ? 0 : kod == QLatin1String("A") ? 1 : 2;
        r.je[k] = true;
        for (int i = 0; i < 4; ++i)
            r.v[k][i] = q.fieldAt(2 + i).asInt();
    }
    for (auto it = radky.cbegin(); it != radky.cend(); ++it) {
        // Positions 0 to 11 hold the home side's parts and 12 to 23 the away side's; OmezZapasy
        // reads part 2 at 1 and 13.
        int parts[24];
        const Radky& r = it.value();
        PartScoresFromRows(Ses(), r.je[0] ? r.v[0] : nullptr, r.je[1] ? r.v[1] : nullptr, r.je[2] ? r.v[2] : nullptr, parts);
        std::array<int, 24> a;
        std::copy(std::begin(parts), std::end(parts), a.begin());
        casti_.insert(it.key(), a);
    }
}

// ---------------------------------------------------------------- building the list

void TSeznamZapasu::OmezZapasy()
{
    if (!pripraveno_)
        return;
    int skupina = -1, cast = -1;
    // A chosen group sets both values: skupina is looked up by name and tested against the teams,
    // cast is the box's own code and tested against the match. At -1 the two tests are off.
    if (!PSkupiny->isHidden() && CBSkupiny->currentIndex() > 0) {
        skupina = GroupCodeByName(Ses(), Sezona.Kod, CBSkupiny->currentText());
        cast = CBSkupiny->currentData().toInt();
    }
    NastavSloupce();
    ClearTipStats(Uspesnost);
    // The remembered tables serve one build of the list. Clearing them here lets placings follow
    // results written since the last build.
    snimky_.clear();
    SetWaitCursor();
    ZnovuTiskni = false;
    PZap = PDom = PRem = PHos = PDomP = PHosP = PDal = PDos = 0;
    NemenKazdyZapas = true;
    BDomaciP->setVisible(Sezona.Prostredi && Sezona.Prodlouzeni);
    BHosteP->setVisible(Sezona.Prostredi && Sezona.Prodlouzeni);
    KodyZapasu.clear();

    const bool castMode = RezimCasti();
    const int castCislo = SECast->value();
    if (castMode || SlCasti >= 0)
        nactiCasti();
    // Wanted outcome: 1 home win, 2 away win, 4 draw; with the extra-time flag.
    int chci = 0;
    bool chciP = false;
    if (BDomaci->isChecked())
        chci = 1;
    else if (BRemis->isChecked())
        chci = 4;
    else if (BHoste->isChecked())
        chci = 2;
    else if (BDomaciP->isChecked())
        chci = 1, chciP = true;
    else if (BHosteP->isChecked())
        chci = 2, chciP = true;

    const int omez = CBOmez->currentIndex();
    const bool neodehrane = MNeodehrane->isChecked();
    const bool playOff = MPlayOff->isChecked();
    const bool posledni = MPosledni->isChecked();
    const bool progOK = BProgOK->isChecked(), progKO = BProgKO->isChecked();
    const bool vyOK = BVyOK->isChecked(), vyKO = BVyKO->isChecked();
    QHash<int, bool> veSkupine;
    // Membership is asked from the data once for each team and then answered from veSkupine, as a
    // team returns in many matches of the season.
    auto tymVeSkupine = [&](int tym) {
        auto it = veSkupine.constFind(tym);
        if (it != veSkupine.cend())
            return it.value();
        const bool je = Ses().Data && Ses().Data->TymVeSkupine(skupina, tym);
        veSkupine.insert(tym, je);
        return je;
    };

    std::vector<StringGrid::Row> rows;
    double soucetRemiz = 0;
    int pocetRemiz = 0;
    int posledniOdehrany = 0;
    const JedenZapas* z = Ses().Matches ? Ses().Matches->PrvniZapas() : nullptr;
    // The buffer is in date order, so matches before the start are skipped in one go and the loop
    // below ends at the first one after ODoDat. When unplayed matches are hidden, the start may
    // move up to the buffer's ZapMinDatum.
    const int zacatek = neodehrane || !Ses().Matches ? OMinDat : std::max(OMinDat, Ses().Matches->ZapMinDatum);
    while (z && z->Datum < zacatek)
        z = z->DalsiZapVPoradi;
    // DoSestavy sets DalsiKolo to get the round after: with 12 as the last round, 13 is listed.
    const int minuleKolo = Ses().Matches ? Ses().Matches->ZapMinuleKolo + (DalsiKolo ? 1 : 0) : 0;
    for (; z && z->Datum <= ODoDat; z = z->DalsiZapVPoradi) {
        // One of the two teams in the group is enough.
        if (skupina != -1 && !(tymVeSkupine(z->Domaci) || tymVeSkupine(z->Hoste)))
            continue;
        if (cast != -1 && z->Cast.Cast != cast)
            continue;
        const bool doma = KodTymu == z->Domaci;
        const bool venku = KodTymu == z->Hoste;
        int chceme = chci;
        // Under a team restriction the outcome buttons mean the team's wins and losses. For its
        // away matches the wanted outcome is turned round, 3 - 1 = 2 and 3 - 2 = 1; a draw, 4, is
        // the same from both sides.
        if (omez != 0 && venku && (chci == 1 || chci == 2))
            chceme = 3 - chci;
        // Outcome as of the chosen date.
        bool odehrano = z->Vysledek.Odehrano && IsBeforeAsOfDate(Ses(), z->Datum);
        int gd = z->GolD, gh = z->GolH, druh = z->Vysledek.Vysledek;
        bool prodl = z->Vysledek.Prodlouzeni || z->Vysledek.NaPenalty;
        // With a part chosen, its score replaces that of the match and the outcome is worked out
        // anew: 1:0 gives 1, 0:2 gives 2 and 1:1 gives 4. Numbers from 254 up count as no score. A
        // match without a score for the part is then treated as not played, and extra time plays
        // no role.
        if (odehrano && castMode) {
            gd = gh = -1;
            auto it = casti_.constFind(z->KodZapasu);
            if (it != casti_.cend()
                && (int(Ses().CurrentPartCount) >= castCislo || castCislo < 2 || Ses().CurrentPartCount == 4)) {
                gd = (*it)[size_t(castCislo - 1)];
                gh = (*it)[size_t(12 + castCislo - 1)];
                if (gd >= 254 || gh >= 254)
                    gd = gh = -1;
            }
            prodl = false;
            if (gd < 0 || gh < 0)
                odehrano = false;
            else
                druh = gd > gh ? 1 : gd < gh ? 2 : 4;
        }
        // (a) .. (i)
        if (!odehrano && !neodehrane)
            continue;
        if (z->Cast.PlayOff && !playOff)
            continue;
        if ((omez == 1 && !doma && !venku) || (omez == 2 && !doma) || (omez == 3 && !venku))
            continue;
        // The limit by round applies only while play-off matches are not listed.
        if (OOmezKol && !playOff && (z->Kolo < OOdKol || z->Kolo > ODoKol))
            continue;
        if (OOmezDat && (z->Datum < OOdDat || z->Datum > ODoDat))
            continue;
        if (posledni && z->Kolo != minuleKolo)
            continue;
        // With both buttons pressed each played match that has a program tip passes; with one
        // pressed the tip's success has to agree with it.
        if (progOK || progKO) {
            if (!odehrano || z->Tipy.Zondal == 0)
                continue;
            if (progOK != progKO && z->Tipy.ZondalVyslo != progOK)
                continue;
        }
        // For the user's tips no result is asked for here, so with both buttons pressed tipped
        // matches still to be played can stay in the list.
        if (vyOK || vyKO) {
            if (z->Tipy.Vy == 0)
                continue;
            if (vyOK != vyKO && z->Tipy.VyVyslo != vyOK)
                continue;
        }
        if (chceme != 0) {
            if (!odehrano)
                continue;
            // A match decided after extra time or on penalties counts as a draw too. A home win in
            // extra time has druh 1 and prodl set: it passes for the draw button and for home wins
            // in extra time, but not for plain home wins, where the second test drops it.
            if (!(druh == chceme || (prodl && chceme == 4)))
                continue;
            if (!(prodl == chciP || chceme == 4))
                continue;
        }

        StringGrid::Row r;
        vyplnRadek(*z, r, odehrano, castMode, gd, gh, soucetRemiz, pocetRemiz);
        rows.push_back(std::move(r));
        // Added together with the row, so that KodZapasuRadku can find the match by the row's
        // number.
        KodyZapasu.append(z->KodZapasu);
        if (odehrano) {
            // After the push the size equals the grid row, as row 0 holds the headings. The cursor
            // is placed on this row at the end, or on the first one when nothing was played.
            posledniOdehrany = int(rows.size());
            ++PZap;
            // In the list of one team its away matches are counted from its own side: a 1:3 away
            // adds 3 scored and 1 conceded and raises PDom, which nastavTlacitka shows as wins.
            if (omez == 1 && venku) {
                PDal += gh;
                PDos += gd;
                if (gd > gh)
                    ++(prodl ? PHosP : PHos);
                else if (gd == gh)
                    ++PRem;
                else
                    ++(prodl ? PDomP : PDom);
            } else {
                PDal += gd;
                PDos += gh;
                if (druh == 1)
                    ++(prodl ? PDomP : PDom);
                else if (druh == 4)
                    ++PRem;
                else if (druh == 2)
                    ++(prodl ? PHosP : PHos);
            }
            AddTipToStats(Uspesnost, z->Tipy);
        }
    }

    // Repeated round, date and time cells are blanked from the bottom up.
    for (size_t i = rows.size(); i-- > 1;) {
        // Going upwards, the row above still has its full text when it is compared; going down,
        // the third of three equal rounds would meet a blank and show again. Date and time are
        // blanked only below a blanked round, so a new round shows its date even when the day is
        // the same.
        auto& c = rows[i].cells;
        const auto& p = rows[i - 1].cells;
        if (c[0] == p[0])
            c[0].clear();
        if (c[1] == p[1] && c[0].isEmpty())
            c[1].clear();
        if (c[2] == p[2] && c[0].isEmpty() && c[1].isEmpty())
            c[2].clear();
    }
    const bool zadny = rows.empty();
    Mriz->setDataRows(std::move(rows));
    // An empty list caused by the user's restrictions gets another hint than a season without
    // matches.
    if (!zadny)
        PrazdnyStav->setHint({});
    else if (KodTymu != 0 || chci != 0 || skupina >= 0 || omez != 0)
        PrazdnyStav->setHint(QStringLiteral("Výběru neodpovídá žádný zápas sezóny."));
    else
        PrazdnyStav->setHint(QStringLiteral("V této sezóně zatím nejsou žádné zápasy.\n"
                                            "Zapíšete je v okně Zápasy nebo je doplní aktualizace výsledků."));
    LPrumKurs->clear();
    if (MKursy->isChecked() && pocetRemiz > 0)
        LPrumKurs->setText(QStringLiteral("Prům. kurs na tip 0: ") + ztext::formatFloat(QStringLiteral("0.00"), soucetRemiz / pocetRemiz));
    if (Mriz->rowCount() > 1)
        Mriz->setCurrentCell(Mriz->fixedCols(), posledniOdehrany > 0 ? posledniOdehrany : 1);
    Mriz->setColWidth(6, 35);
    BRemis->setVisible(Sezona.Tip0);
    // With one team chosen the side buttons stand for its wins and losses, so they are shown even
    // in a season where Prostredi is off.
    const bool strany = Sezona.Prostredi || omez == 1;
    BDomaci->setVisible(strany);
    BHoste->setVisible(strany);
    BDomaciP->setVisible(strany && Sezona.Prodlouzeni);
    BHosteP->setVisible(strany && Sezona.Prodlouzeni);
    nastavTlacitka();
    NemenKazdyZapas = false;
    // The sums are complete only after the last AddTipToStats, and the summary window below shows
    // what is computed here.
    ComputeTipStats(Uspesnost);
    UkazSouhrnTipu();
    SetDefaultCursor();
}

// Writes the counters on the buttons. In the list of away matches they were summed by home and
// away side, so they are swapped here to speak for the team: a single 0:2 away shows one win and
// the score 2:0.
void TSeznamZapasu::nastavTlacitka()
{
    const int omez = CBOmez->currentIndex();
    const bool obracene = omez == 3;
    BZapasu->setText(QStringLiteral("Zápasů: ") + QString::number(PZap));
    BRemis->setText(QStringLiteral("Remíz: ") + QString::number(PRem));
    if (omez == 0) {
        BDomaci->setText(QStringLiteral("Domácí: ") + QString::number(PDom));
        BHoste->setText(QStringLiteral("Hosté: ") + QString::number(PHos));
        BDomaciP->setText(QStringLiteral("Domácí v P: ") + QString::number(PDomP));
        BHosteP->setText(QStringLiteral("Hosté v P: ") + QString::number(PHosP));
    } else {
        BDomaci->setText(QStringLiteral("Výher: ") + QString::number(obracene ? PHos : PDom));
        BHoste->setText(QStringLiteral("Proher: ") + QString::number(obracene ? PDom : PHos));
        BDomaciP->setText(QStringLiteral("Výher v P: ") + QString::number(obracene ? PHosP : PDomP));
        BHosteP->setText(QStringLiteral("Proher v P: ") + QString::number(obracene ? PDomP : PHosP));
    }
    const int a = obracene ? PDos : PDal, b = obracene ? PDal : PDos;
    BSkore->setText(QStringLiteral("Skóre ") + QString::number(a) + QLatin1Char(':') + QString::number(b));
    // With no played match there is nothing to divide by and the button stays blank. Otherwise
    // 30:20 from 10 matches gives averages of 3 and 2.
    if (PZap == 0) {
        BNaZapas->setText(QStringLiteral(" "));
    } else {
        const QString f = QStringLiteral("0.0");
        BNaZapas->setText(QStringLiteral("Na zápas ") + ztext::formatFloat(f, double(a) / PZap) + QLatin1Char(':')
                          + ztext::formatFloat(f, double(b) / PZap));
    }
}

// Fills one row. cells takes the texts; objects takes numbers: the date in column 2, the team
// codes in 3 and 4, which the commands read back, and in the two tip columns 0 for no tip, 1 for a
// right one and 2 for a wrong one. gd and gh may be the score of a part. The two draw totals run
// on over the calls.
void TSeznamZapasu::vyplnRadek(const JedenZapas& z, StringGrid::Row& r, bool odehrano, bool castMode, int gd, int gh,
                               double& soucetRemiz, int& pocetRemiz)
{
    const size_t n = size_t(Mriz->colCount());
    r.cells.assign(n, QString());
    r.objects.assign(n, 0);
    auto& c = r.cells;
    const int soutez = Sezona.Kod;

    if (SlSety >= 0 && odehrano && SportHasSets(Ses(), Sezona.KodSport))
        c[size_t(SlSety)] = z.Sety;
    if (MKursy->isChecked() && SlKurzy >= 0) {
        const int pocet = MPodporky->isChecked() ? 6 : 3;
        // Column offsets of the outcomes in the buffer's order 1, 0, 2, 10, 02, 12.
        const int sl[6] = {0, SlK0, SlK2, SlK10, SlK02, SlK12};
        if (!castMode) {
            const auto k = OddsPieces(z.Kurzy);
            for (int i = 0; i < pocet; ++i)
                c[size_t(SlKurzy + sl[i])] = k[size_t(i)];
            if (!k[0].isEmpty() && z.DalsiKursy)
                c[size_t(SlKurzy)] = QStringLiteral("·") + k[0];
            // Draw odds that are empty or do not read as a number are left out of both the sum and
            // the count, so they do not pull the average down.
            double v = 0;
            if (!k[1].isEmpty() && ztext::tryStrToFloat(k[1], v)) {
                soucetRemiz += v;
                ++pocetRemiz;
            }
        } else {
            const double kdy = z.Datum;
            // Tells PartOddsType that a type has no usable odds: both home and away are under 0.1.
            // The same limit below leaves the cells blank when no type was found or its odds are
            // empty.
            auto low = [&](int typ) {
                TSkutKursy k;
                MatchOddsWithChanges(Ses(), z.KodZapasu, typ, kdy, false, false, k);
                return k.K1 < 0.1 && k.K2 < 0.1;
            };
            const int typ = PartOddsType(SECast->value(), low);
            TSkutKursy k;
            if (typ > 0)
                MatchOddsWithChanges(Ses(), z.KodZapasu, typ, kdy, false, false, k);
            if (!(k.K1 <= 0.1 && k.K2 <= 0.1)) {
                const double v[6] = {k.K1, k.K0, k.K2, k.K10, k.K02, k.K12};
                for (int i = 0; i < pocet; ++i)
                    c[size_t(SlKurzy + sl[i])] = ztext::formatFloat(QStringLiteral("0.00"), v[i]);
            }
        }
    }
    if (Sezona.PlayOff && z.Cast.PlayOff) {
        // Round -5 is the one that hands z.OMisto on for its name; the other play-off rounds pass
        // 0.
        c[0] = z.Kolo == -5 ? RoundName(z.Kolo, true, z.OMisto) : RoundName(z.Kolo, z.Cast.PlayOff, 0);
    } else if (Sezona.Kola) {
        c[0] = QString::number(z.Kolo) + QLatin1Char('.');
    }
    if (SlBodRozdil >= 0 && Ses().Data) {
        // Both teams are compared as they stood before the match: for round 8 the table up to
        // round 7 and the day before. A team without points comes back with -1 and the cell stays
        // blank.
        int m1 = 0, m2 = 0, b1 = -1, b2 = -1;
        if (poradi(z.Domaci, z.Datum - 1, z.Kolo - 1, true, m1, b1) && poradi(z.Hoste, z.Datum - 1, z.Kolo - 1, true, m2, b2)
            && b1 >= 0 && b2 >= 0)
            c[size_t(SlBodRozdil)] = PointsDifferenceText(b1 - b2);
    }
    if (JeDatum)
        c[1] = formatDatePattern(Ses().Settings.FData, z.Datum);
    // The limit is below a tenth of a second, so a stored 0 counts as no time and is not printed
    // as 0:00.
    if (JeCas && z.Cas > 1.0045291606492414e-06)
        c[2] = timeText(z.Cas);
    r.objects[2] = z.Datum;
    QString dom = Ses().Teams ? Ses().Teams->VratJmenoTymuSout(soutez, z.Domaci) : TeamName(Ses(), z.Domaci);
    QString hos = Ses().Teams ? Ses().Teams->VratJmenoTymuSout(soutez, z.Hoste) : TeamName(Ses(), z.Hoste);
    if (MRank->isChecked() && Ses().Data) {
        int m = 0, b = 0;
        // The home team's place follows its name and the away team's goes before it, so the two
        // numbers stand next to each other.
        if (poradi(z.Domaci, z.Datum - 1, z.Kolo - 1, false, m, b))
            dom += QStringLiteral(" (%1)").arg(m);
        if (poradi(z.Hoste, z.Datum - 1, z.Kolo - 1, false, m, b))
            hos = QStringLiteral("(%1) ").arg(m) + hos;
    }
    c[3] = dom;
    c[4] = hos;
    r.objects[3] = z.Domaci;
    r.objects[4] = z.Hoste;
    if (SlPozn >= 0)
        c[size_t(SlPozn)] = z.Pozn;
    if (odehrano) {
        c[5] = QString::number(gd);
        c[6] = AwayScoreText(gh, z.Vysledek.Prodlouzeni, z.Vysledek.NaPenalty, z.Kontumace, z.Neutralni, castMode);
        if (SlCasti >= 0) {
            auto it = casti_.constFind(z.KodZapasu);
            if (it != casti_.cend()) {
                int parts[24];
                std::copy(it->begin(), it->end(), parts);
                c[size_t(SlCasti)] = PartScoresText(parts, Ses().CurrentPartCount, MPolovina->isChecked());
            }
        }
    } else {
        if (z.Odlozeno)
            c[6] = QStringLiteral("/Odl./");
        if (SlCasti >= 0)
            c[size_t(SlCasti)].clear();
    }
    if (SlTipy >= 0) {
        if (z.Prognoza != 0)
            c[size_t(SlTipy)] = QString::number(z.Prognoza);
        if (odehrano) {
            r.objects[size_t(SlTipy + 1)] = z.Tipy.Zondal == 0 ? 0 : z.Tipy.ZondalVyslo ? 1 : 2;
            r.objects[size_t(SlTipy + 2)] = z.Tipy.Vy == 0 ? 0 : z.Tipy.VyVyslo ? 1 : 2;
        }
        // With a part chosen the program's tip is left blank, and the user's tip is read from the
        // data by the type that belongs to the sport's parts.
        if (!castMode)
            c[size_t(SlTipy + 1)] = TipToText(z.Tipy.Zondal).trimmed();
        if (castMode) {
            bool vysel = false;
            if (Ses().Data)
                c[size_t(SlTipy + 2)] = Ses().Data->UzTip(z.KodZapasu, PartUserTipType(Sezona.KodSport), vysel);
        } else {
            c[size_t(SlTipy + 2)] = TipToText(z.Tipy.Vy).trimmed();
        }
    }
}

// Finds a team's place and points as of a day and a round. The first question for a day, round and
// bezDal has VratPoradiTymu look the place up, then the whole table is read into snimky_, so the
// other teams are answered from memory. False means no place; bodu is -1 when no points are known.
bool TSeznamZapasu::poradi(int tym, int datum, int kolo, bool bezDal, int& misto, int& bodu)
{
    misto = 0;
    bodu = -1;
    // Packs the question into one number: bezDal in bit 0, the round in the 32 bits above it and
    // the day from bit 33. Round 7 with bezDal gives 15 in the low bits. The cast to uint32_t
    // keeps a negative round from spilling into the day.
    const quint64 klic = (quint64(uint32_t(datum)) << 33) | (quint64(uint32_t(kolo)) << 1) | (bezDal ? 1 : 0);
    auto it = snimky_.constFind(klic);
    if (it != snimky_.cend()) {
        auto t = it->constFind(tym);
        // The snapshot holds the whole table, so a team not found in it has no place.
        if (t == it->cend())
            return false;
        misto = t->first;
        bodu = t->second;
        return misto > 0;
    }
    misto = VratPoradiTymu(Ses(), Sezona.Kod, tym, datum, kolo, bezDal);
    if (misto <= 0)
        return false;
    // A ladder gives a place without a stored table row (and without points).
    const bool zebricek = Sezona.JenPlayOff || IsTennisSport(Ses(), Sezona.KodSport)
                          || (Sezona.Kola && !bezDal && kolo >= 1 && kolo <= Ses().Settings.NeKol);
    if (zebricek)
        return true;
    // Relies on VratPoradiTymu having left TabTabDat on the team's row, so nothing may move that
    // table in between. The row's Kod then selects the whole table it belongs to.
    bodu = Ses().Data->TabTabDat.field(QStringLiteral("Bodu")).asInt();
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodTymu, Poradi, Bodu FROM TabDat WHERE Kod = ?"));
    q.setParams({Ses().Data->TabTabDat.field(QStringLiteral("Kod")).asInt()});
    q.open();
    QHash<int, std::pair<int, int>>& snimek = snimky_[klic];
    for (; !q.eof(); q.next())
        snimek.insert(q.fieldAt(0).asInt(), {q.fieldAt(1).asInt(), q.fieldAt(2).asInt()});
    return true;
}

void TSeznamZapasu::UkazSouhrnTipu()
{
    Souhrn->Ukaz(SouhrnTipuTexty(Uspesnost));
}

void TSeznamZapasu::OmezZapasyVyber(bool omezDat, bool omezKol, int odDat, int doDat, int odKol, int doKol)
{
    OOmezDat = omezDat;
    OOmezKol = omezKol;
    OOdDat = odDat;
    ODoDat = doDat;
    OOdKol = odKol;
    ODoKol = doKol;
    OmezZapasy();
}

// Takes the limits from the restriction dialog. When the dialog or one of its two parts does not
// exist, the limits it would set stay as they are. Days are cut to whole numbers, so a time of day
// in the dialog cannot shift the comparison.
void TSeznamZapasu::OmezZapasyVyber()
{
    auto* v = ExistingFormAs<TVyberZapasuOkno>(VyberZapasuFormNumber);
    if (TInterval* d = v ? v->OmezeniDatumem() : nullptr) {
        OOmezDat = d->Omez();
        OOdDat = int(std::floor(d->OdKdy()));
        ODoDat = int(std::floor(d->DoKdy()));
    }
    if (TKola* k = v ? v->OmezeniKol() : nullptr) {
        OOmezKol = k->Omez();
        OOdKol = k->OdKdy().toInt();
        ODoKol = k->DoKdy().toInt();
    }
    OmezZapasy();
}

// Selects a team and a restriction without building the list; that is left to the caller. UkazTipy
// does it at once, ZTabulky leaves it to the next ObnovSeznam. A name not found in the refilled
// box leads to one full preparation and a second search.
void TSeznamZapasu::UkazTym(const QString& jmeno, int kod, int omez)
{
    NactiDoSeznamu();
    int i = CBTymy->findText(jmeno.left(50));
    if (i < 0) {
        Inicializuj();
        i = CBTymy->findText(jmeno.left(50));
    }
    Neomezuj = true;
    if (i >= 0)
        CBTymy->setCurrentIndex(i);
    KodTymu = kod;
    CBOmez->setCurrentIndex(omez);
    Neomezuj = false;
}

void TSeznamZapasu::ZTabulky(const QString& jmeno, int kod, int omez, bool omezDat, int odDat, int doDat,
                             int horniDatum, bool omezKol, int odKol, int doKol)
{
    // Prepared for another season, the next showing would prepare it again and drop the limits.
    if (AktualniSoutez() != MinSoutez)
        Inicializuj();
    UkazTym(jmeno, kod, omez);
    // Has to come after the calls above: Inicializuj builds the list and thereby clears this flag,
    // and without it the next showing would leave the new limits unused.
    ZnovuTiskni = true;
    if (Ses().Matches) {
        OMinDat = Ses().Matches->ZapMinDatumNeod;
        // When the buffer has no last date, the caller's upper date stands in. With 0 the walk in
        // OmezZapasy would stop before the first match.
        OMaxDat = Ses().Matches->ZapMaxDatumNeod != 0 ? Ses().Matches->ZapMaxDatumNeod : horniDatum;
        OMinKOl = Ses().Matches->ZapMinKolo;
        OMaxKol = Ses().Matches->ZapMaxKoloN;
    }
    OOdDat = omezDat ? odDat : OMinDat;
    ODoDat = omezDat ? doDat : OMaxDat;
    OOdKol = omezKol ? odKol : OMinKOl;
    ODoKol = omezKol ? doKol : OMaxKol;
    OOmezDat = omezDat;
    OOmezKol = omezKol;
}

void TSeznamZapasu::NastavRank(bool Ano)
{
    MRank->setChecked(Ano);
}

void TSeznamZapasu::UkazTipy(const QString& jmeno, int kod)
{
    TypSeznamu.Typ = Vse;
    // Both buttons together pass tips of either result, so the list shows what the user tipped. An
    // empty name widens it from one team to the whole season.
    BVyOK->setChecked(true);
    BVyKO->setChecked(true);
    UkazTym(jmeno, kod, jmeno.isEmpty() ? 0 : 1);
    OmezZapasy();
}

void TSeznamZapasu::ObnovSeznam()
{
    setCaption(QStringLiteral("Seznam zápasů - ") + TXTSoutez);
    if (AktualniSoutez() != MinSoutez) {
        Inicializuj();
    } else if (ZnovuTiskni) {
        if (CBTymy->currentIndex() < 0)
            CBTymy->setCurrentIndex(0);
        KodTymu = CBTymy->currentData().toInt();
        OmezZapasy();
    }
    KodTymu = CBTymy->currentData().toInt();
    // Set a second time because Inicializuj may have read another season's name into TXTSoutez.
    setCaption(QStringLiteral("Seznam zápasů - ") + TXTSoutez);
}

void TSeznamZapasu::DoSestavy(bool Dalsi)
{
    // The flag has to be up before the list is built, as OmezZapasy derives the wanted round from
    // it. It is lowered at the end, so that later builds mean the last round again.
    if (Dalsi)
        DalsiKolo = true;
    MPosledni->setChecked(true);
    OOmezKol = true;
    Inicializuj();
    OmezZapasy();
    TiskDetailu(true);
    DalsiKolo = false;
}

// ---------------------------------------------------------------- life cycle

void TSeznamZapasu::FormShow()
{
    LoadFormPlacement(*this, QStringLiteral("SeznamZapasu"));
    const int soutez = AktualniSoutez();
    TSezonaSeznamu s;
    if (NactiSezonuSeznamu(Ses(), soutez, s))
        NactiNastaveniTipu(Ses(), s.KodSport, s.Tipovani);
    MatchListOdds = MKursy->isChecked();
    // The buffer may still hold another season. It is loaded before ObnovSeznam, which takes the
    // limits and the matches from it.
    if (Ses().Matches && soutez > 0 && Ses().Matches->NactenyZapasyZeSouteze != soutez && SousedeSoutezi.NactiBuffery)
        SousedeSoutezi.NactiBuffery(soutez);
    TXTSoutez = s.Nazev;
    ObnovSeznam();
    // The activation that follows the showing would refresh the list a second time; FormActivate
    // sees this flag, skips that once and clears it.
    TedJsemUkazoval = true;
    LoadGridColumnWidths(*Mriz, QStringLiteral("SeznZap"));
    if (Mriz->colWidth(4) < Mriz->colWidth(3))
        Mriz->setColWidth(4, Mriz->colWidth(3));
    ukazSkore();
}

// Widens the window until the visible columns up to the away score fit: columns of 640 in a
// viewport of 600 make it 40 wider. The layout is activated first, so that the viewport's width is
// up to date; a width of 0 means it has none yet and nothing is changed.
void TSeznamZapasu::ukazSkore()
{
    if (layout())
        layout()->activate();
    Mriz->fitColumns();
    int potreba = 0;
    for (int c = 0; c <= 6 && c < Mriz->colCount(); ++c)
        if (!Mriz->isColumnHiddenAt(c))
            potreba += Mriz->colWidth(c);
    // The window's frame, if any, is kept on the screen when the window is shown.
    if (const int chybi = potreba - Mriz->viewport()->width(); chybi > 0 && Mriz->viewport()->width() > 0)
        resize(width() + chybi, height());
}

// Also called directly, by the change notice and after a move to another season. It loads the
// buffer for the season now current, adapts the menu and refreshes the list.
void TSeznamZapasu::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    ApplyGridLook(*Mriz);
    setMaximumWidth(Ses().Settings.MaximalizovatOmezene ? 900 : QWIDGETSIZE_MAX);
    MOdkaz->setEnabled(Ses().Settings.Odkazy);
    if (Ses().Data)
        LKancelar = Ses().Data->VratKancelar(CurrentBookmaker(Ses()));
    const int soutez = AktualniSoutez();
    TSezonaSeznamu s;
    NactiSezonuSeznamu(Ses(), soutez, s);
    // In a season without tipping the tips are switched off before NastavSloupce runs, so that it
    // adds no tip columns.
    MTypy->setEnabled(s.Tipovat);
    if (!s.Tipovat)
        MTypy->setChecked(false);
    MatchListOdds = MKursy->isChecked();
    if (Ses().Matches && soutez > 0 && Ses().Matches->NactenyZapasyZeSouteze != soutez && SousedeSoutezi.NactiBuffery)
        SousedeSoutezi.NactiBuffery(soutez);
    NastavSloupce();
    TXTSoutez = s.Nazev;
    if (!TedJsemUkazoval)
        ObnovSeznam();
    TedJsemUkazoval = false;
    Souhrn->setVisible(MTypy->isChecked() && MTypy->isEnabled() && MSouhrn->isChecked());
    SetDefaultCursor();
}

void TSeznamZapasu::FormClose(TCloseAction& action)
{
    SaveFormPlacement(*this, QStringLiteral("SeznamZapasu"));
    SaveGridColumnWidths(*Mriz, QStringLiteral("SeznZap"));
    IniFile ini(settingsPath());
    for (QAction* a : {MKursy, MPodporky, MTypy, MPlayOff, MRank, MSouhrn, MBarevne, MRozdil, MCasti, MPolovina, MPozn})
        ini.writeBool(StoreSection, a->text(), a->isChecked());
    ini.writeBool(StoreSection, QStringLiteral("PBok"), PBok->isVisible());
    ini.save();
    MatchListOdds = false;
    Souhrn->hide();
    // A hidden window keeps its season and rows, and the next showing prepares only what has
    // changed. MatchListOdds was cleared even so; FormShow sets it again.
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// ---------------------------------------------------------------- commands

void TSeznamZapasu::kurzyClick()
{
    if (Ses().Run.Closing)
        return;
    // The matches were read while the flag was down, so they are dropped and read again. The flag
    // goes up first, to be in place during the reading. Switching the odds off needs no reading,
    // just fewer columns.
    if (MKursy->isChecked() && !MatchListOdds) {
        MatchListOdds = true;
        if (Ses().Matches && Sezona.Kod > 0) {
            SetWaitCursor();
            Ses().Matches->ZrusZapasy();
            Ses().Matches->NactiZapasy(Sezona.Kod);
            SetDefaultCursor();
        }
    }
    sloupceAZnovu();
}

void TSeznamZapasu::podporkyClick()
{
    // The further odds share the block of odds columns, so they cannot be shown with that block
    // off.
    if (MPodporky->isChecked())
        MKursy->setChecked(true);
    kurzyClick();
}

void TSeznamZapasu::typyClick()
{
    // The summary follows the tips: switching them on or off sets its mark too, which the user may
    // then change separately.
    MSouhrn->setChecked(MTypy->isChecked());
    sloupceAZnovu();
    const bool typy = MTypy->isChecked() && MTypy->isEnabled();
    Souhrn->setVisible(typy && MSouhrn->isChecked());
}

void TSeznamZapasu::souhrnClick()
{
    Souhrn->setVisible(MSouhrn->isChecked());
}

void TSeznamZapasu::playOffClick()
{
    if (!NePlay)
        OmezZapasy();
}

void TSeznamZapasu::posledniClick()
{
    if (MPosledni->isChecked())
        OOmezKol = true;
    OmezZapasy();
}

void TSeznamZapasu::TymChange()
{
    if (Neomezuj)
        return;
    KodTymu = CBTymy->currentData().toInt();
    // Keeps the two boxes in agreement. A team chosen under "whole season" turns the restriction
    // to that team, and going back to all teams lifts it.
    if (CBTymy->currentIndex() > 0 && CBOmez->currentIndex() == 0)
        CBOmez->setCurrentIndex(1);
    else if (CBTymy->currentIndex() == 0 && CBOmez->currentIndex() != 0)
        CBOmez->setCurrentIndex(0);
    OmezZapasy();
}

void TSeznamZapasu::OmezChange()
{
    // The reverse of TymChange: the whole season clears the team, and a restriction without a team
    // takes the first one, as it would otherwise list nothing.
    if (CBOmez->currentIndex() == 0 && CBTymy->currentIndex() > 0) {
        CBTymy->setCurrentIndex(0);
    } else if (CBOmez->currentIndex() != 0 && CBTymy->count() > 1 && CBTymy->currentIndex() == 0) {
        CBTymy->setCurrentIndex(1);
    }
    KodTymu = CBTymy->currentData().toInt();
    OmezZapasy();
}

void TSeznamZapasu::CastChange()
{
    if (Sezona.KodSport == 302 && Ses().CurrentPartCount < 3)
        Ses().CurrentPartCount = 3;
    if (Sezona.KodSport == 300 && Ses().CurrentPartCount < 4)
        Ses().CurrentPartCount = 4;
    // A part beyond the present count is set back to the last one: 3 becomes 2 when there are two
    // parts. setValue sends valueChanged and so enters this method again, then with a number that
    // fits.
    if (SECast->value() > int(Ses().CurrentPartCount) && Ses().CurrentPartCount > 0)
        SECast->setValue(Ses().CurrentPartCount);
    if (CHCast->isChecked())
        OmezZapasy();
}

void TSeznamZapasu::PredSezona()
{
    prejdiNaSezonu(-1);
}

void TSeznamZapasu::DalsiSezona()
{
    prejdiNaSezonu(1);
}

// Moves by kam seasons through the navigator and refreshes. The team's name is noted first, since
// the refresh refills the box. If the new season lacks the team, Inicializuj has already lifted
// the restriction and the block below is skipped.
void TSeznamZapasu::prejdiNaSezonu(int kam)
{
    const QString tym = CBTymy->currentText().left(50);
    if (Ses().Navigator.PrejdiNaSoutez)
        Ses().Navigator.PrejdiNaSoutez(kam);
    FormActivate();
    if (CBOmez->currentIndex() != 0) {
        Neomezuj = true;
        const int i = CBTymy->findText(tym);
        if (i >= 0)
            CBTymy->setCurrentIndex(i);
        KodTymu = CBTymy->currentData().toInt();
        Neomezuj = false;
        OmezZapasy();
    }
}

void TSeznamZapasu::KvalClick()
{
    SetWaitCursor();
    if (Ses().Navigator.PrejdiNaSoutezKod)
        Ses().Navigator.PrejdiNaSoutezKod(Sezona.SoutKval);
    // The buffer is dropped before FormActivate, which checks its season against the one now
    // current.
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
    FormActivate();
    SetDefaultCursor();
}

void TSeznamZapasu::ZmensiClick()
{
    if (PBok->isVisible()) {
        const int panel = PBok->width();
        PBok->hide();
        int soucet = 0;
        for (int c = 0; c < Mriz->colCount(); ++c)
            soucet += Mriz->colWidth(c);
        // Noted before the window shrinks, so that enlarging can give the height back. It is 0
        // when the window has not been shrunk since it was made, and the present height is then
        // kept.
        vyska_ = height();
        const int rh = Mriz->defaultRowHeight();
        const int okraj = height() - Mriz->height();
        const int rows = Mriz->rowCount();
        // A short list gets the height of its rows plus one: 10 rows of 20 with 100 around the
        // grid make 300, under 435, so the height becomes 320. A longer list keeps the present
        // height, but at least 366.
        int h = rh * rows + okraj < 435 ? rh * (rows + 1) + okraj : std::max(366, height());
        // The panel's width cancels out, so the window changes by the difference between columns
        // and grid plus 22: 860 wide with a grid of 700 and columns of 500 gives 682.
        resize(width() - panel + soucet - Mriz->width() + 22 + panel, h);
        MZmensi->setText(QStringLiteral("Zvětšit"));
    } else {
        PBok->show();
        resize(width() + PBok->sizeHint().width(), vyska_ > 0 ? vyska_ : height());
        MZmensi->setText(QStringLiteral("Zmenšit"));
    }
}

void TSeznamZapasu::TabulkaClick()
{
    // The selected row's teams marked; with TabulkaPred the table as it stood before its match.
    const int row = vybranyRadek();
    const int kod = KodZapasuRadku(row);
    // JdiNaZapas puts TabZapasy on the match, whose date is read next. Without a match in the row
    // both team codes are 0 and the table is asked for as of now.
    const bool zapas = kod != 0 && Ses().Data && Ses().Data->JdiNaZapas(kod);
    const double datum = zapas ? Ses().Data->TabZapasy.field(QStringLiteral("Datum")).asFloat() : Now();
    // The home or away list shows the home or away table.
    const int omez = CBOmez->currentIndex();
    ShowCompetitionTable(Sezona.Kod, zapas ? int(Mriz->objects(3, row)) : 0, zapas ? int(Mriz->objects(4, row)) : 0,
                         datum, 0, omez == 2 ? 1 : omez == 3 ? 2 : 0);
}

void TSeznamZapasu::KurzyZapasu(bool dvojklik)
{
    const int row = vybranyRadek();
    const int kod = KodZapasuRadku(row);
    if (kod == 0)
        return;
    const int dom = int(Mriz->objects(3, row));
    // When the window for one bookmaker is not registered, a double click falls through to the
    // general odds window below. After opening the first one the list takes the focus back.
    if (dvojklik && Ses().Data) {
        // The first odds column: the second odds window, one bookmaker.
        if (FormFactoryRegistered(JednaKancelarFormNumber)) {
            ShowMatchOddsOneBookmaker(Ses(), kod, dom, CurrentBookmaker(Ses()));
            activateWindow();
            return;
        }
    }
    if (dom != 0)
        ShowMatchOdds(Ses(), kod, dom);
    show();
}

void RegisterSeznamZapasuForm()
{
    RegisterFormFactory(SeznamZapasuFormNumber, [] { return new TSeznamZapasu; });
}
