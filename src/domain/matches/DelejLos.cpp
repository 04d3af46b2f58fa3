/*
 * Builds a round-robin draw and writes it as matches. SestavBergera pairs the numbered teams round
 * by round through BergerovoKolo and fills in dates and times; its list feeds both NahledLosu and
 * VytvorZapasyLosu, so preview and stored matches agree. It does not check the team numbers
 * itself, so CislaLosuPlatna has to pass first. Rounds are addressed by an index from 1, which is
 * also the index into the dates, round numbers and times of TKolaLosu.
 */
#include "domain/matches/DelejLos.h"

#include "domain/matches/ZapasPole.h"
#include "domain/matches/ZapasUkladani.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QSet>

#include <cmath>
#include <cstdlib>

using namespace zapaspole;

namespace {

constexpr int MaxKol = 150;
constexpr int MaxTymu = 256;

}  // namespace

bool CasZTextu(const QString& text, double& cas)
{
    const QStringList casti = text.trimmed().split(QLatin1Char(':'));
    if (casti.size() < 2 || casti.size() > 3)
        return false;
    // With only two parts, as in "18:30", the seconds stay 0. Whether the numbers form a real time
    // is left to tryEncodeTime.
    int hms[3] = {0, 0, 0};
    for (int i = 0; i < casti.size(); ++i) {
        bool ok = false;
        hms[i] = casti[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return ztext::tryEncodeTime(hms[0], hms[1], hms[2], 0, cas);
}

int CisloVKruhu(int x, int k)
{
    // Lifts a negative x into range first, because % keeps the sign in C++. With k = 5, -1 gives
    // 4, 0 gives 5 and 7 gives 2. The k > 0 test keeps the loop from running on when adding k
    // would not raise x.
    while (x < 0 && k > 0)
        x += k;
    if (k == 0)
        return 0;
    const int r = std::abs(x % k);
    return r == 0 ? k : r;
}

QVector<QPair<int, int>> BergerovoKolo(int n, int mamKol, int i)
{
    QVector<QPair<int, int>> v;
    if (n < 2 || mamKol < 1 || i < 1)
        return v;
    const int h = n / 2;
    // The pivot moves by h every round.
    int c = 1;
    // For n = 6 the step is 3 within 1..5, so rounds 1 to 5 get the pivots 1, 4, 2, 5, 3, each
    // number once.
    for (int j = 1; j < i; ++j)
        c = CisloVKruhu(c + h, n - 1);
    // Number of finished cycles: with 5 rounds per cycle, rounds 1 to 5 give 0 and 6 to 10 give 1.
    // The pairing with n takes its venue from the parity of i instead, which also flips between
    // cycles because mamKol is odd.
    const int q = (i - 1) / mamKol;
    v << (i % 2 == 1 ? qMakePair(c, n) : qMakePair(n, c));
    for (int k = 1; k <= h - 1; ++k) {
        // The remaining pairs lie mirrored around the pivot. For n = 6 in round 1 that gives 2-5
        // and 3-4 beside 1-6.
        const int a = CisloVKruhu(c + k, n - 1), b = CisloVKruhu(c - k, n - 1);
        v << (q % 2 == 0 ? qMakePair(a, b) : qMakePair(b, a));
    }
    return v;
}

double DatumDleDomacihoDne(double datum, int d, bool* posunuto)
{
    if (posunuto)
        *posunuto = false;
    if (d < 1 || d > 7)
        return datum;
    // Weekday 1 Sunday .. 7 Saturday.
    const int w = ztext::dayToDate(std::floor(datum)).dayOfWeek() % 7 + 1;
    int posun = 0;
    // The second half of each test joins the ends of the week: home day 7 with a Sunday date moves
    // back to Saturday. A date two or more days away from the home day stays.
    if (w == d + 1 || (w == 1 && d == 7))
        posun = -1;
    else if (w == d - 1 || (w == 7 && d == 1))
        posun = 1;
    if (posunuto)
        *posunuto = posun != 0;
    return datum + posun;
}

bool CislaLosuPlatna(const QVector<TTymLosu>& tymy, int kol)
{
    QSet<int> cisla;
    int tymu = 0;
    for (const TTymLosu& t : tymy)
        if (t.Cislo != 0) {
            ++tymu;
            cisla.insert(t.Cislo);
        }
    // A set smaller than the count means that a number was given twice. Teams with number 0 are
    // left out of both.
    if (tymu > MaxTymu || kol > MaxKol || cisla.size() != tymu)
        return false;
    // Distinct numbers that all lie in 1..tymu must use each value once, so no separate search for
    // gaps is needed: 1, 2, 4 for three teams fails at 4.
    for (int c : cisla)
        if (c < 1 || c > tymu)
            return false;
    return true;
}

QVector<TZapasLosu> SestavBergera(const QVector<TTymLosu>& tymy, const TKolaLosu& kola)
{
    QVector<TZapasLosu> v;
    int tymu = 0;
    // Holds pointers into tymy, which are valid only while that vector lives unchanged; the result
    // copies codes and names out of them.
    QHash<int, const TTymLosu*> podleCisla;
    for (const TTymLosu& t : tymy)
        if (t.Cislo > 0) {
            ++tymu;
            podleCisla.insert(t.Cislo, &t);
        }
    // An odd number of teams is rounded up with a number nobody holds: 5 teams are drawn as 6, and
    // whoever meets 6 has the bye.
    const int n = tymu + tymu % 2;
    // Element 0 of Datumy is unused, so its last index is size - 1. An empty list gives -1 and no
    // round is produced.
    const int kol = std::min<int>(kola.Kol, int(kola.Datumy.size()) - 1);
    for (int i = std::max(1, kola.VytvoritOd); i <= kol; ++i) {
        for (const auto& [dom, hos] : BergerovoKolo(n, kola.MamKol, i)) {
            TZapasLosu z;
            z.Index = i;
            z.Kolo = kola.Kola.value(i);
            z.Datum = kola.Datumy.value(i);
            if (dom > tymu || hos > tymu) {
                const TTymLosu* jiny = podleCisla.value(dom > tymu ? hos : dom);
                if (!jiny)
                    continue;
                // The bye line keeps the round's plain date; home day and own time apply only to
                // real matches.
                z.Volno = true;
                z.Domaci = jiny->Kod;
                z.JmenoDomaci = jiny->Jmeno;
                v << z;
                continue;
            }
            const TTymLosu* d = podleCisla.value(dom);
            const TTymLosu* h = podleCisla.value(hos);
            if (!d || !h)
                continue;
            z.Domaci = d->Kod;
            z.Hoste = h->Kod;
            z.JmenoDomaci = d->Jmeno;
            z.JmenoHoste = h->Jmeno;
            // The move depends on the home team, so matches of one round can end up on different
            // dates.
            z.Datum = DatumDleDomacihoDne(z.Datum, d->Den, &z.Posunuto);
            if (kola.MuzuCas) {
                z.Cas = kola.Casy.value(i);
                if (!d->Cas.trimmed().isEmpty()) {
                    z.Cas = d->Cas.trimmed();
                    z.VlastniCas = true;
                }
            }
            v << z;
        }
    }
    return v;
}

QStringList NahledLosu(const QVector<TZapasLosu>& zapasy, const TKolaLosu& kola)
{
    QStringList radky;
    int index = -1;
    for (const TZapasLosu& z : zapasy) {
        if (z.Index != index) {
            if (index >= 0)
                radky << QString();
            index = z.Index;
            QString h = QString::number(kola.Kola.value(index)) + QStringLiteral(". kolo   ")
                        + ztext::formatDate(kola.Datumy.value(index));
            if (kola.MuzuCas)
                h += QStringLiteral(", ") + kola.Casy.value(index);
            radky << h;
        }
        if (z.Volno) {
            radky << QStringLiteral("   ") + z.JmenoDomaci + QStringLiteral(" - nehraje");
            continue;
        }
        QString r = QStringLiteral("   ") + z.JmenoDomaci + QStringLiteral(" - ") + z.JmenoHoste;
        if (z.VlastniCas)
            r = z.Cas + QStringLiteral(", ") + r;
        // The date is put in front after the time, so a line with both reads date, time, names.
        if (z.Posunuto) {
            const QDate d = ztext::dayToDate(std::floor(z.Datum));
            r = QStringLiteral("%1.%2., ").arg(d.day()).arg(d.month()) + r;
        }
        radky << r;
    }
    if (index >= 0)
        radky << QString();
    return radky;
}

int VytvorZapasyLosu(TUkladaniZapasu& u, int soutez, const QVector<TZapasLosu>& zapasy)
{
    // Filtered beforehand because PridejHromadne gets a row count and hands back an index: i
    // counts the played matches, not the items of zapasy.
    QVector<const TZapasLosu*> hrane;
    for (const TZapasLosu& z : zapasy)
        if (!z.Volno)
            hrane << &z;
    return u.PridejHromadne(soutez, int(hrane.size()), [&](zdb::Table& t, int i) {
        const TZapasLosu& z = *hrane[i];
        t.field(fKodDom).setInt(z.Domaci);
        t.field(fKodHos).setInt(z.Hoste);
        if (z.PlayOff)
            t.field(fPlayOff).setBool(true);
        t.field(fKolo).setInt(z.Kolo);
        // Only the whole day goes into the date field; the time of day has its own field.
        t.field(fDatum).setFloat(std::floor(z.Datum));
        double cas = 0;
        // A time that does not read leaves the match without one.
        if (!z.Cas.trimmed().isEmpty() && CasZTextu(z.Cas, cas))
            t.field(fCas).setFloat(cas);
    });
}

QString CasHNN(double cas)
{
    // Rounding can reach 1440 minutes, so the remainder turns 23:59:40 into 0:00 instead of 24:00.
    // A value of 0.75 gives 1080 minutes, hence 18:00.
    const int minut = int(std::lround((cas - std::floor(cas)) * 24 * 60)) % (24 * 60);
    return QStringLiteral("%1:%2").arg(minut / 60).arg(minut % 60, 2, 10, QLatin1Char('0'));
}
