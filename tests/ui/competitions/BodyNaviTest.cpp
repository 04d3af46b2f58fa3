/*
 * Drives the window for entering points by hand and, for tennis, the seeds and the bracket. The
 * fixture opens it on a season; the tests then edit grid cells or move players between the list
 * and the bracket, call Zapis and read the tables back. Zapis checks the cells before it stores
 * them, so one bad cell must leave the database as it was. Bracket rows come in pairs with a
 * separator between them, and a player's stored place follows from his row.
 */
#include "ui/competitions/BodyNavi.h"
#include "domain/competitions/SeasonFixture.h"

#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QListWidget>
#include <QSpinBox>
#include <memory>

namespace {

class ZadaniBodu : public SeasonFixture {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture takes down what it works on.
        okno.reset();
        SeasonFixture::TearDown();
    }
    TZadaniBodu& open(int season, bool tenis)
    {
        okno = std::make_unique<TZadaniBodu>();
        // Season and mode must be set before Nacti, which loads by them. A second call to open
        // destroys the earlier window, so references to that one end there.
        okno->Soutez = season;
        okno->Tenis = tenis;
        okno->Nacti();
        return *okno;
    }
    int row(const QString& name)
    {
        // Row 0 holds the headers, so the search starts at 1; -1 means the name is not in the
        // grid.
        for (int r = 1; r < okno->Mrizka->rowCount(); ++r)
            if (okno->Mrizka->cells(0, r) == name)
                return r;
        return -1;
    }
    QStringList listed()
    {
        QStringList r;
        for (int i = 0; i < okno->Seznam->count(); ++i)
            r << okno->Seznam->item(i)->text();
        return r;
    }
    std::unique_ptr<TZadaniBodu> okno;
};

}  // namespace

