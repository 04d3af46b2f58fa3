/*
 * Builds the main window, finds and opens the data folder, and undoes both when the program
 * closes. The constructor lays out the controls first and then runs FormCreate, which settles the
 * data root, connects the databases, loads the settings and publishes the window's tables and
 * navigation callbacks through the Session. Other windows reach the main window through those
 * pointers and callbacks, so the destructor has to take them back. Closing runs in two steps:
 * FormCloseQuery asks, saves the settings and empties the work tables while the connection is
 * open, and FormClose then flushes the data module's tables and disconnects. Failures that leave
 * no usable data set Closing and KonecProgramu and end FormCreate early.
 */
#include "app/Uvodni.h"
#include "ui/common/ObnovaOken.h"
#include "ui/tennis/ATPPoradi.h"
#include "platform/text/Warn.h"
#include "domain/exchange/Pakovani.h"

#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "app/Aplikace.h"
#include "app/Chranene.h"
#include "store/Changes.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "app/Konfig.h"
#include "ui/shell/PoChybe.h"
#include "app/UvodniUdrzba.h"
#include "app/ddatum.h"
#include "app/Start.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QActionGroup>
#include <QTimeZone>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// Set at the start of the constructor and reset by the destructor only while it still points at
// the window being destroyed, so a newer window's pointer survives the end of an older one.
TUvod* Uvod = nullptr;

namespace {

// The fonts, buffers and flag list are made once per process, however often the window is.
bool TvorbaProbehla = false;

}  // namespace

// Gives Prague's offset from UTC in whole hours at a moment given as a UTC day number. The moment
// must be in UTC, because the zone rules are looked up for that instant: a July day gives 7200 /
// 3600 = 2, a January day 1. An invalid date or missing time-zone data falls back to 1, the winter
// offset.
int StredoevropskyPosun(double utcDay)
{
    // The original knew the summer-time dates of 2009 to 2012 only; the time-zone data
    // knows every year.
    static const QTimeZone praha("Europe/Prague");
    // Rounding down, not towards zero, keeps the fraction below between 0 and 1 for negative day
    // numbers too: -0.25 becomes day -1 and fraction 0.75, which is 18:00.
    const QDate den = ztext::dateFromDayNumber(std::floor(utcDay));
    if (!den.isValid() || !praha.isValid())
        return 1;
    const double frac = utcDay - std::floor(utcDay);
    // The fraction is scaled to milliseconds of the day: 0.5 gives 43200000, which is noon.
    const QDateTime utc(den, QTime::fromMSecsSinceStartOfDay(static_cast<int>(frac * 86400000.0)), Qt::UTC);
    return praha.offsetFromUtc(utc) / 3600;
}

// Returns, as a fraction of a day, what must be added to Central European time to get the
// computer's local time. With a computer on UTC in January, bias is 0 and posun 1, so the result
// is -1/24, one hour back. With a computer on Prague time in July, bias is -2/24 and posun 2, and
// the two terms cancel to 0.
double SpocitejLocalTimeShift(const QDateTime& now)
{
    const double bias = -now.offsetFromUtc() / 86400.0;  // UTC minus local time
    // Adding the bias turns the local day number into the UTC one that StredoevropskyPosun
    // expects; without it the hours around a summer-time change would get the wrong offset.
    const int posun = StredoevropskyPosun(ztext::toDayNumber(now) + bias);
    return -posun / 24.0 - bias;
}

TUvod::TUvod(QWidget* parent) : TForm(parent)
{
    // The global is set before the controls and FormCreate, so code that runs during the creation
    // can already reach the window. The controls must exist before FormCreate, which uses the tool
    // pages, the year boxes and the status bar.
    Uvod = this;
    setObjectName(QStringLiteral("Uvod"));
    setCaption(QString::fromLatin1(ProgramCaption));
    vytvorOvladace();
    FormCreate();
}

