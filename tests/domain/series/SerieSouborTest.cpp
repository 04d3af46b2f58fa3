// The series file: the record's bytes at their offsets, a round trip, names, and damaged files.
#include "domain/series/SerieSoubor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TTymSerieZaznam sample()
{
    TTymSerieZaznam r{};
    r.Kod = 123;
    r.Remiz.B[3] = 2;
    r.Remiz.B[4] = 1;
    r.Remiz.B[5] = 2;
    r.NadGolu[30].B[0] = 3;
    r.NadGolu[30].B[2] = 3;
    r.NadGolu[31].B[0] = 9;      // not in the file
    r.Dvojita1.B[0] = 4;         // not in the file
    r.Soutez = 4000;
    r.Dostali[7 * 2 + 2] = 5;
    r.Zapasu[0] = -1;
    return r;
}

void fill(TTymSerie& l, std::initializer_list<int> kody)
{
    for (int k : kody) {
        l.Append();
        TTymSerieZaznam r = sample();
        r.Kod = k;
        l.Zaznam() = r;
        l.Post();
    }
}

QByteArray bytesOf(const TTymSerieZaznam& r)
{
    QByteArray b(SerieZaznamBajtu, '\xEE');
    SerieZaznamDoBajtu(r, b.data());
    return b;
}

}  // namespace

TEST(SerieSouborTest, RecordBytesAtTheirOffsets)
{
    const QByteArray b = bytesOf(sample());
    ASSERT_EQ(b.size(), 1913);
    EXPECT_EQ(b.mid(0, 4), QByteArray::fromHex("7B000000"));
    EXPECT_EQ(b.mid(4, 4), QByteArray::fromHex("FFFFFFFF"));
    EXPECT_EQ(b.mid(46, 3), QByteArray::fromHex("020102"));
    EXPECT_EQ(b.mid(1051, 3), QByteArray::fromHex("030003"));
    EXPECT_EQ(b.mid(1060, 9), QByteArray(9, '\0'));  // PrvniGol right after line 30
    EXPECT_EQ(b.mid(1741, 4), QByteArray::fromHex("A00F0000"));
    EXPECT_EQ(b.mid(1893, 4), QByteArray::fromHex("05000000"));
    EXPECT_FALSE(b.contains('\xEE'));  // every byte written
}

TEST(SerieSouborTest, RoundTripKeepsAllButHighLinesAndDoubleSeries)
{
    QTemporaryDir dir;
    TTymSerie l(true);
    fill(l, {5, 3});
    const QString cesta = SerieCesta(dir.path(), SerieJmenoSouboru(0, 301, false));
    QString chyba;
    ASSERT_TRUE(UlozSerie(l, cesta, chyba)) << chyba.toStdString();
    EXPECT_EQ(QFileInfo(cesta).size(), 2 * 1913);
    TTymSerie n(true);
    const TSerieNacteni v = NactiSerie(n, cesta);
    EXPECT_TRUE(v.Nacteno);
    EXPECT_EQ(v.Zaznamu, 2);
    EXPECT_TRUE(v.Chyba.isEmpty());
    TTymSerieZaznam expected = sample();
    expected.NadGolu[31].B[0] = 0;
    expected.Dvojita1.B[0] = 0;
    n.First();
    EXPECT_EQ(n.Kod, 3);  // key order
    for (int k : {3, 5}) {
        expected.Kod = k;
        const TTymSerieZaznam& got = n.Zaznam();
        EXPECT_EQ(bytesOf(got), bytesOf(expected));
        EXPECT_EQ(std::memcmp(&got, &expected, offsetof(TTymSerieZaznam, z_z)), 0) << k;
        n.Next();
    }
}

TEST(SerieSouborTest, Names)
{
    EXPECT_EQ(QFileInfo(SerieCesta("/f", SerieJmenoSouboru(0, 300, true))).fileName(), QStringLiteral("sp300_x.zdl"));
    EXPECT_EQ(QFileInfo(SerieCesta("/f", SerieJmenoSouboru(42, 301, false))).fileName(), QStringLiteral("s42_a.zdl"));
}

TEST(SerieSouborTest, DamagedMissingEmptyAndDuplicateFiles)
{
    QTemporaryDir dir;
    TTymSerie l(true);
    fill(l, {1, 2, 3});
    const QString cesta = dir.filePath(QStringLiteral("s7_a.zdl"));
    QString chyba;
    ASSERT_TRUE(UlozSerie(l, cesta, chyba));

    // Cut inside the third record: the two before it are kept, the file is named.
    QFile f(cesta);
    ASSERT_TRUE(f.resize(2 * 1913 + 100));
    TTymSerie n(true);
    TSerieNacteni v = NactiSerie(n, cesta);
    EXPECT_EQ(v.Zaznamu, 2);
    EXPECT_EQ(n.RecordCount(), 2);
    EXPECT_TRUE(v.Chyba.contains(QStringLiteral("s7_a.zdl"))) << v.Chyba.toStdString();
    EXPECT_TRUE(v.Chyba.contains(QStringLiteral("poškozený")));

    // A missing file changes nothing.
    v = NactiSerie(n, dir.filePath(QStringLiteral("none.zdl")));
    EXPECT_FALSE(v.Nacteno);
    EXPECT_EQ(n.RecordCount(), 2);

    // Keyed by team only, the same team twice: "Key violation !" after the first.
    TTymSerie poTymech(true);
    fill(poTymech, {1});
    poTymech.Append();
    TTymSerieZaznam r = sample();
    r.Kod = 1;
    r.Soutez = 5;
    poTymech.Zaznam() = r;
    poTymech.Post();
    ASSERT_TRUE(UlozSerie(poTymech, cesta, chyba));
    TTymSerie jen(false);
    v = NactiSerie(jen, cesta);
    EXPECT_EQ(v.Chyba, QStringLiteral("Key violation !"));
    EXPECT_EQ(jen.RecordCount(), 1);

    // An empty list writes an empty file, which reads as an empty list.
    TTymSerie prazdny(false);
    ASSERT_TRUE(UlozSerie(prazdny, cesta, chyba));
    EXPECT_EQ(QFileInfo(cesta).size(), 0);
    v = NactiSerie(jen, cesta);
    EXPECT_TRUE(v.Nacteno);
    EXPECT_EQ(jen.RecordCount(), 0);
    EXPECT_TRUE(v.Chyba.isEmpty());
}
