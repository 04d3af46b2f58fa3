// The team of the round, its editor and the best rated players of a round.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "ui/matches/ESesKola.h"
#include "ui/matches/NejHraci.h"
#include "ui/matches/SestKola.h"
#include "platform/db/Query.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class SestKolaTest : public ZapasFixture {
protected:
    void SetUp() override
    {
        ZapasFixture::SetUp();
        savedPictures_ = Ses().Folders.Pictures;
        Ses().Folders.Pictures = pictures_.path();
        RegisterSestavaKolaForms();
    }
    void TearDown() override
    {
        Ses().Folders.Pictures = savedPictures_;
        ZapasFixture::TearDown();
    }
    int hrac(const QString& prijmeni, const QString& jmeno, int klub, const QString& stav = {})
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                            {"KodSport", sport}, {"Stav", stav}});
        return kod;
    }
    void vSestave(int kolo, int pozice, int kod)
    {
        put(db(), "SestKola", {{"Soutez", season}, {"Kolo", kolo}, {"Pozice", pozice}, {"Hrac", kod},
                               {"Datum", day(2024, 4, kolo)}});
    }
    // (position, player) of the stored rows of a round.
    std::vector<std::pair<int, int>> ulozene(int kolo)
    {
        std::vector<std::pair<int, int>> r;
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT Pozice, Hrac FROM SestKola WHERE Soutez = ? AND Kolo = ? ORDER BY Pozice"));
        q.setParams({season, kolo});
        q.open();
        for (; !q.eof(); q.next())
            r.emplace_back(q.fieldAt(0).asInt(), q.fieldAt(1).asInt());
        return r;
    }
    static QStringList texty(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    // A plain green pitch picture of the sport.
    QImage hriste()
    {
        QImage obr(200, 300, QImage::Format_RGB32);
        obr.fill(Qt::darkGreen);
        EXPECT_TRUE(obr.save(pictures_.path() + QStringLiteral("/Kopaná.bmp"), "BMP"));
        return obr;
    }
    static void klavesa(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    int posledni = 700;

private:
    QTemporaryDir pictures_;
    QString savedPictures_;
};

TEST_F(SestKolaTest, StoredPositionsGetOneGapItemWhereverTheySkip)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    const int p3 = hrac(QStringLiteral("Cibulka"), QStringLiteral("Karel"), b);
    const QString gap = MezeraSestavyKola();
    EXPECT_EQ(gap, QStringLiteral(">      "));
    const QString adam = QStringLiteral("Adam, Jan"), broz = QStringLiteral("Brož, Petr"),
                  cibulka = QStringLiteral("Cibulka, Karel");
    struct Pripad {
        int kolo;
        std::vector<int> pozice;
        QList<TPolozkaSestavyKola> cekam;
    };
    const Pripad pripady[] = {
        {1, {1, 3, 4}, {{adam, p1}, {gap, 0}, {broz, p2}, {cibulka, p3}}},
        {2, {1, 2, 5}, {{adam, p1}, {broz, p2}, {gap, 0}, {cibulka, p3}}},
        {3, {2, 3, 4}, {{gap, 0}, {adam, p1}, {broz, p2}, {cibulka, p3}}},
    };
    for (const Pripad& p : pripady) {
        const int kody[] = {p1, p2, p3};
        for (int i = 0; i < 3; ++i)
            vSestave(p.kolo, p.pozice[i], kody[i]);
        EXPECT_EQ(NactiSestavuKola(db(), season, p.kolo, false), p.cekam) << "round " << p.kolo;
    }
}

TEST_F(SestKolaTest, CountIsOnePlusTheSelectionsOfEarlierRounds)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    vSestave(2, 1, p1);
    vSestave(5, 1, p1);
    vSestave(5, 2, p2);
    vSestave(7, 1, p1);   // a later round does not count
    // The same player in another season does not count either.
    const int jina = addSeason(sport, QStringLiteral("Liga 2023"), 2023);
    put(db(), "SestKola", {{"Soutez", jina}, {"Kolo", 1}, {"Pozice", 1}, {"Hrac", p1}});
    const QList<TPolozkaSestavyKola> kolo5 = NactiSestavuKola(db(), season, 5, true);
    ASSERT_EQ(kolo5.size(), 2);
    EXPECT_EQ(kolo5[0].Text, QStringLiteral("Adam, Jan(2x)"));
    EXPECT_EQ(kolo5[1].Text, QStringLiteral("Brož, Petr(1x)"));
    EXPECT_EQ(NactiSestavuKola(db(), season, 2, true).value(0).Text, QStringLiteral("Adam, Jan(1x)"));
    EXPECT_EQ(NactiSestavuKola(db(), season, 7, true).value(0).Text, QStringLiteral("Adam, Jan(3x)"));
}

