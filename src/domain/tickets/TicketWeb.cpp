/*
 * Turns names and codes into web addresses and reads ids out of text that comes from a file or a
 * web page. An address starts with host(), which finds the server for a name, and adresa() then
 * adds the path and query. The readers work on text handed to them or on a file and fetch no page
 * themselves. Ids meant for a script must pass SafeScriptId before they are kept. The functions
 * share no changing state, so they can be called in any order.
 */
#include "domain/tickets/TicketWeb.h"

#include "domain/web/WebSazeni.h"
#include "platform/ini/IniFile.h"
#include "store/Session.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The host of a bookmaker: the host table's row, or for a name it does not hold a placeholder
// that the configuration file can replace (key + "Host").
QString host(Session& S, const QString& nazev)
{
    // A row in the host table wins; the configuration file is read only for a name the table does
    // not hold.
    if (const auto row = WebKancelar(S, nazev))
        return row->Host;
    QString klic = nazev;
    // Key and default address both come from the name without blanks and signs: "Synot Tip"
    // becomes SynotTip, so the entry read is SynotTipHost.
    klic.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    QString h = IniFile(S.Folders.ConfigFile)
                    .readString(QStringLiteral("WebKancelare"), klic + QStringLiteral("Host"),
                                QStringLiteral("https://www.") + klic.toLower() + QStringLiteral(".com"));
    // A configured host may end in slashes. LiveScoreAdresa returns the host as it is, so they are
    // cut here.
    while (h.endsWith(u'/'))
        h.chop(1);
    return h;
}

// The path replaces one that the host may carry, while a query in the host survives unless `dotaz`
// has entries. The result is percent-encoded.
QString adresa(const QString& h, const QString& cesta, const QList<std::pair<QString, QString>>& dotaz = {})
{
    QUrl url(h);
    url.setPath(cesta);
    if (!dotaz.isEmpty()) {
        QUrlQuery q;
        for (const auto& [k, v] : dotaz)
            q.addQueryItem(k, v);
        url.setQuery(q);
    }
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace

// Names are compared exactly, including case. Those in the first list open the root page of their
// own host; the branches below serve names that need a path, a query or another name's host.
QString AdresaWebuKancelare(Session& S, const QString& n, bool slovensky)
{
    static const QStringList domovske = {
        QStringLiteral("Fortuna"),     QStringLiteral("Fortuna SK"),   QStringLiteral("Fortuna PL"),
        QStringLiteral("Fortuna HR"),  QStringLiteral("Bet365"),       QStringLiteral("Betako"),
        QStringLiteral("Betfair"),     QStringLiteral("Betway"),       QStringLiteral("Chance"),
        QStringLiteral("Vixbet"),      QStringLiteral("Ladbrokes"),    QStringLiteral("DoxxBet"),
        QStringLiteral("EuroBet"),     QStringLiteral("Expekt"),       QStringLiteral("Gamebookers"),
        QStringLiteral("Interwetten"), QStringLiteral("Maxitip"),      QStringLiteral("Milenium"),
        QStringLiteral("Nike"),        QStringLiteral("Pinnacle Sports"), QStringLiteral("Sazka"),
        QStringLiteral("BetClic"),     QStringLiteral("SportingBet"),  QStringLiteral("Stan James"),
        QStringLiteral("Boylesports"), QStringLiteral("JetBull"),      QStringLiteral("Bet24"),
        QStringLiteral("STS"),         QStringLiteral("Tipos"),        QStringLiteral("Unibet"),
        QStringLiteral("Victoria-Tip"), QStringLiteral("Victory Tip"), QStringLiteral("William Hill"),
        QStringLiteral("WorldBet")};
    if (domovske.contains(n))
        return adresa(host(S, n), QStringLiteral("/"));
    if (n == QLatin1String("Bet-At-Home"))
        return adresa(host(S, n), QStringLiteral("/"),
                      {{QStringLiteral("lang"), slovensky ? QStringLiteral("SK") : QStringLiteral("CS")}});
    if (n == QLatin1String("bwin"))
        return adresa(host(S, n), slovensky ? QStringLiteral("/sk/sportsbook.aspx") : QStringLiteral("/cz/sportsbook.aspx"));
    if (n == QLatin1String("Tipsport") || n == QLatin1String("Tipsport SK") || n == QLatin1String("Tipsport PL"))
        return adresa(host(S, n), QStringLiteral("/webtip-sandbox"));
    if (n == QLatin1String("Synot Tip"))
        return adresa(host(S, n), QStringLiteral("/"), {{QStringLiteral("skipintro"), QStringLiteral("1")}});
    // Toto-Mix borrows the host of Sazka, so a configured host for it is looked up under
    // SazkaHost.
    if (n == QLatin1String("Toto-Mix"))
        return adresa(host(S, QStringLiteral("Sazka")), QStringLiteral("/totomix/"));
    // Both names share the host looked up as Startip.
    if (n == QLatin1String("TipTipTip") || n == QLatin1String("Startip"))
        return adresa(host(S, QStringLiteral("Startip")), QStringLiteral("/"));
    return {};
}

QString LiveScoreAdresa(Session& S)
{
    return host(S, QStringLiteral("LiveScore"));
}

QString SynotLiveAdresa(Session& S)
{
    return adresa(host(S, QStringLiteral("Synot Tip")), QStringLiteral("/live/"), {{QStringLiteral("archiv"), QStringLiteral("0")}});
}

// Sport 304 covers two pages and is split by the competition's name: one containing "NFL" or "CFL"
// gets /americky-fotbal, any other /ragby. The search is case-sensitive.
std::optional<QString> LiveStrankaSportu(Session& S, int sport, const QString& nazevSouteze)
{
    QString cesta;
    switch (sport) {
    case 300: cesta = QStringLiteral("/basketbal"); break;
    case 301: cesta = QStringLiteral("/"); break;
    case 302: cesta = QStringLiteral("/hokej"); break;
    case 303: case 306: cesta = QStringLiteral("/tenis"); break;
    case 304:
        cesta = nazevSouteze.contains(QLatin1String("NFL")) || nazevSouteze.contains(QLatin1String("CFL"))
                    ? QStringLiteral("/americky-fotbal")
                    : QStringLiteral("/ragby");
        break;
    case 305: cesta = QStringLiteral("/baseball"); break;
    case 308: cesta = QStringLiteral("/hazena"); break;
    case 315: cesta = QStringLiteral("/futsal"); break;
    case 317: cesta = QStringLiteral("/florbal"); break;
    case 320: cesta = QStringLiteral("/bandy"); break;
    default: return std::nullopt;
    }
    return adresa(LiveScoreAdresa(S), cesta);
}

QString SouborLiveMapy(Session& S)
{
    return S.Folders.Data + QStringLiteral("/data/ls.dat");
}

TLiveMapa NactiLiveMapu(const QString& soubor)
{
    TLiveMapa m;
    QFile f(soubor);
    // A file that cannot be opened gives an empty map, which looks the same to the caller as a map
    // without matches.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype at = line.indexOf(u';');
        if (at < 0)
            continue;
        bool ok = false;
        line.left(at).toInt(&ok);
        // The text before the first "@" is what gets checked, but the whole remainder is stored,
        // so a user of LS2 must cut it as Id does.
        const QString zbytek = line.mid(at + 1);
        // The id goes into the live page's script: only a plain identifier passes.
        if (!ok || !SafeScriptId(zbytek.section(u'@', 0, 0)))
            continue;
        // Both lists grow together; Id relies on equal positions in LS1 and LS2.
        m.LS1.append(line.left(at));
        m.LS2.append(zbytek);
    }
    return m;
}

