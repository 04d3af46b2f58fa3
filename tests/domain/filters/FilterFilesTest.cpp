// Filter files: the reader's order, defaults and limits, the writer, and what loading fires.
#include "domain/filters/FilterFiles.h"
#include "platform/text/Text.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, which QTemporaryDir removes with the fixture, so files
// written by one test cannot reach another.
class FilterFileRW : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name = "f.flt") const { return dir.filePath(QLatin1String(name)); }
    // The file is opened without text mode, so line ends and encoding reach the disk exactly as
    // given. It is closed when f goes out of scope, before a reader opens it. A failed ASSERT
    // leaves only this helper, not the calling test.
    void write(const QByteArray& bytes, const char* name = "f.flt") const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Starts from a new model each time, so the result depends only on the file and the reader's
    // defaults. The check is EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    TFilterModel load(const QByteArray& bytes)
    {
        write(bytes);
        TFilterModel m;
        const TNacteniFiltru r = NactiFiltr(path(), m);
        EXPECT_TRUE(r.Precten);
        return m;
    }
};

}  // namespace

// Checks the link in both directions: a key without a control could not be loaded anywhere, and a
// control without a key would be lost on saving.
TEST(FilterFileKeys, EveryControlHasItsKey)
{
    for (const TFilterKey& k : TFilterModel::FileKeys())
        ASSERT_NE(k.control, nullptr) << qPrintable(k.section + u'/' + k.key);
    for (const TFilterControl& c : TFilterModel::Controls())
        EXPECT_NE(TFilterModel::FileKey(QLatin1String(c.name)), nullptr) << c.name;
}

// With no keys present, each value comes from the reader's own default, which need not equal the
// state of a new model.
TEST_F(FilterFileRW, AnEmptyFileLoadsTheDefaults)
{
    // The separator is shared state, and real values are kept as text, so it must be a comma
    // before "1,5" and the like are compared.
    ztext::setDecimalSeparator(QLatin1Char(','));
    const TFilterModel m = load("");
    EXPECT_EQ(m.PGDDCKolik, 60);
    EXPECT_EQ(m.KdyGolyDo, 20);
    EXPECT_EQ(m.CastKdy, 1);
    EXPECT_TRUE(m.TenisDvouhry && m.TenisMuzi && m.TenisZeny && m.CBAntuka && m.CBHala && m.CBTvrdy && m.CBTrava);
    EXPECT_FALSE(m.TenisCtyrhry);
    EXPECT_TRUE(m.SVyslMinula);
    EXPECT_FALSE(m.SVyslLetosni);
    EXPECT_TRUE(m.RozdUmist);
    EXPECT_TRUE(m.NapricSoutezemi);
    EXPECT_EQ(m.ZaKolikDnu, 100);
    EXPECT_EQ(m.VahaPlus, 1);
    EXPECT_EQ(m.VahaMinus, -1);
    EXPECT_EQ(m.FavKurs, QStringLiteral("1,5"));
    EXPECT_EQ(m.OutKurs, QStringLiteral("3,5"));
    EXPECT_EQ(m.KurzOd2, QStringLiteral("1"));
    EXPECT_EQ(m.KurzDo1, QStringLiteral("1,8"));
    EXPECT_EQ(m.PrognozaDo, 999);  // the default 1000 limited to the box
    EXPECT_EQ(m.GDCKolik, QStringLiteral("2,5"));
    EXPECT_EQ(m.GDCJak, 0);  // ">=" although a new editor shows "<"
    EXPECT_EQ(m.HHosMinZapasKde, 1);
}

