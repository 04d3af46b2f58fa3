// Saved analyses: the copies between the offer's work rows and TipVseA, the deletes by day,
// the most-frequent query and its restriction, the batch run of one filter, and the files of
// competition and team lists.
#include "domain/filters/FilterFiles.h"
#include "domain/filters/FiltrSout.h"
#include "domain/filters/FiltrTymy.h"
#include "domain/filters/UlozAnal.h"
#include "domain/filters/Ukoly.h"
#include "domain/filters/VsechFiltry.h"
#include "domain/filters/ZUkolu.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include "support/TestData.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Follows an analysis from the offer's work rows in TipVse, where IDAnalyzy 0 means unsaved, to
// its record in UlozeneAnalyzy and its row copies in TipVseA, and back again. Deletes, the
// most-frequent query and the task result then work on TipVseA, and SpustFiltr runs the whole
// chain for one filter with FakeOffer in place of the real offer. The tests that do not use this
// fixture check the query's restriction text, the list files and the task sums without a database.
class SavedAnalyses : public DataTest {
protected:
    // A work row of the offer.
    void offerRow(int analyza, int pom, int zapas, double datum = 45000, const QString& domaci = QStringLiteral("A"))
    {
        // K1 gets a fixed 1.5, so a test can recognise the odds in the copy.
        db().exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, Domaci, Hoste, IDAnalyzy, K1, KodSouteze) "
                                 "VALUES ('L', ?, ?, ?, ?, 'B', ?, 1.5, 7)"),
                  {datum, pom, zapas, domaci, analyza});
    }
    void savedRow(int analyza, int pom, int zapas, double datum = 45000)
    {
        // Writes straight into TipVseA, so a test can give a row any analysis and Pom without
        // going through a save.
        db().exec(QStringLiteral("INSERT INTO TipVseA (Soutez, Datum, Pom, KodZapasu, Domaci, Hoste, IDAnalyzy, KodSouteze) "
                                 "VALUES ('L', ?, ?, ?, 'A', 'B', ?, 7)"),
                  {datum, pom, zapas, analyza});
    }
    int analysis(const QString& nazev, double datum)
    {
        TZaznamAnalyzy a;
        a.UlozenaAnalyza = nazev;
        a.Datum = datum;
        // Saving also takes over whatever unsaved rows the offer holds; tests that use this helper
        // add no offer rows, so the new analysis starts empty.
        return UlozAnalyzu(db(), a, false);
    }
};

}  // namespace

TEST_F(SavedAnalyses, SaveTagsTheUnsavedRowsAndCopiesEveryColumnButTheRowKey)
{
    offerRow(0, 2, 11);
    offerRow(0, -2, 12);
    offerRow(4, 2, 13);  // a run saved before
    // An unknown value has to arrive in the copy as NULL and not as 0.
    db().exec(QStringLiteral("UPDATE TipVse SET K0 = NULL"));
    TZaznamAnalyzy a;
    a.UlozenaAnalyza = QStringLiteral("Sobota");
    a.Datum = 45001;
    a.Filtr = QStringLiteral("Gole");
    a.Souteze = QStringLiteral("Ligy");
    a.OdKdy = 45000;
    a.DoKdy = 45002;
    a.TypK = 3;
    // Only the two rows with IDAnalyzy 0 get the new code; the row of analysis 4 stays as it is
    // and is not copied.
    const int kod = UlozAnalyzu(db(), a, false);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = ?"), {kod}), 2);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {kod}), 2);  // every Pom
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ? AND K0 IS NULL AND K1 = 1.5 AND Domaci = 'A'"), {kod}), 2);
    // The saved rows got keys of their own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(DISTINCT Kod) FROM TipVseA")).toInt(), 2);
    const auto zpet = NactiAnalyzu(db(), kod);
    ASSERT_TRUE(zpet);
    EXPECT_EQ(zpet->Filtr, QStringLiteral("Gole"));
    EXPECT_EQ(zpet->Souteze, QStringLiteral("Ligy"));
    EXPECT_EQ(zpet->TypK.toInt(), 3);
    EXPECT_DOUBLE_EQ(zpet->DoKdy, 45002);

    // Nothing unsaved: an analysis without rows; loading it adds nothing.
    const int prazdna = UlozAnalyzu(db(), a, false);
    EXPECT_NE(prazdna, kod);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {prazdna}), 0);
    // Empties the offer first, so the rows found below can only come from the load.
    db().exec(QStringLiteral("DELETE FROM TipVse"));
    EXPECT_EQ(NactiRadkyAnalyzy(db(), prazdna), 0);
    EXPECT_EQ(NactiRadkyAnalyzy(db(), kod), 2);
    // The row with Pom -2 survives saving and loading, still tagged with its analysis.
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = ? AND Pom = -2"), {kod}), 1);
}

