/*
 * Shows one player on two tabs: a career tree with goal totals, and personal data with photo,
 * memberships, transfers, injuries and a note. UkazHrace stores the player's code in Cislo and
 * leads to StrankyChange, which fills the visible tab from that code. The goals are computed
 * outside the window and only turned into items here, with a delegate that draws them in columns.
 * Edits of the second tab are held in table rows and in the ZPozn flag until losing focus,
 * switching tabs, deactivating or closing writes them, so pending edits have to be saved before
 * the tables move to another player.
 */
#include "ui/teams/Bodyhrac.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "domain/matches/SeznZap.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DoubleClick.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/Nastaveni.h"
#include "store/NastaveniTipu.h"
#include "ui/teams/HraliVTymu.h"
#include "ui/teams/OTym.h"
#include "ui/teams/Prestupy.h"
#include "ui/teams/Zraneni.h"
#include "platform/ui/WaitCursor.h"
#include "ui/web/WebWindows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString fKod = QStringLiteral("Kod");
const QString fNarozen = QStringLiteral("Narozen");
const QString fPoznamka = QStringLiteral("Poznamka");
// CastiRole holds the separate pieces of a row for the delegate to place in columns, and KodRole
// holds the node's code, which OtevriRadek passes on.
constexpr int CastiRole = TKresliKarieru::UzelRole + 1;
constexpr int KodRole = TKresliKarieru::UzelRole + 2;

QToolButton* prepinac(QWidget* parent, const char* jmeno, const QString& text, bool dole)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(jmeno));
    b->setText(text);
    b->setCheckable(true);
    b->setChecked(dole);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Builds an item with its whole subtree by recursion. The joined text serves the standard size
// hint, while the list under CastiRole is what gets drawn. The meaning of its positions depends on
// the kind: name and summary for a competition; date, round, teams, score and home team code for a
// match; plain and bold text otherwise. paint() and OtevriRadek() read these positions by number,
// so a change of order has to be made in all three places.
QStandardItem* polozka(const TUzelKariery& u)
{
    auto* it = new QStandardItem;
    it->setEditable(false);
    it->setData(int(u.druh), TKresliKarieru::UzelRole);
    it->setData(u.Kod, KodRole);
    switch (u.druh) {
    case TUzelKariery::Soutez:
        it->setText(u.Souhrn.isEmpty() ? u.Nazev : u.Nazev + QLatin1Char(' ') + u.Souhrn);
        it->setData(QStringList{u.Nazev, u.Souhrn}, CastiRole);
        break;
    case TUzelKariery::Zapas:
        it->setText(QStringList{u.Datum, u.Kolo, u.Tymy, u.Skore}.join(QLatin1Char(' ')));
        it->setData(QStringList{u.Datum, u.Kolo, u.Tymy, u.Skore, QString::number(u.KodDom)}, CastiRole);
        break;
    default:
        it->setText(u.Tucne.isEmpty() ? u.Text : u.Text + QLatin1Char(' ') + u.Tucne);
        it->setData(QStringList{u.Text, u.Tucne}, CastiRole);
        break;
    }
    for (const TUzelKariery& d : u.Deti)
        it->appendRow(polozka(d));
    return it;
}

}  // namespace

// ---- drawing the tree ------------------------------------------------------------------------

QSize TKresliKarieru::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    QFont f = option.font;
    // Part of each kind of row can be drawn bold, so the height follows the bold font plus 5
    // pixels of space.
    f.setBold(true);
    s.setHeight(std::max(s.height(), QFontMetrics(f).height() + 5));
    return s;
}

