/*
 * Shows the odds of one match in a grid and lets them be added, typed over, saved and deleted.
 * NactiZapas is the centre: it turns the switches into a query, fills the rows and their hidden
 * objects, and the colouring, painting, sorting and row commands then work from those objects.
 * Typed odds live only in the grid until BitBtn3Click stores them, and a reload replaces the rows.
 * One class serves four registry numbers, with cislo_ deciding the object name, the settings used
 * for the position and what is kept between runs. Columns map to tips through tipSloupce, because
 * their order depends on a setting.
 */
#include "ui/odds/ViceKursu.h"
#include "ui/common/ObnovaOken.h"

#include "domain/odds/ViceKursuPrikazy.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/odds/DoplnkoveKursy.h"
#include "ui/odds/TypKursu.h"
#include "ui/odds/VyberKancl.h"
#include "store/Changes.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Kept from one run to the next (not by the home and away windows).
const QStringList UlozeneVlastnosti = {
    QStringLiteral("VseKur.Checked"),   QStringLiteral("KonKur.Checked"),  QStringLiteral("KurTyp.Checked"),
    QStringLiteral("MOdkazy.Checked"),  QStringLiteral("ZAnal.Down"),      QStringLiteral("ZKurs.Down"),
    QStringLiteral("ZVysl.Down"),       QStringLiteral("Kurz12.Checked"),  QStringLiteral("ZDvojTipy.Checked"),
    QStringLiteral("MKarty.Checked"),   QStringLiteral("CBVse.Checked"),   QStringLiteral("MOddelit.Checked")};
// Key of the odds type held in the dynamic property of Dole. It is read and written beside the
// list above, not through it.
const QString DoleTagKlic = QStringLiteral("Dole.Tag");

const QColor FocusColor(0xA5, 0xB9, 0xD9);   // $D9B9A5

// Tip codes run from 1 to 6, so 2 gives "10" and 6 gives "12". Index 0 only fills the table, and a
// code outside the range gives an empty text.
QString tipText(int tip)
{
    static const char* texty[7] = {"", "1", "10", "0", "02", "2", "12"};
    return tip >= 1 && tip <= 6 ? QString::fromLatin1(texty[tip]) : QString();
}

// The inverse of tipText: "02" gives 4. A text that is no tip, the empty one included, gives 0.
int tipOfText(const QString& t)
{
    for (int i = 1; i <= 6; ++i) {
        if (tipText(i) == t)
            return i;
    }
    return 0;
}

// The name is also the ini section used by nactiVlastnosti and ulozVlastnosti, so renaming a
// window here loses its saved switches.
QString objectNameOf(int cislo)
{
    switch (cislo) {
    case JednaKancelarFormNumber: return QStringLiteral("FViceKursuJedna");
    case ViceKursuDomaciFormNumber: return QStringLiteral("FViceKursuDomaci");
    case ViceKursuHosteFormNumber: return QStringLiteral("FViceKursuHoste");
    default: return QStringLiteral("FViceKursu");
    }
}

// Stores the new action in the member passed as `a` and also returns it, so that the constructor
// can put it straight into the exclusive group.
QAction* polozka(QMenu* menu, QAction*& a, const char* name, const QString& caption, bool checkable, bool checked)
{
    a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

}  // namespace

