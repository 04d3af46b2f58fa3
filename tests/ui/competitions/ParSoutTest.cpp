/*
 * Checks the dialog for a season's parameters and the season picker it uses. The fixture stores a
 * season, places a table on its record and opens the dialog on it; the tests change controls, call
 * Zapis and read the Souteze row back. Several settings share packed integer columns, so saving
 * must keep the bits it was not asked to change. The dialog also works on several seasons at once,
 * where the flags in P.Z tell which settings were touched and only those are written.
 */
#include "ui/competitions/ParSout.h"
#include "domain/competitions/SeasonFixture.h"
#include "ui/competitions/Vyber1Souteze.h"
#include "ui/teams/HodnHrac.h"
#include "ui/FormRegistry.h"

#include "platform/ui/DataGrid.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <initializer_list>
#include <memory>
#include <utility>

using N = TParametrySezony::TNastaveni;

namespace {

class ParSout : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        liga = addLeague(QStringLiteral("Liga"), fotbal);
    }
    void TearDown() override
    {
        // The dialog holds a plain pointer to the table, so it has to be destroyed first.
        okno.reset();
        tabulka.reset();
        SeasonFixture::TearDown();
    }
    int season(const QString& name, int year = 2020, int sport = 0)
    {
        // Sport 0 stands for football. The seasons share one league and one Sout, as seasons of
        // the same competition do.
        const int kod = addSeason(sport ? sport : fotbal, name, year, liga);
        setSeason(kod, "Sout", 7);
        return kod;
    }
    // The dialog on the season, as the editor opens it.
    TParamSouteze& open(int kod, QList<int> vybrane = {})
    {
        tabulka = std::make_unique<zdb::Table>(&db(), QStringLiteral("Souteze"));
        tabulka->open();
        // The dialog edits the table's current record, so the table must stand on the season
        // before Nacti.
        EXPECT_TRUE(tabulka->locate(QStringLiteral("Kod souteze"), {kod}));
        okno = std::make_unique<TParamSouteze>();
        okno->Souteze = tabulka.get();
        // Two or more seasons switch on the mode for several; a list of one counts as a single
        // season. These fields are set before Nacti, which loads according to them.
        okno->Multak = vybrane.size() >= 2;
        okno->Vybrane = vybrane;
        okno->Nacti();
        return *okno;
    }
    QStringList criteria()
    {
        QStringList r;
        for (int i = 0; i < okno->ListRozhoduje->count(); ++i)
            r << okno->ListRozhoduje->item(i)->text();
        return r;
    }
    QVariantList row(int kod)
    {
        // A fresh query on the database, so the values are the stored ones and not those held by
        // the dialog's table. A column missing from this list is not compared.
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT * FROM Souteze WHERE \"Kod souteze\" = ?"));
        q.setParams({kod});
        q.open();
        QVariantList r;
        for (const char* f : {"Nazev", "Body", "Hodnoceni", "CoZadat", "Det", "JeKval", "SoutKval", "CasZac",
                                 "NulovaPuvSila", "Omezeni", "Prostredi", "Tip0", "Kola", "Postup", "UpravaKdy",
                                 "Tipovani", "DelkaSouteze", "Nezobrazit", "PresRok"})
            r << q.field(QLatin1String(f)).value();
        return r;
    }

    int liga = 0;
    std::unique_ptr<zdb::Table> tabulka;
    std::unique_ptr<TParamSouteze> okno;
};

}  // namespace

TEST_F(ParSout, UnchangedSeasonSavesToTheSameRow)
{
    const int kod = season(QStringLiteral("Extraliga 2020"));
    // Stored forms the dialog would not write itself: an extra-time win equal to the win,
    // codes after the list's end, reserved bits, a null Boolean.
    db().exec(QStringLiteral("UPDATE Souteze SET Body = ?, Hodnoceni = ?, CoZadat = ?, Det = ?, JeKval = ?, "
                             "SoutKval = 12, CasZac = 0.75, NulovaPuvSila = '', Omezeni = 3, Kola = NULL, "
                             "Postup = 2, UpravaKdy = 44000.5 WHERE \"Kod souteze\" = ?"),
              {0x0C4F, 0x3A03, int(int16_t(0x8106)), 0x100021, 1449, kod});
    // Taken from the database rather than from the constants above, so the comparison also covers
    // the columns left at their defaults.
    const QVariantList before = row(kod);
    TParamSouteze& w = open(kod);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Parametry sezóny - Extraliga 2020"));
    EXPECT_TRUE(w.Zapis());
    // Saving without a change must not tidy up anything: the null stays null, and the 0x8106
    // stored as a negative 16-bit number keeps its sign.
    EXPECT_EQ(row(kod), before);
}

