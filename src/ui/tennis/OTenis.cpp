/*
 * Shows one player's or pair's matches, tournaments, prize chart and doubles for a chosen period
 * and set of surfaces. Changing the player or a filter loads nothing; it raises the Zmena flags,
 * and StranaChange refills the tab being shown if its flag is up. Tournaments and the chart are
 * computed from RadkyZapasu, so the matches must be current before them, while doubles run their
 * own queries. Grid rows carry an index back into the row vectors, which sorting, colouring and
 * double clicks use to reach the full record.
 */
#include "ui/tennis/OTenis.h"

#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/ATPPoradi.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/common/Tisk.h"
#include "ui/tennis/ATPPoradi.h"
#include "ui/tennis/Bilance.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The part before each dot is an object name set in the constructor, so the two must be changed
// together. FormShow loads this list and FormClose saves it.
const QStringList UlozeneVolby = {QStringLiteral("CoZ.ItemIndex"), QStringLiteral("Vse.Checked"),
                                  QStringLiteral("DatOd.Date"), QStringLiteral("DatDo.Date")};

QPushButton* tlacitko(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

StringGrid* mrizka(const QString& name, QWidget* parent)
{
    auto* g = new StringGrid(parent);
    g->setObjectName(name);
    // Column and row counts are only a start: one header row and no data. naplnMrizku sets the
    // real columns.
    g->setColCount(10);
    g->setFixedRows(1);
    g->setRowCount(1);
    g->setFixedCols(0);
    g->setRowSelect(true);
    return g;
}

double dny(const QDate& d) { return ztext::dateToDay(d); }

// The ladder window the main window keeps for the program's run.
TATPPoradiOkno* oknoZebricku()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The window itself is tested before its children, because findChild() looks only at
        // descendants. This finds the ladder window both as a top-level window and embedded in
        // another one.
        if (auto* z = qobject_cast<TATPPoradiOkno*>(w))
            return z;
        if (auto* z = w->findChild<TATPPoradiOkno*>())
            return z;
    }
    return nullptr;
}

}  // namespace

