// The sports register's work on the data.
#include "domain/competitions/ZadSpor.h"

#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/Session.h"

const std::array<const char*, 9> ZalozkyTrid = {"&Oczywiste", "Spo&kój", "&Wygrana", "Sz&częście", "&Remis",
                                                "P&ech", "Przegrana", "Sz&yszka", "&Rozgromioni"};

namespace {

// These names are shared by the SPORTY and NastTip code below: Kod is read back as a new sport's
// code, Sport is written in both tables.
const QString fKod = QStringLiteral("Kod");
const QString fSport = QStringLiteral("Sport");

// One class's three default numbers, stored by poleTridy in the fields that carry the class
// letter.
struct Trida {
    int domaci, hoste, golu;
};
// The rows stand in the order of TridyTipu, so the two arrays must change together. In each row
// domaci and hoste add up to 22. The fifth row is class R, whose golu is not written.
constexpr Trida ImplicitniTridy[9] = {{16, 6, 4},  {15, 7, 3},  {14, 8, 2},   {13, 9, 1},  {10, 12, 0},
                                      {8, 14, -1}, {7, 15, -2}, {6, 16, -3}, {5, 17, -4}};

// Joins the class letter and the suffix: i = 0 with "Golu" gives AGolu, i = 4 with "Hoste" gives
// RHoste. The index must be 0 to 8, nothing checks it.
QString poleTridy(int i, const char* co)
{
    return QString(QLatin1Char(TridyTipu[size_t(i)])) + QLatin1String(co);
}

}  // namespace

// Only fills fields: the caller must have the row in edit state and must post it. Fields not named
// here, such as Tenis or MezPro10, keep their values.
void ZapisImplicitniTipovani(zdb::Table& t, int sport)
{
    auto set = [&](const QString& f, int v) { t.field(f).setInt(v); };
    set(fSport, sport);
    set(QStringLiteral("MezPro1"), 40);
    set(QStringLiteral("MezPro2"), -45);
    for (int i = 0; i < 9; ++i) {
        set(poleTridy(i, "Domaci"), ImplicitniTridy[i].domaci);
        set(poleTridy(i, "Hoste"), ImplicitniTridy[i].hoste);
        if (TridyTipu[size_t(i)] != 'R')
            set(poleTridy(i, "Golu"), ImplicitniTridy[i].golu);
    }
    set(QStringLiteral("KolBezRozdilu"), 3);
    // The weights fall with the field number: 1Zapas gets 5, 5Zapas gets 1.
    const int vahy[5] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i)
        set(QStringLiteral("%1Zapas").arg(i + 1), vahy[i]);
    set(QStringLiteral("Bilance"), 5);
    set(QStringLiteral("PodilDV"), 50);
    set(QStringLiteral("Mez"), 20);
    set(QStringLiteral("Korekce"), 0);
}

void NastavImplicitniTipovani(zdb::Table& t, int sport)
{
    // A row already in edit state is left so, which keeps the user's other unsaved values. The row
    // is not posted here.
    if (!t.editing()) {
        if (t.hasRow())
            t.edit();
        else
            t.append();
    }
    ZapisImplicitniTipovani(t, sport);
}

int PridejSport(Session& S, const QString& nazev, QString* chyba)
{
    const QString jmeno = nazev.trimmed();
    if (jmeno.isEmpty()) {
        if (chyba)
            *chyba = QStringLiteral("Název sportu musí být zadán.");
        return 0;
    }
    // The name has been checked before this point, so a refusal leaves the database untouched.
    // From here the sport and its profile are saved together or not at all.
    zdb::Database& db = S.Data->DBZon;
    zdb::Transaction tx(db);
    zdb::Table s(&db, QStringLiteral("SPORTY"));
    s.open();
    s.append();
    s.field(fSport).setString(jmeno);
    for (const char* f : {"Remiza", "Tipovat", "Prostredi"})
        s.field(QLatin1String(f)).setBool(true);
    for (const char* f : {"JenPlayOff", "Prodlouzeni", "Penalty", "Polocasy", "Sety", "Karty", "Rozhodci", "Strelci",
                          "Sestavy", "Vylouceni", "Hraci", "Dotace", "NasazujeSe", "BilyText"})
        s.field(QLatin1String(f)).setBool(false);
    s.field(QStringLiteral("Doba")).setInt(60);
    s.field(QStringLiteral("ZaVyhru")).setInt(2);
    s.post();
    // The code is read only after the post and then goes into the profile's Sport field, so SPORTY
    // has to be written before NastTip.
    const int kod = s.field(fKod).asInt();
    zdb::Table n(&db, QStringLiteral("NastTip"));
    n.open();
    n.append();
    n.field(QStringLiteral("Nazev")).setString(QStringLiteral("Nové nastavení"));
    ZapisImplicitniTipovani(n, kod);
    n.post();
    tx.commit();
    S.TipParametersStale = true;
    return kod;
}

bool SpatneRozdilyGolu(const zdb::Table& t)
{
    // The cast is needed only to call field(); the row is read, not changed.
    auto& tt = const_cast<zdb::Table&>(t);
    // Compares the eight neighbouring pairs, and equal bounds count as wrong too. RGolu takes
    // part: with the default DGolu 1 and VGolu -1 only RGolu 0 passes.
    for (int i = 0; i + 1 < 9; ++i)
        if (tt.field(poleTridy(i, "Golu")).asInt() <= tt.field(poleTridy(i + 1, "Golu")).asInt())
            return true;
    return false;
}

