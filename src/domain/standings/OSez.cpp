// The overview of seasons: the lines of cup and league seasons, their winners, places, top
// scorers and best players.
#include "domain/standings/OSez.h"

#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "store/Session.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

// Builds the lines of the seasons overview from the database. Sestav picks the seasons, either
// backwards through one competition's past or across one league's year, and hands each to
// PrehledPohar or PrehledLigy. These append a heading, then the winners or places, the top scorer
// and the best players to the shared list Radky, so the order of calls is the order of lines. Each
// step reads the season's row again through NactiSezonuPrehledu, which returns defaults with
// nalezena false when there is no data, code or row.
TSezonaPrehledu NactiSezonuPrehledu(Session& S, int kod)
{
    TSezonaPrehledu s;
    if (!S.Data || kod <= 0)
        return s;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT Nazev, Liga, Sout, Sezona, PredSout, Uroven, KodSport, KPovrch, Postup, UEFA, Sestup, "
                            "Baraz, JePohar, NeZapasy, PlayOff, JenPlayOff, MaxDatum FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return s;
    auto i = [&q](const char* f) { return q.field(QLatin1String(f)).asInt(); };
    auto b = [&q](const char* f) { return q.field(QLatin1String(f)).asBool(); };
    s.nalezena = true;
    s.nazev = q.field(QStringLiteral("Nazev")).asString();
    s.liga = i("Liga");
    s.sout = i("Sout");
    s.sezona = i("Sezona");
    s.predSout = i("PredSout");
    s.uroven = i("Uroven");
    s.sport = i("KodSport");
    s.kPovrch = i("KPovrch");
    s.postup = i("Postup");
    s.uefa = i("UEFA");
    s.sestup = i("Sestup");
    s.baraz = i("Baraz");
    s.jePohar = b("JePohar");
    s.neZapasy = b("NeZapasy");
    s.playOff = b("PlayOff");
    s.jenPlayOff = b("JenPlayOff");
    s.maxDatum = q.field(QStringLiteral("MaxDatum")).asFloat();
    return s;
}

namespace {

// A competition's name without a trailing season year ("Liga 2005/2006" -> "Liga").
QString bezRoku(QString n)
{
    // Chops digits and slashes off the end, and the trim then takes the blank left before the
    // year. A name of digits alone ends up empty.
    while (!n.isEmpty() && (n.back().isDigit() || n.back() == QLatin1Char('/')))
        n.chop(1);
    return n.trimmed();
}

QString kratkeDatum(double den)
{
    const QDate d = ztext::dayToDate(den);
    return d.isValid() ? QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year()) : QString();
}

}  // namespace

void TPrehledSezon::pridej(const QString& radek) { Radky << radek; }

QString TPrehledSezon::jmenoNaZacatku(int Kod, int Tym) const
{
    // The present name is the starting value; VratJmenoZDoby may replace it with the one used at
    // the competition's start. Without the team list the present name stands.
    QString jmeno = TeamName(S, Tym);
    if (S.Teams)
        S.Teams->VratJmenoZDoby(Tym, jmeno, CompetitionStartDate(S, Kod));
    return jmeno;
}

