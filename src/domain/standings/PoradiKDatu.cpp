/*
 * Answers which place a team held on a given day, either from stored tables or from a ladder, with
 * 0 for no answer. A lookup first settles what the season decides, has missing tables written,
 * picks the stored table that fits the day and round, and reads the team's row in it; a season
 * without stored tables falls back to the ladder. These decisions stay in PametPoradi on the data
 * module, so asking for many teams of one season and day repeats little work. The points behind
 * the leader build on the same lookup and on the row where it leaves the cursor.
 */
#include "domain/standings/PoradiKDatu.h"

#include "domain/standings/PoradiVypocet.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/ATPPoradi.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QSet>
#include <cmath>

using namespace datafields;

namespace {

const QString fKodSouteze = QStringLiteral("KodSouteze");

bool isTennis(int sport)
{
    return sport == 303 || sport == 306;
}

double today()
{
    return ztext::toDayNumber(ztext::clockNow());
}

// One row back; false at the beginning of the table.
bool stepBack(zdb::Table& t)
{
    t.prior();
    return !t.bof() && t.hasRow();
}

// The stored table of the season at `Datum`, passing over up to three of the round after
// `Kolo` (0: not by rounds): its code; 0 when the season has tables but none fits, -1 when the
// season has none.
int najdiUlozenou(zdb::Table& s, int KodSouteze, double Datum, int Kolo)
{
    // The search may stop past the end or on a row of the next season. The row before is then the
    // last one this season can have.
    s.findNearest({KodSouteze, std::floor(Datum)});
    if (s.eof())
        s.last();
    else if (intOf(s, fKodSouteze) != KodSouteze)
        s.prior();
    // The two failures differ for the caller: -1 sends it on to the ladder, 0 ends the lookup
    // without a place.
    if (!s.hasRow() || intOf(s, fKodSouteze) != KodSouteze)
        return -1;
    const auto ownSnapshot = [&] { return s.hasRow() && intOf(s, fKodSouteze) == KodSouteze; };
    // The nearest row may be later than the day asked for. With tables at days 100 and 107 and day
    // 103 asked, the search stops at 107 and one step back gives 100.
    if (s.field(fDatum).asFloat() > Datum && !stepBack(s))
        return 0;
    if (!ownSnapshot() || s.field(fDatum).asFloat() > Datum)
        return 0;
    if (Kolo > 0) {
        // With Kolo 5, tables already marked as round 6 are passed over. After three steps the row
        // reached is taken whatever its round is.
        for (int i = 0; i < 3 && intOf(s, fKolo) == Kolo + 1; ++i) {
            if (!stepBack(s) || !ownSnapshot())
                return 0;
        }
    }
    return intOf(s, fKod);
}

}  // namespace

TPoradiKDatu::TPoradiKDatu(Session& s, std::function<void(int)> ulozTabulky)
    : S(s), ulozTabulky_(std::move(ulozTabulky))
{
}

// The object lives for this one call, but the remembered decisions are on the data module and
// outlast it.
int VratPoradiTymu(Session& S, int KodSouteze, int KodTymu, double Datum, int Kolo, bool VzdyBezDal)
{
    return TPoradiKDatu(S).Vrat(KodSouteze, KodTymu, Datum, Kolo, VzdyBezDal);
}

