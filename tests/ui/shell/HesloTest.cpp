/*
 * These tests cover the program password: its salted record, the check at start-up, changing and
 * removing it, and the dialog that also creates a new series. The password lives in one TYMSESK
 * row, with a marker in TYM and the record in Poznamky, while older data hold the plain text in
 * TYM. Dialog tests queue their modal scripts and expected messages first, then call the code that
 * opens the dialogs, which uses them up in that order. The dialog is a shared object that outlives
 * a single call, so the fixture deletes it after each test.
 */
#include "ui/shell/Heslo.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// What these tests check is the record, not its cost: new records take few rounds here.
constexpr int MaloOpakovani = 1000;

// A modal script that types `text` into the password edit and presses "OK".
std::function<int(QWidget*)> zadej(const QString& text)
{
    // The text is captured by value because the script runs later, when the caller's string may be
    // gone. The 0 returned isn't the dialog's result: that comes from the button pressed, as the
    // mrOk in the series test shows.
    return [text](QWidget* w) {
        auto* d = static_cast<TZadejHeslo*>(w);
        d->Maska->setText(text);
        d->BitBtn1->click();
        return 0;
    };
}

std::function<int(QWidget*)> wstecz()
{
    return [](QWidget* w) {
        static_cast<TZadejHeslo*>(w)->BitBtn2->click();
        return 0;
    };
}

class HesloTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Lowers the work for records made through NastavHesloProgramu; tests that call
        // ZaznamHesla pass the rounds themselves.
        Ses().Run.PasswordRounds = MaloOpakovani;
    }
    void TearDown() override
    {
        delete ZadejHeslo;
        DataTest::TearDown();
    }
    // The password row's TYM and Poznamky, or empty texts when there is none.
    std::pair<QString, QString> radek()
    {
        zdb::Table t(&db(), QStringLiteral("TYMSESK"));
        // The row is looked up by Seskupeni, not by the table's default key, so this index has to
        // be chosen before findKey.
        t.setIndexName(QStringLiteral("ISeskupeni"));
        t.open();
        if (!t.findKey({SeskupeniHesla}))
            return {};
        return {t.field(QStringLiteral("TYM")).asString(), t.field(QStringLiteral("Poznamky")).asString()};
    }
    // The older form of the row: the plain password in TYM, without a marker or a record.
    void stareHeslo(const QString& text)
    {
        put(db(), "TYMSESK", {{"TYM", text}, {"Seskupeni", SeskupeniHesla}});
    }
    // Answers the new password and its repetition. If a readable password is already stored, the
    // caller must queue the current one first, since that is asked before these two.
    void nastav(const QString& heslo)
    {
        responder.expectModal(zadej(heslo)).expectModal(zadej(heslo));
        NastavHesloProgramu(db());
    }

    DialogResponder responder;
};

TEST(HesloDigest, SaltedRecordMatchesOnlyTheExactText)
{
    const QString a = ZaznamHesla(QStringLiteral("Kolo2025"), MaloOpakovani);
    const QString b = ZaznamHesla(QStringLiteral("Kolo2025"), MaloOpakovani);
    EXPECT_TRUE(a.startsWith(QStringLiteral("PBKDF2-SHA256$")));
    EXPECT_NE(a, b);  // a new salt every time
    EXPECT_FALSE(a.contains(QStringLiteral("Kolo2025")));
    EXPECT_TRUE(HesloOdpovida(a, QStringLiteral("Kolo2025")));
    EXPECT_TRUE(HesloOdpovida(b, QStringLiteral("Kolo2025")));
    // Near misses in letter case, a trailing space, a missing last character and no text at all:
    // nothing is trimmed or folded before comparing.
    for (const char* jine : {"kolo2025", "Kolo2025 ", "Kolo202", ""})
        EXPECT_FALSE(HesloOdpovida(a, QString::fromLatin1(jine))) << jine;
}

