/*
 * Keeps ranking lists: a ladder has dated snapshots, and a snapshot has rows with player, rank and
 * points. Selection flows down that chain through the data sources: a new ladder runs omezSnimky,
 * a new snapshot omezRadky, and a new row zmenaRadku, which sets the name box. kodZebr_, serie_
 * and tym_ remember what is already shown and stop repeated work; setting them to -1 forces a
 * reload. The snapshot and row tables belong to the shared data module, so batches raise
 * TabZebricekTag to keep these handlers quiet. FormShow opens the ladders of the current league
 * before the lists are filled.
 */
#include "ui/tennis/ATPPoradi.h"
#include "store/SportPom.h"
#include "platform/text/Clock.h"

#include "domain/tennis/Zebricky.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/ATPPoradi.h"
#include "store/DataVse.h"
#include "store/Dotaz.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/common/GridLook.h"
#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"
#include "ui/tennis/GrafZebr.h"
#include "ui/tennis/SeznZebr.h"
#include "ui/tennis/ZebrJmen.h"
#include "ui/tennis/vytvzebr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>

namespace {

const QString fSerie = QStringLiteral("Serie");
const QString fKod = QStringLiteral("Kod");
const QString fKodTymu = QStringLiteral("KodTymu");
const QString fPoradi = QStringLiteral("Poradi");
const QString fBody = QStringLiteral("Body");
const QString fDatum = QStringLiteral("Datum");
const QString fNazev = QStringLiteral("Nazev");
// Holds the grouping of an item in the name box; the player's code sits in Qt::UserRole, where
// addItem puts it.
constexpr int RoleSeskupeni = Qt::UserRole + 1;

// Dereferences the session's data unchecked, so Ses().Data must be set before any call.
TData& modul()
{
    return *Ses().Data;
}

QString datumText(double den)
{
    return ztext::dayToDate(den).toString(QStringLiteral("d.M.yyyy"));
}

QPushButton* tlacitko(QWidget* rodic, const char* jmeno, const QString& text, const QString& hint = {})
{
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    // With auto-default off, a focused button does not become the one Return presses; the window
    // moves that role itself through Dalsi.
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLineEdit* edit(QWidget* rodic, const char* jmeno)
{
    auto* e = new QLineEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    return e;
}

// A tag marker of the rows component for one batch, restored also on an error.
class TTagZebricku {
public:
    // While the tag is 1, omezSnimky and NastavJmeno return at once and omezRadky stops after
    // refreshing the date. The old value is saved instead of assuming 0, so a nested marker puts
    // back 1 and the outer batch stays protected.
    TTagZebricku() : puvodni_(modul().TabZebricekTag) { modul().TabZebricekTag = 1; }
    ~TTagZebricku() { modul().TabZebricekTag = puvodni_; }
    // A copy would restore the tag a second time, at the end of its own life, so copying is ruled
    // out.
    TTagZebricku(const TTagZebricku&) = delete;
    TTagZebricku& operator=(const TTagZebricku&) = delete;

private:
    int puvodni_;
};

}  // namespace

TATPPoradiOkno::TATPPoradiOkno(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ATPPoradi"));
    setCaption(QStringLiteral("Drabinka"));
    HelpContext = 12;
    resize(760, 560);
    TabSezZeb.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    TabSezZeb.setTableName(QStringLiteral("SeznZebr"));
    TabSezZeb.setOwner(this);

    auto* hlavni = new QVBoxLayout(this);
    Menu = new QMenuBar(this);
    QAction* wstecz = Menu->addAction(QStringLiteral("&Wstecz"));
    wstecz->setObjectName(QStringLiteral("Zpet1"));
    QAction* druk = Menu->addAction(QStringLiteral("&Druk"));
    druk->setObjectName(QStringLiteral("Tisk1"));
    hlavni->setMenuBar(Menu);
    connect(wstecz, &QAction::triggered, this, [this] { Close(); });
    connect(druk, &QAction::triggered, this, [this] { TiskClick(); });

    auto* horni = new QGridLayout;
    // The ladder row and the date row: a label, the edit, the list, new and delete.
    auto radek = [this, horni](int r, const QString& popis, QLineEdit* e, const std::array<QPushButton*, 3>& tl) {
        e->setAlignment(Qt::AlignCenter);
        horni->addWidget(new QLabel(popis, this), r, 0);
        horni->addWidget(e, r, 1);
        for (int i = 0; i < 3; ++i)
            horni->addWidget(tl[i], r, 2 + i);
    };
    DBEdit3 = edit(this, "DBEdit3");
    DBEdit3->setMaxLength(30);
    BitBtn6 = tlacitko(this, "BitBtn6", QStringLiteral("..."), QStringLiteral("Spis drabinek"));
    BitBtn2 = tlacitko(this, "BitBtn2", QStringLiteral("Nowy"), QStringLiteral("Nowa drabinka"));
    BitBtn3 = tlacitko(this, "BitBtn3", QStringLiteral("Usuń"));
    radek(0, QStringLiteral("Drabinka:"), DBEdit3, {BitBtn6, BitBtn2, BitBtn3});
    DBEdit4 = edit(this, "DBEdit4");
    DBEdit4->setReadOnly(true);
    BitBtn7 = tlacitko(this, "BitBtn7", QStringLiteral("..."), QStringLiteral("Spis dat"));
    BitBtn4 = tlacitko(this, "BitBtn4", QStringLiteral("Nowy"), QStringLiteral("Nowa data"));
    BitBtn5 = tlacitko(this, "BitBtn5", QStringLiteral("Usuń"));
    radek(1, QStringLiteral("Dnia:"), DBEdit4, {BitBtn7, BitBtn4, BitBtn5});
    horni->setColumnStretch(1, 1);
    hlavni->addLayout(horni);

    auto* stred = new QHBoxLayout;
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{fPoradi, QStringLiteral("Rank."), 50, Qt::AlignRight, true, true, {}},
                        {QStringLiteral("Jmeno"), QStringLiteral("Imię"), 260, Qt::AlignLeft, true, true, {}},
                        {fBody, QStringLiteral("Punkty"), 70, Qt::AlignRight, true, true, {}}});
    ApplyDBGridLook(*Mrizka);
    stred->addWidget(Mrizka, 1);

    auto* prava = new QVBoxLayout;
    CBSeskupen = new QComboBox(this);
    CBSeskupen->setObjectName(QStringLiteral("CBSeskupen"));
    Jmeno = new QComboBox(this);
    Jmeno->setObjectName(QStringLiteral("Jmeno"));
    Jmeno->setEditable(true);
    // Typed text must not become an item, because it would have no player code behind it.
    Jmeno->setInsertPolicy(QComboBox::NoInsert);
    Jmeno->completer()->setCompletionMode(QCompleter::PopupCompletion);
    Jmeno->completer()->setFilterMode(Qt::MatchStartsWith);
    Jmeno->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    Jmeno->setMinimumWidth(240);
    prava->addWidget(CBSeskupen);
    prava->addWidget(Jmeno);
    auto* cisla = new QGridLayout;
    DBBodu = edit(this, "DBBodu");
    DBPordi = edit(this, "DBPordi");
    cisla->addWidget(new QLabel(QStringLiteral("Punkt."), this), 0, 0);
    cisla->addWidget(DBBodu, 0, 1);
    cisla->addWidget(new QLabel(QStringLiteral("Rank."), this), 1, 0);
    cisla->addWidget(DBPordi, 1, 1);
    prava->addLayout(cisla);
    Dalsi = tlacitko(this, "Dalsi", QStringLiteral("Następne"));
    Dalsi->setDefault(true);
    prava->addWidget(Dalsi);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setVisibleButtons({zui::DBNavigator::nbFirst, zui::DBNavigator::nbLast, zui::DBNavigator::nbDelete,
                                  zui::DBNavigator::nbPost, zui::DBNavigator::nbCancel});
    Navigator->confirmDelete = false;
    prava->addWidget(Navigator);
    auto* graf = new QHBoxLayout;
    Grafy = new QCheckBox(QStringLiteral("Grafy"), this);
    Grafy->setObjectName(QStringLiteral("Grafy"));
    TlUkaz = tlacitko(this, "TlUkaz", QStringLiteral("Pokaż"));
    graf->addWidget(Grafy);
    graf->addWidget(TlUkaz);
    prava->addLayout(graf);
    Zapsat = tlacitko(this, "Zapsat", QStringLiteral("Wpisać ranking"));
    Button1 = tlacitko(this, "Button1", QStringLiteral("Alfabetycznie"));
    prava->addWidget(Zapsat);
    prava->addWidget(Button1);
    auto* hledat = new QHBoxLayout;
    EHrac = edit(this, "EHrac");
    BNajit = tlacitko(this, "BNajit", QStringLiteral("Znajdź"));
    hledat->addWidget(EHrac, 1);
    hledat->addWidget(BNajit);
    prava->addLayout(hledat);
    prava->addStretch();
    stred->addLayout(prava);
    hlavni->addLayout(stred, 1);

    // Without data there is nothing to bind to; the data source pointers are then not set here,
    // which is why later methods test them before notifying.
    if (Ses().Data) {
        DSSez = new zui::DataSource(&TabSezZeb, this);
        DSDat = new zui::DataSource(&modul().TabZebrDat, this);
        DSZeb = new zui::DataSource(&modul().TabZebricek, this);
        new zui::DBEditBinder(DSSez, fNazev, DBEdit3);
        new zui::DBEditBinder(DSZeb, fBody, DBBodu);
        new zui::DBEditBinder(DSZeb, fPoradi, DBPordi);
        Navigator->setDataSource(DSZeb);
        // These three connections form the chain from ladder to snapshot to row. Each handler
        // compares with the last value it handled, so repeated notifications cost little and do
        // not loop.
        connect(DSSez, &zui::DataSource::changed, this, [this] { omezSnimky(); });
        connect(DSDat, &zui::DataSource::changed, this, [this] { omezRadky(); });
        connect(DSZeb, &zui::DataSource::changed, this, [this] { zmenaRadku(); });
        // The rank lookups close the window; it sets up its rows again when shown.
        Ses().Ladders->ZavriOkno = [this] {
            if (isVisible())
                Close();
        };
    }
    for (QWidget* w : {static_cast<QWidget*>(DBBodu), static_cast<QWidget*>(DBPordi), static_cast<QWidget*>(EHrac),
                       static_cast<QWidget*>(Jmeno)})
        w->installEventFilter(this);

    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(Dalsi, &QPushButton::clicked, this, [this] { DalsiClick(); });
    // The activated signal is sent for a choice by the user and not for setCurrentIndex, so
    // NastavJmeno can follow the current row without writing to it.
    connect(Jmeno, &QComboBox::activated, this, [this] { JmenoChange(); });
    connect(CBSeskupen, &QComboBox::activated, this, [this] {
        NactiHrace();
        // The row's player stays chosen when the new grouping holds him.
        NastavJmeno();
    });
    connect(Grafy, &QCheckBox::clicked, this, [this] { GrafyClick(); });
    connect(TlUkaz, &QPushButton::clicked, this, [this] { UkazGraf(); });
    connect(Zapsat, &QPushButton::clicked, this, [this] { ZapsatClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BNajit, &QPushButton::clicked, this, [this] { BNajitClick(); });
    // Typing a search text takes Return away from Dalsi, which would otherwise append a row;
    // eventFilter gives it back when the points or the name get the focus.
    connect(EHrac, &QLineEdit::textEdited, this, [this] { Dalsi->setDefault(false); });
    connect(EHrac, &QLineEdit::returnPressed, this, [this] { BNajitClick(); });
    TlUkaz->setEnabled(false);
    FormCreate();
    // The companions are made on demand over this window's components.
    RegisterFormFactory(SezZebrFormNumber, [this] { return new TSezZebr(TabSezZeb, this); });
    RegisterFormFactory(SezDatuFormNumber, [this] { return new TSezDatu(modul().TabZebrDat, this); });
    RegisterFormFactory(NovyZebrFormNumber, [this] { return new TNovyZebr(this); });
    RegisterFormFactory(GrafZebricekFormNumber, [this] {
        auto* g = new TGrafZebricek(this);
        // Lets a chart that is closed on its own untick Grafy and unlock the controls above.
        g->PriZavreni = [this] { GrafZavren(); };
        return g;
    });
    RegisterFormFactory(ZebricekDleJmenFormNumber, [this] { return new TZebricekDleJmen(this); });
}

