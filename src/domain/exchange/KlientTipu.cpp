/*
 * Exchanges tips with the web tip service over SOAP: it uploads the user's own tips and stores the
 * others' in TipyWeb (counts per match), UserT (single tips) and Uziv (tipsters). A request goes
 * through volej, which throws on failure; replies are cut into elements, their codes translated
 * into local ones, and the rows written in one transaction per call. The client remembers its
 * settings, the user's number and name from UserWeb, and two flags for the right to receive tips.
 * The receiving methods use WEBIDUser as it stands to leave out the user's own entries, so UserWeb
 * has to run before them.
 */
#include "domain/exchange/KlientTipu.h"

#include "domain/exchange/ChybySite.h"
#include "domain/exchange/SluzbyWeb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/net/Soap.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/WebText.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The kind of code to translate: PakMujKod turns the service's number into the local one,
// PakHlavniKod the local one into the service's.
constexpr int KindMatch = 1, KindTeam = 2, KindSeason = 3;

// The whole trimmed text must be a number. An empty or garbled text gives nothing, which stays
// distinct from a real 0.
std::optional<qint64> cislo(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}
// Meant for counts, where an unreadable value may pass as 0. Codes go through cislo instead, so
// that a missing one drops the element.
int nebo0(const QString& text) { return int(cislo(text).value_or(0)); }

// The match the data module stands on after JdiNaZapas.
struct TZapasWebu {
    int Kod = 0, Soutez = 0, Dom = 0, Hos = 0;
    double Datum = 0, Kdy = 0;  // day, and day with kick-off time
};
std::optional<TZapasWebu> najdiZapas(TData& d, int kod)
{
    // JdiNaZapas moves the shared table TabZapasy. The fields are copied out at once, so a later
    // move does not change the result.
    if (!d.JdiNaZapas(kod))
        return std::nullopt;
    zdb::Table& z = d.TabZapasy;
    TZapasWebu m;
    m.Kod = kod;
    m.Soutez = z.field(QStringLiteral("Soutez")).asInt();
    m.Dom = z.field(QStringLiteral("KodDom")).asInt();
    m.Hos = z.field(QStringLiteral("KodHos")).asInt();
    m.Datum = std::floor(z.field(QStringLiteral("Datum")).asFloat());
    const double cas = z.field(QStringLiteral("Cas")).asFloat();
    // Just the fraction of Cas is used and the day comes from Datum: 45000 with 0.75 gives
    // 45000.75, 18:00 on that day.
    m.Kdy = m.Datum + (cas - std::floor(cas));
    return m;
}

// The tipster's row of Uziv, when there is one.
struct TTipujici {
    QString Name;
    bool Ignor = false;
    // The time WebUzivatele stored from the service's `last`; KdyNacteno is set from it.
    double Kdy = 0;
};
std::optional<TTipujici> tipujici(zdb::Database& db, qint64 id)
{
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Name, Ignor, Kdy FROM Uziv WHERE ID = ?"));
    q.setParams({id});
    q.open();
    if (q.eof())
        return std::nullopt;
    return TTipujici{q.field(QStringLiteral("Name")).asString(), q.field(QStringLiteral("Ignor")).asBool(),
                     q.field(QStringLiteral("Kdy")).asFloat()};
}

// "20" and "02" are one tip, so it gets a single spelling before mirroring. Mirroring is needed
// when the service has the teams the other way round than the local match.
QString tipZWebu(const QString& tip, bool prohozeno)
{
    const QString t = tip == QLatin1String("20") ? QStringLiteral("02") : tip;
    return prohozeno ? MirrorTipText(t) : t;
}