TEST_F(SavedAnalyses, BatchAndTaskCopiesLeaveTheHelperRowsOut)
{
    for (int pom : {0, 1, 2, -2, 3})
        offerRow(5, pom, 20 + pom);
    // With true as the last argument the rows with Pom -2 and 3 are left out, so 0, 1 and 2 remain
    // of the five.
    EXPECT_EQ(UlozRadkyAnalyzy(db(), 5, true), 3);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("Pom IN (-2, 3)")), 0);
}

TEST_F(SavedAnalyses, DeletingOlderKeepsTheDayAfterTheLimit)
{
    const double d = 45100;
    const int a3 = analysis(QStringLiteral("D-3"), d - 3);
    const int a4 = analysis(QStringLiteral("D-4"), d - 4);
    const int a2 = analysis(QStringLiteral("D-2"), d - 2);
    for (int k : {a3, a4, a2})
        savedRow(k, 2, 100 + k);
    // The limit day itself is deleted too: with d = 45100 the limit is 45097, so 45097 and 45096
    // go and 45098 stays.
    EXPECT_EQ(SmazAnalyzyDo(db(), d - 3), 2);
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy")), 1);
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy"), QStringLiteral("KodAnalyzy = ?"), {a2}), 1);
    // The rows of a deleted analysis go with its record.
    EXPECT_EQ(count(QStringLiteral("TipVseA")), 1);
    SmazVsechnyAnalyzy(db());
    EXPECT_EQ(count(QStringLiteral("UlozeneAnalyzy")) + count(QStringLiteral("TipVseA")), 0);
}

