/*
 * Loads result updates from a CD folder, downloaded files or a single file, and starts the
 * replacement of the program itself. The window is a stack of pages: commands, files to load,
 * files loaded and details of the update. NactiAdresar prepares a folder, waits on the details
 * page if there is an info.txt, tries the program update and then lists the files, which nacti
 * unpacks one by one through Rozbal. A successful load raises the flag NactenaAkt in the session's
 * cache, and FormClose uses it to recompute once for the whole batch.
 */
#include "ui/exchange/AktVysl.h"

#include "domain/exchange/IntAkt.h"
#include "domain/exchange/NovyProgram.h"
#include "domain/exchange/ZkracenaAkt.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"
#include "ui/common/WebText.h"
#include "ui/competitions/ZadSoute.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/Pakovani.h"
#include "ui/common/Rusit.h"
#include "ui/odds/OddsWindows.h"
#include "platform/text/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTextStream>
#include <QVBoxLayout>

// A replaceable function, so the folder that InovujProgram tests and starts the updater from can
// be set from outside. An empty function counts as no folder, and the update is then refused.
std::function<QString()> SlozkaProgramu = [] { return QCoreApplication::applicationDirPath(); };

// The result is that of SpustAktualizator; a read-only folder, a declined question, a failed
// preparation or an unset starter gives false. NactiAdresar takes true as the sign to stop before
// listing data files, and false as the sign to go on with them.
bool InovujProgram(Session& S, const QString& KdeJsou, bool Disketa, bool Ticho)
{
    // A program installed by the system's packages is updated by them, never over its own files.
    const QString slozka = SlozkaProgramu ? SlozkaProgramu() : QString();
    if (slozka.isEmpty() || !QFileInfo(slozka).isWritable()) {
        MessageDlg(QStringLiteral("Do složky programu nelze zapisovat. Novou verzi nainstalujte pomocí balíčků systému."),
                   mtInformation, {mbOK});
        return false;
    }
    if (Disketa) {
        // The text is opened before the question, so the user can read it before deciding.
        if (QFile::exists(KdeJsou + QStringLiteral("/verze.txt")))
            OpenLocalFile(KdeJsou + QStringLiteral("/verze.txt"));
        if (MessageDlg(QStringLiteral("V aktualizaci byl nalezen soubor ZONDAL9.EXE. Chcete jej použít ?"), mtConfirmation,
                       mbYesNo) != mrYes)
            return false;
    }
    // The hash expected for this folder goes into the preparation, and any result but Ok ends here
    // with the preparation's own message, before the updater is started.
    const TPripravaProgramu p = PripravNovyProgram(S, KdeJsou, OcekavanyHashProgramu(S, KdeJsou));
    if (p.Vysledek != TPripravaProgramu::Ok) {
        MessageDlg(p.Zprava, mtError, {mbOK});
        return false;
    }
    // Ticho leaves out this announcement only; the refusal and error messages above are shown
    // either way.
    if (!Ticho)
        MessageDlg(QStringLiteral("Teď se Zondal ukončí.\rPomocí nového okna zaktualizujte EXE soubor.\rPoté bude spuštěna "
                                  "nová verze."),
                   mtInformation, {mbOK});
    if (!SluzbaAktualizaci.SpustAktualizator)
        return false;
    // The updater is taken from the same folder whose write access was tested at the top, and its
    // arguments are built from the path of the running executable.
    return SluzbaAktualizaci.SpustAktualizator(
        slozka + QStringLiteral("/zondal-update"),
        ArgumentyAktualizatoru(S, QCoreApplication::applicationFilePath()));
}

// ---------------------------------------------------------------- the window

namespace {

// Gives back the same pointer with its own type, so a widget can be created, named and stored in
// its member in one expression.
template <typename T>
T* pojmenuj(T* w, const char* n)
{
    w->setObjectName(QString::fromLatin1(n));
    return w;
}

// "Chyba" is the default passed to the reader, so it marks a missing key. A missing key, an empty
// value and a value that is literally "Chyba" all come back as empty text, and callers need to
// test only isEmpty.
QString hodnotaInfo(const IniFile& ini, const char* sekce, const char* klic)
{
    const QString v = ini.readString(QString::fromLatin1(sekce), QString::fromLatin1(klic), QStringLiteral("Chyba"));
    return v == QLatin1String("Chyba") ? QString() : v;
}

}  // namespace

