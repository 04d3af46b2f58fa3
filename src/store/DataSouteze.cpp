// Data methods on competition seasons and the rows that hang on them: the season-independent
// series table Sout.db, deleting a season, the entry markers of qualifiers, part scores from
// goal times, the tip-settings position, zeroing of series records and deleting a saved analysis.
#include "store/DataVse.h"

#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/SerieTypes.h"
#include "store/UvodniGoly.h"
#include "store/Session.h"
#include "store/Changes.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <set>

namespace {

const QString fKod = QStringLiteral("Kod");
const QString fNazev = QStringLiteral("Nazev");
const QString fLiga = QStringLiteral("Liga");
const QString fSout = QStringLiteral("Sout");
const QString fKodSouteze = QStringLiteral("Kod souteze");
const QString fKodTymu = QStringLiteral("KodTymu");
const QString fSoutez = QStringLiteral("Soutez");

// Each stamp goes to GoToCode with one table only, this one with TabSout and the next with
// TabNastTip. They belong to the program, not to a TData object.
TTableStamp g_soutRow;
TTableStamp g_nastTipRow;

// Restores a flag on every path.
struct FlagGuard {
    bool& flag;
    bool saved;
    // The members are set in the order of their declaration, so the old value is saved before the
    // body overwrites it. The guard keeps a reference, so the flag must outlive it.
    FlagGuard(bool& f, bool value) : flag(f), saved(f) { flag = value; }
    ~FlagGuard() { flag = saved; }
};

}  // namespace

// ---- Sout.db -------------------------------------------------------------------------------

// The title without a trailing season ("2009", "2009/2010", "2009/10", "2009 - 2010"), trimmed,
// with runs of blanks shrunk to one. Digits elsewhere in the title belong to the name.
QString SoutBaseName(const QString& nazev)
{
    // "Liga 2009/10" and "Liga 2009 - 2010" both give "Liga". The word boundary before the year
    // keeps digits glued to other characters, so "U2009" stays whole. A title that is nothing but
    // a season becomes an empty name.
    static const QRegularExpression season(
        QStringLiteral("\\s*\\b\\d{4}(\\s*[/-]\\s*(\\d{4}|\\d{2}))?\\s*$"));
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString s = nazev;
    s.remove(season);
    s = s.trimmed();
    s.replace(blanks, QStringLiteral(" "));
    return s;
}

// Gives each season the code of a series row found by league and shortened title, adding the row
// when there is none. Titles that differ only in the season, such as "Liga 2009/10" and "Liga
// 2010/11" of one league, share a row. A second run finds the same rows and writes nothing new.
void TData::UdelejSout()
{
    // One pass in one transaction. Season titles are not rebuilt by the seasons' post handler
    // here: the rebuild only links seasons to their series rows.
    FlagGuard noTitles(NeSoutBF, true);
    zdb::Transaction tx(DBZon);
    zdb::Table& sout = TabSout.use();
    zdb::Table& s = Souteze.use();
    for (s.first(); !s.eof(); s.next()) {
        const int liga = s.field(fLiga).asInt();
        // Sout.Nazev holds 50 characters; the key is sought as it will be stored.
        const QString base = SoutBaseName(s.field(fNazev).asString()).left(50);
        // Found or just added, the wanted row is the current one of `sout` after this block, and
        // the code below is read from it.
        if (!sout.findKey({liga, base})) {
            sout.append();
            sout.field(fLiga).setInt(liga);
            sout.field(fNazev).setString(base);
            sout.post();
        }
        // The code is not set by this method but read back from the row, so the read must stay
        // after the post.
        const int kod = sout.field(fKod).asInt();
        // A season that already has the right link is not edited, which spares the write and the
        // post handler.
        if (s.field(fSout).asInt() != kod) {
            s.edit();
            s.field(fSout).setInt(kod);
            s.post();
        }
    }
    tx.commit();
    // Only the series table is closed. The season cursor is left at the end of its table, not
    // where it stood before the call.
    sout.close();
}

// Name of a series row by its code, or an empty string when the code is not found. The lookup
// moves the cursor of TabSout.
QString TData::VratSout(int Kod)
{
    if (!GoToCode(TabSout, QStringLiteral("IKod"), fKod, Kod, g_soutRow))
        return QString();
    return TabSout.field(fNazev).asString();
}