// Adds a received tip without looking for an earlier row of the same tipster and match; removing
// old rows is the caller's job. Sazka is 1, in line with the id_bet "1" that the callers let
// through, and Dat takes the day without the kick-off time.
void vlozPrijatyTip(zdb::Database& db, qint64 u, const TZapasWebu& m, const QString& tip, const QString& kom,
                    int sila)
{
    db.exec(QStringLiteral("INSERT INTO UserT (U, Sablona, Zapas, Sazka, Tip, D, H, S, Dat, K, Hodn) "
                           "VALUES (?, -1, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
            {u, m.Kod, tip, m.Dom, m.Hos, m.Soutez, m.Datum, kom, sila});
}

// The service's date and time ("d.M.yyyy H:mm:ss" and shorter forms) as a day number.
std::optional<double> casWebu(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that fits the whole text wins; a date alone counts as midnight.
    for (const char* f : {"d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "d.M.yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return ztext::toDayNumber(dt);
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return ztext::toDayNumber(d);
    }
    return std::nullopt;
}

// What a call of the service does, as it reads after "nie udało się".
QString coVolani(const QString& operace)
{
    // Keyed by the operation name given to volej. An operation that is not listed gets the general
    // phrase at the end, so its error still reads as a sentence.
    static const struct {
        const char* operace;
        const char* co;
    } popisy[] = {
        {"TipyKZapasu", "pobrać typów do meczu"},       {"NactiTipy", "wysłać typów"},
        {"KolikTipu", "sprawdzić liczby wysłanych typów"}, {"Uzivatele", "pobrać listy typerów"},
        {"PosliJmeno", "pobrać nazwy użytkownika"},     {"ZmenJmeno", "zmienić nazwy użytkownika"},
        {"VsechnyTipy", "pobrać typów"},
    };
    for (const auto& p : popisy)
        if (operace == QLatin1String(p.operace))
            return QString::fromUtf8(p.co);
    return QStringLiteral("połączyć się z serwisem");
}

}  // namespace

// Joins the phrase for the operation with the reason for the failure. Callers also use it with
// BadReply, when the call went through but its content could not be read.
TChybaWebTipu ChybaWebTipu(const QString& operace, znet::NetStatus status, int http, const QString& host)
{
    return TChybaWebTipu((QStringLiteral("Serwis typów: nie udało się ") + coVolani(operace) + QStringLiteral(" – ")
                          + DuvodChybySite(status, http, ServerAdresy(host)) + QLatin1Char('.'))
                             .toStdString());
}

// ---------------------------------------------------------------- wire helpers

TNastaveniWebTipu NactiNastaveniWebTipu(Session& S)
{
    const IniFile ini(S.Folders.ConfigFile);
    const QString sekce = QStringLiteral("WebTipy");
    TNastaveniWebTipu n;
    // A blank host falls back to the built-in address, and one without a scheme is asked over
    // https.
    n.Host = ini.readString(sekce, QStringLiteral("Host"), QString::fromLatin1(TipsServiceHost)).trimmed();
    if (n.Host.isEmpty())
        n.Host = QString::fromLatin1(TipsServiceHost);
    else if (!n.Host.contains(QLatin1String("://")))
        n.Host.prepend(QStringLiteral("https://"));
    n.Klic = ini.readString(sekce, QStringLiteral("Klic"), QString::fromLatin1(TipsSigningKeyDefault));
    n.IDZondal = ini.readString(sekce, QStringLiteral("ID"), QString());
    // The file holds seconds, kept between 5 and 600 before the change to milliseconds: 2 becomes
    // 5000.
    n.TimeoutMs = std::clamp(ini.readInteger(sekce, QStringLiteral("Cekat"), 60), 5, 600) * 1000;
    return n;
}

QString ZkratHash(const QString& hex)
{
    QString s = hex;
    // Positions count from 1 as the service's own shortening does.
    qsizetype i = 1;
    // In terms of the original text each second character is looked at, from the first on, and
    // dropped if it is "0"; for a hash that is the leading zero of a byte. After a removal the
    // text has moved up by one, so a step of 1 reaches the next pair. "0A1B00" gives "A1B0".
    while (i < s.size()) {
        if (s[i - 1] == QLatin1Char('0')) {
            s.remove(i - 1, 1);
            i += 1;
        } else {
            i += 2;
        }
    }
    return s;
}

QString MakeSHA(const QString& klic, const QString& payload)
{
    // The key comes before the payload, and the hex digits are upper case before they are
    // shortened. The payload must be exactly the text that is sent, so callers encode names first
    // and sign afterwards.
    const QByteArray hash = QCryptographicHash::hash((klic + payload).toLatin1(), QCryptographicHash::Sha1);
    return ZkratHash(QString::fromLatin1(hash.toHex().toUpper()));
}

// The encoded bytes are those of Windows-1250: "č" goes out as the one byte E8, not as its two
// UTF-8 bytes. WebDekoduj reverses the same two steps.
QString WebZakoduj(const QString& text) { return QString::fromLatin1(UrlEncode(ztext::toCp1250(text))); }

QString WebDekoduj(const QString& text) { return ztext::fromCp1250(UrlDecode(text.toLatin1())); }

QString DokumentTipu(const QString& id, const QString& nick, int webId, const QString& hry)
{
    // Only the nick is encoded here; id and hry go in as given. The blanks between the tags belong
    // to the signed text, so a change of layout changes the signature.
    return QStringLiteral("<zondal_data_from_user> <ver>1.0</ver> <id>") + id + QStringLiteral("</id> <nick>")
        + WebZakoduj(nick) + QStringLiteral("</nick> <num>") + QString::number(webId)
        + QStringLiteral("</num> <matches> ") + hry + QStringLiteral("</matches> </zondal_data_from_user>");
}

void SpoctiProtokol(const QString& protokol, int& prijato, int& odmitnuto)
{
    const QString br = QStringLiteral("<br>");
    const qsizetype rej = protokol.indexOf(QStringLiteral("Rejected"));
    // Without the word "Rejected" nothing counts as accepted and each line break counts as a
    // refusal.
    if (rej < 0) {
        prijato = 0;
        odmitnuto = int(protokol.count(br));
        return;
    }
    // Two of the breaks before "Rejected" are not tips, and the lower bound of 0 covers a shorter
    // protocol. "a<br>b<br>c<br>Rejected<br>x<br>" gives 1 accepted and 2 rejected.
    prijato = std::max(0, int(protokol.left(rej).count(br)) - 2);
    odmitnuto = int(protokol.mid(rej).count(br));
}

// Collects the elements that begin with `zacatek` and end with "/>". The reply is taken by value
// because the loop eats it up from the front.
QStringList VyrezPrvky(QString odpoved, const QString& zacatek)
{
    QStringList prvky;
    const QString konec = QStringLiteral("/>");
    for (;;) {
        const qsizetype od = odpoved.indexOf(zacatek);
        if (od < 0)
            break;
        // An element longer than DelkaPrvkuWebTipu is returned cut off at that length, without its
        // end.
        QString prvek = odpoved.mid(od, DelkaPrvkuWebTipu);
        const qsizetype k = prvek.indexOf(konec);
        if (k >= 0)
            prvek.truncate(k + konec.size());
        prvky << prvek;
        // The end is sought again in the full text, so the next round starts behind the element
        // even when the piece was cut. An element that is never closed is still returned, as the
        // last one.
        const qsizetype dal = odpoved.indexOf(konec, od);
        if (dal < 0)
            break;
        odpoved.remove(0, dal + konec.size());
    }
    return prvky;
}

// Returns the opening <match tag, or an empty text when there is none, and shortens the caller's
// reply as well.
QString VyrezHlavu(QString& odpoved)
{
    const qsizetype od = odpoved.indexOf(QStringLiteral("<match "));
    QString hlava;
    if (od >= 0) {
        const qsizetype k = odpoved.indexOf(QLatin1Char('>'), od);
        hlava = k < 0 ? odpoved.mid(od) : odpoved.mid(od, k - od + 1);
    }
    // The reply goes on after its first ">", which leaves the <bet elements for VyrezPrvky.
    // Without a ">" nothing is left of it.
    const qsizetype k = odpoved.indexOf(QLatin1Char('>'));
    odpoved = k < 0 ? QString() : odpoved.mid(k + 1);
    return hlava;
}

// ---------------------------------------------------------------- the client

TKlientTipu::TKlientTipu(Session& S) : S(S) {}

TKlientTipu& KlientTipu(Session& S) { return S.Cache<TKlientTipu>(); }

void TKlientTipu::Nastav(const TNastaveniWebTipu& n)
{
    nastaveni_ = n;
    nastaveno_ = true;
}

const TNastaveniWebTipu& TKlientTipu::Nastaveni()
{
    // The configuration file is read at the first use only. Settings given through Nastav before
    // that keep it from being read, and later changes of the file need another Nastav.
    if (!nastaveno_)
        Nastav(NactiNastaveniWebTipu(S));
    return nastaveni_;
}

QString TKlientTipu::volej(const QString& operace, const QList<QPair<QString, QVariant>>& parametry)
{
    const TSoapOperace* o = NajdiSoapOperaci(operace);
    znet::SoapRequest q;
    q.host = Nastaveni().Host;
    // An operation missing from the table still gets a namespace, built from the service's base.
    q.ns = o ? o->Namespace : QString::fromLatin1(TipsServiceNamespaceBase) + QStringLiteral("/ZondalTipy/Zondal");
    q.operation = operace;
    q.params = parametry;
    q.timeoutMs = Nastaveni().TimeoutMs;
    // No failure is returned as a value: the caller either catches the exception or lets it
    // through to its own caller.
    const znet::SoapResult r = znet::soapCall(q);
    if (!r.ok())
        throw ChybaWebTipu(operace, r.status, r.httpStatus, q.host);
    return r.result;
}

void TKlientTipu::UserWeb()
{
    try {
        const QString id = Nastaveni().IDZondal;
        const QString r = volej(QStringLiteral("PosliJmeno"), {{QStringLiteral("SHAValue"), MakeSHA(Nastaveni().Klic, id)},
                                                               {QStringLiteral("IDZondal"), id}});
        const auto web = cislo(XmlAttributeValue(r, QStringLiteral("ID_User")));
        // A reply without a number is thrown as a bad one, so it ends in the same fallback as a
        // failed connection.
        if (!web)
            throw ChybaWebTipu(QStringLiteral("PosliJmeno"), znet::NetStatus::BadReply, 0, Nastaveni().Host);
        WEBIDUser = int(*web);
        WebNameUser = WebDekoduj(XmlAttributeValue(r, QStringLiteral("NickName")));
        // A reply that repeats the ID as the name, or gives the number -1, counts as a user
        // without a name.
        if (WebNameUser == id || WEBIDUser == -1)
            WebNameUser = QStringLiteral("???");
    } catch (const std::exception&) {
        WEBIDUser = -1;
        WebNameUser = QStringLiteral("???");
    }
}

bool TKlientTipu::WebZmenJmeno(const QString& Nove, QString* Zprava)
{
    try {
        const QString id = Nastaveni().IDZondal;
        const QString jmeno = WebZakoduj(SanitizeWebText(Nove));
        // The signature covers the ID followed by the encoded name, the same two values that are
        // sent.
        const QString r = volej(QStringLiteral("ZmenJmeno"),
                                {{QStringLiteral("SHAValue"), MakeSHA(Nastaveni().Klic, id + jmeno)},
                                 {QStringLiteral("IDZondal"), id},
                                 {QStringLiteral("NoveJmeno"), jmeno}});
        // The service answers in prose, so the outcome is told by fragments of its Czech
        // sentences. Zprava is filled only for a name already taken; false without a message
        // stands for another refusal or a failed call.
        if (r.contains(QStringLiteral("již pou")) && Zprava)
            *Zprava = QStringLiteral("Zadané jméno již používá jiný uživatel!");
        return r.contains(QStringLiteral(" bylo zm")) || r.contains(QStringLiteral(" mezi "));
    } catch (const std::exception&) {
        return false;
    }
}

// Asks the service how many tips the user has sent and compares the number with the threshold
// `prah`. Only a pass is remembered in `priznak`; after a refusal the next call asks again, so
// tips sent meanwhile count.
bool TKlientTipu::muzu(int prah, bool& priznak, const char* zprava, QString* Zprava)
{
    if (priznak)
        return true;
    const QString r = volej(QStringLiteral("KolikTipu"), {{QStringLiteral("Id_Zondal"), Nastaveni().IDZondal}});
    const auto kolik = cislo(r);
    // An unreadable count is an error and is thrown, while false is kept for too few tips.
    if (!kolik)
        throw ChybaWebTipu(QStringLiteral("KolikTipu"), znet::NetStatus::BadReply, 0, Nastaveni().Host);
    if (*kolik < prah) {
        if (Zprava)
            *Zprava = QString::fromUtf8(zprava);
        return false;
    }
    priznak = true;
    return true;
}

bool TKlientTipu::WebMuzuPrijimatTipy(QString* Zprava)
{
    return muzu(KolikTipuPocty, MuzuPrijimat,
                "Aby bylo možné přijímat tipy, je nejprve nutné odeslat alespoň 2 tipů na příštích 8 dní.", Zprava);
}

bool TKlientTipu::WebMuzuPrijimatTipyUser(QString* Zprava)
{
    // Has its own threshold and flag: the right to receive counts does not include the tips of
    // named tipsters.
    return muzu(KolikTipuJmenovite, MuzuPrijimatUser,
                "Aby bylo možné přijímat tipy jmenovitě od jednotlivých tipujících, je nejprve nutné odeslat "
                "alespoň 5 tipů na příštích 8 dní.",
                Zprava);
}

void TKlientTipu::TipyNaWeb(int& Odeslano, int& Odmitnuto)
{
    // The name and number go into the document, so they are fetched first when not yet known.
    if (WebNameUser.isEmpty() || WebNameUser == QLatin1String("???"))
        UserWeb();
    Odeslano = Odmitnuto = 0;
    TData& d = S.RequireData();
    // VratTipyXML notes here what it put into the document, so exactly that is confirmed
    // afterwards, even if the user's tips have changed since. When the call throws, nothing is
    // confirmed.
    TData::TTipyKOdeslani poslano;
    const QString dokument = DokumentTipu(Nastaveni().IDZondal, WebNameUser, WEBIDUser, d.VratTipyXML(&poslano));
    const QString protokol = volej(QStringLiteral("NactiTipy"), {{QStringLiteral("SHAValue"), MakeSHA(Nastaveni().Klic, dokument)},
                                                                 {QStringLiteral("Vstup"), dokument}});
    SpoctiProtokol(protokol, Odeslano, Odmitnuto);
    // Only now that the service has the tips are they marked sent and the withdrawals dropped.
    d.PotvrdOdeslaniTipu(poslano);
}

// Fetches the counts of tips per match and brings TipyWeb up to date. The gate may throw, but a
// failed request for the counts returns quietly with zeros and leaves the table as it was.
void TKlientTipu::TipyZWebu(int& nZapasu, int& nTipu, int& nKoment, int& nHodn, QString* Zprava)
{
    nZapasu = nTipu = nKoment = nHodn = 0;
    if (!WebMuzuPrijimatTipy(Zprava))
        return;
    QString odpoved;
    try {
        odpoved = volej(QStringLiteral("VsechnyTipy"), {{QStringLiteral("id_user"), qint64(WEBIDUser)},
                                                        {QStringLiteral("ID_Comp"), qint64(-1)}});
    } catch (const std::exception&) {
        return;
    }
    TData& d = S.RequireData();
    zdb::Database& db = d.DBZon;
    const double ted = Now();
    int zapasu = 0, tipu = 0, koment = 0, hodn = 0;
    zdb::Transaction tx(db);
    for (const QString& prvek : VyrezPrvky(odpoved, QStringLiteral("<match "))) {
        try {
            auto a = [&](const char* n) { return XmlAttributeValue(prvek, QString::fromLatin1(n)); };
            // Bet type 1 is the only one stored, which matches the T = 1 in the statements below.
            if (a("id_bet") != QLatin1String("1"))
                continue;
            const auto id = cislo(a("ID")), comp = cislo(a("Comp")), h = cislo(a("H")), aw = cislo(a("A"));
            if (!id || !comp || !h || !aw)
                continue;
            // The order 1, 10, 0, 02, 2, 12 is the same as in `stejne` below, whose index is used
            // to reach into this array.
            int t[6] = {nebo0(a("t1")), nebo0(a("t10")), nebo0(a("t0")), nebo0(a("t02")), nebo0(a("t2")), nebo0(a("t12"))};
            const int com = nebo0(a("com")), sil = nebo0(a("sil"));
            const int zapas = d.PakMujKod(KindMatch, int(*id)), dom = d.PakMujKod(KindTeam, int(*h)),
                      hos = d.PakMujKod(KindTeam, int(*aw)), soutez = d.PakMujKod(KindSeason, int(*comp));
            // A code below 1 means that the service's match, team or season has no local
            // counterpart.
            if (zapas < 1 || dom < 1 || hos < 1 || soutez < 1)
                continue;
            const auto m = najdiZapas(d, zapas);
            if (!m)
                continue;
            bool prohozeno = false;
            // The teams may stand the other way round at the service. Both must match in one of
            // the two orders, otherwise the element is not about this match.
            if (m->Dom == dom && m->Hos == hos)
                prohozeno = false;
            else if (m->Dom == hos && m->Hos == dom)
                prohozeno = true;
            else
                continue;
            // The user's own uploaded tip is not one of the others'.
            bool vysel = false;
            // Odeslano and Hodn are read from TabUzTipy as UzTip leaves it, so no other move of
            // that table may come in between. A blank or "-" means that there is no own tip.
            const QString vlastni = d.UzTip(zapas, 1, vysel);
            int hodnoceno = 0;
            if (vlastni != QLatin1String(" ") && vlastni != QLatin1String("-")
                && d.TabUzTipy.field(QStringLiteral("Odeslano")).asBool()) {
                // An own tip with a rating counts as one rated tip and is taken off `sil` below.
                hodnoceno = d.TabUzTipy.field(QStringLiteral("Hodn")).asInt() > 0 ? 1 : 0;
                static const QStringList stejne{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"),
                                                QStringLiteral("02"), QStringLiteral("2"), QStringLiteral("12")};
                // The counts are still in the service's orientation, so the own tip is mirrored to
                // it. With swapped teams an own "1" becomes "2" and lowers t[4], which the next
                // step turns into the local Q1.
                const qsizetype i = stejne.indexOf(prohozeno ? MirrorTipText(vlastni) : vlastni);
                if (i >= 0)
                    --t[i];
            }
            // In local orientation: Q1, Q10, Q0, Q02, Q2, Q12.
            const int q[6] = {prohozeno ? t[4] : t[0], prohozeno ? t[3] : t[1], t[2],
                              prohozeno ? t[1] : t[3], prohozeno ? t[0] : t[4], t[5]};
            const int soucet = q[0] + q[1] + q[2] + q[3] + q[4] + q[5];
            const QVariantList klic{m->Soutez, zapas};
            // Nothing is left once the own tip is taken away, so a row stored earlier goes too.
            if (soucet < 1) {
                db.exec(QStringLiteral("DELETE FROM TipyWeb WHERE S = ? AND Z = ? AND T = 1"), klic);
                continue;
            }
            // The key stands last, in the order both statements below expect, so one list serves
            // the update and the insert.
            const QVariantList hodnoty{m->Dom, q[0], q[1], q[2], q[3], q[4], q[5], com, sil - hodnoceno, m->Kdy,
                                       m->Soutez, zapas};
            // No row changed means that the match is not stored yet, and it is inserted.
            if (db.exec(QStringLiteral("UPDATE TipyWeb SET D = ?, Q1 = ?, Q10 = ?, Q0 = ?, Q02 = ?, Q2 = ?, Q12 = ?, "
                                       "K = ?, H = ?, Kdy = ? WHERE S = ? AND Z = ? AND T = 1"),
                        hodnoty)
                == 0)
                db.exec(QStringLiteral("INSERT INTO TipyWeb (D, Q1, Q10, Q0, Q02, Q2, Q12, K, H, Kdy, S, Z, T) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                        hodnoty);
            // Counts of started matches are stored as well, but the totals for the caller cover
            // just the coming ones.
            if (m->Kdy > ted) {
                ++zapasu;
                tipu += soucet;
                koment += com;
                if (sil - hodnoceno > 0)
                    hodn += sil - hodnoceno;
            }
        } catch (const std::exception&) {
            // One element that cannot be stored leaves the others.
        }
    }
    tx.commit();
    // The totals are handed over after the commit; if that throws, the caller keeps the zeros.
    nZapasu = zapasu;
    nTipu = tipu;
    nKoment = koment;
    nHodn = hodn;
}

// Replaces the stored tips of the other tipsters on one match. The gate lies outside the try
// block, so its errors reach the caller, while later ones are swallowed.
void TKlientTipu::TipyZWebuZapas(int Zapas, QString* Zprava)
{
    if (!WebMuzuPrijimatTipyUser(Zprava))
        return;
    try {
        TData& d = S.RequireData();
        zdb::Database& db = d.DBZon;
        // The request comes before the first change of the database, so a failed call leaves the
        // old tips in place.
        QString odpoved = volej(QStringLiteral("TipyKZapasu"), {{QStringLiteral("id_user"), qint64(WEBIDUser)},
                                                                {QStringLiteral("IDMatch"), qint64(d.PakHlavniKod(KindMatch, Zapas))},
                                                                {QStringLiteral("IDuser"), qint64(-1)}});
        const auto m = najdiZapas(d, Zapas);
        if (!m)
            return;
        // Here the local codes are turned into the service's numbers, because the head of the
        // reply is compared in those.
        const int id = d.PakHlavniKod(KindMatch, Zapas), dom = d.PakHlavniKod(KindTeam, m->Dom),
                  hos = d.PakHlavniKod(KindTeam, m->Hos), comp = d.PakHlavniKod(KindSeason, m->Soutez);
        if (id < 1 || dom < 1 || hos < 1 || comp < 1)
            return;
        const QString hlava = VyrezHlavu(odpoved);
        const int home = nebo0(XmlAttributeValue(hlava, QStringLiteral("home_team")));
        const int away = nebo0(XmlAttributeValue(hlava, QStringLiteral("away_team")));
        bool prohozeno = false;
        // The head must name both teams of this match, in either order. A reply about something
        // else ends the method before the deletion below.
        if (home == dom && away == hos)
            prohozeno = false;
        else if (home == hos && away == dom)
            prohozeno = true;
        else
            return;
        zdb::Transaction tx(db);
        // Rows with U = 0 belong to the user and stay.
        db.exec(QStringLiteral("DELETE FROM UserT WHERE Zapas = ? AND U <> 0"), {Zapas});
        for (const QString& prvek : VyrezPrvky(odpoved, QStringLiteral("<bet "))) {
            try {
                auto a = [&](const char* n) { return XmlAttributeValue(prvek, QString::fromLatin1(n)); };
                if (a("id_bet") != QLatin1String("1"))
                    continue;
                const auto u = cislo(a("user_ID"));
                // A number below 1 would touch the user's own row 0, and the user's own tip is not
                // one of the others'.
                if (!u || *u < 1 || *u == WEBIDUser)
                    continue;
                const QString jmeno = WebDekoduj(a("name")).left(50);
                const QString tip = tipZWebu(a("tip"), prohozeno);
                const QString kom = WebDekoduj(a("com"));
                // -1 marks a tip without a readable strength.
                const int sila = int(cislo(a("sila")).value_or(-1));
                const auto t = tipujici(db, *u);
                if (!t)
                    db.exec(QStringLiteral("INSERT INTO Uziv (ID, Name) VALUES (?, ?)"), {*u, jmeno});
                else if (t->Name != jmeno)
                    db.exec(QStringLiteral("UPDATE Uziv SET Name = ? WHERE ID = ?"), {jmeno, *u});
                // The name of an ignored tipster has been kept current above, but the tips are not
                // stored.
                if (t && t->Ignor)
                    continue;
                vlozPrijatyTip(db, *u, *m, tip, kom, sila);
            } catch (const std::exception&) {
            }
        }
        tx.commit();
    } catch (const std::exception&) {
        // Named tips that cannot be had leave the stored ones.
    }
}

// Replaces the coming tips of one tipster and returns how many were stored; a failure gives 0
// without an exception. The number must be positive, which keeps the user's row 0 out of reach.
int TKlientTipu::TipyZWebuUzivatel(int iUser)
{
    if (iUser <= 0)
        return 0;
    int ulozeno = 0;
    try {
        TData& d = S.RequireData();
        zdb::Database& db = d.DBZon;
        // The same operation as for a single match, with -1 as the match and the tipster's number
        // filled in.
        QString odpoved = volej(QStringLiteral("TipyKZapasu"), {{QStringLiteral("id_user"), qint64(WEBIDUser)},
                                                                {QStringLiteral("IDMatch"), qint64(-1)},
                                                                {QStringLiteral("IDuser"), qint64(iUser)}});
        const QString jmeno = WebDekoduj(XmlAttributeValue(VyrezHlavu(odpoved), QStringLiteral("Name"))).left(50);
        const QStringList prvky = VyrezPrvky(odpoved, QStringLiteral("<bet "));
        zdb::Transaction tx(db);
        const auto t = tipujici(db, iUser);
        if (t) {
            if (t->Name != jmeno && iUser != WEBIDUser)
                db.exec(QStringLiteral("UPDATE Uziv SET Name = ? WHERE ID = ?"), {jmeno, iUser});
            // KdyNacteno is put about a hundredth of a second past Kdy, so it stays the greater of
            // the two until WebUzivatele stores a later Kdy.
            db.exec(QStringLiteral("UPDATE Uziv SET KdyNacteno = ? WHERE ID = ?"), {t->Kdy + 0.0000001, iUser});
        } else if (iUser != WEBIDUser) {
            db.exec(QStringLiteral("INSERT INTO Uziv (ID, Name, KdyNacteno) VALUES (?, ?, ?)"), {iUser, jmeno, 0.0000001});
        }
        // The coming tips of an ignored tipster are still deleted below, just none are stored in
        // their place.
        const bool ignorovan = t && t->Ignor;
        // The tipster's coming tips go; those of started matches stay.
        const double ted = Now();
        {
            zdb::Query q(&db);
            q.setSql(QStringLiteral("SELECT Zapas FROM UserT WHERE U = ? AND Dat >= ? ORDER BY Dat"));
            q.setParams({iUser, Today()});
            q.open();
            // The matches are collected first and deleted after the walk, so the query does not
            // run over rows that are vanishing.
            QList<int> pryc;
            for (; !q.eof(); q.next()) {
                const int z = q.field(QStringLiteral("Zapas")).asInt();
                const auto m = najdiZapas(d, z);
                // Dat holds only the day, so the kick-off time of the match decides about today's
                // tips. Tips on a match that is no longer found go as well.
                if (!m || m->Kdy > ted)
                    pryc << z;
            }
            for (int z : pryc)
                db.exec(QStringLiteral("DELETE FROM UserT WHERE U = ? AND Zapas = ? AND Dat >= ?"), {iUser, z, Today()});
        }
        for (const QString& prvek : prvky) {
            try {
                auto a = [&](const char* n) { return XmlAttributeValue(prvek, QString::fromLatin1(n)); };
                if (a("id_bet") != QLatin1String("1"))
                    continue;
                const auto id = cislo(a("id")), h = cislo(a("h")), aw = cislo(a("a"));
                if (!id || !h || !aw)
                    continue;
                const int zapas = d.PakMujKod(KindMatch, int(*id)), dom = d.PakMujKod(KindTeam, int(*h)),
                          hos = d.PakMujKod(KindTeam, int(*aw));
                if (zapas < 1 || dom < 1 || hos < 1)
                    continue;
                const auto m = najdiZapas(d, zapas);
                if (!m)
                    continue;
                // Preliminary: it looks at one team only, and the next test drops the element
                // unless both teams fit.
                const bool prohozeno = m->Hos == dom;
                if (!(m->Dom == dom && m->Hos == hos) && !(m->Dom == hos && m->Hos == dom))
                    continue;
                if (ignorovan)
                    continue;
                vlozPrijatyTip(db, iUser, *m, tipZWebu(a("tip"), prohozeno), WebDekoduj(a("com")),
                               int(cislo(a("sila")).value_or(-1)));
                // Counts the stored tips only; those passed over for an unknown match or other
                // teams do not add to it.
                ++ulozeno;
            } catch (const std::exception&) {
            }
        }
        tx.commit();
    } catch (const std::exception&) {
        return 0;
    }
    return ulozeno;
}

// Refreshes the tipsters in Uziv and returns how many have a later `last` than the one stored. A
// failed request is thrown to the caller before the database is touched.
int TKlientTipu::WebUzivatele()
{
    const QString odpoved = volej(QStringLiteral("Uzivatele"), {{QStringLiteral("IDSoutez"), qint64(-1)}});
    zdb::Database& db = S.RequireData().DBZon;
    int novych = 0;
    zdb::Transaction tx(db);
    for (const QString& prvek : VyrezPrvky(odpoved, QStringLiteral("<user "))) {
        const QString nick = WebDekoduj(XmlAttributeValue(prvek, QStringLiteral("nick"))).left(50);
        const auto id = cislo(XmlAttributeValue(prvek, QStringLiteral("ID")));
        // Row 0 holds the user's own statistics: an element without a number never reaches it.
        if (!id || *id < 1 || *id == WEBIDUser)
            continue;
        auto t = tipujici(db, *id);
        if (!t) {
            db.exec(QStringLiteral("INSERT INTO Uziv (ID, Name) VALUES (?, ?)"), {*id, nick});
            // A new tipster starts with Kdy 0 and therefore counts as changed as soon as `last`
            // can be read.
            t = TTipujici{nick, false, 0};
        }
        const auto kdy = casWebu(XmlAttributeValue(prvek, QStringLiteral("last")));
        // Without a readable time the tipster's row stays, but its Kdy is not changed and it is
        // not counted.
        if (!kdy)
            continue;
        // The tolerance is about a tenth of a second and absorbs rounding of the stored value; a
        // real difference of one second is about 0.0000116 and passes.
        if (*kdy - t->Kdy > 0.000001)
            ++novych;
        db.exec(QStringLiteral("UPDATE Uziv SET Kdy = ? WHERE ID = ?"), {*kdy, *id});
    }
    tx.commit();
    return novych;
}
