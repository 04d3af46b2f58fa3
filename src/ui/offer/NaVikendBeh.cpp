// The offer window's life cycle, the run chain (competitions, analysis, query, summaries) and
// the date and time rules.
#include "ui/offer/NaVikend.h"
#include "ui/tips/Uspprog.h"
#include <QRadioButton>

#include "domain/offer/NaVikendAnalyza.h"
#include "domain/offer/NaVikendBilance.h"
#include "domain/offer/NaVikendFiltr.h"
#include "domain/offer/NaVikendSouteze.h"
#include "domain/offer/NaVikendTabulka.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Prubeh.h"
#include "ui/common/StoredProperties.h"
#include "ui/filters/FilterWindows.h"
#include "ui/filters/FiltrSout.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>

namespace {

namespace S = SloupecNabidky;

// Each entry is "object.property". FormCreate loads this list and FormClose saves it, both under
// the window's objectName, so a name added here is both stored and restored. An entry must match
// the object name of an existing widget or window.
const QStringList UlozeneVlastnosti = {
    QStringLiteral("CBPoradiTymu.Checked"), QStringLiteral("CBVzajemne.Checked"),  QStringLiteral("JenKurzy.Checked"),
    QStringLiteral("CBAnalyzovat.Checked"), QStringLiteral("NejKur.Checked"),      QStringLiteral("VetPrum.Checked"),
    QStringLiteral("JenNeodehrane.Checked"), QStringLiteral("SVlastnim.Checked"),  QStringLiteral("MPosledni.Checked"),
    QStringLiteral("MStatsZap.Checked"),    QStringLiteral("CBHledat.Checked"),    QStringLiteral("CBSchovatZapasy.Checked"),
    QStringLiteral("CBKolikF.Checked"),     QStringLiteral("KolikF.Value"),        QStringLiteral("CBJakouVahu.Checked"),
    QStringLiteral("JakouVahu.Value"),      QStringLiteral("CBNeFiltry.Checked"),  QStringLiteral("RaditPodle.ItemIndex"),
    QStringLiteral("KFavorit.Value"),       QStringLiteral("KOutsider.Value"),     QStringLiteral("ZKody.Checked"),
    QStringLiteral("ZKDvoj.Checked"),       QStringLiteral("ZkPrg.Checked"),       QStringLiteral("ZKTipy.Checked"),
    QStringLiteral("ZKUziv.Checked"),       QStringLiteral("ZkTipyProti.Checked"), QStringLiteral("ZCas.Checked"),        QStringLiteral("ZSoutez.Checked"),
    QStringLiteral("MSpecializace.Checked"), QStringLiteral("MVyska.Checked"),
    QStringLiteral("MZvyraznitKonecny.Checked"), QStringLiteral("CBBarevne.Checked"), QStringLiteral("MOdkazy.Checked"),
    QStringLiteral("MOdkazyTymy.Checked"),
    // The odds-analysis tool window: where it stood and the measure it sorts by.
    QStringLiteral("WAnalyzaKursu.Left"), QStringLiteral("WAnalyzaKursu.Top"), QStringLiteral("AKKF.Checked"),
    QStringLiteral("AKKO.Checked"), QStringLiteral("AKNN.Checked"), QStringLiteral("AKNS.Checked"),
    QStringLiteral("AKNH.Checked"), QStringLiteral("AKNSL.Checked"),
    // The statistics panel.
    QStringLiteral("SumKRozdil.Value"), QStringLiteral("PSum.Visible"), QStringLiteral("CBSumA.Checked"),
    QStringLiteral("CBSumP.Checked")};

// Day numbers count whole days, so callers do plain arithmetic on them: dnes + 7 is the same
// weekday a week later. A QDate holds no time, so a fraction in the number is lost on the way.
QDate datumZ(double den)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(den, y, m, d);
    return QDate(y, m, d);
}
double denZ(const QDate& d) { return ztext::encodeDate(d.year(), d.month(), d.day()); }

// Null while the session has no data store. Callers test for it and then leave quietly, so the
// window can also be opened without a database.
zdb::Database* databaze() { return Ses().Data ? &Ses().Data->DBZon : nullptr; }

// The text of a time edit as "h:mm"; an edit left half empty reads as typed.
QString cas(const QLineEdit* e) { return e->text().trimmed(); }

}  // namespace

// ---- the section -----------------------------------------------------------------------------

double TTipyNaVikend::OdD() const { return denZ(OdD_->date()); }
double TTipyNaVikend::DoD() const { return denZ(DoD_->date()); }

// Sets the whole section from outside. While nemenDatum_ is up, DatumChange ignores the two
// setDate calls, and the filter flags are raised once at the end. Times are cut to five
// characters, so "18:30:00" becomes "18:30".
void TTipyNaVikend::NastavObdobi(double Od, double Do, const QString& CasOd_, const QString& CasDo_)
{
    nemenDatum_ = true;
    OdD_->setDate(datumZ(Od));
    DoD_->setDate(datumZ(Do));
    nemenDatum_ = false;
    CasOd->setText(CasOd_.left(5));
    CasDo->setText(CasDo_.left(5));
    nastavFiltrPriznaky();
}

QString TTipyNaVikend::VyberSoutezi() const { return BVyberSoutezi->text(); }

// Gives the registered filter window if there is one, otherwise a private instance made on first
// use, so callers get a filter model in either case. The answer changes once the registered window
// comes into being, so ask again for each operation and don't keep the reference.
TFiltrZapasuOkno& TTipyNaVikend::Filtr()
{
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
        return *f;
    if (!vlastniFiltr_)
        vlastniFiltr_ = std::make_unique<TFiltrZapasuOkno>();
    return *vlastniFiltr_;
}

// Marks that the tips must be run again and that the set of competitions may have changed. Changes
// to the dates or the competition list go through here; changes that leave the competitions alone
// raise just the first flag.
void TTipyNaVikend::nastavFiltrPriznaky()
{
    Filtr().NastavZnovuTipovat(true);
    Filtr().NastavZmenitSouteze(true);
}

// A progress display set in Prubeh takes precedence over the shared progress window. Code that
// shows or hides the shared window therefore tests Prubeh first.
IProgress& TTipyNaVikend::prubeh() { return Prubeh ? *Prubeh : static_cast<IProgress&>(ProgressWindow()); }

// The text is kept in PosledniChyba before the dialog opens, so it can still be read after the
// user has dismissed the message.
void TTipyNaVikend::nahlasChybu(const QString& co, const QString& proc)
{
    PosledniChyba = proc.isEmpty() ? co : co + QStringLiteral("\n\n") + proc;
    MessageDlg(PosledniChyba, mtError, {mbOK});
}

// The kind's code is the item's data, not its position in the list. With nothing chosen the kind
// is 1.
int TTipyNaVikend::druhKurzu() const
{
    const int i = SKursu_->currentIndex();
    return i < 0 ? 1 : SKursu_->itemData(i).toInt();
}

void TTipyNaVikend::UdelejIndexy()
{
    if (Ses().Run.Closing || !databaze())
        return;
    try {
        UdelejIndexyTipVse(*databaze());
    } catch (const std::exception&) {
        // The indexes are made again on the next opening.
    }
}

// The confirm button. It clears an earlier interruption and silent mode, then applies the filter
// through the registered filter window, or directly with the private filter when no such window
// exists. With a hand-made choice, meaning neither the list nor all competitions, the competitions
// are marked as changed first.
void TTipyNaVikend::BFajfkaClick()
{
    if (UkazPrubeh)
        UkazPrubeh->Preruseno = false;
    Ses().Run.SilentTaskRun = 0;
    if (!FiltrSoutezi->isChecked() && !VsechnySouteze->isChecked())
        Filtr().NastavZmenitSouteze(true);
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
        f->Pouzij();
    else
        PouzijNaNabidku(Filtr(), *this, false);
    ZobrazTipovani();
    ZobrazMrizku();
}

void TTipyNaVikend::VyprazdniVybraneSouteze() { VybrSouteze->clear(); }