TOTenistovi::TOTenistovi(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("OTenistovi"));
    setCaption(QStringLiteral("O graczu"));
    resize(900, 600);
    // A positive Vybrat asks for that player to be selected at the next fill; -1 means no request.
    Vybrat = -1;
    auto* hlavni = new QVBoxLayout(this);
    Strana = new QTabWidget(this);
    Strana->setObjectName(QStringLiteral("Strana"));
    hlavni->addWidget(Strana, 1);

    // ---- player and period
    StrObdobi = new QWidget;
    StrObdobi->setObjectName(QStringLiteral("StrObdobi"));
    {
        auto* g = new QGridLayout(StrObdobi);
        g->addWidget(new QLabel(QStringLiteral("Gracz:"), StrObdobi), 0, 0);
        CBHrac = new QComboBox(StrObdobi);
        CBHrac->setObjectName(QStringLiteral("CBHrac"));
        CBHrac->setMinimumWidth(320);
        g->addWidget(CBHrac, 0, 1, 1, 3);
        Vse = new QCheckBox(QStringLiteral("Wsz."), StrObdobi);
        Vse->setObjectName(QStringLiteral("Vse"));
        Vse->setToolTip(QStringLiteral("Wszyscy gracze ligi"));
        g->addWidget(Vse, 0, 4);
        g->addWidget(new QLabel(QStringLiteral("Od:"), StrObdobi), 1, 0);
        DatOd = new QDateEdit(StrObdobi);
        DatOd->setObjectName(QStringLiteral("DatOd"));
        DatOd->setCalendarPopup(true);
        DatOd->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        DatOd->setDate(QDate(2000, 1, 1));
        g->addWidget(DatOd, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Do:"), StrObdobi), 1, 2);
        DatDo = new QDateEdit(StrObdobi);
        DatDo->setObjectName(QStringLiteral("DatDo"));
        DatDo->setCalendarPopup(true);
        DatDo->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        g->addWidget(DatDo, 1, 3);
        auto* box = new QGroupBox(QStringLiteral("Co się pokazuje"), StrObdobi);
        auto* bl = new QVBoxLayout(box);
        CoZ = new QButtonGroup(box);
        CoZ->setObjectName(QStringLiteral("CoZ"));
        const QString volby[] = {QStringLiteral("Rozstawienie w turnieju"), QStringLiteral("Pozycja w drabince")};
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(volby[i], box);
            // The button ids carry meaning: 1 (ladder position) is compared against in obdobi, in
            // naplnMrizku and in the sorting, so the order of the two texts must not change alone.
            CoZ->addButton(r, i);
            bl->addWidget(r);
        }
        CoZ->button(0)->setChecked(true);
        g->addWidget(box, 2, 0, 1, 5);
        g->addWidget(new QLabel(QStringLiteral("Miejsce w drabince:"), StrObdobi), 3, 0, 1, 2);
        NaZebr = new QLabel(StrObdobi);
        NaZebr->setObjectName(QStringLiteral("NaZebr"));
        g->addWidget(NaZebr, 4, 0, 1, 4);
        Button2 = tlacitko(QStringLiteral("Button2"), QStringLiteral("Drabinka"), StrObdobi);
        g->addWidget(Button2, 4, 4);
        auto* pary = new QHBoxLayout;
        BPrvni = tlacitko(QStringLiteral("BPrvni"), QString(), StrObdobi);
        BDruhy = tlacitko(QStringLiteral("BDruhy"), QString(), StrObdobi);
        BDvojice = tlacitko(QStringLiteral("BDvojice"), QStringLiteral("Pary"), StrObdobi);
        pary->addWidget(BPrvni);
        pary->addWidget(BDruhy);
        pary->addWidget(BDvojice);
        pary->addStretch(1);
        g->addLayout(pary, 5, 0, 1, 5);
        g->setRowStretch(6, 1);
        g->setColumnStretch(5, 1);
    }
    Strana->addTab(StrObdobi, QStringLiteral("Gracz, okres"));

    // ---- matches
    StrUtkani = new QWidget;
    StrUtkani->setObjectName(QStringLiteral("StrUtkani"));
    {
        auto* h = new QHBoxLayout(StrUtkani);
        Zapasy = mrizka(QStringLiteral("Zapasy"), StrUtkani);
        h->addWidget(Zapasy, 1);
        auto* v = new QVBoxLayout;
        ListBilance = new QListWidget(StrUtkani);
        ListBilance->setObjectName(QStringLiteral("ListBilance"));
        ListBilance->setFixedWidth(150);
        v->addWidget(ListBilance, 1);
        Button1 = tlacitko(QStringLiteral("Button1"), QStringLiteral("Bilans"), StrUtkani);
        BitBtn3 = tlacitko(QStringLiteral("BitBtn3"), QStringLiteral("Drukuj"), StrUtkani);
        v->addWidget(Button1);
        v->addWidget(BitBtn3);
        h->addLayout(v);
    }
    Strana->addTab(StrUtkani, QStringLiteral("Spotkanie"));

    // ---- tournaments
    StrTurnaje = new QWidget;
    StrTurnaje->setObjectName(QStringLiteral("StrTurnaje"));
    {
        auto* h = new QHBoxLayout(StrTurnaje);
        ZapTurnaje = mrizka(QStringLiteral("ZapTurnaje"), StrTurnaje);
        ZapTurnaje->setColCount(9);
        h->addWidget(ZapTurnaje, 1);
        auto* v = new QVBoxLayout;
        KTurnaju = new QListWidget(StrTurnaje);
        KTurnaju->setObjectName(QStringLiteral("KTurnaju"));
        KTurnaju->setFixedWidth(150);
        v->addWidget(KTurnaju, 1);
        BitBtn5 = tlacitko(QStringLiteral("BitBtn5"), QStringLiteral("Drukuj"), StrTurnaje);
        v->addWidget(BitBtn5);
        h->addLayout(v);
    }
    Strana->addTab(StrTurnaje, QStringLiteral("Turnieje"));

    // ---- prize chart
    StrGraf = new QWidget;
    StrGraf->setObjectName(QStringLiteral("StrGraf"));
    {
        auto* v = new QVBoxLayout(StrGraf);
        auto* h = new QHBoxLayout;
        // One starting limit per spin box; the array must hold at least as many values as D has
        // elements.
        const int vychozi[] = {50, 150, 500, 1200, 10000};
        for (size_t i = 0; i < D.size(); ++i) {
            D[i] = new QSpinBox(StrGraf);
            D[i]->setObjectName(QStringLiteral("D%1").arg(i + 1));
            D[i]->setRange(0, 100000000);
            D[i]->setValue(vychozi[i]);
            h->addWidget(D[i]);
        }
        BitBtn2 = tlacitko(QStringLiteral("BitBtn2"), QStringLiteral("Użyj"), StrGraf);
        h->addWidget(BitBtn2);
        h->addStretch(1);
        v->addLayout(h);
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("Średnia ilość spotkań w turnieju/według dotacji"));
        chart->legend()->hide();
        SDotace = new QBarSeries(chart);
        SDotace->setObjectName(QStringLiteral("SDotace"));
        SDotace->setLabelsVisible(true);
        chart->addSeries(SDotace);
        Graf = new QChartView(chart, StrGraf);
        Graf->setObjectName(QStringLiteral("Graf"));
        v->addWidget(Graf, 1);
    }
    Strana->addTab(StrGraf, QStringLiteral("Graf - turnieju"));

    // ---- doubles
    StrCtyrhry = new QWidget;
    StrCtyrhry->setObjectName(QStringLiteral("StrCtyrhry"));
    {
        auto* v = new QVBoxLayout(StrCtyrhry);
        auto* h = new QHBoxLayout;
        SeznamDvojic = new QListWidget(StrCtyrhry);
        SeznamDvojic->setObjectName(QStringLiteral("SeznamDvojic"));
        SeznamDvojic->setMaximumHeight(110);
        h->addWidget(SeznamDvojic, 1);
        auto* p = new QVBoxLayout;
        DBil = new QLabel(StrCtyrhry);
        DBil->setObjectName(QStringLiteral("DBil"));
        DBil1 = new QLabel(StrCtyrhry);
        DBil1->setObjectName(QStringLiteral("DBil1"));
        BitBtn4 = tlacitko(QStringLiteral("BitBtn4"), QStringLiteral("Drukuj"), StrCtyrhry);
        p->addWidget(DBil);
        p->addWidget(DBil1);
        p->addWidget(BitBtn4);
        p->addStretch(1);
        h->addLayout(p);
        v->addLayout(h);
        ZapCtyrhry = mrizka(QStringLiteral("ZapCtyrhry"), StrCtyrhry);
        v->addWidget(ZapCtyrhry, 1);
    }
    Strana->addTab(StrCtyrhry, QStringLiteral("Deble"));

    // ---- surfaces
    auto* dole = new QHBoxLayout;
    dole->addWidget(new QLabel(QStringLiteral("Povrchy"), this));
    SPov = new QListWidget(this);
    SPov->setObjectName(QStringLiteral("SPov"));
    SPov->setFlow(QListView::LeftToRight);
    SPov->setMaximumHeight(34);
    dole->addWidget(SPov, 1);
    BPouzit = tlacitko(QStringLiteral("BPouzit"), QStringLiteral("Użyj"), this);
    dole->addWidget(BPouzit);
    hlavni->addLayout(dole);

    for (StringGrid* g : {Zapasy, ZapTurnaje, ZapCtyrhry}) {
        const bool turnaje = g == ZapTurnaje;
        // Raw hands every column to onRawCompare, which compares the records and not the cell
        // texts. As text, "10.1.2020" would sort before "9.1.2020".
        g->onGetFormat = [](int, GridSortFormat& f) { f = GridSortFormat::Raw; };
        g->onRawCompare = [this, g, turnaje](int col, int r1, int r2, int& result) {
            const TZapasHrace* a = radek(g, r1);
            const TZapasHrace* b = radek(g, r2);
            // A row that has no record counts as equal, so the comparison does not touch a null
            // pointer.
            result = a && b ? PorovnejRadky(*a, *b, col, turnaje, CoZ->checkedId() == 1) : 0;
        };
        g->onGetCellColor = [this, g](int row, int, GridCell& cell) {
            // Lost matches are drawn bold.
            if (const TZapasHrace* r = radek(g, row); r && r->Prohra())
                cell.font.setBold(true);
        };
        g->onGetAlignment = [](int, int col, Qt::Alignment& a) {
            if (col == 0)
                a = Qt::AlignRight | Qt::AlignVCenter;
            else if (col == 3 || col == 5 || col == 6)
                a = Qt::AlignHCenter | Qt::AlignVCenter;
        };
        g->onDblClickCell = [this, g](int row, int col) { DblKlik(g, row, col); };
    }

    // clicked comes only from the user, so restoring the stored state of the box in FormShow does
    // not fill the list; FormShow does that itself once the ladder is known.
    connect(Vse, &QCheckBox::clicked, this, [this] { NaplnHrace(); });
    connect(CBHrac, &QComboBox::currentIndexChanged, this, [this] {
        if (!nastavuji_)
            ZvolHrace();
    });
    connect(DatOd, &QDateEdit::dateChanged, this, [this] { NastavVse(); });
    connect(DatDo, &QDateEdit::dateChanged, this, [this] { NastavVse(); });
    // Seeding or ladder position alters columns of the match rows but not the prize chart, so the
    // chart is not marked for refilling.
    connect(CoZ, &QButtonGroup::idClicked, this, [this] { NastavVse(false); });
    connect(Strana, &QTabWidget::currentChanged, this, [this] { StranaChange(); });
    connect(BPouzit, &QPushButton::clicked, this, [this] { BPouzitClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { VyplnGraf(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    // The codes are read at the click, so these connections, made once, serve whichever pair
    // ZvolHrace has found. BDvojice goes back from a single player to the pair.
    connect(BPrvni, &QPushButton::clicked, this, [this] { ukazKod(BPKod, BPrvni->text()); });
    connect(BDruhy, &QPushButton::clicked, this, [this] { ukazKod(BDKod, BDruhy->text()); });
    connect(BDvojice, &QPushButton::clicked, this, [this] { ukazKod(KodVSeskupeni, Jmeno); });
    connect(SeznamDvojic, &QListWidget::itemDoubleClicked, this, [this] { VyplnCtyrhry(); });
    BPrvni->hide();
    BDruhy->hide();
    BDvojice->hide();
    FormCreate();
}

TOTenistovi::~TOTenistovi()
{
    // FormClose already releases the number; this covers a form destroyed without closing. The
    // comparison protects a newer form registered under the same number.
    if (ExistingForm(TenisHraciFormNumber) == this)
        OdznacFormular(TenisHraciFormNumber);
}

void TOTenistovi::FormShow()
{
    for (StringGrid* g : {Zapasy, ZapTurnaje, ZapCtyrhry})
        ApplyGridLook(*g);
    // Without a sport in the current choice the previous JeTuSport is kept.
    if (Ses().Choice.SoutezSport > 0)
        JeTuSport = Ses().Choice.SoutezSport;
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), UlozeneVolby);
    nastavuji_ = true;
    // The end of the period is today at each showing, replacing the stored date; the start keeps
    // its stored value. The guard only spares a needless marking, as everything is marked further
    // down.
    DatDo->setDate(ztext::dateFromDayNumber(Today()));
    nastavuji_ = false;
    // The first tab has no branch in StranaChange, so opening the window loads no matches until
    // another tab is chosen.
    Strana->setCurrentWidget(StrObdobi);
    // Columns 8 and 9 are the prize and the pair. In the tournament grid column 8 holds the
    // tournament's name and so has to be visible.
    Zapasy->hideColumn(8);
    Zapasy->hideColumn(9);
    ZapTurnaje->unhideColumn(8);
    ZapCtyrhry->hideColumn(8);
    ZapCtyrhry->hideColumn(9);
    // The surface filter: every surface of the data and "?" for none, all checked.
    SPov->clear();
    TCodedList povrchy;
    if (Ses().Data)
        Ses().Data->NactiPovrchy(povrchy);
    povrchy.add(QStringLiteral("?"), 0);
    for (qsizetype i = 0; i < povrchy.Texts.size(); ++i) {
        auto* it = new QListWidgetItem(povrchy.Texts[i], SPov);
        // The surface code goes with the item, since obdobi builds its filter from codes and not
        // from texts.
        it->setData(Qt::UserRole, povrchy.Codes[i]);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    const int liga = CompetitionLeague(Ses(), Ses().Choice.Soutez);
    // -1 stands for "no ladder" and is tested by ZvolHrace and Button2Click; it must be set before
    // NaplnHrace, which ends by reading the player's ladder place.
    Zebr = Ses().Ladders && liga > 0 ? Ses().Ladders->JeZebricek(liga) : -1;
    Button2->setEnabled(Zebr != -1);
    NastavVse();
    NaplnHrace();
}

void TOTenistovi::FormActivate()
{
    // Only a requested player causes a refill. NaplnHrace resets the request, so coming back to
    // the window later does not undo the user's own selection.
    if (Vybrat > 0)
        NaplnHrace();
}

void TOTenistovi::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVolby);
    ini.save();
    action = caFree;
    // The number is released at once, not when the object is finally deleted, so a request in
    // between does not get a form that is about to go.
    OdznacFormular(TenisHraciFormNumber);
}

