/*
 * Lists the matches one referee or one delegate took part in, with the average of the marks.
 * UkazORozhodcim sets KodR and KodD, shows the window and frees it. FormShow runs NactiZapasy,
 * which loads the names, builds the query from the filter boxes, averages the marks and hands the
 * result to the grid. nastavSloupce hooks text handlers onto the query's fields, so the readable
 * columns are worked out from the row the query stands on. Changing the season or year filter or
 * the order runs NactiZapasy again.
 */
#include "ui/teams/orozhodc.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "ui/common/Openers.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The name of the last season looked up, for the whole run; a write to Souteze drops it.
struct TNazevSouteze {
    int kod = 0;
    quint64 stamp = 0;
    QString nazev;
} nazevSouteze;

QString nazevSoutezeCache(int kod)
{
    const quint64 stamp = Ses().Data ? Ses().Data->DBZon.changeStamp(QStringLiteral("souteze")) : 0;
    // A null name marks a cache that was never filled; a different code or a different change
    // stamp also forces a new lookup.
    if (nazevSouteze.nazev.isNull() || nazevSouteze.kod != kod || nazevSouteze.stamp != stamp) {
        nazevSouteze.nazev = CompetitionName(Ses(), kod);
        // A season without a name is kept as an empty but non-null string; left null, it would be
        // looked up again for each cell drawn.
        if (nazevSouteze.nazev.isNull())
            nazevSouteze.nazev = QLatin1String("");
        nazevSouteze.kod = kod;
        nazevSouteze.stamp = stamp;
    }
    return nazevSouteze.nazev;
}

const QString fDatum = QStringLiteral("Datum");
const QString fZnamka = QStringLiteral("Znamka");
const QStringList osobniSloupce = {QStringLiteral("TXTHlavni"), QStringLiteral("TXTPrvni"),
                                   QStringLiteral("TXTDruhy")};

}  // namespace

TORozhodcim::TORozhodcim(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ORozhodcim"));
    setCaption(QStringLiteral("O sędziu"));
    resize(900, 480);
    if (Ses().Data)
        TabRiz.setDatabase(&Ses().Data->DBZon);
    TabRiz.setOwner(this);

    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    BDruk = new QPushButton(QStringLiteral("Druk"), this);
    BDruk->setObjectName(QStringLiteral("BDruk"));
    horni->addWidget(BDruk);
    CBAktivni = new QCheckBox(QStringLiteral("Tylko z aktywnej rozgrywki"), this);
    CBAktivni->setObjectName(QStringLiteral("CBAktivni"));
    horni->addWidget(CBAktivni);
    CBDelegat = new QCheckBox(QStringLiteral("Pokaż delegata"), this);
    CBDelegat->setObjectName(QStringLiteral("CBDelegat"));
    horni->addWidget(CBDelegat);
    CBOd = new QCheckBox(QStringLiteral("Od"), this);
    CBOd->setObjectName(QStringLiteral("CBOd"));
    horni->addWidget(CBOd);
    SERok = new QSpinBox(this);
    SERok->setObjectName(QStringLiteral("SERok"));
    SERok->setRange(1880, 2200);
    SERok->setValue(2000);
    horni->addWidget(SERok);
    RBDatum = new QRadioButton(QStringLiteral("Według daty"), this);
    RBDatum->setObjectName(QStringLiteral("RBDatum"));
    RBDatum->setChecked(true);
    horni->addWidget(RBDatum);
    RBZnamka = new QRadioButton(QStringLiteral("Według ocen"), this);
    RBZnamka->setObjectName(QStringLiteral("RBZnamka"));
    horni->addWidget(RBZnamka);
    horni->addStretch(1);
    LPrumer = new QLabel(QStringLiteral("Średnia"), this);
    LPrumer->setObjectName(QStringLiteral("LPrumer"));
    horni->addWidget(LPrumer);
    hlavni->addLayout(horni);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    hlavni->addWidget(DBGrid1, 1);

    PruhujRadky(*DBGrid1);
    // The new handler calls the striping one first, so PruhujRadky has to run before this copy is
    // taken.
    auto pruhy = DBGrid1->onGetCellColor;
    // The person's own name stands out in the referees' columns.
    DBGrid1->onGetCellColor = [this, pruhy](int row, int col, GridCell& cell) {
        pruhy(row, col, cell);
        if (row < DBGrid1->gridRowOffset() || col >= DBGrid1->columns().size())
            return;
        const bool osobni = osobniSloupce.contains(DBGrid1->columns()[col].field);
        cell.font.setBold(osobni && !TXTR.isEmpty() && DBGrid1->rawText(col, row) == TXTR);
    };

    connect(BDruk, &QPushButton::clicked, this, &TORozhodcim::BDrukClick);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(CBAktivni), static_cast<QAbstractButton*>(CBOd),
                               static_cast<QAbstractButton*>(RBDatum), static_cast<QAbstractButton*>(RBZnamka)})
        connect(b, &QAbstractButton::clicked, this, &TORozhodcim::NactiZapasy);
    connect(SERok, &QSpinBox::valueChanged, this, [this] { NactiZapasy(); });
    connect(CBDelegat, &QCheckBox::clicked, this, &TORozhodcim::CBDelegatClick);
    DBGrid1->onDblClickCell = [this](int row, int) {
        if (row < DBGrid1->gridRowOffset() || !TabRiz.active() || TabRiz.eof())
            return;
        // The match comes from the row the query stands on; the clicked row number serves just to
        // reject the rows above the data.
        ShowMatchOdds(Ses(), TabRiz.field(QStringLiteral("Zapas")).asInt(), TabRiz.field(QStringLiteral("KodDom")).asInt());
    };
    FormCreate();
}

