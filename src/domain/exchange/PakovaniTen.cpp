/*
 * Merges tennis details from an archive into the main database in stages, each relying on the one
 * before. The archive is judged by its file names, unpacked to a temporary folder, its tables are
 * test-opened, and they are then loaded into the pack database; the main database is first written
 * when nationalities are matched. Players are found there by grouping and name, while club facts
 * and links go through the code pairs in Rozp. Empty pack values leave local data alone, and club
 * facts only fill gaps.
 */
#include "domain/exchange/PakovaniTen.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/archive/Archive.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Progress.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <map>
#include <optional>

namespace {

// The rows of a query as variants (NULL stays an invalid QVariant).
QList<QVariantList> radky(zdb::Database& db, const QString& sql, const QVariantList& hodnoty = {})
{
    // All rows are gathered before returning, so callers can write to the same database while they
    // walk the result.
    QList<QVariantList> out;
    zdb::Query q(&db);
    q.setSql(sql);
    q.setParams(hodnoty);
    for (q.open(); !q.eof(); q.next()) {
        QVariantList r;
        for (int c = 0; c < q.fieldCount(); ++c)
            r << (q.fieldAt(c).isNull() ? QVariant() : q.fieldAt(c).value());
        out << r;
    }
    return out;
}

// NULL and an empty string count as the same "nothing known". A zero is a value, so it can
// overwrite and is never filled in.
bool prazdna(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Two empty values match, an empty and a filled one do not. If either side is text both are
// compared as text, otherwise as doubles, so an integer 75 equals a real 75.0 and causes no
// needless update.
bool stejna(const QVariant& a, const QVariant& b)
{
    if (prazdna(a) || prazdna(b))
        return prazdna(a) && prazdna(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// Removes only the files directly in the folder; subfolders stay.
void vyprazdni(const QString& slozka)
{
    QDir d(slozka);
    for (const QString& f : d.entryList(QDir::Files))
        d.remove(f);
}

// The local code of a pack code through Rozp, 0 when none.
int pres(zdb::Database& db, int co, int pakKod)
{
    return db.scalar(QStringLiteral("SELECT Kod FROM Rozp WHERE Co = ? AND PakKod = ?"), {co, pakKod}).toInt();
}

// Reads Infotym from the pack database, so the pack tables must already be loaded. The merge is
// one transaction: a database error drops all of it, is swallowed here, and the load goes on to
// the links.
void nactiKluby(TData& D, zdb::Database& pak)
{
    zdb::Database& db = D.DBZon;
    try {
        zdb::Transaction tx(db);
        for (const QVariantList& r : radky(pak, QStringLiteral("SELECT KodTymu, Divaku, Zalozeni, Sidlo FROM Infotym"))) {
            // A club with no local code in Rozp is skipped; none is added here.
            const int kod = pres(db, 2, r[0].toInt());
            if (kod == 0)
                continue;
            const QList<QVariantList> mam =
                radky(db, QStringLiteral("SELECT Divaku, Zalozeni, Sidlo FROM INFOTYM WHERE KodTymu = ?"), {kod});
            if (mam.isEmpty()) {
                db.exec(QStringLiteral("INSERT INTO INFOTYM (KodTymu, Divaku, Zalozeni, Sidlo) VALUES (?, ?, ?, ?)"),
                        {kod, r[1], r[2], r[3]});
                continue;
            }
            // Only what is empty here is filled.
            db.exec(QStringLiteral("UPDATE INFOTYM SET Divaku = ?, Zalozeni = ?, Sidlo = ? WHERE KodTymu = ?"),
                    {prazdna(mam[0][0]) ? r[1] : mam[0][0], prazdna(mam[0][1]) ? r[2] : mam[0][1],
                     prazdna(mam[0][2]) ? r[3] : mam[0][2], kod});
        }
        tx.commit();
    } catch (const zdb::DbError&) {
    }
}

// Reads the extracted file directly, not the pack database, so it must run while the temporary
// folder still exists. As with the clubs, a database error discards all the links of this run
// without failing the load.
void nactiOdkazy(TData& D, const QString& soubor)
{
    zdb::Database& db = D.DBZon;
    try {
        zdb::px::ParadoxReader rd(soubor);
        // Columns are found by lower-cased name, so their order and letter case in the file do not
        // matter. A missing column yields an invalid value: without "co" the number is 0 and the
        // row is skipped.
        std::map<QString, int> sloupec;
        for (int i = 0; i < int(rd.fields().size()); ++i)
            sloupec[rd.fields()[size_t(i)].name.toLower()] = i;
        const auto pole = [&sloupec](const std::vector<zdb::Value>& row, const char* jmeno) {
            const auto it = sloupec.find(QString::fromLatin1(jmeno));
            return it == sloupec.end() ? QVariant() : row[size_t(it->second)].toVariant();
        };
        zdb::Transaction tx(db);
        std::vector<zdb::Value> row;
        while (rd.next(row)) {
            const int co = pole(row, "co").toInt();
            if (co != 1 && co != 4)
                continue;
            // Links and Rozp number their kinds differently: a link of Co 1 is looked up under 2,
            // one of Co 4 under 88.
            const int k = pres(db, co == 1 ? 2 : 88, pole(row, "kod").toInt());
            if (k == 0)
                continue;
            const QString url = pole(row, "url").toString();
            bool je = false, maDefault = false;
            // Queried again for each row, so links inserted earlier in this loop count too and a
            // URL repeated in the archive is added once.
            for (const QVariantList& r : radky(db, QStringLiteral("SELECT URL, \"Default\" FROM Odkazy WHERE Co = ? AND Kod = ?"),
                                               {co, k})) {
                je = je || r[0].toString().compare(url, Qt::CaseInsensitive) == 0;
                maDefault = maDefault || r[1].toBool();
            }
            if (je)
                continue;
            // For Co 1 the first link becomes the default when the team has none. With two
            // unmarked links for a team without links, the first is stored as default; the second
            // then finds maDefault set and stays ordinary.
            const bool vychozi = pole(row, "default").toBool() || (co == 1 && !maDefault);
            db.exec(QStringLiteral("INSERT INTO Odkazy (Co, Kod, Popis, URL, \"Default\") VALUES (?, ?, ?, ?, ?)"),
                    {co, k, pole(row, "popis").toString(), url, vychozi});
        }
        tx.commit();
    } catch (const zdb::DbError&) {
    }
}

}  // namespace

// NovyKod is filled only where the codes differ, so an empty or zero one means the pack code holds
// locally too. A pack code 12 with NovyKod 57 gives 57, without it 12. Call ZtotozniNarodnosti
// first, or pack codes come back untranslated.
int NovaNarodnost(TDataPakovani& P, int PakKod)
{
    const QVariant n = P.Pak().scalar(QStringLiteral("SELECT NovyKod FROM PNarod WHERE Kod = ?"), {PakKod});
    return n.isValid() && !n.isNull() && n.toInt() != 0 ? n.toInt() : PakKod;
}

// Writes to both databases: missing names go to NAROD, translations to PNarod, where NovaNarodnost
// later reads them.
void ZtotozniNarodnosti(TData& D, TDataPakovani& P)
{
    zdb::Database& db = D.DBZon;
    zdb::Database& pak = P.Pak();
    try {
        zdb::Transaction tx(db);
        for (const QVariantList& r : radky(pak, QStringLiteral("SELECT Kod, Narodnost, Zkratka FROM PNarod"))) {
            const QString nazev = r[1].toString();
            QVariant kod = db.scalar(QStringLiteral("SELECT Kod FROM NAROD WHERE Narodnost = ?"), {nazev});
            if (!kod.isValid() || kod.isNull()) {
                db.exec(QStringLiteral("INSERT INTO NAROD (Narodnost, Zkratka) VALUES (?, ?)"), {nazev, r[2]});
                // The insert leaves the code to the database, so the name is looked up again to
                // learn it.
                kod = db.scalar(QStringLiteral("SELECT Kod FROM NAROD WHERE Narodnost = ?"), {nazev});
            }
            if (kod.toInt() != r[0].toInt())
                pak.exec(QStringLiteral("UPDATE PNarod SET NovyKod = ? WHERE Kod = ?"), {kod.toInt(), r[0]});
        }
        tx.commit();
    } catch (const zdb::DbError&) {
    }
}

namespace {

QString jmenoSouboru(const QString& Soubor) { return QLatin1Char('"') + QFileInfo(Soubor).fileName() + QLatin1Char('"'); }

// Why the archive `Soubor` is no tennis detail archive, judged by the names it lists; empty when
// it may be one. It holds pack table files alone, among them what the load merges: players'
// details with the pack's players, club facts or links.
QString neniArchivTenisu(const QString& Soubor, const QStringList& jmena)
{
    const QString nic = QStringLiteral(" Nic nebylo načteno.");
    if (jmena.isEmpty())
        return jmenoSouboru(Soubor) + QStringLiteral(" není archiv s detaily o tenistech (nelze jej rozbalit).") + nic;
    // Names are kept in lower case because archives differ in the letter case of their files.
    QSet<QString> mala;
    for (const QString& j : jmena) {
        if (DruhSouboruPaku(j) == TDruhSouboruPaku::Cizi)
            return jmenoSouboru(Soubor) + QStringLiteral(" není archiv s detaily o tenistech: obsahuje soubor \"") + j
                   + QStringLiteral("\", který do něj nepatří.") + nic;
        mala.insert(j.toLower());
    }
    const bool hraci = mala.contains(QStringLiteral("infoteni.db"));
    if (!hraci && !mala.contains(QStringLiteral("infotym.db")) && !mala.contains(QStringLiteral("odkazy.db")))
        return jmenoSouboru(Soubor)
               + QStringLiteral(" neobsahuje detaily o tenistech ani o klubech (chybí v něm infoteni.db, Infotym.db i odkazy.db).")
               + nic;
    // Player details carry only a pack code; PAKTYMSE supplies the grouping and name that identify
    // the player. Club facts and links resolve through Rozp and can come without it.
    if (hraci && !mala.contains(QStringLiteral("paktymse.db")))
        return jmenoSouboru(Soubor)
               + QStringLiteral(" neobsahuje hráče, k nimž patří jeho detaily o tenistech (chybí v něm PAKTYMSE.DB).") + nic;
    return {};
}

}  // namespace

int NactiDatTen(TData& D, TDataPakovani& P, const QString& Soubor, IProgress& prubeh, QString* Chyba)
{
    const auto odmitni = [&](const QString& proc) {
        if (Chyba)
            *Chyba = proc;
        return -1;
    };
    P.ZavriTab();
    // The archive is checked by its names before anything is written.
    QStringList jmena;
    // An archive that cannot be listed is treated as one with no names, which the next check
    // refuses.
    if (!zarch::List(Soubor, jmena).ok())
        jmena.clear();
    if (const QString proc = neniArchivTenisu(Soubor, jmena); !proc.isEmpty())
        return odmitni(proc);
    const QString slozka = QFileInfo(P.Pak().filePath()).absolutePath() + QStringLiteral("/Tenis");
    QDir().mkpath(slozka);
    // Files left from an earlier run would otherwise be read as part of this archive.
    vyprazdni(slozka);
    // Declared before extraction so that every way out, refusals included, empties and removes the
    // folder. The folder goes only if nothing is left in it.
    struct Uklid {
        QString s;
        ~Uklid() { vyprazdni(s); QDir().rmdir(s); }
    } uklid{slozka};
    if (const zarch::Error e = zarch::Extract(Soubor, slozka); !e.ok())
        return odmitni(e.Stop != zarch::Error::Limit::None ? ZpravaPrilisVelkyArchiv(Soubor, e) : ZpravaVslPoskozen(Soubor));
    // Every table file must read before the pack tables are touched.
    for (const QString& f : QDir(slozka).entryList({QStringLiteral("*.db"), QStringLiteral("*.DB"), QStringLiteral("*.Db")},
                                                   QDir::Files)) {
        // Constructing the reader is the whole test; no row is fetched here.
        try {
            zdb::px::ParadoxReader r(slozka + QLatin1Char('/') + f);
        } catch (const zdb::DbError&) {
            return odmitni(ZpravaPoskozenySoubor(f));
        }
    }
    P.ObnovZeSablon();
    QString chyba;
    // A refusal here still leaves the main database as it was, though the pack tables have already
    // been reset.
    if (!NactiPakTabulky(P, slozka, chyba, TCteniPaku::JakVSouboru))
        return odmitni(chyba);
    UpravStrukturuPaku(P.Pak(), false);
    zdb::Database& pak = P.Pak();
    zdb::Database& db = D.DBZon;

    // Must precede the player loop, which translates nationalities through the NovyKod values set
    // here.
    ZtotozniNarodnosti(D, P);
    const QList<QVariantList> hraci = radky(
        pak, QStringLiteral("SELECT KodTymu, Levak, Narozen, Vaha, Vyska, MistoNar, Podani FROM infoteni"));
    prubeh.setTexts(QStringLiteral("Tenis"), QStringLiteral("Načtení detailních dat"), QString(), int(hraci.size()), 0);
    int zmenenych = 0;
    {
        // Optional, so that a batch can be closed before the user is asked about stopping and a
        // new one opened only if the run continues.
        std::optional<zdb::Transaction> tx;
        tx.emplace(db);
        int i = 0;
        for (const QVariantList& h : hraci) {
            // The count rises before any skip, so unmatched players advance the progress too. At i
            // = 100 the first 99 are committed; a stop then leaves the 100th unmerged, otherwise
            // it opens the next batch.
            if (++i % 100 == 0) {
                prubeh.setValues(i);
                tx->commit();  // what is merged stays when the user stops
                tx.reset();
                if (prubeh.interrupted())
                    break;
                tx.emplace(db);
            }
            const QList<QVariantList> tym =
                radky(pak, QStringLiteral("SELECT Seskupeni, TYM, Narodnost FROM PAKTYMSE WHERE Kod = ?"), {h[0]});
            if (tym.isEmpty())
                continue;
            // Pack and local codes may differ, so the name within the grouping decides. A player
            // not found here is skipped, not added.
            const QList<QVariantList> mistni = radky(
                db, QStringLiteral("SELECT Kod, Narodnost FROM TYMSESK WHERE Seskupeni = ? AND TYM = ?"), {tym[0][0], tym[0][1]});
            if (mistni.isEmpty())
                continue;
            const int kod = mistni[0][0].toInt();
            bool zmena = false;
            // A pack nationality below 1 means none is given, and the local one stays.
            if (tym[0][2].toInt() >= 1) {
                const int nar = NovaNarodnost(P, tym[0][2].toInt());
                if (nar != mistni[0][1].toInt()) {
                    db.exec(QStringLiteral("UPDATE TYMSESK SET Narodnost = ? WHERE Kod = ?"), {nar, kod});
                    zmena = true;
                }
            }
            QList<QVariantList> mam = radky(
                db, QStringLiteral("SELECT Levak, Narozen, Vaha, Vyska, MistoNar, Podani FROM Infoteni WHERE KodTymu = ?"), {kod});
            // An empty row is created first so that the single UPDATE below serves new and known
            // players alike. The row alone does not count as a change.
            if (mam.isEmpty()) {
                db.exec(QStringLiteral("INSERT INTO Infoteni (KodTymu) VALUES (?)"), {kod});
                mam << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
            }
            QVariantList nove = mam[0];
            // Pack columns 1..6 against local 0..5; Narozen (local 1) only fills an empty date.
            for (int c = 0; c < 6; ++c) {
                const QVariant& z = h[c + 1];
                // An empty pack value never erases a local one. A local Vaha of 75 against a pack
                // 78 becomes 78, but a filled Narozen stays even when the pack differs.
                if (prazdna(z) || stejna(z, nove[c]))
                    continue;
                if (c == 1 && !prazdna(nove[c]))
                    continue;
                nove[c] = z;
                zmena = true;
            }
            // Skipped when only the nationality changed, since that was already written to
            // TYMSESK.
            if (nove != mam[0])
                db.exec(QStringLiteral("UPDATE Infoteni SET Levak = ?, Narozen = ?, Vaha = ?, Vyska = ?, MistoNar = ?, "
                                       "Podani = ? WHERE KodTymu = ?"),
                        {nove[0], nove[1], nove[2], nove[3], nove[4], nove[5], kod});
            // Counts the player once, however many of the values changed.
            if (zmena)
                ++zmenenych;
        }
        // After a stop the transaction is already committed and gone, so there is nothing to close
        // here.
        if (tx)
            tx->commit();
    }
    nactiKluby(D, pak);
    // The file name's letter case varies between archives, which matters on case-sensitive file
    // systems. Links are optional, so a missing file is no error.
    const QString odkazy = ztext::findFileCaseInsensitive(slozka, QStringLiteral("odkazy.db"));
    if (!odkazy.isEmpty())
        nactiOdkazy(D, odkazy);
    return zmenenych;
}
