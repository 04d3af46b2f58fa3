// Line-ups and the goal-event timeline of match entry.
#include "ZapasFixture.h"
#include "support/TestPictures.h"

#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "ui/matches/ZapasSestavy.h"
#include "ui/teams/Hriste.h"
#include "domain/teams/SestavaText.h"
#include "ui/teams/Sezhracu.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Follows a line-up from the picker's text lines into SESTAVY rows and back to text, and checks
// the goal timeline built from events in memory. Players come from hrac(), UlozSestavuTymu stores
// the lines, and radky() reads the rows for checking, while TSeznamHracu and TextSestavyTymu turn
// the same rows into text again. For the timeline, gol() makes events for a TGolyZapasu and
// CasovaOsa returns its rows. One test drives the whole chain through the match window, and the
// last checks the places given to players on the pitch.
class ZapasSestavy : public ZapasOknoFixture {
protected:
    // The base SetUp goes first because the statement needs its db() and sport. Two parts and 90
    // minutes are the same figures the tests hand straight to UlozSestavuTymu and CasovaOsa.
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        db().exec(QStringLiteral("UPDATE SPORTY SET Casti = 2, Doba = 90 WHERE Kod = ?"), {sport});
        den = day(2024, 4, 2);
    }
    // Stores a player together with a HRALI row for the club dated 1 January 2024, which is before
    // den, the date the picker is given. The new code is returned for use in line-ups and goals.
    int hrac(const QString& prijmeni, const QString& jmeno, int klub)
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                            {"KodSport", sport}});
        put(db(), "HRALI", {{"KodTymu", klub}, {"Hrac", kod}, {"Kdy", day(2024, 1, 1)}});
        return kod;
    }
    // The field cas packs two minutes into one number: the high byte is when the player came on,
    // the low byte when he left. A substitute of minute 58 who stays to the end has 58 * 256 + 90
    // = 14938.
    struct Radek { int pozice, hrac, cas, karty, kmin, zaKoho; };
    std::vector<Radek> radky(int zapas, int tym)
    {
        std::vector<Radek> r;
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT Pozice, Hrac, Cas, Karty, KMin, ZaKoho FROM SESTAVY WHERE Zapas = ? AND Tym = ?"
                                " ORDER BY Pozice"));
        q.setParams({zapas, tym});
        q.open();
        for (; !q.eof(); q.next()) {
            // The cards are one stored byte; any other form reads as -1.
            const QVariant k = q.fieldAt(3).value();
            const int karty = k.typeId() == QMetaType::QByteArray && k.toByteArray().size() == 1 ? PackedByte(q.fieldAt(3)) : -1;
            // The mask keeps the two minute bytes and drops any sign extension, so a row whose
            // high byte is 255 can't come out as a negative number.
            r.push_back({q.fieldAt(0).asInt(), q.fieldAt(1).asInt(), q.fieldAt(2).asInt() & 0xFFFF, karty,
                         q.fieldAt(4).asInt(), q.fieldAt(5).asInt()});
        }
        return r;
    }
    // A second of -1 means that just the minute is known, and -2 marks an untimed event, where
    // Pocet holds the number of goals.
    static JedenGol gol(int strelec, int minuta, int sekunda = -1, int jak = 0)
    {
        JedenGol g;
        g.Strelec = strelec;
        g.Minuta = minuta;
        g.Sekunda = sekunda;
        g.Jak = uint8_t(jak);
        return g;
    }
    static QStringList texty(const std::vector<TRadekOsy>& osa)
    {
        QStringList t;
        for (const TRadekOsy& r : osa)
            t << r.Text;
        return t;
    }
    double den = 0;
    // Raised before use, so the first player gets 501. The codes must stay clear of 99999, which a
    // test uses as a player who doesn't exist.
    int posledni = 500;
};

