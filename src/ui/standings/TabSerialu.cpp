// The series table window: the series and disciplines of the season, the classification and
// the podiums shown, a participant's results opened from a row.
#include "ui/standings/TabSerialu.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "ui/common/PrintRecords.h"
#include "store/DataVse.h"
#include "ui/matches/PrehlVysl.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/tennis/TennisWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Tag kept in column 0 of a winners row that is a heading. Placing rows hold a competition code in
// the same slot, so the value must stay out of the range of those codes. The colour callback and
// MrizDblClick both test for it.
constexpr qintptr Nadpis = -100;

}  // namespace

// Builds the controls and their wiring; the series are loaded later, by FormActivate. Tab 0 is the
// classification filled by Skalkul and tab 1 the winners filled by UkazViteze. The handlers
// compare the tab index with these numbers, so the two addTab calls must keep their order.
TFTabSerialu::TFTabSerialu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FTabSerialu"));
    setCaption(QStringLiteral("Tabelka zawodów"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* h = new QHBoxLayout;
    CBSerial = new QComboBox(this);
    CBSerial->setObjectName(QStringLiteral("CBSerial"));
    CBSerial->setMinimumWidth(200);
    Discipliny = new QComboBox(this);
    Discipliny->setObjectName(QStringLiteral("Discipliny"));
    Discipliny->setMinimumWidth(160);
    BitBtn1 = new QPushButton(QStringLiteral("Skalkul."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Zawody ..."), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // The hook is tested once, while the window is built: setting UkazSerialy later does not
    // enable the button of a window that already exists.
    BitBtn2->setEnabled(static_cast<bool>(UkazSerialy));
    CBStaje = new QCheckBox(QStringLiteral("Zespoły"), this);
    CBStaje->setObjectName(QStringLiteral("CBStaje"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBSerial, Discipliny, BitBtn1, BitBtn2, CBStaje})
        h->addWidget(w);
    h->addStretch();
    l->addLayout(h);

    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    MPor = new StringGrid(this);
    MPor->setObjectName(QStringLiteral("MPor"));
    MPor->setColCount(4);
    MPor->setRowCount(2);
    MPor->setFixedRows(1);
    MPor->setRowTexts(0, {QStringLiteral("Miejsce"), QStringLiteral("Zawodnik"), QStringLiteral("Punkt."),
                          QStringLiteral("Średnio")});
    MVit = new StringGrid(this);
    MVit->setObjectName(QStringLiteral("MVit"));
    MVit->setColCount(4);
    MVit->setRowCount(2);
    MVit->setFixedRows(1);
    MVit->setRowTexts(0, {QStringLiteral("Miejsce"), QStringLiteral("Zawodnik"), QStringLiteral("Wynik"),
                          QStringLiteral("Punkt.")});
    for (StringGrid* g : {MPor, MVit}) {
        g->setColWidth(0, 60);
        g->setColWidth(1, 220);
        g->setColWidth(2, 80);
        g->setColWidth(3, 70);
    }
    auto* vit = new QWidget(this);
    auto* v = new QVBoxLayout(vit);
    v->setContentsMargins(0, 0, 0, 0);
    auto* vh = new QHBoxLayout;
    Kolik = new QSpinBox(vit);
    Kolik->setObjectName(QStringLiteral("Kolik"));
    Kolik->setRange(1, 999);
    Kolik->setValue(3);
    vh->addWidget(new QLabel(QStringLiteral("Miejsc"), vit));
    vh->addWidget(Kolik);
    vh->addStretch();
    v->addLayout(vh);
    v->addWidget(MVit, 1);
    Stranky->addTab(MPor, QStringLiteral("Klasyfikacja końcowa"));
    Stranky->addTab(vit, QStringLiteral("Przegląd zwycięzców"));
    l->addWidget(Stranky, 1);
    resize(560, 480);

    // Row 0 is the fixed header, so the test for heading rows starts at row 1.
    MVit->onGetCellColor = [this](int row, int, GridCell& cell) {
        if (row >= 1 && MVit->objects(0, row) == Nadpis) {
            cell.font.setBold(true);
            cell.fontColor = ColorFromWin(Ses().Colours.TextZahlavi);
        }
    };
    for (StringGrid* g : {MPor, MVit})
        g->onGetAlignment = [](int, int col, Qt::Alignment& a) {
            if (col == 0)
                a = Qt::AlignRight | Qt::AlignVCenter;
        };
    MPor->onDblClickCell = [this](int row, int) { MrizDblClick(MPor, row); };
    MVit->onDblClickCell = [this](int row, int) { MrizDblClick(MVit, row); };

    // A new series has its own disciplines, so that list is refilled before the winners are read.
    // The classification waits for BitBtn1, a discipline choice or CBStaje. The activated signal
    // comes only from the user, so filling the boxes in code does not start these handlers.
    connect(CBSerial, &QComboBox::activated, this, [this] {
        NaplnDiscipliny();
        if (Stranky->currentIndex() == 1)
            UkazViteze();
    });
    connect(Discipliny, &QComboBox::activated, this, [this] {
        if (Stranky->currentIndex() == 0)
            Skalkul();
        else
            UkazViteze();
    });
    connect(CBStaje, &QCheckBox::clicked, this, [this] {
        if (Stranky->currentIndex() == 0)
            Skalkul();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Skalkul(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Unlike activated, valueChanged also reports changes made in code. The starting value 3 is
    // set before this connection, so it starts no query.
    connect(Kolik, &QSpinBox::valueChanged, this, [this] { UkazViteze(); });
    connect(Stranky, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            UkazViteze();
    });
    FormCreate();
}

// A season given in TedSoutez wins over the one supplied by the SousedeSoutezi hook. Without
// either the result is 0.
int TFTabSerialu::soutez() const
{
    if (TedSoutez > 0)
        return TedSoutez;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

// The code travels as item data. An empty box gives 0, at which Skalkul and UkazViteze return
// without touching their grids.
int TFTabSerialu::Serial() const { return CBSerial->currentIndex() >= 0 ? CBSerial->currentData().toInt() : 0; }

// 0 means all disciplines: it is the data of the first item and also the result when nothing is
// selected.
int TFTabSerialu::Disciplina() const
{
    return Discipliny->currentIndex() >= 0 ? Discipliny->currentData().toInt() : 0;
}

// Loads a season once. MinSout remembers which one, so returning to the window keeps the chosen
// series and figures. Its start value -1 differs even from season 0, so the first activation gets
// past this test.
void TFTabSerialu::FormActivate()
{
    if (Ses().Run.Closing || !Ses().Data || MinSout == soutez())
        return;
    ApplyGridLook(*MPor);
    ApplyGridLook(*MVit);
    NaplnSerialy();
    Discipliny->clear();
    Discipliny->addItem(QStringLiteral("--- vše ---"), 0);
    Discipliny->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the disciplines and the classification have to
    // be requested here explicitly, in this order, because Skalkul reads the chosen discipline.
    if (CBSerial->count() > 0) {
        CBSerial->setCurrentIndex(0);
        NaplnDiscipliny();
        Skalkul();
    }
    MinSout = soutez();
    if (Stranky->currentIndex() == 1)
        UkazViteze();
}

// Forgetting the season makes a window that was only hidden load everything again at its next
// activation.
void TFTabSerialu::FormClose(TCloseAction& action)
{
    MinSout = -1;
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Gathers the series codes of the season, turns them into names and refills the box, selecting the
// previous series again when its name is still there.
void TFTabSerialu::NaplnSerialy()
{
    const QString zvoleny = CBSerial->currentText();
    QList<int> serialy;
    // Adds a series and its direct parent, each once. If series 12 and 14 both have Nad 5, the
    // list becomes 12, 5, 14. The parent of 5 is not looked up.
    auto pridej = [&](int kod) {
        if (kod > 0 && !serialy.contains(kod))
            serialy << kod;
        const TSerial s = NactiSerial(Ses(), kod);
        if (s.Nad > 0 && !serialy.contains(s.Nad))
            serialy << s.Nad;
    };
    // A season with a Mitink code of 1 or more offers that series and its parent; the SerialSout
    // links are read only when there is none.
    const int mitink =
        Ses().Data->DBZon.scalar(QStringLiteral("SELECT COALESCE(Mitink, 0) FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez()})
            .toInt();
    if (mitink < 1) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Kod FROM SerialSout WHERE Soutez = ?"));
        q.setParams({soutez()});
        for (q.open(); !q.eof(); q.next())
            pridej(q.fieldAt(0).asInt());
    } else {
        pridej(mitink);
    }
    QList<QPair<QString, int>> polozky;
    for (int kod : serialy)
        polozky.append({Ses().Data->VratSerial(kod), kod});
    // Pairs compare by name first and by code when names are equal.
    std::sort(polozky.begin(), polozky.end());
    nemen_ = true;
    CBSerial->clear();
    for (const auto& [jmeno, kod] : polozky)
        CBSerial->addItem(jmeno, kod);
    const int i = CBSerial->findText(zvoleny);
    CBSerial->setCurrentIndex(i >= 0 ? i : (CBSerial->count() > 0 ? 0 : -1));
    nemen_ = false;
}

// Offers the disciplines found in the series' competitions, whether they are linked through
// SerialSout or through Mitink, and goes back to all disciplines.
void TFTabSerialu::NaplnDiscipliny()
{
    Discipliny->clear();
    Discipliny->addItem(QStringLiteral("--- vše ---"), 0);
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT DISTINCT S.Sout FROM Souteze S WHERE S.\"Kod souteze\" IN "
                            "(SELECT Soutez FROM SerialSout WHERE Kod = ?) OR S.Mitink = ? ORDER BY S.Sout"));
    q.setParams({Serial(), Serial()});
    for (q.open(); !q.eof(); q.next()) {
        // The first item already carries 0, so a competition with discipline code 0 adds no entry
        // of its own.
        const int sout = q.fieldAt(0).asInt();
        if (Discipliny->findData(sout) < 0)
            Discipliny->addItem(Ses().Data->VratSout(sout), sout);
    }
    Discipliny->setCurrentIndex(0);
    // A count of 1 means only the item for all disciplines, which leaves nothing to choose.
    Discipliny->setVisible(Discipliny->count() > 1);
}

// Snapshot of the choices, passed to the domain functions so that they need no access to the
// controls.
TVolbySerialu TFTabSerialu::volby() const
{
    TVolbySerialu v;
    v.Serial = Serial();
    v.Disciplina = Disciplina();
    v.Staje = CBStaje->isChecked();
    return v;
}

// The leading :: is required: inside the class the member's own name hides the free function.
void TFTabSerialu::ObnovPoradiZapasu() { ::ObnovPoradiZapasu(Ses(), soutez(), Serial()); }

QString TFTabSerialu::SqlKlasifikace(QVariantList& H) const { return ::SqlKlasifikace(Ses(), volby(), H); }

// Rebuilds the match rankings before KlasifikaceSerialu runs, since the points are to come from
// current rankings.
void TFTabSerialu::Skalkul()
{
    if (!Ses().Data || Serial() <= 0)
        return;
    // Override cursors stack, so this call needs its matching restore below; the early return has
    // to stay above it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ObnovPoradiZapasu();
    std::vector<StringGrid::Row> radky;
    const bool staje = CBStaje->isChecked();
    for (const TRadekKlasifikace& k : KlasifikaceSerialu(Ses(), volby())) {
        StringGrid::Row r;
        r.cells = {k.Misto, k.Jmeno, k.Body, k.Prumer};
        // Column 1 carries the participant's code for MrizDblClick. Stable rows get 0 there, so a
        // double click on them opens nothing.
        r.objects = {0, staje ? 0 : k.Kod};
        radky.push_back(std::move(r));
    }
    MPor->setDataRows(std::move(radky));
    QApplication::restoreOverrideCursor();
}

// Lists the first Kolik places of the competitions. It does not rebuild the match rankings itself;
// Skalkul does that.
void TFTabSerialu::UkazViteze()
{
    if (!Ses().Data || Serial() <= 0)
        return;
    std::vector<StringGrid::Row> radky;
    for (const TRadekViteze& v : ViteziSerialu(Ses(), volby(), Kolik->value())) {
        StringGrid::Row r;
        r.cells = {v.Misto, v.Jmeno, v.Vysledek, v.Body};
        // What column 1 means depends on column 0. The heading of competition 41 is stored as
        // -100, 41 and the placing of team 7 in it as 41, 7.
        r.objects = {v.Nadpis ? Nadpis : v.Soutez, v.Nadpis ? v.Soutez : v.Tym};
        radky.push_back(std::move(r));
    }
    MVit->setDataRows(std::move(radky));
}

// The series may have been changed in the opened window, so the list is read again, and MinSout =
// -1 makes the next activation reload the rest.
void TFTabSerialu::BitBtn2Click()
{
    if (!UkazSerialy || !Ses().Data)
        return;
    const int liga = CompetitionLeague(Ses(), soutez());
    UkazSerialy(liga, LeagueSport(Ses(), liga));
    NaplnSerialy();
    MinSout = -1;
}

// Serves both grids. Heading rows must be turned away first, because their column 1 holds a
// competition code that would otherwise be taken for a team.
void TFTabSerialu::MrizDblClick(StringGrid* Mriz, int Radek)
{
    if (Radek < 1 || Radek >= Mriz->rowCount() || Mriz->objects(0, Radek) == Nadpis)
        return;
    const int tym = int(Mriz->objects(1, Radek));
    if (tym > 0)
        UkazPrehledVysledku(CompetitionSport(Ses(), soutez()), tym);
}

// Only a factory is registered here; the window is created when the form with this number is
// requested.
void RegisterTabSerialuForm()
{
    RegisterFormFactory(TabSerialuFormNumber, [] { return new TFTabSerialu; });
}
