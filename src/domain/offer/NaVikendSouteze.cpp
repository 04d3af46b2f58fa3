/*
 * Decides which competitions enter the offer, first by a list file and then by the match filter.
 * RozeberFiltrSoutezi turns the names in the file into two sets of codes, and ProjdeSoutez tests
 * one season against those sets without touching the database. The caller should ask
 * TestujeMinulouSezonu first, because ProjdeSoutez rejects a season when the filter tests the
 * previous one and none was passed.
 */
#include "domain/offer/NaVikendSouteze.h"

#include "domain/filters/FilterModel.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>

namespace {

bool jeTenis(int sport) { return sport == 303 || sport == 306; }

}  // namespace

TSeznamSoutezi RozeberFiltrSoutezi(zdb::Database& db, const QString& path, int soutHlavnihoOkna)
{
    TSeznamSoutezi s;
    // The special name stands for no file, so it is recognised anywhere in the path before the
    // disk is looked at.
    if (path.contains(SoutezZUvodnihoOkna)) {
        s.MuzuSouteze.insert(soutHlavnihoOkna);
        return s;
    }
    QFile f(path);
    if (!f.exists())
        return s;
    if (!f.open(QIODevice::ReadOnly)) {
        // Only a file that exists but cannot be opened sets Chyba; a missing one returns empty
        // sets with no message.
        s.Chyba = QStringLiteral("Seznam soutěží %1 nelze přečíst: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return s;
    }
    const QString text = ztext::decodeAnsiOrUtf8(f.readAll());
    // Names are compared exactly, as stored.
    auto kod = [&](const char* sql, const QString& jmeno) {
        const QVariant v = db.scalar(QString::fromLatin1(sql), {jmeno});
        return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
    };
    for (QString radek : text.split(QLatin1Char('\n'))) {
        if (radek.endsWith(QLatin1Char('\r')))
            radek.chop(1);
        const int lomitko = radek.indexOf(QStringLiteral(" / "));
        // The first " / " splits the line, so a competition name may contain another. "Fotbal /
        // Liga A / B" gives the sport "Fotbal" and the competition "Liga A / B".
        if (lomitko >= 0) {
            const QString sport = radek.left(lomitko).trimmed();
            const QString soutez = radek.mid(lomitko + 3).left(255).trimmed();
            // An unknown sport drops the line. A known one does not narrow the search, since the
            // competition is looked up by its name alone.
            if (!kod("SELECT Kod FROM SPORTY WHERE Sport = ?", sport))
                continue;
            if (auto k = kod("SELECT Kod FROM Sout WHERE Nazev = ?", soutez))
                s.MuzuSouteze.insert(*k);
        } else if (!radek.trimmed().isEmpty()) {
            // "Sport: " and the name from the 7th character on.
            if (auto k = kod("SELECT Kod FROM SPORTY WHERE Sport = ?", radek.mid(6).trimmed()))
                s.MuzuSporty.insert(*k);
        }
    }
    return s;
}

QStringList NazvySeznamuSoutezi(const QString& slozkaFiltru)
{
    QStringList nazvy;
    const QFileInfoList soubory =
        QDir(slozkaFiltru).entryInfoList({QStringLiteral("*.sout")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : soubory)
        nazvy << f.completeBaseName();
    nazvy.sort();
    // Added after the sorting, so that it stays first whatever the other names are.
    nazvy.prepend(SoutezZUvodnihoOkna);
    return nazvy;
}

bool TestujeMinulouSezonu(const TVolbySoutezi& volby, const TFilterModel& f)
{
    return volby.PouzitFiltr && f.SoutezVysledky && (f.SVyslLetosniMinula || f.SVyslMinula);
}

bool ProjdeSoutez(const TSeznamSoutezi& seznam, const TVolbySoutezi& volby, const TFilterModel& f,
                  const TSoutezKTestu& letos, const std::optional<TSoutezKTestu>& minula)
{
    // Without a list in force everything passes this step. With one, either the whole sport or the
    // single competition is enough, and two empty sets let nothing through.
    bool vysledek = !volby.FiltrSoutezi || seznam.MuzuSporty.contains(letos.Sport) || seznam.MuzuSouteze.contains(letos.Sout);

    if (volby.PouzitFiltr && f.FiltrovatTenis) {
        bool neprosla = false;
        if (jeTenis(letos.Sport)) {
            if (f.TenisVynechat || (letos.Sport == 306 && !f.TenisMuzi) || (letos.Sport == 303 && !f.TenisZeny)) {
                neprosla = true;
            } else if (!f.TenisDvouhry && (letos.Liga == 2724 || letos.Liga == 2725)) {
                neprosla = true;
            } else if (!f.TenisCtyrhry && (letos.Liga == 2721 || letos.Liga == 2722 || letos.Liga == 2723)) {
                neprosla = true;
            } else if (f.TenisDotace && letos.Dotace < f.TenisDotaceKolik) {
                neprosla = true;
            } else if (letos.Povrch == 0) {
                // A season with no surface given passes only when all four surfaces are ticked, as
                // it cannot be told which one it belongs to.
                neprosla = !(f.CBAntuka && f.CBTvrdy && f.CBHala && f.CBTrava);
            } else {
                neprosla = (letos.Povrch == 2 && !f.CBAntuka) || (letos.Povrch == 4 && !f.CBTvrdy)
                        || (letos.Povrch == 1 && !f.CBHala) || (letos.Povrch == 3 && !f.CBTrava);
            }
        } else {
            // Other sports are touched by the tennis options only when tennis alone is wanted.
            neprosla = f.TenisJen;
        }
        if (neprosla)
            return false;
    }
    if (!vysledek || !volby.PouzitFiltr || !f.SoutezVysledky)
        return vysledek;

    const bool letosni = f.SVyslLetosni || f.SVyslLetosniMinula;
    const bool minulou = f.SVyslLetosniMinula || f.SVyslMinula;
    // A season without a predecessor cannot meet a condition on the previous year, so it fails
    // even when no single share is switched on.
    if (minulou && !minula)
        return false;
    // Where Prostredi is false, shares of home and away wins cannot be asked for, so either of
    // those conditions rejects the season. The draw condition still applies.
    if (!letos.Prostredi && (f.SVyslDomaci || f.SVyslHoste))
        return false;
    // Item 0 ">=": the share must reach the value; item 1 "<": it must stay below. The previous
    // season's share is read as a whole number.
    auto splnuje = [](int jak, double podil, int kolik) { return jak == 0 ? !(podil < kolik) : podil < kolik; };
    struct Kriterium {
        bool zapnuto;
        int jak, kolik;
        double TSoutezKTestu::*podil;
    };
    const Kriterium kriteria[] = {{f.SVyslDomaci, f.SVyslDomaciJak, f.SVyslDomaciKolik, &TSoutezKTestu::PrV},
                                  {f.SVyslRemiza, f.SVyslRemizaJak, f.SVyslRemizaKolik, &TSoutezKTestu::PrR},
                                  {f.SVyslHoste, f.SVyslHosteJak, f.SVyslHosteKolik, &TSoutezKTestu::PrP}};
    // Every condition switched on must hold, and when both seasons are tested it must hold in each
    // separately; the shares are not averaged.
    for (const Kriterium& k : kriteria) {
        if (!k.zapnuto)
            continue;
        if (letosni && !splnuje(k.jak, letos.*k.podil, k.kolik))
            return false;
        if (minulou && !splnuje(k.jak, double(int((*minula).*k.podil)), k.kolik))
            return false;
    }
    return true;
}
