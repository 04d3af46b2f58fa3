// The overview of seasons: the lines of cup and league seasons and the window that lists them.
#include "ui/common/SeasonStep.h"
#include "ui/standings/OSez.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace {

struct TSezonaPrehledu {
    bool nalezena = false;
    QString nazev;
    int liga = 0, sout = 0, sezona = 0, predSout = 0, uroven = 0, sport = 0, kPovrch = 0;
    int postup = 0, uefa = 0, sestup = 0, baraz = 0;
    bool jePohar = false, neZapasy = false, playOff = false, jenPlayOff = false;
    double maxDatum = 0;
};

TSezonaPrehledu nactiSezonu(int kod)
{
    TSezonaPrehledu s;
    if (!Ses().Data || kod <= 0)
        return s;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Nazev, Liga, Sout, Sezona, PredSout, Uroven, KodSport, KPovrch, Postup, UEFA, Sestup, "
                            "Baraz, JePohar, NeZapasy, PlayOff, JenPlayOff, MaxDatum FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return s;
    auto i = [&q](const char* f) { return q.field(QLatin1String(f)).asInt(); };
    auto b = [&q](const char* f) { return q.field(QLatin1String(f)).asBool(); };
    s.nalezena = true;
    s.nazev = q.field(QStringLiteral("Nazev")).asString();
    s.liga = i("Liga");
    s.sout = i("Sout");
    s.sezona = i("Sezona");
    s.predSout = i("PredSout");
    s.uroven = i("Uroven");
    s.sport = i("KodSport");
    s.kPovrch = i("KPovrch");
    s.postup = i("Postup");
    s.uefa = i("UEFA");
    s.sestup = i("Sestup");
    s.baraz = i("Baraz");
    s.jePohar = b("JePohar");
    s.neZapasy = b("NeZapasy");
    s.playOff = b("PlayOff");
    s.jenPlayOff = b("JenPlayOff");
    s.maxDatum = q.field(QStringLiteral("MaxDatum")).asFloat();
    return s;
}

// A competition's name without a trailing season year ("Liga 2005/2006" -> "Liga").
QString bezRoku(QString n)
{
    while (!n.isEmpty() && (n.back().isDigit() || n.back() == QLatin1Char('/')))
        n.chop(1);
    return n.trimmed();
}

QString kratkeDatum(double den)
{
    const QDate d = ztext::dayToDate(den);
    return d.isValid() ? QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year()) : QString();
}

}  // namespace

TOSezone::TOSezone(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("OSezone"));
    setCaption(QStringLiteral("Przegląd"));
    setWindowFlag(Qt::Window, true);
    vytvorOvladani();
    FormCreate();
}

TOSezone::~TOSezone() = default;

