// Match entry: the companion windows of the current match (goals by period, the pitch picture
// of both line-ups, the match values), the home team's calendar, the line-ups for the tipping
// window and the cards of a timeline.
#include "ui/FormRegistry.h"
#include "ui/odds/OddsWindows.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "ui/matches/HraciVZap.h"
#include "ui/matches/Infozap.h"
#include "ui/matches/Rozest.h"
#include "ui/matches/Zapas.h"
#include "domain/matches/ZapasPole.h"
#include "ui/matches/ZapasSestavy.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "ui/matches/MatchWindows.h"
#include "ui/tips/TipWindows.h"
#include "store/UvodniGoly.h"
#include "ui/teams/Hriste.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <algorithm>

using namespace zapaspole;

// Merges cards into a copy of the timeline osa, which itself stays as it was. A first pass gives
// the lines their minutes, then each card goes in front of the first timed line whose minute is
// not below its own, or at the end when there is none. With lines at 0, 30 and 45, a card of
// minute 30 lands between 0 and 30. Cards of the same minute keep the order they came in.
std::vector<TRadekOsy> VlozKarty(const std::vector<TRadekOsy>& osa, const std::vector<TKartaOsy>& karty)
{
    // The minute a line stands at: period lines 0, 45 and 90, events their minute.
    std::vector<int> minuty;
    int obdobi = 0;
    for (const TRadekOsy& r : osa) {
        if (r.Objekt == 5) {
            minuty.push_back(obdobi == 0 ? 0 : obdobi == 1 ? 45 : 90);
            ++obdobi;
        } else if (r.Objekt == 999 || r.Objekt <= -100)
            minuty.push_back(-1);   // untimed events and cards never move a card
        else
            minuty.push_back(LeadingNumber(QStringView(r.Text).mid(r.Text.indexOf(QLatin1Char('/')) + 1)));
    }
    std::vector<TRadekOsy> vysledek = osa;
    // m runs parallel to vysledek, so both must get their insertion at the same index; otherwise i
    // would point to the wrong line for the next card.
    std::vector<int> m = minuty;
    for (const TKartaOsy& k : karty) {
        // The second field codes the card: -100 home yellow, -101 home red, -200 away yellow, -201
        // away red. All are at or below -100, which is how the pass above tells a card from a
        // timed event.
        const TRadekOsy radek{(k.Cervena ? QStringLiteral("ČK") : QStringLiteral("ŽK")) + QLatin1Char('/')
                                  + QString::number(k.Minuta) + QStringLiteral("./ /") + k.Jmeno + QStringLiteral("/ /"),
                              (k.Domaci ? -100 : -200) - (k.Cervena ? 1 : 0), 0};
        size_t i = 0;
        while (i < m.size() && m[i] < k.Minuta)
            ++i;
        vysledek.insert(vysledek.begin() + qsizetype(i), radek);
        // The new line counts as -1, so a later card walks past it to the next timed line.
        m.insert(m.begin() + qsizetype(i), -1);
    }
    return vysledek;
}

// Collects the cards of a match from its stored line-ups, at most one per row: a red card hides a
// yellow one in the same row. The result follows team and position, not time; VlozKarty does the
// placing. A row belongs to the home side when its team equals kodDom.
std::vector<TKartaOsy> KartyZapasu(zdb::Database& db, int zapas, int kodDom)
{
    std::vector<TKartaOsy> karty;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Hrac, Tym, Cas, Karty, KMin FROM SESTAVY WHERE Zapas = ? ORDER BY Tym, Pozice"));
    q.setParams({zapas});
    q.open();
    for (; !q.eof(); q.next()) {
        const int karta = PackedByte(q.fieldAt(3)), kMin = q.fieldAt(4).asInt();
        const int odesel = LowByte(q.fieldAt(2).asInt());
        const bool cervena = HasRedCard(karta);
        // A yellow card without a minute has no place on a timeline and is dropped, while a red
        // one is kept in any case.
        if (!cervena && !(HasYellowCard(karta) && kMin > 0))
            continue;
        TKartaOsy k;
        k.Domaci = q.fieldAt(1).asInt() == kodDom;
        k.Cervena = cervena;
        // A red card takes the low byte of Cas when that is set, otherwise KMin. With a low byte
        // of 67 and KMin 0 the minute is 67.
        k.Minuta = cervena ? (odesel != 0 ? odesel : kMin) : kMin;
        k.Jmeno = Ses().Data ? Ses().Data->VratHrace(q.fieldAt(0).asInt(), false) : QString();
        karty.push_back(k);
    }
    return karty;
}

// ---- the match entry window ----

