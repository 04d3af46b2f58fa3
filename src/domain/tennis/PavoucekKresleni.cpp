/*
 * Lays out the tournament tree as cells and connectors, and on the way works out each team's final
 * position. VykresliPavouka loads teams and matches, lets the model choose the rounds, then takes
 * one of two paths: the seeding draw runs from the first round to the final, the plain play-off
 * from the last round back to the earliest. Both paths pass the tree from column to column through
 * the node array Cisla, so the order of the columns matters. In the write-only pass the same steps
 * run, but no cells or connectors are stored.
 */
#include "domain/tennis/PavoucekKresleni.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/ATPPoradi.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PointsAndSets.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Session.h"

#include <QSet>
#include <cmath>
#include <map>
#include <optional>

const QString ZpravaBezZapasu = QStringLiteral("Nebyly odehrány žádné zápasy");
const QString ZpravaBezPlayOff = QStringLiteral("Nebyly odehrány žádné zápasy play-off");

namespace {

int zaokr(double v) { return static_cast<int>(std::lround(v)); }

// Slot offset and spacing of a column of n slots spread over the height 2e.
struct Sloupec {
    int m = 0;
    double s = 0;
    // The margin m is half a slot, so slots sit in the middle of equal bands. With e 64 and 4
    // slots, m is 16 and s is 32, and the slots lie at 16, 48, 80 and 112. A single slot sits at e
    // with spacing 0.
    Sloupec(double e, int n)
    {
        m = zaokr(e / std::max(n, 1));
        s = n > 1 ? (2 * e - 2 * m) / (n - 1) : 0;
    }
    int y(double k) const { return zaokr(k * s) + m; }
};

class Kreslic {
public:
    Kreslic(TPavoukModel& model, const TNastaveniPavouka& nast, TRozvrhPavouka& rozvrh)
        : m(model), n(nast), r(rozvrh), S(model.S), T(*model.S.Teams), M(*model.S.Matches)
    {
        Cisla.fill(-1);
        // GoToCompetition has to succeed before the field is read, since the field comes from the
        // row that Souteze stands on; the order of the && operands ensures this.
        tenisSety_ = (m.PSport == 303 || m.PSport == 306) && GoToCompetition(S, m.PKodSouteze)
                     && !S.Data->Souteze.field(QStringLiteral("NezadavatTenis")).asBool();
        datumLadder_ = CompetitionStartDate(S, m.PKodSouteze);
    }

    void viteze(int x, double e, int kolo, int mocnina, int t);
    void kolo(int x, double e, int u, int d, int k);
    void nasazeni();

private:
    QString jmeno(int tym, int arg)
    {
        // The write-only pass shows nothing: no name is looked up.
        if (n.JenZapsat)
            return {};
        try {
            return T.VratJmenoTymASout(m.PKodSouteze, tym, arg);
        } catch (const std::exception&) {
            return QStringLiteral("???");
        }
    }
    void tym(int x, int y, int uzel, int kolo, QString text, int tym, bool slot = false);
    void vysledek(int x, int y, const TVyslTymu& e);
    void spojnice(int x1, int y1, int x2, int y2)
    {
        // Columns pushed out to the left have x1 at or below 0 and get no connectors.
        if (n.JenZapsat || x1 <= 0)
            return;
        r.Cary.push_back({x1, y1, x2, y2});
    }
    QString znacky(int tym);

