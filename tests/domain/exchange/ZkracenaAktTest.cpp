// The short update run over a fake service: which archives it fetches, what it imports and
// records in old_changes.dat, stops, broken archives, the follow-up complete update, the
// recomputation and the odds update of chosen bookmakers.
#include "domain/exchange/ZkracenaAkt.h"

#include "domain/exchange/Pakovani.h"
#include "platform/archive/RarStore.h"
#include "platform/ini/IniFile.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "support/ArchiveBomb.h"
#include "support/OddsData.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <cstring>
#include <limits>

namespace {

// Copies raw bytes in the host's byte order and does not grow the array, so the buffer must
// already reach past off + n.
void zaPut(QByteArray& b, int off, const void* v, int n) { std::memcpy(b.data() + off, v, n); }
void zaI32(QByteArray& b, int off, int32_t v) { zaPut(b, off, &v, 4); }
void zaF32(QByteArray& b, int off, float v) { zaPut(b, off, &v, 4); }
void zaF64(QByteArray& b, int off, double v) { zaPut(b, off, &v, 8); }

// A results file: two leading records, then one 80-byte record per match (home goals 2, away 1).
QByteArray zaVysledky(const QList<std::array<int, 3>>& zapasy, double kdy)
{
    // The 160 zero bytes are the two leading 80-byte records. They are there even with no matches,
    // and a caller joining two of these buffers must cut them from the second one with mid(160).
    QByteArray b(160, '\0');
    for (const auto& [kod, dom, hos] : zapasy) {
        QByteArray r(80, '\0');
        r[0] = char(255);
        r[9] = char(255);
        r[1] = 2;
        r[8] = 1;
        // The file carries the match code raised by 1000: match 5 is written as 1005. zaXbook uses
        // the same shift, so both files point at the same match.
        zaI32(r, 4, kod + 1000);
        // Times are days with a fraction, so + 0.75 on a date means 18:00 of that day.
        zaF64(r, 16, kdy);
        r[25] = 1;
        zaI32(r, 64, dom);
        zaI32(r, 76, hos);
        b += r;
    }
    return b;
}

// An offer file (72-byte odds records): per match its header and one record per bookmaker.
struct ZaNabidka {
    int kod, dom, hos;
    double kdy;
    QList<int> kancelare;
    double kdyKurzu = 0;  // the time of its odds; 0: a day before the match
};
// Builds each match as a 33-byte header starting with byte 2, followed by 73 bytes per bookmaker:
// a leading byte 1 and the 72-byte odds record. The offsets of the odds fields are therefore
// written as 1 + n, n being the place inside the record.
QByteArray zaXbook(const QList<ZaNabidka>& zapasy)
{
    QByteArray b;
    for (const ZaNabidka& z : zapasy) {
        QByteArray h(33, '\0');
        h[0] = 2;
        // The away team comes before the home team in this header, the reverse of the results
        // record, where home is at 64 and away at 76.
        zaI32(h, 1, z.hos);
        zaI32(h, 5, z.kod + 1000);
        zaI32(h, 13, z.dom);
        zaF64(h, 17, z.kdy);
        h[26] = 1;
        b += h;
        for (int k : z.kancelare) {
            QByteArray r(73, '\0');
            r[0] = 1;
            zaF32(r, 1 + 0, 3.1f);
            // A match whose own date is not a number needs an explicit kdyKurzu, because NaN minus
            // one day is still NaN and would spoil the time of the odds too.
            zaF64(r, 1 + 8, z.kdyKurzu != 0 ? z.kdyKurzu : z.kdy - 1);
            zaI32(r, 1 + 16, k);
            zaF32(r, 1 + 32, 3.3f);
            // The price depends on the bookmaker's code so that the records differ: code 1 gets
            // 2.15, code 2 gets 2.25.
            zaF32(r, 1 + 40, 2.05f + 0.1f * k);
            r[1 + 44] = 1;
            zaI32(r, 1 + 48, 1);
            b += r;
        }
    }
    return b;
}

// Records what a run reports instead of showing it, and can ask for a stop from inside a report.
// One object serves all runs of a test, so the fields fall into two groups: those Vynuluj clears
// hold the state of the latest run, while kroky and zpravy keep growing over the runs.
class ZaPrubeh final : public TPrubehAktualizace {
public:
    void Vynuluj() override
    {
        ++vynulovano;
        // A stop asked for in an earlier run must not end the next one. The switches that cause a
        // stop, such as stopPoVysledcich, are left alone, so a test can set them before the run
        // starts.
        stop = false;
        kompletni = false;
        vysledky = kurzy = zaznamy = QStringLiteral("0");
        zprava.clear();
        kancelare.clear();
        souteze.clear();
        odmitnute.clear();
    }
    void CoTed(const QString& t) override
    {
        kroky << t;
        if (t == stopPri)
            stop = true;
    }
    void Ukaz() override { videt = true; }
    void Zavri() override { videt = false; }
    bool Stopka() const override { return stop; }
    void Vysledky(const QString& t) override
    {
        vysledky = t;
        // The stop is raised while the results are being reported, so the run finds it at its next
        // look at Stopka, after the results but before the offer.
        if (stopPoVysledcich)
            stop = true;
    }
    void Kurzy(int n) override { kurzy = QString::number(n); }
    void Zaznamy(int n) override { zaznamy = QString::number(n); }
    void Zprava(const QString& t) override
    {
        // zprava follows the window, including when its message is blanked, while zpravy keeps
        // each non-empty text. A message replaced before the run ends can thus only be checked in
        // zpravy.
        zprava = t;
        if (!t.isEmpty())
            zpravy << t;
    }
    void PovolKompletni() override { kompletni = true; }
    void PridejKancelar(const QString& t) override { kancelare << t; }
    void PridejSouteze(const QStringList& n) override { souteze << n; }
    void PridejOdmitnute(const QStringList& z) override { odmitnute << z; }

