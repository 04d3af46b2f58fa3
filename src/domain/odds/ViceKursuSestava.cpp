/*
 * Gathers all that the detail pane shows about one match into a single TSestavaZapasu.
 * NactiSestavu finds the match row, reads its season, and then builds tiles, player lines,
 * caption, title and the part below them in that order. Names, goals and part scores are turned to
 * the side of the asking team, while the tiles and player lines keep the match's own home and
 * away. A match counts as played only if its day also passes the as-of date test, so later results
 * stay hidden. The Session is shared state here: its goal buffer is filled, and its part count is
 * read after the match format is decoded.
 */
#include "domain/odds/ViceKursuSestava.h"

#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/NastaveniTipu.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/Seznamy.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/UvodniGoly.h"
#include "store/WebText.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"

#include <cmath>
#include <map>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int zaokrouhli(double v) { return int(std::nearbyint(v)); }

// Player statistics of one call: players in the order first seen, kinds likewise.
struct THrac {
    int Kod = 0;
    bool Domaci = false;
    std::map<int, double> Hodnoty;   // kind position -> value
};

// A position of -1 in minut, strel or obdr means that the kind did not occur. Without players the
// result stays empty, headings included.
TStatistikyHracu statistikyHracu(TData& d, const std::vector<THrac>& hraci, const QStringList& druhy, int minut,
                                 int strel, int obdr)
{
    TStatistikyHracu s;
    s.Hracu = int(hraci.size());
    if (hraci.empty())
        return s;
    // Only the first four kinds get a column. The percentage below still works when shots or goals
    // against lie beyond them, since it reads the full value map.
    const int k = std::min<int>(int(druhy.size()), 4);
    for (int i = 0; i < k; ++i)
        s.Sekce << druhy[i];
    const bool procenta = strel >= 0 && obdr >= 0;
    if (procenta)
        s.Sekce << QStringLiteral("%");
    auto radek = [&](const THrac& h) {
        QString t = d.VratHrace(h.Kod, false);
        for (int i = 0; i < k; ++i) {
            const auto it = h.Hodnoty.find(i);
            // A player without a value of this kind shows 0, so the columns stay aligned.
            const double v = it == h.Hodnoty.end() ? 0 : it->second;
            t += QLatin1Char('@') + (i == minut ? MinutyHrace(v) : QString::number(zaokrouhli(v)));
        }
        if (procenta) {
            const auto st = h.Hodnoty.find(strel), ob = h.Hodnoty.find(obdr);
            const double vs = st == h.Hodnoty.end() ? 0 : st->second;
            const double vo = ob == h.Hodnoty.end() ? 0 : ob->second;
            // Share of shots stopped: 20 shots and 3 goals against give 100 - 300 / 20 = 85,
            // written "85%". A player without shots gets no field at all, which also avoids
            // dividing by zero.
            if (vs > 0.5)
                t += QLatin1Char('@') + QString::number(zaokrouhli(100 - vo * 100 / vs)) + QLatin1Char('%');
        }
        return t;
    };
    for (bool domaci : {true, false}) {
        // The separator line is added even when one side has no players, so a reader can split the
        // list at it.
        if (!domaci)
            s.Radky << QString();
        for (const THrac& h : hraci) {
            if (h.Domaci == domaci)
                s.Radky << radek(h);
        }
    }
    return s;
}

