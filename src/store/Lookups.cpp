#include "store/Lookups.h"

#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <vector>



namespace {

unsigned g_generation = 1;

// Lower-case table names as the layer keys its change counters.
const QString kSporty = QStringLiteral("sporty");
const QString kSouteze = QStringLiteral("souteze");
const QString kSeskupen = QStringLiteral("seskupen");
const QString kTymy = QStringLiteral("tymy");
const QString kCasti = QStringLiteral("casti");

const QString fKod = QStringLiteral("Kod");
const QString fKodSouteze = QStringLiteral("Kod souteze");

int defaultLadderOfLeague(int liga)
{
    if (!Ses().Data)
        return -1;
    zdb::Table& t = Ses().Data->TabSezZebr;
    t.use(QStringLiteral("ILiga"));
    return t.findKey({liga}) ? t.field(fKod).asInt() : -1;
}

// A cached answer for one code of one table.
template <typename T>
struct OneEntry {
    int code = 0;
    T answer{};
    TTableStamp stamp;
};

// Drops an entry made before the caches were reset.
template <typename T>
void resetIfOld(OneEntry<T>& e, const T& initial)
{
    if (e.stamp.generation != g_generation) {
        e.code = 0;
        e.answer = initial;
        e.stamp = TTableStamp{};
        e.stamp.generation = g_generation;
    }
}

// The row marks of the components that lookups answer from the current row.
TTableStamp g_sportRow, g_competitionRow, g_leagueRow, g_groupingRow, g_teamRow;

}  // namespace

std::function<int(int)> LadderOfLeague = defaultLadderOfLeague;
std::function<int(int, int, double)> LadderPlace = [](int, int, double) { return 0; };
std::function<void(int)> StoreCompetitionTables;

// ---- main-window state ----------------------------------------------------------------

bool TennisTableMode()
{
    return Ses().Choice.TenisSamost;
}

bool PlacesUnlimited()
{
    return Ses().Choice.NeomezujPoradi;
}

bool TableBatchRunning()
{
    return Ses().Choice.DelamJednoPoradi;
}

QSet<int>& TableBatchCompetitions()
{
    return Ses().Choice.BPoradi;
}

zdb::Table& MainTeamsTable()
{
    return Ses().Choice.PomTymy ? *Ses().Choice.PomTymy : Ses().Data->TabTymy;
}

QString NamesCountry()
{
    return Ses().Choice.TStat;
}

void DoublesPairBeingNamed(QString& shortName, QString& player1, QString& player2, int& code1,
                           int& code2)
{
    const TChoice& c = Ses().Choice;
    shortName = c.TymKratce;
    player1 = c.VAktTym1;
    player2 = c.VAktTym2;
    code1 = c.MeloByBytCt1;
    code2 = c.MeloByBytCt2;
}

void FillComboBox(QComboBox* box, const TCodedList& items)
{
    if (!box)
        return;
    box->clear();
    for (int i = 0; i < items.count(); ++i)
        box->addItem(items.Texts[i], items.Codes[i]);
}

// ---- caches ----------------------------------------------------------------------------

void ResetLookupCaches()
{
    ++g_generation;
}

TTableStamp TakeTableStamp(const zdb::Database& db, const QString& tableLower)
{
    TTableStamp s;
    s.db = &db;
    s.lower = tableLower;
    s.change = db.changeStamp(tableLower);
    s.schema = db.schemaStamp();
    s.generation = g_generation;
    s.valid = true;
    return s;
}

bool StampStillValid(const TTableStamp& s, const zdb::Database& db, const QString& tableLower)
{
    return s.valid && s.db == &db && s.generation == g_generation && s.schema == db.schemaStamp()
        && s.change == db.changeStamp(tableLower);
}

bool OnFreshRow(zdb::Table& t, const QString& field, int code, const TTableStamp& mark)
{
    if (!mark.valid || !t.active() || !t.hasRow() || t.editing() || !t.database())
        return false;
    // The component may have been pointed at another table since.
    if (t.tableName() != mark.table || !StampStillValid(mark, *t.database(), mark.lower))
        return false;
    return t.field(field).asInt() == code;
}

TTableStamp MarkRow(zdb::Table& t)
{
    TTableStamp s = TakeTableStamp(*t.database(), t.tableName().toLower());
    s.table = t.tableName();
    return s;
}

bool GoToCode(zdb::Table& t, const QString& index, const QString& field, int code, TTableStamp& mark)
{
    if (!t.active())
        t.open();
    if (OnFreshRow(t, field, code, mark))
        return true;
    if (!t.use(index).findKey({code}))
        return false;
    mark = MarkRow(t);
    return true;
}

