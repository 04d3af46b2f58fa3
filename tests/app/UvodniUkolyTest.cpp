// The stored search tasks run over the offer: selection, bookmaker, odds kind, saved analyses,
// errors; the main window's command over registered offer, filter and results windows.
#include "app/UvodniUkoly.h"

#include "ui/FormRegistry.h"
#include "store/Odds.h"
#include "ui/common/Prubeh.h"
#include "platform/text/Clock.h"
#include "platform/ui/TForm.h"
#include "store/Session.h"
#include "ui/offer/OfferWindows.h"
#include "ui/filters/FilterWindows.h"
#include "app/Uvodni.h"
#include "support/DialogResponder.h"
#include "support/FakeProgress.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The offer as a task sees it: each Pouzij puts `najde` matches (and two helper rows) into
// the work table and reports what it was told.
class NabidkaDvojnik final : public TNabidkaUkolu {
public:
    NabidkaDvojnik() = default;
    // Keeps the full sequence of choices in kancelare and the latest one in kancelar, so a line
    // logged by NastavUkol shows which bookmaker was in force when the task was set.
    void VyberKancelar(int k) override
    {
        kancelare << k;
        kancelar = k;
    }
    QComboBox* TypyKurzu() override { return &box; }
    // Logs file name, competition list, flag and current bookmaker as one line, such as
    // rohy.flt|evropa|1|3. Only the file name is kept because the folder belongs to the test data.
    void NastavUkol(const QString& f, const QString& s, bool sk) override
    {
        log << QStringLiteral("%1|%2|%3|%4").arg(QFileInfo(f).fileName(), s).arg(int(sk)).arg(kancelar);
    }
    // Takes the next planned count from the front of najde; an empty list means no matches. The
    // helper rows are not part of the returned number: a planned 4 inserts 6 rows and returns 4.
    int Pouzij() override
    {
        const int n = najde.isEmpty() ? 0 : najde.takeFirst();
        // The code is incremented before use and never reset, so matches get 101, 102 and so on,
        // distinct even across several calls on one object.
        for (int i = 0; i < n; ++i)
            Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45000, 0, ?, 0)"),
                     {++zapas});
        // A run without matches leaves the work table untouched. The helper rows carry Pom -2 and
        // 3 and match code 0, which is how the tests tell them from real matches.
        if (n > 0)
            for (int pom : {-2, 3})
                Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45000, ?, 0, 0)"),
                         {pom});
        return n;
    }
    void UlozVyslFiltru() override { ++ulozeno; }
    // The capital letter differs from the list name "evropa" stored in the task, so a test can
    // tell whether a saved text came from this window or from the task.
    QString SeznamSoutezi() const override { return QStringLiteral("Evropa"); }
    double OdKdy() const override { return 45720; }
    double DoKdy() const override { return 45722; }

    QComboBox box;
    QList<int> najde;        // matches found by the coming Pouzij calls
    QList<int> kancelare;
    QStringList log;
    int kancelar = 0, ulozeno = 0, zapas = 100;
};

