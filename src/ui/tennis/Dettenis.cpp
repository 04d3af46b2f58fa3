/*
 * Edits one player's row of the Infoteni table, photo included. KodTymu and Tym name the player;
 * Najdi finds or appends that row and notifies DSInfo, which refreshes the bound controls and the
 * picture. Input travels the other way through the binders into the row and stays unposted until
 * Uloz runs: when the window loses activation, closes, is pointed at a player again or looks for
 * equal birth dates. A failed post leaves the row in edit state, and Najdi relies on that to keep
 * the input.
 */
#include "ui/tennis/Dettenis.h"

#include "domain/tennis/Dettenis.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DoubleClick.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/WebText.h"
#include "ui/web/WebWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A check box of three states on a Boolean field that may be empty (partly checked).
class TriStateBinder : public zui::FieldBinder {
public:
    TriStateBinder(zui::DataSource* source, const QString& field, QCheckBox* box) : FieldBinder(source, field, box)
    {
        box->setTristate(true);
        // show() sets the box too and so fires this signal; without the loading() test a mere
        // refresh would be written back to the field as if the user had clicked.
        connect(box, &QCheckBox::stateChanged, this, [this] {
            if (!loading())
                store();
        });
        // The first load has to happen here: while the base constructor runs, the show() of this
        // class cannot be reached yet.
        load();
    }

protected:
    void show(zdb::Field* field) override
    {
        auto* b = static_cast<QCheckBox*>(control_.data());
        // A missing field and a null one look the same, partly checked, so "not known" stays
        // distinct from "no".
        b->setCheckState(!field || field->isNull() ? Qt::PartiallyChecked
                         : field->asBool()          ? Qt::Checked
                                                    : Qt::Unchecked);
    }
    void write(zdb::Field& field) override
    {
        // The inverse of show(): partly checked goes back to null, so a value once set can be
        // cleared again by clicking through the three states.
        const Qt::CheckState s = static_cast<QCheckBox*>(control_.data())->checkState();
        if (s == Qt::PartiallyChecked)
            field.setNull();
        else
            field.setBool(s == Qt::Checked);
    }
};

QSpinBox* cislo(const QString& name, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, 32767);
    return s;
}

}  // namespace

