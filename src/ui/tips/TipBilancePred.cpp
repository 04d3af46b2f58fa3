#include "ui/tips/TipBilancePred.h"

#include "store/SportPom.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/standings/uBilance.h"
#include "store/Dotaz.h"
#include "ui/tips/SouctyTipu.h"
#include "ui/tips/Tip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QScreen>
#include "ui/FormRegistry.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "domain/tips/TipKursy.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>

namespace {

int sportSezony(zdb::Database& db, int sezona)
{
    return db.scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toInt();
}

void zapocti(StatistikaProstredi& b, int dali, int dostali, int body, int vysledek)
{
    ++b.Zapasu;
    b.Dali += dali;
    b.Dostali += dostali;
    b.Bodu += body;
    (vysledek == 0 ? b.Remiz : vysledek > 0 ? b.Vyher : b.Proher)++;
}

}  // namespace

void SpoctiBilanciSezony(StatistikaProstredi (&dom)[3], StatistikaProstredi (&hos)[3], int sezona, int domaci,
                         int hoste, int limitKola, double den, double& prosleDatum)
{
    for (int i = 0; i < 3; ++i)
        dom[i] = hos[i] = StatistikaProstredi{};
    if (!Ses().Data || sezona <= 0)
        return;
    zdb::Database& db = Ses().Data->DBZon;
    TBodySouteze body;
    LoadCompetitionPoints(Ses(), sezona, body);
    const QString tabulka = MatchTableOfSport(Ses(), sportSezony(db, sezona));
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Datum, Kolo, PlayOff, Odehrano, KodDom, KodHos, GoluDomaci, "
                                                 "GoluHoste, Vysledek FROM %1 WHERE Soutez = ?1 "
                                                 "ORDER BY Datum, Cas, KodZapasu")
                                      .arg(zdb::Database::quoted(tabulka)));
    sqlite3_bind_int(st, 1, sezona);
    const double konec = std::floor(den);
    try {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double datum = sqlite3_column_double(st, 0);
            if (std::floor(datum) >= konec)
                break;
            const int kolo = sqlite3_column_int(st, 1);
            const bool playOff = sqlite3_column_int(st, 2) != 0;
            if (limitKola > 0 && kolo >= limitKola && datum < prosleDatum)
                prosleDatum = datum;
            if ((limitKola > 0 && (kolo >= limitKola || playOff)) || !sqlite3_column_int(st, 3))
                continue;
            const int kd = sqlite3_column_int(st, 4), kh = sqlite3_column_int(st, 5);
            const int gd = sqlite3_column_int(st, 6), gh = sqlite3_column_int(st, 7);
            const TDBVysledek r = UnpackResult(BajtVysledku(st, 8));
            // Extra time and penalties count as a draw, with the final score in the goals.
            const int vysledek = r.Prodlouzeni || r.NaPenalty || gd == gh ? 0 : gd > gh ? 1 : -1;
            for (StatistikaProstredi* b : {kd == domaci ? dom : nullptr, kd == hoste ? hos : nullptr}) {
                if (!b)
                    continue;
                int16_t bodu = 0;
                PrictiBodyDomacim(bodu, r, body, gd, gh);
                zapocti(b[0], gd, gh, bodu, vysledek);
                zapocti(b[1], gd, gh, bodu, vysledek);
            }
            for (StatistikaProstredi* b : {kh == domaci ? dom : nullptr, kh == hoste ? hos : nullptr}) {
                if (!b)
                    continue;
                int16_t bodu = 0;
                PrictiBodyHostum(bodu, r, body, gd, gh);
                zapocti(b[0], gh, gd, bodu, -vysledek);
                zapocti(b[2], gh, gd, bodu, -vysledek);
            }
        }
    } catch (...) {
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
}

