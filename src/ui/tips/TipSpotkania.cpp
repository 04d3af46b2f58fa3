// Pages "Spotkania" (both teams' match lists, their balance lines and the last-matches panel)
// and "Razem" (the pair's mutual matches and their summary) of the tipping window, the tool
// windows "Spis sezonów", "Lista rozgrywek" and "Przeciwnik", and the criteria's effect.
#include "ui/tips/Tip.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "ui/common/Openers.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "ui/common/TeamBalance.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "ui/matches/ZapDne.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DoubleClick.h"
#include "store/Nastaveni.h"
#include "store/UvodniGoly.h"
#include "ui/tips/TipPodle.h"
#include "store/Session.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The sports this page treats as tennis. The answer decides which panels are shown, which filters
// apply and how the balance texts are made up.
bool tenisovySport(int sport)
{
    return sport == 303 || sport == 306;
}

QLabel* popisek(QWidget* rodic, const char* jmeno, const QString& text = {})
{
    auto* l = new QLabel(text, rodic);
    l->setObjectName(QString::fromLatin1(jmeno));
    return l;
}

// Makes a box of exclusive buttons whose ids are their positions, the first one checked; the list
// of texts must not be empty. The ids are used as numbers elsewhere: 0 takes all matches, 1 and 2
// one side, both in filtruj and as an index into the balances.
QButtonGroup* prostredi(QWidget* rodic, QLayout* kam, const char* jmeno, const QStringList& polozky, QWidget** box = nullptr)
{
    auto* g = new QGroupBox(rodic);
    g->setObjectName(QString::fromLatin1(jmeno));
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(2, 0, 2, 0);
    auto* skupina = new QButtonGroup(g);
    skupina->setObjectName(QString::fromLatin1(jmeno));
    for (int i = 0; i < polozky.size(); ++i) {
        auto* r = new QRadioButton(polozky[i], g);
        r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(jmeno)).arg(i));
        skupina->addButton(r, i);
        l->addWidget(r);
    }
    skupina->button(0)->setChecked(true);
    kam->addWidget(g);
    if (box)
        *box = g;
    return skupina;
}

// The model belongs to the view and is returned through the reference. A view does not take over
// its delegate, so the caller must give the delegate an owner that outlives the list.
QListView* seznamZapasu(QWidget* rodic, const char* jmeno, TModelZapasu*& model, TZapasyDelegate* delegat)
{
    auto* v = new QListView(rodic);
    v->setObjectName(QString::fromLatin1(jmeno));
    model = new TModelZapasu(v);
    v->setModel(model);
    v->setItemDelegate(delegat);
    // Holds because the delegate answers the same height for every row; Qt then measures only one.
    v->setUniformItemSizes(true);
    // A row is painted across the list's width: there is nothing to scroll sideways to.
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setMouseTracking(true);
    return v;
}

// Days counted from 30 December 1899, the way match dates are stored in the rows: 1 January 1900
// gives 2.
double denZ(const QDate& d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

// A list's row filter (the environment box and the date criterion); header rows stay.
std::vector<TRadekZapasu> filtruj(const std::vector<TRadekZapasu>& radky, const TFiltrZapasu& f, int tym,
                                  int prostredi, bool neRok)
{
    std::vector<TRadekZapasu> out;
    out.reserve(radky.size());
    for (const TRadekZapasu& r : radky) {
        // The date test is skipped with neRok. The two tests below concern match rows only, those
        // with Pom equal to 2.
        if (!neRok && !DatumVyhovuje(f, r.Datum))
            continue;
        // Environment 1 keeps the matches where the team is the home side, 2 those where it is the
        // away side.
        if (r.Pom == 2 && prostredi == 1 && r.D != tym)
            continue;
        if (r.Pom == 2 && prostredi == 2 && r.H != tym)
            continue;
        out.push_back(r);
    }
    // A header row whose every row was filtered away is dropped with them.
    std::vector<TRadekZapasu> bezPrazdnych;
    bezPrazdnych.reserve(out.size());
    // A heading survives only if a match follows it directly: heading, heading, match leaves the
    // second heading and the match. Only the row after the current one is looked at, so the
    // current one can be moved out.
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i].Pom == 2 || (i + 1 < out.size() && out[i + 1].Pom == 2))
            bezPrazdnych.push_back(std::move(out[i]));
    return bezPrazdnych;
}

// A floating tool window that tells its owner when it closes.
class TNastroj : public TForm {
public:
    using TForm::TForm;
    // Set by the owner after creation. It stays empty for BarSoup, whose closing changes no
    // filter.
    std::function<void()> PriZavreni;

protected:
    void FormClose(TCloseAction&) override
    {
        if (PriZavreni)
            PriZavreni();
    }
};

// Does nothing without the note window or for a row without a match code, so callers need not test
// for headings.
void ukazPoznamku(int zapas)
{
    if (!FZapPozn || zapas <= 0)
        return;
    FZapPozn->UkazPoznamku(zapas);
    FZapPozn->Show();
}

}  // namespace

