// The pack window in pack mode: opened with chosen seasons, its start button packing them into
// the .vys or .vsl file the user names.
#include "ui/exchange/Pakovani.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/PakovaniRozbal.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/archive/Archive.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/ExchangeWindows.h"

#include "store/Progress.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OtherInstallation.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// Collects the codes in list order, read from each item's Qt::UserRole, so a caller that does not
// care about order has to sort the result first.
QList<int> zwCodes(QListWidget* l)
{
    QList<int> out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->data(Qt::UserRole).toInt();
    return out;
}

// An installation that receives a pack.
struct PackReceiver : OtherInstallation {
    int number(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    // Reads the pack file and unpacks all its seasons, every new object added.
    TVysledekRozbaleni unpack(const QString& vys)
    {
        // The header comes first because it gives ZacatekSouboru, the position Rozbal needs to
        // find the packed data behind it.
        TPakHlavicka h;
        QString chyba;
        // These checks are EXPECT, not ASSERT: gtest's ASSERT macros leave with a plain return,
        // which does not compile in a function that returns a value. A failure here is recorded
        // and the unpacking goes on.
        EXPECT_TRUE(CtiHlavickuPaku(vys, h, chyba)) << chyba.toStdString();
        TRozbaleniPaku r(*pak);
        EXPECT_TRUE(r.Rozbal(vys, h.ZacatekSouboru)) << r.Chyba.toStdString();
        QList<int> seasons;
        // PakSout can be read only after Rozbal has filled the pack database. The codes collected
        // are those of the sending installation, not the receiver's own.
        zdb::Query q(&pak->Pak());
        q.setSql(QStringLiteral("SELECT \"Kod souteze\" FROM PakSout"));
        for (q.open(); !q.eof(); q.next())
            seasons << q.fieldAt(0).asInt();
        // Stands in for the user's answers about new objects, so the unpacking can run without a
        // window.
        TPridatVse all;
        NoProgress none;
        return RozbalSouteze(*S.Data, *pak, seasons, TVolbyRozbaleni(), all, none);
    }
};

// Gives each test a registered pack window over three seasons whose sizes are known: liga holds
// two matches, pohar one and stara none. The match counts expected in the messages below are sums
// of these.
class PackRunWindowTest : public DataTest {
protected:
    std::unique_ptr<ztext::FixedClock> clock;
    int sport = 0, liga = 0, pohar = 0, stara = 0;
    void SetUp() override
    {
        DataTest::SetUp();
        // Time stands still at 10 May 2024, so whatever depends on today, such as the years
        // listed, gives the same result whenever the test is run.
        clock = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 5, 10), QTime(12, 30)));
        Ses().Settings.AktHrace = false;
        RegisterPakovaniS();
        sport = addSport(QStringLiteral("Fotbal"));
        liga = addSeason(sport, QStringLiteral("1. liga"), 2023);
        pohar = addSeason(sport, QStringLiteral("Pohár"), 2024);
        // A season far from the clock's year. It does not appear among the offered seasons and
        // gets into the selection only when its code is passed in.
        stara = addSeason(sport, QStringLiteral("Liga 1998"), 1998);
        const int a = addTeam(QStringLiteral("Sparta"), liga), b = addTeam(QStringLiteral("Slavia"), liga);
        addMatch(liga, a, b, day(2024, 3, 2), 2, 1);
        addMatch(liga, b, a, day(2024, 4, 6), 0, 0);
        const int c = addTeam(QStringLiteral("Baník"), pohar);
        // Sparta gets a second season through a Tymy row with the same team code, so one team
        // takes part in both liga and pohar.
        put(db(), "Tymy", {{"Soutez", pohar}, {"KodTymu", a}});
        addMatch(pohar, c, a, day(2024, 4, 20), 1, 3);
    }
    void TearDown() override
    {
        // The window goes before the base class tears down the data it works on. Deleting a null
        // pointer does nothing, so a test that opened no window is fine too.
        delete ExistingForm(PakovaniFormNumber);
        OdznacFormular(PakovaniFormNumber);
        clock.reset();
        DataTest::TearDown();
    }
    // Returns the form already open under this number if there is one. That lets a test open the
    // window through TPakovaniOkno and then inspect the same object as TPakovaniS.
    TPakovaniS* window() { return EnsureFormAs<TPakovaniS>(PakovaniFormNumber); }
};

