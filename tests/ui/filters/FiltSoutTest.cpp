// The filter statistics window, its archive list and the filter groups window.
#include "ui/filters/FiltSout.h"
#include "ui/filters/SkupFiltr.h"

#include "domain/filters/FiltrStatistiky.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalResults.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/common/PrintSupport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The window belongs to the form registry and okno is a plain pointer to it. TearDown deletes it
// through its form number, after which okno must not be used.
class FiltSoutTest : public DataTest {
protected:
    TFFiltSout* okno = nullptr;
    int kod = 0;
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterFiltSout();
        kod = data->VratKodFiltru(QStringLiteral("A.flt"));
        // Two teams at home, two away; percentages P10 differ.
        tym(10, QStringLiteral("Alfa"), 1, 30);
        // Kind 1 is home and 2 is away. The percentages do not follow the alphabet, so an order by
        // name and an order by P10 give different results.
        tym(11, QStringLiteral("Beta"), 1, 70);
        tym(12, QStringLiteral("Gama"), 2, 40);
        tym(13, QStringLiteral("Delta"), 2, 90);
        tym(14, QStringLiteral("Epsilon"), 2, 65);
        db().exec(QStringLiteral("INSERT INTO TipySout (Filtr, Soutez, TXT, T1, T0, T2, P1, P10, P0, P02, P2) "
                                 "VALUES (?, 5, 'Liga A', 1, 1, 2, 25, 50, 25, 75, 50)"),
                  {kod});
        okno = EnsureFormAs<TFFiltSout>(FFiltSoutFormNumber);
        // The code selects the rows and the name goes into the title. Setting the fields alone
        // loads nothing; UdelejSQL has to follow.
        okno->KodF = kod;
        okno->TXTF = QStringLiteral("A.flt");
    }
    void TearDown() override
    {
        // The archive window is opened by one test alone; for the others ExistingForm gives null,
        // and deleting null does nothing. Clearing the marks and factories lets SetUp register
        // anew.
        for (int n : {FFiltSoutFormNumber, ArchivFiltruFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
            RegisterFormFactory(n, {});
        }
        DataTest::TearDown();
    }
    void tym(int kodTymu, const QString& txt, int domaci, double p10)
    {
        db().exec(QStringLiteral("INSERT INTO TipyTymy (Filtr, KodTymu, Domaci, TXT, T1, T0, T2, P10) "
                                 "VALUES (?, ?, ?, ?, 1, 0, 0, ?)"),
                  {kod, kodTymu, domaci, txt, p10});
    }
    // Reads the window's own query, so the result has its real order and selection. The query is
    // left standing behind its last row.
    QStringList radky()
    {
        QStringList t;
        zdb::Query& q = okno->QFiltSout();
        for (q.first(); !q.eof(); q.next())
            t << q.field("TXT").asString();
        return t;
    }
};

}  // namespace

TEST_F(FiltSoutTest, ShowsTheChosenKindInTheChosenOrder)
{
    okno->Show();
    okno->UdelejSQL();
    EXPECT_EQ(okno->Caption(), QStringLiteral("Statistika filtru A.flt"));
    EXPECT_EQ(okno->Zobrazit->currentIndex(), 0);
    EXPECT_EQ(radky(), QStringList{"Liga A"});
    EXPECT_EQ(okno->Mrizka->recordCount(), 1);
    okno->Zobrazit->setCurrentIndex(2);
    // The order is descending: 90, 65, 40 gives Delta, Epsilon, Gama. The away teams were inserted
    // as Gama, Delta, Epsilon, so neither insertion order nor alphabet would pass.
    okno->RaditSkupina->button(5)->click();  // "% 10"
    EXPECT_EQ(radky(), (QStringList{"Delta", "Epsilon", "Gama"}));
    okno->Zobrazit->setCurrentIndex(1);
    // By P10 Beta with 70 would come before Alfa with 30, so this result proves the order by name.
    okno->RaditSkupina->button(0)->click();  // by name
    EXPECT_EQ(radky(), (QStringList{"Alfa", "Beta"}));
    // Another filter's rows never show.
    okno->KodF = kod + 1;
    okno->UdelejSQL();
    EXPECT_TRUE(radky().isEmpty());
}

