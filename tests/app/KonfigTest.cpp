/*
 * Tests the configuration dialog against the Session's records and the INI file. The dialog copies
 * the records into its controls at activation, so a test sets the Session first and then calls
 * otevri. Edits fall into three groups that the tests keep apart: some are stored at once, some
 * when the dialog closes in any way, and some only by "OK". Controls are reached by name through
 * c, and okno is a QPointer, so it turns null once the dialog is really deleted.
 */
#include "app/Konfig.h"
#include "support/TestPictures.h"

#include "HlavniOkno.h"
#include "ui/common/EditNew.h"
#include "ui/FormRegistry.h"
#include "platform/ini/IniFile.h"
#include "ui/shell/Okna.h"
#include "app/Aplikace.h"
#include "store/Session.h"

#include <QApplication>
#include <QToolButton>
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <set>

namespace {

class KonfigTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        RegisterKonfiguraceForm();
    }
    void TearDown() override
    {
        // Covers tests that leave the dialog open; after a close the pointer is null and the
        // delete does nothing. The dialog goes before the base class destroys the main window.
        delete okno.data();
        RegisterFormFactory(KonfiguraceFormNumber, {});
        // The "OK" test sets this pause to 30000, and it is kept outside the Session, so the
        // folder fixture does not restore it.
        SetHintHidePause(0);
        HlavniOknoTest::TearDown();
    }
    // The dialog as the main window opens it, loaded as at its activation.
    TKonfigurace* otevri()
    {
        okno = UkazKonfiguraci();
        // Called by hand so that loading does not depend on the platform activating the window.
        okno->FormActivate();
        return okno;
    }
    // Needs an open dialog, as okno is used without a check.
    template <class T> T* c(const char* name) { return okno->ovladac<T>(name); }
    void zavri()
    {
        okno->close();
        // Closing only schedules the deletion. No event loop runs here, so the deferred delete is
        // delivered by hand; without it okno would stay set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    QPointer<TKonfigurace> okno;
};

TEST_F(KonfigTest, EveryPageAndControlIsThereWithItsCaption)
{
    otevri();
    EXPECT_EQ(okno->objectName(), QStringLiteral("Konfigurace"));
    EXPECT_EQ(okno->Caption(), QStringLiteral("Konfiguracja"));
    EXPECT_TRUE(FormularVytvoren(KonfiguraceFormNumber));
    QStringList strany;
    for (int i = 0; i < okno->PageControl1->count(); ++i)
        strany << okno->PageControl1->tabText(i);
    EXPECT_EQ(strany, QStringList({"Aktualizacja", "Pokaż", "Następne", "Różne", "Kolory", "Kolory 2",
                                   "Zakłady online", "Update"}));
    EXPECT_EQ(okno->PageControl1->currentWidget(), okno->TabAktualizace);
    EXPECT_EQ(okno->BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_EQ(okno->BitBtn2->text(), QStringLiteral("Pomoc"));
    EXPECT_EQ(okno->Button2->text(), QStringLiteral("Standard"));
    for (const TVazbaKonfigurace& v : VazbyKonfigurace()) {
        QWidget* w = c<QWidget>(v.jmeno);
        ASSERT_NE(w, nullptr) << v.jmeno;
        // A control inside a hidden group need not be hidden itself, so its parent is asked too.
        EXPECT_EQ(w->isHidden() || w->parentWidget()->isHidden(), v.skryty) << v.jmeno;
    }
    for (const TBarvaKonfigurace& b : BarvyKonfigurace()) {
        for (const char* name : {b.tlacitkoTextu, b.tlacitkoPozadi}) {
            // A colour may have a button for the text only or for the background only; the other
            // name is then null.
            if (name) {
                EXPECT_NE(c<QPushButton>(name), nullptr) << name;
            }
        }
    }
    EXPECT_EQ(c<QCheckBox>("CBKursyZkracena")->text(), QStringLiteral("Kursy wgrywać tylko ze skróconej aktualizacji"));
    EXPECT_EQ(c<QGroupBox>("Kurzy")->title(), QStringLiteral("Pokaż kurs"));
    EXPECT_EQ(okno->Button1->text(), QStringLiteral("Hasło do programu"));
    okno->PageControl1->setCurrentIndex(4);
    okno->resize(700, 900);
    okno->grab().save(TestPicture(QStringLiteral("konfig_kolory.png")));
}

// A backslash in a caption means that an escape sequence was carried over as plain characters.
// Check boxes and radio buttons are searched too, being QAbstractButton.
TEST_F(KonfigTest, NoCaptionShowsAnEscapeOfItsSource)
{
    otevri();
    for (QAbstractButton* b : okno->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->text().contains(QLatin1Char('\\'))) << b->objectName().toStdString() << " "
                                                            << b->text().toStdString();
    for (QLabel* l : okno->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QLatin1Char('\\'))) << l->text().toStdString();
    EXPECT_EQ(c<QCheckBox>("TeckaPredKursem")->text(),
              QStringLiteral("Pokaż „kropkę” przed kursem, jeżeli śą wypisane i następne zakłady do spotkania"));
}