void TOTenistovi::NastavVse(bool graf)
{
    if (nastavuji_)
        return;
    // Nothing is loaded here. Several filters can be changed in a row and cost one load when a tab
    // is opened or BPouzit is pressed.
    Zmena = ZmenaCt = ZmenaTur = true;
    if (graf)
        ZmenaGraf = true;
}

void TOTenistovi::NaplnHrace()
{
    TCodedList hraci;
    if (Vse->isChecked()) {
        const int liga = CompetitionLeague(Ses(), Ses().Choice.Soutez);
        if (Ses().Navigator.TymyZLigy)
            for (const auto& [jmeno, kod] : Ses().Navigator.TymyZLigy(liga))
                hraci.add(jmeno, kod);
    } else if (Ses().Data && Ses().Choice.Soutez > 0) {
        // The session's shared team buffer is used if there is one; otherwise a temporary buffer
        // is made. vlastni owns only the temporary one, and buf just points at whichever is in
        // use.
        std::unique_ptr<TBufTymy> vlastni;
        TBufTymy* buf = Ses().Teams;
        if (!buf) {
            vlastni = std::make_unique<TBufTymy>(Ses());
            buf = vlastni.get();
        }
        buf->NactiTymy(Ses().Choice.Soutez);
        FillCompetitionTeams(hraci, *buf);
    }
    // Names and codes are parallel lists, so the indexes are sorted instead of the names. For C,
    // A, B the order becomes 1, 2, 0 and each code stays with its name. Equal names keep the order
    // they were read in.
    std::vector<int> poradi(size_t(hraci.Texts.size()));
    for (size_t i = 0; i < poradi.size(); ++i)
        poradi[i] = int(i);
    std::stable_sort(poradi.begin(), poradi.end(),
                     [&](int a, int b) { return QString::localeAwareCompare(hraci.Texts[a], hraci.Texts[b]) < 0; });
    // Clearing and filling the box changes its current index several times; the guard holds back
    // those signals, and ZvolHrace runs once at the end.
    nastavuji_ = true;
    CBHrac->clear();
    // Position 0 is the fallback when the requested player is not in the list; an empty list
    // selects nothing.
    int vybrany = 0;
    for (int i : poradi) {
        if (hraci.Codes[i] == Vybrat)
            vybrany = CBHrac->count();
        CBHrac->addItem(hraci.Texts[i], hraci.Codes[i]);
    }
    CBHrac->setCurrentIndex(CBHrac->count() ? vybrany : -1);
    nastavuji_ = false;
    Vybrat = -1;
    ZvolHrace();
}

