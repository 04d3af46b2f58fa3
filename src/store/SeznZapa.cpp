/*
 * Loads the matches of one season into memory and chains them into buckets by date, code, round
 * and team, so that computations can walk them without the database. NactiZapasy either copies
 * another buffer of the same season or reads the match table and adds user tips, odds and repaired
 * outcomes. In both cases zarad then links the records and gathers the bounds, and dokonci settles
 * bounds that no played match has set. Fields of the Session such as LastPlayedPart are set on the
 * way. ZapisTipyDoSouboru goes the other way and stores changed tips back into the table.
 */
#include "store/SeznZapa.h"
#include "store/WriteAnnouncer.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "store/Changes.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

using namespace datafields;


namespace {

constexpr int NeTipovat = -9898;  // Prognoza of a row the program never tips nor buffers
constexpr qint64 DelphiDayZero = 2415019;  // Julian day of 30 Dec 1899

const QString fPrognoza = QStringLiteral("Prognoza");
const QString fTip = QStringLiteral("Tip");
const QString fVyslo = QStringLiteral("Vyslo");
const QString fDet = QStringLiteral("Det");

// Appends `z` to a singly linked chain through `link`, given its head and tail.
template <class Link>
void append(JedenZapas*& head, JedenZapas*& tail, JedenZapas* z, Link link)
{
    (tail ? tail->*link : head) = z;
    // The link inside z is not touched, so it must already be null or the chain would not end at
    // z.
    tail = z;
}

void setPoints(JedenZapas& z, const TBodySouteze& body)
{
    int16_t d = 0, h = 0;
    PrictiBodyDomacim(d, z.Vysledek, body, z.GolD, z.GolH);
    PrictiBodyHostum(h, z.Vysledek, body, z.GolD, z.GolH);
    z.BodD = static_cast<uint8_t>(d);
    z.BodH = static_cast<uint8_t>(h);
}

// "0.00" of one odds value with the program's decimal separator (FormatFloat's rounding of the
// decimal value, without parsing the pattern for every match).
void appendOdds(QString& r, double v, QChar oddelovac)
{
    // The nudge of 1e-7 away from zero makes decimal halves round up although their binary value
    // lies just below: 1.005 * 100 is 100.49999999999999, becomes a little over 100.5 and rounds
    // to 101, written as 1.01.
    const long long setiny = std::llround(v * 100.0 + std::copysign(1e-7, v));
    const long long cele = std::llabs(setiny) / 100;
    const int zbytek = static_cast<int>(std::llabs(setiny) % 100);
    // The sign is written apart because the whole part loses it for small values: -0.5 gives -50
    // hundredths and a whole part of 0.
    if (setiny < 0)
        r += QLatin1Char('-');
    r += QString::number(cele);
    r += oddelovac;
    r += QLatin1Char(static_cast<char>('0' + zbytek / 10));
    r += QLatin1Char(static_cast<char>('0' + zbytek % 10));
}

QString oddsText(const TSkutKursy& k)
{
    // A match without odds gets an empty text rather than six zeros joined by x.
    if (k.isZero())
        return QString();
    const double order[6] = {k.K1, k.K0, k.K2, k.K10, k.K02, k.K12};
    const QChar oddelovac = ztext::decimalSeparator();
    QString r;
    r.reserve(32);
    for (int i = 0; i < 6; ++i) {
        if (i)
            r += QLatin1Char('x');
        appendOdds(r, order[i], oddelovac);
    }
    return r.left(TBufZapasy::DelkaKurzu);
}

}  // namespace

TBufZapasy::TBufZapasy(Session& s) : S(s)
{
    VynulujZapMinAMax();
}

TBufZapasy::~TBufZapasy() = default;

void TBufZapasy::VynulujZapMinAMax()
{
    // The bounds start inverted, minimum above maximum, so that the first match sets both. Where
    // they are still inverted after a load, no match has counted towards them; dokonci relies on
    // this.
    ZapMinKolo = 255;
    ZapMaxKolo = ZapMinuleKolo = ZapMaxKoloN = ZapMaxKoloDve = 0;
    ZapMinDatum = ZapMinDatumNeod = static_cast<int>(LatestDate);
    ZapMaxDatum = ZapMaxDatumNeod = static_cast<int>(EarliestDate);
    ZapZacatekPl = 100;
    ZapKonecPl = -10;
    ZapMinKlPl = 100;
    ZapMaxKlPl = -1;
}