// ---- sports -----------------------------------------------------------------------------

bool GoToSport(int code)
{
    if (!Ses().Data)
        return false;
    return GoToCode(Ses().Data->TabSporty, QStringLiteral("IKod"), fKod, code, g_sportRow);
}

int SportCodeByName(const QString& name)
{
    static QString lastName;
    static int lastCode = 0;
    static TTableStamp stamp;
    if (!Ses().Data)
        return 0;
    if (lastCode != 0 && name == lastName && StampStillValid(stamp, Ses().Data->DBZon, kSporty))
        return lastCode;
    try {
        zdb::Table& t = Ses().Data->TabSporty;
        t.use(QStringLiteral("IKod"));
        if (!t.locate(QStringLiteral("Sport"), {name}))
            return 0;
        g_sportRow = MarkRow(t);
        lastName = name;
        lastCode = t.field(fKod).asInt();
        stamp = TakeTableStamp(Ses().Data->DBZon, kSporty);
        return lastCode;
    } catch (...) {
        return 0;
    }
}

QString SportName(int code)
{
    return GoToSport(code) ? Ses().Data->TabSporty.field(QStringLiteral("Sport")).asString() : QString();
}

QString SportOrderText(int code)
{
    QString s;
    if (GoToSport(code))
        s = Ses().Data->TabSporty.field(QStringLiteral("Zobrazit")).asString();
    if (s.isEmpty() || s == QLatin1String("0"))
        return QStringLiteral("99");
    if (s.size() == 1)
        return QLatin1Char('0') + s;
    return s;
}

namespace {

// A sport flag or number, remembered for the last code asked. Code 0 answers the remembered
// value without a lookup while nothing else was asked.
template <typename T>
T sportValue(OneEntry<T>& e, int code, const char* field, T unknown, T initial)
{
    resetIfOld(e, initial);
    if (!Ses().Data)
        return initial;
    if (code == e.code
        && (code == 0 || StampStillValid(e.stamp, Ses().Data->DBZon, kSporty)))
        return e.answer;
    T answer = unknown;
    if (GoToSport(code)) {
        const zdb::Field& f = Ses().Data->TabSporty.field(QString::fromLatin1(field));
        if constexpr (std::is_same_v<T, bool>)
            answer = f.asBool();
        else
            answer = static_cast<T>(f.asInt());
    }
    e.code = code;
    e.answer = answer;
    e.stamp = TakeTableStamp(Ses().Data->DBZon, kSporty);
    return answer;
}

}  // namespace

bool SportHasSets(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "Sety", false, false);
}

bool SportHasMatches(int code)
{
    static OneEntry<bool> e;
    resetIfOld(e, false);
    if (!Ses().Data)
        return false;
    if (code == e.code && (code == 0 || StampStillValid(e.stamp, Ses().Data->DBZon, kSporty)))
        return e.answer;
    const bool answer = GoToSport(code) ? !Ses().Data->TabSporty.field(QStringLiteral("NeZapasy")).asBool()
                                        : true;
    e.code = code;
    e.answer = answer;
    e.stamp = TakeTableStamp(Ses().Data->DBZon, kSporty);
    return answer;
}

bool SportPlayOffOnly(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "JenPlayOff", false, false);
}

bool SportRatesReferees(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "Rozhodci", false, false);
}

bool SportListedByDate(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "DleDatumu", false, false);
}

bool SportHasPlayers(int code)
{
    return GoToSport(code) && Ses().Data->TabSporty.field(QStringLiteral("Hraci")).asBool();
}

int SportMatchMinutes(int code)
{
    static OneEntry<int> e;
    return sportValue(e, code, "Doba", 0, 0);
}

bool SportTournamentsOnly(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "Dotace", false, false);
}

bool SportHasSeeding(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "NasazujeSe", false, false);
}

bool SportWhiteText(int code)
{
    static OneEntry<bool> e;
    return sportValue(e, code, "BilyText", false, false);
}

bool IsTennisSport(int code)
{
    static OneEntry<bool> e;
    resetIfOld(e, false);
    if (!Ses().Data)
        return false;
    if (code == e.code && (code == 0 || StampStillValid(e.stamp, Ses().Data->DBZon, kSporty)))
        return e.answer;
    const QString name = SportName(code);
    e.code = code;
    e.answer = name.startsWith(QLatin1String("Tenis")) || name.startsWith(QLatin1String("Tennis"));
    e.stamp = TakeTableStamp(Ses().Data->DBZon, kSporty);
    return e.answer;
}

bool IsTennisName(const QString& name)
{
    return name.startsWith(QLatin1String("Tenis"));
}

