/*
 * Works out what the update client needs without a window: service addresses, download texts, the
 * published update time, and the list of update files with its ticking. CtiSeznamAktualizaci turns
 * the received text into entries; the ticking functions then fill a flag list that runs parallel
 * to them by index, and SectiVybrane adds up the sizes of the ticked ones. Row positions carry
 * meaning: the first three rows stand for load modes and the two fixed entries come last, so the
 * list must not be sorted or filtered between these calls. Days are day numbers whose whole part
 * is the day, and today's date comes in as an argument.
 */
#include "domain/exchange/IntAkt.h"

#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

QString ZakladSluzby(const Session& S)
{
    // The environment variable is looked at only when the setting is empty or equals the built-in
    // address; a different address in the setting wins over it.
    QString zaklad = S.Settings.URL.trimmed();
    if (zaklad.isEmpty() || zaklad == QLatin1String(UpdateServiceAddress)) {
        // Test runs (and a staging service) put another service in place of the placeholder.
        const QString jinde = qEnvironmentVariable("ZONDAL_UPDATE_SERVICE").trimmed();
        zaklad = jinde.isEmpty() ? QString::fromLatin1(UpdateServiceAddress) : jinde;
    }
    // The service is asked over https unless the address names its scheme.
    if (!zaklad.contains(QLatin1String("://")))
        zaklad.prepend(QStringLiteral("https://"));
    return zaklad;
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
        a.prepend(QLatin1String("https://"));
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
    // The later of the two separators counts. Without either, the index is -1 and the whole text
    // is returned.
    const qsizetype i = std::max(cesta.lastIndexOf(QLatin1Char('/')), cesta.lastIndexOf(QLatin1Char('\\')));
    return cesta.mid(i + 1);
}

int procenta(qint64 prijato, qint64 celkem)
{
    // An unknown size arrives as zero or less and shows 0 per cent instead of dividing by it. The
    // product is taken in long double, so a large byte count does not overflow.
    if (celkem <= 0)
        return 0;
    return static_cast<int>(std::llround(static_cast<long double>(prijato) * 100 / celkem));
}

}  // namespace

QString TextStopOkna(const QString& Kam)
{
    // The order of the two tests decides. A path with none of the first texts is an ordinary
    // download shown by its name; one that has some gets the results label unless the second list
    // silences it. So "data.dat" shows the label and "when.txt" nothing. The texts are sought in
    // the whole path, so a folder name can match too.
    if (!obsahujeNeco(Kam, {"nic.txt", "when.txt", "changes.dat", "book_", "resultsN.", "nast.txt", "vysl_kdy", "data",
                            "vysl.aspx", "h.txt", "zpravy.txt", "update", "zpravy.htm"}))
        return QStringLiteral("Download: ") + jmenoSouboru(Kam);
    if (!obsahujeNeco(Kam, {"ls.dat", "/h.txt", "\\h.txt", "when.txt", "changes.dat", "book_", "resultsN.", "nic.txt"}))
        return QStringLiteral("Stažení výsledků z Internetu");
    return {};
}

bool SkrytyNazevSouboru(const QString& jmeno)
{
    // The whole name has to match here, unlike in TextStopOkna, so it must come without its
    // folder.
    static const QStringList skryte{QStringLiteral("when.txt"),     QStringLiteral("nast.txt"),  QStringLiteral("vysl_kdy.aspx"),
                                    QStringLiteral("vysl_kdy.txt"), QStringLiteral("data.dat"),  QStringLiteral("h.txt"),
                                    QStringLiteral("zpravy.txt"),   QStringLiteral("nic.txt"),   QStringLiteral("update.txt"),
                                    QStringLiteral("vysl.dat")};
    return skryte.contains(jmeno);
}

QString TextPrubehuKB(qint64 prijato, qint64 celkem)
{
    // The size is cut down to whole kB while the percentage is rounded: 1535 of 3000 bytes reads
    // "1 kB (51 %)".
    return QStringLiteral("%1 kB (%2 %)").arg(prijato / 1024).arg(procenta(prijato, celkem));
}

QString TextPrubehuMB(qint64 prijato, qint64 celkem)
{
    return QStringLiteral("%1 MB (%2 %)").arg(prijato / 1024 / 1024).arg(procenta(prijato, celkem));
}

std::optional<int> VerzeNaCislo(const QString& Verze)
{
    return VersionToIntFromRemainder(Verze);
}

