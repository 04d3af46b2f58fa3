/*
 * Prepares what a printed ticket and a betting form show, as strings, numbers and positions.
 * Titles and stake paragraphs depend on the ticket kind, and header texts live in one ini file
 * that is checked for damage before it is read or written. For a form, CislaSazenky turns texts
 * into numbers or an error message, KrizkySazenky turns such numbers into crosses in centimetres,
 * and SazenkaPixelX and SazenkaPixelY convert positions to pixels. Nothing but the ini file is
 * kept between calls.
 */
#include "domain/tickets/TicketPrint.h"

#include "domain/tickets/TicketStore.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "store/Odds.h"
#include "store/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

// A kind without a case of its own, unknown numbers included, is titled "Tiket".
QString TitulTisku(int druh)
{
    switch (druh) {
    case DruhKombinator: return QStringLiteral("Kombinátor");
    case DruhAku: return QStringLiteral("AKU");
    case DruhMaxiKombi: return QStringLiteral("MaxiKombi");
    case DruhRozpis: return QStringLiteral("Rozpis");
    case DruhSift: return QStringLiteral("Šift");
    case DruhSuperSift: return QStringLiteral("Super šift");
    case DruhFalc: return QStringLiteral("Falc");
    default: return QStringLiteral("Tiket");
    }
}

QString SouborHlavicekTisku(Session& S)
{
    return S.Folders.Data + QStringLiteral("/Konfig/KTisku.ini");
}

namespace {
const QString SekceHlavicek = QStringLiteral("KTisku");

// A file with NUL bytes is not an ini file; reading keys out of it would print garbage.
bool poskozeny(const QString& soubor)
{
    QFile f(soubor);
    // A missing file is not damaged: reading then finds no header, and saving can create the file.
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return true;
    // The first 1048576 bytes are examined; a NUL further on is not noticed.
    return f.read(1 << 20).contains('\0');
}
}  // namespace

QString NactiHlavickuTisku(Session& S, const QString& Kancl)
{
    const QString soubor = SouborHlavicekTisku(S);
    if (Kancl.isEmpty() || poskozeny(soubor))
        return {};
    return IniFile(soubor).readString(SekceHlavicek, Kancl);
}

bool UlozHlavickuTisku(Session& S, const QString& Kancl, const QString& Text)
{
    const QString soubor = SouborHlavicekTisku(S);
    if (Kancl.isEmpty())
        return false;
    // The folder may not exist before the first header is saved.
    QDir().mkpath(QFileInfo(soubor).absolutePath());
    // A damaged file is started again rather than kept half read.
    if (poskozeny(soubor))
        QFile::remove(soubor);
    // The IniFile is made after the damaged file is gone, so none of the old content can come
    // along.
    IniFile ini(soubor);
    ini.writeString(SekceHlavicek, Kancl, Text);
    return ini.save();
}

QStringList OdstavceVkladu(const TVkladTisku& v)
{
    QStringList r;
    // Lists the stakes of the AKO levels. Level k sits at index k, and the limit of 16 keeps the
    // loop inside the 17-element arrays when PocetAkoPozic is larger.
    auto urovne = [&] {
        r.append(QStringLiteral("Vklad ..."));
        const int n = std::min(v.PocetAkoPozic, 16);
        // Stakes that round to zero are left out: 0.4 is skipped, while 0.5 rounds to 1 and is
        // printed with its display text.
        for (int k = 1; k <= n; ++k)
            if (std::llround(v.A[k]) >= 1)
                r.append(QString::number(k) + QStringLiteral(" ... ") + v.AText[k]);
    };
    const bool kombinator = v.Druh == DruhKombinator || v.Druh == DruhMaxiKombi;
    // In this mode the date, the bookmaker, the odds and the possible win are left out.
    if (v.JenKody) {
        if (kombinator)
            urovne();
        else
            r.append(QStringLiteral("Vklad ") + v.NVklad);
        return r;
    }
    r.append(QStringLiteral("Vklad ") + v.NVklad + QStringLiteral("    ") + QStringLiteral("Podáno ") + v.DatumPodani +
             QStringLiteral("; ") + v.Kancelar);
    // Kombinátor and MaxiKombi go on with their levels, AKU and series tickets with odds and
    // possible win; other kinds end after the first paragraph.
    if (kombinator)
        urovne();
    else if (v.Druh == DruhAku || v.Druh == DruhSerie)
        r.append(QStringLiteral("Kurs") + v.Kurs + QStringLiteral("    ") + QStringLiteral("Pot.zisk ") +
                 ztext::formatFloat(QStringLiteral("### ### ###.##"), v.PotZisk).trimmed());
    return r;
}

double PotencialniZiskTisku(Session& S, int kancelar, double kurs, double vklad, double mp)
{
    const double polskyTiket = 1.0;
    // With odds 2, stake 100 and mp 0.05, before any rounding, this is 200 - 100 x 11 / 10 = 90.
    // The second amount is rounded at ten times its size and divided afterwards, so moving the
    // division inside the call could change the result.
    return RoundAmountForBookmaker(S, kancelar, polskyTiket * kurs * vklad) -
           RoundAmountForBookmaker(S, kancelar, vklad * (10 * mp + 10.5)) / 10;
}