// ---- competition seasons ------------------------------------------------------------------

bool GoToCompetition(int code)
{
    if (!Ses().Data)
        return false;
    return GoToCode(Ses().Data->Souteze, QStringLiteral("IKod"), fKodSouteze, code, g_competitionRow);
}

namespace {

int competitionInt(int code, const char* field, int unknown)
{
    return GoToCompetition(code) ? Ses().Data->Souteze.field(QString::fromLatin1(field)).asInt() : unknown;
}

}  // namespace

int CompetitionSport(int code)
{
    return competitionInt(code, "KodSport", 0);
}

QString CompetitionName(int code)
{
    if (GoToCompetition(code)) {
        QString s = Ses().Data->Souteze.field(QStringLiteral("Nazev")).asString();
        const QString k = Ses().Data->Souteze.field(QStringLiteral("KNazvu")).asString();
        if (!k.isEmpty())
            s += QLatin1Char(' ') + k;
        return s;
    }
    if (code > 0)
        return QStringLiteral("Neznámá soutěž s kódem ") + QString::number(code);
    return QString();
}

QString CompetitionLabel(int code)
{
    QString s = CompetitionName(code);
    if (!GoToCompetition(code))
        return s;
    const int sport = Ses().Data->Souteze.field(QStringLiteral("KodSport")).asInt();
    const int dotace = Ses().Data->Souteze.field(QStringLiteral("Dotace")).asInt();
    const int povrch = Ses().Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
    if (!SportTournamentsOnly(sport))
        return s;
    if (dotace != 0)
        s += QStringLiteral(" ($") + QString::number(dotace) + QLatin1Char(')');
    const QString p = Ses().Data->VratPovrch(povrch);
    if (!p.isEmpty())
        s += QStringLiteral(" - ") + p;
    return s;
}

int CompetitionBaseCode(int code)
{
    return competitionInt(code, "Sout", 0);
}

double CompetitionModifiedAt(int code)
{
    return GoToCompetition(code) ? Ses().Data->Souteze.field(QStringLiteral("UpravaKdy")).asFloat() : 0;
}

int CompetitionPrizeMoney(int code)
{
    return competitionInt(code, "Dotace", 0);
}

bool CompetitionHasRounds(int code)
{
    return GoToCompetition(code) && Ses().Data->Souteze.field(QStringLiteral("Kola")).asBool();
}

int CompetitionTieBreaks(int code)
{
    return competitionInt(code, "Hodnoceni", 0);
}

bool CompetitionUsesDates(int code)
{
    static OneEntry<bool> e;
    resetIfOld(e, false);
    if (!Ses().Data)
        return false;
    if (e.stamp.valid && code == e.code && StampStillValid(e.stamp, Ses().Data->DBZon, kSouteze))
        return e.answer;
    if (!GoToCompetition(code))
        return false;  // not remembered
    e.code = code;
    e.answer = Ses().Data->Souteze.field(QStringLiteral("ZadatDatum")).asBool();
    e.stamp = TakeTableStamp(Ses().Data->DBZon, kSouteze);
    return e.answer;
}

double CompetitionStartDate(int code)
{
    if (!GoToCompetition(code))
        return 1;
    zdb::Table& t = Ses().Data->Souteze;
    if (t.field(QStringLiteral("ZadatDatum")).asBool() && !t.field(QStringLiteral("NeZapasy")).asBool())
        return t.field(QStringLiteral("MinDatum")).asFloat();
    return ztext::encodeDate(t.field(QStringLiteral("Sezona")).asInt(), 7, 1);
}

int CompetitionLeague(int code)
{
    return competitionInt(code, "Liga", -1);
}

int CompetitionSeasonCode(int league, int baseCompetition, int season)
{
    if (!Ses().Data)
        return -1;
    zdb::Table& t = Ses().Data->Souteze;
    if (!t.active())
        t.open();
    const QString previous = t.indexName();
    t.cancelRange();
    t.setIndexName(QStringLiteral("ILiga"));
    t.setRange({league, baseCompetition}, {league, baseCompetition});
    int result = -1;
    for (; !t.eof(); t.next()) {
        if (t.field(QStringLiteral("Sezona")).asInt() == season) {
            result = t.field(fKodSouteze).asInt();
            break;
        }
    }
    t.setIndexName(previous);
    return result;
}

namespace {

// Tymy.DB through the module's TabTymy on its primary key; its usual index comes back after.
struct TymyOnPrimary {
    zdb::Table& t;
    QString previous;
    explicit TymyOnPrimary(zdb::Table& table) : t(table)
    {
        if (!t.active())
            t.open();
        previous = t.indexName();
        t.cancelRange();
        t.setIndexName(QStringLiteral(""));
    }
    ~TymyOnPrimary()
    {
        try {
            t.cancelRange();
            if (t.indexName() != previous)
                t.setIndexName(previous);
        } catch (...) {
        }
    }
};

}  // namespace

