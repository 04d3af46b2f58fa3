#include "domain/exchange/PakovaniImport.h"

#include "platform/db/Error.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Warn.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <unordered_set>
#include <cstring>

namespace {

const QString fKodZapasu = QStringLiteral("KodZapasu");
const QString fKodDom = QStringLiteral("KodDom");
const QString fKodHos = QStringLiteral("KodHos");
const QString fDatum = QStringLiteral("Datum");
const QString fCas = QStringLiteral("Cas");
const QString fTip = QStringLiteral("Tip");
const QString fPrognoza = QStringLiteral("Prognoza");
const QString fZapas = QStringLiteral("Zapas");
const QString fKancelar = QStringLiteral("Kancelar");
const QString fTyp = QStringLiteral("Typ");
const QString fKod = QStringLiteral("Kod");
const QString fAKU = QStringLiteral("AKU");
const QString fD = QStringLiteral("D");
const QString iKod = QStringLiteral("IKod");

constexpr int NeTipovat = -9898;  // a prognosis the program never changes

QByteArray nactiSoubor(const QString& soubor, bool povinny)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly)) {
        if (povinny)
            throw TChybaSouboruImportu(QStringLiteral("brak czytelnego pliku %1").arg(QFileInfo(soubor).fileName()));
        return {};
    }
    return f.readAll();
}

// The stored match of the current record, found again after other code moved the cursor.
bool najdiZapas(Session& S, zdb::Table& z, int kod, bool tenis)
{
    UseMatchTableOfSport(S, z, tenis ? 303 : 0);
    if (!z.active() || z.indexName() != iKod || z.hasRange())
        z.use(iKod);
    return z.findKey({kod});
}

// The offer import's statements over the links and the odds sets, prepared once for a whole
// file: looking each up by its text for every odds record cost as much as some of them run.
class TOdkazyNabidky {
public:
    explicit TOdkazyNabidky(zdb::Database& db)
        : db_(db), opakovani_(db.prepare(sqlOpakovani())), sada_(db.prepare(sqlSada())), posledni_(db.prepare(sqlPosledni())),
          vloz_(db.prepare(sqlVloz()))
    {
    }
    // Whether a snapshot of a match's odds is a repeat: the first link of its group stored at or
    // after `rozdil` before `kdy` lies within `rozdil` of it. One keyed statement: a nearest
    // search on the links' whole key tries a statement per key field before it finds nothing.
    bool opakovanySnimek(int zapas, int kancelar, int typ, double kdy, double rozdil)
    {
        sqlite3_bind_int(opakovani_, 1, zapas);
        sqlite3_bind_int(opakovani_, 2, kancelar);
        sqlite3_bind_int(opakovani_, 3, typ);
        sqlite3_bind_double(opakovani_, 4, kdy - rozdil);
        const bool opakovani = db_.stepRow(opakovani_, sqlOpakovani()) && std::abs(sqlite3_column_double(opakovani_, 0) - kdy) < rozdil;
        sqlite3_reset(opakovani_);
        return opakovani;
    }
    // The code of the odds set of these odds, added when none (FindOrAddOddsSet). The set is
    // sought as FindOrAddOddsSet seeks it, in one keyed statement instead of a nearest search of
    // a cursor: the first rows at or after the odds on the set's key, of the same sport and the
    // first bookmaker with the five odds within a thousandth (rows that differ only in K12 stand
    // between; at most three are compared). Only a set not found goes to FindOrAddOddsSet.
    int sada(Session& S, const TSkutKursy& k, int sport)
    {
        const bool prazdna = k.K1 <= 0.5 && k.K10 <= 0.5 && k.K0 <= 0.5 && k.K02 <= 0.5 && k.K2 <= 0.5;
        if (!S.CompactOddsTable && !prazdna)
            if (const int kod = najdiSadu(k, sport); kod > 0)
                return kod;
        return FindOrAddOddsSet(S, k, sport);
    }
    // The odds set of the latest link of the group (match, bookmaker, odds type) in the current
    // link table, as FindMatchOdds finds it in its latest mode there. False when the group has no
    // link there (FindMatchOdds then looks further: the archive, the default type).
    bool posledniOdkaz(int zapas, int kancelar, int typ, int& kurs)
    {
        kurs = 0;
        try {
            sqlite3_bind_int(posledni_, 1, zapas);
            sqlite3_bind_int(posledni_, 2, kancelar);
            sqlite3_bind_int(posledni_, 3, typ);
            const bool nalezen = db_.stepRow(posledni_, sqlPosledni());
            kurs = nalezen ? sqlite3_column_int(posledni_, 0) : 0;
            sqlite3_reset(posledni_);
            return nalezen;
        } catch (const zdb::DbError&) {
            return false;  // FindMatchOdds tries again and takes a failure for nothing found
        }
    }
    // Appends the link of a snapshot. False when a link of the same key is stored. The caller
    // tells the table's cursors (touches KursZap) before any of them reads it again.
    bool pridejOdkaz(int zapas, int kancelar, int typ, int kurs, double kdy)
    {
        sqlite3_bind_int(vloz_, 1, zapas);
        sqlite3_bind_int(vloz_, 2, kancelar);
        sqlite3_bind_int(vloz_, 3, typ);
        sqlite3_bind_int(vloz_, 4, kurs);
        sqlite3_bind_double(vloz_, 5, kdy);
        try {
            while (db_.stepRow(vloz_, sqlVloz())) {
            }
        } catch (const zdb::DbError& e) {
            if (e.kind() != zdb::DbError::KeyViolation)
                throw;
            return false;
        }
        sqlite3_reset(vloz_);
        return true;
    }

private:
    static const QString& sqlOpakovani()
    {
        static const QString sql = QStringLiteral(
            "SELECT Kdy FROM KursZap WHERE Zapas = ?1 AND Kancelar = ?2 AND Typ = ?3 AND Kdy >= ?4 ORDER BY Kdy LIMIT 1");
        return sql;
    }
    static const QString& sqlSada()
    {
        static const QString sql = QStringLiteral(
            "SELECT KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", K12, Kod FROM Kursy "
            "WHERE (KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\") >= (?1, 1, ?2, ?3, ?4, ?5, ?6) "
            "ORDER BY KodSport, Kancelar, \"1\", \"10\", \"0\", \"02\", \"2\", Kod LIMIT 3");
        return sql;
    }
    static const QString& sqlPosledni()
    {
        static const QString sql = QStringLiteral(
            "SELECT Kurs FROM KursZap WHERE Zapas = ?1 AND Kancelar = ?2 AND Typ = ?3 ORDER BY Kdy DESC LIMIT 1");
        return sql;
    }
    static const QString& sqlVloz()
    {
        static const QString sql = QStringLiteral("INSERT INTO KursZap (Zapas, Kancelar, Typ, Kurs, Kdy) VALUES (?, ?, ?, ?, ?)");
        return sql;
    }
    int najdiSadu(const TSkutKursy& k, int sport)
    {
        const zdb::StatementReset reset(sada_);
        sqlite3_bind_int(sada_, 1, sport);
        for (int i = 1; i <= 5; ++i)
            sqlite3_bind_double(sada_, 1 + i, k[i]);
        while (db_.stepRow(sada_, sqlSada())) {
            bool stejne = sqlite3_column_int(sada_, 0) == sport && sqlite3_column_int(sada_, 1) == 1;
            for (int i = 1; i <= 5 && stejne; ++i)
                stejne = FloatsEqual(sqlite3_column_double(sada_, 1 + i), k[i]);
            if (!stejne)
                break;
            if (FloatsEqual(sqlite3_column_double(sada_, 7), k.K12))
                return sqlite3_column_int(sada_, 8);
        }
        return 0;
    }
    zdb::Database& db_;
    sqlite3_stmt *opakovani_, *sada_, *posledni_, *vloz_;
};