TDetailyOTenisu::TDetailyOTenisu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DetailyOTenisu"));
    setCaption(QStringLiteral("Szczegóły o graczu"));
    setWindowFlag(Qt::Tool, true);
    resize(460, 420);
    // Without session data the table gets no database; Najdi then returns before it opens
    // anything.
    Infoteni.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Infoteni.setTableName(QStringLiteral("Infoteni"));
    Infoteni.setOwner(this);
    auto* l = new QVBoxLayout(this);
    TXTTym = new QLabel(this);
    TXTTym->setObjectName(QStringLiteral("TXTTym"));
    QFont f = TXTTym->font();
    f.setBold(true);
    TXTTym->setFont(f);
    TXTTym->setAlignment(Qt::AlignCenter);
    TXTTym->setFrameShape(QFrame::Panel);
    l->addWidget(TXTTym);

    auto* h = new QHBoxLayout;
    auto* foto = new QVBoxLayout;
    foto->addWidget(new QLabel(QStringLiteral("Fotografia"), this));
    Fotka = new QLabel(this);
    Fotka->setObjectName(QStringLiteral("Fotka"));
    Fotka->setFixedSize(130, 160);
    Fotka->setFrameShape(QFrame::Panel);
    Fotka->setAlignment(Qt::AlignCenter);
    Fotka->setContextMenuPolicy(Qt::CustomContextMenu);
    Fotka->setToolTip(QStringLiteral("Podwójne kliknięcie: wczytaj obraz BMP"));
    foto->addWidget(Fotka);
    foto->addStretch(1);
    h->addLayout(foto);
    // A QLabel has no double-click signal, hence the helper.
    zui::OnDoubleClick(Fotka, [this] { FotkaDblClick(); });
    auto* menuFotky = new QMenu(Fotka);
    connect(menuFotky->addAction(QStringLiteral("Usuń")), &QAction::triggered, this, [this] { SmazFotku(); });
    connect(Fotka, &QWidget::customContextMenuRequested, this,
            [this, menuFotky](const QPoint& p) { menuFotky->popup(Fotka->mapToGlobal(p)); });

    auto* g = new QGridLayout;
    Levak = new QCheckBox(QStringLiteral("Leworęczny"), this);
    Levak->setObjectName(QStringLiteral("Levak"));
    Narozen = new QDateEdit(this);
    Narozen->setObjectName(QStringLiteral("Narozen"));
    Narozen->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    Narozen->setMinimumDate(QDate(1800, 1, 1));
    // Qt shows this text when the date equals the minimum, so 1.1.1800 stands for "no date" and
    // appears blank. StejneDatum tests for the same minimum; the two must stay in step.
    Narozen->setSpecialValueText(QStringLiteral(" "));
    Narozen->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menuData = new QMenu(Narozen);
    connect(menuData->addAction(QStringLiteral("Jednakowa data urodzenia")), &QAction::triggered, this,
            [this] { StejneDatum(); });
    connect(Narozen, &QWidget::customContextMenuRequested, this,
            [this, menuData](const QPoint& p) { menuData->popup(Narozen->mapToGlobal(p)); });
    MistoNar = new QLineEdit(this);
    MistoNar->setObjectName(QStringLiteral("MistoNar"));
    MistoNar->setMaxLength(50);
    Vaha = cislo(QStringLiteral("Vaha"), this);
    Vyska = cislo(QStringLiteral("Vyska"), this);
    Podani = cislo(QStringLiteral("Podani"), this);
    // r is the next free grid row: it is raised by the last widget placed in a row, so a label and
    // its input share one value.
    int r = 0;
    g->addWidget(Levak, r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Narozen"), this), r, 0);
    g->addWidget(Narozen, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Miejsce ur."), this), r, 0);
    g->addWidget(MistoNar, r++, 1, 1, 2);
    const std::pair<QSpinBox*, const char*> cisla[] = {{Vaha, "kg"}, {Vyska, "cm"}, {Podani, "km/h"}};
    const char* popisky[] = {"Waga", "Wzrost", "Serwis"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(popisky[i]), this), r, 0);
        g->addWidget(cisla[i].first, r, 1);
        g->addWidget(new QLabel(QString::fromLatin1(cisla[i].second), this), r++, 2);
    }
    g->setRowStretch(r, 1);
    h->addLayout(g, 1);
    l->addLayout(h);
    l->addWidget(new QLabel(QStringLiteral("Kontuzje"), this));
    Zraneni = new QPlainTextEdit(this);
    Zraneni->setObjectName(QStringLiteral("Zraneni"));
    l->addWidget(Zraneni, 1);

    auto* b = new QHBoxLayout;
    BPoznamky = new QPushButton(QStringLiteral("Notatki"), this);
    BPoznamky->setObjectName(QStringLiteral("BPoznamky"));
    BInternet = new QPushButton(QStringLiteral("Internet"), this);
    BInternet->setObjectName(QStringLiteral("BInternet"));
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    for (QPushButton* p : {BPoznamky, BInternet, BOK}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    l->addLayout(b);

    DSInfo = new zui::DataSource(&Infoteni, this);
    new TriStateBinder(DSInfo, QStringLiteral("Levak"), Levak);
    new zui::DBDateBinder(DSInfo, QStringLiteral("Narozen"), Narozen);
    new zui::DBEditBinder(DSInfo, QStringLiteral("MistoNar"), MistoNar);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Vaha"), Vaha);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Vyska"), Vyska);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Podani"), Podani);
    new zui::DBMemoBinder(DSInfo, QStringLiteral("Zraneni"), Zraneni);
    // The photo has no binder, so it is redrawn from this signal; whoever changes the Fotka field
    // must call notify().
    connect(DSInfo, &zui::DataSource::changed, this, &TDetailyOTenisu::zobrazFotku);
    connect(BInternet, &QPushButton::clicked, this, [this] { ShowTeamLinks(KodTymu, Tym, false); });
    connect(BPoznamky, &QPushButton::clicked, this, [this] { ShowTeamNotes(KodTymu); });
    connect(BOK, &QPushButton::clicked, this, &TDetailyOTenisu::Close);
    FormCreate();
}

TDetailyOTenisu::~TDetailyOTenisu()
{
    // The number is released only if it still belongs to this object, so destroying one instance
    // does not unregister another.
    if (ExistingForm(DetailyOTenisuFormNumber) == this)
        OdznacFormular(DetailyOTenisuFormNumber);
}

void TDetailyOTenisu::FormShow()
{
    Narozen->setFocus();
}

void TDetailyOTenisu::FormActivate()
{
    // Both buttons open windows that exist only if their factories were registered, so this is
    // checked at each activation and not once in the constructor.
    BInternet->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));
    BPoznamky->setEnabled(FormFactoryRegistered(PoznamkyKTymuFormNumber));
    Najdi();
}