void TBufZapasy::ZrusZapasy()
{
    if (S.Run.Closing)
        return;
    // The buckets point into zaznamy_, so both are emptied together; a bucket left filled would
    // hold dangling pointers.
    TabProZapasy.fill(TPrihradka{});
    zaznamy_.clear();
    prvni_ = posledni_ = nullptr;
    // Marks the buffer as holding no season, so that the season just dropped can be loaded again.
    NactenyZapasyZeSouteze = -1;
}

// Day and month as QDate::fromJulianDay gives them (the proleptic Gregorian calendar), computed
// directly: every match loaded is put in its day's bucket.
int TBufZapasy::VratIndexDatumu(int Datum)
{
    const long long z = static_cast<long long>(Datum) + DelphiDayZero - 1721120;  // days since 1 March 0000
    // Counting years from 1 March puts the leap day last. The negative branch rounds the division
    // down, so days before the start fall into the era before.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    // Datum 0 works out as day 30 and month 12, so its product is 360. Different dates share a
    // bucket, such as 12 January, 6 February and 4 March with the product 12, so whoever walks the
    // chain must compare Datum too.
    return static_cast<int>(day * month % PocetPrihradek) + 1;
}

int TBufZapasy::VratIndexKodu(int Kod)
{
    // Index 0 means that a negative code has no bucket; the usable buckets run from 1 to
    // PocetPrihradek.
    return Kod < 0 ? 0 : Kod % PocetPrihradek + 1;
}

int TBufZapasy::VratIndexKola(int Kolo)
{
    // Play-off rounds are negative, hence the absolute value. Rounds 3 and -3 land in one bucket,
    // so a walk must still compare Kolo.
    return std::abs(Kolo) % PocetPrihradek + 1;
}

JedenZapas* TBufZapasy::VratPrvniZKod(int Kod) const
{
    // This is the head of the whole bucket and may belong to another code; VratZapasPodleKodu does
    // the comparing.
    const int i = VratIndexKodu(Kod);
    return i ? TabProZapasy[i].Kod : nullptr;
}

JedenZapas* TBufZapasy::VratPrvniZdatum(int Datum) const
{
    return TabProZapasy[VratIndexDatumu(Datum)].Datum;
}

JedenZapas* TBufZapasy::VratPrvniZKolo(int Kolo) const
{
    return TabProZapasy[VratIndexKola(Kolo)].Kolo;
}

JedenZapas* TBufZapasy::VratPrvniZTym(int Tym) const
{
    // The chain mixes home and away matches of the teams sharing the bucket. A match whose two
    // teams share one is in it once, so a walk has to test both Domaci and Hoste.
    const int i = VratIndexKodu(Tym);
    return i ? TabProZapasy[i].Tym : nullptr;
}

JedenZapas* TBufZapasy::VratZapasPodleKodu(int Kod) const
{
    if (Kod == -1)
        return nullptr;
    // Twins made by zarad are not in the code chain, so the record found is the one chained under
    // the home team.
    for (JedenZapas* z = VratPrvniZKod(Kod); z; z = z->DalsiKod)
        if (z->KodZapasu == Kod)
            return z;
    return nullptr;
}

JakSeHraje TBufZapasy::VysledekZapasu(const JedenZapas* Zapas)
{
    // Overtime and penalties matter only for a win or a loss; equal goals are a draw either way.
    const bool poProdlouzeni = Zapas->Vysledek.Prodlouzeni || Zapas->Vysledek.NaPenalty;
    if (Zapas->GolD > Zapas->GolH)
        return poProdlouzeni ? VYHRAP : VYHRA;
    if (Zapas->GolD == Zapas->GolH)
        return REMIZA;
    return poProdlouzeni ? PROHRAP : PROHRA;
}

JedenZapas* TBufZapasy::novy()
{
    // The chains and Souper keep this pointer, so zaznamy_ must not move its records as it grows.
    zaznamy_.emplace_back();
    return &zaznamy_.back();
}

void TBufZapasy::NactiZapasyK(int KodS, TBufZapasy* BZ)
{
    // When the season is not found, the buffer keeps what it held before.
    if (GoToCompetition(S, KodS))
        NactiZapasy(KodS, BZ);
}