TEST_F(PackRunWindowTest, OpenedThroughItsInterfaceWithChosenSeasons)
{
    auto* okno = EnsureFormAs<TPakovaniOkno>(PakovaniFormNumber);
    ASSERT_NE(okno, nullptr);
    // The second argument is expected to show up as the ticked CBZebricky below.
    okno->OtevriZapakovani({pohar, stara}, true);
    TPakovaniS* w = window();
    EXPECT_TRUE(w->Zapakovat);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pakování soutěží"));
    EXPECT_EQ(w->Spakuj->text(), QStringLiteral("Spakovat"));
    EXPECT_TRUE(w->CBZebricky->isChecked());
    EXPECT_TRUE(w->Spakuj->isEnabled());
    // A season outside the listed years is selected all the same; none is offered twice.
    QList<int> vybrane = zwCodes(w->VybrSout);
    // The order in the selected list is not tested. The comparison after the sort relies on pohar
    // having a lower code than stara.
    std::sort(vybrane.begin(), vybrane.end());
    EXPECT_EQ(vybrane, (QList<int>{pohar, stara}));
    EXPECT_EQ(zwCodes(w->DostSout), QList<int>{liga});
    // Listing again must still leave out what is already selected, otherwise pohar would be
    // offered a second time.
    w->Vypis();
    EXPECT_EQ(zwCodes(w->DostSout), QList<int>{liga});
}

TEST_F(PackRunWindowTest, StartWritesTheSelectedSeasonsToTheNamedFile)
{
    TPakovaniS* w = window();
    w->OtevriZapakovani({pohar});
    const QString vys = folder() + QStringLiteral("/pohar.vys");
    {
        DialogResponder dialogs;
        // The answers are queued before the click, because the click runs the dialogs and the
        // whole packing before it returns.
        dialogs.expectSaveFile(vys);
        dialogs.expectMessage(QStringLiteral("bylo spakováno soutěží: 1, zápasů: 1."));
        w->Spakuj->click();
        // The save dialog is recorded along with the messages, and as it comes first it has index
        // 0.
        EXPECT_EQ(dialogs.messages().at(0).filter, QStringLiteral("Zapakované výsledky|*.vys|Zapakované výsledky (RAR)|*.vsl"));
    }
    EXPECT_FALSE(w->Bezim);
    // isHidden looks at the widget's own state, so it tells something even though the window was
    // not shown; isVisible would be false here in any case.
    EXPECT_TRUE(w->InfoPakovani->isHidden());
    TPakHlavicka h;
    QString chyba;
    ASSERT_TRUE(CtiHlavickuPaku(vys, h, chyba)) << chyba.toStdString();
    // No scorers were asked for in this first run, so the header must name the format without
    // players.
    EXPECT_EQ(h.Format, PakFormatBezHracu);
    EXPECT_EQ(h.Nazvy, QStringList{QStringLiteral("Pohár")});
    EXPECT_FALSE(h.Omezeno());
    QList<TPolozkaPaku> polozky;
    ASSERT_TRUE(ObsahPaku(vys, h.ZacatekSouboru, polozky, chyba));
    QStringList jmena;
    for (const TPolozkaPaku& p : polozky)
        jmena << p.Jmeno;
    // The table names are compared with exact case here, so a change in how entries are spelled in
    // the pack fails the test.
    EXPECT_TRUE(jmena.contains(QStringLiteral("pakZap.DB")));
    EXPECT_TRUE(jmena.contains(QStringLiteral("PakSout.DB")));

    // Both seasons with scorers and a date range, as a .vsl: only the archive is left there.
    w->PridejVseClick();
    // Only the offered seasons are added: liga joins pohar, while stara from 1998 is not offered.
    // That makes two seasons with 2 + 1 = 3 matches, the numbers in the message below.
    w->IHrace->setChecked(true);
    const QString vsl = folder() + QStringLiteral("/obe.vsl");
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(vsl);
        dialogs.expectMessage(QStringLiteral("soutěží: 2, zápasů: 3."));
        w->Spakuj->click();
    }
    // The .vsl is an archive around a .vys of the same base name; the inner file must not stay
    // beside it.
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/obe.vys")));
    QStringList obsah;
    ASSERT_TRUE(zarch::List(vsl, obsah).ok());
    EXPECT_EQ(obsah, QStringList{QStringLiteral("obe.vys")});
}

