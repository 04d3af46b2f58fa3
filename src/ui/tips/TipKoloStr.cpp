/*
 * Shows the matches of a chosen period with the program's and the user's tips, and counts how many
 * came true. The page itself is a date range, a grid over the round table and two result panels;
 * the tipping window's methods at the end drive it. NatipujKolo hands the dates to the tipping
 * engine, then reopens the round table in the grid and shows the returned success counts and any
 * error text. Sorting reopens the same query, and the odds kept beside it are indexed by record
 * position, so they are recomputed on every reopening.
 */
#include "ui/tips/TipKoloStr.h"

#include "ui/common/Interv.h"
#include "store/TableUtils.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "domain/standings/PoradiVypocet.h"
#include "ui/tips/Tip.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EmptyHint.h"
#include "store/Nastaveni.h"
#include "ui/tips/TipTisk.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <cmath>

TStrKolo::TStrKolo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrKolo"));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(2, 2, 2, 2);

    OmezeniDatumem = new TInterval(this);
    OmezeniDatumem->setObjectName(QStringLiteral("OmezeniDatumem"));
    OmezeniDatumem->setTitle(QStringLiteral("Ograniczenie daty"));
    OmezeniDatumem->setMinimumSize(OmezeniDatumem->size());
    auto* horni = new QHBoxLayout;
    horni->addWidget(OmezeniDatumem);
    horni->addStretch(1);
    hlavni->addLayout(horni);

    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setRowSelect(true);
    // The order of the columns matters: barvaBunky finds the teams in columns 1 and 2 and the
    // goals in columns 3 and 4 by number.
    Mrizka->setColumns({
        {QStringLiteral("Datum"), QStringLiteral(" "), 40},
        {QStringLiteral("Domaci"), QStringLiteral("Gospod."), 120},
        {QStringLiteral("Hoste"), QStringLiteral("Goście"), 120},
        {QStringLiteral("GoluDOmaci"), QStringLiteral("GGosp"), 40, Qt::AlignRight},
        {QStringLiteral("GoluHoste"), QStringLiteral("GGość"), 50},
        {QStringLiteral("Prognoza"), QStringLiteral("Progn."), 40, Qt::AlignRight},
        {QStringLiteral("Tip"), QStringLiteral(" "), 35},
        {QStringLiteral("Vyslo"), QStringLiteral("?"), 30},
        {QStringLiteral("VasTip"), QStringLiteral("Wy"), 35},
        {QStringLiteral("VysloVam"), QStringLiteral("?"), 30},
    });
    for (int c : {0, 1, 2})
        Mrizka->setColumnFitsText(c);   // dates and team names with their places are never cut
    Mrizka->onGetCellColor = [this](int row, int col, GridCell& cell) { barvaBunky(row, col, cell); };
    Mrizka->onGridHint = [this](int row, int, QString& hint) { hint = HintRadku(row); };
    hlavni->addWidget(Mrizka, 1);

    RaditKolo = new QMenu(this);
    RaditKolo->setObjectName(QStringLiteral("RaditKolo"));
    Podleprognzy1 = RaditKolo->addAction(QStringLiteral("Według przewidywań"), this, &TStrKolo::Podleprognzy1Click);
    Podledata1 = RaditKolo->addAction(QStringLiteral("Według daty"), this, &TStrKolo::Podledata1Click);
    RaditKolo->addSeparator();
    Tisk2 = RaditKolo->addAction(QStringLiteral("Druk"), this, &TStrKolo::Tisk2Click);
    Mrizka->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Mrizka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { RaditKolo->popup(Mrizka->mapToGlobal(p)); });

    auto* dolni = new QHBoxLayout;
    VysloPocitac = panel(QStringLiteral("VysloPocitac"), QStringLiteral("Typy programu"), true);
    VysloVy = panel(QStringLiteral("VysloVy"), QStringLiteral("Twoje typy"), false);
    dolni->addWidget(VysloPocitac);
    dolni->addWidget(VysloVy);
    dolni->addStretch(1);
    hlavni->addLayout(dolni);
    // This hint lies over the grid's cells, while the one for errors lies over the whole page.
    ZadnyZapas = new EmptyHint(Mrizka->viewport());
    ChybaBehu = new EmptyHint(this);
    // A default result gives the labels their texts before the first run.
    ZobrazUspesnost(TUspesnostKola{});
}

