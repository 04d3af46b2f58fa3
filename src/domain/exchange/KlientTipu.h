#pragma once
// The client of the tips web service: uploads the user's own tips, receives the counts of the
// other users' tips, the named tips of a match or of a tipster and the list of tipsters, and
// keeps the user's web id, nickname and the two permissions for the life of the Session. Every
// call blocks until the service answers. Messages for the user come back as text; the caller
// shows them.
#include "platform/net/NetStatus.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <stdexcept>

class Session;

// Where and how the client talks to the service: section "WebTipy" of the configuration file,
// keys "Host" (scheme and host; a host without a scheme is asked over https, as the update
// service is), "Klic" (signing constant), "ID" (the user's identifier) and "Cekat" (seconds a
// call may take).
struct TNastaveniWebTipu {
    QString Host;
    QString Klic;
    QString IDZondal;
    int TimeoutMs = 60000;
};
TNastaveniWebTipu NactiNastaveniWebTipu(Session& S);

// A call of the service that failed (transport, HTTP status, SOAP fault, time-out, bad reply).
// Its text is for the user: what failed and why, in UTF-8.
class TChybaWebTipu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The failure of the call `operace` to the service at `host`.
TChybaWebTipu ChybaWebTipu(const QString& operace, znet::NetStatus status, int http, const QString& host);

// The smallest KolikTipu results that allow receiving counts and named tips.
inline constexpr int KolikTipuPocty = 2;
inline constexpr int KolikTipuJmenovite = 5;
// An element cut out of a reply is at most this long.
inline constexpr int DelkaPrvkuWebTipu = 500;

// The signature: SHA-1 of the constant followed by the payload in upper-case hex, each byte's
// high digit dropped when it is 0.
QString ZkratHash(const QString& hex);
QString MakeSHA(const QString& klic, const QString& payload);
// The upload document around the game elements.
QString DokumentTipu(const QString& id, const QString& nick, int webId, const QString& hry);
// Accepted and rejected lines of an upload report.
void SpoctiProtokol(const QString& protokol, int& prijato, int& odmitnuto);
// The elements beginning with `zacatek` ("<match ", "<bet ", "<user "), cut one by one.
QStringList VyrezPrvky(QString odpoved, const QString& zacatek);
// The head "<match ...>" of a reply; the reply is cut after its first ">".
QString VyrezHlavu(QString& odpoved);
// A URL-encoded Windows-1250 text of the service, and back.
QString WebZakoduj(const QString& text);
QString WebDekoduj(const QString& text);

class TKlientTipu {
public:
    explicit TKlientTipu(Session& S);

    // The settings in force; read from the configuration file on the first call unless set.
    void Nastav(const TNastaveniWebTipu& n);
    const TNastaveniWebTipu& Nastaveni();

    // The user's web id (-1 none yet) and nickname ("???" none yet), and the two permissions.
    int WEBIDUser = -1;
    QString WebNameUser = QStringLiteral("???");
    bool MuzuPrijimat = false, MuzuPrijimatUser = false;

    // Every failure ends as web id -1 and nickname "???".
    void UserWeb();
    // The nickname changed; a name used by another user gives false and its message.
    bool WebZmenJmeno(const QString& Nove, QString* Zprava = nullptr);
    // The permissions; below the threshold false and the message. A failed call raises.
    bool WebMuzuPrijimatTipy(QString* Zprava = nullptr);
    bool WebMuzuPrijimatTipyUser(QString* Zprava = nullptr);
    // Uploads the own tips; the rows are marked sent and delete.tmp emptied only after a reply.
    // A failed call raises and changes nothing.
    void TipyNaWeb(int& Odeslano, int& Odmitnuto);
    // The counts of every match into TipyWeb; a failed call ends it silently.
    void TipyZWebu(int& nZapasu, int& nTipu, int& nKoment, int& nHodn, QString* Zprava = nullptr);
    // The named tips of one match into UserT; failures after the permission end it silently.
    void TipyZWebuZapas(int Zapas, QString* Zprava = nullptr);
    // The coming tips of one tipster; returns the number stored.
    int TipyZWebuUzivatel(int iUser);
    // The tipsters into Uziv; returns how many have newer tips. A failed call raises.
    int WebUzivatele();

private:
    QString volej(const QString& operace, const QList<QPair<QString, QVariant>>& parametry);
    bool muzu(int prah, bool& priznak, const char* zprava, QString* Zprava);

    Session& S;
    TNastaveniWebTipu nastaveni_;
    bool nastaveno_ = false;
};

// The one client of a Session.
TKlientTipu& KlientTipu(Session& S);