TEST_F(FiltSoutTest, PrintsTheRowsOnThePrinter)
{
    FixedPrinter printer;
    // Directs the printing to the test printer, whose drawn texts can be searched afterwards.
    PrintEnvironment env(folder(), &printer);
    okno->Show();
    okno->UdelejSQL();
    DialogResponder r;
    // Runs while the preview is open and presses its button. EXPECT_NE does not stop the function,
    // so the pointer is tested again before use.
    r.expectModal([](QWidget* w) {
        auto* d = qobject_cast<TPredTiskem*>(w);
        EXPECT_NE(d, nullptr);
        if (d)
            d->BitBtn2->click();
        return 0;
    });
    okno->BDruk->click();
    EXPECT_NE(printer.find(QStringLiteral("Liga A")), nullptr);
    // 75 is the P02 value of Liga A, so the row's figures are printed too, with a percent sign
    // added.
    EXPECT_NE(printer.find(QStringLiteral("75%")), nullptr);
}

TEST_F(FiltSoutTest, ArchivingRenamesReplacesOnYesAndRefusesAFilterName)
{
    okno->Show();
    okno->UdelejSQL();
    {
        // Archiving gives the collected rows the new name and keeps their code. The window goes on
        // showing the same rows, now as the archive Jaro.
        DialogResponder r;
        r.expectInput(QStringLiteral("Jaro"));
        okno->BZapisat->click();
    }
    EXPECT_EQ(SeznamArchivu(db()), QStringList{"Jaro"});
    EXPECT_EQ(okno->TXTF, QStringLiteral("Jaro"));
    EXPECT_EQ(radky(), QStringList{"Liga A"});
    // The filter collects anew under a new code.
    const int novy = data->VratKodFiltru(QStringLiteral("A.flt"));
    // The name A.flt has become free through the archiving, so asking for it again creates a new
    // code. The old code now belongs to Jaro.
    EXPECT_NE(novy, kod);
    db().exec(QStringLiteral("INSERT INTO TipySout (Filtr, Soutez, TXT) VALUES (?, 6, 'Liga B')"), {novy});
    okno->KodF = novy;
    okno->TXTF = QStringLiteral("A.flt");
    okno->UdelejSQL();
    {
        // The name Jaro is taken by an archive, so the window asks first. After No, Jaro still has
        // the old code and nothing is replaced.
        DialogResponder r;
        r.expectInput(QStringLiteral("Jaro")).expectMessage(QStringLiteral("Má se přepsat ?"), mrNo);
        okno->BZapisat->click();
    }
    EXPECT_EQ(NajdiZaznamFiltru(db(), QStringLiteral("Jaro")).Kod, kod);
    {
        // After Yes, Jaro stands for the new code, and the rows of the old one are deleted from
        // TipySout, so Liga A is gone and Liga B shows.
        DialogResponder r;
        r.expectInput(QStringLiteral("Jaro")).expectMessage(QStringLiteral("Má se přepsat ?"), mrYes);
        okno->BZapisat->click();
    }
    EXPECT_EQ(NajdiZaznamFiltru(db(), QStringLiteral("Jaro")).Kod, novy);
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = ?"), {kod}), 0);
    EXPECT_EQ(radky(), QStringList{"Liga B"});
    // A filter's own name is no archive to replace.
    data->VratKodFiltru(QStringLiteral("B.flt"));
    {
        // Here a message replaces the question, so there is no way to agree to an overwrite. B.flt
        // remains in the table and is still no archive.
        DialogResponder r;
        r.expectInput(QStringLiteral("B.flt")).expectMessage(QStringLiteral("patří filtru"));
        okno->BZapisat->click();
    }
    EXPECT_TRUE(NajdiZaznamFiltru(db(), QStringLiteral("B.flt")).Nalezen);
    EXPECT_FALSE(NajdiZaznamFiltru(db(), QStringLiteral("B.flt")).Archiv);
}

