/*
 * Collects the choices for a print run and reports the user's decision through the flags Tisknout,
 * Dal and Ukazka. Inicializuj loads the document and the stored margins, FormShow then resets the
 * flags, and the print and preview buttons set them and close the dialog. Volby packs the choices
 * for the engine but takes margins and spacing from the session settings, so FormDeactivate,
 * called from FormClose, has to store the edit fields first. The destination and the overwrite box
 * are remembered apart from these settings, in the file FormStorageFile names.
 */
#include "ui/common/PredTisk.h"

#include "ui/common/EditNew.h"
#include "ui/common/Preview.h"
#include "ui/common/ProTisk.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPredTiskem* PredTiskem = nullptr;

namespace {

const QString ClipboardName = QStringLiteral("clipboard.tmp");
const QString Section = QStringLiteral("TPredTiskem");

// One decimal is also the precision FormDeactivate writes to the settings file, as whole tenths.
QString oneDecimal(double v) { return ztext::formatFloat(QStringLiteral("0.0"), v); }

// Returns the widget it was given, so it can be created, named and assigned in one expression. The
// name is read as Latin-1.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QString konfigFolder() { return FolderIn(Ses().Folders.Data, QStringLiteral("Konfig")); }

}  // namespace

// Empty while the program folder is not set; loadRemembered and saveRemembered then do nothing.
QString FormStorageFile()
{
    return Ses().Folders.Program.isEmpty() ? QString()
                                   : ztext::joinPath(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini"));
}

TPredTiskem::TPredTiskem(QWidget* parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("PredTiskem"));
    setCaption(QStringLiteral("Drukowanie"));

    auto* box = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    TXTDokument = named(new QLabel(this), "TXTDokument");
    TXTPredloha = named(new QLabel(this), "TXTPredloha");
    top->addWidget(new QLabel(QStringLiteral("Dokument:"), this), 0, 0);
    top->addWidget(TXTDokument, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Wzór:"), this), 1, 0);
    top->addWidget(TXTPredloha, 1, 1);
    ENadpis = named(new QLineEdit(this), "ENadpis");
    top->addWidget(new QLabel(QStringLiteral("Nagłówek:"), this), 2, 0);
    top->addWidget(ENadpis, 2, 1);
    box->addLayout(top);

    auto* strana = new QGroupBox(QStringLiteral("Strona"), this);
    auto* g = new QGridLayout(strana);
    OkrajX = named(CentimetreEdit(strana), "OkrajX");
    PravyO = named(CentimetreEdit(strana), "PravyO");
    OkrajY = named(CentimetreEdit(strana), "OkrajY");
    DolniO = named(CentimetreEdit(strana), "DolniO");
    Mezera = named(CentimetreEdit(strana), "Mezera");
    const std::pair<const char*, TEditN*> edits[] = {
        {"Lewy margines (cm)", OkrajX}, {"Prawy margines (cm)", PravyO},
        {"Górny margines (cm)", OkrajY}, {"Dolny margines (cm)", DolniO},
        {"Odstęp wierszy (cm)", Mezera}};
    int row = 0;
    for (const auto& [text, edit] : edits) {
        // The captions are narrow strings with Polish letters, so they are decoded as UTF-8;
        // Latin-1 would garble them.
        g->addWidget(new QLabel(QString::fromUtf8(text), strana), row, 0);
        g->addWidget(edit, row++, 1);
    }
    CBZarovnani = named(new QComboBox(strana), "CBZarovnani");
    // The index of an entry is the value stored in ZarovnaniStranky, so the order must stay.
    CBZarovnani->addItems({QStringLiteral("Vlevo"), QStringLiteral("Do środka"), QStringLiteral("Vpravo")});
    g->addWidget(CBZarovnani, row++, 0, 1, 2);
    // Both radio buttons have the group box as parent, which makes Qt keep them exclusive.
    AutoSloupce = named(new QRadioButton(QStringLiteral("Kolumny automatycznie"), strana), "AutoSloupce");
    AutoSloupce->setChecked(true);
    CBVicSloupcu = named(new QRadioButton(QStringLiteral("Kolumn :"), strana), "CBVicSloupcu");
    NSloupcu = named(new QSpinBox(strana), "NSloupcu");
    NSloupcu->setRange(1, 5);
    NSloupcu->setValue(1);
    // Matches the automatic choice checked above; SloupceClick enables the box once a fixed number
    // is chosen.
    NSloupcu->setEnabled(false);
    g->addWidget(AutoSloupce, row++, 0, 1, 2);
    g->addWidget(CBVicSloupcu, row, 0);
    g->addWidget(NSloupcu, row++, 1);
    box->addWidget(strana);

    CBCisloStranky = named(new QCheckBox(QStringLiteral("Numer stronicy"), this), "CBCisloStranky");
    CBCaraZa = named(new QCheckBox(QStringLiteral("Kreska za dokumentem"), this), "CBCaraZa");
    DalsiDok = named(new QCheckBox(QStringLiteral("Będzie następny dokument"), this), "DalsiDok");
    CBTucne = named(new QCheckBox(QStringLiteral("Wybrane grube"), this), "CBTucne");
    CBTucne->setChecked(true);
    for (QCheckBox* c : {CBCisloStranky, CBCaraZa, DalsiDok, CBTucne})
        box->addWidget(c);

    auto* kam = new QHBoxLayout;
    KamJdu = named(new QComboBox(this), "KamJdu");
    // The order must match KamTiskarna, KamSoubor, KamSchranka and KamPdf: the index is compared
    // with these constants and saved as the remembered destination.
    KamJdu->addItems({QStringLiteral("drukarka"), QStringLiteral("plik"), QStringLiteral("clipboard"),
                      QStringLiteral("PDF")});
    Prepsat = named(new QCheckBox(QStringLiteral("Przepisać"), this), "Prepsat");
    Prepsat->hide();
    kam->addWidget(KamJdu);
    kam->addWidget(Prepsat);
    box->addLayout(kam);
    TXTSoubor = named(new QLabel(this), "TXTSoubor");
    TXTSoubor->setToolTip(QStringLiteral("Dwuklik: inny plik"));
    // QLabel has no double-click signal, so eventFilter watches the label for it.
    TXTSoubor->installEventFilter(this);
    box->addWidget(TXTSoubor);
    ProCl = named(new QPlainTextEdit(this), "ProCl");
    ProCl->hide();

    auto* buttons = new QGridLayout;
    BitBtn2 = named(new QPushButton(QStringLiteral("Druk"), this), "BitBtn2");
    BitBtn4 = named(new QPushButton(QStringLiteral("Wzór"), this), "BitBtn4");
    BitBtn3 = named(new QPushButton(QStringLiteral("Wstecz"), this), "BitBtn3");
    BitBtn5 = named(new QPushButton(QStringLiteral("Format"), this), "BitBtn5");
    BitBtn6 = named(new QPushButton(QStringLiteral("Wzór"), this), "BitBtn6");
    BitBtn6->setToolTip(QStringLiteral("Formaty druku"));
    BitBtn1 = named(new QPushButton(QStringLiteral("Drukarka"), this), "BitBtn1");
    BitBtn7 = named(new QPushButton(QStringLiteral("&Pomoc"), this), "BitBtn7");
    connect(BitBtn7, &QPushButton::clicked, this, [] { zui::requestHelp(39); });
    buttons->addWidget(BitBtn2, 0, 0);
    buttons->addWidget(BitBtn4, 0, 1);
    buttons->addWidget(BitBtn3, 0, 2);
    buttons->addWidget(BitBtn5, 1, 0);
    buttons->addWidget(BitBtn6, 1, 1);
    buttons->addWidget(BitBtn1, 1, 2);
    buttons->addWidget(BitBtn7, 2, 2);
    box->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TPredTiskem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TPredTiskem::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TPredTiskem::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TPredTiskem::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TPredTiskem::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TPredTiskem::BitBtn6Click);
    connect(KamJdu, &QComboBox::currentIndexChanged, this, &TPredTiskem::KamJduChange);
    // Connected to clicked on both buttons, since a click on either one can change whether
    // NSloupcu applies.
    connect(AutoSloupce, &QRadioButton::clicked, this, &TPredTiskem::SloupceClick);
    connect(CBVicSloupcu, &QRadioButton::clicked, this, &TPredTiskem::SloupceClick);
    connect(ENadpis, &QLineEdit::textChanged, this, &TPredTiskem::ENadpisChange);
    setCancelButton(BitBtn3);
    // Runs after the widgets exist, because it writes into KamJdu and Prepsat.
    loadRemembered();
    FormCreate();
}