// One responder covers both clicks, so the order matters: the empty selection must bring the
// message without a save dialog, and the dialog comes only once something is selected.
TEST_F(PackRunWindowTest, CancelledDialogOrEmptySelectionWritesNothing)
{
    TPakovaniS* w = window();
    w->OtevriZapakovani();
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Vyberte soutěže, které chcete spakovat."));
    w->Spakuj->click();
    w->PridejVseClick();
    // An empty name is what a cancelled save dialog gives back.
    dialogs.expectSaveFile(QString());
    w->Spakuj->click();
    dialogs.verify();
    // Both extensions are looked for, since a .vsl is made by way of a .vys and either could be
    // left behind.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.vys"), QStringLiteral("*.vsl")}).isEmpty());
}

// The pack database serves one run: written, stopped or failed, the run leaves no file of it.
TEST_F(PackRunWindowTest, PackRunLeavesNoPackDatabaseHoweverItEnds)
{
    TPakovaniS* w = window();
    w->OtevriZapakovani({pohar});
    // Where the working database of a pack run lies; each of the three endings below must leave
    // this path free.
    const QString pakSoubor = Ses().Folders.Pack + QStringLiteral("/zondal.sqlite");
    // Written.
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(folder() + QStringLiteral("/pohar.vys"));
        dialogs.expectMessage(QStringLiteral("bylo spakováno soutěží: 1, zápasů: 1."));
        w->Spakuj->click();
        dialogs.verify();
    }
    // Shows that the run really wrote a pack, without which the missing database would prove
    // nothing.
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/pohar.vys")));
    EXPECT_FALSE(QFile::exists(pakSoubor));
    // Stopped by the stop button while it packs.
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(folder() + QStringLiteral("/zastaveno.vys"));
        // The click on the stop button is queued before the start, because the start call blocks.
        // It is delivered when the run lets Qt handle events. No message is expected after a stop.
        QTimer::singleShot(0, w, [w] { w->Tlacitko->click(); });
        w->Spakuj->click();
        dialogs.verify();
    }
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/zastaveno.vys")));
    EXPECT_FALSE(QFile::exists(pakSoubor));
    // Failed: the file cannot be written.
    {
        DialogResponder dialogs;
        // The folder "chybi" is not created, so opening the file for writing fails.
        dialogs.expectSaveFile(folder() + QStringLiteral("/chybi/pohar.vys"));
        dialogs.expectMessage(QStringLiteral("nelze zapsat"));
        w->Spakuj->click();
        dialogs.verify();
    }
    EXPECT_FALSE(QFile::exists(pakSoubor));
}

TEST_F(PackRunWindowTest, Screenshot)
{
    TPakovaniS* w = window();
    w->OtevriZapakovani({liga});
    w->resize(1280, 800);
    // grab paints the widget into a pixmap without needing it on the screen. The width equals 1280
    // only at a device pixel ratio of 1.
    const QImage img = w->grab().toImage();
    EXPECT_EQ(img.width(), 1280);
    img.save(TestPicture(QStringLiteral("pakovani_zapak.png")));
}

