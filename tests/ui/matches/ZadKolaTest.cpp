// Quick entry of a round: which round, the rows and the caption, the keys and cells, the write
// back with tips and the steps to other rounds.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "ui/matches/ZadKola.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Exercises quick score entry from choosing the round to the stored matches. UrciZadaniKola turns
// a wish for the last or next round into a concrete round or date, NaplnZadaniKola loads the
// matches into the window's own table, and edits stay there until the window closes with OK or a
// yes to saving. SpustZadaniKola runs the whole cycle and opens a new window when a step button
// asks for another round or day. Tests of that cycle act inside modal handlers queued beforehand;
// those of the layout fill a TZadaniKola on the stack and call FormShow and FormClose themselves.
QDateTime v(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); }

// Stands for the team of the round: notes the round it was opened with.
class OknoKola : public TForm {
public:
    explicit OknoKola(QString& zaznam) : zaznam_(zaznam) { FormCreate(); }
    // The opener passes its arguments as dynamic properties, which must be set before the window
    // is shown. The result goes into a string owned by the test, so it can still be read once the
    // window is gone.
    void FormShow() override
    {
        zaznam_ = QStringLiteral("%1/%2/%3").arg(property("Soutez").toInt()).arg(property("Kolo").toInt())
                      .arg(property("Datum").toDouble());
    }

private:
    QString& zaznam_;
};

}  // namespace

class ZadKolaTest : public ZapasFixture {
protected:
    void SetUp() override
    {
        ZapasFixture::SetUp();
        RegisterZadaniKola();
        d = addTeam(QStringLiteral("Delta"), season);
        e = addTeam(QStringLiteral("Epsilon"), season);
        f = addTeam(QStringLiteral("Zeta"), season);
    }
    void TearDown() override
    {
        delete ExistingForm(ZadaniKolaFormNumber);
        ZapasFixture::TearDown();
    }
    // Refreshes the table first so that a setSeason made just before is included; after changing
    // the season, call this again.
    TSezonaZapasu sezona()
    {
        souteze->refresh();
        return TSezonaZapasu::ZRadku(session(), *souteze);
    }
    // The window's row of a match (1-based grid row), 0 when not shown.
    static int radek(TZadaniKola& w, int kod)
    {
        // A field is read from the current record, so the search moves the grid's position: it
        // stays on the match when found and on the last row when not. Records count from 0 and
        // grid rows from 1, hence r + 1.
        for (int r = 0; r < w.Mriz->recordCount(); ++r) {
            w.Mriz->setCurrentRecord(r);
            if (w.ZadKola.field(QStringLiteral("KodZap")).asInt() == kod)
                return r + 1;
        }
        return 0;
    }
    // ZapisSkore gets only the column and takes the row from the grid's current cell, so both
    // writes need setCurrentCell first. The text goes in as typed, and an empty one clears the
    // cell.
    static void napis(TZadaniKola& w, int row, const QString& domaci, const QString& hoste)
    {
        w.Mriz->setCurrentCell(TZadaniKola::SGoluDomaci, row);
        w.ZapisSkore(TZadaniKola::SGoluDomaci, domaci);
        w.Mriz->setCurrentCell(TZadaniKola::SGoluH, row);
        w.ZapisSkore(TZadaniKola::SGoluH, hoste);
    }
    static void klavesa(TZadaniKola& w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent k(QEvent::KeyPress, key, m, text);
        w.KlavesaMrize(&k);
    }
    int d = 0, e = 0, f = 0;
};

