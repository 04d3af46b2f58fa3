// The windows of saved analyses, batch runs, search tasks, their results and the lists:
// driven headless over a fresh database, the offer replaced by a recording double.
#include "domain/filters/UlozAnal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/filters/FiltrSout.h"
#include "ui/filters/FiltrTymy.h"
#include "ui/filters/UlozAnal.h"
#include "ui/filters/Ukoly.h"
#include "ui/filters/VsechFiltry.h"
#include "ui/filters/ZUkolu.h"
#include "domain/filters/FilterFiles.h"
#include "ui/common/Prubeh.h"

#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the filter windows against a real test database while the offer is replaced by a double
// whose whole state sits in one log. The fixture installs a factory that makes the double, so a
// window gets its offer without knowing the difference, and the tests set the offer's range,
// filter and lists in the log beforehand and read the effects from it afterwards. Offer rows live
// in TipVse with IDAnalyzy 0; saving an analysis puts them into TipVseA under its code, and
// reopening it brings them back. Dialog answers are queued before the call that opens the dialog.
struct OfferLog {
    QStringList volani;
    QString filtr, souteze = QStringLiteral("Ligy");
    // Souteze(true) gives the list only while this is set; Souteze(false) gives it regardless.
    bool seznamPouzit = true;
    double od = 45000, doDne = 45002;
    QVariant typK = 2;
    QList<int> typy{1, 2};  // the kinds the odds box offers
    int zobrazeno = 0;
    bool vka = false;
    // Optional body of Pouzij, by which a test plays the run of a filter; while it is empty Pouzij
    // returns 0.
    std::function<int()> pouzij;
};

// Holds only a reference to the log, so any number of instances share one state and a test can
// still read it after a window has dropped its offer. The log must outlive them all.
class FakeOffer final : public TNabidkaAnalyzy {
public:
    explicit FakeOffer(OfferLog& l) : l_(l) {}
    void Nahraj(const QString& s) override { l_.volani << QStringLiteral("Nahraj ") + s; }
    int Pouzij() override
    {
        l_.volani << QStringLiteral("Pouzij");
        return l_.pouzij ? l_.pouzij() : 0;
    }
    int PouzijNaRadky() override
    {
        l_.volani << QStringLiteral("PouzijNaRadky");
        return 0;
    }
    void UlozVyslFiltru() override { l_.volani << QStringLiteral("UlozVyslFiltru"); }
    double OdKdy() const override { return l_.od; }
    double DoKdy() const override { return l_.doDne; }
    QString Filtr() const override { return l_.filtr; }
    // The condition groups as (!jenPouzity || seznamPouzit), so the empty string comes back only
    // when the caller asks for a list in use and none is.
    QString Souteze(bool jenPouzity) const override { return !jenPouzity || l_.seznamPouzit ? l_.souteze : QString(); }
    QVariant TypK() const override { return l_.typK; }
    void NastavObdobi(double od, double doDne) override
    {
        l_.od = od;
        l_.doDne = doDne;
    }
    bool NahrajFiltr(const QString& n) override
    {
        l_.volani << QStringLiteral("NahrajFiltr ") + n;
        return true;
    }
    void VyberSeznam(const QString& n) override { l_.souteze = n; }
    // Behaves like a combo box without a matching entry: with typy {1, 2}, asking for 9 leaves
    // typK as it was.
    void VyberTypK(int t) override
    {
        if (l_.typy.contains(t))
            l_.typK = t;
    }
    void PouzitFiltr(bool p) override { l_.volani << QStringLiteral("PouzitFiltr %1").arg(p); }
    void Zobraz(int kod) override { l_.zobrazeno = kod; }
    void SloupceVka(bool u) override { l_.vka = u; }

private:
    OfferLog& l_;
};