// Creates both pages and the tool windows first and connects the signals at the end, since the
// connections need the finished controls. Stranky, BVyber and the menu actions used below must
// exist before the call. It has to run once, before any method that fills the lists.
void TTipovani::vytvorSpotkani()
{
    // The delegates get a function, not a context, so each painting sees the state the window has
    // at that moment.
    auto kontext = [this](TSeznam s) { return [this, s] { return KontextSeznamu(s); }; };

    // ---- page "Spotkania"
    StrZapasy = new QWidget(Stranky);
    StrZapasy->setObjectName(QStringLiteral("StrZapasy"));
    Stranky->addTab(StrZapasy, QStringLiteral("Spotkania"));
    auto* strana = new QVBoxLayout(StrZapasy);
    strana->setContentsMargins(2, 2, 2, 2);

    PanPovrchy = new QWidget(StrZapasy);
    PanPovrchy->setObjectName(QStringLiteral("PanPovrchy"));
    // Two rows: the surfaces and what they are played against, then the round, the prize money
    // and the draws; in one row they would not fit the screen.
    auto* radky = new QVBoxLayout(PanPovrchy);
    radky->setContentsMargins(0, 0, 0, 0);
    auto* pp = new QHBoxLayout;
    auto* pp2 = new QHBoxLayout;
    radky->addLayout(pp);
    radky->addLayout(pp2);
    // No surfaces are added here. The code that reads the list expects each item to carry a check
    // state and the surface code under UserRole.
    SPov = new QListWidget(PanPovrchy);
    SPov->setObjectName(QStringLiteral("SPov"));
    SPov->setFlow(QListView::LeftToRight);
    SPov->setMaximumHeight(24);
    pp->addWidget(SPov, 1);
    auto tlacitko = [](QWidget* rodic, QLayout* l, QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, rodic);
        b->setObjectName(QString::fromLatin1(jmeno));
        l->addWidget(b);
    };
    auto zaskrt = [](QWidget* rodic, QLayout* l, QCheckBox*& c, const char* jmeno, const QString& text, bool on = false) {
        c = new QCheckBox(text, rodic);
        c->setObjectName(QString::fromLatin1(jmeno));
        c->setChecked(on);
        l->addWidget(c);
    };
    tlacitko(PanPovrchy, pp, PouzijPovrchy, "PouzijPovrchy", QStringLiteral("Wybrać"));
    tlacitko(PanPovrchy, pp, BitBtn9, "BitBtn9", QStringLiteral("Wsz."));
    tlacitko(PanPovrchy, pp, BitBtn10, "BitBtn10", QStringLiteral("Teraz"));
    zaskrt(PanPovrchy, pp, CBLevaci, "CBLevaci", QStringLiteral("Tylko przeciw L"));
    // The three boxes start ticked, and the handler further down never lets the last of them go.
    zaskrt(PanPovrchy, pp, CBSpecU, "CBSpecU", QStringLiteral("U"), true);
    zaskrt(PanPovrchy, pp, CBSpecA, "CBSpecA", QStringLiteral("T"), true);
    zaskrt(PanPovrchy, pp, CBSpecR, "CBSpecR", QStringLiteral("R"), true);
    CBSkrece = new QComboBox(PanPovrchy);
    CBSkrece->setObjectName(QStringLiteral("CBSkrece"));
    // The filter receives only the position of the choice, so the order of these texts is part of
    // its meaning. The same holds for the comparison and the round below.
    CBSkrece->addItems({QStringLiteral("Wszystkie"), QStringLiteral("Bez kreczów"), QStringLiteral("Tylko krecze")});
    pp->addWidget(CBSkrece);
    zaskrt(PanPovrchy, pp2, CBTenKolo, "CBTenKolo", QStringLiteral("Runda"));
    JakTenKolo = new QComboBox(PanPovrchy);
    JakTenKolo->setObjectName(QStringLiteral("JakTenKolo"));
    JakTenKolo->addItems({QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<=")});
    pp2->addWidget(JakTenKolo);
    TenKolo = new QComboBox(PanPovrchy);
    TenKolo->setObjectName(QStringLiteral("TenKolo"));
    TenKolo->addItems({QStringLiteral("1. kolejka"), QStringLiteral("2. kolejka"), QStringLiteral("3. kolejka"),
                       QStringLiteral("1/8 finału"), QStringLiteral("Ćwierćfinał"), QStringLiteral("Półfinał"),
                       QStringLiteral("Finał")});
    pp2->addWidget(TenKolo);
    zaskrt(PanPovrchy, pp2, JeDotace, "JeDotace", QStringLiteral("Pula $"));
    JeDotaceKolik = new QSpinBox(PanPovrchy);
    JeDotaceKolik->setObjectName(QStringLiteral("JeDotaceKolik"));
    DoDotace = new QSpinBox(PanPovrchy);
    DoDotace->setObjectName(QStringLiteral("DoDotace"));
    for (QSpinBox* s : {JeDotaceKolik, DoDotace}) {
        s->setRange(0, 100000000);
        s->setSingleStep(10000);
        pp2->addWidget(s);
    }
    // The upper bound starts at the top of its range and the lower one at 0, so ticking the box
    // alone covers the whole span.
    DoDotace->setValue(100000000);
    zaskrt(PanPovrchy, pp2, NeKvalifikace, "NeKvalifikace", QStringLiteral("Bez kwalifikacji"));
    zaskrt(PanPovrchy, pp2, VynechatBG, "VynechatBG", QStringLiteral("Bez B i G"));
    pp2->addStretch();
    // Hidden until ZobrazBilanciTymu finds a tennis sport. Some handlers below look at this
    // visibility.
    PanPovrchy->setVisible(false);
    strana->addWidget(PanPovrchy);

    // The window owns the delegates, because the views do not.
    auto* delegatDom = new TZapasyDelegate(kontext(TSeznam::MDom), this);
    auto* delegatHos = new TZapasyDelegate(kontext(TSeznam::MHos), this);
    auto* delegatSpolu = new TZapasyDelegate(kontext(TSeznam::MSpolu), this);
    auto* delegatSoup = new TZapasyDelegate(kontext(TSeznam::MSoup), this);

    auto* zmVel = new QSplitter(Qt::Horizontal, StrZapasy);
    zmVel->setObjectName(QStringLiteral("ZmVel"));
    // Builds one half, home or away, from the same code, so the two stay alike. The widgets are
    // stored in the fields of the side at the end.
    auto polovina = [&](bool domaci) {
        auto* w = new QWidget(zmVel);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* hlava = new QHBoxLayout;
        QLabel* tym = popisek(w, domaci ? "TymZpDom" : "TymZpHos");
        QFont f = tym->font();
        f.setBold(true);
        tym->setFont(f);
        hlava->addWidget(tym, 1);
        QButtonGroup* g = prostredi(w, hlava, domaci ? "ProstrediDom" : "ProstrediHos",
                                    {QStringLiteral("Wsz."), QStringLiteral("U siebie"), QStringLiteral("Na wyj.")});
        auto* mapa = new QToolButton(w);
        mapa->setObjectName(QString::fromLatin1(domaci ? "Map1" : "Map2"));
        mapa->setText(QStringLiteral("M"));
        mapa->setToolTip(QStringLiteral("Pokaż na mapie"));
        (domaci ? Map1 : Map2) = mapa;
        hlava->addWidget(mapa);
        l->addLayout(hlava);
        TModelZapasu*& model = domaci ? ModelDom : ModelHos;
        QListView* v = seznamZapasu(w, domaci ? "MDom" : "MHos", model, domaci ? delegatDom : delegatHos);
        l->addWidget(v, 1);
        (domaci ? TymZpDomL : TymZpHosL) = tym;
        (domaci ? ProstrediDom : ProstrediHos) = g;
        (domaci ? MDom : MHos) = v;
        zmVel->addWidget(w);
    };
    polovina(true);
    polovina(false);
    strana->addWidget(zmVel, 1);

    // The balance lines of both sides.
    auto* cely = new QWidget(StrZapasy);
    cely->setObjectName(QStringLiteral("Cely"));
    auto* cl = new QGridLayout(cely);
    cl->setContentsMargins(0, 0, 0, 0);
    // The position of each name is the position in DPosl and VPosl, which ZobrazBilanciTymu hands
    // to ShowTeamSeries in this order.
    static const char* const serieD[6] = {"DPoslV", "DPoslNP", "DPoslNR", "DPoslR", "DPoslP", "DPoslNV"};
    static const char* const serieV[6] = {"VPoslV", "VPoslNP", "VPoslNR", "VPoslR", "VPoslP", "VPoslNV"};
    auto strBilance = [&](bool domaci, int sloupec) {
        QLabel* bil = popisek(cely, domaci ? "DBil" : "VBil");
        QLabel* bod = popisek(cely, domaci ? "DBod" : "VBod");
        QLabel* vyb = popisek(cely, domaci ? "LVybD" : "LVybH");
        QLabel* poz = popisek(cely, domaci ? "PozD" : "PozH");
        QLabel* pov = popisek(cely, domaci ? "LPovD" : "LPovH");
        QLabel* ten = popisek(cely, domaci ? "TenDom" : "TenHos");
        QLabel* set = popisek(cely, domaci ? "D1Set" : "H1Set");
        poz->setStyleSheet(QStringLiteral("color: red"));
        // The warning names a match elsewhere; a double click shows its odds.
        zui::OnDoubleClick(poz, [poz] {
            // ZobrazBilanciTymu stores the match code in this property together with the text.
            // Without a match it is not above 0 and the double click does nothing.
            if (const int zapas = poz->property("Tag").toInt(); zapas > 0)
                ShowMatchOdds(Ses(), zapas, 0);
        });
        int radek = 0;
        for (QLabel* l : {bil, bod, vyb, poz, pov, ten, set})
            cl->addWidget(l, radek++, sloupec);
        // Three series to a row: six in one line made the page wider than the screen.
        auto* serie = new QGridLayout;
        for (int i = 0; i < 6; ++i) {
            QLabel* s = popisek(cely, domaci ? serieD[i] : serieV[i]);
            (domaci ? DPosl : VPosl)[i] = s;
            // The fifth label (index 4) goes to row 1, column 1.
            serie->addWidget(s, i / 3, i % 3);
        }
        cl->addLayout(serie, radek, sloupec);
        // The three tennis lines stay hidden until a balance of a tennis sport is shown.
        pov->setVisible(false);
        ten->setVisible(false);
        set->setVisible(false);
        if (domaci) {
            DBil = bil, DBod = bod, LVybD = vyb, PozD = poz, LPovD = pov, TenDom = ten, D1Set = set;
        } else {
            VBil = bil, VBod = bod, LVybH = vyb, PozH = poz, LPovH = pov, TenHos = ten, H1Set = set;
        }
    };
    strBilance(true, 0);
    strBilance(false, 1);
    strana->addWidget(cely);

    // The last-matches panel.
    UkazPosl = new QToolButton(StrZapasy);
    UkazPosl->setObjectName(QStringLiteral("UkazPosl"));
    UkazPosl->setText(QStringLiteral("Ostatnie mecze"));
    UkazPosl->setCheckable(true);
    // Set before the signal is connected. A new panel is visible by default, so the button and the
    // panel agree from the start.
    UkazPosl->setChecked(true);
    strana->addWidget(UkazPosl, 0, Qt::AlignHCenter);
    PanelPosl = new QWidget(StrZapasy);
    PanelPosl->setObjectName(QStringLiteral("PanelPosl"));
    auto* pl = new QGridLayout(PanelPosl);
    pl->setContentsMargins(0, 0, 0, 0);
    PoslZapasu = new QSpinBox(PanelPosl);
    PoslZapasu->setObjectName(QStringLiteral("PoslZapasu"));
    PoslZapasu->setRange(1, 999);
    PoslZapasu->setValue(10);
    pl->addWidget(popisek(PanelPosl, "LPoslednich", QStringLiteral("Ostatnich")), 0, 1, Qt::AlignRight);
    pl->addWidget(PoslZapasu, 0, 2);
    pl->addWidget(popisek(PanelPosl, "Label41", QStringLiteral("W sumie")), 1, 0);
    LPDC = popisek(PanelPosl, "LPDC");
    pl->addWidget(LPDC, 1, 1);
    Label42 = popisek(PanelPosl, "Label42", QStringLiteral("U siebie"));
    pl->addWidget(Label42, 2, 0);
    LPDD = popisek(PanelPosl, "LPDD");
    pl->addWidget(LPDD, 2, 1);
    pl->addWidget(popisek(PanelPosl, "Label49", QStringLiteral("W sumie")), 1, 3);
    LPHC = popisek(PanelPosl, "LPHC");
    pl->addWidget(LPHC, 1, 4);
    Label51 = popisek(PanelPosl, "Label51", QStringLiteral("Na wyj."));
    pl->addWidget(Label51, 2, 3);
    LPHV = popisek(PanelPosl, "LPHV");
    pl->addWidget(LPHV, 2, 4);
    strana->addWidget(PanelPosl);

    // ---- page "Razem"
    StrSpolu = new QWidget(Stranky);
    StrSpolu->setObjectName(QStringLiteral("StrSpolu"));
    Stranky->addTab(StrSpolu, QStringLiteral("Razem"));
    auto* sp = new QVBoxLayout(StrSpolu);
    sp->setContentsMargins(2, 2, 2, 2);
    auto* volby = new QHBoxLayout;
    // The box itself is kept too, as it is hidden for tennis and its visibility takes part in the
    // filter.
    ProstrediSpolu = prostredi(StrSpolu, volby, "ProstrediSpolu",
                               {QStringLiteral("Wsz."), QStringLiteral("U gosp."), QStringLiteral("U gości")},
                               &ProstrediSpoluBox);
    PovrchySpolu = new QWidget(StrSpolu);
    PovrchySpolu->setObjectName(QStringLiteral("PovrchySpolu"));
    auto* ps = new QHBoxLayout(PovrchySpolu);
    ps->setContentsMargins(0, 0, 0, 0);
    SSPov = new QListWidget(PovrchySpolu);
    SSPov->setObjectName(QStringLiteral("SSPov"));
    SSPov->setFlow(QListView::LeftToRight);
    SSPov->setMaximumHeight(24);
    ps->addWidget(SSPov);
    tlacitko(PovrchySpolu, ps, Button8, "Button8", QStringLiteral("Wybrać"));
    PovrchySpolu->setVisible(false);
    volby->addWidget(PovrchySpolu);
    zaskrt(StrSpolu, volby, CBNeRok, "CBNeRok", QStringLiteral("Nieograniczyć od roku"));
    zaskrt(StrSpolu, volby, CBMezinarodne, "CBMezinarodne", QStringLiteral("Internationally"));
    // Both country boxes start ticked but hidden; MezinarodneClick shows them when the comparison
    // by country is on.
    zaskrt(StrSpolu, volby, DVsechnyTymy, "DVsechnyTymy", QStringLiteral("Z tego państwa"), true);
    zaskrt(StrSpolu, volby, HVsechnyTymy, "HVsechnyTymy", QStringLiteral("Z tego państwa"), true);
    DVsechnyTymy->setVisible(false);
    HVsechnyTymy->setVisible(false);
    auto* mapa3 = new QToolButton(StrSpolu);
    mapa3->setObjectName(QStringLiteral("Map3"));
    mapa3->setText(QStringLiteral("M"));
    mapa3->setToolTip(QStringLiteral("Pokaż na mapie"));
    Map3 = mapa3;
    volby->addWidget(mapa3);
    // The map buttons stay off while the map window cannot be made.
    for (QToolButton* m : {Map1, Map2, Map3})
        m->setEnabled(FormFactoryRegistered(MapaFormNumber));
    connect(Map1, &QToolButton::clicked, this, [this] { UkazTrasuDomacich(); });
    connect(Map2, &QToolButton::clicked, this, [this] { UkazTrasuHostu(); });
    connect(Map3, &QToolButton::clicked, this, [this] { Map3Click(); });
    volby->addStretch(1);
    sp->addLayout(volby);

    auto* souhrn = new QWidget(StrSpolu);
    souhrn->setObjectName(QStringLiteral("Panel29"));
    auto* sl = new QGridLayout(souhrn);
    sl->setContentsMargins(0, 0, 0, 0);
    static const char* const hlavicky[7] = {"Mecze", "Zwycięstwa", "Remisy", "Porażki", "Zw. P", "Por. P", "Bramki"};
    // Column 0 is left for the team names, so the headings and values begin at column 1.
    for (int i = 0; i < 7; ++i)
        sl->addWidget(new QLabel(QString::fromUtf8(hlavicky[i]), souhrn), 0, i + 1);
    DomTym = popisek(souhrn, "DomTym");
    HosTym = popisek(souhrn, "HosTym");
    sl->addWidget(DomTym, 1, 0);
    sl->addWidget(HosTym, 2, 0);
    static const char* const domJ[7] = {"DomZap", "DomVyh", "DomRem", "DomPro", "DomVyhP", "DomProP", "DomSko"};
    static const char* const hosJ[7] = {"HosZap", "HosVyh", "HosRem", "HosPro", "HosVyhP", "HosProP", "HosSko"};
    // The addresses of the fields let one loop create the labels. The order has to match the names
    // above and the headings, or values land under the wrong title.
    QLabel** dom[7] = {&DomZap, &DomVyh, &DomRem, &DomPro, &DomVyhP, &DomProP, &DomSko};
    QLabel** hos[7] = {&HosZap, &HosVyh, &HosRem, &HosPro, &HosVyhP, &HosProP, &HosSko};
    for (int i = 0; i < 7; ++i) {
        *dom[i] = popisek(souhrn, domJ[i]);
        *hos[i] = popisek(souhrn, hosJ[i]);
        sl->addWidget(*dom[i], 1, i + 1);
        sl->addWidget(*hos[i], 2, i + 1);
    }
    static const char* const domS[6] = {"DomPoslV", "DomPoslNP", "DomPoslNR", "DomPoslR", "DomPoslP", "DomPoslNV"};
    // The away names are listed in mirrored order: where the home row has V the away row has P,
    // and NP stands against NV. A win of one team in these matches is a loss of the other.
    static const char* const hosS[6] = {"HosPoslP", "HosPoslNV", "HosPoslNR", "HosPoslR", "HosPoslV", "HosPoslNP"};
    auto* radekD = new QHBoxLayout;
    auto* radekH = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        DomPosl[i] = popisek(souhrn, domS[i]);
        HosPosl[i] = popisek(souhrn, hosS[i]);
        radekD->addWidget(DomPosl[i]);
        radekH->addWidget(HosPosl[i]);
    }
    sl->addLayout(radekD, 3, 0, 1, 8);
    sl->addLayout(radekH, 4, 0, 1, 8);
    VyslDom = popisek(souhrn, "VyslDom");
    TenSpolu = popisek(souhrn, "TenSpolu");
    S1Set = popisek(souhrn, "S1Set");
    sl->addWidget(VyslDom, 5, 0, 1, 8);
    sl->addWidget(TenSpolu, 6, 0, 1, 8);
    sl->addWidget(S1Set, 7, 0, 1, 8);
    TenSpolu->setVisible(false);
    S1Set->setVisible(false);
    sp->addWidget(souhrn);
    MSpolu = seznamZapasu(StrSpolu, "MSpolu", ModelSpolu, delegatSpolu);
    sp->addWidget(MSpolu, 1);

    // ---- tool windows
    auto nastroj = [this](TForm*& okno, const char* jmeno, const QString& titulek) {
        // Made as TNastroj so that a closing handler can be attached; the casts further down
        // depend on it.
        okno = new TNastroj(this);
        okno->setObjectName(QString::fromLatin1(jmeno));
        okno->setCaption(titulek);
        okno->setWindowFlag(Qt::Tool);
        okno->resize(240, 300);
    };
    nastroj(Shrnuti, "Shrnuti", QStringLiteral("Spis sezonów"));
    nastroj(ShrSout, "ShrSout", QStringLiteral("Lista rozgrywek"));
    nastroj(BarSoup, "BarSoup", QStringLiteral("Przeciwnik"));
    auto seznamOkna = [&](TForm* okno, QListWidget*& lw, const char* jmeno, QPushButton*& vse, const char* jVse,
                          QPushButton*& vybrane, const char* jVybrane) {
        auto* l = new QVBoxLayout(okno);
        l->setContentsMargins(2, 2, 2, 2);
        lw = new QListWidget(okno);
        lw->setObjectName(QString::fromLatin1(jmeno));
        // Several seasons or competition groups can be picked at once. DoplnFiltrSpotkani reads
        // the selected items directly.
        lw->setSelectionMode(QAbstractItemView::MultiSelection);
        l->addWidget(lw, 1);
        auto* tl = new QHBoxLayout;
        tlacitko(okno, tl, vse, jVse, QStringLiteral("Pokaż wszystko"));
        tlacitko(okno, tl, vybrane, jVybrane, QStringLiteral("Wybrane"));
        l->addLayout(tl);
    };
    // The button for everything comes first and the one for the selection second; the numbers in
    // the names do not follow that: BitBtn1 shows all seasons, BitBtn5 the selected groups.
    seznamOkna(Shrnuti, SSezL, "SSez", BitBtn1, "BitBtn1", TlVybr, "TlVybr");
    seznamOkna(ShrSout, SSouvL, "SSouv", TlZVse, "TlZVse", BitBtn5, "BitBtn5");
    {
        auto* l = new QVBoxLayout(BarSoup);
        l->setContentsMargins(2, 2, 2, 2);
        zaskrt(BarSoup, l, CBNefiltrovat, "CBNefiltrovat", QStringLiteral("Nefiltrovat spotkania"));
        MSoup = seznamZapasu(BarSoup, "MSoup", ModelSoup, delegatSoup);
        l->addWidget(MSoup, 1);
        BarSoup->resize(460, 300);
    }

    // Popup menus of the lists.
    auto popup = [this](QListView* v, const QList<QPair<QString, std::function<void()>>>& polozky) {
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* m = new QMenu(v);
        m->setObjectName(v->objectName() + QStringLiteral("Menu"));
        for (const auto& [text, akce] : polozky) {
            QAction* a = m->addAction(text);
            connect(a, &QAction::triggered, this, akce);
        }
        // The point arrives in the coordinates of the viewport, so it is mapped from there to the
        // screen.
        connect(v, &QWidget::customContextMenuRequested, this, [v, m](const QPoint& p) { m->popup(v->viewport()->mapToGlobal(p)); });
    };
    auto notatky = [this](QListView* v) {
        // The row is looked up when the item is chosen, so the action is right even after the list
        // has been filled again.
        return [this, v] {
            const auto* model = qobject_cast<TModelZapasu*>(v->model());
            const TRadekZapasu* r = model ? model->Radek(v->currentIndex().row()) : nullptr;
            if (r)
                ukazPoznamku(r->KodZapasu);
        };
    };
    popup(MDom, {{QStringLiteral("Spotkania przeciwnika"), [this] { SpotkaniSouperu(MDom, 0); }},
                 {QStringLiteral("Notatki o meczu"), notatky(MDom)},
                 {QStringLiteral("Druk"), [this] { tiskniSeznam(0); }}});
    popup(MHos, {{QStringLiteral("Spotkania przeciwnika"), [this] { SpotkaniSouperu(MHos, 0); }},
                 {QStringLiteral("Notatki o meczu"), notatky(MHos)},
                 {QStringLiteral("Druk"), [this] { tiskniSeznam(1); }}});
    popup(MSpolu, {{QStringLiteral("Spotkania gospodarzy"), [this] { SpotkaniSouperu(MSpolu, 1); }},
                   {QStringLiteral("Spotkania gości"), [this] { SpotkaniSouperu(MSpolu, 2); }},
                   {QStringLiteral("Notatki o meczu"), notatky(MSpolu)},
                   {QStringLiteral("Druk"), [this] { tiskniSeznam(2); }}});

    // ---- wiring
    for (QListView* v : {MDom, MHos, MSpolu, MSoup}) {
        connect(v, &QAbstractItemView::doubleClicked, this, [this, v](const QModelIndex& i) {
            // The horizontal position matters: DvojKlikSeznamu treats the left edge of a row as
            // the place of the note.
            DvojKlikSeznamu(v, v->visualRect(i).left() + v->viewport()->mapFromGlobal(QCursor::pos()).x());
        });
        connect(v, &QAbstractItemView::clicked, this, [v](const QModelIndex& i) {
            const auto* model = qobject_cast<TModelZapasu*>(v->model());
            const TRadekZapasu* r = model ? model->Radek(i.row()) : nullptr;
            // The note window follows the clicked match only while it is open; a click does not
            // open it.
            if (r && FZapPozn && FZapPozn->isVisible())
                FZapPozn->UkazPoznamku(r->KodZapasu);
        });
    }
    // The hint of a list follows its current row.
    for (QListView* v : {MDom, MHos, MSpolu})
        connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this, [v](const QModelIndex& i) {
            const auto* model = qobject_cast<TModelZapasu*>(v->model());
            const TRadekZapasu* r = model ? model->Radek(i.row()) : nullptr;
            v->setToolTip(r ? HintSeznamu(*r) : QString());
        });
    connect(ProstrediDom, &QButtonGroup::idClicked, this, [this] { ProstrediChange(true); });
    connect(ProstrediHos, &QButtonGroup::idClicked, this, [this] { ProstrediChange(false); });
    auto spolu = [this] {
        // A panel on a page that is not in front counts as not visible, so this stops only while
        // the surface panel is really on the screen.
        if (PanPovrchy->isVisible())
            return;
        ZmenaProti = true;
        // Gathering goes before counting, because SpoctiSpolu reads the table that ZobrazSpolu
        // fills, and the labels come last.
        ZobrazSpolu();
        SpoctiSpolu();
        ZobrazBilanciSpolu();
    };
    connect(ProstrediSpolu, &QButtonGroup::idClicked, this, spolu);
    connect(Button8, &QPushButton::clicked, this, spolu);
    connect(CBNeRok, &QCheckBox::clicked, this, [this] { ZmenaSpolu(); });
    // At least one of the two countries stays ticked: taking off the only tick puts it on the
    // other box.
    for (QCheckBox* c : {DVsechnyTymy, HVsechnyTymy})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            QCheckBox* druhy = c == DVsechnyTymy ? HVsechnyTymy : DVsechnyTymy;
            if (!c->isChecked() && !druhy->isChecked())
                druhy->setChecked(true);
            ZmenaSpolu();
        });
    connect(CBMezinarodne, &QCheckBox::clicked, this, [this] { MezinarodneClick(); });
    // Both teams are loaded again, and the opponents page is marked stale since it depends on
    // their lists.
    auto oba = [this] {
        ZmenaProti = true;
        ZmenaDomacich();
        ZmenaHostu();
    };
    connect(PouzijPovrchy, &QPushButton::clicked, this, oba);
    connect(CBLevaci, &QCheckBox::clicked, this, oba);
    // Ticks the boxes only. The choice takes effect with the button PouzijPovrchy.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < SPov->count(); ++i)
            SPov->item(i)->setCheckState(Qt::Checked);
    });
    // Leaves ticked just the surface of the current season.
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        const int povrch = sezonaInt("KPovrch");
        for (int i = 0; i < SPov->count(); ++i)
            SPov->item(i)->setCheckState(SPov->item(i)->data(Qt::UserRole).toInt() == povrch ? Qt::Checked : Qt::Unchecked);
    });
    for (QCheckBox* c : {CBSpecU, CBSpecA, CBSpecR})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // The click signal comes after the box has changed, so when none is left ticked the
            // last one is put back.
            if (!CBSpecU->isChecked() && !CBSpecA->isChecked() && !CBSpecR->isChecked())
                c->setChecked(true);
            ZmenaOdSezony = true;
        });
    // These controls reload nothing by themselves; they only mark that the lists no longer fit the
    // filter.
    for (QCheckBox* c : {JeDotace, NeKvalifikace, VynechatBG, CBTenKolo})
        connect(c, &QCheckBox::clicked, this, [this] { ZmenaOdSezony = true; });
    for (QSpinBox* s : {JeDotaceKolik, DoDotace})
        connect(s, &QSpinBox::valueChanged, this, [this] { ZmenaOdSezony = true; });
    connect(CBSkrece, &QComboBox::currentIndexChanged, this, [this] { ZmenaOdSezony = true; });
    for (QComboBox* c : {TenKolo, JakTenKolo})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // The round and its comparison matter only when the round filter is on, so a change
            // with it off marks nothing.
            if (PanPovrchy->isVisible() && CBTenKolo->isChecked())
                ZmenaOdSezony = true;
        });
    connect(PoslZapasu, &QSpinBox::valueChanged, this, [this] { SpoctiPosledniZapasy(); });
    connect(UkazPosl, &QToolButton::toggled, PanelPosl, &QWidget::setVisible);

    // Without a registered factory the criteria window cannot be made, and the button stays off.
    BVyber->setEnabled(FormFactoryRegistered(TipPodleFormNumber));
    connect(BVyber, &QToolButton::clicked, this, [this] { BVyberClick(); });
    JenAktualni->setEnabled(true);
    MMJenPlayOff->setEnabled(true);
    SSezon->setEnabled(true);
    SSkupin->setEnabled(true);
    // The option changes the competition context of both teams and of the pair, hence the full
    // recomputation and the stale mark on the opponents page.
    connect(JenAktualni, &QAction::triggered, this, [this] {
        ZmenaProti = true;
        PrepocitejVse();
    });
    connect(MMJenPlayOff, &QAction::triggered, this, [this] {
        ZmenaDomacich();
        ZmenaHostu();
        ZmenaSpolu();
    });
    // The toggled signal also follows changes made from code. That is why the closing handlers
    // below block signals while they untick the action.
    connect(SSezon, &QAction::toggled, this, [this](bool on) { UkazShrnuti(on); });
    connect(SSkupin, &QAction::toggled, this, [this](bool on) { UkazShrSout(on); });
    // Zakazovat off means all seasons, on means the selected ones; ZakazovatP does the same for
    // competition groups.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Zakazovat = false;
        PrepocitejVse();
    });
    connect(TlVybr, &QPushButton::clicked, this, [this] {
        Zakazovat = true;
        PrepocitejVse();
    });
    connect(TlZVse, &QPushButton::clicked, this, [this] {
        ZakazovatP = false;
        PrepocitejVse();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        ZakazovatP = true;
        PrepocitejVse();
    });
    static_cast<TNastroj*>(Shrnuti)->PriZavreni = [this] {
        // The window is closing already, so the action is unticked silently and UkazShrnuti is not
        // called for it again.
        SSezon->blockSignals(true);
        SSezon->setChecked(false);
        SSezon->blockSignals(false);
        // A selection made in this window ends with it. The lists are recomputed only if the
        // selection was in force.
        if (Zakazovat) {
            Zakazovat = false;
            PrepocitejVse();
        }
    };
    static_cast<TNastroj*>(ShrSout)->PriZavreni = [this] {
        SSkupin->blockSignals(true);
        SSkupin->setChecked(false);
        SSkupin->blockSignals(false);
        if (ZakazovatP) {
            ZakazovatP = false;
            PrepocitejVse();
        }
    };
    connect(CBNefiltrovat, &QCheckBox::clicked, this, [this] { CBNefiltrovatClick(); });
}

