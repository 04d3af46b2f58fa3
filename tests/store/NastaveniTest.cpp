/*
 * Checks how the program's settings travel between an INI file and the session's records. A test
 * typically writes a small INI file into a temporary folder, calls NactiNastaveni, which fills the
 * settings, the colour records and the start-up state, and then looks at those fields or at what
 * UlozNastaveni wrote back. A read has to come before a save, because a save is refused while
 * SettingsLoaded is false. The session and the decimal separator are shared by the whole process,
 * so the fixture resets them for each test. The last two tests walk the key table itself, so rows
 * added there are picked up without new test code.
 */
#include "store/Session.h"
#include "store/Nastaveni.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {

// Defaults that depend on the date are computed from this moment, for example the years 2023 and
// 2025 around it.
const QDateTime FixedNow(QDate(2024, 3, 15), QTime(10, 30, 0));

class NastaveniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Zondal9.INI"));
        Ses().Settings = TNastaveni{};
        Ses().Colours = TBarvy{};
        Ses().ResultColours = TBarvyVysledku{};
        stav = TStavUvodu{};
        // Back to the state before any read, so that a test which saves must load first, as the
        // program does.
        Ses().SettingsLoaded = false;
        // A load can change the separator for the whole process. It is set before each test and
        // again in TearDown so that a test using a full stop does not alter how later tests parse
        // numbers.
        ztext::setDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override { ztext::setDecimalSeparator(QLatin1Char(',')); }

    void writeFile(const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString value(const char* section, const char* key)
    {
        return IniFile(path).readString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<none>"));
    }

    // Holds the clock at FixedNow while the fixture lives, which makes exact comparisons with
    // Today() and Now() possible.
    ztext::FixedClock clock{FixedNow};
    QTemporaryDir dir;
    QString path;
    TStavUvodu stav;
};

