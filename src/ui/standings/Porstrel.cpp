// The players tables window: views, columns, filling, sorting, look, find, printing and
// the HTML fragments. The counting is TPorstrel's (PorstrelVypocet.cpp).
#include "ui/standings/Porstrel.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "ui/common/PrintRecords.h"
#include "ui/common/Prubeh.h"
#include "store/RoundTexts.h"
#include "ui/common/SASGVl.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/TeamWindows.h"
#include "domain/standings/VyjimkySouteze.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// These captions also identify the views: JakyPohled compares the current tab's text with them.
// Their order matters too, since other code treats tab 4 as the ratings.
const QString PBody = QStringLiteral("Body"), PBrankari = QStringLiteral("Brankáři"),
              PVylouceni = QStringLiteral("Vyloučení"), PTymy = QStringLiteral("Týmy"),
              PHodnoceni = QStringLiteral("Hodnocení");
const QString GolHeader = QStringLiteral("\x01goals");  // stands for the goals header in the register table

// The column register in layout order: caption, width, chooser item (1-based), header hint.
struct TSloupecDef {
    // An empty caption stands for the goals column, whose real header Z_GOL depends on the season
    // and is put in wherever the register is read.
    const char* nadpis;
    int sirka;
    // Number of the matching entry in the chooser, counted from 1; the list widget counts from 0.
    // "Min." has 8 and so belongs to list row 7, "Minuty".
    int polozka;
    // Null means there is no longer text, and the tooltip then repeats the caption.
    const char* napoveda;
};
// The order here is the order of the columns from left to right; hidden ones are skipped without
// leaving a gap. "ŽK" stands for two grid columns, because "ČK" is placed right after it without
// an entry of its own.
const TSloupecDef Sloupce[] = {
    {"Post", 20, 1, nullptr},
    {"Klub", 83, 2, nullptr},
    {"Záp.", 25, 3, "Zápasů"},
    {"Min.", 30, 8, "Odehráno minut"},
    {"", 26, 4, nullptr},  // the goals header
    {"Asist.", 22, 5, "Asistencí"},
    {"Body", 22, 6, nullptr},
    {"Vít.gólů", 22, 7, "Vít.gólů"},
    {"GzP", 25, 18, "Gólů z penalt"},
    {"NeP", 30, 21, "Neproměněných penalt"},
    {"Penalt", 30, 22, nullptr},
    {"P proti", 26, 20, "Penalt proti týmu"},
    {"Přesil", 22, 15, "Gólů v přesilovce"},
    {"Oslab", 22, 16, "Gólů v oslabení"},
    {"Dost", 25, 9, "Inkasoval"},
    {"G/Z", 28, 10, "Gólů na zápas"},
    {"0 G", 22, 11, "Čistých kont"},
    {"Nepr.", 25, 13, "Aktuální minutová neprůstřelnost"},
    {"Max nepr.", 25, 14, "Maximální minutová neprůstřelnost"},
    {"ŽK", 22, 17, "Žlutých karet"},
    {"Hodn.", 30, 12, "Hodnocení"},
    {"Min/G", 30, 19, "Minut potřebných na vstřelení gólu"},
    {"Vyhr.z.", 25, 23, "Vyhraných zápasů"},
};

// The column chooser's items, in its order.
const char* const Polozky[] = {"Post",          "Zespoł",         "Spotkania",        "Bramki",
                               "Asysty",        "Punkty",         "Zwycięskie gole",  "Minuty",
                               "Otrzymał",      "Śred.otrzymał",  "Czyste konto",     "Ocena",
                               "Nie stracił bramkę", "Maks.nie stracił bramkę", "Gra w przewadze",
                               "W osłabieniu",  "Karty",          "Penalty",          "Minut na bramkę",
                               "Karne przeciw", "Niest. karne",   "W sumie karnych",  "Wygr.spotkań"};
constexpr int PocetPolozek = 23;

QString fmt2(double v) { return ztext::formatFloat(QStringLiteral("0.00"), v); }

// The first number of a cell, as the export reads it; false when the cell holds none.
bool cisloBunky(const QString& t, int& v)
{
    bool ok = false;
    // The whole trimmed cell has to be an integer: " 7 " gives 7, while "7 (5)" or an empty cell
    // gives false and sets v to 0.
    v = t.trimmed().toInt(&ok);
    return ok;
}

QString escapeHtml(const QString& t) { return t.toHtmlEscaped(); }

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

TTabulkaStrelcu::TTabulkaStrelcu(QWidget* parent) : TForm(parent), V(Ses())
{
    setObjectName(QStringLiteral("TabulkaStrelcu"));
    setCaption(QStringLiteral("Tabelki graczy"));
    setWindowFlag(Qt::Window, true);
    // The controls have to exist before anything below touches them, including the ticks of the
    // column chooser.
    vytvorOvladani();
    // Every chooser item ticked, then the stored choice.
    for (int i = 0; i < CoZ->count(); ++i)
        CoZ->item(i)->setCheckState(Qt::Checked);
    // This changes only the entries for which the file has a line; with no file every entry stays
    // ticked.
    NactiZobrazeni();
    Zobrazit.clear();
    V.VymazSeznamy();
    V.KolikDvoj = 0;
    // Makes the first PripravZobrazeni compute and fill instead of taking its early exit.
    Znova = true;
    V.OdKdyPlayOff = -1.0;
    LZlute->hide();
    LCervene->hide();
    // The counting object has no window of its own and reports its errors through this callback.
    V.Chyba = [](const QString& t) { MessageDlg(t, mtError, {mbOK}); };
    FormCreate();
}

TTabulkaStrelcu::~TTabulkaStrelcu() = default;

