#include "ui/tips/Uspprog.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "store/SportPom.h"
#include "ui/common/Tisk.h"
#include "store/Odds.h"
#include "store/DataVse.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/offer/OfferWindows.h"
#include "ui/standings/StandingsWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TStatistikyNabidky StatistikyNabidky;
TUspesnostPrognoz* UspesnostPrognoz = nullptr;
TUspesnostPrognoz* UspesnostPrognozObdobi = nullptr;

namespace {
constexpr int OknoNabidky = 22;
const QString Dvojteckovy = QStringLiteral("0.00");

QString f2(double x) { return ztext::formatFloat(Dvojteckovy, x); }

TTipyNaVikendOkno* nabidka() { return ExistingFormAs<TTipyNaVikendOkno>(OknoNabidky); }
// The offer window when it exists and is shown.
TTipyNaVikendOkno* viditelnaNabidka()
{
    TTipyNaVikendOkno* n = nabidka();
    auto* w = dynamic_cast<QWidget*>(n);
    return w && w->isVisible() ? n : nullptr;
}

class CekaciKurzor {
public:
    CekaciKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CekaciKurzor() { QApplication::restoreOverrideCursor(); }
};

const char* const DruhyKurzu[6] = {"1", "10", "0", "02", "2", "12"};
}  // namespace

// ---------------------------------------------------------------- counters

void TStatistikyNabidky::Vynuluj()
{
    const double k = KrokKurzu;
    const int p = KrokPrognozy;
    *this = TStatistikyNabidky();
    KrokKurzu = k;
    KrokPrognozy = p;
}

int TStatistikyNabidky::IndexKursu(double k) const
{
    const double s = KrokKurzu > 0 ? KrokKurzu : 0.01;
    double x = k - 1;
    if (ztext::delphiTrunc((x + 0.001) / s) > PosledniKurz)
        x = PosledniKurz * s;
    if (x + 0.001 < 0)
        x = 0;
    return int(std::clamp<long long>(ztext::delphiTrunc((x + 0.001) / s), 0, PosledniKurz));
}

int TStatistikyNabidky::IndexPrognozy(int p) const
{
    const int s = KrokPrognozy > 0 ? KrokPrognozy : 1;
    const long long mez = static_cast<long long>(MaxPrognoza) * s;
    const long long q = std::clamp<long long>(p, -mez, mez);
    return int(q / s);  // towards zero
}

// ---------------------------------------------------------------- labels and measures

QString PopisPrognozy(int b, int s)
{
    if (b == 0)
        return QString::number(1 - s) + QStringLiteral(" - ") + QString::number(s - 1);
    if (b < 0)
        return QString::number((b - 1) * s + 1) + QStringLiteral(" - ") + QString::number(b * s);
    return QString::number(b * s) + QStringLiteral(" - ") + QString::number((b + 1) * s - 1);
}

QString PopisPrognozyAbsolutne(int i, int s)
{
    if (i == 0)
        return QStringLiteral("a 0 - ") + QString::number(s - 1);
    return QStringLiteral("a ") + QString::number(i * s) + QStringLiteral(" - ") + QString::number((i + 1) * s - 1);
}

QString PopisKursu(int b, double s)
{
    if (b >= PosledniKurz)
        return f2(b * s + 1);
    return f2(b * s + 1) + QStringLiteral(" - ") + f2((b + 1) * s + 0.99);
}

QString PopisKursuNavratnosti(int b, double s)
{
    if (b >= PosledniKurz)
        return f2(b * s + 1) + QStringLiteral(" -");
    return PopisKursu(b, s);
}

QString PopisObdobi(double od, double doDne)
{
    const QString a = ztext::formatDate(std::floor(od)), b = ztext::formatDate(std::floor(doDne));
    return a == b ? a : a + QStringLiteral(" - ") + b;
}

int ProcentoOrez(int kolik, int celkem)
{
    return PercentOf(kolik, celkem);
}

int ProcentoZaokr(int kolik, int celkem)
{
    return celkem == 0 ? 0 : int(ztext::roundHalfEven(kolik * 100.0 / celkem));
}

double ZiskVkladu(int c, int n, double S, double f)
{
    return S - c * f - (f + 1) * n;
}

QString BunkaNavratnosti(TMiraNavratnosti mira, int c, int n, double S, double f)
{
    if (c + n == 0)
        return {};
    const QString cn = QStringLiteral(" (") + QString::number(c) + QLatin1Char('/') + QString::number(n) + QLatin1Char(')');
    switch (mira) {
    case ZwrotInw:
        return f2(ZiskVkladu(c, n, S, f));
    case IloscTypow:
        return QString::number(c) + QStringLiteral(" / ") + QString::number(n);
    case Skutecznosc:
        return QString::number(ProcentoZaokr(c, c + n)) + QStringLiteral(" %");
    case ZwrotKosztow:
        return f2(ZiskVkladu(c, n, S, f)) + cn;
    case PomerKeVkladu:
        return f2(ZiskVkladu(c, n, S, f) / (c + n)) + cn;
    }
    return {};
}

QString BunkaPenez(TMiraNavratnosti mira, int c, int n, double S, double f)
{
    return BunkaNavratnosti(mira == PomerKeVkladu ? PomerKeVkladu : ZwrotKosztow, c, n, S, f);
}

// ---------------------------------------------------------------- tables

namespace {
QString podilTrunc(int kolik, int celkem) { return QString::number(ProcentoOrez(kolik, celkem)) + QLatin1Char('%'); }
QString pocetSPodilem(int kolik, int celkem, bool zaokr)
{
    return QString::number(kolik) + QStringLiteral(" (") +
           QString::number(zaokr ? ProcentoZaokr(kolik, celkem) : ProcentoOrez(kolik, celkem)) + QStringLiteral("%)");
}
}  // namespace

