/*
 * Builds the criterion tabs of a match filter from the model's control table and keeps widgets and
 * model in step in both directions. Construction makes one page per entry of sheets, enters the
 * widgets in widgets_ under their lower-case names, and then Zobraz() copies the model's values
 * into them. An edit travels the other way: the widget's signal reaches changed(), which stores
 * the value, runs the model's handler and turns the returned reaction into tab marks, enabled or
 * hidden controls and signals. The counter zobrazuji_ keeps a refresh from being taken for an
 * edit. The layout tables are keyed by control name, so their names must agree with the model's.
 */
#include "ui/filters/FiltrZapStranky.h"
#include "store/SportPom.h"
#include "store/Session.h"
#include "platform/text/Clock.h"
#include "ui/filters/FiltrTymy.h"

#include "platform/text/Text.h"
#include "ui/FormRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The team-list picker's number in the form registry.

struct Sheet {
    // Ties three things together: lineOrder() picks controls by it, the page carries it as object
    // name, and ZvyrazniZalozky() hands that object name to the model to ask for the tab's mark.
    const char* name;
    // UTF-8 text, so it must be decoded with fromUtf8 and not as Latin-1 like the names.
    const char* caption;
};
// The order here is the tab order, and so also the index that Zvyraznena() takes: 0 is "SDomaciC",
// 19 is "S1G".
const Sheet sheets[] = {{"SDomaciC", "Gosp."},     {"SHosteC", "Gośc."},     {"SDomaciD", "Gosp. u s."},
                        {"SHosteV", "Goście W"},   {"SNastaveni", "Ustaw."}, {"STymy", "Zespoły"},
                        {"StrSouteze", "Rozgr."},  {"STenis", "Tenis"},      {"SKursy", "Kursy"},
                        {"SPrognoza", "Przewid."}, {"SVzajemne", "Wzajemne"}, {"STabulka", "Tabelka"},
                        {"SPosledni", "Inne"},     {"SFavorit", "Faworit / outsider"}, {"SSouperi", "Przeciwn."},
                        {"SGoly", "Średnie"},      {"SVysledek", "Wynik"},   {"SCast", "Część"},
                        {"SKdyGoly", "Bramki"},    {"S1G", "1. gol"}};