// Shows at most one of the two hints: an error text suppresses the one about an empty period, as
// no matches are expected after a failed run.
void TStrKolo::UkazStavBehu(const TUspesnostKola& u)
{
    ChybaBehu->setHint(u.Chyba.isEmpty() ? QString()
                                         : u.Chyba + QStringLiteral("\nNastavení tipování zvolíte v zadání soutěže."));
    ZadnyZapas->setHint(u.Chyba.isEmpty() && u.Radku == 0
                            ? QStringLiteral("V tomto období nejsou žádné zápasy k tipování. Zvolte jiné období.")
                            : QString());
}

// Builds one success panel, for the program or for the user, and stores its labels in the matching
// set of members, which ZobrazUspesnost later fills.
QWidget* TStrKolo::panel(const QString& jmeno, const QString& titulek, bool program)
{
    auto* box = new QGroupBox(titulek, this);
    box->setObjectName(jmeno);
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(12);
    // The counter serves as the column of the three captions first and is then reused as the row
    // of the tip kinds.
    int radek = 0;
    for (const char* h : {"Typ", "Tak", "Nie"})
        g->addWidget(new QLabel(QString::fromLatin1(h), box), 0, radek++);
    // The position of a kind here is its index in the count arrays of TUspesnostKola and in the
    // label arrays, so the orders must agree.
    static const char* const druhy[TUspesnostKola::Druhu] = {"1", "10", "0", "02", "2"};
    // The prefix keeps the object names of the two panels apart: the hits of "10" are "V10" for
    // the program and "TV10" for the user.
    const QString predpona = program ? QString() : QStringLiteral("T");
    radek = 1;
    for (int i = 0; i < TUspesnostKola::Druhu; ++i) {
        // The row counter is not advanced here, so the program's panel has no gap: "02" sits in
        // row 3 there and in row 4 of the user's panel.
        if (program && i == 2)
            continue;  // the program's "0" is not counted
        const QString druh = QString::fromLatin1(druhy[i]);
        auto* typ = new QLabel(druh, box);
        auto stitek = [&](const QString& co) {
            auto* l = new QLabel(box);
            l->setObjectName(predpona + co + druh);
            l->setAlignment(Qt::AlignRight);
            return l;
        };
        QLabel *v = stitek(QStringLiteral("V")), *n = stitek(QStringLiteral("N")), *p = stitek(QStringLiteral("P"));
        (program ? JaV : VyV)[i] = v;
        (program ? JaN : VyN)[i] = n;
        (program ? JaP : VyP)[i] = p;
        g->addWidget(typ, radek, 0);
        g->addWidget(v, radek, 1);
        g->addWidget(n, radek, 2);
        g->addWidget(p, radek, 3);
        // Collects the rows of the kinds that include a draw, "10", "0" and "02", so that
        // ZobrazUspesnost can hide them together.
        if (i == 1 || i == 3 || (!program && i == 2))
            remizoveRadky_ << typ << v << n << p;
        ++radek;
    }
    auto stitek = [&](const QString& co) {
        auto* l = new QLabel(box);
        l->setObjectName(predpona + co);
        l->setAlignment(Qt::AlignRight);
        return l;
    };
    QLabel *ok = stitek(QStringLiteral("Vyslo")), *ko = stitek(QStringLiteral("Nevyslo")),
           *pv = stitek(QStringLiteral("ProVys")), *pn = stitek(QStringLiteral("ProNev"));
    (program ? Vyslo : TVyslo) = ok;
    (program ? Nevyslo : TNevyslo) = ko;
    (program ? ProVys : TProVys) = pv;
    (program ? ProNev : TProNev) = pn;
    // The totals take the two rows after the last kind, with the hits under "Tak" and the misses
    // under "Nie".
    g->addWidget(new QLabel(QStringLiteral("OK:"), box), radek, 0);
    g->addWidget(ok, radek, 1);
    g->addWidget(pv, radek, 3);
    g->addWidget(new QLabel(QStringLiteral("KO:"), box), radek + 1, 0);
    g->addWidget(ko, radek + 1, 2);
    g->addWidget(pn, radek + 1, 3);
    return box;
}

