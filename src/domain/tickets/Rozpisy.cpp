/*
 * Keeps the catalogue of systems: a header row in Rozpis and, in RSl, one row for each place a
 * column contains. Columns are read and replaced as tables of flags, and a system is deleted only
 * while no ticket refers to it by RK. The catalogue also travels as text: TextRozpisu writes one
 * record per system and ImportujText takes such records back, adding those whose name is not
 * stored yet. The format has no escaping, so the export refuses names and descriptions that
 * contain a separator.
 */
#include "domain/tickets/Rozpisy.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <QFile>
#include <QSet>

namespace {

// Pole closes each header field and parts the two numbers of a pair, Par opens a pair, and Konec
// closes the record.
const QString Pole = QStringLiteral("<@>");
const QString Par = QStringLiteral("<$>");
const QString Konec = QStringLiteral("<#>");

zdb::Database& tikety(Session& S) { return S.RequireData().DBTikety; }

// A whole number of a record ("" is none: the field stays empty).
bool cislo(const QString& text, int& n)
{
    bool ok = false;
    n = text.trimmed().toInt(&ok);
    return ok;
}

// Thrown for a malformed record and caught inside ImportujText, so it never reaches a caller.
struct TChybaImportu {};

}  // namespace

bool ObsahujeOddelovacRozpisu(const QString& text)
{
    return text.contains(Pole) || text.contains(Par) || text.contains(Konec);
}

// ---------------------------------------------------------------- columns

std::vector<std::vector<bool>> SloupceRozpisu(Session& S, int kod, int pocetSP, int sloupcu)
{
    // Starts with one blank column, so the result is never empty, even for a system without rows.
    std::vector<std::vector<bool>> r(1, std::vector<bool>(std::max(pocetSP, 0), false));
    zdb::Query q(&tikety(S));
    q.setSql(QStringLiteral("SELECT Sloupec, SP FROM RSl WHERE IDRozp = ? AND Sloupec >= 1 ORDER BY Sloupec, SP"));
    q.setParams({kod});
    q.open();
    bool prvni = true;
    int aktualni = 0;
    for (; !q.eof(); q.next()) {
        const int sl = q.field(QStringLiteral("Sloupec")).asInt(), sp = q.field(QStringLiteral("SP")).asInt();
        // A new column begins where the stored number changes, not at the number itself: stored
        // columns 1 and 3 come back as the first and second. The first row goes into the column
        // already there.
        if (!prvni && sl != aktualni)
            r.emplace_back(std::max(pocetSP, 0), false);
        prvni = false;
        aktualni = sl;
        // Places beyond the system's count are dropped, which also keeps the index inside the
        // vector.
        if (sp >= 1 && sp <= pocetSP)
            r.back()[sp - 1] = true;
    }
    // Only fills up with blank columns; when more are stored than `sloupcu`, all are returned.
    while (static_cast<int>(r.size()) < sloupcu)
        r.emplace_back(std::max(pocetSP, 0), false);
    return r;
}

// Replaces the whole layout and numbers the columns from 1 by position. A blank column leaves no
// row behind. Rows with Sloupec below 1 are not touched.
void UlozSloupce(Session& S, int kod, const std::vector<std::vector<bool>>& sloupce)
{
    zdb::Database& db = tikety(S);
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM RSl WHERE IDRozp = ? AND Sloupec >= 1"), {kod});
    for (size_t j = 0; j < sloupce.size(); ++j)
        for (size_t i = 0; i < sloupce[j].size(); ++i)
            if (sloupce[j][i])
                db.exec(QStringLiteral("INSERT INTO RSl (IDRozp, Sloupec, SP) VALUES (?, ?, ?)"),
                        {kod, int(j + 1), int(i + 1)});
    tx.commit();
}

// ---------------------------------------------------------------- deleting

