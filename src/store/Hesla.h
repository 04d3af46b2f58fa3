#pragma once
// Salted password records: PBKDF2-HMAC-SHA256 digests kept as text
// ("PBKDF2-SHA256$rounds$salt$hash"). The program password and the ticket series' passwords
// both keep theirs in this form; nothing stores a password in clear.
#include <QString>

// A new record of `heslo`. Each record keeps its own count of rounds, so records of any count
// are checked alike.
QString ZaznamHesla(const QString& heslo, int opakovani);
// Whether `zaznam` names a digest record (parsable or not).
bool JeZaznamHesla(const QString& zaznam);
// Whether `zaznam` is a record that can be read (its parts and sizes are sound).
bool ZaznamHeslaCitelny(const QString& zaznam);
// Whether `heslo` matches the record; a record that cannot be parsed matches nothing and sets
// `poskozeny`.
bool HesloOdpovida(const QString& zaznam, const QString& heslo, bool* poskozeny = nullptr);

// What a short text column holds in place of a password once the record is kept in a memo
// beside it (an empty column still means "no password").
inline constexpr const char* ZnackaHesla = "#PBKDF2";
