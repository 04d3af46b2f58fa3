/*
 * Supplies the ticket window with its tree, the commands on items, the memory copy of a ticket and
 * the computed texts of an item. Commands on chosen items mostly edit row by row through the
 * store's second item cursor, while changes to a whole ticket go by SQL, after which the table is
 * touched. The memory copy is taken by UlozDoPameti and inserted by VlozZPameti, which holds back
 * evaluation through the store's flags until the items are in. The item texts are read through the
 * shared match and competition cursors of TData, which these calls move.
 */
#include "domain/tickets/TicketWindowData.h"

#include "domain/tickets/TicketAdding.h"
#include "domain/tickets/TicketCodes.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/NastaveniTipu.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

const QString fKod = QStringLiteral("KODUDALOSTI");
const QString fOznaceni = QStringLiteral("OznaceniZap");

// The second item cursor over the current ticket's items, walked by code.
template <class F>
int proPolozky(TTicketStore& t, const std::vector<int>& polozky, F&& f)
{
    zdb::Table& p = t.PridatZap;
    if (!p.active())
        p.open();
    int n = 0;
    for (int kod : polozky) {
        // Items are handled one by one: a code that is not found or an edit that throws is skipped
        // and the rest still run. The returned count covers successful posts, so it can be smaller
        // than the list.
        try {
            if (!p.locate(fKod, {kod}))
                continue;
            p.edit();
            f(p);
            if (p.post())
                ++n;
        } catch (...) {
            // An edit left open by the exception would stay on the cursor when the next item is
            // located.
            if (p.editing())
                p.cancel();
        }
    }
    p.refresh();
    return n;
}

}  // namespace

// ---------------------------------------------------------------- the tree

bool TiketVeStromu(int pocet, int vyslo, int nevyslo, double zisk, double datum, const TNastaveniStromu& n)
{
    // Settled means that hits and misses add up to the item count: 5 items with 3 hits and 1 miss
    // are still open. A ticket without items counts as settled, since 0 + 0 equals 0.
    switch (n.Filtr) {
    case TFiltrStromu::Otevrene:
        if (vyslo + nevyslo == pocet)
            return false;
        break;
    case TFiltrStromu::Vyhrane:
        if (!(zisk > 0 && vyslo > 0))
            return false;
        break;
    case TFiltrStromu::Prohrane:
        if (!(zisk < 0 && nevyslo > 0))
            return false;
        break;
    case TFiltrStromu::Vse:
        break;
    }
    // The age limit is TikZobr days but at least 10. With TikZobr 5 a ticket dated 10 days before
    // today stays and one of 11 days goes. ZobrazVse lifts the limit but not the filter above.
    if (!n.ZobrazVse && std::floor(n.Dnes) - datum > std::max(n.TikZobr, 10))
        return false;
    return true;
}

QString PoznamkaDoStromu(const QString& poznamka, bool poznamky)
{
    // The length is measured in UTF-8 bytes, so a single plain letter counts as no note, while a
    // single accented letter takes two bytes and is shown.
    if (!poznamky || poznamka.toUtf8().size() <= 1)
        return QString();
    const QString t = poznamka.trimmed();
    return t.isEmpty() ? QString() : QLatin1Char(' ') + t;
}

QString TextUzluTiketu(double datum, double zisk, const QString& poznamka, bool poznamky)
{
    const QDate d = ztext::dayToDate(datum);
    QString text = QStringLiteral("%1.%2.").arg(d.day()).arg(d.month());
    // A profit within 0.2 of zero is left out. For 5 March and a profit of 120.4 the text is "5.3.
    // 120", followed by the note if notes are on.
    if (std::fabs(zisk) > 0.2)
        text += QLatin1Char(' ') + QString::number(ztext::delphiRound(zisk));
    return text + PoznamkaDoStromu(poznamka, poznamky);
}