// Runs stored tasks straight through SpustUkoly with a recording offer and a fake progress,
// without the main window. The offer lives as long as the test, so its log and bookmaker list grow
// over repeated runs unless they are cleared.
class UkolyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Opening a file for writing does not create its folder, so the folder has to exist before
        // the loop below.
        QDir().mkpath(Ses().Folders.Filters);
        for (const char* f : {"rohy.flt", "evropa.sout"}) {
            QFile soubor(Ses().Folders.Filters + QLatin1Char('/') + QString::fromLatin1(f));
            ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        }
    }
    // Inserts a wanted task with neutral values and then overwrites the given columns one at a
    // time. The new code is looked up by ID, so an ID must be unique within the table at that
    // moment. Column names go into the SQL text because only values can be bound.
    int ukol(const QString& id, std::initializer_list<std::pair<const char*, QVariant>> pole = {})
    {
        db().exec(QStringLiteral("INSERT INTO Ukol (ID, Chci, Kancelar, TypK, Analyza, JakyUkol) VALUES (?, 1, 0, 0, 0, 1)"),
                  {id});
        const int kod = db().scalar(QStringLiteral("SELECT KodUkol FROM Ukol WHERE ID = ?"), {id}).toInt();
        for (const auto& [jmeno, hodnota] : pole)
            db().exec(QStringLiteral("UPDATE Ukol SET %1 = ? WHERE KodUkol = ?").arg(QString::fromLatin1(jmeno)),
                      {hodnota, kod});
        return kod;
    }
    // A saved analysis of a task with one row.
    int analyza(int ukolKod)
    {
        // The highest code is taken as that of the row just inserted. The analysis gets a single
        // row with match code 9, below the codes from 101 up that the offer hands out, and is then
        // linked to its task.
        db().exec(QStringLiteral("INSERT INTO UlozeneAnalyzy (UlozenaAnalyza, Datum) VALUES ('stará', 45000)"));
        const int a = db().scalar(QStringLiteral("SELECT max(KodAnalyzy) FROM UlozeneAnalyzy")).toInt();
        db().exec(QStringLiteral("INSERT INTO TipVseA (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45000, 0, 9, ?)"),
                  {a});
        db().exec(QStringLiteral("UPDATE Ukol SET Analyza = ? WHERE KodUkol = ?"), {a, ukolKod});
        return a;
    }
    // A jaky of -1 runs the tasks that the selection allows, while any other value is the code of
    // one task. Bookmaker 3 is the one of the start; the time text and the day are fixed so that
    // names and dates of saved analyses can be compared exactly.
    TBehUkolu spust(int jaky, const TVyberUkolu& vyber = {})
    {
        return SpustUkoly(db(), jaky, vyber, progress, nabidka, 3, QStringLiteral("2025-03-06 10:00"), day(2025, 3, 6));
    }
    NabidkaDvojnik nabidka;
    FakeProgress progress;
};

// The task starts with an older analysis attached, so the test covers both halves of the exchange:
// the new analysis is saved and linked, and the old header and its rows disappear.
TEST_F(UkolyTest, TaskWithHitsKeepsItsMatchesAsASavedAnalysis)
{
    const int kod = ukol(QStringLiteral("Rohy"), {{"Filtr", QStringLiteral("rohy")}, {"Souteze", QStringLiteral("evropa")},
                                                  {"SKursy", true}});
    const int stara = analyza(kod);
    nabidka.najde = {4};
    const TBehUkolu r = spust(-1);
    EXPECT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    // Kolik is 1 although four matches were found: it does not add up matches. Their number
    // appears in the text of the result instead.
    EXPECT_EQ(r.Kolik, 1);
    ASSERT_EQ(r.Vysledky.size(), 1);
    EXPECT_EQ(r.Vysledky[0].Text, QStringLiteral("Rohy - 4"));
    EXPECT_EQ(r.Vysledky[0].KodUkol, kod);
    // The task has Kancelar 0, so the line ends with 3, the bookmaker of the start, which had to
    // be chosen before the filter was set.
    EXPECT_EQ(nabidka.log, QStringList{QStringLiteral("rohy.flt|evropa|1|3")});
    EXPECT_EQ(nabidka.ulozeno, 1);

    const int nova = db().scalar(QStringLiteral("SELECT Analyza FROM Ukol WHERE KodUkol = ?"), {kod}).toInt();
    EXPECT_NE(nova, stara);
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy"), QStringLiteral("KodAnalyzy = ?"), {stara}), 0);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {stara}), 0);
    // Four columns joined into one text need only one comparison, and a NULL in any of them would
    // make the whole text NULL and fail it. The filter name comes from the task, the competitions
    // from the window, and the task's TypK 0 is stored as 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UlozenaAnalyza || '|' || Filtr || '|' || Souteze || '|' || TypK "
                                         "FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"),
                          {nova})
                  .toString(),
              QStringLiteral("2025-03-06 10:00 (Rohy)|rohy|Evropa|1"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OdKdy FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"), {nova}).toDouble(), 45720);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DoKdy FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"), {nova}).toDouble(), 45722);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Datum FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"), {nova}).toDouble(),
              day(2025, 3, 6));
    // Every row of the offer belongs to the analysis; the saved copy leaves the helper rows out.
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = ?"), {nova}), 6);
    // The offer holds 4 matches and 2 helper rows, 6 in total, of which only the 4 matches are
    // copied.
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {nova}), 4);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("Pom IN (-2, 3)")), 0);
}