// Puts the text about the last mutual match before the last matches of both teams. Headings have a
// match code below 1 and give an empty hint, as do a switched-off hint and absent data.
QString HintSeznamu(const TRadekZapasu& r)
{
    if (!Ses().Settings.ZHint || r.KodZapasu < 1 || !Ses().Data)
        return {};
    int zapas = 0;
    QString a = Ses().Data->VratTXTPoslSpolu(r.D, r.H, r.Soutez, 0, r.Datum, 0, true, zapas).trimmed();
    if (!a.isEmpty())
        a += QStringLiteral("\r\r");
    QString minD, minH;
    Ses().Data->VratPosl3Zapasy(r.KodZapasu, minD, minH);
    return a + minD.trimmed() + minH;
}

// ---------------------------------------------------------------- filling and balances

void TTipovani::DoplnFiltrSpotkani(TFiltrZapasu& f) const
{
    // Adds the state of this page's controls to a filter that the caller has already taken from
    // FiltrZapasu. Gathering and the row filter of the lists both go through here, so they follow
    // the same settings.
    const bool tenis = tenisovySport(sezona_.KodSport);
    f.ShrnutiViditelne = Shrnuti && Shrnuti->isVisible();
    f.SSezMaPolozky = SSezL && SSezL->count() > 0;
    f.ShrSoutViditelne = ShrSout && ShrSout->isVisible();
    f.SSouvMaPolozky = SSouvL && SSouvL->count() > 0;
    // The sets are emptied first, so codes from an earlier use of the filter cannot mix with the
    // present selection.
    f.VybraneSezony.clear();
    f.VybraneSkupiny.clear();
    if (SSezL)
        for (QListWidgetItem* i : SSezL->selectedItems())
            f.VybraneSezony.insert(i->data(Qt::UserRole).toInt());
    if (SSouvL)
        for (QListWidgetItem* i : SSouvL->selectedItems())
            f.VybraneSkupiny.insert(i->data(Qt::UserRole).toInt());
    f.TenisPanel = tenis;
    f.Levaci = CBLevaci->isChecked();
    f.SpecU = CBSpecU->isChecked();
    f.SpecA = CBSpecA->isChecked();
    f.SpecR = CBSpecR->isChecked();
    f.Skrece = CBSkrece->currentIndex();
    f.TenKoloZap = CBTenKolo->isChecked();
    f.JakTenKolo = JakTenKolo->currentIndex();
    f.TenKolo = TenKolo->currentIndex();
    f.JeDotace = JeDotace->isChecked();
    f.DotaceOd = JeDotaceKolik->value();
    f.DotaceDo = DoDotace->value();
    f.NeKvalifikace = NeKvalifikace->isChecked();
    f.VynechatBG = VynechatBG->isChecked();
    // Assumed until an unticked surface is found. With two of three surfaces ticked the set holds
    // two codes and the flag is off; an empty list leaves it on, which means no limit.
    f.VsechnyPovrchy = true;
    f.Povrchy.clear();
    for (int i = 0; i < SPov->count(); ++i) {
        if (SPov->item(i)->checkState() == Qt::Checked)
            f.Povrchy.insert(SPov->item(i)->data(Qt::UserRole).toInt());
        else
            f.VsechnyPovrchy = false;
    }
    f.Nefiltrovat = CBNefiltrovat->isChecked();
    f.VychDatum = VychDatum;
    // The value -1 stands for no choice and is used for tennis while the box is hidden. For other
    // sports visibility alone would not do, as the box also counts as hidden when its page is not
    // in front.
    f.ProstrediSpolu = ProstrediSpoluBox->isVisible() || !tenis ? ProstrediSpolu->checkedId() : -1;
    f.Mezinarodne = CBMezinarodne->isChecked();
    f.DVsechnyTymy = DVsechnyTymy->isChecked();
    f.HVsechnyTymy = HVsechnyTymy->isChecked();
    f.NeRok = CBNeRok->isChecked();
    // The months limit the rows only while the date criterion is active; otherwise the fields stay
    // as the caller set them.
    if (Kriteria.Aktivni && Kriteria.Stranka == TStrankaKriterii::Datum) {
        f.MesiceKriteria = true;
        f.MesicOd = Kriteria.MesicOd;
        f.MesicDo = Kriteria.MesicDo;
    }
}