    bool stop = false, videt = false, kompletni = false, stopPoVysledcich = false;
    QString stopPri;
    QString vysledky, kurzy, zaznamy, zprava;
    QStringList kroky, zpravy, kancelare, souteze, odmitnute;
    int vynulovano = 0;
};

class ZkracenaAktTest : public OddsTest {
protected:
    // Prepares the plain good case that the tests then alter: one match of 1 March, three
    // bookmakers, and a service holding a change list, a result for that match and an offer with
    // odds from all three. The list is dated 2 March at noon; tests choose a recorded time before
    // or after it to decide whether the results are due.
    void SetUp() override
    {
        OddsTest::SetUp();
        // The download step opens its target file without creating folders, so the folder has to
        // exist before a run.
        QDir().mkpath(Ses().Folders.UpdatesDownload);
        Ses().Settings.URL = QStringLiteral("svc.test/aktualizace");
        Ses().Settings.PoAktTab = true;
        kanclA = addBookmaker(QStringLiteral("Synot Tip"));
        kanclB = addBookmaker(QStringLiteral("Fortuna"));
        kanclC = addBookmaker(QStringLiteral("Tipsport"));
        zapas = match(day(2025, 3, 1));
        sluzba[QStringLiteral("changes.aspx")] = zaZmeny(day(2025, 3, 2) + 0.5, QStringLiteral("2.3.2025 14:00:00"));
        // Despite the .mdb name the service hands out a RAR archive, and the results file is a
        // member inside it. The offer below is packed the same way.
        sluzba[QStringLiteral("resultsD.mdb")] =
            zarch::StoredRar({{QStringLiteral("resultsD.rsl"), zaVysledky({{zapas, home, away}}, day(2025, 3, 1) + 0.75)}});
        sluzba[QStringLiteral("book_0.mdb")] = zarch::StoredRar(
            {{QStringLiteral("xbook_0.odds"), zaXbook({{zapas, home, away, day(2025, 3, 1) + 0.75, {kanclA, kanclB, kanclC}}})}});
    }

