// The bookmaker register: its filter, display names, order and bulk switches, headless.
#include "ui/odds/Kancelar.h"
#include "domain/odds/Kancelar.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/data/VymVysl.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(KancelarFiltr, TextAndConditionFollowTheButtons)
{
    struct Pripad {
        TFiltrKancelari f;
        const char* text;
    };
    // The first flag stands for CZE, the third for PLK, the fourth for WEB together with CRO, and
    // the fifth leaves out hidden bookmakers. A country list joined with the fifth condition gets
    // its own brackets, because AND binds tighter than OR. The odd spaces are part of the compared
    // text.
    const Pripad pripady[] = {
        {{true, false, false, true, false}, "(Stat='CZE')  or (Stat='WEB') or (Stat='CRO') "},
        {{false, false, false, false, true}, "(Nezobrazit<>'True')"},
        {{false, false, true, false, true}, "((Stat='PLK') ) AND (Nezobrazit<>'True')"},
        {{false, false, false, false, false}, ""},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(TextFiltruKancelari(p.f), QString::fromUtf8(p.text));
    // The SQL form passes the countries as separate values in list order instead of writing them
    // into the text. With no flag set it is empty, which means no filter at all.
    const TSqlFiltr web = SqlFiltruKancelari({false, false, false, true, true});
    EXPECT_EQ(web.Hodnoty, (QVariantList{QStringLiteral("WEB"), QStringLiteral("CRO")}));
    EXPECT_TRUE(web.Sql.contains(QLatin1String("Nezobrazit")));
    EXPECT_TRUE(SqlFiltruKancelari({}).Sql.isEmpty());
}

TEST(KancelarFiltr, TypedDisplayNamesGoBackToStoredNames)
{
    // Some names are shown differently from the way they are stored, and this function leads back
    // from the shown one. A name without such a pair, like Chance, comes back unchanged.
    EXPECT_EQ(UlozenyNazevKancelare(QStringLiteral("Fortuna PL")), QStringLiteral("Profesjonal"));
    EXPECT_EQ(UlozenyNazevKancelare(QStringLiteral("bwin")), QStringLiteral("BetAndWin"));
    EXPECT_EQ(UlozenyNazevKancelare(QStringLiteral("Tipsport SK")), QStringLiteral("Doxx"));
    EXPECT_EQ(UlozenyNazevKancelare(QStringLiteral("Chance")), QStringLiteral("Chance"));
    // The name is bold only when both flags are off; either one alone is enough to take the bold
    // away.
    EXPECT_TRUE(TucnyNazevKancelare(false, false));
    EXPECT_FALSE(TucnyNazevKancelare(true, false));
    EXPECT_FALSE(TucnyNazevKancelare(false, true));
}

// The window is created through the form registry, as the program's forms are, over the database
// of OddsTest. The file of stored form settings is removed before and after a test, so that button
// states of one test cannot change the filter of the next.
class KancelarOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        QFile::remove(FormStorageFile());
        RegisterKancelarForm();
    }
    void TearDown() override
    {
        // The window goes before the base class is torn down, because it holds an open table on
        // that database. Deleting is harmless when no window was created, and the empty factory
        // then takes the registration back.
        delete ExistingForm(KancelarFormNumber);
        RegisterFormFactory(KancelarFormNumber, {});
        QFile::remove(FormStorageFile());
        OddsTest::TearDown();
    }
    int pridej(const char* jmeno, const char* stat, int poradi, bool skryta = false)
    {
        return put(db(), "Kancelare",
                   {{"Kancelar", QString::fromUtf8(jmeno)}, {"Stat", QString::fromLatin1(stat)},
                    {"Poradi", poradi}, {"Nezobrazit", skryta}},
                   "Kod");
    }
    // FormShow is called by hand since most tests never show the window. Tests add their
    // bookmakers before this call, so the window opens over complete data.
    TFKancelar* okno()
    {
        auto* w = dynamic_cast<TFKancelar*>(EnsureForm(KancelarFormNumber));
        w->FormShow();
        return w;
    }
    // Names in grid order.
    QStringList jmena(TFKancelar* w)
    {
        QStringList l;
        // rawText counts rows from 1, while setCellText and setCurrentRecord count records from 0,
        // hence the r + 1.
        for (int r = 0; r < w->DBG->recordCount(); ++r)
            l << w->DBG->rawText(1, r + 1);
        return l;
    }
    QVariant pole(int kod, const char* jmeno)
    {
        // A separate table is opened for each question, so the answer comes from the stored row
        // and not from the window's own cursor.
        zdb::Table t(&db(), QStringLiteral("Kancelare"));
        t.use(QStringLiteral("IKod"));
        EXPECT_TRUE(t.findKey({kod}));
        return t.field(QString::fromLatin1(jmeno)).value();
    }
};