// The order matters: FormCreate touches BNahore, SeznamK's window and MOdkazy, so the widgets and
// the menu must exist before it. The stored switches are loaded after that, and TedTyp and the
// headings come last because they depend on what was loaded.
TFViceKursu::TFViceKursu(int cislo, QWidget* parent) : TForm(parent), cislo_(cislo)
{
    setObjectName(objectNameOf(cislo));
    setCaption(QStringLiteral("Kursy na mecz"));
    resize(520, 260);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);

    vytvorSestavu();
    // Odds or the match written anywhere: the match shown is read anew while the window is shown,
    // unless odds are being typed into its grid.
    ObnovujPoZmenach(this, ZmenaKurzu | ZmenaZapasu, [this](int) {
        // Focus on the grid itself does not count as typing; only a focused child widget of the
        // grid, such as a cell editor, holds the reload back. Without this test a change elsewhere
        // would replace the rows under the cursor and lose the typed text.
        QWidget* f = QApplication::focusWidget();
        const bool pise = f && f != SeznamK && SeznamK->isAncestorOf(f);
        if (isVisible() && Zapas > 0 && !pise)
            NactiZapas(Zapas, JakyTym);
    });

    PanKur = new QFrame(this);
    PanKur->setObjectName(QStringLiteral("PanKur"));
    auto* kurLay = new QVBoxLayout(PanKur);
    kurLay->setContentsMargins(0, 0, 0, 0);
    SeznamK = new StringGrid(PanKur);
    SeznamK->setObjectName(QStringLiteral("SeznamK"));
    SeznamK->setColCount(8);
    SeznamK->setRowCount(2);
    SeznamK->setFixedRows(1);
    SeznamK->setFixedCols(1);
    SeznamK->setEditable(true);
    SeznamK->setColWidth(0, 190);
    SeznamK->setColumnFitsText(0);
    SeznamK->setStretchColumn(0);
    // The six odds columns are as wide as the sample text in the current font plus 10 pixels;
    // column 0 takes up the remaining width.
    for (int c = 1; c <= 6; ++c)
        SeznamK->setColWidth(c, fontMetrics().horizontalAdvance(QStringLiteral("+112,59")) + 10);
    // Column 7 carries the marks that kresliBunku turns into arrows, one character per tip. It is
    // data for the painter and stays hidden; viditelnostSloupcu hides it again after each load.
    SeznamK->hideColumn(7);
    ApplyGridLook(*SeznamK);
    kurLay->addWidget(SeznamK);
    lay->addWidget(PanKur, 1);
    vytvorAnalyzu();

    // Under the grid: manual entry and the grid's commands; at the bottom: the switches.
    PPodKur = new QFrame(this);
    PPodKur->setObjectName(QStringLiteral("PPodKur"));
    auto* podLay = new QHBoxLayout(PPodKur);
    podLay->setContentsMargins(2, 2, 2, 2);
    Dole = new QFrame(this);
    Dole->setObjectName(QStringLiteral("Dole"));
    // Must come before nactiVlastnosti, which uses the current tag as the default when the ini has
    // no value.
    setDoleTag(1);
    auto* doleLay = new QHBoxLayout(Dole);
    doleLay->setContentsMargins(2, 1, 2, 1);
    auto tlacitko = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QPushButton(text, PPodKur);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        b->setFixedWidth(qMax(28, b->fontMetrics().horizontalAdvance(text) + 16));
        podLay->addWidget(b);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("+"), QStringLiteral("Nowy kurs"));
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("Zapisz"), QStringLiteral("Zapisz kursy"));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("−"), QStringLiteral("Usuń kurs"));
    tlacitko(SpecK, "SpecK", QStringLiteral("S"), QStringLiteral("Kursy specjalne"));
    tlacitko(SpeedButton1, "SpeedButton1", QStringLiteral("Tiket"), QStringLiteral("Vloží vybraný tip na tiket"));
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("Sp."), QStringLiteral("Spółki bukmacherskie"));
    tlacitko(BM, "BM", QStringLiteral("M"), QString());
    CBVse = new QCheckBox(QStringLiteral("Wsz."), PPodKur);
    CBVse->setObjectName(QStringLiteral("CBVse"));
    podLay->addWidget(CBVse);
    podLay->addStretch(1);
    doleLay->addStretch(1);
    BNahore = new QToolButton(Dole);
    BNahore->setObjectName(QStringLiteral("BNahore"));
    BNahore->setText(QStringLiteral("^"));
    BNahore->setToolTip(QStringLiteral("Pokaz"));
    BNahore->setCheckable(true);
    doleLay->addWidget(BNahore);
    lay->addWidget(PPodKur);
    lay->addWidget(Dole);

    PMenu = new QMenu(this);
    PMenu->setObjectName(QStringLiteral("PMenu"));
    // An action group is exclusive by default, so ticking one of the three filters clears the
    // other two. NactiZapas relies on this when it derives a single filter from them.
    auto* skupina = new QActionGroup(this);
    skupina->addAction(polozka(PMenu, VseKur, "VseKur", QStringLiteral("Wszystkie kursy"), true, true));
    skupina->addAction(polozka(PMenu, KonKur, "KonKur", QStringLiteral("Tylko kursy na wynik końcowy"), true, false));
    skupina->addAction(polozka(PMenu, KurTyp, "KurTyp", QStringLiteral("Tylko takie kursy"), true, false));
    PMenu->addSeparator();
    polozka(PMenu, MJedna, "MJedna", QStringLiteral("Kursy wybranej spółki bukmacherskiej"), false, false);
    polozka(PMenu, MVsechny, "MVsechny", QStringLiteral("Kursy všech kanceláří"), false, false);
    polozka(PMenu, Otevtwebkancele1, "Otevtwebkancele1", QStringLiteral("Otevřít web kanceláře"), false, false);
    polozka(PMenu, MOdkazy, "MOdkazy", QStringLiteral("Odnośnik do Internetu"), true, true);
    polozka(PMenu, Editovatzpas1, "Editovatzpas1", QStringLiteral("Edytować spotkanie"), false, false);
    polozka(PMenu, MOddelit, "MOddelit", QStringLiteral("Oddělit kanceláře čarou"), true, false);
    polozka(PMenu, ZDvojTipy, "ZDvojTipy", QStringLiteral("Pokaz dvojtyp"), true, true);
    polozka(PMenu, Kurz12, "Kurz12", QStringLiteral("Pokaż kurs 12"), true, true);
    polozka(PMenu, Lupa1, "Lupa1", QStringLiteral("Série výsledků"), false, false);

    vytvorPrikazy();
    // The handlers hang on triggered and clicked, which setChecked from code does not emit.
    // Restoring the stored switches further down therefore starts no load while there is still no
    // match.
    connect(VseKur, &QAction::triggered, this, &TFViceKursu::VseKurClick);
    connect(KonKur, &QAction::triggered, this, &TFViceKursu::KonKurClick);
    connect(KurTyp, &QAction::triggered, this, &TFViceKursu::KurTypClick);
    connect(MOdkazy, &QAction::triggered, this, &TFViceKursu::MOdkazyClick);
    connect(MOddelit, &QAction::triggered, this, &TFViceKursu::MOddelitClick);
    connect(CBVse, &QCheckBox::clicked, this, &TFViceKursu::CBVseClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFViceKursu::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFViceKursu::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFViceKursu::BitBtn3Click);
    connect(BM, &QPushButton::clicked, this, &TFViceKursu::BMClick);
    connect(SpecK, &QPushButton::clicked, this, &TFViceKursu::SpecKClick);
    connect(BNahore, &QToolButton::clicked, this, &TFViceKursu::BNahoreClick);

    SeznamK->onCanEditCell = [this](int col, int row, bool& can) {
        can = row >= 1 && col >= 1 && col <= 6;
    };
    // A cell may hold a whole link as its text. Only the display is stripped, so barvaBunky can
    // still recognise the link by its opening tag.
    SeznamK->onGetDisplText = [](int col, int row, QString& text) {
        if (row >= 1 && col >= 1 && col <= 6 && text.startsWith(QLatin1Char('<')))
            text = StripTags(text);
    };
    SeznamK->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    SeznamK->onGetCellColor = [this](int row, int col, GridCell& cell) { barvaBunky(row, col, cell); };
    SeznamK->onGetCellGradient = [](int row, int col, GridCell& cell) {
        if (row >= 1 && col >= 1)
            GradientRadku(cell, cell.state.focused);
    };
    SeznamK->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        kresliBunku(p, col, row, r);
    };
    SeznamK->onGridHint = [this](int row, int col, QString& text) { hint(row, col, text); };
    SeznamK->onDblClickCell = [this](int row, int col) { SeznamKDblClickCell(row, col); };
    SeznamK->onCanSort = [](int, bool& can) { can = true; };
    // The name column is sorted by rawCompare from the hidden objects, the odds columns by
    // onCustomCompare from their texts.
    SeznamK->onGetFormat = [](int col, GridSortFormat& f) {
        f = col == 0 ? GridSortFormat::Raw : GridSortFormat::Custom;
    };
    // A click on the name column is turned into a descending sort whatever direction was asked
    // for; rawCompare undoes the reversal, so the bookmakers keep their order.
    SeznamK->onClickSort = [this](int col, GridSortDirection& d) {
        if (col == 0)
            d = GridSortDirection::Descending;
    };
    SeznamK->onRawCompare = [this](int col, int r1, int r2, int& result) { rawCompare(col, r1, r2, result); };
    // Compares odds by value, not as text: the opening tag of a link is cut off, the remaining
    // tags are stripped and the sign is ignored. As text, 10 would come before 2.
    SeznamK->onCustomCompare = [](const QString& s1, const QString& s2, int& result) {
        auto hodnota = [](QString s) {
            if (s.startsWith(QLatin1Char('<')))
                s = s.mid(s.indexOf(QLatin1Char('>')) + 1);
            return std::abs(ParseDecimal(StripTags(s)));
        };
        const double a = hodnota(s1), b = hodnota(s2);
        result = a < b ? -1 : a > b ? 1 : 0;
    };
    FormCreate();
    if (!domaciNeboHoste())
        nactiVlastnosti();
    // FormCreate has set TedTyp to 0, so the type is taken from the tag, which may just have been
    // restored from the ini.
    TedTyp = doleTag();
    zahlavi();
}