// Labels around the controls: a heading on a line of its own, a label that starts the line of
// its control, or one standing just before or after it. Named labels take their caption from
// the model's table.
enum class Where { Heading, RowStart, Before, After };
// One label of the layout, hung on a control. Either name or text must be set: without a text the
// caption is looked up by name. Several entries may share an anchor and a place, and they then
// appear in table order.
struct Popisek {
    // Name of the control the label belongs to, compared with letter case. An entry whose anchor
    // is not among the names of a page's lineOrder() produces no label there.
    const char* anchor;
    Where where;
    // Becomes the label's object name, by which ukazZapasuTymu() finds "TXTAlespon" and "TXTZap"
    // to hide them; these labels are not in widgets_.
    const char* name;  // object name, or nullptr
    const char* text;  // nullptr: the named label's caption
};
// KurzOd shows how the places combine: its "LJeMezi" label comes before the box and "-" after it.
// An After entry also replaces the unit that unitAfter() would supply, so a control with its own
// trailing text needs no exception there.
const Popisek popisky[] = {
    {"DFav", Where::Heading, nullptr, "Ulubiona nawierzchnia gracza"},
    {"DFav", Where::RowStart, "LPrvniHrac", nullptr},
    {"HFav", Where::Before, "LDruhyHrac", nullptr},
    {"VyskaKolik", Where::After, nullptr, "cm"},
    {"CBSkrecKdy", Where::After, nullptr, "dni"},
    {"TenisDotaceKolik", Where::After, "LTisUSD", nullptr},
    {"KurzOd", Where::Before, "LJeMezi", nullptr},
    {"KurzOd1", Where::Before, nullptr, "w gran."},
    {"KurzOd2", Where::Before, nullptr, "w gran."},
    {"KurzOd", Where::After, nullptr, "-"},
    {"KurzOd1", Where::After, nullptr, "-"},
    {"KurzOd2", Where::After, nullptr, "-"},
    {"MuselPoslZap", Where::RowStart, "TXTPoslZapas", nullptr},
    {"PGDDC", Where::Heading, "L1G", nullptr},
    {"KdyGolyOd", Where::RowStart, "LPadaji", nullptr},
    {"KdyGolyOd", Where::Before, nullptr, "od"},
    {"KdyGolyDo", Where::Before, nullptr, "od"},
    {"CastKdy", Where::Heading, "LCast", nullptr},
    {"CastKdy", Where::After, "LCastZapasu", nullptr},
    {"FavDC", Where::Heading, "TXTFav", nullptr},
    {"OutDC", Where::Heading, "TXTOut", nullptr},
    {"FavKurs", Where::RowStart, nullptr, "Favorit = kurs"},
    {"OutKurs", Where::Before, nullptr, "Outsider = kurs"},
    {"VzajemneProc", Where::RowStart, "LUspZeVzaj", nullptr},
    {"VzajemneProc", Where::After, nullptr, "%"},
    {"CBVRemizaKolik", Where::After, nullptr, "% wzajemnych spotkań"},
    {"VzajemneLet", Where::RowStart, "LBilZLet", nullptr},
    {"VzajemneLet", Where::After, "LLet", nullptr},
    {"VzajMin", Where::RowStart, "LAlesponO", nullptr},
    {"VzajMin", Where::After, "LVzajZap", nullptr},
    {"RozdUspKolik", Where::RowStart, "LVMezich", nullptr},
    {"RozdUspKolik", Where::After, nullptr, "-"},
    {"SVyslLetosni", Where::RowStart, "Label5", nullptr},
    {"UTymyZapasu", Where::Before, "TXTAlespon", nullptr},
    {"UTymyZapasu", Where::After, "TXTZap", nullptr},
    {"GDC", Where::Heading, "LSoucet", nullptr},
    {"VGDC", Where::Heading, "LVstrelene", nullptr},
    {"OGDC", Where::Heading, "LObdrzene", nullptr},
    {"GV", Where::Heading, "LSoucetV", nullptr},
    {"VysledekD", Where::RowStart, nullptr, "Jak się zakończyłó spotkanie (z poglądu gości odwrotnie)"},
    {"VysledekD", Where::After, nullptr, ":"},
    {"VyslDC", Where::Heading, nullptr, "W sumie"},
    {"VyslDD", Where::Heading, nullptr, "U siebie / Na wyjeździe"},
    {"CBProti", Where::Heading, nullptr, "Porównanie bilansu przeciw jednakowym przeciwnikom"},
    {"ProtiOKolik", Where::After, nullptr, "%"},
    {"MezProti", Where::Before, nullptr, "Granica dla typu"},
    {"ProtiOdKdy", Where::Heading, nullptr, "Z jakiego okresu analizować spotkania"},
    {"ProtiKolikMesicu", Where::After, nullptr, "miesięcy"},
    {"MinZap", Where::RowStart, nullptr, "Przeciwn. min."},
    {"CelkemAnd", Where::RowStart, nullptr, "”Goście w sumie ”spełnić JEDNOCZEŚNIE"},
    {"PrognozaOd", Where::After, nullptr, "aż"},
    {"ZaKolikDnu", Where::After, nullptr, "dni"},
    {"FavOutZapasuKolik", Where::After, nullptr, "spotkań"},
    {"CastKolikZapasu", Where::After, nullptr, "spotkań"},
};

// Switches that stay on the line of the criterion before them.
bool staysOnLine(const QString& n)
{
    // Consulted for check boxes and radio buttons alone. Being listed does not guarantee the same
    // line: a heading or a RowStart label wins, so "SVyslLetosni" still opens a new line because
    // "Label5" is anchored to it as RowStart.
    static const QStringList names = {
        "DomMax", "HosMax", "DDomMax", "HHosMax", "DomZapasu", "HosZapasu", "DDomZapasu", "VHosZapasu", "HCPoslZ",
        "HDPoslZ", "HVPoslZ", "HHosMinZapas", "HHosDalZapas", "CastDCZapas", "CastDDZapas", "CastHCZapas",
        "CastHVZapas", "TenisVynechat", "TenisJen", "TenisMuzi", "CBAntuka", "CBHala", "TenisZeny", "CBTvrdy",
        "CBTrava", "CBSkrecDom", "CBSkrecHos", "CelkemAnd", "CelkemOr", "SVyslLetosni", "SVyslLetosniMinula",
        "SVyslMinula", "ProtiMesicu", "CBKvalifikant", "UTymyHoste", "FavHC", "FavHV", "OutHC", "OutHV", "VyslHC",
        "VyslHV", "MuselPoslZap", "UTymyHCVyher", "UTymyHCRemiz", "UTymyHCProher", "UTymyHVVyher", "UTymyHVRemiz",
        "UTymyHVProher"};
    return names.contains(n);
}

