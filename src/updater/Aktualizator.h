#pragma once
// The program updater's work: it replaces the program file with the new one the program left in
// its update folder, once the program has ended and the new file's SHA-256 matches.
#include <QString>
#include <functional>

namespace zupdate {

// The file names in the update folder.
inline constexpr const char* NovySoubor = "zondal9.exe";
inline constexpr const char* SouborHashe = "zondal9.sha256";
inline constexpr const char* SouborAktualizace = "aktualizace.vsl";

struct Vysledek {
    bool Ok = false;
    QString Zprava;
};

// The lower-case hex SHA-256 of a file (empty when it cannot be read).
QString Sha256Souboru(const QString& cesta);
// The first word of a hash file, lower case (empty when missing).
QString NactiHash(const QString& cesta);

// Replaces `program` by `aktual`/zondal9.exe when its hash equals the one in `aktual`/zondal9.sha256:
// the new file is copied beside the program, the old one renamed to `program` + ".old" and the
// copy renamed into its place (the old one comes back when that fails). aktualizace.vsl of the
// update folder is copied into `data`.
Vysledek Nahrad(const QString& data, const QString& aktual, const QString& program);

// Waits until the process `pid` has ended, at most `maxMs`; false when it still runs.
bool PockejNaKonec(qint64 pid, int maxMs);

}  // namespace zupdate