TATPPoradiOkno::~TATPPoradiOkno()
{
    // The callback captured this window, so it must not stay behind in the shared object.
    if (Ses().Ladders)
        Ses().Ladders->ZavriOkno = nullptr;
    delete Graf;
    delete SeznamDat;
    // The factories captured this window too; empty ones replace them so that nothing is built
    // over a destroyed owner.
    for (int n : {SezZebrFormNumber, SezDatuFormNumber, NovyZebrFormNumber, GrafZebricekFormNumber, ZebricekDleJmenFormNumber})
        RegisterFormFactory(n, {});
}

// ---- opening ----------------------------------------------------------------------------------

void TATPPoradiOkno::otevri()
{
    // Sets Liga, which the grouping list and the new-ladder dialog rely on, and narrows the
    // ladders to that league. It serves as a full restart and is called again after a ladder is
    // added or deleted.
    TData& d = modul();
    Liga = CompetitionLeague(Ses(), Ses().Choice.AktualniSoutez());
    if (!TabSezZeb.active())
        TabSezZeb.open();
    TabSezZeb.setIndexName(QStringLiteral("INazev"));
    TabSezZeb.setFilter(QStringLiteral("Liga = ?"), {Liga});
    TabSezZeb.first();
    d.TabZebricek.use();
    // Points shown with one decimal.
    if (zdb::Field* body = d.TabZebricek.findField(fBody))
        body->setDisplayFormat(QStringLiteral("0.0"));
    // KodZebricku and SerieSnimku give 0 when there is nothing to show, so -1 differs even from
    // that and the first comparison cannot be skipped.
    kodZebr_ = serie_ = tym_ = -1;
    omezSnimky();
}