TEST_F(ParSout, MultiSeasonWritesOnlyTheChangedSetting)
{
    int kody[3];
    // Wins and environment differ between the seasons, so writing the first season's values to all
    // three would show.
    const int wins[3] = {2, 3, 3};
    for (int i = 0; i < 3; ++i) {
        kody[i] = season(QStringLiteral("Liga %1").arg(i), 2020 + i);
        setSeason(kody[i], "Body", wins[i]);
        setSeason(kody[i], "Prostredi", i != 1);
    }
    TParamSouteze& w = open(kody[0], {kody[0], kody[1], kody[2]});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Nastavení parametrů pro více soutěží"));
    // A name belongs to one season, so it cannot be edited for several.
    EXPECT_FALSE(w.DBNazev->isEnabled());
    w.ZaR->setValue(1);
    // The touched control raises its own flag only; the points for a win were not edited and stay
    // unflagged.
    EXPECT_TRUE(w.P.Z[N::ZBodR]);
    EXPECT_FALSE(w.P.Z[N::ZBodV]);
    EXPECT_TRUE(w.Zapis());
    for (int i = 0; i < 3; ++i) {
        TBodySouteze b;
        // Both kinds of points live in the one Body number. It has to be unpacked, changed and
        // packed again for each season, so the draw becomes 1 while the wins stay 2, 3 and 3.
        RozbalBody(seasonValue(kody[i], "Body").toInt(), fotbal, b);
        EXPECT_EQ(b.ZaVyhru, wins[i]) << i;
        EXPECT_EQ(b.ZaRemizu, 1) << i;
        EXPECT_EQ(seasonValue(kody[i], "Prostredi").toBool(), i != 1) << i;
    }
}

TEST_F(ParSout, PagesOfOneSeasonAreRefusedInMultiMode)
{
    const int a = season(QStringLiteral("A")), b = season(QStringLiteral("B"));
    TParamSouteze& w = open(a, {a, b});
    DialogResponder r;
    // These pages hold data of a single season, page 5 for instance its parts and groups. The
    // refused switch has to put the tab control back on the page it came from.
    for (int page : {4, 5, 8}) {
        r.expectMessage(QStringLiteral("Tato nastavení nelze měnit pro více soutěží najednou."));
        w.Stranky->setCurrentIndex(page);
        EXPECT_EQ(w.Stranky->currentIndex(), 0);
    }
    w.Stranky->setCurrentIndex(1);
    EXPECT_EQ(w.Stranky->currentIndex(), 1);
}

TEST_F(ParSout, TieBreakListPushesPositionsDown)
{
    const int kod = season(QStringLiteral("Liga"));
    // Each position takes three bits, the lowest first, and holds the code of a criterion: 0x00A3
    // is 3 + 4 x 8 + 2 x 64, so codes 3, 4 and 2 are first, second and third.
    setSeason(kod, "Hodnoceni", 0x00A3);
    TParamSouteze& w = open(kod);
    EXPECT_EQ(criteria(), (QStringList{QStringLiteral("3 - Lepszy wynik"), QStringLiteral("2 - Więcej zwycięztw"),
                                       QStringLiteral("1 - Więcej strzelonych bramek"), QStringLiteral("Wzajemnie mecze")}));
    w.ListRozhoduje->setCurrentRow(3);
    // The button index counts from 0, so this puts the fourth criterion on position 2; the old
    // second and third move to 3 and 4.
    w.BPoz[1]->click();
    EXPECT_EQ(criteria(), (QStringList{QStringLiteral("4 - Lepszy wynik"), QStringLiteral("3 - Więcej zwycięztw"),
                                       QStringLiteral("1 - Więcej strzelonych bramek"), QStringLiteral("2 - Wzajemnie mecze")}));
    // Codes 3, 1, 4, 2 from position 1 on: 3 + 1 x 8 + 4 x 64 + 2 x 512 = 1291, which is 0x050B.
    EXPECT_EQ(w.P.ZabalenePoradi(), 0x050B);
    // Moving it on to position 4 leaves position 2 empty and pushes the criterion that was fourth
    // out of the order altogether.
    w.BPoz[3]->click();
    EXPECT_EQ(criteria(), (QStringList{QStringLiteral("Lepszy wynik"), QStringLiteral("3 - Więcej zwycięztw"),
                                       QStringLiteral("1 - Więcej strzelonych bramek"), QStringLiteral("4 - Wzajemnie mecze")}));
    EXPECT_TRUE(w.Zapis());
    // The stored order ends at the first gap. With position 2 empty only the first code, 3, is
    // kept, though the list still shows a third and a fourth.
    EXPECT_EQ(seasonValue(kod, "Hodnoceni").toInt(), 3);
}

