#pragma once
// The sports register's work on the data: a new sport with its first tip profile, the
// profiles' defaults and parameters, the checks and the deletion of a sport.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class Session;
namespace zdb { class Table; }

// The class letters of a profile in the order of the class tabs, with their tab captions.
inline constexpr std::array<char, 9> TridyTipu = {'A', 'B', 'C', 'D', 'R', 'V', 'X', 'Y', 'Z'};
extern const std::array<const char*, 9> ZalozkyTrid;

// Writes the defaults of a tip profile into the row in edit state (RGolu left as it is).
void ZapisImplicitniTipovani(zdb::Table& nastTip, int sport);
// Puts the profile into edit state (a new row when none stands there) and writes the defaults.
void NastavImplicitniTipovani(zdb::Table& nastTip, int sport);
// Adds a sport with the new-row defaults and its first profile "Nové nastavení"; one
// transaction. Returns the new code, or 0 with `chyba` set (an empty name).
int PridejSport(Session& S, const QString& nazev, QString* chyba = nullptr);
// The class bounds of a profile row do not fall strictly (AGolu > BGolu > ... > ZGolu).
bool SpatneRozdilyGolu(const zdb::Table& nastTip);
// The seasons tipped with the profile are analysed again.
void ZneplatniAnalyzy(Session& S, int profil);
// Why a sport cannot be deleted (a league, season or grouping names it); empty when nothing does.
QString ProcNelzeSmazatSport(Session& S, int sport);
// Deletes the sport with its profiles, goal kinds and positions; one transaction.
void SmazSport(Session& S, int sport);
// The named parameters of a profile and Tenis (never Kod, Sport, Nazev, Komentar).
QStringList ParametryProfilu();
QVariantList HodnotyProfilu(Session& S, int profil);
void ZapisHodnotyProfilu(Session& S, int profil, const QVariantList& hodnoty);
// Gives the profile to every season of the sport's doubles leagues (2722, 2723); returns how many.
int SablonaProDvojice(Session& S, int sport, int profil);