int CompetitionTeamCount(int code)
{
    static OneEntry<int> e;
    resetIfOld(e, 0);
    if (!Ses().Data)
        return 0;
    if (e.stamp.valid && code == e.code && StampStillValid(e.stamp, Ses().Data->DBZon, kTymy))
        return e.answer;
    TymyOnPrimary p(Ses().Data->TabTymy);
    p.t.setRange({code, 0}, {code, 2147483646});
    e.code = code;
    e.answer = p.t.recordCount();
    e.stamp = TakeTableStamp(Ses().Data->DBZon, kTymy);
    return e.answer;
}

bool CompetitionHasSeeds(int code)
{
    if (!Ses().Data)
        return false;
    TymyOnPrimary p(Ses().Data->TabTymy);
    for (p.t.findNearest({code}); !p.t.eof() && p.t.field(QStringLiteral("Soutez")).asInt() == code;
         p.t.next()) {
        if (p.t.field(QStringLiteral("VychSilaD")).asInt() > 0)
            return true;
    }
    return false;
}

bool DecodeMatchFormat(int jeKval)
{
    if (jeKval < 4)
        return false;
    Ses().CurrentPartCount = static_cast<uint8_t>((jeKval >> 2) & 7);
    Ses().CurrentPartMinutes = static_cast<uint8_t>(jeKval >> 5);
    return true;
}

// ---- leagues, groupings, groups, parts ----------------------------------------------------

int LeagueCodeByName(const QString& name)
{
    if (!Ses().Data)
        return 0;
    zdb::Table& t = Ses().Data->TabLigy;
    if (!t.active())
        t.open();
    t.cancelRange();
    // The leagues are keyed on their code here; the name is matched exactly.
    if (!t.locate(QStringLiteral("Liga"), {name}))
        return 0;
    g_leagueRow = MarkRow(t);
    return t.field(QStringLiteral("Kod ligy")).asInt();
}

namespace {

bool goToLeague(int code)
{
    if (!Ses().Data)
        return false;
    return GoToCode(Ses().Data->TabLigy, QStringLiteral("IKod"), QStringLiteral("Kod ligy"), code, g_leagueRow);
}

}  // namespace

bool GoToGrouping(int code)
{
    if (!Ses().Data)
        return false;
    return GoToCode(Ses().Data->TabSeskupen, QStringLiteral("IKod"), QStringLiteral("Kod seskupeni"), code, g_groupingRow);
}

QString LeagueName(int code)
{
    return goToLeague(code) ? Ses().Data->TabLigy.field(QStringLiteral("Liga")).asString() : QString();
}

int LeagueSport(int code)
{
    return goToLeague(code) ? Ses().Data->TabLigy.field(QStringLiteral("KodSportu")).asInt() : 0;
}

QString GroupingName(int code)
{
    return GoToGrouping(code) ? Ses().Data->TabSeskupen.field(QStringLiteral("Nazev")).asString() : QString();
}

int GroupingSport(int code)
{
    return GoToGrouping(code) ? Ses().Data->TabSeskupen.field(QStringLiteral("KSport")).asInt() : 0;
}

bool GroupingHasStables(int code)
{
    return GoToGrouping(code) && Ses().Data->TabSeskupen.field(QStringLiteral("Staje")).asBool();
}

void ListCompetitionGroups(TCodedList& list, int competition)
{
    list.clear();
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabSkupiny;
    t.use();
    for (t.findNearest({competition}); !t.eof() && t.field(QStringLiteral("Soutez")).asInt() == competition;
         t.next())
        list.add(t.field(QStringLiteral("Skupina")).asString(), t.field(QStringLiteral("KCasti")).asInt());
}

int GroupCodeByName(int competition, const QString& name)
{
    if (!Ses().Data)
        return -1;
    zdb::Table& t = Ses().Data->TabSkupiny;
    t.use();
    return t.findKey({competition, name}) ? t.field(fKod).asInt() : -1;
}

