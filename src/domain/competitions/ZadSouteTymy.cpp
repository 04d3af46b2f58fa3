// Season rows' rules and the teams of a season: adding and removing teams, the previous
// season's teams, the teams list and its bracket lines, and the search for a team by name.
#include "domain/competitions/ZadSouteTymy.h"
#include "platform/text/Clock.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Changes.h"

#include <QDateTime>
#include <algorithm>
#include <memory>

namespace {

// Keeps the rows of a season and its teams consistent while they are edited. Hooks on the seasons
// cursor correct each row before it is stored and record the change afterwards. Team operations go
// through shared cursors, so a helper that finds a row also leaves the cursor there for the edit
// or removal that follows. For sports with seeding, VychSilaV carries the bracket line as 1000 +
// line; loading the list decodes it, and moving a team writes it back.
const QString fKod = QStringLiteral("Kod souteze");
const QString fSoutez = QStringLiteral("Soutez");
const QString fKodTymu = QStringLiteral("KodTymu");
const QString fVychSilaV = QStringLiteral("VychSilaV");

// The field name goes into the SQL text, so pass only fixed column names. A missing season gives
// 0, the same as a stored 0.
int seasonInt(Session& S, int season, const char* field)
{
    return S.Data->DBZon
        .scalar(QStringLiteral("SELECT \"%1\" FROM Souteze WHERE \"Kod souteze\" = ?").arg(QLatin1String(field)),
                {season})
        .toInt();
}

// The season's Tymy.DB cursor positioned on the team's row, or false.
bool goToSeasonTeam(Session& S, int season, int team)
{
    // This moves the shared cursor, and callers edit or remove its current row, so nothing may
    // move it between this call and that step.
    zdb::Table& t = S.Data->TabTymy.use();
    return t.findKey({season, team});
}

void setMemberInSeason(Session& S, int member, bool on)
{
    zdb::Table& m = S.Data->TabTymySes.use();
    // A member that is not found, or already has the wanted value, causes no write.
    if (!m.findKey({member}) || m.field(QStringLiteral("JeVSoutezi")).asBool() == on)
        return;
    m.edit();
    m.field(QStringLiteral("JeVSoutezi")).setBool(on);
    if (!m.post())
        m.cancel();
}

}  // namespace

// ---- season rows -----------------------------------------------------------------------------

void CheckSeasonName(zdb::Table& t)
{
    // A name of spaces alone counts as empty. A row whose Sezona is 0 may stay without a name.
    if (t.field(QStringLiteral("Sezona")).asInt() != 0 && t.field(QStringLiteral("Nazev")).asString().trimmed().isEmpty())
        throw zdb::Abort();
}

void SeasonPostRules(Session& S, zdb::Table& t, double now)
{
    if (t.field(QStringLiteral("JenPlayOff")).asBool())
        t.field(QStringLiteral("PlayOff")).setBool(true);
    zdb::Field& delka = t.field(QStringLiteral("DelkaSouteze"));
    // Seeded sports need an even length, so an odd one is rounded up: 7 becomes 8 and 8 stays.
    if (SportHasSeeding(S, t.field(QStringLiteral("KodSport")).asInt()) && delka.asInt() % 2 != 0)
        delka.setInt(delka.asInt() + 1);
    // Cleared on every post that runs these rules, whichever field was changed.
    for (const char* f : {"SpoctenaTabulka", "ZapsanPavouk", "ZapsanoPoradi"})
        t.field(QLatin1String(f)).setBool(false);
    zdb::Field& kdy = t.field(QStringLiteral("UpravaKdy"));
    // Raises the time to one day before now at the least and keeps a later one. With now = 100.5,
    // a stored 98.0 becomes 99.5 while 100.2 stays.
    if (kdy.asFloat() < now - 1.0)
        kdy.setFloat(now - 1.0);
}

