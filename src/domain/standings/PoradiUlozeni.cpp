// Stored tables: the final table of a season (PorTym.DB, the season's team rows and summary),
// the table after each date (SeznTab.db with TabDat.db), the tip success (UspSoutez.DB).
#include "domain/standings/PoradiVypocet.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "domain/standings/PoradiInterni.h"
#include "domain/standings/VyjimkySouteze.h"
#include "store/Session.h"

#include <cmath>
#include <sqlite3.h>

namespace {

int cele(zdb::Table& t, const char* f)
{
    return t.field(QString::fromLatin1(f)).asInt();
}

void nastav(zdb::Table& t, const QString& f, int v)
{
    t.field(f).setInt(v);
}

// Deletes a snapshot's team rows.
void smazRadkySnimku(Session& S, int Kod)
{
    zdb::Table& d = S.Data->TabTabDat.use();
    d.setRange({Kod}, {Kod});
    // The loop has no step, as it relies on remove() to bring up the next row.
    for (d.first(); !d.eof();)
        d.remove();
    d.cancelRange();
}

}  // namespace

// Writes one snapshot: a head row in SeznTab for the season and day, then a row in TabDat for each
// team with statistics. It opens no transaction of its own, so undoing a half-written snapshot
// depends on the caller's.
void TVypocetTabulky::ZapisTabulkuKola(int Soutez, TBufTymy& STymy, int Kolo, int Datum)
{
    if (Kolo < 0 || !S.Data)
        return;
    // The walk passes its season row; a call of its own reads it.
    TSezonaTabulky vlastni;
    if (!(sezonaSnimku_ && sezonaSnimku_->Kod == Soutez) && !NactiSezonu(S, Soutez, vlastni))
        return;
    // The row passed by the walk counts only when it belongs to the same season; otherwise the one
    // just read is used.
    const TSezonaTabulky& s = sezonaSnimku_ && sezonaSnimku_->Kod == Soutez ? *sezonaSnimku_ : vlastni;
    zdb::Table& sezn = S.Data->TabSeznTab.use();
    sezn.findNearest({Soutez, Datum});
    // With a stored table on this day or later, the write is skipped if the day lies before the
    // last update or the season is finished and analysed. For example, with day 100, an update at
    // 105 and a table at 107, nothing is written.
    if (!sezn.eof() && cele(sezn, "KodSouteze") == Soutez && sezn.field(QStringLiteral("Datum")).asFloat() >= Datum) {
        if (Datum < s.UpravaKdy || (s.SpoctenaTabulka && s.ProvedenaAnalyzaCelkem))
            return;
    }
    TCoRozhoduje co;
    RozbalRozhoduje(s.Hodnoceni, co);
    co.VzajemneVenku = AwayGoalsInHeadToHead(s.Det);
    // The sort comes before the write, because the rows below store each team's Poradi.
    SeradTabulku(STymy, co, true, false);

    auto vyplnRadek = [&] {
        sezn.field(QStringLiteral("Kolo")).setInt(Kolo);
        sezn.field(QStringLiteral("UpravaKdy")).setFloat(s.UpravaKdy);
    };
    int kod = 0;
    // An existing head row is edited and not replaced, so it keeps its Kod and the team rows stay
    // tied to it.
    if (sezn.findKey({Soutez, Datum})) {
        sezn.edit();
        vyplnRadek();
        sezn.post();
    } else {
        sezn.append();
        sezn.field(QStringLiteral("KodSouteze")).setInt(Soutez);
        sezn.field(QStringLiteral("Datum")).setFloat(Datum);
        vyplnRadek();
        try {
            sezn.post();
        } catch (const std::exception&) {
            // If the insert fails, a row with the same season and day may have appeared meanwhile.
            // It is searched for once more and updated; when there is none, the snapshot is given
            // up.
            sezn.cancel();
            if (!sezn.findKey({Soutez, Datum}))
                return;
            sezn.edit();
            vyplnRadek();
            sezn.post();
        }
    }
    // Read after the post, since the code above never sets Kod on a new row.
    kod = cele(sezn, "Kod");
    // Every snapshot of the season carries the season's date of the last update; within one
    // walk the rows written before already carry it.
    if (upravaSezona_ != Soutez || upravaHodnota_ != s.UpravaKdy) {
        sezn.setRange({Soutez}, {Soutez});
        for (sezn.last(); !sezn.bof() && sezn.hasRow(); sezn.prior()) {
            if (sezn.field(QStringLiteral("UpravaKdy")).asFloat() != s.UpravaKdy) {
                sezn.edit();
                sezn.field(QStringLiteral("UpravaKdy")).setFloat(s.UpravaKdy);
                sezn.post();
            }
        }
        sezn.cancelRange();
        // Remembering the season and value lets the next snapshots of the walk skip this pass over
        // all the season's rows.
        upravaSezona_ = Soutez;
        upravaHodnota_ = s.UpravaKdy;
    }

    // One prepared statement a row: snapshots write thousands of rows per season.
    zdb::Database& db = S.Data->DBZon;
    // Replacing keeps a repeated write of the same snapshot from failing on team rows that are
    // already there.
    const QString sql = QStringLiteral("INSERT OR REPLACE INTO TabDat (Kod, KodTymu, Poradi, Bodu) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_stmt* st = db.prepare(sql);
    ZaTymy(STymy, [&](JedenTym& t) {
        if (!t.Statistika)
            return;
        // Only the total block goes into a snapshot; home and away places are not kept by date.
        const StatistikaProstredi& B = t.Statistika->Bil[0];
        sqlite3_bind_int(st, 1, kod);
        sqlite3_bind_int(st, 2, t.Kod);
        sqlite3_bind_int(st, 3, B.Poradi);
        sqlite3_bind_int(st, 4, B.Bodu);
        const int rc = sqlite3_step(st);
        // The reset comes before the result is checked, so the shared statement is ready for the
        // next row and is not left open when the error is thrown.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            db.throwError(sql, rc);
    });
    // The rows were written past the table objects, so the change has to be announced by hand.
    db.touch(QStringLiteral("tabdat"));
}

// Does nothing once SpoctenaTabulka is set, which makes repeated calls cheap. Otherwise the
// deletion of the old snapshot, the walk and the setting of that flag form one transaction.
void TVypocetTabulky::ZapisTabulky(int KodSouteze)
{
    TSezonaTabulky s;
    if (!S.Data || !NactiSezonu(S, KodSouteze, s) || s.SpoctenaTabulka)
        return;
    zdb::Transaction tx(S.Data->DBZon);
    BufPomTymy->NactenyTymyZeSouteze = -1;
    BufPomTymy->NactiTymy(KodSouteze);
    // The snapshot nearest to today is written again when the season changed since.
    zdb::Table& sezn = S.Data->TabSeznTab.use();
    sezn.setRange({KodSouteze}, {KodSouteze});
    sezn.findNearest({KodSouteze, std::floor(Kontext.Dnes ? Kontext.Dnes() : Today())});
    if (sezn.eof())
        sezn.last();
    if (sezn.hasRow() && !sezn.eof() && s.UpravaKdy <= sezn.field(QStringLiteral("Datum")).asFloat()) {
        // The team rows go first, because their Kod is read from the head row that the next line
        // removes.
        smazRadkySnimku(S, cele(sezn, "Kod"));
        sezn.remove();
    }
    // The range has to be lifted before the walk, which searches and writes the same table.
    sezn.cancelRange();
    TPredejGraf graf;
    SpocitejTabulku(-2, *BufPomTymy, KodSouteze, false, false, false, TOmezDatum{}, TOmezKolo{}, graf, true, false,
                    false, 0, 0);
    // The rollback also brings back the snapshot removed above. The flag stays unset, so the next
    // call starts the work again.
    if (Preruseno)
        return;  // the transaction rolls back
    try {
        if (GoToCompetition(S, KodSouteze)) {
            S.Data->Souteze.edit();
            S.Data->Souteze.field(QStringLiteral("SpoctenaTabulka")).setBool(true);
            S.Data->Souteze.post();
        }
    } catch (const std::exception&) {
        // Failing to set the flag does not cost the tables: the edit is dropped and the snapshots
        // are still committed. The season is then calculated again at the next call.
        if (S.Data->Souteze.editing())
            S.Data->Souteze.cancel();
    }
    tx.commit();
    ResetAllTeams(*BufPomTymy);
}

// Throws away all snapshots of a season and clears its flag, so that ZapisTabulky will build them
// anew.
void TVypocetTabulky::SmazPoradiTymu(int Soutez)
{
    if (!S.Data)
        return;
    zdb::Transaction tx(S.Data->DBZon);
    if (GoToCompetition(S, Soutez)) {
        S.Data->Souteze.edit();
        S.Data->Souteze.field(QStringLiteral("SpoctenaTabulka")).setBool(false);
        // With this value no whole day from 1 up lies before the last update, so that test in
        // ZapisTabulkuKola holds no snapshot back.
        S.Data->Souteze.field(QStringLiteral("UpravaKdy")).setFloat(1e-7);
        S.Data->Souteze.post();
    }
    // Two statements rather than a cursor delete per row (a season holds thousands).
    zdb::Database& db = S.Data->DBZon;
    // The team rows must go first: they are found through the head rows that the second statement
    // deletes.
    db.exec(QStringLiteral("DELETE FROM TabDat WHERE Kod IN (SELECT Kod FROM SeznTab WHERE KodSouteze = ?)"), {Soutez});
    db.exec(QStringLiteral("DELETE FROM SeznTab WHERE KodSouteze = ?"), {Soutez});
    tx.commit();
}

// Counts how often the tips of the season's played matches came true, separately for the program
// and the user, and stores the sums in one row each.
void TVypocetTabulky::ZapisVyslostDoSouteze(int Soutez)
{
    TSezonaTabulky s;
    if (!S.Data || !NactiSezonu(S, Soutez, s))
        return;
    TBufZapasy& bz = BufferSezony(Soutez);
    // The first index is the tip from 1 to 5, with row 0 unused; the second is 0 for a hit and 1
    // for a miss.
    int program[6][2] = {}, uzivatel[6][2] = {};
    for (const JedenZapas* z = bz.PrvniZapas(); z; z = z->DalsiZapVPoradi) {
        if (!z->Vysledek.Odehrano)
            continue;
        // A value outside 1 to 5 is no tip and would also run past the array.
        if (z->Tipy.Zondal >= 1 && z->Tipy.Zondal <= 5)
            ++program[z->Tipy.Zondal][z->Tipy.ZondalVyslo ? 0 : 1];
        if (z->Tipy.Vy >= 1 && z->Tipy.Vy <= 5)
            ++uzivatel[z->Tipy.Vy][z->Tipy.VyVyslo ? 0 : 1];
    }
    zdb::Transaction tx(S.Data->DBZon);
    zdb::Table& u = S.Data->TabUspSout.use();
    // These endings complete the field names in the order of the tip numbers: tip 3 goes to Usp0,
    // NeUsp0 and Pro0, tip 4 to Usp02 and its fellows.
    static const char* const kody[6] = {"", "1", "10", "0", "02", "2"};
    auto zapis = [&](int nastTip, const int (&t)[6][2], bool program) {
        // An old row is removed and written anew, so no field keeps a value from an earlier count.
        if (u.findKey({Soutez, nastTip}))
            u.remove();
        u.append();
        nastav(u, QStringLiteral("Soutez"), Soutez);
        nastav(u, QStringLiteral("NastTip"), nastTip);
        int ok = 0, chyba = 0;
        for (int k = 1; k <= 5; ++k) {
            if (program && k == Tip0)
                continue;  // the program's draws are not in the sums
            ok += t[k][0];
            chyba += t[k][1];
        }
        nastav(u, QStringLiteral("VseUsp"), ok);
        nastav(u, QStringLiteral("VseNeusp"), chyba);
        nastav(u, QStringLiteral("VsePro"), ok == 0 ? 0 : ProcentoUspechu(ok, chyba));
        // Here each of the five tips gets its own fields, including the program's draws left out
        // of the sums above.
        for (int k = 1; k <= 5; ++k) {
            const QString kod = QString::fromLatin1(kody[k]);
            nastav(u, QStringLiteral("Usp") + kod, t[k][0]);
            nastav(u, QStringLiteral("NeUsp") + kod, t[k][1]);
            nastav(u, QStringLiteral("Pro") + kod, ProcentoUspechu(t[k][0], t[k][1]));
        }
        if (program) {
            const int zapasu = bz.NactenoZapOd;
            const int tipnuto = ok + chyba;
            nastav(u, QStringLiteral("Zapasu"), zapasu);
            nastav(u, QStringLiteral("Tipnuto"), tipnuto);
            // The share of matches with a tip, in whole percent: 45 of 60 give 75. Halves go to
            // the even number in the default rounding mode, so 1 of 8, that is 12.5, gives 12. A
            // season without matches gives 0 and no division.
            nastav(u, QStringLiteral("Pro"), zapasu < 1 ? 0 : static_cast<int>(std::nearbyint(tipnuto * 100.0 / zapasu)));
        }
        u.post();
    };
    zapis(s.Tipovani, program, true);
    // The user's row has the key 0. If the program's row was stored under 0 as well, writing this
    // one would remove it, so it is left out.
    if (s.Tipovani != 0)
        zapis(0, uzivatel, false);
    tx.commit();
}

// Puts the teams in order by the season's rules and then stores the result. ZapisTabulkuDoMema
// does not sort, so whoever calls it directly must pass a buffer already in order.
void TVypocetTabulky::UlozKonecnePoradi(int Soutez, TBufTymy& STymy)
{
    TSezonaTabulky s;
    if (!S.Data || !NactiSezonu(S, Soutez, s))
        return;
    TCoRozhoduje co;
    RozbalRozhoduje(s.Hodnoceni, co);
    co.VzajemneVenku = AwayGoalsInHeadToHead(s.Det);
    SeradTabulku(STymy, co, true, false);
    ZapisTabulkuDoMema(Soutez, STymy);
}

// Writes the final table to three places in one transaction: the full figures per team to PorTym,
// place and strengths to the season's team rows, and the summary to the season row.
void TVypocetTabulky::ZapisTabulkuDoMema(int Soutez, TBufTymy& STymy)
{
    TSezonaTabulky s;
    if (!S.Data || !NactiSezonu(S, Soutez, s))
        return;
    zdb::Transaction tx(S.Data->DBZon);
    STymy.NactiTymy(Soutez);
    zdb::Table& tymy = MainTeamsTable(S);
    RangeSeasonTeams(tymy, Soutez);
    zdb::Table& p = S.Data->TabPorTym.use();
    const bool vyjimka = vyjimky::SkupinaSCizimiTymy(s.Sout, s.Sezona);
    int vyher = 0, remiz = 0, proher = 0, dali = 0, dostali = 0, zapasu = 0;
    ZaTymy(STymy, [&](JedenTym& t) {
        // A team without a row in the season is left out completely, from the summary too.
        if (!tymy.findKey({Soutez, t.Kod}))
            return;
        // In the excepted group, teams without a match get no row in PorTym and add nothing to the
        // sums. The block further down still writes their place and strengths.
        if (t.Statistika && !(vyjimka && t.Statistika->Bil[0].Zapasu == 0)) {
            const StatistikaTymu& st = *t.Statistika;
            if (p.findKey({Soutez, t.Kod})) {
                p.edit();
            } else {
                p.append();
                nastav(p, QStringLiteral("Soutez"), Soutez);
                nastav(p, QStringLiteral("Tym"), t.Kod);
            }
            // The prefixes follow the block order: C for the total, D for home, V for away. Only
            // the total has a place field.
            static const char* const predpony[3] = {"C", "D", "V"};
            for (int b = 0; b < 3; ++b) {
                const StatistikaProstredi& B = st.Bil[b];
                const QString x = QString::fromLatin1(predpony[b]);
                if (b == 0)
                    nastav(p, x + QStringLiteral("Misto"), B.Poradi);
                nastav(p, x + QStringLiteral("Zapasu"), B.Zapasu);
                nastav(p, x + QStringLiteral("Vyher"), B.Vyher);
                // Wins counted as VyherPJakoRemiz share one stored field with VyherP; the losses
                // are joined in the same way below.
                nastav(p, x + QStringLiteral("VyherP"), B.VyherP + B.VyherPJakoRemiz);
                nastav(p, x + QStringLiteral("Remiz"), B.Remiz);
                nastav(p, x + QStringLiteral("ProherP"), B.ProherP + B.ProherPJakoRemiz);
                nastav(p, x + QStringLiteral("Proher"), B.Proher);
                nastav(p, x + QStringLiteral("Bodu"), B.Bodu);
                nastav(p, x + QStringLiteral("Dali"), B.Dali);
                nastav(p, x + QStringLiteral("Dostali"), B.Dostali);
            }
            p.post();
            // Only the home block is summed, because each match has one home team. A 2:1 match
            // adds 2 to dali and 1 to dostali; the total blocks would count it for both teams and
            // give 3 and 3.
            const StatistikaProstredi& D = st.Bil[1];
            zapasu += D.Zapasu;
            vyher += D.Vyher;
            remiz += D.Remiz;
            proher += D.Proher;
            dali += D.Dali;
            dostali += D.Dostali;
        }
        if (t.Statistika) {
            const StatistikaTymu& st = *t.Statistika;
            tymy.edit();
            // A place beyond the number of teams is stored as 0: with TymuSOuteze 16, place 16
            // stays and 17 becomes 0.
            nastav(tymy, QStringLiteral("Misto"), st.Bil[0].Poradi > STymy.TymuSOuteze ? 0 : st.Bil[0].Poradi);
            nastav(tymy, QStringLiteral("KoncSila"), st.Bil[0].Sila);
            nastav(tymy, QStringLiteral("KoncSilaD"), st.Bil[1].Sila);
            nastav(tymy, QStringLiteral("KoncSilaV"), st.Bil[2].Sila);
            tymy.post();
        }
    });
    const int maxKolo = BufferSezony(Soutez).ZapMaxKoloN;
    if (GoToCompetition(S, Soutez)) {
        zdb::Table& so = S.Data->Souteze;
        so.edit();
        nastav(so, QStringLiteral("Vyher"), vyher);
        nastav(so, QStringLiteral("Remiz"), remiz);
        nastav(so, QStringLiteral("Proher"), proher);
        nastav(so, QStringLiteral("Dali"), dali);
        nastav(so, QStringLiteral("Dostali"), dostali);
        const double n = zapasu;
        // Gives the value per match, and 0 for a season without matches. With 153 home wins in 306
        // matches, PrV is 15300 / 306 = 50.
        auto podil = [&](double x) { return n < 1 ? 0.0 : x / n; };
        so.field(QStringLiteral("PrV")).setFloat(podil(vyher * 100.0));
        so.field(QStringLiteral("PrR")).setFloat(podil(remiz * 100.0));
        so.field(QStringLiteral("PrP")).setFloat(podil(proher * 100.0));
        so.field(QStringLiteral("ZDal")).setFloat(podil(dali));
        so.field(QStringLiteral("ZDos")).setFloat(podil(dostali));
        // Other seasons keep the number of rounds they already have.
        if (s.Kola && !s.JenPlayOff)
            nastav(so, QStringLiteral("CelkemKol"), maxKolo);
        // With this flag set, ZapisTabulky returns at once for the season until SmazPoradiTymu or
        // another write clears it.
        so.field(QStringLiteral("SpoctenaTabulka")).setBool(true);
        so.field(QStringLiteral("ZapsanoPoradi")).setBool(true);
        so.post();
    }
    tx.commit();
}
