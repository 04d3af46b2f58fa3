/*
 * Builds the window that edits sports together with their goal kinds, positions, surfaces and
 * tipping profiles, and keeps its tables in step. The constructor first prepares five tables and
 * their data sources, then binds the controls to them. Activation opens the tables, and from then
 * on the current row of TabSporty drives the rest: ZmenaSportu narrows the profile and position
 * tables to that sport, NactiAkce does so for goal kinds, and ZmenaProfilu picks the panel for the
 * current profile. Closing posts or cancels pending edits, detaches the grids and closes the
 * tables.
 */
#include "ui/competitions/ZadSpor.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/NastaveniTipu.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "ui/tips/TipWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- the window

namespace {

const QString fKod = QStringLiteral("Kod");
const QString fSport = QStringLiteral("Sport");

// Builds a field name from a class letter and a suffix: for a class whose letter is X, "Domaci"
// gives "XDomaci". The index is not checked, so i must lie within TridyTipu.
QString poleTridy(int i, const char* co)
{
    return QString(QLatin1Char(TridyTipu[size_t(i)])) + QLatin1String(co);
}

// The field name doubles as the object name, so renaming a database field here also renames the
// widget. The labels are plain char literals and have to go through fromUtf8 to keep their Polish
// letters.
QCheckBox* dbBox(QWidget* parent, QLayout* l, zui::DataSource* ds, const char* field, const char* text)
{
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(field));
    l->addWidget(b);
    new zui::DBCheckBinder(ds, QLatin1String(field), b);
    return b;
}

// Takes two grid columns, the label at col and the spin box at col + 1, so a second pair in the
// same row has to start two columns further on.
QSpinBox* dbSpin(QWidget* parent, QGridLayout* g, int row, int col, zui::DataSource* ds, const char* field,
                 const char* label, int lo, int hi)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(field));
    s->setRange(lo, hi);
    g->addWidget(new QLabel(QString::fromUtf8(label), parent), row, col);
    g->addWidget(s, row, col + 1);
    new zui::DBSpinBinder(ds, QLatin1String(field), s);
    return s;
}

// The grid starts without a table. GSporty and GPovrchy get theirs in the constructor, the others
// only once their rows have been narrowed to the current sport.
DataGrid* grid(QWidget* parent, const char* name, const QList<DataGridColumn>& cols)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColumns(cols);
    g->setEditable(true);
    return g;
}

// Leaves an open table alone, so FormActivate can run repeatedly without opening it twice.
void otevri(zdb::Table& t)
{
    if (!t.active())
        t.open();
}

}  // namespace

