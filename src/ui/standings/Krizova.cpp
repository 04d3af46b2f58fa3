// The cross table window: building the grid from the season's buffered matches, its look,
// hints and commands.
#include "ui/standings/Krizova.h"
#include "ui/common/ObnovaOken.h"
#include "ui/common/SeasonStep.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/SezTymu.h"
#include "domain/standings/PoradiVypocet.h"
#include "ui/common/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString Diagonala = QStringLiteral("  *");
const QString Venku = QStringLiteral("   venku");
const QString Sekce = QStringLiteral("KrizovaTabulka");

QString nastaveni() { return ztext::joinPath(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini")); }

// "15.3." of a day number.
QString kratkeDatum(int den)
{
    const QDate d = ztext::dayToDate(den);
    return d.isValid() ? QStringLiteral("%1.%2.").arg(d.day()).arg(d.month()) : QString();
}

bool jeDatum(const QString& t) { return !t.isEmpty() && t.endsWith(QLatin1Char('.')); }

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

TKrizovaTabulka::TKrizovaTabulka(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("KrizovaTabulka"));
    setCaption(QStringLiteral("Tabelka krzyżowa"));
    setWindowFlag(Qt::Window, true);
    vytvorMenu();
    vytvorOvladani();
    nactiVolby();
    FormCreate();
    // Matches written anywhere are shown at once, or when the window is next shown; results
    // being typed into the grid are not thrown away for them.
    ObnovujPoZmenach(this, ZmenaZapasu, [this](int) {
        if (MEditovat->isChecked())
            return;
        MinSoutez = 0;
        if (isVisible())
            Aktivuj();
    });
}

TKrizovaTabulka::~TKrizovaTabulka() = default;

void TKrizovaTabulka::vytvorMenu()
{
    Menu = new QMenuBar(this);
    auto akce = [this](QMenu* m, QAction*& a, const char* jmeno, const char* text, bool zaskrt, bool zapnuto = false) {
        a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setCheckable(zaskrt);
        a->setChecked(zapnuto);
    };
    QMenu* okno = Menu->addMenu(QStringLiteral("Okno"));
    akce(okno, MZavrit, "MZavrit", "Zamknij", false);
    QMenu* volby = Menu->addMenu(QStringLiteral("Opcje"));
    akce(volby, Rad2, "Rad2", "Zespół na 2 linijki", true);
    akce(volby, DleUmisteni, "DleUmisteni", "Ustawiać według rankingu", true);
    akce(volby, CislovatTymy, "CislovatTymy", "Przypisywać numery zespołom", true);
    akce(volby, MDatum, "MDatum", "Data u losu", true, true);
    akce(volby, MSDat, "MSDat", "Serie według daty", true);
    MSDat->setVisible(false);
    volby->addSeparator();
    akce(volby, MCentrovat, "MCentrovat", "Usposobić", true);
    akce(volby, MMVelikost, "MMVelikost", "Zmieniać wielkość", true, true);
    akce(volby, MPrekreslit, "MPrekreslit", "Przemalować", false);
    QMenu* wpis = Menu->addMenu(QStringLiteral("Wpisać spotkania"));
    akce(wpis, MEditovat, "MEditovat", "Edytować", true);
    akce(wpis, MUlozit, "MUlozit", "Zapisać", false);
    MUlozit->setEnabled(false);
    QMenu* druk = Menu->addMenu(QStringLiteral("Druk"));
    akce(druk, MTiskarna, "MTiskarna", "&Drukarka", false);
    akce(druk, MHTMLCela, "MHTMLCela", "HTML całość", false);
    akce(druk, MHTMLCast, "MHTMLCast", "HTML - część", false);

    connect(MZavrit, &QAction::triggered, this, [this] { Close(); });
    connect(Rad2, &QAction::triggered, this, [this] {
        if (!sezona_.Prostredi)
            Rad2->setChecked(false);
        VyplnTabulku();
    });
    for (QAction* a : {DleUmisteni, CislovatTymy, MDatum, MPrekreslit, MSDat})
        connect(a, &QAction::triggered, this, [this] { VyplnTabulku(); });
    connect(MCentrovat, &QAction::triggered, this, [this] {
        if (MCentrovat->isChecked())
            CenterFormOnScreen(this);
    });
    connect(MMVelikost, &QAction::triggered, this, [this] { prizpusobVelikost(); });
    connect(MEditovat, &QAction::triggered, this, [this] { EditovatClick(); });
    connect(MUlozit, &QAction::triggered, this, [this] { MUlozitClick(); });
    connect(MTiskarna, &QAction::triggered, this, [this] { TiskClick(); });
    connect(MHTMLCela, &QAction::triggered, this, [this] { HTMLClick(true); });
    connect(MHTMLCast, &QAction::triggered, this, [this] { HTMLClick(false); });
}

void TKrizovaTabulka::vytvorOvladani()
{
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(0);
    hlavni->setMenuBar(Menu);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(2, 2, 2, 2);
    Pred = SeasonStepButton(panel, false);
    Za = SeasonStepButton(panel, true);
    Serie = new QToolButton(panel);
    Serie->setObjectName(QStringLiteral("Serie"));
    Serie->setText(QStringLiteral("Serie"));
    Serie->setCheckable(true);
    CBSerie = new QComboBox(panel);
    CBSerie->setObjectName(QStringLiteral("CBSerie"));
    CBSerie->addItems({QStringLiteral("Wsz."), QStringLiteral("U siebie"), QStringLiteral("Na wyj.")});
    CBSerie->hide();
    STymu = new QToolButton(panel);
    STymu->setObjectName(QStringLiteral("STymu"));
    STymu->setText(QStringLiteral("Wybierz zespoły"));
    STymu->setCheckable(true);
    STymu->hide();
    LSkupina = new QLabel(QStringLiteral("Grupa :"), panel);
    LSkupina->setObjectName(QStringLiteral("LSkupina"));
    CBSkupina = new QComboBox(panel);
    CBSkupina->setObjectName(QStringLiteral("CBSkupina"));
    PrvniCastZap = new QCheckBox(QStringLiteral("Część spotkania"), panel);
    PrvniCastZap->setObjectName(QStringLiteral("PrvniCastZap"));
    CastZap = new QSpinBox(panel);
    CastZap->setObjectName(QStringLiteral("CastZap"));
    CastZap->setRange(1, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{Pred, Za, Serie, CBSerie, STymu, LSkupina, CBSkupina,
                                                     PrvniCastZap, CastZap})
        h->addWidget(w);
    h->addStretch();
    hlavni->addWidget(panel);

    Tabulka = new StringGrid(this);
    Tabulka->setObjectName(QStringLiteral("Tabulka"));
    Tabulka->setFixedRows(1);
    Tabulka->setColCount(2);
    Tabulka->setRowCount(2);
    Tabulka->setFixedCols(1);
    Tabulka->setMouseTracking(true);
    hlavni->addWidget(Tabulka, 1);

    auto* dole = new QWidget(this);
    dole->setObjectName(QStringLiteral("PKriz"));
    auto* hd = new QHBoxLayout(dole);
    hd->setContentsMargins(2, 2, 2, 2);
    Kriz = new QPlainTextEdit(dole);
    Kriz->setObjectName(QStringLiteral("Kriz"));
    BKriz = new QPushButton(QStringLiteral("Wypełnić"), dole);
    BKriz->setObjectName(QStringLiteral("BKriz"));
    BUsp = new QPushButton(QStringLiteral("Uporządkuj"), dole);
    BUsp->setObjectName(QStringLiteral("BUsp"));
    auto* tl = new QVBoxLayout;
    tl->addWidget(BKriz);
    tl->addWidget(BUsp);
    tl->addStretch();
    hd->addWidget(Kriz, 1);
    hd->addLayout(tl);
    hlavni->addWidget(dole);
    for (QWidget* w : std::initializer_list<QWidget*>{Kriz, BKriz, BUsp})
        w->hide();
    // Room for the match columns of a league of twenty with their dates whole.
    resize(960, 560);

    connect(Pred, &QToolButton::clicked, this, [this] { PredZa(-1); });
    connect(Za, &QToolButton::clicked, this, [this] { PredZa(1); });
    connect(Serie, &QToolButton::clicked, this, [this] { SerieClick(); });
    connect(CBSerie, &QComboBox::currentIndexChanged, this, [this] { VyplnTabulku(); });
    connect(STymu, &QToolButton::clicked, this, [this] { STymuClick(); });
    connect(CBSkupina, &QComboBox::currentIndexChanged, this, [this] {
        if (CBSkupina->currentIndex() > 0) {
            DleUmisteni->setChecked(false);
            DleUmisteni->setEnabled(false);
        } else {
            DleUmisteni->setEnabled(true);
        }
        if (Spocti)
            VyplnTabulku();
    });
    connect(PrvniCastZap, &QCheckBox::clicked, this, [this] { VyplnTabulku(); });
    connect(CastZap, &QSpinBox::valueChanged, this, [this](int v) {
        const int max = std::max(1, int(Ses().CurrentPartCount));
        if (v > max) {
            CastZap->setValue(max);
            return;
        }
        if (PrvniCastZap->isChecked())
            VyplnTabulku();
    });
    connect(BKriz, &QPushButton::clicked, this, [this] { BKrizClick(); });
    connect(BUsp, &QPushButton::clicked, this, [this] { BUspClick(); });

    Tabulka->onGetCellColor = [this](int row, int col, GridCell& cell) { barvaBunky(row, col, cell); };
    Tabulka->onGetDisplText = [](int col, int row, QString& text) {
        if (row > 0 && col > 0 && text == Diagonala)
            text.clear();
    };
    Tabulka->onGetAlignment = [this](int row, int col, Qt::Alignment& a) {
        if (row == 0 || col == 0) {
            a = (row == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
            return;
        }
        const QString t = Tabulka->cells(col, row);
        a = (sirkaTextu(t) < Tabulka->colWidth(col) - 3 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    };
    Tabulka->onGridHint = [this](int row, int col, QString& hint) { hint = Napoveda(col, row); };
    Tabulka->onDblClickCell = [this](int row, int col) {
        const int tag = int(Tabulka->objects(col, row));
        if (row > 0 && col > 0 && tag != 0)
            ShowMatchOdds(Ses(), std::abs(tag), 0);
    };
    Tabulka->onClickCell = [this](int row, int col) {
        VybrCol = col;
        VybrRow = row;
        Tabulka->viewport()->update();
    };
    Tabulka->onCanEditCell = [this](int col, int row, bool& canEdit) {
        canEdit = MEditovat->isChecked() && row > 0 && col > 0 && Tabulka->cells(col, row) != Diagonala;
    };
    Tabulka->onKeyDown = [this](QKeyEvent* e) {
        if (!MEditovat->isChecked() && !e->text().isEmpty())
            KlavesaImportu(e->text().at(0));
        return false;
    };
    Tabulka->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        // An away match of the series view: a black line between two white ones across the top.
        if (!JeSerie() || row == 0 || col == 0 || Tabulka->objects(col, row) >= 0)
            return;
        p.save();
        p.setPen(Qt::white);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top() + 2, r.right(), r.top() + 2);
        p.setPen(Qt::black);
        p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        p.restore();
    };
    // A dragged column header moves the row of the same index too.
    QHeaderView* hh = Tabulka->horizontalHeader();
    connect(hh, &QHeaderView::sectionMoved, this, [this, hh](int, int odkud, int kam) {
        if (Nedelej)
            return;
        Nedelej = true;
        hh->moveSection(kam, odkud);   // the model moves, not the view
        Nedelej = false;
        PresunSloupec(odkud, kam);
    });
}

void TKrizovaTabulka::nactiVolby()
{
    const IniFile ini(nastaveni());
    auto cti = [&](QAction* a, const char* klic) {
        a->setChecked(ini.readBool(Sekce, QString::fromLatin1(klic), a->isChecked()));
    };
    Serie->setChecked(ini.readBool(Sekce, QStringLiteral("Serie.Checked"), false));
    Rad2->setEnabled(ini.readBool(Sekce, QStringLiteral("Rad2.Enabled"), true));
    DleUmisteni->setEnabled(ini.readBool(Sekce, QStringLiteral("DleUmisteni.Enabled"), true));
    MSDat->setVisible(ini.readBool(Sekce, QStringLiteral("MSDat.Visible"), false));
    cti(CislovatTymy, "CislovatTymy.Checked");
    cti(Rad2, "Rad2.Checked");
    cti(DleUmisteni, "DleUmisteni.Checked");
    cti(MCentrovat, "MCentrovat.Checked");
    STymu->setVisible(ini.readBool(Sekce, QStringLiteral("STymu.Visible"), false));
    cti(MDatum, "MDatum.Checked");
}

void TKrizovaTabulka::ulozVolby() const
{
    IniFile ini(nastaveni());
    ini.writeBool(Sekce, QStringLiteral("Serie.Checked"), Serie->isChecked());
    ini.writeBool(Sekce, QStringLiteral("Rad2.Enabled"), Rad2->isEnabled());
    ini.writeBool(Sekce, QStringLiteral("DleUmisteni.Enabled"), DleUmisteni->isEnabled());
    ini.writeBool(Sekce, QStringLiteral("MSDat.Visible"), MSDat->isVisible());
    ini.writeBool(Sekce, QStringLiteral("CislovatTymy.Checked"), CislovatTymy->isChecked());
    ini.writeBool(Sekce, QStringLiteral("Rad2.Checked"), Rad2->isChecked());
    ini.writeBool(Sekce, QStringLiteral("DleUmisteni.Checked"), DleUmisteni->isChecked());
    ini.writeBool(Sekce, QStringLiteral("MCentrovat.Checked"), MCentrovat->isChecked());
    ini.writeBool(Sekce, QStringLiteral("STymu.Visible"), !STymu->isHidden());
    ini.writeBool(Sekce, QStringLiteral("MDatum.Checked"), MDatum->isChecked());
    ini.save();
}

// ---- life cycle -------------------------------------------------------------------------------

int TKrizovaTabulka::Soutez() const { return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0; }

bool TKrizovaTabulka::JeSerie() const { return Serie->isChecked(); }

TBufTymy& TKrizovaTabulka::tymy()
{
    if (Ses().Teams)
        return *Ses().Teams;
    if (!vlastniTymy_)
        vlastniTymy_ = std::make_unique<TBufTymy>(Ses());
    return *vlastniTymy_;
}

TBufZapasy& TKrizovaTabulka::zapasy()
{
    if (Ses().Matches)
        return *Ses().Matches;
    if (!vlastniZapasy_)
        vlastniZapasy_ = std::make_unique<TBufZapasy>(Ses());
    return *vlastniZapasy_;
}

void TKrizovaTabulka::FormShow() { Aktivuj(); }

void TKrizovaTabulka::FormActivate() { Aktivuj(); }

void TKrizovaTabulka::Aktivuj()
{
    ApplyGridLook(*Tabulka);
    const int kod = Soutez();
    if (kod == MinSoutez && zapasy().NactenyZapasyZeSouteze > 0)
        return;
    zapasy().ZrusZapasy();
    tymy().NactiTymy(kod);
    zapasy().NactiZapasy(kod);
    QFont f = Tabulka->font();
    if (!Ses().Settings.FontTabulky.Name.isEmpty())
        f.setFamily(Ses().Settings.FontTabulky.Name);
    if (Ses().Settings.FontTabulky.Size > 0)
        f.setPointSize(Ses().Settings.FontTabulky.Size);
    Tabulka->setFont(f);
    NactiSezonu(Ses(), kod, sezona_);
    CBSerie->setVisible(JeSerie() && sezona_.Prostredi);
    if (JeSerie()) {
        LSkupina->hide();
        CBSkupina->hide();
    }
    setCaption(QStringLiteral("Křížová tabulka - ") + sezona_.Nazev);
    Inicializuj();
}

void TKrizovaTabulka::Inicializuj()
{
    DleUmisteni->setEnabled(true);
    const bool byl = Spocti;
    Spocti = false;
    CBSkupina->clear();
    CBSkupina->addItem(QStringLiteral("Všechny týmy"), 0);
    TCodedList skupiny;
    ListCompetitionGroups(Ses(), skupiny, Soutez());
    for (int i = 0; i < skupiny.count(); ++i)
        CBSkupina->addItem(skupiny.Texts[i], skupiny.Codes[i]);
    CBSkupina->setCurrentIndex(0);
    Spocti = byl;
    const bool skupinyJsou = CBSkupina->count() > 1 && !JeSerie();
    LSkupina->setVisible(skupinyJsou);
    CBSkupina->setVisible(skupinyJsou);
    MinSoutez = Soutez();
    VyplnTabulku();
}

void TKrizovaTabulka::FormClose(TCloseAction& action)
{
    ulozVolby();
    for (QWidget* w : std::initializer_list<QWidget*>{Kriz, BKriz, BUsp})
        w->hide();
    klavesy_.clear();
    action = caFree;
}

void TKrizovaTabulka::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    if (MMVelikost && MMVelikost->isChecked() && !stavim_)
        prizpusobVelikost();
}