// ---- part scores ---------------------------------------------------------------------------

void TData::VymazPolocasy(int Zapas)
{
    zdb::Table& t = TabRozsir.use();
    // The search gives only the first key part, so it stops at the match's first row. With no such
    // row it stops at a later match or at the end, and the loop does not start.
    t.findNearest({Zapas});
    while (!t.eof() && t.field(QStringLiteral("Zapas")).asInt() == Zapas) {
        const QString kind = t.field(fKod).asString();
        // The loop counts on remove() leaving the cursor on the following row. A next() after it
        // as well would skip a row.
        if (kind == QLatin1String("1") || kind == QLatin1String("A") || kind == QLatin1String("B"))
            t.remove();
        else
            t.next();
    }
}

// Counts the match's timed goals per playing part and stores them as the extra row of kind "1".
// The early returns come before the first write, so they leave a row stored earlier as it is.
void TData::UlozPolocas(int Zapas)
{
    zdb::Table& z = TabZapasy;
    // The current row is read again so that a result stored meanwhile is seen, but not during an
    // edit. A failed refresh is passed over, because the lookup below decides whether the match
    // can be used.
    if (z.active() && z.hasRow() && !z.editing()) {
        try {
            z.refresh();
        } catch (const std::exception&) {
        }
    }
    if (!JdiNaZapas(Zapas))
        return;
    // The match's values are copied here, so the rest of the method does not depend on where the
    // cursor of `z` stands after the further lookups.
    const bool odehrano = z.field(QStringLiteral("Odehrano")).asBool();
    const double datum = z.field(QStringLiteral("Datum")).asFloat();
    const int dom = z.field(QStringLiteral("KodDom")).asInt();
    const int hos = z.field(QStringLiteral("KodHos")).asInt();
    const int golu = z.field(QStringLiteral("GoluDomaci")).asInt() + z.field(QStringLiteral("GoluHoste")).asInt();
    if (GoToCompetition(S, z.field(fSoutez).asInt())) {
        const int jeKval = Souteze.field(QStringLiteral("JeKval")).asInt();
        NactiNastaveniTipu(Souteze.field(QStringLiteral("KodSport")).asInt(),
                           Souteze.field(QStringLiteral("Tipovani")).asInt());
        DecodeMatchFormat(S, jeKval);
    }
    if (!odehrano || S.CurrentPartCount < 2 || !IsBeforeAsOfDate(S, datum))
        return;
    // Whole minutes of one part: 90 minutes in 2 parts give 45, 60 in 3 give 20. A remainder is
    // dropped.
    const int delka = S.CurrentPartMinutes / S.CurrentPartCount;
    if (delka <= 0)
        return;  // a playing time shorter than its parts: no part can be told

    // Both team codes are put into S.Goals before the goals are loaded, and the loaded goals are
    // then read from the two lists in Goly.
    S.Goals.KodDom = dom;
    S.Goals.KodHos = hos;
    NactiStrelce(S, Zapas);
    // The fifth column takes goals from the part after the fourth. They count in the sum that is
    // checked against the result, but the row has fields for four parts only.
    int pocet[2][5] = {};
    int soucet = 0;
    for (int side = 0; side < 2; ++side) {
        for (const JedenGol& g : S.Goals.Goly[side]) {
            if (g.Sekunda == -2)
                continue;  // stored without a time
            // With parts of 45 minutes a goal at 44:59 gives 2699 / 2700 = 0, the first part, and
            // one at 45:00 gives 2700 / 2700 = 1, the second.
            const int cast = (g.Minuta * 60 + g.Sekunda) / (delka * 60);
            if (cast >= 0 && cast < 5) {
                ++pocet[side][cast];
                ++soucet;
            }
        }
    }
    // With a result of 2:1, no timed goal or more than three of them end the method here, while
    // one to three go on. A 0:0 without goals passes and stores zeros.
    if ((soucet == 0 && golu > 0) || soucet > golu)
        return;

    zdb::Table& r = TabRozsir.use();
    if (r.findKey({Zapas, QStringLiteral("1")})) {
        r.edit();
    } else {
        r.append();
        r.field(QStringLiteral("Zapas")).setInt(Zapas);
        r.field(fKod).setString(QStringLiteral("1"));
    }
    static const char* const fields[4] = {"Prvni", "Druha", "Treti", "Ctvrta"};
    // One number holds both sides: the count of side 0 times 256 plus that of side 1. A part won
    // 2:1 is stored as 2 * 256 + 1 = 513, so the second count has to stay below 256.
    for (int i = 0; i < 4; ++i)
        r.field(QString::fromLatin1(fields[i])).setInt(pocet[0][i] * 256 + pocet[1][i]);
    r.post();
    // A first entry that stands for several goals leaves the parts unknown.
    auto several = [](const std::vector<JedenGol>& side) { return !side.empty() && side.front().Pocet > 1; };
    // The row is written first and removed afterwards, so part scores stored by an earlier call
    // disappear too. A side without goals does not trigger this.
    if (several(S.Goals.Goly[0]) || several(S.Goals.Goly[1]))
        r.remove();
}