// Both hooks capture S by reference and `flags` as a pointer, so these must outlive the hooks. The
// flags are read at each post, so switching them later takes effect: Nemenit turns off all the
// rules, NeK only the name check.
void InstallSeasonRules(Session& S, zdb::Table& souteze, const TSeasonRuleFlags* flags)
{
    // The name the row had when its edit began, read from the stored row before the post.
    struct Pending {
        bool rename = false;
        int kod = 0;
        QString old;
    };
    // Shared ownership lets the two hooks pass data to each other after this function has
    // returned.
    auto pending = std::make_shared<Pending>();
    souteze.beforePost = [&S, flags, pending](zdb::Table& t) {
        // Reset first, so that a post which failed after setting it cannot leave a rename behind
        // for the next one.
        pending->rename = false;
        if (flags && flags->Nemenit)
            return;
        if (!(flags && flags->NeK))
            CheckSeasonName(t);
        SeasonPostRules(S, t, Now());
        if (S.Data && !S.Data->NeSoutBF)
            S.Data->SoutezeBeforePost(t);
        const int kod = t.field(fKod).asInt();
        if (t.state() == zdb::Table::State::Edit && kod > 0 && S.Data) {
            pending->rename = true;
            pending->kod = kod;
            // The old name has to be read here, while the database still holds it; after the post
            // only the new one is left. New rows have no old name and skip this.
            pending->old = S.Data->DBZon.scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?"), {kod})
                               .toString();
        }
    };
    souteze.afterPost = [&S, flags, pending](zdb::Table& t) {
        if ((flags && flags->Nemenit) || !S.Data)
            return;
        const int kod = t.field(fKod).asInt();
        S.Data->ZapisZmenu(kod, -1, true, false, false, false, false, false, 0);
        // The code is compared as well, so that the old name is stored only for the season it was
        // read from, and only when the name really changed.
        if (pending->rename && pending->kod == kod && !pending->old.isEmpty()
            && pending->old != t.field(QStringLiteral("Nazev")).asString())
            S.Data->NovyDupl(3, pending->old, kod, t.field(QStringLiteral("KodSport")).asInt(), true);
        pending->rename = false;
        // Sent last, so listeners that reload already find the change record and the old name.
        emit S.Changed.seasonsChanged();
    };
}

// ---- teams of a season ---------------------------------------------------------------------

int PridejTymDoSouteze(Session& S, int season, int member, int line)
{
    if (!S.Data || season <= 0 || member <= 0)
        return -1;
    if (goToSeasonTeam(S, season, member))
        return -1;
    const int liga = seasonInt(S, season, "Liga");
    zdb::Transaction tx(S.Data->DBZon);
    zdb::Table& t = S.Data->TabTymy;
    t.append();
    t.field(fSoutez).setInt(season);
    t.field(fKodTymu).setInt(member);
    for (const char* f : {"VychSila", "VychSilaD", "KoncSila", "KoncSilaD", "KoncSilaV", "Misto", "Pavouk"})
        t.field(QLatin1String(f)).setInt(0);
    t.field(fVychSilaV).setInt(line >= 0 ? 1000 + line : 0);
    if (!t.post()) {
        t.cancel();
        return -1;
    }
    zdb::Table& l = S.Data->TabTymyLig.use();
    // The team is also entered in the season's league unless it is there already. A refused post
    // here is cancelled and does not undo the entry in the season.
    if (!l.findKey({liga, member})) {
        l.append();
        l.field(QStringLiteral("KodLigy")).setInt(liga);
        l.field(fKodTymu).setInt(member);
        if (!l.post())
            l.cancel();
    }
    setMemberInSeason(S, member, true);
    tx.commit();
    return line >= 0 ? line : 0;
}

bool OdeberTymZeSouteze(Session& S, int season, int member, QString* proc)
{
    if (!S.Data || !goToSeasonTeam(S, season, member))
        return false;
    // Matches of the team would lose their side: they are removed first, by the user.
    zdb::Table matches(&S.Data->DBZon, QStringLiteral("Zapasy"));
    // Which table holds the matches depends on the season, so the name is taken from the cursor
    // after this call. The part before the first dot is resolved to the real table name and
    // quoted, as it is joined into the SQL text.
    UseMatchTableOfCompetition(S, matches, season);
    const QString table = zdb::Database::quoted(S.Data->DBZon.actualTableName(matches.tableName().section(QLatin1Char('.'), 0, 0)));
    const int played = S.Data->DBZon
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Soutez = ? AND (KodDom = ? OR KodHos = ?)").arg(table),
                                   {season, member, member})
                           .toInt();
    if (played > 0) {
        if (proc)
            *proc = QStringLiteral("Tým ") + TeamName(S, member) + QStringLiteral(" má v této soutěži zápasy (")
                    + QString::number(played) + QStringLiteral("), nelze ho ze soutěže odebrat.");
        return false;
    }
    zdb::Transaction tx(S.Data->DBZon);
    // Removes the row found by goToSeasonTeam at the start; the match count above runs without
    // that cursor.
    S.Data->TabTymy.remove();
    // Only groups of this season are touched, so the team keeps its places in the groups of other
    // seasons.
    S.Data->DBZon.exec(QStringLiteral("DELETE FROM SkupTymy WHERE KodTymu = ? AND KodSkupiny IN "
                                    "(SELECT Kod FROM Skupiny WHERE Soutez = ?)"),
                     {member, season});
    setMemberInSeason(S, member, false);
    tx.commit();
    return true;
}