// ---- building the grid ----------------------------------------------------------------------

QString TKrizovaTabulka::nazevTymu(int Kod) const
{
    TBufTymy* b = Ses().Teams ? Ses().Teams : vlastniTymy_.get();
    if (b)
        if (const JedenTym* t = b->VratInfoOTymuPodleKodu(Kod))
            return t->Nazev;
    return TeamName(Ses(), Kod);
}

int TKrizovaTabulka::sirkaTextu(const QString& t) const { return QFontMetrics(Tabulka->font()).horizontalAdvance(t); }

QString TKrizovaTabulka::zaznam(const JedenZapas& z, bool Obracene) const
{
    int d = z.GolD, h = z.GolH;
    if (PrvniCastZap->isChecked()) {
        int pd = -1, ph = -1;
        const bool zname = MatchPartScore(Ses(), z.KodZapasu, CastZap->value(), 250, pd, ph, 250);
        if (!zname || pd < 0 || ph < 0)
            return QStringLiteral("?");
        d = pd;
        h = ph;
    }
    if (Obracene)
        std::swap(d, h);
    QString t = QStringLiteral("%1:%2").arg(d).arg(h);
    if (!PrvniCastZap->isChecked() && sezona_.Prodlouzeni && (z.Vysledek.Prodlouzeni || z.Vysledek.NaPenalty))
        t += QLatin1Char('P');
    return t;
}