// Reads the series first and then hangs the tickets on them, so a series without visible tickets
// still gets its node. The order inside a series comes from the second query: date, then code.
std::vector<TUzelSerie> StromTiketu(zdb::Database& db, const TNastaveniStromu& n)
{
    std::vector<TUzelSerie> serie;
    std::unordered_map<int, size_t> kde;
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT KodSerie, Nazev FROM TIKSERIE ORDER BY KodSerie"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            TUzelSerie s;
            s.Kod = q.fieldAt(0).asInt();
            s.Text = q.fieldAt(1).asString();
            if (s.Text.isEmpty())
                s.Text = QStringLiteral("- bez názvu -");
            // The map holds positions, not pointers, because the vector may move its elements
            // while it grows.
            kde[s.Kod] = serie.size();
            serie.push_back(std::move(s));
        }
    }
    zdb::Query q(&db);
    // The note column is part of the query only when notes are on; field 7 does not exist
    // otherwise, which is why the read below tests the same flag.
    q.setSql(QStringLiteral("SELECT Serie, KODTIKETU, DatumPodani, ZISK, POCETUDALOSTI, KOLIKVYSLO, KOLIKNEVYSLO%1"
                            " FROM Tikety ORDER BY Serie, DatumPodani, KODTIKETU")
                 .arg(n.Poznamky ? QStringLiteral(", POZNAMKA") : QString()));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const auto s = kde.find(q.fieldAt(0).asInt());
        // A ticket whose series has no row in TIKSERIE has no node to hang on and is left out.
        if (s == kde.end())
            continue;
        const double datum = q.fieldAt(2).asFloat(), zisk = q.fieldAt(3).asFloat();
        if (!TiketVeStromu(q.fieldAt(4).asInt(), q.fieldAt(5).asInt(), q.fieldAt(6).asInt(), zisk, datum, n))
            continue;
        serie[s->second].Tikety.push_back(
            {q.fieldAt(1).asInt(), TextUzluTiketu(datum, zisk, n.Poznamky ? q.fieldAt(7).asString() : QString(), n.Poznamky)});
    }
    return serie;
}

QString KursVSeznamu(double kurs)
{
    // Odds under 10 give an empty text: 9.99 shows nothing, 10 is shown with two decimals.
    return kurs < 10 ? QString() : ztext::formatFloat(QStringLiteral("0.00"), kurs);
}

bool UkazatOznaceniZap(int druhZalozky)
{
    return druhZalozky == DruhKatalog || druhZalozky == DruhMaxiKombi || druhZalozky == DruhFalc ||
           druhZalozky == DruhSuperSift;
}

// ---------------------------------------------------------------- commands on items

int PresunDoSkupiny(TTicketStore& t, const std::vector<int>& polozky, const QString& skupina)
{
    // The mark depends on the kind stored with the ticket, not on the active kind tab. It is
    // worked out once and written to each chosen item.
    const int druh = t.TabSeznamTiketu.field(QStringLiteral("TypTiketu")).asInt();
    const QString znacka = OznaceniPredUlozenim(skupina.left(2), druh);
    return proPolozky(t, polozky, [&](zdb::Table& p) { p.field(fOznaceni).setString(znacka); });
}

int SmazZnackySkupin(TTicketStore& t)
{
    const int tiket = t.KodTiketu();
    if (tiket <= 0)
        return 0;
    TTicketFlags& f = TicketFlags(t.S);
    // The flag is up while the rows change and is lowered on both ways out, so an exception does
    // not leave the window marked as busy.
    f.TicketWindowBusy = true;
    zdb::Database& db = *t.PridatZap.database();
    int n = 0;
    try {
        zdb::Transaction tx(db);
        // COALESCE makes a missing mark equal to an empty one, so the returned number counts just
        // the items that really had a mark.
        n = db.exec(QStringLiteral("UPDATE TikZapas SET OznaceniZap = '' WHERE ZTIKETU = ? AND COALESCE(OznaceniZap, '') <> ''"),
                    {tiket});
        tx.commit();
    } catch (...) {
        f.TicketWindowBusy = false;
        throw;
    }
    f.TicketWindowBusy = false;
    // The SQL went past the item cursors, so the table is touched and the item range applied again
    // to bring them up to date.
    db.touch(QStringLiteral("tikzapas"));
    t.ObnovPolozky();
    return n;
}

