// The players tables computation: the line-up, goal, goalkeeper, sendings-off and rating
// passes and the display keys. Each pass reads its rows with one statement over the chosen
// seasons; players' names and the season's matches are read once per pass, never per row.
#include "domain/standings/PorstrelVypocet.h"

#include "store/Dotaz.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/SqliteApi.h"
#include "store/Session.h"
#include "store/NastaveniTipu.h"
#include "domain/standings/VyjimkySouteze.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace {

const QString NenalezenyHrac = QStringLiteral("Hráč nenalezen !");
constexpr uint32_t ZZ = 1000000000u;  // descending orders: ZZ - value
// Ten below ZZ. Either constant turns a larger value into a smaller key: 12 becomes 999999988 from
// ZZ and 999999978 from Zz. Values are compared within one column, where one constant serves all
// rows, so both give the same descending order.
constexpr uint32_t Zz = 999999990u;

// Conversion to unsigned wraps modulo 2^32, so -1 becomes 4294967295, still ten digits and thus
// within the width of cisloKlice.
uint32_t u32(long long v) { return static_cast<uint32_t>(v); }
// Follows the current rounding mode; under the default one, halves go to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
long long near(double x) { return static_cast<long long>(std::nearbyint(x)); }

// The key text of a number: ten digits, so that the list's text order is the numeric order
// of the unsigned value (a negative value sorts after all others).
QString cisloKlice(uint32_t v) { return QStringLiteral("%1").arg(v, 10, 10, QLatin1Char('0')); }

// Whole minutes per goal, rounded down: 270 minutes and 4 goals give 67. Zero stands for no goals
// or no known minutes and keeps the division from a zero divisor.
int minutNaGol(const TStrelecSezn& r) { return r.Golu > 0 && r.Minut > 0 ? r.Minut / r.Golu : 0; }

}  // namespace

// ---- the record list ------------------------------------------------------------------------

bool TStrelecSezn::Jdi(int key)
{
    // The object holds one working copy of a record, its fields from Kod onwards. A hit overwrites
    // that copy from the stored slot, so changes not yet saved by Zapis are lost. A miss leaves
    // the old field values in place and only clears slot_.
    auto it = sloty_.find(key);
    if (it == sloty_.end()) {
        slot_ = -1;
        return false;
    }
    slot_ = it->second;
    std::memcpy(&Kod, SlotRecord(slot_), static_cast<size_t>(RecordSize()));
    return true;
}

// Stores the working copy in the slot it was read from. With no current slot, or with a Kod the
// index does not know, a new record is appended and indexed instead. Each change of the fields
// needs this call before the next Jdi or Novy.
void TStrelecSezn::Zapis()
{
    if (slot_ >= 0 && sloty_.count(Kod)) {
        std::memcpy(SlotRecord(slot_), &Kod, static_cast<size_t>(RecordSize()));
        return;
    }
    Append();
    Post();
    slot_ = CurrentSlot();
    sloty_[Kod] = slot_;
}

// Adds a record under a key that the caller has already looked for in vain; an existing key would
// have its index entry turned to the new record. VzdyMinuty starts true and is cleared by the
// first row with an unknown minute.
void TStrelecSezn::Novy(int key)
{
    Append();
    Kod = key;
    VzdyMinuty = true;
    Post();
    slot_ = CurrentSlot();
    sloty_[key] = slot_;
}

// The index must go together with the records, since its slots would otherwise point into an
// emptied table.
void TStrelecSezn::Vyprazdni()
{
    EmptyTable();
    sloty_.clear();
    slot_ = -1;
}

// A line-up time packs two minutes into one number: 11610 is 45 * 256 + 90, an arrival in minute
// 45 and a departure in minute 90.
int MinutaPrichodu(int cas) { return HighByte(cas); }
int MinutaOdchodu(int cas) { return LowByte(cas); }

// ---- the season and its limits -------------------------------------------------------------

TPorstrel::TPorstrel(Session& S) : S(S) {}

void TPorstrel::chyba(const QString& text)
{
    PosledniChyba = text;
    if (Chyba)
        Chyba(text);
}

void TPorstrel::NactiSezonu()
{
    // Zeroed first, so a season code without a row does not keep the numbers of the season read
    // before.
    Liga = Sout = Sezona = CoZadat = Det = SportSezony = 0;
    JePlayOff = false;
    NazevSouteze.clear();
    if (!S.Data)
        return;
    TDotaz q(S.Data->DBZon,
             QStringLiteral("SELECT Liga, Sout, Sezona, KodSport, PlayOff, CoZadat, Det, JeKval, Tipovani, Nazev "
                            "FROM Souteze WHERE \"Kod souteze\" = ?"),
             {N.Soutez});
    if (!q.dalsi())
        return;
    Liga = q.cislo(0);
    Sout = q.cislo(1);
    Sezona = q.cislo(2);
    SportSezony = q.cislo(3);
    JePlayOff = q.cislo(4) != 0;
    CoZadat = q.cislo(5);
    Det = q.cislo(6);
    const int jeKval = q.cislo(7), tipovani = q.cislo(8);
    NazevSouteze = q.text(9);
    JeHodnoceni = EntryHasPlayerRatings(CoZadat);
    const QString sport = SportName(S, SportSezony);
    Hokej = sport == QStringLiteral("Hokej");
    Fotbal = sport == QStringLiteral("Fotbal");
    NactiNastaveniTipu(S, SportSezony, tipovani);
    DecodeMatchFormat(S, jeKval);
}

std::vector<int> TPorstrel::SezonyVypoctu() const
{
    // Without the history table the answer is just the chosen season. With it, these are the
    // seasons of the same Liga and Sout from year OdRoku up to the chosen one, so NactiSezonu must
    // have filled Liga, Sout and Sezona before.
    std::vector<int> kody;
    if (!N.HistTab || !S.Data) {
        kody.push_back(N.Soutez);
        return kody;
    }
    TDotaz q(S.Data->DBZon,
             QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Liga = ? AND Sout = ? AND Sezona >= ? "
                            "AND Sezona <= ?"),
             {Liga, Sout, N.OdRoku, Sezona});
    while (q.dalsi())
        kody.push_back(q.cislo(0));
    return kody;
}

QString TPorstrel::podminkaSezon(QVariantList& params) const
{
    // Returns the bracketed placeholders and appends their values to params in the same order:
    // three seasons give "(?, ?, ?)" and three values. A caller with more placeholders after this
    // list must add their values afterwards. An empty season list compares with season 0.
    const std::vector<int> kody = SezonyVypoctu();
    if (kody.empty()) {
        params << 0;
        return QStringLiteral("(?)");
    }
    QString s = QStringLiteral("(");
    for (size_t i = 0; i < kody.size(); ++i) {
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
        params << kody[i];
    }
    return s + QLatin1Char(')');
}

bool TPorstrel::RadekPlati(double Datum) const
{
    if (!IsBeforeAsOfDate(S, Datum))
        return false;
    // Choice 1 keeps the rows before the play-off start and choice 2 those from it on. A start of
    // -1 means that no play-off match was found: choice 1 then takes all rows and choice 2 none.
    if (JePlayOff && N.PlayOff == 1 && OdKdyPlayOff >= 0 && Datum >= OdKdyPlayOff)
        return false;
    if (JePlayOff && N.PlayOff == 2 && (OdKdyPlayOff < 0 || Datum < OdKdyPlayOff))
        return false;
    // Whole days are compared and both ends belong to the range, so with DoKdy 45000 a match at
    // 45000.75 still counts.
    if (!N.ZeVsech && (std::floor(Datum) < std::floor(N.OdKdy) || std::floor(Datum) > std::floor(N.DoKdy)))
        return false;
    return true;
}

