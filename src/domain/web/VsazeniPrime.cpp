/*
 * Describes how bets are put on the tickets of several bookmakers' sites, as data rather than as
 * window work. Two static tables hold step lists (addresses, scripts, pauses, document calls)
 * whose text carries placeholders such as {id}; a row is looked up by its method string, VyplnKrok
 * fills the placeholders, and HostVsazeni finds the site's host row. The remaining functions are
 * pure string and number conversions that turn stored bet identifiers, tips and odds into the
 * forms these sites expect. The tables are built on first use and then only read, so pointers into
 * them stay valid for the rest of the run.
 */
#include "domain/web/VsazeniPrime.h"

#include "store/SportPom.h"
#include "store/WebText.h"

#include <QUrl>
#include <cmath>

namespace {

using K = TKrokVsazeni;

K adresa(const char* cesta, double cekej, bool restart = false)
{
    K k;
    k.Co = K::Adresa;
    k.Text = QString::fromLatin1(cesta);
    k.Cekej = cekej;
    k.Restart = restart;
    return k;
}

// Script steps wait for the page unless the caller passes false for stranka, which the tables do
// for scripts such as a slip call followed only by a fixed wait.
K skript(const char* text, double cekej, bool stranka = true)
{
    K k;
    k.Co = K::Skript;
    k.Text = QString::fromLatin1(text);
    k.Cekej = cekej;
    k.Stranka = stranka;
    return k;
}

K pauza(double cekej, bool stranka)
{
    K k;
    k.Co = K::Pauza;
    k.Cekej = cekej;
    k.Stranka = stranka;
    return k;
}

// Takes the step by value and returns the changed copy, so it can wrap another builder inside a
// table row, as in ignoruj(skript(...)). The tables use it mainly on scripts that empty a ticket.
K ignoruj(K k)
{
    k.Ignoruj = true;
    return k;
}

K restart(K k)
{
    k.Restart = true;
    return k;
}

// Steps on an element or function of the loaded document, named by a dotted path. They start with
// the page wait off and Ignoruj set; a caller that needs more, such as JenAuto, sets it on the
// returned step.
K dokument(K::Druh co, const char* cesta, double cekej)
{
    K k;
    k.Co = co;
    k.Text = QString::fromLatin1(cesta);
    k.Cekej = cekej;
    k.Stranka = false;
    k.Ignoruj = true;
    return k;
}

TPrimeVsazeni primy(TPrimyClen clen, const char* nazev, const char* metoda, bool prvni)
{
    TPrimeVsazeni m;
    m.Clen = clen;
    m.Nazev = QString::fromUtf8(nazev);
    m.Metoda = QString::fromLatin1(metoda);
    m.OtevritPrvni = prvni;
    return m;
}

TJednoVolani jedno(TJednoClen clen, const char* nazev, const char* metoda, bool velikost860, const char* start,
                   double cekej, double pauza = 0)
{
    TJednoVolani m;
    m.Clen = clen;
    m.Nazev = QString::fromUtf8(nazev);
    m.Metoda = QString::fromLatin1(metoda);
    m.Velikost860 = velikost860;
    m.Start = QString::fromLatin1(start);
    m.StartCekej = cekej;
    m.StartPauza = pauza;
    return m;
}

// Exact, case-sensitive match on Metoda, giving nullptr when no row has it. The result points into
// the list passed in, so that list must outlive the pointer; both callers pass function-local
// static tables.
template <class T>
const T* podleMetody(const QList<T>& clenove, const QString& metoda)
{
    for (const T& m : clenove)
        if (m.Metoda == metoda)
            return &m;
    return nullptr;
}

// Hosts of the sites only a placement visits; the settings override them under these keys.
const QList<TWebKancelare>& hostyVsazeni()
{
    static const QList<TWebKancelare> rows = {
        {QStringLiteral("Milenium"), QStringLiteral("Milenium"), QStringLiteral("https://www.milenium.pl"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Betway"), QStringLiteral("Betway"), QStringLiteral("https://www.betway.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Toto-Mix"), QStringLiteral("TotoMix"), QStringLiteral("https://www.totomix.pl"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Nike"), QStringLiteral("Nike"), QStringLiteral("https://www.nike.sk"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Vixbet"), QStringLiteral("Vixbet"), QStringLiteral("https://www.vixbet.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Ladbrokes"), QStringLiteral("Ladbrokes"), QStringLiteral("https://www.ladbrokes.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Startip"), QStringLiteral("Startip"), QStringLiteral("https://www.startip.cz"), QStringLiteral("/"), {}, {}},
        // The secure site of the bet finder pages, and the odds server of the event pages.
        {QStringLiteral("Gamebookers secure"), QStringLiteral("GamebookersSecure"), QStringLiteral("https://www.gamebookers.com"), QStringLiteral("/"), {}, {}},
        {QStringLiteral("Tipos odds"), QStringLiteral("TiposOdds"), QStringLiteral("https://www.tipos.sk"), QStringLiteral("/"), {}, {}},
    };
    return rows;
}

}  // namespace

// Replaces every occurrence of each {key}, which matters for templates that use {id} twice. Only
// the values are percent-encoded for an address, never the template, so its own "?" and "&" keep
// their meaning: "?add={id}" with the id "a&b" becomes "?add=a%26b". Script text gets the value
// unchanged. A placeholder without a matching key stays in the result.
QString VyplnKrok(const QString& sablona, const THodnoty& hodnoty, bool adresa)
{
    QString s = sablona;
    for (const auto& [klic, hodnota] : hodnoty) {
        const QString v = adresa ? QString::fromLatin1(QUrl::toPercentEncoding(hodnota)) : hodnota;
        s.replace(u'{' + klic + u'}', v);
    }
    return s;
}

std::optional<TWebKancelare> HostVsazeni(Session& S, const QString& nazev)
{
    // The general bookmaker table is asked first; the rows above serve only names it does not
    // know. A name found in neither gives nullopt.
    if (auto r = WebKancelar(S, nazev))
        return r;
    for (const TWebKancelare& row : hostyVsazeni())
        if (row.Nazev == nazev)
            return WebKancelarNastaveny(S, row);
    return std::nullopt;
}

// ---- direct slip calls ----------------------------------------------------------------------

const QList<TPrimeVsazeni>& PrimaVsazeni()
{
    // The lambda runs once, on the first call, and the finished list is never changed afterwards.
    // PrimeVsazeniMetody hands out pointers to its rows, so the list must stay static and
    // constant.
    static const QList<TPrimeVsazeni> rows = [] {
        QList<TPrimeVsazeni> r;
        TPrimeVsazeni m = primy(TPrimyClen::Milenium, "Milenium", "PosliDoMilenia", false);
        m.Sirka = 400;
        m.Vyska = 500;
        m.Velikost = TPrimeVsazeni::PoStartu;
        m.Vyprazdneni = TPrimeVsazeni::Opakuj;
        m.Vyprazdni = {adresa("/php/eKupon.php?delete=0", 0.5, true)};
        m.Polozka = {adresa("/php/eKupon.php?add={id}", 0.5, true)};
        // Built apart from the list because JenAuto has to be set on this step alone. It stands
        // after the step that fills the stake field, so the form is submitted with the stake in
        // it.
        K submit = dokument(K::Volej, "vklady.submit", 0);
        submit.JenAuto = true;
        m.Vklad = {dokument(K::Nastav, "vklady.soloako", 0.5), submit};
        r << m;

        TPrimeVsazeni b = primy(TPrimyClen::Betway, "Betway", "PosliDoBetWay", false);
        b.Sirka = 800;
        b.Vyska = 500;
        b.Velikost = TPrimeVsazeni::PoStartu;
        b.Start = {adresa("/sports-betting", 2), skript("betslip.clearslip();void(0);", 1, false)};
        b.Polozka = {restart(skript("betslip.outcome_click({id});void(0);", 1, false))};
        r << b;

        TPrimeVsazeni c = primy(TPrimyClen::Chance, "Chance", "PosliDoChance", false);
        c.Sirka = 600;
        c.Vyska = 500;
        c.Velikost = TPrimeVsazeni::PredStartem;
        // An empty path adds nothing to the host address. The page wait is switched off here, so
        // this step relies on its fixed wait of 8 before the script opens the ticket.
        K home = adresa("", 8);
        home.Stranka = false;
        c.Start = {home, skript("otevrit_tiket(null);void(0);", 11)};
        c.Polozka = {skript("otevrit_tiket('{id}');void(0);", 2.5, false)};
        c.Titulek = TPrimeVsazeni::Zavrit;
        r << c;

        TPrimeVsazeni d = primy(TPrimyClen::DoxxBet, "DoxxBet", "PosliDoDoxxBetu", false);
        d.Sirka = 1080;
        d.Vyska = 600;
        d.Velikost = TPrimeVsazeni::PoStartu;
        d.Vyprazdneni = TPrimeVsazeni::JednouKdyzVic;
        d.Vyprazdni = {adresa("/ticket.aspx?action=clearticket", 0.5, true)};
        d.Start = {adresa("/default.aspx", 10)};
        // {id} stands in this script twice, as a bare argument and inside a quoted element name;
        // both are filled by the same replacement. The value must therefore be valid as a bare
        // script argument.
        d.Polozka = {restart(skript("contentIFrame.aO({id},'O_{id}');kON('O_{id}',{tip});", 0.5))};
        // The order matters: the amount is written into the ticket's frame first, then the page's
        // own function recalculates the winnings from it.
        d.Vklad = {dokument(K::Nastav, "frames.DoxxbetTiketIframe.aspnetForm.tbAmountMoney", 0.5),
                   dokument(K::Volej, "frames.DoxxbetTiketIframe.recalculateWinningAmount", 0.5)};
        r << d;

        TPrimeVsazeni v = primy(TPrimyClen::VictoryTip, "Victory Tip", "PosliDoVictoryTip", true);
        v.Start = {adresa("/pridaj.php?cinn=zmaz&uid=0", 2, true)};
        v.Polozka = {adresa("/pridaj.php?cinn=pridaj&uid={cislo}&mid={vysledek}", 0.5)};
        v.Titulek = TPrimeVsazeni::Vzdy;
        r << v;

        TPrimeVsazeni s = primy(TPrimyClen::STS, "STS", "PosliDoSTS", true);
        s.Start = {adresa("/offer", 2, true)};
        s.Polozka = {skript("calc.addEvent2({pozice},'{vysledek}');void(0);", 0.5)};
        s.Titulek = TPrimeVsazeni::Vzdy;
        r << s;

        TPrimeVsazeni t = primy(TPrimyClen::TotoMix, "Toto-Mix", "PosliDoTotoMix", false);
        t.Start = {adresa("/totomix/oferta/", 5, true), ignoruj(skript("mcCLR();", 1))};
        t.Polozka = {skript("mcAR('add', {k1}, {cislo}, {tip});", 2.5)};
        t.Titulek = TPrimeVsazeni::Vzdy;
        r << t;

        TPrimeVsazeni w = primy(TPrimyClen::WorldBet, "WorldBet", "PosliDoWorldBet", true);
        w.Sirka = 1000;
        w.Vyska = 600;
        w.Velikost = TPrimeVsazeni::PredStartem;
        w.Start = {adresa("/default.asp?webid={partner}&site=0&langid=1", 4.5), skript("frmMain.onSubmit(1, 0)", 7)};
        // Two scripts per item, and both need the same {k1}. The second also passes {popis} inside
        // double quotes, so a quote in that value would end the script string early.
        w.Polozka = {skript("frmMain.onMaster({k1})", 3), skript("frmMain.onTicket({k1},{sloupec},{kurs},\"{popis}\")", 2)};
        w.Titulek = TPrimeVsazeni::Vzdy;
        r << w;

        TPrimeVsazeni x = primy(TPrimyClen::Bet365, "Bet365", "PosliDoBet365", true);
        x.Sirka = 1000;
        x.Vyska = 600;
        x.Velikost = TPrimeVsazeni::PredStartem;
        x.Start = {adresa("/home/default.asp?affiliate={partner}&oty=1&lng=1", 4)};
        x.PredPrvni = {ignoruj(skript("main.SOClS();void;", 3))};
        // Each item takes two scripts in this order: the selection call with {vyber}, then the bet
        // call with {sazka}. The bet text is spliced between "o=" and "#so=0", so its own "#"
        // separators become part of the same string.
        x.Polozka = {skript("main.gPC2(100000,'',{vyber});", 4), skript("main.betN('pt=N#o={sazka}#so=0#c=1#');", 4)};
        x.Titulek = TPrimeVsazeni::Vzdy;
        r << x;
        return r;
    }();
    return rows;
}

const TPrimeVsazeni* PrimeVsazeniMetody(const QString& metoda)
{
    return podleMetody(PrimaVsazeni(), metoda);
}

// Translates one tip into the codes of several sites at once. For example "02" gives "5", "X2",
// "2" and "X2". The tip "12" has empty strings in the first two places, and an unknown tip returns
// a default-constructed result, so a caller has to check for an empty code before using it.
TVysledekTipu VysledekTipu(const QString& tip)
{
    struct Row {
        const char* tip;
        const char* victory;
        const char* sts;
        const char* sloupec;
        const char* popis;
    };
    static const Row rows[] = {
        {"1", "1", "1", "1", "1"},   {"0", "2", "X", "1", "X"},     {"2", "3", "2", "3", "2"},
        {"10", "4", "1X", "1", "1X"}, {"02", "5", "X2", "2", "X2"}, {"12", "", "", "3", "12"},
    };
    for (const Row& r : rows)
        if (tip == QLatin1String(r.tip))
            return {QLatin1String(r.victory), QLatin1String(r.sts), QLatin1String(r.sloupec), QLatin1String(r.popis)};
    return {};
}

// Gives the odds as whole hundredths: 1.85 becomes 185. An exact half goes to the even neighbour,
// so 2.125 (212.5) becomes 212 while 2.375 (237.5) becomes 238.
qint64 WorldBetKurs(double kurs)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<qint64>(std::nearbyint(kurs * 100.0));
}

// The joined text may hold "!" as a mark for the place of id. An id that itself contains "!" is
// not put in, and the joined text is returned as it is.
QString Bet365Vyber(const QString& id1, const QString& k12, const QString& id)
{
    QString s = id1 + k12;
    if (!id.contains(u'!'))
        ReplaceTextNoCase(QStringLiteral("!"), id, s);
    return s;
}

// Inserts the event just after the first "#", or at the front when there is none. With event "7",
// "A#B" becomes "A#f=7#fp=B" and "B" becomes "f=7#fp=B".
QString Bet365Sazka(const QString& betId, const QString& event)
{
    const QString vlozit = QStringLiteral("f=") + event + QStringLiteral("#fp=");
    const qsizetype i = betId.indexOf(u'#');
    return i < 0 ? vlozit + betId : betId.left(i + 1) + vlozit + betId.mid(i + 1);
}

// Reads one event number per line, the field before the first "|", and keeps the order and any
// duplicates. Reading is all or nothing: the first bad line fills Chyba and empties Udalosti.
// Empty text gives an empty list and no error.
TStsNabidka NactiStsNabidku(const QString& text)
{
    TStsNabidka n;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        // The carriage return goes before the empty-line test, so a blank line in a file with
        // "\r\n" endings is skipped too. A line of spaces is not empty and is reported as an
        // error.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QString cislo = line.section(u'|', 0, 0).trimmed();
        bool ok = false;
        const qint64 v = cislo.toLongLong(&ok);
        // The separator is required as well as the number: "123|abc" gives 123, but a bare "123"
        // is refused. This keeps unrelated text from passing as an offer.
        if (!ok || !line.contains(u'|')) {
            n.Chyba = QStringLiteral("Nabídka STS má chybný řádek: ") + line.left(80);
            n.Udalosti.clear();
            return n;
        }
        n.Udalosti.append(v);
    }
    return n;
}