void TOTenistovi::ZvolHrace()
{
    KodVSeskupeni = CBHrac->currentIndex() >= 0 ? CBHrac->currentData().toInt() : 0;
    Jmeno = CBHrac->currentText();
    // KodVSeskupeni is the entry chosen in the box, TedKodVSeskupeni the one whose data is shown.
    // They start equal, and ukazKod moves only the second.
    TedKodVSeskupeni = KodVSeskupeni;
    setCaption(QStringLiteral("Přehled - ") + Jmeno);
    NaZebr->clear();
    NaZebr->setToolTip(QString());
    if (Zebr != -1 && Ses().Data && KodVSeskupeni > 0) {
        QString hint;
        const int liga = CompetitionLeague(Ses(), Ses().Choice.Soutez);
        NaZebr->setText(Ses().Data->ZebTen(liga, KodVSeskupeni, hint));
        NaZebr->setToolTip(hint);
    }
    // A pair: its two players can be shown on their own.
    bool par = false;
    // The order of the conditions matters: GoToGrouping has to place TabSeskupen on the player's
    // grouping before its Ctyrhry field is read.
    if (Ses().Data && KodVSeskupeni > 0 && GoToGrouping(Ses(), TeamGrouping(Ses(), KodVSeskupeni)) &&
        Ses().Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool()) {
        zdb::Table c(&Ses().Data->DBZon, QStringLiteral("Ctyrhry"));
        c.open();
        // A doubles grouping alone is not enough: without a row in Ctyrhry the three buttons stay
        // hidden, so old values in BPKod and BDKod cannot be used.
        if (c.findKey({KodVSeskupeni})) {
            par = true;
            BPKod = c.field(QStringLiteral("Prvni")).asInt();
            BDKod = c.field(QStringLiteral("Druhy")).asInt();
            BPrvni->setText(TeamNameWithCountry(Ses(), BPKod));
            BDruhy->setText(TeamNameWithCountry(Ses(), BDKod));
        }
    }
    BPrvni->setVisible(par);
    BDruhy->setVisible(par);
    BDvojice->setVisible(par);
    NastavVse();
}

