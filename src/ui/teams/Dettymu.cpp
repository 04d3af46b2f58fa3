/*
 * Shows and edits one team's INFOTYM row: two pictures, foundation year, stadium capacity and
 * seat. KodTymu and Tym have to be set first; Najdi then saves the row being left and moves to the
 * team's row, or starts a new one. The binders tie the input widgets to the row through DSInfo,
 * whose changed signal also redraws the pictures. There is no separate save step: Uloz runs when
 * the team is looked up, when the window loses activation and when it closes.
 */
#include "ui/teams/Dettymu.h"

#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DoubleClick.h"
#include "store/Nastaveni.h"
#include "ui/teams/Zmenajme.h"
#include "store/Session.h"
#include "ui/web/WebWindows.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDetailyOTymu::TDetailyOTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DetailyOTymu"));
    setCaption(QStringLiteral("Szczegóły o zespole"));
    setWindowFlag(Qt::Tool, true);
    resize(380, 360);
    InfoTym.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    InfoTym.setTableName(QStringLiteral("INFOTYM"));
    InfoTym.setOwner(this);
    auto* l = new QVBoxLayout(this);
    TXTTym = new QLabel(this);
    TXTTym->setObjectName(QStringLiteral("TXTTym"));
    QFont f = TXTTym->font();
    f.setBold(true);
    TXTTym->setFont(f);
    TXTTym->setAlignment(Qt::AlignCenter);
    l->addWidget(TXTTym);
    auto* obrazky = new QGridLayout;
    Znak = new QLabel(this);
    Znak->setObjectName(QStringLiteral("Znak"));
    Dres = new QLabel(this);
    Dres->setObjectName(QStringLiteral("Dres"));
    int sl = 0;
    for (QLabel* o : {Znak, Dres}) {
        o->setFixedSize(110, 110);
        o->setFrameShape(QFrame::Panel);
        o->setAlignment(Qt::AlignCenter);
        o->setContextMenuPolicy(Qt::CustomContextMenu);
        // The object name doubles as the INFOTYM field name, here and in zobrazObrazky, so
        // renaming a label breaks its picture. The lambdas below copy it because it ends with the
        // loop pass.
        const QString pole = o->objectName();
        obrazky->addWidget(new QLabel(pole, this), 0, sl);
        // Captions fill grid row 0 and pictures row 1; sl moves on only after both are placed, so
        // Znak gets column 0 and Dres column 1.
        obrazky->addWidget(o, 1, sl++);
        zui::OnDoubleClick(o, [this, pole] { vyberObrazek(pole); });
        auto* menu = new QMenu(o);
        QAction* smaz = menu->addAction(QStringLiteral("Usuń"));
        connect(smaz, &QAction::triggered, this, [this, pole] { SmazObrazek(pole); });
        connect(o, &QWidget::customContextMenuRequested, this, [o, menu](const QPoint& p) { menu->popup(o->mapToGlobal(p)); });
    }
    l->addLayout(obrazky);
    auto* pole = new QGridLayout;
    Zalozeni = new QSpinBox(this);
    Zalozeni->setObjectName(QStringLiteral("Zalozeni"));
    Zalozeni->setRange(0, 3000);
    Divaku = new QSpinBox(this);
    Divaku->setObjectName(QStringLiteral("Divaku"));
    Divaku->setRange(0, 1000000);
    Sidlo = new QLineEdit(this);
    Sidlo->setObjectName(QStringLiteral("Sidlo"));
    Sidlo->setMaxLength(50);
    pole->addWidget(new QLabel(QStringLiteral("Rok powstania"), this), 0, 0);
    pole->addWidget(Zalozeni, 0, 1);
    pole->addWidget(new QLabel(QStringLiteral("Pojemność stadionu"), this), 1, 0);
    pole->addWidget(Divaku, 1, 1);
    pole->addWidget(new QLabel(QStringLiteral("Siedziba"), this), 2, 0);
    pole->addWidget(Sidlo, 2, 1);
    l->addLayout(pole);
    auto* b = new QHBoxLayout;
    BJineNazvy = new QPushButton(QStringLiteral("Inne nazwy"), this);
    BJineNazvy->setObjectName(QStringLiteral("BJineNazvy"));
    BJineNazvy->setToolTip(QStringLiteral("Definicja starszych nazw zespołu"));
    BInternet = new QPushButton(QStringLiteral("Internet"), this);
    BInternet->setObjectName(QStringLiteral("BInternet"));
    BPoznamky = new QPushButton(QStringLiteral("Notatki"), this);
    BPoznamky->setObjectName(QStringLiteral("BPoznamky"));
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    for (QPushButton* p : {BJineNazvy, BInternet, BPoznamky, BOK}) {
        // Keeps Enter in an input field from pressing one of these buttons.
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    l->addLayout(b);
    DSInfo = new zui::DataSource(&InfoTym, this);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Zalozeni"), Zalozeni);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Divaku"), Divaku);
    new zui::DBEditBinder(DSInfo, QStringLiteral("Sidlo"), Sidlo);
    connect(DSInfo, &zui::DataSource::changed, this, &TDetailyOTymu::zobrazObrazky);
    connect(BJineNazvy, &QPushButton::clicked, this, [this] {
        auto* w = EnsureFormAs<TJineNazvy>(JineNazvyFormNumber);
        if (!w)
            return;
        // The team is handed over before the window is shown and FormShow is called, so that it
        // loads this team and not the one it held before.
        w->KodTymu = KodTymu;
        w->Tym = Tym;
        w->Show();
        w->FormShow();
    });
    connect(BInternet, &QPushButton::clicked, this, [this] { ShowTeamLinks(KodTymu, Tym, false); });
    connect(BPoznamky, &QPushButton::clicked, this, [this] { ShowTeamNotes(KodTymu); });
    connect(BOK, &QPushButton::clicked, this, &TDetailyOTymu::Close);
    FormCreate();
}