std::optional<double> CasZeSouboruKdy(const QByteArray& obsah)
{
    // The first line is cut out as bytes and decoded afterwards; without a line break the whole
    // content is that line.
    QString radek = ztext::fromCp1250(obsah.left(obsah.indexOf('\n') >= 0 ? obsah.indexOf('\n') : obsah.size()));
    // With a UTF-8 byte order mark the line is decoded again from the fourth byte on, as the mark
    // would otherwise become part of the date and make it unreadable.
    if (obsah.startsWith("\xEF\xBB\xBF"))
        radek = QString::fromUtf8(obsah.mid(3, obsah.indexOf('\n') >= 0 ? obsah.indexOf('\n') - 3 : -1));
    const qsizetype carka = radek.indexOf(QLatin1Char(','));
    if (carka < 0)
        return std::nullopt;
    const QString datum = radek.left(carka).trimmed();
    // Seven characters hold a blank, "18:45" and a carriage return; trimming drops the first and
    // the last.
    const QString cas = radek.mid(carka + 1, 7).trimmed();
    QDate d = QDate::fromString(datum, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(datum, Qt::ISODate);
    QTime t = QTime::fromString(cas, QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(cas, QStringLiteral("H:mm"));
    // Both parts must be readable: a date without a time yields nothing, not midnight.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return ztext::toDayNumber(QDateTime(d, t));
}

QString TextPosledniAktualizace(double cet, double posun)
{
    // Only the time of day is shown, so a shift over midnight needs no care: 23:30 with one hour
    // (1/24) added reads "00:30".
    return ztext::fromDayNumber(cet + posun).time().toString(QStringLiteral("hh:mm"));
}

bool MamStahnoutZmeny(const IniFile& stare, double ted, int minut)
{
    if (!stare.valueExists(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni")))
        return true;
    const double posledni = stare.readDateTime(QStringLiteral("Naposledy"), QStringLiteral("PosledniStazeni"), 0);
    // A day has 1440 minutes, so the interval becomes a fraction of a day. Exactly `minut` minutes
    // are not enough yet, the difference must be larger.
    return ted - posledni > minut / 1440.0;
}

// ---------------------------------------------------------------- the list of update files

namespace {

TJsouVysl pevnaPolozka(const QString& soubor, const QString& koment)
{
    TJsouVysl e;
    // The far period keeps these entries out of ticking by days, and TextRadkuAktualizace
    // recognises them by this first day. A change of the date has to be made in both places.
    e.OdKdy = ztext::toDayNumber(QDate(2050, 1, 1));
    e.DoKdy = ztext::toDayNumber(QDate(2050, 1, 2));
    e.Soubor = soubor;
    e.Koment = koment;
    e.Velikost = e.velikostX = 500000;
    return e;
}

std::optional<double> datum(const QString& s)
{
    const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return ztext::toDayNumber(d);
}

}  // namespace

TSeznamAktualizaci CtiSeznamAktualizaci(const QString& text, const QString& VSlozka)
{
    TSeznamAktualizaci s;
    for (const QString& surovy : text.split(QLatin1Char('\n'))) {
        // Dropping the carriage return makes a blank line of a CRLF text really empty, so that it
        // ends the list.
        const QString radek = surovy.endsWith(QLatin1Char('\r')) ? surovy.chopped(1) : surovy;
        if (radek.isEmpty())
            break;
        // Columns by index: 0 first day, 1 last day, 2 file, 3 full size, 4 Koment, 5 Jak, and
        // optionally 6 Cas and from 7 the size without odds. The first six are required.
        const QStringList p = radek.split(QLatin1Char('\t'));
        bool ok = p.size() >= 6;
        TJsouVysl e;
        if (ok) {
            const auto od = datum(p[0]), doKdy = datum(p[1]);
            e.Velikost = p[3].trimmed().toLongLong(&ok);
            ok = ok && od && doKdy;
            if (ok) {
                e.OdKdy = *od;
                e.DoKdy = *doKdy;
            }
        }
        // An unreadable date or size costs just this line; the flag tells the caller and reading
        // goes on.
        if (!ok) {
            s.ChybnyRadek = true;
            continue;
        }
        e.Soubor = p[2];
        e.Slozka = e.Soubor.contains(QLatin1Char('/'));
        e.Koment = p[4].trimmed();
        e.Jak = p[5].left(2);
        e.Cas = p.size() > 6 ? p[6] : QString();
        if (p.size() > 7) {
            static const QRegularExpression cislo(QStringLiteral("\\d+"));
            // The first run of digits in the remaining columns is the size, so text around the
            // number does no harm. Without digits the size is 0.
            const QRegularExpressionMatch m = cislo.match(p.mid(7).join(QLatin1Char('\t')));
            e.velikostX = m.hasMatch() ? m.captured(0).toLongLong() : 0;
        }
        // Without a chosen group the entries with no "/" stay; with one, those that have a "/" and
        // contain the group's name anywhere.
        const bool zustava = VSlozka.isEmpty() ? !e.Slozka : e.Slozka && e.Soubor.contains(VSlozka);
        if (zustava) {
            s.Polozky << e;
        } else if (e.Slozka) {
            // The group is the part before the first "/": "a/b/c.vsl" belongs to "a". It is
            // collected only from entries not kept, so the chosen group is not offered again.
            const QString skupina = e.Soubor.section(QLatin1Char('/'), 0, 0);
            if (!s.Slozky.contains(skupina))
                s.Slozky << skupina;
        }
    }
    // These two must stay last and in this order: OznacPodleVolby finds them as n - 2 and n - 1.
    // Even an empty text therefore gives a list of two.
    s.Polozky << pevnaPolozka(QStringLiteral("players.vsl"), QStringLiteral("Soupisky klubů"))
              << pevnaPolozka(QStringLiteral("changes.vsl"), QStringLiteral("Kontumace"));
    return s;
}

QString TextRadkuAktualizace(const TJsouVysl& e, double dnes, bool sKurzy)
{
    const QChar vt(11);
    if (e.OdKdy == ztext::toDayNumber(QDate(2050, 1, 1)) && e.Jak.isEmpty() && e.Cas.isEmpty())
        return QLatin1Char(' ') + e.Koment + vt + e.Soubor + vt + QStringLiteral("(500 kB) ");
    const auto kratce = [](double d) { return ztext::dateFromDayNumber(d).toString(QStringLiteral("d.M.")); };
    const auto plne = [](double d) { return ztext::dateFromDayNumber(d).toString(QStringLiteral("d.M.yyyy")); };
    QString datumy;
    // Whole days are compared. With 12.5. as today, a period from 10.5. to 12.5. with Cas "18:30"
    // reads "10.5. - Dnes (18:30)"; older periods show both dates with the year.
    if (std::floor(e.DoKdy) == std::floor(dnes))
        datumy = kratce(e.OdKdy) + QStringLiteral(" - Dnes (") + e.Cas + QLatin1Char(')');
    else if (std::floor(e.DoKdy) == std::floor(dnes) - 1)
        datumy = kratce(e.OdKdy) + QStringLiteral(" - včera (") + e.Cas + QLatin1Char(')');
    else
        datumy = plne(e.OdKdy) + QStringLiteral(" - ") + plne(e.DoKdy);
    const qint64 kb = (sKurzy ? e.Velikost : e.velikostX) / 1024;
    return datumy + QLatin1Char(' ') + e.Koment + vt + e.Soubor + vt + QStringLiteral(" (") + QString::number(kb)
        + QStringLiteral(" kB) ");
}

QString SouborBezKurzu(const QString& Soubor)
{
    if (Soubor.contains(QLatin1String("x.")))
        return Soubor;
    // The first dot of the path counts: "a/b.vsl" becomes "a/bx.vsl", and a name without a dot is
    // left as it is.
    const qsizetype tecka = Soubor.indexOf(QLatin1Char('.'));
    return tecka < 0 ? Soubor : Soubor.left(tecka) + QLatin1Char('x') + Soubor.mid(tecka);
}

void OznacChybejiciDny(QList<bool>& zaskrtnute, const QList<TJsouVysl>& polozky,
                       const QList<std::pair<double, double>>& nactene, double dnes)
{
    constexpr int N = 30;
    const int t = static_cast<int>(std::floor(dnes));
    // Indexed from 1: 1 is today and 30 the day 29 days back.
    bool chybi[N + 1];
    std::fill(std::begin(chybi), std::end(chybi), true);
    for (const auto& [od, doKdy] : nactene) {
        // A first day of 30 or less counts as no date, here and in the test of the entries below.
        if (od <= 30)
            continue;
        for (int d = static_cast<int>(std::floor(od)); d <= static_cast<int>(std::floor(doKdy)); ++d) {
            const int k = t - d + 1;
            // Days outside the window are dropped here, which also keeps the index within the
            // array. With t = 45000, day 44998 has k = 3.
            if (k >= 1 && k <= N)
                chybi[k] = false;
        }
    }
    // Resizing keeps the ticks already set; this function adds ticks and removes none.
    zaskrtnute.resize(polozky.size());
    for (int k = 1; k <= N; ++k) {
        if (!chybi[k])
            continue;
        const int den = t - k + 1;
        for (int i = 0; i < polozky.size(); ++i) {
            const TJsouVysl& e = polozky[i];
            // An entry ending more than two days ahead is not used, which leaves out the two fixed
            // ones. The first fitting entry takes the day, so the order of the list decides
            // between overlapping periods.
            if (e.OdKdy > 30 && e.DoKdy <= t + 2 && e.OdKdy <= den && den <= e.DoKdy) {
                zaskrtnute[i] = true;
                break;
            }
        }
    }
}

void VylucPrvniTri(QList<bool>& z)
{
    if (z.size() < 3)
        return;
    // Row 1 is handled last and wins: with the three rows ticked, only row 1 stays.
    if (z[0])
        z[2] = false;
    if (z[1])
        z[0] = z[2] = false;
}

void OznacPodleVolby(QList<bool>& z, const QList<TJsouVysl>& polozky, int rezim, double VOdKdy, double dnes)
{
    // Starts from no ticks at all, unlike OznacChybejiciDny.
    z = QList<bool>(polozky.size(), false);
    const int n = static_cast<int>(z.size());
    // Two entries are just the fixed ones, so there is nothing to choose from.
    if (n <= 2)
        return;
    switch (rezim) {
    case 0:
    case 1:
    case 2:
        z[rezim] = true;
        break;
    case 3:
        z[n - 2] = true;
        break;
    case 4:
        z[n - 1] = true;
        break;
    case 5:
        z[1] = true;
        // Adds the later entries that reach back to VOdKdy and start before today. The second
        // condition drops the fixed entries, whose last day alone would pass.
        for (int i = 3; i < n; ++i)
            if (std::floor(polozky[i].DoKdy) >= std::floor(VOdKdy) && polozky[i].OdKdy < std::floor(dnes))
                z[i] = true;
        VylucPrvniTri(z);
        break;
    default:
        break;
    }
}

int ZvolRezimNacteni(const QList<TJsouVysl>& polozky, double DatMinuleAkt, int rezim)
{
    if (polozky.size() < 3)
        return rezim;
    // The newest loaded day is held against the first day of rows 0 and 1. If these are days 100
    // and 94, day 101 gives mode 0 (or keeps 2), day 96 gives 1 and day 90 gives 5, as neither row
    // closes the gap.
    if (DatMinuleAkt >= polozky[0].OdKdy)
        return rezim == 2 ? 2 : 0;
    if (DatMinuleAkt >= polozky[1].OdKdy)
        return 1;
    return 5;
}

qint64 SectiVybrane(const QList<bool>& z, const QList<TJsouVysl>& polozky, bool sKurzy, int rezim)
{
    if (rezim == 3)
        return 500000;
    qint64 soucet = 0;
    for (int i = 0; i < z.size() && i < polozky.size(); ++i)
        if (z[i])
            soucet += sKurzy ? polozky[i].Velikost : polozky[i].velikostX;
    return soucet;
}

double PosledniNactenyDen(const QList<std::pair<double, double>>& nactene, double dnes, bool* nalezen)
{
    const double t = std::floor(dnes);
    double nej = -1;
    for (const auto& [od, doKdy] : nactene) {
        Q_UNUSED(od);
        const double d = std::floor(doKdy);
        // The window excludes day t - 365 and includes today; periods ending in the future do not
        // count. The fallback value lies just outside it.
        if (d > t - 365 && d <= t && d > nej)
            nej = d;
    }
    if (nalezen)
        *nalezen = nej >= 0;
    return nej >= 0 ? nej : t - 365;
}

QList<std::pair<double, double>> NacteneAktualizace(Session& S)
{
    QList<std::pair<double, double>> r;
    // Without data or the log table the result is empty, which reads as nothing loaded yet.
    if (!S.Data || !S.Data->DBZon.tableExists(QStringLiteral("Aktual")))
        return r;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT Od, Do FROM Aktual"));
    q.open();
    for (; !q.eof(); q.next())
        r.append({q.fieldAt(0).asFloat(), q.fieldAt(1).asFloat()});
    return r;
}

int SmazStareAktualizace(const QString& SlozkaAktualizaci, const QString& Ponechat, const QString& Stahovani)
{
    // Paths are compared in absolute form and without regard to case. An empty second path matches
    // no folder.
    const auto stejna = [](const QString& a, const QString& b) {
        return !b.isEmpty() && QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
    };
    int smazano = 0;
    QStringList slozky{SlozkaAktualizaci};
    // The subfolders are gathered before anything is deleted, so the walk does not run over a tree
    // that is changing.
    QDirIterator it(SlozkaAktualizaci, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        slozky << it.next();
    for (const QString& slozka : slozky) {
        // Just the folder itself is spared; its subfolders stand in the list on their own and are
        // cleaned.
        if (stejna(slozka, Ponechat) || stejna(slozka, Stahovani))
            continue;
        QDir d(slozka);
        for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.v??"), QStringLiteral("*.ten")}, QDir::Files))
            if (QFile::remove(f.absoluteFilePath()))
                ++smazano;
        // A day folder (YYMMDD) with nothing left in it is gone too.
        static const QRegularExpression den(QStringLiteral("^\\d{6}$"));
        if (slozka != SlozkaAktualizaci && den.match(d.dirName()).hasMatch() && d.isEmpty())
            d.rmdir(d.absolutePath());
    }
    return smazano;
}