QString TiketSRozpisem(Session& S, int kod)
{
    zdb::Query q(&tikety(S));
    // Of several tickets the one with the lowest KODTIKETU gives the date; without a ticket the
    // result is an empty string.
    q.setSql(QStringLiteral("SELECT DatumPodani FROM Tikety WHERE RK = ? ORDER BY KODTIKETU LIMIT 1"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return {};
    return ztext::formatDate(q.field(QStringLiteral("DatumPodani")).asFloat());
}

// Returns the reason for a refusal, or an empty string once the system and its column rows are
// gone.
QString SmazRozpis(Session& S, int kod)
{
    zdb::Database& db = tikety(S);
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM Tikety WHERE RK = ?"));
    q.setParams({kod});
    q.open();
    if (q.field(QStringLiteral("N")).asInt() > 0)
        return QStringLiteral("Rozpis nelze vymazat, neboť je použit u tiketu z ") + TiketSRozpisem(S, kod)
             + QStringLiteral(".");
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM RSl WHERE IDRozp = ?"), {kod});
    db.exec(QStringLiteral("DELETE FROM Rozpis WHERE Kod = ?"), {kod});
    tx.commit();
    return {};
}

int VymazNepouziteRozpisy(Session& S)
{
    zdb::Database& db = tikety(S);
    zdb::Transaction tx(db);
    // The column rows must go first, since the subquery finds them through the Rozpis rows deleted
    // next. The test for NULL matters too: NOT IN over a list holding a NULL is never true, so a
    // single ticket without RK would stop every deletion.
    db.exec(QStringLiteral("DELETE FROM RSl WHERE IDRozp IN (SELECT Kod FROM Rozpis"
                           " WHERE Kod NOT IN (SELECT RK FROM Tikety WHERE RK IS NOT NULL))"));
    const int n = db.exec(QStringLiteral("DELETE FROM Rozpis WHERE Kod NOT IN (SELECT RK FROM Tikety WHERE RK IS NOT NULL)"));
    tx.commit();
    return n;
}

// ---------------------------------------------------------------- export

QString TextRozpisu(Session& S, QString& chyba)
{
    chyba.clear();
    zdb::Database& db = tikety(S);
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Kod, Rozpis, PocetSP, Popis, AKO, Garance, Sloupcu FROM Rozpis"
                            " ORDER BY PocetSP, AKO, Garance, Kod"));
    q.open();
    zdb::Query p(&db);
    p.setSql(QStringLiteral("SELECT Sloupec, SP FROM RSl WHERE IDRozp = ? AND Sloupec >= 1 ORDER BY Sloupec, SP"));
    QString text;
    // A NULL number is written as an empty field rather than 0, so that the import can tell the
    // two apart.
    auto cisloPole = [&](const char* jmeno) {
        zdb::Field& f = q.field(QLatin1String(jmeno));
        return f.isNull() ? QString() : QString::number(f.asInt());
    };
    for (; !q.eof(); q.next()) {
        const QString jmeno = q.field(QStringLiteral("Rozpis")).asString();
        const QString popis = q.field(QStringLiteral("Popis")).asString();
        // One such name or description cancels the whole export; the text gathered so far is
        // thrown away.
        if (ObsahujeOddelovacRozpisu(jmeno) || ObsahujeOddelovacRozpisu(popis)) {
            chyba = QStringLiteral("Rozpis \"%1\" obsahuje v názvu nebo popisu znaky <@>, <$> nebo <#>; export nebyl proveden.")
                        .arg(jmeno);
            return {};
        }
        text += jmeno + Pole + cisloPole("PocetSP") + Pole + popis + Pole + cisloPole("AKO") + Pole
              + cisloPole("Garance") + Pole + cisloPole("Sloupcu") + Pole;
        p.close();
        p.setParams({q.field(QStringLiteral("Kod")).asInt()});
        p.open();
        for (; !p.eof(); p.next())
            text += Par + QString::number(p.field(QStringLiteral("Sloupec")).asInt()) + Pole
                  + QString::number(p.field(QStringLiteral("SP")).asInt());
        text += Konec;
    }
    return text;
}

QString ExportujRozpisy(Session& S, const QString& soubor)
{
    QString chyba;
    // The text is complete before the file is opened, because opening truncates it; a refused
    // export leaves an existing file as it was.
    const QString text = TextRozpisu(S, chyba);
    if (!chyba.isEmpty())
        return chyba;
    QFile f(soubor);
    // The flush belongs to the test because QFile buffers, and a write may fail only when the
    // buffer goes out.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ztext::toCp1250(text)) < 0 || !f.flush())
        return QStringLiteral("Soubor %1 nelze zapsat: %2").arg(soubor, f.errorString());
    return {};
}

// ---------------------------------------------------------------- import

QString TImportRozpisu::Zprava() const
{
    // After an error the count is not told, although records ahead of the faulty one may have been
    // stored.
    if (!Chyba.isEmpty())
        return Chyba;
    return QStringLiteral("Hotovo. Bylo načteno %1 rozpisů.").arg(Nacteno);
}