// The unit after a value box, from the pattern of its name.
QString unitAfter(const TFilterControl& c)
{
    const QString n = QLatin1String(c.name);
    const QString sheet = QLatin1String(c.sheet);
    // The two overall and the two home/away form pages share one naming pattern, a prefix such as
    // Dom or Hos before a common ending, so a single table of endings serves the four.
    const bool form = sheet == QLatin1String("SDomaciC") || sheet == QLatin1String("SHosteC")
                      || sheet == QLatin1String("SDomaciD") || sheet == QLatin1String("SHosteV");
    if (form) {
        const char* const units[][2] = {{"PoslZap", "s."},      {"DalZap", "s."},        {"DosZap", "s."},
                                        {"SoucZap", "s."},      {"DalPosl", "x wstr."},  {"DosPosl", "x otrzymali"},
                                        {"SoucPosl", "x suma b."}, {"DalKolik", "bram."}, {"DosKolik", "bram."},
                                        {"SoucKolik", "bram."}, {"ProcKolik", "%"},      {"ZapasuK", "sp."},
                                        {"UmistKolik", "."},    {"ZtrataBodu", "punk."}};
        // The first matching ending wins, so an ending that is the tail of a longer one has to
        // stand after it. On these pages DomDalKolik ends with "DalKolik" and gets "bram.", while
        // DomDalPosl gets "x wstr.".
        for (auto& u : units)
            if (n.endsWith(QLatin1String(u[0])))
                return QString::fromUtf8(u[1]);
        // Form pages stop here, so a "Kolik" box without an entry in the table stays without a
        // unit and does not fall through to the percent rules below.
        return {};
    }
    if (sheet == QLatin1String("SKdyGoly") || sheet == QLatin1String("S1G"))
        return n.endsWith(QLatin1String("Kolik")) ? QStringLiteral("% spotk.") : QString();
    if (sheet == QLatin1String("SKursy"))
        return c.kind == TFilterKind::Spin ? QStringLiteral("%") : QString();
    const bool percent = sheet == QLatin1String("SCast") || sheet == QLatin1String("SFavorit")
                         || sheet == QLatin1String("STymy") || sheet == QLatin1String("StrSouteze")
                         || sheet == QLatin1String("SVysledek");
    // The kind is tested as well as the name, so that a non-spin control with the same ending gets
    // no percent sign.
    if (percent && n.endsWith(QLatin1String("Kolik")) && c.kind == TFilterKind::Spin)
        return QStringLiteral("%");
    return {};
}

// The controls of a sheet in the order of its lines.
QStringList lineOrder(const char* sheet)
{
    // By default a page follows the order of the model's table. The two sheets below discard that
    // order for a fixed list, so a control added to either of them must be added to its list too:
    // otherwise no widget is made for it, while Zobraz() goes through every control of the model
    // and expects one.
    QStringList r;
    for (const TFilterControl& c : TFilterModel::Controls())
        if (qstrcmp(c.sheet, sheet) == 0)
            r << QLatin1String(c.name);
    if (qstrcmp(sheet, "SVysledek") == 0) {
        r = QStringList{"VysledekD", "VysledekH", "VyslDC", "VyslDCJak", "VyslDCKolik", "VyslCANebo", "VyslHC",
                        "VyslHCJak", "VyslHCKolik", "VyslDD", "VyslDDJak", "VyslDDKolik", "VyslDANebo", "VyslHV",
                        "VyslHVJak", "VyslHVKolik"};
    } else if (qstrcmp(sheet, "STymy") == 0) {
        // Home and away columns side by side.
        r = QStringList{"JsouTymy", "CBObaTymy", "TXTTym", "UTymySezona", "UTymyDomaci", "UTymyHoste", "UTymyANebo",
                        "UTymyZapasu"};
        // Yields 36 names, home and away alternating for each result: UTymyDCVyher,
        // UTymyDCVyherJak, UTymyDCVyherKolik, then UTymyHCVyher and its two, then the same for
        // Remiz and Proher, and all of it again for DD and HV. The HC and HV switches are listed
        // in staysOnLine(), which puts each beside its home counterpart.
        for (const auto& pair : {std::pair{"DC", "HC"}, std::pair{"DD", "HV"}})
            for (const char* v : {"Vyher", "Remiz", "Proher"})
                for (const char* side : {pair.first, pair.second})
                    for (const char* x : {"", "Jak", "Kolik"})
                        r << QStringLiteral("UTymy") + QLatin1String(side) + QLatin1String(v) + QLatin1String(x);
    }
    return r;
}

