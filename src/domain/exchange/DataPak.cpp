/*
 * Keeps the pack database, a scratch copy of template tables into which a folder of Paradox files
 * is loaded. PakTabulky is the one description of the tables; from it UpravStrukturuPaku builds
 * the templates, and TDataPakovani copies those into the pack file when it is first used. A few
 * tables can be gathered row by row in TProudTabulky instead, which converts values and drops
 * repeated keys as SQLite would. Such rows reach the database only through UlozProudy, so it has
 * to run before anything reads those tables by SQL, and NactiPakTabulky therefore starts with it.
 */
#include "domain/exchange/DataPak.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/db/SizeRules.h"
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <string_view>

// Each entry gives the file, the component name, the columns, the primary key and the secondary
// indexes, in the small text format that PakDefinice parses. Columns are separated by commas, key
// fields by semicolons, indexes by '|', and an index reads name:fields. An empty key or index text
// means there is none.
const std::vector<TPakTabulka>& PakTabulky()
{
    // Built once and never changed, so the pointers that NajdiPakTabulku returns stay valid until
    // the program ends.
    static const std::vector<TPakTabulka> t = {
        {"PakSout.DB", "PakSouteze",
         "Nazev A50, Kod souteze I, Liga I, Sout I, DelkaSouteze S, PlayOff L, JenPlayOff L, Prostredi L, Tipovat L, "
         "ZJednohoSeskupeni L, KodJednohoSeskupeni S, Body S, Tip0 L, DvojTipy L, Komentar M, KodSport S, Sezona S, "
         "ZadatDatum L, VickratZaDen L, NulovaPuvSila A1, Kola L, Neutralni L, JenDvojTipy L, Prodlouzeni L, "
         "ProdlouzeniJeRemiza L, ProvedenaAnalyzaCelkem L, VsechnyOdehrany L, MinDatum D, MaxDatum D, HrajeSeDnes D, "
         "ZapasyPoAnalyze L, ZmenaVeSportu L, Postup S, UEFA S, Sestup S, NezadavatTenis L, Povrch A1, SpoctenaTabulka L, "
         "ZapsanoPoradi L, ZapsanPavouk L, Dotace S, Baraz S, Vyher S, Remiz S, Proher S, Dali I, Dostali I, PrV F, PrR F, "
         "PrP F, ZDal F, ZDos F, Nezobrazit L, Hodnoceni S, UpravaKdy F, CoZadat S, Uroven S, JeKval S, SoutKval I, "
         "CelkemKol S, CastKol S, Det I, NeZapasy L, JePohar L, KNazvu A25, Mitink I, PresRok L, CasZac T, NovyKod I, "
         "KPovrch I, PredSout I, DalSout I, Stat A3, KPostup S, KUEFA S, KBaraz S, KSestup S",
         "Nazev;Kod souteze", "IKod:Kod souteze"},
        {"PAKSESKU.DB", "PakSeskup",
         "Nazev A50, KSport I, Kod seskupeni I, Komentar M, Hraci L, Ctyrhry L, Staje L, Stat I, NovyKod I",
         "Nazev;KSport", "IKod:Kod seskupeni"},
        {"PAKTYMLI.DB", "PakTymyLig", "KodLigy I, KodTymu I, Bylo L", "KodLigy;KodTymu", ""},
        {"PAKTYMSE.DB", "PakTymSes",
         "Kod I, Seskupeni I, Poznamky M, Narodnost S, Pokec L, Aktivni L, Derby S, Jmeno L, Stat I, Staj I, Mesto I, "
         "NovyKod I, TYM A50, Spec S",
         "Kod", "INovy:NovyKod"},
        {"pakZap.DB", "PakZapasy",
         "Soutez I, Datum D, KodZapasu I, Cas T, Kolo S, GoluDomaci S, GoluHoste S, Prognoza S, KodDom I, KodHos I, "
         "Odehrano L, PlayOff L, Koment B, Vysledek Y1, Casti Y1, Tip A2, Vyslo L, NovyKod I, Det S",
         "Soutez;Datum;KodZapasu", "IKod:KodZapasu"},
        {"PakLigy.DB", "PakLigy", "Liga A50, KodSportu I, Kod ligy I, Stat I, Seskupeni I, NovyKod I", "Liga;KodSportu",
         "IKod:Kod ligy"},
        {"PAKHRACI.DB", "PakHraci",
         "Kod I, KodSport I, Prijmeni A20, Jmeno A13, KodTymu I, Poznamka M, KPost I, Petka S, Narozen S, "
         "Reprezentuje A1, Narodnost S, Pozice S, Stav A1, DNarozen D, NovyKod I",
         "Kod", ""},
        {"PAKSEST.DB", "PakSest",
         "Soutez I, Datum D, Zapas I, Tym I, Pozice S, Kod I, Hrac I, Cas S, ZaKoho I, KdeJeXY S, Karty Y1, KMin S",
         "Soutez;Datum;Zapas;Tym;Pozice;Kod", ""},
        {"PAKGOLY.DB", "PakGoly", "Soutez I, Datum D, Zapas I, Tym I, Cas S, Kod I, Strelec I, As1 I, As2 I, Jak Y1",
         "Soutez;Datum;Zapas;Tym;Cas;Kod", ""},
        {"PAKHRALI.DB", "PakHrali", "KodTymu I, Hrac I, Kdy D, DoKdy D, Pozice I, Dres S", "KodTymu;Hrac", ""},
        {"PAKREPR.DB", "PakRepr", "Hrac I, Seskupeni I, Tym I, Pozice S", "", ""},
        {"PAKRIZEN.DB", "PakRizeno", "Zapas I, Hlavni I, Prvni I, Druhy I, Znamka F, Delegat I, Hlavni2 I", "Zapas", ""},
        {"PAKROZSI.DB", "PakRozsir", "Zapas I, Kod A1, Prvni I, Druha I, Treti I, Ctvrta I", "Zapas;Kod", ""},
        {"PAKROZH.DB", "PakRozhodci",
         "Prijmeni A20, Jmeno A15, Liga I, Kod I, Aktivni L, JenHlavni L, JenAsistent L, NovyKod I", "", ""},
        {"PAKSEZN.DB", "PakSeznam", "Soutez A50", "", ""},
        {"PAKTYM.DB", "PakTymy",
         "Soutez I, KodTymu I, Misto S, Pavouk S, VychSila S, VychSilaD S, VychSilaV S, KoncSila S, KoncSilaD S, "
         "KoncSilaV S",
         "Soutez;KodTymu", ""},
        {"PAKKURSY.DB", "PakKursy", "KodSport S, Kancelar S, 1 F, 10 F, 0 F, 02 F, 2 F, Kod I, K12 F",
         "KodSport;Kancelar;1;10;0;02;2;Kod", "IKod:Kod"},
        {"PAKSKUP.DB", "PakSkupiny", "Soutez I, Skupina A50, Kod I, KCasti I, BodyZCasti I, NovyKod I, Vzaj L, Up S, Down S",
         "Soutez;Skupina", ""},
        {"PAKSKTYM.DB", "PakSkTymy", "KodSkupiny I, KodTymu I, Bodu S", "KodSkupiny;KodTymu", ""},
        {"PAKCASTI.DB", "PakCasti", "KodSouteze I, Cast A25, Kod S, NovyKod S", "KodSouteze;Cast", ""},
        {"DUPL.DB", "PakDupl", "Co S, Kod1 I, Kod2 I, Nazev A30, Puvodne L", "Co;Kod1;Kod2;Nazev", ""},
        {"PAKVYL.DB", "PakVylouceni", "Datum D, Soutez I, KodZapasu I, Cas S, Tym I, Hrac I, Trest S, Kod I, Doba S", "", ""},
        {"PAKSZEBR.DB", "PakSeznZebr", "Liga S, Kod I, Nazev A30, NovyKod I", "Liga", ""},
        {"PAKZEBR.DB", "PakZebr", "Serie I, KodTymu I, Poradi S, Body F", "Serie;KodTymu", ""},
        {"PAKZDAT.DB", "PakZebrDat", "Kod I, Datum D, Serie I, NovyKod I", "Kod;Datum", ""},
        {"PAKSESKO.DB", "PakSestKola", "Soutez I, Kolo S, Pozice S, Hrac I, Datum D", "Soutez;Kolo;Pozice;Hrac", ""},
        {"PAKCTYR.DB", "PakCtyrhry", "KodDvojky I, Prvni I, Druhy I, NovyKod I", "KodDvojky", ""},
        {"PakSazka.db", "PakSazka", "Datum D, Kod S, Domaci A30, Hoste A30, Stav A1, KD S, KH S, KS I", "", ""},
        {"PakDeleg.db", "PakDelegati", "Kod I, Liga S, Prijmeni A30, Jmeno A20, Aktivni L, NovyKod I", "Kod;Liga", ""},
        {"PakHodn.DB", "PakHodn",
         "KodSport I, Ceho S, Nazev A40, Zkratka A10, Kod I, PocitatPrumer L, Brankar L, Vzestupne L, NovyKod I",
         "KodSport;Ceho;Nazev", ""},
        {"PakTabH.DB", "PakTabH", "Co S, Zapas I, Tym I, Kolik F, Hrac I", "Co;Zapas;Tym;Kolik;Hrac", ""},
        {"PakSTabH.DB", "PakSTabH", "Soutez I, Ceho S, Co I, Aktivni L, JeToPrumer L, SKod I, NovyKod I", "Soutez;Ceho;Co", ""},
        {"PSporty.DB", "PakSporty",
         "Sport A20, Kod I, Remiza L, DleDatumu L, Tipovat L, JenPlayOff L, NeZapasy L, Prostredi L, Prodlouzeni L, "
         "PlayOff L, Casti S, Doba S, Karty L, Penalty L, Strelci L, Sestavy L, Vylouceni L, Sety L, Dotace L, "
         "Rozhodci L, BilyText L, NasazujeSe L, Hraci L, Polocasy L, ZaVyhru S, AktVse L, Obrazek G, Nezobrazit L, "
         "Mitinky L, Povrchy L, NovyKod I",
         "Sport", "IKod:Kod"},
        {"PKancelare.DB", "PakKancl", "Kancelar A100, Kod I, K102 L, ManPopl S, NovyKod I, Stat A3", "Kancelar", "IKod:Kod"},
        {"PKursZap.DB", "PakKursZ", "Zapas I, Kancelar S, Typ S, Kurs I, Kdy F", "Zapas;Kancelar;Typ;Kdy", "IKurs:Kurs"},
        {"PSout.DB", "PakSout", "Liga I, Nazev A50, Kod I, Mitink L, NovyKod I, Stat A3", "Liga;Nazev", "IKod:Kod"},
        {"PCislaUd.DB", "PakCUd", "Zapas I, Kancelar S, Cislo S, D I, AKU S, Vklad S", "Zapas;Kancelar", ""},
        {"PNaVic.DB", "PakNaVic",
         "Soutez I, Tym I, Zapasu S, Vyher S, Remiz S, Proher S, Dali S, Dostali S, Bodu S, Poradi S", "Soutez;Tym", ""},
        {"PPosty.DB", "PakPosty", "Sport S, Post A20, Zkratka A2, Kod I, Poradi S, Pozice A20, NovyKod I", "Sport;Post",
         "IKod:Kod"},
        {"PPovrchy.DB", "PakPovrchy", "Kod I, Povrch A40, Zkratka A2, Obrazek G, NovyKod I", "Kod", ""},
        {"PSerial.DB", "PakSerial",
         "Sport I, Liga I, Serial A50, Kod I, Bodovani I, Mitink L, Sezona S, Datum D, Komentar M, Nad I, Skupina L, "
         "NovyKod I",
         "Sport;Liga;Serial", "IKod:Kod"},
        {"PSerialSout.DB", "PakSerSout", "Kod I, Soutez I, NovyKod I", "Kod;Soutez", ""},
        {"PPoradi.DB", "PakPoradi", "Soutez I, KodTymu I, Staj I, Misto S, Body F, Vysledek A20, Poznamka M, Vysl F",
         "Soutez;KodTymu", ""},
        {"PStaje.DB", "PakStaje", "Sport I, Staj A50, Kod I, NovyKod I", "", ""},
        {"infoteni.db", "PakTen",
         "KodTymu I, Levak L, Fotka G, Narozen D, Vaha S, Vyska S, MistoNar A50, Zraneni M, Podani S", "", ""},
        {"PCisUd.DB", "PakCU", "Zapas I, Kancelar S, Typ S, Kod A6, D I, AKU S, Vklad S, Detail A12", "Zapas;Kancelar;Typ", ""},
        {"PSpKurs.DB", "PSpK",
         "Zapas I, Kancelar S, Typ S, Tip S, Kdy F, Kod A5, Kurs F, Koment A12, D I, IDK A20, TipS A10",
         "Zapas;Kancelar;Typ;Tip;Kdy", ""},
        {"IDK.DB", "PakIDK",
         "Zapas I, Kancelar S, Sazka S, Datum D, K1 A20, K10 A20, K0 A20, K02 A20, K2 A20, K12 A20, ID A20, ID1 A20",
         "Zapas;Kancelar;Sazka", ""},
        {"SpKS.DB", "PakSpKS",
         "Datum D, Sport I, Soutez I, Kancl S, IDNabidka I, Desc1 A30, Desc2 A30, Kod A5, Dom I, Hos I, K1 F, K0 F, "
         "K2 F, K10 F, K02 F, K12 F, Cas T, Kdy F, IK1 A10, ID1 A10, IK0 A10, ID0 A10, IK2 A10, ID2 A10, IK10 A10, "
         "ID10 A10, IK02 A10, ID02 A10, IK12 A10, ID12 A10, Inc +",
         "", ""},
        {"SpKN.DB", "PakSpKN", "Desc A100, ID +, Typ S, T1 A5, T2 A5, T3 A5, T4 A5, T5 A5, T6 A5", "", ""},
        {"PNarod.DB", "PakNar", "Kod I, Narodnost A15, Zkratka A3, NovyKod I", "Kod", ""},
        {"Infotym.DB", "PakInfo", "KodTymu I, Divaku I, Zalozeni S, Sidlo A200", "", ""},
    };
    return t;
}