void TPredTiskem::loadRemembered()
{
    const QString path = FormStorageFile();
    if (path.isEmpty())
        return;
    const IniFile ini(path);
    // Keeps KamJduChange quiet. Otherwise a remembered file or PDF destination would open the save
    // dialog while the form is still being built.
    changingDestination_ = true;
    // A damaged entry is forced into the list: 7 becomes 3 (PDF), -1 becomes 0 (printer).
    KamJdu->setCurrentIndex(std::clamp(ini.readInteger(Section, QStringLiteral("KamJdu"), 0), 0, 3));
    changingDestination_ = false;
    Prepsat->setChecked(ini.readBool(Section, QStringLiteral("Prepsat"), false));
}

void TPredTiskem::saveRemembered() const
{
    const QString path = FormStorageFile();
    // Nothing is saved when the folder does not exist; this method does not create it.
    if (path.isEmpty() || !QFileInfo(path).absoluteDir().exists())
        return;
    IniFile ini(path);
    ini.writeInteger(Section, QStringLiteral("KamJdu"), KamJdu->currentIndex());
    ini.writeBool(Section, QStringLiteral("Prepsat"), Prepsat->isChecked());
    ini.save();
}

// Call it before the dialog is shown: FormShow copies Hlavicka into the title field. The dialog is
// reused, so the margins are reloaded from the settings for each print command.
void TPredTiskem::Inicializuj(const TRadekTisku& Co, const QString& Hl)
{
    Hlavicka = Hl;
    MamCo = Co;
    TXTDokument->setText(Co.Nazev);
    Dal = true;
    // Drops a page request left over from an earlier preview. The call also creates the preview
    // window if there is none yet.
    PreviewWindow().DalsiUkazka = false;
    Mezera->setText(oneDecimal(Ses().Settings.Mezera));
    OkrajX->setText(oneDecimal(Ses().Settings.OkrajX));
    OkrajY->setText(oneDecimal(Ses().Settings.OkrajY));
    DolniO->setText(oneDecimal(Ses().Settings.DolniO));
    PravyO->setText(oneDecimal(Ses().Settings.PravyO));
    CBZarovnani->setCurrentIndex(std::clamp(Ses().Settings.ZarovnaniStranky, 0, 2));
}

