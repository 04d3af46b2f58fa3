// The data module's steps from a match to its neighbours: a team's previous and next match,
// both teams' last matches, the last mutual match, and the cards of a match.
#include "store/DataVse.h"

#include "store/DataFields.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "platform/text/Clock.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDate>
#include <cmath>

using namespace datafields;

namespace {

// "P" after extra time, "NP" on penalties.
QString extraMarks(int vysledek)
{
    // Penalties are asked about first, so a result that answers yes to both tests gets the
    // penalties mark.
    if (OnPenalties(vysledek))
        return PenaltiesMark(true);
    return ExtraTimeMark(AfterExtraTime(vysledek));
}

// A team's match on one side (index IDom or IHos), found from the team's rows in date order.
struct TKandidat {
    // When je is false the other fields hold no match, and kod is -1.
    bool je = false;
    double datum = 0;
    int kod = -1;
};

// Finds the team's last match on a day before datum. The index must hold the team first and the
// date second.
TKandidat lastBefore(zdb::Table& t, const QString& index, const QString& teamField, int tym, int datum)
{
    TKandidat k;
    t.use(index);
    // Seeks the place just behind the team's rows and steps back one: for team 7 it looks for 8.
    // At the end of the table there is no later team, so the last row is the one to start from.
    t.findNearest({tym + 1});
    if (t.eof())
        t.last();
    else
        t.prior();
    // Passes over matches on the day itself or later; a match on the same day isn't a previous
    // one.
    while (t.hasRow() && !t.bof() && intOf(t, teamField) == tym && dayOf(t) >= datum)
        t.prior();
    // The loop may have stopped on another team's row or at the start of the table, so the row is
    // checked once more.
    if (t.hasRow() && intOf(t, teamField) == tym && dayOf(t) < datum)
        k = {true, dayOf(t), intOf(t, fKodZapasu)};
    return k;
}

TKandidat firstAfter(zdb::Table& t, const QString& index, const QString& teamField, int tym, int datum)
{
    TKandidat k;
    t.use(index);
    // The key starts at the following day, so the row found is already the nearest later match,
    // provided it still belongs to the team.
    t.findNearest({tym, datum + 1});
    if (!t.eof() && intOf(t, teamField) == tym)
        k = {true, dayOf(t), intOf(t, fKodZapasu)};
    return k;
}

}  // namespace

// Takes the nearest earlier match from the home side and from the away side and returns the code
// of the later one. On equal days the home match wins; -1 means that the team has none.
int TData::PredchoziZapas(int Tym, int Datum)
{
    zdb::Table& t = TabZap;
    const TKandidat d = lastBefore(t, QStringLiteral("IDom"), fKodDom, Tym, Datum);
    const TKandidat h = lastBefore(t, QStringLiteral("IHos"), fKodHos, Tym, Datum);
    // Sets the index back, as both searches switched the shared table to their own.
    t.setIndexName(QString());
    if (h.je && (!d.je || h.datum > d.datum))
        return h.kod;
    return d.je ? d.kod : -1;
}

// Mirrors PredchoziZapas: of the two candidates the earlier one wins, the home match on equal
// days, and -1 means none.
int TData::DalsiZapas(int Tym, int Datum)
{
    zdb::Table& t = TabZap;
    const TKandidat d = firstAfter(t, QStringLiteral("IDom"), fKodDom, Tym, Datum);
    const TKandidat h = firstAfter(t, QStringLiteral("IHos"), fKodHos, Tym, Datum);
    t.setIndexName(QString());
    if (h.je && (!d.je || h.datum < d.datum))
        return h.kod;
    return d.je ? d.kod : -1;
}

