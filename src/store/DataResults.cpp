// The data module's small questions about teams and matches: locating a match, a team's place
// at a date and in the final table, league levels, groups, first goals, goals in a time window,
// top scorers and play-off series.
#include "store/DataVse.h"

#include "store/DataFields.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/UvodniGoly.h"
#include "store/Session.h"

#include <algorithm>
#include <cmath>

using namespace datafields;

namespace {

const QString fKodSouteze = QStringLiteral("KodSouteze");

bool isTennis(int sport)
{
    return sport == 303 || sport == 306;
}

// The table stamp of a match cursor's current table.
TTableStamp matchTableStamp(zdb::Table& t)
{
    // The stamp is keyed on the table the cursor has open right now, so UseMatchTableOfCompetition
    // must have chosen the table before this is called.
    return TakeTableStamp(*t.database(), t.tableName().toLower());
}

// The match table of the competition on ISoutez, limited to the competition.
zdb::Table& matchesOfCompetition(Session& S, TData& d, int soutez)
{
    // The range covers the leading field of ISoutez; its next fields are Datum and Cas, so rows
    // come out in date order. NaKolikZapasu and VratStavPlayOff need that order for their walks.
    // The cursor is the shared TabZap and keeps index and range after the return.
    zdb::Table& t = d.TabZap;
    UseMatchTableOfCompetition(S, t, soutez);
    t.use(QStringLiteral("ISoutez"));
    t.setRange({soutez}, {soutez});
    return t;
}

// The winner of a played match: 1 home, 2 away, 0 none. Goals decide; equal goals fall back to
// the result byte (a shoot-out stored with the drawn score).
int winnerOf(zdb::Table& t)
{
    // 2:1 gives 1 without a look at the result byte. 1:1 gives 2 when the byte's code is 2, and 0
    // when the code is anything but 1 or 2.
    const int gd = intOf(t, fGoluDomaci), gh = intOf(t, fGoluHoste);
    if (gd != gh)
        return gd > gh ? 1 : 2;
    const int r = ResultCode(PackedByte(t.field(QStringLiteral("Vysledek"))));
    return r == 1 || r == 2 ? r : 0;
}

// The goal window from the first second of minute `od` to minute `doMin` second 0.
struct TGoalWindow {
    int lo, hi;
    // The added 1 leaves out an event stored exactly at `od`:00, while `hi` itself still belongs
    // to the window. Neighbouring windows 0 to 15 and 15 to 30 therefore count a goal at 15:00
    // once, in the first of them.
    TGoalWindow(int od, int doMin) : lo(EncodeEventTime(od, 0) + 1), hi(EncodeEventTime(doMin, 0)) {}
};

// Calls `f` for each goal row of the team inside the window, in time order.
template <class F>
void forGoalsInWindow(TData& d, int zapas, int tym, const TGoalWindow& w, F f)
{
    // Needs the table's own order to be match, then time: findNearest lands on the first row at or
    // after `w.lo`, and the first time past `w.hi` ends the walk.
    zdb::Table& t = d.TabStrel;
    t.use();
    for (t.findNearest({zapas, w.lo}); !t.eof() && intOf(t, QStringLiteral("Zapas")) == zapas; t.next()) {
        const int cas = intOf(t, QStringLiteral("Cas"));
        if (cas > w.hi)
            break;
        if (intOf(t, QStringLiteral("Tym")) == tym)
            f(t, cas);
    }
}

}  // namespace

// ---- locating a match -------------------------------------------------------------------

bool TData::JdiNaZapas(int KodZapasu)
{
    // On success TabZapasy stands on the match and callers read its fields directly, so nothing
    // may move that cursor between this call and the reads.
    if (KodZapasu <= 0)
        return false;
    zdb::Table& t = TabZapasy;
    try {
        // Standing on the match already, and the table was not written since it was found.
        if (OnFreshRow(t, fKodZapasu, KodZapasu, zapasRow_))
            return true;
        // The code alone tells which table holds the match: codes above LastNonTennisMatchCode are
        // looked up as tennis, the others as sport 0.
        UseMatchTableOfSport(S, t, KodZapasu > LastNonTennisMatchCode ? 303 : 0);
        t.use(QStringLiteral("IKod"));
        if (!t.findKey({KodZapasu}))
            return false;
        zapasRow_ = MarkRow(t);
        return true;
    } catch (const std::exception&) {
        // A database error gives the same answer as an unknown match, so callers cannot tell the
        // two apart.
        return false;
    }
}

