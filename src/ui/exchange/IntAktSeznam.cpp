// The download window's pages: the service's list of update files, its ticking by load mode
// and by the days not loaded yet, and the download of the ticked files into the day folder.
#include "ui/exchange/IntAkt.h"

#include "domain/exchange/ChybySite.h"

#include "domain/exchange/Pakovani.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/FiltrRozp.h"
#include "ui/exchange/Pakovani.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/web/WebWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Serves both to add the row in Slozky and to recognise it in SlozkyDblClick, where the match is
// by text. A service folder with exactly this name could therefore not be opened.
const QString PosledniVysledky = QStringLiteral("- poslední výsledky -");

// A row: its description at the left, its file (after the folder) at the right.
class TRadekAktualizace : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style draws the row without its text, then two texts are painted over it. The right one
    // is measured first and keeps its full width; the left one is elided to what remains.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // Kept before o.text is emptied: the style would otherwise paint the whole string,
        // separator included, under the two texts drawn below.
        const QString text = o.text;
        o.text.clear();
        // Check box, selection and focus as the style draws them; the texts come below.
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        // A vertical tab parts the description from the file. Text without one has an empty second
        // section, so only the left part is drawn.
        const QChar vt(11);
        const QString levy = text.section(vt, 0, 0);
        QString pravy = text.section(vt, 1, 1);
        // Drops everything up to the first slash: "a/b.zip" shows as "b.zip", "a/b/c.zip" as
        // "b/c.zip". The item's own text stays whole.
        if (pravy.contains(QLatin1Char('/')))
            pravy = pravy.section(QLatin1Char('/'), 1);
        pravy = pravy.left(100);
        const QRect r = o.rect;
        // Room for the check box is taken as the row height plus 4. A checkable row 300 wide and
        // 20 high has its text from x = 24 with 18 free at the right, 258 in all; a right text of
        // 60 leaves 258 - 60 - 8 = 190 for the left one.
        const int zaskrt = o.features & QStyleOptionViewItem::HasCheckIndicator ? r.height() + 4 : 4;
        // The painter is shared with the view's other rows, so the pen set here has to be undone
        // by restore() below.
        p->save();
        p->setPen(o.state & QStyle::State_Selected ? o.palette.highlightedText().color() : o.palette.text().color());
        const QRect textovy = r.adjusted(zaskrt, 0, -18, 0);
        const int sirkaVpravo = o.fontMetrics.horizontalAdvance(pravy);
        p->drawText(textovy.adjusted(0, 0, -sirkaVpravo - 8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    o.fontMetrics.elidedText(levy, Qt::ElideRight, std::max(0, textovy.width() - sirkaVpravo - 8)));
        p->drawText(textovy, Qt::AlignRight | Qt::AlignVCenter, pravy);
        p->restore();
    }
};

// Names a widget and hands it back with its own type, so creation, naming and assignment to a
// member fit in one expression.
template <typename T>
T* jmeno(T* w, const char* n)
{
    w->setObjectName(QString::fromLatin1(n));
    return w;
}

}  // namespace

TInfoPrubeh::TInfoPrubeh(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InfoPrubeh"));
    setCaption(QStringLiteral("Informacja o przebiegu"));
    auto* l = new QVBoxLayout(this);
    Info = jmeno(new QListWidget(this), "Info");
    l->addWidget(Info);
    resize(520, 360);
    FormCreate();
}