TEST(HesloDigest, TheProgramsRoundsUnlessSetAndEachRecordKeepsItsOwn)
{
    const QString rychly = ZaznamHesla(QStringLiteral("Kolo2025"), MaloOpakovani);
    EXPECT_TRUE(rychly.startsWith(QStringLiteral("PBKDF2-SHA256$1000$")));
    // The default for normal runs; the fixture's 1000 is an override for the tests.
    EXPECT_EQ(TRunMode{}.PasswordRounds, 120000);
    EXPECT_TRUE(HesloOdpovida(rychly, QStringLiteral("Kolo2025")));
    // A record made with other rounds is checked with its own.
    QString jiny = rychly;
    // Only the rounds change, while the salt and digest stay. Checking with 1001 rounds gives
    // another digest, so the right password fails; had the record's number been ignored, it would
    // still match.
    jiny.replace(QStringLiteral("$1000$"), QStringLiteral("$1001$"));
    EXPECT_FALSE(HesloOdpovida(jiny, QStringLiteral("Kolo2025")));
}

TEST(HesloDigest, UnreadableRecordsAreDamagedAndMatchNothing)
{
    const QString dobry = ZaznamHesla(QStringLiteral("x"), MaloOpakovani);
    const QStringList casti = dobry.split(QLatin1Char('$'));
    // In turn: fields missing, rounds that aren't a number, zero rounds, a last field that is too
    // short, a third field that can't be decoded, and no prefix at all. The good parts come from a
    // valid record, so each of the middle cases fails for its own reason.
    for (const QString& zaznam :
         {QStringLiteral("PBKDF2-SHA256$"), QStringLiteral("PBKDF2-SHA256$abc$AAAA$AAAA"),
          QStringLiteral("PBKDF2-SHA256$0$%1$%2").arg(casti[2], casti[3]),
          QStringLiteral("PBKDF2-SHA256$1000$%1$AAAA").arg(casti[2]),
          QStringLiteral("PBKDF2-SHA256$1000$!!$%1").arg(casti[3]), QStringLiteral("ahoj")}) {
        // Reset for each record, so a true value comes from this call and not from the one before.
        bool poskozeny = false;
        EXPECT_FALSE(HesloOdpovida(zaznam, QStringLiteral("x"), &poskozeny)) << zaznam.toStdString();
        EXPECT_TRUE(poskozeny) << zaznam.toStdString();
    }
}

TEST_F(HesloTest, NoPasswordRowMeansNoPromptAtStartUp)
{
    EXPECT_FALSE(NactiHesloProgramu(db()).nastaveno());
    // No modal script is queued: without a password row, start-up goes on without opening the
    // dialog.
    EXPECT_TRUE(KontrolaHeslaPriStartu(db()));
    EXPECT_EQ(responder.messages().size(), 0);
    EXPECT_FALSE(Ses().Run.Closing);
}

