/*
 * Checks the window that deletes chosen seasons from the program. Seasons of the wanted years go
 * into the left list, are moved to the right one and deleted from there after two confirmations.
 * Deleting also records the competition in the unpack filter, a text file, and that has to succeed
 * before any season is removed. The fixture supplies four seasons of one competition and a season
 * that has only a table.
 */
#include "ui/competitions/InstSout.h"

#include "store/DataVse.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class InstSoutTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        const int liga = addLeague(QStringLiteral("Anglie"), sport);
        sout = put(db(), "Sout", {{"Nazev", "Premier League"}, {"Liga", liga}}, "Kod");
        for (int rok : {2011, 2012, 2013, 2014}) {
            const int s = addSeason(sport, QStringLiteral("Premier League %1").arg(rok), rok, liga);
            db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, s});
        }
        tabulka = addSeason(sport, QStringLiteral("Závod 2012"), 2012);
        // NeZapasy marks a season without matches; the list is expected to add "(jen tabulka)" to
        // its name.
        db().exec(QStringLiteral("UPDATE Souteze SET NeZapasy = 1 WHERE \"Kod souteze\" = ?"), {tabulka});
        okno = std::make_unique<TInstSouteze>();
        // FormShow is called by hand, since the window is never really shown; it fills in the
        // years and the sports.
        okno->FormShow();
    }
    void TearDown() override
    {
        // The window is destroyed while the database of the base fixture still exists.
        okno.reset();
        DataTest::TearDown();
    }
    static QStringList texty(const QListWidget* w)
    {
        QStringList t;
        for (int i = 0; i < w->count(); ++i)
            t << w->item(i)->text();
        return t;
    }
    void roky(int od, int po)
    {
        okno->OdRoku->setValue(od);
        okno->DoRoku->setValue(po);
        // The list is refilled explicitly after both years are set.
        okno->NaplnSeznam();
    }
    void vyber(const QString& text)
    {
        const auto items = okno->Dostupne->findItems(text, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper; the calling test runs on with nothing selected.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items[0]->setSelected(true);
    }

    // As a member it is in force before SetUp builds the window, so the upper year is 2025 on
    // whatever day the test runs.
    ztext::FixedClock clock{QDateTime(QDate(2025, 3, 8), QTime(10, 0))};
    DialogResponder responder;
    std::unique_ptr<TInstSouteze> okno;
    int sport = 0, sout = 0, tabulka = 0;
};

TEST_F(InstSoutTest, ListsTheSeasonsOfTheYears)
{
    EXPECT_EQ(okno->Caption(), QString::fromUtf8("Výběr soutěží k smazání"));
    EXPECT_EQ(okno->OdRoku->value(), 1850);
    EXPECT_EQ(okno->DoRoku->value(), 2025);
    EXPECT_EQ(okno->CBSport->itemText(0), QString::fromUtf8("- Všechny -"));
    EXPECT_TRUE(okno->CBDoFiltru->isChecked());
    roky(2012, 2013);
    EXPECT_EQ(texty(okno->Dostupne), (QStringList{QStringLiteral("Premier League 2012"), QStringLiteral("Premier League 2013"),
                                                  QString::fromUtf8("Závod 2012 (jen tabulka)")}));

    // Everything right and back again: the full list, no item twice.
    responder.expectMessage(QString::fromUtf8("přesunout všechny"), mrYes);
    okno->BVyberVseClick();
    // Moved items leave the left list, which is how an item is kept from standing in both.
    EXPECT_EQ(okno->Dostupne->count(), 0);
    EXPECT_EQ(okno->Vybrane->count(), 3);
    // Refilling must not offer again what already stands on the right.
    okno->NaplnSeznam();
    EXPECT_EQ(okno->Dostupne->count(), 0);
    okno->BOdeberVseClick();
    EXPECT_EQ(okno->Dostupne->count(), 3);
    EXPECT_EQ(okno->Vybrane->count(), 0);
}

TEST_F(InstSoutTest, DeletesOnceAndRecordsTheCompetitionOnce)
{
    // An entry that was there before must survive the deletion beside the new one.
    AddToUnpackFilter(session(), QStringLiteral("Atletika"), QStringLiteral("Zlatá tretra"));
    roky(2012, 2013);
    vyber(QStringLiteral("Premier League 2012"));
    vyber(QStringLiteral("Premier League 2013"));
    okno->BVyberClick();
    ASSERT_EQ(okno->Vybrane->count(), 2);
    // The responder expects the dialogs in this order: the count, the second question, the closing
    // message.
    responder.expectMessage(QString::fromUtf8("vymazat z programu 2 soutěží"), mrYes);
    responder.expectMessage(QStringLiteral("Pokračovat"), mrYes);
    responder.expectMessage(QString::fromUtf8("Operace byla dokončena."));
    okno->BVymazatClick();
    EXPECT_TRUE(okno->Vymazano);
    // Of the four seasons, 2011 and 2014 remain.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Sout = ?"), {sout}), 2);
    EXPECT_TRUE(okno->Vybrane->item(0)->text().endsWith(QStringLiteral(" - OK")));
    // Both deleted seasons belong to one competition, so it is written once.
    EXPECT_EQ(ReadUnpackFilter(session()), (QStringList{QStringLiteral("Atletika / Zlatá tretra"), QStringLiteral("Fotbal / Premier League")}));

    // A second press deletes nothing more.
    responder.expectMessage(QString::fromUtf8("vymazat z programu 2 soutěží"), mrYes);
    responder.expectMessage(QStringLiteral("Pokračovat"), mrYes);
    responder.expectMessage(QString::fromUtf8("Operace byla dokončena."));
    okno->BVymazatClick();
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Sout = ?"), {sout}), 2);
    EXPECT_EQ(ReadUnpackFilter(session()).size(), 2);
}

TEST_F(InstSoutTest, UnreadableFilterDeletesNothing)
{
    // A directory takes the place of the filter file, so the path exists but cannot be read or
    // written as a file.
    QDir().mkpath(UnpackFilterPath(session()));
    roky(2014, 2014);
    vyber(QStringLiteral("Premier League 2014"));
    okno->BVyberClick();
    responder.expectMessage(QString::fromUtf8("vymazat z programu 1 soutěží"), mrYes);
    responder.expectMessage(QStringLiteral("Pokračovat"), mrYes);
    // The error names the file and comes instead of the closing message.
    responder.expectMessage(QStringLiteral("FiltrRozpakovani.txt"));
    okno->BVymazatClick();
    EXPECT_FALSE(okno->Vymazano);
    // All four seasons are left: the filter is dealt with before the first deletion.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Sout = ?"), {sout}), 4);
}

}  // namespace
