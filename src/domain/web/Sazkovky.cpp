/*
 * Builds the plan for opening a bookmaker's page on a given event: window settings and an ordered
 * list of addresses, page scripts, waits and other steps. PlanOtevreni finds the row in Radky,
 * checks the identifiers, looks up the host and lets one branch append its steps through Tvurce.
 * Addresses are encoded by adresa and script values by json, so branches pass identifiers raw
 * except in paths, fragments and queries they build themselves. FortunaTiket stands apart and only
 * picks fixed paths by country.
 */
#include "domain/web/Sazkovky.h"

#include "domain/web/WebSazeni.h"
#include "store/WebText.h"

#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace {

using Dvojice = std::pair<QString, QString>;

// Encodes one value for a query, path segment or fragment: "a&b" becomes "a%26b". QUrlQuery takes
// its values as already encoded, so a literal "%" has to become "%25" here.
QString hodnota(const QString& v)
{
    // Empty but not null, so the address keeps "key=".
    const QString s = QString::fromLatin1(QUrl::toPercentEncoding(v));
    return s.isNull() ? QStringLiteral("") : s;
}

// The host's address with a path, a query in the given order and a fragment; values are
// percent-encoded, so an identifier never changes the host or the path.
QString adresa(const TWebKancelare& h, const QString& cesta, const QList<Dvojice>& dotaz = {},
               const QString& fragment = {})
{
    // The path is taken as it stands, so a caller that puts an identifier into it must encode that
    // part with hodnota first.
    QUrl u(h.Host + cesta);
    if (!dotaz.isEmpty()) {
        QUrlQuery q;
        // Pairs are appended in list order and a repeated key is kept, which the Chance address
        // relies on.
        for (const auto& [k, v] : dotaz)
            q.addQueryItem(k, hodnota(v));
        u.setQuery(q);
    }
    if (!fragment.isEmpty())
        u.setFragment(fragment, QUrl::TolerantMode);
    return u.toString(QUrl::FullyEncoded);
}

// A host's own address (entry page, sign-up page) as written in the table or the settings.
QString vlastni(const TWebKancelare& h, const QString& cesta)
{
    // A full address is returned without the host in front; "/x" gets the host, and an empty path
    // becomes the host with "/".
    if (cesta.startsWith(QLatin1String("http://")) || cesta.startsWith(QLatin1String("https://")))
        return cesta;
    return h.Host + (cesta.isEmpty() ? QStringLiteral("/") : cesta);
}

// The scripts put this result in without quotes of their own, so it has to be a complete string
// literal.
QString json(const QString& text) { return ScriptString(text); }

// Chains steps onto a plan. Each call appends one step and returns the same object, so the steps
// stand in the plan in the order of the calls. It holds a reference, so the plan must outlive it.
struct Tvurce {
    TPlanOtevreni& p;
    Tvurce& jdi(const QString& a) { return krok(TKrokOtevreni::Adresa, a); }
    Tvurce& skript(const QString& s) { return krok(TKrokOtevreni::Skript, s); }
    Tvurce& cekej(double n) { return krok(TKrokOtevreni::Cekej, {}, n); }
    Tvurce& stranka() { return krok(TKrokOtevreni::Stranka); }
    Tvurce& restart() { return krok(TKrokOtevreni::Restart); }
    Tvurce& krok(TKrokOtevreni::Druh co, const QString& text = {}, double n = 0)
    {
        p.Kroky.append({co, text, n});
        return *this;
    }
};

// One opener's fixed window values. `clen` selects the row and the branch in PlanOtevreni, while
// `titul` is also the name under which the host is looked up, so changing a caption changes the
// lookup too.
struct Radek {
    const char* clen;
    const char* titul;     // caption, and the host row's name
    int sirka, vyska;
    bool kurzor;
    bool konecOK;          // the final caption is the title + " - OK" (else the title)
};

