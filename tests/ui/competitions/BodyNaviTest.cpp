#include "ui/competitions/BodyNavi.h"
#include "domain/competitions/SeasonFixture.h"

#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"

#include <QListWidget>
#include <QSpinBox>
#include <memory>

namespace {

TPavouk jmena(std::initializer_list<const char*> names)
{
    // Player rows filled in order ("" empty), separators between pairs.
    TPavouk p = VytvorPavouka(int(names.size()));
    int r = 0;
    for (const char* n : names) {
        if (JeOddelovacPavouka(r))
            ++r;
        p[size_t(r)] = {QString::fromLatin1(n), *n ? int(n[0]) : 0};
        ++r;
    }
    return p;
}

QStringList texty(const TPavouk& p)
{
    QStringList r;
    for (int i = 0; i < int(p.size()); ++i)
        if (!JeOddelovacPavouka(i))
            r << p[size_t(i)].Text;
    return r;
}

}  // namespace

TEST(Pavouk, Sizes)
{
    EXPECT_EQ(VelikostPavouka(5), 8);
    EXPECT_EQ(VelikostPavouka(33), 64);
    EXPECT_EQ(VelikostPavouka(1), 2);
    EXPECT_EQ(VelikostPavouka(200), 256);
    EXPECT_EQ(VelikostPavouka(12), 16);
    const TPavouk osm = VytvorPavouka(8);
    ASSERT_EQ(osm.size(), 11u);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(osm[size_t(r)].Text == OddelovacPavouka, r == 2 || r == 5 || r == 8) << r;
    EXPECT_EQ(VytvorPavouka(16).size(), 23u);
    EXPECT_EQ(VytvorPavouka(2), TPavouk(1));
}

TEST(Pavouk, ArrowsPlusAndMinus)
{
    TPavouk p = jmena({"a", "b", "c", "d", "e", "f", "g", "h"});
    PosunNahoru(p, 6);   // pair 2
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "e", "f", "g", "h", "", ""}));
    PosunNahoru(p, 1);   // pair 0: nothing
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "e", "f", "g", "h", "", ""}));
    PosunDolu(p, 5);     // a separator acts as the row above: pair 1
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "", "", "e", "f", "g", "h"}));

    p = jmena({"a", "b", "c", "d", "e", "f", "g", "h"});
    VlozMisto(p, 3);
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "", "c", "d", "e", "f", "g"}));
    OdeberMisto(p, 3);
    EXPECT_EQ(texty(p), (QStringList{"a", "b", "c", "d", "e", "f", "g", ""}));
    EXPECT_EQ(CilZeSeznamu(p), 10);
    EXPECT_EQ(CilZeSeznamu(jmena({"a", "", "", "h"})), -1);
    EXPECT_EQ(CilZeSeznamu(VytvorPavouka(4)), 0);
}

TEST(Pavouk, CellsAndSeedCodes)
{
    std::vector<QStringList> ok{{"A", " 4 "}, {"B", "wc"}, {"C", "Ll"}, {"D", "q"}, {"E", "2 bye"}, {"F", ""}};
    EXPECT_TRUE(ZkontrolujBunky(ok));
    EXPECT_EQ(ok[0][1], QStringLiteral("4"));
    struct Case {
        const char* text;
        int code;
        bool bye;
    } cases[] = {{"4", 4, false}, {"wc", 901, false}, {"Ll", 902, false}, {"q", 900, false}, {"2 bye", 2, true}};
    for (const Case& c : cases) {
        bool bye = false;
        EXPECT_EQ(KodNasazeni(QString::fromLatin1(c.text), bye), c.code) << c.text;
        EXPECT_EQ(bye, c.bye) << c.text;
    }
    std::vector<QStringList> spatne{{"A", "x7"}, {"B", "WC"}};
    EXPECT_FALSE(ZkontrolujBunky(spatne));
    std::vector<QStringList> body{{"A", "1a"}};
    EXPECT_FALSE(ZkontrolujBunky(body));
    EXPECT_TRUE(PrazdneBody({"A", "0", "", "0"}));
    EXPECT_FALSE(PrazdneBody({"A", "0", "", "3"}));
}