// Sorts each statistic kind of the season into a tile (team values) or a column of the player
// list. The tiles go straight into v; the player data goes back through the reference arguments.
void statistikySezony(Session& S, TSestavaZapasu& v, std::vector<THrac>& hraci, QStringList& druhy, int& minut,
                      int& strel, int& obdr)
{
    TData& d = *S.Data;
    zdb::Query sezona(&d.DBZon);
    sezona.setSql(QStringLiteral("SELECT Co, SKod FROM STabHrac WHERE Soutez = ? ORDER BY Soutez, Ceho, Co"));
    sezona.setParams({v.Soutez});
    sezona.open();
    zdb::Query radky(&d.DBZon);
    radky.setSql(QStringLiteral("SELECT Hrac, Tym, Kolik FROM TabHrac WHERE Co = ? AND Zapas = ? AND Tym >= 0 "
                                "ORDER BY Tym, Hrac"));
    std::vector<int> kody;   // kind code of each kind position
    for (; !sezona.eof(); sezona.next()) {
        const int co = sezona.field(QStringLiteral("Co")).asInt();
        // One query object serves all the kinds, so it is closed before it gets new parameters.
        radky.close();
        radky.setParams({sezona.field(QStringLiteral("SKod")).asInt(), v.Zapas});
        radky.open();
        if (radky.eof())
            continue;
        // The first row decides for the whole kind. Within a team the ordering puts player -1,
        // which carries the team's own value, ahead of the positive player codes.
        if (radky.field(QStringLiteral("Hrac")).asInt() == -1) {
            TDlazdice t;
            t.Kod = co;
            t.Levy = d.VratZkratkuHodnoceni(co) + CRLF;
            // At most two rows are taken, one for each side. With no away row the right text keeps
            // its default "-".
            for (int strana = 0; strana < 2 && !radky.eof(); ++strana, radky.next()) {
                if (radky.field(QStringLiteral("Hrac")).asInt() != -1)
                    break;
                const QString hodnota = QString::number(zaokrouhli(radky.field(QStringLiteral("Kolik")).asFloat()));
                if (radky.field(QStringLiteral("Tym")).asInt() == v.KodDom)
                    t.Levy += hodnota;
                else
                    t.Pravy = hodnota;
            }
            v.Dlazdice.push_back(t);
            const size_t n = v.Dlazdice.size();
            // Puts kind 1230 ahead of 1229 when they arrive next to each other. Tiles made from
            // cards and goals have kind 0, so the swap cannot touch them.
            if (n >= 2 && v.Dlazdice[n - 1].Kod == 1230 && v.Dlazdice[n - 2].Kod == 1229)
                std::swap(v.Dlazdice[n - 1], v.Dlazdice[n - 2]);
            continue;
        }
        int druh = -1;
        for (; !radky.eof(); radky.next()) {
            const int hrac = radky.field(QStringLiteral("Hrac")).asInt();
            if (hrac == -1)
                continue;
            // Players are matched by code alone, so the side found at first sight holds for all
            // the later kinds.
            auto h = std::find_if(hraci.begin(), hraci.end(), [hrac](const THrac& x) { return x.Kod == hrac; });
            if (h == hraci.end()) {
                hraci.push_back({hrac, radky.field(QStringLiteral("Tym")).asInt() == v.KodDom, {}});
                h = hraci.end() - 1;
            }
            // The position is given out at the first real player, so a kind that has only team
            // rows takes no column. The name tests then remember which positions need special
            // treatment.
            if (druh < 0) {
                const auto it = std::find(kody.begin(), kody.end(), co);
                if (it != kody.end()) {
                    druh = int(it - kody.begin());
                } else {
                    druh = int(kody.size());
                    kody.push_back(co);
                    const QString jmeno = KeepText(d.VratZkratkuHodnoceni(co));
                    druhy << jmeno;
                    if (jmeno.contains(QLatin1String("Minut")))
                        minut = druh;
                    else if (jmeno.contains(QStringLiteral("Střel")))
                        strel = druh;
                    else if (jmeno.contains(QLatin1String("Obdr")))
                        obdr = druh;
                }
            }
            // A second row of the same player and kind replaces the first; values are not added
            // up.
            h->Hodnoty[druh] = radky.field(QStringLiteral("Kolik")).asFloat();
        }
    }
}

QString zkratka(int pocet, const char* text)
{
    // With " (ŽK\r\n" and 3 the text becomes " ŽK\r\n3": the number is appended and the first
    // bracket is dropped.
    QString t = QString::fromUtf8(text) + QString::number(pocet);
    const int z = t.indexOf(QLatin1Char('('));
    if (z >= 0)
        t.remove(z, 1);
    return t;
}

}  // namespace

QString TDlazdice::text() const
{
    // A label that ends in a line break still gets the separator, because only a blank at the end
    // suppresses it.
    if (!Levy.isEmpty() && Levy.back() != QLatin1Char(' ') && !Pravy.isEmpty())
        return Levy + QStringLiteral(" : ") + Pravy;
    return Levy + Pravy;
}

