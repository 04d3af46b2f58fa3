// The competition statistics: one walk over a season's played matches (or the stored figures
// of an unchanged season), the score frequencies, the history and its printing.
#include "ui/standings/StatSout.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "ui/common/PrintRecords.h"
#include "store/SportPom.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/common/Openers.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The number a sortable grid reads from a cell: its digits and minus signs.
long long cisloZTextu(const QString& t)
{
    QString c;
    for (QChar ch : t)
        if (ch.isDigit() || ch == QLatin1Char('-'))
            c += ch;
    bool ok = false;
    const long long v = c.toLongLong(&ok);
    return ok ? v : 0;
}

QString fmt(double v, int mist) { return QString::number(v, 'f', mist); }

struct TSezonaStat {
    bool nalezena = false;
    int liga = 0, sout = 0, sezona = 0;
    bool neZapasy = false, prodlJeRemiza = false, tip0 = false;
    double upravaKdy = 0;
    int sport = 0;
};

TSezonaStat nactiSezonu(int kod)
{
    TSezonaStat s;
    if (!Ses().Data || kod <= 0)
        return s;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Liga, Sout, Sezona, NeZapasy, ProdlouzeniJeRemiza, Tip0, UpravaKdy, KodSport "
                            "FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return s;
    s.nalezena = true;
    s.liga = q.field(QStringLiteral("Liga")).asInt();
    s.sout = q.field(QStringLiteral("Sout")).asInt();
    s.sezona = q.field(QStringLiteral("Sezona")).asInt();
    s.neZapasy = q.field(QStringLiteral("NeZapasy")).asBool();
    s.prodlJeRemiza = q.field(QStringLiteral("ProdlouzeniJeRemiza")).asBool();
    s.tip0 = q.field(QStringLiteral("Tip0")).asBool();
    s.upravaKdy = q.field(QStringLiteral("UpravaKdy")).asFloat();
    s.sport = q.field(QStringLiteral("KodSport")).asInt();
    return s;
}

}  // namespace

// ---- the figures -------------------------------------------------------------------------------

void TVypocetStatistiky::VynulujStatistiku() { Stat = TStatSouteze{}; }

void TVypocetStatistiky::pridejVysledek(int d, int h)
{
    for (TVysledekSouteze& v : SeznamVysledku)
        if (v.Dom == d && v.Hos == h) {
            ++v.Pocet;
            return;
        }
    SeznamVysledku.push_back({d, h, 1});
}

void TVypocetStatistiky::SetridVysledky()
{
    Vysledky.clear();
    for (const TVysledekSouteze& v : SeznamVysledku)
        Vysledky.emplace_back(QStringLiteral("%1:%2").arg(v.Dom).arg(v.Hos), QStringLiteral("%1x").arg(v.Pocet));
    // Descending by count, then by score ("N1,N0"), or by score, then count ("N0,N1").
    std::stable_sort(Vysledky.begin(), Vysledky.end(), [this](const auto& a, const auto& b) {
        const long long a1 = cisloZTextu(a.second), b1 = cisloZTextu(b.second);
        const long long a0 = cisloZTextu(a.first), b0 = cisloZTextu(b.first);
        if (PodleCetnosti)
            return a1 != b1 ? a1 > b1 : a0 > b0;
        return a0 != b0 ? a0 > b0 : a1 > b1;
    });
}

double TVypocetStatistiky::StatistikaUlozena(int KodS) const
{
    if (Ses().Data) {
        const QVariant v = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Spocteno FROM SoutSpoc WHERE Soutez = ?"), {KodS});
        if (v.isValid() && !v.isNull())
            return v.toDouble();
    }
    return Now();
}