void TBufZapasy::NactiZapasy(int KodS, TBufZapasy* BZ)
{
    // A season already loaded is not read again; to refresh it, call ZrusZapasy first.
    if (KodS == 0 || KodS == NactenyZapasyZeSouteze || S.Run.Closing)
        return;
    // Needed before any row is read, because setPoints rates each match by body_.
    LoadCompetitionPoints(S, KodS, body_);
    emit S.Changed.seasonLoaded(KodS);
    VynulujZapMinAMax();
    ZrusZapasy();
    NactenyZapasyZeSouteze = KodS;
    // Taken before the walk, so that the value describes the state the load started from.
    ZapisyPriNacteni = S.Announcer.ZapisyZapasu();
    S.LastPlayedPart = 0;
    S.RegularMatchPlayed = false;
    NactenoZapasu = NaSetu = ZapMaxKoloDve = NactenoZapOd = 0;
    JenVCasti = true;
    bezPrihradky_ = 0;
    dnes_ = static_cast<int>(Today());
    if (BZ && BZ != this && BZ->NactenyZapasyZeSouteze == KodS) {
        // The copy is only as fresh as its source, so it takes over the value from when the source
        // was loaded.
        ZapisyPriNacteni = BZ->ZapisyPriNacteni;
        kopiruj(*BZ);
    }
    else if (S.Data) {
        // What the load writes (outcome codes of played rows, from their goals) is nothing to
        // announce: the buffer has just read it.
        WriteAnnouncer::Quiet tiche(S.Announcer);
        // One read transaction for the walk and its per-match lookups, not one per statement.
        zdb::Transaction tx(S.Data->DBZon);
        nactiZTabulky(KodS);
        tx.commit();
    }
    dokonci();
}

void TBufZapasy::kopiruj(const TBufZapasy& BZ)
{
    // Copied outright, since zarad does not work it out. The number of matches left out stays 0,
    // so a copy does not report them a second time.
    NaSetu = BZ.NaSetu;
    // From the first loaded match, so that unplayed matches dated before the first played
    // day are copied too.
    for (const JedenZapas* s = BZ.prvni_; s; s = s->DalsiZapVPoradi) {
        // The walked chain holds no twins; zarad makes them again for this buffer, and the links
        // of the source are not taken over.
        JedenZapas* z = novy();
        z->KodZapasu = s->KodZapasu;
        z->Domaci = s->Domaci;
        z->Hoste = s->Hoste;
        z->GolD = s->GolD;
        z->GolH = s->GolH;
        z->BodD = s->BodD;
        z->BodH = s->BodH;
        z->Datum = s->Datum;
        z->Cas = s->Cas;
        z->Kolo = s->Kolo;
        z->Vysledek = s->Vysledek;
        z->Neutralni = s->Neutralni;
        z->Kontumace = s->Kontumace;
        z->Odlozeno = s->Odlozeno;
        z->SpravnyTip = s->SpravnyTip;
        z->Tipy = s->Tipy;
        z->Cast = s->Cast;
        z->Prognoza = s->Prognoza;
        z->Pozn = s->Pozn;
        z->OMisto = s->OMisto;
        z->Sety = s->Sety;
        z->Kurzy = s->Kurzy;
        z->DalsiKursy = s->DalsiKursy;
        if (z->Cast.Cast != 0)
            JenVCasti = false;
        if (z->Vysledek.Odehrano)
            S.LastPlayedPart = z->Cast.Cast;
        zarad(z);
    }
}