// ---- one script call per item ---------------------------------------------------------------

const QList<TJednoVolani>& JednoVolaniVsazeni()
{
    // Built once like the direct table, with the same need to stay constant, since
    // JednoVolaniMetody returns pointers into it. Steps sit in separate lists by when they apply,
    // so clearing a ticket is kept apart from the Polozka steps that are filled for an item.
    static const QList<TJednoVolani> rows = [] {
        QList<TJednoVolani> r;
        TJednoVolani b = jedno(TJednoClen::BetClic, "BetClic", "PosliDoBetClic", true, "/", 6);
        b.Polozka = {skript("oddClick({id},0);", 2)};
        r << b;

        TJednoVolani n = jedno(TJednoClen::Nike, "Nike", "PosliDoNike", false, "/", 10);
        n.PoNavsteve = {ignoruj(skript("clearTicket();", 2))};
        n.Typ1 = true;
        n.Polozka = {skript("at('{udalost}','{vysledek}');", 2.5)};
        r << n;

        TJednoVolani v = jedno(TJednoClen::VixBet, "Vixbet", "PosliDoVixBet", false, "/", 6);
        v.PoNavsteve = {ignoruj(skript("var f=$('TicketForm');f.TicketActionHdn.value='DeleteBettingSlip';$fos(f.id);"
                                       "f.submit();",
                                       3))};
        v.PredVzdy = {skript("var f=$('TicketForm');f.TicketActionHdn.value='ChangeBettingSlipType';"
                             "f.TicketValueHdn.value='{typ}';$fos(f.id);f.submit();",
                             1.5)};
        v.Typ1 = true;
        v.Polozka = {skript("t('{id}');", 0.8)};
        // The pause lets the last added item settle before the stake is written. The recalculation
        // comes last because it reads the stake field, and it waits for neither time nor page.
        v.Po = {pauza(1, false), skript("TicketForm.StakeTxtID.value={vklad};void(0);", 0.5),
                skript("recalcPotWin('StakeTxtID','TotalOddsTxtId','PotentialWinTxtId');", 0, false)};
        r << v;

        TJednoVolani l = jedno(TJednoClen::Ladbrokes, "Ladbrokes", "PosliDoLadbrokes", false, "/lbr_portal", 6);
        l.PrvniNavsteva = {ignoruj(pauza(3, false))};
        l.Typ1 = true;
        // No builder covers frame steps, so the fields are set by hand. NazevRamce must match the
        // frame name used by the add_seln script below: the frame is loaded for the {id} first,
        // and only then does the script inside it add the same {id}.
        K ramec;
        ramec.Co = K::Ramec;
        ramec.NazevRamce = QStringLiteral("mainLadbrokes");
        ramec.Text = QStringLiteral("/lbr_sports?action=go_sgl_external&amp;popup=0&amp;ev_oc_id={id}&amp;");
        ramec.Cekej = 4;
        l.Polozka = {ramec, skript("frames.mainLadbrokes.add_seln({id});", 2)};
        l.Po = {pauza(1, false)};
        r << l;

        TJednoVolani s = jedno(TJednoClen::Startip, "Startip", "PosliDoStartip", true, "/", 3, 2);
        s.PredVzdy = {adresa("/cz/nabidka/index.php?caller=Ticket&action=clearticket", 2.5)};
        // The second navigation after each add went to an empty address: a pause.
        s.Polozka = {adresa("/cz/nabidka/index.php?caller=ticket&action=addOpportunity&itemId={polozka}&tipId={tipid}", 2.5),
                     pauza(1.3, true)};
        r << s;

        TJednoVolani y = jedno(TJednoClen::Boyle, "Boylesports", "PosliDoBoyle", true, "/", 6);
        // The home page is opened again for each item. Two pauses follow, the first by time only
        // and the second also waiting for the page, because the last script clicks an element that
        // must already exist.
        y.Polozka = {adresa("/areas/SportsHome/template_1_UK/index.html?navigationtypes=HOME#action=sportshome", 2),
                     pauza(2, false), pauza(3.9, true),
                     skript("document.getElementById(\"SELid{id}\").click();void(0);", 1.3)};
        r << y;

        TJednoVolani w = jedno(TJednoClen::WillHill, "William Hill", "PosliDoWillHill", false, "/bet/EN", 10);
        w.PoNavsteve = {ignoruj(skript("document.betslip.remove_all();", 3))};
        w.PredVzdy = {skript("document.site.set_pref('price_display','DECIMAL');", 1)};
        w.Typ1 = true;
        w.Polozka = {skript("document.betslip.add_leg('','','L','1','1','','','{id}');", 2)};
        r << w;
        return r;
    }();
    return rows;
}