// The file name without its extension, in the case written in PakTabulky: "PAKTYMLI.DB" gives
// "PAKTYMLI" and "pakZap.DB" gives "pakZap". The exact comparisons with "PKursZap", "DUPL" and
// "PAKKURSY" further down rely on that spelling.
QString PakJmenoTabulky(const TPakTabulka& t)
{
    return QFileInfo(QString::fromLatin1(t.Soubor)).completeBaseName();
}

// Takes a bare table name as well as a .db or .mb file name, in any case. Another extension stays
// part of the name, so "pakzap.px" matches no table and the result is null.
const TPakTabulka* NajdiPakTabulku(const QString& jmeno)
{
    const QFileInfo fi(jmeno);
    const QString ext = fi.suffix().toLower();
    const QString base = ext == QLatin1String("db") || ext == QLatin1String("mb") ? fi.completeBaseName() : fi.fileName();
    for (const TPakTabulka& t : PakTabulky())
        if (PakJmenoTabulky(t).compare(base, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace {

zdb::ColumnDef parseColumn(const QString& text)
{
    const QString s = text.trimmed();
    // The last space divides name and type, so a name may itself hold spaces: "Kod souteze I" is a
    // Long column called "Kod souteze". A type letter must follow, since its first character is
    // read without a check.
    const int sp = s.lastIndexOf(QLatin1Char(' '));
    zdb::ColumnDef c;
    c.name = s.left(sp).trimmed();
    const QString typ = s.mid(sp + 1);
    using zdb::FieldType;
    // Only A and Y carry a width in the digits after the letter: "A50" is a Text of 50. For a
    // letter not listed here the type stays as ColumnDef sets it.
    switch (typ.at(0).toLatin1()) {
    case 'A': c.type = FieldType::Text; c.size = typ.mid(1).toInt(); break;
    case 'I': c.type = FieldType::Long; break;
    case 'S': c.type = FieldType::Short; break;
    case 'L': c.type = FieldType::Logical; break;
    case 'D': c.type = FieldType::Date; break;
    case 'T': c.type = FieldType::Time; break;
    case 'F': c.type = FieldType::Number; break;
    case 'M': c.type = FieldType::Memo; break;
    case 'B': c.type = FieldType::Blob; break;
    case 'G': c.type = FieldType::Graphic; break;
    case 'Y': c.type = FieldType::Bytes; c.size = typ.mid(1).toInt(); break;
    case '+': c.type = FieldType::AutoInc; break;
    }
    return c;
}

// Empty parts are skipped, so an empty text gives an empty list, which PakDefinice stores as a
// table without a primary key.
QStringList splitFields(const char* text)
{
    QStringList out;
    for (const QString& f : QString::fromLatin1(text).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

}  // namespace

// Parses one entry of PakTabulky into a table definition. Nothing is cached, so a caller may
// change its copy, as is done for the width of Nazev in DUPL.
zdb::TableDef PakDefinice(const TPakTabulka& t)
{
    zdb::TableDef d;
    d.name = PakJmenoTabulky(t);
    for (const QString& c : QString::fromLatin1(t.Sloupce).split(QLatin1Char(','), Qt::SkipEmptyParts))
        d.columns << parseColumn(c);
    d.primaryKey = splitFields(t.Primarni);
    for (const QString& ix : QString::fromLatin1(t.Indexy).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        zdb::IndexDef i;
        i.name = ix.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon is the field list: "IKod:Kod souteze" is index IKod
        // over the one field "Kod souteze". The temporary byte array lives until the end of this
        // statement, so the pointer stays good while splitFields reads it.
        i.fields = splitFields(ix.section(QLatin1Char(':'), 1).toLatin1().constData());
        i.caseInsensitive = true;
        d.indexes << i;
    }
    return d;
}

// Sorts a bare file name by its extension into table, index or foreign. Names that could lead out
// of a folder are refused before the extension is looked at, so "../pakzap.db" is Cizi although it
// ends in db.
TDruhSouboruPaku DruhSouboruPaku(const QString& jmeno)
{
    // A colon can name a drive or an alternate stream on Windows, so it is refused along with both
    // kinds of slash.
    if (jmeno.isEmpty() || jmeno.size() > 255 || jmeno == QLatin1String(".") || jmeno == QLatin1String("..")
        || jmeno.contains(QLatin1Char('/')) || jmeno.contains(QLatin1Char('\\')) || jmeno.contains(QLatin1Char(':')))
        return TDruhSouboruPaku::Cizi;
    for (QChar ch : jmeno)
        if (ch.unicode() < 32)
            return TDruhSouboruPaku::Cizi;
    const int dot = jmeno.lastIndexOf(QLatin1Char('.'));
    // This covers both a name without a dot (-1) and one that starts with its only dot (0), such
    // as ".db", which has no table name.
    if (dot <= 0)
        return TDruhSouboruPaku::Cizi;
    const QString ext = jmeno.mid(dot + 1).toLower();
    if (ext == QLatin1String("db") || ext == QLatin1String("mb"))
        return TDruhSouboruPaku::Tabulka;
    // Matches px, x or y with two hex digits, and xg or yg with one, such as "x0a" or "yg3". The
    // extension is already in lower case, so the pattern needs no case option.
    static const QRegularExpression index(QStringLiteral("^(px|[xy][0-9a-f]{2}|[xy]g[0-9a-f])$"));
    if (index.match(ext).hasMatch())
        return TDruhSouboruPaku::Index;
    return TDruhSouboruPaku::Cizi;
}

// Brings the tables of PakTabulky up to their definitions and returns how many were created or
// changed. Sablona says that db holds the templates: there an error goes on to the caller, while
// in a pack a table that cannot be upgraded is passed over and not counted.
int UpravStrukturuPaku(zdb::Database& db, bool Sablona)
{
    int zmen = 0;
    for (const TPakTabulka& t : PakTabulky()) {
        zdb::TableDef def = PakDefinice(t);
        if (!db.tableExists(def.name)) {
            db.ensureTable(def);
            ++zmen;
            continue;
        }
        // The columns as they were before any change; has keeps answering from this list even
        // after ensureTable has added some.
        const QList<zdb::ColumnDef> have = db.columns(def.name);
        const auto has = [&have](const QString& name) {
            for (const zdb::ColumnDef& c : have)
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        if (Sablona && def.name == QLatin1String("PKursZap")) {
            const zdb::TableDef* stored = db.definition(def.name);
            bool keyHasKdy = false;
            // A table whose definition is not found counts as one without Kdy in its key, and is
            // made anew like it.
            for (const QString& f : stored ? stored->primaryKey : QStringList())
                keyHasKdy = keyHasKdy || f.compare(QLatin1String("Kdy"), Qt::CaseInsensitive) == 0;
            if (!keyHasKdy) {
                // The template is made anew; it holds no rows.
                db.dropTable(def.name);
                db.ensureTable(def);
                ++zmen;
                continue;
            }
        }
        bool chybi = false;
        // Only the names are compared, so a column of another type or width does not by itself
        // cause an upgrade.
        for (const zdb::ColumnDef& c : def.columns)
            chybi = chybi || !has(c.name);
        bool indexChybi = false;
        for (const zdb::IndexDef& i : def.indexes)
            indexChybi = indexChybi || !db.indexExists(def.name, i.name);
        if (chybi || indexChybi) {
            // DUPL keeps the width of Nazev it was made with (30 or 60).
            if (def.name.compare(QLatin1String("DUPL"), Qt::CaseInsensitive) == 0)
                for (const zdb::ColumnDef& c : have)
                    if (c.name.compare(QLatin1String("Nazev"), Qt::CaseInsensitive) == 0)
                        for (zdb::ColumnDef& d : def.columns)
                            if (d.name == QLatin1String("Nazev"))
                                d.size = c.size;
            if (Sablona) {
                db.ensureTable(def);
                ++zmen;
                continue;
            }
            // A pack's table: its rows may break a key; the others are upgraded all the same.
            try {
                db.ensureTable(def);
                // have was read before ensureTable, so this is true exactly when K12 was missing
                // until now. The indexes are then rebuilt once, not on each later opening.
                if (def.name == QLatin1String("PAKKURSY") && !has(QStringLiteral("K12")))
                    db.rebuildIndexes(def);
                ++zmen;
            } catch (const zdb::DbError&) {
            }
        }
    }
    return zmen;
}

QString ZpravaPoskozenySoubor(const QString& soubor)
{
    return QStringLiteral("Je porušen soubor ") + soubor + QStringLiteral(". Není možné pokračovat v aktualizaci.");
}

namespace {

// The pack tables the pack run streams, with their columns that name players.
// The pack tables the pack run streams, with their columns that name players and the key
// column their rows come grouped by.
struct TProudovana {
    const char* tabulka;
    // Separated by semicolons; Kody returns the values found in these columns.
    const char* kody;
    // Empty when no grouping is assumed. The column serves only when it is also part of the
    // primary key, which the TProudTabulky constructor checks.
    const char* skupina;
};
// PAKVYL has no primary key in PakTabulky, so its rows are never compared and it needs no group
// column.
const TProudovana Proudovane[] = {{"pakZap", "", "KodZapasu"},
                                  {"PAKGOLY", "Strelec;As1;As2", "Zapas"},
                                  {"PAKSEST", "Hrac;ZaKoho", "Zapas"},
                                  {"PAKVYL", "Hrac", ""}};

const TProudovana* proudovana(const QString& tabulka)
{
    for (const TProudovana& p : Proudovane)
        if (tabulka.compare(QLatin1String(p.tabulka), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// How a column converts what is stored in it (SQLite's column affinity of the declared types).
enum class TAfinita { Cela, Realna, Textova, Zadna };

// Types outside the three groups get Zadna, for which preved changes no kind of value and leaves
// the rest to fitValue.
TAfinita afinitaPole(zdb::FieldType t)
{
    if (zdb::isIntegerType(t))
        return TAfinita::Cela;
    if (zdb::isFloatType(t))
        return TAfinita::Realna;
    if (zdb::isTextType(t))
        return TAfinita::Textova;
    return TAfinita::Zadna;
}

// A plain decimal integer ("-12", "+7", "007") as SQLite reads it; false for any other text.
bool celeCisloTextu(const std::string& s, int64_t& v)
{
    if (s.empty() || s.size() > 18)  // eighteen characters never overflow
        return false;
    const bool znamenko = s[0] == '-' || s[0] == '+';
    // Without this test a lone "-" would pass the loop untouched and be read as 0.
    if (znamenko && s.size() == 1)
        return false;
    int64_t x = 0;
    for (size_t i = znamenko ? 1 : 0; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        x = x * 10 + (s[i] - '0');
    }
    // v is written only on success: "-12" gives -12 and "007" gives 7, while "1.5" leaves v as it
    // was.
    v = s[0] == '-' ? -x : x;
    return true;
}

// A real number that an integer holds exactly, as SQLite turns it into one.
bool celaHodnota(double f, int64_t& v)
{
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The cast
    // below is undefined for values outside the range of int64_t, so this test must come first.
    if (!(f > -9223372036854775808.0 && f < 9223372036854775808.0))
        return false;
    const int64_t x = static_cast<int64_t>(f);
    // The way there and back proves that nothing was lost: 3.0 gives 3 and passes, 3.5 gives 3 and
    // fails. The two ends of the range stay real, as in SQLite.
    if (static_cast<double>(x) != f || x == std::numeric_limits<int64_t>::min()
        || x == std::numeric_limits<int64_t>::max())
        return false;
    v = x;
    return true;
}

// The value as sqlite3_column_int reads it.
int jakoCislo(const zdb::Value& v)
{
    // Works in 64 bits first and then keeps the low 32, as SQLite does. A real number beyond the
    // range is held at its end before the cut, so 1e19 gives -1 and not an undefined cast.
    switch (v.type) {
    case zdb::Value::Int:
        return static_cast<int>(v.i);
    case zdb::Value::Float:
        if (v.f <= -9223372036854775808.0)
            return static_cast<int>(std::numeric_limits<int64_t>::min());
        if (v.f >= 9223372036854775807.0)
            return static_cast<int>(std::numeric_limits<int64_t>::max());
        return static_cast<int>(static_cast<int64_t>(v.f));
    case zdb::Value::Text:
    case zdb::Value::Blob:
        // strtoll skips leading spaces and stops at the first character that is not a digit: "12a"
        // gives 12 and "abc" gives 0.
        return static_cast<int>(std::strtoll(v.s.c_str(), nullptr, 10));
    default:
        return 0;
    }
}

// Reads the columns from the pack and not from PakTabulky, because a table may have been made from
// a file's own fields. Their order here is the order of values that a row given to Pridej must
// have. A missing table throws.
QList<zdb::ColumnDef> sloupceTabulky(zdb::Database& pak, const QString& tabulka)
{
    const QString actual = pak.actualTableName(tabulka);
    if (actual.isEmpty())
        throw zdb::DbError(zdb::DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(tabulka));
    QList<zdb::ColumnDef> out;
    for (const zdb::ColumnDef& c : pak.columns(actual))
        if (!zdb::Database::isHiddenRowId(c.name))
            out << c;
    return out;
}

}  // namespace

namespace {

// Whether two tables are laid out alike: columns, keys, indexes and size rules.
bool stejnaDefinice(const zdb::TableDef* a, const zdb::TableDef* b)
{
    // Two missing definitions are not alike either, so ObnovZeSablon then goes on to copy or drop
    // the table. The order of the columns and of the key fields counts.
    if (!a || !b || a->columns.size() != b->columns.size() || a->indexes.size() != b->indexes.size()
        || a->sizeChecks != b->sizeChecks || a->rowIdColumn.compare(b->rowIdColumn, Qt::CaseInsensitive) != 0
        || a->primaryKey.join(QLatin1Char(';')).compare(b->primaryKey.join(QLatin1Char(';')), Qt::CaseInsensitive) != 0)
        return false;
    for (qsizetype i = 0; i < a->columns.size(); ++i) {
        const zdb::ColumnDef &x = a->columns[i], &y = b->columns[i];
        if (x.name != y.name || x.type != y.type || x.size != y.size)
            return false;
    }
    // Indexes are matched by name, in any order. The counts are already known to be equal, so
    // looking from one side is enough.
    for (const zdb::IndexDef& x : a->indexes) {
        const zdb::IndexDef* y = b->index(x.name);
        if (!y || x.caseInsensitive != y->caseInsensitive || x.descending != y->descending || x.unique != y->unique
            || x.fields.join(QLatin1Char(';')).compare(y->fields.join(QLatin1Char(';')), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool PakProudovana(const QString& tabulka)
{
    return proudovana(tabulka) != nullptr;
}

// Finds the positions of the key, player and group columns, then takes over the rows the table
// already holds. These go through Pridej like new ones and the table is emptied, so storing the
// stream later does not double them. The initialisers use one another: tabulka_ must be
// initialised before sloupce_, and soubor_ and sloupce_ before zapis_.
TProudTabulky::TProudTabulky(zdb::Database& pak, const TPakTabulka& t)
    : tabulka_(PakJmenoTabulky(t)),
      soubor_(QString::fromLatin1(t.Soubor)),
      sloupce_(sloupceTabulky(pak, tabulka_)),
      zapis_(soubor_, sloupce_)
{
    const QString actual = pak.actualTableName(tabulka_);
    const zdb::TableDef* def = pak.definition(actual);
    // The positions are kept in the order of the key. A table without a primary key, such as one
    // loaded as its file has it, leaves klic_ empty, and then no row counts as a repeat.
    for (const QString& k : def ? def->primaryKey : QStringList()) {
        const int i = Pole(k);
        // Keys of texts would compare by the Czech collation: no streamed table has one.
        if (i < 0 || zdb::isTextType(sloupce_[i].type))
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("Tabulku %1 nelze zapisovat přímo.").arg(tabulka_));
        klic_.push_back(i);
    }
    if (const TProudovana* p = proudovana(tabulka_)) {
        // A pack's own table may lack some of these columns; those are skipped.
        for (const QString& k : QString::fromLatin1(p->kody).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (Pole(k) >= 0)
                kodove_.push_back(Pole(k));
        // Only a key column groups: keys of different groups never repeat each other.
        const int s = Pole(QString::fromLatin1(p->skupina));
        if (std::find(klic_.begin(), klic_.end(), s) != klic_.end())
            skupina_ = s;
    }
    // Rows the table holds already come first, and leave it.
    if (!pak.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(zdb::Database::quoted(actual))).isValid())
        return;
    QStringList cols;
    for (const zdb::ColumnDef& c : std::as_const(sloupce_))
        cols << zdb::Database::quoted(c.name);
    // Reading in rowid order keeps the stored order of the rows, which decides which of two rows
    // with one key stays: the first.
    sqlite3_stmt* st =
        pak.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(QStringLiteral(", ")), zdb::Database::quoted(actual)));
    std::vector<zdb::Value> radek(size_t(sloupce_.size()));
    // A SELECT left halfway would keep its read open, so the statement is reset both on an error
    // and before the DELETE below.
    try {
        while (pak.stepRow(st, actual)) {
            for (int i = 0; i < int(radek.size()); ++i)
                radek[size_t(i)].loadColumn(st, i);
            Pridej(radek);
        }
    } catch (...) {
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
    // Emptied only after the last row is taken; an error before this point leaves the table as it
    // was.
    pak.exec(QStringLiteral("DELETE FROM %1").arg(zdb::Database::quoted(actual)));
    pak.touch(actual);
}

TProudTabulky::~TProudTabulky()
{
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both calls accept null, which is what they get when no value ever needed the converter.
    sqlite3_finalize(hodnota_);
    sqlite3_close(prevod_);
}

// The position of a column by name in any case, or -1 when the table has none.
int TProudTabulky::Pole(const QString& sloupec) const
{
    for (int i = 0; i < int(sloupce_.size()); ++i)
        if (sloupce_[i].name.compare(sloupec, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Changes a value in place into what the column would store, so that keys compare as they would in
// the database and the written file holds the same values. In a Long column the text "007" and the
// real 7.0 both become the integer 7, while the text "abc" stays a text. Nulls pass untouched; the
// rest ends in fitValue unless the first test shows there is nothing to do.
void TProudTabulky::preved(zdb::Value& v, size_t i)
{
    using zdb::Value;
    const zdb::ColumnDef& c = sloupce_[qsizetype(i)];
    const TAfinita a = afinitaPole(c.type);
    // Values already as the column stores them, and within a short's range, are done.
    if (v.type == zdb::Value::Null || (v.type == zdb::Value::Float && a == TAfinita::Realna)
        || (v.type == zdb::Value::Int && a == TAfinita::Cela && (c.type != zdb::FieldType::Short || (v.i >= -32768 && v.i <= 32767))))
        return;
    int64_t x = 0;
    bool sqlitem = false;
    switch (a) {
    case TAfinita::Cela:
        // A real with a fraction, such as 3.5, is left real here, as SQLite leaves it in an
        // integer column.
        if (v.type == Value::Float && celaHodnota(v.f, x)) {
            v.type = Value::Int;
            v.i = x;
        } else if (v.type == Value::Text) {
            sqlitem = true;
        }
        break;
    case TAfinita::Realna:
        if (v.type == Value::Int) {
            v.type = Value::Float;
            v.f = static_cast<double>(v.i);
        } else if (v.type == Value::Text) {
            sqlitem = true;
        }
        break;
    case TAfinita::Textova:
        if (v.type == Value::Int) {
            v.s = std::to_string(v.i);
            v.type = Value::Text;
        } else if (v.type == Value::Float) {
            // How a real number is written out is SQLite's own affair, so it is not imitated here,
            // unlike for integers.
            sqlitem = true;
        }
        break;
    case TAfinita::Zadna:
        break;
    }
    // celeCisloTextu fills x as it tests, and the else branch below uses that x. For a text column
    // the call is skipped, since there v holds a real number and no digits to read.
    if (sqlitem && (a == TAfinita::Textova || !celeCisloTextu(v.s, x))) {
        // What the quick rules leave (texts with spaces, decimals or exponents, real numbers
        // as texts) SQLite converts itself.
        if (!prevod_) {
            // Opened on the first value that needs it and kept for the following ones, as opening
            // a connection for each value would be slow.
            if (sqlite3_open(":memory:", &prevod_) != SQLITE_OK
                || sqlite3_prepare_v2(prevod_, "SELECT ?1", -1, &hodnota_, nullptr) != SQLITE_OK)
                throw zdb::DbError(zdb::DbError::General, QString::fromUtf8(sqlite3_errmsg(prevod_)));
        }
        v.bind(hodnota_, 1);
        sqlite3_step(hodnota_);
        // sqlite3_column_value gives an unprotected value that ends with the reset, while the
        // sqlite3_value calls below need a protected one. The duplicate is both, and must be
        // freed.
        sqlite3_value* h = sqlite3_value_dup(sqlite3_column_value(hodnota_, 0));
        sqlite3_reset(hodnota_);
        // Clears the binding, so that the statement holds nothing of the value while v.s is
        // changed below.
        sqlite3_clear_bindings(hodnota_);
        if (a == TAfinita::Textova) {
            // The text is asked for before the byte count, since this call may convert the value
            // and so change its length.
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(h));
            v.s.assign(t ? t : "", size_t(sqlite3_value_bytes(h)));
            v.type = Value::Text;
        } else {
            // Applies numeric affinity: " 12" becomes an integer and "1.5" a real. A text that is
            // no number keeps its type, neither branch is taken, and v remains the text it was.
            const int typ = sqlite3_value_numeric_type(h);
            if (typ == SQLITE_INTEGER) {
                v.i = sqlite3_value_int64(h);
                v.type = Value::Int;
            } else if (typ == SQLITE_FLOAT) {
                v.f = sqlite3_value_double(h);
                v.type = Value::Float;
            }
            // The result can be of the other numeric kind than the column. "12.0" ends as the
            // integer 12 in an integer column, "1.5" stays real there, and a whole number going to
            // a real column is made real.
            if (v.type == Value::Float && a == TAfinita::Cela && celaHodnota(v.f, x)) {
                v.i = x;
                v.type = Value::Int;
            }
            if (v.type == Value::Int && a == TAfinita::Realna) {
                v.f = static_cast<double>(v.i);
                v.type = Value::Float;
            }
            if (v.type != Value::Text)
                v.s.clear();
        }
        sqlite3_value_free(h);
    } else if (sqlitem) {
        // The quick reading succeeded and x holds the number, so the text is no longer needed.
        v.s.clear();
        if (a == TAfinita::Cela) {
            v.i = x;
            v.type = Value::Int;
        } else {
            v.f = static_cast<double>(x);
            v.type = Value::Float;
        }
    }

    // The table's size rules: texts cut to their width, shorts and bytes that do not fit refused.
    zdb::fitValue(c, v, tabulka_);
}

namespace {

// Writes seven bits a byte, the lowest first, with the high bit set when more follow. 300 becomes
// the bytes AC 02, and a value below 128 takes one byte.
void varint(std::string& out, uint64_t x)
{
    while (x >= 0x80) {
        out += char(x | 0x80);
        x >>= 7;
    }
    out += char(x);
}

// The reverse of varint, leaving p just after the number. It has no end check, so p must point at
// something varint wrote in full.
uint64_t ctiVarint(const char*& p)
{
    uint64_t x = 0;
    for (int posun = 0;; posun += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        x |= uint64_t(b & 0x7F) << posun;
        if (!(b & 0x80))
            return x;
    }
}

// A key value's bytes as the unique index compares it: numbers by value, texts and bytes as
// bytes (the streamed tables' keys are of numbers; a text there compares binary). Each value
// ends where its own bytes say, so equal keys and equal bytes are one.
void klicHodnoty(std::string& out, const zdb::Value& v)
{
    // Integers and whole reals share one form, so 3 and 3.0 make the same key, and -0.0 the same
    // as 0.
    int64_t x = 0;
    if (v.type == zdb::Value::Int || (v.type == zdb::Value::Float && celaHodnota(v.f, x))) {
        if (v.type == zdb::Value::Int)
            x = v.i;
        out += 'i';
        // Folds the sign into the lowest bit, so that small numbers of either sign stay short: 1
        // becomes 2 and -1 becomes 1.
        varint(out, (uint64_t(x) << 1) ^ uint64_t(x >> 63));
    } else if (v.type == zdb::Value::Float) {
        out += 'f';
        out.append(reinterpret_cast<const char*>(&v.f), sizeof v.f);
    } else {
        // The letter keeps a text and a blob of the same bytes apart, and the length keeps "a"
        // with "bc" apart from "ab" with "c".
        out += v.type == zdb::Value::Text ? 't' : 'b';
        varint(out, v.s.size());
        out += v.s;
    }
}

// Offsets within a block must fit the 20 bits that ulozKlic gives them, so this size and the
// packing have to change together.
constexpr size_t BlokKlicu = size_t(1) << 20;

}  // namespace

// Appends a key, with its length in front, to the last block and returns its place in one number:
// the block from bit 44 up, the offset of the key's bytes in bits 24 to 43, and the length in the
// low 24 bits. A first key of 5 bytes lies at offset 1 of block 0, which gives 1 << 24 | 5.
uint64_t TProudTabulky::ulozKlic(const std::string& klic)
{
    std::string delka;
    varint(delka, klic.size());
    const size_t n = delka.size() + klic.size();
    // A key never spans two blocks, and one longer than a block gets a block of its own size.
    // Blocks are not resized or moved, so places given out earlier stay right.
    if (bloky_.empty() || plne_.back() + n > std::max(BlokKlicu, n)) {
        bloky_.push_back(std::make_unique_for_overwrite<char[]>(std::max(BlokKlicu, n)));
        plne_.push_back(0);
    }
    char* kam = bloky_.back().get() + plne_.back();
    std::memcpy(kam, delka.data(), delka.size());
    std::memcpy(kam + delka.size(), klic.data(), klic.size());
    const uint64_t kde = uint64_t(bloky_.size() - 1) << 44 | uint64_t(plne_.back() + delka.size()) << 24 | klic.size();
    plne_.back() += n;
    return kde;
}

// Tells whether the key is already stored, without storing it; Pridej does that after the row is
// written. Once the hash table is in use it also leaves the key's hash in hashKlice_ and room for
// one more entry, and Pridej depends on both.
bool TProudTabulky::opakuje(const std::string& klic)
{
    // Every key stored from block `blok`, offset `od` on, with where it is.
    const auto projdi = [this](size_t blok, size_t od, const auto& f) {
        for (; blok < bloky_.size(); ++blok, od = 0)
            for (const char* p = bloky_[blok].get() + od; p < bloky_[blok].get() + plne_[blok];) {
                const uint64_t n = ctiVarint(p);
                const uint64_t kde = uint64_t(blok) << 44 | uint64_t(p - bloky_[blok].get()) << 24 | n;
                if (f(std::string_view(p, n), kde))
                    return true;
                p += n;
            }
        return false;
    };
    // Most rows come grouped by the group column (a match's rows together): a key can only
    // repeat one of its own group, so a group met for the first time needs no look-up at all
    // and the current group is searched on its own. A group met again switches to a hash table
    // over every key taken.
    // Groups are whole numbers (a group of another kind, or 0, switches at once).
    if (!vsechny_ && skupina_ >= 0 && hodnotaSkupiny_->type == zdb::Value::Int && hodnotaSkupiny_->i != 0) {
        const int64_t g = hodnotaSkupiny_->i;
        // The keys of the running group are the ones stored since it began, so a linear walk from
        // its start covers them.
        if (jeSkupina_ && g == skupinaBezi_)
            return projdi(skupinaBlok_, skupinaOd_, [&](std::string_view k, uint64_t) { return k == klic; });
        // The set of groups met is kept at most half full, and its size is a power of two because
        // skupinaSlot masks with it. 0 marks a free slot, which is why group 0 cannot be held in
        // it.
        if ((skupin_ + 1) * 2 > skupiny_.size()) {
            std::vector<int64_t> stare(std::max<size_t>(1024, skupiny_.size() * 2));
            // After the swap stare holds the old groups and skupiny_ is the empty, larger table
            // that skupinaSlot now searches.
            stare.swap(skupiny_);
            for (int64_t x : stare)
                if (x)
                    skupiny_[skupinaSlot(x)] = x;
        }
        const size_t i = skupinaSlot(g);
        if (!skupiny_[i]) {
            skupiny_[i] = g;
            ++skupin_;
            jeSkupina_ = true;
            skupinaBezi_ = g;
            // The group starts at the end of what is stored now. If its first key opens a new
            // block, the walk finds nothing left in this one and goes on to the next.
            skupinaBlok_ = bloky_.empty() ? 0 : bloky_.size() - 1;
            skupinaOd_ = bloky_.empty() ? 0 : plne_.back();
            return false;
        }
    }
    if (!vsechny_) {
        // The switch is final: a group has come back, or its value is not a non-zero integer, so
        // looking through one group no longer suffices.
        vsechny_ = true;
        // The size is a power of two with at least half of it free: 1000 stored keys ask for 2002
        // slots and get 2048.
        sloty_.assign(std::max<size_t>(1024, std::bit_ceil(klicu_ * 2 + 2)), TSlot());
        projdi(0, 0, [this](std::string_view k, uint64_t kde) {
            uint64_t h = std::hash<std::string_view>()(k);
            h = h ? h : 1;
            sloty_[volnySlot(h)] = {h, kde};
            return false;
        });
    }
    // Grows before the search, so that the slot for this key surely exists when Pridej fills it.
    // With 1024 slots the table doubles when the 513th key comes.
    if ((klicu_ + 1) * 2 > sloty_.size()) {
        std::vector<TSlot> stare(sloty_.size() * 2);
        stare.swap(sloty_);
        // The stored hashes are enough to place the entries again; the keys themselves are not
        // read.
        for (const TSlot& t : stare)
            if (t.hash)
                sloty_[volnySlot(t.hash)] = t;
    }
    hashKlice_ = std::hash<std::string_view>()(klic);
    hashKlice_ = hashKlice_ ? hashKlice_ : 1;  // 0 marks a free slot
    // Walks from the key's own slot to the first free one. Half of the table is free, so the walk
    // ends.
    for (size_t i = hashKlice_ & (sloty_.size() - 1); sloty_[i].hash; i = (i + 1) & (sloty_.size() - 1)) {
        const TSlot& t = sloty_[i];
        // Equal hashes do not make equal keys, so the lengths and then the bytes are compared as
        // well. The shifts and masks undo the packing of ulozKlic.
        if (t.hash == hashKlice_ && (t.kde & 0xFFFFFF) == klic.size()
            && std::memcmp(bloky_[t.kde >> 44].get() + ((t.kde >> 24) & 0xFFFFF), klic.data(), klic.size()) == 0)
            return true;
    }
    return false;
}

// Returns the slot that holds g, or the free one where it belongs; the caller tells them apart by
// the zero. The multiplication spreads group numbers that follow one another, and the loop relies
// on the table having a free slot.
size_t TProudTabulky::skupinaSlot(int64_t g) const
{
    size_t i = (uint64_t(g) * 0x9E3779B97F4A7C15ull) >> 20 & (skupiny_.size() - 1);
    while (skupiny_[i] && skupiny_[i] != g)
        i = (i + 1) & (skupiny_.size() - 1);
    return i;
}

// Looks only for a free place and does not notice an equal hash, so it is meant for keys already
// known to be new.
size_t TProudTabulky::volnySlot(uint64_t hash) const
{
    size_t i = hash & (sloty_.size() - 1);
    while (sloty_[i].hash)
        i = (i + 1) & (sloty_.size() - 1);
    return i;
}

// Takes one row in the order of sloupce_ and returns false, writing nothing, when its key was
// taken before; the first row of a key wins. The values are converted in the caller's own storage,
// so radek is changed even then.
bool TProudTabulky::Pridej(std::span<zdb::Value> radek)
{
    if (radek.size() != size_t(sloupce_.size()))
        throw zdb::DbError(zdb::DbError::General, QStringLiteral("Řádek tabulky %1 nemá všechna pole.").arg(tabulka_));
    for (size_t i = 0; i < radek.size(); ++i)
        preved(radek[i], i);
    // A key with a null is never a repeat.
    bool null = klic_.empty();
    // A member, so that its memory serves again for the next row.
    klicRadku_.clear();
    for (int k : klic_) {
        if (radek[size_t(k)].type == zdb::Value::Null) {
            null = true;
            break;
        }
        klicHodnoty(klicRadku_, radek[size_t(k)]);
    }
    // The packed place of a key has 24 bits for its length; a longer one would spill into the
    // offset.
    if (klicRadku_.size() > 0xFFFFFF)
        zdb::throwValueDoesNotFit(tabulka_);
    // Points into the caller's row for opakuje to read, so it means nothing after this call
    // returns.
    if (skupina_ >= 0)
        hodnotaSkupiny_ = &radek[size_t(skupina_)];
    // A repeat leaves here before its player codes are noted, so Kody reflects only rows that were
    // kept.
    if (!null && opakuje(klicRadku_))
        return false;
    // The row is written before its key is stored, so a row that the writer refuses does not block
    // a later one with the same key.
    zapis_.addRow(radek);
    if (!null) {
        const uint64_t kde = ulozKlic(klicRadku_);
        // hashKlice_ was set by opakuje just above for this same key.
        if (vsechny_)
            sloty_[volnySlot(hashKlice_)] = {hashKlice_, kde};
        ++klicu_;
    }
    for (int k : kodove_) {
        // Codes from 1 to 2^26 - 1 are noted as bits: 130 is bit 2 of word 2. The limit bounds the
        // bitmap's size; negative or larger codes go to the set, and 0 is not noted at all.
        const int kod = jakoCislo(radek[size_t(k)]);
        if (kod > 0 && kod < (1 << 26)) {
            if (size_t(kod >> 6) >= kodyBity_.size())
                kodyBity_.resize(std::max(size_t(kod >> 6) + 1, kodyBity_.size() * 2));
            kodyBity_[size_t(kod >> 6)] |= uint64_t(1) << (kod & 63);
        } else if (kod) {
            kody_.insert(kod);
        }
    }
    return true;
}

// Joins the set with the codes read back from the bits. Each turn takes the lowest set bit and b &
// (b - 1) clears it, so the loop runs once a code: bit 2 of word 2 gives 2 * 64 + 2 = 130.
QSet<int> TProudTabulky::Kody() const
{
    QSet<int> out = kody_;
    for (size_t w = 0; w < kodyBity_.size(); ++w)
        for (uint64_t b = kodyBity_[w]; b; b &= b - 1)
            out.insert(int(w * 64 + size_t(std::countr_zero(b))));
    return out;
}

namespace {

// The pack database is scratch, made again from the templates for every run. A rollback journal,
// not the log: a pack's rows loaded and indexed are written once, where the log writes every page
// twice (into the log, then into the file). No sync to the disk: the journal puts it right when
// the program stops midway; only a system crash can lose its rows.
void nastavPak(zdb::Database& pak)
{
    try {
        pak.exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
    } catch (const zdb::DbError&) {
        // Another connection holds the log open: the log stays.
    }
    // This setting belongs to the connection and not to the file, so it must be given again after
    // each opening.
    pak.exec(QStringLiteral("PRAGMA synchronous=OFF"));
}

}  // namespace

// Brings the templates up to date at once, since the pack is copied from them later. pak_ is
// created closed but is never replaced afterwards, because the components keep a pointer to it.
TDataPakovani::TDataPakovani(Session& S) : S_(S)
{
    // Never a database in the current folder of a Session without its folders.
    if (S.Folders.Pack.isEmpty() || S.Folders.PackTemplate.isEmpty())
        throw zdb::DbError(zdb::DbError::NotOpen, QStringLiteral("Složka balíčků není nastavena."));
    QDir().mkpath(S.Folders.PackTemplate);
    sablony_ = std::make_unique<zdb::Database>(S.Folders.PackTemplate);
    UpravStrukturuPaku(*sablony_, true);
    pak_ = std::make_unique<zdb::Database>();  // opened on first use
}

// The way to reach the pack: it opens the file when it is closed, so work can simply go on after
// UvolniPak.
zdb::Database& TDataPakovani::Pak()
{
    if (!pak_->isOpen())
        otevriPak();
    return *pak_;
}

QString TDataPakovani::SouborPaku() const
{
    return S_.Folders.Pack + QLatin1Char('/') + QLatin1String(zdb::Database::FileName);
}

void TDataPakovani::otevriPak()
{
    // A file left by a run that never ended (the program stopped midway) is taken as it is and
    // brought up to date; one that cannot be opened is scratch all the same and made anew.
    // Otherwise the database starts as a copy of the templates' pages.
    bool zbyl = QFileInfo::exists(SouborPaku());
    if (zbyl) {
        try {
            pak_->open(S_.Folders.Pack);
        } catch (const zdb::DbError& e) {
            qWarning("%s: %s; made anew from the templates", qUtf8Printable(SouborPaku()), qUtf8Printable(e.message()));
            // Also removes the file and what belongs to it, so the copy below starts from nothing.
            zavriPak();
            zbyl = false;
        }
    }
    if (!zbyl) {
        QDir().mkpath(S_.Folders.Pack);
        sablony_->backupTo(SouborPaku());
        pak_->open(S_.Folders.Pack);
    }
    // Cursors of the file that was here before read their rows anew.
    pak_->touchAll();
    nastavPak(*pak_);
    // A fresh copy already has the structure of the templates; only a file found here may be
    // behind.
    if (zbyl)
        UpravStrukturuPaku(*pak_, false);
}

// Closes the pack and deletes its file. The journal and log files go too, as SQLite would take
// ones left behind for those of a new database of the same name.
void TDataPakovani::zavriPak()
{
    pak_->close();
    for (const char* pripona : {"", "-journal", "-wal", "-shm"})
        QFile::remove(SouborPaku() + QLatin1String(pripona));
}

void TDataPakovani::UvolniPak()
{
    // Rows still in streams are thrown away and not stored, since the tables they would go to are
    // deleted below.
    ZahodProudy();
    try {
        ZavriTab();
    } catch (const zdb::DbError&) {
        // An edit that cannot be posted goes with the file.
        for (auto& t : komponenty_)
            if (t->editing())
                t->cancel();
    }
    zavriPak();
    // The next pack starts from the templates, so the width of Nazev in DUPL returns to theirs.
    DuplNazevSirka = DuplNazevSablona;
}

TDataPakovani::~TDataPakovani()
{
    // A destructor must not throw, so a failure to post an edit is swallowed here. The pack file
    // is not deleted at this point; that is done by UvolniPak.
    try {
        ZavriTab();
    } catch (...) {
    }
}

// Returns the one component of a name, made at the first call. Later callers get the same object
// and so share its position and its index.
zdb::Table& TDataPakovani::Komponenta(const QString& jmeno)
{
    Pak();
    auto it = komponenty_.find(jmeno.toLower());
    if (it != komponenty_.end())
        return **it;
    auto t = std::make_shared<zdb::Table>(pak_.get());
    const QString j = jmeno.toLower();
    // "pakzap" is a table name and not a component name of PakTabulky. It gives a second component
    // over the table of PakZapasy, set to the index IKod, with a position of its own.
    if (j == QLatin1String("pakzap")) {
        t->setTableName(QStringLiteral("pakZap"));
        t->setIndexName(QStringLiteral("IKod"));
    } else if (j != QLatin1String("pak")) {
        // Reached by any name but "pakzap" and "pak"; a component called "pak" is handed out
        // without a table.
        for (const TPakTabulka& p : PakTabulky()) {
            if (QString::fromLatin1(p.Komponenta).compare(jmeno, Qt::CaseInsensitive) == 0) {
                t->setTableName(PakJmenoTabulky(p));
                if (j == QLatin1String("pakseskup") || j == QLatin1String("paksporty"))
                    t->setIndexName(QStringLiteral("IKod"));
                break;
            }
        }
        if (t->tableName().isEmpty())
            throw zdb::DbError(zdb::DbError::NoSuchTable, QStringLiteral("Tabulka %1 neexistuje.").arg(jmeno));
    }
    // Stored only now, so an unknown name, which throws above, leaves no half-made component
    // behind.
    komponenty_.insert(j, t);
    return *t;
}

// Posts open edits, closes the components and flushes the database. A post that fails throws to
// the caller. The components stay in the map and can be handed out again.
void TDataPakovani::ZavriTab()
{
    for (auto& t : komponenty_) {
        if (t->editing())
            t->post();
        t->close();
    }
    if (pak_ && pak_->isOpen())
        pak_->flush();
}

// Returns null for a table that is not streamed. The first call for a streamed one makes its
// stream, which moves the table's rows out of the database; until UlozProudy, SQL no longer sees
// them.
TProudTabulky* TDataPakovani::Proud(const QString& tabulka)
{
    if (!PakProudovana(tabulka))
        return nullptr;
    const QString k = tabulka.toLower();
    auto it = proudy_.find(k);
    if (it == proudy_.end())
        it = proudy_.insert(k, std::make_shared<TProudTabulky>(Pak(), *NajdiPakTabulku(tabulka)));
    return it->get();
}

// Only looks up a stream and never makes one, so asking does not empty the table.
const TProudTabulky* TDataPakovani::Proudem(const QString& tabulka) const
{
    const auto it = proudy_.constFind(tabulka.toLower());
    return it == proudy_.constEnd() ? nullptr : it->get();
}

// Looks in the stream first, because a streamed table is empty in the database although it has
// rows.
bool TDataPakovani::MaRadky(const QString& tabulka)
{
    if (const TProudTabulky* p = Proudem(tabulka); p && p->Radku() > 0)
        return true;
    zdb::Database& pak = Pak();
    return pak.tableExists(tabulka)
        && pak.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(zdb::Database::quoted(tabulka))).isValid();
}

void TDataPakovani::UlozProudy()
{
    if (proudy_.isEmpty())
        return;
    // Each stream's file read back as a pack's file is read.
    QTemporaryDir tmp;
    // The streams hold Paradox file contents, so they pass through temporary files and the same
    // reader as a pack.
    if (!tmp.isValid())
        throw zdb::DbError(zdb::DbError::General, QStringLiteral("Dočasnou složku nelze vytvořit."));
    const auto zapis = [](const QString& cesta, const QByteArray& obsah) {
        QFile f(cesta);
        if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size())
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("Soubor %1 nelze zapsat.").arg(cesta));
    };
    // Edits are posted before the transaction begins, and no component stays open over the tables
    // being loaded.
    ZavriTab();
    zdb::Database& pak = Pak();
    zdb::Transaction tx(pak);
    for (const auto& p : std::as_const(proudy_)) {
        if (p->Radku() == 0)
            continue;
        const zdb::px::ParadoxWriter::Files f = p->Soubory();
        const QString db = tmp.filePath(p->Soubor());
        zapis(db, f.db);
        // Memo and blob values live in a second file. The reader is given only the path of the
        // .db, so the .mb has to lie beside it under the same base name.
        if (!f.mb.isEmpty())
            zapis(tmp.filePath(QFileInfo(p->Soubor()).completeBaseName() + QStringLiteral(".mb")), f.mb);
        zdb::px::ParadoxReader r(db);
        zdb::px::loadIntoTable(pak, p->Tabulka(), r);
    }
    tx.commit();
    // Only after the commit, so an error on the way leaves the streams with their rows.
    proudy_.clear();
}

// This also loses the rows a stream took over from its table when it was made.
void TDataPakovani::ZahodProudy()
{
    proudy_.clear();
}

// Makes the pack tables empty and shaped like the templates, by the cheapest way the state of the
// database allows. Streamed rows are dropped; open edits are posted first and then go with the
// tables.
void TDataPakovani::ObnovZeSablon()
{
    ZahodProudy();
    ZavriTab();
    DuplNazevSirka = DuplNazevSablona;
    // Outside a transaction the database becomes a copy of the templates' few pages: that costs
    // the same however many rows the pack tables held, where emptying them walks every page.
    if (!pak_->isOpen()) {
        // Removing a file left on the disk makes otevriPak copy the templates instead of taking
        // the old rows.
        zavriPak();
        otevriPak();
        return;
    }
    if (!pak_->inTransaction()) {
        pak_->copyPagesFrom(*sablony_);
        nastavPak(*pak_);  // the copy's header may name the templates' log
        return;
    }
    // Within a caller's transaction the pages cannot be swapped, so the tables are restored one at
    // a time.
    zdb::Transaction tx(*pak_);
    for (const TPakTabulka& t : PakTabulky()) {
        const QString name = PakJmenoTabulky(t);
        // A table laid out as its template is only emptied; any other is made anew from it.
        if (stejnaDefinice(pak_->definition(name), sablony_->definition(name))) {
            pak_->exec(QStringLiteral("DELETE FROM %1").arg(zdb::Database::quoted(pak_->actualTableName(name))));
            pak_->touch(name);
        } else if (sablony_->tableExists(name)) {
            pak_->copyTableFrom(*sablony_, name, name);
        } else {
            // Known to PakTabulky but absent from the templates, so it has no place in a fresh
            // pack.
            pak_->dropTable(name);
        }
    }
    tx.commit();
}

// Loads the known tables of a folder in one transaction. On a damaged file or a database error it
// sets chyba and returns false without a commit; nactene may by then name tables read before the
// failure. Files that PakTabulky does not know are skipped.
bool NactiPakTabulky(TDataPakovani& data, const QString& slozka, QString& chyba, TCteniPaku jak, QStringList* nactene)
{
    // Streamed rows are the pack tables' rows: a load goes over them as over the others.
    data.UlozProudy();
    data.ZavriTab();
    zdb::Database& db = data.Pak();
    QStringList soubory = QDir(slozka).entryList({QStringLiteral("*.db"), QStringLiteral("*.DB"), QStringLiteral("*.Db"),
                                                  QStringLiteral("*.dB")},
                                                 QDir::Files, QDir::Name);
    // A name that fits more than one of the patterns is still loaded only once.
    soubory.removeDuplicates();
    int dupl = DuplNazevSablona;
    zdb::Transaction tx(db);
    for (const QString& soubor : soubory) {
        const TPakTabulka* t = NajdiPakTabulku(soubor);
        if (!t)
            continue;
        try {
            zdb::px::ParadoxReader r(slozka + QLatin1Char('/') + soubor);
            const QString name = PakJmenoTabulky(*t);
            if (jak == TCteniPaku::JakVSouboru) {
                for (const zdb::px::PxField& f : r.fields())
                    if (name == QLatin1String("DUPL") && f.name.compare(QLatin1String("Nazev"), Qt::CaseInsensitive) == 0
                        && f.size > DuplNazevSablona)
                        dupl = 60;
                // The table is described by the file's columns alone, without the primary key and
                // indexes of PakTabulky, so rows with repeated keys are kept.
                zdb::TableDef def;
                def.name = name;
                def.columns = r.columns();
                db.dropTable(name);
                // The file's own widths bound its values: the size checks come after the rows,
                // so the load runs without a trigger (and its statement journal) per row.
                def.sizeChecks = false;
                db.ensureTable(def);
                zdb::px::loadIntoTable(db, name, r);
                def.sizeChecks = true;
                db.ensureTable(def);
                if (nactene)
                    *nactene << name;
                continue;
            } else if (name.compare(QLatin1String("DUPL"), Qt::CaseInsensitive) == 0) {
                // DUPL is made anew so that its width follows the file: a Nazev wider than
                // DuplNazevSablona gives 60, otherwise the template's width stays.
                for (const zdb::px::PxField& f : r.fields())
                    if (f.name.compare(QLatin1String("Nazev"), Qt::CaseInsensitive) == 0 && f.size > DuplNazevSablona)
                        dupl = 60;
                zdb::TableDef def = PakDefinice(*t);
                for (zdb::ColumnDef& c : def.columns)
                    if (c.name == QLatin1String("Nazev"))
                        c.size = dupl;
                db.dropTable(name);
                db.ensureTable(def);
            } else if (!db.tableExists(name)) {
                db.ensureTable(PakDefinice(*t));
            }
            // Other tables are not emptied here, so the file's rows meet those already in the
            // pack.
            zdb::px::loadIntoTable(db, name, r);
            if (nactene)
                *nactene << name;
        } catch (const zdb::px::ParadoxError& e) {
            // A ParadoxError carries the name of the file at fault; a database error does not, so
            // the file being read is named and the error's own text added.
            chyba = ZpravaPoskozenySoubor(e.file());
            return false;
        } catch (const zdb::DbError& e) {
            chyba = ZpravaPoskozenySoubor(soubor) + QLatin1Char('\n') + e.message();
            return false;
        }
    }
    tx.commit();
    // Set after the commit, so a failed load leaves the earlier width in force.
    data.DuplNazevSirka = dupl;
    return true;
}
