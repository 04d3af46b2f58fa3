/*
 * Freezes the offer into saved analyses and brings them back: saving copies the offer's filter,
 * competition list, range and odds kind into a record, and activating refills TipVse from the
 * stored rows and sets the offer window to match. The list window edits the shared table
 * TabUlozene and reaches the offer only through the adapter that NabidkaAnalyzy() returns. For the
 * most frequent matches it collects analysis codes and hands them to the single TFZFiltru window,
 * which runs its own query over them. Database access needs Ses().Data, so the click handlers test
 * it before use.
 */
#include "ui/filters/UlozAnal.h"

#include "domain/filters/FilterFiles.h"
#include "domain/filters/FiltrSout.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/filters/FilterWindows.h"
#include "ui/offer/NaVikend.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Texts with Polish and Czech letters go through here, since the literals are UTF-8 bytes and must
// be decoded as such.
const QString T(const char* s) { return QString::fromUtf8(s); }

// Dereferences Ses().Data without a test, so a caller must already know that it exists.
zdb::Database& databaze() { return Ses().Data->DBZon; }

// The offer window and its filter (the editor when it exists, else the offer's own).
class TOknoNabidky final : public TNabidkaAnalyzy {
public:
    explicit TOknoNabidky(TTipyNaVikend& n) : n_(n) {}

    void Nahraj(const QString& SouborFiltru) override { nahraj(SouborFiltru); }
    // Differs from PouzijNaRadky only in the flag set on the filter beforehand; the count returned
    // comes from there.
    int Pouzij() override
    {
        n_.Filtr().NastavZnovuTipovat(true);
        return PouzijNaRadky();
    }
    // Ticks PouzitFiltr first, so that Filtr() reports the name afterwards. An existing editor
    // applies the filter itself; without one the offer's own filter is run over the offer
    // directly.
    int PouzijNaRadky() override
    {
        TFiltrZapasuOkno& f = n_.Filtr();
        n_.PouzitFiltr->setChecked(true);
        if (ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber))
            return f.Pouzij();
        return PouzijNaNabidku(f, n_, false);
    }
    // The competition question is suppressed just for this call, so that a run over several
    // filters is not stopped by it; the flag is then switched off, whatever it was before.
    void UlozVyslFiltru() override
    {
        TFiltrZapasuOkno& f = n_.Filtr();
        f.NastavNeptatSeNaSouteze(true);
        f.UlozVyslFiltru();
        f.NastavNeptatSeNaSouteze(false);
    }
    double OdKdy() const override { return n_.OdD(); }
    double DoKdy() const override { return n_.DoD(); }
    QString Filtr() const override
    {
        return n_.PouzitFiltr->isChecked() ? NazevFiltru(n_.Filtr().ActiveFilter().JakyFiltr) : QString();
    }
    // With jenPouzity false the caption is returned regardless of the check box; with true it is
    // empty unless FiltrSoutezi is ticked, so a saved analysis records only a list that was in
    // force.
    QString Souteze(bool jenPouzity) const override
    {
        return !jenPouzity || n_.FiltrSoutezi->isChecked() ? n_.VyberSoutezi() : QString();
    }
    // An invalid QVariant means no choice: there is no odds box or its item carries no data.
    // Callers must test isValid() before toInt(), because 0 would look like a real kind.
    QVariant TypK() const override
    {
        const QVariant v = n_.SKursu() ? n_.SKursu()->currentData() : QVariant();
        return v.isValid() ? QVariant(v.toInt()) : QVariant();
    }
    // Only the days change; the hours typed in CasOd and CasDo are passed back as they stand.
    void NastavObdobi(double od, double doDne) override
    {
        n_.NastavObdobi(od, doDne, n_.CasOd->text(), n_.CasDo->text());
    }
    // For "abc" the file abc.flt must exist in the filters folder. The test comes before loading,
    // so a missing file returns false and leaves the current filter alone.
    bool NahrajFiltr(const QString& nazev) override
    {
        const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, nazev, QStringLiteral(".flt"));
        if (cesta.isEmpty() || !QFileInfo(cesta).isFile())
            return false;
        nahraj(nazev + QStringLiteral(".flt"));
        return true;
    }
    // An empty name still clears the button's caption, but no list is read for it.
    void VyberSeznam(const QString& nazev) override
    {
        n_.BVyberSoutezi->setText(nazev);
        if (!nazev.isEmpty())
            n_.SoutezeClick(nazev);
    }
    void VyberTypK(int typK) override
    {
        if (QComboBox* b = n_.SKursu()) {
            // findData gives -1 for a kind the box does not hold; setting that index would clear
            // the box, hence the test.
            const int i = b->findData(typK);
            if (i >= 0)
                b->setCurrentIndex(i);
        }
    }
    void PouzitFiltr(bool pouzit) override { n_.PouzitFiltr->setChecked(pouzit); }
    // The code is stored first, so that showing the window and reopening the query both run with
    // the new analysis selected.
    void Zobraz(int kod) override
    {
        n_.VybranaAnalyza = kod;
        if (!n_.isVisible())
            n_.show();
        n_.ZobrazTipy();
        n_.ZmenSK(false);
    }
    void SloupceVka(bool ukazat) override
    {
        for (int c : {43, 44})
            n_.Mrizka->setColumnHidden(c, !ukazat);
        n_.Mrizka->viewport()->update();
    }

