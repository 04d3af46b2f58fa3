// Whole rounds from the match entry: a new round from the season's teams, the next stage of a
// knock-out bracket, and dates from round numbers for seasons that enter no dates.
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"

#include "store/RoundTexts.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/Los.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>

#include <cmath>

using namespace zapaspole;

namespace {

// One tie of a stage, from the first team's side.
struct TDvojice {
    int t1 = 0, t2 = 0;
    // All counts are from the side of t1, the home team of the first match found; the other team's
    // are the mirror image.
    int vyhry1 = 0, prohry1 = 0;
    int dali1 = 0, dostali1 = 0;
    int venku1 = 0, venku2 = 0;   // goals scored away
};

// Who came through: more wins than losses; else more goals; else more away goals.
int Postoupil(const TDvojice& d)
{
    auto porovnej = [](int x, int y) { return x > y ? 1 : x < y ? 2 : 0; };
    int k = porovnej(d.vyhry1, d.prohry1);
    if (k == 0)
        k = porovnej(d.dali1, d.dostali1);
    if (k == 0)
        k = porovnej(d.venku1, d.venku2);
    // 0 means undecided on all three counts. Example: t1 wins 2:1 at home and loses 0:1 away; one
    // win each, goals 2 to 2, away goals 0 to 1, so t2 goes through.
    return k == 1 ? d.t1 : k == 2 ? d.t2 : 0;
}

int DalsiFaze(int kolo)
{
    // Stages below zero count up towards the final: -4 leads to -3, -3 to -2 and -2 to -1. From
    // -1, 0 or anything under -4 there is no next stage, and the caller takes 0 as a reason to
    // stop.
    if (kolo > 0)
        return kolo + 1;
    if (kolo >= -4 && kolo <= -2)
        return kolo + 1;
    return 0;   // after the final, or a stage without a follower
}

}  // namespace

// Creates the matches that follow the last played play-off stage: finds the stage, sums its
// matches into ties, picks the winners and pairs neighbours. Returns 0 when there is no played
// play-off match or no next stage, otherwise what PridejHromadne returns.
int VytvorKoloZPavouka(TUkladaniZapasu& u, double datum)
{
    zdb::Table& t = u.Zapasy();
    zdb::Database& db = *t.database();
    const QString tabulka = t.tableName();
    const int soutez = u.Sezona.Kod;
    // The stage of the last played play-off match.
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kolo FROM \"%1\" WHERE Soutez = ? AND Odehrano = 1 AND PlayOff = 1"
                            " ORDER BY Datum DESC, Cas DESC, KodZapasu DESC LIMIT 1").arg(tabulka));
    q.setParams({soutez});
    q.open();
    if (q.eof())
        return 0;
    const int faze = q.fieldAt(0).asInt();
    const int dalsi = DalsiFaze(faze);
    if (dalsi == 0)
        return 0;
    q.close();
    q.setSql(QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, GoluHoste, Odehrano FROM \"%1\" WHERE Soutez = ?"
                            " AND PlayOff = 1 AND Kolo = ? ORDER BY Datum, KodZapasu").arg(tabulka));
    q.setParams({soutez, faze});
    q.open();
    QVector<TDvojice> dvojice;
    // Maps a pair of teams to its place in dvojice. The ties stay in the order of their first
    // match, and that order decides who meets whom next.
    QHash<quint64, int> indexy;
    for (; !q.eof(); q.next()) {
        const int dom = q.fieldAt(0).asInt(), hos = q.fieldAt(1).asInt();
        // Lower code in the high half, higher code in the low half, so both legs give one key: 12
        // against 7 and 7 against 12 both become 7 and 12.
        const quint64 klic = (quint64(std::min(dom, hos)) << 32) | quint32(std::max(dom, hos));
        auto it = indexy.find(klic);
        if (it == indexy.end()) {
            it = indexy.insert(klic, int(dvojice.size()));
            dvojice.push_back(TDvojice{dom, hos});
        }
        if (!q.fieldAt(4).asBool())
            continue;
        TDvojice& d = dvojice[*it];
        const bool doma1 = dom == d.t1;
        // The score is turned to t1's side: if t1 is the guest and the match ended 3:1, g1 is 1
        // and g2 is 3.
        const int g1 = doma1 ? q.fieldAt(2).asInt() : q.fieldAt(3).asInt();
        const int g2 = doma1 ? q.fieldAt(3).asInt() : q.fieldAt(2).asInt();
        d.vyhry1 += g1 > g2;
        d.prohry1 += g1 < g2;
        d.dali1 += g1;
        d.dostali1 += g2;
        (doma1 ? d.venku2 : d.venku1) += doma1 ? g2 : g1;
    }
    q.close();
    QVector<int> vitezove;
    for (const TDvojice& d : dvojice)
        if (const int v = Postoupil(d))
            vitezove << v;
    // Winners are taken two by two: four give 1st-2nd and 3rd-4th. The integer division leaves out
    // an odd last one, so the index 2 * i + 1 stays in range.
    return u.PridejHromadne(soutez, int(vitezove.size() / 2), [&](zdb::Table& t, int i) {
        t.field(fKodDom).setInt(vitezove[2 * i]);
        t.field(fKodHos).setInt(vitezove[2 * i + 1]);
        t.field(fPlayOff).setBool(true);
        t.field(fKolo).setInt(dalsi);
        t.field(fDatum).setFloat(std::floor(datum));
    });
}