class FilterWindowsTest : public DataTest {
protected:
    // The base goes first because filters() reads the session's folders. The factory captures this
    // fixture, as each double writes into its log.
    void SetUp() override
    {
        DataTest::SetUp();
        QDir().mkpath(filters());
        VytvorNabidkuAnalyzy = [this] { return std::make_unique<FakeOffer>(log); };
    }
    // The factory is a global that points into this fixture, so it is cleared before the fixture
    // goes away.
    void TearDown() override
    {
        VytvorNabidkuAnalyzy = nullptr;
        DataTest::TearDown();
    }
    QString filters() { return session().Folders.Filters; }
    // A failed ASSERT here leaves only this helper, not the calling test, which would run on
    // without the file.
    void file(const QString& name, const QByteArray& text = {})
    {
        QFile f(filters() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Adds one row to TipVse; analyza 0 makes it part of the current offer. The order is Pom and
    // then the match code, the reverse of the pairs given to saved().
    void offerRow(int analyza, int pom, int zapas, int vkaD = 0)
    {
        db().exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, Domaci, Hoste, IDAnalyzy, VkaD) "
                                 "VALUES ('L', 45001, ?, ?, 'A', 'B', ?, ?)"),
                  {pom, zapas, analyza, vkaD});
    }
    // Stores an analysis by way of the offer: each pair is {match code, Pom} and becomes a row
    // with IDAnalyzy 0, which UlozAnalyzu then takes over. Rows a test has already added with code
    // 0 go into the same analysis, which one test relies on. The tests use the result as the code
    // of the new record.
    int saved(const QString& nazev, double datum, const QList<QPair<int, int>>& radky = {})
    {
        for (const auto& r : radky)
            offerRow(0, r.second, r.first);
        TZaznamAnalyzy a;
        a.UlozenaAnalyza = nazev;
        a.Datum = datum;
        a.OdKdy = 45000;
        a.DoKdy = 45003;
        a.Filtr = QStringLiteral("Gole");
        a.Souteze = QStringLiteral("Evropa");
        a.TypK = 2;
        return UlozAnalyzu(db(), a, false);
    }
    OfferLog log;
    DialogResponder dialogs;
};

}  // namespace

TEST_F(FilterWindowsTest, SaveTagsTheRunOncePerShowingAndActivationRestoresTheRun)
{
    offerRow(0, 2, 11);
    offerRow(0, 1, 12);
    log.filtr = QStringLiteral("Gole");
    TFUlozeneAnalyzy w;
    w.show();
    dialogs.expectInput(QStringLiteral("Sobota"), true, QString::fromUtf8("Zadejte název"));
    w.BUlozitClick();
    // Saving is possible once per showing; the button comes back only after the hide and show
    // below.
    EXPECT_FALSE(w.BUlozit->isEnabled());
    const int kod = db().scalar(QStringLiteral("SELECT KodAnalyzy FROM UlozeneAnalyzy")).toInt();
    EXPECT_EQ(log.zobrazeno, kod);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {kod}), 2);
    // The rows were moved and not copied: both now stand in TipVseA under the new code and none is
    // left with code 0.
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = 0")), 0);
    const auto a = NactiAnalyzu(db(), kod);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Filtr, QStringLiteral("Gole"));
    EXPECT_EQ(a->Souteze, QStringLiteral("Ligy"));
    EXPECT_EQ(a->TypK.toInt(), 2);
    EXPECT_EQ(w.Mrizka->recordCount(), 1);
    w.hide();
    w.show();
    EXPECT_TRUE(w.BUlozit->isEnabled());

    // Activation: the offer's rows replaced, the range, filter, kind and list back.
    offerRow(0, 2, 99);
    // Everything activation should restore is wiped or changed first, so the values checked below
    // can come only from the stored record. Row 99 has to go too: two rows are expected, not
    // three.
    log.od = log.doDne = 0;
    log.souteze.clear();
    log.typK = 1;
    w.Mrizka->setCurrentRecord(0);
    w.BaktClick();
    EXPECT_EQ(count(QStringLiteral("TipVse")), 2);
    EXPECT_DOUBLE_EQ(log.od, 45000);
    EXPECT_DOUBLE_EQ(log.doDne, 45002);
    EXPECT_EQ(log.souteze, QStringLiteral("Ligy"));
    EXPECT_EQ(log.typK.toInt(), 2);
    EXPECT_TRUE(log.volani.contains(QStringLiteral("NahrajFiltr Gole")));
    EXPECT_FALSE(w.BUlozit->isEnabled());

    // An odds kind the box does not carry leaves it as it was.
    db().exec(QStringLiteral("UPDATE UlozeneAnalyzy SET TypK = 9"));
    // The stored kind is now 9, which is not among the log's typy {1, 2}, so the 1 set here must
    // survive the activation.
    log.typK = 1;
    w.BaktClick();
    EXPECT_EQ(log.typK.toInt(), 1);
    w.close();
}