TEST_F(SestKolaTest, SavingReplacesOnlyTheRoundAndSkipsGaps)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    vSestave(3, 1, p2);
    vSestave(3, 2, p1);
    vSestave(4, 1, p1);
    UlozSestavuKola(db(), season, 3, day(2024, 5, 1),
                    {{QStringLiteral("Adam, Jan"), p1}, {MezeraSestavyKola(), 0}, {QStringLiteral("Brož"), p2}});
    EXPECT_EQ(ulozene(3), (std::vector<std::pair<int, int>>{{1, p1}, {3, p2}}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Datum FROM SestKola WHERE Soutez = ? AND Kolo = 3 AND Pozice = 3"),
                          {season})
                  .toDouble(),
              day(2024, 5, 1));
    UlozSestavuKola(db(), season, 3, day(2024, 5, 1), {});
    EXPECT_TRUE(ulozene(3).empty());
    EXPECT_EQ(ulozene(4).size(), 1u);
}

TEST_F(SestKolaTest, EditorOffersTheSeasonsCurrentPlayersAndStoresTheOrder)
{
    const int p1 = hrac(QStringLiteral("Žák"), QStringLiteral("Ota"), a);
    const int p2 = hrac(QStringLiteral("Čech"), QStringLiteral("Petr"), b);
    const int p3 = hrac(QStringLiteral("Dvořák"), QStringLiteral("Jiří"), c);
    hrac(QStringLiteral("Bývalý"), QStringLiteral("Hráč"), a, QStringLiteral("X"));   // not a current player
    const int cizi = addTeam(QStringLiteral("Cizí"));                                  // not in the season
    hrac(QStringLiteral("Host"), QStringLiteral("Ivan"), cizi);
    const int stary = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    vSestave(6, 1, stary);

    TESestavaKola e;
    e.Soutez = season;
    e.Kolo = 6;
    e.Datum = day(2024, 5, 6);
    e.Nacti();
    EXPECT_EQ(e.Caption(), QStringLiteral("Sestava 6.kola"));
    EXPECT_EQ(e.HelpContext, 15);
    // Czech order; the stored player stays out of the offer while he is in the line-up.
    EXPECT_EQ(texty(e.DostHraci), (QStringList{QStringLiteral("Čech, Petr (Beta)"), QStringLiteral("Dvořák, Jiří (Gama)"),
                                               QStringLiteral("Žák, Ota (Alfa)")}));
    EXPECT_EQ(texty(e.VybrHraci), QStringList{QStringLiteral("Adam, Jan")});

    // Enter on the first offered player, a gap by the space bar, a player dropped before the gap.
    e.DostHraci->setCurrentRow(0);
    klavesa(e.DostHraci, Qt::Key_Return);
    klavesa(e.DostHraci, Qt::Key_Space);
    e.PretahniDoSestavy(1, 2);   // "Žák" before the gap
    EXPECT_EQ(texty(e.VybrHraci), (QStringList{QStringLiteral("Adam, Jan"), QStringLiteral("Čech, Petr (Beta)"),
                                               QStringLiteral("Žák, Ota (Alfa)"), MezeraSestavyKola()}));
    EXPECT_EQ(e.VybrHraci->currentRow(), 2);
    EXPECT_EQ(texty(e.DostHraci), QStringList{QStringLiteral("Dvořák, Jiří (Gama)")});
    // Moving within the line-up; then the stored player and the gap leave it.
    e.PretahniVSestave(0, 3);
    EXPECT_EQ(e.VybrHraci->item(3)->text(), QStringLiteral("Adam, Jan"));
    e.VybrHraciVyber(2);   // the gap
    e.VybrHraci->setCurrentRow(2);
    klavesa(e.VybrHraci, Qt::Key_Return);   // "Adam": back to the offer, in order
    EXPECT_EQ(texty(e.DostHraci), (QStringList{QStringLiteral("Adam, Jan (Alfa)"), QStringLiteral("Dvořák, Jiří (Gama)")}));
    e.PridejMezeru();
    e.DostHraciVyber(1);   // "Dvořák"
    e.ZapisClick();
    EXPECT_TRUE(e.Ulozeno);
    EXPECT_EQ(ulozene(6), (std::vector<std::pair<int, int>>{{1, p2}, {2, p1}, {4, p3}}));
}

TEST_F(SestKolaTest, EditorBackDoesNotStore)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    TESestavaKola e;
    e.Soutez = season;
    e.Kolo = 2;
    e.Nacti();
    e.DostHraciVyber(0);
    e.ZpetClick();
    EXPECT_FALSE(e.Ulozeno);
    EXPECT_TRUE(ulozene(2).empty());
    (void)p1;
}