// Home and away of the stored match exchanged to the file's order; its odds and user tips follow.
void prohodTymy(TData& D, zdb::Table& z, int kod, bool tenis, int dom, int hos)
{
    try {
        D.ProhodKurs(kod);
    } catch (...) {
        WarnIgnored("ProhodKurs");
    }
    if (!najdiZapas(D.S, z, kod, tenis))
        return;
    z.edit();
    z.field(fKodDom).setInt(dom);
    z.field(fKodHos).setInt(hos);
    z.field(fTip).setString(MirrorTipText(z.field(fTip).asString()));
    const int prognoza = z.field(fPrognoza).asInt();
    if (prognoza != NeTipovat)
        z.field(fPrognoza).setInt(-prognoza);
    z.post();
    D.ProhodUzTip(kod);
}

// A part score home x 256 + away; left untouched when both are unknown (255). Druha and Treti are
// small integers: a home count above 127 does not fit them and leaves the part as it was.
void zapisCast(zdb::Table& rozsir, int kod, const QString& pole, uint8_t doma, uint8_t venku, bool maly)
{
    if (doma == 255 && venku == 255)
        return;
    const int hodnota = doma * 256 + venku;
    if (maly && hodnota > 32767) {
        qWarning("ImportVysledku: part score %d of match %d does not fit %s", hodnota, kod, qUtf8Printable(pole));
        return;
    }
    rozsir.field(pole).setInt(hodnota);
}

// The match code of a record, which stores it plus 1000; 0, which is no match's code, for a value
// that gives none (and would overflow the subtraction).
int kodZapasu(int32_t ulozeny)
{
    return ulozeny > 1000 ? ulozeny - 1000 : 0;
}

// Codes of a match record that can be right: the match and both teams known by positive codes,
// and two teams.
bool mozneKody(int kod, int dom, int hos)
{
    return kod > 0 && dom > 0 && hos > 0 && dom != hos;
}