void TTabulkaStrelcu::vytvorOvladani()
{
    // Builds the tabs, the option pages and the grid, and connects them at the end. Because the
    // connections come last, the starting values set on the way do not trigger any recount.
    auto* hlavni = new QVBoxLayout(this);
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    // The ratings tab has to stay the fifth: PripravZobrazeni removes it as index 4 and adds it
    // back at the end.
    for (const QString& t : {PBody, PBrankari, PVylouceni, PTymy, PHodnoceni})
        TabSet->addTab(t);
    hlavni->addWidget(TabSet);

    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    auto stranka = [this](const QString& nazev, const char* jmeno) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(jmeno));
        Stranky->addTab(w, nazev);
        return w;
    };
    auto zaskrt = [this](const char* jmeno, const QString& text, bool ano = false) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(jmeno));
        c->setChecked(ano);
        return c;
    };
    auto tlacitko = [this](const char* jmeno, const QString& text, const QString& hint = {}) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setToolTip(hint);
        return b;
    };
    auto popisek = [this](const char* jmeno, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(jmeno));
        return l;
    };
    auto combo = [this](const char* jmeno) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(jmeno));
        return c;
    };

    {  // "Statyst."
        auto* l = new QGridLayout(stranka(QStringLiteral("Statyst."), "StrStatyst"));
        LGolu = popisek("LGolu", QStringLiteral("Bramek :"));
        LAsist = popisek("LAsist", QStringLiteral("Asysty :"));
        LZlute = popisek("LZlute", QString());
        LCervene = popisek("LCervene", QString());
        ZaKlub = zaskrt("ZaKlub", QStringLiteral("Statystyka gracza w jednym zespole"));
        l->addWidget(LGolu, 0, 0);
        l->addWidget(LAsist, 0, 1);
        l->addWidget(LZlute, 1, 0);
        l->addWidget(LCervene, 1, 1);
        l->addWidget(ZaKlub, 2, 0, 1, 2);
    }
    {  // "Wybór"
        auto* l = new QGridLayout(stranka(QStringLiteral("Wybór"), "StrVyber"));
        JenZTymu = zaskrt("JenZTymu", QStringLiteral("Zespół"));
        Tymy = combo("Tymy");
        VybTymu = zaskrt("VybTymu", QStringLiteral("Podkreślić"));
        PodlePostu = zaskrt("PodlePostu", QStringLiteral("Post"));
        CBPost = combo("CBPost");
        // A starting list in which each position has code 0. nactiPosty replaces it with the coded
        // positions of the season's sport once these are known.
        for (const char* p : {"Bramkarz", "Obrońca", "Pomocnik", "Napastnik", "Lewa strona", "Uspos.", "Prawa strona"})
            CBPost->addItem(QString::fromUtf8(p), 0);
        ZeZeme = zaskrt("ZeZeme", QStringLiteral("Państwo"));
        Narodnost = combo("Narodnost");
        // Ticked from the start, so choosing a country highlights its players in bold and does not
        // hide the others.
        VybStatu = zaskrt("VybStatu", QStringLiteral("Podkreślić"), true);
        ENajit = new QLineEdit(this);
        ENajit->setObjectName(QStringLiteral("ENajit"));
        BNajit = tlacitko("BNajit", QStringLiteral("Znajdź"));
        l->addWidget(JenZTymu, 0, 0);
        l->addWidget(Tymy, 0, 1);
        l->addWidget(VybTymu, 0, 2);
        l->addWidget(PodlePostu, 1, 0);
        l->addWidget(CBPost, 1, 1);
        l->addWidget(ZeZeme, 2, 0);
        l->addWidget(Narodnost, 2, 1);
        l->addWidget(VybStatu, 2, 2);
        l->addWidget(ENajit, 3, 1);
        l->addWidget(BNajit, 3, 2);
    }
    {  // "Ograniczenie"
        auto* l = new QGridLayout(stranka(QStringLiteral("Ograniczenie"), "StrOmezeni"));
        PlayOff = new QGroupBox(QStringLiteral("Play off"), this);
        PlayOff->setObjectName(QStringLiteral("PlayOff"));
        auto* pl = new QHBoxLayout(PlayOff);
        // The three buttons share the group box as their parent, which makes them exclude one
        // another.
        PlayOffVse = new QRadioButton(QStringLiteral("Wsz."), PlayOff);
        PlayOffBez = new QRadioButton(QStringLiteral("Bez"), PlayOff);
        PlayOffJen = new QRadioButton(QStringLiteral("Jen"), PlayOff);
        PlayOffVse->setObjectName(QStringLiteral("PlayOffVse"));
        PlayOffBez->setObjectName(QStringLiteral("PlayOffBez"));
        PlayOffJen->setObjectName(QStringLiteral("PlayOffJen"));
        PlayOffVse->setChecked(true);
        for (QRadioButton* r : {PlayOffVse, PlayOffBez, PlayOffJen})
            pl->addWidget(r);
        CBZeVsech = zaskrt("CBZeVsech", QStringLiteral("Wszystkie"), true);
        CBZeVsech->setToolTip(QStringLiteral("Wybór spotkań do tabelki,można ograniczyć do okresu czasu"));
        LOd = popisek("LOd", QStringLiteral("Od"));
        LDo = popisek("LDo", QStringLiteral("Do"));
        Od = new QDateEdit(this);
        Do = new QDateEdit(this);
        Od->setObjectName(QStringLiteral("Od"));
        Do->setObjectName(QStringLiteral("Do"));
        for (QDateEdit* d : {Od, Do}) {
            d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
            d->setCalendarPopup(true);
        }
        SpeedButton1 = tlacitko("SpeedButton1", QStringLiteral("Użyj"), QStringLiteral("Zliczy tabelkę według wybranych spotkań"));
        l->addWidget(PlayOff, 0, 0, 1, 4);
        l->addWidget(CBZeVsech, 1, 0);
        l->addWidget(LOd, 1, 1);
        l->addWidget(Od, 1, 2);
        l->addWidget(LDo, 2, 1);
        l->addWidget(Do, 2, 2);
        l->addWidget(SpeedButton1, 1, 3);
        // The dates count only when not all matches are taken, so they stay disabled until
        // CBZeVsech is unticked.
        for (QWidget* w : std::initializer_list<QWidget*>{LOd, LDo, Od, Do})
            w->setEnabled(false);
    }
    {  // "Ustawiać"
        StrUstavit = stranka(QStringLiteral("Ustawiać"), "StrUstavit");
        auto* l = new QGridLayout(StrUstavit);
        LRadit = popisek("LRadit", QStringLiteral("Ustawiać według"));
        CBRadit = combo("CBRadit");
        CBPrumer = zaskrt("CBPrumer", QStringLiteral("Według średniej"));
        CBZobrazitVse = zaskrt("CBZobrazitVse", QStringLiteral("Pokaż wszystko"), true);
        l->addWidget(LRadit, 0, 0);
        l->addWidget(CBRadit, 0, 1);
        l->addWidget(CBPrumer, 1, 0);
        l->addWidget(CBZobrazitVse, 1, 1);
    }
    {  // "Pokaż"
        auto* l = new QVBoxLayout(stranka(QStringLiteral("Pokaż"), "StrUkaz"));
        CoZ = new QListWidget(this);
        CoZ->setObjectName(QStringLiteral("CoZ"));
        CoZ->setFlow(QListView::TopToBottom);
        CoZ->setWrapping(true);
        CoZ->setResizeMode(QListView::Adjust);
        // The row of each entry is what the register's polozka and the lines of the settings file
        // refer to. Inserting an entry in the middle would shift the meaning of both.
        for (const char* p : Polozky) {
            auto* it = new QListWidgetItem(QString::fromUtf8(p), CoZ);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Checked);
        }
        BPouzit = tlacitko("BPouzit", QStringLiteral("Użyj"));
        BitBtn5 = tlacitko("BitBtn5", QStringLiteral("Zapisać"));
        auto* b = new QHBoxLayout;
        b->addWidget(BPouzit);
        b->addWidget(BitBtn5);
        l->addWidget(CoZ);
        l->addLayout(b);
    }
    {  // "Druk"
        auto* l = new QHBoxLayout(stranka(QStringLiteral("Druk"), "StrDruk"));
        VsechnyHrace = zaskrt("VsechnyHrace", QStringLiteral("Wsz."), true);
        VsechnyHrace->setToolTip(QStringLiteral("Drukować wszystkich graczy,lub tylko określoną ilość"));
        KolikHracu = new QSpinBox(this);
        KolikHracu->setObjectName(QStringLiteral("KolikHracu"));
        KolikHracu->setRange(1, 999);
        KolikHracu->setValue(20);
        KolikHracu->setEnabled(false);
        LGraczy = popisek("LGraczy", QStringLiteral("Graczy"));
        LGraczy->setEnabled(false);
        Tiskni1 = tlacitko("Tiskni1", QStringLiteral("Druk"));
        l->addWidget(VsechnyHrace);
        l->addWidget(KolikHracu);
        l->addWidget(LGraczy);
        l->addWidget(Tiskni1);
    }
    {  // "Historia"
        auto* l = new QHBoxLayout(stranka(QStringLiteral("Historia"), "StrHistorie"));
        HistTab = zaskrt("HistTab", QStringLiteral("Tabelka wszech czasów"));
        OdRoku = new QSpinBox(this);
        OdRoku->setObjectName(QStringLiteral("OdRoku"));
        OdRoku->setRange(1850, 2500);
        OdRoku->setValue(1999);
        SpeedButton2 = new QToolButton(this);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton2->setText(QStringLiteral("↻"));
        l->addWidget(HistTab);
        l->addWidget(popisek("LOdRoku", QStringLiteral("Od roku")));
        l->addWidget(OdRoku);
        l->addWidget(SpeedButton2);
    }
    // The options stay a strip above the grid; "Ustawiać" belongs to the ratings view only.
    Stranky->setMaximumHeight(150);
    // The page is found through its widget, so the order of the option pages can change without
    // breaking this. TabSetChange shows it again for the ratings.
    Stranky->setTabVisible(Stranky->indexOf(StrUstavit), false);
    hlavni->addWidget(Stranky);

    Tab = new StringGrid(this);
    Tab->setObjectName(QStringLiteral("Tab"));
    Tab->setColCount(6);
    Tab->setRowCount(2);
    Tab->setFixedRows(1);
    Tab->setRowSelect(true);
    hlavni->addWidget(Tab, 1);
    resize(760, 640);

    // ---- handlers ----
    connect(TabSet, &QTabBar::currentChanged, this, [this] {
        // Without sendings-off recorded, that view falls back to the first tab.
        if (JakyPohled() == TPohledStrelcu::Vylouceni && !EntryHasSendingsOff(V.CoZadat) && V.N.Soutez != 0) {
            // Switching the tab sends the same signal again, and that nested call does the work
            // for the first tab. The return keeps this outer call from doing it a second time.
            TabSet->setCurrentIndex(0);
            return;
        }
        TabSetChange();
    });
    // Counting by club, the chosen period and the history year all change the totals themselves,
    // so these controls go through the full recount and not just a refill.
    connect(ZaKlub, &QCheckBox::clicked, this, [this] { Prepocitej(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Prepocitej(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Prepocitej(); });
    connect(CBZeVsech, &QCheckBox::toggled, this, [this](bool vse) {
        for (QWidget* w : std::initializer_list<QWidget*>{LOd, LDo, Od, Do})
            w->setEnabled(!vse);
    });
    connect(CBZobrazitVse, &QCheckBox::clicked, this, [this] {
        // The grid has different columns with one rating kind and with all of them. Znova gets
        // PripravZobrazeni past its early exit, so it lays the columns out again.
        Zobrazeno = false;
        Znova = true;
        TabSetChange();
    });
    connect(JenZTymu, &QCheckBox::clicked, this, [this] {
        // Ticking the team filter starts it as a highlight, which needs no more than a repaint.
        // Unticking it refills the grid. setChecked does not send clicked, so the handler of
        // VybTymu is not run from here.
        VybTymu->setChecked(JenZTymu->isChecked());
        if (VybTymu->isChecked())
            prekresli();
        else
            ZobrazHrace();
    });
    // Shared reaction to picking an entry in a filter's list. Choosing one also switches the
    // filter on. If the filter merely highlights, the same rows stay and a repaint is enough;
    // otherwise the rows have to be selected again. The position filter has no highlight and
    // passes null.
    auto zmenaFiltru = [this](QCheckBox* box, QCheckBox* zvyraznit) {
        // While the window is being prepared, the lists and the grid may not match each other yet.
        if (Nezobrazuj)
            return;
        if (!box->isChecked()) {
            box->setChecked(true);
            if (!zvyraznit)
                ZobrazHrace();
            else if (zvyraznit->isChecked())
                prekresli();
            else
                ZobrazHrace();
            return;
        }
        if (zvyraznit && zvyraznit->isChecked())
            prekresli();
        else
            ZobrazHrace();
    };
    // activated comes from the user's choice and not from setCurrentIndex, so refilling a list
    // does not start a filter. The lambda keeps its own copy of zmenaFiltru, since the local one
    // ends with this method.
    connect(Tymy, &QComboBox::activated, this, [this, zmenaFiltru] { zmenaFiltru(JenZTymu, VybTymu); });
    connect(Narodnost, &QComboBox::activated, this, [this, zmenaFiltru] { zmenaFiltru(ZeZeme, VybStatu); });
    connect(CBPost, &QComboBox::activated, this, [this, zmenaFiltru] { zmenaFiltru(PodlePostu, nullptr); });
    for (QCheckBox* c : {PodlePostu, ZeZeme, VybTymu, VybStatu, CBPrumer})
        connect(c, &QCheckBox::clicked, this, [this] { ZobrazHrace(); });
    for (QRadioButton* r : {PlayOffVse, PlayOffBez, PlayOffJen})
        connect(r, &QRadioButton::clicked, this, [this] { PlayOffClick(); });
    connect(CBRadit, &QComboBox::activated, this, [this] { CBRaditChange(); });
    connect(VsechnyHrace, &QCheckBox::toggled, this, [this](bool vse) {
        KolikHracu->setEnabled(!vse);
        LGraczy->setEnabled(!vse);
    });
    connect(BPouzit, &QPushButton::clicked, this, [this] {
        // The order matters: the ticks are read into the register, the columns are laid out from
        // the register, and the rows are then written into those columns.
        NactiVolbuSloupcu();
        UrciSloupce();
        ZobrazHrace();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { UlozZobrazeni(); });
    connect(Tiskni1, &QPushButton::clicked, this, [this] { Tiskni1Click(); });
    connect(BNajit, &QPushButton::clicked, this, [this] { BNajitClick(); });
    connect(ENajit, &QLineEdit::textEdited, this, [this] { BNajit->setDefault(true); });
    connect(ENajit, &QLineEdit::returnPressed, this, [this] { BNajitClick(); });

    // ---- grid look ----
    Tab->onCanSort = [this](int col, bool& canSort) {
        // The grid's own sorting is refused in every case. A click on a header picks the column
        // here and SeradMrizku sorts, adding its further keys and renumbering the ranks. Column 0
        // is the rank and cannot be chosen.
        canSort = false;
        if (col <= 0)
            return;
        if (Tab->cells(col, 0) == QStringLiteral("G/60"))
            V.HodnVzest = true;
        SloupecRazeni = col;
        SeradMrizku();
    };
    Tab->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (row == 0) {
            cell.fontColor = Qt::white;
            if (col == SloupecRazeni) {
                cell.fontColor = Qt::yellow;
                cell.background = Qt::red;
                // The gradient is cleared so that the plain red background of the sorted column is
                // what shows.
                cell.gradientFrom = cell.gradientTo = QColor();
            }
            return;
        }
        cell.fontColor = Qt::black;
        if (cell.state.selected) {
            cell.background = QColor(0xA5, 0xB9, 0xD9);
            cell.gradientFrom = QColor(0xB6, 0xCA, 0xEA);
            cell.gradientTo = QColor(0xA5, 0xB9, 0xD9);
        } else {
            cell.background = Qt::white;
        }
        // Bold marks the sorted column from column 4 on. Below, it also marks the rows of the
        // highlighted team or country, recognised by the codes that ZobrazHrace stores with
        // columns 1 and 2.
        bool tucne = col == SloupecRazeni && col > 3;
        if (JenZTymu->isChecked() && VybTymu->isChecked() && Tab->objects(1, row) == vybranyTym())
            tucne = true;
        if (ZeZeme->isChecked() && VybStatu->isChecked() && Tab->objects(2, row) == vybranaZeme())
            tucne = true;
        cell.font.setBold(tucne);
    };
    Tab->onGetAlignment = [this](int, int col, Qt::Alignment& a) {
        // Names are aligned left. Column 3 holds the club only in some layouts, so its header is
        // checked; in the teams view, for example, it holds a number.
        if (col == 1 || (col == 3 && Tab->cells(3, 0) == QStringLiteral("Klub")))
            a = Qt::AlignLeft | Qt::AlignVCenter;
        else
            a = Qt::AlignRight | Qt::AlignVCenter;
    };
    Tab->onGridHint = [this](int row, int col, QString& hint) { hint = row == 0 ? napoveda(col) : QString(); };
    Tab->onDblClickCell = [this](int, int) { Button2Click(); };
}

int TTabulkaStrelcu::soutez() const
{
    // The competition comes from a callback that may not be set. Zero then stands for no
    // competition.
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

QString TTabulkaStrelcu::SouborZobrazeni()
{
    return ztext::joinPath(Ses().Folders.Data, QStringLiteral("Konfig/ZobrHrac.dat"));
}

// ---- showing and preparing ------------------------------------------------------------------

void TTabulkaStrelcu::FormShow()
{
    ApplyGridLook(*Tab);
    // The competition must be set before the season is read, and the goals header is asked for
    // after that, because it depends on the season's sport.
    V.N.Soutez = soutez();
    V.NactiSezonu();
    Z_GOL = V.ZGol();
    // Minus one says that the grid has no such column; PripravZobrazeni sets these when it adds
    // the two derived rating columns.
    cUspesnostZasahu = cGoluNaZapas = -1;
    V.KolikDvoj = 0;
    // The date limits are offered from the loaded match list, but only if it belongs to this
    // competition and holds a valid first date. Otherwise the dates stay as they were.
    if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze == V.N.Soutez && Ses().Matches->ZapMinDatumNeod > 0) {
        Od->setDate(ztext::dayToDate(Ses().Matches->ZapMinDatumNeod));
        Do->setDate(ztext::dayToDate(Ses().Matches->ZapMaxDatumNeod));
    }
    // Tab 4 is the ratings, whose columns come from the rating kinds and not from the column
    // chooser.
    BPouzit->setEnabled(TabSet->currentIndex() != 4);
}

void TTabulkaStrelcu::FormActivate()
{
    if (V.Pryc)
        return;
    // The tabs are disabled and clicks ignored while the table is prepared, so a change of view
    // cannot start a second preparation inside the first.
    TabSet->setEnabled(false);
    NeberKlik = true;
    PripravZobrazeni();
    NeberKlik = false;
    TabSet->setEnabled(true);
}

QString TTabulkaStrelcu::Pohled() const { return TabSet->tabText(TabSet->currentIndex()); }

TPohledStrelcu TTabulkaStrelcu::JakyPohled() const
{
    // The view is recognised by the tab's text. Any other text, including that of the first tab,
    // means the points view.
    const QString p = Pohled();
    if (p == PBrankari)
        return TPohledStrelcu::Brankari;
    if (p == PVylouceni)
        return TPohledStrelcu::Vylouceni;
    if (p == PTymy)
        return TPohledStrelcu::Tymy;
    if (p == PHodnoceni)
        return TPohledStrelcu::Hodnoceni;
    return TPohledStrelcu::Body;
}

// Copies the state of the controls into the settings that the counting reads. Each path that
// counts calls it first, so the counting does not have to know about the window.
void TTabulkaStrelcu::nastavNastaveni()
{
    TNastaveniStrelcu& n = V.N;
    const int s = soutez();
    if (s != n.Soutez) {
        n.Soutez = s;
        // A value kept for the previous competition must not be used for the new one.
        V.MinPL = -1;
    }
    n.ZaKlub = ZaKlub->isChecked();
    n.HistTab = HistTab->isChecked();
    n.OdRoku = OdRoku->value();
    // Codes used by the counting: 0 all matches, 1 without the play-off, 2 the play-off alone.
    n.PlayOff = PlayOffBez->isChecked() ? 1 : PlayOffJen->isChecked() ? 2 : 0;
    n.ZeVsech = CBZeVsech->isChecked();
    n.OdKdy = ztext::dateToDay(Od->date());
    n.DoKdy = ztext::dateToDay(Do->date());
    n.PodlePrumeru = CBPrumer->isChecked();
    n.Pohled = JakyPohled();
}

void TTabulkaStrelcu::spocti()
{
    nastavNastaveni();
    TUkazPrubeh* prubeh = nullptr;
    // A hidden window counts without a progress window. V.Prubeh only borrows the pointer; it is
    // cleared before the object is deleted, so the counting keeps no dangling pointer.
    if (isVisible()) {
        prubeh = new TUkazPrubeh(this);
        prubeh->Show();
        V.Prubeh = prubeh;
    }
    switch (V.N.Pohled) {
    case TPohledStrelcu::Tymy:
        // Teams and points come from the same count. The teams view takes over totals that exist;
        // the points view also counts again when the competition differs from the counted one. The
        // other three views count on each call.
        if (!V.JsouGoly)
            V.SpoctiBody();
        break;
    case TPohledStrelcu::Body:
        if (V.N.Soutez != V.MinSoutez || !V.JsouGoly)
            V.SpoctiBody();
        break;
    case TPohledStrelcu::Brankari:
        V.SpoctiBrankare();
        break;
    case TPohledStrelcu::Vylouceni:
        V.SpoctiTresty();
        break;
    case TPohledStrelcu::Hodnoceni:
        V.SpoctiVybraneHodnoceni();
        break;
    }
    V.Prubeh = nullptr;
    delete prubeh;
}

// Brings the window up to date for the current competition and view: counts, lays out the columns,
// fills the grid and refreshes the filter lists. It does nothing more if neither has changed since
// last time, unless Znova asks for it.
void TTabulkaStrelcu::PripravZobrazeni()
{
    if (Ses().Run.Closing)
        return;
    nactiPosty();
    const int s = soutez();
    if (!Znova && s == MinSezona && Pohled() == MinPohled)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Holds ZobrazHrace back while the columns are being rebuilt; it is released just before the
    // fill near the end.
    Nezobrazuj = true;
    Zobrazeno = false;
    Znova = false;
    // Remembered for the early exit above at the next activation.
    MinSezona = s;
    MinPohled = Pohled();
    V.N.Soutez = s;
    V.NactiSezonu();
    Z_GOL = V.ZGol();
    QFont f = Tab->font();
    if (!Ses().Settings.FontTabulky.Name.isEmpty())
        f.setFamily(Ses().Settings.FontTabulky.Name);
    if (Ses().Settings.FontTabulky.Size > 0)
        f.setPointSize(Ses().Settings.FontTabulky.Size);
    Tab->setFont(f);

    V.SBrankari = false;
    try {
        // A failed count is reported and the preparation goes on, so the flags and the wait cursor
        // set above are still put back.
        spocti();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    PlayOff->setVisible(V.JePlayOff);
    // Without a play-off the group is hidden, so a limit left from another season is taken off.
    // The buttons react to clicked, which setChecked does not send, so no recount follows.
    if (!V.JePlayOff)
        PlayOffVse->setChecked(true);
    const TPohledStrelcu p = JakyPohled();
    Tab->setCell(0, 0, QStringLiteral("."));
    Tab->setCell(1, 0, p == TPohledStrelcu::Tymy ? QStringLiteral(" Tým") : QStringLiteral(" Hráč"));
    cUspesnostZasahu = cGoluNaZapas = -1;
    // These three views share the column register and the chooser. The ratings and the
    // sendings-off have their own fixed layout, built in the other branch.
    if (p == TPohledStrelcu::Body || p == TPohledStrelcu::Brankari || p == TPohledStrelcu::Tymy) {
        UrciSloupce();
    } else {
        for (TZobrazit& z : Zobrazit)
            z.Sloupec = -1;
        // Cutting the grid to the rank and the name drops what the previous view left; sloupec
        // then adds columns one at a time.
        Tab->setColCount(2);
        Tab->setCell(2 - 1, 0, Tab->cells(1, 0));
        auto sloupec = [this](int c, const QString& h, int w) {
            if (Tab->colCount() <= c)
                Tab->setColCount(c + 1);
            Tab->setCell(c, 0, h);
            Tab->setColWidth(c, w);
        };
        sloupec(2, QStringLiteral("Post"), 20);
        sloupec(3, QStringLiteral("Klub"), 83);
        if (p == TPohledStrelcu::Hodnoceni && CBZobrazitVse->isChecked()) {
            // No more kinds than MaxDruhuHodnoceni get a column. ZobrazHrace uses the same limit,
            // so headers and values agree.
            const int n = std::min(V.DruhyHodnoceni.count(), MaxDruhuHodnoceni);
            // The kinds start at column 4, and the derived columns follow them. With three kinds
            // and both derived columns, the kinds take 4 to 6, "%" takes 7 and "G/60" takes 8.
            int c = 4;
            for (int i = 0; i < n; ++i)
                sloupec(c++, Ses().Data ? Ses().Data->VratZkratkuHodnoceni(V.DruhyHodnoceni.Codes[i]) : QString(), 40);
            if (V.UspesnostZasahu) {
                cUspesnostZasahu = c;
                sloupec(c++, QStringLiteral("%"), 65);
            }
            if (V.GoluNaZapas) {
                cGoluNaZapas = c;
                sloupec(c++, QStringLiteral("G/60"), 65);
            }
        } else if (p == TPohledStrelcu::Hodnoceni) {
            const QString zkratka = V.VybranyDruh >= 0 && Ses().Data ? Ses().Data->VratZkratkuHodnoceni(V.DruhyHodnoceni.Codes[V.VybranyDruh])
                                                               : QString();
            // With one kind chosen, column 4 holds its total and column 5 its average.
            sloupec(4, zkratka, 50);
            sloupec(5, QStringLiteral("Průměr"), 50);
        } else {
            sloupec(4, QStringLiteral("Tr.min."), 35);
            sloupec(5, QStringLiteral("Poč.tr."), 35);
            // Each length of penalty that occurs gets a column after the two totals: k counts from
            // 1, the list from 0, so the first length is DelkyTrestu[0] in column 6. The special
            // length -1 takes its caption from RoundLimitText.
            for (int k = 1; k <= V.RuznychTrestu; ++k)
                sloupec(5 + k, V.DelkyTrestu[k - 1] == -1 ? RoundLimitText(-1)
                                                          : QString::number(V.DelkyTrestu[k - 1]) + QStringLiteral(" min"),
                        35);
        }
    }
    const bool karty = V.Karty && p != TPohledStrelcu::Hodnoceni;
    LZlute->setVisible(karty);
    LCervene->setVisible(karty);
    nactiTymy();
    // The ratings tab exists only while the season keeps players tables.
    const bool sTabulkami = DetPlayersTables(V.Det);
    if (sTabulkami && TabSet->count() < 5) {
        // The signal is blocked so that adding or removing the tab does not run TabSetChange in
        // the middle of this preparation.
        const QSignalBlocker b(TabSet);
        TabSet->addTab(PHodnoceni);
    } else if (!sTabulkami && TabSet->count() >= 5) {
        const QSignalBlocker b(TabSet);
        TabSet->removeTab(4);
    }
    // ZobrazHrace returns at once while Nezobrazuj is set, so it has to be released first.
    Nezobrazuj = false;
    if (!Zobrazeno)
        ZobrazHrace();
    QApplication::restoreOverrideCursor();
    // The list is loaded in full and then cut down to the countries of the counted players, so
    // both steps come after the count.
    nactiNarodnosti();
    procistiNarodnosti();
}

// Sets the options for the newly chosen view and prepares it. The tabs stay disabled until the
// end, so no second change can start in between.
void TTabulkaStrelcu::TabSetChange()
{
    if (NeberKlik)
        return;
    BPouzit->setEnabled(TabSet->currentIndex() != 4);
    const TPohledStrelcu p = JakyPohled();
    // The option pages concern players, so the teams view hides the whole strip.
    Stranky->setVisible(p != TPohledStrelcu::Tymy);
    TabSet->setEnabled(false);
    // Points and teams share their totals, so moving between those two keeps the lists. Each other
    // view starts from empty ones.
    if (p != TPohledStrelcu::Tymy && p != TPohledStrelcu::Body)
        V.VymazSeznamy();
    V.SBrankari = false;
    Nezobrazuj = true;
    const bool hodnoceni = p == TPohledStrelcu::Hodnoceni;
    Stranky->setTabVisible(Stranky->indexOf(StrUstavit), hodnoceni);
    for (QWidget* w : std::initializer_list<QWidget*>{CBRadit, CBPrumer, CBZobrazitVse, LRadit})
        w->setVisible(hodnoceni);
    if (hodnoceni) {
        // The competition and season must be in place before the rating kinds are read, because
        // the list of kinds is taken from them.
        nastavNastaveni();
        V.NactiSezonu();
        V.NactiDruhyHodnoceni();
        CBRadit->clear();
        for (int i = 0; i < V.DruhyHodnoceni.count(); ++i)
            CBRadit->addItem(V.DruhyHodnoceni.Texts[i], V.DruhyHodnoceni.Codes[i]);
        // The entries are in the order of V.DruhyHodnoceni, so one index serves both the list and
        // V.VybranyDruh; CBRaditChange relies on this too.
        CBRadit->setCurrentIndex(V.VybranyDruh);
        CBRadit->setToolTip(CBRadit->currentText());
        V.SpoctiVsechnaHodnoceni();
    }
    // The goalkeepers' view switches the position filter on and locks it. The other views unlock
    // it and start with it off.
    if (p == TPohledStrelcu::Brankari) {
        CBPost->setCurrentIndex(0);
        PodlePostu->setChecked(true);
        PodlePostu->setEnabled(false);
        CBPost->setEnabled(false);
    } else {
        PodlePostu->setEnabled(true);
        PodlePostu->setChecked(false);
        CBPost->setEnabled(true);
    }
    // Released here because PripravZobrazeni sets and clears the flag itself and fills the grid at
    // its end.
    Nezobrazuj = false;
    PripravZobrazeni();
    // A goalkeepers' rating kind keeps the position filter on goalkeepers.
    if (hodnoceni && V.BrankarskyDruh) {
        CBPost->setCurrentIndex(0);
        PodlePostu->setChecked(true);
        PodlePostu->setEnabled(false);
        CBPost->setEnabled(false);
        ZobrazHrace();
    }
    TabSet->setEnabled(true);
}

void TTabulkaStrelcu::Prepocitej()
{
    // Both marks of the last count are made invalid, so spocti counts the points and teams again,
    // and Znova gets PripravZobrazeni past its early exit. The rest is the normal change of view.
    V.MinSoutez = -1;
    V.JsouGoly = false;
    Znova = true;
    Zobrazeno = false;
    TabSetChange();
}

void TTabulkaStrelcu::PlayOffClick()
{
    // The chosen part has to be in the settings before the start of the play-off is looked up, and
    // both before the count. The columns are not laid out again here; only the rows are refilled.
    nastavNastaveni();
    V.NajdiZacatekPlayOff();
    V.SBrankari = false;
    const TPohledStrelcu p = JakyPohled();
    if (p == TPohledStrelcu::Tymy && !V.JsouGoly)
        V.SpoctiBody();
    // Totals of the previous part would otherwise stay in the lists of these views.
    if (p != TPohledStrelcu::Body && p != TPohledStrelcu::Tymy)
        V.VymazSeznamy();
    if (p == TPohledStrelcu::Body)
        V.SpoctiBody();
    else if (p == TPohledStrelcu::Brankari)
        V.SpoctiBrankare();
    else if (p == TPohledStrelcu::Vylouceni)
        V.SpoctiTresty();
    else if (p == TPohledStrelcu::Hodnoceni)
        V.SpoctiVybraneHodnoceni();
    ZobrazHrace();
}

void TTabulkaStrelcu::CBRaditChange()
{
    CBRadit->setToolTip(CBRadit->currentText());
    // The index in the list is the index of the rating kind, as TabSetChange filled it.
    V.VybranyDruh = CBRadit->currentIndex();
    nastavNastaveni();
    V.SpoctiVybraneHodnoceni();
    ZobrazHrace();
}

// ---- the column register ------------------------------------------------------------------------

TZobrazit* TTabulkaStrelcu::zaznam(const QString& nadpis)
{
    // Finds the entry by its caption, null if it is not registered yet. Use the pointer straight
    // away: umistiSloupec and UrciSloupce add and remove entries, after which it may no longer be
    // valid.
    for (TZobrazit& z : Zobrazit)
        if (z.Nadpis == nadpis)
            return &z;
    return nullptr;
}

void TTabulkaStrelcu::NactiVolbuSloupcu()
{
    // Copies the chooser's ticks into the register. Captions that are not registered yet are
    // skipped, and for that reason rozlozSloupce calls this after its own loop.
    for (const TSloupecDef& d : Sloupce) {
        const QString nadpis = *d.nadpis ? QString::fromUtf8(d.nadpis) : Z_GOL;
        if (TZobrazit* z = zaznam(nadpis))
            z->Videt = CoZ->item(d.polozka - 1)->checkState() == Qt::Checked;
    }
}

void TTabulkaStrelcu::umistiSloupec(const QString& nadpis, int& sloupec, int sirka)
{
    TZobrazit* z = zaznam(nadpis);
    if (!z) {
        // The first meeting with a caption only registers it, neither allowed nor visible, and
        // places nothing. The column can appear from the next layout on.
        Zobrazit.push_back({nadpis, -1, sirka, false, false});
        return;
    }
    // The old place is dropped first, so a column that is now hidden reads as -1 and its
    // neighbours close the gap, since sloupec does not advance.
    z->Sloupec = -1;
    if (!z->Muzu || !z->Videt)
        return;
    // The yellow cards need room for the red ones beside them. Placed at 6, "ŽK" takes 6, "ČK"
    // takes 7, the grid needs 8 columns and the next one starts at 8.
    const int potreba = sloupec + (nadpis == QStringLiteral("ŽK") ? 2 : 1);
    if (Tab->colCount() < potreba)
        Tab->setColCount(potreba);
    z->Sloupec = sloupec;
    Tab->setCell(sloupec, 0, nadpis);
    Tab->setColWidth(sloupec, z->Sirka);
    if (nadpis == QStringLiteral("ŽK")) {
        ++sloupec;
        Tab->setCell(sloupec, 0, QStringLiteral("ČK"));
        Tab->setColWidth(sloupec, z->Sirka);
    }
    ++sloupec;
}

void TTabulkaStrelcu::rozlozSloupce()
{
    // Columns 0 and 1 are the rank and the name and stand outside the register.
    int sloupec = 2;
    for (const TSloupecDef& d : Sloupce)
        umistiSloupec(*d.nadpis ? QString::fromUtf8(d.nadpis) : Z_GOL, sloupec, d.sirka);
    NactiVolbuSloupcu();
    Tab->setColWidth(1, 100);
}

int TTabulkaStrelcu::pocetSloupcu() const
{
    int n = 0;
    for (const TZobrazit& z : Zobrazit)
        if (z.Sloupec >= 0)
            n += z.Nadpis == QStringLiteral("ŽK") ? 2 : 1;
    return n;
}

// Lays the columns out in two passes. The first registers missing captions and reads the ticks;
// the permissions are then set for the current view, and the second pass places what is both
// allowed and ticked.
void TTabulkaStrelcu::UrciSloupce()
{
    // The goals header may have changed with the sport.
    std::erase_if(Zobrazit, [this](const TZobrazit& z) {
        // An entry under the previous sport's goals header would stay behind as a second goals
        // column, so it is removed and the current header is registered in its place.
        return (z.Nadpis == QStringLiteral("Gólů") || z.Nadpis == QStringLiteral("Bodů")) && z.Nadpis != Z_GOL;
    });
    rozlozSloupce();
    for (TZobrazit& z : Zobrazit)
        z.Muzu = false;
    auto muze = [this](const QString& n, bool ano = true) {
        // A permission is only raised here. A false argument leaves the column as the loop above
        // has set it, that is forbidden.
        if (TZobrazit* z = zaznam(n))
            z->Muzu = z->Muzu || ano;
    };
    const TPohledStrelcu p = JakyPohled();
    // Either kind of goal brings both columns, so a zero in one of them can be read against the
    // other.
    const bool presilovky = V.BylaPresilovka || V.ByloOslabeni;
    if (p == TPohledStrelcu::Tymy) {
        // Columns whose figures were not recorded in the season are not offered, even if they are
        // ticked. "Penalt" and "P proti" are allowed in this view alone.
        for (const char* n : {"GzP", "NeP", "Penalt", "P proti"})
            muze(QString::fromUtf8(n), V.BylaPenalta);
        muze(QStringLiteral("Přesil"), presilovky);
        muze(QStringLiteral("Oslab"), presilovky);
        muze(QStringLiteral("ŽK"), V.Karty);
        muze(QStringLiteral("Hodn."), V.JeHodnoceni);
    } else if (p == TPohledStrelcu::Brankari) {
        for (const char* n : {"Post", "Klub", "Záp.", "Min.", "Dost", "G/Z", "0 G", "Nepr.", "Max nepr.", "Hodn.", "Vyhr.z."})
            muze(QString::fromUtf8(n));
    } else {
        muze(QStringLiteral("Post"));
        muze(QStringLiteral("Klub"));
        muze(Z_GOL);
        muze(QStringLiteral("Asist."), V.BylaAsistence);
        muze(QStringLiteral("Body"), V.BylaAsistence);
        muze(QStringLiteral("Vít.gólů"), V.SportSezony != 300);
        muze(QStringLiteral("Přesil"), presilovky);
        muze(QStringLiteral("Oslab"), presilovky);
        for (const char* n : {"Záp.", "Min.", "Min/G"})
            muze(QString::fromUtf8(n), V.BylySestavy);
        muze(QStringLiteral("ŽK"), V.Karty);
        muze(QStringLiteral("GzP"), V.BylaPenalta);
        muze(QStringLiteral("NeP"), V.BylaPenalta);
        muze(QStringLiteral("Hodn."), V.JeHodnoceni);
    }
    // Cut back to the fixed columns, so that nothing of the first pass or of the previous view
    // remains.
    Tab->setColCount(2);
    rozlozSloupce();
    // Sets the exact width. Post, club, goals and cards placed give 5 register columns, since the
    // cards count twice, so the grid has 7.
    Tab->setColCount(pocetSloupcu() + 2);
}

int TTabulkaStrelcu::SloupecMriz(const QString& Ceho) const
{
    // "ČK" is found through "ŽK", which it follows directly. A hidden or unknown column gives -1,
    // and callers check for it.
    if (Ceho == QStringLiteral("ČK")) {
        const int zk = SloupecMriz(QStringLiteral("ŽK"));
        return zk < 0 ? -1 : zk + 1;
    }
    for (const TZobrazit& z : Zobrazit)
        if (z.Nadpis == Ceho)
            return z.Sloupec;
    return -1;
}

bool TTabulkaStrelcu::videt(const QString& nadpis) const { return SloupecMriz(nadpis) >= 0; }

QString TTabulkaStrelcu::napoveda(int sloupec) const
{
    // Looks the header up in the register first, then among the captions of the sendings-off and
    // the rank. The goals header is passed over in the register, so it ends up as its own hint,
    // like the rating captions.
    const QString h = Tab->cells(sloupec, 0);
    for (const TSloupecDef& d : Sloupce)
        if (*d.nadpis && h == QString::fromUtf8(d.nadpis))
            return d.napoveda ? QString::fromUtf8(d.napoveda) : h;
    if (h == QStringLiteral("Tr.min."))
        return QStringLiteral("Trestné minuty");
    if (h == QStringLiteral("Poč.tr."))
        return QStringLiteral("Počet trestů");
    if (h == QStringLiteral("."))
        return QStringLiteral("Pořadí");
    return h;
}

// ---- the settings file ----------------------------------------------------------------------------

void TTabulkaStrelcu::NactiZobrazeni()
{
    QFile f(SouborZobrazeni());
    // With no file the ticks stay as the constructor set them.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList radky = ztext::decodeAnsiOrUtf8(f.readAll()).split(QLatin1Char('\n'));
    // One line belongs to each entry, in the chooser's order. Only "Ne" unticks; any other text,
    // even an empty line, ticks. trimmed also removes a carriage return left from the line ends.
    // Entries beyond the end of the file keep their state.
    for (int i = 0; i < CoZ->count() && i < radky.size(); ++i)
        CoZ->item(i)->setCheckState(radky[i].trimmed() == QStringLiteral("Ne") ? Qt::Unchecked : Qt::Checked);
}

void TTabulkaStrelcu::UlozZobrazeni()
{
    // The folder may not exist on the first save, and opening the file would not create it.
    QDir().mkpath(QFileInfo(SouborZobrazeni()).absolutePath());
    QFile f(SouborZobrazeni());
    QByteArray text;
    for (int i = 0; i < CoZ->count(); ++i)
        text += CoZ->item(i)->checkState() == Qt::Checked ? "Ano\r\n" : "Ne\r\n";
    // A short write is reported as a failure too. The file is truncated on opening, so the old
    // choice does not survive a failed write.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) {
        MessageDlg(QStringLiteral("Soubor ") + SouborZobrazeni() + QStringLiteral(" nelze zapsat."), mtError, {mbOK});
        return;
    }
}

// ---- lists of the filters ---------------------------------------------------------------------------

void TTabulkaStrelcu::nactiPosty()
{
    // The positions depend on the sport, so without a season there is nothing to load and the
    // starting list stays.
    if (!Ses().Data || V.SportSezony == 0)
        return;
    TCodedList posty;
    Ses().Data->NactiPosty(V.SportSezony, false, posty);
    // An empty answer also keeps the present list.
    if (posty.count() == 0)
        return;
    const QSignalBlocker b(CBPost);
    FillComboBox(CBPost, posty);
    // The selection goes to the last entry, whatever was chosen before.
    CBPost->setCurrentIndex(CBPost->count() - 1);
}

void TTabulkaStrelcu::nactiTymy()
{
    // The team is remembered by name, because the list is filled again and indexes may shift. If
    // the name is gone, the first team is selected.
    const QString byl = Tymy->currentText();
    const QSignalBlocker b(Tymy);
    Tymy->clear();
    if (!Ses().Teams)
        return;
    Ses().Teams->NactiTymy(V.N.Soutez);
    TCodedList tymy;
    FillCompetitionTeams(tymy, *Ses().Teams);
    std::vector<std::pair<QString, int>> serazene;
    for (int i = 0; i < tymy.count(); ++i)
        serazene.emplace_back(tymy.Texts[i], tymy.Codes[i]);
    // Sorted by the rules of the user's language, so accented letters come where a reader looks
    // for them. The code travels with the name in the pair and becomes the entry's data.
    std::sort(serazene.begin(), serazene.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [t, k] : serazene)
        Tymy->addItem(t, k);
    const int i = Tymy->findText(byl);
    Tymy->setCurrentIndex(i >= 0 ? i : 0);
}

void TTabulkaStrelcu::nactiNarodnosti()
{
    // The previous choice is kept by its text. With nothing chosen yet, the Czech Republic is
    // tried, and if that is missing the first entry.
    const QString byla = Narodnost->currentText().isEmpty() ? QStringLiteral("Česká republika") : Narodnost->currentText();
    const QSignalBlocker b(Narodnost);
    Narodnost->clear();
    if (!Ses().Data)
        return;
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("NAROD"));
    t.open();
    for (t.first(); !t.eof(); t.next())
        Narodnost->addItem(t.field(QStringLiteral("Narodnost")).asString(), t.field(QStringLiteral("Kod")).asInt());
    const int i = Narodnost->findText(byla);
    Narodnost->setCurrentIndex(i >= 0 ? i : 0);
}

