/*
 * Works out, for the offered matches, how many of the usable saved analyses chose each one and
 * what the weights of their filters add up to. The rows read by NactiUlozeneAnalyzy go into
 * NactiSkupinyFiltru, which keeps those that fit the offer's period, competitions, odds kind and
 * filter group. The resulting list of analyses then drives SpoctiKombinaciFiltru, which writes the
 * counts into TipVse, and TextFiltruZapasu, which names the filters. Both take the choices from
 * the rows of TipVseA with Pom = 2.
 */
#include "domain/offer/NaVikendKombinace.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

const QString VsechnySkupiny = QStringLiteral("- Všechny -");

QList<TUlozenaAnalyza> NactiUlozeneAnalyzy(zdb::Database& db)
{
    QList<TUlozenaAnalyza> r;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT KodAnalyzy, Filtr, Souteze, OdKdy, DoKdy, TypK FROM UlozeneAnalyzy ORDER BY KodAnalyzy"));
    q.open();
    for (; !q.eof(); q.next())
        r << TUlozenaAnalyza{q.field(QStringLiteral("KodAnalyzy")).asInt(), q.field(QStringLiteral("Filtr")).asString(),
                             q.field(QStringLiteral("Souteze")).asString(), q.field(QStringLiteral("OdKdy")).asFloat(),
                             q.field(QStringLiteral("DoKdy")).asFloat(), q.field(QStringLiteral("TypK")).asInt()};
    return r;
}

// An empty group or VsechnySkupiny lets every filter through without looking at SkF; otherwise the
// name must be in SkF, upper and lower case being equal.
bool JeVeSkupineFiltru(const QString& Filtr, const QString& Skupina, const QStringList& SkF)
{
    return Skupina.isEmpty() || Skupina == VsechnySkupiny || SkF.contains(Filtr, Qt::CaseInsensitive);
}