// Hands over to the free function of the same name. The leading :: is needed because inside the
// class the plain name finds this method.
void TData::NactiNastaveniTipu(int Sport, int Tipovani)
{
    ::NactiNastaveniTipu(S, Sport, Tipovani);
}

// ---- tip settings --------------------------------------------------------------------------

bool TData::JdiNaTipSouteze(int SoutezTip)
{
    // On success TabNastTip is left on the row found. NactiParTenisu takes its parameters from the
    // row on which that table stands, so this call has to come before it.
    return GoToCode(TabNastTip, QStringLiteral("IKod"), fKod, SoutezTip, g_nastTipRow);
}

// ---- deleting a season -----------------------------------------------------------------------

void TData::VymazKSoutezi(int Kod)
{
    // Pairs of a table and its column with the season code. Casti names that column differently
    // from the others, which is why the column is listed for each table.
    static const char* const bySeason[][2] = {
        {"Goly", "Soutez"},     {"Poradi", "Soutez"},  {"SerialSout", "Soutez"},
        {"Sestavy", "Soutez"},  {"Casti", "KodSouteze"}, {"Kadr", "Soutez"},
        {"SerieSout", "Soutez"}, {"SestKola", "Soutez"}, {"SeznVysl", "Soutez"},
    };
    // VymazSoutez calls this method inside its own transaction. Called alone, this one still keeps
    // the deletions together.
    zdb::Transaction tx(DBZon);
    auto run = [&](const QString& table, const QString& sql) {
        // A table this data folder does not have holds no rows of the season.
        if (DBZon.tableExists(table))
            DBZon.exec(sql, {Kod});
    };
    for (const auto& d : bySeason) {
        const QString table = QString::fromLatin1(d[0]);
        // A table or column name cannot be a bound parameter, so both go into the text quoted.
        // They come from the constant list above, and only the season code is bound.
        run(table, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(zdb::Database::quoted(table), zdb::Database::quoted(QString::fromLatin1(d[1]))));
    }
    // `run` checks just the table it deletes from, but this statement also reads Skupiny. It must
    // run before the groups are deleted, because the team rows are found through the groups'
    // codes.
    if (DBZon.tableExists(QStringLiteral("Skupiny")))
        run(QStringLiteral("SkupTymy"),
            QStringLiteral("DELETE FROM SkupTymy WHERE KodSkupiny IN (SELECT Kod FROM Skupiny WHERE Soutez = ?)"));
    run(QStringLiteral("Skupiny"), QStringLiteral("DELETE FROM Skupiny WHERE Soutez = ?"));
    run(QStringLiteral("Vylouc"), QStringLiteral("DELETE FROM Vylouc WHERE Soutez = ?"));
    tx.commit();
}

QString TData::OtazkaSmazaniSouteze(int KodSouteze)
{
    zdb::Table& zap = TabZap;
    if (!zap.active())
        zap.open();
    UseMatchTableOfCompetition(S, zap, KodSouteze);
    zap.use(QStringLiteral("ISoutez"));
    // Equal bounds on the season index narrow the table to one season, and recordCount() then
    // counts only its matches.
    zap.setRange({KodSouteze}, {KodSouteze});
    const int pocet = zap.recordCount();
    zap.close();
    return QStringLiteral("V soutěži  bylo odehráno ") + QString::number(pocet)
           + QStringLiteral(" zápasů. Chcete tuto soutěž opravdu smazat ?");
}

