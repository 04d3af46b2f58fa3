#pragma once
// The program update without its windows: the version the service announces, the expected hash
// of the new program file, the safe addresses it may come from, and its preparation in the update
// folder for the separate updater program.
#include <QString>
#include <QStringList>

class Session;

// "Version9"/"Number" of changes.dat (empty when missing).
QString OhlasenaVerze(const Session& S);
// Whether a version is newer than this program's (a missing or unreadable one never is).
bool JeNovejsiVerze(const QString& Cislo);
// The caption of the download window's program button: " (" + Cislo + ")" appended once.
QString TextTlacitkaVerze(const QString& Titulek, const QString& Cislo);

// The SHA-256 (lower-case hex) the new program file must have: "Version9"/"SHA256" of
// changes.dat, else the first word of zondal9.sha256 in `KdeJsou`; empty when neither says.
QString OcekavanyHashProgramu(const Session& S, const QString& KdeJsou);
// Whether a program file may be downloaded from an address: https, or plain http to a loopback
// host only.
bool BezpecnaAdresaProgramu(const QString& Adresa);
// The address of the packed program file on the service (https).
QString AdresaProgramu(const Session& S);

// What the preparation ended with; Zprava is the text for the user when it failed.
struct TPripravaProgramu {
    enum Stav { Ok, NelzeNacist, SpatnyHash } Vysledek = Ok;
    QString Zprava;
};
// Steps of the installation that touch files: verze.txt of `KdeJsou` into the data root; the
// program file of `KdeJsou` (plain zondal9.exe before the packed _zondal9.exe / _zondal9._ex)
// into the update folder as zondal9.exe, checked against `Hash` (removed again when it differs),
// with zondal9.sha256 beside it for the updater; aktualizace.vsl of `KdeJsou` copied beside it
// unless it is that file already.
TPripravaProgramu PripravNovyProgram(Session& S, const QString& KdeJsou, const QString& Hash);
// The updater's three arguments: the data root, the update folder and the program file.
QStringList ArgumentyAktualizatoru(const Session& S, const QString& ProgramovySoubor);
