// The data module's lookups over the structure tables: sports, countries, surfaces, positions,
// stables, series, points schemes, ranking ladders, tennis players and pairs, parts of a season,
// the diary and the match filters.
#include "store/DataVse.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/ATPPoradi.h"
#include "store/Nastaveni.h"

#include <QFile>
#include <climits>
#include <vector>

namespace {

const QString fKod = QStringLiteral("Kod");

// One text field of the row with the key, or empty.
QString textByKey(zdb::Table& t, const char* index, int code, const char* field)
{
    // The search moves the table, and the row found stays current afterwards. A caller that needs
    // its old row must remember it and go back to it.
    t.use(QLatin1String(index));
    return t.findKey({code}) ? t.field(QString::fromLatin1(field)).asString() : QString();
}

// Marks the country row found last and is shared by VratZkratkuStatu and VratIDStatu. VratStat
// moves TabNar without renewing the mark, so the mark alone does not prove which country is
// current; VratIDStatu therefore compares the row's abbreviation as well.
TTableStamp g_narRow;

// The two players of a doubles pair; false when the code is no pair.
bool pairPlayers(TData& d, int kodTymu, int& prvni, int& druhy)
{
    // The table is keyed on the pair's own team code. On a miss both outputs keep what the caller
    // put there.
    zdb::Table& t = d.PomCtyrhry.use();
    if (!t.findKey({kodTymu}))
        return false;
    prvni = t.field(QStringLiteral("Prvni")).asInt();
    druhy = t.field(QStringLiteral("Druhy")).asInt();
    return true;
}

}  // namespace

// ---- sports, countries, surfaces, positions ----------------------------------------------

void TData::NactiSporty(TCodedList& Kam, bool IVsechny)
{
    // The list is emptied before the read, and a failed read is swallowed: the caller then gets
    // the sports added up to that point, followed by the entry for all when it was asked for.
    Kam.clear();
    try {
        zdb::Table& t = TabSporty.use();
        for (t.first(); !t.eof(); t.next())
            Kam.add(t.field(QStringLiteral("Sport")).asString(), t.field(fKod).asInt());
        // After a full read the sports table is left closed, so code that uses TabSporty directly
        // has to check active() first.
        t.close();
    } catch (const std::exception&) {
    }
    if (IVsechny)
        Kam.add(QStringLiteral("- Všechny -"), 0);
}

// The exchange of ROM for ROU and JAP for JPN is made on output only. The row keeps its stored
// text, and VratIDStatu searches by that stored text.
QString TData::VratZkratkuStatu(int Nar)
{
    if (!GoToCode(TabNar, QStringLiteral("IKod"), fKod, Nar, g_narRow))
        return QString();
    const QString z = TabNar.field(QStringLiteral("Zkratka")).asString();
    if (z == QLatin1String("ROM"))
        return QStringLiteral("ROU");
    if (z == QLatin1String("JAP"))
        return QStringLiteral("JPN");
    return z;
}

QString TData::VratStat(int Nar)
{
    return textByKey(TabNar, "IKod", Nar, "Narodnost");
}

// Answers from the current row when it can, otherwise through the index IZkr, which is created
// when the folder lacks it. An unknown abbreviation gives 0.
int TData::VratIDStatu(const QString& Stat)
{
    zdb::Table& t = TabNar;
    if (!t.active())
        t.open();
    // The current row answers when the table was not written since it was read.
    if (t.hasRow() && !t.editing() && StampStillValid(g_narRow, DBZon, QStringLiteral("narod"))
        && t.field(QStringLiteral("Zkratka")).asString() == Stat)
        return t.field(fKod).asInt();
    // A range left by an earlier use would restrict the search to a part of the countries.
    t.cancelRange();
    try {
        t.setIndexName(QStringLiteral("IZkr"));
    } catch (const zdb::DbError& e) {
        // An older data folder without the index gets it.
        if (e.kind() != zdb::DbError::NoSuchIndex)
            throw;
        // The index is added while the table is closed. After reopening it has to be selected
        // again, because the first attempt failed before it took effect.
        t.close();
        zdb::IndexDef ix;
        ix.name = QStringLiteral("IZkr");
        ix.fields = QStringList{QStringLiteral("Zkratka")};
        // With an index made here "cze" finds "CZE". The test of the current row above is exact,
        // so a difference in case merely sends the question on to the search.
        ix.caseInsensitive = true;
        DBZon.createIndex(QStringLiteral("NAROD"), ix);
        t.open();
        t.setIndexName(QStringLiteral("IZkr"));
    }
    if (!t.findKey({Stat}))
        return 0;
    // The mark is renewed only after a hit, so that the next question for the same abbreviation
    // can skip the search.
    g_narRow = MarkRow(t);
    return t.field(fKod).asInt();
}