// Loads the competitions of the section. With all competitions ticked it moves them across and
// starts the run at once; otherwise it leaves the choice window open for the user. A true result
// therefore means the lists were prepared, not that an analysis ran. It refuses while Nemenit is
// up, which lasts from FormCreate until the first FormActivate or NastavProUkol.
bool TTipyNaVikend::Inicializuj()
{
    if (Nemenit)
        return false;
    if (!VsechnySouteze->isChecked()) {
        VyberSoutezi_->show();
        CenterFormOnScreen(VyberSoutezi_);
    }
    Filtr().NastavZmenitSouteze(false);
    SetWaitCursor();
    // The chosen list is not emptied here. NactiSouteze leaves out codes that are already in it,
    // so an earlier choice stays and does not appear twice.
    SeznSouteze->clear();
    NactiSouteze(OdD(), DoD());
    if (VsechnySouteze->isChecked()) {
        IncAllBtnClick();
        PotvrdVyber();
    } else {
        QString t = VyberSoutezi_->Caption();
        // mid(3) skips the leading " - ", so the test looks for the bare word "FILTR" or "TENIS".
        // A suffix is thus added once however often the window opens, and is removed together with
        // its dash when the condition ends.
        auto pripona = [&t](bool zapnout, const QString& p) {
            if (zapnout && !t.contains(p.mid(3)))
                t += p;
            else if (!zapnout)
                t.remove(p);
        };
        pripona(FiltrSoutezi->isChecked(), QStringLiteral(" - FILTR"));
        pripona(PouzitFiltr->isChecked() && Filtr().ActiveFilter().FiltrovatTenis, QStringLiteral(" - TENIS"));
        VyberSoutezi_->setCaption(t);
    }
    SetDefaultCursor();
    return true;
}

// Offers the competitions that have a match between the two days, both included. Each code passes
// the hidden mark, the sport choices and the filter before it joins SeznSouteze. The list is added
// to, not cleared, so the caller empties it. After a database error the message is shown and what
// was already found stays.
void TTipyNaVikend::NactiSouteze(double Od, double Do)
{
    Session& ses = Ses();
    NacitaniPreruseno = false;
    zdb::Database* db = databaze();
    if (!db)
        return;
    SetWaitCursor();
    if (UkazPrubeh)
        UkazPrubeh->Preruseno = false;
    // Progress is shown just for sections longer than 50 days: 50 days stay quiet, 51 may show it.
    // A docked window in the competition look with the list on and the match filter off stays
    // quiet at any length.
    const bool ukaz = Do - Od > 50 && (!VzhledSouteze || !FiltrSoutezi->isChecked() || !JeUkotveno()
                                       || PouzitFiltr->isChecked());
    IProgress& p = prubeh();
    if (ukaz) {
        p.setTexts(QStringLiteral("Inicializace"), QString(), QString(), 0, 0);
        if (!Prubeh)
            ProgressWindow().Show();
    }
    const TFilterModel& f = Filtr().ActiveFilter();
    const TVolbySoutezi volby{FiltrSoutezi->isChecked(), PouzitFiltr->isChecked()};
    // Decided once before the passes, because looking up last season costs further queries for
    // each competition.
    const bool minulou = TestujeMinulouSezonu(volby, f);
    // Zero means no restriction. It is the data of the "- Všechny -" item that FormCreate puts at
    // the head of the list.
    const int sportOkna = CBSport->currentIndex() >= 0 ? CBSport->currentData().toInt() : 0;
    // Reads the properties the filter tests. A code with no row in Souteze gives an empty
    // optional, and the pass then skips that competition.
    auto soutez = [&](int kod) -> std::optional<TSoutezKTestu> {
        zdb::Query q(db);
        q.setSql(QStringLiteral("SELECT KodSport, Sout, Liga, Dotace, KPovrch, Prostredi, PrV, PrR, PrP, Sezona, "
                                "Nezobrazit FROM Souteze WHERE [Kod souteze] = ?"));
        q.setParams({kod});
        q.open();
        if (q.eof())
            return std::nullopt;
        TSoutezKTestu t;
        t.Sport = q.field(QStringLiteral("KodSport")).asInt();
        t.Sout = q.field(QStringLiteral("Sout")).asInt();
        t.Liga = q.field(QStringLiteral("Liga")).asInt();
        t.Dotace = q.field(QStringLiteral("Dotace")).asInt();
        t.Povrch = q.field(QStringLiteral("KPovrch")).asInt();
        t.Prostredi = q.field(QStringLiteral("Prostredi")).asBool();
        t.PrV = q.field(QStringLiteral("PrV")).asFloat();
        t.PrR = q.field(QStringLiteral("PrR")).asFloat();
        t.PrP = q.field(QStringLiteral("PrP")).asFloat();
        return t;
    };
    auto pruchod = [&](const QString& tabulka, bool tenis) {
        zdb::Query q(db);
        // A table name can't be bound as a parameter, so it is placed in the text; the two calls
        // below pass fixed names. DISTINCT works within one table, so a code found in both is
        // caught by the list check further down.
        q.setSql(QStringLiteral("SELECT DISTINCT Z.Soutez FROM %1 Z WHERE Z.Datum BETWEEN ? AND ?").arg(tabulka));
        q.setParams({Od, Do});
        q.open();
        for (; !q.eof(); q.next()) {
            // Interruption is asked for just when progress is shown. The competitions found so far
            // stay in the list, and the flag also keeps the tennis pass from starting.
            if (ukaz && p.interrupted()) {
                NacitaniPreruseno = true;
                return;
            }
            const int kod = q.fieldAt(0).asInt();
            if (db->scalar(QStringLiteral("SELECT Nezobrazit FROM Souteze WHERE [Kod souteze] = ?"), {kod}).toBool())
                continue;
            const std::optional<TSoutezKTestu> letos = soutez(kod);
            if (!letos)
                continue;
            if (sportOkna != 0 && sportOkna != letos->Sport)
                continue;
            // Tells whether the main window's sport narrows the result. For ordinary matches it
            // does outside the competition look. For tennis it does in a docked window without the
            // competition list, provided the match filter is off or neither leaves tennis out nor
            // asks for tennis alone.
            const bool hlavniSport =
                tenis ? JeUkotveno() && !FiltrSoutezi->isChecked()
                            && (!PouzitFiltr->isChecked() || (!f.TenisVynechat && !f.TenisJen))
                      : !VzhledSouteze;
            if (hlavniSport && ses.Choice.Sport != 0 && ses.Choice.Sport != letos->Sport)
                continue;
            // The same competition one season back, found by its league and Sout with the season
            // number less one. If there is no such code, minula stays empty and ProjdeSoutez is
            // given no earlier season.
            std::optional<TSoutezKTestu> minula;
            if (minulou) {
                const int sezona =
                    db->scalar(QStringLiteral("SELECT Sezona FROM Souteze WHERE [Kod souteze] = ?"), {kod}).toInt();
                const int predchozi = CompetitionSeasonCode(ses, letos->Liga, letos->Sout, sezona - 1);
                if (predchozi > 0)
                    minula = soutez(predchozi);
            }
            if (!ProjdeSoutez(seznam_, volby, f, *letos, minula))
                continue;
            // Compared by code against both lists, so neither a choice made earlier nor the second
            // pass produces a duplicate.
            bool uz = false;
            for (int i = 0; i < SeznSouteze->count() && !uz; ++i)
                uz = SeznSouteze->item(i)->data(Qt::UserRole).toInt() == kod;
            for (int i = 0; i < VybrSouteze->count() && !uz; ++i)
                uz = VybrSouteze->item(i)->data(Qt::UserRole).toInt() == kod;
            if (!uz) {
                // Giving the list to the constructor appends the item and makes the list its
                // owner. The code goes into UserRole, which is where the run later reads it from.
                auto* it = new QListWidgetItem(CompetitionName(ses, kod), SeznSouteze);
                it->setData(Qt::UserRole, kod);
            }
        }
    };
    try {
        pruchod(QStringLiteral("Zapasy"), false);
        if (ses.Choice.TenisSamost && !NacitaniPreruseno && db->tableExists(QStringLiteral("ZapasT")))
            pruchod(QStringLiteral("ZapasT"), true);
    } catch (const std::exception& e) {
        nahlasChybu(QStringLiteral("Nie udało się odczytać rozgrywek okresu."), QString::fromUtf8(e.what()));
    }
    SetDefaultCursor();
    PovolTlacitka();
    if (ukaz && !Prubeh)
        ProgressWindow().hide();
}