TFViceKursu::~TFViceKursu()
{
    if (!domaciNeboHoste())
        ulozVlastnosti();
    // The registry entry is removed only while it still points to this window, so a window that
    // has been replaced does not deregister its successor.
    if (ExistingForm(cislo_) == this)
        OdznacFormular(cislo_);
}

// The tag holds the odds type for the "only such odds" filter. It outlives TedTyp, which is set
// from it again on each activation, so code that changes one has to change the other.
int TFViceKursu::doleTag() const { return Dole->property("Tag").toInt(); }

void TFViceKursu::setDoleTag(int tag) { Dole->setProperty("Tag", tag); }

void TFViceKursu::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    LoadStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    setDoleTag(ini.readInteger(objectName(), DoleTagKlic, doleTag()));
}

void TFViceKursu::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    ini.writeInteger(objectName(), DoleTagKlic, doleTag());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.save();
}

void TFViceKursu::FormCreate()
{
    JsouDomaci = JsouHoste = false;
    JednaSazkovka = false;
    TedTyp = 0;
    TNastaveni& s = Ses().Settings;
    const bool jedna = cislo_ == JednaKancelarFormNumber;
    // The single-bookmaker window has its own stay-on-top flag and position; the other three
    // windows share the second set. FormClose and BNahoreClick write by the same split.
    const bool navrchu = jedna ? s.TopJednyK : s.TopViceK;
    BNahore->setChecked(navrchu);
    setWindowFlag(Qt::WindowStaysOnTopHint, navrchu);
    const int l = jedna ? s.JednyKL : s.ViceKL, t = jedna ? s.JednyKH : s.ViceKH;
    // Stored coordinates of 0, 0 count as no position and leave the window where it is; one
    // non-zero value is enough to move it.
    if (l != 0 || t != 0)
        move(l, t);
    // Only the home and away windows keep a height. The limit of 50 is the same as in FormClose,
    // so a window squeezed flat is neither saved nor restored that way.
    if (domaciNeboHoste() && s.VyskaDets > 50)
        resize(width(), s.VyskaDets);
    MOdkazy->setEnabled(s.Odkazy);
}

