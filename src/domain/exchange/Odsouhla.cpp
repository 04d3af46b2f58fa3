/*
 * Reads, unpacks and writes packs: a header with names and an optional date range, followed by
 * table files stored one after another. CtiHlavickuPaku checks the header and yields
 * ZacatekSouboru, the offset from which ObsahPaku walks the entries; VybalSoubory uses that walk
 * and then copies each listed entry out. ZapisPak produces the same layout, so a change to one
 * side needs the same change on the other. Numbers are little-endian and names are Windows-1250
 * with a one-byte length. Failures come back as false with a text in `chyba`.
 */
#include "domain/exchange/Odsouhla.h"

#include "domain/exchange/DataPak.h"
#include "platform/archive/RarStore.h"
#include "platform/db/Database.h"
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstring>

namespace {

// Reads exactly n bytes; false at the end of the file.
bool readExact(QFile& f, char* to, qint64 n)
{
    // QFile::read may return fewer bytes, or -1 on an error; both count as failure.
    return f.read(to, n) == n;
}

bool readI16(QFile& f, int& v)
{
    unsigned char b[2];
    if (!readExact(f, reinterpret_cast<char*>(b), 2))
        return false;
    // The cast through int16_t restores the sign: bytes E5 03 give 997, FF FF give -1.
    v = int16_t(uint16_t(b[0] | (b[1] << 8)));
    return true;
}

bool readI32(QFile& f, qint64& v)
{
    unsigned char b[4];
    if (!readExact(f, reinterpret_cast<char*>(b), 4))
        return false;
    // Keeping the sign lets ObsahPaku recognise a negative length, such as FF FF FF FF read as -1.
    v = int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
    return true;
}

bool readDouble(QFile& f, double& v)
{
    unsigned char b[8];
    if (!readExact(f, reinterpret_cast<char*>(b), 8))
        return false;
    uint64_t u = 0;
    // Starts from the last byte, which is the most significant, so the result doesn't depend on
    // the machine's byte order.
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | b[i];
    std::memcpy(&v, &u, 8);
    return true;
}

void putI16(QByteArray& a, int v)
{
    a.append(char(v & 0xFF));
    a.append(char((v >> 8) & 0xFF));
}

void putI32(QByteArray& a, qint64 v)
{
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        a.append(char((u >> (8 * i)) & 0xFF));
}

void putDouble(QByteArray& a, double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        a.append(char((u >> (8 * i)) & 0xFF));
}

QString quotedName(const QString& soubor)
{
    return QStringLiteral("Soubor \"") + QFileInfo(soubor).fileName() + QStringLiteral("\" ");
}

}  // namespace

bool PlatnyFormatPaku(int format)
{
    return format == 997 || format == 998 || format == 4320 || format == 4321;
}

bool CtiHlavickuPaku(const QString& soubor, TPakHlavicka& h, QString& chyba)
{
    // Clears what an earlier call left; after a failure the header may be partly filled and must
    // not be used.
    h = TPakHlavicka();
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly)) {
        chyba = quotedName(soubor) + QStringLiteral("nelze otevřít");
        return false;
    }
    const QString poskozen = ZpravaPoskozenySoubor(QFileInfo(soubor).fileName());
    if (!readI16(f, h.Format) || !PlatnyFormatPaku(h.Format)) {
        chyba = quotedName(soubor) + QStringLiteral("není v odpovídajícím formátu");
        return false;
    }
    int pocet = 0;
    if (!readI16(f, pocet)) {
        chyba = poskozen;
        return false;
    }
    for (int i = 0; i < pocet; ++i) {
        char len = 0;
        if (!f.getChar(&len)) {
            chyba = poskozen;
            return false;
        }
        // The length byte is taken as unsigned, otherwise names longer than 127 bytes would get a
        // negative size.
        QByteArray name(uchar(len), '\0');
        if (!readExact(f, name.data(), name.size())) {
            chyba = poskozen;
            return false;
        }
        h.Nazvy << ztext::fromCp1250(name);
    }
    // These 78 bytes carry nothing that is read, but they must be consumed to reach the first
    // entry. A header without names is 2 + 2 + 2 + 8 + 8 + 78 = 100 bytes long, so ZacatekSouboru
    // is then 100.
    char reserved[78];
    if (!readI16(f, h.DatumPriznak) || !readDouble(f, h.OdDat) || !readDouble(f, h.DoDat)
        || !readExact(f, reserved, sizeof reserved)) {
        chyba = poskozen;
        return false;
    }
    h.ZacatekSouboru = f.pos();
    return true;
}

