// The success window of the offer's statistics: its tables, sorting and its filtering of the
// offer list.
#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/offer/OfferWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/tips/Uspprog.h"

#include <QComboBox>
#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

namespace {

// Decimals in the program's separator.
QString dec(QString s)
{
    // Replaces every dot, so a range such as "1.30 - 1.34" is converted as a whole.
    return s.replace(QLatin1Char('.'), ztext::decimalSeparator());
}

// The offer window as the success window sees it: it records what each requery had as limits.
class FakeNabidka : public QWidget, public TTipyNaVikendOkno {
public:
    double OdD() const override { return 0; }
    void ZobrazTipy() override
    {
        ++requery;
        // The flag and the limits are copied at the moment of the call, because the success window
        // switches the flag off again right after the requery.
        filtr.push_back(KursyProFiltr);
        // The pairs are laid out flat: the limits of kind i stand at 2 * i (lower) and 2 * i + 1
        // (upper).
        std::vector<double> m;
        for (auto& k : MezK)
            m.insert(m.end(), {k[0], k[1]});
        meze.push_back(m);
    }
    void ProjedStats() override
    {
        ++pruchody;
        kouskuj.push_back(KouskujStats);
        // The hook plays the part of the pass that reports periods to the second window. Calling
        // an empty std::function would throw, hence the test.
        if (priPruchodu)
            priPruchodu();
    }
    int requery = 0, pruchody = 0;
    // Entry n belongs to call n, counted from zero: filtr and meze to requeries, kouskuj to
    // passes.
    std::vector<bool> filtr, kouskuj;
    std::vector<std::vector<double>> meze;
    std::function<void()> priPruchodu;
};

}  // namespace

// ---------------------------------------------------------------- the window

class UspprogTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The success window finds the offer under form number 22, so the fake is registered there
        // and created through the registry like a real form.
        RegisterFormFactory(22, [] { return new FakeNabidka; });
        nabidka = dynamic_cast<FakeNabidka*>(EnsureForm(22));
        // The odds and return tables are filled only while the offer is visible.
        nabidka->show();
        RegisterUspesnostPrognozForm();
        saved = StatistikyNabidky;
        // The statistics are global, so each test starts from empty ones. With a step of 0.05
        // bucket i begins at 1.00 + i * 0.05: bucket 6 is 1.30 - 1.34 and bucket 10 is 1.50 -
        // 1.54.
        StatistikyNabidky = TStatistikyNabidky();
        StatistikyNabidky.KrokKurzu = 0.05;
    }
    void TearDown() override
    {
        // Exists only after a period breakdown; deleting a null pointer does nothing.
        delete UspesnostPrognozObdobi;
        delete ExistingForm(UspesnostPrognozFormNumber);
        // The offer goes after the windows that work with it.
        delete nabidka;
        RegisterFormFactory(22, {});
        RegisterFormFactory(UspesnostPrognozFormNumber, {});
        StatistikyNabidky = saved;
        OddsTest::TearDown();
    }
    int radekSPopisem(TUspesnostPrognoz* w, const QString& popis)
    {
        // Starts below the header. Rows are looked up by label because empty buckets are left out
        // and sorting moves the rest, so a row number says nothing about the bucket.
        for (int r = 1; r < w->Seznam->rowCount(); ++r)
            if (w->Seznam->cells(0, r) == popis)
                return r;
        return -1;
    }
    FakeNabidka* nabidka = nullptr;
    TStatistikyNabidky saved;
    DialogResponder responder;
};