void TFormZadaniZap::PripojInfoOkna()
{
    // The match values window lives as long as this window.
    HraciVZapase = new THraciVZapase(this, this);
    HraciVZapase->setWindowFlag(Qt::Window, true);
    OznacFormular(HraciVZapaseFormNumber);
    // A scratch list that is not shown: KresliRozestaveni reads the line-up of one team at a time
    // through it.
    PomSest = new QListWidget(this);
    PomSest->setObjectName(QStringLiteral("PomSest"));
    PomSest->setVisible(false);

    MInfoOZapase = new QAction(QStringLiteral("Informacja o meczu"), StrelciVse);
    MInfoOZapase->setObjectName(QStringLiteral("MInfoOZapase"));
    StrelciVse->addAction(MInfoOZapase);
    // The command stays off when no factory is registered for its window. The calendar item below
    // follows the same rule.
    MInfoOZapase->setEnabled(FormFactoryRegistered(InfoOZapaseFormNumber));
    connect(MInfoOZapase, &QAction::triggered, this, &TFormZadaniZap::InfoOZapaseClick);

    // Off until NastavInfoOkna has looked at what the season records.
    MOcena->setEnabled(false);
    connect(MOcena, &QAction::toggled, this, [this] { UkazHodnoceni(); });
    MKalendar->setEnabled(FormFactoryRegistered(KalendarTymuFormNumber));
    connect(MKalendar, &QAction::triggered, this, &TFormZadaniZap::Kalend1Click);
    connect(MRozestaveni, &QAction::triggered, this, &TFormZadaniZap::Rozestaven1Click);
    RozvrhniPanely();
}

void TFormZadaniZap::RozvrhniPanely()
{
    // The editing strip and the panels below it share one splitter, so the strip (and with it
    // the detail notebook, which takes the strip's free height) can be made higher.
    auto* spodni = qobject_cast<QSplitter*>(Mriz->parentWidget());
    auto* hlavni = qobject_cast<QBoxLayout*>(layout());
    if (!spodni || !hlavni)
        return;
    const int misto = hlavni->indexOf(PanHorni);
    // removeWidget takes the two out of the layout only; they get their new parent when the
    // splitter adds them.
    hlavni->removeWidget(PanHorni);
    hlavni->removeWidget(spodni);
    PosHorni = new QSplitter(Qt::Vertical, this);
    PosHorni->setObjectName(QStringLiteral("PosHorni"));
    PosHorni->setChildrenCollapsible(false);
    PosHorni->addWidget(PanHorni);
    PosHorni->addWidget(spodni);
    PosHorni->setStretchFactor(1, 1);
    hlavni->insertWidget(misto, PosHorni, 1);
    Stranky->setMaximumHeight(QWIDGETSIZE_MAX);
    if (auto* pas = qobject_cast<QBoxLayout*>(PanHorni->layout()))
        pas->setStretch(pas->count() - 1, 1);
    spodni->setObjectName(QStringLiteral("Spodni"));
    spodni->setChildrenCollapsible(false);
    spodni->setStretchFactor(spodni->indexOf(Mriz), 1);
    spodni->handle(spodni->indexOf(PanVylouceni))->setObjectName(QStringLiteral("PosVyl"));
    spodni->handle(spodni->indexOf(PanPoznamky))->setObjectName(QStringLiteral("PosPozn"));
    NastavVyskyPanelu();
}

// Divides the height in two steps: first the strip against all below it, then the lower part among
// its panels. Does nothing until RozvrhniPanely has built PosHorni.
void TFormZadaniZap::NastavVyskyPanelu()
{
    auto* spodni = qobject_cast<QSplitter*>(Mriz->parentWidget());
    if (!PosHorni || !spodni)
        return;
    // Heights kept in the settings; the grid takes the rest.
    const int horni = std::max(PanHorni->minimumSizeHint().height(), Ses().Settings.FZPanHorni);
    // The lower part gets at least 1, so a strip higher than the window gives no negative size. A
    // window of 700 with a strip of 200 is split into 200 and 500.
    PosHorni->setSizes({horni, std::max(1, height() - horni)});
    QList<int> vysky = spodni->sizes();
    const std::pair<QWidget*, int> panely[] = {{PanSes, Ses().Settings.FZPanSes},
                                               {PanVylouceni, Ses().Settings.FZPanVylouceni},
                                               {PanPoznamky, Ses().Settings.FZPanPoznamky}};
    int zbytek = std::max(1, height() - horni);
    for (const auto& [panel, vyska] : panely) {
        const int i = spodni->indexOf(panel);
        // A setting of 0 or less leaves the panel's entry at the height it has now.
        if (i >= 0 && vyska > 0) {
            vysky[i] = vyska;
            zbytek -= vyska;
        }
    }
    // The grid gets what is left, but at least 60: 500 less panels of 120, 90 and 80 gives 210. If
    // the sum does not fit, QSplitter spreads the difference by the weight of the sizes.
    vysky[spodni->indexOf(Mriz)] = std::max(60, zbytek);
    spodni->setSizes(vysky);
}

