// The placings overview: one team, all teams, two teams together, the order by result and the
// place limit; opened from the final ranking entry.
#include "support/TestData.h"

#include "ui/FormRegistry.h"
#include "ui/matches/PrehlVysl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/ZadPoradi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace {

// Sets up three races of one sport with different pairs of teams and checks which placings the
// overview window lists in each of its modes. The codes of teams and seasons made in SetUp are
// shared by the tests. A test opens the window with okno(), changes its controls directly and then
// calls Dotaz(), mostly through jak(), since the grid is compared only after a new query. Columns
// are read back as lists of text, so the order of the rows is checked along with their content.
class PrehlVyslTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Lyžování"));
        liga = addLeague(QStringLiteral("Světový pohár"), sport);
        alfa = addTeam(QStringLiteral("Alfa"));
        beta = addTeam(QStringLiteral("Beta"));
        gama = addTeam(QStringLiteral("Gama"));
        s1 = sezona(QStringLiteral("Sjezd Wengen"), day(2024, 1, 13), {{alfa, 1, "1:55,2"}, {beta, 2, "1:56,01"}});
        // Alfa did not finish: the place 10000 marks a row without a real placing, which the
        // overview shows as "-" while keeping the text "DNF".
        s2 = sezona(QStringLiteral("Sjezd Kitzbühel"), day(2024, 1, 20), {{alfa, 10000, "DNF"}, {gama, 1, "1:53,9"}});
        s3 = sezona(QStringLiteral("Sjezd Bormio"), day(2024, 12, 28), {{beta, 3, "1:50,5"}, {gama, 5, "1:51,0"}});
        // The hook is global and the new one captures this fixture, so the old one is kept here
        // and put back in TearDown.
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        SousedeSoutezi.AktualniSoutez = [this] { return s1; };
    }
    void TearDown() override
    {
        SousedeSoutezi.AktualniSoutez = savedHook_;
        DataTest::TearDown();
    }
    struct Misto {
        int tym, misto;
        const char* vysledek;
    };
    // The points are a whole-number division, 100 for the first place and 33 for the third, and 0
    // from place 10000 on. Vysl holds the parsed form of the result next to its text.
    int sezona(const QString& nazev, double datum, std::initializer_list<Misto> mista)
    {
        const int k = addSeason(sport, nazev, 2024, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 3, MaxDatum = ? WHERE \"Kod souteze\" = ?"), {datum, k});
        for (const Misto& m : mista) {
            const QString v = QString::fromUtf8(m.vysledek);
            db().exec(QStringLiteral("INSERT INTO Poradi (Soutez, KodTymu, Misto, Body, Vysledek, Vysl) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {k, m.tym, m.misto, m.misto < 10000 ? 100 / m.misto : 0, v, ParseVysledek(v)});
        }
        return k;
    }
    // The sport and the team have to be set before FormShow(), called here directly as the window
    // is never shown.
    std::unique_ptr<TFPrehlVysl> okno(int tym)
    {
        auto w = std::make_unique<TFPrehlVysl>();
        w->KodSport = sport;
        w->KodTymu = tym;
        w->FormShow();
        return w;
    }
    // Starts at row 1, as row 0 is the header.
    static QStringList sloupec(const TFPrehlVysl& w, int c)
    {
        QStringList r;
        for (int i = 1; i < w.Mriz->rowCount(); ++i)
            r << w.Mriz->cells(c, i);
        return r;
    }
    // With druhy 0 the second team stays as it was chosen before.
    void jak(TFPrehlVysl& w, int kind, int druhy = 0)
    {
        w.Jak->setCurrentIndex(kind);
        if (druhy)
            w.Druhy->setCurrentIndex(w.Druhy->findData(druhy));
        w.Dotaz();
    }

    int sport = 0, liga = 0, alfa = 0, beta = 0, gama = 0, s1 = 0, s2 = 0, s3 = 0;

private:
    std::function<int()> savedHook_;
};

}  // namespace

TEST_F(PrehlVyslTest, OneTeamAndItsPlaces)
{
    auto w = okno(alfa);
    EXPECT_EQ(w->CBTym->currentText(), QStringLiteral("Alfa"));
    EXPECT_EQ(sloupec(*w, 1), (QStringList{"Sjezd Wengen", "Sjezd Kitzbühel"}));
    EXPECT_EQ(sloupec(*w, 3), (QStringList{"1.", "-"}));  // a place from 10000 on
    EXPECT_TRUE(w->Mriz->isColumnHidden(4));
    EXPECT_EQ(sloupec(*w, 6), (QStringList{"1:55,2", "DNF"}));
}