QString CompetitionPartName(int competition, int part)
{
    static int lastCompetition = 0, lastPart = 0;
    static QString lastName;
    static TTableStamp stamp;
    // While the program closes the last answer is given without touching the table.
    if (Ses().Run.Closing)
        return lastName;
    if (!Ses().Data)
        return QString();
    if (competition == lastCompetition && part == lastPart
        && StampStillValid(stamp, Ses().Data->DBZon, kCasti))
        return lastName;
    zdb::Table& t = Ses().Data->TabCastiPom;
    t.use();
    QString name;
    // Part codes are unique within a season only, so the season's rows are searched.
    for (t.findNearest({competition});
         !t.eof() && t.field(QStringLiteral("KodSouteze")).asInt() == competition; t.next()) {
        if (t.field(fKod).asInt() == part) {
            name = t.field(QStringLiteral("Cast")).asString();
            break;
        }
    }
    lastCompetition = competition;
    lastPart = part;
    lastName = name.left(50);
    stamp = TakeTableStamp(Ses().Data->DBZon, kCasti);
    return lastName;
}

int CompetitionPartCode(int competition, const QString& name)
{
    if (Ses().Run.Closing || !Ses().Data)
        return 0;
    zdb::Table& t = Ses().Data->TabCastiPom;
    t.use();
    return t.findKey({competition, name}) ? t.field(fKod).asInt() : 0;
}

// ---- teams and players ---------------------------------------------------------------------

namespace {

// The last grouping seen by a team lookup and whether it registers doubles pairs.
struct GroupingFlag {
    int code = 0;
    bool doubles = false;
    TTableStamp stamp;
};

bool isDoublesGrouping(GroupingFlag& g, int seskupeni)
{
    if (!(g.stamp.valid && g.code == seskupeni && StampStillValid(g.stamp, Ses().Data->DBZon, kSeskupen))) {
        const bool found = GoToGrouping(seskupeni);
        g.code = seskupeni;
        g.doubles = found && Ses().Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool();
        g.stamp = TakeTableStamp(Ses().Data->DBZon, kSeskupen);
    }
    return g.doubles;
}

// Positions TabTymySes on the team (primary key, no range).
bool goToTeam(int code)
{
    return GoToCode(Ses().Data->TabTymySes, QString(), fKod, code, g_teamRow);
}

QString teamName(int code, bool pairs, GroupingFlag* grouping)
{
    if (!Ses().Data || !goToTeam(code))
        return QStringLiteral("---");
    zdb::Table& t = Ses().Data->TabTymySes;
    QString r = t.field(QStringLiteral("TYM")).asString();
    const int narodnost = t.field(QStringLiteral("Narodnost")).asInt();
    const int seskupeni = t.field(QStringLiteral("Seskupeni")).asInt();
    if (Ses().Settings.NarTen && narodnost > 0)
        r += QStringLiteral(" (") + Ses().Data->VratZkratkuStatu(narodnost) + QLatin1Char(')');
    if (pairs && grouping && isDoublesGrouping(*grouping, seskupeni))
        r = Ses().Data->VratDvojici(code);
    return r;
}

GroupingFlag g_nameGrouping, g_nationalityGrouping;

}  // namespace

QString TeamName(int code)
{
    return TeamNameWithCountry(code);
}

QString TeamNameWithCountry(int code)
{
    return teamName(code, true, &g_nameGrouping);
}

QString TeamNameWithoutPair(int code)
{
    return teamName(code, false, nullptr);
}

QString TeamPlainName(int code)
{
    return Ses().Data && goToTeam(code) ? Ses().Data->TabTymySes.field(QStringLiteral("TYM")).asString() : QString();
}

int TeamStable(int code)
{
    return Ses().Data && goToTeam(code) ? Ses().Data->TabTymySes.field(QStringLiteral("Staj")).asInt() : 0;
}

int TeamGrouping(int code)
{
    if (!Ses().Data)
        return 0;
    zdb::Table& t = Ses().Data->TTS;
    t.use();
    return t.findKey({code}) ? t.field(QStringLiteral("Seskupeni")).asInt() : 0;
}

int TeamNationalities(int code, int& first, int& second)
{
    first = -1;
    second = -1;
    if (!Ses().Data || !goToTeam(code))
        return -1;
    const int narodnost = Ses().Data->TabTymySes.field(QStringLiteral("Narodnost")).asInt();
    const int seskupeni = Ses().Data->TabTymySes.field(QStringLiteral("Seskupeni")).asInt();
    first = narodnost;
    if (isDoublesGrouping(g_nationalityGrouping, seskupeni))
        Ses().Data->VratDvojiciNarodnost(code, first, second);
    return narodnost;
}

