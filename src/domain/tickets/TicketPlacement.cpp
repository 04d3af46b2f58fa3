/*
 * Prepares tickets for online placement, from counting combination positions to building the text
 * rows of the placement list. A count such as PocetAkoPozic returns goes into SestavKVsazeni,
 * which hands it to ParamKVsazeni for each ticket it reads. The two update functions write marks
 * to the ticket database: a ticket enters the list only if NastavSazku or other code set its Sazka
 * to 1 before SestavKVsazeni runs its query. OtazkaZacatehoZapasu reads Send from the items passed
 * in, so a caller must refresh those after OznacVseKOdeslani.
 */
#include "domain/tickets/TicketPlacement.h"

#include "domain/tickets/TicketStore.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Odds.h"
#include "store/Session.h"

#include <cmath>

int PocetAkoPozic(int druh, const std::vector<TPolozkaKVsazeni>& polozky, const bool* zruseno)
{
    int n = 0;
    if (druh != DruhMaxiKombi) {
        for (const TPolozkaKVsazeni& p : polozky) {
            // The flag is read again before each item, so a cancel during the loop returns the
            // count reached so far, not zero.
            if (zruseno && *zruseno)
                break;
            if (!p.Konstanta)
                ++n;
        }
    } else {
        bool prvni = true;
        QString minula;
        for (const TPolozkaKVsazeni& p : polozky) {
            if (zruseno && *zruseno)
                break;
            if (p.Konstanta)
                continue;
            // Only neighbours are compared, so items of one group must stand together. Marks "",
            // A, A, B give 2, while A, B, A gives 3.
            if (prvni ? !p.OznaceniZap.isEmpty() : p.OznaceniZap != minula)
                ++n;
            // Fixed items are skipped before this point, so one standing inside a group does not
            // split it.
            prvni = false;
            minula = p.OznaceniZap;
        }
    }
    return std::min(n, 16);
}

QString ParamKVsazeni(int druh, const std::array<double, 17>& A, int pocet)
{
    if (druh == DruhKatalog)
        return QStringLiteral("T");
    if (druh != DruhKombinator && druh != DruhMaxiKombi)
        return {};
    // Index 0 of A is unused, and the limit of 16 keeps k inside the array. With stakes 0.4, 0.5
    // and 20 at levels 1 to 3 the result is "K23", as 0.5 rounds up to 1.
    QString r = QStringLiteral("K");
    for (int k = 1; k <= std::min(pocet, 16); ++k)
        if (std::llround(A[k]) >= 1)
            r += QString::number(k);
    return r;
}

std::optional<QString> OtazkaZacatehoZapasu(Session& S, const std::vector<TPolozkaKVsazeni>& polozky, bool jenOdeslane)
{
    TData& d = S.RequireData();
    const double ted = Now();
    for (const TPolozkaKVsazeni& p : polozky) {
        if (jenOdeslane && !p.Send)
            continue;
        // Moves TabZapasy to the item's match, whose fields are read below. An item whose match is
        // not found is passed over and raises no question.
        if (!d.JdiNaZapas(p.KodZapasu))
            continue;
        const double start = d.TabZapasy.field(QStringLiteral("Datum")).asFloat() +
                             d.TabZapasy.field(QStringLiteral("Cas")).asFloat();
        if (ted >= start)
            return QStringLiteral("Zápas \"") + p.Domaci + QStringLiteral(" - ") + p.Hoste +
                   QStringLiteral("\" dle záznamu v Zondalu již začal.") + u'\r' +
                   QStringLiteral("Chcete přesto zkusit tiket odeslat?");
    }
    return std::nullopt;
}