TEST_F(FiltSoutTest, ArchiveListShowsAndDeletes)
{
    // Archived directly in the database before the list is opened, so the list must read it from
    // there.
    ArchivujFiltr(db(), QStringLiteral("A.flt"), QStringLiteral("Zima"));
    okno->BArchiv->click();
    auto* a = ExistingFormAs<TArchivFiltru>(ArchivFiltruFormNumber);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Seznam->count(), 1);
    // The single entry is already current when the window opens, which is why the buttons below
    // work without a selection.
    EXPECT_EQ(a->Seznam->currentItem()->text(), QStringLiteral("Zima"));
    a->BPokaz->click();
    EXPECT_EQ(okno->TXTF, QStringLiteral("Zima"));
    // The archive kept the code of the filter, so the window shows the same rows under the new
    // name.
    EXPECT_EQ(okno->KodF, kod);
    EXPECT_EQ(radky(), QStringList{"Liga A"});
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Opravdu chcete smazat archiv \"Zima\" ?"), mrYes);
        a->BUsun->click();
    }
    EXPECT_EQ(a->Seznam->count(), 0);
    EXPECT_FALSE(NajdiZaznamFiltru(db(), QStringLiteral("Zima")).Nalezen);
    // Deleting an archive takes its league and team rows along with its record, so no rows remain
    // under a code that nobody owns.
    EXPECT_EQ(count(QStringLiteral("TipySout"), QStringLiteral("Filtr = ?"), {kod}), 0);
    EXPECT_EQ(count(QStringLiteral("TipyTymy"), QStringLiteral("Filtr = ?"), {kod}), 0);
}

// ---- the filter groups ----

