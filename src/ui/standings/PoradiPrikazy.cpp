// The league table window's commands: limits shared with the restriction window, season
// parts, the move between seasons, the group choice and the windows opened for a team.
#include "ui/standings/Poradi.h"

#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/common/Kola.h"
#include "ui/common/Openers.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/WebText.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/standings/Infotym.h"
#include "ui/standings/Krizova.h"
#include "ui/standings/SezTymu.h"
#include "ui/standings/TabSerialu.h"
#include "ui/matches/MatchWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/web/WebWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

namespace {

// With true the window may be created, with false an existing one is only looked up. The cast also
// turns a missing window or one of another type into null, so callers need just one test.
TVyberZapasuOkno* vyberZapasu(bool vytvorit)
{
    QWidget* w = vytvorit ? EnsureForm(VyberZapasuFormNumber) : ExistingForm(VyberZapasuFormNumber);
    return dynamic_cast<TVyberZapasuOkno*>(w);
}

}  // namespace

// ---- limits ---------------------------------------------------------------------------------

void TPoradiTymu::UkazOmezZapasy(bool Ukazat)
{
    // Asks for the window even when Ukazat is false: the limits are then filled in without
    // anything being shown. It is the counterpart of OmezZapasy, which copies the controls back
    // into the O... fields.
    TVyberZapasuOkno* v = vyberZapasu(true);
    if (!v)
        return;
    TInterval* datum = v->OmezeniDatumem();
    TKola* kola = v->OmezeniKol();
    const int kod = Soutez();
    // The shared match buffer counts only if it holds this season; otherwise the table engine's
    // buffer for the season is used, so the bounds below never come from another season's matches.
    TBufZapasy* buf = Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze == kod ? Ses().Matches
                                                                                     : &VypocetTabulky(Ses()).BufferSezony(kod);
    TSezonaTabulky s;
    NactiSezonu(Ses(), kod, s);
    if (datum) {
        datum->setMinimum(buf->ZapMinDatum);
        datum->setMaximum(buf->ZapMaxDatum);
    }
    if (kola) {
        // A known number of rounds gives the full range from 1, including rounds that have no
        // matches yet. Without it, the lowest and highest round in the buffer set the range.
        if (s.CelkemKol > 0) {
            kola->setMinimum(QStringLiteral("1"));
            kola->setMaximum(QString::number(s.CelkemKol));
        } else {
            kola->setMinimum(QString::number(buf->ZapMinKolo));
            kola->setMaximum(QString::number(buf->ZapMaxKolo));
        }
    }
    // Zero means that no date has been chosen yet, so the first call takes the whole span of the
    // matches and later calls keep the earlier choice. The round limits have no such default and
    // are passed on as they stand.
    if (OOdDat == 0)
        OOdDat = buf->ZapMinDatum;
    if (ODoDat == 0)
        ODoDat = buf->ZapMaxDatum;
    if (datum) {
        datum->setOmez(OOmezDat);
        datum->setDoKdy(ODoDat);
        datum->setOdKdy(OOdDat);
    }
    if (kola) {
        kola->setOmez(OOmezKol);
        try {
            kola->setDoKdy(QString::number(ODoKol));
            kola->setOdKdy(QString::number(OOdKol));
        } catch (const Vyjimka&) {
            // Our own numbers are whole; nothing to show.
        }
        // A season without rounds hides the round control and also switches its limit off;
        // otherwise a limit nobody can see would still be read back by OmezZapasy.
        kola->setVisible(s.Kola);
        if (!s.Kola)
            kola->setOmez(false);
    }
    v->Odkud = 0;
    if (Ukazat)
        if (auto* w = dynamic_cast<QWidget*>(v))
            w->show();
}

