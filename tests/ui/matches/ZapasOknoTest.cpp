// The match entry window, headless: built unshown on a season, driven through its controls.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/Seznamy.h"
#include "ui/matches/Zapas.h"
#include "ui/teams/Tabroz.h"
#include "ui/teams/Zadrozh.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "support/StatementCounter.h"
#include "support/TestPictures.h"
#include "store/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

// Drives the match entry window without showing it. A window test writes its season and matches to
// the database, opens the window, works its controls and compares what the window shows or stores.
// Season flags have to be set before opening, or AktivujSoutez has to run again. Edits wait in the
// window's Zapasy dataset until UlozZapas posts them, so the match row is read back after that
// call. K110 belongs to the session, not the window, so SetUp keeps its value and TearDown puts it
// back.
class ZapasOknoTest : public ZapasOknoFixture {
protected:
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        savedK110_ = Ses().Settings.K110;
    }
    void TearDown() override
    {
        Ses().Settings.K110 = savedK110_;
        ZapasOknoFixture::TearDown();
    }

private:
    bool savedK110_ = false;
};

TEST_F(ZapasOknoTest, OpensTheSeasonWithItsGridAndCaption)
{
    // The last three arguments are home goals, away goals and round. Goals of -1 give a match
    // without a result, whose away-goal cell must be empty further down.
    addMatch(season, a, b, day(2024, 4, 2), 2, 1, 1);
    addMatch(season, b, c, day(2024, 4, 9), -1, -1, 2);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zadání zápasů - Liga 2024"));
    EXPECT_EQ(w.Mriz->recordCount(), 2);
    EXPECT_EQ(w.Mriz->columns().size(), 23);
    EXPECT_EQ(w.Mriz->headerText(3), QStringLiteral("Gospod."));
    EXPECT_EQ(w.Mriz->headerText(8), QStringLiteral("GGość"));
    for (int col = 14; col <= 22; ++col)
        EXPECT_TRUE(w.Mriz->isColumnHidden(col)) << col;
    // Grid row 0 is the header.
    EXPECT_EQ(w.Mriz->rawText(3, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(w.Mriz->rawText(6, 1), QStringLiteral("2"));
    EXPECT_EQ(w.Mriz->rawText(8, 1), QStringLiteral("1"));
    EXPECT_EQ(w.Mriz->rawText(8, 2), QString());
    EXPECT_EQ(w.CBDomaci->currentText(), QStringLiteral("Alfa"));
    EXPECT_EQ(w.CBHoste->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 2"));
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Všechny zápasy"));
    EXPECT_EQ(w.MMenu->text(), QStringLiteral("D&etaily"));
}

TEST_F(ZapasOknoTest, UnopenableTableRaisesTheMessage)
{
    DialogResponder r;
    // The window is set up step by step here so that the table can be dropped after TSouteze is
    // set and before AktivujSoutez needs it.
    okno = std::make_unique<TFormZadaniZap>();
    okno->TSouteze = souteze.get();
    db().exec(QStringLiteral("DROP TABLE Zapasy"));
    try {
        okno->AktivujSoutez();
        FAIL() << "no error";
    } catch (const Vyj& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Nelze otevřít soubor se zápasy"));
    }
}

TEST_F(ZapasOknoTest, SeasonWithoutRoundsOrDatesDisablesTheWalks)
{
    setSeason("Kola", false);
    setSeason("ZadatDatum", false);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_FALSE(w.BPredKolo->isEnabled());
    EXPECT_FALSE(w.BDalKolo->isEnabled());
    EXPECT_FALSE(w.BDalNeodehr->isEnabled());
    // The window is never shown, so isVisible would be false for all its children; isVisibleTo
    // asks whether the control would appear if the window did.
    EXPECT_FALSE(w.EKolo->isVisibleTo(&w));
    EXPECT_TRUE(w.Mriz->isColumnHidden(0));
    EXPECT_FALSE(w.PanelSDatumem->isVisibleTo(&w));
    EXPECT_FALSE(w.MJenKolo->isChecked());

    // The season changes under the open window; a second AktivujSoutez on the same object must
    // switch the round controls back on.
    setSeason("Kola", true);
    w.AktivujSoutez();
    EXPECT_TRUE(w.BPredKolo->isEnabled());
    EXPECT_TRUE(w.EKolo->isVisibleTo(&w));
}

TEST_F(ZapasOknoTest, StageListOfAPlayOffMatch)
{
    setSeason("PlayOff", true);
    const int kod = addMatch(season, a, b, day(2024, 4, 2), -1, -1, -1);
    db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1 WHERE KodZapasu = ?"), {kod});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_TRUE(w.CBPlKol->isVisibleTo(&w));
    EXPECT_FALSE(w.EKolo->isVisibleTo(&w));
    EXPECT_EQ(w.CBPlKol->currentText(), QStringLiteral("Finále"));
    EXPECT_EQ(w.CBPlKol->count(), 7);

    struct Pripad {
        const char* text;
        int kolo;
        const char* zobrazeno;
    };
    // The cases run in order on one record and build on each other. "2" sets round 2; "-1" is
    // refused, although -1 is the stored value of Finále, so 2 stays; the stage name gives -4;
    // "xx" is refused and the box shows Osmifinále again.
    const Pripad pripady[] = {{"2", 2, "2"}, {"-1", 2, "2"}, {"Osmifinále", -4, "Osmifinále"}, {"xx", -4, "Osmifinále"}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        w.CBPlKol->setEditText(QString::fromUtf8(p.text));
        w.PlKoloZmena();
        EXPECT_EQ(w.Zapasy.field(QStringLiteral("Kolo")).asInt(), p.kolo);
        EXPECT_EQ(w.CBPlKol->currentText(), QString::fromUtf8(p.zobrazeno));
    }
    ASSERT_TRUE(w.UlozZapas());
    EXPECT_EQ(matchValue(kod, "Kolo").toInt(), -4);
}

TEST_F(ZapasOknoTest, OddsBoxesFollowTheSettingAndTabOrder)
{
    DialogResponder r;
    struct Pripad {
        bool k110;
        int poradi[6];
    };
    using W = TFormZadaniZap;
    // Each row lists indexes into KS from left to right. With K110 set, K10 and K02 move in
    // between K1, K0 and K2; K12 is last either way.
    const Pripad pripady[] = {{false, {W::K1, W::K0, W::K2, W::K10, W::K02, W::K12}},
                              {true, {W::K1, W::K10, W::K0, W::K02, W::K2, W::K12}}};
    TFormZadaniZap& w = otevriOkno();
    // The next control Tab reaches.
    auto dalsi = [](QWidget* w) {
        // The focus chain also runs through widgets that Tab skips, such as labels, so the loop
        // goes on until one accepts Tab focus.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.k110);
        Ses().Settings.K110 = p.k110;
        w.NastavPoradiKurzu();
        for (int i = 1; i < 6; ++i)
            EXPECT_LT(w.KS[p.poradi[i - 1]]->x(), w.KS[p.poradi[i]]->x()) << i;
        // One pair fewer than for the positions: from the fifth box Tab goes to BUsun, not to K12.
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(dalsi(w.KS[p.poradi[i - 1]]), w.KS[p.poradi[i]]) << i;
        EXPECT_EQ(dalsi(w.KS[p.poradi[4]]), w.BUsun);
    }
}

TEST_F(ZapasOknoTest, FlagItemsSetTheCaptionAndTheRow)
{
    setSeason("CoZadat", 1 << 5);  // may end on penalties
    const int kod = addMatch(season, a, b, day(2024, 4, 2), 1, 1, 1);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.MNaPenalty->trigger();
    EXPECT_TRUE(w.MMNaPenalty->isChecked());
    w.MRozehrano->trigger();
    EXPECT_EQ(w.MMenu->text(), QStringLiteral("NP.(Roz)"));
    ASSERT_TRUE(w.UlozZapas());
    // The two flags are stored in different places: penalties in the packed Vysledek value of the
    // match, Rozehrano in the detail record whose number is in Det.
    EXPECT_TRUE(OnPenalties(ByteOfVariant(matchValue(kod, "Vysledek").toByteArray())));
    TDetZapas det;
    data->ZiskejDetZapasu(matchValue(kod, "Det").toInt(), det);
    EXPECT_TRUE(det.Rozehrano);

    w.MNaPenalty->trigger();
    w.MRozehrano->trigger();
    EXPECT_EQ(w.MMenu->text(), QStringLiteral("D&etaily"));
    w.MNeutralni->trigger();
    // MNeutralni was triggered first, yet (Odl) stands before (NH), so the caption does not follow
    // the order of the clicks.
    w.MOdlozeno->trigger();
    EXPECT_EQ(w.MMenu->text(), QStringLiteral("(Odl)(NH)"));
}

TEST_F(ZapasOknoTest, SetPanelShowsStoredSetsWithTheWinnerBold)
{
    const int tenis = addSport(QStringLiteral("Tenis ženy"));
    db().exec(QStringLiteral("UPDATE SPORTY SET Sety = 1 WHERE Kod = ?"), {tenis});
    put(db(), "Sety", {{"Kod", 2}, {"Dom", 7}, {"Hos", 6}, {"TieBreak", true}, {"KodSportu", tenis}});
    setSeason("KodSport", tenis);
    const int kod = addMatch(season, a, b, day(2024, 4, 2), 2, 0, 1);
    TVyslTenis sety;
    // Pocet is the next free index while filling and the count afterwards, 7 here. On screen 10
    // and 8 make the first set, 2 is the 7:6 row of Sety put in above, and 9 and 7 are the points
    // in brackets.
    for (uint8_t bajt : {uint8_t(255), uint8_t(10), uint8_t(8), uint8_t(2), uint8_t(254), uint8_t(9), uint8_t(7)})
        sety.Co[sety.Pocet++] = bajt;
    db().exec(QStringLiteral("UPDATE Zapasy SET Koment = ? WHERE KodZapasu = ?"), {WriteMatchBlob(sety, QString(), 0), kod});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_EQ(w.Stranky->currentWidget(), w.PanTenis);
    EXPECT_EQ(w.TenD[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(w.TenH[0]->text(), QStringLiteral("8"));
    EXPECT_TRUE(w.TenD[0]->font().bold());
    EXPECT_FALSE(w.TenH[0]->font().bold());
    EXPECT_EQ(w.TenD[1]->text(), QStringLiteral("7 (9)"));
    EXPECT_EQ(w.TenH[1]->text(), QStringLiteral("6 (7)"));
    EXPECT_EQ(w.TenD[2]->text(), QStringLiteral("."));
    // A window that was never shown can still be grabbed, but it needs an explicit size first.
    // Whether the picture was saved is not checked.
    w.resize(900, 560);
    w.grab().save(TestPicture(QStringLiteral("zadani_zapasu_tenis.png")));
}

TEST_F(ZapasOknoTest, GoalCheckShowsInTheStatusPanel)
{
    const int kod = addMatch(season, a, b, day(2024, 4, 2), 2, 0, 1);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // One goal in the session's list against a score of 2:0 must give the message about too few
    // goals. KodZapasu ties the list to the match being saved.
    JedenGol g;
    g.Strelec = 7;
    g.Minuta = 12;
    Ses().Goals.add(0, g);
    Ses().Goals.KodZapasu = kod;
    w.OznacZmenu();
    ASSERT_TRUE(w.UlozZapas());
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Počet gólů je menší než ve výsledku."));
}

TEST_F(ZapasOknoTest, ScrollingReadsCalculatedFieldsWithoutAStatementPerField)
{
    for (int i = 0; i < 300; ++i)
        addMatch(season, i % 2 ? a : b, i % 2 ? b : c, day(2024, 3, 1) + i / 3, 1, 0, 1 + i / 3);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    ASSERT_EQ(w.Mriz->recordCount(), 300);
    // The first read of a row may ask once for its user tip; reading the painted cells again asks nothing.
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 14; ++col)
            w.Mriz->rawText(col, row);
    // The counter starts after the first pass, so it sees just the second reading of the same 40 x
    // 14 = 560 cells.
    StatementCounter n(db());
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 14; ++col)
            w.Mriz->rawText(col, row);
    EXPECT_EQ(n.take(), 0);
}

TEST_F(ZapasOknoTest, RegisteredAsWindowEleven)
{
    RegisterFormZadaniZap();
    EXPECT_TRUE(FormFactoryRegistered(FormZadaniZapFormNumber));
    // An empty factory replaces the real one, so the registration does not carry over into other
    // tests.
    RegisterFormFactory(FormZadaniZapFormNumber, {});
}

// The officials label shows the match's officials and opens the officials dialog (46); a
// confirmed dialog refreshes it.
TEST_F(ZapasOknoTest, OfficialsLabelOpensTheOfficialsDialog)
{
    setSeason("CoZadat", 1 << 4);
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    put(db(), "ROZHODCI", {{"Kod", 7}, {"Prijmeni", QStringLiteral("Pásek")}, {"Jmeno", QStringLiteral("Jan")},
                           {"Liga", liga}, {"Aktivni", true}});
    const int m = addMatch(season, a, b, day(2024, 4, 2), 2, 1, 1);
    RegisterRozhodciForms();
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_EQ(w.TXTRozhodci->text(), QStringLiteral("Rozhodčí"));
    ASSERT_TRUE(w.TXTRozhodci->isEnabled());
    // click() runs the modal dialog and returns after it has closed, so this handler has to be in
    // place before the click.
    r.expectModal([&](QWidget* dlg) {
        auto* z = dynamic_cast<TZadaniRozhodcich*>(dlg);
        EXPECT_EQ(z->Zapas, m);
        EXPECT_EQ(z->Soutez, season);
        EXPECT_EQ(z->Liga, liga);
        z->Hlavni->setCurrentIndex(z->Hlavni->findText(QStringLiteral("Pásek, Jan")));
        z->BOKClick();
        return mrOk;
    });
    w.TXTRozhodci->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Hlavni FROM RIZENO WHERE Zapas = ?"), {m}).toInt(), 7);
    EXPECT_EQ(w.TXTRozhodci->text(), QStringLiteral("Pásek"));
    // The form can still exist after it was closed; deleting it keeps it from outliving this
    // test's data.
    if (QWidget* dlg = ExistingForm(ZadaniRozhodcichFormNumber))
        delete dlg;
}
