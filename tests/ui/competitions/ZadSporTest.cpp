/*
 * Tests the sports editor together with the functions behind it: adding a sport with its default
 * tip profile, numbering goal kinds, copying and applying profiles, and deleting a sport. The
 * window tests share one order of calls: FormActivate(), locating the sport in TabSporty, then
 * ZmenaSportu() where the sport's dependent data is needed. After that the tests act on the
 * window's tables or handlers and read the outcome back from the database, mostly through the
 * value() helper. Profiles and seasons are linked by code, so several tests add a second one that
 * must stay untouched.
 */
#include "domain/competitions/SeasonFixture.h"
#include "ui/competitions/ZadSpor.h"

#include "platform/ui/DataGrid.h"
#include "store/NastaveniTipu.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

namespace {

class Sporty : public SeasonFixture {
protected:
    // Adds a tip profile filled with the implicit values for the sport. The code is read after the
    // post, once the row has been stored.
    int profile(int sport, const QString& name)
    {
        zdb::Table t(&db(), QStringLiteral("NastTip"));
        t.open();
        t.append();
        t.field(QStringLiteral("Nazev")).setString(name);
        ZapisImplicitniTipovani(t, sport);
        t.post();
        return t.field(QStringLiteral("Kod")).asInt();
    }
    QVariant value(const char* table, const char* field, const char* key, int code)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text. The
        // columns are quoted because some, such as 1Zapas, begin with a digit; the code itself is
        // bound.
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"%3\" = ?")
                               .arg(QLatin1String(field), QLatin1String(table), QLatin1String(key)),
                           {code});
    }
};

}  // namespace

TEST_F(Sporty, NewSportDefaults)
{
    // Cleared first, so that true afterwards can come only from adding the sport.
    Ses().TipParametersStale = false;
    const int kod = PridejSport(session(), QStringLiteral("Florbal"));
    ASSERT_GT(kod, 0);
    EXPECT_TRUE(Ses().TipParametersStale);
    EXPECT_EQ(value("SPORTY", "ZaVyhru", "Kod", kod).toInt(), 2);
    EXPECT_EQ(value("SPORTY", "Doba", "Kod", kod).toInt(), 60);
    for (const char* f : {"Remiza", "Tipovat", "Prostredi"})
        EXPECT_TRUE(value("SPORTY", f, "Kod", kod).toBool()) << f;
    for (const char* f : {"JenPlayOff", "Prodlouzeni", "Penalty", "Polocasy", "Sety", "Karty", "Rozhodci", "Strelci",
                          "Sestavy", "Vylouceni", "Hraci", "Dotace", "NasazujeSe", "BilyText"}) {
        // A NULL also reads as false through toBool(), so the two checks together prove that a
        // real false was stored.
        EXPECT_FALSE(value("SPORTY", f, "Kod", kod).isNull()) << f;
        EXPECT_FALSE(value("SPORTY", f, "Kod", kod).toBool()) << f;
    }
    EXPECT_TRUE(value("SPORTY", "PlayOff", "Kod", kod).isNull());
    EXPECT_TRUE(value("SPORTY", "Casti", "Kod", kod).isNull());
    // The new sport comes with a tip profile of its own, found here by the sport's code.
    const int p = db().scalar(QStringLiteral("SELECT Kod FROM NastTip WHERE Sport = ?"), {kod}).toInt();
    EXPECT_EQ(value("NastTip", "Nazev", "Kod", p).toString(), QStringLiteral("Nové nastavení"));
    const struct {
        const char* f;
        int v;
    } defaults[] = {{"KolBezRozdilu", 3}, {"1Zapas", 5}, {"5Zapas", 1}, {"Bilance", 5}, {"PodilDV", 50}, {"Mez", 20},
                    {"Korekce", 0}, {"MezPro1", 40}, {"MezPro2", -45}, {"ADomaci", 16}, {"AHoste", 6}, {"AGolu", 4},
                    {"RDomaci", 10}, {"RHoste", 12}, {"ZDomaci", 5}, {"ZHoste", 17}, {"ZGolu", -4}};
    for (const auto& d : defaults)
        EXPECT_EQ(value("NastTip", d.f, "Kod", p).toInt(), d.v) << d.f;
    // This column gets no default. The check is for NULL, since toInt() would give 0 and hide the
    // difference from a stored zero.
    EXPECT_TRUE(value("NastTip", "RGolu", "Kod", p).isNull());
    QString chyba;
    // A name of blanks is refused: the code is 0 and the reason goes to the optional last
    // argument, which the first call left out.
    EXPECT_EQ(PridejSport(session(), QStringLiteral("  "), &chyba), 0);
    EXPECT_FALSE(chyba.isEmpty());
}