TORozhodcim::~TORozhodcim()
{
    // The registry entry is dropped only while it still points to this window, so a later window
    // under the same number keeps its own.
    if (ExistingForm(ORozhodcimFormNumber) == this)
        OdznacFormular(ORozhodcimFormNumber);
}

QString TORozhodcim::jmeno(int kod) const
{
    const auto it = rozhodci_.constFind(kod);
    return it == rozhodci_.constEnd() ? QString() : JmenoOsoby(it->first, it->second);
}

QString TORozhodcim::TextZnamky(double znamka) const
{
    // Written as a negation so that NaN also gives an empty text. A mark of 7 is shown as "7",
    // while 7.5 goes on to the format with one decimal.
    if (!(znamka > 0))
        return QString();
    if (znamka == std::round(znamka))
        return QString::number(static_cast<long long>(std::round(znamka)));
    return ztext::formatFloat(QStringLiteral("0.0"), znamka);
}

void TORozhodcim::NactiZapasy()
{
    if (!Ses().Data)
        return;
    rozhodci_ = NactiRozhodci(Ses().Data->DBZon);
    delegati_ = NactiDelegaty(Ses().Data->DBZon);
    // Any KodD other than -10 means the window is about a delegate, and the name is then taken
    // from the delegates instead of the referees.
    if (KodD != -10) {
        const auto it = delegati_.constFind(KodD);
        TXTR = it == delegati_.constEnd() ? QString() : JmenoOsoby(it->first, it->second);
    } else {
        TXTR = jmeno(KodR);
    }
    SetWaitCursor();
    // The grid lets go of the query before it is closed, and gets it back further down once it is
    // open and its fields have their handlers.
    DBGrid1->setQuery(nullptr);
    TabRiz.close();
    QString sql = QStringLiteral(
        "SELECT Z.Datum, Z.Soutez, R.Zapas, R.Znamka, R.Hlavni, R.Prvni, R.Druhy, R.Delegat, R.Hlavni2, "
        "Z.KodDom, Z.KodHos, Z.GoluDomaci, Z.GoluHoste, Z.Odehrano, Z.Vysledek, "
        "'' AS TXTSoutez, '' AS TXTZapas, '' AS TXTHlavni, '' AS TXTZnamka, '' AS TXTPrvni, '' AS TXTDruhy, "
        "'' AS TXTDelegat "
        "FROM RIZENO R JOIN Zapasy Z ON R.Zapas = Z.KodZapasu "
        "WHERE (R.Hlavni = ? OR R.Prvni = ? OR R.Druhy = ? OR R.Delegat = ? OR R.Hlavni2 = ?)");
    // The values follow the order of the question marks: KodD belongs to the fourth, the delegate,
    // and KodR to the four referee posts. The code set to -10 matches nobody, so one statement
    // serves both kinds of person. Values for the optional conditions must be appended in the
    // order their text is added.
    QVariantList params = {KodR, KodR, KodR, KodD, KodR};
    if (CBOd->isChecked()) {
        sql += QStringLiteral(" AND Z.Datum >= ?");
        // The limit is inclusive from 1 January: with 2000 in the box, a match on 1.1.2000 is
        // still listed.
        params << ztext::encodeDate(SERok->value(), 1, 1);
    }
    if (CBAktivni->isChecked()) {
        sql += QStringLiteral(" AND Z.Soutez = ?");
        params << RozhodciAktualniSoutez(Ses());
    }
    sql += RBZnamka->isChecked() ? QStringLiteral(" ORDER BY R.Znamka DESC, Z.Datum, Z.KodZapasu")
                                 : QStringLiteral(" ORDER BY Z.Datum, Z.KodZapasu");
    TabRiz.setSql(sql);
    TabRiz.setParams(params);
    try {
        TabRiz.open();
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        ShowMessage(e.message());
        return;
    }
    double soucet = 0;
    int pocet = 0;
    for (TabRiz.first(); !TabRiz.eof(); TabRiz.next()) {
        const double z = TabRiz.field(fZnamka).asFloat();
        // Matches without a mark count neither in the sum nor in the number: marks 7, 0 and 8 give
        // 15 / 2 = 7.50, not 5.00.
        if (z > 0) {
            soucet += z;
            ++pocet;
        }
    }
    LPrumer->setText(pocet > 0 ? QStringLiteral("Průměr: ") + ztext::formatFloat(QStringLiteral("0.00"), soucet / pocet)
                               : QString());
    nastavSloupce();
    DBGrid1->setQuery(&TabRiz);
    // The cursor starts on the most interesting end: marks are sorted downwards, so the best is
    // first, while dates run upwards, so the latest match is last.
    if (RBZnamka->isChecked())
        TabRiz.first();
    else
        TabRiz.last();
    DBGrid1->refresh();
    SetDefaultCursor();
}