private:
    // Takes the name with its extension; a rejected name gives an empty path and changes nothing.
    // An open editor has to load the file itself. Without one the file is read straight into the
    // active filter, and JakyFiltr is set here because Filtr() later takes the name from it.
    void nahraj(const QString& soubor)
    {
        const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, soubor, QString());
        if (cesta.isEmpty())
            return;
        TFiltrZapasuOkno& f = n_.Filtr();
        if (ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)) {
            f.Nahraj(cesta);
        } else {
            NactiFiltr(cesta, f.ActiveFilter());
            f.ActiveFilter().JakyFiltr = QFileInfo(cesta).fileName();
        }
    }
    TTipyNaVikend& n_;
};

// A QPointer turns null when the window is destroyed, so ZFiltru() can build a new one instead of
// using a dangling pointer.
QPointer<TFZFiltru> zFiltru;

}  // namespace

// The factory in VytvorNabidkuAnalyzy takes precedence when set. Otherwise window 22 is created if
// needed, and the adapter only refers to it, so it must not outlive that window; callers take a
// new one for each action.
std::unique_ptr<TNabidkaAnalyzy> NabidkaAnalyzy()
{
    if (VytvorNabidkuAnalyzy)
        return VytvorNabidkuAnalyzy();
    auto* n = EnsureFormAs<TTipyNaVikend>(TipyNaVikendFormNumber);
    if (!n)
        return nullptr;
    return std::make_unique<TOknoNabidky>(*n);
}

// Rows are swapped first, the controls set next, and Zobraz comes last because it reopens the
// query. The result of NahrajFiltr is not used: an analysis whose filter file has gone still
// opens, with the filter left as it was.
bool OtevriAnalyzu(TNabidkaAnalyzy& nabidka, const TZaznamAnalyzy& a, bool typK)
{
    zdb::Database& db = databaze();
    {
        // Clearing and refilling TipVse share one transaction, and the commit is reached only when
        // both have succeeded.
        zdb::Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM TipVse"));
        NactiRadkyAnalyzy(db, a.KodAnalyzy);
        tx.commit();
    }
    nabidka.NastavObdobi(a.OdKdy, a.DoKdy);
    nabidka.NahrajFiltr(a.Filtr);
    if (typK && a.TypK.isValid())
        nabidka.VyberTypK(a.TypK.toInt());
    nabidka.VyberSeznam(a.Souteze);
    nabidka.Zobraz(a.KodAnalyzy);
    return MaVkaAnalyzy(db, a.KodAnalyzy);
}

