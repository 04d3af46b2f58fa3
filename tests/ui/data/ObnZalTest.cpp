// The choice of a backup to restore.
#include "ui/data/obn_zal.h"

#include "platform/db/Database.h"
#include "support/DialogResponder.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shows the dialog modally and lets `script` drive it.
TObnovaZal* run(TObnovaZal& d, std::function<void(TObnovaZal&)> script)
{
    // The responder stands in for the user. The callback must be registered before ShowModal,
    // which returns only once the dialog has ended.
    DialogResponder responder;
    responder.expectModal([&](QWidget*) {
        script(d);
        return 0;
    });
    d.ShowModal();
    return &d;
}

}  // namespace

TEST(ObnovaZalTest, FillsTheCompleteBackupFoldersSorted)
{
    QTemporaryDir dir;
    // Complete backups, a hidden one, and one a killed backup left with the data only.
    for (const char* n : {"2024_05_02__10_00", "2024_01_31__08_15", ".skryta", "2024_06_01__09_00"}) {
        const QString folder = dir.filePath(QString::fromLatin1(n));
        for (const char* part : {"Data", "Tikety"}) {
            // The 09_00 folder gets Data but no Tikety, the state a killed backup leaves behind.
            if (QString::fromLatin1(part) == QLatin1String("Tikety") && folder.endsWith(QLatin1String("09_00")))
                continue;
            zdb::Database db(folder + QLatin1Char('/') + QString::fromLatin1(part));
        }
    }
    TObnovaZal d;
    d.NactiZalohy(dir.path());
    // Of the four folders two are left: ".skryta" has both parts but is hidden, and
    // 2024_06_01__09_00 has only one. May was created before January, so the order checked below
    // comes from sorting, not from creation.
    ASSERT_EQ(d.Sezn->count(), 2);
    EXPECT_EQ(d.Sezn->item(0)->text(), QStringLiteral("2024_01_31__08_15"));
    EXPECT_EQ(d.Sezn->item(1)->text(), QStringLiteral("2024_05_02__10_00"));
    EXPECT_EQ(d.Caption(), QStringLiteral("Odnowa za kopie"));
    EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("Wczytaj"));
    EXPECT_EQ(d.BitBtn2->text(), QStringLiteral("Wstecz"));
}

TEST(ObnovaZalTest, ChoicesAndTheirResults)
{
    struct Case {
        const char* name;
        std::function<void(TObnovaZal&)> script;
        int vybr;
        QString odp;
    };
    // Vybr tells whether a choice was confirmed and is not a row number: the double click on row 0
    // gives 1, just as the button does on row 1. "back" and "close box" select a row first, to
    // show that a selection alone yields -1 and an empty Odp.
    const Case cases[] = {
        {"chosen line", [](TObnovaZal& d) { d.Sezn->setCurrentRow(1); d.BitBtn1->click(); }, 1, QStringLiteral("b")},
        {"no selection", [](TObnovaZal& d) { d.Sezn->clearSelection(); d.Sezn->setCurrentRow(-1); d.BitBtn1->click(); }, -1, QString()},
        {"double click", [](TObnovaZal& d) { emit d.Sezn->itemDoubleClicked(d.Sezn->item(0)); }, 1, QStringLiteral("a")},
        {"back", [](TObnovaZal& d) { d.Sezn->setCurrentRow(0); d.BitBtn2->click(); }, -1, QString()},
        {"close box", [](TObnovaZal& d) { d.Sezn->setCurrentRow(0); d.Close(); }, -1, QString()},
    };
    for (const Case& c : cases) {
        TObnovaZal d;
        d.Sezn->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // A result left from an earlier showing does not count.
        d.Vybr = 1;
        d.Odp = QStringLiteral("stará");
        run(d, c.script);
        EXPECT_EQ(d.Vybr, c.vybr) << c.name;
        EXPECT_EQ(d.Odp, c.odp) << c.name;
    }
}

TEST(ObnovaZalTest, EmptyListGivesNothing)
{
    TObnovaZal d;
    // With no items there is no current row, so the confirming button has to end the dialog with
    // the same result as a cancel.
    run(d, [](TObnovaZal& x) { x.BitBtn1->click(); });
    EXPECT_EQ(d.Vybr, -1);
    EXPECT_TRUE(d.Odp.isEmpty());
}