// Takes the limits over from the restriction window, then recomputes and redraws. Without an
// existing window there is nothing to read, so fields and table stay as they are.
void TPoradiTymu::OmezZapasy()
{
    TVyberZapasuOkno* v = vyberZapasu(false);
    if (!v)
        return;
    if (TInterval* datum = v->OmezeniDatumem()) {
        OOmezDat = datum->Omez();
        // Only the whole part of a date value is kept, so 45000.75 becomes 45000; the upper limit
        // is cut in the same way.
        OOdDat = static_cast<int>(std::trunc(datum->OdKdy()));
        ODoDat = static_cast<int>(std::trunc(datum->DoKdy()));
    }
    if (TKola* kola = v->OmezeniKol()) {
        OOmezKol = kola->Omez();
        // Text that is not a whole number gives 0 here, without an error.
        OOdKol = kola->OdKdy().toInt();
        ODoKol = kola->DoKdy().toInt();
    }
    // With Neomezuj set, the new limits are stored but the table is neither recomputed nor redrawn
    // by this call.
    if (Neomezuj)
        return;
    prepocitej();
    AktualTabulka();
}

// Changes only the switch in the window and lets the window apply it; OOmezDat itself is not
// touched here. The round limit stays as it was, and with no window yet the call does nothing.
void TPoradiTymu::VypniOmezeniDatumu()
{
    TVyberZapasuOkno* v = vyberZapasu(false);
    if (!v || !v->OmezeniDatumem())
        return;
    v->OmezeniDatumem()->setOmez(false);
    v->Aplikuj();
}

// ---- season parts ---------------------------------------------------------------------------

void TPoradiTymu::NastavTabulkyCasti()
{
    TSezonaTabulky s;
    NactiSezonu(Ses(), Soutez(), s);
    // The product is zero as soon as either count is missing, so one test covers both. The items
    // are then disabled but keep their last text and visibility.
    const bool ano = s.Kola && s.CelkemKol * s.CastKol > 0;
    for (int k = 1; k <= 4; ++k)
        MTC[k]->setEnabled(ano);
    MTCela->setEnabled(ano);
    if (!ano)
        return;
    // Whole division gives the number of parts: 30 rounds in parts of 15 make b = 2, so items 1
    // and 2 are visible and 3 and 4 hidden. A remainder adds no further item.
    const int b = s.CastKol < 1 ? 0 : s.CelkemKol / s.CastKol;
    for (int k = 1; k <= 4; ++k) {
        MTC[k]->setVisible(b > k - 1);
        MTC[k]->setText(PeriodPartName(k, b));
    }
}

void TPoradiTymu::TabulkaCasti(int k)
{
    TSezonaTabulky s;
    NactiSezonu(Ses(), Soutez(), s);
    // Must come first: it creates the window if needed, which the lookup below does not do, and
    // sets the round control's range for this season before new values are entered.
    UkazOmezZapasy(true);
    TVyberZapasuOkno* v = vyberZapasu(false);
    if (!v || !v->OmezeniKol())
        return;
    TKola* kola = v->OmezeniKol();
    // Parts follow each other without overlap: with 15 rounds a part, k = 1 gives rounds 1 to 15
    // and k = 2 gives 16 to 30.
    const int od = (k - 1) * s.CastKol + 1;
    const int doKola = k * s.CastKol;
    try {
        kola->setDoKdy(QString::number(doKola));
        kola->setOdKdy(QString::number(od));
    } catch (const Vyjimka& e) {
        // A refused value ends the command here, before the limit is switched on or applied.
        ShowMessage(e.Zprava());
        return;
    }
    kola->setOmez(true);
    v->Aplikuj();
}

void TPoradiTymu::MTCelaClick()
{
    // Back to the whole season: both limits are switched off first and applied together by one
    // Aplikuj. The dates and rounds entered remain in the controls.
    UkazOmezZapasy(true);
    TVyberZapasuOkno* v = vyberZapasu(false);
    if (!v)
        return;
    if (v->OmezeniDatumem())
        v->OmezeniDatumem()->setOmez(false);
    if (v->OmezeniKol())
        v->OmezeniKol()->setOmez(false);
    v->Aplikuj();
}

// ---- navigation -----------------------------------------------------------------------------