// Locates the match by its code alone; the first three arguments are ignored. The four outputs are
// written only when the answer is true.
bool TData::VratGolyZapasu(double, int, int KodZapasu, int& KD, int& KH, int& GD, int& GH)
{
    if (!JdiNaZapas(KodZapasu))
        return false;
    zdb::Table& t = TabZapasy;
    // A played match that fails the session's as-of date test is reported as having no score,
    // which keeps later results out of a look back in time.
    if (!t.field(fOdehrano).asBool() || !IsBeforeAsOfDate(S, t.field(fDatum).asFloat()))
        return false;
    KD = intOf(t, fKodDom);
    KH = intOf(t, fKodHos);
    GD = intOf(t, fGoluDomaci);
    GH = intOf(t, fGoluHoste);
    return true;
}

// ---- table places -----------------------------------------------------------------------

QString TData::VratPoradiTymuK(int Soutez, int KodTymu)
{
    // Two kinds of no answer: "-" when the competition has no computed and stored table or the
    // team is not in it, an empty text when the stored place lies outside 1 to 100. Place 100
    // still gives "100", 101 gives the empty text.
    const QString nic = QStringLiteral("-");
    if (!GoToCompetition(S, Soutez) || !Souteze.field(QStringLiteral("ZapsanoPoradi")).asBool()
        || !Souteze.field(QStringLiteral("SpoctenaTabulka")).asBool())
        return nic;
    zdb::Table& t = TabTymy;
    t.use();
    if (!t.findKey({Soutez, KodTymu}))
        return nic;
    const int misto = intOf(t, QStringLiteral("Misto"));
    return misto >= 1 && misto <= 100 ? QString::number(misto) : QString();
}

// Takes the smallest positive Poradi over the team's rows; the first argument is ignored. Rows
// with 0 are passed over, and 11000 comes back when no row gives a better place.
int TData::NejlepsiUmisteni(int, int Tym)
{
    zdb::Table& t = TabZebricek;
    t.use(QStringLiteral("ITym"));
    int best = 11000;
    for (t.findNearest({Tym}); !t.eof() && intOf(t, fKodTymu) == Tym; t.next()) {
        const int p = intOf(t, QStringLiteral("Poradi"));
        if (p > 0 && p < best)
            best = p;
    }
    t.setIndexName(QString());
    return best;
}

// ---- league levels and groups ----------------------------------------------------------

QString TData::VratCisloLigy(int KodTymu, int Sezona)
{
    static const char* const urovne[] = {"I.", "II.", "III.", "IV.", "V."};
    zdb::Table& t = MainTeamsTable(S);
    t.use(QStringLiteral("IKodTymu"));
    // Starts at the team's first row and stops at the first row of another team. The first league
    // of the season with a level from 1 to 5 decides: level 3 gives "III.".
    for (t.findNearest({KodTymu}); !t.eof() && intOf(t, fKodTymu) == KodTymu; t.next()) {
        if (!GoToCompetition(S, intOf(t, fSoutez)))
            continue;
        if (Souteze.field(QStringLiteral("Sezona")).asInt() != Sezona
            || Souteze.field(QStringLiteral("JePohar")).asBool())
            continue;
        const int u = Souteze.field(QStringLiteral("Uroven")).asInt();
        if (u >= 1 && u <= 5)
            return QString::fromLatin1(urovne[u - 1]);
    }
    return QStringLiteral("-");
}