TEST_F(SestKolaTest, TeamOfTheRoundDrawsTheCountedLineUpAndOpensTheEditor)
{
    const QImage prazdne = hriste();
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), b);
    vSestave(2, 1, p1);
    vSestave(5, 1, p1);
    vSestave(5, 3, p2);
    setSeason("CoZadat", 1 << 10);   // ratings from the daily paper

    TSestavaKola s;
    s.Soutez = season;
    s.Kolo = 5;
    s.Datum = day(2024, 4, 5);
    DialogResponder r;
    r.expectModal([&](QWidget* w) {
        auto* e = qobject_cast<TESestavaKola*>(w);
        EXPECT_NE(e, nullptr);
        if (!e)
            return mrCancel;
        EXPECT_EQ(e->Kolo, 5);
        EXPECT_EQ(texty(e->VybrHraci), (QStringList{QStringLiteral("Adam, Jan"), MezeraSestavyKola(),
                                                    QStringLiteral("Brož, Petr")}));
        e->VybrHraciVyber(1);   // the gap goes
        e->BZapis->click();
        return mrOk;
    });
    s.Nacti();
    EXPECT_EQ(s.Caption(), QStringLiteral("Sestava 5.kola podle Sportu"));
    EXPECT_EQ(texty(s.Seznam), (QStringList{QStringLiteral("Adam, Jan(2x)"), MezeraSestavyKola(),
                                            QStringLiteral("Brož, Petr(1x)")}));
    ASSERT_FALSE(s.ObrHriste->pixmap().isNull());
    EXPECT_NE(s.ObrHriste->pixmap().toImage().convertToFormat(QImage::Format_RGB32), prazdne);
    s.grab().save(QStringLiteral("/tmp/sestava_kola.png"));

    s.BWpis->click();
    EXPECT_EQ(ulozene(5), (std::vector<std::pair<int, int>>{{1, p1}, {2, p2}}));
    EXPECT_EQ(texty(s.Seznam), (QStringList{QStringLiteral("Adam, Jan(2x)"), QStringLiteral("Brož, Petr(1x)")}));
    EXPECT_FALSE(FormularVytvoren(ESestavaKolaFormNumber));
}

TEST_F(SestKolaTest, MissingOrUnsafePitchPictureLeavesThePictureEmpty)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    vSestave(1, 1, p1);
    TSestavaKola s;
    s.Soutez = season;
    s.Kolo = 1;
    s.Nacti();
    EXPECT_TRUE(s.ObrHriste->pixmap().isNull());
    EXPECT_EQ(s.Seznam->count(), 1);
    EXPECT_EQ(s.Caption(), QStringLiteral("Sestava 1.kola"));
    // A sport name that climbs out of the pictures folder finds nothing.
    hriste();
    db().exec(QStringLiteral("UPDATE SPORTY SET Sport = ? WHERE Kod = ?"), {QStringLiteral(".."), sport});
    s.Nacti();
    EXPECT_TRUE(s.ObrHriste->pixmap().isNull());
}

TEST_F(SestKolaTest, WindowsAreRegisteredAndShownForOneUse)
{
    for (int n : {ESestavaKolaFormNumber, SestavaKolaFormNumber, NejlepsiHraciFormNumber})
        EXPECT_TRUE(FormFactoryRegistered(n)) << n;
    DialogResponder r;
    r.expectModal([](QWidget* w) {
         EXPECT_NE(qobject_cast<TSestavaKola*>(w), nullptr);
         EXPECT_TRUE(FormularVytvoren(SestavaKolaFormNumber));
         return mrOk;
     }).expectModal([](QWidget* w) {
        auto* n = qobject_cast<TNejlepsiHraci*>(w);
        EXPECT_NE(n, nullptr);
        if (n) {
            EXPECT_EQ(n->Caption(), QStringLiteral("Nejlepší hráči 4. kola"));
        }
        return mrOk;
    });
    UkazSestavuKola(season, 3, day(2024, 4, 3));
    UkazNejlepsiHrace(season, 4);
    EXPECT_FALSE(FormularVytvoren(SestavaKolaFormNumber));
    EXPECT_FALSE(FormularVytvoren(NejlepsiHraciFormNumber));
}