int NastavTipPolozek(TTicketStore& t, const std::vector<int>& polozky, const QString& tip)
{
    // This sets the Tip field directly and does not go through ZmenTip, which works on the item
    // cursor in edit state.
    return proPolozky(t, polozky, [&](zdb::Table& p) { p.field(QStringLiteral("Tip")).setString(tip); });
}

int NastavStavPolozek(TTicketStore& t, const std::vector<int>& polozky, const QString& stav)
{
    return proPolozky(t, polozky, [&](zdb::Table& p) { p.field(QStringLiteral("STAV")).setString(stav); });
}

void OznacKOdeslani(TTicketStore& t, const std::vector<int>& polozky)
{
    const int tiket = t.KodTiketu();
    // An empty list returns before the clearing step, so the earlier marks stay as they were.
    if (tiket <= 0 || polozky.empty())
        return;
    zdb::Database& db = *t.PridatZap.database();
    {
        zdb::Transaction tx(db);
        // Old marks are cleared first so that exactly the given items end up marked. One
        // transaction holds both steps, so the cleared state is not committed without the new
        // marks.
        db.exec(QStringLiteral("UPDATE TikZapas SET Send = 0 WHERE ZTIKETU = ?"), {tiket});
        // The ticket is part of the condition, so a code that belongs to another ticket's item
        // marks nothing.
        for (int kod : polozky)
            db.exec(QStringLiteral("UPDATE TikZapas SET Send = 1 WHERE ZTIKETU = ? AND KODUDALOSTI = ?"), {tiket, kod});
        tx.commit();
    }
    db.touch(QStringLiteral("tikzapas"));
}

bool ProhodDomaciHoste(TTicketStore& t)
{
    zdb::Table& p = t.TabTiket;
    if (!p.active() || !p.hasRow())
        return false;
    // An edit already under way is continued, so the user's unsaved changes to the item are posted
    // together with the swap.
    if (!p.editing())
        p.edit();
    const QString d = p.field(QStringLiteral("DOMACI")).asString();
    p.field(QStringLiteral("DOMACI")).setString(p.field(QStringLiteral("HOSTE")).asString());
    p.field(QStringLiteral("HOSTE")).setString(d);
    // Names, team codes and tip must turn together: VypoctiPolozku compares KodD and KodH with the
    // match to see whether the item is reversed, and an unturned tip would then point to the other
    // side.
    const int kd = p.field(QStringLiteral("KodD")).asInt();
    p.field(QStringLiteral("KodD")).setInt(p.field(QStringLiteral("KodH")).asInt());
    p.field(QStringLiteral("KodH")).setInt(kd);
    p.field(QStringLiteral("Tip")).setString(MirrorTipText(p.field(QStringLiteral("Tip")).asString()));
    return p.post();
}

// ---------------------------------------------------------------- evaluation of all tickets

QString ZpravaVyhodnoceni(int kolikAno, int kolikNe, int tiketuAno, int tiketuNe, double zisk)
{
    // The test looks at tips, not tickets: when no tip was counted, the message says that
    // everything had been evaluated before.
    if (kolikAno + kolikNe < 1)
        return QStringLiteral("Všechny tikety již byly vyhodnoceny.");
    // The text names tickets first and tips second, the reverse of the parameter order, so the
    // arguments below are deliberately not in the order of the signature.
    return QStringLiteral("Vyšlo %1 tiketů, %2 nevyšlo,\rna tiketech bylo uhodnuto %3 tipů a %4 nevyšlo.\r\rCelkový zisk je %5.")
        .arg(tiketuAno)
        .arg(tiketuNe)
        .arg(kolikAno)
        .arg(kolikNe)
        .arg(ztext::formatFloat(QStringLiteral("# ###.0"), zisk));
}