void TFViceKursu::FormActivate()
{
    if (Ses().Run.FirstStart)
        return;
    // The common look is applied first and the BarvyZondal colours are laid over it. Doing this on
    // each activation lets a changed setting show without rebuilding the window.
    ApplyGridLook(*SeznamK);
    if (Ses().Settings.BarvyZondal) {
        GridLookColors& l = SeznamK->look();
        l.fixedColor = Qt::white;
        l.fixedGradientFrom = l.fixedGradientTo = QColor(0x33, 0x33, 0x33);
        l.fixedFontColor = Qt::white;
        l.selectionColor = QColor(0xCC, 0xFF, 0x33);
        l.selectionTextColor = QColor(0x00, 0x66, 0x00);
        SeznamK->applyLook();
    }
    MOdkazy->setEnabled(Ses().Settings.Odkazy);
    TedTyp = doleTag();
    zahlavi();
}

void TFViceKursu::FormClose(TCloseAction& action)
{
    if (Ses().Run.FirstStart)
        return;
    // The window is hidden, not freed. BNahoreClick depends on this, as it goes on reading its own
    // members after Close().
    action = caHide;
    TNastaveni& s = Ses().Settings;
    if (domaciNeboHoste() && height() > 50)
        s.VyskaDets = height();
    if (cislo_ == JednaKancelarFormNumber) {
        s.JednyKL = x();
        s.JednyKH = y();
    } else {
        s.ViceKL = x();
        s.ViceKH = y();
    }
    if (!domaciNeboHoste())
        ulozVlastnosti();
    if (cislo_ == ViceKursuFormNumber)
        HideOddsWindow();
}

// Only records the bookmaker; the rows change with the next NactiZapas, which passes both members
// on to the query.
void TFViceKursu::NastavJednuSazkovku(int kancelar)
{
    JednaSazkovka = true;
    Sazkovka = kancelar;
}


// The tip code of a grid column under the K110 setting. Code that needs the meaning of a column
// must ask here and not assume that column number and tip agree.
int TFViceKursu::tipSloupce(int col) const { return OddsColumnTip(Ses().Settings.K110, col); }

int TFViceKursu::sloupcuKurzu() const { return Kurz12->isChecked() ? 6 : 5; }

// The corner cell names the bookmaker only in a single-bookmaker window with open data; otherwise
// it is cleared. The tip headings are written anew each time, since the column order follows a
// setting that can change while the window lives.
void TFViceKursu::zahlavi()
{
    SeznamK->setCell(0, 0, JednaSazkovka && Sazkovka > 0 && Ses().Data && Ses().Data->Connected()
                               ? Ses().Data->VratKancelar(Sazkovka)
                               : QString());
    for (int c = 1; c <= 6; ++c)
        SeznamK->setCell(c, 0, tipText(tipSloupce(c)));
}

// Loads match `Jaky` as seen from team `DomaciTym` and replaces the grid's content, unsaved typing
// included. The final-result filter is tested first, then the single-type filter, and with neither
// ticked all types are asked for. Links are requested only if the menu item is both ticked and
// enabled by the settings.
void TFViceKursu::NactiZapas(int Jaky, int DomaciTym)
{
    TViceKursuNastaveni n;
    n.Zapas = Jaky;
    n.DomaciTym = DomaciTym;
    n.JednaSazkovka = JednaSazkovka;
    n.Sazkovka = Sazkovka;
    n.Filtr = KonKur->isChecked() ? TFiltrTypu::Konecne : KurTyp->isChecked() ? TFiltrTypu::Typ : TFiltrTypu::Vse;
    n.TedTyp = TedTyp;
    n.Historie = CBVse->isChecked();
    n.Odkazy = MOdkazy->isChecked() && MOdkazy->isEnabled();
    n.Kurz12 = Kurz12->isChecked();
    n.K110 = Ses().Settings.K110;
    n.AktKancelar = CurrentBookmaker(Ses());
    const TViceKursuZapasu v = NactiKursyZapasu(Ses(), n);
    // When the match is not found, the method leaves before touching a member, so the former match
    // stays on screen and the commands still refer to it.
    if (!v.Nalezen)
        return;
    MJedna->setEnabled(!JednaSazkovka);
    MVsechny->setEnabled(JednaSazkovka);
    Zapas = Jaky;
    TXT = v.TXT;
    // Both members take the team the loader settled on, not the argument. The switches reload with
    // DomT and the change notice with JakyTym, so the two have to agree.
    DomT = JakyTym = v.JakyTym;
    ProhTip = v.ProhTip;
    Domaci = v.Domaci;
    Hoste = v.Hoste;
    if (Ses().Data->JdiNaZapas(Jaky)) {
        zdb::Table& z = Ses().Data->TabZapasy;
        KodSouteze = z.field(QStringLiteral("Soutez")).asInt();
        const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
        // The score is turned to the shown side: a 2:1 match shown reversed gives SkD = 1 and SkH
        // = 2.
        SkD = v.Obracene ? gh : gd;
        SkH = v.Obracene ? gd : gh;
    }

    std::vector<StringGrid::Row> rows;
    rows.reserve(v.Radky.size());
    for (const TViceKursuRadek& r : v.Radky) {
        StringGrid::Row g;
        g.cells.assign(r.Text.begin(), r.Text.end());
        // A row has eight cells but seven loaded objects, so the object of the marks column stays
        // 0.
        g.objects.assign(8, 0);
        for (int i = 0; i < 7; ++i)
            g.objects[size_t(i)] = qintptr(r.Objekt[size_t(i)]);
        rows.push_back(std::move(g));
    }
    SeznamK->beginUpdate();
    zahlavi();
    SeznamK->setDataRows(std::move(rows));
    // New rows arrive in the loader's order, so the sort chosen by the user has to be applied
    // again after each load.
    if (SeznamK->sortColumn() >= 0)
        SeznamK->sortByColumn(SeznamK->sortColumn(), SeznamK->sortDirection());
    viditelnostSloupcu(v.RemizySloupce);
    SeznamK->endUpdate();
    SpecK->setEnabled(v.SpecK);
    if (isVisible())
        velikostPodleObsahu();   // more rows (the history) make room for themselves

    // A single-bookmaker window opens the special odds by itself when the bookmaker has some for
    // this match. In the other cases a special odds window that is already visible just follows to
    // the new match, and a hidden or absent one is left alone.
    if (JednaSazkovka && MaSpecialniKursy(Ses(), Jaky, Sazkovka, Ses().OddsArchivePresent)) {
        // The bookmaker's special bets come up beside its odds.
        if (auto* s = EnsureFormAs<TFSpecialniKursy>(SpecialniKursyFormNumber)) {
            s->Zapas = Jaky;
            s->Kancl = Sazkovka;
            s->TXT = Caption();
            s->Zobraz();
            if (!s->isVisible())
                s->Show();
        }
    } else if (auto* s = ExistingFormAs<TFSpecialniKursy>(SpecialniKursyFormNumber); s && s->isVisible()) {
        s->Zapas = Jaky;
        s->TXT = TXT;
        s->Zobraz();
    }
}