// Removes a season's teams, matches, their dependent rows and the rows handled by VymazKSoutezi as
// one unit. An exception leaves the method before the signals at the end are sent.
void TData::VymazSoutez(int KodSouteze)
{
    const int K = KodSouteze;
    zdb::Table& zap = TabZap;
    if (!zap.active())
        zap.open();
    UseMatchTableOfCompetition(S, zap, K);
    zap.use(QStringLiteral("ISoutez"));
    zap.setRange({K}, {K});
    // The statements below need the bare name of the match table, so an ending such as ".db" is
    // cut off at the first dot.
    const QString matchTable = DBZon.actualTableName(zap.tableName().section(QLatin1Char('.'), 0, 0));
    const QString zapasy = zdb::Database::quoted(matchTable);
    const int liga = CompetitionLeague(S, K);
    {
        // Everything or nothing: a failure half way leaves the season as it was.
        zdb::Transaction tx(DBZon);
        // A team's league row goes with its last season row anywhere.
        DBZon.exec(QStringLiteral("DELETE FROM TymyLig WHERE KodLigy = ? AND KodTymu IN "
                                  "(SELECT KodTymu FROM Tymy WHERE Soutez = ?) AND KodTymu NOT IN "
                                  "(SELECT KodTymu FROM Tymy WHERE Soutez <> ?)"),
                   {liga, K, K});
        // These rows may go only now, because the statement above finds the season's teams through
        // them.
        DBZon.exec(QStringLiteral("DELETE FROM Tymy WHERE Soutez = ?"), {K});
        // RIZENO and ROZSIR are searched by match code, so the season's matches have to be looked
        // up in the match table. That is why its own rows are deleted after both.
        const QString ofSeason = QStringLiteral("(SELECT KodZapasu FROM %1 WHERE Soutez = ?)").arg(zapasy);
        DBZon.exec(QStringLiteral("DELETE FROM RIZENO WHERE Zapas IN ") + ofSeason, {K});
        DBZon.exec(QStringLiteral("DELETE FROM ROZSIR WHERE Kod IN ('1', '2', '6', 'A', 'B') AND Zapas IN ")
                       + ofSeason,
                   {K});
        DBZon.exec(QStringLiteral("DELETE FROM %1 WHERE Soutez = ?").arg(zapasy), {K});
        VymazKSoutezi(K);
        zdb::Table& sp = SoutPom.use(QStringLiteral("IKod"));
        // A season without a row in SoutPom is no error.
        if (sp.findKey({K}))
            sp.remove();
        tx.commit();
    }
    zap.use();
    // The signals follow the commit, so receivers that read the database find the season's rows
    // gone. Souteze is refreshed between the two, before the general change is announced.
    emit S.Changed.seasonDeleted(K);
    if (Souteze.active())
        Souteze.refresh();
    emit S.Changed.seasonsChanged();
}

// ---- qualifiers ------------------------------------------------------------------------------

void TData::OznacKvalifikanty()
{
    zdb::Table& zap = TabZapasy;
    zdb::Table& s = Souteze.use();
    zdb::Table& sp = SoutPom.use(QStringLiteral("IKod"));
    zdb::Table& hraci = TabTymy.use();
    // A second cursor on the table that `hraci` walks. With one cursor, the search for a main draw
    // entry would lose the place in the qualifiers' list.
    zdb::Table hlavni(&DBZon, QStringLiteral("Tymy"));  // the main draw's entries
    hlavni.open();
    zdb::Transaction tx(DBZon);
    for (s.first(); !s.eof(); s.next()) {
        const int kval = s.field(fKodSouteze).asInt();
        const int hlavniSoutez = s.field(QStringLiteral("SoutKval")).asInt();
        // Only the two low bits of JeKval decide: 2 and 6 pass, 1 and 3 do not. The season must
        // also name its main draw in SoutKval.
        if ((s.field(QStringLiteral("JeKval")).asInt() & 3) != 2 || hlavniSoutez <= 0)
            continue;
        if (!sp.findKey({hlavniSoutez}))
            continue;
        // The home sides of the qualification's last round.
        UseMatchTableOfSport(S, zap, s.field(QStringLiteral("KodSport")).asInt());
        zap.use(QStringLiteral("ISoutez"));
        zap.setRange({kval}, {kval});
        std::set<int> domaci;
        // The last row of the season's range gives the last round. The walk then goes backwards
        // and ends at the first match of another round or at the start of the range.
        zap.last();
        if (zap.hasRow()) {
            const int posledniKolo = zap.field(QStringLiteral("Kolo")).asInt();
            for (; !zap.bof() && zap.hasRow() && zap.field(QStringLiteral("Kolo")).asInt() == posledniKolo;
                 zap.prior()) {
                domaci.insert(zap.field(QStringLiteral("KodDom")).asInt());
            }
        }
        zap.cancelRange();
        // The entries are walked in key order from the qualification's first one, whatever its
        // player code. Players who are not entered in the main draw are passed over.
        for (hraci.findNearest({kval, 0}); !hraci.eof() && hraci.field(fSoutez).asInt() == kval; hraci.next()) {
            const int hrac = hraci.field(fKodTymu).asInt();
            if (!hlavni.findKey({hlavniSoutez, hrac}))
                continue;
            zdb::Field& znacka = hlavni.field(QStringLiteral("VychSilaD"));
            // A value that is already there is kept, so running the method again does not change
            // entries marked before.
            if (znacka.asInt() != 0)
                continue;
            hlavni.edit();
            // A qualifier found among the home sides of the last round gets 900, the others get
            // 902.
            znacka.setInt(domaci.count(hrac) ? 900 : 902);
            hlavni.post();
        }
    }
    tx.commit();
    // The marks were written through the other cursor, so this one has to read its rows again.
    hraci.refresh();
}