TEST_F(FilterWindowsTest, DeletingOlderThanThreeDaysKeepsTheDayAfter)
{
    // The clock must be fixed before Today() is read, as the dates of the analyses and the
    // window's own limit both hang on it.
    ztext::FixedClock clock(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    const double d = Today();
    saved(QStringLiteral("D-3"), d - 3, {{1, 2}});
    saved(QStringLiteral("D-4"), d - 4, {{2, 2}});
    const int keep = saved(QStringLiteral("D-2"), d - 2, {{3, 2}});
    TFUlozeneAnalyzy w;
    w.show();
    // With today at 10 May the limit of 3 removes the analyses of 7 May (D-3) and 6 May (D-4) and
    // keeps 8 May (D-2). The day exactly three back is therefore deleted as well.
    w.EStarsi->setValue(3);
    dialogs.expectMessage(QString::fromUtf8("starší než 3 dnů?"), mrYes);
    w.BitBtn1Click();
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy")), 1);
    // The archived rows go with their analysis: of three, one for each record, only that of the
    // kept one remains.
    EXPECT_EQ(count(QStringLiteral("TipVseA")), 1);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {keep}), 1);
    EXPECT_EQ(w.Mrizka->recordCount(), 1);
    w.close();
}

TEST_F(FilterWindowsTest, MostFrequentCountsTheChosenAnalysesAndNamesThemInTheHint)
{
    // Match 50 is in all three analyses, but in "C" with Pom 1 instead of 2. Code 0 in "A" is
    // there to be left out, so the run over everything gives two records from the codes 50, 0 and
    // 60.
    const int a = saved(QStringLiteral("A"), 45000, {{50, 2}, {0, 2}});
    const int b = saved(QStringLiteral("B"), 45000, {{50, 2}});
    saved(QStringLiteral("C"), 45000, {{50, 1}, {60, 2}});
    Q_UNUSED(a);
    Q_UNUSED(b);
    TFUlozeneAnalyzy w;
    w.show();
    log.od = 45000;
    log.doDne = 45003;
    ASSERT_EQ(w.Mrizka->recordCount(), 3);
    // All three chosen: no restriction.
    w.BOznacitClick();
    w.BNejcastejiClick();
    EXPECT_TRUE(w.VybraneKody.isEmpty());
    TFZFiltru& z = ZFiltru();
    ASSERT_TRUE(z.Q->active());
    EXPECT_EQ(z.Mrizka->recordCount(), 2) << z.Q->sql().toStdString();
    // "A" and "B": match 50 twice, match code 0 never.
    w.Mrizka->clearRowSelection();
    // The selection works with grid rows while the analyses are counted as records from 0, hence
    // the conversion by gridRowOf.
    w.Mrizka->selectRow(w.Mrizka->gridRowOf(0));
    w.Mrizka->selectRow(w.Mrizka->gridRowOf(1));
    w.BNejcastejiClick();
    EXPECT_EQ(w.VybraneKody.size(), 2);
    EXPECT_EQ(w.PocetS, 2);
    ASSERT_EQ(z.Mrizka->recordCount(), 1);
    // The arguments are column and row, with the single record in row 1. Its count is 2 because
    // match 50 occurs once in "A" and once in "B".
    EXPECT_EQ(z.Mrizka->displayText(0, 1), QStringLiteral("2"));
    EXPECT_EQ(z.Mrizka->displayText(4, 1), QStringLiteral("B"));
    z.Mrizka->setCurrentRecord(0);
    z.Q->moveTo(0);
    // The hint's lines are parted by a bare CR. The first two are skipped here and the names of
    // the analyses follow from the third on.
    const QStringList hint = z.Napoveda().split(QLatin1Char('\r'));
    EXPECT_EQ(hint.mid(2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    z.close();
    w.close();
}

TEST_F(FilterWindowsTest, BatchRunStoresEachFilterAndTheDoubleClickReopensIt)
{
    // The 12 seconds are there to show that the stored name stops at minutes. Both filters get the
    // same time, so only the name in brackets tells their analyses apart.
    ztext::FixedClock clock(QDateTime(QDate(2024, 5, 4), QTime(18, 30, 12)));
    file(QStringLiteral("Gole.flt"));
    file(QStringLiteral("Remis.flt"));
    // Plays the run of a filter by replacing the offer's current rows. It knows which filter is
    // running from the log alone: it is Gole as long as Remis.flt has not been loaded, so Gole has
    // to run first.
    log.pouzij = [this] {
        const bool gole = log.volani.contains(QStringLiteral("Nahraj Gole.flt")) && !log.volani.contains(QStringLiteral("Nahraj Remis.flt"));
        db().exec(QStringLiteral("DELETE FROM TipVse WHERE IDAnalyzy = 0"));
        // Six matches, 300 to 305. For Gole the first four get Pom 2, for Remis 0; in both runs
        // the fifth gets -2 and the sixth 3.
        for (int i = 0; i < 6; ++i)
            offerRow(0, i < 4 && gole ? 2 : (i == 4 ? -2 : (i == 5 ? 3 : 0)), 300 + i);
        return gole ? 4 : 0;
    };
    TVsechnyFiltry w;
    w.show();
    ASSERT_EQ(w.Seznam->count(), 2);
    w.Seznam->item(0)->setSelected(true);
    w.Seznam->item(1)->setSelected(true);
    w.BitBtn2Click();
    EXPECT_EQ(w.Seznam->item(0)->text(), QString::fromUtf8("Gole.flt (nalezeno 4 zápasů)"));
    EXPECT_EQ(w.Seznam->item(1)->text(), QString::fromUtf8("Remis.flt (nalezeno 0 zápasů)"));
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT UlozenaAnalyza FROM UlozeneAnalyzy ORDER BY KodAnalyzy"));
    q.open();
    QStringList nazvy;
    for (; !q.eof(); q.next())
        nazvy << q.field(QStringLiteral("UlozenaAnalyza")).asString();
    EXPECT_EQ(nazvy, (QStringList{QStringLiteral("2024-05-04 18:30 (Gole)"), QStringLiteral("2024-05-04 18:30 (Remis)")}));
    // Rows with Pom -2 or 3 are not archived, so the six rows of the Gole run leave four, the same
    // number its list entry reports.
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("Pom IN (-2, 3)")), 0);
    EXPECT_EQ(log.volani.count(QStringLiteral("UlozVyslFiltru")), 2);

    // The double click puts back exactly the stored rows and range of that filter.
    const int gole = w.Seznam->item(0)->data(Qt::UserRole).toInt();
    // The offer gets one foreign row and a senseless range, so the double click must clear the row
    // and set the range again to pass.
    db().exec(QStringLiteral("DELETE FROM TipVse"));
    offerRow(0, 2, 999);
    log.od = log.doDne = 1;
    w.Seznam->setCurrentRow(0);
    w.SeznamDblClick();
    EXPECT_EQ(count(QStringLiteral("TipVse")), 4);
    // Rows brought back carry the code of their analysis and not 0, unlike those of a fresh run.
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = ? AND Pom = 2"), {gole}), 4);
    EXPECT_EQ(log.zobrazeno, gole);
    EXPECT_DOUBLE_EQ(log.od, 45000);
    EXPECT_DOUBLE_EQ(log.doDne, 45002);

    w.close();
}