void TPoradiTymu::PredZa(int Kam)
{
    // Drops the season set by a caller, so that Soutez() follows the main window, which is about
    // to move.
    Odkud = 0;
    TedZnovuOdkud = 0;
    TedSpocteno = false;
    // Remembered before the move, because afterwards the grid holds another season's rows. The
    // team is found again by name, not by code.
    const QString jmeno = VybranyNazev().left(50);
    // The window's own hook has precedence; the main window's is used only when that one is unset.
    if (PrejdiNaSoutez)
        PrejdiNaSoutez(Kam);
    else if (Ses().Navigator.PrejdiNaSoutez)
        Ses().Navigator.PrejdiNaSoutez(Kam);
    FormActivate();
    if (Tabulka->rowCount() > 1) {
        // Row 0 is the header, so the first team row is the fallback when the team is not in the
        // new season. If several rows match, the last one is selected.
        int radek = 1;
        for (int r = 1; r < Tabulka->rowCount(); ++r)
            if (!jmeno.isEmpty() && JmenoRadku(r) == jmeno)
                radek = r;
        Tabulka->setCurrentCell(std::max(0, Tabulka->col()), radek);
    }
}

void TPoradiTymu::FiltryChange()
{
    if (NezobrazujTymy)
        return;
    // Index 0 or below means no group, and the option for matches within the group is then cleared
    // as well as disabled.
    if (Filtry->currentIndex() <= 0)
        MeziSebou->setChecked(false);
    MeziSebou->setEnabled(Filtry->currentIndex() > 0);
    // Reset before the query, so a group without a record, or no group at all, leaves both at 0
    // instead of the previous group's values.
    SkupinaUp = SkupinaDown = 0;
    if (Filtry->currentIndex() > 0 && Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Up, Down FROM Skupiny WHERE Soutez = ? AND Skupina = ?"));
        q.setParams({Soutez(), Filtry->currentText()});
        q.open();
        if (!q.eof()) {
            SkupinaUp = q.field(QStringLiteral("Up")).asInt();
            SkupinaDown = q.field(QStringLiteral("Down")).asInt();
        }
    }
    TedSpocteno = false;
    prepocitej();
    AktualTabulka();
}

void TPoradiTymu::CBStrankyChange()
{
    const bool hodnoceni = JeStrankaHodnoceni();
    if (!hodnoceni) {
        CBHodn->hide();
        CBProstredi->show();
        // A season without matches allows only the first view. NezobrazujTymy is raised around
        // changes made by code, so that handlers testing it do not react as if the user had
        // chosen.
        if (Sezona.NeZapasy && StrankaIndex() != 0) {
            NezobrazujTymy = true;
            CBStranky->setCurrentIndex(0);
            NezobrazujTymy = false;
        }
    } else {
        NactiDruhyHodnoceni();
    }
    TedSpocteno = false;
    // The view is read again because the block above may have changed it. The overview and seasons
    // without matches have no choice of environment, so the combo returns to its first entry and
    // is disabled.
    const bool prostredi = StrankaIndex() != StrPrehled && !Sezona.NeZapasy;
    if (!prostredi) {
        NezobrazujTymy = true;
        CBProstredi->setCurrentIndex(0);
        NezobrazujTymy = false;
    }
    CBProstredi->setEnabled(prostredi);
    // Leaving the favourites view marks its figures as not computed.
    if (StrankaIndex() != StrFavorite)
        FSpocteny = false;
    nastavStrankoveOvladani();
    AktualTabulka();
}

void TPoradiTymu::CBProstrediChange()
{
    TedSpocteno = false;
    AktualTabulka();
}

void TPoradiTymu::PolocasChange()
{
    // The value matters only in the view by halves, and 0 is no choice; in both cases a redraw
    // would be wasted.
    if (NezobrazujTymy || StrankaIndex() != StrPolovina || Polocas->value() == 0)
        return;
    AktualTabulka();
}

void TPoradiTymu::FavorityChange()
{
    if (NezobrazujTymy)
        return;
    // Keeps FTed from exceeding FCasti: with 5 and 3, FTed becomes 3. The flag stops this
    // correction from starting the handler's work a second time.
    if (FTed->value() > FCasti->value()) {
        NezobrazujTymy = true;
        FTed->setValue(FCasti->value());
        NezobrazujTymy = false;
    }
    if (StrankaIndex() == StrFavorite)
        SpoctiFavority(true);
}

// ---- the team of the selected row ----------------------------------------------------------