// Later calls override earlier ones, so the order of the blocks decides. Without draws only 1 and
// 2 remain, whatever the switches say. With draws, double tips switched off and Kurz12 on, 10 and
// 02 are first shown and then hidden, which leaves 1, 0, 2 and 12. Tips 2, 3, 4 and 6 must each
// have a column: a position left at 0 would address the name column.
void TFViceKursu::viditelnostSloupcu(bool remizy)
{
    int sl10 = 0, sl0 = 0, sl02 = 0, sl12 = 0;
    for (int c = 1; c <= 6; ++c) {
        switch (tipSloupce(c)) {
        case 2: sl10 = c; break;
        case 3: sl0 = c; break;
        case 4: sl02 = c; break;
        case 6: sl12 = c; break;
        default: break;
        }
    }
    auto ukaz = [this](int c, bool on) {
        if (on)
            SeznamK->unhideColumn(c);
        else
            SeznamK->hideColumn(c);
    };
    ukaz(sl12, Kurz12->isChecked());
    if (ZDvojTipy->isChecked()) {
        ukaz(sl10, true);
        ukaz(sl02, true);
        if (Kurz12->isChecked())
            ukaz(sl12, true);
    }
    if (remizy) {
        ukaz(sl10, true);
        ukaz(sl0, true);
        ukaz(sl02, true);
    } else {
        ukaz(sl10, false);
        ukaz(sl0, false);
        ukaz(sl02, false);
        ukaz(sl12, false);
    }
    if (!ZDvojTipy->isChecked()) {
        ukaz(sl10, false);
        ukaz(sl02, false);
    }
    SeznamK->hideColumn(7);
}

// ---------------------------------------------------------------- presentation

double TFViceKursu::nejvyssi(int col) const
{
    // Finds the best current odds of a column. History rows and empty cells are skipped, and only
    // one odds type competes: TedTyp under the single-type filter, otherwise the default type.
    // With 2.10 and 2.25 of that type and 2.40 in the history the result is 2.25; with no matching
    // row it is 0.
    const int def = DefaultOddsType(Ses());
    double max = 0;
    for (int r = 1; r < SeznamK->rowCount(); ++r) {
        if (SeznamK->objects(okHistorie, r) != 0 || SeznamK->cells(col, r).isEmpty())
            continue;
        const int typ = int(SeznamK->objects(okTyp, r));
        if (KurTyp->isChecked() ? typ != TedTyp : !(typ == def || (typ == 0 && def == 0)))
            continue;
        max = std::max(max, KursZTextu(SeznamK->cells(col, r)));
    }
    return max;
}

// Backgrounds are laid one over another and the last one wins: first the focus or base colour,
// then red for a row without odds, then yellow for the match's tip. Moving a block changes which
// of them the user sees.
void TFViceKursu::barvaBunky(int row, int col, GridCell& cell)
{
    if (row < 1 || col < 1) {
        cell.fontColor = Qt::white;
        return;
    }
    cell.fontColor = Qt::black;
    cell.background = cell.state.focused ? FocusColor : palette().color(QPalette::Base);
    if (col > 6)
        return;
    const QString text = SeznamK->cells(col, row);
    if (text.startsWith(QLatin1String("<a "))) {
        cell.fontColor = Ses().Settings.BarvyZondal ? QColor(0x33, 0x66, 0x00) : QColor(0x00, 0x00, 0xCC);
        cell.font.setUnderline(true);
    }
    // The count includes the heading, so more than 2 means at least two data rows. A lone row is
    // neither marked red when empty nor compared for the best odds.
    const bool viceRadku = SeznamK->rowCount() > 2;
    if (viceRadku) {
        bool prazdny = true;
        for (int c = 1; c <= 6 && prazdny; ++c)
            prazdny = SeznamK->cells(c, row).isEmpty();
        if (prazdny)
            cell.background = Qt::red;
    }
    if (viceRadku && !text.isEmpty() && SeznamK->objects(okHistorie, row) == 0) {
        const int def = DefaultOddsType(Ses());
        const int typ = int(SeznamK->objects(okTyp, row));
        const bool pocita = KurTyp->isChecked() ? typ == TedTyp : typ == def;
        // The tolerance avoids comparing parsed doubles for equality, and rows that share the best
        // odds all turn bold. nejvyssi walks through the whole column for each cell tested here,
        // so the cost of painting grows with the number of rows.
        if (pocita && std::abs(KursZTextu(text) - nejvyssi(col)) <= 0.001)
            cell.font.setBold(true);
    }
    if (Zapas > 0 && Ses().Data && Ses().Data->Connected()) {
        bool vysel = false;
        // The tip is looked up for the row's own odds type, so rows of different types may
        // highlight different columns. It is mirrored when the match is shown reversed, because
        // the columns then stand for the swapped sides; "-" highlights nothing.
        QString tip = Ses().Data->UzTip(Zapas, int(SeznamK->objects(okTyp, row)), vysel);
        if (ProhTip)
            tip = MirrorTipText(tip);
        if (tip != QLatin1String("-") && tipOfText(tip) == tipSloupce(col))
            cell.background = Qt::yellow;
    }
}