QString MinutyHrace(double v)
{
    const double cele = std::floor(v);
    int setiny = zaokrouhli((v - cele) * 100);
    int minuty = int(cele);
    // Rounding can fill up the minute: 12.999 gives 100 hundredths, which become "13:00" and not
    // "12:100".
    if (setiny >= 100) {
        ++minuty;
        setiny -= 100;
    }
    return QString::number(minuty) + QLatin1Char(':') + QStringLiteral("%1").arg(setiny, 2, 10, QLatin1Char('0'));
}

QString TextWebTipu(Session& S, int zapas)
{
    // This line is an extra of the pane, so a database error must not stop the rest from being
    // shown.
    try {
        if (!S.Data || !S.Data->Connected())
            return {};
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT Q1, Q10, Q0, Q02, Q2 FROM TipyWeb WHERE Z = ? AND T = 1 LIMIT 1"));
        q.setParams({zapas});
        q.open();
        if (q.eof())
            return {};
        auto n = [&](const char* pole) { return q.field(QString::fromLatin1(pole)).asString(); };
        // The leading x closes the count before it, so counts 5 and 2 read "1 - 5x     10 - 2x"
        // and the last one gets its own x.
        const QString mezera = QStringLiteral("x     ");
        return QStringLiteral("1 - ") + n("Q1") + mezera + QStringLiteral("10 - ") + n("Q10") + mezera +
               QStringLiteral("0 - ") + n("Q0") + mezera + QStringLiteral("02 - ") + n("Q02") + mezera +
               QStringLiteral("2 - ") + n("Q2") + QLatin1Char('x');
    } catch (...) {
        return {};
    }
}