void TOTenistovi::ukazKod(int kod, const QString& nazev)
{
    // KodVSeskupeni and Jmeno keep the pair, which is what lets BDvojice return to it.
    TedKodVSeskupeni = kod;
    setCaption(QStringLiteral("Přehled - ") + nazev);
    NastavVse();
}

void TOTenistovi::BPouzitClick()
{
    // Ticking a surface marks nothing by itself, so this button marks everything stale and refills
    // the visible tab at once.
    NastavVse();
    StranaChange();
}

void TOTenistovi::StranaChange()
{
    QWidget* s = Strana->currentWidget();
    if (s == StrCtyrhry && ZmenaCt) {
        // VyplnDvojice leaves its flag alone, so it is cleared here; the other fill methods clear
        // their own.
        VyplnDvojice();
        ZmenaCt = false;
    } else if (s == StrUtkani && Zmena) {
        VyplnZapasy();
    } else if (s == StrTurnaje && ZmenaTur) {
        // Tournaments are built from RadkyZapasu. If the matches tab has not been opened since the
        // last change, its rows would still belong to the old filter, so they are loaded first.
        if (Zmena)
            VyplnZapasy();
        VyplnTurnaje();
    } else if (s == StrGraf && ZmenaGraf) {
        if (Zmena)
            VyplnZapasy();
        VyplnGraf();
    }
}

