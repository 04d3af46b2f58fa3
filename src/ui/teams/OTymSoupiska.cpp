// The club window's squad commands: status, memberships, shirt numbers, positions, transfers,
// merging and renaming players, nationality, search, and the pitch panel.
#include "ui/teams/OTym.h"

#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "ui/teams/HracKadr.h"
#include "ui/teams/HraliVTymu.h"
#include "ui/teams/Prestup.h"
#include "domain/teams/ZtotozniHrace.h"
#include "store/Changes.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace {

const QString fKod = QStringLiteral("Kod");
const QString fPrijmeni = QStringLiteral("Prijmeni");
const QString fJmeno = QStringLiteral("Jmeno");
const QString fStav = QStringLiteral("Stav");
const QString fKodTymu = QStringLiteral("KodTymu");
const QString fDres = QStringLiteral("Dres");
const QString fPozice = QStringLiteral("Pozice");

// Gives the form "Novák, Jan", the same shape NajdiHrace takes apart when it searches.
QString jmenoRadku(zdb::Table& t)
{
    return t.field(fPrijmeni).asString() + QStringLiteral(", ") + t.field(fJmeno).asString();
}

// Walks the cursor in one transaction; `zmen` edits a row and says whether it did. A failure
// rolls all of it back and is shown. The cursor ends on its first row.
void UpravRadky(zdb::Database& db, zdb::Table& t, const std::function<bool(zdb::Table&)>& zmen)
{
    // A post that returns false costs only that row: its edit is cancelled and the walk goes on. A
    // DbError instead leaves the loop and abandons the whole batch.
    try {
        zdb::Transaction tx(db);
        for (t.first(); !t.eof(); t.next())
            if (zmen(t) && !t.post())
                t.cancel();
        // The transaction object lives inside the try block, so on an error it is gone before the
        // handler runs; the message box therefore never waits with the transaction open.
        tx.commit();
    } catch (const zdb::DbError& e) {
        if (t.editing())
            t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
    }
    t.first();
}
}  // namespace

// ---- the players grid's rows ---------------------------------------------------------------

bool TOTymu::postRadek()
{
    // True means that no edit is pending any more, also when there was none to store. On a refusal
    // or an error the user's edit is dropped, so the row is never left in edit state.
    try {
        if (TH.editing() && !TH.post()) {
            TH.cancel();
            return false;
        }
    } catch (const zdb::DbError& e) {
        TH.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
        return false;
    }
    return true;
}

