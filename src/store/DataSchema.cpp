/*
 * Holds the program's table definitions as compact text and turns them into the definitions the
 * database layer works with. buildSchema feeds each table through Builder::add and the column
 * parser into one list, built on the first call of SchemaTables and shared from then on. The
 * lookups, the completion of a folder, the index catalogue and the installation read that same
 * list, so a table is changed in one place. CompleteDatabase skips its work while a stored hash of
 * the definitions still matches. A new installation completes the data folder first, then writes
 * the catalogue and the base rows, and completes the tickets folder last.
 */
#include "store/DataSchema.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SizeRules.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

using zdb::ColumnDef;
using zdb::FieldType;
using zdb::IndexDef;
using zdb::TableDef;

namespace {

// Column lists are written compactly: "Name TYPE, Name TYPE, ..."; the type is the last word,
// so names with blanks ("Kod souteze") need no quoting.
//   T  text 20      T50  text 50      S  short      L  long       A  autoincrement
//   B  logical      N    number       $  money      D  date       H  time
//   TS timestamp    M    memo         O  blob       G  graphic    Y1 bytes 1
ColumnDef parseColumnText(const QString& columnText)
{
    // Anything not understood fails loudly: a typo must not quietly become a text field.
    auto fail = [&]() {
        throw zdb::DbError(zdb::DbError::General,
                           QStringLiteral("Chybná definice sloupce v popisu tabulek: '%1'").arg(columnText));
    };
    const QString s = columnText.trimmed();
    // The last blank parts name and type: "Kod souteze A" gives the name "Kod souteze" and type A.
    // A text without a blank has no type and is refused.
    const int sp = s.lastIndexOf(QLatin1Char(' '));
    if (sp <= 0)
        fail();
    ColumnDef c;
    c.name = s.left(sp).trimmed();
    const QString t = s.mid(sp + 1);
    // Reads the size after the type letter. Comparing the number's own text with the input refuses
    // forms that toInt would accept, such as "T020" or "T+20"; "T0" is refused as well.
    auto sized = [&](int from) {
        bool ok = false;
        const int n = t.mid(from).toInt(&ok);
        if (!ok || n <= 0 || t.mid(from) != QString::number(n))
            fail();
        return n;
    };
    // TS has to be tested before the T prefix, or its "S" would be read as a size and the column
    // refused.
    if (t == QLatin1String("TS")) {
        c.type = FieldType::Timestamp;
    } else if (t.startsWith(QLatin1Char('T'))) {
        c.type = FieldType::Text;
        // A bare T means 20 characters, T50 means 50. Y has no such default: without a size it
        // falls through to the last branch and fails.
        c.size = t.size() > 1 ? sized(1) : 20;
    } else if (t.startsWith(QLatin1Char('Y')) && t.size() > 1) {
        c.type = FieldType::Bytes;
        c.size = sized(1);
    } else if (t == QLatin1String("S")) {
        c.type = FieldType::Short;
    } else if (t == QLatin1String("L")) {
        c.type = FieldType::Long;
    } else if (t == QLatin1String("A")) {
        c.type = FieldType::AutoInc;
    } else if (t == QLatin1String("B")) {
        c.type = FieldType::Logical;
    } else if (t == QLatin1String("N")) {
        c.type = FieldType::Number;
    } else if (t == QLatin1String("$")) {
        c.type = FieldType::Money;
    } else if (t == QLatin1String("D")) {
        c.type = FieldType::Date;
    } else if (t == QLatin1String("H")) {
        c.type = FieldType::Time;
    } else if (t == QLatin1String("M")) {
        c.type = FieldType::Memo;
    } else if (t == QLatin1String("O")) {
        c.type = FieldType::Blob;
    } else if (t == QLatin1String("G")) {
        c.type = FieldType::Graphic;
    } else {
        fail();
    }
    return c;
}

QList<ColumnDef> cols(const QString& columnText)
{
    // The lists are string literals joined by the compiler, so each line but the last needs its
    // closing comma. Without it "Casti Y1" and "Odehrano B" would join into one column named
    // "Casti Y1Odehrano" of type B, which parses without an error because names may hold blanks. A
    // doubled or trailing comma does no harm, as empty parts are skipped.
    QList<ColumnDef> out;
    const QStringList parts = columnText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    out.reserve(parts.size());
    for (const QString& p : parts)
        out.append(parseColumnText(p));
    return out;
}

// Secondary indexes are case-insensitive: the index rebuild builds every one of them so.
IndexDef ix(const char* name, QStringList fields, bool descending = false)
{
    // The order of `fields` matters: a search or range by key values starts at the first field, so
    // the field a caller always knows has to stand first.
    IndexDef i;
    i.name = QString::fromLatin1(name);
    i.fields = std::move(fields);
    i.caseInsensitive = true;
    i.descending = descending;
    return i;
}

// Collects the tables in the order of the add calls. FindSchemaTable refers to them by position,
// and the completion, the hash and the catalogue go through them in that order.
struct Builder {
    QList<TSchemaTable> tables;

    // Parses the columns, checks the keys and appends the table. The reference it returns points
    // into the list and may be invalid after the next add, so a change through it belongs in the
    // same statement. Without further arguments a table goes to the data folder and is created at
    // installation.
    TSchemaTable& add(const char* name, const char* soubor, const QString& columns, QStringList pk,
                      QList<IndexDef> indexes = {}, TSchemaFolder folder = TSchemaFolder::Data,
                      TSchemaCreate create = TSchemaCreate::Install)
    {
        TSchemaTable t;
        t.def.name = QString::fromLatin1(name);
        t.def.columns = cols(columns);
        t.def.primaryKey = std::move(pk);
        t.def.indexes = std::move(indexes);
        // Primary key and index fields are checked together against the columns, so a misspelt key
        // field throws while the schema is built and not later, when a table or index is created
        // from it.
        QStringList keyFields = t.def.primaryKey;
        for (const IndexDef& i : std::as_const(t.def.indexes))
            keyFields += i.fields;
        for (const QString& f : std::as_const(keyFields))
            if (!t.def.column(f))
                throw zdb::DbError(zdb::DbError::General,
                                   QStringLiteral("Klíč tabulky %1 uvádí neznámé pole %2.").arg(t.def.name, f));
        if (t.def.columns.isEmpty())
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("Tabulka %1 nemá sloupce.").arg(t.def.name));
        // The file name is kept beside the table name: FindSchemaTable accepts either, and the
        // index catalogue lists tables by file.
        t.soubor = QString::fromLatin1(soubor);
        t.folder = folder;
        t.create = create;
        tables.append(std::move(t));
        return tables.last();
    }
};

// The match table layout, shared by Zapasy and the separate tennis table ZapasT.
const QString ZapasyColumns = QStringLiteral(
    "Datum D, KodZapasu A, Kolo S, GoluDomaci S, GoluHoste S, Prognoza S, Vysledek Y1, Casti Y1,"
    "Odehrano B, PlayOff B, Koment O, Cas H, Soutez L, KodDom L, KodHos L, Tip T2, Vyslo B, Det S");

// Columns of the tipping window's work tables of gathered matches.
const QString TipWorkColumns = QStringLiteral(
    "Datum D, Kolo S, Soutez L, D L, H L, GD S, GH S, Odehrano B, Vysledek Y1, KodZapasu L, PlayOff B,"
    "Pom S, Kod A, Tip T2, Vyslo B, TipVy T2, VysloVy B, Det S, Koment O, Prognoza S");

QList<IndexDef> zapasyIndexes()
{
    // Within one key rows stand in date order.
    return {ix("IKod", {"KodZapasu"}), ix("ISoutez", {"Soutez", "Datum", "Cas"}),
            ix("IDom", {"KodDom", "Datum", "Cas"}), ix("IHos", {"KodHos", "Datum", "Cas"}),
            ix("ISp", {"KodDom", "KodHos"})};
}

