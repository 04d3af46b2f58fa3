/*
 * Checks three windows that belong to one team: its notes, its other names over the years and its
 * details with pictures. Each test works on the team Sparta made in SetUp, acts through the window
 * and then reads the tables to see what was really stored. Much of this concerns what happens on
 * closing: unwanted text is dropped, a kept name is recorded and an untouched details window
 * leaves no row.
 */
#include "ui/teams/Dettymu.h"
#include "ui/teams/Pozntym.h"
#include "ui/teams/Zmenajme.h"

#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "platform/ui/DBControls.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class TymPoznamkyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPoznamkyKTymu();
        RegisterJineNazvy();
        // The 7 comes back later as Kod1 in the Dupl check.
        sparta = addTeam(QStringLiteral("Sparta"), 0, 7);
        db().exec(QStringLiteral("UPDATE TYMSESK SET Poznamky = 'stará' WHERE Kod = ?"), {sparta});
    }
    void TearDown() override
    {
        // A notes window left open by a test is deleted while the database is still there; if none
        // exists, deleting a null pointer does nothing.
        delete ExistingForm(PoznamkyKTymuFormNumber);
        DataTest::TearDown();
    }
    QString poznamka()
    {
        return db().scalar(QStringLiteral("SELECT Poznamky FROM TYMSESK WHERE Kod = ?"), {sparta}).toString();
    }
    // Adds another name directly to the table. As this bypasses the window, the team's Jmeno flag
    // has to be set here as well, so the data looks as if the name had been entered normally.
    void jine(const char* nazev, double od, double d)
    {
        put(db(), "ZMENJMEN", {{"KodTymu", sparta}, {"Nove", QString::fromUtf8(nazev)}, {"OdKdy", od}, {"DoKdy", d}});
        db().exec(QStringLiteral("UPDATE TYMSESK SET Jmeno = 1 WHERE Kod = ?"), {sparta});
    }
    bool jmeno() { return db().scalar(QStringLiteral("SELECT Jmeno FROM TYMSESK WHERE Kod = ?"), {sparta}).toBool(); }
    int sparta = 0;
};

TEST_F(TymPoznamkyTest, NotesAreWrittenByZapisacAndKeptByUsun)
{
    ShowTeamNotes(sparta);
    auto* w = ExistingFormAs<TPoznamkyKTymu>(PoznamkyKTymuFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Poznámky k Sparta"));
    EXPECT_EQ(w->Poznamka->toPlainText(), QStringLiteral("stará"));
    w->Poznamka->setPlainText(QStringLiteral("zahozená"));
    // This button closes without saving: the stored note is unchanged, and reopening shows the old
    // text and not the discarded one.
    w->BSmazat->click();
    EXPECT_EQ(poznamka(), QStringLiteral("stará"));
    ShowTeamNotes(sparta);
    // The form is looked up again, because the pointer from before the close may no longer be
    // valid.
    w = ExistingFormAs<TPoznamkyKTymu>(PoznamkyKTymuFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Poznamka->toPlainText(), QStringLiteral("stará"));
    w->Poznamka->setPlainText(QStringLiteral("nová"));
    w->BZapsat->click();
    EXPECT_EQ(poznamka(), QStringLiteral("nová"));
}

TEST_F(TymPoznamkyTest, OtherNameWithoutEndIsRefusedAndDropped)
{
    TJineNazvy w;
    w.KodTymu = sparta;
    w.Tym = QStringLiteral("Sparta");
    w.FormShow();
    EXPECT_EQ(w.TXTTym->text(), QStringLiteral("Sparta"));
    w.Navigator->btnClick(zui::DBNavigator::nbInsert);
    w.TabZmeny.field(QStringLiteral("Nove")).setString(QStringLiteral("AC Sparta"));
    // DoKdy is left empty on purpose; a record needs both dates.
    w.TabZmeny.field(QStringLiteral("OdKdy")).setFloat(day(1990, 1, 1));
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Záznam není možné uložit. Zkontrolujte, zda jsou zadány oba datumy."));
    w.Navigator->btnClick(zui::DBNavigator::nbPost);
    // Lets queued events run before the checks, which expect the refused record to be gone and the
    // table out of edit mode.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.TabZmeny.editing());
    EXPECT_EQ(count(QStringLiteral("ZMENJMEN")), 0);
}

// The first window is closed with the name kept, which must write it to Dupl and leave the flag
// set. The second deletes the only name, so closing has to clear the flag.
TEST_F(TymPoznamkyTest, ClosingRecordsTheKeptNameAndClearsTheFlagWhenNoneIsLeft)
{
    jine("AC Sparta", day(1965, 1, 1), day(1989, 12, 31));
    {
        TJineNazvy w;
        w.KodTymu = sparta;
        w.FormShow();
        w.Close();
    }
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 2 AND Kod1 = 7 AND Kod2 = ? AND Nazev = 'AC Sparta' AND Puvodne = 0"),
                    {sparta}),
              1);
    EXPECT_TRUE(jmeno());
    {
        TJineNazvy w;
        w.KodTymu = sparta;
        w.FormShow();
        // Switches off the navigator's question, as no dialog answer is prepared here.
        w.Navigator->confirmDelete = false;
        w.Navigator->btnClick(zui::DBNavigator::nbDelete);
        w.Close();
    }
    EXPECT_EQ(count(QStringLiteral("ZMENJMEN")), 0);
    EXPECT_FALSE(jmeno());
}

TEST_F(TymPoznamkyTest, DetailsAreStoredOnlyWhenFilledInAndPicturesMustDecode)
{
    {
        TDetailyOTymu w;
        w.KodTymu = sparta;
        w.Tym = QStringLiteral("Sparta");
        w.Najdi();
        EXPECT_EQ(w.TXTTym->text(), QStringLiteral("Sparta"));
        w.Close();
    }
    // Only looked at: no row.
    EXPECT_EQ(count(QStringLiteral("INFOTYM")), 0);
    QTemporaryDir dir;
    const QString dobry = dir.filePath(QStringLiteral("znak.bmp")), spatny = dir.filePath(QStringLiteral("zly.bmp"));
    QImage obr(20, 20, QImage::Format_RGB32);
    obr.fill(Qt::red);
    ASSERT_TRUE(obr.save(dobry, "BMP"));
    QFile f(spatny);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has a picture's extension but no picture in it, so it is the content that decides.
    f.write("not a picture");
    // Closing flushes the text to disk before the window reads the file.
    f.close();
    TDetailyOTymu w;
    w.KodTymu = sparta;
    w.Najdi();
    EXPECT_TRUE(w.NactiObrazek(QStringLiteral("Znak"), dobry));
    // A failed load returns false and leaves the earlier picture alone, which is why Znak is still
    // filled after saving while Dres, whose file is missing, stays NULL.
    EXPECT_FALSE(w.NactiObrazek(QStringLiteral("Znak"), spatny));
    EXPECT_FALSE(w.NactiObrazek(QStringLiteral("Dres"), dir.filePath(QStringLiteral("chybi.bmp"))));
    w.Uloz();
    EXPECT_FALSE(w.Znak->pixmap().isNull());
    EXPECT_EQ(count(QStringLiteral("INFOTYM"), QStringLiteral("Znak IS NOT NULL AND Dres IS NULL")), 1);
    // Removing the picture empties the column when the window closes, but the row itself stays.
    w.SmazObrazek(QStringLiteral("Znak"));
    w.Close();
    EXPECT_EQ(count(QStringLiteral("INFOTYM"), QStringLiteral("Znak IS NULL")), 1);
}

}  // namespace
