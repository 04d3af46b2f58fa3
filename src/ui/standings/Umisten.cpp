// A team's placings window: the team, the options, the rows in a chosen order, the summary,
// the chart and the print.
#include "ui/standings/Umisten.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "ui/common/PredTisk.h"
#include "ui/common/PrintRecords.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/GrUmist.h"
#include "ui/standings/Infoumis.h"
#include "domain/standings/PoradiInterni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Section of the form storage file. The constructor reads the options from it and FormClose writes
// them, so the key names in the two places must stay the same.
const QString Sekce = QStringLiteral("Umisteni");

// One way of ordering the rows: the label in RaditPodle, the ORDER BY list placed in the
// statement, and the word added to the print title.
struct TRazeniUmisteni {
    const char* Text;
    const char* Poradi;
    const char* Slovo;
};
// The position in this array is the index in RaditPodle. UkazUmisteni treats index 1 specially and
// TitulekTisku adds no word for index 0, so a new order belongs at the end. Poradi goes into the
// SQL as plain text and must name columns of that SELECT.
const TRazeniUmisteni RazeniUmisteni[] = {
    {"Daty", "Datum DESC", ""},       {"Miejsca", "Misto, Datum DESC", "Pořadí"},
    {"Wygranych", "Vyher DESC", "výher"}, {"Remis", "Remiz DESC", "remíz"},
    {"Proher", "Proher DESC", "proher"},  {"Punkt.", "Bodu DESC", "Bodů"},
};

}  // namespace