TAktualizaceVysledku::TAktualizaceVysledku(Session& S, QWidget* parent) : TForm(parent), S_(S)
{
    setObjectName(QStringLiteral("AktualizaceVysledku"));
    setCaption(QStringLiteral("Aktualizacja wyników"));
    auto* l = new QVBoxLayout(this);
    // The other methods switch pages by number, so the order of the addWidget calls on Strana is
    // fixed: 0 the command buttons, 1 the list of files, 2 the files loaded, 3 the details from
    // info.txt. A page inserted between them would shift every later number.
    Strana = pojmenuj(new QStackedWidget(this), "Strana");
    l->addWidget(Strana);

    auto* tlacitka = pojmenuj(new QWidget(Strana), "Tlacitka");
    auto* t = new QVBoxLayout(tlacitka);
    t->setSpacing(4);
    TlInfo = pojmenuj(new QPushButton(QStringLiteral("Informacja o aktualizacjach"), tlacitka), "TlInfo");
    BInternet = pojmenuj(new QPushButton(QStringLiteral("Wgraj z Internetu"), tlacitka), "BInternet");
    BCD = pojmenuj(new QPushButton(QStringLiteral("Wgraj z CD-ROMu"), tlacitka), "BCD");
    BJedenSoubor = pojmenuj(new QPushButton(QStringLiteral("Wczytaj jeden plik"), tlacitka), "BJedenSoubor");
    TlZkracena = pojmenuj(new QPushButton(QStringLiteral("Aktualizacja skrócona"), tlacitka), "TlZkracena");
    BAktVse = pojmenuj(new QPushButton(QStringLiteral("Aktualizuj wszystko"), tlacitka), "BAktVse");
    BDetaily = pojmenuj(new QPushButton(QStringLiteral("Wczytaj szcz. o klubach i tenisistach"), tlacitka), "BDetaily");
    BSpakovat = pojmenuj(new QPushButton(QStringLiteral("Spakować rozgrywki"), tlacitka), "BSpakovat");
    BPrehled = pojmenuj(new QPushButton(QStringLiteral("Przegląd aktualizacji"), tlacitka), "BPrehled");
    BInstalace = pojmenuj(new QPushButton(QStringLiteral("INSTALACJA ONLINE"), tlacitka), "BInstalace");
    TlNast = pojmenuj(new QPushButton(QStringLiteral("Nastaw aktualizację"), tlacitka), "TlNast");
    BSmazat = pojmenuj(new QPushButton(QStringLiteral("Usuń stare pliki VSL"), tlacitka), "BSmazat");
    for (QPushButton* b : {TlInfo, BInternet, BCD, BJedenSoubor, TlZkracena, BAktVse, BDetaily, BSpakovat, BPrehled,
                           BInstalace, TlNast, BSmazat})
        t->addWidget(b);
    BInternet->setToolTip(QStringLiteral("Pobranie aktualizacji z serwera i ich wczytanie"));
    BCD->setToolTip(QStringLiteral("Wczytanie plików aktualizacji (*.vsl, *.ten, *.vys) z wybranego folderu"));
    BJedenSoubor->setToolTip(QStringLiteral("Wczytanie jednego pliku z wynikami (*.vsl, *.vys, *.ten)"));
    BAktVse->setToolTip(QStringLiteral("Kompletna aktualizacja+skrócona aktualizacja+update kursów ze stron bukmacherów"));
    BDetaily->setToolTip(QStringLiteral("Składy klubów i dane o tenisistach z serwera"));
    BPrehled->setToolTip(QStringLiteral("Lista aktualizacji dostępnych na serwerze"));
    BInstalace->setToolTip(QStringLiteral("Nowa wersja programu z serwera"));
    t->addStretch(1);
    // The button above it deletes the files this label counts.
    LMocSoub = pojmenuj(new QLabel(tlacitka), "LMocSoub");
    LMocSoub->setToolTip(QStringLiteral("Pliki można usunąć górnym przyciskiem - zwiększy się ilość miejsca na dysku."));
    t->addWidget(LMocSoub);
    Strana->addWidget(tlacitka);

    auto* lista = pojmenuj(new QWidget(Strana), "Lista");
    auto* ll = new QVBoxLayout(lista);
    ll->addWidget(new QLabel(QStringLiteral("Dostępne pliki do aktualizacji"), lista));
    Soubory = pojmenuj(new QListWidget(lista), "Soubory");
    // Several rows can be picked. NactiAdresar selects them all at first, so BitBtn1 loads the
    // whole list unless the user narrows the selection, while Vse ignores the selection.
    Soubory->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ll->addWidget(Soubory, 1);
    Rychla = pojmenuj(new QCheckBox(QStringLiteral("Szybka aktualizacja"), lista), "Rychla");
    ll->addWidget(Rychla);
    auto* lb = new QHBoxLayout;
    BitBtn1 = pojmenuj(new QPushButton(QStringLiteral("Wczytaj"), lista), "BitBtn1");
    Vse = pojmenuj(new QPushButton(QStringLiteral("Wsz."), lista), "Vse");
    BitBtn4 = pojmenuj(new QPushButton(QStringLiteral("Wstecz"), lista), "BitBtn4");
    lb->addWidget(BitBtn1);
    lb->addWidget(Vse);
    lb->addStretch(1);
    lb->addWidget(BitBtn4);
    ll->addLayout(lb);
    Strana->addWidget(lista);

    auto* konec = pojmenuj(new QWidget(Strana), "Koniec");
    auto* kl = new QVBoxLayout(konec);
    kl->addWidget(new QLabel(QStringLiteral("Wgrane zostały pliki:"), konec));
    SeznamHotovo = pojmenuj(new QListWidget(konec), "SeznamHotovo");
    kl->addWidget(SeznamHotovo, 1);
    BitBtn5 = pojmenuj(new QPushButton(QStringLiteral("OK"), konec), "BitBtn5");
    kl->addWidget(BitBtn5, 0, Qt::AlignRight);
    Strana->addWidget(konec);

    auto* info = pojmenuj(new QWidget(Strana), "Info");
    auto* il = new QGridLayout(info);
    TXTDatum = pojmenuj(new QLabel(info), "TXTDatum");
    TXTPoradi = pojmenuj(new QLabel(info), "TXTPoradi");
    TXTDalsi = pojmenuj(new QLabel(info), "TXTDalsi");
    TXTEXE = pojmenuj(new QLabel(info), "TXTEXE");
    il->addWidget(TXTDatum, 0, 0, 1, 3);
    il->addWidget(TXTPoradi, 1, 0, 1, 3);
    il->addWidget(TXTDalsi, 2, 0, 1, 3);
    il->addWidget(TXTEXE, 3, 0, 1, 3);
    CDDisk = pojmenuj(new QComboBox(info), "CDDisk");
    CDDisk->setEditable(true);
    // Only ready, read-only volumes are offered, which is how a mounted CD appears. The box is
    // editable, so another path can be typed.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isReady() && v.isReadOnly())
            CDDisk->addItem(v.rootPath());
    il->addWidget(CDDisk, 4, 0, 1, 2);
    BitBtn2 = pojmenuj(new QPushButton(QStringLiteral("Informacje"), info), "BitBtn2");
    il->addWidget(BitBtn2, 4, 2);
    CDSoubor = pojmenuj(new QPlainTextEdit(info), "CDSoubor");
    CDSoubor->setReadOnly(true);
    il->addWidget(CDSoubor, 5, 0, 1, 3);
    BNove = pojmenuj(new QPushButton(QStringLiteral("Aktualizować"), info), "BNove");
    BNovaVerze = pojmenuj(new QPushButton(QStringLiteral("Nowa wersja"), info), "BNovaVerze");
    BitBtn7 = pojmenuj(new QPushButton(QStringLiteral("OK"), info), "BitBtn7");
    BitBtn8 = pojmenuj(new QPushButton(QStringLiteral("Wstecz"), info), "BitBtn8");
    BitBtn8->hide();
    auto* ib = new QHBoxLayout;
    for (QPushButton* b : {BNove, BNovaVerze, BitBtn8, BitBtn7})
        ib->addWidget(b);
    il->addLayout(ib, 6, 0, 1, 3);
    il->setRowStretch(5, 1);
    Strana->addWidget(info);
    resize(460, 440);

    connect(TlInfo, &QPushButton::clicked, this, [] { zui::requestHelp(11); });
    connect(TlZkracena, &QPushButton::clicked, this, &TAktualizaceVysledku::TlZkracenaClick);
    connect(TlNast, &QPushButton::clicked, this, [] {
        if (SluzbaAktualizaci.UkazNastaveni)
            SluzbaAktualizaci.UkazNastaveni();
    });
    // This window closes only once the download window is known to exist; otherwise the click does
    // nothing and the commands stay on screen.
    connect(BInternet, &QPushButton::clicked, this, [this] {
        if (auto* v = dynamic_cast<QWidget*>(EnsureForm(VyslInternetFormNumber))) {
            Close();
            v->show();
        }
    });
    connect(BCD, &QPushButton::clicked, this, &TAktualizaceVysledku::BCDClick);
    connect(BJedenSoubor, &QPushButton::clicked, this, &TAktualizaceVysledku::BJedenSouborClick);
    connect(BSpakovat, &QPushButton::clicked, this, &TAktualizaceVysledku::BSpakovatClick);
    connect(BPrehled, &QPushButton::clicked, this, &TAktualizaceVysledku::BPrehledClick);
    connect(BSmazat, &QPushButton::clicked, this, &TAktualizaceVysledku::BSmazatClick);
    connect(BDetaily, &QPushButton::clicked, this, &TAktualizaceVysledku::BDetailyClick);
    connect(BInstalace, &QPushButton::clicked, this, &TAktualizaceVysledku::BInstalaceClick);
    connect(BAktVse, &QPushButton::clicked, this, &TAktualizaceVysledku::BAktVseClick);
    connect(Rychla, &QCheckBox::clicked, this, [this] { S_.Settings.RychlaAktualizace = Rychla->isChecked(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TAktualizaceVysledku::BitBtn1Click);
    connect(Vse, &QPushButton::clicked, this, &TAktualizaceVysledku::VseClick);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        Strana->setCurrentIndex(0);
        Close();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Strana->setCurrentIndex(1); });
    // Dal ends the wait in NactiAdresar. With Konec false that method carries on to the program
    // check and the list of files.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        Dal = true;
        Konec = false;
        Close();
    });
    // Both flags together end the wait in NactiAdresar and make it return to the command page
    // without listing anything. The window is not closed here.
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        Dal = true;
        Konec = true;
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // NactiInfoCD reads the folder from the setting and not from the box, so the setting has
        // to be stored first.
        S_.Settings.CDRom = CDDisk->currentText();
        NactiInfoCD();
    });
    connect(BNove, &QPushButton::clicked, this, &TAktualizaceVysledku::BNoveClick);
    connect(BNovaVerze, &QPushButton::clicked, this, &TAktualizaceVysledku::BNovaVerzeClick);
    // The one way by which nacti, BJedenSouborClick and BNoveClick unpack a file. The file is
    // handed over through fields of the competition window, so they must be set before
    // RozpakujSouteze runs. The second argument is true for a batch from nacti and false for a
    // single file. Without the competition window the result is false, and the callers then treat
    // the file as not loaded.
    Rozbal = [](const QString& soubor, bool neukazuj) {
        auto* z = dynamic_cast<TZadaniSoutezi*>(EnsureForm(ZadaniSoutesiFormNumber));
        EnsureForm(PakovaniFormNumber);
        if (!z)
            return false;
        z->UzMam = true;
        z->UzMamSoubor = soubor;
        z->NeukazujSeznam = neukazuj;
        return z->RozpakujSouteze(true);
    };
    FormCreate();
}