TEST_F(UkolyTest, TaskWithoutHitsOrOutsideTheSelectionKeepsItsAnalysis)
{
    const int bez = ukol(QStringLiteral("Bez zásahu"));
    const int mimo = ukol(QStringLiteral("Mimo"), {{"JakyUkol", 4}});
    const int a1 = analyza(bez), a2 = analyza(mimo);
    // Only the first task may run and take the 0. If the second one ran as well it would take the
    // 5 and show up among the results.
    nabidka.najde = {0, 5};
    TVyberUkolu vyber;
    vyber.PodleKodu = true;
    vyber.MinKod = 2;
    vyber.MaxKod = 3;
    // JakyUkol 1 and 4 both fall outside 2..3.
    TBehUkolu r = spust(-1, vyber);
    EXPECT_EQ(r.Kolik, 0);
    EXPECT_EQ(r.Ted, 0);
    EXPECT_TRUE(nabidka.log.isEmpty());
    vyber.MaxKod = 1;
    // Both ends of the range are inclusive: 1..1 still picks the task with JakyUkol 1 and leaves
    // out the one with 4.
    vyber.MinKod = 1;
    r = spust(-1, vyber);
    EXPECT_EQ(r.Ted, 1);
    EXPECT_TRUE(r.Vysledky.isEmpty());
    // Both old analyses must survive, one because its task found nothing and the other because its
    // task was not run.
    for (auto [u, a] : {std::pair{bez, a1}, std::pair{mimo, a2}}) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Analyza FROM Ukol WHERE KodUkol = ?"), {u}).toInt(), a);
        EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {a}), 1);
    }
}

TEST_F(UkolyTest, SelectionByGroupAndByCodeAndUnwantedTasks)
{
    ukol(QStringLiteral("A"), {{"Filtr", QStringLiteral("rohy")}});
    ukol(QStringLiteral("B"));
    const int c = ukol(QStringLiteral("C"), {{"Chci", false}});
    TVyberUkolu skupina;
    skupina.PodleSkupiny = true;
    // The group is matched by filter name without regard to case, so ROHY selects the task stored
    // with rohy. Task B has no filter and stays out.
    skupina.Filtry = {QStringLiteral("ROHY")};
    EXPECT_EQ(spust(-1, skupina).Ted, 1);
    EXPECT_EQ(nabidka.log, QStringList{QStringLiteral("rohy.flt||0|3")});
    // An unwanted task runs when it is asked for by its code, and alone.
    nabidka.log.clear();
    const TBehUkolu r = spust(c);
    EXPECT_EQ(r.Kolik, 0);
    EXPECT_EQ(r.Ted, 1);
    EXPECT_EQ(nabidka.log, QStringList{QStringLiteral("||0|3")});
}

TEST_F(UkolyTest, BookmakerOfTheTaskElseTheOneOfTheStart)
{
    // The task with its own bookmaker runs first on purpose: the second has Kancelar 0 and must go
    // back to 3 instead of inheriting the 5.
    ukol(QStringLiteral("A"), {{"Kancelar", 5}});
    ukol(QStringLiteral("B"));
    spust(-1);
    EXPECT_EQ(nabidka.kancelare, (QList<int>{5, 3}));
}

TEST(TypKurzuTest, KindOfTheTaskAddedToTheBoxWhenMissing)
{
    // One case: the texts in the box before the call, the kind asked for, the texts expected
    // afterwards and the expected index.
    struct Pripad {
        QStringList pred;
        int typK;
        QStringList po;
        int vybrano;
    };
    const QString vychozi = QStringLiteral("- kurs na zápas -");
    // An empty box gains the default entry and, for kind 7, an entry for it. A kind already
    // present is not added twice. Kinds 0 and 1 both end at the default, index 0.
    const Pripad pripady[] = {
        {{}, 7, {vychozi, QStringLiteral("7")}, 1},
        {{}, 0, {vychozi}, 0},
        {{vychozi, QStringLiteral("7")}, 7, {vychozi, QStringLiteral("7")}, 1},
        {{vychozi, QStringLiteral("7")}, 1, {vychozi, QStringLiteral("7")}, 0},
    };
    for (const Pripad& p : pripady) {
        QComboBox box;
        // Each entry carries its kind as data. The default text is not a number and would convert
        // to 0, so its kind 1 is given explicitly.
        for (const QString& t : p.pred)
            box.addItem(t, t == vychozi ? 1 : t.toInt());
        VyberTypKurzu(box, p.typK);
        QStringList po;
        for (int i = 0; i < box.count(); ++i)
            po << box.itemText(i);
        EXPECT_EQ(po, p.po) << p.typK;
        EXPECT_EQ(box.currentIndex(), p.vybrano) << p.typK;
        EXPECT_EQ(box.currentData().toInt(), p.vybrano == 0 ? 1 : p.typK);
    }
}