void TKresliKarieru::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int druh = index.data(UzelRole).toInt();
    const QStringList c = index.data(CastiRole).toStringList();
    const bool vybran = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    QFont normal = option.font;
    QFont tucne = option.font;
    tucne.setBold(true);
    p->save();
    // A competition is a coloured heading. Selected rows take the palette's highlight colours
    // instead of the configured ones.
    if (druh == TUzelKariery::Soutez) {
        p->fillRect(r, vybran ? option.palette.highlight().color() : zui::colorFromVcl(Ses().Colours.PNazevSouteze));
        p->setPen(vybran ? option.palette.highlightedText().color() : zui::colorFromVcl(Ses().Colours.NazevSouteze));
        p->setFont(tucne);
        const QFontMetrics fm(tucne);
        // The sample text reserves a fixed width for the summary on the right, so the summaries
        // line up below each other and the name is centred in what is left.
        const int w = fm.horizontalAdvance(QStringLiteral("123 Z  123 G  1234 A  123B"));
        p->drawText(QRect(r.left(), r.top(), std::max(0, r.width() - w), r.height()), Qt::AlignCenter,
                    c.value(0));
        p->drawText(QRect(r.right() - w, r.top(), w - 4, r.height()), Qt::AlignRight | Qt::AlignVCenter, c.value(1));
        p->restore();
        return;
    }
    // Other rows start 7 pixels further right and are 3 pixels shorter, which leaves a gap between
    // the lines.
    const QRect plocha(r.left() + 7, r.top(), r.width() - 7, r.height() - 3);
    p->fillRect(plocha, vybran ? option.palette.highlight().color() : option.palette.base().color());
    p->setPen(vybran ? option.palette.highlightedText().color() : option.palette.text().color());
    const int o = r.left() + 7;
    if (druh == TUzelKariery::Zapas) {
        const QFontMetrics fm(normal);
        // Widths are measured from sample texts in the current font, so the columns are the same
        // in each match row and follow a change of font.
        const int w1 = fm.horizontalAdvance(QStringLiteral("31.12.2000")) + 5;
        const int w2 = fm.horizontalAdvance(QStringLiteral("Osm. "));
        p->setFont(normal);
        p->drawText(QRect(o, r.top(), w1, plocha.height()), Qt::AlignRight | Qt::AlignVCenter, c.value(0));
        p->drawText(QRect(o + w1, r.top(), w2, plocha.height()), Qt::AlignRight | Qt::AlignVCenter, c.value(1));
        const int ws = fm.horizontalAdvance(QStringLiteral(" 888:888 "));
        p->setFont(tucne);
        // Teams get the space between the round and the score. With a row from 0 to 399 and widths
        // of 70, 30 and 60, the names start at 7 + 70 + 30 + 2 = 109, the score starts at 399 - 3
        // - 60 = 336, and 227 pixels remain. A row too narrow gives 0 and not a negative width.
        p->drawText(QRect(o + w1 + w2 + 2, r.top(), std::max(0, r.right() - 3 - ws - (o + w1 + w2 + 2)), plocha.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, c.value(2));
        p->setFont(normal);
        p->drawText(QRect(r.right() - 3 - ws, r.top(), ws, plocha.height()), Qt::AlignCenter, c.value(3));
        // A line above an expanded match that follows the lines of another match.
        const auto* tree = qobject_cast<const QTreeView*>(option.widget);
        if (tree && index.row() > 0 && tree->model()->hasChildren(index) && tree->isExpanded(index)) {
            // indexAbove is the row displayed just above, whatever its level, so it may be a goal
            // line of the previous match. Directly below a competition heading no line is needed.
            const QModelIndex nad = tree->indexAbove(index);
            if (nad.isValid() && nad.data(UzelRole).toInt() != TUzelKariery::Soutez) {
                p->setPen(Qt::black);
                p->drawLine(plocha.left(), r.top(), plocha.right(), r.top());
            }
        }
    } else {
        // Detail lines start 60 pixels inside the match, and their bold part, if there is one,
        // ends 35 pixels before the right edge.
        p->setFont(normal);
        p->drawText(QRect(o + 60, r.top(), std::max(0, r.right() - o - 60), plocha.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, c.value(0));
        if (!c.value(1).isEmpty()) {
            p->setFont(tucne);
            p->drawText(QRect(r.left(), r.top(), std::max(0, r.width() - 35), plocha.height()),
                        Qt::AlignRight | Qt::AlignVCenter, c.value(1));
        }
    }
    p->restore();
}

// ---- the window ------------------------------------------------------------------------------

TOHraci::TOHraci(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("OHraci"));
    setCaption(QStringLiteral("Informace o hráči"));
    resize(760, 560);
    zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    for (auto [t, jmeno] : {std::pair{&InfoHrac, "FOTKY"}, std::pair{&TabHrali, "HRALI"},
                            std::pair{&TabPrestupy, "Prestupy"}, std::pair{&TabZran, "Zraneni"},
                            std::pair{&TH, "HRACI"}}) {
        t->setDatabase(db);
        t->setTableName(QLatin1String(jmeno));
        t->setOwner(this);
    }
    // The row stores only the team code; the name with its country is looked up for display.
    TabHrali.addCalculatedField(QStringLiteral("TXTTym"), zdb::FieldType::Text, 35);
    TabHrali.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("TXTTym")).setString(TeamNameWithCountry(Ses(), t.field(QStringLiteral("KodTymu")).asInt()));
    };
    TabPrestupy.addCalculatedField(QStringLiteral("TXT"), zdb::FieldType::Text, 40);
    TabPrestupy.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("TXT")).setString(TeamName(Ses(), t.field(QStringLiteral("OdKod")).asInt()) + QStringLiteral(" -> ")
                                                 + TeamName(Ses(), t.field(QStringLiteral("KamKod")).asInt()));
    };
    TabZran.addCalculatedField(QStringLiteral("Text"), zdb::FieldType::Text, 200);
    TabZran.onCalcFields = [](zdb::Table& t) {
        QString s = Ses().Data ? Ses().Data->VratZran(t.field(QStringLiteral("Zraneni")).asInt()) : QString();
        // The general entry "Jiné" says nothing by itself, so the row's own description replaces
        // it, cut to the 200 characters the calculated field holds.
        if (s == QLatin1String("Jiné"))
            s = t.field(QStringLiteral("Popis")).asString().left(200);
        t.field(QStringLiteral("Text")).setString(s);
    };
    // Saving the details can bring a new birth date, whose year is also kept in the player's own
    // row.
    InfoHrac.afterPost = [this](zdb::Table&) { rokNarozeni(); };

    auto* l = new QVBoxLayout(this);
    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    l->addWidget(Stranky);
    vytvorBody();
    vytvorDalsi();
    // Adding the first tab already emits currentChanged. The connection therefore follows the
    // building of both pages, when the widgets StrankyChange touches exist.
    connect(Stranky, &QTabWidget::currentChanged, this, [this] { StrankyChange(); });
    nactiVlastnosti();
    FormCreate();
}

TOHraci::~TOHraci()
{
    // The child widgets still exist in this body, so their states can be read here for the last
    // time.
    ulozVlastnosti();
    // The registration is removed only when it belongs to this instance; another window registered
    // under the same number keeps its entry.
    if (ExistingForm(OHraciFormNumber) == this)
        OdznacFormular(OHraciFormNumber);
}