void TDetailyOTenisu::Najdi()
{
    TXTTym->setText(Tym);
    if (!Ses().Data)
        return;
    // Pending input for the previous player must be posted before the table moves to another row.
    Uloz();
    if (!Infoteni.active())
        Infoteni.open();
    // Still editing after Uloz means the post failed. For the same player the input is kept and
    // the controls are left alone; for another player it is cancelled below, as the row cannot be
    // left otherwise.
    if (Infoteni.editing() && Infoteni.field(QStringLiteral("KodTymu")).asInt() == KodTymu)
        return;
    if (Infoteni.editing())
        Infoteni.cancel();
    // A player without a row gets a new one holding just the key. If nothing is filled in, Uloz
    // cancels it, so looking at a player leaves no empty record.
    if (!Infoteni.findKey({KodTymu})) {
        Infoteni.append();
        Infoteni.field(QStringLiteral("KodTymu")).setInt(KodTymu);
    }
    DSInfo->notify();
}

void TDetailyOTenisu::zobrazFotku()
{
    QPixmap p;
    // With no row, or with bytes that are no picture, p stays null and the label is cleared, so
    // the previous player's photo does not linger.
    if (Infoteni.active() && (Infoteni.hasRow() || Infoteni.editing()))
        p.loadFromData(Infoteni.field(QStringLiteral("Fotka")).asBytes());
    // Four pixels are kept free for the frame, leaving 126 x 156. A 300 x 400 picture is scaled by
    // 0.39 to 117 x 156; smaller pictures are enlarged.
    Fotka->setPixmap(p.isNull() ? QPixmap()
                                : p.scaled(Fotka->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TDetailyOTenisu::NactiFotku(const QString& soubor)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly)) {
        MessageDlg(QStringLiteral("Soubor nelze otevřít:\n") + soubor, mtError, {mbOK});
        return false;
    }
    const QByteArray data = f.readAll();
    QPixmap p;
    // The picture is decoded before startEdit(), so a bad file does not even put the row into edit
    // state. The file's bytes are stored unchanged, and the decoded pixmap serves only as the
    // test.
    if (!p.loadFromData(data)) {
        MessageDlg(QStringLiteral("Soubor neobsahuje obrázek:\n") + soubor, mtError, {mbOK});
        return false;
    }
    if (!DSInfo->startEdit())
        return false;
    Infoteni.field(QStringLiteral("Fotka")).setBytes(data);
    DSInfo->notify();
    return true;
}

void TDetailyOTenisu::FotkaDblClick()
{
    const QString soubor = OpenFileDialog(QStringLiteral("Fotografia"), QString(), QStringLiteral("Pliki BMP|*.BMP"));
    if (!soubor.isEmpty() && QFile::exists(soubor))
        NactiFotku(soubor);
}

void TDetailyOTenisu::SmazFotku()
{
    if (!DSInfo->startEdit())
        return;
    // Only the edited row changes here; the removal reaches the table with the next Uloz.
    Infoteni.field(QStringLiteral("Fotka")).setNull();
    DSInfo->notify();
}

void TDetailyOTenisu::StejneDatum()
{
    // The search works from stored data, so a date just typed has to be posted first.
    Uloz();
    const QStringList jmena = StejneNarozeni(Ses(), KodTymu);
    if (jmena.isEmpty()) {
        MessageDlg(QStringLiteral("Nikdo se stejným datem narození nebyl nalezen."), mtInformation, {mbOK});
        return;
    }
    const QString soubor = Ses().Folders.Data + QStringLiteral("/ten_date.txt");
    // The minimum date means no date; text() would give the blank placeholder, so the heading gets
    // an empty string instead.
    const QString datum = Narozen->date() == Narozen->minimumDate() ? QString() : Narozen->text();
    if (!ZapisStejneNarozeni(soubor, TXTTym->text() + QStringLiteral(": ") + datum, jmena)) {
        MessageDlg(QStringLiteral("Soubor nelze zapsat:\n") + soubor, mtError, {mbOK});
        return;
    }
    OpenLocalFile(soubor);
}

void TDetailyOTenisu::Uloz()
{
    try {
        // The empty new row is tested first, because it is in edit state as well and the second
        // branch would post it with nothing but its key.
        if (InsertedRowIsEmpty(Infoteni, QStringLiteral("KodTymu")))
            Infoteni.cancel();
        else if (Infoteni.editing())
            Infoteni.post();
    } catch (const zdb::DbError&) {
        // Stays in edit state; the next post tries again.
    }
}

void TDetailyOTenisu::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Switching to another window saves the row, so other windows can read current data. A hidden
    // form is skipped; FormClose does its own saving.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        Uloz();
}

void TDetailyOTenisu::FormClose(TCloseAction& action)
{
    // Posting comes before the tables are closed, since an edit needs its open table. When the
    // form is kept instead of freed, Najdi opens the table again at the next activation.
    Uloz();
    CloseFormTables(Ses(), this, {&Infoteni});
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterDetailyOTenisu()
{
    RegisterFormFactory(DetailyOTenisuFormNumber, [] { return new TDetailyOTenisu; });
}