// Compares addresses, not values: the fields behind the keys of the configuration file are
// collected in a set, and each field the dialog edits must be among them. A control bound to any
// other field would lose its value at the next start.
TEST_F(KonfigTest, EveryEditedFieldIsOneTheConfigurationFileKeeps)
{
    TStavUvodu stav;
    TCileNastaveni cile{Ses(), Ses().Settings, Ses().Colours, Ses().ResultColours, stav};
    std::set<const void*> ulozene;
    for (const TKlicNastaveni& k : KliceNastaveni()) {
        // A key without a target function has no field whose address could be collected.
        if (!k.cil)
            continue;
        const TOdkazNastaveni o = k.cil(cile);
        // A reference holds a pointer to one of several field types; the first one that is not
        // null is taken as the field's address.
        ulozene.insert(o.b ? static_cast<const void*>(o.b) : o.i ? static_cast<const void*>(o.i)
                                                                 : static_cast<const void*>(o.s));
    }
    auto pointer = [](const TOdkazNastaveni& o) {
        return o.b ? static_cast<const void*>(o.b) : o.i ? static_cast<const void*>(o.i) : static_cast<const void*>(o.s);
    };
    // Both tables must point into the same Session, otherwise equal fields would have different
    // addresses.
    TCileNastaveni dialog = CileKonfigurace();
    for (const TVazbaKonfigurace& v : VazbyKonfigurace())
        EXPECT_TRUE(ulozene.count(pointer(v.pole(dialog)))) << v.jmeno;
    for (const TBarvaKonfigurace& b : BarvyKonfigurace()) {
        if (b.text) {
            EXPECT_TRUE(ulozene.count(pointer(b.text(dialog)))) << b.tlacitkoTextu;
        }
        if (b.pozadi) {
            EXPECT_TRUE(ulozene.count(pointer(b.pozadi(dialog)))) << b.tlacitkoPozadi;
        }
    }
}

TEST_F(KonfigTest, LoadingShowsTheRecordsWithTheirSpecialCases)
{
    // Shown inverted: false here ticks CBKursyZkracena. AktKursIUOd on the next line is inverted
    // in the same way and leaves NeAktOdeh clear.
    Ses().Settings.NacitatKursy = false;
    Ses().Settings.AktKursIUOd = true;
    Ses().Settings.K110 = false;
    // Stored in tenths, so 35 appears as 3.5.
    Ses().Settings.CekejJak = 35;
    Ses().Settings.KontrolovatWEB = true;
    // Loading does not show this false: it ticks the box and sets the record to true as well, and
    // both are checked below.
    Ses().Settings.TabTipovat = false;
    // The first two values are not the only ones accepted from the record: 7 must still end with a
    // radio button chosen, here CBSynotTip.
    Ses().Settings.LiveTiket = 7;
    Ses().Settings.PavoukSirka = 120;
    Ses().Settings.FData = QStringLiteral("d.m.");
    Ses().Settings.ZmenaOdecet = true;
    // False has a radio button of its own, PorovnatKeStavu, so the pair never stands without a
    // choice.
    Ses().Settings.PorovnatKPuvodnimu = false;
    Ses().Settings.KMesicu = 6;
    ztext::setDecimalSeparator(QLatin1Char('.'));
    otevri();
    EXPECT_TRUE(c<QCheckBox>("CBKursyZkracena")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("NeAktOdeh")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("Kurzy1")->isChecked());
    EXPECT_DOUBLE_EQ(c<QDoubleSpinBox>("ICekej")->value(), 3.5);
    EXPECT_TRUE(c<QWidget>("WEBMinut")->isEnabled());
    EXPECT_TRUE(c<QCheckBox>("TabTip")->isChecked());
    EXPECT_TRUE(Ses().Settings.TabTipovat);
    EXPECT_TRUE(c<QRadioButton>("CBSynotTip")->isChecked());
    EXPECT_EQ(c<TEditN>("PavSirka")->text(), QStringLiteral("120"));
    EXPECT_EQ(c<QLineEdit>("EDat")->text(), QStringLiteral("d.m."));
    EXPECT_TRUE(c<QRadioButton>("ZmenaOdecet")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("PorovnatKeStavu")->isChecked());
    EXPECT_EQ(c<QSpinBox>("KMesicu")->value(), 6);
    EXPECT_EQ(okno->Oddel->text(), QStringLiteral("."));
    EXPECT_EQ(okno->Adresar->text(), QDir::toNativeSeparators(Ses().Folders.Data));
    EXPECT_TRUE(okno->VPamet->text().startsWith(QStringLiteral("\"Rychlá\" paměť: ")));
    EXPECT_TRUE(okno->VPamet->text().endsWith(QStringLiteral(" MB")));
    EXPECT_TRUE(responder.messageTexts().isEmpty());  // filling the separator is no change
}