TVyhodnoceniVsech VyhodnotVsechnyTikety(Session& S, TKombinatorVypocet* kombinator)
{
    TVyhodnoceniVsech v;
    int ano = 0, ne = 0, tAno = 0, tNe = 0, chyby = 0;
    double zisk = 0;
    QString chyba;
    try {
        S.RequireData().VyhodnotitTikety(ano, ne, tAno, tNe, zisk, chyby, chyba, kombinator);
    } catch (const std::exception& e) {
        // A standard exception becomes the message and the counters gathered so far are dropped.
        // Exceptions of other types go on to the caller.
        v.Zprava = QString::fromUtf8(e.what());
        return v;
    }
    // Errors counted by the run clear Ok, yet the summary is still given, with the error text
    // after it.
    v.Ok = chyby == 0;
    v.Zprava = ZpravaVyhodnoceni(ano, ne, tAno, tNe, zisk);
    if (!chyba.isEmpty())
        v.Zprava += QStringLiteral("\r\r") + chyba;
    return v;
}

// ---------------------------------------------------------------- memory copy

TPametTiketu UlozDoPameti(TTicketStore& t)
{
    // Holds the items in full but of the ticket itself just code and date; VlozZPameti reads the
    // other ticket fields from the table again. Without a current ticket the copy is returned as
    // created, with nothing filled in.
    TPametTiketu m;
    const int kod = t.KodTiketu();
    if (kod <= 0)
        return m;
    m.Ulozen = true;
    m.Kod = kod;
    m.Datum = t.TabSeznamTiketu.field(QStringLiteral("DatumPodani")).asFloat();
    zdb::Query q(t.PridatZap.database());
    q.setSql(QStringLiteral("SELECT * FROM TikZapas WHERE ZTIKETU = ? ORDER BY ZTIKETU, OznaceniZap, CISLOUDALOSTI, KODUDALOSTI"));
    q.setParams({kod});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        TJedenZapas z;
        // The event number is cut to 5 characters and the tip below to 2, and the insertion writes
        // these shortened texts.
        z.CisloUdalosti = q.field(QStringLiteral("CISLOUDALOSTI")).asString().left(5);
        z.Soutez = q.field(QStringLiteral("SOUTEZ")).asInt();
        z.Datum = q.field(QStringLiteral("DATUM")).asFloat();
        z.Cas = q.field(QStringLiteral("Cas")).asFloat();
        z.Domaci = q.field(QStringLiteral("DOMACI")).asString();
        z.Hoste = q.field(QStringLiteral("HOSTE")).asString();
        z.PGolu = q.field(QStringLiteral("PGolu")).asString();
        z.OznaceniZap = q.field(fOznaceni).asString();
        z.Tip = q.field(QStringLiteral("Tip")).asString().left(2);
        z.Kurs = q.field(QStringLiteral("KURS")).asFloat();
        z.Stav = q.field(QStringLiteral("STAV")).asString();
        z.KodZapasu = q.field(QStringLiteral("KODZAPASU")).asInt();
        z.Konstanta = q.field(QStringLiteral("KONSTANTA")).asBool();
        z.OdAKO = q.field(QStringLiteral("ODAKO")).asInt();
        z.TK = q.field(QStringLiteral("TypSazky")).asInt();
        z.KodD = q.field(QStringLiteral("KodD")).asInt();
        z.KodH = q.field(QStringLiteral("KodH")).asInt();
        m.Zapasy.push_back(z);
    }
    return m;
}

QString OtazkaVlozeniZPameti(const TPametTiketu& p)
{
    // The Czech locale is fixed, so the month name matches the Czech question whatever language
    // the system uses.
    const QString datum = QLocale(QLocale::Czech).toString(ztext::dayToDate(p.Datum), QStringLiteral("d.MMMM yyyy"));
    return QStringLiteral("Opravdu chcete vložit do této série tiket z paměti (z %1) ?").arg(datum);
}