TEST_F(UspprogTest, DoubleClickFiltersTheOfferByTheChosenKind)
{
    // The first index is the bucket and the second the column less one: bucket 6 is clicked in
    // column 1 below, bucket 40 (3.00) in column 2.
    StatistikyNabidky.VysledkyKurzu[6][0] = 2;
    StatistikyNabidky.VysledkyKurzu[40][1] = 1;
    nabidka->JakyChciKurs = 1;  // "Kurs 10"
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Skuteczność przewidywań"));
    w->ZobrazVysleKurzy();
    w->show();
    EXPECT_EQ(w->Caption(), QStringLiteral("Jak vychází kursy"));
    EXPECT_EQ(w->CBPodleKursu->currentText(), QStringLiteral("Kurs 10"));
    const int r = radekSPopisem(w, dec(QStringLiteral("1.30 - 1.34")));
    ASSERT_GT(r, 0);
    w->Seznam->setCurrentCell(1, r);
    w->SeznamDblClick(1, r);
    ASSERT_EQ(nabidka->requery, 1);
    EXPECT_TRUE(nabidka->filtr[0]);
    // Six pairs, of which only pair 1 is set. It follows the kind chosen in JakyChciKurs, not the
    // clicked column: the second click, in column 2, fills the same pair.
    const std::vector<double> ocekavane{0, 0, 1.30, 1.34, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < ocekavane.size(); ++i)
        EXPECT_NEAR(nabidka->meze[0][i], ocekavane[i], 1e-9) << i;
    EXPECT_FALSE(nabidka->KursyProFiltr);  // switched off again after the requery
    // The open last bucket goes up to 999.
    const int r40 = radekSPopisem(w, dec(QStringLiteral("3.00")));
    w->Seznam->setCurrentCell(2, r40);
    w->SeznamDblClick(2, r40);
    EXPECT_NEAR(nabidka->meze[1][2], 3.00, 1e-9);
    EXPECT_NEAR(nabidka->meze[1][3], 999, 1e-9);
    // Closing requeries without the limits.
    w->Close();
    // Two double clicks and the closing make three requeries.
    ASSERT_EQ(nabidka->requery, 3);
    EXPECT_FALSE(nabidka->filtr[2]);
    for (double m : nabidka->meze[2])
        EXPECT_EQ(m, 0);
}

TEST_F(UspprogTest, ReturnTableShowsMoneyBoldAndSortsKeepingTheFooter)
{
    // Five bets of one unit at 1.5, three of them won, return 4.5 for 5, a result of -0.50. The
    // single win at 1.4 in column 2 makes +0.40.
    for (int i = 0; i < 3; ++i)
        StatistikyNabidky.NavratnostKurzu[1][10].Pridej(true, 1.5);
    for (int i = 0; i < 2; ++i)
        StatistikyNabidky.NavratnostKurzu[1][10].Pridej(false, 1.5);
    StatistikyNabidky.NavratnostKurzu[2][4].Pridej(true, 1.4);
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    w->CBNavr->setCurrentIndex(ZwrotInw);
    w->CBTipy->setCurrentIndex(VsechnyTipy);
    w->ZobrazNavratnost();
    w->show();
    EXPECT_EQ(w->Caption(), QStringLiteral("Návratnost vkladu při jednotné sázce na zápasy samostatně"));
    EXPECT_TRUE(w->CBNavr->isVisible());
    EXPECT_FALSE(w->Button1->isVisible());
    ASSERT_EQ(w->Seznam->rowCount(), 4);  // header, two buckets, totals
    const int r10 = radekSPopisem(w, dec(QStringLiteral("1.50 - 1.54")));
    const int r4 = radekSPopisem(w, dec(QStringLiteral("1.20 - 1.24")));
    EXPECT_EQ(w->Seznam->cells(1, r10), dec(QStringLiteral("-0.50")));
    EXPECT_FALSE(w->JeTucna(1, r10));
    EXPECT_TRUE(w->JeTucna(2, r4));        // 0.40
    // Bold in the total column even though this row's result is a loss.
    EXPECT_TRUE(w->JeTucna(7, r10));       // the total column
    EXPECT_FALSE(w->JeTucna(1, 3));        // the footer
    EXPECT_TRUE(w->SeznamGridHint(1, r10).startsWith(QStringLiteral("3x OK / 2x KO")));
    // The better result goes first, 0.40 before -0.50. The footer holds its place at the end,
    // although the sum of both buckets, -0.10, would belong between them.
    w->SeradPodle(7);
    EXPECT_EQ(w->Seznam->cells(0, 1), dec(QStringLiteral("1.20 - 1.24")));
    EXPECT_EQ(w->Seznam->cells(0, 3), QStringLiteral("Celkem"));
    // The bucket number travels with its row, so after sorting the first row still leads to bucket
    // 4.
    EXPECT_EQ(w->ObjektRadku(1), 4);
    // The fee of the current bookmaker.
    const int k = addBookmaker(QStringLiteral("Fee"), QStringLiteral("CZE"), 10);
    Ses().Choice.TedKancl = k;
    w->CBNavrChange();
    const int r = radekSPopisem(w, dec(QStringLiteral("1.50 - 1.54")));
    // The fee of 10 per cent is counted on the stakes: five units cost 0.50 more, which takes
    // -0.50 to -1.00.
    EXPECT_EQ(w->Seznam->cells(1, r), dec(QStringLiteral("-1.00")));
    w->grab().save(TestPicture(QStringLiteral("uspprog_navratnost.png")));
}