TEST_F(KancelarOknoTest, CountryButtonsFollowTheDataAndFilterTheGrid)
{
    pridej("Chance", "CZE", 1);
    pridej("Betfair", "WEB", 2);
    pridej("Hrvatska", "CRO", 3);
    pridej("Niké", "SVK", 4, true);
    pridej("STS", "PLK", 5);
    TFKancelar* w = okno();
    // No Slovak bookmaker is shown: its button stays up whatever was stored.
    EXPECT_TRUE(w->BCZE->isChecked());
    EXPECT_FALSE(w->BSVK->isChecked());
    EXPECT_EQ(jmena(w), (QStringList{"Chance", "Betfair", "Hrvatska", "STS"}));
    // The country buttons are down at the start, so a click takes the country out. Betfair and
    // Hrvatska remain because the WEB button covers CRO as well.
    w->BCZE->click();
    w->BPOL->click();
    EXPECT_EQ(jmena(w), (QStringList{"Betfair", "Hrvatska"}));
    EXPECT_EQ(TextFiltruKancelari(w->filtr()),
              QStringLiteral("((Stat='WEB') or (Stat='CRO') ) AND (Nezobrazit<>'True')"));
    w->BWEB->click();
    // Now no country button is down and the hiding is off. That means no condition at all, so all
    // five rows appear, the hidden one included.
    w->CBNezobrazit->click();
    EXPECT_EQ(jmena(w).size(), 5);
}

TEST_F(KancelarOknoTest, TypedNamesAndFlagsAreStoredAsTheRegisterKeepsThem)
{
    const int k = pridej("Profesjonal", "PLK", 1);
    TFKancelar* w = okno();
    EXPECT_EQ(w->DBG->rawText(1, 1), QStringLiteral("Fortuna PL"));
    ASSERT_TRUE(w->DBG->setCellText(1, 0, QStringLiteral("bwin")));
    EXPECT_EQ(pole(k, "Kancelar").toString(), QStringLiteral("BetAndWin"));
    ASSERT_TRUE(w->DBG->setCellText(1, 0, QStringLiteral("Fortuna PL")));
    EXPECT_EQ(pole(k, "Kancelar").toString(), QStringLiteral("Profesjonal"));
    // Column 4 shows the opposite of the stored flag: Tak while Nenacitat is false, and a dash
    // once it is true.
    EXPECT_EQ(w->DBG->rawText(4, 1), QStringLiteral("Tak"));
    ASSERT_TRUE(w->DBG->setCellText(4, 0, QStringLiteral("-")));
    EXPECT_TRUE(pole(k, "Nenacitat").toBool());
    EXPECT_EQ(w->DBG->rawText(4, 1), QStringLiteral("-"));
    // A click on a check-box column turns the flag over.
    w->DBG->onClickCell(1, 8);
    EXPECT_TRUE(pole(k, "Sazim").toBool());
}