// Does for the balance engine what DoplnFiltrSpotkani does for the gathering. With spolu set it
// describes the pair's mutual matches, which have their own surface list and ignore the limit to
// left-handed opponents.
void TTipovani::DoplnKontextSpotkani(TKontextBilance& k, bool spolu)
{
    const bool tenis = tenisovySport(sezona_.KodSport);
    k.TenisPanel = tenis;
    k.Levaci = !spolu && CBLevaci->isChecked();
    QListWidget* povrchy = spolu ? SSPov : SPov;
    // The same rule as in the filter: the flag falls with the first unticked surface and stays on
    // for an empty list.
    k.VsechnyPovrchy = true;
    for (int i = 0; i < povrchy->count(); ++i) {
        if (povrchy->item(i)->checkState() == Qt::Checked)
            k.Povrchy.insert(povrchy->item(i)->data(Qt::UserRole).toInt());
        else
            k.VsechnyPovrchy = false;
    }
    // The context points to the window's own criteria and does not copy them, so the order set on
    // the next line is seen through it as well.
    k.Kriteria = Kriteria.Aktivni ? &Kriteria : nullptr;
    Kriteria.TipPoradi = Ses().Settings.TipPoradi;
    k.JsouTuSety = tenis;
    if (spolu && CBMezinarodne->isChecked() && Zapasy) {
        // In a comparison by country a row counts for the home side when its home team comes from
        // the same country as the chosen home team.
        const int stat = Zapasy->StatTymu(kodBoxu(Domaci));
        TSberZapasu* z = Zapasy.get();
        // Copies of the function share this cache, so the country of each team is looked up once
        // for the whole count.
        auto staty = std::make_shared<QHash<int, int>>();
        k.DomaStrana = [z, stat, staty](const TRadekZapasu& r) {
            auto it = staty->find(r.D);
            if (it == staty->end())
                it = staty->insert(r.D, z->StatTymu(r.D));
            return *it == stat;
        };
    }
}