void TFormZadaniZap::NastavInfoOkna()
{
    const TSezonaZapasu& s = u->Sezona;
    MRozestaveni->setEnabled(EntryHasPlayers(s.CoZadat) && FormFactoryRegistered(RozestaveniHracuFormNumber));
    // Either kind of rating enables the item; UkazHodnoceni also asks for DetMatchRatings, so an
    // enabled item does not by itself mean that the window opens.
    MOcena->setEnabled(DetPlayersTables(s.Det) || DetTeamRatings(s.Det));
}

// Refreshes what is already open. Information and line-up windows that are hidden or not yet made
// are left alone, as their click handlers load them on opening.
void TFormZadaniZap::ObnovInfoOkna()
{
    if (auto* info = ExistingFormAs<TInfoOZapase>(InfoOZapaseFormNumber); info && info->isVisible())
        info->Nacti();
    if (auto* r = ExistingFormAs<TRozestaveniHracu>(RozestaveniHracuFormNumber); r && r->isVisible())
        KresliRozestaveni(*r);
    UkazHodnoceni();
}

void TFormZadaniZap::ZavriInfoOkna()
{
    if (HraciVZapase)
        HraciVZapase->hide();
    if (auto* info = ExistingFormAs<TInfoOZapase>(InfoOZapaseFormNumber))
        info->Close();
}

void TFormZadaniZap::UkazHodnoceni()
{
    if (!HraciVZapase || Zaviram)
        return;
    try {
        const int det = u->Sezona.Det;
        // A checked but disabled item counts as off, so a season without ratings hides the window
        // while the check mark survives for the next one.
        if (MOcena->isChecked() && MOcena->isEnabled() && (DetPlayersTables(det) || DetTeamRatings(det))
            && DetMatchRatings(det)) {
            if (!HraciVZapase->isVisible())
                HraciVZapase->Show();
            HraciVZapase->Zobraz();
        } else {
            HraciVZapase->hide();
        }
    } catch (...) {
    }
}

void TFormZadaniZap::InfoOZapaseClick()
{
    auto* info = EnsureFormAs<TInfoOZapase>(InfoOZapaseFormNumber);
    if (!info)
        return;
    info->Zadani = this;
    info->Show();
    info->Nacti();
}

void TFormZadaniZap::Kalend1Click()
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    QWidget* w = EnsureForm(KalendarTymuFormNumber);
    auto* k = dynamic_cast<TKalendarTymuOkno*>(w);
    if (!k)
        return;
    const int dom = Zapasy.field(fKodDom).asInt();
    k->ZeSerii = false;
    k->KSoutezi = u->Sezona.Kod;
    k->KodTymu = dom;
    k->Tym = TeamName(Ses(), dom);
    w->show();
    w->raise();
    k->Nacti();
}

void TFormZadaniZap::Rozestaven1Click()
{
    auto* r = EnsureFormAs<TRozestaveniHracu>(RozestaveniHracuFormNumber);
    if (!r)
        return;
    r->Show();
    KresliRozestaveni(*r);
}

void TFormZadaniZap::KresliRozestaveni(TRozestaveniHracu& okno)
{
    if (!Zapasy.active() || !Zapasy.hasRow())
        return;
    THriste h;
    const int sport = u->Sezona.Sport;
    // The empty picture first: without a picture file the window stays empty.
    okno.ObrHriste->clear();
    h.ZobrazPozice(okno.ObrHriste, true, sport);
    if (!okno.ObrHriste->pixmap().isNull())
        okno.ObrHriste->setFixedSize(okno.ObrHriste->pixmap().size());
    const int zapas = Zapasy.field(fKodZapasu).asInt();
    const double den = Zapasy.field(fDatum).asFloat();
    for (const bool domaci : {true, false}) {
        PomSest->clear();
        // The height of the picture is an input here, so the pitch has to be drawn before the
        // loop.
        SestavaVSeznamu(u->Sezona.Kod, zapas, Zapasy.field(domaci ? fKodDom : fKodHos).asInt(), false, false, PomSest,
                        den, &h, okno.ObrHriste->pixmap().height(), domaci);
        QStringList texty;
        QList<int> kody;
        for (int i = 0; i < PomSest->count(); ++i) {
            texty << PomSest->item(i)->text();
            kody << PomSest->item(i)->data(Qt::UserRole).toInt();
        }
        RozhodHrace(h, okno.ObrHriste, texty, kody, domaci, false, true, sport);
    }
    // Both sides share the picture as the home side sees it.
    h.ZobrazPozice(okno.ObrHriste, true, sport);
    okno.adjustSize();
}