void TTabulkaStrelcu::procistiNarodnosti()
{
    QSet<int> zeme;
    // Walking the players moves the list's current record, so the code that calls this must not
    // rely on it afterwards.
    for (V.Hraci.First(); !V.Hraci.Eof(); V.Hraci.Next())
        zeme.insert(V.Hraci.Zeme);
    const QSignalBlocker b(Narodnost);
    // Goes from the end, because removing an entry shifts those after it and a forward loop would
    // skip some.
    for (int i = Narodnost->count() - 1; i >= 0; --i)
        if (!zeme.contains(Narodnost->itemData(i).toInt()))
            Narodnost->removeItem(i);
}

int TTabulkaStrelcu::vybranyTym() const { return Tymy->currentIndex() >= 0 ? Tymy->currentData().toInt() : 0; }
// With nothing chosen the result is -1, the same value that ZobrazHrace reads as no country
// filter. The team and the position use 0 instead.
int TTabulkaStrelcu::vybranaZeme() const { return Narodnost->currentIndex() >= 0 ? Narodnost->currentData().toInt() : -1; }
int TTabulkaStrelcu::vybranyPost() const { return CBPost->currentIndex() >= 0 ? CBPost->currentData().toInt() : 0; }

// ---- filling the grid ----------------------------------------------------------------------------