void TOHraci::vytvorBody()
{
    StrBody = new QWidget(Stranky);
    StrBody->setObjectName(QStringLiteral("StrBody"));
    Stranky->addTab(StrBody, QStringLiteral("Bramki, punkty"));
    auto* l = new QVBoxLayout(StrBody);
    auto* lista = new QHBoxLayout;
    JenBody = prepinac(StrBody, "JenBody", QStringLiteral("Tylko bramki"), true);
    IAsistence = prepinac(StrBody, "IAsistence", QStringLiteral("I asysty"), false);
    ZJedne = prepinac(StrBody, "ZJedne", QStringLiteral("Z jedne rozgrywki"), false);
    USebe = prepinac(StrBody, "USebe", QStringLiteral("U siebie"), false);
    Prehled = new QCheckBox(QStringLiteral("Przegląd"), StrBody);
    Prehled->setObjectName(QStringLiteral("Prehled"));
    Shape1 = new QToolButton(StrBody);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setText(QStringLiteral("+"));
    Shape1->setToolTip(QStringLiteral("Rozpakować wszystko"));
    Shape3 = new QToolButton(StrBody);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setText(QStringLiteral("-"));
    Shape3->setToolTip(QStringLiteral("Zapakować wszystko"));
    for (QWidget* w : std::initializer_list<QWidget*>{JenBody, IAsistence, ZJedne, USebe, Prehled, Shape1, Shape3})
        lista->addWidget(w);
    lista->addStretch(1);
    l->addLayout(lista);

    auto* h = new QSplitter(Qt::Horizontal, StrBody);
    // The stack holds the tree as page 0 and the overview grid as page 1. The order of the
    // addWidget calls below has to match the index used by the Prehled handler.
    auto* stoh = new QStackedWidget(h);
    TreeHrac = new QTreeView(stoh);
    TreeHrac->setObjectName(QStringLiteral("TreeHrac"));
    ModelHrac = new QStandardItemModel(TreeHrac);
    TreeHrac->setModel(ModelHrac);
    TreeHrac->setHeaderHidden(true);
    TreeHrac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeHrac->setItemDelegate(new TKresliKarieru(TreeHrac));
    // OtevriRadek expands and collapses rows itself on a double click. With the built-in behaviour
    // also active, the two toggles would cancel each other.
    TreeHrac->setExpandsOnDoubleClick(false);
    TreeHrac->installEventFilter(this);
    SSeznam = new StringGrid(stoh);
    SSeznam->setObjectName(QStringLiteral("SSeznam"));
    ApplyGridLook(*SSeznam);
    stoh->addWidget(TreeHrac);
    stoh->addWidget(SSeznam);
    auto* vpravo = new QWidget(h);
    auto* vl = new QVBoxLayout(vpravo);
    vl->setContentsMargins(0, 0, 0, 0);
    SCelkem = new QListWidget(vpravo);
    SCelkem->setObjectName(QStringLiteral("SCelkem"));
    SNejvice = new QListWidget(vpravo);
    SNejvice->setObjectName(QStringLiteral("SNejvice"));
    vl->addWidget(new QLabel(QStringLiteral("W sumie"), vpravo));
    vl->addWidget(SCelkem, 1);
    vl->addWidget(new QLabel(QStringLiteral("W jednym spotkaniu"), vpravo));
    vl->addWidget(SNejvice, 2);
    h->addWidget(stoh);
    h->addWidget(vpravo);
    h->setStretchFactor(0, 4);
    h->setStretchFactor(1, 1);
    l->addWidget(h, 1);

    connect(Prehled, &QCheckBox::toggled, stoh, [stoh](bool on) { stoh->setCurrentIndex(on ? 1 : 0); });
    connect(JenBody, &QToolButton::clicked, this, &TOHraci::JenBodyClick);
    // These buttons recalculate at once. Assists are not available while the result is limited to
    // one competition, so that button is disabled with ZJedne on. The clicked signal is used, so
    // setting the buttons from code starts no calculation.
    for (QToolButton* b : {IAsistence, ZJedne, USebe})
        connect(b, &QToolButton::clicked, this, [this] {
            IAsistence->setEnabled(!ZJedne->isChecked());
            SpoctiBodyHrace();
        });
    connect(Shape1, &QToolButton::clicked, this, &TOHraci::RozbalVse);
    connect(Shape3, &QToolButton::clicked, this, &TOHraci::ZabalVse);
    connect(TreeHrac, &QTreeView::doubleClicked, this, &TOHraci::OtevriRadek);
}