void TKrizovaTabulka::pripis(int Sloupec, int Radek, const QString& Text)
{
    const QString t = Tabulka->cells(Sloupec, Radek);
    Tabulka->setCell(Sloupec, Radek, t.isEmpty() ? Text : t + QStringLiteral(", ") + Text);
}

// The column of a played match in row Radek of the series view.
int TKrizovaTabulka::dalsiSloupec(int Radek, const JedenZapas& z)
{
    if (MSDat->isChecked()) {
        const QString d = kratkeDatum(z.Datum);
        int i = VseDat.indexOf(d);
        if (i < 0) {
            VseDat.append(d);
            i = VseDat.size() - 1;
            Tabulka->setColCount(Tabulka->colCount() + 1);
        }
        return i + 1;
    }
    for (int c = 1; c < Tabulka->colCount(); ++c)
        if (Tabulka->cells(c, Radek).isEmpty())
            return c;
    Tabulka->setColCount(Tabulka->colCount() + 1);
    return Tabulka->colCount() - 1;
}

void TKrizovaTabulka::zapisZapas(const JedenZapas& z, int Skupina, int BodyZCasti, bool SkupinaVybrana)
{
    const bool serie = JeSerie();
    if (z.Cast.PlayOff && !serie)
        return;
    if (SkupinaVybrana && z.Cast.Cast != Skupina && z.Cast.Cast != BodyZCasti)
        return;
    Q_UNUSED(Skupina);
    const int h = IndexTymu(z.Domaci), a = IndexTymu(z.Hoste);
    const bool dva = Rad2->isChecked();
    const bool odehrany = z.Vysledek.Odehrano && IsBeforeAsOfDate(Ses(), z.Datum);
    const int jen = serie ? CBSerie->currentIndex() : 0;  // 1 home only, 2 away only
    int r = dva ? 2 * h - 1 : h;
    int c = a;
    if (serie) {
        if (!odehrany || h < 1)
            c = 0;
        else
            c = dalsiSloupec(r, z);
    }
    if (r >= 1 && c >= 1 && h >= 1) {
        if (odehrany) {
            if (jen != 2) {
                pripis(c, r, zaznam(z, false));
                Tabulka->setObject(c, r, z.KodZapasu);
            }
        } else if (Tabulka->objects(c, r) <= 0 && MDatum->isChecked() && !serie) {
            Tabulka->setObject(c, r, z.KodZapasu);
            Tabulka->setCell(c, r, kratkeDatum(z.Datum));
        }
        if (sirkaTextu(Tabulka->cells(c, r)) > Tabulka->colWidth(c))
            Tabulka->setColWidth(c, sirkaTextu(Tabulka->cells(c, r)) + 2);
    }
    const bool zrcadlit = dva || !sezona_.Prostredi || (serie && jen != 1);
    if (!zrcadlit || a < 1)
        return;
    r = dva ? 2 * a : a;
    c = h;
    if (serie)
        c = odehrany ? dalsiSloupec(r, z) : 0;
    if (r < 1 || c < 1)
        return;
    if (odehrany) {
        pripis(c, r, zaznam(z, true));
        Tabulka->setObject(c, r, -z.KodZapasu);
    } else if (Tabulka->objects(c, r) <= 0 && MDatum->isChecked() && !serie) {
        Tabulka->setObject(c, r, z.KodZapasu);
        Tabulka->setCell(c, r, kratkeDatum(z.Datum));
    }
    if (sirkaTextu(Tabulka->cells(c, r)) > Tabulka->colWidth(c))
        Tabulka->setColWidth(c, sirkaTextu(Tabulka->cells(c, r)) + 2);
}