// The order here is the order of JmenaOtviracu. A new row also needs a branch in PlanOtevreni;
// without one its plan has a caption but no steps.
const Radek Radky[] = {
    {"Betfair", "Betfair", 800, 450, true, true},
    {"BetAtHome", "Bet-At-Home", 900, 450, true, true},
    {"Sazka", "Sazka", 880, 500, true, true},
    {"Tipos", "Tipos", 880, 500, true, true},
    {"Fortuna", "Fortuna", 880, 500, true, true},
    {"Unibet", "Unibet", 860, 600, true, true},
    {"StanJames", "Stan James", 860, 600, true, true},
    {"BetClic", "BetClic", 860, 600, true, true},
    {"Bwin", "bwin", 780, 800, false, true},
    {"DoxxBet", "DoxxBet", 840, 440, false, true},
    {"TipsportPL", "Tipsport PL", 1000, 400, false, true},
    {"VictoryTip", "Victory Tip", 840, 680, false, false},
    {"STS", "STS", 840, 680, false, false},
    {"SynotTip", "Synot Tip", 1000, 400, false, true},
    {"Chance", "Chance", 1000, 400, false, true},
    {"WilliamHill", "William Hill", 840, 400, false, true},
    {"SportingBet", "SportingBet", 900, 500, false, true},
    {"Interwetten", "Interwetten", 1000, 600, false, true},
    {"Expekt", "Expekt", 1000, 800, true, true},
    {"Gamebookers", "Gamebookers", 800, 500, true, true},
    {"WorldBet", "WorldBet", 1000, 600, false, true},
    {"Bet365", "Bet365", 1000, 600, false, true},
    {"Boylesports", "Boylesports", 860, 600, true, true},
    {"Bet24", "Bet24", 860, 600, true, true},
};

QString banner(const char* kancelar)
{
    return QStringLiteral("Zaregistrujte se u %1 a získejte BONUS!").arg(QLatin1String(kancelar));
}

// The two halves differ when the separator is missing: `pred` returns the whole text and `za` an
// empty one. "12@7" splits into "12" and "7", while "12" gives "12" and "". Only the first
// separator counts.
QString pred(const QString& s, QChar c) { return s.section(c, 0, 0); }
QString za(const QString& s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    return i < 0 ? QString() : s.mid(i + 1);
}

}  // namespace

const QStringList& JmenaOtviracu()
{
    // Built once on the first call; the returned reference stays valid for the rest of the run.
    static const QStringList jmena = [] {
        QStringList l;
        for (const Radek& r : Radky)
            l << QLatin1String(r.clen);
        return l;
    }();
    return jmena;
}

QString SkriptAdresaRamce(const QString& ramec, const QString& adresa)
{
    // Both values are filled in by one arg call, so a "%2" inside the frame name would not be
    // replaced by the address.
    return QStringLiteral("window.frames[%1].location.href = %2;void(0);").arg(json(ramec), json(adresa));
}