void TPrehledSezon::Sestav(int kod, bool JedenRok, int Rok)
{
    Radky.clear();
    Titulek.clear();
    const TSezonaPrehledu ted = NactiSezonuPrehledu(S, kod);
    // Set before any line is built, because PrehledLigy reads it for its heading.
    JeTenis = IsTennisSport(S, ted.sport);
    if (!JedenRok) {
        Titulek = QStringLiteral("Přehled sezón - ") + bezRoku(ted.nazev);
        if (ted.nalezena) {
            ted.jePohar ? PrehledPohar(kod) : PrehledLigy(kod);
            TSezonaPrehledu s = ted;
            // The cap on steps ends the walk even if the predSout links form a ring.
            for (int krok = 0; krok < 200 && s.sezona > 1850; ++krok) {
                int dalsi = s.predSout;
                // Without a stored predecessor the same league and series are looked up one to
                // four years back, nearest first: from 2006 that is 2005, 2004, 2003, 2002. A
                // longer gap ends the overview.
                if (dalsi <= 0) {
                    dalsi = -1;
                    for (int zpet = 1; zpet <= 4 && dalsi <= 0; ++zpet)
                        dalsi = CompetitionSeasonCode(S, s.liga, s.sout, s.sezona - zpet);
                }
                if (dalsi <= 0)
                    break;
                s = NactiSezonuPrehledu(S, dalsi);
                if (!s.nalezena)
                    break;
                s.jePohar ? PrehledPohar(dalsi) : PrehledLigy(dalsi);
            }
        }
    } else if (S.Data) {
        Titulek = QStringLiteral("Přehled - ") + LeagueName(S, ted.liga);
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT \"Kod souteze\" AS K, JePohar, Uroven FROM Souteze WHERE Liga = ? AND Sezona = ? "
                                "ORDER BY MinDatum, \"Kod souteze\""));
        q.setParams({ted.liga, Rok});
        q.open();
        struct TS { int kod, uroven; bool pohar; };
        std::vector<TS> souteze;
        // The rows are gathered first because the levels below need the highest one known and go
        // through the list repeatedly.
        for (; !q.eof(); q.next())
            souteze.push_back({q.field(QStringLiteral("K")).asInt(), q.field(QStringLiteral("Uroven")).asInt(),
                               q.field(QStringLiteral("JePohar")).asBool()});
        int maxUroven = 0;
        // Cups are written during this pass, which puts them ahead of the leagues; leagues only
        // raise the highest level here.
        for (const TS& s : souteze) {
            if (s.pohar)
                PrehledPohar(s.kod);
            else
                maxUroven = std::max(maxUroven, s.uroven);
        }
        // Tennis seasons ignore the level and keep the query's order by first date.
        if (JeTenis) {
            for (const TS& s : souteze)
                if (!s.pohar)
                    PrehledLigy(s.kod);
        } else {
            // One pass more than there are levels: with a highest level of 3 the passes take 1, 2,
            // 3 and then 0. Within a level the order by date is kept.
            for (int uroven = 1; uroven <= maxUroven + 1; ++uroven) {
                const int u = uroven > maxUroven ? 0 : uroven;  // level 0 last
                for (const TS& s : souteze)
                    if (!s.pohar && s.uroven == u)
                        PrehledLigy(s.kod);
            }
        }
    }
}

void TPrehledSezon::PrehledPohar(int Kod)
{
    pridej(QStringLiteral("~") + NactiSezonuPrehledu(S, Kod).nazev);
    VitezAFinalista(Kod);
    NejlepsiStrelecSezony(Kod);
    NejlepsiHraciSezony(Kod);
}

void TPrehledSezon::PrehledLigy(int Kod)
{
    const TSezonaPrehledu s = NactiSezonuPrehledu(S, Kod);
    QString nadpis = QStringLiteral("~") + s.nazev;
    // Tennis headings also carry the surface, if it has a name, and the date of the last match.
    if (JeTenis && S.Data) {
        const QString povrch = S.Data->VratPovrch(s.kPovrch);
        if (!povrch.isEmpty())
            nadpis += QStringLiteral(" (") + povrch + QLatin1Char(')');
        nadpis += QStringLiteral("; ") + kratkeDatum(s.maxDatum);
    }
    pridej(nadpis);
    PoradiLigy(Kod);
    NejlepsiStrelecSezony(Kod);
    NejlepsiHraciSezony(Kod);
}