class SkupFiltrTest : public DataTest {
protected:
    std::unique_ptr<TFSkupFiltr> okno;
    QString dir;
    void SetUp() override
    {
        // The files must exist before the window is shown. Group G names the filter B and also X,
        // for which there is no file; group H is empty.
        DataTest::SetUp();
        dir = session().Folders.Filters;
        QDir().mkpath(dir);
        for (const char* n : {"A.flt", "B.flt", "C.flt"})
            soubor(QString::fromLatin1(n), "[Celkem]\r\n");
        soubor(QStringLiteral("G.skf"), "B\r\nX\r\n");
        soubor(QStringLiteral("H.skf"), "");
        okno = std::make_unique<TFSkupFiltr>();
    }
    // A failed ASSERT leaves just this helper, not the calling SetUp, but the test is still marked
    // as failed.
    void soubor(const QString& name, const QByteArray& obsah)
    {
        QFile f(dir + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    }
    static QStringList texty(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
};

TEST_F(SkupFiltrTest, MovingFiltersEnablesSavingWhichWritesTheNames)
{
    okno->Show();
    EXPECT_EQ(okno->CBSkupiny->currentText(), QStringLiteral("G"));
    // X is dropped because it has no filter file. That alone does not count as a change, so saving
    // stays disabled until a filter is moved.
    EXPECT_EQ(texty(okno->LVybrane), QStringList{"B"});
    EXPECT_EQ(texty(okno->LDostupne), (QStringList{"A", "C"}));
    EXPECT_FALSE(okno->BSave->isEnabled());
    // Item 1 of the available filters is C, as B already belongs to the group.
    okno->LDostupne->item(1)->setSelected(true);
    okno->IncludeBtn->click();
    EXPECT_EQ(texty(okno->LVybrane), (QStringList{"B", "C"}));
    EXPECT_TRUE(okno->BSave->isEnabled());
    okno->BSave->click();
    EXPECT_FALSE(okno->BSave->isEnabled());
    QFile f(dir + QStringLiteral("/G.skf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving writes the chosen list anew, one name per line without the extension. The unknown X
    // thereby disappears from the file.
    EXPECT_EQ(f.readAll(), QByteArray("B\r\nC\r\n"));
    okno->grab().toImage().save(TestPicture(QStringLiteral("filtrzap-skupiny.png")));
    // The filters return to their places in the alphabet, with B between A and C and not at the
    // end.
    okno->ExAllBtn->click();
    EXPECT_TRUE(okno->LVybrane->count() == 0);
    EXPECT_EQ(texty(okno->LDostupne), (QStringList{"A", "B", "C"}));
}

TEST_F(SkupFiltrTest, RenamingRefusesAnExistingNameAndPaths)
{
    okno->Show();
    {
        DialogResponder r;
        // The name differs from H.skf just in case and is refused all the same, so the test means
        // the same on file systems that do tell case apart.
        r.expectInput(QStringLiteral("h"), true, QStringLiteral("Zadejte nový název pro skupinu"));
        okno->BNazev->click();
    }
    EXPECT_EQ(okno->CBSkupiny->currentText(), QStringLiteral("G"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/G.skf")));
    {
        DialogResponder r;
        // The name becomes a file name in the filter folder, so one with a path in it, which would
        // lead elsewhere, is refused with a message. A new group follows the same rule further
        // down.
        r.expectInput(QStringLiteral("../G")).expectMessage(QStringLiteral("nelze použít"));
        okno->BNazev->click();
    }
    {
        DialogResponder r;
        // An accepted name renames the file: Jaro.skf appears, G.skf is gone, and the group stays
        // chosen.
        r.expectInput(QStringLiteral("Jaro"));
        okno->BNazev->click();
    }
    EXPECT_EQ(okno->CBSkupiny->currentText(), QStringLiteral("Jaro"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/Jaro.skf")));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/G.skf")));
    {
        DialogResponder r;
        r.expectInput(QStringLiteral("a/b")).expectMessage(QStringLiteral("nelze použít"));
        okno->BNova->click();
    }
    {
        DialogResponder r;
        // A new group is chosen at once and starts empty, so all three filters are available to
        // it.
        r.expectInput(QStringLiteral("Nová"));
        okno->BNova->click();
    }
    EXPECT_EQ(okno->CBSkupiny->currentText(), QStringLiteral("Nová"));
    EXPECT_EQ(okno->LVybrane->count(), 0);
    EXPECT_EQ(okno->LDostupne->count(), 3);
}

TEST_F(SkupFiltrTest, DeletingTheLastGroupEmptiesBothLists)
{
    okno->Show();
    // H is not selected by the test: after G is deleted the window moves on to it by itself, which
    // the name in the second question confirms.
    for (const char* g : {"G", "H"}) {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Opravdu chcete smazat skupinu filtrů \"%1\" ?").arg(QLatin1String(g)), mrYes);
        okno->BUsun->click();
    }
    EXPECT_EQ(okno->CBSkupiny->count(), 0);
    EXPECT_EQ(okno->LVybrane->count(), 0);
    // The three filter files still exist, but with no group there is nothing to add them to, so
    // the available list is empty too.
    EXPECT_EQ(okno->LDostupne->count(), 0);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/G.skf")));
}

TEST_F(FiltSoutTest, LooksRightWhenShown)
{
    okno->Show();
    okno->UdelejSQL();
    // The away teams are chosen for the picture, and UdelejSQL loads them before it is taken.
    okno->Zobrazit->setCurrentIndex(2);
    okno->UdelejSQL();
    const QImage shot = okno->grab().toImage();
    shot.save(TestPicture(QStringLiteral("filtrzap-statistika.png")));
    // The window must fit a screen of 1280 by 800 at the size it opens with.
    EXPECT_LE(shot.width(), 1280);
    EXPECT_LE(shot.height(), 800);
}