TEST_F(KonfigTest, ModeOfTheWebAccessPicksItsRadioButton)
{
    // An unknown mode such as 999 falls back to RezimA, the button that 101 picks.
    for (auto [rezim, tlacitko] : {std::pair{104, "RezimC"}, {999, "RezimA"}, {101, "RezimA"}, {105, "RezimD"}}) {
        Ses().Settings.RezimAkt = rezim;
        otevri();
        EXPECT_TRUE(c<QRadioButton>(tlacitko)->isChecked()) << rezim;
        // Deleted at once, so that the next pass builds a new dialog and no earlier choice
        // remains.
        delete okno.data();
    }
    // The user's choice is stored at once.
    Ses().Settings.RezimAkt = 101;
    otevri();
    c<QRadioButton>("RezimE")->setChecked(true);
    EXPECT_EQ(Ses().Settings.RezimAkt, 105);
}

TEST_F(KonfigTest, OkEditsAreDroppedByAnotherActivationAndAppliedByOk)
{
    Ses().Settings.TimeHint = 5;
    otevri();
    c<QSpinBox>("TimeHint")->setValue(30);
    EXPECT_EQ(Ses().Settings.TimeHint, 5);
    // Activation loads the records again, so the 30 typed above gives way to the stored 5.
    okno->FormActivate();  // another window was active in between
    EXPECT_EQ(c<QSpinBox>("TimeHint")->value(), 5);
    EXPECT_EQ(Ses().Settings.TimeHint, 5);

    c<QSpinBox>("TimeHint")->setValue(30);
    // Goes back to tenths on "OK": 0.7 is stored as 7, in the record and in the file.
    c<QDoubleSpinBox>("ICekej")->setValue(0.7);
    c<QCheckBox>("CBKursyZkracena")->setChecked(true);  // at once, inverted
    EXPECT_FALSE(Ses().Settings.NacitatKursy);
    c<QRadioButton>("KombPismeno")->setChecked(true);
    okno->BitBtn1->click();
    // The click closes the dialog but its deletion is deferred; it has to be delivered before okno
    // can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(okno);
    EXPECT_FALSE(FormularVytvoren(KonfiguraceFormNumber));
    EXPECT_EQ(Ses().Settings.TimeHint, 30);
    // The setting is in seconds and the pause in milliseconds, so 30 becomes 30000.
    EXPECT_EQ(HintHidePause(), 30000);
    EXPECT_EQ(Ses().Settings.CekejJak, 7);
    EXPECT_TRUE(Ses().Settings.UkazKombPismeno);
    EXPECT_EQ(IniFile(Ses().Folders.ConfigFile).readInteger(QStringLiteral("Zondal"), QStringLiteral("Cekej")), 7);
}