// Appends the winner and the runner-up and returns whether a line was added, which PoradiLigy uses
// to decide if it still has to list the top places itself.
bool TPrehledSezon::VitezAFinalista(int Kod)
{
    if (!S.Data)
        return false;
    const TSezonaPrehledu s = NactiSezonuPrehledu(S, Kod);
    int vitez = 0, finalista = 0;
    // A season kept without matches has its first two places stored in NaVic; otherwise they are
    // worked out from the matches with Kolo -1.
    if (s.neZapasy) {
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT Tym, Poradi FROM NaVic WHERE Soutez = ? AND Poradi IN (1, 2)"));
        q.setParams({Kod});
        q.open();
        for (; !q.eof(); q.next())
            (q.field(QStringLiteral("Poradi")).asInt() == 1 ? vitez : finalista) = q.field(QStringLiteral("Tym")).asInt();
    } else {
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, GoluHoste FROM Zapasy WHERE Soutez = ? AND Kolo = -1 "
                                "AND Odehrano <> 0 ORDER BY Datum, Cas, KodZapasu"));
        q.setParams({Kod});
        q.open();
        if (q.eof())
            return false;
        // The first match fixes who is A (its home side) and B. Later rows are credited by team,
        // whichever side is at home, and rows of another pair are passed over.
        const int A = q.field(QStringLiteral("KodDom")).asInt(), B = q.field(QStringLiteral("KodHos")).asInt();
        int golyA = 0, golyB = 0, venkuA = 0, venkuB = 0, vyhryA = 0, vyhryB = 0;
        for (; !q.eof(); q.next()) {
            const int d = q.field(QStringLiteral("KodDom")).asInt(), h = q.field(QStringLiteral("KodHos")).asInt();
            const int gd = q.field(QStringLiteral("GoluDomaci")).asInt(), gh = q.field(QStringLiteral("GoluHoste")).asInt();
            if (d == A && h == B) {
                golyA += gd;
                golyB += gh;
                venkuB += gh;
                vyhryA += gd > gh;
                vyhryB += gh > gd;
            } else if (d == B && h == A) {
                golyB += gd;
                golyA += gh;
                venkuA += gh;
                vyhryB += gd > gh;
                vyhryA += gh > gd;
            }
        }
        // Wins decide first, then goals in total, then away goals. If A wins 1:0 at home and loses
        // 1:2 away, wins are 1 to 1 and goals 2 to 2, but A has one away goal and B none, so A is
        // the winner.
        const bool vyhralA = vyhryA > vyhryB
            || (vyhryA == vyhryB && (golyA > golyB || (golyA == golyB && venkuA > venkuB)));
        vitez = vyhralA ? A : B;
        finalista = vyhralA ? B : A;
    }
    bool pridano = false;
    if (vitez > 0) {
        pridej(QStringLiteral("@1. ") + jmenoNaZacatku(Kod, vitez));
        pridano = true;
    }
    if (finalista > 0) {
        pridej(QStringLiteral("!2. ") + jmenoNaZacatku(Kod, finalista));
        pridano = true;
    }
    return pridano;
}

// Reserves a blank line for each place to be shown and then fills the lines by place, so the query
// needs no order.
void TPrehledSezon::PoradiLigy(int Kod)
{
    if (!S.Data)
        return;
    const TSezonaPrehledu s = NactiSezonuPrehledu(S, Kod);
    const int tymu = CompetitionTeamCount(S, Kod);
    // The number of top lines is the promotion places, or the UEFA places if there are none; the
    // bottom takes relegation, or else the play-off places for it.
    int nahore = s.postup > 0 ? s.postup : s.uefa;
    int dole = s.sestup > 0 ? s.sestup : s.baraz;
    // A season with teams shows at least its first place, and its last as well unless it is
    // play-off only.
    if (tymu > 0) {
        nahore = std::max(nahore, 1);
        if (!s.jenPlayOff)
            dole = std::max(dole, 1);
    }
    // The call itself appends the winner and runner-up lines; once they are there, the top places
    // of the table are dropped.
    if (s.playOff && VitezAFinalista(Kod))
        nahore = 0;
    nahore = std::min(nahore, tymu);
    // Keeps the two blocks from overlapping: with 4 teams, 3 top and 2 bottom places, the bottom
    // shrinks to 1.
    dole = std::min(dole, std::max(0, tymu - nahore));
    // Taken after the possible winner lines, since the places are addressed relative to this
    // index.
    const int zacatek = static_cast<int>(Radky.size());
    for (int i = 0; i < nahore + dole; ++i)
        NovyRadek();
    bool doleVyplneno = false;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodTymu, Misto FROM Tymy WHERE Soutez = ?"));
    q.setParams({Kod});
    q.open();
    for (; !q.eof(); q.next()) {
        const int misto = q.field(QStringLiteral("Misto")).asInt(), tym = q.field(QStringLiteral("KodTymu")).asInt();
        if (misto >= 1 && misto <= nahore) {
            Radky[zacatek + misto - 1] = QStringLiteral("@%1. ").arg(misto) + jmenoNaZacatku(Kod, tym);
        } else if (dole > 0 && misto > tymu - dole && misto <= tymu) {
            // With 16 teams, 3 top and 2 bottom lines, place 15 lands at offset 3 + 15 - 14 - 1 =
            // 3, right below the top block, and place 16 at offset 4.
            Radky[zacatek + nahore + misto - (tymu - dole) - 1] = QStringLiteral("#%1. ").arg(misto) + jmenoNaZacatku(Kod, tym);
            doleVyplneno = true;
        }
    }
    // When no team holds a bottom place, for instance because no places are stored, the reserved
    // bottom lines are taken out again. Reserved top lines stay.
    if (!doleVyplneno)
        Radky.erase(Radky.begin() + zacatek + nahore, Radky.begin() + zacatek + nahore + dole);
}

