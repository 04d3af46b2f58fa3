/*
 * Loads one row of the tip settings table into the Session and sums the match weights read from
 * it. The Session also remembers the sport, setting code and data module of the last load, and a
 * call with the same three returns at once unless the stale flag is set. Otherwise the sport's
 * match format is read first, then the settings are reset to defaults and overwritten from the
 * row.
 */
#include "store/NastaveniTipu.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <algorithm>
#include <exception>


namespace {

void nactiTridu(zdb::Table& t, const char* pismeno, TTridaTipu& k)
{
    const QString p = QString::fromLatin1(pismeno);
    k.Dom = t.field(p + QStringLiteral("Domaci")).asInt() / 100.0;
    k.Hos = t.field(p + QStringLiteral("Hoste")).asInt() / 100.0;
    // R's Gol is not read, so it keeps the 0 from the caller's reset.
    if (p != QLatin1String("R"))
        k.Gol = t.field(p + QStringLiteral("Golu")).asInt();
}

}  // namespace

void NactiNastaveniTipu(Session& S, int KodSportu, int Nastaveni)
{
    // Another data module reads again.
    if (KodSportu == S.TipSettingsSport && Nastaveni == S.TipSettingsCode && S.Data.get() == S.TipSettingsData
        && !S.TipParametersStale)
        return;
    S.TipSettingsData = S.Data.get();
    S.TipParametersStale = false;
    S.TipSettingsSport = KodSportu;
    S.TipSettingsCode = Nastaveni;
    // A read that fails is not remembered: the next call reads again.
    struct ZapomenPriChybe {
        Session& S;
        // Counted on entry, so an exception already in flight is not mistaken for a failed read.
        int vyjimek = std::uncaught_exceptions();
        ~ZapomenPriChybe()
        {
            if (std::uncaught_exceptions() > vyjimek)
                S.TipSettingsSport = -1;
        }
    } zapomen{S};
    if (!S.Data)
        return;
    if (KodSportu != 0 && GoToSport(S, KodSportu)) {
        int casti = S.Data->TabSporty.field(QStringLiteral("Casti")).asInt();
        if (KodSportu == 305 && casti == 0)
            casti = 10;
        S.CurrentPartCount = static_cast<uint8_t>(casti);
        S.CurrentPartMinutes = static_cast<uint8_t>(S.Data->TabSporty.field(QStringLiteral("Doba")).asInt());
    }
    TNastaveniTipu& n = S.TipSettings;
    n = TNastaveniTipu{};  // a missing row leaves the defaults, not another sport's values
    zdb::Table& t = S.Data->TabNastTip.use(QStringLiteral("IKod"));
    // A missing row is remembered too: the same call searches again only once the stale flag is
    // set.
    if (!t.findKey({Nastaveni}))
        return;
    auto cele = [&](const char* f) { return t.field(QString::fromLatin1(f)).asInt(); };
    n.KolBezRozdilu = cele("KolBezRozdilu");
    n.ProcentoDomacich = cele("PodilDV") / 100.0;
    // The complement of the share just read: 60 in the file gives 0.6 and 0.4.
    n.ProcentoCelkem = 1 - n.ProcentoDomacich;
    n.MezTipu = cele("Mez");
    n.MezTipu1 = cele("MezPro1");
    n.MezTipu2 = cele("MezPro2");
    // A null MezPro10 alone decides for both limits; MezPro02 is then not looked at.
    if (t.field(QStringLiteral("MezPro10")).isNull()) {
        n.MezTipu10 = n.MezTipu02 = -1;
    } else {
        n.MezTipu10 = cele("MezPro10");
        n.MezTipu02 = cele("MezPro02");
    }
    n.MezKorekce = cele("Korekce");
    n.KoefBilance = cele("Bilance");
    static const char* const vahy[5] = {"1Zapas", "2Zapas", "3Zapas", "4Zapas", "5Zapas"};
    for (int i = 0; i < 5; ++i)
        n.HodZapasu[i] = cele(vahy[i]);
    Procenta& p = n.Pr;
    nactiTridu(t, "A", p.A);
    nactiTridu(t, "B", p.B);
    nactiTridu(t, "C", p.C);
    nactiTridu(t, "D", p.D);
    nactiTridu(t, "R", p.R);
    nactiTridu(t, "V", p.V);
    nactiTridu(t, "X", p.X);
    nactiTridu(t, "Y", p.Y);
    nactiTridu(t, "Z", p.Z);
}

// With the default weights n = 3 gives 5 + 4 + 3 = 12, n = 8 gives 15, and zero or a negative n
// gives 0.
int SoucetVah(const TNastaveniTipu& N, int n)
{
    int s = 0;
    for (int i = 0; i < std::min(n, 5); ++i)
        s += N.HodZapasu[i];
    return s;
}