TBilancePredZapasem SpoctiBilanciPredZapasem(int sezona, int domaci, int hoste, int kolo, bool playOff, double datum,
                                            bool kola, double dnes)
{
    TBilancePredZapasem v;
    v.ProsleDatum = dnes;
    SpoctiBilanciSezony(v.Dom[0], v.Hos[0], sezona, domaci, hoste, 0, datum, v.ProsleDatum);
    if (GoToCompetition(Ses(), sezona)) {
        zdb::Table& s = Ses().Data->Souteze;
        v.MinulaSezona = CompetitionSeasonCode(Ses(), s.field(QStringLiteral("Liga")).asInt(), s.field(QStringLiteral("Sout")).asInt(),
                                               s.field(QStringLiteral("Sezona")).asInt() - 1);
    }
    // A missing last season leaves its rows at zero.
    if (v.MinulaSezona > 0) {
        SpoctiBilanciSezony(v.Dom[2], v.Hos[2], v.MinulaSezona, domaci, hoste, 0, datum, v.ProsleDatum);
        if (kola && !playOff && kolo != 0)
            SpoctiBilanciSezony(v.Dom[1], v.Hos[1], v.MinulaSezona, domaci, hoste, kolo, datum, v.ProsleDatum);
        else
            SpoctiBilanciSezony(v.Dom[1], v.Hos[1], v.MinulaSezona, domaci, hoste, 0, datum - 365.0, v.ProsleDatum);
    }
    return v;
}

int PosledniVzajemnyZapas(int sezona, int domaci, QString& text, double den, int hoste)
{
    if (!Ses().Data)
        return 0;
    zdb::Database& db = Ses().Data->DBZon;
    const int sport = sportSezony(db, sezona);
    const QString tabulka = zdb::Database::quoted(MatchTableOfSport(Ses(), sport));
    auto posledni = [&](int d, int h, double& datum) {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodZapasu, Datum FROM %1 WHERE KodDom = ?1 AND KodHos = ?2 "
                                                     "AND Odehrano AND Datum < ?3 ORDER BY Datum DESC, Cas DESC LIMIT 1")
                                          .arg(tabulka));
        sqlite3_bind_int(st, 1, d);
        sqlite3_bind_int(st, 2, h);
        sqlite3_bind_double(st, 3, std::floor(den));
        int kod = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            kod = sqlite3_column_int(st, 0);
            datum = sqlite3_column_double(st, 1);
        }
        sqlite3_reset(st);
        return kod;
    };
    double datum = 0, obracene = 0;
    int kod = posledni(domaci, hoste, datum);
    bool bezDomaPudy = sport == 303 || sport == 306;
    if (!bezDomaPudy && GoToCompetition(Ses(), sezona))
        bezDomaPudy = !Ses().Data->Souteze.field(QStringLiteral("Prostredi")).asBool();
    if (bezDomaPudy) {
        const int k2 = posledni(hoste, domaci, obracene);
        if (k2 > 0 && (kod == 0 || obracene > datum))
            kod = k2;
    }
    if (kod == 0 || !Ses().Data->JdiNaZapas(kod))
        return 0;
    zdb::Table& z = Ses().Data->TabZapasy;
    const bool poradi = z.field(QStringLiteral("KodDom")).asInt() == domaci;
    const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
    const TDBVysledek r = UnpackResult(PackedByte(z.field(QStringLiteral("Vysledek"))));
    text = QStringLiteral("(") + ztext::dayToDate(z.field(QStringLiteral("Datum")).asFloat()).toString(QStringLiteral("d.M.yy")) +
           QStringLiteral(") ") + QString::number(poradi ? gd : gh) + QLatin1Char(':') + QString::number(poradi ? gh : gd) +
           (r.Prodlouzeni ? QStringLiteral("P") : QString()) + (r.NaPenalty ? QStringLiteral("NP") : QString());
    return kod;
}

QStringList BunkyBilance(const StatistikaProstredi& b)
{
    return {QString::number(b.Zapasu),
            QString::number(b.Vyher) + QStringLiteral(" - ") + QString::number(b.Remiz) + QStringLiteral(" - ") +
                QString::number(b.Proher),
            QString::number(b.Dali) + QLatin1Char(':') + QString::number(b.Dostali), QString::number(b.Bodu),
            b.Zapasu < 1 ? QString() : ztext::formatFloat(QStringLiteral("0.00"), double(b.Bodu) / b.Zapasu)};
}