std::vector<TKrizekSazenky> KrizkySazenky(double vklad, const std::vector<int>& cisla, const std::vector<int>& tipy,
                                          double posX, double posY)
{
    std::vector<TKrizekSazenky> r;
    auto krizek = [&](double x, double y) { r.push_back({x + posX, y + posY}); };
    // If the lists differ in length, the surplus entries of the longer one are ignored.
    const std::size_t n = std::min(cisla.size(), tipy.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double y = SazenkaPrvniRadek + SazenkaRadek * double(k);
        const int c = std::abs(cisla[k]);
        // The number is marked digit by digit, hundreds in rows of four boxes, tens and ones in
        // rows of five. For 347 in the first item the crosses are at x 2.13 and 4.64 on the first
        // row (y 2.55), and at x 6.30 one row lower for the 7.
        const int s = (c / 100) % 10, d = (c / 10) % 10, j = c % 10;
        krizek(0.9 + (s % 4) * SazenkaKrok, y + (s / 4) * SazenkaKrokY);
        krizek(3.0 + (d % 5) * SazenkaKrok, y + (d / 5) * SazenkaKrokY);
        krizek(5.48 + (j % 5) * SazenkaKrok, y + (j / 5) * SazenkaKrokY);
        const int t = tipy[k];
        // A double tip crosses two boxes: 10 marks those of 1 and 0, and 20 marks those of 0 and
        // 2.
        if (t == 1 || t == 10)
            krizek(7.92, y);
        if (t == 0 || t == 10 || t == 20)
            krizek(8.38, y);
        if (t == 2 || t == 20)
            krizek(8.79, y);
    }
    // The amounts must stay in falling order, as the loop takes the largest that still fits and
    // uses a box once; 100 is listed twice because it has two boxes. A stake of 750 takes 500,
    // 200, 40 and 10.
    static const struct { int castka; double x; } boxy[] = {{1000, 7.92}, {500, 7.51}, {200, 7.1}, {100, 6.7}, {100, 6.29},
                                                           {40, 5.88},   {30, 5.46},  {20, 5.03}, {10, 4.61}};
    double zbyva = vklad;
    for (const auto& b : boxy)
        if (zbyva >= b.castka) {
            zbyva -= b.castka;
            krizek(b.x, SazenkaVkladY);
        }
    return r;
}

// At 300 dpi, x = 0.9 cm gives 300 / 2.54 x 0.6 = 70.87, so pixel 71.
int SazenkaPixelX(double cm, int dpi) { return int(std::lround(dpi / 2.54 * (cm - 0.3))); }
int SazenkaPixelY(double cm, int dpi) { return int(std::lround(dpi / 2.54 * (cm - 0.1))); }

namespace {
std::optional<int> celeCislo(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // The empty optional keeps a text that is no number apart from a real 0, which is a valid tip
    // and event number.
    return ok ? std::optional<int>(v) : std::nullopt;
}
}  // namespace

std::optional<int> TipSazenky(const QString& tip)
{
    // This has to come before the number conversion, which would read "02" as 2, a different tip.
    if (tip.trimmed() == QLatin1String("02"))
        return 20;
    return celeCislo(tip);
}

TSazenka CislaSazenky(const std::vector<TPolozkaSazenky>& polozky, const QString& vklad, const QString& coVklad)
{
    TSazenka r;
    const QString t = vklad.trimmed();
    bool ok = false;
    // An empty stake counts as 0 and a comma is read as the decimal point, so "100,0" passes and
    // "12,5" is refused. The replacement works on a copy, so the message quotes the text as it was
    // typed.
    const double v = t.isEmpty() ? 0 : QString(t).replace(u',', u'.').toDouble(&ok);
    if (!t.isEmpty() && (!ok || v != std::floor(v))) {
        r.Chyba = QStringLiteral("Sázenku nelze vytisknout: vklad ") + (coVklad.isEmpty() ? QString() : coVklad + u' ') +
                  QStringLiteral("\"") + t + QStringLiteral("\" není celé číslo.");
        return r;
    }
    return CislaSazenky(polozky, v, coVklad);
}

TSazenka CislaSazenky(const std::vector<TPolozkaSazenky>& polozky, double vklad, const QString& coVklad)
{
    TSazenka r;
    // Repeated here because callers can also pass a number directly.
    if (vklad != std::floor(vklad)) {
        r.Chyba = QStringLiteral("Sázenku nelze vytisknout: vklad ") + (coVklad.isEmpty() ? QString() : coVklad + u' ') +
                  QStringLiteral("\"") + ztext::formatFloat(QStringLiteral("0.##"), vklad) +
                  QStringLiteral("\" není celé číslo.");
        return r;
    }
    r.Vklad = int(vklad);
    for (std::size_t k = 0; k < polozky.size(); ++k) {
        const TPolozkaSazenky& p = polozky[k];
        const QString kdo = QString::number(k + 1) + (p.Popis.isEmpty() ? QString() : QStringLiteral(" (") + p.Popis + u')');
        const auto c = celeCislo(p.Cislo);
        // The form has boxes for three digits, so the event number must lie within 0 to 999.
        if (!c || *c < 0 || *c > 999) {
            r.Chyba = QStringLiteral("Sázenku nelze vytisknout: číslo zápasu \"") + p.Cislo + QStringLiteral("\" položky ") +
                      kdo + QStringLiteral(" není celé číslo.");
            // The items before the bad one are already in Cisla and Tipy, so a caller must look at
            // Chyba before using the lists.
            return r;
        }
        // Any whole number is accepted; a code without a tip box simply gets no cross in
        // KrizkySazenky.
        const auto t = TipSazenky(p.Tip);
        if (!t) {
            r.Chyba = QStringLiteral("Sázenku nelze vytisknout: tip \"") + p.Tip + QStringLiteral("\" položky ") + kdo +
                      QStringLiteral(" není celé číslo.");
            return r;
        }
        r.Cisla.push_back(*c);
        r.Tipy.push_back(*t);
    }
    return r;
}
