#include "domain/tips/TipSeznamy.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/ATPPoradi.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

constexpr int NikdyNetipovat = -9898;

QString datumText(Session& S, double den)
{
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(den)));
    return S.Settings.Rok2C ? d.toString(QStringLiteral("d.M.yy")) : d.toString(QStringLiteral("d.M.yyyy"));
}

QString kurzText(double k)
{
    return k != 0 ? ztext::formatFloat(QStringLiteral("0.00"), k) : QString();
}

}  // namespace

// ---------------------------------------------------------------- lookups

namespace {

// The singles ladder of a tennis doubles pair's players, -1 when the team is no such pair.
int ZebricekDvouher(Session& S, int tym)
{
    const int seskupeni = TeamGrouping(S, tym);
    if (seskupeni <= 0 || !GoToGrouping(S, seskupeni) || !S.Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool())
        return -1;
    const QString nazev = GroupingName(S, seskupeni);
    const QString liga = nazev == QStringLiteral("Čtyřhry mužů - tenis")  ? QStringLiteral("Tenisové turnaje muži")
                         : nazev == QStringLiteral("Čtyřhry žen - tenis") ? QStringLiteral("Tenisové turnaje ženy")
                                                                          : QString();
    const int kod = liga.isEmpty() ? 0 : LeagueCodeByName(S, liga);
    return kod > 0 ? S.Ladders->JeZebricek(kod) : -1;
}

}  // namespace

void TZdrojeSeznamu::Vycisti()
{
    popisy_.clear();
    nadpisy_.clear();
    poradi_.clear();
    kurzy_.clear();
    uzTipy_.clear();
    derby_.clear();
    bloby_.clear();
}

QString TZdrojeSeznamu::PopisTymu(int tym)
{
    auto it = popisy_.find(tym);
    if (it == popisy_.end())
        it = popisy_.insert(tym, popisTymu(tym));
    return *it;
}

QString TZdrojeSeznamu::TextPoradi(const TRadekZapasu& r, int tym, bool za)
{
    const QString klic = QStringLiteral("%1/%2/%3/%4/%5").arg(r.Soutez).arg(tym).arg(r.Datum).arg(r.Kolo).arg(za);
    auto it = poradi_.find(klic);
    if (it == poradi_.end())
        it = poradi_.insert(klic, textPoradi(r, tym, za));
    return *it;
}

double TZdrojeSeznamu::Kurz(const TRadekZapasu& r, int tip)
{
    const qint64 klic = qint64(r.KodZapasu) * 8 + tip;
    auto it = kurzy_.find(klic);
    if (it == kurzy_.end())
        it = kurzy_.insert(klic, kurz(r, tip));
    return *it;
}

QString TZdrojeSeznamu::UzTip(int zapas, bool& vyslo)
{
    auto it = uzTipy_.find(zapas);
    if (it == uzTipy_.end()) {
        bool v = false;
        const QString t = uzTip(zapas, v);
        it = uzTipy_.insert(zapas, {t, v});
    }
    vyslo = it->second;
    return it->first;
}

QString TZdrojeSeznamu::Nadpis(int soutez, double datum)
{
    auto it = nadpisy_.find(soutez);
    if (it == nadpisy_.end())
        it = nadpisy_.insert(soutez, nadpis(soutez, datum));
    return *it;
}

bool TZdrojeSeznamu::Derby(int d, int h)
{
    const qint64 klic = (qint64(d) << 32) | quint32(h);
    auto it = derby_.find(klic);
    if (it == derby_.end())
        it = derby_.insert(klic, derby(d, h));
    return *it;
}

const TZdrojeSeznamu::TBlob& TZdrojeSeznamu::blob(const TRadekZapasu& r)
{
    auto it = bloby_.find(r.KodZapasu);
    if (it == bloby_.end()) {
        TBlob b;
        // A blob that ends inside an entry gives what could be read.
        if (!r.Koment.isEmpty())
            ReadMatchBlob(r.Koment, b.sety, b.poznamka, b.misto);
        it = bloby_.insert(r.KodZapasu, b);
    }
    return *it;
}

QString TZdrojeSeznamu::Poznamka(const TRadekZapasu& r)
{
    return blob(r).poznamka;
}

QString TZdrojeSeznamu::Sety(const TRadekZapasu& r, int sport)
{
    return r.Koment.isEmpty() ? QString() : SetScoresText(blob(r).sety, sport);
}

int TZdrojeSeznamu::MistoVBlobu(const TRadekZapasu& r)
{
    return blob(r).misto;
}

QString TZdrojeSeznamu::popisTymu(int tym)
{
    return ::PopisTymu(S, tym, Popis);
}