void TStrKolo::ZobrazUspesnost(const TUspesnostKola& u)
{
    for (int i = 0; i < TUspesnostKola::Druhu; ++i) {
        // The program's panel has no labels for the kind "0", so its slot has to be tested; the
        // user's panel has them for each kind.
        if (JaV[i]) {
            JaV[i]->setText(QString::number(u.JaV[i]));
            JaN[i]->setText(QString::number(u.JaN[i]));
            JaP[i]->setText(PodilText(u.JaV[i], u.JaN[i]));
        }
        VyV[i]->setText(QString::number(u.VyV[i]));
        VyN[i]->setText(QString::number(u.VyN[i]));
        VyP[i]->setText(PodilText(u.VyV[i], u.VyN[i]));
    }
    auto souhrn = [](QLabel* ok, QLabel* ko, QLabel* pv, QLabel* pn, int v, int n) {
        ok->setText(QString::number(v));
        ko->setText(QString::number(n));
        pv->setText(TUspesnostKola::PodilVysloText(v, n));
        pn->setText(TUspesnostKola::PodilNevysloText(v, n));
    };
    souhrn(Vyslo, Nevyslo, ProVys, ProNev, u.JaVyslo(), u.JaNevyslo());
    souhrn(TVyslo, TNevyslo, TProVys, TProNev, u.VyVyslo(), u.VyNevyslo());
    for (QWidget* w : remizoveRadky_)
        w->setVisible(u.Remizy);
}

// Looks the columns up by field name and skips one that the grid does not have.
void TStrKolo::UkazSloupceVysledku(bool ukazat)
{
    for (const char* pole : {"Vyslo", "VysloVam"}) {
        const int c = Mrizka->columnOf(QString::fromLatin1(pole));
        if (c >= 0)
            Mrizka->setColumnHidden(c, !ukazat);
    }
}

// Keeps the address of the database for later reopening by the sort commands, so the database must
// outlive the page's use of it.
void TStrKolo::Otevri(zdb::Database& db, const QString& tabulka)
{
    db_ = &db;
    tabulka_ = tabulka;
    otevriDotaz();
}

// Reopens the round table in the current sort order. The grid is detached before the query closes
// and attached again after the odds are ready, so it never draws from a closed query or follows
// the record walk in spoctiKurzy.
void TStrKolo::otevriDotaz()
{
    Mrizka->setQuery(nullptr);
    TipKolo.close();
    if (!db_)
        return;
    // Has to precede the select, which reads from this table.
    ZajistiTabulkuKola(*db_, tabulka_);
    TipKolo.setDatabase(db_);
    TipKolo.clearSql();
    TipKolo.addSql(QStringLiteral("Select * from %1").arg(zdb::Database::quoted(tabulka_)));
    TipKolo.addSql(razeni_);
    TipKolo.open();
    TipKolo.field(QStringLiteral("Datum")).onGetText = [](const zdb::Field& f) {
        if (f.isNull())
            return QString();
        // Datum counts days from 30 December 1899 and its fraction is the time of day. The floor
        // drops the time: 45000.75 is shown as "15.3."
        return QDate(1899, 12, 30).addDays(qint64(std::floor(f.asFloat()))).toString(QStringLiteral("d.M."));
    };
    spoctiKurzy();
    Mrizka->setQuery(&TipKolo);
    Mrizka->refresh();
}

// Keeps one set of odds per record, in the order of the query. The list gets its full length even
// when odds are switched off, and then holds default values.
void TStrKolo::spoctiKurzy()
{
    kurzy_.assign(size_t(TipKolo.recordCount()), TSkutKursy());
    if (!Ses().Settings.TipKursy || TipKolo.isEmpty())
        return;
    const int typ = DefaultOddsType(Ses());
    zdb::Field& kod = TipKolo.field(QStringLiteral("KodZapasu"));
    zdb::Field& datum = TipKolo.field(QStringLiteral("Datum"));
    for (int i = 0; TipKolo.moveTo(i); ++i) {
        TSkutKursy k;
        MatchOddsWithChanges(Ses(), kod.asInt(), typ, datum.asFloat(), false, false, k);
        // K12 is cleared whatever was found, so readers of KurzyRadku get 0 there.
        k.K12 = 0;
        kurzy_[size_t(i)] = k;
    }
    // The loop has moved the query past its records; the grid should start from the first.
    TipKolo.first();
}