int TKrizovaTabulka::sirkaSloupce() const
{
    int w = 20;
    if (Tabulka->colCount() > 1)
        w = int(std::trunc(double(Tabulka->viewport()->width() - Tabulka->colWidth(0) - 4) /
                           double(Tabulka->colCount() - 1))) - 1;
    // Never narrower than the widest score or date needs (dates are drawn italic): a small
    // window scrolls rather than cutting them.
    QFont sikmo = Tabulka->font();
    sikmo.setItalic(true);
    const QFontMetrics rovne(Tabulka->font()), sikme(sikmo);
    int text = 0;
    for (int r = 1; r < Tabulka->rowCount(); ++r)
        for (int c = 1; c < Tabulka->colCount(); ++c)
            if (const QString t = Tabulka->cells(c, r); !t.isEmpty())
                text = std::max({text, rovne.horizontalAdvance(t), sikme.horizontalAdvance(t)});
    return std::max(std::clamp(w, 20, 75), text + 5);
}

void TKrizovaTabulka::VyplnTabulku()
{
    if (stavim_ || QApplication::closingDown())
        return;
    stavim_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tabulka->hide();
    Tabulka->beginUpdate();
    const bool serie = JeSerie();
    try {
        // 1.
        if (serie)
            Rad2->setChecked(false);
        const bool dva = Rad2->isChecked();
        TBufTymy& B = tymy();
        std::vector<int> kody;
        ZaTymy(B, [&](JedenTym& t) {
            if (t.VSezone)
                kody.push_back(t.Kod);
        });
        Tymu = int(kody.size());
        VseDat.clear();
        Tridit.clear();
        indexTymu_.clear();
        // 2. The teams: one group's or the season's.
        int skupinaCast = 0, bodyZCasti = -1;
        JinaSoutez = CBSkupina->currentIndex() > 0 && !serie;
        const bool skupinaVybrana = JinaSoutez && !CBSkupina->isHidden();
        if (JinaSoutez && Ses().Data) {
            skupinaCast = CBSkupina->currentData().toInt();
            const int kodSkupiny = GroupCodeByName(Ses(), Soutez(), CBSkupina->currentText());
            zdb::Query q(&Ses().Data->DBZon);
            q.setSql(QStringLiteral("SELECT Vzaj, BodyZCasti FROM Skupiny WHERE Kod = ?"));
            q.setParams({kodSkupiny});
            q.open();
            if (!q.eof() && q.field(QStringLiteral("Vzaj")).asBool()) {
                bodyZCasti = q.field(QStringLiteral("BodyZCasti")).asInt();
                if (bodyZCasti == 10000)
                    bodyZCasti = 0;
            }
            kody.clear();
            zdb::Query t(&Ses().Data->DBZon);
            t.setSql(QStringLiteral("SELECT KodTymu FROM SkupTymy WHERE KodSkupiny = ? ORDER BY KodSkupiny, KodTymu"));
            t.setParams({kodSkupiny});
            for (t.open(); !t.eof(); t.next())
                kody.push_back(t.field(QStringLiteral("KodTymu")).asInt());
        } else if (DleUmisteni->isChecked()) {
            // By table position; teams without one keep their order after the placed ones.
            auto misto = [&](int kod) {
                const JedenTym* t = B.VratInfoOTymuPodleKodu(kod);
                int m = t && t->Statistika ? t->Statistika->Bil[0].Poradi : 0;
                if (m <= 0 && t)
                    m = t->Poradi;
                return m > 0 ? m : INT_MAX;
            };
            std::stable_sort(kody.begin(), kody.end(), [&](int x, int y) { return misto(x) < misto(y); });
        }
        const int n = int(kody.size());
        Tabulka->setColCount(n + 1);
        Tabulka->setRowCount((dva ? 2 * n : n) + 1);
        for (int r = 1; r < Tabulka->rowCount(); ++r)
            for (int c = 1; c < Tabulka->colCount(); ++c) {
                Tabulka->setCell(c, r, QString());
                Tabulka->setObject(c, r, 0);
            }
        Tabulka->setColWidth(0, 55);
        const int zaklad = sirkaTextu(QStringLiteral(" 20:20"));
        for (int c = 1; c < Tabulka->colCount(); ++c)
            Tabulka->setColWidth(c, zaklad);
        // Alphabetical order unless by position.
        std::vector<std::pair<QString, int>> abeceda;
        for (int kod : kody)
            abeceda.emplace_back(nazevTymu(kod) + QLatin1Char(' ') + QString::number(kod), kod);
        std::stable_sort(abeceda.begin(), abeceda.end(), [](const auto& x, const auto& y) {
            return QString::localeAwareCompare(x.first, y.first) < 0;
        });
        for (const auto& p : abeceda)
            Tridit.append(p.first);
        if (!DleUmisteni->isChecked() || JinaSoutez) {
            kody.clear();
            for (const auto& p : abeceda)
                kody.push_back(p.second);
        }
        for (int k = 1; k <= n; ++k) {
            const int kod = kody[size_t(k - 1)];
            indexTymu_.insert(kod, k);
            const QString t = QString::number(kod);
            for (int r : dva ? std::vector<int>{2 * k - 1, 2 * k} : std::vector<int>{k}) {
                Tabulka->setCell(0, r, t);
                Tabulka->setObject(0, r, kod);
                if (!serie)
                    Tabulka->setCell(k, r, Diagonala);
            }
            Tabulka->setCell(k, 0, t);
            Tabulka->setObject(k, 0, kod);
        }
        // 3. The series view starts from one empty match column.
        if (serie) {
            Tabulka->setColCount(2);
            for (int r = 1; r < Tabulka->rowCount(); ++r) {
                Tabulka->setCell(1, r, QString());
                Tabulka->setObject(1, r, 0);
            }
        }
        // 5.-9. The matches in date order.
        TBufZapasy& Z = zapasy();
        for (JedenZapas* z = Z.PrvniZapas(); z; z = z->DalsiZapVPoradi)
            zapisZapas(*z, skupinaCast, bodyZCasti, skupinaVybrana);
        // 10.-12. Header texts.
        const int sirka = sirkaSloupce();
        const bool cislovat = CislovatTymy->isChecked();
        for (int r = 1; r < Tabulka->rowCount(); ++r) {
            const int kod = int(Tabulka->objects(0, r));
            const int tym = dva ? (r + 1) / 2 : r;
            if (dva && r % 2 == 0) {
                Tabulka->setCell(0, r, Venku);
                continue;
            }
            QString jmeno = nazevTymu(kod);
            if (cislovat)
                jmeno = (JinaSoutez ? QString::number(tym) : QStringLiteral("%1").arg(tym, 2)) + QLatin1Char(' ') + jmeno;
            Tabulka->setCell(0, r, jmeno);
        }
        if (!serie)
            for (int c = 1; c < Tabulka->colCount(); ++c) {
                Tabulka->setCell(c, 0, cislovat ? QStringLiteral(" %1").arg(c) : nazevTymu(int(Tabulka->objects(c, 0))));
                Tabulka->setColWidth(c, sirka);
            }
        // 14. Series by date: the dates head their columns; the spare last column goes.
        if (serie && MSDat->isChecked()) {
            for (int i = 0; i < VseDat.size() && i + 1 < Tabulka->colCount(); ++i)
                Tabulka->setCell(i + 1, 0, VseDat[i]);
            if (Tabulka->colCount() > 2)
                Tabulka->setColCount(Tabulka->colCount() - 1);
        }
        // 15. The picker's teams only.
        SezTymu::TSeznamTymu* v = SezTymu::Okno();
        if (serie && STymu->isChecked() && v && !v->isHidden() && v->pouzij) {
            for (int r = Tabulka->rowCount() - 1; r >= 1; --r)
                if (!v->JeVybran(int(Tabulka->objects(0, r))))
                    odeberRadek(r);
            if (!MSDat->isChecked())
                for (int c = Tabulka->colCount() - 1; c >= 1; --c) {
                    bool prazdny = true;
                    for (int r = 1; r < Tabulka->rowCount() && prazdny; ++r)
                        prazdny = Tabulka->cells(c, r).isEmpty();
                    if (prazdny)
                        odeberSloupec(c);
                }
        }
        // 16. Series columns are numbered.
        if (serie)
            for (int c = 1; c < Tabulka->colCount(); ++c) {
                Tabulka->setColWidth(c, zaklad);
                if (!MSDat->isChecked())
                    Tabulka->setCell(c, 0, QString::number(c));
            }
    } catch (...) {
        // The grid shows what was built so far.
    }
    Tabulka->endUpdate();
    // Team names over the narrow match columns read upwards, whole.
    Tabulka->setVerticalHeaderText(!JeSerie());
    Tabulka->show();
    stavim_ = false;
    prizpusobVelikost();
    if (MCentrovat->isChecked())
        CenterFormOnScreen(this);
    QApplication::restoreOverrideCursor();
}