TEST_F(FilterWindowsTest, CancellingTheBatchSkipsTheRemainingFilters)
{
    file(QStringLiteral("A.flt"));
    file(QStringLiteral("B.flt"));
    // The progress window's cancel pressed while the first filter runs: it is still stored.
    log.pouzij = [] {
        // The flag is raised inside the first run and takes effect only between filters. A.flt is
        // therefore finished, counted and stored, while B.flt keeps its plain text and gets no
        // record.
        ProgressWindow().Preruseno = true;
        return 1;
    };
    TVsechnyFiltry w;
    w.show();
    w.Seznam->item(0)->setSelected(true);
    w.Seznam->item(1)->setSelected(true);
    w.BitBtn2Click();
    EXPECT_EQ(w.Seznam->item(0)->text(), QString::fromUtf8("A.flt (nalezeno 1 zápasů)"));
    EXPECT_EQ(w.Seznam->item(1)->text(), QStringLiteral("B.flt"));
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy")), 1);
    // The progress window is shared through ProgressWindow(), so a flag left standing would reach
    // whichever batch runs next.
    ProgressWindow().Preruseno = false;
    w.close();
}

TEST_F(FilterWindowsTest, TasksNewTaskGroupRestrictionAndTotals)
{
    // The weights of the filter are read from its file; C.flt is left empty, and no file is made
    // for the filter "Chybi" used below.
    file(QStringLiteral("A.flt"), "[Celkem]\r\nVahaPlus=3\r\nVahaMinus=-2\r\n");
    file(QStringLiteral("C.flt"));
    file(QStringLiteral("Gr.skf"), "A\r\n");
    auto task = [this](const char* id, const char* filtr, bool chci) {
        db().exec(QStringLiteral("INSERT INTO Ukol (ID, Filtr, Souteze, TypK, Kancelar, Chci, SKursy, JakyUkol) "
                                 "VALUES (?, ?, 'S', 1, 0, ?, 0, 1)"),
                  {QString::fromLatin1(id), QString::fromLatin1(filtr), chci});
    };
    task("t1", "a", true);
    task("t2", "Chybi", true);
    task("t3", "C", false);
    task("t4", "C", false);
    TFUkoly w;
    w.resize(640, 400);
    w.show();
    EXPECT_EQ(w.Ukoly.size(), 4);
    EXPECT_EQ(w.LCelkem->text(), QStringLiteral("Celkem: 2 / 4"));
    // Only the two wanted tasks count. Filter "a" finds A.flt in spite of the letter case and
    // brings +3 / -2; "Chybi" has no file and adds +1 / -1, which makes +4 / -3.
    EXPECT_EQ(w.LVaha->text(), QString::fromUtf8("Váha: +4 / -3"));

    // The fifth task: its defaults and the two messages, the list dialog cancelled.
    dialogs.expectMessage(QString::fromUtf8("Vyberte filtr")).expectMessage(QString::fromUtf8("Vyberte seznam")).expectOpenFile(QString());
    // The three dialogs open inside this call, so their answers had to be queued before it; the
    // empty file name stands for cancelling.
    w.NovyUkol();
    dialogs.verify();
    const zdb::Table& t = data->TabUkol;
    Q_UNUSED(t);
    // The new task is found by the highest KodUkol.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM Ukol ORDER BY KodUkol DESC LIMIT 1")).toString(),
              QString::fromUtf8("Hledání 4"));
    EXPECT_EQ(count(QStringLiteral("Ukol"), QStringLiteral("ID = ? AND Chci = 1 AND TypK = 1 AND JakyUkol = 1 AND SKursy = 0 "
                                                           "AND Kancelar = 0 AND COALESCE(Souteze, '') = ''"),
                    {QString::fromUtf8("Hledání 4")}),
              1);

    // Group "Gr" lists "A": the task of filter "a" shows, those of "C" do not.
    w.CBSkupiny->setChecked(true);
    // The name "A" in the group file matches filter "a" regardless of case here too. The task of
    // "Chybi" and the new one without a filter drop out as well.
    w.VyberSkupinu(QStringLiteral("Gr"));
    QStringList filtry;
    for (const TUkolPanelu& u : w.Ukoly)
        filtry << u.Filtr;
    EXPECT_EQ(filtry, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(w.Vyber().PodleSkupiny);
    // A blank group caption shows every task.
    w.VyberSkupinu(QStringLiteral(" "));
    EXPECT_EQ(w.Ukoly.size(), 5);

    // Cancelling the list dialog of an existing task clears its list.
    ASSERT_TRUE(w.JdiNa(w.Ukoly[0].KodUkol));
    w.Zobraz();
    dialogs.expectOpenFile(QString());
    w.VyberSouteze();
    EXPECT_EQ(count(QStringLiteral("Ukol"), QStringLiteral("KodUkol = ? AND Souteze = ''"), {w.Ukoly[0].KodUkol}), 1);
    w.close();
}