TEST_F(ParSout, DependentBoxes)
{
    const int kod = season(QStringLiteral("Liga"));
    setSeason(kod, "CoZadat", 0x3F0E);   // players with every item
    setSeason(kod, "Det", 0x45);
    TParamSouteze& w = open(kod);
    // All these boxes depend on the players box; the loops below check them together after each
    // change.
    QList<QCheckBox*> nine{w.Strelci, w.Asistence, w.CBCas, w.Akce, w.Sestavy, w.Vylouceni, w.TabHracu,
                           w.CBHodnoceni, w.CBZeSportu};
    for (QCheckBox* b : nine)
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    // Clearing the players box has to clear its dependants too, not just disable them, or their
    // bits would still be saved.
    w.Hraci->setChecked(false);
    for (QCheckBox* b : nine) {
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    // The scorers box was changed by the code and not by a click, and still counts as changed.
    EXPECT_TRUE(w.P.Z[N::ZStrelci]);
    w.Hraci->setChecked(true);
    // Ticking the players box again does not bring back the earlier ticks.
    EXPECT_FALSE(w.Strelci->isChecked());
    w.Strelci->setChecked(true);
    // Scorers bring the goal times with them.
    EXPECT_TRUE(w.CBCas->isChecked());
    // Turning the tips off disables the boxes that refine them.
    w.Tipovat->setChecked(false);
    EXPECT_FALSE(w.PouzivatDvojTip->isEnabled());
    EXPECT_FALSE(w.VzdyDvojTip->isEnabled());
    EXPECT_FALSE(w.CBNast->isEnabled());
    EXPECT_TRUE(w.Zapis());
    const int coZadat = seasonValue(kod, "CoZadat").toInt();
    // The other items cleared along with the players box must be gone from the stored bits, even
    // though they were set at the start.
    EXPECT_EQ(coZadat, 0x0902);   // players, scorers, goal times
    EXPECT_FALSE(seasonValue(kod, "Tipovat").toBool());
}

// The prize money and the date of the event, with their labels, only for a sport of tournaments.
TEST_F(ParSout, PrizeMoneyAndDateRowsOnlyForTournaments)
{
    // The flag sits on the sport and not on the season, so it has to be set before the dialog
    // loads.
    db().exec(QStringLiteral("UPDATE SPORTY SET Dotace = 1 WHERE Kod = ?"), {tenis});
    for (const auto& [sport, turnaje] : {std::pair{fotbal, false}, std::pair{tenis, true}}) {
        SCOPED_TRACE(turnaje ? "tournaments" : "league");
        TParamSouteze& w = open(season(QStringLiteral("Sezona"), 2020, sport));
        // The dialog is never shown here, so isVisible() would be false for every control;
        // isVisibleTo asks whether the control would appear together with its window.
        for (QWidget* c : std::initializer_list<QWidget*>{w.Dotace, w.LDotace, w.LDotace2, w.DKdy, w.LKdy})
            EXPECT_EQ(c->isVisibleTo(&w), turnaje) << c->objectName().toStdString();
    }
}

TEST_F(ParSout, RatingsTablesOpenTheRatingsWindowOnTheSeason)
{
    const int kod = season(QStringLiteral("Liga"));
    setSeason(kod, "CoZadat", 0x3F0E);
    setSeason(kod, "Det", 0x47);   // the players' and the teams' tables kept
    // Without the ratings window the buttons stay off.
    RegisterFormFactory(HodnoceniHracuFormNumber, {});
    EXPECT_FALSE(open(kod).BTabHracu->isEnabled());
    RegisterHodnoceniHracu();
    // The dialog is opened anew, since the buttons were set up while the window was not
    // registered.
    TParamSouteze& w = open(kod);
    ASSERT_TRUE(w.BTabHracu->isEnabled());
    ASSERT_TRUE(w.BTabTymu->isEnabled());
    DialogResponder r;
    // One window serves both buttons; ZobrHrace tells it whether to show players or teams.
    for (bool hraci : {true, false}) {
        SCOPED_TRACE(hraci);
        r.expectModal([&](QWidget* f) {
            auto* h = dynamic_cast<THodnoceniHracu*>(f);
            // The checks run inside the modal loop, so a window of the wrong type must be reported
            // without touching its fields.
            EXPECT_NE(h, nullptr);
            if (h) {
                EXPECT_EQ(h->KodSouteze, kod);
                EXPECT_EQ(h->ZobrHrace, hraci);
            }
            return mrCancel;
        });
        (hraci ? w.BTabHracu : w.BTabTymu)->click();
    }
    // The registered window outlives its closing. It is deleted and the factory emptied again, so
    // later tests start without it.
    delete ExistingForm(HodnoceniHracuFormNumber);
    RegisterFormFactory(HodnoceniHracuFormNumber, {});
}

TEST_F(ParSout, QualificationAndMatchFormat)
{
    const int kod = season(QStringLiteral("Liga"));
    const int hlavni = season(QStringLiteral("Liga hlavní"));
    // 1449 is 1 + 2 x 4 + 45 x 32, which matches the three values expected below: a qualification,
    // 2 parts and a length of 45.
    setSeason(kod, "JeKval", 1449);
    setSeason(kod, "SoutKval", hlavni);
    TParamSouteze& w = open(kod);
    EXPECT_TRUE(w.QKval->isChecked());
    EXPECT_TRUE(w.JinaDoba->isChecked());
    EXPECT_EQ(w.CastiZapas->value(), 2);
    EXPECT_EQ(w.DelkaZapasu->value(), 45);
    EXPECT_EQ(w.LKval->text(), QStringLiteral("Název kvalifikace:"));
    EXPECT_EQ(w.LKvalNazev->text(), QStringLiteral("Liga hlavní"));
    // The label names the season at the other end of the link, so it changes with the role of this
    // one.
    w.QHlav->click();
    EXPECT_EQ(w.LKval->text(), QStringLiteral("Název hlavní soutěže:"));
    w.JinaDoba->setChecked(false);
    EXPECT_FALSE(w.CastiZapas->isEnabled());
    EXPECT_TRUE(w.Zapis());
    // Just the code of the main competition is left: with the own match format off, the parts and
    // the length are dropped from the number.
    EXPECT_EQ(seasonValue(kod, "JeKval").toInt(), 2);
    // Changing the role keeps the link itself.
    EXPECT_EQ(seasonValue(kod, "SoutKval").toInt(), hlavni);
}

TEST_F(ParSout, FourPointWin)
{
    // OR IGNORE, as the base data may already hold these sports.
    db().exec(QStringLiteral("INSERT OR IGNORE INTO SPORTY (Kod, Sport) VALUES (301, 'Hokej'), (307, 'Volejbal')"));
    const int hokej = season(QStringLiteral("Hokej"), 2020, 301);
    // 0x1000 is the stored form of a 4-point win and nothing else, as the control confirms.
    setSeason(hokej, "Body", 0x1000);
    TParamSouteze& w = open(hokej);
    EXPECT_EQ(w.ZaV->value(), 4);
    EXPECT_TRUE(w.BVol->isHidden());
    // A 4-point win cannot go with the home-and-away bonus: said, nothing stored.
    w.SvycBody->setChecked(true);
    DialogResponder r;
    r.expectMessage(QStringLiteral("Čtyři body za výhru nelze uložit"));
    EXPECT_FALSE(w.Zapis());
    // The refusal comes before any write, so the old number is still there.
    EXPECT_EQ(seasonValue(hokej, "Body").toInt(), 0x1000);
    w.SvycBody->setChecked(false);
    // With the bonus off again the same dialog saves; the failed attempt must leave nothing
    // behind.
    EXPECT_TRUE(w.Zapis());
    EXPECT_EQ(seasonValue(hokej, "Body").toInt(), 0x1000);

    const int volejbal = season(QStringLiteral("Volejbal"), 2020, 307);
    TParamSouteze& v = open(volejbal);
    EXPECT_FALSE(v.BVol->isHidden());
    v.ZaV->setValue(4);
    // In volleyball a 4-point win is refused by itself, even without the bonus.
    r.expectMessage(QStringLiteral("volejbalu"));
    EXPECT_FALSE(v.Zapis());
}

TEST_F(ParSout, DeletedSeasonSavesNothing)
{
    const int kod = season(QStringLiteral("Liga"));
    TParamSouteze& w = open(kod);
    // The season disappears while the dialog is open, as when another window deletes it.
    db().exec(QStringLiteral("DELETE FROM Souteze WHERE \"Kod souteze\" = ?"), {kod});
    // A real change, so that there is something to write.
    w.ZaR->setValue(2);
    DialogResponder r;
    r.expectMessage(QStringLiteral("smazána"));
    EXPECT_FALSE(w.Zapis());
    // Saving must report the loss and not bring the season back as a new row.
    EXPECT_EQ(count(QStringLiteral("Souteze")), 0);
}

// The dialog runs the starting strengths after its choice was changed.
TEST_F(ParSout, StartingStrengthsAfterTheChoiceChanged)
{
    const int minula = season(QStringLiteral("Liga 2019"), 2019);
    const int ted = season(QStringLiteral("Liga 2020"), 2020);
    const int a = addTeam(QStringLiteral("A"), minula);
    // Written directly so that the same team code stands in both seasons.
    db().exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)"), {ted, a});
    // End strengths that would be carried over if the old choice were still in force.
    db().exec(QStringLiteral("UPDATE Tymy SET KoncSila = 50, KoncSilaD = 60, KoncSilaV = 40 WHERE Soutez = ?"), {minula});
    auto sila = [&](int team) {
        return db().scalar(QStringLiteral("SELECT VychSila || '/' || VychSilaD || '/' || VychSilaV FROM Tymy "
                                          "WHERE Soutez = ? AND KodTymu = ?"),
                           {ted, team}).toString();
    };
    // "S" loads as the second choice; the click below moves to the first, saved as "N".
    setSeason(ted, "NulovaPuvSila", QStringLiteral("S"));
    TParamSouteze& w = open(ted);
    EXPECT_TRUE(w.PuvSila1->isChecked());
    w.PuvSila0->click();
    EXPECT_TRUE(w.ZmenaPuvodni);
    // A value planted after the choice was changed: it can only turn into 0 if saving really works
    // the strengths out again.
    db().exec(QStringLiteral("UPDATE Tymy SET VychSila = 9 WHERE Soutez = ?"), {ted});
    EXPECT_TRUE(w.Zapis());
    EXPECT_EQ(seasonValue(ted, "NulovaPuvSila").toString(), QStringLiteral("N"));
    // The previous season's 50, 60 and 40 are not taken over.
    EXPECT_EQ(sila(a), QStringLiteral("0/0/0"));
}