void TKrizovaTabulka::odeberRadek(int Radek)
{
    if (Tabulka->rowCount() <= 2)
        return;
    Nedelej = true;
    Tabulka->removeRow(Radek);
    Nedelej = false;
}

void TKrizovaTabulka::odeberSloupec(int Sloupec)
{
    if (Tabulka->colCount() <= 2)
        return;
    Nedelej = true;
    for (int r = 0; r < Tabulka->rowCount(); ++r)
        for (int c = Sloupec; c + 1 < Tabulka->colCount(); ++c) {
            Tabulka->setCell(c, r, Tabulka->cells(c + 1, r));
            Tabulka->setObject(c, r, Tabulka->objects(c + 1, r));
        }
    Tabulka->setColCount(Tabulka->colCount() - 1);
    Nedelej = false;
}

void TKrizovaTabulka::prizpusobVelikost()
{
    if (stavim_ || Tabulka->colCount() <= 1)
        return;
    int w0 = 0;
    for (int r = 0; r < Tabulka->rowCount(); ++r)
        w0 = std::max(w0, sirkaTextu(Tabulka->cells(0, r)));
    Tabulka->setColWidth(0, w0 + 5);
    if (!MMVelikost->isChecked())
        return;
    if (!JeSerie()) {
        const int w = sirkaSloupce();
        for (int c = 1; c < Tabulka->colCount(); ++c)
            Tabulka->setColWidth(c, w);
    }
    // Rows share the grid's height below the header, but stay readable.
    Tabulka->fitColumns();
    const int pod = Tabulka->height() - 2 * Tabulka->frameWidth() - Tabulka->horizontalHeader()->height();
    const int h = std::max((pod - 2) / std::max(1, Tabulka->rowCount() - 1),
                           QFontMetrics(Tabulka->font()).height() + 2);
    for (int r = 1; r < Tabulka->rowCount(); ++r)
        Tabulka->setRowHeight(r, h);
}