TEST_F(ZadaniBodu, PointsAreStoredPerRow)
{
    const int kod = addSeason(fotbal, QStringLiteral("Liga"));
    const int a = addTeam(QStringLiteral("Alfa"), kod), b = addTeam(QStringLiteral("Beta"), kod);
    db().exec(QStringLiteral("INSERT INTO NaVic (Soutez, Tym, Bodu) VALUES (?, ?, 5)"), {kod, a});
    TZadaniBodu& w = open(kod, false);
    EXPECT_EQ(w.Mrizka->colCount(), 9);
    EXPECT_EQ(w.Mrizka->rowTexts(0).join(QLatin1Char(',')), QStringLiteral("Tým,Zápasů,Výher,Remíz,Proher,Dali,Dostali,Bodů,Pořadí"));
    EXPECT_EQ(w.Mrizka->cells(7, row(QStringLiteral("Alfa"))), QStringLiteral("5"));
    // The bracket panel belongs to the tennis mode only.
    EXPECT_TRUE(w.PanelPavouka->isHidden());

    // Alfa's only value becomes 0, which should delete its row on saving, while Beta gets a padded
    // number and a bad one.
    w.Mrizka->setCell(7, row(QStringLiteral("Alfa")), QStringLiteral("0"));
    w.Mrizka->setCell(8, row(QStringLiteral("Beta")), QStringLiteral(" 3"));
    w.Mrizka->setCell(2, row(QStringLiteral("Beta")), QStringLiteral("1a"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("V tabulce jsou také jiné znaky než čísla!"));
    EXPECT_FALSE(w.Zapis());
    EXPECT_EQ(w.Mrizka->cells(8, row(QStringLiteral("Beta"))), QStringLiteral("3"));   // trimmed stays
    // After the refusal the table still holds just Alfa's old row.
    EXPECT_EQ(count(QStringLiteral("NaVic")), 1);
    w.Mrizka->setCell(2, row(QStringLiteral("Beta")), QStringLiteral("1"));
    EXPECT_TRUE(w.Zapis());
    EXPECT_TRUE(w.Zmena);
    // A row with nothing but zeros is removed, not stored as zeros.
    EXPECT_EQ(count(QStringLiteral("NaVic"), QStringLiteral("Tym = ?"), {a}), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Vyher || '/' || Poradi FROM NaVic WHERE Tym = ?"), {b}).toString(),
              QStringLiteral("1/3"));
    // The place typed in the last column also goes to the team's own record.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Misto FROM Tymy WHERE KodTymu = ?"), {b}).toInt(), 3);
}

TEST_F(ZadaniBodu, SeedingAndBracket)
{
    const int kod = addSeason(tenis, QStringLiteral("Turnaj"));
    std::vector<int> hraci;
    for (const char* n : {"Ann", "Bob", "Cyd", "Dan", "Eva"})
        hraci.push_back(addTeam(QString::fromLatin1(n), kod));
    // VychSilaV holds 1000 plus the bracket row, so 1003 puts Bob on row 3; the 901 in VychSilaD
    // shows as "WC".
    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = 1003, VychSilaD = 901 WHERE KodTymu = ?"), {hraci[1]});
    TZadaniBodu& w = open(kod, true);
    // Five players need a bracket of 8: four pairs and three separators make 11 rows.
    EXPECT_EQ(w.ProKolikHracu, 8);
    EXPECT_EQ(w.Graczy->value(), 8);
    EXPECT_EQ(w.ZobrPavouk->count(), 11);
    EXPECT_EQ(w.ZobrPavouk->item(3)->text(), QStringLiteral("Bob"));
    EXPECT_EQ(w.Mrizka->cells(1, row(QStringLiteral("Bob"))), QStringLiteral("WC"));
    EXPECT_EQ(listed(), (QStringList{"Ann", "Cyd", "Dan", "Eva"}));
    EXPECT_EQ(w.HelpContext, 67);

    // Double clicks place after the last filled row.
    w.Seznam->setCurrentRow(0);
    // Bob on row 3 is the last filled one, so Ann lands on row 4.
    w.SeznamDblClick();
    EXPECT_EQ(w.ZobrPavouk->item(4)->text(), QStringLiteral("Ann"));
    // From the list onto a filled row: refused; onto an empty one: placed.
    w.Seznam->setCurrentRow(0);   // Cyd
    // The arguments are whether the drag starts in the list, the source row and the target row.
    // From the list the source is -1 and its current item is taken.
    EXPECT_FALSE(w.Pretahni(true, -1, 3));
    EXPECT_FALSE(w.Pretahni(true, -1, 2));   // a separator
    EXPECT_TRUE(w.Pretahni(true, -1, 0));
    EXPECT_EQ(w.ZobrPavouk->item(0)->text(), QStringLiteral("Cyd"));
    // Within the bracket: filled rows swap; back to the list.
    EXPECT_TRUE(w.Pretahni(false, 0, 3));
    EXPECT_EQ(w.ZobrPavouk->item(0)->text(), QStringLiteral("Bob"));
    // Target -1 means the list. Ann returns to her place in alphabetical order and becomes the
    // current item.
    EXPECT_TRUE(w.Pretahni(false, 4, -1));
    EXPECT_EQ(listed(), (QStringList{"Ann", "Dan", "Eva"}));
    EXPECT_EQ(w.Seznam->currentItem()->text(), QStringLiteral("Ann"));

    // Seeds: a bad cell stops everything.
    w.Mrizka->setCell(1, row(QStringLiteral("Ann")), QStringLiteral("x7"));
    w.Mrizka->setCell(1, row(QStringLiteral("Cyd")), QStringLiteral("2 bye"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("jiné znaky než číslice"));
    EXPECT_FALSE(w.Zapis());
    // Cyd's "2 bye" is valid, yet it must not be stored while Ann's cell is bad.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSilaD FROM Tymy WHERE KodTymu = ?"), {hraci[2]}).toInt(), 0);
    w.Mrizka->setCell(1, row(QStringLiteral("Ann")), QStringLiteral("ll"));
    w.Graczy->setValue(16);
    EXPECT_TRUE(w.Zapis());
    auto teamRow = [&](int t) {
        return db().scalar(QStringLiteral("SELECT VychSila || '/' || VychSilaD || '/' || VychSilaV FROM Tymy "
                                          "WHERE KodTymu = ?"), {t}).toString();
    };
    // "ll" is stored as 902, and 0 in the last part means Ann is not in the bracket.
    EXPECT_EQ(teamRow(hraci[0]), QStringLiteral("0/902/0"));
    EXPECT_EQ(teamRow(hraci[1]), QStringLiteral("0/901/1000"));
    // "2 bye" splits into the seed 2 and the mark 1000; row 3 gives 1003, since Cyd swapped places
    // with Bob.
    EXPECT_EQ(teamRow(hraci[2]), QStringLiteral("1000/2/1003"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DelkaSouteze FROM Souteze WHERE \"Kod souteze\" = ?"), {kod}).toInt(), 16);

    // A new bracket asks first.
    TZadaniBodu& v = open(kod, true);
    // The stored length of 16 gives eight pairs and seven separators, 23 rows.
    EXPECT_EQ(v.ZobrPavouk->count(), 23);
    EXPECT_EQ(v.ZobrPavouk->item(3)->text(), QStringLiteral("Cyd"));
    r.expectMessage(QStringLiteral("Opravdu se má vytvořit nový pavouk?"), mrNo);
    v.BNovy->click();
    EXPECT_EQ(v.ZobrPavouk->item(3)->text(), QStringLiteral("Cyd"));
    v.MSmazatPavoukaClick();
    // Deleting the bracket clears the stored places at once, without Zapis, and all five players
    // are back in the list.
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("VychSilaV <> 0")), 0);
    EXPECT_EQ(listed().size(), 5);
    v.resize(760, 520);
    v.grab().save(TestPicture(QStringLiteral("zadanibodu.png")));
}