// A lower level number is the better league: with Uroven 2, a team found at level 1 gives true, at
// level 2 false. Cups, other seasons, level 0 and competitions without the team are passed over,
// and the first one left decides.
bool TData::BylVLepsiSoutezi(int Liga, int Sezona, int Tym, int Uroven)
{
    zdb::Table& s = Souteze;
    if (!s.active())
        s.open();
    // Souteze is a shared cursor, so its index is put back at the end. Its row is not: the caller
    // must find its competition again.
    const QString puvodni = s.indexName();
    s.use(QStringLiteral("ILiga"));
    bool lepsi = false;
    zdb::Table& ty = TabTymy;
    ty.use();
    for (s.findNearest({Liga}); !s.eof() && s.field(QStringLiteral("Liga")).asInt() == Liga; s.next()) {
        const int u = s.field(QStringLiteral("Uroven")).asInt();
        if (s.field(QStringLiteral("Sezona")).asInt() != Sezona || s.field(QStringLiteral("JePohar")).asBool()
            || u == 0 || !ty.findKey({s.field(QStringLiteral("Kod souteze")).asInt(), Tym}))
            continue;
        lepsi = u < Uroven;
        break;
    }
    s.setIndexName(puvodni);
    return lepsi;
}

bool TData::TymVeSkupine(int Skupina, int Tym)
{
    return TabSkupTymy.use().findKey({Skupina, Tym});
}

QString TData::VratSkupinu(int KodSkupiny)
{
    // Both indexes come with the schema.
    zdb::Table& t = TabSkupiny;
    t.use(QStringLiteral("IKod"));
    return t.findKey({KodSkupiny}) ? t.field(QStringLiteral("Skupina")).asString() : QString();
}

// ---- goals ------------------------------------------------------------------------------

int TData::KdoPrvniGol(int Zapas)
{
    // Answers 1 for home, 2 for away, 0 for no first scorer that can be named and -1 for unknown.
    // In tennis the first set takes the place of the first goal.
    if (!JdiNaZapas(Zapas))
        return -1;
    zdb::Table& z = TabZapasy;
    const int sport = CompetitionSport(S, intOf(z, fSoutez));
    if (isTennis(sport)) {
        // From "6-4,3-6" the part before the first dash is "6"; the part after it, cut at the
        // comma, is "4", so the home side gets 1.
        const QString sety = SetScoresText(z.field(QStringLiteral("Koment")), 303);
        const int pomlcka = sety.indexOf(QLatin1Char('-'));
        if (pomlcka < 0)
            return -1;
        const QString pred = sety.left(pomlcka);
        QString po = sety.mid(pomlcka + 1);
        const int carka = po.indexOf(QLatin1Char(','));
        if (carka >= 0)
            po = po.left(carka);
        if (!ContainsDigit(pred) || !ContainsDigit(po))
            return -1;
        const int d = FirstIntInText(pred), h = FirstIntInText(po);
        return d > h ? 1 : d < h ? 2 : 0;
    }
    if (!z.field(fOdehrano).asBool())
        return -1;
    const int gd = intOf(z, fGoluDomaci), gh = intOf(z, fGoluHoste);
    // S.Goals is shared session state. Date and teams of this match go in before NactiStrelce, and
    // the goal lists are then read from the same object.
    S.Goals.Datum = z.field(fDatum).asFloat();
    S.Goals.KodDom = intOf(z, fKodDom);
    S.Goals.KodHos = intOf(z, fKodHos);
    NactiStrelce(S, Zapas);
    const auto& dom = S.Goals.Goly[0];
    const auto& hos = S.Goals.Goly[1];
    if (!dom.empty() && !hos.empty()) {
        const JedenGol& a = dom.front();
        const JedenGol& b = hos.front();
        // Second -2 marks a goal known to the minute only, and one such goal brings both down to
        // minutes. 12:40 against 12:50 compares 760 with 770 and gives 1; if either second is
        // missing it is 12 against 12 and gives 0.
        const bool jenMinuty = a.Sekunda == -2 || b.Sekunda == -2;
        const int ta = jenMinuty ? a.Minuta : a.Minuta * 60 + a.Sekunda;
        const int tb = jenMinuty ? b.Minuta : b.Minuta * 60 + b.Sekunda;
        return ta < tb ? 1 : ta > tb ? 2 : 0;
    }
    if (!dom.empty())
        return dom.front().Sekunda == -2 ? 0 : 1;
    if (!hos.empty())
        return hos.front().Sekunda == -2 ? 0 : 2;
    // With no goals listed the final score may still tell: 0:0 gives 0, 3:0 gives 1, 0:2 gives 2.
    if (gd == 0 && gh == 0)
        return 0;
    if (gh == 0)
        return 1;
    if (gd == 0)
        return 2;
    // Both teams scored, so the score of part 1 is asked: 1:0 there means home scored first, while
    // 0:0 or 1:1 leaves it open. The start value -1 passes neither test.
    int pd = -1, ph = -1;
    PartScore(S, Zapas, 1, pd, ph);
    if (pd > 0 && ph == 0)
        return 1;
    if (ph > 0 && pd == 0)
        return 2;
    return -1;
}