void TPorstrel::NajdiZacatekPlayOff()
{
    // The start is looked up once for a season, with MinPL remembering which one. MinPL is set
    // before the query, so a season without play-off matches is remembered too, with -1. When no
    // play-off choice is made, nothing is read and MinPL stays, so a later choice still triggers
    // the query.
    if (!JePlayOff || N.PlayOff == 0 || MinPL == N.Soutez || !S.Data)
        return;
    MinPL = N.Soutez;
    OdKdyPlayOff = -1.0;
    TDotaz q(S.Data->DBZon,
             QStringLiteral("SELECT Datum FROM Zapasy WHERE Soutez = ? AND PlayOff <> 0 ORDER BY Datum, Cas LIMIT 1"),
             {N.Soutez});
    if (q.dalsi())
        OdKdyPlayOff = q.realne(0);
}

int TPorstrel::delkaZapasu() const { return SportMatchMinutes(S, SportSezony); }

void TPorstrel::prubehTexty(const QString& co, int max)
{
    if (Prubeh)
        Prubeh->setTexts(QStringLiteral("Načítání dat"), co, QString(), max, 0);
}

void TPorstrel::krok(int i, int kazdych)
{
    // Progress and the interrupt request are looked at only in every kazdych-th row. An interrupt
    // leaves the row loop as a TPreruseno exception, which the running pass catches; the rows
    // counted by then stay in the lists.
    if (Prubeh && i % kazdych == 0) {
        Prubeh->setValues(i);
        if (Prubeh->interrupted())
            throw TPreruseno();
    }
}

// ---- records ---------------------------------------------------------------------------------

QString TPorstrel::jmenoTymu(int kod)
{
    // Names are kept until VymazSeznamy, so a team met in many rows is looked up once.
    auto it = jmenaTymu_.constFind(kod);
    if (it != jmenaTymu_.constEnd())
        return *it;
    const QString t = TeamName(S, kod);
    jmenaTymu_.insert(kod, t);
    return t;
}

const TPorstrel::TInfoHrace& TPorstrel::infoHrace(int kod)
{
    // Each code is queried once and its result kept, the "not found" text included. Code -2 is the
    // own goal entry and gets a fixed name without a query; 0 and the other negative codes get an
    // empty record. The left join keeps players whose position has no row in Posty.
    auto it = hraci_.find(kod);
    if (it != hraci_.end())
        return it->second;
    TInfoHrace i;
    if (kod > 0 && S.Data) {
        TDotaz q(S.Data->DBZon,
                 QStringLiteral("SELECT H.Prijmeni, H.Jmeno, H.Narodnost, H.KPost, P.Zkratka FROM HRACI H "
                                "LEFT JOIN Posty P ON P.Kod = H.KPost WHERE H.Kod = ?"),
                 {kod});
        if (q.dalsi()) {
            i.Jmeno = q.text(0) + QStringLiteral(", ") + q.text(1);
            i.Zeme = q.cislo(2);
            i.Post = q.cislo(3);
            i.Zkratka = q.text(4);
        } else {
            i.Jmeno = NenalezenyHrac;
        }
    } else if (kod == -2) {
        i.Jmeno = QStringLiteral("vlastní gól");
    }
    return hraci_.emplace(kod, i).first->second;
}

// Here key is the record's key and kod the player's code; they differ for a player's second and
// later club records. The club comes from CisloTymu, which the caller must set first. Novy stores
// the record before these fields are filled, hence the Zapis at the end.
void TPorstrel::novyHrac(int key, int kod)
{
    const TInfoHrace& i = infoHrace(kod);
    Hraci.Novy(key);
    Hraci.Hrac.set(i.Jmeno);
    Hraci.Zeme = i.Zeme;
    Hraci.TXTPost = i.Post;
    Hraci.Klubu = 1;
    Hraci.CisloKlubu = Hraci.KmenoveID = CisloTymu;
    const QString klub = jmenoTymu(CisloTymu);
    Hraci.Tisknout.set(klub);
    Hraci.Kmenove.set(klub);
    Hraci.KodHrace = kod;
    Hraci.Zapis();
}

bool TPorstrel::NajdiHrace(int Kod)
{
    // Leaves Hraci standing on the record that the current row belongs to, creating it if needed.
    // The first record of a player has the player's code as its key. CisloTymu must already hold
    // the row's team.
    if (!Hraci.Jdi(Kod)) {
        novyHrac(Kod, Kod);
        return true;
    }
    if (!N.ZaKlub || Hraci.CisloKlubu == CisloTymu)
        return true;
    // With ZaKlub a player has one record per club, chained through DalsiKod, where 0 ends the
    // chain. The walk stops at the record whose club is CisloTymu.
    while (Hraci.DalsiKod != 0) {
        if (!Hraci.Jdi(Hraci.DalsiKod))
            break;
        if (Hraci.CisloKlubu == CisloTymu)
            return true;
    }
    // Further club records take the keys -1, -2 and so on. If player 57 of team 3 is the first to
    // appear for another team, 8, record 57 gets DalsiKod -1 and record -1 is made with KodHrace
    // 57 and club 8. The old record must be saved before novyHrac, which replaces the working
    // copy.
    ++KolikDvoj;
    Hraci.DalsiKod = -KolikDvoj;
    Hraci.Zapis();
    novyHrac(-KolikDvoj, Kod);
    return true;
}

bool TPorstrel::NajdiTym(int Kod)
{
    // Moves Tymy to the team's record. Teams use the same record type as players, so the team's
    // code fills the key, the player code and both club numbers alike.
    if (Tymy.Jdi(Kod))
        return true;
    Tymy.Novy(Kod);
    Tymy.CisloKlubu = Tymy.KodHrace = Tymy.KmenoveID = Kod;
    Tymy.Hrac.set(jmenoTymu(Kod));
    Tymy.Zapis();
    return true;
}

void TPorstrel::klubovyText(TStrelecSezn& r, int tym)
{
    // Only the latest club is compared, so a row order of A, B, A gives "A/B/A" and Klubu 3: Klubu
    // counts the changes plus one, not different clubs. With ZaKlub the record already belongs to
    // the team and nothing is added.
    if (tym == r.CisloKlubu)
        return;
    QString t = r.Tisknout.str();
    // The first club's name is cut to 9 characters when the second one joins it; clubs added later
    // keep their full names here. The caller saves the record.
    if (r.Klubu == 1 && t.size() > 9)
        t = t.left(9);
    const QString novy = jmenoTymu(tym);
    r.Tisknout.set(t + QLatin1Char('/') + novy);
    r.Kmenove.set(novy);
    r.KmenoveID = r.CisloKlubu = tym;
    ++r.Klubu;
}

// Holds one entry per team, overwritten by each later call, so the match passed last is the one
// PosledniZapasTymu returns. That method gives 0 for a team never entered.
void TPorstrel::ZapamatujZapasTymu(int Tym, int Zapas)
{
    for (TPoslZapasyTymu& p : PoslZapasy)
        if (p.KodTymu == Tym) {
            p.KodZapasu = Zapas;
            return;
        }
    PoslZapasy.push_back({Tym, Zapas});
}

int TPorstrel::PosledniZapasTymu(int Tym) const
{
    for (const TPoslZapasyTymu& p : PoslZapasy)
        if (p.KodTymu == Tym)
            return p.KodZapasu;
    return 0;
}