TEST_F(FilterWindowsTest, ResultsListTheTaskAndOfferReopensItForTheComingDays)
{
    ztext::FixedClock clock(QDateTime(QDate(2024, 5, 4), QTime(10, 0)));
    session().Settings.DniUkol = 3;
    offerRow(0, 2, 77, 5);
    offerRow(0, 1, 78);
    db().exec(QStringLiteral("UPDATE TipVse SET Domaci = 'Alfa (CZE)', K1 = 1.5, K0 = 0.45, K2 = 2"));
    // Has to follow the rows and the UPDATE above: saving takes the rows with code 0 as they
    // stand, so later changes to TipVse would not reach the analysis.
    const int analyza = saved(QStringLiteral("x"), 45000);
    db().exec(QStringLiteral("INSERT INTO Ukol (ID, Filtr, Souteze, TypK, Kancelar, Chci, SKursy, JakyUkol, Analyza) "
                             "VALUES ('U', 'Gole', 'Evropa', 1, 0, 1, 0, 1, ?)"),
              {analyza});
    const int kod = db().scalar(QStringLiteral("SELECT KodUkol FROM Ukol")).toInt();
    TFZUkolu w;
    w.Vyprazdni();
    w.Pridej(QStringLiteral("U - 1"), kod);
    w.Ukaz(false);
    ASSERT_EQ(w.Zobraz->rowCount(), 1);
    // The bracketed "(CZE)" is dropped from the team's name. Odds get two decimals and a comma, so
    // 1.5 reads "1,50", while the 0.45 of the middle column is left blank.
    EXPECT_EQ(w.Zobraz->cells(1, 0), QStringLiteral("Alfa - B"));
    EXPECT_EQ(w.Zobraz->cells(2, 0), QStringLiteral("1,50"));
    EXPECT_EQ(w.Zobraz->cells(3, 0), QString());
    EXPECT_EQ(w.Zobraz->cells(4, 0), QStringLiteral("2,00"));
    // The cell carries the match code as its object, the same code by which UkolyZapasu finds the
    // tasks that picked the match.
    EXPECT_EQ(w.Zobraz->objects(1, 0), 77);
    EXPECT_EQ(w.UkolyZapasu(77), QStringList{QStringLiteral("U - 1")});

    // With TipVse emptied, the two rows counted at the end can only have come from the archive.
    // Both 77 and 78 return, although the list showed just 77.
    db().exec(QStringLiteral("DELETE FROM TipVse"));
    w.BitBtn4Click();
    // The offer opens on the coming days, today to today + DniUkol, and not on the 45000 to 45003
    // stored with the analysis.
    EXPECT_DOUBLE_EQ(log.od, Today());
    EXPECT_DOUBLE_EQ(log.doDne, Today() + 3);
    EXPECT_EQ(log.souteze, QStringLiteral("Evropa"));
    EXPECT_EQ(log.zobrazeno, analyza);
    EXPECT_TRUE(log.vka);
    EXPECT_EQ(count(QStringLiteral("TipVse")), 2);
    w.close();
}