// Builds the window and its wiring. Later work runs in a fixed order: NaplnTymyUmisteni fills the
// team box, SestavUmisteni has the placings computed for the chosen team, and UkazUmisteni reads
// them from UMISTENI into Dotaz. The grid, its colours and the chart share that one query, while
// the totals in Umist are summed from it.
TUmisteni::TUmisteni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Umisteni"));
    setCaption(QStringLiteral("Klasyfikacja w zespole"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* horni = new QHBoxLayout;
    CBTym = new QComboBox(this);
    CBTym->setObjectName(QStringLiteral("CBTym"));
    CBTym->setMinimumWidth(200);
    Vitezove = new QCheckBox(QStringLiteral("Zwycięscy"), this);
    Vitezove->setObjectName(QStringLiteral("Vitezove"));
    ZLigy = new QCheckBox(QStringLiteral("Wszystkie"), this);
    ZLigy->setObjectName(QStringLiteral("ZLigy"));
    PlayOff = new QCheckBox(QStringLiteral("Play-off"), this);
    PlayOff->setObjectName(QStringLiteral("PlayOff"));
    Datumy = new QCheckBox(QStringLiteral("Daty"), this);
    Datumy->setObjectName(QStringLiteral("Datumy"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBTym, Vitezove, ZLigy, PlayOff, Datumy})
        horni->addWidget(w);
    horni->addStretch();
    l->addLayout(horni);

    auto* druhy = new QHBoxLayout;
    RaditPodle = new QComboBox(this);
    RaditPodle->setObjectName(QStringLiteral("RaditPodle"));
    // Items are added in array order, which lets the current index select the matching entry
    // later.
    for (const TRazeniUmisteni& r : RazeniUmisteni)
        RaditPodle->addItem(QString::fromUtf8(r.Text));
    CBOdSez = new QCheckBox(QStringLiteral("Od sezonu"), this);
    CBOdSez->setObjectName(QStringLiteral("CBOdSez"));
    OdSez = new QSpinBox(this);
    OdSez->setObjectName(QStringLiteral("OdSez"));
    OdSez->setRange(1800, 2200);
    OdSez->setValue(2000);
    druhy->addWidget(new QLabel(QStringLiteral("Ustawiać według"), this));
    druhy->addWidget(RaditPodle);
    druhy->addWidget(CBOdSez);
    druhy->addWidget(OdSez);
    druhy->addStretch();
    Infor = new QPushButton(QStringLiteral("W Sumie"), this);
    Infor->setObjectName(QStringLiteral("Infor"));
    TlGraf = new QPushButton(QStringLiteral("Graf"), this);
    TlGraf->setObjectName(QStringLiteral("TlGraf"));
    Button2 = new QPushButton(QStringLiteral("Druk"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QWidget* w : std::initializer_list<QWidget*>{Infor, TlGraf, Button2, BitBtn1})
        druhy->addWidget(w);
    l->addLayout(druhy);

    auto* stred = new QHBoxLayout;
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    stred->addWidget(Mrizka, 1);
    Povrchy = new QGroupBox(QStringLiteral("Povrchy"), this);
    Povrchy->setObjectName(QStringLiteral("Povrchy"));
    auto* p = new QVBoxLayout(Povrchy);
    SPov = new QListWidget(Povrchy);
    SPov->setObjectName(QStringLiteral("SPov"));
    Button1 = new QPushButton(QStringLiteral("Użyj"), Povrchy);
    Button1->setObjectName(QStringLiteral("Button1"));
    p->addWidget(SPov);
    p->addWidget(Button1);
    Povrchy->hide();
    stred->addWidget(Povrchy);
    l->addLayout(stred, 1);
    resize(720, 460);

    Dotaz.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    // The saved options are restored before the signals are connected. Otherwise setting OdSez
    // with CBOdSez ticked would start UkazUmisteni before a season is loaded. FormActivate sets
    // PlayOff and ZLigy anew when it meets another season.
    const IniFile ini(FormStorageFile());
    CBOdSez->setChecked(ini.readBool(Sekce, QStringLiteral("CBOdSez.Checked"), false));
    OdSez->setValue(ini.readInteger(Sekce, QStringLiteral("OdSez.Value"), 2000));
    Vitezove->setChecked(ini.readBool(Sekce, QStringLiteral("Vitezove.Checked"), false));
    Datumy->setChecked(ini.readBool(Sekce, QStringLiteral("Datumy.Checked"), false));
    PlayOff->setChecked(ini.readBool(Sekce, QStringLiteral("PlayOff.Checked"), false));
    ZLigy->setChecked(ini.readBool(Sekce, QStringLiteral("ZLigy.Checked"), false));

    // Grid row 1 is record 0 of the query. Colouring moves the position of the shared Dotaz, so
    // code that loops over it must call first() itself. Winners mode gets no highlight, as the
    // best values there do not describe one team.
    Mrizka->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (row < 1 || Vitezove->isChecked() || !Dotaz.active() || !Dotaz.moveTo(row - 1))
            return;
        const QString f = col < Mrizka->columns().size() ? Mrizka->columns()[col].field : QString();
        // Play-off codes are compared by themselves, but a table place counts as best only
        // together with its level. With a best of place 2 at level 1, a second place at level 2
        // stays plain.
        if (f == QLatin1String("TXTPavouk") && PlayOff->isChecked() &&
            Dotaz.field(QStringLiteral("Pavouk")).asInt() == NejlepsiP) {
            cell.background = ColorFromWin(Ses().Colours.PozadiMistra);
            cell.fontColor = ColorFromWin(Ses().Colours.TextMistra);
        } else if (f == QLatin1String("TXTMisto") && Dotaz.field(QStringLiteral("Misto")).asInt() == Nejlepsi &&
                   Dotaz.field(QStringLiteral("Uroven")).asInt() == NejlepsiUroven) {
            cell.background = ColorFromWin(Ses().Colours.PozadiUEFA);
            cell.fontColor = ColorFromWin(Ses().Colours.TextUEFA);
        }
    };

    connect(CBTym, &QComboBox::activated, this, [this] { CBTymChange(); });
    connect(Vitezove, &QCheckBox::clicked, this, [this] { VitezoveClick(); });
    connect(ZLigy, &QCheckBox::clicked, this, [this] { ZLigyClick(); });
    connect(PlayOff, &QCheckBox::clicked, this, [this] { PlayOffClick(); });
    connect(Datumy, &QCheckBox::clicked, this, [this] { DatumyClick(); });
    connect(RaditPodle, &QComboBox::activated, this, [this] { UkazUmisteni(); });
    connect(CBOdSez, &QCheckBox::clicked, this, [this] { UkazUmisteni(); });
    // Fires at each step of the spin box, so the rows are read again only when the year filter is
    // in use.
    connect(OdSez, &QSpinBox::valueChanged, this, [this] {
        if (CBOdSez->isChecked() && !Nemen)
            UkazUmisteni();
    });
    // Ticking a surface changes nothing by itself; the ticks are read when UkazUmisteni runs,
    // which this button starts.
    connect(Button1, &QPushButton::clicked, this, [this] { UkazUmisteni(); });
    connect(Infor, &QPushButton::clicked, this, [this] { InforClick(); });
    connect(TlGraf, &QPushButton::clicked, this, [this] { TlGrafClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

// The grid is a child widget, deleted by the base class after this object's own members are gone.
// Detaching it first keeps it from holding a pointer to the destroyed Dotaz.
TUmisteni::~TUmisteni()
{
    Mrizka->setQuery(nullptr);
    MinSOut = -1;
}

int TUmisteni::soutez() const
{
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

// Code of the team in the box, or 0 when the box is empty; SestavUmisteni computes nothing for 0
// unless it lists the winners.
int TUmisteni::vybranyTym() const
{
    return CBTym->currentIndex() >= 0 ? CBTym->currentData().toInt() : 0;
}

// Gives an empty text when no database is open.
QString TUmisteni::NazevSezony(int Kod) const
{
    if (!Ses().Data)
        return {};
    return Ses().Data->DBZon.scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?"), {Kod}).toString();
}

// Reads the season's flags on each activation, but refills the teams and recomputes the placings
// only when the season differs from MinSOut.
void TUmisteni::FormActivate()
{
    if (Ses().Run.Closing || !Ses().Data)
        return;
    const int kod = soutez();
    // NaplnTymyUmisteni walks this shared list, so it has to hold the teams of the current season
    // first.
    if (Ses().Teams && Ses().Teams->NactenyTymyZeSouteze != kod)
        Ses().Teams->NactiTymy(kod);
    ApplyDBGridLook(*Mrizka);
    TSezonaTabulky s;
    NactiSezonu(Ses(), kod, s);
    // These flags decide which columns nastavSloupce shows and whether UkazUmisteni filters by
    // surface, so they are set before either runs.
    JenPlayOffSezona = s.JenPlayOff;
    JeRemiza = s.Tip0;
    Tenis = IsTennisSport(Ses(), s.Sport);
    JenPlayOffSport = SportPlayOffOnly(Ses(), s.Sport);
    if (CBTym->count() == 0)
        NaplnTymyUmisteni();
    // The order matters: ZLigy selects the source of the team list, and the list must have a
    // selected team before SestavUmisteni asks for it. PlayOff starts ticked when the season has a
    // play-off or consists only of one.
    if (kod != MinSOut) {
        Nemen = true;
        PlayOff->setChecked(s.PlayOff || s.JenPlayOff);
        ZLigy->setChecked(false);
        Nemen = false;
        NaplnTymyUmisteni();
        SestavUmisteni();
        MinSOut = kod;
    }
    // Runs for an unchanged season too, so the rows are read from the database again at each
    // activation.
    UkazUmisteni();
}

// Refills the surfaces with all ticks cleared, which means no surface filter. The code is kept in
// UserRole, where UkazUmisteni picks it up as a query value.
void TUmisteni::FormShow()
{
    SPov->clear();
    if (!Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Kod, Povrch FROM Povrchy ORDER BY Povrch"));
    for (q.open(); !q.eof(); q.next()) {
        auto* it = new QListWidgetItem(q.fieldAt(1).asString(), SPov);
        it->setData(Qt::UserRole, q.fieldAt(0).asInt());
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

// Stores the check boxes and the year. The chosen team, the order and the ticked surfaces are not
// kept.
void TUmisteni::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    ini.writeBool(Sekce, QStringLiteral("CBOdSez.Checked"), CBOdSez->isChecked());
    ini.writeInteger(Sekce, QStringLiteral("OdSez.Value"), OdSez->value());
    ini.writeBool(Sekce, QStringLiteral("Vitezove.Checked"), Vitezove->isChecked());
    ini.writeBool(Sekce, QStringLiteral("Datumy.Checked"), Datumy->isChecked());
    ini.writeBool(Sekce, QStringLiteral("PlayOff.Checked"), PlayOff->isChecked());
    ini.writeBool(Sekce, QStringLiteral("ZLigy.Checked"), ZLigy->isChecked());
    ini.save();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Fills the team box from one of two sources: with ZLigy ticked, the teams recorded for the
// season's league in TymyLig, otherwise the teams of the season. The previous team is found again
// by name, so of two teams with the same name the first is selected.
void TUmisteni::NaplnTymyUmisteni()
{
    // Names are cut to 40 characters both here and when added, so that a long name can still be
    // matched.
    const QString zvoleny = CBTym->currentText().left(40);
    Nemen = true;
    CBTym->clear();
    QList<QPair<QString, int>> tymy;
    if (ZLigy->isChecked()) {
        TSezonaTabulky s;
        NactiSezonu(Ses(), soutez(), s);
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodTymu FROM TymyLig WHERE KodLigy = ?"));
        q.setParams({s.Liga});
        for (q.open(); !q.eof(); q.next())
            tymy.append({TeamName(Ses(), q.fieldAt(0).asInt()).left(40), q.fieldAt(0).asInt()});
    } else if (Ses().Teams) {
        // The call with true as first argument restarts the walk and its return value is not used.
        // Each following call returns a name and puts the team's code in kod; a code of 0 or less
        // ends the loop.
        int kod = 0;
        Ses().Teams->VratDalsiTymSouteze(true, true, kod);
        for (QString j = Ses().Teams->VratDalsiTymSouteze(false, true, kod); kod > 0;
             j = Ses().Teams->VratDalsiTymSouteze(false, true, kod))
            tymy.append({j.left(40), kod});
    }
    std::sort(tymy.begin(), tymy.end());
    for (const auto& [jmeno, kod] : tymy)
        CBTym->addItem(jmeno, kod);
    // When the former team is not in the new list, the first one is taken and ZmenaTymu notes the
    // change; an empty list leaves nothing selected.
    const int i = CBTym->findText(zvoleny);
    if (i < 0) {
        CBTym->setCurrentIndex(CBTym->count() > 0 ? 0 : -1);
        ZmenaTymu = true;
    } else {
        CBTym->setCurrentIndex(i);
    }
    Nemen = false;
}

// Collects the options, lets the domain function compute the placings and keeps the best results
// for highlighting. It does not refresh the grid, so callers follow it with UkazUmisteni.
void TUmisteni::SestavUmisteni()
{
    if (!Ses().Data)
        return;
    // Start values for "no best result yet". They are set before the early return below, so the
    // best results of the previous team are not carried over when no team is selected.
    Nejlepsi = 9999;
    NejlepsiP = 9999;
    NejlepsiUroven = 999;
    TVolbyUmisteni v;
    v.Vitezove = Vitezove->isChecked();
    v.Tym = vybranyTym();
    // Winners mode needs no team, any other mode does. Leaving here, before the override cursor is
    // set, keeps the set and restore calls paired.
    if (!v.Vitezove && v.Tym <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This caption is also the start of the print title made by TitulekTisku.
    setCaption(v.Vitezove ? QStringLiteral("Vítězové soutěže") : QStringLiteral("Umístění - ") + CBTym->currentText());
    v.Soutez = soutez();
    v.VsechnyLigy = ZLigy->isChecked();
    v.OdSezony = CBOdSez->isChecked();
    v.OdRoku = OdSez->value();
    // The :: picks the domain function; the member of the same name would hide it.
    const TNejlepsiUmisteni n = ::SestavUmisteni(Ses(), v);
    Nejlepsi = n.Nejlepsi;
    NejlepsiUroven = n.NejlepsiUroven;
    NejlepsiP = n.NejlepsiP;
    ZmenaTymu = false;
    QApplication::restoreOverrideCursor();
}

// Declares the full set of columns each time and switches only their visibility, from the options
// and the season's flags. It needs no new query, which is why DatumyClick can call it alone.
void TUmisteni::nastavSloupce()
{
    const bool vitezove = Vitezove->isChecked();
    auto c = [](const char* pole, const char* nadpis, int sirka, bool vidim, Qt::Alignment z = Qt::AlignLeft) {
        return DataGridColumn{QLatin1String(pole), QString::fromUtf8(nadpis), sirka, z, vidim, true, {}};
    };
    // A season played only as a play-off hides the counts of matches, wins, draws and losses as
    // well as the points.
    const bool pocty = !JenPlayOffSezona;
    QList<DataGridColumn> s{
        c("Soutez", "Soutěž", 200, true),
        c("Tym", "   Zespol", 160, vitezove),
        c("TXTPavouk", " Play off", 80, PlayOff->isChecked()),
        c("TXTMisto", "Rank", 40, !JenPlayOffSport, Qt::AlignRight),
        c("Datum", "Datum", 70, Datumy->isChecked() || Tenis),
        c("TXTPovrch", " Povrch", 70, Tenis),
        c("Zapasu", "Spot", 36, pocty, Qt::AlignRight),
        c("Vyher", "  +", 36, pocty, Qt::AlignRight),
        c("Remiz", "  =", 36, pocty && JeRemiza, Qt::AlignRight),
        c("Proher", "  -", 36, pocty, Qt::AlignRight),
        c("Bodu", "Punkt.", 44, pocty, Qt::AlignRight),
    };
    for (const char* f : {"Pavouk", "Misto", "Uroven", "Sezona", "Liga", "KodSouteze", "KPovrch"})
        s.append(c(f, f, 40, false));
    Mrizka->setColumns(s);
    // The summary, the chart and the team box concern a single team, so winners mode disables or
    // hides them.
    Infor->setEnabled(!vitezove);
    TlGraf->setVisible(!vitezove);
    CBTym->setVisible(!vitezove);
}

// Builds the filter and order from the controls, reads the rows, sums them into Umist and hands
// the query to the grid. While Nemen is set it does nothing, because the controls are being
// changed by code.
void TUmisteni::UkazUmisteni()
{
    if (!Ses().Data || Nemen)
        return;
    QString kde;
    QVariantList p;
    // The first condition gets WHERE and later ones AND. Values are bound by position, so each
    // must be appended to p in the order its question mark appears.
    auto pridej = [&](const QString& podminka) {
        kde += kde.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        kde += podminka;
    };
    // For tennis the ticked surfaces are joined by OR in brackets, so that AND applies to the
    // whole group. Surfaces 1 and 3 from year 2000 give (KPovrch = ? OR KPovrch = ?) AND Sezona >=
    // ? with the values 1, 3, 2000. No tick means no restriction.
    if (Tenis) {
        QStringList povrchy;
        for (int i = 0; i < SPov->count(); ++i)
            if (SPov->item(i)->checkState() == Qt::Checked) {
                povrchy << QStringLiteral("KPovrch = ?");
                p << SPov->item(i)->data(Qt::UserRole).toInt();
            }
        if (!povrchy.isEmpty())
            pridej(QLatin1Char('(') + povrchy.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    if (CBOdSez->isChecked()) {
        pridej(QStringLiteral("Sezona >= ?"));
        p << OdSez->value();
    }
    // Without play-off, rows lacking a table place are left out; with it they stay, as their
    // result may be in Pavouk alone.
    if (!PlayOff->isChecked())
        pridej(QStringLiteral("Misto > 0"));
    // An empty selection has index -1, which the clamp turns into 0, the order by date.
    const int radit = std::clamp(RaditPodle->currentIndex(), 0, int(std::size(RazeniUmisteni)) - 1);
    QString poradi = QString::fromLatin1(RazeniUmisteni[radit].Poradi);
    // Ascending Pavouk puts the furthest round first: -1000 for a winner, then -999 for a
    // finalist. Table places decide only within the same code.
    if (radit == 1 && PlayOff->isChecked())
        poradi = QStringLiteral("Pavouk, Misto, Datum DESC");
    // The inner SELECT makes the text columns, so the outer filter and order can use plain column
    // names. The LEFT JOIN keeps placings with no surface. Place 3 is shown as "3." and place 0 as
    // an empty text. The three-argument arg() substitutes in one pass, so a percent sign inside
    // PavoukSql is not replaced again.
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT U.*, %1 AS TXTPavouk, "
                       "CASE WHEN U.Misto > 0 THEN U.Misto || '.' ELSE '' END AS TXTMisto, P.Povrch AS TXTPovrch "
                       "FROM UMISTENI U LEFT JOIN Povrchy P ON P.Kod = U.KPovrch)%2 ORDER BY %3")
            .arg(PavoukSql(), kde, poradi);
    // The grid lets go of the query before it is closed and gets it back only after the totals are
    // summed and the columns set.
    Mrizka->setQuery(nullptr);
    Dotaz.close();
    Dotaz.setSql(sql);
    Dotaz.setParams(p);
    Dotaz.open();
    // The loop below only adds, so the totals must start from zero. They cover the rows that pass
    // the current filter, not the whole history of the team.
    Umist = {};
    const bool playOff = PlayOff->isChecked();
    for (Dotaz.first(); !Dotaz.eof(); Dotaz.next()) {
        Umist.Zapasu += Dotaz.field(QStringLiteral("Zapasu")).asInt();
        Umist.Vyher += Dotaz.field(QStringLiteral("Vyher")).asInt();
        Umist.Remiz += Dotaz.field(QStringLiteral("Remiz")).asInt();
        Umist.Proher += Dotaz.field(QStringLiteral("Proher")).asInt();
        Umist.Bodu += Dotaz.field(QStringLiteral("Bodu")).asInt();
        if (!playOff)
            continue;
        // Counts how often each round was the result. Rows with -1000, -999 and -999 give Vitez 1
        // and Finale 2; codes not listed here are not counted.
        switch (Dotaz.field(QStringLiteral("Pavouk")).asInt()) {
        case -1000: ++Umist.Vitez; break;
        case -999: ++Umist.Finale; break;
        case -998: ++Umist.Semifinale; break;
        case -997: ++Umist.Ctvrtfinale; break;
        case -996: ++Umist.Osmifinale; break;
        case -104: ++Umist.Kolo4; break;
        case -103: ++Umist.Kolo3; break;
        case -102: ++Umist.Kolo2; break;
        case -101: ++Umist.Kolo1; break;
        case -100: ++Umist.Predkolo; break;
        default: break;
        }
    }
    // The summing loop left the query at its end, so it is rewound before the grid takes it.
    Dotaz.first();
    nastavSloupce();
    Mrizka->setQuery(&Dotaz);
    Mrizka->refresh();
    Mrizka->setCurrentRecord(0);
}

// A new team needs its placings computed before they can be shown, hence both calls in this order.
void TUmisteni::CBTymChange()
{
    if (Nemen)
        return;
    ZmenaTymu = true;
    SestavUmisteni();
    UkazUmisteni();
}

// Switching between winners and one team changes what is computed, not just which rows are
// filtered, so the placings are built again.
void TUmisteni::VitezoveClick()
{
    SestavUmisteni();
    UkazUmisteni();
}

// The tick changes the list of teams as well as the scope of the computation. The list comes
// first, since refilling it may select another team.
void TUmisteni::ZLigyClick()
{
    NaplnTymyUmisteni();
    SestavUmisteni();
    UkazUmisteni();
}

void TUmisteni::PlayOffClick()
{
    if (Nemen)
        return;
    SestavUmisteni();
    UkazUmisteni();
}

// The dates are already in the query; only the column is shown or hidden. For tennis it stays
// visible regardless of the tick.
void TUmisteni::DatumyClick() { nastavSloupce(); }

// Shows the totals left by the last UkazUmisteni, so the year and surface filters apply to the
// summary too.
void TUmisteni::InforClick()
{
    auto* w = new TInfoUmisteni;
    w->Ukaz(Umist, CBTym->currentText(), JeRemiza, JenPlayOffSezona);
    w->Show();
}

// Draws the placings now loaded in Dotaz. The levels are reported to the chart during the loop,
// while the points are collected first and added in order of date.
void TUmisteni::TlGrafClick()
{
    auto* g = EnsureFormAs<TGrafUmisteni>(GrafUmisteniFormNumber);
    if (!g || !Ses().Data)
        return;
    g->Vycisti();
    TSezonaTabulky akt;
    NactiSezonu(Ses(), soutez(), akt);
    struct Bod {
        double datum;
        int sezona, uroven, misto;
    };
    std::vector<Bod> body;
    // Painting the grid may have left the query at any record, so the loop starts with a rewind
    // and another one follows it.
    Dotaz.first();
    for (; !Dotaz.eof(); Dotaz.next()) {
        // Only seasons of the same league as the current one enter the chart.
        if (Dotaz.field(QStringLiteral("Liga")).asInt() != akt.Liga)
            continue;
        // Levels are forced into 1 to 10: an entry of 0 becomes 1 and an entry of 14 becomes 10.
        const int uroven = std::clamp(Dotaz.field(QStringLiteral("Uroven")).asInt(), 1, 10);
        const int kod = Dotaz.field(QStringLiteral("KodSouteze")).asInt();
        g->PridejUroven(uroven, CompetitionTeamCount(Ses(), kod), Dotaz.field(QStringLiteral("Soutez")).asString());
        body.push_back({Dotaz.field(QStringLiteral("Datum")).asFloat(), Dotaz.field(QStringLiteral("Sezona")).asInt(),
                        uroven, Dotaz.field(QStringLiteral("Misto")).asInt()});
    }
    Dotaz.first();
    // With no level to draw, the user gets a message and the chart is not shown.
    if (!g->MaUrovne()) {
        MessageDlg(QStringLiteral("Graf nelze zobrazit. Zřejmě není u žádné soutěže zadána její úroveň."),
                   mtInformation, {mbOK});
        return;
    }
    // Dotaz follows the order chosen in RaditPodle, for instance by wins, whereas the chart is
    // given its points from the oldest to the newest.
    std::sort(body.begin(), body.end(), [](const Bod& a, const Bod& b) { return a.datum < b.datum; });
    for (const Bod& b : body)
        g->PridejBod(b.sezona, b.uroven, b.misto);
    g->Dokonci(QStringLiteral("Graf umístění - ") + CBTym->currentText());
    g->Show();
}

// Adds the chosen order to the window caption. Index 1 appends " - podle Pořadí"; index 0, the
// order by date, adds nothing.
QString TUmisteni::TitulekTisku() const
{
    QString t = Caption();
    const int radit = std::clamp(RaditPodle->currentIndex(), 0, int(std::size(RazeniUmisteni)) - 1);
    if (radit > 0)
        t += QStringLiteral(" - podle ") + QString::fromUtf8(RazeniUmisteni[radit].Slovo);
    return t;
}

// Prints the grid under the title from TitulekTisku, so the heading names the team and the order.
void TUmisteni::Button2Click()
{
    PrintGrid(*Mrizka, QStringLiteral("Přehled umístění"), TitulekTisku(), false);
}

// Registers the chart form as well, because TlGrafClick asks for it by its number.
void RegisterUmisteniForm()
{
    RegisterFormFactory(UmisteniFormNumber, [] { return new TUmisteni; });
    RegisterFormFactory(GrafUmisteniFormNumber, [] { return new TGrafUmisteni; });
}