TEST_F(SestKolaTest, TheRoundArrivesThroughTheWindowsProperties)
{
    // How the quick round entry opens both windows through the registry.
    std::unique_ptr<QWidget> s(CreateFormAnew(SestavaKolaFormNumber));
    s->setProperty("Soutez", season);
    s->setProperty("Kolo", 3);
    s->setProperty("Datum", day(2024, 4, 3));
    auto* sk = qobject_cast<TSestavaKola*>(s.get());
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->Soutez, season);
    EXPECT_EQ(sk->Kolo, 3);
    EXPECT_EQ(sk->Datum, day(2024, 4, 3));
    OdznacFormular(SestavaKolaFormNumber);
    std::unique_ptr<QWidget> n(CreateFormAnew(NejlepsiHraciFormNumber));
    n->setProperty("Soutez", season);
    n->setProperty("Kolo", 4);
    auto* nh = qobject_cast<TNejlepsiHraci*>(n.get());
    ASSERT_NE(nh, nullptr);
    EXPECT_EQ(nh->Soutez, season);
    EXPECT_EQ(nh->Kolo, 4);
    OdznacFormular(NejlepsiHraciFormNumber);
}

// ---- best rated players ------------------------------------------------------------------------

class NejHraciTest : public SestKolaTest {
protected:
    // A line-up row with a mark (stored doubled in bits 2..6 of Karty).
    void hodnoceni(int zapas, int pozice, int kod, int dvojnasobek)
    {
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", pozice}, {"Hrac", kod},
                              {"Tym", a}, {"Soutez", season}, {"Karty", QByteArray(1, char(dvojnasobek << 2))}});
    }
};

TEST_F(NejHraciTest, DistinctTopMarksGroupThePlayers)
{
    const int z1 = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 3);
    const int z2 = addMatch(season, c, a, day(2024, 4, 2), 2, 2, 3);
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), b);
    const int p3 = hrac(QStringLiteral("Cibulka"), QStringLiteral("Karel"), c);
    const int p4 = hrac(QStringLiteral("Dušek"), QStringLiteral("Ivo"), c);
    struct Pripad {
        std::vector<int> znamky;   // doubled marks of p1..p4
        QStringList cekam;
    };
    const Pripad pripady[] = {
        {{16, 12, 12, 0},
         {QStringLiteral("8  Adam, Jan"), QString(), QStringLiteral("6  Brož, Petr"), QStringLiteral("    Cibulka, Karel")}},
        {{14, 14, 12, 10},   // the second value repeats the first: only two groups
         {QStringLiteral("7  Adam, Jan"), QStringLiteral("    Brož, Petr"), QString(), QStringLiteral("6  Cibulka, Karel")}},
        {{14, 14, 14, 14},
         {QStringLiteral("7  Adam, Jan"), QStringLiteral("    Brož, Petr"), QStringLiteral("    Cibulka, Karel"),
          QStringLiteral("    Dušek, Ivo")}},
        {{0, 0, 0, 0}, {}},
        {{6, 9, 12, 15},
         {QStringLiteral("7  Dušek, Ivo"), QString(), QStringLiteral("6  Cibulka, Karel"), QString(),
          QStringLiteral("4  Brož, Petr")}},
    };
    for (const Pripad& p : pripady) {
        db().exec(QStringLiteral("DELETE FROM SESTAVY"));
        hodnoceni(z1, 1, p1, p.znamky[0]);
        hodnoceni(z1, 2, p2, p.znamky[1]);
        hodnoceni(z2, 1, p3, p.znamky[2]);
        hodnoceni(z2, 2, p4, p.znamky[3]);
        EXPECT_EQ(NejlepsiHraciZapasu(db(), {z1, z2}), p.cekam);
    }
}

TEST_F(NejHraciTest, WindowReadsTheRoundsMatchesWhenNoneAreGiven)
{
    const int z1 = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 3);
    const int z2 = addMatch(season, c, a, day(2024, 4, 8), 2, 2, 4);
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), b);
    hodnoceni(z1, 1, p1, 12);
    hodnoceni(z2, 1, p2, 18);
    EXPECT_EQ(ZapasyKola(db(), season, 3), QList<int>{z1});
    TNejlepsiHraci n;
    n.Soutez = season;
    n.Kolo = 3;
    setSeason("CoZadat", 1 << 10);
    n.Nacti();
    EXPECT_EQ(n.Caption(), QStringLiteral("Nejlepší hráči 3. kola podle deníku Sport"));
    ASSERT_EQ(n.Seznam->count(), 1);
    EXPECT_EQ(n.Seznam->item(0)->text(), QStringLiteral("6  Adam, Jan"));
    // The quick round entry's matches win over the round.
    n.Zapasy = {z2};
    n.Nacti();
    EXPECT_EQ(n.Seznam->item(0)->text(), QStringLiteral("9  Brož, Petr"));
}

}  // namespace