void TTabulkaStrelcu::napis(int radek, const QString& nadpis, const QString& text)
{
    // A text for a column that is hidden or not in this view is dropped, so ZobrazHrace can write
    // its values without knowing which columns were chosen.
    const int c = SloupecMriz(nadpis);
    if (c >= 0 && c < Tab->colCount())
        Tab->setCell(c, radek, text);
}

// Asks for a repaint only. The highlights are decided in onGetCellColor while painting, so the
// rows need no refill.
void TTabulkaStrelcu::prekresli() { Tab->viewport()->update(); }

// Fills the grid from the counted lists, applying the filters, then sums the labels, sorts and
// adjusts the widths. It does not count anything, so a changed filter may call it directly, while
// a changed setting needs a recount first.
void TTabulkaStrelcu::ZobrazHrace()
{
    if (Nezobrazuj)
        return;
    // Tells PripravZobrazeni that the grid has been filled already and need not be filled again.
    Zobrazeno = true;
    const TPohledStrelcu p = JakyPohled();
    V.N.Pohled = p;
    // The chosen column may lie beyond the last one after a change of layout, so it is limited
    // before its header is read.
    V.N.SloupecRazeni = Tab->cells(std::min(SloupecRazeni, Tab->colCount() - 1), 0);
    V.N.RazeniPodleJmena = SloupecRazeni == 1;
    V.N.CisloSloupceRazeni = SloupecRazeni;
    V.N.PodlePrumeru = CBPrumer->isChecked();
    Tab->hide();
    // The country removes rows only when the filter is on and its highlight is off; -1 lets
    // everybody through.
    const int zeme = ZeZeme->isChecked() && !VybStatu->isChecked() && Narodnost->currentIndex() >= 0 ? vybranaZeme() : -1;
    Tab->beginUpdate();
    // The grid keeps one row under the header even when nobody passes the filters. That row is
    // emptied, codes included, so that it neither shows nor highlights the player who stood there
    // before.
    Tab->setRowCount(2);
    Tab->clearRow(1);
    for (int c = 0; c < Tab->colCount(); ++c)
        Tab->setObject(c, 1, 0);
    Goly = Asistence = 0;
    KartyZ = KartyC = 0;
    int radek = 0;
    // Rows are added as they are needed, since the number of players is known only after the
    // filters.
    auto novyRadek = [&]() {
        ++radek;
        if (Tab->rowCount() <= radek)
            Tab->setRowCount(radek + 1);
        Tab->setCell(0, radek, QStringLiteral("%1.").arg(radek));
    };
    if (p == TPohledStrelcu::Tymy) {
        V.SeradTymy();
        for (V.Razeni.First(); !V.Razeni.Eof(); V.Razeni.Next()) {
            // Razeni holds the order and a code; the data are in the other list. A code without a
            // record there is skipped and leaves no empty row.
            if (!V.Tymy.Jdi(V.Razeni.KodPom))
                continue;
            // This reference follows the list's current record, so its values change with the next
            // Jdi.
            const TStrelecSezn& r = V.Tymy;
            novyRadek();
            Tab->setObject(0, radek, 0);
            Tab->setObject(1, radek, r.Kod);
            Tab->setCell(1, radek, r.Hrac.str());
            if (V.BylaPenalta) {
                napis(radek, QStringLiteral("GzP"), QString::number(r.PenaltDal));
                napis(radek, QStringLiteral("NeP"), QString::number(r.PenaltNedal));
                // Scored and missed penalties together: 5 and 2 give 7.
                napis(radek, QStringLiteral("Penalt"), QString::number(r.PenaltDal + r.PenaltNedal));
                napis(radek, QStringLiteral("P proti"), QString::number(r.PenaltProti));
            }
            if (V.BylaPresilovka || V.ByloOslabeni) {
                napis(radek, QStringLiteral("Přesil"), QString::number(r.Presilovek));
                napis(radek, QStringLiteral("Oslab"), QString::number(r.Oslabeni));
            }
            if (V.Karty) {
                napis(radek, QStringLiteral("ŽK"), QString::number(r.Zlutych));
                napis(radek, QStringLiteral("ČK"), QString::number(r.Cervenych));
            }
            if (V.JeHodnoceni)
                napis(radek, QStringLiteral("Hodn."), fmt2(r.PrumZnamka));
        }
    } else {
        V.SeradHrace();
        // With the highlight ticked, all teams stay in the table and the chosen one is drawn in
        // bold; otherwise players of other teams are dropped below.
        const bool jenTym = JenZTymu->isChecked() && !VybTymu->isChecked();
        const bool podlePostu = PodlePostu->isChecked() && CBPost->currentIndex() >= 0;
        const int tym = vybranyTym(), post = vybranyPost();
        for (V.Razeni.First(); !V.Razeni.Eof(); V.Razeni.Next()) {
            if (!V.Hraci.Jdi(V.Razeni.KodPom))
                continue;
            const TStrelecSezn& r = V.Hraci;
            if (jenTym && r.KmenoveID != tym)
                continue;
            // A player whose total in the chosen rating is zero is left out of the ratings.
            if (p == TPohledStrelcu::Hodnoceni && r.TabHodn == 0)
                continue;
            if (zeme != -1 && r.Zeme != zeme)
                continue;
            if (podlePostu && r.TXTPost != post)
                continue;
            novyRadek();
            // The codes travel with the row: the player's for opening his window, the club's and
            // the country's for the bold highlight.
            Tab->setObject(0, radek, r.KodHrace);
            Tab->setObject(1, radek, r.CisloKlubu);
            Tab->setObject(2, radek, r.Zeme);
            Tab->setCell(1, radek, r.Hrac.str());
            if (p == TPohledStrelcu::Hodnoceni || p == TPohledStrelcu::Vylouceni) {
                // This layout has the post and the club at fixed places and bypasses the register,
                // so the grid's width is checked here instead of in napis.
                if (Tab->colCount() > 3) {
                    Tab->setCell(2, radek, Ses().Data ? Ses().Data->VratPostZ(r.TXTPost) : QString());
                    Tab->setCell(3, radek, r.Tisknout.str());
                }
            } else {
                napis(radek, QStringLiteral("Post"), Ses().Data ? Ses().Data->VratPostZ(r.TXTPost) : QString());
                napis(radek, QStringLiteral("Klub"), r.Tisknout.str());
            }
            // A zero average is shown as an empty cell and not as 0.0.
            const QString hodn = V.JeHodnoceni && r.PrumZnamka != 0 ? ztext::formatFloat(QStringLiteral("0.0"), r.PrumZnamka) : QString();
            switch (p) {
            case TPohledStrelcu::Brankari: {
                napis(radek, QStringLiteral("Záp."), QString::number(r.Hral));
                napis(radek, QStringLiteral("Min."), QString::number(r.Minut));
                napis(radek, QStringLiteral("Dost"), QString::number(r.Dostal));
                // The average is shown only where it has a base: at least one match and, for a
                // player counted by minutes, also some minutes played and a known length of a
                // part.
                const bool gz = r.Hral != 0 && (!r.VzdyMinuty || (r.Minut != 0 && Ses().CurrentPartMinutes != 0));
                napis(radek, QStringLiteral("G/Z"), gz ? fmt2(r.Prumer) : QString());
                napis(radek, QStringLiteral("0 G"), QString::number(r.ZCiste));
                int m = 0, s = 0;
                // The stored time is split into minutes and seconds, of which the column shows the
                // minutes.
                DecodeEventTime(r.Nedostal, m, s);
                napis(radek, QStringLiteral("Nepr."), QString::number(m));
                DecodeEventTime(r.MaxNedostal, m, s);
                napis(radek, QStringLiteral("Max nepr."), QString::number(m));
                if (V.JeHodnoceni)
                    napis(radek, QStringLiteral("Hodn."), hodn);
                napis(radek, QStringLiteral("Vyhr.z."), QString::number(r.Vitezne));
                break;
            }
            case TPohledStrelcu::Hodnoceni:
                if (CBZobrazitVse->isChecked()) {
                    const int n = std::min(V.DruhyHodnoceni.count(), MaxDruhuHodnoceni);
                    // A rating flagged in ViceHodnR is written with two decimals, any other is
                    // rounded to a whole number. The second condition stops at the grid's last
                    // column.
                    for (int i = 0; i < n && 4 + i < Tab->colCount(); ++i)
                        Tab->setCell(4 + i, radek, r.ViceHodnR[i] ? fmt2(r.ViceHodn[i]) : QString::number(std::llround(r.ViceHodn[i])));
                    if (cUspesnostZasahu >= 0) {
                        // The IDs count from 1, the array from 0. With 30 in IDStrel and 3 in
                        // IDObdr the cell reads 100 - 3 * 100 / 30 = 90.00%. Under half a shot the
                        // cell stays empty, which also avoids dividing by zero.
                        const double strel = r.ViceHodn[V.IDStrel - 1];
                        Tab->setCell(cUspesnostZasahu, radek,
                                     strel > 0.5 ? fmt2(100 - r.ViceHodn[V.IDObdr - 1] * 100 / strel) + QLatin1Char('%') : QString());
                    }
                    if (cGoluNaZapas >= 0) {
                        // Recalculated to 60 minutes: 3 conceded in 120 minutes give 1.50. Without
                        // minutes the cell is empty.
                        const double minut = r.ViceHodn[V.IDMinut - 1];
                        Tab->setCell(cGoluNaZapas, radek, minut > 0.5 ? fmt2(r.ViceHodn[V.IDObdr - 1] / minut * 60) : QString());
                    }
                } else if (Tab->colCount() > 5) {
                    Tab->setCell(4, radek, V.JeReal ? fmt2(r.TabHodn) : QString::number(std::llround(r.TabHodn)));
                    // With no rated match there is no average, and a dash stands in its place.
                    Tab->setCell(5, radek, r.PocTabHodn < 1 ? QStringLiteral(" - ") : fmt2(r.TabHodn / r.PocTabHodn));
                }
                break;
            case TPohledStrelcu::Vylouceni:
                if (Tab->colCount() > 5) {
                    Tab->setCell(4, radek, QString::number(r.MinTrestu));
                    Tab->setCell(5, radek, QString::number(r.PTrestu));
                    for (int k = 1; k <= V.RuznychTrestu && 5 + k < Tab->colCount(); ++k)
                        Tab->setCell(5 + k, radek, QString::number(r.DelkyTr[k - 1]));
                }
                break;
            default: {
                napis(radek, Z_GOL, QString::number(r.Golu));
                // The sums for the labels cover just the rows that passed the filters, so they
                // change with the chosen team or position.
                Goly += r.Golu;
                Asistence += r.Asistenci;
                if (V.BylaAsistence) {
                    napis(radek, QStringLiteral("Asist."), QString::number(r.Asistenci));
                    napis(radek, QStringLiteral("Body"), QString::number(r.Bodu));
                }
                napis(radek, QStringLiteral("Vít.gólů"), QString::number(r.Vitezne));
                if (V.Hokej && (V.BylaPresilovka || V.ByloOslabeni)) {
                    napis(radek, QStringLiteral("Přesil"), QString::number(r.Presilovek));
                    napis(radek, QStringLiteral("Oslab"), QString::number(r.Oslabeni));
                }
                if (V.BylySestavy) {
                    napis(radek, QStringLiteral("Záp."), QString::number(r.Hral));
                    napis(radek, QStringLiteral("Min."), QString::number(r.Minut));
                }
                if (V.Karty) {
                    const int posledni = V.PosledniZapasTymu(r.CisloKlubu);
                    // The exclamation mark needs a yellow count that is a nonzero multiple of four
                    // and whose last card came in the team's latest match. With ZKMinule set, 8
                    // becomes "8!" and 7 stays "7". For red cards the latest match is enough,
                    // without regard to the count.
                    const bool zkPozor = r.ZKMinule && r.Zlutych > 0 && r.Zlutych % 4 == 0 && r.ZapasZK == posledni;
                    const bool ckPozor = r.CKMinule && r.ZapasCK == posledni;
                    napis(radek, QStringLiteral("ŽK"), QString::number(r.Zlutych) + (zkPozor ? QStringLiteral("!") : QString()));
                    napis(radek, QStringLiteral("ČK"), QString::number(r.Cervenych) + (ckPozor ? QStringLiteral("!") : QString()));
                    KartyZ += r.Zlutych;
                    KartyC += r.Cervenych;
                }
                if (V.BylaPenalta) {
                    napis(radek, QStringLiteral("GzP"), QString::number(r.PenaltDal));
                    napis(radek, QStringLiteral("NeP"), QString::number(r.PenaltNedal));
                }
                if (V.JeHodnoceni)
                    napis(radek, QStringLiteral("Hodn."), hodn);
                // Zero means there is no figure to show, so a dash is written.
                if (V.BylySestavy)
                    napis(radek, QStringLiteral("Min/G"), r.MinutNaGol == 0 ? QStringLiteral("-") : QString::number(r.MinutNaGol));
                break;
            }
            }
        }
    }
    Tab->endUpdate();
    LGolu->setText(QStringLiteral("Bramek : %1").arg(Goly));
    LAsist->setText(QStringLiteral("Asysty : %1").arg(Asistence));
    if (V.Karty && p != TPohledStrelcu::Hodnoceni) {
        LZlute->setText(QStringLiteral("Žlutých karet: %1").arg(KartyZ));
        LCervene->setText(QStringLiteral("Červených karet: %1").arg(KartyC));
    }
    // Each refill goes back to the default sort column; a column the user clicked earlier is not
    // kept.
    VychoziRazeni();
    Tab->show();
    AutoSizeGridColumns(*Tab);
    if (Tab->colCount() >= 4) {
        // The club column as wide as its texts up to the first "/".
        const QFontMetrics fm(Tab->font());
        int w = 0;
        for (int r = 1; r < Tab->rowCount(); ++r) {
            const QString t = Tab->cells(3, r);
            // The slash itself is included, so "AB/CD" is measured as "AB/".
            const int lomitko = t.indexOf(QLatin1Char('/'));
            w = std::max(w, fm.horizontalAdvance(lomitko >= 0 ? t.left(lomitko + 1) : t));
        }
        // Never narrower than its caption, also with no rows.
        w = std::max(w + 4, QFontMetrics(Tab->cellLook(3, 0).font).horizontalAdvance(Tab->cells(3, 0)) + 6);
        // The column is only ever narrowed, and only when the saving is more than 8 pixels.
        if (w + 8 < Tab->colWidth(3))
            Tab->setColWidth(3, w);
    }
}