void TPorstrel::VymazSeznamy()
{
    // The lists, the name caches and the counter behind the negative record keys are dropped
    // together: keeping KolikDvoj would only skip keys, but keeping records while resetting it
    // would give one key twice. MinSoutez -1 says that no season is computed.
    Hraci.Vyprazdni();
    Tymy.Vyprazdni();
    Razeni.EmptyTable();
    JsouGoly = false;
    KolikDvoj = 0;
    MinSoutez = -1;
    hraci_.clear();
    jmenaTymu_.clear();
}

// ---- the season's matches -------------------------------------------------------------------

void TPorstrel::nactiZapasy(bool sGoly)
{
    // Matches are held by code, so the passes can ask for teams and score without a query per row.
    // With sGoly each match also gets its goals in order of time, which GoluDostal relies on to
    // stop at the end of its window. Both queries use the same season list and the same values in
    // p.
    zapasy_.clear();
    if (!S.Data)
        return;
    QVariantList p;
    const QString sezony = podminkaSezon(p);
    {
        TDotaz q(S.Data->DBZon,
                 QStringLiteral("SELECT KodZapasu, KodDom, KodHos, GoluDomaci, GoluHoste, Datum, Odehrano FROM Zapasy "
                                "WHERE Soutez IN ") + sezony,
                 p);
        while (q.dalsi()) {
            TZapasGoly& z = zapasy_[q.cislo(0)];
            z.KD = q.cislo(1);
            z.KH = q.cislo(2);
            z.GD = q.cislo(3);
            z.GH = q.cislo(4);
            z.Datum = q.realne(5);
            z.Odehrano = q.cislo(6) != 0;
        }
    }
    if (!sGoly)
        return;
    // Timed goals only: the goal windows begin after the first second of a minute.
    TDotaz g(S.Data->DBZon,
             QStringLiteral("SELECT Zapas, Tym, Cas, Jak FROM Goly WHERE Cas > 0 AND Zapas IN "
                            "(SELECT KodZapasu FROM Zapasy WHERE Soutez IN ") + sezony + QStringLiteral(") ORDER BY Zapas, Cas, Kod"),
             p);
    while (g.dalsi()) {
        auto it = zapasy_.find(g.cislo(0));
        if (it != zapasy_.end())
            it->second.Goly.push_back({g.cislo(1), g.cislo(2), g.bajt(3)});
    }
}

const TPorstrel::TZapasGoly* TPorstrel::zapas(int kod) const
{
    auto it = zapasy_.find(kod);
    return it == zapasy_.end() ? nullptr : &it->second;
}

bool TPorstrel::golyZapasu(int kod, int& KD, int& KH, int& GD, int& GH) const
{
    // Fails for a match that is not loaded, not played or not before the as-of date, and then
    // leaves the four outputs as they were.
    const TZapasGoly* z = zapas(kod);
    if (!z || !z->Odehrano || !IsBeforeAsOfDate(S, z->Datum))
        return false;
    KD = z->KD;
    KH = z->KH;
    GD = z->GD;
    GH = z->GH;
    return true;
}

// Counts the goals a team conceded between two minutes and carries on the goalkeeper's unbeaten
// stretch: TedNed is the one still running, MaxNed the longest. Both come in from earlier matches.
// Vyhral speaks of the whole match's result, whichever minutes were played. The result -1 means
// that the match is not loaded or the team did not play in it, and differs from 0, nothing
// conceded.
int TPorstrel::GoluDostal(int Zapas, int Tym, int OdMin, int DoMin, int& TedNed, int& MaxNed, bool& Vyhral) const
{
    Vyhral = false;
    const TZapasGoly* z = zapas(Zapas);
    if (!z)
        return -1;
    int souper, dostal;
    if (Tym == z->KD) {
        souper = z->KH;
        Vyhral = z->GD > z->GH;
        dostal = z->GH;
    } else if (Tym == z->KH) {
        souper = z->KD;
        Vyhral = z->GH > z->GD;
        dostal = z->GD;
    } else {
        return -1;
    }
    // The window starts one unit after the arrival minute's start and includes the start of the
    // departure minute. The break below relies on the goals being sorted by time.
    const int lo = EncodeEventTime(OdMin, 0) + 1, hi = EncodeEventTime(DoMin, 0);
    int n = 0, c = lo;
    for (const TZapasGoly::Gol& g : z->Goly) {
        if (g.Cas < lo || g.Tym != souper)
            continue;
        if (g.Cas > hi)
            break;
        // A goal of kind 4, counted for scorers as DoPrazdne, is not charged to the goalkeeper,
        // yet it ends the unbeaten stretch like any other.
        if ((g.Jak & 0x07) != 4)
            ++n;
        // With TedNed 100 on entry, lo 1 and a goal at 301, the stretch is 100 + 300 = 400, MaxNed
        // becomes at least 400 and counting restarts from 301.
        MaxNed = std::max(MaxNed, TedNed + (g.Cas - c));
        TedNed = 0;
        c = g.Cas;
    }
    // The rest of the window after the last goal stays in TedNed and is continued by the next
    // match. It is compared at once, so a stretch still running can already be the longest.
    TedNed += hi - c;
    MaxNed = std::max(MaxNed, TedNed);
    // A final score without conceded goals decides for 0. When the window yields no counted goal,
    // the goals from the final score are taken, which covers matches entered without goal times: a
    // 2:1 win without timed goals gives 1.
    if (dostal == 0)
        return 0;
    return n == 0 ? dostal : n;
}

// ---- line-ups ---------------------------------------------------------------------------------

int PocetZlutych(int karty) { return HasTwoYellows(karty) ? 2 : HasYellowCard(karty) ? 1 : 0; }

void TPorstrel::pridejZnamku(TStrelecSezn& r, int karty) const
{
    // A mark of 0 means not rated and must not enter the count, or it would pull the average down.
    // Stored marks 6 and 8 add 3 and 4, which gives an average of 7 / 2 = 3.5.
    const int znamka = PlayerMarkValue(karty);  // stored doubled
    if (!JeHodnoceni || znamka <= 0)
        return;
    ++r.PocZnamek;
    r.SoucZnamek += znamka / 2;
    r.PrumZnamka = double(r.SoucZnamek) / r.PocZnamek;
}

// The cards of a line-up row into the player's record and the window's totals, and the mark.
void TPorstrel::kartyAZnamka(TStrelecSezn& h, int zapas, int zlute, bool cervena, int karty)
{
    // ZKMinule and CKMinule are overwritten by each row and so describe the player's last row
    // read, while ZapasZK and ZapasCK keep the last match with a card. The record is changed but
    // not saved here; the callers do that after adding their own values.
    h.ZKMinule = zlute > 0;
    if (zlute > 0) {
        h.Zlutych += zlute;
        CZlutych += zlute;
        h.ZapasZK = zapas;
    }
    h.CKMinule = cervena;
    if (cervena) {
        ++h.Cervenych;
        ++CCervenych;
        h.ZapasCK = zapas;
    }
    pridejZnamku(h, karty);
}