TEST_F(Sporty, FallingBoundsAfterAProfilePost)
{
    const int hokej = profile(fotbal, QStringLiteral("Hokej"));
    const int q = profile(fotbal, QStringLiteral("Q"));
    const int s1 = addSeason(fotbal, QStringLiteral("A")), s2 = addSeason(fotbal, QStringLiteral("B"));
    const int s3 = addSeason(fotbal, QStringLiteral("C"));
    // Every season is first tied to this profile and marked as analysed, then the third is moved
    // to the other one. It serves as the control for what a post may reset.
    db().exec(QStringLiteral("UPDATE Souteze SET ProvedenaAnalyzaCelkem = 1, Tipovani = ?"), {hokej});
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = ? WHERE \"Kod souteze\" = ?"), {q, s3});

    TZadaniSportu w;
    w.FormActivate();
    w.TabSporty.locate(QStringLiteral("Kod"), {fotbal});
    w.ZmenaSportu();
    w.TabNastTip.locate(QStringLiteral("Kod"), {hokej});
    w.Tridy->setCurrentIndex(2);   // class C
    w.TabNastTip.edit();
    // With this value the goal differences no longer form a proper order, which is what the
    // warning reports.
    w.TabNastTip.field(QStringLiteral("CGolu")).setInt(3);
    DialogResponder r;
    r.expectMessage(QStringLiteral("Rozdíly gólů jsou u tohoto sportu špatně zadány !"));
    // The message is a warning and not a refusal: the post succeeds and the value 3 is stored.
    EXPECT_TRUE(w.TabNastTip.post());
    EXPECT_EQ(r.messages().last().caption, QStringLiteral("Pozor"));
    EXPECT_EQ(value("NastTip", "CGolu", "Kod", hokej).toInt(), 3);
    // Changing a profile makes the analysis of the seasons using it out of date, so their flag is
    // cleared. The third season uses another profile and keeps its flag.
    for (int s : {s1, s2})
        EXPECT_FALSE(seasonValue(s, "ProvedenaAnalyzaCelkem").toBool());
    EXPECT_TRUE(seasonValue(s3, "ProvedenaAnalyzaCelkem").toBool());
    // The same bounds in a tennis profile pass quietly.
    w.TabNastTip.edit();
    // No message is queued for this post, so the order of the bounds must not be complained about
    // once Tenis is set.
    w.TabNastTip.field(QStringLiteral("Tenis")).setBool(true);
    EXPECT_TRUE(w.TabNastTip.post());
    EXPECT_TRUE(w.PanelTipu->isHidden());
}

