/*
 * Turns season data and the clock into the short texts, codes and day windows of the main window,
 * and keeps the tree options in an ini file. NactiZapasySezony reads one season's matches and
 * counts the missing results, which is the input TextKdyZapasy needs; that function finds the
 * first match not yet begun and either describes its day or leaves the text to TextCasZapasu as a
 * countdown. A period filter goes through ObdobiFiltru and then ObdobiNabidky to become dates and
 * times. Dates are day numbers whose fraction is the time of day, and nothing is remembered
 * between calls.
 */
#include "app/UvodniStav.h"

#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QFileInfo>
#include <cmath>

namespace {

// One second as a part of a day. Half of it is added before a date-time is cut to its day, to
// absorb the rounding error of summed fractions.
const double Sekunda = 1.0 / 86400.0;

QString hhnn(double t)
{
    const QDateTime d = ztext::fromDayNumber(t);
    return d.time().toString(QStringLiteral("hh:mm"));
}

// "Dnes", "Včera", "Předevčírem" or "Hráno  " and the day as `datum` writes it.
QString slovaMinula(double den, double dnes, const QString& datum)
{
    if (den == dnes)
        return QStringLiteral("Dnes");
    if (den == dnes - 1)
        return QStringLiteral("Včera");
    if (den == dnes - 2)
        return QStringLiteral("Předevčírem");
    return QStringLiteral("Hráno  ") + datum;
}

QString dm(double den)
{
    const QDate d = ztext::dateFromDayNumber(den);
    return QStringLiteral("%1.%2.").arg(d.day()).arg(d.month());
}

// The local moment of a match: a kick-off time stored in Central European time moves by the
// zone shift, a date without a time stays on its day in every zone.
double mistniCas(const TZapasSezony& z, double posun)
{
    return z.MaCas ? z.Datum + z.Cas + posun : z.Datum;
}

QString kolaText(int n, const QString& pred2az4, const QString& jinak)
{
    if (n == 1)
        return QStringLiteral(", odehráno 1 kolo");
    if (n >= 2 && n <= 4)
        return QStringLiteral(", %1 %2 kola").arg(pred2az4).arg(n);
    return QStringLiteral(", %1 %2 kol").arg(jinak).arg(n);
}

}  // namespace