bool TVypocetStatistiky::NactiStatistiku(int KodS)
{
    if (!Ses().Data)
        return false;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT * FROM SoutSpoc WHERE Soutez = ?"));
    q.setParams({KodS});
    q.open();
    if (q.eof())
        return false;
    auto c = [&q](const char* f) { return q.field(QLatin1String(f)).asInt(); };
    Stat = TStatSouteze{};
    Stat.Zapasu = c("Zapasu");
    Stat.GoluDom = c("GoluDom");
    Stat.GoluHos = c("GoluHos");
    Stat.Remiz = c("Remiz");
    Stat.NejRozdil = c("NejRozdil");
    Stat.NejRozdilKod = c("NejRozdilKod");
    Stat.NejGolu = c("NejGolu");
    Stat.NejGoluKod = c("NejGoluKod");
    SeznamVysledku.clear();
    Vysledky.clear();
    Vysledky.emplace_back(QStringLiteral("%1:%2").arg(c("NejVyslDom")).arg(c("NejVyslHos")),
                          QStringLiteral("%1x").arg(c("NejVyslPocet")));
    return true;
}

void TVypocetStatistiky::UlozStatistiku(int KodS, double Kdy)
{
    if (!Ses().Data)
        return;
    int pocet = 0, dom = 0, hos = 0;
    if (!Vysledky.empty()) {
        pocet = FirstIntInText(Vysledky.front().second);
        dom = FirstIntInText(Vysledky.front().first);
        const QString s = Vysledky.front().first;
        hos = FirstIntInText(s.mid(s.indexOf(QLatin1Char(':')) + 1));
    }
    Ses().Data->DBZon.exec(QStringLiteral("INSERT OR REPLACE INTO SoutSpoc (Soutez, Spocteno, Zapasu, GoluDom, GoluHos, Remiz, "
                                    "NejRozdil, NejRozdilKod, NejGolu, NejGoluKod, NejVyslPocet, NejVyslDom, NejVyslHos) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {KodS, Kdy, Stat.Zapasu, Stat.GoluDom, Stat.GoluHos, Stat.Remiz, Stat.NejRozdil, Stat.NejRozdilKod,
                      Stat.NejGolu, Stat.NejGoluKod, pocet, dom, hos});
    Ses().Data->DBZon.touch(QStringLiteral("SoutSpoc"));
}

void TVypocetStatistiky::SpoctiStatistikuSezony(int KodS, bool Vzdy, bool ProdlJeRemiza)
{
    PodleCetnosti = true;
    SeznamVysledku.clear();
    Vysledky.clear();
    VynulujStatistiku();
    ZUlozenych = false;
    const TSezonaStat s = nactiSezonu(KodS);
    if (!s.nalezena || !Ses().Data)
        return;
    const double kdy = CompetitionModifiedAt(Ses(), KodS);
    if (!Vzdy && !s.neZapasy) {
        const QVariant ulozeno = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Spocteno FROM SoutSpoc WHERE Soutez = ?"), {KodS});
        if (ulozeno.isValid() && !ulozeno.isNull() && std::fabs(ulozeno.toDouble() - kdy) < 1e-9 && NactiStatistiku(KodS)) {
            ZUlozenych = true;
            return;
        }
    }
    if (s.neZapasy) {
        // Teams' extra records: goals, draws and matches (each match counted by both teams).
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT N.Zapasu, N.Dali, N.Remiz FROM NaVic N JOIN Tymy T ON T.Soutez = N.Soutez "
                                "AND T.KodTymu = N.Tym WHERE N.Soutez = ?"));
        q.setParams({KodS});
        q.open();
        int zapasu = 0;
        for (; !q.eof(); q.next()) {
            Stat.GoluC += q.field(QStringLiteral("Dali")).asInt();
            Stat.Remiz += q.field(QStringLiteral("Remiz")).asInt();
            zapasu += q.field(QStringLiteral("Zapasu")).asInt();
        }
        Stat.Zapasu = zapasu / 2;
        SetridVysledky();
        return;
    }
    zdb::Query q(&Ses().Data->DBZon);
    const QString tabulka = TennisTableMode(Ses()) && IsTennisSport(Ses(), s.sport) ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    q.setSql(QStringLiteral("SELECT KodZapasu, GoluDomaci, GoluHoste, Vysledek, Datum FROM %1 WHERE Soutez = ? "
                            "AND Odehrano <> 0 ORDER BY Datum, Cas, KodZapasu")
                 .arg(tabulka));
    q.setParams({KodS});
    q.open();
    for (; !q.eof(); q.next()) {
        if (!IsBeforeAsOfDate(Ses(), q.field(QStringLiteral("Datum")).asFloat()))
            continue;
        const int d = q.field(QStringLiteral("GoluDomaci")).asInt(), h = q.field(QStringLiteral("GoluHoste")).asInt();
        const int kod = q.field(QStringLiteral("KodZapasu")).asInt();
        const int vysledek = PackedByte(q.field(QStringLiteral("Vysledek")));
        pridejVysledek(d, h);
        ++Stat.Zapasu;
        Stat.GoluDom += d;
        Stat.GoluHos += h;
        if (d == h || (ProdlJeRemiza && (AfterExtraTime(vysledek) || OnPenalties(vysledek))))
            ++Stat.Remiz;
        if (std::abs(d - h) > Stat.NejRozdil) {
            Stat.NejRozdil = std::abs(d - h);
            Stat.NejRozdilKod = kod;
        }
        if (d + h > Stat.NejGolu) {
            Stat.NejGolu = d + h;
            Stat.NejGoluKod = kod;
        }
    }
    SetridVysledky();
    UlozStatistiku(KodS, kdy);
}