TEST_F(ZadKolaTest, LastAndNextRoundFollowTheDay)
{
    addMatch(season, a, b, day(2025, 3, 1), 1, 0, 1);
    addMatch(season, c, d, day(2025, 3, 8), 2, 2, 2);
    addMatch(season, e, f, day(2025, 3, 15), -1, -1, 3);
    const TSezonaZapasu s = sezona();
    // On 10 March the last round is 2 and the next is 3. A round dated today counts as the next,
    // and where nothing lies in the wanted direction the nearest existing round is taken: 3 on 1
    // April, 1 on 1 February.
    struct Pripad { QDateTime dnes; TVyplnKolo jak; int kolo; };
    const Pripad pripady[] = {{v(2025, 3, 10), MIN_KOLO, 2}, {v(2025, 3, 10), DALSI_KOLO, 3},
                              {v(2025, 3, 15), DALSI_KOLO, 3}, {v(2025, 4, 1), DALSI_KOLO, 3},
                              {v(2025, 4, 1), MIN_KOLO, 3}, {v(2025, 2, 1), MIN_KOLO, 1}};
    for (const Pripad& p : pripady) {
        ztext::FixedClock hodiny(p.dnes);
        // jak goes in as the wish and comes back as the way the round was found, so the case's
        // constant value is copied first.
        TVyplnKolo jak = p.jak;
        double datum = 0;
        int kolo = 0;
        ASSERT_TRUE(UrciZadaniKola(session(), s, jak, datum, kolo));
        EXPECT_EQ(jak, KOLEM);
        EXPECT_EQ(kolo, p.kolo) << p.dnes.toString().toStdString() << " " << int(p.jak);
    }
    // A season without rounds goes by the date.
    setSeason("Kola", false);
    ztext::FixedClock hodiny(v(2025, 3, 10));
    TVyplnKolo jak = MIN_KOLO;
    double datum = 0;
    int kolo = 0;
    ASSERT_TRUE(UrciZadaniKola(session(), sezona(), jak, datum, kolo));
    EXPECT_EQ(jak, DATUMEM);
    EXPECT_DOUBLE_EQ(datum, day(2025, 3, 8));
}

TEST_F(ZadKolaTest, RowsAndCaptionOfARoundAndOfAStage)
{
    setSeason("ZadatDatum", true);
    const int m1 = addMatch(season, a, b, day(2025, 3, 14), 2, 1, 12);
    addMatch(season, c, d, day(2025, 3, 16), -1, -1, 12);
    addMatch(season, e, f, day(2025, 3, 21), -1, -1, 13);
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {QByteArray(1, char(0x08)), m1});
    DialogResponder r;
    TZadaniKola w;
    TCloseAction akce = caHide;
    w.Sezona = sezona();
    ASSERT_EQ(NaplnZadaniKola(w.Sezona, KOLEM, 0, 12, w), 2);
    // Round 12 is played on 14 and 16 March, so the text shows the range and DDatum holds its
    // first day. The match of 21 March belongs to round 13 and is left out.
    EXPECT_EQ(w.HDatum, QStringLiteral("14.3.2025 - 16.3.2025"));
    EXPECT_DOUBLE_EQ(w.DDatum, day(2025, 3, 14));
    w.FormShow();
    EXPECT_EQ(w.Caption(), QStringLiteral("Kolo: 12, 14.3.2025 - 16.3.2025"));
    ASSERT_EQ(w.Mriz->recordCount(), 2);
    EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SDom, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SHos, 1), QStringLiteral("- Beta"));
    EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SGoluH, 1), QStringLiteral("1 P"));
    EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SDen, 1), QStringLiteral("Pá"));
    EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SGoluDomaci, 2), QString());
    EXPECT_TRUE(w.Mriz->isColumnHiddenAt(TZadaniKola::SDatum));
    EXPECT_FALSE(w.Mriz->isColumnHiddenAt(TZadaniKola::SDen));
    // The window was not run modally, so its closing step is called by hand before it is filled
    // again.
    w.FormClose(akce);

    // A stage in a season without dates: no day column, no date in the caption.
    setSeason("ZadatDatum", false);
    addMatch(season, a, c, day(2025, 5, 1), -1, -1, -2);
    w.Sezona = sezona();
    ASSERT_EQ(NaplnZadaniKola(w.Sezona, KOLEM, 0, -2, w), 1);
    w.FormShow();
    EXPECT_EQ(w.Caption(), QStringLiteral("Kolo: Semifinále"));
    EXPECT_TRUE(w.Mriz->isColumnHiddenAt(TZadaniKola::SDen));
    // One day: the day itself.
    ASSERT_EQ(NaplnZadaniKola(w.Sezona, DATUMEM, day(2025, 3, 21) + 0.6, 0, w), 1);
    // The 0.6 in the requested date is a time of day, 14:24, and must not keep that day's match
    // from being found. HKolo comes from the match, as round 0 was passed.
    EXPECT_EQ(w.HDatum, QStringLiteral("21.3.2025"));
    EXPECT_EQ(w.HKolo, 13);
    w.FormClose(akce);
}