// ---- look and hints ---------------------------------------------------------------------------

void TKrizovaTabulka::barvaBunky(int row, int col, GridCell& cell) const
{
    if (row == 0 || col == 0) {
        cell.fontColor = Qt::white;
        if ((row == 0 && col == VybrCol) || (col == 0 && row == VybrRow))
            cell.font.setBold(true);
        return;
    }
    cell.fontColor = Qt::black;
    cell.background = QGuiApplication::palette().color(QPalette::Base);
    const QString t = Tabulka->cells(col, row);
    const bool serie = JeSerie();
    const bool diagonala = t == Diagonala;
    bool obarveno = false;
    if (!serie) {
        if ((row == Tabulka->row() || col == Tabulka->col()) && !diagonala) {
            cell.background = QColor(165, 185, 217);
            cell.gradientFrom = QColor(182, 202, 234);
            cell.gradientTo = QColor(165, 185, 217);
            obarveno = true;
        }
        if (diagonala) {
            cell.background = QColor(102, 102, 102);
            cell.gradientFrom = QColor(51, 51, 51);
            cell.gradientTo = QColor(102, 102, 102);
            obarveno = true;
        }
    } else if (row == Tabulka->row() && col == Tabulka->col()) {
        cell.background = QColor(165, 185, 217);
        obarveno = true;
    }
    if (MEditovat->isChecked() && !sezona_.Prostredi && col <= (Rad2->isChecked() ? (row + 1) / 2 : row)) {
        cell.background = QColor(192, 192, 192);
        cell.gradientFrom = cell.gradientTo = QColor();
        obarveno = true;
    }
    if (serie && !t.isEmpty()) {
        const int v = CellScoreOutcome(t, CBSerie->currentIndex()) % 10;
        if (!t.contains(QLatin1Char('P'))) {
            if (v == 1) {
                cell.background = QColor(0, 128, 0);
                obarveno = true;
            } else if (v == 2) {
                cell.background = QColor(255, 0, 0);
                obarveno = true;
            }
        }
    }
    if (!serie && jeDatum(t)) {
        cell.fontColor = QColor(0, 0, 255);
        cell.font.setItalic(true);
    }
    if (!obarveno && Ses().Settings.AnoGradient) {
        cell.gradientFrom = ColorFromWin(Ses().Colours.Gradient1);
        cell.gradientTo = ColorFromWin(Ses().Colours.Gradient2);
    }
}