QString TVypocetStatistiky::TextGoluNaZapas() const
{
    if (Stat.Zapasu < 1)
        return {};
    return fmt(double(Stat.GoluDom + Stat.GoluHos + Stat.GoluC) / Stat.Zapasu, 2);
}

QString TVypocetStatistiky::TextPrumSkore() const
{
    if (Stat.Zapasu < 1 || Stat.GoluDom + Stat.GoluHos < 1)
        return {};
    return fmt(double(Stat.GoluDom) / Stat.Zapasu, 1) + QStringLiteral(" : ") + fmt(double(Stat.GoluHos) / Stat.Zapasu, 1);
}

QString TVypocetStatistiky::TextRemiz() const
{
    if (Stat.Zapasu < 1)
        return {};
    return QStringLiteral("%1, tj.%2%").arg(Stat.Remiz).arg(ztext::delphiRound(double(Stat.Remiz) / Stat.Zapasu * 100));
}

std::vector<TVypocetStatistiky::TRadekHistorie> TVypocetStatistiky::SpoctiHistorii(int Liga, int Sout, bool ProdlJeRemiza,
                                                                                    int Rok, int KodS)
{
    std::vector<TRadekHistorie> radky;
    int kod = KodS, rok = Rok;
    while (kod > 0) {
        SpoctiStatistikuSezony(kod, false, ProdlJeRemiza);
        if (Stat.Zapasu >= 1) {
            TRadekHistorie r;
            r.Rok = rok;
            r.Golu = TextGoluNaZapas();
            if (Stat.GoluDom + Stat.GoluHos >= 1)
                r.Skore = TextPrumSkore();
            r.Remiz = QStringLiteral("%1%").arg(ztext::delphiRound(double(Stat.Remiz) / Stat.Zapasu * 100));
            radky.push_back(r);
        }
        // The season a year back; up to four missing years are bridged.
        kod = -1;
        for (int krok = 1; krok <= 5 && kod <= 0; ++krok) {
            kod = CompetitionSeasonCode(Ses(), Liga, Sout, rok - krok);
            if (kod > 0)
                rok -= krok;
        }
    }
    std::stable_sort(radky.begin(), radky.end(), [](const TRadekHistorie& a, const TRadekHistorie& b) { return a.Rok < b.Rok; });
    return radky;
}

// ---- the window ---------------------------------------------------------------------------------

