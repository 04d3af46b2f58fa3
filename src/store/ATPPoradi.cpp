#include "store/ATPPoradi.h"

#include "store/Dotaz.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QDate>
#include <cmath>


namespace {

const QString kSeznZebr = QStringLiteral("seznzebr");

// The statement texts; the database keeps each prepared once and hands the same one back.
const QString kZebricekLigy = QStringLiteral("SELECT Kod FROM SeznZebr WHERE Liga = ?1 ORDER BY Kod LIMIT 1");
// The ladder's snapshots from ?4 to the date, latest first, down to the first that holds the
// team. Walking the snapshot key backwards stops at the first hit.
const QString kPoradi = QStringLiteral(
    "SELECT z.Poradi, z.Body FROM ZebrDat d CROSS JOIN Zebricek z "
    "WHERE d.Kod = ?1 AND d.Datum <= ?3 AND d.Datum >= ?4 AND z.Serie = d.Serie AND z.KodTymu = ?2 "
    "ORDER BY d.Datum DESC LIMIT 1");
// The date of the fourth snapshot before the one valid at a date: the limited scan's end.
const QString kKonecOmezeni = QStringLiteral(
    "SELECT Datum FROM ZebrDat WHERE Kod = ?1 AND Datum <= ?2 ORDER BY Datum DESC LIMIT 1 OFFSET 4");
const QString kZebrDat = QStringLiteral("zebrdat");
constexpr double kBezOmezeni = -1e300;
// The team's entries in the ladder's earliest and latest snapshots that hold it.
const QString kPrvniTymu = QStringLiteral(
    "SELECT z.Poradi, z.Body FROM Zebricek z CROSS JOIN ZebrDat d "
    "WHERE z.KodTymu = ?2 AND d.Serie = z.Serie AND d.Kod = ?1 ORDER BY d.Datum LIMIT 1");
const QString kPosledniTymu = QStringLiteral(
    "SELECT z.Poradi, z.Body FROM Zebricek z CROSS JOIN ZebrDat d "
    "WHERE z.KodTymu = ?2 AND d.Serie = z.Serie AND d.Kod = ?1 ORDER BY d.Datum DESC LIMIT 1");
// The snapshot valid at a date, else the ladder's first one.
const QString kSnimekKDatu = QStringLiteral(
    "SELECT Serie FROM ZebrDat WHERE Kod = ?1 AND Datum <= ?2 ORDER BY Datum DESC LIMIT 1");
const QString kPrvniSnimek = QStringLiteral("SELECT Serie FROM ZebrDat WHERE Kod = ?1 ORDER BY Datum LIMIT 1");
const QString kVeSnimku = QStringLiteral("SELECT Poradi, Body FROM Zebricek WHERE Serie = ?1 AND KodTymu = ?2");

zdb::Database* databaze(Session& S)
{
    return S.Data && S.Data->Connected() ? &S.Data->DBZon : nullptr;
}

// Reads rank and points of the row the statement stands on.
TZebricekZaznam zaznam(const TDotaz& q)
{
    return TZebricekZaznam{true, q.cislo(0), q.realne(1)};
}

}  // namespace

int TATPPoradi::JeZebricek(int Liga)
{
    zavriOkno();
    zdb::Database* db = databaze(S);
    if (!db)
        return -1;
    if (liga_ == Liga && StampStillValid(stamp_, *db, kSeznZebr))
        return zebr_;
    TDotaz q(*db, kZebricekLigy, {Liga});
    const int zebr = q.dalsi() ? q.cislo(0) : -1;
    liga_ = Liga;
    zebr_ = zebr;
    stamp_ = TakeTableStamp(*db, kSeznZebr);
    return zebr;
}

TZebricekZaznam TATPPoradi::Zaznam(int KodZebr, int KodTymu, double Datum)
{
    zavriOkno();
    zdb::Database* db = databaze(S);
    if (!db || KodZebr == -1)
        return {};
    {
        const double od = S.RankLookupLimited ? konecOmezeni(*db, KodZebr, Datum) : kBezOmezeni;
        TDotaz q(*db, kPoradi, {KodZebr, KodTymu, Datum, od});
        if (q.dalsi())
            return zaznam(q);
    }
    // The last resort looks at the ladder's later snapshots too: not while a whole league is ranked.
    if (S.RankLookupLimited)
        return {};
    TDotaz q(*db, kPrvniTymu, {KodZebr, KodTymu});
    return q.dalsi() ? zaznam(q) : TZebricekZaznam{};
}

double TATPPoradi::konecOmezeni(zdb::Database& db, int KodZebr, double Datum)
{
    // A batch asks for one ladder and date over and over.
    if (konec_.Zebr == KodZebr && konec_.Datum == Datum && StampStillValid(konec_.Stamp, db, kZebrDat))
        return konec_.Od;
    TDotaz q(db, kKonecOmezeni, {KodZebr, Datum});
    konec_.Zebr = KodZebr;
    konec_.Datum = Datum;
    konec_.Od = q.dalsi() ? q.realne(0) : kBezOmezeni;
    konec_.Stamp = TakeTableStamp(db, kZebrDat);
    return konec_.Od;
}

int TATPPoradi::VratPoradi(int KodZebr, int KodTymu, double Datum, double* Body)
{
    const TZebricekZaznam z = Zaznam(KodZebr, KodTymu, Datum);
    if (Body)
        *Body = z.Body;
    return z.Poradi;
}

QString TATPPoradi::VratSeZebrickem(int KodZebr, int KodTymu, double Datum)
{
    zavriOkno();
    QString jmeno = TeamName(S, KodTymu);
    zdb::Database* db = databaze(S);
    if (!db || KodZebr == -1)
        return jmeno;
    auto sPoradim = [&](int poradi) { return jmeno + QStringLiteral(" (") + QString::number(poradi) + QLatin1Char(')'); };

    int serie = 0;
    bool maSnimek = false;
    {
        TDotaz q(*db, kSnimekKDatu, {KodZebr, Datum});
        if ((maSnimek = q.dalsi()))
            serie = q.cislo(0);
    }
    if (!maSnimek) {
        TDotaz q(*db, kPrvniSnimek, {KodZebr});
        if ((maSnimek = q.dalsi()))
            serie = q.cislo(0);
    }
    if (maSnimek) {
        TDotaz q(*db, kVeSnimku, {serie, KodTymu});
        if (q.dalsi() && q.cislo(0) != 0)
            return sPoradim(q.cislo(0));
    }
    // The team's latest entry in the ladder; a rank 0 there is no rank either.
    TDotaz q(*db, kPosledniTymu, {KodZebr, KodTymu});
    if (q.dalsi() && q.cislo(0) != 0)
        return sPoradim(q.cislo(0));
    return jmeno;
}

QString BodyNaZebricku(Session& S, int Liga, int KodTymu, double dnes)
{
    const int zebr = S.Ladders->JeZebricek(Liga);
    if (zebr == -1)
        return QString();
    auto body = [&](double kdy) {
        double b = 0;
        S.Ladders->VratPoradi(zebr, KodTymu, kdy, &b);
        return QString::number(static_cast<qint64>(std::trunc(b)));
    };
    QString text = body(dnes);
    for (int dni : {365, 730}) {
        const double kdy = dnes - dni;
        text += QStringLiteral(" - ") + body(kdy) + QStringLiteral(" (") +
                ztext::dayToDate(kdy).toString(QStringLiteral("d.M.yy")) + QLatin1Char(')');
    }
    return text;
}