// ---- TFUlozeneAnalyzy ---------------------------------------------------------------------------

TFUlozeneAnalyzy::TFUlozeneAnalyzy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FUlozeneAnalyzy"));
    setCaption(QStringLiteral("Analizy"));
    resize(520, 420);
    auto* l = new QVBoxLayout(this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("UlozenaAnalyza"), QStringLiteral("Opis analizy"), 300, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Datum"), QStringLiteral("Data"), 70, Qt::AlignLeft, true, false, {}}});
    // Editing in place lets the description be changed, with Post and Cancel on the navigator. It
    // has no insert or delete button, as those go through the buttons below with their own
    // questions.
    Mrizka->setEditable(true);
    Mrizka->setRowSelect(true);
    Mrizka->setMultiSelect(true);
    Mrizka->setStretchColumn(0);
    ApplyDBGridLook(*Mrizka);
    l->addWidget(Mrizka, 1);
    DSUlozene = new zui::DataSource(nullptr, this);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setVisibleButtons({zui::DBNavigator::nbFirst, zui::DBNavigator::nbPrior, zui::DBNavigator::nbNext,
                                  zui::DBNavigator::nbLast, zui::DBNavigator::nbPost, zui::DBNavigator::nbCancel});
    Navigator->setDataSource(DSUlozene);
    l->addWidget(Navigator);

    auto tlacitko = [this](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        return b;
    };
    BUlozit = tlacitko("BUlozit", T("Zapisać"));
    Bakt = tlacitko("Bakt", T("Włącz"));
    BOznacit = tlacitko("BOznacit", T("Zaznacz wsz."));
    BNejcasteji = tlacitko("BNejcasteji", T("Najczęściej"));
    BSmazat = tlacitko("BSmazat", T("Usuń"));
    BSmazVse = tlacitko("BSmazVse", T("Usuń wszystko"));
    BitBtn1 = tlacitko("BitBtn1", T("Smazat starší"));
    EStarsi = new QSpinBox(this);
    EStarsi->setObjectName(QStringLiteral("EStarsi"));
    EStarsi->setRange(1, 999);
    EStarsi->setValue(1);
    auto* r1 = new QHBoxLayout;
    for (QPushButton* b : {BUlozit, Bakt, BOznacit, BNejcasteji})
        r1->addWidget(b);
    l->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(BSmazat);
    r2->addWidget(BSmazVse);
    r2->addStretch(1);
    r2->addWidget(BitBtn1);
    r2->addWidget(EStarsi);
    r2->addWidget(new QLabel(QStringLiteral("dni"), this));
    l->addLayout(r2);

    connect(BUlozit, &QPushButton::clicked, this, [this] { BUlozitClick(); });
    connect(Bakt, &QPushButton::clicked, this, [this] { BaktClick(); });
    connect(BOznacit, &QPushButton::clicked, this, [this] { BOznacitClick(); });
    connect(BNejcasteji, &QPushButton::clicked, this, [this] { BNejcastejiClick(); });
    connect(BSmazat, &QPushButton::clicked, this, [this] { BSmazatClick(); });
    connect(BSmazVse, &QPushButton::clicked, this, [this] { BSmazVseClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Must come after setObjectName, which supplies the storage key, and after setRange and
    // setValue, so that the stored number of days replaces the default 1.
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), {QStringLiteral("EStarsi.Value")});
}

TFUlozeneAnalyzy::~TFUlozeneAnalyzy()
{
    // Unregisters only when the registry holds this very instance; another window under the same
    // number stays registered.
    if (ExistingForm(UlozeneAnalyzyFormNumber) == this)
        OdznacFormular(UlozeneAnalyzyFormNumber);
}