TEST_F(ZadKolaTest, ScoresKeysAndTheWriteBack)
{
    const int m1 = addMatch(season, a, b, day(2025, 3, 14), -1, -1, 1);
    const int m2 = addMatch(season, c, d, day(2025, 3, 14), -1, -1, 1);
    const int m3 = addMatch(season, e, f, day(2025, 3, 15), 1, 0, 1);
    const int m4 = addMatch(season, b, c, day(2025, 3, 15), 2, 1, 1);
    const int m5 = addMatch(season, d, a, day(2025, 3, 16), -1, -1, 1);
    const int jinde = addMatch(season, a, f, day(2025, 3, 22), -1, -1, 2);
    Ses().Data->ZapisUzTip(m2, DefaultOddsType(Ses()), QStringLiteral("2"), 0, false, 0, false);
    int tipu = 0;
    // Takes the place of the program's tip: it answers 1 and not fulfilled, and counts its calls,
    // which later shows how many matches were written.
    const TProgramovyTip tip = [&tipu](int, int, double, bool& vyslo) {
        ++tipu;
        vyslo = false;
        return 1;
    };
    DialogResponder r;
    r.expectModal([&](QWidget* okno) {
        auto& w = *static_cast<TZadaniKola*>(okno);
        EXPECT_EQ(w.Mriz->recordCount(), 5);
        EXPECT_FALSE(w.BylaZmena);
        napis(w, radek(w, m1), QStringLiteral("3"), QStringLiteral("2p"));
        // The p after the away goals marks extra time, so 3:2p is stored as goals 3 and 2, yet its
        // result is 0 and not a home win.
        EXPECT_EQ(VysledekZadaniKola(QStringLiteral("3"), QStringLiteral("2p")), 0);   // drawn as a draw
        napis(w, radek(w, m2), QStringLiteral("0"), QStringLiteral("2"));
        // A home cell that is no number is dropped without a word.
        w.Mriz->setCurrentCell(TZadaniKola::SGoluDomaci, radek(w, m2));
        EXPECT_FALSE(w.ZapisSkore(TZadaniKola::SGoluDomaci, QStringLiteral("x1")));
        EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SGoluDomaci, radek(w, m2)), QStringLiteral("0"));
        // Keypad minus: the row goes, its match keeps what it had.
        napis(w, radek(w, m3), QStringLiteral("5"), QStringLiteral("5"));
        w.Mriz->setCurrentCell(TZadaniKola::SGoluDomaci, radek(w, m3));
        // The 5:5 just typed must vanish with the row: m3 still has its 1:0 at the end.
        klavesa(w, Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
        EXPECT_EQ(w.Mriz->recordCount(), 4);
        EXPECT_EQ(radek(w, m3), 0);
        // An emptied home cell stays empty: the row has one score and is not written.
        napis(w, radek(w, m4), QString(), QStringLiteral("1"));
        EXPECT_EQ(w.Mriz->rawText(TZadaniKola::SGoluDomaci, radek(w, m4)), QString());
        // napis does not go through the key handler, so a digit is sent there before BylaZmena is
        // checked.
        klavesa(w, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        EXPECT_TRUE(w.BylaZmena);
        w.OKClick();
        return 0;
    });
    // m4 was left with one score, the guests' 1, so it is named in a message and its stored home
    // goals stay at 2.
    r.expectMessage(QStringLiteral("Beta - Gama"));
    SpustZadaniKola(sezona(), KOLEM, 0, 1, tip, true);
    r.verify();

    EXPECT_EQ(matchValue(m1, "GoluDomaci").toInt(), 3);
    EXPECT_EQ(matchValue(m1, "GoluHoste").toInt(), 2);
    EXPECT_TRUE(matchValue(m1, "Odehrano").toBool());
    EXPECT_TRUE(AfterExtraTime(uint8_t(matchValue(m1, "Vysledek").toByteArray().at(0))));
    EXPECT_EQ(matchValue(m2, "GoluHoste").toInt(), 2);
    EXPECT_EQ(matchValue(m2, "Tip").toString(), QStringLiteral("1"));
    EXPECT_FALSE(matchValue(m2, "Vyslo").toBool());
    EXPECT_FALSE(AfterExtraTime(uint8_t(matchValue(m2, "Vysledek").toByteArray().at(0))));
    // Only m1 and m2 had both scores at OK: m3's row was removed, m4 had one score and m5 none.
    EXPECT_EQ(tipu, 2);
    // The user's tip 2 came true with the new result.
    bool vysel = false;
    EXPECT_EQ(Ses().Data->UzTip(m2, DefaultOddsType(Ses()), vysel), QStringLiteral("2"));
    EXPECT_TRUE(vysel);
    EXPECT_EQ(matchValue(m3, "GoluDomaci").toInt(), 1);
    EXPECT_EQ(matchValue(m3, "GoluHoste").toInt(), 0);
    EXPECT_EQ(matchValue(m4, "GoluDomaci").toInt(), 2);
    EXPECT_FALSE(matchValue(m5, "Odehrano").toBool());
    EXPECT_FALSE(matchValue(jinde, "Odehrano").toBool());
}