int TPoradiTymu::VybranyTym() const
{
    const int r = Tabulka->row();
    // The header, a missing selection and a row with an empty name cell all count as no team.
    // Otherwise the code is taken from the object stored with the name in column 1.
    if (r <= 0 || r >= Tabulka->rowCount() || Tabulka->cells(1, r).isEmpty())
        return 0;
    return static_cast<int>(Tabulka->objects(1, r));
}

QString TPoradiTymu::VybranyNazev() const { return VybranyTym() ? JmenoRadku(Tabulka->row()) : QString(); }

bool TPoradiTymu::NadOdkazem(int Radek, int x) const
{
    if (Radek <= 0 || !MOdkazy->isChecked() || !Tabulka->cells(1, Radek).contains(QStringLiteral("http")))
        return false;
    const QFontMetrics fm(Tabulka->font());
    // The link ends where the name's text ends, not at the cell's edge: with column 0 being 30
    // wide and the name 80, x counts up to 111.
    return x <= Tabulka->colWidth(0) + fm.horizontalAdvance(NazevZBunky(Tabulka->cells(1, Radek))) + 1;
}

void TPoradiTymu::MZapasyClick()
{
    const int tym = VybranyTym();
    if (Sezona.NeZapasy || tym == 0)
        return;
    QWidget* w = EnsureForm(SeznamZapasuFormNumber);
    auto* seznam = dynamic_cast<TSeznamZapasuOkno*>(w);
    if (!seznam)
        return;
    // The list's restriction combo: 2 home, 3 away, 1 all the team's matches.
    const int prostredi = CBProstredi->currentIndex();
    const int omez = prostredi == 1 ? 2 : prostredi == 2 ? 3 : 1;
    // When OMaxDat is not set, the upper date limit stands in for the latest date.
    seznam->ZTabulky(VybranyNazev(), tym, omez, OOmezDat, OOdDat, ODoDat, OMaxDat > 0 ? OMaxDat : ODoDat, OOmezKol,
                     OOdKol, ODoKol);
    w->show();
}

void TPoradiTymu::MProtiVsemClick()
{
    const int tym = VybranyTym();
    if (tym == 0)
        return;
    if (auto* okno = dynamic_cast<TZapasyTymuOkno*>(EnsureForm(ZapasyTymuFormNumber))) {
        // Team and season are set before Zobraz, which receives no arguments.
        okno->KodTymu = tym;
        okno->Soutez = Soutez();
        dynamic_cast<QWidget*>(okno)->show();
        okno->Zobraz();
    }
}

void TPoradiTymu::MKalendarClick()
{
    const int tym = VybranyTym();
    if (tym == 0)
        return;
    if (auto* okno = dynamic_cast<TKalendarTymuOkno*>(EnsureForm(KalendarTymuFormNumber))) {
        okno->ZeSerii = false;
        okno->KodTymu = tym;
        okno->Tym = VybranyNazev();
        okno->KSoutezi = Soutez();
        dynamic_cast<QWidget*>(okno)->show();
        okno->Nacti();
    }
}

void TPoradiTymu::MShrnutiClick()
{
    const int tym = VybranyTym();
    JedenTym* t = tym ? BufPomTymy->VratInfoOTymuPodleKodu(tym) : nullptr;
    if (!t || !t->Statistika)
        return;
    // Each call makes a new window, so summaries of several teams can be open side by side.
    // WA_DeleteOnClose frees each one when it is closed, so the pointer must not be kept.
    auto* okno = new TInfoOTymu(this);
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setCaption(t->Nazev + QStringLiteral(", ") + Sezona.Nazev);
    okno->Show();
    okno->ZobrazTym(*t, Sezona.Prostredi, Sezona.Tipovat, Sezona.Prodlouzeni);
}

void TPoradiTymu::Poznmky1Click() { ShowTeamNotes(VybranyTym()); }

void TPoradiTymu::Sestava1Click()
{
    if (const int tym = VybranyTym())
        ShowClubWindow(tym, Sezona.Sport);
}

void TPoradiTymu::APavoukClick()
{
    QWidget* w = EnsureForm(PavoukFormNumber);
    if (auto* p = dynamic_cast<TPavoukOkno*>(w)) {
        p->JeduZUvodniho = true;
        w->show();
    }
}