TEST_F(KonfigTest, ClosingByTheTitleBarAppliesTheCloseEditsAndWritesTheFile)
{
    Ses().Settings.TikZobr = 21;
    Ses().Settings.TakeVyhra = false;
    Ses().Settings.PavoukVyska = 15;
    otevri();
    c<QSpinBox>("Tikety")->setValue(60);
    // The counterpart to the other edits: closing without "OK" drops this one, so TakeVyhra stays
    // false and the file gets 0.
    c<QCheckBox>("CBIVyhra")->setChecked(true);
    c<TEditN>("PavVyska")->setText(QStringLiteral("18"));
    c<QSpinBox>("NKol")->setValue(4);
    // Nothing is stored while the dialog is open; the 60 arrives only with the close below.
    EXPECT_EQ(Ses().Settings.TikZobr, 21);
    zavri();
    EXPECT_FALSE(okno);
    EXPECT_EQ(Ses().Settings.TikZobr, 60);
    EXPECT_EQ(Ses().Settings.PavoukVyska, 18);
    EXPECT_EQ(Ses().Settings.NeKol, 4);
    EXPECT_FALSE(Ses().Settings.TakeVyhra);
    IniFile ini(Ses().Folders.ConfigFile);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Tikety"), QStringLiteral("Zobraz")), 60);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zondal"), QStringLiteral("TakeVyhra")), 0);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zondal"), QStringLiteral("Ukonceni")), 1);
}

TEST_F(KonfigTest, ColourButtonsStoreTheConfirmedColourAtOnce)
{
    Ses().Colours.TextMistra = RGB(255, 0, 0);
    otevri();
    responder.expectColor(QColor(200, 10, 10));
    c<QPushButton>("TM")->click();
    // Colours are stored with red in the lowest byte: 200 + 10 * 256 + 10 * 65536 = 658120.
    EXPECT_EQ(Ses().Colours.TextMistra, 658120);
    auto* vzor = okno->findChild<QLabel*>(QStringLiteral("LTM"));
    ASSERT_NE(vzor, nullptr);
    EXPECT_EQ(vzor->palette().color(QPalette::WindowText), QColor(200, 10, 10));

    // The false makes the responder cancel the colour dialog, and the colour stored before must
    // remain.
    responder.expectColor(QColor(1, 2, 3), false);
    c<QPushButton>("TM")->click();
    EXPECT_EQ(Ses().Colours.TextMistra, 658120);

    // A result colour of the cross table, and a system colour offered as it looks.
    Ses().ResultColours.PozVD = clWindow;
    responder.expectColor(QColor(0, 0, 255));
    c<QPushButton>("VD1")->click();
    EXPECT_EQ(Ses().ResultColours.PozVD, RGB(0, 0, 255));

    responder.expectFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    c<QPushButton>("SpeedButton1")->click();
    EXPECT_EQ(Ses().Settings.FontTabulky.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Ses().Settings.FontTabulky.Size, 11);
    // The sample label takes the new font at once, as the record does.
    EXPECT_EQ(okno->VzorTabulky->font().pointSize(), 11);
    // A cancelled font dialog must leave the record alone.
    responder.expectFont(QFont(QStringLiteral("Other")), false);
    c<QPushButton>("SpeedButton31")->click();
    EXPECT_NE(Ses().Settings.FontNormal.Name, QStringLiteral("Other"));
}

TEST_F(KonfigTest, StandardDeletesTheThreeFilesFromTheirFoldersAndLoadsDefaults)
{
    QTemporaryDir data;
    // Moves the data folder away from the program folder; with both in one place the test could
    // not tell which of them each file belongs to.
    Ses().Folders.SetDataFolder(data.path());
    // Writes the configuration file, so that all three files exist when the question is refused.
    uvod->UlozINI();
    const QStringList soubory = SouboryStandardu();
    ASSERT_EQ(soubory.size(), 3);
    EXPECT_EQ(soubory[0], Ses().Folders.ConfigFile);
    EXPECT_EQ(soubory[1], dir.path() + QStringLiteral("/Zondal_Settings.ini"));
    EXPECT_EQ(soubory[2], data.path() + QStringLiteral("/Zondal_Columns.ini"));
    touch(soubory[1]);
    touch(soubory[2]);
    touch(data.path() + QStringLiteral("/Zondal_Settings.ini"));  // not the program folder's: kept

    // Any value other than the default 10 would do; it shows whether the defaults were loaded.
    Ses().Settings.TimeHint = 77;
    otevri();
    // A refusal must change nothing, neither the files nor the record.
    responder.expectMessage(QStringLiteral("Opravdu chcete změnit konfiguraci na standardní ?"), mrNo);
    okno->Button2->click();
    for (const QString& s : soubory)
        EXPECT_TRUE(QFile::exists(s)) << s.toStdString();
    EXPECT_EQ(Ses().Settings.TimeHint, 77);

    responder.expectMessage(QStringLiteral("Opravdu chcete změnit konfiguraci na standardní ?"), mrOk);
    okno->Button2->click();
    EXPECT_FALSE(QFile::exists(soubory[1]));
    EXPECT_FALSE(QFile::exists(soubory[2]));
    EXPECT_TRUE(QFile::exists(data.path() + QStringLiteral("/Zondal_Settings.ini")));
    EXPECT_EQ(Ses().Settings.TimeHint, 10);
    // The control is checked besides the record, because the open dialog has to be filled again
    // after the defaults are loaded.
    EXPECT_EQ(c<QSpinBox>("TimeHint")->value(), 10);

    // Files already missing are skipped.
    responder.expectMessage(QStringLiteral("standardní"), mrOk);
    okno->Button2->click();
    EXPECT_EQ(Ses().Settings.TimeHint, 10);
}

