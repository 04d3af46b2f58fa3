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

struct TSerial {
    bool Nalezen = false, Mitink = false, Skupina = false;
    int Bodovani = 0, Nad = 0;
};

TSerial nactiSerial(int Kod)
{
    TSerial s;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT COALESCE(Mitink, 0), COALESCE(Skupina, 0), COALESCE(Bodovani, 0), "
                            "COALESCE(Nad, 0) FROM Serial WHERE Kod = ?"));
    q.setParams({Kod});
    q.open();
    if (q.eof())
        return s;
    s.Nalezen = true;
    s.Mitink = q.fieldAt(0).asBool();
    s.Skupina = q.fieldAt(1).asBool();
    s.Bodovani = q.fieldAt(2).asInt();
    s.Nad = q.fieldAt(3).asInt();
    return s;
}

// "#.##": at most two decimals, no trailing zeros.
QString prumer(double x)
{
    QString t = QString::number(std::round(x * 100) / 100, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

constexpr qintptr Nadpis = -100;

}  // namespace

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
    connect(Kolik, &QSpinBox::valueChanged, this, [this] { UkazViteze(); });
    connect(Stranky, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            UkazViteze();
    });
    FormCreate();
}

int TFTabSerialu::soutez() const
{
    if (TedSoutez > 0)
        return TedSoutez;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

int TFTabSerialu::Serial() const { return CBSerial->currentIndex() >= 0 ? CBSerial->currentData().toInt() : 0; }

int TFTabSerialu::Disciplina() const
{
    return Discipliny->currentIndex() >= 0 ? Discipliny->currentData().toInt() : 0;
}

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
    if (CBSerial->count() > 0) {
        CBSerial->setCurrentIndex(0);
        NaplnDiscipliny();
        Skalkul();
    }
    MinSout = soutez();
    if (Stranky->currentIndex() == 1)
        UkazViteze();
}

void TFTabSerialu::FormClose(TCloseAction& action)
{
    MinSout = -1;
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void TFTabSerialu::NaplnSerialy()
{
    const QString zvoleny = CBSerial->currentText();
    QList<int> serialy;
    auto pridej = [&](int kod) {
        if (kod > 0 && !serialy.contains(kod))
            serialy << kod;
        const TSerial s = nactiSerial(kod);
        if (s.Nad > 0 && !serialy.contains(s.Nad))
            serialy << s.Nad;
    };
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
    std::sort(polozky.begin(), polozky.end());
    nemen_ = true;
    CBSerial->clear();
    for (const auto& [jmeno, kod] : polozky)
        CBSerial->addItem(jmeno, kod);
    const int i = CBSerial->findText(zvoleny);
    CBSerial->setCurrentIndex(i >= 0 ? i : (CBSerial->count() > 0 ? 0 : -1));
    nemen_ = false;
}

void TFTabSerialu::NaplnDiscipliny()
{
    Discipliny->clear();
    Discipliny->addItem(QStringLiteral("--- vše ---"), 0);
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT DISTINCT S.Sout FROM Souteze S WHERE S.\"Kod souteze\" IN "
                            "(SELECT Soutez FROM SerialSout WHERE Kod = ?) OR S.Mitink = ? ORDER BY S.Sout"));
    q.setParams({Serial(), Serial()});
    for (q.open(); !q.eof(); q.next()) {
        const int sout = q.fieldAt(0).asInt();
        if (Discipliny->findData(sout) < 0)
            Discipliny->addItem(Ses().Data->VratSout(sout), sout);
    }
    Discipliny->setCurrentIndex(0);
    Discipliny->setVisible(Discipliny->count() > 1);
}