// A season whose teams' names hold letters Windows-1250 lacks: the run names each such text once
// before the file goes anywhere, and an installation that unpacks the file has the teams under
// the names the file gives, each once, or identifies them with its own team of that name.
TEST_F(PackRunWindowTest, NamesThePackCannotHoldAreToldAndTheTeamsAreKnownWhereItIsUnpacked)
{
    // The three teams share a named grouping. The receiver further down identifies its own team by
    // grouping and name, so the grouping has to travel with them.
    const int sesk = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Kluby světa")}, {"KSport", sport}}, "Kod seskupeni");
    const int turnaj = addSeason(sport, QStringLiteral("Přátelské zápasy"), 2024);
    const int penarol = addTeam(QStringLiteral("Peñarol"), turnaj, sesk);
    const int bodo = addTeam(QStringLiteral("Bodø/Glimt"), turnaj, sesk);
    // The counterexample: Ž exists in Windows-1250, so this name must pass unchanged and stay out
    // of the warning.
    const int zilina = addTeam(QStringLiteral("Žilina"), turnaj, sesk);
    // Each pair meets once, so every team has two matches. The result 2:1 of this one is looked up
    // again after unpacking.
    addMatch(turnaj, penarol, bodo, day(2024, 4, 2), 2, 1);
    addMatch(turnaj, bodo, zilina, day(2024, 4, 9), 0, 0);
    addMatch(turnaj, zilina, penarol, day(2024, 4, 16), 1, 3);
    TPakovaniS* w = window();
    w->OtevriZapakovani({turnaj});
    const QString vys = folder() + QStringLiteral("/pratelske.vys");
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(vys);
        dialogs.expectMessage(QStringLiteral("bylo spakováno soutěží: 1, zápasů: 3."));
        w->Spakuj->click();
        dialogs.verify();
        // Two records: the save dialog at index 0 and the warning at index 1. With fewer, the
        // at(1) below would be out of range, hence the ASSERT.
        ASSERT_EQ(dialogs.messages().size(), 2);
        const DialogResponder::Record& zprava = dialogs.messages().at(1);
        EXPECT_EQ(zprava.type, mtWarning);
        const QString text = zprava.text;
        // The no-break spaces keep a name, its arrow and its replacement together when the message
        // box wraps the text.
        EXPECT_TRUE(text.contains(QStringLiteral("Peñarol\u00A0→\u00A0Penarol\nBodø/Glimt\u00A0→\u00A0Bodo/Glimt"))) << text.toStdString();
        // Peñarol plays in two matches but must be named once, not once per use.
        EXPECT_EQ(text.count(QStringLiteral("Peñarol")), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Žilina"))) << text.toStdString();
    }

    // An installation with no such teams adds them once each, with their matches.
    PackReceiver empty;
    TVysledekRozbaleni r = empty.unpack(vys);
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    ASSERT_EQ(r.Souteze.size(), 1);
    // The column goes in through %1, as a column cannot be bound; the team name is bound to the
    // question mark.
    const QString byName = QStringLiteral("SELECT %1 FROM TYMSESK WHERE TYM = ?");
    for (const QString& team : {QStringLiteral("Penarol"), QStringLiteral("Bodo/Glimt"), QStringLiteral("Žilina")})
        EXPECT_EQ(empty.number(byName.arg(QStringLiteral("count(*)")), {team}), 1) << team.toStdString();
    // A question mark is the usual substitute for a letter that a code page lacks. In LIKE it is
    // an ordinary character, so this counts names damaged that way.
    EXPECT_EQ(empty.number(QStringLiteral("SELECT count(*) FROM TYMSESK WHERE TYM LIKE '%?%'")), 0);
    const int penarolThere = empty.number(byName.arg(QStringLiteral("Kod")), {QStringLiteral("Penarol")});
    const int bodoThere = empty.number(byName.arg(QStringLiteral("Kod")), {QStringLiteral("Bodo/Glimt")});
    // Packs both scores into one number: 2 * 10 + 1 = 21. Swapped goals would give 12, and swapped
    // teams would not match the WHERE.
    EXPECT_EQ(empty.number(QStringLiteral("SELECT GoluDomaci * 10 + GoluHoste FROM Zapasy WHERE KodDom = ? AND KodHos = ?"),
                           {penarolThere, bodoThere}),
              21);
    // One match against Bodo/Glimt and one against Žilina; the team must be found at home and away
    // alike.
    EXPECT_EQ(empty.number(QStringLiteral("SELECT count(*) FROM Zapasy WHERE ? IN (KodDom, KodHos)"), {penarolThere}), 2);
    // The next pack of the same season finds them without adding any.
    const int teams = empty.number(QStringLiteral("SELECT count(*) FROM TYMSESK"));
    r = empty.unpack(vys);
    EXPECT_EQ(empty.number(QStringLiteral("SELECT count(*) FROM TYMSESK")), teams);

    // An installation that knows the team as "Penarol" in the grouping takes the pack's team for it.
    PackReceiver knows;
    // The sport is already in the new installation. The ASSERT stops the test if it is not, since
    // the grouping below would otherwise hang on sport 0.
    const int fotbal = knows.number(QStringLiteral("SELECT Kod FROM SPORTY WHERE Sport = 'Fotbal'"));
    ASSERT_GT(fotbal, 0);
    const int skupina = put(knows.db(), "SESKUPEN", {{"Nazev", QStringLiteral("Kluby světa")}, {"KSport", fotbal}}, "Kod seskupeni");
    const int own = put(knows.db(), "TYMSESK", {{"TYM", QStringLiteral("Penarol")}, {"Seskupeni", skupina}}, "Kod");
    r = knows.unpack(vys);
    ASSERT_TRUE(r.Chyba.isEmpty()) << r.Chyba.toStdString();
    EXPECT_EQ(knows.number(byName.arg(QStringLiteral("count(*)")), {QStringLiteral("Penarol")}), 1);
    // One team of that name is not proof enough; both matches must also point to the code the
    // receiver had before.
    EXPECT_EQ(knows.number(QStringLiteral("SELECT count(*) FROM Zapasy WHERE ? IN (KodDom, KodHos)"), {own}), 2);
}