    TPavoukModel& m;
    // The settings, like the model and the layout, are held by reference and must outlive this
    // object.
    const TNastaveniPavouka& n;
    TRozvrhPavouka& r;
    Session& S;
    TBufTymy& T;
    TBufZapasy& M;
    // Team codes by tree node: node i is fed by nodes 2i and 2i + 1, and a column of A slots uses
    // nodes A to 2A - 1. A value of -1 means nothing was put there, 0 an empty cell.
    std::array<int, 1024> Cisla{};
    // Teams that already have their position in the play-off path.
    QSet<int> potkani_;
    bool tenisSety_ = false;
    double datumLadder_ = 0;
};

QString Kreslic::znacky(int kod)
{
    QString z;
    const JedenTym* t = T.VratInfoOTymuPodleKodu(kod);
    if (t && t->Statistika && t->Statistika->Bil[1].SilaStart > 0)
        z += QStringLiteral(" (") + SeedText(t->Statistika->Bil[1].SilaStart) + QLatin1Char(')');
    if (n.Zebr > 0 && S.Ladders) {
        const int poradi = S.Ladders->VratPoradi(n.Zebr, kod, datumLadder_);
        if (poradi > 0)
            z += QStringLiteral(" [%1]").arg(poradi);
    }
    // Seed and ladder rank share 20 characters, so a long rank may be cut.
    return z.left(20);
}

void Kreslic::tym(int x, int y, int uzel, int kolo, QString text, int kod, bool slot)
{
    if (n.Vyska > 12)
        --y;
    if (n.Vyska > 14)
        --y;
    // The node is stored before the write-only return because later columns find their teams
    // through it, also when nothing is drawn.
    if (uzel > 0 && uzel < static_cast<int>(Cisla.size()))
        Cisla[uzel] = kod;
    if (m.PocitamPavouka && kod > 0) {
        JedenTym* t = T.VratInfoOTymuPodleKodu(kod);
        // The play-off path starts at the last round, so the first meeting with a team is its
        // furthest round and later meetings must not overwrite it. The seeding draw runs the other
        // way, so there each later column replaces the earlier value.
        if (t && (m.KreslimNasazeni || !potkani_.contains(kod))) {
            t->Pavouk = HodnotaPavouka(kolo, m.KreslimNasazeni);
            potkani_.insert(kod);
        }
    }
    if (n.JenZapsat)
        return;
    if (m.Nasazuje && kod > 0)
        text += znacky(kod);
    TBunkaPavouka b;
    b.x = x;
    b.y = y;
    b.Text = text;
    b.Tag = kod;
    b.Uzel = uzel;
    b.Slot = slot;
    if (n.BDomaci && kod > 0 && S.Choice.SoutezeStat > 0) {
        int prvni = 0, druha = 0;
        TeamNationalities(S, kod, prvni, druha);
        if (prvni == S.Choice.SoutezeStat || druha == S.Choice.SoutezeStat)
            b.Barva = n.TDomaci;
    }
    r.Bunky.push_back(b);
}

void Kreslic::vysledek(int x, int y, const TVyslTymu& e)
{
    // Here x is the right edge of the tie's column; for a hidden column it falls near or left of
    // 0, and the result is dropped.
    if (x < n.Sirka - 10 || n.JenZapsat)
        return;
    QString text;
    if (!e.Odehrano) {
        text = QStringLiteral("???");
    } else if (tenisSety_) {
        if (n.NaZapasy) {
            text = SetsWonText(e.Sety);
        } else {
            text = e.Sety;
            if (n.ZKurzy) {
                const double kurz = TipOdds(S, true, e.KZap, DefaultOddsType(S), Today(), 1);
                if (kurz > 0.5)
                    text = QStringLiteral("(") + ztext::formatFloat(QStringLiteral("0.00"), kurz) + QStringLiteral(") ") + text;
            }
        }
    } else if (n.NaZapasy) {
        // At most one counted match shows its own score. Two wins to one give "2:1 Záp". With wins
        // level, the goals decide the text: 2:0 and 0:1 give "2:1 Sk.".
        if (e.Vyher + e.Proher + e.Remiz <= 1)
            text = QStringLiteral("%1:%2%3").arg(e.Dali).arg(e.Dostali).arg(e.Prodlouzeni ? QStringLiteral("P") : QString());
        else if (e.Vyher != e.Proher)
            text = QStringLiteral("%1:%2 Záp").arg(e.Vyher).arg(e.Proher);
        else
            text = QStringLiteral("%1:%2 Sk.").arg(e.Dali).arg(e.Dostali);
    } else {
        // The model marks home and away matches with D and V, which are removed here: "2:1D,0:1V"
        // becomes "2:1,0:1".
        text = e.Sety;
        text.remove(QLatin1Char('D'));
        text.remove(QLatin1Char('V'));
    }
    TBunkaPavouka b;
    b.x = x;
    b.y = y + 1;
    b.Text = text;
    // The negative sign tells a match code from a team code in the same Tag field.
    b.Tag = -e.KZap;
    b.Hint = ztext::formatDate(std::floor(e.Datum));
    b.Vysledek = true;
    r.Bunky.push_back(b);
}

// Draws the rightmost column: the teams that came out of the last round, or the pairs of the
// following round when its draw is already known. The cells fill nodes from sloty upwards, which
// the first call of kolo then reads. With mocnina 8 these are nodes 4 to 7.
void Kreslic::viteze(int x, double e, int kolo, int mocnina, int t)
{
    const int sloty = std::max(mocnina / 2, 1);
    const Sloupec sl(e, sloty);
    int p = sloty / 2;
    int c = 0;
    const std::vector<TVyslTymu> seznam = m.Seznam;
    for (const TVyslTymu& z : seznam) {
        if (!BranoVpravo(seznam, z))
            continue;
        const int q = p - sloty / 2;
        if (!m.PsatVysledky) {
            const int y = sl.y(q);
            // Neighbours 0 and 1, 2 and 3 and so on share one meeting point: q 0 and q 1 both end
            // at s / 2 + m.
            const int stred = q % 2 == 0 ? zaokr(q * sl.s + sl.s / 2) + sl.m : zaokr((q - 1) * sl.s + sl.s / 2) + sl.m;
            spojnice(x - 4, y, x + n.Sirka, stred);
        }
        // Both sides of an unplayed tie pass BranoVpravo. Where results are written, only the one
        // at an even p gets a cell, so the tie takes a single slot.
        if (z.Odehrano || !m.PsatVysledky || p % 2 == 0) {
            // The value -99 stands for the winner of the final; HodnotaPavouka gives it the best
            // position.
            const int r = kolo == -1 && t == 2 ? -99 : kolo;
            tym(x, sl.y(c) - 7, sloty + c, r, jmeno(z.KodTymu, kolo + 10), z.KodTymu);
            ++c;
        }
        ++p;
    }
}

// Draws one earlier round from the teams already placed to its right. Node i holds the team that
// went on: its entry goes to slot 2j and node 2i, its opponent below to slot 2j + 1 and node 2i +
// 1. The next call, with k one higher, reads exactly these nodes.
void Kreslic::kolo(int x, double e, int u, int d, int k)
{
    const int N = 1 << k;
    const Sloupec sl(e, N);
    const int w = x < n.Sirka ? n.S1K : 0;
    const bool levy = k == d;
    const int x1 = levy ? x + 4 : x - 4;
    const int x2 = x + n.Sirka + w;
    for (int i = N / 2; i < N && i < static_cast<int>(Cisla.size()); ++i) {
        const int kod = Cisla[i];
        // An empty node has no tie feeding it, so its whole branch stays blank.
        if (kod <= 0)
            continue;
        const int j = i - N / 2;
        const int stred = zaokr(2 * j * sl.s + sl.s / 2) + sl.m;
        for (const TVyslTymu& z : m.Seznam) {
            if (z.KodTymu == kod) {
                const int y = sl.y(2 * j);
                spojnice(x1, y, x2, stred);
                tym(x, y - 7, 2 * i, u, jmeno(z.KodTymu, u + 10), z.KodTymu);
                if (m.PsatVysledky)
                    vysledek(x2, stred + 5, z);
            } else if (z.Souper == kod) {
                const int y = sl.y(2 * j + 1);
                spojnice(x1, y, x2, stred);
                tym(x, y - 7, 2 * i + 1, u, jmeno(z.KodTymu, u + 10), z.KodTymu);
            }
        }
    }
}

// Draws the seeding draw from left to right. The first drawn column takes its teams from the slot
// table KodyTymu, and each further column gets the winners found in the matches of its round.
// Columns before the first drawn one receive only connectors.
void Kreslic::nasazeni()
{
    const double f = n.MeritkoY < 1.0001 ? 1 : n.MeritkoY / 2;
    const double o = 7 * f;
    int R = 0;
    // R is the number of rounds that holds all teams: 48 teams need 6, as 2 to the 6th is 64. It
    // stops at 10.
    while ((1 << R) < m.PDelkaSouteze && R < 10)
        ++R;
    const int h = std::max(r.ZobrazMax - r.ZobrazKol, 0);
    double e = zaokr(m.MaBytTymu / 2.0 * n.Vyska);
    // Each hidden column halves the height, so the first visible one keeps the pitch Vyska. With
    // 32 teams, Vyska 16 and two hidden columns, e falls from 256 to 64, which gives 8 slots of 16
    // px.
    for (int i = 0; i < h; ++i)
        e /= 2;
    bool kreslim = false;
    for (int c = 1; c <= R; ++c) {
        // The first visible column has posun 0 and hidden ones are negative, so their x falls left
        // of the picture.
        const int posun = c - h - 1;
        const int x = posun * n.Sirka + 10 + (posun > 0 ? n.S1K : 0);
        const int w = posun > 0 ? 0 : n.S1K;
        const int A = 1 << (R - c + 1);
        const Sloupec sl(e, A);
        const int x1 = c == 1 ? x + 4 : x - 4;
        const int x2 = x + n.Sirka + w;
        auto stred = [&](int j) { return zaokr(2 * j * sl.s + sl.s / 2) + sl.m; };
        for (int j = 0; j < A / 2; ++j) {
            spojnice(x1, sl.y(2 * j), x2, stred(j));
            spojnice(x1, sl.y(2 * j + 1), x2, stred(j));
        }
        int kod = M.ZapMinKlPl == 0 ? c - 1 : c;
        // The last four rounds are numbered by size, not by count. With 64 teams the columns get
        // the codes 1, 2, -4, -3, -2 and -1.
        if (A <= 16) kod = -4;
        if (A <= 8) kod = -3;
        if (A <= 4) kod = -2;
        if (A <= 2) kod = -1;
        m.NactiKolo(kod);
        if (!kreslim && (M.NactenoZapasu == 0 || kod == M.ZapMinKlPl || (M.ZapMinKlPl == 100 && kod == M.ZapZacatekPl))) {
            kreslim = true;
            // With no team placed, Maximum is -1 and no slot is drawn. An empty slot up to Maximum
            // gets dashes and code 0, so a team can still be put there.
            for (int i = 0; i <= m.Maximum && i < A; ++i) {
                const int t = m.KodyTymu[i];
                if (t <= 0)
                    tym(x, zaokr(sl.y(i) - o), A + i, kod, QStringLiteral("-------"), 0, true);
                else
                    tym(x, zaokr(sl.y(i) - o), A + i, kod, jmeno(t, c), t, true);
            }
            for (int i = 0; i < A; ++i) {
                const int sourozenec = i % 2 ? i - 1 : i + 1;
                const int t = Cisla[A + sourozenec];
                // A team whose neighbouring slot is empty has no opponent and moves straight on to
                // the parent node.
                if (Cisla[A + i] <= 0 && t > 0)
                    tym(x2, zaokr(stred(i / 2) - o), (A + i) / 2, kod, jmeno(t, c + 10), t);
            }
        }
        if (!kreslim)
            continue;
        for (int i = A; i < 2 * A && i < static_cast<int>(Cisla.size()); ++i) {
            const int t = Cisla[i];
            if (t <= 0)
                continue;
            const int j = (i - A) / 2;
            for (const TVyslTymu& z : m.Seznam) {
                if (z.KodTymu != t)
                    continue;
                if (z.Odehrano && z.Vyhrali) {
                    tym(x2, zaokr(stred(j) - o), i / 2, kod + 1, jmeno(t, c + 10), t);
                    vysledek(x2, stred(j) + 5, z);
                } else if (!z.Odehrano && z.KodTymu < z.Souper) {
                    tym(x2, zaokr(stred(j) - o), i / 2, kod + 1, QString(), 0);
                    vysledek(x2, stred(j) + 5, z);
                }
            }
        }
    }
    m.ZrusSeznam();
}

// Sets the name options of the window for the drawing and restores them after.
class NazvyOkna {
public:
    NazvyOkna(Session& s, bool nar, bool par) : S(s), nar_(s.Settings.NarTen), par_(s.Settings.UplnaJ)
    {
        S.Settings.NarTen = nar;
        S.Settings.UplnaJ = par;
    }
    ~NazvyOkna()
    {
        S.Settings.NarTen = nar_;
        S.Settings.UplnaJ = par_;
    }

private:
    Session& S;
    bool nar_, par_;
};

}  // namespace