TSestavaZapasu NactiSestavu(Session& S, int zapas, int domT)
{
    TSestavaZapasu v;
    if (!S.Data || !S.Data->Connected() || zapas <= 0)
        return v;
    TData& d = *S.Data;
    zdb::Table z(&d.DBZon, QStringLiteral("Zapasy"));
    UseMatchTableOfSport(S, z, 300);
    if (!z.active())
        z.open();
    z.setIndexName(QStringLiteral("IKod"));
    bool nalezen = z.findKey({zapas});
    // The second match table is tried only when tennis is kept apart. The index has to be chosen
    // again because z now stands on another table.
    if (!nalezen && S.Choice.TenisSamost) {
        UseMatchTableOfSport(S, z, 303);
        if (!z.active())
            z.open();
        z.setIndexName(QStringLiteral("IKod"));
        nalezen = z.findKey({zapas});
    }
    if (!nalezen)
        return v;
    v.Nalezen = true;
    v.Zapas = zapas;
    v.KodDom = z.field(QStringLiteral("KodDom")).asInt();
    v.KodHos = z.field(QStringLiteral("KodHos")).asInt();
    v.Soutez = z.field(QStringLiteral("Soutez")).asInt();
    v.Kolo = z.field(QStringLiteral("Kolo")).asInt();
    v.Datum = z.field(QStringLiteral("Datum")).asFloat();
    const bool playOff = z.field(QStringLiteral("PlayOff")).asBool();
    const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
    const bool hrano = z.field(QStringLiteral("Odehrano")).asBool();
    // A negative first byte is taken as 0, that is, no special ending of the match.
    const int vysledek = z.field(QStringLiteral("Vysledek")).firstByte() < 0 ? 0 : z.field(QStringLiteral("Vysledek")).firstByte();
    const int det = z.field(QStringLiteral("Det")).asInt();
    const QByteArray koment = z.field(QStringLiteral("Koment")).asBytes();
    // Only the away team's code turns the view round; any other domT shows the match from the home
    // side.
    v.Obraceno = v.KodHos == domT;
    const bool predDnem = IsBeforeAsOfDate(S, v.Datum);

    // The season.
    int coZadat = 0, jeKval = 0, tipovani = 0, povrch = 0;
    bool prodlouzeni = false;
    {
        zdb::Query s(&d.DBZon);
        s.setSql(QStringLiteral("SELECT * FROM Souteze WHERE \"Kod souteze\" = ?"));
        s.setParams({v.Soutez});
        s.open();
        if (!s.eof()) {
            v.Sport = s.field(QStringLiteral("KodSport")).asInt();
            coZadat = s.field(QStringLiteral("CoZadat")).asInt();
            jeKval = s.field(QStringLiteral("JeKval")).asInt();
            tipovani = s.field(QStringLiteral("Tipovani")).asInt();
            povrch = s.field(QStringLiteral("KPovrch")).asInt();
            prodlouzeni = s.field(QStringLiteral("Prodlouzeni")).asBool();
        }
    }
    const bool tenis = IsTennisSport(S, v.Sport);

    // Tiles: cards, power-play and short-handed goals, then the season's team statistics.
    int dzk = 0, hzk = 0, dck = 0, hck = 0;
    d.ZapasZKCK(zapas, v.KodDom, v.KodHos, dzk, hzk, dck, hck);
    // A tile appears only if at least one side has a count, so 0 and 0 leaves no tile.
    auto dlazdice = [&](int dom, int hos, const QString& levy, TDlazdice::Barva barva) {
        if (dom + hos <= 0)
            return;
        TDlazdice t;
        t.Levy = levy;
        t.Pravy = QString::number(hos);
        t.Barva_ = barva;
        v.Dlazdice.push_back(t);
    };
    dlazdice(dzk, hzk, zkratka(dzk, " (ŽK\r\n"), TDlazdice::Zluta);
    dlazdice(dck, hck, zkratka(dck, " (ČK\r\n"), TDlazdice::Cervena);
    int dPres = 0, hPres = 0, dOsl = 0, hOsl = 0;
    ZapasPresilOslab(S, zapas, v.KodDom, v.KodHos, dPres, hPres, dOsl, hOsl);
    dlazdice(dPres, hPres, QStringLiteral("G Přesil\r\n") + QString::number(dPres), TDlazdice::Bila);
    dlazdice(dOsl, hOsl, QStringLiteral("G Oslab\r\n") + QString::number(dOsl), TDlazdice::Bila);
    std::vector<THrac> hraci;
    QStringList druhy;
    int minut = -1, strel = -1, obdr = -1;
    statistikySezony(S, v, hraci, druhy, minut, strel, obdr);
    v.Hraci = statistikyHracu(d, hraci, druhy, minut, strel, obdr);

    // Caption, sides and title.
    TDetZapas dz;
    d.ZiskejDetZapasu(det, dz);
    const QString detText = d.VratTXTDetZapasu(dz);
    int y = 0, m = 0, den = 0;
    ztext::decodeDate(std::floor(v.Datum), y, m, den);
    // The year is cut to two digits with a leading zero: 5 March 2009 gives "5.3.09".
    v.Caption = QStringLiteral("%1.%2.%3").arg(den).arg(m).arg(y % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(", ") +
                CompetitionName(S, v.Soutez);
    const QString kolo = RoundCaption(v.Kolo, playOff, 0);
    if (!kolo.isEmpty())
        v.Caption += QStringLiteral(", ") + kolo;
    if (tenis)
        v.Caption += QStringLiteral(" (") + d.VratZPovrchu(povrch) + QLatin1Char(')');
    GoToCompetition(S, v.Soutez);
    auto jmeno = [&](int kod) { return S.Teams ? S.Teams->VratJmenoTymuSout(v.Soutez, kod) : TeamName(S, kod); };
    v.Domaci = jmeno(v.Obraceno ? v.KodHos : v.KodDom);
    v.Hoste = jmeno(v.Obraceno ? v.KodDom : v.KodHos);
    // Swapped together with the names above, otherwise the score would belong to the wrong team.
    v.SkD = v.Obraceno ? gh : gd;
    v.SkH = v.Obraceno ? gd : gh;
    v.PProdl = AfterExtraTime(vysledek) || OnPenalties(vysledek);
    v.Odehrano = hrano && predDnem;
    const QString pp = d.VratVyslPP(zapas);
    // A stored text for the extra-time result replaces the general marks instead of joining them.
    const QString pripona = !pp.isEmpty() ? QStringLiteral(" (") + pp + QLatin1Char(')')
                                          : ExtraTimeMark(AfterExtraTime(vysledek)) + PenaltiesMark(OnPenalties(vysledek));
    v.Titulek = v.Domaci + QStringLiteral(" - ") + v.Hoste + QLatin1Char(' ');
    if (v.Odehrano)
        v.Titulek += QStringLiteral("%1:%2").arg(v.SkD).arg(v.SkH) + pripona;

    NactiNastaveniTipu(S, v.Sport, tipovani);
    // Has to run before the part scores, since the loop below takes its limit from
    // S.CurrentPartCount.
    DecodeMatchFormat(S, jeKval);
    if (v.Odehrano && (EntryHasPartResults(coZadat) || (EntryHasScorers(coZadat) && !tenis))) {
        QStringList casti;
        for (int c = 1; c <= S.CurrentPartCount; ++c) {
            int cd = 0, ch = 0;
            // A part with 255 on either side is left out of the list, while 254 is shown as "X".
            if (!MatchPartScore(S, zapas, c, gd, cd, ch, gh) || cd == 255 || ch == 255)
                continue;
            auto t = [](int x) { return x == 254 ? QStringLiteral("X") : QString::number(x); };
            casti << (v.Obraceno ? t(ch) + QLatin1Char(':') + t(cd) : t(cd) + QLatin1Char(':') + t(ch));
        }
        if (!casti.isEmpty())
            v.Titulek += QStringLiteral(" (") + casti.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (!detText.isEmpty())
        v.Titulek += QStringLiteral(" /") + detText + QLatin1Char('/');

    v.Sestavy = hrano && EntryHasLineups(coZadat) && !tenis && predDnem;

    // Attendance and referees.
    const int divaku = EntryHasAttendance(coZadat) ? MatchAttendance(S, zapas) : 0;
    QString rozhodci;
    if (EntryHasReferees(coZadat)) {
        QString hlavni, asistenti, delegat;
        if (MatchOfficialsText(S, zapas, true, false, hlavni, asistenti, delegat))
            rozhodci = hlavni + delegat + asistenti;
    }
    if (divaku > 0 || !rozhodci.isEmpty()) {
        v.PDole = QStringLiteral("Diváků: ");
        if (divaku > 0)
            v.PDole += QString::number(divaku);
        if (divaku > 0 && !rozhodci.isEmpty())
            v.PDole += QStringLiteral(",  ");
        if (!rozhodci.isEmpty()) {
            // Drops the attendance label again, so a match with referees but no attendance starts
            // with the referees.
            if (divaku <= 0)
                v.PDole.clear();
            v.PDole += QStringLiteral("Rozhodčí") + QStringLiteral(": ") + rozhodci;
        }
    }

    // Goal events, else the result line.
    if (hrano && EntryHasScorers(coZadat) && !tenis && predDnem) {
        // The date and sides are set before NactiStrelce fills the buffer, and the sides are those
        // of the window, not of the match row.
        S.Goals.Datum = v.Datum;
        S.Goals.KodDom = v.Obraceno ? v.KodHos : v.KodDom;
        S.Goals.KodHos = v.Obraceno ? v.KodDom : v.KodHos;
        NactiStrelce(S, zapas);
        // Empty goal lists are fine for a 0:0 match. With any other score they mean that no events
        // were entered, and the flag stays false.
        v.Strelci = !(S.Goals.Goly[0].empty() && S.Goals.Goly[1].empty() && gd + gh != 0);
    } else {
        QString sety = SetScoresText(koment, v.Sport);
        if (v.Obraceno)
            sety = SwapScoreNumbers(sety);
        // The entry form is offered once the day has come and no result counts yet. A played match
        // and a future one both show the set text.
        if (!(hrano && predDnem) && Today() >= std::floor(v.Datum)) {
            v.Zadani = true;
            v.Prodlouzeni = prodlouzeni;
        } else {
            v.Soup = sety;
        }
    }
    v.WTipy = TextWebTipu(S, zapas);
    return v;
}