TZadaniSportu::TZadaniSportu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniSportu"));
    setCaption(QStringLiteral("Sporty"));
    HelpContext = 58;
    resize(760, 560);
    // Has to come before any control is built: the navigators and binders below take the DS...
    // pointers that this call creates.
    pripravTabulky();

    auto* layout = new QVBoxLayout(this);
    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    layout->addWidget(Stranky, 1);

    // ---- "Sport"
    auto* sport = new QWidget;
    auto* sl = new QHBoxLayout(sport);
    auto* sleft = new QVBoxLayout;
    GSporty = grid(sport, "GSporty", {{fSport, QStringLiteral("Sport"), 180, Qt::AlignLeft, true, true, {}},
                                      {QStringLiteral("Zobrazit"), QStringLiteral("#"), 40, Qt::AlignRight, true, false, {}}});
    GSporty->setTable(&TabSporty);
    sleft->addWidget(GSporty, 1);
    NavSporty = new zui::DBNavigator(sport);
    NavSporty->setObjectName(QStringLiteral("NavSporty"));
    NavSporty->setDataSource(DSSporty);
    NavSporty->confirmDelete = false;
    NavSporty->setVisibleButtons({zui::DBNavigator::nbFirst, zui::DBNavigator::nbPrior, zui::DBNavigator::nbNext,
                                  zui::DBNavigator::nbLast, zui::DBNavigator::nbDelete, zui::DBNavigator::nbPost,
                                  zui::DBNavigator::nbCancel});
    // Returning false stops the navigator's own delete. SmazatSport does the work instead, since
    // it asks its own question and checks whether the sport may go, which is also why
    // confirmDelete is off.
    NavSporty->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbDelete)
            return true;
        SmazatSport();
        return false;
    };
    NavSporty->onClick = [this](zui::DBNavigator::Button) { ZmenaSportu(); };
    sleft->addWidget(NavSporty);
    auto* add = new QHBoxLayout;
    ENovy = new QLineEdit(sport);
    ENovy->setObjectName(QStringLiteral("ENovy"));
    ENovy->setMaxLength(20);
    add->addWidget(ENovy, 1);
    BDodaj = new QPushButton(QStringLiteral("&Dodaj"), sport);
    BDodaj->setObjectName(QStringLiteral("BDodaj"));
    add->addWidget(BDodaj);
    connect(BDodaj, &QPushButton::clicked, this, [this] { DodajClick(); });
    sleft->addLayout(add);
    sl->addLayout(sleft, 1);
    auto* sright = new QVBoxLayout;
    Obrazek = new QLabel(sport);
    Obrazek->setObjectName(QStringLiteral("Obrazek"));
    Obrazek->setMinimumSize(120, 90);
    Obrazek->setFrameShape(QFrame::Box);
    sright->addWidget(Obrazek);
    BObrazek = new QPushButton(QStringLiteral("Wczytaj z pliku ..."), sport);
    BObrazek->setObjectName(QStringLiteral("BObrazek"));
    connect(BObrazek, &QPushButton::clicked, this, [this] {
        const QString f = OpenFileDialog(QStringLiteral("Obrazek dla sportu"), QString(),
                                         QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
        if (!f.isEmpty())
            NactiObrazek(f);
    });
    sright->addWidget(BObrazek);
    BSmazObrazek = new QPushButton(QStringLiteral("Usuń obrazek"), sport);
    BSmazObrazek->setObjectName(QStringLiteral("BSmazObrazek"));
    connect(BSmazObrazek, &QPushButton::clicked, this, &TZadaniSportu::SmazObrazekClick);
    sright->addWidget(BSmazObrazek);
    dbBox(sport, sright, DSSporty, "Nezobrazit", "Nie pokazywać w głównym oknie");
    dbBox(sport, sright, DSSporty, "DleDatumu", "Rozgrywki według daty");
    dbBox(sport, sright, DSSporty, "BilyText", "Biały tekst");
    dbBox(sport, sright, DSSporty, "AktVse", "Przy aktualizacji wszystko");
    sright->addStretch(1);
    sl->addLayout(sright);
    Stranky->addTab(sport, QStringLiteral("Sport"));

    // ---- "Co wpisywać"
    auto* co = new QWidget;
    auto* cl = new QGridLayout(co);
    // Pairs of a database field in SPORTY and its label. The first string must match the column
    // name exactly, while the second is free text.
    const std::pair<const char*, const char*> boxes[] = {
        {"Remiza", "Może być remis"}, {"Tipovat", "Typuj w rozgrywkach"}, {"PlayOff", "Play-off"},
        {"JenPlayOff", "Tylko play-off"}, {"Prostredi", "Zależy od miejsca: u siebie x na wyjeździe"},
        {"Prodlouzeni", "Dogrywka"}, {"Penalty", "Karnymi"}, {"Polocasy", "Wyniki części spotkań"},
        {"Sety", "Sety"}, {"Karty", "Kartki"}, {"Rozhodci", "Ocena sędziów"}, {"Strelci", "Strzelcy bramek"},
        {"Sestavy", "Składy"}, {"Vylouceni", "Wykluczenia"}, {"Hraci", "Grają gracze, nie zespoły"},
        {"Dotace", "Tylko turnieje"}, {"NasazujeSe", "Są rozstawieni gracze"}};
    int n = 0;
    for (auto [f, t] : boxes) {
        auto* b = new QCheckBox(QString::fromUtf8(t), co);
        b->setObjectName(QLatin1String(f));
        new zui::DBCheckBinder(DSSporty, QLatin1String(f), b);
        // Fills nine rows and then starts a new column: n = 8 lands in row 8 of column 0, n = 9 in
        // row 0 of column 1, and the last box, n = 16, in row 7 of column 1.
        cl->addWidget(b, n % 9, n / 9);
        ++n;
    }
    Stranky->addTab(co, QStringLiteral("Co wpisywać"));

    // ---- "Bramki"
    auto* bramky = new QWidget;
    auto* bl = new QVBoxLayout(bramky);
    auto* bg = new QGridLayout;
    const char* const zakladni[6] = {"Z karnego", "W osłabieniu", "Z gry w przewadze", "Do pustej bramki",
                                     "Bramka samobójcza", "Niestrzelony karny"};
    // These six edits are not bound to a table. Position i stands for action code i + 1, so the
    // order of the labels fixes which code a text is saved under; NactiAkce and ZapsatAkceClick
    // rely on the same mapping.
    for (int i = 0; i < 6; ++i) {
        bg->addWidget(new QLabel(QString::fromUtf8(zakladni[i]), bramky), i, 0);
        Akce[size_t(i)] = new QLineEdit(bramky);
        Akce[size_t(i)]->setObjectName(QStringLiteral("Akce%1").arg(i + 1));
        Akce[size_t(i)]->setMaxLength(25);
        bg->addWidget(Akce[size_t(i)], i, 1);
        // textEdited fires for typing only, not for setText, so loading the texts in NactiAkce
        // does not enable the save button. BZapsatAkce is created after this loop, which is fine
        // because the lambda reads the member only when it runs.
        connect(Akce[size_t(i)], &QLineEdit::textEdited, this, [this] { BZapsatAkce->setEnabled(true); });
    }
    bl->addLayout(bg);
    BZapsatAkce = new QPushButton(QStringLiteral("Zapisać"), bramky);
    BZapsatAkce->setObjectName(QStringLiteral("BZapsatAkce"));
    BZapsatAkce->setEnabled(false);
    connect(BZapsatAkce, &QPushButton::clicked, this, &TZadaniSportu::ZapsatAkceClick);
    bl->addWidget(BZapsatAkce);
    GAkce = grid(bramky, "GAkce", {{QStringLiteral("Kod"), QStringLiteral("#"), 40, Qt::AlignRight, true, true, {}},
                                   {QStringLiteral("Akce"), QStringLiteral("Rodzaj bramki"), 200, Qt::AlignLeft, true, false, {}}});
    bl->addWidget(GAkce, 1);
    auto* navAkce = new zui::DBNavigator(bramky);
    navAkce->setObjectName(QStringLiteral("NavAkce"));
    navAkce->setDataSource(DSAkce);
    // The question is asked by the beforeDelete hook of TabAkce; a second one from the navigator
    // would only repeat it.
    navAkce->confirmDelete = false;
    navAkce->setVisibleButtons({zui::DBNavigator::nbInsert, zui::DBNavigator::nbDelete, zui::DBNavigator::nbPost,
                                zui::DBNavigator::nbCancel});
    navAkce->onClick = [this](zui::DBNavigator::Button) { GAkce->refresh(); };
    bl->addWidget(navAkce);
    Stranky->addTab(bramky, QStringLiteral("Bramki"));

    // ---- "Inne"
    auto* inne = new QWidget;
    auto* il = new QHBoxLayout(inne);
    auto* ileft = new QVBoxLayout;
    auto* ig = new QGridLayout;
    dbSpin(inne, ig, 0, 0, DSSporty, "Casti", "Części meczu", 0, 9);
    dbSpin(inne, ig, 1, 0, DSSporty, "Doba", "Czas meczu [minut]", 0, 999);
    dbSpin(inne, ig, 2, 0, DSSporty, "ZaVyhru", "Punkty za zwycięstwo", 0, 4);
    ileft->addLayout(ig);
    dbBox(inne, ileft, DSSporty, "NeZapasy", "Rozgrywki bez meczy");
    dbBox(inne, ileft, DSSporty, "Mitinky", "Więcej mityngów");
    CBPovrchy = dbBox(inne, ileft, DSSporty, "Povrchy", "Wpisz nawierzchnie");
    // Shows or hides the surfaces at the click, before the sports row is posted; ZmenaSportu later
    // sets the same visibility from the stored field.
    connect(CBPovrchy, &QCheckBox::clicked, this, [this](bool on) { PanelPovrchu->setVisible(on); });
    GPosty = grid(inne, "GPosty", {{QStringLiteral("Poradi"), QStringLiteral("#"), 30, Qt::AlignRight, true, false, {}},
                                   {QStringLiteral("Post"), QStringLiteral("Pozycja"), 110, Qt::AlignLeft, true, false, {}},
                                   {QStringLiteral("Zkratka"), QStringLiteral("Skrót"), 40, Qt::AlignLeft, true, false, {}},
                                   {QStringLiteral("Pozice"), QStringLiteral("Gdzie"), 80, Qt::AlignLeft, true, false, {}}});
    ileft->addWidget(GPosty, 1);
    il->addLayout(ileft, 1);
    PanelPovrchu = new QWidget(inne);
    PanelPovrchu->setObjectName(QStringLiteral("PanelPovrchu"));
    auto* pl = new QVBoxLayout(PanelPovrchu);
    GPovrchy = grid(PanelPovrchu, "GPovrchy",
                    {{QStringLiteral("Povrch"), QStringLiteral("Nawierzchnia"), 140, Qt::AlignLeft, true, false, {}},
                     {QStringLiteral("Zkratka"), QStringLiteral("Skrót"), 40, Qt::AlignLeft, true, false, {}}});
    GPovrchy->setTable(&TabPovrchy);
    pl->addWidget(GPovrchy, 1);
    BPovrchObrazek = new QPushButton(QStringLiteral("Wczytaj"), PanelPovrchu);
    BPovrchObrazek->setObjectName(QStringLiteral("BPovrchObrazek"));
    connect(BPovrchObrazek, &QPushButton::clicked, this, [this] {
        const QString f = OpenFileDialog(QStringLiteral("Obrazek"), QString(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
        QFile file(f);
        // A cancelled dialog gives an empty name and is tested before the file is opened. Without
        // a current surface there is no row to put the picture in.
        if (f.isEmpty() || !TabPovrchy.hasRow() || !file.open(QIODevice::ReadOnly))
            return;
        const QByteArray data = file.readAll();
        // The bytes are decoded only as a test and then stored as they were read, so nothing is
        // re-encoded.
        if (QPixmap().loadFromData(data)) {
            TabPovrchy.edit();
            TabPovrchy.field(QStringLiteral("Obrazek")).setBytes(data);
            TabPovrchy.post();
        } else {
            MessageDlg(QStringLiteral("Soubor není obrázek."), mtWarning, {mbOK});
        }
    });
    pl->addWidget(BPovrchObrazek);
    il->addWidget(PanelPovrchu, 1);
    Stranky->addTab(inne, QStringLiteral("Inne"));

    // ---- "Typowanie"
    auto* tip = new QWidget;
    auto* tl = new QHBoxLayout(tip);
    auto* tleft = new QVBoxLayout;
    GNastTip = grid(tip, "GNastTip", {{QStringLiteral("Nazev"), QStringLiteral("Nastawienie"), 160, Qt::AlignLeft, true, false, {}}});
    tleft->addWidget(GNastTip, 1);
    NavNastTip = new zui::DBNavigator(tip);
    NavNastTip->setObjectName(QStringLiteral("NavNastTip"));
    NavNastTip->setDataSource(DSNastTip);
    NavNastTip->setVisibleButtons({zui::DBNavigator::nbInsert, zui::DBNavigator::nbDelete, zui::DBNavigator::nbPost,
                                   zui::DBNavigator::nbCancel});
    NavNastTip->onClick = [this](zui::DBNavigator::Button) {
        GNastTip->refresh();
        ZmenaProfilu();
    };
    tleft->addWidget(NavNastTip);
    auto* tb = new QGridLayout;
    // Makes one button of the profile block and ties it to a member function without parameters.
    // The lambda captures locals by reference, so it may be used only inside this constructor.
    auto tlac = [&](const char* name, const char* text, void (TZadaniSportu::*h)(), int r, int c) {
        auto* b = new QPushButton(QString::fromUtf8(text), tip);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, h);
        tb->addWidget(b, r, c);
        return b;
    };
    BImplicitne = tlac("BImplicitne", "Imp&licydnie", &TZadaniSportu::ImplicitneClick, 0, 0);
    BDublovat = tlac("BDublovat", "Dublować", &TZadaniSportu::DublovatClick, 0, 1);
    BOdebrat = tlac("BOdebrat", "Odbierz", &TZadaniSportu::OdebratClick, 1, 0);
    BRozgr = tlac("BRozgr", "Rozgr.", &TZadaniSportu::RozgrClick, 1, 1);
    BSablona = tlac("BSablona", "Szablon dla D", &TZadaniSportu::SablonaClick, 2, 0);
    BNotatki = new QPushButton(QStringLiteral("Notatki"), tip);
    BNotatki->setObjectName(QStringLiteral("BNotatki"));
    tb->addWidget(BNotatki, 2, 1);
    tleft->addLayout(tb);
    tl->addLayout(tleft, 1);

    auto* tright = new QVBoxLayout;
    CBTenis = dbBox(tip, tright, DSNastTip, "Tenis", "Według tenisa");
    // Ticking the box swaps the tennis and the ordinary panel at once, without waiting for the
    // profile to be posted.
    connect(CBTenis, &QCheckBox::clicked, this, &TZadaniSportu::ZmenaProfilu);
    dbBox(tip, tright, DSNastTip, "Testovat", "Test");
    auto* pg = new QGridLayout;
    const std::tuple<const char*, const char*, int, int> pars[] = {
        {"KolBezRozdilu", "Nie typuj pierwszych kolejek", 0, 99}, {"1Zapas", "Waga ostatniego meczu", 0, 99},
        {"2Zapas", "Waga 2. meczu", 0, 99}, {"3Zapas", "Waga 3. meczu", 0, 99}, {"4Zapas", "Waga 4. meczu", 0, 99},
        {"5Zapas", "Waga 5. meczu", 0, 99}, {"Bilance", "Bilans wzajemny", 0, 99},
        {"PodilDV", "Udział dom/wyjazd [%]", 0, 100}, {"Mez", "Granica typu", -999, 999},
        {"Korekce", "Korekta", -999, 999}};
    int r = 0;
    for (auto [f, t, lo, hi] : pars)
        dbSpin(tip, pg, r++, 0, DSNastTip, f, t, lo, hi);
    tright->addLayout(pg);
    PanelTipu = new QWidget(tip);
    PanelTipu->setObjectName(QStringLiteral("PanelTipu"));
    auto* ptl = new QVBoxLayout(PanelTipu);
    auto* mg = new QGridLayout;
    const std::pair<const char*, const char*> meze[] = {{"MezPro1", "Typ 1"}, {"MezPro2", "Typ 2"},
                                                        {"MezPro10", "Typ 10"}, {"MezPro02", "Typ 02"}};
    r = 0;
    for (auto [f, t] : meze) {
        // Two label and spin pairs per row, each pair two columns wide: r = 1 gives row 0, column
        // 2, and r = 3 gives row 1, column 2.
        dbSpin(PanelTipu, mg, r / 2, (r % 2) * 2, DSNastTip, f, t, -999, 999);
        ++r;
    }
    ptl->addLayout(mg);
    Tridy = new QTabBar(PanelTipu);
    Tridy->setObjectName(QStringLiteral("Tridy"));
    // The tab index is later used directly as an index into TridyTipu, so ZalozkyTrid must keep
    // the same order and must not be longer.
    for (const char* z : ZalozkyTrid)
        Tridy->addTab(QString::fromUtf8(z));
    ptl->addWidget(Tridy);
    auto* kg = new QGridLayout;
    // These three spins have no binder because their field changes with the selected class tab.
    // nactiTridu fills them and zapisTridu writes them back.
    auto classSpin = [&](const char* name, const char* label, int col) {
        auto* s = new QSpinBox(PanelTipu);
        s->setObjectName(QLatin1String(name));
        s->setRange(-999, 999);
        kg->addWidget(new QLabel(QString::fromUtf8(label), PanelTipu), 0, col);
        kg->addWidget(s, 1, col);
        return s;
    };
    TDomaci = classSpin("TDomaci", "Dom [%]", 0);
    THoste = classSpin("THoste", "Goście [%]", 1);
    TGolu = classSpin("TGolu", "Różnica bramek", 2);
    ptl->addLayout(kg);
    tright->addWidget(PanelTipu);
    PanelTenisu = new QWidget(tip);
    PanelTenisu->setObjectName(QStringLiteral("PanelTenisu"));
    auto* tg = new QGridLayout(PanelTenisu);
    const std::pair<const char*, const char*> ten[] = {{"TMinZap", "Minimum meczy"}, {"TMaxPom", "Maks. stosunek"},
                                                       {"T1", "Granica typu"},       {"TVU", "Waga sukcesu"},
                                                       {"TVUP", "Waga sukcesu na nawierzchni"},
                                                       {"TB", "Waga bilansu"},       {"TBP", "Waga bilansu na nawierzchni"}};
    r = 0;
    for (auto [f, t] : ten)
        dbSpin(PanelTenisu, tg, r++, 0, DSNastTip, f, t, -9999, 9999);
    tright->addWidget(PanelTenisu);
    // One of the two panels shows at a time (the profile decides); both counted at once
    // would make the window taller than the screen.
    PanelTenisu->setVisible(false);
    tright->addStretch(1);
    tl->addLayout(tright, 1);
    Stranky->addTab(tip, QStringLiteral("Typowanie"));

    // The hidden notes page (opened by "Notatki").
    auto* notes = new QWidget;
    auto* nl = new QVBoxLayout(notes);
    auto* memo = new QPlainTextEdit(notes);
    memo->setObjectName(QStringLiteral("Komentar"));
    new zui::DBMemoBinder(DSNastTip, QStringLiteral("Komentar"), memo);
    nl->addWidget(memo, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), notes);
    nl->addWidget(ok);
    const int notesIndex = Stranky->addTab(notes, QStringLiteral("Notatki"));
    // The notes are kept as a hidden tab, shown only while they are open.
    Stranky->setTabVisible(notesIndex, false);
    connect(BNotatki, &QPushButton::clicked, this, [this, notesIndex] {
        Stranky->setTabVisible(notesIndex, true);
        Stranky->setCurrentIndex(notesIndex);
    });
    connect(ok, &QPushButton::clicked, this, [this, notesIndex] {
        // Goes back to the tipping page first and hides the notes afterwards. This relies on the
        // notes being added directly behind that page, so a tab inserted between the two would
        // break the way back.
        Stranky->setCurrentIndex(notesIndex - 1);
        Stranky->setTabVisible(notesIndex, false);
    });

    // Connected only after the tabs and spins exist, because a tab bar announces a change already
    // when its first tab is added, and the handlers would then run on tables that are not open.
    connect(Tridy, &QTabBar::currentChanged, this, &TZadaniSportu::ZmenaTridy);
    // The first argument selects the field suffix in zapisTridu: 0 for Domaci, 1 for Hoste, 2 for
    // Golu.
    connect(TDomaci, &QSpinBox::valueChanged, this, [this](int v) { zapisTridu(0, v); });
    connect(THoste, &QSpinBox::valueChanged, this, [this](int v) { zapisTridu(1, v); });
    connect(TGolu, &QSpinBox::valueChanged, this, [this](int v) { zapisTridu(2, v); });
    connect(DSSporty, &zui::DataSource::changed, this, &TZadaniSportu::ZmenaSportu);
    connect(DSNastTip, &zui::DataSource::changed, this, &TZadaniSportu::ZmenaProfilu);
    connect(Stranky, &QTabWidget::currentChanged, this, [this](int i) {
        // The page is recognised by its title, here and in ZmenaSportu. A changed or translated
        // title has to be changed in the three places together, or the goal kinds are no longer
        // loaded.
        if (Stranky->tabText(i) == QLatin1String("Bramki"))
            NactiAkce();
    });
    FormCreate();
}