int VlozZPameti(TTicketStore& t, const TPametTiketu& p)
{
    if (!p.Ulozen || t.KodSerie() <= 0)
        return 0;
    zdb::Database& db = *t.TabSeznamTiketu.database();
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT * FROM Tikety WHERE KODTIKETU = ?"));
    q.setParams({p.Kod});
    q.open();
    // The source ticket must still exist, because its stake, odds and kind are read now. If it was
    // deleted since the copy was taken, nothing is inserted.
    if (q.eof())
        return 0;
    // The copy is evaluated once it has its items.
    const bool nemen = t.NemenTiket, nepocitat = t.NepocitatTiket, znovu = t.NeposilejSemZnovu;
    // Until the items are in, ticket changes must not refresh the items, item saves must not
    // evaluate, and the ticket save must count as one made by the evaluation. The earlier values
    // are put back afterwards, as a caller may already have set some of them.
    t.NemenTiket = t.NepocitatTiket = t.NeposilejSemZnovu = true;
    int novy = 0;
    try {
        zdb::Transaction tx(db);
        zdb::Table& k = t.TabSeznamTiketu;
        k.append();
        // Serie and KODTIKETU are not in this list: the copy is a ticket of the current series
        // with a code of its own.
        static const char* const pole[] = {"Zapasy", "DatumPodani", "KURS", "NVklad", "POCETUDALOSTI", "KOLIKVYSLO",
                                           "KOLIKNEVYSLO", "ZISK", "KOMBINATOR", "BONIFIKACE", "TypTiketu"};
        for (const char* f : pole)
            k.field(QString::fromLatin1(f)).setValue(q.field(QString::fromLatin1(f)).value());
        for (int i = 1; i <= 16; ++i)
            k.field(QStringLiteral("A%1").arg(i)).setValue(q.field(QStringLiteral("A%1").arg(i)).value());
        k.post();
        // The code is read after the post and before the items, which need it in ZTIKETU.
        novy = k.field(QStringLiteral("KODTIKETU")).asInt();
        zdb::Table& z = t.PridatZap;
        if (!z.active())
            z.open();
        for (const TJedenZapas& j : p.Zapasy) {
            // An item that is refused or throws is cancelled and skipped without undoing the
            // ticket, so the new ticket can hold fewer items than the copy.
            try {
                z.append();
                z.field(QStringLiteral("ZTIKETU")).setInt(novy);
                z.field(QStringLiteral("CISLOUDALOSTI")).setString(j.CisloUdalosti);
                z.field(QStringLiteral("SOUTEZ")).setInt(j.Soutez);
                z.field(QStringLiteral("DATUM")).setFloat(j.Datum);
                z.field(QStringLiteral("Cas")).setFloat(j.Cas);
                z.field(QStringLiteral("DOMACI")).setString(j.Domaci);
                z.field(QStringLiteral("HOSTE")).setString(j.Hoste);
                z.field(QStringLiteral("PGolu")).setString(j.PGolu);
                z.field(fOznaceni).setString(TwoDigitText(j.OznaceniZap));
                z.field(QStringLiteral("Tip")).setString(j.Tip);
                z.field(QStringLiteral("KURS")).setFloat(j.Kurs);
                z.field(QStringLiteral("STAV")).setString(j.Stav);
                z.field(QStringLiteral("KODZAPASU")).setInt(j.KodZapasu);
                z.field(QStringLiteral("KONSTANTA")).setBool(j.Konstanta);
                z.field(QStringLiteral("ODAKO")).setInt(j.OdAKO);
                z.field(QStringLiteral("TypSazky")).setInt(j.TK);
                z.field(QStringLiteral("KodD")).setInt(j.KodD);
                z.field(QStringLiteral("KodH")).setInt(j.KodH);
                if (!z.post() && z.editing())
                    z.cancel();
            } catch (...) {
                if (z.editing())
                    z.cancel();
            }
        }
        tx.commit();
    } catch (...) {
        t.NemenTiket = nemen, t.NepocitatTiket = nepocitat, t.NeposilejSemZnovu = znovu;
        // A ticket row still being inserted is dropped before the error goes on, so the list
        // cursor is not left in edit state.
        if (t.TabSeznamTiketu.editing())
            t.TabSeznamTiketu.cancel();
        throw;
    }
    t.NemenTiket = nemen, t.NepocitatTiket = nepocitat, t.NeposilejSemZnovu = znovu;
    // SpoctiTiket is given no code, so the new ticket has to be made current first. Both calls
    // come after the commit and the reset of the flags; an error here leaves the inserted ticket
    // in place.
    t.VyberTiket(novy);
    SpoctiTiket(t, true);
    return novy;
}