TEST_F(SavedAnalyses, MostFrequentCountsPassesInTheChosenAnalyses)
{
    const int a = analysis(QStringLiteral("A"), 45000);
    const int b = analysis(QStringLiteral("B"), 45000);
    const int c = analysis(QStringLiteral("C"), 45000);
    savedRow(a, 2, 50);
    savedRow(b, 2, 50);
    savedRow(c, 1, 50);  // did not pass there
    savedRow(a, 2, 0);   // no match code
    savedRow(b, 2, 0);
    savedRow(c, 2, 60);
    savedRow(a, 2, 70, 45010);  // outside the range
    zdb::Query q(&db());
    auto rows = [&](const QList<int>& kody) {
        // The rows dated 45000 are expected although the range starts at 45000.4, so the time of
        // day in the limits must not cut off matches of the first day.
        NastavNejcastejsi(q, 45000.4, 45001.7, kody);
        q.open();
        QList<QPair<int, int>> r;
        for (; !q.eof(); q.next())
            r << qMakePair(q.field(QStringLiteral("KodZapasu")).asInt(), q.field(QStringLiteral("p")).asInt());
        return r;
    };
    // Match 50 passed in a and b but not in c, so it counts 2. Match code 0 is left out although
    // it passed twice. The list is compared in order, the most frequent match first.
    EXPECT_EQ(rows({a, b, c}), (QList<QPair<int, int>>{{50, 2}, {60, 1}}));
    // An empty list means no restriction, not an empty result.
    EXPECT_EQ(rows({}), (QList<QPair<int, int>>{{50, 2}, {60, 1}}));
    EXPECT_EQ(rows({c}), (QList<QPair<int, int>>{{60, 1}}));
    // Names only the analyses in which the match passed, so C is missing although it holds a row
    // for match 50.
    EXPECT_EQ(AnalyzyZapasu(db(), 50, {a, b, c}), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(AnalyzyZapasu(db(), 50, {b}), QStringList{QStringLiteral("B")});

    // Many chosen analyses go in bound, with no limit on their number.
    QList<int> mnoho;
    for (int i = 0; i < 10000; ++i)
        mnoho << 1000 + i;
    // Of all these codes only a has rows. Its rows with match code 0 and with the date 45010 do
    // not count, which leaves match 50 once.
    mnoho << a;
    EXPECT_EQ(rows(mnoho), (QList<QPair<int, int>>{{50, 1}}));
}

TEST(SavedAnalysisRestriction, LinesHoldAHundredConditionsAfterTheFirst)
{
    struct Case {
        int n;
        QList<int> conditions;  // per line
    };
    // The first line holds one condition and each later line up to a hundred. A full line is
    // followed by a new one even if nothing is left for it: 101 codes give 1, 100 and 0, and 102
    // give 1, 100 and 1.
    for (const Case& c : {Case{1, {1, 0}}, Case{2, {1, 1}}, Case{101, {1, 100, 0}}, Case{102, {1, 100, 1}}}) {
        QList<int> kody;
        for (int i = 0; i < c.n; ++i)
            kody << i + 1;
        const QStringList s = RadkyOmezeni(kody);
        QList<int> pocty;
        for (const QString& l : s)
            pocty << int(l.count(QStringLiteral("IDAnalyzy=")));
        EXPECT_EQ(pocty, c.conditions) << c.n;
        EXPECT_FALSE(s[0].startsWith(QStringLiteral(" or ")));
        if (s.size() > 1 && !s[1].isEmpty()) {
            // Later lines carry their own joining " or ", so the lines can be put together as they
            // are; the first has nothing before it to join.
            EXPECT_TRUE(s[1].startsWith(QStringLiteral(" or ")));
        }
    }
}

namespace {

// The offer of a batch: each filter leaves a few work rows, unsaved.
class FakeOffer final : public TNabidkaFiltru {
public:
    FakeOffer(zdb::Database& db) : db_(db) {}
    void Nahraj(const QString& SouborFiltru) override { nahrane << SouborFiltru; }
    int Pouzij() override
    {
        // Clears what the previous filter left unsaved; rows that already have an analysis code
        // stay.
        db_.exec(QStringLiteral("DELETE FROM TipVse WHERE IDAnalyzy = 0"));
        // The result depends on the file loaded last, so Nahraj has to be called before Pouzij;
        // last() needs a list that is not empty.
        const int n = nahrane.last().startsWith(QStringLiteral("Gole")) ? 4 : 0;
        for (int i = 0; i < 6; ++i) {
            // With n = 4 the rows get Pom 2, 2, 2, 2, -2, 3, with n = 0 they get 0, 0, 0, 0, -2,
            // 3. Either way four rows remain once the helper rows are left out.
            const int pom = i < n ? 2 : (i == 4 ? -2 : (i == 5 ? 3 : 0));
            db_.exec(QStringLiteral("INSERT INTO TipVse (Soutez, Datum, Pom, KodZapasu, IDAnalyzy) VALUES ('L', 45000, ?, ?, 0)"),
                     {pom, 300 + i});
        }
        return n;
    }
    void UlozVyslFiltru() override { ++ulozeno; }
    QString SeznamSoutezi() const override { return QStringLiteral("Ligy"); }
    double OdKdy() const override { return 45000; }
    double DoKdy() const override { return 45003; }
    QStringList nahrane;
    int ulozeno = 0;

private:
    // Only a reference is held, so the database must outlive this object.
    zdb::Database& db_;
};

}  // namespace

TEST_F(SavedAnalyses, BatchRunKeepsEachFilterAsAnAnalysisOfOneTimeStamp)
{
    FakeOffer offer(db());
    const QString zacatek = QStringLiteral("2024-05-04 18:30");
    // Both runs get the same start time, which ties their analyses together as one batch.
    const TBehFiltru g = SpustFiltr(db(), offer, QStringLiteral("Gole.flt"), zacatek, 45100);
    const TBehFiltru r = SpustFiltr(db(), offer, QStringLiteral("Remis.flt"), zacatek, 45100);
    EXPECT_EQ(g.Nalezeno, 4);
    EXPECT_EQ(r.Nalezeno, 0);
    // The result is stored once per filter, also for the one that found nothing.
    EXPECT_EQ(offer.ulozeno, 2);
    EXPECT_EQ(SVysledkem(QStringLiteral("Gole.flt"), g.Nalezeno), QString::fromUtf8("Gole.flt (nalezeno 4 zápasů)"));
    EXPECT_EQ(SVysledkem(QStringLiteral("Remis.flt"), 0), QString::fromUtf8("Remis.flt (nalezeno 0 zápasů)"));
    // BezVysledku takes off the text SVysledkem appended and gives back the plain file name.
    EXPECT_EQ(BezVysledku(SVysledkem(QStringLiteral("Remis.flt"), 0)), QStringLiteral("Remis.flt"));
    const auto ag = NactiAnalyzu(db(), g.KodAnalyzy);
    const auto ar = NactiAnalyzu(db(), r.KodAnalyzy);
    ASSERT_TRUE(ag && ar);
    EXPECT_EQ(ag->UlozenaAnalyza, QStringLiteral("2024-05-04 18:30 (Gole)"));
    EXPECT_EQ(ar->UlozenaAnalyza, QStringLiteral("2024-05-04 18:30 (Remis)"));
    EXPECT_EQ(ag->Filtr, QStringLiteral("Gole"));
    EXPECT_EQ(ag->Souteze, QStringLiteral("Ligy"));
    // The batch sets no TypK, so it comes back as an invalid variant and not as 0.
    EXPECT_FALSE(ag->TypK.isValid());
    // Rows that did not pass are kept too; the helper rows are not.
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {g.KodAnalyzy}), 4);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("IDAnalyzy = ?"), {r.KodAnalyzy}), 4);
    EXPECT_EQ(count(QStringLiteral("TipVseA"), QStringLiteral("Pom IN (-2, 3)")), 0);
    // A doubled extension is removed completely, not just its last part.
    EXPECT_EQ(NazevFiltru(QStringLiteral("Remisy.flt.flt")), QStringLiteral("Remisy"));
}