TEST_F(KancelarOknoTest, OrderButtonsExchangeAndRenumber)
{
    const int a = pridej("A", "CZE", 1), b = pridej("B", "CZE", 2), c = pridej("C", "CZE", 2),
              d = pridej("D", "CZE", 3);
    TFKancelar* w = okno();
    // The last row down changes nothing.
    w->DBG->setCurrentRecord(3);
    w->SpeedButton6->click();
    EXPECT_EQ(jmena(w), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(pole(d, "Poradi").toInt(), 3);
    // C shares its number with B: the rows above make room, then the two exchange.
    w->DBG->setCurrentRecord(2);
    // The numbers are 1, 2, 2, 3. The rows above C go down by one, giving A 0 and B 1, and then B
    // and C exchange 1 and 2. Without the first step the exchange of 2 with 2 would change
    // nothing.
    w->SpeedButton5->click();
    EXPECT_EQ(pole(a, "Poradi").toInt(), 0);
    EXPECT_EQ(pole(b, "Poradi").toInt(), 2);
    EXPECT_EQ(pole(c, "Poradi").toInt(), 1);
    EXPECT_EQ(jmena(w), (QStringList{"A", "C", "B", "D"}));
    // The cursor stays on the moved bookmaker, so repeated clicks carry the same row further.
    EXPECT_EQ(w->TabKancelare.field(QStringLiteral("Kod")).asInt(), c);
    // The first row up changes nothing.
    w->DBG->setCurrentRecord(0);
    w->SpeedButton5->click();
    EXPECT_EQ(jmena(w), (QStringList{"A", "C", "B", "D"}));
}

TEST_F(KancelarOknoTest, BulkSwitchesActOnTheFilteredRows)
{
    const int cz = pridej("Chance", "CZE", 1), pl = pridej("STS", "PLK", 2);
    TFKancelar* w = okno();
    w->BPOL->click();   // Czech ones only
    DialogResponder r;
    r.expectMessage(QStringLiteral("Opravdu chcete schovat"), mrYes);
    // BitBtn4 asks first, then sets both flags on the rows the filter lets through. STS is
    // filtered out and keeps its flags, and Chance disappears from the grid because hidden rows
    // are not shown.
    w->BitBtn4->click();
    EXPECT_TRUE(pole(cz, "Nezobrazit").toBool());
    EXPECT_TRUE(pole(cz, "Nenacitat").toBool());
    EXPECT_FALSE(pole(pl, "Nezobrazit").toBool());
    EXPECT_EQ(w->DBG->recordCount(), 0);
    EXPECT_TRUE(w->CBNezobrazit->isChecked());
    // The hidden rows have to be visible again before BitBtn2, which also works on the filtered
    // rows and would otherwise find none.
    w->CBNezobrazit->click();
    w->BitBtn2->click();
    EXPECT_FALSE(pole(cz, "Nezobrazit").toBool());
    EXPECT_FALSE(pole(cz, "Nenacitat").toBool());
    r.expectMessage(QStringLiteral("Opravdu chcete schovat"), mrNo);
    w->BitBtn4->click();
    EXPECT_FALSE(pole(cz, "Nezobrazit").toBool());
}

TEST_F(KancelarOknoTest, CurrentBookmakerIsMarkedAndTheWindowLooksRight)
{
    const char* jmena[] = {"Chance", "Tipsport", "Fortuna", "Synot Tip", "Betfair", "Bet365", "bwin", "STS",
                           "Expekt", "Unibet", "William Hill", "Interwetten"};
    const char* staty[] = {"CZE", "CZE", "CZE", "CZE", "WEB", "WEB", "WEB", "PLK", "WEB", "WEB", "WEB", "WEB"};
    int prvni = 0;
    for (int i = 0; i < 12; ++i) {
        const int k = pridej(jmena[i], staty[i], i + 1, i == 10);
        if (i == 1)
            prvni = k;
    }
    // The current bookmaker is chosen before the window opens. It is the second one added, so the
    // star is expected in row 2 of column 0 and row 1 stays empty.
    Ses().Choice.TedKancl = prvni;
    TFKancelar* w = okno();
    w->CBNezobrazit->click();
    EXPECT_EQ(w->DBG->rawText(0, 2), QStringLiteral("*"));
    EXPECT_EQ(w->DBG->rawText(0, 1), QString());
    w->resize(760, 440);
    w->show();
    const QImage img = w->grab().toImage();
    // The picture is saved for viewing by eye; the test checks that it could be written and
    // compares nothing in it.
    EXPECT_TRUE(img.save(TestPicture(QStringLiteral("h78-kancelar.png"))));
    w->hide();
}

}  // namespace