TTabulkaUspesnosti TabulkaPrognoz(const TStatistikyNabidky& s, bool absolutne)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Úspěšnost prognóz");
    t.Druh = TDruhTabulky::PROG;
    t.Hlavicka = {QStringLiteral("Prognóza"), QStringLiteral("Vyšlo"), QStringLiteral("Nevyšlo"), QStringLiteral("% Vyšlo")};
    const int krok = s.KrokPrognozy > 0 ? s.KrokPrognozy : 1;
    auto radek = [&](const QString& popis, int b, int ano, int ne) {
        if (ano + ne == 0)
            return;
        t.Radky.push_back({popis, QString::number(ano), QString::number(ne), podilTrunc(ano, ano + ne)});
        t.Objekty.push_back(b);
    };
    if (absolutne) {
        for (int i = 0; i <= MaxPrognoza; ++i) {
            int ano = s.TipPrognozy(i)[0], ne = s.TipPrognozy(i)[1];
            if (i > 0) {
                ano += s.TipPrognozy(-i)[0];
                ne += s.TipPrognozy(-i)[1];
            }
            radek(PopisPrognozyAbsolutne(i, krok), i, ano, ne);
        }
    } else {
        for (int b = -MaxPrognoza; b <= MaxPrognoza; ++b)
            radek(PopisPrognozy(b, krok), b, s.TipPrognozy(b)[0], s.TipPrognozy(b)[1]);
    }
    return t;
}

TTabulkaUspesnosti TabulkaProgVysl(const TStatistikyNabidky& s)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Úspěšnost prognóz");
    t.Druh = TDruhTabulky::PROGVYSL;
    t.PevnyPravy = false;
    t.Hlavicka = {QStringLiteral("Prognóza"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"),
                  QStringLiteral("1 %"), QStringLiteral("0 %"), QStringLiteral("2 %")};
    const int krok = s.KrokPrognozy > 0 ? s.KrokPrognozy : 1;
    for (int b = MaxPrognoza; b >= -MaxPrognoza; --b) {
        const int* v = s.Prognoza(b);
        const int n = v[0] + v[1] + v[2];
        if (n == 0)
            continue;
        QStringList r{PopisPrognozy(b, krok)};
        for (int i = 0; i < 3; ++i)
            r << QString::number(v[i]);
        for (int i = 0; i < 3; ++i)
            r << QString::number(ProcentoZaokr(v[i], n)) + QStringLiteral(" %");
        t.Radky.push_back(r);
        t.Objekty.push_back(b);
    }
    return t;
}

TTabulkaUspesnosti TabulkaVysleKurzy(const TStatistikyNabidky& s, const QString& druh)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Jak vychází kursy");
    t.Druh = TDruhTabulky::KURZY;
    t.PevnyPravy = false;
    t.Hlavicka = {QStringLiteral(" Kurs na tip ") + druh, QStringLiteral(" Domácí"), QStringLiteral(" Remíza"),
                  QStringLiteral(" Hosté")};
    for (int b = 0; b <= PosledniKurz; ++b) {
        const int* v = s.VysledkyKurzu[b];
        const int n = v[0] + v[1] + v[2];
        if (n == 0)
            continue;
        t.Radky.push_back({PopisKursu(b, s.KrokKurzu), pocetSPodilem(v[0], n, false), pocetSPodilem(v[1], n, false),
                           pocetSPodilem(v[2], n, false)});
        t.Objekty.push_back(b);
    }
    return t;
}

TTabulkaUspesnosti TabulkaTipuKurzu(const TStatistikyNabidky& s, bool uzivatel)
{
    TTabulkaUspesnosti t;
    t.Titulek = uzivatel ? QStringLiteral("Jak uživatel tipuje u kursů") : QStringLiteral("Jak program tipuje u kursů");
    t.Druh = uzivatel ? TDruhTabulky::KURTIPUZ : TDruhTabulky::KURTIP;
    t.Hlavicka = {QStringLiteral(" Kurs na tip"), QStringLiteral(" Vyšlo"), QStringLiteral(" Nevyšlo"),
                  QStringLiteral(" % Vyšlo")};
    const TStatKurzu* k = uzivatel ? s.TipyUzivateleKurzu : s.TipyProgramuKurzu;
    for (int b = 0; b <= PosledniKurz; ++b) {
        const int n = k[b].Vyslo + k[b].Nevyslo;
        if (n == 0)
            continue;
        t.Radky.push_back({PopisKursu(b, s.KrokKurzu), QString::number(k[b].Vyslo), QString::number(k[b].Nevyslo),
                           podilTrunc(k[b].Vyslo, n)});
        t.Objekty.push_back(b);
    }
    return t;
}

TTabulkaUspesnosti TabulkaDatumyP(const std::vector<TObdobiTipu>& obdobi)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Úspěšnost tipů v čase");
    t.Druh = TDruhTabulky::CAS;
    t.Hlavicka = {QStringLiteral(" Datum"), QStringLiteral(" + P"), QStringLiteral(" - P"), QStringLiteral(" % P"),
                  QStringLiteral(" + V"), QStringLiteral(" - V"), QStringLiteral(" % V")};
    for (size_t a = 0; a < obdobi.size(); ++a) {
        const TObdobiTipu& o = obdobi[a];
        if (o.PAno + o.PNe + o.VAno + o.VNe == 0)
            continue;
        auto podil = [](int ano, int ne) { return ano + ne == 0 ? QString() : podilTrunc(ano, ano + ne); };
        t.Radky.push_back({PopisObdobi(o.Od, o.Do), QString::number(o.PAno), QString::number(o.PNe), podil(o.PAno, o.PNe),
                           QString::number(o.VAno), QString::number(o.VNe), podil(o.VAno, o.VNe)});
        t.Objekty.push_back(int(a));
    }
    return t;
}