void TPorstrel::pridejSestavu(int hrac, int tym, int zapas, int kod, int karty, int cas, int zlute, bool cervena)
{
    if (hrac == -2)
        return;
    const bool karta = zlute > 0 || cervena;
    const int prichod = MinutaPrichodu(cas);
    int odchod = MinutaOdchodu(cas);
    const int delka = delkaZapasu();
    // A departure of 0 without a card, or one earlier than the arrival, means that the player
    // stayed to the end: arrival 60 and departure 0 with a length of 90 give 30 minutes. With a
    // card and arrival 0 the departure 0 is kept, so that the minutes step below can tell this
    // case apart.
    if ((!karta && odchod < 1) || odchod < prichod)
        odchod = delka;
    NajdiHrace(hrac);
    TStrelecSezn& h = Hraci;
    // From now on the line-ups decide this player's clubs; the goals pass checks this flag and
    // leaves the club text alone.
    h.KlubZeSestav = true;
    kartyAZnamka(h, zapas, zlute, cervena, karty);
    ++h.Hral;
    // The goalkeeper pass compares its row's code with this one and adds a match only when they
    // differ.
    h.KodSest = kod;
    const int znamka = PlayerMarkValue(karty);
    const bool sZnamkou = JeHodnoceni && znamka > 0;
    // 255 is the line-up's unknown minute: the total is then unknown too.
    if (prichod == 255 || odchod == 255)
        h.VzdyMinuty = false;
    else if (prichod == 0 && odchod == 0 && karta)
        ;
    else if (prichod == odchod)
        h.Minut += delka - prichod;
    else
        h.Minut += odchod - prichod;
    klubovyText(h, tym);
    h.MinutNaGol = minutNaGol(h);
    h.Zapis();
    // The team's record is found or created in both branches, so a team without cards or marks is
    // listed too; it is saved again only when something was added.
    if (karta || sZnamkou) {
        NajdiTym(tym);
        Tymy.Zlutych += zlute;
        if (cervena)
            ++Tymy.Cervenych;
        pridejZnamku(Tymy, karty);
        Tymy.Zapis();
    } else {
        NajdiTym(tym);
    }
}

// Runs a pass; a failure shows its message and keeps what was counted, an interrupt just stops.
bool TPorstrel::pruchod(const QString& zprava, const std::function<void()>& f)
{
    // Pryc is true just while the pass runs. The result is false after an interrupt as well as
    // after a failure, but only a failure reaches chyba.
    Pryc = true;
    bool ok = true;
    try {
        f();
    } catch (const TPreruseno&) {
        ok = false;
    } catch (const std::exception& e) {
        ok = false;
        chyba(zprava);
    }
    Pryc = false;
    return ok;
}

bool TPorstrel::ProjdiSestavy()
{
    UvolniZapasyTymu();
    BylySestavy = false;
    return pruchod(QStringLiteral("Chyba při prohledávání sestav."), [this] {
        if (!S.Data)
            return;
        QVariantList p;
        // Building the text also fills p, so it has to come before the query that uses both.
        const QString sql = QStringLiteral("SELECT Datum, Zapas, Pozice, Hrac, Tym, Cas, ZaKoho, Karty, Kod, Soutez "
                                           "FROM SESTAVY WHERE Soutez IN ") + podminkaSezon(p);
        prubehTexty(QStringLiteral("Sestavy"), 0);
        TDotaz q(S.Data->DBZon, sql, p);
        int i = 0, minZapas = 0, minTym = 0;
        while (q.dalsi()) {
            krok(++i, 200);
            // Set before the date check: it says that the seasons have line-ups at all, even if
            // none of them falls into the chosen dates.
            BylySestavy = true;
            const double datum = q.realne(0);
            if (!RadekPlati(datum))
                continue;
            const int zapas = q.cislo(1), tym = q.cislo(4), karty = q.bajt(7);
            // NajdiHrace reads the team from CisloTymu, so this must precede pridejSestavu.
            CisloTymu = tym;
            if (zapas != minZapas || tym != minTym) {
                ZapamatujZapasTymu(tym, zapas);
                minZapas = zapas;
                minTym = tym;
            }
            const int zlute = PocetZlutych(karty);
            const bool cervena = HasRedCard(karty);
            pridejSestavu(q.cislo(3), tym, zapas, q.cislo(8), karty, q.cislo(5), zlute, cervena);
            if (zlute > 0 || cervena)
                Karty = true;
        }
    });
}

// ---- goals ------------------------------------------------------------------------------------

bool TPorstrel::pridejGol(int hrac, bool vlastni)
{
    // Returns false for the own goal entry -2, and the caller then must not touch Hraci, which
    // still stands on some other player. A named player of an own goal gets a record but neither
    // goal nor point. Nothing is saved here, because the caller goes on adding the counters of the
    // goal's kind.
    if (hrac == -2)
        return false;
    NajdiHrace(hrac);
    if (!vlastni) {
        ++Hraci.Golu;
        ++Hraci.Bodu;
        if (!Hraci.KlubZeSestav)
            klubovyText(Hraci, CisloTymu);
    }
    Hraci.MinutNaGol = minutNaGol(Hraci);
    return true;
}

// Finds and saves its own record, so it moves Hraci away from the scorer. The codes 0 and -2 stand
// for no player to credit.
void TPorstrel::pridejAsistenci(int hrac)
{
    if (hrac == -2 || hrac == 0)
        return;
    BylaAsistence = true;
    NajdiHrace(hrac);
    ++Hraci.Asistenci;
    ++Hraci.Bodu;
    if (!Hraci.KlubZeSestav)
        klubovyText(Hraci, CisloTymu);
    Hraci.Zapis();
}