// Stores eleven starters, a separator, three substitutes and one unknown player, then checks the
// rows and the picker's text. The lists t and kody run in parallel, so every line needs its code
// at the same index.
TEST_F(ZapasSestavy, PickerLinesBecomeRowsAndReadBack)
{
    const int zapas = addMatch(season, a, b, den, 2, 1);
    QList<int> kody;
    QStringList t;
    for (int i = 0; i < 11; ++i) {
        kody << hrac(QStringLiteral("Hráč%1").arg(i), QStringLiteral("Jan"), a);
        t << QStringLiteral("Hráč%1, Jan").arg(i);
    }
    t[3] += QStringLiteral(" (ŽK 31.)");
    t[4] += QStringLiteral(" (2 ŽK)");
    t[5] += QStringLiteral(" [7] (ČK 77)");
    // The separator is a line like the others and takes code 0 to keep both lists in step. It uses
    // up position 12 but gets no row, hence 14 rows with positions 1 to 11 and 13 to 15.
    t << MezeraSestavy;
    kody << 0;
    const int s1 = hrac(QStringLiteral("Náhradník"), QStringLiteral("A"), a);
    const int s2 = hrac(QStringLiteral("Náhradník"), QStringLiteral("B"), a);
    const int s3 = hrac(QStringLiteral("Náhradník"), QStringLiteral("C"), a);
    t << QStringLiteral("(58.) Náhradník, A") << QStringLiteral("(<) Náhradník, B") << QStringLiteral("(80.) Náhradník, C");
    kody << s1 << s2 << s3;
    // A line whose player is not in HRACI is skipped.
    t << QStringLiteral("Nikdo, Nikdo");
    kody << 99999;
    THriste poz;
    // The place on the pitch is stored in one number as x * 256 + y, here 120 * 256 + 20 = 30740.
    poz.PridejPozici(kody[0], 0, 120, 20);
    UlozSestavuTymu(db(), zapas, a, season, den, 90, t, kody, poz);

    const std::vector<Radek> r = radky(zapas, a);
    ASSERT_EQ(r.size(), 14u);
    QList<int> pozice;
    for (const Radek& x : r)
        pozice << x.pozice;
    EXPECT_EQ(pozice, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KdeJeXY FROM SESTAVY WHERE Hrac = ?"), {kody[0]}).toInt(), 120 * 256 + 20);
    EXPECT_TRUE(HasYellowCard(r[3].karty));
    EXPECT_EQ(r[3].kmin, 31);
    EXPECT_TRUE(HasTwoYellows(r[4].karty));
    EXPECT_TRUE(HasRedCard(r[5].karty));
    // A red card ends the player's match, so his leaving minute is 77 and not the full 90.
    EXPECT_EQ(LowByte(r[5].cas), 77);
    // The mark [7] is held as 14, twice the written figure.
    EXPECT_EQ(PlayerMarkValue(r[5].karty), 14);
    // The substitute of minute 58 replaced the last starter, who left in 58.
    EXPECT_EQ(HighByte(r[11].cas), 58);
    // A substitute takes the place of the player on the line before him, looking past the
    // separator: row 11 replaces starter kody[10], row 12 replaces s1, and the third substitute
    // replaces the second.
    EXPECT_EQ(r[11].zaKoho, kody[10]);
    EXPECT_EQ(LowByte(r[10].cas), 58);
    // An unknown minute: 255, and the replaced player keeps the match length.
    EXPECT_EQ(HighByte(r[12].cas), 255);
    EXPECT_EQ(LowByte(r[11].cas), 90);
    EXPECT_EQ(r[12].zaKoho, s1);
    EXPECT_EQ(LowByte(r[12].cas), 80);   // replaced by the third substitute
    EXPECT_EQ(LowByte(r[1].cas), 90);

    // Reading back into the picker shows the separator and the same texts.
    TSeznamHracu w;
    w.KodTymu = a;
    w.JeDatum = den;
    w.NactiHrace(a);
    w.NactiSestavu(zapas, false);
    // Fourteen stored rows plus the separator, which the picker puts back at the gap in the
    // positions.
    EXPECT_EQ(w.VybrHraci->count(), 15);
    EXPECT_EQ(w.VybrHraci->item(11)->text(), MezeraSestavy);
    EXPECT_EQ(w.VybrHraci->item(12)->text(), QStringLiteral("(58.) Náhradník, A"));
    EXPECT_EQ(w.VybrHraci->item(13)->text(), QStringLiteral("(<) Náhradník, B"));
    EXPECT_EQ(w.VybrHraci->item(5)->text(), QStringLiteral("Hráč5, Jan [7] (ČK 77)"));
    EXPECT_EQ(w.VybrHraci->item(3)->text(), QStringLiteral("Hráč3, Jan (ŽK 31.)"));
    ASSERT_NE(w.PozHriste.VratPozici(kody[0]), nullptr);
}

// Covers the memo's special cases: a card, a player without a first name, a mark, and both marks
// for an unknown minute.
TEST_F(ZapasSestavy, MemoLineOfATeam)
{
    const int zapas = addMatch(season, a, b, den, 1, 0);
    const int adam = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int broz = hrac(QStringLiteral("Brož"), QString(), a);
    const int cech = hrac(QStringLiteral("Čech"), QStringLiteral("Karel"), a);
    const int dvorak = hrac(QStringLiteral("Dvořák"), QStringLiteral("Ota"), a);
    UlozSestavuTymu(db(), zapas, a, season, den, 90,
                    {QStringLiteral("Adam, Jan (ŽK 12.)"), QStringLiteral("Brož, "), MezeraSestavy,
                     QStringLiteral("(60.) Čech, Karel [8]"), QStringLiteral("(<) Dvořák, Ota")},
                    {adam, broz, 0, cech, dvorak}, THriste());
    // Sets just the low byte to 255 and keeps the high one, so Adam left at an unknown minute. The
    // memo shows that as (>), the counterpart of (<) for coming on.
    db().exec(QStringLiteral("UPDATE SESTAVY SET Cas = (Cas & -256) | 255 WHERE Hrac = ?"), {adam});
    EXPECT_EQ(TextSestavyTymu(db(), zapas, a, QStringLiteral("Alfa")),
              QStringLiteral("Alfa: J. Adam (ŽK 12.) (>), Brož – (60. K. Čech [8]), (< O. Dvořák)."));
    // A team without rows gives an empty text; the word for a missing line-up is seen only in the
    // window's memo.
    EXPECT_EQ(TextSestavyTymu(db(), zapas, b, QStringLiteral("Beta")), QString());
}

// Four goals and two period headings make six rows. A goal row carries the score so far, while a
// heading counts the goals of its own period.
TEST_F(ZapasSestavy, TimelineWithRunningScoreAndPeriods)
{
    TGolyZapasu g;
    g.add(0, gol(-2, 5));
    g.add(0, gol(-2, 40));
    g.add(1, gol(-2, 50));
    g.add(0, gol(-2, 70));
    const QStringList t = texty(CasovaOsa(g, sport, 2, 90, false));
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[0], QStringLiteral("  1. poločas 2:0"));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("^1:0^/5. /"))) << t[1].toStdString();
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("^2:0^/40. /")));
    // The second half had one goal on each side, at 50 and 70, so its heading says 1:1 although
    // the match stands at 3:1.
    EXPECT_EQ(t[3], QStringLiteral("  2. poločas 1:1"));
    EXPECT_TRUE(t[4].startsWith(QStringLiteral("^2:1^/50. /")));
    EXPECT_TRUE(t[5].startsWith(QStringLiteral("^3:1^/70. /")));
    const std::vector<TRadekOsy> osa = CasovaOsa(g, sport, 2, 90, false);
    EXPECT_EQ(osa[0].Objekt, 5);
    // Row 4 is the third event in time, number 2 counted from 0, because headings are left out of
    // the count.
    EXPECT_EQ(osa[4].Objekt, 2);

    // A missed penalty: an empty score field, the running score goes on.
    TGolyZapasu p;
    p.add(0, gol(-2, 12, 30, 6));
    p.add(0, gol(-2, 88));
    const QStringList tp = texty(CasovaOsa(p, sport, 2, 90, false));
    ASSERT_EQ(tp.size(), 4);
    EXPECT_TRUE(tp[1].startsWith(QStringLiteral("^     ^   /12:30 /")));
    EXPECT_EQ(tp[2], QStringLiteral("  2. poločas 1:0"));
    EXPECT_TRUE(tp[3].startsWith(QStringLiteral("^1:0^")));
    EXPECT_EQ(tp[0], QStringLiteral("  1. poločas 0:0"));

    // Without periods nothing is shown; an untimed event for 3 goals counts 3.
    EXPECT_TRUE(CasovaOsa(g, sport, 0, 90, false).empty());
    TGolyZapasu u3;
    // Minute 0 with second -2 makes the event untimed. It comes first in the timeline, shows 3x in
    // place of a minute and moves the score from 0:0 to 3:0 at once.
    JedenGol tri = gol(-2, 0, -2);
    tri.Pocet = 3;
    u3.add(0, tri);
    const std::vector<TRadekOsy> o3 = CasovaOsa(u3, sport, 2, 90, false);
    ASSERT_EQ(o3.size(), 3u);
    EXPECT_TRUE(o3[0].Text.startsWith(QStringLiteral("^3:0^/3x /")));
    EXPECT_EQ(o3[0].Objekt, 999);
}