QString shown(const char* caption)
{
    return QString::fromUtf8(caption).trimmed();
}

// Turns a box's number into the text the model stores for decimal values. The key's codec decides
// the form: with G10 a whole number goes through the "0.0" format, other keys and controls without
// a key take the plain conversion.
QString decimalText(double v, const TFilterControl& c)
{
    const TFilterKey* k = TFilterModel::FileKey(QLatin1String(c.name));
    return k && k->codec == TFilterCodec::G10 ? ztext::formatFloat(QStringLiteral("0.0"), v) : ztext::floatToStr(v);
}

// The tennis controls that only the tennis filter enables.
const char* const tennisControls[] = {"TenisVynechat", "TenisJen", "TenisDvouhry", "TenisCtyrhry", "TenisMuzi",
                                      "TenisZeny", "TenisDotace", "CBAntuka", "CBHala", "CBTrava", "CBTvrdy",
                                      "TenisDotaceKolik"};

}  // namespace

TFiltrZapStranky::TFiltrZapStranky(TFilterModel& filtr, QWidget* parent) : QWidget(parent), filtr_(filtr)
{
    setObjectName(QStringLiteral("FiltrZapStranky"));
    // The widgets must exist before Zobraz(), which looks each one up in widgets_ and uses it as
    // found.
    build();
    Zobraz();
}

void TFiltrZapStranky::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setUsesScrollButtons(true);
    PC->tabBar()->setExpanding(false);
    // Twenty captions in one row: slim tabs keep them all in sight at the usual widths.
    PC->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    layout->addWidget(PC);
    for (const Sheet& s : sheets)
        PC->addTab(buildPage(s.name), QString::fromUtf8(s.caption));
}