void TBufZapasy::nactiZTabulky(int KodS)
{
    zdb::Table& t = S.Data->TabZapasy;
    UseMatchTableOfCompetition(S, t, KodS);
    t.use(QStringLiteral("ISoutez"));
    // The order of this walk becomes the order inside the chains, and ZapMinuleKolo and
    // LastPlayedPart depend on it.
    t.setRange({KodS}, {KodS});

    const bool jenPlayOff = GoToCompetition(S, KodS) && S.Data->Souteze.field(QStringLiteral("JenPlayOff")).asBool();
    const int sport = CompetitionSport(S, KodS);
    const bool sety = S.OddsIntoMatchBuffer && SportHasSets(S, sport);
    const int typKurzu = DefaultOddsType(S);

    // The fields are looked up by name once, not again for each row.
    zdb::Field& fKodZ = t.field(fKodZapasu);
    zdb::Field& fDom = t.field(fKodDom);
    zdb::Field& fHos = t.field(fKodHos);
    zdb::Field& fGD = t.field(fGoluDomaci);
    zdb::Field& fGH = t.field(fGoluHoste);
    zdb::Field& fDat = t.field(fDatum);
    zdb::Field& fCasZ = t.field(fCas);
    zdb::Field& fKol = t.field(fKolo);
    zdb::Field& fProg = t.field(fPrognoza);
    zdb::Field& fKom = t.field(QStringLiteral("Koment"));
    zdb::Field& fOdeh = t.field(fOdehrano);
    zdb::Field& fPO = t.field(QStringLiteral("PlayOff"));
    zdb::Field& fCasti = t.field(QStringLiteral("Casti"));
    zdb::Field& fVys = t.field(fVysledek);
    zdb::Field& fDetZ = t.field(fDet);
    zdb::Field& fTipZ = t.field(fTip);
    zdb::Field& fVysloZ = t.field(fVyslo);

    std::vector<Oprava> opravy;
    QHash<int, JedenZapas*> podleKodu;
    podleKodu.reserve(512);
    int minKod = INT_MAX, maxKod = INT_MIN;
    TVyslTenis setyZapasu;
    for (t.first(); !t.eof(); t.next()) {
        const int prognoza = fProg.asInt();
        if (prognoza == NeTipovat)
            continue;
        const int dom = fDom.asInt(), hos = fHos.asInt();
        if (VratIndexKodu(dom) == 0 || VratIndexKodu(hos) == 0) {
            // A team without a bucket cannot be chained; the match is left out.
            ++bezPrihradky_;
            continue;
        }
        JedenZapas* z = novy();
        z->KodZapasu = fKodZ.asInt();
        z->Domaci = dom;
        z->Hoste = hos;
        z->Prognoza = prognoza;
        int misto = 0;
        if (!fKom.isNull()) {
            ReadMatchBlob(fKom, setyZapasu, z->Pozn, misto);
            if (sety)
                z->Sety = SetScoresText(setyZapasu, sport).left(DelkaSetu);
        }
        z->GolD = static_cast<uint16_t>(fGD.asInt());
        z->GolH = static_cast<uint16_t>(fGH.asInt());

        const double datum = fDat.asFloat();
        if (!fCasZ.isNull()) {
            // The shift to local time can change the day: if 45000.98 becomes 45001.02, Datum is
            // 45001 and Cas 0.02. A row without a time keeps its stored day.
            const double kdy = LocalMatchTime(S, std::floor(datum) + fCasZ.asFloat());
            z->Datum = static_cast<int>(std::floor(kdy));
            z->Cas = kdy - z->Datum;
        } else {
            z->Datum = static_cast<int>(std::floor(datum));
            z->Cas = 0;
        }
        z->Kolo = fKol.asInt();

        const bool odehrano = fOdeh.asBool();
        z->Cast.PlayOff = jenPlayOff || fPO.asBool();
        z->Cast.Cast = PackedByte(fCasti);
        if (z->Cast.Cast != 0)
            JenVCasti = false;
        if (odehrano)
            S.LastPlayedPart = z->Cast.Cast;

        // Compared by the stored date, not the local one. A match played after the program date is
        // buffered as not played.
        const bool hrano = odehrano && IsBeforeAsOfDate(S, datum);
        uint8_t vysledek = PackedByte(fVys);
        const int det = fDetZ.asInt();
        const int kod = ResultCode(vysledek);
        // A played row whose code is not 1, 2 or 4 gets its outcome from the goals and is queued.
        // Writing it here would move the cursor of the very table being walked.
        if (hrano && kod != 1 && kod != 2 && kod != 4) {
            SetMatchOutcome(vysledek, z->GolD, z->GolH, det);
            opravy.push_back({z, vysledek, det});
        }
        z->Vysledek = UnpackResult(vysledek);
        // Unpacking may bring a played flag from the stored byte; the one that respects the
        // program date replaces it.
        z->Vysledek.Odehrano = hrano;
        // The place played for counts only in round -5 of the play-off; elsewhere OMisto is not
        // set.
        if (hrano && z->Cast.PlayOff && z->Kolo == -5)
            z->OMisto = misto;

        TDetZapas d;
        S.Data->ZiskejDetZapasu(det, d);
        z->Neutralni = d.Neutralni;
        z->Kontumace = d.Kontumace;
        z->Odlozeno = d.Odlozeno;
        z->SpravnyTip = d.SpravnyTip;

        z->Tipy.Zondal = static_cast<uint8_t>(TipFromText(fTipZ.asString()));
        z->Tipy.ZondalVyslo = fVysloZ.asBool();

        // Follows the highest home score of two or more: matches of 2:1 and 3:0 leave 3.
        if (sety && z->GolD >= 2 && z->GolD > NaSetu)
            NaSetu = z->GolD;
        // Has to come after the goals and the unpacked result, as the points are computed from
        // both.
        setPoints(*z, body_);
        podleKodu.insert(z->KodZapasu, z);
        minKod = std::min(minKod, z->KodZapasu);
        maxKod = std::max(maxKod, z->KodZapasu);
    }
    // Without a loaded match minKod and maxKod still hold their inverted starting values and make
    // no range.
    if (!podleKodu.isEmpty())
        nactiTipyUzivatele(podleKodu, typKurzu, minKod, maxKod);
    if (S.OddsIntoMatchBuffer && !podleKodu.isEmpty())
        nactiKurzy(podleKodu, t.tableName(), KodS, typKurzu);
    // Runs after the user's tips are loaded, because it replaces the evaluation they brought from
    // the table with one made from the repaired outcome.
    opravVysledky(opravy, typKurzu);
    // Chained only now, so that twins take the tips and repaired results.
    const size_t nactenych = zaznamy_.size();
    // The count is fixed beforehand because zarad appends twins to zaznamy_; a loop up to the
    // growing size would chain the twins as matches of their own.
    for (size_t i = 0; i < nactenych; ++i)
        zarad(&zaznamy_[i]);
}