TEST_F(HesloTest, PasswordIsStoredAsADigestAndCheckedExactlyAtStartUp)
{
    nastav(QStringLiteral("Kolo2025"));
    const auto [tym, memo] = radek();
    // TYM holds just the fixed marker, which tells a record from an older plain password; the
    // digest itself is in Poznamky.
    EXPECT_EQ(tym, QString::fromLatin1(ZnackaHesla));
    EXPECT_TRUE(JeZaznamHesla(memo));
    EXPECT_FALSE(memo.contains(QStringLiteral("Kolo2025")));
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Seskupeni = -2")), 1);

    // A wrong case is asked again without a message; the exact text goes on.
    responder.expectModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Zadejte heslo k programu."));
        // A check needs one entry, so the confirmation edit stays out of sight.
        EXPECT_FALSE(static_cast<TZadejHeslo*>(w)->Maska1->isVisible());
        return zadej(QStringLiteral("kolo2025"))(w);
    });
    responder.expectModal(zadej(QStringLiteral("Kolo2025")));
    EXPECT_TRUE(KontrolaHeslaPriStartu(db()));
    EXPECT_FALSE(Ses().Run.Closing);

    // A wrong entry asks again, and only backing out ends the loop. The check then returns false
    // and sets Closing, so the program doesn't go on.
    responder.expectModal(zadej(QStringLiteral("nevim"))).expectModal(wstecz());
    EXPECT_FALSE(KontrolaHeslaPriStartu(db()));
    EXPECT_TRUE(Ses().Run.Closing);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(HesloTest, ChangeNeedsTheCurrentPasswordAndTwoEqualEntries)
{
    nastav(QStringLiteral("Kolo2025"));
    // The current one wrong: refused before the new one is asked.
    responder.expectModal(zadej(QStringLiteral("spatne")));
    responder.expectMessage(QStringLiteral("Heslo nebylo změněno"));
    NastavHesloProgramu(db());
    // The second entry differs.
    responder.expectModal(zadej(QStringLiteral("Kolo2025")))
        .expectModal(zadej(QStringLiteral("nove1")))
        .expectModal(zadej(QStringLiteral("nove2")));
    responder.expectMessage(QStringLiteral("Heslo nebylo změněno"));
    NastavHesloProgramu(db());
    // Cancelled at the current one.
    responder.expectModal(wstecz()).expectMessage(QStringLiteral("Heslo nebylo změněno"));
    NastavHesloProgramu(db());
    // After three refused changes the first password must still hold, which shows that nothing was
    // written on the way.
    EXPECT_TRUE(OverHesloProgramu(db(), QStringLiteral("Kolo2025")));

    // Current right, new one twice: changed; an empty one twice then removes the protection.
    responder.expectModal(zadej(QStringLiteral("Kolo2025")));
    // Its two entries queue up behind the current password above, giving the three dialogs of a
    // change in their order.
    nastav(QStringLiteral("nove"));
    EXPECT_TRUE(OverHesloProgramu(db(), QStringLiteral("nove")));
    EXPECT_FALSE(OverHesloProgramu(db(), QStringLiteral("Kolo2025")));
    responder.expectModal(zadej(QStringLiteral("nove")));
    // An empty new password is a valid choice meaning no protection, but it too needs the current
    // password and two equal entries.
    nastav(QString());
    EXPECT_FALSE(NactiHesloProgramu(db()).nastaveno());
    EXPECT_TRUE(KontrolaHeslaPriStartu(db()));
}

TEST_F(HesloTest, PlainPasswordOfOlderDataIsAcceptedOnceThenStoredAsADigest)
{
    stareHeslo(QStringLiteral("ahoj"));
    EXPECT_EQ(NactiHesloProgramu(db()).stav, TUlozeneHeslo::Stare);
    // The plain form is compared as strictly as the digest: "Ahoj" doesn't match "ahoj".
    EXPECT_FALSE(OverHesloProgramu(db(), QStringLiteral("Ahoj")));
    EXPECT_EQ(radek().first, QStringLiteral("ahoj"));  // a wrong try changes nothing

    // A successful check is the moment the plain text is known to be right, so it is replaced by a
    // record there. The same password works afterwards, and the row count stays 1 because the row
    // is rewritten, not added to.
    responder.expectModal(zadej(QStringLiteral("ahoj")));
    EXPECT_TRUE(KontrolaHeslaPriStartu(db()));
    const auto [tym, memo] = radek();
    EXPECT_NE(tym, QStringLiteral("ahoj"));
    EXPECT_FALSE(memo.contains(QStringLiteral("ahoj")));
    EXPECT_EQ(NactiHesloProgramu(db()).stav, TUlozeneHeslo::Zaznam);
    EXPECT_TRUE(OverHesloProgramu(db(), QStringLiteral("ahoj")));
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Seskupeni = -2")), 1);
}