TEST_F(UkolyTest, KindOtherThanTheDefaultNamesTheResultAndTheAnalysis)
{
    ukol(QStringLiteral("Góly"), {{"TypK", 7}});
    nabidka.najde = {2};
    const TBehUkolu r = spust(-1);
    ASSERT_EQ(r.Vysledky.size(), 1);
    // Only the end of the text is compared: for a kind other than the default, something precedes
    // the dots and the usual "name - count".
    EXPECT_TRUE(r.Vysledky[0].Text.endsWith(QStringLiteral(" ... Góly - 2"))) << r.Vysledky[0].Text.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TypK FROM UlozeneAnalyzy")).toInt(), 7);
}

TEST_F(UkolyTest, MissingFilterOrListFileStopsTheRunNamingTheTask)
{
    struct Pripad {
        const char* pole;
        const char* soubor;
    };
    for (const Pripad& p : {Pripad{"Filtr", "chybi.flt"}, Pripad{"Souteze", "chybi.sout"}}) {
        SCOPED_TRACE(p.pole);
        // The task left from the previous pass must go, because it would run first and its ID
        // would make the lookup in ukol ambiguous.
        db().exec(QStringLiteral("DELETE FROM Ukol"));
        ukol(QStringLiteral("Chybný"), {{p.pole, QStringLiteral("chybi")}});
        // This valid task comes second; had the run gone on after the error, it would have left a
        // line in the log.
        ukol(QStringLiteral("Dobrý"));
        nabidka.log.clear();
        const TBehUkolu r = spust(-1);
        EXPECT_TRUE(r.Chyba.contains(QStringLiteral("Chybný"))) << r.Chyba.toStdString();
        EXPECT_TRUE(r.Chyba.contains(QString::fromLatin1(p.soubor))) << r.Chyba.toStdString();
        EXPECT_TRUE(nabidka.log.isEmpty());  // the run stopped at the first task
    }
}

TEST_F(UkolyTest, CancelStopsBetweenTasks)
{
    ukol(QStringLiteral("A"));
    ukol(QStringLiteral("B"));
    progress.stopAfter = 1;
    const TBehUkolu r = spust(-1);
    EXPECT_TRUE(r.Preruseno);
    EXPECT_EQ(nabidka.log.size(), 1);
}

// ---- the main window ----------------------------------------------------------------------------

QStringList ZaznamUloh;

// The three windows below write into the same list, ZaznamUloh, so the order of calls across
// different windows can be checked as one sequence.
class OknoNabidky final : public TForm, public TTipyNaVikendOkno {
public:
    double OdD() const override { return 45720; }
    double DoD() const override { return 45721; }
    void UdelejIndexy() override { ZaznamUloh << QStringLiteral("UdelejIndexy"); }
    // Records the session's bookmaker beside the argument: "Kancl 5 5" shows that the session had
    // already switched when the window was told.
    void KanclClick(int k) override { ZaznamUloh << QStringLiteral("Kancl %1 %2").arg(k).arg(CurrentBookmaker(Ses())); }
    QComboBox* SKursu() override { return &box; }
    QString VyberSoutezi() const override { return QStringLiteral("Evropa"); }
    void NastavProUkol(bool f, const QString& s, bool k) override
    {
        ZaznamUloh << QStringLiteral("Ukol %1 %2 %3 tichy %4").arg(int(f)).arg(s).arg(int(k)).arg(int(Ses().Run.SilentTaskRun));
    }
    QComboBox box;
};

class OknoFiltru final : public TForm, public TFiltrZapasuOkno {
public:
    int ZaKolikDnu() const override { return 0; }
    void Nahraj(const QString& s) override { ZaznamUloh << QStringLiteral("Nahraj ") + QFileInfo(s).fileName(); }
    // The error is thrown before any row is inserted, so a failed run has no match to save.
    int Pouzij() override
    {
        if (chyba)
            throw std::runtime_error("filtr je poškozen");
        Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45720, 0, 1, 0)"));
        return 1;
    }
    void UlozVyslFiltru() override { ZaznamUloh << QStringLiteral("UlozVysl %1").arg(int(NeptatSeNaSouteze())); }
    bool chyba = false;
};