// Reloads one team: the filter is set, the matches are gathered into the team's table, counted
// from there, and only then shown.
void TTipovani::nactiTym(bool domaci, int kod)
{
    if (!Zapasy)
        return;
    // The filter is built anew from the controls each time, because the collector keeps the one it
    // was given last.
    Zapasy->Filtr = FiltrZapasu();
    DoplnFiltrSpotkani(Zapasy->Filtr);
    // The second argument chooses the table: 1 for the home team, 0 for the away team, and 2, used
    // further down, for the opponent's window.
    Zapasy->NaplnZapasyTymu(kod, domaci ? 1 : 0);
    if (domaci)
        SpoctiDomaci();
    else
        SpoctiHosty();
    // The lists first: the balance line's last-matches summary reads them.
    obnovSeznamy();
    ZobrazBilanciTymu(domaci);
}

void TTipovani::nactiSpolu(int, int)
{
    // Each step needs the one before: the table is filled, counted, and the result written to the
    // labels. The teams are read from the boxes again by these methods.
    ZobrazSpolu();
    SpoctiSpolu();
    ZobrazBilanciSpolu();
    obnovSeznamy();
}

// Counts the balance from a table already gathered and reads no new matches into it. Without a
// chosen team the previous result stays in kam.
void TTipovani::spoctiTym(QComboBox* box, const QString& tabulka, TBilanceVysledek& kam)
{
    const int kod = kodBoxu(box);
    if (kod <= 0 || !Zapasy)
        return;
    TKontextBilance k = KontextBilance(kod);
    DoplnKontextSpotkani(k, false);
    kam = SpoctiTym(Ses(), Zapasy->Radky(Zapasy->Tabulka(tabulka)), k);
}

void TTipovani::SpoctiDomaci()
{
    spoctiTym(Domaci, QStringLiteral("Dom"), BilanceDom);
}

void TTipovani::SpoctiHosty()
{
    spoctiTym(Hoste, QStringLiteral("Hos"), BilanceHos);
}

// Gathers the pair's matches into their table. The visible list changes only with obnovSeznamy.
void TTipovani::ZobrazSpolu()
{
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || h <= 0 || !Zapasy)
        return;
    Zapasy->Filtr = FiltrZapasu();
    DoplnFiltrSpotkani(Zapasy->Filtr);
    Zapasy->NaplnZapasySpolu(d, h);
}

void TTipovani::SpoctiSpolu()
{
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || h <= 0 || !Zapasy)
        return;
    // The balance is counted from the home team's point of view; the away row of the summary is
    // this one turned round.
    TKontextBilance k = KontextBilance(d);
    DoplnKontextSpotkani(k, true);
    BilanceSpolu = ::SpoctiSpolu(Ses(), Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Spolu"))), k);
}

// Gathers and counts everything again for the chosen teams, then clears the marks of change. A
// failure is logged and leaves the marks standing, and the wait cursor is taken back in either
// case.
void TTipovani::PrepocitejVse()
{
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (d > 0)
            nactiTym(true, d);
        if (h > 0)
            nactiTym(false, h);
        // The mutual matches need both teams; one alone still gets its list and balance.
        if (d > 0 && h > 0)
            nactiSpolu(d, h);
        ZmenaDom = ZmenaHos = ZmenaJednoho = false;
        if (Analyza)
            Analyza->ZobrazBilance();
    } catch (...) {
        qCWarning(lcTipovani) << "recomputation failed";
    }
    QApplication::restoreOverrideCursor();
}

void TTipovani::OznacZapasy()
{
    using S = TStrankaKriterii;
    // An inactive criterion is treated as no page at all, whatever page the criteria remember.
    const S s = Kriteria.Aktivni ? Kriteria.Stranka : S::Zadna;
    if (s == S::CastZapasu) {
        // Remembers that the lists were computed for a part of the match, so that the next other
        // criterion, or none, computes them afresh once.
        BylyCasti = true;
        PrepocitejVse();
    } else if (s == S::Datum) {
        // The month range decides which rows are gathered, not only how they are counted, so both
        // teams and the pair have to be loaded again.
        ZmenaDomacich();
        ZmenaHostu();
        ZmenaSpolu();
        PrepocitejVse();
    } else {
        // Leaving the criterion for a part of the match: its figures are replaced before anything
        // else is counted from them.
        if (BylyCasti) {
            BylyCasti = false;
            PrepocitejVse();
        }
        // For these criteria the gathered rows stay valid, so it is enough to count both teams
        // again. The same recount removes the effect of a criterion that has been switched off.
        if (!Kriteria.Aktivni || s == S::IlostBranek || s == S::Strelec || s == S::RozdilBranek || s == S::PrvniGol ||
            s == S::Kurs || s == S::Umisteni) {
            SpoctiDomaci();
            ZobrazBilanciTymu(true);
            SpoctiHosty();
            ZobrazBilanciTymu(false);
        }
    }
    // The opponent's window has its own list, which is gathered again under the present criteria.
    if (BarSoup->isVisible())
        CBNefiltrovatClick();
    if (!Kriteria.Aktivni) {
        LVybD->clear();
        LVybH->clear();
    }
    obnovSeznamy();
}

