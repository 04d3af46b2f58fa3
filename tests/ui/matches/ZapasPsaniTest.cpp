// Scores typed into the match entry are stored as typed, whichever way the user leaves the
// match: another window (activated before this one is deactivated, and the focus leaving the
// score box only after that, as a window manager orders it), another row, Enter. A score that
// is no whole number of 0 or more is refused with a plain message and nothing is stored.
#include "ZapasFixture.h"
#include "support/Psani.h"

#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "ui/matches/Zapas.h"

#include <QApplication>
#include <QLineEdit>

#include <optional>

namespace {

class ZapasPsaniTest : public ZapasOknoFixture {
protected:
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        d = addTeam(QStringLiteral("Delta"), season);
    }
    // The window shown and active on its season's first match.
    TFormZadaniZap& ukaz()
    {
        TFormZadaniZap& w = otevriOkno();
        w.show();
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        w.Zapasy.first();
        w.Mriz->sync();
        w.ZobrazZapas();
        return w;
    }
    // Another window becomes the active one as under a window manager: QApplication activates
    // it, then deactivates this one, and only then takes the focus out of the score box.
    void prepniNaJine()
    {
        jine.show();
        QApplication::setActiveWindow(&jine);
        QCoreApplication::processEvents();
    }
    // The stored score and played flag: "2:-" for home 2, away unknown.
    QString ulozeno(int kod)
    {
        auto gol = [&](const char* pole) {
            const QVariant v = matchValue(kod, pole);
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toInt());
        };
        return gol("GoluDomaci") + QLatin1Char(':') + gol("GoluHoste") +
               (matchValue(kod, "Odehrano").toBool() ? QStringLiteral(" hráno") : QStringLiteral(" nehráno"));
    }
    static QString okenka(TFormZadaniZap& w) { return w.EGoluDomaci->text() + QLatin1Char(':') + w.EGoluHoste->text(); }

    QWidget jine;
    int d = 0;
};

}  // namespace

TEST_F(ZapasPsaniTest, LeavingTheWindowStoresWhatWasTypedAndTheBoxesAgree)
{
    struct Case {
        const char* domaci;
        std::optional<const char*> hoste;  // none: the away box is not touched
        const char* ulozeno;
        const char* okenka;
    };
    const Case cases[] = {
        {"2", std::nullopt, "2:- nehráno", "2:"},
        {"2", "1", "2:1 hráno", "2:1"},
        {"0", "0", "0:0 hráno", "0:0"},
    };
    for (const Case& p : cases) {
        SCOPED_TRACE(p.domaci);
        const int kod = addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
        addMatch(season, c, d, day(2024, 4, 3), -1, -1, 1);
        DialogResponder r;
        TFormZadaniZap& w = ukaz();
        ASSERT_EQ(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), kod);
        NapisDoPole(w.EGoluDomaci, QString::fromUtf8(p.domaci));
        if (p.hoste)
            NapisDoPole(w.EGoluHoste, QString::fromUtf8(*p.hoste));
        prepniNaJine();
        EXPECT_EQ(ulozeno(kod), QString::fromUtf8(p.ulozeno));
        EXPECT_FALSE(w.Zapasy.editing()) << "a pending edit after leaving";
        EXPECT_EQ(okenka(w), QString::fromUtf8(p.okenka));
        // Every row of the grid shows its match.
        for (int row = 0; row < w.Mriz->recordCount(); ++row)
            EXPECT_FALSE(w.Mriz->gridModel()->index(row, 3).data().toString().isEmpty()) << row;
        r.verify();
        okno.reset();
        db().exec(QStringLiteral("DELETE FROM Zapasy"));
    }
}

TEST_F(ZapasPsaniTest, MovingToAnotherRowStoresNoScoreNobodyTyped)
{
    const int kod = addMatch(season, a, b, day(2024, 4, 2), 2, 1, 1);
    addMatch(season, c, d, day(2024, 4, 3), -1, -1, 1);
    DialogResponder r;
    TFormZadaniZap& w = ukaz();
    // Both boxes cleared: no result any more.
    NapisDoPole(w.EGoluDomaci, QString());
    NapisDoPole(w.EGoluHoste, QString());
    w.Mriz->setFocus();
    ASSERT_TRUE(w.Mriz->setCurrentRecord(1));
    EXPECT_EQ(ulozeno(kod), QStringLiteral("-:- nehráno"));
    // One side typed: that side only, not played.
    ASSERT_TRUE(w.Mriz->setCurrentRecord(0));
    NapisDoPole(w.EGoluDomaci, QStringLiteral("2"));
    w.Mriz->setFocus();
    ASSERT_TRUE(w.Mriz->setCurrentRecord(1));
    EXPECT_EQ(ulozeno(kod), QStringLiteral("2:- nehráno"));
    r.verify();
}

TEST_F(ZapasPsaniTest, AScoreThatIsNoWholeNumberIsRefusedWithAPlainMessage)
{
    const char* spatne[] = {"-3", "2.5", "0,4", "x", "½", "⚽", "2147483648", "1e2"};
    const int kod = addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    const int dalsi = addMatch(season, c, d, day(2024, 4, 3), -1, -1, 1);
    DialogResponder r;
    TFormZadaniZap& w = ukaz();
    for (const char* s : spatne) {
        SCOPED_TRACE(s);
        const QString text = QString::fromUtf8(s);
        // The home score, left with Enter for the away box.
        r.expectMessage(QStringLiteral("'%1' není platná hodnota pole GoluDomaci.").arg(text));
        NapisDoPole(w.EGoluDomaci, text);
        StiskniKlavesu(w.EGoluDomaci, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.EGoluDomaci->text().isEmpty());
        // The away score, posted with Enter: the match stays, nothing is stored.
        NapisDoPole(w.EGoluDomaci, QStringLiteral("1"));
        r.expectMessage(QStringLiteral("'%1' není platná hodnota pole GoluHoste.").arg(text));
        NapisDoPole(w.EGoluHoste, text);
        StiskniKlavesu(w.EGoluHoste, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), kod);
        EXPECT_TRUE(w.EGoluHoste->text().isEmpty());
        EXPECT_EQ(ulozeno(kod), QStringLiteral("-:- nehráno"));
        w.Zapasy.cancel();
        w.ZobrazZapas();
        r.verify();
    }
    // A good score goes through the same path.
    NapisDoPole(w.EGoluDomaci, QStringLiteral("3"));
    StiskniKlavesu(w.EGoluDomaci, Qt::Key_Return);
    NapisDoPole(w.EGoluHoste, QStringLiteral(" 12 "));
    StiskniKlavesu(w.EGoluHoste, Qt::Key_Return);
    EXPECT_EQ(ulozeno(kod), QStringLiteral("3:12 hráno"));
    EXPECT_EQ(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), dalsi);
    r.verify();
}