// Removes what outside code holds of this window before its members go. The error handler and the
// Navigator callbacks capture this, so leaving them set would let a later call run on a destroyed
// object.
TUvod::~TUvod()
{
    SetApplicationErrorHandler({});
    ScreenshotPoChybe = {};
    zavriTabulky();
    if (FlagsList == &ObrazkyStromu.Vlajky)
        FlagsList = nullptr;
    TChoice& c = Ses().Choice;
    // The season table's address tells whether the Session still refers to this window. It does
    // not when FormCreate ended before publishing its tables or when another window has published
    // its own since; then the choices and callbacks are left alone. A callback added to FormCreate
    // needs its reset in this block as well.
    if (c.Souteze == &Souteze) {
        c.Souteze = nullptr;
        c.PomTymy = nullptr;
        c.ZmenJmen = nullptr;
        c.Soutez = c.SoutezSport = 0;
        TNavigator& n = Ses().Navigator;
        n.PrejdiNaSoutez = nullptr;
        n.PrejdiNaSoutezKod = nullptr;
        n.JdiNaSout = nullptr;
        n.PomTymyRan = nullptr;
        n.NactiZnovu = nullptr;
        n.ZrusObnovuStromu = nullptr;
        n.ZneplatniTymyZLigy = nullptr;
        n.UkazSpolu = nullptr;
        n.ZavriProgram = nullptr;
        n.LigaTymuZLigy = nullptr;
        n.TymyZLigy = nullptr;
    }
    if (Uvod == this) {
        Uvod = nullptr;
        Ses().FreeBuffers();
    }
}

// Keeps the code in two places that must agree, the hidden label's Tag property and the Session's
// choice. TedKancl must already exist, which is why vytvorOvladace calls this right after making
// the label.
void TUvod::NastavTedKancl(int Kod)
{
    TedKancl->setProperty("Tag", Kod);
    Ses().Choice.TedKancl = Kod;
}