// The matches have to come in order of date and time: the walk stops at the first one that has not
// begun and treats it as the next match, and the last element is read as the end of the season.
TKdyZapasy TextKdyZapasy(const std::vector<TZapasSezony>& zapasy, bool kola, int chybi, double ted, double posun)
{
    TKdyZapasy r;
    const double dnes = std::floor(ted);
    const size_t n = zapasy.size();
    if (n == 0) {
        r.Text = QStringLiteral("Nezadány žádné zápasy");
        return r;
    }
    // Walk to the first match that has not begun, counting the rounds played on the way.
    int odehranoKol = 0;
    size_t i = 0;
    for (; i < n; ++i) {
        const TZapasSezony& z = zapasy[i];
        // A match of today without a time never counts as begun, so it stops the walk and gives
        // "DNES !" for the whole day.
        const bool zacal = z.Datum < dnes || (z.Datum == dnes && z.MaCas && z.Datum + z.Cas < ted);
        if (!zacal)
            break;
        // Holds the highest round number passed, not a count of rounds. A round is noted when a
        // played match is followed by another of the same round: for rounds 1, 1, 2, 2, 3 with the
        // first four begun and played the result is 2.
        if (z.Odehrano && z.Kolo > odehranoKol && i + 1 < n && zapasy[i + 1].Kolo == z.Kolo)
            odehranoKol = z.Kolo;
    }

    if (i < n) {
        const TZapasSezony& z = zapasy[i];
        if (z.MaCas) {
            // Full date-times, so a match earlier today than now never counts down.
            const double kdy = z.Datum + z.Cas;
            // The countdown runs for a later match of today, or for one of tomorrow before 08:30.
            // A match tomorrow at 02:00 is therefore counted down, while one at 18:00 gets the
            // "Zítra v" text.
            if ((z.Datum == dnes && kdy >= ted) || (z.Datum == dnes + 1 && z.Cas < 8.5 / 24.0)) {
                r.CountdownActive = true;
                r.CasDalsihoZapasu = kdy;
            }
        }
        if (r.CountdownActive) {
            r.Text = TextCasZapasu(r.CasDalsihoZapasu, posun, ted);
            return r;
        }
        const double T = mistniCas(z, posun);
        // A day plus 23/24 plus a shift of 1/24 may come out a hair under the next whole number,
        // and a plain floor would then name the day before. The half second lifts it over.
        const double den = std::floor(T + Sekunda / 2);
        if (den == dnes)
            r.Text = QStringLiteral("DNES !");
        else if (den == dnes + 1)
            r.Text = z.MaCas ? QStringLiteral("Zítra v ") + hhnn(T) : QStringLiteral("Zítra");
        else if (den == dnes + 2)
            r.Text = z.MaCas ? QStringLiteral("Pozítří v ") + hhnn(T) : QStringLiteral("Pozítří");
        else if (den > dnes && z.Datum <= dnes + 7)
            r.Text = QStringLiteral("Za %1 dnů").arg(static_cast<int>(den - dnes));
        else if (den > dnes)
            r.Text = QStringLiteral("Hraje se ") + dm(den);
        else
            r.Text = slovaMinula(den, dnes, dm(den));

        const int N = z.Kolo;
        if (N > 0 && kola && chybi > 0) {
            const TZapasSezony& posl = zapasy[n - 1];
            const int L = posl.Kolo;
            // Rounds left, the coming one included: with the next match in round 28 and the last
            // in round 30 this is 3, shown as "do konce 3 kola". Above ten, or when the season
            // ends with a play-off, the rounds already played are shown instead.
            const int zbyva = L - N + 1;
            if (L > N && zbyva <= 10 && !posl.PlayOff)
                r.Text += QStringLiteral(", do konce %1 kol").arg(zbyva) + (zbyva >= 2 && zbyva <= 4 ? QStringLiteral("a") : QString());
            else if (L > 0 && odehranoKol > 0)
                r.Text += kolaText(odehranoKol, QStringLiteral("odehrána"), QStringLiteral("odehráno"));
        }
        return r;
    }

    const TZapasSezony& posl = zapasy[n - 1];
    const double T = mistniCas(posl, posun);
    r.Text = slovaMinula(std::floor(T + Sekunda / 2), dnes, ztext::formatDate(posl.Datum));
    if (chybi > 0)
        r.Text += QStringLiteral(" (chybí %1 výsledků)").arg(chybi);
    else
        r.Text += QStringLiteral(" (vše odehráno)");
    return r;
}

QString TextCasZapasu(double casZapasu, double posun, double ted)
{
    const double start = casZapasu + posun;
    const qint64 zbyva = std::llround((start - ted) * 86400.0);
    if (zbyva <= 0) {
        const QTime t = ztext::fromDayNumber(start).time();
        return QStringLiteral("Zápas začal ve %1:%2").arg(t.hour()).arg(t.minute(), 2, 10, QLatin1Char('0'));
    }
    // The seconds are split into whole units and the largest one that is not zero picks the text:
    // 3725 s gives 1 h 2 min, "Za 1:02 hod.", and 125 s gives "Za 2 minut".
    const qint64 hodin = zbyva / 3600, minut = zbyva % 3600 / 60, sekund = zbyva % 60;
    if (hodin != 0)
        return QStringLiteral("Za %1:%2 hod.").arg(hodin).arg(minut, 2, 10, QLatin1Char('0'));
    if (minut != 0)
        return QStringLiteral("Za %1 minut").arg(minut);
    return QStringLiteral("Za %1 sekund").arg(sekund);
}

// Replaces the table's index and range and moves its row. The range is cancelled at the end, but
// the table stays open on ISoutez, so a caller that needs another order has to set it again.
std::vector<TZapasSezony> NactiZapasySezony(zdb::Table& t, int soutez, int& chybi)
{
    std::vector<TZapasSezony> v;
    chybi = 0;
    if (!t.active())
        t.open();
    t.setIndexName(QStringLiteral("ISoutez"));
    t.setRange({soutez}, {soutez});
    const zdb::Field& fDatum = t.field(QStringLiteral("Datum"));
    const zdb::Field& fCas = t.field(QStringLiteral("Cas"));
    const zdb::Field& fKolo = t.field(QStringLiteral("Kolo"));
    const zdb::Field& fOdehrano = t.field(QStringLiteral("Odehrano"));
    const zdb::Field& fPlayOff = t.field(QStringLiteral("PlayOff"));
    for (t.first(); !t.eof(); t.next()) {
        TZapasSezony z;
        z.Datum = std::floor(fDatum.asFloat());
        z.MaCas = !fCas.isNull();
        // Only the fraction is kept, because callers add Cas to Datum and a whole day left in it
        // would be counted twice.
        z.Cas = z.MaCas ? fCas.asFloat() - std::floor(fCas.asFloat()) : 0;
        z.Kolo = fKolo.asInt();
        z.Odehrano = fOdehrano.asBool();
        z.PlayOff = fPlayOff.asBool();
        if (!z.Odehrano || !IsBeforeAsOfDate(Ses(), z.Datum))
            ++chybi;
        v.push_back(z);
    }
    t.cancelRange();
    return v;
}