// Both texts start empty and stay so when the match isn't found. TabZapasy is left on whichever
// row the second walk ended.
void TData::VratPosl3Zapasy(int KodZap, QString& MinD, QString& MinH)
{
    MinD.clear();
    MinH.clear();
    if (!JdiNaZapas(KodZap))
        return;
    zdb::Table& t = TabZapasy;
    // Matches 50 or more days older than this one aren't listed.
    const double mez = t.field(fDatum).asFloat() - 50;
    const int dom = intOf(t, fKodDom), hos = intOf(t, fKodHos);

    // Whether the side played on matters. Tennis, or a competition without Prostredi, switches it
    // off, and matches on either side are then taken.
    bool prostredi = true;
    int serie = 0;
    const bool maSerie = S.Settings.BublSoutez;
    if (GoToCompetition(S, intOf(t, fSoutez))) {
        const bool tenis = IsTennisSport(S, Souteze.field(QStringLiteral("KodSport")).asInt());
        if ((S.Settings.BublDV || S.Settings.BublSoutez)
            && (tenis || !Souteze.field(QStringLiteral("Prostredi")).asBool()))
            prostredi = false;
        // A series of 0 turns the series filter off below, which is how tennis escapes it.
        serie = tenis ? 0 : Souteze.field(QStringLiteral("Sout")).asInt();
    }
    const bool jenSvaStrana = S.Settings.BublDV && prostredi;
    const bool filtrSerie = maSerie && serie != 0;

    const auto collect = [&](int tym, bool domaci, QString& text) {
        // The walk moves the cursor of TabZapasy, so each team has to start again from the match
        // itself.
        if (!JdiNaZapas(KodZap))
            return;
        int pocet = 0;
        while (pocet < S.Settings.BublZap) {
            // Steps back before looking, so the match itself isn't listed. Stopping at the first
            // row that is too old relies on the rows being in date order.
            t.prior();
            if (t.bof() || !t.hasRow() || t.field(fDatum).asFloat() <= mez)
                break;
            if (!t.field(fOdehrano).asBool())
                continue;
            const int kd = intOf(t, fKodDom), kh = intOf(t, fKodHos);
            // Same side as in the coming match, or the opposite one; the opposite side is accepted
            // unless the setting limits the list to one side.
            const bool svuj = domaci ? kd == tym : kh == tym;
            const bool cizi = domaci ? kh == tym : kd == tym;
            if (!(svuj || (!jenSvaStrana && cizi)))
                continue;
            const int kodZapasu = intOf(t, fKodZapasu);
            if (filtrSerie) {
                const int soutez = intOf(t, fSoutez);
                // This moves Souteze to the competition of the listed match, which is why the
                // series of the starting match was read beforehand.
                if (!GoToCompetition(S, soutez) || Souteze.field(QStringLiteral("Sout")).asInt() != serie)
                    continue;
            }
            const QDate d = ztext::dateFromDayNumber(t.field(fDatum).asFloat());
            const int gd = intOf(t, fGoluDomaci), gh = intOf(t, fGoluHoste);
            // The first line gets a blank line before it to set the list off from the text it is
            // appended to.
            QString radek = pocet == 0 ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
            radek += QStringLiteral("%1.%2. ").arg(d.day()).arg(d.month()) + TeamName(S, kd)
                + QStringLiteral(" - ") + TeamName(S, kh) + QStringLiteral(" %1:%2").arg(gd).arg(gh)
                + extraMarks(PackedByte(t.field(fVysledek)));
            int casti[24];
            // Parts of the home team start at index 0 and those of the away team at 12, so this is
            // the score of the first part. A negative value means there is none.
            if (ReadPartScores(S, kodZapasu, casti) && casti[0] >= 0 && casti[12] >= 0)
                radek += QStringLiteral(" (%1:%2)").arg(casti[0]).arg(casti[12]);
            text += radek;
            ++pocet;
        }
    };
    collect(dom, true, MinD);
    collect(hos, false, MinH);
}