// Builds both pages, sets their starting values and connects the signals last. The members created
// here are used unchecked by the other methods, so this has to run before any of them.
void TVyslInternet::vytvorStranky()
{
    Str = jmeno(new QStackedWidget(this), "Str");
    StrPrehled = jmeno(new QWidget(Str), "StrPrehled");
    StrHlavni = jmeno(new QWidget(Str), "StrHlavni");
    Str->addWidget(StrPrehled);
    Str->addWidget(StrHlavni);

    // The overview.
    auto* g = new QGridLayout(StrPrehled);
    g->addWidget(new QLabel(QStringLiteral("Aktualizacja do wgrania:"), StrPrehled), 0, 0);
    KdyAkt = jmeno(new QLabel(StrPrehled), "KdyAkt");
    g->addWidget(KdyAkt, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ostatnio wpisane wyniki są z dnia:"), StrPrehled), 1, 0);
    PAkt = jmeno(new QLabel(StrPrehled), "PAkt");
    g->addWidget(PAkt, 1, 1);
    auto* skupina = jmeno(new QGroupBox(QStringLiteral("Które pliki wgrać"), StrPrehled), "JakeNacist");
    auto* sl = new QGridLayout(skupina);
    JakeNacist = new QButtonGroup(this);
    // The position in this array becomes the button id and so the value of Rezim(). Reordering the
    // texts would change the meaning of the modes in ObnovSeznam, in the marking functions and in
    // the test for 5 that enables the date.
    const QString rezimy[] = {QStringLiteral("Ostatnie dwa dni i listę kursową"),
                              QStringLiteral("Ostatni tydzień i listę kursową"),
                              QStringLiteral("Terminarz rozgrywek (do końca sezonu)"),
                              QStringLiteral("Aktualizovat soupisky klubů"),
                              QStringLiteral("Načíst kontumace"),
                              QStringLiteral("Wyniki od")};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(rezimy[i], skupina);
        r->setObjectName(QStringLiteral("JakeNacist%1").arg(i));
        JakeNacist->addButton(r, i);
        sl->addWidget(r, i, 0);
    }
    VOdKdy = jmeno(new QDateEdit(skupina), "VOdKdy");
    VOdKdy->setCalendarPopup(true);
    VOdKdy->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    // Grid row 5 puts the date and its OK button beside the sixth mode, the only one for which
    // they are enabled.
    sl->addWidget(VOdKdy, 5, 1);
    BOdKdy = jmeno(new QPushButton(QStringLiteral("OK"), skupina), "BOdKdy");
    sl->addWidget(BOdKdy, 5, 2);
    g->addWidget(skupina, 2, 0, 1, 2);
    BitBtn2 = jmeno(new QPushButton(QStringLiteral("Pliki"), StrPrehled), "BitBtn2");
    g->addWidget(BitBtn2, 2, 2, Qt::AlignTop);
    PoStazeni = jmeno(new QCheckBox(QStringLiteral("Po ściągnięciu plików automatycznie je wczytać"), StrPrehled), "PoStazeni");
    PoStazeni->setChecked(true);
    NHrace = jmeno(new QCheckBox(QStringLiteral("Wgrać dane o strzelcach bramek i składach drużyn"), StrPrehled), "NHrace");
    NHrace->setChecked(true);
    NacitatKursy = jmeno(new QCheckBox(QStringLiteral("Načítat kursy i z kompletní aktualizace - stahované soubory budou "
                                                      "mnohem větší"),
                                       StrPrehled),
                         "NacitatKursy");
    NacitatKursy->setToolTip(QStringLiteral("Bez kursů jsou soubory kompletní aktualizace mnohem menší; kursy přinese "
                                            "zkrácená aktualizace."));
    PouzitFiltr = jmeno(new QCheckBox(QStringLiteral("Użyj filtr"), StrPrehled), "PouzitFiltr");
    g->addWidget(PoStazeni, 3, 0, 1, 3);
    g->addWidget(NHrace, 4, 0, 1, 3);
    g->addWidget(NacitatKursy, 5, 0, 1, 3);
    auto* filtr = new QHBoxLayout;
    filtr->addWidget(PouzitFiltr);
    BFiltr = jmeno(new QPushButton(QStringLiteral("Filtr dla wczytywania rozgrywek"), StrPrehled), "BFiltr");
    filtr->addWidget(BFiltr);
    filtr->addStretch(1);
    g->addLayout(filtr, 6, 0, 1, 3);
    auto* dole = new QHBoxLayout;
    BZkracena = jmeno(new QPushButton(QStringLiteral("Zkrácená"), StrPrehled), "BZkracena");
    TlSeznam1 = jmeno(new QPushButton(QStringLiteral("Aktualizovat"), StrPrehled), "TlSeznam1");
    TlNast = jmeno(new QPushButton(QStringLiteral("Ustaw."), StrPrehled), "TlNast");
    Button3 = jmeno(new QPushButton(QStringLiteral("Aktualności"), StrPrehled), "Button3");
    TlInfo = jmeno(new QPushButton(QStringLiteral("www.zondal.cz"), StrPrehled), "TlInfo");
    Button1 = jmeno(new QPushButton(QStringLiteral("Usuń zawartość katalogu Zondal\\Aktual"), StrPrehled), "Button1");
    Button1->hide();
    for (QPushButton* b : {BZkracena, TlSeznam1, TlNast, Button3, TlInfo, Button1})
        dole->addWidget(b);
    dole->addStretch(1);
    g->addLayout(dole, 7, 0, 1, 3);
    g->setRowStretch(8, 1);
    g->setColumnStretch(1, 1);

    // The list.
    auto* h = new QVBoxLayout(StrHlavni);
    Slozky = jmeno(new QListWidget(StrHlavni), "Slozky");
    Slozky->setFlow(QListView::TopToBottom);
    Slozky->setWrapping(true);
    Slozky->setResizeMode(QListView::Adjust);
    // Rows settle in sorted order and not where they were added, so a folder has to be identified
    // by its text and never by its row number.
    Slozky->setSortingEnabled(true);
    Slozky->setMaximumHeight(90);
    Slozky->setToolTip(QStringLiteral("Podwójnym kliknięciem myszki zaktywujesz wybraną pozycję"));
    h->addWidget(Slozky);
    // Has to stay unsorted: row i belongs to UpdateEntries[i], and ticks are passed around as
    // plain lists by index.
    Seznam = jmeno(new QListWidget(StrHlavni), "Seznam");
    // The view does not take ownership of a delegate; giving it the list as parent is what frees
    // it.
    Seznam->setItemDelegate(new TRadekAktualizace(Seznam));
    h->addWidget(Seznam, 1);
    auto* tl = new QHBoxLayout;
    BitBtn3 = jmeno(new QPushButton(QStringLiteral("Wstecz"), StrHlavni), "BitBtn3");
    TlSeznam = jmeno(new QPushButton(QStringLiteral("Aktualizovat"), StrHlavni), "TlSeznam");
    tl->addWidget(BitBtn3);
    tl->addStretch(1);
    tl->addWidget(TlSeznam);
    h->addLayout(tl);

    TimerAktivuj = new QTimer(this);
    TimerAktivuj->setSingleShot(true);
    TimerAktivuj->setInterval(1000);

    NacitatKursy->setChecked(S_.Settings.NacitatKursy);
    VOdKdy->setDate(ztext::dateFromDayNumber(Today()));
    QDir().mkpath(S_.Folders.Update);
    // One folder a day, named so that names sort by date: 7 March 2024 gives "240307". Only the
    // path is set here; the folder itself is created when a download starts.
    CestaDnes = S_.Folders.Update + QLatin1Char('/') + ztext::dateFromDayNumber(Today()).toString(QStringLiteral("yyMMdd"));
    JakeNacist->button(0)->setChecked(true);
    VOdKdy->setEnabled(false);
    BOdKdy->setEnabled(false);

    connect(TimerAktivuj, &QTimer::timeout, this, [this] { ObnovSeznam(); });
    connect(JakeNacist, &QButtonGroup::idClicked, this, [this] { JakeNacistClick(); });
    connect(BOdKdy, &QPushButton::clicked, this, [this] { OznacPodleVolby(); });
    // Also fires when the field merely loses focus, so the mode is tested: in another mode the
    // ticks must not be recomputed.
    connect(VOdKdy, &QDateEdit::editingFinished, this, [this] {
        if (Rezim() == 5)
            OznacPodleVolby();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TVyslInternet::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Str->setCurrentWidget(StrPrehled); });
    connect(TlSeznam, &QPushButton::clicked, this, &TVyslInternet::StahniVybraneSoubory);
    connect(TlSeznam1, &QPushButton::clicked, this, &TVyslInternet::StahniVybraneSoubory);
    connect(Seznam, &QListWidget::itemClicked, this, [this] { Seznam->setToolTip(QString()); });
    // Ticks changed by the user update the total through this signal. Code that sets ticks blocks
    // it and has to call SectiVybrane itself.
    connect(Seznam, &QListWidget::itemChanged, this, [this] { SectiVybrane(); });
    connect(Slozky, &QListWidget::itemDoubleClicked, this, [this] { SlozkyDblClick(); });
    // The choice goes into the settings, and the total is counted again because an entry has a
    // different size with and without this data.
    connect(NacitatKursy, &QCheckBox::clicked, this, [this] {
        S_.Settings.NacitatKursy = NacitatKursy->isChecked();
        SectiVybrane();
    });
    connect(NHrace, &QCheckBox::clicked, this, [this] { S_.Settings.AktHrace = NHrace->isChecked(); });
    connect(PouzitFiltr, &QCheckBox::clicked, this,
            [this] { S_.Cache<TStavRozpakovani>().PouzitF = PouzitFiltr->isChecked(); });
    // Without a registered factory there is no window to open, so the button is greyed out instead
    // of doing nothing.
    BFiltr->setEnabled(FormFactoryRegistered(FiltrRozpakovaniFormNumber));
    connect(BFiltr, &QPushButton::clicked, this, [] {
        if (QWidget* w = CreateFormAnew(FiltrRozpakovaniFormNumber)) {
            RunModal(w);
            w->deleteLater();
        }
    });
    // The callback is looked up at the click and not while the page is built, so it may be
    // assigned later; until then the button has no effect.
    connect(TlNast, &QPushButton::clicked, this, [] {
        if (SluzbaAktualizaci.UkazNastaveni)
            SluzbaAktualizaci.UkazNastaveni();
    });
    // Captured by value in the two connections below, since this local is gone by the time a
    // button is clicked.
    const auto webStranka = [this](const QString& adresa) {
        auto* w = dynamic_cast<TWWWInfoOkno*>(CreateFormAnew(WWWInfoFormNumber));
        if (!w)
            return;
        w->UkazInfo(false, adresa);
        if (auto* okno = dynamic_cast<QWidget*>(w))
            okno->show();
    };
    Button3->setEnabled(FormFactoryRegistered(WWWInfoFormNumber));
    TlInfo->setEnabled(FormFactoryRegistered(WWWInfoFormNumber));
    connect(Button3, &QPushButton::clicked, this,
            [this, webStranka] { webStranka(ZakladSluzby(S_) + QStringLiteral("/update/zpravy.htm")); });
    connect(TlInfo, &QPushButton::clicked, this, [this, webStranka] { webStranka(HostSluzby(S_)); });
    connect(BZkracena, &QPushButton::clicked, this, [] {
        if (SluzbaAktualizaci.ZjistiUpdates)
            SluzbaAktualizaci.ZjistiUpdates(true);
    });
    connect(Button1, &QPushButton::clicked, this, &TVyslInternet::Button1Click);
}

