// The series file: the team records in their fixed file layout.
#include "domain/series/SerieSoubor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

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

// The file record as runs of bytes of the list's record: (offset in the record, size), in the
// file's order, neighbours joined. Only valid on a little-endian host, where an integer's
// memory is its file bytes.
struct Usek {
    int odkud = 0, kolik = 0;
};

const std::vector<Usek>& useky()
{
    static const std::vector<Usek> u = [] {
        std::vector<Usek> r;
        static TTymSerieZaznam vzor{};
        const auto* zacatek = reinterpret_cast<const char*>(&vzor);
        eachField(vzor, [&](const void* p, int n, bool) {
            const int odkud = int(static_cast<const char*>(p) - zacatek);
            if (!r.empty() && r.back().odkud + r.back().kolik == odkud)
                r.back().kolik += n;
            else
                r.push_back({odkud, n});
        });
        return r;
    }();
    return u;
}

constexpr bool LittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

// A record of the list, as the list stores it (RecordSize() bytes), into its file bytes.
void zaznamDoBajtu(const char* zaznam, char* out)
{
    for (const Usek& u : useky()) {
        std::memcpy(out, zaznam + u.odkud, size_t(u.kolik));
        out += u.kolik;
    }
}

// File bytes into a zeroed record of the list.
void zaznamZBajtu(const char* in, char* zaznam)
{
    for (const Usek& u : useky()) {
        std::memcpy(zaznam + u.odkud, in, size_t(u.kolik));
        in += u.kolik;
    }
}

}  // namespace

void SerieZaznamDoBajtu(const TTymSerieZaznam& r, char* out)
{
    if constexpr (LittleEndian) {
        zaznamDoBajtu(reinterpret_cast<const char*>(&r), out);
        return;
    }
    int at = 0;
    eachField(r, [&](const void* p, int n, bool isInt) {
        if (isInt)
            qToLittleEndian<qint32>(qFromUnaligned<qint32>(p), out + at);
        else
            std::memcpy(out + at, p, size_t(n));
        at += n;
    });
}

void SerieZaznamZBajtu(const char* in, TTymSerieZaznam& r)
{
    r = TTymSerieZaznam{};
    if constexpr (LittleEndian) {
        zaznamZBajtu(in, reinterpret_cast<char*>(&r));
        return;
    }
    int at = 0;
    eachField(r, [&](void* p, int n, bool isInt) {
        if (isInt)
            qToUnaligned(qFromLittleEndian<qint32>(in + at), p);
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
    auto selhalo = [&](const QString& proc) {
        chyba = QStringLiteral("Nelze zapsat soubor %1: %2").arg(QDir::toNativeSeparators(cesta), proc);
        return false;
    };
    // Written beside the file and put in its place at the end: a failed write keeps the old file.
    QTemporaryFile f(cesta + QStringLiteral(".XXXXXX"));
    if (!f.open())
        return selhalo(f.errorString());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The records are encoded straight from the list's storage into a buffer of many records,
    // written in a few large writes.
    constexpr int ZaznamuNaZapis = 256;
    QByteArray buf(qsizetype(ZaznamuNaZapis) * SerieZaznamBajtu, Qt::Uninitialized);
    const int pocet = list.RecordCount();
    for (int od = 1; od <= pocet; od += ZaznamuNaZapis) {
        const int kolik = std::min(ZaznamuNaZapis, pocet - od + 1);
        for (int i = 0; i < kolik; ++i) {
            const char* z = reinterpret_cast<const char*>(list.RecordAt(od + i));
            char* out = buf.data() + qsizetype(i) * SerieZaznamBajtu;
            if constexpr (LittleEndian)
                zaznamDoBajtu(z, out);
            else
                SerieZaznamDoBajtu(*reinterpret_cast<const TTymSerieZaznam*>(z), out);
        }
        const qint64 n = qint64(kolik) * SerieZaznamBajtu;
        if (f.write(buf.constData(), n) != n)
            return selhalo(f.errorString());
    }
    if (!f.flush())
        return selhalo(f.errorString());
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(f.fileName()).toStdString(), QFile::encodeName(cesta).toStdString(), ec);
    if (ec)
        return selhalo(QString::fromStdString(ec.message()));
    f.setAutoRemove(false);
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
    // The whole file at once (mapped, or read when it cannot be); the records are put into the
    // list and ordered once.
    const qint64 velikost = f.size();
    QByteArray data;
    const char* in = velikost > 0 ? reinterpret_cast<const char*>(f.map(0, velikost)) : nullptr;
    qint64 precteno = in ? velikost : 0;
    if (!in && velikost > 0) {
        data.resize(velikost);
        while (precteno < velikost) {
            const qint64 n = f.read(data.data() + precteno, velikost - precteno);
            if (n <= 0)
                break;
            precteno += n;
        }
        in = data.constData();
    }
    const int celych = int(precteno / SerieZaznamBajtu);
    v.Zaznamu = list.AppendMany(celych, [in](uint8_t* zaznam, int i) {
        const char* z = in + qsizetype(i) * SerieZaznamBajtu;
        if constexpr (LittleEndian) {
            zaznamZBajtu(z, reinterpret_cast<char*>(zaznam));
        } else {
            TTymSerieZaznam r;
            SerieZaznamZBajtu(z, r);
            std::memcpy(zaznam, &r, sizeof r - 1);  // up to the end mark
        }
    });
    if (v.Zaznamu < celych)
        v.Chyba = QStringLiteral("Key violation !");
    else if (precteno < velikost)
        v.Chyba = QStringLiteral("Soubor sérií %1 nelze přečíst: %2").arg(nazev, f.errorString());
    else if (precteno % SerieZaznamBajtu != 0)
        v.Chyba = QStringLiteral("Soubor sérií %1 je poškozený: načteno %2 celých záznamů.").arg(nazev).arg(v.Zaznamu);
    return v;
}