int TATPPoradiOkno::KodZebricku()
{
    // The result 0 means that no ladder is selected; the callers test for it or for a value not
    // above 0.
    return TabSezZeb.active() && TabSezZeb.hasRow() ? TabSezZeb.field(fKod).asInt() : 0;
}

QString TATPPoradiOkno::NazevZebricku()
{
    return TabSezZeb.active() && TabSezZeb.hasRow() ? TabSezZeb.field(fNazev).asString() : QString();
}

int TATPPoradiOkno::SerieSnimku()
{
    zdb::Table& t = modul().TabZebrDat;
    // The snapshot table is shared and may still stand on another ladder's row. If ladder 5 is
    // chosen while the table is on a row of ladder 3, the answer is 0, meaning no snapshot.
    if (!t.active() || !t.hasRow() || t.field(fKod).asInt() != KodZebricku())
        return 0;
    return t.field(fSerie).asInt();
}

QString TATPPoradiOkno::DatumSnimku()
{
    return SerieSnimku() ? datumText(modul().TabZebrDat.field(fDatum).asFloat()) : QString();
}

void TATPPoradiOkno::omezSnimky()
{
    if (!Ses().Data || nastavuji_ || Ses().Run.Closing || modul().TabZebricekTag == 1)
        return;
    const int kod = KodZebricku();
    // The same ladder needs no work as long as the snapshot table is open. Callers that changed
    // the snapshots of the same ladder must set kodZebr_ to -1 first.
    if (kod == kodZebr_ && modul().TabZebrDat.active())
        return;
    // Stored before the tables are touched, so that a notification coming back into this method
    // finds the ladder already handled.
    kodZebr_ = kod;
    // Makes the next FormActivate rebuild the grouping and player lists.
    Zmena = true;
    modul().OmezDatumZebr(kod);  // the latest snapshot becomes current
    if (DSDat)
        DSDat->notify();
    omezRadky();
}