// Takes the records one by one, each in its own transaction. A faulty record ends the import, but
// those stored before it stay and remain counted in Nacteno.
TImportRozpisu ImportujText(Session& S, const QString& text)
{
    TImportRozpisu v;
    zdb::Database& db = tikety(S);
    QSet<QString> jmena;
    {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Rozpis FROM Rozpis"));
        q.open();
        for (; !q.eof(); q.next())
            jmena.insert(q.field(QStringLiteral("Rozpis")).asString());
    }
    qsizetype pos = 0;
    const qsizetype delka = text.size();
    try {
        while (pos < delka) {
            if (text.mid(pos).trimmed().isEmpty())
                break;  // a line break an editor added after the last record
            const qsizetype konec = text.indexOf(Konec, pos);
            const qsizetype poJmenu = text.indexOf(Pole, pos);
            // The first field must close before the record does; otherwise the name would be taken
            // from the following record.
            if (konec < 0 || poJmenu < 0 || poJmenu > konec)
                throw TChybaImportu();
            const QString zaznam = text.mid(pos, konec - pos);
            const QString jmeno = text.mid(pos, poJmenu - pos);
            pos = konec + Konec.size();
            // A known name is skipped before its fields are checked, so a damaged record under
            // such a name raises no error.
            if (jmena.contains(jmeno))
                continue;
            // Six header fields, each closed by "<@>", then the pairs.
            QStringList hlava;
            qsizetype p = 0;
            for (int i = 0; i < 6; ++i) {
                const qsizetype z = zaznam.indexOf(Pole, p);
                if (z < 0)
                    throw TChybaImportu();
                hlava << zaznam.mid(p, z - p);
                p = z + Pole.size();
            }
            const QString pary = zaznam.mid(p);
            int pocetSP = 0;
            // The number of places is the only number a record must have.
            if (!cislo(hlava[1], pocetSP))
                throw TChybaImportu();
            QVariantList cisla{QVariant(), QVariant(), QVariant()};
            for (int i = 0; i < 3; ++i) {
                int n = 0;
                // The first field that is no number ends the loop: 4, empty, 12 is stored as 4,
                // NULL, NULL, although the last one could be read.
                if (!cislo(hlava[3 + i], n))
                    break;  // this field and the following stay empty
                cisla[i] = n;
            }
            std::vector<std::pair<int, int>> mista;
            qsizetype k = 0;
            // Each turn takes one pair, from its Par to the next one or to the end of the record.
            // Anything that doesn't begin with Par, or lacks either number, rejects the record.
            while (k < pary.size()) {
                if (!pary.mid(k).startsWith(Par))
                    throw TChybaImportu();
                const qsizetype z = pary.indexOf(Pole, k);
                if (z < 0)
                    throw TChybaImportu();
                qsizetype dalsi = pary.indexOf(Par, z);
                if (dalsi < 0)
                    dalsi = pary.size();
                int sl = 0, sp = 0;
                if (!cislo(pary.mid(k + Par.size(), z - k - Par.size()), sl)
                    || !cislo(pary.mid(z + Pole.size(), dalsi - z - Pole.size()), sp))
                    throw TChybaImportu();
                mista.emplace_back(sl, sp);
                k = dalsi;
            }
            // Writing starts only after the whole record has been parsed, so a malformed one
            // leaves nothing in the database.
            zdb::Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO Rozpis (Rozpis, PocetSP, Popis, AKO, Garance, Sloupcu) VALUES (?, ?, ?, ?, ?, ?)"),
                    {jmeno, pocetSP, hlava[2], cisla[0], cisla[1], cisla[2]});
            // Must come before the RSl inserts, which would move last_insert_rowid on to their own
            // rows.
            const int kod = db.scalar(QStringLiteral("SELECT Kod FROM Rozpis WHERE rowid = last_insert_rowid()")).toInt();
            for (const auto& [sl, sp] : mista)
                db.exec(QStringLiteral("INSERT INTO RSl (IDRozp, Sloupec, SP) VALUES (?, ?, ?)"), {kod, sl, sp});
            tx.commit();
            // Makes a second record of the same name in this text count as known.
            jmena.insert(jmeno);
            ++v.Nacteno;
        }
    } catch (const TChybaImportu&) {
        v.Chyba = QStringLiteral("Chyba při načítání rozpisů!");
    } catch (const std::exception&) {
        v.Chyba = QStringLiteral("Chyba při načítání rozpisů!");
    }
    return v;
}

TImportRozpisu ImportujRozpisy(Session& S, const QString& soubor)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly)) {
        TImportRozpisu v;
        v.Chyba = QStringLiteral("Soubor %1 nelze přečíst: %2").arg(soubor, f.errorString());
        return v;
    }
    QString obsah = ztext::decodeAnsiOrUtf8(f.readAll());
    // Lines are joined with CR LF whatever the file used.
    obsah.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Has to follow the replacement of CR LF; done first, it would turn each such pair into two
    // line ends.
    obsah.replace(u'\r', u'\n');
    QStringList radky = obsah.split(u'\n');
    // A closing line end leaves an empty last piece; dropping it avoids a line break after the
    // final record.
    if (radky.size() > 1 && radky.last().isEmpty())
        radky.removeLast();
    return ImportujText(S, radky.join(QStringLiteral("\r\n")));
}