// Starts the run with the chosen competitions. Filters are loaded first because the run reads
// them, and the columns are refreshed after it. The filter's result is saved last, when there is
// one to save, and just if the filter is on and its editor is visible or a silent task is running.
void TTipyNaVikend::PotvrdVyber()
{
    Filtr().NactiFiltry();
    if (zdb::Database* db = databaze()) {
        try {
            db->exec(QStringLiteral("DELETE FROM TipVse WHERE IDAnalyzy = 0"));
        } catch (const std::exception&) {
            // The run that follows empties the table anyway.
        }
    }
    VyberSoutezi_->hide();
    ZobrazTipovani();
    VyplnTipy();
    ZobrazMrizku();
    ZobrazVyhodnoceni();
    if (PouzitFiltr->isChecked() && (Filtr().Viditelny() || Ses().Run.SilentTaskRun))
        Filtr().UlozVyslFiltru();
}

// Copies the state of the window into the settings of one analysis, runs it and shows the result.
// The settings are gathered before the run, so the analysis works from this one record and does
// not reach into the widgets itself.
void TTipyNaVikend::VyplnTipy()
{
    zdb::Database* db = databaze();
    if (!db)
        return;
    Session& ses = Ses();
    TNastaveniAnalyzy n;
    n.OdD = OdD();
    n.DoD = DoD();
    n.CasOd = cas(CasOd);
    n.CasDo = cas(CasDo);
    for (int i = 0; i < VybrSouteze->count(); ++i)
        n.VybrSouteze << VybrSouteze->item(i)->data(Qt::UserRole).toInt();
    n.DruhKurzu = druhKurzu();
    n.TedKancl = ses.Choice.TedKancl;
    n.Multi = multi();
    n.MultiKancelare = zaskrtnuteKancelare();
    n.CBKursyZJine = CBKursyZJine->isChecked();
    n.JenKurzy = JenKurzy->isChecked();
    // An offer-only run leaves the analysis out even when the box is ticked.
    n.CBAnalyzovat = CBAnalyzovat->isChecked() && !JenNabidku;
    n.CBPoradiTymu = CBPoradiTymu->isChecked();
    n.CBVzajemne = CBVzajemne->isChecked();
    n.MSpecializace = MSpecializace->isChecked();
    n.MVyska = MVyska->isChecked();
    n.CBKonecny = CBKonecny->isChecked();
    n.PouzitFiltr = PouzitFiltr->isChecked();
    // A pointer to the live filter model, not a copy. The filter object has to outlive the run.
    n.Filtr = &Filtr().ActiveFilter();
    n.EditorExistuje = ExistingForm(FiltrZapasuFormNumber) != nullptr;
    n.TenisSamost = ses.Choice.TenisSamost;
    n.UspesnostBody = ses.Settings.UspesnostBody;
    // A step of zero or less in the settings leaves the default of TNastaveniAnalyzy in force.
    if (ses.Settings.TipyKrokKursu > 0)
        n.KrokKurzu = ses.Settings.TipyKrokKursu;
    n.SilentTaskRun = ses.Run.SilentTaskRun != 0;
    n.VzhledSouteze = VzhledSouteze;
    n.FiltrSoutezi = FiltrSoutezi->isChecked();
    n.Ukotveno = JeUkotveno();
    n.CBNeFiltry = CBNeFiltry->isChecked();
    n.Prubeh = &prubeh();
    // The shared window appears unless Prubeh takes over, or the window is docked in the
    // competition look with the list on and the match filter off. The same value decides whether
    // it is hidden again afterwards.
    const bool ukaz = !Prubeh && !(n.VzhledSouteze && n.FiltrSoutezi && n.Ukotveno && !n.PouzitFiltr);
    if (ukaz)
        ProgressWindow().Show();
    // Up for the length of the run. A standard exception is turned into r.Chyba inside the block,
    // so the flag is lowered and the progress window hidden after a failure too. In that case r
    // keeps its default values and the display below works from those.
    BeziHledani = true;
    TVysledekAnalyzy r;
    {
        TAnalyzaNabidky beh(ses);
        try {
            r = beh.Spust(n);
        } catch (const std::exception& e) {
            r.Chyba = QString::fromUtf8(e.what());
        }
    }
    BeziHledani = false;
    if (ukaz)
        ProgressWindow().hide();
    BylOdehrany = r.BylOdehrany;
    zobrazVysledekBehu(r);
    // The odds kinds the run met; a run that met none leaves the list as it is.
    if (!r.DruhyKurzu.empty())
        NaplnSKursu(n.DruhKurzu, r.DruhyKurzu);
    ZobrazTipy();
    // Only the current row stays selected.
    const int radek = Mrizka->row();
    Mrizka->clearRowSelection();
    if (radek >= 1)
        Mrizka->selectRow(radek);
    if (MStatsZap->isChecked())
        VyplnStatistikuZapasu(Mrizka->row());
    // Reported last, so the grid is already refreshed when the dialog stops the flow.
    if (!r.Chyba.isEmpty())
        nahlasChybu(QStringLiteral("Analiza oferty nie została dokończona."), r.Chyba);
}

// Shows the optional columns just for the parts this run reports in its result. Columns 43 and 44
// go together, as do 56 and 57.
void TTipyNaVikend::zobrazVysledekBehu(const TVysledekAnalyzy& r)
{
    Mrizka->setColumnHidden(S::Specializace, !r.SloupceSpecializace);
    Mrizka->setColumnHidden(43, !r.SloupceVysky);
    Mrizka->setColumnHidden(44, !r.SloupceVysky);
    Mrizka->setColumnHidden(56, !r.SloupceKombinace);
    Mrizka->setColumnHidden(57, !r.SloupceKombinace);
    zobrazSloupceVysledku();
}

void TTipyNaVikend::zobrazSloupceVysledku()
{
    const TSloupceVysledku v = SkryjVysledky(!BylOdehrany, SKursu_->currentIndex());
    for (int c : {S::GoluDOmaci, S::Dvojtecka, S::GoluHoste})
        Mrizka->setColumnHidden(c, !v.Skore);
    for (int c : {S::G1D, S::Dvojtecka2, S::G1H})
        Mrizka->setColumnHidden(c, !v.G1);
    // A different method from the one being run; the two names differ in the first letter's case
    // alone.
    ZobrazSloupceVysledku();
}