void TATPPoradiOkno::omezRadky()
{
    if (!Ses().Data || nastavuji_ || Ses().Run.Closing)
        return;
    const int serie = SerieSnimku();
    // Refreshed ahead of both early returns, so the date is right even when the rows are left
    // alone.
    DBEdit4->setText(DatumSnimku());
    // The range is tested as well, because the shared table may have lost it while the snapshot
    // stayed the same.
    if (serie == serie_ && modul().TabZebricek.hasRange())
        return;
    if (modul().TabZebricekTag == 1)
        return;
    serie_ = serie;
    zdb::Table& t = modul().TabZebricek;
    // A pending edit belongs to the previous snapshot and is dropped before the range moves away
    // from it.
    if (t.editing())
        t.cancel();
    t.use();
    t.setIndexFieldNames(QStringLiteral("Serie;Poradi"));
    // The index leads with Serie, so equal bounds on that one field keep the rows of a single
    // snapshot, and the second field puts them in rank order.
    t.setRange({serie}, {serie});
    t.first();
    obnov();
}

void TATPPoradiOkno::obnov()
{
    Mrizka->setTable(&modul().TabZebricek);
    Mrizka->refresh();
    if (DSZeb)
        DSZeb->notify();
    // This can lead back into omezSnimky, which stops there because the ladder has not changed.
    if (DSSez)
        DSSez->notify();
    Navigator->updateButtons();
}

void TATPPoradiOkno::zmenaRadku()
{
    zdb::Table& t = modul().TabZebricek;
    const int tym = t.active() && t.hasRow() ? t.field(fKodTymu).asInt() : 0;
    // The name box is touched only when the player changes; otherwise a notification about the
    // points or the rank would disturb a name being typed.
    if (tym == tym_)
        return;
    tym_ = tym;
    NastavJmeno();
}

void TATPPoradiOkno::FormShow()
{
    if (!Ses().Data)
        return;
    // Set before FormActivate, which does nothing without it. otevri comes in between because the
    // lists depend on Liga.
    Zmena = true;
    otevri();
    FormActivate();
}

void TATPPoradiOkno::FormActivate()
{
    if (!Zmena || !Ses().Data)
        return;
    // The order matters: the groupings decide which players are listed, and the players must be
    // listed before the current one can be selected.
    NactiSeskupeni();
    NactiHrace();
    NastavJmeno();
    Zmena = false;
}

void TATPPoradiOkno::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Unsaved input is stored when the user switches to another window. The visibility test leaves
    // out the deactivation that comes with hiding, where FormClose settles the edit.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && Ses().Data) {
        try {
            modul().SaveDataInForm(this);
        } catch (const zdb::DbError&) {
        }
    }
}