const TJednoVolani* JednoVolaniMetody(const QString& metoda)
{
    return podleMetody(JednoVolaniVsazeni(), metoda);
}

// Maps a tip to this site's result code, for example "10" to "k1x" and "0" to "kx". A tip outside
// the table gives an empty string.
QString NikeVysledek(const QString& tip)
{
    static const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("1"), QStringLiteral("k1")},  {QStringLiteral("10"), QStringLiteral("k1x")},
        {QStringLiteral("0"), QStringLiteral("kx")},  {QStringLiteral("02"), QStringLiteral("x2")},
        {QStringLiteral("2"), QStringLiteral("2")},   {QStringLiteral("12"), QStringLiteral("k12")},
    };
    for (const auto& [t, kod] : rows)
        if (t == tip)
            return kod;
    return {};
}

QString VixbetTypTiketu(int typTiketu)
{
    // Only 1 and 2 have words of their own; every other number, 0 and negatives included, counts
    // as "Simple".
    return typTiketu == 1 ? QStringLiteral("System") : typTiketu == 2 ? QStringLiteral("Group") : QStringLiteral("Simple");
}

QPair<QString, QString> StartipPolozka(const QString& betId)
{
    // Splits at the first slash only: "12/34/5" gives "12" and "34/5". Without a slash the whole
    // text is the first part and the second is empty.
    const qsizetype i = betId.indexOf(u'/');
    return i < 0 ? QPair<QString, QString>{betId, QString()} : QPair<QString, QString>{betId.left(i), betId.mid(i + 1)};
}

