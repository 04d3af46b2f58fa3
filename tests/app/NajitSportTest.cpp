// The find-a-team window opened from the main window starts at the main window's sport.
#include "HlavniOkno.h"

#include "platform/db/Database.h"
#include "store/DataVse.h"
#include "ui/FormRegistry.h"
#include "ui/matches/Najit.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

// Adds three sports to the main window's box and lets a test choose one, open the search window by
// the main window's command and read the sport it starts at.
class NajitSportTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        // The search window is looked up by its form number, so its factory is registered before
        // any test clicks the command.
        RegisterNajitForm();
        uvod->PovolPrikazy();
        for (const char* sport : {"Fotbal", "Hokej", "Tenis"})
            Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO SPORTY (Sport) VALUES (?)"), {QString::fromLatin1(sport)});
        // Fills the box again after the inserts, so that zvol can find the new sports by name.
        uvod->UkazSporty();
    }
    void TearDown() override
    {
        // Any window a test left open goes before its factory is replaced by an empty one and the
        // base fixture is torn down.
        delete ExistingForm(NajitFormNumber);
        RegisterFormFactory(NajitFormNumber, {});
        HlavniOknoTest::TearDown();
    }
    // The sport chosen in the main window's box, as the user chooses it.
    void zvol(const QString& sport)
    {
        const int i = uvod->CBSport->findText(sport);
        ASSERT_GE(i, 0) << sport.toStdString();
        uvod->CBSport->setCurrentIndex(i);
        // The index was set by code, so the change handler is called here directly.
        uvod->CBSportChange();
    }
    // Returns the sport shown by the window the click opens. The markers in angle brackets match
    // no sport, so a missing command or window fails the comparison with a readable text.
    QString sportHledani()
    {
        QObject* o = uvod->Prikaz(QStringLiteral("SpeedButton1"));
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (!b || !b->isEnabled())
            return QStringLiteral("<no command>");
        b->click();
        auto* w = qobject_cast<TFNajit*>(ExistingForm(NajitFormNumber));
        if (!w)
            return QStringLiteral("<no window>");
        const QString t = w->CBSport->currentText();
        // Closes this window for good, so the next call reads a new one and not the sport left in
        // this one.
        delete w;
        return t;
    }
};

TEST_F(NajitSportTest, StartsAtTheSportChosenInTheMainWindow)
{
    // Every entry of the main window's box, the first sport and "all sports" included.
    ASSERT_GT(uvod->CBSport->count(), 3);
    // Runs from the last entry to the first: with four entries the order is 3, 2, 1, 0, so index 0
    // is reached by a change from another entry.
    for (int i = uvod->CBSport->count() - 1; i >= 0; --i) {
        const QString sport = uvod->CBSport->itemText(i);
        SCOPED_TRACE(sport.toStdString());
        zvol(sport);
        EXPECT_EQ(sportHledani(), sport);
    }
}

TEST_F(NajitSportTest, TheFirstSportOfTheListFiltersTheTeamsFound)
{
    TFNajit w;
    w.FormShow();
    ASSERT_GT(w.CBSport->count(), 2);
    w.CBSport->setCurrentIndex(0);
    const int prvni = w.CBSport->currentData().toInt();
    const int jiny = w.CBSport->itemData(1).toInt();
    ASSERT_NE(prvni, 0);
    ASSERT_NE(jiny, 0);
    zdb::Database& db = Ses().Data->DBZon;
    db.exec(QStringLiteral("INSERT INTO SESKUPEN (\"Kod seskupeni\", Nazev, KSport) VALUES (501, 'Liga P', ?), "
                           "(502, 'Liga J', ?)"),
            {prvni, jiny});
    db.exec(QStringLiteral("INSERT INTO TYMSESK (Kod, TYM, Seskupeni) VALUES (9001, 'Sparta P', 501), "
                           "(9002, 'Sparta J', 502)"));
    // The text fits both "Sparta P" and "Sparta J", so only the sport can tell them apart: league
    // 501 has the sport at index 0, league 502 the one at index 1, and one team must remain.
    w.NajdiTym(QStringLiteral("sparta"));
    ASSERT_EQ(w.CBVybrane->count(), 1);
    EXPECT_EQ(w.CBVybrane->itemText(0), QStringLiteral("Sparta P (Liga P)"));
}

}  // namespace