// The offer work table; its saved copy TipVseA has the same columns.
const QString TipVseColumns = QStringLiteral(
    "KodSouteze L, KodZapasu L, MaxOdchylka S, TipMaxOdchylka T2, KMaxOdchylka S,"
    "MaxOdchylkaHist S, TipMaxOdchylkaHist T2, KMaxOdchylkaHist S, MinOdchylkaHist S,"
    "TipMinOdchylkaHist T2, KMinOdchylkaHist S, MaxVynosVse S, KMaxV1 S, KMaxV0 S, KMaxV2 S,"
    "MaxVynos1 S, KMaxVynos1 S, P1 N, P10 N, P0 N, P02 N, P2 N, P12 N, MaxOdchylkaV S,"
    "TipMaxOdchylkaV T2, KMaxOdchylkaV S, Vypsano S, M1 N, M10 N, M0 N, M02 N, M2 N, M12 N,"
    "N1 N, N10 N, N0 N, N02 N, N2 N, N12 N, KKMaxOdchylka N, KKMaxOdchylkaV N,"
    "KKMaxOdchylkaHist N, KKMinOdchylkaHist N, Pom S, Datum D, Soutez T50, Kod A, Domaci T60,"
    "Hoste T60, Prognoza S, Tip T2, Vyslo T3, AbsProgn S, GoluDOmaci S, GoluHoste T5, VasTip T2,"
    "VysloVam T3, KodDom L, KodHos L, GoluH S, Odehrano B, K1 N, K10 N, K0 N, K02 N, K2 N,"
    "Zmena B, PorDom N, PorHos N, DVyh S, DNePr S, DRem S, DNeRem S, DNeVyh S, DPro S, DDVyh S,"
    "DDNePr S, DDRem S, DDNeRem S, DDNeVyh S, DDPro S, HVyh S, HNePr S, HRem S, HNeRem S,"
    "HNeVyh S, HPro S, HVVyh S, HVNePr S, HVRem S, HVNeRem S, HVNeVyh S, HVPro S, Vzajemne S,"
    "Cas H, PVzaj S, ProtiD S, ProtiH S, ProtiRozdil S, TipProti T3, ProtiVyslo T3, PSouperu S,"
    "KodUd T5, Prohozeno B, K12 N, DalsiKursy S, DUspC S, DUspD S, HUspC S, HUspV S, DCDalG S,"
    "DDDalG S, DCDosG S, DDDosG S, HCDalG S, HVDalG S, HCDosG S, HVDosG S, ZtrataPrvniDom S,"
    "ZtrataPrvniHos S, RozdilBodu S, RozdilUsp S, IDAnalyzy L, DalDC S, DalDD S, DalHC S,"
    "DalHV S, RozdilUmisteni S, PDom S, PHos S, TD S, G1D S, G1H S, Detail T15, SpecD S,"
    "SpecH S, Favorit S, Povrch S, Typ S, VzajRemiz S, DZap S, DDZap S, HZap S, VHZap S, DV S,"
    "DR S, DP S, DDV S, DDR S, DDP S, HV S, HR S, HP S, HVV S, HVR S, HVP S, PoslZap B,"
    "FavDC S, FavDD S, FavHC S, FavHV S, OutDC S, OutDD S, OutHC S, OutHV S, VV S, VR S, VP S,"
    "VDV S, VDR S, VDP S, OGDC S, OGDD S, OGHC S, OGHV S, GDC S, GDD S, GHC S, GHV S, GV S,"
    "GVD S, JinaKancl B, VyslDC S, VyslDD S, VyslHC S, VyslHV S, VkaD S, VkaH S, DCSoucG S,"
    "DDSoucG S, HCSoucG S, HVSoucG S, DMax S, DDMax S, HMax S, HHMax S, XDMax S, XDDMax S,"
    "XHMax S, XHHMax S, Navyseni L, CZDC S, CZDD S, CZHC S, CZHV S, GKDC S, GKDD S, GKHC S,"
    "GKHV S, GKSDC S, GKSDD S, GKSHC S, GKSHV S, PGDDC S, PGDDD S, PGDHC S, PGDHV S, PGSDC S,"
    "PGSDD S, PGSHC S, PGSHV S, PlusMinus L, KolikratA L, KolikratN L");

// The tip setting: the prediction's parameters (read by name), the tennis model and its weights.
QString nastTipColumns()
{
    // The text ends without a comma because each piece appended below begins with one.
    QString s = QStringLiteral(
        "Kod A, Sport S, Nazev T40, Testovat B, Tenis B, KolBezRozdilu S, PodilDV S, Mez S,"
        "MezPro1 S, MezPro2 S, MezPro10 S, MezPro02 S, Korekce S, Bilance S, 1Zapas S, 2Zapas S,"
        "3Zapas S, 4Zapas S, 5Zapas S, TVU S, TVUP S, TB S, TBP S, TMaxPom N, TMinZap N, T1 S, Komentar M");
    // Nine letters with three columns each add 27 columns; A gives ADomaci, AHoste and AGolu.
    // seedTipSettings names the same columns from its own list of letters, so a letter added or
    // dropped here has to change there too.
    for (const char* c : {"A", "B", "C", "D", "R", "V", "X", "Y", "Z"})
        s += QStringLiteral(", %1Domaci S, %1Hoste S, %1Golu S").arg(QLatin1String(c));
    return s;
}