TEST_F(ZadKolaTest, ClosingWithChangesAsksAndCancelWritesNothing)
{
    const int m1 = addMatch(season, a, b, day(2025, 3, 14), -1, -1, 1);
    DialogResponder r;
    // A typed score, then "Anuluj".
    auto zmen = [](QWidget* okno) {
        auto& w = *static_cast<TZadaniKola*>(okno);
        napis(w, 1, QStringLiteral("4"), QStringLiteral("0"));
        klavesa(w, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
        w.KOClick();
        return 0;
    };
    // No: nothing is written.
    r.expectModal(zmen).expectMessage(QStringLiteral("Nebyly uloženy výsledky. Chcete je uložit ?"), mrNo);
    SpustZadaniKola(sezona(), KOLEM, 0, 1, {}, false);
    r.verify();
    EXPECT_FALSE(matchValue(m1, "Odehrano").toBool());
    // Yes: written as OK would.
    r.expectModal(zmen).expectMessage(QStringLiteral("Chcete je uložit"), mrYes);
    // The first run left the match unplayed, so the same entry can be made again. Here the
    // expected message is given by just a part of its text.
    SpustZadaniKola(sezona(), KOLEM, 0, 1, {}, false);
    r.verify();
    EXPECT_EQ(matchValue(m1, "GoluDomaci").toInt(), 4);
    EXPECT_TRUE(matchValue(m1, "Odehrano").toBool());
}

TEST_F(ZadKolaTest, StepsToOtherRoundsAndDays)
{
    addMatch(season, a, b, day(2025, 3, 14), -1, -1, 1);
    addMatch(season, c, d, day(2025, 3, 21), -1, -1, 2);
    addMatch(season, e, f, day(2025, 3, 22), -1, -1, 2);
    DialogResponder r;
    QStringList videno;
    // Builds a modal handler that notes round, date and row count and then presses the given
    // button. The member pointer is captured by value because the handler runs after krok has
    // returned; videno is captured by reference and has to outlive the handlers.
    auto krok = [&](void (TZadaniKola::*tlacitko)()) {
        return [&videno, tlacitko](QWidget* o) {
            auto& w = *static_cast<TZadaniKola*>(o);
            videno << QStringLiteral("%1/%2/%3").arg(w.HKolo).arg(w.HDatum).arg(w.Mriz->recordCount());
            (w.*tlacitko)();
            return 0;
        };
    };
    // Forward by round past the last one: the message ends it.
    r.expectModal(krok(&TZadaniKola::TlDalsiClick)).expectModal(krok(&TZadaniKola::TlDalsiClick));
    r.expectMessage(QStringLiteral("Nebyly nalezeny žádné zápasy."));
    SpustZadaniKola(sezona(), KOLEM, 0, 1, {}, false);
    r.verify();
    EXPECT_EQ(videno, (QStringList{QStringLiteral("1/14.3.2025/1"), QStringLiteral("2/21.3.2025 - 22.3.2025/2")}));
    // A typed round, then back by a round.
    videno.clear();
    r.expectModal([&](QWidget* o) {
        auto& w = *static_cast<TZadaniKola*>(o);
        videno << QString::number(w.HKolo);
        w.JdiNaKolo->setValue(2);
        w.TlJdiClick();
        return 0;
    });
    // KOClick closes without a question here, since nothing was typed.
    r.expectModal(krok(&TZadaniKola::MinuleClick)).expectModal(krok(&TZadaniKola::KOClick));
    SpustZadaniKola(sezona(), KOLEM, 0, 1, {}, false);
    r.verify();
    EXPECT_EQ(videno, (QStringList{QStringLiteral("1"), QStringLiteral("2/21.3.2025 - 22.3.2025/2"),
                                   QStringLiteral("1/14.3.2025/1")}));
    // By day: forward at the season's end repeats its last day.
    videno.clear();
    // From the 21st the first step goes to the 22nd, the second stays there, and the step back
    // returns to the 21st. By rounds, a step past the end gives a message instead.
    r.expectModal(krok(&TZadaniKola::TlDalsiClick)).expectModal(krok(&TZadaniKola::TlDalsiClick));
    r.expectModal(krok(&TZadaniKola::MinuleClick)).expectModal(krok(&TZadaniKola::KOClick));
    SpustZadaniKola(sezona(), DATUMEM, day(2025, 3, 21), 0, {}, false);
    r.verify();
    EXPECT_EQ(videno, (QStringList{QStringLiteral("2/21.3.2025/1"), QStringLiteral("2/22.3.2025/1"),
                                   QStringLiteral("2/22.3.2025/1"), QStringLiteral("2/21.3.2025/1")}));
    // The last argument, false, looks backward. 14 March is the first match day, so it comes back
    // unchanged.
    EXPECT_DOUBLE_EQ(DalsiDatumZadani(session(), sezona(), day(2025, 3, 14), false), day(2025, 3, 14));
}

TEST_F(ZadKolaTest, ARoundWithoutMatchesWritesNothing)
{
    addMatch(season, a, b, day(2025, 3, 14), -1, -1, 1);
    DialogResponder r;
    // No modal is expected: as round 7 is empty, the message comes in place of the window.
    r.expectMessage(QStringLiteral("Nebyly nalezeny žádné zápasy."));
    SpustZadaniKola(sezona(), KOLEM, 0, 7, {}, false);
    r.verify();
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Odehrano = 1")), 0);
}

TEST_F(ZadKolaTest, DetailsAndTheTeamOfTheRound)
{
    setSeason("CoZadat", (1 << 2) | (1 << 7) | (1 << 9));   // line-ups, attendance, player ratings
    addMatch(season, a, b, day(2025, 3, 14), 2, 0, 4);
    addMatch(season, c, d, day(2025, 3, 14), 1, 1, 4);
    DialogResponder r;
    TZadaniKola w;
    w.Sezona = sezona();
    ASSERT_EQ(NaplnZadaniKola(w.Sezona, KOLEM, 0, 4, w), 2);
    w.FormShow();
    EXPECT_TRUE(w.TlInfo->isVisibleTo(&w));
    EXPECT_TRUE(w.Mriz->isColumnHiddenAt(TZadaniKola::SRozhodci));
    // In Qt setChecked does not emit the clicked signal, so the handler is called by hand after
    // it.
    w.TlInfo->setChecked(true);
    w.TlInfoClick();
    EXPECT_FALSE(w.Mriz->isColumnHiddenAt(TZadaniKola::SRozhodci));
    EXPECT_TRUE(w.TlSes->isVisibleTo(&w));
    EXPECT_TRUE(w.TlNej->isVisibleTo(&w));
    // 2:0 and 1:1 make 4 goals in 2 matches, hence 2,00 a match. No attendance was entered, so
    // that text stays empty.
    EXPECT_EQ(w.TXTGolu->text(), QStringLiteral("4 gólů; 2,00 na zápas"));
    EXPECT_TRUE(w.TXTDivaku->text().isEmpty());
    // The team of the round is not registered here: its button is disabled.
    EXPECT_FALSE(w.TlSes->isEnabled());
    QString zaznam;
    // UkazDetaily sets the button's state, so the new factory shows on the button only after that
    // call.
    RegisterFormFactory(SestavaKolaOkno, [&zaznam] { return new OknoKola(zaznam); });
    w.UkazDetaily();
    EXPECT_TRUE(w.TlSes->isEnabled());
    r.expectModal(int(mrOk));
    w.TlSesClick();
    r.verify();
    EXPECT_EQ(zaznam, QStringLiteral("%1/4/%2").arg(season).arg(day(2025, 3, 14)));
    EXPECT_EQ(ExistingForm(SestavaKolaOkno), nullptr);
    // The factory refers to the local zaznam and the registry outlives the test, so it must be
    // taken out before the string is gone.
    RegisterFormFactory(SestavaKolaOkno, {});
    TCloseAction akce = caHide;
    w.FormClose(akce);
}