// Lays a sheet out line by line in one pass over lineOrder(), with row as the line being filled
// and null meaning that the next control has to open one. For DFav that gives a bold heading on
// its own line, then a new line with the "LPrvniHrac" label followed by the control. Each name
// from lineOrder() must exist in the model's table, as the entry found is used directly.
QWidget* TFiltrZapStranky::buildPage(const char* sheet)
{
    auto* page = new QScrollArea;
    page->setObjectName(QLatin1String(sheet));
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* rows = new QVBoxLayout(inner);
    rows->setSpacing(4);
    QHBoxLayout* row = nullptr;
    // Closes the previous line with a stretch, which keeps its widgets packed to the left, before
    // opening the next. The last line gets its stretch after the loop.
    auto newRow = [&] {
        if (row)
            row->addStretch(1);
        row = new QHBoxLayout;
        row->setSpacing(6);
        rows->addLayout(row);
    };
    auto label = [&](const Popisek& p) {
        auto* l = new QLabel(p.text ? QString::fromUtf8(p.text) : TFilterModel::Caption(QLatin1String(p.name)).trimmed(),
                             inner);
        if (p.name)
            l->setObjectName(QLatin1String(p.name));
        return l;
    };
    auto labelsOf = [](const QString& anchor, Where where) {
        QList<const Popisek*> r;
        for (const Popisek& p : popisky)
            if (p.where == where && anchor == QLatin1String(p.anchor))
                r << &p;
        return r;
    };
    for (const QString& name : lineOrder(sheet)) {
        const TFilterControl* c = TFilterModel::Control(name);
        for (const Popisek* p : labelsOf(name, Where::Heading)) {
            newRow();
            QLabel* l = label(*p);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            row->addWidget(l);
            // Forces the control below the heading onto a new line even if staysOnLine() lists it,
            // as with "FavHC"-style switches that would otherwise join the heading.
            row = nullptr;
        }
        const QList<const Popisek*> starts = labelsOf(name, Where::RowStart);
        const bool switchKind = c->kind == TFilterKind::Box || c->kind == TFilterKind::Radio;
        // Check boxes and radio buttons draw their caption themselves and a Label control shows it
        // as its own text; the other kinds need a separate label in front, and that label starts a
        // line.
        const bool captioned = !switchKind && *c->caption && c->kind != TFilterKind::Label;
        if (!row || !starts.isEmpty() || captioned || name == QLatin1String("UTymySezona")
            || (switchKind && !staysOnLine(name)))
            newRow();
        for (const Popisek* p : starts)
            row->addWidget(label(*p));
        if (captioned)
            row->addWidget(new QLabel(shown(c->caption), inner));
        for (const Popisek* p : labelsOf(name, Where::Before))
            row->addWidget(label(*p));
        row->addWidget(makeControl(*c, inner));
        bool named = false;
        for (const Popisek* p : labelsOf(name, Where::After)) {
            row->addWidget(label(*p));
            named = true;
        }
        // The unit derived from the name is a fallback for controls without an After label.
        // VzajemneProc has its "%" in popisky, so unitAfter() is not asked and the sign cannot
        // appear twice.
        if (!named) {
            const QString unit = unitAfter(*c);
            if (!unit.isEmpty())
                row->addWidget(new QLabel(unit, inner));
        }
    }
    if (qstrcmp(sheet, "SDomaciC") == 0) {
        newRow();
        SpeedButton1 = new QToolButton(inner);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton1->setText(QStringLiteral("Jednakowe nastawienie zastosować dla ”Goście w sumie”"));
        connect(SpeedButton1, &QToolButton::clicked, this, &TFiltrZapStranky::SpeedButton1Click);
        row->addWidget(SpeedButton1);
    }
    if (qstrcmp(sheet, "SNastaveni") == 0) {
        newRow();
        Button1 = new QPushButton(QStringLiteral("Grupa filtrów"), inner);
        Button1->setObjectName(QStringLiteral("Button1"));
        // Off until the editor window finds the filter groups editor installed: it enables the
        // button then (FiltrZap.cpp).
        Button1->setEnabled(false);
        Button1->setToolTip(QStringLiteral("Editor skupin filtrů zatím není k dispozici."));
        connect(Button1, &QPushButton::clicked, this, &TFiltrZapStranky::Button1Click);
        row->addWidget(Button1);
    }
    if (row)
        row->addStretch(1);
    rows->addStretch(1);
    // The values of short criteria line up in a column after their switches.
    QList<QWidget*> leaders;
    int width = 0;
    for (int i = 0; i < rows->count(); ++i) {
        auto* line = qobject_cast<QHBoxLayout*>(rows->itemAt(i)->layout());
        // The closing stretch counts as an item, so three items mean at least two widgets: a lone
        // switch has nothing to align and is passed over, as are headings and the page's final
        // stretch, which is no layout.
        if (!line || line->count() < 3 || !line->itemAt(0)->widget())
            continue;
        QWidget* lead = line->itemAt(0)->widget();
        // Long leading texts keep their own width and do not push the column out. With leads of
        // 60, 110 and 200 pixels the column becomes 110 wide, the first two are set to it and the
        // third stays as it is.
        if (lead->sizeHint().width() > 160)
            continue;
        leaders << lead;
        width = std::max(width, lead->sizeHint().width());
    }
    for (QWidget* lead : leaders)
        lead->setMinimumWidth(width);
    // Hands inner to the scroll area, which owns it from here on; its layout is already complete.
    // The page itself gets its owner when build() adds it to the tab widget.
    page->setWidget(inner);
    return page;
}