TAktualizaceVysledku::~TAktualizaceVysledku()
{
    OdznacFormular(AktualizaceVysledkuFormNumber);
}

void TAktualizaceVysledku::povolPrikazy()
{
    // A command whose window is not there waits, and says so.
    const auto povol = [](QPushButton* b, bool ano, const QString& proc) {
        // The button's own tip is saved once, on the first pass, because a disabled button shows
        // the reason in its place. Without the isValid test a later pass would save that reason as
        // the original tip. A button with no tip, such as BSpakovat, saves an empty text, which is
        // still a valid property.
        const char* vlastni = "vlastniTip";
        if (!b->property(vlastni).isValid())
            b->setProperty(vlastni, b->toolTip());
        b->setEnabled(ano);
        b->setToolTip(ano ? b->property(vlastni).toString() : proc);
    };
    const bool internet = FormFactoryRegistered(VyslInternetFormNumber);
    const QString bezStahovani = QStringLiteral("Okno pobierania aktualizacji nie jest jeszcze dostępne.");
    povol(BInternet, internet, bezStahovani);
    povol(BPrehled, internet, bezStahovani);
    povol(BInstalace, internet, bezStahovani);
    // These two commands download through the Uvod.Stahni callback, so the registered window alone
    // is not enough; an empty callback turns them off.
    povol(BAktVse, internet && static_cast<bool>(Uvod.Stahni), bezStahovani);
    povol(BDetaily, internet && static_cast<bool>(Uvod.Stahni), bezStahovani);
    povol(BJedenSoubor, FormFactoryRegistered(ZadaniSoutesiFormNumber) && FormFactoryRegistered(PakovaniFormNumber),
          QStringLiteral("Okno rozpakowania nie jest jeszcze dostępne."));
    povol(BSpakovat, FormFactoryRegistered(PakovaniFormNumber), QStringLiteral("Okno pakowania nie jest jeszcze dostępne."));
}

