/*
 * Converts set scores between typed texts, a packed byte record and a match row, moving the winner
 * to the home side on the way in. UlozSetyZapasu finds the row and opens the transaction;
 * UlozSetyDoRadku counts, swaps if needed, packs and fills the fields; NactiSetyZapasu takes the
 * reverse path through NactiSety. UlozSetyDoRadku leaves posting to its caller, while
 * ProhodHraceZapasu posts and then reopens the edit. Tips are judged from the outcome field, so
 * the outcome has to be written before them.
 */
#include "domain/tennis/ZadSetu.h"

#include "domain/matches/ZapasPole.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/PointsAndSets.h"
#include "store/SeznZapa.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"

#include <utility>

using namespace zapaspole;

namespace {

constexpr int BezPrognozy = -9898;

// A digit on both sides separates a played set from the "." that NactiSety puts into unused texts.
bool uplnySet(const TSetyZapasu& s, int i)
{
    return ContainsDigit(s.D[i]) && ContainsDigit(s.H[i]);
}

QString mirrorOneTwo(const QString& tip)
{
    if (tip == QLatin1String("1"))
        return QStringLiteral("2");
    if (tip == QLatin1String("2"))
        return QStringLiteral("1");
    return tip;
}

void posudTip(zdb::Table& t)
{
    t.field(fVyslo).setBool(TipCameTrue(PackedByte(t.field(fVysledek)), t.field(fTip).asString(),
                                        t.field(fOdehrano).asBool(), t.field(fDet).asInt()));
}

}  // namespace

void TSetyZapasu::Prohod()
{
    for (int i = 0; i < 5; ++i)
        std::swap(D[i], H[i]);
    std::swap(SkrD, SkrH);
}

TPocetSetu SpoctiSety(const TSetyZapasu& sety)
{
    TPocetSetu p;
    // Counting stops at the first incomplete set, so a gap hides what follows: 6:4, then ".", then
    // 6:3 counts as one set.
    for (int i = 0; i < 5 && uplnySet(sety, i); ++i) {
        ++p.Pocet;
        // Only the first number of a text is compared, which keeps tie-break points out: "7 (7)"
        // against "6 (3)" is 7 to 6.
        const int d = FirstIntInText(sety.D[i]);
        const int h = FirstIntInText(sety.H[i]);
        if (d > h)
            ++p.Dom;
        else if (h > d)
            ++p.Hos;
    }
    p.Skrec = sety.SkrD || sety.SkrH;
    // Retirement replaces the won sets but not Pocet, so the sets already played are still packed:
    // 4:6, 2:1 with SkrH gives Pocet 2 and 1:0. With both marks set, SkrH decides.
    if (sety.SkrH) {
        p.Dom = 1;
        p.Hos = 0;
    } else if (sety.SkrD) {
        p.Dom = 0;
        p.Hos = 1;
    }
    return p;
}

// The number of sets comes from `pocet`, which therefore has to be counted from these same texts,
// again after a swap.
TVyslTenis ZabalSety(int Sport, const TSetyZapasu& sety, const TPocetSetu& pocet,
                     const std::function<void()>& nelzeZabalit)
{
    TVyslTenis z;
    for (int i = 0; i < pocet.Pocet; ++i) {
        const QString text = (sety.D[i].trimmed() + QLatin1Char('-') + sety.H[i].trimmed()).left(15);
        uint8_t bajty[4];
        const int n = PackSetScoreText(Sport, text, bajty);
        if (n == 0 && nelzeZabalit)
            nelzeZabalit();
        // Five sets of at most four bytes and the marker fit the record.
        for (int k = 0; k < n && z.Pocet < TVyslTenis::Kapacita; ++k)
            z.Co[z.Pocet++] = bajty[k];
    }
    // The marker does not say who retired. NactiSety reads it back as SkrH, which agrees with a
    // record whose winner was put at home.
    if (pocet.Skrec && z.Pocet < TVyslTenis::Kapacita)
        z.Co[z.Pocet++] = SetRetired;
    return z;
}