bool ObsahPaku(const QString& soubor, qint64 odkud, QList<TPolozkaPaku>& polozky, QString& chyba)
{
    polozky.clear();
    const QString poskozen = ZpravaPoskozenySoubor(QFileInfo(soubor).fileName());
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(odkud)) {
        chyba = quotedName(soubor) + QStringLiteral("nelze otevřít");
        return false;
    }
    const qint64 size = f.size();
    while (f.pos() < size) {
        char len = 0;
        if (!f.getChar(&len))
            break;
        QByteArray raw(uchar(len), '\0');
        qint64 delka = 0;
        // The length is checked against the rest of the file before anything relies on it: with
        // 100 bytes left, an entry claiming 200 marks the pack as damaged.
        if (!readExact(f, raw.data(), raw.size()) || !readI32(f, delka) || delka < 0 || delka > size - f.pos()) {
            chyba = poskozen;
            return false;
        }
        TPolozkaPaku p;
        p.Jmeno = ztext::fromCp1250(raw);
        p.Pozice = f.pos();
        p.Delka = delka;
        const TDruhSouboruPaku druh = DruhSouboruPaku(p.Jmeno);
        // One foreign name rejects the whole pack; a known file that is no table is merely left
        // out of the list below.
        if (druh == TDruhSouboruPaku::Cizi) {
            chyba = poskozen;
            return false;
        }
        if (druh == TDruhSouboruPaku::Tabulka)
            polozky << p;
        f.seek(p.Pozice + delka);
    }
    return true;
}

bool VybalSoubory(const QString& Soubor, const QString& Kam, qint64 Odkud, QString& chyba, QStringList* zapsane)
{
    // The whole pack is walked before the first write, so a damaged structure leaves the target
    // folder untouched.
    QList<TPolozkaPaku> polozky;
    if (!ObsahPaku(Soubor, Odkud, polozky, chyba))
        return false;
    QFile f(Soubor);
    if (!f.open(QIODevice::ReadOnly) || !QDir().mkpath(Kam)) {
        chyba = quotedName(Soubor) + QStringLiteral("nelze otevřít");
        return false;
    }
    for (const TPolozkaPaku& p : polozky) {
        // An existing file whose name differs in case is replaced, not doubled.
        QString cil = ztext::findFileCaseInsensitive(Kam, p.Jmeno);
        if (cil.isEmpty())
            cil = Kam + QLatin1Char('/') + p.Jmeno;
        // QSaveFile replaces the target only on commit, so an entry that breaks off midway leaves
        // the existing file as it was.
        QSaveFile out(cil);
        if (!out.open(QIODevice::WriteOnly))
            continue;  // not writable: its content is passed over
        f.seek(p.Pozice);
        QByteArray buf;
        bool ok = true;
        // Copies in blocks to keep memory use small: 20000 bytes go as 8000, 8000 and 4000. An
        // empty entry skips the loop and still yields an empty file.
        for (qint64 left = p.Delka; left > 0 && ok;) {
            const qint64 n = std::min<qint64>(left, 8000);
            buf = f.read(n);
            ok = buf.size() == n && out.write(buf) == n;
            left -= n;
        }
        // Only committed files are listed; since the function returns true even when some were
        // passed over, this list is how a caller can tell.
        if (ok && out.commit() && zapsane)
            *zapsane << p.Jmeno;
    }
    return true;
}

QString CestaVsl(const QString& vys)
{
    const QFileInfo fi(vys);
    // Only the last suffix is replaced: "a.b.vys" becomes "a.b.vsl".
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".vsl");
}