// Takes a snapshot of the switches that shape the query over the analysed matches. ZobrazTipy
// builds one for each display, so a changed switch takes effect when the grid is next shown.
TVolbyNabidky TTipyNaVikend::volbyNabidky() const
{
    TVolbyNabidky v;
    v.PouzitFiltr = PouzitFiltr->isChecked();
    v.VybranaAnalyza = VybranaAnalyza;
    v.DruhKurzu = druhKurzu();
    // An empty choice has index -1 and is read as the first sort order.
    v.RaditPodle = std::max(0, RaditPodle->currentIndex());
    // Stays -1 when none of the six measures is chosen. A button that does not exist is passed
    // over.
    v.AnalyzaKursu = -1;
    const QRadioButton* analyza[6] = {AKKF, AKKO, AKNN, AKNS, AKNH, AKNSL};
    for (int i = 0; i < 6; ++i)
        if (analyza[i] && analyza[i]->isChecked())
            v.AnalyzaKursu = i;
    v.CBSchovatZapasy = CBSchovatZapasy->isChecked();
    v.ZSoutez = ZSoutez->isChecked();
    v.JenKurzy = JenKurzy->isChecked();
    v.JenNeodehrane = JenNeodehrane->isChecked();
    v.SVlastnim = SVlastnim->isChecked();
    v.CBNeFiltry = CBNeFiltry->isChecked();
    v.CBKolikF = CBKolikF->isChecked();
    v.CBJakouVahu = CBJakouVahu->isChecked();
    v.KolikF = KolikF->value();
    v.JakouVahu = JakouVahu->value();
    v.VyhodnoceniTipu = VyhodnoceniTipu->isVisible();
    // Finds a button of the results panel by its object name. It counts as off when it is missing,
    // unticked or the panel is hidden, so closing the panel also lifts its conditions while the
    // buttons keep their state.
    auto dole = [this](const char* jmeno) {
        auto* b = VyhodnoceniVysledku->findChild<QToolButton*>(QString::fromLatin1(jmeno));
        return b && b->isChecked() && VyhodnoceniVysledku->isVisible();
    };
    v.JenDomaci = dole("JenDomaci");
    v.JenRemizy = dole("JenRemizy");
    v.JenHoste = dole("JenHoste");
    v.JenNeDostGol = dole("JenNeDostGol");
    v.JenDaliGol = dole("JenDaliGol");
    v.FVyher = dole("FVyher");
    v.FRemiz = dole("FRemiz");
    v.FProher = dole("FProher");
    v.FV2 = dole("FV2");
    v.Fav = dole("Fav");
    v.Outs = dole("Outs");
    v.OVyher = dole("OVyher");
    v.ORemiz = dole("ORemiz");
    v.OProher = dole("OProher");
    v.OP2 = dole("OP2");
    // QString::number writes a decimal point whatever the locale, so 1.5 is passed on as "1.5" and
    // not "1,5".
    v.KFavorit = QString::number(KFavorit->value());
    v.KOutsider = QString::number(KOutsider->value());
    v.KursyProFiltr = KursyProFiltr;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 2; ++j)
            v.MezK[i][j] = MezK[i][j];
    // Filtr is not const because it may create the private filter; hence the cast in this const
    // method.
    v.EditorViditelny = const_cast<TTipyNaVikend*>(this)->Filtr().Viditelny();
    v.SilentTaskRun = Ses().Run.SilentTaskRun != 0;
    for (int i = 0; i < VybrSouteze->count(); ++i)
        v.VybrSouteze << VybrSouteze->item(i)->data(Qt::UserRole).toInt();
    return v;
}

// Opens the offer query again and redraws the grid. The current match is remembered by its code,
// since its row may move under another filter or order, and is looked up again after the refresh.
// The summaries are recounted at the end from the same query.
void TTipyNaVikend::ZobrazTipy()
{
    zdb::Database* db = databaze();
    if (!db || Ses().Run.Closing)
        return;
    const int kod = kodZapasuRadku();
    // The state travels in a copy and is written back after the query, on the failure path as
    // well.
    TStavZobrazeni stav{NezobrZapas, KalkQ, MamStats};
    // The model's own KalkQ is down while the query is being replaced and is raised again before
    // Obnov reads the rows.
    model_->KalkQ = false;
    TVysledekZobrazeni v;
    try {
        // The leading :: is needed. Without it the name would mean this method, not the free
        // function that builds and opens the query. The summary methods below do the same.
        v = ::ZobrazTipy(Filtr().ActiveFilter(), volbyNabidky(), OdD(), Ses(), *dotaz_, stav);
    } catch (const std::exception& e) {
        dotaz_->close();
        v.Zpravy << QString::fromUtf8(e.what());
    }
    // A query that was not opened is closed for certain, so the model and the summaries see an
    // inactive query and not the rows of an earlier display.
    if (!v.Otevreno)
        dotaz_->close();
    NezobrZapas = stav.NezobrZapas;
    KalkQ = stav.KalkQ;
    MamStats = stav.MamStats;
    model_->KalkQ = true;
    model_->Obnov();
    Mrizka->RozprostriNadpisy();
    postavNaZapas(kod);
    if (!v.Zpravy.isEmpty())
        nahlasChybu(QStringLiteral("Nie udało się pokazać spotkań oferty."), v.Zpravy.join(QLatin1Char('\n')));
    SpoctiVyhodnoceni();
}

// ---- summaries -------------------------------------------------------------------------------

void TTipyNaVikend::SpoctiVyhodnoceni()
{
    // With the query closed the rows stay empty and the summary is counted from nothing, which
    // also resets the labels. Texts come back keyed by label name, and a name without a label is
    // skipped. SpoctiBil follows, so both summaries describe the same rows.
    std::vector<TRadekVyhodnoceni> radky;
    if (dotaz_->active())
        radky = NactiRadkyVyhodnoceni(*dotaz_);
    const TVyhodnoceniTipu v = ::SpoctiVyhodnoceni(radky, Filtr().ActiveFilter().CBUkazProti, PouzitFiltr->isChecked());
    for (auto it = v.Texty.cbegin(); it != v.Texty.cend(); ++it)
        if (QLabel* l = Popisek(it.key()))
            l->setText(it.value());
    UkazMrizku(v.UkazMrizku);
    if (auto* p = VyhodnoceniTipu->findChild<QWidget*>(QStringLiteral("VysloVy")))
        p->setVisible(v.UkazVy);
    if (auto* p = VyhodnoceniTipu->findChild<QWidget*>(QStringLiteral("PProtiStejnym")))
        p->setVisible(v.UkazProti);
    SpoctiBil();
}

// Counts the balance from the open query with the current odds limits for favourite and outsider.
// Nothing is cached, so a change of either limit just calls it again. KalkQ is down while the rows
// are read.
void TTipyNaVikend::SpoctiBil()
{
    std::vector<TRadekVyhodnoceni> radky;
    KalkQ = false;
    if (dotaz_->active())
        radky = NactiRadkyVyhodnoceni(*dotaz_);
    const TBilanceNabidky b = ::SpoctiBil(radky, druhKurzu(), KFavorit->value(), KOutsider->value());
    KalkQ = true;
    for (auto it = b.Texty.cbegin(); it != b.Texty.cend(); ++it)
        if (QLabel* l = Popisek(it.key()))
            l->setText(it.value());
}

// Returns 0 for a closed query and then leaves the balance untouched; otherwise the balance is
// recounted along with the number of matches.
int TTipyNaVikend::SpoctiZapasy()
{
    if (!dotaz_->active())
        return 0;
    const int n = ::SpoctiZapasy(NactiRadkyVyhodnoceni(*dotaz_));
    SpoctiBil();
    return n;
}

void TTipyNaVikend::KFavoritChange() { SpoctiBil(); }

// The grid and Zadek take turns. The search footer belongs to the grid, so it needs both the grid
// and the ticked search box.
void TTipyNaVikend::UkazMrizku(bool Ukazat)
{
    Mrizka->setVisible(Ukazat);
    Zadek->setVisible(!Ukazat);
    SearchFooter->setVisible(Ukazat && CBHledat->isChecked());
}

// The summary window opens just when the offer window itself is visible, so preparing a hidden
// offer does not bring it up.
void TTipyNaVikend::ZobrazVyhodnoceni()
{
    if (UkazVyhodnoceni->isChecked() && isVisible())
        VyhodnoceniTipu->show();
    else
        VyhodnoceniTipu->hide();
}

void TTipyNaVikend::UkazVyhodnoceniClick()
{
    Ses().Settings.UkazVyhodnoceni = UkazVyhodnoceni->isChecked();
    ZobrazVyhodnoceni();
}

void TTipyNaVikend::CBAnalyzaVysledkuClick()
{
    VyhodnoceniVysledku->setVisible(CBAnalyzaVysledku->isChecked());
    if (CBAnalyzaVysledku->isChecked())
        SpoctiBil();
}