namespace {

class ZadaniBodu : public SeasonFixture {
protected:
    void TearDown() override
    {
        okno.reset();
        SeasonFixture::TearDown();
    }
    TZadaniBodu& open(int season, bool tenis)
    {
        okno = std::make_unique<TZadaniBodu>();
        okno->Soutez = season;
        okno->Tenis = tenis;
        okno->Nacti();
        return *okno;
    }
    int row(const QString& name)
    {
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
    EXPECT_TRUE(w.PanelPavouka->isHidden());

    w.Mrizka->setCell(7, row(QStringLiteral("Alfa")), QStringLiteral("0"));
    w.Mrizka->setCell(8, row(QStringLiteral("Beta")), QStringLiteral(" 3"));
    w.Mrizka->setCell(2, row(QStringLiteral("Beta")), QStringLiteral("1a"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("V tabulce jsou také jiné znaky než čísla!"));
    EXPECT_FALSE(w.Zapis());
    EXPECT_EQ(w.Mrizka->cells(8, row(QStringLiteral("Beta"))), QStringLiteral("3"));   // trimmed stays
    EXPECT_EQ(count(QStringLiteral("NaVic")), 1);
    w.Mrizka->setCell(2, row(QStringLiteral("Beta")), QStringLiteral("1"));
    EXPECT_TRUE(w.Zapis());
    EXPECT_TRUE(w.Zmena);
    EXPECT_EQ(count(QStringLiteral("NaVic"), QStringLiteral("Tym = ?"), {a}), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Vyher || '/' || Poradi FROM NaVic WHERE Tym = ?"), {b}).toString(),
              QStringLiteral("1/3"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Misto FROM Tymy WHERE KodTymu = ?"), {b}).toInt(), 3);
}

TEST_F(ZadaniBodu, SeedingAndBracket)
{
    const int kod = addSeason(tenis, QStringLiteral("Turnaj"));
    std::vector<int> hraci;
    for (const char* n : {"Ann", "Bob", "Cyd", "Dan", "Eva"})
        hraci.push_back(addTeam(QString::fromLatin1(n), kod));
    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = 1003, VychSilaD = 901 WHERE KodTymu = ?"), {hraci[1]});
    TZadaniBodu& w = open(kod, true);
    EXPECT_EQ(w.ProKolikHracu, 8);
    EXPECT_EQ(w.Graczy->value(), 8);
    EXPECT_EQ(w.ZobrPavouk->count(), 11);
    EXPECT_EQ(w.ZobrPavouk->item(3)->text(), QStringLiteral("Bob"));
    EXPECT_EQ(w.Mrizka->cells(1, row(QStringLiteral("Bob"))), QStringLiteral("WC"));
    EXPECT_EQ(listed(), (QStringList{"Ann", "Cyd", "Dan", "Eva"}));
    EXPECT_EQ(w.HelpContext, 67);

    // Double clicks place after the last filled row.
    w.Seznam->setCurrentRow(0);
    w.SeznamDblClick();
    EXPECT_EQ(w.ZobrPavouk->item(4)->text(), QStringLiteral("Ann"));
    // From the list onto a filled row: refused; onto an empty one: placed.
    w.Seznam->setCurrentRow(0);   // Cyd
    EXPECT_FALSE(w.Pretahni(true, -1, 3));
    EXPECT_FALSE(w.Pretahni(true, -1, 2));   // a separator
    EXPECT_TRUE(w.Pretahni(true, -1, 0));
    EXPECT_EQ(w.ZobrPavouk->item(0)->text(), QStringLiteral("Cyd"));
    // Within the bracket: filled rows swap; back to the list.
    EXPECT_TRUE(w.Pretahni(false, 0, 3));
    EXPECT_EQ(w.ZobrPavouk->item(0)->text(), QStringLiteral("Bob"));
    EXPECT_TRUE(w.Pretahni(false, 4, -1));
    EXPECT_EQ(listed(), (QStringList{"Ann", "Dan", "Eva"}));
    EXPECT_EQ(w.Seznam->currentItem()->text(), QStringLiteral("Ann"));

    // Seeds: a bad cell stops everything.
    w.Mrizka->setCell(1, row(QStringLiteral("Ann")), QStringLiteral("x7"));
    w.Mrizka->setCell(1, row(QStringLiteral("Cyd")), QStringLiteral("2 bye"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("jiné znaky než číslice"));
    EXPECT_FALSE(w.Zapis());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSilaD FROM Tymy WHERE KodTymu = ?"), {hraci[2]}).toInt(), 0);
    w.Mrizka->setCell(1, row(QStringLiteral("Ann")), QStringLiteral("ll"));
    w.Graczy->setValue(16);
    EXPECT_TRUE(w.Zapis());
    auto teamRow = [&](int t) {
        return db().scalar(QStringLiteral("SELECT VychSila || '/' || VychSilaD || '/' || VychSilaV FROM Tymy "
                                          "WHERE KodTymu = ?"), {t}).toString();
    };
    EXPECT_EQ(teamRow(hraci[0]), QStringLiteral("0/902/0"));
    EXPECT_EQ(teamRow(hraci[1]), QStringLiteral("0/901/1000"));
    EXPECT_EQ(teamRow(hraci[2]), QStringLiteral("1000/2/1003"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DelkaSouteze FROM Souteze WHERE \"Kod souteze\" = ?"), {kod}).toInt(), 16);

    // A new bracket asks first.
    TZadaniBodu& v = open(kod, true);
    EXPECT_EQ(v.ZobrPavouk->count(), 23);
    EXPECT_EQ(v.ZobrPavouk->item(3)->text(), QStringLiteral("Cyd"));
    r.expectMessage(QStringLiteral("Opravdu se má vytvořit nový pavouk?"), mrNo);
    v.BNovy->click();
    EXPECT_EQ(v.ZobrPavouk->item(3)->text(), QStringLiteral("Cyd"));
    v.MSmazatPavoukaClick();
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("VychSilaV <> 0")), 0);
    EXPECT_EQ(listed().size(), 5);
    v.resize(760, 520);
    v.grab().save(QStringLiteral("/tmp/zadanibodu.png"));
}