void TUvod::vytvorOvladace()
{
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(0);

    // Tool pages; their buttons come with the commands they run.
    HorniStranky = new QTabWidget(this);
    HorniStranky->setObjectName(QStringLiteral("HorniStranky"));
    for (const char* nazev : {"Rozgrywka", "Kursy", "Analiza", "Bilans", "Aktualizacja", "Internet", "Ustaw."}) {
        auto* strana = new QWidget(HorniStranky);
        new QHBoxLayout(strana);
        HorniStranky->addTab(strana, QString::fromUtf8(nazev));
    }
    StranaUdrzba = new QWidget(HorniStranky);
    StranaUdrzba->setObjectName(QStringLiteral("StranaUdrzba"));
    HorniStranky->addTab(StranaUdrzba, QStringLiteral("Praca remontowa"));
    HorniStranky->setMaximumHeight(80);
    hlavni->addWidget(HorniStranky);

    // Picks the page "Ustaw." by its position, counted from 0 in the list of captions above.
    // Inserting or moving a caption before it would put the menu and configuration buttons on
    // another page.
    QWidget* ustaveni = HorniStranky->widget(6);
    MMenu = new QPushButton(QStringLiteral("Menu"), ustaveni);
    MMenu->setObjectName(QStringLiteral("MMenu"));
    ustaveni->layout()->addWidget(MMenu);
    LMDButton3 = new QPushButton(QStringLiteral("Konfiguracja"), ustaveni);
    LMDButton3->setObjectName(QStringLiteral("LMDButton3"));
    ustaveni->layout()->addWidget(LMDButton3);
    connect(LMDButton3, &QPushButton::clicked, this, [] { UkazKonfiguraci(); });
    static_cast<QHBoxLayout*>(ustaveni->layout())->addStretch();
    DMenu = new QMenu(this);
    DMenu->setObjectName(QStringLiteral("DMenu"));
    Konec2 = DMenu->addAction(QStringLiteral("&Koniec"));
    Konec2->setObjectName(QStringLiteral("Konec2"));
    connect(Konec2, &QAction::triggered, this, [this] { Close(); });
    BPostupy = DMenu->addAction(QStringLiteral("Postupy"));
    BPostupy->setObjectName(QStringLiteral("BPostupy"));
    MMenu->setMenu(DMenu);

    // Marks of the tree restriction, kept in the configuration file.
    auto znacka = [this](QAction*& a, const char* name) {
        a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
    };
    // The marks start unchecked; NactiINI sets them from the loaded settings and UlozINI reads
    // them back.
    znacka(HledatOmezeni, "HledatOmezeni");
    znacka(MKvalifikace, "MKvalifikace");
    znacka(MSkryt, "MSkryt");

    PanelPozadi = new QWidget(this);
    PanelPozadi->setObjectName(QStringLiteral("PanelPozadi"));
    auto* pozadi = new QHBoxLayout(PanelPozadi);
    pozadi->setContentsMargins(0, 0, 0, 0);
    Posunovac = new QSplitter(Qt::Horizontal, PanelPozadi);
    Posunovac->setObjectName(QStringLiteral("Posunovac"));
    pozadi->addWidget(Posunovac);

    PanelZobrazeni = new QWidget(Posunovac);
    PanelZobrazeni->setObjectName(QStringLiteral("PanelZobrazeni"));
    auto* strom = new QVBoxLayout(PanelZobrazeni);
    auto* roky = new QHBoxLayout;
    auto rok = [this](QSpinBox*& s, const char* name) {
        s = new QSpinBox(PanelZobrazeni);
        s->setObjectName(QString::fromLatin1(name));
        // Setting the range also lifts a new box's value from 0 to 1880, the lowest year allowed.
        // Later values outside 1880 to 2200 are pulled to the nearer end.
        s->setRange(1880, 2200);
    };
    rok(OdRoku, "OdRoku");
    rok(DoRoku, "DoRoku");
    // The span of years is the Session's choice too (the other windows start from it).
    connect(OdRoku, &QSpinBox::valueChanged, this, [](int v) { Ses().Choice.OdRoku = v; });
    connect(DoRoku, &QSpinBox::valueChanged, this, [](int v) { Ses().Choice.DoRoku = v; });
    // The boxes took their first value before the handlers were connected, so no signal carried it
    // to the Session; it is copied here by hand.
    Ses().Choice.OdRoku = OdRoku->value();
    Ses().Choice.DoRoku = DoRoku->value();
    roky->addWidget(OdRoku);
    roky->addWidget(DoRoku);
    strom->addLayout(roky);
    CBSport = new QComboBox(PanelZobrazeni);
    CBSport->setObjectName(QStringLiteral("CBSport"));
    CBSport->setVisible(false);
    // The sport chosen in the box is the Session's choice; the entry of all sports (code 0) may
    // stand anywhere in the list.
    connect(CBSport, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An emptied box reports index -1, which becomes 0, the same code as for all sports.
        Ses().Choice.Sport = i >= 0 ? CBSport->itemData(i).toInt() : 0;
    });
    strom->addWidget(CBSport);
    vytvorStrom(PanelZobrazeni, strom);
    Posunovac->addWidget(PanelZobrazeni);

    PanelVpravo = new QWidget(Posunovac);
    PanelVpravo->setObjectName(QStringLiteral("PanelVpravo"));
    Posunovac->addWidget(PanelVpravo);
    // Index 1 is the right-hand panel: it takes the extra width when the window grows, while the
    // tree panel keeps its own.
    Posunovac->setStretchFactor(1, 1);
    hlavni->addWidget(PanelPozadi, 1);

    TedKancl = new QLabel(this);
    TedKancl->setObjectName(QStringLiteral("TedKancl"));
    NastavTedKancl(0);
    TedKancl->setVisible(false);

    StatusBarX = new QStatusBar(this);
    StatusBarX->setObjectName(QStringLiteral("StatusBarX"));
    StatusBarX->setSizeGripEnabled(false);
    vytvorStavovyRadek();
    hlavni->addWidget(StatusBarX);
    TlfTeletip = new QLineEdit(this);
    TlfTeletip->setObjectName(QStringLiteral("TlfTeletip"));
    TlfTeletip->setVisible(false);
    vytvorMoznosti(strom);
    vytvorPrikazy();
    vytvorOkna();

    resize(900, 600);
}