// A file whose records that cannot be right outnumber the others is not a file of its kind.
void odmitniSoubor(const QString& soubor, const QString& druh, int vadnych, int celkem)
{
    if (vadnych > celkem - vadnych)
        throw TChybaSouboruImportu(QStringLiteral("plik %1 nie jest plikiem %2 (błędne zapisy: %3 z %4)")
                                       .arg(QFileInfo(soubor).fileName(), druh)
                                       .arg(vadnych)
                                       .arg(celkem));
}

// A text as a column of `sirka` characters keeps it: up to its first NUL, then cut.
QString naSirkuPole(const QString& s, int sirka)
{
    const qsizetype nul = s.indexOf(QChar(0));
    return (nul >= 0 ? s.left(nul) : s).left(sirka);
}

}  // namespace

// ---------------------------------------------------------------- little-endian records

uint8_t TZaznamLE::u8(int off) const
{
    return off >= 0 && off < n_ ? static_cast<uint8_t>(d_[off]) : 0;
}

uint16_t TZaznamLE::u16(int off) const
{
    return static_cast<uint16_t>(u8(off) | (u8(off + 1) << 8));
}

int32_t TZaznamLE::i32(int off) const
{
    const uint32_t v = static_cast<uint32_t>(u8(off)) | (static_cast<uint32_t>(u8(off + 1)) << 8)
        | (static_cast<uint32_t>(u8(off + 2)) << 16) | (static_cast<uint32_t>(u8(off + 3)) << 24);
    return static_cast<int32_t>(v);
}