QString TData::VratPovrch(int Kod)
{
    return textByKey(TabPovrchy, "", Kod, "Povrch");
}

QString TData::VratZPovrchu(int Kod)
{
    return textByKey(TabPovrchy, "", Kod, "Zkratka");
}

void TData::NactiPovrchy(TCodedList& Kam)
{
    Kam.clear();
    zdb::Table& t = TabPovrchy.use();
    for (t.first(); !t.eof(); t.next())
        Kam.add(t.field(QStringLiteral("Povrch")).asString(), t.field(fKod).asInt());
}

QString TData::VratPost(int Kod)
{
    return textByKey(TabPosty, "IKod", Kod, "Post");
}

QString TData::VratPostZ(int Kod)
{
    return textByKey(TabPosty, "IKod", Kod, "Zkratka");
}

void TData::NactiPosty(int Sport, bool Pozice, TCodedList& Kam)
{
    Kam.clear();
    zdb::Table& t = TabPosty.use(QStringLiteral("IPoradi"));
    // Both ends hold just the sport, so the range covers all its rows in the order of IPoradi. The
    // loop starts on the range's first row without calling first().
    t.setRange({Sport}, {Sport});
    // Pozice only chooses which column supplies the text; the code added with it is the same
    // either way.
    const QString pole = Pozice ? QStringLiteral("Pozice") : QStringLiteral("Post");
    for (; !t.eof(); t.next())
        Kam.add(t.field(pole).asString(), t.field(fKod).asInt());
}

// ---- stables, series, points schemes -----------------------------------------------------

QString TData::VratStaj(int Kod)
{
    if (Kod <= 0)
        return QString();
    return textByKey(TabStaje, "IKod", Kod, "Staj");
}

QString TData::VratSerial(int Kod)
{
    return textByKey(TabSerial, "IKod", Kod, "Serial");
}

QString TData::VratBodovani(int Kod)
{
    return textByKey(TabBodovani, "IKod", Kod, "Bodovani");
}

// Only the first row at or after KS in the index is examined. findNearest may land on a later
// season, hence the comparison with KS. A code of 89 gives false, 90 gives true.
bool TData::JeVSerialu(int KS)
{
    zdb::Table& t = TabSerSout.use(QStringLiteral("ISoutez"));
    t.first();
    t.findNearest({KS});
    return !t.eof() && t.field(QStringLiteral("Soutez")).asInt() == KS && t.field(fKod).asInt() > 89;
}

// ---- ranking ladders ----------------------------------------------------------------------

void TData::OmezDatumZebr(int Kod)
{
    OmezDatumZebrOd(Kod, EarliestDate);
}

void TData::OmezDatumZebrOd(int Kod, double OdKdy)
{
    zdb::Table& t = TabZebrDat.use();
    // Keeps the snapshots of one ladder dated OdKdy or later. last() then stands on the latest of
    // them, which is the row OmezZebricek takes its Serie from.
    t.setRange({Kod, OdKdy}, {Kod, LatestDate});
    t.last();
}

// Works from the current row of TabZebrDat, so the snapshot must be chosen first, for example by
// OmezDatumZebr.
void TData::OmezZebricek()
{
    if (!TabZebrDat.active())
        TabZebrDat.open();
    const int serie = TabZebrDat.field(QStringLiteral("Serie")).asInt();
    // The whole edition, whatever the direction of the index.
    zdb::Table& t = TabZebricek.use(QStringLiteral("IPoradi"));
    t.setRange({serie}, {serie});
}