// ---------------------------------------------------------------- computed item fields

QString VysledekPolozky(Session& S, zdb::Table& z, int soutez, bool obracene)
{
    // Expects `z` to stand on the match. With `obracene`, a 3:1 match with parts 1:0 and 2:1 reads
    // " 1:3 (0:1, 1:2)"; the leading blank lets the caller append it directly.
    const int zapas = z.field(QStringLiteral("KodZapasu")).asInt();
    const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
    const int vysledek = PackedByte(z.field(QStringLiteral("Vysledek")));
    const QByteArray koment = z.field(QStringLiteral("Koment")).asBytes();
    // The parts a match has come from its sport's tip settings and the season's match format.
    int sport = 0;
    if (GoToCompetition(S, soutez)) {
        zdb::Table& c = S.RequireData().Souteze;
        sport = c.field(QStringLiteral("KodSport")).asInt();
        const int jeKval = c.field(QStringLiteral("JeKval")).asInt();
        // The tip settings and the match format are loaded before the set and part scores are
        // asked for below. If the competition is not found, this step is skipped and sport stays
        // 0.
        NactiNastaveniTipu(S, sport, c.field(QStringLiteral("Tipovani")).asInt());
        DecodeMatchFormat(S, jeKval);
    }
    const QString sety = obracene ? SetScoresTextMirrored(koment, sport) : SetScoresText(koment, sport);
    QString t = obracene ? QStringLiteral(" %1:%2").arg(gh).arg(gd) : QStringLiteral(" %1:%2").arg(gd).arg(gh);
    t += ExtraTimeMark(AfterExtraTime(vysledek)) + PenaltiesMark(OnPenalties(vysledek));
    QStringList casti;
    for (int cast = 1; cast <= 4; ++cast) {
        int cd = -1, ch = -1;
        // A part is left out when no score is returned or when either side is 255.
        if (!MatchPartScore(S, zapas, cast, gd, cd, ch, gh) || cd == 255 || ch == 255)
            continue;
        if (obracene)
            std::swap(cd, ch);
        casti << QStringLiteral("%1:%2").arg(cd).arg(ch);
    }
    // Part scores take precedence; the set scores fill the brackets only when no part had a score.
    if (!casti.isEmpty())
        t += QStringLiteral(" (") + casti.join(QStringLiteral(", ")) + u')';
    else if (!sety.isEmpty())
        t += QStringLiteral(" (") + sety + u')';
    return t;
}