void TOHraci::vytvorDalsi()
{
    StrDalsi = new QWidget(Stranky);
    StrDalsi->setObjectName(QStringLiteral("StrDalsi"));
    Stranky->addTab(StrDalsi, QStringLiteral("Następne"));
    auto* l = new QVBoxLayout(StrDalsi);
    auto* svisle = new QSplitter(Qt::Vertical, StrDalsi);
    svisle->setObjectName(QStringLiteral("Rozdeleni"));
    auto* PH = new QWidget(svisle);
    PH->setObjectName(QStringLiteral("PH"));
    auto* hl = new QHBoxLayout(PH);

    // personal details and photo
    auto* osobni = new QVBoxLayout;
    auto* f = new QFormLayout;
    Narozen = new QDateEdit(PH);
    Narozen->setObjectName(QStringLiteral("Narozen"));
    Narozen->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    Narozen->setCalendarPopup(true);
    // QDateEdit shows the special text when its date equals the minimum, so 1.1.1800 stands for an
    // unknown birth date and appears blank.
    Narozen->setMinimumDate(QDate(1800, 1, 1));
    Narozen->setSpecialValueText(QStringLiteral(" "));
    MistoNar = new QLineEdit(PH);
    MistoNar->setObjectName(QStringLiteral("MistoNar"));
    MistoNar->setMaxLength(20);
    Vyska = new QSpinBox(PH);
    Vyska->setObjectName(QStringLiteral("Vyska"));
    Vaha = new QSpinBox(PH);
    Vaha->setObjectName(QStringLiteral("Vaha"));
    for (QSpinBox* s : {Vyska, Vaha})
        s->setRange(0, 300);
    f->addRow(QStringLiteral("Narozen"), Narozen);
    f->addRow(QStringLiteral("Gdzie"), MistoNar);
    f->addRow(QStringLiteral("Wysokość"), Vyska);
    f->addRow(QStringLiteral("Znaczenie"), Vaha);
    osobni->addLayout(f);
    Navigator = new zui::DBNavigator(PH);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setVisibleButtons({zui::DBNavigator::nbPost, zui::DBNavigator::nbCancel});
    osobni->addWidget(Navigator);
    auto* foto = new QGroupBox(QStringLiteral("Fotografia"), PH);
    auto* fl = new QVBoxLayout(foto);
    Fotka = new QLabel(foto);
    Fotka->setObjectName(QStringLiteral("Fotka"));
    Fotka->setFixedSize(120, 150);
    Fotka->setFrameShape(QFrame::Panel);
    Fotka->setAlignment(Qt::AlignCenter);
    fl->addWidget(Fotka);
    auto* fb = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Wczytaj"), foto);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    SpeedButton1 = new QToolButton(foto);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("X"));
    SpeedButton1->setToolTip(QStringLiteral("Usuń"));
    fb->addWidget(BitBtn3);
    fb->addWidget(SpeedButton1);
    fl->addLayout(fb);
    osobni->addWidget(foto);
    TlInt = new QPushButton(QStringLiteral("Internet"), PH);
    TlInt->setObjectName(QStringLiteral("TlInt"));
    osobni->addWidget(TlInt);
    osobni->addStretch(1);
    hl->addLayout(osobni);

    // memberships, transfers, injuries
    auto* seznamy = new QVBoxLayout;
    DBZapsan = new DataGrid(PH);
    DBZapsan->setObjectName(QStringLiteral("DBZapsan"));
    DBZapsan->setColumns({{QStringLiteral("TXTTym"), QStringLiteral("Zespół"), 210, Qt::AlignLeft, true, true, {}},
                          {QStringLiteral("Kdy"), QStringLiteral("Od"), 75, Qt::AlignLeft, true, false, {}},
                          {QStringLiteral("DoKdy"), QStringLiteral("Do"), 75, Qt::AlignLeft, true, false, {}}});
    DBPrestupy = new DataGrid(PH);
    DBPrestupy->setObjectName(QStringLiteral("DBPrestupy"));
    DBPrestupy->setColumns({{QStringLiteral("TXT"), QString(' '), 240, Qt::AlignLeft, true, true, {}},
                            {QStringLiteral("Zapsano"), QStringLiteral("Kiedy"), 75, Qt::AlignLeft, true, false, {}},
                            {QStringLiteral("Hostovani"), QStringLiteral("Hst"), 30, Qt::AlignCenter, true, false, {}},
                            {QStringLiteral("NaRoku"), QStringLiteral("Let"), 30, Qt::AlignRight, true, false, {}},
                            {QStringLiteral("ZaKolik"), QStringLiteral("Cena"), 60, Qt::AlignRight, true, false, {}}});
    MrZran = new DataGrid(PH);
    MrZran->setObjectName(QStringLiteral("MrZran"));
    MrZran->setColumns({{QStringLiteral("OdKdy"), QStringLiteral("Od"), 75, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("DoKdy"), QStringLiteral("Do"), 75, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Text"), QStringLiteral("Popis"), 140, Qt::AlignLeft, true, true, {}}});
    for (DataGrid* g : {DBZapsan, DBPrestupy, MrZran})
        ApplyDBGridLook(*g);
    DBZapsan->setEditable(true);
    DBPrestupy->setEditable(true);
    DBZapsan->setTable(&TabHrali);
    DBPrestupy->setTable(&TabPrestupy);
    MrZran->setTable(&TabZran);
    MrZran->setRowSelect(true);
    DBZapsan->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (cell.state.fixed)
            return;
        // Raw columns 1 and 2 are Kdy and DoKdy in the order given to setColumns above; moving the
        // columns requires changing these numbers as well. The bold font depends on these two
        // dates and today's date.
        const double kdy = ztext::parseDate(DBZapsan->rawText(1, row), 0);
        const double doKdy = ztext::parseDate(DBZapsan->rawText(2, row), 0);
        if (ClenstviTucne(kdy, doKdy, Today()))
            cell.font.setBold(true);
        (void)col;
    };
    MrZran->onDblClickCell = [this](int row, int) {
        // A double click on the header has no record behind it and is ignored.
        if (row >= MrZran->gridRowOffset())
            EditujZraneni();
    };
    seznamy->addWidget(new QLabel(QStringLiteral("Notatki w składzie"), PH));
    seznamy->addWidget(DBZapsan, 1);
    seznamy->addWidget(new QLabel(QStringLiteral("Transfery"), PH));
    seznamy->addWidget(DBPrestupy, 1);
    seznamy->addWidget(new QLabel(QStringLiteral("Kontuzje"), PH));
    seznamy->addWidget(MrZran, 1);
    auto* zb = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Nowe"), PH);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Edytować"), PH);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    TlSmaz = new QPushButton(QStringLiteral("Usuń"), PH);
    TlSmaz->setObjectName(QStringLiteral("TlSmaz"));
    for (QPushButton* b : {BitBtn1, BitBtn2, TlSmaz}) {
        b->setAutoDefault(false);
        zb->addWidget(b);
    }
    zb->addStretch(1);
    seznamy->addLayout(zb);
    hl->addLayout(seznamy, 1);

    auto* PPozn = new QWidget(svisle);
    PPozn->setObjectName(QStringLiteral("PPozn"));
    auto* pl = new QVBoxLayout(PPozn);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(new QLabel(QStringLiteral("Notatka"), PPozn));
    DBMemo1 = new QPlainTextEdit(PPozn);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The note is not bound to a table. The filter notices typing and loss of focus, and
    // UlozPoznamku() does the writing.
    DBMemo1->installEventFilter(this);
    pl->addWidget(DBMemo1);
    svisle->addWidget(PH);
    svisle->addWidget(PPozn);
    svisle->setStretchFactor(0, 3);
    svisle->setStretchFactor(1, 1);
    l->addWidget(svisle);

    // The navigator and the four field editors share this source over InfoHrac, so a notify()
    // after the table has moved refreshes them together, and the photo with them.
    DSInfo = new zui::DataSource(&InfoHrac, this);
    Navigator->setDataSource(DSInfo);
    auto* datum = new zui::DBDateBinder(DSInfo, fNarozen, Narozen);
    // The year is passed on as soon as the date changes, without waiting for the details to be
    // posted.
    datum->onChange = [this] { rokNarozeni(); };
    new zui::DBEditBinder(DSInfo, QStringLiteral("MistoNar"), MistoNar);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Vyska"), Vyska);
    new zui::DBSpinBinder(DSInfo, QStringLiteral("Vaha"), Vaha);
    connect(DSInfo, &zui::DataSource::changed, this, &TOHraci::zobrazFotku);

    connect(BitBtn3, &QPushButton::clicked, this, &TOHraci::BitBtn3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TOHraci::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TOHraci::NoveZraneni);
    connect(BitBtn2, &QPushButton::clicked, this, &TOHraci::EditujZraneni);
    connect(TlSmaz, &QPushButton::clicked, this, &TOHraci::TlSmazClick);
    connect(TlInt, &QPushButton::clicked, this, &TOHraci::TlIntClick);
}