int TipVysledku(int goluDom, int goluHos, int vysledek)
{
    if (goluDom == goluHos || AfterExtraTime(vysledek) || OnPenalties(vysledek))
        return 3;
    return goluDom > goluHos ? 1 : 5;
}

double KurzSpolu(double ted, const TSkutKursy& prvni, int tip, bool prohozeno)
{
    // Current odds from 0.9 up are taken as given; anything lower means there are none. The
    // fallback for a home win, tip 1, is K1, or K2 when the two teams are shown swapped; the draw
    // is the same either way.
    if (ted >= 0.9)
        return ted;
    switch (tip) {
    case 3: return prvni.K0;
    case 1: return prohozeno ? prvni.K2 : prvni.K1;
    case 5: return prohozeno ? prvni.K1 : prvni.K2;
    default: return 0;
    }
}

QString PriponaKurzu(double kurz)
{
    if (kurz <= 1.0001)
        return QString();
    return QStringLiteral(" ... [") + ztext::formatFloat(QStringLiteral("0.00"), kurz) + QLatin1Char(']');
}

// The last day mostly goes with 07:00, so the night's matches still belong to the day before. On a
// Wednesday (dow 3) Vikend gives today + 3 to today + 5, that is Saturday 00:00 to Monday 07:00.
// The periods of played matches end a minute before now.
TObdobi ObdobiNabidky(TObdobiNabidky polozka, const QDateTime& ted)
{
    const double dnes = ztext::toDayNumber(ted.date());
    const int dow = ted.date().dayOfWeek();   // Monday 1 .. Sunday 7
    const QString plus1 = ted.time().addSecs(60).toString(QStringLiteral("hh:mm"));
    const QString minus1 = ted.time().addSecs(-60).toString(QStringLiteral("hh:mm"));
    const QString nula = QStringLiteral("00:00"), sedm = QStringLiteral("07:00");
    using P = TObdobiNabidky;
    switch (polozka) {
    case P::Dnes: return {dnes, dnes + 1, plus1, sedm};
    case P::DnesAZitra: return {dnes, dnes + 2, plus1, sedm};
    case P::Zitra: return {dnes + 1, dnes + 2, nula, sedm};
    case P::Vikend: return {dnes + 6 - dow, dnes + 8 - dow, nula, sedm};
    case P::DoKonceTydne: return {dnes, dnes + 8 - dow, plus1, sedm};
    case P::HranoVceraDnes: return {dnes - 1, dnes, nula, minus1};
    case P::Analyza: return {dnes - 6, dnes - 1, nula, QStringLiteral("24:00")};
    case P::Vcera: return {dnes - 1, dnes - 1, nula, QStringLiteral("23:59")};
    case P::HranoDnes: return {dnes, dnes, nula, minus1};
    case P::Pristich7: return {dnes, dnes + 8, plus1, sedm};
    case P::Tyden: return {dnes + 1 - dow, dnes + 8 - dow, nula, sedm};
    case P::Pristi: return {dnes + 8 - dow, dnes + 15 - dow, nula, sedm};
    case P::Minuly: return {dnes - 6 - dow, dnes + 1 - dow, nula, sedm};
    }
    return {};
}

// When the result is false, polozka keeps the value the caller gave it.
bool ObdobiFiltru(TObdobiStromu filtr, TObdobiNabidky& polozka)
{
    using O = TObdobiStromu;
    using P = TObdobiNabidky;
    switch (filtr) {
    case O::Dnes: polozka = P::Dnes; return true;
    case O::Vcera: polozka = P::Vcera; return true;
    case O::DnesAZitra: polozka = P::DnesAZitra; return true;
    case O::Zitra: polozka = P::Zitra; return true;
    case O::Vikend: polozka = P::Vikend; return true;
    case O::HranoDnes: polozka = P::HranoDnes; return true;
    case O::Bude: polozka = P::DoKonceTydne; return true;
    case O::Pristich7: polozka = P::Pristich7; return true;
    case O::Tyden: polozka = P::Tyden; return true;
    case O::Pristi: polozka = P::Pristi; return true;
    case O::Minuly: polozka = P::Minuly; return true;
    case O::Vsechno:
    case O::Probihajici: return false;
    }
    return false;
}

