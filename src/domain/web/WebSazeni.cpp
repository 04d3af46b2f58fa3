/*
 * Builds what the placement of tickets and the web windows need before any page is opened.
 * SestavFrontu reads a series from the ticket tables and lays it out as text lines, with indexes
 * to each ticket's header, and the small line helpers later test or rewrite those lines.
 * Bookmakers are found by exact name in two fixed tables, one giving the site and one the
 * placement method. Site rows pass through the settings before use, so callers get a changed copy
 * while the defaults stay as they are. The rest are checks and conversions without state, for
 * script texts, odds and group letters.
 */
#include "domain/web/WebSazeni.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantList>
#include <cmath>

QString StoredLinkUrl(const QString& url)
{
    QString s = url.trimmed();
    if (s.startsWith(QLatin1String("http://")))
        s.remove(0, 7);
    if (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

// The answer is not trimmed, so a leading space makes it invalid. The letter is tested in upper
// case but returned as typed: "k 12" gives "k12".
QString TicketParameter(const QString& answer)
{
    if (answer.isEmpty())
        return {};
    const QChar first = answer[0].toUpper();
    if (first != u'K' && first != u'T')
        return {};
    return answer.left(1) + QString::number(FirstIntInText(QStringView(answer).mid(1)));
}

// Header lines start with "T" and stake lines with ";" as long as they have no parameter, or with
// the parameter's letter afterwards. The dashed separators start with "-" and stay plain. The test
// is case-sensitive.
bool TucnyRadek(const QString& line)
{
    return !line.isEmpty() && (line[0] == u'T' || line[0] == u'K' || line[0] == u';');
}

// Cutting at the first ";" replaces an earlier parameter instead of adding to it: ";Vk 100" with
// "K7" gives "K7;Vk 100", and that line with "T2" gives "T2;Vk 100".
QString StakeLineWithParam(const QString& line, const QString& param)
{
    const qsizetype at = line.indexOf(u';');
    return param + (at < 0 ? line : line.mid(at));
}

// Walks the tickets with one query and, for each, reruns a second one for its items. Tikety and
// KdeRadek grow together, so the same index serves both. A series without matching tickets gives
// empty lists and a summary of zero sums.
TFrontaKVsazeni SestavFrontu(Session& S, int Serie)
{
    TFrontaKVsazeni f;
    TData& d = S.RequireData();
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT KODTIKETU, Kancelar, VKLAD, NVklad, KURS, ZISK FROM Tikety"
                            " WHERE Serie = ? AND Sazka IN (1, 2) ORDER BY KODTIKETU"));
    q.setParams({Serie});
    q.open();
    zdb::Query z(&d.DBTikety);
    // The text is set once and only the parameter changes per ticket, so the query has to be
    // closed after each ticket's items before the next round sets and opens it again.
    z.setSql(QStringLiteral("SELECT CISLOUDALOSTI, DOMACI, HOSTE, Tip, KURS, DATUM FROM TikZapas"
                            " WHERE ZTIKETU = ? ORDER BY KODUDALOSTI"));
    double vklady = 0, vyhry = 0;
    // The limit is tested before a ticket is read, so the totals in Souhrn cover just the tickets
    // that are in the queue.
    for (; !q.eof() && f.Tikety.size() < 100; q.next()) {
        TTiketKVsazeni t;
        t.Kod = q.field(QStringLiteral("KODTIKETU")).asInt();
        t.Kancelar = KancelarTiketu(S, q.field(QStringLiteral("Kancelar")).asInt()).Nazev;
        if (!f.Tikety.isEmpty())
            f.Radky.append(QStringLiteral("--------------------------------------------"));
        f.KdeRadek.append(int(f.Radky.size()));
        f.Radky.append(QStringLiteral("T %1;;;").arg(f.Tikety.size() + 1));
        z.setParams({t.Kod});
        z.open();
        for (; !z.eof(); z.next()) {
            f.Radky.append(z.fieldAt(0).asString() + QStringLiteral(" ;") + z.fieldAt(1).asString() + QStringLiteral(" - ")
                           + z.fieldAt(2).asString() + u';' + z.fieldAt(3).asString() + u';'
                           + ztext::formatFloat(QStringLiteral("0.00"), z.fieldAt(4).asFloat()));
            const double datum = z.fieldAt(5).asFloat();
            // Keeps the minimum. The starting -1 means no date yet, and dates of zero or less are
            // passed over so that they can't become the earliest.
            if (datum > 0 && (t.Datum < 0 || datum < t.Datum))
                t.Datum = datum;
        }
        z.close();
        // NVklad takes precedence when it is positive, otherwise VKLAD counts. The chosen stake
        // enters the line, the possible win and both totals.
        double vklad = q.field(QStringLiteral("NVklad")).asFloat();
        if (vklad <= 0)
            vklad = q.field(QStringLiteral("VKLAD")).asFloat();
        const double kurs = q.field(QStringLiteral("KURS")).asFloat();
        const double vyhra = vklad * kurs;
        vklady += vklad;
        vyhry += vyhra;
        // Param is still empty here, so the line begins with ";". StakeLineWithParam relies on
        // that first ";" to find where the parameter ends.
        f.Radky.append(t.Param + QStringLiteral(";Vk ") + ztext::formatFloat(QStringLiteral("### ###.##"), vklad).trimmed()
                       + QStringLiteral(", PV") + ztext::formatFloat(QStringLiteral("### ### ###.##"), vyhra).trimmed()
                       + QStringLiteral(";;") + ztext::formatFloat(QStringLiteral("0.00"), kurs));
        f.Tikety.append(t);
    }
    q.close();
    f.Souhrn = QStringLiteral("Vklad: ") + ztext::formatFloat(QStringLiteral("### ###.##"), vklady).trimmed()
        + QStringLiteral(",  max. výhra: ") + ztext::formatFloat(QStringLiteral("### ### ###.##"), vyhry).trimmed();
    return f;
}