TEST_F(ParSout, PartsAndGroupsOfTheSeasonOnly)
{
    const int kod = season(QStringLiteral("Liga"));
    const int jina = season(QStringLiteral("Jiná"));
    // The parameters are numbered because the first season is used twice. Both seasons have a part
    // with code 1, so looking parts up by code alone would mix them.
    db().exec(QStringLiteral("INSERT INTO Casti (\"Cast\", KodSouteze, Kod) VALUES ('Jaro', ?1, 1), ('Žatva', ?1, 2), "
                             "('Jiná', ?2, 1)"),
              {kod, jina});
    db().exec(QStringLiteral("INSERT INTO Skupiny (Soutez, Skupina, KCasti, BodyZCasti) VALUES (?1, 'A', 2, 10000), "
                             "(?1, 'Ž', 0, 0), (?2, 'B', 0, 0)"),
              {kod, jina});
    TParamSouteze& w = open(kod);
    w.Stranky->setCurrentIndex(5);
    // The part and the group of the other season must not be listed.
    EXPECT_EQ(w.GCasti->recordCount(), 2);
    EXPECT_EQ(w.GSkupiny->recordCount(), 2);
    EXPECT_TRUE(w.CBDoCasti->isVisibleTo(&w));
    // Group A is the current one; its KCasti 2 leads to the second part.
    EXPECT_EQ(w.CBDoCasti->currentText(), QStringLiteral("Žatva"));
    EXPECT_EQ(w.CBDoplnitCast->currentText(), QStringLiteral("- bez části -"));
    w.CBDoCasti->setCurrentIndex(w.CBDoCasti->findText(QStringLiteral("Jaro")));
    w.CBDoCastiChange();
    w.CBVzaj->click();
    // Changes on this page go to the database at once, without Zapis.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KCasti FROM Skupiny WHERE Skupina = 'A'")).toInt(), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Vzaj FROM Skupiny WHERE Skupina = 'A'")).toBool());
    w.resize(620, 520);
    w.grab().save(TestPicture(QStringLiteral("parsout_grupy.png")));
}