// Shrinks the window if its frame is larger than the free screen area, then moves it the least
// distance that brings the whole frame inside. With a free area of 1920 x 1040 at (0, 0), a client
// area of 900 x 600 and a frame adding 16 x 39, the farthest corner is (1004, 401): a window at x
// = 1500 moves to 1004 and one at x = -50 to 0. Maximized and full-screen windows are left to the
// window system.
void TUvod::VejdiSeNaObrazovku()
{
    const QScreen* obrazovka = screen();
    if (!obrazovka || isMaximized() || isFullScreen())
        return;
    const QRect volno = obrazovka->availableGeometry();
    const QRect ram = frameGeometry();
    // The frame around the client area, as the window system draws it (none before the first show).
    const QSize okraj = ram.size() - size();
    // The limit applies to the client area, because resize() takes a size without the frame; the
    // frame's share is therefore subtracted first.
    const QSize velikost = size().boundedTo(volno.size() - okraj);
    if (velikost != size())
        resize(velikost);
    // The farthest top-left corner that keeps the whole frame on the free area.
    const QPoint nejdal = volno.bottomRight() + QPoint(1, 1) - QPoint(velikost.width(), velikost.height()) -
                          QPoint(okraj.width(), okraj.height());
    QPoint kde = ram.topLeft();
    // std::clamp requires that its lower bound is not above the upper one, which the inner max
    // ensures.
    kde.setX(std::clamp(kde.x(), volno.left(), std::max(volno.left(), nejdal.x())));
    kde.setY(std::clamp(kde.y(), volno.top(), std::max(volno.top(), nejdal.y())));
    if (kde != ram.topLeft())
        move(kde);
}