// The user's tips of the loaded matches (user 0, the current template, the default odds type),
// read in one range walk over the season's match codes rather than one search per match.
void TBufZapasy::nactiTipyUzivatele(const QHash<int, JedenZapas*>& podleKodu, int typKurzu, int minKod,
                                    int maxKod)
{
    // One range of the primary key (own tips of the current group over the loaded codes).
    zdb::Database& db = *S.Data->TabUzTipy.database();
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Zapas, Tip, Vyslo, Odehrano FROM %1 WHERE U = 0 AND "
                                                 "Sablona = ?1 AND Zapas BETWEEN ?2 AND ?3 AND Sazka = ?4")
                                      .arg(zdb::Database::quoted(S.Data->TabUzTipy.tableName())));
    sqlite3_bind_int(st, 1, S.Choice.TipTemplate);
    sqlite3_bind_int(st, 2, minKod);
    sqlite3_bind_int(st, 3, maxKod);
    sqlite3_bind_int(st, 4, typKurzu);
    while (db.stepRow(st, QStringLiteral("UserT"))) {
        JedenZapas* z = podleKodu.value(sqlite3_column_int(st, 0));
        // The range between the lowest and highest code also covers matches of other seasons,
        // which are passed over.
        if (!z)
            continue;
        const char* tip = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        z->Tipy.Vy = static_cast<uint8_t>(TipFromText(QString::fromUtf8(tip ? tip : "")));
        // A tip counts as come true only when its row is also marked as played.
        z->Tipy.VyVyslo = sqlite3_column_int(st, 2) != 0 && sqlite3_column_int(st, 3) != 0;
    }
    sqlite3_reset(st);
}