QString TKrizovaTabulka::Napoveda(int Sloupec, int Radek) const
{
    if (Radek == 0)
        return Tabulka->cells(Sloupec, 0);
    if (Sloupec == 0)
        return Tabulka->cells(0, Radek);
    const QString t = Tabulka->cells(Sloupec, Radek);
    if (t.isEmpty() || t.contains(QLatin1Char('*')))
        return {};
    const int tag = std::abs(int(Tabulka->objects(Sloupec, Radek)));
    QString tymRadku = Tabulka->cells(0, Radek);
    if (tymRadku == Venku && Radek > 1)
        tymRadku = Tabulka->cells(0, Radek - 1);
    const JedenZapas* z = nullptr;
    const TBufZapasy* Z = Ses().Matches ? Ses().Matches : vlastniZapasy_.get();
    if (tag != 0 && Z)
        z = Z->VratZapasPodleKodu(tag);
    if (z) {
        QString h = ztext::formatDate(z->Datum) + QLatin1Char(' ') + nazevTymu(z->Domaci) + QStringLiteral(" - ") +
                    nazevTymu(z->Hoste) + QLatin1Char(' ');
        if (Rad2->isChecked() && Tabulka->cells(0, Radek) == Venku)
            h += QStringLiteral("%1:%2").arg(z->GolD).arg(z->GolH);
        else
            h += t;
        if (JeSerie()) {
            // The previous played meeting of the two in the season.
            const JedenZapas* pred = nullptr;
            for (const JedenZapas* p = Z->PrvniZapas(); p && p != z; p = p->DalsiZapVPoradi)
                if (p->Vysledek.Odehrano && ((p->Domaci == z->Domaci && p->Hoste == z->Hoste) ||
                                             (p->Domaci == z->Hoste && p->Hoste == z->Domaci)))
                    pred = p;
            if (pred)
                h += QStringLiteral("\n(%1 %2 - %3 %4:%5)")
                         .arg(ztext::formatDate(pred->Datum), nazevTymu(pred->Domaci), nazevTymu(pred->Hoste))
                         .arg(pred->GolD)
                         .arg(pred->GolH);
        }
        return h;
    }
    if (JeSerie())
        return tymRadku + QStringLiteral("  ") + t;
    if (jeDatum(t))
        return t + QLatin1Char(' ') + tymRadku + QStringLiteral(" - ") + Tabulka->cells(Sloupec, 0);
    return tymRadku + QStringLiteral(" - ") + Tabulka->cells(Sloupec, 0) + QLatin1Char(' ') + t;
}