bool IsDerby(int team1, int team2)
{
    if (!Ses().Settings.Derby || !Ses().Data)
        return false;
    if (!goToTeam(team1))
        return false;
    const int derby1 = Ses().Data->TabTymySes.field(QStringLiteral("Derby")).asInt();
    const int sesk1 = Ses().Data->TabTymySes.field(QStringLiteral("Seskupeni")).asInt();
    if (!goToTeam(team2))
        return false;
    const int derby2 = Ses().Data->TabTymySes.field(QStringLiteral("Derby")).asInt();
    const int sesk2 = Ses().Data->TabTymySes.field(QStringLiteral("Seskupeni")).asInt();
    return derby1 > 0 && derby1 == derby2 && sesk1 == sesk2;
}

namespace {

// VychSilaD of the team's row in the season, -1 when there is none.
int entrySeed(int competition, int team)
{
    if (!Ses().Data)
        return -1;
    TymyOnPrimary p(Ses().Data->TabTymy);
    return p.t.findKey({competition, team}) ? p.t.field(QStringLiteral("VychSilaD")).asInt() : -1;
}

}  // namespace

int PlayerSeed(int competition, int team)
{
    const int v = entrySeed(competition, team);
    return v >= 0 && v < 900 ? v : 0;
}

QString PlayerSeedText(int competition, int team)
{
    const int v = PlayerSeed(competition, team);
    return v == 0 ? QStringLiteral("-") : QString::number(v);
}

QString SeedText(int value)
{
    switch (value) {
    case 900: return QStringLiteral("Q");
    case 901: return QStringLiteral("WC");
    case 902: return QStringLiteral("LL");
    default: return QString::number(value);
    }
}

bool IsQualifierEntry(int competition, int team)
{
    const int v = entrySeed(competition, team);
    return v == 900 || v == 902;
}

bool IsSeededEntry(int competition, int team)
{
    const int v = entrySeed(competition, team);
    return v >= 1 && v <= 32;
}

// ---- matches ----------------------------------------------------------------------------

int MatchAttendance(int match)
{
    if (!Ses().Data)
        return 0;
    zdb::Table& t = Ses().Data->TabRozsir;
    t.use();
    return t.findKey({match, QStringLiteral("2")}) ? t.field(QStringLiteral("Prvni")).asInt() : 0;
}

void MatchCardCounts(int match, int& cautions, int& sendingsOff)
{
    cautions = 0;
    sendingsOff = 0;
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabSest;
    t.use();
    for (t.findNearest({match, 0}); !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == match
         && t.field(QStringLiteral("Pozice")).asInt() <= 300;
         t.next()) {
        const int k = PackedByte(t.field(QStringLiteral("Karty")));
        if (HasTwoYellows(k))
            cautions += 2;
        else if (HasYellowCard(k))
            cautions += 1;
        if (HasRedCard(k))
            sendingsOff += 1;
    }
}

bool MatchOfficialsText(int match, bool withAssistants, bool prefixed, QString& referees,
                        QString& assistants, QString& markAndDelegate)
{
    referees.clear();
    assistants.clear();
    markAndDelegate.clear();
    if (!Ses().Data)
        return false;
    zdb::Table& r = Ses().Data->TabRizeno;
    r.use();
    if (!r.findKey({match}))
        return false;
    const int delegat = r.field(QStringLiteral("Delegat")).asInt();
    const int hlavni = r.field(QStringLiteral("Hlavni")).asInt();
    const int hlavni2 = r.field(QStringLiteral("Hlavni2")).asInt();
    const int prvni = r.field(QStringLiteral("Prvni")).asInt();
    const int druhy = r.field(QStringLiteral("Druhy")).asInt();
    const double znamka = r.field(QStringLiteral("Znamka")).asFloat();

    auto surname = [](zdb::Table& t, const char* index, int code) {
        t.use(QLatin1String(index));
        return t.findKey({code}) ? t.field(QStringLiteral("Prijmeni")).asString() : QString();
    };
    QString delegate;
    if (delegat != 0)
        delegate = surname(Ses().Data->TabDelegati, "", delegat);
    const QString main = surname(Ses().Data->TabRozhodci, "IKod", hlavni);
    const QString main2 = surname(Ses().Data->TabRozhodci, "IKod", hlavni2);
    QString first, second;
    if (withAssistants) {
        first = surname(Ses().Data->TabRozhodci, "IKod", prvni);
        second = surname(Ses().Data->TabRozhodci, "IKod", druhy);
    }
    const QString mark = znamka > 0 ? ztext::floatToStr(znamka) : QString();
    if (!second.isEmpty())
        second = QStringLiteral(", ") + second;
    if (prefixed && !first.isEmpty())
        first = QStringLiteral(", ") + first;

    referees = main;
    if (!main2.isEmpty())
        referees += QStringLiteral(" + ") + main2;
    assistants = first + second;
    if (!mark.isEmpty() && !delegate.isEmpty())
        markAndDelegate = QLatin1Char('(') + mark + QStringLiteral(", ") + delegate + QLatin1Char(')');
    else if (!mark.isEmpty())
        markAndDelegate = QLatin1Char('(') + mark + QLatin1Char(')');
    else if (!delegate.isEmpty())
        markAndDelegate = QLatin1Char('(') + delegate + QLatin1Char(')');
    if (prefixed && !markAndDelegate.isEmpty())
        markAndDelegate = QLatin1Char(' ') + markAndDelegate;
    return !main.isEmpty() || !delegate.isEmpty();
}

