#pragma once
// The rules of the update client that need no window: the service's addresses, the query value
// against caches, the stop window a download shows, the progress texts, version numbers, the
// time of the last published results update and the throttle of the change list.
#include <QString>
#include <optional>

class Session;
class IniFile;

// The service's base address (host + "/aktualizace", no scheme): the setting URL, which the
// settings reader fixes to UpdateServiceAddress; in its place the environment variable
// ZONDAL_UPDATE_SERVICE when set. Tests point one or the other at their own server.
QString ZakladSluzby(const Session& S);
// The host of the service: the base without its last path part.
QString HostSluzby(const Session& S);

// The address actually fetched: "&e=" + R (or "?e=" + R without a query) appended, and
// "http://" put in front when the address contains no "http".
QString AdresaSE(const QString& Jaky, int R);

// The stop window of a download into `Kam`: its label text, or empty when none is shown.
QString TextStopOkna(const QString& Kam);
// Whether status panel 0 stays empty for a target of this file name (small control files).
bool SkrytyNazevSouboru(const QString& jmeno);
// "K kB (P %)" and "M MB (P %)" of `prijato` bytes of `celkem` (P rounded; 0 without a total).
QString TextPrubehuKB(qint64 prijato, qint64 celkem);
QString TextPrubehuMB(qint64 prijato, qint64 celkem);

// The comparable number of a dotted version ("9.2.1.5" gives 9020105).
int VerzeNaCislo(const QString& Verze);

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