// Returns 1 when Dom won, 2 when Hos won, 0 for a draw or a late decision and -1 when nothing
// fits. Doma 1 looks just at matches at Dom's ground, 2 at those at Hos's, 0 at both. GD and GH
// stay in the order of the match found and aren't turned towards Dom.
int TData::NajdiPosledniSpolu(int Dom, int Hos, int Soutez, int InfoSoutez, int Doma, double Datum, double Cas,
                              int& GD, int& GH, int& KodZap)
{
    KodZap = 0;
    const auto casDne = [](double c) { return c - std::floor(c); };
    // The day and the time of day as one number, so that an earlier match on the same day counts
    // too.
    const double ted = Datum + casDne(Cas);
    double nejstarsi = 3650;
    // Outside the text request the search goes back six filter spans from the start of the offer:
    // a span of 30 days gives 180.
    if (!ChciTXT && S.Navigator.OdDNabidky && S.Navigator.ZaKolikDnuFiltru)
        nejstarsi = S.Navigator.OdDNabidky() - 6.0 * S.Navigator.ZaKolikDnuFiltru();
    zdb::Table& t = TabZapISP;
    UseMatchTableOfCompetition(S, t, InfoSoutez);
    t.use(QStringLiteral("ISp"));

    const auto hodi = [&](bool zaznam) {
        // The small margin, under a second, keeps a match at the very same time from counting as
        // earlier. A Soutez of 0 accepts any competition.
        return zaznam && dayOf(t) + casDne(t.field(fCas).asFloat()) + 0.00001 < ted && t.field(fOdehrano).asBool()
            && (Soutez == 0 || intOf(t, fSoutez) == Soutez);
    };
    // The last fitting match of the pairing (a at home, b away); false when none.
    const auto hledej = [&](int a, int b) {
        const auto dvojice = [&] { return t.hasRow() && intOf(t, fKodDom) == a && intOf(t, fKodHos) == b; };
        // Seeks behind the pairing and steps back onto its last row, then walks towards older
        // matches until one fits or the limit is passed.
        t.findNearest({a, b + 1});
        if (t.eof())
            t.last();
        else if (!dvojice())
            t.prior();
        while (dvojice() && !t.bof() && !hodi(true) && t.field(fDatum).asFloat() >= nejstarsi)
            t.prior();
        // hodi gets the result of dvojice first, so a row outside the pairing is refused before
        // its fields are read.
        return hodi(dvojice()) && t.field(fDatum).asFloat() >= nejstarsi;
    };
    // The result of the current row: 1 home won, 2 away won, 0 drawn or decided late.
    const auto vysledek = [&] {
        const int gd = intOf(t, fGoluDomaci), gh = intOf(t, fGoluHoste);
        const int r = PackedByte(t.field(fVysledek));
        if (gd == gh || AfterExtraTime(r) || OnPenalties(r))
            return 0;
        return gd > gh ? 1 : 2;
    };

    int odpoved = -1;
    double datumPrvni = 0;
    if (Doma == 0 || Doma == 1) {
        if (hledej(Dom, Hos)) {
            odpoved = vysledek();
            GD = intOf(t, fGoluDomaci);
            GH = intOf(t, fGoluHoste);
            KodZap = intOf(t, fKodZapasu);
            datumPrvni = dayOf(t);
        }
        // The reversed pairing isn't wanted, so the answer stands even when it is -1.
        if (Doma == 1)
            return odpoved;
    }
    // With both grounds allowed, the reversed match replaces the first one just when it was played
    // on a later day.
    if (hledej(Hos, Dom) && (Doma == 2 || odpoved == -1 || dayOf(t) > datumPrvni)) {
        const int v = vysledek();
        // The winner is turned to Dom's view: if Hos won 2:1 at home, vysledek gives 1 and the
        // answer is 2, while GD and GH stay 2 and 1.
        odpoved = v == 1 ? 2 : v == 2 ? 1 : 0;
        GD = intOf(t, fGoluDomaci);
        GH = intOf(t, fGoluHoste);
        KodZap = intOf(t, fKodZapasu);
    }
    return odpoved;
}