TEST_F(SavedAnalyses, TaskResultListsThePassedRowsWithTheirOdds)
{
    db().exec(QStringLiteral("INSERT INTO TipVseA (Soutez, Datum, Pom, KodZapasu, Domaci, Hoste, IDAnalyzy, KodSouteze, K1, K0, K2) "
                             "VALUES ('L', 45000, 2, 9, 'Alfa (CZE)', 'Beta', 8, 3, 1.5, 0.45, 2)"));
    savedRow(8, 1, 10);
    savedRow(9, 2, 11);
    // Of the three saved rows one has Pom 1 and one belongs to analysis 9, so a single match is
    // left for analysis 8.
    const QList<TNalezenyZapas> z = NactiNalezeneZapasy(db(), 8);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].KodZapasu, 9);
    EXPECT_EQ(z[0].KodSouteze, 3);
    // The bracketed country after the team name is dropped from the text.
    EXPECT_EQ(TextZapasuVysledku(z[0].Domaci, z[0].Hoste), QStringLiteral("Alfa - Beta"));
    // Odds as low as 0.45 or 0.5 are shown as empty text; real odds get two decimals and a comma.
    EXPECT_EQ(TextKurzuVysledku(z[0].K0), QString());
    EXPECT_EQ(TextKurzuVysledku(z[0].K1), QStringLiteral("1,50"));
    EXPECT_EQ(TextKurzuVysledku(1.85), QStringLiteral("1,85"));
    EXPECT_EQ(TextKurzuVysledku(0.5), QString());
    EXPECT_TRUE(NactiNalezeneZapasy(db(), 77).isEmpty());
}

TEST(FilterListFiles, CompetitionListIsCp1250WithCrLfAndNoBom)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("L.sout"));
    ASSERT_TRUE(UlozRadkySeznamu(p, {QStringLiteral("Fotbal / 1. liga"), QStringLiteral("Sport: Hokej")}));
    EXPECT_EQ(readAll(p), QByteArray("Fotbal / 1. liga\r\nSport: Hokej\r\n"));
    ASSERT_TRUE(UlozRadkySeznamu(p, {QString::fromUtf8("Fotbal / Česká liga")}));
    // The literal is split after \xC8 because the following "e" is a hex digit and would otherwise
    // be read as part of the escape.
    EXPECT_EQ(readAll(p), QByteArray("Fotbal / \xC8" "esk\xE1 liga\r\n"));
    EXPECT_EQ(NactiRadkySeznamu(p), QStringList{QString::fromUtf8("Fotbal / Česká liga")});
    // A UTF-8 file reads too.
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Sport: Hokej\nFotbal / \xC4\x8C" "esk\xC3\xA1 liga\n\n");
    // Closing writes the buffered bytes to disk before the file is read by its name.
    f.close();
    // Bare LF line ends are accepted, and the blank line at the end gives no entry.
    EXPECT_EQ(NactiRadkySeznamu(p), (QStringList{QStringLiteral("Sport: Hokej"), QString::fromUtf8("Fotbal / Česká liga")}));
    // A file that does not exist reads as an empty list.
    EXPECT_TRUE(NactiRadkySeznamu(dir.filePath(QStringLiteral("none.sout"))).isEmpty());
}

