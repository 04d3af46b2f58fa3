/*
 * Edits the country table, with a flag and a map picture per row, and offers a modal picker over
 * the shared country table. The register window has a table object of its own; grid, navigator and
 * picture buttons act on its current row, and ZobrazObrazky repaints both labels after moves,
 * loads and removals. A chosen file is checked before the row goes into edit. Saving a row or
 * closing the window makes an open grouping window redraw its teams. The picker works on the data
 * module's table and answers through Vybrano and the modal result.
 */
#include "ui/competitions/Narodn.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString fVlajka = QStringLiteral("Vlajka");
const QString fMapa = QStringLiteral("Mapa");

// Empty or undecodable bytes give a null pixmap, which clears the label it is set on, so the
// previous row's picture does not stay there.
QPixmap obrazek(const QByteArray& data)
{
    QPixmap p;
    if (!data.isEmpty())
        p.loadFromData(data);
    return p;
}
}  // namespace

TNarodnosti::TNarodnosti(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Narodnosti"));
    setCaption(QStringLiteral("Narodowości"));
    HelpContext = 66;
    resize(760, 520);
    // Without a data module the table gets no database; FormShow then returns before it would open
    // the table.
    Narod.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    Narod.setTableName(QStringLiteral("NAROD"));
    Narod.setOwner(this);
    Narod.addCalculatedField(QStringLiteral("JeMapa"), zdb::FieldType::Text, 1);
    // JeMapa is "T" when the Mapa field holds bytes. A database error while reading it leaves the
    // text empty, so the row counts as having no map.
    Narod.onCalcFields = [](zdb::Table& t) {
        QString je;
        try {
            je = t.field(fMapa).asBytes().isEmpty() ? QString() : QStringLiteral("T");
        } catch (const zdb::DbError&) {
        }
        t.field(QStringLiteral("JeMapa")).setString(je);
    };
    Narod.afterPost = [this](zdb::Table&) { obnovSeskupeni(); };

    auto* l = new QHBoxLayout(this);
    auto* levy = new QVBoxLayout;
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("Narodnost"), QStringLiteral("Państwo"), 140, Qt::AlignLeft, true, false, {}},
                         {QStringLiteral("Zkratka"), QStringLiteral("Zkratka"), 50, Qt::AlignLeft, true, false, {}},
                         {QStringLiteral("JeMapa"), QStringLiteral("Mapa"), 40, Qt::AlignCenter, true, true, {}}});
    DBGrid1->setEditable(true);
    DBGrid1->setFixedWidth(270);
    levy->addWidget(DBGrid1, 1);
    auto* nav = new zui::DBNavigator(this);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    DSNarod = new zui::DataSource(&Narod, this);
    nav->setDataSource(DSNarod);
    // Insert is handled here: the name is asked for first, so a cancelled or blank answer adds no
    // row. Returning false ends the navigator's own insert; the other buttons get true and run as
    // usual.
    nav->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbInsert)
            return true;
        QString nazev;
        if (InputQuery(Caption(), QStringLiteral("Państwo"), nazev) && !nazev.trimmed().isEmpty())
            DBGrid1->appendRecord([&](zdb::Table& t) { t.field(QStringLiteral("Narodnost")).setString(nazev.trimmed()); });
        return false;
    };
    nav->onClick = [this](zui::DBNavigator::Button) {
        DBGrid1->refresh();
        ZobrazObrazky();
    };
    levy->addWidget(nav);
    auto* tl = new QGridLayout;
    auto tlacitko = [this](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setAutoDefault(false);
        return b;
    };
    BVlajka = tlacitko("BVlajka", QStringLiteral("Flaga ..."));
    BSmazVlajku = tlacitko("BSmazVlajku", QStringLiteral("Usuń"));
    BMapa = tlacitko("BMapa", QStringLiteral("Mapa ..."));
    BSmazMapu = tlacitko("BSmazMapu", QStringLiteral("Usuń"));
    BitBtn1 = tlacitko("BitBtn1", QStringLiteral("OK"));
    tl->addWidget(BVlajka, 0, 0);
    tl->addWidget(BSmazVlajku, 0, 1);
    tl->addWidget(BMapa, 1, 0);
    tl->addWidget(BSmazMapu, 1, 1);
    tl->addWidget(BitBtn1, 2, 0, 1, 2);
    levy->addLayout(tl);
    Vlajka = new QLabel(this);
    Vlajka->setObjectName(QStringLiteral("Vlajka"));
    Vlajka->setFixedSize(120, 80);
    Vlajka->setFrameShape(QFrame::Box);
    // The flag is stretched to the fixed 120 by 80 box whatever its proportions. The map label is
    // not scaled and relies on the scroll area.
    Vlajka->setScaledContents(true);
    levy->addWidget(Vlajka);
    l->addLayout(levy);
    auto* sa = new QScrollArea(this);
    // Created without a parent because QScrollArea::setWidget takes ownership of it.
    Mapa = new QLabel;
    Mapa->setObjectName(QStringLiteral("Mapa"));
    sa->setWidget(Mapa);
    sa->setWidgetResizable(true);
    l->addWidget(sa, 1);

    connect(BVlajka, &QPushButton::clicked, this, &TNarodnosti::BVlajkaClick);
    connect(BSmazVlajku, &QPushButton::clicked, this, &TNarodnosti::BSmazVlajkuClick);
    connect(BMapa, &QPushButton::clicked, this, &TNarodnosti::BMapaClick);
    connect(BSmazMapu, &QPushButton::clicked, this, &TNarodnosti::BSmazMapuClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TNarodnosti::BitBtn1Click);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ZobrazObrazky(); });
    FormCreate();
}

