/*
 * Keeps the teams of one season in memory, found by code through hashed chains, with their names
 * prepared for display and their statistics attached. NactiTymy fills the buffer from the season's
 * rows and the team register; the group methods then mark a subset, and the name lookups and the
 * walk read what was loaded. NactenyTymyZeSouteze tells which season is held and decides whether a
 * call reloads, uses the buffer or falls back to the general name lookup. Records are linked by
 * raw pointers, so clearing or reloading makes pointers handed out earlier invalid.
 */
#include "data/Seznamy.h"

#include "common/Lookups.h"
#include "common/SportPom.h"
#include "data/DataFields.h"
#include "data/DataVse.h"
#include "platform/ui/Dialogs.h"
#include "shell/Globals.h"
#include "shell/Nastaveni.h"
#include "shell/Uvodni.h"

#include <QComboBox>
#include <QHash>
#include <climits>

using namespace datafields;

TBufTymy* TeamsBuffer = nullptr;
std::function<void(JedenTym&, bool)> ResetLoadedTeamStatistics;

namespace {

const QString kBrokenTeams = QStringLiteral("Je porušen soubor s týmy - zkontrolujte integritu dat.");

// A season row that cannot be a team (the load stops on it as on any table error).
struct BrokenRow : std::runtime_error {
    // Deriving from a standard exception lets the one catch in NactiTymy handle this row like a
    // table error.
    BrokenRow() : std::runtime_error("broken season team row") {}
};

// Title of the season named in the load error: the main window's current season, else the
// season being loaded.
QString seasonTitle(int KodS)
{
    if (Uvod && Uvod->Souteze.active() && Uvod->Souteze.hasRow())
        return Uvod->Souteze.field(QStringLiteral("Nazev")).asString();
    return CompetitionName(KodS);
}

// The season's NaVic.db rows, read in one range walk.
QHash<int, TBodyNaVic> extraValuesOfSeason(int KodS)
{
    QHash<int, TBodyNaVic> r;
    zdb::Table& t = Data->TabNaVic.use();
    for (t.findNearest({KodS}); !t.eof() && intOf(t, fSoutez) == KodS; t.next()) {
        TBodyNaVic b;
        b.Zapasu = static_cast<int16_t>(intOf(t, QStringLiteral("Zapasu")));
        b.Vyher = static_cast<int16_t>(intOf(t, QStringLiteral("Vyher")));
        b.Remiz = static_cast<int16_t>(intOf(t, QStringLiteral("Remiz")));
        b.Proher = static_cast<int16_t>(intOf(t, QStringLiteral("Proher")));
        b.Dali = static_cast<int16_t>(intOf(t, QStringLiteral("Dali")));
        b.Dostali = static_cast<int16_t>(intOf(t, QStringLiteral("Dostali")));
        b.Bodu = static_cast<int16_t>(intOf(t, QStringLiteral("Bodu")));
        b.Poradi = static_cast<int16_t>(intOf(t, QStringLiteral("Poradi")));
        r.insert(intOf(t, QStringLiteral("Tym")), b);
    }
    return r;
}

// Clears NarTen for the lifetime of the guard and restores it on every way out.
class NarTenOff {
public:
    NarTenOff() : saved_(GlobalSettings.NarTen) { GlobalSettings.NarTen = false; }
    ~NarTenOff() { GlobalSettings.NarTen = saved_; }
    NarTenOff(const NarTenOff&) = delete;
    NarTenOff& operator=(const NarTenOff&) = delete;

private:
    bool saved_;
};

// "Surname, First" as "Surname, F." (doubles pairs with "/" are left whole).
QString shortenedName(QString name)
{
    // For "Abc, Def" the comma is at 3, so left(6) keeps "Abc, D" and the dot is added. The +3
    // counts the comma, one space and one letter.
    const int comma = static_cast<int>(name.indexOf(QLatin1Char(',')));
    if (comma >= 0 && !name.contains(QLatin1Char('/')))
        name = name.left(comma + 3) + QLatin1Char('.');
    return name;
}

// The full name is returned for round 1 or when PlnaKolo is off. Otherwise jmeno runs while the
// guard is alive, so NarTen is restored even when the lookup throws, as VratJmenoTymuSout can.
template <class F>
QString narrowColumnName(int Kolo, F jmeno)
{
    if (!GlobalSettings.PlnaKolo || Kolo == 1)
        return jmeno();
    NarTenOff off;
    return shortenedName(jmeno());
}

}  // namespace