// Makes the widget for one control and connects its change signal to changed(). Ranges and items
// are set before connecting, because they can move the value and nothing should be written to the
// model while the page is being built.
QWidget* TFiltrZapStranky::makeControl(const TFilterControl& c, QWidget* page)
{
    QWidget* w = nullptr;
    // The lambdas keep this pointer as long as the widget lives, so c must be a lasting entry of
    // the model's table and not a temporary copy.
    const TFilterControl* cp = &c;
    switch (c.kind) {
    case TFilterKind::Box: {
        auto* b = new QCheckBox(shown(c.caption), page);
        connect(b, &QCheckBox::toggled, this, [this, cp] { changed(*cp); });
        w = b;
        break;
    }
    case TFilterKind::Radio: {
        auto* b = new QRadioButton(shown(c.caption), page);
        // Choosing a button also toggles the previous one off. Acting on the button that goes on
        // gives one call of changed() per choice.
        connect(b, &QRadioButton::toggled, this, [this, cp](bool on) {
            if (on)
                changed(*cp);
        });
        w = b;
        break;
    }
    case TFilterKind::Spin: {
        auto* s = new QSpinBox(page);
        // Table entries without a usable range, such as 0 and 0, get wide limits; a spin box left
        // alone would stop at its default of 0 to 99.
        if (c.min < c.max)
            s->setRange(c.min, c.max);
        else
            s->setRange(-99999, 99999);
        connect(s, &QSpinBox::valueChanged, this, [this, cp] { changed(*cp); });
        w = s;
        break;
    }
    case TFilterKind::Combo: {
        auto* b = new QComboBox(page);
        b->addItems(TFilterModel::Items(QLatin1String(c.name)));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(b, &QComboBox::currentIndexChanged, this, [this, cp] { changed(*cp); });
        w = b;
        break;
    }
    case TFilterKind::Real: {
        auto* s = new QDoubleSpinBox(page);
        const TFilterKey* k = TFilterModel::FileKey(QLatin1String(c.name));
        // Keys stored with the K100 codec need two decimals and a higher limit; other decimal
        // values get one decimal and end at 999.
        const bool odds = k && k->codec == TFilterCodec::K100;
        s->setDecimals(odds ? 2 : 1);
        s->setRange(0, odds ? 9999.99 : 999);
        s->setSingleStep(0.1);
        // The box follows the decimal separator the text functions use: the Czech locale gives a
        // comma, the C locale a point.
        s->setLocale(ztext::decimalSeparator() == QLatin1Char(',') ? QLocale(QLocale::Czech) : QLocale::c());
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, cp] { changed(*cp); });
        w = s;
        break;
    }
    case TFilterKind::Label: {
        auto* l = new QLabel(page);
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("QLabel { color: #0645ad; text-decoration: underline; }"));
        // A QLabel has no clicked signal, so the mouse release is caught in eventFilter().
        l->installEventFilter(this);
        if (qstrcmp(c.name, "TXTTym") == 0)
            TXTTym = l;
        w = l;
        break;
    }
    case TFilterKind::Date: {
        auto* d = new QDateEdit(page);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        d->setCalendarPopup(true);
        connect(d, &QDateEdit::dateChanged, this, [this, cp] { changed(*cp); });
        w = d;
        break;
    }
    }
    w->setObjectName(QLatin1String(c.name));
    // Lookups lower the name as well, so the spelling of the letters need not match. The object
    // name keeps the original case, which findChild() depends on.
    widgets_.insert(QString::fromLatin1(c.name).toLower(), w);
    return w;
}

// Copies one value from the model to its widget and never back: the blocker silences the widget,
// so a value it cannot hold, such as a number beyond a spin box's range, is shown clamped while
// the model keeps its own.
void TFiltrZapStranky::zobrazOvladac(const TFilterControl& c)
{
    QWidget* w = widgets_.value(QString::fromLatin1(c.name).toLower());
    const QSignalBlocker blocker(w);
    const QVariant v = filtr_.Value(QLatin1String(c.name));
    switch (c.kind) {
    case TFilterKind::Box:
        static_cast<QCheckBox*>(w)->setChecked(v.toBool());
        break;
    case TFilterKind::Radio: {
        // A file may clear every button of a group, which an exclusive group refuses.
        auto* b = static_cast<QRadioButton*>(w);
        b->setAutoExclusive(false);
        b->setChecked(v.toBool());
        b->setAutoExclusive(true);
        break;
    }
    case TFilterKind::Spin:
        static_cast<QSpinBox*>(w)->setValue(v.toInt());
        break;
    case TFilterKind::Combo:
        static_cast<QComboBox*>(w)->setCurrentIndex(v.toInt());
        break;
    case TFilterKind::Real: {
        double d = 0;
        // Text that is no number leaves the box at what it showed before.
        if (ztext::tryStrToFloat(v.toString(), d))
            static_cast<QDoubleSpinBox*>(w)->setValue(d);
        break;
    }
    case TFilterKind::Label:
        static_cast<QLabel*>(w)->setText(v.toString().isEmpty() ? shown(c.caption) : v.toString());
        break;
    case TFilterKind::Date: {
        const QDate d = ztext::dayToDate(v.toDouble());
        // A date of 0 means none is set, which a date box cannot show, so today as the session
        // counts it appears instead. With signals blocked the model still holds 0 until the user
        // picks a date.
        static_cast<QDateEdit*>(w)->setDate(v.toDouble() != 0 && d.isValid() ? d : ztext::dateFromDayNumber(EffectiveToday(Ses())));
        break;
    }
    }
}