void TATPPoradiOkno::FormClose(TCloseAction& action)
{
    action = caHide;
    if (!Ses().Data)
        return;
    zdb::Table& t = modul().TabZebricek;
    // The row table stays in the data module after this window is gone, so a pending edit is
    // either posted or cancelled here.
    try {
        if (t.editing() && !t.post())
            t.cancel();
    } catch (const zdb::DbError&) {
        t.cancel();
    }
    if (Graf)
        Graf->Close();
    if (SeznamDat)
        SeznamDat->Close();
    if (SeznamZebricku)
        SeznamZebricku->Close();
    CloseFormTables(Ses(), this, {&TabSezZeb});
    // The next opening must not trust these values, as the shared tables may have moved in the
    // meantime.
    kodZebr_ = serie_ = tym_ = -1;
}

// ---- lists -------------------------------------------------------------------------------------

void TATPPoradiOkno::NactiSeskupeni()
{
    CBSeskupen->clear();
    const int sport = LeagueSport(Ses(), Liga);
    TDotaz q(modul().DBZon, QStringLiteral("SELECT \"Kod seskupeni\", Nazev FROM SESKUPEN WHERE KSport = ?1"), {sport});
    QList<std::pair<QString, int>> seskupeni;
    // The name goes first in the pair so that the sort runs by name, and by code for equal names.
    // QString compares character codes, so "Ž" comes after "Z".
    while (q.dalsi())
        seskupeni.append({q.text(1), q.cislo(0)});
    std::sort(seskupeni.begin(), seskupeni.end());
    for (const auto& [nazev, kod] : seskupeni)
        CBSeskupen->addItem(nazev, kod);
    // The men's tennis grouping is preferred, then the women's, then the first in the list; an
    // empty list gives -1, and NactiHrace then loads nobody.
    int i = CBSeskupen->findText(QStringLiteral("Tenis - muži"));
    if (i < 0)
        i = CBSeskupen->findText(QStringLiteral("Tenis - ženy"));
    CBSeskupen->setCurrentIndex(i >= 0 ? i : (CBSeskupen->count() > 0 ? 0 : -1));
}

void TATPPoradiOkno::NactiHrace()
{
    Jmeno->clear();
    if (CBSeskupen->currentIndex() >= 0) {
        const int seskupeni = CBSeskupen->currentData().toInt();
        TDotaz q(modul().DBZon, QStringLiteral("SELECT Kod FROM TYMSESK WHERE Seskupeni = ?1"), {seskupeni});
        QList<std::pair<QString, int>> hraci;
        while (q.dalsi())
            hraci.append({TeamNameWithCountry(Ses(), q.cislo(0)), q.cislo(0)});
        std::sort(hraci.begin(), hraci.end());
        for (const auto& [jmeno, kod] : hraci) {
            Jmeno->addItem(jmeno, kod);
            Jmeno->setItemData(Jmeno->count() - 1, seskupeni, RoleSeskupeni);
        }
    }
    // A combo box selects its first item when it is filled from empty, which would look like a
    // chosen player, so the selection and the text are cleared.
    Jmeno->setCurrentIndex(-1);
    Jmeno->setEditText(QString());
}

void TATPPoradiOkno::NastavJmeno()
{
    // During deletions and batches the current row may be passing or about to vanish, so the box
    // does not follow it.
    if (Mazu || !Ses().Data || modul().TabZebricekTag == 1)
        return;
    zdb::Table& t = modul().TabZebricek;
    if (!t.active() || !t.hasRow())
        return;
    const int tym = t.field(fKodTymu).asInt();
    const int i = Jmeno->findData(tym);
    // A player outside the chosen grouping gives -1, and the box then keeps what it showed.
    if (i >= 0 && i != Jmeno->currentIndex())
        Jmeno->setCurrentIndex(i);
}

// ---- ladders and dates -------------------------------------------------------------------------

void TATPPoradiOkno::BitBtn2Click()
{
    // A fresh dialog for each new ladder, freed after it.
    delete ExistingForm(NovyZebrFormNumber);
    std::unique_ptr<TNovyZebr> okno(EnsureFormAs<TNovyZebr>(NovyZebrFormNumber));
    if (!okno)
        return;
    TNovyZebr& dialog = *okno;
    const int sport = LeagueSport(Ses(), Liga);
    const int s = dialog.Sport->findData(sport);
    // The sport is set first, and the league is looked up only when that sport was found.
    if (s >= 0) {
        dialog.Sport->setCurrentIndex(s);
        const int l = dialog.Liga->findData(Liga);
        if (l >= 0)
            dialog.Liga->setCurrentIndex(l);
    }
    if (dialog.ShowModal() == mrOk && dialog.Vytvor) {
        const TNovyZebrVysledek v = NovyZebricek(Ses(), dialog.Nazev->text().trimmed(), dialog.KodLigy());
        if (v == TNovyZebrVysledek::LigaMaZebricek)
            MessageDlg(QStringLiteral("K jedné lize může být vytvořen JEN JEDEN žebříček."), mtError, {mbOK});
    }
    // Runs after a cancelled dialog as well, so the ladders are filtered and the lists rebuilt in
    // both cases.
    otevri();
    NactiSeskupeni();
    NactiHrace();
}