TTabulkaUspesnosti TabulkaVysledkyD(const std::vector<TObdobiVysledku>& obdobi)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Výsledky po dnech");
    t.Druh = TDruhTabulky::CAS;
    t.Hlavicka = {QStringLiteral(" Datum"), QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 2"),
                  QStringLiteral(" Favorit")};
    for (size_t a = 0; a < obdobi.size(); ++a) {
        const TObdobiVysledku& o = obdobi[a];
        const int n = o.Vyhry + o.Remizy + o.Prohry, fav = o.FavVyhral + o.FavNevyhral;
        if (n + fav == 0)
            continue;
        QStringList r{PopisObdobi(o.Od, o.Do)};
        for (int v : {o.Vyhry, o.Remizy, o.Prohry})
            r << (n == 0 ? QString() : pocetSPodilem(v, n, true));
        r << (fav == 0 ? QString()
                       : QString::number(o.FavVyhral) + QLatin1Char('/') + QString::number(fav) + QStringLiteral(" (") +
                             QString::number(ProcentoZaokr(o.FavVyhral, fav)) + QStringLiteral("%)"));
        t.Radky.push_back(r);
        t.Objekty.push_back(int(a));
    }
    return t;
}

const TStatKurzu& StatZdroje(const TStatistikyNabidky& s, TZdrojTipu zdroj, int druh, int kurz)
{
    switch (zdroj) {
    case TipyUzivatele:
        return s.TipyUzivateleKurzuTyp[druh][kurz];
    case TipyProgramu:
        return s.TipyProgramuKurzuTyp[druh][kurz];
    default:
        return s.NavratnostKurzu[druh][kurz];
    }
}