TStatistikaSouteze::TStatistikaSouteze(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("StatistikaSouteze"));
    setCaption(QStringLiteral("Statystyka -"));
    setWindowFlag(Qt::Window, true);
    HelpContext = 7;
    vytvorOvladani();
    FormCreate();
}

TStatistikaSouteze::~TStatistikaSouteze() = default;

void TStatistikaSouteze::vytvorOvladani()
{
    auto* hlavni = new QVBoxLayout(this);
    auto popisek = [this](const char* jmeno, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(jmeno));
        return l;
    };
    auto* horni = new QHBoxLayout;
    Pred = new QToolButton(this);
    Pred->setObjectName(QStringLiteral("Pred"));
    Pred->setText(QStringLiteral("<"));
    Za = new QToolButton(this);
    Za->setObjectName(QStringLiteral("Za"));
    Za->setText(QStringLiteral(">"));
    BSezona = new QPushButton(QStringLiteral("Sezon"), this);
    BSezona->setObjectName(QStringLiteral("BSezona"));
    BSezona->hide();
    BitBtn3 = new QPushButton(QStringLiteral("?"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    horni->addWidget(Pred);
    horni->addWidget(Za);
    horni->addStretch();
    horni->addWidget(BSezona);
    horni->addWidget(BitBtn3);
    hlavni->addLayout(horni);

    auto* cisla = new QGridLayout;
    LZapasu = popisek("LZapasu");
    LGolu = popisek("LGolu");
    LGoluNaZapas = popisek("LGoluNaZapas");
    LPrumSkore = popisek("LPrumSkore");
    LRemizPopis = popisek("LRemizPopis", QStringLiteral("Remis"));
    LRemiz = popisek("LRemiz");
    TXTNejVit = popisek("TXTNejVit");
    TXTNejGol = popisek("TXTNejGol");
    const std::pair<const char*, QLabel*> radky[] = {
        {"Spotkań", LZapasu},        {"Bramek", LGolu},          {"Bramek na spotkanie", LGoluNaZapas},
        {"Średni wynik", LPrumSkore}, {nullptr, LRemiz},         {"Najwyższe zwycięstwo", TXTNejVit},
        {"Najwięcej bramek", TXTNejGol}};
    int r = 0;
    for (const auto& [text, l] : radky) {
        cisla->addWidget(text ? new QLabel(QString::fromUtf8(text), this) : LRemizPopis, r, 0);
        cisla->addWidget(l, r++, 1);
    }
    hlavni->addLayout(cisla);
    TXTNejVit->installEventFilter(this);
    TXTNejGol->installEventFilter(this);

    auto* poradi = new QHBoxLayout;
    PodleCetnosti = new QRadioButton(QStringLiteral("Według tego jak często"), this);
    PodleCetnosti->setObjectName(QStringLiteral("PodleCetnosti"));
    PodleCetnosti->setChecked(true);
    PodleVysledku = new QRadioButton(QStringLiteral("Według wyników"), this);
    PodleVysledku->setObjectName(QStringLiteral("PodleVysledku"));
    poradi->addWidget(PodleCetnosti);
    poradi->addWidget(PodleVysledku);
    hlavni->addLayout(poradi);
    TXTVysledky = new StringGrid(this);
    TXTVysledky->setObjectName(QStringLiteral("TXTVysledky"));
    TXTVysledky->setColCount(2);
    TXTVysledky->setRowCount(1);
    TXTVysledky->setFixedRows(0);
    TXTVysledky->setFixedCols(0);
    TXTVysledky->setRowSelect(true);
    hlavni->addWidget(TXTVysledky, 1);

    auto* historie = new QGroupBox(QStringLiteral("Historia"), this);
    PHistorie = historie;
    PHistorie->setObjectName(QStringLiteral("PHistorie"));
    auto* hl = new QVBoxLayout(historie);
    StrHistorie = new StringGrid(this);
    StrHistorie->setObjectName(QStringLiteral("StrHistorie"));
    StrHistorie->setColCount(4);
    StrHistorie->setRowCount(2);
    StrHistorie->setFixedRows(1);
    nastavHistorii();
    Button1 = new QPushButton(QStringLiteral("Skalkul."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BitBtn1 = new QPushButton(QStringLiteral("Druk"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* hb = new QHBoxLayout;
    hb->addWidget(Button1);
    hb->addWidget(BitBtn1);
    hl->addWidget(StrHistorie, 1);
    hl->addLayout(hb);
    hlavni->addWidget(historie, 1);
    resize(520, 640);

    connect(Pred, &QToolButton::clicked, this, [this] { PredchoziDalsi(-1); });
    connect(Za, &QToolButton::clicked, this, [this] { PredchoziDalsi(1); });
    connect(PodleCetnosti, &QRadioButton::clicked, this, [this] { PodleClick(); });
    connect(PodleVysledku, &QRadioButton::clicked, this, [this] { PodleClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { SpoctiHistoriiClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { TiskClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [] { zui::requestHelp(7); });
    connect(BSezona, &QPushButton::clicked, this, [] {
        if (QWidget* w = EnsureForm(110))
            w->show();
    });
}

void TStatistikaSouteze::nastavHistorii()
{
    StrHistorie->setRowCount(2);
    const QStringList h{QStringLiteral("Rok"), QStringLiteral("Gólů / z."), QStringLiteral("Prům. sk."), QStringLiteral("% remíz")};
    for (int c = 0; c < 4; ++c) {
        StrHistorie->setCell(c, 0, h[c]);
        StrHistorie->setCell(c, 1, QString());
    }
}

int TStatistikaSouteze::soutez() const { return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0; }

void TStatistikaSouteze::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    ApplyGridLook(*StrHistorie);
    const int kod = soutez();
    const TSezonaStat s = nactiSezonu(kod);
    PHistorie->setVisible(!SportHasPlayers(Ses(), s.sport));
    LRemiz->setVisible(s.tip0);
    LRemizPopis->setVisible(s.tip0);
    if (kod != posledniHistorie_) {
        posledniHistorie_ = kod;
        nastavHistorii();
    }
    Sezona = s.sezona;
    KodSouteze = kod;
    V.SpoctiStatistikuSezony(KodSouteze, true, s.prodlJeRemiza);
    PodleCetnosti->setChecked(true);
    UkazStatistiku();
}

void TStatistikaSouteze::UkazVysledky()
{
    TXTVysledky->setRowCount(std::max<int>(1, static_cast<int>(V.Vysledky.size())));
    TXTVysledky->setCell(0, 0, QString());
    TXTVysledky->setCell(1, 0, QString());
    for (size_t i = 0; i < V.Vysledky.size(); ++i) {
        TXTVysledky->setCell(0, static_cast<int>(i), V.Vysledky[i].first);
        TXTVysledky->setCell(1, static_cast<int>(i), V.Vysledky[i].second);
    }
}

void TStatistikaSouteze::UkazStatistiku()
{
    setCaption(QStringLiteral("Statistika - ") + CompetitionName(Ses(), KodSouteze));
    UkazVysledky();
    auto zapas = [](int kod) -> QString {
        if (kod <= 0 || !Ses().Data)
            return {};
        int kd = 0, kh = 0, gd = 0, gh = 0;
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, GoluHoste FROM Zapasy WHERE KodZapasu = ?"));
        q.setParams({kod});
        q.open();
        if (q.eof())
            return {};
        kd = q.field(QStringLiteral("KodDom")).asInt();
        kh = q.field(QStringLiteral("KodHos")).asInt();
        gd = q.field(QStringLiteral("GoluDomaci")).asInt();
        gh = q.field(QStringLiteral("GoluHoste")).asInt();
        return TeamName(Ses(), kd) + QStringLiteral(" - ") + TeamName(Ses(), kh) + QStringLiteral(" %1:%2").arg(gd).arg(gh);
    };
    TXTNejVit->setText(zapas(V.Stat.NejRozdilKod));
    TXTNejGol->setText(zapas(V.Stat.NejGoluKod));
    const TStatSouteze& s = V.Stat;
    if (s.Zapasu >= 1) {
        LZapasu->setText(QString::number(s.Zapasu));
        LGolu->setText(QString::number(s.GoluDom + s.GoluHos + s.GoluC));
        LGoluNaZapas->setText(V.TextGoluNaZapas());
        LPrumSkore->setText(s.GoluDom >= 1 ? V.TextPrumSkore() : QString());
        LRemiz->setText(V.TextRemiz());
    } else {
        for (QLabel* l : {LZapasu, LGolu, LGoluNaZapas, LPrumSkore, LRemiz})
            l->clear();
    }
}

void TStatistikaSouteze::PredchoziDalsi(int Kam)
{
    const TSezonaStat s = nactiSezonu(KodSouteze);
    const int kod = CompetitionSeasonCode(Ses(), s.liga, s.sout, Sezona + Kam);
    if (kod <= 0)
        return;
    Sezona += Kam;
    KodSouteze = kod;
    V.SpoctiStatistikuSezony(KodSouteze, true, nactiSezonu(kod).prodlJeRemiza);
    V.PodleCetnosti = PodleCetnosti->isChecked();
    V.SetridVysledky();
    UkazStatistiku();
}

void TStatistikaSouteze::PodleClick()
{
    V.PodleCetnosti = PodleCetnosti->isChecked();
    V.SetridVysledky();
    UkazVysledky();
}

void TStatistikaSouteze::SpoctiHistoriiClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSezonaStat s = nactiSezonu(KodSouteze);
    nastavHistorii();
    const auto radky = V.SpoctiHistorii(s.liga, s.sout, s.prodlJeRemiza, Sezona, KodSouteze);
    StrHistorie->setRowCount(std::max<int>(2, static_cast<int>(radky.size()) + 1));
    for (size_t i = 0; i < radky.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        StrHistorie->setCell(0, r, QString::number(radky[i].Rok));
        StrHistorie->setCell(1, r, radky[i].Golu);
        StrHistorie->setCell(2, r, radky[i].Skore);
        StrHistorie->setCell(3, r, radky[i].Remiz);
    }
    V.SpoctiStatistikuSezony(KodSouteze, true, s.prodlJeRemiza);
    V.PodleCetnosti = PodleCetnosti->isChecked();
    V.SetridVysledky();
    UkazStatistiku();
    QApplication::restoreOverrideCursor();
}

void TStatistikaSouteze::TiskClick()
{
    TRadekTisku co;
    co.Nazev = QStringLiteral("Statistika soutěže");
    co.Pocet = 4;
    for (int c = 0; c < 4; ++c) {
        TBunkaTisku& b = co.X[c + 1];
        b.Sloupec = b.Nadpis = StrHistorie->cells(c, 0);
        b.Zobrazit = true;
    }
    PrintDocument(co, Caption(), [this](int row, TRadekTisku& r, TTisk&) {
        if (row + 1 >= StrHistorie->rowCount())
            return false;
        for (int c = 0; c < 4; ++c) {
            TBunkaTisku& b = r.X[c + 1];
            b.Nadpis = StrHistorie->cells(c, row + 1);
            b.Kurziva = b.Tucne = false;
        }
        return true;
    });
}

bool TStatistikaSouteze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == TXTNejVit || watched == TXTNejGol)) {
        const int kod = watched == TXTNejVit ? V.Stat.NejRozdilKod : V.Stat.NejGoluKod;
        if (kod > 0)
            ShowMatchOdds(Ses(), kod, 0);
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TStatistikaSouteze::FormClose(TCloseAction& action) { action = Ses().Settings.UvolnitOkna ? caFree : caHide; }

void RegisterStatistikaSoutezeForm()
{
    RegisterFormFactory(StatistikaSoutezeFormNumber, [] { return new TStatistikaSouteze; });
}