int TVyslInternet::Rezim() const
{
    // checkedId() is -1 when no button is checked; that counts as mode 0.
    return std::max(0, JakeNacist->checkedId());
}

void TVyslInternet::NastavRezim(int Rezim)
{
    // An id without a button leaves the checked mode as it is; the ticks are still recomputed for
    // that mode.
    if (QAbstractButton* b = JakeNacist->button(Rezim))
        b->setChecked(true);
    // Checking a button from code does not emit idClicked, so the handler has to be called by
    // hand.
    JakeNacistClick();
}

void TVyslInternet::JakeNacistClick()
{
    OznacPodleVolby();
    VOdKdy->setEnabled(Rezim() == 5);
    BOdKdy->setEnabled(Rezim() == 5);
}

QList<bool> TVyslInternet::Zaskrtnute() const
{
    QList<bool> z;
    for (int i = 0; i < Seznam->count(); ++i)
        z << (Seznam->item(i)->checkState() == Qt::Checked);
    return z;
}

void TVyslInternet::NastavZaskrtnute(const QList<bool>& Z)
{
    // Without the blocker each changed row would emit itemChanged and have the total counted
    // again. The total is therefore stale after this call until SectiVybrane runs.
    const QSignalBlocker ticho(Seznam);
    // Z may be shorter than the list: rows past its end are unticked, so an empty Z unticks them
    // all. Surplus values are ignored.
    for (int i = 0; i < Seznam->count(); ++i)
        Seznam->item(i)->setCheckState(i < Z.size() && Z[i] ? Qt::Checked : Qt::Unchecked);
    Seznam->viewport()->update();
}