// ---- event pages ------------------------------------------------------------------------------

QString GbSazka(const QString& betId)
{
    // Keeps what follows the first "@", so "ab@cd" gives "cd"; an identifier without "@" passes
    // through whole.
    const qsizetype i = betId.indexOf(u'@');
    return i < 0 ? betId : betId.mid(i + 1);
}

QPair<QString, QString> GbSportLiga(const QString& id)
{
    const qsizetype i = id.indexOf(u'#');
    return i < 0 ? QPair<QString, QString>{id, QString()} : QPair<QString, QString>{id.left(i), id.mid(i + 1)};
}

// Dates are day numbers whose fraction is the time of day. datum has to be a whole day, since it
// is compared for equality with the floor of ted. Of cas only the fraction counts, so 0.75 and
// 40000.75 mean the same time. With datum 40000 and cas 0.75, ted 40000.8 has started; exactly
// 40000.75 has not.
bool GbZacal(double datum, double cas, double ted)
{
    const double dnes = std::floor(ted);
    if (datum < dnes)
        return true;
    return datum == dnes && ted - dnes > cas - std::floor(cas);
}

// Gives the part of the element id that stays the same when its ending differs: cut at the first
// dot, then back to the last underscore, which is kept. Event "5" and bet "a_b_1.85" form
// "i5-a_b_1.85" and give "i5-a_b_". Without a dot, or without an underscore before it, the result
// is empty.
QString TiposPredpona(const QString& event, const QString& betId)
{
    const QString prvek = QStringLiteral("i") + event + u'-' + betId;
    const qsizetype tecka = prvek.indexOf(u'.');
    if (tecka < 0)
        return {};
    QString p = prvek.left(tecka);
    while (!p.isEmpty() && !p.endsWith(u'_'))
        p.chop(1);
    return p;
}