// The set leaves out quotes, spaces, parentheses and backslashes, which have a meaning in a
// script, but admits the marks that compound bet ids use, such as "/", "@", "#" and "!". An empty
// text fails because at least one character is required.
bool SafeScriptId(const QString& id)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_.#@/=!-]{1,200}$"));
    return ok.match(id).hasMatch();
}

QString ScriptString(const QString& text)
{
    // The text is wrapped in a one-element array because a JSON document has an array or object at
    // its top. Dropping the first and last character removes the brackets and leaves the quotes:
    // a"b becomes ["a\"b"] and then "a\"b".
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The margin is taken from the expected odds and works both ways, so better odds on the site can
// fail too. With 2.00 expected and 5 %, the margin is 0.10: 2.08 passes and 2.15 does not.
// Expected odds of zero leave no margin, so nothing passes.
bool OddsWithinTolerance(double onSite, double expected, int tolerancePct)
{
    return std::fabs(onSite - expected) < expected / 100.0 * tolerancePct;
}

// Only neighbours are compared, so a mark that returns later opens a new group: 1, 1, 2, 1 gives
// A, A, B, C. An item with an empty mark is a group of its own, even beside another empty one. An
// empty list gives an empty list, not nullopt.
std::optional<QStringList> TicketGroupLetters(const QStringList& marks)
{
    QStringList letters;
    int counter = 0;
    QString previous;
    for (const QString& m : marks) {
        if (previous.isEmpty()) {
            previous = m;
            ++counter;
        } else if (m != previous) {
            ++counter;
            previous = m;
        }
        // Tested before the letter is formed, so the character computed below stays within A to Z.
        if (counter > 26)
            return std::nullopt;
        letters.append(QString(QChar(u'A' + counter - 1)));
    }
    return letters;
}

const QList<TWebKancelare>& WebKancelareVychozi()
{
    // The columns follow the field order of TWebKancelare: name, settings key, host, entry page,
    // sign-up page, partner. The name is what WebKancelar looks up, while the key forms the
    // setting names, so changing a key cuts off values already stored under it. The two bwin rows
    // share a host and differ in key and sign-up page. For the Fortuna rows the entry page is the
    // search page that FortunaSearchUrl builds on.
    static const QList<TWebKancelare> rows = {
        {QStringLiteral("Tipsport"), QStringLiteral("Tipsport"), QString::fromLatin1(TipsportHostCz),
         QStringLiteral("/webtip-sandbox"), QStringLiteral("/registrace"), {}},
        {QStringLiteral("Tipsport SK"), QStringLiteral("TipsportSK"), QString::fromLatin1(TipsportHostSk),
         QStringLiteral("/webtip-sandbox"), QStringLiteral("/registracia"), {}},
        {QStringLiteral("Tipsport PL"), QStringLiteral("TipsportPL"), QString::fromLatin1(TipsportHostPl),
         QStringLiteral("/webtip-sandbox"), QStringLiteral("/rejestracja"), {}},
        {QStringLiteral("Sazka"), QStringLiteral("Sazka"), QString::fromLatin1(SazkaHost), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Tipos"), QStringLiteral("Tipos"), QString::fromLatin1(TiposHost), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Fortuna"), QStringLiteral("FortunaCZ"), QString::fromLatin1(FortunaHostCz),
         QStringLiteral("/cz/vyhledavani/index$4763.html"), {}, {}},
        {QStringLiteral("Fortuna SK"), QStringLiteral("FortunaSK"), QString::fromLatin1(FortunaHostSk),
         QStringLiteral("/sk/vyhladavanie/index$4763.html"), {}, {}},
        {QStringLiteral("Fortuna PL"), QStringLiteral("FortunaPL"), QString::fromLatin1(FortunaHostPl),
         QStringLiteral("/pl/wyszukiwanie/index$4763.html"), {}, {}},
        {QStringLiteral("Fortuna HR"), QStringLiteral("FortunaHR"), QString::fromLatin1(FortunaHostHr),
         QStringLiteral("/hr/trazi/index$4763.html"), {}, {}},
        // The sites the match openers visit: entry page and sign-up page.
        {QStringLiteral("Betfair"), QStringLiteral("Betfair"), QStringLiteral("https://www.betfair.com"), QStringLiteral("/"), QStringLiteral("/registrace"), {}},
        {QStringLiteral("Bet-At-Home"), QStringLiteral("BetAtHome"), QStringLiteral("https://www.bet-at-home.com"), QStringLiteral("/start.aspx"), QStringLiteral("/registrace"), {}},
        {QStringLiteral("Unibet"), QStringLiteral("Unibet"), QStringLiteral("https://www.unibet.com"), QStringLiteral("/"), QStringLiteral("/registrace"), {}},
        {QStringLiteral("Stan James"), QStringLiteral("StanJames"), QStringLiteral("https://www.stanjames.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("BetClic"), QStringLiteral("BetClic"), QStringLiteral("https://www.betclic.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("bwin"), QStringLiteral("Bwin"), QStringLiteral("https://www.bwin.com"), QStringLiteral("/"), QStringLiteral("/cz/registrace"), {}},
        {QStringLiteral("bwin SK"), QStringLiteral("BwinSK"), QStringLiteral("https://www.bwin.com"), QStringLiteral("/"), QStringLiteral("/sk/registracia"), {}},
        {QStringLiteral("DoxxBet"), QStringLiteral("DoxxBet"), QStringLiteral("https://www.doxxbet.sk"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Victory Tip"), QStringLiteral("VictoryTip"), QStringLiteral("https://www.victorytip.sk"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("STS"), QStringLiteral("STS"), QStringLiteral("https://www.sts.pl"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Synot Tip"), QStringLiteral("SynotTip"), QStringLiteral("https://www.synottip.cz"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Chance"), QStringLiteral("Chance"), QStringLiteral("https://www.chance.cz"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("William Hill"), QStringLiteral("WilliamHill"), QStringLiteral("https://www.williamhill.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("SportingBet"), QStringLiteral("SportingBet"), QStringLiteral("https://www.sportingbet.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Interwetten"), QStringLiteral("Interwetten"), QStringLiteral("https://www.interwetten.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Expekt"), QStringLiteral("Expekt"), QStringLiteral("https://www.expekt.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Gamebookers"), QStringLiteral("Gamebookers"), QStringLiteral("https://www.gamebookers.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("WorldBet"), QStringLiteral("WorldBet"), QStringLiteral("https://www.worldbet.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Bet365"), QStringLiteral("Bet365"), QStringLiteral("https://www.bet365.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Boylesports"), QStringLiteral("Boylesports"), QStringLiteral("https://www.boylesports.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Bet24"), QStringLiteral("Bet24"), QStringLiteral("https://www.bet24.com"), QStringLiteral("/"), {}, {}},
    };
    return rows;
}

// The name must match exactly, including case and spaces. The row is handed on by value, so the
// settings never alter the shared table.
std::optional<TWebKancelare> WebKancelar(Session& S, const QString& nazev)
{
    for (const TWebKancelare& row : WebKancelareVychozi())
        if (row.Nazev == nazev)
            return WebKancelarNastaveny(S, row);
    return std::nullopt;
}

// Each value already in the row serves as the default for its setting, so a missing key keeps it.
// For the key "TipsportSK" the host is read from "TipsportSKHost".
TWebKancelare WebKancelarNastaveny(Session& S, TWebKancelare r)
{
    const IniFile ini(S.Folders.ConfigFile);
    const QString sekce = QStringLiteral("WebKancelare");
    r.Host = ini.readString(sekce, r.Klic + QStringLiteral("Host"), r.Host);
    r.Vstup = ini.readString(sekce, r.Klic + QStringLiteral("Vstup"), r.Vstup);
    r.Registrace = ini.readString(sekce, r.Klic + QStringLiteral("Registrace"), r.Registrace);
    r.Partner = ini.readString(sekce, r.Klic + QStringLiteral("Partner"), r.Partner);
    // Paths are appended to the host directly and start with "/", so a host typed with closing
    // slashes would give a doubled one. The loop removes them all.
    while (r.Host.endsWith(u'/'))
        r.Host.chop(1);
    return r;
}

QString FortunaSearchUrl(Session& S, const QString& country, const QString& eventNumber)
{
    static const QHash<QString, QString> names = {{QStringLiteral("CZ"), QStringLiteral("Fortuna")},
                                                  {QStringLiteral("SK"), QStringLiteral("Fortuna SK")},
                                                  {QStringLiteral("PL"), QStringLiteral("Fortuna PL")},
                                                  {QStringLiteral("HR"), QStringLiteral("Fortuna HR")}};
    // An unknown country yields an empty name, which no row has, so the result is an empty
    // address. The names must stay equal to those in the host table.
    const auto row = WebKancelar(S, names.value(country.toUpper()));
    if (!row)
        return {};
    QUrl url(row->Host + row->Vstup);
    QUrlQuery q;
    // QUrlQuery expects its items already encoded, so the number is encoded first; a "+" in it
    // then travels as "%2B" and is not left bare.
    q.addQueryItem(QStringLiteral("searchValue"), QString::fromLatin1(QUrl::toPercentEncoding(eventNumber)));
    q.addQueryItem(QStringLiteral("area"), QStringLiteral("bets"));
    // This replaces the whole query, so one written into the Vstup setting would be lost.
    url.setQuery(q);
    return url.toString(QUrl::FullyEncoded);
}

// The three Tipsport rows share one method and are told apart by the two flags, while each Fortuna
// site has its own method. Plain "Fortuna" carries an empty Lg, whereas FortunaSearchUrl wants
// "CZ" for that site.
std::optional<TZpusobVsazeni> ZpusobVsazeni(const QString& kancelar)
{
    struct Row {
        const char* nazev;
        const char* metoda;
        bool slovensko;
        bool polsko;
        const char* lg;
    };
    // This table and the host table don't cover the same bookmakers: Interwetten and Expekt have a
    // host row but no method here, Nike and Ladbrokes the reverse. A new bookmaker may therefore
    // need an entry in both, spelled alike.
    static const Row rows[] = {
        {"bwin", "PosliDoBAW", false, false, ""},
        {"Fortuna", "PosliDoFortuny", false, false, ""},
        {"Fortuna SK", "PosliDoFortunySK", false, false, "SK"},
        {"Fortuna HR", "PosliDoFortunyHR", false, false, "HR"},
        {"Fortuna PL", "PosliDoProfesjonalu", false, false, "PL"},
        {"Tipsport", "PosliDoTipsportu", false, false, ""},
        {"Tipsport SK", "PosliDoTipsportu", true, false, ""},
        {"Tipsport PL", "PosliDoTipsportu", false, true, ""},
        {"Chance", "PosliDoChance", false, false, ""},
        {"Vixbet", "PosliDoVixBet", false, false, ""},
        {"Ladbrokes", "PosliDoLadbrokes", false, false, ""},
        {"Sazka", "PosliDoSazky", false, false, ""},
        {"Tipos", "PosliDoTiposu", false, false, ""},
        {"Gamebookers", "PosliDoGB", false, false, ""},
        {"Toto-Mix", "PosliDoTotoMix", false, false, ""},
        {"Milenium", "PosliDoMilenia", false, false, ""},
        {"DoxxBet", "PosliDoDoxxBetu", false, false, ""},
        {"Startip", "PosliDoStartip", false, false, ""},
        {"William Hill", "PosliDoWillHill", false, false, ""},
        {"Nike", "PosliDoNike", false, false, ""},
        {"Betfair", "PosliDoBetfair", false, false, ""},
        {"Victory Tip", "PosliDoVictoryTip", false, false, ""},
        {"Bet-At-Home", "PosliDoBetAtHome", false, false, ""},
        {"SportingBet", "PosliDoSportingBet", false, false, ""},
        {"Stan James", "PosliDoStanJames", false, false, ""},
        {"BetClic", "PosliDoBetClic", false, false, ""},
        {"Betway", "PosliDoBetWay", false, false, ""},
        {"STS", "PosliDoSTS", false, false, ""},
        {"Bet24", "PosliDoBet24", false, false, ""},
        {"Unibet", "PosliDoUnibet", false, false, ""},
        {"Bet365", "PosliDoBet365", false, false, ""},
        {"WorldBet", "PosliDoWorldBet", false, false, ""},
        {"Synot Tip", "PosliDoSynotuNove", false, false, ""},
    };
    for (const Row& r : rows)
        if (kancelar == QLatin1String(r.nazev))
            return TZpusobVsazeni{QString::fromLatin1(r.metoda), r.slovensko, r.polsko, QString::fromLatin1(r.lg)};
    return std::nullopt;
}