void TTipyNaVikend::ZobrazTipovani()
{
    UkazVyhodnoceni->setEnabled(true);
    Mrizka->setColumnHidden(S::Prognoza, !ZkPrg->isChecked());
    ZobrazVyhodnoceni();
}

// Columns 33 and 34 need the match filter switched on, its Rozdil and their own flag. Silent tasks
// skip the whole refresh.
void TTipyNaVikend::ZobrazMrizku()
{
    if (Ses().Run.SilentTaskRun)
        return;
    const TFilterModel& f = Filtr().ActiveFilter();
    const bool filtr = PouzitFiltr->isChecked() && f.Rozdil;
    Mrizka->setColumnHidden(33, !(filtr && f.RozdBody));
    Mrizka->setColumnHidden(34, !(filtr && f.RozdUsp));
    Mrizka->viewport()->update();
}

// A tab turns red when something on its page is switched on, so settings on a page that isn't in
// front are not overlooked. The same state is kept in the page's "Zvyraznena" property.
void TTipyNaVikend::OznacZalozky()
{
    auto oznac = [this](QWidget* stranka, bool zapnuto) {
        const int i = PageControl1->indexOf(stranka);
        PageControl1->tabBar()->setTabTextColor(i, zapnuto ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        stranka->setProperty("Zvyraznena", zapnuto);
    };
    oznac(PageSkryt, CBSchovatZapasy->isChecked());
    bool sloupce = false;
    for (QCheckBox* c : {CBPoradiTymu, CBVzajemne, JenKurzy, CBAnalyzovat, NejKur, VetPrum, JenNeodehrane, SVlastnim,
                         MPosledni, MStatsZap, CBHledat})
        sloupce = sloupce || c->isChecked();
    oznac(PageSloupce, sloupce);
    oznac(DovoleneFiltry, CBKolikF->isChecked() || CBJakouVahu->isChecked());
}

// Zero stands for no current row, a hidden grid and a text that is not a number, so a caller can't
// tell these from a real zero.
double TTipyNaVikend::CisloVMrizce(int Sloupec) const
{
    const int r = Mrizka->RadekDotazu();
    if (!model_ || r < 0 || !Mrizka->isVisible())
        return 0;
    double x = 0;
    return ztext::tryStrToFloat(model_->Radek(r).Texty.value(Sloupec), x) ? x : 0;
}

// ---- the main window's and the tasks' switches ----------------------------------------------

void TTipyNaVikend::VypniFiltry()
{
    // setChecked sends no clicked signal, unlike the click() used by ZapniPouzitFiltr, so work
    // tied to a user's click does not run here.
    PouzitFiltr->setChecked(false);
    FiltrSoutezi->setChecked(false);
    CBAnalyzovat->setChecked(false);
}

// Keeps the competition filter on just when it is the list from the opening window; with another
// list selected it is switched off.
void TTipyNaVikend::OverFiltrSoutezi()
{
    if (BVyberSoutezi->text() != SoutezZUvodnihoOkna)
        FiltrSoutezi->setChecked(false);
}

void TTipyNaVikend::FiltrZUvodu()
{
    BVyberSoutezi->setText(SoutezZUvodnihoOkna);
    FiltrSoutezi->setChecked(true);
    RozeberFiltrSoutezi(SoutezZUvodnihoOkna);
}

// Prepares the window for a task. An empty Souteze switches the competition list off. All
// competitions are ticked so that Inicializuj confirms by itself without waiting for a choice, and
// Nemenit is lowered here because the window may not have been activated yet.
void TTipyNaVikend::NastavProUkol(bool Pouzit, const QString& Souteze, bool Jen)
{
    PouzitFiltr->setChecked(Pouzit);
    FiltrSoutezi->setChecked(!Souteze.isEmpty());
    if (!Souteze.isEmpty()) {
        BVyberSoutezi->setText(Souteze);
        RozeberFiltrSoutezi(Souteze);
    }
    JenNabidku = false;
    CBKolikF->setChecked(false);
    CBJakouVahu->setChecked(false);
    ZobrazTipovani();
    JenKurzy->setChecked(Jen);
    VsechnySouteze->setChecked(true);
    Nemenit = false;
}

// ---- competition lists ----------------------------------------------------------------------

QString TTipyNaVikend::cestaSeznamu(const QString& nazev) const
{
    // Only a bare name: a caption never reaches outside the filters folder.
    return Ses().Folders.Filters + QLatin1Char('/') + QFileInfo(nazev).fileName() + QStringLiteral(".sout");
}

// Reads the named list into seznam_, which NactiSouteze hands to the filter test. The main
// competition's Sout goes in as well, or 0 when there is none, so the result can depend on the
// main choice and FormActivate reads it again. Without a database the earlier seznam_ stays.
void TTipyNaVikend::RozeberFiltrSoutezi(const QString& Nazev)
{
    zdb::Database* db = databaze();
    if (!db)
        return;
    const int hlavni = Ses().Choice.AktualniSoutez();
    const int sout =
        hlavni > 0 ? db->scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE [Kod souteze] = ?"), {hlavni}).toInt() : 0;
    // The opening window's list is not a file in the filters folder, so its name is passed on as
    // it is.
    const QString cesta = Nazev == SoutezZUvodnihoOkna ? Nazev : cestaSeznamu(Nazev);
    seznam_ = ::RozeberFiltrSoutezi(*db, cesta, sout);
    if (!seznam_.Chyba.isEmpty())
        nahlasChybu(seznam_.Chyba, QString());
}

void TTipyNaVikend::NactiSeznamSoutezi() { RozeberFiltrSoutezi(BVyberSoutezi->text()); }

// Rebuilds the menu and the helper list from the filters folder and reads the selected list again.
// The opening window's list appears in the menu but not in PomFiltry.
void TTipyNaVikend::NaplnMSouteze()
{
    MSouteze->clear();
    PomFiltry->clear();
    // A reference into the settings: when the stored list no longer exists, the fallback to the
    // first name below also changes the setting. With no lists at all the stored name remains.
    QString& zvoleny = Ses().Settings.FiltrSouteze;
    auto* skupina = new QActionGroup(MSouteze);
    QAction* zaskrtnuta = nullptr;
    const QStringList nazvy = NazvySeznamuSoutezi(Ses().Folders.Filters);
    for (const QString& n : nazvy) {
        if (n != SoutezZUvodnihoOkna)
            PomFiltry->addItem(n);
        QAction* a = MSouteze->addAction(n);
        a->setCheckable(true);
        skupina->addAction(a);
        if (n == zvoleny && !zaskrtnuta)
            zaskrtnuta = a;
        connect(a, &QAction::triggered, this, [this, n] { SoutezeClick(n); });
    }
    if (!zaskrtnuta && !MSouteze->actions().isEmpty()) {
        zaskrtnuta = MSouteze->actions().first();
        zvoleny = zaskrtnuta->text();
    }
    if (zaskrtnuta)
        zaskrtnuta->setChecked(true);
    BVyberSoutezi->setText(zvoleny);
    RozeberFiltrSoutezi(zvoleny);
}

// The list is read even while the filter is off, so it is ready when the user turns it on. The run
// is marked as out of date just when the list is in use.
void TTipyNaVikend::SoutezeClick(const QString& Nazev)
{
    BVyberSoutezi->setText(Nazev);
    Ses().Settings.FiltrSouteze = Nazev;
    if (FiltrSoutezi->isChecked())
        nastavFiltrPriznaky();
    RozeberFiltrSoutezi(Nazev);
}

void TTipyNaVikend::FiltrSouteziClick() { nastavFiltrPriznaky(); }

bool TTipyNaVikend::PouzitFiltrZapnut() const { return PouzitFiltr->isChecked(); }

void TTipyNaVikend::ZapniPouzitFiltr()
{
    if (!PouzitFiltr->isChecked())
        PouzitFiltr->click();  // as the user's click: its handler runs
}

void TTipyNaVikend::ZapniAnalyzuKurzu()
{
    if (!CBAnalyzovat->isChecked())
        CBAnalyzovat->click();
}

void TTipyNaVikend::PovolDotaz(bool Povolit) { Mrizka->setEnabled(Povolit); }

// Switching the match filter asks for a new run. The competitions are marked as changed just for a
// tennis filter, which also takes part in choosing competitions.
void TTipyNaVikend::PouzitFiltrClick()
{
    Filtr().NastavZnovuTipovat(true);
    const TFilterModel& f = Filtr().ActiveFilter();
    if (f.FiltrovatTenis)
        Filtr().NastavZmenitSouteze(true);
    UkazProti();
    Ses().Settings.PouzitFiltr = PouzitFiltr->isChecked();
    UkazStavFiltru();
}

void TTipyNaVikend::LMDButton3Click()
{
    QWidget* f = EnsureForm(FiltrZapasuFormNumber);
    if (!f)
        return;
    f->show();
    // Kept on the screen: a filter window left beyond its edge is moved back.
    if (const QScreen* obr = f->screen()) {
        const QRect s = obr->availableGeometry();
        // First the window is brought inside the left and top edges. Then one starting within ten
        // pixels of the right or bottom edge is set flush against it. On a screen with right()
        // 1919 a window 600 wide at x 1915 moves to 1920 - 600 = 1320; the 1 is added because
        // right() is the last pixel inside.
        int x = std::max(f->x(), s.left()), y = std::max(f->y(), s.top());
        if (x > s.right() - 10)
            x = s.right() + 1 - f->width();
        if (y > s.bottom() - 10)
            y = s.bottom() + 1 - f->height();
        f->move(x, y);
    }
    f->raise();
    f->activateWindow();
}

void TTipyNaVikend::LMDButton4Click()
{
    auto* f = dynamic_cast<TForm*>(EnsureForm(FiltrSoutezeFormNumber));
    if (!f)
        return;
    // The call returns when the user closes the window. The lists may have changed by then, so the
    // menu is rebuilt. The registry forgets the form before it is deleted, otherwise it would hold
    // a dead pointer.
    f->ShowModal();
    NaplnMSouteze();
    OdznacFormular(FiltrSoutezeFormNumber);
    delete f;
}

// ---- the competition choice window ----------------------------------------------------------

void TTipyNaVikend::PovolTlacitka()
{
    IncludeBtn->setEnabled(SeznSouteze->count() > 0);
    IncAllBtn->setEnabled(SeznSouteze->count() > 0);
    ExcludeBtn->setEnabled(VybrSouteze->count() > 0);
    ExAllBtn->setEnabled(VybrSouteze->count() > 0);
}

// Goes from the end because takeItem shifts the later rows down, and counting upwards would skip a
// row after each move. takeItem gives up ownership and addItem takes it, so the item moves with
// its code and is not copied.
void TTipyNaVikend::IncludeBtnClick()
{
    for (int i = SeznSouteze->count() - 1; i >= 0; --i)
        if (SeznSouteze->item(i)->isSelected())
            VybrSouteze->addItem(SeznSouteze->takeItem(i));
    PovolTlacitka();
}

void TTipyNaVikend::IncAllBtnClick()
{
    while (SeznSouteze->count() > 0)
        VybrSouteze->addItem(SeznSouteze->takeItem(0));
    PovolTlacitka();
}

// Takes the first row when none is current. The cursor stays at the same position, or on the new
// last row: with five items and row 4 removed, min(4, 3) gives row 3, so repeated clicks keep
// working.
void TTipyNaVikend::ExcludeBtnClick()
{
    if (VybrSouteze->count() == 0)
        return;
    int i = VybrSouteze->currentRow();
    if (i < 0)
        i = 0;
    SeznSouteze->addItem(VybrSouteze->takeItem(i));
    if (VybrSouteze->count() > 0)
        VybrSouteze->setCurrentRow(std::min(i, VybrSouteze->count() - 1));
    PovolTlacitka();
}

void TTipyNaVikend::ExAllBtnClick()
{
    while (VybrSouteze->count() > 0)
        SeznSouteze->addItem(VybrSouteze->takeItem(0));
    PovolTlacitka();
}

// Gives up the choice. Inicializuj has already cleared the competitions flag, so it must be raised
// again or the next run would take the set as settled.
void TTipyNaVikend::BitBtn3Click()
{
    VyberSoutezi_->hide();
    nastavFiltrPriznaky();
}

// ---- dates and times ------------------------------------------------------------------------

void TTipyNaVikend::BDnesClick()
{
    const double dnes = std::floor(EffectiveToday(Ses()));
    nemenDatum_ = true;
    OdD_->setDate(datumZ(dnes));
    DoD_->setDate(datumZ(dnes + 1));
    nemenDatum_ = false;
    CasDo->setText(QStringLiteral("07:00"));
    CasOd->setText(ztext::clockNow().time().toString(QStringLiteral("hh:mm")));
    nastavFiltrPriznaky();
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
        f->Pouzij();
    else
        PouzijNaNabidku(Filtr(), *this, false);
    ZobrazMrizku();
}

// The end being moved gives way, not the other one. With a section from the 10th to the 12th,
// moving the start by five days gives the 15th, which is pulled back to the 12th.
void TTipyNaVikend::PosunDen(bool Prvni, int Dni_)
{
    QDateEdit* e = Prvni ? OdD_ : DoD_;
    e->setDate(e->date().addDays(Dni_));
    if (Prvni && DoD_->date() < OdD_->date())
        OdD_->setDate(DoD_->date());
    if (!Prvni && DoD_->date() < OdD_->date())
        DoD_->setDate(OdD_->date());
    nastavFiltrPriznaky();
}

// The order of the dates is checked on leaving the field, not during typing, when a half-entered
// date could briefly lie beyond the other one. The field just left is the one corrected.
void TTipyNaVikend::OdDExit()
{
    if (DoD_->date() < OdD_->date())
        OdD_->setDate(DoD_->date());
}

void TTipyNaVikend::DoDExit()
{
    if (DoD_->date() < OdD_->date())
        DoD_->setDate(OdD_->date());
}

// Reacts to changes by the user; code that sets both dates itself raises nemenDatum_ first.
void TTipyNaVikend::DatumChange()
{
    if (!nemenDatum_)
        nastavFiltrPriznaky();
}

// A key in the date field asks for a new run at once. The competitions flag waits until the date
// really changes and DatumChange raises it.
void TTipyNaVikend::KlavesaVDatu() { Filtr().NastavZnovuTipovat(true); }

// ---- grid switches and the search footer ----------------------------------------------------

void TTipyNaVikend::UkazKody() { Mrizka->setColumnHidden(S::KodUd, !ZKody->isChecked()); }

// Which columns hold the double tips depends on the K110 setting, so this has to be called again
// when that setting may have changed, as FormActivate does.
void TTipyNaVikend::UkazDvoj()
{
    for (int c : SloupceDvojtipu(Ses().Settings.K110))
        Mrizka->setColumnHidden(c, !ZKDvoj->isChecked());
}

void TTipyNaVikend::UkazPrognozy() { Mrizka->setColumnHidden(S::Prognoza, !(ZkPrg->isChecked() && ZkPrg->isEnabled())); }
void TTipyNaVikend::UkazTipy() { Mrizka->setColumnHidden(S::Tip, !(ZKTipy->isChecked() && ZKTipy->isEnabled())); }
void TTipyNaVikend::ZobrazVzajemne()
{
    for (int c = 37; c <= 42; ++c)
        Mrizka->setColumnHidden(c, !CBVzajemne->isChecked());
}

void TTipyNaVikend::UkazUzivTipy() { Mrizka->setColumnHidden(S::VasTip, !ZKUziv->isChecked()); }

// Needs both the filter's CBUkazProti and the match filter switched on. Then columns 13, 14 and 15
// appear, and 17 as well if ZkTipyProti is ticked. Column 16 stays hidden in every case.
void TTipyNaVikend::UkazProti()
{
    const bool proti = Filtr().ActiveFilter().CBUkazProti && PouzitFiltr->isChecked();
    for (int c = 13; c <= 17; ++c)
        Mrizka->setColumnHidden(c, !proti || c == 16);
    if (!ZkTipyProti->isChecked())
        Mrizka->setColumnHidden(17, true);
    if (auto* p = VyhodnoceniTipu->findChild<QWidget*>(QStringLiteral("PProtiStejnym")))
        p->setVisible(proti);
}

void TTipyNaVikend::MrizkaSearchFooterClose()
{
    CBHledat->setChecked(false);
    SearchFooter->hide();
    OznacZalozky();
}

// The next row below the current one whose shown texts hold the text.
void TTipyNaVikend::HledejPoznamku(const QString& Text)
{
    if (!model_ || Text.trimmed().isEmpty())
        return;
    // The search wraps round and tries the current row last: with 5 rows and row 3 current the
    // order is 4, 0, 1, 2, 3. From -1, with no current row, it begins at row 0. An empty model
    // skips the loop, so nothing is divided by zero.
    const int n = model_->rowCount();
    const int od = Mrizka->RadekDotazu();
    for (int k = 1; k <= n; ++k) {
        const int r = (od + k) % n;
        const TRadekMrizky& radek = model_->Radek(r);
        for (int c : {S::Domaci, S::Hoste, S::Soutez})
            if (radek.Texty.value(c).contains(Text.trimmed(), Qt::CaseInsensitive)) {
                // The grid counts its heading as row 0, so model row r is grid row r + 1.
                Mrizka->setCurrentCell(c, r + 1);
                return;
            }
    }
}

// The model reads the odds order (K110) with every row and header, so reading again arranges them.
void TTipyNaVikend::nastavSloupceKurzu()
{
    if (model_)
        model_->Obnov();
    Mrizka->RozprostriNadpisy();
}

// ---- life cycle -----------------------------------------------------------------------------

void TTipyNaVikend::FormCreate()
{
    // Creation sets the starting state, prepares the tables, then builds the query and the model,
    // and restores the stored switches last. Database failures are swallowed step by step so that
    // the window still comes into being.
    Session& ses = Ses();
    zdb::Database* db = databaze();
    BeziHledani = false;
    AktProSoutez = 0;
    NeSelect = false;
    // Set as if the window had just been closed, so that the first FormShow does its full setup.
    ByloClose = true;
    Nemenit = true;
    KouskujStats = false;
    JakyChciKurs = 0;
    MultiKlik = false;
    // The odds-kind list: a failure here must not stop the creation.
    NactiSeznamDruhu();
    // Steps of zero or less in the settings are replaced by 0.05 for odds and 5 for forecasts.
    StatistikyNabidky.KrokKurzu = ses.Settings.TipyKrokKursu > 0 ? ses.Settings.TipyKrokKursu : 0.05;
    StatistikyNabidky.KrokPrognozy = ses.Settings.TipyKrokPrognoz > 0 ? ses.Settings.TipyKrokPrognoz : 5;
    VybranaAnalyza = 0;
    if (db) {
        try {
            VytvorGHidden(*db);
            PripravTipVse(*db);
        } catch (const std::exception&) {
        }
    }
    NezobrZapas = false;
    JenNabidku = false;
    KalkQ = true;
    NeRadit = false;
    // The filter window is made here just when it does not exist yet and its factory is
    // registered. It then loads the last saved filter, so Filtr finds a filled model from the
    // start.
    if (FormularNevytvoren(FiltrZapasuFormNumber) && FormFactoryRegistered(FiltrZapasuFormNumber)) {
        try {
            if (auto* f = EnsureFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber); f && !ses.Settings.FiltrZap.isEmpty())
                f->Nahraj(ses.Settings.FiltrZap);
        } catch (const std::exception&) {
        }
    }
    CBSport->clear();
    if (ses.Data) {
        TCodedList sporty;
        try {
            ses.Data->NactiSporty(sporty, true);
        } catch (const std::exception&) {
        }
        FillComboBox(CBSport, sporty);
    }
    // "- Všechny -" heads the list and is chosen.
    const int vsechny = CBSport->findData(0);
    if (vsechny >= 0)
        CBSport->removeItem(vsechny);
    CBSport->insertItem(0, QStringLiteral("- Všechny -"), 0);
    CBSport->setCurrentIndex(0);
    // The query must exist before the model, which is built on a reference to it.
    dotaz_ = std::make_unique<zdb::Query>(db);
    if (db) {
        try {
            DoplnTipVse(*db);
        } catch (const std::exception&) {
        }
    }
    model_ = new TModelNabidky(*dotaz_, [this](zdb::Query& q) { return spoctiRadek(q); }, this);
    Mrizka->setModel(model_);
    napojMrizku();
    // The query is not open yet, so this puts the labels and panels into their empty state.
    SpoctiVyhodnoceni();
    const double dnes = std::floor(EffectiveToday(ses));
    nemenDatum_ = true;
    OdD_->setDate(datumZ(dnes));
    DoD_->setDate(datumZ(dnes + 7));
    nemenDatum_ = false;
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), UlozeneVlastnosti);
    // Set after the stored properties are loaded, because PSum.Visible is among them and could
    // disagree with the tick. The row-change handler is likewise attached just when the statistics
    // are on.
    PSum->setVisible(MStatsZap->isChecked());
    if (MStatsZap->isChecked())
        RadekZmenen = [this](int r) { VyplnStatistikuZapasu(r); };
}