// Finds the id the page uses now, which may end differently from the stored one. If the page has
// "i5-a_b_1.90" for a stored "i5-a_b_1.85", the shared prefix finds it and the page's id is
// returned. With no usable prefix, or none in the page, the id built from the arguments is
// returned.
QString TiposPrvek(const QString& html, const QString& event, const QString& betId)
{
    const QString p = TiposPredpona(event, betId);
    if (p.isEmpty() || !html.contains(p))
        return QStringLiteral("i") + event + u'-' + betId;
    // Only the first occurrence is examined, and only 200 characters from it. The id is taken to
    // run up to " class"; if that is not within the piece, the result is empty rather than the
    // built id.
    const QString kus = html.mid(html.indexOf(p), 200);
    const qsizetype cls = kus.indexOf(QStringLiteral(" class"));
    // The engine writes the id in quotes where the old browser wrote it bare.
    QString id = cls < 0 ? QString() : kus.left(cls);
    id.remove(u'"');
    id.remove(u'\'');
    return id;
}

// ---- market pages -----------------------------------------------------------------------------

std::optional<QString> StanJamesVyber(const QString& betId)
{
    // Three characters are the least the steps below can handle: after the first chop they still
    // index the last two.
    if (betId.size() < 3)
        return std::nullopt;
    QString s = betId;
    s.chop(1);
    // Drops the last character and the third from the end, keeping the one between them: "12345"
    // is chopped to "1234", becomes "1244" here and ends as "124".
    s[s.size() - 2] = s[s.size() - 1];
    s.chop(1);
    return s;
}