void TORozhodcim::nastavSloupce()
{
    auto text = [this](const char* pole, std::function<QString()> f) {
        // The handler outlives this call, so it holds its own copy of f. It is attached to a field
        // of the open query, which is why this method runs after open.
        TabRiz.field(QString::fromLatin1(pole)).onGetText = [f](const zdb::Field&) { return f(); };
    };
    auto cislo = [this](const char* pole) { return TabRiz.field(QString::fromLatin1(pole)).asInt(); };
    text("TXTSoutez", [this, cislo] { return nazevSoutezeCache(cislo("Soutez")); });
    text("TXTZnamka", [this] { return TextZnamky(TabRiz.field(fZnamka).asFloat()); });
    text("TXTZapas", [this, cislo] {
        const QString dvojice = TeamName(Ses(), cislo("KodDom")) + QStringLiteral(" - ") + TeamName(Ses(), cislo("KodHos"));
        // The score is added just for a match that is marked as played and whose date passes
        // IsBeforeAsOfDate; otherwise the two teams stand alone.
        if (!TabRiz.field(QStringLiteral("Odehrano")).asBool() || !IsBeforeAsOfDate(Ses(), TabRiz.field(fDatum).asFloat()))
            return dvojice;
        return dvojice + QStringLiteral(" %1:%2 ").arg(cislo("GoluDomaci")).arg(cislo("GoluHoste"))
               + ExtraTimeFlagText(AfterExtraTime(PackedByte(TabRiz.field(QStringLiteral("Vysledek")))));
    });
    text("TXTHlavni", [this, cislo] {
        QString s = jmeno(cislo("Hlavni"));
        const int druhy = cislo("Hlavni2");
        // A second main referee is joined to the first as "A + B", but only if his code is known;
        // an unknown code would leave a dangling plus sign.
        if (druhy >= 1 && rozhodci_.contains(druhy))
            s += QStringLiteral(" + ") + jmeno(druhy);
        return s;
    });
    text("TXTPrvni", [this, cislo] { return jmeno(cislo("Prvni")); });
    text("TXTDruhy", [this, cislo] { return jmeno(cislo("Druhy")); });
    text("TXTDelegat", [this, cislo] {
        const int kod = cislo("Delegat");
        const auto it = delegati_.constFind(kod);
        return kod >= 1 && it != delegati_.constEnd() ? it->first : QString();
    });
    auto s = [](const char* pole, const char* titulek, int sirka, Qt::Alignment a = Qt::AlignLeft) {
        return DataGridColumn{QString::fromLatin1(pole), QString::fromUtf8(titulek), sirka, a, true, true, {}};
    };
    QList<DataGridColumn> sloupce = {
        s("TXTSoutez", "Rozgrywka", 180), s("Datum", "Datum", 70, Qt::AlignRight),
        s("TXTZapas", "Spotkanie", 210), s("TXTHlavni", "Główna", 130),
        s("TXTZnamka", "Ocena", 40, Qt::AlignHCenter), s("TXTPrvni", "1. asyst.", 130),
        s("TXTDruhy", "2. asyst.", 130), s("TXTDelegat", "Delegat", 130)};
    // Index 0 is the season and 7 the delegate, so these numbers must follow any change in the
    // list above. The season column is hidden when the list holds a single season anyway.
    sloupce[0].visible = !CBAktivni->isChecked();
    sloupce[7].visible = CBDelegat->isChecked();
    DBGrid1->setColumns(sloupce);
}