// ---------------------------------------------------------------- tennis balance

namespace {

struct TZapasTenisu {
    int Kod = 0, Soutez = 0, D = 0, H = 0, Kolo = 0;
    bool PlayOff = false;
    double Datum = 0;
    QByteArray Koment;
};

std::vector<TZapasTenisu> zapasyTenisu(zdb::Database& db, const QString& tabulka, const QString& kde,
                                       const QVariantList& parametry, int limit = 0)
{
    TDotaz q(db,
             QStringLiteral("SELECT KodZapasu, Soutez, KodDom, KodHos, Kolo, PlayOff, Datum, Koment "
                            "FROM %1 WHERE %2 ORDER BY Datum, Cas, KodZapasu%3")
                 .arg(zdb::Database::quoted(tabulka), kde,
                      limit > 0 ? QStringLiteral(" LIMIT ") + QString::number(limit) : QString()),
             parametry);
    std::vector<TZapasTenisu> v;
    while (q.dalsi()) {
        TZapasTenisu z;
        z.Kod = q.cislo(0);
        z.Soutez = q.cislo(1);
        z.D = q.cislo(2);
        z.H = q.cislo(3);
        z.Kolo = q.cislo(4);
        z.PlayOff = q.cislo(5) != 0;
        z.Datum = q.realne(6);
        z.Koment = q.bajty(7);
        v.push_back(std::move(z));
    }
    return v;
}

bool jeKvalifikace(zdb::Database& db, int soutez)
{
    return RozbalJeKval(db.scalar(QStringLiteral("SELECT JeKval FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez}).toInt())
               .Vazba == 2;
}

}  // namespace

std::vector<TRadekTenisu> BilanceTenisuHrace(int sezona, int hrac,
                                            const std::function<int(int souper, double den)>& misto)
{
    std::vector<TRadekTenisu> radky;
    if (!Ses().Data)
        return radky;
    zdb::Database& db = Ses().Data->DBZon;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodSport, SoutKval, JeKval, Liga, Sout, Sezona, MinDatum "
                                                 "FROM Souteze WHERE \"Kod souteze\" = ?1"));
    sqlite3_bind_int(st, 1, sezona);
    const bool nalezena = sqlite3_step(st) == SQLITE_ROW;
    const int sport = nalezena ? sqlite3_column_int(st, 0) : 0;
    const int soutKval = nalezena ? sqlite3_column_int(st, 1) : 0;
    const bool kvalifikace = nalezena && RozbalJeKval(sqlite3_column_int(st, 2)).Vazba == 2;
    const int liga = nalezena ? sqlite3_column_int(st, 3) : 0, sout = nalezena ? sqlite3_column_int(st, 4) : 0;
    const int rocnik = nalezena ? sqlite3_column_int(st, 5) : 0;
    const double start = nalezena ? std::floor(sqlite3_column_double(st, 6)) : 0;
    sqlite3_reset(st);
    if (!nalezena)
        return radky;
    const int loni = CompetitionSeasonCode(Ses(), liga, sout, rocnik - 1);
    // A qualifying competition swaps the two, so the "Q" section always holds qualifying matches.
    const int spojena = kvalifikace ? loni : soutKval;
    const int minuly = kvalifikace ? soutKval : loni;
    const QString tabulka = MatchTableOfSport(Ses(), sport);

    auto oddil = [&](int soutez, double datum, const QString& predpona) {
        TRadekTenisu r;
        r.Oddil = true;
        r.Text[0] = predpona + CompetitionName(Ses(), soutez);
        r.Text[1] = ztext::formatDate(datum);
        radky.push_back(r);
    };
    auto zapas = [&](const TZapasTenisu& z, bool q) {
        TRadekTenisu r;
        r.Zapas = z.Kod;
        const bool vyhral = z.D == hrac;  // the winner is stored at home
        const int souper = vyhral ? z.H : z.D;
        r.Text[0] = (vyhral ? QStringLiteral("+") : QStringLiteral("-")) + TeamName(Ses(), souper);
        const QString sety = SetScoresText(z.Koment, sport);
        r.Text[1] = vyhral ? sety : SwapScoreNumbers(sety);
        r.Text[2] = (q ? QStringLiteral("Q") : QString()) + RoundAbbrev(z.Kolo, z.PlayOff, ReadMatchBlobValue(z.Koment));
        const int p = misto ? misto(souper, z.Datum - 1) : 0;
        if (p > 0)
            r.Text[3] = QString::number(p);
        radky.push_back(r);
    };
    auto turnaj = [&](int soutez, bool q) {
        if (soutez <= 0)
            return;
        bool prvni = true;
        for (const TZapasTenisu& z : zapasyTenisu(db, tabulka, QStringLiteral("Soutez = ?1 AND (KodDom = ?2 OR KodHos = ?2)"),
                                                  {soutez, hrac})) {
            if (prvni)
                oddil(soutez, z.Datum, QString());
            prvni = false;
            zapas(z, q);
        }
    };
    turnaj(spojena, true);
    turnaj(minuly, false);

    // The following tournament: matches after the start day and before start + 50 days,
    // outside both tournaments above.
    const QString okno = QStringLiteral(" AND Datum >= ?2 AND Datum < ?3 AND Soutez <> ?4 AND Soutez <> ?5");
    const QVariantList param{hrac, start + 1, start + 50, spojena, minuly};
    std::vector<TZapasTenisu> finale =
        zapasyTenisu(db, tabulka, QStringLiteral("KodDom = ?1 AND Kolo = -1") + okno, param, 1);
    const std::vector<TZapasTenisu> prohra = zapasyTenisu(db, tabulka, QStringLiteral("KodHos = ?1") + okno, param, 1);
    if (!finale.empty() && (prohra.empty() || finale[0].Datum <= prohra[0].Datum)) {
        oddil(finale[0].Soutez, finale[0].Datum, QStringLiteral("++"));
        zapas(finale[0], jeKvalifikace(db, finale[0].Soutez));
    } else if (!prohra.empty()) {
        oddil(prohra[0].Soutez, prohra[0].Datum, QString());
        zapas(prohra[0], jeKvalifikace(db, prohra[0].Soutez));
    }
    return radky;
}

// ---------------------------------------------------------------- the tipping window's balance

namespace {
const char* const NazvyRadku[7] = {"", "Celkem", "-před rokem", "-min.sezóna", "", "-před rokem", "-min.sezóna"};

void naplnMrizku(StringGrid* g, const StatistikaProstredi (&b)[3][3], int prostredi, const QString& datum,
                 const int (&poradi)[3], bool domaci)
{
    g->setColCount(7);
    g->setRowCount(7);
    g->setFixedRows(1);
    const int sirky[7] = {68, 25, 70, 50, 25, 35, 20};
    for (int c = 0; c < 7; ++c)
        g->setColWidth(c, sirky[c]);
    g->setRowTexts(0, {domaci ? datum : QString(), QStringLiteral("Z"), QStringLiteral("Bilance"), QStringLiteral("Skóre"),
                       QStringLiteral("B"), QStringLiteral("B/Záp"), QStringLiteral("#")});
    for (int r = 1; r < 7; ++r) {
        const int obdobi = (r - 1) % 3;
        const StatistikaProstredi& s = b[obdobi][r <= 3 ? 0 : prostredi];
        QStringList t{r == 4 ? (domaci ? QStringLiteral("Doma") : QStringLiteral("Venku"))
                             : QString::fromUtf8(NazvyRadku[r])};
        t << BunkyBilance(s);
        t << (r <= 3 && poradi[obdobi] >= 1 ? QString::number(poradi[obdobi]) : QString());
        g->setRowTexts(r, t);
        g->setObject(0, r, r == 1 || r == 4 ? 111 : 0);
    }
    // The widths suit the old small font; a text that does not fit widens its column (measured
    // bold, as rows 1 and 4 are painted).
    QFont tucne = g->font();
    tucne.setBold(true);
    const QFontMetrics fm(tucne);
    int sirka = 2 * g->frameWidth();
    for (int c = 0; c < 7; ++c) {
        int w = sirky[c];
        for (int r = 0; r < 7; ++r)
            w = std::max(w, fm.horizontalAdvance(g->cells(c, r)) + 8);
        g->setColWidth(c, w);
        sirka += w;
    }
    // The window grows to show every column.
    g->setMinimumWidth(sirka);
    if (QWidget* okno = g->window(); okno && okno->width() < okno->minimumSizeHint().width())
        okno->resize(okno->minimumSizeHint().width(), okno->height());
}

// The balance window of a request: a new one, or with Bil1Okno the current one shown again.
TFBilance* oknoBilance()
{
    if (!Ses().Settings.Bil1Okno || !FBilance)
        FBilance = new TFBilance;
    FBilance->Show();
    if (!FBilance->isVisible()) {
        FBilance = new TFBilance;
        FBilance->Show();
    }
    return FBilance;
}

void naplnTenis(StringGrid* g, const std::vector<TRadekTenisu>& radky, const QString& datum)
{
    g->beginUpdate();
    g->setColCount(4);
    g->setFixedRows(1);
    g->setRowCount(1 + std::max<int>(1, int(radky.size())));
    const int sirky[4] = {120, 100, 27, 28};
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, sirky[c]);
    g->setRowTexts(0, {datum, QString(), QStringLiteral("kolo"), QStringLiteral("#")});
    g->clearRow(1);
    g->setObject(0, 1, 0);
    for (size_t i = 0; i < radky.size(); ++i) {
        const int r = int(i) + 1;
        g->setRowTexts(r, {radky[i].Text[0], radky[i].Text[1], radky[i].Text[2], radky[i].Text[3]});
        g->setObject(0, r, radky[i].Oddil ? 111 : 0);
    }
    g->endUpdate();
}

// MinZ: the last mutual match and its code for the odds on a double-click.
void ukazVzajemny(TFBilance* okno, int sezona, int domaci, double datum, int hoste)
{
    okno->MinZ->clear();
    okno->MinZTag = 0;
    QString text;
    const int zapas = PosledniVzajemnyZapas(sezona, domaci, text, datum, hoste);
    if (zapas >= 1) {
        okno->MinZ->setText(text);
        okno->MinZTag = zapas;
    }
}

}  // namespace