// Builds two texts at once: H gets one line per fact, the result is a single line such as "12. -
// [5. - 3.2.19] - 14. - 20.", meaning the current place, the best place with its date, and then
// year-end places. The best place comes from walking the tables here, the others from S.Ladders.
QString TData::ZebTen(int Liga, int Kdo, QString& H)
{
    H.clear();
    QString result;
    // INT_MAX stands for no entry found and suppresses the part about the best place.
    int best = INT_MAX;
    double bestDate = 0;
    // While the tag is not 0, TabZebricekCalcFields returns at once, so the walk does not look up
    // a team name for every row. It must be cleared on the error path too, or ladder rows would
    // stay without names.
    TabZebricekTag = 1;
    try {
        zdb::Table& z = TabZebricek.use(QStringLiteral("ITym"));
        z.setRange({Kdo}, {Kdo});
        zdb::Table& dat = TabZebrDat.use(QStringLiteral("ISerie"));
        zdb::Table& sezn = TabSezZebr.use(QStringLiteral("IKod"));
        // Each entry is followed to its snapshot by Serie and from there to its ladder by Kod.
        // Entries whose snapshot or ladder is missing, or whose ladder belongs to another league,
        // are passed over.
        for (; !z.eof(); z.next()) {
            if (!dat.findKey({z.field(QStringLiteral("Serie")).asInt()}))
                continue;
            if (!sezn.findKey({dat.field(fKod).asInt()})
                || sezn.field(QStringLiteral("Liga")).asInt() != Liga)
                continue;
            const int place = z.field(QStringLiteral("Poradi")).asInt();
            const double date = dat.field(QStringLiteral("Datum")).asFloat();
            // An equal place moves the date forward, a better one replaces it even with an earlier
            // date. Place 5 on day 100, 5 on day 200 and 3 on day 150 give first day 100, then
            // 200, and finally place 3 with day 150.
            if (place <= best) {
                if (place < best || date > bestDate)
                    bestDate = date;
                best = place;
            }
        }
    } catch (...) {
        TabZebricekTag = 0;
        throw;
    }
    // Ranges and indexes are reset while the tag is still set, so these moves do not compute names
    // either.
    for (zdb::Table* t : {&TabZebricek, &TabZebrDat, &TabSezZebr}) {
        t->cancelRange();
        t->setIndexName(QString());
    }
    TabZebricekTag = 0;

    const int L = S.Ladders->JeZebricek(Liga);
    if (L == -1)
        return QString();
    // Outside a limited batch, a date before the player's first entry yields the rank of that
    // first entry. Older years can therefore repeat one number, which the comparison with
    // `previous` below folds together.
    auto place = [&](double when) { return S.Ladders->VratPoradi(L, Kdo, when); };
    const QChar cr = QLatin1Char('\n');
    const int c = place(Today());
    if (c != 0) {
        H += QStringLiteral("Umístění na žebříčku dvouher") + cr + QString::number(c)
            + QStringLiteral(". ... aktuální") + cr;
        result = QString::number(c) + QStringLiteral(". - ");
    }
    if (best != INT_MAX) {
        const QDate d = ztext::dateFromDayNumber(bestDate);
        const QString text = QStringLiteral("%1.%2.%3")
                                 .arg(d.day())
                                 .arg(d.month())
                                 .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
        H += QString::number(best) + QStringLiteral(". ... ") + text + QStringLiteral(" ... TOP") + cr;
        result += QLatin1Char('[') + QString::number(best) + QStringLiteral(". - ") + text + QLatin1Char(']');
    }
    const int thisYear = ztext::dateFromDayNumber(Today()).year();
    int previous = -1;
    int listed = 0;
    // Asks for the place on 31 December of the fifteen years before this one, newest first: in
    // 2020 these are 2019 down to 2005.
    for (int year = thisYear - 1; year >= thisYear - 15; --year) {
        const int d = place(ztext::encodeDate(year, 12, 31));
        // A run of equal places is listed once, under its most recent year. `previous` also takes
        // a 0, so 12, 12, 0, 12 lists the first and the fourth year.
        if (d != 0 && d != previous) {
            H += QString::number(d) + QStringLiteral(". ... ") + QString::number(year) + cr;
            // The single-line result takes the first three listed places; H receives all of them.
            if (listed < 3)
                result += QStringLiteral(" - ") + QString::number(d) + QLatin1Char('.');
            ++listed;
        }
        previous = d;
    }
    return result;
}

// ---- tennis players and pairs -------------------------------------------------------------

