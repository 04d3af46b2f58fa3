#pragma once
// Plain computations of the web windows and of the online placement of tickets: link addresses,
// ticket parameters, identifiers that go into page scripts, the odds tolerance, group letters,
// the bookmakers' hosts and placement methods, and the queue of tickets to place.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// ---- links ---------------------------------------------------------------------------------
// A link address as stored: trimmed, without a leading "http://" and without a final "/".
QString StoredLinkUrl(const QString& url);

// ---- queue of tickets to place --------------------------------------------------------------
// A ticket's parameter typed by the user: "K" or "T" (as typed) followed by the first number in
// the rest ("T 7" -> "T7", "T" -> "T0"); any other answer gives "".
QString TicketParameter(const QString& answer);

// One ticket of the queue and its lines in the placement list.
struct TTiketKVsazeni {
    int Kod = 0;
    QString Kancelar;
    double Datum = -1;     // earliest match date of its items, -1 when none
    QString Param;
    QString Chyby;
};
struct TFrontaKVsazeni {
    QStringList Radky;
    QList<TTiketKVsazeni> Tikety;
    QList<int> KdeRadek;   // header line of each ticket
    QString Souhrn;
};
// The tickets of a series queued for placement or sent from the list (Sazka 1, 2), in table order, as the placement
// list shows them: a dashed line between tickets, the header "T n;;;", the items and the stake
// line. At most 100 tickets.
TFrontaKVsazeni SestavFrontu(Session& S, int Serie);
// Whether a line of the list is drawn bold.
bool TucnyRadek(const QString& line);
// The stake line's rewrite with a new parameter: the parameter followed by the line from its
// first ";" on (the whole line when it has none).
QString StakeLineWithParam(const QString& line, const QString& param);

// ---- identifiers in page scripts ----------------------------------------------------------
// Whether a bookmaker's identifier may be placed bare into a page script.
bool SafeScriptId(const QString& id);
// A text as a quoted script string literal (JSON encoded).
QString ScriptString(const QString& text);

// ---- the check of a placed ticket ------------------------------------------------------------
// |onSite - expected| < expected / 100 x tolerancePct (strict: 0 % never passes).
bool OddsWithinTolerance(double onSite, double expected, int tolerancePct);

// The group letters of a group ticket's items in item order: a new letter when the mark differs
// from the previous one, or when the previous mark is empty. Empty optional: more than 26 groups.
std::optional<QStringList> TicketGroupLetters(const QStringList& marks);

// ---- bookmakers --------------------------------------------------------------------------------
// A bookmaker's site: host (with scheme), entry page, sign-up page and partner value. The
// defaults are placeholders; the settings file overrides each one in section "WebKancelare" as
// key + "Host", "Vstup", "Registrace", "Partner".
struct TWebKancelare {
    QString Nazev;
    QString Klic;
    QString Host;
    QString Vstup;
    QString Registrace;
    QString Partner;
};
inline constexpr const char* TipsportHostCz = "https://www.tipsport.cz";
inline constexpr const char* TipsportHostSk = "https://www.tipsport.sk";
inline constexpr const char* TipsportHostPl = "https://www.tipsport.pl";
inline constexpr const char* SazkaHost = "https://www.sazkabet.cz";
inline constexpr const char* TiposHost = "https://www.tipos.sk";
inline constexpr const char* FortunaHostCz = "https://www.ifortuna.cz";
inline constexpr const char* FortunaHostSk = "https://www.ifortuna.sk";
inline constexpr const char* FortunaHostPl = "https://www.efortuna.pl";
inline constexpr const char* FortunaHostHr = "https://www.psk.hr";
// The rows of every bookmaker whose site the program opens, with their defaults.
const QList<TWebKancelare>& WebKancelareVychozi();
// The row of a bookmaker by its name with the settings applied; nullopt when unknown.
std::optional<TWebKancelare> WebKancelar(Session& S, const QString& nazev);
// A row of another table of hosts with the settings applied the same way.
TWebKancelare WebKancelarNastaveny(Session& S, TWebKancelare row);
// The search page of Fortuna's country site ("CZ", "SK", "PL", "HR") for an event number.
QString FortunaSearchUrl(Session& S, const QString& country, const QString& eventNumber);

// The placement method of a bookmaker by its name, with its fixed arguments.
struct TZpusobVsazeni {
    QString Metoda;          // "PosliDoTipsportu", ...
    bool Slovensko = false;
    bool Polsko = false;
    QString Lg;              // Fortuna's country site
};
std::optional<TZpusobVsazeni> ZpusobVsazeni(const QString& kancelar);
