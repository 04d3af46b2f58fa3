#include "domain/filters/FilterFiles.h"

#include "platform/ini/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

QString FileInFiltersFolder(const QString& folder, const QString& name)
{
    QString bare = name.trimmed();
    const qsizetype cut = std::max(bare.lastIndexOf(QLatin1Char('/')), bare.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        bare = bare.mid(cut + 1);
    if (bare.contains(QLatin1Char(':')))  // a drive ("C:x.tym") or a stream
        bare = bare.mid(bare.lastIndexOf(QLatin1Char(':')) + 1);
    bare = bare.trimmed();
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return {};
    return folder + QLatin1Char('/') + bare;
}

TVahyFiltru VahyFiltru(const QString& path)
{
    TVahyFiltru v;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return v;
    const IniFile ini(path);
    v.Plus = ini.readInteger(QStringLiteral("Celkem"), QStringLiteral("VahaPlus"), 1);
    v.Minus = ini.readInteger(QStringLiteral("Celkem"), QStringLiteral("VahaMinus"), -1);
    return v;
}

QList<int> TSeznamTymu::Tymy() const
{
    QList<int> r;
    QSet<int> seen;
    for (const auto& p : Dvojice)
        if (!seen.contains(p.second)) {
            seen.insert(p.second);
            r << p.second;
        }
    return r;
}

TSeznamTymu NactiSeznamTymu(const QString& path)
{
    TSeznamTymu s;
    if (path.isEmpty())
        return s;
    QFile f(path);
    s.Existuje = f.exists();
    if (!s.Existuje || !f.open(QIODevice::ReadOnly))
        return s;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return s;
    s.Precten = true;
    s.Poskozen = data.size() % 8 != 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    for (qsizetype i = 0; i + 8 <= data.size(); i += 8)
        s.Dvojice.append({qFromLittleEndian<qint32>(p + i), qFromLittleEndian<qint32>(p + i + 4)});
    return s;
}