TEST_F(NastaveniTest, EmptyFileGivesDefaultsWithLoadRules)
{
    writeFile("");
    // The returned text is a warning, so an empty one means that the load had nothing to report.
    EXPECT_TRUE(NactiNastaveni(Ses(), path, stav).isEmpty());
    EXPECT_TRUE(Ses().SettingsLoaded);
    const TNastaveni& s = Ses().Settings;
    const double today = Today();

    EXPECT_EQ(s.AktZjistovani, 1);
    EXPECT_EQ(s.AktZkracena, 7);
    EXPECT_EQ(s.AktDenni, 7);
    EXPECT_EQ(s.AktRozlosovani, 7);
    EXPECT_EQ(s.AktNVerze, 7);
    EXPECT_EQ(s.AktMesicni, 0);
    EXPECT_FALSE(s.MaximalizovatOmezene);
    EXPECT_FALSE(s.BarvyZondal);
    EXPECT_FALSE(s.VybSud);
    EXPECT_TRUE(s.JsouVlajky);
    EXPECT_TRUE(s.AktKursIUOd);
    EXPECT_TRUE(s.Neupozornovat);
    EXPECT_TRUE(s.KontrolovatPOznamky);
    EXPECT_TRUE(s.UvolnitOkna);
    EXPECT_TRUE(s.TabTipovat);
    EXPECT_TRUE(s.DalsiZ);
    EXPECT_FALSE(s.Akt1Kurs);
    EXPECT_FALSE(s.AktPrvniAPosledniKurs);
    EXPECT_EQ(s.MaxRozdilData, 30);
    EXPECT_EQ(s.NemenDnu, 3);
    EXPECT_EQ(Ses().Choice.TipTemplate, 1);
    EXPECT_EQ(Ses().AsOfDate, today);
    EXPECT_FALSE(Ses().AsOfDateMode);
    // No counter is stored yet, so this start counts as 0 + 1.
    EXPECT_EQ(stav.Spusteni, 1);
    // With no marker in the file the previous run is taken as properly ended, so a first start is
    // not reported as a crash.
    EXPECT_TRUE(stav.MinuleUkoncen);

    // A sample of plain defaults, one per kind of row.
    EXPECT_EQ(s.SirkaPZobrazeni, 286);
    EXPECT_EQ(s.UpgX, 39942);
    EXPECT_EQ(s.MinutWEB, -1);
    EXPECT_DOUBLE_EQ(s.TipyKrokKursu, 0.10);
    EXPECT_DOUBLE_EQ(s.SpecKoefRychly, 0.66);
    EXPECT_DOUBLE_EQ(s.SpecKoefAntuka, 1.33);
    // This default moves with the clock: a year of 365 days back from today.
    EXPECT_EQ(s.DatSerie, today - 365);
    EXPECT_EQ(s.KdyIndexy, Now());
    EXPECT_EQ(s.KdyTabulky, 0);
    EXPECT_EQ(s.FData, QStringLiteral("d.m."));
    EXPECT_EQ(s.UvodSport, QStringLiteral("Fotbal"));
    EXPECT_EQ(s.URL, QString::fromUtf8(UpdateServiceAddress));
    EXPECT_TRUE(s.PoAktTab);  // no MinVerze yet
    EXPECT_EQ(s.FontTabulky.Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(s.FontTabulky.Size, 8);
    EXPECT_EQ(s.FontNormal.Name, QStringLiteral("Arial CE"));
    EXPECT_FALSE(s.FontNormal.Bold);
    EXPECT_TRUE(s.FontHlavicky.Bold);
    EXPECT_DOUBLE_EQ(s.OkrajX, 1.0);
    EXPECT_DOUBLE_EQ(s.Mezera, 0.0);
    EXPECT_DOUBLE_EQ(s.SIRDatum, 1.4);
    EXPECT_DOUBLE_EQ(s.SirSestava, 18.0);
    EXPECT_EQ(s.ZarovnaniStranky, 1);
    EXPECT_EQ(s.TiskSoubor, QStringLiteral("standard.tsk"));
    // The range of years runs from one before the current year to one after it.
    EXPECT_EQ(stav.INIOdRoku, 2023);
    EXPECT_EQ(stav.INIDoRoku, 2025);
    EXPECT_EQ(stav.SoutSez, 2003);
    EXPECT_EQ(stav.Sout, 0);
    EXPECT_EQ(Ses().Colours.Gradient2, RGB(221, 233, 247));
    EXPECT_EQ(Ses().Colours.VTP, clWindow);
    EXPECT_EQ(Ses().Colours.Pavouk, clBtnFace);
    EXPECT_EQ(Ses().Colours.PozadiTabulky, clWindow);
    EXPECT_TRUE(Ses().Colours.ZobrazitBarvy);
    EXPECT_EQ(Ses().ResultColours.StylRV, 6);
    EXPECT_EQ(Ses().ResultColours.PozPV, RGB(128, 128, 128));
    EXPECT_EQ(ztext::decimalSeparator(), QLatin1Char(','));
}

TEST_F(NastaveniTest, LoadTimeRulesAndClamps)
{
    // One key with its stored text and the check to run after the load. The rules differ by key. A
    // table font size of 7 or 20 falls back to the default 8, while a width of 500 is cut to the
    // limit 400 and -5 passes. Some keys, such as the one for the draw with "2", give their fixed
    // value whatever the file says. Scaled keys are divided after reading: "25" becomes 0.25 and
    // "31" becomes 3.1.
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        std::function<void()> check;
    };
    // The checks look through this reference, which is bound before any load. That works because a
    // load fills the session's record in place.
    const TNastaveni& s = Ses().Settings;
    const Case cases[] = {
        {"Obecne", "Font tabulek - velikost", "20", [&] { EXPECT_EQ(s.FontTabulky.Size, 8); }},
        {"Obecne", "Font tabulek - velikost", "7", [&] { EXPECT_EQ(s.FontTabulky.Size, 8); }},
        {"Obecne", "Font tabulek - velikost", "15", [&] { EXPECT_EQ(s.FontTabulky.Size, 15); }},
        {"Tisk", "Normal - velikost", "16", [&] { EXPECT_EQ(s.FontNormal.Size, 8); }},
        {"Tisk", "Hlavicky - velikost", "16", [&] { EXPECT_EQ(s.FontHlavicky.Size, 16); }},
        {"Tisk", "Hlavicky - velikost", "19", [&] { EXPECT_EQ(s.FontHlavicky.Size, 8); }},
        {"Zondal", "SirkaPZobrazeni", "500", [&] { EXPECT_EQ(s.SirkaPZobrazeni, 400); }},
        {"Zondal", "SirkaPZobrazeni", "400", [&] { EXPECT_EQ(s.SirkaPZobrazeni, 400); }},
        {"Zondal", "SirkaPZobrazeni", "-5", [&] { EXPECT_EQ(s.SirkaPZobrazeni, -5); }},
        {"Zondal", "RezimAkt", "102", [&] { EXPECT_EQ(s.RezimAkt, 103); }},
        {"Zondal", "RezimAkt", "101", [&] { EXPECT_EQ(s.RezimAkt, 101); }},
        {"Zondal", "SablonaTipu", "0", [&] { EXPECT_EQ(Ses().Choice.TipTemplate, 1); }},
        {"Zondal", "SablonaTipu", "4", [&] { EXPECT_EQ(Ses().Choice.TipTemplate, 4); }},
        {"Zondal", "TipyKrokKursu", "25", [&] { EXPECT_DOUBLE_EQ(s.TipyKrokKursu, 0.25); }},
        {"Zondal", "Oken", "4", [&] { EXPECT_EQ(stav.Spusteni, 5); }},
        {"Zondal", "Oken", "abc", [&] { EXPECT_EQ(stav.Spusteni, 1); }},
        {"Tisk", "Sirka - datum", "0", [&] { EXPECT_DOUBLE_EQ(s.SIRDatum, 1.4); }},
        {"Tisk", "Sirka - sestava", "0", [&] { EXPECT_DOUBLE_EQ(s.SirSestava, 18.0); }},
        {"Tisk", "Sirka - tym", "31", [&] { EXPECT_DOUBLE_EQ(s.SIRTym, 3.1); }},
        {"Tisk", "Okraj X", "0", [&] { EXPECT_DOUBLE_EQ(s.OkrajX, 0.0); }},
        {"Pavouk", "Vyska", "5", [&] { EXPECT_EQ(s.PavoukVyska, 12); }},
        {"Pavouk", "Vyska", "13", [&] { EXPECT_EQ(s.PavoukVyska, 13); }},
        {"Zondal", "FData", "dd.mm.yyyy", [&] { EXPECT_EQ(s.FData, QStringLiteral("dd.mm.")); }},
        {"Zondal", "FData", "d.m.yyy", [&] { EXPECT_EQ(s.FData, QStringLiteral("d.m.y")); }},
        {"Aktualizace", "Zjistovani", "5", [&] { EXPECT_EQ(s.AktZjistovani, 1); }},
        {"Aktualizace", "Rozlosovani", "2", [&] { EXPECT_EQ(s.AktRozlosovani, 7); }},
        {"Aktualizace", "HodinaDen", "3", [&] { EXPECT_EQ(s.AktHodinaDen, 3); }},
        {"Zondal", "VybSud", "1", [&] { EXPECT_FALSE(s.VybSud); }},
        // The user's "Nie pokazywać podliczenia tabelek" is read as stored.
        {"Zondal", "Neupozornovat", "0", [&] { EXPECT_FALSE(s.Neupozornovat); }},
        {"Zondal", "Neupozornovat", "1", [&] { EXPECT_TRUE(s.Neupozornovat); }},
        {"Uvod", "Vlajky", "0", [&] { EXPECT_TRUE(s.JsouVlajky); }},
        {"Obecne", "Uvolnit okna", "0", [&] { EXPECT_TRUE(s.UvolnitOkna); }},
        {"Obecne", "Rozdil data", "5", [&] { EXPECT_EQ(s.MaxRozdilData, 30); }},
        {"Uvodni", "Soutez", "x12", [&] { EXPECT_EQ(stav.Sout, 0); }},
        {"Uvodni", "Soutez", "4711", [&] { EXPECT_EQ(stav.Sout, 4711); }},
        {"Zondal", "Cekej", "", [&] { EXPECT_EQ(s.CekejJak, 10); }},
        {"Zondal", "OknaNahore", "7", [&] { EXPECT_TRUE(s.OknaNahore); }},
        {"Zondal", "OknaNahore", "0", [&] { EXPECT_FALSE(s.OknaNahore); }},
        {"Zondal", "KdyTabulky", "2.1.2024 13:45:10", [&] { EXPECT_NEAR(s.KdyTabulky, 45293 + (13 * 3600 + 45 * 60 + 10) / 86400.0, 1e-9); }},
        {"Zondal", "KdyTabulky", "nonsense", [&] { EXPECT_EQ(s.KdyTabulky, 0); }},
        {"Zondal", "VysledkyPouzeDoKdy", "45000", [&] { EXPECT_EQ(Ses().AsOfDate, 45000); }},
        {"Zondal", "Ukonceni", "0", [&] { EXPECT_FALSE(stav.MinuleUkoncen); }},
        {"Serie", "Datum", "45000,5", [&] { EXPECT_DOUBLE_EQ(s.DatSerie, 45000.5); }},
        // With the separator ',' a full stop does not parse: the default.
        {"Tenis", "SpecKoefRychly", "0.5", [&] { EXPECT_DOUBLE_EQ(s.SpecKoefRychly, 0.66); }},
        {"Tenis", "SpecKoefRychly", "0,5", [&] { EXPECT_DOUBLE_EQ(s.SpecKoefRychly, 0.5); }},
        {"Krizova tabulka", "VD", "-16777201", [&] { EXPECT_EQ(Ses().ResultColours.VD, clBtnFace); }},
        {"Barvy", "Gradient1", "255", [&] { EXPECT_EQ(Ses().Colours.Gradient1, RGB(255, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.text);
        // The file is written anew with a single key, so every other field takes its default and
        // no case depends on the one before it.
        writeFile(QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.text + "\r\n");
        // The same stav is used for all cases. The start counter still gives 5 for "4" and then 1
        // for "abc", so it is computed from the file and not from the previous value.
        NactiNastaveni(Ses(), path, stav);
        c.check();
    }
}

TEST_F(NastaveniTest, FullStopAsSeparatorParsesFloatsAfterIt)
{
    writeFile("[Obecne]\r\nOddelovac=.\r\n[Serie]\r\nDatum=45000.25\r\n[Tenis]\r\nSpecKoefRychly=0.5\r\nSpecKoefAntuka=1,5\r\n");
    // The separator has to be in force before the numbers are parsed. With a full stop chosen,
    // "45000.25" and "0.5" are read, while "1,5" no longer parses and leaves the default 1.33.
    NactiNastaveni(Ses(), path, stav);
    EXPECT_EQ(ztext::decimalSeparator(), QLatin1Char('.'));
    EXPECT_DOUBLE_EQ(Ses().Settings.DatSerie, 45000.25);
    EXPECT_DOUBLE_EQ(Ses().Settings.SpecKoefRychly, 0.5);
    EXPECT_DOUBLE_EQ(Ses().Settings.SpecKoefAntuka, 1.33);

    // Saving uses the separator now in force, so 0.5 goes back with a full stop and can be read
    // again by the next load.
    UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav);
    EXPECT_EQ(value("Obecne", "Oddelovac"), QStringLiteral("."));
    EXPECT_EQ(value("Tenis", "SpecKoefRychly"), QStringLiteral("0.5"));
}

TEST_F(NastaveniTest, FontBoldKeyLeavesBoldOnly)
{
    // The styles are switched on beforehand to show that the load clears them. Reading the bold
    // key sets the whole style, so italic and underline go even where the stored value is 0.
    Ses().Settings.FontNormal.Italic = true;
    Ses().Settings.FontNormal.Underline = true;
    Ses().Settings.FontHlavicky.Italic = true;
    writeFile("[Tisk]\r\nNormal - tucne=1\r\nHlavicky - tucne=0\r\n");
    NactiNastaveni(Ses(), path, stav);
    EXPECT_TRUE(Ses().Settings.FontNormal.Bold);
    EXPECT_FALSE(Ses().Settings.FontNormal.Italic);
    EXPECT_FALSE(Ses().Settings.FontNormal.Underline);
    EXPECT_FALSE(Ses().Settings.FontHlavicky.Bold);
    EXPECT_FALSE(Ses().Settings.FontHlavicky.Italic);
}

TEST_F(NastaveniTest, ScaledValuesAreWrittenRoundedHalfToEven)
{
    // There is no file yet. The load is needed all the same, since it sets SettingsLoaded and so
    // allows the save below.
    NactiNastaveni(Ses(), path, stav);
    // The three values end exactly on a half once scaled: 0.125 gives 12.5, 2.25 gives 22.5 and
    // 1.35 gives 13.5. Rounding to the even neighbour makes them 12, 22 and 14, where rounding
    // halves up would give 13, 23 and 14.
    Ses().Settings.TipyKrokKursu = 0.125;
    Ses().Settings.SIRTym = 2.25;
    Ses().Settings.OkrajY = 1.35;
    ASSERT_TRUE(UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav));
    EXPECT_EQ(value("Zondal", "TipyKrokKursu"), QStringLiteral("12"));
    EXPECT_EQ(value("Tisk", "Sirka - tym"), QStringLiteral("22"));
    EXPECT_EQ(value("Tisk", "Okraj Y"), QStringLiteral("14"));
}

TEST_F(NastaveniTest, CleanShutdownMarkerAndStartCounter)
{
    writeFile("[Zondal]\r\nUkonceni=1\r\nOken=41\r\n");
    NactiNastaveni(Ses(), path, stav);
    EXPECT_TRUE(stav.MinuleUkoncen);
    EXPECT_EQ(stav.Spusteni, 42);
    // The load itself writes 0 into the file at once. If the program stops without saving, that 0
    // stays behind and tells the next start about it.
    EXPECT_EQ(value("Zondal", "Ukonceni"), QStringLiteral("0"));

    // The next start after a crash sees the marker the read left behind.
    TStavUvodu next;
    NactiNastaveni(Ses(), path, next);
    EXPECT_FALSE(next.MinuleUkoncen);
    EXPECT_EQ(next.Spusteni, 42);  // the counter is written only by a save

    // Saving stores 1 as the marker and the counter held in stav, so the next load finds a proper
    // end and counts on from 42 to 43.
    ASSERT_TRUE(UlozNastaveni(Ses(), path, QStringLiteral("/zondal/data"), stav));
    EXPECT_EQ(value("Zondal", "Ukonceni"), QStringLiteral("1"));
    EXPECT_EQ(value("Zondal", "Oken"), QStringLiteral("42"));
    EXPECT_EQ(value("Cesta", "Data"), QStringLiteral("/zondal/data"));
    NactiNastaveni(Ses(), path, next);
    EXPECT_TRUE(next.MinuleUkoncen);
    EXPECT_EQ(next.Spusteni, 43);
}

TEST_F(NastaveniTest, SaveBeforeReadWritesNothing)
{
    writeFile("[Zondal]\r\nCekej=3\r\n");
    // SetUp left SettingsLoaded false, so the save has to refuse. Otherwise it would replace the
    // user's file with values that were not read from it. The bytes are compared to show that not
    // even the layout changed.
    EXPECT_FALSE(UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Zondal]\r\nCekej=3\r\n"));
}

TEST_F(NastaveniTest, MissingVersionForcesUpdateOfTablesOnce)
{
    writeFile("[Zondal]\r\nPoAktTab=0\r\n");
    // Without MinVerze in the file the stored 0 is overruled and the update flag comes up true.
    NactiNastaveni(Ses(), path, stav);
    EXPECT_TRUE(Ses().Settings.PoAktTab);
    // Stands for the program having done the update. The save then also writes MinVerze, so at the
    // next load the stored 0 counts.
    Ses().Settings.PoAktTab = false;
    ASSERT_TRUE(UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav));
    EXPECT_EQ(value("Uvod", "MinVerze"), QString::fromUtf8(ProgramVersion));
    NactiNastaveni(Ses(), path, stav);
    EXPECT_FALSE(Ses().Settings.PoAktTab);
}