    // Lets IniFile write the change list and returns the bytes, so the date has the very form
    // IniFile reads back. The file is removed first so that no key of an earlier list survives,
    // and a file that cannot be opened gives an empty array.
    QByteArray zaZmeny(double when, const QString& latest)
    {
        const QString p = folder() + QStringLiteral("/zmeny.ini");
        QFile::remove(p);
        IniFile ini(p);
        ini.writeDateTime(QStringLiteral("Results"), QStringLiteral("When"), when);
        ini.writeString(QStringLiteral("Update"), QStringLiteral("Latest"), latest);
        ini.save();
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString stare() const { return Ses().Folders.UpdatesDownload + QStringLiteral("/old_changes.dat"); }

    // Wires the run to the fixture: downloads are answered from sluzba, and the other steps only
    // count their calls or note their argument. The lambdas hold this, so they must not be used
    // after the fixture is gone.
    TKrokyAktualizace kroky()
    {
        TKrokyAktualizace k;
        k.Stahni = [this](const QString& adresa, const QString& kam) {
            // The service is keyed by the last part of the address alone; the server and folder in
            // front of it play no role here.
            const QString jmeno = adresa.section(QLatin1Char('/'), -1);
            // Noted before the lookup, so stazene lists attempts, failed ones included, in the
            // order they were made.
            stazene << jmeno;
            // Without this a failed download would leave the file of an earlier run in place, and
            // it could be taken for a fresh one.
            QFile::remove(kam);
            if (!sluzba.contains(jmeno))
                return false;
            QFile f(kam);
            return f.open(QIODevice::WriteOnly) && f.write(sluzba[jmeno]) >= 0;
        };
        k.Zacni = [this] { ++zacatku; };
        k.Skonci = [this] { ++koncu; };
        k.KompletniAktualizace = [this](int dni) {
            kompletni << dni;
            // Both values are caught while the follow-up is running, because the run puts them
            // back afterwards and a later look would show only the restored state.
            filtrBehem = Ses().Cache<TStavRozpakovani>().FiltrPodleZkracene;
            kurzyBehem = Ses().Settings.NacitatKursy;
        };
        k.Prepocet = [this](TPrubehAktualizace&) { ++prepoctu; };
        k.VyhodnotTikety = [this] { ++tiketu; };
        return k;
    }
    // Gives a new run object each time, but prubeh, the database and old_changes.dat are shared,
    // so a second run in the same test starts from what the first one left.
    TZkracenaAktualizace beh() { return TZkracenaAktualizace(Ses(), prubeh, kroky()); }
    int kurzuKancelare(int k)
    {
        return static_cast<int>(countRows(db(), "KursZap", QStringLiteral("Kancelar = %1").arg(k)));
    }
    // COUNT(*) yields a row even when nothing matches, so field 0 can be read without checking for
    // the end. The condition is joined to the SQL text as it stands.
    static qint64 countRows(zdb::Database& d, const char* t, const QString& where)
    {
        zdb::Query q(&d);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t) + QStringLiteral(" WHERE ") + where);
        q.open();
        return q.fieldAt(0).asInt();
    }

    QMap<QString, QByteArray> sluzba;
    QStringList stazene;
    QList<int> kompletni;
    // These start at the opposite of what the follow-up test expects, so its checks fail if the
    // callback was never called.
    bool filtrBehem = false, kurzyBehem = true;
    int zacatku = 0, koncu = 0, prepoctu = 0, tiketu = 0;
    ZaPrubeh prubeh;
    int kanclA = 0, kanclB = 0, kanclC = 0, zapas = 0;
};

}  // namespace

TEST_F(ZkracenaAktTest, ForcedRunImportsBothArchivesAndRecordsWhatItLoaded)
{
    TZkracenaAktualizace b = beh();
    b.Spust(true);
    // The order matters as well: the change list comes first, then the results, then the offer.
    EXPECT_EQ(stazene, QStringList({QStringLiteral("changes.aspx"), QStringLiteral("resultsD.mdb"), QStringLiteral("book_0.mdb")}));
    EXPECT_EQ(prubeh.vysledky, QStringLiteral("1"));
    EXPECT_EQ(prubeh.kurzy, QStringLiteral("3"));
    // The three bookmakers of the one offer file make a single entry with the count 3, not an
    // entry each.
    EXPECT_EQ(prubeh.kancelare, QStringList{QStringLiteral(" (3)")});
    EXPECT_EQ(prubeh.kroky.last(), QStringLiteral("Hotovo"));
    EXPECT_TRUE(prubeh.zprava.isEmpty());
    const IniFile old(stare());
    // The tolerance is in days: 1e-6 is under a tenth of a second, enough for a time that went
    // through the text of two INI files.
    EXPECT_NEAR(old.readDateTime(QStringLiteral("Results"), QStringLiteral("When"), 0), day(2025, 3, 2) + 0.5, 1e-6);
    EXPECT_EQ(old.readString(QStringLiteral("Update"), QStringLiteral("Latest")), QStringLiteral("2.3.2025 14:00:00"));
    EXPECT_EQ(zacatku, 1);
    EXPECT_EQ(koncu, 1);
    // The result changed the match: re-tipping and tables, and the tickets.
    EXPECT_EQ(prepoctu, 1);
    EXPECT_EQ(tiketu, 1);
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT GoluDomaci, GoluHoste, Odehrano FROM Zapasy WHERE KodZapasu = ?"));
    q.setParams({zapas});
    q.open();
    EXPECT_EQ(q.fieldAt(0).asInt(), 2);
    EXPECT_EQ(q.fieldAt(1).asInt(), 1);
    EXPECT_TRUE(q.fieldAt(2).asBool());
}