void TFViceKursu::kresliBunku(QPainter& p, int col, int row, const QRect& r)
{
    if (row < 1)
        return;
    p.save();
    // Draws a small white exclamation mark at the right edge of the name; hint explains it by
    // naming the teams in swapped order.
    if (col == 0 && SeznamK->objects(okObraceno, row) == 5) {
        p.setPen(Qt::white);
        p.drawLine(r.right() - 3, r.top() + 2, r.right() - 3, r.top() + 5);
        p.drawEllipse(QRect(r.right() - 5, r.top() + 7, 4, 4));
    }
    if (col >= 1 && col <= 6) {
        const QString marks = SeznamK->cells(7, row);
        const int tip = tipSloupce(col);
        // The marks are indexed by tip, not by column: a column with tip 3 reads the character at
        // index 2. A "-" there draws a red arrow down, a "+" a green arrow up, and a text too
        // short for the tip counts as no mark.
        const QChar m = tip >= 1 && tip <= marks.size() ? marks[tip - 1] : QLatin1Char(' ');
        const int x = r.left() + 3, mid = r.center().y();
        if (m == QLatin1Char('-')) {
            p.setPen(Qt::red);
            p.drawLine(x, mid, x, r.bottom() - 2);
            p.drawLine(x, r.bottom() - 2, r.left(), r.bottom() - 7);
            p.drawLine(x, r.bottom() - 2, r.left() + 6, r.bottom() - 7);
        } else if (m == QLatin1Char('+')) {
            p.setPen(QColor(0x00, 0x80, 0x00));
            p.drawLine(x, mid, x, r.top());
            p.drawLine(x, r.top(), r.left(), r.top() + 5);
            p.drawLine(x, r.top(), r.left() + 6, r.top() + 5);
        }
        // The line is drawn where the next row has a different okPoradi, so it follows the order
        // on screen. The last row has no neighbour and gets none.
        if (MOddelit->isChecked() && row + 1 < SeznamK->rowCount() &&
            SeznamK->objects(okPoradi, row) != SeznamK->objects(okPoradi, row + 1)) {
            p.setPen(Qt::black);
            p.drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
        }
    }
    p.restore();
}

void TFViceKursu::hint(int row, int col, QString& text)
{
    if (col != 0 || row < 1 || !Ses().Data || !Ses().Data->Connected())
        return;
    const int typ = int(SeznamK->objects(okTyp, row));
    // Types below 2 show the row's own name, the others the translated name of the bet type.
    text = typ < 2 ? SeznamK->cells(0, row) : Ses().Data->VratPrekladSazky(typ);
    const qint64 cas = SeznamK->objects(okCas, row);
    if (cas > 0) {
        // The time is a day number multiplied by 1000, so the remainder counts thousandths of a
        // day. A value of 45000500 gives 45000.5; the half day is 720 minutes and shows as 12:00.
        // The largest remainder, 0.999, rounds to 1439 minutes, so the text never reaches 24:00.
        const double kdy = double(cas) / 1000;
        int y = 0, m = 0, d = 0;
        ztext::decodeDate(std::floor(kdy), y, m, d);
        const int min = int(std::lround((kdy - std::floor(kdy)) * 1440));
        text += QLatin1Char('\r') +
                QStringLiteral("%1.%2. %3:%4").arg(d).arg(m).arg(min / 60).arg(min % 60, 2, 10, QLatin1Char('0'));
    }
    if (SeznamK->objects(okObraceno, row) == 5)
        text += QStringLiteral("\r\r!!! ") + Hoste + QStringLiteral(" - ") + Domaci + QStringLiteral(" !!!");
}

// Orders rows by okPoradi, then by odds type, then by time, which keeps the rows of one bookmaker
// together with their history in sequence. When neither row has an okPoradi, the object of the
// sorted column is compared in its place.
void TFViceKursu::rawCompare(int col, int r1, int r2, int& result)
{
    auto cmp = [](qint64 a, qint64 b) { return a < b ? -1 : a > b ? 1 : 0; };
    const qint64 k1 = SeznamK->objects(okPoradi, r1), k2 = SeznamK->objects(okPoradi, r2);
    result = cmp(k1, k2);
    if (k1 == 0 && k2 == 0 && col < 7)
        result = cmp(SeznamK->objects(col, r1), SeznamK->objects(col, r2));
    if (result == 0)
        result = cmp(SeznamK->objects(okTyp, r1), SeznamK->objects(okTyp, r2));
    if (result == 0)
        result = cmp(SeznamK->objects(okCas, r1), SeznamK->objects(okCas, r2));
    // The grid turns a descending result round again: the bookmakers' order either way.
    if (SeznamK->sortDirection() == GridSortDirection::Descending)
        result = -result;
}