void TTipovani::BilancePredZapasem(int sezona, int domaci, int hoste, int kolo, bool playOff, double datum)
{
    try {
        if (sezona_.KodSport == 303 || sezona_.KodSport == 306) {
            BilanceTenisu(sezona, domaci, datum, hoste);
            if (FBilance)
                ukazVzajemny(FBilance, sezona, domaci, datum, hoste);
            return;
        }
        TCekaciKurzor kurzor;
        ProsleDatum = std::floor(EffectiveToday(Ses()));
        TFBilance* okno = oknoBilance();
        const TBilancePredZapasem v =
            SpoctiBilanciPredZapasem(sezona, domaci, hoste, kolo, playOff, datum, sezonaBool("Kola"), ProsleDatum);
        ProsleDatum = v.ProsleDatum;
        okno->LD->setText(TeamName(Ses(), domaci));
        okno->LH->setText(TeamName(Ses(), hoste));
        okno->setCaption(QStringLiteral("Bilance před zápasem"));
        auto mista = [&](int tym, int (&p)[3]) {
            p[0] = VratPoradiTymu(Ses(), sezona, tym, datum - 1, kolo - 1, true);
            p[1] = v.MinulaSezona > 0 ? VratPoradiTymu(Ses(), v.MinulaSezona, tym, v.ProsleDatum, kolo, true) : 0;
            p[2] = v.MinulaSezona > 0 ? VratPoradiTymu(Ses(), v.MinulaSezona, tym, datum, kolo, true) : 0;
        };
        int pd[3] = {}, ph[3] = {};
        mista(domaci, pd);
        mista(hoste, ph);
        naplnMrizku(okno->BD, v.Dom, 1, ztext::formatDate(datum), pd, true);
        naplnMrizku(okno->BH, v.Hos, 2, ztext::formatDate(datum), ph, false);
        ukazVzajemny(okno, sezona, domaci, datum, hoste);
    } catch (const std::exception& e) {
        // Quietly ended for the user; what was filled stays.
        qCWarning(lcTipovani) << "balance before the match:" << e.what();
    } catch (...) {
        qCWarning(lcTipovani) << "balance before the match failed";
    }
}