void TTipyNaVikend::FormShow()
{
    Session& ses = Ses();
    // The setup runs once per opening. ByloClose is raised by FormCreate and FormClose and lowered
    // below, so showing a window that was merely hidden keeps its state.
    if (ses.Run.Closing || !ByloClose)
        return;
    UdelejIndexy();
    NaplnMKancl();
    if (!ses.Settings.FontTabulky.Name.isEmpty()) {
        QFont f = Mrizka->font();
        f.setFamily(ses.Settings.FontTabulky.Name);
        if (ses.Settings.FontTabulky.Size > 0)
            f.setPointSize(ses.Settings.FontTabulky.Size);
        Mrizka->setFont(f);
    }
    // Columns are all made visible before their widths are loaded, matching FormClose, which does
    // the same before saving. Hiding comes further down, so it must stay after loadColumns.
    for (int c = 0; c < S::Pocet; ++c)
        Mrizka->setColumnHidden(c, false);
    // Design widths; the stored ones replace them when they can be read.
    static const std::pair<int, int> Sirky[] = {
        {S::Datum, 72}, {S::Cas, 40}, {S::KodUd, 40}, {S::Domaci, 160}, {S::Pomlcka, 10}, {S::Hoste, 160},
        {S::GoluDOmaci, 22}, {S::Dvojtecka, 8}, {S::GoluHoste, 26}, {S::G1D, 22}, {S::Dvojtecka2, 8}, {S::G1H, 22},
        {S::Soutez, 160}, {S::Tip, 32}, {S::VasTip, 34}, {S::Prognoza, 34}, {S::DalsiKursy, 16}};
    for (const auto& [c, w] : Sirky)
        Mrizka->setColWidth(c, w);
    if (!ses.Folders.Data.isEmpty())
        Mrizka->setColumnsStore(ses.Folders.Data + QStringLiteral("/Zondal_Columns.ini"), QStringLiteral("Offer"));
    Mrizka->loadColumns();
    // Whole team names and odds; the two names share the room the other columns leave, and
    // the odds begin right of the change arrows drawn at the cells' left edge.
    for (int c : {int(S::Domaci), int(S::Hoste)})
        Mrizka->setColumnFitsText(c);
    for (int c = S::PrvniKurz; c <= S::PosledniKurz; ++c) {
        Mrizka->setColumnFitsText(c);
        Mrizka->setColumnIndent(c, ses.Settings.SipkaUKursu ? 6 : 0);
    }
    Mrizka->setStretchColumns({S::Domaci, S::Hoste});
    ApplyDBGridLook(*Mrizka);
    // The panel is left out in the competition look and for sort orders 0 and 3.
    PanSout->setVisible(!VzhledSouteze && RaditPodle->currentIndex() != 0 && RaditPodle->currentIndex() != 3);
    ByloClose = false;
    if (ses.Settings.BarvyZondal) {
        GridLookColors& l = Mrizka->look();
        l.fixedColor = l.fixedGradientFrom = l.fixedGradientTo = zui::colorFromVcl(0x333333);
        l.fixedFontColor = Qt::white;
        l.selectionColor = zui::colorFromVcl(0x33FFCC);
        l.selectionTextColor = zui::colorFromVcl(0x6600);
        QPalette p = Mrizka->palette();
        p.setColor(QPalette::Base, zui::colorFromVcl(0x14AE7A));
        Mrizka->setPalette(p);
        Mrizka->applyLook();
    }
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
        f->NastavBlbeChci(false);
    KursyProFiltr = true;
    for (auto& m : MezK)
        m[0] = m[1] = 0;
    PouzitFiltr->setChecked(ses.Settings.PouzitFiltr);
    NaplnMSouteze();
    BerJenKursy = JenKurzy->isChecked();
    IBezKursu = true;
    UdelejIndexy();
    // First the fixed set of columns is hidden, then the methods below show or hide the ones that
    // depend on switches. Columns that depend on a run's result come back through
    // zobrazVysledekBehu and ZobrazMrizku.
    for (int c : {9, 10, 11, 12, 35, 36, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55})
        Mrizka->setColumnHidden(c, true);
    UkazProti();
    for (int c = 27; c <= 34; ++c)
        Mrizka->setColumnHidden(c, c != S::DalsiKursy);
    nastavSloupceKurzu();
    UkazKody();
    UkazDvoj();
    UkazPrognozy();
    UkazTipy();
    UkazUzivTipy();
    ZobrazVzajemne();
    Mrizka->setColumnHidden(S::Cas, !ZCas->isChecked());
    Mrizka->setColumnHidden(S::Soutez, !ZSoutez->isChecked());
    VybrSouteze->clear();
    VsechnySouteze->setChecked(true);
    Filtr().NactiFiltry();
    UkazVyhodnoceni->setChecked(ses.Settings.UkazVyhodnoceni);
    ZobrazTipovani();
    // With a main competition selected and NatipovatZeVsech set, the window opens with that one
    // competition already analysed. The choice is then emptied and the flags raised, so the next
    // confirmation starts from the whole section and not from this single entry.
    if (!JenNabidku && ses.Choice.AktualniSoutez() > 0) {
        if (ses.Settings.NatipovatZeVsech) {
            const int s = ses.Choice.AktualniSoutez();
            auto* it = new QListWidgetItem(CompetitionName(ses, s), VybrSouteze);
            it->setData(Qt::UserRole, s);
            VyplnTipy();
        }
        VybrSouteze->clear();
        nastavFiltrPriznaky();
    }
    if (VzhledSouteze)
        FiltrSoutezi->setChecked(true);
    OznacZalozky();
    UkazStavFiltru();
    BSkupinyF->setEnabled(bool(UkazSkupinyFiltru));
    BSkupinyF->setToolTip(UkazSkupinyFiltru ? QString() : QStringLiteral("Grupy filtrów nie są dostępne"));
}