TEST_F(ZkracenaAktTest, RecordsWithADateOutOfRangeAreNamedInTheSummary)
{
    const int druhy = match(day(2025, 3, 1));
    sluzba[QStringLiteral("resultsD.mdb")] = zarch::StoredRar(
        {{QStringLiteral("resultsD.rsl"), zaVysledky({{zapas, home, away}}, day(2025, 3, 1) + 0.75) +
                                              zaVysledky({{druhy, home, away}}, 1e300).mid(160)}});
    sluzba[QStringLiteral("book_0.mdb")] = zarch::StoredRar(
        {{QStringLiteral("xbook_0.odds"), zaXbook({{druhy, home, away, std::numeric_limits<double>::quiet_NaN(), {kanclA},
                                                    day(2025, 2, 28)},
                                                   {zapas, home, away, day(2025, 3, 1) + 0.75, {kanclA}}})}});
    TZkracenaAktualizace b = beh();
    b.Spust(true);
    EXPECT_EQ(prubeh.vysledky, QStringLiteral("1"));
    const QString dvojice = TeamName(Ses(), home) + QStringLiteral(" - ") + TeamName(Ses(), away);
    // Both matches are between the same two teams, so the pair appears twice: druhy is refused
    // once from the results and once from the offer.
    EXPECT_EQ(prubeh.odmitnute, QStringList({dvojice, dvojice}));
    // The odds of druhy are still counted, one for each match, although its date was refused.
    EXPECT_EQ(prubeh.kurzy, QStringLiteral("2"));
}

TEST_F(ZkracenaAktTest, OlderWhenFetchesNoResultsButTheOfferStill)
{
    IniFile old(stare());
    // 5 March is later than the service's 2 March at noon, so an unforced run has no newer results
    // to fetch.
    old.writeDateTime(QStringLiteral("Results"), QStringLiteral("When"), day(2025, 3, 5));
    old.save();
    TZkracenaAktualizace b = beh();
    b.Spust(false);
    EXPECT_FALSE(stazene.contains(QStringLiteral("resultsD.mdb")));
    EXPECT_TRUE(stazene.contains(QStringLiteral("book_0.mdb")));
    EXPECT_EQ(prubeh.kurzy, QStringLiteral("3"));
    EXPECT_EQ(prubeh.vysledky, QStringLiteral("0"));
    // Nothing of the results changed: no recomputation, the tickets all the same.
    EXPECT_EQ(prepoctu, 0);
    EXPECT_EQ(tiketu, 1);
    // The recorded time must not be pulled back to the older one of the service.
    EXPECT_NEAR(IniFile(stare()).readDateTime(QStringLiteral("Results"), QStringLiteral("When"), 0), day(2025, 3, 5), 1e-9);
}

TEST_F(ZkracenaAktTest, StopAfterTheResultsKeepsTheOldLatestAndSkipsTheRest)
{
    IniFile old(stare());
    old.writeString(QStringLiteral("Update"), QStringLiteral("Latest"), QStringLiteral("old"));
    old.save();
    prubeh.stopPoVysledcich = true;
    TZkracenaAktualizace b = beh();
    b.Spust(true);
    const IniFile po(stare());
    // The results and the offer are recorded separately. After the stop the time of the results is
    // already the new one, while "Latest" waits for the whole run, so the next run still knows the
    // rest is due.
    EXPECT_EQ(po.readString(QStringLiteral("Update"), QStringLiteral("Latest")), QStringLiteral("old"));
    EXPECT_NEAR(po.readDateTime(QStringLiteral("Results"), QStringLiteral("When"), 0), day(2025, 3, 2) + 0.5, 1e-6);
    EXPECT_EQ(prubeh.kroky.last(), QStringLiteral("Stop"));
    // The imported result would normally lead to a recomputation, as in the forced run; the stop
    // holds back that step and the tickets.
    EXPECT_EQ(prepoctu, 0);
    EXPECT_EQ(tiketu, 0);
    EXPECT_EQ(kurzuKancelare(kanclA), 0);
    EXPECT_EQ(koncu, 1);  // the main window refreshes again
}