namespace {
QStringList hlavickaNavratnosti()
{
    return {QStringLiteral(" Kurs/tip"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"),
            QStringLiteral("02"),        QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("Celkem")};
}

// The kinds' cells of one bucket and the money cell of their sums; false when no kind had tips.
bool bunkyKurzu(const TStatistikyNabidky& s, TZdrojTipu zdroj, TMiraNavratnosti mira, double f, int b,
                QStringList& r, TStatKurzu* souctyDruhu)
{
    TStatKurzu radek;
    bool nejaky = false;
    for (int d = 1; d <= 6; ++d) {
        const TStatKurzu& k = StatZdroje(s, zdroj, d, b);
        if (souctyDruhu) {
            souctyDruhu[d].Vyslo += k.Vyslo;
            souctyDruhu[d].Nevyslo += k.Nevyslo;
            souctyDruhu[d].Zisk += k.Zisk;
        }
        radek.Vyslo += k.Vyslo;
        radek.Nevyslo += k.Nevyslo;
        radek.Zisk += k.Zisk;
        nejaky = nejaky || k.Vyslo + k.Nevyslo > 0;
        r << BunkaNavratnosti(mira, k.Vyslo, k.Nevyslo, k.Zisk, f);
    }
    r << BunkaPenez(mira, radek.Vyslo, radek.Nevyslo, radek.Zisk, f);
    return nejaky;
}
}  // namespace

TTabulkaUspesnosti TabulkaNavratnosti(const TStatistikyNabidky& s, TZdrojTipu zdroj, TMiraNavratnosti mira, double f)
{
    TTabulkaUspesnosti t;
    t.Titulek = QStringLiteral("Návratnost vkladu při jednotné sázce na zápasy samostatně");
    t.Druh = TDruhTabulky::NAVRATNOST;
    t.Hlavicka = hlavickaNavratnosti();
    t.Paticka = true;
    TStatKurzu soucty[7];
    for (int b = 0; b <= PosledniKurz; ++b) {
        QStringList r{PopisKursuNavratnosti(b, s.KrokKurzu)};
        if (!bunkyKurzu(s, zdroj, mira, f, b, r, soucty))
            continue;
        t.Radky.push_back(r);
        t.Objekty.push_back(b);
    }
    QStringList celkem{QStringLiteral("Celkem")};
    TStatKurzu vse;
    for (int d = 1; d <= 6; ++d) {
        celkem << BunkaPenez(mira, soucty[d].Vyslo, soucty[d].Nevyslo, soucty[d].Zisk, f);
        vse.Vyslo += soucty[d].Vyslo;
        vse.Nevyslo += soucty[d].Nevyslo;
        vse.Zisk += soucty[d].Zisk;
    }
    celkem << BunkaPenez(mira, vse.Vyslo, vse.Nevyslo, vse.Zisk, f);
    t.Radky.push_back(celkem);
    t.Objekty.push_back(-1);
    return t;
}

QStringList RadekNavratnostiKousek(const TStatistikyNabidky& s, const QString& popis, int kurz, TZdrojTipu zdroj,
                                   TMiraNavratnosti mira, double f)
{
    QStringList r{popis};
    if (kurz < 0 || kurz > PosledniKurz || !bunkyKurzu(s, zdroj, mira, f, kurz, r, nullptr))
        return {};
    return r;
}

QString HintNavratnosti(const TStatistikyNabidky& s, TZdrojTipu zdroj, int sloupec, int kurz, const QString& text)
{
    if (kurz < 0 || kurz > PosledniKurz)
        return text;
    if (sloupec >= 1 && sloupec <= 6) {
        const TStatKurzu& k = StatZdroje(s, zdroj, sloupec, kurz);
        QString h = QString::number(k.Vyslo) + QStringLiteral("x OK / ") + QString::number(k.Nevyslo) + QStringLiteral("x KO");
        if (k.Vyslo + k.Nevyslo >= 1)
            h += QStringLiteral("\n(") + QString::number(ProcentoZaokr(k.Vyslo, k.Vyslo + k.Nevyslo)) + QStringLiteral("%)");
        return h;
    }
    if (sloupec == 7) {
        int ano = 0, ne = 0;
        for (int d = 1; d <= 6; ++d) {
            ano += s.NavratnostKurzu[d][kurz].Vyslo;
            ne += s.NavratnostKurzu[d][kurz].Nevyslo;
        }
        if (ano >= 1)
            return text + QStringLiteral("\n... zisk by byl při kursu alespoň ") + f2(double(ano + ne) / ano);
    }
    return text;
}

namespace {
bool maPodil(const QString& t)
{
    const qsizetype z = t.indexOf(QLatin1Char('('));
    return z >= 0 && t.indexOf(QLatin1Char('%'), z) > z;
}
double podilZaZavorkou(const QString& t)
{
    return ParseDecimal(QStringView(t).mid(t.indexOf(QLatin1Char('(')) + 1));
}
}  // namespace

double KlicRazeni(const QString& text)
{
    if (maPodil(text))
        return podilZaZavorkou(text) + 0.001 * FirstIntInText(text);
    double x = 0;
    return ztext::tryStrToFloat(text.trimmed(), x) ? x : ParseDecimal(text);
}

bool TucnaBunka(TMiraNavratnosti mira, int sloupec, int pocetSloupcu, const QString& text)
{
    if (sloupec == pocetSloupcu - 1)
        return true;
    if (mira != ZwrotInw && mira != ZwrotKosztow && mira != PomerKeVkladu)
        return false;
    const QString t = text.trimmed();
    return !t.isEmpty() && !t.startsWith(u'-') && ParseDecimal(t) > 0;
}

TDataGrafu DataGrafu(TDruhTabulky druh, const QStringList& hlavicka, const std::vector<QStringList>& radky)
{
    TDataGrafu g;
    auto bunka = [](const QStringList& r, int i) { return i < r.size() ? r[i] : QString(); };
    switch (druh) {
    case TDruhTabulky::PROG:
    case TDruhTabulky::KURTIP:
    case TDruhTabulky::KURTIPUZ:
        g.Tituly = {druh == TDruhTabulky::PROG ? QStringLiteral("Úspěšnost při prognóze") : QStringLiteral("Úspěšnost při kursu")};
        g.Rady.resize(1);
        for (const QStringList& r : radky)
            g.Rady[0].push_back({bunka(r, 0) + QStringLiteral(", ") + bunka(r, 3) + QStringLiteral(" (") + bunka(r, 1) +
                                     QStringLiteral(" OK, ") + bunka(r, 2) + QStringLiteral(" K.O.)"),
                                 double(LeadingNumber(bunka(r, 3)))});
        break;
    case TDruhTabulky::PROGVYSL:
        // The home-win share by prediction.
        g.Tituly = {QStringLiteral("Úspěšnost při prognóze")};
        g.Rady.resize(1);
        for (const QStringList& r : radky)
            g.Rady[0].push_back({bunka(r, 0), double(LeadingNumber(bunka(r, 4)))});
        break;
    case TDruhTabulky::KURZY:
        g.Tituly = {QStringLiteral("Výhra domácích při kursu"), QStringLiteral("Remíza při kursu"),
                    QStringLiteral("Výhra hostů při kursu")};
        g.Rady.resize(3);
        for (const QStringList& r : radky)
            for (int i = 0; i < 3; ++i)
                g.Rady[size_t(i)].push_back({bunka(r, 0), double(NumberAfterParenthesis(bunka(r, i + 1)))});
        break;
    case TDruhTabulky::CAS:
        if (hlavicka.size() >= 7) {
            g.Tituly = {QStringLiteral("Zondal"), QStringLiteral("Vy")};
            g.Rady.resize(2);
            for (const QStringList& r : radky) {
                g.Rady[0].push_back({bunka(r, 0), double(LeadingNumber(bunka(r, 3)))});
                g.Rady[1].push_back({bunka(r, 0), double(LeadingNumber(bunka(r, 6)))});
            }
        } else {
            // Results by day: the favourite's share.
            g.Tituly = {QStringLiteral("Favorit")};
            g.Rady.resize(1);
            for (const QStringList& r : radky)
                g.Rady[0].push_back({bunka(r, 0), double(NumberAfterParenthesis(bunka(r, 4)))});
        }
        break;
    case TDruhTabulky::NAVRATNOST:
        break;
    }
    return g;
}

// ---------------------------------------------------------------- the window

TUspesnostPrognoz::TUspesnostPrognoz(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("UspesnostPrognoz"));
    setCaption(QStringLiteral("Skuteczność przewidywań"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* hlavni = new QVBoxLayout(this);
    Seznam = new StringGrid(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setColCount(4);
    Seznam->setRowCount(2);
    Seznam->setFixedRows(1);
    Seznam->setContextMenuPolicy(Qt::CustomContextMenu);
    hlavni->addWidget(Seznam, 1);

    auto* panel = new QHBoxLayout;
    auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        panel->addWidget(b);
    };
    tlacitko(BCasem, "BCasem", QStringLiteral("Po měsících"));
    tlacitko(BTydny, "BTydny", QStringLiteral("Po tygodniach"));
    CBNavr = new QComboBox(this);
    CBNavr->setObjectName(QStringLiteral("CBNavr"));
    CBNavr->addItems({QStringLiteral("Zwrot inw."), QStringLiteral("Ilość typów"), QStringLiteral("Skuteczność"),
                      QStringLiteral("Zwrot kosztów + obliczanie"), QStringLiteral("Poměr ke vkladu")});
    CBTipy = new QComboBox(this);
    CBTipy->setObjectName(QStringLiteral("CBTipy"));
    CBTipy->addItems({QStringLiteral("Wszystkie typy"), QStringLiteral("Typy użytkownika"), QStringLiteral("Typy Zondalu")});
    CBPodleKursu = new QComboBox(this);
    CBPodleKursu->setObjectName(QStringLiteral("CBPodleKursu"));
    for (const char* d : DruhyKurzu)
        CBPodleKursu->addItem(QStringLiteral("Kurs ") + QString::fromLatin1(d));
    CBAbsolutne = new QCheckBox(QStringLiteral("Prognózy absolutně"), this);
    CBAbsolutne->setObjectName(QStringLiteral("CBAbsolutne"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBNavr, CBTipy, CBPodleKursu, CBAbsolutne}) {
        panel->addWidget(w);
        w->hide();
    }
    panel->addStretch(1);
    tlacitko(Button1, "Button1", QStringLiteral("Druk"));
    tlacitko(BGraf, "BGraf", QStringLiteral("Graf"));
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("OK"));
    hlavni->addLayout(panel);
    BCasem->setToolTip(QStringLiteral("Rozpis řádku po měsících"));
    BTydny->setToolTip(QStringLiteral("Rozpis řádku po týdnech"));

    MKur = new QMenu(this);
    MKur->setObjectName(QStringLiteral("MKur"));
    QAction* krok = MKur->addAction(QStringLiteral("Změnit krok"));
    krok->setObjectName(QStringLiteral("Zmnitkrokkursu1"));
    connect(krok, &QAction::triggered, this, [this] { Zmnitkrokkursu1Click(); });
    connect(Seznam, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MKur->popup(Seznam->mapToGlobal(p)); });

