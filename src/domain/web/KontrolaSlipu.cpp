/*
 * Finds markers in the HTML lines of a bet slip and turns the text after them into item counts,
 * odds and missing codes. ZnackySlipu supplies a bookmaker's markers and PrectiSlip runs them over
 * the lines, while PrectiSynotSlip brings its own. Marker searches go through ZnackaKonec, which
 * compares without the quotes inside tags but answers with a position in the original line. The
 * remaining functions are independent conversions that share no state.
 */
#include "domain/web/KontrolaSlipu.h"

#include "platform/text/Text.h"
#include "store/SportPom.h"

namespace {

// The line without the quotes inside its tags; `kde` gets the index in the line of each kept
// character.
QString bezUvozovek(const QString& line, QList<qsizetype>* kde)
{
    QString out;
    out.reserve(line.size());
    // The state starts afresh with each line, so quotes in a tag continued from the line before
    // are kept.
    bool tag = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'<')
            tag = true;
        else if (c == u'>')
            tag = false;
        else if (tag && (c == u'"' || c == u'\''))
            continue;
        out.append(c);
        if (kde)
            kde->append(i);
    }
    return out;
}

}  // namespace

QString BezUvozovekVeZnackach(const QString& line)
{
    return bezUvozovek(line, nullptr);
}

qsizetype ZnackaKonec(const QString& line, const QString& marker)
{
    const QString m = bezUvozovek(marker, nullptr);
    // An empty text would be found at 0 and kde would then be read at -1, so an empty marker
    // counts as absent.
    if (m.isEmpty())
        return -1;
    QList<qsizetype> kde;
    const qsizetype at = bezUvozovek(line, &kde).indexOf(m, 0, Qt::CaseInsensitive);
    // The last matched character is mapped back to the original line. For <b id="x">5 and the
    // marker <b id=x> the match ends at stripped index 7, which is original index 9, so the result
    // 10 points at the 5.
    return at < 0 ? -1 : kde[at + m.size() - 1] + 1;
}

std::optional<int> CeleCislo(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

TSlip PrectiSlip(const QStringList& lines, const TZnackySlipu& z)
{
    TSlip s;
    // A product has to start at 1, so a slip without a price reports odds of 1 in this mode and 0
    // in the others.
    if (z.Jak == TZnackySlipu::Soucin)
        s.Kurs = 1;
    for (const QString& line : lines) {
        if (MaZnacku(line, z.Polozka))
            ++s.Polozek;
        for (const QString& k : z.Kurs) {
            const qsizetype at = ZnackaKonec(line, k);
            if (at < 0)
                continue;
            if (z.Jak == TZnackySlipu::ZaZobackem) {
                // The number follows the line's first ">", wherever in the line the marker was
                // found.
                const qsizetype gt = line.indexOf(u'>');
                s.Kurs = ParseDecimal(QStringView(line.mid(gt + 1, 20)).trimmed());
            } else {
                const double v = ParseDecimal(QStringView(line).mid(at, 20));
                s.Kurs = z.Jak == TZnackySlipu::Soucin ? s.Kurs * v : v;
            }
        }
        // Tested after the whole line, so the item and its odds may stand on different lines and
        // in either order.
        if (z.StopPriPrvnim && s.Polozek >= 1 && s.Kurs >= 1.0)
            break;
    }
    return s;
}

TZnackySlipu ZnackySlipu(const QString& kancelar)
{
    // An unknown name leaves the markers empty. They match nothing, so PrectiSlip then returns 0
    // items and odds 0.
    TZnackySlipu z;
    if (kancelar == QLatin1String("bwin")) {
        z.Polozka = QStringLiteral("<SPAN class=result>");
        z.Kurs = {QStringLiteral("<TD class=right vAlign=top align=right><NOBR>"),
                  QStringLiteral("<SPAN id=BetSlip1_BetSlipInfoControl1_lblOverallOdd>")};
    } else if (kancelar == QLatin1String("Sazka")) {
        z.Polozka = QStringLiteral("<SPAN class=coupontipdesc-2line>");
        z.Kurs = {QStringLiteral("<TD class=stakeright>")};
        z.StopPriPrvnim = true;
    } else if (kancelar == QLatin1String("Bet-At-Home")) {
        z.Polozka = QStringLiteral("INPUT class=betSlipTableCheckBox");
        z.Kurs = {QStringLiteral("<SPAN id=fK_Odd>")};
    } else if (kancelar == QLatin1String("SportingBet")) {
        z.Polozka = QStringLiteral("<SPAN class=eventIdentifier>");
        z.Kurs = {QStringLiteral("<SPAN class=price>")};
        z.Jak = TZnackySlipu::Soucin;
    } else if (kancelar == QLatin1String("Unibet")) {
        z.Polozka = QStringLiteral("<DIV class=uCouponRowEventName>");
        z.Kurs = {QStringLiteral("<TD class=\"uCouponLabel uTextAlignRight\">")};
        z.Jak = TZnackySlipu::ZaZobackem;
    }
    return z;
}

TSynotSlip PrectiSynotSlip(const QStringList& lines, const QStringList& kody)
{
    TSynotSlip s;
    // Found codes are blanked in this copy instead of removed, which keeps the loop over it valid.
    // A code listed twice is cleared in both places by one line.
    QStringList zbyva = kody;
    const QString polozka = QStringLiteral("<SPAN class=\"first gray\">");
    const QString celkem = QStringLiteral("<!--td class=\"t-r\"><span>");
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("CisloTelefonu")))
            s.Telefon = true;
        if (MaZnacku(line, polozka)) {
            // The code must be followed by "<" at once, so 45 is not found in 456.
            for (QString& kod : zbyva)
                if (!kod.isEmpty() && MaZnacku(line, polozka + kod + u'<'))
                    kod.clear();
        }
        const qsizetype at = ZnackaKonec(line, celkem);
        // The cut at "<" drops the markup behind the number; when several lines carry the marker,
        // the last one wins.
        if (at >= 0)
            s.Kurs = ParseDecimal(line.mid(at, 10).section(u'<', 0, 0));
    }
    for (const QString& kod : zbyva)
        if (!kod.isEmpty())
            s.Chybi.append(kod);
    s.VseNalezeno = s.Chybi.isEmpty();
    return s;
}