// Brings the window to a working state in an order that matters: the data root, the connection,
// the settings, the window's own tables, and last the pointers and callbacks for the other
// windows. The early returns for a cancelled folder choice and a failed connection come before
// anything is published in the Session's Choice and Navigator.
void TUvod::FormCreate()
{
    HorniStranky->setCurrentIndex(0);
    HorniStranky->setTabVisible(HorniStranky->indexOf(StranaUdrzba), false);
    DatumKadr = Today();
    Ses().Run.CloseWithoutAsking = false;
    Ses().Run.SeasonPositioned = false;
    Ses().CetToLocalShift = SpocitejLocalTimeShift(ztext::clockNow());

    chranene([] { Ses().Data = std::make_unique<TData>(Ses()); });
    BPostupy->setVisible(false);
    Ses().AsOfDateMode = false;
    Ses().AsOfDate = Today() - 30;
    Ses().Settings.KursyVyher = true;
    Ses().CreateBuffers();
    Ses().OddsIntoMatchBuffer = true;
    SetApplicationErrorHandler([this](const QString& zprava) { ApplicationEvents1Exception(zprava); });
    // Told when the work that found it has ended.
    connect(&Ses().Changed, &Changes::databaseDamaged, this, &TUvod::PoskozenaDatabaze, Qt::QueuedConnection);

    if (!overDataFolder()) {
        // Closing also silences ApplicationEvents1Exception, so no error box follows the user's
        // decision to give up.
        Ses().Run.Closing = true;
        KonecProgramu = true;
        return;
    }

    // Starts as true so that a data folder without a database file, or a failure before the check,
    // does not start the copying of analyses further down.
    bool bylyUlozeneAnalyzy = true;
    QString chybaPripojeni;
    chranene([&] {
        Ses().Folders.SetDataFolder(Ses().Folders.Data);
        QDir().mkpath(Ses().Folders.Filters);
        QDir().mkpath(Ses().Folders.UpdatesDownload);
        QDir().mkpath(Ses().Folders.Update + QStringLiteral("/Docas"));
        if (!Ses().Data)
            return;
        try {
            // The stored analyses table came with a later version; an older data folder gets it
            // as a copy of the offer work table (looked at before the connection completes the schema).
            if (QFileInfo::exists(ztext::joinPath(Ses().Folders.Tables, QString::fromLatin1(zdb::Database::FileName)))) {
                zdb::Database pred;
                pred.open(Ses().Folders.Tables);
                bylyUlozeneAnalyzy = pred.tableExists(QStringLiteral("TipVseA"));
            }
            Ses().Data->Connect(Ses().Folders.Tables, Ses().Folders.Tickets);
        } catch (const std::exception& e) {
            // The text is kept for the message box below, which tells the user why the database
            // could not be opened.
            chybaPripojeni = QString::fromUtf8(e.what());
            return;
        }
        zdb::Database& db = Ses().Data->DBZon;
        Ses().CompactOddsTable = db.tableExists(QStringLiteral("Kurs"));
        // The archive counts as present only when all three of its tables exist; one missing table
        // turns it off.
        Ses().OddsArchivePresent = db.tableExists(QStringLiteral("KursZapOLD")) &&
                             db.tableExists(QStringLiteral("CislaUdOLD")) &&
                             db.tableExists(QStringLiteral("CisUdOLD"));
        TenisSamost = db.tableExists(QStringLiteral("ZapasT"));
    });
    chranene([] { VymazBackupSoubory(); });
    chranene([] { UklidRozpracovanychZaloh(Ses().Folders.Data + QStringLiteral("/Zaloha")); });

    // The window never works on without its data.
    if (!Ses().Data || !Ses().Data->Connected()) {
        MessageBox(QStringLiteral("Databázi programu se nepodařilo otevřít.\n%1").arg(chybaPripojeni),
                   QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
        Ses().Run.Closing = true;
        KonecProgramu = true;
        return;
    }

    // Loads INIOdRoku and INIDoRoku too, which are put into the year boxes near the end of this
    // method, so it has to run before them.
    NactiINI();

    if (Ses().Data && Ses().Data->Connected()) {
        // Moves the rows of TipVse into the newly made TipVseA. The columns are listed by name on
        // both sides, so the two tables may hold them in a different order. Copying and emptying
        // share one transaction, because emptying without a finished copy would lose the rows.
        if (!bylyUlozeneAnalyzy) {
            chranene([] {
                zdb::Database& db = Ses().Data->DBZon;
                zdb::Transaction tx(db);
                QStringList sloupce;
                for (const zdb::ColumnDef& c : db.columns(QStringLiteral("TipVse")))
                    sloupce << zdb::Database::quoted(c.name);
                const QString seznam = sloupce.join(QStringLiteral(", "));
                db.exec(QStringLiteral("INSERT INTO TipVseA (%1) SELECT %1 FROM TipVse").arg(seznam));
                db.emptyTable(QStringLiteral("TipVse"));
                tx.commit();
            });
        }
        // Older offer work tables got their missing columns and indexes when the data module
        // connected: it completes every table of the schema.
        for (zdb::Table* t : {&Souteze, &PomTymy, &ZmenJmen, &InfoTym, &Fotky, &Zaznamy, &Vyprazdni})
            t->setDatabase(&Ses().Data->DBZon);
        VytvorTymy.setDatabase(&Ses().Data->DBZon);
    }
    ZkusDalsi();
    Souteze.setTableName(QStringLiteral("Souteze"));
    PomTymy.setTableName(QStringLiteral("Tymy"));
    ZmenJmen.setTableName(QStringLiteral("ZMENJMEN"));
    InfoTym.setTableName(QStringLiteral("INFOTYM"));
    Fotky.setTableName(QStringLiteral("FOTKY"));
    Zaznamy.setTableName(QString::fromLatin1(IndexCatalogueTable));
    Vyprazdni.setTableName(QString());
    for (zdb::Table* t : {&Souteze, &PomTymy, &ZmenJmen, &InfoTym, &Fotky, &Zaznamy, &Vyprazdni})
        t->setOwner(this);
    // The current season, the teams and the names changes are the user's choice that lower
    // floors read.
    Ses().Choice.Souteze = &Souteze;
    Ses().Choice.PomTymy = &PomTymy;
    Ses().Choice.ZmenJmen = &ZmenJmen;
    // What the windows ask of the main window.
    TNavigator& n = Ses().Navigator;
    n.PrejdiNaSoutez = [this](int kam) { PrejdiNaSoutez(kam); };
    n.PrejdiNaSoutezKod = [this](int kod) { PrejdiNaSoutezKod(kod); };
    n.JdiNaSout = [this] { JdiNaSout(); };
    n.PomTymyRan = [this](int soutez) { PomTymyRan(soutez); };
    n.NactiZnovu = [this] { NactiZnovu(); };
    n.ZrusObnovuStromu = [this] { ObnovitStrom = false; };
    connect(&Ses().Changed, &Changes::seasonDeleted, this, [this](int kod) { SmazUzelSouteze(kod); });
    connect(&Ses().Changed, &Changes::seasonsChanged, this, [this] { ObnovSoutezeUvodu(); });
    connect(&Ses().Changed, &Changes::bookmakerChanged, this, [this](int kod) { KancelarZmenena(kod); });
    ObnovujPoZmenach(this, ZmenaZapasu, [this](int) { ZapasyZmeneny(); });
    n.ZneplatniTymyZLigy = [this] {
        // A Tag of -1 marks the team list as belonging to no league; LigaTymuZLigy gives the same
        // -1 when there is no list at all.
        if (TymyZLigy)
            TymyZLigy->setProperty("Tag", -1);
    };
    n.UkazSpolu = [this](int kod, bool prohozeno) { UkazSpolu(kod, prohozeno); };
    n.ZavriProgram = [this] { Close(); };
    n.LigaTymuZLigy = [this] { return TymyZLigy ? TymyZLigy->property("Tag").toInt() : -1; };
    n.TymyZLigy = [this](int liga) {
        std::vector<std::pair<QString, int>> tymy;
        // The list widget is brought to the asked league first, since the pairs of team name and
        // code are then read from its rows.
        AktTymyZLigyL(liga);
        tymy.reserve(TymyZLigy->count());
        for (int i = 0; i < TymyZLigy->count(); ++i)
            tymy.emplace_back(TymyZLigy->item(i)->text(), TymyZLigy->item(i)->data(Qt::UserRole).toInt());
        return tymy;
    };
    VytvorTymy.setOwner(this);

    setCaption(QString::fromLatin1(ProgramCaption));
    Poprve = true;
    Ses().Run.Closing = false;
    MinulyVyber = TMinSelect{};

    if (!QDir::setCurrent(Ses().Folders.Data)) {
        ApplicationEvents1Exception(QStringLiteral("Nelze přejít do složky %1.").arg(QDir::toNativeSeparators(Ses().Folders.Data)));
        return;
    }

    // NemenRok is raised while both boxes change. Their handlers from vytvorOvladace still run,
    // and so the stored years reach the Session's choice as well.
    NemenRok = true;
    OdRoku->setValue(INIOdRoku);
    DoRoku->setValue(INIDoRoku);
    NemenRok = false;
    // The ladder window lives to the end; the rank lookups close it when they run.
    ATPPoradi = new TATPPoradiOkno(this);
    TvorbaProbehla = true;
}

void TUvod::PomTymyRan(int Soutez)
{
    RangeSeasonTeams(PomTymy, Soutez);
}

// Settles the data root in three tries: the configured folder, the program folder when it holds
// Data, and the user's pick. False comes back only when the user cancels the pick.
bool TUvod::overDataFolder()
{
    bool pokracovat = true;
    chranene([&] {
        UseDataSetting(Ses().Folders.Program);
        // The configured root is good as soon as its tables folder exists; leaving here skips the
        // write at the end, so the configuration file stays as it is.
        if (QFileInfo(Ses().Folders.Tables).isDir())
            return;
        if (QFileInfo(FolderIn(Ses().Folders.Program, QStringLiteral("Data"))).isDir()) {
            // The root handed over is the program folder itself, not the Data folder found inside
            // it.
            Ses().Folders.SetDataFolder(Ses().Folders.Program);
        } else {
            MessageBox(QStringLiteral("Nepodařilo se bezchybně spustit program. Může být porušen nějaký soubor - "
                                      "proveďte kontrolu programem OpravaDB.EXE. Příčinou může také být malé "
                                      "množství volných systémových prostředků. Restartujte počítač a zkuste to znovu."),
                       QStringLiteral("Chyba"), MB_OK);
            const QString vybrana = SelectFolderDialog(DataFolderCaption(), QString());
            if (vybrana.isEmpty()) {
                pokracovat = false;
                return;
            }
            Ses().Folders.SetDataFolder(vybrana);
        }
        // Reached only after a fallback or a pick, so the next start finds the new root in the
        // configuration file.
        WriteDataSetting();
    });
    return pokracovat;
}

// NactiNastaveni fills the Session and this window's members; the lines after it hand the members
// on to the controls. UlozINI goes the opposite way, so a setting shown in a control needs a line
// in both methods.
void TUvod::NactiINI()
{
    const QString varovani = NactiNastaveni(Ses(), Ses().Folders.ConfigFile, *this);
    if (!varovani.isEmpty())
        StatusBarX->showMessage(varovani, 30000);
    HledatOmezeni->setChecked(HledatOmezeniZaskrtnuto);
    MKvalifikace->setChecked(MKvalifikaceZaskrtnuto);
    MSkryt->setChecked(MSkrytZaskrtnuto);
    Ses().Cache<TStavRozpakovani>().PouzitF = PouzitF;  // the unpack dialogs read and set it there
    // The setting is multiplied by 1000 for the pause: 3 becomes 3000.
    SetHintHidePause(Ses().Settings.TimeHint * 1000);
    UpdPanWeb();
    NactiVolby();
    NactiKancl();
    setCaption(TitulekProgramu());
    if (Ses().Settings.MaximalniOkno)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Collects the current state of the controls into the members and the Session first, because
// UlozNastaveni at the end writes from there. It needs the controls alive, so FormCloseQuery calls
// it before the window goes.
void TUvod::UlozINI()
{
    Ses().Settings.UvodSport = CBSport->currentIndex() >= 0 ? CBSport->currentText() : QString();
    INIOdRoku = OdRoku->value();
    INIDoRoku = DoRoku->value();
    Ses().Settings.MaximalniOkno = isMaximized();
    HledatOmezeniZaskrtnuto = HledatOmezeni->isChecked();
    MKvalifikaceZaskrtnuto = MKvalifikace->isChecked();
    MSkrytZaskrtnuto = MSkryt->isChecked();
    PouzitF = Ses().Cache<TStavRozpakovani>().PouzitF;
    UlozVolby();
    UlozNastaveni(Ses(), Ses().Folders.ConfigFile, Ses().Folders.DataSettingValue(), *this);
}

// Decides whether an error is shown and carries out the user's answer. NedelejOnline is set in
// every case, even when the message is then dropped. A message is dropped when NedelejVyjimku is
// set, when the program is closing, or when it names a damaged database file.
void TUvod::ApplicationEvents1Exception(const QString& message)
{
    NedelejOnline = true;
    if (NedelejVyjimku) {
        // The flag swallows one error only; the next one is shown again unless the flag is set
        // anew.
        NedelejVyjimku = false;
        return;
    }
    if (Ses().Run.Closing)
        return;
    // A damaged file is told by the damage box, once: its errors do not come again one by one,
    // nor before the box, which waits for the work that found the damage to end.
    QStringList poskozene(ohlasenePoskozeni_.cbegin(), ohlasenePoskozeni_.cend());
    if (Ses().Data)
        for (const zdb::Database* db : {&Ses().Data->DBZon, &Ses().Data->DBTikety})
            if (db->damaged())
                poskozene << db->filePath();
    // Damaged files are recognised by their path inside the message text, so the path is compared
    // in the system's own notation, with backslashes on Windows.
    for (const QString& soubor : std::as_const(poskozene))
        if (message.contains(QDir::toNativeSeparators(soubor)))
            return;
    // The odds windows close first; a failure skips the rest of them.
    try {
        for (int n : {161, 162, 124, 125, 135})
            if (QWidget* w = ExistingForm(n); w && w->isVisible())
                w->close();
    } catch (...) {
        WarnIgnored("ApplicationEvents1Exception");
    }
    // The answer is copied out and the dialog destroyed at the end of the inner block, so closing,
    // restoring or checking does not start while the error dialog still exists.
    TFPoChybe::Volba volba = TFPoChybe::Volba::Pokracovat;
    {
        TFPoChybe dialog(this);
        dialog.LChyba->setText(message);
        dialog.ShowModal();
        volba = dialog.Vybrano;
    }
    switch (volba) {
    case TFPoChybe::Volba::Konec:
        Close();
        break;
    case TFPoChybe::Volba::Obnova:
        MObnClick();
        break;
    case TFPoChybe::Volba::Kontrola:
        SpustOpravu(false);
        break;
    case TFPoChybe::Volba::Integrita:
        MIntClick();
        break;
    default:
        break;
    }
}

// Asks whether to end and, on Yes, saves and closes what the window holds. During a first start it
// agrees at once, with no question and nothing saved. A No leaves the Session's tables for odds
// and the settings file untouched.
void TUvod::FormCloseQuery(bool& canClose)
{
    canClose = true;
    if (Ses().Run.FirstStart)
        return;
    if (Ses().Data) {
        chranene([] {
            Ses().Data->XTabZapas.close();
            Ses().Data->TabZapISP.close();
            Ses().Data->TabZapH.close();
        });
    }
    if (Souteze.active() && Souteze.hasRow()) {
        chranene([this] {
            // The current season is remembered now, because its row can no longer be read once
            // Souteze is closed below.
            Sout = Souteze.field(QStringLiteral("Kod souteze")).asInt();
            SoutSez = Souteze.field(QStringLiteral("Sezona")).asInt();
        });
    }

    try {
        // A minimized window is brought back first, so the question does not belong to a window
        // the user cannot see.
        if (isMinimized())
            showNormal();
        if (!Ses().Run.CloseWithoutAsking &&
            MessageDlg(QStringLiteral("Opravdu chcete ukončit program?"), mtConfirmation, mbYesNo) != mrYes) {
            canClose = false;
            return;
        }
        // Set before the tables are closed, so errors reported from here on no longer open the
        // error dialog.
        Ses().Run.Closing = true;
        if (Ses().Data) {
            for (zdb::Table* t : {&Ses().Data->TabStrel, &Ses().Data->TabCisUd, &Ses().Data->TabCU}) {
                // Each table is guarded separately, so the failure of one does not keep the
                // following ones from being flushed and closed.
                chranene([t] {
                    t->setIndexName(QString());
                    if (t->active())
                        t->flush();
                    t->close();
                });
            }
            for (zdb::Table* t : {&Ses().Data->TabKursy, &Ses().Data->TabKurzy1, &Ses().Data->TabKursZap}) {
                chranene([t] {
                    if (t->active())
                        t->flush();
                    t->close();
                });
            }
        }
        PomTymy.close();
        Souteze.close();
        UlozINI();
        // A paper document left open for a following one ends with the program.
        EndPrintJob();
        if (Ses().Data)
            chranene([] { Ses().Data->TabZapasy.close(); });
        // The work tables are emptied here because it needs the open connection, which FormClose
        // ends.
        vyprazdniPracovniTabulky();
        zavriTabulky();
        // Windows that are not the program's own main windows close with it.
        for (QWidget* okno : QApplication::topLevelWidgets()) {
            // Visible windows whose title starts with "Zondal" are left open; a new window's title
            // therefore decides whether it closes here.
            if (okno != this && okno->isVisible() && !okno->windowTitle().startsWith(QLatin1String("Zondal")))
                okno->close();
        }
        Ses().Run.Closing = true;
    } catch (...) {
        // A failure during the closing work does not keep the program open: the window closes with
        // the remaining steps skipped.
        canClose = true;
    }
}

// Empties the three work tables at the end of a run. Without a connection it does nothing, and a
// table the database does not have is skipped.
void TUvod::vyprazdniPracovniTabulky()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    Vyprazdni.close();
    for (const char* nazev : {"TipKolo", "Tipy", "ZadKola"}) {
        chranene([nazev] {
            zdb::Database& db = Ses().Data->DBZon;
            const QString jmeno = QString::fromLatin1(nazev);
            if (!db.tableExists(jmeno))
                return;
            try {
                db.emptyTable(jmeno);
            } catch (const std::exception&) {
                // When emptyTable fails, a plain DELETE is tried under the name the database
                // itself uses for the table.
                db.exec(QStringLiteral("DELETE FROM ") + zdb::Database::quoted(db.actualTableName(jmeno)));
            }
        });
    }
}

// Runs from FormCloseQuery and again from the destructor, so it has to bear tables that are
// already closed; flushing is limited to active ones.
void TUvod::zavriTabulky()
{
    for (zdb::Table* t : {&Souteze, &PomTymy, &ZmenJmen, &InfoTym, &Fotky, &Zaznamy, &Vyprazdni}) {
        chranene([t] {
            if (t->active()) {
                if (t->editing())
                    t->cancel();
                t->flush();
            }
            t->close();
        });
    }
    VytvorTymy.close();
    if (Ses().Data)
        chranene([] { Ses().Data->SaveDataInForm(Ses().Data.get()); });
}

// Closes the data module's tables and then the connection. Disconnect must stay last, since the
// flushes before it still write to the databases. A first start, or a window without the data
// module, leaves early.
void TUvod::FormClose(TCloseAction& action)
{
    if (Ses().Run.FirstStart)
        return;
    Vyprazdni.close();
    Vyprazdni.setTableName(QString());
    if (!Ses().Data)
        return;
    for (zdb::Table* t : {&Ses().Data->TabCisUd, &Ses().Data->TabCU, &Ses().Data->TabStrel})
        chranene([t] { t->setIndexName(QString()); });
    chranene([] {
        Ses().Data->TabCisUd.close();
        Ses().Data->TabCU.close();
    });
    for (zdb::Table* t : Ses().Data->Tables()) {
        chranene([t] {
            if (t->active())
                t->flush();
            t->close();
        });
    }
    chranene([] { Ses().Data->Disconnect(); });
}