TEST_F(UspprogTest, StepChangesAndPeriodBreakdown)
{
    StatistikyNabidky.NavratnostKurzu[1][10].Pridej(true, 1.5);
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    w->ZobrazNavratnost();
    w->show();
    // A step typed as text becomes the smallest.
    responder.expectInput(QStringLiteral("abc"));
    w->Zmnitkrokkursu1Click();
    // Text that isn't a number and zero both end at the smallest step, 0.01, so the width of a
    // bucket never becomes zero here.
    EXPECT_DOUBLE_EQ(StatistikyNabidky.KrokKurzu, 0.01);
    responder.expectInput(QStringLiteral("0"));
    w->Zmnitkrokkursu1Click();
    EXPECT_DOUBLE_EQ(StatistikyNabidky.KrokKurzu, 0.01);
    EXPECT_DOUBLE_EQ(Ses().Settings.TipyKrokKursu, 0.01);
    w->ZobrazPrognozy();
    // The same command changes the step of the table on display: with the predictions shown it
    // sets KrokPrognozy, whose smallest value is 1.
    responder.expectInput(QStringLiteral("0"));
    w->Zmnitkrokkursu1Click();
    EXPECT_EQ(StatistikyNabidky.KrokPrognozy, 1);

    // The breakdown: the pass hands periods to the second window.
    StatistikyNabidky.KrokKurzu = 0.05;
    w->ZobrazNavratnost();
    w->Seznam->setCurrentCell(1, 1);
    // Runs inside ProjedStats(), when BCasemClick() must already have created the second window,
    // as the calls go through its global pointer.
    nabidka->priPruchodu = [] {
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(QStringLiteral("2/2025"), 10);
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(QStringLiteral("3/2025"), 11);  // no tips: no row
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(QStringLiteral("4/2025"), 10);
    };
    w->BCasemClick(true);
    TUspesnostPrognoz* o = UspesnostPrognozObdobi;
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(nabidka->PoMesicich);
    EXPECT_EQ(nabidka->StatsRadek, 1);
    EXPECT_TRUE(nabidka->kouskuj.back());
    EXPECT_EQ(o->Caption(), dec(QStringLiteral("Analýza kursů (1.50 - 1.54) po měsících")));
    // Header, the two periods that have tips, and the totals.
    ASSERT_EQ(o->Seznam->rowCount(), 4);
    EXPECT_EQ(o->Seznam->cells(0, 1), QStringLiteral("2/2025"));
    EXPECT_EQ(o->Seznam->cells(0, 2), QStringLiteral("4/2025"));
    EXPECT_EQ(o->Seznam->cells(0, 3), QStringLiteral("Celkem"));
    // The totals of the breakdown agree with the cell of the main window it was opened from.
    EXPECT_EQ(o->Seznam->cells(1, 3), w->Seznam->cells(1, 1));
    EXPECT_TRUE(nabidka->MamStats);
}

TEST_F(UspprogTest, WithoutAVisibleOfferNothingIsShown)
{
    nabidka->hide();
    StatistikyNabidky.VysledkyKurzu[6][0] = 2;
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    w->ZobrazVysleKurzy();
    w->ZobrazNavratnost();
    w->SeznamDblClick(1, 1);
    // The table gets no row for the filled bucket 6, and the double click sends no requery to the
    // hidden offer.
    EXPECT_EQ(w->Seznam->rowCount(), 2);
    EXPECT_EQ(nabidka->requery, 0);
    // The prediction tables need no offer window.
    StatistikyNabidky.TipPrognozy(0)[0] = 1;
    w->ZobrazPrognozy();
    EXPECT_EQ(w->Seznam->rowCount(), 2);
    // One prediction that came true and none that failed gives a full share.
    EXPECT_EQ(w->Seznam->cells(3, 1), QStringLiteral("100%"));
}
