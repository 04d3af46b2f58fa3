#include "domain/exchange/ZadSouteRozbal.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "platform/archive/Archive.h"
#include "platform/db/Database.h"
#include "platform/db/paradox/Paradox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

TDefiniceIdx definice(const char* tabulka, const char* primarni, std::initializer_list<std::pair<const char*, const char*>> sek = {},
                      bool jenKdyzJe = false, bool chybaNevadi = false)
{
    TDefiniceIdx d;
    d.Tabulka = QString::fromLatin1(tabulka);
    d.Indexy.Primarni = QString::fromLatin1(primarni);
    for (const auto& [nazev, pole] : sek) {
        d.Indexy.SekNazev[d.Indexy.Pocet] = QString::fromLatin1(nazev);
        d.Indexy.SekPol[d.Indexy.Pocet] = QString::fromLatin1(pole);
        ++d.Indexy.Pocet;
    }
    d.JenKdyzJeVPaku = jenKdyzJe;
    d.ChybaNevadi = chybaNevadi;
    return d;
}

QStringList pole(const QString& text)
{
    QStringList out;
    for (const QString& f : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            out << f.trimmed();
    return out;
}

void vyprazdniSlozku(const QString& slozka)
{
    QDir d(slozka);
    for (const QString& f : d.entryList(QDir::Files))
        d.remove(f);
}

}  // namespace

const std::vector<TDefiniceIdx>& DefiniceIdxPaku()
{
    static const std::vector<TDefiniceIdx> d = {
        definice("IDK", "Zapas; Kancelar; Sazka", {}, true),
        definice("PakSout", "Nazev; Kod souteze", {{"IKod", "Kod souteze"}}),
        definice("PSporty", "Sport", {{"IKod", "Kod"}}),
        definice("PSout", "Liga;Nazev", {{"IKod", "Kod"}}),
        definice("PSerialSout", "Kod;Soutez"),
        definice("PPoradi", "Soutez;KodTymu"),
        definice("PSerial", "Sport;Liga;Serial", {{"IKod", "Kod"}}),
        definice("PPovrchy", "Kod"),
        definice("PPosty", "Sport;Post", {{"IKod", "Kod"}}),
        definice("PNaVic", "Soutez;Tym"),
        definice("PNarod", "Kod"),
        // Place points of leagues: no table of our packs carries them; applied when one does.
        definice("PLigaBody", "Kod;Misto", {}, true),
        definice("PKursZap", "Zapas;Kancelar;Typ;Kdy"),
        definice("PKancelare", "Kancelar", {{"IKod", "Kod"}}),
        definice("PCislaUd", "Zapas;Kancelar"),
        definice("PCisUd", "Zapas;Kancelar;Typ"),
        definice("PakLigy", "Liga;KodSportu", {{"IKod", "Kod ligy"}}),
        definice("PakCasti", "KodSouteze;Cast"),
        definice("PakTymSe", "Kod", {{"INovy", "NovyKod"}}),
        definice("PakTymLi", "KodLigy;KodTymu"),
        definice("PakTym", "Soutez;KodTymu"),
        definice("PakSkup", "Soutez;Skupina"),
        definice("PakSkTym", "KodSkupiny;KodTymu"),
        definice("PakSest", "Soutez; Datum; Zapas; Tym; Pozice; Kod"),
        definice("PakSesku", "Nazev;KSport", {{"IKod", "Kod seskupeni"}}),
        definice("PakRozsi", "Zapas; Kod"),
        definice("PakRizen", "Zapas"),
        definice("PakKursy", "KodSport; Kancelar;1; 10; 0; 02; 2; Kod", {{"IKod", "Kod"}}, false, true),
        definice("PakHrali", "KodTymu;Hrac"),
        definice("PakHraci", "Kod"),
        definice("PakGoly", "Soutez; Datum;Zapas;Tym;Cas;Kod"),
        definice("PakZap", "Soutez;Datum;KodZapasu", {{"IKod", "KodZapasu"}}),
        definice("Dupl", "Co;Kod1;Kod2;Nazev"),
        definice("PakZebr", "Serie;KodTymu"),
        definice("PakZDat", "Kod;Datum"),
        definice("PakSZebr", "Liga"),
        definice("PakSesKo", "Soutez;Kolo;Pozice;Hrac"),
        definice("PakCtyr", "KodDvojky"),
        definice("PakDeleg", "Kod;Liga"),
        definice("PakSTabH", "Soutez;Ceho;Co"),
        definice("PakHodn", "KodSport;Ceho;Nazev"),
        definice("PakTabH", "Co;Zapas;Tym;Kolik;Hrac"),
        definice("PSpKurs", "Zapas;Kancelar;Typ;Tip;Kdy", {}, true),
    };
    return d;
}