QString TOHraci::jmenoHrace() const
{
    // Empty when no database is open or no player is chosen yet.
    return Ses().Data && Cislo > 0 ? Ses().Data->VratHrace(Cislo, true) : QString();
}

// ---- pages ---------------------------------------------------------------------------------

void TOHraci::UkazHrace(int Kod, bool Statistika)
{
    // The code has to be set before the page changes, because StrankyChange reads it.
    Cislo = Kod;
    // Each player starts without the limit to one competition, so the assists button is enabled
    // again to match.
    ZJedne->setChecked(false);
    IAsistence->setEnabled(true);
    QWidget* stranka = Statistika ? StrBody : StrDalsi;
    // QTabWidget emits nothing when the wanted page is already current, so in that case the
    // refresh is called directly.
    if (Stranky->currentWidget() != stranka)
        Stranky->setCurrentWidget(stranka);   // runs StrankyChange
    else
        StrankyChange();
    Show();
}

void TOHraci::StrankyChange()
{
    // A pending note must be written first, since nastavDalsi() replaces the editor's text and
    // clears the flag.
    UlozPoznamku();
    if (Stranky->currentWidget() == StrDalsi) {
        nastavDalsi();
    } else if (Cislo != Minuly) {
        SpoctiBodyHrace();
        Minuly = Cislo;
    }
}

void TOHraci::nastavDalsi()
{
    if (!Ses().Data || Cislo <= 0)
        return;
    setCaption(jmenoHrace());
    try {
        // Transfers, details and the remaining tables are read in separate try blocks, so an error
        // in one group leaves the others to load.
        if (!TabPrestupy.active())
            TabPrestupy.open();
        // The same player in both bounds and the widest dates select his transfers, ordered by
        // date.
        TabPrestupy.setRange({Cislo, EarliestDate}, {Cislo, LatestDate});
        TabPrestupy.first();
    } catch (const zdb::DbError&) {
    }
    DBPrestupy->refresh();
    try {
        // Unsaved details belong to the row the table stands on, so they are posted before findKey
        // moves it.
        ulozInfo();
        if (!InfoHrac.active())
            InfoHrac.open();
        // A player without a details row gets an empty one, so the bound editors and the photo
        // have a record to write to.
        if (!InfoHrac.findKey({Cislo})) {
            InfoHrac.append();
            InfoHrac.field(fKod).setInt(Cislo);
            if (!InfoHrac.post())
                InfoHrac.cancel();
        }
    } catch (const zdb::DbError&) {
        if (InfoHrac.editing())
            InfoHrac.cancel();
    }
    // The move was made directly on the table, so the bound widgets have to be told to reread it.
    DSInfo->notify();
    try {
        // memberships (NactiSoupiskyHrace)
        if (!TabHrali.active())
            TabHrali.open();
        TabHrali.setIndexName(QStringLiteral("IHrac"));
        TabHrali.setRange({Cislo}, {Cislo, LatestDate});
        TabHrali.first();
        // injuries (NactiZraneniHrace), from the last
        if (!TabZran.active())
            TabZran.open();
        TabZran.setRange({Cislo, EarliestDate}, {Cislo, LatestDate});
        // Starts on the last row of the range, so the most recent injury is the current one.
        TabZran.last();
        if (!TH.active())
            TH.open();
        TH.setIndexName(QStringLiteral("IKod"));
        TH.findKey({Cislo});
    } catch (const zdb::DbError&) {
    }
    DBZapsan->refresh();
    MrZran->refresh();
    {
        QSignalBlocker b(DBMemo1);
        // The code is compared because a failed search or open can leave TH without this player's
        // row. The note then stays empty, and a note of some other player is not shown.
        DBMemo1->setPlainText(TH.active() && TH.hasRow() && TH.field(fKod).asInt() == Cislo
                                  ? TH.field(fPoznamka).asString() : QString());
    }
    ZPozn = false;
}

