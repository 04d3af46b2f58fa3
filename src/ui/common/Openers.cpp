/*
 * Opens shared windows by form number: the registry supplies the widget, a dynamic_cast finds the
 * interface the opener needs, and a window lacking it is left alone. The common order is to
 * position the data, set the window's fields, then have it fill itself and show, since the filling
 * call takes no arguments and relies on what was set before. The competition display chooses
 * between bracket and league table from the season's own record. Several openers depend on the
 * current row of shared tables, so the calls that position them must stay ahead of the reads.
 */
#include "ui/common/Openers.h"

#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "ui/matches/MatchWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/odds/OddsOpeners.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/web/WebWindows.h"
#include "platform/ui/TForm.h"
#include "store/Session.h"

#include <QWidget>
#include <cmath>

namespace {

// The registry's window of number n together with its interface; both nullptr when the
// window has no factory or does not offer the interface.
template <class T>
T* ensureWindow(int n, QWidget** widget = nullptr)
{
    // The interface need not derive from QWidget, so the widget is handed back separately for
    // show(). A null widget passes through the cast as null.
    QWidget* w = EnsureForm(n);
    T* okno = dynamic_cast<T*>(w);
    if (widget)
        *widget = okno ? w : nullptr;
    return okno;
}

void showBracket()
{
    QWidget* w = nullptr;
    auto* pavouk = ensureWindow<TPavoukOkno>(PavoukFormNumber, &w);
    if (!pavouk)
        return;
    // Relies on ShowCompetitionTable having already moved Souteze to the season to be drawn.
    zdb::Table& s = Ses().Data->Souteze;
    FillBracketFromSeason(*pavouk, s);
    pavouk->JeduZUvodniho = false;
    pavouk->Predelat = true;
    w->show();
}

void showLeagueTable(int competition, int team1, int team2, double date, int odkud, int prostredi)
{
    // Taken from a global pointer and not made here; while it is null nothing is shown.
    TPoradiTymuOkno* poradi = PoradiTymuOkno;
    if (!poradi)
        return;
    poradi->ZobrazenaSoutez = competition;
    poradi->Odkud = odkud;
    poradi->TedZnovuOdkud = odkud;
    if (prostredi >= 0)
        poradi->NastavProstredi(prostredi);
    poradi->Show();
    poradi->UkazOmezZapasy(false);
    if (auto* vyber = ensureWindow<TVyberZapasuOkno>(VyberZapasuFormNumber)) {
        if (TInterval* interval = vyber->OmezeniDatumem()) {
            if (Ses().Settings.TabulkaPred) {
                interval->setOmez(true);
                // The last day let in is the one before the match: a date of 45000.75 gives 44999.
                // setDoKdy raises that to the day in the from-picker if it would fall before it.
                interval->setDoKdy(std::trunc(date) - 1);
            } else {
                interval->setOmez(false);
            }
        }
        // Applied after the interval is set, and also when the window has no interval box.
        vyber->Aplikuj();
    }
    poradi->OdOznac();
    if (team1 > 0)
        poradi->OznacTym(team1);
    if (team2 > 0)
        poradi->OznacTym(team2);
}

}  // namespace

void ShowTeamNotes(int team)
{
    if (team <= 0)
        return;
    QWidget* w = nullptr;
    auto* poznamky = ensureWindow<TPoznamkyKTymuOkno>(PoznamkyKTymuFormNumber, &w);
    if (!poznamky)
        return;
    poznamky->PrejdiNaTym(team);
    w->show();
}

bool TeamHasNotes(int team)
{
    if (team < 1 || !Ses().Data)
        return false;
    // Called only so that the notes window exists; the result is not needed.
    EnsureForm(PoznamkyKTymuFormNumber);
    // The returned name is ignored; the call is made for the row it leaves the register on.
    TeamNameWithCountry(Ses(), team);
    // The name lookup positions the team register; a doubles pair's name may move it on.
    zdb::Table& t = Ses().Data->TabTymySes;
    try {
        // The tests run left to right, so the field is read only from an open table with a current
        // row. A register already on the team saves the search.
        if (!t.active() || !t.hasRow() || t.field(QStringLiteral("Kod")).asInt() != team) {
            if (!t.active())
                t.open();
            if (!t.use().findKey({team}))
                return false;
        }
        // Exactly 6 bytes still counts as no notes.
        return t.field(QStringLiteral("Poznamky")).asString().size() > 6;
    } catch (const std::exception&) {
        // A failure to open or read the register answers "no notes", so callers need not catch
        // these exceptions.
        return false;
    }
}

QWidget* EnsureMatchEntryForm()
{
    return EnsureForm(FormZadaniZapFormNumber);
}

QWidget* EnsureLinksWindow()
{
    return EnsureForm(OdkazyIntFormNumber);
}

bool ShowTeamLinks(int team, const QString& title, bool klikej)
{
    auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow());
    if (!o)
        return false;
    // Set before Zobraz, which is passed only klikej and not the team or the title.
    o->Co = 1;
    o->Kod = team;
    o->Titul = title;
    o->Zobraz(klikej);
    return true;
}

QWidget* EnsureMapFormCreated()
{
    return EnsureForm(MapaFormNumber);
}