TEST(FilterListFiles, NamesAreBareFileNames)
{
    // Path separators of both kinds, the parent directory, a blank name and a drive prefix are all
    // refused with an empty result, so a list name cannot lead out of its folder.
    for (const char* zly : {"../x", "a/b", "a\\b", "..", "  ", "c:x"})
        EXPECT_TRUE(BezpecnyNazevSouboru(QStringLiteral("/f"), QString::fromUtf8(zly), QStringLiteral(".sout")).isEmpty()) << zly;
    EXPECT_EQ(BezpecnyNazevSouboru(QStringLiteral("/f"), QStringLiteral("Ligy"), QStringLiteral(".sout")), QStringLiteral("/f/Ligy.sout"));
}

TEST(FilterListFiles, TeamListIsLittleEndianPairsInListOrder)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("t.tym"));
    ASSERT_TRUE(UlozSeznamTymu(p, {{1, 30}, {2, -5}, {1, 258}}));
    const QByteArray b = readAll(p);
    // Each pair takes two 32-bit numbers, so three pairs make 3 * 8 = 24 bytes with no header.
    ASSERT_EQ(b.size(), 24);
    // The length is passed explicitly because the literal contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(b.left(8), QByteArray("\x01\0\0\0\x1e\0\0\0", 8));
    // -5 is stored in two's complement as fb ff ff ff; below, 258 is 0x0102 and so becomes 02 01
    // 00 00.
    EXPECT_EQ(b.mid(8, 8), QByteArray("\x02\0\0\0\xfb\xff\xff\xff", 8));
    EXPECT_EQ(b.mid(16, 8), QByteArray("\x01\0\0\0\x02\x01\0\0", 8));
    const TSeznamTymu s = NactiSeznamTymu(p);
    // The first number 1 occurs twice and both pairs are kept in their places: the list neither
    // merges nor sorts.
    EXPECT_EQ(s.Dvojice, (QList<QPair<int, int>>{{1, 30}, {2, -5}, {1, 258}}));
}

TEST(SearchTasks, NewTaskLabelGroupAndWeights)
{
    EXPECT_EQ(NazevNovehoUkolu(4), QString::fromUtf8("Hledání 4"));
    const QStringList skupina{QStringLiteral("A")};
    // The group's members are compared without regard to case.
    EXPECT_TRUE(UkolVeSkupine(QStringLiteral("a"), true, QStringLiteral("Gr"), skupina));
    EXPECT_FALSE(UkolVeSkupine(QStringLiteral("C"), true, QStringLiteral("Gr"), skupina));
    // A blank group name does not restrict anything, and neither does a group that is switched
    // off, as the next line shows.
    EXPECT_TRUE(UkolVeSkupine(QStringLiteral("C"), true, QStringLiteral("  "), skupina));
    EXPECT_TRUE(UkolVeSkupine(QStringLiteral("C"), false, QStringLiteral("Gr"), skupina));

    QTemporaryDir dir;
    auto filtr = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".flt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope at the end of the lambda, so the text is on
        // disk before SouctyUkolu reads it.
        f.write(text);
    };
    filtr("P", "[Celkem]\r\nVahaPlus=3\r\nVahaMinus=-2\r\n");
    filtr("Q", "[Celkem]\r\nVahaPlus=7\r\nVahaMinus=-7\r\n");
    // Two of the four tasks are switched on, which gives "2 / 4". P adds 3 and -2, and the missing
    // file counts with 1 and -1, so the weights are +4 and -3. Q is switched off, so its 7 and -7
    // stay out.
    const TSouctyUkolu s = SouctyUkolu(dir.path(), {{QStringLiteral("P"), true},
                                                   {QStringLiteral("Chybi"), true},
                                                   {QStringLiteral("Q"), false},
                                                   {QStringLiteral("../P"), false}});
    EXPECT_EQ(s.Celkem(), QStringLiteral("Celkem: 2 / 4"));
    EXPECT_EQ(s.Vaha(), QString::fromUtf8("Váha: +4 / -3"));
}