TDetailyOTymu::~TDetailyOTymu()
{
    if (ExistingForm(DetailyOTymuFormNumber) == this)
        OdznacFormular(DetailyOTymuFormNumber);
}

void TDetailyOTymu::FormActivate()
{
    // Each button works only if its target window has a registered factory; this is checked on
    // every activation, not once in the constructor.
    BInternet->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));
    BPoznamky->setEnabled(FormFactoryRegistered(PoznamkyKTymuFormNumber));
    Najdi();
}

void TDetailyOTymu::Najdi()
{
    TXTTym->setText(Tym);
    if (!Ses().Data)
        return;
    // Has to come before findKey: the pending edit belongs to the previous row and must be settled
    // before the cursor moves.
    Uloz();
    if (!InfoTym.active())
        InfoTym.open();
    // A team without a row gets one that is only prepared in memory, with its key filled in. It
    // reaches the table when Uloz posts it; if nothing more was entered, Uloz cancels it, so just
    // looking at a team leaves no blank record.
    if (!InfoTym.findKey({KodTymu})) {
        InfoTym.append();
        InfoTym.field(QStringLiteral("KodTymu")).setInt(KodTymu);
    }
    DSInfo->notify();
}

void TDetailyOTymu::zobrazObrazky()
{
    for (QLabel* o : {Znak, Dres}) {
        QPixmap p;
        // A freshly appended row may count only as being edited, so both states are accepted. With
        // no row, or with bytes that do not decode, p stays null and the label is cleared, which
        // also removes the previous team's picture.
        if (InfoTym.active() && (InfoTym.hasRow() || InfoTym.editing()))
            p.loadFromData(InfoTym.field(o->objectName()).asBytes());
        // The 4 pixels leave room for the frame: a 110 by 110 label gives a 106 by 106 box, and a
        // 212 by 106 picture is drawn as 106 by 53.
        o->setPixmap(p.isNull() ? QPixmap() : p.scaled(o->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

bool TDetailyOTymu::NactiObrazek(const QString& pole, const QString& soubor)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    QPixmap p;
    // Decoding serves only as a test, and it comes before startEdit so that a bad file does not
    // even put the row into edit mode. The field receives the file's own bytes, not a re-encoded
    // picture.
    if (!p.loadFromData(data) || !DSInfo->startEdit())
        return false;
    InfoTym.field(pole).setBytes(data);
    DSInfo->notify();
    return true;
}

void TDetailyOTymu::vyberObrazek(const QString& pole)
{
    const QString soubor = OpenFileDialog(QStringLiteral("Wybierz znak"), QString(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    if (!soubor.isEmpty())
        NactiObrazek(pole, soubor);
}

void TDetailyOTymu::SmazObrazek(const QString& pole)
{
    if (!DSInfo->startEdit())
        return;
    // The field becomes null in the edited row only; the table changes when Uloz posts it.
    InfoTym.field(pole).setNull();
    DSInfo->notify();
}

void TDetailyOTymu::Uloz()
{
    try {
        // A post that returns false and one that throws both end in cancel, so the row never stays
        // in edit mode and Najdi can move on. The price is that the values typed since the last
        // post are dropped without a message.
        if (InsertedRowIsEmpty(InfoTym, QStringLiteral("KodTymu")))
            InfoTym.cancel();
        else if (InfoTym.editing() && !InfoTym.post())
            InfoTym.cancel();
    } catch (const zdb::DbError&) {
        InfoTym.cancel();
    }
}

void TDetailyOTymu::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // ActivationChange arrives both on gaining and on losing activation; isActiveWindow() singles
    // out the loss, and a hidden window is left alone.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        Uloz();
}

void TDetailyOTymu::FormClose(TCloseAction& action)
{
    // The row must be posted while the table is still open, so this precedes CloseFormTables.
    Uloz();
    CloseFormTables(Ses(), this, {&InfoTym});
    // Without UvolnitOkna the action keeps the value the caller passed in.
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterDetailyOTymu()
{
    RegisterFormFactory(DetailyOTymuFormNumber, [] { return new TDetailyOTymu; });
}