bool ObnovIdxPak(zdb::Database& pak, const QString& Soubor, const TIndexy& Indexy, QString& chyba)
{
    try {
        const QString actual = pak.actualTableName(Soubor);
        if (actual.isEmpty())
            throw zdb::DbError(zdb::DbError::NoSuchTable, Soubor);
        zdb::TableDef def;
        def.name = actual;
        for (const zdb::ColumnDef& c : pak.columns(actual))
            if (!zdb::Database::isHiddenRowId(c.name))
                def.columns << c;
        def.primaryKey = pole(Indexy.Primarni);
        for (int i = 0; i < std::min(Indexy.Pocet, 10); ++i) {
            zdb::IndexDef ix;
            ix.name = Indexy.SekNazev[i];
            ix.fields = pole(Indexy.SekPol[i]);
            ix.caseInsensitive = true;
            def.indexes << ix;
        }
        pak.rebuildIndexes(def);
        return true;
    } catch (const zdb::DbError&) {
        chyba = ZpravaPoskozenySoubor(Soubor);
        return false;
    }
}

TDruhRozbaleni DruhRozbaleni(const QString& soubor)
{
    const QString n = QFileInfo(soubor).fileName().toLower();
    if (n.contains(QLatin1String("update.dat")))
        return TDruhRozbaleni::Nic;
    if (n.endsWith(QLatin1String(".vsl")))
        return TDruhRozbaleni::Vsl;
    if (n.endsWith(QLatin1String(".ten")))
        return TDruhRozbaleni::Ten;
    return TDruhRozbaleni::Pak;
}

bool JeProgram(const QString& jmeno)
{
    static const char* const pripony[] = {".exe", ".dll", ".com", ".bat", ".cmd", ".scr", ".msi", ".bpl", ".pif"};
    const QString n = jmeno.toLower();
    for (const char* p : pripony)
        if (n.endsWith(QLatin1String(p)))
            return true;
    return false;
}

QString ZpravaVslPoskozen(const QString& soubor)
{
    return QLatin1Char('"') + QFileInfo(soubor).fileName() + QStringLiteral("\" nelze rozbalit - zřejmě je poškozen.");
}

QString ZpravaVslProgram(const QString& soubor, const QString& program)
{
    return QLatin1Char('"') + QFileInfo(soubor).fileName() + QStringLiteral("\" obsahuje program ") + program
           + QStringLiteral(".\nProgram se z balíčků soutěží neaktualizuje; nic nebylo zkopírováno.");
}

QString ZpravaPrilisVelkyArchiv(const QString& soubor, const zarch::Error& e)
{
    const QFileInfo fi(soubor);
    const QString proc = e.Stop == zarch::Error::Limit::FreeSpace
        ? QStringLiteral("na disku není dost místa (volných je jen %1 MB)").arg(zarch::FreeBytes(e) >> 20)
        : QStringLiteral("rozbalený by zabral přes %1 MB, nepřiměřeně mnoho na svých %2 kB").arg(e.LimitBytes >> 20).arg(fi.size() / 1024);
    return QLatin1Char('"') + fi.fileName() + QStringLiteral("\" nelze rozbalit - ") + proc
           + QStringLiteral(". Nic z něj nebylo rozbaleno.");
}