void TOHraci::UlozPoznamku()
{
    // ZPozn says that the editor was typed into; without it there is nothing to write.
    if (!ZPozn)
        return;
    try {
        // The note is written only when the player's row is the current one, so text cannot land
        // in another player's record. If the post is refused or an error is raised, ZPozn stays
        // set and the next call tries again.
        if (TH.active() && TH.hasRow() && TH.field(fKod).asInt() == Cislo) {
            if (!TH.editing())
                TH.edit();
            TH.field(fPoznamka).setString(DBMemo1->toPlainText());
            if (!TH.post()) {
                TH.cancel();
                return;
            }
        }
        ZPozn = false;
    } catch (const zdb::DbError&) {
        if (TH.editing())
            TH.cancel();
    }
}

// The year of a birth date from 1911 on goes to the player's row.
void TOHraci::rokNarozeni()
{
    try {
        // The field name is the same in both tables but the content differs: InfoHrac holds a day
        // number, TH a bare year. A birth date of 14.5.1988 stores 1988, while one of 3.2.1905 or
        // a null date leaves the year in TH as it was.
        if (!InfoHrac.active() || !InfoHrac.hasRow() || InfoHrac.field(fNarozen).isNull())
            return;
        const QDate d = ztext::dayToDate(InfoHrac.field(fNarozen).asFloat());
        if (!d.isValid() || d.year() < 1911)
            return;
        // Checked as in UlozPoznamku, because this also runs from hooks that can fire while TH
        // stands on another row or is closed.
        if (!TH.active() || !TH.hasRow() || TH.field(fKod).asInt() != Cislo)
            return;
        if (!TH.editing())
            TH.edit();
        TH.field(fNarozen).setInt(d.year());
        if (!TH.post())
            TH.cancel();
    } catch (const zdb::DbError&) {
        if (TH.editing())
            TH.cancel();
    }
}

void TOHraci::ulozInfo()
{
    try {
        // Details that cannot be posted are given up, since a table left in edit state would hold
        // up the move to another player or the closing.
        if (InfoHrac.editing() && !InfoHrac.post())
            InfoHrac.cancel();
    } catch (const zdb::DbError&) {
        InfoHrac.cancel();
    }
}