// ---- commands ---------------------------------------------------------------------------------

void TKrizovaTabulka::PredZa(int Kam)
{
    if (PrejdiNaSoutez)
        PrejdiNaSoutez(Kam);
    else if (Ses().Navigator.PrejdiNaSoutez)
        Ses().Navigator.PrejdiNaSoutez(Kam);
    Aktivuj();
}

void TKrizovaTabulka::SerieClick()
{
    const bool zap = JeSerie();
    if (zap) {
        CBSerie->setVisible(sezona_.Prostredi);
        MSDat->setVisible(true);
        STymu->setVisible(true);
        Rad2->setChecked(false);
        Rad2->setEnabled(false);
        LSkupina->hide();
        const bool byl = Spocti;
        Spocti = false;
        CBSkupina->setCurrentIndex(0);
        Spocti = byl;
        CBSkupina->hide();
        if (MEditovat->isChecked()) {
            MEditovat->setChecked(false);
            EditovatClick();
            return;
        }
    } else {
        CBSerie->hide();
        MSDat->setVisible(false);
        MSDat->setChecked(false);
        STymu->setVisible(false);
        Rad2->setEnabled(true);
        const bool skupiny = CBSkupina->count() > 1;
        LSkupina->setVisible(skupiny);
        CBSkupina->setVisible(skupiny);
    }
    VyplnTabulku();
}

void TKrizovaTabulka::EditovatClick()
{
    const bool zap = MEditovat->isChecked();
    if (zap) {
        CislovatTymy->setChecked(false);
        Rad2->setChecked(false);
        if (JeSerie()) {
            Serie->setChecked(false);
            CBSerie->hide();
            MSDat->setVisible(false);
            STymu->setVisible(false);
            Rad2->setEnabled(true);
        }
    }
    Tabulka->setEditable(zap);
    Tabulka->horizontalHeader()->setSectionsMovable(true);
    MUlozit->setEnabled(zap);
    VyplnTabulku();
}

void TKrizovaTabulka::STymuClick()
{
    SezTymu::TSeznamTymu* v = SezTymu::VytvorOkno();
    if (STymu->isChecked()) {
        v->KPoradi = false;
        v->Napln(tymy());
        v->Show();
    } else {
        v->hide();
        v->Napln(tymy());
        VyplnTabulku();
    }
}

void TKrizovaTabulka::presunSloupce(int Odkud, int Kam)
{
    for (int r = 0; r < Tabulka->rowCount(); ++r) {
        const QString t = Tabulka->cells(Odkud, r);
        const qintptr o = Tabulka->objects(Odkud, r);
        const int krok = Kam > Odkud ? 1 : -1;
        for (int c = Odkud; c != Kam; c += krok) {
            Tabulka->setCell(c, r, Tabulka->cells(c + krok, r));
            Tabulka->setObject(c, r, Tabulka->objects(c + krok, r));
        }
        Tabulka->setCell(Kam, r, t);
        Tabulka->setObject(Kam, r, o);
    }
    indexTymu_.clear();
    for (int c = 1; c < Tabulka->colCount(); ++c)
        indexTymu_.insert(int(Tabulka->objects(c, 0)), c);
}

void TKrizovaTabulka::PresunSloupec(int Odkud, int Kam)
{
    if (Nedelej || Odkud == Kam || Odkud < 1 || Kam < 1 || Odkud >= Tabulka->colCount() || Kam >= Tabulka->colCount())
        return;
    Nedelej = true;
    presunSloupce(Odkud, Kam);
    if (!JeSerie() && !Rad2->isChecked() && Odkud < Tabulka->rowCount() && Kam < Tabulka->rowCount())
        Tabulka->moveRow(Odkud, Kam);
    Nedelej = false;
}

void TKrizovaTabulka::PresunRadek(int Odkud, int Kam)
{
    if (Nedelej || JeSerie() || Odkud == Kam || Odkud < 1 || Kam < 1 || Odkud >= Tabulka->rowCount() ||
        Kam >= Tabulka->rowCount())
        return;
    Nedelej = true;
    Tabulka->moveRow(Odkud, Kam);
    if (!Rad2->isChecked() && Odkud < Tabulka->colCount() && Kam < Tabulka->colCount())
        presunSloupce(Odkud, Kam);
    Nedelej = false;
}

void TKrizovaTabulka::prohod(int a, int b)
{
    if (a == b)
        return;
    const int mensi = std::min(a, b), vetsi = std::max(a, b);
    PresunRadek(vetsi, mensi);
    PresunRadek(mensi + 1, vetsi);
}

void TKrizovaTabulka::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty())
        KlavesaImportu(event->text().at(0));
    TForm::keyPressEvent(event);
}

// The key sequence K, R, Z shows the import panel.
void TKrizovaTabulka::KlavesaImportu(QChar Znak)
{
    static const QString Sekvence = QStringLiteral("KRZ");
    const QChar z = Znak.toUpper();
    klavesy_ += z;
    if (!Sekvence.startsWith(klavesy_))
        klavesy_ = z == Sekvence.at(0) ? QString(z) : QString();
    if (klavesy_ == Sekvence) {
        klavesy_.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{Kriz, BKriz, BUsp})
            w->show();
    }
}

void RegisterKrizovaTabulkaForm()
{
    RegisterFormFactory(KrizovaTabulkaFormNumber, [] { return new TKrizovaTabulka; });
}