// Leaves the table on the season's first row, ready for a walk until eof. The second key part runs
// from -1 to INT_MAX, which keeps rows of neighbouring seasons out.
void RangeSeasonTeams(zdb::Table& tymy, int Soutez)
{
    tymy.use();
    tymy.setRange({Soutez, -1}, {Soutez, INT_MAX});
    tymy.first();
}

// Uses the buffer's own walk position, so calling this in the middle of another
// VratDalsiTymSouteze walk would spoil that walk. The first call just rewinds; its "OK" is not a
// team name.
void FillCompetitionTeams(TCodedList& list, TBufTymy& buffer)
{
    list.clear();
    int kod = 0;
    buffer.VratDalsiTymSouteze(true, true, kod);
    for (QString jmeno = buffer.VratDalsiTymSouteze(false, true, kod); !jmeno.isEmpty();
         jmeno = buffer.VratDalsiTymSouteze(false, true, kod))
        list.add(jmeno, kod);
}

TBufTymy::TBufTymy() = default;

TBufTymy::~TBufTymy() = default;

void TBufTymy::ZrusTymy()
{
    // The chain heads and Ukaz point into zaznamy_, so they have to be emptied together with it.
    // Index -1 makes VratDalsiTymSouteze return an empty string until it is initialised again.
    TabProTymyAKody.fill(TPrihradka{});
    zaznamy_.clear();
    statistiky_.clear();
    Ukaz = nullptr;
    Index = -1;
    TymuSOuteze = 0;
    NactenyTymyZeSouteze = -1;
    NactenyTymyZLigy = -1;
}

// The records stay in their chains and can still be found by code, but they no longer count as
// season teams. Resetting the season code makes the next NactiTymy call load again.
void TBufTymy::ZrusTymyZeSezony()
{
    for (JedenTym& t : zaznamy_) {
        // Points into statistiky_, which is cleared below.
        t.Statistika = nullptr;
        t.VSezone = false;
        t.VeSkupine = false;
    }
    statistiky_.clear();
    NactenyTymyZeSouteze = -1;
}

// Slots run from 1 to PocetPrihradek, and 0 means "no slot" for a negative code. Code 0 and code
// PocetPrihradek both land in slot 1, so a lookup still has to compare the codes.
int TBufTymy::VratIndexKodu(int Kod)
{
    return Kod < 0 ? 0 : Kod % PocetPrihradek + 1;
}

// Adds the first two UTF-16 units, so "Ab" gives 65 + 98 = 163 before the modulo. A one-letter
// name uses its single unit, and an empty name gets 0, which keeps it out of the name chains.
int TBufTymy::VratIndexJmena(const QString& Jmeno)
{
    if (Jmeno.isEmpty())
        return 0;
    const unsigned prvni = Jmeno.at(0).unicode();
    const unsigned druhy = Jmeno.size() > 1 ? Jmeno.at(1).unicode() : 0u;
    return static_cast<int>((prvni + druhy) % PocetPrihradek) + 1;
}

// Returns null for a negative or unknown code. With duplicate codes the record added first is
// found, because pripoj appends at the tail.
JedenTym* TBufTymy::VratInfoOTymuPodleKodu(int Kod) const
{
    const int i = VratIndexKodu(Kod);
    if (i == 0)
        return nullptr;
    for (JedenTym* t = TabProTymyAKody[i].Kod; t; t = t->DalsiKod)
        if (t->Kod == Kod)
            return t;
    return nullptr;
}

// Appends to the tail of both chains, so teams sharing a slot keep their loading order. The next
// pointers of t must still be null, and its name and code must be final, since they choose the
// slots. The record must not move in memory afterwards.
void TBufTymy::pripoj(JedenTym* t)
{
    if (const int j = VratIndexJmena(t->Nazev)) {
        TPrihradka& p = TabProTymyAKody[j];
        (p.PosledniJmeno ? p.PosledniJmeno->DalsiJmeno : p.Jmeno) = t;
        p.PosledniJmeno = t;
    }
    if (const int k = VratIndexKodu(t->Kod)) {
        TPrihradka& p = TabProTymyAKody[k];
        (p.PosledniKod ? p.PosledniKod->DalsiKod : p.Kod) = t;
        p.PosledniKod = t;
    }
}