void ZneplatniAnalyzy(Session& S, int profil)
{
    // Clears the mark on the seasons whose Tipovani holds this profile; the analysis itself is not
    // run here.
    S.Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET ProvedenaAnalyzaCelkem = 0 WHERE Tipovani = ?"), {profil});
}

QString ProcNelzeSmazatSport(Session& S, int sport)
{
    const struct {
        const char* sql;
        const char* text;
    } checks[] = {
        {"SELECT Liga FROM LIGY WHERE KodSportu = ? LIMIT 1", "Sport nelze smazat, patří k němu liga "},
        {"SELECT Nazev FROM Souteze WHERE KodSport = ? LIMIT 1", "Sport nelze smazat, patří k němu sezóna "},
        {"SELECT Nazev FROM SESKUPEN WHERE KSport = ? LIMIT 1", "Sport nelze smazat, patří k němu seskupení "},
    };
    // The checks run in order and the first hit decides, so a sport with both a league and a
    // season is reported with the league.
    for (const auto& c : checks) {
        const QVariant v = S.Data->DBZon.scalar(QString::fromLatin1(c.sql), {sport});
        if (v.isValid())
            return QString::fromUtf8(c.text) + QLatin1Char('"') + v.toString() + QLatin1Char('"');
    }
    return {};
}

void SmazSport(Session& S, int sport)
{
    // Nothing here asks ProcNelzeSmazatSport, so the caller has to do that first: leagues, seasons
    // and groupings are not deleted with the sport. The SPORTY row goes last, after the rows that
    // refer to it.
    zdb::Database& db = S.Data->DBZon;
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM NastTip WHERE Sport = ?"), {sport});
    db.exec(QStringLiteral("DELETE FROM akce WHERE KodSport = ?"), {sport});
    db.exec(QStringLiteral("DELETE FROM Posty WHERE Sport = ?"), {sport});
    db.exec(QStringLiteral("DELETE FROM SPORTY WHERE Kod = ?"), {sport});
    tx.commit();
}

// The order is a contract: HodnotyProfilu returns and ZapisHodnotyProfilu expects the values by
// position in this list. It has 49 names: 10 general, 5 match weights, 7 more and 27 for the nine
// classes.
QStringList ParametryProfilu()
{
    QStringList r{QStringLiteral("Tenis"), QStringLiteral("KolBezRozdilu"), QStringLiteral("PodilDV"),
                  QStringLiteral("Mez"), QStringLiteral("MezPro1"), QStringLiteral("MezPro2"),
                  QStringLiteral("MezPro10"), QStringLiteral("MezPro02"), QStringLiteral("Korekce"),
                  QStringLiteral("Bilance")};
    for (int i = 1; i <= 5; ++i)
        r << QStringLiteral("%1Zapas").arg(i);
    for (const char* f : {"TVU", "TVUP", "TB", "TBP", "TMaxPom", "TMinZap", "T1"})
        r << QLatin1String(f);
    for (int i = 0; i < 9; ++i)
        for (const char* co : {"Domaci", "Hoste", "Golu"})
            r << poleTridy(i, co);
    return r;
}

namespace {

QString seznamPoli()
{
    QStringList q;
    // The quotes are needed because names such as 1Zapas start with a digit.
    for (const QString& f : ParametryProfilu())
        q << QLatin1Char('"') + f + QLatin1Char('"');
    return q.join(QStringLiteral(", "));
}

}  // namespace

QVariantList HodnotyProfilu(Session& S, int profil)
{
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT %1 FROM NastTip WHERE Kod = ?").arg(seznamPoli()));
    q.setParams({profil});
    q.open();
    QVariantList r;
    // An unknown profile gives an empty list, which ZapisHodnotyProfilu then refuses because of
    // its size.
    if (q.isEmpty())
        return r;
    for (const QString& f : ParametryProfilu())
        r << q.field(f).value();
    return r;
}

void ZapisHodnotyProfilu(Session& S, int profil, const QVariantList& hodnoty)
{
    const QStringList pole = ParametryProfilu();
    // A list of another length cannot be matched to the fields, so nothing is written and the
    // Session's tip parameters are not marked stale.
    if (hodnoty.size() != pole.size())
        return;
    QStringList set;
    for (const QString& f : pole)
        set << QStringLiteral("\"%1\" = ?").arg(f);
    QVariantList p = hodnoty;
    // The profile code goes last because its placeholder stands in the WHERE, after those of the
    // SET.
    p << profil;
    S.Data->DBZon.exec(QStringLiteral("UPDATE NastTip SET %1 WHERE Kod = ?").arg(set.join(QStringLiteral(", "))), p);
    S.TipParametersStale = true;
}

int SablonaProDvojice(Session& S, int sport, int profil)
{
    // ZmenaVeSportu is set together with the profile in one statement, and the row count of that
    // statement is the result.
    return S.Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET ZmenaVeSportu = 1, Tipovani = ? "
                                           "WHERE KodSport = ? AND Liga IN (2722, 2723)"),
                            {profil, sport});
}
