/*
 * Turns the texts of one offer row into colours, font styles and arrows without keeping any state.
 * BarvaBunky applies its rules one after another, and a later rule overwrites what an earlier one
 * set, so their order is their priority. It asks VitezRadku for the result and
 * VysledekSloupceKurzu for the outcome behind an odds column. That outcome index, 0 to 5, also
 * selects the odds in TKurzyRadku and the bit in SipkyKurzu.
 */
#include "domain/offer/NaVikendBarvy.h"

#include "store/Nastaveni.h"

namespace {

// Red is the lowest byte, so 0xFF0000 is blue and 0x00FFFF yellow.
constexpr int Bila = 0xFFFFFF, Cerna = 0, Seda = 0x808080, Modra = 0xFF0000;
constexpr int Vybrana = 0xD9B9A5, VybranaSvetla = 0xEACAB6, Stribrna = 0xC0C0C0, Zluta = 0x00FFFF;

// Column order of the odds: with K110 1, 10, 0, 02, 2, 12; without it 1, 0, 2, 10, 02, 12.
constexpr int PoradiK110[6] = {0, 1, 2, 3, 4, 5};
constexpr int PoradiBez[6] = {0, 2, 4, 1, 3, 5};

// A column missing from the list reads as an empty string.
QString text(const QStringList& s, int sloupec) { return s.value(sloupec); }

// Accepts a decimal comma. On failure x is set to 0, so a caller's default does not survive.
bool cislo(const QString& t, double& x)
{
    bool ok = false;
    x = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

int VysledekSloupceKurzu(int sloupec, bool K110)
{
    if (sloupec < 21 || sloupec > 26)
        return -1;
    // Column 23 is outcome 2 ("0") with K110 and outcome 4 ("2") without it.
    return (K110 ? PoradiK110 : PoradiBez)[sloupec - 21];
}

int SloupecKurzu(int vysledek, bool K110)
{
    const int* p = K110 ? PoradiK110 : PoradiBez;
    for (int i = 0; i < 6; ++i)
        if (p[i] == vysledek)
            return 21 + i;
    return -1;
}

int VitezRadku(const QStringList& s, const TVolbyBarev& v)
{
    double x = 0;
    if (v.ZakladniKurz || v.ZvyraznitKonecny)
        return cislo(text(s, 48), x) ? int(x) : -1;
    double d = 0, h = 0;
    // Empty home goals mean there is no result yet.
    if (text(s, 10).trimmed().isEmpty() || !cislo(text(s, 10), d))
        return -1;
    cislo(text(s, 12), h);
    return d > h ? 1 : d < h ? 2 : 0;
}

TBunkaNabidky BarvaBunky(const TRadekBarvy& r, int c, const TBarvy& b, const TVolbyBarev& v)
{
    const QStringList& s = r.Sloupce;
    TBunkaNabidky k;
    if (r.Vybrany)
        k.Pozadi = Vybrana;
    // A grey row is final: none of the later rules apply to it.
    if (text(s, 27) == QLatin1String("1") || !r.TipVseOtevrena) {
        k.Pozadi = Seda;
        k.Text = Cerna;
        return k;
    }
    const bool tym = c == 3 || c == 5;
    if (v.BDomaci && ((c == 3 && r.DomaciZeZeme) || (c == 5 && r.HosteZeZeme)))
        k.Text = b.TDomaci;

    const int a = VitezRadku(s, v);
    if (tym && a >= 0) {
        const bool vitez = (c == 3 && a == 1) || (c == 5 && a == 2);
        const bool porazeny = (c == 3 && a == 2) || (c == 5 && a == 1);
        auto styl = [&](bool tucne, bool kurziva, int barva) {
            // Bold clears the other styles first, so italics survive only if the same setting asks
            // for them.
            if (tucne) {
                k.Tucne = true;
                k.Kurziva = k.Podtrzene = false;
            }
            if (kurziva)
                k.Kurziva = true;
            k.Text = barva;
        };
        if (vitez)
            styl(b.VTT, b.VTK, b.VTB);
        else if (porazeny)
            styl(b.PTT, b.PTK, b.PTB);
        else if (a == 0)
            styl(b.RTT, b.RTK, b.RTB);
    }
    // The mark at the end of the name outranks the winner's text colour set above.
    if (tym) {
        const QString jmeno = text(s, c);
        if (jmeno.endsWith(QLatin1Char('*'))) {
            if (!v.BarvyZondal)
                k.Pozadi = b.PozadiUEFA;
            k.Text = b.TextUEFA;
        } else if (jmeno.endsWith(QLatin1Char('-'))) {
            if (!v.BarvyZondal)
                k.Pozadi = b.PozadiSestupujiciho;
            k.Text = b.TextSestupujiciho;
        }
    }
    // Tips are coloured only once there is a result; soud is the column holding the verdict on the
    // tip in column c.
    if (v.BarvaTipy && a != -1) {
        int soud = -1;
        if (c == 19)
            soud = 49;
        else if (c == 20 && v.VasTipPodleVysledku)
            soud = 50;
        else if (c == 17)
            soud = 51;
        const QString tip = text(s, c);
        if (soud > 0 && !tip.isEmpty() && tip != QLatin1String(" ") && tip != QLatin1String("-")) {
            if (text(s, soud) == QLatin1String("Ano")) {
                if (!v.BarvyZondal)
                    k.Pozadi = b.PozadiSpravnehoTipu;
                k.Text = b.TxtSpravnehoTipu;
                k.Tucne = true;
            } else if (text(s, soud) == QLatin1String("Ne")) {
                if (!v.BarvyZondal)
                    k.Pozadi = b.PozadiSpatnehoTipu;
                k.Text = b.TxtSpatnehoTipu;
            }
        }
    }
    // Covers even the selected row's background; only the odds rules below can still replace it.
    if (text(s, 52) == QLatin1String("True"))
        k.Pozadi = b.PozadiDerby;

    const int vysledek = VysledekSloupceKurzu(c, v.K110);
    // Only the columns 1, 0 and 2 can turn bold, never a double chance.
    if (vysledek >= 0 && a >= 0 && vysledek == (a == 1 ? 0 : a == 0 ? 2 : 4))
        k.Tucne = true;

    if (tym && v.Vzajemne && !text(s, 27).isEmpty()) {
        double vzaj = 50, pvzaj = 0;
        // Restores the neutral 50, because cislo leaves 0 on failure and that would mark the away
        // team.
        if (!cislo(text(s, 30), vzaj))
            vzaj = 50;
        cislo(text(s, 31), pvzaj);
        if (pvzaj > 0 && ((c == 3 && vzaj > 50) || (c == 5 && vzaj < 50)))
            k.Text = Modra;
    }
    if (vysledek >= 0 && r.Kurzy) {
        const double kurz = r.Kurzy->K[size_t(vysledek)];
        // The lower limit keeps missing odds out: 0 would otherwise equal a best value of 0.
        const bool nejlepsi = v.NejKur && kurz > 0.9 && kurz == r.Kurzy->M[size_t(vysledek)];
        const bool nadPrumer = v.VetPrum && kurz > 0.9 && kurz > r.Kurzy->P[size_t(vysledek)];
        if (nejlepsi || nadPrumer) {
            k.Text = Modra;
            k.Pozadi = Zluta;
        }
    }
    if (vysledek >= 0 && v.Barevne) {
        double kolik = 0, jaky = 0;
        // tjaky numbers the outcomes 1 "1", 2 "0", 3 "2", 4 "10", 5 "02", 6 "12".
        static constexpr int Vysledky[7] = {-1, 0, 2, 4, 1, 3, 5};
        // For jaky 4 the table gives outcome 1, which is "10". Silver replaces the yellow set
        // above.
        if (cislo(text(s, 55), kolik) && kolik > 0 && cislo(text(s, 54), jaky) && jaky >= 1 && jaky <= 6
            && Vysledky[int(jaky)] == vysledek)
            k.Pozadi = Stribrna;
    }
    if (vysledek >= 0 && v.KursyZJine && text(s, 27) == QLatin1String("2") && text(s, 53) == QLatin1String("True"))
        k.Kurziva = true;
    return k;
}

TGradientBunky GradientBunky(const QStringList& s, bool vybrany, bool anoGradient, const TBarvy& b)
{
    TGradientBunky g;
    // Selection comes before the grey state, and that before the user's gradient; colours not set
    // stay -1.
    if (vybrany) {
        g.Color = VybranaSvetla;
        g.ColorTo = Vybrana;
        g.ColorMirror = Vybrana;
        g.ColorMirrorTo = VybranaSvetla;
    } else if (text(s, 27) == QLatin1String("1")) {
        g.Color = Stribrna;
        g.ColorTo = Seda;
    } else if (anoGradient) {
        g.ColorMirror = b.Gradient1;
        g.ColorTo = b.Gradient2;
    }
    return g;
}

TSipkyKurzu SipkyKurzu(int navyseni, int sloupec, bool K110)
{
    // Bits by outcome 1, 10, 0, 02, 2, 12: rises $1 ("1"), $2 ("2"), $4 ("0"), $8 ("10"),
    // $10 ("02"), $20 ("12"); falls the same shifted by six.
    static constexpr int Bit[6] = {0x1, 0x8, 0x4, 0x10, 0x2, 0x20};
    TSipkyKurzu a;
    const int v = VysledekSloupceKurzu(sloupec, K110);
    if (v < 0)
        return a;
    a.Nahoru = navyseni & Bit[v];
    // Outcome 1 rises with 0x8 and falls with 0x200.
    a.Dolu = navyseni & (Bit[v] << 6);
    return a;
}