QString TData::VratTymSesk1(int Kod)
{
    zdb::Table& t = TTS.use();
    if (!t.findKey({Kod}))
        return QString();
    QString s = t.field(QStringLiteral("TYM")).asString();
    const int narodnost = t.field(QStringLiteral("Narodnost")).asInt();
    if (!S.Settings.UplnaJ)
        s = AbbreviateFirstName(s);
    // The country is added after the shortening, so that AbbreviateFirstName sees the bare name.
    // Name and nationality were both read before this lookup.
    if (S.Settings.NarTen && narodnost > 0)
        s += QLatin1Char('(') + VratZkratkuStatu(narodnost) + QLatin1Char(')');
    return s;
}

QString TData::VratDvojici(int KodTymu)
{
    int prvni = 0, druhy = 0;
    if (!pairPlayers(*this, KodTymu, prvni, druhy))
        return QString();
    return VratTymSesk1(prvni) + QStringLiteral(" / ") + VratTymSesk1(druhy);
}

// N1 and N2 are written only for a player who is found. Otherwise the caller's values stay, so
// they must be set before the call.
bool TData::VratDvojiciNarodnost(int KodTymu, int& N1, int& N2)
{
    int prvni = 0, druhy = 0;
    if (!pairPlayers(*this, KodTymu, prvni, druhy))
        return true;
    zdb::Table& t = TTS.use();
    if (t.findKey({prvni}))
        N1 = t.field(QStringLiteral("Narodnost")).asInt();
    if (t.findKey({druhy}))
        N2 = t.field(QStringLiteral("Narodnost")).asInt();
    return true;
}

// Gives for example " (12 / 0) ", where 0 means that no rank was found. The spaces at both ends
// are part of the text, and a code that is no pair gives an empty one.
QString TData::VratDvojiciSPor(int Zebr, int KodTymu, double Datum)
{
    int prvni = 0, druhy = 0;
    if (!pairPlayers(*this, KodTymu, prvni, druhy))
        return QString();
    auto place = [&](int kdo) { return S.Ladders->VratPoradi(Zebr, kdo, Datum); };
    return QStringLiteral(" (") + QString::number(place(prvni)) + QStringLiteral(" / ")
        + QString::number(place(druhy)) + QStringLiteral(") ");
}

void TData::ObnovCtyrhry()
{
    // The log of renamed pairs goes to the data root folder.
    const QString path = ztext::joinPath(S.Folders.Data, QStringLiteral("dupl.txt"));
    QFile log(path);
    // The log is opened before any pair is touched, so a failure here leaves the names as they
    // were. Each run overwrites the log of the previous one.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Vyj(QStringLiteral("Soubor %1 nelze vytvořit.").arg(path));

    // The codes are collected first, so the renaming below does not depend on where TabSeskupen
    // stands.
    std::vector<int> groupings;
    {
        zdb::Table& s = TabSeskupen.use();
        for (s.first(); !s.eof(); s.next()) {
            if (s.field(QStringLiteral("Ctyrhry")).asBool())
                groupings.push_back(s.field(QStringLiteral("Kod seskupeni")).asInt());
        }
    }
    for (int seskupeni : groupings) {
        // A pass may rename a pair whose name another pair's name was built from; passes repeat
        // until nothing changes (bounded, so that a cycle of names cannot hang the program).
        for (int pass = 0; pass < 100; ++pass) {
            bool changed = false;
            zdb::Table& t = TTS.use(QStringLiteral("ISeskupeni"));
            t.setRange({seskupeni}, {seskupeni});
            for (; !t.eof(); t.next()) {
                const int kod = t.field(fKod).asInt();
                int prvni = 0, druhy = 0;
                if (!pairPlayers(*this, kod, prvni, druhy))
                    continue;
                QString a = TeamPlainName(S, prvni);
                QString b = TeamPlainName(S, druhy);
                AbbreviateFirstNameInPlace(a);
                AbbreviateFirstNameInPlace(b);
                // The shortened names are put in alphabetical order, so the pair's name does not
                // depend on who is stored as first: "Beta" and "Alfa" give "Alfa / Beta".
                // directTeam builds the name it searches for in the same order and with the same
                // separator, so the two must change together.
                if (a.compare(b, Qt::CaseInsensitive) > 0)
                    std::swap(a, b);
                const QString novy = (a + QStringLiteral(" / ") + b).left(45);
                const QString stary = t.field(QStringLiteral("TYM")).asString();
                // The comparison is exact, so a change of letter case alone also renames the pair.
                // A pass in which every pair ends here leaves `changed` false and finishes the
                // grouping.
                if (novy == stary)
                    continue;
                log.write(ztext::toCp1250(novy + QStringLiteral(" ---- ") + stary + QStringLiteral("\r\n")));
                t.edit();
                t.field(QStringLiteral("TYM")).setString(novy);
                t.post();
                changed = true;
            }
            t.cancelRange();
            if (!changed)
                break;
        }
    }
    log.close();
}