// Fetches changes.dat for the dates on the overview, then the list itself, and rebuilds rows,
// entries and folders from it. True means a list was fetched, even if a line of it was bad or it
// came out empty.
bool TVyslInternet::NactiSeznamAktualizaci()
{
    Slozky->clear();
    BZkracena->setText(QStringLiteral("Zkrácená"));
    QDir().mkpath(S_.Folders.UpdatesDownload);
    bool zmeny = false;
    try {
        // If the download throws, zmeny stays false and the method ends as a failure below. If
        // only reading the dates throws, zmeny is already true: the date label is emptied and the
        // list is still fetched.
        zmeny = StahniSOubor(ZakladSluzby(S_) + QStringLiteral("/updates/changes.aspx"),
                             S_.Folders.UpdatesDownload + QStringLiteral("/changes.dat"));
        if (zmeny) {
            const IniFile ini(S_.Folders.UpdatesDownload + QStringLiteral("/changes.dat"));
            const double normal = ini.readDateTime(QStringLiteral("When"), QStringLiteral("Normal"), 0);
            const double kratka = ini.readDateTime(QStringLiteral("When"), QStringLiteral("Short"), 0);
            const QDateTime n = ztext::fromDayNumber(normal);
            // The whole part of the value is the day, so comparing the floors tells whether it is
            // today's. An update from today reads like "Dnes, 8:05", an older one like "6.3.,
            // 8:05".
            KdyAkt->setText(std::floor(normal) == std::floor(Today())
                                ? QStringLiteral("Dnes, ") + n.toString(QStringLiteral("H:mm"))
                                : n.toString(QStringLiteral("d.M., H:mm")));
            BZkracena->setText(QStringLiteral("Zkrácená: ") + ztext::fromDayNumber(kratka).toString(QStringLiteral("H:mm")));
        }
    } catch (...) {
        KdyAkt->clear();
    }
    const QString seznam = S_.Folders.Update + QStringLiteral("/vysl.aspx");
    const QString chyba = QStringLiteral("Nelze stahnout informace o aktualizacích. Špatné spojení? Zkuste později.");
    // Rows and entries are emptied together before the second download, so after a failure both
    // are empty and the indexes still agree.
    Seznam->clear();
    UpdateEntries.clear();
    if (!zmeny || !StahniSOubor(ZakladSluzby(S_) + QStringLiteral("/vysl.aspx"), seznam)) {
        SetDefaultCursor();
        // In an unattended run nobody would close the box, so the failure is told only by the
        // return value.
        if (!Automaticky)
            MessageDlg(chyba + QLatin1Char('\n') + VetaDuvodu(DuvodChyby()), mtError, {mbOK});
        return false;
    }
    QFile f(seznam);
    // A file that cannot be opened is handled as empty text.
    const QString text = f.open(QIODevice::ReadOnly) ? ztext::decodeAnsiOrUtf8(f.readAll()) : QString();
    const TSeznamAktualizaci s = CtiSeznamAktualizaci(text, VSlozka);
    // A bad line is reported but does not end the method; the entries that were read are used.
    if (s.ChybnyRadek && !Automaticky)
        MessageDlg(chyba, mtError, {mbOK});
    UpdateEntries = s.Polozky;
    // Holds to the end of the method, so neither filling the list nor the first tick triggers a
    // count for each row; SectiVybrane is called once below.
    const QSignalBlocker ticho(Seznam);
    for (const TJsouVysl& e : UpdateEntries) {
        // Passing the list to the constructor appends the item, which keeps the rows in the order
        // of UpdateEntries.
        auto* it = new QListWidgetItem(TextRadkuAktualizace(e, Now(), NacitatKursy->isChecked()), Seznam);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        it->setCheckState(Qt::Unchecked);
    }
    Slozky->addItems(s.Slozky);
    // The extra row is the way back to the files without a folder. It is therefore also needed
    // when a folder is open and the list names no folders.
    if (Slozky->count() > 0 || !VSlozka.isEmpty()) {
        Slozky->addItem(PosledniVysledky);
        Slozky->show();
    } else {
        Slozky->hide();
    }
    if (Seznam->count() > 0)
        Seznam->item(0)->setCheckState(Qt::Checked);
    Seznam->setToolTip(QString());
    SectiVybrane();
    // Marking the missing days is an extra: if it throws, the list already loaded stays usable and
    // the result is still true.
    try {
        OznacChybejiciDny();
    } catch (...) {
        qWarning("OznacChybejiciDny failed");
    }
    return true;
}