float TZaznamLE::f32(int off) const
{
    const uint32_t v = static_cast<uint32_t>(i32(off));
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

double TZaznamLE::f64(int off) const
{
    const uint64_t v = static_cast<uint64_t>(static_cast<uint32_t>(i32(off)))
        | (static_cast<uint64_t>(static_cast<uint32_t>(i32(off + 4))) << 32);
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

QByteArray TZaznamLE::bytes(int off, int count) const
{
    if (off < 0 || count <= 0 || off >= n_)
        return {};
    return QByteArray(d_ + off, std::min(count, n_ - off));
}

QString TZaznamLE::chars(int off, int count) const
{
    return ztext::fromCp1250(bytes(off, count));
}

QString TZaznamLE::shortString(int off, int max) const
{
    const int delka = std::min<int>(u8(off), max);
    return chars(off + 1, delka);
}

TKancelarSazka RozlozKancelarSazku(int32_t hodnota)
{
    return {hodnota / 65536, hodnota % 65535};
}

// ---------------------------------------------------------------- results

void TPakovaniImport::zapisNeznamy(int dom, int hos)
{
    const quint64 klic = (static_cast<quint64>(static_cast<quint32>(dom)) << 32) | static_cast<quint32>(hos);
    auto it = sezonyDvojic_.constFind(klic);
    if (it == sezonyDvojic_.cend()) {
        int sezona = 0;
        zdb::Database& db = S_.RequireData().DBZon;
        if (db.tableExists(QStringLiteral("Tymy")) && db.tableExists(QStringLiteral("Souteze"))) {
            sqlite3_stmt* st = db.prepare(QStringLiteral(
                "SELECT d.Soutez FROM Tymy d JOIN Tymy h ON h.Soutez = d.Soutez AND h.KodTymu = ?2 "
                "JOIN Souteze s ON s.\"Kod souteze\" = d.Soutez WHERE d.KodTymu = ?1 "
                "ORDER BY s.Sezona DESC, d.Soutez DESC LIMIT 1"));
            sqlite3_bind_int(st, 1, dom);
            sqlite3_bind_int(st, 2, hos);
            if (sqlite3_step(st) == SQLITE_ROW)
                sezona = sqlite3_column_int(st, 0);
            sqlite3_reset(st);
        }
        it = sezonyDvojic_.insert(klic, sezona);
    }
    if (*it > 0)
        SoutezeNeznamych.insert(*it);
}

void TPakovaniImport::odmitni(int dom, int hos)
{
    OdmitnuteZaznamy << TeamName(S_, dom) + QStringLiteral(" - ") + TeamName(S_, hos);
}

void TPakovaniImport::ImportVysledku(const QString& Soubor, int& NactenoZapasu, int& NoveZaznamy, bool& ProvedPrepocet)
{
    constexpr int Delka = 80;
    ProvedPrepocet = false;
    NactenoZapasu = 0;
    const QByteArray obsah = nactiSoubor(Soubor, true);
    const int zaznamu = static_cast<int>(obsah.size() / Delka);  // bytes after the last whole record stay unread
    if (zaznamu < 2)
        throw TChybaSouboruImportu(QStringLiteral("plik %1 nie ma pełnych rekordów").arg(QFileInfo(Soubor).fileName()));
    // The whole file is judged before anything of it is written.
    int vadnych = 0;
    for (int i = 2; i < zaznamu; ++i) {
        const TZaznamLE r(obsah.constData() + i * Delka, Delka);
        if (!mozneKody(kodZapasu(r.i32(4)), r.i32(64), r.i32(76)) || !ztext::isDayInRange(r.f64(16)))
            ++vadnych;
    }
    odmitniSoubor(Soubor, QStringLiteral("wyników"), vadnych, zaznamu - 2);

    TData& D = S_.RequireData();
    zdb::Table& z = D.TabZapasy;
    zdb::Table rozsir(&D.DBZon, QStringLiteral("ROZSIR"));
    rozsir.open();
    zdb::Table souteze(&D.DBZon, QStringLiteral("Souteze"));
    souteze.open();
    souteze.setIndexName(iKod);
    const bool tenisZvlast = TennisTableMode(S_);
    bool zmenaVysledku = false;
    // The matches holding user tips: only theirs are evaluated again.
    std::unordered_set<int> sTipy;
    if (D.DBZon.tableExists(QStringLiteral("UserT"))) {
        sqlite3_stmt* st = D.DBZon.prepare(QStringLiteral("SELECT DISTINCT Zapas FROM UserT"));
        while (sqlite3_step(st) == SQLITE_ROW)
            sTipy.insert(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
    }

    zdb::Transaction tx(D.DBZon);
    for (int i = 2; i < zaznamu; ++i) {
        const TZaznamLE r(obsah.constData() + i * Delka, Delka);
        const bool tenis = tenisZvlast && r.u8(24) != 0;
        const int kod = kodZapasu(r.i32(4));
        const int dom = r.i32(64), hos = r.i32(76);
        if (!mozneKody(kod, dom, hos)) {
            ++VadneZaznamy;
            continue;
        }
        if (!najdiZapas(S_, z, kod, tenis)) {
            if (!ztext::isDayInRange(r.f64(16))) {
                ++VadneZaznamy;
                continue;
            }
            ++NoveZaznamy;  // the service knows a match this database lacks
            zapisNeznamy(dom, hos);
            continue;
        }
        const int ulozDom = z.field(fKodDom).asInt(), ulozHos = z.field(fKodHos).asInt();
        const bool obracene = ulozDom == hos && ulozHos == dom && dom != hos;
        if (!obracene && (ulozDom != dom || ulozHos != hos))
            continue;
        const double kdy = r.f64(16);
        if (!ztext::isDayInRange(kdy)) {
            odmitni(ulozDom, ulozHos);
            continue;
        }
        if (obracene) {
            prohodTymy(D, z, kod, tenis, dom, hos);
            if (!najdiZapas(S_, z, kod, tenis))
                continue;
        }

        const double den = std::trunc(kdy), cas = kdy - den;
        const uint8_t golyDom = r.u8(1), golyHos = r.u8(8), vysledek = r.u8(25);
        const double ulozDen = z.field(fDatum).asFloat();
        const bool odehrano = z.field(QStringLiteral("Odehrano")).asBool();
        const bool stejneSkore = odehrano && z.field(QStringLiteral("GoluDomaci")).asInt() == golyDom
            && z.field(QStringLiteral("GoluHoste")).asInt() == golyHos
            && PackedByte(z.field(QStringLiteral("Vysledek"))) == vysledek;
        const bool beze = ulozDen == den && std::abs(z.field(fCas).asFloat() - cas) <= 0.000001 && stejneSkore;

        if (!beze) {
            const bool sezona = std::abs(ulozDen - den) > 5 || !stejneSkore;
            const bool vysledkova = ulozDen != den || !stejneSkore;
            zmenaVysledku = zmenaVysledku || vysledkova;
            ++NactenoZapasu;
            z.edit();
            z.field(fDatum).setFloat(den);
            z.field(fCas).setFloat(cas);
            z.field(QStringLiteral("Odehrano")).setBool(true);
            z.field(QStringLiteral("GoluDomaci")).setInt(golyDom);
            z.field(QStringLiteral("GoluHoste")).setInt(golyHos);
            // A notes blob longer than the record holds reads what the record holds.
            const int delkaBlobu = std::min<int>(r.u8(26), 37);
            zdb::Field& koment = z.field(QStringLiteral("Koment"));
            if (koment.asBytes().size() < delkaBlobu)
                koment.setBytes(r.bytes(27, delkaBlobu));
            SetPackedByte(z.field(QStringLiteral("Vysledek")), vysledek);
            const int det = z.field(QStringLiteral("Det")).asInt();
            z.field(QStringLiteral("Vyslo")).setBool(TipCameTrue(vysledek, z.field(fTip).asString(), true, det));
            const int soutez = z.field(QStringLiteral("Soutez")).asInt();
            z.post();

            // Every template's tip of the match is evaluated; the tip text is not needed for that.
            if (sTipy.count(kod))
                D.ZapisUzTip(kod, 0, QString(), vysledek, true, det, true);

            if (sezona && souteze.findKey({soutez})) {
                static const QString priznaky[] = {QStringLiteral("SpoctenaTabulka"), QStringLiteral("ZapsanoPoradi"),
                                                   QStringLiteral("ZapsanPavouk"),
                                                   QStringLiteral("ProvedenaAnalyzaCelkem")};
                bool zmena = false;
                for (const QString& p : priznaky)
                    zmena = zmena || souteze.field(p).asBool();
                const bool uprava = vysledkova && souteze.field(QStringLiteral("UpravaKdy")).asFloat() > den - 1;
                // The season row is written only when it changes: most records of a run hit the same seasons.
                if (zmena || uprava) {
                    souteze.edit();
                    for (const QString& p : priznaky)
                        souteze.field(p).setBool(false);
                    if (uprava)
                        souteze.field(QStringLiteral("UpravaKdy")).setFloat(den - 1);
                    souteze.post();
                }
            }
        }

        if (r.u8(9) == 255 || r.u8(0) == 255)
            continue;
        try {
            const bool nalezen = rozsir.findKey({kod, QStringLiteral("1")});
            if (nalezen) {
                rozsir.edit();
            } else {
                rozsir.append();
                rozsir.field(fZapas).setInt(kod);
                rozsir.field(fKod).setString(QStringLiteral("1"));
            }
            rozsir.field(QStringLiteral("Prvni")).setInt(r.u8(9) * 256 + r.u8(0));
            zapisCast(rozsir, kod, QStringLiteral("Druha"), r.u8(68), r.u8(70), true);
            zapisCast(rozsir, kod, QStringLiteral("Treti"), r.u8(72), r.u8(71), true);
            zapisCast(rozsir, kod, QStringLiteral("Ctvrta"), r.u8(73), r.u8(74), false);
            if (!rozsir.post())
                rozsir.cancel();
        } catch (const zdb::DbError&) {
            WarnIgnored("ImportVysledku ROZSIR");
            if (rozsir.editing())
                rozsir.cancel();
        }
    }
    tx.commit();
    if (zmenaVysledku && S_.Settings.PoAktTab && !S_.Run.Closing)
        ProvedPrepocet = true;
}

// ---------------------------------------------------------------- offer

namespace {

// An odds record of either layout.
struct TKurzZaznam {
    double K2 = 0, K10 = 0, K0 = 0, K02 = 0, K1 = 0, K12 = 0;
    double Kdy = 0;
    int Kancelar = 0;
    QString Detail;  // 12 characters, blank-padded
    bool DomaciStrana = false;
    int Typ = 0;
    int AKU = 0;
    int DruhCisla = 0;
    QString Cislo;   // 7 characters, blank-padded
};

TKurzZaznam kurzX(const TZaznamLE& r)
{
    TKurzZaznam k;
    k.K2 = r.f32(0);
    k.K10 = r.f32(4);
    k.Kdy = r.f64(8);
    k.Kancelar = r.i32(16);
    k.K0 = r.f32(32);
    k.K02 = r.f32(36);
    k.K1 = r.f32(40);
    k.DomaciStrana = r.u8(44) != 0;
    k.Typ = r.i32(48);
    k.AKU = r.u8(52);
    k.DruhCisla = r.u8(53);
    // The texts of an event number are decoded only for a record that carries one.
    if (k.DruhCisla == 1 || k.DruhCisla == 2) {
        k.Detail = r.chars(20, 12);
        k.Cislo = r.chars(54, 7);
    }
    k.K12 = r.f32(64);
    return k;
}

TKurzZaznam kurzKratky(const TZaznamLE& r)
{
    TKurzZaznam k;
    k.K2 = r.f32(0);
    k.K10 = r.f32(4);
    k.Kdy = r.f64(8);
    k.Kancelar = r.u16(16);
    k.K0 = r.f32(32);
    k.K02 = r.f32(36);
    k.K1 = r.f32(40);
    k.DomaciStrana = r.u8(44) != 0;
    k.Typ = r.u8(45);
    k.AKU = r.u8(46);
    k.DruhCisla = r.u8(47);
    if (k.DruhCisla == 1 || k.DruhCisla == 2) {
        k.Detail = r.shortString(18, 12).leftJustified(12);
        k.Cislo = r.shortString(48, 7).leftJustified(7);
    }
    k.K12 = r.f32(56);
    return k;
}

double naTisiciny(double x)
{
    RoundToThousandths(x);
    return x;
}

// An odds record that can be right: a bookmaker, an odds type, a time of the program's range and
// odds that are numbers, none negative.
bool moznyKurz(const TKurzZaznam& k)
{
    if (k.Kancelar <= 0 || k.Typ < 0 || !ztext::isDayInRange(k.Kdy))
        return false;
    for (const double x : {k.K1, k.K10, k.K0, k.K02, k.K2, k.K12})
        if (!std::isfinite(x) || x < 0)
            return false;
    return true;
}

// Walks the tagged records of an offer file: `f(tag, record)` for each whole match record (2) and
// odds record (1), `f(tag, nullptr)` for a tag byte that starts no record; tag 11 and its four
// bytes are passed over. An incomplete last record ends the walk.
template <typename F>
void projdiNabidku(const QByteArray& obsah, int delkaKurzu, F&& f)
{
    const char* p = obsah.constData();
    const qsizetype n = obsah.size();
    qsizetype pos = 0;
    while (pos < n) {
        const uint8_t tag = static_cast<uint8_t>(p[pos++]);
        const int delka = tag == 2 ? 32 : tag == 1 ? delkaKurzu : tag == 11 ? 4 : 0;
        if (n - pos < delka)
            break;
        if (tag == 1 || tag == 2) {
            const TZaznamLE r(p + pos, delka);
            f(tag, &r);
        } else if (tag != 11) {
            f(tag, nullptr);
        }
        pos += delka;
    }
}

// The match the odds records that follow belong to.
struct TAktualniZapas {
    bool Prijat = false;
    bool DatumOvereno = false;
    bool Tenis = false;
    int Kod = 0, Dom = 0, Hos = 0;  // the record's teams
    QString Tabulka;                // the match table it was found in
    double Den = 0, Cas = 0;
    int Sport = 0;
};

void ulozCisloUdalosti(zdb::Table& cislaUd, zdb::Table& cisUd, const TAktualniZapas& m, const TKurzZaznam& k, int strana)
{
    const QString text = k.Cislo.trimmed();
    if (k.DruhCisla == 1) {
        bool ok = false;
        const int cislo = text.toInt(&ok);
        // Cislo is a small integer: a number that does not fit is not stored, never cut.
        if (!ok || cislo < -32768 || cislo > 32767) {
            qWarning("ImportNabidky: event number \"%s\" of match %d, bookmaker %d does not fit", qUtf8Printable(text),
                     m.Kod, k.Kancelar);
            return;
        }
        try {
            if (cislaUd.findKey({m.Kod, k.Kancelar})) {
                if (cislaUd.field(QStringLiteral("Cislo")).asString() != text) {
                    cislaUd.edit();
                    cislaUd.field(QStringLiteral("Cislo")).setInt(cislo);
                    cislaUd.post();
                }
            } else {
                cislaUd.append();
                cislaUd.field(fZapas).setInt(m.Kod);
                cislaUd.field(fKancelar).setInt(k.Kancelar);
                cislaUd.field(QStringLiteral("Cislo")).setInt(cislo);
                cislaUd.field(fD).setInt(strana);
                cislaUd.field(fAKU).setInt(k.AKU);
                if (!cislaUd.post())
                    cislaUd.cancel();
            }
        } catch (const zdb::DbError&) {
            WarnIgnored("ImportNabidky CislaUd");
            if (cislaUd.editing())
                cislaUd.cancel();
        }
    } else if (k.DruhCisla == 2) {
        if (text.size() > 6) {
            qWarning("ImportNabidky: event code \"%s\" of match %d, bookmaker %d is longer than 6", qUtf8Printable(text),
                     m.Kod, k.Kancelar);
            return;
        }
        const QString detail = k.Detail.trimmed();
        try {
            if (cisUd.findKey({m.Kod, k.Kancelar, k.Typ})) {
                if (cisUd.field(fKod).asString() != text) {
                    cisUd.edit();
                    cisUd.field(fKod).setString(text);
                    cisUd.field(fAKU).setInt(k.AKU);
                    cisUd.field(QStringLiteral("Detail")).setString(detail);
                    if (!cisUd.post())
                        cisUd.cancel();
                }
            } else {
                cisUd.append();
                cisUd.field(fZapas).setInt(m.Kod);
                cisUd.field(fKancelar).setInt(k.Kancelar);
                cisUd.field(fTyp).setInt(k.Typ);
                cisUd.field(fKod).setString(text);
                cisUd.field(fD).setInt(strana);
                cisUd.field(fAKU).setInt(k.AKU);
                cisUd.field(QStringLiteral("Detail")).setString(detail);
                if (!cisUd.post())
                    cisUd.cancel();
            }
        } catch (const zdb::DbError&) {
            WarnIgnored("ImportNabidky CisUd");
            if (cisUd.editing())
                cisUd.cancel();
        }
    }
}

}  // namespace

void TPakovaniImport::ImportNabidky(const QString& Soubor, const QString& Soubor1, int, int& NactenoZapasu, int& NoveZaznamy)
{
    NactenoZapasu = 0;
    const bool rozsireny = QFile::exists(Soubor1);
    const QString soubor = rozsireny ? Soubor1 : Soubor;
    const QByteArray obsah = nactiSoubor(soubor, false);
    const int delkaKurzu = rozsireny ? 72 : 64;
    if (obsah.isEmpty())
        return;

    TData& D = S_.RequireData();
    QSet<int> sporty;
    {
        zdb::Table t(&D.DBZon, QStringLiteral("SPORTY"));
        t.open();
        for (t.first(); !t.eof(); t.next())
            sporty.insert(t.field(fKod).asInt());
    }
    const auto moznyZapas = [&sporty](const TZaznamLE& r) {
        return mozneKody(kodZapasu(r.i32(4)), r.i32(12), r.i32(0)) && sporty.contains(r.u8(25) + 300);
    };
    const auto kurz = [rozsireny](const TZaznamLE& r) { return rozsireny ? kurzX(r) : kurzKratky(r); };
    // The whole file is judged before anything of it is written.
    int vadnych = 0, celkem = 0;
    projdiNabidku(obsah, delkaKurzu, [&](uint8_t tag, const TZaznamLE* r) {
        ++celkem;
        if (!r || !(tag == 2 ? moznyZapas(*r) && ztext::isDayInRange(r->f64(16)) : moznyKurz(kurz(*r))))
            ++vadnych;
    });
    odmitniSoubor(soubor, QStringLiteral("oferty"), vadnych, celkem);

    zdb::Table& z = D.TabZapasy;
    zdb::Table cislaUd(&D.DBZon, QStringLiteral("CislaUd"));
    cislaUd.open();
    zdb::Table cisUd(&D.DBZon, QStringLiteral("CisUd"));
    cisUd.open();
    const bool tenisZvlast = TennisTableMode(S_);
    TAktualniZapas m;
    TOdkazyNabidky odkazy(D.DBZon);
    // The links' cursors read them anew once the file is in, however the import ends.
    bool zapsano = false;
    struct Dotkni {
        zdb::Database& db;
        const bool& zapsano;
        ~Dotkni()
        {
            if (zapsano)
                db.touch(QStringLiteral("KursZap"));
        }
    } dotkni{D.DBZon, zapsano};

    zdb::Transaction tx(D.DBZon);
    projdiNabidku(obsah, delkaKurzu, [&](uint8_t tag, const TZaznamLE* zaznam) {
        if (!zaznam) {
            ++VadneZaznamy;  // a stray byte
            return;
        }
        const TZaznamLE& r = *zaznam;
        if (tag == 2) {
            m = TAktualniZapas();
            m.Kod = kodZapasu(r.i32(4));
            m.Hos = r.i32(0);
            m.Dom = r.i32(12);
            const double kdy = r.f64(16);
            m.Den = std::trunc(kdy);
            m.Cas = kdy - m.Den;
            m.Sport = r.u8(25) + 300;
            // Its odds records follow a match that cannot be right: they are passed over with it.
            if (!moznyZapas(r)) {
                ++VadneZaznamy;
                return;
            }
            bool nalezen = najdiZapas(S_, z, m.Kod, false);
            if (!nalezen && r.u8(24) != 0 && tenisZvlast) {
                m.Tenis = true;
                nalezen = najdiZapas(S_, z, m.Kod, true);
            }
            if (nalezen) {
                m.Tabulka = z.tableName();
                const int dom = z.field(fKodDom).asInt(), hos = z.field(fKodHos).asInt();
                m.Prijat = (dom == m.Dom && hos == m.Hos) || (dom == m.Hos && hos == m.Dom);
                // A date out of range is not written; the odds that follow carry their own times.
                if (m.Prijat && !ztext::isDayInRange(kdy)) {
                    m.DatumOvereno = true;
                    odmitni(dom, hos);
                }
            } else if (!ztext::isDayInRange(kdy)) {
                ++VadneZaznamy;
            } else {
                ++NoveZaznamy;
                zapisNeznamy(m.Dom, m.Hos);
            }
            return;
        }
        if (!m.Prijat)
            return;
        const TKurzZaznam k = kurz(r);
        if (!moznyKurz(k)) {
            ++VadneZaznamy;
            return;
        }
        if (JenKancelare && !JenKancelare->contains(k.Kancelar))
            return;
        // The cursor mostly still stands on the match: nothing but this import moves it
        // between the odds records of one match, and a swap seeks the match again.
        const bool naZapase = z.active() && z.hasRow() && !z.editing() && z.tableName() == m.Tabulka
                           && z.field(fKodZapasu).asInt() == m.Kod;
        if (!naZapase && !najdiZapas(S_, z, m.Kod, m.Tenis))
            return;
        if (!m.DatumOvereno) {
            m.DatumOvereno = true;
            if (std::abs(z.field(fCas).asFloat() - m.Cas) > 0.0000001 || z.field(fDatum).asFloat() != m.Den) {
                z.edit();
                z.field(fCas).setFloat(m.Cas);
                z.field(fDatum).setFloat(m.Den);
                z.post();
            }
        }
        // A snapshot within two intervals of a stored one of the same group is a repeat.
        if (odkazy.opakovanySnimek(m.Kod, k.Kancelar, k.Typ, k.Kdy, 2 * Rozdil))
            return;
        if (z.field(fKodDom).asInt() == m.Hos && z.field(fKodHos).asInt() == m.Dom && m.Dom != m.Hos) {
            D.DBZon.touch(QStringLiteral("KursZap"));  // the swap reads the links through a cursor
            prohodTymy(D, z, m.Kod, m.Tenis, m.Dom, m.Hos);
            if (!najdiZapas(S_, z, m.Kod, m.Tenis))
                return;
        }
        TSkutKursy kursy;
        kursy.K1 = naTisiciny(k.K1);
        kursy.K10 = naTisiciny(k.K10);
        kursy.K0 = naTisiciny(k.K0);
        kursy.K02 = naTisiciny(k.K02);
        kursy.K2 = naTisiciny(k.K2);
        kursy.K12 = naTisiciny(k.K12);
        const double datum = z.field(fDatum).asFloat();
        const int strana = k.DomaciStrana ? z.field(fKodDom).asInt() : z.field(fKodHos).asInt();
        int kod = odkazy.sada(S_, kursy, m.Sport);
        int soucasny = 0;
        if (kod > 0 && k.Typ != 0 && odkazy.posledniOdkaz(m.Kod, k.Kancelar, k.Typ, soucasny)) {
            if (soucasny == kod)
                kod = 0;
        } else if (kod > 0 && FindMatchOdds(S_, k.Kancelar, m.Kod, k.Typ, datum, true, soucasny) && soucasny == kod) {
            kod = 0;
        }
        // A link whose key is stored already is not counted.
        if (kod > 0 && odkazy.pridejOdkaz(m.Kod, k.Kancelar, k.Typ, kod, k.Kdy)) {
            ++NactenoZapasu;
            zapsano = true;
        }
        ulozCisloUdalosti(cislaUd, cisUd, m, k, strana);
    });
    tx.commit();
}

// ---------------------------------------------------------------- bet identifiers

void TPakovaniImport::ImportIDK(const QString& Soubor, int)
{
    constexpr int Delka = 224;
    const QByteArray obsah = nactiSoubor(Soubor, false);
    const int zaznamu = static_cast<int>(obsah.size() / Delka);  // an incomplete last record is ignored
    if (zaznamu == 0)
        return;

    TData& D = S_.RequireData();
    QSet<int> kancelare, typy;
    for (auto [tabulka, kody] : {std::pair{"Kancelare", &kancelare}, std::pair{"TypKurz", &typy}}) {
        zdb::Table t(&D.DBZon, QString::fromLatin1(tabulka));
        t.open();
        for (t.first(); !t.eof(); t.next())
            kody->insert(t.field(fKod).asInt());
    }
    static const QString texty[] = {QStringLiteral("K1"), QStringLiteral("K10"), QStringLiteral("K0"),
                                    QStringLiteral("K02"), QStringLiteral("K2"), QStringLiteral("K12")};
    zdb::Table idk(&D.DBZon, QStringLiteral("IDK"));
    idk.open();

    zdb::Transaction tx(D.DBZon);
    for (int i = 0; i < zaznamu; ++i) {
        const TZaznamLE r(obsah.constData() + i * Delka, Delka);
        const int zapas = r.i32(0);
        const TKancelarSazka ks = RozlozKancelarSazku(r.i32(4));
        if (JenKancelare && !JenKancelare->contains(ks.Kancelar))
            continue;
        if (!kancelare.contains(ks.Kancelar) || !typy.contains(ks.Sazka)) {
            qWarning("ImportIDK: match %d names bookmaker %d and bet type %d, one of them unknown; not stored", zapas,
                     ks.Kancelar, ks.Sazka);
            continue;
        }
        QString k[6];
        for (int j = 0; j < 6; ++j)
            k[j] = r.shortString(16 + 26 * j, 25);
        if (idk.findKey({zapas, ks.Kancelar, ks.Sazka})) {
            bool stejne = true;
            for (int j = 0; j < 6 && stejne; ++j)
                stejne = idk.field(texty[j]).asString() == naSirkuPole(k[j], 20);
            if (stejne)
                continue;
            idk.edit();
        } else {
            idk.append();
            idk.field(fZapas).setInt(zapas);
            idk.field(fKancelar).setInt(ks.Kancelar);
            idk.field(QStringLiteral("Sazka")).setInt(ks.Sazka);
        }
        for (int j = 0; j < 6; ++j)
            idk.field(texty[j]).setString(k[j]);
        idk.field(fDatum).setFloat(r.f64(8));
        idk.field(QStringLiteral("ID")).setString(r.shortString(172, 25));
        idk.field(QStringLiteral("ID1")).setString(r.shortString(198, 25));
        idk.post();
    }
    tx.commit();
}