// ---- the window's commands -----------------------------------------------------------------

namespace {

// The go-to dialog set up as a question for a date (and a round); its button caption goes
// back to "Najít" whatever the answer.
bool zeptejSe(TJdiNa* d, const QString& tlacitko, const QString& nadpis, double datum, int kolo, bool jeKolo,
              bool playOff, double& vybranyDen, int& vybraneKolo)
{
    d->PlayOff = playOff;
    d->Datum = datum;
    d->Kolo = kolo;
    d->JeKolo = jeKolo;
    d->JeDatum = true;
    d->Tlacitko->setText(tlacitko);
    d->Nadpis->setTitle(nadpis);
    const bool ok = d->Spust() == mrOk;
    d->Tlacitko->setText(QStringLiteral("Najít"));
    // Both answers are written even when the dialog was cancelled, so callers have to test the
    // result before using them.
    vybranyDen = std::floor(d->Datum);
    vybraneKolo = d->Kolo;
    return ok;
}

}  // namespace

namespace {
// A bulk change of the season's matches: saving in the given mode, no recalculation and a
// grid that does not follow the cursor until the change ends, however it ends.
class THromadnaZmena {
public:
    THromadnaZmena(TFormZadaniZap& f, TUkladaniZapasu::Rezim rezim) : f_(f), mod_(f.u->Mod)
    {
        f_.u->Mod = rezim;
        f_.kalkuluj = false;
        f_.Mriz->disableControls();
    }
    ~THromadnaZmena()
    {
        // The mode goes back to the saved one, while kalkuluj is set to true whatever it was
        // before. The refresh comes after enableControls so that the grid shows the finished
        // change.
        f_.u->Mod = mod_;
        f_.kalkuluj = true;
        f_.Mriz->enableControls();
        f_.Mriz->refresh();
    }
    THromadnaZmena(const THromadnaZmena&) = delete;
    THromadnaZmena& operator=(const THromadnaZmena&) = delete;

private:
    TFormZadaniZap& f_;
    TUkladaniZapasu::Rezim mod_;
};
}  // namespace

void TFormZadaniZap::Podlezadn1Click()
{
    if (!Zapasy.active())
        return;
    double den = 0;
    int kolo = 0;
    if (!zeptejSe(EnsureJdiNa(), QStringLiteral("Vytvoř"), QStringLiteral("Kdy se má vytvořit nové kolo ?"), Today(), 1,
                  true, u->Sezona.PlayOff, den, kolo))
        return;
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    // The season's teams in the order of the team lists, paired 1st-2nd, 3rd-4th, ...
    {
        THromadnaZmena hromadne(*this, TUkladaniZapasu::Rezim::Hromadny);
        try {
            zdb::Transaction tx(*Zapasy.database());
            // The condition needs a full pair, so with 5 teams the matches are 1st-2nd and 3rd-4th
            // and the fifth gets none.
            for (int i = 0; i + 1 < CBDomaci->count(); i += 2) {
                Zapasy.append();
                Zapasy.field(fSoutez).setInt(u->Sezona.Kod);
                Zapasy.field(fKodDom).setInt(CBDomaci->itemData(i).toInt());
                Zapasy.field(fKodHos).setInt(CBDomaci->itemData(i + 1).toInt());
                Zapasy.field(fOdehrano).setBool(false);
                Zapasy.field(fKolo).setInt(kolo);
                Zapasy.field(fDatum).setFloat(den);
                Zapasy.post();
            }
            tx.commit();
        } catch (...) {
            // A row that was appended but not posted is dropped before the error goes on, so the
            // table does not stay in editing.
            if (Zapasy.editing())
                Zapasy.cancel();
            throw;
        }
    }
    ZobrazZapas();
    VyberNazvy();
}