void TOSezone::vytvorOvladani()
{
    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    JSezona = new QCheckBox(QStringLiteral("1 sezon"), this);
    JSezona->setObjectName(QStringLiteral("JSezona"));
    PSez = new QWidget(this);
    PSez->setObjectName(QStringLiteral("PSez"));
    auto* ps = new QHBoxLayout(PSez);
    ps->setContentsMargins(0, 0, 0, 0);
    Pred = SeasonStepButton(PSez, false);
    OdSez = new QSpinBox(PSez);
    OdSez->setObjectName(QStringLiteral("OdSez"));
    OdSez->setRange(1850, 2200);
    DoSez = new QLabel(PSez);
    DoSez->setObjectName(QStringLiteral("DoSez"));
    Za = SeasonStepButton(PSez, true);
    BitBtn2 = new QPushButton(QStringLiteral("Pokaż"), PSez);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QWidget* w : std::initializer_list<QWidget*>{Pred, OdSez, DoSez, Za, BitBtn2})
        ps->addWidget(w);
    PSez->hide();
    horni->addWidget(JSezona);
    horni->addWidget(PSez);
    horni->addStretch();
    hlavni->addLayout(horni);
    Seznam = new StringGrid(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setColCount(1);
    Seznam->setRowCount(1);
    Seznam->setFixedRows(0);
    Seznam->setFixedCols(0);
    Seznam->setRowSelect(true);
    hlavni->addWidget(Seznam, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    hlavni->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(420, 600);

    connect(JSezona, &QCheckBox::clicked, this, [this] {
        PSez->setVisible(JSezona->isChecked());
        SestavPrehled();
    });
    connect(OdSez, &QSpinBox::valueChanged, this, [this](int rok) { DoSez->setText(QStringLiteral("/ %1").arg(rok + 1)); });
    connect(Pred, &QToolButton::clicked, this, [this] {
        OdSez->setValue(OdSez->value() - 1);
        SestavPrehled();
    });
    connect(Za, &QToolButton::clicked, this, [this] {
        OdSez->setValue(OdSez->value() + 1);
        SestavPrehled();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SestavPrehled(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });

    // The first character styles the line and is not shown.
    auto styl = [](const QString& t) { return t.isEmpty() ? QChar() : t.front(); };
    Seznam->onGetDisplText = [styl](int, int, QString& text) {
        const QChar c = styl(text);
        if (c == QLatin1Char('~') || c == QLatin1Char('@') || c == QLatin1Char('!') || c == QLatin1Char('#'))
            text = text.mid(1);
    };
    Seznam->onGetCellColor = [this, styl](int row, int, GridCell& cell) {
        if (cell.state.selected)
            return;
        const QChar c = styl(Seznam->cells(0, row));
        const TBarvy& b = Ses().Colours;
        auto barvy = [&cell](int pozadi, int text) {
            cell.background = zui::colorFromVcl(pozadi);
            cell.fontColor = zui::colorFromVcl(text);
            cell.gradientFrom = cell.gradientTo = QColor();
        };
        if (c == QLatin1Char('~')) {
            barvy(b.PNazevSouteze, b.NazevSouteze);
            cell.font.setBold(true);
        } else if (c == QLatin1Char('@')) {
            barvy(b.PozadiMistra, b.TextMistra);
        } else if (c == QLatin1Char('!')) {
            barvy(b.PozadiUEFA, b.TextUEFA);
        } else if (c == QLatin1Char('#')) {
            barvy(b.PozadiSestupujiciho, b.TextSestupujiciho);
        }
    };
    Seznam->onGetAlignment = [this, styl](int row, int, Qt::Alignment& a) {
        a = styl(Seznam->cells(0, row)) == QLatin1Char('~') ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };
}

int TOSezone::soutez() const { return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0; }

void TOSezone::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    Seznam->setColWidth(0, std::max(40, Seznam->width() - 22));
}

void TOSezone::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MinSout = soutez();
    PSez->setVisible(JSezona->isChecked());
    Seznam->setColWidth(0, std::max(40, Seznam->width() - 22));
    const TSezonaPrehledu s = nactiSezonu(MinSout);
    OdSez->setValue(s.sezona > 0 ? s.sezona : OdSez->value());
    DoSez->setText(QStringLiteral("/ %1").arg(OdSez->value() + 1));
    QApplication::restoreOverrideCursor();
    SestavPrehled();
}

void TOSezone::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    if (soutez() != MinSout) {
        MinSout = soutez();
        SestavPrehled();
    }
}

void TOSezone::FormClose(TCloseAction& action) { action = Ses().Settings.UvolnitOkna ? caFree : caHide; }

void TOSezone::pridej(const QString& radek) { Radky << radek; }

QString TOSezone::jmenoNaZacatku(int Kod, int Tym) const
{
    QString jmeno = TeamName(Ses(), Tym);
    if (Ses().Teams)
        Ses().Teams->VratJmenoZDoby(Tym, jmeno, CompetitionStartDate(Ses(), Kod));
    return jmeno;
}