QList<TSchemaTable> buildSchema()
{
    // The order of the calls is the order of the finished list. A table of the tickets folder must
    // pass T, otherwise it lands in the data folder, and one passed as OnDemand is left alone by
    // CompleteDatabase until it exists.
    Builder b;
    const auto T = TSchemaFolder::Tikety;
    const auto D = TSchemaFolder::Data;
    const auto OnDemand = TSchemaCreate::OnDemand;

    // ---- structure tables ----
    // Keys chosen here where the program names none: a table with an autoincrement code and no
    // stated key is keyed on that code; other tables on the fields that identify a row.
    b.add("SPORTY", "SPORTY.DB",
          "Sport T20, Remiza B, Tipovat B, JenPlayOff B, Prostredi B, Prodlouzeni B, PlayOff B,"
          "Casti S, Doba S, Karty B, Penalty B, Strelci B, Sestavy B, Vylouceni B, Sety B,"
          "Dotace B, Rozhodci B, Polocasy B, NasazujeSe B, BilyText B, Hraci B, ZaVyhru S,"
          "AktVse B, Nezobrazit B, Kod A, NeZapasy B, DleDatumu B, Mitinky B, Povrchy B,"
          "Obrazek G, Zobrazit S",
          {"Kod"}, {ix("IKod", {"Kod"}), ix("IPoradi", {"Zobrazit"})});
    b.add("LIGY", "LIGY.DB", "Liga T50, Kod ligy A, Stat L, Seskupeni L, KodSportu S",
          {"Kod ligy"}, {ix("IKod", {"Kod ligy"}), ix("ISport", {"KodSportu", "Liga"})});
    // ILiga begins with Liga, so the competitions of one league stand together; BylVLepsiSoutezi
    // walks them that way. UpravaKdy is the stamp against which a stored top scorer is checked,
    // and Uroven is the league level, where 1 is the highest.
    b.add("Souteze", "Souteze.DB",
          "Nazev T55, Kod souteze A, Liga L, DelkaSouteze S, PlayOff B, JenPlayOff B, Prostredi B,"
          "Tipovat B, Tip0 B, Komentar M, Sezona S, ZadatDatum B, VickratZaDen B, NulovaPuvSila T1,"
          "Kola B, Neutralni B, Prodlouzeni B, ProvedenaAnalyzaCelkem B, VsechnyOdehrany B,"
          "MinDatum D, MaxDatum D, HrajeSeDnes D, ZapasyPoAnalyze B, ZmenaVeSportu B, Postup S,"
          "UEFA S, Sestup S, NezadavatTenis B, SpoctenaTabulka B, ZapsanoPoradi B, ZapsanPavouk B,"
          "Dotace S, Baraz S, Vyher S, Remiz S, Proher S, Dali L, Dostali L, PrV N, PrR N, PrP N,"
          "ZDal N, ZDos N, Nezobrazit B, Body S, DvojTipy B, JenDvojTipy B, Hodnoceni S,"
          "ProdlouzeniJeRemiza B, UpravaKdy N, Omezeni S, Uroven S, CoZadat S, JeKval S,"
          "SoutKval L, CelkemKol S, CastKol S, Det L, NeZapasy B, JePohar B, Sout L, Tipovani L,"
          "KodSport S, CasZac H, KPovrch S, PresRok B, KNazvu T25, Mitink L, PredSout L,"
          "DalSout L, Stat T3, KPostup S, KUEFA S, KBaraz S, KSestup S",
          {"Kod souteze"},
          {ix("IKod", {"Kod souteze"}), ix("ILiga", {"Liga", "Sout"}), ix("ISout", {"Sout"}),
           ix("ISport", {"KodSport"}), ix("IMitink", {"Mitink"}), ix("IDatum", {"MinDatum"})});
    // Kod numbers itself but is not the primary key here: Liga with Nazev is, so a name can occur
    // once in a league. A search by code goes through IKod. Several tables below follow the same
    // pattern.
    b.add("Sout", "Sout.db", "Liga L, Nazev T50, Kod A, Mitink B, Stat T3, Orig T50",
          {"Liga", "Nazev"}, {ix("IKod", {"Kod"})});
    b.add("Casti", "Casti.db", "Cast T25, KodSouteze L, Kod L", {"KodSouteze", "Cast"},
          {ix("IKod", {"Kod"})});
    // The group name is unique within its competition only, so a group is looked up by Kod through
    // IKod, as VratSkupinu does.
    b.add("Skupiny", "Skupiny.DB",
          "Soutez L, Skupina T50, Kod A, KCasti L, BodyZCasti L, Vzaj B, Up S, Down S, Konec B,"
          "Postupy S, ENG T50",
          {"Soutez", "Skupina"}, {ix("IKod", {"Kod"}), ix("ISkupina", {"Skupina"})});
    // The group stands first in the key, matching the order in which TymVeSkupine passes its
    // values.
    b.add("SkupTymy", "SkupTymy.db", "KodSkupiny L, KodTymu L, Bodu S", {"KodSkupiny", "KodTymu"});
    b.add("SkupSout", "SkupSout.db", "ID L, Sout L, PosledniExport N, DoExportu B, Soutez L",
          {"ID", "Sout", "Soutez"});
    b.add("SESKUPEN", "SESKUPEN.DB",
          "Nazev T50, Kod seskupeni A, Komentar M, Hraci B, Ctyrhry B, Staje B, KSport S, Stat L",
          {"Nazev", "KSport"}, {ix("IKod", {"Kod seskupeni"})});
    b.add("TYMSESK", "TYMSESK.DB",
          "TYM T45, Seskupeni L, Poznamky M, Narodnost S, Pokec B, Aktivni B, JeVSoutezi B,"
          "Derby S, Jmeno B, Kod A, Staj L, Stat L, Mesto L, Spec S",
          {"Kod"},
          {ix("ISesTym", {"TYM", "Seskupeni"}), ix("ISeskup", {"Seskupeni", "TYM"}),
           ix("ISeskupeni", {"Seskupeni"})});
    // The primary key answers where a team stands in a competition. IKodTymu serves the other
    // direction, from a team to the competitions it plays in.
    b.add("Tymy", "Tymy.DB",
          "Misto S, Pavouk S, VychSila S, VychSilaD S, VychSilaV S, KoncSila S, KoncSilaD S,"
          "KoncSilaV S, KodTymu L, Soutez L",
          {"Soutez", "KodTymu"}, {ix("IKodTymu", {"KodTymu"})});
    b.add("TymyLig", "TymyLig.DB", "KodLigy L, KodTymu L", {"KodLigy", "KodTymu"});
    // Dated names of a team (the main window's ZmenJmen).
    b.add("ZMENJMEN", "ZMENJMEN.DB", "KodTymu L, Nove T30, OdKdy D, DoKdy D", {"KodTymu", "OdKdy"});
    // The original file has `Eng` and an upgrade-added `ENG`; names ignore case here, so one column.
    b.add("NAROD", "NAROD.DB", "Narodnost T15, Kod A, Vlajka G, Zkratka T3, Eng T40, Mapa G",
          {"Kod"}, {ix("IKod", {"Kod"}), ix("IZkr", {"Zkratka"})});
    b.add("Povrchy", "Povrchy.db", "Kod A, Povrch T40, Zkratka T2, Obrazek G", {"Kod"},
          {ix("INazev", {"Povrch"})});
    b.add("Posty", "Posty.DB", "Sport S, Post T20, Zkratka T2, Kod A, Poradi S, Pozice T20",
          {"Kod"}, {ix("IKod", {"Kod"}), ix("IPoradi", {"Sport", "Poradi"})});
    // Codes are numbered within a sport, so the sport belongs to the key.
    b.add("akce", "akce.DB", "Kod S, Akce T25, KodSport S", {"KodSport", "Kod"});
    // The same Kod stands for a set score in more than one sport: seedSets stores codes 1 to 7 for
    // both 303 and 306, which the key over KodSportu and Kod allows.
    b.add("Sety", "Sety.DB", "Kod S, Dom S, Hos S, TieBreak B, KodSportu S", {"KodSportu", "Kod"});
    b.add("TRESTY", "TRESTY.DB", "Kod A, Vylouceni T30, Minut S, KodSport S",
          {"KodSport", "Vylouceni"}, {ix("IKod", {"Kod"})});
    b.add("typ_zran", "typ_zran.db", "Zraneni T40, Kod A", {"Kod"}, {ix("IZran", {"Zraneni"})});
    b.add("Hodn", "Hodn.DB",
          "Ceho S, Nazev T40, Zkratka T10, Kod A, PocitatPrumer B, Brankar B, Vzestupne B,"
          "KodSport S",
          {"KodSport", "Ceho", "Nazev"}, {ix("IKod", {"Kod"})});
    b.add("LigaBody", "LigaBody.DB", "Kod L, Misto S, Body N", {"Kod", "Misto"});
    // The all-time table of a competition: one row per team, totals, home and away.
    b.add("Historie", "Historie.db",
          "KodTymu L, Tym T40, Seskupeni L, Misto T5,"
          "ZapC S, VyhC S, VyhPC S, RemC S, ProPC S, ProC S, BoduC S, daliC L, DostaliC L, SkoreC L, UspC S,"
          "ZapD S, VyhD S, VyhPD S, RemD S, ProPD S, ProD S, BoduD S, DaliD L, DostaliD L, SkoreD L, UspD S,"
          "ZapV S, VyhV S, VyhPV S, RemV S, ProPV S, ProV S, BoduV S, DaliV L, DostaliV L, SkoreV L, UspV S",
          {"KodTymu"});
    // A team's placings over the seasons (or every season's winner), rebuilt for each view.
    b.add("UMISTENI", "UMISTENI.DB",
          "Soutez T40, Datum D, Zapasu S, Vyher S, Remiz S, Proher S, Bodu S, Pavouk S, Misto S, Tym T30,"
          "Uroven S, Sezona S, Liga S, KodSouteze L, KPovrch S",
          {"KodSouteze"});
    b.add("Bodovani", "Bodovani.db", "Bodovani T40, Kod A", {"Kod"}, {ix("IKod", {"Kod"})});
    b.add("Serial", "Serial.DB",
          "Liga L, Serial T50, Kod A, Bodovani L, Sezona S, Mitink B, Sport L, Datum D,"
          "Komentar M, Nad L, Skupina B",
          {"Kod"}, {ix("IKod", {"Kod"})});
    b.add("SerialSout", "SerialSout.db", "Kod L, Soutez L", {"Kod", "Soutez"},
          {ix("ISoutez", {"Soutez"})});
    b.add("Staje", "Staje.db", "Staj T50, Kod A, Sport L", {"Sport", "Staj"},
          {ix("IKod", {"Kod"})});
    b.add("Podobn", "Podobn.db", "Kod L, Sout L", {"Kod", "Sout"}, {ix("ISout", {"Sout"})});
    b.add("SeznPod", "SeznPod.DB", "Nazev T50, Sport L, Nezobrazit B, Kod A, Zobrazit B",
          {"Nazev", "Sport"}, {ix("IKod", {"Kod"})});
    b.add("Dupl", "Dupl.DB", "Co S, Kod1 L, Kod2 L, Puvodne B, Jazyk S, Nazev T60",
          {"Co", "Nazev", "Kod1"}, {ix("IKod", {"Co", "Kod1", "Kod2"})});
    b.add("Rozp", "Rozp.db", "Co S, PakKod L, Kod L, Datum D, Sout L, TXT T60", {"Co", "PakKod"},
          {ix("IKod", {"Co", "Kod"})});
    b.add("prekl", "prekl.db", "Co S, ID L, CZE T100, SVK T100, CRO T100, POL T100", {"Co", "ID"});
    b.add("Zmen_Naz", "Zmen_Naz.DB", "Co S, A T50, B T50, C T50, D T50, OdD D, DoD D",
          {"Co", "A", "OdD"});
    b.add("Diar", "Diar.db", "Datum D, Kod A, TXT M, Zobrazeno B", {"Datum"});
    b.add("Odkazy", "Odkazy.DB", "Co S, Kod L, ID A, Popis T50, URL T200, Default B",
          {"Co", "Kod", "ID"});
    b.add("WebLinks", "WebLinks.db", "Sout L, URL T255", {"Sout", "URL"});
    b.add("Aktual", "Aktual.DB",
          "Od D, Do D, Kod A, Soubor T50, Kdy D, Cas H, Disketa B, Internet B, Poznamka M",
          {"Kod"});
    b.add("Ukol", "Ukol.db",
          "Filtr T50, Souteze T50, TypK S, ID T50, Chci B, Analyza L, Kolik S, Kancelar S,"
          "SKursy B, KodUkol A, JakyUkol L",
          {"ID", "KodUkol"});
    b.add("Kom", "Kom.db", "ID L, L S, K M, Hide B, Kdy N", {"ID", "L"});
    b.add("Filtry", "Filtry.db", "Filtr T40, Kod A, Archiv B", {"Filtr"});
    // How the played matches that passed a filter ended, per competition and per team and venue.
    b.add("TipySout", "TipySout.DB", "Filtr L, TXT T30, T1 S, P1 N, T0 S, P0 N, T2 S, P2 N, P10 N, P02 N, Soutez L",
          {"Filtr", "Soutez"});
    b.add("TipyTymy", "TipyTymy.db",
          "TXT T30, T1 S, T0 S, T2 S, P1 N, P10 N, P0 N, P02 N, P2 N, Domaci S, Filtr L, KodTymu L",
          {"Filtr", "KodTymu", "Domaci"});
    b.add("export", "export.DB", "ID L, Z L", {"ID", "Z"});
    b.add("TenDot", "TenDot.db",
          "ID L, M S, N L, R1 L, R1m L, R2 L, R2m L, R3 L, R3m L, R8 L, R8m L, R14 L, R14m L,"
          "R12 L, R12m L, R11 L, R11m L, RV L, RVm L",
          {"ID"});

    // ---- matches and people ----
    b.add("Zapasy", "Zapasy.DB", ZapasyColumns, {"Datum", "Cas", "KodZapasu"}, zapasyIndexes());
    // Existence of the separate tennis table switches the tennis mode on.
    b.add("ZapasT", "zapast.db", ZapasyColumns, {"Datum", "Cas", "KodZapasu"}, zapasyIndexes(), D,
          OnDemand);
    // The key puts the goals of a match in time order, and Kod keeps two goals of the same moment
    // apart. A positive Cas is a time; a negative one is a number of goals without a time, so -3
    // stands for three goals. Soutez repeats what the match already knows, which lets
    // ZapisNejStrel count a competition's scorers without a join.
    b.add("Goly", "Goly.DB",
          "Zapas L, Cas S, Kod A, Jak Y1, Tym L, Strelec L, As1 L, As2 L, Soutez L, Datum D",
          {"Zapas", "Cas", "Kod"});
    b.add("SESTAVY", "SESTAVY.DB",
          "Zapas L, Kod A, Cas S, KdeJeXY S, Karty Y1, Pozice S, Hrac L, Tym L, ZaKoho L,"
          "Soutez L, Datum D, KMin S",
          {"Zapas", "Pozice", "Kod"});
    b.add("Vylouc", "Vylouc.db",
          "KodZapasu L, Hrac L, Cas S, Trest S, Doba S, Kod A, Tym L, Soutez L, Datum D",
          {"KodZapasu", "Kod"});
    b.add("RIZENO", "RIZENO.DB",
          "Zapas L, Hlavni S, Prvni S, Druhy S, Znamka N, Delegat S, Hlavni2 S", {"Zapas"});
    b.add("ROZSIR", "ROZSIR.DB", "Zapas L, Kod T1, Prvni L, Druha S, Treti S, Ctvrta L",
          {"Zapas", "Kod"});
    b.add("Ctyrhry", "Ctyrhry.DB", "KodDvojky L, Prvni L, Druhy L", {"KodDvojky"},
          {ix("IHrac1", {"Prvni"}), ix("IHrac2", {"Druhy"})});
    // The key sorts players by sport and name, and Kod at its end lets two players of the same
    // name stand side by side. Search by code goes through IKod.
    b.add("HRACI", "HRACI.DB",
          "Kod L, Prijmeni T20, Jmeno T13, Poznamka M, Petka S, Narozen S, Reprezentuje T1,"
          "Narodnost S, Pozice S, Stav T1, KodTymu L, DNarozen D, KodSport S, KPost S",
          {"KodSport", "Prijmeni", "Jmeno", "Kod"},
          {ix("IKod", {"Kod"}), ix("IKlub", {"KodTymu"})});
    // Kdy is part of the key, so a player can have several stays with the same team as long as
    // they begin on different days.
    b.add("HRALI", "HRALI.DB",
          "KodTymu L, Hrac L, Kdy D, DoKdy D, Kod A, Pozice L, Dres S", {"KodTymu", "Hrac", "Kdy"},
          {ix("IKod", {"Kod"}), ix("IHrac", {"Hrac", "Kdy"})});
    b.add("Prestupy", "Prestupy.DB",
          "Zapsano D, Kod L, Hostovani B, NaRoku S, ZaKolik L, PriAktualizaci B, OdKod L,"
          "KamKod L",
          {"Kod", "Zapsano"}, {ix("Idatum", {"Zapsano"})});
    b.add("FOTKY", "FOTKY.DB", "Kod L, Narozen D, MistoNar T20, Vaha S, Vyska S, Fotka G", {"Kod"});
    b.add("Infoteni", "Infoteni.DB",
          "KodTymu L, Levak B, Fotka G, Narozen D, Vaha S, Vyska S, MistoNar T50, Zraneni M,"
          "Podani S",
          {"KodTymu"});
    // Team details (crest, jersey, founding year, capacity, seat), one row per team.
    b.add("INFOTYM", "INFOTYM.DB", "KodTymu L, Znak G, Dres G, Zalozeni S, Divaku L, Sidlo T50", {"KodTymu"});
    b.add("Mesta", "Mesta.DB",
          "Stat L, Mesto T40, Kod A, Obyvatel L, Rozloha N, MX S, MY S, MNapis B", {"Stat", "Mesto"},
          {ix("IKod", {"Kod"})});
    // Injuries of players.
    b.add("Zraneni", "Zraneni.DB", "Hrac L, OdKdy D, DoKdy D, Zraneni S, Popis M", {"Hrac", "OdKdy"});
    b.add("ROZHODCI", "ROZHODCI.DB",
          "Prijmeni T20, Jmeno T15, Kod L, Liga L, Aktivni B, JenHlavni B, JenAsistent B",
          {"Prijmeni", "Jmeno", "Liga", "Kod"},
          {ix("IKod", {"Kod"}), ix("ILPrijmeni", {"Liga", "Prijmeni"})});
    b.add("Delegati", "Delegati.db", "ID_Delegata A, Liga S, Prijmeni T30, Jmeno T20, Aktivni B",
          {"ID_Delegata"}, {ix("ILPrijmeni", {"Liga", "Prijmeni"})});
    // The referees table's work table; keyed by person, as two people may share a name.
    b.add("TABROZ", "TABROZ.DB",
          "Rozhodci T30, Kod L, Zapasu S, ZapAsis S, Minimum N, Maximum N, Prumer N, Dom S, Rem S,"
          "Hos S, Zkdom S, Zkhos S, Ckdom S, Ckhos S, Soucet N, ZapZnamka S, ZkNaZap N, CkNaZap N,"
          "Delegat B",
          {"Kod", "Delegat"}, {ix("IKod", {"Kod"})});
    b.add("REPREZ", "REPREZ.DB", "Hrac L, Tym L, Pozice S", {"Tym", "Hrac"});
    b.add("Kadr", "Kadr.DB", "Hrac L, Tym L, Soutez L", {"Soutez", "Tym", "Hrac"},
          {ix("IST", {"Soutez", "Tym"})});
    b.add("SestKola", "SestKola.db", "Kolo S, Pozice S, Hrac L, Datum D, Soutez L",
          {"Soutez", "Kolo", "Pozice"}, {ix("ISHrac", {"Soutez", "Hrac", "Kolo"})});
    b.add("SeznVysl", "SeznVysl.db", "Soutez L, Kdy N, Kod A", {"Kod"});
    b.add("TabHrac", "TabHrac.db", "Co S, Zapas L, Hrac L, Tym L, Kolik N",
          {"Co", "Zapas", "Tym", "Hrac"});
    b.add("STabHrac", "STabHrac.db",
          "Soutez L, Aktivni B, JeToPrumer B, Co L, SKod L, Ceho S", {"Soutez", "Ceho", "Co"});
    b.add("zmeny", "zmeny.db",
          "Soutez L, Zapas L, KdyUdaj N, KdyKurs N, Vymazano B, Pridano B, ZmenaKdy B,"
          "ZmenaJinak B, PuvodneKdy N, ZmenaVysledek B, KdyVysledek N",
          {"Soutez", "Zapas"});

    // ---- standings, ladders ----
    b.add("SeznTab", "SeznTab.db", "KodSouteze L, Datum D, Kod A, Kolo S, UpravaKdy N",
          {"KodSouteze", "Datum"});
    b.add("TabDat", "TabDat.db", "Kod L, KodTymu L, Poradi S, Bodu S", {"Kod", "KodTymu"});
    b.add("PorTym", "PorTym.DB",
          "Soutez L, Tym L, CDali S, CDostali S, CMisto S, CZapasu S, CBodu S, CVyher S, CRemiz S,"
          "CProher S, CVyherP S, CProherP S, DDali S, DDostali S, DMisto S, DBodu S, DVyher S,"
          "DRemiz S, DProher S, DVyherP S, DProherP S, VDali S, VDostali S, VMisto S, VBodu S,"
          "VVyher S, VRemiz S, VProher S, VVyherP S, VProherP S, DZapasu S, VZapasu S",
          {"Soutez", "Tym"});
    b.add("Poradi", "Poradi.db",
          "Soutez L, KodTymu L, Misto S, Body N, Vysledek T20, Staj L, Poznamka M, Vysl N",
          {"Soutez", "KodTymu"}, {ix("IMisto", {"Soutez", "Misto"})});
    b.add("NaVic", "NaVic.db",
          "Soutez L, Tym L, Zapasu S, Vyher S, Proher S, Dali S, Dostali S, Bodu S, Poradi S,"
          "Remiz S",
          {"Soutez", "Tym"});
    b.add("SoutSpoc", "SoutSpoc.db",
          "Zapasu S, GoluDom L, GoluHos L, Remiz L, NejRozdilKod L, NejGoluKod L, NejVyslPocet S,"
          "NejVyslDom S, NejVyslHos S, Spocteno N, NejRozdil S, NejGolu S, Soutez L",
          {"Soutez"});
    // One row per competition. UpravaKdy is a copy of the competition's own stamp at the time of
    // counting; when the two differ, NejStrelec has the row rebuilt.
    b.add("NejStrel", "NejStrel.db", "Soutez L, Hrac L, Kolik S, UpravaKdy N", {"Soutez"});
    b.add("SERIE", "SERIE.DB",
          "Datum D, Zapasu S, Vyher S, VyherM S, NeProher S, NeProherM S, Remiz S, RemizM S,"
          "NeRemiz S, NeRemizM S, NeVyher S, NeVyherM S, Proher S, ProherM S, DZapasu S, DVyher S,"
          "DVyherM S, DNeProher S, DNeProherM S, DRemiz S, DRemizM S, DNeRemiz S, DNeRemizM S,"
          "DNeVyher S, DNeVyherM S, DProher S, DProherM S, VZapasu S, VVyher S, VVyherM S,"
          "VNeProher S, VNeProherM S, VRemiz S, VRemizM S, VNeRemiz S, VNeRemizM S, VNeVyher S,"
          "VNeVyherM S, VProher S, VProherM S, Celkem S, DCelkem S, VCelkem S, KodTymu L,"
          "KodSport S, Pom S",
          {"Datum", "KodTymu", "KodSport", "Pom"});
    b.add("ZebrDat", "ZebrDat.db", "Kod L, Datum D, Serie A", {"Kod", "Datum"},
          {ix("ISerie", {"Serie"})});
    // Jmeno is a calculated field of the component, not a column.
    b.add("Zebricek", "Zebricek.db", "Poradi S, Body N, KodTymu L, Serie L", {"Serie", "KodTymu"},
          {ix("ITym", {"KodTymu"}), ix("IPoradi", {"Serie", "Poradi"}, true)});
    b.add("SeznZebr", "SeznZebr.DB", "Liga S, Kod A, Nazev T30", {"Kod"},
          {ix("IKod", {"Kod"}), ix("INazev", {"Nazev"}), ix("ILiga", {"Liga"})});
    b.add("specs", "specs.DB",
          "Soutez L, Tym L, Udaj S, Cast S, C0 S, C1 S, C2 S, T0 S, T1 S, T2 S, M0 S, M1 S, M2 S",
          {"Soutez", "Tym", "Udaj", "Cast"});

    // ---- bookmakers and odds ----
    b.add("Kancelare", "Kancelare.db",
          "Kancelar T100, Kod A, K102 B, ManPopl S, Nezobrazit B, Nenacitat B, Stat T3,"
          "Poradi S, NeNavyseni B, NeAnalyza B, Sazim B",
          {"Kod"}, {ix("IKod", {"Kod"}), ix("IPoradi", {"Poradi"})});
    // Default is a reserved word in SQL, so statements on this table must quote the name, as
    // seedOddsTypes does.
    b.add("TypKurz", "TypKurz.DB", "TypKurzu T30, Kod A, Default B, Special B, Komentar T80",
          {"Kod"}, {ix("IKod", {"Kod"})});
    // Column names such as 1 or 02 begin with a digit, so they need quotes in SQL text.
    b.add("Kursy", "Kursy.DB",
          "1 N, 10 N, 0 N, 02 N, 2 N, Kod A, Kancelar S, KodSport S, K12 N",
          {"KodSport", "Kancelar", "1", "10", "0", "02", "2", "Kod"}, {ix("IKod", {"Kod"})});
    // Existence of the compact odds table switches the odds lookups to it.
    b.add("Kurs", "Kurs.DB", "1 N, 10 N, 0 N, 02 N, 2 N, K12 N, Kod A",
          {"1", "10", "0", "02", "2", "K12"}, {ix("IKod", {"Kod"})}, D, OnDemand);
    // Kdy closes the key, so the odds of one match, bookmaker and type can be kept for several
    // moments, standing in time order.
    b.add("KursZap", "KursZap.DB", "Zapas L, Kancelar S, Kurs L, Typ S, Kdy N",
          {"Zapas", "Kancelar", "Typ", "Kdy"});
    // The four odds archives exist together or not at all; the archive move creates them.
    b.add("KursZapOLD", "KursZapOLD.DB", "Zapas L, Kancelar S, Typ S, Kdy N, Kurs L",
          {"Zapas", "Kancelar", "Typ", "Kdy"}, {}, D, OnDemand);
    // One row per match and bookmaker. CislaUdOLD below repeats the columns and the key, so a
    // change to one belongs in both.
    b.add("CislaUd", "CislaUd.db", "Zapas L, Kancelar S, Cislo S, D L, AKU S, Vklad S",
          {"Zapas", "Kancelar"});
    b.add("CislaUdOLD", "CislaUdOLD.DB", "Zapas L, Kancelar S, Cislo S, D L, AKU S, Vklad S",
          {"Zapas", "Kancelar"}, {}, D, OnDemand);
    b.add("CisUd", "CisUd.DB",
          "Zapas L, Kancelar S, Typ S, Kod T6, D L, AKU S, Vklad S, Detail T12",
          {"Zapas", "Kancelar", "Typ"});
    b.add("CisUdOLD", "CisUdOLD.DB",
          "Zapas L, Kancelar S, Typ S, Kod T6, D L, AKU S, Vklad S, Detail T12",
          {"Zapas", "Kancelar", "Typ"}, {}, D, OnDemand);
    // SpKursOLD holds the same columns in a slightly different order, so rows should be copied
    // between the two by column name and not by position.
    b.add("SpKurs", "SpKurs.DB",
          "Zapas L, Kancelar S, Typ S, Tip S, Kdy N, Kurs N, Kod T5, Koment T12, D L, IDK T20,"
          "TipS T10",
          {"Zapas", "Kancelar", "Typ", "Tip", "Kdy"}, {ix("IKancl", {"Kancelar", "Kdy"})});
    b.add("SpKursOLD", "SpKursOLD.DB",
          "Zapas L, Kancelar S, Typ S, Tip S, Kdy N, Kod T5, Kurs N, Koment T12, D L, IDK T20,"
          "TipS T10",
          {"Zapas", "Kancelar", "Typ", "Tip", "Kdy"}, {}, D, OnDemand);
    b.add("SpKN", "SpKN.DB",
          "Desc T100, ID A, Typ S, T1 T5, T2 T5, T3 T5, T4 T5, T5 T5, T6 T5", {"Desc"});
    b.add("SpKS", "SpKS.DB",
          "Datum D, Sport L, Soutez L, Kancl S, IDNabidka L, Desc1 T30, Desc2 T30, Kod T5, Dom L,"
          "Hos L, K1 N, K0 N, K2 N, K10 N, K02 N, K12 N, Cas H, Kdy N, IK1 T10, ID1 T10, IK0 T10,"
          "ID0 T10, IK2 T10, ID2 T10, IK10 T10, ID10 T10, IK02 T10, ID02 T10, IK12 T10, ID12 T10,"
          "Inc A",
          {"Datum", "Sport", "Soutez", "Kancl", "IDNabidka", "Desc1", "Desc2"});
    b.add("IDK", "IDK.DB",
          "Zapas L, Kancelar S, Sazka S, Datum D, K1 T20, K10 T20, K0 T20, K02 T20, K2 T20,"
          "K12 T20, ID T20, ID1 T20, ID2 T20",
          {"Zapas", "Kancelar", "Sazka"});

    // ---- tips ----
    b.add("UserT", "UserT.db",
          "Sablona S, Zapas L, Tip T2, Vyslo B, Sazka S, U L, D L, H L, S L, Dat D, Odehrano B,"
          "K M, Hodn S, NeOdeslat B, Odeslano B, Kurs N",
          {"U", "Sablona", "Zapas", "Sazka"},
          {ix("IU", {"U", "Dat"}), ix("IDat", {"Dat", "U"}), ix("ISout", {"S", "U"}),
           ix("ID", {"D", "U"}), ix("IH", {"H", "U"}), ix("IZ", {"Zapas"})});
    // The sport's settings stand together in primary order (the default-setting lookup walks them).
    b.add("NastTip", "NastTip.DB", nastTipColumns(), {"Sport", "Kod"}, {ix("IKod", {"Kod"})});
    // TipVse and TipVseA take their columns from one constant, so a new column reaches both. Their
    // first three indexes agree as well; the saved copy adds IAnalyza, which gathers the rows of
    // one analysis.
    b.add("TipVse", "TipVse.DB", TipVseColumns, {"Soutez", "Datum", "Pom", "Kod"},
          {ix("IKodZapasu", {"KodZapasu"}), ix("ISA", {"KodZapasu", "IDAnalyzy"}),
           ix("ISAP", {"Soutez", "IDAnalyzy", "Pom"})});
    // Rows of the saved analyses; the offer component reads it with the columns of TipVse.
    b.add("TipVseA", "TipVseA.DB", TipVseColumns, {"Soutez", "Datum", "Pom", "Kod"},
          {ix("IKodZapasu", {"KodZapasu"}), ix("ISA", {"KodZapasu", "IDAnalyzy"}),
           ix("ISAP", {"Soutez", "IDAnalyzy", "Pom"}), ix("IAnalyza", {"IDAnalyzy"})});
    // Team sets of the offer's filter (1, 2 balances per season; 99 to 102 team lists) and the
    // matches the user hid in the offer; the offer creates them.
    b.add("St", "St.db", "T S, TT L, S L", {"T", "TT", "S"}, {}, D, OnDemand);
    b.add("GHidden", "ghidden.db", "ID L", {"ID"}, {}, D, OnDemand);
    b.add("UspSoutez", "UspSoutez.DB",
          "Soutez L, NastTip L, VseUsp S, VseNeusp S, VsePro S, Usp1 S, NeUsp1 S, Pro1 S,"
          "Usp10 S, NeUsp10 S, Pro10 S, Usp0 S, NeUsp0 S, Pro0 S, Usp02 S, NeUsp02 S, Pro02 S,"
          "Usp2 S, NeUsp2 S, Pro2 S, Usp12 S, NeUsp12 S, Pro12 S, Zapasu S, Tipnuto S, Pro S",
          {"Soutez", "NastTip"});
    // The tipping window's round list (page "Kolejka"); rebuilt by every run, emptied at close.
    b.add("TipKolo", "TIPKOLO.DB",
          "Datum D, Domaci T30, Hoste T30, Prognoza S, Tip T2, AbsProgn S, Vyslo T3, VasTip T2, VysloVam T3,"
          "GoluDOmaci S, GoluHoste T6, KodZapasu L, Cislo A, KD L, KH L",
          {"Cislo"});
    // The quick round entry's rows, in the order they were appended (Poradi); emptied before
    // each fill and at close.
    b.add("ZadKola", "ZADKOLA.DB",
          "Soutez T25, Datum D, Dom T50, Hos T50, GoluDomaci S, GoluH T5, Domaci L, Hoste L, KodZap L,"
          "Kolo S, KodSouteze L, Poradi A",
          {"Poradi"}, {ix("ISoutez", {"Soutez"})});
    b.add("TipyWeb", "TipyWeb.db",
          "S L, Z L, T S, D L, Q1 L, Q0 L, Q2 L, Q10 L, Q02 L, Q12 L, K L, H L, Kdy N",
          {"S", "Z", "T"}, {ix("IZ", {"Z", "T"}), ix("IKdy", {"Kdy"})});
    // Aktualni is a calculated field of the component.
    b.add("Uziv", "Uziv.db",
          "ID L, Name T50, Ignor B, Sledovat B, Kdy N, KdyNacteno N, Usp S, Z S, A S, Ceka S,"
          "SK N, BB L",
          {"ID"}, {ix("IName", {"Name"})});
    b.add("sktipu", "sktipu.db", "SkupinaTipu T50, ID A, Komentar M, U L", {"SkupinaTipu"},
          {ix("IU", {"U"})});
    // The tipping window's gathered matches of the home team, the away team, the pair and one
    // opponent; Kod is the reading order (header rows stand before the rows they head). A
    // second window instance makes its own copies from these definitions.
    b.add("Dom", "Dom.DB", TipWorkColumns, {"Kod"}).def.sizeChecks = false;
    // The size checks are switched off through the reference add returns, in the same statement,
    // before the next add can move the list. The flag also enters the hash in schemaStamp, so
    // changing it makes an existing folder be checked again.
    b.add("Hos", "Hos.DB", TipWorkColumns, {"Kod"}).def.sizeChecks = false;
    b.add("Spolu", "Spolu.DB", TipWorkColumns, {"Kod"}).def.sizeChecks = false;
    b.add("Souper", "Souper.DB", TipWorkColumns, {"Kod"}).def.sizeChecks = false;
    b.add("ZapTip", "ZapTip.db",
          "Zapas L, TypSazky S, S L, D L, T1 L, T2 L, T3 L, T4 L, T5 L, T6 L, Dat D",
          {"Zapas", "TypSazky"}, {ix("IS", {"S"})});
    b.add("UlozeneAnalyzy", "UlozeneAnalyzy.db",
          "UlozenaAnalyza T128, Datum D, KodAnalyzy A, Filtr T128, Souteze T128, OdKdy D,"
          "DoKdy D, TypK L",
          {"UlozenaAnalyza", "Datum", "KodAnalyzy"});

    // ---- tickets (tickets folder) ----
    b.add("TIKSERIE", "TIKSERIE.DB", "KodSerie A, Nazev T30, Heslo T15, HesloZaznam M", {"KodSerie"}, {}, T);
    // As in nastTipColumns, the text ends without a comma and the loop brings its own.
    QString tikety = QStringLiteral(
        "Kancelar S, MP N, RK L, Sazka S, AKU10 S, AKU11 S, AKU12 S, AKU13 S, AKU14 S, AKU15 S,"
        "AKU16 S, KODTIKETU A, Serie L, DatumPodani D, KURS N, KOLIKVYSLO S, KOLIKNEVYSLO S,"
        "POCETUDALOSTI S, VKLAD L, ZISK N, Zapasy B, KOMBINATOR B, BONIFIKACE N, POZNAMKA M,"
        "TypTiketu S, VVklad S, KolikT S, NVklad N");
    // Adds A1 to A16. The numbers start at 1, so the bound is inclusive.
    for (int i = 1; i <= 16; ++i)
        tikety += QStringLiteral(", A%1 N").arg(i);
    b.add("Tikety", "Tikety.DB", tikety, {"KODTIKETU"}, {ix("ISeDatum", {"Serie", "DatumPodani"})}, T);
    // ITiket and ITike share their first two fields; ITiket orders further by CISLOUDALOSTI. The
    // final argument T puts the table in the tickets folder.
    b.add("TikZapas", "TikZapas.DB",
          "CISLOUDALOSTI T5, KODZAPASU L, KURS N, DOMACI T30, HOSTE T30, KodD L, KodH L,"
          "KODUDALOSTI A, ZTIKETU L, SOUTEZ L, KONSTANTA B, STAV T1, DATUM D, ODAKO S, PGolu T5,"
          "TypSazky L, OznaceniZap T2, Cas H, Tip T10, Send B",
          {"KODUDALOSTI"},
          {ix("ITiket", {"ZTIKETU", "OznaceniZap", "CISLOUDALOSTI"}),
           ix("ITike", {"ZTIKETU", "OznaceniZap"}), ix("IKurs", {"ZTIKETU", "KURS"}),
           ix("ICas", {"ZTIKETU", "DATUM", "Cas"}), ix("IDatum", {"DATUM"})},
          T);
    // The catalogue of bet systems, the places of their columns and the column stakes of a
    // catalogue-system ticket.
    b.add("Rozpis", "Rozpis.db", "Rozpis T50, Kod A, PocetSP S, Popis M, AKO S, Garance S, Sloupcu S", {"Kod"},
          {ix("IRozpis", {"PocetSP", "AKO", "Garance"})}, T);
    // The empty braces stand for no indexes. They are needed to reach the folder argument that
    // follows them.
    b.add("RSl", "RSl.DB", "IDRozp L, Sloupec S, SP S", {"IDRozp", "Sloupec", "SP"}, {}, T);
    b.add("rv", "rv.db", "KodT L, Sl S, Vklad L, SK S, Kurs N, NVklad N", {"KodT", "Sl"}, {}, T);
    b.add("vsazeno", "vsazeno.DB",
          "SK L, Datum D, Cas H, Tiket L, Stav L, Vklad L, Kurs N, DoKdy D, BN L, SN L, Vyhra N,"
          "Zisk N, Druh L, Pom L, Param T32, Sloupcu S, DoCas H",
          {"SK", "Datum", "Cas", "Tiket"}, {}, T);

    // ---- the index catalogue itself ----
    b.add(IndexCatalogueTable, "vytvor.db",
          "Adresar T20, Soubor T40, Primarni T50, NPrvni T20, Prvni T50, NDruhy T20, Druhy T50,"
          "NTreti T20, Treti T50, NCtvrty T20, Ctvrty T50, NPaty T20, Paty T50, NSesty T20,"
          "Sesty T50",
          {"Adresar", "Soubor"});

    return b.tables;
}

}  // namespace