void TAktualizaceVysledku::FormShow()
{
    // Worked out on every show and not in the constructor: Uvod is assigned only after
    // construction, and other windows may be registered later.
    povolPrikazy();
    BNovaVerze->hide();
    CDSlozka.clear();
    CDSoubor->clear();
    BNove->setEnabled(false);
    // Rychla is connected through clicked, which setChecked does not emit, so showing the setting
    // does not write it back.
    Rychla->setChecked(S_.Settings.RychlaAktualizace);
    Strana->setCurrentIndex(0);
    UkazVelikostAktualizaci();
}

void TAktualizaceVysledku::UkazVelikostAktualizaci()
{
    LMocSoub->setText(QStringLiteral("Soubory s aktualizacemi zabírají ")
                      + QString::number(FolderSizeKB(S_, S_.Folders.Update, QStringLiteral("*.v??")) / 1024)
                      + QStringLiteral(" MB"));
}

// The plain case: the folder is neither a CD nor a finished download, so it is read where it lies
// and every update file in it is listed.
void TAktualizaceVysledku::NactiAdresar(const QString& Slozka)
{
    NactiAdresar(false, false, Slozka);
}

// Fills the details page from info.txt in the given folder. The date and the program version leave
// their labels empty when missing, while the update number and the next update keep their captions
// with nothing after them.
void TAktualizaceVysledku::ctiInfo(const QString& cesta)
{
    const IniFile ini(cesta + QStringLiteral("/info.txt"));
    const QString datum = hodnotaInfo(ini, "Obecne", "Datum");
    TXTDatum->setText(datum.isEmpty() ? QString() : QStringLiteral("Datum: ") + datum);
    TXTPoradi->setText(QStringLiteral("Číslo aktualizace: ") + hodnotaInfo(ini, "Obecne", "Poradi"));
    TXTDalsi->setText(QStringLiteral("Příští aktualizace: ") + hodnotaInfo(ini, "Obecne", "Dalsi"));
    const QString text = hodnotaInfo(ini, "Soubory", "Text");
    BNove->setText(text.isEmpty() ? QStringLiteral("Info") : text);
    const QString exe = hodnotaInfo(ini, "EXE", "Verze");
    TXTEXE->setText(exe.isEmpty() ? QString() : QStringLiteral("Nalezen EXE soubor verze ") + exe);
    const QString nazev = hodnotaInfo(ini, "Soubory", "Nazev");
    // Either a full path or empty: with Nazev "a.vsl" in folder "/x" it becomes "/x/a.vsl". The
    // button next to it is visible only in the first case.
    Soubor = nazev.isEmpty() ? QString() : cesta + QLatin1Char('/') + nazev;
    BNove->setVisible(!nazev.isEmpty());
    BNove->setEnabled(!nazev.isEmpty());
}