void TVyslInternet::OznacChybejiciDny()
{
    // Starts from the present ticks, unlike OznacPodleVolby. The :: below is required, as the
    // plain name would find this member and not the free function.
    QList<bool> z = Zaskrtnute();
    ::OznacChybejiciDny(z, UpdateEntries, NacteneAktualizace(S_), Today());
    NastavZaskrtnute(z);
}

void TVyslInternet::OznacPodleVolby()
{
    // Starts empty, so ticks set by hand are not carried over when the mode or the date is
    // applied.
    QList<bool> z;
    ::OznacPodleVolby(z, UpdateEntries, Rezim(), ztext::toDayNumber(VOdKdy->date()), Today());
    NastavZaskrtnute(z);
    SectiVybrane();
}

void TVyslInternet::VylucPrvniTri()
{
    QList<bool> z = Zaskrtnute();
    ::VylucPrvniTri(z);
    NastavZaskrtnute(z);
}

void TVyslInternet::NactiPosledniAktualizaci()
{
    bool nalezen = false;
    // The returned day is used for DatMinuleAkt and the date field even when nothing was found;
    // only the label is left blank then.
    DatMinuleAkt = PosledniNactenyDen(NacteneAktualizace(S_), Today(), &nalezen);
    PAkt->setText(nalezen ? ztext::dateFromDayNumber(DatMinuleAkt).toString(QStringLiteral("d.M.")) : QString());
    VOdKdy->setDate(ztext::dateFromDayNumber(DatMinuleAkt));
}

