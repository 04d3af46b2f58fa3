// Series file records field by field.
#include "domain/series/SerieSoubor.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr int LinieSouboru = 30;  // the file keeps the goal lines -2..30

// Walks the file's fields in order; `f(pointer, size, isInt)` copies one field.
template <class R, class F>
void eachField(R& r, F f)
{
    auto ints = [&f](auto* p, int n) {
        for (int i = 0; i < n; ++i)
            f(&p[i], 4, true);
    };
    auto t = [&f](auto& s) { f(s.B, 9, false); };
    ints(&r.Kod, 1);
    ints(r.Zapasu, 3);
    t(r.Sudy); t(r.Lichy); t(r.Vyher); t(r.Remiz); t(r.Proher); t(r.VyherP); t(r.ProherP);
    t(r.NeVyher); t(r.NeRemiz); t(r.NeProher); t(r.DaliGol); t(r.DostaliGol); t(r.NeDaliGol);
    t(r.NeDostaliGol); t(r.G12); t(r.G34); t(r.G56);
    for (int i = -2; i <= LinieSouboru; ++i) {
        t(r.PresneG[i]);
        t(r.PodGolu[i]);
        t(r.NadGolu[i]);
    }
    t(r.PrvniGol); t(r.H01); t(r.H02); t(r.H10); t(r.H20); t(r.HV1); t(r.HP1);
    ints(r.ChybiCastiHry, 3);
    ints(r.ChybiStrelci, 3);
    for (auto* c : {&r.CastVyhra, &r.CastRemiza, &r.CastProhra, &r.CastNeVyhra, &r.CastNeRemiza, &r.CastNeProhra})
        f(c->B, 72, false);
    t(r.PolDD); t(r.PolDR); t(r.PolDH); t(r.PolRD); t(r.PolRR); t(r.PolRH); t(r.PolHD); t(r.PolHR); t(r.PolHH);
    t(r.PZDD); t(r.PZDR); t(r.PZDH); t(r.PZRD); t(r.PZRR); t(r.PZRH); t(r.PZHD); t(r.PZHR); t(r.PZHH);
    ints(&r.Soutez, 1);
    ints(r.Dali, 21);
    ints(r.Dostali, 21);
}

}  // namespace

void SerieZaznamDoBajtu(const TTymSerieZaznam& r, char* out)
{
    int at = 0;
    eachField(r, [&](const void* p, int n, bool isInt) {
        if (isInt)
            qToLittleEndian<qint32>(*static_cast<const qint32*>(p), out + at);
        else
            std::memcpy(out + at, p, size_t(n));
        at += n;
    });
}

void SerieZaznamZBajtu(const char* in, TTymSerieZaznam& r)
{
    r = TTymSerieZaznam{};
    int at = 0;
    eachField(r, [&](void* p, int n, bool isInt) {
        if (isInt)
            *static_cast<qint32*>(p) = qFromLittleEndian<qint32>(in + at);
        else
            std::memcpy(p, in + at, size_t(n));
        at += n;
    });
}

QString SerieJmenoSouboru(int skupina, int sport, bool vynechatPohary)
{
    const QString zaklad = skupina > 0 ? QString::number(skupina) : QStringLiteral("p") + QString::number(sport);
    return zaklad + QLatin1Char('_') + (vynechatPohary ? QLatin1Char('x') : QLatin1Char('a'));
}

QString SerieCesta(const QString& slozka, const QString& jmeno)
{
    return QDir(slozka).filePath(QStringLiteral("s") + jmeno + QStringLiteral(".zdl"));
}

bool UlozSerie(TTymSerie& list, const QString& cesta, QString& chyba)
{
    QSaveFile f(cesta);
    if (!f.open(QIODevice::WriteOnly)) {
        chyba = QStringLiteral("Nelze zapsat soubor %1: %2").arg(QDir::toNativeSeparators(cesta), f.errorString());
        return false;
    }
    char buf[SerieZaznamBajtu];
    for (list.First(); !list.FEoF; list.Next()) {
        SerieZaznamDoBajtu(list.Zaznam(), buf);
        if (f.write(buf, SerieZaznamBajtu) != SerieZaznamBajtu)
            break;
    }
    if (!f.commit()) {
        chyba = QStringLiteral("Nelze zapsat soubor %1: %2").arg(QDir::toNativeSeparators(cesta), f.errorString());
        return false;
    }
    return true;
}

TSerieNacteni NactiSerie(TTymSerie& list, const QString& cesta)
{
    TSerieNacteni v;
    QFile f(cesta);
    if (!f.exists())
        return v;
    const QString nazev = QDir::toNativeSeparators(cesta);
    if (!f.open(QIODevice::ReadOnly)) {
        v.Chyba = QStringLiteral("Soubor sérií %1 nelze přečíst: %2").arg(nazev, f.errorString());
        return v;
    }
    v.Nacteno = true;
    list.EmptyTable();
    char buf[SerieZaznamBajtu];
    TTymSerieZaznam r{};
    while (true) {
        const qint64 n = f.read(buf, SerieZaznamBajtu);
        if (n == 0)
            break;
        if (n != SerieZaznamBajtu) {
            v.Chyba = n < 0 ? QStringLiteral("Soubor sérií %1 nelze přečíst: %2").arg(nazev, f.errorString())
                            : QStringLiteral("Soubor sérií %1 je poškozený: načteno %2 celých záznamů.").arg(nazev).arg(v.Zaznamu);
            break;
        }
        SerieZaznamZBajtu(buf, r);
        list.Append();
        list.Zaznam() = r;
        try {
            list.Post();
        } catch (const std::exception&) {
            list.Cancel();
            v.Chyba = QStringLiteral("Key violation !");
            break;
        }
        ++v.Zaznamu;
    }
    list.First();
    return v;
}