// The odds texts of the loaded matches at the current bookmaker: one statement for the season;
// a match without a current link that is old enough for the odds archive is looked up alone.
void TBufZapasy::nactiKurzy(const QHash<int, JedenZapas*>& podleKodu, const QString& tabulka, int KodS,
                            int typKurzu)
{
    std::vector<JedenZapas*> doArchivu;
    const double dnes = Today();
    LatestOddsOfSeason(S, tabulka, KodS, typKurzu, [&](int kod, const TSkutKursy& k, bool nalezeno, bool dalsi) {
        JedenZapas* z = podleKodu.value(kod);
        if (!z)
            return;
        if (!nalezeno && S.OddsArchivePresent && dnes - z->Datum >= OddsArchiveDays) {
            // Put aside so that the single lookups start after the statement over the season has
            // finished.
            doArchivu.push_back(z);
            return;
        }
        z->Kurzy = oddsText(k);
        z->DalsiKursy = dalsi;
    });
    for (JedenZapas* z : doArchivu) {
        TSkutKursy k;
        MatchOddsWithChanges(S, z->KodZapasu, typKurzu, z->Datum + z->Cas, false, true, k);
        z->Kurzy = oddsText(k);
        // The lookup leaves this flag in the Session, so it is read before the next match
        // overwrites it.
        z->DalsiKursy = S.OtherOddsTypes;
    }
}

// Writes the computed outcome codes of played rows, evaluates their tips again and reads the
// user's tip back into the buffered match.
void TBufZapasy::opravVysledky(const std::vector<Oprava>& opravy, int typKurzu)
{
    zdb::Table& t = S.Data->TabZapasy;
    for (const Oprava& o : opravy) {
        JedenZapas* z = o.zapas;
        try {
            // The shared match table is moved to the row to repair; a match no longer found there
            // is skipped.
            if (!S.Data->JdiNaZapas(z->KodZapasu))
                continue;
            t.edit();
            SetPackedByte(t.field(fVysledek), o.vysledek);
            const bool vyslo = TipCameTrue(o.vysledek, t.field(fTip).asString(), true, o.det);
            t.field(fVyslo).setBool(vyslo);
            t.post();
            z->Tipy.ZondalVyslo = vyslo;
            bool vyVyslo = false;
            const QString tip = S.Data->UzTip(z->KodZapasu, typKurzu, vyVyslo);
            if (!tip.trimmed().isEmpty()) {
                S.Data->ZapisUzTip(z->KodZapasu, typKurzu, tip, o.vysledek, true, o.det, false);
                vyVyslo = false;
                // Read back after storing, so that the buffer shows the evaluation the table now
                // holds.
                S.Data->UzTip(z->KodZapasu, typKurzu, vyVyslo);
                z->Tipy.VyVyslo = vyVyslo;
            }
        } catch (const std::exception&) {
            // A failed repair must not leave the table in edit mode for the next one. The buffered
            // match keeps its computed outcome.
            if (t.editing())
                t.cancel();
        }
    }
}