TEST_F(Sporty, GoalKinds)
{
    // The highest codes are 7 for football and 15 for tennis, so the next ones are 8 and 16: each
    // sport is numbered on its own.
    db().exec(QStringLiteral("INSERT INTO akce (KodSport, Kod, Akce) VALUES (?1, 7, 'x'), (?2, 15, 'y')"), {fotbal, tenis});
    EXPECT_EQ(data->DalsiKodAkce(fotbal), 8);
    EXPECT_EQ(data->DalsiKodAkce(tenis), 16);
    TZadaniSportu w;
    w.FormActivate();
    w.TabSporty.locate(QStringLiteral("Kod"), {fotbal});
    w.ZmenaSportu();
    w.Stranky->setCurrentIndex(2);
    // The first edit belongs to code 1, so its text is read back with VratAkci under that code.
    w.Akce[0]->setText(QStringLiteral("Z penalty"));
    w.ZapsatAkceClick();
    EXPECT_EQ(data->VratAkci(fotbal, 1, false), QStringLiteral("Z penalty"));
    // The record is appended without a code and receives 8, one above the existing 7. The text
    // just saved under code 1 does not affect that.
    EXPECT_TRUE(w.GAkce->appendRecord([](zdb::Table& t) { t.field(QStringLiteral("Akce")).setString(QStringLiteral("Hlavou")); }));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Kod FROM akce WHERE Akce = 'Hlavou'")).toInt(), 8);
}

TEST_F(Sporty, TakeOverAndDuplicate)
{
    const int p = profile(fotbal, QStringLiteral("P"));
    const int q = profile(fotbal, QStringLiteral("Q"));
    // Gives the source profile values that differ from the defaults, so it can be told what was
    // carried over. The comments differ as well, since they must stay with their own profile.
    db().exec(QStringLiteral("UPDATE NastTip SET Mez = 33, Tenis = 1, Komentar = 'pozn P' WHERE Kod = ?"), {p});
    db().exec(QStringLiteral("UPDATE NastTip SET Komentar = 'pozn Q' WHERE Kod = ?"), {q});
    TZadaniSportu w;
    w.FormActivate();
    w.TabSporty.locate(QStringLiteral("Kod"), {fotbal});
    w.ZmenaSportu();
    DialogResponder r;
    // One button does both halves: the first press stores the values of the current profile, the
    // next one offers them to the profile then current.
    auto press = [&](int profil) {
        w.TabNastTip.locate(QStringLiteral("Kod"), {profil});
        w.OdebratClick();
    };
    r.expectMessage(QStringLiteral("Nastavení bylo uloženo"));
    press(p);
    r.expectMessage(QStringLiteral("Opravdu chcete tomuto nastavení přiřadit uložené hodnoty?"), mrNo);
    press(q);
    EXPECT_EQ(value("NastTip", "Mez", "Kod", q).toInt(), 20);
    // Declining throws the stored values away as well, so Mez stays at its default of 20 and the
    // source has to be picked up again below.
    EXPECT_FALSE(w.UzPredat);
    EXPECT_TRUE(w.Hodnoty.isEmpty());
    r.expectMessage(QStringLiteral("Nastavení bylo uloženo"));
    press(p);
    r.expectMessage(QStringLiteral("Opravdu chcete tomuto nastavení přiřadit uložené hodnoty?"), mrYes);
    press(q);
    EXPECT_EQ(value("NastTip", "Mez", "Kod", q).toInt(), 33);
    EXPECT_TRUE(value("NastTip", "Tenis", "Kod", q).toBool());
    // The target takes over the settings, such as Mez 33 and the Tenis flag, but keeps its own
    // name and comment.
    EXPECT_EQ(value("NastTip", "Nazev", "Kod", q).toString(), QStringLiteral("Q"));
    EXPECT_EQ(value("NastTip", "Komentar", "Kod", q).toString(), QStringLiteral("pozn Q"));

    w.TabNastTip.locate(QStringLiteral("Kod"), {p});
    r.expectMessage(QStringLiteral("duplikovat"), mrYes);
    r.expectInput(QStringLiteral("P2"), true, QStringLiteral("Zadejte název nastavení"));
    w.DublovatClick();
    // One string checks two columns at once: the copy has the Mez of its source and belongs to the
    // same sport.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Mez || '/' || Sport FROM NastTip WHERE Nazev = 'P2'")).toString(),
              QStringLiteral("33/%1").arg(fotbal));
}