TEST_F(FilterWindowsTest, CompetitionListPickerAndManager)
{
    const int fotbal = addSport(QStringLiteral("Fotbal"));
    addSport(QStringLiteral("Hokej"));
    TFFiltrSpSo p;
    p.show();
    ASSERT_GE(p.Sp->count(), 2);
    for (int i = 0; i < p.Sp->count(); ++i)
        if (p.Sp->item(i)->text() == QStringLiteral("Hokej"))
            p.Sp->setCurrentRow(i);
    p.DodajSport();
    // Adding the same sport again must not make a second line.
    p.DodajSport();
    EXPECT_EQ(p.Seznam->count(), 1);
    EXPECT_EQ(p.Seznam->item(0)->text(), QStringLiteral("Sport: Hokej"));
    p.Pridej(QStringLiteral("Fotbal / 1. liga"), fotbal);
    p.close();

    // The manager writes the lines sorted, CR LF, and deleting the list in use forgets it.
    file(QStringLiteral("Moje.sout"), "Sport: Hokej\r\nFotbal / 1. liga\r\n");
    session().Settings.FiltrSouteze = QStringLiteral("Moje");
    TFiltrSouteze m;
    m.show();
    ASSERT_EQ(m.SeznamFilt->count(), 1);
    EXPECT_EQ(m.Seznam->count(), 2);
    m.UlozClick();
    EXPECT_EQ(readAll(filters() + QStringLiteral("/Moje.sout")), QByteArray("Fotbal / 1. liga\r\nSport: Hokej\r\n"));
    // A name that leads out of the filter folder is answered with a message. The list is empty
    // after "Moje" is deleted, so this attempt added nothing.
    dialogs.expectInput(QStringLiteral("../ven"), true).expectMessage(QStringLiteral("nelze použít"));
    m.NovyClick();
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat filtr \"Moje\" ?"), mrYes);
    m.SmazClick();
    EXPECT_FALSE(QFile::exists(filters() + QStringLiteral("/Moje.sout")));
    EXPECT_TRUE(session().Settings.FiltrSouteze.isEmpty());
    EXPECT_EQ(m.SeznamFilt->count(), 0);
    m.close();
}