// Finds the goals by match and team; the first two arguments are ignored. Rows whose low three
// bits of Jak equal 4 are not counted.
int TData::PocetGoluDaliKdy(double, int, int Zapas, int OdMin, int DoMin, int Tym)
{
    int n = 0;
    forGoalsInWindow(*this, Zapas, Tym, TGoalWindow(OdMin, DoMin), [&](zdb::Table& t, int) {
        if ((PackedByte(t.field(QStringLiteral("Jak"))) & 0x07) != 4)
            ++n;
    });
    return n;
}

// TedNed is the goalless stretch still running and MaxNed the longest so far; both carry over from
// match to match, so the caller resets them. With TedNed 300 on entry, a goal 200 after the window
// start closes a stretch of 500; 400 left to the end becomes the new TedNed.
void TData::ZapisNedostal(double, int, int Zapas, int Tym, int OdMin, int DoMin, int& TedNed, int& MaxNed)
{
    const TGoalWindow w(OdMin, DoMin);
    int c = w.lo;
    forGoalsInWindow(*this, Zapas, Tym, w, [&](zdb::Table&, int cas) {
        MaxNed = std::max(MaxNed, TedNed + (cas - c));
        TedNed = 0;
        c = cas;
    });
    TedNed += w.hi - c;
    MaxNed = std::max(MaxNed, TedNed);
}

// Goals conceded are counted as goals of the opponent. Gives -1, with TedNed and MaxNed untouched,
// when the match is not found or Tym did not play in it. Vyhral goes by goals alone, so a drawn
// match decided by a shoot-out is no win.
int TData::PocetGoluDostTym(double Datum, int Soutez, int Zapas, int Tym, bool, int OdMin, int DoMin,
                            int& TedNed, int& MaxNed, bool& Vyhral)
{
    Vyhral = false;
    zdb::Table& z = TabZapasy;
    UseMatchTableOfCompetition(S, z, Soutez);
    z.use(QStringLiteral("IKod"));
    if (!z.findKey({Zapas}))
        return -1;
    const int kd = intOf(z, fKodDom), kh = intOf(z, fKodHos);
    const int gd = intOf(z, fGoluDomaci), gh = intOf(z, fGoluHoste);
    int souper, dostal;
    if (Tym == kd) {
        souper = kh;
        Vyhral = gd > gh;
        dostal = gh;
    } else if (Tym == kh) {
        souper = kd;
        Vyhral = gh > gd;
        dostal = gd;
    } else {
        return -1;
    }
    int n = 0;
    if (dostal != 0) {
        n = PocetGoluDaliKdy(Datum, Soutez, Zapas, OdMin, DoMin, souper);
        if (n == 0)
            n = dostal;
    }
    ZapisNedostal(Datum, Soutez, Zapas, souper, OdMin, DoMin, TedNed, MaxNed);
    return n;
}

// ---- top scorers ------------------------------------------------------------------------