void TBufZapasy::zarad(JedenZapas* z)
{
    // Bounds.
    ZapMaxDatumNeod = std::max(ZapMaxDatumNeod, z->Datum);
    ZapMinDatumNeod = std::min(ZapMinDatumNeod, z->Datum);
    ZapMaxKoloN = std::max(ZapMaxKoloN, z->Kolo);
    // This is the round of the last chained match dated up to today, not the highest such round.
    if (z->Datum <= dnes_)
        ZapMinuleKolo = z->Kolo;
    ++NactenoZapasu;
    if (z->Vysledek.Odehrano) {
        ++NactenoZapOd;
        ZapMaxDatum = std::max(ZapMaxDatum, z->Datum);
        ZapMinDatum = std::min(ZapMinDatum, z->Datum);
        // Must be tested before the maximum is raised, or a single match would already count.
        // Played rounds 1, 1, 2 leave 1 here and 2 in ZapMaxKolo: the second match of round 1
        // meets its own maximum, the only one of round 2 does not.
        if (z->Kolo == ZapMaxKolo)
            ZapMaxKoloDve = z->Kolo;
        ZapMaxKolo = std::max(ZapMaxKolo, z->Kolo);
        ZapMinKolo = std::min(ZapMinKolo, z->Kolo);
        if (!z->Cast.PlayOff && z->Cast.Cast == 0)
            S.RegularMatchPlayed = true;
    }
    // Only the play-off of the part asked for by JakouChciCast shapes these bounds.
    if (z->Cast.PlayOff && z->Cast.Cast == JakouChciCast) {
        // Rounds -4, -3 and -1 give a start of -4 and an end of -1. Round -5 never becomes the
        // start, and without negative rounds the start is the lowest of the others.
        if (z->Kolo < ZapZacatekPl && z->Kolo >= -4)
            ZapZacatekPl = z->Kolo;
        if (z->Kolo < 0 && z->Kolo > ZapKonecPl)
            ZapKonecPl = z->Kolo;
        if (z->Kolo >= 0) {
            ZapMinKlPl = std::min(ZapMinKlPl, z->Kolo);
            ZapMaxKlPl = std::max(ZapMaxKlPl, z->Kolo);
        }
    }

    // Chains.
    TPrihradka& d = TabProZapasy[VratIndexDatumu(z->Datum)];
    append(d.Datum, d.PosledniDatum, z, &JedenZapas::DalsiDatum);
    TPrihradka& k = TabProZapasy[VratIndexKodu(z->KodZapasu)];
    append(k.Kod, k.PosledniKod, z, &JedenZapas::DalsiKod);
    TPrihradka& r = TabProZapasy[VratIndexKola(z->Kolo)];
    append(r.Kolo, r.PosledniKolo, z, &JedenZapas::DalsiKolo);
    const int domaci = VratIndexKodu(z->Domaci);
    TPrihradka& td = TabProZapasy[domaci];
    // Read before append moves the tail, otherwise the match would become its own predecessor.
    z->PredTym = td.PosledniTym;
    append(td.Tym, td.PosledniTym, z, &JedenZapas::DalsiTym);
    append(prvni_, posledni_, z, &JedenZapas::DalsiZapVPoradi);
    // Without a twin a match is its own Souper, so the pointer can be followed without a null
    // test, as ZapisTipyDoSouboru does.
    z->Souper = z;

    const int hoste = VratIndexKodu(z->Hoste);
    // A record has one team link and can stand in one team chain only. An away team in another
    // bucket therefore needs a twin; in the same bucket one entry serves both teams.
    if (hoste != domaci) {
        JedenZapas* dvojce = novy();
        *dvojce = *z;
        // The twin belongs to the away team's chain alone, so the links copied from the match are
        // cleared.
        dvojce->DalsiZapVPoradi = dvojce->DalsiKod = dvojce->DalsiDatum = dvojce->DalsiKolo = nullptr;
        dvojce->DalsiTym = nullptr;
        dvojce->DCSila = dvojce->DDSila = dvojce->HCSila = dvojce->HVSila = 0;
        TPrihradka& th = TabProZapasy[hoste];
        dvojce->PredTym = th.PosledniTym;
        append(th.Tym, th.PosledniTym, dvojce, &JedenZapas::DalsiTym);
        z->Souper = dvojce;
        dvojce->Souper = z;
    }
}

void TBufZapasy::dokonci()
{
    // The matches left out are reported once for the load, not one by one.
    if (bezPrihradky_ > 0)
        emit S.Changed.problemFound(QStringLiteral("Chyba"), 2);
    // Without a played match the dates are still inverted, and both become today.
    if (ZapMaxDatum < ZapMinDatum)
        ZapMaxDatum = ZapMinDatum = dnes_;
    // Negative rounds are lifted to 0: with only round -3 played the pair is 0 and -3 and becomes
    // 0 and 0. With nothing played it is 0 and 255, which also ends as 0 and 0.
    if (ZapMaxKolo >= ZapMinKolo) {
        ZapMaxKolo = std::max(ZapMaxKolo, 0);
        ZapMinKolo = std::max(ZapMinKolo, 0);
    } else {
        ZapMaxKolo = ZapMinKolo = 0;
    }
}