void TPrehledSezon::NejlepsiStrelecSezony(int Kod)
{
    if (!S.Data)
        return;
    int golu = 0;
    const int hrac = S.Data->NejStrelec(Kod, golu);
    if (hrac > 0)
        pridej(QStringLiteral("Nejlepší střelec: %1x ").arg(golu) + S.Data->VratHrace(hrac, true));
}

// For each players table of the season the values are summed per player, the best sum is found,
// and all players who reached it share one line.
void TPrehledSezon::NejlepsiHraciSezony(int Kod)
{
    if (!S.Data)
        return;
    zdb::Query t(&S.Data->DBZon);
    t.setSql(QStringLiteral("SELECT SKod, Co FROM STabHrac WHERE Soutez = ? AND SKod BETWEEN 1 AND 32000 "
                            "ORDER BY Soutez, Ceho, Co"));
    t.setParams({Kod});
    t.open();
    for (; !t.eof(); t.next()) {
        const int skod = t.field(QStringLiteral("SKod")).asInt(), co = t.field(QStringLiteral("Co")).asInt();
        // The buffer is a member reused for each table, so the previous table's sums must go
        // first.
        hraci_.EmptyTable();
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT Hrac, Tym, Kolik FROM TabHrac WHERE Co = ? AND Zapas >= -1 AND Hrac >= 1 "
                                "ORDER BY Co, Zapas, Tym, Hrac"));
        q.setParams({skod});
        q.open();
        for (; !q.eof(); q.next()) {
            const int hrac = q.field(QStringLiteral("Hrac")).asInt();
            // Leaves the buffer on the player's record, found or newly added, so that the lines
            // below add to it. The last row read decides the team shown.
            if (!hraci_.FindKey({hrac})) {
                hraci_.Append();
                hraci_.Kod = hrac;
                hraci_.Post();
            }
            hraci_.Pocet += q.field(QStringLiteral("Kolik")).asFloat();
            hraci_.Tym = q.field(QStringLiteral("Tym")).asInt();
            hraci_.Post();
        }
        if (hraci_.RecordCount() == 0)
            continue;
        bool zlomky = false;
        const bool vzestupne = S.Data->VratVzestHodnoceni(co);
        // Where a lower value is better the search starts from a huge number, otherwise from 0. In
        // the latter case, if all sums are negative nobody equals 0 and the table gets no line.
        double nej = vzestupne ? 2147483647.0 : 0.0;
        for (hraci_.First(); !hraci_.Eof(); hraci_.Next()) {
            // A single sum that is not whole switches the line to two decimals, even if the best
            // sum is whole.
            zlomky = zlomky || std::fabs(hraci_.Pocet - std::nearbyint(hraci_.Pocet)) > 0.001;
            if (vzestupne ? hraci_.Pocet < nej : hraci_.Pocet > nej)
                nej = hraci_.Pocet;
        }
        QString radek = S.Data->VratNazevHodnoceni(co) + QStringLiteral(": ");
        bool prvni = true;
        for (hraci_.First(); !hraci_.Eof(); hraci_.Next()) {
            // Exact comparison works here because nej was copied from one of these sums or is the
            // starting value.
            if (hraci_.Pocet != nej)
                continue;
            if (prvni)
                radek += zlomky ? ztext::formatFloat(QStringLiteral("0.00"), nej) + QStringLiteral("  ")
                                : QString::number(std::llround(nej)) + QStringLiteral("x ");
            else
                radek += QStringLiteral("; ");
            prvni = false;
            radek += S.Data->VratHrace(hraci_.Kod, true);
            if (hraci_.Tym >= 1)
                radek += QStringLiteral(" (") + jmenoNaZacatku(Kod, hraci_.Tym) + QLatin1Char(')');
        }
        if (!prvni)
            pridej(radek);
    }
    hraci_.EmptyTable();
}
