#include "ui/teams/Mapa.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace {
const QString fMX = QStringLiteral("MX");
const QString fMY = QStringLiteral("MY");
}  // namespace

bool HrotSipky(int x1, int y1, int x2, int y2, QPoint& a, QPoint& b)
{
    if (x1 == x2 && y1 == y2)
        return false;
    const double theta = std::atan2(double(y2 - y1), double(x2 - x1));
    constexpr double uhel = std::numbers::pi / 8;
    a = QPoint(int(std::lround(x1 + 16 * std::cos(theta + uhel))), int(std::lround(y1 + 16 * std::sin(theta + uhel))));
    b = QPoint(int(std::lround(x1 + 16 * std::cos(theta - uhel))), int(std::lround(y1 + 16 * std::sin(theta - uhel))));
    return true;
}

TFMapa::TFMapa(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FMapa"));
    setCaption(QStringLiteral("Mapa"));
    resize(720, 560);
    zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    TabNarod.setDatabase(db);
    TabNarod.setTableName(QStringLiteral("NAROD"));
    TabNarod.setOwner(this);
    TabMesta.setDatabase(db);
    TabMesta.setTableName(QStringLiteral("Mesta"));
    TabMesta.setOwner(this);
    TabMesta.addCalculatedField(QStringLiteral("NaM"), zdb::FieldType::Logical);
    TabMesta.addCalculatedField(QStringLiteral("Nap"), zdb::FieldType::Text, 30);
    TabMesta.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("NaM")).setBool(t.field(fMX).asInt() > 0 || t.field(fMY).asInt() > 0);
        t.field(QStringLiteral("Nap")).setString(
            t.field(QStringLiteral("MNapis")).asBool() ? t.field(QStringLiteral("Mesto")).asString().left(30) : QString());
    };
    TabMesta.onNewRecord = [this](zdb::Table& t) { t.field(QStringLiteral("Stat")).setInt(KodStatu); };

    auto* l = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    Svitek = new QScrollArea(this);
    Svitek->setObjectName(QStringLiteral("Svitek"));
    DBObr = new QLabel;
    DBObr->setObjectName(QStringLiteral("DBObr"));
    DBObr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DBObr->setMouseTracking(true);
    DBObr->installEventFilter(this);
    Svitek->setWidget(DBObr);
    h->addWidget(Svitek, 1);
    PMes = new QWidget(this);
    PMes->setObjectName(QStringLiteral("PMes"));
    auto* pm = new QVBoxLayout(PMes);
    pm->setContentsMargins(0, 0, 0, 0);
    Mesta = new DataGrid(PMes);
    Mesta->setObjectName(QStringLiteral("Mesta"));
    Mesta->setColumns({{QStringLiteral("Mesto"), QStringLiteral("Miasto"), 130, Qt::AlignLeft, true, false, {}},
                       {QStringLiteral("MNapis"), QStringLiteral("N"), 22, Qt::AlignCenter, true, false, {}},
                       {QStringLiteral("NaM"), QStringLiteral("Je"), 22, Qt::AlignCenter, true, true, {}}});
    ApplyDBGridLook(*Mesta);
    Mesta->setEditable(true);
    Mesta->setTable(&TabMesta);
    Mesta->onGetDisplText = [this](int col, int row, QString& text) {
        if (row >= Mesta->gridRowOffset() && col >= 1)
            text = text == QLatin1String("True") ? QStringLiteral("T") : QString();
    };
    Mesta->onDblClickCell = [this](int, int) {
        KresliMesta();
        OznacAktualni();
    };
    Mesta->setFixedWidth(200);
    pm->addWidget(Mesta);
    h->addWidget(PMes);
    l->addLayout(h, 1);
    PDole = new QWidget(this);
    PDole->setObjectName(QStringLiteral("PDole"));
    auto* pd = new QHBoxLayout(PDole);
    BUsun = new QPushButton(QStringLiteral("Usunąć z mapy"), PDole);
    BUsun->setObjectName(QStringLiteral("BUsun"));
    BPrekresli = new QPushButton(QStringLiteral("Przemalować"), PDole);
    BPrekresli->setObjectName(QStringLiteral("BPrekresli"));
    Blikat = new QCheckBox(QStringLiteral("Blikat"), PDole);
    Blikat->setObjectName(QStringLiteral("Blikat"));
    Blikat->hide();
    for (QPushButton* b : {BUsun, BPrekresli}) {
        b->setAutoDefault(false);
        pd->addWidget(b);
    }
    pd->addWidget(Blikat);
    pd->addStretch(1);
    l->addWidget(PDole);
    Cas = new QTimer(this);
    Cas->setObjectName(QStringLiteral("Cas"));
    Cas->setInterval(400);
    connect(Cas, &QTimer::timeout, this, [this] {
        Cas->stop();
        kresliTrasu();
    });

    DSMesta = new zui::DataSource(&TabMesta, this);
    // The current city moved: redraw with it marked while "Blikat" is on.
    connect(DSMesta, &zui::DataSource::changed, this, [this] {
        const int kod = aktualniMesto();
        if (kod == posledniMesto_)
            return;
        posledniMesto_ = kod;
        if (!NeMesta && Blikat->isChecked() && kod > 0) {
            KresliMesta();
            OznacAktualni();
        }
    });
    connect(BUsun, &QPushButton::clicked, this, &TFMapa::UsunZMapyClick);
    connect(BPrekresli, &QPushButton::clicked, this, &TFMapa::PrekresliClick);
    connect(Blikat, &QCheckBox::clicked, this, [this] {
        KresliMesta();
        if (Blikat->isChecked())
            OznacAktualni();
    });
    const IniFile ini(FormStorageFile());
    Blikat->setChecked(ini.readBool(objectName(), QStringLiteral("Blikat.Checked"), false));
    FormCreate();
}

