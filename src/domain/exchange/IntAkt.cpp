#include "domain/exchange/IntAkt.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>

QString ZakladSluzby(const Session& S)
{
    const QString url = S.Settings.URL.trimmed();
    if (!url.isEmpty() && url != QLatin1String(UpdateServiceAddress))
        return url;
    // Test runs (and a staging service) put another service in place of the placeholder.
    const QString jinde = qEnvironmentVariable("ZONDAL_UPDATE_SERVICE").trimmed();
    return jinde.isEmpty() ? QString::fromLatin1(UpdateServiceAddress) : jinde;
}

QString HostSluzby(const Session& S)
{
    QString base = ZakladSluzby(S);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const qsizetype slash = base.lastIndexOf(QLatin1Char('/'));
    // "http://host" has no path part to drop.
    if (slash > 0 && base.at(slash - 1) != QLatin1Char('/'))
        base.truncate(slash);
    return base;
}

QString AdresaSE(const QString& Jaky, int R)
{
    QString a = Jaky + (Jaky.contains(QLatin1Char('?')) ? QStringLiteral("&e=") : QStringLiteral("?e=")) + QString::number(R);
    if (!a.contains(QLatin1String("http")))
        a.prepend(QLatin1String("http://"));
    return a;
}

namespace {

bool obsahujeNeco(const QString& kam, std::initializer_list<const char*> texty)
{
    for (const char* t : texty)
        if (kam.contains(QLatin1String(t)))  // case-sensitive, anywhere in the path
            return true;
    return false;
}

QString jmenoSouboru(const QString& cesta)
{
    const qsizetype i = std::max(cesta.lastIndexOf(QLatin1Char('/')), cesta.lastIndexOf(QLatin1Char('\\')));
    return cesta.mid(i + 1);
}

int procenta(qint64 prijato, qint64 celkem)
{
    if (celkem <= 0)
        return 0;
    return static_cast<int>(std::llround(static_cast<long double>(prijato) * 100 / celkem));
}

}  // namespace

QString TextStopOkna(const QString& Kam)
{
    if (!obsahujeNeco(Kam, {"nic.txt", "when.txt", "changes.dat", "book_", "resultsN.", "nast.txt", "vysl_kdy", "data",
                            "vysl.aspx", "h.txt", "zpravy.txt", "update", "zpravy.htm"}))
        return QStringLiteral("Download: ") + jmenoSouboru(Kam);
    if (!obsahujeNeco(Kam, {"ls.dat", "/h.txt", "\\h.txt", "when.txt", "changes.dat", "book_", "resultsN.", "nic.txt"}))
        return QStringLiteral("Stažení výsledků z Internetu");
    return {};
}

bool SkrytyNazevSouboru(const QString& jmeno)
{
    static const QStringList skryte{QStringLiteral("when.txt"),     QStringLiteral("nast.txt"),  QStringLiteral("vysl_kdy.aspx"),
                                    QStringLiteral("vysl_kdy.txt"), QStringLiteral("data.dat"),  QStringLiteral("h.txt"),
                                    QStringLiteral("zpravy.txt"),   QStringLiteral("nic.txt"),   QStringLiteral("update.txt"),
                                    QStringLiteral("vysl.dat")};
    return skryte.contains(jmeno);
}

QString TextPrubehuKB(qint64 prijato, qint64 celkem)
{
    return QStringLiteral("%1 kB (%2 %)").arg(prijato / 1024).arg(procenta(prijato, celkem));
}

QString TextPrubehuMB(qint64 prijato, qint64 celkem)
{
    return QStringLiteral("%1 MB (%2 %)").arg(prijato / 1024 / 1024).arg(procenta(prijato, celkem));
}

int VerzeNaCislo(const QString& Verze)
{
    return VersionToInt(Verze);
}

std::optional<double> CasZeSouboruKdy(const QByteArray& obsah)
{
    QString radek = ztext::fromCp1250(obsah.left(obsah.indexOf('\n') >= 0 ? obsah.indexOf('\n') : obsah.size()));
    if (obsah.startsWith("\xEF\xBB\xBF"))
        radek = QString::fromUtf8(obsah.mid(3, obsah.indexOf('\n') >= 0 ? obsah.indexOf('\n') - 3 : -1));
    const qsizetype carka = radek.indexOf(QLatin1Char(','));
    if (carka < 0)
        return std::nullopt;
    const QString datum = radek.left(carka).trimmed();
    const QString cas = radek.mid(carka + 1, 7).trimmed();
    QDate d = QDate::fromString(datum, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(datum, Qt::ISODate);
    QTime t = QTime::fromString(cas, QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(cas, QStringLiteral("H:mm"));
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return ztext::toDayNumber(QDateTime(d, t));
}

QString TextPosledniAktualizace(double cet, double posun)
{
    return ztext::fromDayNumber(cet + posun).time().toString(QStringLiteral("hh:mm"));
}

bool MamStahnoutZmeny(const IniFile& stare, double ted, int minut)
{
    if (!stare.valueExists(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni")))
        return true;
    const double posledni = stare.readDateTime(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni"), 0);
    return ted - posledni > minut / 1440.0;
}
