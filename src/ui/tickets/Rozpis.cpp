/*
 * Shows a ticket's system sheet in a grid and turns clicks, keys, drags and menu choices into
 * calls on the model. An edit typically runs from a handler to the model, then through zobraz(),
 * which rebuilds the grid from the model's fields, and ends with the ticketsChanged signal. The
 * two tool windows have no step in zobraz(), so loading, a system change and a recalculation by
 * button call UkazAnalyzuChyb() and UkazUhodnute() after it. Grid column numbers run two ahead of
 * system column numbers, so grid column 3 is system column 1. Click and drag handlers depend on
 * the mouse position that eventFilter() records before the grid handles the event.
 */
#include "ui/tickets/Rozpis.h"

#include "domain/tickets/RozpisKancelare.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/Changes.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Rusit.h"
#include "ui/common/StoredProperties.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The part before the dot matches an object name set in the constructor, so renaming a widget
// there means changing its entry here too.
const QStringList UlozeneVlastnosti = {QStringLiteral("CBChyby.Down"),      QStringLiteral("WAnalyza.Visible"),
                                       QStringLiteral("WAnalyza.Left"),     QStringLiteral("WAnalyza.Top"),
                                       QStringLiteral("WUhodnute.Visible"), QStringLiteral("WUhodnute.Left"),
                                       QStringLiteral("WUhodnute.Top"),     QStringLiteral("Vkl.Value")};
// Marks a drag as a place taken from this kind of grid; eventFilter() turns down drags that lack
// it.
const QString MimeMista = QStringLiteral("application/x-zondal-misto-rozpisu");
const QColor Stribrna(0xC0, 0xC0, 0xC0);
const QColor Aktualni(0xA5, 0xB9, 0xD9);     // $D9B9A5 (BGR)
const QColor AktualniSvetla(0xB6, 0xCA, 0xEA);  // $EACAB6

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression.
template <class T> T* pojmenuj(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QToolButton* prepinac(QWidget* rodic, const char* name, const QString& text, const QString& rada)
{
    auto* b = pojmenuj(new QToolButton(rodic), name);
    b->setText(text);
    b->setToolTip(rada);
    b->setCheckable(true);
    return b;
}

// A floating tool window whose closing releases its toggle button.
class TNastrojRozpisu : public TForm {
public:
    TNastrojRozpisu(QWidget* parent, QToolButton* tlacitko) : TForm(parent), tlacitko_(tlacitko) {}
    // Releasing the button fires its toggled signal, which runs the matching Ukaz method and hides
    // the window. caHide keeps the object alive, because the owner holds plain pointers to the
    // window and its grid and shows them again later.
    void FormClose(TCloseAction& action) override
    {
        tlacitko_->setChecked(false);
        action = caHide;
    }

private:
    QToolButton* tlacitko_;
};

}  // namespace