TEST_F(PrehlVyslTest, TwoTeamsTogether)
{
    auto w = okno(alfa);
    jak(*w, TFPrehlVysl::JakRazem, beta);
    // A shared race takes two rows, one for each team, so its name comes twice; column 4, hidden
    // for a single team, then tells them apart.
    EXPECT_EQ(sloupec(*w, 1), (QStringList{"Sjezd Wengen", "Sjezd Wengen"}));
    EXPECT_FALSE(w->Mriz->isColumnHidden(4));
    jak(*w, TFPrehlVysl::JakRazem, gama);
    EXPECT_EQ(sloupec(*w, 1), (QStringList{"Sjezd Kitzbühel", "Sjezd Kitzbühel"}));
    // Only the first team changes. Gama is still the second, and Bormio is the one race she shares
    // with Beta.
    w->CBTym->setCurrentIndex(w->CBTym->findData(beta));
    w->Dotaz();
    EXPECT_EQ(sloupec(*w, 1), (QStringList{"Sjezd Bormio", "Sjezd Bormio"}));
    // Alfa and Beta never in one race apart from Wengen; a pair never together shows nothing.
    db().exec(QStringLiteral("DELETE FROM Poradi WHERE Soutez = ?"), {s1});
    w->CBTym->setCurrentIndex(w->CBTym->findData(alfa));
    jak(*w, TFPrehlVysl::JakRazem, beta);
    EXPECT_TRUE(w->Radky.isEmpty());
    // The texts are joined so that a blank row left in the empty grid passes as well.
    EXPECT_EQ(sloupec(*w, 1).join(QString()), QString());
    jak(*w, TFPrehlVysl::JakPorovnat, beta);
    EXPECT_EQ(sloupec(*w, 4), (QStringList{"Alfa", "Beta"}));
}

TEST_F(PrehlVyslTest, OrderByResultReversedHidesRowsWithoutResult)
{
    auto w = okno(alfa);
    jak(*w, TFPrehlVysl::JakVsichni);
    w->Radit->setCurrentIndex(2);
    w->Dotaz();
    EXPECT_EQ(sloupec(*w, 6), (QStringList{"1:50,5", "1:51,0", "1:53,9", "1:55,2", "1:56,01", "DNF"}));
    w->Obracene->setChecked(true);
    w->Dotaz();
    EXPECT_EQ(sloupec(*w, 6), (QStringList{"1:56,01", "1:55,2", "1:53,9", "1:51,0", "1:50,5"}));
}

TEST_F(PrehlVyslTest, PlaceLimitRequeriesOnLeavingTheField)
{
    auto w = okno(gama);
    jak(*w, TFPrehlVysl::JakVybrany);
    w->DoUmisteni->setChecked(true);
    w->Dotaz();
    // Gama has places 1 and 5; the limit the field starts with lets only the first through.
    EXPECT_EQ(sloupec(*w, 3), (QStringList{"1."}));
    w->DoUm->setValue(5);
    EXPECT_EQ(sloupec(*w, 3), (QStringList{"1."}));  // not yet
    w->DoUmExit();
    EXPECT_EQ(sloupec(*w, 3), (QStringList{"1.", "5."}));
    // Without "Do klasyfikacji" leaving the field changes nothing, and the limit does not apply.
    w->DoUmisteni->setChecked(false);
    w->DoUm->setValue(1);
    w->DoUmExit();
    EXPECT_EQ(sloupec(*w, 3), (QStringList{"1.", "5."}));
    QVariantList h;
    EXPECT_FALSE(w->SqlDotazu(h).contains(QStringLiteral("P.Misto <=")));
}

TEST_F(PrehlVyslTest, OpenedFromTheFinalRanking)
{
    // The ranking opens the overview through the form registry, so the form must be registered
    // before the double click.
    RegisterPrehlVyslForm();
    TFZadPoradi z;
    z.FormActivate();
    ASSERT_GE(z.Mriz->recordCount(), 2);
    // The ranking shows season s1, given by the hook in SetUp, and the click lands on Beta.
    z.Mriz->onDblClickCell(2, 1);
    auto* w = ExistingFormAs<TFPrehlVysl>(PrehlVyslFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->KodSport, sport);
    EXPECT_EQ(w->KodTymu, beta);
    EXPECT_EQ(w->CBTym->currentData().toInt(), beta);
    // The overview covers all of Beta's races in the sport, not just the ranked one.
    EXPECT_EQ(sloupec(*w, 1), (QStringList{"Sjezd Wengen", "Sjezd Bormio"}));
    delete w;
}