TRozvrhPavouka VykresliPavouka(TPavoukModel& m, const TNastaveniPavouka& n)
{
    TRozvrhPavouka r;
    Session& S = m.S;
    if (!S.Teams || !S.Matches || !S.Data) {
        r.BezTymu = true;
        return r;
    }
    // The destructor puts the name options back on every way out, including the early returns
    // below.
    NazvyOkna nazvy(S, n.Nar, n.Par);
    TBufTymy& T = *S.Teams;
    // The buffer's names carry the options it was loaded with.
    if (T.NactenyTymyZeSouteze == m.PKodSouteze
        && (m.NactenoSoutez != m.PKodSouteze || m.NactenoNar != n.Nar || m.NactenoPar != n.Par))
        T.ZrusTymy();
    if (T.NactenyTymyZeSouteze != m.PKodSouteze) {
        T.NactiTymy(m.PKodSouteze);
        m.NactenoSoutez = m.PKodSouteze;
        m.NactenoNar = n.Nar;
        m.NactenoPar = n.Par;
    }
    TBufZapasy& M = *S.Matches;
    if (M.NactenyZapasyZeSouteze != m.PKodSouteze || M.JakouChciCast != m.Cast) {
        M.ZrusZapasy();
        // The part is kept with the buffer, so a later call for the same competition and part
        // passes the test above without loading again.
        M.JakouChciCast = m.Cast;
        const bool kurzy = S.OddsIntoMatchBuffer;
        S.OddsIntoMatchBuffer = true;
        M.NactiZapasy(m.PKodSouteze);
        S.OddsIntoMatchBuffer = kurzy;
    }
    if (T.TymuSOuteze == 0) {
        r.BezTymu = true;
        return r;
    }
    // NactiNasazeni has to come first: it needs the loaded teams and match count, and it sets
    // KreslimNasazeni, which UrciKola reads to choose the number of rounds.
    m.NactiNasazeni();
    m.UrciKola();
    r.Nasazeni = m.KreslimNasazeni;
    if (n.ZachovatKola) {
        r.ZobrazMax = std::max(n.ZobrazMax, 1);
        // The user's number of rounds is held between 1 and the maximum, then replaces the number
        // that the model found.
        r.ZobrazKol = std::clamp(n.ZobrazKol, 1, r.ZobrazMax);
        m.Kol = r.ZobrazKol;
    } else {
        r.ZobrazMax = std::max(m.Kol, 1);
        r.ZobrazKol = m.Kol == 0 && m.KreslimNasazeni ? 1 : m.Kol;
    }
    if (m.TymuVPoslednim == 0 && !m.KreslimNasazeni) {
        bool playOff = false;
        for (const JedenZapas* z = M.PrvniZapas(); z && !playOff; z = z->DalsiZapVPoradi)
            playOff = z->Cast.PlayOff;
        r.Zprava = M.NactenoZapasu > 0 && !playOff ? ZpravaBezPlayOff : ZpravaBezZapasu;
        return r;
    }
    Kreslic k(m, n, r);
    if (m.KreslimNasazeni) {
        k.nasazeni();
    } else {
        const int b = m.ZapasuVPoslednim;
        const int d = m.Kol + b - 1;
        // The leftmost column has 2 to the power d slots of height Vyska, and e is half of that.
        // With 3 rounds, b 1 and Vyska 16, d is 3 and e is 64.
        const double e = std::trunc(std::ldexp(1.0, std::max(d, 0)) / 2 * n.Vyska);
        int x = n.Sirka * m.Kol + n.S1K + 10;
        const int posledni = m.PsatVysledky ? m.PosledniKolo : m.NaLos;
        m.NactiKolo(posledni);
        k.viteze(x, e, posledni, 1 << b, m.TymuVPoslednim);
        // The rightmost column may have shown only a draw; the rounds to its left are drawn with
        // their results.
        m.PsatVysledky = true;
        int nakresleno = 0;
        for (int u : m.PoradiKol) {
            // The list runs from the latest round to the earliest, and 999 marks its unused end.
            if (nakresleno >= m.Kol || u == 999 || !m.JeKoloPlayOff(u))
                break;
            x -= n.Sirka;
            // The leftmost column is wider by S1K. With 3 rounds, Sirka 150 and S1K 20, x goes
            // 480, 330, 180 and then 10.
            if (x < n.Sirka)
                x -= n.S1K;
            m.NactiKolo(u);
            k.kolo(x, e, u, d, b + nakresleno);
            ++nakresleno;
        }
        m.ZrusSeznam();
    }
    if (m.PocitamPavouka) {
        T.ZapisPoradiTymu(m.PKodSouteze, false);
        if (m.PKodSouteze == S.Choice.AktualniSoutez()) {
            try {
                S.Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET ZapsanPavouk = 1 WHERE \"Kod souteze\" = ?"),
                                   {m.PKodSouteze});
            } catch (const std::exception&) {
            }
        }
        m.PZapsanPavouk = true;
    }
    return r;
}