// Disketa ignores Cesta and works on a copy of the folder in the CDRom setting; Stazeno lists only
// the entries ticked in the download window; with neither, the whole folder is listed. The order
// matters: files are copied before info.txt is looked for, and the program is offered before the
// data.
void TAktualizaceVysledku::NactiAdresar(bool Disketa, bool Stazeno, const QString& Cesta)
{
    QString cesta = Cesta;
    // An unset callback counts as permission. False skips both the question about the date and the
    // program check, and a pass that gets as far as the list sets it back to true for the next
    // one.
    const bool muzuExe = Uvod.MuzuZondalEXE ? Uvod.MuzuZondalEXE() : true;
    if (Disketa) {
        // The CD is a folder the user picked (BCDClick), kept in the setting CDRom; the picker
        // stands for the prompt to insert the CD.
        const QString cd = S_.Settings.CDRom;
        cesta = S_.Folders.Update + QStringLiteral("/Docas");
        // The folder has to exist before canonicalFilePath is asked about it below, since that
        // returns an empty text for a missing path. It also resolves symbolic links, so the
        // temporary folder is recognised even when picked through one.
        QDir().mkpath(cesta);
        if (muzuExe) {
            // The date is read from the source folder and not from the copy, so an answer of no
            // leaves the files in the temporary folder as they were.
            const QString datum = QFile::exists(cd + QStringLiteral("/info.txt"))
                ? hodnotaInfo(IniFile(cd + QStringLiteral("/info.txt")), "Obecne", "Datum")
                : QString();
            const QString otazka = datum.isEmpty()
                ? QStringLiteral("Na CD-ROM není označen datum aktualizace.\rChcete tuto aktualizaci použít?")
                : QStringLiteral("Na CD-ROM jsou výsledky k ") + datum + QStringLiteral(".\rChcete tuto aktualizaci použít ?");
            if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes)
                return;
        }
        // Without the prompt too: files left from an earlier CD or extraction are never listed.
        // The temporary folder itself picked is read as it is: emptying it would lose the update.
        if (QFileInfo(cd).canonicalFilePath() != QFileInfo(cesta).canonicalFilePath()) {
            DeleteFilesKeepTemplate(S_, cesta, QStringLiteral("*.*"));
            kopirujCD(cd, cesta);
        }
    }
    // nacti puts this folder in front of each listed name, so it must match the folder the list is
    // made from.
    KdeJsou = cesta;
    if (QFile::exists(cesta + QStringLiteral("/info.txt"))) {
        Strana->setCurrentIndex(3);
        ctiInfo(cesta);
        // Cleared before the wait; a Dal left from an earlier pass would end it at once.
        Dal = Konec = false;
        if (!isVisible())
            show();
        // Holds this method in a nested event loop until a button sets Dal or the window is
        // hidden. WaitForMoreEvents sleeps between events instead of spinning. Closing the window
        // by its box sets neither flag, so it counts as going on, not as Konec.
        while (!Dal && isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (Konec) {
            Strana->setCurrentIndex(0);
            return;
        }
    }
    // Either file name counts as a program in the update. When the updater has been started, the
    // data files are not listed; when it was declined or failed, the method goes on to them.
    if (muzuExe && (QFile::exists(cesta + QStringLiteral("/_zondal9.exe")) || QFile::exists(cesta + QStringLiteral("/_zondal9._ex")))) {
        if (InovujProgram(S_, cesta, Disketa, false))
            return;
    }
    if (Uvod.NastavMuzuZondalEXE)
        Uvod.NastavMuzuZondalEXE(true);
    Soubory->clear();
    Strana->setCurrentIndex(1);
    QStringList jmena;
    if (Stazeno) {
        if (auto* v = ExistingFormAs<TVyslInternet>(VyslInternetFormNumber)) {
            const QList<bool> z = v->Zaskrtnute();
            // Entries and ticks are matched by index, and the second bound keeps the loop inside a
            // tick list shorter than the entries.
            for (int i = 0; i < v->UpdateEntries.size() && i < z.size(); ++i) {
                const QString s = v->UpdateEntries[i].Soubor;
                // Drops the part up to the first slash, since the file is looked for directly
                // under cesta: "a/b.vsl" gives "b.vsl". A name without a slash is taken whole,
                // because section would return an empty text for it.
                const QString jmeno = s.contains(QLatin1Char('/')) ? s.section(QLatin1Char('/'), 1) : s;
                // A ticked entry whose file is not in the folder is left out, so a download that
                // did not arrive is not offered for loading.
                if (z[i] && QFile::exists(cesta + QLatin1Char('/') + jmeno))
                    jmena << jmeno;
            }
        }
    } else {
        // The pack run writes plain .vys files unless told to write a .vsl: another
        // installation's packs are listed with the update files.
        const QDir d(cesta);
        // One pass per mask puts all .vsl files first, then .ten, then .vys, and nacti loads them
        // in that order. Within one mask the order is not defined.
        for (const char* maska : {"*.vsl", "*.ten", "*.vys"})
            jmena << d.entryList({QString::fromLatin1(maska)}, QDir::Files, QDir::Unsorted);
    }
    Soubory->addItems(jmena);
    Soubory->selectAll();
    SetDefaultCursor();
    // An empty result of a download is passed over without a message. For a CD the message names
    // the folder the user picked, not the temporary copy.
    if (jmena.isEmpty() && !Stazeno)
        MessageDlg(QStringLiteral("Ve složce %1 není žádný soubor s aktualizací ani balík soutěží (*.vsl, *.ten, *.vys).")
                       .arg(QDir::toNativeSeparators(Disketa ? S_.Settings.CDRom : cesta)),
                   mtInformation, {mbOK});
}