// Works only on an empty season, so copied rows cannot meet existing ones. The source is the
// season of the same league and competition one year earlier; when there is none the result is 0
// and `proc` is not set.
int TymyZMinuleSezony(Session& S, int season, QString* proc)
{
    if (!S.Data || season <= 0)
        return 0;
    if (S.Data->DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM Tymy WHERE Soutez = ?"), {season}).toInt() > 0) {
        if (proc)
            *proc = QStringLiteral("V soutěži nesmí být žádné týmy.");
        return 0;
    }
    const int previous = CompetitionSeasonCode(S, seasonInt(S, season, "Liga"), seasonInt(S, season, "Sout"),
                                               seasonInt(S, season, "Sezona") - 1);
    if (previous <= 0 || previous == season)
        return 0;
    // A cursor of its own walks the old season, because appending through the shared one would
    // lose the place.
    zdb::Table from(&S.Data->DBZon, QStringLiteral("Tymy"));
    from.open();
    from.setRange({previous}, {previous});
    int copied = 0;
    zdb::Transaction tx(S.Data->DBZon);
    zdb::Table& to = S.Data->TabTymy;
    if (!to.active())
        to.open();
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (int i = 0; i < from.fieldCount(); ++i)
            to.field(from.fieldAt(i).name()).setValue(from.fieldAt(i).value());
        // Must follow the copying of the fields, which also brings over the old season's code. The
        // other values, including the bracket line, stay as they were.
        to.field(fSoutez).setInt(season);
        if (to.post())
            ++copied;
        else
            to.cancel();
        setMemberInSeason(S, from.field(fKodTymu).asInt(), true);
    }
    tx.commit();
    return copied;
}

// ---- the teams list --------------------------------------------------------------------------

bool TSeznamTymu::jeTym(int line) const
{
    return line >= 0 && line < count() && !(Nasazene && JeOddelovac(line));
}

int TSeznamTymu::obsazenych() const
{
    return int(std::count_if(Radky.begin(), Radky.end(), [](const TRadekSeznamu& r) { return r.Kod != 0; }));
}

int TSeznamTymu::radekTymu(int kod) const
{
    // Code 0 marks an empty line, so searching for 0 finds the first line without a team.
    for (int i = 0; i < count(); ++i)
        if (Radky[i].Kod == kod)
            return i;
    return -1;
}

int TSeznamTymu::dalsiVolne()
{
    const int n = count();
    // Every unsuccessful step moves one line on, so this bound covers the whole list from any
    // start and ends the search when it is full.
    for (int steps = 0; steps < n + 10; ++steps) {
        if (VolneMisto >= n || VolneMisto < 0)
            VolneMisto = 0;
        if (n == 0)
            break;
        if ((Nasazene && JeOddelovac(VolneMisto)) || Radky[VolneMisto].Kod != 0) {
            ++VolneMisto;
            continue;
        }
        return VolneMisto;
    }
    return -1;
}

QString TSeznamTymu::popisPoctu() const
{
    // A seeded list also holds empty lines and separators, so there only the lines with a team are
    // counted.
    return QStringLiteral("(") + QString::number(Nasazene ? obsazenych() : count()) + QStringLiteral(")");
}