TRozbalenyVsl RozbalVsl(const QString& vsl, const QString& docas)
{
    TRozbalenyVsl r;
    QStringList jmena;
    if (!zarch::List(vsl, jmena).ok() || jmena.isEmpty()) {
        r.Chyba = ZpravaVslPoskozen(vsl);
        return r;
    }
    for (const QString& j : jmena) {
        if (JeProgram(j)) {
            r.Program = true;
            r.Chyba = ZpravaVslProgram(vsl, QFileInfo(QString(j).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
            return r;
        }
    }
    // One bare pack name, nothing else: the archive's names are never paths here.
    const QString jmeno = jmena.first();
    if (jmena.size() != 1 || jmeno.contains(QLatin1Char('/')) || jmeno.contains(QLatin1Char('\\')) || jmeno.contains(QLatin1Char(':'))
        || jmeno.startsWith(QLatin1Char('.')) || !jmeno.toLower().endsWith(QLatin1String(".vys"))) {
        r.Chyba = ZpravaVslPoskozen(vsl);
        return r;
    }
    const QString cil = docas + QLatin1Char('/') + jmeno;
    QFile::remove(cil);
    QStringList zapsane;
    const zarch::Error e = QDir().mkpath(docas) ? zarch::Extract(vsl, docas, &zapsane) : zarch::Error{-1, docas};
    if (!e.ok() || !QFileInfo(cil).isFile()) {
        QFile::remove(cil);
        r.Chyba = e.Stop != zarch::Error::Limit::None ? ZpravaPrilisVelkyArchiv(vsl, e) : ZpravaVslPoskozen(vsl);
        return r;
    }
    r.Vys = cil;
    return r;
}

bool TRozbaleniPaku::Rozbal(const QString& soubor, qint64 ZacatekSouboru)
{
    Chyba.clear();
    ChybaAkt = false;
    ChybyIdx.clear();
    Obnovene.clear();
    ZPaku.clear();
    Upravy = 0;
    zdb::Database& pak = data_.Pak();
    // The payload goes to a folder of its own first: a refused pack leaves the tables alone.
    const QString slozka = QFileInfo(pak.filePath()).absolutePath() + QStringLiteral("/Rozbaleno");
    QDir().mkpath(slozka);
    vyprazdniSlozku(slozka);
    struct Uklid {
        QString s;
        ~Uklid() { vyprazdniSlozku(s); QDir().rmdir(s); }
    } uklid{slozka};
    if (!VybalSoubory(soubor, slozka, ZacatekSouboru, Chyba))
        return false;
    // Every table file is checked before the tables are touched.
    for (const QString& f : QDir(slozka).entryList(QDir::Files)) {
        if (DruhSouboruPaku(f) != TDruhSouboruPaku::Tabulka || !f.toLower().endsWith(QLatin1String(".db")))
            continue;
        try {
            zdb::px::ParadoxReader r(slozka + QLatin1Char('/') + f);
        } catch (const zdb::px::ParadoxError& e) {
            Chyba = ZpravaPoskozenySoubor(e.file());
            return false;
        }
    }
    data_.ObnovZeSablon();
    if (!NactiPakTabulky(data_, slozka, Chyba, TCteniPaku::JakVSouboru, &ZPaku))
        return false;
    const auto vPaku = [this](const QString& t) {
        for (const QString& z : ZPaku)
            if (z.compare(t, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (const TDefiniceIdx& d : DefiniceIdxPaku()) {
        if (d.JenKdyzJeVPaku && !vPaku(d.Tabulka))
            continue;
        QString chyba;
        if (ObnovIdxPak(pak, d.Tabulka, d.Indexy, chyba)) {
            Obnovene << d.Tabulka;
        } else if (!d.ChybaNevadi) {
            ChybyIdx << chyba;
            ChybaAkt = true;
        }
    }
    // A PSpKurs the pack did not bring (and no template holds) is made with its key.
    if (!pak.tableExists(QStringLiteral("PSpKurs")))
        if (const TPakTabulka* t = NajdiPakTabulku(QStringLiteral("PSpKurs")))
            pak.ensureTable(PakDefinice(*t));
    Upravy = UpravStrukturuPaku(pak, false);
    return true;
}