// Unpacks the named files of KdeJsou in the order given. A file that fails is skipped and the rest
// still load, so SeznamHotovo may end shorter than the list passed in.
void TAktualizaceVysledku::nacti(const QStringList& soubory)
{
    SeznamHotovo->clear();
    Strana->setCurrentIndex(2);
    for (const QString& s : soubory) {
        // Only a file loaded whole is listed as done.
        if (Rozbal && Rozbal(KdeJsou + QLatin1Char('/') + s, true)) {
            SeznamHotovo->addItem(s);
            nacteno_ = true;
            S_.Cache<TStavAktualizace>().NactenaAkt = true;
        }
        // Lets the list of finished files repaint between two files. Other events run here too,
        // which is why the callers pass a copy of the names and not the rows of Soubory.
        QCoreApplication::processEvents();
    }
}

void TAktualizaceVysledku::VseClick()
{
    QStringList s;
    for (int i = 0; i < Soubory->count(); ++i)
        s << Soubory->item(i)->text();
    nacti(s);
}

void TAktualizaceVysledku::BitBtn1Click()
{
    // Walking the rows from the top keeps the order of the list, whatever order the user clicked
    // them in.
    QStringList s;
    for (int i = 0; i < Soubory->count(); ++i)
        if (Soubory->item(i)->isSelected())
            s << Soubory->item(i)->text();
    nacti(s);
}