    // Every cell centred; the header, the fixed right column and the footer in white on the
    // gradient; the current cell in its own colour; bold money of the return table.
    Seznam->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    Seznam->onGetCellColor = [this](int row, int col, GridCell& cell) {
        const bool pevna = row == 0 || (pevnyPravy_ && col == Seznam->colCount() - 1) ||
                           (paticka_ && row == Seznam->rowCount() - 1);
        if (pevna) {
            cell.fontColor = Qt::white;
            if (Ses().Settings.AnoGradient) {
                cell.gradientFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
                cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
            } else
                cell.background = QColor(0x6b, 0x7f, 0xa3);
            return;
        }
        if (row == Seznam->row() && col == Seznam->col()) {
            cell.background = zui::colorFromVcl(0xD9B9A5);
            cell.gradientFrom = zui::colorFromVcl(0xEACAB6);
            cell.gradientTo = zui::colorFromVcl(0xD9B9A5);
        } else {
            cell.background = Qt::white;
        }
        cell.fontColor = Qt::black;
        cell.font.setBold(JeTucna(col, row));
    };
    Seznam->onGridHint = [this](int row, int col, QString& hint) { hint = SeznamGridHint(col, row); };
    Seznam->onCanSort = [this](int col, bool& can) {
        can = false;  // always descending, the footer kept last
        SeradPodle(col);
    };
    Seznam->onDblClickCell = [this](int row, int col) { SeznamDblClick(col, row); };

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BGraf, &QPushButton::clicked, this, [this] { BGrafClick(); });
    connect(BCasem, &QPushButton::clicked, this, [this] { BCasemClick(true); });
    connect(BTydny, &QPushButton::clicked, this, [this] { BCasemClick(false); });
    connect(CBNavr, &QComboBox::activated, this, [this] { CBNavrChange(); });
    connect(CBTipy, &QComboBox::activated, this, [this] { CBNavrChange(); });
    connect(CBPodleKursu, &QComboBox::activated, this, [this] { CBPodleKursuChange(); });
    connect(CBAbsolutne, &QCheckBox::clicked, this, [this] { CBAbsolutneClick(); });
    // The chart needs the season charts window.
    BGraf->setEnabled(FormFactoryRegistered(GrafyFormNumber));
    nactiVolby();
    resize(640, 420);
    FormCreate();
}

TUspesnostPrognoz::~TUspesnostPrognoz()
{
    ulozVolby();
    if (UspesnostPrognoz == this)
        UspesnostPrognoz = nullptr;
    if (UspesnostPrognozObdobi == this)
        UspesnostPrognozObdobi = nullptr;
}

void TUspesnostPrognoz::ulozVolby() const
{
    IniFile ini(FormStorageFile());
    const QString s = QStringLiteral("UspesnostPrognoz");
    ini.writeInteger(s, QStringLiteral("CBNavr.ItemIndex"), CBNavr->currentIndex());
    ini.writeInteger(s, QStringLiteral("CBTipy.ItemIndex"), CBTipy->currentIndex());
    ini.writeBool(s, QStringLiteral("CBAbsolutne.Checked"), CBAbsolutne->isChecked());
    ini.save();
}

void TUspesnostPrognoz::nactiVolby()
{
    const IniFile ini(FormStorageFile());
    const QString s = QStringLiteral("UspesnostPrognoz");
    CBNavr->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("CBNavr.ItemIndex"), 0), 0, CBNavr->count() - 1));
    CBTipy->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("CBTipy.ItemIndex"), 0), 0, CBTipy->count() - 1));
    CBAbsolutne->setChecked(ini.readBool(s, QStringLiteral("CBAbsolutne.Checked"), false));
}