// Chosen ladder snapshots go through the interface to the file the user names, with a report;
// snapshots gone meanwhile are an error and no file.
TEST_F(PackRunWindowTest, ChosenLadderSnapshotsWrittenToTheNamedFile)
{
    const int ladder = addLadder(CompetitionLeague(session(), liga), QStringLiteral("Pořadí"));
    const int s1 = addLadderSnapshot(ladder, day(2024, 3, 4));
    const int s2 = addLadderSnapshot(ladder, day(2024, 3, 11));
    // A third snapshot that is not chosen. The report of 2 below shows that it stayed out of the
    // pack.
    addLadderSnapshot(ladder, day(2024, 3, 18));
    const int sparta = db().scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM = 'Sparta'")).toInt();
    addLadderRank(s1, sparta, 1, 30);
    addLadderRank(s2, sparta, 2, 28);
    auto* okno = EnsureFormAs<TPakovaniOkno>(PakovaniFormNumber);
    ASSERT_NE(okno, nullptr);
    // Named without an extension on purpose: the message and the file read back must both have
    // ".vys" added.
    const QString vys = folder() + QStringLiteral("/zebricek");
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(vys);
        dialogs.expectMessage(QStringLiteral("Do souboru \"zebricek.vys\" bylo spakováno dat žebříčku: 2."));
        okno->ZapakujSnimky({s1, s2});
        dialogs.verify();
        EXPECT_EQ(dialogs.messages().at(0).filter, QStringLiteral("Zapakované výsledky|*.vys|Zapakované výsledky (RAR)|*.vsl"));
    }
    TPakHlavicka h;
    QString chyba;
    ASSERT_TRUE(CtiHlavickuPaku(vys + QStringLiteral(".vys"), h, chyba)) << chyba.toStdString();
    // A pack of snapshots carries the ladder's name in its header, where a season pack carries the
    // names of the seasons.
    EXPECT_EQ(h.Nazvy, QStringList{QStringLiteral("Pořadí")});
    QList<TPolozkaPaku> polozky;
    ASSERT_TRUE(ObsahPaku(vys + QStringLiteral(".vys"), h.ZacatekSouboru, polozky, chyba));
    QStringList jmena;
    for (const TPolozkaPaku& p : polozky)
        jmena << p.Jmeno;
    for (const char* t : {"PAKSZEBR.DB", "PAKZDAT.DB", "PAKZEBR.DB"})
        EXPECT_TRUE(jmena.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;

    const QString nic = folder() + QStringLiteral("/nic.vys");
    DialogResponder dialogs;
    dialogs.expectSaveFile(nic);
    dialogs.expectMessage(QStringLiteral("Vybraná data žebříčku už v databázi nejsou."));
    // No snapshot has this code. The save dialog is still expected first, so the lack of data
    // shows up after the name is chosen and before the file is created.
    okno->ZapakujSnimky({4242});
    dialogs.verify();
    EXPECT_FALSE(QFile::exists(nic));
}

}  // namespace