// ---- sorting -----------------------------------------------------------------------------------

void TTabulkaStrelcu::VychoziRazeni()
{
    // Starts from column 4, or the last one in a narrow grid. Any later points or goals column
    // then takes over, and the rightmost wins: with goals in 6 and "Body" in 8 the table is sorted
    // by 8.
    SloupecRazeni = Tab->colCount() < 5 ? Tab->colCount() - 1 : 4;
    for (int c = 5; c < Tab->colCount(); ++c) {
        const QString h = Tab->cells(c, 0);
        if (h == QStringLiteral("Body") || h == Z_GOL)
            SloupecRazeni = c;
    }
    SeradMrizku();
}

void TTabulkaStrelcu::SeradMrizku()
{
    const int posledni = Tab->rowCount() - 1;
    // The column may come from a wider layout, so it is limited to the present one. Below, a grid
    // without rows or columns is left alone.
    SloupecRazeni = std::min(SloupecRazeni, Tab->colCount() - 1);
    const int sc = SloupecRazeni;
    if (posledni < 1 || sc < 0)
        return;
    TSortAStringGridPlumo t;
    t.GridToSort = Tab;
    // Row 0 is the header and must stay in place.
    t.StartIndex = 1;
    t.EndIndex = posledni;
    const bool tymy = JakyPohled() == TPohledStrelcu::Tymy;
    // Columns from 4 on hold figures, and in the teams view those from 2 on do as well. The rest,
    // such as the name, post or club, are sorted as texts.
    if (sc > 3 || (tymy && sc > 1)) {
        int golu = -1;
        for (int c = 4; c < Tab->colCount(); ++c)
            if (Tab->cells(c, 0) == Z_GOL)
                golu = c;
        // The key lists columns in order of importance, N for a number and S for a text. Column 8
        // with goals in 6 gives "N8,N6,N4,S1": equal points are decided by goals, then by column
        // 4, then by name.
        QString idx = QStringLiteral("N%1").arg(sc);
        if (golu >= 0)
            idx += QStringLiteral(",N%1,N4,").arg(golu);
        else if (Tab->colCount() <= 5 || Tab->cells(5, 0) != QStringLiteral("Min."))
            idx += QStringLiteral(",N4,");
        else
            idx += QStringLiteral(",N5,N4,");
        // A grid this narrow has no column 4 to break ties with, so the name follows directly.
        if (Tab->colCount() <= 4)
            idx = QStringLiteral("N%1,").arg(sc);
        t.SortIndex = idx + QStringLiteral("S1");
        const QString h = Tab->cells(sc, 0);
        // In these columns a lower figure is the better one, so they run upwards and the others
        // start with the highest.
        const bool vzestupne = h == QStringLiteral("Min/G") || h == QStringLiteral("Dost") || h == QStringLiteral("G/Z")
            || h == QStringLiteral("G/60");
        t.SortDirection = vzestupne ? TSortAStringGridPlumo::stAscending : TSortAStringGridPlumo::stDescending;
    } else {
        t.SortIndex = QStringLiteral("S%1,S1").arg(sc);
        t.SortDirection = TSortAStringGridPlumo::stAscending;
    }
    try {
        t.Execute();
    } catch (const EConvertError&) {
        // A cell that is no number keeps the order as it was.
    }
    // The rank texts may have moved with their rows, so they are written again from 1.
    for (int r = 1; r <= posledni; ++r)
        Tab->setCell(0, r, QStringLiteral("%1.").arg(r));
    Tab->setCurrentCell(1, 1);
    prekresli();
}