// The entry is dropped only when the registry still points at this window, so destroying another
// instance leaves the registered one in place.
TNarodnosti::~TNarodnosti()
{
    if (ExistingForm(NarodnostiFormNumber) == this)
        OdznacFormular(NarodnostiFormNumber);
}

void TNarodnosti::FormShow()
{
    if (!Ses().Data)
        return;
    if (!Narod.active())
        Narod.open();
    DBGrid1->setTable(&Narod);
    DBGrid1->refresh();
    ZobrazObrazky();
}

// Qt sends ActivationChange both when a window gains and when it loses activation, so
// isActiveWindow picks out the loss. A window that is being hidden is left out; its saving belongs
// to FormClose.
void TNarodnosti::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

// Saves pending edits when the user switches to another window. A database error is ignored here,
// so switching brings up no message.
void TNarodnosti::FormDeactivate()
{
    try {
        if (Ses().Data)
            Ses().Data->SaveDataInForm(this);
    } catch (const zdb::DbError&) {
    }
}

// The window is freed only when the UvolnitOkna setting asks for it; otherwise the action stays as
// the caller passed it.
void TNarodnosti::FormClose(TCloseAction& action)
{
    obnovSeskupeni();
    CloseFormTables(Ses(), this, {&Narod});
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void TNarodnosti::obnovSeskupeni()
{
    if (auto* sesk = ExistingFormAs<TZadaniSeskupeniOkno>(ZadaniSeskupeniFormNumber))
        sesk->ZnovuZobrazTymy();
}

// With the table closed or empty both pixmaps are null, so both labels are cleared.
void TNarodnosti::ZobrazObrazky()
{
    const bool radek = Narod.active() && Narod.hasRow();
    const QPixmap v = radek ? obrazek(Narod.field(fVlajka).asBytes()) : QPixmap();
    const QPixmap m = radek ? obrazek(Narod.field(fMapa).asBytes()) : QPixmap();
    Vlajka->setPixmap(v);
    Mapa->setPixmap(m);
}

// The order matters: file chosen, bytes read, picture tested, and only then the row put into edit,
// so a cancelled dialog or a bad file does not open an edit. The file's bytes are stored
// unchanged, the QImage being only a test. The row is not posted here; BitBtn1Click, for one, does
// that.
void TNarodnosti::nactiObrazek(const QString& pole)
{
    if (!Narod.active() || !Narod.hasRow())
        return;
    const QString soubor = OpenFileDialog(QStringLiteral("Obrazek dla sportu"), Ses().Folders.Pictures,
                                          QStringLiteral("Obrazki (*.bmp;*.png;*.jpg;*.jpeg;*.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|Bitmaps (*.bmp)|*.bmp"));
    if (soubor.isEmpty())
        return;
    QFile f(soubor);
    // Stays empty when the file cannot be opened, so the message below covers an unreadable file
    // as well as one that is no picture.
    QByteArray data;
    if (f.open(QIODevice::ReadOnly))
        data = f.readAll();
    // Only a picture Qt can read is stored; the field stays as it was otherwise.
    if (data.isEmpty() || QImage::fromData(data).isNull()) {
        MessageDlg(QStringLiteral("Soubor ") + soubor + QStringLiteral(" není obrázek, který program umí přečíst."),
                   mtError, {mbOK});
        return;
    }
    if (!DSNarod->startEdit())
        return;
    Narod.field(pole).setBytes(data);
    ZobrazObrazky();
    DSNarod->notify();
}

void TNarodnosti::smazObrazek(const QString& pole)
{
    // startEdit is tested last, so no edit is begun when there is no row to clear.
    if (!Narod.active() || !Narod.hasRow() || !DSNarod->startEdit())
        return;
    Narod.field(pole).setNull();
    ZobrazObrazky();
    DSNarod->notify();
}

void TNarodnosti::BVlajkaClick() { nactiObrazek(fVlajka); }
void TNarodnosti::BSmazVlajkuClick() { smazObrazek(fVlajka); }
void TNarodnosti::BMapaClick() { nactiObrazek(fMapa); }
void TNarodnosti::BSmazMapuClick() { smazObrazek(fMapa); }

// Settles a pending edit before closing: it is posted, and when the post is refused or throws,
// cancelled. The window closes in each case.
void TNarodnosti::BitBtn1Click()
{
    try {
        if (Narod.editing() && !Narod.post())
            Narod.cancel();
    } catch (const zdb::DbError&) {
        Narod.cancel();
    }
    Close();
}

// ---------------------------------------------------------------- the state picker

TFStaty::TFStaty(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FStaty"));
    setCaption(QStringLiteral("Státy"));
    resize(260, 420);
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("Narodnost"), QStringLiteral("Państwo"), 140, Qt::AlignLeft, true, true, {}},
                         {QStringLiteral("Zkratka"), QStringLiteral("Zkratka"), 50, Qt::AlignLeft, true, true, {}}});
    DBGrid1->setRowSelect(true);
    l->addWidget(DBGrid1, 1);
    auto* b = new QHBoxLayout;
    BVybrat = new QPushButton(QStringLiteral("Wybrać"), this);
    BVybrat->setObjectName(QStringLiteral("BVybrat"));
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    b->addStretch(1);
    b->addWidget(BVybrat);
    b->addWidget(BZpet);
    l->addLayout(b);
    connect(BVybrat, &QPushButton::clicked, this, &TFStaty::Vyber);
    connect(BZpet, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    setCancelButton(BZpet);
    DBGrid1->onDblClickCell = [this](int, int) { Vyber(); };
    FormCreate();
}

// Vybrano is cleared so that a picker shown again does not report the previous answer. The shared
// table is moved to its first row, so a caller's position in it is not kept.
void TFStaty::FormShow()
{
    Vybrano = false;
    if (!Ses().Data)
        return;
    Ses().Data->TabNar.use();
    Ses().Data->TabNar.first();
    DBGrid1->setTable(&Ses().Data->TabNar);
    DBGrid1->refresh();
}

// Only marks the choice; the chosen country is the row on which TabNar stands.
void TFStaty::Vyber()
{
    Vybrano = true;
    setModalResult(mrOk);
}

bool UkazNarodnosti()
{
    // The cast gives null both for no window and for one that is not a TForm, and the function
    // then reports false.
    auto* w = qobject_cast<TForm*>(EnsureForm(NarodnostiFormNumber));
    if (!w)
        return false;
    w->Show();
    return true;
}

void RegisterNarodnostiForms()
{
    RegisterFormFactory(NarodnostiFormNumber, [] { return new TNarodnosti; });
}