void TVyslInternet::ZvolRezimNacteni()
{
    // With fewer than three entries the present mode is kept. Otherwise the choice rests on
    // DatMinuleAkt, so NactiPosledniAktualizaci has to run first. The ticks are applied in both
    // cases.
    if (UpdateEntries.size() >= 3)
        JakeNacist->button(::ZvolRezimNacteni(UpdateEntries, DatMinuleAkt, Rezim()))->setChecked(true);
    JakeNacistClick();
}

void TVyslInternet::SectiVybrane()
{
    const qint64 soucet = ::SectiVybrane(Zaskrtnute(), UpdateEntries, NacitatKursy->isChecked(), Rezim());
    // Whole kilobytes, rounded down: 10000 bytes show as 9 KB, and anything under 1024 as 0 KB.
    InfoPanel[1]->setText(QStringLiteral("Stahnout: ") + QString::number(soucet / 1024) + QStringLiteral(" KB"));
}

// Loads the list and chooses the ticks: from KolikDni in an unattended run, which then goes
// straight on to the download, otherwise from the last loaded day, after which the user has to
// press the button.
void TVyslInternet::ObnovSeznam()
{
    // A direct call may come while the timer is still pending; stopping it prevents a second
    // refresh right after this one.
    TimerAktivuj->stop();
    SetWaitCursor();
    // Stays disabled until the ticks are chosen, so that a download is not started from a
    // half-prepared list.
    TlSeznam1->setEnabled(false);
    if (NactiSeznamAktualizaci())
        ZiskejHeslo(true);
    SectiVybrane();
    if (Automaticky) {
        const auto zaskrtniObsahujici = [this](const QString& co) {
            QList<bool> z;
            // The text is sought in the whole row, description and file alike, without regard to
            // case. The test for an empty text is needed because every string contains the empty
            // one, which would tick all rows.
            for (int i = 0; i < Seznam->count(); ++i)
                z << (!co.isEmpty() && Seznam->item(i)->text().toLower().contains(co.toLower()));
            NastavZaskrtnute(z);
        };
        // KolikDni mixes day counts with special codes: 1 picks the two-day mode and 7 the week,
        // while -1, -30 and -989 stand for modes 3, 5 and 4.
        switch (KolikDni) {
        case 0:
            NastavRezim(2);
            zaskrtniObsahujici(QStringLiteral("los.vsl"));
            break;
        case 1: NastavRezim(0); break;
        case 7: NastavRezim(1); break;
        case -989: NastavRezim(4); break;
        case -30:
            NastavRezim(5);
            zaskrtniObsahujici(AutoSoubor);
            break;
        case -1: NastavRezim(3); break;
        default:
            VOdKdy->setDate(ztext::dateFromDayNumber(Today() - KolikDni - 1));
            break;
        }
        // The monthly file keeps the rows naming it.
        if (KolikDni != -30)
            OznacPodleVolby();
        SectiVybrane();
    } else {
        // Has to come before ZvolRezimNacteni, which reads the day set here; the date field is
        // filled by it too.
        NactiPosledniAktualizaci();
        ZvolRezimNacteni();
    }
    TlSeznam1->setEnabled(true);
    SetDefaultCursor();
    if (Automaticky)
        StahniVybraneSoubory();
}