void TOHraci::zobrazFotku()
{
    QPixmap p;
    // Missing or unreadable picture data leaves the pixmap null, and that clears the frame.
    if (InfoHrac.active() && InfoHrac.hasRow())
        p.loadFromData(InfoHrac.field(QStringLiteral("Fotka")).asBytes());
    // The picture is scaled to the label less 4 pixels each way for the frame. The 120 by 150
    // label gives 116 by 146, so a square photo of 600 pixels becomes 116 by 116.
    Fotka->setPixmap(p.isNull() ? QPixmap()
                                : p.scaled(Fotka->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TOHraci::NactiFotku(const QString& soubor)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The bytes go into the record as read from the file; they are decoded only when zobrazFotku()
    // draws them.
    const QByteArray data = f.readAll();
    try {
        // startEdit() puts the record into edit state through the source. When it refuses, nothing
        // has been changed yet and the method can simply return.
        if (!DSInfo->startEdit())
            return false;
        InfoHrac.field(QStringLiteral("Fotka")).setBytes(data);
        if (!InfoHrac.post())
            InfoHrac.cancel();
    } catch (const zdb::DbError&) {
        InfoHrac.cancel();
        return false;
    }
    DSInfo->notify();
    return true;
}

void TOHraci::BitBtn3Click()
{
    const QString soubor = OpenFileDialog(QString(), QString(), QStringLiteral("Pliki BMP|*.BMP"));
    if (!soubor.isEmpty())
        NactiFotku(soubor);
}

void TOHraci::SpeedButton1Click()
{
    try {
        if (!DSInfo->startEdit())
            return;
        InfoHrac.field(QStringLiteral("Fotka")).setNull();
        if (!InfoHrac.post())
            InfoHrac.cancel();
    } catch (const zdb::DbError&) {
        InfoHrac.cancel();
    }
    // Notifying the source runs zobrazFotku(), which then finds no picture and empties the frame.
    DSInfo->notify();
}

// ---- injuries --------------------------------------------------------------------------------

void TOHraci::NoveZraneni()
{
    if (!TabZran.active() || Cislo <= 0)
        return;
    try {
        // The row stays in insert state and is handed to the editor like that. The player's code
        // is set at once, because the range of the injury grid is keyed by it.
        TabZran.append();
        TabZran.field(QStringLiteral("Hrac")).setInt(Cislo);
    } catch (const zdb::DbError&) {
        return;
    }
    EditujZraneni();
}

void TOHraci::EditujZraneni()
{
    // A freshly appended row counts through editing(), even if the table has no other row.
    if (!TabZran.active() || (!TabZran.hasRow() && !TabZran.editing()))
        return;
    TFZraneni editor(&TabZran, this);
    editor.ShowModal();
    // The editor works on the same table, so a row still in edit state after the dialog was not
    // confirmed and is dropped. For a new injury this removes the appended row again.
    if (TabZran.editing())
        TabZran.cancel();
    MrZran->refresh();
}

void TOHraci::TlSmazClick()
{
    if (!TabZran.active() || TabZran.isEmpty())
        return;
    // The deletion acts on the grid's current record, so the question comes before anything is
    // touched.
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat informace o tomto zranění?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    try {
        TabZran.remove();
    } catch (const zdb::DbError&) {
    }
    MrZran->refresh();
}

void TOHraci::TlIntClick()
{
    // The links window is reached through its interface, which is not a widget type, so it is cast
    // back to QWidget to be shown. The fields have to be filled before Zobraz() uses them.
    auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow());
    if (!o)
        return;
    o->Co = 3;
    o->Kod = Cislo;
    o->Titul = jmenoHrace();
    o->Zobraz(false);
    if (auto* w = dynamic_cast<QWidget*>(o))
        w->show();
}

// ---- the goals page --------------------------------------------------------------------------

TBodyNastaveni TOHraci::nastaveni() const
{
    TBodyNastaveni n;
    n.Hrac = Cislo;
    n.JenBody = JenBody->isChecked();
    n.IAsistence = IAsistence->isChecked();
    n.ZJedne = ZJedne->isChecked();
    n.USebe = USebe->isChecked();
    // The current competition is passed even when ZJedne is off, since the sport follows from it.
    // Without a competition the sport is 0.
    n.Soutez = AktualniSoutez();
    n.Sport = n.Soutez > 0 ? CompetitionSport(Ses(), n.Soutez) : 0;
    n.Doba = Ses().CurrentPartMinutes;
    double od = 0, d = 0;
    // The starting date is set only for the limit to one competition and only when that season has
    // a known period; otherwise PrvniDatum keeps its default.
    if (n.ZJedne && ObdobiAktualniSouteze(od, d))
        n.PrvniDatum = od;
    return n;
}

void TOHraci::JenBodyClick()
{
    // Assists and the limit to one competition exclude each other, so the assists button is
    // released before the button is disabled and the result computed.
    if (ZJedne->isChecked() && IAsistence->isChecked())
        IAsistence->setChecked(false);
    IAsistence->setEnabled(!ZJedne->isChecked());
    SpoctiBodyHrace();
}

void TOHraci::SpoctiBodyHrace()
{
    SetWaitCursor();
    TreeHrac->hide();
    // The leading :: calls the free function that does the calculation; without it the name would
    // mean this method and call itself with the wrong arguments. The tree stays hidden while it is
    // refilled and expanded, which avoids repeated redrawing.
    body_ = ::SpoctiBodyHrace(Ses(), nastaveni());
    zobrazBody();
    if (!body_.Titulek.isEmpty())
        setCaption(body_.Titulek);
    TreeHrac->show();
    // A new result opens on the tree; unchecking the box switches the stack back to it.
    Prehled->setChecked(false);
    SetDefaultCursor();
}

void TOHraci::zobrazBody()
{
    ModelHrac->clear();
    for (const TUzelKariery& u : body_.Strom)
        ModelHrac->appendRow(polozka(u));
    // The first overview row is the header and decides the number of columns.
    const int sloupcu = body_.Prehled.empty() ? 0 : int(body_.Prehled.front().size());
    SSeznam->setColCount(sloupcu);
    // At least two rows are kept, so one remains under the fixed header: an empty overview gives 0
    // columns and 2 rows.
    SSeznam->setRowCount(std::max<int>(2, int(body_.Prehled.size())));
    SSeznam->setFixedRows(1);
    for (int r = 0; r < int(body_.Prehled.size()); ++r)
        SSeznam->setRowTexts(r, body_.Prehled[r]);
    for (int c = 2; c < sloupcu; ++c)
        SSeznam->setColumnWidth(c, 24);
    SCelkem->clear();
    SCelkem->addItems(body_.Celkem);
    SNejvice->clear();
    SNejvice->addItems(body_.Nejvice);
    RozbalPosledni();
}

void TOHraci::RozbalPosledni()
{
    const int n = ModelHrac->rowCount();
    if (n == 0)
        return;
    // The tree's last node.
    QModelIndex posledni = ModelHrac->index(n - 1, 0);
    // Follows the last child at each level, so it ends for instance on the last goal of the last
    // match of the last competition.
    while (ModelHrac->rowCount(posledni) > 0)
        posledni = ModelHrac->index(ModelHrac->rowCount(posledni) - 1, 0, posledni);
    const QModelIndex rodic = posledni.parent();
    if (rodic.isValid()) {
        TreeHrac->expand(rodic);
        // When the parent is not the very first node, the row shown above it is opened too, so the
        // end of the career does not appear with a single open branch.
        if (rodic != ModelHrac->index(0, 0)) {
            const QModelIndex pred = TreeHrac->indexAbove(rodic);
            if (pred.isValid())
                TreeHrac->expand(pred);
        }
    }
    // The last node is made visible, as selecting it does.
    for (QModelIndex a = rodic; a.isValid(); a = a.parent())
        TreeHrac->expand(a);
    QModelIndex i = posledni;
    // Goes up from the last node over at most 20 displayed rows and opens the closed ones. Opening
    // a row adds lines below it, so the next step still leads to the row above, and the walk
    // passes over the new children.
    for (int k = 0; k < 20 && i.isValid(); ++k) {
        if (ModelHrac->hasChildren(i) && !TreeHrac->isExpanded(i))
            TreeHrac->expand(i);
        i = TreeHrac->indexAbove(i);
    }
    // Passing through the first row makes the second call a real change of the current row, even
    // if the last one was current already.
    TreeHrac->setCurrentIndex(ModelHrac->index(0, 0));
    TreeHrac->setCurrentIndex(posledni);
}

void TOHraci::RozbalVse()
{
    TreeHrac->expandAll();
}

void TOHraci::ZabalVse()
{
    TreeHrac->collapseAll();
    // The end of the career is opened again, so collapsing does not leave the tree at bare
    // headings.
    RozbalPosledni();
}

void TOHraci::OtevriRadek(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // A row with children only opens or closes; the odds are reached from the lines inside a
    // match.
    if (ModelHrac->hasChildren(index)) {
        TreeHrac->setExpanded(index, !TreeHrac->isExpanded(index));
        return;
    }
    const int druh = index.data(TKresliKarieru::UzelRole).toInt();
    if (druh != TUzelKariery::Gol && druh != TUzelKariery::Start)
        return;
    // Part 4 of the parent match is the home team code, which the goal line itself does not carry.
    // A parent with fewer parts gives an empty string and so 0.
    const int dom = index.parent().data(CastiRole).toStringList().value(4).toInt();
    ShowMatchOdds(Ses(), index.data(KodRole).toInt(), dom);
}

// ---- life cycle ------------------------------------------------------------------------------

void TOHraci::FormShow()
{
    try {
        if (!TabZran.active())
            TabZran.open();
    } catch (const zdb::DbError&) {
    }
    EnsureMatchEntryForm();
}

void TOHraci::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    TSezonaSeznamu s;
    // The session's tipping settings and match format are set for the current season before the
    // page below is filled. Without a season they stay as they were.
    if (NactiSezonuSeznamu(Ses(), AktualniSoutez(), s)) {
        NactiNastaveniTipu(Ses(), s.KodSport, s.Tipovani);
        DecodeMatchFormat(Ses(), s.JeKval);
    }
    // On return to the goals page an unchanged player is not recalculated; the details page is
    // read again.
    if (Stranky->currentWidget() == StrBody) {
        if (Cislo != Minuly) {
            SpoctiBodyHrace();
            Minuly = Cislo;
        }
    } else {
        StrankyChange();
    }
}

