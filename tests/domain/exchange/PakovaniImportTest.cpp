// The update service's results, offer and bet-identifier files read into existing matches.
#include "domain/exchange/PakovaniImport.h"

#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "support/OddsData.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <limits>

namespace {

// Writes results, offer and identifier files record by record at fixed byte offsets, runs
// TPakovaniImport over them and reads back the stored rows, counters and lists of refused records.
// The fixture stores match 3107 between teams 811 and 812 before each test; the builders put sound
// or deliberately wrong values into buffers that must be sized beforehand, since the copies are
// not checked against the buffer's end. Results are applied to matches that exist, while unknown
// ones are counted as new. The tests also tell a file refused whole by exception from single
// records passed over in a good file.
void impPut(QByteArray& b, int off, const void* v, int n) { std::memcpy(b.data() + off, v, n); }
void impI32(QByteArray& b, int off, int32_t v) { impPut(b, off, &v, 4); }  // x86-64 is little-endian
void impU16(QByteArray& b, int off, uint16_t v) { impPut(b, off, &v, 2); }
void impF32(QByteArray& b, int off, float v) { impPut(b, off, &v, 4); }
void impF64(QByteArray& b, int off, double v) { impPut(b, off, &v, 8); }
// Fixed-width text: padded with blanks on the right, or cut, to exactly the given width. "417" in
// a field of 7 becomes "417" and four blanks, which the import has to strip.
void impText(QByteArray& b, int off, const QByteArray& t, int width)
{
    const QByteArray padded = t.leftJustified(width, ' ', true);
    impPut(b, off, padded.constData(), width);
}
// Text behind a length byte. Only the text itself is copied, so the rest of the field keeps its
// zeros, and a text longer than its field would run into the next one.
void impShort(QByteArray& b, int off, const QByteArray& t)
{
    b[off] = static_cast<char>(t.size());
    impPut(b, off + 1, t.constData(), static_cast<int>(t.size()));
}

// One match of a results file.
struct ImpVysledek {
    int kod = 0, dom = 0, hos = 0;
    double kdy = 0;
    uint8_t golyDom = 0, golyHos = 0, vysledek = 0;
    QByteArray blob;
    uint8_t casti[8] = {255, 255, 255, 255, 255, 255, 255, 255};  // home, away of parts 1..4
    bool tenis = false;
};

// The record scatters its fields: of part 1 the away goals come at offset 0 and the home goals at
// 9, and of part 3 the away goals again come first. The match code is stored raised by 1000, so
// 3107 is written as 4107.
QByteArray impZaznam80(const ImpVysledek& v)
{
    QByteArray b(80, '\0');
    b[0] = static_cast<char>(v.casti[1]);
    b[1] = static_cast<char>(v.golyDom);
    impI32(b, 4, v.kod + 1000);
    b[8] = static_cast<char>(v.golyHos);
    b[9] = static_cast<char>(v.casti[0]);
    impF64(b, 16, v.kdy);
    b[24] = v.tenis ? 1 : 0;
    b[25] = static_cast<char>(v.vysledek);
    // The length byte takes the real size, while the field from 27 up to the home team at 64 has
    // room for 37 bytes. The copy is limited to that, or it would overwrite the team code.
    b[26] = static_cast<char>(v.blob.size());
    impPut(b, 27, v.blob.constData(), static_cast<int>(std::min<qsizetype>(v.blob.size(), 37)));
    impI32(b, 64, v.dom);
    b[68] = static_cast<char>(v.casti[2]);
    b[70] = static_cast<char>(v.casti[3]);
    b[71] = static_cast<char>(v.casti[5]);
    b[72] = static_cast<char>(v.casti[4]);
    b[73] = static_cast<char>(v.casti[6]);
    b[74] = static_cast<char>(v.casti[7]);
    impI32(b, 76, v.hos);
    return b;
}

// One odds record with its match, in a layout-free form.
struct ImpKurz {
    int kancelar = 0, typ = 1;
    double kdy = 0;
    double k1 = 0, k10 = 0, k0 = 0, k02 = 0, k2 = 0, k12 = 0;
    bool domaciStrana = true;
    int aku = 0, druh = 0;
    QByteArray cislo, detail;
};

// A match record is a tag byte of 2 and 32 bytes of data; the odds records that follow it belong
// to it until the next match. The sport is stored less 300, so 301 becomes 1.
QByteArray impZapas32(int kod, int dom, int hos, double kdy, int sport = 301, bool tenis = false)
{
    QByteArray b(33, '\0');
    b[0] = 2;
    impI32(b, 1 + 0, hos);
    impI32(b, 1 + 4, kod + 1000);
    impI32(b, 1 + 12, dom);
    impF64(b, 1 + 16, kdy);
    b[1 + 24] = tenis ? 1 : 0;
    b[1 + 25] = static_cast<char>(sport - 300);
    return b;
}

// The wider layout, for the xbook file: tag 1 and 72 bytes, with bookmaker and odds type as
// four-byte numbers and both texts padded with blanks.
QByteArray impKurzX(const ImpKurz& k)
{
    QByteArray b(73, '\0');
    b[0] = 1;
    QByteArray r(72, '\0');
    impF32(r, 0, static_cast<float>(k.k2));
    impF32(r, 4, static_cast<float>(k.k10));
    impF64(r, 8, k.kdy);
    impI32(r, 16, k.kancelar);
    impText(r, 20, k.detail, 12);
    impF32(r, 32, static_cast<float>(k.k0));
    impF32(r, 36, static_cast<float>(k.k02));
    impF32(r, 40, static_cast<float>(k.k1));
    r[44] = k.domaciStrana ? 1 : 0;
    impI32(r, 48, k.typ);
    r[52] = static_cast<char>(k.aku);
    r[53] = static_cast<char>(k.druh);
    impText(r, 54, k.cislo, 7);
    impF32(r, 64, static_cast<float>(k.k12));
    impPut(b, 1, r.constData(), 72);
    return b;
}

// The narrower layout, for the book file: tag 1 and 64 bytes, the bookmaker in two bytes, the type
// in one, the texts with length bytes. The tag is the same as in the wide layout, so it is the
// file that decides how a record is read.
QByteArray impKurzKratky(const ImpKurz& k)
{
    QByteArray b(65, '\0');
    b[0] = 1;
    QByteArray r(64, '\0');
    impF32(r, 0, static_cast<float>(k.k2));
    impF32(r, 4, static_cast<float>(k.k10));
    impF64(r, 8, k.kdy);
    impU16(r, 16, static_cast<uint16_t>(k.kancelar));
    impShort(r, 18, k.detail);
    impF32(r, 32, static_cast<float>(k.k0));
    impF32(r, 36, static_cast<float>(k.k02));
    impF32(r, 40, static_cast<float>(k.k1));
    r[44] = k.domaciStrana ? 1 : 0;
    r[45] = static_cast<char>(k.typ);
    r[46] = static_cast<char>(k.aku);
    r[47] = static_cast<char>(k.druh);
    impShort(r, 48, k.cislo);
    impF32(r, 56, static_cast<float>(k.k12));
    impPut(b, 1, r.constData(), 64);
    return b;
}

// One record of an identifier file.
QByteArray impIdk(int zapas, int32_t kancelarSazka, double datum, const QStringList& texty)
{
    QByteArray b(224, '\0');
    impI32(b, 0, zapas);
    impI32(b, 4, kancelarSazka);
    impF64(b, 8, datum);
    for (int j = 0; j < 8 && j < texty.size(); ++j)
        impShort(b, 16 + 26 * j, texty[j].toLatin1());
    return b;
}

class PakovaniImportTest : public OddsTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the calls after it need its session, database and season.
        OddsTest::SetUp();
        bookmaker = addBookmaker(QStringLiteral("Sázková"));
        Ses().Settings.PoAktTab = true;
        // Match 3107 between teams 811 and 812, not yet played.
        put(db(), "Zapasy",
            {{"KodZapasu", 3107}, {"Soutez", season}, {"KodDom", 811}, {"KodHos", 812}, {"Datum", day(2025, 3, 1)},
             {"Odehrano", false}, {"Tip", QStringLiteral("1")}, {"Prognoza", 40}});
    }

    // Opening for writing empties an existing file, so a test may use one name several times. It
    // also means that two results files made by vysledky() cannot exist side by side.
    QString soubor(const QString& jmeno, const QByteArray& obsah)
    {
        const QString p = folder() + QLatin1Char('/') + jmeno;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(obsah);
        return p;
    }
    // A results file: two leading records without data, then the matches.
    QString vysledky(const std::vector<ImpVysledek>& zapasy, const QByteArray& konec = {})
    {
        // 160 bytes are two empty records of 80. The import skips them, so the first match begins
        // at the third record; konec is put behind the matches to try a tail.
        QByteArray b(160, '\0');
        for (const ImpVysledek& v : zapasy)
            b += impZaznam80(v);
        return soubor(QStringLiteral("resultsD.rsl"), b + konec);
    }
    ImpVysledek vysledek3107() const
    {
        // A 3:0 home win on the stored date, kicking off at 18:30. The part scores stay at 255 and
        // the blob is empty, so a test sets just the fields it is about.
        ImpVysledek v;
        v.kod = 3107;
        v.dom = 811;
        v.hos = 812;
        v.kdy = day(2025, 3, 1) + 18.5 * Hour;
        v.golyDom = 3;
        v.golyHos = 0;
        v.vysledek = 1;
        return v;
    }
    struct Vystup {
        int nacteno = 0;
        // Not 0 on purpose: an import that meets no unknown match must leave the caller's number
        // as it was, and 77 shows that it neither resets nor sets it.
        int nove = 77;
        bool prepocet = false;
    };
    Vystup importujVysledky(const QString& p)
    {
        Vystup o;
        TPakovaniImport(Ses()).ImportVysledku(p, o.nacteno, o.nove, o.prepocet);
        return o;
    }
    // By default the xbook path leads nowhere, so the book file is the one read. Tests of the wide
    // layout pass a path to nowhere as the first argument instead.
    int nabidka(const QString& book, const QString& xbook = QStringLiteral("/missing/xbook_0.odds"))
    {
        int nacteno = 0, nove = 0;
        TPakovaniImport(Ses()).ImportNabidky(book, xbook, 0, nacteno, nove);
        return nacteno;
    }

    void TearDown() override
    {
        // The cursor points into the database of the base class. As a member it would live on past
        // TearDown, so it has to be released here, before the base class cleans up.
        zt_.reset();
        OddsTest::TearDown();
    }
    // The stored match, read through a cursor of the test's own.
    zdb::Table& zapas(int kod = 3107)
    {
        if (!zt_) {
            zt_ = std::make_unique<zdb::Table>(&db(), QStringLiteral("Zapasy"));
            zt_->open();
            zt_->setIndexName(QStringLiteral("IKod"));
        }
        EXPECT_TRUE(zt_->findKey({kod}));
        return *zt_;
    }
    QVariant hodnota(const QString& sql, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(sql);
        q.setParams(params);
        q.open();
        // No row gives an invalid QVariant, which converts to 0, false or an empty text. A check
        // for 0 or false therefore cannot tell a missing row from a stored zero.
        return q.eof() ? QVariant() : q.fieldAt(0).value();
    }
    void nastavSezonu(bool priznaky, double upravaKdy)
    {
        // There is no WHERE: each season gets the same four flags and the same change date. That
        // suits priznakSezony(), which reads a single flag from the first row it gets.
        db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = ?, ZapsanoPoradi = ?, ZapsanPavouk = ?, "
                                 "ProvedenaAnalyzaCelkem = ?, UpravaKdy = ?"),
                  {priznaky, priznaky, priznaky, priznaky, upravaKdy});
    }
    bool priznakSezony() { return hodnota(QStringLiteral("SELECT SpoctenaTabulka FROM Souteze")).toBool(); }

    int bookmaker = 0;
    std::unique_ptr<zdb::Table> zt_;
};

}  // namespace