TEST_F(FilterWindowsTest, TeamListSavesPairsInListOrderAndKeepsUnknownTeams)
{
    // The teams are created out of alphabetical order on purpose: the saved order expected below
    // is Adam, Bedřich, Cyril, that is b, c, a.
    const int sk = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Skupina")}}, "Kod seskupeni");
    const int a = addTeam(QStringLiteral("Cyril"), 0, sk);
    const int b = addTeam(QStringLiteral("Adam"), 0, sk);
    const int c = addTeam(QString::fromUtf8("Bedřich"), 0, sk);
    TFiltrTymy w;
    w.SFiltr = QStringLiteral("nic.tym");
    w.show();
    w.Seskupeni->setCurrentIndex(w.Seskupeni->findData(sk));
    w.SeskupeniChange();
    ASSERT_GE(w.LSeznam->count(), 3);
    // Ends only because Pridej takes the chosen team out of the left list, so item 0 is a new team
    // on each pass.
    while (w.LSeznam->count() > 0) {
        w.LSeznam->item(0)->setSelected(true);
        w.Pridej();
    }
    ASSERT_EQ(w.Seznam->count(), 3);
    EXPECT_EQ(w.LSeznam->count(), 0);
    // Only the name of the chosen path is used: the file is read back from the filter folder, not
    // from /jinde.
    dialogs.expectSaveFile(QStringLiteral("/jinde/tri.tym"));
    w.UlozClick();
    EXPECT_TRUE(w.OK);
    const QByteArray bytes = readAll(filters() + QStringLiteral("/tri.tym"));
    // Each of the three teams takes a pair of 8 bytes.
    ASSERT_EQ(bytes.size(), 24);
    const TSeznamTymu s = NactiSeznamTymu(filters() + QStringLiteral("/tri.tym"));
    EXPECT_EQ(s.Tymy(), (QList<int>{b, c, a}));

    // A code without a team shows "---" and is written again.
    QByteArray data = bytes;
    // The length is given because the literal contains zero bytes, at which it would otherwise be
    // cut.
    data.append(QByteArray("\x01\0\0\0\x99\x99\0\0", 8));
    file(QStringLiteral("ctyri.tym"), data);
    TFiltrTymy v;
    v.SFiltr = QStringLiteral("ctyri.tym");
    v.show();
    ASSERT_EQ(v.Seznam->count(), 4);
    EXPECT_EQ(v.TXTSoubor->text(), QStringLiteral("Soubor: ctyri.tym"));
    // The pair was appended last yet shows first, so the list does not follow the file's order.
    EXPECT_EQ(v.Seznam->item(0)->text(), QStringLiteral("---"));
    dialogs.expectSaveFile(filters() + QStringLiteral("/ctyri.tym"));
    v.UlozClick();
    EXPECT_EQ(NactiSeznamTymu(filters() + QStringLiteral("/ctyri.tym")).Dvojice.size(), 4);

    // A damaged file: its whole pairs and a message.
    file(QStringLiteral("zly.tym"), bytes.left(20));
    TFiltrTymy z;
    z.SFiltr = QStringLiteral("zly.tym");
    dialogs.expectMessage(QString::fromUtf8("poškozený"));
    z.show();
    // The 20 bytes kept are two whole pairs and 4 bytes of a third, which is dropped.
    EXPECT_EQ(z.Seznam->count(), 2);
}