void TATPPoradiOkno::BitBtn3Click()
{
    const int kod = KodZebricku();
    if (kod <= 0)
        return;
    // The count in the question is the number of snapshots that would go with the ladder.
    const QString otazka = QStringLiteral("Bylo nalezeno %1 žebříčků. Opravdu chcete smazat žebříčky patřící k \"%2\" ?")
                               .arg(PocetSnimku(Ses(), kod))
                               .arg(NazevZebricku());
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes)
        return;
    // Keeps NastavJmeno away from the rows while they are deleted; it must be cleared on the error
    // path too, or the name box would stop following the rows.
    Mazu = true;
    SetWaitCursor();
    try {
        SmazZebricek(Ses(), kod);
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        Mazu = false;
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SetDefaultCursor();
    Mazu = false;
    otevri();
}

void TATPPoradiOkno::BitBtn4Click()
{
    zdb::Table& dat = modul().TabZebrDat;
    if (dat.editing())
        dat.cancel();
    QString datum = ztext::dateFromDayNumber(EffectiveToday(Ses())).toString(QStringLiteral("d.M.yyyy"));
    if (!InputQuery(QStringLiteral("Zadejte datum"), QStringLiteral("Kdy chcete vytvořit nový žebříček ?"), datum))
        return;
    // Starting from a failure value lets a database error end in the same message as a refused
    // date.
    TNovyZebrVysledek v = TNovyZebrVysledek::ChybnyDatum;
    try {
        v = NovySnimek(Ses(), KodZebricku(), datum);
    } catch (const zdb::DbError&) {
    }
    if (v != TNovyZebrVysledek::Ok) {
        MessageDlg(QStringLiteral("Nelze přidat žebříček."), mtError, {mbOK});
        return;
    }
    // The ladder itself is unchanged, so without the reset omezSnimky would return early and the
    // new snapshot would not appear.
    kodZebr_ = -1;
    omezSnimky();
}

void TATPPoradiOkno::BitBtn5Click()
{
    if (SerieSnimku() <= 0)
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat žebříček z %1 ?").arg(DatumSnimku()), mtConfirmation, mbYesNo)
        != mrYes)
        return;
    SmazRadky();
    // As after adding, the unchanged ladder has to be made to look new so that the remaining
    // snapshots are read.
    kodZebr_ = -1;
    omezSnimky();
}