void TFormZadaniZap::NactiSestavyDoTipu(int KodTymu, QListWidget* Kam)
{
    // The current match of the tipping window that is up.
    int zapas = 0;
    // The first window in this order whose row has a match code other than 0 decides; the test of
    // zapas keeps the second from overriding it. If neither has one, 0 is passed on.
    for (const int cislo : {TipovaniFormNumber, Tipovani2FormNumber})
        if (auto* t = ExistingFormAs<TTipovani>(cislo); t && zapas == 0)
            if (const TLosRadek* r = t->AktualniRadek())
                zapas = r->KodZapasu;
    NactiSestavyDoTipu(KodTymu, Kam, zapas);
}

void TFormZadaniZap::NactiSestavyDoTipu(int KodTymu, QListWidget* Kam, int KodZapasu)
{
    if (!Kam || !Ses().Data)
        return;
    // Cleared before any lookup, so an unknown match, or a team without an earlier one, leaves an
    // empty list rather than the previous content.
    Kam->clear();
    // The entry window's own table: matches of tennis may be kept apart.
    const QString tabulka =
        Zapasy.tableName() == QLatin1String("ZapasT") ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodDom, KodHos, GoluDomaci, Datum, Soutez FROM %1 WHERE KodZapasu = ?").arg(tabulka));
    q.setParams({KodZapasu});
    q.open();
    if (q.eof())
        return;
    int zapas = KodZapasu;
    // Home unless the team is the away side: for a match of 5 against 8, team 8 gives false and
    // team 5 true.
    bool domaci = q.fieldAt(1).asInt() != KodTymu;
    double den = q.fieldAt(3).asFloat();
    int soutez = q.fieldAt(4).asInt();
    if (q.fieldAt(2).isNull()) {
        // Not played: the team's last match before it.
        zdb::Query p(&Ses().Data->DBZon);
        // Earlier means a lower match code, not an earlier date.
        p.setSql(QStringLiteral("SELECT KodZapasu, KodHos, Datum, Soutez FROM %1 WHERE KodZapasu < ? AND (KodDom = ? OR"
                                " KodHos = ?) ORDER BY KodZapasu DESC LIMIT 1")
                     .arg(tabulka));
        p.setParams({KodZapasu, KodTymu, KodTymu});
        p.open();
        if (p.eof())
            return;
        // Code, side, date and season have to move to the older match together, since the team may
        // have played there on the other side or in another season.
        zapas = p.fieldAt(0).asInt();
        domaci = p.fieldAt(1).asInt() != KodTymu;
        den = p.fieldAt(2).asFloat();
        soutez = p.fieldAt(3).asInt();
    }
    SestavaVSeznamu(soutez, zapas, KodTymu, false, false, Kam, den, nullptr, 0, domaci);
}

void TFormZadaniZap::VlozKartyDoPrehledu(QListWidget* Kam, int KodZapasu)
{
    if (!Kam || !Ses().Data)
        return;
    int kodDom = Ses().Goals.KodZapasu == KodZapasu ? Ses().Goals.KodDom : 0;
    if (kodDom == 0)
        kodDom = Ses().Data->DBZon.scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {KodZapasu}).toInt();
    const std::vector<TKartaOsy> karty = KartyZapasu(Ses().Data->DBZon, KodZapasu, kodDom);
    if (karty.empty())
        return;
    std::vector<TRadekOsy> osa;
    for (int i = 0; i < Kam->count(); ++i)
        osa.push_back({Kam->item(i)->text(), Kam->item(i)->data(Qt::UserRole).toInt(),
                       Kam->item(i)->data(Qt::UserRole + 1).toInt()});
    // clear deletes the items, so their texts and both data values are copied to osa first.
    // Anything else an item carried is not restored.
    Kam->clear();
    for (const TRadekOsy& r : VlozKarty(osa, karty)) {
        auto* item = new QListWidgetItem(r.Text);
        item->setData(Qt::UserRole, r.Objekt);
        item->setData(Qt::UserRole + 1, r.Strana);
        Kam->addItem(item);
    }
}

bool KartyVOknechKurzu()
{
    // The odds window (or the one-bookmaker one) that is up with its "cards" item checked.
    for (const int cislo : {ViceKursuFormNumber, JednaKancelarFormNumber}) {
        // Looks up existing windows without creating any; a hidden one does not count even if its
        // item is checked.
        QWidget* w = ExistingForm(cislo);
        if (!w || !w->isVisible())
            continue;
        if (auto* a = w->findChild<QAction*>(QStringLiteral("MKarty")); a && a->isChecked())
            return true;
    }
    return false;
}