void TTipyNaVikend::FormActivate()
{
    Session& ses = Ses();
    if (ses.Run.Closing)
        return;
    int kod = 0;
    const int r = Mrizka->RadekDotazu();
    // The competition code in a row may carry a minus sign, so its absolute value is compared with
    // the main choice. Without a visible row the code is 0.
    if (r >= 0 && Mrizka->isVisible())
        kod = std::abs(model_->Radek(r).Texty.value(S::KodSouteze).toInt());
    SearchFooter->setVisible(CBHledat->isChecked() && Mrizka->isVisible());
    CBNarodnost->setChecked(ses.Settings.NarTen);
    const int hlavni = ses.Choice.AktualniSoutez();
    // AktProSoutez holds the competition for which the window last ran by itself. It is forgotten
    // once the current row belongs to another competition.
    if (kod != 0 && kod != hlavni)
        AktProSoutez = 0;
    // The contents of a named list depend on the main competition, so the list is read again when
    // that competition has changed.
    if (FiltrSoutezi->isChecked() && BVyberSoutezi->text() != SoutezZUvodnihoOkna && hlavni != kod
        && hlavni != AktProSoutez) {
        RozeberFiltrSoutezi(BVyberSoutezi->text());
        nastavFiltrPriznaky();
    }
    nastavSloupceKurzu();
    // Must come before the automatic run below, because Inicializuj refuses while Nemenit is up.
    Nemenit = false;
    UkazDvoj();
    // In the competition look the offer follows the main window's competition. If a run for
    // competition 120 finds no match, kod stays 0, but AktProSoutez is now 120, so the next
    // activation does not run it again.
    if (VzhledSouteze && FiltrSoutezi->isChecked() && hlavni != kod && hlavni != AktProSoutez) {
        nastavFiltrPriznaky();
        NeSelect = true;
        BFajfkaClick();
        NeSelect = false;
        AktProSoutez = hlavni;
    }
    UkazStavFiltru();
}