TVolbyTisku TPredTiskem::Volby() const
{
    TVolbyTisku v;
    v.KamJdu = KamJdu->currentIndex();
    // The label holds the chosen path, the clipboard's file name, or nothing for the printer.
    v.Soubor = TXTSoubor->text();
    v.Prepsat = Prepsat->isChecked();
    v.Ukazka = Ukazka;
    v.Hlavicka = Hlavicka;
    v.CisloStranky = CBCisloStranky->isChecked();
    v.CaraZa = CBCaraZa->isChecked();
    v.DalsiDok = DalsiDok->isChecked();
    v.Tucne = CBTucne->isChecked();
    v.AutoSloupce = AutoSloupce->isChecked();
    v.NSloupcu = NSloupcu->value();
    v.Zarovnani = CBZarovnani->currentIndex();
    v.OkrajX = Ses().Settings.OkrajX;
    v.OkrajY = Ses().Settings.OkrajY;
    v.PravyO = Ses().Settings.PravyO;
    v.DolniO = Ses().Settings.DolniO;
    v.Mezera = Ses().Settings.Mezera;
    return v;
}

void TPredTiskem::setColumnBlocks(int n)
{
    // Kept within the range of the spin box: 0 gives 1 and 8 gives 5. This works while the box is
    // disabled, too.
    NSloupcu->setValue(std::clamp(n, 1, 5));
}

// Selects a destination without the side effects of KamJduChange, so the caller has to bring the
// file label and the overwrite box into line itself.
void TPredTiskem::setDestination(int index)
{
    changingDestination_ = true;
    KamJdu->setCurrentIndex(index);
    changingDestination_ = false;
}

void TPredTiskem::FormShow()
{
    // Passes through ENadpisChange when the text differs, which writes the same title back into
    // Hlavicka.
    ENadpis->setText(Hlavicka);
    if (KamJdu->currentIndex() < 0)
        setDestination(KamTiskarna);
    const int kam = KamJdu->currentIndex();
    // A path chosen for a file or PDF survives from the previous showing, so the user is not asked
    // again. For other destinations a leftover path and overwrite mark are removed.
    if (kam != KamSoubor && kam != KamPdf) {
        Prepsat->setChecked(false);
        TXTSoubor->clear();
    }
    if (kam == KamSchranka) {
        TXTSoubor->setText(ClipboardName);
        // The clipboard goes through a fixed file name, so overwriting is switched on without
        // showing the box.
        Prepsat->setChecked(true);
    }
    Prepsat->setVisible(kam == KamSoubor);
    // The one instance keeps its members between showings. Without this reset, closing the window
    // without a button would repeat the previous decision.
    Dal = Tisknout = Ukazka = false;
    TXTPredloha->setText(QFileInfo(Ses().Settings.TiskSoubor).fileName());
}