// Takes the record position from 0, not the grid row, which is one higher because of the caption
// row. A position outside the list gives default odds.
TSkutKursy TStrKolo::KurzyRadku(int radek) const
{
    return radek >= 0 && size_t(radek) < kurzy_.size() ? kurzy_[size_t(radek)] : TSkutKursy();
}

// The order is kept in razeni_, so later openings through Otevri use it too, until the other sort
// command replaces it.
void TStrKolo::Podleprognzy1Click()
{
    razeni_ = QStringLiteral("order by absprogn DESC");
    otevriDotaz();
}

void TStrKolo::Podledata1Click()
{
    razeni_ = QStringLiteral("order by Datum DESC");
    otevriDotaz();
}

// The print includes the result columns even if the screen hides them. Afterwards they return to
// the state the setting asks for: hidden when BarvaTipy is on.
void TStrKolo::Tisk2Click()
{
    UkazSloupceVysledku(true);
    TiskniTipyKola(*Mrizka, NazevSouteze, OmezeniDatumem->OdKdy(), OmezeniDatumem->DoKdy());
    UkazSloupceVysledku(!Ses().Settings.BarvaTipy);
}

// Builds the hint from the teams' last match together and their recent matches. Grid row 1 is
// record 0, and asking for a hint moves the query to that record.
QString TStrKolo::HintRadku(int radek)
{
    if (!Ses().Settings.ZHint || !Ses().Data || !TipKolo.active() || radek < 1 || !TipKolo.moveTo(radek - 1))
        return {};
    const int kod = TipKolo.field(QStringLiteral("KodZapasu")).asInt();
    if (kod < 1)
        return {};
    const double kdy = TipKolo.field(QStringLiteral("Datum")).asFloat();
    int kodSpolu = 0;
    QString s = Ses().Data->VratTXTPoslSpolu(TipKolo.field(QStringLiteral("KD")).asInt(),
                                       TipKolo.field(QStringLiteral("KH")).asInt(), Soutez, 1, std::round(kdy),
                                       kdy - std::floor(kdy), false, kodSpolu)
                    .trimmed();
    // The separator is added just when there is a text to separate.
    if (!s.isEmpty())
        s += QStringLiteral("\r\r");
    QString d, h;
    Ses().Data->VratPosl3Zapasy(kod, d, h);
    return s + d.trimmed() + h;
}

// Colours the two team cells by the result and gives the other cells the plain window colours. A
// negative result leaves the team cells plain too.
void TStrKolo::barvaBunky(int row, int col, GridCell& cell)
{
    if (row == 0) {
        // White captions on the dark fixed cells of the program's scheme.
        cell.fontColor = Qt::white;
        cell.background = QColor(51, 51, 51);
        return;
    }
    if (cell.state.fixed)
        return;
    cell.fontColor = Qt::black;
    cell.background = palette().color(QPalette::Window);
    if (col != 1 && col != 2)
        return;
    const int vysledek = VysledekRadkuKola(Mrizka->rawText(3, row), Mrizka->rawText(4, row));
    if (vysledek < 0)
        return;
    const TBarvy& b = Ses().Colours;
    // 0 winner, 1 loser, 2 draw.
    const int styl = vysledek == 0 ? 2 : ((vysledek == 1) == (col == 1) ? 0 : 1);
    const bool tucne[3] = {b.VTT, b.PTT, b.RTT}, kurziva[3] = {b.VTK, b.PTK, b.RTK};
    const int text[3] = {b.VTB, b.PTB, b.RTB}, pozadi[3] = {b.VTP, b.PTP, b.RTP};
    cell.font.setBold(tucne[styl]);
    if (kurziva[styl])
        cell.font.setItalic(true);
    cell.fontColor = zui::colorFromVcl(text[styl]);
    // With BarvyZondal on, the font and text colour still mark the result but the background stays
    // plain.
    if (!Ses().Settings.BarvyZondal)
        cell.background = zui::colorFromVcl(pozadi[styl]);
}

// ---------------------------------------------------------------- the tipping window's side