namespace {
const QString Sekce = QStringLiteral("Uvod");

// pocet has to be the number of values of the enum: with 5 the stored numbers 0 to 4 are accepted
// and others fall back to def. A new enum value needs a higher pocet in NactiVolbyStromu.
template <typename E>
E vycet(const IniFile& ini, const char* klic, E def, int pocet)
{
    const int v = ini.readInteger(Sekce, QString::fromLatin1(klic), static_cast<int>(def));
    return v >= 0 && v < pocet ? static_cast<E>(v) : def;
}
}  // namespace

TUlozeneVolby NactiVolbyStromu(const QString& soubor)
{
    TUlozeneVolby r;
    if (soubor.isEmpty() || !QFileInfo(soubor).isReadable())
        return r;
    IniFile ini(soubor);
    TVolbyStromu& v = r.Volby;
    v.Pohled = vycet(ini, "Pohled", v.Pohled, 5);
    v.Obdobi = vycet(ini, "MFiltr", v.Obdobi, 13);
    v.RazeniTenisu = vycet(ini, "UstawTenis", v.RazeniTenisu, 3);
    v.JenKursy = ini.readBool(Sekce, QStringLiteral("MJenKursy"), v.JenKursy);
    // The two odds filters exclude each other on loading: with MJenKursy set, MJenAktKursy is not
    // even read.
    v.JenAktKursy = !v.JenKursy && ini.readBool(Sekce, QStringLiteral("MJenAktKursy"), v.JenAktKursy);
    v.Kancelar = ini.readInteger(Sekce, QStringLiteral("TedKancl"), v.Kancelar);
    v.Skryte = ini.readBool(Sekce, QStringLiteral("ISkryte"), v.Skryte);
    v.Dotace = ini.readBool(Sekce, QStringLiteral("MDotace"), v.Dotace);
    v.Jen1Sport = ini.readBool(Sekce, QStringLiteral("Jen1Sport"), v.Jen1Sport);
    v.ZobrTen = ini.readBool(Sekce, QStringLiteral("MZobrTen"), v.ZobrTen);
    v.TenPov = ini.readBool(Sekce, QStringLiteral("MTenPov"), v.TenPov);
    v.T1S = ini.readBool(Sekce, QStringLiteral("T1S"), v.T1S);
    r.SirkaPanelu = std::max(0, ini.readInteger(Sekce, QStringLiteral("SirkaPZobrazeni"), 0));
    return r;
}

// Keys and number forms have to match NactiVolbyStromu, since enums are stored by their position.
// An empty file name returns false without writing; otherwise the result is that of the save.
bool UlozVolbyStromu(const QString& soubor, const TUlozeneVolby& r)
{
    if (soubor.isEmpty())
        return false;
    IniFile ini(soubor);
    const TVolbyStromu& v = r.Volby;
    ini.writeInteger(Sekce, QStringLiteral("Pohled"), static_cast<int>(v.Pohled));
    ini.writeInteger(Sekce, QStringLiteral("MFiltr"), static_cast<int>(v.Obdobi));
    ini.writeInteger(Sekce, QStringLiteral("UstawTenis"), static_cast<int>(v.RazeniTenisu));
    ini.writeBool(Sekce, QStringLiteral("MJenKursy"), v.JenKursy);
    ini.writeBool(Sekce, QStringLiteral("MJenAktKursy"), v.JenAktKursy);
    ini.writeInteger(Sekce, QStringLiteral("TedKancl"), v.Kancelar);
    ini.writeBool(Sekce, QStringLiteral("ISkryte"), v.Skryte);
    ini.writeBool(Sekce, QStringLiteral("MDotace"), v.Dotace);
    ini.writeBool(Sekce, QStringLiteral("Jen1Sport"), v.Jen1Sport);
    ini.writeBool(Sekce, QStringLiteral("MZobrTen"), v.ZobrTen);
    ini.writeBool(Sekce, QStringLiteral("MTenPov"), v.TenPov);
    ini.writeBool(Sekce, QStringLiteral("T1S"), v.T1S);
    ini.writeInteger(Sekce, QStringLiteral("SirkaPZobrazeni"), r.SirkaPanelu);
    return ini.save();
}
