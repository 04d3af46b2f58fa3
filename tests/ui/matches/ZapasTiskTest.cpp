// Printing the current match from the match entry, and the print items of its "Druk" menu.
#include "ZapasFixture.h"
#include "support/TestPictures.h"

#include "ui/common/PredTisk.h"
#include "ui/common/PrintSupport.h"
#include "ui/matches/Zapas.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string_view>

namespace {

// Prints the current match from the match window into a FixedPrinter, which keeps the drawn texts,
// the number of documents and the output path for checking. SetUp stores a match with one goal
// event, a line-up row and a referee, so that each printed section has something to show. The menu
// items of the print switch flags in the session's settings, and the next printout follows them.
// The print dialog is answered by a handler queued before the print action is triggered.
class ZapasTiskTest : public ZapasOknoFixture {
protected:
    // The print environment is created before the template is saved and the window opened. The
    // flags for scorers, referees and line-ups are switched on here, so a test that triggers one
    // of those items turns it off.
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        env_ = std::make_unique<PrintEnvironment>(folder(), &printer);
        QList<PrintTest::Col> cols;
        // The Souhrn column is given 15 against 2 for the others, since the timeline, line-ups and
        // referees are longer than a date or a score.
        for (const char* n : {"Kdy", "Domácí", "Hosté", "Skóre", "Souhrn"})
            cols.append({QString::fromUtf8(n), std::string_view(n) == "Souhrn" ? 15.0 : 2.0});
        PrintTest::saveTemplate(QStringLiteral("Detaily zápasu"), cols);
        Ses().Settings.ZapTStrelci = Ses().Settings.ZapTRozhodci = Ses().Settings.ZapTSestavy = true;
        db().exec(QStringLiteral("UPDATE SPORTY SET Casti = 2, Doba = 90 WHERE Kod = ?"), {sport});
        setSeason("CoZadat", 2 | 4 | 16);   // scorers, line-ups and referees recorded
        zapas = addMatch(season, a, b, day(2024, 4, 2), 2, 1, 1);
        put(db(), "HRACI", {{"Kod", 90}, {"Prijmeni", QStringLiteral("Adam")}, {"Jmeno", QStringLiteral("Jan")},
                            {"KodTymu", a}, {"KodSport", sport}});
        // Minute 5 without a second: 5 * 61 = 305, printed as 5. before the scorer's name.
        put(db(), "Goly", {{"Zapas", zapas}, {"Cas", 5 * 61}, {"Tym", a}, {"Strelec", 90}, {"Soutez", season}});
        // The 90 sits in the low byte, the leaving minute, and the high byte is 0, so Adam is a
        // starter who played to the end.
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", 1}, {"Hrac", 90}, {"Tym", a}, {"Soutez", season},
                              {"Cas", 90}});
        put(db(), "ROZHODCI", {{"Prijmeni", QStringLiteral("Hrubý")}, {"Kod", 5}});
        put(db(), "RIZENO", {{"Zapas", zapas}, {"Hlavni", 5}});
    }
    // The window goes first, then the print environment, which was given the printer's address,
    // and the base fixture last.
    void TearDown() override
    {
        okno.reset();
        env_.reset();
        ZapasOknoFixture::TearDown();
    }
    // Everything drawn, one text per drawn run, marks left out.
    QString drawn() const
    {
        QString s;
        for (const DrawnText& t : printer.texts)
            s += t.text + QLatin1Char('|');
        return s;
    }
    // The print dialog prints to a PDF file (asked for next).
    static std::function<int(QWidget*)> pdf()
    {
        return [](QWidget* w) {
            auto* d = qobject_cast<TPredTiskem*>(w);
            EXPECT_NE(d, nullptr);
            if (d) {
                d->KamJdu->setCurrentIndex(KamPdf);
                d->BitBtn2->click();
            }
            return 0;
        };
    }

    // Declared ahead of env_, which points to it; members are destroyed in reverse order, so the
    // printer outlives its user.
    FixedPrinter printer;
    int zapas = 0;

private:
    std::unique_ptr<PrintEnvironment> env_;
};