int TData::NejStrelec(int Soutez, int& Golu)
{
    // NejStrel serves as a cache. A row counts while its UpravaKdy equals the competition's within
    // 0.0001; otherwise ZapisNejStrel rebuilds it. Golu is not written when the answer is 0.
    if (!GoToCompetition(S, Soutez) || !EntryHasPlayers(Souteze.field(QStringLiteral("CoZadat")).asInt()))
        return 0;
    const double upravaKdy = Souteze.field(QStringLiteral("UpravaKdy")).asFloat();
    zdb::Table& t = TabNejStrel;
    t.use();
    if (!t.findKey({Soutez}) || std::fabs(t.field(QStringLiteral("UpravaKdy")).asFloat() - upravaKdy) >= 0.0001) {
        ZapisNejStrel(Soutez);
        t.use();
        // The second lookup can fail too: ZapisNejStrel leaves no row when the competition has no
        // scorer.
        if (!t.findKey({Soutez}))
            return 0;
    }
    Golu = intOf(t, QStringLiteral("Kolik"));
    return intOf(t, QStringLiteral("Hrac"));
}

void TData::ZapisNejStrel(int Soutez)
{
    zdb::Table& t = TabNejStrel;
    t.use();
    // The old row goes first, so an early return below cannot leave an outdated scorer behind.
    if (t.findKey({Soutez}))
        t.remove();
    if (!GoToCompetition(S, Soutez))
        return;
    const int coZadat = Souteze.field(QStringLiteral("CoZadat")).asInt();
    const double upravaKdy = Souteze.field(QStringLiteral("UpravaKdy")).asFloat();

    zdb::Query& q = Q1;
    q.close();
    bool mame = false;
    if (EntryHasGoalMinutes(coZadat)) {
        q.setSql(QStringLiteral("SELECT Count(G.Kod) AS S, G.Strelec AS GS FROM Goly G "
                                "WHERE G.Soutez = ? AND G.Cas > 0 GROUP BY G.Strelec ORDER BY S DESC"));
        q.setParams({Soutez});
        q.open();
        mame = !q.eof() && q.field(QStringLiteral("S")).asInt() != 0;
    }
    if (!mame) {
        // Goal rows without a time hold the negative number of goals.
        q.close();
        q.setSql(QStringLiteral("SELECT Sum(-G.Cas) AS S, G.Strelec AS GS FROM Goly G "
                                "WHERE G.Soutez = ? AND G.Cas < 0 GROUP BY G.Strelec ORDER BY S DESC"));
        q.setParams({Soutez});
        q.open();
    }
    // Goals without a scorer code form a group of their own that can outrank the players, so such
    // a leading group is skipped.
    if (!q.eof() && q.field(QStringLiteral("GS")).asInt() <= 0)
        q.next();
    if (!q.eof()) {
        t.append();
        t.field(fSoutez).setInt(Soutez);
        t.field(QStringLiteral("Hrac")).setInt(q.field(QStringLiteral("GS")).asInt());
        t.field(QStringLiteral("Kolik")).setInt(q.field(QStringLiteral("S")).asInt());
        t.field(QStringLiteral("UpravaKdy")).setFloat(upravaKdy);
        t.post();
    }
    q.close();
}

// ---- play-off series --------------------------------------------------------------------

