// Identification of imported names: alternative names of objects (Dupl.DB) and the map of the
// maker's master codes to local codes (Rozp.db).
#include "store/DataVse.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "platform/db/Error.h"

namespace {

const QString fKod = QStringLiteral("Kod");
const QString fNazev = QStringLiteral("Nazev");
const QString fCo = QStringLiteral("Co");
const QString fKod1 = QStringLiteral("Kod1");
const QString fKod2 = QStringLiteral("Kod2");

// Kinds whose first code is the owner (grouping or season) and an input of the search.
bool ownedKind(int co)
{
    return co == 2 || co == 6 || co == 8;
}

// On a failed identification the caller gets its context codes back and no object codes.
void clearObjectCodes(int co, int in1, int in2, int& kod1, int& kod2)
{
    kod1 = in1;
    kod2 = in2;
    if (ownedKind(co)) {
        kod2 = 0;
    } else if (co == 3 || co == 10) {
        kod1 = 0;  // the second code is the sport or the league asked in
    } else {
        kod1 = 0;
        kod2 = 0;
    }
}

// Kind 2: a team of a grouping, by its name, by the short name of a doubles pair or by the
// pair's name built from its two players.
bool directTeam(Session& S, TData& d, const QString& nazev, int kod1, int& kod2, int pairLength)
{
    // Whether the grouping registers doubles pairs; the groupings table goes back to its row.
    bool doubles = false;
    {
        zdb::Table& s = d.TabSeskupen;
        const bool had = s.active() && s.hasRow();
        const qint64 row = had ? s.rowId() : 0;
        if (GoToGrouping(S, kod1))
            doubles = s.field(QStringLiteral("Ctyrhry")).asBool();
        if (had)
            s.gotoRowId(row);
    }
    QString kratce, hrac1, hrac2;
    int ct1 = -1, ct2 = -1;
    DoublesPairBeingNamed(S, kratce, hrac1, hrac2, ct1, ct2);
    const bool byShortName = doubles && !kratce.isEmpty();

    // The pair's name is built before the register is searched (the name lookups move it).
    QString pairName;
    if (doubles) {
        QString a = ct1 == -1 ? hrac1 : TeamPlainName(S, ct1);
        QString b = ct2 == -1 ? hrac2 : TeamPlainName(S, ct2);
        AbbreviateFirstNameInPlace(a);
        AbbreviateFirstNameInPlace(b);
        if (a.compare(b, Qt::CaseInsensitive) > 0)
            std::swap(a, b);
        pairName = (a + QStringLiteral(" / ") + b).left(pairLength);
    }

    zdb::Table& t = d.TabTymySes.use(QStringLiteral("ISeskup"));
    t.refresh();
    const QString n = byShortName ? kratce : nazev;
    bool found = false;
    if (t.findKey({kod1, n})) {
        if (!byShortName) {
            found = true;
        } else {
            auto sameShortName = [&] {
                return t.field(QStringLiteral("Seskupeni")).asInt() == kod1
                    && t.field(QStringLiteral("TYM")).asString().compare(kratce, Qt::CaseInsensitive) == 0;
            };
            int prvni = 0, druhy = 0;
            zdb::Table& c = d.PomCtyrhry.use();
            if (c.findKey({t.field(fKod).asInt()})) {
                prvni = c.field(QStringLiteral("Prvni")).asInt();
                druhy = c.field(QStringLiteral("Druhy")).asInt();
                zdb::Table& p = d.TTS.use();
                const QString j1 = p.findKey({prvni}) ? p.field(QStringLiteral("TYM")).asString() : QString();
                const QString j2 = p.findKey({druhy}) ? p.field(QStringLiteral("TYM")).asString() : QString();
                found = (j1 + QStringLiteral(" / ") + j2).compare(nazev, Qt::CaseInsensitive) == 0;
            }
            if (!found)
                found = sameShortName();
            if (!found) {
                t.next();
                found = !t.eof() && sameShortName();
            }
        }
    } else if (doubles) {
        t.setIndexName(QStringLiteral("ISesTym"));
        found = t.findKey({pairName, kod1});
    }
    if (found)
        kod2 = t.field(fKod).asInt();
    return found;
}

// Step 1: the object's own table, by name.
bool directLookup(Session& S, TData& d, int co, const QString& nazev, const QString& kn, int& kod1, int& kod2,
                  int pairLength)
{
    switch (co) {
    case 2:
        return directTeam(S, d, nazev, kod1, kod2, pairLength);
    case 3: {
        // Name, sport and addition compared exactly; an empty addition may be stored as null.
        const QVariant v = d.DBZon.scalar(
            QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Nazev = ?1 AND KodSport = ?2 "
                           "AND coalesce(KNazvu, '') = ?3 ORDER BY \"Kod souteze\" LIMIT 1"),
            {nazev, kod2, kn});
        if (!v.isValid() || v.isNull())
            return false;
        kod1 = v.toInt();
        return true;
    }
    case 4: {
        zdb::Table& t = d.TabSeskupen.use();
        t.findNearest({nazev});
        if (t.eof() || t.field(fNazev).asString() != nazev)
            return false;
        kod1 = t.field(QStringLiteral("Kod seskupeni")).asInt();
        return true;
    }
    case 5: {
        // Leagues are keyed on their code here; the name is matched exactly.
        zdb::Table& t = d.TabLigy.use();
        if (!t.locate(QStringLiteral("Liga"), {nazev}))
            return false;
        kod1 = t.field(QStringLiteral("Kod ligy")).asInt();
        return true;
    }
    case 6:
    case 8: {
        zdb::Table& t = (co == 6 ? d.TabSkupiny : d.TabCastiPom).use();
        if (!t.findKey({kod1, nazev}))
            return false;
        kod2 = t.field(fKod).asInt();
        return true;
    }
    case 9: {
        zdb::Table& t = d.TabSezZebr.use(QStringLiteral("INazev"));
        if (!t.findKey({nazev}))
            return false;
        kod1 = t.field(fKod).asInt();
        return true;
    }
    case 10: {
        zdb::Table& t = d.TabSout.use();
        if (!t.findKey({kod2, nazev}))
            return false;
        kod1 = t.field(fKod).asInt();
        return true;
    }
    case 11:
    case 13: {
        zdb::Table& t = co == 11 ? d.TabSporty : d.TabPovrchy;
        const QString pole = co == 11 ? QStringLiteral("Sport") : QStringLiteral("Povrch");
        if (!t.active())
            t.open();
        t.cancelRange();
        if (!t.locate(pole, {nazev}))
            return false;
        kod1 = t.field(fKod).asInt();
        return true;
    }
    default:
        return false;
    }
}