TSetyZapasu NactiSety(int Sport, const TVyslTenis& zaznam)
{
    TSetyZapasu s;
    for (int i = 0; i < 5; ++i)
        s.D[i] = s.H[i] = QStringLiteral(".");
    const TSetCodes& kody = SetCodesOfSport(Sport);
    // Index of the next free set; a tie-break code belongs to the set before it, so it writes to
    // set - 1.
    int set = 0;
    auto body = [](int b) { return b == TieBreakUnknown ? QString() : QStringLiteral(" (%1)").arg(b); };
    for (int i = 0; i < zaznam.Pocet; ++i) {
        const int c = zaznam.Co[i];
        if (c == SetRetired) {
            s.SkrH = true;
        } else if (c == SetTieBreak) {
            // The two point bytes have to lie inside the record: with Pocet 3, a tie-break code at
            // index 1 would need index 3, so decoding stops.
            if (i + 2 >= zaznam.Pocet)
                break;
            if (set > 0 && set <= 5) {
                s.D[set - 1] += body(zaznam.Co[i + 1]);
                s.H[set - 1] += body(zaznam.Co[i + 2]);
            }
            // Steps over the point bytes, which would otherwise be read as set codes. This happens
            // even when no set precedes them.
            i += 2;
        } else if (c == SetExplicit) {
            if (i + 2 >= zaznam.Pocet || set >= 5)
                break;
            s.D[set] = QString::number(zaznam.Co[i + 1]);
            s.H[set] = QString::number(zaznam.Co[i + 2]);
            ++set;
            i += 2;
        } else {
            if (set >= 5)
                break;
            // The table holds a score in one direction; a code raised by SetReversed is the same
            // row with the sides exchanged. The direct code is tried first.
            if (const TSetRow* r = kody.byCode(c)) {
                s.D[set] = QString::number(r->Dom);
                s.H[set] = QString::number(r->Hos);
            } else if (const TSetRow* o = c >= SetReversed ? kody.byCode(c - SetReversed) : nullptr) {
                s.D[set] = QString::number(o->Hos);
                s.H[set] = QString::number(o->Dom);
            } else {
                break;
            }
            ++set;
        }
    }
    return s;
}

TVysledekSetu UlozSetyDoRadku(Session& S, zdb::Table& t, TSetyZapasu& sety, int Sport, const TUlozeniSetu& volby)
{
    TVysledekSetu v;
    v.Pocet = SpoctiSety(sety);
    // With 4:6, 3:6 the count is 0:2 and the swap turns it into 2:0; a home retirement likewise
    // becomes an away one. The caller's `sety` is exchanged too. The row is swapped before the new
    // blob and goals are written, because the swap posts it with an interim outcome.
    if (volby.VitezDoma && v.Pocet.Hos > v.Pocet.Dom) {
        if (volby.Prohod)
            volby.Prohod();
        else
            ProhodHraceZapasu(S, t);
        sety.Prohod();
        v.Prohozeno = true;
        // Equal sets count for nobody, so the home side now leads: no second swap.
        v.Pocet = SpoctiSety(sety);
    }
    const TVyslTenis zaznam = ZabalSety(Sport, sety, v.Pocet, volby.NelzeZabalit);

    TVyslTenis stare;
    QString poznamka;
    int misto = 0;
    // Sets, note and place share one field, so the old blob is read first to carry the note and
    // place over; the old sets are dropped.
    ReadMatchBlob(t.field(fKoment), stare, poznamka, misto);
    WriteMatchBlob(t.field(fKoment), zaznam, poznamka, misto);
    if (!volby.ZapsatVysledek)
        return v;
    // A score with level sets only, such as 6:6, counts 0:0 and is handled as unplayed, although
    // its set stays in the blob.
    const bool vyhral = v.Pocet.Dom > 0 || v.Pocet.Hos > 0;
    if (vyhral) {
        t.field(fGoluDomaci).setInt(v.Pocet.Dom);
        t.field(fGoluHoste).setInt(v.Pocet.Hos);
        t.field(fOdehrano).setBool(true);
        SetMatchOutcome(t.field(fVysledek), v.Pocet.Dom, v.Pocet.Hos, t.field(fDet).asInt());
    } else if (volby.NeodehranyBezSetu) {
        t.field(fOdehrano).setBool(false);
        t.field(fGoluDomaci).setNull();
        t.field(fGoluHoste).setNull();
        // An unplayed match has no outcome (no 0:0 draw).
        SetResultCode(t.field(fVysledek), 0);
    }
    return v;
}