TFrontaKVsazeni SestavKVsazeni(Session& S, int serie, int pocetAkoPozic)
{
    TFrontaKVsazeni f;
    TData& d = S.RequireData();
    QString sloupce = QStringLiteral("KODTIKETU, Kancelar, NVklad, KURS, TypTiketu");
    for (int k = 1; k <= 16; ++k)
        sloupce += QStringLiteral(", A%1").arg(k);
    // Fields are read by position further down, so the column order matters: five fixed columns at
    // 0 to 4, then A1 at 5 up to A16 at 20.
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT ") + sloupce +
             QStringLiteral(" FROM Tikety WHERE Serie = ? AND Sazka = 1 ORDER BY Serie, DatumPodani, KODTIKETU"));
    q.setParams({serie});
    q.open();
    // One query serves all tickets: it is given the next ticket's code, opened and closed again on
    // each pass.
    zdb::Query z(&d.DBTikety);
    z.setSql(QStringLiteral("SELECT CISLOUDALOSTI, DOMACI, HOSTE, Tip, KURS, DATUM FROM TikZapas"
                            " WHERE ZTIKETU = ? ORDER BY ZTIKETU, OznaceniZap, CISLOUDALOSTI, KODUDALOSTI"));
    double vklady = 0, vyhry = 0;
    for (; !q.eof() && f.Tikety.size() < 100; q.next()) {
        TTiketKVsazeni t;
        t.Kod = q.fieldAt(0).asInt();
        const int kancelar = q.fieldAt(1).asInt();
        const double vklad = q.fieldAt(2).asFloat();
        const double kurs = q.fieldAt(3).asFloat();
        std::array<double, 17> A{};
        for (int k = 1; k <= 16; ++k)
            A[k] = q.fieldAt(4 + k).asFloat();
        t.Param = ParamKVsazeni(q.fieldAt(4).asInt(), A, pocetAkoPozic);
        t.Kancelar = d.VratKancelar(kancelar);
        if (!f.Radky.isEmpty())
            f.Radky.append(QStringLiteral("---------------;-------------------------------------------------------------------------------------;--------------;--------------"));
        // KdeRadek holds the row of each ticket's header, so it is taken after the separator. A
        // first ticket with two items fills rows 0 to 3, the separator is row 4 and the second
        // header is row 5.
        f.KdeRadek.append(int(f.Radky.size()));
        f.Radky.append(QStringLiteral("T %1;;;").arg(f.Tikety.size() + 1));
        z.setParams({t.Kod});
        z.open();
        for (; !z.eof(); z.next()) {
            const double datum = z.fieldAt(5).asFloat();
            // Keeps the earliest date among the items; a negative value counts as not set yet.
            if (t.Datum < 0 || datum < t.Datum)
                t.Datum = datum;
            f.Radky.append(z.fieldAt(0).asString() + QStringLiteral(" ;") + z.fieldAt(1).asString() + QStringLiteral(" - ") +
                           z.fieldAt(2).asString() + u';' + z.fieldAt(3).asString() + u';' +
                           ztext::formatFloat(QStringLiteral("0.00"), z.fieldAt(4).asFloat()));
        }
        z.close();
        const double vyhra = RoundAmountForBookmaker(S, kancelar, vklad * kurs);
        f.Radky.append(t.Param + QStringLiteral(";Vk ") + ztext::formatFloat(QStringLiteral("### ###.##"), vklad).trimmed() +
                       QStringLiteral(", PV") + ztext::formatFloat(QStringLiteral("### ### ###.##"), vyhra).trimmed() +
                       QStringLiteral(";;") + ztext::formatFloat(QStringLiteral("0.00"), kurs));
        vklady += vklad;
        // Wins are rounded per ticket before adding, so the summary adds up the same rounded
        // amounts as the stake lines show.
        vyhry += RoundAmountForBookmaker(S, kancelar, 1.0 * vklad * kurs);
        f.Tikety.append(t);
    }
    // The formatter's leading blanks are dropped, as the placement window shows its own lists.
    f.Souhrn = QStringLiteral("Vklad: ") + ztext::formatFloat(QStringLiteral("### ###.##"), vklady).trimmed() +
               QStringLiteral(",  max. výhra: ") + ztext::formatFloat(QStringLiteral("### ###.##"), vyhry).trimmed();
    return f;
}

void OznacVseKOdeslani(Session& S, int kodTiketu)
{
    zdb::Database& db = S.RequireData().DBTikety;
    db.exec(QStringLiteral("UPDATE TikZapas SET Send = 1 WHERE ZTIKETU = ?"), {kodTiketu});
    db.touch(QStringLiteral("tikzapas"));
}

// The value is stored as given. Any value other than 1 leaves the ticket out of the next list
// SestavKVsazeni builds.
void NastavSazku(Session& S, int kodTiketu, int sazka)
{
    zdb::Database& db = S.RequireData().DBTikety;
    db.exec(QStringLiteral("UPDATE Tikety SET Sazka = ? WHERE KODTIKETU = ?"), {sazka, kodTiketu});
    db.touch(QStringLiteral("tikety"));
}