void TPredTiskem::FormClose(TCloseAction&)
{
    // Stores the margins into the session, where Volby reads them, before the remembered choices
    // are saved.
    FormDeactivate();
    saveRemembered();
}

// Text that is not a number leaves the setting as it was. The session is updated before the test
// of the settings file, so the new margins count for this print even if they can't be written.
void TPredTiskem::FormDeactivate()
{
    Ses().Settings.Mezera = ztext::strToFloatDef(Mezera->text(), Ses().Settings.Mezera);
    Ses().Settings.OkrajX = ztext::strToFloatDef(OkrajX->text(), Ses().Settings.OkrajX);
    Ses().Settings.OkrajY = ztext::strToFloatDef(OkrajY->text(), Ses().Settings.OkrajY);
    Ses().Settings.DolniO = ztext::strToFloatDef(DolniO->text(), Ses().Settings.DolniO);
    Ses().Settings.PravyO = ztext::strToFloatDef(PravyO->text(), Ses().Settings.PravyO);
    Ses().Settings.ZarovnaniStranky = CBZarovnani->currentIndex();
    // The print keys of the settings file, kept as the settings writer keeps them.
    if (Ses().Folders.ConfigFile.isEmpty() || !QFileInfo(Ses().Folders.ConfigFile).absoluteDir().exists())
        return;
    IniFile ini(Ses().Folders.ConfigFile);
    const QString tisk = QStringLiteral("Tisk");
    // The file holds whole tenths of a centimetre: 1.5 cm is written as 15. Rounding instead of a
    // plain cast keeps a product just below 15 from becoming 14.
    auto tenths = [](double v) { return static_cast<int>(ztext::delphiRound(v * 10)); };
    ini.writeInteger(tisk, QStringLiteral("Okraj X"), tenths(Ses().Settings.OkrajX));
    ini.writeInteger(tisk, QStringLiteral("PravyO"), tenths(Ses().Settings.PravyO));
    ini.writeInteger(tisk, QStringLiteral("DolniO"), tenths(Ses().Settings.DolniO));
    ini.writeInteger(tisk, QStringLiteral("Okraj Y"), tenths(Ses().Settings.OkrajY));
    ini.writeInteger(tisk, QStringLiteral("Mezera mezi radky"), tenths(Ses().Settings.Mezera));
    ini.writeInteger(tisk, QStringLiteral("Zarovnani stranky"), Ses().Settings.ZarovnaniStranky);
    ini.save();
}

void TPredTiskem::BitBtn1Click()
{
    PrinterSetupDialog(SystemPrinter());
}