void TPoradiTymu::ASerialClick()
{
    if (auto* w = EnsureFormAs<TFTabSerialu>(TabSerialuFormNumber)) {
        w->TedSoutez = Soutez();
        w->show();
    }
}

void TPoradiTymu::Otmu1Click()
{
    const int tym = VybranyTym();
    if (tym > 0)
        ShowTeamLinks(tym, TeamName(Ses(), tym), true);
}

void TPoradiTymu::Osouti1Click()
{
    auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow());
    // Positions the Souteze table on the season; the field reads below depend on that record being
    // current.
    if (!o || !GoToCompetition(Ses(), Soutez()))
        return;
    zdb::Table& s = Ses().Data->Souteze;
    o->Co = 4;
    o->Kod = s.field(QStringLiteral("Sout")).asInt();
    o->Titul = s.field(QStringLiteral("Nazev")).asString();
    o->Zobraz(true);
}

void TPoradiTymu::BPrubehClick()
{
    const int tym = VybranyTym();
    if (tym == 0)
        return;
    const int kod = Soutez();
    if (Ses().Teams)
        Ses().Teams->NactiTymy(kod);
    // Unlike in UkazOmezZapasy, the shared buffer is taken whatever season it holds, because
    // NactiZapasy is called for the wanted one right after.
    TBufZapasy* buf = Ses().Matches ? Ses().Matches : &VypocetTabulky(Ses()).BufferSezony(kod);
    buf->NactiZapasy(kod);
    if (buf->NactenoZapOd <= 0) {
        MessageDlg(QStringLiteral("Nejsou odehrány žádné zápasy."), mtInformation, {mbOK});
        return;
    }
    if (auto* graf = EnsureFormAs<TGrafyOkno>(GrafyFormNumber))
        graf->UkazPrubehTymu(tym, VybranyNazev());
}

void TPoradiTymu::NastavDostupnost()
{
    const bool registrovano31 = FormFactoryRegistered(SeznamZapasuFormNumber);
    MZapasy->setEnabled(registrovano31 && !Sezona.NeZapasy);
    MProtiVsem->setEnabled(FormFactoryRegistered(ZapasyTymuFormNumber));
    MKalendar->setEnabled(FormFactoryRegistered(KalendarTymuFormNumber));
    Poznmky1->setEnabled(FormFactoryRegistered(PoznamkyKTymuFormNumber));
    Sestava1->setEnabled(EntryHasPlayers(Sezona.CoZadat) && FormFactoryRegistered(OTymuFormNumber));
    ASerial->setEnabled(FormFactoryRegistered(TabSerialuFormNumber));
    // Its current state is part of the condition, so this call can only switch the action off;
    // whoever wants it available must enable it beforehand.
    APavouk->setEnabled(APavouk->isEnabled() && FormFactoryRegistered(PavoukFormNumber));
    APrubeh->setEnabled(FormFactoryRegistered(GrafyFormNumber));
    for (QAction* a : {Otmu1, Osouti1})
        a->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));
    AKrizovaTabulka->setEnabled(FormFactoryRegistered(KrizovaTabulkaFormNumber) && SportHasMatches(Ses(), Sezona.Sport));
    SpeedButton1->setEnabled(!Ses().Folders.Data.isEmpty());
}

// ---- team picker and cross table --------------------------------------------------------------

void TPoradiTymu::AVybratTymyClick()
{
    SezTymu::TSeznamTymu* v = SezTymu::VytvorOkno();
    v->KPoradi = true;
    v->KodSouteze = Soutez();
    TedSpocteno = false;
    // The shared team buffer is used only if it already holds this season. Otherwise the window's
    // own buffer is loaded, which leaves the shared one unchanged for its other users.
    TBufTymy* b = Ses().Teams && Ses().Teams->NactenyTymyZeSouteze == Soutez() ? Ses().Teams : BufPomTymy.get();
    if (b->NactenyTymyZeSouteze != Soutez())
        b->NactiTymy(Soutez());
    v->Napln(*b);
    v->Show();
}

void TPoradiTymu::AKrizovaTabulkaClick()
{
    if (auto* k = EnsureFormAs<TKrizovaTabulka>(KrizovaTabulkaFormNumber)) {
        k->Show();
        k->Aktivuj();
    }
}