QString SynotSkupina(int typTiketu, const QString& znacka, const QString& predchozi)
{
    if (typTiketu != 1 && typTiketu != 2)
        return {};
    return typTiketu == 2 && znacka == predchozi ? QStringLiteral("typ_skupiny_2") : QStringLiteral("typ_skupiny_1");
}

QString SynotTelefon(const QString& cislo)
{
    return cislo.mid(4, 200);
}

QString KursSTeckou(double kurs)
{
    QString s = ztext::formatFloat(QStringLiteral("0.00"), kurs);
    const qsizetype carka = s.indexOf(u',');
    if (carka >= 0)
        s[carka] = u'.';
    return s;
}

std::optional<int> KodSkore(const QString& tip, QChar oddelovac)
{
    const qsizetype at = tip.indexOf(oddelovac);
    if (at < 0)
        return std::nullopt;
    // Only the first separator splits the tip, so "3:1:2" leaves "1:2" as the away part and is
    // refused.
    const auto dom = CeleCislo(tip.left(at));
    const auto hos = CeleCislo(tip.mid(at + 1));
    if (!dom || !hos)
        return std::nullopt;
    // Keys stay distinct while the away goals are below 100: 10:2 gives 1002.
    return *dom * 100 + *hos;
}

void RozdelIDK(const QString& idk, QString& udalost, QString& sazka)
{
    // Without a "/" the whole text is the event and the bet is empty.
    const qsizetype lomitko = idk.indexOf(u'/');
    udalost = lomitko < 0 ? idk : idk.left(lomitko);
    sazka = lomitko < 0 ? QString() : idk.mid(lomitko + 1);
}

std::optional<TBetAtHomeTip> BetAtHomeTip(const QString& tip)
{
    struct Radek {
        const char* tip;
        const char* sloupec;
        int strana;
        const char* kod;
    };
    static const Radek tabulka[] = {{"1", "K1", 1, "1"},   {"0", "K0", 0, "X"},   {"10", "K10", 1, "1X"},
                                    {"2", "K2", 2, "2"},   {"02", "K02", 2, "X2"}, {"12", "K12", 0, "12"}};
    for (const Radek& r : tabulka)
        if (tip == QLatin1String(r.tip))
            return TBetAtHomeTip{QLatin1String(r.sloupec), r.strana, QLatin1String(r.kod)};
    return std::nullopt;
}

TFortunaSkupiny FortunaSkupiny(int typTiketu, const QList<TFortunaPolozka>& polozky)
{
    TFortunaSkupiny s;
    if (typTiketu != 1 && typTiketu != 2 && typTiketu != 8)
        return s;
    s.Rezim = typTiketu == 8 ? 2 : 1;
    // In a group ticket a new group starts when the mark differs from the last one seen, so marks
    // A, A, B give indexes 0, 0, 1 and A, B, A give 0, 1, 2. With typTiketu 1 each item that is no
    // banker takes the next index of its own.
    int skupina = 0;
    QString znacka = polozky.isEmpty() ? QString() : polozky.first().Znacka;
    for (qsizetype i = 0; i < polozky.size(); ++i) {
        const TFortunaPolozka& p = polozky[i];
        if (!p.MaSazku)
            continue;
        // Every kind numbers the elements by the item's place alone.
        const int prvek = 2 * int(i + 1);
        if (p.Banker) {
            s.Volby.append({prvek, -1});
        } else if (typTiketu == 1) {
            s.Volby.append({prvek, skupina++});
        } else {
            if (p.Znacka != znacka) {
                ++skupina;
                znacka = p.Znacka;
            }
            s.Volby.append({prvek, skupina});
        }
    }
    // For typTiketu 1 the counter has already moved past the last group; for the other kinds it
    // still holds the last index, so one is added.
    s.Skupin = typTiketu == 1 ? skupina : skupina + 1;
    return s;
}