namespace {

// A group file: one filter name a line (Windows-1250 or UTF-8).
QStringList nactiSkupinu(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    // UTF-8 is tried first because its decoding can fail and so tell the two encodings apart,
    // while Windows-1250 accepts almost any bytes. Stateless makes a sequence cut off at the end
    // of the file count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        QStringDecoder cp1250("windows-1250");
        // Qt may have been built without this code page, so Latin-1 is the last resort; it keeps
        // ASCII names intact.
        text = cp1250.isValid() ? cp1250.decode(data) : QString::fromLatin1(data);
    }
    QStringList r;
    for (const QString& l : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

}  // namespace

TSkupinyFiltru NactiSkupinyFiltru(const TNabidkaKombinace& n, const QString& PredchoziSkupina,
                                  const QList<TUlozenaAnalyza>& Ulozene)
{
    TSkupinyFiltru s;
    s.Skupiny << VsechnySkupiny;
    s.Vybrana = VsechnySkupiny;
    // With filters switched off neither the folder nor the analyses are looked at: the result
    // holds the one general group and no analyses.
    if (n.CBNeFiltry)
        return s;
    const QDir dir(n.FiltersFolder);
    for (const QString& soubor : dir.entryList({QStringLiteral("*.skf")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        s.Skupiny << soubor.left(soubor.indexOf(QStringLiteral(".skf"), 0, Qt::CaseInsensitive));
    // When the file of the earlier group is gone, the choice falls back to VsechnySkupiny and SkF
    // stays empty.
    if (!PredchoziSkupina.isEmpty() && PredchoziSkupina != VsechnySkupiny && s.Skupiny.contains(PredchoziSkupina)) {
        s.Vybrana = PredchoziSkupina;
        s.SkF = nactiSkupinu(FileInFiltersFolder(n.FiltersFolder, PredchoziSkupina + QStringLiteral(".skf")));
    }
    // Filter name to its index in s.Analyzy, so that several saved analyses of one filter end up
    // in one item.
    QHash<QString, int> poradi;
    for (const TUlozenaAnalyza& u : Ulozene) {
        // Kinds 0 and 1 count as the same: TypK 0 fits DruhKurzu 1, but TypK 2 does not.
        const bool typ = u.TypK == n.DruhKurzu || (u.TypK <= 1 && n.DruhKurzu <= 1);
        // An analysis saved for a competition choice fits only while that choice is in force and
        // has the same caption.
        const bool souteze = u.Souteze.isEmpty() || (u.Souteze == n.VyberSoutezi && n.FiltrSoutezi);
        // The saved period must cover the whole offer. The time of day is cut off, so OdD 45000.75
        // still fits an OdKdy of 45000.
        const bool obdobi = u.OdKdy <= std::floor(n.OdD) && u.DoKdy >= std::floor(n.DoD);
        if (u.Filtr.isEmpty() || !souteze || !typ || !obdobi || !JeVeSkupineFiltru(u.Filtr, s.Vybrana, s.SkF))
            continue;
        const auto it = poradi.constFind(u.Filtr);
        if (it != poradi.constEnd()) {
            TPouzitelnaAnalyza& a = s.Analyzy[*it];
            // Only the code can differ here, since the weights are read by filter name; the
            // highest code wins whatever the order of the input.
            a.KodAnalyzy = std::max(a.KodAnalyzy, u.KodAnalyzy);
            continue;
        }
        TPouzitelnaAnalyza a;
        a.Filtr = u.Filtr;
        a.KodAnalyzy = u.KodAnalyzy;
        a.Vahy = VahyFiltru(FileInFiltersFolder(n.FiltersFolder, u.Filtr + QStringLiteral(".flt")));
        poradi.insert(u.Filtr, int(s.Analyzy.size()));
        s.Analyzy << a;
    }
    return s;
}

// An analysis that is not ticked (Vybrana) counts as one that did not choose the match and still
// adds its Minus. With three analyses weighted +3/-1, two of which chose the match, KolikratA is
// 2, KolikratN 1 and PlusMinus 3 + 3 - 1 = 5.
TKombinace KombinaceZapasu(const QList<TPouzitelnaAnalyza>& Analyzy, const QList<int>& Vybraly)
{
    TKombinace k;
    for (const TPouzitelnaAnalyza& a : Analyzy) {
        const bool zvolil = a.Vybrana && Vybraly.contains(a.KodAnalyzy);
        k.KolikratA += zvolil ? 1 : 0;
        k.PlusMinus += zvolil ? a.Vahy.Plus : a.Vahy.Minus;
    }
    k.KolikratN = int(Analyzy.size()) - k.KolikratA;
    return k;
}

bool SpoctiKombinaciFiltru(zdb::Database& db, const QList<TPouzitelnaAnalyza>& Analyzy, bool CBNeFiltry)
{
    // Returns before any write, so the three columns keep their former values.
    if (CBNeFiltry || Analyzy.isEmpty())
        return false;
    // The matches each usable analysis chose.
    QHash<int, QList<int>> vybraly;
    QStringList kody;
    for (const TPouzitelnaAnalyza& a : Analyzy)
        kody << QString::number(a.KodAnalyzy);
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT KodZapasu, IDAnalyzy FROM TipVseA WHERE Pom = 2 AND IDAnalyzy IN (%1)")
                 .arg(kody.join(u',')));
    q.open();
    for (; !q.eof(); q.next())
        vybraly[q.field(QStringLiteral("KodZapasu")).asInt()] << q.field(QStringLiteral("IDAnalyzy")).asInt();

    bool vysledek = false;
    zdb::Transaction tx(db);
    // All match rows first get the result of a match nobody chose; the loop then overwrites the
    // chosen ones. Without this step a match no longer chosen would keep its old counts.
    const TKombinace nic = KombinaceZapasu(Analyzy, {});
    const QString radky = QStringLiteral(" WHERE KodZapasu >= 1 AND (Pom = 2 OR Pom = -2)");
    db.exec(QStringLiteral("UPDATE TipVse SET KolikratA = ?, KolikratN = ?, PlusMinus = ?") + radky,
            {nic.KolikratA, nic.KolikratN, nic.PlusMinus});
    for (auto it = vybraly.cbegin(); it != vybraly.cend(); ++it) {
        const TKombinace k = KombinaceZapasu(Analyzy, *it);
        // TipVseA may hold choices of unticked analyses only, so a row there is not enough for
        // true.
        vysledek = vysledek || k.KolikratA > 0;
        db.exec(QStringLiteral("UPDATE TipVse SET KolikratA = ?, KolikratN = ?, PlusMinus = ?") + radky
                    + QStringLiteral(" AND KodZapasu = ?"),
                {k.KolikratA, k.KolikratN, k.PlusMinus, it.key()});
    }
    tx.commit();
    return vysledek;
}

QString TextFiltruZapasu(zdb::Database& db, int KodZapasu, const QList<TPouzitelnaAnalyza>& Analyzy,
                         bool CBNeFiltry, const QString& Sloupec56, const QString& Sloupec57)
{
    if (CBNeFiltry || Analyzy.isEmpty())
        return {};
    zdb::Query q(&db);
    // The filters come in the row order of TipVseA, not in the order of Analyzy.
    q.setSql(QStringLiteral("SELECT IDAnalyzy FROM TipVseA WHERE KodZapasu = ? AND Pom = 2 ORDER BY rowid"));
    q.setParams({KodZapasu});
    q.open();
    QString text;
    for (; !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("IDAnalyzy")).asInt();
        for (const TPouzitelnaAnalyza& a : Analyzy)
            if (a.KodAnalyzy == id && a.Vybrana)
                text += a.Filtr + QStringLiteral("\r\n");
    }
    if (text.isEmpty())
        return {};
    return QStringLiteral("\r\rFILTR: ") + Sloupec56 + QStringLiteral("x, váha: ") + Sloupec57 + QStringLiteral("\r\n")
           + text.trimmed();
}