// Opens the column parser to callers outside this unit; it throws on a text it does not
// understand, just as the schema itself does.
ColumnDef ParseSchemaColumn(const QString& columnText) { return parseColumnText(columnText); }

const QList<TSchemaTable>& SchemaTables()
{
    // Built on the first call and kept until the program ends, so references and pointers into the
    // list stay valid. If a definition is wrong, buildSchema throws out of this call, nothing is
    // stored, and the next call tries again.
    static const QList<TSchemaTable> tables = buildSchema();
    return tables;
}

const TSchemaTable* FindSchemaTable(const QString& name)
{
    // Each table is entered twice, under its name and under its file name, both in lower case:
    // ZapasT is found as "zapast" and as "zapast.db". The values are positions in the list of
    // SchemaTables.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const auto& t = SchemaTables();
        for (int i = 0; i < t.size(); ++i) {
            h.insert(t[i].def.name.toLower(), i);
            h.insert(t[i].soubor.toLower(), i);
        }
        return h;
    }();
    // Blanks around the name and its case do not matter. A name without a dot that is not found is
    // tried once more as a file, so "vytvor" can reach the table stored in vytvor.db. The result
    // is null for an unknown name, and callers have to test it.
    QString key = name.trimmed().toLower();
    auto it = byName.constFind(key);
    if (it == byName.constEnd() && !key.contains(QLatin1Char('.')))
        it = byName.constFind(key + QLatin1String(".db"));
    return it == byName.constEnd() ? nullptr : &SchemaTables()[it.value()];
}