void TTipovani::BilanceTenisu(int sezona, int hracA, double datum, int hracB)
{
    TFBilance* okno = oknoBilance();
    okno->LD->setText(TeamName(Ses(), hracA));
    okno->LH->setText(TeamName(Ses(), hracB));
    okno->setCaption(QStringLiteral("Bilance: minulý ročník + poslední zápas na následujícím turnaji"));
    auto misto = [sezona](int souper, double den) { return VratPoradiTymu(Ses(), sezona, souper, den, 0, true); };
    // Each grid is laid out afresh first, so a failure leaves no rows of an earlier balance.
    naplnTenis(okno->BD, {}, ztext::formatDate(datum));
    naplnTenis(okno->BH, {}, QString());
    try {
        naplnTenis(okno->BD, BilanceTenisuHrace(sezona, hracA, misto), ztext::formatDate(datum));
        naplnTenis(okno->BH, BilanceTenisuHrace(sezona, hracB, misto), QString());
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "tennis balance:" << e.what();
    } catch (...) {
        qCWarning(lcTipovani) << "tennis balance failed";
    }
}

void TTipovani::Bilance4Click()
{
    const TLosRadek* r = AktualniRadek();
    if (!r)
        return;
    BilancePredZapasem(sezona_.Kod, r->Prohozeno ? r->KodHos : r->KodDom, r->Prohozeno ? r->KodDom : r->KodHos,
                       TabLos.field(QStringLiteral("Kolo")).asInt(), TabLos.field(QStringLiteral("PlayOff")).asBool(),
                       r->Datum);
}