// ---- parts of a season, teams of a grouping ------------------------------------------------

int TData::VratKodDalsiCasti(int Soutez)
{
    // While the program closes no table is touched; 0 is never a regular answer, as codes start at
    // 1.
    if (S.Run.Closing)
        return 0;
    zdb::Table& t = TabCastiPom.use();
    t.setRange({Soutez}, {Soutez});
    int highest = 0;
    for (; !t.eof(); t.next())
        highest = std::max(highest, t.field(fKod).asInt());
    t.cancelRange();
    // Gaps are not filled: parts 1, 2 and 5 give 6, and a season without parts gives 1. The code
    // is not reserved, so two calls without a post between them return the same number.
    return highest + 1;
}

void TData::VyplnCasti(TCodedList& Kam, int Soutez)
{
    Kam.clear();
    zdb::Table& t = TabCastiPom.use();
    // The search uses only the season, the leading part of the key, and the loop stops at the
    // first part of another season.
    for (t.findNearest({Soutez}); !t.eof() && t.field(QStringLiteral("KodSouteze")).asInt() == Soutez;
         t.next())
        Kam.add(t.field(QStringLiteral("Cast")).asString(), t.field(fKod).asInt());
}

void TData::NajdiNovyTym(int Seskupeni, const QString& Tym, int& NovyKodVSesk)
{
    // An undetermined grouping is refused before the search, so no team can be stored under -1.
    if (Seskupeni == -1)
        throw Vyj(QStringLiteral("Nepovolen pokus o vložení chybně určeného týmu."));
    zdb::Table& t = TTS.use(QStringLiteral("ISeskup"));
    if (t.findKey({Seskupeni, Tym})) {
        NovyKodVSesk = t.field(fKod).asInt();
        return;
    }
    t.append();
    t.field(QStringLiteral("Seskupeni")).setInt(Seskupeni);
    t.field(QStringLiteral("TYM")).setString(Tym);
    t.post();
    // The code is not set here, so it can be read only after the post.
    NovyKodVSesk = t.field(fKod).asInt();
}

// ---- diary, filters, translation ------------------------------------------------------------

bool TData::DiarJeNeco(double Datum, bool JdiPred)
{
    zdb::Table& t = TabDiar.use();
    t.first();
    t.findNearest({Datum});
    const QString fDatum = QStringLiteral("Datum");
    const QString fZobrazeno = QStringLiteral("Zobrazeno");
    bool answer = !t.eof() && t.hasRow() && t.field(fDatum).asFloat() == Datum
        && (!JdiPred || !t.field(fZobrazeno).asBool());
    if (!answer)
        t.prior();
    if (!JdiPred || answer)
        return answer;
    // If even the first entry is later than the date, stepping back cannot reach an earlier one,
    // and the later entry must not count.
    if (!t.hasRow() || t.field(fDatum).asFloat() > Datum)
        return false;
    for (;;) {
        if (!t.field(fZobrazeno).asBool())
            return true;
        t.prior();
        if (t.bof())
            return false;
    }
}

int TData::VratKodFiltru(const QString& TXT)
{
    // The name is kept in 40 characters; a longer one is looked up as it is stored.
    const QString nazev = TXT.left(40);
    zdb::Table& t = TabFiltry.use();
    if (t.findKey({nazev}))
        return t.field(fKod).asInt();
    // A name not yet stored becomes a new filter, so merely asking can write to the table. Two
    // names that agree in their first 40 characters share one code.
    t.append();
    t.field(QStringLiteral("Filtr")).setString(nazev);
    t.post();
    return t.field(fKod).asInt();
}

QString TData::VratVJazyku(const QString& Co)
{
    return TranslateNameFromFile(S, Co);
}

QString TData::VratSoutTedJaz(const QString& TXT)
{
    return TXT;
}
