// The set entry window and the specialists' settings window, headless.
#include "ui/tennis/ZadSetu.h"
#include "ui/tennis/PovrchoviHraciOkno.h"

#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>

namespace {

// These tests type set scores and surface settings into two windows and check what reaches the
// database and the session. SetUp stores one match, Alfa against Beta, and makes tennis the chosen
// sport before a window is shown. Each set test gives the window its match through KZap, calls
// Show to load it and reads the stored result back with pole. Both windows are left once by the
// cancelling button to prove that nothing is taken over.
class SetyOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const int s = addSeason(303, QStringLiteral("Turnaj"));
        a = addTeam(QStringLiteral("Alfa"), s);
        b = addTeam(QStringLiteral("Beta"), s);
        zapas = addMatch(s, a, b, day(2025, 3, 3));
        session().Choice.SoutezSport = 303;
        session().Colours.Sety = 12513550;
    }
    // A column name cannot be bound as a parameter, so it is put into the text of the query, while
    // the match key is bound.
    QVariant pole(const char* f)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Zapasy WHERE KodZapasu = ?").arg(QLatin1String(f)), {zapas});
    }
    DialogResponder responder;
    int a = 0, b = 0, zapas = 0;
};

TEST_F(SetyOknoTest, TypedSetsAreStoredWithTheWinnerAtHomeAndLoadBack)
{
    {
        // The inner block destroys the first window, so the second one below has to load the
        // result from the database.
        TZadaniSetu w;
        w.KZap = zapas;
        w.Show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Alfa - Beta"));
        EXPECT_EQ(w.TenD[0]->text(), QStringLiteral("."));
        const char* d[] = {"3", "6", "5"};
        // Read in pairs the sets are 3:6, 6:2 and 5:7, so Beta, on the H side, wins 2:1.
        const char* h[] = {"6", "2", "7"};
        for (int i = 0; i < 3; ++i) {
            w.TenD[i]->setText(QString::fromLatin1(d[i]));
            w.TenH[i]->setText(QString::fromLatin1(h[i]));
        }
        w.resize(1280, 800);
        w.grab().save(TestPicture(QStringLiteral("ZadSetu.png")));
        // The key D stores and closes.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        // sendEvent delivers the key before it returns, so Ulozeno can be checked at once. The key
        // goes to an edit, where a player's hands would be while typing.
        QCoreApplication::sendEvent(w.TenH[2], &k);
        EXPECT_TRUE(w.Ulozeno);
    }
    // The match is turned round on storing: Beta becomes the home side and the sets count from its
    // view, 2:1.
    EXPECT_EQ(pole("KodDom").toInt(), b);
    EXPECT_EQ(pole("GoluDomaci").toInt(), 2);
    EXPECT_EQ(pole("GoluHoste").toInt(), 1);

    TZadaniSetu w;
    w.KZap = zapas;
    w.Show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Beta - Alfa"));
    // The turned sets read 6:3, 2:6 and 7:5, so the first D edit and the second H edit both hold
    // 6.
    EXPECT_EQ(w.TenD[0]->text(), QStringLiteral("6"));
    EXPECT_EQ(w.TenH[1]->text(), QStringLiteral("6"));
    // Bold marks the side that won the set.
    EXPECT_TRUE(w.TenD[0]->font().bold());
    EXPECT_FALSE(w.TenH[0]->font().bold());
    // Checking one retirement box clears the other.
    w.SkrD->setChecked(true);
    w.SkrH->setChecked(true);
    EXPECT_FALSE(w.SkrD->isChecked());
    w.BitBtn2->click();
    EXPECT_FALSE(w.Ulozeno);
}

TEST_F(SetyOknoTest, NoMatchShowsEmptyEditsAndStoresNothing)
{
    TZadaniSetu w;
    // No match has this key, so the edits stay empty instead of showing the dot of an unplayed
    // set.
    w.KZap = 987654;
    w.Show();
    EXPECT_EQ(w.TenD[0]->text(), QString());
    w.TenD[0]->setText(QStringLiteral("6"));
    w.TenH[0]->setText(QStringLiteral("1"));
    w.BitBtn1->click();
    EXPECT_FALSE(w.Ulozeno);
    // The seeded match must not receive the typed set either.
    EXPECT_EQ(pole("GoluDomaci").toInt(), 0);
}

TEST_F(SetyOknoTest, SpecialistSettingsAreStoredOnlyOnOk)
{
    // The reference leads to the live session settings, so the checks below see what the window
    // writes there.
    TNastaveni& n = Ses().Settings;
    n.SpecKoefRychly = 0.66;
    n.SpecKoefAntuka = 1.33;
    n.SpecNacitatAkt = true;
    {
        TFSpecialiste w;
        w.Show();
        EXPECT_DOUBLE_EQ(w.KRychly->value(), 0.66);
        EXPECT_DOUBLE_EQ(w.KRychly->singleStep(), 0.1);
        // RBNacitat0 stands for true and RBNacitat1 for false, as the check after BOK confirms.
        EXPECT_TRUE(w.RBNacitat0->isChecked());
        w.KRychly->setValue(0.5);
        w.BZpet->click();
    }
    // The changed 0.5 was dropped with the window, because BZpet does not write the settings.
    EXPECT_DOUBLE_EQ(n.SpecKoefRychly, 0.66);
    TFSpecialiste w;
    w.Show();
    w.KRychly->setValue(0.5);
    w.KAntuka->setValue(2.0);
    w.RBNacitat1->setChecked(true);
    w.resize(1280, 800);
    w.grab().save(TestPicture(QStringLiteral("Specialiste.png")));
    w.BOK->click();
    EXPECT_DOUBLE_EQ(n.SpecKoefRychly, 0.5);
    EXPECT_DOUBLE_EQ(n.SpecKoefAntuka, 2.0);
    EXPECT_FALSE(n.SpecNacitatAkt);
}

}  // namespace