void TTipovani::vytvorStrKolo()
{
    StrKolo = new TStrKolo(Stranky);
    Stranky->addTab(StrKolo, QStringLiteral("Kolejka"));
    // The callback also fires for dates set by the program, so NastavIntervalKola lowers TipujKolo
    // while it sets them.
    StrKolo->OmezeniDatumem->OnChange = [this](TInterval*) { OmezeniDatumemChange(); };
}

// Prepares the page for the current competition: limits of the date range, the default week and
// the open round table. Both flags stay down meanwhile, so setting the dates neither asks the user
// nor starts tipping.
void TTipovani::NastavIntervalKola()
{
    MuzuKolo = false;
    TipujKolo = false;
    if (StrKolo && Ses().Matches && Ses().Data) {
        // Loads the matches just when another competition is in memory, because the date limits
        // below come from them.
        if (Ses().Matches->NactenyZapasyZeSouteze != sezona_.Kod)
            Ses().Matches->NactiZapasy(sezona_.Kod);
        TInterval* i = StrKolo->OmezeniDatumem;
        i->setOmez(true);
        // The limits are set before the chosen dates, since the end date is tested against the
        // maximum.
        i->setMaximum(Ses().Matches->ZapMaxDatumNeod);
        i->setMinimum(Ses().Matches->ZapMinDatumNeod);
        const double dnes = std::floor(EffectiveToday(Ses()));
        i->setOdKdy(dnes);
        // The period ends a week from today if that lies before the last match. With today 100 and
        // a maximum of 105, 107 is too far and the end date is left as it is.
        if (dnes + 7 < i->Maximum())
            i->setDoKdy(dnes + 7);
        StrKolo->NazevSouteze = TSouteze ? TSouteze->field(QStringLiteral("Nazev")).asString() : QString();
        StrKolo->UkazSloupceVysledku(!Ses().Settings.BarvaTipy);
        StrKolo->Otevri(Ses().Data->DBZon, TabulkaKola(CisloFormulare == Tipovani2FormNumber));
    }
    TipujKolo = true;
    MuzuKolo = true;
}

// Asks before tipping again, and "No" leaves the tips in the table as they were.
void TTipovani::OmezeniDatumemChange()
{
    if (!TipujKolo)
        return;
    SetDefaultCursor();
    if (MessageDlg(QStringLiteral("Znovu natipovat výsledky ?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        NatipujKolo();
}

// Runs the engine over the chosen period and shows its outcome. It does nothing while
// NastavIntervalKola holds MuzuKolo down or when matches, teams or seasons are not available.
void TTipovani::NatipujKolo()
{
    if (!MuzuKolo || !StrKolo || !Ses().Data || !Ses().Matches || !Ses().Teams || SezX->recordCount() == 0)
        return;
    SetWaitCursor();
    UkazanyTipy = true;
    TNastaveniKola n;
    n.Soutez = sezona_.Kod;
    n.OdDne = int(StrKolo->OmezeniDatumem->OdKdy());
    n.DoDne = int(StrKolo->OmezeniDatumem->DoKdy());
    // Worked out before PripravKAnalyze is called, so it reflects the state on entry.
    n.Tabulka = TabulkaKola(CisloFormulare == Tipovani2FormNumber);
    // The engine computes the season for the predictions once per loaded competition.
    n.SpocitatTabulku = !ProbehlaAnalyzace || kolaSpocteno_ != sezona_.Kod;
    if (!ProbehlaAnalyzace)
        PripravKAnalyze();
    try {
        TNatipovaniKola kolo(Ses(), Ses().Data->DBZon, *Ses().Matches, *Ses().Teams, VypocetTabulky(Ses()));
        UspesnostKola = kolo.Spust(n);
        // Reached just after a completed run, so a run that throws makes the next one compute the
        // season again.
        kolaSpocteno_ = sezona_.Kod;
    } catch (const std::exception& e) {
        // The error stops here, so the page is still reopened and the cursor restored.
        qCWarning(lcTipovani) << "round tipping stopped:" << e.what();
    }
    // HintRadku uses Soutez to look for the teams' last match together, so it has to match the
    // rows opened next.
    StrKolo->Soutez = sezona_.Kod;
    StrKolo->Otevri(Ses().Data->DBZon, n.Tabulka);
    StrKolo->ZobrazUspesnost(UspesnostKola);
    StrKolo->UkazStavBehu(UspesnostKola);
    SetDefaultCursor();
}