// ---- find, player window, printing, export ----------------------------------------------------------

void TTabulkaStrelcu::BNajitClick()
{
    const QString hledam = ENajit->text();
    if (hledam.isEmpty() || Tab->rowCount() < 2)
        return;
    // A name matches when it begins with the typed text, whatever the case of the letters.
    auto shoda = [&](int r) { return Tab->cells(1, r).left(hledam.size()).compare(hledam, Qt::CaseInsensitive) == 0; };
    int od = 1;
    // If the current row matches already, the search starts below it, so pressing the button again
    // walks through the matches. On the last row it stays there; the search does not return to the
    // top.
    const int vybrany = Tab->row();
    if (vybrany >= 1 && shoda(vybrany))
        od = std::min(vybrany + 1, Tab->rowCount() - 1);
    for (int r = od; r < Tab->rowCount(); ++r)
        if (shoda(r)) {
            Tab->setCurrentCell(1, r);
            return;
        }
}

void TTabulkaStrelcu::Button2Click()
{
    // A row of the teams view carries no player, and without a registered player window there is
    // nothing to open.
    if (JakyPohled() == TPohledStrelcu::Tymy || !FormFactoryRegistered(OHraciFormNumber))
        return;
    const int r = Tab->row();
    // The empty row of a table without players also has no name and is passed over.
    if (r < 1 || Tab->cells(1, r).isEmpty())
        return;
    if (auto* h = EnsureFormAs<TOHraciOkno>(OHraciFormNumber))
        h->UkazHrace(static_cast<int>(Tab->objects(0, r)), true);
}