void TFTabSerialu::ObnovPoradiZapasu()
{
    const bool bezZapasu =
        Ses().Data->DBZon.scalar(QStringLiteral("SELECT COALESCE(NeZapasy, 0) FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez()})
            .toBool();
    if (bezZapasu)
        return;
    const int serial = Serial();
    const TSerial s = nactiSerial(serial);
    zdb::Database& db = Ses().Data->DBZon;
    zdb::Transaction tx(db);
    // Only seasons played as matches: a race's entered ranking is never replaced.
    const QString sezony = QStringLiteral(
        "SELECT SS.Soutez FROM SerialSout SS JOIN Souteze S ON S.\"Kod souteze\" = SS.Soutez "
        "WHERE SS.Kod = ? AND COALESCE(S.NeZapasy, 0) = 0");
    db.exec(QStringLiteral("DELETE FROM Poradi WHERE Soutez IN (%1)").arg(sezony), {serial});
    if (s.Bodovani > 0)
        db.exec(QStringLiteral("INSERT INTO Poradi (Soutez, KodTymu, Misto, Body, Vysl) "
                               "SELECT T.Soutez, T.KodTymu, T.Misto, LB.Body, 1000000 FROM Tymy T "
                               "JOIN LigaBody LB ON LB.Kod = ? AND LB.Misto = T.Misto WHERE T.Soutez IN (%1)")
                    .arg(sezony),
                {s.Bodovani, serial});
    else
        db.exec(QStringLiteral("INSERT INTO Poradi (Soutez, KodTymu, Misto, Body, Vysl) "
                               "SELECT T.Soutez, T.KodTymu, T.Misto, P.CBodu, 1000000 FROM Tymy T "
                               "JOIN PorTym P ON P.Soutez = T.Soutez AND P.Tym = T.KodTymu WHERE T.Soutez IN (%1)")
                    .arg(sezony),
                {serial});
    tx.commit();
}

QString TFTabSerialu::SqlKlasifikace(QVariantList& H) const
{
    const int serial = Serial();
    const int d = Disciplina();
    const TSerial s = nactiSerial(serial);
    const QString seskupit = d > 0 ? QStringLiteral(" GROUP BY KodTymu, Sout") : QStringLiteral(" GROUP BY KodTymu");
    H.clear();
    if (CBStaje->isChecked()) {
        H << serial;
        return QStringLiteral("SELECT SUM(P.Body) AS Soucet, AVG(P.Misto) AS Prum, P.Staj AS KodTymu FROM Poradi P, SerialSout S "
                              "WHERE S.Kod = ? AND S.Soutez = P.Soutez AND P.Misto < 10000 AND P.Staj > 0 "
                              "GROUP BY P.Staj ORDER BY Soucet DESC, Prum");
    }
    const QString disc = d > 0 ? QStringLiteral(" AND S.Sout = ?") : QString();
    if (s.Mitink) {
        H << serial;
        if (d > 0)
            H << d;
        return QStringLiteral("SELECT SUM(P.Body) AS Soucet, AVG(P.Misto) AS Prum, P.KodTymu FROM Poradi P, Souteze S "
                              "WHERE S.Mitink = ? AND S.\"Kod souteze\" = P.Soutez%1 AND P.Misto < 10000%2 "
                              "ORDER BY Soucet DESC, Prum")
            .arg(disc, seskupit);
    }
    if (s.Skupina) {
        // The events of the child series and the meetings of the child series, summed together.
        H << serial;
        if (d > 0)
            H << d;
        H << serial;
        if (d > 0)
            H << d;
        return QStringLiteral(
                   "SELECT SUM(Body) AS Soucet, AVG(Misto) AS Prum, KodTymu FROM ("
                   "SELECT P.Body, P.Misto, P.KodTymu, S.Sout FROM Poradi P, SerialSout SS, Souteze S, Serial SE "
                   "WHERE SS.Soutez = S.\"Kod souteze\" AND SS.Kod = SE.Kod AND SE.Nad = ?%1 "
                   "AND S.\"Kod souteze\" = P.Soutez AND P.Misto < 10000 AND KodTymu > 0 "
                   "UNION ALL SELECT P.Body, P.Misto, P.KodTymu, S.Sout FROM Poradi P, Souteze S, Serial SE "
                   "WHERE S.Mitink = SE.Kod AND SE.Nad = ?%1 AND S.\"Kod souteze\" = P.Soutez AND P.Misto < 10000 "
                   "AND KodTymu > 0) S%2 ORDER BY Soucet DESC, Prum")
            .arg(disc, seskupit);
    }
    H << serial;
    if (d > 0)
        H << d;
    return QStringLiteral("SELECT SUM(P.Body) AS Soucet, AVG(P.Misto) AS Prum, P.KodTymu FROM Poradi P, SerialSout SS, "
                          "Souteze S WHERE SS.Kod = ? AND S.\"Kod souteze\" = SS.Soutez%1 AND SS.Soutez = P.Soutez "
                          "AND P.Misto < 10000%2 ORDER BY Soucet DESC, Prum")
        .arg(disc, seskupit);
}

void TFTabSerialu::Skalkul()
{
    if (!Ses().Data || Serial() <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ObnovPoradiZapasu();
    QVariantList h;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(SqlKlasifikace(h));
    q.setParams(h);
    std::vector<StringGrid::Row> radky;
    const bool staje = CBStaje->isChecked();
    int poradi = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int kod = q.field(QStringLiteral("KodTymu")).asInt();
        StringGrid::Row r;
        r.cells = {QStringLiteral("%1.").arg(++poradi),
                   kod == 0 ? QString() : staje ? Ses().Data->VratStaj(kod) : TeamName(Ses(), kod),
                   ztext::floatToStr(q.field(QStringLiteral("Soucet")).asFloat()),
                   prumer(q.field(QStringLiteral("Prum")).asFloat())};
        r.objects = {0, staje ? 0 : kod};
        radky.push_back(std::move(r));
    }
    MPor->setDataRows(std::move(radky));
    QApplication::restoreOverrideCursor();
}

void TFTabSerialu::UkazViteze()
{
    if (!Ses().Data || Serial() <= 0)
        return;
    const int serial = Serial();
    const int d = Disciplina();
    const TSerial s = nactiSerial(serial);
    const QString disc = d > 0 ? QStringLiteral(" AND Sout = ?") : QString();
    QString sql;
    QVariantList h;
    if (s.Mitink) {
        sql = QStringLiteral("SELECT \"Kod souteze\", MaxDatum FROM Souteze WHERE Mitink = ?%1 ORDER BY MaxDatum").arg(disc);
        h << serial;
        if (d > 0)
            h << d;
    } else if (s.Skupina) {
        sql = QStringLiteral("SELECT Kod, MaxDatum FROM (SELECT S.\"Kod souteze\" AS Kod, S.MaxDatum, S.Sout FROM Souteze S, "
                             "SerialSout SS, Serial SE WHERE SS.Kod = SE.Kod AND S.\"Kod souteze\" = SS.Soutez AND SE.Nad = ? "
                             "UNION SELECT S.\"Kod souteze\", S.MaxDatum, S.Sout FROM Souteze S, Serial SE "
                             "WHERE S.Mitink = SE.Kod AND SE.Nad = ?) WHERE 1 = 1%1 ORDER BY MaxDatum")
                  .arg(disc);
        h << serial << serial;
        if (d > 0)
            h << d;
    } else {
        sql = QStringLiteral("SELECT S.\"Kod souteze\", S.MaxDatum FROM Souteze S, SerialSout SS WHERE SS.Kod = ?%1 "
                             "AND SS.Soutez = S.\"Kod souteze\" ORDER BY MaxDatum")
                  .arg(disc);
        h << serial;
        if (d > 0)
            h << d;
    }
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(sql);
    q.setParams(h);
    zdb::Query m(&Ses().Data->DBZon);
    m.setSql(QStringLiteral("SELECT Misto, KodTymu, Vysledek, Body FROM Poradi WHERE Soutez = ? AND Misto BETWEEN 1 AND ? "
                            "ORDER BY Misto"));
    std::vector<StringGrid::Row> radky;
    for (q.open(); !q.eof(); q.next()) {
        const int kod = q.fieldAt(0).asInt();
        const double datum = q.fieldAt(1).asFloat();
        m.setParams({kod, Kolik->value()});
        bool prvni = true;
        for (m.open(); !m.eof(); m.next()) {
            if (prvni) {
                StringGrid::Row n;
                n.cells = {QStringLiteral("-100"),
                           CompetitionName(Ses(), kod) + QStringLiteral(", ") + (datum > 0 ? ztext::formatDate(datum) : QString()),
                           QString(), QString()};
                n.objects = {Nadpis, kod};
                radky.push_back(std::move(n));
                prvni = false;
            }
            const int tym = m.fieldAt(1).asInt();
            StringGrid::Row r;
            r.cells = {QStringLiteral("%1.").arg(m.fieldAt(0).asInt()), TeamName(Ses(), tym), m.fieldAt(2).asString(),
                       m.fieldAt(3).isNull() ? QString() : ztext::floatToStr(m.fieldAt(3).asFloat())};
            r.objects = {kod, tym};
            radky.push_back(std::move(r));
        }
    }
    MVit->setDataRows(std::move(radky));
}

void TFTabSerialu::BitBtn2Click()
{
    if (!UkazSerialy || !Ses().Data)
        return;
    const int liga = CompetitionLeague(Ses(), soutez());
    UkazSerialy(liga, LeagueSport(Ses(), liga));
    NaplnSerialy();
    MinSout = -1;
}

void TFTabSerialu::MrizDblClick(StringGrid* Mriz, int Radek)
{
    if (Radek < 1 || Radek >= Mriz->rowCount() || Mriz->objects(0, Radek) == Nadpis)
        return;
    const int tym = int(Mriz->objects(1, Radek));
    if (tym > 0)
        UkazPrehledVysledku(CompetitionSport(Ses(), soutez()), tym);
}

void RegisterTabSerialuForm()
{
    RegisterFormFactory(TabSerialuFormNumber, [] { return new TFTabSerialu; });
}