// Refreshes the whole view after the model has been loaded or replaced from outside. The enabled
// tennis controls, the visible match count and the tab marks depend on several values, so they
// follow once the single widgets are up to date.
void TFiltrZapStranky::Zobraz()
{
    // changed() returns while this is above zero. As a counter it also survives nested refreshes,
    // where a plain flag would be cleared by the inner one.
    ++zobrazuji_;
    for (const TFilterControl& c : TFilterModel::Controls())
        zobrazOvladac(c);
    --zobrazuji_;
    TXTTym->setToolTip(FormFactoryRegistered(FiltrTymyFormNumber) ? QString()
                                                                 : QStringLiteral("Okno seznamů týmů zatím není k dispozici."));
    PovolTenis();
    ukazZapasuTymu();
    ZvyrazniZalozky();
}

// The single way from a widget to the model. The value is stored first, because the handler
// receives just the control's name and has to find the new value in the model. The view is then
// adjusted, and the signals come last, so their receivers meet a finished model and current tab
// marks.
void TFiltrZapStranky::changed(const TFilterControl& c)
{
    if (zobrazuji_ > 0)
        return;
    const QString name = QLatin1String(c.name);
    QWidget* w = widgets_.value(name.toLower());
    switch (c.kind) {
    case TFilterKind::Box:
        filtr_.SetValue(name, static_cast<QCheckBox*>(w)->isChecked());
        break;
    case TFilterKind::Radio:
        filtr_.SetRadio(name, true);
        break;
    case TFilterKind::Spin:
        filtr_.SetValue(name, static_cast<QSpinBox*>(w)->value());
        break;
    case TFilterKind::Combo:
        filtr_.SetValue(name, static_cast<QComboBox*>(w)->currentIndex());
        break;
    case TFilterKind::Real:
        filtr_.SetValue(name, decimalText(static_cast<QDoubleSpinBox*>(w)->value(), c));
        break;
    case TFilterKind::Label:
        // Labels hold no input; the team list's name arrives through NastavSeznamTymu().
        return;
    case TFilterKind::Date:
        filtr_.SetValue(name, ztext::dateToDay(static_cast<QDateEdit*>(w)->date()));
        break;
    }
    const TFilterReaction r = filtr_.Obsluz(c.handler, name);
    ZvyrazniZalozky();
    if (r.PovolTenis)
        PovolTenis();
    if (r.UkazZapasuTymu)
        ukazZapasuTymu();
    // Goes out for every stored edit, while the signals after it depend on the flags of the
    // reaction.
    emit obsluha(c.handler, name);
    if (r.AnalyzovatKurzy)
        emit analyzovatKurzy();
    if (r.VzajemneZnovu)
        emit vzajemneZnovu();
    if (r.UkazProti)
        emit ukazProti();
    if (r.ZmenaProti)
        emit zmenaProti();
    // Unchecking the box emits toggled, so changed() runs again, nested, for TenisVynechat and
    // stores the new state. If the box is already off, nothing is emitted and the chain ends.
    if (r.TenisVynechatVypnuto)
        setWidgetValue(QStringLiteral("TenisVynechat"), false);
}

// Sets a widget as if the user had done it: signals are not blocked, so a real change passes
// through changed() into the model with its reactions. An equal value causes no signal and
// therefore no write. An unknown name, or a widget of a kind not tested here, is passed over.
void TFiltrZapStranky::setWidgetValue(const QString& name, const QVariant& value)
{
    QWidget* w = widgets_.value(name.toLower());
    if (auto* b = qobject_cast<QCheckBox*>(w))
        b->setChecked(value.toBool());
    else if (auto* r = qobject_cast<QRadioButton*>(w))
        r->setChecked(value.toBool());
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        s->setValue(value.toInt());
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(value.toInt());
}