void TOSezone::zobraz()
{
    Seznam->beginUpdate();
    Seznam->setRowCount(std::max<int>(1, static_cast<int>(Radky.size())));
    Seznam->setCell(0, 0, QString());
    for (int i = 0; i < Radky.size(); ++i)
        Seznam->setCell(0, i, Radky[i]);
    Seznam->endUpdate();
}

void TOSezone::SestavPrehled()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Radky.clear();
    const int kod = soutez();
    const TSezonaPrehledu ted = nactiSezonu(kod);
    JeTenis = IsTennisSport(Ses(), ted.sport);
    if (!JSezona->isChecked()) {
        setCaption(QStringLiteral("Přehled sezón - ") + bezRoku(ted.nazev));
        if (ted.nalezena) {
            ted.jePohar ? PrehledPohar(kod) : PrehledLigy(kod);
            TSezonaPrehledu s = ted;
            for (int krok = 0; krok < 200 && s.sezona > 1850; ++krok) {
                int dalsi = s.predSout;
                if (dalsi <= 0) {
                    dalsi = -1;
                    for (int zpet = 1; zpet <= 4 && dalsi <= 0; ++zpet)
                        dalsi = CompetitionSeasonCode(Ses(), s.liga, s.sout, s.sezona - zpet);
                }
                if (dalsi <= 0)
                    break;
                s = nactiSezonu(dalsi);
                if (!s.nalezena)
                    break;
                s.jePohar ? PrehledPohar(dalsi) : PrehledLigy(dalsi);
            }
        }
    } else if (Ses().Data) {
        setCaption(QStringLiteral("Přehled - ") + LeagueName(Ses(), ted.liga));
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT \"Kod souteze\" AS K, JePohar, Uroven FROM Souteze WHERE Liga = ? AND Sezona = ? "
                                "ORDER BY MinDatum, \"Kod souteze\""));
        q.setParams({ted.liga, OdSez->value()});
        q.open();
        struct TS { int kod, uroven; bool pohar; };
        std::vector<TS> souteze;
        for (; !q.eof(); q.next())
            souteze.push_back({q.field(QStringLiteral("K")).asInt(), q.field(QStringLiteral("Uroven")).asInt(),
                               q.field(QStringLiteral("JePohar")).asBool()});
        int maxUroven = 0;
        for (const TS& s : souteze) {
            if (s.pohar)
                PrehledPohar(s.kod);
            else
                maxUroven = std::max(maxUroven, s.uroven);
        }
        if (JeTenis) {
            for (const TS& s : souteze)
                if (!s.pohar)
                    PrehledLigy(s.kod);
        } else {
            for (int uroven = 1; uroven <= maxUroven + 1; ++uroven) {
                const int u = uroven > maxUroven ? 0 : uroven;  // level 0 last
                for (const TS& s : souteze)
                    if (!s.pohar && s.uroven == u)
                        PrehledLigy(s.kod);
            }
        }
    }
    zobraz();
    QApplication::restoreOverrideCursor();
}

void TOSezone::PrehledPohar(int Kod)
{
    pridej(QStringLiteral("~") + nactiSezonu(Kod).nazev);
    VitezAFinalista(Kod);
    NejlepsiStrelecSezony(Kod);
    NejlepsiHraciSezony(Kod);
}

void TOSezone::PrehledLigy(int Kod)
{
    const TSezonaPrehledu s = nactiSezonu(Kod);
    QString nadpis = QStringLiteral("~") + s.nazev;
    if (JeTenis && Ses().Data) {
        const QString povrch = Ses().Data->VratPovrch(s.kPovrch);
        if (!povrch.isEmpty())
            nadpis += QStringLiteral(" (") + povrch + QLatin1Char(')');
        nadpis += QStringLiteral("; ") + kratkeDatum(s.maxDatum);
    }
    pridej(nadpis);
    PoradiLigy(Kod);
    NejlepsiStrelecSezony(Kod);
    NejlepsiHraciSezony(Kod);
}