// The snapshot's rows go with the snapshot, in one transaction.
void TATPPoradiOkno::SmazRadky()
{
    const int serie = SerieSnimku();
    Mazu = true;
    SetWaitCursor();
    try {
        // Declared inside the try block, so the tag is already restored when the catch block shows
        // its message.
        TTagZebricku tag;
        zdb::Table& t = modul().TabZebricek;
        if (t.editing())
            t.cancel();
        SmazSnimek(Ses(), serie);
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        Mazu = false;
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SetDefaultCursor();
    Mazu = false;
    // The deleted snapshot must not pass for the one on display, so the rows are set up anew next
    // time.
    serie_ = -1;
}

void TATPPoradiOkno::BitBtn6Click()
{
    // Created on first use and kept for later clicks; Show leaves this window usable beside it.
    if (!SeznamZebricku)
        SeznamZebricku = EnsureFormAs<TSezZebr>(SezZebrFormNumber);
    if (SeznamZebricku)
        SeznamZebricku->Show();
}

void TATPPoradiOkno::BitBtn7Click()
{
    if (!SeznamDat)
        SeznamDat = EnsureFormAs<TSezDatu>(SezDatuFormNumber);
    if (SeznamDat)
        SeznamDat->Show();
}

// ---- entering rows -----------------------------------------------------------------------------

void TATPPoradiOkno::DalsiClick()
{
    if (Grafy->isChecked()) {
        MessageDlg(QStringLiteral("Nelze zadávat do žebříčku při zobrazeném grafu."), mtInformation, {mbOK});
        return;
    }
    const int serie = SerieSnimku();
    if (serie == 0) {
        MessageDlg(QStringLiteral("Nejprve musíte v horní části okna vytvořit žebříček.\rPak je možné do žebříčku zadávat údaje."),
                   mtInformation, {mbOK});
        return;
    }
    zdb::Table& t = modul().TabZebricek;
    try {
        // An appended row that never got a player is thrown away, so pressing the button
        // repeatedly does not store nameless rows.
        if (t.editing() && t.field(fKodTymu).asInt() == 0)
            t.cancel();
        if (t.editing() && !t.post()) {
            // The data module leaves the reason for a refusal in Odmitnuti. It is copied and
            // cleared so that a later refusal does not show the old text.
            const QString duvod = modul().Odmitnuti;
            modul().Odmitnuti.clear();
            if (!duvod.isEmpty())
                MessageDlg(duvod, mtInformation, {mbOK});
        }
    } catch (const zdb::DbError&) {
        t.cancel();
    }
    // Counted before the append, so the new row takes the next rank: with 12 rows it starts at 13.
    const int pocet = t.recordCount();
    t.append();
    t.field(fSerie).setInt(serie);
    t.field(fPoradi).setInt(pocet + 1);
    if (DSZeb)
        DSZeb->notify();
    // The box is emptied after the notification, since that may have led to NastavJmeno and set a
    // name.
    Jmeno->setFocus();
    Jmeno->setCurrentIndex(-1);
    Jmeno->setEditText(QString());
}

bool TATPPoradiOkno::muzeEditovat()
{
    if (SerieSnimku() == 0) {
        MessageDlg(QStringLiteral("Musí být vytvořen datum žebříčku !"), mtInformation, {mbOK});
        return false;
    }
    zdb::Table& t = modul().TabZebricek;
    // A freshly appended row counts through its editing state even if it is not stored yet, and
    // DalsiClick has given it its Serie. With neither an edit nor a stored row, the user is sent
    // to that button.
    if (!t.active() || (!t.editing() && !t.hasRow()) || t.field(fSerie).asInt() == 0) {
        MessageDlg(QStringLiteral("Musíte stisknout tlačítko \"Další\"."), mtInformation, {mbOK});
        return false;
    }
    return true;
}

void TATPPoradiOkno::JmenoChange()
{
    const int tym = Jmeno->currentData().toInt();
    if (Grafy->isChecked()) {
        // Tells UkazGraf to take the player from the box instead of the current row; with the
        // chart on, choosing a name changes no data.
        ZJmena = true;
        UkazGraf();
        ZJmena = false;
        if (Graf)
            Graf->setCaption(QStringLiteral("Postavení na žebříčku - ") + Jmeno->currentText());
        return;
    }
    if (!muzeEditovat())
        return;
    zdb::Table& t = modul().TabZebricek;
    try {
        // A row just appended by DalsiClick is already being edited, and the choice goes into that
        // one; otherwise the current row gets the new player.
        if (!t.editing())
            t.edit();
        t.field(fKodTymu).setInt(tym);
        // A player already in the snapshot is refused by the data module.
        if (!t.post()) {
            const QString duvod = modul().Odmitnuti;
            modul().Odmitnuti.clear();
            if (!duvod.isEmpty())
                MessageDlg(duvod, mtInformation, {mbOK});
        }
    } catch (const zdb::DbError& e) {
        t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
    }
    obnov();
}

bool TATPPoradiOkno::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == DBBodu || watched == Jmeno))
        Dalsi->setDefault(true);
    if (event->type() == QEvent::KeyPress && (watched == DBBodu || watched == DBPordi)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Keys that carry text are swallowed unless there is a row to receive them. Arrow keys
        // have no text and pass, as do Tab and Return, so moving around brings no message.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Return && !muzeEditovat())
            return true;
    }
    if (event->type() == QEvent::KeyPress && watched == EHrac) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BNajitClick();
            // Reports the key as handled, so Return neither searches twice nor presses a default
            // button.
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TATPPoradiOkno::ZapsatClick()
{
    const int serie = SerieSnimku();
    if (serie == 0)
        return;
    zdb::Table& t = modul().TabZebricek;
    if (t.editing() && !t.post())
        t.cancel();
    SetWaitCursor();
    // Input and redrawing are off while the ranks are rewritten; povolRadky(true) below must
    // follow to balance the grid's disabled state.
    povolRadky(false);
    {
        // The inner block ends the batch before the refresh, so the notifications that follow are
        // handled normally again.
        TTagZebricku tag;
        PrecislujSnimek(Ses(), serie);
    }
    t.refresh();
    t.first();
    povolRadky(true);
    obnov();
    SetDefaultCursor();
}

void TATPPoradiOkno::povolRadky(bool on)
{
    if (on)
        Mrizka->enableControls();
    else
        Mrizka->disableControls();
    for (QWidget* w : std::initializer_list<QWidget*>{DBBodu, DBPordi, Jmeno, Dalsi, Navigator})
        w->setEnabled(on);
}

// ---- finding and listing ------------------------------------------------------------------------

