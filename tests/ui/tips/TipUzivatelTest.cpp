// The user's own tip in the tipping window: the box over column "Wy", keys in the fixture list,
// "Twój typ", swapped rows, and the user-tip window for the row.
#include "ui/FormRegistry.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/TipTyp.h"
#include "ui/tips/uZapisTipu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// Index of the column in the fixture list; the clicks and look checks below go by this number, so
// it must follow a change in the column order.
constexpr int SloupecWy = 18;

// These tests enter the user's tip by each route the window offers and compare what the row shows
// with what the database holds. The rule behind them is that a tip is stored in the order of the
// match, while the row shows it in the bookmaker's order, so on a swapped row "1" and "2" change
// places, as do "10" and "02". `zapas` creates the match in either form, `otevri` opens the window
// on it, and `ulozeny` reads the stored tip back.
class TipUzivatelTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
        RegisterZapisTipu();
    }
    void TearDown() override
    {
        // The user-tip window is closed before the base class clears up the tipping window and the
        // data.
        zavriOkno(ZapisTipuFormNumber);
        TipOknoTest::TearDown();
    }
    // A played match Domácí-Hosté; listed by the bookmaker under Hosté when `prohozeny`.
    int zapas(bool prohozeny)
    {
        // The match ended 3:1 for the home side, so "1" is a tip that came true.
        const int z = addMatch(season, home, away, now() - 2, 3, 1);
        addOdds(z, kancl, 1, now() - 3, odds(1.50, 3.80, 6.20, 1.10, 2.40));
        if (prohozeny)
            put(db(), "CislaUd", {{"Zapas", z}, {"Kancelar", kancl}, {"Cislo", 123}, {"D", away}});
        return z;
    }
    TTipovani* otevri(int z) { return OtevriTipovani(TipovaniFormNumber, souteze, season, z, false, false); }
    static QString ulozeny(int z)
    {
        // The call also reports whether the tip came true; these tests need only its text.
        bool vyslo = false;
        return Ses().Data->UzTip(z, 0, vyslo);
    }
    int kancl = 0;
};

}  // namespace

TEST_F(TipUzivatelTest, BoxOverColumnWyStoresInTheMatchOrientation)
{
    DialogResponder dialogs;
    const int z = zapas(true);
    TTipovani* t = otevri(z);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->AktualniRadek(), nullptr);
    ASSERT_TRUE(t->AktualniRadek()->Prohozeno);
    const int row = t->SezX->row();
    t->SezXClick(row, SloupecWy);
    ASSERT_TRUE(t->CBT->isVisibleTo(t->SezX));
    EXPECT_EQ(t->CBT->count(), 7);
    t->CBT->setCurrentIndex(t->CBT->findText(QStringLiteral("1")));
    // Setting the index from code does not emit `activated`, so the user's choice is signalled by
    // hand.
    emit t->CBT->activated(t->CBT->currentIndex());
    EXPECT_FALSE(t->CBT->isVisibleTo(t->SezX));
    EXPECT_EQ(ulozeny(z), QStringLiteral("2"));
    EXPECT_EQ(t->AktualniRadek()->TVy, QStringLiteral("1"));
    // A click elsewhere hides the box.
    t->SezXClick(row, SloupecWy);
    t->SezXClick(row, 5);
    EXPECT_FALSE(t->CBT->isVisibleTo(t->SezX));
}

TEST_F(TipUzivatelTest, KeysStoreTheirTipMirroredOnSwappedRows)
{
    DialogResponder dialogs;
    struct Case { bool prohozeny; const char* ulozeny; };
    // Key 5 means "02" as seen on the row. On the normal row it is stored unchanged, and on the
    // swapped row the away side on screen is the stored home side, which gives "10".
    for (const Case c : {Case{false, "02"}, Case{true, "10"}}) {
        const int z = zapas(c.prohozeny);
        TTipovani* t = otevri(z);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->AktualniRadek()->KodZapasu, z);
        EXPECT_TRUE(t->SezXKeyPress(Qt::Key_5));
        EXPECT_EQ(ulozeny(z), QLatin1String(c.ulozeny)) << c.prohozeny;
        // The return value tells whether the key was used as a tip, so a letter must give false.
        EXPECT_FALSE(t->SezXKeyPress(Qt::Key_A));
        // The second pass needs a new window on its own match, so the first is closed and the
        // forms are registered again.
        zavriOkno(TipovaniFormNumber);
        RegisterTipovaniForms();
    }
}