// Recounts the side whose environment was changed and filters the lists again. No matches are
// gathered, as the table holds both home and away ones.
void TTipovani::ProstrediChange(bool domaci)
{
    // Tennis has no home and away choice.
    if (tenisovySport(sezona_.KodSport))
        return;
    try {
        ZmenaProti = true;
        if (domaci)
            SpoctiDomaci();
        else
            SpoctiHosty();
        ZobrazBilanciTymu(domaci);
        obnovSeznamy();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- labels

void TTipovani::ZobrazBilanciTymu(bool domaci)
{
    // Writes the lines of one side from its stored balance and counts nothing itself, apart from
    // points and the last matches. The balance has to be brought up to date before the call.
    const TBilanceVysledek& v = domaci ? BilanceDom : BilanceHos;
    QLabel* bil = domaci ? DBil : VBil;
    QLabel* bod = domaci ? DBod : VBod;
    QLabel* vyb = domaci ? LVybD : LVybH;
    QLabel* poz = domaci ? PozD : PozH;
    QLabel* pov = domaci ? LPovD : LPovH;
    QLabel* ten = domaci ? TenDom : TenHos;
    QLabel* set = domaci ? D1Set : H1Set;
    QButtonGroup* g = domaci ? ProstrediDom : ProstrediHos;
    (domaci ? TymZpDomL : TymZpHosL)->setText(domaci ? PopisDomacich() : PopisHostu());
    const bool tenis = tenisovySport(sezona_.KodSport);
    // The sport can change with the season, so the tennis panels and the environment box are
    // switched at every display.
    PanPovrchy->setVisible(tenis);
    PouzijPovrchy->setVisible(tenis);
    PovrchySpolu->setVisible(tenis);
    ProstrediSpoluBox->setVisible(!tenis);

    // The tennis texts the engine gathered; otherwise the selection label.
    QString engineBil, engineBod;
    if (tenis) {
        const TTenisTexty t = TextyTenisu(v.Tenis);
        ten->setText(t.Titulek);
        ten->setToolTip(t.Hint);
        set->setText(t.PrvniSet);
        ten->setVisible(true);
        set->setVisible(true);
        engineBil = t.Tiebreak;
        engineBod = t.Gemy;
        QStringList povrchy;
        // Surfaces 1 to 100 are listed when the team has played on them; index 0 holds matches
        // without a known surface and is put last with a question mark. Three wins and two losses
        // there read "?-3:2".
        for (int c = 1; c <= 100; ++c)
            if (v.Povrchy[size_t(c)].Zapasu > 0)
                povrchy << (Ses().Data ? Ses().Data->VratZPovrchu(c) : QString::number(c)) + QStringLiteral("-%1:%2")
                                                                                   .arg(v.Povrchy[size_t(c)].Vyher)
                                                                                   .arg(v.Povrchy[size_t(c)].Proher);
        if (v.Povrchy[0].Zapasu > 0)
            povrchy << QStringLiteral("?-%1:%2").arg(v.Povrchy[0].Vyher).arg(v.Povrchy[0].Proher);
        pov->setText(povrchy.join(QStringLiteral(", ")));
        pov->setVisible(true);
    } else {
        ten->setVisible(false);
        set->setVisible(false);
        pov->setVisible(false);
    }
    vyb->setText(v.VyberText);

    // The group answers -1 when nothing is checked; the balance of all matches is then used
    // instead of an index below zero.
    const int prostredi = std::max(0, g->checkedId());
    const TBilanceTymu& b = v.Bilance[size_t(prostredi)];
    ShowTeamSeries(Ses(), b, (domaci ? DPosl : VPosl)[0], (domaci ? DPosl : VPosl)[1], (domaci ? DPosl : VPosl)[2],
                   (domaci ? DPosl : VPosl)[3], (domaci ? DPosl : VPosl)[4], (domaci ? DPosl : VPosl)[5]);
    const bool prodl = sezonaBool("Prodlouzeni");
    // Ten matches with five wins, two draws and three losses read "10 : 5+  2=  3-".
    QString t = QStringLiteral("%1 : %2+").arg(b.Zapasu).arg(b.Vyher);
    // In a season without extra time, results after extra time count as draws: two draws, one win
    // and one loss after extra time show 4 here.
    if (ZobrazitRem)
        t += QStringLiteral("  %1=").arg(prodl ? b.Remiz : b.Remiz + b.VyherP + b.ProherP);
    t += QStringLiteral("  %1-").arg(b.Proher);
    if (prodl || b.VyherP > 0 || b.ProherP > 0)
        t += QStringLiteral(" (%1+P  %2-P)").arg(b.VyherP).arg(b.ProherP);
    if (b.Zapasu > 0) {
        TBodySouteze body;
        RozbalBody(sezonaInt("Body"), sezona_.KodSport, body);
        // Points make sense only within one competition, so they are shown just for the current
        // one. Five wins and two draws at 3 and 1 points give "17b".
        if (JenAktualni->isChecked())
            t += QStringLiteral("  %1b").arg(b.Vyher * body.ZaVyhru + b.VyherP * body.ZaVyhruP + b.Remiz * body.ZaRemizu +
                                             b.ProherP * body.ZaProhruP + b.Proher * body.ZaProhru);
        const QString usp = UspesnostText(b);
        if (!usp.isEmpty())
            t += QStringLiteral("  ") + usp;
    }
    // The engine's tie-break and game texts are empty outside tennis, so joining them changes
    // nothing there.
    bil->setText(t + engineBil);
    bod->setText(QStringLiteral("Skóre: %1:%2, Prům.: ").arg(b.Dali).arg(b.Dostali) +
                 AverageScoreText(b.Dali, b.Dostali, b.Zapasu) + QStringLiteral(" (= ") +
                 AverageText(b.Dali, b.Dostali, b.Zapasu) + QLatin1Char(')') + engineBod);
    poz->setText(v.Varovani);
    // The match the warning speaks of, kept for the double click on the label.
    poz->setProperty("Tag", v.VarovaniTag);
    ZobrazStranuTypu(domaci);  // page "Typ"
    SpoctiPosledniZapasy();
}

// Shows the pair's summary. One balance, that of the home side, serves both rows; the away row
// reads it with wins and losses exchanged.
void TTipovani::ZobrazBilanciSpolu()
{
    const TBilanceVysledek& v = BilanceSpolu;
    const int prostredi = std::max(0, ProstrediSpolu->checkedId());
    const TBilanceTymu& b = v.Bilance[size_t(prostredi)];
    ShowTeamSeries(Ses(), b, DomPosl[0], DomPosl[1], DomPosl[2], DomPosl[3], DomPosl[4], DomPosl[5]);
    // The same balance again, but each series is shown as the other team sees it. The away labels
    // are ordered for this.
    ShowTeamSeriesMirrored(Ses(), b, HosPosl[0], HosPosl[1], HosPosl[2], HosPosl[3], HosPosl[4], HosPosl[5]);
    const bool tenis = tenisovySport(sezona_.KodSport);
    if (PovrchySpolu->isVisible() || tenis) {
        QStringList povrchy;
        for (int c = 1; c <= 100; ++c)
            if (v.Povrchy[size_t(c)].Zapasu > 0)
                povrchy << (Ses().Data ? Ses().Data->VratZPovrchu(c) : QString::number(c)) + QStringLiteral("-%1:%2")
                                                                                   .arg(v.Povrchy[size_t(c)].Vyher)
                                                                                   .arg(v.Povrchy[size_t(c)].Proher);
        if (v.Povrchy[0].Zapasu > 0)
            povrchy << QStringLiteral("?-%1:%2").arg(v.Povrchy[0].Vyher).arg(v.Povrchy[0].Proher);
        VyslDom->setText(povrchy.join(QStringLiteral(", ")));
    } else {
        VyslDom->setText(QStringLiteral("Průměrné skóre: ") + AverageScoreText(b.Dali, b.Dostali, b.Zapasu) +
                         QStringLiteral(" (= ") + AverageText(b.Dali, b.Dostali, b.Zapasu) + QLatin1Char(')'));
    }
    // In a comparison by country the rows are headed by the countries, since other teams of those
    // countries may be counted too.
    if (CBMezinarodne->isChecked() && Zapasy && Ses().Data) {
        DomTym->setText(Ses().Data->VratStat(Zapasy->StatTymu(kodBoxu(Domaci))));
        HosTym->setText(Ses().Data->VratStat(Zapasy->StatTymu(kodBoxu(Hoste))));
    } else {
        DomTym->setText(Domaci->currentText());
        HosTym->setText(Hoste->currentText());
    }
    auto n = [](int x) { return QString::number(x); };
    DomZap->setText(n(b.Zapasu));
    DomVyh->setText(n(b.Vyher));
    DomRem->setText(n(b.Remiz));
    DomPro->setText(n(b.Proher));
    DomVyhP->setText(n(b.VyherP));
    DomProP->setText(n(b.ProherP));
    DomSko->setText(QStringLiteral("%1:%2").arg(b.Dali).arg(b.Dostali));
    HosZap->setText(n(b.Zapasu));
    // The home side's losses are the away side's wins. With a score of 7:4 in the home row, the
    // away row shows 4:7.
    HosVyh->setText(n(b.Proher));
    HosRem->setText(n(b.Remiz));
    HosPro->setText(n(b.Vyher));
    HosVyhP->setText(n(b.ProherP));
    HosProP->setText(n(b.VyherP));
    HosSko->setText(QStringLiteral("%1:%2").arg(b.Dostali).arg(b.Dali));
    // Decided by the results, not by the season, as the pair may have met in several competitions.
    const bool prodl = b.VyherP > 0 || b.ProherP > 0;
    for (QLabel* l : {DomVyhP, DomProP, HosVyhP, HosProP})
        l->setVisible(prodl);
    TenSpolu->setVisible(tenis);
    S1Set->setVisible(tenis);
    if (tenis) {
        const TTenisTexty t = TextyTenisu(v.Tenis);
        TenSpolu->setText(t.Titulek);
        TenSpolu->setToolTip(t.Hint);
        // The pair's line shows no "+1. set" parts.
        const int w = v.Tenis.PrvniVyhrane, l = v.Tenis.PrvniProhrane;
        QString s;
        if (w + l > 0) {
            // The second share is taken as the rest to 100, so the two add up after rounding: 2
            // first sets won and 1 lost give 67% and 33%. The test above avoids dividing by zero.
            const long long p = ztext::delphiRound((long double)w / (w + l) * 100);
            s = QStringLiteral("1. set   %1:%2 ... %3% : %4%").arg(w).arg(l).arg(p).arg(100 - p);
        }
        S1Set->setText(s + t.Gemy);
    }
}

void TTipovani::SpoctiPosledniZapasy()
{
    // Both results are cleared before any return, so figures of a previous pair cannot survive a
    // missing team.
    PoslDom = {};
    PoslHos = {};
    ResetBilanceTymu(PoslDom.Celkem);
    ResetBilanceTymu(PoslDom.Prostredi);
    ResetBilanceTymu(PoslHos.Celkem);
    ResetBilanceTymu(PoslHos.Prostredi);
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || !Zapasy)
        return;
    // The fixture under analysis and the date in the window go to the count with the number of
    // matches; 0 means no fixture.
    const TLosRadek* r = AktualniRadek();
    const int zapas = r ? r->KodZapasu : 0;
    const double den = denZ(DoDatumu->date());
    const int n = PoslZapasu->value();
    // The rows come from the list as it is filtered now, so the summary follows the environment
    // and the criteria. The home team is done first and does not need the away team.
    PoslDom = ::SpoctiPosledniZapasy(Ses(), ModelDom->Radky(), d, true, n, den, zapas);
    if (h <= 0)
        return;
    PoslHos = ::SpoctiPosledniZapasy(Ses(), ModelHos->Radky(), h, false, n, den, zapas);
    const bool remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    LPDC->setText(TextPoslednich(PoslDom.Celkem, remizy));
    LPDD->setText(TextPoslednich(PoslDom.Prostredi, remizy));
    LPHC->setText(TextPoslednich(PoslHos.Celkem, remizy));
    LPHV->setText(TextPoslednich(PoslHos.Prostredi, remizy));
    // The lines for home and away matches appear only in a season that tells the two apart.
    const bool prostredi = sezonaBool("Prostredi");
    for (QLabel* l : {LPDD, LPHV, Label42, Label51})
        l->setVisible(prostredi);
}

// ---------------------------------------------------------------- lists

TKontextSeznamu TTipovani::KontextSeznamu(TSeznam s)
{
    // Describes one list to its delegate. It runs for each painted row, so it only collects values
    // at hand.
    TKontextSeznamu k;
    k.Seznam = s;
    // One set of sources is shared by all the lists. It belongs to the window, which therefore has
    // to outlive the context.
    k.Zdroje = &ZdrojeSeznamu;
    ZdrojeSeznamu.Popis = Los.Popis;
    k.Sport = sezona_.KodSport;
    k.JsouTuSety = tenisovySport(sezona_.KodSport);
    k.ZTipy = ZTipy->isChecked();
    k.Kriteria = Kriteria.Aktivni ? &Kriteria : nullptr;
    switch (s) {
    case TSeznam::MDom:
        k.Tym = kodBoxu(Domaci);
        k.TextTymu = Domaci->currentText();
        break;
    case TSeznam::MHos:
        k.Tym = kodBoxu(Hoste);
        k.TextTymu = Hoste->currentText();
        break;
    case TSeznam::MSpolu: {
        k.Tym = kodBoxu(Domaci);
        if (CBMezinarodne->isChecked() && Zapasy) {
            TSberZapasu* z = Zapasy.get();
            const int dStat = z->StatTymu(kodBoxu(Domaci)), hStat = z->StatTymu(kodBoxu(Hoste));
            const bool vsechny = DVsechnyTymy->isChecked();
            // With the first country box ticked, the row's home team decides by belonging to the
            // home country. Without it the row's away team decides, by not belonging to the away
            // country.
            k.TymDoma = [z, dStat, hStat, vsechny](const TRadekZapasu& r) {
                return vsechny ? z->StatTymu(r.D) == dStat : z->StatTymu(r.H) != hStat;
            };
        }
        break;
    }
    case TSeznam::MSoup:
        // The opponent last opened by SpotkaniSouperu, not a team from the boxes.
        k.Tym = JakySouper;
        break;
    }
    return k;
}

void TTipovani::obnovSeznamy()
{
    // The lists may be asked for before the page has been built.
    if (!Zapasy || !ModelDom)
        return;
    // What the sources hold belongs to the old rows and is dropped before new ones are shown.
    ZdrojeSeznamu.Vycisti();
    TFiltrZapasu f = FiltrZapasu();
    DoplnFiltrSpotkani(f);
    auto nastav = [&](TModelZapasu* m, const QString& zaklad, int tym, int prostredi, bool neRok) {
        // The tables keep all gathered rows; the environment is applied only to what the list
        // shows, so changing it needs no new gathering.
        m->Nastav(filtruj(Zapasy->Radky(Zapasy->Tabulka(zaklad)), f, tym, prostredi, neRok));
    };
    nastav(ModelDom, QStringLiteral("Dom"), kodBoxu(Domaci), std::max(0, ProstrediDom->checkedId()), false);
    nastav(ModelHos, QStringLiteral("Hos"), kodBoxu(Hoste), std::max(0, ProstrediHos->checkedId()), false);
    // No team or environment is given here, because the mutual matches were limited by the filter
    // already when gathered. CBNeRok lifts the date test for this list only.
    nastav(ModelSpolu, QStringLiteral("Spolu"), 0, 0, CBNeRok->isChecked());
    // The lists stand on the fixture under analysis (or the first row after the date).
    const TLosRadek* los = AktualniRadek();
    const double den = denZ(DoDatumu->date());
    for (QListView* v : {MDom, MHos, MSpolu}) {
        const auto& radky = static_cast<TModelZapasu*>(v->model())->Radky();
        // The last row is the fallback when neither the analysed fixture nor a later match is
        // found. An empty list gives -1 and sets no current row.
        int cil = int(radky.size()) - 1;
        // Headings are passed over. The search stops at the first match that is the fixture or
        // lies after the date, so the list opens where the past meets the future.
        for (size_t i = 0; i < radky.size(); ++i)
            if (radky[i].Pom == 2 && ((los && radky[i].KodZapasu == los->KodZapasu) || radky[i].Datum > den)) {
                cil = int(i);
                break;
            }
        if (cil >= 0)
            v->setCurrentIndex(v->model()->index(cil, 0));
    }
    // The seasons and competition groups met by the gathering.
    for (auto [lw, zdroj] : {std::pair{SSezL, &Zapasy->SSez}, std::pair{SSouvL, &Zapasy->SSouv}}) {
        // Refilling the list destroys its selection, so the selected codes are remembered and
        // picked again. Those no longer present drop out.
        QSet<int> vybrane;
        for (QListWidgetItem* i : lw->selectedItems())
            vybrane.insert(i->data(Qt::UserRole).toInt());
        lw->clear();
        for (const auto& [nazev, kod] : *zdroj) {
            auto* i = new QListWidgetItem(nazev, lw);
            i->setData(Qt::UserRole, kod);
            i->setSelected(vybrane.contains(kod));
        }
    }
}

// Opens the matches of an opponent from the current row. Mode 0 takes the other team than the
// list's own, 1 the row's home team and 2 its away team.
void TTipovani::SpotkaniSouperu(QListView* seznam, int mod)
{
    const auto* model = qobject_cast<TModelZapasu*>(seznam->model());
    const TRadekZapasu* r = model ? model->Radek(seznam->currentIndex().row()) : nullptr;
    // Headings have no opponent.
    if (!r || r->Pom != 2 || !Zapasy)
        return;
    VychDatum = r->Datum;
    // A copy, since a pointer from a model lasts only until its rows are replaced.
    const TRadekZapasu vzor = *r;
    int souper = 0;
    if (mod == 0) {
        const int tym = kodBoxu(seznam == MDom ? Domaci : Hoste);
        souper = vzor.D == tym ? vzor.H : vzor.D;
    } else {
        souper = mod == 1 ? vzor.D : vzor.H;
    }
    // Kept, like the date above, so that CBNefiltrovatClick can fill the window again without the
    // original row.
    JakySouper = souper;
    if (CBNefiltrovat->isChecked())
        Zakazovat = false;
    Zapasy->Filtr = FiltrZapasu();
    DoplnFiltrSpotkani(Zapasy->Filtr);
    Zapasy->NaplnZapasyTymu(souper, 2);
    // The opponent's matches are never limited by environment, and the date limit falls away when
    // filtering is off.
    ModelSoup->Nastav(filtruj(Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Souper"))), Zapasy->Filtr, souper, 0,
                              CBNefiltrovat->isChecked()));
    const auto& radky = ModelSoup->Radky();
    // Finds the first row not older than the starting match, then from there looks for the same
    // pairing. If the pairing is not listed, the row found by date stays the target.
    int cil = -1;
    for (size_t i = 0; i < radky.size(); ++i)
        if (radky[i].Datum >= vzor.Datum) {
            cil = int(i);
            for (size_t j = i; j < radky.size(); ++j)
                if (radky[j].Pom == 2 && radky[j].D == vzor.D && radky[j].H == vzor.H) {
                    cil = int(j);
                    break;
                }
            break;
        }
    if (cil >= 0)
        MSoup->setCurrentIndex(ModelSoup->index(cil, 0));
    BarSoup->setCaption(TeamName(Ses(), souper));
    BarSoup->Show();
}

// Fills the opponent's window again for the opponent and date last used, after its box or the
// criteria have changed. Before any opponent has been opened it does nothing.
void TTipovani::CBNefiltrovatClick()
{
    if (JakySouper <= 0 || !Zapasy)
        return;
    Zapasy->Filtr = FiltrZapasu();
    DoplnFiltrSpotkani(Zapasy->Filtr);
    Zapasy->NaplnZapasyTymu(JakySouper, 2);
    ModelSoup->Nastav(filtruj(Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Souper"))), Zapasy->Filtr, JakySouper, 0,
                              CBNefiltrovat->isChecked()));
    const auto& radky = ModelSoup->Radky();
    for (size_t i = 0; i < radky.size(); ++i)
        if (radky[i].Datum >= VychDatum) {
            MSoup->setCurrentIndex(ModelSoup->index(int(i), 0));
            break;
        }
}

void TTipovani::MezinarodneClick()
{
    // Two teams of one country cannot be compared as countries. Unticking from code sends no click
    // signal, so this handler does not start again.
    if (CBMezinarodne->isChecked() && Zapasy && Zapasy->StatTymu(kodBoxu(Domaci)) == Zapasy->StatTymu(kodBoxu(Hoste))) {
        CBMezinarodne->setChecked(false);
        MessageDlg(QStringLiteral("Vybrané týmy patří do stejného státu..."), mtError, {mbOK});
    }
    DVsechnyTymy->setVisible(CBMezinarodne->isChecked());
    HVsechnyTymy->setVisible(CBMezinarodne->isChecked());
    ZmenaSpolu();
}

void TTipovani::UkazShrnuti(bool ukazat)
{
    if (ukazat)
        Shrnuti->Show();
    else
        Shrnuti->hide();
}

void TTipovani::UkazShrSout(bool ukazat)
{
    if (ukazat)
        ShrSout->Show();
    else
        ShrSout->hide();
}

// Decides what a double click opens and returns the text of a note if one was shown, otherwise an
// empty string.
QString TTipovani::DvojKlikSeznamu(QListView* seznam, int x)
{
    const auto* model = qobject_cast<TModelZapasu*>(seznam->model());
    const TRadekZapasu* r = model ? model->Radek(seznam->currentIndex().row()) : nullptr;
    if (!r)
        return {};
    if (r->Pom == 2) {
        // The left 30 pixels of a match row belong to its note. If there is none, the click goes
        // on to the odds like one elsewhere in the row.
        if (x < 30) {
            const QString pozn = ZdrojeSeznamu.Poznamka(*r);
            if (!pozn.isEmpty()) {
                MessageDlg(pozn, mtInformation, {mbOK});
                return pozn;
            }
        }
        ShowMatchOdds(Ses(), r->KodZapasu, r->D);
        return {};
    }
    const double den = denZ(DoDatumu->date());
    // From here on the row is a heading and the competition table is opened. The mutual list has
    // no single team to mark, so it goes its own way.
    if (seznam == MSpolu) {
        ShowCompetitionTable(r->Soutez, kodBoxu(Domaci), kodBoxu(Hoste), den);
        return {};
    }
    // The heading's team is marked in the bracket: at once when it is shown, else on its next drawing.
    const int tym = seznam == MDom ? kodBoxu(Domaci) : seznam == MHos ? kodBoxu(Hoste) : -1;
    // Set before the table is opened, for a bracket that is going to be drawn by it.
    if (auto* p = ExistingFormAs<TPavoukOkno>(PavoukFormNumber))
        p->KohoVyznacit = tym;
    ShowCompetitionTable(r->Soutez, kodBoxu(Domaci), kodBoxu(Hoste), den);
    if (tym > 0)
        if (auto* p = ExistingFormAs<TPavoukOkno>(PavoukFormNumber))
            p->VyznacTym(tym);
    return {};
}

void TTipovani::OtevriSpolu(int jdiNa)
{
    OtevriZUvodu(jdiNa);
    // Turning to the page computes the pair's mutual matches once they are marked stale.
    if (Stranky->currentWidget() == StrSpolu) {
        // The page is in front already, so turning to it would send no signal and the matches are
        // computed directly.
        ZmenaSpolu();
    } else {
        // Has to be set before the page is turned, because the turning is what checks it.
        ZmenaJednoho = true;
        Stranky->setCurrentWidget(StrSpolu);
    }
}

// Prints one of the three lists from its table: 0 for the home team, 1 for the away team, 2 for
// the pair.
void TTipovani::tiskniSeznam(int ktery)
{
    if (!Zapasy || !Ses().Data)
        return;
    static const char* const zaklady[3] = {"Dom", "Hos", "Spolu"};
    zdb::Query& q = ktery == 0 ? QDom : ktery == 1 ? QHos : QSpolu;
    QListView* v = ktery == 0 ? MDom : ktery == 1 ? MHos : MSpolu;
    // The printout reads the match table's column names.
    q.close();
    // The query is a member that is used again, so it is closed before its database and text are
    // changed.
    q.setDatabase(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT *, GD AS GoluDomaci, GH AS GoluHoste, D AS KodDom, H AS KodHos FROM %1 ORDER BY Kod")
                 .arg(zdb::Database::quoted(Zapasy->Tabulka(QString::fromLatin1(zaklady[ktery])))));
    q.open();
    const auto* model = static_cast<TModelZapasu*>(v->model());
    // Without a current row the first one is used; an empty list gives no row and code 0.
    const TRadekZapasu* r = model->Radek(std::max(0, v->currentIndex().row()));
    const int kod = r ? r->Kod : 0;
    // Moves the query to the row current in the list. This depends on the ORDER BY Kod above: the
    // first code not lower than the wanted one is the right place.
    while (!q.eof() && q.field(QStringLiteral("Kod")).asInt() < kod)
        q.next();
    // Set before printing, with the window itself handed to the printing functions.
    JsouTuSety = tenisovySport(sezona_.KodSport);
    if (ktery == 0)
        PrintHomeTeamMatches(Domaci->currentText(), this);
    else if (ktery == 1)
        PrintAwayTeamMatches(Hoste->currentText(), this);
    else
        PrintMutualMatches(Domaci->currentText() + QStringLiteral(" vs. ") + Hoste->currentText(), this);
    q.close();
}

// ---------------------------------------------------------------- criteria window

void TTipovani::BVyberClick()
{
    // The button works as a switch: on shows the criteria window and takes its values over, off
    // deactivates the criteria and closes the window.
    auto* okno = EnsureFormAs<TFTipPodle>(TipPodleFormNumber);
    // Figures for a part of the match are first replaced by full ones, with the criteria switched
    // off so that the recomputation does not use them.
    if (BylyCasti) {
        BylyCasti = false;
        Kriteria.Aktivni = false;
        PrepocitejVse();
    }
    LVybH->clear();
    LVybD->clear();
    if (BVyber->isChecked()) {
        if (!okno) {
            // The window could not be made, so the button goes back up and does not claim an
            // active criterion.
            BVyber->setChecked(false);
            return;
        }
        // Read before Show, as afterwards the window would count as visible in every case.
        const bool skryte = !okno->isVisible();
        okno->Show();
        // Taken after the window is shown, so values it loads while showing are included. Aktivni
        // is set here because the criteria window leaves it to this one.
        Kriteria = okno->Kriteria();
        Kriteria.Aktivni = true;
        if (skryte)
            OznacZapasy();
    } else {
        // Switched off before the window is closed, so that anything its closing starts already
        // finds the criteria inactive.
        Kriteria.Aktivni = false;
        if (okno && okno->isVisible())
            okno->Close();
        OznacZapasy();
    }
    try {
        if (BarSoup->isVisible())
            CBNefiltrovatClick();
    } catch (...) {
    }
}

// Offers the scorers of one team for the criterion, collected from the goals of its played
// matches. It works only when the criteria window already exists and does not create it.
void TTipovani::ZobrazStrelce()
{
    auto* okno = ExistingFormAs<TFTipPodle>(TipPodleFormNumber);
    if (!okno || !Zapasy)
        return;
    // The team tables are read below, so a changed team is loaded first.
    if (ZmenaDom)
        ZmenaDomacich();
    if (ZmenaHos)
        ZmenaHostu();
    okno->StrelecKdo->clear();
    const bool domaci = okno->CBStrelecDomaci->isChecked();
    const int tym = kodBoxu(domaci ? Domaci : Hoste);
    if (tym <= 0)
        return;
    // Scorers already offered: a player with goals in three matches is listed once, in the place
    // of the first goal found.
    QSet<int> uvedeni;
    for (const TRadekZapasu& r : Zapasy->Radky(Zapasy->Tabulka(domaci ? QStringLiteral("Dom") : QStringLiteral("Hos")))) {
        // Headings and matches not yet played have no goals.
        if (r.Pom != 2 || !r.Odehrano)
            continue;
        // The goals go through one buffer shared by the whole session. It has to be emptied and
        // given the match's date, code and teams before the scorers are loaded, and its former
        // content is lost.
        Ses().Goals.clear();
        Ses().Goals.Datum = r.Datum;
        Ses().Goals.KodZapasu = r.KodZapasu;
        Ses().Goals.KodDom = r.D;
        Ses().Goals.KodHos = r.H;
        NactiStrelce(Ses(), r.KodZapasu);
        // Side 0 holds the home team's goals and 1 the away team's; a row without the team is left
        // out.
        const int strana = r.D == tym ? 0 : r.H == tym ? 1 : -1;
        if (strana < 0)
            continue;
        for (const JedenGol& g : Ses().Goals.Goly[strana])
            if (g.Strelec > 0 && !uvedeni.contains(g.Strelec)) {
                uvedeni.insert(g.Strelec);
                // The player's code goes with the item as its data, so the criterion does not
                // depend on the shown name.
                okno->StrelecKdo->addItem(Ses().Data ? Ses().Data->VratHrace(g.Strelec, true) : QString::number(g.Strelec), g.Strelec);
            }
    }
    if (okno->StrelecKdo->count() > 0)
        okno->StrelecKdo->setCurrentIndex(0);
}

// ---------------------------------------------------------------- the map buttons

namespace {
// The city code of a team, or 0 when no data are open.
int mestoTymu(int tym)
{
    return Ses().Data ? Ses().Data->DBZon.scalar(QStringLiteral("SELECT Mesto FROM TYMSESK WHERE Kod = ?"), {tym}).toInt() : 0;
}

// A team has no country of its own in the table; it is reached through the group the team belongs
// to.
int statTymu(int tym)
{
    return Ses().Data ? Ses().Data->DBZon
                      .scalar(QStringLiteral("SELECT S.Stat FROM TYMSESK T JOIN SESKUPEN S "
                                             "ON S.\"Kod seskupeni\" = T.Seskupeni WHERE T.Kod = ?"),
                              {tym})
                      .toInt()
                : 0;
}

// The team's country on the map, then a line from city to city along its run of home (or
// away) matches in the list, each ending in an arrow at the opponent's city.
void trasaTymu(const TModelZapasu* model, const QListView* seznam, int tym, bool doma)
{
    // Nothing to draw without matches or a team, so the map window is not even created then.
    if (!model || model->Radky().empty() || tym <= 0)
        return;
    QWidget* w = EnsureMapFormCreated();
    auto* mapa = dynamic_cast<TMapaOkno*>(w);
    if (!mapa)
        return;
    // The map of the team's country is shown first, and the lines are added to it.
    mapa->UkazMapu(statTymu(tym));
    w->show();
    // Each line begins where the last one ended. From city A with opponents in B and C the calls
    // join B to A and then C to B.
    int predchozi = mestoTymu(tym);
    for (int souper : SouperiTrasy(model->Radky(), std::max(0, seznam->currentIndex().row()), tym, doma)) {
        const int mesto = mestoTymu(souper);
        mapa->Spoj(mesto, predchozi, true);
        predchozi = mesto;
    }
}
}  // namespace

// Follows the home matches, while the button of the away half follows the away team's away
// matches.
void TTipovani::UkazTrasuDomacich()
{
    trasaTymu(ModelDom, MDom, kodBoxu(Domaci), true);
}

void TTipovani::UkazTrasuHostu()
{
    trasaTymu(ModelHos, MHos, kodBoxu(Hoste), false);
}

void TTipovani::Map3Click()
{
    QWidget* w = EnsureMapFormCreated();
    auto* mapa = dynamic_cast<TMapaOkno*>(w);
    if (!mapa)
        return;
    // Both cities are set before the route is asked for. The pair has just one line between two
    // towns, so the list plays no part here.
    mapa->Prvni = mestoTymu(kodBoxu(Domaci));
    mapa->Druhy = mestoTymu(kodBoxu(Hoste));
    mapa->UkazTrasu();
    w->show();
}