bool TOSezone::VitezAFinalista(int Kod)
{
    if (!Ses().Data)
        return false;
    const TSezonaPrehledu s = nactiSezonu(Kod);
    int vitez = 0, finalista = 0;
    if (s.neZapasy) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Tym, Poradi FROM NaVic WHERE Soutez = ? AND Poradi IN (1, 2)"));
        q.setParams({Kod});
        q.open();
        for (; !q.eof(); q.next())
            (q.field(QStringLiteral("Poradi")).asInt() == 1 ? vitez : finalista) = q.field(QStringLiteral("Tym")).asInt();
    } else {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, GoluHoste FROM Zapasy WHERE Soutez = ? AND Kolo = -1 "
                                "AND Odehrano <> 0 ORDER BY Datum, Cas, KodZapasu"));
        q.setParams({Kod});
        q.open();
        if (q.eof())
            return false;
        const int A = q.field(QStringLiteral("KodDom")).asInt(), B = q.field(QStringLiteral("KodHos")).asInt();
        int golyA = 0, golyB = 0, venkuA = 0, venkuB = 0, vyhryA = 0, vyhryB = 0;
        for (; !q.eof(); q.next()) {
            const int d = q.field(QStringLiteral("KodDom")).asInt(), h = q.field(QStringLiteral("KodHos")).asInt();
            const int gd = q.field(QStringLiteral("GoluDomaci")).asInt(), gh = q.field(QStringLiteral("GoluHoste")).asInt();
            if (d == A && h == B) {
                golyA += gd;
                golyB += gh;
                venkuB += gh;
                vyhryA += gd > gh;
                vyhryB += gh > gd;
            } else if (d == B && h == A) {
                golyB += gd;
                golyA += gh;
                venkuA += gh;
                vyhryB += gd > gh;
                vyhryA += gh > gd;
            }
        }
        const bool vyhralA = vyhryA > vyhryB
            || (vyhryA == vyhryB && (golyA > golyB || (golyA == golyB && venkuA > venkuB)));
        vitez = vyhralA ? A : B;
        finalista = vyhralA ? B : A;
    }
    bool pridano = false;
    if (vitez > 0) {
        pridej(QStringLiteral("@1. ") + jmenoNaZacatku(Kod, vitez));
        pridano = true;
    }
    if (finalista > 0) {
        pridej(QStringLiteral("!2. ") + jmenoNaZacatku(Kod, finalista));
        pridano = true;
    }
    return pridano;
}

void TOSezone::PoradiLigy(int Kod)
{
    if (!Ses().Data)
        return;
    const TSezonaPrehledu s = nactiSezonu(Kod);
    const int tymu = CompetitionTeamCount(Ses(), Kod);
    int nahore = s.postup > 0 ? s.postup : s.uefa;
    int dole = s.sestup > 0 ? s.sestup : s.baraz;
    if (tymu > 0) {
        nahore = std::max(nahore, 1);
        if (!s.jenPlayOff)
            dole = std::max(dole, 1);
    }
    if (s.playOff && VitezAFinalista(Kod))
        nahore = 0;
    nahore = std::min(nahore, tymu);
    dole = std::min(dole, std::max(0, tymu - nahore));
    const int zacatek = static_cast<int>(Radky.size());
    for (int i = 0; i < nahore + dole; ++i)
        NovyRadek();
    bool doleVyplneno = false;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodTymu, Misto FROM Tymy WHERE Soutez = ?"));
    q.setParams({Kod});
    q.open();
    for (; !q.eof(); q.next()) {
        const int misto = q.field(QStringLiteral("Misto")).asInt(), tym = q.field(QStringLiteral("KodTymu")).asInt();
        if (misto >= 1 && misto <= nahore) {
            Radky[zacatek + misto - 1] = QStringLiteral("@%1. ").arg(misto) + jmenoNaZacatku(Kod, tym);
        } else if (dole > 0 && misto > tymu - dole && misto <= tymu) {
            Radky[zacatek + nahore + misto - (tymu - dole) - 1] = QStringLiteral("#%1. ").arg(misto) + jmenoNaZacatku(Kod, tym);
            doleVyplneno = true;
        }
    }
    if (!doleVyplneno)
        Radky.erase(Radky.begin() + zacatek + nahore, Radky.begin() + zacatek + nahore + dole);
}