// Leaves PredKod as the signal for afterPost: the player's code when a stored row is being edited,
// 0 for a new row or when no stored row is found. Clearing it first keeps a former edit from being
// taken for this one.
void TOTymu::beforePost(zdb::Table& t)
{
    // The stored row tells the name before this edit.
    PredKod = 0;
    PredPrijmeni.clear();
    PredJmeno.clear();
    if (t.state() != zdb::Table::State::Edit || !Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Prijmeni, Jmeno FROM HRACI WHERE Kod = ?"));
    q.setParams({t.field(fKod).asInt()});
    q.open();
    if (q.eof())
        return;
    PredKod = t.field(fKod).asInt();
    PredPrijmeni = q.field(fPrijmeni).asString();
    PredJmeno = q.field(fJmeno).asString();
}

// Second half of the pair with beforePost: PredKod 0 is handled as a new player, any other value
// as an edit whose old and new names are compared.
void TOTymu::afterPost(zdb::Table& t)
{
    if (!Ses().Data)
        return;
    const int kod = t.field(fKod).asInt();
    if (PredKod == 0) {
        // With the squad view chosen, a new player goes straight onto the squad. Nemen is held
        // meanwhile so that a post raised from inside does not come here again, and ZvolPost
        // ignores the position combo.
        if (Vyber->currentIndex() == 1 && !Nemen) {
            Nemen = true;
            PrepniNaSoupisce();
            Nemen = false;
            NactiHraceSez();
        }
        return;
    }
    const QString prijmeni = t.field(fPrijmeni).asString(), jmeno = t.field(fJmeno).asString();
    // A changed name is handed on in its old form together with the player's code: renaming Novák
    // Jan passes "Novák;Jan". A row that had no name before has nothing to hand on.
    if ((prijmeni != PredPrijmeni || jmeno != PredJmeno) && (!PredPrijmeni.isEmpty() || !PredJmeno.isEmpty()))
        Ses().Data->NovyDupl(1, PredPrijmeni + QLatin1Char(';') + PredJmeno, kod, 0, true);
    PredKod = 0;
}

// Two-way switch: a status equal to zJakeho becomes naJaky, any other becomes zJakeho. Called with
// empty and "M", an empty status turns to "M", while "M" and "S" both turn to empty. Called with
// "S" and empty, "S" turns to empty and all else to "S".
void TOTymu::prepniStav(const QString& zJakeho, const QString& naJaky)
{
    if (!TH.active() || !TH.hasRow())
        return;
    const QString stav = TH.field(fStav).asString();
    try {
        if (!TH.editing())
            TH.edit();
        TH.field(fStav).setString(stav == zJakeho ? naJaky : zJakeho);
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    postRadek();
    Mrizka->refresh();
    DSTH->notify();
}

// The caption names what the click will do, not the present state: an empty status means the
// player plays, so the button offers "Nehraje". Both "M" and "S" give "Hraje", which matches the
// switch in TlacAktClick.
void TOTymu::NastavTlacitkoAktivni()
{
    const bool hraje = TH.active() && TH.hasRow() && TH.field(fStav).asString().isEmpty();
    TlacAkt->setText(hraje ? QStringLiteral("Nehraje") : QStringLiteral("Hraje"));
}

void TOTymu::TlacAktClick()
{
    // The status has to change first, since the caption and the squad list are then worked out
    // from it.
    prepniStav(QString(), QStringLiteral("M"));
    NastavTlacitkoAktivni();
    NactiHraceSez();
}

void TOTymu::ZakoncilClick()
{
    const int hrac = KodHraceRadku();
    if (hrac <= 0)
        return;
    prepniStav(QStringLiteral("S"), QString());
    Ses().Data->UkonciHraceSoup(hrac);
    NastavTlacitkoAktivni();
    NactiHraceSez();
}

void TOTymu::TlacSoupClick()
{
    TFHrali* h = Hrali();
    if (!h)
        return;
    // Team and period are set before the window is shown and activated. Without a current
    // competition period the window keeps the one it had.
    h->Tym = KodTymu;
    double od = 0, d = 0;
    if (ObdobiAktualniSouteze(od, d)) {
        h->OdKdy = od;
        h->DoKdy = d;
    }
    h->Show();
    h->Aktivuj();
}

void TOTymu::TlacPrestClick()
{
    // A pending edit is stored or dropped first, because a written transfer makes UdelejPrestup
    // refresh the table.
    postRadek();
    UdelejPrestup();
}

bool TOTymu::UdelejPrestup()
{
    const int hrac = KodHraceRadku();
    if (hrac <= 0)
        return false;
    const int klub = TH.field(fKodTymu).asInt();
    TFPrestup p;
    p.Hrac = hrac;
    // The player's present club decides the direction. One of this club's players is offered as
    // leaving, with target 0 for no club chosen yet; anybody else is offered as coming from his
    // club to this one.
    if (klub == KodTymu) {
        p.OdTym = KodTymu;
        p.KamTym = 0;
    } else {
        p.OdTym = klub;
        p.KamTym = KodTymu;
    }
    p.ShowModal();
    if (p.Zapsat && isVisible()) {
        TH.refresh();
        // After a written transfer, in either direction, a status such as "M" or "S" is cleared,
        // so the player counts as playing again.
        if (TH.hasRow() && !TH.field(fStav).asString().isEmpty()) {
            TH.edit();
            TH.field(fStav).setNull();
            postRadek();
        }
        Mrizka->refresh();
        NactiHraceSez();
    }
    return p.Zapsat;
}

// ---- squad membership ----------------------------------------------------------------------

bool TOTymu::PrepniNaSoupisce()
{
    // Toggles the current player's membership in the period: a found record is deleted after a
    // question, otherwise a new one is added. Pridan tells the caller which of the two happened
    // and is meaningful only when the result is true; false means refused, failed or nothing to
    // work on.
    TFHrali* h = Hrali();
    const int hrac = KodHraceRadku();
    if (!h || hrac <= 0 || !Ses().Data)
        return false;
    double sezOd = 0, sezDo = 0;
    const bool sezona = ObdobiAktualniSouteze(sezOd, sezDo);
    // The squad window gets the competition's period before Obdobi is asked, because Obdobi
    // reports the period of that window.
    if (sezona) {
        h->OdKdy = sezOd;
        h->DoKdy = sezDo;
    }
    double od = 0, d = 0;
    Obdobi(od, d);
    zdb::Table& t = Ses().Data->TabHrali;
    try {
        // NaHraceKdy also places the TabHrali cursor on the record it finds, and the removal below
        // acts on that row. Nothing may move the cursor in between.
        if (Ses().Data->NaHraceKdy(hrac, KodTymu, od, d)) {
            if (MessageDlg(QStringLiteral("Chcete vymazat hráče ze SOUPISKY týmu?"), mtInformation, mbYesNo) != mrYes)
                return false;
            t.remove();
            Pridan = false;
            Ses().Data->SaveDataInForm(this);
        } else {
            const double dnes = Today();
            // With the squad window open the membership starts at the beginning of its period.
            // Otherwise it starts at the earlier of today and the season's start: for a season
            // from day 100, today 150 gives 100 and today 80 gives 80. With no season it starts
            // today.
            const double kdy = h->isVisible() ? od : (sezona ? std::min(dnes, sezOd) : dnes);
            t.use();
            t.append();
            t.field(QStringLiteral("Kdy")).setFloat(kdy);
            t.field(fKodTymu).setInt(KodTymu);
            t.field(QStringLiteral("Hrac")).setInt(hrac);
            if (!t.post()) {
                t.cancel();
                return false;
            }
            Pridan = true;
            Ses().Data->SaveDataInForm(this);
            if (!h->isVisible()) {
                h->Tym = KodTymu;
                h->Show();
                h->Aktivuj();
                return true;
            }
        }
    } catch (const zdb::DbError& e) {
        if (t.editing())
            t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
        return false;
    }
    emit Ses().Changed.squadChanged(KodTymu);
    return true;
}

// Cases are tried in order: a merge waiting for its second player, then a player of another club,
// who can only be transferred, and last this club's own player, whose status or membership is
// toggled depending on the view.
void TOTymu::ZpracujHrace()
{
    if (!TH.active() || !TH.hasRow())
        return;
    if (Ztotoznuju) {
        // The merge mode ends before the question is asked, so answering No also leaves it and the
        // next double click works normally again.
        Ztotoznuju = false;
        const int b = KodHraceRadku();
        const QString dotaz = QStringLiteral("Opravdu se má místo \"") + jmenoRadku(TH) + QStringLiteral("\" používat \"")
                              + ZtotPrijmeni + QStringLiteral(", ") + ZtotJmeno + QStringLiteral("\" ?");
        if (MessageDlg(dotaz, mtConfirmation, mbYesNo) != mrYes)
            return;
        // A half-made edit of the player about to be merged away is thrown out, so it cannot be
        // posted afterwards.
        if (TH.editing())
            TH.cancel();
        // The player remembered by ZacniZtotozneni is the one that stays; the one double-clicked
        // now is merged into him.
        if (ZtotozniHraceSeZpravou(Ses(), ZtotKod, b)) {
            TH.refresh();
            Mrizka->refresh();
            NactiHraceSez();
        }
        return;
    }
    if (TH.field(fKodTymu).asInt() != KodTymu) {
        UdelejPrestup();
        return;
    }
    if (Vyber->currentIndex() == 0) {
        prepniStav(QString(), QStringLiteral("M"));
    } else if (PrepniNaSoupisce()) {
        const QString stav = TH.field(fStav).asString();
        // Status follows membership: a player just added gets an empty status, and one just
        // removed goes from empty to "M". A removed player who already had "M" or "S" keeps it.
        if (Pridan || stav.isEmpty()) {
            TH.edit();
            TH.field(fStav).setString(Pridan ? QString() : QStringLiteral("M"));
            postRadek();
            Mrizka->refresh();
        }
    }
    NastavTlacitkoAktivni();
    NactiHraceSez();
}

// First step of a merge. It only remembers the current player's code and name; the next double
// click or Enter in the grid reaches ZpracujHrace, which picks the second player and does the
// work.
void TOTymu::ZacniZtotozneni()
{
    if (!TH.active() || !TH.hasRow())
        return;
    const QString jmeno = jmenoRadku(TH);
    if (MessageDlg(QStringLiteral("Opravdu chcete ztotožnit hráče \"") + jmeno + QStringLiteral("\" s jiným ?"),
                   mtConfirmation, mbYesNo)
        != mrYes)
        return;
    MessageDlg(QStringLiteral("Nyní je možné ztotožnit hráče \"") + jmeno + QStringLiteral("\". ")
                   + QStringLiteral("Vyberte hráče, kterému chcete přiřadit toto jméno a klikněte na něm 2x myší."),
               mtInformation, {mbOK});
    ZtotKod = KodHraceRadku();
    ZtotPrijmeni = TH.field(fPrijmeni).asString();
    ZtotJmeno = TH.field(fJmeno).asString();
    Ztotoznuju = true;
}

void TOTymu::AktivniPodleSoupisky()
{
    // The walk below touches every row the grid's table lists, so it must be narrowed to the club;
    // otherwise players of other clubs would be changed too.
    if (!jenKlub()) {
        MessageDlg(QStringLiteral("Musí být zvolena položka KLUB."), mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Opravdu chcete nastavit hodnotu NASTUPUJE ANO/MOŽNÁ podle existence záznamu na soupisce?"),
                   mtConfirmation, mbYesNo)
        != mrYes)
        return;
    TFHrali* h = Hrali();
    if (!h)
        return;
    h->Tym = KodTymu;
    if (h->isVisible()) {
        h->UpgSQL();
    } else {
        double od = 0, d = 0;
        if (ObdobiAktualniSouteze(od, d)) {
            h->OdKdy = od;
            h->DoKdy = d;
        }
        h->MinTym = -1;
        h->Show();
        h->Aktivuj();
    }
    // The codes are gathered in a set before the walk, so each row needs one lookup and no query.
    const QSet<int> naSoupisce(h->hraciRadku().begin(), h->hraciRadku().end());
    postRadek();
    UpravRadky(Ses().Data->DBZon, TH, [&](zdb::Table& t) {
        const bool je = naSoupisce.contains(t.field(fKod).asInt());
        // Skips rows that already agree: on the squad with an empty status, or off it with any
        // status, so "S" survives there. What remains is a squad member with "M" or "S", who
        // becomes empty, and a non-member with an empty status, who becomes "M".
        if (je == t.field(fStav).asString().isEmpty())
            return false;
        t.edit();
        t.field(fStav).setString(je ? QString() : QStringLiteral("M"));
        return true;
    });
    Mrizka->refresh();
    NactiHraceSez();
}

void TOTymu::PridatNarodnost()
{
    if (!jenKlub()) {
        MessageDlg(QStringLiteral("Musí být zvolena položka KLUB."), mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Opravdu chcete přiřadit všem hráčů klubu, kteří nemají zadánu národnost, vybranou národnost?"),
                   mtConfirmation, mbYesNo)
        != mrYes)
        return;
    // Stores a nationality just picked in the current row, which then serves as the pattern. It is
    // read into a local before the walk because the walk moves the cursor off that row.
    postRadek();
    const int narod = TH.active() && TH.hasRow() ? TH.field(QStringLiteral("Narodnost")).asInt() : 0;
    if (narod == 0) {
        MessageDlg(QStringLiteral("Není vybrána žádná národnost."), mtInformation, {mbOK});
        return;
    }
    UpravRadky(Ses().Data->DBZon, TH, [narod](zdb::Table& t) {
        // Only players with no nationality, read as 0, are filled in; one already entered is kept.
        if (t.field(QStringLiteral("Narodnost")).asInt() != 0)
            return false;
        t.edit();
        t.field(QStringLiteral("Narodnost")).setInt(narod);
        return true;
    });
    Mrizka->refresh();
}

void TOTymu::NajdiHrace()
{
    const QString text = Najdi->text().trimmed();
    if (text.isEmpty() || text == QLatin1String(",") || !TH.active())
        return;
    const int carka = text.indexOf(QLatin1Char(','));
    const QString prijmeni = carka < 0 ? text : text.left(carka);
    // The first name starts two places after the comma, past the comma and the space: in "Novák,
    // Jan" the comma is at 5, so the surname is the first 5 characters and the first name starts
    // at 7. Text without a comma is all surname.
    const QString jmeno = carka < 0 ? QString() : text.mid(carka + 2);
    postRadek();
    if (jenKlub()) {
        JenKlub->setChecked(false);   // the search runs over the sport's players
    }
    TH.findNearest({KodSport, prijmeni, jmeno});
    // A name beyond the last player leaves the cursor past the end, so it is brought back to the
    // last row.
    if (TH.eof())
        TH.last();
    Mrizka->sync();
    DSTH->notify();
    Najdi->clear();
}

// ---- the squad list ------------------------------------------------------------------------

bool TOTymu::LHraciKlavesa(int key)
{
    // True means the key was consumed, even when nothing changed, as with no item selected, the
    // other view or no membership in the period. Only keys other than digits and Backspace are
    // passed on.
    const bool cislice = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (!cislice && key != Qt::Key_Backspace)
        return false;
    QListWidgetItem* it = LHraci->currentItem();
    if (Vyber->currentIndex() != 1 || !it || it->data(Qt::UserRole).toInt() < 0 || !Ses().Data)
        return true;
    const int hrac = it->data(Qt::UserRole).toInt();
    double od = 0, d = 0;
    Obdobi(od, d);
    zdb::Table& t = Ses().Data->TabHrali;
    if (!Ses().Data->NaHraceKdy(hrac, KodTymu, od, d))
        return true;
    const QString stary = t.field(fDres).isNull() ? QString() : QString::number(t.field(fDres).asInt());
    int dres = 0;
    if (cislice) {
        bool ok = false;
        // A digit is appended to the stored number: with 1 stored, 7 gives 17, and with none
        // stored it gives 7. The limit is 32767, so 3276 followed by 8 is refused and 3276 stays.
        // Backspace does not strip one digit but clears the whole number.
        const qlonglong n = (stary + QChar(u'0' + (key - Qt::Key_0))).toLongLong(&ok);
        if (!ok || n > std::numeric_limits<qint16>::max()) {
            MessageDlg(QStringLiteral("Číslo dresu je příliš velké."), mtError, {mbOK});
            return true;
        }
        dres = int(n);
    }
    try {
        t.edit();
        if (cislice)
            t.field(fDres).setInt(dres);
        else
            t.field(fDres).setNull();
        if (!t.post()) {
            t.cancel();
            return true;
        }
    } catch (const zdb::DbError& e) {
        if (t.editing())
            t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
        return true;
    }
    it->setText(TextClena(Ses().Data->VratHrace(hrac, true), dres));
    return true;
}

void TOTymu::LHraciDblClick()
{
    QListWidgetItem* it = LHraci->currentItem();
    if (!it || !Ses().Data)
        return;
    const int hrac = it->data(Qt::UserRole).toInt();
    if (hrac < 0)
        return;
    // Being on the pitch goes first: such a player is only taken off it, whatever the view. The
    // point 0,0 counts as no place. The change stays in memory, with the code kept in odebrani_,
    // until UlozitClick writes it.
    if (TPoziceHrace* p = PozHriste.VratPozici(hrac); p && (p->x != 0 || p->y != 0)) {
        PozHriste.SmazPoziciHrace(hrac);
        odebrani_.insert(hrac);
        Ulozit->setEnabled(true);
        ZobrazHriste();
        return;
    }
    if (Vyber->currentIndex() == 0) {
        // The status is changed through TabHraci, found by code, since the grid may stand on
        // another player or not list this one. TH is refreshed afterwards to pick up the change.
        zdb::Table& h = Ses().Data->TabHraci;
        if (h.use(QStringLiteral("IKod")).findKey({hrac})) {
            try {
                h.edit();
                h.field(fStav).setString(h.field(fStav).asString().isEmpty() ? QStringLiteral("M") : QString());
                if (!h.post())
                    h.cancel();
            } catch (const zdb::DbError& e) {
                if (h.editing())
                    h.cancel();
                MessageDlg(e.message(), mtError, {mbOK});
            }
        }
        TH.refresh();
        Mrizka->refresh();
        NactiHraceSez();
        return;
    }
    double od = 0, d = 0;
    Obdobi(od, d);
    zdb::Table& t = Ses().Data->TabHrali;
    if (!Ses().Data->NaHraceKdy(hrac, KodTymu, od, d))
        return;
    // The dialog works on the membership row NaHraceKdy has just found, so TabHrali must stay on
    // it until the dialog closes.
    THracVKadru e(&t);
    e.LTym->setText(TeamName(Ses(), KodTymu));
    e.LHrac->setText(Ses().Data->VratHrace(hrac, true));
    if (jenKlub() && TH.active()) {
        if (!TH.locate(fKod, {hrac}))
            TH.first();
        Mrizka->sync();
    }
    e.ShowModal();
    if (e.Zmena)
        NactiHraceSez();
}

// ---- positions -----------------------------------------------------------------------------

void TOTymu::UkazCBPost(int top)
{
    if (!TH.active() || !TH.hasRow())
        return;
    CBPost->move(200, top);
    CBPost->show();
    CBPost->raise();
    CBPost->setFocus();
}

void TOTymu::ZvolPost(int index)
{
    // Nemen and NemenTH mark changes made by the program itself; a choice arriving then must not
    // be written into the player's row.
    if (Nemen || NemenTH || index < 0 || !TH.active() || !TH.hasRow())
        return;
    try {
        if (!TH.editing())
            TH.edit();
        TH.field(QStringLiteral("KPost")).setInt(CBPost->itemData(index).toInt());
    } catch (const zdb::DbError&) {
        return;   // the row could not be edited
    }
    postRadek();
    Mrizka->refresh();
    NactiHraceSez();
}

// ---- pitch ---------------------------------------------------------------------------------

void TOTymu::HristeClick()
{
    const bool ukaz = Hriste->isChecked() && Vyber->currentIndex() == 1;
    // The panel must be shown before NactiPozice is called, as that returns at once while the
    // panel is hidden.
    PodHristem->setVisible(ukaz);
    LHraci->setDragEnabled(ukaz);
    if (ukaz)
        NactiPozice();
}

void TOTymu::VyberChange()
{
    if (Vyber->currentIndex() == 0) {
        // Without the blocker, unchecking the box would raise its signals; the panel and dragging
        // are switched off by hand here instead.
        QSignalBlocker b(Hriste);
        Hriste->setChecked(false);
        PodHristem->hide();
        LHraci->setDragEnabled(false);
    }
    Hriste->setEnabled(Vyber->currentIndex() == 1);
    NactiHraceSez();
    NactiPozice();
}

void TOTymu::NactiPozice()
{
    // Asks whether the panel is shown relative to this window, so positions load even if the
    // window itself is not on screen yet.
    if (!PodHristem->isVisibleTo(this) || !Ses().Data)
        return;
    // A reload drops unsaved moves and removals, hence the disabled save button and the emptied
    // odebrani_.
    Ulozit->setEnabled(false);
    PozHriste.SmazPozice();
    odebrani_.clear();
    double od = 0, d = 0;
    Obdobi(od, d);
    TCodedList pozice;
    Ses().Data->NactiHraceTymu(KodTymu, od, d, pozice, true, true);
    for (int i = 0; i < pozice.count(); ++i) {
        // Undoes the packing of UlozitClick, x * 256 + y: 808 gives x = 3 and y = 40. A player
        // with no place yields 0,0.
        const int p = pozice.Texts[i].toInt();
        PozHriste.PridejPozici(pozice.Codes[i], 0, p / 256 % 256, p % 256);
    }
    ZobrazHriste();
}

void TOTymu::ZobrazHriste()
{
    const int s = AktualniSoutez();
    // The sport comes from the current competition, or from the club when none is current.
    PozHriste.ZobrazPozice(ObrHriste, true, s > 0 ? CompetitionSport(Ses(), s) : KodSport);
}

bool TOTymu::PustNaHriste(int Objekt, const QPoint& bod)
{
    const QSize obr = ObrHriste->pixmap().size();
    // Refuses list items with a negative code, which are not players, a picture not drawn yet, and
    // a drop below its lower edge.
    if (Objekt < 0 || obr.isEmpty() || bod.y() >= obr.height())
        return false;
    PozHriste.NovaPozice(obr, bod.x(), bod.y(), 0, Objekt);
    // A player put back is no longer a removed one, but only if the drop really gave him a place.
    if (PozHriste.VratPozici(Objekt))
        odebrani_.remove(Objekt);
    ZobrazHriste();
    Ulozit->setEnabled(true);
    return true;
}

void TOTymu::UlozitClick()
{
    Ulozit->setEnabled(false);
    if (Vyber->currentIndex() != 1 || !Ses().Data)
        return;
    double od = 0, d = 0;
    Obdobi(od, d);
    zdb::Table& t = Ses().Data->TabHrali;
    // Writes one player's packed place into his membership of the period; 0 is stored as null. A
    // player without a membership there is passed over silently.
    auto zapis = [&](int hrac, int hodnota) {
        if (!Ses().Data->NaHraceKdy(hrac, KodTymu, od, d))
            return;
        t.edit();
        if (hodnota == 0)
            t.field(fPozice).setNull();
        else
            t.field(fPozice).setInt(hodnota);
        if (!t.post())
            t.cancel();
    };
    try {
        // Places and removals go into one transaction. On an error odebrani_ is not cleared and
        // the button is enabled again, so the same save can be repeated.
        zdb::Transaction tx(Ses().Data->DBZon);
        for (const TPoziceHrace& p : PozHriste.Pozice())
            if (p.KodHrace > 0)
                zapis(p.KodHrace, p.x * 256 + p.y);
        // A player taken off the pitch loses his stored place too.
        for (int hrac : std::as_const(odebrani_))
            if (!PozHriste.VratPozici(hrac))
                zapis(hrac, 0);
        tx.commit();
        odebrani_.clear();
    } catch (const zdb::DbError& e) {
        if (t.editing())
            t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
        Ulozit->setEnabled(true);
    }
}

// The normal cursor is restored before any message appears. A refusal with an empty message shows
// nothing, so callers must rely on the result.
bool ZtotozniHraceSeZpravou(Session& S, int A, int B)
{
    SetWaitCursor();
    const TZtotozneniHracu v = ZtotozniHrace(S, A, B);
    SetDefaultCursor();
    if (!v.Hotovo && !v.Zprava.isEmpty())
        MessageDlg(v.Zprava, v.Chyba ? mtError : mtInformation, {mbOK});
    return v.Hotovo;
}