void TPredTiskem::BitBtn2Click()
{
    int kam = KamJdu->currentIndex();
    if (kam == KamTiskarna && !PrinterDevice().available()) {
        // Without a printer the print would go nowhere: offer a PDF file instead.
        if (MessageDlg(QStringLiteral("Není nainstalována žádná tiskárna. Tisknout do souboru PDF?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        setDestination(KamPdf);
        // setDestination bypasses KamJduChange, so the label is cleared here; the empty label
        // makes the test below ask for a PDF name.
        TXTSoubor->clear();
        kam = KamPdf;
    }
    // Asks for a name only if none was chosen yet. Cancelling returns before the flags are touched
    // and leaves the dialog open.
    if ((kam == KamSoubor || kam == KamPdf) && TXTSoubor->text().isEmpty() && !chooseOutputFile(kam))
        return;
    Tisknout = true;
    Ukazka = false;
    Close();
}

void TPredTiskem::BitBtn3Click()
{
    Tisknout = false;
    Close();
}

// Unlike BitBtn2Click it sets Dal as well as Tisknout, and it asks for no output file, because
// Ukazka marks the run as a preview.
void TPredTiskem::BitBtn4Click()
{
    Dal = true;
    Tisknout = true;
    // A job may not exist yet. If one does, the preview starts at page 1 rather than at the page
    // wanted last.
    if (CurrentPrintJob)
        CurrentPrintJob->ChciStranu = 1;
    Ukazka = true;
    Close();
}

void TPredTiskem::BitBtn5Click()
{
    // The template as it would print: columns without a saved format show their defaults.
    TTiskKomplet& editor = FormatEditor();
    editor.MamTady = TTisk::TemplateWithDefaults(MamCo);
    editor.Inicializuj(MamCo.Nazev, false);
    editor.ShowModal();
}

void TPredTiskem::BitBtn6Click()
{
    const QString chosen = OpenFileDialog(QStringLiteral("Formaty druku"), konfigFolder(),
                                          QStringLiteral("Formaty druku|*.tsk"));
    if (chosen.isEmpty())
        return;
    QFileInfo info(chosen);
    QString name = info.fileName();
    // A name typed without a suffix gets one: "faktura" becomes "faktura.tsk", both in the setting
    // and as the copy's name.
    if (info.suffix().isEmpty())
        name += QStringLiteral(".tsk");
    // Only the name is kept, so a file from elsewhere is copied next to the others.
    const QString target = ztext::joinPath(konfigFolder(), name);
    // Copies only an existing file that is not already the target, and only while the target name
    // is free, so a template in the folder is not overwritten.
    if (info.exists() && QFileInfo(target).absoluteFilePath() != info.absoluteFilePath()
        && !QFileInfo::exists(target)) {
        // QFile::copy does not create folders, so the target folder must exist first.
        QDir().mkpath(konfigFolder());
        QFile::copy(chosen, target);
    }
    Ses().Settings.TiskSoubor = name;
    TXTPredloha->setText(name);
    FormatEditor().Inicializuj(MamCo.Nazev, true);
}

// Returns false on cancel and leaves TXTSoubor unchanged; callers use this to stay in the dialog
// or to go back to the printer.
bool TPredTiskem::chooseOutputFile(int kam)
{
    const bool pdf = kam == KamPdf;
    QString folder = QFileInfo(TXTSoubor->text()).absolutePath();
    // Without a real path the dialog starts in the data folder; otherwise it starts beside the
    // file chosen last.
    if (TXTSoubor->text().isEmpty() || TXTSoubor->text() == ClipboardName)
        folder = Ses().Folders.Data;
    QString f = SaveFileDialog(pdf ? QStringLiteral("PDF") : QStringLiteral("TXT pliky"), folder,
                               pdf ? QStringLiteral("PDF|*.pdf") : QStringLiteral("TXT pliky|*.txt"));
    if (f.isEmpty())
        return false;
    // A name with a suffix is taken as typed; "vypis" becomes "vypis.pdf" or "vypis.txt".
    if (QFileInfo(f).suffix().isEmpty())
        f += pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    TXTSoubor->setText(f);
    return true;
}

void TPredTiskem::KamJduChange(int index)
{
    // Set while code, not the user, changes the selection.
    if (changingDestination_)
        return;
    if (index == KamSoubor || index == KamPdf) {
        Prepsat->setVisible(index == KamSoubor);
        // Cleared first, so a text file's path is not carried over to PDF or the other way round.
        TXTSoubor->clear();
        if (!chooseOutputFile(index)) {
            // On cancel the printer is selected, and index is changed too, so that the shared
            // steps below reset the overwrite box and the label.
            setDestination(KamTiskarna);
            index = KamTiskarna;
        } else {
            return;
        }
    }
    Prepsat->setChecked(false);
    Prepsat->hide();
    TXTSoubor->clear();
    if (index == KamSchranka) {
        TXTSoubor->setText(ClipboardName);
        Prepsat->setChecked(true);
    }
}

void TPredTiskem::TXTSouborDblClick()
{
    const int kam = KamJdu->currentIndex();
    // For the printer and the clipboard there is no file to choose, so the double click has no
    // effect. Cancelling keeps the old path.
    if (kam == KamSoubor || kam == KamPdf)
        chooseOutputFile(kam);
}

bool TPredTiskem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TXTSoubor && event->type() == QEvent::MouseButtonDblClick) {
        TXTSouborDblClick();
        // True ends the handling of the double click; other events go on to TForm.
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TPredTiskem::SloupceClick()
{
    NSloupcu->setEnabled(CBVicSloupcu->isChecked());
}

void TPredTiskem::ENadpisChange(const QString& text)
{
    // Keeps Hlavicka in step with typing, so Volby returns the edited title.
    Hlavicka = text;
}

// Made on first use, without a parent, and kept afterwards. Selections such as the check boxes
// therefore carry over from one print command to the next.
TPredTiskem& PrintDialog()
{
    if (!PredTiskem)
        PredTiskem = new TPredTiskem;
    return *PredTiskem;
}