void TBufTymy::NactiTymy(int KodS)
{
    // Repeating the call for the season already held costs nothing. NactiTymySkup resets the
    // season code first to get past this test.
    if (KodS == 0 || KodS == NactenyTymyZeSouteze)
        return;
    JSeskupeni = -1;
    TymuSOuteze = 0;
    NezmenenNazev = true;
    ZrusTymy();
    // Set after ZrusTymy, which resets both codes to -1, and before reading. A load stopped by an
    // error therefore still counts as this season, and the teams read up to then stay in the
    // buffer.
    NactenyTymyZeSouteze = KodS;
    NactenyTymyZLigy = CompetitionLeague(KodS);
    if (!Data)
        return;

    try {
        // One read transaction for the walk and its per-team lookups.
        zdb::Transaction tx(Data->DBZon);
        const QHash<int, TBodyNaVic> naVic = extraValuesOfSeason(KodS);
        // Filled on demand, so the grouping table is consulted once per distinct grouping and not
        // once per team.
        QHash<int, bool> ctyrhry;  // grouping -> registers doubles pairs
        double zacatek = 0;
        bool mamZacatek = false;
        zdb::Table& tymy = MainTeamsTable();
        RangeSeasonTeams(tymy, KodS);
        zdb::Table& reg = Data->TabTymySes.use();
        zdb::Field& fTymKod = tymy.field(fKodTymu);
        for (; !tymy.eof(); tymy.next()) {
            const int kod = fTymKod.asInt();
            // A season row of a team missing from the register is a broken link.
            if (kod <= 0 || !reg.findKey({kod}))
                throw BrokenRow();
            zaznamy_.emplace_back();
            JedenTym& t = zaznamy_.back();
            t.Kod = kod;
            t.ZmenaNazvu = reg.field(QStringLiteral("Jmeno")).asBool();
            t.Sesk = reg.field(QStringLiteral("Seskupeni")).asInt();
            t.Derby = reg.field(QStringLiteral("Derby")).asInt();
            t.Narodnost = reg.field(QStringLiteral("Narodnost")).asInt();
            t.Nazev = reg.field(QStringLiteral("TYM")).asString();
            auto c = ctyrhry.find(t.Sesk);
            if (c == ctyrhry.end())
                c = ctyrhry.insert(t.Sesk, GoToGrouping(t.Sesk)
                                               && Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool());
            if (*c)
                t.Nazev = Data->VratDvojici(kod);
            // The name is built in steps: register name or doubles pair, placeholder, name valid
            // at the season's start, then the country suffix. Each later text is cut to DelkaNazvu
            // again.
            t.Nazev.truncate(DelkaNazvu);
            // Callers of VratDalsiTymSouteze take an empty string as the end of the walk, so an
            // unnamed team would hide those after it.
            if (t.Nazev.isEmpty())
                t.Nazev = QStringLiteral("???");
            if (t.ZmenaNazvu) {
                // The start date is fetched for the first renamed team and reused for the rest.
                if (!mamZacatek) {
                    zacatek = CompetitionStartDate(KodS);
                    mamZacatek = true;
                }
                QString jine;
                if (VratJmenoZDoby(kod, jine, zacatek)) {
                    t.Nazev = jine.left(DelkaNazvu);
                    NezmenenNazev = false;
                }
            }
            if (GlobalSettings.NarTen && t.Narodnost != 0)
                t.Nazev = (t.Nazev + QStringLiteral(" (") + Data->VratZkratkuStatu(t.Narodnost)
                           + QLatin1Char(')')).left(DelkaNazvu);
            // Must follow the naming steps, because the name slot is computed from the finished
            // text.
            pripoj(&t);
            // Ends as the common grouping of the teams, 0 when they differ, or -1 when none were
            // loaded. Groupings 5, 5, 7 give 5, 5, 0, and once it is 0 it stays 0.
            if (JSeskupeni == -1)
                JSeskupeni = t.Sesk;
            else if (JSeskupeni != t.Sesk)
                JSeskupeni = 0;
            t.VSezone = true;
            t.Poradi = tymy.field(QStringLiteral("Misto")).asInt();
            t.Pavouk = tymy.field(QStringLiteral("Pavouk")).asInt();
            ++TymuSOuteze;

            statistiky_.emplace_back();
            StatistikaTymu& s = statistiky_.back();
            t.Statistika = &s;
            static const QString sily[3] = {QStringLiteral("VychSila"), QStringLiteral("VychSilaD"),
                                            QStringLiteral("VychSilaV")};
            for (int b = 0; b < 3; ++b) {
                const int sila = tymy.field(sily[b]).asInt();
                // Values above 1000 do not count as strength here: 1001 gives Sila 0 while
                // SilaStart keeps 1001.
                s.Bil[b].Sila = static_cast<int16_t>(sila > 1000 ? 0 : sila);
                s.Bil[b].SilaStart = static_cast<int16_t>(sila);
            }
            // An empty std::function throws when called, so the hook is tested first. It sees the
            // record with names, places and strengths already filled in.
            if (ResetLoadedTeamStatistics)
                ResetLoadedTeamStatistics(t, true);
            // Comes after the hook, so a reset done there cannot wipe the extra values. Their
            // Poradi also becomes the forced rank.
            const auto v = naVic.constFind(kod);
            if (v != naVic.constEnd()) {
                t.NaVic = true;
                s.BodyNaVic = *v;
                s.VynutPoradi = v->Poradi;
            }
        }
        tx.commit();
    } catch (const std::exception&) {
        // Reached after any standard exception in the load. The transaction object has gone out of
        // scope without a commit by then.
        MessageDlg(kBrokenTeams + QStringLiteral(". Soutěž ") + seasonTitle(KodS), mtWarning, {mbOK});
    }
}