TEST_F(KonfigTest, SeparatorTakesTheFirstCharacterAndAsksForARestart)
{
    otevri();
    const QString restart = QStringLiteral("Aby byl nový oddělovač funkční, je třeba restartovat program.");
    responder.expectMessage(restart);
    // An empty field still brings the message, but there is no first character to take, so the
    // comma stays.
    okno->Oddel->clear();
    EXPECT_EQ(ztext::decimalSeparator(), QLatin1Char(','));
    responder.expectMessage(restart);
    okno->Oddel->setText(QStringLiteral("."));
    EXPECT_EQ(ztext::decimalSeparator(), QLatin1Char('.'));
    responder.expectMessage(restart);
    // Only the ";" of ";x" is used.
    okno->Oddel->setText(QStringLiteral(";x"));
    EXPECT_EQ(ztext::decimalSeparator(), QLatin1Char(';'));
}

TEST_F(KonfigTest, WebCheckSwitchSetsTheMainWindowsStateAndNextCheck)
{
    Ses().Settings.KontrolovatWEB = false;
    // In minutes: the next check is expected one minute from now, which is 1/1440 in the day units
    // of LimitAktualizace.
    Ses().Settings.AktZjistovani = 1;
    otevri();
    EXPECT_FALSE(c<QWidget>("WEBMinut")->isEnabled());
    c<QCheckBox>("WEBZjistovat")->setChecked(true);
    EXPECT_TRUE(Ses().Settings.KontrolovatWEB);
    EXPECT_TRUE(c<QWidget>("WEBMinut")->isEnabled());
    EXPECT_TRUE(uvod->MOnline->isChecked());
    EXPECT_EQ(uvod->BOnlineOffline->text(), QStringLiteral("Online"));
    EXPECT_TRUE(uvod->SledujuLimitAktualizace);
    // The tolerance of 1e-6 day is a little under a tenth of a second.
    EXPECT_NEAR(uvod->LimitAktualizace, Now() + 1.0 / 1440, 1e-6);
    c<QCheckBox>("WEBZjistovat")->setChecked(false);
    EXPECT_TRUE(uvod->MOffline->isChecked());
    EXPECT_EQ(uvod->BOnlineOffline->text(), QStringLiteral("Offline"));
    // Switching off also ends the watch on the time limit, not just the online mark in the main
    // window.
    EXPECT_FALSE(uvod->SledujuLimitAktualizace);
}

TEST_F(KonfigTest, PhoneBrowserAndPassword)
{
    otevri();
    // The responder stands in for the user here: it types the number and confirms, and the main
    // window must then show the same number.
    responder.expectInput(QStringLiteral("+420777123456"), true, QStringLiteral("Synot Tipu"));
    responder.expectMessage(QStringLiteral("Bylo nastaveno číslo: +420777123456"));
    okno->Button4->click();
    EXPECT_EQ(uvod->TlfTeletip->text(), QStringLiteral("+420777123456"));

    // Only a file that can be run becomes the browser, stored by "OK".
    const QString text = dir.path() + QStringLiteral("/readme.txt");
    touch(text);
    const QString program = dir.path() + QStringLiteral("/prohlizec");
    touch(program);
    // The execute permission is what sets this file apart from readme.txt, which was refused.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    responder.expectOpenFile(text).expectMessage(QStringLiteral("není spustitelný program"));
    okno->Prohlizec->click();
    EXPECT_TRUE(okno->Prohlizec->text().isEmpty());
    responder.expectOpenFile(program);
    okno->Prohlizec->click();
    EXPECT_EQ(okno->Prohlizec->text(), program);
    // The choice is so far only in the dialog; the click on "OK" stores it.
    EXPECT_TRUE(Ses().Settings.JakyProhlizec.isEmpty());
    okno->BitBtn1->click();
    EXPECT_EQ(Ses().Settings.JakyProhlizec, program);
}