// Runs the window from stored goals to a line-up entered in the picker. Each expectModal stands
// before the trigger that opens the dialog, because trigger() returns only after the dialog has
// closed.
TEST_F(ZapasSestavy, EntryWindowStoresTheLineUpAndShowsTimelineAndMemo)
{
    const int zapas = addMatch(season, a, b, den, 2, 0, 1);
    const int adam = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int broz = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    // A goal's time is stored as minute * 61 + second + 1, so 10 * 61 + 1 = 611 is minute 10,
    // second 0.
    put(db(), "Goly", {{"Zapas", zapas}, {"Cas", 10 * 61 + 1}, {"Tym", a}, {"Strelec", adam}, {"Soutez", season},
                       {"Datum", den}});
    put(db(), "Goly", {{"Zapas", zapas}, {"Cas", 80 * 61 + 1}, {"Tym", a}, {"Strelec", broz}, {"Soutez", season},
                       {"Datum", den}});
    RegisterSeznamHracu();
    setSeason("CoZadat", 2 | 4);   // scorers and line-ups recorded
    DialogResponder dialogs;
    TFormZadaniZap& w = otevriOkno();
    w.ZobrazZapas();
    ASSERT_EQ(w.StrelciVse->count(), 4);
    EXPECT_EQ(w.StrelciVse->item(0)->text(), QStringLiteral("  1. poločas 1:0"));
    EXPECT_EQ(w.PocetDStrelcu(), 2);
    EXPECT_EQ(w.PocetHStrelcu(), 0);
    EXPECT_EQ(w.Sestava->toPlainText(), QStringLiteral("Alfa:  nezadáno\nBeta:  nezadáno"));

    dialogs.expectModal([&](QWidget* okno) {
        auto* v = dynamic_cast<TSeznamHracu*>(okno);
        EXPECT_EQ(v->Caption(), QStringLiteral("Sestava týmu Alfa"));
        EXPECT_EQ(v->DostHraci->count(), 2);
        v->PretahniDoSestavy(0, -1);
        v->BMezeraClick();
        // Index 0 again: Adam has left the list of available players, so Brož is now first. He is
        // added after the separator and then gets minute 70.
        v->PretahniDoSestavy(0, -1);
        v->Minuta->setValue(70);
        v->BMinClick();
        v->BOK->click();
        return 0;
    });
    w.PopupSestava->actions().at(0)->trigger();
    const std::vector<Radek> r = radky(zapas, a);
    ASSERT_EQ(r.size(), 2u);
    // Adam has position 1 and the separator takes 2, which leaves 3 for the substitute.
    EXPECT_EQ(r[1].pozice, 3);
    EXPECT_EQ(HighByte(r[1].cas), 70);
    EXPECT_EQ(LowByte(r[0].cas), 70);
    EXPECT_EQ(w.Sestava->toPlainText(), QStringLiteral("Alfa: J. Adam – (70. P. Brož).\nBeta:  nezadáno"));

    // Cancelling leaves the stored line-up.
    dialogs.expectModal([&](QWidget* okno) {
        auto* v = dynamic_cast<TSeznamHracu*>(okno);
        EXPECT_EQ(v->VybrHraci->count(), 3);
        v->BSmazat->setEnabled(true);
        v->BCancel->click();
        return 0;
    });
    w.PopupSestava->actions().at(0)->trigger();
    EXPECT_EQ(radky(zapas, a).size(), 2u);
    w.resize(900, 600);
    w.MStrelci->setChecked(true);
    w.MSestavy->setChecked(true);
    w.NastavPanely();
    w.ZobrazZapas();
    w.grab().save(TestPicture(QStringLiteral("zapas-sestavy.png")));
    // The picker was registered by this test through free functions, so the test also removes the
    // form and its factory.
    delete ExistingForm(SeznamHracuFormNumber);
    RegisterFormFactory(SeznamHracuFormNumber, {});
}