TEST_F(FilterFileRW, KeysAreReadInTheFilesOrderWithTheirEncodings)
{
    ztext::setDecimalSeparator(QLatin1Char(','));
    // Two keys feed ZaKolikDnu and the later one decides even when it is missing: its default 100
    // replaces the 45 just read.
    EXPECT_EQ(load("[Celkem]\r\nZaKolikDnu=45\r\n").ZaKolikDnu, 100);  // [Jak] Dnu comes later
    // Section and key names match regardless of case.
    EXPECT_EQ(load("[jak]\r\nDNU=45\r\n").ZaKolikDnu, 45);
    EXPECT_EQ(load("[Celkem]\r\nZaKolikDnu=30\r\n[Jak]\r\nDnu=60\r\n").ZaKolikDnu, 60);

    // Real values are stored as whole numbers, scaled by 10 or by 100 depending on the key:
    // GDCKolik=27 becomes 2,7 and Do=245 becomes 2,45. The stray line that is no key must not stop
    // the reading, which the Tymy key after it proves. Bare line feeds are accepted too.
    const TFilterModel m = load("[Goly]\nOGHVKolik=35\nGDCKolik=27\n[Kurz1]\nDo=245\n[FO]\nFKurs=175\n"
                                "[Rozdil]\nUspKolik=-20000\n[Domaci]\nPosledniCo=9\nPosledniN=abc\n"
                                "[Proti]\nKdy=31.2.2020\nnot an ini line\n[Filtry]\nTymy=Ligy.tym\n");
    EXPECT_EQ(m.OGHVKOLIK, QStringLiteral("3,5"));
    EXPECT_EQ(m.GDCKolik, QStringLiteral("2,7"));
    EXPECT_EQ(m.KurzDo1, QStringLiteral("2,45"));
    EXPECT_EQ(m.FavKurs, QStringLiteral("1,75"));
    // -20000 is out of range and is pulled to the lower limit instead of being replaced by the
    // default.
    EXPECT_EQ(m.RozdUspKolik, -9999);
    EXPECT_EQ(m.DomPoslCo, -1);    // outside the list: no choice
    EXPECT_EQ(m.DomPoslKolik, 4);  // no number: the default
    EXPECT_EQ(m.ProtiKdy, 0.0);    // an invalid date keeps the picker
    EXPECT_EQ(m.TXTTym, QStringLiteral("Ligy.tym"));
    // The leap day is accepted, so the refusal above comes from the date itself and not from the
    // format.
    EXPECT_EQ(load("[Proti]\nKdy=29.2.2020\n").ProtiKdy, ztext::encodeDate(2020, 2, 29));
}

// Some missing keys fall back to what the model held before loading, others to a fixed default.
// The values set here differ from a new model's, so that resetting them would show.
TEST_F(FilterFileRW, CurrentKeysKeepTheStateBeforeLoading)
{
    write("[Posl]\nDomaciC=1\n");
    TFilterModel m;
    m.StejnyPovrch = true;
    m.ProtiKolikMesicu = 7;
    m.VyslCANebo = 1;
    m.SetRadio(u"ProtiMesicu", true);
    NactiFiltr(path(), m);
    EXPECT_TRUE(m.StejnyPovrch);
    EXPECT_EQ(m.ProtiKolikMesicu, 7);
    EXPECT_EQ(m.VyslCANebo, 1);
    EXPECT_TRUE(m.ProtiMesicu);
    EXPECT_FALSE(m.ProtiOdKdy);
    EXPECT_EQ(m.HHosMinZapasKde, 1);  // a missing key with a default
    EXPECT_TRUE(m.DCPoslZ);
}

// Choosing a button clears the others of its group, while a 0 clears that button alone and picks
// no substitute. In the second case SezLetosni=1 is undone because the missing SezMinula defaults
// to chosen and is read later; in the last case nothing stays chosen.
TEST_F(FilterFileRW, RadioButtonsChooseOrClearOnlyThemselves)
{
    struct Case {
        const char* file;
        bool letosni, letosniMinula, minula;
    };
    for (const Case& c : {Case{"[VS]\nSezLetosni=1\nSezMinula=0\n", true, false, false},
                          Case{"[VS]\nSezLetosni=1\n", false, false, true},  // SezMinula's default is read last
                          Case{"[VS]\nSezLetosniMinula=1\nSezMinula=0\n", false, true, false},
                          Case{"[VS]\nSezMinula=0\n", false, false, false}}) {
        SCOPED_TRACE(c.file);
        const TFilterModel m = load(c.file);
        EXPECT_EQ(m.SVyslLetosni, c.letosni);
        EXPECT_EQ(m.SVyslLetosniMinula, c.letosniMinula);
        EXPECT_EQ(m.SVyslMinula, c.minula);
    }
}