// As on a desktop, the browser's file dialog takes the activation and gives it back when it
// closes: the chosen browser and the other edits stay until "OK". Coming from another window
// of the program loads the dialog again.
TEST_F(KonfigTest, EditsStayWhenADialogGivesTheActivationBack)
{
    Ses().Settings.TimeHint = 5;
    responder.desktopActivation();
    otevri();
    okno->activateWindow();
    QCoreApplication::processEvents();
    // Stops the test if the platform gave no activation, since the checks below would then prove
    // nothing.
    ASSERT_EQ(QApplication::activeWindow(), okno.data());
    c<QSpinBox>("TimeHint")->setValue(30);
    const QString program = dir.path() + QStringLiteral("/prohlizec");
    touch(program);
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    responder.expectOpenFile(program);
    okno->Prohlizec->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), okno.data());
    EXPECT_EQ(okno->Prohlizec->text(), program);
    EXPECT_EQ(c<QSpinBox>("TimeHint")->value(), 30);

    // A window of the program itself, unlike the file dialog above: coming back from it loads the
    // records, so the browser is empty and TimeHint is 5 again.
    TForm jine;
    jine.show();
    jine.activateWindow();
    QCoreApplication::processEvents();
    jine.hide();
    okno->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(okno->Prohlizec->text().isEmpty());
    EXPECT_EQ(c<QSpinBox>("TimeHint")->value(), 5);
}

TEST_F(KonfigTest, UpdateWindowsOpenItOnTheUpdatePage)
{
    uvod->LMDButton3->click();  // the main window's "Konfiguracja"
    // The main window opened the dialog itself, so it is looked up by its number. Keeping it in
    // okno also lets TearDown delete it.
    okno = ExistingFormAs<TKonfigurace>(KonfiguraceFormNumber);
    ASSERT_TRUE(okno);
    EXPECT_TRUE(okno->isVisible());
    okno->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(UkazKonfiguraci(), okno.data());  // the open dialog only comes to the front
    EXPECT_EQ(okno->PageControl1->currentIndex(), 3);
    // With true the call also turns the open dialog to its first page, the one for updates.
    UkazKonfiguraci(true);
    EXPECT_EQ(okno->PageControl1->currentIndex(), 0);
}

}  // namespace

namespace {

TEST_F(KonfigTest, WindowListSwitchShowsOrClosesTheBar)
{
    Ses().Settings.ListaMuzu = true;
    Ses().Settings.ListaSchovavat = false;
    TSeznamOken bar;
    bar.show();
    otevri();
    // Acts at once, without "OK": the bar is closed, disabled and set to hide itself.
    c<QCheckBox>("Lista")->setChecked(false);
    EXPECT_FALSE(Ses().Settings.ListaMuzu);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_TRUE(bar.AutoHide());
    EXPECT_FALSE(Ses().Settings.ListaSchovavat);  // the user's choice is kept

    // Turning the bar on again takes the hiding from ListaSchovavat. That is why the record had to
    // stay false while the bar itself was set to hide.
    c<QCheckBox>("Lista")->setChecked(true);
    EXPECT_TRUE(Ses().Settings.ListaMuzu);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_FALSE(bar.AutoHide());
}

}  // namespace

// The dialog loads the settings of the Session current when it opens, also after another
// Session was current the first time it opened.
TEST_F(KonfigTest, ItLoadsTheSettingsOfTheCurrentSession)
{
    Session& prvni = Ses();
    prvni.Settings.OprVysl = false;
    otevri();
    EXPECT_FALSE(c<QCheckBox>("OprVysl")->isChecked());
    zavri();
    {
        Session druha;
        // Shares the folders with the first Session, so the two differ only in the setting under
        // test.
        druha.Folders = prvni.Folders;
        druha.Settings = prvni.Settings;
        druha.Settings.OprVysl = true;
        druha.MakeCurrent();
        otevri();
        EXPECT_TRUE(c<QCheckBox>("OprVysl")->isChecked());
        // Closed while druha is still current and alive, because closing stores edits and writes
        // the file.
        zavri();
        // The first Session has to be current again before druha is destroyed at the end of this
        // block.
        prvni.MakeCurrent();
    }
    // Opened a third time to show that the dialog keeps no reference to the Session that has gone.
    otevri();
    EXPECT_FALSE(c<QCheckBox>("OprVysl")->isChecked());
}