void TOHraci::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // The event comes both when the window gains and when it loses activation. Only the loss
    // counts here, and only while the window is visible, so edits are saved before the user works
    // in another window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        UlozPoznamku();
        ulozInfo();
        if (Ses().Data)
            Ses().Data->SaveDataInForm(this);
    }
}

bool TOHraci::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBMemo1) {
        // Any key marks the note as changed, even an arrow key; the worst result is saving the
        // same text once more. The event is passed on, so the editor still handles it.
        if (event->type() == QEvent::KeyPress)
            ZPozn = true;
        else if (event->type() == QEvent::FocusOut)
            UlozPoznamku();
    } else if (watched == TreeHrac && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter does what a double click does, and true keeps the tree from handling the key
        // again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OtevriRadek(TreeHrac->currentIndex());
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TOHraci::FormClose(TCloseAction& action)
{
    // Both saves need open tables, so they come before CloseFormTables.
    UlozPoznamku();
    ulozInfo();
    CloseFormTables(Ses(), this, {&InfoHrac, &TabHrali, &TabPrestupy, &TabZran, &TH});
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void TOHraci::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    const QString s = objectName();
    // Without a stored value goals only is on and the other three are off, as in vytvorBody().
    // setChecked() emits no clicked, so restoring the buttons starts no calculation.
    JenBody->setChecked(ini.readBool(s, QStringLiteral("JenBody.Down"), true));
    IAsistence->setChecked(ini.readBool(s, QStringLiteral("IAsistence.Down"), false));
    ZJedne->setChecked(ini.readBool(s, QStringLiteral("ZJedne.Down"), false));
    USebe->setChecked(ini.readBool(s, QStringLiteral("USebe.Down"), false));
    IAsistence->setEnabled(!ZJedne->isChecked());
    if (auto* sp = findChild<QSplitter*>(QStringLiteral("Rozdeleni"))) {
        const int ph = ini.readInteger(s, QStringLiteral("PH.Height"), 0);
        const int pp = ini.readInteger(s, QStringLiteral("PPozn.Height"), 0);
        // The heights are applied only when both are positive, so a first start without stored
        // values keeps the layout's own proportions.
        if (ph > 0 && pp > 0)
            sp->setSizes({ph, pp});
    }
}

void TOHraci::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    const QString s = objectName();
    ini.writeBool(s, QStringLiteral("JenBody.Down"), JenBody->isChecked());
    ini.writeBool(s, QStringLiteral("IAsistence.Down"), IAsistence->isChecked());
    ini.writeBool(s, QStringLiteral("ZJedne.Down"), ZJedne->isChecked());
    ini.writeBool(s, QStringLiteral("USebe.Down"), USebe->isChecked());
    if (auto* sp = findChild<QSplitter*>(QStringLiteral("Rozdeleni"))) {
        const QList<int> v = sp->sizes();
        // A pane of size 0 is collapsed or not laid out yet. Such sizes are not written, because
        // nactiVlastnosti() would ignore them.
        if (v.size() == 2 && v[0] > 0 && v[1] > 0) {
            ini.writeInteger(s, QStringLiteral("PH.Height"), v[0]);
            ini.writeInteger(s, QStringLiteral("PPozn.Height"), v[1]);
        }
    }
}

void RegisterOHraci()
{
    RegisterFormFactory(OHraciFormNumber, [] { return new TOHraci; });
    // The team and transfer windows open a player through these hooks and do not need to know this
    // class. The first passes on which page is wanted, the second always asks for the details
    // page. EnsureFormAs supplies the window, and a null result makes the call do nothing.
    TOTymu::OtevriHrace = [](int Kod, bool Statistika) {
        if (auto* o = EnsureFormAs<TOHraci>(OHraciFormNumber))
            o->UkazHrace(Kod, Statistika);
    };
    TPrestupyHracu::OtevriHrace = [](int Hrac) {
        if (auto* o = EnsureFormAs<TOHraci>(OHraciFormNumber))
            o->UkazHrace(Hrac, false);
    };
}