int TData::NaKolikZapasu(int Soutez, int Kolo, int XMisto)
{
    // Gives the wins of the team that leads the series, 3 for a series at 3:2. The last answer is
    // kept and reused for the same three arguments while the match table's stamp stays valid.
    TPametSerie& p = pametSerie_;
    zdb::Table& t = matchesOfCompetition(S, *this, Soutez);
    const TTableStamp stamp = matchTableStamp(t);
    if (p.platne && p.soutez == Soutez && p.kolo == Kolo && p.misto == XMisto
        && StampStillValid(p.stamp, *t.database(), p.stamp.lower))
        return p.odpoved;
    int odpoved = 0;
    bool nalezen = false;
    // Walking back from the end finds the latest match of the round, from which the series is then
    // read.
    for (t.last(); t.hasRow() && !t.bof(); t.prior()) {
        if (intOf(t, fKolo) == Kolo) {
            nalezen = true;
            break;
        }
    }
    const QString fKoment = QStringLiteral("Koment");
    const QString fCasti = QStringLiteral("Casti");
    if (nalezen && ReadMatchBlobValue(t.field(fKoment).asBytes()) == XMisto) {
        const int a = intOf(t, fKodDom), b = intOf(t, fKodHos);
        const double datum = t.field(fDatum).asFloat();
        const int casti = PackedByte(t.field(fCasti));
        int va = 0, vb = 0;
        for (; t.hasRow() && !t.bof() && datum - t.field(fDatum).asFloat() < 90; t.prior()) {
            if (!t.field(QStringLiteral("PlayOff")).asBool() || intOf(t, fKolo) != Kolo
                || !t.field(fOdehrano).asBool() || PackedByte(t.field(fCasti)) != casti
                || ReadMatchBlobValue(t.field(fKoment).asBytes()) != XMisto)
                continue;
            const int w = winnerOf(t);
            // Wins are counted by team code, not by side, because home and away change within a
            // series.
            const int vitez = w == 1 ? intOf(t, fKodDom) : w == 2 ? intOf(t, fKodHos) : 0;
            if (vitez == 0)
                continue;
            if (vitez == a)
                ++va;
            else if (vitez == b)
                ++vb;
        }
        odpoved = std::max(va, vb);
    }
    // An answer of 0 is remembered as well, so a question without a series does not repeat the
    // walk.
    p = TPametSerie{true, Soutez, Kolo, XMisto, odpoved, stamp};
    return odpoved;
}

// Stav is the series score seen from the home team of match Zapas, Minule the list of its games.
// Both stay empty for tennis, an unknown match or one outside the play-off.
void TData::VratStavPlayOff(int Soutez, int Zapas, QString& Stav, QString& Minule)
{
    Stav.clear();
    Minule.clear();
    if (isTennis(CompetitionSport(S, Soutez)))
        return;
    zdb::Table& t = matchesOfCompetition(S, *this, Soutez);
    bool nalezen = false;
    for (t.last(); t.hasRow() && !t.bof(); t.prior()) {
        if (intOf(t, fKodZapasu) == Zapas) {
            nalezen = true;
            break;
        }
    }
    if (!nalezen || !t.field(QStringLiteral("PlayOff")).asBool())
        return;
    const QString fCasti = QStringLiteral("Casti");
    const int kolo = intOf(t, fKolo);
    const int a = intOf(t, fKodDom), b = intOf(t, fKodHos);
    const double datum = t.field(fDatum).asFloat();
    const int casti = PackedByte(t.field(fCasti));
    int va = 0, vb = 0;
    QStringList zapasy;
    for (t.first(); !t.eof() && t.field(fDatum).asFloat() - datum < 90; t.next()) {
        if (!t.field(QStringLiteral("PlayOff")).asBool() || intOf(t, fKolo) != kolo
            || !t.field(fOdehrano).asBool() || PackedByte(t.field(fCasti)) != casti)
            continue;
        const int kd = intOf(t, fKodDom), kh = intOf(t, fKodHos);
        if (!((kd == a && kh == b) || (kd == b && kh == a)))
            continue;
        const int w = winnerOf(t);
        const int vitez = w == 1 ? kd : w == 2 ? kh : 0;
        // A game without a winner adds nothing to the score but still appears in the list.
        if (vitez != 0)
            (vitez == a ? va : vb) += 1;
        const int gd = intOf(t, fGoluDomaci), gh = intOf(t, fGoluHoste);
        const int r = PackedByte(t.field(QStringLiteral("Vysledek")));
        const QString znak = AfterExtraTime(r) || OnPenalties(r) ? QStringLiteral("+") : QString();
        // Scores are turned to the view of team `a`: a 3:2 home win reads "3:2 D", a 4:1 defeat
        // away reads "1:4 V". The plus sign follows the score, as in "3:2+ D".
        zapasy << (kd == a ? QStringLiteral("%1:%2%3 D").arg(gd).arg(gh).arg(znak)
                           : QStringLiteral("%1:%2%3 V").arg(gh).arg(gd).arg(znak));
    }
    Minule = zapasy.join(QStringLiteral(", "));
    if (va + vb > 0)
        Stav = QStringLiteral("%1:%2").arg(va).arg(vb);
}