// Returns nullopt for an unknown `clen`, for an identifier that fails SafeScriptId and for Chance
// without an identifier. The meaning of the entries in `id` differs by bookmaker.
std::optional<TPlanOtevreni> PlanOtevreni(Session& S, const QString& clen, const QStringList& id, bool slovensky,
                                          bool doxxPrvni)
{
    const Radek* r = nullptr;
    for (const Radek& x : Radky)
        if (clen == QLatin1String(x.clen))
            r = &x;
    if (!r)
        return std::nullopt;
    // Identifiers come from update files and go into addresses and page scripts.
    for (const QString& s : id)
        if (!s.isEmpty() && !SafeScriptId(s))
            return std::nullopt;
    // A missing identifier reads as empty, so branches can ask for the second one without checking
    // the list's size.
    auto arg = [&](int i) { return i < id.size() ? id[i] : QString(); };

    TPlanOtevreni p;
    p.Clen = clen;
    p.Titul = QLatin1String(r->titul);
    p.Sirka = r->sirka;
    p.Vyska = r->vyska;
    p.Kurzor = r->kurzor;
    // Looked up by the caption of the table row, so the later change of p.Titul for Fortuna has no
    // effect on the host.
    const TWebKancelare h = WebKancelar(S, QLatin1String(r->titul)).value_or(TWebKancelare{});
    Tvurce t{p};
    const QString a = arg(0);

    if (clen == QLatin1String("Betfair")) {
        p.Banner = banner("Betfair");
        p.BannerOdkaz = vlastni(h, h.Registrace);
        t.restart()
            .jdi(adresa(h, QStringLiteral("/Index.do"),
                        {{QStringLiteral("mi"), a}, {QStringLiteral("ex"), QStringLiteral("1")},
                         {QStringLiteral("origin"), QStringLiteral("MRL")}, {QStringLiteral("pi.localeId"), QStringLiteral("cz")},
                         {QStringLiteral("pi.regionId"), QStringLiteral("GBR")}, {QStringLiteral("target"), QStringLiteral("sports")}}))
            .cekej(2).stranka();
    } else if (clen == QLatin1String("BetAtHome")) {
        // The event page is loaded first and the start page last, so the plan ends on the start
        // page.
        t.restart()
            .jdi(adresa(h, QStringLiteral("/bet.aspx"), {{QStringLiteral("EventID"), a}, {QStringLiteral("lang"), QStringLiteral("CS")}}))
            .cekej(1).stranka().jdi(adresa(h, QStringLiteral("/start.aspx")));
    } else if (clen == QLatin1String("Sazka")) {
        // The row is the part before the first "_" without its first character.
        const QString row = a.contains(u'_') ? pred(a, u'_').mid(1) : QString();
        // An identifier such as "r123_45" gives the row 123; one without "_" gives an empty rowid.
        t.restart().jdi(adresa(h, QStringLiteral("/RowDetail.aspx"), {{QStringLiteral("rowid"), row}})).cekej(1).stranka();
    } else if (clen == QLatin1String("Tipos")) {
        t.restart().jdi(adresa(h, QStringLiteral("/Odds.aspx"), {{QStringLiteral("e"), a}})).cekej(1).stranka();
    } else if (clen == QLatin1String("Fortuna")) {
        // The first identifier is the country and the second the text to search for. "cz" gives
        // the caption "Fortuna CZ"; a country outside the four leaves a plan with nothing but the
        // restart.
        const QString zeme = a.toUpper();
        p.Titul = QStringLiteral("Fortuna ") + zeme;
        t.restart();
        static const QStringList zeme4 = {QStringLiteral("CZ"), QStringLiteral("SK"), QStringLiteral("PL"), QStringLiteral("HR")};
        if (zeme4.contains(zeme))
            t.jdi(FortunaSearchUrl(S, zeme, arg(1))).cekej(1).stranka();
    } else if (clen == QLatin1String("Unibet")) {
        p.Banner = banner("Unibet");
        p.BannerOdkaz = vlastni(h, h.Registrace);
        // The script calls an object that belongs to the betting page, so that page has to be
        // loaded and given time first.
        t.restart().jdi(adresa(h, QStringLiteral("/betting"))).cekej(10).stranka()
            .skript(QStringLiteral("UnibetOddsTree.showBetOffersForEventId(%1);").arg(json(a))).cekej(1).stranka();
    } else if (clen == QLatin1String("StanJames")) {
        t.restart().jdi(adresa(h, QStringLiteral("/betting/"), {{QStringLiteral("nIDMk"), a}})).cekej(2).stranka();
    } else if (clen == QLatin1String("BetClic")) {
        t.restart().jdi(adresa(h, QStringLiteral("/Sport/Match.aspx"), {{QStringLiteral("id"), a}})).cekej(2).stranka();
    } else if (clen == QLatin1String("Bwin")) {
        // The Slovak row serves only the banner's link and falls back to the main row. The pages
        // themselves are opened on the main host, with the language chosen by the path.
        const TWebKancelare sk = WebKancelar(S, QStringLiteral("bwin SK")).value_or(h);
        p.Banner = banner("bwin");
        p.BannerOdkaz = slovensky ? vlastni(sk, sk.Registrace) : vlastni(h, h.Registrace);
        p.RestartVzdy = true;
        t.restart().jdi(vlastni(h, h.Vstup)).cekej(3)
            .jdi(adresa(h, slovensky ? QStringLiteral("/sk/sportsbook.aspx") : QStringLiteral("/cz/sportsbook.aspx")))
            .cekej(6).stranka()
            .jdi(adresa(h, QStringLiteral("/betsnew.aspx"),
                        {{QStringLiteral("view"), QStringLiteral("betdetail")}, {QStringLiteral("cameFrom"), QStringLiteral("default.aspx")},
                         {QStringLiteral("eventID"), a}, {QStringLiteral("cameFromTarget"), QStringLiteral("sb_win")}}))
            .cekej(5).stranka();
    } else if (clen == QLatin1String("DoxxBet")) {
        t.restart();
        // The script below redirects a frame inside the bookmaker's home page. On the first
        // opening that page has to be loaded beforehand; later openings go straight to the script.
        if (doxxPrvni) {
            p.DoxxDomu = true;
            t.jdi(vlastni(h, QStringLiteral("/"))).cekej(4).stranka();
        }
        t.skript(SkriptAdresaRamce(QStringLiteral("contentIFrame"),
                                   adresa(h, QStringLiteral("/index.aspx"),
                                          {{QStringLiteral("module"), QStringLiteral("Odds")}, {QStringLiteral("page"), QStringLiteral("Event")},
                                           {QStringLiteral("EventID"), a}})))
            .cekej(2).stranka();
    } else if (clen == QLatin1String("TipsportPL")) {
        t.restart().jdi(adresa(h, QStringLiteral("/index.php"), {{QStringLiteral("page"), QStringLiteral("oferta")}, {QStringLiteral("inum"), a}}))
            .cekej(2).stranka();
    } else if (clen == QLatin1String("VictoryTip")) {
        // The search form is filled in by one script and submitted by another, with a short wait
        // between them. The page with the form must be loaded before either can run.
        t.restart().jdi(adresa(h, QStringLiteral("/test3.php"), {{QStringLiteral("akcia"), QStringLiteral("vyh_ponuka")}})).cekej(2).stranka()
            .skript(QStringLiteral("Vysledky.uid.value = %1;void(0);").arg(json(a))).cekej(0.5).stranka()
            .skript(QStringLiteral("Vysledky.submit();")).stranka();
    } else if (clen == QLatin1String("STS")) {
        t.restart().jdi(adresa(h, QStringLiteral("/offer"))).cekej(5).stranka()
            .skript(QStringLiteral("offer.setTextfilter(%1);void(0);").arg(json(a)));
    } else if (clen == QLatin1String("SynotTip")) {
        // Works like the form search above: load the page, write the identifier into the field,
        // then submit.
        t.restart().jdi(adresa(h, QStringLiteral("/"), {{QStringLiteral("skipintro"), QStringLiteral("1")}})).cekej(10).stranka()
            .skript(QStringLiteral("srch_hledtext_form.hledtext.value = %1;void(0);").arg(json(a))).cekej(0.5).stranka()
            .skript(QStringLiteral("srch_hledtext_form.submit();")).stranka();
    } else if (clen == QLatin1String("Chance")) {
        // An empty search text is refused here, before any step is added.
        if (a.isEmpty())
            return std::nullopt;
        // The key "pozadavek" is sent twice with different values, so the pairs must not be merged
        // by key.
        t.restart()
            .jdi(adresa(h, QStringLiteral("/cs/chance/vyhledavani"),
                        {{QStringLiteral("hledat"), a}, {QStringLiteral("pozadavek"), QStringLiteral("segmenty")},
                         {QStringLiteral("obdobi"), QStringLiteral("2")}, {QStringLiteral("vypisovat"), QStringLiteral("2")},
                         {QStringLiteral("pozadavek"), QStringLiteral("vypis")}}))
            .cekej(2);
    } else if (clen == QLatin1String("WilliamHill")) {
        // The identifier is part of the path here. Encoding turns a "/" in it into %2F, which
        // keeps it within the last segment.
        t.restart().jdi(adresa(h, QStringLiteral("/bet/betting/m/") + hodnota(a))).cekej(2).stranka();
    } else if (clen == QLatin1String("SportingBet")) {
        // The second identifier may be "sport/event": "12/345" gives sport 12, sent under two
        // keys, and event 345. Without a "/" the whole text is the sport and the event stays
        // empty.
        QString b = arg(1);
        QString e;
        if (b.contains(u'/')) {
            // The event has to be taken before the next line cuts it off.
            e = za(b, u'/');
            b = pred(b, u'/');
        }
        t.restart().jdi(vlastni(h, h.Vstup)).cekej(2.5).stranka()
            .jdi(adresa(h, QStringLiteral("/t/eventbrowsing/sportsAction.aspx"),
                        {{QStringLiteral("sportGroupIds"), b}, {QStringLiteral("action"), QStringLiteral("EVALLMARKETS")},
                         {QStringLiteral("ecNo"), a}, {QStringLiteral("sportNo"), b}, {QStringLiteral("eventNo"), e},
                         {QStringLiteral("setOddsFormat"), QStringLiteral("EU")}}))
            .cekej(1.5).stranka();
    } else if (clen == QLatin1String("Interwetten")) {
        t.restart().jdi(vlastni(h, h.Vstup)).cekej(4.5).stranka()
            .jdi(adresa(h, QStringLiteral("/SportsBook/Betting/bettingRedirect.aspx"),
                        {{QStringLiteral("eventid"), a}, {QStringLiteral("type"), QStringLiteral("0")},
                         {QStringLiteral("step"), QStringLiteral("1")}, {QStringLiteral("cache"), QStringLiteral("1234")}}))
            .cekej(2).stranka();
    } else if (clen == QLatin1String("Expekt")) {
        const QString lc = QStringLiteral("cze");
        // The frame "bets" is reached through the page loaded first, so the script must come after
        // that page and its wait. Both addresses carry the same language value.
        t.restart().jdi(adresa(h, QStringLiteral("/"), {{QStringLiteral("lc"), lc}})).cekej(5).stranka()
            .skript(SkriptAdresaRamce(QStringLiteral("bets"),
                                      adresa(h, QStringLiteral("/odds/eventsodds.jsp"),
                                             {{QStringLiteral("range"), QStringLiteral("1000000")}, {QStringLiteral("sortby"), QStringLiteral("2")},
                                              {QStringLiteral("active"), QStringLiteral("betting")}, {QStringLiteral("betcategoryId"), a},
                                              {QStringLiteral("lc"), lc}})))
            .cekej(1).stranka();
    } else if (clen == QLatin1String("Gamebookers")) {
        p.VelikostVzdy = true;
        // The identifiers have the forms "Etid@rest" and "Sid#Lid". The part after "@" is not sent
        // anywhere; only its presence is tested.
        const QString etid = pred(a, u'@');
        const QString zbytek = za(a, u'@');
        const QString sid = pred(arg(1), u'#');
        const QString lid = za(arg(1), u'#');
        // Without that part the plan asks for the window alone. It returns at once, so there are
        // no steps and Konec stays unset.
        if (zbytek.isEmpty()) {
            p.JenOkno = true;
            return p;
        }
        t.restart().jdi(vlastni(h, QStringLiteral("/cgi-bin/intro.cgi"))).cekej(4).stranka()
            .jdi(adresa(h, QStringLiteral("/cgi-bin/bf.cgi"),
                        {{QStringLiteral("l"), QStringLiteral("en")}, {QStringLiteral("Sid"), QStringLiteral("3893")},
                         {QStringLiteral("Etid"), QStringLiteral("10")}}))
            .cekej(3).stranka();
        // The sport page of the intro steps is already this event's.
        if (!(etid == QLatin1String("10") && sid == QLatin1String("3893")))
            t.restart()
                .skript(SkriptAdresaRamce(QStringLiteral("frmMain"),
                                          adresa(h, QStringLiteral("/cgi-bin/bf.cgi"),
                                                 {{QStringLiteral("Sid"), sid}, {QStringLiteral("Lid"), lid},
                                                  {QStringLiteral("Etid"), etid}, {QStringLiteral("l"), QStringLiteral("en")}})))
                .cekej(3).stranka();
    } else if (clen == QLatin1String("WorldBet")) {
        // Two scripts run one after the other on the entry page's object. The second one selects
        // the event and needs the result of the first, hence the wait between them.
        t.restart().jdi(vlastni(h, h.Vstup)).cekej(2).stranka()
            .skript(QStringLiteral("frmMain.onSubmit(1, 0);")).cekej(3).stranka()
            .restart().skript(QStringLiteral("frmMain.onMaster(%1);").arg(json(a))).cekej(2).stranka();
    } else if (clen == QLatin1String("Bet365")) {
        // The second identifier is a pattern in which "!" stands for the first one. It is turned
        // into a script literal only after the replacement, so the inserted text is escaped as
        // well.
        QString b = arg(1);
        ReplaceTextNoCase(QStringLiteral("!"), a, b);
        t.restart().jdi(vlastni(h, h.Vstup)).cekej(4).stranka()
            .skript(QStringLiteral("main.gPC2(100000, '', %1);").arg(json(b))).cekej(2).stranka();
    } else if (clen == QLatin1String("Boylesports")) {
        const QString cesta = QStringLiteral("/areas/SportsHome/template_1_UK/index.html");
        const QList<Dvojice> domu = {{QStringLiteral("navigationtypes"), QStringLiteral("HOME")}};
        // Both addresses share the path and the query and differ only in the fragment, which
        // carries the event. adresa does not encode values inside a fragment, so the identifier is
        // encoded here and a "&" in it cannot start another parameter.
        t.restart().jdi(adresa(h, cesta, domu, QStringLiteral("action=sportshome"))).cekej(2).stranka().cekej(2)
            .jdi(adresa(h, cesta, domu, QStringLiteral("navigationtypes=FOOTBALL&event=") + hodnota(a))).cekej(2).stranka();
    } else if (clen == QLatin1String("Bet24")) {
        // Only the part of the second identifier before "/" is used, as the EventID; the first
        // identifier goes into "g".
        const QString b = pred(arg(1), u'/');
        // The query is built by hand because the script needs a relative address without a host,
        // which adresa cannot give.
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("EventID"), hodnota(b));
        q.addQueryItem(QStringLiteral("count"), QStringLiteral("1"));
        q.addQueryItem(QStringLiteral("g"), hodnota(a));
        // The target is a frame within a frame, addressed by number, so SkriptAdresaRamce with its
        // frame name does not fit. Both levels must exist before the script runs, which is why two
        // waits come before it.
        t.restart().jdi(vlastni(h, QStringLiteral("/"))).cekej(2)
            .jdi(adresa(h, QStringLiteral("/bet24NetWeb/index.jsp"), {{QStringLiteral("page"), QStringLiteral("main_frm")}}))
            .cekej(6).stranka().cekej(4)
            .skript(QStringLiteral("window.frames[3].frames[0].location.href = %1;void(0);")
                        .arg(json(QStringLiteral("games.jsp?") + q.toString(QUrl::FullyEncoded))))
            .cekej(2).stranka();
    }
    // Set after the branches because Fortuna changes the caption: "cz" ends as "Fortuna CZ - OK".
    // Rows with konecOK false keep the bare title.
    p.Konec = r->konecOK ? p.Titul + QStringLiteral(" - OK") : p.Titul;
    return p;
}

