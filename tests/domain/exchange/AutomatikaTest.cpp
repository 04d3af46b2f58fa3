// The update scheduler with a fixed clock: when the short update is due, which published short
// update is offered, and what a loaded one records.
#include "domain/exchange/Automatika.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "store/Nastaveni.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

namespace {

// A moment in March 2025 as a day number, with the time of day as its fraction. The 10th is a
// Monday, which the weekly test relies on.
double auKdy(int d, int h, int m)
{
    return ztext::toDayNumber(QDateTime(QDate(2025, 3, d), QTime(h, m)));
}

// Runs the scheduler without a network or a user. The steps from kroky() record each question in
// dotazy, answer it with odpoved and count the loads in nacteno.
class AutomatikaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The tests write their change lists straight into this folder, so it has to exist first.
        QDir().mkpath(Ses().Folders.UpdatesDownload);
        g.AktZkracena = 8;
        g.AktHodinaDen = 6;
    }
    // Opens the file, sets one time and saves, so repeated calls build up a file key by key.
    void zapis(const char* soubor, const char* sekce, const char* klic, double kdy)
    {
        IniFile ini(Ses().Folders.UpdatesDownload + QLatin1Char('/') + QString::fromLatin1(soubor));
        ini.writeDateTime(QString::fromLatin1(sekce), QString::fromLatin1(klic), kdy);
        ini.save();
    }
    TKrokyAutomatiky kroky()
    {
        TKrokyAutomatiky k;
        // Reports that no change list was downloaded, so the scheduler works with the changes.dat
        // the test has written.
        k.StahniZmeny = [] { return false; };
        // The lambdas hold this, so the steps must not outlive the fixture. The answer is read at
        // the time of the call, and a test can change odpoved between runs.
        k.Nacist = [this](const QString& text) {
            dotazy << text;
            return odpoved;
        };
        k.ZjistiUpdates = [this] { ++nacteno; };
        return k;
    }
    TNastaveni g;
    QStringList dotazy;
    bool odpoved = true;
    int nacteno = 0;
};

}  // namespace

TEST_F(AutomatikaTest, ThreeTimesADayWaitsForTwoOClockAndStopsAfterThree)
{
    // kolik is the number of short updates loaded on the day of posledni. A count of 5 from
    // yesterday therefore does not block today's first load, while 3 from today does. At 01:10 a
    // load from yesterday is recent enough to wait, one from two days ago is not. The due cases at
    // 02:00 also show that AktHodinaDen 6 does not hold this mode back.
    const struct {
        const char* nazev;
        double ted, posledni;
        int kolik;
        bool kratka;
    } pripady[] = {
        {"01:10, last load yesterday", auKdy(10, 1, 10), auKdy(9, 22, 0), 1, false},
        {"01:10, last load two days ago", auKdy(10, 1, 10), auKdy(8, 22, 0), 1, true},
        {"02:00, none today", auKdy(10, 2, 0), auKdy(9, 22, 0), 5, true},
        {"02:00, two today", auKdy(10, 2, 0), auKdy(10, 1, 0), 2, true},
        {"02:00, three today", auKdy(10, 2, 0), auKdy(10, 1, 30), 3, false},
    };
    for (const auto& p : pripady) {
        TDatumyAktualizaci d;
        d.Zkracena = p.posledni;
        d.KolikZkracenych = p.kolik;
        EXPECT_EQ(CoJeNaRade(g, d, p.ted).Short, p.kratka) << p.nazev;
    }
}

TEST_F(AutomatikaTest, OnceADayAndTheWeeklyCompleteUpdate)
{
    TNastaveni t;
    t.AktZkracena = 1;
    t.AktHodinaDen = 6;
    t.AktDenni = 5;
    t.AktDen = 2;  // Wednesday
    TDatumyAktualizaci d;
    // The last short update was yesterday evening, so only the hour decides: 07:00 is past
    // AktHodinaDen 6, and 05:00 is not.
    d.Zkracena = auKdy(9, 20, 0);
    d.DenniX = auKdy(3, 12, 0);  // Monday of the week before
    // Monday 10 March 2025, 07:00: the short update is due, the weekly one not before Wednesday.
    TCoJeNaRade r = CoJeNaRade(t, d, auKdy(10, 7, 0));
    EXPECT_TRUE(r.Short);
    r = CoJeNaRade(t, d, auKdy(10, 5, 0));
    EXPECT_FALSE(r.Short);
    EXPECT_FALSE(r.Due);
    // On Wednesday the 12th at 07:00 the last complete update is from the 3rd, before this week's
    // Wednesday, so it is due.
    t.AktZkracena = 0;
    EXPECT_TRUE(CoJeNaRade(t, d, auKdy(12, 7, 0)).Due);
    // Loaded on Wednesday at 06:30, the weekly update is settled and Thursday must not ask for it
    // again.
    d.DenniX = auKdy(12, 6, 30);
    EXPECT_FALSE(CoJeNaRade(t, d, auKdy(13, 7, 0)).Due);
}