bool TPorstrel::SpoctiStrelce()
{
    return pruchod(QStringLiteral("Chyba při počítání tabulky střelců."), [this] {
        if (!S.Data)
            return;
        nactiZapasy(false);
        QVariantList p;
        // The order within a match matters: the winning goal is found by counting goals as they
        // fell.
        const QString sql = QStringLiteral("SELECT Datum, Strelec, As1, As2, Jak, Cas, Tym, Zapas, Soutez FROM Goly "
                                           "WHERE Soutez IN ") + podminkaSezon(p) + QStringLiteral(" ORDER BY Soutez, Zapas, Cas, Kod");
        prubehTexty(QStringLiteral("Střelci"), 0);
        TDotaz q(S.Data->DBZon, sql, p);
        int i = 0, minSoutez = 0, minZapas = 0, golDom = 0, golHos = 0;
        int KD = 0, KH = 0, GD = 0, GH = 0;
        bool nalezen = false;
        while (q.dalsi()) {
            krok(++i, 100);
            if (!RadekPlati(q.realne(0)))
                continue;
            const int strelec = q.cislo(1), as1 = q.cislo(2), as2 = q.cislo(3), druh = q.bajt(4) & 0x07;
            const int cas = q.cislo(5), tym = q.cislo(6), zapas = q.cislo(7), soutez = q.cislo(8);
            CisloTymu = tym;
            NajdiTym(tym);
            const bool vlastni = druh == 5;
            // The goal is credited to tym, but the player belongs to the opponent, so the player
            // is looked up under the other team. If the match cannot be used, CisloTymu stays at
            // tym.
            if (vlastni) {
                int d = 0, h = 0, gd = 0, gh = 0;
                if (golyZapasu(zapas, d, h, gd, gh))
                    CisloTymu = tym == d ? h : d;
            }
            int minuta = 0, sekunda = 0;
            DecodeEventTime(cas, minuta, sekunda);
            // Such a goal leaves before anything is counted; only its team's record has been made
            // sure of by then.
            if (vyjimky::IgnorovanyGol(Sout, minuta, sekunda))
                continue;
            const bool sHracem = pridejGol(strelec, vlastni);
            // The running score starts anew with each match. The result is fetched here once and
            // nalezen remembers whether it can be used.
            if (soutez != minSoutez || zapas != minZapas) {
                golDom = golHos = 0;
                nalezen = golyZapasu(zapas, KD, KH, GD, GH);
                minSoutez = soutez;
                minZapas = zapas;
            }
            // The winning goal is the winner's goal that exceeds the loser's final total by one:
            // at 3:1 for the home team it is the second home goal, golDom == 1 + 1. Own goals and
            // kind 6 do not move the running counts.
            if (nalezen && !vlastni && druh != 6) {
                if (tym == KD) {
                    ++golDom;
                    if (GD > GH && golDom == GH + 1 && sHracem)
                        ++Hraci.Vitezne;
                } else {
                    ++golHos;
                    if (GH > GD && golHos == GD + 1 && sHracem)
                        ++Hraci.Vitezne;
                }
            }
            bool protiPenalta = false;
            // One row can stand for several goals. If NegatedOrOne gives 3, pridejGol has added
            // the first and two more are added here.
            if (sHracem && !vlastni && NegatedOrOne(cas) > 1)
                Hraci.Golu += NegatedOrOne(cas) - 1;
            switch (druh) {
            case 1:
                BylaPenalta = true;
                if (sHracem)
                    ++Hraci.PenaltDal;
                ++Tymy.PenaltDal;
                protiPenalta = true;
                break;
            case 2:
                ByloOslabeni = true;
                if (sHracem)
                    ++Hraci.Oslabeni;
                ++Tymy.Oslabeni;
                break;
            case 3:
                BylaPresilovka = true;
                if (sHracem)
                    ++Hraci.Presilovek;
                ++Tymy.Presilovek;
                break;
            case 4:
                if (sHracem)
                    ++Hraci.DoPrazdne;
                break;
            // A penalty not scored: pridejGol has counted it as a goal with a point, so both are
            // taken back. Like a scored one it sets protiPenalta, so the opponent's penalties
            // against include both.
            case 6:
                BylaPenalta = true;
                if (sHracem) {
                    ++Hraci.PenaltNedal;
                    --Hraci.Golu;
                    --Hraci.Bodu;
                }
                ++Tymy.PenaltNedal;
                protiPenalta = true;
                break;
            default:
                break;
            }
            // The ratio is computed again because the steps above may have changed the goals since
            // pridejGol.
            if (sHracem) {
                Hraci.MinutNaGol = minutNaGol(Hraci);
                Hraci.Zapis();
            }
            // Scorer and team are saved before the next steps, since pridejAsistenci moves Hraci
            // to another player and the penalty step moves Tymy to the opponent.
            Tymy.Zapis();
            pridejAsistenci(as1);
            pridejAsistenci(as2);
            int d = 0, h = 0, gd = 0, gh = 0;
            // The opponent is known only from the match, so without a usable match the penalty
            // against is not counted.
            if (protiPenalta && golyZapasu(zapas, d, h, gd, gh)) {
                NajdiTym(tym == d ? h : d);
                ++Tymy.PenaltProti;
                Tymy.Zapis();
            }
        }
    });
}

void TPorstrel::SpoctiBody()
{
    // The play-off start must be known before either pass, as RadekPlati uses it for each row.
    // Line-ups run before goals, so that KlubZeSestav is set when the goals pass decides about
    // club texts. Each pass runs only if the season's entry settings include its data.
    NajdiZacatekPlayOff();
    CZlutych = CCervenych = 0;
    Karty = false;
    VymazSeznamy();
    if (EntryHasLineups(CoZadat))
        ProjdiSestavy();
    BylaAsistence = BylaPresilovka = ByloOslabeni = BylaPenalta = false;
    if (EntryHasScorers(CoZadat))
        SpoctiStrelce();
    JsouGoly = true;
    MinSoutez = N.Soutez;
}

// ---- goalkeepers -------------------------------------------------------------------------------

void TPorstrel::pridejBrankare(int hrac, int tym, int zapas, int kod, int karty, int cas)
{
    if (hrac == -2)
        return;
    const int delka = delkaZapasu();
    const int prichod = MinutaPrichodu(cas), odchodRaw = MinutaOdchodu(cas);
    // The played minutes take a departure of 0, or one before the arrival, as the end of the
    // match. The stored value is kept beside it for the goal window and the clean sheet test.
    const int odchod = odchodRaw < 1 || odchodRaw < prichod ? delka : odchodRaw;
    NajdiHrace(hrac);
    TStrelecSezn& h = Hraci;
    kartyAZnamka(h, zapas, PocetZlutych(karty), HasRedCard(karty), karty);
    // A row with the code last stored in KodSest has already been counted as a match, so only its
    // minutes and goals are added.
    if (kod != h.KodSest)
        ++h.Hral;
    h.KodSest = kod;
    if (prichod == 255 || odchod == 255)
        h.VzdyMinuty = false;
    else
        h.Minut += odchod - prichod;
    klubovyText(h, tym);
    // A clean sheet needs the whole match: arrival 0 and a stored departure equal to the match
    // length, for example 0 and 90.
    const bool celyZapas = prichod == 0 && odchodRaw == delka;
    bool vyhral = false;
    // The running and longest unbeaten stretches go in from the record and come back updated,
    // which links one match to the next.
    int ted = h.Nedostal, max = h.MaxNedostal;
    const int dostal = GoluDostal(zapas, tym, prichod, odchodRaw, ted, max, vyhral);
    h.Nedostal = ted;
    h.MaxNedostal = max;
    if (vyhral)
        ++h.Vitezne;
    if (dostal != -1) {
        h.Dostal += dostal;
        if (dostal == 0 && celyZapas)
            ++h.ZCiste;
    }
    const int doba = S.CurrentPartMinutes;
    // With known minutes the average is goals per doba minutes: 6 goals in 270 minutes with doba
    // 90 give 2.0. Once any row had an unknown minute, the minutes are incomplete and matches are
    // used instead: 6 goals in 4 matches give 1.5.
    if (h.VzdyMinuty && h.Minut != 0 && doba != 0)
        h.Prumer = h.Dostal / (double(h.Minut) / doba);
    else if (!h.VzdyMinuty && h.Hral != 0)
        h.Prumer = double(h.Dostal) / h.Hral;
    else
        h.Prumer = 0;
    if (!std::isfinite(h.Prumer))
        h.Prumer = 0;
    h.MinutNaGol = minutNaGol(h);
    h.Zapis();
}

bool TPorstrel::SpoctiBrankare()
{
    SBrankari = true;
    UvolniZapasyTymu();
    BylySestavy = false;
    return pruchod(QStringLiteral("Chyba při počítání tabulky brankářů."), [this] {
        if (!S.Data)
            return;
        // Goals are loaded as well, because GoluDostal takes them from memory for each row.
        nactiZapasy(true);
        QVariantList p;
        const QString sezony = podminkaSezon(p);
        // Goalkeepers: the first line-up place, or players whose position reads B or G.
        const QString sql = QStringLiteral("SELECT Datum, Zapas, Pozice, Hrac, Tym, Cas, Karty, Kod FROM SESTAVY "
                                           "WHERE Soutez IN ") + sezony
            + QStringLiteral(" AND (Pozice = 1 OR Hrac IN (SELECT H.Kod FROM HRACI H JOIN Posty P ON P.Kod = H.KPost "
                             "WHERE P.Zkratka IN (?, ?)))");
        // These two values follow the season codes already in p, matching the order of the
        // placeholders in the text.
        p << QStringLiteral("B") << QStringLiteral("G");
        prubehTexty(QStringLiteral("Brankáři"), 0);
        TDotaz q(S.Data->DBZon, sql, p);
        int i = 0;
        while (q.dalsi()) {
            krok(++i, 50);
            BylySestavy = true;
            if (!RadekPlati(q.realne(0)))
                continue;
            CisloTymu = q.cislo(4);
            pridejBrankare(q.cislo(3), CisloTymu, q.cislo(1), q.cislo(7), q.bajt(6), q.cislo(5));
        }
    });
}