TEST_F(NastaveniTest, UnreadableFileGivesDefaultsAndWarning)
{
    // A folder where the file should be cannot be read (nor overwritten).
    ASSERT_TRUE(QDir().mkpath(path));
    // A value that is neither stored nor a default, so the 10 found afterwards proves that the
    // failed read still filled the record.
    Ses().Settings.CekejJak = 99;
    const QString warning = NactiNastaveni(Ses(), path, stav);
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_TRUE(Ses().SettingsLoaded);
    EXPECT_EQ(Ses().Settings.CekejJak, 10);
    // The flag would allow this save, because the load set it in spite of the warning. It fails
    // because the path is a folder.
    EXPECT_FALSE(UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav));
}

TEST_F(NastaveniTest, DamagedFileLoadsWhatItCanAndDefaultsTheRest)
{
    QByteArray junk("\x00\xff\xfe[Zondal\r\n=\r\n[[]]\r\nCekej\r\n\x01\x02=\x03\r\n[Zondal]\r\nTimeHint=4\r\n", 60);
    // Multiplying by the odd number 37 runs through all 256 byte values, so the tail holds zero
    // bytes, line ends and brackets in unhelpful places.
    for (int i = 0; i < 2000; ++i)
        junk += char(i * 37 % 256);
    writeFile(junk);
    EXPECT_NO_THROW(NactiNastaveni(Ses(), path, stav));
    // The complete section heading is still found after the broken one, so its key counts. The
    // line with "Cekej" but no equals sign gives no value, and that field keeps its default of 10.
    EXPECT_EQ(Ses().Settings.TimeHint, 4);
    EXPECT_EQ(Ses().Settings.CekejJak, 10);
}

