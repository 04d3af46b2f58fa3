#pragma once
// The leagues register's rules: when a league may be added and when it may be deleted.
#include <QString>

class Session;

// Why a new league cannot be added: no sport, or the name (case aside) is taken in any sport.
QString ProcNelzePridatLigu(Session& S, const QString& nazev, int sport);
// Why a league cannot be deleted: the first season, competition or race series naming it;
// empty when nothing does.
QString ProcNelzeSmazatLigu(Session& S, int liga);