TFMapa::~TFMapa()
{
    IniFile ini(FormStorageFile());
    ini.writeBool(objectName(), QStringLiteral("Blikat.Checked"), Blikat->isChecked());
    if (ExistingForm(MapaFormNumber) == this)
        OdznacFormular(MapaFormNumber);
}

int TFMapa::aktualniMesto() const
{
    auto& t = const_cast<zdb::Table&>(TabMesta);
    return t.active() && t.hasRow() ? t.field(QStringLiteral("Kod")).asInt() : 0;
}

void TFMapa::ukazObraz()
{
    DBObr->setPixmap(obraz_);
    DBObr->resize(obraz_.isNull() ? QSize(0, 0) : obraz_.size());
}

// ---- the picture and the cities --------------------------------------------------------------

void TFMapa::NactiObrazek()
{
    obraz_ = QPixmap();
    if (TabNarod.active() && TabNarod.hasRow() && TabNarod.field(QStringLiteral("Kod")).asInt() == KodStatu) {
        QPixmap p;
        if (p.loadFromData(TabNarod.field(QStringLiteral("Mapa")).asBytes()))
            obraz_ = p;   // a picture that does not decode leaves the area empty
    }
    ukazObraz();
}

void TFMapa::NactiMesta()
{
    NeMesta = true;
    try {
        if (!TabMesta.active())
            TabMesta.open();
        // The whole country: a range up to the name "Ž" would leave out names that start with it.
        TabMesta.setRange({KodStatu}, {KodStatu});
        TabMesta.first();
    } catch (const zdb::DbError&) {
    }
    Mesta->refresh();
    posledniMesto_ = aktualniMesto();
    NeMesta = false;
}

void TFMapa::UkazMapu(int Kod)
{
    if (!Ses().Data)
        return;
    KodStatu = Kod;
    try {
        if (!TabNarod.active())
            TabNarod.open();
        TabNarod.setIndexName(QStringLiteral("IKod"));
        TabNarod.findKey({Kod});
    } catch (const zdb::DbError&) {
    }
    NactiObrazek();
    NactiMesta();
}

void TFMapa::KresliMesto(int x, int y, const QString& napis, bool oznacit)
{
    if ((x == 0 && y == 0) || obraz_.isNull())
        return;
    {
        QPainter p(&obraz_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(oznacit ? Qt::yellow : Qt::white);
        p.drawEllipse(QRect(QPoint(x - 4, y - 4), QPoint(x + 4, y + 4)));
        if (!napis.isEmpty()) {
            QFont f = p.font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QPoint(x + 4, y + 4 + p.fontMetrics().ascent()), napis);
        }
    }
    ukazObraz();
}

void TFMapa::KresliMesta()
{
    if (!Ses().Data)
        return;
    NeMesta = true;
    Mesta->disableControls();
    try {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT MX, MY, Mesto, MNapis FROM Mesta WHERE Stat = ? AND (MX >= 1 OR MY >= 1)"));
        q.setParams({KodStatu});
        q.open();
        for (; !q.eof(); q.next())
            KresliMesto(q.field(fMX).asInt(), q.field(fMY).asInt(),
                        q.field(QStringLiteral("MNapis")).asBool() ? q.field(QStringLiteral("Mesto")).asString().left(30)
                                                                   : QString(),
                        false);
    } catch (const zdb::DbError&) {
    }
    Mesta->enableControls();
    NeMesta = false;
}

void TFMapa::OznacAktualni()
{
    if (!TabMesta.active() || !TabMesta.hasRow())
        return;
    KresliMesto(TabMesta.field(fMX).asInt(), TabMesta.field(fMY).asInt(),
                TabMesta.field(QStringLiteral("Nap")).asString(), true);
}

