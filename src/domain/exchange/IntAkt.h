#pragma once
// The rules of the update client that need no window: the service's addresses, the query value
// against caches, the stop window a download shows, the progress texts, version numbers, the
// time of the last published results update and the throttle of the change list.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class Session;
class IniFile;

// The service's base address (scheme, host and "/aktualizace"): the setting URL, which the
// settings reader fixes to UpdateServiceAddress; in its place the environment variable
// ZONDAL_UPDATE_SERVICE when set. Tests point one or the other at their own server. Without a
// scheme of its own the address is https; "http://" in the setting keeps a plain http server.
QString ZakladSluzby(const Session& S);
// The host of the service with its scheme: the base without its last path part.
QString HostSluzby(const Session& S);

// The address actually fetched: "&e=" + R (or "?e=" + R without a query) appended, and
// "https://" put in front when the address contains no "http".
QString AdresaSE(const QString& Jaky, int R);

// The stop window of a download into `Kam`: its label text, or empty when none is shown.
QString TextStopOkna(const QString& Kam);
// Whether status panel 0 stays empty for a target of this file name (small control files).
bool SkrytyNazevSouboru(const QString& jmeno);
// "K kB (P %)" and "M MB (P %)" of `prijato` bytes of `celkem` (P rounded; 0 without a total).
QString TextPrubehuKB(qint64 prijato, qint64 celkem);
QString TextPrubehuMB(qint64 prijato, qint64 celkem);

// The comparable number of a dotted version ("9.2.1.5" gives 9020105): each part is the first
// number of the whole text from that part on ("9.x.1" gives 90101). None for a text whose number
// does not fit: it is not a version.
std::optional<int> VerzeNaCislo(const QString& Verze);

// The date-time of the first line of when.txt ("d.M.yyyy, H:mm" in Central European time; an
// ISO date is accepted too), or nothing when it cannot be read.
std::optional<double> CasZeSouboruKdy(const QByteArray& obsah);
// The local "hh:nn" of a Central European date-time (`posun` = local time minus CET, in days).
QString TextPosledniAktualizace(double cet, double posun);

// The throttle of the change list: whether the interval of `minut` minutes has passed since
// "Naposledy"/"PosledniStazeni" of old_changes.dat (a missing key counts as never fetched).
bool MamStahnoutZmeny(const IniFile& stare, double ted, int minut);

// The proxy settings of the download window (section "Proxy server" of the configuration file;
// the password is kept apart from it).
struct TNastaveniProxy {
    bool Pouzit = false;
    QString Host;
    int Port = 80;
    QString UserName;
    QString Password;
};

// ---- the list of update files (vysl.aspx) ----

// One entry of the list.
struct TJsouVysl {
    double OdKdy = 0;   // first day covered (day number)
    double DoKdy = 0;   // last day covered
    QString Cas;        // time text shown after "Dnes" or "včera"
    QString Koment;
    QString Soubor;     // path on the service, "/" separating a folder
    qint64 Velikost = 0;   // bytes of the full file
    qint64 velikostX = 0;  // bytes of its variant without the odds
    bool Slozka = false;   // Soubor names a folder
    bool Stahnout = false;
    QString Jak;           // code of the entry (two characters at most)
};

// The list as read: the entries of the chosen folder with the two fixed ones after them, the
// other folders' group names, and whether a line could not be read (it is dropped).
struct TSeznamAktualizaci {
    QList<TJsouVysl> Polozky;
    QStringList Slozky;
    bool ChybnyRadek = false;
};
// Reads the text of vysl.aspx up to its end or an empty line. `VSlozka`: the chosen group ("" the
// entries without a folder). Dates read as "d.M.yyyy".
TSeznamAktualizaci CtiSeznamAktualizaci(const QString& text, const QString& VSlozka);
// The row text: date part, blank, Koment, a vertical tab, Soubor, a vertical tab, the size in kB.
QString TextRadkuAktualizace(const TJsouVysl& e, double dnes, bool sKurzy);
// The name an entry is fetched under without odds: an "x" before the first "." unless it has "x." already.
QString SouborBezKurzu(const QString& Soubor);

// Ticking of rows: `zaskrtnute` has one flag per entry.
// The days of the last 30 without loaded results (`nactene`: periods Od..Do of the update log),
// each ticking the first entry that covers it.
void OznacChybejiciDny(QList<bool>& zaskrtnute, const QList<TJsouVysl>& polozky,
                       const QList<std::pair<double, double>>& nactene, double dnes);
// The load mode's rows (0 two days, 1 week, 2 fixtures, 3 squads, 4 forfeits, 5 results from `VOdKdy`).
void OznacPodleVolby(QList<bool>& zaskrtnute, const QList<TJsouVysl>& polozky, int rezim, double VOdKdy, double dnes);
// Rows 0 to 2 exclude each other: row 0 unticks row 2, row 1 unticks rows 0 and 2.
void VylucPrvniTri(QList<bool>& zaskrtnute);
// The load mode for the last loaded results day (mode 2 stays when it applies).
int ZvolRezimNacteni(const QList<TJsouVysl>& polozky, double DatMinuleAkt, int rezim);
// Bytes of the ticked rows (mode 3: 500000).
qint64 SectiVybrane(const QList<bool>& zaskrtnute, const QList<TJsouVysl>& polozky, bool sKurzy, int rezim);
// The latest loaded day (Do) within the last year, or today - 365 when there is none.
double PosledniNactenyDen(const QList<std::pair<double, double>>& nactene, double dnes, bool* nalezen = nullptr);
// The periods Od..Do of the update log Aktual (none without the log).
QList<std::pair<double, double>> NacteneAktualizace(Session& S);
// Deletes the stored update files (*.v?? and *.ten) of the update folder and its subfolders,
// except those of the folder `Ponechat` (today's day folder) and of the service's download
// folder; day folders left empty go too. The number of files deleted.
int SmazStareAktualizace(const QString& SlozkaAktualizaci, const QString& Ponechat, const QString& Stahovani);
