/*
 * Computes the program's tips of one season again and writes them into its match rows.
 * ZnovuNatipuj loads the season, drops the cached matches and then goes one of two ways: tennis
 * seasons are tipped match by match, the others through a table computation whose tips are stored
 * afterwards. The main steps run through krok, which collects error texts for a single message at
 * the end, so a failed step does not stop the next one.
 */
#include "domain/matches/ZapasTipy.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Table.h"
#include "domain/standings/PoradiInterni.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Changes.h"
#include "store/Session.h"

#include <QStringList>
#include <exception>

namespace {

constexpr int NeTipovat = -9898;  // a match the program never predicts

// Runs one step; an error is noted for the closing message and the caller goes on.
template <class F>
void krok(QStringList& chyby, const QString& co, F f)
{
    // Only exceptions derived from std::exception are noted; another type would pass on to the
    // caller.
    try {
        f();
    } catch (const std::exception& e) {
        chyby << co + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
}

// Every match of the season (range on ISoutez) through f, in one transaction.
template <class F>
void kazdyZapas(Session& S, int Soutez, F f)
{
    // The walk uses the session's shared TabZapasy and changes its table, index and position, so f
    // must not move it.
    zdb::Table& t = S.Data->TabZapasy;
    UseMatchTableOfCompetition(S, t, Soutez);
    t.use(QStringLiteral("ISoutez"));
    t.setRange({Soutez}, {Soutez});
    zdb::Transaction tx(S.Data->DBZon);
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        f(t);
        t.post();
    }
    // Reached only when every row went through f and post; an exception leaves the loop before the
    // commit.
    tx.commit();
    t.cancelRange();
}

void bezTipu(zdb::Table& t)
{
    // The marker survives the clearing, so a match excluded from tipping stays excluded in later
    // runs.
    if (t.field(QStringLiteral("Prognoza")).asInt() != NeTipovat)
        t.field(QStringLiteral("Prognoza")).setInt(0);
    t.field(QStringLiteral("Tip")).setString(QStringLiteral(" "));
}

}  // namespace

void ZnovuNatipuj(Session& S, int Soutez)
{
    TSezonaTabulky s;
    S.RequireData();
    // Another season than the main window's becomes its current one first.
    if (zdb::Table* hlavni = S.Choice.Souteze; hlavni && hlavni->active() && S.Choice.AktualniSoutez() != Soutez) {
        hlavni->setIndexName(QString());
        hlavni->findKey({Soutez});
    }
    if (!NactiSezonu(S, Soutez, s))
        return;
    QStringList chyby;
    const int liga = s.Liga;
    const int povrch = S.Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
    // The order of the two conditions matters: JdiNaTipSouteze moves TabNastTip to the row from
    // which Tenis is then read.
    const bool tenis = S.Data->JdiNaTipSouteze(s.Tipovani) && S.Data->TabNastTip.field(QStringLiteral("Tenis")).asBool();
    krok(chyby, QStringLiteral("Označení soutěže"), [&] {
        if (GoToCompetition(S, Soutez)) {
            S.Data->Souteze.edit();
            S.Data->Souteze.field(QStringLiteral("ZmenaVeSportu")).setBool(true);
            S.Data->Souteze.post();
        }
    });
    TVypocetTabulky& v = VypocetTabulky(S);
    TBufTymy& tymy = S.Teams ? *S.Teams : *v.BufPomTymy;
    // The cached matches go before any tip changes; otherwise later reads could still meet the old
    // tips.
    v.ZapomenZapasy();
    if (S.Matches)
        S.Matches->ZrusZapasy();
    if (tenis) {
        krok(chyby, QStringLiteral("Tipy tenisu"), [&] {
            S.Data->NactiParTenisu();
            kazdyZapas(S, Soutez, [&](zdb::Table& t) {
                if (!s.Tipovat) {
                    bezTipu(t);
                    return;
                }
                // A match with the marker skips the model and keeps this 0, which is then written
                // as its tip text.
                uint8_t tip = 0;
                if (t.field(QStringLiteral("Prognoza")).asInt() != NeTipovat) {
                    const int prognoza = S.Data->TipniTenis(liga, t.field(QStringLiteral("KodZapasu")).asInt(),
                                                          t.field(QStringLiteral("KodDom")).asInt(),
                                                          t.field(QStringLiteral("KodHos")).asInt(),
                                                          t.field(QStringLiteral("Datum")).asFloat(), povrch, tip);
                    t.field(QStringLiteral("Prognoza")).setInt(prognoza);
                }
                const int gd = t.field(QStringLiteral("GoluDomaci")).asInt();
                const int gh = t.field(QStringLiteral("GoluHoste")).asInt();
                t.field(QStringLiteral("Tip")).setString(TipToText(tip));
                // A tip comes true only in a played match and for the side that won: at 2:1 Tip1
                // gives true and Tip2 false.
                t.field(QStringLiteral("Vyslo")).setBool(t.field(QStringLiteral("Odehrano")).asBool()
                                                         && ((tip == Tip1 && gd > gh) || (tip == Tip2 && gh > gd)));
            });
        });
        // The mark of the loaded season is reset first, so that NactiTymy does not meet it as
        // already loaded.
        tymy.NactenyTymyZeSouteze = -1;
        tymy.NactiTymy(Soutez);
        if (S.Matches)
            S.Matches->NactiZapasy(Soutez);
        // Comes after the walk because the success rate has to rest on the new tips.
        krok(chyby, QStringLiteral("Úspěšnost tipů"), [&] { v.ZapisVyslostDoSouteze(Soutez); });
    } else {
        tymy.NactenyTymyZeSouteze = -1;
        tymy.NactiTymy(Soutez);
        if (S.Matches)
            S.Matches->NactiZapasy(Soutez);
        TPredejGraf graf;
        krok(chyby, QStringLiteral("Výpočet tabulky"), [&] {
            v.SpocitejTabulku(-30, tymy, Soutez, true, true, true, TOmezDatum{}, TOmezKolo{}, graf, false, true, false,
                              0, 0);
        });
        // An interrupted computation has no complete tips, so those in the file are left as they
        // were.
        if (!v.Preruseno)
            krok(chyby, QStringLiteral("Zápis tipů"), [&] { v.BufferSezony(Soutez).ZapisTipyDoSouboru(Soutez); });
        // The computation ran for the table's sake; a season that is not tipped has its tips
        // blanked afterwards.
        if (!s.Tipovat)
            krok(chyby, QStringLiteral("Zrušení tipů"), [&] { kazdyZapas(S, Soutez, bezTipu); });
    }
    if (!chyby.isEmpty())
        S.Changed.problemFound(QStringLiteral("Přetipování soutěže se nepodařilo celé:\n") + chyby.join(QLatin1Char('\n')),
                               1);
}