void TSeznamTymu::seradit()
{
    // In a seeded list the index is the bracket line, so sorting would change the pairings.
    if (Nasazene)
        return;
    std::sort(Radky.begin(), Radky.end(), [](const TRadekSeznamu& a, const TRadekSeznamu& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
}

void NactiTymySouteze(Session& S, int season, TSeznamTymu& list)
{
    list.Radky.clear();
    list.VolneMisto = 0;
    list.Nasazene = false;
    if (!S.Data || season == 0)
        return;
    list.Nasazene = SportHasSeeding(S, seasonInt(S, season, "KodSport"));
    struct Tym { int kod; int line; };
    std::vector<Tym> teams;
    {
        zdb::Table t(&S.Data->DBZon, QStringLiteral("Tymy"));
        t.open();
        t.setRange({season}, {season});
        for (t.first(); !t.eof(); t.next())
            teams.push_back({t.field(fKodTymu).asInt(), t.field(fVychSilaV).asInt()});
    }
    if (!list.Nasazene) {
        for (const Tym& t : teams)
            list.Radky.push_back({TeamName(S, t.kod), t.kod});
        list.seradit();
        return;
    }
    const int delka = seasonInt(S, season, "DelkaSouteze");
    // The bracket must hold the season's length, its actual teams and the furthest stored line, so
    // the largest of the three wins.
    int lines = std::max(TSeznamTymu::RadkuPavouku(delka), TSeznamTymu::RadkuPavouku(int(teams.size())));
    for (const Tym& t : teams)
        if (t.line >= 1000)
            lines = std::max(lines, 3 * ((t.line - 1000) / 3) + 2);  // to the end of its match
    list.Radky.assign(std::max(lines, 0), {});
    // Teams with a usable stored line are seated first. Those without one, on a separator or on a
    // line already taken wait here, so they cannot take a place stored for another team. Their new
    // lines exist only in the list; nothing is written to the database.
    std::vector<int> rest;
    for (const Tym& t : teams) {
        const int line = t.line - 1000;
        if (t.line >= 1000 && list.jeTym(line) && list.Radky[line].Kod == 0)
            list.Radky[line] = {TeamName(S, t.kod), t.kod};
        else
            rest.push_back(t.kod);
    }
    for (int kod : rest) {
        const int line = list.dalsiVolne();
        if (line < 0)
            break;
        list.Radky[line] = {TeamName(S, kod), kod};
    }
}

void UlozRadekTymu(Session& S, int season, int team, int line)
{
    // Code 0 is an empty bracket line, which has no row to update.
    if (team == 0 || !goToSeasonTeam(S, season, team))
        return;
    zdb::Table& t = S.Data->TabTymy;
    t.edit();
    t.field(fVychSilaV).setInt(1000 + line);
    if (!t.post())
        t.cancel();
}

bool ProhodRadkyPavouku(Session& S, int season, TSeznamTymu& list, int from, int to)
{
    if (from == to || !list.jeTym(from) || !list.jeTym(to))
        return false;
    std::swap(list.Radky[from], list.Radky[to]);
    zdb::Transaction tx(S.Data->DBZon);
    UlozRadekTymu(S, season, list.Radky[from].Kod, from);
    UlozRadekTymu(S, season, list.Radky[to].Kod, to);
    tx.commit();
    return true;
}

// The two result lists run in parallel: entry i of `seskupeni` is the grouping of entry i of
// `tymy`. A name found in several groupings appears once for each of them.
void NajdiTymy(Session& S, const QString& text, int sport, QStringList& tymy, QStringList& seskupeni)
{
    tymy.clear();
    seskupeni.clear();
    if (!S.Data || text.isEmpty())
        return;
    // Names with accents sort beside their plain letters, so the walk from the typed text
    // meets every name that begins with it.
    zdb::Table& m = S.Data->TabTymySes.use(QStringLiteral("ISesTym"));
    for (m.findNearest({text, 0}); !m.eof(); m.next()) {
        const QString name = m.field(QStringLiteral("TYM")).asString();
        // Names come in sorted order, so the first one that does not match ends the search.
        if (!StartsWithIgnoringAccents(text, name))
            break;
        const int grouping = m.field(QStringLiteral("Seskupeni")).asInt();
        // Groupings of other sports are mixed in among the names, so they are skipped without
        // ending the walk.
        if (GroupingSport(S, grouping) != sport)
            continue;
        tymy.append(name);
        seskupeni.append(GroupingName(S, grouping));
    }
}