TVypoctenaPolozka VypoctiPolozku(Session& S, zdb::Table& p, int kancelar)
{
    TVypoctenaPolozka v;
    TData& d = S.RequireData();
    const int soutez = p.field(QStringLiteral("SOUTEZ")).asInt();
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    const int typ = p.field(QStringLiteral("TypSazky")).asInt();
    const int kodD = p.field(QStringLiteral("KodD")).asInt(), kodH = p.field(QStringLiteral("KodH")).asInt();
    const double datum = p.field(QStringLiteral("DATUM")).asFloat();
    const QString datumText = ztext::formatDate(datum);
    QString detail;
    if (typ > 1 && zapas > 0)
        detail = d.VratDetailSazky(zapas, kancelar, typ);
    if (typ > 1)
        v.TT = detail.isEmpty() ? d.VratTypK(typ) : d.VratTypK(typ) + QLatin1Char(' ') + detail;
    // A negative competition shows just the date, a positive one the match or, failing that, the
    // date, and 0 leaves TextSoutez as it was created.
    if (soutez < 0) {
        v.TextSoutez = datumText;
    } else if (soutez > 0) {
        const bool jeZapas = zapas > 0 && d.JdiNaZapas(zapas);
        zdb::Table& z = d.TabZapasy;
        const int dom = jeZapas ? z.field(QStringLiteral("KodDom")).asInt() : 0;
        const int hos = jeZapas ? z.field(QStringLiteral("KodHos")).asInt() : 0;
        // The match must have the item's two teams, in either order. Otherwise the stored code is
        // not taken as this item's match and the text falls back to the date.
        if (jeZapas && ((dom == kodD && hos == kodH) || (dom == kodH && hos == kodD))) {
            const bool obracene = dom != kodD;
            int prognoza = z.field(QStringLiteral("Prognoza")).asInt();
            // The forecast is seen from the home side, so it changes sign for a reversed item: 2
            // becomes -2.
            v.Prognoza = obracene ? -prognoza : prognoza;
            double zDatum = z.field(QStringLiteral("Datum")).asFloat();
            double cas = z.field(QStringLiteral("Cas")).asFloat();
            // Must run before the day and the time are formatted, since both texts are built from
            // these two variables.
            MistniZacatek(S, zDatum, cas, !z.field(QStringLiteral("Cas")).isNull());
            const QDate dd = ztext::dayToDate(zDatum);
            QString t = QStringLiteral("%1.%2.").arg(dd.day()).arg(dd.month());
            // The time is a fraction of a day: 0.75 gives 64800000 ms and "18:00". The remainder
            // keeps a value that rounds up to a full day within QTime's range, and a time of 0 is
            // not printed.
            if (cas > 0)
                t += QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(int(std::lround(cas * 86400000.0)) % 86400000).toString(QStringLiteral("h:mm"));
            QString nazev = d.VratSout(CompetitionBaseCode(S, soutez));
            // Shortens the name by the first match of one of the two words, with its leading
            // blank: "2. liga" becomes "2.".
            if (nazev.contains(QLatin1String(" liga")))
                nazev.remove(nazev.indexOf(QLatin1String(" liga")), 5);
            else if (nazev.contains(QLatin1String(" division")))
                nazev.remove(nazev.indexOf(QLatin1String(" division")), 9);
            if (!nazev.isEmpty())
                t += QStringLiteral(", ") + nazev;
            int aku = 0;
            if (kancelar > 0) {
                d.VratCisloUd(zapas, kancelar, typ, datum);
                // VratCisloUd leaves this value in the data module, so it is read directly after
                // the call.
                aku = d.UdalostAKU;
            }
            if (aku > 0)
                t = QStringLiteral("(%1AKU) ").arg(aku) + t;
            const bool odehrano = z.field(QStringLiteral("Odehrano")).asBool();
            // A played match shows its score only if it lies before the as-of date, so a view set
            // to an earlier day does not reveal later results.
            if (odehrano && IsBeforeAsOfDate(S, zDatum))
                t += VysledekPolozky(S, z, soutez, obracene);
            t += QStringLiteral(" /%1/").arg(v.Prognoza);
            // The bet type goes in front last, so a full text runs: type, AKU mark, date and time,
            // competition, score, forecast.
            if (typ >= 2)
                t = (detail.isEmpty() ? QStringLiteral("(%1) ").arg(d.VratTypK(typ))
                                      : QStringLiteral("(%1 %2) ").arg(d.VratTypK(typ), detail)) + t;
            v.TextSoutez = t;
        } else {
            v.TextSoutez = datumText;
        }
    }
    if (zapas > 0 && (typ == 0 || typ == 1)) {
        const QVariant k = d.DBZon.scalar(
            QStringLiteral("SELECT length(K) FROM UserT WHERE U = 0 AND Sablona = ? AND Zapas = ? AND Sazka = 1"),
            {S.Choice.TipTemplate, zapas});
        // A missing row or an empty comment gives a null or 0, and both end as false.
        v.Komentar = k.toInt() > 0;
    }
    return v;
}