void TTipyNaVikend::FormDeactivate()
{
    Session& ses = Ses();
    ses.Settings.FiltrSouteze = BVyberSoutezi->text();
    ses.Settings.PouzitFiltr = PouzitFiltr->isChecked();
    // Column widths are noted just while an offer is open.
    if (dotaz_ && dotaz_->active()) {
        ses.Settings.SirZeVsechD = Mrizka->colWidth(S::Domaci);
        ses.Settings.SirZeVsechH = Mrizka->colWidth(S::Hoste);
    }
}

void TTipyNaVikend::changeEvent(QEvent* e)
{
    // The event comes both when the window gains and when it loses activity; the second test picks
    // the loss.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
    TForm::changeEvent(e);
}

void TTipyNaVikend::FormCloseQuery(bool& canClose)
{
    // A docked window closes with the program or when the main window rearranges.
    canClose = !JeUkotveno() || Ses().Run.Closing || MenimVzhled;
}

void TTipyNaVikend::FormClose(TCloseAction& action)
{
    Session& ses = Ses();
    // Saving happens with every column visible, so the hidden ones are stored with the rest;
    // FormShow loads them the same way.
    for (int c = 0; c < S::Pocet; ++c)
        Mrizka->setColumnHidden(c, false);
    Mrizka->saveColumns();
    ByloClose = true;
    // Asks just for an existing filter window. Filtr would create a private one merely to mark it.
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)) {
        f->NastavZnovuTipovat(true);
        f->NastavZmenitSouteze(true);
    }
    ses.Settings.PouzitFiltr = PouzitFiltr->isChecked();
    ses.Settings.TVSechnySouteze = VsechnySouteze->isChecked();
    {
        IniFile ini(FormStorageFile());
        SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
        ini.save();
    }
    UlozSeznamDruhu();
    // The model is refreshed after the query closes, so the grid lets go of the old rows. Its
    // KalkQ stays down until that refresh is over.
    model_->KalkQ = false;
    dotaz_->close();
    model_->Obnov();
    model_->KalkQ = true;
    VyberSoutezi_->hide();
    WAnalyzaKursu->hide();
    VyhodnoceniTipu->hide();
    VyhodnoceniVysledku->hide();
    PanStavFiltru->hide();
    OknoFiltry->hide();
    auto* f = ExistingForm(FiltrZapasuFormNumber);
    // A visible filter window is closed along with the offer, and the offer is then kept in
    // memory. Otherwise, with UvolnitOkna set, the form is freed after closing and taken out of
    // the registry, so the next opening creates a new one.
    if (f && f->isVisible()) {
        f->close();
    } else if (ses.Settings.UvolnitOkna) {
        action = caFree;
        OdznacFormular(TipyNaVikendFormNumber);
    }
}