void TBufZapasy::ZapisTipyDoSouboru(int KodS)
{
    // The value -1 says that no tip has changed since the last write.
    if (S.TipsChangedFrom == -1 || !S.Data)
        return;
    zdb::Table& t = S.Data->TabZapasy;
    // The program's tips follow from the matches: storing them is no change to announce.
    WriteAnnouncer::Quiet tiche(S.Announcer);
    try {
        UseMatchTableOfCompetition(S, t, KodS);
        zdb::Database& db = *t.database();
        const QString tabulka = zdb::Database::quoted(t.tableName());
        zdb::Transaction tx(db);
        // A day earlier: buffered dates are local and may lie a day after the stored one.
        sqlite3_stmt* kody = db.prepare(
            QStringLiteral("SELECT KodZapasu FROM %1 WHERE Soutez = ?1 AND Datum >= ?2").arg(tabulka));
        sqlite3_bind_int(kody, 1, KodS);
        sqlite3_bind_double(kody, 2, std::floor(S.TipsChangedFrom) - 1);
        std::vector<JedenZapas*> zmenene;
        while (db.stepRow(kody, QStringLiteral("ZapisTipyDoSouboru")))
            if (JedenZapas* z = VratZapasPodleKodu(sqlite3_column_int(kody, 0)); z && z->Zmenen)
                zmenene.push_back(z);
        // The codes are gathered and the query reset before the updates of the same table begin.
        sqlite3_reset(kody);
        // A block of matches per statement (a statement on a table with checks pays for its own
        // journal); a block the database refuses goes again match by match, so that only the
        // refused rows stay unwritten. A match the program never predicts keeps its mark.
        const QString sql = QStringLiteral("ZapisTipyDoSouboru");
        sqlite3_stmt* zapis = db.prepare(QStringLiteral("UPDATE %1 SET Tip = ?1, Vyslo = ?2, Prognoza = CASE WHEN "
                                                        "Prognoza = ?4 THEN Prognoza ELSE ?3 END WHERE KodZapasu = ?5")
                                             .arg(tabulka));
        auto poJednom = [&](JedenZapas* z) {
            const QByteArray tip = TipToText(z->Tipy.Zondal).toUtf8();
            // SQLite copies the text, because the binding outlasts the local tip.
            sqlite3_bind_text(zapis, 1, tip.constData(), int(tip.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(zapis, 2, z->Tipy.ZondalVyslo ? 1 : 0);
            sqlite3_bind_int(zapis, 3, z->Prognoza);
            sqlite3_bind_int(zapis, 4, NeTipovat);
            sqlite3_bind_int(zapis, 5, z->KodZapasu);
            try {
                while (db.stepRow(zapis, sql)) {
                }
                sqlite3_reset(zapis);
                return true;
            } catch (const std::exception&) {
                // Reset after a failure as well, since SQLite refuses new bindings on a statement
                // that is still running.
                sqlite3_reset(zapis);
                return false;
            }
        };
        constexpr size_t Blok = 64;
        // SQLite names the columns of a VALUES list column1, column2 and so on, so the order of
        // the add calls below must stay code, tip, Vyslo, Prognoza.
        const QString hlava = QStringLiteral("UPDATE %1 SET Tip = v.column2, Vyslo = v.column3, Prognoza = CASE WHEN "
                                             "%1.Prognoza = %2 THEN %1.Prognoza ELSE v.column4 END FROM (VALUES ")
                                  .arg(tabulka)
                                  .arg(NeTipovat);
        const QString pata = QStringLiteral(") AS v WHERE %1.KodZapasu = v.column1").arg(tabulka);
        // With 150 changed matches the blocks are 0 to 63, 64 to 127 and 128 to 149.
        for (size_t od = 0; od < zmenene.size(); od += Blok) {
            const size_t po = std::min(zmenene.size(), od + Blok);
            bool blokem = true;
            try {
                zdb::BlockWriter w(db, hlava, 4, pata, int(Blok));
                for (size_t i = od; i < po; ++i) {
                    const JedenZapas* z = zmenene[i];
                    w.addInt(z->KodZapasu).addText(TipToText(z->Tipy.Zondal)).addInt(z->Tipy.ZondalVyslo ? 1 : 0);
                    w.addInt(z->Prognoza).endRow();
                }
                // Flushed inside the try, so that a refusal of the remaining rows also leads to
                // the single writes.
                w.flush();
            } catch (const std::exception&) {
                blokem = false;  // the refused statement changed nothing
            }
            for (size_t i = od; i < po; ++i) {
                JedenZapas* z = zmenene[i];
                z->Zmenen = false;
                // The twin is a copy with its own mark, which has to go together with that of the
                // match.
                z->Souper->Zmenen = false;
                // The single write runs only if the block was refused, and a row refused there too
                // gets no entry in the change log.
                if (blokem || poJednom(z))
                    // What a post of the match records in the change log.
                    S.Data->ZapisZmenu(KodS, z->KodZapasu, true, false, false, false, false, false, 0);
            }
        }
        db.touch(t.tableName());
        tx.commit();
    } catch (const std::exception&) {
    }
    S.TipsChangedFrom = -1;
}