TEST_F(AutomatikaTest, ShortUpdateCloseToTheCompleteOneIsNotOffered)
{
    // The arguments are the published short update, the last loaded one and the complete one. Four
    // minutes after the complete update is too close, six minutes is enough.
    EXPECT_FALSE(NabidnoutZkracenou(auKdy(10, 8, 4), auKdy(9, 8, 0), auKdy(10, 8, 0)));
    EXPECT_TRUE(NabidnoutZkracenou(auKdy(10, 8, 6), auKdy(9, 8, 0), auKdy(10, 8, 0)));
    EXPECT_FALSE(NabidnoutZkracenou(auKdy(9, 8, 0), auKdy(9, 8, 0), auKdy(1, 8, 0)));  // loaded already
}

TEST_F(AutomatikaTest, AcceptedUpdateIsLoadedAndCounted)
{
    // The fixed 09:00 is the source of both later times: the limit two minutes on and the recorded
    // load.
    ztext::FixedClock hodiny(ztext::fromDayNumber(auKdy(10, 9, 0)));
    Ses().Settings.AktZkracena = 7;
    Ses().Settings.AktZjistovani = 1;
    zapis("old_changes.dat", "Naposledy", "Zkracena", auKdy(10, 7, 0));
    zapis("old_changes.dat", "Naposledy", "Zpravy", auKdy(10, 7, 0));
    // Opened after zapis() has saved, so the count joins the two times already in the file.
    IniFile stare(Ses().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    stare.writeInteger(QStringLiteral("Naposledy"), QStringLiteral("KolikZkracenych"), 1);
    stare.save();
    zapis("changes.dat", "When", "Short", auKdy(10, 8, 30));
    double limit = 0;
    bool sleduju = false;
    ASSERT_TRUE(Automatika(Ses(), kroky(), limit, sleduju));
    EXPECT_EQ(dotazy, QStringList{QStringLiteral("Nalezena nová zkrácená aktualizace kursů a výsledků (10.3. 8:30)")});
    EXPECT_EQ(nacteno, 1);
    EXPECT_TRUE(sleduju);
    // Day numbers are fractions, so they are compared with a tolerance; 1e-6 of a day is under a
    // tenth of a second.
    EXPECT_NEAR(limit, auKdy(10, 9, 2), 1e-6);
    // Read anew from disk, which shows that the record was saved. The count goes from 1 to 2, and
    // the time stored is that of the load, 09:00, not the 08:30 of publication.
    const IniFile po(Ses().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"));
    EXPECT_EQ(po.readInteger(QStringLiteral("Naposledy"), QStringLiteral("KolikZkracenych"), 0), 2);
    EXPECT_NEAR(po.readDateTime(QStringLiteral("Naposledy"), QStringLiteral("Zkracena"), 0), auKdy(10, 9, 0), 1e-6);

    // The same update is not offered again; a declined newer one is not loaded.
    dotazy.clear();
    // The list still says 08:30, which is older than the load recorded at 09:00.
    EXPECT_FALSE(Automatika(Ses(), kroky(), limit, sleduju));
    EXPECT_TRUE(dotazy.isEmpty());
    // 09:30 is newer than the recorded load, so the question comes even though the fixed clock
    // stands at 09:00. The refusal must leave nacteno at 1.
    zapis("changes.dat", "When", "Short", auKdy(10, 9, 30));
    odpoved = false;
    EXPECT_FALSE(Automatika(Ses(), kroky(), limit, sleduju));
    EXPECT_EQ(dotazy.size(), 1);
    EXPECT_EQ(nacteno, 1);
}

// A due check hands the monthly update's file to the download window's automatic mode; a
// change list without it leaves the one known before.
TEST_F(AutomatikaTest, MonthlyFileOfTheChangeListIsPassedOn)
{
    ztext::FixedClock hodiny(ztext::fromDayNumber(auKdy(10, 9, 0)));
    Ses().Settings.AktZkracena = 7;
    zapis("old_changes.dat", "Naposledy", "Zkracena", auKdy(10, 8, 0));
    {
        IniFile zmeny(Ses().Folders.UpdatesDownload + QStringLiteral("/changes.dat"));
        // The blanks around the name are there to be stripped: the callback has to receive the
        // bare file name.
        zmeny.writeString(QStringLiteral("When"), QStringLiteral("MonthFile"), QStringLiteral(" mesic2503.vsl "));
        zmeny.save();
    }
    // A starting value unlike the expected one shows that the callback was really called.
    QString mesicni = QStringLiteral("stary.vsl");
    TKrokyAutomatiky k = kroky();
    // The callback writes to a local variable by reference, so k must not be used after mesicni is
    // gone.
    k.MesicniSoubor = [&mesicni](const QString& s) { mesicni = s; };
    double limit = 0;
    bool sleduju = false;
    EXPECT_FALSE(Automatika(Ses(), k, limit, sleduju));  // nothing newer to offer
    EXPECT_EQ(mesicni, QStringLiteral("mesic2503.vsl"));

    // With the whole list gone the callback must not deliver an empty name, which would overwrite
    // the known one.
    QFile::remove(Ses().Folders.UpdatesDownload + QStringLiteral("/changes.dat"));
    EXPECT_FALSE(Automatika(Ses(), k, limit, sleduju));
    EXPECT_EQ(mesicni, QStringLiteral("mesic2503.vsl"));
}