// Each show enables saving again, which a save or an activation had disabled. The table is shared
// and may already be open, so it is opened only when needed.
void TFUlozeneAnalyzy::FormShow()
{
    BUlozit->setEnabled(true);
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabUlozene;
    if (!t.active())
        t.open();
    DSUlozene->setTable(&t);
    Mrizka->setTable(&t);
    obnov();
}

// The table outlives the window: a pending edit is settled and the controls are detached, but the
// table is not closed. caFree then destroys the form, and the next opening reads EStarsi back from
// storage.
void TFUlozeneAnalyzy::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), {QStringLiteral("EStarsi.Value")});
    ini.save();
    if (zFiltru)
        zFiltru->close();
    if (Ses().Data) {
        zdb::Table& t = Ses().Data->TabUlozene;
        // A row being edited is posted; if the post is refused the edit is cancelled, so that the
        // shared table is not left in edit state.
        if (t.active() && t.editing() && !t.post())
            t.cancel();
    }
    Mrizka->setTable(nullptr);
    DSUlozene->setTable(nullptr);
    action = caFree;
}

void TFUlozeneAnalyzy::obnov()
{
    Mrizka->refresh();
    DSUlozene->notify();
}

// 0 stands for a closed or empty table, which is why callers stop at kod <= 0. Needs Ses().Data.
int TFUlozeneAnalyzy::kodAktualni() const
{
    zdb::Table& t = Ses().Data->TabUlozene;
    return t.active() && t.hasRow() ? t.field(QStringLiteral("KodAnalyzy")).asInt() : 0;
}