QString TZdrojeSeznamu::textPoradi(const TRadekZapasu& r, int tym, bool za)
{
    if (!S.Data)
        return {};
    int misto = 0;
    // The league's ladder gives the place; without one a tennis doubles pair shows its
    // players' places on the singles ladder; else the stored table before the match.
    if (const int zebr = S.Ladders->JeZebricek(Liga); zebr != -1) {
        misto = S.Ladders->VratPoradi(zebr, tym, r.Datum);
        if (misto == 0)
            return {};
        return za ? QStringLiteral(" (") + QString::number(misto) + QLatin1Char(')')
                  : QLatin1Char('(') + QString::number(misto) + QStringLiteral(") ");
    }
    if (const int zebr = ZebricekDvouher(S, tym); zebr != -1)
        return S.Data->VratDvojiciSPor(zebr, tym, r.Datum);
    return za ? VratporadiTymuS(S, r.Soutez, tym, r.Datum - 1, r.Kolo - 1, misto)
              : VratporadiTymuPred(S, r.Soutez, tym, r.Datum - 1, r.Kolo - 1, misto);
}

double TZdrojeSeznamu::kurz(const TRadekZapasu& r, int tip)
{
    return TipOddsWithFallback(S, true, r.KodZapasu, DefaultOddsType(S), r.Datum, tip);
}

QString TZdrojeSeznamu::uzTip(int zapas, bool& vyslo)
{
    vyslo = false;
    return S.Data ? S.Data->UzTip(zapas, DefaultOddsType(S), vyslo) : QString();
}

QString TZdrojeSeznamu::nadpis(int soutez, double datum)
{
    QString t = CompetitionName(S, soutez);
    if (!GoToCompetition(S, soutez) || !S.Data)
        return t;
    zdb::Table& s = S.Data->Souteze;
    if (!SportTournamentsOnly(S, s.field(QStringLiteral("KodSport")).asInt()))
        return t;
    const QString stat = s.field(QStringLiteral("Stat")).asString();
    const int dotace = s.field(QStringLiteral("Dotace")).asInt();
    const int povrch = s.field(QStringLiteral("KPovrch")).asInt();
    const bool jenPlayOff = s.field(QStringLiteral("JenPlayOff")).asBool();
    const double maxDatum = s.field(QStringLiteral("MaxDatum")).asFloat();
    if (!stat.isEmpty())
        t += QStringLiteral(" [") + stat + QLatin1Char(']');
    if (dotace != 0)
        t += QStringLiteral(" ($") + QString::number(dotace) + QLatin1Char(')');
    const QString nazevPovrchu = S.Data->VratPovrch(povrch);
    if (!nazevPovrchu.isEmpty())
        t += QStringLiteral(" - ") + nazevPovrchu;
    t += QStringLiteral(", ") + QDate(1899, 12, 30).addDays(qint64(std::floor(jenPlayOff ? maxDatum : datum))).toString(QStringLiteral("d.M.yyyy"));
    return t;
}

bool TZdrojeSeznamu::derby(int d, int h)
{
    return IsDerby(S, d, h);
}

// ---------------------------------------------------------------- one row