std::optional<QString> StanJamesTrh(const QString& marketId, const QString& selection)
{
    const qsizetype n = marketId.size();
    // The second test makes selection[n - 2] a valid index. With market "12345" and selection
    // "6789", n is 5, so "12" is joined with the character at index 3, giving "129".
    if (n < 3 || selection.size() < n - 1)
        return std::nullopt;
    return marketId.left(n - 3) + selection[n - 2];
}

QString Bet24Tip(const QString& tip)
{
    if (tip == QLatin1String("10"))
        return QStringLiteral("1X");
    if (tip == QLatin1String("02"))
        return QStringLiteral("X2");
    if (tip == QLatin1String("0"))
        return QStringLiteral("X");
    return tip;
}

// Expects the tip as stored, before Bet24Tip: "10" is recognised here, "1X" is not.
bool Bet24DvojitaSance(const QString& tip)
{
    return tip == QLatin1String("12") || tip == QLatin1String("10") || tip == QLatin1String("02");
}

// Tip and Moznost depend on the bet type. Type 7 numbers the outcomes 1, 2 and X as 1, 2 and 3 and
// puts the bet id, without apostrophes, in Tip whatever the outcome. Type 52 does so only for 1
// and 2, with the numbers swapped: tip "1" gives option "2". In other types only double chances
// get an option: "10" gives 1, "12" gives 2 and "02" gives 3.
TBet24Volba Bet24Volba(int typSazky, const QString& tip, const QString& betId)
{
    TBet24Volba v;
    v.Tip = Bet24Tip(tip);
    QString bezApostrofu = betId;
    bezApostrofu.remove(u'\'');
    if (typSazky == 7) {
        if (v.Tip == QLatin1String("1"))
            v.Moznost = QStringLiteral("1");
        else if (v.Tip == QLatin1String("2"))
            v.Moznost = QStringLiteral("2");
        else if (v.Tip == QLatin1String("X"))
            v.Moznost = QStringLiteral("3");
        // Must come after the comparisons above, which still need the outcome that this line
        // overwrites.
        v.Tip = bezApostrofu;
    } else if (typSazky == 52) {
        if (v.Tip == QLatin1String("1") || v.Tip == QLatin1String("2")) {
            v.Moznost = v.Tip == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
            v.Tip = bezApostrofu;
        }
    } else if (v.Tip == QLatin1String("12") || v.Tip == QLatin1String("X2") || v.Tip == QLatin1String("1X")) {
        v.Moznost = tip == QLatin1String("10") ? QStringLiteral("1") : tip == QLatin1String("12") ? QStringLiteral("2")
                                                                                                  : QStringLiteral("3");
    }
    return v;
}

QString Bet24Kurs(double kurs)
{
    // Fixed notation with two decimals and a decimal point whatever the system locale, so 2.5
    // gives "2.50".
    return QString::number(kurs, 'f', 2);
}