void TOSezone::NejlepsiStrelecSezony(int Kod)
{
    if (!Ses().Data)
        return;
    int golu = 0;
    const int hrac = Ses().Data->NejStrelec(Kod, golu);
    if (hrac > 0)
        pridej(QStringLiteral("Nejlepší střelec: %1x ").arg(golu) + Ses().Data->VratHrace(hrac, true));
}

void TOSezone::NejlepsiHraciSezony(int Kod)
{
    if (!Ses().Data)
        return;
    zdb::Query t(&Ses().Data->DBZon);
    t.setSql(QStringLiteral("SELECT SKod, Co FROM STabHrac WHERE Soutez = ? AND SKod BETWEEN 1 AND 32000 "
                            "ORDER BY Soutez, Ceho, Co"));
    t.setParams({Kod});
    t.open();
    for (; !t.eof(); t.next()) {
        const int skod = t.field(QStringLiteral("SKod")).asInt(), co = t.field(QStringLiteral("Co")).asInt();
        hraci_.EmptyTable();
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Hrac, Tym, Kolik FROM TabHrac WHERE Co = ? AND Zapas >= -1 AND Hrac >= 1 "
                                "ORDER BY Co, Zapas, Tym, Hrac"));
        q.setParams({skod});
        q.open();
        for (; !q.eof(); q.next()) {
            const int hrac = q.field(QStringLiteral("Hrac")).asInt();
            if (!hraci_.FindKey({hrac})) {
                hraci_.Append();
                hraci_.Kod = hrac;
                hraci_.Post();
            }
            hraci_.Pocet += q.field(QStringLiteral("Kolik")).asFloat();
            hraci_.Tym = q.field(QStringLiteral("Tym")).asInt();
            hraci_.Post();
        }
        if (hraci_.RecordCount() == 0)
            continue;
        bool zlomky = false;
        const bool vzestupne = Ses().Data->VratVzestHodnoceni(co);
        double nej = vzestupne ? 2147483647.0 : 0.0;
        for (hraci_.First(); !hraci_.Eof(); hraci_.Next()) {
            zlomky = zlomky || std::fabs(hraci_.Pocet - std::nearbyint(hraci_.Pocet)) > 0.001;
            if (vzestupne ? hraci_.Pocet < nej : hraci_.Pocet > nej)
                nej = hraci_.Pocet;
        }
        QString radek = Ses().Data->VratNazevHodnoceni(co) + QStringLiteral(": ");
        bool prvni = true;
        for (hraci_.First(); !hraci_.Eof(); hraci_.Next()) {
            if (hraci_.Pocet != nej)
                continue;
            if (prvni)
                radek += zlomky ? QString::number(nej, 'f', 2) + QStringLiteral("  ")
                                : QString::number(std::llround(nej)) + QStringLiteral("x ");
            else
                radek += QStringLiteral("; ");
            prvni = false;
            radek += Ses().Data->VratHrace(hraci_.Kod, true);
            if (hraci_.Tym >= 1)
                radek += QStringLiteral(" (") + jmenoNaZacatku(Kod, hraci_.Tym) + QLatin1Char(')');
        }
        if (!prvni)
            pridej(radek);
    }
    hraci_.EmptyTable();
}

void RegisterOSezoneForm()
{
    RegisterFormFactory(OSezoneFormNumber, [] { return new TOSezone; });
}