void TFMapa::KresliCaru(int x1, int y1, int x2, int y2, bool sipka, const QColor& barva)
{
    // Two coinciding points make no line and no head (a round cap would leave a dot).
    if (obraz_.isNull() || (x1 == x2 && y1 == y2))
        return;
    {
        QPainter p(&obraz_);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(barva, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(x1, y1, x2, y2);
        QPoint a, b;
        if (sipka && HrotSipky(x1, y1, x2, y2, a, b)) {
            p.setPen(QPen(barva, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a, QPoint(x1, y1));
            p.drawLine(b, QPoint(x1, y1));
        }
    }
    ukazObraz();
}

bool TFMapa::NajdiMesto(int Kod, int& x, int& y, QString& napis, int& stat)
{
    if (Kod == 0 || !Ses().Data)
        return false;
    try {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Stat, MX, MY, Mesto, MNapis FROM Mesta WHERE Kod = ?"));
        q.setParams({Kod});
        q.open();
        if (q.eof())
            return false;
        x = q.field(fMX).asInt();
        y = q.field(fMY).asInt();
        napis = q.field(QStringLiteral("MNapis")).asBool() ? q.field(QStringLiteral("Mesto")).asString().left(30) : QString();
        stat = q.field(QStringLiteral("Stat")).asInt();
        return true;
    } catch (const zdb::DbError&) {
        return false;
    }
}

// ---- modes -----------------------------------------------------------------------------------

void TFMapa::JdiNaStat(int Kod)
{
    PMes->show();
    PDole->show();
    const bool bezel = Cas->isActive();
    Cas->stop();
    UkazMapu(Kod);
    KresliMesta();
    if (Blikat->isChecked())
        OznacAktualni();
    if (bezel)
        Cas->start();
}

void TFMapa::UkazTrasu()
{
    PX = PY = DX = DY = 0;
    DT.clear();
    KodStatu = 0;
    PMes->hide();
    PDole->hide();
    int stat = 0;
    QString napis;
    if (NajdiMesto(Prvni, PX, PY, napis, stat))
        KodStatu = stat;
    if (NajdiMesto(Druhy, DX, DY, DT, stat))
        KodStatu = stat;
    UkazMapu(KodStatu);
    kresliTrasu();
}

void TFMapa::kresliTrasu()
{
    const bool prvniNaMape = PX != 0 || PY != 0;
    const bool druhyNaMape = DX != 0 || DY != 0;
    if (!prvniNaMape || !druhyNaMape)
        return;
    BarZvyr = Qt::yellow;
    KresliMesto(DX, DY, DT, true);
    KresliCaru(PX, PY, DX, DY, true, BarZvyr);
}

void TFMapa::Spoj(int M1, int M2, bool Sipka)
{
    PMes->hide();
    PDole->hide();
    const int puvodni = KodStatu;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, stat = puvodni;
    QString n1, n2;
    NajdiMesto(M1, x1, y1, n1, stat);
    NajdiMesto(M2, x2, y2, n2, stat);
    if (stat != puvodni) {
        KodStatu = puvodni;
        return;
    }
    if ((x1 == 0 && y1 == 0) || (x2 == 0 && y2 == 0))
        return;
    KresliMesto(x1, y1, n1, false);
    KresliMesto(x2, y2, n2, false);
    KresliCaru(x1, y1, x2, y2, Sipka, Qt::black);
}

// ---- editing ---------------------------------------------------------------------------------

void TFMapa::DBObrDblClick()
{
    if (PMes->isHidden() || !TabMesta.active() || !TabMesta.hasRow())
        return;
    ZapisPolohu(MX, MY);
    KresliMesta();
}

void TFMapa::ZapisPolohu(int x, int y)
{
    try {
        if (TabMesta.editing() && !TabMesta.post())
            TabMesta.cancel();
        TabMesta.edit();
        TabMesta.field(fMX).setInt(x);
        TabMesta.field(fMY).setInt(y);
        if (!TabMesta.post())
            TabMesta.cancel();
    } catch (const zdb::DbError&) {
        if (TabMesta.editing())
            TabMesta.cancel();
    }
    Mesta->refresh();
}

void TFMapa::UsunZMapyClick()
{
    if (!TabMesta.active() || !TabMesta.hasRow())
        return;
    ZapisPolohu(0, 0);
    PrekresliClick();
}

void TFMapa::PrekresliClick()
{
    NactiObrazek();
    KresliMesta();
}

bool TFMapa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBObr) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            MX = p.x();
            MY = p.y();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            MX = p.x();
            MY = p.y();
            DBObrDblClick();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TFMapa::FormClose(TCloseAction& action)
{
    CloseFormTables(Ses(), this, {&TabNarod, &TabMesta});
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterMapa()
{
    RegisterFormFactory(MapaFormNumber, [] { return new TFMapa; });
}