// Only sets marks and never clears old ones; the callers start from fresh records or clear them
// first. They also check Data, which is used here untested. Group rows whose team is not in the
// buffer are passed over.
void TBufTymy::oznacSkupinu(int KodSkup)
{
    zdb::Table& t = Data->TabSkupTymy.use();
    for (t.findNearest({KodSkup, 0}); !t.eof() && intOf(t, QStringLiteral("KodSkupiny")) == KodSkup; t.next()) {
        if (JedenTym* tym = VratInfoOTymuPodleKodu(intOf(t, fKodTymu))) {
            tym->VeSkupine = true;
            tym->BodSkup = intOf(t, QStringLiteral("Bodu"));
        }
    }
}

void TBufTymy::NactiTymySkup(int KodSkup, int KodS)
{
    // Forces a reload even when this season is already held, which also drops the marks of an
    // earlier group.
    NactenyTymyZeSouteze = -1;
    NactiTymy(KodS);
    if (Data)
        oznacSkupinu(KodSkup);
}

void TBufTymy::OznacTymySkup(int KodSkup, int KodS)
{
    // Another season needs the full load; for the same one it is enough to clear the old marks and
    // set new ones, leaving names and statistics as they are.
    if (KodS != NactenyTymyZeSouteze) {
        NactiTymySkup(KodSkup, KodS);
        return;
    }
    for (JedenTym& t : zaznamy_) {
        t.VeSkupine = false;
        t.BodSkup = 0;
    }
    if (Data)
        oznacSkupinu(KodSkup);
}

// Call once with Inicializovat true, then repeatedly with false until the result is empty. Each
// call returns one name with its code in KT, and KT is 0 at the end. The order is by code slot and
// then by loading order, not alphabetical. The position lives in the object, so two walks cannot
// run at once.
QString TBufTymy::VratDalsiTymSouteze(bool Inicializovat, bool VSezone, int& KT)
{
    KT = 0;
    if (Inicializovat) {
        Index = 1;
        Ukaz = nullptr;
        PoInicializaci = true;
        return QStringLiteral("OK");
    }
    for (;;) {
        if (Index < 1 || Index > PocetPrihradek)
            return QString();
        // The first step takes the head of slot 1; later steps follow the chain. The loop below
        // then skips empty slots.
        if (PoInicializaci) {
            Ukaz = TabProTymyAKody[Index].Kod;
            PoInicializaci = false;
        } else if (Ukaz) {
            Ukaz = Ukaz->DalsiKod;
        }
        while (!Ukaz && Index < PocetPrihradek)
            Ukaz = TabProTymyAKody[++Index].Kod;
        if (!Ukaz) {
            // Puts the index past the last slot, so further calls keep returning an empty string.
            Index = PocetPrihradek + 1;
            return QString();
        }
        if (VSezone && !Ukaz->VSezone)
            continue;
        KT = Ukaz->Kod;
        return Ukaz->Nazev;
    }
}