// ---- sendings-off ----------------------------------------------------------------------------

void TPorstrel::pridejTrest(int hrac, int doba)
{
    if (hrac == -2)
        return;
    NajdiHrace(hrac);
    ++Hraci.PTrestu;
    // "Do konce" (-1) is a sending-off without minutes.
    if (doba > 0)
        Hraci.MinTrestu += doba;
    // DelkyTrestu collects the different lengths in the order they are met, and DelkyTr[i] counts
    // the player's sendings-off of length i. The lengths 2, 5, 2 give the table 2, 5 and the
    // counts 2, 1. The value -1 gets a place of its own too. When the table is full, a new length
    // enters only the totals above.
    int i = 0;
    while (i < RuznychTrestu && DelkyTrestu[i] != doba)
        ++i;
    if (i == RuznychTrestu && RuznychTrestu < MaxDelekTrestu)
        DelkyTrestu[RuznychTrestu++] = doba;
    if (i < RuznychTrestu)
        ++Hraci.DelkyTr[i];
    Hraci.Zapis();
}

void TPorstrel::SpoctiTresty()
{
    // The table of lengths is built by this pass, so the places in DelkyTr have a meaning only
    // together with it.
    RuznychTrestu = 0;
    std::fill(std::begin(DelkyTrestu), std::end(DelkyTrestu), 0);
    SBrankari = true;
    UvolniZapasyTymu();
    if (!S.Data)
        return;
    QVariantList p;
    const QString sql = QStringLiteral("SELECT Datum, KodZapasu, Cas, Tym, Hrac, Trest, Kod, Doba, Soutez FROM Vylouc "
                                       "WHERE Soutez IN ") + podminkaSezon(p) + QStringLiteral(" ORDER BY Datum, KodZapasu, Kod");
    prubehTexty(QStringLiteral("Vyloučení"), 0);
    Pryc = true;
    // Unlike the passes run through pruchod, a failure here goes on to the caller once Pryc is
    // cleared. An interrupt ends the pass quietly and keeps what was counted.
    try {
        TDotaz q(S.Data->DBZon, sql, p);
        int i = 0;
        while (q.dalsi()) {
            krok(++i, 50);
            if (!RadekPlati(q.realne(0)))
                continue;
            CisloTymu = q.cislo(3);
            pridejTrest(q.cislo(4), q.cislo(7));
        }
    } catch (const TPreruseno&) {
    } catch (...) {
        Pryc = false;
        throw;
    }
    Pryc = false;
}

// ---- ratings ------------------------------------------------------------------------------------

void TPorstrel::NactiDruhyHodnoceni()
{
    // Offers the rating kinds of the season's sport, but only those for which the chosen season
    // has a column, that is, where JdiNaHodnS gives a non-zero code. The first one becomes the
    // selection, or -1 if there is none. SportSezony must be read before.
    DruhyHodnoceni.clear();
    VybranyDruh = -1;
    if (!S.Data)
        return;
    zdb::Table& t = S.Data->TabHodn;
    t.use();
    t.setRange({SportSezony, 1, QStringLiteral("  ")}, {SportSezony, 1, QStringLiteral("Ž")});
    std::vector<std::pair<QString, int>> druhy;
    for (; !t.eof(); t.next())
        druhy.emplace_back(t.field(QStringLiteral("Nazev")).asString(), t.field(QStringLiteral("Kod")).asInt());
    t.cancelRange();
    // The lookups start only after all names are collected and the range is cancelled, so they run
    // with no range set.
    for (const auto& [nazev, kod] : druhy)
        if (S.Data->JdiNaHodnS(N.Soutez, 1, kod) != 0)
            DruhyHodnoceni.add(nazev, kod);
    if (DruhyHodnoceni.count() > 0)
        VybranyDruh = 0;
}

void TPorstrel::zaHrace(const std::function<void(TStrelecSezn&)>& f)
{
    // Walks the records with First and Next, which do not set slot_. Afterwards the working copy
    // and slot_ may belong to different records, so a Jdi, Novy or NajdiHrace has to come before
    // the next Zapis.
    for (Hraci.First(); !Hraci.Eof(); Hraci.Next()) {
        f(Hraci);
        Hraci.Post();
    }
}

void TPorstrel::SpoctiHodnoceni(int SKod, int Index, bool Vynulovat)
{
    // Index -1 sums the selected kind into TabHodn; 1 to MaxDruhuHodnoceni sums into the column
    // ViceHodn[Index - 1].
    const bool minuty = Index >= 1 && Index <= DruhyHodnoceni.count()
        && DruhyHodnoceni.Texts[Index - 1].contains(QStringLiteral("minut"));
    if (Index > MaxDruhuHodnoceni)
        return;
    // Clearing comes before the test of SKod, so a kind without a column ends with zeros and not
    // with old sums. Without Vynulovat the values are added to those already there, which is how
    // several seasons are joined.
    if (Vynulovat)
        zaHrace([Index](TStrelecSezn& r) {
            if (Index >= 1) {
                r.ViceHodn[Index - 1] = 0;
                r.ViceHodnR[Index - 1] = false;
            } else {
                r.TabHodn = 0;
                r.PocTabHodn = 0;
            }
        });
    JeReal = false;
    if (!S.Data || SKod == 0)
        return;
    const bool prumer = Index == -1 && VybranyDruh >= 0 && S.Data->VratPrumerHodnoceni(DruhyHodnoceni.Codes[VybranyDruh]);
    auto pridej = [&](int hrac, int tym, double kolik, bool zapasovy) {
        CisloTymu = tym;
        NajdiHrace(hrac);
        // The club text is extended only with the first column; later columns go through the same
        // players again and would repeat the clubs.
        if (Index == 1)
            klubovyText(Hraci, tym);
        double v = kolik;
        // Minutes are entered as minutes and seconds: 12.30 becomes 12 + 0.30 * 100 / 60 = 12.5,
        // so that values can be added.
        if (minuty)
            v = std::trunc(v) + (v - std::trunc(v)) * 100 / 60;
        // The tolerance hides binary rounding: 12.5 counts as fractional, 3.00001 does not.
        const bool realne = std::fabs(v - std::nearbyint(v)) > 0.0001;
        if (Index == -1) {
            Hraci.TabHodn += v;
            JeReal = JeReal || realne;
            // For averaged kinds each match row raises the divisor. A row not tied to a match sets
            // it to 0, which works because those rows are read first.
            if (!zapasovy)
                Hraci.PocTabHodn = 0;
            else if (prumer)
                ++Hraci.PocTabHodn;
            else
                Hraci.PocTabHodn = 0;
        } else {
            Hraci.ViceHodn[Index - 1] += v;
            if (realne)
                Hraci.ViceHodnR[Index - 1] = true;
        }
        Hraci.Zapis();
    };
    // The season the column belongs to: its match rows are those of that season's matches.
    int soutez = N.Soutez;
    {
        TDotaz s(S.Data->DBZon, QStringLiteral("SELECT Soutez FROM STabHrac WHERE SKod = ?"), {SKod});
        if (s.dalsi())
            soutez = s.cislo(0);
    }
    {
        TDotaz q(S.Data->DBZon, QStringLiteral("SELECT Hrac, Tym, Kolik FROM TabHrac WHERE Co = ? AND Zapas = -1"), {SKod});
        while (q.dalsi())
            pridej(q.cislo(0), q.cislo(1), q.realne(2), false);
    }
    TDotaz q(S.Data->DBZon,
             QStringLiteral("SELECT T.Hrac, T.Tym, T.Kolik FROM TabHrac T JOIN Zapasy Z ON Z.KodZapasu = T.Zapas "
                            "WHERE T.Co = ? AND Z.Soutez = ? ORDER BY Z.Datum, Z.Cas, T.Zapas"),
             {SKod, soutez});
    while (q.dalsi())
        pridej(q.cislo(0), q.cislo(1), q.realne(2), true);
}