// ---- the season picker

TEST_F(ParSout, PickerFiltersQualifications)
{
    // The letter Q marks a qualification only as a word of its own, at the end or in the middle;
    // "Qingdao Open" merely starts with it.
    for (const char* n : {"Extraliga Q", "Pohár Q finále", "Qingdao Open", "Extraliga"})
        season(QString::fromUtf8(n), 2020);
    // Lies before the years asked for, so it must be missing from each of the results.
    season(QStringLiteral("Liga Q"), 2015);
    auto listed = [&](int kval) {
        TVyberSouteze v;
        v.VSport = fotbal;
        v.VOd = 2019;
        v.VDo = 2021;
        v.Kval = kval;
        // The text to start at: among the qualifications the cursor should stand on the first name
        // beginning with P.
        v.KJake = QStringLiteral("P");
        v.Otevri();
        QStringList r;
        for (int i = 0; i < v.Mrizka->recordCount(); ++i)
            r << v.Mrizka->rawText(0, v.Mrizka->gridRowOf(i));
        if (kval == 1) {
            EXPECT_EQ(v.Dotaz.field(QStringLiteral("Nazev")).asString(), QStringLiteral("Pohár Q finále"));
        }
        return r;
    };
    // 1 lists only qualifications, 2 only the others, and 0 both, which makes four.
    EXPECT_EQ(listed(1), (QStringList{QStringLiteral("Extraliga Q"), QStringLiteral("Pohár Q finále")}));
    EXPECT_EQ(listed(2), (QStringList{QStringLiteral("Extraliga"), QStringLiteral("Qingdao Open")}));
    EXPECT_EQ(listed(0).size(), 4);

    TVyberSouteze v;
    v.VOd = 2020;
    v.VDo = 2020;
    // A link that was set earlier, so that clearing it can be seen.
    v.VKod = 5;
    DialogResponder r;
    r.expectModal([](QWidget* w) {
        static_cast<TVyberSouteze*>(w)->BNic->click();
        return 0;
    });
    v.ShowModal();
    // Choosing "none" counts as a choice, with code 0; that tells it from leaving the picker
    // without one.
    EXPECT_TRUE(v.Vybrano);
    EXPECT_EQ(v.VKod, 0);
}