void TTipovani::Analzazpasu3Click()
{
    if (const TLosRadek* r = AktualniRadek())
        OtevriAnalyzuZapasu(sezona_.Kod, r->KodZapasu);
}

namespace {
const TRadekZapasu* radekSeznamu(QListView* seznam)
{
    const auto* model = seznam ? qobject_cast<TModelZapasu*>(seznam->model()) : nullptr;
    const TRadekZapasu* r = model ? model->Radek(seznam->currentIndex().row()) : nullptr;
    return r && r->Pom == 2 ? r : nullptr;
}
}  // namespace

void TTipovani::BilanceSeznamu(QListView* seznam)
{
    if (const TRadekZapasu* r = radekSeznamu(seznam))
        BilancePredZapasem(r->Soutez, r->D, r->H, KoloBezCasu(r->Kolo), r->PlayOff, r->Datum);
}

void TTipovani::AnalyzaSeznamu(QListView* seznam)
{
    if (const TRadekZapasu* r = radekSeznamu(seznam))
        OtevriAnalyzuZapasu(r->Soutez, r->KodZapasu);
}

void TTipovani::SZapClick()
{
    const TLosRadek* r = AktualniRadek();
    const int kolo = r ? TabLos.field(QStringLiteral("Kolo")).asInt() : 0;
    const bool playOff = r && TabLos.field(QStringLiteral("PlayOff")).asBool();
    const int sezona = r ? TabLos.field(QStringLiteral("Soutez")).asInt() : sezona_.Kod;
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d > 0 && h > 0)
        BilancePredZapasem(sezona > 0 ? sezona : sezona_.Kod, d, h, kolo, playOff,
                           double(QDate(1899, 12, 30).daysTo(DoDatumu->date())));
    SZap->setChecked(false);
}