// ---------------------------------------------------------------- switches

void TFViceKursu::VseKurClick()
{
    // Ticking it here keeps the filter right when the method is called from code, and the group
    // clears the other two. Tag and TedTyp are set together, or the next activation would bring
    // back the former type.
    VseKur->setChecked(true);
    setDoleTag(1);
    TedTyp = 1;
    NactiZapas(Zapas, DomT);
}

void TFViceKursu::KonKurClick()
{
    KonKur->setChecked(true);
    setDoleTag(1);
    TedTyp = 1;
    NactiZapas(Zapas, DomT);
}

void TFViceKursu::KurTypClick()
{
    KurTyp->setChecked(true);
    // The type comes from the selected row and has to be read before the reload replaces the rows.
    // With the cursor on no data row the former type stays in force.
    const int r = SeznamK->row();
    if (r >= 1) {
        TedTyp = int(SeznamK->objects(okTyp, r));
        setDoleTag(TedTyp);
    }
    NactiZapas(Zapas, DomT);
}

// NactiZapas reads the switch itself, so a reload is all it takes; odds typed but not saved are
// dropped by it.
void TFViceKursu::CBVseClick() { NactiZapas(Zapas, DomT); }

void TFViceKursu::MOdkazyClick() { NactiZapas(Zapas, DomT); }

// The separating lines exist only in kresliBunku, so a repaint is enough and typed odds survive.
void TFViceKursu::MOddelitClick() { SeznamK->viewport()->update(); }

void TFViceKursu::BMClick()
{
    PMenu->popup(PPodKur->mapToGlobal(QPoint(BM->x() + BM->width() + 10, PPodKur->height())));
}

void TFViceKursu::BNahoreClick()
{
    TNastaveni& s = Ses().Settings;
    (cislo_ == JednaKancelarFormNumber ? s.TopJednyK : s.TopViceK) = BNahore->isChecked();
    // The state is copied out before Close(), since EnsureForm may return this same window or a
    // new one. Both cases are then served by the assignments below.
    const int typ = TedTyp, dom = DomT, zapas = Zapas, kancl = Sazkovka, tym = JakyTym;
    const bool domaci = JsouDomaci, hoste = JsouHoste;
    const bool bylVidet = isVisible();
    Close();
    auto* w = dynamic_cast<TFViceKursu*>(EnsureForm(cislo_));
    if (!w)
        return;
    w->setWindowFlag(Qt::WindowStaysOnTopHint, BNahore->isChecked());
    w->TedTyp = typ;
    w->setDoleTag(typ);   // the market panel follows the type kept
    w->DomT = dom;
    if (domaci || hoste)
        w->JakyTym = tym;
    w->Zapas = zapas;
    w->Sazkovka = kancl;
    w->JednaSazkovka = cislo_ == JednaKancelarFormNumber;
    w->JsouDomaci = domaci;
    w->JsouHoste = hoste;
    w->VypisSestavu();
    // Changing a window flag in Qt hides the window, so it has to be shown again if it was visible
    // before the click.
    if (bylVidet && !w->isVisible())
        w->Show();
}

void TFViceKursu::SpecKClick()
{
    auto* s = EnsureFormAs<TFSpecialniKursy>(SpecialniKursyFormNumber);
    if (!s)
        return;
    const int r = SeznamK->row();
    s->Zapas = Zapas;
    // Passes the bookmaker of the selected row, or 0 when the cursor is on no data row.
    s->Kancl = r >= 1 ? int(SeznamK->objects(okKancelar, r)) : 0;
    s->TXT = TXT;
    if (Ses().Data && Ses().Data->JdiNaZapas(Zapas)) {
        zdb::Table& z = Ses().Data->TabZapasy;
        const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
        // When the special odds are held from the away team's side, the title names the away team
        // first, to agree with the odds shown under it.
        if (SpecialniKursyObracene(Ses(), Zapas, hos, Ses().OddsArchivePresent))
            s->TXT = TeamName(Ses(), hos) + QStringLiteral(" - ") + TeamName(Ses(), dom);
    }
    s->Zobraz();
    if (!s->isVisible())
        s->Show();
}

// ---------------------------------------------------------------- manual entry