TZdrojTipu TUspesnostPrognoz::zdroj() const { return TZdrojTipu(std::max(0, CBTipy->currentIndex())); }
TMiraNavratnosti TUspesnostPrognoz::mira() const { return TMiraNavratnosti(std::max(0, CBNavr->currentIndex())); }

void TUspesnostPrognoz::zobraz(const TTabulkaUspesnosti& t)
{
    setCaption(t.Titulek);
    Druh = t.Druh;
    pevnyPravy_ = t.PevnyPravy;
    paticka_ = t.Paticka;
    hlavicka_ = t.Hlavicka;
    Seznam->beginUpdate();
    Seznam->setColCount(int(t.Hlavicka.size()));
    Seznam->setRowCount(int(t.Radky.size()) + 1);
    Seznam->setRowTexts(0, t.Hlavicka);
    for (size_t i = 0; i < t.Radky.size(); ++i) {
        Seznam->setRowTexts(int(i) + 1, t.Radky[i]);
        Seznam->setObject(0, int(i) + 1, t.Objekty[i]);
    }
    Seznam->endUpdate();
    velikostSloupcu();
}

void TUspesnostPrognoz::velikostSloupcu()
{
    QFont f = Seznam->font();
    f.setBold(true);
    const QFontMetrics m(f);
    for (int c = 0; c < Seznam->colCount(); ++c) {
        int w = 60;
        for (int r = 0; r < Seznam->rowCount(); ++r)
            w = std::max(w, m.horizontalAdvance(Seznam->cells(c, r)));
        if (Druh == TDruhTabulky::NAVRATNOST)
            w = std::max(w, c == Seznam->colCount() - 1 ? 90 : 70);
        Seznam->setColWidth(c, w + 9);
    }
    // The window widens to its columns (the return table to at least 590).
    int sirka = 40;
    for (int c = 0; c < Seznam->colCount(); ++c)
        sirka += Seznam->colWidth(c);
    if (Druh == TDruhTabulky::NAVRATNOST)
        sirka = std::max(sirka, 590);
    if (width() < sirka)
        resize(std::min(sirka, 1200), height());
}

int TUspesnostPrognoz::ObjektRadku(int radek) const
{
    if (radek < 1 || radek >= Seznam->rowCount())
        return -1;
    return int(Seznam->objects(0, radek));
}

void TUspesnostPrognoz::ZobrazPrognozy()
{
    zobraz(TabulkaPrognoz(StatistikyNabidky, CBAbsolutne->isChecked()));
    CBAbsolutne->show();
}

void TUspesnostPrognoz::ZobrazProgVysl()
{
    zobraz(TabulkaProgVysl(StatistikyNabidky));
    CBAbsolutne->show();
}

void TUspesnostPrognoz::ZobrazVysleKurzy()
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n || Ses().Run.Closing)
        return;
    CBPodleKursu->setCurrentIndex(std::clamp(n->JakyChciKurs, 0, 5));
    CBPodleKursu->show();
    zobraz(TabulkaVysleKurzy(StatistikyNabidky, CBPodleKursu->currentText().right(2).trimmed()));
}

void TUspesnostPrognoz::ZobrazMojeKurzy() { zobraz(TabulkaTipuKurzu(StatistikyNabidky, false)); }
void TUspesnostPrognoz::ZobrazUzKurzy() { zobraz(TabulkaTipuKurzu(StatistikyNabidky, true)); }

void TUspesnostPrognoz::ZobrazDatumyP()
{
    if (viditelnaNabidka())
        zobraz(TabulkaDatumyP(StatistikyNabidky.ObdobiTipu));
}

void TUspesnostPrognoz::ZobrazVysledkyD()
{
    if (viditelnaNabidka())
        zobraz(TabulkaVysledkyD(StatistikyNabidky.ObdobiVysledku));
}

namespace {
// The current bookmaker's fee as a fraction.
double poplatek()
{
    if (!Ses().Data)
        return 0;
    const int k = CurrentBookmaker(Ses());
    if (Ses().Data->VratKancelar(k) == QLatin1String("---"))
        return 0;
    return Ses().Data->TabKancelare.field(QStringLiteral("ManPopl")).asFloat() / 100.0;
}
}  // namespace

void TUspesnostPrognoz::ZobrazNavratnost()
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n)
        return;
    if (JedenKurs) {
        n->KouskujStats = true;
        n->ProjedStats();
        n->KouskujStats = false;
        return;
    }
    TedNavrat = true;
    CBNavr->show();
    CBTipy->show();
    zobraz(TabulkaNavratnosti(StatistikyNabidky, zdroj(), mira(), poplatek()));
    Button1->hide();
    BGraf->hide();
}

void TUspesnostPrognoz::ZobrazNavratnostKousek(const QString& TXT, int JakyKurs)
{
    setCaption(QStringLiteral("Návratnost vkladu při jednotné sázce na zápasy samostatně"));
    Druh = TDruhTabulky::NAVRATNOST;
    pevnyPravy_ = true;
    paticka_ = true;
    hlavicka_ = hlavickaNavratnosti();
    Button1->hide();
    BGraf->hide();
    if (Seznam->colCount() != 8 || Seznam->cells(0, 0) != hlavicka_[0]) {
        Seznam->setColCount(8);
        Seznam->setRowCount(2);
        Seznam->setRowTexts(0, hlavicka_);
    }
    const QStringList r = RadekNavratnostiKousek(StatistikyNabidky, TXT, JakyKurs, zdroj(), mira(), poplatek());
    if (r.isEmpty())
        return;
    // The period goes into the last row; the totals row follows.
    const int posledni = Seznam->rowCount() - 1;
    Seznam->setRowTexts(posledni, r);
    Seznam->setObject(0, posledni, JakyKurs);
    Seznam->setRowCount(posledni + 2);
    Seznam->setCell(0, posledni + 1, QStringLiteral("Celkem"));
    velikostSloupcu();
}