bool ZapisPak(TDataPakovani& data, const QString& soubor, const QStringList& tabulky, const TZapisPaku& co,
              QString& chyba, zdb::px::TextChanges* zmeny)
{
    data.ZavriTab();
    zdb::px::TextChanges zmeneno;
    QByteArray out;
    putI16(out, co.SHraci ? PakFormatSHraci : PakFormatBezHracu);
    putI16(out, int(co.Nazvy.size()));
    for (const QString& n : co.Nazvy) {
        QByteArray b;
        // A name that doesn't survive the encoding is recorded together with the form a reader of
        // the pack will see.
        if (!zdb::px::encodePackText(n, b))
            zmeneno.add(n, ztext::fromCp1250(b));
        // The length has a single byte, so longer names are cut to 255.
        b = b.left(255);
        out.append(char(b.size()));
        out.append(b);
    }
    putI16(out, co.Omezit ? 1 : 0);
    putDouble(out, co.Omezit ? co.OdDat : 0);
    putDouble(out, co.Omezit ? co.DoDat : 0);
    out.append(QByteArray(78, '\0'));

    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        chyba = QStringLiteral("Dočasnou složku nelze vytvořit.");
        return false;
    }
    // The payload goes straight to the file: the large tables are never copied whole.
    QSaveFile f(soubor);
    // Once a write fails, `zapsano` stays false and later writes are skipped; it is evaluated
    // once, before the commit. Every earlier return leaves the file uncommitted, so an existing
    // pack survives.
    bool zapsano = f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
    // Writes the entry head that ObsahPaku expects: name length, name, then the content's size in
    // four bytes. The content must follow at once and have exactly that size, or the walk loses
    // its place.
    const auto hlavicka = [&](const QString& name, qint64 size) {
        QByteArray h;
        const QByteArray n = ztext::toCp1250(name);
        h.append(char(n.size()));
        h.append(n);
        putI32(h, size);
        zapsano = zapsano && f.write(h) == h.size();
    };
    const auto pridej = [&](const QString& name, const QByteArray& content) {
        hlavicka(name, content.size());
        zapsano = zapsano && f.write(content) == content.size();
    };
    try {
        for (const QString& jmeno : tabulky) {
            const TPakTabulka* t = NajdiPakTabulku(jmeno);
            if (!t) {
                chyba = QStringLiteral("Tabulka %1 neexistuje.").arg(jmeno);
                return false;
            }
            const QString file = QString::fromLatin1(t->Soubor);
            const QFileInfo fi(file);
            // The companion file follows the case of the table's suffix: "X.DB" goes with "X.MB",
            // "x.db" with "x.mb".
            const QString mb = fi.completeBaseName() + (fi.suffix() == fi.suffix().toLower() ? QStringLiteral(".mb")
                                                                                                 : QStringLiteral(".MB"));
            // A streamed table's file is made from the records it holds.
            if (const TProudTabulky* proud = data.Proudem(PakJmenoTabulky(*t))) {
                // The size precedes the content, so it has to be known before the records are
                // written out.
                hlavicka(file, proud->Zapis().fileSize());
                zapsano = zapsano && proud->Zapis().writeTo(f);
                if (proud->Zapis().hasBlobs())
                    pridej(mb, proud->Zapis().blobFile());
                zmeneno.add(proud->Zapis().changedTexts());
                continue;
            }
            // Other tables are first saved as files in the temporary folder and then appended from
            // there.
            zdb::px::saveFromTable(data.Pak(), PakJmenoTabulky(*t), tmp.filePath(file), &zmeneno);
            for (const QString& name : {file, mb}) {
                QFile in(tmp.filePath(name));
                // A table may have no companion file, in which case no entry is written for it.
                if (!in.exists())
                    continue;
                if (!in.open(QIODevice::ReadOnly)) {
                    chyba = quotedName(name) + QStringLiteral("nelze otevřít");
                    return false;
                }
                pridej(name, in.readAll());
            }
        }
    } catch (const zdb::DbError& e) {
        chyba = e.message();
        return false;
    }
    if (!zapsano || !f.commit()) {
        chyba = quotedName(soubor) + QStringLiteral("nelze zapsat");
        return false;
    }
    if (co.Vsl) {
        QString err;
        // The archive is built from the committed pack, so it must come after the commit; if it
        // fails, the pack itself stays in place.
        QFile vys(soubor);
        if (!vys.open(QIODevice::ReadOnly)
            || !zarch::WriteStoredRar(CestaVsl(soubor), {{QFileInfo(soubor).fileName(), vys.readAll(), {}}}, &err)) {
            chyba = quotedName(CestaVsl(soubor)) + QStringLiteral("nelze zapsat");
            return false;
        }
    }
    // The caller's list is replaced only on full success.
    if (zmeny)
        *zmeny = zmeneno;
    return true;
}