// Hides the window instead of destroying it and, after a successful load, starts the
// recomputation. zaviram_ guards against re-entry: a second close that arrives while the
// recomputation runs only hides the window.
void TAktualizaceVysledku::FormClose(TCloseAction& action)
{
    action = caHide;
    if (zaviram_)
        return;
    zaviram_ = true;
    // The destructor lowers the guard on every way out, the early return below included; left
    // raised, it would block the recomputation on all later closes.
    struct TZpet {
        bool& b;
        ~TZpet() { b = false; }
    } zpet{zaviram_};
    TStavAktualizace& stav = S_.Cache<TStavAktualizace>();
    // The short update's follow-up recomputes once at its own end.
    if (stav.TedNepocitat)
        return;
    // The flag is cleared only in this branch. With PoAktTab off, or while the program is closing,
    // it stays raised, so a later close can still do the recomputation.
    if (stav.NactenaAkt && S_.Settings.PoAktTab && !S_.Run.Closing) {
        if (Uvod.Prepocitej)
            Uvod.Prepocitej();
        stav.NactenaAkt = false;
    }
}

// Reads zondal_cd.txt from the chosen folder: the first line names the subfolder with the update,
// lines up to the marker are skipped and the rest is the description. For the lines "A1", "x",
// "-x-x-x-x-x", "Text", CDSlozka becomes "A1" and the box shows "Text". Trimming also removes the
// carriage return of Windows line ends.
void TAktualizaceVysledku::NactiInfoCD()
{
    const QString cd = S_.Settings.CDRom;
    QFile f(cd + QStringLiteral("/zondal_cd.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        MessageDlg(QStringLiteral("Nebyl nalezen soubor s informacemi o aktualizaci. Zkuste načíst data funkcí "
                                  "\"Výsledky / Načíst jeden soubor\""),
                   mtError, {mbOK});
        return;
    }
    BNove->setEnabled(true);
    CDSoubor->clear();
    const QStringList radky = ztext::decodeAnsiOrUtf8(f.readAll()).split(QLatin1Char('\n'));
    CDSlozka = radky.value(0).trimmed();
    bool text = false;
    QStringList popis;
    for (int i = 1; i < radky.size(); ++i) {
        if (text)
            popis << radky[i].trimmed();
        else if (radky[i].contains(QLatin1String("-x-x-x-x-x")))
            text = true;
    }
    CDSoubor->setPlainText(popis.join(QLatin1Char('\n')));
    const QString slozka = cd + QLatin1Char('/') + CDSlozka;
    // The button for a new version needs a program file in the subfolder; after that the first
    // line of verze.dat decides whether it is shown.
    if (!QFile::exists(slozka + QStringLiteral("/_zondal9.exe")) && !QFile::exists(slozka + QStringLiteral("/zondal9.exe"))) {
        BNovaVerze->hide();
        return;
    }
    QFile verze(slozka + QStringLiteral("/verze.dat"));
    if (verze.open(QIODevice::ReadOnly)) {
        const QString cislo = QString::fromLatin1(verze.readLine()).trimmed();
        BNovaVerze->setVisible(JeNovejsiVerze(cislo));
    }
}

void TAktualizaceVysledku::BNoveClick()
{
    if (Rozbal && Rozbal(S_.Settings.CDRom + QLatin1Char('/') + CDSlozka + QStringLiteral("/aktualizace.vsl"), false))
        S_.Cache<TStavAktualizace>().NactenaAkt = true;
}

void TAktualizaceVysledku::BNovaVerzeClick()
{
    KdeJsou = S_.Settings.CDRom + QLatin1Char('/') + CDSlozka;
    // Disketa is false, so the question whether to use the program is left out: the click on the
    // button has already answered it.
    InovujProgram(S_, KdeJsou, false, false);
}

// The follow-up PoZkracene must come after the short update. Either callback may be unset and is
// then skipped. BAktVseClick runs the same two steps.
void TAktualizaceVysledku::TlZkracenaClick()
{
    if (SluzbaAktualizaci.ZjistiUpdates)
        SluzbaAktualizaci.ZjistiUpdates(true);
    if (Uvod.PoZkracene)
        Uvod.PoZkracene();
}

void TAktualizaceVysledku::kopirujCD(const QString& cd, const QString& cesta)
{
    // The copy takes no cancel request, so the button is hidden and a line with the current file
    // name is shown in its place.
    TZrusit& box = CancelBox();
    box.Tlacitko->hide();
    box.Ted->show();
    box.Ukaz(QString(), QStringLiteral("Kopírují se soubory z CD-ROM ..."));
    // The box outlives this call, so the destructor gives back its button and empties the line
    // even if the copying throws.
    struct TZavri {
        TZrusit& b;
        ~TZavri()
        {
            b.Close();
            b.Ted->clear();
            b.Ted->hide();
            b.Tlacitko->show();
        }
    } zavri{box};
    CopyFolderFiles(S_, cd, cesta, [&box](const QString& jmeno) { box.Ted->setText(jmeno); });
}