TObdobiHrace TOTenistovi::obdobi(int kod) const
{
    TObdobiHrace o;
    o.Kod = kod;
    o.DatOd = dny(DatOd->date());
    o.DatDo = dny(DatDo->date());
    o.Sport = JeTuSport;
    o.CoZ = CoZ->checkedId() == 1 ? 1 : 0;
    o.Zebr = Zebr;
    o.Dnes = Today();
    // Ticked codes go into the set, and a single unticked item clears VsechnyPovrchy. With four
    // surfaces and one unticked, the set holds three codes and the flag is false.
    for (int i = 0; i < SPov->count(); ++i) {
        QListWidgetItem* it = SPov->item(i);
        if (it->checkState() == Qt::Checked)
            o.Povrchy.insert(it->data(Qt::UserRole).toInt());
        else
            o.VsechnyPovrchy = false;
    }
    return o;
}

const TZapasHrace* TOTenistovi::radek(StringGrid* g, int row) const
{
    // Each grid has its own vector. The returned pointer leads into it and is valid only until
    // that vector is filled again.
    const std::vector<TZapasHrace>& v = g == Zapasy ? RadkyZapasu : g == ZapTurnaje ? RadkyTurnaju : RadkyCtyrher;
    if (row < 1 || row >= g->rowCount())
        return nullptr;
    // The object in column 3 is the vector index plus one, so 5 means element 4 and an empty
    // object, 0, gives -1 and no record. Going through it makes the lookup independent of the
    // row's place in the grid.
    const qintptr i = g->objects(3, row) - 1;
    return i >= 0 && size_t(i) < v.size() ? &v[size_t(i)] : nullptr;
}

void TOTenistovi::naplnMrizku(StringGrid* g, std::vector<TZapasHrace>& rows, bool turnaje)
{
    const bool poradi = CoZ->checkedId() == 1;
    QStringList hlavicka = {QStringLiteral("Datum"), QStringLiteral("Kolo"), QStringLiteral("Soupeř"), QString(),
                            QStringLiteral("Sety"), poradi ? QStringLiteral("Žebř.") : QStringLiteral("Nas."),
                            QStringLiteral("Soup."), QStringLiteral("Turnaj"), QStringLiteral("Dotace"),
                            QStringLiteral("Pár")};
    if (turnaje) {
        // In the tournament grid prize and tournament change places and the pair is dropped,
        // leaving nine columns. The cells below follow the same order, and DblKlik counts on it to
        // find the tournament column.
        hlavicka.swapItemsAt(7, 8);
        hlavicka.removeLast();
    }
    g->setColCount(int(hlavicka.size()));
    for (int c = 0; c < hlavicka.size(); ++c)
        g->setCell(c, 0, hlavicka[c]);
    std::vector<StringGrid::Row> data;
    data.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TZapasHrace& r = rows[i];
        StringGrid::Row row;
        row.cells = {r.TDatum, r.TKolo, r.TSouper, r.TSkore, r.TSety, r.TNas, r.TSoup,
                     turnaje ? r.TDotace : r.TTurnaj, turnaje ? r.TTurnaj : r.TDotace};
        if (!turnaje)
            row.cells.push_back(r.TDvojice);
        row.objects.assign(row.cells.size(), 0);
        // Objects hold what the texts cannot: match code in column 0, index plus one in column 3,
        // competition in 6 and surface in 7. As the index refers to rows, the vector must be in
        // its final order before this method is called.
        row.objects[0] = r.KodZapasu;
        row.objects[3] = qintptr(i + 1);
        row.objects[6] = r.Soutez;
        row.objects[7] = r.Povrch;
        data.push_back(std::move(row));
    }
    g->setDataRows(std::move(data));
    // Widths are measured from the cell texts, so the data has to be in the grid already.
    vypisSirky(g, turnaje);
    // The last row is made current; with nothing but the header there is no row to select.
    if (g->rowCount() > 1)
        g->setCurrentCell(0, g->rowCount() - 1);
}