TEST_F(ZkracenaAktTest, BrokenArchivesShowChybaAndTheRunGoesOn)
{
    struct Pripad {
        const char* nazev;
        QByteArray vysledky;
        QString ocekavano;
    };
    const Pripad pripady[] = {
        {"not a RAR", QByteArray("plain text, no archive"), QStringLiteral("Chyba")},
        {"member outside the folder", zarch::StoredRar({{QStringLiteral("../x"), QByteArray("x")},
                                                        {QStringLiteral("resultsD.rsl"), zaVysledky({}, 0)}}),
         QStringLiteral("Chyba")},
        {"no results file", zarch::StoredRar({{QStringLiteral("readme.txt"), QByteArray("x")}}), QStringLiteral("Chyba")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        stazene.clear();
        sluzba[QStringLiteral("resultsD.mdb")] = p.vysledky;
        TZkracenaAktualizace b = beh();
        b.Spust(true);
        EXPECT_EQ(prubeh.vysledky, p.ocekavano);
        EXPECT_EQ(prubeh.kroky.last(), QStringLiteral("Hotovo"));
        // The member "../x" is looked for above the download folder, where a careless extraction
        // would have put it.
        EXPECT_FALSE(QFile::exists(Ses().Folders.Update + QStringLiteral("/x")));
        EXPECT_FALSE(QFile::exists(Ses().Folders.UpdatesDownload + QStringLiteral("/readme.txt")));
    }
    sluzba[QStringLiteral("book_0.mdb")] = QByteArray("no archive");
    TZkracenaAktualizace b = beh();
    b.Spust(true);
    // A broken offer is told in place of the bookmaker entry, without a count.
    EXPECT_EQ(prubeh.kancelare, QStringList{QStringLiteral("(Chyba)")});
}

TEST_F(ZkracenaAktTest, FailedResultsDownloadIsToldAndTheOfferStillLoads)
{
    sluzba.remove(QStringLiteral("resultsD.mdb"));
    // The change list is missing too, so a forced run must not depend on having it.
    sluzba.remove(QStringLiteral("changes.aspx"));
    TZkracenaAktualizace b = beh();
    b.Spust(true);
    // Looked up in zpravy because later messages may have replaced this one in the window.
    EXPECT_TRUE(prubeh.zpravy.contains(QStringLiteral("Chyba - při stažení výsledků")));
    EXPECT_EQ(prubeh.kurzy, QStringLiteral("3"));
}

// A results archive that could not be loaded is not recorded as loaded: the next run fetches
// it again; an offer that could not be loaded leaves the old "Latest". A compression bomb among
// them stops at its limit and leaves nothing behind; the window says why.
TEST_F(ZkracenaAktTest, WhatFailedToLoadIsNotRecordedAndIsToldWhy)
{
    const QString bomba = folder() + QStringLiteral("/bomba.zip");
    // 20 << 20 is 20,971,520 zero bytes, which pack into a tiny file: the member has the expected
    // name and is refused only for how far it grows.
    ASSERT_TRUE(WriteZeroZip(bomba, {{QStringLiteral("resultsD.rsl"), qint64(20) << 20}}));
    QFile f(bomba);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const struct {
        const char* nazev;
        QByteArray archiv;
        const char* duvod;
    } pripady[] = {
        {"not a RAR", QByteArray("plain text, no archive"), "jest uszkodzone"},
        {"no results file", zarch::StoredRar({{QStringLiteral("readme.txt"), QByteArray("x")}}), "brak czytelnego pliku"},
        {"compression bomb", f.readAll(), "nieproporcjonalnie dużo"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        IniFile old(stare());
        // Set again in each pass: 1 March is older than the service's 2 March, so even the
        // unforced run has to fetch the results.
        old.writeDateTime(QStringLiteral("Results"), QStringLiteral("When"), day(2025, 3, 1));
        old.writeString(QStringLiteral("Update"), QStringLiteral("Latest"), QStringLiteral("old"));
        old.save();
        sluzba[QStringLiteral("resultsD.mdb")] = p.archiv;
        sluzba[QStringLiteral("book_0.mdb")] = QByteArray("no archive");
        stazene.clear();
        TZkracenaAktualizace b = beh();
        b.Spust(false);
        EXPECT_TRUE(stazene.contains(QStringLiteral("resultsD.mdb")));
        EXPECT_EQ(prubeh.vysledky, QStringLiteral("Chyba"));
        EXPECT_EQ(prubeh.kancelare, QStringList{QStringLiteral("(Chyba)")});
        EXPECT_EQ(prubeh.kroky.last(), QStringLiteral("Hotovo"));
        // One message carries both failures, the results first and the offer after them, each with
        // its own reason.
        EXPECT_TRUE(prubeh.zprava.startsWith(QStringLiteral("Nie udało się wczytać wyników: "))) << prubeh.zprava.toStdString();
        EXPECT_TRUE(prubeh.zprava.contains(QString::fromUtf8(p.duvod))) << prubeh.zprava.toStdString();
        EXPECT_TRUE(prubeh.zprava.contains(QStringLiteral("Nie udało się wczytać oferty: "))) << prubeh.zprava.toStdString();
        // No partly unpacked file may stay behind, or a later run could read it as results.
        EXPECT_FALSE(QFile::exists(Ses().Folders.UpdatesDownload + QStringLiteral("/resultsD.rsl")));
        const IniFile po(stare());
        // The old time has to survive exactly; were the service's time stored here, the unforced
        // run below would find nothing to fetch.
        EXPECT_NEAR(po.readDateTime(QStringLiteral("Results"), QStringLiteral("When"), 0), day(2025, 3, 1), 1e-9);
        EXPECT_EQ(po.readString(QStringLiteral("Update"), QStringLiteral("Latest")), QStringLiteral("old"));

        // Not forced, the next run fetches the results again.
        stazene.clear();
        TZkracenaAktualizace znovu = beh();
        znovu.Spust(false);
        EXPECT_TRUE(stazene.contains(QStringLiteral("resultsD.mdb")));
    }
}

// A service that cannot be reached: each download fails, and the run ends saying once what was
// not fetched and why, instead of the all-clear.
TEST_F(ZkracenaAktTest, AnUnreachableServiceIsToldOnceWithItsReason)
{
    sluzba.clear();
    TKrokyAktualizace k = kroky();
    int dotazu = 0;
    k.DuvodChyby = [&dotazu] {
        ++dotazu;
        return QStringLiteral("nie znaleziono serwera svc.test");
    };
    TZkracenaAktualizace b(Ses(), prubeh, k);
    b.Spust(true);
    // The reason is asked for once per failed download: the change list, the results and the
    // offer. The final message still gives it a single time.
    EXPECT_EQ(dotazu, 3);
    EXPECT_EQ(prubeh.kroky.last(), QStringLiteral("Hotovo"));
    // Nothing arrived that could be broken, so the count stays at its reset value and does not
    // turn into "Chyba", which is for archives that came but could not be loaded.
    EXPECT_EQ(prubeh.vysledky, QStringLiteral("0"));
    EXPECT_EQ(prubeh.zprava,
              QStringLiteral("Nie udało się pobrać listy zmian, wyników i oferty: nie znaleziono serwera svc.test."));
    EXPECT_FALSE(prubeh.zpravy.contains(QStringLiteral("Staženo, Internet lze odpojit")));
    // With nothing loaded there is nothing to record, so the file must not even be created.
    EXPECT_FALSE(QFile::exists(stare()));

    // Without a reason from the download, the failure still names the server.
    TZkracenaAktualizace bez = beh();
    // An odds update asks for the offer alone, so the message names only that. The server in it is
    // the part of the URL setting before the slash: "svc.test/aktualizace" gives "svc.test".
    bez.SpustKurzy({kanclA});
    EXPECT_EQ(prubeh.zprava, QStringLiteral("Nie udało się pobrać oferty: błąd połączenia z serwerem svc.test."));
}

TEST_F(ZkracenaAktTest, UnknownMatchesStartTheFollowUpOnce)
{
    Ses().Settings.PoZkracene = true;
    Ses().Settings.NacitatKursy = true;
    // The service knows a match this database lacks.
    sluzba[QStringLiteral("resultsD.mdb")] = zarch::StoredRar(
        {{QStringLiteral("resultsD.rsl"), zaVysledky({{zapas, home, away}, {99999, home, away}}, day(2025, 3, 1) + 0.75)}});
    TZkracenaAktualizace b = beh();
    b.Spust(true);
    // The fake follow-up does not add the missing match, so the repeated short run meets 99999
    // again. Still there is a single entry, for 7 days: a follow-up must not start another one.
    EXPECT_EQ(kompletni, QList<int>{7});
    // During the follow-up the unpacking is filtered by the short update and odds are not loaded;
    // both settings have to be back at their old values afterwards, as checked below.
    EXPECT_TRUE(filtrBehem);
    EXPECT_FALSE(kurzyBehem);
    EXPECT_TRUE(prubeh.zpravy.contains(QStringLiteral("Bude kompletní aktualizace")));
    EXPECT_TRUE(Ses().Settings.NacitatKursy);
    EXPECT_FALSE(Ses().Cache<TStavRozpakovani>().FiltrPodleZkracene);
    const TStavAktualizace& stav = Ses().Cache<TStavAktualizace>();
    EXPECT_FALSE(stav.CompleteUpdateRunning);
    EXPECT_FALSE(stav.TedNepocitat);
    // The follow-up's own short run fetched everything again.
    EXPECT_EQ(stazene.count(QStringLiteral("resultsD.mdb")), 2);

    // Without the setting there is no follow-up, but the button is offered.
    kompletni.clear();
    Ses().Settings.PoZkracene = false;
    TZkracenaAktualizace b2 = beh();
    b2.Spust(true);
    EXPECT_TRUE(kompletni.isEmpty());
    EXPECT_TRUE(prubeh.kompletni);
    // Of the two results only the match missing from the database counts as a new record.
    EXPECT_EQ(prubeh.zaznamy, QStringLiteral("1"));
    EXPECT_EQ(prubeh.souteze, QStringList{QStringLiteral("Liga")});  // the season both its teams play in
}

// Archives of noise in place of the results and the offer file, and an offer archive without
// its offer: each is told with its reason and not recorded as loaded, and none of them counts
// new records, so no complete update follows.
TEST_F(ZkracenaAktTest, ArchivesNotHoldingWhatTheySayAreToldAndNotRecorded)
{
    Ses().Settings.PoZkracene = true;
    // A fixed seed gives the same noise in each test run, so a failure can be repeated.
    QRandomGenerator rng(13105);
    const auto sum = [&rng](qsizetype n) {
        QByteArray b(n, '\0');
        for (char& c : b)
            c = static_cast<char>(rng.bounded(256));
        return b;
    };
    const struct {
        const char* nazev;
        QByteArray vysledky, nabidka;
        const char* duvodVysledku;
        const char* duvodNabidky;
    } pripady[] = {
        {"noise", zarch::StoredRar({{QStringLiteral("resultsD.rsl"), sum(80 * 1000)}}),
         zarch::StoredRar({{QStringLiteral("xbook_0.odds"), sum(100 * 1024)}}), "plik resultsD.rsl nie jest plikiem wyników",
         "plik xbook_0.odds nie jest plikiem oferty"},
        {"no offer file", sluzba[QStringLiteral("resultsD.mdb")],
         zarch::StoredRar({{QStringLiteral("idkbook_0.odds"), QByteArray(224, '\0')}}), nullptr,
         "w archiwum oferty brak pliku oferty"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // In the second pass the results load and their time is recorded, so each pass starts from
        // a file holding just the two old values.
        QFile::remove(stare());
        IniFile old(stare());
        old.writeDateTime(QStringLiteral("Results"), QStringLiteral("When"), day(2025, 3, 1));
        old.writeString(QStringLiteral("Update"), QStringLiteral("Latest"), QStringLiteral("old"));
        old.save();
        sluzba[QStringLiteral("resultsD.mdb")] = p.vysledky;
        sluzba[QStringLiteral("book_0.mdb")] = p.nabidka;
        kompletni.clear();
        TZkracenaAktualizace b = beh();
        b.Spust(false);
        // Noise read as records would look like many unknown matches and set off a complete
        // update; a refused file must add none.
        EXPECT_EQ(b.NoveZaznamy, 0);
        EXPECT_EQ(prubeh.zaznamy, QStringLiteral("0"));
        EXPECT_FALSE(prubeh.kompletni);
        EXPECT_TRUE(kompletni.isEmpty());
        EXPECT_FALSE(prubeh.zpravy.contains(QStringLiteral("Bude kompletní aktualizace")));
        EXPECT_EQ(prubeh.kancelare, QStringList{QStringLiteral("(Chyba)")});
        EXPECT_TRUE(prubeh.zprava.contains(QStringLiteral("Nie udało się wczytać oferty: ") + QString::fromUtf8(p.duvodNabidky)))
            << prubeh.zprava.toStdString();
        EXPECT_EQ(kurzuKancelare(kanclA), 0);
        const IniFile po(stare());
        // "Latest" stays old in both cases, also where the results were good, because the offer
        // failed in each.
        EXPECT_EQ(po.readString(QStringLiteral("Update"), QStringLiteral("Latest")), QStringLiteral("old"));
        if (p.duvodVysledku) {
            EXPECT_EQ(prubeh.vysledky, QStringLiteral("Chyba"));
            EXPECT_TRUE(prubeh.zprava.startsWith(QStringLiteral("Nie udało się wczytać wyników: ")
                                                 + QString::fromUtf8(p.duvodVysledku)))
                << prubeh.zprava.toStdString();
            EXPECT_NEAR(po.readDateTime(QStringLiteral("Results"), QStringLiteral("When"), 0), day(2025, 3, 1), 1e-9);
        }
    }
}

TEST_F(ZkracenaAktTest, OddsUpdateStoresOnlyTheChosenBookmakers)
{
    Ses().Settings.Synot = true;
    Ses().Settings.FortunaCZ = true;
    const QSet<int> zvolene = KancelareProUpdate(Ses());
    // The two settings are turned into bookmaker codes through their names: Synot finds "Synot
    // Tip" and FortunaCZ finds "Fortuna". Tipsport was not chosen and stays out.
    EXPECT_EQ(zvolene, (QSet<int>{kanclA, kanclB}));
    TZkracenaAktualizace b = beh();
    b.SpustKurzy(zvolene);
    // Neither the change list nor the results are asked for in an odds update.
    EXPECT_EQ(stazene, QStringList{QStringLiteral("book_0.mdb")});
    EXPECT_EQ(kurzuKancelare(kanclA), 1);
    EXPECT_EQ(kurzuKancelare(kanclB), 1);
    EXPECT_EQ(kurzuKancelare(kanclC), 0);
    // The archive has odds of three bookmakers, but the count covers only those stored.
    EXPECT_EQ(prubeh.kurzy, QStringLiteral("2"));
    EXPECT_EQ(prubeh.kroky.last(), QStringLiteral("Hotovo"));
}

TEST_F(ZkracenaAktTest, BookmakerNamesAnswerToTheirChoice)
{
    Ses().Settings.Pinnacle = true;
    Ses().Settings.FortunaSK = true;
    Ses().Settings.Chance = true;
    const struct {
        // Case does not matter and a longer name still matches, yet the country does: with only
        // FortunaSK chosen, plain "Fortuna" and "Fortuna PL" are both refused.
        const char* nazev;
        bool zvolen;
    } pripady[] = {{"Pinnacle Sports", true}, {"pinnacle", true},  {"Fortuna SK", true}, {"Fortuna", false},
                   {"Fortuna PL", false},      {"Chance", true},    {"Synot Tip", false}, {"Tipsport", false}};
    for (const auto& p : pripady)
        EXPECT_EQ(KancelarProUpdate(Ses(), QString::fromUtf8(p.nazev)), p.zvolen) << p.nazev;
}

TEST_F(ZkracenaAktTest, OnlyTheExpectedMembersAreExtracted)
{
    const QString archiv = folder() + QStringLiteral("/a.dat");
    ASSERT_TRUE(zarch::WriteStoredRar(archiv, {{QStringLiteral("book_0.odds"), QByteArray("b")},
                                               {QStringLiteral("idkbook_12.odds"), QByteArray("i")},
                                               {QStringLiteral("pspkurs.db"), QByteArray("p")},
                                               {QStringLiteral("zondal9.exe"), QByteArray("MZ")},
                                               {QStringLiteral("sub/book_1.odds"), QByteArray("s")}}));
    const QString cil = folder() + QStringLiteral("/ven");
    // Unexpected members are passed over without failing the call, unlike a member that points
    // outside the folder. The target folder is not made by the test, so the call has to create it.
    EXPECT_TRUE(RozbalAktualizaci(archiv, cil));
    EXPECT_EQ(QDir(cil).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("book_0.odds"), QStringLiteral("idkbook_12.odds"), QStringLiteral("pspkurs.db")}));
    // entryList does not look into subfolders, so a member unpacked under its own path needs this
    // separate check; one unpacked without the path would have shown in the list above.
    EXPECT_FALSE(QFile::exists(cil + QStringLiteral("/sub/book_1.odds")));
}