class OknoVysledku final : public TForm, public TZUkoluOkno {
public:
    void Vyprazdni() override { ZaznamUloh << QStringLiteral("Vyprazdni"); }
    void Pridej(const QString& t, int) override { ZaznamUloh << QStringLiteral("Pridej ") + t; }
    void Ukaz(bool r) override { ZaznamUloh << QStringLiteral("Ukaz %1").arg(int(r)); }
};

// Runs the same tasks through a real TUvod, with the offer, filter and results windows supplied by
// the form registry.
class UvodUkolyTest : public UkolyTest {
protected:
    void SetUp() override
    {
        UkolyTest::SetUp();
        savedConfig = Ses().Folders.ConfigFile;
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        ZaznamUloh.clear();
        // The factories also store the pointers, which stay null until the window is first
        // created; a test must not use them earlier.
        RegisterFormFactory(22, [this] { return nabidkaOkno = new OknoNabidky; });
        RegisterFormFactory(FiltrZapasuFormNumber, [this] { return filtrOkno = new OknoFiltru; });
        RegisterFormFactory(ZUkoluFormNumber, [] { return new OknoVysledku; });
        // The test's data pointer refers into the session's module, so it is cleared before that
        // module is destroyed and taken again once the main window has been constructed.
        data = nullptr;
        Ses().Data = nullptr;
        uvod = std::make_unique<TUvod>();
        data = Ses().Data.get();
        uvod->NastavTedKancl(3);
    }
    void TearDown() override
    {
        uvod.reset();
        data = nullptr;
        // Each factory is removed before its window is deleted, so the captured fixture pointer
        // does not stay in the registry after the test. A window never created needs no special
        // case, as deleting null does nothing.
        for (int n : {22, FiltrZapasuFormNumber, ZUkoluFormNumber}) {
            RegisterFormFactory(n, {});
            delete ExistingForm(n);
        }
        Ses().Folders.ConfigFile = savedConfig;
        UkolyTest::TearDown();
    }
    ztext::FixedClock hodiny{QDateTime(QDate(2025, 3, 6), QTime(10, 0))};
    DialogResponder responder;
    std::unique_ptr<TUvod> uvod;
    OknoNabidky* nabidkaOkno = nullptr;
    OknoFiltru* filtrOkno = nullptr;
    QString savedConfig;
};

TEST_F(UvodUkolyTest, RunOverTheOfferWindowsRestoresTheBookmakerAndListsTheHits)
{
    ukol(QStringLiteral("Rohy"), {{"Filtr", QStringLiteral("rohy")}, {"Kancelar", 5}});
    uvod->ZkontrolujUkoly(-1);
    // The bookmaker goes to 5 for the task and back to 3 before the hit is listed. The double
    // space after "Ukol 1" is the empty competition list.
    EXPECT_EQ(ZaznamUloh, (QStringList{"Vyprazdni", "UdelejIndexy", "Kancl 5 5", "Nahraj rohy.flt", "Ukol 1  0 tichy 1",
                                   "UlozVysl 1", "Kancl 3 3", "Pridej Rohy - 1", "Ukaz 1"}));
    EXPECT_EQ(CurrentBookmaker(Ses()), 3);
    EXPECT_EQ(Ses().Run.SilentTaskRun, 0);
    EXPECT_FALSE(filtrOkno->NeptatSeNaSouteze());
    EXPECT_TRUE(filtrOkno->ZnovuTipovat());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UlozenaAnalyza FROM UlozeneAnalyzy")).toString(),
              QStringLiteral("2025-03-06 10:00 (Rohy)"));
    EXPECT_EQ(nabidkaOkno->box.currentText(), QStringLiteral("- kurs na zápas -"));
}

TEST_F(UvodUkolyTest, ErrorStopsTheRunWithAMessageAndStillRestores)
{
    ukol(QStringLiteral("Rohy"), {{"Kancelar", 5}});
    // The filter window has to exist before the run so that its error can be switched on; the
    // factory fills in filtrOkno.
    EnsureForm(FiltrZapasuFormNumber);
    filtrOkno->chyba = true;
    responder.expectMessage(QStringLiteral("Rohy"), mrOk);
    uvod->ZkontrolujUkoly(-1);
    responder.verify();
    // A failed task must leave the same state as a good one: the starting bookmaker, no silent
    // mode and no progress window, and here no analysis saved either.
    EXPECT_EQ(CurrentBookmaker(Ses()), 3);
    EXPECT_EQ(Ses().Run.SilentTaskRun, 0);
    EXPECT_FALSE(ProgressWindow().isVisible());
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy")), 0);
}

}  // namespace