void TUspesnostPrognoz::CBPodleKursuChange()
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n)
        return;
    CekaciKurzor c;
    n->JakyChciKurs = CBPodleKursu->currentIndex();
    n->ZobrazTipy();
    n->KouskujStats = JedenKurs;
    n->ProjedStats();
    n->KouskujStats = false;
    ZobrazVysleKurzy();
}

void TUspesnostPrognoz::CBAbsolutneClick()
{
    if (CBAbsolutne->isVisible() || !isVisible())
        ZobrazPrognozy();
}

void TUspesnostPrognoz::CBNavrChange()
{
    if (TTipyNaVikendOkno* n = viditelnaNabidka(); n && n->MamStats) {
        n->MamStats = false;
        n->ProjedStats();
    }
    ZobrazNavratnost();
}

void TUspesnostPrognoz::Zmnitkrokkursu1Click()
{
    TStatistikyNabidky& s = StatistikyNabidky;
    if (Druh != TDruhTabulky::PROG && Druh != TDruhTabulky::PROGVYSL) {
        QString text = f2(s.KrokKurzu);
        if (!InputQuery(QStringLiteral("Krok kursu"), QStringLiteral("Zadejte krok kursu"), text))
            return;
        double krok = 0;
        if (!ztext::tryStrToFloat(text.trimmed(), krok) || !(krok >= 0.01))
            krok = 0.01;  // text or a step below the smallest gives the smallest
        s.KrokKurzu = krok;
        Ses().Settings.TipyKrokKursu = krok;
        if (TTipyNaVikendOkno* n = nabidka())
            n->MamStats = n->ZnovuStats = true;
        if (CBPodleKursu->isVisible())
            CBPodleKursuChange();
        else {
            CBNavrChange();
        }
        return;
    }
    QString text = QString::number(s.KrokPrognozy);
    if (!InputQuery(QStringLiteral("Krok prognózy"), QStringLiteral("Zadejte krok prognózy"), text))
        return;
    s.KrokPrognozy = std::max(1, FirstIntInText(text));
    if (TTipyNaVikendOkno* n = viditelnaNabidka()) {
        CekaciKurzor c;
        n->JakyChciKurs = CBPodleKursu->currentIndex();
        n->ZobrazTipy();
        n->KouskujStats = JedenKurs;
        n->ProjedStats();
        n->KouskujStats = false;
        if (Druh == TDruhTabulky::PROG)
            ZobrazPrognozy();
        else
            ZobrazProgVysl();
    }
    Ses().Settings.TipyKrokPrognoz = s.KrokPrognozy;
}

void TUspesnostPrognoz::Button1Click()
{
    CekaciKurzor c;
    PrintGrid(*Seznam, QStringLiteral("Prognózy"), QString(), false);
}

void TUspesnostPrognoz::BGrafClick()
{
    if (!FormFactoryRegistered(GrafyFormNumber))
        return;
    if (QWidget* stary = ExistingForm(GrafyFormNumber))
        stary->close();
    auto* graf = EnsureFormAs<TGrafyOkno>(GrafyFormNumber);
    if (!graf)
        return;
    std::vector<QStringList> radky;
    for (int r = 1; r < Seznam->rowCount() - (paticka_ ? 1 : 0); ++r)
        radky.push_back(Seznam->rowTexts(r));
    const TDataGrafu g = DataGrafu(Druh, hlavicka_, radky);
    graf->UkazSloupce(g.Tituly, g.Rady);
    if (auto* w = dynamic_cast<QWidget*>(graf))
        w->show();
}

void TUspesnostPrognoz::SeznamDblClick(int sloupec, int radek)
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n || radek < 1 || radek >= Seznam->rowCount())
        return;
    const QString popis = Seznam->cells(0, radek);
    if (popis.contains(QLatin1Char('/')))
        return;
    n->KursyProFiltr = true;
    for (auto& m : n->MezK)
        m[0] = m[1] = 0;
    const double od = ParseDecimal(popis);
    const qsizetype pomlcka = popis.indexOf(QLatin1Char('-'));
    const double doK = pomlcka < 0 || popis.trimmed().endsWith(QLatin1Char('-')) ? 999.0
                                                                                 : ParseDecimal(QStringView(popis).mid(pomlcka + 1));
    auto nastav = [&](int druh) {
        n->MezK[druh][0] = od;
        n->MezK[druh][1] = doK;
    };
    if (sloupec == Seznam->colCount() - 1 && CBNavr->isVisible()) {
        for (int d = 0; d < 6; ++d)
            nastav(d);
    } else if (!Seznam->cells(sloupec, radek).isEmpty()) {
        if (CBNavr->isVisible()) {
            if (sloupec >= 1 && sloupec <= 6)
                nastav(sloupec - 1);
        } else if (CBPodleKursu->isVisible()) {
            nastav(std::clamp(CBPodleKursu->currentIndex(), 0, 5));
        } else if (Druh == TDruhTabulky::KURTIP || Druh == TDruhTabulky::KURTIPUZ) {
            for (int d = 0; d < 6; ++d)
                nastav(d);
        }
    }
    OmezeniKursy = true;
    n->ZobrazTipy();
    n->KursyProFiltr = false;
    for (auto& m : n->MezK)
        m[0] = m[1] = 0;
}