void TOTenistovi::vypisSirky(StringGrid* g, bool turnaje)
{
    // These are base widths; columns 2 and 4 are set again below, and so is column 7 outside the
    // tournament grid.
    const int sirky[] = {60, 35, 90, 35, 90, 45, 45, turnaje ? 60 : 140};
    for (int c = 0; c < 8; ++c)
        g->setColWidth(c, sirky[c]);
    // The opponent column as wide as its widest text in the font it is drawn in, within 90
    // to 180.
    g->setColWidth(2, std::clamp(g->textWidthOfColumn(2), 90, 180));
    g->setColWidth(4, 130);
    if (turnaje)
        g->setStretchColumn(8);
    else
        g->setColWidth(7, std::max(140, g->textWidthOfColumn(7)));
}

void TOTenistovi::VyplnZapasy()
{
    SetWaitCursor();
    RadkyZapasu = ZapasyHrace(Ses(), obdobi(TedKodVSeskupeni));
    // Sorting comes before naplnMrizku, because the grid remembers positions in this vector and
    // sorting afterwards would point its rows at other matches.
    SeradPodleData(RadkyZapasu);
    naplnMrizku(Zapasy, RadkyZapasu, false);
    Statistika = StatistikaKol(RadkyZapasu);
    ListBilance->clear();
    ListBilance->addItems(Statistika.Radky);
    Zmena = false;
    // A balance window that is already open follows the new player or period; none is created
    // here, and a missing one simply gives null.
    if (auto* b = dynamic_cast<TBilanceTenis*>(ExistingForm(BilanceTenisFormNumber)))
        b->Nastav(Statistika.Kolac);
    SetDefaultCursor();
}

void TOTenistovi::VyplnTurnaje()
{
    TTurnajeHrace t = TurnajeHrace(Ses(), RadkyZapasu);
    // The rows move into the member before the grid is filled, since radek looks them up there.
    // Only Radky is moved out of t, so t.Povrchy can still be read below.
    RadkyTurnaju = std::move(t.Radky);
    naplnMrizku(ZapTurnaje, RadkyTurnaju, true);
    KTurnaju->clear();
    KTurnaju->addItems(t.Povrchy);
    ZmenaTur = false;
}

void TOTenistovi::VyplnGraf()
{
    std::array<int, 5> meze{};
    for (size_t i = 0; i < meze.size(); ++i)
        meze[i] = D[i]->value();
    // The chart is computed from the loaded match rows without a new query, so pressing BitBtn2
    // after changing the limits just regroups them.
    const TDotaceGraf g = DotaceGraf(RadkyZapasu, meze);
    PTurnaju = g.PTurnaju;
    PZapasu = g.PZapasu;
    QChart* chart = Graf->chart();
    SDotace->clear();
    // removeAxis() hands the axis back to the caller, so it is deleted here; otherwise each redraw
    // would leave the old pair in memory.
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a), delete a;
    auto* sada = new QBarSet(QStringLiteral("Dotace"));
    // Starting at 1 keeps the axis from collapsing when all bars are zero. With a highest bar of
    // 2.3 the axis ends at 3.
    double max = 1;
    for (double h : g.Hodnoty) {
        *sada << h;
        max = std::max(max, h);
    }
    SDotace->append(sada);
    SDotace->setLabelsFormat(QString());
    auto* x = new QBarCategoryAxis;
    QStringList osa;
    for (int i = 0; i < 5; ++i)
        osa << g.Osa[i] + (g.Popisky[i].isEmpty() ? QString() : QLatin1Char('\n') + g.Popisky[i]);
    x->append(osa);
    auto* y = new QValueAxis;
    y->setRange(0, std::ceil(max));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Both axes must be in the chart before the series can be attached to them.
    SDotace->attachAxis(x);
    SDotace->attachAxis(y);
    ZmenaGraf = false;
}

void TOTenistovi::VyplnDvojice()
{
    SeznamDvojic->clear();
    SeznamDvojic->addItem(QStringLiteral("--- Všechny dvojice ---"));
    // Code 0 marks the entry for all pairs. Being in row 0, it also makes the running number of
    // each pair equal to its row, which VyplnCtyrhry uses to number the matches.
    SeznamDvojic->item(0)->setData(Qt::UserRole, 0);
    int n = 0;
    for (int kod : DvojiceHrace(Ses(), TedKodVSeskupeni)) {
        auto* it = new QListWidgetItem(QString::number(++n) + QStringLiteral(" - ") + Ses().Data->VratDvojici(kod),
                                       SeznamDvojic);
        it->setData(Qt::UserRole, kod);
    }
    SeznamDvojic->setCurrentRow(0);
    // Selecting a row does not load anything, as only a double click is connected, so the matches
    // are filled explicitly.
    VyplnCtyrhry();
}