// Fills every control with a random value from its permitted range, saves, loads into a second
// model and compares all controls. Values outside the limits would be changed by loading and could
// not compare equal.
TEST_F(FilterFileRW, WrittenAndReadBackGivesTheSameModel)
{
    ztext::setDecimalSeparator(QLatin1Char(','));
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    QRandomGenerator rnd(75);
    for (int round = 0; round < 5; ++round) {
        TFilterModel a;
        for (const TFilterControl& c : TFilterModel::Controls()) {
            const QString n = QLatin1String(c.name);
            switch (c.kind) {
            case TFilterKind::Box:
                a.SetValue(n, rnd.bounded(2) == 1);
                break;
            case TFilterKind::Radio:
                // Buttons are only ever switched on, so a group ends with the last one drawn, or
                // with none.
                if (rnd.bounded(2) == 1)
                    a.SetRadio(n, true);
                break;
            case TFilterKind::Spin:
                // The upper bound of bounded() is exclusive; the + 1 makes c.max reachable.
                a.SetValue(n, c.min + int(rnd.bounded(c.max - c.min + 1)));
                break;
            case TFilterKind::Combo:
                a.SetValue(n, int(rnd.bounded(TFilterModel::Items(n).size())));
                break;
            case TFilterKind::Real: {
                // The value must survive as a whole number in the file: two decimals for the K100
                // codec, one for the rest. Its text must also look the way the reader writes it,
                // because the comparison below is between texts.
                const bool odds = TFilterModel::FileKey(n)->codec == TFilterCodec::K100;
                const double v = odds ? rnd.bounded(100, 5000) / 100.0 : rnd.bounded(0, 9990) / 10.0;
                a.SetValue(n, odds ? ztext::floatToStr(v) : ztext::formatFloat(QStringLiteral("0.0"), v));
                break;
            }
            case TFilterKind::Label:
                a.SetValue(n, QStringLiteral("Týmy %1.tym").arg(round));
                break;
            case TFilterKind::Date:
                a.SetValue(n, ztext::encodeDate(2020, 1 + round, 10 + round));
                break;
            }
        }
        if (a.TenisVynechat && a.TenisJen)  // loading leaves only "Tylko tenis" of the two
            a.TenisVynechat = false;
        QString chyba;
        ASSERT_TRUE(UlozFiltr(path(), a, &chyba)) << qPrintable(chyba);
        TFilterModel b;
        // Starting from the opposite value makes an unwritten key visible: loading would keep b's
        // own state and the comparison would fail.
        b.StejnyPovrch = !a.StejnyPovrch;  // "current" keys are written too
        NactiFiltr(path(), b);
        for (const TFilterControl& c : TFilterModel::Controls())
            EXPECT_EQ(b.Value(QLatin1String(c.name)), a.Value(QLatin1String(c.name))) << c.name << " round " << round;
    }
    // The file is the one from the last round, number 4, hence "Týmy 4.tym" and the date 14.5.2020
    // below.
    const QByteArray bytes = readAll(path());
    EXPECT_TRUE(bytes.contains("\r\n"));
    EXPECT_FALSE(bytes.contains("\r\r"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains(ztext::toCp1250(QStringLiteral("Tymy=Týmy 4.tym"))));
    EXPECT_EQ(bytes.count("ZaKolikDnu="), 1);
    EXPECT_TRUE(bytes.contains("[Jak]\r\nDnu="));
    EXPECT_TRUE(bytes.contains("Kdy=14.5.2020"));
}

// Exact halves go to the even neighbour when scaled: 2,25 gives 22.5 and is written as 22, 1,125
// gives 112.5 and 112, but 1,135 gives 113.5 and 114. Rounding halves up would write 23 and 113
// for the first two.
TEST_F(FilterFileRW, DecimalValuesRoundHalfToEven)
{
    TFilterModel a;
    a.GDCKolik = QStringLiteral("2,25");
    a.KurzOd = QStringLiteral("1,125");
    a.KurzDo = QStringLiteral("1,135");
    ASSERT_TRUE(UlozFiltr(path(), a));
    const QByteArray bytes = readAll(path());
    EXPECT_TRUE(bytes.contains("GDCKolik=22\r\n"));
    EXPECT_TRUE(bytes.contains("[Kurz]\r\nJeK=0\r\nJaky=-1\r\nOd=112\r\nDo=114\r\n"));
}

// The same text is stored once as the literal's own bytes and once converted to Windows-1250. The
// reader is told nothing about the encoding and has to recognise it from the content.
TEST_F(FilterFileRW, AUtf8FileReadsAsTheSameFileInWindows1250)
{
    write("[Filtry]\r\nTymy=Žluté týmy.tym\r\n");
    write(ztext::toCp1250(QStringLiteral("[Filtry]\r\nTymy=Žluté týmy.tym\r\n")), "b.flt");
    TFilterModel a, b;
    NactiFiltr(path(), a);
    NactiFiltr(path("b.flt"), b);
    EXPECT_EQ(a.TXTTym, QStringLiteral("Žluté týmy.tym"));
    EXPECT_EQ(b.TXTTym, a.TXTTym);
}

// Handlers are reported only for values that loading really changed. The first load switches VS on
// and runs its handler, which raises the flags; the second finds the same value and must run
// nothing.
TEST_F(FilterFileRW, LoadingReportsTheHandlersThatChangesRan)
{
    write("[VS]\nVS=1\n");
    TFilterModel m;
    TNacteniFiltru r = NactiFiltr(path(), m);
    EXPECT_TRUE(r.Spustil(TFilterHandler::SoutezVysledkyClick));
    EXPECT_TRUE(m.ZnovuTipovat);
    EXPECT_TRUE(m.ZmenitSouteze);
    EXPECT_FALSE(m.ZmenaHodnot);
    EXPECT_TRUE(m.Marked(u"StrSouteze"));
    // Cleared by hand, so that a flag raised by the second load would show.
    m.ZnovuTipovat = m.ZmenitSouteze = false;
    r = NactiFiltr(path(), m);
    EXPECT_TRUE(r.Obsluhy.isEmpty());
    EXPECT_FALSE(m.ZnovuTipovat);
    EXPECT_FALSE(m.ZmenitSouteze);
}

TEST_F(FilterFileRW, BadFilesAndTeamListsGiveAMessage)
{
    // The team list name carries a folder path. It is refused with a message and the old name is
    // emptied, yet the remaining keys are still loaded, as JsouTymy shows.
    write("[Filtry]\nTymy=../jine/Ligy.tym\nJsouTymy=1\n");
    TFilterModel m;
    m.TXTTym = QStringLiteral("Stary.tym");
    TNacteniFiltru r = NactiFiltr(path(), m);
    EXPECT_TRUE(m.JsouTymy);
    EXPECT_EQ(m.TXTTym, QString());
    ASSERT_EQ(r.Zpravy.size(), 1);
    EXPECT_TRUE(r.Zpravy[0].contains(QStringLiteral("../jine/Ligy.tym")));

    // A folder in place of the file cannot be read: the model stays as it was.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("slozka.flt")));
    // 33 differs from the default 100, so a failed read that reset the model would be noticed.
    m.ZaKolikDnu = 33;
    r = NactiFiltr(path("slozka.flt"), m);
    EXPECT_FALSE(r.Precten);
    ASSERT_EQ(r.Zpravy.size(), 1);
    EXPECT_TRUE(r.Zpravy[0].contains(QStringLiteral("slozka.flt")));
    EXPECT_EQ(m.ZaKolikDnu, 33);
    EXPECT_TRUE(m.JsouTymy);

    // A missing file loads the defaults without a word.
    r = NactiFiltr(path("chybi.flt"), m);
    // A missing file counts as read, unlike the unreadable one above, so Precten alone does not
    // tell a caller that the file exists. The earlier 33 and JsouTymy are replaced by defaults.
    EXPECT_TRUE(r.Precten);
    EXPECT_TRUE(r.Zpravy.isEmpty());
    EXPECT_EQ(m.ZaKolikDnu, 100);
    EXPECT_FALSE(m.JsouTymy);
}