// Connects the five tables with the database, creates their data sources and installs the hooks
// that guard and complete their rows. It opens nothing; that is left to FormActivate.
void TZadaniSportu::pripravTabulky()
{
    const std::pair<zdb::Table*, const char*> tabs[] = {
        {&TabSporty, "SPORTY"}, {&TabAkce, "akce"}, {&TabPosty, "Posty"}, {&TabPovrchy, "Povrchy"},
        {&TabNastTip, "NastTip"}};
    for (auto [t, n] : tabs) {
        // Without session data the tables stay unattached, and FormActivate then returns before it
        // would open them.
        if (Ses().Data)
            t->setDatabase(&Ses().Data->DBZon);
        t->setTableName(QLatin1String(n));
        t->setOwner(this);
    }
    DSSporty = new zui::DataSource(&TabSporty, this);
    DSAkce = new zui::DataSource(&TabAkce, this);
    DSPosty = new zui::DataSource(&TabPosty, this);
    DSPovrchy = new zui::DataSource(&TabPovrchy, this);
    DSNastTip = new zui::DataSource(&TabNastTip, this);

    // A sports row needs a name; every post makes the tip parameters be read again.
    TabSporty.beforePost = [](zdb::Table& t) {
        if (t.field(fSport).asString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Název sportu musí být zadán."), mtWarning, {mbOK});
            throw zdb::Abort();
        }
    };
    TabSporty.afterPost = [this](zdb::Table&) {
        Ses().TipParametersStale = true;
        emit Ses().Changed.seasonsChanged();
        // The neighbouring windows are reloaded only if Vlozeno was set for this post. The flag is
        // cleared afterwards, so a later ordinary edit does not reload them again.
        if (Vlozeno && SousedeSoutezi.NactiZnovu)
            SousedeSoutezi.NactiZnovu();
        Vlozeno = false;
    };
    // A new goal kind gets the current sport and the next code for it before the user types
    // anything; without the sport it would fall outside the range shown in the grid.
    TabAkce.onNewRecord = [this](zdb::Table& t) {
        t.field(QStringLiteral("KodSport")).setInt(Sport());
        t.field(fKod).setInt(Ses().Data->DalsiKodAkce(Sport()));
    };
    TabAkce.beforeDelete = [](zdb::Table& t) {
        const QString q = QStringLiteral("Opravdu chcete smazat gól \"%1\" ? Tento údaj by se tak vymazal i z databáze gólů !")
                              .arg(t.field(QStringLiteral("Akce")).asString());
        if (MessageDlg(q, mtConfirmation, mbYesNo) != mrYes)
            throw zdb::Abort();
    };
    // The sport is filled in here because the grid has no column for it and its rows are limited
    // to the current sport.
    TabPosty.onNewRecord = [this](zdb::Table& t) { t.field(fSport).setInt(Sport()); };
    TabNastTip.onNewRecord = [this](zdb::Table& t) {
        t.field(fSport).setInt(Sport());
        t.field(QStringLiteral("Nazev")).setString(QStringLiteral("Nové nastavení"));
    };
    // Runs after the row is stored, so the warning about goal differences informs the user but
    // does not undo the save. The check is skipped for tennis profiles, which use the other panel,
    // and for code 0.
    TabNastTip.afterPost = [this](zdb::Table& t) {
        Ses().TipParametersStale = true;
        ZmenaProfilu();
        const int kod = t.field(fKod).asInt();
        if (kod != 0 && !t.field(QStringLiteral("Tenis")).asBool() && SpatneRozdilyGolu(t))
            MessageBox(QStringLiteral("Rozdíly gólů jsou u tohoto sportu špatně zadány !"), QStringLiteral("Pozor"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            // Analyses made with this profile no longer match its new values. A database error is
            // swallowed here, so the saved profile stands and the wait cursor below is still taken
            // off.
            ZneplatniAnalyzy(Ses(), kod);
        } catch (const zdb::DbError&) {
        }
        QApplication::restoreOverrideCursor();
    };
}

// Clears the registry entry only if it still points to this window, so destroying one instance
// cannot unregister another that has taken its place.
TZadaniSportu::~TZadaniSportu()
{
    if (ExistingForm(ZadaniSportuFormNumber) == this)
        OdznacFormular(ZadaniSportuFormNumber);
}

// Code of the current sport, or 0 when the table is closed or empty. Callers treat 0 as no sport,
// so real codes have to be positive.
int TZadaniSportu::Sport()
{
    return TabSporty.active() && TabSporty.hasRow() ? TabSporty.field(fKod).asInt() : 0;
}

// Code of the current tipping profile with the same convention as Sport: 0 means there is none,
// and the profile buttons that depend on it then do nothing.
int TZadaniSportu::Profil()
{
    return TabNastTip.active() && TabNastTip.hasRow() ? TabNastTip.field(fKod).asInt() : 0;
}

void TZadaniSportu::FormShow()
{
    ENovy->clear();
    FormActivate();
}

// Can run many times while the window lives. Opens whatever is closed, redraws the two grids that
// are not tied to a sport and lets ZmenaSportu bring the dependent parts up to date.
void TZadaniSportu::FormActivate()
{
    if (!Ses().Data)
        return;
    for (zdb::Table* t : {&TabSporty, &TabAkce, &TabPosty, &TabPovrchy, &TabNastTip})
        otevri(*t);
    GSporty->refresh();
    GPovrchy->refresh();
    DSSporty->notify();
    // Moving the tab runs ZmenaTridy, so this waits until the tables are open. ZmenaSportu below
    // fills the class spins whether or not the tab moved.
    if (Tridy->currentIndex() != 4)
        Tridy->setCurrentIndex(4);
    ZmenaSportu();
}

// Brings the window in line with the current row of TabSporty. It is reached from the data source,
// the navigator, activation, adding and deleting, so it must stand being called several times in a
// row.
void TZadaniSportu::ZmenaSportu()
{
    // The signal can come before FormActivate has opened the tables; there is nothing to narrow
    // yet.
    if (!TabNastTip.active())
        return;
    const int sport = Sport();
    TabNastTip.setIndexName(QString());
    // Lower and upper bound are the same, so only profiles of this sport remain. The index is
    // chosen before the range because the bounds are matched against its fields. With no sport the
    // range is 0 to 0.
    TabNastTip.setRange({sport}, {sport});
    TabNastTip.first();
    GNastTip->setTable(&TabNastTip);
    GNastTip->refresh();
    TabPosty.setIndexName(QStringLiteral("IPoradi"));
    // Same narrowing for the positions, but through IPoradi.
    TabPosty.setRange({sport}, {sport});
    TabPosty.first();
    GPosty->setTable(&TabPosty);
    GPosty->refresh();
    DSPosty->notify();
    DSNastTip->notify();
    setCaption(sport > 0 ? QStringLiteral("Sport - ") + TabSporty.field(fSport).asString() : QStringLiteral("Sporty"));
    // The test for a sport comes first, so the field is not read when there is no current row.
    PanelPovrchu->setVisible(sport > 0 && TabSporty.field(QStringLiteral("Povrchy")).asBool());
    // Stays empty if there is no sport or its picture cannot be decoded, and setting it then
    // clears the picture of the previous sport.
    QPixmap p;
    if (sport > 0)
        p.loadFromData(TabSporty.field(QStringLiteral("Obrazek")).asBytes());
    Obrazek->setPixmap(p);
    // Goal kinds are loaded only while their page is in front; otherwise the page's own change
    // signal loads them when the user gets there.
    if (Stranky->tabText(Stranky->currentIndex()) == QLatin1String("Bramki"))
        NactiAkce();
    ZmenaProfilu();
}

// Adds the sport named in ENovy and makes it the current one. Returns false, after telling the
// reason, if PridejSport gives no positive code or throws.
bool TZadaniSportu::DodajClick()
{
    QString chyba;
    int kod = 0;
    try {
        // If this throws, kod keeps its 0, so both kinds of failure end in the one message below.
        kod = PridejSport(Ses(), ENovy->text(), &chyba);
    } catch (const zdb::DbError& e) {
        chyba = e.message();
    }
    if (kod <= 0) {
        MessageDlg(chyba, mtWarning, {mbOK});
        return false;
    }
    if (SousedeSoutezi.NactiZnovu)
        SousedeSoutezi.NactiZnovu();
    ENovy->clear();
    // The row was added through the session and not through this table, so the table is reread
    // before the new code can be located in it.
    TabSporty.refresh();
    GSporty->refresh();
    TabSporty.locate(fKod, {kod});
    GSporty->sync();
    DSSporty->notify();
    ZmenaSportu();
    return true;
}

// Called from the navigator in place of its own delete. It asks the user, then checks for
// obstacles, then deletes; false means that nothing was deleted.
bool TZadaniSportu::SmazatSport()
{
    const int sport = Sport();
    if (sport <= 0)
        return false;
    const QString nazev = TabSporty.field(fSport).asString();
    if (MessageDlg(QStringLiteral("Opravdu chcete SMAZAT SPORT \"%1\"?").arg(nazev), mtWarning, mbYesNo) != mrYes)
        return false;
    // Returns the reason that prevents deletion, already worded for the user; an empty text means
    // the sport may go.
    const QString proc = ProcNelzeSmazatSport(Ses(), sport);
    if (!proc.isEmpty()) {
        MessageDlg(proc, mtWarning, {mbOK});
        return false;
    }
    try {
        SmazSport(Ses(), sport);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return false;
    }
    TabSporty.refresh();
    GSporty->refresh();
    DSSporty->notify();
    if (SousedeSoutezi.NactiZnovu)
        SousedeSoutezi.NactiZnovu();
    // After the refresh another row, or none, is current, so the dependent tables have to follow
    // it.
    ZmenaSportu();
    return true;
}

// Loads goal kinds in two parts: codes 1 to 6 into the fixed edits, codes 8 to 255 into the grid.
// Code 7 appears in neither.
void TZadaniSportu::NactiAkce()
{
    const int sport = Sport();
    for (int i = 0; i < 6; ++i)
        Akce[size_t(i)]->setText(Ses().Data->VratAkci(sport, i + 1, false));
    TabAkce.setIndexName(QString());
    // Two-part bounds, sport and code: for sport 3 they run from (3, 8) to (3, 255), so rows of
    // other sports stay out.
    TabAkce.setRange({sport, 8}, {sport, 255});
    TabAkce.first();
    GAkce->setTable(&TabAkce);
    GAkce->refresh();
    DSAkce->notify();
    // The edits now show what is stored, so there is nothing to save until the user types again.
    BZapsatAkce->setEnabled(false);
}

// Saves the six fixed texts under codes 1 to 6, trimmed, including those that were not changed. An
// edit open on the sports row is finished at the same time.
void TZadaniSportu::ZapsatAkceClick()
{
    const int sport = Sport();
    try {
        for (int i = 0; i < 6; ++i)
            Ses().Data->UlozAkci(sport, Akce[size_t(i)]->text().trimmed(), i + 1);
        if (TabSporty.editing() && !TabSporty.post())
            TabSporty.cancel();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    BZapsatAkce->setEnabled(false);
}

// Stores a picture file with the current sport. The file is read and decoded before the table is
// touched, so an unreadable, empty or non-image file leaves the row as it was and returns false.
bool TZadaniSportu::NactiObrazek(const QString& soubor)
{
    QFile f(soubor);
    QByteArray data;
    if (f.open(QIODevice::ReadOnly))
        data = f.readAll();
    QPixmap p;
    if (data.isEmpty() || !p.loadFromData(data)) {
        MessageDlg(QStringLiteral("Soubor \"%1\" není obrázek.").arg(soubor), mtWarning, {mbOK});
        return false;
    }
    try {
        // An edit already under way is continued, so the other unsaved changes in that row are
        // posted together with the picture.
        if (!TabSporty.editing())
            TabSporty.edit();
        TabSporty.field(QStringLiteral("Obrazek")).setBytes(data);
        // A post that returns false is cancelled, so the table does not remain in edit state.
        if (!TabSporty.post())
            TabSporty.cancel();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return false;
    }
    Obrazek->setPixmap(p);
    return true;
}

void TZadaniSportu::SmazObrazekClick()
{
    try {
        if (!TabSporty.editing())
            TabSporty.edit();
        // Null and not an empty picture; ZmenaSportu then has nothing to decode and shows an empty
        // label.
        TabSporty.field(QStringLiteral("Obrazek")).setNull();
        if (!TabSporty.post())
            TabSporty.cancel();
    } catch (const zdb::DbError&) {
    }
    Obrazek->setPixmap(QPixmap());
}

// Shows the three values of the selected class from the current profile, or zeros when there is no
// profile.
void TZadaniSportu::nactiTridu()
{
    // A tab bar without a current tab reports -1, which would be an invalid index for poleTridy.
    const int i = std::max(0, Tridy->currentIndex());
    const bool radek = TabNastTip.active() && TabNastTip.hasRow();
    // Without the blockers setValue would fire valueChanged, and zapisTridu would put the profile
    // into edit just because it was displayed.
    const QSignalBlocker b1(TDomaci), b2(THoste), b3(TGolu);
    TDomaci->setValue(radek ? TabNastTip.field(poleTridy(i, "Domaci")).asInt() : 0);
    THoste->setValue(radek ? TabNastTip.field(poleTridy(i, "Hoste")).asInt() : 0);
    TGolu->setValue(radek ? TabNastTip.field(poleTridy(i, "Golu")).asInt() : 0);
}

// Writes one class value into the current profile; co must be 0, 1 or 2. For co = 1 the field is
// the letter of the selected tab followed by "Hoste".
void TZadaniSportu::zapisTridu(int co, int hodnota)
{
    if (!TabNastTip.active() || !TabNastTip.hasRow())
        return;
    const char* const pole[3] = {"Domaci", "Hoste", "Golu"};
    try {
        // The row is left in edit state, so several spins can be changed before one post, made by
        // the navigator or, at the latest, by FormClose.
        if (!TabNastTip.editing())
            TabNastTip.edit();
        TabNastTip.field(poleTridy(std::max(0, Tridy->currentIndex()), pole[co])).setInt(hodnota);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
}

void TZadaniSportu::ZmenaTridy(int)
{
    try {
        if (TabSporty.active() && TabSporty.hasRow()) {
            if (!TabSporty.editing())
                TabSporty.edit();
            if (!TabSporty.post())
                TabSporty.cancel();
        }
    } catch (const zdb::DbError&) {
    }
    // The tab bar has already moved when this slot runs, so the values of the newly selected class
    // are read.
    nactiTridu();
}

// Shows exactly one of the two panels. With no current profile the ordinary panel is shown, with
// zeros in the class spins.
void TZadaniSportu::ZmenaProfilu()
{
    const bool tenis = TabNastTip.active() && TabNastTip.hasRow() && TabNastTip.field(QStringLiteral("Tenis")).asBool();
    PanelTenisu->setVisible(tenis);
    PanelTipu->setVisible(!tenis);
    nactiTridu();
}

void TZadaniSportu::ImplicitneClick()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete nastavit implicitní hodnoty pro tipování na tento sport ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        // Works on the table itself, so the class spins, which have no binder, must be reread
        // afterwards.
        NastavImplicitniTipovani(TabNastTip, Sport());
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    DSNastTip->notify();
    nactiTridu();
}

// Copies the current profile under a new name within the same sport. A cancelled or blank name
// ends it before anything is written.
void TZadaniSportu::DublovatClick()
{
    const int profil = Profil();
    if (profil <= 0)
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete toto nastavení tipování duplikovat?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    QString nazev;
    if (!InputQuery(QStringLiteral("Název nového nastavení"), QStringLiteral("Zadejte název nastavení"), nazev)
        || nazev.trimmed().isEmpty())
        return;
    try {
        const QVariantList hodnoty = HodnotyProfilu(Ses(), profil);
        // The new row is first inserted with only its sport and name and then filled, so both
        // steps belong in one transaction; otherwise a failure between them could leave a profile
        // without values.
        zdb::Transaction tx(Ses().Data->DBZon);
        Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO NastTip (Sport, Nazev) VALUES (?, ?)"),
                         {Sport(), nazev.trimmed().left(40)});
        // Finds the new row by its code, read in the same transaction as the insert. This depends
        // on the database giving a new row the highest Kod.
        const int novy = Ses().Data->DBZon.scalar(QStringLiteral("SELECT MAX(Kod) FROM NastTip")).toInt();
        ZapisHodnotyProfilu(Ses(), novy, hodnoty);
        tx.commit();
        // The insert bypassed the table, so it has to be reread before the new profile can be
        // located and made current.
        TabNastTip.refresh();
        GNastTip->refresh();
        TabNastTip.locate(fKod, {novy});
        GNastTip->sync();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    DSNastTip->notify();
}

// One button with two stages. The first press remembers the values of the current profile; the
// next one, usually on another profile, writes them there after a question. UzPredat tells which
// stage is due.
void TZadaniSportu::OdebratClick()
{
    const int profil = Profil();
    if (profil <= 0)
        return;
    if (!UzPredat) {
        Hodnoty = HodnotyProfilu(Ses(), profil);
        Ten = TabNastTip.field(QStringLiteral("Tenis")).asBool();
        MessageDlg(QStringLiteral("Nastavení bylo uloženo - při dalším stisknutí tlačítka Převzít se provede jeho kopie."),
                   mtInformation, {mbOK});
        UzPredat = true;
        return;
    }
    // Reset before the question, so answering no also discards the remembered values and the next
    // press starts by remembering again.
    UzPredat = false;
    const QVariantList hodnoty = Hodnoty;
    Hodnoty.clear();
    if (MessageDlg(QStringLiteral("Opravdu chcete tomuto nastavení přiřadit uložené hodnoty?"), mtConfirmation, mbYesNo)
        != mrYes)
        return;
    try {
        // An open edit is finished first, so that a later post cannot put the old values back over
        // those written below.
        if (TabNastTip.editing() && !TabNastTip.post())
            TabNastTip.cancel();
        ZapisHodnotyProfilu(Ses(), profil, hodnoty);
        // The values are written through the session, not by a post of TabNastTip, so its
        // afterPost hook does not do this for us.
        ZneplatniAnalyzy(Ses(), profil);
        TabNastTip.refresh();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    DSNastTip->notify();
    ZmenaProfilu();
}

void TZadaniSportu::RozgrClick()
{
    // The callback is optional: if no one has set it, the button does nothing. The check for a
    // profile also guards the read of its name.
    if (UkazVyberTipu && Profil() > 0)
        UkazVyberTipu(Sport(), TabNastTip.field(QStringLiteral("Nazev")).asString(), Profil());
}

void TZadaniSportu::SablonaClick()
{
    if (Profil() <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        SablonaProDvojice(Ses(), Sport(), Profil());
    } catch (const zdb::DbError& e) {
        // The wait cursor is taken off before the message, so the user does not answer it under an
        // hourglass. Override cursors are stacked, so each way out has to restore exactly once.
        QApplication::restoreOverrideCursor();
        ShowMessage(e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
}

// The order matters: pending edits are settled while the tables are open, the sport is noted, the
// grids are let go, and only then are the tables closed and the tip settings loaded again.
void TZadaniSportu::FormClose(TCloseAction& action)
{
    try {
        // Rows still in edit are posted, and a row whose post returns false is cancelled, so
        // closing does not get stuck on it.
        for (zdb::Table* t : {&TabSporty, &TabNastTip, &TabAkce, &TabPosty, &TabPovrchy})
            if (t->active() && t->editing() && !t->post())
                t->cancel();
        if (Ses().Data)
            Ses().Data->SaveDataInForm(this);
    } catch (const zdb::DbError&) {
    }
    // Remembered profile values do not outlive the window being closed, even if it is only hidden
    // and shown again.
    UzPredat = false;
    Hodnoty.clear();
    // Read now because Sport returns 0 once TabSporty is closed, and the code is still needed
    // below.
    const int sport = Sport();
    // The grids are detached first, so none of them draws from a table that is being closed.
    for (DataGrid* g : {GSporty, GAkce, GPosty, GPovrchy, GNastTip})
        g->setTable(nullptr);
    for (zdb::Table* t : {&TabSporty, &TabAkce, &TabPosty, &TabPovrchy, &TabNastTip})
        t->close();
    if (Ses().Data) {
        Ses().Data->NactiNastaveniTipu(0, 0);
        Ses().Data->NactiNastaveniTipu(sport, 0);
    }
    // Depending on the setting the window is destroyed, and its destructor then clears the
    // registry entry, or it is only hidden and used again.
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Registers only the way to create the window; the instance itself is made when the registry calls
// the factory for this form number.
void RegisterZadaniSportu()
{
    RegisterFormFactory(ZadaniSportuFormNumber, [] { return new TZadaniSportu; });
}
