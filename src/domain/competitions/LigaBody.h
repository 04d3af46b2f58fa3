#pragma once
// Points for the place reached in a competition: the schemes (Bodovani) and their points per
// place (LigaBody).
#include <QList>
#include <QPair>
#include <QString>

class Session;

// The schemes by name: code and name.
QList<QPair<int, QString>> SeznamBodovani(Session& S);
// Adds a scheme under the name cut to the field's 40 characters and returns that name; a
// refused write throws zdb::DbError.
QString PridejBodovani(Session& S, const QString& nazev);
// Deletes the scheme with its points; one transaction, a refused write throws zdb::DbError.
void SmazBodovani(Session& S, int kod);