void TTipovani::vytvorBilanci()
{
    connect(Bilance4, &QAction::triggered, this, [this] { Bilance4Click(); });
    connect(Analzazpasu3, &QAction::triggered, this, [this] { Analzazpasu3Click(); });
    // "Bilans" and "Analiza spotkania" head the popups of the three match lists.
    const struct {
        QListView* seznam;
        const char *bilance, *analyza;
    } seznamy[] = {{MDom, "Bilance1", "Analza1"}, {MHos, "Bilance2", "Analzazpasu1"}, {MSpolu, "Bilance3", "Analzazpasu2"}};
    for (const auto& s : seznamy) {
        auto* menu = s.seznam ? s.seznam->findChild<QMenu*>(s.seznam->objectName() + QStringLiteral("Menu")) : nullptr;
        if (!menu)
            continue;
        QAction* prvni = menu->actions().value(0);
        auto* bilance = new QAction(QStringLiteral("Bilans"), menu);
        bilance->setObjectName(QString::fromLatin1(s.bilance));
        auto* analyza = new QAction(QStringLiteral("Analiza spotkania"), menu);
        analyza->setObjectName(QString::fromLatin1(s.analyza));
        menu->insertActions(prvni, {bilance, analyza});
        if (prvni)
            menu->insertSeparator(prvni);
        QListView* v = s.seznam;
        connect(bilance, &QAction::triggered, this, [this, v] { BilanceSeznamu(v); });
        connect(analyza, &QAction::triggered, this, [this, v] { AnalyzaSeznamu(v); });
    }
    // "B" beside the date of the pair on page "Przeciwnicy".
    SZap = new QToolButton(StrSouperi);
    SZap->setObjectName(QStringLiteral("SZap"));
    SZap->setText(QStringLiteral("B"));
    SZap->setToolTip(QStringLiteral("Bilans"));
    SZap->setCheckable(true);
    connect(SZap, &QToolButton::clicked, this, [this] { SZapClick(); });
    auto* strana = qobject_cast<QBoxLayout*>(StrSouperi->layout());
    auto* pary = strana && strana->count() > 0 ? qobject_cast<QBoxLayout*>(strana->itemAt(0)->layout()) : nullptr;
    if (pary)
        pary->insertWidget(pary->indexOf(DoDatumu) + 1, SZap);
}

TTipovani* OtevriAnalyzuZapasu(int sezona, int zapas)
{
    if (!Ses().Data)
        return nullptr;
    // The second window loads its season afresh on the match.
    TTipovani* druhe = OtevriTipovani(Tipovani2FormNumber, Ses().Data->SoutPom1, sezona, zapas, true, true);
    if (!druhe)
        return nullptr;
    QCoreApplication::processEvents();
    TTipovani* prvni = ExistingFormAs<TTipovani>(TipovaniFormNumber);
    if (!prvni || prvni == druhe)
        return druhe;
    // Stacked: the first on top, each at most half the screen high, the second below it; both
    // at the smaller left edge with the larger width.
    const QScreen* obrazovka = prvni->screen() ? prvni->screen() : QGuiApplication::primaryScreen();
    const QRect s = obrazovka ? obrazovka->availableGeometry() : QRect(0, 0, 1024, 768);
    for (TTipovani* w : {prvni, druhe})
        if (w->height() > s.height() / 2)
            w->resize(w->width(), s.height() / 2);
    const int vlevo = std::min(prvni->x(), druhe->x());
    const int sirka = std::max(prvni->width(), druhe->width());
    prvni->move(vlevo, s.top());
    prvni->resize(sirka, prvni->height());
    druhe->move(vlevo, s.top() + prvni->frameGeometry().height() + 1);
    druhe->resize(sirka, druhe->height());
    return druhe;
}