// Step 2: the alternative names. `key` is the name (or its first 30 characters).
bool alternativeLookup(TData& d, int co, const QString& key, int& kod1, int& kod2)
{
    zdb::Table& t = d.Dupl.use();
    t.findNearest({co, key, ownedKind(co) ? kod1 : 0});
    if (!t.hasRow())
        return false;
    auto kind = [&] { return t.field(fCo).asInt(); };
    auto name = [&] { return t.field(fNazev).asString(); };
    // Entries of a kind stand in name order; the name sought is the nearest entry or a neighbour.
    if (kind() == co && name() != key) {
        t.next();
        if (kind() == co && name() != key) {
            t.prior();
            t.prior();
        }
    }
    if (kind() != co || name() != key)
        return false;
    if (ownedKind(co)) {
        if (t.field(fKod1).asInt() != kod1)
            return false;
        kod2 = t.field(fKod2).asInt();
        return true;
    }
    kod1 = t.field(fKod1).asInt();
    kod2 = t.field(fKod2).asInt();
    return true;
}

// Step 3: the object's current name by its codes; false when the object is gone.
bool currentName(Session& S, TData& d, int co, int kod1, int kod2, QString& nazev)
{
    auto byKey = [](zdb::Table& t, const char* index, int code, const char* field, QString& out) {
        t.use(QLatin1String(index));
        if (!t.findKey({code}))
            return false;
        out = t.field(QString::fromLatin1(field)).asString();
        return true;
    };
    switch (co) {
    case 2: return byKey(d.TabTymySes, "", kod2, "TYM", nazev);
    case 3: return byKey(d.Souteze, "IKod", kod1, "Nazev", nazev);
    case 4: return byKey(d.TabSeskupen, "IKod", kod1, "Nazev", nazev);
    case 5: return byKey(d.TabLigy, "IKod", kod1, "Liga", nazev);
    case 6: return byKey(d.TabSkupiny, "IKod", kod2, "Skupina", nazev);
    case 8: {
        // Part codes repeat across seasons: the part is sought among its season's parts.
        zdb::Table& t = d.TabCastiPom.use();
        for (t.findNearest({kod1}); !t.eof() && t.field(QStringLiteral("KodSouteze")).asInt() == kod1;
             t.next()) {
            if (t.field(fKod).asInt() == kod2) {
                nazev = t.field(QStringLiteral("Cast")).asString();
                return true;
            }
        }
        return false;
    }
    case 9: return byKey(d.TabSezZebr, "", kod1, "Nazev", nazev);
    case 10: return byKey(d.TabSout, "IKod", kod1, "Nazev", nazev);
    case 11:
        if (!GoToSport(S, kod1))
            return false;
        nazev = d.TabSporty.field(QStringLiteral("Sport")).asString();
        return true;
    case 13: return byKey(d.TabPovrchy, "", kod1, "Povrch", nazev);
    default:
        return true;  // no own table: the name stays
    }
}