TViceKursuOkno* EnsureOddsFormCreated()
{
    return ensureWindow<TViceKursuOkno>(ViceKursuFormNumber);
}

void ShowCompetitionTable(int competition, int team1, int team2, double date, int odkud, int prostredi)
{
    // The hook is optional and runs first; GoToCompetition follows it, so Souteze stands on the
    // season for the JenPlayOff test whatever the hook did to the tables. A season that is not
    // found shows nothing.
    if (Ses().Navigator.PrejdiNaSoutezKod)
        Ses().Navigator.PrejdiNaSoutezKod(competition);
    if (!GoToCompetition(Ses(), competition))
        return;
    if (Ses().Data->Souteze.field(QStringLiteral("JenPlayOff")).asBool())
        showBracket();
    else
        showLeagueTable(competition, team1, team2, date, odkud, prostredi);
}

void EmptyHook() {}

void EmptyOddsHook() {}

namespace {

// The club window made and told its team; nullptr when it cannot be made.
TOTymuOkno* klubNaTymu(int team, int sport, bool jednaSOutez)
{
    auto* okno = dynamic_cast<TOTymuOkno*>(EnsureForm(OTymuFormNumber));
    if (okno) {
        okno->JednaSOutez = jednaSOutez;
        okno->KodTymu = team;
        okno->KodSport = sport;
    }
    return okno;
}

}  // namespace

bool ShowClubWindow(int team, int sport)
{
    TOTymuOkno* okno = klubNaTymu(team, sport, false);
    if (!okno)
        return false;
    // The interface is cast across to the form class: a TForm is shown by its own Show(), any
    // other widget by Qt's show(). Aktivuj follows once the window is up.
    if (auto* f = dynamic_cast<TForm*>(okno))
        f->Show();
    else if (auto* w = dynamic_cast<QWidget*>(okno))
        w->show();
    okno->Aktivuj();
    return true;
}

bool ShowClubWindowModal(int team, int sport, bool jednaSOutez)
{
    // Tested before an open window is closed, so a call that cannot succeed leaves that window as
    // it is.
    if (!FormFactoryRegistered(OTymuFormNumber))
        return false;
    // ExistingForm only looks the window up, so none is made just to be closed.
    if (QWidget* stare = ExistingForm(OTymuFormNumber); stare && stare->isVisible()) {
        if (auto* f = dynamic_cast<TForm*>(stare))
            f->Close();
        else
            stare->close();
    }
    TOTymuOkno* okno = klubNaTymu(team, sport, jednaSOutez);
    if (!okno)
        return false;
    if (auto* f = dynamic_cast<TForm*>(okno))
        f->ShowModal();
    okno->Aktivuj();
    return true;
}

namespace {

// Mode 1 marks the window as the home side's, 2 as the away side's, and 0 leaves both flags alone.
// A match that cannot be found opens nothing.
void showOddsWindow(Session& S, int number, int match, int homeTeam, int mode)
{
    if (!S.Data || !S.Data->JdiNaZapas(match))
        return;
    QWidget* w = EnsureForm(number);
    auto* okno = dynamic_cast<TViceKursuOkno*>(w);
    if (!okno)
        return;
    okno->Zapas = match;
    okno->DomT = homeTeam;
    if (mode == 1)
        okno->JsouDomaci = true;
    else if (mode == 2)
        okno->JsouHoste = true;
    okno->VypisSestavu();
    // Positions the data on the match again, so that callers find it there wherever VypisSestavu
    // left the tables.
    S.Data->JdiNaZapas(match);
    if (!w->isVisible())
        w->show();
}

}  // namespace

void ShowMatchOdds(Session& S, int match, int homeTeam) { showOddsWindow(S, 124, match, homeTeam, 0); }
void ShowMatchOddsHome(Session& S, int match, int homeTeam) { showOddsWindow(S, 161, match, homeTeam, 1); }
void ShowMatchOddsAway(Session& S, int match, int homeTeam) { showOddsWindow(S, 162, match, homeTeam, 2); }

void ShowMatchOddsOneBookmaker(Session& S, int match, int homeTeam, int bookmaker)
{
    if (!S.Data || !S.Data->JdiNaZapas(match))
        return;
    QWidget* w = EnsureForm(JednaKancelarFormNumber);
    auto* okno = dynamic_cast<TViceKursuOkno*>(w);
    auto* jedna = dynamic_cast<TJednaKancelarOkno*>(w);
    if (!okno || !jedna)
        return;
    // The bookmaker has to be set before VypisSestavu, which is not told it in the call.
    jedna->NastavJednuSazkovku(bookmaker);
    okno->Zapas = match;
    okno->DomT = homeTeam;
    okno->VypisSestavu();
    if (!w->isVisible())
        w->show();
    w->raise();
}

void HideOddsWindow()
{
    // Hiding a window can run event handlers that call this function again; the flag makes such a
    // nested call return at once.
    static bool running = false;
    if (running)
        return;
    running = true;
    // Affects form 124 only; the home and away windows, 161 and 162, stay open.
    if (QWidget* w = ExistingForm(124); w && w->isVisible())
        w->hide();
    running = false;
}