void TPorstrel::SpoctiPocetZapasuHodnoceni(int SKod, int Co)
{
    if (!S.Data)
        return;
    // Sets the divisor for averages after the sums are made, replacing the counts from
    // SpoctiHodnoceni. A kind that is not averaged gets 0 for all players.
    if (!S.Data->VratPrumerHodnoceni(Co)) {
        zaHrace([](TStrelecSezn& r) { r.PocTabHodn = 0; });
        return;
    }
    if (SKod == 0)
        return;
    // If the season has a column marked JeToPrumer, its values are the match counts, the lowest Co
    // being taken. Otherwise the divisor is the number of matches in Hral. Only players already
    // listed are updated, and in each case the record keyed by the player's own code.
    int sloupec = 0;
    {
        TDotaz s(S.Data->DBZon,
                 QStringLiteral("SELECT SKod FROM STabHrac WHERE Soutez = ? AND Ceho = 1 AND JeToPrumer <> 0 ORDER BY Co LIMIT 1"),
                 {N.Soutez});
        if (s.dalsi())
            sloupec = s.cislo(0);
    }
    TDotaz q(S.Data->DBZon, QStringLiteral("SELECT Hrac, Kolik FROM TabHrac WHERE Co = ?"), {sloupec ? sloupec : SKod});
    while (q.dalsi()) {
        const int hrac = q.cislo(0);
        if (!Hraci.Jdi(hrac))
            continue;
        Hraci.PocTabHodn = sloupec ? static_cast<int>(near(q.realne(1))) : Hraci.Hral;
        Hraci.Zapis();
    }
}

void TPorstrel::SpoctiVybraneHodnoceni()
{
    if (DruhyHodnoceni.count() == 0 || !S.Data)
        return;
    if (VybranyDruh < 0)
        VybranyDruh = 0;
    const int druh = DruhyHodnoceni.Codes[VybranyDruh];
    HodnVzest = S.Data->VratVzestHodnoceni(druh);
    BrankarskyDruh = S.Data->VratBrankarHodnoceni(druh);
    // The chosen season clears the old sums; the earlier seasons are then added to it, and years
    // without a season code are skipped. The divisor comes last, since summing changes it too.
    SpoctiHodnoceni(S.Data->JdiNaHodnS(N.Soutez, 1, druh), -1, true);
    if (N.HistTab) {
        // SpoctiHodnoceni resets JeReal with each call, so the results are joined here: one
        // fractional value in any season is enough.
        bool real = JeReal;
        for (int rok = Sezona - 1; rok >= N.OdRoku; --rok) {
            const int kod = CompetitionSeasonCode(S, Liga, Sout, rok);
            if (kod > 0) {
                SpoctiHodnoceni(S.Data->JdiNaHodnS(kod, 1, druh), -1, false);
                real = real || JeReal;
            }
        }
        JeReal = real;
    }
    SpoctiPocetZapasuHodnoceni(S.Data->JdiNaHodnS(N.Soutez, 1, druh), druh);
}

void TPorstrel::SpoctiVsechnaHodnoceni()
{
    IDObdr = IDMinut = IDStrel = -1;
    if (!S.Data)
        return;
    // Kinds beyond MaxDruhuHodnoceni have no place in ViceHodn and are left out.
    const int n = std::min(DruhyHodnoceni.count(), MaxDruhuHodnoceni);
    for (int i = 1; i <= n; ++i) {
        SpoctiHodnoceni(S.Data->JdiNaHodnS(N.Soutez, 1, DruhyHodnoceni.Codes[i - 1]), i, true);
        const QString& nazev = DruhyHodnoceni.Texts[i - 1];
        // Three columns are recognised by words in their names and remembered by their number from
        // 1. A later kind with the same word replaces an earlier one.
        if (nazev.contains(QStringLiteral("Střel")))
            IDStrel = i;
        else if (nazev.contains(QStringLiteral("Obdržených")))
            IDObdr = i;
        else if (nazev.contains(QStringLiteral("minut")))
            IDMinut = i;
    }
    // Converted seconds make minute sums fractional, such as 12.5; the flag is cleared so that
    // this column does not count as a fractional one.
    if (IDMinut > 0)
        zaHrace([this](TStrelecSezn& r) { r.ViceHodnR[IDMinut - 1] = false; });
    // Each derived figure needs two columns: the save rate needs conceded goals and shots, the
    // goals per match conceded goals and minutes.
    UspesnostZasahu = IDObdr > 0 && IDStrel > 0;
    GoluNaZapas = IDObdr > 0 && IDMinut > 0;
}

// ---- display keys ---------------------------------------------------------------------------------