int TPoradiKDatu::Vrat(int KodSouteze, int KodTymu, double Datum, int Kolo, bool VzdyBezDal)
{
    TData& d = *S.Data;
    TData::TPametPoradi& p = d.PametPoradi;
    try {
        // Today is asked for only when a rule needs it: the clock is slow to read for every place.
        double now = 0;
        bool nowRead = false;
        const auto dnes = [&] {
            if (!nowRead) {
                now = today();
                nowRead = true;
            }
            return now;
        };
        // The memory is dropped when another season is asked for or when ZmenTab is set. This
        // method clears ZmenTab only after reading a stored place, so until then each call starts
        // afresh.
        if (KodSouteze != p.soutez || d.ZmenTab) {
            // What the competition decides once: rounds, ladder-only, the first date.
            p = TData::TPametPoradi{};
            p.soutez = KodSouteze;
            if (GoToCompetition(S, KodSouteze)) {
                p.kola = d.Souteze.field(QStringLiteral("Kola")).asBool();
                p.jenZebricek = d.Souteze.field(QStringLiteral("JenPlayOff")).asBool()
                    || isTennis(d.Souteze.field(QStringLiteral("KodSport")).asInt());
                p.minDatum = d.Souteze.field(QStringLiteral("MinDatum")).asFloat();
            }
        }
        // Cleared on each call, so a place from the ladder cannot be taken for one from the table
        // of an earlier call; ZtrataNa depends on this.
        p.posledniKod = 0;
        // The round decides per call: in the first NeKol rounds only a ladder gives a place.
        const bool ladderPath = p.jenZebricek
            || (p.kola && !VzdyBezDal && Kolo >= 1 && Kolo <= S.Settings.NeKol);
        if (!ladderPath) {
            // Days too far back give no place, counting a month as 30 days: with KMesicu 6, a day
            // 181 days ago is refused and one 180 days ago still passes. KMesicu 0 turns the limit
            // off.
            if (!VzdyBezDal && S.Settings.KMesicu > 0
                && S.Settings.KMesicu * 30 < ztext::delphiRound(dnes()) - ztext::delphiRound(Datum)
                && !PlacesUnlimited(S))
                return 0;
            d.DoTab = true;
            if (!p.tabulkyUlozeny) {
                QSet<int>& davka = TableBatchCompetitions(S);
                // While a batch runs, a season already in the set is not brought up to date again,
                // even if the memory was dropped in between.
                if (!(TableBatchRunning(S) && davka.contains(KodSouteze))) {
                    // Before the season's first date there is nothing to store yet.
                    if (std::floor(dnes()) >= p.minDatum) {
                        if (ulozTabulky_)
                            ulozTabulky_(KodSouteze);
                        else
                            VypocetTabulky(S).ZapisTabulky(KodSouteze);
                    }
                    if (TableBatchRunning(S))
                        davka.insert(KodSouteze);
                }
                // Set only after the writing: if that throws, the flag stays false and the next
                // call tries again.
                p.tabulkyUlozeny = true;
            }

            zdb::Table& s = d.TabSeznTab;
            s.use();
            const int kolo = p.kola && Kolo > 0 ? Kolo : 0;
            const quint64 stamp = s.changeStamp();
            // The remembered code holds only for the same day, round and state of the table list.
            // The stamp makes a write to that list force a new search.
            if (p.snapDen != Datum || p.snapKolo != kolo || p.snapStamp != stamp) {
                p.snapKod = najdiUlozenou(s, KodSouteze, Datum, kolo);
                p.snapDen = Datum;
                p.snapKolo = kolo;
                p.snapStamp = stamp;
            }
            if (p.snapKod >= 0) {
                if (p.snapKod == 0)
                    return 0;
                zdb::Table& td = d.TabTabDat;
                td.use();
                if (!td.findKey({p.snapKod, KodTymu}))
                    return 0;
                d.ZmenTab = false;
                // The code is handed over only with the cursor on the team's row, which ZtrataNa
                // then reads.
                p.posledniKod = p.snapKod;
                return intOf(td, QStringLiteral("Poradi"));
            }
        }
        // The ladder of the competition's league.
        if (p.zebrSoutez != KodSouteze) {
            // The ladder is looked up once per season; the answer -1, for none, is remembered as
            // well.
            p.zebr = S.Ladders->JeZebricek(CompetitionLeague(S, KodSouteze));
            p.zebrSoutez = KodSouteze;
        }
        if (p.zebr == -1)
            return 0;
        return S.Ladders->VratPoradi(p.zebr, KodTymu, Datum);
    } catch (const std::exception&) {
        // Any failure counts as an unknown place, so callers need no handling of their own.
        return 0;
    }
}

QString VratporadiTymuS(Session& S, int KodSouteze, int KodTymu, double Datum, int Kolo, int& Vrat)
{
    // The caller gets the bare number in Vrat even when the text is empty.
    Vrat = VratPoradiTymu(S, KodSouteze, KodTymu, Datum, Kolo, false);
    return Vrat > 0 ? QStringLiteral(" (%1)").arg(Vrat) : QString();
}

QString VratporadiTymuPred(Session& S, int KodSouteze, int KodTymu, double Datum, int Kolo, int& Vrat)
{
    Vrat = VratPoradiTymu(S, KodSouteze, KodTymu, Datum, Kolo, false);
    return Vrat > 0 ? QStringLiteral("(%1) ").arg(Vrat) : QString();
}


// The result is the leader's points minus the team's: with 30 against 24 it is 6. The answer 0
// stands both for the leader and for a gap that could not be found.
int ZtrataNa(Session& S, int KodSouteze, int KodTymu, double Datum)
{
    TData& d = *S.Data;
    bool& neomezuj = S.Choice.NeomezujPoradi;
    const bool puvodne = neomezuj;
    neomezuj = false;
    int vysledek = 0;
    try {
        // Round 0 keeps the search from passing over tables, and the last argument lifts the age
        // limit and the ladder rule of the first rounds.
        if (VratPoradiTymu(S, KodSouteze, KodTymu, Datum - 1, 0, true) >= 1) {
            zdb::Table& td = d.TabTabDat;
            const int tabulka = d.PametPoradi.posledniKod;
            // The place may come from a ladder: only a row of the stored table counts.
            if (tabulka > 0 && td.hasRow() && td.field(QStringLiteral("Kod")).asInt() == tabulka
                && td.field(QStringLiteral("KodTymu")).asInt() == KodTymu) {
                // Read before the range is set, because the walk below moves the same cursor away
                // from the team's row.
                const int body = td.field(QStringLiteral("Bodu")).asInt();
                td.setRange({tabulka}, {tabulka});
                for (td.first(); !td.eof(); td.next()) {
                    if (td.field(QStringLiteral("Poradi")).asInt() == 1) {
                        vysledek = td.field(QStringLiteral("Bodu")).asInt() - body;
                        break;
                    }
                }
                td.cancelRange();
            }
        }
    } catch (const std::exception&) {
        vysledek = 0;
    }
    // Reached after a caught exception too, so the caller's setting returns in both cases.
    neomezuj = puvodne;
    return vysledek;
}