void TORozhodcim::CBDelegatClick()
{
    const int c = DBGrid1->columnOf(QStringLiteral("TXTDelegat"));
    // Showing or hiding the delegate needs no new query, because the column is in the grid either
    // way.
    if (c >= 0)
        DBGrid1->setColumnHidden(c, !CBDelegat->isChecked());
}

void TORozhodcim::FormShow()
{
    // Must come before NactiZapasy, whose nastavSloupce reads this box. Ticking it from code does
    // not emit clicked, so CBDelegatClick does not run.
    if (KodD > 0)
        CBDelegat->setChecked(true);
    NactiZapasy();
    setCaption(QStringLiteral("O rozhodčím - ") + TXTR);
}

void TORozhodcim::BDrukClick()
{
    // The position is remembered and restored around the printing, so the user returns to the same
    // match; -1 stands for a query that is not open.
    const int pozice = TabRiz.active() ? TabRiz.recNo() : -1;
    PrintGrid(*DBGrid1, QStringLiteral("O rozhodčím"), TXTR, true);
    if (pozice >= 0)
        TabRiz.moveTo(pozice);
}

void TORozhodcim::FormClose(TCloseAction& action)
{
    DBGrid1->setQuery(nullptr);
    TabRiz.close();
    // Closing just hides the window, so UkazORozhodcim can still reach it after ShowModal and
    // delete it itself.
    action = caHide;
}

void UkazORozhodcim(int kodR, int kodD)
{
    auto* okno = EnsureFormAs<TORozhodcim>(ORozhodcimFormNumber);
    if (!okno)
        return;
    okno->KodR = kodR;
    okno->KodD = kodD;
    okno->ShowModal();
    OdznacFormular(ORozhodcimFormNumber);
    delete okno;
}