void TATPPoradiOkno::BNajitClick()
{
    zdb::Table& t = modul().TabZebricek;
    if (!t.active())
        return;
    const QString hledane = EHrac->text();
    t.first();
    const qint64 prvni = t.rowId();
    bool nalezeno = false;
    for (; !t.eof(); t.next()) {
        const QString jmeno = t.field(QStringLiteral("Jmeno")).asString();
        // Compares over the shorter of the two texts: "abc" finds "abcde", and "abcde" also stops
        // at "abc". An empty search compares zero characters and therefore stops on the first row.
        const int n = std::min(jmeno.size(), hledane.size());
        if (QStringView(jmeno).left(n).compare(QStringView(hledane).left(n), Qt::CaseInsensitive) == 0) {
            nalezeno = true;
            break;
        }
    }
    // With no match the cursor goes to the first row of the snapshot, not to the row it stood on
    // before the search.
    if (!nalezeno)
        t.gotoRowId(prvni);
    obnov();
}

void TATPPoradiOkno::Button1Click()
{
    SetWaitCursor();
    if (!DleJmen)
        DleJmen = EnsureFormAs<TZebricekDleJmen>(ZebricekDleJmenFormNumber);
    if (!DleJmen) {
        SetDefaultCursor();
        return;
    }
    DleJmen->Vymaz();
    // Reads the rows through a query of its own, so the grid's current row does not move. The
    // other window sorts them after the last one is added.
    TDotaz q(modul().DBZon, QStringLiteral("SELECT KodTymu, Body, Poradi FROM Zebricek WHERE Serie = ?1"), {SerieSnimku()});
    while (q.dalsi())
        DleJmen->Pridej(TeamName(Ses(), q.cislo(0)), ztext::formatFloat(QStringLiteral("0.0"), q.realne(1)), QString::number(q.cislo(2)));
    DleJmen->Serad();
    SetDefaultCursor();
    DleJmen->Show();
}

void TATPPoradiOkno::TiskClick()
{
    PrintGrid(*Mrizka, QStringLiteral("Žebříček"), NazevZebricku() + QStringLiteral(" k ") + DatumSnimku(), false);
}

// ---- chart -------------------------------------------------------------------------------------

void TATPPoradiOkno::GrafyClick()
{
    const bool on = Grafy->isChecked();
    TlUkaz->setEnabled(on);
    // The ladder and the date are locked while the chart is on, so it keeps matching the ladder it
    // was drawn from.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, BitBtn6, BitBtn2, BitBtn3, DBEdit4, BitBtn7, BitBtn4, BitBtn5})
        w->setEnabled(!on);
    if (on) {
        // Has to come before the test of Graf, because the chart window is created inside this
        // call on first use.
        UkazGraf();
        if (Graf)
            Graf->Show();
    } else if (Graf) {
        Graf->Close();
    }
}

void TATPPoradiOkno::GrafZavren()
{
    // Unticking from code does not emit clicked, so GrafyClick is not entered and does not try to
    // close the chart again.
    Grafy->setChecked(false);
    TlUkaz->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, BitBtn6, BitBtn2, BitBtn3, DBEdit4, BitBtn7, BitBtn4, BitBtn5})
        w->setEnabled(true);
}

void TATPPoradiOkno::UkazGraf()
{
    zdb::Table& t = modul().TabZebricek;
    // The player comes from the name box when JmenoChange asked for it, otherwise from the current
    // row, or is 0 when there is no row.
    const int tym = ZJmena ? Jmeno->currentData().toInt() : (t.active() && t.hasRow() ? t.field(fKodTymu).asInt() : 0);
    VyplnGraf(tym, true);
    if (Graf)
        Graf->PrizpusobOsu();
}

void TATPPoradiOkno::VyplnGraf(int KodTymu, bool Tady)
{
    if (!Ses().Data)
        return;
    // With Tady the chart shows the ladder chosen in this window and looks the name up by code;
    // without it, the ladder of Liga is used and the name is taken from Hrac.
    const int zebr = Tady ? KodZebricku() : ZebricekLigy(Ses(), Liga);
    if (zebr <= 0)
        return;
    if (!Graf)
        Graf = EnsureFormAs<TGrafZebricek>(GrafZebricekFormNumber);
    if (!Graf)
        return;
    const QString jmeno = Tady ? TeamName(Ses(), KodTymu) : Hrac;
    Graf->setCaption(QStringLiteral("Postavení na žebříčku - ") + jmeno);
    Graf->Vymaz();
    for (const TBodZebricku& b : HistorieHrace(Ses(), zebr, KodTymu)) {
        const QString datum = datumText(b.Datum);
        // The labels cross over: the rank point is labelled with the points and the other way
        // round. Rank 3 with 120 points gives a label ending in "(120.0)" for the rank and one
        // ending in "(3.)" for the points.
        Graf->PridejBod(datum + QStringLiteral(" (") + ztext::formatFloat(QStringLiteral("0.0"), b.Body) + QLatin1Char(')'), b.Poradi,
                        datum + QStringLiteral(" (") + QString::number(b.Poradi) + QStringLiteral(".)"), b.Body);
    }
    Graf->PrizpusobOsu();
}