// Ten long names don't fit side by side on a picture 256 pixels wide, so neighbours are set at two
// heights 14 apart: players 10 and 12 share one, player 11 has the other.
TEST_F(ZapasSestavy, PlacingALineUpStaggersAWideRow)
{
    QLabel obr;
    QPixmap p(256, 256);
    p.fill(Qt::darkGreen);
    obr.setPixmap(p);
    QStringList t{QStringLiteral("Brankář, A"), MezeraSestavy};
    QList<int> k{1, 0};
    for (int i = 0; i < 10; ++i) {
        t << QStringLiteral("Velmidlouhéjméno%1, B").arg(i);
        k << 10 + i;
    }
    // A line with a minute of coming on is a substitute, and he is given no place on the pitch.
    t << QStringLiteral("(60.) Náhradník, C");
    k << 50;
    THriste h;
    RozhodHrace(h, &obr, t, k, true, true, false, sport);
    ASSERT_NE(h.VratPozici(1), nullptr);
    EXPECT_EQ(h.VratPozici(1)->y, 249);
    EXPECT_EQ(h.VratPozici(50), nullptr);
    const int y1 = h.VratPozici(10)->y, y2 = h.VratPozici(11)->y;
    EXPECT_EQ(y2 - y1, 14);
    EXPECT_EQ(h.VratPozici(12)->y, y1);
}

}  // namespace