namespace {

// How a number enters a display key: as it is, or descending (ZZ or Zz minus the value).
enum class TKlicDruh { Primo, ZZ, Zz };
using TPole = int32_t TStrelecSezn::*;

// One sort column of a view: its header and the fields of P and Q (no field: the constant).
struct TKlicSloupce {
    const char* Nadpis;
    TKlicDruh DruhP;
    TPole P;
    TKlicDruh DruhQ;
    TPole Q;
    // Applies to Q alone; klicZTabulky passes 0 as the constant for P.
    int32_t Konstanta;
};

uint32_t klicHodnota(const TStrelecSezn& r, TKlicDruh druh, TPole pole, int32_t konstanta)
{
    // Signed 64-bit arithmetic comes first, the conversion last. With Zz, 900 minutes give
    // 999999090 and 950 give 999999040, so the higher total sorts first.
    const long long v = pole ? r.*pole : konstanta;
    switch (druh) {
    case TKlicDruh::ZZ: return u32(ZZ - v);
    case TKlicDruh::Zz: return u32(Zz - v);
    default: return u32(v);
    }
}

using K = TKlicDruh;
using S = TStrelecSezn;
// The second field settles ties: with equal points, more goals come first. A constant Q is the
// same for all rows, so there ties fall to the name.
const TKlicSloupce KliceBodu[] = {
    {"Asist.", K::Zz, &S::Asistenci, K::Zz, &S::Golu, 0},   {"Body", K::Zz, &S::Bodu, K::Zz, &S::Golu, 0},
    {"Přesil", K::Zz, &S::Presilovek, K::Zz, &S::Bodu, 0},  {"Oslab", K::ZZ, &S::Oslabeni, K::Zz, &S::Bodu, 0},
    {"GzP", K::ZZ, &S::PenaltDal, K::Zz, &S::Bodu, 0},      {"NeP", K::ZZ, &S::PenaltNedal, K::Zz, &S::Bodu, 0},
    {"Záp.", K::ZZ, &S::Hral, K::ZZ, &S::Minut, 0},         {"Min.", K::Zz, &S::Minut, K::Primo, nullptr, -10},
    {"ŽK", K::ZZ, &S::Zlutych, K::Primo, nullptr, 0},       {"ČK", K::ZZ, &S::Cervenych, K::Primo, nullptr, 0},
};
// Conceded goals enter as they are, so fewer come first, and among equals the goalkeeper with more
// matches.
const TKlicSloupce KliceBrankaru[] = {
    {"Záp.", K::ZZ, &S::Hral, K::Primo, nullptr, 0},           {"Dost", K::Primo, &S::Dostal, K::ZZ, &S::Hral, 0},
    {"0 G", K::ZZ, &S::ZCiste, K::ZZ, &S::Hral, 0},            {"Min.", K::ZZ, &S::Minut, K::Primo, nullptr, 0},
    {"Nepr.", K::ZZ, &S::Nedostal, K::Primo, &S::Dostal, 0},   {"Max nepr.", K::ZZ, &S::MaxNedostal, K::Primo, &S::Dostal, 0},
    {"Vyhr.z.", K::ZZ, &S::Vitezne, K::Primo, &S::Hral, 0},
};
const TKlicSloupce KliceTrestu[] = {
    {"Tr.min.", K::ZZ, &S::MinTrestu, K::ZZ, &S::PTrestu, 0},
    {"Poč.tr.", K::ZZ, &S::PTrestu, K::ZZ, &S::MinTrestu, 0},
};
const TKlicSloupce KliceTymu[] = {
    {"GzP", K::ZZ, &S::PenaltDal, K::ZZ, &S::PocZnamek, 0},   {"NeP", K::ZZ, &S::PenaltNedal, K::ZZ, &S::PocZnamek, 0},
    {"P proti", K::ZZ, &S::PenaltProti, K::ZZ, &S::PocZnamek, 0}, {"Přesil", K::ZZ, &S::Presilovek, K::ZZ, &S::PocZnamek, 0},
    {"Oslab", K::ZZ, &S::Oslabeni, K::ZZ, &S::PocZnamek, 0},  {"ŽK", K::ZZ, &S::Zlutych, K::ZZ, &S::PocZnamek, 0},
    {"ČK", K::ZZ, &S::Cervenych, K::ZZ, &S::PocZnamek, 0},
};

template <size_t N>
bool klicZTabulky(const TKlicSloupce (&tabulka)[N], const QString& nadpis, const TStrelecSezn& r,
                  std::pair<uint32_t, uint32_t>& klic)
{
    // Headings must equal the sort column's text exactly, accents included. An unknown heading
    // returns false and leaves klic as it was.
    for (const TKlicSloupce& k : tabulka)
        if (nadpis == QString::fromUtf8(k.Nadpis)) {
            klic = {klicHodnota(r, k.DruhP, k.P, 0), klicHodnota(r, k.DruhQ, k.Q, k.Konstanta)};
            return true;
        }
    return false;
}

}  // namespace

std::pair<uint32_t, uint32_t> TPorstrel::KlicRazeni(const TStrelecSezn& r) const
{
    const QString& s = N.SloupecRazeni;
    const TPohledStrelcu v = N.Pohled;
    auto Z = [](long long x) { return u32(ZZ - x); };
    auto z = [](long long x) { return u32(Zz - x); };
    std::pair<uint32_t, uint32_t> klic{0, 0};
    // These three headings are tested before the view, so they give the same key in each view and
    // even when sorting by name is set.
    if (s == QStringLiteral("Vít.gólů"))
        return {Z(r.Vitezne), z(r.Golu)};
    if (s == QStringLiteral("Min/G"))
        return {u32(r.MinutNaGol), z(r.Golu)};
    // Two decimals of the average mark are kept: 3.456 becomes 345 and the key 999999655. With
    // equal averages, more marks come first.
    if (s == QStringLiteral("Hodn."))
        return {Z(static_cast<long long>(std::trunc(r.PrumZnamka * 100))), Z(r.PocZnamek)};
    switch (v) {
    case TPohledStrelcu::Tymy:
        klicZTabulky(KliceTymu, s, r, klic);
        return klic;
    case TPohledStrelcu::Hodnoceni: {
        // Three decimals enter the key. For averages the sum is divided by the count: 7.5 over 3
        // matches gives 2500. HodnVzest uses the value directly, so low ratings come first.
        long long h = near(r.TabHodn * 1000);
        if (N.PodlePrumeru)
            h = r.PocTabHodn <= 0 ? near(r.TabHodn) : near(r.TabHodn * 1000 / r.PocTabHodn);
        return {HodnVzest ? u32(h) : Z(h), 0};
    }
    default:
        break;
    }
    // A key of two zeros is equal for all records, so the name that follows in the text decides
    // the order. A heading not found in the view's table ends the same way.
    if (N.RazeniPodleJmena)
        return klic;
    if (v == TPohledStrelcu::Body) {
        if (s == ZGol())
            return {z(r.Golu), z(r.Bodu)};
        klicZTabulky(KliceBodu, s, r, klic);
    } else if (v == TPohledStrelcu::Brankari) {
        if (s == QStringLiteral("G/Z"))
            return {u32(static_cast<long long>(std::trunc(r.Prumer * 100))), Z(r.Hral)};
        klicZTabulky(KliceBrankaru, s, r, klic);
    } else if (v == TPohledStrelcu::Vylouceni && !klicZTabulky(KliceTrestu, s, r, klic)) {
        // The columns of single lengths begin at column 6, which gives c = 1 and DelkyTr[0]. The
        // check against RuznychTrestu keeps to lengths the pass has really met.
        const int c = N.CisloSloupceRazeni - 5;
        if (c >= 1 && c <= RuznychTrestu)
            return {Z(r.DelkyTr[c - 1]), Z(r.MinTrestu)};
    }
    return klic;
}

void TPorstrel::serad(TStrelecSezn& seznam, bool sKlubem)
{
    // Builds one text per record whose plain order is the wanted order: ten digits of P, ten of Q,
    // 60 characters of name and club, ten digits of the record's key.
    Razeni.EmptyTable();
    for (seznam.First(); !seznam.Eof(); seznam.Next()) {
        const auto [P, Q] = KlicRazeni(seznam);
        // The name is padded or cut to exactly 30 characters, so that the club starts at the same
        // place in each text and does not mix with the names.
        QString jmeno = seznam.Hrac.str().leftJustified(30, QLatin1Char(' '), true);
        if (sKlubem)
            jmeno += seznam.Kmenove.str();
        // The record's key ends the text, so two people of one name and club are both listed.
        const QString txt = cisloKlice(P) + cisloKlice(Q) + jmeno.leftJustified(60, QLatin1Char(' '), true)
            + cisloKlice(u32(seznam.Kod));
        Razeni.Append();
        Razeni.TXT.set(txt);
        // Kod is the player and KodPom the record. They differ for further club records: player 57
        // may have Kod 57 and KodPom -1.
        Razeni.Kod = seznam.KodHrace;
        Razeni.KodPom = seznam.Kod;
        try {
            Razeni.Post();
        } catch (const std::exception&) {
            // The same text twice: the entry is listed once.
        }
    }
}

void TPorstrel::SeradHrace() { serad(Hraci, true); }
// No club part: NajdiTym fills only the team's name and leaves Kmenove alone.
void TPorstrel::SeradTymy() { serad(Tymy, false); }