TVzhledRadku VzhledRadku(Session& S, const TRadekZapasu& r, const TKontextSeznamu& k, bool vybrany)
{
    TVzhledRadku v;
    TZdrojeSeznamu& z = *k.Zdroje;
    const TBarvy& b = S.Colours;
    const bool zondal = S.Settings.BarvyZondal;
    if (zondal && k.Seznam != TSeznam::MDom) {
        v.Pozadi = vybrany ? RGB(204, 255, 51) : RGB(167, 222, 50);
        v.Barva = vybrany ? RGB(0, 102, 0) : RGB(51, 102, 0);
    }
    const TKriteria* kr = k.Kriteria && k.Kriteria->Aktivni ? k.Kriteria : nullptr;
    const bool odehrano = r.Odehrano && IsBeforeAsOfDate(S, r.Datum);
    v.CastiRezim = kr && kr->CastiZapasu() && odehrano;
    if (S.Settings.TDer && !vybrany && z.Derby(r.D, r.H))
        v.Pozadi = b.PozadiDerby;

    if (r.Pom != 2) {
        v.Nadpis = true;
        if (!vybrany) {
            v.Pozadi = zondal ? RGB(204, 255, 51) : b.PNazevSouteze;
            v.Barva = zondal ? RGB(0, 102, 0) : b.NazevSouteze;
        }
        v.Tucne = true;
        v.Text = z.Nadpis(r.Soutez, r.Datum);
        return v;
    }

    // The chosen team and whether it plays at home in the row.
    v.TymDoma = k.TymDoma ? k.TymDoma(r) : r.D == k.Tym;
    const bool spolu = k.Seznam == TSeznam::MSpolu || k.Seznam == TSeznam::MSoup;

    // Criteria marks: every page in the team lists; the pair's lists only some.
    if (kr) {
        const auto s = kr->Stranka;
        const bool plati = !spolu || s == TStrankaKriterii::IlostBranek || s == TStrankaKriterii::Strelec ||
                           s == TStrankaKriterii::PrvniGol || s == TStrankaKriterii::RozdilBranek;
        const bool znacit = s != TStrankaKriterii::CastZapasu && s != TStrankaKriterii::Datum &&
                            s != TStrankaKriterii::Zadna && !(s == TStrankaKriterii::Strelec && kr->Strelec <= 0) &&
                            !(s == TStrankaKriterii::Umisteni && (!kr->TipPoradi || k.Tym <= 0));
        const int tym = v.TymDoma ? r.D : r.H;
        if (plati && znacit && RadekVyhovuje(S, *kr, r, tym)) {
            v.Kriterium = true;
            v.Pozadi = b.Zapas;
            v.Barva = 0;
        }
    }

    // Teams text.
    const bool poradi = S.Settings.TipPoradi;
    if (spolu) {
        v.Tymy = poradi ? z.PopisTymu(r.D) + z.TextPoradi(r, r.D, true) + QStringLiteral(" - ") +
                              z.TextPoradi(r, r.H, false) + z.PopisTymu(r.H)
                        : z.PopisTymu(r.D) + QStringLiteral(" - ") + z.PopisTymu(r.H);
        if (k.Seznam == TSeznam::MSoup && k.Tym > 0) {
            const QString jmeno = z.PopisTymu(k.Tym);
            if (!jmeno.isEmpty())
                v.Tymy.replace(jmeno, jmeno.left(1), Qt::CaseInsensitive);
        }
    } else if (!k.TextTymu.isEmpty()) {
        const QString s = S.Settings.PrvniPismeno ? k.TextTymu.left(1) : k.TextTymu;
        if (v.TymDoma)
            v.Tymy = poradi ? s + z.TextPoradi(r, r.D, true) + QStringLiteral(" - ") + z.TextPoradi(r, r.H, false) +
                                  z.PopisTymu(r.H)
                            : s + QStringLiteral(" - ") + z.PopisTymu(r.H);
        else
            v.Tymy = poradi ? z.PopisTymu(r.D) + z.TextPoradi(r, r.D, true) + QStringLiteral(" - ") +
                                  z.TextPoradi(r, r.H, false) + s
                            : z.PopisTymu(r.D) + QStringLiteral(" - ") + s;
    }
    TDetZapas det;
    det.Kontumace = (r.Det & 0x01) != 0;
    det.Neutralni = (r.Det & 0x02) != 0;
    det.SpravnyTip = CorrectTipOfDetail(r.Det);
    if (det.Neutralni && !v.Tymy.isEmpty())
        v.Tymy += QStringLiteral(" (") + QStringLiteral("NH") + QLatin1Char(')');

    // Score.
    const bool pozde = AfterExtraTime(r.Vysledek) || OnPenalties(r.Vysledek);
    int gd = r.GD, gh = r.GH;
    QString sd = gd >= 0 ? QString::number(gd) : QString(), sh = gh >= 0 ? QString::number(gh) : QString();
    if (v.CastiRezim) {
        SkoreCastiRadku(S, *kr, r, gd, gh);
        sd = gd >= 0 && gh >= 0 ? QString::number(gd) : QString();
        sh = gd >= 0 && gh >= 0 ? QString::number(gh) : QString();
    }
    v.Skore = sd + QLatin1Char(':') + sh;
    if (!v.CastiRezim) {
        if (det.Kontumace)
            v.Skore += QLatin1Char('K');
        if (pozde)
            v.Skore += QLatin1Char('P');
    }

    // Outcome.
    const bool pozdeRozhodnuto = !v.CastiRezim && pozde;
    if (pozdeRozhodnuto)
        v.Vysledek = Tip0;
    else if (r.Odehrano && IsBeforeAsOfDate(S, r.Datum) && gd >= 0 && gh >= 0)
        v.Vysledek = gd > gh ? Tip1 : gd < gh ? Tip2 : Tip0;
    if (odehrano && det.SpravnyTip != 0)
        v.Vysledek = det.SpravnyTip;

    // Odds.
    if (S.Settings.TipKursy) {
        if (S.Settings.Tip3Kursy) {
            const double o1 = z.Kurz(r, Tip1);
            if (o1 != 0) {
                v.Kurzy[0] = kurzText(o1);
                v.Kurzy[1] = kurzText(z.Kurz(r, Tip0));
                v.Kurzy[2] = kurzText(z.Kurz(r, Tip2));
                v.KurzTucne[0] = v.Vysledek == Tip1;
                v.KurzTucne[1] = v.Vysledek == Tip0;
                v.KurzTucne[2] = v.Vysledek == Tip2;
            }
        } else if (v.Vysledek != 0) {
            v.Kurzy[0] = kurzText(z.Kurz(r, v.Vysledek));
        }
    }

    // Tips.
    // The marker of a match never tipped (or without a prognosis) is no prognosis to show.
    v.Tip = r.Tip;
    if (k.Seznam == TSeznam::MSpolu && r.Prognoza != NikdyNetipovat)
        v.Tip = r.Tip + QStringLiteral(" (") + QString::number(r.Prognoza) + QLatin1Char(')');
    else if (k.Seznam != TSeznam::MSpolu && S.Settings.TipyIPrognoza && r.Prognoza != 0 && r.Prognoza != NikdyNetipovat)
        v.Tip += QStringLiteral("(") + QString::number(r.Prognoza) + QLatin1Char(')');
    bool uzVyslo = false;
    v.TipVy = z.UzTip(r.KodZapasu, uzVyslo);
    const bool tipVyslo = odehrano && r.Vyslo;
    uzVyslo = odehrano && uzVyslo;
    const QString tipTrim = v.Tip.trimmed();
    if (tipVyslo)
        v.TipStav = 1;
    else if (!tipTrim.isEmpty() && !v.Tip.startsWith(QLatin1Char('(')) && r.Odehrano &&
             !(spolu && v.Tip.startsWith(QLatin1Char(' '))))
        v.TipStav = 2;
    if (uzVyslo)
        v.TipVyStav = 1;
    else if (!v.TipVy.isEmpty() && !v.TipVy.startsWith(QLatin1Char('(')) && !v.TipVy.startsWith(QLatin1Char(' ')) &&
             r.Odehrano)
        v.TipVyStav = 2;

    // Note mark, date and round.
    if (!z.Poznamka(r).isEmpty())
        v.Poznamka = QStringLiteral("* ");
    v.Datum = datumText(S, r.Datum);
    if (r.MaKolo) {
        const int kolo = KoloBezCasu(r.Kolo);
        v.Kolo = kolo == -5 ? RoundAbbrev(-5, true, z.MistoVBlobu(r)) : RoundAbbrev(kolo, r.PlayOff, 0);
        if (!v.Kolo.isEmpty())
            v.Kolo += QLatin1Char('.');
    }
    if (k.JsouTuSety) {
        const QString sety = z.Sety(r, k.Sport);
        if (!sety.isEmpty())
            v.Skore = sety;
    }

    // Result style from the chosen team.
    v.Styl = 2;
    if (!sd.isEmpty() && !sh.isEmpty()) {
        const bool vyhral = !pozdeRozhodnuto && ((v.TymDoma && gd > gh) || (!v.TymDoma && gd < gh));
        const bool prohral = !pozdeRozhodnuto && !vyhral && gd != gh;
        v.Styl = vyhral ? 1 : prohral ? -1 : 0;
        const bool tucne = v.Styl == 1 ? b.VTT : v.Styl == -1 ? b.PTT : b.RTT;
        const bool kurziva = v.Styl == 1 ? b.VTK : v.Styl == -1 ? b.PTK : b.RTK;
        v.Tucne = tucne;
        v.Kurziva = kurziva;
        if (!vybrany)
            v.BarvaStylu = v.Styl == 1 ? b.VTB : v.Styl == -1 ? b.PTB : b.RTB;
    }
    return v;
}

std::vector<int> SouperiTrasy(const std::vector<TRadekZapasu>& radky, int od, int tym, bool doma)
{
    std::vector<int> souperi;
    const int n = int(radky.size());
    if (n == 0 || tym <= 0)
        return souperi;
    auto jeho = [&](int i) { return radky[i].Pom == 2 && (doma ? radky[i].D : radky[i].H) == tym; };
    auto vBehu = [&](int i) { return radky[i].Pom != 2 || jeho(i); };
    int i = std::clamp(od, 0, n - 1);
    while (i < n - 1 && !jeho(i))
        ++i;
    while (i > 0 && vBehu(i))
        --i;
    if (!jeho(i))
        ++i;
    for (; i < n && vBehu(i); ++i)
        if (radky[i].Pom == 2)
            souperi.push_back(doma ? radky[i].H : radky[i].D);
    return souperi;
}