void TAktualizaceVysledku::BCDClick()
{
    // There is no drive to insert a CD into: any folder holding an update will do (a mounted or
    // copied CD, another installation's update folder).
    const QString cd = S_.Settings.CDRom;
    // The dialog opens in the last folder used, or in the home folder when that one is unset or
    // gone. Cancelling leaves the setting unchanged.
    const QString slozka = SelectFolderDialog(QStringLiteral("Wybierz folder z aktualizacją"),
                                              !cd.isEmpty() && QFileInfo(cd).isDir() ? cd : QDir::homePath());
    if (slozka.isEmpty())
        return;
    S_.Settings.CDRom = slozka;
    // The path stays empty because with Disketa set NactiAdresar takes the source from the setting
    // just stored.
    NactiAdresar(true, false, QString());
}

void TAktualizaceVysledku::BJedenSouborClick()
{
    const QString soubor =
        OpenFileDialog(QStringLiteral("Wpisz nazwę pliku z którego chcesz wgrać wyniki"),
                       QDir(S_.Folders.Update).exists() ? S_.Folders.Update : QString(),
                       QStringLiteral("Zapakované výsledky|*.vys;*.vsl|Detaily o tenistech|*.ten"));
    if (soubor.isEmpty())
        return;
    SeznamHotovo->clear();
    Strana->setCurrentIndex(2);
    // The dialog returns a full path, so this does not go through nacti, which would put KdeJsou
    // in front of it.
    if (Rozbal && Rozbal(soubor, false)) {
        SeznamHotovo->addItem(QFileInfo(soubor).fileName());
        S_.Cache<TStavAktualizace>().NactenaAkt = true;
    }
}

void TAktualizaceVysledku::BSpakovatClick()
{
    // The packing window is fetched before this one closes, so a failure leaves the user where
    // they were.
    auto* p = EnsureFormAs<TPakovaniOkno>(PakovaniFormNumber);
    if (!p)
        return;
    Close();
    p->OtevriZapakovani();
}

void TAktualizaceVysledku::BPrehledClick()
{
    auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
    if (!v)
        return;
    Close();
    v->show();
    v->Str->setCurrentWidget(v->StrHlavni);
}

void TAktualizaceVysledku::BSmazatClick()
{
    const QString slozka = S_.Folders.Update;
    if (MessageDlg(QStringLiteral("Czy usunąć stare pliki aktualizacji (*.vsl) z katalogu ") + slozka + QStringLiteral(" ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    SetWaitCursor();
    // The folder with today's date as yyMMdd and no extension: on 5 March 2024 it ends in
    // "/240305".
    const QString dnes = slozka + QLatin1Char('/') + ztext::dateFromDayNumber(Today()).toString(QStringLiteral("yyMMdd"));
    const int smazano = SmazStareAktualizace(slozka, dnes, S_.Folders.UpdatesDownload);
    SetDefaultCursor();
    // Measured again after the deletion, so the label shows what is left.
    UkazVelikostAktualizaci();
    MessageDlg(QStringLiteral("Usunięto plików: ") + QString::number(smazano), mtInformation, {mbOK});
}

void TAktualizaceVysledku::BDetailyClick()
{
    // The clubs' squads and the players' details travel in the service's fixed entry players.vsl.
    if (Uvod.Stahni)
        Uvod.Stahni(-1);
}

void TAktualizaceVysledku::BInstalaceClick()
{
    auto* v = EnsureFormAs<TVyslInternetOkno>(VyslInternetFormNumber);
    if (!v)
        return;
    // UdelejUpdate runs only after UpdateSoub has succeeded; otherwise the user gets the message
    // and nothing is started.
    if (!v->UpdateSoub(1)) {
        MessageDlg(QStringLiteral("Nie znaleziono nowszej wersji programu."), mtInformation, {mbOK});
        return;
    }
    v->UdelejUpdate(0);
}

void TAktualizaceVysledku::BAktVseClick()
{
    // The complete update of the last week, the short update, then the odds of the chosen bookmakers.
    if (Uvod.Stahni)
        Uvod.Stahni(7);
    TlZkracenaClick();
    // The odds are fetched only when the callback is set and at least one bookmaker is chosen; the
    // steps before it run regardless.
    if (XMLKursy && !KancelareProUpdate(S_).isEmpty())
        XMLKursy();
}

// Creates nothing yet: the window and its session are taken when the form is first asked for by
// number. The callbacks are captured by value, so the caller's object need not live on, and they
// are assigned right after construction, before the first show reads them.
void RegisterAktualizaceVysledku(TUvodAktualizace Uvod)
{
    RegisterFormFactory(AktualizaceVysledkuFormNumber, [Uvod] {
        auto* w = new TAktualizaceVysledku(Ses());
        w->Uvod = Uvod;
        return w;
    });
}