TEST_F(ParSout, LinksThroughThePicker)
{
    const int kod = season(QStringLiteral("Liga 2020"), 2020);
    const int pred = season(QStringLiteral("Liga 2017"), 2017);
    // Offered years reach four back and four ahead of the season, so for 2020 this one falls just
    // outside.
    season(QStringLiteral("Liga 2015"), 2015);
    TParamSouteze& w = open(kod);
    DialogResponder r;
    r.expectModal([](QWidget* x) {
        auto* v = static_cast<TVyberSouteze*>(x);
        EXPECT_EQ(v->Mrizka->recordCount(), 2);   // 2016-2024
        // The list is in name order, so record 0 is the 2017 season although it was added after
        // 2020.
        v->Mrizka->setCurrentRecord(0);
        v->BVybrat->click();
        return 0;
    });
    w.BPredSoutClick();
    EXPECT_EQ(w.LPredSout->text(), QStringLiteral("Liga 2017"));
    r.expectModal([](QWidget* x) {
        // Going back must leave the link to the following season untouched.
        static_cast<TVyberSouteze*>(x)->BZpet->click();
        return 0;
    });
    w.BDalSoutClick();
    EXPECT_TRUE(w.Zapis());
    // The chosen link reaches the database only with Zapis; the cancelled one stays 0.
    EXPECT_EQ(seasonValue(kod, "PredSout").toInt(), pred);
    EXPECT_EQ(seasonValue(kod, "DalSout").toInt(), 0);
}