void PartScore(int match, int part, int& home, int& away)
{
    home = -1;
    away = -1;
    if (!(Ses().CurrentPartCount >= part || part < 2 || Ses().CurrentPartCount == 4) || !Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabRozsir;
    t.use();
    if (!t.findKey({match, QStringLiteral("1")}))
        return;
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    auto value = [&](int i) { return t.field(QString::fromLatin1(fields[i])).asInt(); };
    // A part not entered holds 255 as its home byte; a half is unknown when either part is.
    auto sum = [&](int a, int b) {
        const int va = value(a), vb = value(b);
        if (HighByte(va) == 255 || HighByte(vb) == 255)
            return;
        home = HighByte(va) + HighByte(vb);
        away = LowByte(va) + LowByte(vb);
    };
    if (part == 5 && Ses().CurrentPartCount == 4) {
        sum(0, 1);
    } else if (part == 6 && Ses().CurrentPartCount == 4) {
        sum(2, 3);
    } else if (part >= 1 && part <= 4) {
        const int v = value(part - 1);
        home = HighByte(v);
        away = LowByte(v);
    }
    if (home == 255) {
        home = -1;
        away = -1;
    }
}

bool PartScoresFromRows(const int* row1, const int* rowA, const int* rowB, int (&parts)[24])
{
    for (int& s : parts)
        s = -1;
    const int* rows[3] = {row1, rowA, rowB};
    for (int r = 0; r < 3; ++r) {
        if (!rows[r])
            continue;
        const int base = 4 * r;
        for (int i = 0; i < 4; ++i) {
            const int v = rows[r][i];
            // Parts 5 to 12 not entered stay unknown.
            if (base > 0 && HighByte(v) == 255)
                continue;
            parts[base + i] = HighByte(v);
            parts[12 + base + i] = LowByte(v);
        }
    }
    if (parts[0] == 255 || parts[12] == 255) {
        for (int& s : parts)
            s = -1;
    }
    if (Ses().CurrentPartCount == 4)
        return parts[0] != -1 && parts[0] + parts[1] + parts[2] + parts[3] != 0;
    return parts[0] != -1;
}

bool ReadPartScores(int match, int (&parts)[24])
{
    for (int& s : parts)
        s = -1;
    if (!Ses().Data)
        return false;
    zdb::Table& t = Ses().Data->TabRozsir;
    t.use();
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    int rows[3][4];
    bool present[3] = {false, false, false};
    for (t.findNearest({match}); !t.eof() && t.field(QStringLiteral("Zapas")).asInt() == match; t.next()) {
        const QString kod = t.field(fKod).asString();
        int r;
        if (kod == QLatin1String("1"))
            r = 0;
        else if (kod == QLatin1String("A"))
            r = 1;
        else if (kod == QLatin1String("B"))
            r = 2;
        else
            continue;
        present[r] = true;
        for (int i = 0; i < 4; ++i)
            rows[r][i] = t.field(QString::fromLatin1(fields[i])).asInt();
    }
    return PartScoresFromRows(present[0] ? rows[0] : nullptr, present[1] ? rows[1] : nullptr,
                              present[2] ? rows[2] : nullptr, parts);
}

bool ReadMatchPartScore(int match, int part, int homeMax, int& home, int& away, int awayMax)
{
    home = -1;
    away = -1;
    if (!Ses().Data || part < 1 || part > 12)
        return false;
    static const char* const kinds[3] = {"1", "A", "B"};
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    zdb::Table& t = Ses().Data->TabRozsir;
    t.use();
    if (!t.findKey({match, QString::fromLatin1(kinds[(part - 1) / 4])}))
        return false;
    const int v = t.field(QString::fromLatin1(fields[(part - 1) % 4])).asInt();
    home = HighByte(v);
    away = LowByte(v);
    return Ses().CurrentPartCount >= part && home >= 0 && away >= 0 && home <= homeMax && away <= awayMax;
}

std::function<bool(int, int, int, int&, int&, int)> MatchPartScore = ReadMatchPartScore;

bool CheckPartScores(int homeGoals, int awayGoals, const int (&parts)[24], int& homeSum,
                     int& awaySum)
{
    homeSum = 0;
    awaySum = 0;
    int counted = 0;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] >= 0 && parts[12 + i] >= 0) {
            homeSum += parts[i];
            awaySum += parts[12 + i];
            ++counted;
        }
    }
    if (counted < 2 || homeSum > homeGoals || awaySum > awayGoals) {
        homeSum = -1;
        awaySum = -1;
        return false;
    }
    return true;
}