void RozsirSloupce(TRozvrhPavouka& r, const std::function<int(const TBunkaPavouka&)>& sirka)
{
    // A column starts at the left edge of its cells; it ends 5 px left of the next start,
    // where the 2 px line closing its ties runs.
    std::map<int, int> nejsirsi;
    for (const TBunkaPavouka& b : r.Bunky) {
        int& w = nejsirsi[b.x];
        w = std::max(w, sirka(b));
    }
    std::map<int, int> posun;
    int celkem = 0;
    std::optional<std::pair<int, int>> pred;
    for (const auto& [x, w] : nejsirsi) {
        // Hidden columns (left of 0) take no room.
        if (pred && pred->first >= 0)
            celkem += std::max(0, pred->second + 8 - (x - pred->first));
        posun[x] = celkem;
        pred = {x, w};
    }
    // This also covers a layout without cells, so posun has at least one entry when novy looks to
    // the left of a position.
    if (celkem == 0)
        return;
    // Every position belongs to the nearest column start (connectors begin 4 px off theirs).
    auto novy = [&posun](int x) {
        auto za = posun.lower_bound(x);
        if (za == posun.end())
            return x + std::prev(za)->second;
        if (za != posun.begin()) {
            auto vlevo = std::prev(za);
            // At equal distance the right-hand column wins. A connector starting at 156 follows
            // the column at 160, one starting at 14 the column at 10.
            if (x - vlevo->first < za->first - x)
                return x + vlevo->second;
        }
        return x + za->second;
    };
    for (TBunkaPavouka& b : r.Bunky)
        b.x = novy(b.x);
    for (TSpojnice& c : r.Cary) {
        c.x1 = novy(c.x1);
        c.x2 = novy(c.x2);
    }
}