QString TBufTymy::VratJmenoTymu(int Kod) const
{
    return TeamName(Kod);
}

// Names from the buffer carry the season's renaming; another season gets the general name. In the
// loaded season code 0 gives an empty name, and an unknown code throws Vyj unless the program is
// closing, when the warning text is returned instead.
QString TBufTymy::VratJmenoTymuSout(int Soutez, int Kod)
{
    if (Soutez != NactenyTymyZeSouteze)
        return VratJmenoTymu(Kod);
    if (Kod == 0)
        return QString();
    if (const JedenTym* t = VratInfoOTymuPodleKodu(Kod))
        return t->Nazev;
    if (!ProgramClosing)
        throw Vyj(QStringLiteral("Tým %1 nebyl nalezen").arg(Kod));
    return kBrokenTeams;
}

QString TBufTymy::VratJmenoTymASout(int Soutez, int Kod, int Kolo)
{
    return narrowColumnName(Kolo, [&] { return VratJmenoTymuSout(Soutez, Kod); });
}

QString TBufTymy::VratJmenoTym(int Kod, int Kolo)
{
    return narrowColumnName(Kolo, [&] { return TeamName(Kod); });
}

// Writes ranks or bracket positions from the buffer back to the season's rows. It does nothing
// unless that season is the one loaded, as the values would belong to other teams.
void TBufTymy::ZapisPoradiTymu(int Soutez, bool PisPoradi)
{
    if (Soutez != NactenyTymyZeSouteze || !Data)
        return;
    zdb::Table& t = MainTeamsTable();
    const QString pole = PisPoradi ? QStringLiteral("Misto") : QStringLiteral("Pavouk");
    zdb::Transaction tx(*t.database());
    for (RangeSeasonTeams(t, Soutez); !t.eof(); t.next()) {
        // A row of a team loaded since has nothing to write and stays as it is.
        const JedenTym* tym = VratInfoOTymuPodleKodu(intOf(t, fKodTymu));
        if (!tym)
            continue;
        const int hodnota = PisPoradi ? tym->Poradi : tym->Pavouk;
        // Unchanged rows are not rewritten. A null field is written even if it reads as the same
        // number, so that it ends up holding a real value.
        if (t.field(pole).asInt() == hodnota && !t.field(pole).isNull())
            continue;
        t.edit();
        t.field(pole).setInt(hodnota);
        t.post();
    }
    tx.commit();
}

// Both ends of the period count, and the first matching row wins. When the result is false,
// including after a table error, Jmeno keeps what the caller put in it.
bool TBufTymy::VratJmenoZDoby(int KodTymu, QString& Jmeno, double Kdy)
{
    if (!Data)
        return false;
    try {
        auto hledej = [&](zdb::Table& t) {
            t.use();
            for (t.findNearest({KodTymu}); !t.eof() && intOf(t, fKodTymu) == KodTymu; t.next()) {
                if (t.field(QStringLiteral("OdKdy")).asFloat() <= Kdy && t.field(QStringLiteral("DoKdy")).asFloat() >= Kdy) {
                    Jmeno = t.field(QStringLiteral("Nove")).asString();
                    return true;
                }
            }
            return false;
        };
        // The main window's table is used when it is attached to a database, which moves its
        // cursor; otherwise a local one is opened for this call.
        if (Uvod && Uvod->ZmenJmen.database())
            return hledej(Uvod->ZmenJmen);
        zdb::Table t(&Data->DBZon, QStringLiteral("ZMENJMEN"));
        return hledej(t);
    } catch (const std::exception&) {
        return false;
    }
}

void TBufTymy::VyplnCBox(QComboBox* Kam)
{
    TCodedList seznam;
    FillCompetitionTeams(seznam, *this);
    FillComboBox(Kam, seznam);
}