void TFViceKursu::BitBtn1Click()
{
    // Adds an empty row for a chosen bookmaker and odds type; nothing is stored until
    // BitBtn3Click. The bookmakers already in the grid are handed to the chooser in Nesmim, as far
    // as that array reaches, and unused places stay 0.
    TFVyberKancl vyber(this);
    vyber.Nesmim.fill(0);
    for (int r = 1; r < SeznamK->rowCount() && r - 1 < int(vyber.Nesmim.size()); ++r)
        vyber.Nesmim[size_t(r - 1)] = int(SeznamK->objects(okKancelar, r));
    vyber.ShowModal();
    if (vyber.Vybrano <= 0)
        return;
    TFTypKursu typy(this);
    // The result of this dialog is not tested: closed without a choice, it still supplies its
    // preset type.
    typy.ShowModal();
    const int kancl = vyber.Vybrano, typ = typy.Vybrano;
    int row = SeznamK->rowCount();
    // A grid without odds keeps one blank data row, which is filled first; otherwise the row is
    // appended.
    if (SeznamK->rowCount() == 2 && SeznamK->cells(0, 1).isEmpty()) {
        row = 1;
    } else {
        SeznamK->setRowCount(row + 1);
    }
    // Cells and objects are cleared before use, because a leftover history flag would make
    // BitBtn3Click skip the row.
    for (int c = 0; c < 8; ++c) {
        SeznamK->setCell(c, row, QString());
        if (c < 7)
            SeznamK->setObject(c, row, 0);
    }
    const QString jmeno = Ses().Data->VratKancelar(kancl);
    // The default type shows the bookmaker's name alone; another type is put in front of it,
    // joined by a dash.
    SeznamK->setCell(0, row, typy.Def ? jmeno : typy.NazevTypu() + QStringLiteral(" - ") + jmeno);
    SeznamK->setObject(okKancelar, row, kancl);
    SeznamK->setObject(okTyp, row, typ);
    // 0 says that the row has no odds record yet; BitBtn3Click passes it on as the record code.
    SeznamK->setObject(okKurs, row, 0);
    SeznamK->setCurrentCell(1, row);
}

// Stores every current row that has a bookmaker; history rows are passed over. Each row starts
// from its stored odds, so columns that are hidden now keep their values and only the visible ones
// are overwritten from the grid.
void TFViceKursu::BitBtn3Click()
{
    if (!Ses().Data || !Ses().Data->Connected() || Zapas == 0)
        return;
    const bool obracene = ProhTip;   // typed odds are the shown side's
    for (int r = 1; r < SeznamK->rowCount(); ++r) {
        const int kancl = int(SeznamK->objects(okKancelar, r));
        if (kancl <= 0 || SeznamK->objects(okHistorie, r) != 0)
            continue;
        const int kod = int(SeznamK->objects(okKurs, r));
        TSkutKursy k = KursyRadku(Ses(), kod);
        // The stored odds are turned to the shown side, overwritten by column and turned back
        // before saving. In a reversed match, 2.70 typed under 1 goes into K1 and ends up in K2.
        // Leaving out either swap would mix up the sides of the columns that were not overwritten.
        if (obracene) {
            std::swap(k.K1, k.K2);
            std::swap(k.K10, k.K02);
        }
        for (int c = 1; c <= 6; ++c) {
            const int tip = tipSloupce(c);
            if (SeznamK->isColumnHiddenAt(c) || (tip == 6 && !Kurz12->isChecked()))
                continue;
            k[tip] = KursZTextu(SeznamK->cells(c, r));
        }
        if (obracene) {
            std::swap(k.K1, k.K2);
            std::swap(k.K10, k.K02);
        }
        // A row refused for its high odds is reported by name and the loop goes on, so the other
        // rows are still saved.
        if (UlozKursy(Ses(), Zapas, kancl, int(SeznamK->objects(okTyp, r)), kod, k) == TUlozeniKursu::Vysoke)
            ShowMessage(QStringLiteral("Kursy %1 nie zostały zapisane: kurs na 1 i na 2 wynosi 3.00 lub więcej.")
                            .arg(Ses().Data->VratKancelar(kancl)));
    }
    // Reads back what the store now holds, so refused values do not linger in the grid. Only then
    // is the change announced.
    NactiZapas(Zapas, DomT);
    emit Ses().Changed.oddsChanged();
}

// Deletes the selected row's odds after a question. Without a data row, open data or a bookmaker
// on the row nothing happens, which also covers the blank row of an empty grid.
void TFViceKursu::BitBtn2Click()
{
    const int r = SeznamK->row();
    if (r < 1 || !Ses().Data || !Ses().Data->Connected())
        return;
    const int kancl = int(SeznamK->objects(okKancelar, r));
    if (kancl <= 0)
        return;
    const QString otazka = QStringLiteral("Usunąć kurs bukmachera %1 (również z archiwum)?")
                               .arg(Ses().Data->VratKancelar(kancl));
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes)
        return;
    SmazKursy(Ses(), Zapas, kancl, int(SeznamK->objects(okTyp, r)), int(SeznamK->objects(okKurs, r)));
    // The last data row is blanked and not removed, so the grid keeps a row below the heading.
    // BitBtn1Click recognises it by its empty name and fills it again.
    if (SeznamK->rowCount() == 2) {
        for (int c = 0; c < 8; ++c) {
            SeznamK->setCell(c, 1, QString());
            if (c < 7)
                SeznamK->setObject(c, 1, 0);
        }
    } else {
        SeznamK->removeRow(r);
    }
    emit Ses().Changed.oddsChanged();
}

// ---------------------------------------------------------------- registration

void RegisterViceKursuForms()
{
    // The number is captured by value, so each factory builds the window of its own number. The
    // special odds window is registered here too, as NactiZapas and SpecKClick request it from the
    // registry.
    for (int n : {ViceKursuFormNumber, JednaKancelarFormNumber, ViceKursuDomaciFormNumber, ViceKursuHosteFormNumber})
        RegisterFormFactory(n, [n]() -> QWidget* { return new TFViceKursu(n); });
    RegisterSpecialniKursyForm();
}