// The record is built from what the offer applies at this moment: an unticked filter or
// competition list is stored as an empty name. Cancelling the name leaves everything as it was.
void TFUlozeneAnalyzy::BUlozitClick()
{
    QString nazev;
    if (!InputQuery(T("Název analýzy"), T("Zadejte název, pod kterým chcete analýzu uložit"), nazev))
        return;
    auto nabidka = NabidkaAnalyzy();
    if (!nabidka || !Ses().Data)
        return;
    SetWaitCursor();
    try {
        TZaznamAnalyzy a;
        a.UlozenaAnalyza = nazev;
        a.Datum = Today();
        a.Filtr = nabidka->Filtr();
        a.Souteze = nabidka->Souteze(true);
        a.OdKdy = nabidka->OdKdy();
        a.DoKdy = nabidka->DoKdy();
        a.TypK = nabidka->TypK();
        const int kod = UlozAnalyzu(databaze(), a, false);
        // Switches the offer to the analysis just stored, so the same rows are now shown under its
        // code.
        nabidka->Zobraz(kod);
        // The offer now shows a saved analysis, so saving it again is blocked until the window is
        // next shown.
        BUlozit->setEnabled(false);
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SetDefaultCursor();
    obnov();
}

// The record is read anew by its code instead of from the grid's row, and nothing happens if it is
// not found. The odds kind is restored too, unlike in the list of all filters.
void TFUlozeneAnalyzy::BaktClick()
{
    const int kod = Ses().Data ? kodAktualni() : 0;
    if (kod <= 0)
        return;
    const std::optional<TZaznamAnalyzy> a = NactiAnalyzu(databaze(), kod);
    auto nabidka = NabidkaAnalyzy();
    if (!a || !nabidka)
        return;
    SetWaitCursor();
    try {
        OtevriAnalyzu(*nabidka, *a, true);
        BUlozit->setEnabled(false);
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SetDefaultCursor();
}

void TFUlozeneAnalyzy::BSmazatClick()
{
    const int kod = Ses().Data ? kodAktualni() : 0;
    if (kod <= 0)
        return;
    // Read before the question, while the table still stands on the row to be deleted.
    const QString nazev = Ses().Data->TabUlozene.field(QStringLiteral("UlozenaAnalyza")).asString();
    if (MessageDlg(T("Opravdu chcete smazat analýzu \"%1\" ?").arg(nazev), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Ses().Data->SmazAnalyzu(kod);
    obnov();
}

void TFUlozeneAnalyzy::BitBtn1Click()
{
    if (!Ses().Data || Mrizka->recordCount() == 0)
        return;
    const int n = EStarsi->value();
    if (MessageDlg(T("Opravdu chcete smazat analýzy starší než %1 dnů?").arg(n), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Dates are day numbers, so subtraction gives the limit: with 7 days and today 45000 it is
    // 44993.
    SmazAnalyzyDo(databaze(), Today() - n);
    // The current row may have been among those deleted, so the table goes to its first row before
    // the refresh.
    Ses().Data->TabUlozene.first();
    obnov();
}

void TFUlozeneAnalyzy::BSmazVseClick()
{
    if (MessageDlg(T("Opravdu chcete vymazat všechny uložené analýzy?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (!Ses().Data)
        return;
    SetWaitCursor();
    SmazVsechnyAnalyzy(databaze());
    SetDefaultCursor();
    obnov();
}

void TFUlozeneAnalyzy::BOznacitClick()
{
    // recordCount() counts records from 0, while selectRow wants a grid row, so each index is
    // converted.
    for (int r = 0; r < Mrizka->recordCount(); ++r)
        Mrizka->selectRow(Mrizka->gridRowOf(r));
}

// Turns the selection into codes. Of 10 analyses, 3 marked give three codes; all 10 marked give an
// empty list, which means no restriction; none or one marked gives the code of the current row.
// The codes and their restriction lines stay in the public fields.
void TFUlozeneAnalyzy::BNejcastejiClick()
{
    if (!Ses().Data)
        return;
    obnov();
    const QList<int> radky = Mrizka->selectedRows();
    VybraneKody.clear();
    if (radky.size() >= 2) {
        if (radky.size() < Mrizka->recordCount()) {
            zdb::Table& t = Ses().Data->TabUlozene;
            // Codes can be read only from the table's current row, so the loop moves through the
            // marked rows and the starting record is remembered here.
            const int zpet = Mrizka->currentRecord();
            for (int r : radky) {
                Mrizka->setCurrentRecord(Mrizka->modelRowOf(r));
                VybraneKody << t.field(QStringLiteral("KodAnalyzy")).asInt();
            }
            Mrizka->setCurrentRecord(zpet);
            // Marks are set again after the cursor has returned, so the user's selection survives
            // the walk.
            for (int r : radky)
                Mrizka->selectRow(r);
        }
    } else if (const int kod = kodAktualni(); kod > 0) {
        VybraneKody << kod;
    }
    S = RadkyOmezeni(VybraneKody);
    PocetS = int(S.size());
    auto nabidka = NabidkaAnalyzy();
    // Without an offer window the range falls back to today alone.
    const double od = nabidka ? nabidka->OdKdy() : Today();
    const double doDne = nabidka ? nabidka->DoKdy() : Today();
    ZFiltru().Zobraz(od, doDne, VybraneKody);
}

// ---- TFZFiltru ----------------------------------------------------------------------------------

TFZFiltru::TFZFiltru(QWidget* parent) : TForm(parent), Q(std::make_unique<zdb::Query>())
{
    setObjectName(QStringLiteral("FZFiltru"));
    setCaption(T("Nejčastější zápasy ve filtru"));
    resize(560, 480);
    auto* l = new QVBoxLayout(this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("p"), QStringLiteral("x"), 30, Qt::AlignRight, true, true, {}},
                        {QStringLiteral("KodZapasu"), QString(), 40, Qt::AlignLeft, false, true, {}},
                        {QStringLiteral("Datum"), QStringLiteral("d.m."), 45, Qt::AlignRight, true, true, {}},
                        {QStringLiteral("Domaci"), T("     Gospodarze"), 200, Qt::AlignRight, true, true, {}},
                        {QStringLiteral("Hoste"), T("Goście"), 200, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("KodSouteze"), QString(), 40, Qt::AlignLeft, false, true, {}}});
    Mrizka->setRowSelect(true);
    Mrizka->setMultiSelect(true);
    ApplyDBGridLook(*Mrizka);
    // Grid row 0 is the header, so grid row 1 is record 0 of the query. The stored day number is
    // shown as day and month, such as 5.3. for 5 March. Drawing this column moves the query's
    // cursor.
    Mrizka->onGetDisplText = [this](int col, int row, QString& text) {
        if (col == 2 && row >= 1 && Q->active() && Q->moveTo(row - 1))
            text = QDate(ztext::dateFromDayNumber(Q->field(QStringLiteral("Datum")).asFloat())).toString(QStringLiteral("d.M."));
    };
    Mrizka->onGridHint = [this](int row, int, QString& hint) {
        // Napoveda reads the query's current row, so the move to the hovered record must succeed
        // first.
        if (row >= 1 && Q->active() && Q->moveTo(row - 1))
            hint = Napoveda();
    };
    Mrizka->onDblClickCell = [this](int, int) { BitBtn1Click(); };
    l->addWidget(Mrizka, 1);
    auto* r = new QHBoxLayout;
    BitBtn1 = new QPushButton(T("Do typów"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    r->addStretch(1);
    r->addWidget(BitBtn1);
    r->addWidget(BitBtn2);
    l->addLayout(r);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Close(); });
}

TFZFiltru::~TFZFiltru() = default;

// Remembers the codes for the hints, so that these name only analyses within the same restriction
// as the query.
void TFZFiltru::Zobraz(double od, double doDne, const QList<int>& kody)
{
    kody_ = kody;
    // The grid lets go of the query before its text changes and gets it back once it is open.
    Mrizka->setQuery(nullptr);
    Q->setDatabase(&databaze());
    NastavNejcastejsi(*Q, od, doDne, kody);
    Q->open();
    Mrizka->setQuery(Q.get());
    Mrizka->refresh();
    show();
    raise();
}

QString TFZFiltru::Napoveda() const
{
    if (!Q->active() || Q->eof())
        return {};
    // The competition is followed by an empty line and then one analysis per line: "Liga", "A" and
    // "B" give Liga\r\rA\rB.
    QString h = CompetitionName(Ses(), Q->field(QStringLiteral("KodSouteze")).asInt()) + QLatin1Char('\r');
    for (const QString& a : AnalyzyZapasu(databaze(), Q->field(QStringLiteral("KodZapasu")).asInt(), kody_))
        h += QLatin1Char('\r') + a;
    return h;
}

void TFZFiltru::BitBtn1Click()
{
    // currentRecord() already counts from 0, so no 1 is subtracted here, unlike with the grid rows
    // above. The move is needed because hints and drawing may have left the query on another
    // record.
    const int r = Mrizka->currentRecord();
    if (!Ses().Data || r < 0 || !Q->active() || !Q->moveTo(r))
        return;
    if (!FormFactoryRegistered(TipovaniFormNumber))
        return;
    OtevriTipovani(TipovaniFormNumber, Ses().Data->SoutPom1, Q->field(QStringLiteral("KodSouteze")).asInt(),
                   Q->field(QStringLiteral("KodZapasu")).asInt(), false, true);
}

// Closing only hides the window, which is reused; the query is detached from the grid and closed,
// and Zobraz opens it again.
void TFZFiltru::FormClose(TCloseAction& action)
{
    Mrizka->setQuery(nullptr);
    Q->close();
    action = caHide;
}

TFZFiltru& ZFiltru()
{
    if (!zFiltru)
        zFiltru = new TFZFiltru;
    return *zFiltru;
}

void RegisterUlozAnal()
{
    RegisterFormFactory(UlozeneAnalyzyFormNumber, [] { return new TFUlozeneAnalyzy; });
    // Builds a widget at once, so registration has to run after the QApplication exists.
    ZFiltru();
}