// One flag is set on and one off before the window opens, so the check marks are compared in both
// states.
TEST_F(ZapasTiskTest, MenuOffersOneMatchAndTheItemsMirroringTheSettings)
{
    Ses().Settings.ZapTCas = true;
    Ses().Settings.ZapTDivaci = false;
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_TRUE(w.MTisk->isEnabled());
    EXPECT_EQ(w.Tisk1->title(), QStringLiteral("Druk"));
    QStringList polozky;
    for (QAction* a : w.Tisk1->actions())
        polozky << a->text();
    // "Wybranych meczy" and "Pozwól na wybór" do nothing and are not offered.
    EXPECT_EQ(polozky, (QStringList{QStringLiteral("Jednego meczu"), QStringLiteral("Wybierz pozycję")}));
    // Pairs each menu action with the setting it mirrors through a pointer to member, so one loop
    // can check all eight.
    const std::pair<QAction*, bool TNastaveni::*> items[] = {
        {w.MTCisZap, &TNastaveni::ZapTCisZap},   {w.MTCas, &TNastaveni::ZapTCas},
        {w.MTStrelci, &TNastaveni::ZapTStrelci}, {w.MTSestavy, &TNastaveni::ZapTSestavy},
        {w.MTRozhodci, &TNastaveni::ZapTRozhodci}, {w.MTPolocasy, &TNastaveni::ZapTPolocasy},
        {w.MTVylouceni, &TNastaveni::ZapTVylouceni}, {w.MTDivaci, &TNastaveni::ZapTDivaci}};
    for (const auto& [a, nastaveni] : items) {
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isCheckable());
        EXPECT_EQ(a->isChecked(), Ses().Settings.*nastaveni) << a->text().toStdString();
        // The old value is kept because trigger() changes the setting itself; afterwards it must
        // be the opposite.
        const bool pred = Ses().Settings.*nastaveni;
        a->trigger();
        EXPECT_EQ(Ses().Settings.*nastaveni, !pred) << a->text().toStdString();
    }
    EXPECT_EQ(w.MTCas->text(), QStringLiteral("Czas rozpoczęcia"));
    EXPECT_EQ(w.MTDivaci->text(), QStringLiteral("Widzowie"));
}

TEST_F(ZapasTiskTest, CancellingTheDialogPrintsNothingAndRestoresTheCursor)
{
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    r.expectModal([](QWidget* d) {
        qobject_cast<TPredTiskem*>(d)->BitBtn3->click();
        return 0;
    });
    w.JedenZ->trigger();
    EXPECT_EQ(printer.documents, 0);
    EXPECT_TRUE(printer.texts.isEmpty());
    // The override cursor belongs to the whole application, so one left behind would stay on after
    // the dialog. Qt returns null when none is set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Prints twice, with referees and then without, and compares what was drawn.
TEST_F(ZapasTiskTest, PrintsTheMatchToPdfAndLeavesOutAnUncheckedItem)
{
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.MStrelci->setChecked(true);
    w.MSestavy->setChecked(true);
    w.ZobrazZapas();
    w.resize(1000, 700);
    w.grab().save(TestPicture(QStringLiteral("zapas_tisk.png")));
    const QString soubor = folder() + QStringLiteral("/zapas.pdf");
    // The answers are queued in the order they are needed: first the print dialog, then the choice
    // of file.
    r.expectModal(pdf()).expectSaveFile(soubor);
    w.JedenZ->trigger();
    EXPECT_EQ(printer.output, soubor);
    EXPECT_EQ(printer.documents, 1);
    const QString prvni = drawn();
    EXPECT_TRUE(prvni.contains(QStringLiteral("Alfa|- Beta|2:1|"))) << prvni.toStdString();
    // The timeline's line, its fields joined by blanks.
    EXPECT_TRUE(prvni.contains(QStringLiteral("1:0"))) << prvni.toStdString();
    EXPECT_TRUE(prvni.contains(QStringLiteral(" 5. J.Adam"))) << prvni.toStdString();
    // On screen the timeline separates its fields with slashes, so a slash in the printout would
    // mean that the raw row was drawn.
    EXPECT_FALSE(prvni.contains(QLatin1Char('/'))) << prvni.toStdString();
    EXPECT_TRUE(prvni.contains(QStringLiteral("Hrubý"))) << prvni.toStdString();
    // The line-up memo's lines, the team's name bold.
    EXPECT_TRUE(prvni.contains(QStringLiteral("|Alfa: |J. Adam."))) << prvni.toStdString();

    // "Sędzia" unchecked: stored, and the next printout has no referees.
    w.MTRozhodci->trigger();
    EXPECT_FALSE(Ses().Settings.ZapTRozhodci);
    // The texts of the first printout are dropped, or the referee's name in them would fail the
    // checks below. The number of documents isn't reset and goes on to 2.
    printer.texts.clear();
    r.expectModal(pdf());   // the same file again, not asked for
    w.JedenZ->trigger();
    EXPECT_EQ(printer.documents, 2);
    const QString druhy = drawn();
    // The timeline writes J.Adam without a blank and the line-up writes J. Adam, so this finds the
    // goal and shows that just the referees are gone.
    EXPECT_TRUE(druhy.contains(QStringLiteral("J.Adam"))) << druhy.toStdString();
    EXPECT_FALSE(druhy.contains(QStringLiteral("Hrubý"))) << druhy.toStdString();
    EXPECT_FALSE(druhy.contains(QStringLiteral("Rozhodčí"))) << druhy.toStdString();
}

}  // namespace