QString TLiveMapa::Id(int kodZapasu) const
{
    // When a code occurs more than once, the first line of the file wins.
    const qsizetype i = LS1.indexOf(QString::number(kodZapasu));
    return i < 0 ? QString() : LS2[i].section(u'@', 0, 0);
}

QStringList HryLiveStranky(const QString& html)
{
    QStringList r;
    static const QRegularExpression radek(QStringLiteral("<TR id=\"?(g_[^\\s\">]{1,24})"),
                                          QRegularExpression::CaseInsensitiveOption);
    auto it = radek.globalMatch(html);
    while (it.hasNext()) {
        const QString id = it.next().captured(1);
        // Page order is kept and a repeated id is listed once.
        if (SafeScriptId(id) && !r.contains(id))
            r.append(id);
    }
    return r;
}

// The first id that is no number ends the scan: entries 12, x, 15 return just 12 with `ok` false.
// A page without entries returns an empty list with `ok` true, and repeated ids are kept.
QList<qint64> SynotIdLiveStranky(const QString& html, bool& ok)
{
    ok = true;
    QList<qint64> r;
    // The browser may quote the attribute.
    static const QRegularExpression pole(QStringLiteral("name=[\"']?lsm_([^\"'\\s>]{0,20})"));
    auto it = pole.globalMatch(html);
    while (it.hasNext()) {
        bool cislo = false;
        const qint64 v = it.next().captured(1).trimmed().toLongLong(&cislo);
        if (!cislo) {
            ok = false;
            return r;
        }
        r.append(v);
    }
    return r;
}

bool ZapasLive(double start, double ted, bool odehrano)
{
    // Times are day numbers, so 3.5 / 24 is about 0.146 of a day. A start at 100.5 is live at
    // 100.6 (limit 100.454) and no longer at 100.7 (limit 100.554).
    return !odehrano && start > ted - 3.5 / 24.0;
}