QString TTabulkaStrelcu::TitulekTisku() const
{
    QString t = QStringLiteral("Hráči");
    // The team is named only when it really limits the table. While it is just highlighted, the
    // title gives the competition.
    if (JenZTymu->isChecked() && !VybTymu->isChecked())
        t += QStringLiteral(" - ") + Tymy->currentText();
    else
        t += QLatin1Char(' ') + V.NazevSouteze;
    if (PodlePostu->isChecked())
        t += QStringLiteral(" - ") + CBPost->currentText();
    // The sort column is limited as in the sorting, so the title names a column that exists.
    t += QStringLiteral(" podle ") + Tab->cells(std::min(SloupecRazeni, Tab->colCount() - 1), 0);
    if (PlayOffBez->isChecked())
        t += QStringLiteral(" jen zákl. část");
    else if (PlayOffJen->isChecked())
        t += QStringLiteral(" jen play-off");
    return t;
}

void TTabulkaStrelcu::Tiskni1Click()
{
    TRadekTisku co;
    co.Nazev = QStringLiteral("Hráči");
    co.Pocet = std::min(Tab->colCount(), TRadekTisku::MaxColumns);
    for (int c = 0; c < co.Pocet; ++c) {
        TBunkaTisku& b = co.X[c + 1];
        // Sloupec keeps the header for the print, while the callback below replaces Nadpis with
        // the texts of each row. X counts from 1, so grid column c is X[c + 1].
        b.Sloupec = b.Nadpis = Tab->cells(c, 0);
        b.Zobrazit = true;
    }
    // The chosen number cannot exceed the rows in the grid: 20 asked for with 12 present prints
    // 12.
    const int radku = std::min(VsechnyHrace->isChecked() ? Tab->rowCount() - 1 : KolikHracu->value(), Tab->rowCount() - 1);
    // The count of columns is copied into the callback; rows arrive from 0 and are shifted by one
    // past the header.
    PrintDocument(co, TitulekTisku(), [this, radku, n = co.Pocet](int row, TRadekTisku& r, TTisk&) {
        if (row >= radku)
            return false;
        for (int c = 0; c < n; ++c) {
            TBunkaTisku& b = r.X[c + 1];
            b.Nadpis = Tab->cells(c, row + 1);
            b.Kurziva = b.Tucne = false;
        }
        return true;
    });
}