// Chooses the ticket paths by the country code found anywhere in the name, in capitals, tested in
// the order SK, HR, PL. A name without one of them gets the Czech paths and an empty suffix.
TFortunaTiket FortunaTiket(const QString& kancelar)
{
    TFortunaTiket t;
    // Ticket and clearing address share the country's folder: for SK the ticket is
    // "/sk/stavkovanie/nahlad_tiketu". The paths carry no host.
    auto cesty = [&](const char* pripona, const char* nazev, const char* slozka, const char* tiket) {
        t.Pripona = QLatin1String(pripona);
        t.Kancelar = QLatin1String(nazev);
        t.Tiket = QLatin1String(slozka) + QLatin1String(tiket);
        // The site's own address keeps its "&amp;".
        t.Vymaz = QLatin1String(slozka) + QStringLiteral("/index$5335-clear.html?ticket_id=1&amp;action=update_ticket");
    };
    if (kancelar.contains(QLatin1String("SK")))
        cesty(" SK", "Fortuna SK", "/sk/stavkovanie", "/nahlad_tiketu");
    else if (kancelar.contains(QLatin1String("HR")))
        cesty(" HR", "Fortuna HR", "/hr/naslovnica", "/nahled_tiketu");
    else if (kancelar.contains(QLatin1String("PL")))
        cesty(" PL", "Fortuna PL", "/pl/strona_glowna", "/nahled_tiketu");
    else
        cesty("", "Fortuna", "/cz/sazeni", "/tiket");
    return t;
}