// ---------------------------------------------------------------- comment on a tip

TKomentarTipu KomentarKTipu(Session& S, zdb::Table& p)
{
    TKomentarTipu k;
    const int typ = p.field(QStringLiteral("TypSazky")).asInt();
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    // Comments exist here for bet types 0 and 1 with a match; for anything else the result is
    // returned as created.
    if ((typ != 0 && typ != 1) || zapas <= 0)
        return k;
    TData& d = S.RequireData();
    if (!d.JdiNaZapas(zapas))
        return k;
    const QString tip = p.field(QStringLiteral("Tip")).asString();
    zdb::Table& z = d.TabZapasy;
    const int dom = z.field(QStringLiteral("KodDom")).asInt();
    const int vysl = PackedByte(z.field(QStringLiteral("Vysledek")));
    const bool odehrano = z.field(QStringLiteral("Odehrano")).asBool();
    const int det = z.field(QStringLiteral("Det")).asInt();
    // Called before and after the write, so the second call sees what ZapisUzTip stored. The
    // positions 0 to 6 used below follow the column order of this SELECT.
    auto radek = [&] {
        zdb::Query q(&d.DBZon);
        q.setSql(QStringLiteral("SELECT Tip, D, H, K, U, Hodn, NeOdeslat FROM UserT WHERE U = 0 AND Sablona = ? AND Zapas = ?"
                                " AND Sazka = 1"));
        q.setParams({S.Choice.TipTemplate, zapas});
        q.open();
        return q.eof() ? std::optional<std::vector<QVariant>>()
                       : std::optional<std::vector<QVariant>>({q.fieldAt(0).value(), q.fieldAt(1).value(), q.fieldAt(2).value(),
                                                               q.fieldAt(3).value(), q.fieldAt(4).value(), q.fieldAt(5).value(),
                                                               q.fieldAt(6).value()});
    };
    const auto ulozeny = radek();
    if (ulozeny) {
        const QString stary = (*ulozeny)[0].toString();
        // The stored row may hold the teams in either order. If its D is the home team the tips
        // are compared directly, if its H is, the mirrored tip is compared and written. An equal
        // tip causes no write.
        if ((*ulozeny)[1].toInt() == dom && stary != tip)
            d.ZapisUzTip(zapas, DefaultOddsType(S), tip, vysl, odehrano, det, false);
        else if ((*ulozeny)[2].toInt() == dom && stary != MirrorTipText(tip))
            d.ZapisUzTip(zapas, DefaultOddsType(S), MirrorTipText(tip), vysl, odehrano, det, false);
    } else {
        d.ZapisUzTip(zapas, 1, tip, vysl, odehrano, 0, false);
    }
    // The row is read again so that the caller gets the stored tip, comment and marks as they
    // stand after the write.
    const auto novy = radek();
    k.Ok = true;
    k.Zapas = zapas;
    if (novy) {
        k.Tip = (*novy)[0].toString();
        k.Koment = QString::fromUtf8((*novy)[3].toByteArray());
        k.U = (*novy)[4].toInt();
        k.Hodn = (*novy)[5].toInt();
        k.NeOdeslat = (*novy)[6].toBool();
    } else {
        // Without a stored row the item's own tip is returned, and Ok is still true.
        k.Tip = tip;
    }
    return k;
}