TEST_F(NastaveniTest, NegativeSystemColoursSurviveASave)
{
    writeFile("[Barvy]\r\nVTP=-16777201\r\n");
    NactiNastaveni(Ses(), path, stav);
    ASSERT_TRUE(UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav));
    // System colours are negative as signed numbers and have to be written that way, not as large
    // positive ones. RTP was not in the file and appears with its default, whereas PozadiTabulky
    // is not written at all.
    EXPECT_EQ(value("Barvy", "VTP"), QStringLiteral("-16777201"));
    EXPECT_EQ(value("Barvy", "RTP"), QStringLiteral("-16777211"));
    EXPECT_EQ(value("Barvy", "PozadiTabulky"), QStringLiteral("<none>"));
}

// Gives every field that a key feeds a value different from its default, saves, clears the
// records and reads again: each such field must come back.
TEST_F(NastaveniTest, RoundTripKeepsEveryKeyedField)
{
    // Fills in the defaults and permits the save further down.
    NactiNastaveni(Ses(), path, stav);
    // Gives the key table access to the session's records and stav. The records are later cleared
    // by assigning to them in place, so the same links still lead to the right fields after the
    // second load.
    TCileNastaveni cile{Ses(), Ses().Settings, Ses().Colours, Ses().ResultColours, stav};
    struct Expected { const TKlicNastaveni* key; double number; QString text; };
    std::vector<Expected> expected;

    int n = 0;
    for (const TKlicNastaveni& k : KliceNastaveni()) {
        // Counts skipped rows too, so each value follows the row's place in the table. As the
        // values differ from row to row, two fields that were mixed up would be noticed.
        ++n;
        // These rows are left out of the comparison: those without a key or a field, those with
        // one of the three flags, and those under the Vnutit rule.
        if (!k.klic || !k.cil || (k.priznaky & (JenZapis | ZnackaUkonceni | ZapisVerzi)) ||
            k.pravidlo == TPravidlo::Vnutit)
            continue;
        const TOdkazNastaveni o = k.cil(cile);
        Expected e{&k, 0, {}};
        switch (k.druh) {
        case TDruhKlice::Str:
            // The accented letters check that text keeps its encoding through both the save and
            // the load.
            e.text = QStringLiteral("Příliš žluťoučký kůň %1").arg(n);
            *o.s = e.text;
            break;
        case TDruhKlice::PismoNazev:
            e.text = QStringLiteral("Písmo %1").arg(n);
            o.f->Name = e.text;
            break;
        case TDruhKlice::Bool:
            // The opposite of the default, so that a key which was not saved or not read shows up
            // as a failure.
            e.number = VychoziHodnota(k) != 0 ? 0 : 1;
            *o.b = e.number != 0;
            break;
        case TDruhKlice::PismoTucne:
            e.number = VychoziHodnota(k) != 0 ? 0 : 1;
            o.f->Bold = e.number != 0;
            break;
        case TDruhKlice::Int:
        case TDruhKlice::PismoVelikost:
        case TDruhKlice::Pocitadlo: {
            // Under the MimoRozsah rule a value such as 1000 + n could be replaced during the
            // load. Such rows take a number just inside a limit instead: one above the lower
            // limit, or one below the upper limit when there is no lower one.
            int v = 1000 + n;
            if (k.pravidlo == TPravidlo::MimoRozsah)
                v = k.od > INT_MIN ? int(k.od) + 1 : int(k.po) - 1;
            // A whole number may belong to an int, a double or a font size. The link that is set
            // tells which one.
            if (o.i) *o.i = v;
            if (o.d) *o.d = v;
            if (o.f) o.f->Size = v;
            // A load adds one to a counter, so a stored 1005 must come back as 1006.
            e.number = k.druh == TDruhKlice::Pocitadlo ? v + 1 : v;
            break;
        }
        case TDruhKlice::Float:
            // A quarter has an exact binary form, so saving and reading need not lose anything.
            // The half day used for dates below is exact as well and means noon.
            e.number = 1000 + n + 0.25;
            *o.d = e.number;
            break;
        case TDruhKlice::DateTime:
            e.number = 45000 + n + 0.5;
            *o.d = e.number;
            break;
        case TDruhKlice::Desetiny:
            // The value has exactly one decimal because the file keeps whole tenths: 10.7 is
            // stored as 107. The next kind does the same with hundredths, where 1.07 is stored as
            // 107.
            e.number = (100 + n) / 10.0;
            *o.d = e.number;
            break;
        case TDruhKlice::Setiny:
            e.number = (100 + n) / 100.0;
            *o.d = e.number;
            break;
        case TDruhKlice::Oddelovac:
            // This continue belongs to the loop over the keys, so no expectation is added. A
            // changed separator would affect how all the decimal numbers are written and read.
            continue;
        }
        expected.push_back(e);
    }
    // Guards against a test that passes because the table was empty or nearly all rows were
    // skipped.
    ASSERT_GT(expected.size(), 300u);
    ASSERT_TRUE(UlozNastaveni(Ses(), path, QStringLiteral("/data"), stav));

    // All the records are cleared so that what is found afterwards can come from the file alone.
    Ses().Settings = TNastaveni{};
    Ses().Colours = TBarvy{};
    Ses().ResultColours = TBarvyVysledku{};
    stav = TStavUvodu{};
    NactiNastaveni(Ses(), path, stav);

    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.key->sekce) + "/" + e.key->klic);
        const TOdkazNastaveni o = e.key->cil(cile);
        // The kind of link decides what to compare. Fonts are handled separately below, since
        // name, bold and size are three rows that share one font and each checks its own part.
        if (o.s) {
            EXPECT_EQ(*o.s, e.text);
        } else if (o.b) {
            EXPECT_EQ(*o.b, e.number != 0);
        } else if (o.i) {
            EXPECT_EQ(*o.i, e.number);
        } else if (o.d) {
            EXPECT_DOUBLE_EQ(*o.d, e.number);
        }
        if (o.f) {
            switch (e.key->druh) {
            case TDruhKlice::PismoNazev: EXPECT_EQ(o.f->Name, e.text); break;
            case TDruhKlice::PismoTucne: EXPECT_EQ(o.f->Bold, e.number != 0); break;
            default: EXPECT_EQ(o.f->Size, e.number); break;
            }
        }
    }
}

// Two rows never name the same key, which would make one field overwrite another.
TEST_F(NastaveniTest, KeysAreUniqueWithinTheirSection)
{
    QSet<QString> seen;
    for (const TKlicNastaveni& k : KliceNastaveni()) {
        if (!k.klic)
            continue;
        // Section and key are compared in lower case, so two rows that differ just in capitals
        // count as the same key.
        const QString id = QString::fromUtf8(k.sekce).toLower() + QLatin1Char('/') + QString::fromUtf8(k.klic).toLower();
        EXPECT_FALSE(seen.contains(id)) << qPrintable(id);
        seen.insert(id);
    }
}

}  // namespace