void TFiltrZapStranky::PovolTenis()
{
    for (const char* n : tennisControls)
        if (QWidget* w = Ovladac(QLatin1String(n)))
            w->setEnabled(filtr_.FiltrovatTenis);
}

// The least number of matches has a meaning for choice 4 of UTymySezona alone, so the box and the
// two labels around it appear and vanish together. findChild() is used because the labels are not
// in widgets_.
void TFiltrZapStranky::ukazZapasuTymu()
{
    const bool visible = filtr_.UTymySezona == 4;
    for (const char* n : {"TXTAlespon", "TXTZap", "UTymyZapasu"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(n)))
            w->setVisible(visible);
}

// Lets the model work out its marks anew before reading them, then stores each mark as tab data
// beside the red colour, so Zvyraznena() can answer without comparing colours. Unmarked tabs take
// the palette's text colour again.
void TFiltrZapStranky::ZvyrazniZalozky()
{
    filtr_.ZvyrazniZalozky();
    for (int i = 0; i < PC->count(); ++i) {
        const bool on = filtr_.Marked(PC->widget(i)->objectName());
        PC->tabBar()->setTabData(i, on);
        PC->tabBar()->setTabTextColor(i, on ? QColor(0xb0, 0, 0) : palette().color(QPalette::WindowText));
    }
}

bool TFiltrZapStranky::Zvyraznena(int page) const
{
    return PC->tabBar()->tabData(page).toBool();
}

// Writes the name straight into the model and redraws the one label. changed() is not involved, so
// neither a handler nor a signal follows.
void TFiltrZapStranky::NastavSeznamTymu(const QString& name)
{
    filtr_.TXTTym = name;
    if (const TFilterControl* c = TFilterModel::Control(u"TXTTym"))
        zobrazOvladac(*c);
}

// Copies the overall home criteria to the overall away ones by exchanging the prefix: the value of
// DomDalKolik goes to HosDalKolik. The source is the model and the target the widget, whose signal
// carries the value on into the model, so each copied field also triggers its usual reactions.
void TFiltrZapStranky::SpeedButton1Click()
{
    for (const char* box : {"Posl", "Proc", "Dal", "Dos", "Souc", "Umist", "Ztrata"})
        setWidgetValue(QStringLiteral("Hos") + QLatin1String(box), filtr_.Value(QStringLiteral("Dom") + QLatin1String(box)));
    for (const char* value : {"PoslZap", "PoslKolik", "PoslCo", "ProcJak", "ProcKolik", "DalZap", "DalPosl", "DalJak",
                              "DalKolik", "DosZap", "DosPosl", "DosJak", "DosKolik", "SoucZap", "SoucPosl", "SoucJak",
                              "SoucKolik", "UmistKolik", "UmistKde", "ZtrataJak", "ZtrataBodu"})
        setWidgetValue(QStringLiteral("Hos") + QLatin1String(value),
                       filtr_.Value(QStringLiteral("Dom") + QLatin1String(value)));
    // The separate home and away form criteria are switched off, leaving the overall pair in
    // force.
    for (const char* box : {"DDomPosl", "HHosPosl", "DDomProc", "HHosProc", "DDomDal", "HHosDal", "DDomDos", "HHosDos",
                            "DDomSouc", "HHosSouc"})
        setWidgetValue(QLatin1String(box), false);
    for (const char* on : {"CelkemOr", "DomaOr", "PrgAbsol", "RozdAbsolutne"})
        setWidgetValue(QLatin1String(on), true);
    // Set directly because widgets that already held the right value emit nothing, and then
    // changed() would not have run at all.
    filtr_.ZnovuTipovat = true;
    filtr_.ZmenaHodnot = true;
}

bool TFiltrZapStranky::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TXTTym && event->type() == QEvent::MouseButtonRelease) {
        // The team-list picker opens through the editor while its window is registered.
        if (FormFactoryRegistered(FiltrTymyFormNumber))
            emit TXTTymClick();
        // The release is consumed even when no picker is registered, so the click then simply does
        // nothing. Other labels have this filter installed too, but their events go on to the base
        // class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