void TUspesnostPrognoz::BCasemClick(bool mesice)
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n)
        return;
    const int radek = Seznam->row();
    if (radek < 1 || radek >= Seznam->rowCount() - (paticka_ ? 1 : 0))
        return;
    delete UspesnostPrognozObdobi;
    auto* o = new TUspesnostPrognoz;
    UspesnostPrognozObdobi = o;
    o->JedenKurs = true;
    o->CBTipy->setCurrentIndex(CBTipy->currentIndex());
    o->CBNavr->setCurrentIndex(CBNavr->currentIndex());
    o->BCasem->hide();
    o->BTydny->hide();
    o->Seznam->setColCount(8);
    o->Seznam->setRowCount(2);
    o->Seznam->setRowTexts(0, hlavickaNavratnosti());
    o->Show();
    o->CBTipy->hide();
    o->CBNavr->hide();
    n->PoMesicich = mesice;
    n->StatsRadek = radek;
    n->KouskujStats = true;
    n->ProjedStats();
    n->KouskujStats = false;
    o->TXTKurs = Seznam->cells(0, radek);
    o->setCaption(QStringLiteral("Analýza kursů (") + o->TXTKurs + QStringLiteral(")") +
                  (mesice ? QStringLiteral(" po měsících") : QStringLiteral(" po týdnech")));
    // This window's row becomes the breakdown's totals.
    const int posledni = o->Seznam->rowCount() - 1;
    QStringList soucty = Seznam->rowTexts(radek);
    soucty[0] = QStringLiteral("Celkem");
    o->Seznam->setRowTexts(posledni, soucty);
    o->paticka_ = true;
    const int vyska = (o->Seznam->defaultRowHeight() + 1) * o->Seznam->rowCount() + (o->height() - o->Seznam->height());
    if (vyska < 500)
        o->resize(o->width(), vyska);
    n->MamStats = true;
}

void TUspesnostPrognoz::SeradPodle(int sloupec)
{
    const int prvni = 1, posledni = Seznam->rowCount() - (paticka_ ? 1 : 0);  // footer stays
    if (posledni - prvni < 2 || sloupec < 0 || sloupec >= Seznam->colCount())
        return;
    struct R { QStringList texty; qintptr objekt; double klic; };
    std::vector<R> radky;
    for (int r = prvni; r < posledni; ++r)
        radky.push_back({Seznam->rowTexts(r), Seznam->objects(0, r), 0});
    bool podily = true;
    for (const R& r : radky)
        podily = podily && maPodil(r.texty.value(sloupec));
    for (R& r : radky) {
        const QString t = r.texty.value(sloupec);
        r.klic = podily ? podilZaZavorkou(t) + 0.001 * FirstIntInText(t) : KlicRazeni(t);
    }
    std::stable_sort(radky.begin(), radky.end(),
                     [](const R& a, const R& b) { return a.klic - b.klic >= 0.0001; });
    for (size_t i = 0; i < radky.size(); ++i) {
        Seznam->setRowTexts(prvni + int(i), radky[i].texty);
        Seznam->setObject(0, prvni + int(i), radky[i].objekt);
    }
    Seznam->horizontalHeader()->setSortIndicatorShown(true);
    Seznam->horizontalHeader()->setSortIndicator(sloupec, Qt::DescendingOrder);
}

QString TUspesnostPrognoz::SeznamGridHint(int sloupec, int radek) const
{
    const QString text = Seznam->cells(sloupec, radek);
    if (radek == 0 || sloupec == 0 || !CBNavr->isVisible() || (paticka_ && radek == Seznam->rowCount() - 1) ||
        Druh != TDruhTabulky::NAVRATNOST)
        return text;
    return HintNavratnosti(StatistikyNabidky, zdroj(), sloupec, ObjektRadku(radek), text);
}

bool TUspesnostPrognoz::JeTucna(int sloupec, int radek) const
{
    if (Druh != TDruhTabulky::NAVRATNOST || !CBNavr->isVisible() || radek == 0 ||
        (paticka_ && radek == Seznam->rowCount() - 1))
        return false;
    return TucnaBunka(mira(), sloupec, Seznam->colCount(), Seznam->cells(sloupec, radek));
}

void TUspesnostPrognoz::FormShow()
{
    ApplyGridLook(*Seznam);
    // The prediction tables show their check box; the others hide it.
    if (Druh != TDruhTabulky::PROG && Druh != TDruhTabulky::PROGVYSL)
        CBAbsolutne->hide();
    if (TedNavrat) {
        if (TTipyNaVikendOkno* n = viditelnaNabidka(); n && n->MamStats) {
            n->MamStats = false;
            n->ProjedStats();
        }
        ZobrazNavratnost();
    } else if (Druh != TDruhTabulky::NAVRATNOST) {
        CBNavr->hide();
        CBTipy->hide();
    }
    TedNavrat = false;
}

void TUspesnostPrognoz::FormClose(TCloseAction& action)
{
    CBAbsolutne->hide();
    CBPodleKursu->hide();
    Button1->show();
    BGraf->show();
    pevnyPravy_ = true;
    if (TTipyNaVikendOkno* n = viditelnaNabidka(); n && OmezeniKursy && !JedenKurs) {
        n->KursyProFiltr = false;
        for (auto& m : n->MezK)
            m[0] = m[1] = 0;
        n->ZobrazTipy();
    }
    OmezeniKursy = false;
    action = caFree;
}

TUspesnostPrognoz* VytvorUspesnostPrognoz()
{
    auto* w = dynamic_cast<TUspesnostPrognoz*>(CreateFormAnew(UspesnostPrognozFormNumber));
    if (w)
        UspesnostPrognoz = w;
    return w;
}

void RegisterUspesnostPrognozForm()
{
    RegisterFormFactory(UspesnostPrognozFormNumber, [] { return new TUspesnostPrognoz; });
}