TEST_F(HesloTest, DamagedRecordIsReportedAndCountsAsNoPassword)
{
    // The marker promises a record, but the text behind it can't be read. That makes the state
    // Poskozene, not an older plain password.
    put(db(), "TYMSESK", {{"TYM", QString::fromLatin1(ZnackaHesla)}, {"Seskupeni", SeskupeniHesla},
                          {"Poznamky", QStringLiteral("PBKDF2-SHA256$x")}});
    EXPECT_EQ(NactiHesloProgramu(db()).stav, TUlozeneHeslo::Poskozene);
    responder.expectMessage(QStringLiteral("poškozené"));
    // After the message, start-up goes on without asking, as no entry could ever match this
    // record.
    EXPECT_TRUE(KontrolaHeslaPriStartu(db()));
    // Damaged doesn't mean empty: verifying still fails, even for an empty password.
    EXPECT_FALSE(OverHesloProgramu(db(), QString()));
    // A new password can be set without the old one and repairs the row.
    nastav(QStringLiteral("nove"));
    EXPECT_TRUE(OverHesloProgramu(db(), QStringLiteral("nove")));
}

TEST_F(HesloTest, NewSeriesModeNeedsANameAndEqualPasswordEntries)
{
    TZadejHeslo* d = DialogHesla();
    // Together these two flags open the dialog on the new-series page instead of the password
    // page.
    d->Vytvarim = true;
    d->JenHeslo = false;
    responder.expectModal([](QWidget* w) {
        auto* d = static_cast<TZadejHeslo*>(w);
        EXPECT_EQ(d->Stranky->currentWidget(), d->StrNova);
        // The name is still empty, so confirming gives the message and leaves Vytvorit false.
        d->BitBtn3->click();
        return 0;
    });
    responder.expectMessage(QStringLiteral("Je nutno zadat název nové série !"));
    d->ShowModal();
    EXPECT_FALSE(d->Vytvorit);

    responder.expectModal([this](QWidget* w) {
        auto* d = static_cast<TZadejHeslo*>(w);
        d->Nazev->setText(QStringLiteral("Víkend"));
        // Leads from the series page to the password page, this time with the confirmation edit,
        // because a new password is being set.
        d->Button1->click();
        EXPECT_EQ(d->Stranky->currentWidget(), d->StrHeslo);
        EXPECT_FALSE(d->Maska1->isHidden());
        d->Maska->setText(QStringLiteral("a"));
        d->Maska1->setText(QStringLiteral("b"));
        // Queued inside the script because the message appears during the click below, while the
        // dialog is still open.
        responder.expectMessage(QStringLiteral("Kontrolní heslo bylo špatně zadáno !"));
        d->BitBtn1->click();
        EXPECT_EQ(d->Stranky->currentWidget(), d->StrHeslo);
        EXPECT_FALSE(d->MamHeslo);
        d->Maska1->setText(QStringLiteral("a"));
        // With equal entries this button returns to the series page and sets MamHeslo; it doesn't
        // close the dialog. BitBtn3 finishes the series.
        d->BitBtn1->click();
        EXPECT_EQ(d->Stranky->currentWidget(), d->StrNova);
        d->BitBtn3->click();
        return 0;
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_TRUE(d->Vytvorit);
    EXPECT_TRUE(d->MamHeslo);
    EXPECT_EQ(d->Nazev->text(), QStringLiteral("Víkend"));
    EXPECT_EQ(d->Maska->text(), QStringLiteral("a"));

    // The settings dialog's password entry after a series: the plain entry page.
    responder.expectModal([](QWidget* w) {
        auto* d = static_cast<TZadejHeslo*>(w);
        EXPECT_EQ(d->Stranky->currentWidget(), d->StrHeslo);
        // The series run left the confirmation edit in use, so the shared dialog must be set back.
        // Here the repetition is a second dialog, not a second edit.
        EXPECT_TRUE(d->Maska1->isHidden());
        return zadej(QStringLiteral("p"))(w);
    });
    responder.expectModal(zadej(QStringLiteral("p")));
    // Two entries are enough: the series password stayed in the dialog and was not stored as the
    // program's, so no current one is asked.
    NastavHesloProgramu(db());
    EXPECT_TRUE(OverHesloProgramu(db(), QStringLiteral("p")));
}

}  // namespace