// Steps 1 to 3; writes the name and the codes only on success.
bool identify(Session& S, TData& d, int co, QString& nazev, const QString& kn, int& kod1, int& kod2, bool cut30)
{
    int k1 = kod1, k2 = kod2;
    if (directLookup(S, d, co, nazev, kn, k1, k2, cut30 ? 30 : 60)) {
        kod1 = k1;
        kod2 = k2;
        return true;
    }
    k1 = kod1;
    k2 = kod2;
    const QString key = cut30 ? nazev.left(30) : nazev;
    if (!alternativeLookup(d, co, key, k1, k2))
        return false;
    QString current;
    if (!currentName(S, d, co, k1, k2, current))
        return false;
    nazev = current;
    kod1 = k1;
    kod2 = k2;
    return true;
}

}  // namespace

void TData::NovyDupl(int Co, const QString& Nazev, int Kod1, int Kod2, bool MuzePuv)
{
    if (Nazev.left(3) == QStringLiteral("Kód"))
        return;
    zdb::Table& t = Dupl.use(QStringLiteral("IKod"));
    const bool known = t.findKey({Co, Kod1, Kod2});
    t.setIndexName(QStringLiteral(""));
    try {
        t.append();
        t.field(fCo).setInt(Co);
        t.field(fNazev).setString(Nazev);
        t.field(fKod1).setInt(Kod1);
        t.field(fKod2).setInt(Kod2);
        t.field(QStringLiteral("Puvodne")).setBool(MuzePuv && !known);
        if (!t.post())
            t.cancel();
    } catch (const zdb::DbError&) {
        // The same name of the same object is there already.
        if (t.editing())
            t.cancel();
    }
}

bool TData::NajdiDupl(int Co, QString& Nazev, const QString& KN, int& Kod1, int& Kod2, bool Prelozit)
{
    (void)Prelozit;  // the name changes only on success anyway
    const QString given = Nazev;
    const int in1 = Kod1, in2 = Kod2;
    try {
        if (identify(S, *this, Co, Nazev, KN, Kod1, Kod2, false))
            return true;
    } catch (const std::exception&) {
        // Errors of the first try are not reported; the second try still runs.
    }
    Nazev = given;
    Kod1 = in1;
    Kod2 = in2;
    return NajdiDupl30(Co, Nazev, KN, Kod1, Kod2);
}

bool TData::NajdiDupl30(int Co, QString& Nazev, const QString& KN, int& Kod1, int& Kod2)
{
    const int in1 = Kod1, in2 = Kod2;
    if (identify(S, *this, Co, Nazev, KN, Kod1, Kod2, true))
        return true;
    clearObjectCodes(Co, in1, in2, Kod1, Kod2);
    return false;
}

QString TData::VratPuvodniNazev(int Co, const QString& Sem, int Kod1, int Kod2)
{
    zdb::Table& t = Dupl.use();
    t.first();
    t.setIndexName(QStringLiteral("IKod"));
    const bool owned = ownedKind(Co);
    for (t.findNearest({Co, Kod1, owned ? Kod2 : 0});
         !t.eof() && t.field(fCo).asInt() == Co && t.field(fKod1).asInt() == Kod1
         && (!owned || t.field(fKod2).asInt() == Kod2);
         t.next()) {
        if (t.field(QStringLiteral("Puvodne")).asBool())
            return t.field(fNazev).asString();
    }
    return Sem;
}

void TData::SkoukniDupl()
{
    zdb::Table& t = Dupl.use();
    t.first();
    while (!t.eof()) {
        if (t.field(fCo).asInt() == 2) {
            const QString tym = TeamName(S, t.field(fKod2).asInt());
            if (tym == QLatin1String("---") || t.field(fNazev).asString() == tym) {
                t.remove();
                continue;
            }
        }
        t.next();
    }
    t.flush();
}

int TData::PakHlavniKod(int Co, int Kod)
{
    zdb::Table& t = TabRozpIKod.use(QStringLiteral("IKod"));
    return t.findKey({Co, Kod}) ? t.field(QStringLiteral("PakKod")).asInt() : 0;
}

int TData::PakMujKod(int Co, int Kod)
{
    zdb::Table& t = TabRozp.use();
    return t.findKey({Co, Kod}) ? t.field(fKod).asInt() : 0;
}