// ---------------------------------------------------------------- results

TEST_F(PakovaniImportTest, NewResultIsWrittenWithItsFirstPartAndTheOthersUntouched)
{
    // Values already stored for parts 2 to 4. Part 2 comes as 255:255 in the file, so its 7 has to
    // survive, while the other two are overwritten.
    put(db(), "ROZSIR", {{"Zapas", 3107}, {"Kod", QStringLiteral("1")}, {"Druha", 7}, {"Treti", 8}, {"Ctvrta", 9}});
    ImpVysledek v = vysledek3107();
    v.casti[0] = 2;
    v.casti[1] = 1;
    v.casti[4] = 3;
    v.casti[5] = 255;  // part 3: one byte known, stored as given
    v.casti[6] = 200;  // part 4 home too large for the small column of part 2 and 3, fine in Ctvrta
    v.casti[7] = 1;
    v.blob = QByteArray("\x01\x02\x03", 3);
    nastavSezonu(true, day(2025, 6, 1));
    // The file's moment is split on writing: whole days go to Datum, the fraction to Cas.
    const Vystup o = importujVysledky(vysledky({v}));
    EXPECT_EQ(o.nacteno, 1);
    EXPECT_EQ(o.nove, 77);
    EXPECT_TRUE(o.prepocet);
    zdb::Table& z = zapas();
    EXPECT_EQ(z.field(QStringLiteral("Datum")).asFloat(), day(2025, 3, 1));
    EXPECT_NEAR(z.field(QStringLiteral("Cas")).asFloat(), 18.5 * Hour, 1e-9);
    EXPECT_TRUE(z.field(QStringLiteral("Odehrano")).asBool());
    EXPECT_EQ(z.field(QStringLiteral("GoluDomaci")).asInt(), 3);
    EXPECT_EQ(z.field(QStringLiteral("GoluHoste")).asInt(), 0);
    EXPECT_EQ(PackedByte(z.field(QStringLiteral("Vysledek"))), 1);
    EXPECT_TRUE(z.field(QStringLiteral("Vyslo")).asBool());  // the tip "1" came true
    EXPECT_EQ(z.field(QStringLiteral("Koment")).asBytes(), v.blob);
    // A part is packed as home times 256 plus away: 2:1 gives 513. With one side unknown the 255
    // is packed like a score, so part 3 becomes 3 * 256 + 255 = 1023.
    EXPECT_EQ(hodnota(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = 3107")).toInt(), 2 * 256 + 1);
    EXPECT_EQ(hodnota(QStringLiteral("SELECT Druha FROM ROZSIR WHERE Zapas = 3107")).toInt(), 7);
    EXPECT_EQ(hodnota(QStringLiteral("SELECT Treti FROM ROZSIR WHERE Zapas = 3107")).toInt(), 3 * 256 + 255);
    // 200:1 packs to 51201, more than a signed 16-bit column could hold.
    EXPECT_EQ(hodnota(QStringLiteral("SELECT Ctvrta FROM ROZSIR WHERE Zapas = 3107")).toInt(), 200 * 256 + 1);
    // The season's summaries are stale now; its change date moves back to the day before.
    EXPECT_FALSE(priznakSezony());
    // The date can only move back: it was 1 June and becomes 28 February, the day before the
    // match.
    EXPECT_EQ(hodnota(QStringLiteral("SELECT UpravaKdy FROM Souteze")).toDouble(), day(2025, 3, 1) - 1);
}

TEST_F(PakovaniImportTest, ReversedTeamsAreSwappedFirstWithTipsAndOdds)
{
    // Stored the wrong way round compared with the file. The swap must mirror what depends on the
    // sides: the forecast -25 becomes 25 and the tip "02" becomes "10".
    db().exec(QStringLiteral("UPDATE Zapasy SET KodDom = 812, KodHos = 811, Prognoza = -25, Tip = '02'"));
    // A second reversed match for the exception: the forecast -9898 keeps its sign in a swap,
    // although the tip of the same row is still turned from "1" to "2".
    const int second = put(db(), "Zapasy",
                           {{"KodZapasu", 3108}, {"Soutez", season}, {"KodDom", 814}, {"KodHos", 813},
                            {"Datum", day(2025, 3, 1)}, {"Prognoza", -9898}, {"Tip", QStringLiteral("1")}},
                           "KodZapasu");
    // The odds are given as home, draw, away. After the swap the link must lead to a set with 4.0
    // for home and 1.5 for away; the draw stays in the middle.
    addOdds(3107, bookmaker, 1, day(2025, 2, 28), odds(1.5, 3.0, 4.0));
    put(db(), "UserT",
        {{"U", 0}, {"Sablona", 1}, {"Zapas", 3107}, {"Sazka", 1}, {"D", 812}, {"H", 811}, {"Tip", QStringLiteral("1")}});
    ImpVysledek w = vysledek3107();
    w.kod = second;
    w.dom = 813;
    w.hos = 814;
    const Vystup o = importujVysledky(vysledky({vysledek3107(), w}));
    EXPECT_EQ(o.nacteno, 2);
    zdb::Table& z = zapas();
    EXPECT_EQ(z.field(QStringLiteral("KodDom")).asInt(), 811);
    EXPECT_EQ(z.field(QStringLiteral("KodHos")).asInt(), 812);
    EXPECT_EQ(z.field(QStringLiteral("Prognoza")).asInt(), 25);
    EXPECT_EQ(z.field(QStringLiteral("Tip")).asString(), QStringLiteral("10"));
    // This shows the order of work: had the goals been written before the teams were swapped, the
    // 3 would belong to the other team.
    EXPECT_EQ(z.field(QStringLiteral("GoluDomaci")).asInt(), 3);  // the file's home goals for the file's home team
    EXPECT_EQ(zapas(second).field(QStringLiteral("Prognoza")).asInt(), -9898);
    EXPECT_EQ(zapas(second).field(QStringLiteral("Tip")).asString(), QStringLiteral("2"));
    EXPECT_EQ(hodnota(QStringLiteral("SELECT Tip || '/' || D || '/' || H FROM UserT WHERE Zapas = 3107")).toString(),
              QStringLiteral("2/811/812"));
    const int link = hodnota(QStringLiteral("SELECT Kurs FROM KursZap WHERE Zapas = 3107")).toInt();
    // The odds are looked up through the link now stored for the match, as the mirrored values may
    // be in another set than the one added above.
    TSkutKursy k;
    ASSERT_TRUE(ReadOddsSet(Ses(), link, k));
    EXPECT_DOUBLE_EQ(k.K1, 4.0);
    EXPECT_DOUBLE_EQ(k.K2, 1.5);
}

TEST_F(PakovaniImportTest, ChangeClassesDecideCountSeasonFlagsAndRecompute)
{
    const double d = day(2025, 3, 1);
    struct Case {
        const char* name;
        double storedCas;   // the stored match is played 3:0, result byte 1, on d
        double fileKdy;
        int expectedCount;
        bool flagsCleared;
        bool recompute;
    } cases[] = {
        {"unchanged", 18.5 * Hour, d + 18.5 * Hour + 0.0000005, 0, false, false},
        {"kick-off only", 18.5 * Hour, d + 20 * Hour, 1, false, false},
        {"date moved 4 days", 18.5 * Hour, d + 4 + 18.5 * Hour, 1, false, true},
        {"date moved 6 days", 18.5 * Hour, d + 6 + 18.5 * Hour, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is put back to the same played match in each round, since the previous round's
        // import has changed its date or time.
        zdb::Table& z = zapas();
        z.edit();
        z.field(QStringLiteral("Datum")).setFloat(d);
        z.field(QStringLiteral("Cas")).setFloat(c.storedCas);
        z.field(QStringLiteral("Odehrano")).setBool(true);
        z.field(QStringLiteral("GoluDomaci")).setInt(3);
        z.field(QStringLiteral("GoluHoste")).setInt(0);
        SetPackedByte(z.field(QStringLiteral("Vysledek")), 1);
        z.post();
        // Cleared so that the 1:0 of part 1, packed as 256, must be written anew in each round,
        // including the round where the match itself is unchanged.
        db().exec(QStringLiteral("DELETE FROM ROZSIR"));
        nastavSezonu(true, d + 30);
        ImpVysledek v = vysledek3107();
        v.kdy = c.fileKdy;
        v.casti[0] = 1;
        v.casti[1] = 0;
        const Vystup o = importujVysledky(vysledky({v}));
        EXPECT_EQ(o.nacteno, c.expectedCount);
        EXPECT_EQ(o.prepocet, c.recompute);
        EXPECT_EQ(priznakSezony(), !c.flagsCleared);
        // Part scores are written whatever the match row did.
        EXPECT_EQ(hodnota(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = 3107")).toInt(), 256);
        EXPECT_NEAR(zapas().field(QStringLiteral("Cas")).asFloat(), c.fileKdy - std::trunc(c.fileKdy), 1e-6);
    }
}

TEST_F(PakovaniImportTest, NotesBlobIsReplacedOnlyWhenTheStoredOneIsShorter)
{
    // 40 stored bytes beat 20 brought ones; 5 give way to 20. In the last case the length byte
    // says 60, but the record holds 37, so 37 are stored and the team code behind the field is not
    // read as part of the blob.
    struct Case { int stored; int brought; int expected; } cases[] = {{40, 20, 40}, {5, 20, 20}, {0, 60, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        zdb::Table& z = zapas();
        z.edit();
        z.field(QStringLiteral("Koment")).setBytes(QByteArray(c.stored, 'S'));
        z.field(QStringLiteral("Odehrano")).setBool(false);
        z.post();
        ImpVysledek v = vysledek3107();
        v.blob = QByteArray(std::min(c.brought, 37), 'N');
        QByteArray rec = impZaznam80(v);
        // Set after the record was built, since impZaznam80 writes the true length of the
        // shortened blob here.
        rec[26] = static_cast<char>(c.brought);  // a length above what the record holds
        importujVysledky(soubor(QStringLiteral("blob.rsl"), QByteArray(160, '\0') + rec));
        EXPECT_EQ(zapas().field(QStringLiteral("Koment")).asBytes().size(), c.expected);
    }
}

// Records of matches unknown here name the latest season both their teams play in; a pair of
// teams that share no season names none. Both imports report them.
TEST_F(PakovaniImportTest, UnknownMatchesNameTheSeasonOfTheirTeams)
{
    const int sport = addSport(QStringLiteral("Hokej"));
    const int starsi = addSeason(sport, QStringLiteral("Liga 2023"), 2023);
    const int novejsi = addSeason(sport, QStringLiteral("Liga 2025"), 2025);
    for (const int s : {starsi, novejsi})
        for (const int t : {811, 812})
            put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", t}});
    // Teams 811 and 812 meet in both seasons, 813 is in the older one only. So the pair 811 and
    // 812 names the 2025 season, while 811 and 813 must fall back to 2023 although 811 also plays
    // later.
    put(db(), "Tymy", {{"Soutez", starsi}, {"KodTymu", 813}});

    ImpVysledek neznamy = vysledek3107();
    neznamy.kod = 99999;
    ImpVysledek cizi = neznamy;
    cizi.kod = 99998;
    // Team 900 plays in no season. The record still counts as a new match but adds no season to
    // the set, hence 2 new and one season.
    cizi.hos = 900;
    int nacteno = 0, nove = 0;
    bool prepocet = false;
    TPakovaniImport vysl(Ses());
    vysl.ImportVysledku(vysledky({neznamy, cizi, vysledek3107()}), nacteno, nove, prepocet);
    EXPECT_EQ(nove, 2);
    EXPECT_EQ(vysl.SoutezeNeznamych, QSet<int>{novejsi});

    TPakovaniImport nab(Ses());
    nove = 0;
    nab.ImportNabidky(soubor(QStringLiteral("book_0.odds"), impZapas32(4444, 811, 813, day(2025, 3, 1))),
                      QStringLiteral("/missing/xbook_0.odds"), 0, nacteno, nove);
    EXPECT_EQ(nove, 1);
    EXPECT_EQ(nab.SoutezeNeznamych, QSet<int>{starsi});
}

TEST_F(PakovaniImportTest, UnknownCodesForeignTeamsAndDamagedFilesTouchNothing)
{
    ImpVysledek unknown = vysledek3107();
    unknown.kod = 99999;
    ImpVysledek foreign = vysledek3107();
    // The code is known but one team is not that of the stored match. The part scores are filled
    // in to show that not even they are written for such a record.
    foreign.hos = 900;
    foreign.casti[0] = foreign.casti[1] = 1;
    EXPECT_EQ(importujVysledky(vysledky({unknown, foreign})).nacteno, 0);
    EXPECT_EQ(count(QStringLiteral("ROZSIR")), 0);
    EXPECT_FALSE(hodnota(QStringLiteral("SELECT Odehrano FROM Zapasy WHERE KodZapasu = 3107")).toBool());

    // A single record is less than the two leading ones, so this cannot be a results file. It is
    // refused with the same exception as a file that is not there.
    EXPECT_THROW(importujVysledky(soubor(QStringLiteral("short.rsl"), QByteArray(80, '\0'))), TChybaSouboruImportu);
    EXPECT_THROW(importujVysledky(folder() + QStringLiteral("/none.rsl")), TChybaSouboruImportu);
    // Three whole records and a tail: one match is read, the tail ignored.
    EXPECT_EQ(importujVysledky(vysledky({vysledek3107()}, QByteArray(17, '\x7f'))).nacteno, 1);

    QByteArray nahodne(80 * 50, '\0');
    // A fixed seed: the noise is the same in each run, so a failure can be repeated.
    QRandomGenerator rng(69);
    for (char& c : nahodne)
        c = static_cast<char>(rng.bounded(256));
    EXPECT_THROW(importujVysledky(soubor(QStringLiteral("random.rsl"), nahodne)), TChybaSouboruImportu);
}

// Noise in place of a results or offer file is no file of its kind: refused whole with its
// reason, nothing written, no record counted as new.
TEST_F(PakovaniImportTest, NoiseIsRefusedWholeAndCountsNothingNew)
{
    QRandomGenerator rng(4177);
    // The generator is taken by reference and moves on with each call, so the three noisy files
    // get different bytes.
    const auto sum = [&rng](qsizetype n) {
        QByteArray b(n, '\0');
        for (char& c : b)
            c = static_cast<char>(rng.bounded(256));
        return b;
    };
    // Two sound records among the noise change nothing of the verdict.
    ImpVysledek v = vysledek3107();
    v.casti[0] = v.casti[1] = 1;
    const QString rsl = soubor(QStringLiteral("resultsD.rsl"), QByteArray(160, '\0') + impZaznam80(v) + sum(80 * 2000));
    int nacteno = 0, nove = 0;
    bool prepocet = false;
    // Caught by hand because the message is checked as well. It names the file without its folder
    // and gives the total: 2000 noise records and one sound record make 2001, the two leading ones
    // not included.
    try {
        TPakovaniImport(Ses()).ImportVysledku(rsl, nacteno, nove, prepocet);
        ADD_FAILURE() << "noise imported";
    } catch (const TChybaSouboruImportu& e) {
        EXPECT_TRUE(e.Zprava().startsWith(QStringLiteral("plik resultsD.rsl nie jest plikiem wyników (błędne zapisy: ")))
            << e.Zprava().toStdString();
        EXPECT_TRUE(e.Zprava().endsWith(QStringLiteral(" z 2001)"))) << e.Zprava().toStdString();
    }
    EXPECT_EQ(nove, 0);
    EXPECT_FALSE(prepocet);
    // The sound record came before the noise and still left no trace, so the verdict on the file
    // covers records already looked at.
    EXPECT_FALSE(zapas().field(QStringLiteral("Odehrano")).asBool());
    EXPECT_EQ(count(QStringLiteral("ROZSIR")), 0);

    ImpKurz k{bookmaker, 1, day(2025, 2, 27), 2.0, 0, 3.0, 0, 3.5, 0, true, 0, 1, "55", ""};
    // Each layout is tried alone, with the other path leading nowhere. Sound match and odds
    // records stand at the front, so an import that stored as it read would leave rows in KursZap
    // and CislaUd.
    for (const bool x : {true, false}) {
        SCOPED_TRACE(x);
        const QString f = soubor(x ? QStringLiteral("xbook_0.odds") : QStringLiteral("book_0.odds"),
                                 impZapas32(3107, 811, 812, day(2025, 3, 1)) + (x ? impKurzX(k) : impKurzKratky(k))
                                     + sum(200 * 1024));
        TPakovaniImport imp(Ses());
        nove = 0;
        EXPECT_THROW(imp.ImportNabidky(x ? QStringLiteral("/missing/book_0.odds") : f, x ? f : QStringLiteral("/missing/x"), 0,
                                       nacteno, nove),
                     TChybaSouboruImportu);
        EXPECT_EQ(nove, 0);
        EXPECT_TRUE(imp.SoutezeNeznamych.isEmpty());
        EXPECT_EQ(count(QStringLiteral("KursZap")), 0);
        EXPECT_EQ(count(QStringLiteral("CislaUd")), 0);
    }
}

// In a sound file a record that cannot be right is passed over: not stored, not new, counted.
TEST_F(PakovaniImportTest, RecordsThatCannotBeRightAreNotStored)
{
    ImpVysledek bezKodu = vysledek3107();
    // The builder adds 1000 to the code, so -1000 ends up as 0 in the file.
    bezKodu.kod = -1000;  // 0 in the file
    ImpVysledek bezTymu = vysledek3107();
    bezTymu.dom = 0;
    ImpVysledek jedenTym = vysledek3107();
    jedenTym.hos = 811;
    ImpVysledek neznamyBezData = vysledek3107();
    neznamyBezData.kod = 99999;
    neznamyBezData.kdy = std::numeric_limits<double>::quiet_NaN();
    ImpVysledek neznamy = vysledek3107();
    neznamy.kod = 99998;
    ImpVysledek dobry = vysledek3107();
    std::vector<ImpVysledek> zaznamy{bezKodu, bezTymu, jedenTym, neznamyBezData, neznamy, dobry};
    // Four more copies of an unknown match. With them 4 of 10 records are bad and the file is
    // still read. They are counted one by one although they share a code: 1 + 4 = 5 new.
    for (int i = 0; i < 4; ++i)
        zaznamy.push_back(neznamy);
    int nacteno = 0, nove = 0;
    bool prepocet = false;
    TPakovaniImport vysl(Ses());
    vysl.ImportVysledku(vysledky(zaznamy), nacteno, nove, prepocet);
    EXPECT_EQ(nacteno, 1);
    EXPECT_EQ(nove, 5);
    EXPECT_EQ(vysl.VadneZaznamy, 4);
    EXPECT_TRUE(zapas().field(QStringLiteral("Odehrano")).asBool());
    // A code stored as the smallest integer is none either: taking 1000 off it would overflow.
    QByteArray nejmensi = impZaznam80(neznamy);
    // Written over the finished record, since the builder's own addition of 1000 could not produce
    // this value from a valid code.
    impI32(nejmensi, 4, std::numeric_limits<int32_t>::min());
    TPakovaniImport pretec(Ses());
    nove = 0;
    pretec.ImportVysledku(soubor(QStringLiteral("min.rsl"), QByteArray(160, '\0') + impZaznam80(dobry) + nejmensi), nacteno,
                          nove, prepocet);
    EXPECT_EQ(nove, 0);
    EXPECT_EQ(pretec.VadneZaznamy, 1);

    const double kdy = day(2025, 2, 27) + 10 * Hour;
    ImpKurz k{bookmaker, 1, kdy, 2.0, 0, 3.0, 0, 3.5, 0, true, 0, 1, "55", ""};
    // Each copy is wrong in one respect only: a negative odd, an odd that is no number, no
    // bookmaker, a time far out of range, a negative type.
    ImpKurz zaporny = k, nan = k, bezKancelare = k, mimoCas = k, zapornyTyp = k;
    zaporny.k0 = -3.0;
    nan.k12 = std::numeric_limits<double>::quiet_NaN();
    bezKancelare.kancelar = 0;
    mimoCas.kdy = 1e300;
    zapornyTyp.typ = -1;
    for (ImpKurz* x : {&zaporny, &nan, &bezKancelare, &mimoCas, &zapornyTyp})
        x->cislo = "66";
    const QByteArray obsah = impZapas32(3107, 811, 812, day(2025, 3, 1)) + impKurzX(zaporny) + impKurzX(nan)
        + impKurzX(bezKancelare) + impKurzX(mimoCas) + impKurzX(zapornyTyp) + impKurzX(k)
        // A sport this program does not know: its odds go with it; a stray byte.
        + impZapas32(3107, 811, 812, day(2025, 3, 1), 555) + impKurzX(k) + QByteArray(1, 7)
        + impZapas32(4444, 811, 812, std::numeric_limits<double>::quiet_NaN())
        + impZapas32(4445, 811, 812, day(2025, 3, 1)) + impZapas32(4446, 811, 812, day(2025, 3, 1))
        + impZapas32(4447, 811, 812, day(2025, 3, 1)) + impZapas32(4448, 811, 812, day(2025, 3, 1))
        + impZapas32(4449, 811, 812, day(2025, 3, 1)) + impZapas32(4450, 811, 812, day(2025, 3, 1));
    TPakovaniImport nab(Ses());
    nove = 0;
    nab.ImportNabidky(QStringLiteral("/missing/book_0.odds"), soubor(QStringLiteral("xbook_0.odds"), obsah), 0, nacteno, nove);
    EXPECT_EQ(nacteno, 1);
    // The matches 4445 to 4450 make the six new ones. 4444 is unknown too, but its date is no
    // number, so it is not counted as new.
    EXPECT_EQ(nove, 6);
    EXPECT_EQ(nab.VadneZaznamy, 8);
    EXPECT_EQ(count(QStringLiteral("KursZap")), 1);
    EXPECT_EQ(hodnota(QStringLiteral("SELECT group_concat(Cislo) FROM CislaUd")).toString(), QStringLiteral("55"));
}

// A record whose date is outside the program's range (these come from damaged files) is
// refused whole and named; the other records of the file are read as ever.
TEST_F(PakovaniImportTest, ResultsWithADateOutOfRangeAreRefusedAndNamed)
{
    const int betis = addTeam(QStringLiteral("Real Betis"), season), girona = addTeam(QStringLiteral("Girona"), season);
    // Stored Girona - Betis: the file's Betis - Girona would swap the two.
    const int m = put(db(), "Zapasy",
                      {{"KodZapasu", 3200}, {"Soutez", season}, {"KodDom", girona}, {"KodHos", betis},
                       {"Datum", day(2025, 3, 2)}, {"Odehrano", false}},
                      "KodZapasu");
    // Beside huge values this holds NaN, which compares false with both ends of a range and so
    // slips through a check that only asks for below or above. The last two lie one day outside
    // the accepted ends.
    const double spatne[] = {1e300, -1.7e183, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), day(9999, 12, 31) + 1, -693594.0};
    for (const double kdy : spatne) {
        SCOPED_TRACE(kdy);
        // Makes match 3107 unplayed again, so its result is a change in each round and the count
        // of 1 comes from it alone.
        db().exec(QStringLiteral("UPDATE Zapasy SET Odehrano = 0 WHERE KodZapasu = 3107"));
        ImpVysledek v = vysledek3107();
        v.kod = m;
        v.dom = betis;
        v.hos = girona;
        v.kdy = kdy;
        v.casti[0] = v.casti[1] = 1;
        int nacteno = 0, nove = 0;
        bool prepocet = false;
        TPakovaniImport imp(Ses());
        imp.ImportVysledku(vysledky({v, vysledek3107()}), nacteno, nove, prepocet);
        EXPECT_EQ(nacteno, 1);
        // The match is named in its stored order, home first, not in the file's reversed one: the
        // refusal comes before any swap. The checks below confirm that date, teams and part scores
        // are untouched.
        EXPECT_EQ(imp.OdmitnuteZaznamy, QStringList{QStringLiteral("Girona - Real Betis")});
        zdb::Table& z = zapas(m);
        EXPECT_EQ(z.field(QStringLiteral("Datum")).asFloat(), day(2025, 3, 2));
        EXPECT_FALSE(z.field(QStringLiteral("Odehrano")).asBool());
        EXPECT_EQ(z.field(QStringLiteral("KodDom")).asInt(), girona);
        EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ?"), {m}), 0);
        EXPECT_TRUE(zapas().field(QStringLiteral("Odehrano")).asBool());
    }
    // The ends of the range are dates.
    for (const double kdy : {day(9999, 12, 31) + 0.5, -693593.0}) {
        ImpVysledek v = vysledek3107();
        v.kdy = kdy;
        int nacteno = 0, nove = 0;
        bool prepocet = false;
        TPakovaniImport imp(Ses());
        imp.ImportVysledku(vysledky({v}), nacteno, nove, prepocet);
        EXPECT_EQ(nacteno, 1) << kdy;
        EXPECT_TRUE(imp.OdmitnuteZaznamy.isEmpty()) << kdy;
    }
}

TEST_F(PakovaniImportTest, AnOfferDateOutOfRangeIsNotWrittenButTheOddsAre)
{
    const int betis = addTeam(QStringLiteral("Real Betis"), season), girona = addTeam(QStringLiteral("Girona"), season);
    const int m = put(db(), "Zapasy",
                      {{"KodZapasu", 3200}, {"Soutez", season}, {"KodDom", betis}, {"KodHos", girona},
                       {"Datum", day(2025, 3, 2)}, {"Cas", 21 * Hour}},
                      "KodZapasu");
    const double kdy = day(2025, 2, 27) + 10 * Hour;
    ImpKurz k{bookmaker, 1, kdy, 2.01, 0, 3.3, 0, 3.9, 0, true, 0, 0, "", ""};
    for (const double spatne : {1e300, -1.7e183, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(spatne);
        // Removes the odds of the round before. They would otherwise be found unchanged, and the
        // count of 2 would not be reached again.
        db().exec(QStringLiteral("DELETE FROM KursZap"));
        const QByteArray obsah = impZapas32(m, betis, girona, spatne) + impKurzX(k)
            + impZapas32(3107, 811, 812, day(2025, 3, 1) + 20 * Hour) + impKurzX(k);
        int nacteno = 0, nove = 0;
        TPakovaniImport imp(Ses());
        imp.ImportNabidky(QStringLiteral("/missing/book_0.odds"), soubor(QStringLiteral("x.odds"), obsah), 0, nacteno, nove);
        // One odds record for each match: a bad match date costs the match its date and time but
        // not the odds behind it.
        EXPECT_EQ(nacteno, 2);
        EXPECT_EQ(imp.OdmitnuteZaznamy, QStringList{QStringLiteral("Real Betis - Girona")});
        EXPECT_EQ(zapas(m).field(QStringLiteral("Datum")).asFloat(), day(2025, 3, 2));
        EXPECT_NEAR(zapas(m).field(QStringLiteral("Cas")).asFloat(), 21 * Hour, 1e-9);
        EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas = ?"), {m}), 1);
        EXPECT_NEAR(zapas().field(QStringLiteral("Cas")).asFloat(), 20 * Hour, 1e-6);
    }
}

// ---------------------------------------------------------------- offer

TEST_F(PakovaniImportTest, BookAndXbookOfOneContentGiveTheSameRows)
{
    const double kdy = day(2025, 2, 27) + 10 * Hour;
    ImpKurz a{bookmaker, 1, kdy, 1.85, 1.2, 3.4, 1.9, 4.1, 1.3, true, 2, 1, "417", "Liga"};
    // A day later with other odds, so it becomes a second snapshot beside the first. Its text code
    // goes to CisUd with team 812, because domaciStrana is false; the first record's number goes
    // to CislaUd with 811.
    ImpKurz b{bookmaker, 1, kdy + 1, 1.75, 1.2, 3.5, 1.9, 4.3, 1.3, false, 1, 2, "A17", "Detail X"};
    const QByteArray zapas = impZapas32(3107, 811, 812, day(2025, 3, 1) + 20 * Hour);
    // Gathers all that an offer can change into four texts, so the outcomes of the two layouts can
    // be compared in one step.
    auto stav = [this] {
        QStringList rows;
        for (const char* sql : {"SELECT group_concat(Zapas||'/'||Kancelar||'/'||Typ||'/'||Kurs||'/'||Kdy, ';') FROM KursZap",
                                "SELECT group_concat(Zapas||'/'||Kancelar||'/'||Cislo||'/'||D||'/'||AKU, ';') FROM CislaUd",
                                "SELECT group_concat(Zapas||'/'||Kancelar||'/'||Typ||'/'||Kod||'/'||D||'/'||AKU||'/'||Detail, ';') FROM CisUd",
                                "SELECT Datum || '/' || Cas FROM Zapasy WHERE KodZapasu = 3107"})
            rows << hodnota(QString::fromLatin1(sql)).toString();
        return rows;
    };
    const QString book = soubor(QStringLiteral("book_0.odds"), zapas + impKurzKratky(a) + impKurzKratky(b));
    EXPECT_EQ(nabidka(book), 2);
    const QStringList zBook = stav();
    for (const char* t : {"KursZap", "CislaUd", "CisUd"})
        db().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // The date and time are put back too, otherwise the second import could leave them alone and
    // still pass.
    db().exec(QStringLiteral("UPDATE Zapasy SET Datum = ?, Cas = 0"), {day(2025, 3, 1)});
    const QString xbook = soubor(QStringLiteral("xbook_0.odds"), zapas + impKurzX(a) + impKurzX(b));
    // Both files are present now and hold the same content; the count stays at 2, so the offer is
    // not taken twice.
    EXPECT_EQ(nabidka(book, xbook), 2);
    EXPECT_EQ(stav(), zBook);
    EXPECT_EQ(zBook[1], QStringLiteral("3107/%1/417/811/2").arg(bookmaker));
    EXPECT_EQ(zBook[2], QStringLiteral("3107/%1/1/A17/812/1/Detail X").arg(bookmaker));
    EXPECT_NEAR(hodnota(QStringLiteral("SELECT Cas FROM Zapasy WHERE KodZapasu = 3107")).toDouble(), 20 * Hour, 1e-6);
}

TEST_F(PakovaniImportTest, RepeatsAndUnchangedOddsStoreNoSnapshot)
{
    const double kdy = day(2025, 2, 27) + 10 * Hour;
    // The snapshot that the following records are measured against: same match, bookmaker and
    // type, stored at kdy.
    addLink(3107, bookmaker, 1, kdy, FindOrAddOddsSet(Ses(), odds(1.85, 3.4, 4.1), 301));
    // 90 seconds after the stored snapshot. The odds differ, so it is the closeness in time alone
    // that makes it a repeat.
    ImpKurz soon{bookmaker, 1, kdy + 90.0 / 86400, 2.0, 0, 3.0, 0, 3.5, 0, true, 0, 1, "55", ""};
    // A day later, so no repeat, but with the stored odds: no new snapshot is made, yet its event
    // number 56 is still taken over.
    ImpKurz same{bookmaker, 1, kdy + 1, 1.85, 0, 3.4, 0, 4.1, 0, true, 0, 1, "56", ""};
    const QByteArray zapas = impZapas32(3107, 811, 812, day(2025, 3, 1));
    EXPECT_EQ(nabidka(soubor(QStringLiteral("a.odds"), zapas + impKurzKratky(soon))), 0);
    EXPECT_EQ(count(QStringLiteral("CislaUd")), 0);  // a repeat's event number is skipped too
    ImpKurz before = soon;  // a stored snapshot just after it makes a repeat too
    before.kdy = kdy - 60.0 / 86400;
    EXPECT_EQ(nabidka(soubor(QStringLiteral("p.odds"), zapas + impKurzKratky(before))), 0);
    EXPECT_EQ(nabidka(soubor(QStringLiteral("b.odds"), zapas + impKurzKratky(same))), 0);
    EXPECT_EQ(count(QStringLiteral("KursZap")), 1);
    EXPECT_EQ(hodnota(QStringLiteral("SELECT Cislo FROM CislaUd")).toInt(), 56);

    // None of these odds reaches 1, so there is no offer to store although the time is new and the
    // values differ.
    ImpKurz low{bookmaker, 1, kdy + 2, 0.5, 0.4, 0.5, 0.1, 0.5, 0.2, true, 0, 0, "", ""};
    EXPECT_EQ(nabidka(soubor(QStringLiteral("c.odds"), zapas + impKurzKratky(low))), 0);
    EXPECT_EQ(count(QStringLiteral("KursZap")), 1);
}

TEST_F(PakovaniImportTest, EventNumbersThatDoNotFitAreNotStored)
{
    const double kdy = day(2025, 2, 27);
    const QByteArray zapas = impZapas32(3107, 811, 812, day(2025, 3, 1));
    // 40000 is a number, but too large for a 16-bit column. "12a" is no number at all, and the
    // seven letters fit the file's field but are not stored either. In each case only the event
    // number is lost: the odds still count, 3 in all.
    ImpKurz big{bookmaker, 1, kdy, 2.0, 0, 3.0, 0, 3.5, 0, true, 0, 1, "40000", ""};
    ImpKurz text{bookmaker, 2, kdy, 2.0, 0, 3.0, 0, 3.5, 0, true, 0, 1, "12a", ""};
    // Another day and another home odd, so that this record makes a snapshot of its own instead of
    // being passed over as a repeat of the first.
    ImpKurz longCode{bookmaker, 1, kdy + 1, 2.1, 0, 3.0, 0, 3.5, 0, true, 0, 2, "ABCDEFG", ""};
    EXPECT_EQ(nabidka(QStringLiteral("/missing/book_0.odds"),
                      soubor(QStringLiteral("x.odds"), zapas + impKurzX(big) + impKurzX(text) + impKurzX(longCode))),
              3);
    EXPECT_EQ(count(QStringLiteral("CislaUd")), 0);
    EXPECT_EQ(count(QStringLiteral("CisUd")), 0);
}

TEST_F(PakovaniImportTest, OfferSwapsReversedTeamsAndIgnoresUnknownMatches)
{
    db().exec(QStringLiteral("UPDATE Zapasy SET KodDom = 812, KodHos = 811, Prognoza = -25"));
    ImpKurz k{bookmaker, 1, day(2025, 2, 27), 2.0, 0, 3.0, 0, 3.5, 0, true, 0, 0, "", ""};
    // The bytes 11 and "xxxx" are no record tags; the reader has to step over them and find the
    // next match. At the end a tag of 2 is followed by 3 bytes instead of 32, which must end the
    // reading without harm. The odds behind match 4444 belong to an unknown match and are dropped
    // with it.
    const QByteArray obsah = impZapas32(3107, 811, 812, day(2025, 3, 1)) + impKurzX(k) + QByteArray(1, 11)
        + QByteArray(4, 'x') + impZapas32(4444, 811, 812, day(2025, 3, 1)) + impKurzX(k) + QByteArray(1, 2) + "abc";
    EXPECT_EQ(nabidka(QStringLiteral("/missing/book_0.odds"), soubor(QStringLiteral("x.odds"), obsah)), 1);
    EXPECT_EQ(hodnota(QStringLiteral("SELECT KodDom || '/' || Prognoza FROM Zapasy WHERE KodZapasu = 3107")).toString(),
              QStringLiteral("811/25"));
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas = 4444")), 0);
    // With neither file there the import does nothing and reports 0; it does not throw, unlike a
    // results import without its file.
    EXPECT_EQ(nabidka(QStringLiteral("/missing/book_0.odds")), 0);
}

// ---------------------------------------------------------------- bet identifiers

TEST(PakovaniImportIdk, BookmakerAndBetTypeAreDecodedByTheirTwoDivisors)
{
    // The bookmaker is the value divided by 65536, the bet type the remainder after 65535. So
    // 262153 = 4 * 65536 + 9 gives bookmaker 4, and as 4 * 65535 + 13 it gives type 13, not 9.
    // Below 65535 the value is the type itself.
    struct Case { int32_t value; int kancelar, sazka; } cases[] = {
        {262153, 4, 13}, {12, 0, 12}, {65536 * 3 + 7, 3, 10}, {7, 0, 7}};
    for (const Case& c : cases) {
        const TKancelarSazka ks = RozlozKancelarSazku(c.value);
        EXPECT_EQ(ks.Kancelar, c.kancelar) << c.value;
        EXPECT_EQ(ks.Sazka, c.sazka) << c.value;
    }
}

TEST_F(PakovaniImportTest, IdentifiersAreUpsertedOnlyWhenAnOutcomeChanges)
{
    // The bookmaker and bet type that 262153 decodes to must exist, as identifiers for unknown
    // ones are not stored.
    put(db(), "Kancelare", {{"Kod", 4}, {"Kancelar", QStringLiteral("Čtvrtá")}});
    addOddsType(13, QStringLiteral("Handicap"));
    const QStringList texty{"a1", "a10", "a0", "a02", "a2", "a12", "ev", "ev1"};
    auto importuj = [this](const QByteArray& obsah) { TPakovaniImport(Ses()).ImportIDK(soubor(QStringLiteral("idk.odds"), obsah), 0); };
    // The 100 bytes at the end are less than one record of 224 and are ignored.
    importuj(impIdk(3107, 262153, day(2025, 3, 1), texty) + impIdk(3107, 5 * 65536 + 1, 0, texty)
             + impIdk(3107, 4 * 65536 + 99, 0, texty) + QByteArray(100, 'x'));
    EXPECT_EQ(count(QStringLiteral("IDK")), 1);  // unknown bookmaker 5 and unknown bet type 99 are left out
    auto radek = [this] {
        return hodnota(QStringLiteral("SELECT Kancelar||'/'||Sazka||'/'||K1||'/'||K0||'/'||K12||'/'||ID||'/'||ID1||'/'||CAST(Datum AS INTEGER) FROM IDK")).toString();
    };
    EXPECT_EQ(radek(), QStringLiteral("4/13/a1/a0/a12/ev/ev1/%1").arg(day(2025, 3, 1)));

    QStringList noveId = texty;
    // Only the event identifier changes here, none of the six outcomes. The row stays as it was,
    // its date included.
    noveId[6] = QStringLiteral("other");
    importuj(impIdk(3107, 262153, day(2025, 3, 2), noveId));
    EXPECT_EQ(radek(), QStringLiteral("4/13/a1/a0/a12/ev/ev1/%1").arg(day(2025, 3, 1)));

    QStringList noveK0 = noveId;
    // One changed outcome is enough to write the whole row: the new date comes in, and so does the
    // identifier "other" that was left out a moment ago.
    noveK0[2] = QStringLiteral("b0");
    importuj(impIdk(3107, 262153, day(2025, 3, 2), noveK0));
    EXPECT_EQ(radek(), QStringLiteral("4/13/a1/b0/a12/other/ev1/%1").arg(day(2025, 3, 2)));
}

TEST_F(PakovaniImportTest, AResultEvaluatesTheUserTipsOfItsMatch)
{
    // The tip has the same home and away team as the match, so it is judged as it stands: a 3:0
    // makes the tip "1" come true. Importing the result is enough, no further call is needed.
    put(db(), "UserT",
        {{"U", 0}, {"Sablona", 1}, {"Zapas", 3107}, {"Sazka", 1}, {"D", 811}, {"H", 812}, {"Tip", QStringLiteral("1")}});
    importujVysledky(vysledky({vysledek3107()}));
    EXPECT_TRUE(hodnota(QStringLiteral("SELECT Odehrano FROM UserT WHERE Zapas = 3107")).toBool());
    EXPECT_TRUE(hodnota(QStringLiteral("SELECT Vyslo FROM UserT WHERE Zapas = 3107")).toBool());
}