void TFormZadaniZap::PodlePavouka()
{
    if (!Zapasy.active())
        return;
    const bool maRadek = Zapasy.hasRow();
    // Proposes the day after the current match, or today when there is no row or no date.
    const double zaklad = maRadek && Zapasy.field(fDatum).asFloat() > 0 ? std::floor(Zapasy.field(fDatum).asFloat()) + 1
                                                                        : Today();
    double den = zaklad;
    int kolo = (maRadek ? Zapasy.field(fKolo).asInt() : 0) + 1;
    // With PrejitPavouka set nothing is asked and the proposed date holds. The round is not used
    // further: VytvorKoloZPavouka derives it from the stage.
    if (!PrejitPavouka
        && !zeptejSe(EnsureJdiNa(), QStringLiteral("Vytvořit"), QStringLiteral("Datum pro další kolo ..."), zaklad, kolo,
                     false, u->Sezona.PlayOff, den, kolo))
        return;
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    VytvorKoloZPavouka(*u, den);
    // Onto the first match after the last played one.
    kalkuluj = false;
    Zapasy.refresh();
    Zapasy.last();
    // Walks back from the end to the last played match, then one step on. With six played and two
    // new matches it stops on the sixth and ends on the seventh; if nothing follows, the last row
    // is taken.
    while (!Zapasy.bof() && Zapasy.hasRow() && !Zapasy.field(fOdehrano).asBool())
        Zapasy.prior();
    if (Zapasy.hasRow() && Zapasy.field(fOdehrano).asBool())
        Zapasy.next();
    if (Zapasy.eof())
        Zapasy.last();
    kalkuluj = true;
    if (Zapasy.hasRow() && Zapasy.field(fSoutez).asInt() == u->Sezona.Kod && TSouteze && TSouteze->hasRow()) {
        TSouteze->edit();
        TSouteze->field(QStringLiteral("MaxDatum")).setFloat(den);
        TSouteze->post();
    }
    Mriz->refresh();
    ZobrazZapas();
    VyberNazvy();
}

bool TFormZadaniZap::KontrolaDalTen()
{
    if (!Zapasy.active())
        return false;
    kalkuluj = false;
    Mriz->disableControls();
    bool vse = false;
    const qint64 radek = Zapasy.hasRow() ? Zapasy.rowId() : 0;
    try {
        // Runs through the rows up to the first unplayed one; reaching the end means that all are
        // played. An error before that leaves vse false, so no stage is created.
        Zapasy.first();
        while (!Zapasy.eof() && Zapasy.hasRow() && Zapasy.field(fOdehrano).asBool())
            Zapasy.next();
        vse = Zapasy.eof();
    } catch (...) {
    }
    // Back to the remembered row while kalkuluj is still off, and before PodlePavouka takes its
    // proposed date from the current row.
    if (radek)
        Zapasy.gotoRowId(radek);
    kalkuluj = true;
    Mriz->enableControls();
    Mriz->refresh();
    if (vse)
        PodlePavouka();
    return vse;
}

void TFormZadaniZap::UtvorLos()
{
    if (!Zapasy.active())
        return;
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    TFRozlosovani d(*u, this);
    const bool maRadek = Zapasy.hasRow();
    const double den = maRadek ? std::floor(Zapasy.field(fDatum).asFloat()) : 0;
    const int kolo = maRadek ? Zapasy.field(fKolo).asInt() : 0;
    d.Datum = den > 0 ? den + 7 : Today();
    d.OdvDatum = Today() + 140;
    d.Kolo = kolo + 1;
    // With 16 teams, playing each other once takes 15 rounds: after round 0 the first half starts
    // in round 1 and OdvKolo is 16.
    d.OdvKolo = kolo + CBDomaci->count();
    d.Interval = 7;
    d.ShowModal();
    Mriz->refresh();
    ZobrazZapas();
}

void TFormZadaniZap::Seapodlekol1Click()
{
    if (!Zapasy.active())
        return;
    try {
        UlozZapas();
    } catch (const zdb::DbError&) {
    }
    // The date becomes the season's 1 January plus the round: round 5 falls on 6 January.
    const double zaklad = ztext::dateToDay(QDate(u->Sezona.Sezona, 1, 1));
    {
        THromadnaZmena tiche(*this, TUkladaniZapasu::Rezim::Tichy);
        zdb::Transaction tx(*Zapasy.database());
        // Passes until one changes nothing.
        for (bool zmena = true; zmena;) {
            zmena = false;
            for (Zapasy.last(); !Zapasy.bof() && Zapasy.hasRow(); Zapasy.prior()) {
                const double den = zaklad + Zapasy.field(fKolo).asInt();
                // A date once written compares equal here, and this skip is what lets the passes
                // come to an end.
                if (Zapasy.field(fDatum).asFloat() == den)
                    continue;
                Zapasy.edit();
                Zapasy.field(fDatum).setFloat(den);
                Zapasy.post();
                zmena = true;
            }
        }
        tx.commit();
    }
    ZobrazZapas();
    VyberNazvy();
}