TEST_F(TipUzivatelTest, DashIsStoredWithoutCameTrueColours)
{
    DialogResponder dialogs;
    Ses().Settings.BarvaTipy = true;
    const int z = zapas(false);
    TTipovani* t = otevri(z);
    ASSERT_NE(t, nullptr);
    t->SezXKeyPress(Qt::Key_Minus);
    EXPECT_EQ(ulozeny(z), QStringLiteral("-"));
    EXPECT_EQ(t->AktualniRadek()->TVy, QStringLiteral("-"));
    const int row = t->SezX->row();
    // The same cell is read with the colours on and then off. Equal looks show that a dash is
    // judged neither right nor wrong, even though the match has been played.
    const GridCell barevne = t->SezX->cellLook(SloupecWy, row);
    Ses().Settings.BarvaTipy = false;
    const GridCell bez = t->SezX->cellLook(SloupecWy, row);
    EXPECT_EQ(barevne.background, bez.background);
    EXPECT_EQ(barevne.fontColor, bez.fontColor);
    EXPECT_EQ(barevne.font.bold(), bez.font.bold());
    // A tip that came true is coloured.
    Ses().Settings.BarvaTipy = true;
    t->SezXKeyPress(Qt::Key_1);
    EXPECT_TRUE(t->SezX->cellLook(SloupecWy, row).font.bold());
}

TEST_F(TipUzivatelTest, TipOfPageTypIsStoredMirroredOnSwappedRows)
{
    DialogResponder dialogs;
    const int z = zapas(true);
    TTipovani* t = otevri(z);
    ASSERT_NE(t, nullptr);
    t->TipVyChange(QStringLiteral("10"));
    EXPECT_EQ(ulozeny(z), QStringLiteral("02"));
    EXPECT_EQ(t->AktualniRadek()->TVy, QStringLiteral("10"));
}

TEST_F(TipUzivatelTest, UserTipWindowForTheRow)
{
    DialogResponder dialogs;
    const int bez = zapas(false);
    TTipovani* t = otevri(bez);
    ASSERT_NE(t, nullptr);
    t->Komentktipu1->trigger();
    TFZapisTipu* w = OknoZapisuTipu(false);
    ASSERT_NE(w, nullptr);
    // Without a stored tip the window is bound to no match: `Zapas` is 0, the slider rests at 3,
    // and the controls for saving, deleting and rating are disabled.
    EXPECT_EQ(w->Zapas, 0);
    EXPECT_EQ(w->H->value(), 3);
    EXPECT_FALSE(w->H->isEnabled());
    EXPECT_FALSE(w->BUlozit->isEnabled());
    EXPECT_FALSE(w->BSmazat->isEnabled());
    EXPECT_FALSE(w->CBNeodesilat->isEnabled());
    EXPECT_FALSE(w->K->isVisibleTo(w));

    // A row with a tip: the window shows the stored row, and follows the tip typed in the list.
    t->SezXKeyPress(Qt::Key_2);
    // The note and the rating are written straight to the table, so the window can show them only
    // by reading the row again in `ZobrazTipUzivatele`.
    zdb::Query q(&db());
    q.setSql(QStringLiteral("UPDATE UserT SET K = 'pozn', Hodn = 5 WHERE Zapas = ?"));
    q.setParams({bez});
    q.execSQL();
    t->ZobrazTipUzivatele();
    EXPECT_EQ(w->Zapas, bez);
    EXPECT_EQ(w->CBTip->currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->K->toPlainText(), QStringLiteral("pozn"));
    EXPECT_EQ(w->H->value(), 5);
    EXPECT_TRUE(w->BSmazat->isEnabled());
    // Filling the controls from the table must not count as an edit, so there is nothing to save
    // yet.
    EXPECT_FALSE(w->BUlozit->isEnabled());
}