// Writes HTML fragments with the table in its present order. The first file holds the players with
// goals; the second, with "_tt" in its name, holds up to the first 11 rows whatever their goals.
// False means that a file could not be written.
bool TTabulkaStrelcu::ExpTulim(const QString& Kam)
{
    // The order decides which rows the shorter file gets, so the grid is sorted by the current
    // column first.
    SeradMrizku();
    const int cGol = SloupecMriz(Z_GOL), cBody = SloupecMriz(QStringLiteral("Body")), cAsist = SloupecMriz(QStringLiteral("Asist."));
    auto zapis = [&](const QString& soubor, int radku, bool jenSGoly) {
        QByteArray html = "<TABLE>\r\n";
        if (Tab->rowCount() > 2) {
            for (int i = 1; i <= radku && i < Tab->rowCount(); ++i) {
                const QString goly = cGol >= 0 ? Tab->cells(cGol, i) : QString();
                int g = 0;
                if (jenSGoly) {
                    if (!cisloBunky(goly, g))
                        break;  // a goals cell that is no number ends the list
                    // A player without goals is passed over but does not end the list, since the
                    // table may be sorted by another column.
                    if (g <= 0)
                        continue;
                }
                // The letter alternates by row and is completed below by l2 or r2, so an odd row
                // gets class=al2 for its texts and class=ar2 for the figures.
                const QString c = i % 2 ? QStringLiteral("class=a") : QStringLiteral("class=b");
                QString hodnota = goly;
                // With assists recorded and both columns shown, the cell gives points with their
                // parts, such as "7 (5 + 2)"; otherwise it holds the goals alone.
                if (V.BylaAsistence && cBody >= 0 && cAsist >= 0)
                    hodnota = Tab->cells(cBody, i) + QStringLiteral(" (") + goly + QStringLiteral(" + ") + Tab->cells(cAsist, i)
                        + QLatin1Char(')');
                const QString radek = QStringLiteral("<TR><TD ") + c + QStringLiteral("l2>") + escapeHtml(Tab->cells(1, i))
                    + QStringLiteral("</TD><TD ") + c + QStringLiteral("l2>") + escapeHtml(Tab->cells(3, i))
                    + QStringLiteral("</TD><TD ") + c + QStringLiteral("r2>") + escapeHtml(hodnota)
                    + QStringLiteral("</TD></TR>\r\n");
                html += ztext::toCp1250(radek);
            }
        }
        html += "</TABLE>\r\n";
        QFile f(soubor);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(html) != html.size()) {
            MessageDlg(QStringLiteral("Soubor ") + soubor + QStringLiteral(" nelze zapsat: ") + f.errorString(), mtError, {mbOK});
            return false;
        }
        return true;
    };
    if (!zapis(Kam + QStringLiteral(".htm"), Tab->rowCount() - 1, true))
        return false;
    // For a target path containing this marker the first file is all that is written.
    if (Kam.contains(vyjimky::CestaJenStranky()))
        return true;
    return zapis(Kam + QStringLiteral("_tt.htm"), 11, false);
}

// ---- closing --------------------------------------------------------------------------------------

void TTabulkaStrelcu::FormClose(TCloseAction& action)
{
    try {
        // The lists are emptied on closing, so Znova has to be set as well; a hidden window opened
        // again would otherwise take the early exit of PripravZobrazeni and show a table with no
        // data behind it.
        V.VymazSeznamy();
        Znova = true;
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("Chyba při zavírání okna."), mtError, {mbOK});
    }
    // The user's setting decides whether the window is destroyed or just hidden for the next use.
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void RegisterTabulkaStrelcuForm()
{
    RegisterFormFactory(TabulkaStrelcuFormNumber, [] { return new TTabulkaStrelcu; });
}