QString TData::VratTXTPoslSpolu(int Dom, int Hos, int Soutez, int Doma, double Datum, double Cas, bool ProUvodni,
                                int& KodZap)
{
    // Holds ChciTXT set while the text is made, so NajdiPosledniSpolu leaves out the limit from
    // the navigator. The destructor clears the flag on each return and on an exception.
    struct TChciTXT {
        bool& f;
        explicit TChciTXT(bool& flag) : f(flag) { f = true; }
        ~TChciTXT() { f = false; }
    } chci(ChciTXT);

    UseMatchTableOfCompetition(S, TabZapISP, Soutez);
    int gd = 0, gh = 0;
    // The competition filter is 0, so a meeting in any competition of the chosen table will do;
    // Soutez merely selects the table.
    if (NajdiPosledniSpolu(Dom, Hos, 0, Soutez, Doma, Datum, Cas, gd, gh, KodZap) == -1 || !JdiNaZapas(KodZap))
        return QString();
    zdb::Table& t = TabZapasy;
    const QDate d = ztext::dateFromDayNumber(t.field(fDatum).asFloat());
    const int kd = intOf(t, fKodDom);
    // Read again from TabZapasy, where JdiNaZapas has just found the match.
    gd = intOf(t, fGoluDomaci);
    gh = intOf(t, fGoluHoste);
    const QString znacky = extraMarks(PackedByte(t.field(fVysledek)));
    const int soutez = intOf(t, fSoutez);
    // This form names both teams, so the score can stay in the order of the match.
    if (!ProUvodni) {
        return d.toString(QStringLiteral("d.M.yy")) + QLatin1Char(' ') + TeamName(S, kd) + QLatin1Char('-')
            + TeamName(S, intOf(t, fKodHos)) + QStringLiteral(" %1:%2").arg(gd).arg(gh) + znacky
            + QStringLiteral(" (") + CompetitionName(S, soutez) + QLatin1Char(')');
    }
    // The short form names no teams, so it is turned to Dom's view: a 3:1 won by Hos at home is
    // shown as 1:3.
    const bool otoceno = kd != Dom;
    const int zaDom = otoceno ? gh : gd, zaHos = otoceno ? gd : gh;
    QString text = d.toString(QStringLiteral("d.M.yyyy")) + QStringLiteral(" %1:%2").arg(zaDom).arg(zaHos) + znacky;
    const int sport = CompetitionSport(S, soutez);
    if (SportHasSets(S, sport)) {
        QString sety = SetScoresText(t.field(QStringLiteral("Koment")), sport);
        if (otoceno)
            sety = SwapScoreNumbers(sety);
        if (!sety.isEmpty())
            text += QStringLiteral(" (") + sety + QLatin1Char(')');
        return text;
    }
    int casti = 0;
    if (GoToSport(S, sport)) {
        casti = TabSporty.field(QStringLiteral("Casti")).asInt();
        // Sport 305 without a number of parts is read as having ten.
        if (casti == 0 && sport == 305)
            casti = 10;
        S.CurrentPartCount = static_cast<uint8_t>(casti);
        S.CurrentPartMinutes = static_cast<uint8_t>(TabSporty.field(QStringLiteral("Doba")).asInt());
    }
    int skore[24];
    ReadPartScores(S, KodZap, skore);
    QStringList kusy;
    for (int i = 0; i < casti && i < 12; ++i) {
        const int h = skore[i], a = skore[12 + i];
        // Each part within 0..100 and not above the match's goals of its side.
        if (h < 0 || a < 0 || h > 100 || a > 100 || h > gd || a > gh)
            return text;
        kusy << (otoceno ? QStringLiteral("%1:%2").arg(a).arg(h) : QStringLiteral("%1:%2").arg(h).arg(a));
    }
    if (!kusy.isEmpty())
        text += QStringLiteral(" (") + kusy.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// Counts the cards per side. A row whose team isn't Dom goes to the other side, and a row with
// both cards raises both counts.
void TData::ZapasZKCK(int KodZapasu, int Dom, int, int& DZK, int& HZK, int& DCK, int& HCK)
{
    DZK = HZK = DCK = HCK = 0;
    zdb::Table& t = TabSest;
    t.use();
    // The key range covers the match's rows with a second key up to 300, so the loop needs no test
    // of the match code.
    t.setRange({KodZapasu, 0, 0}, {KodZapasu, 300, 99999999});
    for (t.first(); !t.eof(); t.next()) {
        const int karty = PackedByte(t.field(QStringLiteral("Karty")));
        const bool domaci = intOf(t, QStringLiteral("Tym")) == Dom;
        if (HasYellowCard(karty))
            ++(domaci ? DZK : HZK);
        if (HasRedCard(karty))
            ++(domaci ? DCK : HCK);
    }
}

void TData::ZapasZKCKTXT(int KodZapasu, int Dom, int Hos, QString& DZK, QString& DCK, QString& HZK, QString& HCK)
{
    DZK.clear();
    DCK.clear();
    HZK.clear();
    HCK.clear();
    zdb::Table& t = TabSest;
    t.use();
    for (t.findNearest({KodZapasu}); !t.eof() && intOf(t, QStringLiteral("Zapas")) == KodZapasu; t.next()) {
        const int tym = intOf(t, QStringLiteral("Tym"));
        // Unlike in ZapasZKCK, rows of a third team are left out instead of being given to the
        // away side.
        if (tym != Dom && tym != Hos)
            continue;
        const int karty = PackedByte(t.field(QStringLiteral("Karty")));
        if (!HasYellowCard(karty) && !HasRedCard(karty))
            continue;
        const QString jmeno = VratHrace(intOf(t, QStringLiteral("Hrac")), false);
        // Red is tested first, so a row with both cards is listed among the red ones alone.
        if (HasRedCard(karty)) {
            // The minute is the low byte of the time; when that is 0, KMin is used instead. Each
            // entry ends with a comma and a space, the last one too.
            const int nizky = LowByte(intOf(t, fCas));
            const int minuta = nizky != 0 ? nizky : intOf(t, QStringLiteral("KMin"));
            (tym == Dom ? DCK : HCK) += jmeno + QStringLiteral(" (%1), ").arg(minuta);
        } else {
            (tym == Dom ? DZK : HZK) += jmeno + QStringLiteral(", ");
        }
    }
}