void TOTenistovi::VyplnCtyrhry()
{
    QListWidgetItem* it = SeznamDvojic->currentItem();
    const int kod = it ? it->data(Qt::UserRole).toInt() : 0;
    RadkyCtyrher.clear();
    if (kod > 0) {
        RadkyCtyrher = ZapasyHrace(Ses(), obdobi(kod));
        ZapCtyrhry->hideColumn(9);
    } else {
        // For all pairs each one is queried by itself, starting after the entry with code 0. The
        // second pair's rows get the prefix "(2) ", the same number as in the list, and the pair's
        // name for column 9, which is hidden when one pair is shown.
        for (int i = 1; i < SeznamDvojic->count(); ++i) {
            TObdobiHrace o = obdobi(SeznamDvojic->item(i)->data(Qt::UserRole).toInt());
            o.Predto = QLatin1Char('(') + QString::number(i) + QStringLiteral(") ");
            o.Dvojice = Ses().Data->VratDvojici(o.Kod);
            std::vector<TZapasHrace> v = ZapasyHrace(Ses(), o);
            RadkyCtyrher.insert(RadkyCtyrher.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
        }
        ZapCtyrhry->unhideColumn(9);
    }
    // The queries deliver one block per pair; sorting the joined rows mixes them by date, and it
    // has to precede naplnMrizku for the sake of the stored indexes.
    SeradPodleData(RadkyCtyrher);
    naplnMrizku(ZapCtyrhry, RadkyCtyrher, false);
    int vyhry = 0, hrano = 0;
    BilanceDvojic(RadkyCtyrher, vyhry, hrano);
    DBil->setText(QString::number(vyhry) + QLatin1Char('/') + QString::number(hrano));
    // 7 wins in 12 matches show as "7/12" and "58 %". With no matches the percentage is left
    // blank, which also avoids dividing by zero.
    DBil1->setText(hrano ? QString::number(int(ztext::delphiRound(100.0 * vyhry / hrano))) + QStringLiteral(" %") : QString());
}

void TOTenistovi::Button1Click()
{
    QWidget* w = EnsureForm(BilanceTenisFormNumber);
    auto* b = dynamic_cast<TBilanceTenis*>(w);
    if (!b)
        return;
    // Statistika is derived from the match rows, so a stale list is reloaded first. The balance is
    // passed on again below because nothing has been sent to the window when the rows were already
    // current.
    if (Zmena)
        VyplnZapasy();
    b->Nastav(Statistika.Kolac);
    b->setCaption(Jmeno);
    w->show();
    w->raise();
}

void TOTenistovi::Button2Click()
{
    TATPPoradiOkno* z = oknoZebricku();
    if (!z || Zebr == -1)
        return;
    z->Liga = CompetitionLeague(Ses(), Ses().Choice.Soutez);
    z->Hrac = Jmeno;
    // This VyplnGraf belongs to the ladder window, not to this form. Liga and Hrac are set before
    // the call so the window has them when it draws the player shown now, who may be one half of a
    // pair.
    z->VyplnGraf(TedKodVSeskupeni, false);
}

void TOTenistovi::BitBtn3Click()
{
    PrintGrid(*Zapasy, QStringLiteral("Zápasy tenisty"), Caption());
}

void TOTenistovi::BitBtn5Click()
{
    PrintGrid(*ZapTurnaje, QStringLiteral("Tenista - turnaje"), Caption());
}

void TOTenistovi::BitBtn4Click()
{
    PrintGrid(*ZapCtyrhry, QStringLiteral("Tenista - čtyřhry"), Caption());
}

void TOTenistovi::DblKlik(StringGrid* grid, int row, int col)
{
    const TZapasHrace* r = radek(grid, row);
    // The header row and rows without a record do nothing.
    if (!r)
        return;
    const int sloupecTurnaje = grid == ZapTurnaje ? 8 : 7;
    if (col == sloupecTurnaje) {
        // The program moves to the tournament before its window is fetched, and JeduZUvodniho is
        // set before show(), so the window already finds both when it appears.
        if (Ses().Navigator.PrejdiNaSoutezKod)
            Ses().Navigator.PrejdiNaSoutezKod(r->Soutez);
        QWidget* w = EnsureForm(PavoukFormNumber);
        auto* p = dynamic_cast<TPavoukOkno*>(w);
        if (!p)
            return;
        p->JeduZUvodniho = true;
        w->show();
        w->raise();
        return;
    }
    // A double click on any other column opens the odds of that match.
    ShowMatchOdds(Ses(), r->KodZapasu, r->KodDom);
}

void RegisterOTenistovi()
{
    RegisterFormFactory(TenisHraciFormNumber, [] { return new TOTenistovi; });
    // The balance window is registered along with this one because Button1Click opens it by its
    // number.
    RegisterBilanceTenis();
}