TEST_F(Sporty, TemplateForDoubles)
{
    const int p = profile(tenis, QStringLiteral("D"));
    // Rows for these league codes may already exist, in which case the insert leaves them as they
    // are.
    db().exec(QStringLiteral("INSERT OR IGNORE INTO LIGY (\"Kod ligy\", Liga, KodSportu) VALUES (2722, 'D1', ?1), "
                             "(2723, 'D2', ?1), (2721, 'S', ?1)"),
              {tenis});
    const int a = addSeason(tenis, QStringLiteral("a"), 2020, 2722), b = addSeason(tenis, QStringLiteral("b"), 2020, 2723);
    const int c = addSeason(tenis, QStringLiteral("c"), 2020, 2721);
    // Of the three seasons, those in leagues 2722 and 2723 receive the profile, so 2 is returned;
    // the one in 2721 must not be given it. The changed seasons are also marked with
    // ZmenaVeSportu.
    EXPECT_EQ(SablonaProDvojice(session(), tenis, p), 2);
    for (int s : {a, b}) {
        EXPECT_EQ(seasonValue(s, "Tipovani").toInt(), p);
        EXPECT_TRUE(seasonValue(s, "ZmenaVeSportu").toBool());
    }
    EXPECT_NE(seasonValue(c, "Tipovani").toInt(), p);
}

TEST_F(Sporty, DeletingASport)
{
    const int s = PridejSport(session(), QStringLiteral("Kriket"));
    // The league is what stops the first attempt. The goal kind and the post do not block the
    // deletion and have to disappear with the sport.
    addLeague(QStringLiteral("IPL"), s);
    db().exec(QStringLiteral("INSERT INTO akce (KodSport, Kod, Akce) VALUES (?, 8, 'x')"), {s});
    db().exec(QStringLiteral("INSERT INTO Posty (Sport, Post) VALUES (?, 'Nadhazovač')"), {s});
    TZadaniSportu w;
    w.FormActivate();
    w.TabSporty.locate(QStringLiteral("Kod"), {s});
    w.ZmenaSportu();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sport - Kriket"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("Opravdu chcete SMAZAT SPORT \"Kriket\"?"), mrYes);
    // The league is checked after the confirmation, so both messages appear and the sport stays.
    r.expectMessage(QStringLiteral("patří k němu liga \"IPL\""));
    EXPECT_FALSE(w.SmazatSport());
    db().exec(QStringLiteral("DELETE FROM LIGY WHERE KodSportu = ?"), {s});
    r.expectMessage(QStringLiteral("Opravdu chcete SMAZAT SPORT"), mrYes);
    EXPECT_TRUE(w.SmazatSport());
    // The NastTip row was not inserted by this test: PridejSport created it, and it must be
    // removed along with the rest.
    for (const char* where : {"SPORTY WHERE Kod = ?", "NastTip WHERE Sport = ?", "akce WHERE KodSport = ?",
                              "Posty WHERE Sport = ?"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(where), {s}).toInt(), 0) << where;
}

TEST_F(Sporty, PictureThatIsNoImage)
{
    TZadaniSportu w;
    w.FormActivate();
    w.TabSporty.locate(QStringLiteral("Kod"), {fotbal});
    const QString path = folder() + QStringLiteral("/obrazek.bmp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing flushes the text to disk, so the loader finds the full content and rejects it for
    // what it is, not for being empty.
    f.close();
    DialogResponder r;
    r.expectMessage(QStringLiteral("není obrázek"));
    EXPECT_FALSE(w.NactiObrazek(path));
    // The failed load must leave the sport without a picture in the database.
    EXPECT_TRUE(value("SPORTY", "Obrazek", "Kod", fotbal).isNull());
    w.resize(760, 560);
    w.Stranky->setCurrentIndex(4);
    w.grab().save(TestPicture(QStringLiteral("zadanisportu.png")));
}