void ProhodHraceZapasu(Session& S, zdb::Table& t)
{
    const int kod = t.field(fKodZapasu).asInt();
    const QVariant dom = t.field(fKodDom).value();
    t.field(fKodDom).setValue(t.field(fKodHos).value());
    t.field(fKodHos).setValue(dom);
    const int prognoza = t.field(fPrognoza).asInt();
    if (prognoza != BezPrognozy)
        t.field(fPrognoza).setInt(-prognoza);
    // The goals stay for the second pass; the outcome follows the exchanged sides.
    if (t.field(fOdehrano).asBool())
        SetMatchOutcome(t.field(fVysledek), t.field(fGoluDomaci).asInt(), t.field(fGoluHoste).asInt(),
                        t.field(fDet).asInt());
    // The program's tip is judged only after both the outcome and the tip have changed sides.
    t.field(fTip).setString(mirrorOneTwo(t.field(fTip).asString()));
    posudTip(t);
    t.post();

    S.Data->ProhodKurs(kod);
    const int typ = DefaultOddsType(S);
    bool vyslo = false;
    const QString tip = S.Data->UzTip(kod, typ, vyslo);
    // Only tips that lean to one side need mirroring; with other texts the user's tip row is left
    // alone.
    if (tip == QLatin1String("1") || tip == QLatin1String("10") || tip == QLatin1String("02")
        || tip == QLatin1String("2")) {
        // UzTip left the user's tips on that row.
        zdb::Table& u = S.Data->TabUzTipy;
        u.edit();
        u.field(fTip).setString(MirrorTipText(tip));
        u.post();
        // UzTip is asked again so that the mirrored text is judged, not the old one in `tip`.
        S.Data->ZapisUzTip(kod, typ, S.Data->UzTip(kod, typ, vyslo), PackedByte(t.field(fVysledek)),
                           t.field(fOdehrano).asBool(), t.field(fDet).asInt(), true);
    }
    // The caller goes on writing fields of this row, so the edit state ended by post is restored.
    t.edit();
}

namespace {

// The table name given at construction is replaced by that of the sport, and the code index is
// selected before the key search. A code of 0 or less is refused without searching.
bool naZapas(Session& S, zdb::Table& t, int KodZapasu, int Sport)
{
    t.setTableName(MatchTableOfSport(S, Sport));
    t.open();
    t.setIndexName(QStringLiteral("IKod"));
    return KodZapasu > 0 && t.findKey({KodZapasu});
}

}  // namespace

bool UlozSetyZapasu(Session& S, int KodZapasu, TSetyZapasu& sety, int Sport)
{
    zdb::Database& db = S.Data->DBZon;
    zdb::Table t(&db, QStringLiteral("Zapasy"));
    if (!naZapas(S, t, KodZapasu, Sport))
        return false;
    // Opened before the edit so that the posts made inside a swap belong to the same transaction
    // as the final one.
    zdb::Transaction tx(db);
    t.edit();
    UlozSetyDoRadku(S, t, sety, Sport);
    posudTip(t);
    t.post();
    bool vyslo = false;
    const int typ = DefaultOddsType(S);
    // Runs without a swap as well, since new sets can change the outcome that the user's tip is
    // judged by.
    S.Data->ZapisUzTip(KodZapasu, typ, S.Data->UzTip(KodZapasu, typ, vyslo), PackedByte(t.field(fVysledek)),
                       t.field(fOdehrano).asBool(), t.field(fDet).asInt(), true);
    tx.commit();
    if (S.Matches)
        S.Matches->ZrusZapasy();
    return true;
}

bool NactiSetyZapasu(Session& S, int KodZapasu, int Sport, TSetyZapasu& sety, int* KodDom, int* KodHos)
{
    zdb::Table t(&S.Data->DBZon, QStringLiteral("Zapasy"));
    if (!naZapas(S, t, KodZapasu, Sport)) {
        // Without a match the caller still gets texts fit to show, "." in all ten, while KodDom
        // and KodHos keep their values.
        sety = NactiSety(Sport, TVyslTenis{});
        return false;
    }
    TVyslTenis z;
    QString poznamka;
    int misto = 0;
    ReadMatchBlob(t.field(fKoment), z, poznamka, misto);
    sety = NactiSety(Sport, z);
    if (KodDom)
        *KodDom = t.field(fKodDom).asInt();
    if (KodHos)
        *KodHos = t.field(fKodHos).asInt();
    return true;
}