// ---- series records ------------------------------------------------------------------------

namespace {

// Clears the bytes from `from` up to, but not including, `to`. Both are field offsets, so the
// fields between them are decided by their order in the record, and the type must be plain data.
template <class Rec>
void zeroRange(Rec& r, size_t from, size_t to)
{
    std::memset(reinterpret_cast<uint8_t*>(&r) + from, 0, to - from);
}

// Each of the three views takes 24 counters, four rows of six, and the first 18 are cleared. For
// the second view these are 24 to 41, while 42 to 47 stay.
template <class C>
void zeroPartBlock(TPoleSerieCastT<C>& b)
{
    // Count, run and longest rows of each view; the unused fourth row stays.
    for (int v = 0; v < 3; ++v)
        std::fill(b.B + 24 * v, b.B + 24 * v + 18, C(0));
}

// Every counter of the three views; the keys, the goal lines outside the sport's range, the
// fourth row of the part blocks and the end mark stay as they are.
template <class Rec>
void zeroRecord(Rec& r, int mezPod, int mezNad)
{
    using C = typename Rec::Counter;
    // Three byte ranges leave out the goal lines and the part blocks, which are treated separately
    // below. A field moved across one of these borders changes whether it is cleared.
    zeroRange(r, offsetof(Rec, Zapasu), offsetof(Rec, PresneG));
    zeroRange(r, offsetof(Rec, PrvniGol), offsetof(Rec, CastVyhra));
    zeroRange(r, offsetof(Rec, PolDD), offsetof(Rec, z_z));
    for (auto* b : {&r.CastVyhra, &r.CastRemiza, &r.CastProhra, &r.CastNeVyhra, &r.CastNeRemiza,
                    &r.CastNeProhra})
        zeroPartBlock(*b);
    const int lo = std::max(mezPod - 1, TGolovaRadaT<C>::Low);
    const int hi = std::min(mezNad, TGolovaRadaT<C>::High);
    for (int n = lo; n <= hi; ++n) {
        r.PresneG[n] = {};
        r.PodGolu[n] = {};
        r.NadGolu[n] = {};
    }
}

}  // namespace

// Zaznam() has to give the record itself, because zeroRecord clears it through a reference.
void TData::Vynuluj(TTymSerie& Co)
{
    zeroRecord(Co.Zaznam(), JakaJeMezPod(), JakaJeMezNad());
}

void TData::VynulujSoutez(TTymSerieSoutez& Co)
{
    zeroRecord(Co.Zaznam(), JakaJeMezPod(), JakaJeMezNad());
}

// ---- saved analyses --------------------------------------------------------------------------

void TData::SmazAnalyzu(int ID)
{
    // The tips and the analysis they belong to disappear together or not at all. An unknown ID
    // deletes nothing.
    zdb::Transaction tx(DBZon);
    DBZon.exec(QStringLiteral("DELETE FROM TipVseA WHERE IDAnalyzy = ?"), {ID});
    DBZon.exec(QStringLiteral("DELETE FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"), {ID});
    tx.commit();
}