// ---- texts --------------------------------------------------------------------------------

QString SeasonTitle(bool twoYear, int seriesCode, int year, const QString& name,
                    const QString& prefix)
{
    if (seriesCode > 0)
        return (Ses().Data ? Ses().Data->VratSerial(seriesCode) : QString()) + QStringLiteral(" - ") + name;
    if (!prefix.isEmpty())
        return prefix + QStringLiteral(" - ") + name;
    QString s = name + QLatin1Char(' ') + QString::number(year);
    if (twoYear)
        s += QLatin1Char('/') + QString::number(year + 1);
    return s;
}

namespace {

// names.txt read once and kept while the file stays the same. Blocks are listed in the order
// the search meets them: a block that does not name the name is skipped up to its first "-".
struct NamesFile {
    QString path;
    QDateTime modified, loadedAt;
    qint64 size = -1;
    QStringList lines;
    struct Block { QString name; int first; };  // first: the line after the "#" line
    std::vector<Block> blocks;

    void load(const QString& p, const QFileInfo& fi)
    {
        path = p;
        modified = fi.lastModified();
        loadedAt = QDateTime::currentDateTime();
        size = fi.size();
        lines.clear();
        blocks.clear();
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QString text = ztext::decodeAnsiOrUtf8(f.readAll());
        lines = text.split(QLatin1Char('\n'));
        for (QString& l : lines) {
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        }
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        int i = 0;
        const int n = static_cast<int>(lines.size());
        while (i < n) {
            if (!lines[i].startsWith(QLatin1Char('#'))) {
                ++i;
                continue;
            }
            blocks.push_back({lines[i].mid(1, 255), i + 1});
            ++i;
            while (i < n && lines[i] != QLatin1String("-"))
                ++i;
            ++i;
        }
    }
};

NamesFile g_names;

}  // namespace

namespace {

// The file's path. The folder is listed again only when it changed since it was last listed;
// a listing made within seconds of the folder's change is not trusted (coarse file times).
QString namesPath()
{
    static QString folder, resolved;
    static QDateTime folderTime, listedAt;
    const QString exact = Ses().Folders.Pack + QStringLiteral("/names.txt");
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfo fi(Ses().Folders.Pack);
    const QDateTime changed = fi.lastModified();
    const bool trusted = folder == Ses().Folders.Pack && changed == folderTime && folderTime.isValid()
        && folderTime.msecsTo(listedAt) > 2000
        && (resolved.isEmpty() || QFileInfo::exists(resolved));
    if (!trusted) {
        folder = Ses().Folders.Pack;
        folderTime = changed;
        listedAt = QDateTime::currentDateTime();
        resolved = ztext::findFileCaseInsensitive(Ses().Folders.Pack, QStringLiteral("names.txt"));
    }
    return resolved;
}

}  // namespace

QString TranslateNameFromFile(const QString& name)
{
    const QString path = namesPath();
    if (path.isEmpty())
        return name;
    const QFileInfo fi(path);
    // A file read within seconds of its change is read again (coarse file times).
    if (path != g_names.path || fi.lastModified() != g_names.modified || fi.size() != g_names.size
        || g_names.modified.msecsTo(g_names.loadedAt) <= 2000)
        g_names.load(path, fi);
    const int n = static_cast<int>(g_names.lines.size());
    for (const NamesFile::Block& b : g_names.blocks) {
        if (!name.startsWith(b.name))
            continue;
        const QString country = NamesCountry();
        for (int i = b.first; i < n; i += 2) {
            if (g_names.lines[i] == QLatin1String("-"))
                break;
            if (g_names.lines[i] == country)
                return (i + 1 < n ? g_names.lines[i + 1] : QString()) + name.mid(b.name.size());
        }
        break;  // only the first block that names it counts
    }
    return name;
}

QString TextAfterAt(const QString& text)
{
    static QString lastText, lastAnswer;
    static bool filled = false;
    if (filled && text == lastText)
        return lastAnswer;
    QString answer;
    if (!text.isEmpty() && text != QLatin1String("Soutez")) {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        answer = at < 0 ? text : text.mid(at + 1);
    }
    lastText = text;
    lastAnswer = answer;
    filled = true;
    return answer;
}