// Downloads the ticked files one by one into the day folder, logs each result, then has the update
// window list that folder and, if wanted, load it. A failed file does not stop the run: whatever
// arrived is still loaded.
void TVyslInternet::StahniVybraneSoubory()
{
    // A program file in the list is installed only through the program update, with its hash.
    QList<bool> z = Zaskrtnute();
    for (int i = 0; i < z.size(); ++i) {
        const QString t = Seznam->item(i)->text().toLower();
        if (z[i] && (t.contains(QLatin1String("zondal.")) || t.contains(QLatin1String("zondal9."))))
            z[i] = false;
    }
    // The corrected ticks go back to the list too, so that it shows what is really downloaded.
    NastavZaskrtnute(z);
    QDir().mkpath(CestaDnes);
    // Created on the first run and reused after that, which is why the log is emptied below.
    if (!InfoPrubeh)
        InfoPrubeh = new TInfoPrubeh(this);
    QListWidget* log = InfoPrubeh->Info;
    log->clear();
    log->addItem(QStringLiteral("Protokol o průběhu aktualizace:"));
    log->addItem(QString());
    Chyb = Stazeno = 0;
    const bool sKurzy = NacitatKursy->isChecked();
    for (int i = 0; i < z.size() && i < UpdateEntries.size(); ++i) {
        if (!z[i])
            continue;
        TJsouVysl& e = UpdateEntries[i];
        // The file name and the expected size have to be switched together: without this data the
        // name is converted here and velikostX is used below in place of Velikost.
        if (!sKurzy)
            e.Soubor = SouborBezKurzu(e.Soubor);
        // Only the part after the last slash is kept, so "x/y/a.zip" is stored as "a.zip" directly
        // in the day folder.
        const QString jmenoSouboru = e.Soubor.section(QLatin1Char('/'), -1);
        const QString kam = CestaDnes + QLatin1Char('/') + jmenoSouboru;
        if (StahniSOubor(ZakladSluzby(S_) + QStringLiteral("/tr2/") + e.Soubor, kam, sKurzy ? e.Velikost : e.velikostX)) {
            log->addItem(QStringLiteral("Stažen soubor ") + jmenoSouboru + QStringLiteral(", umístěn do ") + CestaDnes);
            ++Stazeno;
        } else {
            QString p = e.Soubor;
            p.replace(QLatin1Char('/'), QLatin1Char('\\'));
            log->addItem(QStringLiteral("CHYBA - nelze stahnout soubor \"") + p + QStringLiteral("\". Špatné spojení ?"));
            log->addItem(QStringLiteral("Soubor měl mít velikost ") + QString::number(sKurzy ? e.Velikost : e.velikostX)
                         + QStringLiteral(" bytů."));
            log->addItem(VetaDuvodu(DuvodChyby()));
            log->addItem(QString());
            ++Chyb;
            // Whatever lies at the target path after a failure is removed, so that the load below
            // does not pick up an incomplete file.
            QFile::remove(kam);
        }
    }
    log->addItem(QString());
    log->addItem(QStringLiteral("Bylo staženo ") + QString::number(Stazeno) + QStringLiteral(" souborů."));
    log->addItem(QString());
    // An unattended run shows no box; its failures stay in the log and in Chyb.
    if (Chyb > 0 && !Automaticky) {
        InfoPrubeh->show();
        MessageDlg(QStringLiteral("Při stahování souborů se objevilo ") + QString::number(Chyb) + QStringLiteral(" chyb."),
                   mtInformation, {mbOK});
    }
    // The method goes on using members and the log after this, so closing must not destroy the
    // window.
    Close();
    // The update window lists and loads the day folder; without it the files wait there.
    auto* aktualizace = EnsureFormAs<TAktualizaceVysledkuOkno>(AktualizaceVysledkuFormNumber);
    if (!aktualizace)
        return;
    aktualizace->NactiAdresar(false, true, CestaDnes);
    // Without automatic loading the update window stays open with the folder listed, for the user
    // to load. An unattended run ignores the check box and always loads.
    if (!PoStazeni->isChecked() && !Automaticky)
        return;
    // Set for this run only.
    const bool rychla = S_.Settings.RychlaAktualizace, vseNove = S_.Settings.VseNove;
    S_.Settings.RychlaAktualizace = S_.Settings.VseNove = true;
    if (auto* pak = EnsureFormAs<TPakovaniS>(PakovaniFormNumber))
        pak->PridatVseNove = true;
    try {
        aktualizace->VseClick();
    } catch (...) {
        // Both values are put back on this path as well before the exception goes on; otherwise
        // the temporary ones would stay in force for the rest of the session.
        S_.Settings.RychlaAktualizace = rychla;
        S_.Settings.VseNove = vseNove;
        throw;
    }
    S_.Settings.RychlaAktualizace = rychla;
    S_.Settings.VseNove = vseNove;
    // The pointer has the type of the window's interface, so the widget behind it is reached by a
    // cross cast.
    if (auto* w = dynamic_cast<QWidget*>(aktualizace))
        w->close();
    log->addItem(QStringLiteral("Požadované aktualizace byly načteny."));
    InfoPrubeh->hide();
    const auto* tikety = ExistingForm(SeznamTiketuFormNumber);
    // The tickets are evaluated only while their own window is not visible and there is data to
    // evaluate.
    if (!(tikety && tikety->isVisible()) && S_.Data) {
        int ano = 0, ne = 0, tAno = 0, tNe = 0, chyby = 0;
        double zisk = 0;
        QString text;
        try {
            S_.Data->VyhodnotitTikety(ano, ne, tAno, tNe, zisk, chyby, text);
        } catch (const std::exception& ex) {
            // A failed evaluation is only logged: the results are loaded by now, and the closing
            // callback below still has to run.
            qWarning("VyhodnotitTikety: %s", ex.what());
        }
    }
    if (!Automaticky && SluzbaAktualizaci.SkoncenaAkt)
        SluzbaAktualizaci.SkoncenaAkt();
}

void TVyslInternet::BitBtn2Click()
{
    Str->setCurrentWidget(Str->currentWidget() == StrPrehled ? StrHlavni : StrPrehled);
}

void TVyslInternet::SlozkyDblClick()
{
    QListWidgetItem* it = Slozky->currentItem();
    // No current row, or the row for the last results, means the files without a folder. The list
    // is then downloaded again, because the folder is applied while it is being read.
    VSlozka = !it || it->text() == PosledniVysledky ? QString() : it->text();
    NactiSeznamAktualizaci();
}

void TVyslInternet::Button1Click()
{
    // Any answer other than Yes leaves the folder untouched.
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat celý obsah adresáře ") + S_.Folders.Update + QStringLiteral(" ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    QDir d(S_.Folders.Update);
    // entryList returns a finished list of names, so removing files does not disturb the loop.
    for (const QString& f : d.entryList(QDir::Files))
        d.remove(f);
}