const TableDef& SchemaDef(const QString& name)
{
    // For callers that cannot go on without the definition: an unknown name throws NoSuchTable
    // where FindSchemaTable would return null.
    const TSchemaTable* t = FindSchemaTable(name);
    if (!t)
        throw zdb::DbError(zdb::DbError::NoSuchTable,
                           QStringLiteral("Tabulka %1 není ve schématu programu.").arg(name));
    return t->def;
}

void EnsureSchemaTable(zdb::Database& db, const QString& name)
{
    // This is how an on-demand table comes into being, because CompleteDatabase passes over those
    // that do not exist yet.
    db.ensureTable(SchemaDef(name));
}

namespace {

// Everything of the definition is there already (the usual case when a folder is opened), its
// size checks included.
bool upToDate(const zdb::Database& db, const TableDef& def)
{
    // Looks for what is missing, by name: columns, a primary key where one is wanted, and indexes.
    // Additional columns in the file do not count against it, and a column of the right name is
    // taken as present whatever its type.
    const TableDef* have = db.definition(def.name);
    if (!have)
        return false;
    for (const ColumnDef& c : def.columns)
        if (!have->column(c.name))
            return false;
    if (!def.primaryKey.isEmpty() && have->primaryKey.isEmpty())
        return false;
    for (const zdb::IndexDef& i : def.indexes)
        if (!have->index(i.name))
            return false;
    // Two more reasons to call ensureTable although nothing is missing: a stored index that the
    // database layer holds redundant for this definition, and size checks that differ from the
    // current ones.
    return !db.redundantIndexStored(def) && zdb::sizeTriggersCurrent(db, def);
}

// Everything CompleteDatabase reads of the program's tables of one folder, hashed: a file
// found complete against it needs no look at its tables while its schema stays as it was.
QByteArray schemaStamp(TSchemaFolder folder)
{
    // SchemaRules comes first, so raising that number makes existing stamps stale even when no
    // table has changed. The folder number keeps the stamps of the two folders apart.
    QByteArray text = "rules " + QByteArray::number(zdb::Database::SchemaRules) + " folder "
                      + QByteArray::number(int(folder));
    for (const TSchemaTable& t : SchemaTables()) {
        // Tables of the other folder stay out of the text: a new ticket column does not make the
        // data folder go through its tables again.
        if (t.folder != folder)
            continue;
        const TableDef& d = t.def;
        text += "\ntable " + d.name.toUtf8() + ' ' + QByteArray::number(int(t.create)) + ' '
                + QByteArray::number(d.sizeChecks) + " pk " + d.primaryKey.join(QLatin1Char(',')).toUtf8();
        // Names, types and sizes go in as text, so a column added, renamed, resized or moved gives
        // another hash. Something new that CompleteDatabase comes to depend on has to be added to
        // this text too, or folders already stamped will not notice it.
        for (const ColumnDef& c : d.columns)
            text += "\n col " + c.name.toUtf8() + ' ' + QByteArray::number(int(c.type)) + ' ' + QByteArray::number(c.size);
        for (const zdb::IndexDef& i : d.indexes)
            text += "\n idx " + i.name.toUtf8() + ' ' + i.fields.join(QLatin1Char(',')).toUtf8() + ' '
                    + QByteArray::number(i.caseInsensitive) + QByteArray::number(i.descending) + QByteArray::number(i.unique);
        // The size checks as ensureTable writes them: a program that writes them otherwise checks again.
        for (const QString& trigger : zdb::sizeTriggerSql(d.name, d))
            text += "\n trigger " + trigger.toUtf8();
    }
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

}  // namespace

bool SchemaTableComplete(const zdb::Database& db, const QString& name)
{
    // Compares the table itself and does not consult the stamp. A name outside the schema throws,
    // through SchemaDef.
    return upToDate(db, SchemaDef(name));
}

// Brings the tables of one folder up to the schema. Safe to call at each opening of the folder:
// with a matching stamp it returns at once, otherwise it touches just the tables that lack
// something.
void CompleteDatabase(zdb::Database& db, TSchemaFolder folder)
{
    // Reading every table's definition is most of the time a folder takes to open.
    static const QByteArray stamps[] = {schemaStamp(TSchemaFolder::Data), schemaStamp(TSchemaFolder::Tikety)};
    // The position must follow the order of `stamps`, Data first and Tikety second. The hashes are
    // computed once in a run of the program.
    const QByteArray& stamp = stamps[folder == TSchemaFolder::Data ? 0 : 1];
    if (db.schemaStampHolds(stamp))
        return;
    for (const TSchemaTable& t : SchemaTables()) {
        if (t.folder != folder)
            continue;
        // An absent on-demand table stays absent, since for some of them mere existence switches a
        // mode on. One that does exist is completed like any other.
        if (t.create == TSchemaCreate::OnDemand && !db.tableExists(t.def.name))
            continue;
        // The per-sport odds table is gone for good once the compact one replaced it.
        if (t.def.name == QLatin1String("Kursy") && db.tableExists(QStringLiteral("Kurs")))
            continue;
        // upToDate only reads, so a table that already fits is not handed to ensureTable at all.
        if (!upToDate(db, t.def))
            db.ensureTable(t.def);
    }
    // Written last, after the whole loop has passed. If a table throws, the new stamp is not
    // stored and the next opening checks the folder again.
    db.writeSchemaStamp(stamp);
}

// Rewrites the catalogue from the schema, one row per table with its folder, file, primary key and
// up to six indexes. The rows of both folders go into the data database.
void FillIndexCatalogue(zdb::Database& data)
{
    // The table is ensured first because the DELETE below needs it to exist.
    data.ensureTable(SchemaDef(QString::fromLatin1(IndexCatalogueTable)));
    static const char* const nameCols[] = {"NPrvni", "NDruhy", "NTreti", "NCtvrty", "NPaty", "NSesty"};
    static const char* const fieldCols[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty", "Sesty"};

    // Deleting and refilling share one transaction, so the emptied catalogue is not committed
    // without its new rows. InstallDatabase calls this inside a transaction of its own, so
    // zdb::Transaction has to allow nesting.
    zdb::Transaction tx(data);
    data.exec(QStringLiteral("DELETE FROM ") + zdb::Database::quoted(QString::fromLatin1(IndexCatalogueTable)));

    QString sql = QStringLiteral("INSERT INTO %1 (Adresar, Soubor, Primarni")
                      .arg(zdb::Database::quoted(QString::fromLatin1(IndexCatalogueTable)));
    // Names and field lists alternate, NPrvni, Prvni, NDruhy, Druhy and so on. The values below
    // are appended in the same order.
    for (int i = 0; i < 6; ++i)
        sql += QStringLiteral(", %1, %2").arg(QLatin1String(nameCols[i]), QLatin1String(fieldCols[i]));
    sql += QStringLiteral(") VALUES (?, ?, ?");
    // Twelve marks for the six pairs; with the three fixed columns a row takes 15 values.
    for (int i = 0; i < 12; ++i)
        sql += QStringLiteral(", ?");
    sql += QLatin1Char(')');

    for (const TSchemaTable& t : SchemaTables()) {
        const QString file = t.soubor.toLower();
        // These share the rows of their twins (kursy.db, tipvse.db); the catalogue has no row of its own.
        if (file == QLatin1String("kurs.db") || file == QLatin1String("tipvsea.db") ||
            file == QLatin1String("vytvor.db"))
            continue;
        // The catalogue has columns for six indexes, and Souteze and UserT already use all six. A
        // seventh stops a debug build here; in a release build, where the assertion is not
        // compiled in, the loop below would leave it out of the row.
        Q_ASSERT(t.def.indexes.size() <= 6);
        QVariantList p;
        // Key fields are joined with semicolons: the primary key of Zapasy becomes
        // "Datum;Cas;KodZapasu".
        p << (t.folder == TSchemaFolder::Tikety ? QStringLiteral("\\tikety") : QStringLiteral("\\data"))
          << file << t.def.primaryKey.join(QLatin1Char(';'));
        // Runs to six whatever the table has, filling unused pairs with null texts, so the number
        // of values matches the 15 marks.
        for (int i = 0; i < 6; ++i) {
            if (i < t.def.indexes.size())
                p << t.def.indexes[i].name << t.def.indexes[i].fields.join(QLatin1Char(';'));
            else
                p << QString() << QString();
        }
        data.exec(sql, p);
    }
    tx.commit();
}

namespace {

// One line of the sports list. The fields carry what differs freely from sport to sport; the
// remaining columns of SPORTY are derived from them or from the code in seedSports.
struct SportSeed {
    int kod;
    const char* nazev;
    bool remiza, prostredi, prodlouzeni, penalty;
    // A `casti` of 2 or more also switches Polocasy on in seedSports. `zobrazit` is the display
    // order, so its values should stay distinct.
    int casti, doba, zaVyhru, zobrazit;
    // The two are not the same thing: volleyball has `sety` without `hraci` and is therefore still
    // treated as a team sport.
    bool sety, hraci;   // tennis and other set sports
};

// The sports the program knows by code. Display order as the data-file upgrade gives it.
const SportSeed Sports[] = {
    {300, "Basketbal", false, true, true, false, 4, 48, 2, 3, false, false},
    {301, "Fotbal", true, true, true, true, 2, 90, 3, 1, false, false},
    {302, "Hokej", true, true, true, true, 3, 60, 3, 2, false, false},
    {303, "Tenis - muži", false, false, false, false, 0, 0, 1, 12, true, true},
    {305, "Baseball", false, true, true, false, 0, 0, 2, 4, false, false},
    {306, "Tenis - ženy", false, false, false, false, 0, 0, 1, 11, true, true},
    {307, "Volejbal", false, true, false, false, 0, 0, 3, 6, true, false},
    {308, "Házená", true, true, true, true, 2, 60, 2, 5, false, false},
};

bool isTennis(int sport) { return sport == 303 || sport == 306; }

void seedSports(zdb::Database& db)
{
    // A sport whose code is already there is left as it stands, so repeated runs add nothing and
    // keep changed rows. For the same reason, a value altered in the list does not reach a
    // database that already has the sport.
    for (const SportSeed& s : Sports) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM SPORTY WHERE Kod = ?"), {s.kod}).isValid())
            continue;
        // `tennis` goes by the code, `team` by the `hraci` flag. For 301 this gives Strelci and
        // Sestavy true and Dotace false; for 303 it is the other way round.
        const bool tennis = isTennis(s.kod);
        const bool team = !s.hraci;
        // The 30 values stand in the order of the 30 column names, so a new column needs its name,
        // its mark and its value at matching places. Kod is written explicitly although the column
        // numbers itself, because the program tests for these very codes.
        db.exec(QStringLiteral(
                    "INSERT INTO SPORTY (Kod, Sport, Remiza, Tipovat, JenPlayOff, Prostredi,"
                    " Prodlouzeni, PlayOff, Casti, Doba, Karty, Penalty, Strelci, Sestavy,"
                    " Vylouceni, Sety, Dotace, Rozhodci, Polocasy, NasazujeSe, BilyText, Hraci,"
                    " ZaVyhru, AktVse, Nezobrazit, NeZapasy, DleDatumu, Mitinky, Povrchy, Zobrazit)"
                    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {s.kod, QString::fromUtf8(s.nazev), s.remiza, true, false, s.prostredi,
                 s.prodlouzeni, true, s.casti, s.doba, s.kod == 301 || s.kod == 308,
                 s.penalty, team, team, s.kod == 302 || s.kod == 308, s.sety, tennis,
                 s.kod == 301 || s.kod == 302, s.casti >= 2, tennis, false, s.hraci, s.zaVyhru,
                 tennis, false, false, tennis, false, tennis, s.zobrazit});
    }
}

// Set scores of the tennis sports: code 1 = 6-4, code 2 = 7-6 after a tie-break, then the other
// usual sets. Only the winner-first orientation is stored; the loser's view is code + 128.
void seedSets(zdb::Database& db)
{
    struct SetSeed { int kod, dom, hos; bool tieBreak; };
    // The codes are the identity of a set score, and rows already present are not rewritten. New
    // scores should therefore take new codes and not reuse one of these.
    static const SetSeed sets[] = {
        {1, 6, 4, false}, {2, 7, 6, true}, {3, 6, 0, false}, {4, 6, 1, false},
        {5, 6, 2, false}, {6, 6, 3, false}, {7, 7, 5, false},
    };
    // The same seven sets are stored for each of the two tennis sports, 14 rows in an empty table.
    // Each row is tested by sport and code, so a partly filled table gets just what it lacks.
    for (int sport : {303, 306}) {
        for (const SetSeed& s : sets) {
            if (db.scalar(QStringLiteral("SELECT 1 FROM Sety WHERE KodSportu = ? AND Kod = ?"),
                          {sport, s.kod}).isValid())
                continue;
            db.exec(QStringLiteral(
                        "INSERT INTO Sety (KodSportu, Kod, Dom, Hos, TieBreak) VALUES (?,?,?,?,?)"),
                    {sport, s.kod, s.dom, s.hos, s.tieBreak});
        }
    }
}

// Code 1 is the default odds type: odds type 0 stands for it everywhere.
void seedOddsTypes(zdb::Database& db)
{
    // Three cases in turn: a default type exists and nothing is done; type 1 exists without the
    // mark and receives it; there is no type 1 and it is inserted as the default. A default chosen
    // under another code is thus respected.
    if (db.scalar(QStringLiteral("SELECT 1 FROM TypKurz WHERE \"Default\" <> 0")).isValid())
        return;
    if (db.scalar(QStringLiteral("SELECT 1 FROM TypKurz WHERE Kod = 1")).isValid()) {
        db.exec(QStringLiteral("UPDATE TypKurz SET \"Default\" = 1 WHERE Kod = 1"));
        return;
    }
    db.exec(QStringLiteral(
                "INSERT INTO TypKurz (Kod, TypKurzu, \"Default\", Special) VALUES (1, ?, 1, 0)"),
            {QStringLiteral("Základní")});
}

// One default tip setting per sport ("výchozí" marks the default), with the values the sport
// window gives a new setting; the tennis sports use the tennis model.
void seedTipSettings(zdb::Database& db)
{
    // For each letter the values of its Domaci, Hoste and Golu columns: class A takes 16, 6 and 4,
    // class Z takes 5, 17 and -4. The letters have to be those nastTipColumns creates, or the
    // INSERT names a column that does not exist.
    struct Cls { const char* c; int dom, hos, golu; };
    static const Cls classes[] = {{"A", 16, 6, 4}, {"B", 15, 7, 3}, {"C", 14, 8, 2},
                                  {"D", 13, 9, 1}, {"R", 10, 12, 0}, {"V", 8, 14, -1},
                                  {"X", 7, 15, -2}, {"Y", 6, 16, -3}, {"Z", 5, 17, -4}};
    // Names such as 1Zapas begin with a digit and are therefore quoted.
    QString cols = QStringLiteral(
        "Kod, Sport, Nazev, Testovat, Tenis, Mez, MezPro1, MezPro2, KolBezRozdilu, \"1Zapas\","
        " \"2Zapas\", \"3Zapas\", \"4Zapas\", \"5Zapas\", Bilance, PodilDV, Korekce");
    // 17 marks for the 17 fixed columns; the loop adds three for each of the nine classes, 44 in
    // all.
    QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");
    for (const Cls& c : classes) {
        cols += QStringLiteral(", %1Domaci, %1Hoste, %1Golu").arg(QLatin1String(c.c));
        marks += QStringLiteral(",?,?,?");
    }
    const QString sql = QStringLiteral("INSERT INTO NastTip (%1) VALUES (%2)").arg(cols, marks);
    for (const SportSeed& s : Sports) {
        // One setting of any name is enough for the sport to be skipped, so a user's own settings
        // are not joined by a second default.
        if (db.scalar(QStringLiteral("SELECT 1 FROM NastTip WHERE Sport = ?"), {s.kod}).isValid())
            continue;
        // Raw inserts name the autoincrement value themselves.
        const int kod = db.scalar(QStringLiteral("SELECT coalesce(max(Kod), 0) + 1 FROM NastTip")).toInt();
        // The values follow the order of `cols`: after the two codes, the name and two flags come
        // Mez 20, MezPro1 40, MezPro2 -45 and KolBezRozdilu 3, then 5 down to 1 for 1Zapas to
        // 5Zapas, and last Bilance 5, PodilDV 50 and Korekce 0. The code is read anew for each
        // sport, so an empty table gets 1 to 8.
        QVariantList p{kod, s.kod, QStringLiteral("Standard - výchozí"), false, isTennis(s.kod),
                       20, 40, -45, 3, 5, 4, 3, 2, 1, 5, 50, 0};
        // Goes through `classes` in the same order as the loop that built the column names, which
        // is what keeps each value with its column.
        for (const Cls& c : classes)
            p << c.dom << c.hos << c.golu;
        db.exec(sql, p);
    }
}

// The user's tips are kept under a tip group; the program starts with group 1 "Standard".
void seedTipGroups(zdb::Database& db)
{
    // Any group at all stops the seeding, so a user who has renamed or replaced the first group
    // does not get it back.
    if (db.scalar(QStringLiteral("SELECT 1 FROM sktipu")).isValid())
        return;
    db.exec(QStringLiteral("INSERT INTO sktipu (ID, SkupinaTipu, U) VALUES (1, ?, 0)"),
            {QStringLiteral("Standard")});
}

}  // namespace

// Expects the tables to exist already, so CompleteDatabase has to run first. Each step looks
// before it writes, which makes a second run harmless, and the common transaction commits the five
// steps together.
void SeedBaseRows(zdb::Database& data)
{
    zdb::Transaction tx(data);
    seedSports(data);
    seedSets(data);
    seedOddsTypes(data);
    seedTipSettings(data);
    seedTipGroups(data);
    tx.commit();
}

// Sets up both databases from nothing. The order within the data folder is fixed by need: the base
// rows can only go into tables that CompleteDatabase has made.
void InstallDatabase(const QString& tablesFolder, const QString& ticketsFolder)
{
    {
        // The inner block ends the life of the data database and its transaction before the
        // tickets database is opened.
        zdb::Database data;
        data.open(tablesFolder);
        // One outer transaction spans tables, catalogue and base rows, and has to be committed
        // before the close below.
        zdb::Transaction tx(data);
        CompleteDatabase(data, TSchemaFolder::Data);
        FillIndexCatalogue(data);
        SeedBaseRows(data);
        tx.commit();
        data.close();
    }
    // The tickets folder gets its tables only: its catalogue rows were already written to the data
    // database, and none of the base rows belong to it.
    zdb::Database tikety;
    tikety.open(ticketsFolder);
    zdb::Transaction tx(tikety);
    CompleteDatabase(tikety, TSchemaFolder::Tikety);
    tx.commit();
    tikety.close();
}