bool ZapisPavoukSezony(Session& S, int soutez)
{
    if (!S.Data || !GoToCompetition(S, soutez))
        return false;
    TPavoukModel m(S);
    m.PKodSouteze = soutez;
    zdb::Table& s = S.Data->Souteze;
    m.PSport = s.field(QStringLiteral("KodSport")).asInt();
    m.PDelkaSouteze = s.field(QStringLiteral("DelkaSouteze")).asInt();
    // Clearing the mark makes NactiNasazeni turn the calculation on, even for a season that was
    // written before.
    m.PZapsanPavouk = false;
    TNastaveniPavouka n;
    n.JenZapsat = true;
    n.Nar = S.Settings.NarTen;
    n.Par = S.Settings.UplnaJ;
    n.Vyska = S.Settings.PavoukVyska;
    n.Sirka = S.Settings.PavoukSirka;
    n.S1K = S.Settings.PavoukS1K;
    // The positions and the mark of a season go in with one commit.
    zdb::Transaction tx(S.Data->DBZon);
    const TRozvrhPavouka r = VykresliPavouka(m, n);
    // Only a season without teams stops here; one with teams but no play-off matches still gets
    // its mark.
    if (r.BezTymu)
        return false;
    S.Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET ZapsanPavouk = 1 WHERE \"Kod souteze\" = ?"), {soutez});
    tx.commit();
    return true;
}