// The order matters: the model exists before the grid hooks that read it, the toggle buttons exist
// before the tool windows that keep pointers to them, and the stored properties are loaded last,
// when the widgets are named and connected.
TFRozpis::TFRozpis(QWidget* parent) : TForm(parent), model_(std::make_unique<TRozpisModel>(Ses()))
{
    setObjectName(QStringLiteral("FRozpis"));
    setCaption(QStringLiteral("Rozpis"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    auto* hlavni = new QVBoxLayout(this);

    auto* horni = new QHBoxLayout;
    CBPopis = pojmenuj(new QComboBox(this), "CBPopis");
    CBPopis->setMinimumContentsLength(40);
    horni->addWidget(CBPopis, 1);
    LTipu = pojmenuj(new QLabel(this), "LTipu");
    horni->addWidget(LTipu);
    BM = pojmenuj(new QToolButton(this), "BM");
    BM->setText(QStringLiteral("M"));
    BM->setToolTip(QStringLiteral("Filtr kolumn"));
    horni->addWidget(BM);
    BKde = prepinac(this, "BKde", QStringLiteral("Gdzie obstawić"),
                    QStringLiteral("Najlepszy bukmacher dla każdej kolumny"));
    horni->addWidget(BKde);
    CBChyby = prepinac(this, "CBChyby", QStringLiteral("Analiza błędów"), QStringLiteral("Analiza błędów w rozpisie"));
    horni->addWidget(CBChyby);
    CBUhodnute = prepinac(this, "CBUhodnute", QStringLiteral("Trafione"), QStringLiteral("Pokaż trafione kupony"));
    horni->addWidget(CBUhodnute);
    hlavni->addLayout(horni);

    MRozpis = pojmenuj(new StringGrid(this), "MRozpis");
    QFont tucne = MRozpis->font();
    tucne.setBold(true);
    MRozpis->setFont(tucne);
    MRozpis->setColCount(4);
    MRozpis->setRowCount(2);
    MRozpis->setFixedRows(1);
    MRozpis->setFixedCols(3);
    // Each half of a place's first cell holds an arrow and is a click target of its own; 34 pixels
    // leave about 17 for each half.
    MRozpis->setDefaultRowHeight(std::max(MRozpis->defaultRowHeight(), 34));
    MRozpis->viewport()->setAcceptDrops(true);
    // Drag and mouse events reach the viewport, not the grid widget itself, so the filter and the
    // drop flag both belong there.
    MRozpis->viewport()->installEventFilter(this);
    // Without tracking, moves would arrive only while a button is held, and MysX and MysY would go
    // stale between clicks.
    MRozpis->viewport()->setMouseTracking(true);
    hlavni->addWidget(MRozpis, 1);

    MZobrazit = new QMenu(this);
    MZobrazit->setObjectName(QStringLiteral("MZobrazit"));
    // The group is exclusive by default, so checking one filter unchecks the others. filtr()
    // relies on this when it takes the first checked action.
    auto* skupina = new QActionGroup(this);
    auto polozka = [&](const char* name, const QString& text) {
        QAction* a = MZobrazit->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        skupina->addAction(a);
        connect(a, &QAction::triggered, this, &TFRozpis::MProhravajiciClick);
        return a;
    };
    MVsechny = polozka("MVsechny", QStringLiteral("Wsz."));
    MVyhravajici = polozka("MVyhravajici", QStringLiteral("Trafiony"));
    MCekajici = polozka("MCekajici", QStringLiteral("Čekající"));
    MSPoslednim = polozka("MSPoslednim", QStringLiteral("Z ostatnim"));
    MProhravajici = polozka("MProhravajici", QStringLiteral("Prohrávající"));
    MVsechny->setChecked(true);

    auto* dolni = new QHBoxLayout;
    Bil = pojmenuj(new QLabel(this), "Bil");
    SBil = pojmenuj(new QLabel(this), "SBil");
    auto* souhrn = new QVBoxLayout;
    souhrn->addWidget(Bil);
    souhrn->addWidget(SBil);
    dolni->addLayout(souhrn, 1);
    dolni->addWidget(new QLabel(QStringLiteral("Wkład:"), this));
    Vkl = pojmenuj(new QDoubleSpinBox(this), "Vkl");
    Vkl->setRange(0, 9999999);
    Vkl->setDecimals(2);
    // Only a starting value: Vkl.Value is among the stored properties loaded at the end of the
    // constructor.
    Vkl->setValue(10.0);
    dolni->addWidget(Vkl);
    SpeedButton1 = pojmenuj(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("="));
    SpeedButton1->setToolTip(QStringLiteral("Zmień stawke"));
    dolni->addWidget(SpeedButton1);
    dolni->addWidget(new QLabel(QStringLiteral("Kolumna:"), this));
    JakySloupec = pojmenuj(new QSpinBox(this), "JakySloupec");
    JakySloupec->setRange(1, 9999);
    dolni->addWidget(JakySloupec);
    BitBtn1 = pojmenuj(new QPushButton(QStringLiteral("Przelicz"), this), "BitBtn1");
    dolni->addWidget(BitBtn1);
    auto* panel = new QHBoxLayout;
    hlavni->addLayout(panel);
    vytvorKancelare(panel, dolni);
    hlavni->addLayout(dolni);
    Popisek = pojmenuj(new QLabel(QStringLiteral("1. sloupec ... místo v rozpisu; 2. sloupec ... kurs tipu; Poslední řádek ... vklady na tikety"), this),
                       "Popisek");
    hlavni->addWidget(Popisek);

    // The two tool windows.
    auto nastroj = [this](const char* name, const QString& caption, StringGrid*& grid, const char* gridName,
                          QToolButton* tlacitko) {
        auto* w = pojmenuj(new TNastrojRozpisu(this, tlacitko), name);
        // Qt::Tool makes this a window of its own that floats over the form, although the form is
        // its parent and deletes it.
        w->setWindowFlags(Qt::Tool);
        w->setCaption(caption);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        // grid is a reference to the caller's member, so this line also sets MChyby or MUhodnute.
        grid = pojmenuj(new StringGrid(w), gridName);
        grid->setRowSelect(true);
        l->addWidget(grid);
        return w;
    };
    WAnalyza = nastroj("WAnalyza", QStringLiteral("Analiza błędów w rozpisie"), MChyby, "MChyby", CBChyby);
    MChyby->setColCount(4);
    MChyby->setRowCount(2);
    MChyby->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    MChyby->onGridHint = [this](int row, int col, QString& h) { h = MChyby->cells(col, row); };
    WUhodnute = nastroj("WUhodnute", QStringLiteral("Trafione kombinacje w rozpisie"), MUhodnute, "MUhodnute", CBUhodnute);
    MUhodnute->setColCount(3);
    MUhodnute->setRowCount(2);
    MUhodnute->setShowGrid(false);

    // The grid's hooks.
    MRozpis->onClickCell = [this](int row, int col) { MRozpisClickCell(row, col); };
    MRozpis->onDblClickCell = [this](int row, int col) { MRozpisDblClickCell(row, col); };
    // Only keys that produce exactly one character are offered to MRozpisKeyPress; for the rest
    // the hook returns false, as it does when that method declines the key.
    MRozpis->onKeyDown = [this](QKeyEvent* e) {
        const QString t = e->text();
        return t.size() == 1 && MRozpisKeyPress(t.at(0));
    };
    MRozpis->onStartDrag = [this](int col, int row) -> QMimeData* {
        // Only place rows can be dragged, and only by their first column. The bound shuts out the
        // stakes row and the footers below it.
        if (col != 0 || row < 1 || row >= RadekVkladu())
            return nullptr;
        // visualRect() needs an index of the table model, whose row numbers differ from the
        // grid's, hence modelRowOf().
        const QRect r = MRozpis->visualRect(MRozpis->gridModel()->index(MRozpis->modelRowOf(row), col));
        if (MysX > r.left() + r.width() / 2)
            return nullptr;  // the right half holds the arrows
        // The drop takes its source row from PresunDrag, which this call sets; the number in the
        // mime data is not read back.
        MRozpisStartDrag(row);
        auto* m = new QMimeData;
        m->setData(MimeMista, QByteArray::number(row));
        return m;
    };
    MRozpis->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        const int mist = model_->P();
        if (col == 0 && row >= 1 && row <= mist) {
            p.save();
            p.setPen(QPen(Qt::white, 1));
            // m is the middle line between the two arrows. With T = 0 and B = 33 it is 16, so the
            // up arrow's stem runs from y 14 to 3 and the down arrow's from 18 to 30.
            const int m = r.top() + (r.bottom() - r.top()) / 2, R = r.right(), T = r.top(), B = r.bottom();
            p.drawLine(R - 14, m, R - 2, m);
            p.drawLine(R - 8, m - 2, R - 8, T + 3);
            p.drawLine(R - 8, T + 3, R - 11, T + 6);
            p.drawLine(R - 8, T + 3, R - 5, T + 6);
            p.drawLine(R - 8, m + 2, R - 8, B - 3);
            p.drawLine(R - 8, B - 3, R - 11, B - 6);
            p.drawLine(R - 8, B - 3, R - 5, B - 6);
            p.restore();
        } else if (row == 0 && col >= PrvniSloupec && col - 2 <= static_cast<int>(model_->Sloupce.size())
                   && model_->Prohrava(col - 2)) {
            p.save();
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(r.left() + 2, r.top() + 2, r.right() - 2, r.bottom() - 2);
            p.drawLine(r.left() + 2, r.bottom() - 2, r.right() - 2, r.top() + 2);
            p.restore();
        }
    };
    // The header row is painted by the grid's header, which offers no drawing hook: a lost
    // column's cross is a red "✗" before its odds there.
    MRozpis->onGetDisplText = [this](int col, int row, QString& text) {
        // col - 2 is the system column number. The size test keeps out the placeholder that
        // zobraz() leaves when there are no columns: grid column 3 gives 1, which is above 0, so
        // Prohrava() is not asked.
        if (row == 0 && col >= PrvniSloupec && col - 2 <= static_cast<int>(model_->Sloupce.size())
            && model_->Prohrava(col - 2))
            text = QStringLiteral("✗ ") + text;
    };
    MRozpis->onGetAlignment = [](int row, int col, Qt::Alignment& a) {
        a = col >= PrvniSloupec && row > 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    };
    for (StringGrid* g : {MRozpis, MChyby, MUhodnute}) {
        g->onGetCellColor = [this, g](int row, int col, GridCell& c) { barvaBunky(g, row, col, c); };
        g->onGetCellGradient = [this, g](int row, int col, GridCell& c) { gradientBunky(g, row, col, c); };
    }
    MRozpis->onGridHint = [this](int row, int col, QString& h) { h = MRozpisGridHint(row, col); };

    // The signal also fires when the list is refilled from code; nemenPopis_ makes CBPopisChange()
    // ignore those changes.
    connect(CBPopis, &QComboBox::currentIndexChanged, this, [this] { CBPopisChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFRozpis::BitBtn1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFRozpis::SpeedButton1Click);
    connect(BM, &QToolButton::clicked, this, &TFRozpis::BMClick);
    connect(CBChyby, &QToolButton::toggled, this, &TFRozpis::UkazAnalyzuChyb);
    // The bookmaker footers and the error analysis share a button group: one releases the other.
    connect(BKde, &QToolButton::toggled, this, [this](bool d) {
        // Releasing CBChyby hides the analysis before the footers are handled. The release arrives
        // there with d false, so the two buttons cannot keep toggling each other.
        if (d && CBChyby->isChecked())
            CBChyby->setChecked(false);
        BKdeClick();
    });
    connect(CBChyby, &QToolButton::toggled, this, [this](bool d) {
        // Releasing BKde emits its own toggled signal, so BKdeClick() runs here as well.
        if (d && BKde->isChecked())
            BKde->setChecked(false);
    });
    connect(CBUhodnute, &QToolButton::toggled, this, &TFRozpis::UkazUhodnute);

    resize(1000, 640);
    FormCreate();
    const IniFile ini(FormStorageFile());
    LoadStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
}

TFRozpis::~TFRozpis()
{
    // Another form may hold the number by now; the test keeps this destructor from removing that
    // one's registration.
    if (ExistingForm(RozpisFormNumber) == this)
        OdznacFormular(RozpisFormNumber);
}

// Row 0 is the header and rows 1 to P() are the places, so the stakes come next: with 8 places
// they are in row 9.
int TFRozpis::RadekVkladu() const { return model_->P() + 1; }

// Falls back to showing all columns when none of the four narrower filters is checked.
TFiltrSloupcu TFRozpis::filtr() const
{
    if (MVyhravajici->isChecked())
        return TFiltrSloupcu::Vyhravajici;
    if (MCekajici->isChecked())
        return TFiltrSloupcu::Cekajici;
    if (MSPoslednim->isChecked())
        return TFiltrSloupcu::SPoslednim;
    if (MProhravajici->isChecked())
        return TFiltrSloupcu::Prohravajici;
    return TFiltrSloupcu::Vsechny;
}

// ---------------------------------------------------------------- life

void TFRozpis::FormShow()
{
    ApplyGridLook(*MRozpis);
    ApplyGridLook(*MChyby);
    ApplyGridLook(*MUhodnute);
    // The filter is reset before Nacti(), because zobraz() applies whichever one is checked.
    // setChecked() does not emit triggered, so nothing is filtered at this point.
    MVsechny->setChecked(true);
    MRozpis->setColWidth(0, 30);
    MRozpis->setColWidth(1, 40);
    MRozpis->setColWidth(2, 220);
    NactiMenuKancelari();
    Nacti();
    // Called once the model is loaded, since both windows are filled from its data. Each call
    // merely hides its window if the button is up.
    UkazAnalyzuChyb();
    UkazUhodnute();
}

void TFRozpis::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    // Saving comes before the two hide() calls; the other way round, both windows would be stored
    // as not visible and would not reopen next time.
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.save();
    WAnalyza->hide();
    WUhodnute->hide();
    // The form is destroyed on closing, unlike its tool windows, which only hide when closed.
    action = caFree;
}

// ---------------------------------------------------------------- loading

void TFRozpis::Nacti()
{
    TRozpisModel& m = *model_;
    // The model reads these as fields, so the ticket number and the stake must be in place before
    // it loads.
    m.CisloTiketu = CisloTiketu;
    m.Vkl = Vkl->value();
    m.Nacti();
    if (m.Paticky && !BKde->isChecked()) {
        // Blocked signals keep the press from running the toggled slot, which would release
        // CBChyby and call BKdeClick(). The panel and the send button are therefore switched on by
        // hand below.
        const QSignalBlocker b(BKde);
        BKde->setChecked(true);
        PMultiOdeslat->setVisible(true);
        BOdeslat->setEnabled(true);
    }
    zobraz();
    // The message waits until the sheet is redrawn, so the grid behind the dialog is already
    // current, and it is left out while the form is not visible.
    if (!m.Zprava.isEmpty() && isVisible())
        MessageDlg(m.Zprava, mtWarning, {mbOK});
    emit Ses().Changed.ticketsChanged();
}

// Rebuilds the whole grid from the model and keeps nothing of the old content. The rows are the
// header, the places, the stakes and, if shown, three footer rows: 8 places with footers make 8 +
// 2 + 3 = 13 rows, with stakes in row 9 and footers in 10 to 12.
void TFRozpis::zobraz()
{
    const TRozpisModel& m = *model_;
    const int mist = m.P();
    // At least one system column is kept even when the model has none, so the grid has a column
    // beyond its three fixed ones.
    const int sloupcu = std::max<int>(1, static_cast<int>(m.Sloupce.size()));
    MRozpis->beginUpdate();
    // The filter hides columns by position. They are shown again before the count changes, so that
    // an old choice does not stick to a different system column; FiltrujSloupce() hides anew at
    // the end.
    for (int c = 0; c < MRozpis->colCount(); ++c)
        MRozpis->unhideColumn(c);
    // Footers are switched off while the rows change and set again after endUpdate(), when the
    // final row count stands.
    MRozpis->setFooterRows(0);
    MRozpis->setColCount(PrvniSloupec + sloupcu);
    const bool paticky = Paticky();
    MRozpis->setRowCount(mist + 2 + (paticky ? 3 : 0));
    for (int r = 0; r < MRozpis->rowCount(); ++r) {
        MRozpis->clearRow(r);
        // Cell objects carry data of their own, the state of a place and the SK number of a
        // column, so values from the previous content must go as well as the texts.
        for (int c = 0; c < MRozpis->colCount(); ++c)
            MRozpis->setObject(c, r, 0);
    }
    MRozpis->setCell(2, 0, m.NazevKancelare);
    for (int i = 1; i <= mist; ++i) {
        const TMistoRozpisu& p = m.Mista[i - 1];
        if (!m.Sloupce.empty() && m.RK != 0)
            MRozpis->setCell(0, i, QString::number(p.Pouzito));
        // The state travels as the object of column 0, where barvaBunky() looks it up to colour
        // the whole row.
        MRozpis->setObject(0, i, p.Stav);
        MRozpis->setCell(1, i, ztext::formatFloat(QStringLiteral("0.00"), p.K));
        MRozpis->setCell(2, i, p.Text);
    }
    const int rv = RadekVkladu();
    MRozpis->setCell(2, rv, QStringLiteral("Chyb v tipech: %1").arg(m.Chyb));
    for (int c = 0; c < static_cast<int>(m.Sloupce.size()); ++c) {
        const TSloupecRozpisu& s = m.Sloupce[c];
        const int g = PrvniSloupec + c;
        MRozpis->setCell(g, 0, s.KursText);
        // Mista.ma() counts places from 1, the model's list from 0. A place outside the column
        // leaves its cell blank, and barvaBunky() takes a blank cell as one not to be coloured.
        for (int i = 1; i <= mist; ++i)
            if (s.Mista.ma(i))
                MRozpis->setCell(g, i, m.Mista[i - 1].Tipy);
        MRozpis->setCell(g, rv, s.Vklad);
        // The last footer row gets the text and, as its object, the number SK. Columns with SK
        // below 1 stay blank there.
        if (paticky && s.SK >= 1) {
            MRozpis->setCell(g, MRozpis->rowCount() - 1, s.KancelarSK);
            MRozpis->setObject(g, MRozpis->rowCount() - 1, s.SK);
        }
    }
    for (int c = PrvniSloupec; c < MRozpis->colCount(); ++c)
        MRozpis->setColWidth(c, 64);
    MRozpis->endUpdate();
    MRozpis->setFooterRows(paticky ? 3 : 0);
    if (paticky)
        NejlepsiKancelare();
    NactiKancelareKOdeslani();

    LTipu->setText(m.LTipu.isEmpty() ? QStringLiteral("Tipů: %1").arg(mist) : m.LTipu);
    Bil->setText(m.Bil);
    SBil->setText(m.SBil);
    NactiNabidkuRozpisu();
    // Needed after each rebuild with a system chosen, because all columns were shown again at the
    // top.
    if (m.RK != 0)
        FiltrujSloupce();
}

// ---------------------------------------------------------------- the system choice

void TFRozpis::NactiNabidkuRozpisu()
{
    // clear(), addItem() and setCurrentIndex() can each emit currentIndexChanged. Without the flag
    // CBPopisChange() would call zobraz(), which calls this method again.
    nemenPopis_ = true;
    CBPopis->clear();
    // Stays -1 when no offer carries the model's current code, and the box then shows no
    // selection.
    int vybrat = -1;
    for (const TNabidkaRozpisu& n : model_->NactiNabidkuRozpisu()) {
        CBPopis->addItem(n.Text, n.Kod);
        if (n.Kod == model_->RK)
            vybrat = CBPopis->count() - 1;
    }
    CBPopis->setCurrentIndex(vybrat);
    NastavPopisRozpisu();
    nemenPopis_ = false;
}

void TFRozpis::NastavPopisRozpisu()
{
    // With nothing selected the data is invalid and toInt() gives 0, so the tooltip is emptied
    // instead of asking the model.
    const int kod = CBPopis->currentData().toInt();
    CBPopis->setToolTip(kod > 0 ? model_->PopisRozpisu(kod) : QString());
}

void TFRozpis::CBPopisChange()
{
    // Leaves at once during a refill and when the box has no selection, so only a real choice
    // reaches ZmenRozpis().
    if (nemenPopis_ || CBPopis->currentIndex() < 0)
        return;
    NastavPopisRozpisu();
    model_->CisloTiketu = CisloTiketu;
    model_->Vkl = Vkl->value();
    model_->ZmenRozpis(CBPopis->currentData().toInt());
    zobraz();
    UkazAnalyzuChyb();
    UkazUhodnute();
    emit Ses().Changed.ticketsChanged();
}

// ---------------------------------------------------------------- stakes

void TFRozpis::Spocitat()
{
    // The model recalculates from the stakes it already holds. The grid is redrawn before any
    // message, so the dialog appears over the new state.
    model_->Spocitat();
    zobraz();
    if (!model_->Zprava.isEmpty())
        MessageDlg(model_->Zprava, mtError, {mbOK});
    emit Ses().Changed.ticketsChanged();
}

void TFRozpis::BitBtn1Click()
{
    Spocitat();
    UkazAnalyzuChyb();
    UkazUhodnute();
}

// Works on the grid's current column and takes no argument, so the click and key handlers can
// share it. System column sl is Sloupce[sl - 1]: grid column 5 gives sl = 3 and index 2. The size
// test rejects the placeholder column of an empty system.
void TFRozpis::ZadejVklad()
{
    const int c = MRozpis->col();
    const int sl = c - 2;
    if (c < PrvniSloupec || sl > static_cast<int>(model_->Sloupce.size()))
        return;
    // The dialog starts from the stake already shown, or from the model's A1 when the cell is
    // blank.
    QString v = MRozpis->cells(c, RadekVkladu());
    if (v.isEmpty())
        v = ztext::floatToStr(model_->A1);
    if (!InputQuery(QStringLiteral("Zadejte vklad na %1. tiket").arg(sl), QStringLiteral("Výše vkladu"), v))
        return;
    // The text is handed over as typed, without parsing here; whatever Spocitat() leaves in Zprava
    // is shown to the user.
    model_->Sloupce[sl - 1].Vklad = v;
    Spocitat();
}

void TFRozpis::SpeedButton1Click()
{
    if (MessageDlg(QStringLiteral("Chcete změnit vklad na všech tiketech?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Puts the one amount from the stake box on all tickets, replacing stakes entered singly,
    // hence the question first.
    model_->NastavVsechnyVklady(Vkl->value());
    zobraz();
    emit Ses().Changed.ticketsChanged();
}

// ---------------------------------------------------------------- the grid

void TFRozpis::MRozpisClickCell(int row, int col)
{
    const int mist = model_->P();
    if (col >= PrvniSloupec && row == RadekVkladu()) {
        ZadejVklad();
        // The reload runs even when the entry was cancelled, since ZadejVklad() does not report
        // its outcome.
        Nacti();
    } else if (col == 1 && row >= 1 && row <= mist) {
        model_->PrepniStav(row);
        zobraz();
        emit Ses().Changed.ticketsChanged();
    } else if (col == 0 && row >= 1 && row <= mist) {
        const QRect r = MRozpis->visualRect(MRozpis->gridModel()->index(MRozpis->modelRowOf(row), col));
        // Complements the test in onStartDrag, which refuses x above the middle. In a cell
        // starting at 0 and 30 wide, x = 15 still belongs to the drag and x = 16 to the arrows.
        if (MysX <= r.left() + r.width() / 2)
            return;  // the left half starts a drag
        // The upper half moves the place up and the lower half down, matching the arrows drawn
        // there. In a row 34 high, offsets 0 to 16 are up and 17 onwards down.
        if (MysY < r.top() + r.height() / 2)
            model_->MistoNahoru(row);
        else
            model_->MistoDolu(row);
        zobraz();
        emit Ses().Changed.ticketsChanged();
    }
}

// A digit on the stakes row opens the entry dialog. The digit itself is not passed on, and the key
// counts as handled even if the dialog is cancelled.
bool TFRozpis::MRozpisKeyPress(QChar key)
{
    if (!key.isDigit() || MRozpis->col() < PrvniSloupec || MRozpis->row() != RadekVkladu())
        return false;
    ZadejVklad();
    return true;
}

void TFRozpis::MRozpisStartDrag(int row)
{
    // -1 means that no place is being dragged, and MRozpisDragOver() then refuses all targets.
    PresunDrag = row >= 1 && row <= model_->P() ? row : -1;
}

// A target must be the first column of a place row other than the dragged one, so dropping a place
// on itself does nothing.
bool TFRozpis::MRozpisDragOver(int col, int row) const
{
    return PresunDrag >= 1 && col == 0 && row >= 1 && row <= model_->P() && row != PresunDrag;
}

void TFRozpis::MRozpisDragDrop(int col, int row)
{
    // Checked again here because the drop event is forwarded without testing the cell.
    if (!MRozpisDragOver(col, row))
        return;
    model_->Presun(PresunDrag, row);
    PresunDrag = -1;
    zobraz();
    emit Ses().Changed.ticketsChanged();
}

// Mouse events are only noted and then passed on to the grid, while drag and drop events are
// handled completely here and stopped by returning true.
bool TFRozpis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MRozpis->viewport()) {
        auto bunka = [this](const QPoint& p, int& col, int& row) {
            const QModelIndex i = MRozpis->indexAt(p);
            // Outside the cells both numbers become -1, which MRozpisDragOver() rejects without a
            // special case.
            col = i.isValid() ? i.column() : -1;
            row = i.isValid() ? MRozpis->gridRowOf(i.row()) : -1;
        };
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress: {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A filter runs before the watched widget, so the click and drag hooks already find
            // the position of the current event here.
            MysX = p.x();
            MysY = p.y();
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Qt derives the enter event from the move event, so one cast serves both types.
            auto* e = static_cast<QDragMoveEvent*>(event);
            int col = -1, row = -1;
            bunka(e->position().toPoint(), col, row);
            const bool ok = e->source() == MRozpis && e->mimeData()->hasFormat(MimeMista);
            // Entering is accepted over any cell, because Qt sends move events only after an
            // accepted enter. The moves then decide cell by cell.
            if (ok && (event->type() == QEvent::DragEnter || MRozpisDragOver(col, row)))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            int col = -1, row = -1;
            bunka(e->position().toPoint(), col, row);
            if (e->source() == MRozpis && e->mimeData()->hasFormat(MimeMista)) {
                e->acceptProposedAction();
                MRozpisDragDrop(col, row);
            }
            return true;
        }
        default:
            break;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Later steps override earlier ones: base colours, then the state of the place, then the current
// cell. A lost column's header leaves early with its red font.
void TFRozpis::barvaBunky(StringGrid* grid, int row, int col, GridCell& c) const
{
    if (grid == MRozpis && row == 0 && col >= PrvniSloupec && col - 2 <= static_cast<int>(model_->Sloupce.size())
        && model_->Prohrava(col - 2)) {
        c.fontColor = QColor(255, 80, 80);
        return;
    }
    // First footer row: with 13 rows and 3 footers it is 10. Without footers it equals the row
    // count, so no row qualifies.
    const int paticka = grid->rowCount() - grid->footerRows();
    const bool pevna = row < grid->fixedRows() || col < grid->fixedCols() || row >= paticka;
    if (!pevna) {
        c.background = palette().color(QPalette::Window);
        c.fontColor = Qt::black;
    }
    c.fontColor = pevna ? QColor(Qt::white) : QColor(Qt::black);
    // Only filled cells of place rows take a state colour, so blanks keep showing which places a
    // column leaves out. States other than 1 and 2 keep the base colours.
    if (grid == MRozpis && !pevna && !grid->cells(col, row).trimmed().isEmpty() && row <= model_->P()) {
        const int stav = static_cast<int>(grid->objects(0, row));
        const TBarvy& b = Ses().Colours;
        if (stav == 1) {
            c.background = zui::colorFromVcl(b.PozadiSpravnehoTipu);
            c.fontColor = zui::colorFromVcl(b.TxtSpravnehoTipu);
        } else if (stav == 2) {
            c.background = zui::colorFromVcl(b.PozadiSpatnehoTipu);
            c.fontColor = zui::colorFromVcl(b.TxtSpatnehoTipu);
        }
    }
    // The error analysis marks its whole current row beyond the fixed columns, the other two grids
    // just the current cell.
    const bool radek = grid == MChyby ? row == grid->row() && col >= grid->fixedCols()
                                      : row == grid->row() && col == grid->col();
    // Only the background changes, so the font colour of a place's state stays readable on the
    // current cell.
    if (radek && row >= grid->fixedRows())
        c.background = Aktualni;
}

// The first matching case wins: blank cells of the won list, then the stakes row, then the current
// cell, and last the general gradient, which depends on a setting. The stakes row therefore stays
// silver even when it holds the current cell.
void TFRozpis::gradientBunky(StringGrid* grid, int row, int col, GridCell& c) const
{
    if (grid == MUhodnute && col >= 1 && row >= 1 && grid->cells(col, row).isEmpty()) {
        c.background = Stribrna;
        return;
    }
    if (grid == MRozpis && row == RadekVkladu() && col >= PrvniSloupec) {
        c.background = Stribrna;
        return;
    }
    const bool radek = grid == MChyby ? row == grid->row() && col >= grid->fixedCols()
                                      : row == grid->row() && col == grid->col();
    if (radek && row >= grid->fixedRows()) {
        // The second pair reverses the first, so the shade runs from light to dark and back.
        c.gradientFrom = AktualniSvetla;
        c.gradientTo = Aktualni;
        c.mirrorFrom = Aktualni;
        c.mirrorTo = AktualniSvetla;
        return;
    }
    const int paticka = grid->rowCount() - grid->footerRows();
    if (row >= grid->fixedRows() && col >= grid->fixedCols() && row < paticka && Ses().Settings.AnoGradient) {
        c.gradientFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
        c.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
    }
}

QString TFRozpis::MRozpisGridHint(int row, int col) const
{
    const int mist = model_->P();
    // Tested first, because a footer cell in a system column would otherwise get the column's hint
    // instead of its own text.
    if (MRozpis->isFooterRow(row))
        return MRozpis->cells(col, row);
    const QString text = MRozpis->cells(col, row);
    if (col == 0 && row >= 1 && row <= mist)
        return QStringLiteral("Zápas je použit na ") + text
             + QStringLiteral(" tiketech rozpisu.\rPomocí šipek můžete zápas přesunout v rozpisu nahoru / dolů.\r"
                              "Zápasy lze také přetahnout myší po kliknutí na prvním sloupci a přetáhnutí na cílový řádek.");
    if (col == 1 && row >= 1 && row <= mist)
        return QStringLiteral("Kurs na tento zápas je ") + text + QStringLiteral("\r")
             + QStringLiteral("Kliknutím levého tlačítka můžete tento tip označit jako úspěšný / neúspěšný.");
    if (col >= PrvniSloupec)
        return model_->HintSloupce(col - 2);
    return text;
}

// ---------------------------------------------------------------- the column filter

void TFRozpis::FiltrujSloupce()
{
    // Starts with all columns visible, so a new filter does not add to what the previous one hid.
    for (int c = 0; c < MRozpis->colCount(); ++c)
        MRozpis->unhideColumn(c);
    const TFiltrSloupcu f = filtr();
    const int n = static_cast<int>(model_->Sloupce.size());
    // With 12 columns the grid should have 15. An earlier filter that matched nothing left 16, and
    // this takes the extra one away.
    if (MRozpis->colCount() > PrvniSloupec + n)
        MRozpis->setColCount(PrvniSloupec + std::max(n, 1));  // the empty column of an earlier filter
    if (f == TFiltrSloupcu::Vsechny)
        return;
    int zobrazeno = 0;
    for (int c = 1; c <= n; ++c) {
        const bool ano = model_->Zobrazen(c, f);
        // System column c sits at grid column c + 2, so c = 1 hides grid column 3.
        if (!ano)
            MRozpis->hideColumn(PrvniSloupec + c - 1);
        zobrazeno += ano ? 1 : 0;
    }
    if (zobrazeno == 0) {
        // One empty system column stays in view.
        MRozpis->setColCount(MRozpis->colCount() + 1);
        MRozpis->setColWidth(MRozpis->colCount() - 1, 64);
    }
    MRozpis->setFixedCols(3);
    MRozpis->viewport()->update();
}

// Serves all five filter actions, not one. The group has already moved the check mark when
// triggered arrives, so filtr() reads the new choice.
void TFRozpis::MProhravajiciClick() { FiltrujSloupce(); }

void TFRozpis::BMClick() { MZobrazit->popup(BM->mapToGlobal(QPoint(0, BM->height()))); }

// ---------------------------------------------------------------- analysis windows

void TFRozpis::UkazAnalyzuChyb()
{
    // Runs on both press and release of the button, and also as a refresh after changes; the
    // button's state alone decides between computing and hiding.
    if (!CBChyby->isChecked()) {
        WAnalyza->hide();
        return;
    }
    SetWaitCursor();
    TZrusit& box = CancelBox();
    if (isVisible())
        box.Ukaz(QStringLiteral("Zastavit"), QStringLiteral("Zastavit analýzu chyb"));
    else
        box.Zruseno = false;
    // The model calls back during its work, and true asks it to stop. Without processEvents() a
    // click on the stop button would not be delivered while the calculation runs.
    const std::vector<TRadekAnalyzy> r = model_->AnalyzaChyb([&box] {
        QCoreApplication::processEvents();
        return box.Zruseno;
    });
    if (box.isVisible())
        box.Close();
    std::vector<StringGrid::Row> rows;
    for (const TRadekAnalyzy& x : r)
        rows.push_back({{x.Chyb, x.Zisk, x.Tiketu, x.Shrnuti}, {}});
    MChyby->setDataRows(std::move(rows));
    // The captions go into row 0 after the data rows have been set.
    MChyby->setRowTexts(0, {QStringLiteral("Chyb"), QStringLiteral("Zisk"), QStringLiteral("Tiketů"), QStringLiteral("Shrnutí")});
    const int sirky[] = {50, 100, 50, 75};
    // The window is sized to its content, with one pixel per column and row for the lines. The
    // widths give 3 + 275 + 4 = 282, and resize() adds 4 more for 286.
    int w = 3, h = 3;
    for (int c = 0; c < 4; ++c) {
        MChyby->setColWidth(c, sirky[c]);
        w += sirky[c] + 1;
    }
    for (int row = 0; row < MChyby->rowCount(); ++row)
        h += MChyby->rowHeight(row) + 1;
    if (const QScreen* s = screen())
        h = std::min(h, s->availableGeometry().height() - 30);
    WAnalyza->resize(w + 4, h + 4);
    if (!WAnalyza->isVisible())
        WAnalyza->show();
    SetDefaultCursor();
}

void TFRozpis::UkazUhodnute()
{
    if (!CBUhodnute->isChecked()) {
        WUhodnute->hide();
        return;
    }
    std::vector<StringGrid::Row> rows;
    for (const QStringList& x : model_->NactiUhodnute())
        rows.push_back({std::vector<QString>(x.begin(), x.end()), {}});
    // One blank row stands in for an empty result, so a row remains below the captions;
    // gradientBunky() paints its last two cells silver.
    if (rows.empty())
        rows.push_back({{QString(), QString(), QString()}, {}});
    MUhodnute->setDataRows(std::move(rows));
    MUhodnute->setRowTexts(0, {QStringLiteral("Tiket"), QStringLiteral("Zápas"), QStringLiteral("Tip")});
    MUhodnute->setColWidth(0, 60);
    MUhodnute->setColWidth(1, 220);
    MUhodnute->setColWidth(2, 50);
    WUhodnute->resize(360, 320);
    WUhodnute->show();
}

void RegisterRozpis()
{
    // Uses the same number that the destructor checks, so a closed form gives up its entry and the
    // factory can make a new one.
    RegisterFormFactory(RozpisFormNumber, [] { return new TFRozpis; });
}
